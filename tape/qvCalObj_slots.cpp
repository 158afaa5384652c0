// The tape's operations that hand their work to the series of a row or to
// the current series: cell and menu queries, summary texts, inserting, and
// the pick list's attachment.
#include "qvCalObj.h"

#include "qvMsgSto.h"

// --- Cells the user may cut, edit and paste into ---------------------------------------

bool TCalculator::CanCutEntryCell(int row, int column)
{
    // The annotations column is accepted on every row without asking a series. The shown test
    // comes first, so the column's index is compared only while the column exists.
    if (m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn())
        return true;
    if (column != m_layout.EntriesColumn())
        return false;
    // A row may belong to no series; the null test then makes the answer no instead of a call on
    // null.
    TSeriesBase *series = FindSeriesOfRow(row);
    return series && series->IsCuttableEntryLine(row);
}

bool TCalculator::CanEditCell(int row, int column)
{
    if (m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn())
        return true;
    if (column != m_layout.EntriesColumn())
        return false;
    TSeriesBase *series = FindSeriesOfRow(row);
    return series && series->IsCellEditable(row);
}

bool TCalculator::CanPasteEntryCell(int row, int column)
{
    if (m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn())
        return true;
    // Any column other than annotations and entries is refused here before the row's series is
    // looked up.
    return column == m_layout.EntriesColumn() && CanPasteIntoEntryAt(row);
}

bool TCalculator::CanCutSelectedText()
{
    return CanCutEntryCell(FocusRow(), m_grid.Col());
}

bool TCalculator::CanEditFocusCell()
{
    return CanEditCell(FocusRow(), m_grid.Col());
}

bool TCalculator::CanPasteText()
{
    return CanPasteEntryCell(FocusRow(), m_grid.Col());
}

bool TCalculator::CanPasteIntoEntryAt(int row)
{
    TSeriesBase *series = FindSeriesOfRow(row);
    return series && series->CanPasteAt(row);
}

bool TCalculator::CanBeLinkDestination(int row)
{
    TSeriesBase *series = FindSeriesOfRow(row);
    return series && series->CanBeLinkDestination(row);
}

// --- Summary texts -----------------------------------------------------------------------

QString TCalculator::GetLineSummaryText()
{
    return GetSeriesResultText(FocusRow());
}

QString TCalculator::GetRunningTotalText()
{
    return GetRunningTotalTextAt(FocusRow());
}

// --- Grid events ----------------------------------------------------------------------------

void TCalculator::SetDataEntryOption(TDataEntryOption option)
{
    // Choosing the option already in force ends here, so the tape is not marked modified and no
    // hook fires. Otherwise the option is stored first, so that whoever the hook reaches reads the
    // new value.
    if (option == m_settings.DataEntryOption)
        return;
    m_settings.DataEntryOption = option;
    SetModified(true);
    Hooks().NotifyDataEntryOptionChanged();
}

// --- Menu queries --------------------------------------------------------------------------

bool TCalculator::CanCopyGrandTotalRange()
{
    return m_structure.IsGrandTotalSeriesRow(FocusRow());
}

bool TCalculator::CanCopyGroupTotalRange()
{
    return m_structure.IsGroupTotalSeriesRow(FocusRow());
}

bool TCalculator::CanCutGrandTotalRange()
{
    return m_structure.IsGrandTotalSeriesRow(FocusRow());
}

bool TCalculator::CanCutGroupTotalRange()
{
    return m_structure.IsGroupTotalSeriesRow(FocusRow());
}

bool TCalculator::CanInsertStatisticsDataSetFunction()
{
    // Asks the current series about the focus, not the series looked up from the focus row; with
    // no current series the answer is no.
    return m_currentSeries && m_currentSeries->CanTakeStatisticsFunctionAtFocus();
}

bool TCalculator::CanCurrentEntryReceiveFunction()
{
    return m_currentSeries && m_currentSeries->CanTakeFunctionAtFocus();
}

bool TCalculator::CanDeleteEmbeddedSeries()
{
    return m_structure.IsInEmbeddedSeries(FocusRow());
}

bool TCalculator::CanDeleteGrandTotal()
{
    return m_structure.IsGrandTotalSeriesRow(FocusRow());
}

bool TCalculator::CanDeleteGroupTotal()
{
    return m_structure.IsGroupTotalSeriesRow(FocusRow());
}

bool TCalculator::CanInsertLineAt(int row)
{
    // The first line of a group or grand total range is refused before its series is asked, so a
    // series cannot allow an insertion there.
    if (m_structure.IsGroupTotalRangeStart(row) || m_structure.IsGrandTotalRangeStart(row))
        return false;
    TSeriesBase *series = FindSeriesOfRow(row);
    return series && series->CanInsertLineAt(row);
}

bool TCalculator::CanInsertLine()
{
    return CanInsertLineAt(FocusRow());
}

bool TCalculator::CanInsertEmbeddedSeries()
{
    return m_currentSeries && m_currentSeries->CanInsertEmbeddedSeriesAt(FocusRow());
}

namespace {
// The cast gives null both for a null series and for one that is no total series, so either case
// answers false. The type code must match too: a grand total series asked for "gro" is false even
// when its decimals source is not "V".
bool DecimalsSourceIsFixed(const TSeriesBase *series, QStringView code)
{
    const auto *total = dynamic_cast<const TTotalSeriesBase *>(series);
    return total && total->SeriesTypeCode == code && total->DecimalsSource != u"V";
}
} // namespace

bool TCalculator::CanResetGrandTotalDecimals()
{
    // The first test looks at the focus row, the second at the current series. The code "gra" ties
    // the two together, so a current series of another type gives false.
    return m_structure.IsGrandTotalSeriesRow(FocusRow()) && DecimalsSourceIsFixed(m_currentSeries, u"gra");
}

bool TCalculator::CanResetGroupTotalDecimals()
{
    return m_structure.IsGroupTotalSeriesRow(FocusRow()) && DecimalsSourceIsFixed(m_currentSeries, u"gro");
}

bool TCalculator::CanShowGrandTotalAs()
{
    return m_structure.IsGrandTotalSeriesRow(FocusRow());
}

bool TCalculator::CanShowGroupTotalAs()
{
    return m_structure.IsGroupTotalSeriesRow(FocusRow());
}

void TCalculator::FillPickListPosition(TEntryFunctionPickListInfo &info)
{
    // Without a current series the caller's info stays as it was passed in.
    if (m_currentSeries)
        m_currentSeries->GetPickListPosition(info);
}

// --- Inserting -------------------------------------------------------------------------------

void TCalculator::InsertFunctionName(const QString &name, const QString &text, int selStart, int selLength)
{
    // The name may go on a line of its own, or complete the entry.
    if (m_currentSeries && CheckRoomForLines(1))
        m_currentSeries->InsertFunctionName(name, text, selStart, selLength);
}

bool TCalculator::IsRecallKey(QChar key)
{
    // Lower case only: 'm' is a recall key here, 'M' is not.
    return key == u'e' || key == u'm' || key == u's';
}

// --- Pick list ---------------------------------------------------------------------------------

void TCalculator::AttachPickList(const TFunctionPickListWindowStateInfo &info)
{
    // The old handler is removed before the observer pointer is overwritten; afterwards neither
    // the observer nor the id would be known any more, and the handler would stay registered.
    if (m_pickList.Observer && m_pickList.HandlerId != 0)
        m_pickList.Observer->Remove(m_pickList.HandlerId);
    m_pickList.Window = info.PickListForm;
    m_pickList.Observer = info.Observer;
    // Zero stands for no handler. It is reset here because the registration below is skipped when
    // the window or the observer is null, and an old id must not be used with the new observer.
    m_pickList.HandlerId = 0;
    // The handler captures this calculator by pointer, so it has to be removed before the
    // calculator goes away.
    if (m_pickList.Window && m_pickList.Observer)
        m_pickList.HandlerId = m_pickList.Observer->Add(
            [this](const TFunctionPickListWindowStateInfo &notice) { DetachPickList(notice); });
}

void TCalculator::DetachPickList(const TFunctionPickListWindowStateInfo &info)
{
    // The notice carries the window's present state: a form means it is open, null means it has
    // gone. Only the second case goes on to release the handler.
    m_pickList.Window = info.PickListForm;
    if (m_pickList.Window)
        return; // still open: the handler stays registered
    // DetachPickList is itself called from the registered handler, so this removal can run while
    // the observer is still delivering that notice.
    if (m_pickList.Observer && m_pickList.HandlerId != 0)
        m_pickList.Observer->Remove(m_pickList.HandlerId);
    // Both fields are cleared together, so a later AttachPickList finds nothing to remove.
    m_pickList.Observer = nullptr;
    m_pickList.HandlerId = 0;
}

// --- Keys and series ---------------------------------------------------------------------------

bool TCalculator::InsertZeroTotalLine()
{
    // The order matters: room is checked before the series adds any line, so a full tape is left
    // unchanged. False can mean no current series, no room, or a refusal by the series.
    return m_currentSeries && CheckRoomToCloseFocusSeries(true) && m_currentSeries->InsertZeroTotalLine();
}
