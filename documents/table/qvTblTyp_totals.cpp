// The results table: column totals under the rule line.
#include "qvTblTyp.h"

void TResultsTable::SetCurrentColumnTotal(bool) {}
void TResultsTable::AddColumnTotal(int) {}
void TResultsTable::RemoveColumnTotal(int) {}
void TResultsTable::EnsureTotalLines() {}
void TResultsTable::RemoveTotalLines() {}

TColumnTotalStep TResultsTable::AddToColumnTotal(const QString &, const QString &displayedTotal, bool, int,
                                                 TTableTotalType, const QString &accumulated) const
{
    return {accumulated, displayedTotal};
}

void TResultsTable::AddCellToColumnTotal(int, const QString &) {}
void TResultsTable::RecalculateColumnTotal(int) {}
void TResultsTable::RecalculateAllTotals() {}
void TResultsTable::RecalculateTotals() {}
void TResultsTable::ZeroAllTotals() {}
int TResultsTable::GetColumnDecimalPlaces(int) const { return 0; }
int TResultsTable::GetMaxCellDecimals(int) const { return 0; }
void TResultsTable::SetColumnDecimals(int, int) {}
void TResultsTable::SetCurrentColumnDecimals(int) {}
int TResultsTable::GetCurrentColumnDecimals() const { return 0; }
TTableTotalType TResultsTable::GetTotalTypeFromFirstValue(int) const { return TTableTotalType::Decimal; }
void TResultsTable::SetColumnTotalType(int, TTableTotalType) {}
void TResultsTable::SetCurrentColumnTotalType(const QString &) {}
QString TResultsTable::GetCurrentColumnTotalType() const { return QString(); }
void TResultsTable::SetColumnAT(int, const QString &) {}
QString TResultsTable::GetTotalCellText(int) const { return QString(); }
void TResultsTable::SetTotalCellText(int, const QString &) {}
void TResultsTable::SetRoundingMethod(const QString &method) { m_roundingMethod = method; }
bool TResultsTable::ColumnCanHaveTotal(int) const { return false; }
bool TResultsTable::CanCurrentColumnHaveTotal() const { return false; }
bool TResultsTable::CurrentColumnAcceptsTotal() const { return false; }
void TResultsTable::NotifyColumnDecimals(int) {}
void TResultsTable::NotifyColumnTotalState(bool) {}
