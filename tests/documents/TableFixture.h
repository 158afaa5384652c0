// A results table on its own grid with fixed text metrics (every character
// 10 pixels wide, lines 13 pixels high), built through its own operations.
#pragma once

#include "qvTblTyp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TableFixture : public ::testing::Test {
protected:
    TableFixture() : grid(std::make_shared<TFixedTextMetrics>()), table(grid) {}

    // Column n becomes a data column with the id "n" repeated to 16 digits.
    void AddDataColumn(int n, const QString &heading = QString())
    {
        ASSERT_TRUE(table.AddColumn(IdOf(n), n, heading.isEmpty() ? QStringLiteral("C%1").arg(n) : heading));
    }
    static QString IdOf(int n) { return QString::number(n).rightJustified(16, u'0'); }

    // The cell texts of one column from row 1 on.
    std::vector<QString> Column(int c) const
    {
        std::vector<QString> texts;
        for (int r = 1; r < grid.RowCount(); ++r)
            texts.push_back(grid.Cells(c, r));
        return texts;
    }

    TZor_ExtStringGrid grid;
    TResultsTable table;
};
