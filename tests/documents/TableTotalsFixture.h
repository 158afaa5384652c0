// A results table (TableFixture) that records its decimals and total-state
// notices, with rows filled by Copy to Table into chosen columns and totals
// switched on by column.
#pragma once

#include "TableFixture.h"

#include <utility>

class TableTotalsFixture : public TableFixture {
protected:
    TableTotalsFixture()
    {
        table.OnColumnDecimalsChanged = [this](TResultsTable &, int decimals, bool own) {
            decimalsNotices.emplace_back(decimals, own);
        };
        table.OnColumnTotalStateChanged = [this](TResultsTable &, bool shown) { totalNotices.push_back(shown); };
    }

    // One Copy to Table of values into the given columns: a new row above
    // the rule line once there is one, row 1 of an empty table.
    void CopyCells(const std::vector<std::pair<int, QString>> &cells)
    {
        const int rule = table.GetRuleLineRow();
        const int r = table.IsEmpty() ? 1 : (rule >= 0 ? rule : grid.RowCount());
        for (const auto &[c, text] : cells)
            EXPECT_TRUE(table.Editing().SetCellFromEntry(c, r, text)) << text.toStdString();
    }
    // A data column at c whose rows are the values, one Copy to Table each.
    void FillColumn(int c, const std::vector<QString> &values)
    {
        AddDataColumn(c);
        for (const QString &v : values)
            CopyCells({{c, v}});
    }
    void TotalOn(int c)
    {
        grid.SetCol(c);
        table.Totals().SetCurrentColumnTotal(true);
    }
    QString TotalCell(int c) const { return table.Totals().GetTotalCellText(c); }
    QString Property(QStringView name, int c) const { return table.GetColumnProperty(name, c); }
    bool RowsMayBeDragged() const { return grid.Options() & goRowMoving; }

    std::vector<std::pair<int, bool>> decimalsNotices;
    std::vector<bool> totalNotices;
};
