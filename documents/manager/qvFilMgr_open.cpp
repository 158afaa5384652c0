// The open-documents manager: creating, opening, checking and closing
// documents.
#include "qvFilMgr.h"

#include "FileIdentity.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "qvGloPrc_probes.h"
#include "qvMsgSto.h"
#include "qxGloTyp_records.h"
#include "tMultMsg.h"

#include <QFileInfo>

// Manages open documents, each built on its own tab sheet. OpenFile first looks for a document
// already holding the file, then checks the file, then loads it into a lone empty document if
// there is one, and otherwise builds a new document on a new tab. CreateDocument registers
// nothing: the caller passes its result to AddDocument, then selects it and calls OnDocumentAdded.
// Closing the last document resets it to untitled on the same tab instead of removing it.
std::unique_ptr<TQvFile> TFileManager::CreateDocument(const QString &fileName, QString *error)
{
    const int number = NextDocumentNumber();
    // Tested before a sheet is added, so there is nothing to undo; error stays unset on this path.
    if (!fileName.isEmpty() && !QFileInfo::exists(fileName))
        return nullptr;
    const QString caption = TabCaption(fileName, number);
    const int index = m_filePages.AddSheet(QStringLiteral("tshFile%1").arg(number), number, caption);
    // An untitled document takes its tab caption as its name.
    auto document = std::make_unique<TQvFile>(m_filePages.SheetHost(index), &m_managerMediator, number,
                                              fileName.isEmpty() ? caption : fileName, m_metrics);
    if (!fileName.isEmpty() && !document->InitialReadResult()) {
        // A document whose file was not read is no open file.
        if (error)
            *error = document->InitialReadResult().Message;
        // The document goes before its sheet because it was built on that sheet's host.
        document.reset();
        DetachTabSheet(FindTabSheet(number));
        return nullptr;
    }
    return document;
}

void TFileManager::NewFile()
{
    TQvFile &document = AddDocument(CreateDocument(QString()));
    SelectDocument(document.DocumentNumber());
    OnDocumentAdded();
}

// The message doubles as the result: the first test that fails fills it, and an empty one means
// the file can be opened.
bool TFileManager::CheckFileCanBeOpened(const QString &fileName, QString &message)
{
    message.clear();
    const QString quoted = QStringLiteral("File \"%1\"").arg(fileName);
    int version = 0;
    if (!QFileInfo::exists(fileName))
        message = quoted + QStringLiteral(" does not exist.");
    else if (!qvGloPrc::ReadFileVersion(fileName, version))
        message = quoted + QStringLiteral(" is not a Tallivorne file.");
    else if (!qvGloPrc::IsReadableFileVersion(version))
        message = quoted + QStringLiteral(" was created by a later version of Tallivorne.  This version of "
                                          "Tallivorne cannot open it.  To use this file, download and install "
                                          "the latest version of Tallivorne.");
    return message.isEmpty();
}

void TFileManager::ReportOpenFailure(const QString &message)
{
    // Stored before the beep, since the last call shows whatever is stored.
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
    qvMsgSto::ShowLastBeepMessage();
}

void TFileManager::ReportOpenNotices(const QStringList &notices)
{
    if (notices.isEmpty())
        return;
    // What reading found first, then what recalculating the file gathered:
    // the Notify window shows them together once the open is over.
    TZor_MultMsgList &gathered = tMultMsg::MultMsgList();
    // Copied before the clear so these can go back behind the notices: notices A and B with
    // message R give A, blank, B, blank, R.
    const QStringList recalculation = gathered.Messages();
    gathered.Clear();
    for (const QString &notice : notices) {
        gathered.Add(notice);
        gathered.Add(QString());
    }
    for (const QString &message : recalculation)
        gathered.Add(message);
    PostMainFormMessage(qvCalObj::UM_ShowMultipleMessages);
}

// An empty untitled document qualifies even when marked modified; an empty titled one only without
// changes.
bool TFileManager::SoleDocumentCanTakeFile() const
{
    if (m_documents.size() != 1)
        return false;
    const TQvFile &document = *m_documents.front();
    // Closing it would ask nothing: a titled document with changes would
    // ask to be saved.
    return document.IsEmpty() && (document.IsUntitled() || !document.IsModified());
}

// Running pending messages can change the documents, so the caller must repeat its checks
// afterwards.
void TFileManager::LetPendingMessagesRun(TQvFile &document)
{
    document.PageSet().ShowTapeByName(QStringLiteral("Tape"));
    qvCalObj::ProcessPendingMessages();
}

bool TFileManager::OpenFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    // Made absolute so that a relative spelling finds the document already open under the full
    // path.
    const QString name = FileIdentity::AbsoluteName(fileName);
    if (TQvFile *open = FindDocumentByName(name)) {
        SelectDocument(open->DocumentNumber());
        return true;
    }
    // The message names the file as the caller gave it.
    if (QString message; !CheckFileCanBeOpened(fileName, message)) {
        ReportOpenFailure(message);
        return false;
    }

    if (SoleDocumentCanTakeFile()) {
        TQvFile &sole = *m_documents.front();
        LetPendingMessagesRun(sole);
        // What ran meanwhile may have put data into it.
        if (SoleDocumentCanTakeFile()) {
            const TDocumentFileResult read = sole.FileIO().LoadFile(name);
            // A failed read ends the open here; it does not go on to try a new tab.
            if (!read) {
                ReportOpenFailure(read.Message);
                return false;
            }
            // The document keeps its number and tab, so only the caption has to follow the new
            // name.
            SetTabCaption(FindTabSheet(sole.DocumentNumber()), sole.FileName(), sole.DocumentNumber());
            SendVisibleFileChanged();
            sole.PageSet().ResetInplaceEditors();
            sole.PageSet().SetFocusToVisibleDocument();
            ReportOpenNotices(read.Notices);
            return true;
        }
    }

    QString error;
    std::unique_ptr<TQvFile> created = CreateDocument(name, &error);
    if (!created) {
        // Empty when the file vanished after the check above: CreateDocument fills error only for
        // a failed read.
        if (!error.isEmpty())
            ReportOpenFailure(error);
        return false;
    }
    // Ownership moves to the manager here, so only the returned reference is used from now on.
    TQvFile &document = AddDocument(std::move(created));
    SetTabCaption(FindTabSheet(document.DocumentNumber()), document.FileName(), document.DocumentNumber());
    SelectDocument(document.DocumentNumber());
    OnDocumentAdded();
    document.PageSet().ResetInplaceEditors();
    ReportOpenNotices(document.InitialReadResult().Notices);
    return true;
}

void TFileManager::CloseCurrentFile()
{
    if (!m_current)
        return;
    // Kept as a number because moving to another tab may change m_current before the removal.
    const int number = m_current->DocumentNumber();
    if (m_documents.size() == 1) {
        ResetSoleDocument(number);
        // What the last beep said was of the closed document.
        qvMsgSto::SetLastBeepMessage(QString());
        SendVisibleFileChanged();
        m_current->PageSet().SetFocusToVisibleDocument();
        return;
    }
    const int index = FindTabSheet(number);
    // Leaves the closing tab first, for its left neighbour or, from the first tab, the one to its
    // right: index 3 goes to 2, index 0 to 1.
    if (index >= 0 && index == m_filePages.ActiveIndex())
        MoveToTab(index == 0 ? 1 : index - 1);
    RemoveDocument(number);
    if (m_filePages.SheetCount() == 1) {
        UpdateTabLook(false);
        PostMainFormMessage(UM_CheckHeight);
    }
}

void TFileManager::ResetSoleDocument(int number)
{
    TQvFile *document = FindDocumentByNumber(number);
    if (!document)
        return;
    // An empty name with the old number gives the caption a new untitled document with that number
    // would get.
    const QString caption = TabCaption(QString(), number);
    SetTabCaption(FindTabSheet(number), QString(), number);
    document->FileIO().ResetToUntitled(caption);
}

void TFileManager::ApplyShutdownConfig(TQvFile &document)
{
    const QString event = QStringLiteral("ApplCtl_GetFileShutdownConfig");
    // Without a handler nothing would fill the config, so the document keeps its settings.
    if (!m_applicationMediator.IsHandled(event))
        return;
    TFileShutdownConfig config;
    m_applicationMediator.Handle(event, nullptr, &config);
    document.PageSet().ApplyShutdownConfig(config);
}
