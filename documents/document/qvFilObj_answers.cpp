// Single answers about the current tape, and the table menu records.
#include "qvFilObj_state.h"

#include "qvFilObj.h"

#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvLnkMgr.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloTyp_lists.h"
#include "qxGloTyp_params.h"

// Answers questions about the open document by passing each one to the object that holds the fact:
// the current tape, the table manager, the auxiliary tape manager, the link manager or the
// document itself. Nothing is cached here, so an answer reflects the state at the moment of the
// call. The methods are const and change no tape or table; the menu and print column queries write
// only into the record or list the caller hands in.
int TDocumentStates::GetCurrentTapeDecimalPlaces() const
{
    return m_currentTape->CurrentSeriesDecimalPlaces();
}

int TDocumentStates::GetCurrentSeriesMaxDecimalPlaces() const
{
    return m_currentTape->Focus().GetFocusSeriesMaxDecimalPlaces();
}

QString TDocumentStates::GetCurrentTapeTotalType() const
{
    return m_currentTape->CurrentSeriesTotalType();
}

// The tape keeps an enumerated option; callers get its number, the form that
// TDocumentCommands::SetCurrentTapeDataEntryOption takes back.
int TDocumentStates::GetCurrentTapeDataEntryOption() const
{
    return DataEntryOptionNumber(m_currentTape->TapeSettings().GetDataEntryOption());
}

int TDocumentStates::GetCurrentRoundingMethod() const
{
    return m_doc.m_roundingMethod;
}

// Returns a reference to the document's own string, so a caller that needs the name beyond the
// document's life or past a rename must copy it.
const QString &TDocumentStates::GetVisibleFileName() const
{
    return m_doc.m_fileName;
}

bool TDocumentStates::CanCopyCurrentTapeLine() const
{
    return m_currentTape->Menus().CanCopyLine();
}

QString TDocumentStates::GetLinesWithDecimalAccuracyReduced(int decimals) const
{
    return m_currentTape->GetLinesWithDecimalAccuracyReduced(decimals);
}

QString TDocumentStates::GetLinesWithTimeAccuracyReduced(int partCount) const
{
    return m_currentTape->GetLinesWithTimeAccuracyReduced(partCount);
}

QString TDocumentStates::GetLinesWithWholeNumberDigitsReduced(int digits) const
{
    return m_currentTape->GetLinesWithWholeNumberDigitsReduced(digits);
}

QString TDocumentStates::GetLinesWithDecimalTotalTooBig() const
{
    return m_currentTape->GetLinesWithDecimalTotalTooBig();
}

bool TDocumentStates::GetMoreAuxCalcsAvailable() const
{
    return m_auxManager->CanAddAuxTape();
}

// Complete means that no link source is still pending; one waiting source is enough to make this
// false.
bool TDocumentStates::IsMultiMsgListComplete() const
{
    return m_linkManager->GetPendingLinkSourceCount() == 0;
}

void TDocumentStates::GetConfigTableMenuDecisionInfo(TMedFileMgr_ConfigTableMenuDecisionInfo &info) const
{
    const TTableManager &tables = *m_tableManager;
    info.ColumnMayHaveTotal = tables.CanCurrentColumnHaveTotal();
    info.ColumnTotalShown = tables.IsCurrentColumnTotalShowing();
    info.TableUndefined = tables.IsCurrentTableUndefined();
    info.HasAnnotationsColumn = tables.HasAnnotationColumn();
    info.HasLineNumberColumn = tables.HasLineNumberColumn();
    info.ColumnTotalType = tables.GetCurrentColumnTotalType();
}

void TDocumentStates::GetEditTableMenuDecisionInfo(TMedFileMgr_EditTableMenuDecisionInfo &info) const
{
    const TTableManager &tables = *m_tableManager;
    info.CanCopyAsData = tables.CanCopyTableAsData();
    info.CanCopyAsText = tables.CanCopyTableAsText();
    info.ColumnIsAnnotations = tables.IsCurrentColumnAnnotations();
    info.ColumnAcceptsTotal = tables.CurrentColumnAcceptsTotal();
    info.ColumnIsData = tables.IsCurrentColumnDataColumn();
    info.ColumnIsAnnotationsColumn = tables.IsCurrentColumnAnnotationsColumn();
}

void TDocumentStates::FillCurrTablePrintColPropList(TMedObjectReference &list) const
{
    TPrintColPropList *columns = list.Get<TPrintColPropList>();
    // Get yields null when the reference holds no list of this type; the call then leaves
    // everything as it was.
    if (!columns)
        return;
    // Cleared before the table is looked up, so without a current table the caller gets an empty
    // list and not the columns of an earlier call.
    columns->Clear();
    if (const TResultsTable *table = m_tableManager->CurrentTable())
        table->Cells().FillPrintColPropList(*columns);
}
