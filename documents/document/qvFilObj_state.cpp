// The records and answers the main window reads of the document: the file
// state, the menu records, the series and line records, the memory, side
// tape, table and annotation answers, and the print parameters. A field the
// document does not write keeps the value the requester put in.
#include "qvFilObj_state.h"

#include "qvFilObj.h"

#include "ClpBdLib.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvTblMgr.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <algorithm>

namespace {

// Masks for m_enabledParts; each one tests a single part independently of the others. With the
// value 0x12, the test with 0x02 gives 0x02 (memory on), with 0x04 gives 0 (side tape off) and
// with 0x10 gives 0x10 (tables on).
constexpr quint8 MemoryBit = 0x02;
constexpr quint8 SideBit = 0x04;
constexpr quint8 TableBit = 0x10;

// The records carry the page kind as one byte, so the values of TVisiblePage have to stay within 0
// to 255; a larger one would wrap without notice. Renumbering the enumerators also changes what
// the readers of the records receive.
quint8 PageKindNumber(TVisiblePage page)
{
    return static_cast<quint8>(page);
}

} // namespace

// Answers from the flag alone. Methods that go on to use the memory tape test the m_memoryTape
// pointer instead, so this answer is no substitute for that test.
bool TDocumentStates::IsMemoryEnabled() const
{
    return (m_enabledParts & MemoryBit) != 0;
}

bool TDocumentStates::IsSideTapeEnabled() const
{
    return (m_enabledParts & SideBit) != 0;
}

// The gate for the column questions as well: AnyTableColumnHoldsData answers false at once when
// this is false.
bool TDocumentStates::AreTablesEnabled() const
{
    return (m_enabledParts & TableBit) != 0;
}

// Auxiliary tapes have no bit tested here; the answer comes from the manager's count, so it
// follows the tapes that exist at the moment of the call.
bool TDocumentStates::HasAuxTapes() const
{
    return m_auxManager->GetAuxTapeCount() > 0;
}

// --- The file state ---------------------------------------------------------------------

QString TDocumentStates::GetMemoryTotalText() const
{
    // Without a memory tape the text is empty, so the file state can be filled before that tape
    // exists.
    return m_memoryTape ? m_memoryTape->GetLineSummaryText() : QString();
}

QString TDocumentStates::GetSideTapeTotalText() const
{
    return m_sideTape ? m_sideTape->GetLineSummaryText() : QString();
}

// Gathers one snapshot from several owners: focus, series and rounding answers come from the
// current tape, display switches from the main tape, locks from the side part, and the rest from
// the two managers and the document. The current tape, the main tape and both managers are used
// without a null test, so they must exist before this is called.
void TDocumentStates::GetCurrentFileState(TFileStateVariables &state) const
{
    const TCalculator &tape = *m_currentTape;
    state.FileName = m_doc.m_fileName;
    state.Untitled = m_doc.m_untitled;
    state.Modified = m_doc.m_modified;
    state.VisiblePage = PageKindNumber(m_visiblePage);
    state.VisibleName = m_doc.PageSet().GetVisiblePageName();
    state.LineNumber = QString::number(tape.CurrentLineNumber());
    state.LineCount = QString::number(tape.Rows().LineCount());
    state.SeriesDecimals = tape.CurrentSeriesDecimalPlaces();
    state.TotalType = tape.CurrentSeriesTotalType();
    state.AngleUnits = tape.CurrentTrigUnitsChar();
    // The option goes through DataEntryOptionNumber before it is narrowed to a byte.
    // GetOptionsMenuDecisionInfo converts it the same way, and the two must stay alike for both
    // records to report the same number.
    state.DataEntryOption = static_cast<quint8>(DataEntryOptionNumber(tape.TapeSettings().GetDataEntryOption()));
    state.RoundingMethod = static_cast<quint8>(tape.TapeSettings().GetRoundingMethod());
    state.SortableSegment = tape.Focus().IsFocusInSortableSegment();
    // The display switches are read from the main tape even while another tape is current, so
    // moving to the side tape, for example, does not change them in the record.
    const TTapeLayout &main = m_mainTape->Layout();
    state.ShowAnnotations = main.IsAnnotationsShown();
    state.ShowLineNumbers = main.IsLineNumbersShown();
    state.ShowLinks = main.IsLinksShown();
    state.ShowRunningTotal = main.IsRunningTotalShown();
    state.ShowTableColumns = main.IsTableColumnsShown();
    state.ShowThousandthSeparators = m_mainTape->TapeSettings().IsThousandthSeparatorsShown();
    state.ShowThousandSeparators = m_mainTape->TapeSettings().IsThousandSeparatorsShown();
    state.MemoryEnabled = IsMemoryEnabled();
    // Tells whether a recall is running now, not whether one could start; CanDoMemEntryToEntry
    // answers the latter.
    state.MemoryEntryToEntry = m_memoryRecallActive;
    state.MemoryMinusLock = m_doc.Side().IsMemMinusTotalLocked();
    state.MemoryPlusLock = m_doc.Side().IsMemPlusTotalLocked();
    state.AutoAnnotateMemoryTotal = m_doc.Side().IsAutoAnnotMemTotal();
    state.MemoryTotal = GetMemoryTotalText();
    state.SideTapeEnabled = IsSideTapeEnabled();
    state.SideTapeSession = m_sideCalculationActive;
    state.CopyToSideLock = m_doc.Side().IsCopyToSideLocked();
    state.SideTapeTotal = GetSideTapeTotalText();
    state.AnyAuxTape = HasAuxTapes();
    // The record may arrive already filled and the loop below only appends, so without clearing, a
    // second call with two tapes would leave four labels. Labels and names are added in the same
    // pass, which makes equal indexes in both lists mean the same tape.
    state.AuxLabels.clear();
    state.AuxNames.clear();
    for (const TCalculator *aux : m_auxManager->Tapes()) {
        state.AuxLabels.append(aux->TapeLabel());
        state.AuxNames.append(aux->TapeName());
    }
    // Assigned whole, so it needs no clearing. Its order is the manager's own and does not come
    // from the loop above.
    state.AuxIds = m_auxManager->GetUsedAuxTapeIds();
    state.TablesEnabled = AreTablesEnabled();
    state.CopyToTableLock = m_doc.Side().IsCopyToTableLocked();
    // The answers below concern the table manager's current table and column. They are asked for
    // whichever page is visible and also while tables are switched off, so a reader has to combine
    // them with TablesEnabled.
    const TTableManager &tables = *m_tableManager;
    state.ColumnTotalShown = tables.IsCurrentColumnTotalShowing();
    state.ColumnTotalType = tables.GetCurrentColumnTotalType();
    state.ColumnDecimals = tables.GetCurrentColumnDecimals();
    state.ColumnOwnDecimals = tables.CurrentColumnHasOwnDecimals() ? 1 : 0;
    state.TableNames = tables.ListTableNames();
    state.ColumnAcceptsTotal = tables.CurrentColumnAcceptsTotal();
    state.DataColumn = tables.IsCurrentColumnDataColumn();
    state.TableIds = tables.GetUsedTableIds();
    state.TableHasAnnotationsColumn = tables.HasAnnotationColumn();
    state.TableHasLineNumberColumn = tables.HasLineNumberColumn();
}

// --- Menu records --------------------------------------------------------------------------------

void TDocumentStates::GetEditTapeMenuDecisionInfo(TMedFileMgr_EditTapeMenuDecisionInfo &info) const
{
    // The const of this method protects the pointer, not the tape behind it, which is why a
    // non-const reference can be taken here for the questions that follow.
    TCalculator &t = *m_currentTape;
    // Many of the questions check the same entries; nothing changes meanwhile.
    const TTapeRecalc::TQueryScope scope(t.Recalc());
    info.EntryCellFocused = t.Focus().IsEntryCellFocused();
    info.CanEditFocusCell = t.CanEditFocusCell();
    info.MemoryTapeVisible = m_doc.PageSet().IsMemoryTapeVisible();
    info.CanCutSelectedText = t.CanCutSelectedText();
    info.CanCopySelectedText = t.Menus().CanCopySelectedText();
    info.CanPasteText = t.CanPasteText();
    info.ClipboardHoldsCalcSeries = t.Clipboard().ClipboardHoldsCalcSeries();
    info.ClipboardHoldsEmbeddedSeries = t.Clipboard().ClipboardHoldsEmbeddedSeries();
    info.ClipboardHoldsEntireTape = t.Clipboard().ClipboardHoldsEntireTape();
    info.ClipboardHoldsTapeLine = t.Clipboard().ClipboardHoldsTapeLine();
    info.ClipboardHoldsGroupTotalRange = t.Clipboard().ClipboardHoldsGroupTotalRange();
    info.ClipboardHoldsGrandTotalRange = t.Clipboard().ClipboardHoldsGrandTotalRange();
    // The clipboard may yield no text at all; an empty string is then put to the same check, so
    // the entry rules of the tape decide that case too.
    info.ClipboardTextIsValidEntry = t.Typing().IsValidEntryCellText(ClpBdLib::Clipboard().Text().value_or(QString()));
    info.AnnotationCellFocused = t.Focus().IsAnnotationCellFocused();
    info.CanInsertNewSeries = t.CanInsertNewSeries();
    info.FocusInSortableSegment = t.Focus().IsFocusInSortableSegment();
    info.CanCutLine = t.Menus().CanCutLine();
    info.CanCopyLine = t.Menus().CanCopyLine();
    info.CanPasteLine = t.CanPasteLine();
    info.CanCutSeries = t.Menus().CanCutSeries();
    info.CanCopySeries = t.Menus().CanCopySeries();
    info.CanCopySeriesEntriesAsData = t.Menus().CanCopySeriesEntriesAsData();
    info.CanCopySeriesEntriesAsText = t.Menus().CanCopySeriesEntriesAsText();
    info.CanCopyTapeEntriesAsText = t.Menus().CanCopyTapeEntriesAsText();
    info.CanPasteDataAsNewSeries = t.CanPasteDataAsNewSeries();
    info.CanPasteSeries = t.CanPasteSeries();
    info.CanCutEmbeddedSeries = t.CanCutEmbeddedSeries();
    info.CanCopyEmbeddedSeries = t.CanCopyEmbeddedSeries();
    info.CanPasteEmbeddedSeries = t.CanPasteEmbeddedSeries();
    info.CanDeleteEmbeddedSeries = t.CanDeleteEmbeddedSeries();
    info.CanEmptyEmbeddedSeries = t.CanEmptyEmbeddedSeries();
    info.CanInsertEmbeddedSeries = t.CanInsertEmbeddedSeries();
    info.CanInsertGroupTotal = t.CanInsertGroupTotal();
    info.CanDeleteGroupTotal = t.CanDeleteGroupTotal();
    info.CanShowGroupTotalAs = t.CanShowGroupTotalAs();
    info.CanCutGroupTotalRange = t.CanCutGroupTotalRange();
    info.CanCopyGroupTotalRange = t.CanCopyGroupTotalRange();
    info.CanPasteGroupTotalRange = t.CanPasteGroupTotalRange();
    info.CanResetGroupTotalDecimals = t.CanResetGroupTotalDecimals();
    // Written whether or not CanShowGroupTotalAs is true, so the mode only means something
    // together with that answer. The grand total mode further down works the same way.
    info.GroupTotalDisplayMode = t.GetGroupTotalDisplayMode();
    info.CanInsertGrandTotal = t.CanInsertGrandTotal();
    info.CanDeleteGrandTotal = t.CanDeleteGrandTotal();
    info.CanShowGrandTotalAs = t.CanShowGrandTotalAs();
    info.CanCutGrandTotalRange = t.CanCutGrandTotalRange();
    info.CanCopyGrandTotalRange = t.CanCopyGrandTotalRange();
    info.CanPasteGrandTotalRange = t.CanPasteGrandTotalRange();
    info.CanResetGrandTotalDecimals = t.CanResetGrandTotalDecimals();
    info.GrandTotalDisplayMode = t.GetGrandTotalDisplayMode();
    info.CanCopyTape = t.Menus().CanCopyTape();
    info.CanCutTape = t.Menus().CanCutTape();
    info.CanPasteTape = t.CanPasteTape();
    info.CanInsertLine = t.CanInsertLine();
    info.CurrentEntryCanReceiveFunction = t.CanCurrentEntryReceiveFunction();
    info.CanInsertStatisticsFunction = t.CanInsertStatisticsDataSetFunction();
    info.FocusInLineGroup = t.Focus().IsFocusInLineGroup();
}

// Each field here is also part of the edit menu record and is answered by the same call, so both
// menus agree as long as a rule is changed in the tape and not in one of these methods.
void TDocumentStates::GetInsertMenuDecisionInfo(TMedFileMgr_InsertMenuDecisionInfo &info) const
{
    TCalculator &t = *m_currentTape;
    // The scope has to be a named variable declared before the first question: it lasts until the
    // method returns, while an unnamed temporary would end on this very line and cover none of the
    // calls.
    const TTapeRecalc::TQueryScope scope(t.Recalc());
    info.MemoryTapeVisible = m_doc.PageSet().IsMemoryTapeVisible();
    info.CanInsertNewSeries = t.CanInsertNewSeries();
    info.CanInsertEmbeddedSeries = t.CanInsertEmbeddedSeries();
    info.CanInsertGroupTotal = t.CanInsertGroupTotal();
    info.CanInsertGrandTotal = t.CanInsertGrandTotal();
    info.CanInsertLine = t.CanInsertLine();
    info.CanInsertStatisticsFunction = t.CanInsertStatisticsDataSetFunction();
    info.CurrentEntryCanReceiveFunction = t.CanCurrentEntryReceiveFunction();
}

void TDocumentStates::GetFileMenuDecisionInfo(TMedFileMgr_FileMenuDecisionInfo &info) const
{
    info.TableCount = m_tableManager->GetTableCount();
    info.VisibleName = m_doc.PageSet().GetVisiblePageName();
    info.VisiblePageKind = PageKindNumber(m_visiblePage);
}

void TDocumentStates::GetPrintPreviewFormInfo(TMedFileMgr_PrintPreviewFormInfo &info) const
{
    info.FileName = m_doc.m_fileName;
    info.VisibleName = m_doc.PageSet().GetVisiblePageName();
    info.VisiblePageKind = PageKindNumber(m_visiblePage);
}

// The item count switches are those of the current tape, unlike the display switches of the file
// state, which come from the main tape. They can therefore change when another tape becomes
// current.
void TDocumentStates::GetOptionsMenuDecisionInfo(TMedFileMgr_OptionsMenuDecisionInfo &info) const
{
    const TCalculator &t = *m_currentTape;
    info.DataEntryOption = static_cast<quint8>(DataEntryOptionNumber(t.TapeSettings().GetDataEntryOption()));
    info.VisiblePageKind = PageKindNumber(m_visiblePage);
    info.CanAddAuxTape = m_auxManager->CanAddAuxTape();
    info.ShowGrandTotalItemCount = t.TapeSettings().IsShowGrandTotalItemCount();
    info.ShowGroupTotalItemCount = t.TapeSettings().IsShowGroupTotalItemCount();
    info.ShowSeriesTotalItemCount = t.TapeSettings().IsShowSeriesTotalItemCount();
    info.SideTapeSessionActive = m_sideCalculationActive;
    info.MemoryEntryToEntryActive = m_memoryRecallActive;
    info.AuxTapeCount = m_auxManager->GetAuxTapeCount();
}

// --- Series and line records -----------------------------------------------------------------------

void TDocumentStates::GetCurrentSeriesState(TMedFileMgr_SeriesStateVariables &state) const
{
    TCalculator &t = *m_currentTape;
    state.TableColumnHoldsSeriesData = ATableColHasCurrSeriesData();
    // The series' entry lines that hold an entry.
    int items = 0;
    const TTapeStructure &structure = t.Structure();
    // Either search may find no row, for instance when the focus is outside a series. Both results
    // are tested before use, and the count stays 0 if one is missing.
    const TFoundRow first = structure.FindSeriesStart(t.FocusRow());
    const TFoundRow last = structure.FindSeriesLastRow(t.FocusRow());
    // Both ends are included. With rows 4 to 7 where 4 and 6 hold entries, 5 is a blank entry line
    // and 7 is no ordinary entry line, the count is 2.
    if (first && last)
        for (int row = *first; row <= *last; ++row)
            items += structure.IsOrdinaryEntryLine(row) && !t.Rows().IsEntryBlank(row);
    // The field is one byte, so the count stops at its limit: 300 entries are reported as 255,
    // where a plain cast would give 44.
    state.ItemCount = static_cast<quint8>(std::clamp(items, 0, 255));
    state.SeriesIsEmbedded = t.IsCurrentSeriesEmbedded();
    state.FocusInTotalSeries = t.Focus().IsFocusInTotalSeries();
    QString externalId;
    QString position;
    QString totalId;
    // Fills all three strings and tells whether they apply. It must run before the two assignments
    // below, which use the strings only when the result is true.
    const bool embedded = t.Menus().GetEmbeddedSeriesTableColumnIds(externalId, position, totalId);
    state.EmbeddedSeriesColumnHoldsData = embedded && AnyTableColumnHoldsData({externalId, totalId});
    // Written in both cases, because a field left alone would keep what the requester had put in,
    // such as the position of a series visited earlier.
    state.ColumnText = embedded ? position : QString();
}

void TDocumentStates::GetCurrentTapeLineState(TMedFileMgr_TapeLineStateVariables &state) const
{
    TCalculator &t = *m_currentTape;
    QStringList embeddedIds;
    // The order of the three conditions matters: the second fills embeddedIds and the third reads
    // it. Asked the other way round, the list would still be empty and the answer always false.
    state.EmbeddedSeriesColumnHoldsData = t.Focus().IsFocusOnExternalTotalLine()
                                          && t.Menus().GetExternalTotalTableColumnIds(embeddedIds)
                                          && AnyTableColumnHoldsData(embeddedIds);
    state.LineColumnHoldsData = ATableColHasCurrTapeLineData();
    state.InnerZeroTotalAfterStatistics = t.Focus().InnerZeroTotalFollowsStatistics();
    state.OnStatisticsGroupBoundary = t.Focus().IsFocusOnStatisticsGroupBoundary();
    state.TotalPrecedesStatistics = t.Focus().FocusTotalPrecedesStatistics();
    state.OnExternalTotalLine = t.Focus().IsFocusOnExternalTotalLine();
    state.OnLastLine = t.Focus().IsFocusOnLastLine();
    state.ZeroTotalAfterStatistics = t.Focus().FocusZeroTotalFollowsStatistics();
    QString id;
    QString position;
    // The same pattern as for the embedded series: the call fills id and position, and its result
    // decides whether they are used or the fields become false and empty.
    const bool total = t.Menus().GetFocusTotalTableColumnId(id, position);
    state.SeriesTotalColumnHoldsData = total && AnyTableColumnHoldsData({id});
    state.TotalPosition = total ? position : QString();
}

// --- Memory, side tape, table and annotation answers --------------------------------------------------

bool TDocumentStates::IsMemoryTapeEmpty() const
{
    // A missing memory tape counts as empty, and the null test comes first because IsTapeEmpty
    // takes a reference.
    return !m_memoryTape || m_doc.IsTapeEmpty(*m_memoryTape);
}

bool TDocumentStates::CanDoMemEntryToEntry() const
{
    // A recall puts a memory entry into the current tape, so the memory tape must exist and must
    // not itself be the current one, and the focus entry there has to accept a number.
    return m_memoryTape && m_currentTape != m_memoryTape.get() && m_currentTape->Menus().FocusEntryAcceptsNumber();
}

// True as soon as one named column holds data. Empty ids are skipped before the manager is asked,
// so callers may pass ids that were never set: for an empty id followed by "B", only column B
// decides. An empty list gives false.
bool TDocumentStates::AnyTableColumnHoldsData(const QStringList &ids) const
{
    // With tables switched off the answer is no, whatever the columns still hold; callers need no
    // test of their own.
    if (!AreTablesEnabled())
        return false;
    return std::any_of(ids.begin(), ids.end(),
                       [this](const QString &id) { return !id.isEmpty() && !m_tableManager->IsColumnEmpty(id); });
}

namespace {

QStringList TableColumnIdsOf(const TCalculator &tape)
{
    QStringList ids;
    tape.Menus().GetTableColumnIds(ids);
    return ids;
}

} // namespace

bool TDocumentStates::ATableColHasMemoryData() const
{
    // The pointer is tested first because TableColumnIdsOf takes a reference.
    return m_memoryTape && AnyTableColumnHoldsData(TableColumnIdsOf(*m_memoryTape));
}

bool TDocumentStates::ATableColHasCurrTapeData() const
{
    return AnyTableColumnHoldsData(TableColumnIdsOf(*m_currentTape));
}

bool TDocumentStates::ATableColHasCurrSeriesData() const
{
    QStringList ids;
    // When the tape reports no column ids for the focus series, the tables are not consulted and
    // the answer is false.
    return m_currentTape->Menus().GetSeriesTableColumnIdsOfFocus(ids) && AnyTableColumnHoldsData(ids);
}

bool TDocumentStates::ATableColHasCurrTapeLineData() const
{
    QString id;
    return m_currentTape->Menus().GetFocusLineTableColumnId(id) && AnyTableColumnHoldsData({id});
}

void TDocumentStates::GetTapesAnnotationState(TMedFileMgr_TapesAnnotationState &state) const
{
    state.MainTapeShowsAnnotations = m_mainTape->Layout().IsAnnotationsShown();
    // When the main tape hides annotations, the rows are not searched and the field becomes true
    // even if some line has annotation text. True therefore means that no shown annotation exists,
    // not that no text is stored.
    if (!state.MainTapeShowsAnnotations) {
        state.AllAnnotationsEmpty = true;
        return;
    }
    // The tape list holds the main, memory, side and auxiliary tapes.
    state.AllAnnotationsEmpty = std::all_of(m_tapes.begin(), m_tapes.end(), [](const TCalculator *tape) {
        // Searches every row of each listed tape, not just the main one, and stops at the first
        // annotation found. A tape without data rows counts as having none.
        const TTapeRows &rows = tape->Rows();
        for (int row = rows.FirstDataRow(); row <= rows.LastRow(); ++row)
            if (!rows.GetAnnotationText(row).isEmpty())
                return false;
        return true;
    });
}

void TDocumentStates::GetTablesAnnotationState(TMedFileMgr_TablesAnnotationState &state) const
{
    // Tables that are switched off count as having no annotations column, so the manager is asked
    // only while they are on.
    state.TableHasAnnotationsColumn = AreTablesEnabled() && m_tableManager->HasAnnotationColumn();
    // Without an annotations column this is true and the manager is not asked for the texts,
    // matching the way hidden annotations are treated for the tapes.
    state.AllAnnotationsEmpty = !state.TableHasAnnotationsColumn || m_tableManager->AllTablesAnnotationsEmpty();
}

void TDocumentStates::GetDisablingTapeState(const QString &name, TMedFileMgr_DisablingTapeState &state) const
{
    // The name may match no tape. Both fields are still written then, as an empty tape with no
    // table data, which tells the requester that there is nothing to lose.
    const TCalculator *tape = m_doc.PageSet().FindTapeByName(name);
    state.TapeEmpty = !tape || m_doc.IsTapeEmpty(*tape);
    state.TableColumnHoldsData = tape && AnyTableColumnHoldsData(TableColumnIdsOf(*tape));
}

// --- Single answers about the current tape ------------------------------------------------------------

QString TDocumentStates::GetCurrentEntryValue() const
{
    // Empty unless the focus is in an entry cell, so focus in an annotation cell, for instance,
    // never yields a number.
    return m_currentTape->Focus().IsEntryCellFocused() ? m_currentTape->Focus().GetFocusEntryValueText() : QString();
}

// --- Print and page layout ------------------------------------------------------------------------------

void TDocumentStates::GetVisibleDocPrintParams(TMedVisibleDocPrintParams &params) const
{
    params.VisiblePageKind = PageKindNumber(m_visiblePage);
    // On any page but the table page the current tape is printed. On the table page without a
    // current table neither branch writes PrintObject, so it keeps the requester's value and
    // should be set to a known one beforehand.
    if (m_visiblePage != TVisiblePage::Table)
        params.PrintObject = m_currentTape;
    else if (TResultsTable *table = m_tableManager->CurrentTable())
        params.PrintObject = table;
    // A plain pointer to an object the document goes on owning: the requester must not delete it,
    // nor keep it beyond the document.
    params.PageLayout = m_pageLayout.get();
    // Tapes and tables have separate report properties, and the choice follows the visible page
    // just as PrintObject does, so the two belong together.
    params.ReportProperties = m_visiblePage == TVisiblePage::Table ? m_tableReport.get() : m_tapeReport.get();
    params.UsedAtPrefix = QStringLiteral("Used at line ");
    params.FromLinePrefix = QStringLiteral("From line ");
    params.LinkSampleText = QStringLiteral("Used at line M999-");
    // Taken from the main tape's layout even when another tape or a table is the object to print.
    params.EntriesColumn = m_mainTape->Layout().EntriesColumn();
}

void TDocumentStates::GetPageLayoutFormParams(TMedPageLayoutFormParams &params) const
{
    // May be the same object as one of the tapes given below, since the current tape can be the
    // main or the memory tape. All pointers in this record stay owned by the document.
    params.ActiveTape = m_currentTape;
    params.MainTape = m_mainTape.get();
    // Null when the document has no memory tape; the same goes for the side tape on the next line,
    // so the form has to test both before use.
    params.MemoryTape = m_memoryTape.get();
    params.SideTape = m_sideTape.get();
    params.TableManager = m_tableManager.get();
    params.AuxTapeManager = m_auxManager.get();
    params.PageLayout = m_pageLayout.get();
    // Both sets of report properties are handed over whatever page is visible, unlike the print
    // parameters, which carry only the one for that page.
    params.TapeReportProperties = m_tapeReport.get();
    params.TablesReportProperties = m_tableReport.get();
    params.VisiblePageKind = PageKindNumber(m_visiblePage);
    params.FileName = m_doc.m_fileName;
}
