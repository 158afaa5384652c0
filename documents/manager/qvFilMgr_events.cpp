// The open-documents manager's events, as tables: the public events on the
// application mediator, and the requests its documents send on the manager
// mediator. Registered at creation, removed at destruction (the documents'
// ones first).
#include "qvFilMgr.h"

#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

namespace {

// A handler taking its objects by type: an object of another type, or a
// side left out, reaches it as nullptr.
template <class In, class Out, class F>
TStMediator::THandler Typed(F f)
{
    return [f](const TMedParam *in, TMedParam *out) { f(dynamic_cast<const In *>(in), dynamic_cast<Out *>(out)); };
}

// A save's answer: empty when written, else why not.
void Answer(TMedString *out, const QString &error)
{
    if (out)
        out->Value = error;
}

// The documents' requests the manager passes on, by the target's name.
struct TRelay {
    const char16_t *Name;
    const char16_t *Target;
};

constexpr TRelay Relays[] = {
    {u"FileMgr_GetAddingMachineCentsMode", u"ApplCtl_GetAddingMachineCentsModeState"},
    {u"FileMgr_GetAkeyIsPluskeyOption", u"ApplCtl_GetAkeyIsPluskeyOption"},
    {u"FileMgr_PostMainFormWindowsMsg", u"UI_PostMainFormWindowsMsg"},
    {u"FileMgr_StoreCharsToResend", u"UI_StoreCharsToResend"},
    {u"FileMgr_StoreNewEmbeddedSeriesChars", u"UI_StoreNewEmbeddedSeriesChars"},
    {u"FileMgr_VisibleDocumentChanged", u"UI_VisibleDocumentChanged"},
};

} // namespace

std::vector<TFileManager::TEvent> TFileManager::PublicEvents()
{
    return {
        {QStringLiteral("FileMgr_NewFile"), [this](const TMedParam *, TMedParam *) { NewFile(); }},
        {QStringLiteral("FileMgr_OpenFile"), Typed<TMedString, TMedBoolean>([this](const TMedString *in, TMedBoolean *out) {
             const bool opened = in && OpenFile(in->Value);
             if (out)
                 out->Value = opened;
         })},
        {QStringLiteral("FileMgr_CloseCurrentFile"), [this](const TMedParam *, TMedParam *) { CloseCurrentFile(); }},
        {QStringLiteral("FileMgr_SaveCurrentFile"), Typed<TMedParam, TMedString>([this](const TMedParam *, TMedString *out) {
             Answer(out, SaveCurrentFile());
         })},
        {QStringLiteral("FileMgr_SaveCurrentFileAs"),
         Typed<TMedString, TMedString>([this](const TMedString *in, TMedString *out) {
             Answer(out, in ? SaveCurrentFileAs(in->Value) : QStringLiteral("No file name was given."));
         })},
        {QStringLiteral("FileMgr_SaveFileByName"), Typed<TMedString, TMedString>([this](const TMedString *in, TMedString *out) {
             Answer(out, SaveFileByName(in ? in->Value : QString()));
         })},
        {QStringLiteral("FileMgr_SaveFileByNameAs"),
         Typed<TMedFileMgr_SaveFileAs_DataIn, TMedString>(
             [this](const TMedFileMgr_SaveFileAs_DataIn *in, TMedString *out) {
                 Answer(out, in ? SaveFileByNameAs(in->CurrentFileName, in->NewFileName)
                                : QStringLiteral("No file name was given."));
             })},
        {QStringLiteral("FileMgr_ViewFile"), Typed<TMedInteger, TMedParam>([this](const TMedInteger *in, TMedParam *) {
             if (in)
                 SelectDocument(in->Value);
         })},
        {QStringLiteral("FileMgr_ToggleOpenFiles"), [this](const TMedParam *, TMedParam *) { ToggleOpenFiles(); }},
        {QStringLiteral("FileMgr_ToggleBackOpenFiles"), [this](const TMedParam *, TMedParam *) { ToggleBackOpenFiles(); }},
    };
}

std::vector<TFileManager::TEvent> TFileManager::DocumentEvents()
{
    std::vector<TEvent> events;
    for (const TRelay &relay : Relays)
        events.push_back({QString::fromUtf16(relay.Name),
                          [this, target = QString::fromUtf16(relay.Target)](const TMedParam *in, TMedParam *out) {
                              Relay(target, in, out);
                          }});
    events.push_back({QStringLiteral("FileMgr_OnFilesDocTabsNotShowing"), [this](const TMedParam *, TMedParam *) {
                          if (m_filePages.SheetCount() <= 1)
                              PostMainFormMessage(UM_FitWidthTabsHidden);
                      }});
    return events;
}

void TFileManager::RegisterEvents()
{
    for (TEvent &event : PublicEvents()) {
        m_publicEventNames.push_back(event.Name);
        m_applicationMediator.Add(event.Name, std::move(event.Handler));
    }
}

void TFileManager::UnregisterEvents()
{
    for (const QString &name : m_publicEventNames)
        m_applicationMediator.Remove(name);
    m_publicEventNames.clear();
}

void TFileManager::RegisterDocumentEvents()
{
    for (TEvent &event : DocumentEvents()) {
        m_documentEventNames.push_back(event.Name);
        m_managerMediator.Add(event.Name, std::move(event.Handler));
    }
}

void TFileManager::UnregisterDocumentEvents()
{
    for (const QString &name : m_documentEventNames)
        m_managerMediator.Remove(name);
    m_documentEventNames.clear();
}
