// The small windows whose title bars the window manager draws (pick lists,
// the Notify window, message boxes and questions, the windows of the Tools,
// Options and Help menus): each is wide enough to show its whole caption,
// within the screen, and no smaller than its designed size. Every window
// the user can resize keeps its caption and its texts whole down to its
// least size.
#include "MenuWindowsFixture.h"

#include "CalcAuxTapes.h"
#include "CalcDecimals.h"
#include "CalcForm.h"
#include "CalcFunctionPickList.h"
#include "CalcHelpMenu.h"
#include "CalcToolsMenu.h"
#include "HelpSystem.h"
#include "ModalAnswer.h"
#include "PICKLIST.h"
#include "PlatformPrinter.h"
#include "Qvconvrt.h"
#include "ShowMessageBox.h"
#include "TextsWhole.h"
#include "TitleBar.h"
#include "qvAplCtl.h"
#include "qvMulMsg.h"
#include "qvNewDec.h"
#include "qvNewTot.h"
#include "qxGloObj.h"
#include "tMultMsg.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QStyle>

#include <functional>

namespace {

// The tables pair a window's name with a callable that opens it and runs a check on it while it is
// up. The first table is checked for width, height and fit on the screen as the window opens; the
// second for whole captions and texts, both as opened and after shrinking. A separate test checks
// TitleBar::LeastWindowWidth, the measure used for the first table, against the title font and the
// style. Function lists and entries are set up before the loops, and both table tests end by
// checking that no window is left.
constexpr quint32 AnyType = 0;
constexpr quint32 OftenUsed = 32768;
constexpr quint32 RecentlySelected = 65536;

using WindowCaptions = MenuWindowsFixture;

// Types the original number and the denominator into the converter's boxes
// over what they held, and Enter.
std::function<void(QWidget &)> Converting(const QString &original, const QString &denominator)
{
    // The texts are captured by value because the returned function runs long after the arguments
    // are gone.
    return [original, denominator](QWidget &window) {
        auto *form = qobject_cast<TfrmConvertFractionsDecimals *>(&window);
        // A window of another class gives null here, and the return leaves only this function, so
        // the caller's checks still run on that window.
        ASSERT_NE(form, nullptr);
        for (const auto &[box, text] : {std::pair(form->edtOriginalNumber, original),
                                        std::pair(form->edtDenominator, denominator)}) {
            box->setFocus();
            // Selecting and deleting is needed even though text is typed next: for an empty
            // denominator keyClicks types nothing, and the old value would stay in the box.
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
        }
        QTest::keyClick(form->edtDenominator, Qt::Key_Return);
        // An empty result would mean that nothing was converted, and the later look at the texts
        // would then prove nothing about a long result.
        EXPECT_FALSE(form->edtEquivalent->text().isEmpty());
    };
}

TEST(TitleBarWidth, HoldsTheBoldCaptionAndTheFramesButtons)
{
    QWidget window;
    // The font is asked for by widget class name, so the test follows the font that the
    // application gives to such title bars, then makes it bold.
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The bar's height stands for the width of one square button: with a height of 20, a caption
    // 100 wide needs at least 100 + 4 * 20 = 180.
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    for (const QString &caption : {QStringLiteral("Choose Function"), QStringLiteral("Tallivorne - Notify"),
                                  QStringLiteral("W").repeated(40)}) {
        // Four buttons (icon, minimize, maximize, close) beside the caption.
        EXPECT_GE(TitleBar::LeastWindowWidth(window, caption), metrics.horizontalAdvance(caption) + 4 * bar)
            << caption.toStdString();
    }
    // A fixed width big enough for the forty letters would pass the loop above; this shows that
    // the result follows the caption.
    EXPECT_LT(TitleBar::LeastWindowWidth(window, QStringLiteral("Notify")),
              TitleBar::LeastWindowWidth(window, QStringLiteral("Tallivorne - Notify")));
}

TEST_F(WindowCaptions, EachWindowShowsItsWholeCaption)
{
    const QRect area = qvGloPrc::WorkAreaOf(Window->screen());
    struct TCase {
        const char *Name;
        TOpen Open;
        QSize Designed;
    };
    // Calling box shows nothing yet: it returns a function that shows the message box when its row
    // is opened. The buttons are copied into it, since it outlives the call.
    const auto box = [](TMsgButtons buttons) {
        return [buttons] { ShowMessageBox(QStringLiteral("Done."), QStringLiteral("Tallivorne - Notify"), buttons); };
    };
    // A height of 0 sets no lower bound, as every window is at least that high.
    const QSize pickListSize(153, 0); // the width of its buttons
    const QSize confirmPopupSize(212, 173);
    // Rows with {} hold a default QSize, which is -1 by -1, so the two checks against the designed
    // size hold for any window and only the caption and the screen count.
    const TCase cases[] = {
        {"recently selected functions", Modeless(PickList(RecentlySelected, 0)), pickListSize},
        {"often used functions", Modeless(PickList(OftenUsed, 0)), pickListSize},
        {"any type function", Modeless(PickList(AnyType, 1)), pickListSize},
        {"Notify with no message", Modeless(Notify(Explained(QString()))), TfrmMultipleMsg::DesignedSize},
        {"Notify with a short message", Modeless(Notify(Explained(QStringLiteral("Not valid.")))),
         TfrmMultipleMsg::DesignedSize},
        {"Notify with gathered messages", Modeless(Notify([this] {
             // The message is put on the list before the request to show the list is posted, so it
             // is there when the request is handled.
             tMultMsg::MultMsgList().Add(QStringLiteral("Line T3."));
             Post(TCalcMessages::UM_ShowMultipleMessages);
         })),
         TfrmMultipleMsg::DesignedSize},
        {"message box with OK", Modal(box(TMsgButtons::Ok)), {}},
        {"message box with OK and Cancel", Modal(box(TMsgButtons::OkCancel)), {}},
        {"message box with Yes, No and Cancel", Modal(box(TMsgButtons::YesNoCancel)), {}},
        {"Erase Tape confirmation", Modal([this] {
             // The entry comes first, so that the question concerns a tape that holds something.
             Enter(QStringLiteral("5"));
             Click(Form().mniEditEraseTape);
         }),
         {}},
        {"save question", Modal([this] {
             Enter(QStringLiteral("5"));
             Click(Form().mniFileClose);
         }),
         {}},
        {"fewer decimal places question", Modeless([this] { return FewerDecimalsQuestion(); }), confirmPopupSize},
        {"total type question", Modeless([this] { return TotalTypeQuestion(); }), confirmPopupSize},
        {"Tools: Often Used Function List", Modal(ClickOn(Form().mniToolsOftenUsedFunctionList)), {582, 407}},
        {"Tools: Convert Fractions - Decimals - Time", Modal(ClickOn(Window->ToolsMenu().mniFractionsDecimals)), {}},
        {"Options: General Options", Modal(ClickOn(Form().mniGeneralOptions)), {}},
        {"Options: Label Auxiliary Tape", Modal([this] { LabelNewAuxiliaryTape(); }), {358, 128}},
        {"Help: About", Modal(ClickOn(Form().mniHelpAbout)), {}},
    };
    // This may follow the table because its rows hold only callables: no window opens until the
    // loop calls them, and by then each function list has an entry.
    Settings().AddRecentlySelectedFunction(QStringLiteral("abs"));
    Settings().SetOftenUsedFunctions({QStringLiteral("pi")});
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open([&c, &area](QWidget &window) {
            // The caption is read from the window itself, so a changed title is measured as it
            // stands and need not be repeated in the table.
            EXPECT_GE(window.width(), TitleBar::LeastWindowWidth(window, window.windowTitle()))
                << window.windowTitle().toStdString();
            EXPECT_GE(window.width(), c.Designed.width());
            EXPECT_GE(window.height(), c.Designed.height());
            // The frame is included here, unlike in the checks above, because the borders have to
            // fit on the screen too.
            EXPECT_LE(window.frameGeometry().width(), area.width());
        });
    }
    ExpectNoWindowLeft();
}

// Every window the user can resize, opened from the main window's menus:
// as it opens and dragged down to its least size, its caption shows whole
// in the title bar and every text of every page shows whole inside it.
TEST_F(WindowCaptions, EachWindowShowsEveryTextWholeAtItsLeastSize)
{
    // The printer is declared before the scope object that refers to it; locals are destroyed in
    // reverse order, so the scope ends while the printer still exists.
    const std::unique_ptr<TQtPlatformPrinter> pdfPrinter = TQtPlatformPrinter::Virtual();
    const PlatformPrinter::TScopedPrinter scoped(*pdfPrinter);
    struct TCase {
        const char *Name;
        TOpen Open;
        // What the user does in the window before it is looked at.
        TCheck Fill = nullptr;
    };
    // Four rows share this opener, and each call opens the converter anew. Their inputs reach the
    // limits of a signed 32-bit number: the widest time, 596523:14:07, is 596523 * 3600 + 14 * 60
    // + 7 = 2147483647 seconds.
    const TOpen converter = Modal(ClickOn(Window->ToolsMenu().mniFractionsDecimals));
    const TCase cases[] = {
        {"Insert: Often Used Function", Modeless([this] {
             Click(Form().mniInsertOftenUsedFunction);
             // The click only starts the opening; the window to be checked is the one this
             // function returns, so it is fetched after the click.
             return Picker().PickList();
         })},
        {"Insert: Statistical Non-Data Set Function", Modeless([this] {
             Click(Form().mniInsertStatisticsNonDataSetFunction);
             return Picker().PickList();
         })},
        {"Help: Explain Last Beep", Modeless(Notify(Explained(QStringLiteral("Not valid."))))},
        {"fewer decimal places question", Modeless([this] { return FewerDecimalsQuestion(); })},
        {"total type question", Modeless([this] { return TotalTypeQuestion(); })},
        {"File: Page Layout", Modal(FileItem(Form().mniFilePageLayout))},
        {"File: Print Preview", Modal(FileItem(Form().mniFilePrintPreview))},
        {"Tools: Convert Fractions - Decimals - Time", converter},
        {"converter: sixteenths of 1234.5", converter, Converting(QStringLiteral("1234.5"), QStringLiteral("16"))},
        {"converter: the widest fraction", converter,
         Converting(QStringLiteral("-2147483647.5"), QStringLiteral("2147483647"))},
        {"converter: the widest time", converter, Converting(QStringLiteral("-596523:14:07"), QString())},
        {"Tools: Often Used Function List", Modal(ClickOn(Form().mniToolsOftenUsedFunctionList))},
        {"Options: General Options", Modal(ClickOn(Form().mniGeneralOptions))},
        {"Options: Label Auxiliary Tape", Modal([this] { LabelNewAuxiliaryTape(); })},
        {"Help: Contents", Modeless([this] {
             Click(Window->HelpMenu().HelpContents1);
             return static_cast<QWidget *>(HelpSystem::HelpWindow());
         })},
        {"Help: About", Modal(ClickOn(Form().mniHelpAbout))},
    };
    // A short and a long name, so that the list also has to fit a wide row.
    Settings().SetOftenUsedFunctions({QStringLiteral("pi"), QStringLiteral("InverseOfPZscore")});
    Enter(QStringLiteral("12"));
    // The size and the page go into the trace, because the same checks run twice for each window
    // and once for each of its pages.
    const auto check = [](QWidget &window, const char *size) {
        SCOPED_TRACE(size);
        TextsWhole::ExpectCaptionWhole(window);
        TextsWhole::ForEachPage(window, [&window](const QString &page) {
            SCOPED_TRACE(page.toStdString());
            TextsWhole::ExpectTextsWhole(window);
        });
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open([&c, &check](QWidget &window) {
            // Filling comes before both checks, so the typed texts and their results are measured
            // at either size. Rows without a Fill are looked at as they opened.
            if (c.Fill)
                c.Fill(window);
            check(window, "as it opens");
            // Dragged smaller than it may be, it stops at its least size.
            window.resize(1, 1);
            // Qt lays a window out again through posted events, so the texts have their final
            // places only after these have run.
            RunPosted();
            // Qt raises a size below the minimum to the minimum, so 1 by 1 ends exactly there. A
            // window with no least size reports 0 by 0 and fails here.
            EXPECT_EQ(window.size(), window.minimumSize());
            check(window, "at its least size");
        });
    }
    // Comes before the last check, so that a help window still open is not taken for one left
    // behind.
    HelpSystem::CloseHelpWindow();
    ExpectNoWindowLeft();
}

} // namespace
