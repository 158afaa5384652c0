// The open documents in the main window: the document named on the
// command line, the document tabs with Qt's mouse and key events, File >
// New, Open, Save, Save As and Close, Ctrl+Q and Ctrl+Shift+Q, captions
// with "&", and window messages held while a file is opened.
#include "WindowFixture.h"

#include "CalcDisplay.h"
#include "CalcFiles.h"
#include "MessageBoxRecorder.h"
#include "qvMsgSto.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the main window against tape files in a temporary directory and compares what the user
// would see, such as captions, tabs and entries, with the state of the documents. A test opens the
// window first and then sets the file dialog's answer, because the answer is installed on the
// window's file handling; only then does it click a menu item that asks for a file. Dialog
// requests and message boxes are recorded, so a test can also show that none came up.
class CalcWindowDocuments : public WindowFixture {
protected:
    // The last beep message is static and outlives a test, so it is emptied before each one.
    CalcWindowDocuments() { qvMsgSto::SetLastBeepMessage(QString()); }

    QString WriteDocument(const QString &name) const
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        // A failed open is reported without stopping, since gtest's ASSERT macros need a function
        // that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Tallivorne File Version 4]\r\n[TapeData]\r\n1 E +3.00\r\n1 S  \r\n2 E +4.00\r\n2 S  \r\n3 E \r\n3 S  \r\n");
        return path;
    }
    QStringList Entries() const
    {
        QStringList entries;
        // Line numbers start at 1 and are turned into rows first, as GetEntryText takes a row.
        for (int line = 1; line <= Tape().Rows().LineCount(); ++line)
            entries << Tape().Rows().GetEntryText(Tape().Rows().RowOfLineNumber(line));
        return entries;
    }
    // The file the Open and Save As dialogs would give, and what they were
    // asked.
    void ChooseFile(const QString &fileName)
    {
        // The handler runs after this method has returned, so it keeps its own copy of the file
        // name.
        Window->CalcFiles().SetFileDialogHandler([this, fileName](const TFileDialogRequest &request) {
            // One string per request: title, proposed name, then S for saving or O for opening. An
            // open with no proposed name gives "Open Tallivorne File||O".
            Asked << (request.Title + QStringLiteral("|") + request.FileName + QStringLiteral("|") +
                      (request.Save ? u'S' : u'O'));
            return fileName;
        });
    }
    TFileTabControl &Tabs() const { return *Form().pgeFilesPageControl; }
    QString Caption() const { return Window->windowTitle(); }

    QTemporaryDir Dir;
    QStringList Asked;
    TMessageBoxRecorder Boxes;
};

TEST_F(CalcWindowDocuments, StartedWithADocumentItShowsItsLinesAndName)
{
    Open(WriteDocument(QStringLiteral("budget.tlv")));
    EXPECT_EQ(Caption(), QStringLiteral("Tallivorne - budget.tlv"));
    EXPECT_EQ(Window->State().ApplicationTitle, QStringLiteral("budget.tlv"));
    // Only the first two entries are compared; the file's third line is blank.
    EXPECT_EQ(Entries().mid(0, 2), QStringList({QStringLiteral("+3.00"), QStringLiteral("+4.00")}));
    EXPECT_EQ(Files().GetDocumentTabCount(), 1) << "the command-line document took the untitled one's place";
    EXPECT_EQ(Document().DocumentNumber(), 1);
}

TEST_F(CalcWindowDocuments, NewDocumentsShowTheTabsAndTheCurrentOneTakesTheKeys)
{
    Open();
    Window->resize(600, 500);
    EXPECT_EQ(Caption(), QStringLiteral("Tallivorne - Untitled(1)"));
    EXPECT_FALSE(Tabs().TabBar().isVisible()) << "one document: no tab bar";

    Click(Form().mniFileNewTape);
    ASSERT_EQ(Tabs().count(), 2);
    EXPECT_TRUE(Tabs().TabBar().isVisible());
    EXPECT_EQ(Tabs().tabText(0), QStringLiteral("Untitled(1)"));
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("Untitled(2)"));
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_EQ(Caption(), QStringLiteral("Tallivorne - Untitled(2)"));

    // Tab indexes start at 0 and document numbers at 1, so tab 0 is document 1.
    ClickTab(0);
    EXPECT_EQ(Document().DocumentNumber(), 1);
    EXPECT_EQ(Caption(), QStringLiteral("Tallivorne - Untitled(1)"));
    View().setFocus();
    Enter(QStringLiteral("5"));
    EXPECT_FALSE(Document().IsEmpty());
    EXPECT_TRUE(Files().Documents()[1]->IsEmpty()) << "the keys reach only the current document";

    // Qt fires a window's shortcuts only while that window is active.
    Window->activateWindow();
    View().setFocus();
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(Document().DocumentNumber(), 2);
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(Document().DocumentNumber(), 1) << "Ctrl+Q wraps";
    Press(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Document().DocumentNumber(), 2);

    // Document 2 is current here, so closing it must bring document 1 back and hide the tab bar
    // again.
    Click(Form().mniFileClose);
    EXPECT_EQ(Tabs().count(), 1);
    EXPECT_FALSE(Tabs().TabBar().isVisible());
    EXPECT_EQ(Document().DocumentNumber(), 1);
    EXPECT_EQ(Caption(), QStringLiteral("Tallivorne - Untitled(1)"));
}

TEST_F(CalcWindowDocuments, TheNewFileToolButtonRunsFileNew)
{
    Open();
    Click(Form().tbtnNewFileImage);
    EXPECT_EQ(Tabs().count(), 2);
}

TEST_F(CalcWindowDocuments, AnAmpersandIsShownAsItself)
{
    Open();
    // With an entry in it, document 1 is no longer empty. A sole empty document would take the
    // opened file itself and leave one tab instead of two.
    Enter(QStringLiteral("1"));
    ChooseFile(WriteDocument(QStringLiteral("R&D.tlv")));
    Click(Form().mniFileOpenTape);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("Open Tallivorne File||O")});
    ASSERT_EQ(Tabs().count(), 2);
    EXPECT_EQ(Tabs().SheetCaption(1), QStringLiteral("R&D.tlv"));
    // Qt reads a single "&" in a tab text as a shortcut mark, so the tab holds it doubled while
    // SheetCaption gives the plain name.
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("R&&D.tlv")) << "no shortcut mark";
    EXPECT_EQ(Caption(), QStringLiteral("Tallivorne - R&D.tlv"));
}

TEST_F(CalcWindowDocuments, AWindowMessagePostedBeforeAnOpenRunsAfterIt)
{
    Open();
    Window->Messages().PostMessage(qvMsgSto::UM_ShowWarningIcon);
    // The open lets pending messages run while the tape page paints.
    const QString held = WriteDocument(QStringLiteral("held.tlv"));
    Window->CalcFiles().OpenFile(held);
    EXPECT_EQ(Document().FileName(), held);
    EXPECT_FALSE(Window->Display().WarningSignShown()) << "held during the open";
    EXPECT_EQ(Files().GetDocumentTabCount(), 1) << "the sole empty document took the file";
    RunPosted();
    EXPECT_TRUE(Window->Display().WarningSignShown()) << "run after it";
}

TEST_F(CalcWindowDocuments, SaveAsWritesTheFileAndNamesTheDocument)
{
    Open();
    Enter(QStringLiteral("8"));
    // This only composes a path and creates nothing, so the file found later must come from the
    // save.
    const QString path = Dir.filePath(QStringLiteral("saved.tlv"));
    ChooseFile(path);
    // An untitled document is saved through Save As.
    Click(Form().mniFileSaveTape);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("Save Tallivorne File As||S")});
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Caption(), QStringLiteral("Tallivorne - saved.tlv"));
    EXPECT_FALSE(Document().IsModified());
    EXPECT_TRUE(Boxes.Shown.empty());

    // Saved again under its name, without a dialog.
    Enter(QStringLiteral("9"));
    // The handler stays installed, so after this clearing a dialog opened by the second save would
    // show up in the list.
    Asked.clear();
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(CalcWindowDocuments, AFailedSaveIsShownAndClosesNothing)
{
    Open();
    const QString taken = WriteDocument(QStringLiteral("taken.tlv"));
    // The empty first document takes this file, so the New below makes the second tab,
    // Untitled(2).
    Window->CalcFiles().OpenFile(taken);
    ASSERT_EQ(Document().FileName(), taken);
    Click(Form().mniFileNewTape);
    ASSERT_EQ(Tabs().count(), 2);
    // The entry makes the document modified, so the check at the end shows that the refused save
    // left that mark set.
    Enter(QStringLiteral("8"));
    // Saving the untitled document onto the other open document's file.
    ChooseFile(taken);
    Click(Form().mniFileSaveTapeAs);
    // The test stops here if no box was shown, as the next lines read element 0.
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_EQ(Boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Notify"));
    EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("Save not done. Another open file has the same file name."));
    EXPECT_EQ(Tabs().count(), 2);
    EXPECT_EQ(Caption(), QStringLiteral("Tallivorne - Untitled(2)"));
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(Document().IsUntitled());
}

TEST_F(CalcWindowDocuments, ClosingTheWindowWithSeveralDocumentsReachesNoFreedDocument)
{
    Open();
    Click(Form().mniFileNewTape);
    Click(Form().mniFileNewTape);
    // The middle one of three tabs is current, so there are documents on both sides of it when the
    // window is destroyed.
    ClickTab(1);
    Window.reset(); // under the sanitizers a late tab change would be caught
    SUCCEED();
}

} // namespace
