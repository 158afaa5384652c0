// Opening and saving documents from the main window: the dialogs, the
// caption, the last-used folder, the recently used files, the Reopen
// submenu and the save questions when a document or the window closes.
#include "FilesWindowFixture.h"

#include "CalcFiles.h"
#include "FileSizeLimit.h"
#include "CalcPrompts.h"
#include "Exceptions.h"
#include "MessageBoxRecorder.h"
#include "ModalAnswer.h"
#include "ScreenPixels.h"
#include "UnwritablePaths.h"
#include "qvAplCtl.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <deque>
#include <optional>
#include <vector>

namespace {

// The working folder changed for the object's life.
class TScopedWorkingFolder {
public:
    // The old folder is read in the initializer list, so it is taken before the body changes it. A
    // change that fails is reported as a test failure, but the object still lives and its
    // destructor still restores the old folder.
    explicit TScopedWorkingFolder(const QString &folder) : m_previous(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(folder));
    }
    // The working folder belongs to the whole process, so a test that left it changed would alter
    // how later tests resolve relative names. Being a destructor, this also runs when a scope is
    // left early.
    ~TScopedWorkingFolder() { QDir::setCurrent(m_previous); }
    // A copy would put the old folder back a second time, at the end of its own life, so copying
    // is ruled out.
    TScopedWorkingFolder(const TScopedWorkingFolder &) = delete;
    TScopedWorkingFolder &operator=(const TScopedWorkingFolder &) = delete;

private:
    QString m_previous;
};

// What the real file dialog showed when the test answered it.
struct TShownDialog {
    QString Title;
    QStringList Filters;
    QString DefaultSuffix;
    // The defaults are what a test sees when no dialog came up. AnswerRealDialogWith reports that
    // case itself, so failures on these fields then come second.
    QFileDialog::FileMode Mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode Accept = QFileDialog::AcceptOpen;
    // This is the reverse of Qt's DontConfirmOverwrite option: true means that the dialog itself
    // asks before a file is replaced.
    bool ConfirmsOverwrite = false;
};

// The tests answer file dialogs in two ways. AnswerRealDialogWith drives a real QFileDialog, for
// tests that check its title, filters and modes. ScriptDialogs hands over the paths in advance and
// leaves the requests in Requests, for tests that care about what happens afterwards.
class CalcFiles : public FilesWindowFixture {
protected:
    // Answers the real file dialog, once it is up, with the file.
    TShownDialog AnswerRealDialogWith(const QString &path, const std::function<void()> &open)
    {
        TShownDialog shown;
        // The call to open is expected to stay inside the dialog's modal loop, so the lambda has
        // to act while open is still running. It reads the dialog before it chooses the file,
        // because the choice ends the dialog.
        const bool answered = ModalAnswer::Answer<QFileDialog>(open, [&](QFileDialog &dialog) {
            // The values are matched to the fields by position, so their order must follow the
            // declaration of TShownDialog.
            shown = {dialog.windowTitle(), dialog.nameFilters(), dialog.defaultSuffix(), dialog.fileMode(),
                     dialog.acceptMode(), !dialog.testOption(QFileDialog::DontConfirmOverwrite)};
            ModalAnswer::ChooseFile(dialog, path);
        });
        // EXPECT is needed here: a fatal ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(answered) << "no file dialog";
        return shown;
    }
};

// A full round trip: the file is written, opened through the real dialog, changed, saved by the
// Yes at closing and read again in a second window. The lines on the tape are compared at each
// stage, so a loss on the way in or out shows.
TEST_F(CalcFiles, ADocumentOpenedThroughTheOpenDialogIsSavedWhenTheWindowClosesWithYes)
{
    Open();
    const QString path = Doc(QStringLiteral("budget.tlv"));
    const QStringList written = WriteDocument(path, QStringLiteral("12+30+"));

    const TShownDialog shown = AnswerRealDialogWith(path, [&] { Window->Form().mniFileOpenTape->trigger(); });
    RunPosted();
    EXPECT_EQ(shown.Title, QStringLiteral("Open Tallivorne File"));
    EXPECT_EQ(shown.Filters, (QStringList{QStringLiteral("Tallivorne files (*.tlv *.qvn)"), QStringLiteral("All files (*)")}));
    EXPECT_EQ(shown.DefaultSuffix, QStringLiteral("tlv"));
    EXPECT_EQ(shown.Mode, QFileDialog::ExistingFile);
    EXPECT_EQ(shown.Accept, QFileDialog::AcceptOpen);
    ASSERT_EQ(CurrentName(), path);
    EXPECT_EQ(Files().GetDocumentTabCount(), 1);
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - budget.tlv"));
    EXPECT_EQ(Lines(), written);
    // A full recalculation must give the lines that were loaded. A difference would mean that the
    // totals read from the file do not agree with its entries.
    Tape().Recalc().RecalculateAllSeries();
    EXPECT_EQ(Lines(), written);

    Type(QStringLiteral("5+"));
    const QStringList changed = Lines();
    // Without a real change no save question would come, and the checks below would test nothing.
    ASSERT_NE(changed, written);
    Boxes.Answers = {TMsgResult::Yes};
    EXPECT_TRUE(Window->close());
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("File \"budget.tlv\" changed.  \r\nDo you want to save the changes?"));
    EXPECT_EQ(Boxes.Beeps, 1);
    // The first window is destroyed before the second opens, so the lines compared below come from
    // the file on disk and not from the document still in memory.
    Window.reset();

    Open(path);
    ASSERT_EQ(CurrentName(), path);
    EXPECT_EQ(Lines(), changed);
    EXPECT_FALSE(Document().IsModified());
}

// The failed save has to stop the close, and it must leave no trace in the settings: neither the
// recent files nor the last folder may follow a save that did not happen. The same refusal is then
// checked through SaveFile and File > Close.
TEST_F(CalcFiles, AWriteThatFailsKeepsTheWindowAndTheChangedDocumentOpen)
{
    Open();
    const QString path = Doc(QStringLiteral("budget.tlv"));
    WriteDocument(path, QStringLiteral("12+"));
    WindowFiles().OpenFile(path);
    RunPosted();
    ASSERT_EQ(CurrentName(), path);
    // A folder of the same name: no one can write the file.
    ASSERT_TRUE(QFile::remove(path));
    // The file has to be removed first, since a folder cannot be made where a file of that name
    // exists.
    ASSERT_TRUE(QDir().mkdir(path));
    Type(QStringLiteral("5+"));
    const QStringList changed = Lines();
    const QStringList recent = Settings().MruFiles();
    // A folder that differs from the document's own serves as a marker. If the failed save
    // recorded its folder, the check at the end of the first part would find the document's folder
    // here instead.
    Window->State().LastFolder = User.Path(QStringLiteral("elsewhere"));

    // The one scripted answer is for the save question, which is Shown[0]. The refusal that
    // follows it is Shown[1] and has just an OK button.
    Boxes.Answers = {TMsgResult::Yes};
    EXPECT_FALSE(Window->close());
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    const TMessageBoxRequest &refusal = Boxes.Shown[1];
    EXPECT_FALSE(refusal.Text.isEmpty());
    EXPECT_EQ(refusal.Caption, QStringLiteral("Tallivorne - Notify"));
    EXPECT_EQ(refusal.Icon, TMsgIcon::Warning);
    EXPECT_EQ(refusal.Buttons, TMsgButtons::Ok);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Lines(), changed);
    EXPECT_TRUE(Document().IsModified());
    // The folder put in the way must still be there: the save may not clear the obstacle to get
    // its file written.
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(Settings().MruFiles(), recent);
    EXPECT_EQ(Window->State().LastFolder, User.Path(QStringLiteral("elsewhere")));

    // Save (Ctrl+S) and File > Close refuse alike.
    EXPECT_EQ(WindowFiles().SaveFile(path), TMsgResult::Cancel);
    // The first Yes was used up by the close of the window, so File > Close needs an answer of its
    // own.
    Boxes.Answers = {TMsgResult::Yes};
    Window->Form().mniFileClose->trigger();
    RunPosted();
    EXPECT_EQ(CurrentName(), path);
    EXPECT_EQ(Lines(), changed);
    EXPECT_TRUE(Document().IsModified());
}

// Two writes fail here in turn, the document's and then the settings' at exit. Each must show its
// own message and leave the bytes of the earlier file as they were, which is why both files are
// read before the limit is set.
TEST_F(CalcFiles, OnAFullDiskTheSaveAndTheSettingsAtExitSaySoAndLeaveTheOldFiles)
{
    Open();
    const QString path = Doc(QStringLiteral("budget.tlv"));
    WriteDocument(path, QStringLiteral("12+"));
    WindowFiles().OpenFile(path);
    RunPosted();
    ASSERT_EQ(CurrentName(), path);
    // The settings are written once while writing still works, so that there is an older file to
    // compare with after the failed write at exit.
    Settings().SaveSettings();
    // A file that cannot be opened gives empty bytes, the same as an empty file. The two
    // assertions below rule that out for the old contents; otherwise two failed reads would
    // compare as equal.
    const auto bytes = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray oldDocument = bytes(path);
    const QByteArray oldSettings = User.IniBytes();
    ASSERT_FALSE(oldDocument.isEmpty());
    ASSERT_FALSE(oldSettings.isEmpty());
    View().setFocus();
    Type(QStringLiteral("5+"));
    const QStringList changed = Lines();

    // File > Save on a disk that takes nothing.
    {
        // The limit is kept to the block around the save, so the rest of the test runs without it.
        TFileSizeLimit full(0);
        Click(Window->Form().mniFileSaveTape);
    }
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    const TMessageBoxRequest &refusal = Boxes.Shown[0];
    // "File too large" is the system's own text for a write beyond the allowed file size, so the
    // message passes on the real cause and not a general one.
    EXPECT_EQ(refusal.Text, QStringLiteral("The file \"%1\" cannot be written: File too large.").arg(path))
        << refusal.Text.toStdString();
    EXPECT_EQ(refusal.Caption, QStringLiteral("Tallivorne - Notify"));
    EXPECT_EQ(bytes(path), oldDocument);
    EXPECT_EQ(Lines(), changed);
    EXPECT_TRUE(Document().IsModified());
    // The next key goes on the tape.
    Type(QStringLiteral("7"));
    // A digit without an operator belongs to the entry still being typed, so it lengthens the last
    // line and adds none. That it arrives at all shows that the keyboard focus came back to the
    // tape after the message box.
    EXPECT_EQ(Lines().size(), changed.size());
    EXPECT_TRUE(Lines().constLast().endsWith(u'7')) << Lines().constLast().toStdString();

    // Closed without saving, on the same disk: the settings written at exit.
    Boxes.Shown.clear();
    // No answers the question about the changed document, Shown[0]. The settings are written after
    // that, so their message is Shown[1].
    Boxes.Answers = {TMsgResult::No};
    {
        TFileSizeLimit full(0);
        CloseAndDestroy();
    }
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[1].Text, QStringLiteral("Options settings not saved.  Could not save a file for them."));
    EXPECT_EQ(Boxes.Shown[1].Caption, QStringLiteral("Tallivorne"));
    EXPECT_EQ(User.IniBytes(), oldSettings);
    EXPECT_EQ(bytes(path), oldDocument);
}

// Each case makes one save fail, by a read-only file or by a folder that takes no new files,
// through Ctrl+S or Save As. The cases share one window: a refused save leaves the document
// changed and under its old name, which is the state the next case starts from.
TEST_F(CalcFiles, ASaveOverAReadOnlyFileOrIntoAClosedFolderSaysWhyAndKeepsTheOldFile)
{
    Open();
    const QString folder = Doc(QStringLiteral("closed"));
    const QString path = folder + QStringLiteral("/budget.tlv");
    const QString other = folder + QStringLiteral("/other.tlv");
    const auto bytes = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    WriteDocument(path, QStringLiteral("12+"));
    WriteDocument(other, QStringLiteral("7+"));
    WindowFiles().OpenFile(path);
    RunPosted();
    ASSERT_EQ(CurrentName(), path);
    View().setFocus();
    Type(QStringLiteral("5+"));
    const QString title = Window->windowTitle();
    // Hidden files are listed too, so that a temporary file left behind by a failed save shows in
    // the comparison even if its name starts with a dot. The list comes sorted by name, so two
    // listings of the same files compare as equal.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 2);

    const QString readOnly = QStringLiteral("It is read-only.");
    const QString folderRefuses = QStringLiteral("Its folder does not allow files to be saved in it.");
    // The flags combine: saveAs picks the target, and closeFile and closeFolder pick what becomes
    // unwritable. The first case, for example, targets budget.tlv and closes only that file, while
    // the last targets other.tlv and closes only the folder around it.
    const struct TCase {
        const char *name;
        bool saveAs; // File > Save As over the other file, else Ctrl+S
        bool closeFile;
        bool closeFolder;
        QString reason;
    } cases[] = {
        {"Ctrl+S over a read-only file", false, true, false, readOnly},
        // The save writes a new file beside the old one and puts it in its
        // place: the folder refuses though the file may be changed.
        {"Ctrl+S in a folder that takes no new files", false, false, true, folderRefuses},
        {"File > Save As over a read-only file", true, true, false, readOnly},
        {"File > Save As in a folder that takes no new files", true, false, true, folderRefuses},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Boxes.Shown.clear();
        const QString target = c.saveAs ? other : path;
        // The target's bytes are taken for each case anew, since Save As aims at other.tlv and
        // Ctrl+S at budget.tlv.
        const QByteArray old = bytes(target);
        QStringList closed;
        if (c.closeFile)
            closed << target;
        if (c.closeFolder)
            closed << folder;
        {
            // The block limits the refusal to the save itself. The checks after it read the target
            // and list the folder.
            const TUnwritablePaths unwritable(closed);
            if (c.saveAs) {
                ScriptDialogs({target});
                Click(Window->Form().mniFileSaveTapeAs);
            } else {
                // The tape is given the focus again in each case, as the message box of the case
                // before took it, and the shortcut is sent as a key press.
                View().setFocus();
                Press(Qt::Key_S, Qt::ControlModifier);
            }
        }
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("The file \"%1\" cannot be written: %2").arg(target, c.reason))
            << Boxes.Shown[0].Text.toStdString();
        EXPECT_EQ(Boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Notify"));
        EXPECT_EQ(bytes(target), old);
        // The same two names as before: the save has neither removed the old file nor left a
        // half-written one beside it.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
        EXPECT_EQ(CurrentName(), path);
        EXPECT_EQ(Window->windowTitle(), title);
        EXPECT_TRUE(Document().IsModified());
    }
}

// Here the document has never had a file, so a name taken over too early would be easy to see: the
// name, the caption, the recent files and the last folder are all noted first and compared after
// the refusal.
TEST_F(CalcFiles, ASaveAsThatCannotWriteKeepsTheOldName)
{
    Open();
    Type(QStringLiteral("12+"));
    const QString name = CurrentName();
    const QString title = Window->windowTitle();
    const QStringList recent = Settings().MruFiles();
    const QString folder = Window->State().LastFolder;
    const QString taken = Doc(QStringLiteral("folder.tlv"));
    // A folder that already bears the chosen name cannot be written as a file, which makes the
    // save fail after the dialog has been answered.
    ASSERT_TRUE(QDir().mkpath(taken));

    ScriptDialogs({taken});
    // The result is Cancel although the user cancelled nothing. A caller that is closing the
    // document can so treat a failed save like a cancelled one and stop.
    EXPECT_EQ(WindowFiles().SaveFileAs(name), TMsgResult::Cancel);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Notify"));
    EXPECT_EQ(Boxes.Shown[0].Icon, TMsgIcon::Warning);
    EXPECT_EQ(CurrentName(), name);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(Window->windowTitle(), title);
    EXPECT_EQ(Settings().MruFiles(), recent);
    EXPECT_EQ(Window->State().LastFolder, folder);
}

// Yes to the save question leads on to Save As for a document without a file. Cancelling that
// dialog must cancel the close as well, or the typed lines would be lost in spite of the Yes.
TEST_F(CalcFiles, AnUntitledDocumentWhoseSaveAsIsCancelledStaysOpen)
{
    Open();
    Type(QStringLiteral("12+"));
    const QStringList typed = Lines();
    const QString name = CurrentName();
    // An empty script means that a file dialog is answered as cancelled. The request is still
    // recorded in Requests.
    ScriptDialogs({});

    Boxes.Answers = {TMsgResult::Yes};
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].Title, QStringLiteral("Save Tallivorne File As"));
    EXPECT_TRUE(Requests[0].Save);
    // The made-up name of an untitled document is not offered as a file name; the field starts
    // empty.
    EXPECT_EQ(Requests[0].FileName, QString());

    Boxes.Answers = {TMsgResult::Yes};
    Window->Form().mniFileClose->trigger();
    RunPosted();
    // Requests is not cleared between the two attempts, so the count covers both: one dialog from
    // closing the window and one from File > Close.
    EXPECT_EQ(Requests.size(), 2u);
    EXPECT_EQ(CurrentName(), name);
    EXPECT_EQ(Lines(), typed);
    EXPECT_TRUE(Document().IsModified());

    // No leaves it unsaved and closes it.
    Boxes.Answers = {TMsgResult::No};
    Window->Form().mniFileClose->trigger();
    RunPosted();
    // Closing the only document leaves an empty one in its place, and the tape of an empty
    // document has one line.
    EXPECT_EQ(Tape().Rows().LineCount(), 1);
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(CalcFiles, TheCloseQuestionsFollowTheChangedDocuments)
{
    Open();
    // Three changed untitled documents: Yes to all, then the first is
    // saved as and the second cancelled; the third is not asked.
    Type(QStringLiteral("1+"));
    for (const char *keys : {"2+", "3+"}) {
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        Type(QString::fromLatin1(keys));
    }
    // One path is enough: of the three documents only Untitled(1) gets as far as the Save As
    // dialog.
    ScriptDialogs({Doc(QStringLiteral("first.tlv"))});
    QDir().mkpath(User.Path(QStringLiteral("work")));
    // The answers are used in order: Yes to the joint question, Yes to Untitled(1), Cancel to
    // Untitled(2). The Cancel ends the whole close, so Untitled(3) is never asked about and
    // exactly three boxes are shown.
    Boxes.Answers = {TMsgResult::Yes, TMsgResult::Yes, TMsgResult::Cancel};
    EXPECT_FALSE(Window->close());
    ASSERT_EQ(Boxes.Shown.size(), 3u);
    EXPECT_EQ(Boxes.Shown[0].Text,
              QStringLiteral("Files \r\n\"Untitled(1),\r\nUntitled(2),\r\nUntitled(3)\" changed.  \r\nDo you want to "
                             "save one or more of the changed files?"));
    EXPECT_EQ(Boxes.Shown[1].Text, QStringLiteral("File \"Untitled(1)\" changed.  \r\nDo you want to save the changes?"));
    EXPECT_EQ(Boxes.Shown[2].Text, QStringLiteral("File \"Untitled(2)\" changed.  \r\nDo you want to save the changes?"));
    // The beep belongs to the round of questions and not to each box: three boxes, one beep.
    EXPECT_EQ(Boxes.Beeps, 1);
    EXPECT_TRUE(QFileInfo::exists(Doc(QStringLiteral("first.tlv"))));
    EXPECT_TRUE(Window->isVisible());
    // The document saved during the abandoned close keeps its tab, so all three are still there.
    EXPECT_EQ(Files().GetDocumentTabCount(), 3);

    // No to all closes without saving.
    Boxes.Shown.clear();
    // Two documents are still changed, so the joint question comes again. One No settles it for
    // both, without a question for each.
    Boxes.Answers = {TMsgResult::No};
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(Boxes.Shown.size(), 1u);
}

TEST_F(CalcFiles, FileCloseAsksOnlyForAChangedDocumentWithDataOrAFile)
{
    Open();
    const QString path = Doc(QStringLiteral("kept.tlv"));
    WriteDocument(path, QStringLiteral("4+"));

    // An untitled document without data asks nothing, also when changed;
    // its name is no file to reopen.
    const QString untitled = CurrentName();
    const QStringList recent = Settings().MruFiles();
    // The flag is set directly, because typing would give the document data, and this case needs a
    // changed document without any.
    Document().MainTape().SetModified(true);
    Window->Form().mniFileClose->trigger();
    RunPosted();
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(Settings().MruFiles(), recent);
    EXPECT_FALSE(Settings().MruFiles().contains(untitled));

    // A document with its file: unchanged closes at once and is put on
    // top of the recently used files.
    WindowFiles().OpenFile(User.Path(QStringLiteral("work/../work/kept.tlv")));
    RunPosted();
    Window->Form().mniFileClose->trigger();
    RunPosted();
    EXPECT_TRUE(Boxes.Shown.empty());
    // The closed document was the only one, so an untitled one has taken its place.
    EXPECT_TRUE(qvGloPrc::IsUntitledName(CurrentName()));
    // The file was opened by a path with "work/../work" in it. The entry must be the plain path,
    // or one file could stand in the list under two spellings.
    EXPECT_EQ(Settings().MruFiles().value(0), path);
    EXPECT_EQ(Window->State().LastFolder, QFileInfo(path).path());
}

// A relative name means something only together with the working folder at that moment. The name
// therefore has to be made absolute when the file is opened, and the test changes the folder
// afterwards to prove it.
TEST_F(CalcFiles, ARelativeCommandLineNameIsRecordedAbsolute)
{
    const QString path = Doc(QStringLiteral("rel.tlv"));
    {
        // This first window only writes the file. It is gone before the second one is started with
        // the relative name.
        Open();
        WriteDocument(path, QStringLiteral("7+8+"));
        CloseAndDestroy();
    }
    {
        // The folder is changed just while the window starts. The checks below run in the old
        // folder again, where "rel.tlv" by itself would no longer lead to the file.
        const TScopedWorkingFolder inFolder(QFileInfo(path).path());
        Open(QStringLiteral("rel.tlv"));
    }
    ASSERT_EQ(CurrentName(), path);
    EXPECT_EQ(Settings().MruFiles().value(0), path);
    EXPECT_EQ(Window->State().LastFolder, QFileInfo(path).path());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - rel.tlv"));

    // From another working folder the recently used name still opens.
    Window->Form().mniFileClose->trigger();
    RunPosted();
    ASSERT_TRUE(qvGloPrc::IsUntitledName(CurrentName()));
    // The Reopen submenu is filled when the File menu is about to show. No menu is opened on
    // screen here, so the signal is sent by hand before the items are read.
    emit Window->Form().mnuFile->aboutToShow();
    QMenu *reopen = Window->Form().mniFileReopen->menu();
    ASSERT_FALSE(reopen->actions().isEmpty());
    // The list has its newest name first, so the first item is the document just closed.
    reopen->actions().first()->trigger();
    RunPosted();
    EXPECT_EQ(CurrentName(), path);
}

TEST_F(CalcFiles, AFileThatCannotBeOpenedChangesNothing)
{
    Open();
    const QString path = Doc(QStringLiteral("there.tlv"));
    WriteDocument(path, QStringLiteral("1+"));
    WindowFiles().OpenFile(path);
    RunPosted();
    const QString title = Window->windowTitle();
    const QStringList recent = Settings().MruFiles();
    const QString folder = User.Path(QStringLiteral("last"));
    // A folder that no file here lies in, so that any change of it by the failed open can be seen.
    Window->State().LastFolder = folder;

    const QString missing = Doc(QStringLiteral("missing.tlv"));
    WindowFiles().OpenFile(missing);
    RunPosted();
    // A missing file is reported as a beep message and not in a message box, so the text is read
    // from the message store.
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("File \"") + missing + QStringLiteral("\" does not exist."));
    EXPECT_EQ(Window->windowTitle(), title);
    EXPECT_EQ(Settings().MruFiles(), recent);
    EXPECT_EQ(Window->State().LastFolder, folder);
    EXPECT_EQ(CurrentName(), path);
}

// "5+", an embedded series of 3 and 4, "+1=" (13.00 T), saved; in the
// file its external total line (line 8, after the ")" line) carries a line
// code. File > Open refuses the file by that line in the Notify window,
// the open document stays as it was, and once the window is closed the
// next keys go to its tape.
TEST_F(CalcFiles, AnExternalTotalLineCarryingALineCodeIsRefusedByFileOpen)
{
    Open();
    const QString path = Doc(QStringLiteral("embedded.tlv"));
    QDir().mkpath(QFileInfo(path).path());
    // This second document receives the entries. When File > Close removes it below, the first one
    // stays open and is the document that must survive the refusals.
    Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
    RunPosted();
    Type(QStringLiteral("5+"));
    emit Form().mnuEdit->aboutToShow();
    RunPosted();
    Click(Form().mniEmbeddedInsertNew);
    Type(QStringLiteral("3+4="));
    Type(QStringLiteral("+1="));
    // The total counts the embedded series as one entry: 5 + (3 + 4) + 1 = 13.
    ASSERT_EQ(Lines().value(10), QStringLiteral("T|13.00"));
    ScriptDialogs({path});
    Click(Form().mniFileSaveTapeAs);
    Click(Form().mniFileClose);
    QByteArray saved;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
    }
    ASSERT_TRUE(saved.contains("\r\n8 E +7.00\r\n8 S  \r\n"));

    for (const char *code : {"Z", "T"}) {
        SCOPED_TRACE(code);
        // Each round starts from the bytes as saved, so the file never carries the code of the
        // round before.
        QByteArray bytes = saved;
        // The blank after "S " gives way to the letter, so the line keeps its length and nothing
        // else in the file moves.
        bytes.replace("\r\n8 S  \r\n", QByteArray("\r\n8 S ") + code + "\r\n");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        const QStringList lines = Lines();
        const QString name = CurrentName();
        ScriptDialogs({path});
        Click(Form().mniFileOpenTape);
        const QString message = QStringLiteral("Cannot open file \"%1\". Line 8 of the tape \"Tape\" is damaged: the "
                                               "line after an embedded series is no entry line.")
                                    .arg(path);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), message);
        EXPECT_EQ(CurrentName(), name);
        EXPECT_EQ(Lines(), lines);
        ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
        // The reference must not be used after the click on OK, because the window is then gone.
        TfrmMultipleMsg &notify = *qvMulMsg::NotifyWindow();
        EXPECT_TRUE(notify.isVisible());
        EXPECT_EQ(notify.MessageText(), message);
        QTest::mouseClick(notify.btnOk, Qt::LeftButton);
        RunPosted();
        EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
        EXPECT_EQ(QApplication::focusWidget(), &View());
        Type(QStringLiteral("7"));
        EXPECT_EQ(Lines().last(), QStringLiteral(" |7")) << "the key goes to the tape";
        // The unfinished entry is taken back, so that the next round starts from the same tape.
        Press(Qt::Key_Backspace);
        EXPECT_EQ(Lines(), lines);
    }
}

// An already open file must not be loaded a second time: the existing tab comes to the front and
// the file moves up in the recent list. The order goes from b, a to a, b while the number of tabs
// stays at two.
TEST_F(CalcFiles, OpeningAnOpenFileSelectsItsTabAndPutsItOnTop)
{
    Open();
    const QString a = Doc(QStringLiteral("a.tlv"));
    const QString b = Doc(QStringLiteral("b.tlv"));
    const QStringList aLines = WriteDocument(a, QStringLiteral("1+2+"));
    const QStringList bLines = WriteDocument(b, QStringLiteral("3+"));
    WindowFiles().OpenFile(a);
    RunPosted();
    WindowFiles().OpenFile(b);
    RunPosted();
    EXPECT_EQ(Settings().MruFiles().mid(0, 2), (QStringList{b, a}));
    EXPECT_EQ(Lines(), bLines);

    WindowFiles().OpenFile(a);
    RunPosted();
    EXPECT_EQ(CurrentName(), a);
    // The two tabs are a and b. The empty untitled document from the start gave its place to the
    // first file opened.
    EXPECT_EQ(Window->Files()->GetDocumentTabCount(), 2);
    EXPECT_EQ(Settings().MruFiles().mid(0, 2), (QStringList{a, b}));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - a.tlv"));
    EXPECT_EQ(Lines(), aLines);
    Tape().Recalc().RecalculateAllSeries();
    EXPECT_EQ(Lines(), aLines);
}

// Two open documents with one file name would overwrite each other's work at the next save. The
// chosen path is that of the other open document, so the refusal has to come before anything is
// written or renamed.
TEST_F(CalcFiles, SaveAsOntoAnotherOpenDocumentIsRefused)
{
    Open();
    const QString a = Doc(QStringLiteral("a.tlv"));
    WriteDocument(a, QStringLiteral("1+"));
    WindowFiles().OpenFile(a);
    Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
    RunPosted();
    Type(QStringLiteral("9+"));
    const QString name = CurrentName();
    const QString title = Window->windowTitle();
    const QStringList recent = Settings().MruFiles();

    ScriptDialogs({a});
    Window->Form().mniFileSaveTapeAs->trigger();
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("Save not done. Another open file has the same file name."));
    EXPECT_EQ(Boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Notify"));
    EXPECT_EQ(Boxes.Shown[0].Icon, TMsgIcon::Warning);
    EXPECT_EQ(CurrentName(), name);
    EXPECT_EQ(Window->windowTitle(), title);
    EXPECT_EQ(Settings().MruFiles(), recent);
}

// "8+9+" in Untitled(1), a saved file opened beside it and "4+" typed
// there, then the save questions at closing: Untitled(1) saved as
// "neu.tlv", the other answered Cancel. The caption names the visible
// document, whichever document the questions saved.
TEST_F(CalcFiles, TheCaptionNamesTheVisibleDocumentWhicheverDocumentTheQuestionsSaved)
{
    // In the two Exit cases the answers are Yes to the joint question, Yes to the untitled
    // document and Cancel to kept.tlv, so the window stays. File > Close asks about one document
    // only and therefore needs one Yes.
    const struct {
        const char *Name;
        bool UntitledVisible; // else the opened file's tab
        // A pointer to a member and not to an action, because every case builds a new window with
        // a new form. The action is looked up in the form that exists when the case runs.
        QAction *TCalcForm::*Command;
        std::vector<TMsgResult> Answers;
        const char *Caption;
        QStringList Tabs;
    } cases[] = {
        {"File > Exit saves the hidden document",
         false,
         &TCalcForm::mniFileExit,
         {TMsgResult::Yes, TMsgResult::Yes, TMsgResult::Cancel},
         "kept.tlv",
         {"neu.tlv", "kept.tlv"}},
        {"File > Exit saves the visible document",
         true,
         &TCalcForm::mniFileExit,
         {TMsgResult::Yes, TMsgResult::Yes, TMsgResult::Cancel},
         "neu.tlv",
         {"neu.tlv", "kept.tlv"}},
        {"File > Close saves the visible document", true, &TCalcForm::mniFileClose, {TMsgResult::Yes}, "kept.tlv",
         {"kept.tlv"}},
    };
    const QString kept = Doc(QStringLiteral("kept.tlv"));
    const QString saved = Doc(QStringLiteral("neu.tlv"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both files are removed, so that finding neu.tlv afterwards proves the save of this case
        // and not of an earlier one.
        QFile::remove(kept);
        QFile::remove(saved);
        Window.reset();
        Open();
        WriteDocument(kept, QStringLiteral("1+"));
        // The entries give the untitled document data, so the file opened next gets a tab of its
        // own and does not take its place.
        Enter(QStringLiteral("8+9+"));
        WindowFiles().OpenFile(kept);
        RunPosted();
        ASSERT_EQ(CurrentName(), kept);
        Enter(QStringLiteral("4+"));
        if (c.UntitledVisible)
            ClickTab(0);
        // Makes sure that the case really starts with the intended document in front, since the
        // expected caption depends on it.
        ASSERT_EQ(Document().IsUntitled(), c.UntitledVisible);

        ScriptDialogs({saved});
        Boxes.Shown.clear();
        Boxes.Answers = {c.Answers.begin(), c.Answers.end()};
        Click(Form().*c.Command);
        // The number of answers is also the number of boxes expected: each answer is used and no
        // further question comes.
        EXPECT_EQ(Boxes.Shown.size(), c.Answers.size());
        ASSERT_TRUE(QFileInfo::exists(saved));
        EXPECT_TRUE(Window->isVisible());
        EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - ") + QString::fromLatin1(c.Caption));
        EXPECT_EQ(QFileInfo(CurrentName()).fileName(), QString::fromLatin1(c.Caption));
        const TVetoTabBar &bar = Form().pgeFilesPageControl->TabBar();
        QStringList tabs;
        for (int i = 0; i < bar.count(); ++i)
            tabs << bar.tabText(i);
        // Saving renames the tab where it stands, so neu.tlv stays first. After File > Close its
        // tab is gone and only kept.tlv remains.
        EXPECT_EQ(tabs, c.Tabs);
    }
}

// The first half saves through the real dialog and checks that name, caption, recent files and
// last folder all follow. The second half saves again with Ctrl+S, now that the document has a
// file.
TEST_F(CalcFiles, SaveAsWritesTheDocumentUnderTheChosenName)
{
    Open();
    Type(QStringLiteral("6+"));
    const QString path = Doc(QStringLiteral("new.tlv"));
    QDir().mkpath(QFileInfo(path).path());
    const TShownDialog shown = AnswerRealDialogWith(path, [&] { Window->Form().mniFileSaveTapeAs->trigger(); });
    EXPECT_EQ(shown.Title, QStringLiteral("Save Tallivorne File As"));
    EXPECT_EQ(shown.Filters, (QStringList{QStringLiteral("Tallivorne files (*.tlv *.qvn)"), QStringLiteral("All files (*)")}));
    EXPECT_EQ(shown.DefaultSuffix, QStringLiteral("tlv"));
    EXPECT_EQ(shown.Accept, QFileDialog::AcceptSave);
    EXPECT_TRUE(shown.ConfirmsOverwrite);
    EXPECT_EQ(CurrentName(), path);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - new.tlv"));
    EXPECT_EQ(Settings().MruFiles().value(0), path);
    EXPECT_EQ(Window->State().LastFolder, QFileInfo(path).path());

    // Ctrl+S writes it under its name without a dialog.
    Type(QStringLiteral("1+"));
    // With an empty script a dialog would be cancelled but still recorded, so an empty Requests
    // below proves that none was asked for.
    ScriptDialogs({});
    // The dialog took the activation with it.
    Window->activateWindow();
    // Activation comes from the window system after a delay. A shortcut sent before it arrives may
    // not reach the window's action.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    View().setFocus();
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Requests.empty());
    EXPECT_FALSE(Document().IsModified());
    EXPECT_TRUE(Boxes.Shown.empty());
}

// The two dialogs choose their start folder differently. Both prefer the last folder, but without
// one Open goes to the folder of the most recent file and Save As to the documents folder. Each
// case takes one more source away.
TEST_F(CalcFiles, TheDialogsStartInTheFolderOfTheirRules)
{
    struct TCase {
        const char *Name;
        bool LastFolder;
        bool RecentFile;
        bool DocumentsFolder;
        const char *Open; // "last", "recent", "documents" or "" (the platform's)
        const char *SaveAs;
    };
    const TCase cases[] = {
        {"all", true, true, true, "last", "last"},
        {"no last folder", false, true, true, "recent", "documents"},
        {"documents folder only", false, false, true, "documents", "documents"},
        {"none", false, false, false, "", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // An optional, so the replacement of the special folders exists only in the case that
        // needs it. It is set up before the window opens and, being local to the loop body, goes
        // after the window has been destroyed.
        std::optional<ShellLib::TScopedSpecialFolders> noDocuments;
        if (!c.DocumentsFolder)
            noDocuments.emplace([this](ShellLib::TSpecialFolder folder) {
                // Only the folder for application data still gets an answer, so the settings keep
                // a place. Every other special folder is empty, the documents folder among them.
                return folder == ShellLib::TSpecialFolder::AppData ? User.Path(QStringLiteral("config")) : QString();
            });
        Open();
        const QString recent = Doc(QStringLiteral("recent/r.tlv"));
        if (c.RecentFile) {
            QDir().mkpath(QFileInfo(recent).path());
            // An empty file is enough: it is listed as recent but never opened.
            QFile(recent).open(QIODevice::WriteOnly);
            Settings().AddMruFile(recent);
        }
        if (!c.RecentFile) {
            QFile::remove(recent);
            // An earlier case may have left the file in the settings. Once the file is deleted,
            // the purge takes its name off the list too.
            Settings().PurgeMissingMruFiles();
        }
        Window->State().LastFolder = c.LastFolder ? User.Path(QStringLiteral("last")) : QString();
        // Turns a rule's name from the table into a path. The folder of a recent file is expected
        // with a slash at its end, the last folder without one.
        const auto expected = [&](const QString &rule) {
            if (rule == QLatin1String("last"))
                return User.Path(QStringLiteral("last"));
            if (rule == QLatin1String("recent"))
                return QFileInfo(recent).path() + u'/';
            if (rule == QLatin1String("documents"))
                return Settings().DocumentFilesFolder();
            return QString();
        };
        ScriptDialogs({});
        Window->Form().mniFileOpenTape->trigger();
        Window->Form().mniFileSaveTapeAs->trigger();
        ASSERT_EQ(Requests.size(), 2u);
        EXPECT_EQ(Requests[0].Folder, expected(QString::fromLatin1(c.Open)));
        EXPECT_EQ(Requests[1].Folder, expected(QString::fromLatin1(c.SaveAs)));
        // Checks the case itself: the documents folder must be known exactly when the table says
        // so.
        EXPECT_EQ(Settings().DocumentFilesFolder().isEmpty(), !c.DocumentsFolder);
        // The next case counts its two requests from zero again.
        Requests.clear();
        CloseAndDestroy();
    }
}

// --- Reopen ---------------------------------------------------------------------------------------------

TEST_F(CalcFiles, TheReopenItemsCarryOneAcceleratorEachForTheFirst35Names)
{
    Open();
    // Nine digits and 26 letters make the 35 accelerators; 0 is not among them.
    const QString accelerators = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QAction &reopen = *Window->Form().mniFileReopen;
    // The counts cover an empty list, a single name, the last length at which each name has an
    // accelerator, and a longer one. The same action is used throughout, so a rebuild that kept
    // old items would show in the count.
    for (const int count : {0, 1, 35, 50}) {
        SCOPED_TRACE(count);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("/data/f%1.tlv").arg(i);
        WindowFiles().BuildReopenMenu(reopen, names);
        const QList<QAction *> items = reopen.menu()->actions();
        ASSERT_EQ(items.size(), count);
        EXPECT_EQ(reopen.isEnabled(), count > 0);
        for (int i = 0; i < count; ++i) {
            // Index 8 gives "&9 /data/f8.tlv", index 9 gives "&A /data/f9.tlv" and index 34 ends
            // with "&Z". From index 35 on the text is the bare name.
            const QString expected = i < accelerators.size()
                                         ? u'&' + accelerators.at(i) + u' ' + names[i]
                                         : names[i];
            EXPECT_EQ(items[i]->text(), expected) << i;
        }
    }
}

TEST_F(CalcFiles, AReopenItemShowsAnAmpersandOfItsNameAndOpensItsFile)
{
    Open();
    const QString path = Doc(QStringLiteral("R&D.tlv"));
    WriteDocument(path, QStringLiteral("2+"));
    emit Window->Form().mnuFile->aboutToShow();
    const QList<QAction *> items = Window->Form().mniFileReopen->menu()->actions();
    ASSERT_EQ(items.size(), 1);
    const QString shown = qvGloPrc::ShortenPathForDisplay(path);
    // Qt takes a single "&" in a menu text as the mark of an accelerator and shows "&&" as one
    // "&". The replacement works on a copy, because replace changes the string it is called on.
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 ") + QString(shown).replace(u'&', QStringLiteral("&&")));
    // The shown text keeps the "&"; only the "1" is the accelerator.
    EXPECT_EQ(QKeySequence::mnemonic(items[0]->text()), QKeySequence(Qt::ALT | Qt::Key_1));

    items[0]->trigger();
    RunPosted();
    EXPECT_EQ(CurrentName(), path);
}

// --- The window while a file opens ----------------------------------------------------------------------

TEST_F(CalcFiles, TheWindowPaintsNothingWhileAFileOpensAndAgainAfterwards)
{
    Open();
    enum class TOutcome { Opened, Refused, Throws };
    for (const TOutcome outcome : {TOutcome::Opened, TOutcome::Refused, TOutcome::Throws}) {
        // Empty means that the handler never ran. A plain bool could not tell that from painting
        // being off.
        std::optional<bool> paintingWhileOpening;
        // The handler answers in place of the real opening, so the outcome can be chosen and
        // any.tlv need not exist. It refers to variables of this round, which is why each round
        // adds its own.
        Window->Mediator().Add(QStringLiteral("FileMgr_OpenFile"), [&](const TMedParam *, TMedParam *out) {
            paintingWhileOpening = Window->updatesEnabled();
            if (outcome == TOutcome::Throws)
                throw ETallivorneError(QStringLiteral("read failed"));
            dynamic_cast<TMedBoolean *>(out)->Value = outcome == TOutcome::Opened;
        });
        // In the throwing round OpenFile has to deal with the exception itself; one that escaped
        // would end the test as a failure.
        WindowFiles().OpenFile(Doc(QStringLiteral("any.tlv")));
        ASSERT_TRUE(paintingWhileOpening.has_value());
        EXPECT_FALSE(*paintingWhileOpening);
        // Painting must come back after each of the three outcomes. If one path missed it, the
        // window would stay frozen on its old picture.
        EXPECT_TRUE(Window->updatesEnabled());
    }
}

// Every road that opens, reopens, closes or replaces a document leaves the
// window painting: the screen shows the new document's tape and status
// panels, as a fresh paint of them does.
TEST_F(CalcFiles, EveryRoadToAnotherDocumentLeavesTheWindowPaintingItsValues)
{
    const QString saved = Doc(QStringLiteral("saved.tlv"));
    const auto openSaved = [this, saved] {
        ScriptDialogs({saved});
        Click(Form().mniFileOpenTape);
    };
    const auto reopenFirst = [this] {
        emit Form().mnuFile->aboutToShow();
        const QList<QAction *> items = Form().mniFileReopen->menu()->actions();
        // In a lambda this assertion leaves only the lambda. The checks of the road still run
        // afterwards and fail on their own.
        ASSERT_FALSE(items.isEmpty());
        Click(items.first());
    };
    struct TRoad {
        const char *Name;
        // Before brings the window into the state the road starts from and may be empty. Road is
        // the step under test, and the two are kept apart so that a paint can be made pending
        // between them.
        std::function<void()> Before;
        std::function<void()> Road;
        const char *Caption;
        int Documents;
    };
    const TRoad roads[] = {
        {"the document named on the command line", {},
         [this, saved] {
             // This road replaces the window that the loop has just opened, since the file has to
             // be named at the start. The checks call Form() and Tape() afresh and so look at the
             // new window.
             Window.reset();
             Open(saved);
         },
         "saved.tlv", 1},
        {"File > New", {}, [this] { Click(Form().mniFileNewTape); }, "Untitled(2)", 2},
        {"File > Open into the empty document", {}, openSaved, "saved.tlv", 1},
        {"File > Open beside a document with data", [this] { Type(QStringLiteral("5+")); }, openSaved,
         "saved.tlv", 2},
        {"File > Reopen > 1", {}, reopenFirst, "saved.tlv", 1},
        {"File > Reopen > 1 after File > Close", [openSaved, this] { openSaved(); Click(Form().mniFileClose); },
         reopenFirst, "saved.tlv", 1},
        {"File > Close of the only document", openSaved, [this] { Click(Form().mniFileClose); }, "Untitled(1)", 1},
        {"File > Close beside another document",
         [this, openSaved] {
             Click(Form().mniFileNewTape);
             openSaved();
         },
         [this] { Click(Form().mniFileClose); }, "Untitled(2)", 2},
        {"a click on the other document's tab",
         [this, openSaved] {
             openSaved();
             Click(Form().mniFileNewTape);
         },
         [this] { ClickTab(0); }, "saved.tlv", 2},
        {"File > New, a click on the tab, File > Close, File > Reopen > 1",
         [this, openSaved] {
             openSaved();
             Click(Form().mniFileNewTape);
             ClickTab(0);
             Click(Form().mniFileClose);
         },
         reopenFirst, "saved.tlv", 1},
    };
    for (const TRoad &road : roads) {
        SCOPED_TRACE(road.Name);
        Window.reset();
        Open();
        if (!QFileInfo::exists(saved))
            WriteDocument(saved, QStringLiteral("3+4+5\r"));
        // Puts the file at the head of the recent list, so that the first Reopen item leads to it
        // in every road, even where the road has not opened it before.
        Settings().AddMruFile(saved);
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
        if (road.Before)
            road.Before();
        RunPosted();
        // The menu bar draws its item again as the menu closes: a paint is
        // waiting when the command runs.
        Form().mnuMain->update();
        road.Road();
        // Runs what the road left waiting, so the checks see the settled window.
        RunPosted();

        EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - ") + QString::fromLatin1(road.Caption));
        EXPECT_EQ(Files().GetDocumentTabCount(), road.Documents);
        EXPECT_TRUE(Window->updatesEnabled());
        // The window's own flag is not enough: in Qt a child whose updates were switched off by
        // itself stays off when its parent is switched on again.
        for (const QWidget *child : Window->findChildren<QWidget *>())
            if (child->isVisible()) {
                EXPECT_TRUE(child->updatesEnabled()) << child->metaObject()->className() << " "
                                                     << child->objectName().toStdString();
            }
        // The panels are compared with the tape of the document now in front, so values left over
        // from the one before would show.
        EXPECT_EQ(Form().lblTapeLineCount->text(), QString::number(Tape().Rows().LineCount()));
        EXPECT_EQ(Form().mmoTapeLineNum->text(), QString::number(Tape().CurrentLineNumber()));
        // An empty rectangle means that no part of the screen differs from a fresh paint. This
        // catches a window that may paint again but was never told to.
        EXPECT_EQ(ScreenPixels::StalePart(*View().viewport()), QRect()) << "the tape";
        EXPECT_EQ(ScreenPixels::StalePart(*Form().pnlBottomPanel), QRect()) << "the status panels";
    }
}

// A saved file edited by hand so that an entry is no entry: File > Open
// opens it with the line as written, the Notify window names the line, and
// once the notice is dismissed the keys go to the tape.
TEST_F(CalcFiles, AnEntryThatIsNoEntryOpensWithANoticeAndTheKeysThenGoToTheTape)
{
    Open();
    const QString path = Doc(QStringLiteral("edited.tlv"));
    QStringList lines = WriteDocument(path, QStringLiteral("12+30+5+"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        // The file is closed first, because the same QFile is opened again below for writing.
        file.close();
        // If the file were laid out differently, the replacement would do nothing and the test
        // would run on an undamaged file.
        ASSERT_TRUE(bytes.contains("\r\n2 E +30.00\r\n"));
        bytes.replace("\r\n2 E +30.00\r\n", "\r\n2 E +4.7x5\r\n");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    lines[1] = QStringLiteral(" |+4.7x5");

    ScriptDialogs({path});
    Click(Form().mniFileOpenTape);
    ASSERT_EQ(CurrentName(), path);
    EXPECT_EQ(Lines(), lines) << "the file opens with the line as written";
    ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
    TfrmMultipleMsg &notify = *qvMulMsg::NotifyWindow();
    EXPECT_TRUE(notify.isVisible());
    EXPECT_EQ(notify.MessageText().toStdString(),
              "Some entries in \"edited.tlv\" could not be read. The totals that include them may be wrong.\n"
              "Tape: line 2\n");

    QTest::mouseClick(notify.btnOk, Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(qvMulMsg::NotifyWindowExists());
    EXPECT_EQ(QApplication::activeWindow(), Window.get());
    EXPECT_EQ(QApplication::focusWidget(), &View());
    PostKeys(QStringLiteral("7+"));
    RunPosted();
    const QStringList typed = Lines();
    ASSERT_EQ(typed.size(), lines.size() + 1);
    // The last line was the open one waiting for an entry. "7+" fills it and adds a new open line
    // below, so there is one line more and all the lines before it are unchanged.
    EXPECT_EQ(typed.mid(0, lines.size() - 1), lines.mid(0, lines.size() - 1));
    EXPECT_EQ(typed.at(lines.size() - 1), QStringLiteral(" |+7.00"));
}

} // namespace

namespace {

// Flag and name contradict each other in both cases: "notes" is flagged as untitled, while
// "Untitled notes" is not. A decision made by the name would go wrong each time.
TEST_F(CalcFiles, SaveKnowsAnUntitledDocumentByItsFlagNotItsName)
{
    Open();
    struct TCase {
        const char *Name;
        bool Untitled;
        bool Dialog;
    };
    const TCase cases[] = {
        {"notes", true, true},
        {"Untitled notes", false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Takes the place of the real answer about the current document, so that flag and name can
        // be combined freely without a document to match.
        Window->Mediator().Add(QStringLiteral("FileMgr_GetCurrentFileState"), [&c](const TMedParam *, TMedParam *out) {
            auto *state = dynamic_cast<TFileStateVariables *>(out);
            state->FileName = QString::fromLatin1(c.Name);
            state->Untitled = c.Untitled;
        });
        QStringList savedByName;
        // Only notes the name that would be saved. No file is written, and the case can see which
        // way the save went.
        Window->Mediator().Add(QStringLiteral("FileMgr_SaveFileByName"), [&](const TMedParam *in, TMedParam *) {
            savedByName << dynamic_cast<const TMedString *>(in)->Value;
        });
        // The first case leaves one request behind, which would otherwise be counted in the
        // second.
        Requests.clear();
        ScriptDialogs({});
        WindowFiles().SaveFile(QString::fromLatin1(c.Name));
        EXPECT_EQ(Requests.size(), c.Dialog ? 1u : 0u);
        // Exactly one of the two ways is taken. "notes" asks for a dialog, which is cancelled, and
        // saves nothing by name; "Untitled notes" asks for none and is saved by its name.
        EXPECT_EQ(savedByName.isEmpty(), c.Dialog);
    }
}

} // namespace
