// The File and View menus of the main window: what each item and button
// sends, what opening a menu sets from the current document's record, and
// File > Close on the real documents.
#include "FilesWindowFixture.h"

#include "CalcFileMenu.h"
#include "CalcViewMenu.h"
#include "MediatorRecorder.h"
#include "qvGloPrc_probes.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <functional>
#include <optional>

namespace {

using TSent = TMediatorRecorder::TSent;

// Only commands are watched. A query such as FileMgr_IsCurrentFileModified is not in the list, so
// Close can ask it and still count as having sent one event.
const QStringList CommandEvents = {
    QStringLiteral("FileMgr_NewFile"),         QStringLiteral("FileMgr_OpenFile"),
    QStringLiteral("FileMgr_SaveFileByName"),  QStringLiteral("FileMgr_SaveFileByNameAs"),
    QStringLiteral("FileMgr_CloseCurrentFile"), QStringLiteral("FileMgr_SetVisibleDocByTapeName"),
    QStringLiteral("FileMgr_ViewFile"),
};

// Holds the name of the first untitled document, so it matches unchanged only in a window where
// that document is the one being closed. The Close test with two documents puts the actual name
// in.
const QString SaveQuestion =
    QStringLiteral("File \"Untitled(1)\" changed.  \r\nDo you want to save the changes?");

// Shared by the tests below. It opens no window by itself: a test calls Open once, or Reopen for
// each row when a row must not inherit the documents, typed lines or removed handlers of the row
// before.
class FileViewMenu : public FilesWindowFixture {
protected:
    // A fresh window in place of the one before.
    void Reopen()
    {
        // The old window is destroyed before Open makes the next one, so pointers to its actions,
        // and recorders set on its mediator, must not be used past this point.
        Window.reset();
        Open();
    }
    static void OpenMenu(QMenu *menu)
    {
        // QMenu emits this signal just before it shows itself. Emitting it here runs the code that
        // fills the menu without a popup on the screen, and the posted work is then run before the
        // test looks at the items.
        Q_EMIT menu->aboutToShow();
        RunPosted();
    }
    void OpenFileMenu() const { OpenMenu(Form().mnuFile); }
    void OpenViewMenu() const { OpenMenu(Form().mnuView); }
    // Call this again after OpenViewMenu instead of keeping the list, since opening View builds
    // the submenu anew.
    QList<QAction *> ViewFileItems() const { return Form().mniViewFile->menu()->actions(); }

    // The current document's record as the row says, in place of the
    // document's answer.
    void AnswerFileMenuRecord(const TMedFileMgr_FileMenuDecisionInfo &record) const
    {
        // The handler keeps its own copy of the record, because it is called later, when the menu
        // opens. Calling this again for the next row puts that row's record in force. The sender
        // must pass an out parameter of this record type, as the cast result is used directly.
        Window->Mediator().Add(QStringLiteral("FileMgr_GetFileMenuDecisionInfo"), [record](const TMedParam *, TMedParam *out) {
            *dynamic_cast<TMedFileMgr_FileMenuDecisionInfo *>(out) = record;
        });
    }
    void AnswerFileState(const TFileStateVariables &state) const
    {
        // The counterpart for the View menu, which asks for the file state where File asks for the
        // decision record. The state is captured by value for the same reason.
        Window->Mediator().Add(QStringLiteral("FileMgr_GetCurrentFileState"), [state](const TMedParam *, TMedParam *out) {
            *dynamic_cast<TFileStateVariables *>(out) = state;
        });
    }

    // Open documents by the names; the one numbered current is current.
    static TFileStateVariables StateWith(std::vector<TOpenDocumentEntry> documents, int current)
    {
        // The current argument is a document number, not a position: with the numbers 1, 4 and 6,
        // passing 4 makes the second document current.
        TFileStateVariables state;
        state.OpenDocuments = std::move(documents);
        state.CurrentNumber = current;
        // By default the tape is visible and the document has all its pages, so a test changes
        // only the fields it is about.
        state.VisibleName = QStringLiteral("Tape");
        state.MemoryInThisDocument = state.SideTapeInThisDocument = state.TablesInThisDocument = true;
        return state;
    }

    // A file on disk, for the recently used files.
    QString ExistingFile(const QString &name) const
    {
        const QString path = Doc(name);
        // Opening a file for writing does not create missing folders, so the folder must be there
        // first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Opening for writing creates an empty file, which is enough where only its existence
        // counts; the QFile closes it when it goes out of scope. An ASSERT cannot be used here,
        // since it needs a function returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
};

// --- What each item sends ---------------------------------------------------------------------------

class FileViewItems;

// One row of the item table. FileViewItems is declared ahead of it because Run takes the fixture,
// while the fixture's RunItem takes the row.
struct TItemCase {
    const char *Name;
    // Runs the item as the user does.
    std::function<void(FileViewItems &)> Run;
    // The single event expected, and with it the value: the chosen path for a file command, the
    // page name for a page item, and empty where the command carries nothing.
    QString Event;
    QString Value;
    // The message box asked first; empty when none.
    QString Question;
    // A file dialog answered with a file of the work folder first.
    bool Dialog = false;
};

// Runs a table row under fixed conditions, so the same row can be tried once with answers that let
// it go through and once with answers that cancel it.
class FileViewItems : public FileViewMenu {
protected:
    // The item on a fresh window whose untitled document holds a changed
    // line; the dialog answers the file, the question the answer. What was
    // sent and what was asked.
    std::vector<TSent> RunItem(const TItemCase &c, const QString &dialogAnswer, TMsgResult answer)
    {
        // The recorder is attached to the mediator of the current window, so the window has to be
        // replaced before the recorder is made.
        Reopen();
        // Gives the untitled document unsaved data. Without it Close would have nothing to ask
        // about, and the question expected in its row would not come.
        Type(QStringLiteral("5+"));
        TMediatorRecorder recorder(Window->Mediator(), CommandEvents);
        // An empty answer stands for a cancelled dialog.
        ScriptDialogs({dialogAnswer});
        // What opening and typing left in the lists is dropped, so the checks below count only
        // what the item itself asked.
        Requests.clear();
        Boxes.Shown.clear();
        Boxes.Answers = {answer};
        c.Run(*this);
        RunPosted();
        EXPECT_EQ(Requests.size(), c.Dialog ? 1u : 0u);
        // No box reads as an empty text, so a row with an empty Question also fails when an
        // unexpected question appears.
        EXPECT_EQ(Boxes.Shown.empty() ? QString() : Boxes.Shown.front().Text, c.Question);
        return recorder.Sent;
    }
    // Takes a pointer to the form's member, not the action itself. The table is built before
    // RunItem replaces the window, so an action fetched at that time would not belong to the
    // window under test; the member is looked up on the form when the row runs.
    static std::function<void(FileViewItems &)> ByItem(QAction *TCalcForm::*item)
    {
        return [item](FileViewItems &f) { (f.Form().*item)->trigger(); };
    }
    static std::function<void(FileViewItems &)> ByKey(Qt::Key key)
    {
        return [key](FileViewItems &f) { f.Press(key, Qt::ControlModifier); };
    }
};

// The first run of a row must send exactly one event with its value. The second, for rows that ask
// something first, answers with a cancel and must send nothing. For Open, the first run sends the
// chosen path, and the second has an empty dialog answer and leaves the record empty.
TEST_F(FileViewItems, EachItemSendsItsEventAfterItsQuestionAndACancelSendsNothing)
{
    const QString chosen = Doc(QStringLiteral("chosen.tlv"));
    const QString visible = QStringLiteral("FileMgr_SetVisibleDocByTapeName");
    // Values are compared exactly, so the results table item must send "Table " with the space at
    // its end and no table number. FileMgr_SaveFileByName is expected in no row although it is
    // recorded: an untitled document that took that way would fail the comparison.
    const TItemCase cases[] = {
        {"New", ByItem(&TCalcForm::mniFileNewTape), QStringLiteral("FileMgr_NewFile"), {}, {}},
        {"New button", ByItem(&TCalcForm::tbtnNewFileImage), QStringLiteral("FileMgr_NewFile"), {}, {}},
        {"Open", ByItem(&TCalcForm::mniFileOpenTape), QStringLiteral("FileMgr_OpenFile"), chosen, {}, true},
        {"Open button", ByItem(&TCalcForm::tbtnOpenFileImage), QStringLiteral("FileMgr_OpenFile"), chosen, {}, true},
        // An untitled document is saved through Save As.
        {"Save", ByItem(&TCalcForm::mniFileSaveTape), QStringLiteral("FileMgr_SaveFileByNameAs"), chosen, {}, true},
        {"Save button", ByItem(&TCalcForm::tbtnSaveFileImage), QStringLiteral("FileMgr_SaveFileByNameAs"), chosen, {},
         true},
        {"Ctrl+S", ByKey(Qt::Key_S), QStringLiteral("FileMgr_SaveFileByNameAs"), chosen, {}, true},
        {"Save As", ByItem(&TCalcForm::mniFileSaveTapeAs), QStringLiteral("FileMgr_SaveFileByNameAs"), chosen, {}, true},
        {"Close", ByItem(&TCalcForm::mniFileClose), QStringLiteral("FileMgr_CloseCurrentFile"), {}, SaveQuestion},
        {"View Tape", ByItem(&TCalcForm::mniViewTape), visible, QStringLiteral("Tape"), {}},
        {"View Memory", ByItem(&TCalcForm::mniViewMemory), visible, QStringLiteral("Memory"), {}},
        {"View Side Tape", ByItem(&TCalcForm::mniViewSideTape), visible, QStringLiteral("Side Tape"), {}},
        {"View Results Table", ByItem(&TCalcForm::mniViewResultsTable), visible, QStringLiteral("Table "), {}},
    };
    for (const TItemCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Close is answered No: not saved, closed.
        EXPECT_EQ(RunItem(c, chosen, TMsgResult::No), (std::vector<TSent>{{c.Event, c.Value}}));
        // A row with neither dialog nor question offers nothing to cancel, so it runs only once.
        if (c.Dialog || !c.Question.isEmpty()) {
            EXPECT_TRUE(RunItem(c, QString(), TMsgResult::Cancel).empty());
        }
    }
}

TEST_F(FileViewItems, ExitClosesTheWindowAndNewHasNoShortcut)
{
    // The event and question stay empty because Ctrl+N must do nothing; RunItem then also checks
    // that no dialog and no box came up.
    const TItemCase newKey{"Ctrl+N", ByKey(Qt::Key_N), {}, {}, {}};
    EXPECT_TRUE(RunItem(newKey, QString(), TMsgResult::Cancel).empty());
    EXPECT_EQ(Files().Documents().size(), 1u);

    // The window still holds the changed line typed by RunItem. The Cancel passed there is
    // replaced, so that a question on leaving is answered No and does not keep the window open.
    Boxes.Answers = {TMsgResult::No};
    Click(Form().mniFileExit);
    EXPECT_FALSE(Window->isVisible());
}

// Triggering a checkable QAction flips its mark by itself. The mark shows which page is visible,
// so the item has to put it back; both starting states are tried, since a handler that merely
// cleared or set the mark would pass one of them.
TEST_F(FileViewItems, ACheckedPageItemSendsItsNameAndKeepsItsMark)
{
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        Reopen();
        TMediatorRecorder recorder(Window->Mediator(), CommandEvents);
        // setChecked does not emit triggered, so the only event recorded is the one from the
        // trigger call below.
        Form().mniViewSideTape->setChecked(checked);
        Form().mniViewSideTape->trigger();
        EXPECT_EQ(recorder.Sent, (std::vector<TSent>{{QStringLiteral("FileMgr_SetVisibleDocByTapeName"),
                                                        QStringLiteral("Side Tape")}}));
        EXPECT_EQ(Form().mniViewSideTape->isChecked(), checked);
    }
}

// An item has to find its event handled before it asks the user anything. In the row that removes
// FileMgr_CloseCurrentFile the document is changed, yet no question may appear. Close also depends
// on FileMgr_IsCurrentFileModified: without that answer it neither asks nor closes.
TEST_F(FileViewMenu, AnUnhandledEventSendsNothing)
{
    const struct {
        const char *Event;
        QAction *TCalcForm::*Item;
    } cases[] = {
        {"FileMgr_NewFile", &TCalcForm::mniFileNewTape},
        {"FileMgr_NewFile", &TCalcForm::tbtnNewFileImage},
        {"FileMgr_SaveFileByNameAs", &TCalcForm::mniFileSaveTape},
        {"FileMgr_SaveFileByNameAs", &TCalcForm::mniFileSaveTapeAs},
        {"FileMgr_CloseCurrentFile", &TCalcForm::mniFileClose},
        {"FileMgr_IsCurrentFileModified", &TCalcForm::mniFileClose},
        {"FileMgr_SetVisibleDocByTapeName", &TCalcForm::mniViewTape},
        {"FileMgr_SetVisibleDocByTapeName", &TCalcForm::mniViewResultsTable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Event);
        Reopen();
        Type(QStringLiteral("5+"));
        TMediatorRecorder recorder(Window->Mediator(), CommandEvents);
        // Removed from this row's window only; the Reopen of the next row brings the handler back.
        Window->Mediator().Remove(QString::fromLatin1(c.Event));
        // Ready for the Save rows, so that an empty record cannot be explained by a cancelled
        // dialog.
        ScriptDialogs({Doc(QStringLiteral("chosen.tlv"))});
        Boxes.Shown.clear();
        Click(Form().*c.Item);
        EXPECT_TRUE(recorder.Sent.empty());
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

TEST_F(FileViewMenu, AMenuWhoseRecordIsNotHandledStaysAsItWas)
{
    Open();
    // Records text, enabled, visible and checked for the items of File, View and the File submenu
    // of View, so a change in any of these four shows up as a different line.
    const auto snapshot = [this] {
        QStringList items;
        for (QMenu *menu : {Form().mnuFile, Form().mnuView, Form().mniViewFile->menu()})
            for (const QAction *item : menu->actions())
                items << QStringLiteral("%1 %2 %3 %4").arg(item->text()).arg(item->isEnabled()).arg(item->isVisible()).arg(
                             item->isChecked());
        return items;
    };
    // File is filled from the first of these answers and View from the second, so both have to go.
    Window->Mediator().Remove(QStringLiteral("FileMgr_GetFileMenuDecisionInfo"));
    Window->Mediator().Remove(QStringLiteral("FileMgr_GetCurrentFileState"));
    const QStringList before = snapshot();
    // A missing recent file and a printer without a sheet are both things that opening File
    // normally reacts to. They are set after the snapshot, so a menu that went on without its
    // record would give itself away.
    qxGloObj::ApplControlData()->AddMruFile(Doc(QStringLiteral("gone.tlv")));
    m_printer.PortraitSheet = TPrinterMetrics();
    OpenFileMenu();
    OpenViewMenu();
    EXPECT_EQ(snapshot(), before);
}

// --- Opening File -------------------------------------------------------------------------------------

TEST_F(FileViewMenu, OpeningFileCaptionsThePrintItemsByTheVisiblePageAndEnablesExportTableByTheTables)
{
    Open();
    // The captions use the visible page's name, except for kind 4, where the number is dropped:
    // "Table 3" gives "Print Table", while "Aux C" of kind 3 keeps its full name. Export Table
    // follows the table count alone, so it is enabled in the "Memory" row, which has one table.
    const struct {
        int Tables;
        const char *Name;
        quint8 Kind;
        const char *Print;
        const char *Preview;
    } cases[] = {
        {0, "Tape", 0, "Print Tape", "Print Preview Tape..."},
        {1, "Memory", 1, "Print Memory", "Print Preview Memory..."},
        {0, "Side Tape", 2, "Print Side Tape", "Print Preview Side Tape..."},
        {2, "Aux C", 3, "Print Aux C", "Print Preview Aux C..."},
        {1, "Table 1", 4, "Print Table", "Print Preview Table..."},
        {3, "Table 3", 4, "Print Table", "Print Preview Table..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TMedFileMgr_FileMenuDecisionInfo record;
        record.TableCount = c.Tables;
        record.VisibleName = QString::fromLatin1(c.Name);
        record.VisiblePageKind = c.Kind;
        AnswerFileMenuRecord(record);
        OpenFileMenu();
        EXPECT_EQ(Form().mniFilePrintTape->text(), QString::fromLatin1(c.Print));
        EXPECT_EQ(Form().mniFilePrintPreview->text(), QString::fromLatin1(c.Preview));
        EXPECT_EQ(Form().mniFileExportTable->isEnabled(), c.Tables > 0);
    }
}

TEST_F(FileViewMenu, OpeningFileOnTheVisibleSideTapeCaptionsThePrintItemsForIt)
{
    Open();
    // Here the real document answers. Its side tape is enabled first, so that there is a page of
    // that name to show.
    const TMedBoolean on(true);
    Window->Messages().Send(QStringLiteral("FileMgr_EnableSideTape"), &on);
    Document().PageSet().ShowTapeByName(QStringLiteral("Side Tape"));
    RunPosted();
    OpenFileMenu();
    EXPECT_EQ(Form().mniFilePrintTape->text(), QStringLiteral("Print Side Tape"));
    EXPECT_EQ(Form().mniFilePrintPreview->text(), QStringLiteral("Print Preview Side Tape..."));
    EXPECT_FALSE(Form().mniFileExportTable->isEnabled());
}

TEST_F(FileViewMenu, PrintSetupAndPreviewNeedAPrinterWhichTheVirtualOneIs)
{
    Open();
    // The sheet decides, not the list of names: the virtual printer has no installed name but does
    // have a sheet, and counts as a printer. The rows share one window, so the last one also shows
    // that items enabled earlier are disabled again when the printer is gone.
    const struct {
        const char *Name;
        QStringList Installed;
        TPrinterMetrics Sheet;
        bool Enabled;
    } cases[] = {
        {"installed", {QStringLiteral("Office")}, TFakePrinter::Sheet(600, 8.5, 11), true},
        {"virtual", {}, TFakePrinter::Sheet(1200, 8.27, 11.69), true},
        {"none", {}, TPrinterMetrics(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        m_printer.Names = c.Installed;
        m_printer.PortraitSheet = c.Sheet;
        OpenFileMenu();
        EXPECT_EQ(Form().mniFilePrintSetup->isEnabled(), c.Enabled);
        EXPECT_EQ(Form().mniFilePrintPreview->isEnabled(), c.Enabled);
    }
}

TEST_F(FileViewMenu, OpeningFileDropsMissingRecentFilesFromReopen)
{
    Open();
    const QString kept = ExistingFile(QStringLiteral("kept.tlv"));
    TApplControlData &settings = *qxGloObj::ApplControlData();
    settings.AddMruFile(kept);
    // This path is never created on disk. Opening File has to take it out of the settings
    // themselves, not just leave it out of the submenu.
    settings.AddMruFile(Doc(QStringLiteral("gone.tlv")));
    OpenFileMenu();
    EXPECT_EQ(settings.MruFiles(), QStringList{kept});
    // Stops the test if the submenu is empty, since first() may not be called on an empty list.
    ASSERT_EQ(Form().mniFileReopen->menu()->actions().size(), 1);
    EXPECT_TRUE(Form().mniFileReopen->menu()->actions().first()->text().endsWith(QStringLiteral("kept.tlv")));
}

// --- Opening View ---------------------------------------------------------------------------------------

TEST_F(FileViewMenu, OpeningViewBuildsTheFileSubmenuFromTheOpenDocuments)
{
    Open();
    // A single document needs no choice, so its row expects the submenu hidden. In "three" the
    // current number 4 belongs to the second entry, hence index 1. In the last row only the part
    // after the last slash is shown, equals sign included, and & is doubled because Qt would take
    // a single one as the mark of a shortcut letter.
    const struct {
        const char *Name;
        std::vector<TOpenDocumentEntry> Documents;
        int Current;
        QStringList Captions;
        int Checked; // the index of the checked item
    } cases[] = {
        {"one", {{QStringLiteral("Untitled(1)"), 1}}, 1, {}, -1},
        {"three",
         {{QStringLiteral("/w/a.tlv"), 1}, {QStringLiteral("/w/b.tlv"), 4}, {QStringLiteral("Untitled(2)"), 6}},
         4,
         {QStringLiteral("a.tlv"), QStringLiteral("b.tlv"), QStringLiteral("Untitled(2)")},
         1},
        {"names holding = and &",
         {{QStringLiteral("/w/x=1/rate=2.tlv"), 3}, {QStringLiteral("/w/R&D.tlv"), 2}},
         3,
         {QStringLiteral("rate=2.tlv"), QStringLiteral("R&&D.tlv")},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        AnswerFileState(StateWith(c.Documents, c.Current));
        OpenViewMenu();
        EXPECT_EQ(Form().mniViewFile->isVisible(), !c.Captions.isEmpty());
        QStringList captions;
        int checked = -1;
        for (const QAction *item : ViewFileItems()) {
            // The size before the caption is added is the index of this item; -1 remains when
            // nothing is checked.
            if (item->isChecked())
                checked = static_cast<int>(captions.size());
            captions << item->text();
        }
        // The contents of a hidden submenu are left open, but the check after this still demands
        // that nothing in it is marked.
        if (!c.Captions.isEmpty()) {
            EXPECT_EQ(captions, c.Captions);
        }
        EXPECT_EQ(checked, c.Checked);
    }
}

TEST_F(FileViewMenu, AViewFileItemSendsTheNumberOfItsDocument)
{
    Open();
    // The first name contains =7, and 7 is the number of the other document. A number read out of
    // the caption would therefore select the wrong one; the item must send 3.
    AnswerFileState(StateWith({{QStringLiteral("/w/a=7.tlv"), 3}, {QStringLiteral("/w/a.tlv"), 7}}, 7));
    OpenViewMenu();
    TMediatorRecorder recorder(Window->Mediator(), CommandEvents);
    ASSERT_EQ(ViewFileItems().size(), 2);
    ViewFileItems().at(0)->trigger();
    EXPECT_EQ(recorder.Sent, (std::vector<TSent>{{QStringLiteral("FileMgr_ViewFile"), QStringLiteral("3")}}));
    // The mark stays with the current document until the menu opens again.
    EXPECT_FALSE(ViewFileItems().at(0)->isChecked());
    EXPECT_TRUE(ViewFileItems().at(1)->isChecked());
}

TEST_F(FileViewMenu, DuringASideCalculationOrAMemoryRecallOnlyFileStaysEnabled)
{
    Open();
    const struct {
        const char *Name;
        bool SideSession;
        bool MemoryRecall;
    } cases[] = {{"idle", false, false}, {"side calculation", true, false}, {"memory recall", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Two documents, so that the File submenu has something to offer, and all pages present,
        // so that the four page items differ only in being enabled.
        TFileStateVariables state = StateWith({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}}, 1);
        state.SideTapeSession = c.SideSession;
        state.MemoryEntryToEntry = c.MemoryRecall;
        AnswerFileState(state);
        OpenViewMenu();
        const bool busy = c.SideSession || c.MemoryRecall;
        EXPECT_TRUE(Form().mniViewFile->isEnabled());
        for (QAction *item : {Form().mniViewTape, Form().mniViewMemory, Form().mniViewSideTape,
                              Form().mniViewResultsTable})
            EXPECT_EQ(item->isEnabled(), !busy) << item->text().toStdString();
    }
}

TEST_F(FileViewMenu, OpeningViewShowsThePagesOfTheDocumentAndChecksTheVisibleOne)
{
    Open();
    // The three flags decide which page items are shown; Tape has no flag. "Table 1" has to mark
    // the results table item although the caption carries no number. As the window is shared, the
    // last row also checks that Memory and Side Tape disappear again.
    const struct {
        const char *Visible;
        bool Memory, Side, Tables;
        QAction *TCalcForm::*Checked;
    } cases[] = {
        {"Tape", false, false, false, &TCalcForm::mniViewTape},
        {"Memory", true, false, false, &TCalcForm::mniViewMemory},
        {"Side Tape", true, true, false, &TCalcForm::mniViewSideTape},
        {"Table 1", false, false, true, &TCalcForm::mniViewResultsTable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Visible);
        TFileStateVariables state = StateWith({{QStringLiteral("Untitled(1)"), 1}}, 1);
        state.VisibleName = QString::fromLatin1(c.Visible);
        state.MemoryInThisDocument = c.Memory;
        state.SideTapeInThisDocument = c.Side;
        state.TablesInThisDocument = c.Tables;
        AnswerFileState(state);
        OpenViewMenu();
        EXPECT_EQ(Form().mniViewMemory->isVisible(), c.Memory);
        EXPECT_EQ(Form().mniViewSideTape->isVisible(), c.Side);
        EXPECT_EQ(Form().mniViewResultsTable->isVisible(), c.Tables);
        // Compares all four items, so a mark left over from the row before fails as well as a
        // missing one.
        for (QAction *item : {Form().mniViewTape, Form().mniViewMemory, Form().mniViewSideTape,
                              Form().mniViewResultsTable})
            EXPECT_EQ(item->isChecked(), item == Form().*c.Checked) << item->text().toStdString();
    }
}

TEST_F(FileViewMenu, AFileNameHoldingAnEqualsSignSelectsItsOwnDocument)
{
    Open();
    // The two names differ only in the part from the equals sign on, so cutting the name there
    // would confuse the documents.
    const QString odd = Doc(QStringLiteral("rate=2.tlv"));
    const QString plain = Doc(QStringLiteral("rate.tlv"));
    WriteDocument(odd, QStringLiteral("2+"));
    WriteDocument(plain, QStringLiteral("3+"));
    WindowFiles().OpenFile(odd);
    WindowFiles().OpenFile(plain);
    RunPosted();
    // The file opened last is current. Clicking the other item must therefore really switch
    // documents for the test to pass.
    ASSERT_EQ(CurrentName(), plain);
    OpenViewMenu();
    QAction *oddItem = nullptr;
    for (QAction *item : ViewFileItems())
        if (item->text() == QStringLiteral("rate=2.tlv"))
            oddItem = item;
    ASSERT_NE(oddItem, nullptr);
    Click(oddItem);
    EXPECT_EQ(CurrentName(), odd);
    // Marks are set when the menu opens, so it is opened again before they are compared.
    OpenViewMenu();
    for (const QAction *item : ViewFileItems())
        EXPECT_EQ(item->isChecked(), item->text() == QStringLiteral("rate=2.tlv")) << item->text().toStdString();
}

// --- File > Close on the real documents -------------------------------------------------------------

TEST_F(FileViewMenu, CloseAsksOnlyForAChangedDocumentWithDataAndCancelKeepsIt)
{
    // In the first row the answer waiting is Cancel: had a question been asked, the document would
    // have stayed. Its closing shows that a changed document without data is closed unasked.
    const struct {
        const char *Name;
        QString Keys;
        TMsgResult Answer;
        QString Question;
        bool Closed;
    } cases[] = {
        {"untitled, empty, changed", {}, TMsgResult::Cancel, {}, true},
        {"untitled with data, cancelled", QStringLiteral("5+"), TMsgResult::Cancel, SaveQuestion, false},
        {"untitled with data, not saved", QStringLiteral("5+"), TMsgResult::No, SaveQuestion, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Reopen();
        // Adds a second document, so a close that goes through leaves one and a cancelled one
        // leaves two. With a single document the count would be 1 either way, since a new untitled
        // one takes its place.
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        Type(c.Keys);
        // Typing nothing does not change the document, so the row without keys needs the flag set
        // by hand.
        Tape().SetModified(true);
        const QString closing = CurrentName();
        Boxes.Shown.clear();
        Boxes.Answers = {c.Answer};
        Click(Form().mniFileClose);
        // The document being closed is not the first untitled one, so its own name replaces the
        // one in the expected text. A copy is made because replace works in place and the row is
        // const.
        const QString question =
            QString(c.Question).replace(QStringLiteral("Untitled(1)"), QFileInfo(closing).fileName());
        EXPECT_EQ(Boxes.Shown.empty() ? QString() : Boxes.Shown.front().Text, question);
        EXPECT_EQ(Files().Documents().size(), c.Closed ? 1u : 2u);
        EXPECT_EQ(CurrentName() == closing, !c.Closed);
    }
}

TEST_F(FileViewMenu, ClosingTheOnlyDocumentLeavesOneUntitledDocument)
{
    Open();
    // With data in it, the old document can be told from the empty one that must take its place.
    Type(QStringLiteral("5+"));
    Boxes.Answers = {TMsgResult::No};
    Click(Form().mniFileClose);
    ASSERT_EQ(Files().Documents().size(), 1u);
    EXPECT_TRUE(Document().IsUntitled());
    EXPECT_TRUE(Document().IsEmpty());
}

TEST_F(FileViewMenu, ClosingAnUntitledDocumentLeavesAFullRecentFilesListAsItWas)
{
    Open();
    TApplControlData &settings = *qxGloObj::ApplControlData();
    settings.SetMaxMruFiles(5);
    // The newest entry comes first, so adding 5 down to 1 leaves recent1 at the head and recent5
    // at the end. At the maximum of 5, one more entry would push recent5 out, which makes a
    // wrongly listed untitled document visible.
    for (int i = 5; i >= 1; --i)
        settings.AddMruFile(ExistingFile(QStringLiteral("recent%1.tlv").arg(i)));
    const QStringList before = settings.MruFiles();
    ASSERT_EQ(before.size(), 5);
    Type(QStringLiteral("5+"));
    Boxes.Answers = {TMsgResult::No};
    Click(Form().mniFileClose);
    // Proves that the close went through the question and was not simply skipped.
    EXPECT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(settings.MruFiles(), before);
    // The five files exist on disk, so the check for missing files on opening must not drop any of
    // them either.
    OpenFileMenu();
    EXPECT_EQ(settings.MruFiles(), before);
    EXPECT_EQ(Form().mniFileReopen->menu()->actions().size(), 5);
}

TEST_F(FileViewMenu, ADocumentSavedDuringTheCloseIsListedUnderItsNewNameAndFolder)
{
    Open();
    const QString saved = User.Path(QStringLiteral("elsewhere/saved.tlv"));
    // Creates the folder only. The file appearing there later is then proof that the close saved
    // it.
    QDir().mkpath(QFileInfo(saved).path());
    Type(QStringLiteral("5+"));
    ScriptDialogs({saved});
    // Yes on an untitled document leads on to the Save As dialog, which takes the path scripted
    // above.
    Boxes.Answers = {TMsgResult::Yes};
    Click(Form().mniFileClose);
    EXPECT_TRUE(QFileInfo::exists(saved));
    // The document had no path when the close began, so the entry and the last folder must be
    // taken after the save, from the name it has then.
    EXPECT_EQ(qxGloObj::ApplControlData()->MruFiles(), QStringList{saved});
    EXPECT_EQ(Window->State().LastFolder, QFileInfo(saved).path());
    EXPECT_TRUE(Document().IsUntitled());
}

TEST_F(FileViewMenu, AFileWhoseNameBeginsUntitledIsListedWhenClosed)
{
    Open();
    // The name starts like that of an untitled document, but the file has a path on disk and so
    // belongs in the list.
    const QString path = Doc(QStringLiteral("Untitled budget.tlv"));
    WriteDocument(path, QStringLiteral("7+"));
    // Another file heads the list at first, so finding the path at position 0 after the close
    // shows that it was put in front.
    qxGloObj::ApplControlData()->AddMruFile(ExistingFile(QStringLiteral("other.tlv")));
    WindowFiles().OpenFile(path);
    RunPosted();
    ASSERT_EQ(CurrentName(), path);
    Type(QStringLiteral("1+"));
    Boxes.Shown.clear();
    Boxes.Answers = {TMsgResult::No};
    Click(Form().mniFileClose);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown.front().Text,
              QStringLiteral("File \"Untitled budget.tlv\" changed.  \r\nDo you want to save the changes?"));
    // Listed although the change was not saved. value(0) gives an empty string for an empty list,
    // so that case fails the comparison without reading past the end.
    EXPECT_EQ(qxGloObj::ApplControlData()->MruFiles().value(0), path);
    EXPECT_EQ(Window->State().LastFolder, QFileInfo(path).path());
}

} // namespace
