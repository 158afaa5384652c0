// The public events the manager hands to the current document: each calls
// the document operation of the event's name (three names differ) with the
// input's value and puts the answer into the output. Without a current
// document nothing happens and the output keeps the sender's value.
#include "qvFilMgr.h"

#include "qvFilObj.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <functional>

namespace {

using TDocumentHandler = std::function<void(TQvFile &, const TMedParam *, TMedParam *)>;

// No objects.
template <class Op>
TDocumentHandler Run(Op op)
{
    return [op](TQvFile &document, const TMedParam *, TMedParam *) { std::invoke(op, document); };
}

// A tape command of the document by its word.
TDocumentHandler RunTape(const char *word)
{
    return [word = QString::fromLatin1(word)](TQvFile &document, const TMedParam *, TMedParam *) {
        document.RunTapeCommand(word);
    };
}

// The answer into the output's value.
template <class Out, class Op>
TDocumentHandler Answer(Op op)
{
    return [op](TQvFile &document, const TMedParam *, TMedParam *out) {
        auto value = std::invoke(op, document);
        if (auto *typed = dynamic_cast<Out *>(out))
            typed->Value = value;
    };
}

// The input's value as the argument.
template <class In, class Op>
TDocumentHandler Take(Op op)
{
    return [op](TQvFile &document, const TMedParam *in, TMedParam *) {
        if (const auto *typed = dynamic_cast<const In *>(in))
            std::invoke(op, document, typed->Value);
    };
}

// The input's value as the argument, the answer into the output's value.
template <class In, class Out, class Op>
TDocumentHandler TakeAndAnswer(Op op)
{
    return [op](TQvFile &document, const TMedParam *in, TMedParam *out) {
        const auto *typedIn = dynamic_cast<const In *>(in);
        if (!typedIn)
            return;
        auto value = std::invoke(op, document, typedIn->Value);
        if (auto *typedOut = dynamic_cast<Out *>(out))
            typedOut->Value = value;
    };
}

// A record the document fills.
template <class Record, class Op>
TDocumentHandler Fill(Op op)
{
    return [op](TQvFile &document, const TMedParam *, TMedParam *out) {
        if (auto *record = dynamic_cast<Record *>(out))
            std::invoke(op, document, *record);
    };
}

// A record handed to the document.
template <class Record, class Op>
TDocumentHandler Hand(Op op)
{
    return [op](TQvFile &document, const TMedParam *in, TMedParam *) {
        if (const auto *record = dynamic_cast<const Record *>(in))
            std::invoke(op, document, *record);
    };
}

struct TForwarded {
    const char *Name;
    TDocumentHandler Handler;
};

using F = TQvFile;

std::vector<TForwarded> ForwardedTable()
{
    return {
        // No objects.
        {"FileMgr_DoBeforeStayOnTopChange", Run(&F::DoBeforeStayOnTopChange)},
        // The stored quick copy and link commands.
        {"FileMgr_DoCopyPasteWithStoredEntryCommand", Run(&F::DoCopyPasteWithStoredEntryCommand)},
        {"FileMgr_DoLinkWithStoredEntryData", Run(&F::DoLinkWithStoredEntryData)},
        {"FileMgr_DoPostRecalcProcessing", RunTape("DoPostRecalcProcessing")},
        {"FileMgr_EnsureSelectedTableCellIsVisible", Run(&F::EnsureSelectedTableCellIsVisible)},
        {"FileMgr_EnsureSelectedTapeCellIsVisible", Run(&F::EnsureSelectedTapeCellIsVisible)},
        {"FileMgr_MoveCurrentTapeToNextPage", RunTape("MoveCurrentTapeToNextPage")},
        {"FileMgr_MoveCurrentTapeToPriorPage", RunTape("MoveCurrentTapeToPriorPage")},
        {"FileMgr_MoveCurrentTapeToNextRow", RunTape("MoveCurrentTapeToNextRow")},
        {"FileMgr_MoveCurrentTapeToPriorRow", RunTape("MoveCurrentTapeToPriorRow")},
        {"FileMgr_OnVisibleClientAreaHeightChanged", Run(&F::OnVisibleClientAreaHeightChanged)},
        {"FileMgr_PageLayoutSettingsApplied", Run(&F::PageLayoutSettingsApplied)},
        {"FileMgr_ResetCurrCalcInplaceEditor", Run(&F::ResetCurrCalcInplaceEditor)},
        {"FileMgr_SelectDifferentSeriesObject", RunTape("SelectDifferentSeriesObject")},
        {"FileMgr_SetFocusToVisibleDocument", Run(&F::SetFocusToVisibleDocument)},
        {"FileMgr_SetTapeColumnWidthsToFit", RunTape("SetColWidthsToFit")},
        {"FileMgr_TeardownForMemEntryToEntry", Run(&F::TeardownForMemEntryToEntry)},
        {"FileMgr_ToggleEnabledTapes", Run(&F::ToggleEnabledTapes)},
        {"FileMgr_ToggleBackEnabledTapes", Run(&F::ToggleBackEnabledTapes)},
        // Out Boolean.
        {"FileMgr_ATableColHasCurrSeriesData", Answer<TMedBoolean>(&F::ATableColHasCurrSeriesData)},
        {"FileMgr_ATableColHasCurrTapeData", Answer<TMedBoolean>(&F::ATableColHasCurrTapeData)},
        {"FileMgr_ATableColHasCurrTapeLineData", Answer<TMedBoolean>(&F::ATableColHasCurrTapeLineData)},
        {"FileMgr_ATableColHasMemoryData", Answer<TMedBoolean>(&F::ATableColHasMemoryData)},
        {"FileMgr_CanCopyCurrentTapeLine", Answer<TMedBoolean>(&F::CanCopyCurrentTapeLine)},
        {"FileMgr_CanCurrentEntryReceiveFunction", Answer<TMedBoolean>(&F::CanCurrentEntryReceiveFunction)},
        {"FileMgr_CanDoMemEntryToEntry", Answer<TMedBoolean>(&F::CanDoMemEntryToEntry)},
        {"FileMgr_IsCurrentFileEmpty", Answer<TMedBoolean>(&F::IsEmpty)},
        {"FileMgr_IsCurrentFileModified", Answer<TMedBoolean>(&F::IsModified)},
        {"FileMgr_IsCurrentTableUndefined", Answer<TMedBoolean>(&F::IsCurrentTableUndefined)},
        {"FileMgr_IsCurrTableColsTotalShowing", Answer<TMedBoolean>(&F::IsCurrTableColsTotalShowing)},
        {"gstrFileMgr_IsMultiMsgListComplete", Answer<TMedBoolean>(&F::IsMultiMsgListComplete)},
        {"gstrFileMgr_IsVisibleDocSelectedCellVisible", Answer<TMedBoolean>(&F::IsVisibleDocSelectedCellVisible)},
        // Out integer.
        {"FileMgr_GetCurrCalcGridsClientHeight", Answer<TMedInteger>(&F::GetCurrCalcGridsClientHeight)},
        {"FileMgr_GetCurrentSeriesMaxDecimalPlaces", Answer<TMedInteger>(&F::GetCurrentSeriesMaxDecimalPlaces)},
        {"FileMgr_GetCurrentTapeDecimalPlaces", Answer<TMedInteger>(&F::GetCurrentTapeDecimalPlaces)},
        {"FileMgr_SetupForMemEntryToEntry", Answer<TMedInteger>(&F::SetupForMemEntryToEntry)},
        {"FileMgr_GetCurrentRoundingMethod", Answer<TMedInteger>(&F::GetCurrentRoundingMethod)},
        {"FileMgr_GetCurrentTapeDataEntryOption", Answer<TMedInteger>(&F::GetCurrentTapeDataEntryOption)},
        {"FileMgr_GetVisibleDocumentType", Answer<TMedInteger>(&F::GetVisibleDocumentType)},
        {"FileMgr_GetCurrentTapeTopRowNum", Answer<TMedLongint>(&F::GetCurrentTapeTopRowNum)},
        // Out string.
        {"FileMgr_GetCurrentEntryValue", Answer<TMedString>(&F::GetCurrentEntryValue)},
        {"FileMgr_GetCurrentTableName", Answer<TMedString>(&F::GetCurrentTableName)},
        {"FileMgr_GetCurrentTapeTotalType", Answer<TMedString>(&F::GetCurrentTapeTotalType)},
        {"FileMgr_GetCurrTableColTotalType", Answer<TMedString>(&F::GetCurrTableColTotalType)},
        {"FileMgr_GetLinesWithDecimalTotalTooBig", Answer<TMedString>(&F::GetLinesWithDecimalTotalTooBig)},
        {"FileMgr_GetVisibleFileName", Answer<TMedString>(&F::GetVisibleFileName)},
        {"FileMgr_EnableNewAuxTape", Answer<TMedString>([](TQvFile &document) { return document.EnableNewAuxTape(); })},
        {"FileMgr_EnableNewTable", Answer<TMedString>(&F::EnableNewTable)},
        // In integer, out string; in string, out string.
        {"FileMgr_GetLinesWithDecimalAccuracyReduced",
         TakeAndAnswer<TMedInteger, TMedString>(&F::GetLinesWithDecimalAccuracyReduced)},
        {"FileMgr_GetLinesWithTimeAccuracyReduced",
         TakeAndAnswer<TMedInteger, TMedString>(&F::GetLinesWithTimeAccuracyReduced)},
        {"FileMgr_GetLinesWithWholeNumberDigitsReduced",
         TakeAndAnswer<TMedInteger, TMedString>(&F::GetLinesWithWholeNumberDigitsReduced)},
        {"FileMgr_GetTapeLabelByTapeName", TakeAndAnswer<TMedString, TMedString>(&F::GetTapeLabelByTapeName)},
        // In string, out record.
        {"FileMgr_GetDisablingTapeState",
         [](TQvFile &document, const TMedParam *in, TMedParam *out) {
             const auto *name = dynamic_cast<const TMedString *>(in);
             auto *state = dynamic_cast<TMedFileMgr_DisablingTapeState *>(out);
             if (name && state)
                 document.GetDisablingTapeState(name->Value, *state);
         }},
        // Out records the document fills.
        {"FileMgr_GetConfigTableMenuDecisionInfo",
         Fill<TMedFileMgr_ConfigTableMenuDecisionInfo>(&F::GetConfigTableMenuDecisionInfo)},
        {"FileMgr_GetEditTableMenuDecisionInfo",
         Fill<TMedFileMgr_EditTableMenuDecisionInfo>(&F::GetEditTableMenuDecisionInfo)},
        {"FileMgr_GetEditTapeMenuDecisionInfo", Fill<TMedFileMgr_EditTapeMenuDecisionInfo>(&F::GetEditTapeMenuDecisionInfo)},
        {"FileMgr_GetFileMenuDecisionInfo", Fill<TMedFileMgr_FileMenuDecisionInfo>(&F::GetFileMenuDecisionInfo)},
        {"FileMgr_GetInsertMenuDecisionInfo", Fill<TMedFileMgr_InsertMenuDecisionInfo>(&F::GetInsertMenuDecisionInfo)},
        {"FileMgr_GetOptionsMenuDecisionInfo", Fill<TMedFileMgr_OptionsMenuDecisionInfo>(&F::GetOptionsMenuDecisionInfo)},
        {"FileMgr_GetPrintPreviewFormInfo", Fill<TMedFileMgr_PrintPreviewFormInfo>(&F::GetPrintPreviewFormInfo)},
        {"FileMgr_GetCurrentTapeLineState", Fill<TMedFileMgr_TapeLineStateVariables>(&F::GetCurrentTapeLineState)},
        {"FileMgr_GetCurrentSeriesState", Fill<TMedFileMgr_SeriesStateVariables>(&F::GetCurrentSeriesState)},
        {"FileMgr_GetTablesAnnotationState", Fill<TMedFileMgr_TablesAnnotationState>(&F::GetTablesAnnotationState)},
        {"FileMgr_GetTapesAnnotationState", Fill<TMedFileMgr_TapesAnnotationState>(&F::GetTapesAnnotationState)},
        {"FileMgr_GetFunctionPickListInfo", Fill<TEntryFunctionPickListInfo>(&F::GetFunctionPickListInfo)},
        {"FileMgr_GetPageLayoutFormParams", Fill<TMedPageLayoutFormParams>(&F::GetPageLayoutFormParams)},
        {"FileMgr_GetVisibleDocPrintParams", Fill<TMedVisibleDocPrintParams>(&F::GetVisibleDocPrintParams)},
        {"FileMgr_FillCurrTablePrintColPropList", Fill<TMedObjectReference>(&F::FillCurrTablePrintColPropList)},
        // In Boolean.
        {"FileMgr_EnableMemory", Take<TMedBoolean>(&F::EnableMemory)},
        {"FileMgr_EnableSideTape", Take<TMedBoolean>(&F::EnableSideTape)},
        {"FileMgr_SetAutoAnnotMemTotalState", Take<TMedBoolean>(&F::SetAutoAnnotMemTotalState)},
        {"FileMgr_SetCurrentTapeGrandTotalItemCountState", Take<TMedBoolean>(&F::SetCurrentTapeGrandTotalItemCountState)},
        {"FileMgr_SetCurrentTapeGroupTotalItemCountState", Take<TMedBoolean>(&F::SetCurrentTapeGroupTotalItemCountState)},
        {"FileMgr_SetCurrentTapeSeriesTotalItemCountState",
         Take<TMedBoolean>(&F::SetCurrentTapeSeriesTotalItemCountState)},
        // In integer.
        {"FileMgr_MoveCurrentTapeToLineNum", Take<TMedInteger>(&F::MoveCurrentTapeToLineNum)},
        {"FileMgr_SetRoundingMethod", Take<TMedInteger>(&F::SetRoundingMethod)},
        {"FileMgr_SpecifyTableColTotDecPlaces", Take<TMedInteger>(&F::SpecifyTableColTotDecPlaces)},
        {"FileMgr_SpecifyTapeDecimalPlaces", Take<TMedInteger>(&F::SpecifyTapeDecimalPlaces)},
        {"gstrFileMgr_SetCurrDocPageOrient", Take<TMedInteger>(&F::SetCurrDocPageOrient)},
        {"FileMgr_SetCurrentTapeDataEntryOption", Take<TMedInteger>(&F::SetCurrentTapeDataEntryOption)},
        // In long integer.
        {"FileMgr_SelectTableColsCell", Take<TMedLongint>(&F::SelectTableColsCell)},
        {"FileMgr_SelectTapeGridRow", Take<TMedLongint>(&F::SelectTapeGridRow)},
        {"FileMgr_SetCurrentTapeTopRowNum", Take<TMedLongint>(&F::SetCurrentTapeTopRowNum)},
        // In character.
        {"FileMgr_SpecifyTapeTrigUnits", Take<TMedChar>(&F::SpecifyTapeTrigUnits)},
        // In string.
        {"FileMgr_DisableAuxTape", Take<TMedString>(&F::DisableAuxTape)},
        {"FileMgr_DisableTable", Take<TMedString>(&F::DisableTable)},
        {"FileMgr_ExportCurrentTableAsTextFile", Take<TMedString>(&F::ExportCurrentTableAsTextFile)},
        {"FileMgr_GoToTapeLine", Take<TMedString>(&F::GoToTapeLine)},
        {"FileMgr_SetVisibleDocByTapeName", Take<TMedString>(&F::ShowTapeByName)},
        {"FileMgr_SpecifyTapeTotalType", Take<TMedString>(&F::SpecifyTapeTotalType)},
        // In records.
        {"FileMgr_InsertFunctionNameIntoCurrentEntry",
         Hand<TEntryFunctionInsertInfo>(&F::InsertFunctionNameIntoCurrentEntry)},
        {"FileMgr_NotePickListWindowState", Hand<TFunctionPickListWindowStateInfo>(&F::NotePickListWindowState)},
        {"FileMgr_SetTapeLabelByTapeName",
         Hand<TMedFileMgr_SetTapeLabel_DataIn>([](TQvFile &document, const TMedFileMgr_SetTapeLabel_DataIn &in) {
             document.SetTapeLabelByTapeName(in.TapeName, in.Label);
         })},
    };
}

} // namespace

std::vector<TFileManager::TEvent> TFileManager::ForwardedEvents()
{
    std::vector<TEvent> events;
    for (TForwarded &forwarded : ForwardedTable())
        events.push_back({QString::fromLatin1(forwarded.Name),
                          [this, handler = std::move(forwarded.Handler)](const TMedParam *in, TMedParam *out) {
                              if (m_current)
                                  handler(*m_current, in, out);
                          }});
    // Its answer is false without a current document.
    events.push_back({QStringLiteral("FileMgr_GetMoreAuxCalcsAvailable"), [this](const TMedParam *, TMedParam *out) {
                          auto *more = dynamic_cast<TMedBoolean *>(out);
                          if (!more)
                              return;
                          more->Value = false;
                          if (m_current)
                              more->Value = m_current->GetMoreAuxCalcsAvailable();
                      }});
    return events;
}
