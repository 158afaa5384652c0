/*
 * Carries out opening, saving, closing and reopening by sending named events to the window's
 * messages and acting on the replies. After an open or a save the caption, the last folder and the
 * recently used list change only when the reply reports success; early returns leave them alone.
 * Save passes an untitled document on to Save As, and closing may go through a save first. Decimal
 * places still waiting in the boxes are applied before a document is left, written or judged as
 * modified, so they reach the document they were meant for.
 */
#include "CalcFiles.h"

#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "Calculat.h"
#include "FileIdentity.h"
#include "StMediator.h"
#include "WindowUpdatesHeld.h"
#include "qvAplCtl.h"
#include "qvGloPrc_probes.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

namespace {

const QString CaptionPrefix = QStringLiteral("Tallivorne - ");
// One accelerator per Reopen item, as many as the list may hold names.
const QString ReopenAccelerators = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// Open and Save As share the filters and the suffix from here; title, folder, proposed name and
// mode are what differ.
TFileDialogRequest DialogRequest(const QString &title, const QString &folder, const QString &fileName, bool save)
{
    return {title,
            folder,
            fileName,
            {QStringLiteral("Tallivorne files (*.tlv *.qvn)"), QStringLiteral("All files (*)")},
            QStringLiteral("tlv"),
            save};
}

// Blocks until the dialog closes. Cancelling and accepting without a selection both give an empty
// name, which the callers take as a cancel.
QString RunPlatformFileDialog(QWidget *owner, const TFileDialogRequest &request)
{
    QFileDialog dialog(owner, request.Title, request.Folder);
    dialog.setNameFilters(request.Filters);
    // A name typed without a suffix gets this one: "budget" is returned as "budget.tlv".
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (request.Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question is left to the dialog, as SaveFileAs asks none of its own.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString FolderOf(const QString &fileName)
{
    return QFileInfo(fileName).absolutePath();
}

void ShowRefusal(const QString &text)
{
    ShowMessageBox(text, QStringLiteral("Tallivorne - Notify"), TMsgButtons::Ok, TMsgIcon::Warning);
}

} // namespace

TCalcFiles::TCalcFiles(TfrmCalc &window) : m_window(window) {}

TCalcFiles::~TCalcFiles() = default;

// After the swap the parameter holds the former handler, which a caller can pass back later to
// restore it.
TCalcFiles::TFileDialogHandler TCalcFiles::SetFileDialogHandler(TFileDialogHandler handler)
{
    std::swap(handler, m_dialogHandler);
    return handler;
}

QString TCalcFiles::RunFileDialog(const TFileDialogRequest &request) const
{
    return m_dialogHandler ? m_dialogHandler(request) : RunPlatformFileDialog(&m_window, request);
}

QString TCalcFiles::CurrentFileName() const
{
    TMedString name;
    m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentFileName"), nullptr, &name);
    return name.Value;
}

bool TCalcFiles::IsUntitled(const QString &fileName) const
{
    // The current document's own flag; another document by its name.
    TFileStateVariables state;
    // Both conditions count: an unanswered message says nothing about the document, and the flag
    // of another document would send the save the wrong way.
    if (m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentFileState"), nullptr, &state) &&
        state.FileName == fileName)
        return state.Untitled;
    return qvGloPrc::IsUntitledName(fileName);
}

void TCalcFiles::FileUsed(const QString &fileName)
{
    m_window.State().LastFolder = FolderOf(fileName);
    qxGloObj::ApplControlData()->AddMruFile(fileName);
}

// --- Opening ----------------------------------------------------------------------------------------

void TCalcFiles::ShowOpenDialog()
{
    const TApplControlData &settings = *qxGloObj::ApplControlData();
    // The starting folder is the first one that is not empty: this window's last folder, the last
    // folder in the settings, then the documents folder.
    QString folder = m_window.State().LastFolder;
    if (folder.isEmpty())
        folder = settings.GetLastFileFolder();
    if (folder.isEmpty())
        folder = settings.DocumentFilesFolder();
    const QString chosen =
        RunFileDialog(DialogRequest(QStringLiteral("Open Tallivorne File"), folder, QString(), false));
    if (chosen.isEmpty())
        return;
    // Set before the file is opened, so the next dialog starts here even when the manager refuses
    // the file.
    m_window.State().LastFolder = FolderOf(chosen);
    OpenFile(chosen);
}

void TCalcFiles::OpenFile(const QString &fileName)
{
    const QString event = QStringLiteral("FileMgr_OpenFile");
    if (!m_window.Mediator().IsHandled(event))
        return;
    // The manager keeps the names it opens absolute; the caption, the
    // folder and the list take the same name.
    const QString name = FileIdentity::AbsoluteName(fileName);
    // The document shown until now keeps what its boxes show.
    m_window.Decimals().ApplyWaitingPlaces();
    const TMedString in(name);
    TMedBoolean opened;
    {
        // The inner block ends held right after the message, before the caption and the list
        // change.
        const TWindowUpdatesHeld held(m_window);
        m_window.Messages().Send(event, &in, &opened);
    }
    // A refusal was reported by the manager.
    if (!opened.Value)
        return;
    m_window.Display().SetCaption(CaptionPrefix + QFileInfo(name).fileName());
    FileUsed(name);
}

// --- Saving -------------------------------------------------------------------------------------------

TMsgResult TCalcFiles::SaveFile(const QString &fileName)
{
    m_window.Decimals().ApplyWaitingPlaces();
    if (IsUntitled(fileName))
        return SaveFileAs(fileName);
    const TMedString in(fileName);
    TMedString error;
    // An unanswered event returns Cancel silently, while an error text is shown first. Callers
    // that close a document rely on Yes meaning that the file was written.
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_SaveFileByName"), &in, &error))
        return TMsgResult::Cancel;
    if (!error.Value.isEmpty()) {
        ShowRefusal(error.Value);
        return TMsgResult::Cancel;
    }
    FileUsed(fileName);
    return TMsgResult::Yes;
}

TMsgResult TCalcFiles::SaveFileAs(const QString &fileName)
{
    const QString event = QStringLiteral("FileMgr_SaveFileByNameAs");
    // Asked before the dialog, so that nobody picks a name that nothing can save under.
    if (!m_window.Mediator().IsHandled(event))
        return TMsgResult::Cancel;
    m_window.Decimals().ApplyWaitingPlaces();
    QString folder = m_window.State().LastFolder;
    if (folder.isEmpty())
        folder = qxGloObj::ApplControlData()->DocumentFilesFolder();
    // An untitled document proposes no name, while /work/june.tlv proposes "june.tlv". The folder
    // offered is still the last one used, which need not be the document's own.
    const bool untitled = IsUntitled(fileName);
    const QString chosen = RunFileDialog(DialogRequest(QStringLiteral("Save Tallivorne File As"), folder,
                                                       untitled ? QString() : QFileInfo(fileName).fileName(), true));
    if (chosen.isEmpty())
        return TMsgResult::Cancel;
    TMedFileMgr_SaveFileAs_DataIn names;
    names.CurrentFileName = fileName;
    names.NewFileName = FileIdentity::AbsoluteName(chosen);
    TMedString error;
    if (!m_window.Messages().Send(event, &names, &error))
        return TMsgResult::Cancel;
    // Not written: the document keeps its name, and the caption, the
    // folder and the list stay as they were.
    if (!error.Value.isEmpty()) {
        ShowRefusal(error.Value);
        return TMsgResult::Cancel;
    }
    // The caption names the visible document, which the save questions at
    // closing need not have saved.
    TMedString visible;
    if (m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentFileName"), nullptr, &visible))
        m_window.Display().SetCaption(CaptionPrefix + QFileInfo(visible.Value).fileName());
    FileUsed(names.NewFileName);
    return TMsgResult::Yes;
}

// --- Closing --------------------------------------------------------------------------------------------

void TCalcFiles::CloseCurrentFile()
{
    const TStMediator &mediator = m_window.Mediator();
    // All five events are checked before anything else happens, so the save question is not put
    // when a later step could not be carried out.
    for (const char *event : {"FileMgr_CloseCurrentFile", "FileMgr_IsCurrentFileModified", "FileMgr_IsCurrentFileEmpty",
                              "FileMgr_SaveCurrentFile", "FileMgr_GetCurrentFileName"})
        if (!mediator.IsHandled(QString::fromLatin1(event)))
            return;
    // The question sees the places the boxes show.
    m_window.Decimals().ApplyWaitingPlaces();
    TMedBoolean modified;
    TMedBoolean empty;
    m_window.Messages().Send(QStringLiteral("FileMgr_IsCurrentFileModified"), nullptr, &modified);
    m_window.Messages().Send(QStringLiteral("FileMgr_IsCurrentFileEmpty"), nullptr, &empty);
    QString name = CurrentFileName();
    bool untitled = IsUntitled(name);
    // A changed document that has a file is asked about even when it is empty; an untitled one
    // only when it holds something. Changed, untitled and empty therefore closes without a
    // question.
    if (modified.Value && (!untitled || !empty.Value)) {
        MessageBeep();
        const TMsgResult answer = m_window.Prompts().ConfirmSaveFile(name);
        if (answer == TMsgResult::Cancel)
            return;
        // Saved: maybe under a new name.
        if (answer == TMsgResult::Yes) {
            name = CurrentFileName();
            untitled = IsUntitled(name);
        }
    }
    // The name and the untitled flag were read beforehand, because after this message the closed
    // document is no longer the current one.
    m_window.Messages().Send(QStringLiteral("FileMgr_CloseCurrentFile"));
    if (untitled) {
        // A document that never had a file leaves no folder and no name
        // for the list.
        m_window.State().LastFolder.clear();
        return;
    }
    FileUsed(name);
}

// --- Reopen ---------------------------------------------------------------------------------------------

void TCalcFiles::RefreshReopenMenu()
{
    TApplControlData &settings = *qxGloObj::ApplControlData();
    // Purging comes before the names are read, so that the positions stored in the menu items
    // match the list a click looks into.
    settings.PurgeMissingMruFiles();
    BuildReopenMenu(*m_window.Form().mniFileReopen, settings.MruFiles());
}

void TCalcFiles::BuildReopenMenu(QAction &reopenItem, const QStringList &fileNames)
{
    QMenu *menu = reopenItem.menu();
    if (!menu)
        return;
    // Deletes the actions the menu owns, and their connections with them, so no old item stays
    // behind.
    menu->clear();
    reopenItem.setEnabled(!fileNames.isEmpty());
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        // A "&" of the name is shown, not taken as an accelerator.
        QString caption = qvGloPrc::ShortenPathForDisplay(fileNames.at(i)).replace(u'&', QStringLiteral("&&"));
        // Index 0 gets "&1", 8 gets "&9", 9 gets "&A" and 34 gets "&Z"; from 35 on the name stands
        // alone. This "&" is added after the doubling above, or it would be doubled too.
        if (i < ReopenAccelerators.size())
            caption = u'&' + ReopenAccelerators.at(i) + u' ' + caption;
        QAction *item = menu->addAction(caption);
        item->setData(static_cast<int>(i));
        connect(item, &QAction::triggered, this, [this, item] { ReopenMenuItemClick(*item); });
    }
}

void TCalcFiles::ReopenMenuItemClick(const QAction &item)
{
    const QStringList &files = qxGloObj::ApplControlData()->MruFiles();
    // The item carries a position, not a name, so the range check covers a list that has become
    // shorter since the menu was filled.
    const int index = item.data().toInt();
    if (index < 0 || index >= files.size())
        return;
    // A copy: opening moves the name in the list.
    const QString name = files.at(index);
    OpenFile(name);
}
