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
    // std::invoke accepts a member function pointer of TQvFile, a callable made by Via or a plain
    // lambda alike. A result of the operation is dropped, so an operation whose answer matters to
    // the sender belongs under Answer instead.
    return [op](TQvFile &document, const TMedParam *, TMedParam *) { std::invoke(op, document); };
}

// A tape command of the document by its word.
TDocumentHandler RunTape(const char *word)
{
    // The word is turned into a QString once, when the table is built, and the handler owns it
    // from then on.
    return [word = QString::fromLatin1(word)](TQvFile &document, const TMedParam *, TMedParam *) {
        // The word is the tape's name for the command and need not match the event:
        // FileMgr_SetTapeColumnWidthsToFit runs "SetColWidthsToFit". Nothing is reported back to
        // the sender, unlike PerformCommandWord with its done argument.
        document.Commands().RunTapeCommand(word);
    };
}

// The answer into the output's value.
template <class Out, class Op>
TDocumentHandler Answer(Op op)
{
    // The adapters from here to Hand do their own type checks with dynamic_cast, which gives
    // nullptr both for an absent object and for one of another type. A sender that passes the
    // wrong type therefore gets no error, only an output that stays as it was.
    return [op](TQvFile &document, const TMedParam *, TMedParam *out) {
        // The operation runs before the output is looked at. This matters for entries that act as
        // well as answer, such as FileMgr_EnableNewTable or FileMgr_SetupForMemEntryToEntry: they
        // do their work even when the sender passes no output to take the answer.
        auto value = std::invoke(op, document);
        // The object must be an Out or derived from it, so the type named in the table has to
        // agree with what the senders pass.
        if (auto *typed = dynamic_cast<Out *>(out))
            typed->Value = value;
    };
}

// The input's value as the argument.
template <class In, class Op>
TDocumentHandler Take(Op op)
{
    return [op](TQvFile &document, const TMedParam *in, TMedParam *) {
        // Without a matching input the operation is not called at all; no default value is made up
        // for it. An event such as FileMgr_EnableMemory sent without its Boolean thus neither
        // enables nor disables.
        if (const auto *typed = dynamic_cast<const In *>(in))
            std::invoke(op, document, typed->Value);
    };
}

// The input's value as the argument, the answer into the output's value.
template <class In, class Out, class Op>
TDocumentHandler TakeAndAnswer(Op op)
{
    return [op](TQvFile &document, const TMedParam *in, TMedParam *out) {
        // The input is checked first because the operation can't be called without its argument.
        const auto *typedIn = dynamic_cast<const In *>(in);
        // Leaving here keeps the output as the sender set it, so a sender can't tell this case
        // from an answer that happens to equal its starting value.
        if (!typedIn)
            return;
        // As in Answer, the operation runs whether or not there is an output to receive the
        // result.
        auto value = std::invoke(op, document, typedIn->Value);
        // Input and output types are independent of each other:
        // FileMgr_GetLinesWithTimeAccuracyReduced takes an integer and answers with a string,
        // while FileMgr_GetTapeLabelByTapeName uses a string for both.
        if (auto *typedOut = dynamic_cast<Out *>(out))
            typedOut->Value = value;
    };
}

// A record the document fills.
template <class Record, class Op>
TDocumentHandler Fill(Op op)
{
    return [op](TQvFile &document, const TMedParam *, TMedParam *out) {
        // In contrast to Answer, nothing runs without a fitting record, since the operation needs
        // it as its argument. The sender's own object is handed over and filled in place, so a
        // field the operation leaves alone keeps the value the sender gave it.
        if (auto *record = dynamic_cast<Record *>(out))
            std::invoke(op, document, *record);
    };
}

// A record handed to the document.
template <class Record, class Op>
TDocumentHandler Hand(Op op)
{
    return [op](TQvFile &document, const TMedParam *in, TMedParam *) {
        // The whole record is passed, not a Value field as in Take, and as const, so the document
        // can read the sender's record but not change it through this reference.
        if (const auto *record = dynamic_cast<const Record *>(in))
            std::invoke(op, document, *record);
    };
}

// An operation of one of the document's collaborators, reached through its
// accessor.
template <class Part, class Op>
auto Via(Part &(TQvFile::*part)() const, Op op)
{
    // The result is a callable that takes the document first, the same shape as a TQvFile member,
    // so each adapter accepts it unchanged. For example, Take<TMedBoolean>(Via(&F::PageSet,
    // &TDocumentPages::EnableMemory)) ends up as document.PageSet().EnableMemory(value). The
    // number of arguments is open: none under Run and Answer, one under the other adapters.
    return [part, op](TQvFile &document, auto &&...args) {
        // The accessor is called at each event on the document passed in, so no collaborator is
        // held between events and a change of the current document needs no update here.
        // Forwarding keeps the arguments as references, without which Fill would have the
        // operation fill a copy of the record.
        return std::invoke(op, (document.*part)(), std::forward<decltype(args)>(args)...);
    };
}

// One row of the table: an event of the application mediator and what it does to a document. The
// handler knows nothing of the manager; ForwardedEvents supplies the document.
struct TForwarded {
    const char *Name;
    // The adapters' lambdas have different types; std::function gives them one type so that they
    // fit in one table.
    TDocumentHandler Handler;
};

using F = TQvFile;

// A row is chosen by what the sender passes: Run for nothing, Answer for an output value, Take for
// an input value, TakeAndAnswer for both, Fill for an output record and Hand for an input record.
// Types such as TMedInteger and TMedLongint are not interchangeable in a row just because both
// hold numbers.
std::vector<TForwarded> ForwardedTable()
{
    // When looking for the operation behind an event, go by the row and not by the name:
    // FileMgr_SetVisibleDocByTapeName, for one, calls ShowTapeByName. A wrong Part and operation
    // pair under Via fails to compile, but a wrong event name or parameter type shows only when
    // the event is sent.
    return {
        // No objects.
        {"FileMgr_DoBeforeStayOnTopChange", Run(Via(&F::PageSet, &TDocumentPages::DoBeforeStayOnTopChange))},
        // The stored quick copy and link commands.
        {"FileMgr_DoCopyPasteWithStoredEntryCommand",
         Run(Via(&F::Commands, &TDocumentCommands::DoCopyPasteWithStoredEntryCommand))},
        {"FileMgr_DoLinkWithStoredEntryData", Run(Via(&F::Commands, &TDocumentCommands::DoLinkWithStoredEntryData))},
        {"FileMgr_DoPostRecalcProcessing", RunTape("DoPostRecalcProcessing")},
        {"FileMgr_EnsureSelectedTableCellIsVisible",
         Run(Via(&F::Table, &TDocumentTable::EnsureSelectedTableCellIsVisible))},
        {"FileMgr_EnsureSelectedTapeCellIsVisible",
         Run(Via(&F::PageSet, &TDocumentPages::EnsureSelectedTapeCellIsVisible))},
        {"FileMgr_MoveCurrentTapeToNextPage", RunTape("MoveCurrentTapeToNextPage")},
        {"FileMgr_MoveCurrentTapeToPriorPage", RunTape("MoveCurrentTapeToPriorPage")},
        {"FileMgr_MoveCurrentTapeToNextRow", RunTape("MoveCurrentTapeToNextRow")},
        {"FileMgr_MoveCurrentTapeToPriorRow", RunTape("MoveCurrentTapeToPriorRow")},
        {"FileMgr_OnVisibleClientAreaHeightChanged",
         Run(Via(&F::PageSet, &TDocumentPages::OnVisibleClientAreaHeightChanged))},
        {"FileMgr_PageLayoutSettingsApplied", Run(Via(&F::Commands, &TDocumentCommands::PageLayoutSettingsApplied))},
        {"FileMgr_ResetCurrCalcInplaceEditor", Run(Via(&F::PageSet, &TDocumentPages::ResetCurrCalcInplaceEditor))},
        {"FileMgr_SelectDifferentSeriesObject", RunTape("SelectDifferentSeriesObject")},
        {"FileMgr_SetFocusToVisibleDocument", Run(Via(&F::PageSet, &TDocumentPages::SetFocusToVisibleDocument))},
        {"FileMgr_SetTapeColumnWidthsToFit", RunTape("SetColWidthsToFit")},
        {"FileMgr_TeardownForMemEntryToEntry", Run(Via(&F::Side, &TDocumentSide::TeardownForMemEntryToEntry))},
        {"FileMgr_ToggleEnabledTapes", Run(Via(&F::PageSet, &TDocumentPages::ToggleEnabledTapes))},
        {"FileMgr_ToggleBackEnabledTapes", Run(Via(&F::PageSet, &TDocumentPages::ToggleBackEnabledTapes))},
        // Out Boolean.
        {"FileMgr_ATableColHasCurrSeriesData",
         Answer<TMedBoolean>(Via(&F::States, &TDocumentStates::ATableColHasCurrSeriesData))},
        {"FileMgr_ATableColHasCurrTapeData",
         Answer<TMedBoolean>(Via(&F::States, &TDocumentStates::ATableColHasCurrTapeData))},
        {"FileMgr_ATableColHasCurrTapeLineData",
         Answer<TMedBoolean>(Via(&F::States, &TDocumentStates::ATableColHasCurrTapeLineData))},
        {"FileMgr_ATableColHasMemoryData",
         Answer<TMedBoolean>(Via(&F::States, &TDocumentStates::ATableColHasMemoryData))},
        {"FileMgr_CanCopyCurrentTapeLine",
         Answer<TMedBoolean>(Via(&F::States, &TDocumentStates::CanCopyCurrentTapeLine))},
        {"FileMgr_CanCurrentEntryReceiveFunction",
         Answer<TMedBoolean>(Via(&F::Commands, &TDocumentCommands::CanCurrentEntryReceiveFunction))},
        {"FileMgr_CanDoMemEntryToEntry", Answer<TMedBoolean>(Via(&F::States, &TDocumentStates::CanDoMemEntryToEntry))},
        {"FileMgr_IsCurrentFileEmpty", Answer<TMedBoolean>(&F::IsEmpty)},
        {"FileMgr_IsCurrentFileModified", Answer<TMedBoolean>(&F::IsModified)},
        {"FileMgr_IsCurrentTableUndefined",
         Answer<TMedBoolean>(Via(&F::Table, &TDocumentTable::IsCurrentTableUndefined))},
        {"FileMgr_IsCurrTableColsTotalShowing",
         Answer<TMedBoolean>(Via(&F::Table, &TDocumentTable::IsCurrTableColsTotalShowing))},
        {"gstrFileMgr_IsMultiMsgListComplete",
         Answer<TMedBoolean>(Via(&F::States, &TDocumentStates::IsMultiMsgListComplete))},
        {"gstrFileMgr_IsVisibleDocSelectedCellVisible",
         Answer<TMedBoolean>(Via(&F::PageSet, &TDocumentPages::IsVisibleDocSelectedCellVisible))},
        // Out integer.
        {"FileMgr_GetCurrCalcGridsClientHeight",
         Answer<TMedInteger>(Via(&F::PageSet, &TDocumentPages::GetCurrCalcGridsClientHeight))},
        {"FileMgr_GetCurrentSeriesMaxDecimalPlaces",
         Answer<TMedInteger>(Via(&F::States, &TDocumentStates::GetCurrentSeriesMaxDecimalPlaces))},
        {"FileMgr_GetCurrentTapeDecimalPlaces",
         Answer<TMedInteger>(Via(&F::States, &TDocumentStates::GetCurrentTapeDecimalPlaces))},
        {"FileMgr_SetupForMemEntryToEntry",
         Answer<TMedInteger>(Via(&F::Side, &TDocumentSide::SetupForMemEntryToEntry))},
        {"FileMgr_GetCurrentRoundingMethod",
         Answer<TMedInteger>(Via(&F::States, &TDocumentStates::GetCurrentRoundingMethod))},
        {"FileMgr_GetCurrentTapeDataEntryOption",
         Answer<TMedInteger>(Via(&F::States, &TDocumentStates::GetCurrentTapeDataEntryOption))},
        {"FileMgr_GetVisibleDocumentType",
         Answer<TMedInteger>(Via(&F::States, &TDocumentStates::GetVisibleDocumentType))},
        {"FileMgr_GetCurrentTapeTopRowNum",
         Answer<TMedLongint>(Via(&F::PageSet, &TDocumentPages::GetCurrentTapeTopRowNum))},
        // Out string.
        {"FileMgr_GetCurrentEntryValue", Answer<TMedString>(Via(&F::States, &TDocumentStates::GetCurrentEntryValue))},
        {"FileMgr_GetCurrentTableName", Answer<TMedString>(Via(&F::Table, &TDocumentTable::GetCurrentTableName))},
        {"FileMgr_GetCurrentTapeTotalType",
         Answer<TMedString>(Via(&F::States, &TDocumentStates::GetCurrentTapeTotalType))},
        {"FileMgr_GetCurrTableColTotalType",
         Answer<TMedString>(Via(&F::Table, &TDocumentTable::GetCurrTableColTotalType))},
        {"FileMgr_GetLinesWithDecimalTotalTooBig",
         Answer<TMedString>(Via(&F::States, &TDocumentStates::GetLinesWithDecimalTotalTooBig))},
        {"FileMgr_GetVisibleFileName", Answer<TMedString>(Via(&F::States, &TDocumentStates::GetVisibleFileName))},
        {"FileMgr_EnableNewAuxTape",
         Answer<TMedString>([](TQvFile &document) { return document.PageSet().EnableNewAuxTape(); })},
        {"FileMgr_EnableNewTable", Answer<TMedString>(Via(&F::Table, &TDocumentTable::EnableNewTable))},
        // In integer, out string; in string, out string.
        {"FileMgr_GetLinesWithDecimalAccuracyReduced",
         TakeAndAnswer<TMedInteger, TMedString>(Via(&F::States, &TDocumentStates::GetLinesWithDecimalAccuracyReduced))},
        {"FileMgr_GetLinesWithTimeAccuracyReduced",
         TakeAndAnswer<TMedInteger, TMedString>(Via(&F::States, &TDocumentStates::GetLinesWithTimeAccuracyReduced))},
        {"FileMgr_GetLinesWithWholeNumberDigitsReduced",
         TakeAndAnswer<TMedInteger, TMedString>(
             Via(&F::States, &TDocumentStates::GetLinesWithWholeNumberDigitsReduced))},
        {"FileMgr_GetTapeLabelByTapeName",
         TakeAndAnswer<TMedString, TMedString>(Via(&F::Commands, &TDocumentCommands::GetTapeLabelByTapeName))},
        // In string, out record.
        {"FileMgr_GetDisablingTapeState",
         [](TQvFile &document, const TMedParam *in, TMedParam *out) {
             // This row is written out by hand because it takes a string and fills a record, a
             // combination none of the adapters offers.
             const auto *name = dynamic_cast<const TMedString *>(in);
             auto *state = dynamic_cast<TMedFileMgr_DisablingTapeState *>(out);
             // Both objects are required: the name says which tape is meant and the record is
             // where the state goes. If either is absent or of another type, the call is skipped
             // and the record is left untouched.
             if (name && state)
                 document.States().GetDisablingTapeState(name->Value, *state);
         }},
        // Out records the document fills.
        {"FileMgr_GetConfigTableMenuDecisionInfo",
         Fill<TMedFileMgr_ConfigTableMenuDecisionInfo>(
             Via(&F::States, &TDocumentStates::GetConfigTableMenuDecisionInfo))},
        {"FileMgr_GetEditTableMenuDecisionInfo",
         Fill<TMedFileMgr_EditTableMenuDecisionInfo>(Via(&F::States, &TDocumentStates::GetEditTableMenuDecisionInfo))},
        {"FileMgr_GetEditTapeMenuDecisionInfo",
         Fill<TMedFileMgr_EditTapeMenuDecisionInfo>(Via(&F::States, &TDocumentStates::GetEditTapeMenuDecisionInfo))},
        {"FileMgr_GetFileMenuDecisionInfo",
         Fill<TMedFileMgr_FileMenuDecisionInfo>(Via(&F::States, &TDocumentStates::GetFileMenuDecisionInfo))},
        {"FileMgr_GetInsertMenuDecisionInfo",
         Fill<TMedFileMgr_InsertMenuDecisionInfo>(Via(&F::States, &TDocumentStates::GetInsertMenuDecisionInfo))},
        {"FileMgr_GetOptionsMenuDecisionInfo",
         Fill<TMedFileMgr_OptionsMenuDecisionInfo>(Via(&F::States, &TDocumentStates::GetOptionsMenuDecisionInfo))},
        {"FileMgr_GetPrintPreviewFormInfo",
         Fill<TMedFileMgr_PrintPreviewFormInfo>(Via(&F::States, &TDocumentStates::GetPrintPreviewFormInfo))},
        {"FileMgr_GetCurrentTapeLineState",
         Fill<TMedFileMgr_TapeLineStateVariables>(Via(&F::States, &TDocumentStates::GetCurrentTapeLineState))},
        {"FileMgr_GetCurrentSeriesState",
         Fill<TMedFileMgr_SeriesStateVariables>(Via(&F::States, &TDocumentStates::GetCurrentSeriesState))},
        {"FileMgr_GetTablesAnnotationState",
         Fill<TMedFileMgr_TablesAnnotationState>(Via(&F::States, &TDocumentStates::GetTablesAnnotationState))},
        {"FileMgr_GetTapesAnnotationState",
         Fill<TMedFileMgr_TapesAnnotationState>(Via(&F::States, &TDocumentStates::GetTapesAnnotationState))},
        {"FileMgr_GetFunctionPickListInfo",
         Fill<TEntryFunctionPickListInfo>(Via(&F::Commands, &TDocumentCommands::GetFunctionPickListInfo))},
        {"FileMgr_GetPageLayoutFormParams",
         Fill<TMedPageLayoutFormParams>(Via(&F::States, &TDocumentStates::GetPageLayoutFormParams))},
        {"FileMgr_GetVisibleDocPrintParams",
         Fill<TMedVisibleDocPrintParams>(Via(&F::States, &TDocumentStates::GetVisibleDocPrintParams))},
        {"FileMgr_FillCurrTablePrintColPropList",
         Fill<TMedObjectReference>(Via(&F::States, &TDocumentStates::FillCurrTablePrintColPropList))},
        // In Boolean.
        {"FileMgr_EnableMemory", Take<TMedBoolean>(Via(&F::PageSet, &TDocumentPages::EnableMemory))},
        {"FileMgr_EnableSideTape", Take<TMedBoolean>(Via(&F::PageSet, &TDocumentPages::EnableSideTape))},
        {"FileMgr_SetAutoAnnotMemTotalState",
         Take<TMedBoolean>(Via(&F::Side, &TDocumentSide::SetAutoAnnotMemTotalState))},
        {"FileMgr_SetCurrentTapeGrandTotalItemCountState",
         Take<TMedBoolean>(Via(&F::Commands, &TDocumentCommands::SetCurrentTapeGrandTotalItemCountState))},
        {"FileMgr_SetCurrentTapeGroupTotalItemCountState",
         Take<TMedBoolean>(Via(&F::Commands, &TDocumentCommands::SetCurrentTapeGroupTotalItemCountState))},
        {"FileMgr_SetCurrentTapeSeriesTotalItemCountState",
         Take<TMedBoolean>(Via(&F::Commands, &TDocumentCommands::SetCurrentTapeSeriesTotalItemCountState))},
        // In integer.
        {"FileMgr_MoveCurrentTapeToLineNum",
         Take<TMedInteger>(Via(&F::Commands, &TDocumentCommands::MoveCurrentTapeToLineNum))},
        {"FileMgr_SetRoundingMethod", Take<TMedInteger>(Via(&F::Commands, &TDocumentCommands::SetRoundingMethod))},
        {"FileMgr_SpecifyTableColTotDecPlaces",
         Take<TMedInteger>(Via(&F::Table, &TDocumentTable::SpecifyTableColTotDecPlaces))},
        {"FileMgr_SpecifyTapeDecimalPlaces",
         Take<TMedInteger>(Via(&F::Commands, &TDocumentCommands::SpecifyTapeDecimalPlaces))},
        {"gstrFileMgr_SetCurrDocPageOrient",
         Take<TMedInteger>(Via(&F::Commands, &TDocumentCommands::SetCurrDocPageOrient))},
        {"FileMgr_SetCurrentTapeDataEntryOption",
         Take<TMedInteger>(Via(&F::Commands, &TDocumentCommands::SetCurrentTapeDataEntryOption))},
        // In long integer.
        {"FileMgr_SelectTableColsCell", Take<TMedLongint>(Via(&F::Commands, &TDocumentCommands::SelectTableColsCell))},
        {"FileMgr_SelectTapeGridRow", Take<TMedLongint>(Via(&F::Commands, &TDocumentCommands::SelectTapeGridRow))},
        {"FileMgr_SetCurrentTapeTopRowNum",
         Take<TMedLongint>(Via(&F::PageSet, &TDocumentPages::SetCurrentTapeTopRowNum))},
        // In character.
        {"FileMgr_SpecifyTapeTrigUnits", Take<TMedChar>(Via(&F::Commands, &TDocumentCommands::SpecifyTapeTrigUnits))},
        // In string.
        {"FileMgr_DisableAuxTape", Take<TMedString>(Via(&F::PageSet, &TDocumentPages::DisableAuxTape))},
        {"FileMgr_DisableTable", Take<TMedString>(Via(&F::Table, &TDocumentTable::DisableTable))},
        {"FileMgr_ExportCurrentTableAsTextFile",
         Take<TMedString>(Via(&F::Table, &TDocumentTable::ExportCurrentTableAsTextFile))},
        {"FileMgr_GoToTapeLine", Take<TMedString>(Via(&F::Commands, &TDocumentCommands::GoToTapeLine))},
        {"FileMgr_SetVisibleDocByTapeName", Take<TMedString>(Via(&F::PageSet, &TDocumentPages::ShowTapeByName))},
        {"FileMgr_SpecifyTapeTotalType", Take<TMedString>(Via(&F::Commands, &TDocumentCommands::SpecifyTapeTotalType))},
        // In records.
        {"FileMgr_InsertFunctionNameIntoCurrentEntry",
         Hand<TEntryFunctionInsertInfo>(Via(&F::Commands, &TDocumentCommands::InsertFunctionNameIntoCurrentEntry))},
        {"FileMgr_NotePickListWindowState",
         Hand<TFunctionPickListWindowStateInfo>(Via(&F::Commands, &TDocumentCommands::NotePickListWindowState))},
        {"FileMgr_SetTapeLabelByTapeName",
         Hand<TMedFileMgr_SetTapeLabel_DataIn>([](TQvFile &document, const TMedFileMgr_SetTapeLabel_DataIn &in) {
             // The operation wants two separate strings, so this lambda unpacks the record that
             // Hand has already checked. The tape is found by its name, and it need not be the one
             // on show.
             document.Commands().SetTapeLabelByTapeName(in.TapeName, in.Label);
         })},
    };
}

} // namespace

// RegisterEvents puts these on the application mediator beside the manager's own events. The table
// is only needed while this runs; afterwards the handlers live in the returned events.
std::vector<TFileManager::TEvent> TFileManager::ForwardedEvents()
{
    std::vector<TEvent> events;
    // The non-const reference lets each handler be moved out of the temporary table, which lasts
    // until the loop ends.
    for (TForwarded &forwarded : ForwardedTable())
        events.push_back({QString::fromLatin1(forwarded.Name),
                          [this, handler = std::move(forwarded.Handler)](const TMedParam *in, TMedParam *out) {
                              // m_current is read when the event arrives, not when it is
                              // registered. The same registration therefore serves whichever
                              // document is current at that moment, and switching tabs requires no
                              // new registration. The test covers the time before a first document
                              // is set, when m_current is still nullptr.
                              if (m_current)
                                  handler(*m_current, in, out);
                          }});
    // Its answer is false without a current document.
    events.push_back({QStringLiteral("FileMgr_GetMoreAuxCalcsAvailable"), [this](const TMedParam *, TMedParam *out) {
                          auto *more = dynamic_cast<TMedBoolean *>(out);
                          if (!more)
                              return;
                          // The value is set before the document is asked, so a true left in the
                          // output by the sender can't pass for an answer.
                          more->Value = false;
                          // Only a current document can turn the answer to true.
                          if (m_current)
                              more->Value = m_current->States().GetMoreAuxCalcsAvailable();
                      }});
    return events;
}
