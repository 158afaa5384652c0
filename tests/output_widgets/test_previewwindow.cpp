// The Print Preview window over a renderer of its own: page commands,
// fitted and actual size, scrolling keys, resizing, captions, a client
// area too small for a page, the least size, a renderer that fails.
#include "PreviewFixture.h"
#include "StMediator.h"
#include "TextsWhole.h"
#include "qxGloTyp_params.h"

#include <QScrollBar>

namespace {

using PreviewWindow = PreviewFixture;

// Walks through three pages with the menu actions and checks, after each click, the page number,
// both enabled states and the last page asked of the renderer. Page 0 in the log is the set-up
// call, not a page.
TEST_F(PreviewWindow, PageCommandsFollowThePageShown)
{
    TfrmPrintPreview &form = Open(3);
    // The set-up call comes first and once.
    ASSERT_FALSE(Log->Pages.empty());
    EXPECT_EQ(Log->Pages.front(), 0);
    EXPECT_EQ(std::count(Log->Pages.begin(), Log->Pages.end(), 0), 1);

    struct TStep {
        // A pointer to member, so that a row names an action without needing the window; it is
        // resolved with form.* in the loop.
        QAction *TfrmPrintPreview::*item;
        int page;
        bool prev, next;
    };
    // Starting on page 1 the rows give 1, 2, 3, 3, 2, 1. The first row and the second click onto
    // page 3 use a disabled action and must leave the page where it was.
    const TStep steps[] = {
        {&TfrmPrintPreview::mniPrevPage, 1, false, true}, // disabled: nothing happens
        {&TfrmPrintPreview::mniNextPage, 2, true, true},
        {&TfrmPrintPreview::mniNextPage, 3, true, false},
        {&TfrmPrintPreview::mniNextPage, 3, true, false},
        {&TfrmPrintPreview::mniPrevPage, 2, true, true},
        {&TfrmPrintPreview::mniPrevPage, 1, false, true},
    };
    // The state before any click, which the first row relies on to be a click without effect.
    EXPECT_FALSE(form.mniPrevPage->isEnabled());
    EXPECT_TRUE(form.mniNextPage->isEnabled());
    for (const TStep &s : steps) {
        Click(form, form.*s.item);
        EXPECT_EQ(form.PageNumber(), s.page);
        EXPECT_EQ(form.mniPrevPage->isEnabled(), s.prev) << s.page;
        EXPECT_EQ(form.mniNextPage->isEnabled(), s.next) << s.page;
        // Holds after a disabled click as well, since the page last drawn is still the one shown.
        EXPECT_EQ(Log->Pages.back(), s.page);
    }
    // The menu bar offers the four commands in order.
    QStringList texts;
    for (QAction *action : form.mnuPrintPreview->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Next Page"), QStringLiteral("P&rev Page"), QStringLiteral("&Zoom"),
                                  QStringLiteral("&Close")}));
}

TEST_F(PreviewWindow, FittedPageTakesTheClientAreaLessTheBorders)
{
    struct TCase {
        const char *name;
        QSize client;
        QSize page;
    };
    // Letter is 11 / 8.5 high: in a wide area the height decides, in a
    // narrow one the width.
    const TCase cases[] = {
        {"wide", {900, 520}, {386, 500}},
        {"tall", {300, 900}, {280, 362}},
        {"square", {600, 600}, {448, 580}},
    };
    for (const TCase &c : cases) {
        TfrmPrintPreview &form = Open(1, c.client);
        EXPECT_EQ(form.PageImage().size(), c.page) << c.name;
        // The page is centred, so the side with room to spare gets wider margins: in the wide case
        // the corner is at ((900 - 386) / 2, (520 - 500) / 2) = (257, 10).
        EXPECT_EQ(form.DrawPosition(), QPoint((c.client.width() - c.page.width()) / 2,
                                              (c.client.height() - c.page.height()) / 2))
            << c.name;
        EXPECT_FALSE(form.ClientArea()->horizontalScrollBar()->isVisible()) << c.name;
        EXPECT_FALSE(form.ClientArea()->verticalScrollBar()->isVisible()) << c.name;
        // The renderer drew on a canvas of the page's size: its frame is in
        // the page's corner on the screen.
        EXPECT_EQ(Log->Sizes.back(), c.page) << c.name;
        const QImage screen = Grab(form);
        EXPECT_EQ(screen.pixel(form.DrawPosition()), qRgb(0, 0, 0)) << c.name;
        // Compares the whole page area on the screen with the image, which also shows that the
        // page is not scaled once more when painted.
        EXPECT_EQ(screen.copy(QRect(form.DrawPosition(), c.page)), form.PageImage()) << c.name;
    }
}

// Besides the size, this checks that the scroll position is not carried over from one stay at
// actual size to the next.
TEST_F(PreviewWindow, ZoomShowsTheSheetAtActualSizeFromTheCorner)
{
    TfrmPrintPreview &form = Open(2, {500, 400});
    Click(form, form.mniZoom);
    ASSERT_TRUE(form.ActualSize());
    // The free function ActualSize gives the sheet's size in pixels; the method of the same name
    // on the form tells which mode is on.
    EXPECT_EQ(form.PageImage().size(), ActualSize(form));
    EXPECT_EQ(form.DrawPosition(), QPoint(10, 10));
    EXPECT_TRUE(form.ClientArea()->verticalScrollBar()->isVisible());
    EXPECT_TRUE(form.ClientArea()->horizontalScrollBar()->isVisible());
    const QImage screen = Grab(form);
    EXPECT_EQ(screen.pixel(10, 10), qRgb(0, 0, 0));
    // One pixel outside the corner lies in the border, so the frame starts exactly at (10, 10).
    EXPECT_NE(screen.pixel(9, 9), qRgb(0, 0, 0));

    // Scrolled away, fitted, then at actual size again: back at the corner.
    Key(form, Qt::Key_PageDown);
    // Makes sure the page really moved; otherwise the return to the corner at the end would prove
    // nothing.
    EXPECT_NE(form.DrawPosition(), QPoint(10, 10));
    Click(form, form.mniZoom);
    EXPECT_FALSE(form.ActualSize());
    // In an area of about 500 x 400 the height decides the fitted size, which leaves the client
    // height less the two borders of 10.
    EXPECT_EQ(form.PageImage().size().height(), form.ClientSize().height() - 20);
    Click(form, form.mniZoom);
    EXPECT_EQ(form.DrawPosition(), QPoint(10, 10));
}

// Derives the scroll ranges and steps from the sheet's size, then sets a starting position, sends
// one key and reads both bars for each row.
TEST_F(PreviewWindow, KeysScrollTheSheetAtActualSize)
{
    TfrmPrintPreview &form = Open(1, {500, 400});
    Click(form, form.mniZoom);
    QScrollBar *horz = form.ClientArea()->horizontalScrollBar();
    QScrollBar *vert = form.ClientArea()->verticalScrollBar();
    const QSize sheet = ActualSize(form);
    // The range covers the sheet and a border of 10 on both sides.
    const int horzRange = sheet.width() + 20;
    const int vertRange = sheet.height() + 20;
    // An arrow key moves a tenth of the range, rounded. A sheet 816 pixels wide, for example, has
    // a range of 836 and a step of 84.
    const int horzStep = static_cast<int>(std::lround(horzRange / 10.0));
    const int vertStep = static_cast<int>(std::lround(vertRange / 10.0));
    // Read after the switch to actual size, because the scroll bars shown there take room from the
    // client area.
    const QSize client = form.ClientSize();
    // The last position is the range less what is visible, so the end of the range can just be
    // brought into view.
    ASSERT_EQ(vert->maximum(), vertRange - client.height());
    ASSERT_EQ(horz->maximum(), horzRange - client.width());

    struct TCase {
        const char *name;
        QPoint from;
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint to; // horizontal, vertical
    };
    const int vMax = vert->maximum();
    const int hMax = horz->maximum();
    // Arrow keys ignore Shift and Ctrl. Page keys move by one client area: vertically when plain,
    // horizontally with Ctrl, not at all with Shift. The keypad flag makes no difference. Moves
    // past either end stop there, as from vMax - 1 to vMax.
    const TCase cases[] = {
        {"down", {0, 0}, Qt::Key_Down, Qt::NoModifier, {0, vertStep}},
        {"down with shift", {0, 0}, Qt::Key_Down, Qt::ShiftModifier, {0, vertStep}},
        {"up", {0, 2 * vertStep}, Qt::Key_Up, Qt::NoModifier, {0, vertStep}},
        {"up at the top", {0, 0}, Qt::Key_Up, Qt::NoModifier, {0, 0}},
        {"down at the end", {0, vMax}, Qt::Key_Down, Qt::NoModifier, {0, vMax}},
        {"right", {0, 0}, Qt::Key_Right, Qt::NoModifier, {horzStep, 0}},
        {"left", {horzStep, 0}, Qt::Key_Left, Qt::ControlModifier, {0, 0}},
        {"page down", {0, 0}, Qt::Key_PageDown, Qt::NoModifier, {0, client.height()}},
        {"page down to the end", {0, vMax - 1}, Qt::Key_PageDown, Qt::NoModifier, {0, vMax}},
        {"page up", {0, vMax}, Qt::Key_PageUp, Qt::NoModifier, {0, vMax - client.height()}},
        {"ctrl page down", {0, 0}, Qt::Key_PageDown, Qt::ControlModifier, {std::min(client.width(), hMax), 0}},
        {"ctrl page up", {hMax, 5}, Qt::Key_PageUp, Qt::ControlModifier, {std::max(0, hMax - client.width()), 5}},
        {"shift page down", {0, 0}, Qt::Key_PageDown, Qt::ShiftModifier, {0, 0}},
        {"ctrl shift page down", {0, 0}, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, {0, 0}},
        {"keypad page down", {0, 0}, Qt::Key_PageDown, Qt::KeypadModifier, {0, client.height()}},
    };
    for (const TCase &c : cases) {
        // Both bars are set for each row, so no row depends on where the one before it ended.
        horz->setValue(c.from.x());
        vert->setValue(c.from.y());
        Key(form, c.key, c.modifiers);
        EXPECT_EQ(QPoint(horz->value(), vert->value()), c.to) << c.name;
        // The page moves against the scroll position: scrolled down by 100, its corner is at (10,
        // -90).
        EXPECT_EQ(form.DrawPosition(), QPoint(10, 10) - c.to) << c.name;
    }
    // The screen follows.
    horz->setValue(0);
    // Back at the start, then one step in each direction, so that the screen is compared with the
    // page shifted both ways.
    vert->setValue(0);
    Key(form, Qt::Key_Down);
    Key(form, Qt::Key_Right);
    EXPECT_TRUE(ShowsThePage(form));
}

// The window is asked for its visibility after Escape too, so closing it here must hide it and not
// destroy it at once.
TEST_F(PreviewWindow, EscapeClosesAndOtherKeysScrollNothing)
{
    TfrmPrintPreview &form = Open(1);
    Key(form, Qt::Key_A);
    EXPECT_TRUE(form.isVisible());
    Key(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// Uses page 2, so that a redraw falling back to page 1 would show in the log.
TEST_F(PreviewWindow, AResizeDrawsThePageAnewAtTheNewSize)
{
    TfrmPrintPreview &form = Open(2, {600, 400});
    Click(form, form.mniNextPage);
    // The count of drawings so far. A greater one after the resize tells that the renderer was
    // called again and the old image was not just stretched.
    const size_t drawn = Log->Sizes.size();
    SetClientSize(form, {600, 800});
    ASSERT_GT(Log->Sizes.size(), drawn);
    EXPECT_EQ(Log->Pages.back(), 2);
    // 600 x 800 less the borders is 580 x 780. The width decides now: 580 * 11 / 8.5 = 750.6,
    // rounded to 751, which is within 780.
    EXPECT_EQ(form.PageImage().size(), QSize(580, 751));
    EXPECT_EQ(Log->Sizes.back(), QSize(580, 751));
    EXPECT_EQ(Grab(form).copy(QRect(form.DrawPosition(), form.PageImage().size())), form.PageImage());
}

// Takes each window through a height without a page, the first height with one, and an ordinary
// one, fitted and at actual size.
TEST_F(PreviewWindow, AClientAreaTooSmallShowsNoPage)
{
    struct TCase {
        QSize client;
        bool page;
    };
    // A height of 20 is used up by the two borders; 21 leaves one pixel, the least that counts as
    // a page. The order matters: the page must come back after it was gone.
    const TCase cases[] = {
        {{600, 20}, false}, {{600, 21}, true}, {{600, 400}, true},
    };
    for (const bool actual : {false, true}) {
        TfrmPrintPreview &form = Open(3, {600, 400});
        // Page 2 of 3 has a neighbour on both sides, so a disabled command can only be due to the
        // size.
        Click(form, form.mniNextPage);
        if (actual)
            Click(form, form.mniZoom);
        for (const TCase &c : cases) {
            SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height() << " actual " << actual);
            SetClientSize(form, c.client);
            // A null image is how the window tells that it has no page.
            EXPECT_EQ(!form.PageImage().isNull(), c.page);
            // At rest: scroll bars that come or go start no endless redrawing.
            const size_t calls = Log->Pages.size();
            Settle();
            EXPECT_EQ(Log->Pages.size(), calls);
            const size_t drawn = Log->Sizes.size();
            // Asked to draw outright, the window reaches the renderer's canvas only if there is a
            // page to draw.
            form.ShowCurrentPage();
            EXPECT_EQ(Log->Sizes.size() > drawn, c.page);
            // Pages are turned only where one is shown.
            EXPECT_EQ(form.mniNextPage->isEnabled(), c.page);
            EXPECT_EQ(form.mniPrevPage->isEnabled(), c.page);
            // With a page this goes 2, 3, 2; without one both clicks do nothing. The page number
            // is 2 either way, so it survives the time without a page.
            Click(form, form.mniNextPage);
            Click(form, form.mniPrevPage);
            EXPECT_EQ(form.PageNumber(), 2);
            if (!c.page) {
                // Nothing of a page on the screen: one colour everywhere.
                const QImage screen = Grab(form);
                // The corner pixel serves as the background colour, and the rest of the client
                // area is compared with it.
                const QRgb background = screen.pixel(0, 0);
                bool plain = true;
                for (int y = 0; y < screen.height(); ++y)
                    for (int x = 0; x < screen.width(); ++x)
                        plain = plain && screen.pixel(x, y) == background;
                EXPECT_TRUE(plain);
            }
        }
    }
}

// Dragged as small as it goes, the window still shows every item of its
// menu bar, its whole caption and a page; no narrower client area than
// that is reached.
TEST_F(PreviewWindow, TheLeastSizeKeepsTheMenuTheCaptionAndAPage)
{
    // Answers the window's question about what is shown, so that it gets a full caption with a
    // file name, longer than the bare title.
    TStMediator application;
    application.AddTyped<TMedParam, TMedFileMgr_PrintPreviewFormInfo>(
        QStringLiteral("FileMgr_GetPrintPreviewFormInfo"), [](const TMedParam *, TMedFileMgr_PrintPreviewFormInfo *out) {
            out->FileName = QStringLiteral("accounts/yearly budget.tlv");
            out->VisibleName = QStringLiteral("Tape");
        });
    TfrmPrintPreview &form = Open(2, {600, 400}, &application);
    // Qt does not let a window become smaller than its minimum size, so asking for 1 x 1 leads to
    // exactly that size.
    form.resize(1, 1);
    Settle();
    EXPECT_EQ(form.size(), form.minimumSize());
    // 21 is the narrowest area with a page, one pixel between two borders of 10; the menu and the
    // caption need more than that.
    EXPECT_GT(form.ClientSize().width(), 21);
    TextsWhole::ExpectCaptionWhole(form);
    TextsWhole::ExpectTextsWhole(form);
    // Keeps the least width and gives ample height, so that the width alone is tested for leaving
    // room for a page.
    SetClientSize(form, {form.ClientSize().width(), 400});
    EXPECT_FALSE(form.PageImage().isNull());
    EXPECT_TRUE(form.mniNextPage->isEnabled());
}

// Each row gives the answer to the window's question and the caption expected from it. The last
// row registers no handler at all.
TEST_F(PreviewWindow, TheCaptionNamesWhatIsShownAndItsFile)
{
    struct TCase {
        const char *name;
        bool answered;
        quint8 kind;
        QString visible;
        QString file;
        QString caption;
    };
    // The folder is cut from the file name, and without a file the last part goes together with
    // its dash. Without an answer only the bare title is left. The second word follows the visible
    // name in each row.
    const TCase cases[] = {
        {"tape", true, 0, "Tape", "accounts/budget.tlv", "Tallivorne Tape - Print Preview - budget.tlv"},
        {"table", true, 4, "Table", "accounts/budget.tlv", "Tallivorne Table - Print Preview - budget.tlv"},
        {"aux tape", true, 3, "Aux B", "budget.tlv", "Tallivorne Aux B - Print Preview - budget.tlv"},
        {"new document", true, 0, "Tape", "", "Tallivorne Tape - Print Preview"},
        {"table without a file", true, 4, "Table", "", "Tallivorne Table - Print Preview"},
        {"nobody answers", false, 0, "", "", "Print Preview"},
    };
    for (const TCase &c : cases) {
        TStMediator application;
        // The handler is left out altogether for the last row, which differs from a handler that
        // answers with empty names.
        if (c.answered)
            application.AddTyped<TMedParam, TMedFileMgr_PrintPreviewFormInfo>(
                QStringLiteral("FileMgr_GetPrintPreviewFormInfo"),
                [&c](const TMedParam *, TMedFileMgr_PrintPreviewFormInfo *out) {
                    out->FileName = c.file;
                    out->VisibleName = c.visible;
                    out->VisiblePageKind = c.kind;
                });
        TfrmPrintPreview &form = Open(1, {600, 300}, &application);
        EXPECT_EQ(form.windowTitle(), c.caption) << c.name;
        // The window was given a pointer to this round's mediator, which ends with the loop body,
        // so the window has to go first.
        Form.reset();
    }
}

// Builds the window by hand instead of through Open, because the renderer must be set to fail
// before it is handed over.
TEST_F(PreviewWindow, ARendererThatFailsIsToldOnceAndLeavesABlankPage)
{
    auto renderer = std::make_unique<TFakePageRenderer>(2, Log);
    // Set before the move: the window draws page 1 while it is being built, and the renderer
    // belongs to the window afterwards.
    renderer->Fails = true;
    Form = std::make_unique<TfrmPrintPreview>(nullptr, std::move(renderer), nullptr);
    Show(*Form, {500, 400});
    // The resize makes the window draw again and fail again; still only one message box may have
    // been shown.
    SetClientSize(*Form, {500, 500});
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("The page could not be drawn: out of paper"));
    EXPECT_EQ(Boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Information"));
    // The renderer has two pages, yet no next page is offered after a failure.
    EXPECT_FALSE(Form->mniNextPage->isEnabled());
    // The page image exists and is white, so a failure differs from the null image of an area that
    // is too small.
    EXPECT_EQ(Form->PageImage().pixel(0, 0), qRgb(255, 255, 255));
}

// Constructed directly and never shown, so what the log holds comes from the constructor alone.
TEST_F(PreviewWindow, TheWindowDrawsPageOneWhenItIsBuilt)
{
    TfrmPrintPreview form(nullptr, std::make_unique<TFakePageRenderer>(2, Log), nullptr);
    EXPECT_FALSE(form.isVisible());
    // The set-up call 0 must precede page 1, and building the window draws nothing twice.
    EXPECT_EQ(Log->Pages, (std::vector<int>{0, 1}));
    EXPECT_FALSE(form.PageImage().isNull());
    EXPECT_EQ(Log->Sizes.back(), form.PageImage().size());
    EXPECT_TRUE(form.mniNextPage->isEnabled());
    EXPECT_FALSE(form.ActualSize());
}

// Goes through the opener instead of the class, and follows the window from its modal start to its
// deletion.
TEST_F(PreviewWindow, TheOpenerRunsTheWindowModallyOwnedByTheWindowGiven)
{
    // Records the windows run modally, so the opener returns here with the window still open and
    // ready to be checked.
    TModalRecorder modal;
    QWidget owner;
    TStMediator application;
    application.AddTyped<TMedParam, TMedFileMgr_PrintPreviewFormInfo>(
        QStringLiteral("FileMgr_GetPrintPreviewFormInfo"), [](const TMedParam *, TMedFileMgr_PrintPreviewFormInfo *out) {
            out->FileName = QStringLiteral("accounts/budget.tlv");
            out->VisibleName = QStringLiteral("Table");
            out->VisiblePageKind = 4;
        });
    qxPrtPrv::ShowPrintPreview(&owner, std::make_unique<TFakePageRenderer>(2, Log), &application);
    ASSERT_EQ(modal.Shown.size(), 1u);
    // The record is a guarded pointer: it gives the window while that exists and turns null once
    // it is deleted, which the last check relies on.
    auto *form = qobject_cast<TfrmPrintPreview *>(modal.Shown[0].data());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parentWidget(), &owner);
    // A widget with a parent is normally a part of it; this one must still be a window of its own.
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->PageNumber(), 1);
    EXPECT_TRUE(form->mniNextPage->isEnabled());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tallivorne Table - Print Preview - budget.tlv"));
    // Close frees the window.
    Click(*form, form->mniClose);
    // A deferred deletion waits for an event loop. None is running here, so the pending deletions
    // are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(modal.Shown[0].isNull());
}

// A notice counts as the same only if both text and caption agree. Of the seven calls below, three
// get through.
TEST(PreviewNotices, EachNoticeIsPassedOnOnce)
{
    std::vector<QString> told;
    // The wrapper remembers what it has passed on, so the one object must be used for the whole
    // loop.
    const TShowMessageBox once = qxPrtPrv::EachNoticeOnce(
        [&told](const QString &text, const QString &caption) { told.push_back(caption + ": " + text); });
    for (int i = 0; i < 3; ++i) {
        once(QStringLiteral("Too narrow."), QStringLiteral("Info"));
        once(QStringLiteral("Other."), QStringLiteral("Info"));
    }
    // A text told before but under another caption is a new notice.
    once(QStringLiteral("Too narrow."), QStringLiteral("Warning"));
    EXPECT_EQ(told, (std::vector<QString>{QStringLiteral("Info: Too narrow."), QStringLiteral("Info: Other."),
                                          QStringLiteral("Warning: Too narrow.")}));
    // Wrapping an empty function gives an empty one, so a caller can still test whether there is
    // anyone to tell.
    EXPECT_FALSE(qxPrtPrv::EachNoticeOnce({}));
}

} // namespace
