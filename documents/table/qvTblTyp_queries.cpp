// The results table: predicates and queries over its columns and rows, which
// every concern of the table reads.
#include "qvTblTyp.h"

#include "StringLb.h"

// ---------------------------------------------------------------------------
// Predicates

bool TResultsTable::IsDataColumn(int c) const { return IsValidColumn(c) && !GetColumnId(c).isEmpty(); }

bool TResultsTable::IsLineNumberColumn(int c) const
{
    // Column 0 does not count here even if its type says line numbers, in line with the searches
    // below, which start at column 1.
    return c != 0 && GetColumnType(c) == TTableColumnType::LineNumber;
}

bool TResultsTable::IsAnnotationColumn(int c) const
{
    return c != 0 && GetColumnType(c) == TTableColumnType::Annotation;
}

// A column has a total exactly while its TotalType property holds text, so clearing that property
// is what takes the total away.
bool TResultsTable::ColumnHasTotal(int c) const { return !GetColumnProperty(TableParam::TotalType, c).isEmpty(); }

bool TResultsTable::HasOwnDecimals(int c) const { return !GetColumnProperty(TableParam::UserDecimals, c).isEmpty(); }

bool TResultsTable::IsColumnPrintSelected(int c) const
{
    return GetColumnProperty(TableParam::PrintSelected, c) == u"Y";
}

bool TResultsTable::IsDataRow(int r) const
{
    // Row 0 holds the headings and is no data row. Rule and total lines carry a row type, so an
    // empty type marks a data row. The range check comes before the property is read.
    return r >= 1 && IsValidRow(r) && GetRowProperty(TableParam::RowType, r).isEmpty();
}

bool TResultsTable::IsRuleLine(int r) const { return GetRowType(r) == TTableRowType::RuleLine; }

bool TResultsTable::IsTotalLine(int r) const { return GetRowType(r) == TTableRowType::TotalLine; }

bool TResultsTable::IsRowEmpty(int r) const
{
    // A row outside the grid counts as empty.
    if (!IsValidRow(r))
        return true;
    // Rule and total lines count as filled even with no text in them, so IsEmpty has to leave them
    // out by itself.
    if (IsRuleLine(r) || IsTotalLine(r))
        return false;
    // A line number alone does not fill a row. Without such a column this is -1, which matches no
    // c in the loop.
    const int lineNumbers = GetLineNumberColumn();
    for (int c = 1; c < m_grid.ColCount(); ++c)
        if (c != lineNumbers && !m_grid.CellText(c, r).isEmpty())
            return false;
    return true;
}

bool TResultsTable::IsColumnEmpty(int c) const
{
    if (!IsValidColumn(c))
        return true;
    // Text in the rule and total lines is passed over, so a column with nothing but its "=" line
    // and a total is still empty.
    for (int r = 1; r < m_grid.RowCount(); ++r)
        if (!m_grid.CellText(c, r).isEmpty() && !IsRuleLine(r) && !IsTotalLine(r))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Whole-table queries

bool TResultsTable::IsEmpty() const
{
    for (int r = 1; r < m_grid.RowCount(); ++r)
        if (!IsRowEmpty(r) && !IsRuleLine(r) && !IsTotalLine(r))
            return false;
    return true;
}

bool TResultsTable::HasNoDataColumn() const { return GetDataColumnCount() == 0; }

int TResultsTable::GetAnnotationColumn() const
{
    for (int c = 1; c < m_grid.ColCount(); ++c)
        if (IsAnnotationColumn(c))
            return c;
    return -1;
}

int TResultsTable::GetLineNumberColumn() const
{
    for (int c = 1; c < m_grid.ColCount(); ++c)
        if (IsLineNumberColumn(c))
            return c;
    return -1;
}

namespace {

// The columns from 1 on for which the test holds.
template <class TTest>
int CountColumns(const TResultsTable &table, TTest test)
{
    int count = 0;
    for (int c = 1; c < table.Grid().ColCount(); ++c)
        count += test(c) ? 1 : 0;
    return count;
}

} // namespace

int TResultsTable::GetDataColumnCount() const
{
    return CountColumns(*this, [this](int c) { return IsDataColumn(c); });
}

int TResultsTable::GetUntypedColumnCount() const
{
    return CountColumns(*this, [this](int c) { return GetColumnProperty(TableParam::ColumnType, c).isEmpty(); });
}

int TResultsTable::GetTotalColumnCount() const
{
    return CountColumns(*this, [this](int c) { return ColumnHasTotal(c); });
}

int TResultsTable::GetPrintSelectedColumnCount() const
{
    return CountColumns(*this, [this](int c) { return IsColumnPrintSelected(c); });
}

bool TResultsTable::FindColumnById(const QString &id, int &c) const
{
    // The first match from the left wins, and c keeps its old value when nothing is found. An
    // empty id matches the first column that has none.
    for (int i = 1; i < m_grid.ColCount(); ++i)
        if (GetColumnId(i) == id) {
            c = i;
            return true;
        }
    return false;
}

int TResultsTable::GetLastDataRow() const
{
    // Blank data rows at the bottom are skipped. With no filled data row the result is 0, the
    // heading row, and not -1 as in the searches for the rule and total lines.
    for (int r = m_grid.RowCount() - 1; r >= 1; --r)
        if (IsDataRow(r) && !IsRowEmpty(r))
            return r;
    return 0;
}

int TResultsTable::GetRuleLineRow() const
{
    // Searched from the bottom up, where the line is usually met at once; -1 means there is none.
    for (int r = m_grid.RowCount() - 1; r >= 1; --r)
        if (IsRuleLine(r))
            return r;
    return -1;
}

int TResultsTable::GetTotalLineRow() const
{
    for (int r = m_grid.RowCount() - 1; r >= 1; --r)
        if (IsTotalLine(r))
            return r;
    return -1;
}

QString TResultsTable::GetColumnHeading(int c) const { return m_grid.Cells(c, 0); }

bool TResultsTable::AnnotationsEmpty() const
{
    const int c = GetAnnotationColumn();
    if (c < 0)
        return true;
    // Every row below the headings is looked at, rule and total lines included.
    for (int r = 1; r < m_grid.RowCount(); ++r)
        if (!m_grid.CellText(c, r).isEmpty())
            return false;
    return true;
}

QString TResultsTable::GetNoteText() const { return StringLb::JoinLines(NoteLines); }
