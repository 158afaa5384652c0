// The document's pages with a fake page host: which pages exist, their
// names and order, the current tape after each change, refused changes,
// the tab look, and the set-up of a new document from the previous run.
#include "DocumentFixture.h"
#include "DocumentSnapshot.h"

#include "qvAuxMgr.h"
#include "qvMemObj.h"

#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// Each test starts from document number 3 with nothing but its main tape page, drives it through
// PageSet() or through clicks on the fake page control, and then reads the result from three
// sides: the control's state, the document's tapes and the notices the manager recorded.
class TPages : public TDocumentTest {
protected:
    void SetUp() override
    {
        // Recording starts before the document is made, so notices from its creation may already
        // be in the list. Tests therefore compare with a count taken just before the step, or
        // clear Manager.Notices first.
        Manager.Record({QStringLiteral("FileMgr_VisibleDocumentChanged"),
                        QStringLiteral("FileMgr_PostMainFormWindowsMsg"),
                        QStringLiteral("FileMgr_OnFilesDocTabsNotShowing")});
        Doc = NewDocument(3);
        // Pages keeps the control that Host holds right after Doc is made. The tests that make
        // further documents do not read Pages. A null control is a fatal failure here, so the test
        // body is then not run.
        Pages = Host.Control;
        ASSERT_NE(Pages, nullptr);
    }

    // Counts the recorded notices of one event. The list grows through the whole test, so a single
    // count means little without an earlier one or a cleared list.
    int Notices(const char *event) const
    {
        return static_cast<int>(Manager.Of(QString::fromLatin1(event)).size());
    }
    // The recorded text of a posted height check: the message number followed by its two zero
    // parameters.
    QString CheckHeight() const { return QStringLiteral("%1 0 0").arg(TQvFile::UM_CheckHeight); }

    // Doc is a member of the derived fixture, so it is destroyed before anything the base fixture
    // holds. The document can still reach those objects while it goes down.
    std::unique_ptr<TQvFile> Doc;
    TFakePageControl *Pages = nullptr;
};

TEST_F(TPages, PagesAreNamedAndAppendedInTheOrderTheyAreEnabled)
{
    EXPECT_EQ(Pages->Names(), std::vector<QString>{QStringLiteral("tshTape30")});
    Doc->PageSet().EnableSideTape(true);
    // An empty name asks for the first free letter. The explicit Aux K below does not move that
    // search on, so the next empty name gives Aux B and not Aux L.
    EXPECT_EQ(Doc->PageSet().AddAuxTapePage(QString()), QStringLiteral("Aux A"));
    Doc->PageSet().EnableMemory(true);
    EXPECT_EQ(Doc->PageSet().AddAuxTapePage(QStringLiteral("Aux K")), QStringLiteral("Aux K"));
    EXPECT_EQ(Doc->PageSet().AddAuxTapePage(QString()), QStringLiteral("Aux B"));
    // A host page name is built from the caption with blanks turned into underscores, and for the
    // added pages the document number is put at the end: Aux K in document 3 becomes tshAux_K3.
    // The order is that of enabling, not of kind or letter.
    EXPECT_EQ(Pages->Names(),
              (std::vector<QString>{QStringLiteral("tshTape30"), QStringLiteral("tshSide_Tape3"),
                                    QStringLiteral("tshAux_A3"), QStringLiteral("tshMemory3"),
                                    QStringLiteral("tshAux_K3"), QStringLiteral("tshAux_B3")}));
    EXPECT_EQ(Pages->Captions(),
              (std::vector<QString>{QStringLiteral("Tape"), QStringLiteral("Side Tape"), QStringLiteral("Aux A"),
                                    QStringLiteral("Memory"), QStringLiteral("Aux K"), QStringLiteral("Aux B")}));
    EXPECT_EQ(Doc->PageSet().GetPageCount(), 6);
    EXPECT_EQ(Doc->Tapes().size(), 6u) << "every tape in the tape list";
    EXPECT_EQ(Doc->FindTapeById(u'k'), Doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux K")));
    EXPECT_EQ(Doc->FindTapeById(u'K'), nullptr) << "tape letters are lower case";
    EXPECT_EQ(Doc->Pages().ActivePageIndex(), 0) << "adding pages shows none of them";
    EXPECT_TRUE(Doc->IsModified());
}

// The current tape follows the active page, whoever changes it.
TEST_F(TPages, TheCurrentTapeFollowsThePage)
{
    // The order of these calls fixes the page indexes used below: 0 Tape, 1 Memory, 2 Side Tape, 3
    // Aux A, 4 Aux B.
    Doc->PageSet().EnableMemory(true);
    Doc->PageSet().EnableSideTape(true);
    Doc->PageSet().AddAuxTapePage(QString());
    Doc->PageSet().AddAuxTapePage(QString());
    TAuxiliaryCalculatorManager &aux = Doc->AuxTapeManager();
    struct TCase {
        int page;
        TVisiblePage kind;
        const TCalculator *tape;
        const char *name;
    };
    // Page 4 comes before page 3, so the current auxiliary tape has to follow the click and cannot
    // just be the last one added. No page follows itself and the run starts from page 0, so each
    // click is a real change and must give exactly one notice.
    const TCase cases[] = {
        {1, TVisiblePage::MemoryTape, Doc->MemoryTape(), "Memory"},
        {2, TVisiblePage::SideTape, Doc->SideTape(), "Side Tape"},
        {4, TVisiblePage::AuxTape, aux.Tapes()[1], "Aux B"},
        {3, TVisiblePage::AuxTape, aux.Tapes()[0], "Aux A"},
        {0, TVisiblePage::MainTape, &Doc->MainTape(), "Tape"},
    };
    for (const TCase &c : cases) {
        const int before = Notices("FileMgr_VisibleDocumentChanged");
        Pages->ClickTab(c.page);
        EXPECT_EQ(Pages->ActivePageIndex(), c.page) << c.name;
        EXPECT_EQ(Doc->VisiblePageKind(), c.kind) << c.name;
        EXPECT_EQ(&Doc->CurrentTape(), c.tape) << c.name;
        EXPECT_EQ(Doc->PageSet().GetVisiblePageName(), QString::fromLatin1(c.name));
        EXPECT_EQ(Doc->PageSet().GetVisibleGrid(), &c.tape->Grid()) << c.name;
        EXPECT_EQ(Notices("FileMgr_VisibleDocumentChanged"), before + 1) << c.name;
    }
    // The main tape was shown last, yet the auxiliary manager still remembers Aux A, the last
    // auxiliary tape that was visible.
    EXPECT_EQ(aux.CurrentAuxTape(), aux.Tapes()[0]);
    EXPECT_FALSE(Doc->PageSet().IsMemoryTapeVisible());
    Pages->ClickTab(1);
    EXPECT_TRUE(Doc->PageSet().IsMemoryTapeVisible());

    // Next and previous page, round the end.
    Doc->PageSet().ToggleBackEnabledTapes();
    // From Memory on page 1, one step back reaches page 0. The next step back wraps to page 4, Aux
    // B, and a step forward from there wraps to page 0 again.
    EXPECT_EQ(&Doc->CurrentTape(), &Doc->MainTape());
    Doc->PageSet().ToggleBackEnabledTapes();
    EXPECT_EQ(&Doc->CurrentTape(), aux.Tapes()[1]);
    Doc->PageSet().ToggleEnabledTapes();
    EXPECT_EQ(&Doc->CurrentTape(), &Doc->MainTape());
}

TEST_F(TPages, ShowingAPageByName)
{
    Doc->PageSet().EnableMemory(true);
    Doc->PageSet().AddAuxTapePage(QString());
    // The cases run in order on one document. Aux A on page 2 is active when the names without a
    // page begin, so an expected 2 there means nothing moved. Names match exactly: a different
    // case, a trailing blank or a tape that is not enabled finds no page.
    const std::vector<std::pair<QString, int>> cases{
        {QStringLiteral("Memory"), 1},    {QStringLiteral("Aux A"), 2},    {QStringLiteral("Tape"), 0},
        {QStringLiteral("Aux A"), 2},     {QStringLiteral("Side Tape"), 2}, {QStringLiteral("Aux B"), 2},
        {QStringLiteral("memory"), 2},    {QStringLiteral("Table A"), 2},   {QStringLiteral("Tape "), 2},
    };
    for (const auto &[name, page] : cases) {
        Doc->PageSet().ShowTapeByName(name);
        EXPECT_EQ(Pages->ActivePageIndex(), page) << name.toStdString();
    }
    // Showing the active page again runs the change handling once more.
    const int before = Notices("FileMgr_VisibleDocumentChanged");
    Doc->PageSet().ShowTapeByName(QStringLiteral("Aux A"));
    EXPECT_EQ(Notices("FileMgr_VisibleDocumentChanged"), before + 1);
    EXPECT_EQ(Doc->VisiblePageKind(), TVisiblePage::AuxTape);
}

// A memory recall keeps the user on the memory page and a side calculation
// on the side page; the refusal runs before the page changes.
TEST_F(TPages, RefusedPageChangesLeaveThePageWhereItWas)
{
    // Memory gets page 1 and the side tape page 2, the pages named in the cases below.
    Doc->PageSet().EnableMemory(true);
    Doc->PageSet().EnableSideTape(true);
    struct TCase {
        const char *name;
        int page;
        // Switches the state that blocks leaving the page on or off.
        std::function<void(bool)> set;
        const char *message;
    };
    const TCase cases[] = {
        {"memory recall", 1, [&](bool on) { Doc->SetMemoryRecallActive(on); },
         "Cannot leave the memory tape while recalling a memory tape entry.  Either select a memory entry and press "
         "the Enter key, or press the Escape key to cancel."},
        {"side calculation", 2, [&](bool on) { Doc->SetSideCalculationActive(on); },
         "Cannot show another tape while a side calculation is in progress.  Either END the calculation or CANCEL "
         "it."},
    };
    for (const TCase &c : cases) {
        Pages->ClickTab(c.page);
        ASSERT_EQ(Pages->ActivePageIndex(), c.page) << c.name;
        c.set(true);
        // Taken after the state is switched on, so that the loop below checks that the refusals
        // themselves change neither the tape nor the notice count.
        const TCalculator *current = &Doc->CurrentTape();
        const int changes = Notices("FileMgr_VisibleDocumentChanged");
        // Three ways for a user to leave: a click on a tab, the next page and the previous page.
        // Each must be refused with the same message and one beep.
        for (const auto &leave : std::vector<std::function<void()>>{
                 [&] { Pages->ClickTab(0); }, [&] { Doc->PageSet().ToggleEnabledTapes(); },
                 [&] { Doc->PageSet().ToggleBackEnabledTapes(); }}) {
            // Beeps and message are reset for each attempt. Otherwise the message left by the
            // first refusal would let a silent second one pass.
            Keys.Beeps = 0;
            qvMsgSto::SetLastBeepMessage(QString());
            leave();
            EXPECT_EQ(Pages->ActivePageIndex(), c.page) << c.name;
            EXPECT_EQ(&Doc->CurrentTape(), current) << c.name;
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString::fromLatin1(c.message)) << c.name;
            EXPECT_EQ(Keys.Beeps, 1) << c.name;
        }
        // Nine of the notices' possible causes are ruled out at once: had any of the three
        // attempts changed the page and gone back, the count would have grown.
        EXPECT_EQ(Notices("FileMgr_VisibleDocumentChanged"), changes) << c.name;
        // The program itself still moves.
        Doc->PageSet().ShowTapePage(&Doc->MainTape());
        EXPECT_EQ(Pages->ActivePageIndex(), 0) << c.name;
        // Coming to that page from another is allowed.
        Pages->ClickTab(c.page);
        EXPECT_EQ(Pages->ActivePageIndex(), c.page) << c.name;
        // With the state off, the same click that was refused above succeeds, so the refusal came
        // from the state and not from the page.
        c.set(false);
        Pages->ClickTab(0);
        EXPECT_EQ(Pages->ActivePageIndex(), 0) << c.name;
    }
}

TEST_F(TPages, TabsAreHiddenForASinglePage)
{
    // With one page the tabs are shrunk to 1 by 1 and not highlighted. A second page sets both
    // sizes to 0 and turns the highlight on.
    EXPECT_EQ(Pages->TabHeight, 1);
    EXPECT_EQ(Pages->TabWidth, 1);
    EXPECT_FALSE(Pages->Highlighted);
    // Drops the notices of the set-up, so that what is found below was posted by enabling the
    // memory page.
    Manager.Notices.clear();
    Doc->PageSet().EnableMemory(true);
    EXPECT_EQ(Pages->TabHeight, 0);
    EXPECT_EQ(Pages->TabWidth, 0);
    EXPECT_TRUE(Pages->Highlighted);
    const auto posted = Manager.Of(QStringLiteral("FileMgr_PostMainFormWindowsMsg"));
    ASSERT_FALSE(posted.empty());
    // The height check has to be the last message posted, after any others that the new page
    // causes.
    EXPECT_EQ(posted.back(), CheckHeight());
    Manager.Notices.clear();
    Doc->PageSet().EnableSideTape(true);
    const auto third = Manager.Of(QStringLiteral("FileMgr_PostMainFormWindowsMsg"));
    // Going from two pages to three leaves the tabs showing as before, which is why no check is
    // posted.
    EXPECT_EQ(std::count(third.begin(), third.end(), CheckHeight()), 0) << "three pages need no height check";
    Doc->PageSet().EnableSideTape(false);
    Doc->PageSet().EnableMemory(false);
    EXPECT_EQ(Pages->TabHeight, 1);
    // Two pages were removed but one notice is expected: without the side tape two pages remain
    // and the tabs stay, and the removal of the memory page leaves a single one.
    EXPECT_EQ(Notices("FileMgr_OnFilesDocTabsNotShowing"), 1);
}

TEST_F(TPages, DisablingTheShownMemoryPageShowsTheMainTapeFirst)
{
    Doc->PageSet().EnableMemory(true);
    // Puts a value on the memory tape, so that the empty tape found after enabling it again must
    // be a new start and not the old contents.
    ASSERT_TRUE(Doc->MemoryCalculator()->MemoryPlus(QStringLiteral("4"), 2, u'D', QStringLiteral("DE"), QString(),
                                                    QString()));
    Pages->ClickTab(1);
    ASSERT_EQ(&Doc->CurrentTape(), Doc->MemoryTape());
    // Enabling the page has already marked the document as modified. Clearing the mark lets the
    // check below show that disabling marks it too.
    Doc->ClearModified();
    Manager.Notices.clear();
    Doc->PageSet().EnableMemory(false);
    EXPECT_EQ(Doc->MemoryTape(), nullptr);
    EXPECT_EQ(Doc->MemoryCalculator(), nullptr);
    EXPECT_EQ(Doc->PageSet().GetPageCount(), 1);
    EXPECT_EQ(&Doc->CurrentTape(), &Doc->MainTape());
    EXPECT_EQ(Doc->VisiblePageKind(), TVisiblePage::MainTape);
    EXPECT_EQ(Notices("FileMgr_VisibleDocumentChanged"), 1) << "the main page was shown, then the memory page went";
    EXPECT_EQ(Doc->Tapes().size(), 1u);
    EXPECT_TRUE(Doc->IsModified());
    EXPECT_EQ(Doc->FindTapeById(u'm'), nullptr);

    // Enabling again gives an empty memory tape; enabling twice changes
    // nothing.
    Doc->PageSet().EnableMemory(true);
    TCalculator *memory = Doc->MemoryTape();
    // The pointer was taken before this second call, so an equal pointer afterwards means that the
    // tape was kept and not made anew.
    Doc->PageSet().EnableMemory(true);
    EXPECT_EQ(Doc->MemoryTape(), memory);
    EXPECT_TRUE(memory->Rows().IsTapeEmpty());
}

TEST_F(TPages, NewTapesShowTheMainTapesColumns)
{
    Manager.Answer<TMedBoolean>(QStringLiteral("FileMgr_GetShowingThousandSeparator"), false);
    // The columns are switched on while the main tape is the sole tape. The tapes added afterwards
    // have to pick them up when they are made. Line numbers are not switched on, so they must stay
    // off.
    Doc->PageSet().EnableAnnots(true);
    Doc->PageSet().ShowRunningTotal(true);
    Doc->PageSet().EnableMemory(true);
    Doc->PageSet().AddAuxTapePage(QString());
    for (const TCalculator *tape : {Doc->MemoryTape(), Doc->AuxTapeManager().Tapes()[0]}) {
        EXPECT_TRUE(tape->Layout().IsAnnotationsShown()) << tape->TapeName().toStdString();
        EXPECT_TRUE(tape->Layout().IsRunningTotalShown()) << tape->TapeName().toStdString();
        EXPECT_FALSE(tape->Layout().IsLineNumbersShown()) << tape->TapeName().toStdString();
    }
    // An auxiliary tape shows separators as the application options say.
    EXPECT_FALSE(Doc->AuxTapeManager().Tapes()[0]->TapeSettings().IsThousandSeparatorsShown());
    // The answer above turned off the separator for thousands. The one for the decimals is a
    // separate setting and stays on.
    EXPECT_TRUE(Doc->AuxTapeManager().Tapes()[0]->TapeSettings().IsThousandthSeparatorsShown());
}

TEST_F(TPages, SeventeenAuxiliaryTapesAtMost)
{
    for (int i = 0; i < 17; ++i) {
        // Unlike AddAuxTapePage, this call also shows the page it makes, so the visible name and
        // the current auxiliary tape change on each pass.
        const QString name = Doc->PageSet().EnableNewAuxTape();
        ASSERT_FALSE(name.isEmpty()) << i;
        EXPECT_EQ(Doc->PageSet().GetVisiblePageName(), name) << "the new tape is shown";
        EXPECT_EQ(&Doc->CurrentTape(), Doc->AuxTapeManager().CurrentAuxTape());
    }
    // Seventeen tapes reach the letter Z, so nine of the 26 letters are passed over.
    EXPECT_EQ(Doc->PageSet().GetVisiblePageName(), QStringLiteral("Aux Z"));
    QString error;
    // A refusal returns an empty name and puts the reason in the argument, which may be left out,
    // as in the loop above.
    EXPECT_EQ(Doc->PageSet().EnableNewAuxTape(&error), QString());
    EXPECT_EQ(error, QStringLiteral("A document can hold at most 17 auxiliary tapes."));
    EXPECT_EQ(Doc->PageSet().GetPageCount(), 18);
    // Aux C is already in use and the limit is reached too. The page count must stay at 18, the
    // main tape and 17 auxiliary ones.
    EXPECT_EQ(Doc->PageSet().AddAuxTapePage(QStringLiteral("Aux C"), &error), QString());
    EXPECT_EQ(Doc->PageSet().GetPageCount(), 18);
}

TEST_F(TPages, DisablingAuxiliaryTapes)
{
    Doc->PageSet().EnableNewAuxTape();
    Doc->PageSet().EnableNewAuxTape();
    Doc->PageSet().EnableNewAuxTape();
    ASSERT_EQ(Doc->PageSet().GetVisiblePageName(), QStringLiteral("Aux C"));
    Doc->PageSet().DisableAuxTape(QStringLiteral("Aux Q"));
    EXPECT_EQ(Doc->PageSet().GetPageCount(), 4) << "no tape of that name";
    // The tape being removed is the one shown. The main tape takes its place, not the neighbouring
    // Aux B.
    Doc->PageSet().DisableAuxTape(QStringLiteral("Aux C"));
    EXPECT_EQ(Doc->VisiblePageKind(), TVisiblePage::MainTape);
    EXPECT_EQ(&Doc->CurrentTape(), &Doc->MainTape());
    EXPECT_EQ(Pages->Captions(),
              (std::vector<QString>{QStringLiteral("Tape"), QStringLiteral("Aux A"), QStringLiteral("Aux B")}));
    Pages->ClickTab(1);
    Doc->PageSet().DisableAuxTape(QStringLiteral("Aux B"));
    EXPECT_EQ(Pages->ActivePageIndex(), 1) << "another page's removal leaves the active one";
    EXPECT_EQ(Doc->PageSet().GetVisiblePageName(), QStringLiteral("Aux A"));
    // Both B and C are free at this point, and the lower letter is handed out first.
    EXPECT_EQ(Doc->PageSet().EnableNewAuxTape(), QStringLiteral("Aux B")) << "the free id again";
    Doc->PageSet().DisableAllAuxTapes();
    EXPECT_EQ(Doc->PageSet().GetPageCount(), 1);
    EXPECT_EQ(Doc->AuxTapeManager().GetAuxTapeCount(), 0);
    EXPECT_EQ(Doc->Tapes().size(), 1u);
    EXPECT_EQ(&Doc->CurrentTape(), &Doc->MainTape());
}

TEST_F(TPages, AnAuxiliaryTapeIsSetUpLikeTheOthers)
{
    Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupDecimalPlaces"), 4);
    Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetDefaultDataEntryOption"), 3);
    Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetDefaultTapeTitle"), QStringLiteral("Title"));
    Manager.Answer<TMedString>(QStringLiteral("FileMgr_GetGrandTotalCreationDisplayState"), QStringLiteral("GT"));
    // A second document is made after the answers are set, so nothing in it was built from earlier
    // ones. Doc from the set-up would not give that certainty.
    const auto doc = NewDocument(4);
    TCalculator *tape = doc->CreateAuxTape(QString());
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->TapeName(), QStringLiteral("Aux A"));
    EXPECT_EQ(tape->TapeSettings().GetDefaultDecimalPlaces(), 4);
    EXPECT_EQ(tape->TapeSettings().GetDataEntryOption(), TDataEntryOption::EnterKeyStart);
    EXPECT_EQ(tape->DefaultTitle(), QStringLiteral("Title"));
    EXPECT_EQ(tape->TapeSettings().GetGrandTotalCreationMode(), QStringLiteral("GT"));
    // The hook is tested for being set before it is called, since calling an empty std::function
    // throws. It must also know the tape's own letter as used.
    EXPECT_TRUE(tape->Hooks().OnIsAuxTapeIdUsed && tape->Hooks().OnIsAuxTapeIdUsed(u'a')) << "hooks wired";
    EXPECT_TRUE(static_cast<bool>(tape->Hooks().OnEntryCompleted));
    // This hook is left unset on an auxiliary tape.
    EXPECT_FALSE(static_cast<bool>(tape->Hooks().OnSeriesResult));
    Keys.Type(*tape, QStringLiteral("12+7"), true);
    // Each string is a line code and the entry text with a bar between them. The tape holds two
    // entries, the rule, the total and the blank line for the next entry.
    EXPECT_EQ(TGridKeys::Lines(*tape),
              (std::vector<std::string>{" |+12.000 0", " |+7.000 0", "=|==========", "T|19.000 0", " |"}))
        << "four decimals, the fourth after a thousandth separator";
    EXPECT_FALSE(doc->IsEmpty());
}

TEST_F(TPages, TheSetUpOfThePreviousRun)
{
    Manager.Record({QStringLiteral("FileMgr_ShowLinksState"), QStringLiteral("FileMgr_ShowLineNumbersState")});
    TFileShutdownConfig config;
    config.MemoryEnabled = true;
    config.SideTapeEnabled = true;
    // The order of the letters is kept: c comes before a in the pages as well as in the used ids.
    config.AuxTapeIds = QStringLiteral("cah");
    config.TableIds = QStringLiteral("a");
    config.AnnotationsEnabled = true;
    config.ShowingLinks = true;
    config.ShowingRunningTotal = true;
    Doc->PageSet().ApplyShutdownConfig(config);
    EXPECT_EQ(Pages->Captions(),
              (std::vector<QString>{QStringLiteral("Tape"), QStringLiteral("Memory"), QStringLiteral("Side Tape"),
                                    QStringLiteral("Aux C"), QStringLiteral("Aux A"), QStringLiteral("Table")}));
    EXPECT_EQ(Doc->AuxTapeManager().GetUsedAuxTapeIds(), QStringLiteral("ca")) << "h is reserved";
    EXPECT_EQ(Doc->Table().GetCurrentTableName(), QStringLiteral("Table A")) << "the table is made current";
    // The loop covers the main tape as well as those just added, so columns have to be applied
    // both to existing tapes and to new ones.
    for (const TCalculator *tape : Doc->Tapes()) {
        const std::string name = tape->TapeName().toStdString();
        EXPECT_TRUE(tape->Layout().IsAnnotationsShown()) << name;
        EXPECT_TRUE(tape->Layout().IsLinksShown()) << name;
        EXPECT_TRUE(tape->Layout().IsRunningTotalShown()) << name;
        EXPECT_FALSE(tape->Layout().IsTableColumnsShown()) << name;
    }
    // One notice for the whole document, not one for each tape.
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_ShowLinksState")), std::vector<QString>{QStringLiteral("true")});
    EXPECT_EQ(Doc->VisiblePageKind(), TVisiblePage::MainTape);

    // Off again: the pages go.
    Doc->PageSet().ApplyShutdownConfig(TFileShutdownConfig());
    EXPECT_EQ(Doc->MemoryTape(), nullptr);
    EXPECT_EQ(Doc->SideTape(), nullptr);
    EXPECT_EQ(Doc->PageSet().GetPageCount(), 4) << "auxiliary tapes and tables are only added";
    EXPECT_FALSE(Doc->MainTape().Layout().IsAnnotationsShown());
}

TEST_F(TPages, DestroyingADocumentWithAuxiliaryPagesRunsNoHandler)
{
    Doc->PageSet().EnableNewAuxTape();
    Doc->PageSet().EnableMemory(true);
    // Page 1 is Aux A. With it active, the document goes down while the page that is shown belongs
    // to an auxiliary tape, where a page change would be most likely.
    Pages->ClickTab(1);
    const int changes = Notices("FileMgr_VisibleDocumentChanged");
    // After this the test reads the manager's notices and no longer touches Pages.
    Doc.reset();
    EXPECT_EQ(Notices("FileMgr_VisibleDocumentChanged"), changes);
}

TEST_F(TPages, TheVisibleTapesSelectedCellAndTheOnePixelHeight)
{
    TZor_ExtStringGrid &grid = Doc->MainTape().Grid();
    // A client area of no size cannot show any cell, so the selected one counts as not visible.
    grid.SetClientSize(0, 0);
    EXPECT_FALSE(Doc->PageSet().IsVisibleDocSelectedCellVisible());
    grid.SetClientSize(400, 300);
    EXPECT_TRUE(Doc->PageSet().IsVisibleDocSelectedCellVisible());
    EXPECT_EQ(Doc->PageSet().GetCurrCalcGridsClientHeight(), 300);

    // Gives the grid enough rows to fill the small client area, and the heights are then fixed so
    // that the sums below do not depend on a font.
    Keys.Type(Doc->MainTape(), QStringLiteral("12+7"), true);
    for (int row = 0; row < grid.RowCount(); ++row)
        grid.SetRowHeights(row, 20);
    const int line = 20 + grid.HorzLineWidth(false);
    // The heading row and the data rows must have grid lines of the same width, or twice the line
    // height would not be exactly one of each.
    ASSERT_EQ(grid.HorzLineWidth(true) + 20, line);
    grid.SetTopRow(1);
    // The heading row and one visible row, one pixel higher than the client.
    grid.SetClientSize(400, 2 * line - 1);
    EXPECT_TRUE(Doc->PageSet().IsGridIPEBugHeight());
    grid.SetClientSize(400, 2 * line);
    EXPECT_FALSE(Doc->PageSet().IsGridIPEBugHeight());
    // Any tape of the document counts.
    Doc->PageSet().EnableNewAuxTape();
    // The main grid was left at the height that is not reported, so a true result at the end has
    // to come from the auxiliary grid.
    TZor_ExtStringGrid &aux = Doc->AuxTapeManager().Tapes()[0]->Grid();
    for (int row = 0; row < aux.RowCount(); ++row)
        aux.SetRowHeights(row, 20);
    aux.SetClientSize(400, 2 * line - 1);
    EXPECT_TRUE(Doc->PageSet().IsGridIPEBugHeight());
}

TEST_F(TPages, TheSideTapeTakesTheMainTapesDecimalPlaces)
{
    ASSERT_TRUE(Doc->MainTape().SetDecimalPlaces(4));
    // The state is set before there is a side tape. Enabling the tape must clear it, or the new
    // document page would start with a calculation in progress.
    Doc->SetSideCalculationActive(true);
    Doc->PageSet().EnableSideTape(true);
    EXPECT_FALSE(Doc->IsSideCalculationActive());
    EXPECT_EQ(Doc->SideTape()->TapeSettings().GetDefaultDecimalPlaces(), 4);
    EXPECT_EQ(Doc->FindTapeById(u's'), Doc->SideTape());
}

namespace {

// The places a tape's lines show: the decimals of its first total line.
int PlacesOfFirstTotal(const TCalculator &tape)
{
    for (int row = tape.Rows().FirstDataRow(); row <= tape.Rows().LastRow(); ++row) {
        if (tape.Rows().GetLineCode(row).startsWith(u'T')) {
            // The separator blanks have to go before counting: "19.000 0" becomes "19.0000" with 7
            // characters and the point at 2, which gives 7 - 2 - 1 = 4.
            const QString entry = tape.Rows().GetEntryText(row).remove(u' ');
            const qsizetype point = entry.indexOf(u'.');
            return point < 0 ? 0 : static_cast<int>(entry.size() - point - 1);
        }
    }
    return -1;
}

} // namespace

// A tape enabled while the main tape's current series has other places
// than 2: the side tape takes those places (not the main tape's default
// when its last series has others), the memory and an auxiliary tape keep
// their own. Whichever line has the tape's focus when the document is
// saved, the places its lines show, the places of its series (the
// decimals box) and the file agree, and the document opens with the same
// values.
TEST_F(TPages, ANewTapesLinesSeriesAndFileAgreeOnItsPlaces)
{
    // Each entry tells how to enable one kind of tape, how to put a value on it and whether it
    // starts with the places of the main tape's current series.
    const struct {
        const char *Name;
        std::function<TCalculator *(TQvFile &)> Enable;
        // The value put on the tape once it is enabled.
        std::function<void(TQvFile &, TCalculator &)> Fill;
        bool TakesMainPlaces;
    } tapes[] = {
        {"side tape",
         [](TQvFile &doc) {
             doc.PageSet().EnableSideTape(true);
             return doc.SideTape();
         },
         [this](TQvFile &doc, TCalculator &tape) {
             doc.PageSet().ShowTapePage(&tape);
             // 5/3 has no finite decimal form, so the total shows the places plainly: 1.66667 with
             // five and 2 with none.
             Keys.Type(tape, QStringLiteral("5/3"), true);
         },
         true},
        {"memory tape",
         [](TQvFile &doc) {
             doc.PageSet().EnableMemory(true);
             return doc.MemoryTape();
         },
         [](TQvFile &doc, TCalculator &tape) {
             // This runs before the page is changed, while the main tape is still the current one.
             doc.Side().MemPlusEntry();
             doc.PageSet().ShowTapePage(&tape);
         },
         false},
        {"new auxiliary tape",
         [](TQvFile &doc) { return doc.PageSet().FindTapeByName(doc.PageSet().EnableNewAuxTape()); },
         [this](TQvFile &, TCalculator &tape) { Keys.Type(tape, QStringLiteral("5/3"), true); }, false},
    };
    const struct {
        const char *Name;
        // Typed on the main tape after "1.5" Enter was given the places.
        const char *After;
    } mains[] = {
        {"one series", ""},
        {"a later series at 2 places", "2"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("places.tlv"));
    // One value is above 2 and one below it. With 0 the total has no decimal point, which takes
    // the other branch of PlacesOfFirstTotal. All combinations make 24 passes, each with fresh
    // documents and each saving over the same path.
    for (const int places : {5, 0}) {
        for (const auto &main : mains) {
            for (const auto &t : tapes) {
                for (const bool focusOnLastLine : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << places << " places, " << main.Name << ", " << t.Name
                                                      << (focusOnLastLine ? ", saved on the last line" : ""));
                    const auto doc = NewDocument(4);
                    TCalculator &mainTape = doc->MainTape();
                    Keys.Type(mainTape, QStringLiteral("1.5"), true);
                    doc->Commands().SpecifyTapeDecimalPlaces(places);
                    // An empty string means the main tape keeps its single series. Otherwise a
                    // second series follows with 2 places, so the tape's last series differs from
                    // its first.
                    if (*main.After) {
                        doc->Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
                        Keys.Type(mainTape, QString::fromLatin1(main.After), true);
                        doc->Commands().SpecifyTapeDecimalPlaces(2);
                    }
                    mainTape.Focus().MoveToLineNumber(1);
                    ASSERT_EQ(mainTape.CurrentSeriesDecimalPlaces(), places);

                    TCalculator *tape = t.Enable(*doc);
                    ASSERT_NE(tape, nullptr);
                    if (t.TakesMainPlaces) {
                        EXPECT_EQ(tape->CurrentSeriesDecimalPlaces(), places) << "as enabled";
                    }
                    t.Fill(*doc, *tape);
                    tape->Focus().MoveToLineNumber(1);
                    // The memory and auxiliary tapes keep their own places, so the later checks
                    // compare with what the lines show and not with the places of the main tape.
                    const int shown = PlacesOfFirstTotal(*tape);
                    if (t.TakesMainPlaces) {
                        EXPECT_EQ(shown, places) << ::testing::PrintToString(TGridKeys::Lines(*tape));
                    }
                    EXPECT_EQ(tape->CurrentSeriesDecimalPlaces(), shown) << "the series";
                    if (focusOnLastLine)
                        tape->Focus().MoveToLastLine();

                    ASSERT_TRUE(doc->FileIO().SaveAs(path).Done);
                    // The copy has its own number and name, so it shares no identity with the
                    // document that was saved.
                    const auto copy = NewDocument(5, QStringLiteral("Untitled(5)"));
                    ASSERT_TRUE(copy->FileIO().LoadFromFile(path).Done);
                    EXPECT_EQ(DocumentLines(*copy), DocumentLines(*doc)) << "a save and an open change nothing";
                    TCalculator *opened = copy->PageSet().FindTapeByName(tape->TapeName());
                    ASSERT_NE(opened, nullptr);
                    // The focus may be elsewhere after opening, and the places asked for next
                    // depend on it.
                    opened->Focus().MoveToLineNumber(1);
                    EXPECT_EQ(opened->CurrentSeriesDecimalPlaces(), shown) << "the opened series";
                }
            }
        }
    }
}

TEST_F(TPages, FocusAndTheWidthTheDocumentNeeds)
{
    Doc->PageSet().EnableMemory(true);
    Pages->ClickTab(1);
    Doc->PageSet().SetFocusToVisibleDocument();
    EXPECT_EQ(Pages->FocusedPage, 1);

    // The control is 10 wider than the page inside it, so the document needs the widest tape's
    // width plus 10.
    Pages->ControlWidth = 500;
    Pages->PageClientWidth = 490;
    const int main = Doc->MainTape().Layout().GetRequiredWidth();
    EXPECT_EQ(Doc->PageSet().GetRequiredFileDisplayWidth(), 500 + main - 490);
    Doc->PageSet().EnableAnnots(true);
    const int wider = Doc->MemoryTape()->Layout().GetRequiredWidth();
    // Makes sure the annotations really widened the tape. Without this the last check could pass
    // with the old width.
    ASSERT_GT(wider, main);
    EXPECT_EQ(Doc->PageSet().GetRequiredFileDisplayWidth(), 500 + wider - 490);
}

} // namespace

// A change of the main window's stay-on-top state: the visible tape's editor
// is hidden before it and comes back with its selection after it; the tabs
// are redrawn with the active one highlighted.
TEST_F(TPages, TheEditorAndTabsAroundAStayOnTopChange)
{
    // A second page is needed for the highlight: with one page the tabs are not highlighted.
    Doc->PageSet().EnableMemory(true);
    Doc->PageSet().ShowTapeByName(QStringLiteral("Tape"));
    TCalculator &tape = Doc->MainTape();
    ASSERT_EQ(&Doc->CurrentTape(), &tape);
    // Typed without the final Enter, so the entry is still being edited and the editor stays open.
    Keys.Type(tape, QStringLiteral("1234"));
    TExtInplaceEdit *editor = tape.Grid().InplaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Visible());
    // Selects "23" out of "1234", a part that differs from both a plain cursor and the whole text,
    // so a restored default selection would be noticed.
    editor->SetSelStart(1);
    editor->SetSelLength(2);
    // Turned off by hand, so that the highlight found at the end must have been set by the redraw.
    Pages->Highlighted = false;

    Doc->PageSet().DoBeforeStayOnTopChange();
    // No editor at all and an editor that is not visible both count as hidden.
    EXPECT_FALSE(tape.Grid().InplaceEditor() && tape.Grid().InplaceEditor()->Visible());
    Doc->PageSet().DoAfterStayOnTopChange();
    // The pointer is fetched again, because the earlier one need not be valid once the editor has
    // been hidden.
    editor = tape.Grid().InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(editor->Text(), QStringLiteral("1234"));
    EXPECT_EQ(editor->SelStart(), 1);
    EXPECT_EQ(editor->SelLength(), 2);
    EXPECT_TRUE(Pages->Highlighted);

    // Without a change before it, the editor is left as it is.
    tape.Grid().HideEditor();
    // The first call used up what was remembered before the change. A second one finds nothing to
    // restore, so an editor hidden since then stays hidden.
    Doc->PageSet().DoAfterStayOnTopChange();
    EXPECT_FALSE(tape.Grid().InplaceEditor() && tape.Grid().InplaceEditor()->Visible());
}
