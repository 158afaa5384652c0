/*
 * Changes how an ordinary tape recalls totals and begins a series: a recall key becomes a message
 * posted to the main form, and a new series goes on to the typing code unless a changed entry is
 * still open.
 */
#include "qvSidObj.h"

namespace {

const QString SideChangedEntryMessage =
    QStringLiteral("The side tape contains a changed entry value that has not been completed.  Make the side tape "
                   "visible and press the Enter key to complete the change before proceeding.");

} // namespace

bool TSideCalculator::IsRecallKey(QChar key)
{
    return key == u'e' || key == u'm';
}

void TSideCalculator::HandleRecallKey(QChar &key)
{
    int message = 0;
    if (key == u'm')
        message = qvCalObj::UM_MemTotalToEntry;
    else if (key == u'e')
        message = qvCalObj::UM_MemEntryToEntry;
    if (message != 0)
        PostMainFormMessage(nullptr, message, 0, 0);
    key = QChar(0);
}

bool TSideCalculator::BeginNewSeries(const QString &seriesType)
{
    m_grid.SetCol(m_layout.EntriesColumn());
    const int focus = m_grid.Row();
    // Only lines above the last row can refuse; a changed entry on the last row goes on to
    // StartNewSeriesOfType.
    if (!m_rows.IsTapeEmpty() && m_currentSeries && m_currentSeries->LineTests().IsEntryLine(focus)
        && !m_structure.IsLastRow(focus) && m_currentSeries->IsFocusedEntryChanged()) {
        qvMsgSto::SetLastBeepMessage(SideChangedEntryMessage);
        qvCalObj::Beep();
        return false;
    }
    return Typing().StartNewSeriesOfType(seriesType);
}
