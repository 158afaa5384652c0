// The row primitives of every insertion: rows at a position and a line at
// the tape end.
#include "qvCalObj.h"

#include "RowHgtMp.h"
#include "SGridLib.h"

void TCalculator::RewriteLineNumbers(int from)
{
    int column = -1;
    if (!GetColumnOfKind(TapeColumn::LineNumbers, column))
        return;
    for (int r = std::max(from, FirstDataRow()); r <= LastRow(); ++r)
        m_grid.SetCells(column, r, QString::number(LineNumberOfRow(r)));
}

void TCalculator::InsertRows(int count, int row, const QString &seriesType)
{
    if (count <= 0 || row < FirstDataRow() || row > LastRow())
        return;
    TZor_RowHeightMap heights;
    heights.Capture(m_grid);
    SGridLib::InsertRows(count, row, m_grid);
    heights.Restore(row, m_grid);
    for (int r = row; r < row + count; ++r) {
        SetLineCode(QStringLiteral(" "), r);
        if (!seriesType.isEmpty())
            SetSeriesTypeCode(seriesType, r);
    }
    RewriteLineNumbers(row);
    NotifyLineCountChanged();
    NotifyLinkAnnotationsChanged();
    SetModified(true);
}

void TCalculator::AppendLine(const QString &seriesType, QChar lineChar)
{
    const int row = m_grid.RowCount();
    m_grid.SetRowCount(row + 1);
    if (!seriesType.isEmpty())
        SetSeriesTypeCode(seriesType, row);
    SetLineCode(QString(lineChar), row);
    int column = -1;
    if (GetColumnOfKind(TapeColumn::LineNumbers, column))
        m_grid.SetCells(column, row, QString::number(LineNumberOfRow(row)));
    const bool suppressed = IsEntryCompletionSuppressed();
    SetSuppressEntryCompletion(true);
    m_grid.SetCurrent(EntriesColumn(), row);
    SetSuppressEntryCompletion(suppressed);
    SetPendingEntryText(QString());
    NotifyLineCountChanged();
    SetModified(true);
}
