// The main window's size and place: panels hidden and shown, the width
// fit, the user's width, stay on top, the geometry between runs, the hint
// window's input hook and the page set-up before printing.
#include "WindowFixture.h"

#include "CalcAuxTapes.h"
#include "CalcGeometry.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvAuxMgr.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "qxGloTyp_params.h"
#include "tExtGrid.h"
#include "tZorHint.h"
#include "zorspin.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Opens the real main window for a test, changes it through the geometry object, the menu items or
// plain Qt resizes, and then compares sizes, positions, window state and mediator traffic with
// what was measured before. Many tests walk a table of cases and destroy the window at the end of
// a case, so that the next Open() builds a fresh one. Settings therefore have to be written before
// Open(), and sizes measured after it. Geometry() and Mediator() reach into the current window, so
// a reference taken from them must not be used once that window is reset.
class CalcGeometry : public WindowFixture {
protected:
    TCalcGeometry &Geometry() const { return Window->Geometry(); }
    TStMediator &Mediator() const { return Window->Mediator(); }

    int TopRow() const
    {
        return Mediator().Ask<TMedLongint>(QStringLiteral("FileMgr_GetCurrentTapeTopRowNum")).value().Value;
    }
    void SetTopRow(int row) const
    {
        const TMedLongint in(row);
        Mediator().Handle(QStringLiteral("FileMgr_SetCurrentTapeTopRowNum"), &in, nullptr);
    }
    // Counts the dispatches of the event; the real handler is gone.
    int &CountEvent(const QString &event)
    {
        // The count is shared by the handler and by m_counters. The handler can go away with its
        // window while the returned reference still points to a live integer, and growth of the
        // vector moves only the pointers, not the counts. A call in the next case starts a new
        // count from zero.
        auto counter = std::make_shared<int>(0);
        m_counters.push_back(counter);
        Mediator().Add(event, [counter](const TMedParam *, TMedParam *) { ++*counter; });
        return *counter;
    }
    // The user drags the window to a new size; the burst ends.
    void UserResizes(int width, int height)
    {
        // A resize from outside the geometry code counts as the user's and starts a burst, and
        // what follows from it, such as storing the user's width, is settled only when the burst
        // ends. Callers may read the result right after this helper because it waits for that end,
        // for up to five seconds. A failed ASSERT leaves only this helper, not the calling test.
        Window->resize(width, height);
        ASSERT_TRUE(Geometry().ResizeBurstUnderWay());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Geometry().ResizeBurstUnderWay(); }, 5000));
    }
    // Each settings line of "Miscellaneous Options".
    void StoreSettings(const QByteArray &lines) { User.WriteIni("[Miscellaneous Options]\r\n" + lines); }

    // Keeps the counts alive until the test object is destroyed, whatever happens to the windows
    // in between.
    std::vector<std::shared_ptr<int>> m_counters;
};

// --- Panels -------------------------------------------------------------------------------------

TEST_F(CalcGeometry, HidingAPanelKeepsTheTapeAreaAndItsFirstRow)
{
    struct Case {
        const char *panel;
        int lower; // how much lower the window becomes
    } cases[] = {{"bottom panel", 55}, {"tool bar", 26}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.panel);
        Open();
        // Forty entries make the tape long enough for row 10 to be its first visible row. The
        // assert below makes sure the scroll took effect, as otherwise an unchanged first row
        // would prove nothing.
        for (int i = 0; i < 40; ++i)
            Type(QStringLiteral("5+"));
        SetTopRow(10);
        ASSERT_EQ(TopRow(), 10);
        const bool bottom = QByteArray(c.panel) == "bottom panel";
        QFrame *panel = bottom ? Window->Form().pnlBottomPanel : Window->Form().pnlTopControlBarContainer;
        // Read while the panel still shows, because a hidden panel is one pixel high and no longer
        // tells the height it has to come back to.
        const int designHeight = panel->height();
        const int height = Window->height();
        const int tapeArea = Geometry().GetTapeAreaHeight();

        bottom ? Geometry().SetHideBottomPanel(true) : Geometry().SetHideToolbar(true);
        EXPECT_EQ(panel->height(), 1);
        // The window gives up the panel's room instead of handing it to the tape. With the bottom
        // panel the window gets 55 pixels lower and the tape area stays the same, so the first
        // visible row can stay where it is.
        EXPECT_EQ(Window->height(), height - c.lower);
        EXPECT_EQ(Geometry().GetTapeAreaHeight(), tapeArea);
        EXPECT_EQ(TopRow(), 10);

        bottom ? Geometry().SetHideBottomPanel(false) : Geometry().SetHideToolbar(false);
        EXPECT_EQ(panel->height(), designHeight);
        EXPECT_EQ(Window->height(), height);
        EXPECT_EQ(Geometry().GetTapeAreaHeight(), tapeArea);
        EXPECT_EQ(TopRow(), 10);
        // The window's own changes are not the user's.
        EXPECT_FALSE(Geometry().ResizeBurstUnderWay());
        // The value -1 means that no user width is stored. Hiding and showing a panel resizes the
        // window from the program's side, and taking that for a drag would leave a width here that
        // later fits would hold on to.
        EXPECT_EQ(Window->State().UserTapeAreaWidth, -1);
        Window.reset();
    }
}

TEST_F(CalcGeometry, TapeAreaHeightStaysInsideTheWorkArea)
{
    Open();
    // A tape area of 3000 cannot fit a screen 1024 high. The limit applies to the frame with its
    // title bar, not to the client area, and the window also has to move up to 0 to use the full
    // height.
    Geometry().SetTapeAreaHeight(3000);
    EXPECT_EQ(Window->frameGeometry().height(), 1024);
    EXPECT_EQ(Window->frameGeometry().top(), 0);

    // A window low on the screen moves up so that its bottom edge shows.
    Geometry().SetTapeAreaHeight(300);
    Window->move(Window->x(), 900);
    // One pixel more than the current height, so the call has something to change while the window
    // hangs below the screen.
    Geometry().SetTapeAreaHeight(301);
    // QRect::bottom() is the last row inside the rectangle, so a work area of 1024 rows starting
    // at 0 ends at 1023.
    EXPECT_EQ(Window->frameGeometry().bottom(), 1023);
    EXPECT_EQ(Geometry().GetTapeAreaHeight(), 301);
}

// --- Width ------------------------------------------------------------------------------------------

TEST_F(CalcGeometry, AWindowAsWideAsTheWorkAreaIsLeftAsItIs)
{
    Open();
    Window->move(300, 40);
    // The documents need more than the screen.
    Window->State().UserTapeAreaWidth = 3000;
    // Bound as a reference so that it reads the live count after each fit. A copy would stay at
    // zero.
    const int &resets = CountEvent(QStringLiteral("FileMgr_ResetCurrCalcInplaceEditor"));
    Geometry().FitWidthToDocuments();
    // The fit stops at the 1280 pixels of the work area, and the left edge moves from 300 to 0,
    // since a window this wide fits nowhere else.
    EXPECT_EQ(Window->frameGeometry().width(), 1280);
    EXPECT_EQ(Window->frameGeometry().left(), 0);
    EXPECT_EQ(resets, 1);

    const QRect before = Window->frameGeometry();
    // The documents still ask for more than the screen has, but the window is already as wide as
    // it can be. The second fit must see that and do nothing: the frame stays put and the editor
    // event is not sent again, so the count remains 1.
    Geometry().FitWidthToDocuments();
    EXPECT_EQ(Window->frameGeometry(), before);
    EXPECT_EQ(resets, 1);
}

TEST_F(CalcGeometry, TheUsersWidthWidensLaterFitsUntilItIsForgotten)
{
    Open();
    ASSERT_EQ(Window->State().UserTapeAreaWidth, -1);
    const int fitted = Window->width();
    const int tapeArea = Geometry().GetTapeAreaWidth();
    UserResizes(fitted + 100, Window->height());
    // What is remembered is the width of the tape area, not of the window. The rest of the window
    // keeps its width, so 100 pixels more on the window are 100 more on the tape area.
    EXPECT_EQ(Window->State().UserTapeAreaWidth, tapeArea + 100);
    Geometry().FitWidthToDocuments();
    EXPECT_EQ(Window->width(), fitted + 100);

    // A later drag replaces it.
    UserResizes(fitted + 60, Window->height());
    // The newest drag counts even when it is the smaller one: after +100 the user drags back to
    // +60, and the next fit keeps +60.
    EXPECT_EQ(Window->State().UserTapeAreaWidth, tapeArea + 60);
    Geometry().FitWidthToDocuments();
    EXPECT_EQ(Window->width(), fitted + 60);

    // Documents that need more than it win.
    Window->State().UserTapeAreaWidth = 10;
    Geometry().FitWidthToDocuments();
    EXPECT_EQ(Window->width(), fitted);
    Window->State().UserTapeAreaWidth = tapeArea + 60;

    // One document of one page with the tool bar hidden forgets it.
    Window->State().HideToolbar = true;
    Geometry().FitWidthToDocuments();
    EXPECT_EQ(Window->State().UserTapeAreaWidth, -1);
    EXPECT_EQ(Window->width(), fitted);
}

TEST_F(CalcGeometry, TheUsersWidthStaysWithTwoDocumentsOrTheToolBar)
{
    // The user's width is forgotten only when one document of one page is open and the tool bar is
    // hidden. Each case breaks one half of that: the first keeps the tool bar, the second hides it
    // but opens another document.
    struct Case {
        const char *what;
        bool secondDocument;
        bool hideToolbar;
    } cases[] = {{"tool bar shown", false, false}, {"two documents", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        if (c.secondDocument) {
            Files().NewFile();
            RunPosted();
        }
        // Measured after the second document is open and its posted work has run, so the 100
        // pixels of the drag are counted from the width that belongs to this case.
        const int fitted = Window->width();
        UserResizes(fitted + 100, Window->height());
        const int user = Window->State().UserTapeAreaWidth;
        ASSERT_NE(user, -1);
        Window->State().HideToolbar = c.hideToolbar;
        Geometry().FitWidthToDocuments();
        EXPECT_EQ(Window->State().UserTapeAreaWidth, user);
        EXPECT_EQ(Window->width(), fitted + 100);
        Window.reset();
    }
}

// Enabling the table puts its Table Columns column on the tape. The window
// keeps its width while the tape's columns fit the tape area, and widens
// only by what they need beyond it, as for any column of the tape.
TEST_F(CalcGeometry, EnablingTheTableKeepsTheWidthWhileTheTapeFits)
{
    struct Case {
        const char *what;
        int wider;          // the user's drag beyond the least width
        bool manyColumns;   // annotations, line numbers and running total
    } cases[] = {{"least width", 0, false},
                 {"wider by the user", 150, false},
                 {"least width, many columns", 0, true},
                 {"wider by the user, many columns", 150, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        TCalcForm &form = Window->Form();
        // A click toggles, so an item is clicked only where it differs from what the case wants.
        // Columns switched on in the case before can still be on in the new window.
        for (QAction *item :
             {form.mniConfigTapeAnnotations, form.mniConfigTapeLineNumbers, form.mniConfigTapeRunningTotal})
            if (item->isChecked() != c.manyColumns)
                Click(item);
        // Starting from the least width makes the case's own drag the only spare room there is.
        ASSERT_EQ(Window->width(), Window->minimumWidth()) << "the least width";
        if (c.wider > 0)
            UserResizes(Window->width() + c.wider, Window->height());
        const int width = Window->width();
        const int tapeArea = Geometry().GetTapeAreaWidth();
        // Asked anew at each call, because enabling the table changes the answer.
        const auto required = [this] {
            return Mediator().Ask<TMedInteger>(QStringLiteral("FileMgr_GetRequiredFileDisplayWidth")).value().Value;
        };
        ASSERT_LE(required(), tapeArea);

        Click(form.mniOptionsEnableTable);
        ASSERT_TRUE(form.mniOptionsEnableTable->isChecked());
        const int needed = required();
        // Only the part that does not fit is added. With a tape area of 500 and columns that now
        // need 540, the window grows by 40 and the tape area becomes 540. If they need 480, the
        // difference is negative, max gives 0 and both widths stay.
        EXPECT_EQ(Window->width(), width + std::max(needed - tapeArea, 0)) << needed << " needed";
        EXPECT_EQ(Geometry().GetTapeAreaWidth(), std::max(needed, tapeArea));

        Click(form.mniOptionsEnableTable);
        ASSERT_FALSE(form.mniOptionsEnableTable->isChecked());
        // Taking the column away gives back exactly what it took. Where the user had dragged the
        // window 150 pixels wider, those 150 pixels have to survive.
        EXPECT_EQ(Window->width(), width);
        CloseAndDestroy();
    }
}

// A sheet or page not on show keeps the size it had when it last showed.
// The width fit measures the tab controls' borders by the page that
// shows, so a document shown when the window was wider, or a tape page
// shown then, does not make the documents seem to need less.
TEST_F(CalcGeometry, TheWidthFitsTheColumnsAfterAnotherPageShowedWider)
{
    struct Case {
        const char *what;
        int documents;      // open when the window is made narrow
        bool auxiliaryTape; // its page shows when the window is made narrow
    } cases[] = {{"second document", 2, false},
                 {"third document", 3, false},
                 {"auxiliary tape", 1, true},
                 {"auxiliary tape of the second document", 2, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        TCalcForm &form = Window->Form();
        const int least = Window->minimumWidth();
        ASSERT_EQ(Window->width(), least);
        // The order matters here. The window is made wide first, and the documents or the
        // auxiliary tape are opened in it, so that pages last shown at the wide size are behind
        // the current one when the window is made narrow again.
        UserResizes(least + 150, Window->height());
        // Starts at 1 because the window opens with one document of its own.
        for (int i = 1; i < c.documents; ++i)
            Click(form.mniFileNewTape);
        ASSERT_EQ(Files().GetDocumentTabCount(), c.documents);
        if (c.auxiliaryTape) {
            Click(form.mniOptionsEnableNewAuxiliaryTape);
            ASSERT_TRUE(Document().AuxTapeManager().IsAuxTape(&Tape()));
        }
        UserResizes(least, Window->height());
        ASSERT_EQ(Window->width(), least);

        const QList<QAction *> items = {form.mniConfigTapeLineNumbers, form.mniConfigTapeLinks,
                                        form.mniConfigTapeRunningTotal, form.mniOptionsEnableTable};
        for (QAction *item : items) {
            Click(item);
            ASSERT_TRUE(item->isChecked()) << item->text().toStdString();
            // The fit has to give the columns the room they ask for after each item, not only at
            // the end. A fit that measured a hidden page with its old, wider size would leave the
            // grid too narrow and bring up the horizontal scroll bar, which the next line looks
            // for.
            EXPECT_LE(Tape().Layout().GetRequiredWidth(), Grid().ClientWidth()) << item->text().toStdString();
            EXPECT_FALSE(View().horizontalScrollBar()->isVisible()) << item->text().toStdString();
        }
        // At least one item must have needed more room. Without this the checks above could pass
        // with columns that fitted from the start.
        EXPECT_GT(Window->width(), least);
        // And back to the user's width, not wider.
        for (QAction *item : items)
            Click(item);
        EXPECT_EQ(Window->width(), least);
        Window.reset();
    }
}

TEST_F(CalcGeometry, TheEndOfAResizeTellsTheDocuments)
{
    // A changed height is announced once and a changed width is stored as the user's,
    // independently of each other. The selected cells are scrolled into view only if the selected
    // cell showed before the resize. The count of 2 is the tape and table events added together,
    // and with the cell hidden before it is 0, so a user who scrolled away is not pulled back.
    struct Case {
        const char *what;
        int wider;
        int taller;
        bool cellVisible; // the selected cell showed before
        int heightChanges;
        int ensures;      // tape and table cell scrolled into view
        bool userWidth;
    } cases[] = {
        {"taller", 0, 80, true, 1, 2, false},
        {"wider", 90, 0, true, 0, 2, true},
        {"cell hidden before", 90, 80, false, 1, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        // Replaces the real query with the case's fixed answer. It has to be in place before the
        // resize, as the window asks during the burst and not after it.
        Mediator().Add(QStringLiteral("gstrFileMgr_IsVisibleDocSelectedCellVisible"),
                       [&](const TMedParam *, TMedParam *out) { static_cast<TMedBoolean *>(out)->Value = c.cellVisible; });
        const int &heightChanges = CountEvent(QStringLiteral("FileMgr_OnVisibleClientAreaHeightChanged"));
        const int &tapeEnsures = CountEvent(QStringLiteral("FileMgr_EnsureSelectedTapeCellIsVisible"));
        const int &tableEnsures = CountEvent(QStringLiteral("FileMgr_EnsureSelectedTableCellIsVisible"));
        UserResizes(Window->width() + c.wider, Window->height() + c.taller);
        EXPECT_EQ(heightChanges, c.heightChanges);
        EXPECT_EQ(tapeEnsures + tableEnsures, c.ensures);
        EXPECT_EQ(Window->State().UserTapeAreaWidth != -1, c.userWidth);
        Window.reset();
    }
}

TEST_F(CalcGeometry, TheGridEditorHeightCheckMakesTheWindowLower)
{
    // A check that applies once costs the window one pixel. If it still applies after that pixel,
    // the outcome depends on the grids' height: when it is known, the window ends at the height it
    // had, and when it is not, the pixel stays off and the new width is not stored as the user's.
    struct Case {
        const char *what;
        int answersTrue;    // how many times the check applies
        bool gridsHeight;   // "FileMgr_GetCurrCalcGridsClientHeight" answered
        int heightChange;   // of the window at the end of a resize
        bool userWidth;
    } cases[] = {
        {"once", 1, true, -1, true},
        {"still after a pixel", 1000, true, 0, true},
        {"still, grids unknown", 1000, false, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        // The tape area's height as the grids need it.
        const int tapeArea = Geometry().GetTapeAreaHeight();
        int answers = c.answersTrue;
        Mediator().Add(QStringLiteral("FileMgr_IsGridIPEBugHeight"), [&answers](const TMedParam *, TMedParam *out) {
            // Counts down with each question. Starting from 1, the first answer is true and the
            // second false. Starting from 1000, the check goes on applying however often this
            // resize asks.
            static_cast<TMedBoolean *>(out)->Value = answers-- > 0;
        });
        // Without a handler the query has no answer, which is how the third case makes the grids'
        // height unknown.
        if (c.gridsHeight)
            Mediator().Add(QStringLiteral("FileMgr_GetCurrCalcGridsClientHeight"),
                           [tapeArea](const TMedParam *, TMedParam *out) {
                               static_cast<TMedInteger *>(out)->Value = tapeArea - 5;
                           });
        else
            Mediator().Remove(QStringLiteral("FileMgr_GetCurrCalcGridsClientHeight"));
        const int height = Window->height();
        // The 40 pixels of extra width give the end of the burst a user width to store, so that
        // the last check can tell whether it got that far. The height is left alone, so a change
        // in it can only come from the check.
        Window->resize(Window->width() + 40, height);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Geometry().ResizeBurstUnderWay(); }, 5000));
        EXPECT_EQ(Window->height(), height + c.heightChange);
        EXPECT_EQ(Window->State().UserTapeAreaWidth != -1, c.userWidth);
        Window.reset();
    }
}

TEST_F(CalcGeometry, HidingTheKeypadLeavesAStrip)
{
    Open();
    TCalcForm &form = Window->Form();
    const int width = form.pnlKeypad->width();
    // Shows the lower pages first, so that hiding the keypad has something to take away.
    Geometry().SetHideLowerKeypadButtons(false);
    // isVisibleTo() tells whether the widget would show if the panel did. It follows the hide
    // flags up to the panel and does not depend on what is on the screen.
    ASSERT_TRUE(form.pgeKeypad->isVisibleTo(form.pnlKeypad));
    ASSERT_TRUE(form.btnSeven->isVisibleTo(form.pnlKeypad));

    Geometry().SetHideKeypad(true);
    EXPECT_EQ(form.pnlKeypad->width(), TCalcGeometry::HiddenKeypadWidth);
    EXPECT_FALSE(form.btnSeven->isVisibleTo(form.pnlKeypad));
    EXPECT_FALSE(form.pgeKeypad->isVisibleTo(form.pnlKeypad));
    EXPECT_TRUE(form.mniOptionsHideKeypad->isChecked());
    // The lower pages stay away while the keypad is hidden.
    Geometry().SetHideLowerKeypadButtons(false);
    EXPECT_FALSE(form.pgeKeypad->isVisibleTo(form.pnlKeypad));

    // A choice made while the keypad is hidden is kept for later. The lower pages show only when
    // the keypad shows and they are not hidden themselves, so after this call the keypad comes
    // back with its digits but without the pages.
    Geometry().SetHideLowerKeypadButtons(true);
    Geometry().SetHideKeypad(false);
    EXPECT_EQ(form.pnlKeypad->width(), width);
    EXPECT_TRUE(form.btnSeven->isVisibleTo(form.pnlKeypad));
    EXPECT_FALSE(form.pgeKeypad->isVisibleTo(form.pnlKeypad));
    EXPECT_FALSE(form.mniOptionsHideKeypad->isChecked());
}

TEST_F(CalcGeometry, TheFirstShowAppliesTheSettings)
{
    // Written before Open(), because the first show is what reads the settings. The decimal key
    // state is stored as a word and arrives in the window state as the number 2.
    StoreSettings("DefaultDecimalKeyState=TimeSeparator\r\nAMCentsMode=1\r\n");
    Open();
    EXPECT_EQ(Window->State().DecimalKeyMode, 2);
    EXPECT_TRUE(Window->Form().mniDataEntryAMCentsMode->isChecked());
    // "Tallivorne" until the posted start-up messages name the document.
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - Untitled(1)"));
    EXPECT_EQ(Geometry().HelpLocation(), User.Path(QStringLiteral("share")) + QStringLiteral("/Wendlecroft/Tallivorne/help"));
}

// --- Stay on top ---------------------------------------------------------------------------------------

// Counts the window's hide events.
class THideCounter : public QObject {
public:
    int Hides = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++Hides;
        // Returning false lets the event go on to the window, so counting does not change what
        // happens.
        return false;
    }
};

TEST_F(CalcGeometry, StayOnTopTurnedOnTwice)
{
    Open();
    Type(QStringLiteral("12"));
    ASSERT_EQ(Grid().InplaceEditor()->Text(), QStringLiteral("12"));
    THideCounter counter;
    Window->installEventFilter(&counter);
    const QRect geometry = Window->geometry();

    Geometry().SetStayOnTop(true);
    EXPECT_TRUE(Window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->geometry(), geometry);
    EXPECT_TRUE(Window->State().StayOnTop);
    EXPECT_TRUE(Window->Form().mniOptionsStayOnTop->isChecked());
    // Qt hides a visible window when its flags change, and it has to be shown again afterwards.
    // One hide therefore stands for one change of the flags, which is how the second call below is
    // seen to leave them alone.
    EXPECT_EQ(counter.Hides, 1);
    // The typed entry has not been finished yet, and it must survive the window being hidden and
    // shown again.
    EXPECT_EQ(Grid().InplaceEditor()->Text(), QStringLiteral("12"));

    // The second time only the menu item is checked again.
    Window->Form().mniOptionsStayOnTop->setChecked(false);
    Geometry().SetStayOnTop(true);
    EXPECT_TRUE(Window->Form().mniOptionsStayOnTop->isChecked());
    EXPECT_EQ(counter.Hides, 1);

    Geometry().SetStayOnTop(false);
    EXPECT_FALSE(Window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(Window->Form().mniOptionsStayOnTop->isChecked());
    EXPECT_EQ(counter.Hides, 2);
    Window->removeEventFilter(&counter);
}

// --- Geometry between runs ------------------------------------------------------------------------------

TEST_F(CalcGeometry, StoredGeometryIsRestoredWhenItFitsTheScreen)
{
    enum class TTop { Stored, Centred, AtTheBottom };
    // Height and place are judged separately, but a bad height also discards the place. A left
    // edge of 5000 centres the window and keeps the height of 600, while a height of 0, -7 or 1025
    // (one more than the screen) drops both. The title bar must fit above the stored client area:
    // a top of 10 leaves too little room for it, a top of 50 enough. A top of 900 with a height of
    // 600 would end at 1500, so the window only moves up and keeps its left edge.
    struct Case {
        const char *what;
        QByteArray stored;
        TTop top;
        int left;   // -1: not the stored one
        int height; // -1: as for nothing stored
    } cases[] = {
        {"on the screen", "FormLeft=100\r\nFormTop=50\r\nFormHeight=600\r\n", TTop::Stored, 100, 600},
        {"nothing stored", "", TTop::Centred, -1, -1},
        {"beyond the screen", "FormLeft=5000\r\nFormTop=3000\r\nFormHeight=5000\r\n", TTop::Centred, -1, -1},
        {"place off the screen", "FormLeft=5000\r\nFormTop=3000\r\nFormHeight=600\r\n", TTop::Centred, -1, 600},
        {"title bar above the screen", "FormLeft=100\r\nFormTop=-40\r\nFormHeight=600\r\n", TTop::Centred, -1, 600},
        {"title bar over the top edge", "FormLeft=100\r\nFormTop=10\r\nFormHeight=600\r\n", TTop::Centred, -1, 600},
        {"zero height", "FormLeft=100\r\nFormTop=50\r\nFormHeight=0\r\n", TTop::Centred, -1, -1},
        {"negative height", "FormLeft=100\r\nFormTop=50\r\nFormHeight=-7\r\n", TTop::Centred, -1, -1},
        {"taller than the screen", "FormLeft=100\r\nFormTop=50\r\nFormHeight=1025\r\n", TTop::Centred, -1, -1},
        {"low on the screen", "FormLeft=100\r\nFormTop=900\r\nFormHeight=600\r\n", TTop::AtTheBottom, 100, 600},
    };
    int nothingStoredHeight = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StoreSettings(c.stored);
        Open();
        const QRect frame = Window->frameGeometry();
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (c.height == -1) {
            // The first case without a height of its own is the one with nothing stored, and it
            // sets the measure for the later ones. It has to stay ahead of them in the table.
            if (nothingStoredHeight == -1)
                nothingStoredHeight = Window->height();
            EXPECT_EQ(Window->height(), nothingStoredHeight);
        } else {
            EXPECT_EQ(Window->height(), c.height);
        }
        // The stored place is the client area's.
        switch (c.top) {
        case TTop::Stored: EXPECT_EQ(Window->geometry().top(), 50); break;
        // Centring goes by the frame, unlike a stored place, which goes by the client area. A
        // frame 640 high would start at (1024 - 640) / 2 = 192.
        case TTop::Centred: EXPECT_EQ(frame.top(), (1024 - frame.height()) / 2); break;
        case TTop::AtTheBottom: EXPECT_EQ(frame.bottom(), 1023); break;
        }
        if (c.left != -1) {
            EXPECT_EQ(Window->geometry().left(), c.left);
        }
        CloseAndDestroy();
    }
}

TEST_F(CalcGeometry, AWindowClosedMaximizedStoresItsNormalGeometry)
{
    Open();
    Window->move(120, 80);
    // Taken before the window is maximized, as this is the geometry that has to be stored. The
    // check after maximizing makes sure the two differ, or storing the wrong one would go
    // unnoticed.
    const QRect normal = Window->geometry();
    const QRect frame = Window->frameGeometry();
    Window->showMaximized();
    RunPosted();
    ASSERT_TRUE(Window->isMaximized());
    ASSERT_NE(Window->geometry(), normal);

    Window->close();
    const TApplControlData &settings = *qxGloObj::ApplControlData();
    EXPECT_EQ(settings.FormLeft(), normal.left());
    EXPECT_EQ(settings.FormTop(), normal.top());
    EXPECT_EQ(settings.FormHeight(), normal.height());
    EXPECT_EQ(settings.FormWidth(), normal.width());
    Window.reset();

    // The next run opens where the window was.
    Open();
    EXPECT_EQ(Window->geometry().topLeft(), normal.topLeft());
    EXPECT_EQ(Window->frameGeometry().topLeft(), frame.topLeft());
    EXPECT_EQ(Window->height(), normal.height());
}

// The place is measured on the client area at closing and at the first
// show alike: a window manager frames the window only once it shows, so
// its frame is not known when the place is applied, and a place measured
// on the frame at closing would move the window up by the title bar's
// height at every run.
TEST_F(CalcGeometry, TheWindowReopensWhereItClosed)
{
    struct Case {
        const char *what;
        bool moreColumns; // the tape shows more columns: the window widens
        QPoint moveBy;    // the user moves the window
    } cases[] = {{"width kept", false, {}},
                 {"width fitted to the tape's columns", true, {}},
                 {"moved by the user", false, {-60, 90}}};
    // Compares places as text such as "200,150", so that a failure prints both places in readable
    // form.
    const auto text = [](const QPoint &point) { return std::to_string(point.x()) + "," + std::to_string(point.y()); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written once per case and not once per run: the second and third run open with what the
        // run before stored at closing. An error of a few pixels per run would therefore add up.
        StoreSettings("FormLeft=200\r\nFormTop=150\r\nFormHeight=600\r\n");
        QPoint place(200, 150);
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            Open();
            EXPECT_EQ(text(Window->geometry().topLeft()), text(place)) << "the client area opens at the stored place";
            if (c.moreColumns) {
                TCalcForm &form = Window->Form();
                const QList<QAction *> columns = {form.mniConfigTapeLineNumbers, form.mniConfigTapeLinks,
                                                  form.mniConfigTapeRunningTotal, form.mniConfigTapeAnnotations};
                // The last run's columns are the new document's.
                for (QAction *item : columns)
                    if (item->isChecked())
                        Click(item);
                // Measured with the four columns off, so that switching them on has to widen the
                // window.
                const int width = Window->width();
                for (QAction *item : columns)
                    Click(item);
                EXPECT_GT(Window->width(), width);
            }
            // The move adds up over the runs: from 200,150 the window goes to 140,240, then
            // 80,330, then 20,420. With a height of 600 the last place it has to open at ends at
            // 930, still on the screen, so nothing pushes it back.
            if (!c.moveBy.isNull())
                Window->move(Window->pos() + c.moveBy);
            // Read after the columns and the move, since either can change where the window
            // stands.
            place = Window->geometry().topLeft();
            Window->close();
            const TApplControlData &settings = *qxGloObj::ApplControlData();
            EXPECT_EQ(text(QPoint(settings.FormLeft(), settings.FormTop())), text(place));
            Window.reset();
        }
    }
}

TEST_F(CalcGeometry, ANewWindowStartsWithTheOptionsOfTheLastOne)
{
    Open();
    Geometry().SetHideBottomPanel(true);
    Geometry().SetHideKeypad(true);
    Geometry().SetHideLowerKeypadButtons(false);
    Window->Form().pgeKeypad->setCurrentIndex(2);
    Geometry().SetStayOnTop(true);
    CloseAndDestroy();
    // Read after the window has closed, because closing is what writes its options.
    const QByteArray stored = User.IniBytes();
    for (const char *line : {"HideBottomPanel=1", "HideKeypad=1", "HideLowerKeypadBtns=0", "StayOnTop=1"})
        EXPECT_TRUE(stored.contains(line)) << line;

    Open();
    const TCalcWindowState &state = Window->State();
    EXPECT_TRUE(state.HideBottomPanel);
    EXPECT_TRUE(state.HideKeypad);
    EXPECT_FALSE(state.HideLowerKeypadBtns);
    // The one panel option that was not touched has to stay off, so the options are not simply
    // restored together.
    EXPECT_FALSE(state.HideToolbar);
    EXPECT_TRUE(state.StayOnTop);
    EXPECT_TRUE(Window->Form().mniOptionsHideBottomPanel->isChecked());
    EXPECT_TRUE(Window->Form().mniOptionsHideKeypad->isChecked());
    EXPECT_TRUE(Window->Form().mniOptionsStayOnTop->isChecked());
    EXPECT_TRUE(Window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Window->Form().pgeKeypad->currentIndex(), 2);
    // The restored options must also have been applied: the keypad opens as a strip and the bottom
    // panel at its hidden height, not merely with the flags set.
    EXPECT_EQ(Window->Form().pnlKeypad->width(), TCalcGeometry::HiddenKeypadWidth);
    EXPECT_EQ(Window->Form().pnlBottomPanel->height(), TCalcGeometry::HiddenPanelHeight);
}

// --- The status area ------------------------------------------------------------------------------

// What of a status control does not show: its text cut by its own width or
// height, or by the status area's edge, or the control covered by a panel
// shown in front of it. Empty when all of it shows.
QString Hidden(QWidget &control, const QList<QWidget *> &inFront)
{
    // The control must live in a window that has a status area of this name, as the result is used
    // without a check. Positions below are in that area's coordinates, so controls from different
    // panels can be compared.
    QWidget &status = *control.window()->findChild<QWidget *>(QStringLiteral("pnlStatus"));
    const QRect at(control.mapTo(&status, QPoint(0, 0)), control.size());
    if (!status.contentsRect().contains(at))
        return QStringLiteral("outside the status area");
    // A panel always overlaps the controls inside it, so the control itself and the panels that
    // contain it do not count as covering it.
    for (QWidget *panel : inFront)
        if (panel != &control && !panel->isAncestorOf(&control) &&
            QRect(panel->mapTo(&status, QPoint(0, 0)), panel->size()).intersects(at))
            return QStringLiteral("covered by ") + panel->objectName();
    if (auto *label = qobject_cast<QLabel *>(&control)) {
        // In a label a single & only marks the shortcut letter and is not drawn, while && is drawn
        // as one &. The pairs are first swapped for a placeholder so that removing the single ones
        // does not take them too: "A&&B &C" is measured as five visible characters and a blank's
        // worth of room, with the placeholder standing in for the &.
        const QString text = QString(label->text()).replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&');
        const QFontMetrics metrics = label->fontMetrics();
        if (metrics.horizontalAdvance(text) > label->contentsRect().width() ||
            metrics.height() > label->contentsRect().height())
            return QStringLiteral("text cut");
    } else if (control.width() < control.minimumSizeHint().width() ||
               control.height() < control.minimumSizeHint().height()) {
        return QStringLiteral("squeezed");
    }
    return QString();
}

TEST_F(CalcGeometry, EveryStatusTextShowsAtTheLeastWidthOnEveryPage)
{
    Open();
    TCalcForm &form = Window->Form();
    // Switches on the optional pages, so that each page of the table further down exists and can
    // be shown.
    Click(form.mniOptionsEnableMemory);
    Click(form.mniOptionsEnableSideTape);
    Click(form.mniOptionsEnableNewAuxiliaryTape);
    Click(form.mniOptionsEnableTable);
    Click(form.mniViewTape);
    ASSERT_EQ(Document().VisiblePageKind(), TVisiblePage::MainTape);

    // Showing the table page and coming back leaves the width as it was.
    const int width = Window->width();
    Click(form.mniViewResultsTable);
    ASSERT_EQ(Document().VisiblePageKind(), TVisiblePage::Table);
    ASSERT_TRUE(form.pnlTableControls->isVisible());
    EXPECT_EQ(Window->width(), width);
    Click(form.mniViewTape);
    EXPECT_EQ(Window->width(), width);

    const QList<QWidget *> panels = {form.pnlDataEntry, form.pnlDecimalKeyState, form.pnlTotalType,
                                     form.pnlRadiansDegrees, form.lblRound, form.lblRoundingMethod,
                                     form.pnlSoundImage};
    const QList<QWidget *> tapeControls = {form.lblLine,     form.mmoTapeLineNum,   form.lblOf,
                                           form.lblTapeLineCount, form.lblDecimals, form.lblPlaces,
                                           form.spnDecimals, form.chkDecimalFloat};
    // Collects the controls of a panel that carry text or take input. The line edit inside a spin
    // box is left out, because the spin box is judged as a whole.
    const auto inside = [](QWidget *panel) {
        QList<QWidget *> controls;
        for (QWidget *control : panel->findChildren<QWidget *>())
            if ((qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control) ||
                 qobject_cast<QAbstractSpinBox *>(control) || qobject_cast<QLineEdit *>(control)) &&
                !qobject_cast<QAbstractSpinBox *>(control->parentWidget()))
                controls << control;
        return controls;
    };
    struct TPage {
        const char *Name;
        QAction *Item;
        TVisiblePage Kind;
    };
    const QString aux = QStringLiteral("Aux A");
    // Built only after the auxiliary tape was switched on, since its menu item is looked up by
    // name. The loop checks the item for null before clicking it.
    const TPage pages[] = {
        {"tape", form.mniViewTape, TVisiblePage::MainTape},
        {"memory", form.mniViewMemory, TVisiblePage::MemoryTape},
        {"side", form.mniViewSideTape, TVisiblePage::SideTape},
        {"auxiliary", TCalcAuxTapes::FindAuxTapeMenuItem(*form.mnuView, aux), TVisiblePage::AuxTape},
        {"table", form.mniViewResultsTable, TVisiblePage::Table},
    };
    // Each page, with the status panels at their widest texts as well.
    const auto checkAtLeastWidth = [&](const char *what) {
        SCOPED_TRACE(what);
        // Qt does not let a window get smaller than its minimum, so asking for a width of 1 lands
        // on the least width for the page now on show.
        Window->resize(1, Window->height());
        RunPosted();
        ASSERT_EQ(Window->width(), Window->minimumSizeHint().width());
        QList<QWidget *> inFront;
        for (QWidget *layer : {static_cast<QWidget *>(form.pnlTableControls), static_cast<QWidget *>(form.pnlMemLineNum)})
            if (layer->isVisible())
                inFront << layer;
        QList<QWidget *> shown = panels;
        // The table and memory panels lie over the tape's status controls. When one of them is
        // visible, its own controls are examined instead, because those beneath are covered on
        // purpose.
        shown += inFront.isEmpty() ? tapeControls : inside(inFront.front());
        for (QWidget *control : shown) {
            // Some controls show only in certain states, and one that is not shown cannot be cut
            // off.
            if (!control->isVisible())
                continue;
            EXPECT_EQ(Hidden(*control, inFront).toStdString(), "") << control->objectName().toStdString() << " "
                                                             << control->metaObject()->className();
        }
    };
    for (const TPage &page : pages) {
        ASSERT_NE(page.Item, nullptr);
        Click(page.Item);
        ASSERT_EQ(Document().VisiblePageKind(), page.Kind) << page.Name;
        checkAtLeastWidth(page.Name);
    }
    // The least width with ordinary texts. The later checks compare against it, so longer texts
    // must find room without making the window wider.
    const int least = Window->width();

    // The widest texts: the table's column-total box "Fixed"; on the tape
    // the adding machine in cents mode, the decimal key's fraction
    // leader, scientific totals, radians and rounding half to even.
    const TMedBoolean columnTotal(true);
    Window->Mediator().Handle(QStringLiteral("gstrUI_ShowTableColTotalState"), &columnTotal, nullptr);
    TMedTableColDecimalPlacesState places;
    places.DecimalPlaces = 12;
    places.SetByUser = true;
    Window->Mediator().Handle(QStringLiteral("UI_ShowTableDecimalPlacesValue"), &places, nullptr);
    ASSERT_EQ(form.lblAutoUserColTotDecimals->text(), QStringLiteral("Fixed"));
    checkAtLeastWidth("table with its column-total box");
    EXPECT_EQ(Window->width(), least);

    Click(form.mniViewTape);
    View().setFocus();
    Click(form.mniDataEntryAddingMachine);
    // Clicked only when it is off, as a second click would switch cents mode off again.
    if (!form.mniDataEntryAMCentsMode->isChecked())
        Click(form.mniDataEntryAMCentsMode);
    ASSERT_TRUE(form.pnlDataEntry->text().endsWith(QLatin1String(" - cents mode")));
    Click(form.mniOptionsRoundEven);
    ASSERT_EQ(form.lblRoundingMethod->text(), QStringLiteral("Even"));
    const TMedString scientific(QStringLiteral("SC"));
    Window->Mediator().Handle(QStringLiteral("UI_ShowTapeTotalType"), &scientific, nullptr);
    const TMedChar radians(u'R');
    Window->Mediator().Handle(QStringLiteral("UI_ShowTrigUnits"), &radians, nullptr);
    QTest::keyClick(&View(), Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier);
    RunPosted();
    ASSERT_TRUE(form.pnlDecimalKeyState->text().startsWith(QLatin1String("dec key = ")));
    checkAtLeastWidth("tape with the widest texts");
    EXPECT_EQ(Window->width(), least);

    // The memory line-number box of a recall.
    Type(QStringLiteral("5"));
    Click(form.mniMemoryMemPlusEntry);
    Press(Qt::Key_Escape);
    // The menu is never really opened here, so its signal is sent by hand to let the window do
    // what it does before the menu shows.
    emit form.mnuMemory->aboutToShow();
    Click(form.mniMemoryMemEntryToEntry);
    ASSERT_TRUE(form.pnlMemLineNum->isVisible());
    checkAtLeastWidth("memory line-number box");
    EXPECT_EQ(Window->width(), least);
}

// --- The hint window ---------------------------------------------------------------------------------------

TEST_F(CalcGeometry, InputClosesTheHintWindowAndGoesOn)
{
    struct Case {
        const char *what;
        bool closes;
    } cases[] = {{"key", true}, {"mouse button", true}, {"mouse move", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        // The hint window is shared by the whole program and does not belong to the main window,
        // which is why each case hides it again before the next one starts.
        TZor_HintWindow &hint = *qxGloObj::HintWindow();
        hint.ShowHintText(QStringLiteral("What this does."));
        ASSERT_TRUE(hint.HintWindowShowing());
        const QByteArray what(c.what);
        if (what == "key") {
            Type(QStringLiteral("7"));
            // The key reached the tape.
            EXPECT_EQ(Grid().InplaceEditor()->Text(), QStringLiteral("7"));
        } else if (what == "mouse button") {
            QTest::mousePress(Window->Form().lblTapeLineCount, Qt::LeftButton);
        } else {
            // A move with no button held, sent through the application like real input, so it
            // passes the same hook as the key and the button press.
            QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(Window->Form().lblTapeLineCount, &move);
        }
        EXPECT_EQ(hint.HintWindowShowing(), !c.closes);
        hint.HideHint();
        Window.reset();
    }
}

// --- Page set-up ----------------------------------------------------------------------------------------------

TEST_F(CalcGeometry, PageSetUpBeforePrinting)
{
    // The dialog opens only if there is a printer, and the document hears of the orientation only
    // after OK and only if it changed. In the cancel case the dialog has already turned the
    // printer to landscape, yet the document must not be told.
    struct Case {
        const char *what;
        bool printer;      // a printer is installed
        bool ok;           // the dialog's answer
        bool landscape;    // chosen in the dialog
        bool result;
        int dialogs;
        int orientations;  // the visible document told of a new orientation
    } cases[] = {
        {"no printer", false, true, true, false, 0, 0},
        {"cancel", true, false, true, false, 1, 0},
        {"ok, unchanged", true, true, false, true, 1, 0},
        {"ok, landscape", true, true, true, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TFakePrinter printer(c.printer ? TFakePrinter::Sheet(600, 8.5, 11) : TPrinterMetrics());
        if (c.printer)
            printer.Names = QStringList{QStringLiteral("Office")};
        // Makes this printer the current one until the end of the case. It is declared after the
        // printer, so it is undone before the printer is destroyed.
        PlatformPrinter::TScopedPrinter pinned(printer);
        Open();
        int dialogs = 0;
        // Stands in for the real dialog. It checks that it gets this window and the pinned
        // printer, and changes the printer itself, as a user's choice would.
        Geometry().SetPageSetupDialog([&](QWidget &owner, TPlatformPrinter &current) {
            EXPECT_EQ(&owner, Window.get());
            EXPECT_EQ(&current, &printer);
            ++dialogs;
            if (c.landscape)
                current.SetOrientation(TPageOrientation::Landscape);
            return c.ok;
        });
        int orientations = 0;
        int orientation = -1;
        Mediator().Add(QStringLiteral("gstrFileMgr_SetCurrDocPageOrient"), [&](const TMedParam *in, TMedParam *) {
            ++orientations;
            // The cast to a reference throws if the message is not an integer, so a wrong type
            // cannot pass for a valid orientation.
            orientation = dynamic_cast<const TMedInteger &>(*in).Value;
        });
        EXPECT_EQ(Geometry().ExecutePrinterSetup(), c.result);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(orientations, c.orientations);
        // Without a message the value is still -1, so it is looked at only when one was due.
        // Landscape is sent as 1.
        if (c.orientations) {
            EXPECT_EQ(orientation, 1);
        }
        Window.reset();
    }
}

TEST_F(CalcGeometry, TheVirtualPrinterCountsAsAPrinter)
{
    const std::unique_ptr<TQtPlatformPrinter> printer = TQtPlatformPrinter::Virtual();
    PlatformPrinter::TScopedPrinter pinned(*printer);
    Open();
    int dialogs = 0;
    Geometry().SetPageSetupDialog([&](QWidget &, TPlatformPrinter &) {
        ++dialogs;
        return true;
    });
    // The answer has to be the opposite of the case without a printer: the dialog opens once and
    // its OK is passed on.
    EXPECT_TRUE(Geometry().ExecutePrinterSetup());
    EXPECT_EQ(dialogs, 1);
}

} // namespace
