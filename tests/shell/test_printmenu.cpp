// The printing and export commands of the File menu and the tool bar in the
// main window (offscreen): which routine each command reaches for the page
// in view and with what, the save dialogs, the print dialog, Cancel, the
// wait cursor, the Print Tape submenu's enabling, and real output: a PDF
// file from the virtual printer and the table's text file.
#include "WindowFixture.h"

#include "CalcAuxTapes.h"
#include "CalcFiles.h"
#include "CalcGeometry.h"
#include "CalcMemoryMenu.h"
#include "CalcPrintMenu.h"
#include "CalcSideMenu.h"
#include "ClpBdLib.h"
#include "CommonDialogs.h"
#include "MessageBoxRecorder.h"
#include "Pglayout.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "qxPrtPrv.h"
#include "tRptProp.h"

#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// One call of a routine, with the parameters it was given.
struct TCall {
    QString Routine;
    QString FileName;
    // The tests use page kinds 0 to 4, so -1 marks a record made without print parameters, as for
    // PageLayoutForm and TableToTextFile.
    int Kind = -1;
    // Kept for comparing addresses. It is untyped because the printed object is a tape for some
    // pages and a table for others.
    const void *Object = nullptr;
    const TTapePageLayout *Layout = nullptr;
    const TZor_ReportProperties *Report = nullptr;
    QString UsedAtPrefix;
    QString FromLinePrefix;
    int EntriesColumn = -1;
    // Copied out of the report while the routine runs. The report itself goes back to AllPages
    // after a job, so reading it through the Report pointer later would no longer show the pages
    // the job was given.
    TPrintRange Range = TPrintRange::AllPages;
    int FromPage = 0;
    int ToPage = 0;
    // Sampled inside the routine, since the cursor is restored by the time the command returns and
    // a test can look.
    bool WaitCursor = false;
    bool PendingWorkRan = false;
};

// Fills in the name and the file and leaves the other fields at their defaults. Record builds on
// it and adds what the parameters hold.
TCall Named(const QString &routine, const QString &fileName = QString())
{
    TCall call;
    call.Routine = routine;
    call.FileName = fileName;
    return call;
}

// std::get_if gives null when the variant holds another alternative, so each type is tried in
// turn. The result is null if the parameters carry neither a tape nor a table, which then matches
// no page a test expects.
const void *ObjectOf(const TMedVisibleDocPrintParams &params)
{
    if (const auto *tape = std::get_if<TCalculator *>(&params.PrintObject))
        return *tape;
    if (const auto *table = std::get_if<TResultsTable *>(&params.PrintObject))
        return *table;
    return nullptr;
}

bool WaitCursorUp()
{
    // The null check comes first because Qt returns a null pointer when no override cursor is set.
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Runs the external pdfinfo tool and reads the number from its "Pages:" line, so "Pages:   3"
// gives 3. Without such a line, as when the tool or the file is absent, the result is -1, which
// fails every page count the tests ask for.
int PdfPageCount(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(60000);
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The print menu calls its work through a table of routines, which SetUp fills with recorders, and
// its dialogs are answered from the members below. A test sets those members, clicks a command,
// and then reads Calls, Requests and PrintDialogs. A test that wants real output puts the
// program's own routine back into the slot it needs, after SetUp has run.
class PrintMenuWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        // Has to come first, as the lines below work on the window it creates.
        Open();
        LastFolder = Dir.path();
        // Starts from a known folder, so that a test can tell both what a dialog was offered and
        // whether a command moved it.
        Window->State().LastFolder = LastFolder;
        InstallRecorders();
        // Answers the save dialog with Chosen, where an empty string stands for Cancel. The
        // request is copied, so it can be checked after the command has ended.
        Window->CalcFiles().SetFileDialogHandler([this](const TFileDialogRequest &request) {
            Requests.push_back(request);
            return Chosen;
        });
        Window->PrintMenu().SetPrintDialog([this](QWidget &, TPlatformPrinter &printer, TPrintDialogChoice &choice) {
            // Counted before the answer is decided, so a cancelled dialog counts as well.
            ++PrintDialogs;
            if (!PrintAccepted)
                return false;
            // Reached when the dialog is accepted. On Cancel neither the choice nor the printer is
            // touched.
            choice = PrintChoice;
            if (TurnTo)
                printer.SetOrientation(*TurnTo);
            // A printer may have no QPrinter behind it, and then there is no device to name a file
            // for. Otherwise the job is sent to PdfFile, where the test can open it.
            if (QPrinter *device = printer.PrintDevice())
                device->setOutputFileName(PdfFile);
            return true;
        });
    }

    // Every routine records its call.
    void InstallRecorders()
    {
        // A reference to the menu's own table, so the assignments below take effect in the window
        // at once.
        TPrintRoutines &r = Window->PrintMenu().Routines();
        // Called here with a name, it returns the function that is stored in the slot and runs
        // when a command is used. The name is kept as a bare pointer, which is sound because
        // string literals live as long as the program.
        const auto run = [this](const char *name) {
            return [this, name](const TMedVisibleDocPrintParams &params) { Record(name, QString(), params); };
        };
        // The same for the routines that take a file name before the parameters.
        const auto toFile = [this](const char *name) {
            return [this, name](const QString &file, const TMedVisibleDocPrintParams &params) {
                Record(name, file, params);
            };
        };
        r.PrintTape = run("PrintTape");
        r.PrintTable = run("PrintTable");
        r.PreviewTape = run("PreviewTape");
        r.PreviewTable = run("PreviewTable");
        r.TapeToClipboard = run("TapeToClipboard");
        r.TableToClipboard = run("TableToClipboard");
        r.TapeToHtmlFile = toFile("TapeToHtmlFile");
        r.TableToHtmlFile = toFile("TableToHtmlFile");
        r.TapeToWordFile = toFile("TapeToWordFile");
        r.TableToWordFile = toFile("TableToWordFile");
        r.TapeToWordActiveDoc = run("TapeToWordActiveDoc");
        r.TableToWordActiveDoc = run("TableToWordActiveDoc");
        // This slot receives the owner widget and no print parameters, so it cannot go through
        // Record. The owner is kept for comparison with the main window.
        r.PageLayoutForm = [this](QWidget &owner) {
            Calls.push_back(Named(QStringLiteral("PageLayoutForm")));
            LayoutOwner = &owner;
        };
        // Receives a file name alone, so the wait cursor is noted here by hand and Kind stays -1.
        r.TableToTextFile = [this](const QString &file) {
            TCall call = Named(QStringLiteral("TableToTextFile"), file);
            call.WaitCursor = WaitCursorUp();
            Calls.push_back(call);
        };
    }
    // Takes down everything at the moment of the call, since the cursor, the report's page range
    // and PendingWorkRan can all change once the routine returns.
    void Record(const char *name, const QString &file, const TMedVisibleDocPrintParams &params)
    {
        TCall call = Named(QString::fromLatin1(name), file);
        call.Kind = params.VisiblePageKind;
        call.Object = ObjectOf(params);
        call.Layout = params.PageLayout;
        call.Report = params.ReportProperties;
        call.UsedAtPrefix = params.UsedAtPrefix;
        call.FromLinePrefix = params.FromLinePrefix;
        call.EntriesColumn = params.EntriesColumn;
        // Without a report the range stays at its defaults, AllPages from 0 to 0.
        if (params.ReportProperties) {
            call.Range = params.ReportProperties->PrintRange;
            call.FromPage = params.ReportProperties->FromPage;
            call.ToPage = params.ReportProperties->ToPage;
        }
        call.WaitCursor = WaitCursorUp();
        call.PendingWorkRan = PendingWorkRan;
        Calls.push_back(call);
        // Thrown after the call is stored, so a failing routine still leaves its record. The text
        // is what the message box is expected to show.
        if (Fault)
            throw std::runtime_error("disk on fire");
    }

    static void OpenMenu(QMenu *menu)
    {
        // Sends the signal a menu gives before it opens, without popping it up. Handlers that
        // enable or disable items run on it, and the posted work is finished before the caller
        // goes on to click.
        Q_EMIT menu->aboutToShow();
        RunPosted();
    }
    // An item of File > Print Tape, as the user reaches it.
    void ClickPrintTapeItem(QAction *item)
    {
        // The outer menu comes before the submenu, as when a user opens them, so handlers of both
        // have set their items by the time of the click.
        OpenMenu(Form().mnuFile);
        OpenMenu(Form().mniFilePrintTape->menu());
        Click(item);
    }
    void ClickFileItem(QAction *item)
    {
        OpenMenu(Form().mnuFile);
        Click(item);
    }

    TTabPageControl &Pages() const
    {
        // Looked up on every call, so it follows the file page that is current. It needs an open
        // document whose page holds a tab control.
        return *Form().pgeFilesPageControl->currentWidget()->findChild<TTabPageControl *>();
    }
    void ClickTablePage()
    {
        for (int page = 0; page < Pages().count(); ++page) {
            auto *view = qobject_cast<TZor_ExtStringGridView *>(Pages().widget(page));
            // The cast gives null for a page of another widget type, and comparing the grids then
            // picks the view that shows the document's table. Tab order and captions play no part.
            if (view && &view->Grid() == Document().Table().TableGrid()) {
                QTest::mouseClick(&Pages().TabBar(), Qt::LeftButton, {}, Pages().TabBar().tabRect(page).center());
                RunPosted();
                return;
            }
        }
        // Reached when the loop found no matching page. FAIL ends this helper, not the test that
        // called it.
        FAIL() << "no table page";
    }
    // Every kind of page in the document: memory, side, an auxiliary tape
    // and a results table.
    void EnableEveryPage()
    {
        // Has to run before ShowKind is used for kinds other than 0, which needs these pages to
        // exist.
        Window->MemoryMenu().EnableMemory(true);
        Window->SideMenu().EnableSideTape(true);
        // The name is given out by the program, so it is kept for ShowKind to find the page of
        // kind 3.
        AuxName = Window->AuxTapes().EnableNewAuxTape();
        ASSERT_FALSE(AuxName.isEmpty());
        ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
        RunPosted();
    }
    // Brings the page of the kind into view.
    void ShowKind(int kind)
    {
        // Indexed by the page kind for 0 to 2. Kind 3 goes by AuxName and kind 4 by a click on its
        // tab, so the array is not read past its end.
        static const char *const names[] = {"Tape", "Memory", "Side Tape"};
        if (kind == 4)
            ClickTablePage();
        else
            Document().PageSet().ShowTapeByName(kind == 3 ? AuxName : QString::fromLatin1(names[kind]));
        RunPosted();
        // Confirms that the page really came into view. Otherwise a later check could pass or fail
        // on the wrong page.
        ASSERT_EQ(static_cast<int>(Document().VisiblePageKind()), kind);
    }
    // A table of two columns and three rows.
    void FillTable()
    {
        TResultsTable &table = *Document().TableManager().CurrentTable();
        ASSERT_TRUE(table.Editing().AddColumn(QStringLiteral("0000000000000001"), 1, QStringLiteral("Amount")));
        TZor_ExtStringGrid &grid = *Document().Table().TableGrid();
        // Row 0 is the heading, so four rows leave rows 1 to 3 for data. The loop below fills them
        // with 10, 20 and 30, the values the output tests look for.
        while (grid.RowCount() < 4)
            table.Editing().AppendRow();
        for (int row = 1; row <= 3; ++row)
            grid.SetCells(1, row, QString::number(row * 10));
    }
    // In the order of the calls, so a test can check the sequence and the absence of further calls
    // with one comparison.
    QStringList RoutinesCalled() const
    {
        QStringList names;
        for (const TCall &call : Calls)
            names << call.Routine;
        return names;
    }

    // Qt removes the folder with this object, and GoogleTest makes a new fixture for each test, so
    // output files do not carry over from one test to the next.
    QTemporaryDir Dir;
    QString LastFolder;
    QString AuxName;
    TMessageBoxRecorder Boxes;
    std::vector<TCall> Calls;
    std::vector<TFileDialogRequest> Requests;
    // The path the save dialog returns. Empty means Cancel.
    QString Chosen;
    QWidget *LayoutOwner = nullptr;
    bool Fault = false;
    // Stays false unless a test's dialog handler leaves work that sets it. Record copies it into
    // the call.
    bool PendingWorkRan = false;
    int PrintDialogs = 0;
    bool PrintAccepted = true;
    TPrintDialogChoice PrintChoice;
    // Without a value the dialog leaves the printer's orientation as it is.
    std::optional<TPageOrientation> TurnTo;
    QString PdfFile;
};

// Runs six commands on five kinds of page, 30 combinations, and compares each recorded call with
// what the page in view should give.
TEST_F(PrintMenuWindow, EachCommandReachesTheRoutineOfThePageInViewWithItsParameters)
{
    EnableEveryPage();
    Chosen = Dir.filePath(QStringLiteral("out.file"));
    // Differs from the defaults of TCall, so a range that failed to reach the routine would show.
    PrintChoice = {TPrintRange::FromToPages, 2, 3};
    struct TCommand {
        QAction *Item;
        const char *Tape;
        const char *Table;
        // File tells whether the routine should get the path from the save dialog, and WaitCursor
        // whether it should run under the wait cursor. Of the two file exports, the Word one is
        // expected to run without it.
        bool File;
        bool WaitCursor;
    };
    const TCommand commands[] = {
        {Form().mniFilePrintPreview, "PreviewTape", "PreviewTable", false, false},
        {Form().mniPrintToPrinter, "PrintTape", "PrintTable", false, true},
        {Form().mniPrintToClipboard, "TapeToClipboard", "TableToClipboard", false, false},
        {Form().mniPrintToInternetDocFile, "TapeToHtmlFile", "TableToHtmlFile", true, true},
        {Form().mniPrintToWordDocFile, "TapeToWordFile", "TableToWordFile", true, false},
        {Form().mniPrintToWordActiveDoc, "TapeToWordActiveDoc", "TableToWordActiveDoc", false, false},
    };
    // Taken from the main tape once and expected for every kind, the other tapes and the table
    // included.
    const int entries = Document().MainTape().Layout().EntriesColumn();
    for (int kind = 0; kind <= 4; ++kind) {
        ShowKind(kind);
        const bool table = kind == 4;
        // Both branches are cast because pointers to a tape and to a table have no common type for
        // the conditional operator.
        const void *object = table ? static_cast<const void *>(Document().TableManager().CurrentTable())
                                   : static_cast<const void *>(&Document().CurrentTape());
        // The four kinds of tape share one report, and the table has its own.
        const TZor_ReportProperties *report = table ? &Document().TableReport() : &Document().TapeReport();
        for (const TCommand &command : commands) {
            SCOPED_TRACE(testing::Message() << "page kind " << kind << ", " << command.Tape);
            // Emptied for each command, so the count of one below speaks for this command alone.
            Calls.clear();
            // Print Preview sits in the File menu itself, the other commands in its Print Tape
            // submenu.
            if (command.Item == Form().mniFilePrintPreview)
                ClickFileItem(command.Item);
            else
                ClickPrintTapeItem(command.Item);
            // An ASSERT, because front() on an empty vector would be undefined.
            ASSERT_EQ(Calls.size(), 1u);
            const TCall &call = Calls.front();
            EXPECT_EQ(call.Routine, QString::fromLatin1(table ? command.Table : command.Tape));
            EXPECT_EQ(call.Kind, kind);
            EXPECT_EQ(call.Object, object);
            EXPECT_EQ(call.Layout, &Document().PageLayout());
            EXPECT_EQ(call.Report, report);
            EXPECT_EQ(call.UsedAtPrefix, QStringLiteral("Used at line "));
            EXPECT_EQ(call.FromLinePrefix, QStringLiteral("From line "));
            EXPECT_EQ(call.EntriesColumn, entries);
            EXPECT_EQ(call.FileName, command.File ? Chosen : QString());
            EXPECT_EQ(call.WaitCursor, command.WaitCursor);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is restored";
            // The print dialog belongs to this command alone, so the range is checked here and not
            // for the others.
            if (command.Item == Form().mniPrintToPrinter) {
                // The pages chosen in the print dialog.
                EXPECT_EQ(call.Range, TPrintRange::FromToPages);
                EXPECT_EQ(call.FromPage, 2);
                EXPECT_EQ(call.ToPage, 3);
            }
        }
    }
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(PrintMenuWindow, TheToolBarsPrintButtonsRunToPrinterAndPrintPreview)
{
    Click(Form().tbtnPrintImage);
    Click(Form().tbtnPrintPreviewImage);
    // Two buttons but one print dialog: the preview starts without asking.
    EXPECT_EQ(PrintDialogs, 1);
    EXPECT_EQ(RoutinesCalled(), QStringList({QStringLiteral("PrintTape"), QStringLiteral("PreviewTape")}));
}

TEST_F(PrintMenuWindow, EachSaveDialogIsSetUpAfreshAndNeverMovesTheLastFolder)
{
    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    struct TCase {
        QAction *Item;
        QString Title;
        QString Filter;
        QString Suffix;
    };
    const TCase cases[] = {
        {Form().mniPrintToInternetDocFile, QStringLiteral("Tallivorne - Specify Internet Document Filename"),
         QStringLiteral("Internet Document files (*.htm)"), QStringLiteral("htm")},
        {Form().mniPrintToWordDocFile, QStringLiteral("Tallivorne - Specify Word Document Filename"),
         QStringLiteral("Word Document files (*.docx)"), QStringLiteral("docx")},
        {Form().mniExportTableToTextFile, QStringLiteral("Tallivorne - Specify Table's Textfile Name"),
         QStringLiteral("Text files (*.txt)"), QStringLiteral("txt")},
    };
    // Save As went first with its own title, filter and name.
    Chosen = QString();
    // Cancelled, as Chosen is empty. It leaves one request behind, whose title, filter and name
    // must not turn up in the export dialogs that follow.
    Window->CalcFiles().SaveFileAs(Window->CalcFiles().CurrentFileName());
    ASSERT_EQ(Requests.size(), 1u);
    // Each export twice, the second after a file was chosen.
    Chosen = Dir.filePath(QStringLiteral("chosen"));
    // The second round shows that the file name chosen in the first is not offered again and that
    // its folder has not become the last folder.
    for (const TCase &c : cases)
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(c.Title.toStdString() + (round ? " again" : ""));
            Requests.clear();
            if (c.Item == Form().mniExportTableToTextFile)
                ClickFileItem(c.Item);
            else
                ClickPrintTapeItem(c.Item);
            ASSERT_EQ(Requests.size(), 1u);
            const TFileDialogRequest &asked = Requests.front();
            EXPECT_EQ(asked.Title, c.Title);
            EXPECT_EQ(asked.Filters, QStringList({c.Filter, QStringLiteral("All files (*)")}));
            EXPECT_EQ(asked.DefaultSuffix, c.Suffix);
            EXPECT_TRUE(asked.Save) << "a save dialog asks before overwriting";
            EXPECT_EQ(asked.FileName, QString()) << "no name is proposed";
            EXPECT_EQ(asked.Folder, LastFolder);
            EXPECT_EQ(Window->State().LastFolder, LastFolder) << "exports never move the last folder";
        }
    // Three exports in two rounds give six calls. The cancelled Save As adds none.
    EXPECT_EQ(Calls.size(), 6u);
}

TEST_F(PrintMenuWindow, WithNoFolderUsedTheSaveDialogStartsWhereThePlatformChooses)
{
    Window->State().LastFolder.clear();
    Chosen = Dir.filePath(QStringLiteral("page.htm"));
    ClickPrintTapeItem(Form().mniPrintToInternetDocFile);
    // The empty folder is passed on as it is, and choosing a file afterwards does not fill it in.
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests.front().Folder, QString());
    EXPECT_EQ(Window->State().LastFolder, QString());
}

TEST_F(PrintMenuWindow, CancelInASaveOrPrintDialogWritesAndPrintsNothing)
{
    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    Chosen = QString();
    PrintAccepted = false;
    ClickPrintTapeItem(Form().mniPrintToInternetDocFile);
    ClickPrintTapeItem(Form().mniPrintToWordDocFile);
    ClickFileItem(Form().mniExportTableToTextFile);
    ClickPrintTapeItem(Form().mniPrintToPrinter);
    Click(Form().tbtnPrintImage);
    // The three exports each asked for a file, and the two print commands, from the menu and from
    // the tool bar, each showed the print dialog. All five stopped there.
    EXPECT_EQ(Requests.size(), 3u);
    EXPECT_EQ(PrintDialogs, 2);
    EXPECT_TRUE(Calls.empty()) << RoutinesCalled().join(u',').toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintMenuWindow, TheWordFileExportLetsTheWorkLeftByTheDialogRunFirst)
{
    // The dialog leaves work behind (its area to paint again).
    Window->CalcFiles().SetFileDialogHandler([this](const TFileDialogRequest &) {
        // Reset for each dialog, so the second export does not see the mark left by the first.
        PendingWorkRan = false;
        // A timer of 0 ms fires when the event loop next runs. The mark is therefore set in time
        // for the routine only if the command lets events through between the dialog and the
        // export.
        QTimer::singleShot(0, Window.get(), [this] { PendingWorkRan = true; });
        return Dir.filePath(QStringLiteral("export"));
    });
    ClickPrintTapeItem(Form().mniPrintToWordDocFile);
    ClickPrintTapeItem(Form().mniPrintToInternetDocFile);
    // Asserted before the calls are read by position, and it fixes which of the two is the Word
    // export.
    ASSERT_EQ(RoutinesCalled(), QStringList({QStringLiteral("TapeToWordFile"), QStringLiteral("TapeToHtmlFile")}));
    EXPECT_TRUE(Calls.at(0).PendingWorkRan);
    EXPECT_FALSE(Calls.at(1).PendingWorkRan) << "the HTML export runs at once, under the hourglass";
    EXPECT_TRUE(Calls.at(1).WaitCursor);
}

TEST_F(PrintMenuWindow, WhatHasNoRoutineAsksNothing)
{
    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    ShowKind(4);
    TPrintRoutines &routines = Window->PrintMenu().Routines();
    // Empties three of the table's slots. The commands have to notice this before they open a
    // dialog, which the counts of zero below confirm.
    routines.PrintTable = nullptr;
    routines.TableToHtmlFile = nullptr;
    routines.TableToWordFile = nullptr;
    Chosen = Dir.filePath(QStringLiteral("table.out"));
    for (QAction *item : {Form().mniPrintToPrinter, Form().mniPrintToInternetDocFile, Form().mniPrintToWordDocFile})
        ClickPrintTapeItem(item);
    EXPECT_EQ(PrintDialogs, 0);
    EXPECT_TRUE(Requests.empty());
    EXPECT_TRUE(Calls.empty());
    // The tape's routines are still there.
    ShowKind(0);
    // The tape's slots were left alone, so the same command works again once a tape is in view.
    ClickPrintTapeItem(Form().mniPrintToPrinter);
    EXPECT_EQ(RoutinesCalled(), QStringList{QStringLiteral("PrintTape")});
}

TEST_F(PrintMenuWindow, AFaultInARoutineIsShownAndTheCursorComesBack)
{
    Fault = true;
    Chosen = Dir.filePath(QStringLiteral("page.htm"));
    // Both commands call their routine under the wait cursor, so the exception passes through
    // while that cursor is up. The check after the click shows that it is taken down on this path
    // too.
    for (QAction *item : {Form().mniPrintToInternetDocFile, Form().mniPrintToPrinter}) {
        Boxes.Shown.clear();
        ClickPrintTapeItem(item);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown.front().Caption, QStringLiteral("Tallivorne - Notify"));
        EXPECT_EQ(Boxes.Shown.front().Text, QStringLiteral("disk on fire"));
    }
}

TEST_F(PrintMenuWindow, PageLayoutShowsTheFormOwnedByTheWindowAndPrintSetupRunsThePageSetUp)
{
    int setups = 0;
    Window->Geometry().SetPageSetupDialog([&setups](QWidget &, TPlatformPrinter &) {
        ++setups;
        // Answers as if the page set-up had been cancelled.
        return false;
    });
    ClickFileItem(Form().mniFilePageLayout);
    EXPECT_EQ(RoutinesCalled(), QStringList{QStringLiteral("PageLayoutForm")});
    EXPECT_EQ(LayoutOwner, Window.get());
    ClickFileItem(Form().mniFilePrintSetup);
    EXPECT_EQ(setups, 1);
    // The one call is that of the Page Layout command above.
    EXPECT_EQ(Calls.size(), 1u) << "the set-up prints nothing";
}

TEST_F(PrintMenuWindow, AnOrientationChosenInThePrintDialogTurnsTheVisiblePagesReport)
{
    // Asserted first, since ending in Landscape would prove nothing if the report had begun there.
    ASSERT_EQ(Document().TapeReport().Orientation(), QStringLiteral("Portrait"));
    TurnTo = TPageOrientation::Landscape;
    ClickPrintTapeItem(Form().mniPrintToPrinter);
    EXPECT_EQ(Document().TapeReport().Orientation(), QStringLiteral("Landscape"));
    EXPECT_EQ(RoutinesCalled(), QStringList{QStringLiteral("PrintTape")});
}

TEST_F(PrintMenuWindow, ThePrintTapeSubmenuOffersThePrinterOnlyWhenThereIsOne)
{
    QMenu *submenu = Form().mniFilePrintTape->menu();
    OpenMenu(Form().mnuFile);
    OpenMenu(submenu);
    EXPECT_TRUE(Form().mniPrintToPrinter->isEnabled());
    EXPECT_TRUE(Form().mniPrintToWordDocFile->isEnabled());
    EXPECT_TRUE(Form().mniPrintToWordActiveDoc->isEnabled());
    EXPECT_EQ(Form().mniPrintToWordDocFile->text(), QStringLiteral("To &Word Document File (docx)..."));

    // A machine without printers: the virtual PDF printer serves.
    {
        const std::unique_ptr<TQtPlatformPrinter> pdfPrinter = TQtPlatformPrinter::Virtual();
        // Declared after the printer it refers to, so it is destroyed before it. The braces end
        // both before the next printer is put in force.
        const PlatformPrinter::TScopedPrinter scoped(*pdfPrinter);
        OpenMenu(Form().mnuFile);
        OpenMenu(submenu);
        EXPECT_TRUE(Form().mniFilePrintSetup->isEnabled());
        EXPECT_TRUE(Form().mniFilePrintPreview->isEnabled());
        EXPECT_TRUE(Form().mniPrintToPrinter->isEnabled());
    }

    // A printer of no sheet at all: nothing can print.
    TFakePrinter none{TPrinterMetrics{}};
    const PlatformPrinter::TScopedPrinter scoped(none);
    OpenMenu(Form().mnuFile);
    OpenMenu(submenu);
    EXPECT_FALSE(Form().mniFilePrintSetup->isEnabled());
    EXPECT_FALSE(Form().mniFilePrintPreview->isEnabled());
    EXPECT_FALSE(Form().mniPrintToPrinter->isEnabled());
    // The Word commands do not depend on a printer, so they stay available where printing, preview
    // and set-up are disabled.
    EXPECT_TRUE(Form().mniPrintToWordDocFile->isEnabled());
    EXPECT_TRUE(Form().mniPrintToWordActiveDoc->isEnabled());
    // Nor does the command itself ask.
    Window->PrintMenu().PrintToPrinter();
    // The command was called directly, past its disabled menu item, and still stopped before the
    // dialog.
    EXPECT_EQ(PrintDialogs, 0);
    EXPECT_TRUE(Calls.empty());
}

TEST_F(PrintMenuWindow, ToPrinterOnTheVirtualPrinterWritesThePagesOfTheTapeToAPdfFile)
{
    // The program's own routine onto the PDF printer of a machine without
    // printers.
    Window->PrintMenu().Routines().PrintTape = TCalcPrintMenu::ProgramRoutines(*Window).PrintTape;
    const std::unique_ptr<TQtPlatformPrinter> pdfPrinter = TQtPlatformPrinter::Virtual();
    const PlatformPrinter::TScopedPrinter scoped(*pdfPrinter);
    Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
    View().setFocus();
    // The large font and the 60 entries together make the tape long enough for three pages, which
    // the second job needs in order to print pages 2 to 3.
    Document().TapeReport().Font().setPointSize(24);
    for (int i = 1; i <= 60; ++i)
        Enter(QString::number(i));

    PdfFile = Dir.filePath(QStringLiteral("all.pdf"));
    ClickPrintTapeItem(Form().mniPrintToPrinter);
    const int pages = PdfPageCount(PdfFile);
    ASSERT_GE(pages, 3) << "a long tape in a large font";

    PdfFile = Dir.filePath(QStringLiteral("two.pdf"));
    PrintChoice = {TPrintRange::FromToPages, 2, 3};
    ClickPrintTapeItem(Form().mniPrintToPrinter);
    // Pages 2 to 3 are 3 - 2 + 1 = 2 pages.
    EXPECT_EQ(PdfPageCount(PdfFile), 2);
    EXPECT_EQ(Document().TapeReport().PrintRange, TPrintRange::AllPages) << "the next job prints all pages";
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintMenuWindow, ToPrinterWithTheTableInViewPrintsTheTable)
{
    Window->PrintMenu().Routines().PrintTable = TCalcPrintMenu::ProgramRoutines(*Window).PrintTable;
    const std::unique_ptr<TQtPlatformPrinter> pdfPrinter = TQtPlatformPrinter::Virtual();
    const PlatformPrinter::TScopedPrinter scoped(*pdfPrinter);
    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    FillTable();
    ClickTablePage();

    PdfFile = Dir.filePath(QStringLiteral("table.pdf"));
    ClickPrintTapeItem(Form().mniPrintToPrinter);
    EXPECT_EQ(PdfPageCount(PdfFile), 1);
    QProcess text;
    // The "-" makes pdftotext write to its standard output, where the test reads it, instead of to
    // a file.
    text.start(QStringLiteral("pdftotext"), {PdfFile, QStringLiteral("-")});
    text.waitForFinished(60000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // The heading, the three cells written by FillTable, and the page number that the layout adds.
    for (const char *cell : {"Amount", "10", "20", "30", "Page 1"})
        EXPECT_TRUE(printed.contains(QLatin1String(cell))) << cell << " in " << printed.toStdString();
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintMenuWindow, PrintPreviewShowsTheTapeOrTableInViewInThePreviewWindow)
{
    // A full set of the program's routines, from which two are copied. The other slots keep their
    // recorders.
    const TPrintRoutines program = TCalcPrintMenu::ProgramRoutines(*Window);
    Window->PrintMenu().Routines().PreviewTape = program.PreviewTape;
    Window->PrintMenu().Routines().PreviewTable = program.PreviewTable;
    const std::unique_ptr<TQtPlatformPrinter> pdfPrinter = TQtPlatformPrinter::Virtual();
    const PlatformPrinter::TScopedPrinter scoped(*pdfPrinter);
    // Holds copies made while the dialog exists, as the checks run after both commands have
    // returned.
    struct TShown {
        QString Caption;
        int Page = 0;
        QWidget *Owner = nullptr;
    };
    std::vector<TShown> shown;
    // The handler stands in for the dialog's modal loop, so the test does not wait for a user. Any
    // dialog is answered with Rejected, but only preview windows are noted.
    const CommonDialogs::TModalHandler previous = CommonDialogs::SetModalHandler([&shown](QDialog &dialog) {
        auto *preview = qobject_cast<TfrmPrintPreview *>(&dialog);
        if (preview)
            shown.push_back({preview->windowTitle(), preview->PageNumber(), preview->parentWidget()});
        return int(QDialog::Rejected);
    });
    Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
    View().setFocus();
    Enter(QStringLiteral("12"));
    ClickFileItem(Form().mniFilePrintPreview);

    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    FillTable();
    ClickTablePage();
    ClickFileItem(Form().mniFilePrintPreview);
    // The handler writes to the local vector, so the earlier one is put back once the last command
    // has run.
    CommonDialogs::SetModalHandler(previous);

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].Caption.startsWith(QStringLiteral("Tallivorne Tape - Print Preview - "))) << shown[0].Caption.toStdString();
    EXPECT_TRUE(shown[1].Caption.startsWith(QStringLiteral("Tallivorne Table - Print Preview - "))) << shown[1].Caption.toStdString();
    for (const TShown &each : shown) {
        EXPECT_EQ(each.Page, 1);
        EXPECT_EQ(each.Owner, Window.get());
    }
    EXPECT_TRUE(Boxes.Shown.empty());
}

// Where a scroll bar's handle lies in its groove, from 0 at the start to 1
// at the end, as the style draws it.
double HandleAt(const QScrollBar &bar)
{
    // Filled by hand because the scroll bar's own initStyleOption is protected.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    // A horizontal bar is mirrored when exactly one of inverted appearance and right-to-left
    // layout holds, as the two together cancel out. A vertical bar ignores the layout direction.
    option.upsideDown = bar.orientation() == Qt::Horizontal
                            ? bar.invertedAppearance() != (bar.layoutDirection() == Qt::RightToLeft)
                            : bar.invertedAppearance();
    const QStyle &style = *bar.style();
    const QRect groove = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
    const QRect handle = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    const bool vertical = bar.orientation() == Qt::Vertical;
    // The distance the handle can travel. With a groove of 200, a handle of 50 and an offset of
    // 75, the room is 150 and the result 0.5.
    const int room = vertical ? groove.height() - handle.height() : groove.width() - handle.width();
    const int from = vertical ? handle.top() - groove.top() : handle.left() - groove.left();
    // A handle that fills the groove has no room to move, and 0 is returned instead of dividing by
    // zero.
    return room > 0 ? double(from) / room : 0.0;
}

TEST_F(PrintMenuWindow, PreviewAtActualSizeStartsAtThePagesCornerWithTheScrollBarsAtTheirStart)
{
    Window->PrintMenu().Routines().PreviewTape = TCalcPrintMenu::ProgramRoutines(*Window).PreviewTape;
    const std::unique_ptr<TQtPlatformPrinter> pdfPrinter = TQtPlatformPrinter::Virtual();
    const PlatformPrinter::TScopedPrinter scoped(*pdfPrinter);
    Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
    View().setFocus();
    for (int i = 0; i < 30; ++i)
        Enter(QStringLiteral("12"));
    bool shown = false;
    const CommonDialogs::TModalHandler previous = CommonDialogs::SetModalHandler([&shown](QDialog &dialog) {
        auto *preview = qobject_cast<TfrmPrintPreview *>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        shown = true;
        // Shown from inside the handler, so the window has a real layout whose menu and scroll
        // bars can be clicked and measured.
        preview->show();
        // Smaller than the page at actual size on any screen.
        preview->resize(576, 720);
        // Lets the resize take effect before the position of the Zoom item is read.
        RunPosted();
        QMenuBar *bar = preview->mnuPrintPreview;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(preview->mniZoom).center());
        RunPosted();
        EXPECT_TRUE(preview->ActualSize());
        // The page's corner lies 10 pixels in from both edges while nothing is scrolled.
        EXPECT_EQ(preview->DrawPosition(), QPoint(10, 10));
        QScrollBar &horizontal = *preview->ClientArea()->horizontalScrollBar();
        QScrollBar &vertical = *preview->ClientArea()->verticalScrollBar();
        for (QScrollBar *scroll : {&horizontal, &vertical}) {
            SCOPED_TRACE(scroll->orientation() == Qt::Vertical ? "vertical" : "horizontal");
            EXPECT_TRUE(scroll->isVisible());
            EXPECT_GT(scroll->maximum(), 0);
            EXPECT_EQ(scroll->value(), 0);
            EXPECT_EQ(HandleAt(*scroll), 0.0);
        }
        // The first Down moves the page and the handle one line on.
        QTest::keyClick(preview->ClientArea(), Qt::Key_Down);
        RunPosted();
        EXPECT_EQ(vertical.value(), vertical.singleStep());
        // The page moves up by what the bar moved down. With a single step of 20, for example, its
        // top would go from 10 to -10.
        EXPECT_EQ(preview->DrawPosition(), QPoint(10, 10 - vertical.singleStep()));
        EXPECT_GT(HandleAt(vertical), 0.0);
        EXPECT_LT(HandleAt(vertical), 0.5);
        EXPECT_EQ(horizontal.value(), 0);
        preview->close();
        return int(QDialog::Rejected);
    });
    ClickFileItem(Form().mniFilePrintPreview);
    CommonDialogs::SetModalHandler(previous);
    // The checks above sit in the handler, so without this line the test would pass if no preview
    // ever opened.
    EXPECT_TRUE(shown);
}

TEST_F(PrintMenuWindow, PageLayoutOpensThePageLayoutWindowOfTheDocument)
{
    Window->PrintMenu().Routines().PageLayoutForm = TCalcPrintMenu::ProgramRoutines(*Window).PageLayoutForm;
    QString caption;
    QWidget *owner = nullptr;
    const CommonDialogs::TModalHandler previous = CommonDialogs::SetModalHandler([&](QDialog &dialog) {
        // If the window does not appear, the caption stays empty and the owner null, and both
        // checks below fail.
        if (qobject_cast<TfrmPageLayout *>(&dialog)) {
            caption = dialog.windowTitle();
            owner = dialog.parentWidget();
        }
        return int(QDialog::Rejected);
    });
    ClickFileItem(Form().mniFilePageLayout);
    CommonDialogs::SetModalHandler(previous);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Tallivorne - Printed Page Layout - "))) << caption.toStdString();
    EXPECT_EQ(owner, Window.get());
}

// Margins saved as defaults from the Page Layout window under a decimal
// comma show in the window of a later start under a decimal point.
TEST_F(PrintMenuWindow, MarginDefaultsSavedUnderADecimalCommaShowAfterAStartUnderADecimalPoint)
{
    // File > Page Layout, and the work done in the window it shows.
    const auto pageLayout = [this](const std::function<void(TfrmPageLayout &)> &work) {
        // Set on each use, because startUnder destroys the window and its menu's routines go with
        // it.
        Window->PrintMenu().Routines().PageLayoutForm = TCalcPrintMenu::ProgramRoutines(*Window).PageLayoutForm;
        bool shown = false;
        const CommonDialogs::TModalHandler previous = CommonDialogs::SetModalHandler([&](QDialog &dialog) {
            auto *form = qobject_cast<TfrmPageLayout *>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            shown = true;
            dialog.show();
            // Both levels of tabs are switched first, so the margin boxes are on the page in view
            // and can take the focus and the typed keys.
            form->pgePageLayout->setCurrentWidget(form->tshTapePageLayout);
            form->pgeTapePageLayout->setCurrentWidget(form->tshTapePLMisc);
            work(*form);
            // Read before close(), which rejects a dialog that is still visible and would change
            // the result.
            const int result = dialog.result();
            dialog.close();
            return result;
        });
        ClickFileItem(Form().mniFilePageLayout);
        CommonDialogs::SetModalHandler(previous);
        EXPECT_TRUE(shown);
    };
    const auto startUnder = [this](const char *name) {
        // The old window is gone before the locale changes, so the next one is built wholly under
        // the new locale.
        CloseAndDestroy();
        LocaleInfo::SetLocale(TLocaleSnapshot::FromQLocale(QLocale(QString::fromLatin1(name))));
        Open();
    };

    startUnder("de_DE");
    pageLayout([](TfrmPageLayout &form) {
        for (const auto &[box, text] : {std::pair{form.TapeReport.Margins[0], QStringLiteral("1,25")},
                                        std::pair{form.TapeReport.Margins[3], QStringLiteral("0,75")}}) {
            box->setFocus();
            // Selects the old text, so the typed margin replaces it instead of being inserted into
            // it.
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        form.btnSaveTapePageLayoutAsDefault->click();
        form.btnApply->click();
    });
    startUnder("en_US");
    // The saved lines still carry the comma after the start under en_US. Showing 1.25 below
    // therefore depends on the reader accepting "1,25" although the locale in force uses a point.
    const QStringList lines = QString::fromUtf8(User.IniBytes()).split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("LeftMargin=1,25")));
    EXPECT_TRUE(lines.contains(QStringLiteral("BottomMargin=0,75")));

    pageLayout([](TfrmPageLayout &form) {
        EXPECT_EQ(form.TapeReport.Margins[0]->text(), QStringLiteral("1.25  in."));
        // This margin was not edited, so it shows that the others changed on their own.
        EXPECT_EQ(form.TapeReport.Margins[1]->text(), QStringLiteral("1.00  in."));
        EXPECT_EQ(form.TapeReport.Margins[3]->text(), QStringLiteral("0.75  in."));
    });
}

// A clipboard that keeps the rich text beside the plain text.
class TRichClipboard : public ClpBdLib::THandOverClipboard {
public:
    void SetRichText(const QString &html, const QString &text) override
    {
        // Keeps the HTML for the test and passes the plain text to the base class, so Text() goes
        // on working for both kinds of content.
        Html = html;
        SetText(text);
    }
    QString Html;
};

TEST_F(PrintMenuWindow, TheWordCommandsWriteADocxFileOrPutTheTableOnTheClipboard)
{
    const TPrintRoutines program = TCalcPrintMenu::ProgramRoutines(*Window);
    // Copies the slots through pointers to members. Two loops are needed because the file routines
    // take a file name and the others do not, and one braced list cannot hold pointers of two
    // types.
    for (auto routine : {&TPrintRoutines::TapeToWordFile, &TPrintRoutines::TableToWordFile})
        Window->PrintMenu().Routines().*routine = program.*routine;
    for (auto routine : {&TPrintRoutines::TapeToWordActiveDoc, &TPrintRoutines::TableToWordActiveDoc})
        Window->PrintMenu().Routines().*routine = program.*routine;
    TRichClipboard clipboard;
    ClpBdLib::TScopedClipboard scoped(clipboard);
    Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
    View().setFocus();
    Enter(QStringLiteral("12"));
    Enter(QStringLiteral("30"));

    const auto docxWritten = [](const QString &path) {
        QFile file(path);
        // A docx file is a ZIP archive, which opens with these four bytes. The length is given, so
        // exactly four are compared.
        return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("PK\x03\x04", 4);
    };
    Chosen = Dir.filePath(QStringLiteral("tape.docx"));
    ClickPrintTapeItem(Form().mniPrintToWordDocFile);
    EXPECT_TRUE(docxWritten(Chosen));
    ClickPrintTapeItem(Form().mniPrintToWordActiveDoc);
    EXPECT_TRUE(clipboard.Html.contains(QStringLiteral("<table"))) << clipboard.Html.toStdString();
    EXPECT_TRUE(clipboard.Html.contains(QStringLiteral("30"))) << clipboard.Html.toStdString();

    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    FillTable();
    ClickTablePage();
    Chosen = Dir.filePath(QStringLiteral("table.docx"));
    ClickPrintTapeItem(Form().mniPrintToWordDocFile);
    EXPECT_TRUE(docxWritten(Chosen));
    // Emptied so that the tape's HTML from the step before cannot satisfy the check for the table.
    clipboard.Html.clear();
    ClickPrintTapeItem(Form().mniPrintToWordActiveDoc);
    EXPECT_TRUE(clipboard.Html.contains(QStringLiteral("Amount"))) << clipboard.Html.toStdString();
    // Every row, the heading and the last one included, ends in a carriage return and a line feed.
    EXPECT_EQ(clipboard.Text(), QStringLiteral("Amount\r\n10\r\n20\r\n30\r\n"));
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintMenuWindow, ExportTableToTextFileWritesTheTableAsText)
{
    Window->PrintMenu().Routines().TableToTextFile = TCalcPrintMenu::ProgramRoutines(*Window).TableToTextFile;
    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    FillTable();
    Chosen = Dir.filePath(QStringLiteral("table.txt"));
    ClickFileItem(Form().mniExportTableToTextFile);
    QFile file(Chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The heading is written in quotation marks here, unlike in the clipboard text, while the
    // numbers have none.
    EXPECT_TRUE(text.startsWith("\"Amount\"\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("10\r\n20\r\n30\r\n")) << text.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintMenuWindow, ToClipboardPutsTheTapeOrTableInViewOnTheClipboard)
{
    const TPrintRoutines program = TCalcPrintMenu::ProgramRoutines(*Window);
    Window->PrintMenu().Routines().TapeToClipboard = program.TapeToClipboard;
    Window->PrintMenu().Routines().TableToClipboard = program.TableToClipboard;
    ClpBdLib::THandOverClipboard clipboard;
    ClpBdLib::TScopedClipboard scoped(clipboard);
    Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
    View().setFocus();
    Enter(QStringLiteral("12"));
    Enter(QStringLiteral("30"));
    ClickPrintTapeItem(Form().mniPrintToClipboard);
    // Asserted before the text is reached through the arrow below, as the clipboard may hold none.
    ASSERT_TRUE(clipboard.Text());
    const QStringList lines = clipboard.Text()->split(QStringLiteral("\r\n"));
    // At least three lines are needed for the check of lines[1]. The first entry is expected
    // there, under one line that comes before it.
    ASSERT_GE(lines.size(), 3) << clipboard.Text()->toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("12"))) << clipboard.Text()->toStdString();
    EXPECT_FALSE(lines.filter(QStringLiteral("30")).isEmpty()) << clipboard.Text()->toStdString();

    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    FillTable();
    ClickTablePage();
    ClickPrintTapeItem(Form().mniPrintToClipboard);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("Amount\r\n10\r\n20\r\n30\r\n"));
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(PrintMenuWindow, ToInternetDocumentFileWritesTheHtmlFileOrSaysWhyNot)
{
    const TPrintRoutines program = TCalcPrintMenu::ProgramRoutines(*Window);
    Window->PrintMenu().Routines().TapeToHtmlFile = program.TapeToHtmlFile;
    Window->PrintMenu().Routines().TableToHtmlFile = program.TableToHtmlFile;
    Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
    View().setFocus();
    Enter(QStringLiteral("3\u00F74"));
    // The ampersand is there to be escaped: the page title has to show the name as R&amp;D.htm.
    Chosen = Dir.filePath(QStringLiteral("R&D.htm"));
    ClickPrintTapeItem(Form().mniPrintToInternetDocFile);
    QFile file(Chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE HTML PUBLIC")) << html.toStdString();
    EXPECT_TRUE(html.contains("R&amp;D.htm</title>")) << html.toStdString();
    EXPECT_TRUE(Boxes.Shown.empty());

    ASSERT_FALSE(Document().Table().EnableNewTable().isEmpty());
    RunPosted();
    FillTable();
    ClickTablePage();
    // The folder does not exist and opening a file for writing does not create it, so the export
    // has to fail.
    Chosen = Dir.filePath(QStringLiteral("no such folder/table.htm"));
    ClickPrintTapeItem(Form().mniPrintToInternetDocFile);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Boxes.Shown[0].Text.startsWith(QStringLiteral("The file ") + Chosen + QStringLiteral(" could not be written.")))
        << Boxes.Shown[0].Text.toStdString();
    // This failure is reported under its own caption and names the file, unlike an exception from
    // a routine, which is shown under "Notify" with its bare text.
    EXPECT_EQ(Boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Information"));
}

} // namespace
