// The calculator's row primitives that its hooks hear of: deleting rows,
// inserting rows at a position and adding a line at the tape end.
#include "qvCalObj.h"
#include "LineGroupManager.h"

#include "RowHgtMp.h"
#include "SGridLib.h"
#include "TapeLimits.h"
#include "qvMsgSto.h"

void TCalculator::InsertRows(int count, int row, const QString &seriesType)
{
    // The row must already exist, so this cannot add a line past the end; AppendLine does that.
    if (count <= 0 || row < m_rows.FirstDataRow() || row > m_rows.LastRow())
        return;
    TZor_RowHeightMap heights;
    // Heights are captured before the grid shifts its rows, since afterwards the old row positions
    // would be lost.
    heights.Capture(m_grid);
    SGridLib::InsertRows(count, row, m_grid);
    heights.Restore(row, m_grid);
    for (int r = row; r < row + count; ++r) {
        m_rows.SetLineCode(QStringLiteral(" "), r);
        if (!seriesType.isEmpty())
            m_rows.SetSeriesTypeCode(seriesType, r);
    }
    m_rows.RewriteLineNumbers(row);
    // A group right after the new lines now reads another line.
    TLineGroupManager::MarkGroupsAfterRowChange(*this, row + count - 1);
    Hooks().NotifyLineCountChanged();
    Hooks().NotifyLinkAnnotationsChanged();
    SetModified(true);
}

void TCalculator::AppendLine(const QString &seriesType, QChar lineChar)
{
    // Rows count from zero, so the count before growing is the index of the new last row.
    const int row = m_grid.RowCount();
    m_grid.SetRowCount(row + 1);
    if (!seriesType.isEmpty())
        m_rows.SetSeriesTypeCode(seriesType, row);
    m_rows.SetLineCode(QString(lineChar), row);
    int column = -1;
    if (m_layout.GetColumnOfKind(TTapeColumn::LineNumbers, column))
        m_grid.SetCells(column, row, QString::number(m_rows.LineNumberOfRow(row)));
    // Moving the current cell must not complete an entry. The earlier setting is put back rather
    // than cleared, so a caller that had already suppressed completion keeps it so.
    const bool suppressed = Typing().IsEntryCompletionSuppressed();
    Typing().SetSuppressEntryCompletion(true);
    m_grid.SetCurrent(m_layout.EntriesColumn(), row);
    Typing().SetSuppressEntryCompletion(suppressed);
    Typing().SetPendingEntryText(QString());
    Hooks().NotifyLineCountChanged();
    SetModified(true);
}

void TCalculator::DeleteRows(int count, int first)
{
    if (count <= 0 || first < m_rows.FirstDataRow() || first > m_rows.LastRow())
        return;
    // A count reaching past the end is cut to the rows there are: with 20 rows, 5 from row 18
    // become 2. The test for the last remaining line needs this cut count.
    count = std::min(count, m_grid.RowCount() - first);
    if (count >= m_rows.LineCount())
        return; // a tape keeps at least one line
    // Must run before the grid drops the rows, because afterwards the same indexes would name the
    // lines that moved up.
    m_rows.FreeRowParams(first, first + count - 1);
    TZor_RowHeightMap heights;
    heights.Capture(m_grid);
    SGridLib::DeleteRows(count, first, m_grid);
    heights.Restore(first, m_grid);
    // A group whose source line went reads the line now above it.
    TLineGroupManager::MarkGroupsAfterRowChange(*this, first);
    Hooks().NotifyLineCountChanged();
    SetModified(true);
}

bool TCalculator::HasRoomForLines(int count) const
{
    // Summed in 64 bits so that a huge count cannot overflow, and a negative count is taken as
    // zero. At the full bound, one line fits on a tape of 249983 lines (249983 + 1 + 16 = 250000)
    // but not on one of 249984.
    return static_cast<qint64>(m_rows.LineCount()) + std::max(count, 0) + TapeLimits::ReservedLines
           <= TapeLimits::LineBound();
}

namespace {

// Returns false so that the checks can end with it after "||": the message and beep come only when
// the room test fails.
bool RefuseFullTape()
{
    qvMsgSto::SetLastBeepMessage(TapeLimits::FullTapeMessage());
    qvCalObj::Beep();
    return false;
}

} // namespace

bool TCalculator::CheckRoomForLines(int count)
{
    return HasRoomForLines(count) || RefuseFullTape();
}

bool TCalculator::HasRoomToClose(int count) const
{
    return static_cast<qint64>(m_rows.LineCount()) + std::max(count, 0) <= TapeLimits::LineBound();
}

bool TCalculator::CheckRoomToClose(int count)
{
    return HasRoomToClose(count) || RefuseFullTape();
}

bool TCalculator::CheckRoomToCloseFocusSeries(bool zeroTotal)
{
    const int lines = m_currentSeries ? m_currentSeries->LinesToCloseFocusSeries(zeroTotal) : -1;
    // A negative number means there is no current series or it gave no count to close with. The
    // check then falls back to the stricter one, which wants the whole reserve free.
    return lines >= 0 ? CheckRoomToClose(lines) : CheckRoomForLines(0);
}

bool TCalculator::CheckRoomToStartSeriesByKey()
{
    // The new series' first line at least.
    const int lines = m_currentSeries ? m_currentSeries->LinesToStartSeriesByKey() : -1;
    return CheckRoomForLines(std::max(lines, 1));
}

bool TCalculator::CheckRoomToBeginEntry()
{
    const int focus = FocusRow();
    // Changing an entry that is already there passes even on a full tape; only a blank focus line
    // that takes a new entry is checked.
    if (!m_currentSeries || !m_rows.IsEntryBlank(focus) || !m_currentSeries->FocusLineTakesNewEntry())
        return true;
    // The line itself exists already, so nothing is added to the count, but the reserve must be
    // free for closing the series later.
    return CheckRoomForLines(0);
}

void TCalculator::GridEditTextGrow(TZor_ExtStringGrid &, int col, int row, const QString &text, bool &accept)
{
    // Holds for every column, and a text of exactly the maximum length passes. Returning at once
    // keeps a second refusal from replacing this message.
    if (text.size() > TapeLimits::MaxTextLength) {
        accept = false;
        qvMsgSto::SetLastBeepMessage(TapeLimits::TextTooLongMessage());
        qvCalObj::Beep();
        return;
    }
    // The room check comes last because it beeps when it refuses, which edits in other cells must
    // not cause. An accepted text leaves the flag as the caller set it.
    if (col == m_layout.EntriesColumn() && row == FocusRow() && !CheckRoomToBeginEntry())
        accept = false;
}
