// Moving the focus line: the user's moves (first and last line, a line
// number, a page down or up), which the current series may refuse, the
// plain row moves, and Tab and Shift+Tab through the cells a line lets the
// user type into.
#include "qvCalObj.h"

#include "SGridLib.h"
#include "qvMsgSto.h"

// Only asks and never completes the entry; LeaveFocusLineFor adds that step. With no current
// series, nothing can refuse the move.
bool TTapeFocus::MayLeaveFocusLineFor(int target)
{
    QString msg;
    if (!m_calc.m_currentSeries || m_calc.m_currentSeries->CanLeaveLine(target, msg))
        return true;
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

bool TTapeFocus::LeaveFocusLineFor(int target)
{
    // The question comes first, so a move that is refused leaves the changed entry uncompleted.
    return MayLeaveFocusLineFor(target) && m_calc.Typing().CompleteChangedFocusEntry();
}

void TTapeFocus::MoveToFirstLine()
{
    const int first = m_rows.FirstDataRow();
    // The rows are compared before the series is asked, so a focus already on the first line
    // causes no refusal and no beep.
    if (m_grid.Row() > first && MayLeaveFocusLineFor(first))
        m_grid.SetRow(first);
}

void TTapeFocus::MoveToLastLine()
{
    const int last = m_rows.LastRow();
    if (m_grid.Row() < last && MayLeaveFocusLineFor(last))
        m_grid.SetRow(last);
}

void TTapeFocus::MoveToLineNumber(int lineNumber)
{
    // Clamped as a line number first: any int is a line number here.
    const int line = std::clamp(lineNumber, 1, std::max(1, m_rows.LineCount()));
    const int target = std::clamp(m_rows.RowOfLineNumber(line), m_rows.FirstDataRow(), m_rows.LastRow());
    if (target == m_grid.Row() || !MayLeaveFocusLineFor(target))
        return;
    SGridLib::CenterRowInView(target, m_grid);
    m_grid.SetRow(target);
}

void TTapeFocus::MoveToNextPage()
{
    const int last = m_rows.LastRow();
    if (m_grid.Row() >= last)
        return;
    // The first row below the view: top row 5 with 10 visible rows gives 15. A grid of 15 rows
    // ends at row 14, so the focus then goes to the last line without a page scroll.
    const int below = m_grid.TopRow() + m_grid.VisibleRowCount();
    if (below >= m_grid.RowCount()) {
        if (MayLeaveFocusLineFor(last))
            m_grid.SetRow(last);
        return;
    }
    if (!MayLeaveFocusLineFor(below))
        return;
    m_grid.SetTopRow(below);
    // The top row is read back from the grid, so the focus lands on the row that is really at the
    // top after the scroll.
    m_grid.SetRow(m_grid.TopRow());
}

void TTapeFocus::MoveToPriorPage()
{
    const int first = m_rows.FirstDataRow();
    if (m_grid.TopRow() <= first) {
        if (m_grid.Row() != first && MayLeaveFocusLineFor(first))
            m_grid.SetRow(first);
        return;
    }
    // As many rows above the top row as fit into the client height below
    // the fixed rows.
    int room = m_grid.ClientHeight();
    for (int r = 0; r < m_grid.FixedRows(); ++r)
        room -= m_grid.RowHeights(r) + m_grid.GridLineWidth();
    // With room for 100 pixels and rows that take 21 each, four rows fit (84) and the fifth (105)
    // ends the walk, so the top moves up four rows. If not even one row fits, the top stays and
    // only the focus moves to it.
    int top = m_grid.TopRow();
    int used = 0;
    for (int r = m_grid.TopRow() - 1; r >= first; --r) {
        used += m_grid.RowHeights(r) + m_grid.GridLineWidth();
        if (used > room)
            break;
        top = r;
    }
    if (!MayLeaveFocusLineFor(top))
        return;
    m_grid.SetTopRow(top);
    m_grid.SetRow(top);
}

void TTapeFocus::MoveToNextRow()
{
    if (m_grid.Row() < m_rows.LastRow())
        m_grid.SetRow(m_grid.Row() + 1);
}

void TTapeFocus::MoveToPreviousRow()
{
    if (m_grid.Row() > m_rows.FirstDataRow())
        m_grid.SetRow(m_grid.Row() - 1);
}

void TTapeFocus::MoveToRow(int row)
{
    // A row outside the tape is ignored, not clamped as a line number is.
    if (row >= m_rows.FirstDataRow() && row <= m_rows.LastRow())
        m_grid.SetRow(row);
}

// The entries cell, then Table Columns, then Annotations, then the next
// line's entries cell.
void TTapeFocus::MoveToNextEditableCell()
{
    const bool table = m_layout.IsTableColumnsShown();
    const bool annotations = m_layout.IsAnnotationsShown();
    if (!table && !annotations) {
        MoveToNextRow();
        return;
    }
    const int column = m_grid.Col();
    const bool inTable = table && column == m_layout.TableColumnsColumn();
    const bool inAnnotations = annotations && column == m_layout.AnnotationsColumn();
    if (!inTable && !inAnnotations) {
        // A focus in some other column counts as being in the entries cell, so the first shown
        // extra column is next.
        m_grid.SetCol(table ? m_layout.TableColumnsColumn() : m_layout.AnnotationsColumn());
    } else if (inTable && annotations) {
        m_grid.SetCol(m_layout.AnnotationsColumn());
    } else {
        // Also reached from Table Columns while Annotations is hidden. On the last line the row
        // stays, so Tab returns to that line's own entries cell.
        const int row = std::min(m_grid.Row() + 1, m_rows.LastRow());
        m_grid.SetCurrent(m_layout.EntriesColumn(), row);
    }
}

void TTapeFocus::MoveToPreviousEditableCell()
{
    const bool table = m_layout.IsTableColumnsShown();
    const bool annotations = m_layout.IsAnnotationsShown();
    if (!table && !annotations) {
        MoveToPreviousRow();
        return;
    }
    const int column = m_grid.Col();
    const bool inTable = table && column == m_layout.TableColumnsColumn();
    const bool inAnnotations = annotations && column == m_layout.AnnotationsColumn();
    if (!inTable && !inAnnotations) {
        // Goes to the last shown cell of the line above. On the first line the row stays, so
        // Shift+Tab ends in that line's own last cell.
        const int row = std::max(m_grid.Row() - 1, m_rows.FirstDataRow());
        m_grid.SetCurrent(annotations ? m_layout.AnnotationsColumn() : m_layout.TableColumnsColumn(), row);
    } else if (inAnnotations && table) {
        m_grid.SetCol(m_layout.TableColumnsColumn());
    } else {
        m_grid.SetCol(m_layout.EntriesColumn());
    }
}

void TTapeTyping::EnterTextAtFocus(const QString &text)
{
    if (m_calc.m_currentSeries)
        m_calc.m_currentSeries->EnterTextAndComplete(text);
}
