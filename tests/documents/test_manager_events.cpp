// The open-documents manager's events: every name registered while the
// manager lives, the relays of the documents' requests, the manager's own
// answers over all documents, and the events handed to the current
// document.
#include "FileManagerFixture.h"

#include "qvFilObj.h"
#include "qvMemObj.h"

#include <QStringList>

#include <array>

namespace {

// The public events on the application mediator.
const std::array<const char16_t *, 132> PublicNames{{
    u"FileMgr_NewFile",
    u"FileMgr_OpenFile",
    u"FileMgr_CloseCurrentFile",
    u"FileMgr_SaveCurrentFile",
    u"FileMgr_SaveCurrentFileAs",
    u"FileMgr_SaveFileByName",
    u"FileMgr_SaveFileByNameAs",
    u"FileMgr_ViewFile",
    u"FileMgr_ToggleOpenFiles",
    u"FileMgr_ToggleBackOpenFiles",
    u"FileMgr_GetCurrentFileName",
    u"FileMgr_GetCurrentFileState",
    u"FileMgr_GetListOfOpenFiles",
    u"FileMgr_GetListOfModifiedNonEmptyFiles",
    u"FileMgr_GetMemoryEnabledState",
    u"FileMgr_GetMemoryState",
    u"FileMgr_GetSideTapeState",
    u"FileMgr_GetTableState",
    u"FileMgr_GetMaxNumOfEnabledTableDataCols",
    u"FileMgr_GetRequiredFileDisplayWidth",
    u"FileMgr_IsGridIPEBugHeight",
    u"FileMgr_ApplyGenlOptions",
    u"FileMgr_SetAddingMachineCentsMode",
    u"FileMgr_EnsurePartlyVisibleSelectedCellsVisible",
    u"FileMgr_DoAfterStayOnTopChange",
    u"FileMgr_PerformEditTapeAction",
    u"FileMgr_PerformEditTableAction",
    u"FileMgr_PerformMemoryFunction",
    u"FileMgr_PerformSideTapeFunction",
    u"FileMgr_PerformTableFunction",
    u"FileMgr_PerformConfigureTapeAction",
    u"FileMgr_PerformConfigureTableAction",
    u"FileMgr_PrintVisibleDocument",
    u"FileMgr_CloseAllFiles",
    u"FileMgr_SaveAllFiles",
    u"FileMgr_PrintPreviewVisibleDocument",
    u"FileMgr_ViewDocument",
    u"FileMgr_SetNumberOfTableDecimalPlaces",
    u"FileMgr_GoToTapeLine",
    u"FileMgr_IsCurrentFileEmpty",
    u"FileMgr_IsCurrentFileModified",
    u"FileMgr_SetVisibleDocByTapeName",
    u"FileMgr_GetMoreAuxCalcsAvailable",
    u"FileMgr_DoBeforeStayOnTopChange",
    u"FileMgr_DoCopyPasteWithStoredEntryCommand",
    u"FileMgr_DoLinkWithStoredEntryData",
    u"FileMgr_DoPostRecalcProcessing",
    u"FileMgr_EnsureSelectedTableCellIsVisible",
    u"FileMgr_EnsureSelectedTapeCellIsVisible",
    u"FileMgr_MoveCurrentTapeToNextPage",
    u"FileMgr_MoveCurrentTapeToPriorPage",
    u"FileMgr_MoveCurrentTapeToNextRow",
    u"FileMgr_MoveCurrentTapeToPriorRow",
    u"FileMgr_OnVisibleClientAreaHeightChanged",
    u"FileMgr_PageLayoutSettingsApplied",
    u"FileMgr_ResetCurrCalcInplaceEditor",
    u"FileMgr_SelectDifferentSeriesObject",
    u"FileMgr_SetFocusToVisibleDocument",
    u"FileMgr_SetTapeColumnWidthsToFit",
    u"FileMgr_TeardownForMemEntryToEntry",
    u"FileMgr_ToggleEnabledTapes",
    u"FileMgr_ToggleBackEnabledTapes",
    u"FileMgr_ATableColHasCurrSeriesData",
    u"FileMgr_ATableColHasCurrTapeData",
    u"FileMgr_ATableColHasCurrTapeLineData",
    u"FileMgr_ATableColHasMemoryData",
    u"FileMgr_CanCopyCurrentTapeLine",
    u"FileMgr_CanCurrentEntryReceiveFunction",
    u"FileMgr_CanDoMemEntryToEntry",
    u"FileMgr_IsCurrentTableUndefined",
    u"FileMgr_IsCurrTableColsTotalShowing",
    u"gstrFileMgr_IsMultiMsgListComplete",
    u"gstrFileMgr_IsVisibleDocSelectedCellVisible",
    u"FileMgr_GetCurrCalcGridsClientHeight",
    u"FileMgr_GetCurrentSeriesMaxDecimalPlaces",
    u"FileMgr_GetCurrentTapeDecimalPlaces",
    u"FileMgr_SetupForMemEntryToEntry",
    u"FileMgr_GetCurrentRoundingMethod",
    u"FileMgr_GetCurrentTapeDataEntryOption",
    u"FileMgr_GetVisibleDocumentType",
    u"FileMgr_GetCurrentTapeTopRowNum",
    u"FileMgr_GetCurrentEntryValue",
    u"FileMgr_GetCurrentTableName",
    u"FileMgr_GetCurrentTapeTotalType",
    u"FileMgr_GetCurrTableColTotalType",
    u"FileMgr_GetLinesWithDecimalTotalTooBig",
    u"FileMgr_GetVisibleFileName",
    u"FileMgr_EnableNewAuxTape",
    u"FileMgr_EnableNewTable",
    u"FileMgr_GetLinesWithDecimalAccuracyReduced",
    u"FileMgr_GetLinesWithTimeAccuracyReduced",
    u"FileMgr_GetLinesWithWholeNumberDigitsReduced",
    u"FileMgr_GetTapeLabelByTapeName",
    u"FileMgr_GetDisablingTapeState",
    u"FileMgr_GetConfigTableMenuDecisionInfo",
    u"FileMgr_GetEditTableMenuDecisionInfo",
    u"FileMgr_GetEditTapeMenuDecisionInfo",
    u"FileMgr_GetFileMenuDecisionInfo",
    u"FileMgr_GetInsertMenuDecisionInfo",
    u"FileMgr_GetOptionsMenuDecisionInfo",
    u"FileMgr_GetPrintPreviewFormInfo",
    u"FileMgr_GetCurrentTapeLineState",
    u"FileMgr_GetCurrentSeriesState",
    u"FileMgr_GetTablesAnnotationState",
    u"FileMgr_GetTapesAnnotationState",
    u"FileMgr_GetFunctionPickListInfo",
    u"FileMgr_GetPageLayoutFormParams",
    u"FileMgr_GetVisibleDocPrintParams",
    u"FileMgr_FillCurrTablePrintColPropList",
    u"FileMgr_EnableMemory",
    u"FileMgr_EnableSideTape",
    u"FileMgr_SetAutoAnnotMemTotalState",
    u"FileMgr_SetCurrentTapeGrandTotalItemCountState",
    u"FileMgr_SetCurrentTapeGroupTotalItemCountState",
    u"FileMgr_SetCurrentTapeSeriesTotalItemCountState",
    u"FileMgr_MoveCurrentTapeToLineNum",
    u"FileMgr_SetRoundingMethod",
    u"FileMgr_SpecifyTableColTotDecPlaces",
    u"FileMgr_SpecifyTapeDecimalPlaces",
    u"gstrFileMgr_SetCurrDocPageOrient",
    u"FileMgr_SetCurrentTapeDataEntryOption",
    u"FileMgr_SelectTableColsCell",
    u"FileMgr_SelectTapeGridRow",
    u"FileMgr_SetCurrentTapeTopRowNum",
    u"FileMgr_SpecifyTapeTrigUnits",
    u"FileMgr_DisableAuxTape",
    u"FileMgr_DisableTable",
    u"FileMgr_ExportCurrentTableAsTextFile",
    u"FileMgr_SpecifyTapeTotalType",
    u"FileMgr_InsertFunctionNameIntoCurrentEntry",
    u"FileMgr_NotePickListWindowState",
    u"FileMgr_SetTapeLabelByTapeName",
}};

// The documents' requests on the manager mediator.
const std::array<const char16_t *, 58> DocumentNames{{
    u"FileMgr_OnFilesDocTabsNotShowing",
    u"FileMgr_GetAddingMachineCentsMode",
    u"FileMgr_ConfirmDeleteTableCol",
    u"FileMgr_GetAkeyIsPluskeyOption",
    u"FileMgr_GetAutoIncreaseDecimalPlacesOption",
    u"FileMgr_GetAutoSetTotalTypeOption",
    u"FileMgr_GetShowGrandTotalItemCount",
    u"FileMgr_GetShowGroupTotalItemCount",
    u"FileMgr_GetShowSeriesTotalItemCount",
    u"FileMgr_GetShowingThousandSeparator",
    u"FileMgr_GetShowingThousandthSeparator",
    u"FileMgr_GetDefaultDataEntryOption",
    u"FileMgr_GetMaxTableDataCols",
    u"FileMgr_GetStartupDecimalPlaces",
    u"FileMgr_GetStartupRoundingMethod",
    u"FileMgr_GetEmbeddedSeriesBGColor",
    u"FileMgr_GetGrandTotalBGColor",
    u"FileMgr_GetGroupTotalBGColor",
    u"FileMgr_GetTapeFocusHighlightBGColor",
    u"FileMgr_GetZeroTotalLineBGColor",
    u"FileMgr_GetGrandTotalCreationDisplayState",
    u"FileMgr_GetGroupTotalCreationDisplayState",
    u"FileMgr_GetDefaultTrigUnits",
    u"FileMgr_GetDefaultTapeConfig",
    u"FileMgr_GetTapeScreenColorScheme",
    u"FileMgr_GetTapeScreenFont",
    u"FileMgr_GetTapeScreenTLFontStyleAdjust",
    u"FileMgr_SetMaxTableDataCols",
    u"FileMgr_GetDefaultTablePageHeader",
    u"FileMgr_GetDefaultTableTitle",
    u"FileMgr_GetDefaultTapePageHeader",
    u"FileMgr_GetDefaultTapeTitle",
    u"FileMgr_GetPageLayoutDefaultsObject",
    u"FileMgr_GetDivideOperCharRulesObj",
    u"FileMgr_ShowAnnotationsState",
    u"FileMgr_ShowLineNumbersState",
    u"FileMgr_ShowLinksState",
    u"FileMgr_ShowRunningTotalState",
    u"FileMgr_ShowTableColumnsState",
    u"FileMgr_ShowThousandSeparatorState",
    u"FileMgr_ShowThousandthSeparatorState",
    u"FileMgr_ShowTableAnnotationsState",
    u"FileMgr_ShowTableColTotalState",
    u"FileMgr_ShowTableLineNumbersState",
    u"FileMgr_ShowTapeDataEntryOptionValue",
    u"FileMgr_ShowMemTapeLineNum",
    u"FileMgr_ShowTapeDecimalPlacesValue",
    u"FileMgr_ShowTapeLineCount",
    u"FileMgr_ShowTapeLineNum",
    u"FileMgr_ShowMemoryTotal",
    u"FileMgr_ShowSideTapeTotal",
    u"FileMgr_ShowTapeTotalType",
    u"FileMgr_StoreNewEmbeddedSeriesChars",
    u"FileMgr_StoreCharsToResend",
    u"FileMgr_ShowTrigUnits",
    u"FileMgr_ShowTableDecimalPlacesValue",
    u"FileMgr_PostMainFormWindowsMsg",
    u"FileMgr_VisibleDocumentChanged",
}};

// One relayed request: Name is registered on the manager's own mediator, Target is the application
// event it is handed on to.
struct TRelayCase {
    const char16_t *Name;
    const char16_t *Target;
};

// Holds the names of DocumentNames except FileMgr_OnFilesDocTabsNotShowing, which the manager
// answers itself, hence 57 here against 58 there. Targets are spelled out because they can't be
// derived from the names: prefixes vary between ApplCtl_, PLDefaults_, GloObj_, UI_ and gstrUI_,
// and FileMgr_GetAddingMachineCentsMode even gains a State suffix. The array size is fixed, so one
// entry too many fails to compile, while a missing one leaves a pair of null pointers at the end.
const std::array<TRelayCase, 57> RelayCases{{
    {u"FileMgr_ConfirmDeleteTableCol", u"ApplCtl_ConfirmDeleteTableCol"},
    {u"FileMgr_GetAddingMachineCentsMode", u"ApplCtl_GetAddingMachineCentsModeState"},
    {u"FileMgr_GetAkeyIsPluskeyOption", u"ApplCtl_GetAkeyIsPluskeyOption"},
    {u"FileMgr_GetAutoIncreaseDecimalPlacesOption", u"ApplCtl_GetAutoIncreaseDecimalPlacesOption"},
    {u"FileMgr_GetAutoSetTotalTypeOption", u"ApplCtl_GetAutoSetTotalTypeOption"},
    {u"FileMgr_GetShowGrandTotalItemCount", u"ApplCtl_GetShowGrandTotalItemCount"},
    {u"FileMgr_GetShowGroupTotalItemCount", u"ApplCtl_GetShowGroupTotalItemCount"},
    {u"FileMgr_GetShowSeriesTotalItemCount", u"ApplCtl_GetShowSeriesTotalItemCount"},
    {u"FileMgr_GetShowingThousandSeparator", u"ApplCtl_GetShowingThousandSeparator"},
    {u"FileMgr_GetShowingThousandthSeparator", u"ApplCtl_GetShowingThousandthSeparator"},
    {u"FileMgr_GetDefaultDataEntryOption", u"ApplCtl_GetDefaultDataEntryOption"},
    {u"FileMgr_GetMaxTableDataCols", u"ApplCtl_GetMaxTableDataCols"},
    {u"FileMgr_GetStartupDecimalPlaces", u"ApplCtl_GetStartupDecimalPlaces"},
    {u"FileMgr_GetStartupRoundingMethod", u"ApplCtl_GetStartupRoundingMethod"},
    {u"FileMgr_GetEmbeddedSeriesBGColor", u"ApplCtl_GetEmbeddedSeriesBGColor"},
    {u"FileMgr_GetGrandTotalBGColor", u"ApplCtl_GetGrandTotalBGColor"},
    {u"FileMgr_GetGroupTotalBGColor", u"ApplCtl_GetGroupTotalBGColor"},
    {u"FileMgr_GetTapeFocusHighlightBGColor", u"ApplCtl_GetTapeFocusHighlightBGColor"},
    {u"FileMgr_GetZeroTotalLineBGColor", u"ApplCtl_GetZeroTotalLineBGColor"},
    {u"FileMgr_GetGrandTotalCreationDisplayState", u"ApplCtl_GetGrandTotalCreationDisplayState"},
    {u"FileMgr_GetGroupTotalCreationDisplayState", u"ApplCtl_GetGroupTotalCreationDisplayState"},
    {u"FileMgr_GetDefaultTrigUnits", u"ApplCtl_GetDefaultTrigUnits"},
    {u"FileMgr_GetDefaultTapeConfig", u"ApplCtl_GetDefaultTapeConfig"},
    {u"FileMgr_GetTapeScreenColorScheme", u"ApplCtl_GetTapeScreenColorScheme"},
    {u"FileMgr_GetTapeScreenFont", u"ApplCtl_GetTapeScreenFont"},
    {u"FileMgr_GetTapeScreenTLFontStyleAdjust", u"ApplCtl_GetTapeScreenTLFontStyleAdjust"},
    {u"FileMgr_SetMaxTableDataCols", u"ApplCtl_SetMaxTableDataCols"},
    {u"FileMgr_GetDefaultTablePageHeader", u"PLDefaults_GetDefaultTablePageHeader"},
    {u"FileMgr_GetDefaultTableTitle", u"PLDefaults_GetDefaultTableTitle"},
    {u"FileMgr_GetDefaultTapePageHeader", u"PLDefaults_GetDefaultTapePageHeader"},
    {u"FileMgr_GetDefaultTapeTitle", u"PLDefaults_GetDefaultTapeTitle"},
    {u"FileMgr_GetPageLayoutDefaultsObject", u"PLDefaults_GetPageLayoutDefaultsObject"},
    {u"FileMgr_GetDivideOperCharRulesObj", u"GloObj_GetDivideOperCharRulesObj"},
    {u"FileMgr_ShowAnnotationsState", u"UI_ShowAnnotationsState"},
    {u"FileMgr_ShowLineNumbersState", u"UI_ShowLineNumbersState"},
    {u"FileMgr_ShowLinksState", u"UI_ShowLinksState"},
    {u"FileMgr_ShowRunningTotalState", u"UI_ShowRunningTotalState"},
    {u"FileMgr_ShowTableColumnsState", u"UI_ShowTableColumnsState"},
    {u"FileMgr_ShowThousandSeparatorState", u"UI_ShowThousandSeparatorState"},
    {u"FileMgr_ShowThousandthSeparatorState", u"UI_ShowThousandthSeparatorState"},
    {u"FileMgr_ShowTableAnnotationsState", u"gstrUI_ShowTableAnnotationsState"},
    {u"FileMgr_ShowTableColTotalState", u"gstrUI_ShowTableColTotalState"},
    {u"FileMgr_ShowTableLineNumbersState", u"gstrUI_ShowTableLineNumbersState"},
    {u"FileMgr_ShowTapeDataEntryOptionValue", u"gstrUI_ShowTapeDataEntryOptionValue"},
    {u"FileMgr_ShowMemTapeLineNum", u"UI_ShowMemTapeLineNum"},
    {u"FileMgr_ShowTapeDecimalPlacesValue", u"UI_ShowTapeDecimalPlacesValue"},
    {u"FileMgr_ShowTapeLineCount", u"UI_ShowTapeLineCount"},
    {u"FileMgr_ShowTapeLineNum", u"UI_ShowTapeLineNum"},
    {u"FileMgr_ShowMemoryTotal", u"UI_ShowMemoryTotal"},
    {u"FileMgr_ShowSideTapeTotal", u"UI_ShowSideTapeTotal"},
    {u"FileMgr_ShowTapeTotalType", u"UI_ShowTapeTotalType"},
    {u"FileMgr_StoreNewEmbeddedSeriesChars", u"UI_StoreNewEmbeddedSeriesChars"},
    {u"FileMgr_StoreCharsToResend", u"UI_StoreCharsToResend"},
    {u"FileMgr_ShowTrigUnits", u"UI_ShowTrigUnits"},
    {u"FileMgr_ShowTableDecimalPlacesValue", u"UI_ShowTableDecimalPlacesValue"},
    {u"FileMgr_PostMainFormWindowsMsg", u"UI_PostMainFormWindowsMsg"},
    {u"FileMgr_VisibleDocumentChanged", u"UI_VisibleDocumentChanged"},
}};

// Turns a table entry into the QString the mediators are asked with. No length is given, so the
// text is read up to its terminating zero and the entry has to be a terminated literal.
QString Name(const char16_t *name)
{
    return QString::fromUtf16(name);
}

} // namespace

// Drives the manager from outside through App, the application mediator, and checks the answers
// against the documents themselves. Documents are addressed here by position from 0, while their
// numbers and their Untitled(n) names count from 1: after StartTwo(), Document(1) is Untitled(2).
class TFileManagerEvents : public TFileManagerTest {
protected:
    // Two documents, the second current.
    void StartTwo()
    {
        // Start() already leaves one untitled document open, so a single NewFile() makes two.
        Start();
        Manager->NewFile();
    }
    TQvFile &Document(int index) const { return *Manager->Documents().at(static_cast<size_t>(index)); }
    // SelectDocument() takes a document number, not a position, so the position is translated
    // first. Passing the index straight on would pick the wrong document.
    void Select(int index) { Manager->SelectDocument(Document(index).DocumentNumber()); }
    // Sends an event without an input object and returns what the handler left in the output
    // object. The caller may preset that object: a preset that differs from the expected answer
    // proves the handler wrote the value, where a default could match by accident.
    template <class Out>
    Out Ask(const char *event, Out out = Out()) const
    {
        // An EXPECT and not an ASSERT, because the fatal form returns without a value and can't be
        // used in a function that returns one. If nobody handles the event, the failure is
        // recorded and the preset comes back unchanged.
        EXPECT_TRUE(App.Handle(QString::fromLatin1(event), nullptr, &out)) << event;
        return out;
    }
    // Counterpart of Ask() for events that fill a list supplied by the caller. The parameter
    // object carries just a pointer, so the list lives here for the length of the call and is then
    // returned by value.
    QStringList AskList(const char *event) const
    {
        // The seed has to be gone from the answer: the expected lists don't contain it. A handler
        // that appends without clearing fails the comparison, and so does an event nobody handles,
        // which is why the result of Handle() needs no check of its own.
        QStringList list{QStringLiteral("kept from before")};
        TMedStringListPointer out;
        out.List = &list;
        App.Handle(QString::fromLatin1(event), nullptr, &out);
        return list;
    }
};

TEST_F(TFileManagerEvents, EveryNameIsHandledWhileTheManagerLives)
{
    // The mediator may already hold names that are not the manager's, so the test works with the
    // difference to this count.
    const int before = App.Count();
    Start();
    for (const char16_t *name : PublicNames)
        EXPECT_TRUE(App.IsHandled(Name(name))) << Name(name).toStdString();
    for (const char16_t *name : DocumentNames) {
        EXPECT_TRUE(Manager->ManagerMediator().IsHandled(Name(name))) << Name(name).toStdString();
        // The two sets must stay disjoint. A request registered on both mediators could be
        // answered without passing through the manager's relay.
        EXPECT_FALSE(App.IsHandled(Name(name))) << "no name in both sets: " << Name(name).toStdString();
    }
    // The loop above proves that the listed names are there, and the exact count proves that there
    // are no others. A new public event therefore needs an entry in PublicNames, a new array size
    // and a new number here; the 58 below goes with DocumentNames in the same way.
    EXPECT_EQ(App.Count() - before, 132) << "nothing else on the application mediator";
    EXPECT_EQ(Manager->ManagerMediator().Count(), 58);

    // Destroying the manager has to take its handlers off the application mediator, which outlives
    // it. A handler left behind would be called on a manager that no longer exists. The manager's
    // own mediator can't be asked any more, as it is reached through the manager.
    Manager.reset();
    for (const char16_t *name : PublicNames)
        EXPECT_FALSE(App.IsHandled(Name(name))) << Name(name).toStdString();
    EXPECT_EQ(App.Count(), before);
}

// Objects of no use to a handler, or none at all, change nothing and raise
// nothing.
TEST_F(TFileManagerEvents, EveryPublicEventTakesMissingOrForeignObjects)
{
    Start();
    // All events run against the same manager, so each one also meets whatever state the earlier
    // ones left, and the order of PublicNames is part of the test.
    for (const char16_t *name : PublicNames) {
        EXPECT_NO_THROW(App.Handle(Name(name), nullptr, nullptr)) << Name(name).toStdString();
        // An object type the events are not expected to know. Its Message field still being 0
        // afterwards shows that no handler took the object for its own type and wrote into that
        // field.
        TOsMsgVariables foreignIn, foreignOut;
        EXPECT_NO_THROW(App.Handle(Name(name), &foreignIn, &foreignOut)) << Name(name).toStdString();
        EXPECT_EQ(foreignOut.Message, 0) << Name(name).toStdString();
    }
    // The list includes events that create, open and close files, so at the end there must still
    // be a document, and the tabs must agree with the documents.
    ASSERT_FALSE(Manager->Documents().empty());
    ExpectTabsMatchDocuments();
}

// Runs each relay twice, first with nobody on the target and then with a recording handler there.
// The first round matters to the documents: they can fall back on their own value only if an
// unanswered relay leaves the output object as it was.
TEST_F(TFileManagerEvents, EachRelayPassesTheSendersObjectsOnlyWhenItsTargetIsHandled)
{
    Start(true);
    for (const TRelayCase &relay : RelayCases) {
        const std::string what = Name(relay.Name).toStdString();
        // The target may already have a handler from the start-up, so it is removed to get the
        // unanswered case. The relay itself still counts as handled in that case, which is what
        // the ASSERT below relies on.
        App.Remove(Name(relay.Target));
        TMedString in(QStringLiteral("in")), out(QStringLiteral("sender's value"));
        ASSERT_TRUE(Manager->ManagerMediator().Handle(Name(relay.Name), &in, &out)) << what;
        EXPECT_EQ(out.Value, QStringLiteral("sender's value")) << what << " without its target";

        // Both start as null and are set again for each relay, so a target that is never called
        // fails the comparisons instead of passing on pointers from the round before.
        const TMedParam *seenIn = nullptr;
        const TMedParam *seenOut = nullptr;
        // The handler keeps the addresses, not the contents. Comparing them with &in and &out
        // shows that the target receives the sender's own objects and no copies, so an answer
        // written there reaches the sender directly.
        App.Add(Name(relay.Target), [&](const TMedParam *i, TMedParam *o) {
            seenIn = i;
            seenOut = o;
        });
        Manager->ManagerMediator().Handle(Name(relay.Name), &in, &out);
        EXPECT_EQ(seenIn, &in) << what;
        EXPECT_EQ(seenOut, &out) << what;
        EXPECT_EQ(in.Value, QStringLiteral("in")) << what << ": the manager leaves the objects alone";
        // The handler refers to seenIn and seenOut of this round, which end with the loop body.
        // Left registered, it would write through dead references the next time the target is
        // raised.
        App.Remove(Name(relay.Target));
    }
}

// This is the one document request that is not relayed: the manager answers it by posting a
// message, and whether it does depends on the number of open documents.
TEST_F(TFileManagerEvents, TabsNotShowingPostsTheWidthFitOnlyWithOneTab)
{
    Start();
    Manager->ManagerMediator().Handle(QStringLiteral("FileMgr_OnFilesDocTabsNotShowing"), nullptr, nullptr);
    // Comparing the whole vector also rules out a second message, and anything Start() might have
    // posted.
    EXPECT_EQ(Posted, std::vector<int>{TFileManager::UM_FitWidthTabsHidden});

    Manager->NewFile();
    // Drops the message from the first half and anything NewFile() may have posted, so that the
    // check below sees just this event.
    Posted.clear();
    Manager->ManagerMediator().Handle(QStringLiteral("FileMgr_OnFilesDocTabsNotShowing"), nullptr, nullptr);
    EXPECT_TRUE(Posted.empty());
}

// Asks once with a preset text, which must be replaced and not appended to, and once after
// switching back, which shows that the number belongs to the document and not to the count of open
// ones: with two open, the first is still Untitled(1).
TEST_F(TFileManagerEvents, TheCurrentFileNameOfAnUntitledDocumentCarriesItsNumber)
{
    StartTwo();
    EXPECT_EQ(Ask<TMedString>("FileMgr_GetCurrentFileName", TMedString(QStringLiteral("old"))).Value,
              QStringLiteral("Untitled(2)"));
    Select(0);
    EXPECT_EQ(Ask<TMedString>("FileMgr_GetCurrentFileName").Value, QStringLiteral("Untitled(1)"));
}

// The answers mix two scopes. The fields about some document look through all open documents,
// while the fields about the current document and the locks describe the selected one alone. With
// memory in the second document and the first one selected, the two scopes must differ.
TEST_F(TFileManagerEvents, MemoryEnabledOnlyInTheSecondDocument)
{
    StartTwo();
    Document(1).PageSet().EnableMemory(true);
    Select(0);
    auto enabled = Ask<TMedFileMgr_DocumentEnabledState>("FileMgr_GetMemoryEnabledState");
    EXPECT_TRUE(enabled.EnabledInSomeDocument);
    EXPECT_FALSE(enabled.EnabledInCurrentDocument);
    // Preset to the opposite of what is expected. For a current document without memory the
    // handler has to write the neutral values itself, no lock and an empty tape, instead of
    // leaving those fields alone.
    TMedFileMgr_MemoryState stale;
    stale.CurrentDocumentHasMemory = stale.PlusTotalLock = true;
    stale.MemoryTapeEmpty = false;
    auto memory = Ask<TMedFileMgr_MemoryState>("FileMgr_GetMemoryState", stale);
    EXPECT_TRUE(memory.SomeDocumentHasMemory);
    EXPECT_FALSE(memory.CurrentDocumentHasMemory);
    EXPECT_FALSE(memory.PlusTotalLock);
    EXPECT_TRUE(memory.MemoryTapeEmpty);

    Select(1);
    enabled = Ask<TMedFileMgr_DocumentEnabledState>("FileMgr_GetMemoryEnabledState");
    EXPECT_TRUE(enabled.EnabledInSomeDocument);
    EXPECT_TRUE(enabled.EnabledInCurrentDocument);
}

// Gives the current document a distinct value for the fields that can be set directly: the plus
// lock but not the minus lock, automatic annotation on, and one entry of 5 so that the memory tape
// is no longer empty.
TEST_F(TFileManagerEvents, TheMemoryStateOfTheCurrentDocument)
{
    StartTwo();
    TQvFile &doc = Document(1);
    doc.PageSet().EnableMemory(true);
    doc.Side().MemPlusTotalLock();
    doc.Side().SetAutoAnnotMemTotalState(true);
    doc.MemoryCalculator()->MemoryPlus(QStringLiteral("5"), 0, u'D', QStringLiteral("DE"), QString(), QString());
    const auto memory = Ask<TMedFileMgr_MemoryState>("FileMgr_GetMemoryState");
    EXPECT_TRUE(memory.SomeDocumentHasMemory);
    EXPECT_TRUE(memory.CurrentDocumentHasMemory);
    EXPECT_TRUE(memory.PlusTotalLock);
    EXPECT_FALSE(memory.MinusTotalLock);
    EXPECT_TRUE(memory.AutoAnnotateTotal);
    EXPECT_FALSE(memory.MemoryTapeEmpty);
    // Visibility and entry-to-entry depend on more than this test sets up, so the answer is
    // compared with what the document itself says instead of a fixed value.
    EXPECT_EQ(memory.MemoryTapeVisible, doc.PageSet().IsMemoryTapeVisible());
    EXPECT_EQ(memory.EntryToEntryPossible, doc.States().CanDoMemEntryToEntry());
}

// The side tape and its lock are both set in the first document while the second is current. The
// tape must then be reported for some document, but the lock must stay false until its own
// document is selected.
TEST_F(TFileManagerEvents, TheSideTapeStateWalksTheDocuments)
{
    StartTwo();
    Document(0).PageSet().EnableSideTape(true);
    Document(0).Side().CopyToSideLock();
    auto side = Ask<TMedFileMgr_SideTapeState>("FileMgr_GetSideTapeState");
    EXPECT_TRUE(side.SomeDocumentHasSideTape);
    EXPECT_FALSE(side.CurrentDocumentHasSideTape);
    EXPECT_FALSE(side.CopyToSideLock) << "the lock of another document";
    Select(0);
    side = Ask<TMedFileMgr_SideTapeState>("FileMgr_GetSideTapeState");
    EXPECT_TRUE(side.CurrentDocumentHasSideTape);
    EXPECT_TRUE(side.CopyToSideLock);
    EXPECT_FALSE(side.SessionActive);
}

TEST_F(TFileManagerEvents, TheTableStateWithoutTables)
{
    StartTwo();
    // Each field starts at the opposite of its expected answer, for example 4 decimal places where
    // 0 is expected. Any field the handler skips when there is no table therefore shows up as a
    // failure.
    TMedFileMgr_TableState stale;
    stale.CurrentDocumentHasTables = stale.SomeDocumentHasTables = stale.CopyToTableLock = stale.TableVisible = true;
    stale.ColumnTotalShown = stale.ColumnHasOwnDecimals = true;
    stale.CurrentTableEmpty = false;
    stale.ColumnDecimalPlaces = 4;
    const auto table = Ask<TMedFileMgr_TableState>("FileMgr_GetTableState", stale);
    EXPECT_TRUE(table.CurrentTableEmpty);
    EXPECT_FALSE(table.CurrentDocumentHasTables);
    EXPECT_FALSE(table.SomeDocumentHasTables);
    EXPECT_FALSE(table.CopyToTableLock);
    EXPECT_FALSE(table.TableVisible);
    EXPECT_FALSE(table.ColumnTotalShown);
    EXPECT_FALSE(table.ColumnHasOwnDecimals);
    EXPECT_EQ(table.ColumnDecimalPlaces, 0);
}

// The three documents cover the cases around the filter: modified but empty, filled but
// unmodified, and both filled and modified. Just the third may be in the filtered list, while the
// list of open files names all three in document order.
TEST_F(TFileManagerEvents, TheListsOfFiles)
{
    Start();
    Manager->NewFile();
    Manager->NewFile();
    Document(0).SetModified(); // modified, empty
    Keys.Type(Document(1).MainTape(), QStringLiteral("4+"), true);
    // Has to follow the typing, which marks the document as modified. The two ASSERTs below
    // confirm the setup: typing did set the flag, and clearing it did not empty the document.
    Document(1).ClearModified(); // data, unmodified
    Keys.Type(Document(2).MainTape(), QStringLiteral("6+"), true); // data, modified
    ASSERT_TRUE(Document(2).IsModified());
    ASSERT_FALSE(Document(1).IsEmpty());

    EXPECT_EQ(AskList("FileMgr_GetListOfModifiedNonEmptyFiles"), QStringList{QStringLiteral("Untitled(3)")});
    EXPECT_EQ(AskList("FileMgr_GetListOfOpenFiles"),
              (QStringList{QStringLiteral("Untitled(1)"), QStringLiteral("Untitled(2)"), QStringLiteral("Untitled(3)")}));
}

// Three documents result although Start(), two Open() calls and NewFile() would add up to four:
// the untouched untitled document gives way to the first opened file, which takes number 1. That
// is why the new one is Untitled(3).
TEST_F(TFileManagerEvents, TheCurrentFileStateListsEveryDocumentByItsNumber)
{
    Start();
    ASSERT_TRUE(Open(WriteDocument(QStringLiteral("a=b.tlv"))));
    ASSERT_TRUE(Open(WriteDocument(QStringLiteral("R&D.tlv"))));
    Manager->NewFile();
    // Memory goes to the first document and the side tape to the third, with the second selected.
    // Both must then be reported for another document and neither for this one.
    Document(0).PageSet().EnableMemory(true);
    Document(2).PageSet().EnableSideTape(true);
    Select(1);

    TFileStateVariables state;
    // Left-over contents the handler must replace: the entry numbered 9 may not survive in the
    // list, and the two flags set on the next line have to come back false.
    state.OpenDocuments = {{QStringLiteral("stale"), 9}};
    state.MemoryInThisDocument = state.AuxInOtherDocument = true;
    ASSERT_TRUE(App.Handle(QStringLiteral("FileMgr_GetCurrentFileState"), nullptr, &state));
    const std::vector<TOpenDocumentEntry> expected{
        {Path(QStringLiteral("a=b.tlv")), 1}, {Path(QStringLiteral("R&D.tlv")), 2}, {QStringLiteral("Untitled(3)"), 3}};
    EXPECT_EQ(state.OpenDocuments, expected);
    EXPECT_EQ(state.CurrentNumber, 2);
    EXPECT_EQ(state.FileName, Path(QStringLiteral("R&D.tlv")));
    EXPECT_FALSE(state.MemoryInThisDocument);
    EXPECT_TRUE(state.MemoryInOtherDocument);
    EXPECT_FALSE(state.SideTapeInThisDocument);
    EXPECT_TRUE(state.SideTapeInOtherDocument);
    EXPECT_FALSE(state.AuxInThisDocument);
    EXPECT_FALSE(state.AuxInOtherDocument);
    EXPECT_FALSE(state.TablesInThisDocument);
    EXPECT_FALSE(state.TablesInOtherDocument);

    // The same state object is used again without a reset. Memory now belongs to the current
    // document and to no other, so one flag must turn on and the other, still true from the first
    // call, must turn off.
    Select(0);
    App.Handle(QStringLiteral("FileMgr_GetCurrentFileState"), nullptr, &state);
    EXPECT_EQ(state.CurrentNumber, 1);
    EXPECT_TRUE(state.MemoryInThisDocument);
    EXPECT_FALSE(state.MemoryInOtherDocument);
}

// Covers events that combine all documents, whichever is current: a yes if one of them says yes, a
// maximum of 0 columns without tables, the largest required width, and a setting applied to each.
TEST_F(TFileManagerEvents, AnswersOverEveryDocument)
{
    StartTwo();
    // Preset to true, and the 7 below likewise, so that the result has to come from the handler
    // even when no document contributes anything.
    EXPECT_FALSE(Ask<TMedBoolean>("FileMgr_IsGridIPEBugHeight", TMedBoolean(true)).Value)
        << "no document answers true";
    EXPECT_EQ(Ask<TMedInteger>("FileMgr_GetMaxNumOfEnabledTableDataCols", TMedInteger(7)).Value, 0);
    int widest = 0;
    for (const auto &doc : Manager->Documents())
        widest = std::max(widest, doc->PageSet().GetRequiredFileDisplayWidth());
    EXPECT_EQ(Ask<TMedInteger>("FileMgr_GetRequiredFileDisplayWidth").Value, widest);

    // The switch goes in as the input object and no output object is passed. The loop then looks
    // at both documents, because setting the mode in the current one alone would not be enough.
    const TMedBoolean on(true);
    App.Handle(QStringLiteral("FileMgr_SetAddingMachineCentsMode"), &on, nullptr);
    for (const auto &doc : Manager->Documents())
        EXPECT_TRUE(doc->MainTape().TapeSettings().IsAddingMachineCents()) << doc->FileName().toStdString();
}

// These names are registered but do nothing. The typed entry gives the current document contents
// and a modified mark, so closing, saving or changing it would show in the numbers, the captions,
// the lines or the mark.
TEST_F(TFileManagerEvents, TheFiveEmptyHandlersChangeNothing)
{
    StartTwo();
    Keys.Type(Current().MainTape(), QStringLiteral("3+"), true);
    // Both snapshots are taken after the typing, which may itself change the captions.
    const auto before = DocumentLines(Current());
    const auto captions = Files.Captions();
    for (const char *name : {"FileMgr_CloseAllFiles", "FileMgr_SaveAllFiles", "FileMgr_PrintPreviewVisibleDocument",
                             "FileMgr_ViewDocument", "FileMgr_SetNumberOfTableDecimalPlaces"}) {
        ASSERT_TRUE(App.IsHandled(QString::fromLatin1(name))) << name;
        // A real input object is passed, so that doing nothing can't be put down to a missing one.
        TMedInteger in(1);
        App.Handle(QString::fromLatin1(name), &in, nullptr);
        EXPECT_EQ(Numbers(), (std::vector<int>{1, 2})) << name;
        EXPECT_EQ(Files.Captions(), captions) << name;
        EXPECT_EQ(DocumentLines(Current()), before) << name;
        EXPECT_TRUE(Current().IsModified()) << name;
    }
}

// --- Events handed to the current document -------------------------------------------------

TEST_F(TFileManagerEvents, ForwardedEventsReachOnlyTheCurrentDocument)
{
    StartTwo();
    const TMedBoolean on(true);
    App.Handle(QStringLiteral("FileMgr_EnableMemory"), &on, nullptr);
    EXPECT_TRUE(Document(1).States().IsMemoryEnabled());
    EXPECT_FALSE(Document(0).States().IsMemoryEnabled());

    // Builds on the memory enabled above: the event looks for a tape of this name in the current
    // document. The visible file name asked for below stays that of the document, Untitled(2),
    // although its memory tape is showing.
    const TMedString memory(QStringLiteral("Memory"));
    App.Handle(QStringLiteral("FileMgr_SetVisibleDocByTapeName"), &memory, nullptr);
    EXPECT_TRUE(Document(1).PageSet().IsMemoryTapeVisible()) << "shows the tape of that name";
    EXPECT_EQ(Ask<TMedInteger>("FileMgr_GetVisibleDocumentType").Value, 1);
    EXPECT_EQ(Ask<TMedString>("FileMgr_GetVisibleFileName").Value, QStringLiteral("Untitled(2)"));
}

// Wherever false is expected the answer starts at true, so an event that writes nothing fails. The
// last check selects the untouched first document and shows that the answer follows the selection.
TEST_F(TFileManagerEvents, TheThreeEventsNamedOtherwise)
{
    StartTwo();
    EXPECT_TRUE(Ask<TMedBoolean>("FileMgr_IsCurrentFileEmpty").Value);
    EXPECT_FALSE(Ask<TMedBoolean>("FileMgr_IsCurrentFileModified", TMedBoolean(true)).Value);
    Keys.Type(Current().MainTape(), QStringLiteral("8+"), true);
    EXPECT_FALSE(Ask<TMedBoolean>("FileMgr_IsCurrentFileEmpty", TMedBoolean(true)).Value);
    EXPECT_TRUE(Ask<TMedBoolean>("FileMgr_IsCurrentFileModified").Value);
    Select(0);
    EXPECT_TRUE(Ask<TMedBoolean>("FileMgr_IsCurrentFileEmpty").Value) << "the other document";
}

TEST_F(TFileManagerEvents, MoreAuxiliaryTapesWhileTheDocumentCanTakeThem)
{
    Start();
    EXPECT_TRUE(Ask<TMedBoolean>("FileMgr_GetMoreAuxCalcsAvailable").Value);
    // EnableNewAuxTape() returns the name of the tape it added and an empty text once no more fit.
    // The work is done in the condition, and the loop ends by reaching the document's limit, so
    // the test does not depend on how many tapes that is.
    while (!Current().PageSet().EnableNewAuxTape().isEmpty()) {
    }
    EXPECT_FALSE(Ask<TMedBoolean>("FileMgr_GetMoreAuxCalcsAvailable", TMedBoolean(true)).Value);
}

// First asks about tables while there are none and checks that the asking did not create one, then
// adds the single table a document can have. The page count goes from 1 to 2 with it.
TEST_F(TFileManagerEvents, TableAnswersOfADocumentWithoutATable)
{
    Start();
    EXPECT_TRUE(Ask<TMedBoolean>("FileMgr_IsCurrentTableUndefined").Value);
    EXPECT_EQ(Ask<TMedString>("FileMgr_GetCurrentTableName", TMedString(QStringLiteral("x"))).Value, QString());
    // Again the opposite of the expected answer, so both fields must be written even though there
    // is no table to read them from.
    TMedFileMgr_ConfigTableMenuDecisionInfo stale;
    stale.TableUndefined = false;
    stale.ColumnTotalShown = true;
    const auto config = Ask<TMedFileMgr_ConfigTableMenuDecisionInfo>("FileMgr_GetConfigTableMenuDecisionInfo", stale);
    EXPECT_TRUE(config.TableUndefined);
    EXPECT_FALSE(config.ColumnTotalShown);
    EXPECT_FALSE(Current().States().AreTablesEnabled());
    EXPECT_EQ(Current().PageSet().GetPageCount(), 1) << "no table page";

    EXPECT_EQ(Ask<TMedString>("FileMgr_EnableNewTable").Value, QStringLiteral("Table A"));
    EXPECT_EQ(Ask<TMedString>("FileMgr_GetCurrentTableName").Value, QStringLiteral("Table A"));
    // The refusal is reported as an empty name, and the preset x must be overwritten with it. A
    // caller can tell by this alone that no table was added.
    EXPECT_EQ(Ask<TMedString>("FileMgr_EnableNewTable", TMedString(QStringLiteral("x"))).Value, QString())
        << "one table only";
    EXPECT_TRUE(Current().States().AreTablesEnabled());
    EXPECT_EQ(Current().PageSet().GetPageCount(), 2);
}

// The documents' questions reach the application only through the relays:
// when nobody there answers, a document keeps its own fallbacks.
TEST_F(TFileManagerEvents, UnansweredRelaysLeaveTheDocumentsFallbacks)
{
    Start();
    const TQvFile &doc = Current();
    EXPECT_EQ(doc.Relays().FetchStartupDecimalPlaces(), 2);
    EXPECT_EQ(doc.Relays().GetDefaultDataEntryOption(), 1);
    EXPECT_EQ(doc.Relays().FetchDefaultTrigUnits(), QLatin1Char('D'));
    EXPECT_TRUE(doc.Relays().GetAkeyIsPluskeyOption());
    EXPECT_TRUE(doc.Relays().GetShowingThousandSeparator());
    EXPECT_EQ(doc.Relays().GetGrandTotalCreationDisplayState(), QStringLiteral("SL"));
    // The font is passed by reference and serves as its own fallback: with no answer the family
    // set here must still be there afterwards.
    QFont font(QStringLiteral("Kept"));
    doc.Relays().GetTapeScreenFont(font);
    EXPECT_EQ(font.family(), QStringLiteral("Kept"));

    // The handler is added while the document is already open. Getting 4 instead of the fallback 2
    // from the same call shows that the question goes out again each time and that an earlier
    // unanswered one is not remembered.
    App.AddTyped<TMedParam, TMedInteger>(QStringLiteral("ApplCtl_GetStartupDecimalPlaces"),
                                         [](const TMedParam *, TMedInteger *out) { out->Value = 4; });
    EXPECT_EQ(doc.Relays().FetchStartupDecimalPlaces(), 4) << "answered through the relay";
}
