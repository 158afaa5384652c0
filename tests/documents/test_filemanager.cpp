// The open-documents manager: numbers, captions, the tab look, new, open
// with its checks and messages, close, switching, the saves and what they
// answer, and the same file under other spellings.
#include "FileManagerFixture.h"

#include "qxPLObj.h"
#include "tMultMsg.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The working folder for the life of the object.
class TScopedWorkingFolder {
public:
    // The initialiser reads the old folder before the body runs setCurrent. Reading it any later
    // would store the new folder and leave nothing to go back to.
    explicit TScopedWorkingFolder(const QString &folder) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    // The working folder belongs to the whole process, so the way back is in a destructor. It also
    // runs when a failed ASSERT leaves the test early, and later tests don't inherit the temporary
    // folder.
    ~TScopedWorkingFolder() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

// --- Numbers, captions, the tab look --------------------------------------------------

TEST_F(TFileManagerTest, TheFirstDocumentIsUntitled1AndNewGivesUntitled2WithTheTabsShowing)
{
    Start();
    // Numbers are what SelectDocument takes, while ClickTab and SheetCaption go by tab position
    // from 0. Here document 1 sits at position 0.
    EXPECT_EQ(Numbers(), (std::vector<int>{1}));
    EXPECT_EQ(Current().FileName(), QStringLiteral("Untitled(1)"));
    EXPECT_TRUE(Current().IsUntitled());
    EXPECT_EQ(Files.Captions(), (std::vector<QString>{QStringLiteral("Untitled(1)")}));
    EXPECT_EQ(Files.SheetName(0), QStringLiteral("tshFile1"));
    EXPECT_EQ(Files.TabHeight(), 1) << "one document: the tabs shrink away";
    EXPECT_FALSE(Files.Highlighted);
    EXPECT_EQ(Manager->GetDocumentTabCount(), 1);
    EXPECT_EQ(Manager->GetCurrentDocumentPageCount(-1), 1);

    // Every document refreshes its page tabs when the file tabs come into view.
    Files.DocumentPages(0)->TabHeight = -1;
    // Taken just before NewFile, so the comparison below counts the notices of that one call and
    // not those of Start.
    const int changes = FileChanges;
    Manager->NewFile();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Files.Captions(), (std::vector<QString>{QStringLiteral("Untitled(1)"), QStringLiteral("Untitled(2)")}));
    EXPECT_EQ(Current().DocumentNumber(), 2);
    EXPECT_EQ(Files.ActiveIndex(), 1);
    EXPECT_EQ(Files.TabHeight(), 0);
    EXPECT_TRUE(Files.Highlighted);
    // The -1 set above is a marker. Any other value shows that document 1 had its page tabs
    // refreshed, although the new document is the current one by then.
    EXPECT_NE(Files.DocumentPages(0)->TabHeight, -1);
    // Comparing the whole list also checks the number of posts: going from one document to two
    // posts the height check once.
    EXPECT_EQ(Posted, (std::vector<int>{TFileManager::UM_CheckHeight}));
    // At least one notice is required, not a fixed number; the click test further down is the one
    // that demands exactly one.
    EXPECT_GT(FileChanges, changes);
    // Each noting of the focus must be matched by a restore, so the two counters have to end up
    // equal.
    EXPECT_EQ(Files.FocusNoted, Files.FocusRestored);
    ExpectTabsMatchDocuments();

    Posted.clear();
    Manager->NewFile();
    EXPECT_TRUE(Posted.empty()) << "only the second document posts";
}

// The caption is the name without its folder, cut at 25 UTF-16 units. 21 x and ".tlv" make 25 and
// stay whole; 22 x and ".tlv" make 26, so the first 25 stay, ending in ".tl", and three dots
// follow.
TEST_F(TFileManagerTest, TheCaptionRule)
{
    // In the last case the character after the 24 y takes units 25 and 26. A cut after 25 would
    // leave half of the pair, so the caption stops at 24 units before the dots.
    const struct {
        QString FileName;
        QString Caption;
    } cases[] = {
        {QString(), QStringLiteral("Untitled(3)")},
        {QStringLiteral("/a/b/short.tlv"), QStringLiteral("short.tlv")},
        {QStringLiteral("/a/") + QString(21, u'x') + QStringLiteral(".tlv"), QString(21, u'x') + QStringLiteral(".tlv")},
        {QStringLiteral("/a/") + QString(22, u'x') + QStringLiteral(".tlv"), QString(22, u'x') + QStringLiteral(".tl...")},
        {QStringLiteral("R&D.tlv"), QStringLiteral("R&D.tlv")},
        {QStringLiteral("a=b.tlv"), QStringLiteral("a=b.tlv")},
        // A character outside the basic plane is never cut in half.
        {QString(24, u'y') + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral(".tlv"),
         QString(24, u'y') + QStringLiteral("...")},
    };
    // The number 3 is passed with each name but shows up only in the case with the empty name; a
    // document with a file name ignores it.
    for (const auto &c : cases)
        EXPECT_EQ(TFileManager::TabCaption(c.FileName, 3), c.Caption) << c.FileName.toStdString();
}

TEST_F(TFileManagerTest, NumbersComeBackOnlyAsTheHighestPlusOne)
{
    // Closing 3 leaves 1 and 2, so the next number is 2 + 1 = 3 again. Closing 1 leaves 2 and 3,
    // so the next is 4, and the gap at 1 stays open.
    for (const int closed : {3, 1}) {
        Start();
        Manager->NewFile();
        Manager->NewFile();
        Manager->SelectDocument(closed);
        Manager->CloseCurrentFile();
        Manager->NewFile();
        EXPECT_EQ(Current().DocumentNumber(), closed == 3 ? 3 : 4) << "closed " << closed;
        ExpectTabsMatchDocuments();
        // The manager is destroyed before the next round calls Start, so the numbering begins at 1
        // again.
        Manager.reset();
    }
}

TEST_F(TFileManagerTest, ClosingMovesToTheNeighbourTab)
{
    // The left neighbour becomes current if there is one: closing 2 gives 1 and closing 3 gives 2.
    // The first tab has none on its left, so closing 1 gives 2.
    const struct {
        int Closed;
        int NewCurrent;
    } cases[] = {{1, 2}, {2, 1}, {3, 2}};
    for (const auto &c : cases) {
        Start();
        Manager->NewFile();
        Manager->NewFile();
        Manager->SelectDocument(c.Closed);
        // The second document has already posted its height check, so the list is emptied to leave
        // room only for what closing posts.
        Posted.clear();
        Manager->CloseCurrentFile();
        EXPECT_EQ(Current().DocumentNumber(), c.NewCurrent) << "closed " << c.Closed;
        EXPECT_EQ(Manager->GetDocumentTabCount(), 2);
        // Going from three documents to two keeps the tabs in view, so no height check is due. The
        // post belongs to the step between one and two, in both directions.
        EXPECT_TRUE(Posted.empty());
        ExpectTabsMatchDocuments();
        Manager.reset();
    }

    Start();
    Manager->NewFile();
    Posted.clear();
    Manager->CloseCurrentFile();
    EXPECT_EQ(Files.TabHeight(), 1) << "down to one: the tabs shrink away";
    EXPECT_FALSE(Files.Highlighted);
    EXPECT_EQ(Posted, (std::vector<int>{TFileManager::UM_CheckHeight}));
    ExpectTabsMatchDocuments();
}

TEST_F(TFileManagerTest, TheSoleDocumentClosedKeepsItsNumberAsUntitled)
{
    Start();
    Manager->NewFile();
    Manager->NewFile();
    Manager->NewFile();
    // Closing 1, 2 and 3 in turn leaves document 4 alone. A sole document with a number other than
    // 1 is needed here, or a reset to 1 would go unnoticed.
    for (const int number : {1, 2, 3}) {
        Manager->SelectDocument(number);
        Manager->CloseCurrentFile();
    }
    // The typed entry gives the close something to discard; without it the IsEmpty check below
    // would hold even if closing did nothing.
    Keys.Type(Current().MainTape(), QStringLiteral("5+"), true);
    // With one document left, closing empties it in place: the count stays at one, and the
    // document keeps number 4 and is untitled again.
    Manager->CloseCurrentFile();
    EXPECT_EQ(Numbers(), (std::vector<int>{4}));
    EXPECT_EQ(Current().FileName(), QStringLiteral("Untitled(4)"));
    EXPECT_EQ(Files.Captions(), (std::vector<QString>{QStringLiteral("Untitled(4)")}));
    EXPECT_TRUE(Current().IsEmpty());
    EXPECT_TRUE(Current().IsUntitled());
}

TEST_F(TFileManagerTest, TogglingWrapsBothWaysAndAClickSwitchesOnce)
{
    Start();
    Manager->ToggleOpenFiles();
    Manager->ToggleBackOpenFiles();
    EXPECT_EQ(Current().DocumentNumber(), 1) << "one tab: nothing";
    Manager->NewFile();
    Manager->NewFile();
    // The last NewFile left document 3 current, so one step forward has to wrap to 1. The two
    // steps back then go from 1 to 3 and from 3 to 2.
    Manager->ToggleOpenFiles();
    EXPECT_EQ(Current().DocumentNumber(), 1) << "after the last the first";
    Manager->ToggleBackOpenFiles();
    EXPECT_EQ(Current().DocumentNumber(), 3) << "before the first the last";
    Manager->ToggleBackOpenFiles();
    EXPECT_EQ(Current().DocumentNumber(), 2);

    // Document 2 is current at this point, so the click on position 0 is a real switch. The count
    // must rise by exactly one: a second notice would mean the switch ran twice.
    const int changes = FileChanges;
    Files.ClickTab(0);
    EXPECT_EQ(Current().DocumentNumber(), 1);
    EXPECT_EQ(FileChanges, changes + 1);
    EXPECT_TRUE(Files.Highlighted);
    ExpectTabsMatchDocuments();
}

TEST_F(TFileManagerTest, DestructionTakesTheHandlersOffFirst)
{
    Start();
    Manager->NewFile();
    // Checked while the manager lives, so that the opposite results after the reset prove a
    // removal and not handlers that were missing from the start.
    EXPECT_TRUE(Files.HasHandlers());
    EXPECT_TRUE(App.IsHandled(QStringLiteral("FileMgr_OpenFile")));
    // Files and App outlive the manager. A handler left on either of them could later be called
    // for an object that is gone.
    Manager.reset();
    EXPECT_FALSE(Files.HasHandlers());
    EXPECT_EQ(Files.SheetCount(), 0);
    EXPECT_FALSE(App.IsHandled(QStringLiteral("FileMgr_OpenFile")));
}

// --- Open ----------------------------------------------------------------------------------------

TEST_F(TFileManagerTest, OpeningIntoTheSoleEmptyDocumentKeepsItsNumber)
{
    // Documents 1 and 2 are made and 1 is closed, which leaves an empty sole document numbered 2.
    // Opening must keep that 2; a fresh document would show another number.
    Start();
    Manager->NewFile();
    Manager->SelectDocument(1);
    Manager->CloseCurrentFile();
    const QString file = WriteDocument(QStringLiteral("budget.tlv"), {QStringLiteral("+3.00"), QStringLiteral("+4.00")});
    EXPECT_TRUE(Open(file));
    EXPECT_EQ(Numbers(), (std::vector<int>{2}));
    EXPECT_EQ(Current().FileName(), file);
    EXPECT_FALSE(Current().IsUntitled());
    EXPECT_EQ(Files.Captions(), (std::vector<QString>{QStringLiteral("budget.tlv")}));
    EXPECT_EQ(FullLines(Current().MainTape()).size(), 3u) << "two entries and the blank line";

    // Open again: its tab is selected, nothing else happens.
    EXPECT_TRUE(Open(file));
    // The count stays at one although the document now holds data: the search for an already open
    // file comes before the choice of a document to load into.
    EXPECT_EQ(Manager->GetDocumentTabCount(), 1);

    // With data in the sole document a second document takes the file.
    Posted.clear();
    EXPECT_TRUE(Open(WriteDocument(QStringLiteral("second.tlv"))));
    // The first document keeps 2 and the new one gets the highest number plus one, 3.
    EXPECT_EQ(Numbers(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Files.Captions(), (std::vector<QString>{QStringLiteral("budget.tlv"), QStringLiteral("second.tlv")}));
    EXPECT_EQ(Posted, (std::vector<int>{TFileManager::UM_CheckHeight}));
}

TEST_F(TFileManagerTest, ARefusedOpenGivesItsMessageAndChangesNoDocument)
{
    // The heading is well formed and only its version is too high: the damaged file below has
    // version 4 and gets past this check to fail later, in the reading itself.
    const QString version5 = WriteText(QStringLiteral("later.tlv"), QStringLiteral("[Tallivorne File Version 5]\r\n"));
    const QString notOurs = WriteText(QStringLiteral("letter.txt"), QStringLiteral("Dear Sir,\r\n"));
    const QString damaged = WriteText(QStringLiteral("damaged.tlv"),
                                      QStringLiteral("[Tallivorne File Version 4]\r\n[TapeParameters]\r\n\r\nTapeLineCount=many\r\n"));
    const QString missing = Path(QStringLiteral("gone.tlv"));
    // The damaged file stands here twice because it fails while loading, and loading takes two
    // roads: into the sole empty document, or into a new one when the sole document holds data.
    const struct {
        QString Name;
        std::string Message;
        bool SecondDocument; // the sole document holds data
    } cases[] = {
        {missing, "File \"" + missing.toStdString() + "\" does not exist.", false},
        {notOurs, "File \"" + notOurs.toStdString() + "\" is not a Tallivorne file.", false},
        {version5,
         "File \"" + version5.toStdString() +
             "\" was created by a later version of Tallivorne.  This version of Tallivorne cannot open it.  "
             "To use this file, download and install the latest version of Tallivorne.",
         false},
        {damaged, "Cannot open file \"" + damaged.toStdString() + "\". ", false},
        {damaged, "Cannot open file \"" + damaged.toStdString() + "\". ", true},
    };
    for (const auto &c : cases) {
        Start();
        if (c.SecondDocument)
            Keys.Type(Current().MainTape(), QStringLiteral("7+"), true);
        // Taken after the optional typing, so the comparison below covers both an empty tape and
        // one with data.
        const auto before = DocumentLines(Current());
        EXPECT_FALSE(Open(c.Name)) << c.Message;
        // Only the beginning is compared, because the message for a damaged file goes on with the
        // reason. The next test checks those reasons in full.
        EXPECT_EQ(Message().substr(0, c.Message.size()), c.Message);
        EXPECT_EQ(Keys.Beeps, 1) << c.Message;
        // On the road into a new document this also shows that no half-loaded document or tab is
        // left behind after the failure.
        EXPECT_EQ(Numbers(), (std::vector<int>{1})) << c.Message;
        EXPECT_EQ(Files.Captions(), (std::vector<QString>{QStringLiteral("Untitled(1)")})) << c.Message;
        EXPECT_EQ(DocumentLines(Current()), before) << c.Message;
        EXPECT_EQ(Current().FileName(), QStringLiteral("Untitled(1)"));
        Manager.reset();
    }
}

// A file the reader refuses: the file is named once, then where it is
// damaged, by the line of its tape or else by the line of the file; the
// same on both roads, into the sole document and into a new one.
TEST_F(TFileManagerTest, AFileTheReaderRefusesIsNamedOnceThenWhereItIsDamaged)
{
    const QString head = QStringLiteral("[Tallivorne File Version 4]\r\n");
    const struct {
        const char *Name;
        QString File;
        QString Reason;
    } cases[] = {
        {"a value of the file", head + "[TapeParameters]\r\n\r\nTapeLineCount=many\r\n[TapeData]\r\n",
         "Line 4 of the file is damaged: the value of \"TapeLineCount=\" is no whole number from 0 to 250000."},
        {"a line of the main tape", head + "[TapeData]\r\n1 E +1\r\n1 S  \r\n2 E +2\r\n2 S Q\r\n",
         "Line 2 of the tape \"Tape\" is damaged: the line code is unknown."},
        {"a line of an auxiliary tape",
         head + "[TapeData]\r\n1 E \r\n1 S  \r\n[Aux DTapeParameters]\r\n[Aux DTapeData]\r\n1 E +1\r\n1 S g\r\n",
         "Line 1 of the tape \"Aux D\" is damaged: a group or grand total line stands outside its block."},
        {"a section of the file", head + "[TapeData]\r\n1 E \r\n1 S  \r\n[Aux HTapeParameters]\r\n",
         "Line 5 of the file is damaged: \"Aux H\" is not an auxiliary tape name.  The letters H, L, M, N, O, R, "
         "S, T and X are reserved for other tapes."},
        {"the file as a whole", head + "[TapeParameters]\r\n",
         "The file holds no tape data: it is incomplete."},
    };
    for (const auto &c : cases) {
        const QString damaged = WriteText(QStringLiteral("damaged.tlv"), c.File);
        for (const bool secondDocument : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (secondDocument ? ", a new document" : ", the sole document"));
            Start();
            // Data in the sole document keeps it from taking the file, which forces the road into
            // a new document.
            if (secondDocument)
                Keys.Type(Current().MainTape(), QStringLiteral("7+"), true);
            EXPECT_FALSE(Open(damaged));
            // The full text is compared, so a file name repeated inside the reason would fail
            // here.
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("Cannot open file \"%1\". ").arg(damaged) + c.Reason);
            EXPECT_EQ(Keys.Beeps, 1);
            EXPECT_EQ(Numbers(), (std::vector<int>{1}));
            Manager.reset();
        }
    }
}

// A file that opens with entries that are no entries: after the open, the
// Notify window gets the notice first, then what recalculating gathered;
// the same on both roads.
TEST_F(TFileManagerTest, AnOpenedFileWithEntriesThatAreNoEntriesPostsItsNoticeForTheNotifyWindow)
{
    const QString file = WriteDocument(QStringLiteral("entries.tlv"),
                                       {QStringLiteral("+1"), QStringLiteral("+4.7x5"), QStringLiteral("+ nosuch (2)")});
    const QStringList expected = {
        QStringLiteral("Some entries in \"entries.tlv\" could not be read. The totals that include them may be "
                       "wrong.\nTape: lines 2 and 3"),
        QString(),
        QStringLiteral("Function operation at line T3 not performed. \"nosuch\" is not a valid function name or "
                       "abbreviation."),
        QString(),
    };
    for (const bool secondDocument : {false, true}) {
        SCOPED_TRACE(secondDocument ? "a new document" : "the sole document");
        Start();
        if (secondDocument)
            Keys.Type(Current().MainTape(), QStringLiteral("7+"), true);
        // The message list is reached through a static call and does not belong to the manager, so
        // texts from an earlier round or test would still be in it. It is emptied before the open
        // and again after the check.
        tMultMsg::MultMsgList().Clear();
        Posted.clear();
        // Not Open: its check of the tapes recalculates them again.
        ASSERT_TRUE(Manager->OpenFile(file));
        EXPECT_EQ(Current().FileName(), file);
        // The text that could not be read stays on the tape as it stood in the file; the open
        // neither drops nor rewrites it.
        EXPECT_EQ(Current().MainTape().Rows().GetEntryText(2), QStringLiteral("+4.7x5"));
        // Joined into one string, the two lists are compared for content and order at once, and a
        // failure prints both in readable form.
        EXPECT_EQ(tMultMsg::MultMsgList().Messages().join(u'|').toStdString(), expected.join(u'|').toStdString());
        // Only this message is counted, since opening into a second document also posts a height
        // check. Two texts are waiting, but one post is enough to show them.
        EXPECT_EQ(std::count(Posted.begin(), Posted.end(), qvCalObj::UM_ShowMultipleMessages), 1);
        EXPECT_EQ(Keys.Beeps, 0) << "the window beeps as it shows them";
        tMultMsg::MultMsgList().Clear();
        Manager.reset();
    }

    // A file without such entries posts nothing of its own.
    Start();
    Posted.clear();
    ASSERT_TRUE(Open(WriteDocument(QStringLiteral("good.tlv"), {QStringLiteral("+1"), QStringLiteral("+2")})));
    EXPECT_EQ(tMultMsg::MultMsgList().Count(), 0);
    EXPECT_EQ(std::count(Posted.begin(), Posted.end(), qvCalObj::UM_ShowMultipleMessages), 0);
}

TEST_F(TFileManagerTest, TheSoleDocumentTakesAFileOnlyWhenClosingItWouldAskNothing)
{
    const QString file = WriteDocument(QStringLiteral("taken.tlv"));
    const QString titled = WriteDocument(QStringLiteral("titled.tlv"));
    // What decides is title, data and the modified flag together. Without data, an untitled
    // document takes the file even if modified, a titled one only if unmodified. A document with
    // data does not take it.
    const struct {
        const char *Name;
        std::function<void()> Prepare;
        bool Takes;
    } cases[] = {
        {"a fresh untitled document", [] {}, true},
        {"an untitled document whose page layout was applied",
         [this] { Current().Commands().PageLayoutSettingsApplied(); }, true},
        {"an untitled document whose lines were erased",
         [this] {
             // The order matters: the entry is typed, the reset empties the document, and the flag
             // is set last so that the reset cannot clear it. The result is untitled, empty and
             // modified.
             Keys.Type(Current().MainTape(), QStringLiteral("5+"), true);
             Current().FileIO().ResetToUntitled(QStringLiteral("Untitled(1)"));
             Current().SetModified();
         },
         true},
        {"an unmodified titled document without data",
         [this, titled] {
             // The fresh sole document takes this file, so there is still one tab. Its tape is
             // then erased and the flag cleared, which leaves a titled document with nothing to
             // save.
             Manager->OpenFile(titled);
             Current().Commands().RunTapeCommand(QStringLiteral("EraseTape"));
             Current().ClearModified();
         },
         true},
        {"a titled document whose tape was erased",
         [this, titled] {
             // The same steps as in the case before except for the flag, so the flag alone
             // explains why this document does not take the file.
             Manager->OpenFile(titled);
             Current().Commands().RunTapeCommand(QStringLiteral("EraseTape"));
             Current().SetModified();
         },
         false},
        {"a document with data", [this] { Keys.Type(Current().MainTape(), QStringLiteral("5+"), true); },
         false},
    };
    for (const auto &c : cases) {
        Start();
        c.Prepare();
        // The preparation must not have opened a second tab itself, or the count after the open
        // would say nothing about where the file went.
        ASSERT_EQ(Manager->GetDocumentTabCount(), 1) << c.Name;
        const QString firstName = Current().FileName();
        const auto before = DocumentLines(Current());
        EXPECT_TRUE(Open(file)) << c.Name;
        EXPECT_EQ(Manager->GetDocumentTabCount(), c.Takes ? 1 : 2) << c.Name;
        // When the file goes to a new tab, the first document must keep its name and lines and
        // still hold what kept it from taking the file: a change or data.
        if (!c.Takes) {
            const TQvFile &first = *Manager->Documents().front();
            EXPECT_EQ(first.FileName(), firstName) << c.Name;
            EXPECT_EQ(DocumentLines(first), before) << c.Name;
            EXPECT_TRUE(first.IsModified() || !first.IsEmpty()) << c.Name;
        }
        EXPECT_EQ(Current().FileName(), file) << c.Name;
        Manager.reset();
    }
}

TEST_F(TFileManagerTest, AFreshDocumentWithThePreviousRunsSetUpTakesTheStartUpFile)
{
    // The handler has to be in place before Start, because the document that Start makes is
    // already expected to have the tapes.
    App.AddTyped<TMedParam, TFileShutdownConfig>(QStringLiteral("ApplCtl_GetFileShutdownConfig"),
                                                  [](const TMedParam *, TFileShutdownConfig *out) {
                                                      out->MemoryEnabled = true;
                                                      out->SideTapeEnabled = true;
                                                      out->AuxTapeIds = QStringLiteral("b");
                                                  });
    Start();
    ASSERT_NE(Current().MemoryTape(), nullptr);
    ASSERT_NE(Current().SideTape(), nullptr);
    ASSERT_EQ(Current().AuxTapeManager().GetAuxTapeCount(), 1);
    // A memory tape, a side tape and an auxiliary tape without entries don't count as data, so the
    // document still takes the file and keeps number 1.
    EXPECT_TRUE(Open(WriteDocument(QStringLiteral("start.tlv"))));
    EXPECT_EQ(Manager->GetDocumentTabCount(), 1);
    EXPECT_EQ(Current().DocumentNumber(), 1);

    // New documents and a reset sole document do not get it.
    Manager->NewFile();
    EXPECT_EQ(Current().MemoryTape(), nullptr);
}

TEST_F(TFileManagerTest, APendingMessageThatFillsTheSoleDocumentSendsTheFileToANewTab)
{
    Start();
    // Kept as a pointer because Current() names the new document after the open, while the last
    // check is about the first one.
    TQvFile *sole = &Current();
    bool ran = false;
    // What a deferred command would do while the tape page paints.
    qvCalObj::SetProcessMessagesHandler([&] {
        // The handler may be called more than once during the open; the flag limits the typing to
        // one entry.
        if (!ran)
            Keys.Type(sole->MainTape(), QStringLiteral("9+"), true);
        ran = true;
    });
    // The document is empty when the open begins and would take the file. The entry arrives while
    // messages are processed, so emptiness has to be judged after that; an answer from before
    // would load the file over the typed line.
    EXPECT_TRUE(Open(WriteDocument(QStringLiteral("later.tlv"))));
    // The handler holds references to local variables of this test, so it is replaced before they
    // go out of scope.
    qvCalObj::SetProcessMessagesHandler([] {});
    EXPECT_TRUE(ran);
    EXPECT_EQ(Manager->GetDocumentTabCount(), 2);
    EXPECT_FALSE(sole->IsEmpty()) << "what the message typed is kept";
}

TEST_F(TFileManagerTest, ANamedPipeIsRefusedAtOnce)
{
    const QString pipe = Path(QStringLiteral("pipe.tlv"));
    // This fatal check stands before the thread starts. Between the start and the join only EXPECT
    // is used: an early return there would destroy a thread that can still be joined, which ends
    // the program.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Should anything block on the pipe, a writer ends the wait.
    std::atomic<bool> done{false};
    std::thread unblock([&] {
        // For three seconds the thread only waits, looking at the flag every 20 ms. A refusal that
        // works finishes in that time and the pipe gets no writer at all.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (!done) {
            // Opening a pipe for reading blocks until a writer comes. With O_NONBLOCK this open
            // fails at once if there is no reader, so the thread cannot get stuck itself; if a
            // reader waits, the open succeeds and releases it.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    Start();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(Open(pipe));
    EXPECT_EQ(Message(), "File \"" + pipe.toStdString() + "\" is not a Tallivorne file.");
    // The document's own reader is called directly, without the manager's checks in front, so it
    // has to refuse the pipe by itself.
    const TDocumentFileResult read = Current().FileIO().LoadFile(pipe);
    EXPECT_FALSE(read.Done);
    EXPECT_NE(read.Message.indexOf(QStringLiteral(" is not a Tallivorne file.")), -1) << read.Message.toStdString();
    // The limit of 1000 ms lies well below the three seconds the helper waits, so a call that got
    // free only through the helper still fails the test.
    EXPECT_LT(timer.elapsed(), 1000);
    // Set before the join, since the thread's second loop ends on this flag alone; in the other
    // order the join could wait forever.
    done = true;
    unblock.join();
    EXPECT_EQ(Manager->GetDocumentTabCount(), 1);
}

// --- The same file under other spellings ------------------------------------------------------

TEST_F(TFileManagerTest, TheSameFileUnderAnotherSpellingIsTheOpenDocument)
{
    const QString file = WriteDocument(QStringLiteral("same.tlv"));
    // The folder must exist for "sub/../same.tlv" to be a path the system can follow.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("sub"))));
    ASSERT_EQ(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(Path(QStringLiteral("soft.tlv"))).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(Path(QStringLiteral("hard.tlv"))).constData()), 0);
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("linked"))));
    // The relative spellings are resolved against the working folder, so it must be the one that
    // holds the file.
    const TScopedWorkingFolder here(Dir.path());
    // Tidying up the path settles the first three, and following the link settles "soft.tlv".
    // "hard.tlv" is a full name of its own for the same file, so comparing paths cannot match it;
    // the identity of the file itself has to be compared.
    const QString spellings[] = {
        QStringLiteral("same.tlv"),
        QStringLiteral("./sub/../same.tlv"),
        Path(QStringLiteral("sub/../same.tlv")),
        QStringLiteral("soft.tlv"),
        Path(QStringLiteral("hard.tlv")),
    };
    for (const QString &spelling : spellings) {
        Start();
        Keys.Type(Current().MainTape(), QStringLiteral("1+"), true); // keeps document 1 for the check
        ASSERT_TRUE(Open(file));
        // A third document becomes current, so the open below has to switch back to document 2 and
        // cannot pass by staying where it is.
        Manager->NewFile();
        ASSERT_EQ(Manager->GetDocumentTabCount(), 3);
        EXPECT_TRUE(Open(spelling)) << spelling.toStdString();
        EXPECT_EQ(Manager->GetDocumentTabCount(), 3) << spelling.toStdString();
        EXPECT_EQ(Current().DocumentNumber(), 2) << spelling.toStdString();

        // Save As onto it from another document is refused.
        Manager->SelectDocument(3);
        const QString refusal = QStringLiteral("Save not done. Another open file has the same file name.");
        EXPECT_EQ(Manager->SaveCurrentFileAs(spelling), refusal) << spelling.toStdString();
        // The first argument names the document to save, here document 1, which is not the current
        // one; the refusal must not depend on which tab is in front.
        EXPECT_EQ(Manager->SaveFileByNameAs(QStringLiteral("Untitled(1)"), spelling), refusal) << spelling.toStdString();
        EXPECT_EQ(Manager->Documents()[0]->FileName(), QStringLiteral("Untitled(1)"));
        Manager.reset();
    }
}

TEST_F(TFileManagerTest, SaveAsToItsOwnNameSavesAndToAnotherOpenDocumentsNameIsRefused)
{
    Start();
    const QString own = WriteDocument(QStringLiteral("own.tlv"));
    ASSERT_TRUE(Open(own));
    Keys.Type(Current().MainTape(), QStringLiteral("8+"), true);
    // The document being saved does not count as another open file, so its own name is accepted.
    // The empty answer means the file was written.
    EXPECT_EQ(Manager->SaveFileByNameAs(own, own), QString());
    EXPECT_FALSE(Current().IsModified());

    const QString other = WriteDocument(QStringLiteral("other.tlv"));
    ASSERT_TRUE(Open(other));
    Keys.Type(Current().MainTape(), QStringLiteral("9+"), true);
    // Read after the save above, so these bytes include the typed entry. They must be the same
    // after the refused save.
    const QByteArray bytes = [&] { QFile f(own); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_EQ(Manager->SaveFileByNameAs(other, own),
              QStringLiteral("Save not done. Another open file has the same file name."));
    // A refused save leaves the document as it was: the old name, still modified, and the target
    // file untouched.
    EXPECT_EQ(Current().FileName(), other);
    EXPECT_TRUE(Current().IsModified());
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST_F(TFileManagerTest, NamesBeginningWithUntitledAreFilesLikeAnyOther)
{
    const TScopedWorkingFolder here(Dir.path());
    // "Untitled(1).tlv" begins like the name of document 1, which is open beside it. Whether a
    // document is untitled must therefore not be read from the start of its name.
    for (const QString &name : {QStringLiteral("Untitled.tlv"), QStringLiteral("Untitled(1).tlv")}) {
        WriteDocument(name, {QStringLiteral("+6.00")});
        Start();
        Keys.Type(Current().MainTape(), QStringLiteral("1+"), true);
        EXPECT_TRUE(Open(name)) << name.toStdString();
        ASSERT_EQ(Manager->GetDocumentTabCount(), 2);
        EXPECT_FALSE(Current().IsUntitled());
        EXPECT_EQ(Files.SheetCaption(1), name);
        EXPECT_EQ(Current().MainTape().Rows().GetEntryText(1), QStringLiteral("+6.00")) << "read, not empty";
        Keys.Type(Current().MainTape(), QStringLiteral("2+"), true);
        // The document is looked up by its file name; taken for untitled, it would answer that it
        // has no file name yet.
        EXPECT_EQ(Manager->SaveFileByName(Current().FileName()), QString()) << name.toStdString();
        EXPECT_FALSE(Current().IsModified());
        Manager.reset();
    }
}

TEST_F(TFileManagerTest, CaptionsAndNamesKeepAmpersandsAndEqualSigns)
{
    Start();
    Keys.Type(Current().MainTape(), QStringLiteral("1+"), true);
    for (const QString &name : {QStringLiteral("a=b.tlv"), QStringLiteral("R&D.tlv")})
        ASSERT_TRUE(Open(WriteDocument(name)));
    // The captions must come back exactly as the file names are written, with a single "&" and the
    // whole text on both sides of "=".
    EXPECT_EQ(Files.Captions(),
              (std::vector<QString>{QStringLiteral("Untitled(1)"), QStringLiteral("a=b.tlv"), QStringLiteral("R&D.tlv")}));
    EXPECT_EQ(Manager->Documents()[1]->FileName(), Path(QStringLiteral("a=b.tlv")));
}

// --- Saves ---------------------------------------------------------------------------------------------

TEST_F(TFileManagerTest, EverySaveEventAnswersWhyTheFileWasNotWritten)
{
    Start();
    const QString folder = Path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = WriteDocument(QStringLiteral("folder/doc.tlv"));
    ASSERT_TRUE(Open(file));
    // The entry marks the document as modified, so the checks in the loop can show that a failed
    // save does not clear the flag.
    Keys.Type(Current().MainTape(), QStringLiteral("4+"), true);
    // A plain file where the folder should be: no user can write there.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    WriteText(QStringLiteral("folder"), QStringLiteral("not a folder"));
    const QString blocked = folder + QStringLiteral("/new.tlv");

    // The answer starts as "unanswered", so an event that is handled but leaves the output alone
    // fails the checks for a reason and also the check for an empty answer.
    const auto ask = [this](const QString &event, const TMedParam *in) {
        TMedString out(QStringLiteral("unanswered"));
        EXPECT_TRUE(App.Handle(event, in, &out)) << event.toStdString();
        return out.Value;
    };
    const TMedString name(file);
    const TMedString newName(blocked);
    TMedFileMgr_SaveFileAs_DataIn as;
    as.CurrentFileName = file;
    as.NewFileName = blocked;
    const struct {
        QString Event;
        const TMedParam *In;
    } cases[] = {
        {QStringLiteral("FileMgr_SaveCurrentFile"), nullptr},
        {QStringLiteral("FileMgr_SaveFileByName"), &name},
        {QStringLiteral("FileMgr_SaveCurrentFileAs"), &newName},
        {QStringLiteral("FileMgr_SaveFileByNameAs"), &as},
    };
    for (const auto &c : cases) {
        const QString answer = ask(c.Event, c.In);
        EXPECT_TRUE(answer.contains(QStringLiteral("cannot be written"))) << c.Event.toStdString() << ": "
                                                                          << answer.toStdString();
        // This holds for the two Save As events too: a document may take its new name and lose the
        // modified mark only after the file is written.
        EXPECT_TRUE(Current().IsModified()) << c.Event.toStdString();
        EXPECT_EQ(Current().FileName(), file) << c.Event.toStdString();
    }

    // An untitled document and an unknown name say so.
    Manager->NewFile();
    EXPECT_TRUE(ask(QStringLiteral("FileMgr_SaveCurrentFile"), nullptr).contains(QStringLiteral("no file name yet")));
    // The new document is number 2 because document 1 is still open, so this is the name it can be
    // found by.
    const TMedString untitled(QStringLiteral("Untitled(2)"));
    EXPECT_TRUE(ask(QStringLiteral("FileMgr_SaveFileByName"), &untitled).contains(QStringLiteral("no file name yet")));
    const TMedString unknown(Path(QStringLiteral("nobody.tlv")));
    EXPECT_TRUE(ask(QStringLiteral("FileMgr_SaveFileByName"), &unknown).contains(QStringLiteral("No open document")));

    // A written file answers nothing.
    const TMedString good(Path(QStringLiteral("good.tlv")));
    // The current document is the untitled one, so this save gives it its first file name, and its
    // tab must change from "Untitled(2)" to "good.tlv".
    EXPECT_EQ(ask(QStringLiteral("FileMgr_SaveCurrentFileAs"), &good), QString());
    EXPECT_EQ(Files.SheetCaption(Files.ActiveIndex()), QStringLiteral("good.tlv"));
}

// --- Events ----------------------------------------------------------------------------------------------

TEST_F(TFileManagerTest, TheEventsReachTheOperations)
{
    Start();
    App.Handle(QStringLiteral("FileMgr_NewFile"), nullptr, nullptr);
    App.Handle(QStringLiteral("FileMgr_NewFile"), nullptr, nullptr);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    const TMedInteger one(1);
    App.Handle(QStringLiteral("FileMgr_ViewFile"), &one, nullptr);
    EXPECT_EQ(Current().DocumentNumber(), 1);
    // From document 1 the step back wraps to 3, and the step forward below wraps to 1 again.
    // Closing that one leaves 2 and 3.
    App.Handle(QStringLiteral("FileMgr_ToggleBackOpenFiles"), nullptr, nullptr);
    EXPECT_EQ(Current().DocumentNumber(), 3);
    App.Handle(QStringLiteral("FileMgr_ToggleOpenFiles"), nullptr, nullptr);
    EXPECT_EQ(Current().DocumentNumber(), 1);
    App.Handle(QStringLiteral("FileMgr_CloseCurrentFile"), nullptr, nullptr);
    EXPECT_EQ(Numbers(), (std::vector<int>{2, 3}));

    const TMedString file(WriteDocument(QStringLiteral("event.tlv")));
    // Starts as false, so the true below must come from the handler. The same object then goes to
    // the missing file while still holding true, so the refusal has to write false itself.
    TMedBoolean opened(false);
    App.Handle(QStringLiteral("FileMgr_OpenFile"), &file, &opened);
    EXPECT_TRUE(opened.Value);
    const TMedString missing(Path(QStringLiteral("none.tlv")));
    App.Handle(QStringLiteral("FileMgr_OpenFile"), &missing, &opened);
    EXPECT_FALSE(opened.Value);
    ExpectTabsMatchDocuments();
}

TEST_F(TFileManagerTest, TheManagerMediatorPostsAndRelays)
{
    Start(true);
    TStMediator &documents = Manager->ManagerMediator();
    documents.Handle(QStringLiteral("FileMgr_OnFilesDocTabsNotShowing"), nullptr, nullptr);
    // The message is posted here because one document is open and its file tabs are hidden. With a
    // second document the same event has nothing to post.
    EXPECT_EQ(Posted, (std::vector<int>{TFileManager::UM_FitWidthTabsHidden}));
    Manager->NewFile();
    // The second document posts its own height check, which is removed so that the next check sees
    // only what the event does.
    Posted.clear();
    documents.Handle(QStringLiteral("FileMgr_OnFilesDocTabsNotShowing"), nullptr, nullptr);
    EXPECT_TRUE(Posted.empty()) << "two tabs: nothing";

    // A document's post reaches the main window.
    const TOsMsgVariables post(qvMsgSto::UM_ShowWarningIcon, 0, 0);
    // Sent to the mediator of the current document, not to the manager's, so the post has to pass
    // from the document through the manager to reach the list.
    Current().DocumentMediator().Handle(QStringLiteral("FileObj_PostMainFormWindowsMsg"), &post, nullptr);
    EXPECT_EQ(Posted, (std::vector<int>{qvMsgSto::UM_ShowWarningIcon}));

    // Without a target the relay leaves the output as the sender filled it.
    TMedString chars(QStringLiteral("kept"));
    // The string goes in as the input argument with no separate output. The event still counts as
    // handled even though nothing takes it up.
    EXPECT_TRUE(documents.Handle(QStringLiteral("FileMgr_StoreNewEmbeddedSeriesChars"), &chars, nullptr));
    EXPECT_EQ(chars.Value, QStringLiteral("kept"));
}
