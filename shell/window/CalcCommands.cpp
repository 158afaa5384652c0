#include "CalcCommands.h"

#include "CalcDisplay.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "tExtGridView.h"
#include "qvAplCtl.h"
#include "qvGloPrc_probes.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>

namespace {

const QString FileFilter = QStringLiteral("Tallivorne files (*.tlv *.qvn);;All files (*)");

QString ChooseWithDialog(QWidget *owner, const QString &title, const QString &folder, const QString &name, bool save)
{
    QFileDialog dialog(owner, title, folder, FileFilter);
    dialog.setDefaultSuffix(QStringLiteral("tlv"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(name);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString FolderOf(const QString &fileName)
{
    return QFileInfo(fileName).absolutePath();
}

} // namespace

TCalcCommands::TCalcCommands(TfrmCalc &window)
    : m_window(window),
      m_chooseFile([&window](const QString &title, const QString &folder, const QString &name, bool save) {
          return ChooseWithDialog(&window, title, folder, name, save);
      })
{
    Connect();
}

TCalcCommands::~TCalcCommands() = default;

void TCalcCommands::Connect()
{
    TCalcForm &form = m_window.Form();
    TCalcMessages &messages = m_window.Messages();
    const auto on = [this](QAction *item, std::function<void()> command) {
        connect(item, &QAction::triggered, this, [command = std::move(command)] { command(); });
    };
    const auto send = [&messages](const char *event) {
        return [&messages, name = QString::fromLatin1(event)] { messages.Send(name); };
    };

    on(form.mniFileNewTape, send("FileMgr_NewFile"));
    on(form.mniFileOpenTape, [this] { ShowOpenDialog(); });
    on(form.mniFileSaveTape, [this] { SaveFile(CurrentFileName()); });
    on(form.mniFileSaveTapeAs, [this] { SaveFileAs(CurrentFileName()); });
    on(form.mniFileClose, [this] { CloseCurrentFile(); });
    on(form.mniFileExit, [this] { m_window.close(); });
    // The tool buttons run the items they repeat.
    on(form.tbtnNewFileImage, [&form] { form.mniFileNewTape->trigger(); });
    on(form.tbtnOpenFileImage, [&form] { form.mniFileOpenTape->trigger(); });
    on(form.tbtnSaveFileImage, [&form] { form.mniFileSaveTape->trigger(); });
    on(form.tbtnDeleteLine, [&form] { form.mniEditDeleteLine->trigger(); });
    on(form.tbtnInsertLine, [&form] { form.mniEditInsertLine->trigger(); });

    const std::initializer_list<std::pair<QAction *, const char *>> words{
        {form.mniEditCopyLine, "LineCopy"},
        {form.mniEditPasteLine, "LinePaste"},
        {form.mniEditPasteDataAsSeries, "SeriesPasteDataAsSeries"},
        {form.mniEditCopySeries, "SeriesCopy"},
        {form.mniEditPasteSeries, "SeriesPaste"},
        {form.mniEditDeleteLine, "DeleteLine"},
        {form.mniEditInsertLine, "InsertLine"},
    };
    for (const auto &[item, word] : words)
        on(item, [this, word = QString::fromLatin1(word)] { PerformEditTapeAction(word); });

    on(form.mniExplainLastBeep, [this] { m_window.Display().ExplainLastBeep(); });

    // The documents in turn, from wherever the focus is in the window.
    const auto key = [this](QKeySequence sequence, std::function<void()> command) {
        auto *shortcut = new QShortcut(sequence, &m_window);
        connect(shortcut, &QShortcut::activated, this, [command = std::move(command)] { command(); });
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), send("FileMgr_ToggleOpenFiles"));
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q), send("FileMgr_ToggleBackOpenFiles"));
    qApp->installEventFilter(this);
}

bool TCalcCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *view = qobject_cast<TZor_ExtStringGridView *>(watched);
    if (!view || view->window() != &m_window || key->key() != Qt::Key_End
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return QObject::eventFilter(watched, event);
    QKeyEvent lastLine(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &lastLine);
    return true;
}

QString TCalcCommands::CurrentFileName() const
{
    TMedString name;
    return m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentFileName"), nullptr, &name) ? name.Value
                                                                                                 : QString();
}

void TCalcCommands::ShowOpenDialog()
{
    const TApplControlData *settings = qxGloObj::ApplControlData();
    QString folder = m_window.State().LastFolder;
    if (folder.isEmpty() && settings)
        folder = settings->GetLastFileFolder();
    if (folder.isEmpty() && settings)
        folder = settings->DocumentFilesFolder();
    const QString chosen = m_chooseFile(QStringLiteral("Open Tallivorne File"), folder, QString(), false);
    if (chosen.isEmpty())
        return;
    m_window.State().LastFolder = FolderOf(chosen);
    OpenFile(chosen);
}

bool TCalcCommands::OpenFile(const QString &fileName)
{
    const TMedString name(fileName);
    TMedBoolean opened;
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_OpenFile"), &name, &opened) || !opened.Value)
        return false;
    m_window.State().LastFolder = FolderOf(fileName);
    m_window.Display().SetCaption(QStringLiteral("Tallivorne - ") + QFileInfo(fileName).fileName());
    if (TApplControlData *settings = qxGloObj::ApplControlData())
        settings->AddMruFile(fileName);
    return true;
}

bool TCalcCommands::SaveFile(const QString &fileName)
{
    if (qvGloPrc::IsUntitledName(fileName))
        return SaveFileAs(fileName);
    const TMedString name(fileName);
    TMedString error;
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_SaveFileByName"), &name, &error))
        return false;
    if (!error.Value.isEmpty()) {
        // Not saved: the user hears why, and nothing that counted on the
        // save goes on.
        ShowMessageBox(error.Value, QStringLiteral("Tallivorne - Notify"), TMsgButtons::Ok, TMsgIcon::Warning);
        return false;
    }
    FileSaved(fileName);
    return true;
}

bool TCalcCommands::SaveFileAs(const QString &fileName)
{
    if (!m_window.Mediator().IsHandled(QStringLiteral("FileMgr_SaveFileByNameAs")))
        return false;
    QString folder = m_window.State().LastFolder;
    if (folder.isEmpty() && qxGloObj::ApplControlData())
        folder = qxGloObj::ApplControlData()->DocumentFilesFolder();
    const QString proposed = qvGloPrc::IsUntitledName(fileName) ? QString() : QFileInfo(fileName).fileName();
    const QString chosen = m_chooseFile(QStringLiteral("Save Tallivorne File As"), folder, proposed, true);
    if (chosen.isEmpty())
        return false;
    m_window.State().LastFolder = FolderOf(chosen);
    TMedFileMgr_SaveFileAs_DataIn names;
    names.CurrentFileName = fileName;
    names.NewFileName = chosen;
    TMedString error;
    m_window.Messages().Send(QStringLiteral("FileMgr_SaveFileByNameAs"), &names, &error);
    if (!error.Value.isEmpty()) {
        ShowMessageBox(error.Value, QStringLiteral("Tallivorne - Notify"), TMsgButtons::Ok, TMsgIcon::Warning);
        return false;
    }
    m_window.Display().SetCaption(QStringLiteral("Tallivorne - ") + QFileInfo(chosen).fileName());
    FileSaved(chosen);
    return true;
}

void TCalcCommands::FileSaved(const QString &fileName)
{
    m_window.State().LastFolder = FolderOf(fileName);
    if (TApplControlData *settings = qxGloObj::ApplControlData())
        settings->AddMruFile(fileName);
}

void TCalcCommands::CloseCurrentFile()
{
    // The save question comes with the question dialogs.
    const QString name = CurrentFileName();
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_CloseCurrentFile")))
        return;
    m_window.State().LastFolder = qvGloPrc::IsUntitledName(name) ? QString() : FolderOf(name);
    if (TApplControlData *settings = qxGloObj::ApplControlData())
        settings->AddMruFile(name);
}

bool TCalcCommands::PerformEditTapeAction(const QString &word)
{
    const TMedString in(word);
    TMedBoolean done;
    return m_window.Messages().Send(QStringLiteral("FileMgr_PerformEditTapeAction"), &in, &done) && done.Value;
}
