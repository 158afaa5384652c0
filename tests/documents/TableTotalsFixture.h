// A results table under the standard locale ("." decimals, "," thousands)
// that records its notices, beeps and last beep message, with Copy to Table
// as the way its rows are filled.
#pragma once

#include "TableFixture.h"

#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"

#include <utility>

class TableTotalsFixture : public TableFixture {
protected:
    TableTotalsFixture() : m_locale(TLocaleSnapshot::Standard())
    {
        qvMsgSto::SetLastBeepMessage(QString());
        qvCalObj::SetBeepHandler([this] { ++beeps; });
        table.OnColumnDecimalsChanged = [this](TResultsTable &, int decimals, bool own) {
            decimalsNotices.emplace_back(decimals, own);
        };
        table.OnColumnTotalStateChanged = [this](TResultsTable &, bool shown) { totalNotices.push_back(shown); };
    }
    ~TableTotalsFixture() override { qvCalObj::SetBeepHandler(nullptr); }

    // One Copy to Table: the values go into a new row (above the rule line
    // once there is one; row 1 of an empty table). Returns the row.
    int CopyRow(const std::vector<std::pair<int, QString>> &cells)
    {
        const int rule = table.GetRuleLineRow();
        const int r = table.IsEmpty() ? 1 : (rule >= 0 ? rule : grid.RowCount());
        for (const auto &[c, text] : cells)
            EXPECT_TRUE(table.SetCellFromEntry(c, r, text)) << text.toStdString();
        return r;
    }
    // A data column at c whose rows are the values, one Copy to Table each.
    void FillColumn(int c, const std::vector<QString> &values)
    {
        AddDataColumn(c);
        for (const QString &v : values)
            CopyRow({{c, v}});
    }
    void TotalOn(int c)
    {
        grid.SetCol(c);
        table.SetCurrentColumnTotal(true);
    }
    QString TotalCell(int c) const { return table.GetTotalCellText(c); }
    QString Property(QStringView name, int c) const { return table.GetColumnProperty(name, c); }
    bool RowsMayBeDragged() const { return grid.Options() & goRowMoving; }

    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
    int beeps = 0;
    std::vector<std::pair<int, bool>> decimalsNotices;
    std::vector<bool> totalNotices;
};
