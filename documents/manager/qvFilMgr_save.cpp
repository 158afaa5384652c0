// The open-documents manager: the four saves. Each answers why the file
// was not written, or nothing when it was.
#include "qvFilMgr.h"

#include "FileIdentity.h"
#include "qvFilObj.h"

namespace {

// Passes each save to the document's FileIO and returns its message. Both ways of saving under a
// new name end in SaveDocumentAs, which refuses a name held by another open document and refreshes
// the tab caption.
const QString &SameNameRefusal()
{
    static const QString text = QStringLiteral("Save not done. Another open file has the same file name.");
    return text;
}

QString NoFileNameYet(const TQvFile &document)
{
    return QStringLiteral("The document \"%1\" has no file name yet.").arg(document.FileName());
}

} // namespace

QString TFileManager::SaveCurrentFile()
{
    if (!m_current)
        return QStringLiteral("No document is open.");
    return m_current->FileIO().Save().Message;
}

QString TFileManager::SaveFileByName(const QString &fileName)
{
    TQvFile *document = FindDocumentByName(fileName);
    if (!document)
        return QStringLiteral("No open document has the file name \"%1\".").arg(fileName);
    // Untitled documents carry their caption as a name, so the lookup can find one that has no
    // file yet.
    if (document->IsUntitled())
        return NoFileNameYet(*document);
    return document->FileIO().Save().Message;
}

QString TFileManager::SaveCurrentFileAs(const QString &newFileName)
{
    if (!m_current)
        return QStringLiteral("No document is open.");
    return SaveDocumentAs(*m_current, newFileName);
}

QString TFileManager::SaveFileByNameAs(const QString &currentFileName, const QString &newFileName)
{
    TQvFile *document = FindDocumentByName(currentFileName);
    // Tested before the missing-document case, so a taken new name is refused even if
    // currentFileName is not open; with document null, any holder counts as another.
    if (TQvFile *holder = FindDocumentByName(FileIdentity::AbsoluteName(newFileName)); holder && holder != document)
        return SameNameRefusal();
    if (!document)
        return QStringLiteral("No open document has the file name \"%1\".").arg(currentFileName);
    return SaveDocumentAs(*document, newFileName);
}

QString TFileManager::SaveDocumentAs(TQvFile &document, const QString &newFileName)
{
    const QString name = FileIdentity::AbsoluteName(newFileName);
    // The document may hold this name itself: saving it under its own name is allowed.
    if (TQvFile *holder = FindDocumentByName(name); holder && holder != &document)
        return SameNameRefusal();
    const TDocumentFileResult written = document.FileIO().SaveAs(name);
    // Runs after a failed write too, taking whatever name the document has then.
    SetTabCaption(FindTabSheet(document.DocumentNumber()), document.FileName(), document.DocumentNumber());
    return written.Message;
}
