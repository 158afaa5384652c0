// The results table: changing its shape and content. Columns for tape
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

void Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

void RefuseColumnBeyondLimit()
{
    Refuse(TableLimits::TooManyColumnsMessage(TableLimits::MaxDataColumns));
}

// A value Copy to Table stores: a number, time, parenthesised expression or
// fraction, or a call of a listed function.
bool IsStorableEntry(const QString &text)
{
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

bool TResultsTable::AddColumn(const QString &id, int n, const QString &heading)
{
    if (n <= 0)
        return false;
    const bool inserts = n < m_grid.ColCount() && (IsDataColumn(n) || IsLineNumberColumn(n) || IsAnnotationColumn(n));
    if (n >= TableLimits::MaxColumns || (inserts && m_grid.ColCount() >= TableLimits::MaxColumns)) {
        RefuseColumnBeyondLimit();
        return false;
    }
    if (n >= m_grid.ColCount())
        InsertColumns(n + 1 - m_grid.ColCount(), m_grid.ColCount());
    else if (inserts)
        InsertColumns(1, n);
    SetColumnId(n, id);
    SetColumnHeading(heading, n);
    return true;
}

void TResultsTable::SetColumnHeading(const QString &text, int c)
{
    if (!IsValidColumn(c))
        return;
    if (c == 0) {
        m_grid.SetCells(0, 0, text);
        return;
    }
    QString heading = text;
    if (const qsizetype bar = heading.indexOf(u'|'); bar >= 0)
        heading = StringLb::TrimTrailingSpaces(heading.left(bar));
    heading.replace(u';', QStringLiteral("\r\n"));
    if (IsAnnotationColumn(c))
        m_grid.SetColWidths(c, m_annotationColumnWidth);
    else
        m_grid.SetColWidths(c, std::max(ColumnTextWidth(c), HeadingTextWidth(heading)) + m_doubleMargin);
    m_grid.SetHeading(c, heading);
    FitColumn(c);
}

void TResultsTable::DeleteCurrentColumn()
{
    const int c = m_grid.Col();
    if (IsLineNumberColumn(c))
        ShowLineNumberColumn(false);
    else if (IsAnnotationColumn(c))
        ShowAnnotationColumn(false);
    else
        DeleteColumn(c);
}

void TResultsTable::DeleteColumnById(const QString &id)
{
    int c = 0;
    if (!id.isEmpty() && FindColumnById(id, c))
        DeleteColumn(c);
}

void TResultsTable::RemoveColumn(int c)
{
    if (IsAnnotationColumn(c)) {
        EditingOff();
    } else if (c == m_grid.Col()) {
        const int annotations = GetAnnotationColumn();
        if (annotations > c)
            EditingOn();
    }
    SetColumnPropertyString(QString(), c);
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
    RefreshEditor();
    m_grid.AdjustHeadingHeight();
}

void TResultsTable::DeleteUntypedColumns()
{
    for (int c = m_grid.ColCount() - 1; c >= 1; --c) {
        if (IsDataColumn(c) || IsLineNumberColumn(c) || IsAnnotationColumn(c))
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

void TResultsTable::DeleteColumn(int c)
{
    if (c < 1 || !IsValidColumn(c))
        return;
    RemoveColumn(c);
    Totals().NotifyColumnTotalState(ColumnHasTotal(m_grid.Col()));
    Totals().NotifyColumnDecimals(m_grid.Col());
    if (GetTotalColumnCount() == 0 && (GetRuleLineRow() >= 0 || HasTotalLine()))
        Totals().RemoveTotalLines();
    if (GetUntypedColumnCount() == 0)
        ResetTable();
    SetModified(true);
}

void TResultsTable::InsertColumns(int count, int c)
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
}

void TResultsTable::MoveColumnTo(int from, int to)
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
    GridColumnMoved(from, std::min(to, m_grid.ColCount() - 1));
}

void TResultsTable::MoveCurrentColumnLeft()
{
    const int c = m_grid.Col();
    if (c <= 1)
        return;
    m_grid.MoveColumn(c, c - 1);
    SGridLib::MakeCellVisible(m_grid.Col(), m_grid.Row(), m_grid);
}

void TResultsTable::MoveCurrentColumnRight()
{
    const int c = m_grid.Col();
    if (c < 1 || c >= m_grid.ColCount() - 1)
        return;
    m_grid.MoveColumn(c, c + 1);
    SGridLib::MakeCellVisible(m_grid.Col(), m_grid.Row(), m_grid);
}

void TResultsTable::ShowLineNumberColumn(bool on)
{
    const int current = m_grid.Col();
    if (on) {
        if (HasLineNumberColumn())
            return;
        if (IsDataColumn(1) || IsAnnotationColumn(1)) {
            if (m_grid.ColCount() >= TableLimits::MaxColumns) {
                RefuseColumnBeyondLimit();
                return;
            }
            InsertColumns(1, 1);
            RepositionAfterInsertDelete(current, TColumnChange::Insert, 1, 1);
        }
        SetColumnType(1, TTableColumnType::LineNumber);
        SetColumnHeading(LineNumberHeading(), 1);
        RenumberLines();
        return;
    }
    const int c = GetLineNumberColumn();
    if (c < 0)
        return;
    DeleteColumn(c);
    RepositionAfterInsertDelete(current, TColumnChange::Delete, 1, c);
}

void TResultsTable::ShowAnnotationColumn(bool on)
{
    const int current = m_grid.Col();
    if (on) {
        if (HasAnnotationColumn())
            return;
        const int last = m_grid.ColCount() - 1;
        if (IsDataColumn(last) || IsLineNumberColumn(last)) {
            if (m_grid.ColCount() >= TableLimits::MaxColumns) {
                RefuseColumnBeyondLimit();
                return;
            }
            InsertColumns(1, m_grid.ColCount());
        }
        const int c = m_grid.ColCount() - 1;
        SetColumnType(c, TTableColumnType::Annotation);
        SetColumnHeading(AnnotationHeading(), c);
        m_grid.SetCol(c);
        return;
    }
    const int c = GetAnnotationColumn();
    if (c < 0)
        return;
    DeleteColumn(c);
    RepositionAfterInsertDelete(current, TColumnChange::Delete, 1, c);
}

void TResultsTable::RepositionAfterInsertDelete(int oldColumn, TColumnChange action, int count, int c)
{
    if (action == TColumnChange::Insert) {
        if (c <= oldColumn)
            m_grid.SetCol(std::min(oldColumn + count, m_grid.ColCount() - 1));
    } else if (c < oldColumn && IsValidColumn(oldColumn)) {
        m_grid.SetCol(std::max(oldColumn - count, 1));
    }
}

// ---------------------------------------------------------------------------
// Rows and cells

bool TResultsTable::SetCellFromEntry(int c, int r, const QString &text)
{
    if (!IsStorableEntry(text) || c < 1 || !IsValidColumn(c))
        return false;
    if (!IsDataRow(r)) {
        if (IsEmpty()) {
            r = 1;
        } else {
            const bool ruleLine = IsRuleLine(r);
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
    FitColumnToText(c, text);
    m_grid.SetCells(c, r, text);
    SetModified(true);
    if (ColumnHasTotal(c)) {
        if (r == 1)
            Totals().SetColumnTotalType(c, Totals().GetTotalTypeFromFirstValue(c));
        Totals().AddCellToColumnTotal(c, text);
    }
    return true;
}

int TResultsTable::GetDataRowCount() const
{
    int count = m_grid.RowCount() - 1;
    if (GetRuleLineRow() >= 0)
        --count;
    if (HasTotalLine())
        --count;
    return count;
}

void TResultsTable::AppendRow()
{
    if (m_grid.RowCount() >= TableLimits::MaxRows)
        return;
    TZor_RowHeightMap heights;
    heights.Capture(m_grid);
    const int at = m_grid.RowCount();
    m_grid.InsertRowsAt(at, 1);
    heights.Restore(at, m_grid);
}

void TResultsTable::InsertRows(int count, int r)
{
    count = std::min(count, TableLimits::MaxRows - m_grid.RowCount());
    if (count <= 0 || r < 1 || r >= m_grid.RowCount())
        return;
    TZor_RowHeightMap heights;
    heights.Capture(m_grid);
    SGridLib::InsertRows(count, r, m_grid);
    heights.Restore(r, m_grid);
    for (int i = r; i < r + count; ++i)
        SetRowProperty(TableParam::RowType, QString(), i);
}

void TResultsTable::DeleteCurrentRow()
{
    const int r = m_grid.Row();
    if (IsRuleLine(r) || IsTotalLine(r)) {
        Refuse(QStringLiteral(
            "Cannot directly delete a Table's Total Line.  Individually remove all column totals instead."));
        return;
    }
    DeleteRow(r);
    RenumberLines();
    Totals().RecalculateAllTotals();
    FitAllColumns();
    m_grid.AdjustHeadingHeight();
    Totals().NotifyColumnDecimals(m_grid.Col());
}

void TResultsTable::ClearRow(int r)
{
    for (int c = 0; c < m_grid.ColCount(); ++c)
        m_grid.SetCells(c, r, QString());
    m_grid.SetRowHeights(r, m_grid.DefaultRowHeight());
}

void TResultsTable::DeleteRow(int r)
{
    if (r < 1 || !IsValidRow(r))
        return;
    SetRowPropertyString(QString(), r);
    if (m_grid.RowCount() == 2) {
        ClearRow(r);
    } else if (r == 1 && IsRuleLine(2)) {
        ClearRow(r);
        Totals().ZeroAllTotals();
    } else {
        TZor_RowHeightMap heights;
        heights.Capture(m_grid);
        SGridLib::DeleteRows(1, r, m_grid);
        heights.Restore(r, m_grid);
        RefreshEditor();
    }
    SetModified(true);
    RememberAnnotation(m_grid.Row());
}

void TResultsTable::MoveCurrentRowUp()
{
    const int r = m_grid.Row();
    if (r <= 1 || IsRuleLine(r) || IsTotalLine(r))
        return;
    m_grid.MoveRow(r, r - 1);
    SGridLib::MakeCellVisible(m_grid.Col(), m_grid.Row(), m_grid);
}

void TResultsTable::MoveCurrentRowDown()
{
    const int r = m_grid.Row();
    if (r >= m_grid.RowCount() - 1 || IsRuleLine(r + 1) || IsRuleLine(r) || IsTotalLine(r))
        return;
    m_grid.MoveRow(r, r + 1);
    SGridLib::MakeCellVisible(m_grid.Col(), m_grid.Row(), m_grid);
}

void TResultsTable::RenumberLines()
{
    const int c = GetLineNumberColumn();
    if (c < 0)
        return;
    for (int r = 1; r < m_grid.RowCount(); ++r)
        m_grid.SetCells(c, r, QString::number(r));
    FitColumn(c);
}

void TResultsTable::EmptyTable()
{
    if (IsEmpty())
        return;
    for (int r = m_grid.RowCount() - 1; r >= 1; --r) {
        if (IsRuleLine(r))
            continue;
        if (IsTotalLine(r)) {
            for (int c = 1; c < m_grid.ColCount(); ++c)
                m_grid.SetCells(c, r, QString());
            continue;
        }
        DeleteRow(r);
    }
    Totals().ZeroAllTotals();
    RenumberLines();
    FitAllColumns();
    m_grid.AdjustHeadingHeight();
}

void TResultsTable::ResetTable()
{
    while (m_grid.ColCount() > 2)
        RemoveColumn(m_grid.ColCount() - 1);
    RemoveColumn(1);
    EditingOff();
    Totals().NotifyColumnTotalState(false);
    SetRowMoving(true);
    SetModified(true);
}

// ---------------------------------------------------------------------------
// The grid's move events

void TResultsTable::GridColumnMoved(int, int)
{
    if (OnColumnsChanged)
        OnColumnsChanged(*this);
}

void TResultsTable::GridRowMoved(int, int)
{
    RenumberLines();
    ClearSortMark();
    SetModified(true);
}
