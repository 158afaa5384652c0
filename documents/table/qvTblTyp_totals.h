// The column totals of a results table under the rule line: a column's total
// switched on and off, the rule and total lines, the sums, the decimals and
// total types of the totals, and the notices about the current column's
// total.
#pragma once

#include "qvTblTyp_part.h"

#include <QString>

enum class TTableTotalType;
struct TColumnTotalStep;
namespace qvTblTyp {
struct TCellValue;
}

class TTableTotals : public TTablePart {
public:
    explicit TTableTotals(TResultsTable &table) : TTablePart(table) {}

    void SetCurrentColumnTotal(bool on);
    void AddColumnTotal(int c);
    void RemoveColumnTotal(int c);
    void EnsureTotalLines();
    void RemoveTotalLines();
    TColumnTotalStep AddToColumnTotal(const QString &cellText, const QString &displayedTotal, bool ownDecimals,
                                      int decimals, TTableTotalType type, const QString &accumulated) const;
    void AddCellToColumnTotal(int c, const QString &cellText);
    void RecalculateColumnTotal(int c);
    void RecalculateAllTotals();
    void RecalculateTotals();
    void ZeroAllTotals();
    int GetColumnDecimalPlaces(int c) const;
    int GetMaxCellDecimals(int c) const;
    void SetColumnDecimals(int c, int n);
    // Marks the table changed only when the places in force change.
    void SetCurrentColumnDecimals(int n);
    int GetCurrentColumnDecimals() const;
    TTableTotalType GetTotalTypeFromFirstValue(int c) const;
    void SetColumnTotalType(int c, TTableTotalType type);
    // Tape codes "DE", "SC", "T2", "T3".
    void SetCurrentColumnTotalType(const QString &code);
    QString GetCurrentColumnTotalType() const;
    void SetColumnAT(int c, const QString &text);
    QString GetTotalCellText(int c) const;
    void SetTotalCellText(int c, const QString &text);
    void SetRoundingMethod(const QString &method);
    bool ColumnCanHaveTotal(int c) const;
    bool CanCurrentColumnHaveTotal() const;
    bool CurrentColumnAcceptsTotal() const;
    void NotifyColumnDecimals(int c);
    void NotifyColumnTotalState(bool flag);

private:
    // One step of a sum with the cell's value already read from its text.
    TColumnTotalStep AddValueToColumnTotal(const QString &cellText, const qvTblTyp::TCellValue &cell,
                                           const QString &displayedTotal, bool ownDecimals, int decimals,
                                           TTableTotalType type, const QString &accumulated) const;
};
