// A results table on its own grid with fixed text metrics (every character
// 10 pixels wide, lines 13 pixels high), with the standard separators, the
// program's function lists and a beep counter; tables are built through the
// table's own operations.
#pragma once

#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvEntFun.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "qvTblTyp.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The function lists are built once for all tests.
inline TFunctionRegistry &TableTestFunctions()
{
    static TFunctionRegistry registry(false);
    return registry;
}

class TTableHarness {
public:
    TTableHarness() : grid(std::make_shared<TFixedTextMetrics>()), table(grid)
    {
        qvGloCon::SetEntryCharacters();
        qvCalObj::SetBeepHandler([this] { ++Beeps; });
        qvMsgSto::SetLastBeepMessage(QString());
        grid.SetClientSize(2000, 2000);
    }
    ~TTableHarness() { qvCalObj::SetBeepHandler(nullptr); }
    TTableHarness(const TTableHarness &) = delete;
    TTableHarness &operator=(const TTableHarness &) = delete;

    static QString IdOf(int n) { return QString::number(n).rightJustified(16, u'0'); }
    // Column n becomes a data column with the id of n and the heading "Cn".
    void AddDataColumn(int n)
    {
        ASSERT_TRUE(table.Editing().AddColumn(IdOf(n), n, QStringLiteral("C%1").arg(n)));
    }
    // Copy to Table of one row: the texts into the data columns in column
    // order, appended below the last data row.
    void CopyRow(const QStringList &texts)
    {
        const int r = table.GetLastDataRow() + 1;
        int i = 0;
        for (int c = 1; c < grid.ColCount() && i < texts.size(); ++c)
            if (table.IsDataColumn(c))
                table.Editing().SetCellFromEntry(c, r, texts.at(i++));
    }

    // The cell texts of one column from row 1 on, and of one row.
    std::vector<QString> Column(int c) const
    {
        std::vector<QString> texts;
        for (int r = 1; r < grid.RowCount(); ++r)
            texts.push_back(grid.Cells(c, r));
        return texts;
    }
    QStringList ColumnTexts(int c) const
    {
        const std::vector<QString> texts = Column(c);
        return QStringList(texts.begin(), texts.end());
    }
    QStringList Row(int r) const
    {
        QStringList texts;
        for (int c = 1; c < grid.ColCount(); ++c)
            texts << grid.Cells(c, r);
        return texts;
    }
    // One letter per column from 1 on: L line number, A annotation, D data,
    // U untyped.
    QString Kinds() const
    {
        QString kinds;
        for (int c = 1; c < grid.ColCount(); ++c)
            kinds += table.IsLineNumberColumn(c) ? u'L'
                     : table.IsAnnotationColumn(c) ? u'A'
                     : table.IsDataColumn(c)       ? u'D'
                                                   : u'U';
        return kinds;
    }
    // The column ids from column 1 on as numbers, "-" for a column without
    // one.
    QStringList Ids() const
    {
        QStringList ids;
        for (int c = 1; c < grid.ColCount(); ++c) {
            const QString id = table.GetColumnId(c);
            ids << (id.isEmpty() ? QStringLiteral("-") : QString::number(id.toLongLong()));
        }
        return ids;
    }
    // Every record of the stored-cell walk as "row,column kind text".
    QStringList Records()
    {
        QStringList records;
        TStoredCell cell;
        for (bool more = table.Cells().GetFirstStoredCell(cell); more; more = table.Cells().GetNextStoredCell(cell))
            records << QStringLiteral("%1,%2 %3 %4").arg(cell.Row).arg(cell.Column).arg(cell.Kind).arg(cell.Text);
        return records;
    }

    LocaleInfo::TScopedLocale locale{TLocaleSnapshot::Standard()};
    qvGloCon::TScopedEntryCharacters chars;
    TScopedFunctionLists functions{TableTestFunctions()};
    TZor_ExtStringGrid grid;
    TResultsTable table;
    int Beeps = 0;
};

class TableFixture : public ::testing::Test, public TTableHarness {};
