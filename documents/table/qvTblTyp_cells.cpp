// The results table: predicates and queries over its columns and rows, the
// lists for the table manager and for printing, the note lines, and the walk
// over the stored cells with reading them back.
#include "qvTblTyp.h"

#include "StringLb.h"
#include "qxGloTyp_lists.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// The column info list

void TResultsTableColumnInfoList::Clear()
{
    m_items.clear();
    m_current = -1;
}

TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::Add(TResultsTableColumnInfoListItem item)
{
    m_items.push_back(std::make_unique<TResultsTableColumnInfoListItem>(std::move(item)));
    return m_items.back().get();
}

TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::GetFirst()
{
    m_current = m_items.empty() ? -1 : 0;
    return Items(m_current);
}

TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::GetNext()
{
    if (m_current < 0)
        return nullptr;
    if (++m_current >= Count())
        m_current = -1;
    return Items(m_current);
}

TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::FindById(const QString &id) const
{
    for (const auto &item : m_items)
        if (item->ColumnId == id)
            return item.get();
    return nullptr;
}

void TResultsTableColumnInfoList::SortById()
{
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto &a, const auto &b) {
        return QString::compare(a->ColumnId, b->ColumnId, Qt::CaseSensitive) < 0;
    });
}

// ---------------------------------------------------------------------------
// Predicates

bool TResultsTable::IsDataColumn(int c) const { return IsValidColumn(c) && !GetColumnId(c).isEmpty(); }

bool TResultsTable::IsLineNumberColumn(int c) const
{
    return c != 0 && GetColumnType(c) == TTableColumnType::LineNumber;
}

bool TResultsTable::IsAnnotationColumn(int c) const
{
    return c != 0 && GetColumnType(c) == TTableColumnType::Annotation;
}

bool TResultsTable::ColumnHasTotal(int c) const { return !GetColumnProperty(TableParam::TotalType, c).isEmpty(); }

bool TResultsTable::HasOwnDecimals(int c) const { return !GetColumnProperty(TableParam::UserDecimals, c).isEmpty(); }

bool TResultsTable::IsColumnPrintSelected(int c) const
{
    return GetColumnProperty(TableParam::PrintSelected, c) == u"Y";
}

bool TResultsTable::IsDataRow(int r) const
{
    return r >= 1 && IsValidRow(r) && GetRowProperty(TableParam::RowType, r).isEmpty();
}

bool TResultsTable::IsRuleLine(int r) const { return GetRowType(r) == TTableRowType::RuleLine; }

bool TResultsTable::IsTotalLine(int r) const { return GetRowType(r) == TTableRowType::TotalLine; }

bool TResultsTable::IsRowEmpty(int r) const
{
    if (!IsValidRow(r))
        return true;
    if (IsRuleLine(r) || IsTotalLine(r))
        return false;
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
    for (int i = 1; i < m_grid.ColCount(); ++i)
        if (GetColumnId(i) == id) {
            c = i;
            return true;
        }
    return false;
}

int TResultsTable::GetLastDataRow() const
{
    for (int r = m_grid.RowCount() - 1; r >= 1; --r)
        if (IsDataRow(r) && !IsRowEmpty(r))
            return r;
    return 0;
}

int TResultsTable::GetRuleLineRow() const
{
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
    for (int r = 1; r < m_grid.RowCount(); ++r)
        if (!m_grid.CellText(c, r).isEmpty())
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// The current cell

bool TResultsTable::IsCurrentColumnAnnotationsColumn() const { return IsAnnotationColumn(m_grid.Col()); }

bool TResultsTable::IsCurrentColumnDataColumn() const { return IsDataColumn(m_grid.Col()); }

bool TResultsTable::IsCurrentColumnTotalShowing() const { return ColumnHasTotal(m_grid.Col()); }

bool TResultsTable::CurrentColumnHasOwnDecimals() const { return HasOwnDecimals(m_grid.Col()); }

QString TResultsTable::GetCurrentColumnId() const { return GetColumnId(m_grid.Col()); }

QString TResultsTable::GetCurrentCellText() const
{
    return IsEmpty() ? QString() : m_grid.Cells(m_grid.Col(), m_grid.Row());
}

bool TResultsTable::IsCurrentColumnAnnotations() const
{
    return HasAnnotationColumn() && GetAnnotationColumn() == m_grid.Col();
}

// ---------------------------------------------------------------------------
// Lists for the manager and for printing

void TResultsTable::FillColumnInfoList(TResultsTableColumnInfoList &list)
{
    list.Clear();
    const int lastDataRow = GetLastDataRow();
    for (int c = 1; c < m_grid.ColCount(); ++c)
        if (IsDataColumn(c))
            list.Add({this, GetColumnId(c), lastDataRow, c});
}

void TResultsTable::FillPrintColPropList(TPrintColPropList &list) const
{
    list.Clear();
    const bool all = GetPrintSelectedColumnCount() == 0;
    int order = 0;
    for (int c = 1; c < m_grid.ColCount(); ++c) {
        const bool annotations = IsAnnotationColumn(c);
        if (!(annotations || IsDataColumn(c) || IsLineNumberColumn(c)) || !(all || IsColumnPrintSelected(c)))
            continue;
        TPrintColPropListItem item;
        item.PrintOrder = order++;
        item.GridColumn = c;
        item.Heading = GetColumnHeading(c);
        item.Alignment = annotations ? 0 : 1;
        item.WrapFlag = annotations ? 1 : 0;
        item.LinksFlag = 0;
        list.Add(std::move(item));
    }
}

void TResultsTable::FillColumnPrintSelectionList(TTableColPrintSelectionList &list) const
{
    if (HasNoDataColumn())
        return;
    const bool all = GetPrintSelectedColumnCount() == 0;
    for (int c = 1; c < m_grid.ColCount(); ++c) {
        TTableColPrintSelectionListItem item;
        item.GridColumn = c;
        item.Selected = all || IsColumnPrintSelected(c);
        // The grid puts line breaks in front of short headings to align them
        // at the bottom; they go with the leading blanks.
        item.Heading =
            StringLb::TrimLeadingSpaces(GetColumnHeading(c).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        list.Add(std::move(item));
    }
}

void TResultsTable::SetColumnPrintSelected(int c, bool flag)
{
    SetColumnProperty(TableParam::PrintSelected, flag ? QStringLiteral("Y") : QString(), c);
}

QString TResultsTable::GetNoteText() const { return StringLb::JoinLines(NoteLines); }

// ---------------------------------------------------------------------------
// The stored-cell walk

namespace {

void EndOfWalk(TStoredCell &cell)
{
    cell = TStoredCell();
}

} // namespace

bool TResultsTable::GetFirstStoredCell(TStoredCell &cell)
{
    m_walkActive = true;
    m_walkRow = 0;
    m_walkColumn = 0;
    const QString params = GetCellPropertyString(0, 0);
    m_walkKind = params.isEmpty() ? u'T' : u'P';
    cell = {0, 0, m_walkKind, params.isEmpty() ? m_grid.Cells(0, 0) : params};
    return true;
}

bool TResultsTable::GetNextStoredCell(TStoredCell &cell)
{
    if (!m_walkActive) {
        EndOfWalk(cell);
        return false;
    }
    if (m_walkKind == u'P') {
        m_walkKind = u'T';
        cell = {m_walkRow, m_walkColumn, m_walkKind, m_grid.Cells(m_walkColumn, m_walkRow)};
        return true;
    }
    if (++m_walkColumn >= m_grid.ColCount()) {
        m_walkColumn = 0;
        ++m_walkRow;
    }
    if (m_walkRow >= m_grid.RowCount()) {
        m_walkActive = false;
        m_walkRow = -1;
        m_walkColumn = -1;
        EndOfWalk(cell);
        return false;
    }
    const QString params = GetCellPropertyString(m_walkRow, m_walkColumn);
    m_walkKind = params.isEmpty() ? u'T' : u'P';
    cell = {m_walkRow, m_walkColumn, m_walkKind, params.isEmpty() ? m_grid.Cells(m_walkColumn, m_walkRow) : params};
    return true;
}

void TResultsTable::StoreReadCell(int r, int c, const QString &text, QChar kind)
{
    if (!m_grid.IsValidCell(c, r))
        return;
    if (kind == u'P') {
        SetCellParams(text, r, c);
        return;
    }
    if (kind != u'T')
        return;
    if (r == 0) {
        SetColumnHeading(text, c);
        return;
    }
    // Annotations are the user's own text and keep it exactly.
    m_grid.SetCells(c, r, IsAnnotationColumn(c) ? text
                                                : FormatCellText(text, m_showThousandSeparators,
                                                                 m_showThousandthSeparators));
    if (IsRuleLine(r))
        SetRowMoving(false);
    else
        FitColumnToText(c, m_grid.CellText(c, r));
}
