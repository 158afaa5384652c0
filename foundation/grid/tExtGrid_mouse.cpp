// Mouse selection, sizing and moving of columns and rows.
#include "tExtGrid.h"

namespace {

// Pixels on either side of an edge that still grab it: an edge at 100 is hit from 98 to 102.
constexpr int SizingSlack = 2;

} // namespace

// Returns 1 for a column edge, 2 for a row edge and 0 for neither; columns are tested first and
// win where both match. Without fixed rows fixedHeight stays 0 and no column can be sized; the
// same holds for rows without fixed columns.
int TZor_ExtStringGrid::SizingHitTest(int x, int y) const
{
    // Columns are sized in the fixed rows at a column's right edge, rows in
    // the fixed columns at a row's lower edge.
    int fixedHeight = 0;
    for (int i = 0; i < m_fixedRows; ++i)
        fixedHeight += RowHeights(i) + HorzLineWidth(true);
    int fixedWidth = 0;
    for (int i = 0; i < m_fixedCols; ++i)
        fixedWidth += ColWidths(i) + VertLineWidth(true);
    if ((m_options & goColSizing) && y >= 0 && y < fixedHeight) {
        for (int c = 0; c < m_colCount; ++c) {
            const QRect r = CellRect(c, 0);
            if (r.isNull())
                continue;
            // QRect::right() is left + width - 1, so the edge is computed here to lie one past the
            // last pixel.
            const int edge = r.left() + r.width();
            if (x >= edge - SizingSlack && x <= edge + SizingSlack)
                return 1;
        }
    }
    if ((m_options & goRowSizing) && x >= 0 && x < fixedWidth) {
        for (int r = 0; r < RowCount(); ++r) {
            const QRect rect = CellRect(0, r);
            if (rect.isNull())
                continue;
            const int edge = rect.top() + rect.height();
            if (y >= edge - SizingSlack && y <= edge + SizingSlack)
                return 2;
        }
    }
    return 0;
}

// Decides what the coming drag does and stores it in m_mouseState, which MouseMove and MouseUp act
// on. The order of the tests matters: a sizing edge lies in the fixed cells and must be tried
// before moving. A press that returns without setting a state leaves None, and later moves do
// nothing.
void TZor_ExtStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button != mbLeft)
        return;
    m_mouseState = TMouseState::None;
    const int sizing = SizingHitTest(x, y);
    if (sizing != 0) {
        m_sizing = TSizing();
        m_sizing.Columns = sizing == 1;
        const int count = m_sizing.Columns ? m_colCount : RowCount();
        for (int i = 0; i < count; ++i) {
            const QRect r = m_sizing.Columns ? CellRect(i, 0) : CellRect(0, i);
            if (r.isNull())
                continue;
            const int start = m_sizing.Columns ? r.left() : r.top();
            const int edge = start + (m_sizing.Columns ? r.width() : r.height());
            const int pos = m_sizing.Columns ? x : y;
            // The loop goes on after a match, so the last edge in reach wins: with edges at 100
            // and 103, x = 101 matches both and takes the second.
            if (pos >= edge - SizingSlack && pos <= edge + SizingSlack) {
                m_sizing.Index = i;
                m_sizing.Start = start;
                m_sizing.LinePos = edge;
            }
        }
        m_sizing.Active = true;
        m_mouseState = TMouseState::Sizing;
        NotifyPaint();
        return;
    }
    const TGridCoord hit = MouseCoord(x, y);
    if (hit.X < 0)
        return;
    if (hit.Y < m_fixedRows && hit.X >= m_fixedCols && (m_options & goColMoving)) {
        m_mouseState = TMouseState::MovingCol;
        m_movingFrom = hit.X;
        return;
    }
    if (hit.X < m_fixedCols && hit.Y >= m_fixedRows && (m_options & goRowMoving)) {
        m_mouseState = TMouseState::MovingRow;
        m_movingFrom = hit.Y;
        return;
    }
    if (hit.X < m_fixedCols || hit.Y < m_fixedRows)
        return;
    if (m_editor && m_editor->Visible() && hit.X == m_editor->m_col && hit.Y == m_editor->m_row) {
        m_editor->MoveCaret(m_editor->PositionFromPoint(x, y), shift & ssShift);
        m_mouseState = TMouseState::EditorSelecting;
        return;
    }
    // With goEditing a press on the current cell opens the editor and one elsewhere moves to that
    // cell. The state stays None, so dragging on selects no range.
    if (m_options & goEditing) {
        if (hit.X == m_current.X && hit.Y == m_current.Y)
            SetEditorMode(true);
        else
            MoveCurrent(hit.X, hit.Y, true, true);
        return;
    }
    m_mouseState = TMouseState::Selecting;
    if ((shift & ssShift) && (m_options & goRangeSelect)) {
        // Shift extends the selection from the current cell.
        m_anchor = hit;
        NotifyPaint();
    } else if (hit.X != m_current.X || hit.Y != m_current.Y) {
        MoveCurrent(hit.X, hit.Y, true, true);
    }
}

void TZor_ExtStringGrid::MouseMove(TShiftState, int x, int y)
{
    switch (m_mouseState) {
    case TMouseState::Selecting: {
        // Dragging moves the selection's anchor; the current cell stays.
        const TGridCoord hit = MouseCoord(x, y);
        // A negative X fails this test too, so the selection keeps its last extent while the mouse
        // is off the cells.
        if (hit.X < m_fixedCols || hit.Y < m_fixedRows)
            break;
        if (m_options & goRangeSelect) {
            if (hit.X != m_anchor.X || hit.Y != m_anchor.Y) {
                m_anchor = hit;
                NotifyPaint();
            }
        } else if (hit.X != m_current.X || hit.Y != m_current.Y) {
            MoveCurrent(hit.X, hit.Y, true, true);
        }
        break;
    }
    case TMouseState::EditorSelecting:
        if (m_editor && m_editor->Visible())
            m_editor->MoveCaret(m_editor->PositionFromPoint(x, y), true);
        break;
    case TMouseState::Sizing:
        // The line stays at least one pixel past the start, so the size set on release is never
        // below 1.
        m_sizing.LinePos = std::max(m_sizing.Columns ? x : y, m_sizing.Start + 1);
        NotifyPaint();
        break;
    default:
        break;
    }
}

void TZor_ExtStringGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button != mbLeft)
        return;
    // Applies the release point as a last move, which needs the state still in place.
    MouseMove(shift, x, y);
    const TMouseState state = m_mouseState;
    // Cleared before the change below, so whatever that calls finds no drag under way.
    m_mouseState = TMouseState::None;
    switch (state) {
    case TMouseState::Sizing: {
        m_sizing.Active = false;
        // A column that starts at 40 and is released at 95 becomes 55 wide.
        const int size = m_sizing.LinePos - m_sizing.Start;
        if (m_sizing.Columns)
            SetColWidths(m_sizing.Index, size);
        else
            SetRowHeights(m_sizing.Index, size);
        NotifyLayout();
        break;
    }
    case TMouseState::MovingCol: {
        const TGridCoord hit = MouseCoord(x, y);
        // A release left of the grid means the first movable column, so with one fixed column x =
        // -5 gives 1. Over a fixed column the result is -1 and nothing moves.
        const int to = hit.X >= m_fixedCols ? hit.X : (x < 0 ? m_fixedCols : -1);
        if (to >= m_fixedCols && to != m_movingFrom)
            MoveColumn(m_movingFrom, to);
        break;
    }
    case TMouseState::MovingRow: {
        const TGridCoord hit = MouseCoord(x, y);
        // The same rule for rows, with a release above the grid meaning the first movable row.
        const int to = hit.Y >= m_fixedRows ? hit.Y : (y < 0 ? m_fixedRows : -1);
        if (to >= m_fixedRows && to != m_movingFrom)
            MoveRow(m_movingFrom, to);
        break;
    }
    default:
        break;
    }
}
