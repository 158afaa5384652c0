// The open-documents manager: the documents and their tabs, numbers,
// captions, switching and the tab look.
#include "qvFilMgr.h"

#include "FileIdentity.h"
#include "qvFilObj.h"
#include "qxGloTyp_records.h"

#include <QFileInfo>

#include <algorithm>

TFileManager::TFileManager(TStMediator &applicationMediator, IFilePageControl &filePages,
                           const QString &startupFileName, std::shared_ptr<ITextMetrics> metrics)
    : m_applicationMediator(applicationMediator), m_filePages(filePages), m_startupFileName(startupFileName),
      m_metrics(std::move(metrics))
{
    // The handlers are in place before the first document is created, and the visible file is
    // announced only at the end, when m_current and the tab look are settled.
    RegisterDocumentEvents();
    RegisterEvents();
    m_filePages.SetOnChange([this] { FilesPageChange(); });
    m_filePages.SetOnChanging([this] { return FilesPageChanging(); });

    QString name = FileIdentity::AbsoluteName(startupFileName);
    if (!name.isEmpty() && !QFileInfo::exists(name))
        name.clear();
    std::unique_ptr<TQvFile> document = CreateDocument(name);
    if (!document) // the file could not be read: an untitled document instead
        document = CreateDocument(name = QString());
    m_current = &AddDocument(std::move(document));
    UpdateTabLook(true);
    // The name is empty in three cases: no startup file was given, it does not exist, or it could
    // not be read and the call above cleared the name.
    if (name.isEmpty())
        ApplyShutdownConfig(*m_current);
    SendVisibleFileChanged();
}

TFileManager::~TFileManager()
{
    // Removing a sheet may report a change of the active tab: it must not
    // reach this manager or a freed document.
    m_filePages.SetOnChange(nullptr);
    m_filePages.SetOnChanging(nullptr);
    m_current = nullptr;
    // Each round removes the last document together with its sheet. m_current is already null, so
    // nothing can reach a document being destroyed through it.
    while (!m_documents.empty())
        RemoveDocument(m_documents.back()->DocumentNumber());
    // Only now, so the handlers are still registered while the documents are being destroyed.
    UnregisterDocumentEvents();
    UnregisterEvents();
}

int TFileManager::GetDocumentTabCount() const
{
    return m_filePages.SheetCount();
}

int TFileManager::GetCurrentDocumentPageCount(int defaultCount) const
{
    return m_current ? m_current->PageSet().GetPageCount() : defaultCount;
}

TQvFile *TFileManager::FindDocumentByNumber(int number) const
{
    for (const auto &document : m_documents)
        if (document->DocumentNumber() == number)
            return document.get();
    return nullptr;
}

TQvFile *TFileManager::FindDocumentByName(const QString &fileName) const
{
    if (fileName.isEmpty())
        return nullptr;
    for (const auto &document : m_documents) {
        // An untitled document's name is no file: only that very name.
        const bool same = document->IsUntitled() ? document->FileName() == fileName
                                                 : FileIdentity::SameFile(document->FileName(), fileName);
        if (same)
            return document.get();
    }
    return nullptr;
}

// A sheet's tag holds the number of its document; this is the only tie between the two. The result
// is -1 when no sheet has the number, which SetTabCaption and RemoveDocument allow for.
int TFileManager::FindTabSheet(int number) const
{
    for (int i = 0; i < m_filePages.SheetCount(); ++i)
        if (m_filePages.SheetTag(i) == number)
            return i;
    return -1;
}

// One above the highest number in use, so gaps are not filled: 1, 2 and 4 give 5. The first
// document gets 1.
int TFileManager::NextDocumentNumber() const
{
    int highest = 0;
    for (const auto &document : m_documents)
        highest = std::max(highest, document->DocumentNumber());
    return highest + 1;
}

QString TFileManager::TabCaption(const QString &fileName, int number)
{
    if (fileName.isEmpty())
        return QStringLiteral("Untitled(%1)").arg(number);
    QString name = QFileInfo(fileName).fileName();
    if (name.size() <= MaxCaptionLength)
        return name;
    // Lengths count UTF-16 units, and the three dots come on top of MaxCaptionLength.
    qsizetype cut = MaxCaptionLength;
    // A surrogate pair stays whole.
    if (name.at(cut - 1).isHighSurrogate())
        --cut;
    return name.left(cut) + QStringLiteral("...");
}

void TFileManager::SetTabCaption(int index, const QString &fileName, int number)
{
    if (index >= 0)
        m_filePages.SetSheetCaption(index, TabCaption(fileName, number));
}

// --- Switching -------------------------------------------------------------------------

void TFileManager::SetCurrentDocument(int number)
{
    TQvFile *document = FindDocumentByNumber(number);
    // An unknown number leaves the current document as it is, and choosing the current one again
    // sends no second notice.
    if (!document || document == m_current)
        return;
    m_current = document;
    SendVisibleFileChanged();
}

// Runs while the tab being left is still the active one, so it is that tab that loses its
// highlight. The change is never refused.
bool TFileManager::FilesPageChanging()
{
    if (m_filePages.ActiveIndex() >= 0)
        UpdateTabLook(false);
    return true;
}

// The current document is set first, since the steps after the tab look act on m_current.
void TFileManager::FilesPageChange()
{
    const int active = m_filePages.ActiveIndex();
    if (active >= 0)
        SetCurrentDocument(m_filePages.SheetTag(active));
    UpdateTabLook(true);
    if (m_current) {
        m_current->PageSet().RevealVisibleFocusCell();
        // The keys typed next are for the document now shown, wherever the
        // focus was before.
        m_current->PageSet().SetFocusToVisibleDocument();
    }
}

void TFileManager::SelectDocument(int number)
{
    const int index = FindTabSheet(number);
    if (index < 0)
        return;
    m_filePages.SetActiveTabHighlighted(false);
    m_filePages.SetActiveIndex(index);
    // Called directly, so the switch does not depend on the control reporting a change made from
    // code. If it does report it, the second run finds the document already current and sends no
    // further notice.
    FilesPageChange();
}

void TFileManager::MoveToTab(int index)
{
    FilesPageChanging();
    m_filePages.SetActiveIndex(index);
    FilesPageChange();
}

void TFileManager::ToggleOpenFiles()
{
    const int count = m_filePages.SheetCount();
    // Wraps round at the end: with three tabs, index 2 is followed by 0.
    if (count > 1)
        MoveToTab((m_filePages.ActiveIndex() + 1) % count);
}

void TFileManager::ToggleBackOpenFiles()
{
    const int count = m_filePages.SheetCount();
    // Adding the count keeps the value from going negative: with three tabs, index 0 gives 2.
    if (count > 1)
        MoveToTab((m_filePages.ActiveIndex() + count - 1) % count);
}

// A tab height of 1 doubles as the mark of the single-document look. The focus is noted before the
// tabs are changed and restored after it.
void TFileManager::UpdateTabLook(bool highlight)
{
    m_filePages.NoteFocus();
    const int count = m_filePages.SheetCount();
    bool switched = false;
    if (count == 1) {
        // Read before the new size is set, as afterwards the old look could no longer be told.
        // Documents are refreshed only when the look really changes.
        switched = m_filePages.TabHeight() != 1;
        m_filePages.SetTabSize(1, 1);
        m_filePages.SetActiveTabHighlighted(false);
    } else if (count > 1) {
        switched = m_filePages.TabHeight() == 1;
        m_filePages.SetTabSize(0, 0);
        m_filePages.SetActiveTabHighlighted(highlight);
    }
    if (switched)
        RefreshDocumentTabLooks();
    m_filePages.RestoreFocus();
}

void TFileManager::RefreshDocumentTabLooks()
{
    for (const auto &document : m_documents)
        document->PageSet().RefreshTabLook();
}

// --- The document list -------------------------------------------------------------------

TQvFile &TFileManager::AddDocument(std::unique_ptr<TQvFile> document)
{
    m_documents.push_back(std::move(document));
    return *m_documents.back();
}

// Leaves m_current null when the current document is removed; choosing another one is up to the
// caller.
void TFileManager::RemoveDocument(int number)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [number](const auto &document) { return document->DocumentNumber() == number; });
    if (found == m_documents.end())
        return;
    const int index = FindTabSheet(number);
    // Cleared before the document is freed, so that an event raised meanwhile finds no dangling
    // pointer.
    if (m_current == found->get())
        m_current = nullptr;
    // The document's pages live on the sheet: the document goes first.
    m_documents.erase(found);
    if (index >= 0)
        DetachTabSheet(index);
}

void TFileManager::DetachTabSheet(int index)
{
    if (index < 0 || index >= m_filePages.SheetCount())
        return;
    // Taken before the removal, because indexes behind the removed sheet move down by one. With
    // sheet 3 active, removing sheet 1 makes it 2, and removing sheet 4 leaves it at 3. When the
    // active sheet itself goes, no other is chosen here.
    const int active = m_filePages.ActiveIndex();
    m_filePages.RemoveSheet(index);
    if (index != active && active >= 0)
        m_filePages.SetActiveIndex(index < active ? active - 1 : active);
}

void TFileManager::OnDocumentAdded()
{
    // Two sheets mark the step from the single-document look to visible tabs; further documents do
    // not change it.
    if (m_filePages.SheetCount() != 2)
        return;
    for (const auto &document : m_documents)
        document->PageSet().MakeFocusCellsVisible();
    PostMainFormMessage(UM_CheckHeight);
}

// --- On every document ---------------------------------------------------------------------

void TFileManager::SetThousandSeparators(bool on)
{
    // Reaches the documents open now; one added later is not covered by this call.
    for (const auto &document : m_documents)
        document->Commands().SetThousandSeparators(on);
}

void TFileManager::SetThousandthSeparators(bool on)
{
    for (const auto &document : m_documents)
        document->Commands().SetThousandthSeparators(on);
}

// --- The main window ---------------------------------------------------------------------------

void TFileManager::PostMainFormMessage(int message)
{
    const TOsMsgVariables post(message, 0, 0);
    PostMainFormWindowsMsg(post);
}

void TFileManager::PostMainFormWindowsMsg(const TOsMsgVariables &message) const
{
    // The handler gets the address of the caller's object, which in PostMainFormMessage is a local
    // variable, so the pointer must not be kept beyond the call.
    Relay(QStringLiteral("UI_PostMainFormWindowsMsg"), &message, nullptr);
}

void TFileManager::SendVisibleFileChanged()
{
    Relay(QStringLiteral("UI_VisibleFileChanged"), nullptr, nullptr);
}

// A target without a handler is skipped silently: out stays unchanged and the caller is not told.
void TFileManager::Relay(const QString &target, const TMedParam *in, TMedParam *out) const
{
    if (m_applicationMediator.IsHandled(target))
        m_applicationMediator.Handle(target, in, out);
}
