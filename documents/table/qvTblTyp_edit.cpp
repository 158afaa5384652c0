// Changes of a results table's shape and content. Columns for tape
// lines, headings, cells of Copy to Table, inserting, deleting and moving
// rows and columns, the line-number and annotation columns, emptying and
// resetting the table.
#include "qvTblTyp.h"

#include "ColWidMp.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "RowHgtMp.h"
#include "SGridLib.h"
#include "StringLb.h"
#include "TableLimits.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"
#include "qvMsgSto.h"

#include <algorithm>
#include <utility>

namespace {

// The message is stored before the beep, so it is already in place when the beep sounds.
void Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

// The callers compare the grid's column count or a target index with MaxColumns, while the message
// quotes MaxDataColumns.
void RefuseColumnBeyondLimit()
{
    Refuse(TableLimits::TooManyColumnsMessage(TableLimits::MaxDataColumns));
}

// A value Copy to Table stores: a number, time, parenthesised expression or
// fraction, or a call of a listed function.
bool IsStorableEntry(const QString &text)
{
    // An entry with a name is decided by the function list alone. An entry without one is tested
    // as a plain value, with its digit separators removed first so that grouped numbers pass too.
    const qvTblTyp::TCellEntry entry = qvTblTyp::SplitCellEntry(text);
    if (!entry.Name.isEmpty())
        return entry.Function != nullptr;
    const QString plain = qvGloPrc::RemoveDigitSeparators(text);
    return MathLib::IsNumberText(plain) || MathLib::IsTimeText(plain) || qvGloPrc::IsParenthesised(plain) ||
           MathLib::IsFractionText(plain, qvGloCon::FractionLeaderChar());
}

} // namespace

// ---------------------------------------------------------------------------
// Columns

bool TTableEditing::AddColumn(const QString &id, int n, const QString &heading)
{
    // Column 0 is the grid's fixed column and never becomes a data column.
    if (n <= 0)
        return false;
    // A typed column at n is pushed to the right, while an untyped one is simply taken over. With
    // data in columns 1 and 2, n = 1 inserts and the old columns become 2 and 3.
    const bool inserts = n < m_grid.ColCount() &&
                         (m_table.IsDataColumn(n) || m_table.IsLineNumberColumn(n) || m_table.IsAnnotationColumn(n));
    // Both limits are tested before anything changes, so a refusal leaves the table as it was. The
    // index n must lie below the limit, and an insertion also needs room for one more column.
    if (n >= TableLimits::MaxColumns || (inserts && m_grid.ColCount() >= TableLimits::MaxColumns)) {
        RefuseColumnBeyondLimit();
        return false;
    }
    // With columns 0 to 2 and n = 5, 5 + 1 - 3 = 3 columns are appended and 5 becomes the last
    // index. Columns 3 and 4 stay untyped until they are used or DeleteUntypedColumns takes them
    // away.
    if (n >= m_grid.ColCount())
        InsertColumns(n + 1 - m_grid.ColCount(), m_grid.ColCount());
    else if (inserts)
        InsertColumns(1, n);
    // The id goes in before the heading, because FitColumn gives a column that has no type only
    // the default width.
    m_table.SetColumnId(n, id);
    SetColumnHeading(heading, n);
    return true;
}

// Column 0 takes its text as it is. Elsewhere the text from the first bar on is dropped and each
// semicolon starts a new line, so "Tax;Rate |x" shows "Tax" above "Rate".
void TTableEditing::SetColumnHeading(const QString &text, int c)
{
    if (!m_table.IsValidColumn(c))
        return;
    if (c == 0) {
        m_grid.SetCells(0, 0, text);
        return;
    }
    QString heading = text;
    if (const qsizetype bar = heading.indexOf(u'|'); bar >= 0)
        heading = StringLb::TrimTrailingSpaces(heading.left(bar));
    heading.replace(u';', QStringLiteral("\r\n"));
    TTableFormats &formats = m_table.Formats();
    // The width is set before the heading, so that the heading goes into a column already wide
    // enough for its longest unbroken part. FitColumn then measures again from the stored heading.
    if (m_table.IsAnnotationColumn(c))
        m_grid.SetColWidths(c, m_table.m_annotationColumnWidth);
    else
        m_grid.SetColWidths(c, std::max(formats.ColumnTextWidth(c), formats.HeadingTextWidth(heading)) +
                                   m_table.m_doubleMargin);
    m_grid.SetHeading(c, heading);
    formats.FitColumn(c);
}

// The two special columns go through their Show methods, which also put the current cell right
// after the deletion.
void TTableEditing::DeleteCurrentColumn()
{
    const int c = m_grid.Col();
    if (m_table.IsLineNumberColumn(c))
        ShowLineNumberColumn(false);
    else if (m_table.IsAnnotationColumn(c))
        ShowAnnotationColumn(false);
    else
        DeleteColumn(c);
}

void TTableEditing::DeleteColumnById(const QString &id)
{
    int c = 0;
    if (!id.isEmpty() && m_table.FindColumnById(id, c))
        DeleteColumn(c);
}

// The bare removal, shared by DeleteColumn and ResetTable. It does not check c, so the caller must
// pass an existing column from 1 up.
void TTableEditing::RemoveColumn(int c)
{
    // The editor is closed while its column still exists.
    if (m_table.IsAnnotationColumn(c))
        m_table.Keys().EditingOff();
    m_table.SetColumnPropertyString(QString(), c);
    // The last column beside column 0 is never removed. It is emptied instead, so the grid keeps a
    // column 1. The rows go from the bottom up, which keeps the indexes of the remaining ones
    // valid.
    if (m_grid.ColCount() == 2) {
        for (int r = m_grid.RowCount() - 1; r >= 1; --r)
            DeleteRow(r);
        m_grid.SetHeading(c, QString());
        m_grid.SetColWidths(c, m_grid.DefaultColWidth());
        return;
    }
    TZor_ColWidthMap widths;
    widths.Capture(m_grid);
    SGridLib::DeleteColumn(c, m_grid);
    widths.Restore(c, m_grid);
    DeleteUntypedColumns();
    // The column now under the current cell may be another kind: only the
    // annotation column is edited.
    m_table.Keys().SetEditingForCurrentColumn();
    m_table.Keys().RefreshEditor();
    m_grid.AdjustHeadingHeight();
}

void TTableEditing::DeleteUntypedColumns()
{
    // Counting down keeps the indexes of the columns still to be looked at unchanged by a
    // deletion.
    for (int c = m_grid.ColCount() - 1; c >= 1; --c) {
        if (m_table.IsDataColumn(c) || m_table.IsLineNumberColumn(c) || m_table.IsAnnotationColumn(c))
            continue;
        if (m_grid.ColCount() == 2) {
            m_grid.SetHeading(c, QString());
            continue;
        }
        TZor_ColWidthMap widths;
        widths.Capture(m_grid);
        SGridLib::DeleteColumn(c, m_grid);
        widths.Restore(c, m_grid);
    }
}

void TTableEditing::DeleteColumn(int c)
{
    if (c < 1 || !m_table.IsValidColumn(c))
        return;
    // After the removal another column may lie under the current cell, so its total state and
    // decimals are announced afresh.
    RemoveColumn(c);
    m_table.Totals().NotifyColumnTotalState(m_table.ColumnHasTotal(m_grid.Col()));
    m_table.Totals().NotifyColumnDecimals(m_grid.Col());
    // The rule and total lines serve the column totals and go with the last of them.
    if (m_table.GetTotalColumnCount() == 0 && (m_table.GetRuleLineRow() >= 0 || m_table.HasTotalLine()))
        m_table.Totals().RemoveTotalLines();
    if (m_table.GetUntypedColumnCount() == 0)
        ResetTable();
    m_table.SetModified(true);
}

// A request beyond the limit is dropped silently; callers that want a message test the limit
// first. A position past the end means appending, and column 0 can't be displaced.
void TTableEditing::InsertColumns(int count, int c)
{
    if (count <= 0 || c < 1 || m_grid.ColCount() + count > TableLimits::MaxColumns)
        return;
    TZor_ColWidthMap widths;
    widths.Capture(m_grid);
    if (c >= m_grid.ColCount()) {
        const int at = m_grid.ColCount();
        m_grid.InsertColsAt(at, count);
        widths.Restore(at, m_grid);
    } else {
        SGridLib::InsertColumns(count, c, m_grid);
        widths.Restore(c, m_grid);
    }
    // The insertion may have put a column of another kind under the current cell.
    m_table.Keys().SetEditingForCurrentColumn();
}

// A target past the end first widens the grid. With columns 0 to 3, moving 2 to 6 adds 6 + 1 - 4 =
// 3 columns and moves the column to 6; once the untyped columns are gone again, it ends as column
// 3.
void TTableEditing::MoveColumnTo(int from, int to)
{
    if (from <= 0 || to <= 0 || from >= m_grid.ColCount() || from == to)
        return;
    if (to >= TableLimits::MaxColumns) {
        RefuseColumnBeyondLimit();
        return;
    }
    if (to >= m_grid.ColCount())
        InsertColumns(to + 1 - m_grid.ColCount(), m_grid.ColCount());
    {
        // The columns changed event follows once the table has its final
        // shape, without the empty columns added on the way.
        auto moved = std::exchange(m_grid.OnColumnMoved, nullptr);
        m_grid.MoveColumn(from, to);
        m_grid.OnColumnMoved = std::move(moved);
    }
    DeleteUntypedColumns();
    m_table.Keys().SetEditingForCurrentColumn();
    // The padding may be gone by now, so the target is held to the last column that exists.
    GridColumnMoved(from, std::min(to, m_grid.ColCount() - 1));
}

// The grid's move event stays installed here, unlike in MoveColumnTo, so the grid itself reports
// the move.
void TTableEditing::MoveCurrentColumnLeft()
{
    const int c = m_grid.Col();
    if (c <= 1)
        return;
    m_grid.MoveColumn(c, c - 1);
    SGridLib::MakeCellVisible(m_grid.Col(), m_grid.Row(), m_grid);
}

void TTableEditing::MoveCurrentColumnRight()
{
    const int c = m_grid.Col();
    if (c < 1 || c >= m_grid.ColCount() - 1)
        return;
    m_grid.MoveColumn(c, c + 1);
    SGridLib::MakeCellVisible(m_grid.Col(), m_grid.Row(), m_grid);
}

// The line-number column is always created as column 1. An untyped column 1 is reused; otherwise
// one is inserted, and the current cell moves along so that it stays on the same column, for
// example from 3 to 4.
void TTableEditing::ShowLineNumberColumn(bool on)
{
    const int current = m_grid.Col();
    if (on) {
        if (m_table.HasLineNumberColumn())
            return;
        if (m_table.IsDataColumn(1) || m_table.IsAnnotationColumn(1)) {
            if (m_grid.ColCount() >= TableLimits::MaxColumns) {
                RefuseColumnBeyondLimit();
                return;
            }
            InsertColumns(1, 1);
            RepositionAfterInsertDelete(current, TColumnChange::Insert, 1, 1);
        }
        // The type is set before the heading, since the width chosen for the heading depends on
        // it.
        m_table.SetColumnType(1, TTableColumnType::LineNumber);
        SetColumnHeading(TResultsTable::LineNumberHeading(), 1);
        RenumberLines();
        return;
    }
    const int c = m_table.GetLineNumberColumn();
    if (c < 0)
        return;
    DeleteColumn(c);
    RepositionAfterInsertDelete(current, TColumnChange::Delete, 1, c);
}

// The annotation column is created at the right end, reusing an untyped last column. Nothing to
// its left shifts, so the current cell needs no correction and is moved into the new column.
void TTableEditing::ShowAnnotationColumn(bool on)
{
    const int current = m_grid.Col();
    if (on) {
        if (m_table.HasAnnotationColumn())
            return;
        const int last = m_grid.ColCount() - 1;
        if (m_table.IsDataColumn(last) || m_table.IsLineNumberColumn(last)) {
            if (m_grid.ColCount() >= TableLimits::MaxColumns) {
                RefuseColumnBeyondLimit();
                return;
            }
            InsertColumns(1, m_grid.ColCount());
        }
        const int c = m_grid.ColCount() - 1;
        m_table.SetColumnType(c, TTableColumnType::Annotation);
        SetColumnHeading(TResultsTable::AnnotationHeading(), c);
        m_grid.SetCol(c);
        return;
    }
    const int c = m_table.GetAnnotationColumn();
    if (c < 0)
        return;
    DeleteColumn(c);
    RepositionAfterInsertDelete(current, TColumnChange::Delete, 1, c);
}

// Keeps the current cell on the same column after a change to its left. With the cell in column 4,
// deleting column 1 of six leaves index 4 valid and selects 3. If the old index no longer exists,
// the grid's own choice stands.
void TTableEditing::RepositionAfterInsertDelete(int oldColumn, TColumnChange action, int count, int c)
{
    if (action == TColumnChange::Insert) {
        if (c <= oldColumn)
            m_grid.SetCol(std::min(oldColumn + count, m_grid.ColCount() - 1));
    } else if (c < oldColumn && m_table.IsValidColumn(oldColumn)) {
        m_grid.SetCol(std::max(oldColumn - count, 1));
    }
}

// ---------------------------------------------------------------------------
// Rows and cells

bool TTableEditing::SetCellFromEntry(int c, int r, const QString &text)
{
    if (!IsStorableEntry(text) || c < 1 || !m_table.IsValidColumn(c))
        return false;
    // An empty table takes the value in row 1 whatever r was. Otherwise r must be the rule line or
    // the row just past the end. A rule line at 4 moves down to 5 and the value goes into the new
    // row 4.
    if (!m_table.IsDataRow(r)) {
        if (m_table.IsEmpty()) {
            r = 1;
        } else {
            const bool ruleLine = m_table.IsRuleLine(r);
            if (!ruleLine && r != m_grid.RowCount())
                return false;
            if (GetDataRowCount() >= TableLimits::MaxDataRows)
                return false;
            if (ruleLine)
                InsertRows(1, r);
            else
                AppendRow();
            RenumberLines();
        }
    }
    m_table.Formats().FitColumnToText(c, text);
    m_grid.SetCells(c, r, text);
    m_table.SetModified(true);
    // The cell is stored before this point because the total type is worked out from the column's
    // first value, and that type must be set before the value is added.
    if (m_table.ColumnHasTotal(c)) {
        if (r == 1)
            m_table.Totals().SetColumnTotalType(c, m_table.Totals().GetTotalTypeFromFirstValue(c));
        m_table.Totals().AddCellToColumnTotal(c, text);
    }
    return true;
}

// A grid of 8 rows with a rule and a total line holds 8 - 1 - 1 - 1 = 5 data rows.
int TTableEditing::GetDataRowCount() const
{
    int count = m_grid.RowCount() - 1;
    if (m_table.GetRuleLineRow() >= 0)
        --count;
    if (m_table.HasTotalLine())
        --count;
    return count;
}

void TTableEditing::AppendRow()
{
    if (m_grid.RowCount() >= TableLimits::MaxRows)
        return;
    TZor_RowHeightMap heights;
    heights.Capture(m_grid);
    const int at = m_grid.RowCount();
    m_grid.InsertRowsAt(at, 1);
    heights.Restore(at, m_grid);
}

// A count too large is cut down to the room left, not refused: with room for 2 rows, asking for 5
// inserts 2. Adding at the end is left to AppendRow.
void TTableEditing::InsertRows(int count, int r)
{
    count = std::min(count, TableLimits::MaxRows - m_grid.RowCount());
    if (count <= 0 || r < 1 || r >= m_grid.RowCount())
        return;
    TZor_RowHeightMap heights;
    heights.Capture(m_grid);
    SGridLib::InsertRows(count, r, m_grid);
    heights.Restore(r, m_grid);
    // The new rows must not count as a rule or total line, even when inserted at the place of one.
    for (int i = r; i < r + count; ++i)
        m_table.SetRowProperty(TableParam::RowType, QString(), i);
}

void TTableEditing::DeleteCurrentRow()
{
    const int r = m_grid.Row();
    if (m_table.IsRuleLine(r) || m_table.IsTotalLine(r)) {
        Refuse(QStringLiteral(
            "Cannot directly delete a Table's Total Line.  Individually remove all column totals instead."));
        return;
    }
    // The totals are worked out before the columns are fitted, as a new total can change a width,
    // and the heading height follows from the widths.
    DeleteRow(r);
    RenumberLines();
    m_table.Totals().RecalculateAllTotals();
    m_table.Formats().FitAllColumns();
    m_grid.AdjustHeadingHeight();
    m_table.Totals().NotifyColumnDecimals(m_grid.Col());
}

void TTableEditing::ClearRow(int r)
{
    for (int c = 0; c < m_grid.ColCount(); ++c)
        m_grid.SetCells(c, r, QString());
    m_grid.SetRowHeights(r, m_grid.DefaultRowHeight());
}

// The row is removed only if another data row remains. The single row below the heading, or a row
// 1 directly above the rule line, is emptied and kept. Its properties are cleared first, so a kept
// row has no old type.
void TTableEditing::DeleteRow(int r)
{
    if (r < 1 || !m_table.IsValidRow(r))
        return;
    m_table.SetRowPropertyString(QString(), r);
    if (m_grid.RowCount() == 2) {
        ClearRow(r);
    } else if (r == 1 && m_table.IsRuleLine(2)) {
        ClearRow(r);
        m_table.Totals().ZeroAllTotals();
    } else {
        TZor_RowHeightMap heights;
        heights.Capture(m_grid);
        SGridLib::DeleteRows(1, r, m_grid);
        heights.Restore(r, m_grid);
        m_table.Keys().RefreshEditor();
    }
    m_table.SetModified(true);
    // Another row may now be the current one, and Esc must bring back that row's annotation.
    m_table.Keys().RememberAnnotation(m_grid.Row());
}

void TTableEditing::MoveCurrentRowUp()
{
    const int r = m_grid.Row();
    if (r <= 1 || m_table.IsRuleLine(r) || m_table.IsTotalLine(r))
        return;
    m_grid.MoveRow(r, r - 1);
    SGridLib::MakeCellVisible(m_grid.Col(), m_grid.Row(), m_grid);
}

// The row directly above the rule line stays there, so no data row passes below the rule.
void TTableEditing::MoveCurrentRowDown()
{
    const int r = m_grid.Row();
    if (r >= m_grid.RowCount() - 1 || m_table.IsRuleLine(r + 1) || m_table.IsRuleLine(r) || m_table.IsTotalLine(r))
        return;
    m_grid.MoveRow(r, r + 1);
    SGridLib::MakeCellVisible(m_grid.Col(), m_grid.Row(), m_grid);
}

// The number is the row index itself, so the whole column is rewritten after rows change places.
// The fit allows for another digit, as from 9 to 10.
void TTableEditing::RenumberLines()
{
    const int c = m_table.GetLineNumberColumn();
    if (c < 0)
        return;
    for (int r = 1; r < m_grid.RowCount(); ++r)
        m_grid.SetCells(c, r, QString::number(r));
    m_table.Formats().FitColumn(c);
}

void TTableEditing::EmptyTable()
{
    if (m_table.IsEmpty())
        return;
    // Going from the bottom up, a deletion doesn't shift the rows still to come. The rule line
    // stays, the total line is only blanked, and DeleteRow keeps a cleared row 1.
    for (int r = m_grid.RowCount() - 1; r >= 1; --r) {
        if (m_table.IsRuleLine(r))
            continue;
        if (m_table.IsTotalLine(r)) {
            for (int c = 1; c < m_grid.ColCount(); ++c)
                m_grid.SetCells(c, r, QString());
            continue;
        }
        DeleteRow(r);
    }
    m_table.Totals().ZeroAllTotals();
    RenumberLines();
    m_table.Formats().FitAllColumns();
    m_grid.AdjustHeadingHeight();
}

// Works through RemoveColumn and not DeleteColumn, which can itself call this method. The count is
// read again each time, because one removal may take untyped columns with it.
void TTableEditing::ResetTable()
{
    while (m_grid.ColCount() > 2)
        RemoveColumn(m_grid.ColCount() - 1);
    RemoveColumn(1);
    m_table.Keys().EditingOff();
    m_table.Totals().NotifyColumnTotalState(false);
    m_table.SetRowMoving(true);
    m_table.SetModified(true);
}

// ---------------------------------------------------------------------------
// The grid's move events

void TTableEditing::GridColumnMoved(int, int)
{
    if (m_table.OnColumnsChanged)
        m_table.OnColumnsChanged(m_table);
}

// The line numbers moved with their rows and are written anew. An order changed by hand is no
// longer a sorted one, so the mark goes.
void TTableEditing::GridRowMoved(int, int)
{
    RenumberLines();
    m_table.Keys().ClearSortMark();
    m_table.SetModified(true);
}
