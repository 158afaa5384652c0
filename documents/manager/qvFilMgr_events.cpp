// The open-documents manager's events, as tables: the public events on the
// application mediator, and the requests its documents send on the manager
// mediator. Registered at creation, removed at destruction (the documents'
// ones first).
#include "qvFilMgr.h"

#include "MediatorHandlers.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

namespace {

using MediatorHandlers::Typed;

// A save's answer: empty when written, else why not.
void Answer(TMedString *out, const QString &error)
{
    // The save is an argument of this call, so it has already run by the time the output is
    // tested. A sender that passes no string output still gets its file written and only loses the
    // reason for a refusal.
    if (out)
        out->Value = error;
}

// The documents' requests the manager passes on, by the target's name:
// the settings ("ApplCtl_"), the page layout defaults ("PLDefaults_"), the
// divide character rules ("GloObj_") and the main window ("UI_", "gstrUI_").
struct TRelay {
    // The event a document sends on the manager mediator.
    const char16_t *Name;
    // The event dispatched in its place on the application mediator.
    const char16_t *Target;
};

// Targets are spelled out in full because they can't be derived from the names. Most rows only
// swap the prefix, but FileMgr_GetAddingMachineCentsMode goes to a target ending in ModeState, and
// some display states go to "gstrUI_" rather than "UI_". A new request from the documents that
// needs no work by the manager takes just one more row here.
constexpr TRelay Relays[] = {
    {u"FileMgr_GetAddingMachineCentsMode", u"ApplCtl_GetAddingMachineCentsModeState"},
    {u"FileMgr_GetAkeyIsPluskeyOption", u"ApplCtl_GetAkeyIsPluskeyOption"},
    {u"FileMgr_PostMainFormWindowsMsg", u"UI_PostMainFormWindowsMsg"},
    {u"FileMgr_StoreCharsToResend", u"UI_StoreCharsToResend"},
    {u"FileMgr_StoreNewEmbeddedSeriesChars", u"UI_StoreNewEmbeddedSeriesChars"},
    {u"FileMgr_VisibleDocumentChanged", u"UI_VisibleDocumentChanged"},
    {u"FileMgr_ConfirmDeleteTableCol", u"ApplCtl_ConfirmDeleteTableCol"},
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
    {u"FileMgr_ShowTrigUnits", u"UI_ShowTrigUnits"},
    {u"FileMgr_ShowTableDecimalPlacesValue", u"UI_ShowTableDecimalPlacesValue"},
};

} // namespace

// Every handler captures this, so the events must be off the application mediator before the
// manager goes. Inputs and outputs are optional for the sender, which is why each handler that
// uses one tests its pointer first.
std::vector<TFileManager::TEvent> TFileManager::PublicEvents()
{
    return {
        {QStringLiteral("FileMgr_NewFile"), [this](const TMedParam *, TMedParam *) { NewFile(); }},
        {QStringLiteral("FileMgr_OpenFile"), Typed<TMedString, TMedBoolean>([this](const TMedString *in, TMedBoolean *out) {
             // Without an input the && stops before OpenFile, so the answer is false and no
             // document is touched.
             const bool opened = in && OpenFile(in->Value);
             if (out)
                 out->Value = opened;
         })},
        {QStringLiteral("FileMgr_CloseCurrentFile"), [this](const TMedParam *, TMedParam *) { CloseCurrentFile(); }},
        {QStringLiteral("FileMgr_SaveCurrentFile"), Typed<TMedParam, TMedString>([this](const TMedParam *, TMedString *out) {
             // This event takes no input: the file saved is the one of whichever document is
             // current when the event arrives.
             Answer(out, SaveCurrentFile());
         })},
        {QStringLiteral("FileMgr_SaveCurrentFileAs"),
         Typed<TMedString, TMedString>([this](const TMedString *in, TMedString *out) {
             // A request without a name is answered with a message instead of an empty string,
             // since an empty answer would tell the sender that the file was written.
             Answer(out, in ? SaveCurrentFileAs(in->Value) : QStringLiteral("No file name was given."));
         })},
        {QStringLiteral("FileMgr_SaveFileByName"), Typed<TMedString, TMedString>([this](const TMedString *in, TMedString *out) {
             // Unlike the two Save As events, a request without input still goes on, with a null
             // QString as the name, and SaveFileByName decides the answer.
             Answer(out, SaveFileByName(in ? in->Value : QString()));
         })},
        {QStringLiteral("FileMgr_SaveFileByNameAs"),
         Typed<TMedFileMgr_SaveFileAs_DataIn, TMedString>(
             [this](const TMedFileMgr_SaveFileAs_DataIn *in, TMedString *out) {
                 // CurrentFileName picks the open document and NewFileName is where it goes, so
                 // this can save a document other than the current one.
                 Answer(out, in ? SaveFileByNameAs(in->CurrentFileName, in->NewFileName)
                                : QStringLiteral("No file name was given."));
             })},
        {QStringLiteral("FileMgr_ViewFile"), Typed<TMedInteger, TMedParam>([this](const TMedInteger *in, TMedParam *) {
             // The value is a document number, the tag of its tab sheet, and not the position of
             // the tab. Without an input the current document stays.
             if (in)
                 SelectDocument(in->Value);
         })},
        {QStringLiteral("FileMgr_ToggleOpenFiles"), [this](const TMedParam *, TMedParam *) { ToggleOpenFiles(); }},
        {QStringLiteral("FileMgr_ToggleBackOpenFiles"), [this](const TMedParam *, TMedParam *) { ToggleBackOpenFiles(); }},
    };
}

std::vector<TFileManager::TEvent> TFileManager::DocumentEvents()
{
    // The result joins one handler per row of Relays with the one request the manager deals with
    // itself.
    std::vector<TEvent> events;
    // The target is converted to a QString once, here, and held by value in the handler, so a
    // dispatch converts nothing and doesn't depend on the loop variable.
    for (const TRelay &relay : Relays)
        events.push_back({QString::fromUtf16(relay.Name),
                          [this, target = QString::fromUtf16(relay.Target)](const TMedParam *in, TMedParam *out) {
                              // The document's own in and out objects are passed on, so an answer
                              // written by the application's handler lands directly in the
                              // document's output with no copying back.
                              Relay(target, in, out);
                          }});
    // This request has no row in Relays because the manager must first look at its own tabs.
    events.push_back({QStringLiteral("FileMgr_OnFilesDocTabsNotShowing"), [this](const TMedParam *, TMedParam *) {
                          // With two sheets or more nothing is posted; with one sheet or none the
                          // main window gets UM_FitWidthTabsHidden.
                          if (m_filePages.SheetCount() <= 1)
                              PostMainFormMessage(UM_FitWidthTabsHidden);
                      }});
    return events;
}

void TFileManager::RegisterEvents()
{
    // The tables are taken by value on purpose: the elements of a braced list are const, and from
    // a const table the std::move below would quietly copy the handlers instead of moving them.
    for (std::vector<TEvent> table : {PublicEvents(), AnsweredEvents(), WordEvents(), ForwardedEvents()})
        for (TEvent &event : table) {
            // The name is kept so that UnregisterEvents can remove exactly what was added, without
            // building the tables again.
            m_publicEventNames.push_back(event.Name);
            // Only the handler is moved; the name is still needed intact as the key in the same
            // call.
            m_applicationMediator.Add(event.Name, std::move(event.Handler));
        }
}

void TFileManager::UnregisterEvents()
{
    // Removal goes by name alone, so an event added outside RegisterEvents is not covered by this
    // list.
    for (const QString &name : m_publicEventNames)
        m_applicationMediator.Remove(name);
    // With the list emptied, a second call removes nothing, and a later registration starts
    // without stale names.
    m_publicEventNames.clear();
}

void TFileManager::RegisterDocumentEvents()
{
    // These go on the manager's own mediator, so they need their own list of names. The loop keeps
    // the returned vector alive until it ends, which allows the handlers to be moved out of it.
    for (TEvent &event : DocumentEvents()) {
        m_documentEventNames.push_back(event.Name);
        m_managerMediator.Add(event.Name, std::move(event.Handler));
    }
}

void TFileManager::UnregisterDocumentEvents()
{
    // From here on a document's request finds none of these handlers on the manager mediator, so
    // nothing more is relayed on its behalf.
    for (const QString &name : m_documentEventNames)
        m_managerMediator.Remove(name);
    m_documentEventNames.clear();
}
