// The row primitives of every insertion: rows at a position and a line at
// the tape end.
#include "qvCalObj.h"

#include "RowHgtMp.h"
#include "SGridLib.h"

namespace {

// Line numbers below a changed row shift too, so the rewrite runs from the given row to the tape's
// end, and never above the first data row. Without a line-number column there is nothing to write.
void RewriteLineNumbers(TCalculator &calc, TZor_ExtStringGrid &grid, int from)
{
    int column = -1;
    if (!calc.GetColumnOfKind(TapeColumn::LineNumbers, column))
        return;
    for (int r = std::max(from, calc.FirstDataRow()); r <= calc.LastRow(); ++r)
        grid.SetCells(column, r, QString::number(calc.LineNumberOfRow(r)));
}

} // namespace

void TCalculator::InsertRows(int count, int row, const QString &seriesType)
{
    // A row past LastRow() is refused, so rows go in before an existing row; adding at the end is
    // AppendLine's work.
    if (count <= 0 || row < FirstDataRow() || row > LastRow())
        return;
    TZor_RowHeightMap heights;
    // The heights must be captured before the grid shifts its rows, because Restore works from
    // that earlier state.
    heights.Capture(m_grid);
    SGridLib::InsertRows(count, row, m_grid);
    heights.Restore(row, m_grid);
    for (int r = row; r < row + count; ++r) {
        SetLineCode(QStringLiteral(" "), r);
        if (!seriesType.isEmpty())
            SetSeriesTypeCode(seriesType, r);
    }
    RewriteLineNumbers(*this, m_grid, row);
    NotifyLineCountChanged();
    NotifyLinkAnnotationsChanged();
    SetModified(true);
}

void TCalculator::AppendLine(const QString &seriesType, QChar lineChar)
{
    // The old row count is the index of the new row: with 8 rows, 0 to 7, the line lands on row 8.
    const int row = m_grid.RowCount();
    m_grid.SetRowCount(row + 1);
    if (!seriesType.isEmpty())
        SetSeriesTypeCode(seriesType, row);
    SetLineCode(QString(lineChar), row);
    int column = -1;
    if (GetColumnOfKind(TapeColumn::LineNumbers, column))
        m_grid.SetCells(column, row, QString::number(LineNumberOfRow(row)));
    // The previous state is put back instead of plain false, so a caller that already suppressed
    // completion keeps it suppressed after the move.
    const bool suppressed = IsEntryCompletionSuppressed();
    SetSuppressEntryCompletion(true);
    m_grid.SetCurrent(EntriesColumn(), row);
    SetSuppressEntryCompletion(suppressed);
    SetPendingEntryText(QString());
    NotifyLineCountChanged();
    SetModified(true);
}
