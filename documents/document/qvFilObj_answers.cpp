// Single answers about the current tape, and the answers about the results
// table while the document has none.
#include "qvFilObj.h"

#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvLnkMgr.h"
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
    info.ColumnMayHaveTotal = false;
    info.ColumnTotalShown = IsCurrTableColsTotalShowing();
    info.TableUndefined = IsCurrentTableUndefined();
    info.HasAnnotationsColumn = false;
    info.HasLineNumberColumn = false;
    info.ColumnTotalType = GetCurrTableColTotalType();
}

void TQvFile::GetEditTableMenuDecisionInfo(TMedFileMgr_EditTableMenuDecisionInfo &info) const
{
    info = TMedFileMgr_EditTableMenuDecisionInfo();
}

void TQvFile::FillCurrTablePrintColPropList(TMedObjectReference &list) const
{
    if (QStringList *properties = list.Get<QStringList>())
        properties->clear();
}
