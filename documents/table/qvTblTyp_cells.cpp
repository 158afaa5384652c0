// The cells of a results table as others read them: the current cell, the
// lists for the table manager and for printing, and the walk over the stored
// cells with reading them back.
#include "qvTblTyp.h"

#include "StringLb.h"
#include "qxGloTyp_lists.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// The column info list

void TResultsTableColumnInfoList::Clear()
{
    // Destroys the items, so pointers obtained from Add, Items or FindById dangle afterwards. An
    // iteration under way ends too.
    m_items.clear();
    m_current = -1;
}

// Each item has its own allocation, so the returned pointer survives growth of the vector and
// sorting.
TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::Add(TResultsTableColumnInfoListItem item)
{
    m_items.push_back(std::make_unique<TResultsTableColumnInfoListItem>(std::move(item)));
    return m_items.back().get();
}

// An index out of range gives nullptr. The iteration relies on this for its resting value of -1.
TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::GetFirst()
{
    m_current = m_items.empty() ? -1 : 0;
    return Items(m_current);
}

// With two items, the index goes from 0 to 1, then reaches 2 and falls back to -1, giving nullptr.
// Further calls keep giving nullptr until GetFirst starts again.
TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::GetNext()
{
    if (m_current < 0)
        return nullptr;
    if (++m_current >= Count())
        m_current = -1;
    return Items(m_current);
}

// Compares exactly, case included; among duplicate ids the first in the present order wins.
TResultsTableColumnInfoListItem *TResultsTableColumnInfoList::FindById(const QString &id) const
{
    for (const auto &item : m_items)
        if (item->ColumnId == id)
            return item.get();
    return nullptr;
}

// Upper case sorts before lower case, so "B" comes before "a", and equal ids keep their order. The
// iteration index is not adjusted, so sort before calling GetFirst.
void TResultsTableColumnInfoList::SortById()
{
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto &a, const auto &b) {
        return QString::compare(a->ColumnId, b->ColumnId, Qt::CaseSensitive) < 0;
    });
}

// ---------------------------------------------------------------------------
// The current cell

bool TTableCells::IsCurrentColumnAnnotationsColumn() const { return m_table.IsAnnotationColumn(m_grid.Col()); }

bool TTableCells::IsCurrentColumnDataColumn() const { return m_table.IsDataColumn(m_grid.Col()); }

bool TTableCells::IsCurrentColumnTotalShowing() const { return m_table.ColumnHasTotal(m_grid.Col()); }

bool TTableCells::CurrentColumnHasOwnDecimals() const { return m_table.HasOwnDecimals(m_grid.Col()); }

QString TTableCells::GetCurrentColumnId() const { return m_table.GetColumnId(m_grid.Col()); }

// An empty table still has grid cells, so it is tested first and gives an empty text.
QString TTableCells::GetCurrentCellText() const
{
    return m_table.IsEmpty() ? QString() : m_grid.Cells(m_grid.Col(), m_grid.Row());
}

// Compares against the column found by its property. The first test keeps the negative "not found"
// result out of the comparison.
bool TTableCells::IsCurrentColumnAnnotations() const
{
    return m_table.HasAnnotationColumn() && m_table.GetAnnotationColumn() == m_grid.Col();
}

bool TTableCells::CanCopyTableAsData() const { return !m_table.IsEmpty(); }

bool TTableCells::CanCopyTableAsText() const { return !m_table.IsEmpty(); }

// ---------------------------------------------------------------------------
// Lists for the manager and for printing

void TTableCells::FillColumnInfoList(TResultsTableColumnInfoList &list)
{
    // Refilling destroys the earlier items. The last data row belongs to the table, so it is
    // worked out once and shared. Column is the position at this moment and goes stale when
    // columns move.
    list.Clear();
    const int lastDataRow = m_table.GetLastDataRow();
    for (int c = 1; c < m_grid.ColCount(); ++c)
        if (m_table.IsDataColumn(c))
            list.Add({&m_table, m_table.GetColumnId(c), lastDataRow, c});
}

void TTableCells::FillPrintColPropList(TPrintColPropList &list) const
{
    list.Clear();
    // No column marked means that all typed columns print.
    const bool all = m_table.GetPrintSelectedColumnCount() == 0;
    int order = 0;
    for (int c = 1; c < m_grid.ColCount(); ++c) {
        const bool annotations = m_table.IsAnnotationColumn(c);
        // Untyped columns are left out even when marked.
        if (!(annotations || m_table.IsDataColumn(c) || m_table.IsLineNumberColumn(c)) ||
            !(all || m_table.IsColumnPrintSelected(c)))
            continue;
        TPrintColPropListItem item;
        // Counts accepted columns, not grid positions: with a line-number column at 1, an untyped
        // one at 2 and data at 3, the orders are 0 and 1 for grid columns 1 and 3.
        item.PrintOrder = order++;
        item.GridColumn = c;
        item.Heading = m_table.GetColumnHeading(c);
        item.Alignment = annotations ? 0 : 1;
        item.WrapFlag = annotations ? 1 : 0;
        item.LinksFlag = 0;
        list.Add(std::move(item));
    }
}

void TTableCells::FillColumnPrintSelectionList(TTableColPrintSelectionList &list) const
{
    if (m_table.HasNoDataColumn())
        return;
    // With no marks every entry shows as selected, matching what FillPrintColPropList would print.
    // Unlike there, untyped columns are listed too.
    const bool all = m_table.GetPrintSelectedColumnCount() == 0;
    for (int c = 1; c < m_grid.ColCount(); ++c) {
        TTableColPrintSelectionListItem item;
        item.GridColumn = c;
        item.Selected = all || m_table.IsColumnPrintSelected(c);
        // The grid puts line breaks in front of short headings to align them
        // at the bottom; they go with the leading blanks.
        item.Heading = StringLb::TrimLeadingSpaces(
            m_table.GetColumnHeading(c).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        // A heading "Net", CR LF, "Pay" is listed as "Net Pay". The replacement works on a
        // returned copy, so the grid keeps its line breaks.
        list.Add(std::move(item));
    }
}

void TTableCells::SetColumnPrintSelected(int c, bool flag)
{
    // Unmarking writes an empty value. Once the last mark is gone, the lists treat all columns as
    // selected again.
    m_table.SetColumnProperty(TableParam::PrintSelected, flag ? QStringLiteral("Y") : QString(), c);
}

// ---------------------------------------------------------------------------
// The stored-cell walk

namespace {

void EndOfWalk(TStoredCell &cell)
{
    cell = TStoredCell();
}

} // namespace

// The position lives in members, so a table supports one walk at a time and calling this restarts
// it. Cell (0, 0) exists in the grid, so there is a first record even for an empty table.
bool TTableCells::GetFirstStoredCell(TStoredCell &cell)
{
    m_walkActive = true;
    m_walkRow = 0;
    m_walkColumn = 0;
    const QString params = m_table.GetCellPropertyString(0, 0);
    m_walkKind = params.isEmpty() ? u'T' : u'P';
    cell = {0, 0, m_walkKind, params.isEmpty() ? m_grid.Cells(0, 0) : params};
    return true;
}

bool TTableCells::GetNextStoredCell(TStoredCell &cell)
{
    if (!m_walkActive) {
        EndOfWalk(cell);
        return false;
    }
    // A property record is followed by the text of the same cell, without moving on. In a 2 by 2
    // grid with properties on the second heading, the walk gives (0, 0) T, (0, 1) P, (0, 1) T, (1,
    // 0) T and (1, 1) T.
    if (m_walkKind == u'P') {
        m_walkKind = u'T';
        cell = {m_walkRow, m_walkColumn, m_walkKind, m_grid.Cells(m_walkColumn, m_walkRow)};
        return true;
    }
    // Goes along a row before the next one, so the headings and their properties precede the data
    // rows.
    if (++m_walkColumn >= m_grid.ColCount()) {
        m_walkColumn = 0;
        ++m_walkRow;
    }
    if (m_walkRow >= m_grid.RowCount()) {
        // Ending the walk here makes later calls return false until GetFirstStoredCell is called.
        m_walkActive = false;
        m_walkRow = -1;
        m_walkColumn = -1;
        EndOfWalk(cell);
        return false;
    }
    const QString params = m_table.GetCellPropertyString(m_walkRow, m_walkColumn);
    m_walkKind = params.isEmpty() ? u'T' : u'P';
    cell = {m_walkRow, m_walkColumn, m_walkKind, params.isEmpty() ? m_grid.Cells(m_walkColumn, m_walkRow) : params};
    return true;
}

// Depends on the order of the walk: column and row properties must already be stored when a text
// arrives, because they decide how it is treated. Cells outside the grid are ignored, so the grid
// must have its size beforehand.
void TTableCells::StoreReadCell(int r, int c, const QString &text, QChar kind)
{
    if (!m_grid.IsValidCell(c, r))
        return;
    if (kind == u'P') {
        m_table.SetCellParams(text, r, c);
        return;
    }
    if (kind != u'T')
        return;
    // Headings go through the editing code instead of the number formatting below.
    if (r == 0) {
        m_table.Editing().SetColumnHeading(text, c);
        return;
    }
    // Annotations are the user's own text and keep it exactly.
    m_grid.SetCells(c, r,
                    m_table.IsAnnotationColumn(c)
                        ? text
                        : m_table.Formats().FormatCellText(text, m_table.ShowThousandSeparators(),
                                                           m_table.ShowThousandthSeparators()));
    // Works because the row's property record, in column 0, was read before its texts. Rows must
    // stay put once the rule and total lines close the table.
    if (m_table.IsRuleLine(r))
        m_table.SetRowMoving(false);
    // Measures the text as now stored, which formatting may have made longer than the text read.
    m_table.Formats().FitColumnToText(c, m_grid.CellText(c, r));
}
