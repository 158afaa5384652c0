// Single answers about the current tape, and the table menu records.
#include "qvFilObj.h"

#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvLnkMgr.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloTyp_lists.h"
#include "qxGloTyp_params.h"

int TQvFile::GetCurrentTapeDecimalPlaces() const
{
    return m_currentTape->CurrentSeriesDecimalPlaces();
}

int TQvFile::GetCurrentSeriesMaxDecimalPlaces() const
{
    return m_currentTape->Focus().GetFocusSeriesMaxDecimalPlaces();
}

QString TQvFile::GetCurrentTapeTotalType() const
{
    return m_currentTape->CurrentSeriesTotalType();
}

int TQvFile::GetCurrentTapeDataEntryOption() const
{
    return DataEntryOptionNumber(m_currentTape->TapeSettings().GetDataEntryOption());
}

bool TQvFile::CanCopyCurrentTapeLine() const
{
    return m_currentTape->Menus().CanCopyLine();
}

QString TQvFile::GetLinesWithDecimalAccuracyReduced(int decimals) const
{
    return m_currentTape->GetLinesWithDecimalAccuracyReduced(decimals);
}

QString TQvFile::GetLinesWithTimeAccuracyReduced(int partCount) const
{
    return m_currentTape->GetLinesWithTimeAccuracyReduced(partCount);
}

QString TQvFile::GetLinesWithWholeNumberDigitsReduced(int digits) const
{
    return m_currentTape->GetLinesWithWholeNumberDigitsReduced(digits);
}

QString TQvFile::GetLinesWithDecimalTotalTooBig() const
{
    return m_currentTape->GetLinesWithDecimalTotalTooBig();
}

bool TQvFile::GetMoreAuxCalcsAvailable() const
{
    return m_auxManager->CanAddAuxTape();
}

bool TQvFile::IsMultiMsgListComplete() const
{
    return m_linkManager->GetPendingLinkSourceCount() == 0;
}

void TQvFile::GetConfigTableMenuDecisionInfo(TMedFileMgr_ConfigTableMenuDecisionInfo &info) const
{
    const TTableManager &tables = *m_tableManager;
    info.ColumnMayHaveTotal = tables.CanCurrentColumnHaveTotal();
    info.ColumnTotalShown = tables.IsCurrentColumnTotalShowing();
    info.TableUndefined = tables.IsCurrentTableUndefined();
    info.HasAnnotationsColumn = tables.HasAnnotationColumn();
    info.HasLineNumberColumn = tables.HasLineNumberColumn();
    info.ColumnTotalType = tables.GetCurrentColumnTotalType();
}

void TQvFile::GetEditTableMenuDecisionInfo(TMedFileMgr_EditTableMenuDecisionInfo &info) const
{
    const TTableManager &tables = *m_tableManager;
    info.CanCopyAsData = tables.CanCopyTableAsData();
    info.CanCopyAsText = tables.CanCopyTableAsText();
    info.ColumnIsAnnotations = tables.IsCurrentColumnAnnotations();
    info.ColumnAcceptsTotal = tables.CurrentColumnAcceptsTotal();
    info.ColumnIsData = tables.IsCurrentColumnDataColumn();
    info.ColumnIsAnnotationsColumn = tables.IsCurrentColumnAnnotationsColumn();
}

void TQvFile::FillCurrTablePrintColPropList(TMedObjectReference &list) const
{
    TPrintColPropList *columns = list.Get<TPrintColPropList>();
    if (!columns)
        return;
    columns->Clear();
    if (const TResultsTable *table = m_tableManager->CurrentTable())
        table->Cells().FillPrintColPropList(*columns);
}
