// Tab and Shift+Tab in the main window and in every window the user opens
// from it: each walks through every control that takes the keyboard, in
// the order the controls are laid out, leaves each one and comes round
// again. A tape or table takes Tab for its own cells: a walk that reaches
// one ends there.
#include "MenuWindowsFixture.h"

#include "CalcDisplay.h"
#include "CalcHelpMenu.h"
#include "CalcMemoryMenu.h"
#include "CalcToolsMenu.h"
#include "HelpSystem.h"
#include "PlatformPrinter.h"
#include "ShowMessageBox.h"
#include "TextsWhole.h"
#include "tExtGridView.h"
#include "tExtGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr quint32 AnyType = 0;
constexpr quint32 OftenUsed = 32768;
constexpr quint32 RecentlySelected = 65536;

// More presses than any window has controls.
constexpr int MostPresses = 80;

std::string NameOf(const QWidget *control)
{
    if (!control)
        return "nothing";
    QString name = control->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(control->metaObject()->className());
    if (const auto *button = qobject_cast<const QAbstractButton *>(control); button && !button->text().isEmpty())
        name += QStringLiteral(" \"") + button->text() + QStringLiteral("\"");
    return name.toStdString();
}

std::string NamesOf(const std::vector<QWidget *> &controls)
{
    std::string names;
    for (const QWidget *control : controls)
        names += (names.empty() ? "" : ", ") + NameOf(control);
    return names;
}

// A tape or table view that keeps Tab and Shift+Tab for its cells.
bool KeepsTab(const QWidget *control)
{
    const auto *view = qobject_cast<const TZor_ExtStringGridView *>(control);
    return view && view->HasGrid() && (view->Grid().Options() & goTabs);
}

// What a control stands for in the walk: a radio button for the radio
// buttons it excludes, which arrows move between; any other control for
// itself.
const QObject *StopOf(const QWidget *control)
{
    const auto *radio = qobject_cast<const QRadioButton *>(control);
    if (!radio)
        return control;
    if (radio->group() && radio->group()->exclusive())
        return radio->group();
    return radio->autoExclusive() ? radio->parentWidget() : control;
}

// Whether another control lies over the middle of the control.
bool Covered(QWidget &window, const QWidget &control)
{
    const QWidget *top = window.childAt(control.mapTo(&window, control.rect().center()));
    return top && top != &control && !control.isAncestorOf(top);
}

// The controls of the window that take the keyboard now, by Tab or by a
// click: shown, enabled, in sight, not handing their focus on to another
// control. A label whose text can be selected takes a click, but is no
// control.
std::vector<QWidget *> KeyboardControls(QWidget &window)
{
    std::vector<QWidget *> controls;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (control->window() != &window || !control->isVisible() || !control->isEnabled() || control->focusProxy()
            || control->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel *>(control) || Covered(window, *control))
            continue;
        controls.push_back(control);
    }
    return controls;
}

// The steps of a walk from the control that has the keyboard: each control
// the keyboard went to, in turn, until it came back to the first, reached
// a control that keeps Tab, or stayed where it was. Tab goes through the
// links of a text browser before it leaves it; a window of one control
// keeps the keyboard there.
struct TWalk {
    std::vector<QWidget *> Stops;
    bool Round = false;          // came back to the first control
    QWidget *Kept = nullptr;     // the tape or table it ended on
    QWidget *Trapped = nullptr;  // the control the key did not leave
};

TWalk Walk(QWidget &window, bool forward)
{
    constexpr int MostLinks = 500;
    TWalk walk;
    QWidget *first = window.focusWidget();
    walk.Stops.push_back(first);
    int stayed = 0;
    for (int i = 0; i < MostPresses + MostLinks; ++i) {
        QWidget *at = window.focusWidget();
        if (forward)
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        else
            QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        for (int j = 0; j < 3; ++j) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QWidget *now = window.focusWidget();
        if (now == at && qobject_cast<QTextBrowser *>(at) && ++stayed < MostLinks)
            continue;
        stayed = 0;
        if (now == at) {
            if (walk.Stops.size() == 1)
                walk.Round = true;
            else
                walk.Trapped = at;
            break;
        }
        if (now == first) {
            walk.Round = true;
            break;
        }
        if (KeepsTab(now)) {
            walk.Kept = now;
            break;
        }
        walk.Stops.push_back(now);
    }
    return walk;
}

// Reading order: a control after another lies below it, or beside it to
// its right, or above it in a column further right; never up and to the
// left of it, nor to its left in the same row.
bool ReadsAfter(const QWidget &before, const QWidget &after)
{
    const QRect a(before.mapToGlobal(QPoint(0, 0)), before.size());
    const QRect b(after.mapToGlobal(QPoint(0, 0)), after.size());
    const bool sameRow = b.top() <= a.bottom() && a.top() <= b.bottom();
    if (sameRow)
        return b.left() >= a.left();
    return b.top() > a.top() || b.left() > a.right();
}

class TabOrder : public MenuWindowsFixture {
protected:
    // Walks the window with Tab from the control that has the keyboard
    // round to it, or, where Tab ends on a tape or table, on to it and with
    // Shift+Tab from the first control back to it; then with Shift+Tab the
    // whole way back. Every control that takes the keyboard, but those kept
    // out, is reached once each way, in reading order.
    void ExpectWalksRound(QWidget &window, const QStringList &keptOut)
    {
        std::vector<QWidget *> expected;
        for (QWidget *control : KeyboardControls(window))
            if (!keptOut.contains(control->objectName()) && !KeepsTab(control))
                expected.push_back(control);
        if (!window.focusWidget()) {
            // Not active yet: activating it gives its first control the keyboard.
            QApplication::setActiveWindow(&window);
            RunPosted();
        }
        QWidget *first = window.focusWidget();
        ASSERT_NE(first, nullptr) << "no control has the keyboard";

        const TWalk forward = Walk(window, true);
        std::string walked = "Tab walks " + NamesOf(forward.Stops);
        EXPECT_EQ(forward.Trapped, nullptr) << "Tab does not leave " << NameOf(forward.Trapped) << "; " << walked;
        EXPECT_TRUE(forward.Round || forward.Kept) << "Tab does not come round; " << walked;
        if (forward.Trapped)
            return;
        // The controls between the tape's or table's two ends, in order.
        std::vector<QWidget *> walk = forward.Stops;
        if (forward.Kept) {
            first->setFocus(Qt::BacktabFocusReason);
            RunPosted();
            const TWalk before = Walk(window, false);
            walked += "; Shift+Tab walks " + NamesOf(before.Stops);
            EXPECT_EQ(before.Trapped, nullptr) << "Shift+Tab does not leave " << NameOf(before.Trapped);
            EXPECT_EQ(before.Kept, forward.Kept) << walked;
            walk.assign(before.Stops.rbegin(), before.Stops.rend() - 1);
            walk.insert(walk.end(), forward.Stops.begin(), forward.Stops.end());
        }
        std::set<const QObject *> reached;
        for (QWidget *stop : walk)
            EXPECT_TRUE(reached.insert(StopOf(stop)).second) << NameOf(stop) << " reached twice; " << walked;
        for (QWidget *control : expected)
            EXPECT_TRUE(reached.count(StopOf(control))) << "Tab never reaches " << NameOf(control) << "; " << walked;
        // Round the walk, reading order breaks once: from the last control
        // back to the first.
        std::vector<QWidget *> round = walk;
        if (forward.Kept)
            round.push_back(forward.Kept);
        std::vector<std::string> breaks;
        for (size_t i = 0; i < round.size() && round.size() > 2; ++i)
            if (!ReadsAfter(*round[i], *round[(i + 1) % round.size()]))
                breaks.push_back(NameOf(round[(i + 1) % round.size()]) + " after " + NameOf(round[i]));
        EXPECT_LE(breaks.size(), 1u) << "out of reading order: " << ::testing::PrintToString(breaks) << "; "
                                     << walked;

        // Shift+Tab goes the whole way back.
        std::vector<QWidget *> back;
        if (forward.Kept) {
            back.assign(walk.rbegin(), walk.rend());
        } else {
            back.push_back(walk.front());
            back.insert(back.end(), walk.rbegin(), walk.rend() - 1);
        }
        back.front()->setFocus(Qt::BacktabFocusReason);
        RunPosted();
        const TWalk backward = Walk(window, false);
        EXPECT_EQ(backward.Trapped, nullptr) << "Shift+Tab does not leave " << NameOf(backward.Trapped);
        EXPECT_EQ(backward.Kept, forward.Kept);
        EXPECT_EQ(NamesOf(backward.Stops), NamesOf(back)) << "Shift+Tab against " << walked;
    }
    // The walk on each page of the window's tab widgets, each from the
    // page's tab.
    void ExpectEachPageWalksRound(QWidget &window, const QStringList &keptOut)
    {
        TextsWhole::ForEachPage(window, [&](const QString &page) {
            SCOPED_TRACE(page.toStdString());
            if (!page.isEmpty()) {
                auto *bar = window.findChild<QTabWidget *>()->tabBar();
                bar->setFocus(Qt::TabFocusReason);
                RunPosted();
            }
            ExpectWalksRound(window, keptOut);
        });
    }
};

TEST_F(TabOrder, EachWindowWalksRoundEveryControlBothWays)
{
    const std::unique_ptr<TQtPlatformPrinter> pdfPrinter = TQtPlatformPrinter::Virtual();
    const PlatformPrinter::TScopedPrinter scoped(*pdfPrinter);
    const auto box = [](TMsgButtons buttons) {
        return [buttons] { ShowMessageBox(QStringLiteral("Done."), QStringLiteral("Tallivorne - Notify"), buttons); };
    };
    struct TCase {
        const char *Name;
        TOpen Open;
        // Controls the user reaches by other ways only.
        QStringList KeptOut;
    };
    const TCase cases[] = {
        {"recently selected functions", Modeless(PickList(RecentlySelected, 0)), {}},
        {"Insert: Often Used Function", Modeless(PickList(OftenUsed, 0)), {}},
        {"any type function", Modeless(PickList(AnyType, 1)), {}},
        {"Help: Explain Last Beep", Modeless(Notify(Explained(QStringLiteral("Not valid.")))), {}},
        {"message box with OK", Modal(box(TMsgButtons::Ok)), {}},
        {"message box with Yes, No and Cancel", Modal(box(TMsgButtons::YesNoCancel)), {}},
        {"Erase Tape confirmation", Modal([this] {
             Enter(QStringLiteral("5"));
             Click(Form().mniEditEraseTape);
         }),
         {}},
        {"fewer decimal places question", Modeless([this] { return FewerDecimalsQuestion(); }), {}},
        {"total type question", Modeless([this] { return TotalTypeQuestion(); }), {}},
        // Its print-order strip is moved with the mouse only.
        {"File: Page Layout", Modal(FileItem(Form().mniFilePageLayout)), {QStringLiteral("grdColsToPrint")}},
        {"File: Print Preview", Modal(FileItem(Form().mniFilePrintPreview)), {}},
        {"Tools: Convert Fractions - Decimals - Time", Modal(ClickOn(Window->ToolsMenu().mniFractionsDecimals)),
         {}},
        {"Tools: Often Used Function List", Modal(ClickOn(Form().mniToolsOftenUsedFunctionList)), {}},
        {"Options: General Options with a fixed number of decimal places", Modal([this] {
             Settings().SetStartupDecimals(2);
             Click(Form().mniGeneralOptions);
         }),
         {}},
        // The number, hidden while Float is chosen, is reached by choosing
        // the fixed number.
        {"Options: General Options with floating decimal places", Modal([this] {
             Settings().SetStartupDecimals(99);
             Click(Form().mniGeneralOptions);
         }),
         {QStringLiteral("spnFixedNumberOfDecimalPlaces")}},
        {"Options: Label Auxiliary Tape", Modal([this] { LabelNewAuxiliaryTape(); }), {}},
        {"Help: Contents", Modeless([this] {
             Click(Window->HelpMenu().HelpContents1);
             return static_cast<QWidget *>(HelpSystem::HelpWindow());
         }),
         {}},
        {"Help: About", Modal(ClickOn(Form().mniHelpAbout)), {}},
    };
    Settings().AddRecentlySelectedFunction(QStringLiteral("abs"));
    Settings().SetOftenUsedFunctions({QStringLiteral("pi"), QStringLiteral("InverseOfPZscore")});
    Enter(QStringLiteral("12"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open([this, &c](QWidget &window) { ExpectEachPageWalksRound(window, c.KeptOut); });
    }
    HelpSystem::CloseHelpWindow();
    ExpectNoWindowLeft();
}

// The pages in view: the current tab of each tab widget shown.
std::string ShownPages(QWidget &window)
{
    QStringList tabs;
    for (const QTabWidget *pages : window.findChildren<QTabWidget *>())
        if (pages->isVisible())
            tabs << pages->tabText(pages->currentIndex());
    return tabs.join(u'/').toStdString();
}

void PressPageKey(QWidget &window, bool next)
{
    if (next)
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    else
        QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
}

// Ctrl+Tab, then Ctrl+Shift+Tab, from every control that takes the keyboard
// on every page of the window: the first shows another page, the second
// the page before it again. The controls the keys did not turn, each with
// the key and the page it was on.
std::vector<std::string> ControlsThatKeepThePage(QWidget &window)
{
    std::vector<std::string> kept;
    TextsWhole::ForEachPage(window, [&](const QString &) {
        for (QWidget *control : KeyboardControls(window)) {
            if (!control->isVisible())
                continue;
            control->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() != control)
                continue;
            const std::string shown = ShownPages(window);
            const std::string where = NameOf(control) + " on " + shown;
            PressPageKey(window, true);
            if (ShownPages(window) == shown) {
                kept.push_back("Ctrl+Tab from " + where);
                continue;
            }
            PressPageKey(window, false);
            if (ShownPages(window) != shown) {
                kept.push_back("Ctrl+Shift+Tab after Ctrl+Tab from " + where + " shows " + ShownPages(window));
                TextsWhole::ShowPagesHolding(*control);
                QCoreApplication::processEvents();
            }
        }
    });
    return kept;
}

// Ctrl+Tab (or Ctrl+Shift+Tab) pressed again and again from the page shown:
// the pages it shows until it is back, each once.
std::vector<std::string> PagesRound(QWidget &window, bool next)
{
    std::vector<std::string> round{ShownPages(window)};
    for (int i = 0; i < MostPresses; ++i) {
        PressPageKey(window, next);
        const std::string shown = ShownPages(window);
        if (shown == round.front())
            break;
        if (std::find(round.begin(), round.end(), shown) != round.end()) {
            round.push_back(shown + " again");
            break;
        }
        round.push_back(shown);
    }
    return round;
}

// Every window with pages: Ctrl+Tab and Ctrl+Shift+Tab turn its pages from
// every control, a list of colour elements or a grid of columns as much
// as a check box or a button below the pages.
TEST_F(TabOrder, CtrlTabTurnsThePagesFromEveryControl)
{
    const std::unique_ptr<TQtPlatformPrinter> pdfPrinter = TQtPlatformPrinter::Virtual();
    const PlatformPrinter::TScopedPrinter scoped(*pdfPrinter);
    const struct {
        const char *Name;
        TOpen Open;
    } cases[] = {
        {"Options: General Options", Modal([this] {
             Settings().SetStartupDecimals(2);
             Click(Form().mniGeneralOptions);
         })},
        {"File: Page Layout", Modal(FileItem(Form().mniFilePageLayout))},
        {"File: Page Layout with a results table", Modal([this] {
             Click(Form().mniOptionsEnableTable);
             FileItem(Form().mniFilePageLayout)();
         })},
        {"Help: Contents", Modeless([this] {
             Click(Window->HelpMenu().HelpContents1);
             return static_cast<QWidget *>(HelpSystem::HelpWindow());
         })},
    };
    Enter(QStringLiteral("12"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open([](QWidget &window) {
            if (!window.focusWidget()) {
                QApplication::setActiveWindow(&window);
                RunPosted();
            }
            const std::vector<std::string> kept = ControlsThatKeepThePage(window);
            EXPECT_TRUE(kept.empty()) << ::testing::PrintToString(kept);

            // From the first page round every page the tabs offer, each
            // once, and back the same way in reverse.
            auto *outer = window.findChild<QTabWidget *>();
            TextsWhole::ShowPagesHolding(*outer->widget(0));
            outer->widget(0)->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            const std::vector<std::string> round = PagesRound(window, true);
            std::vector<std::string> back = PagesRound(window, false);
            std::reverse(back.begin() + 1, back.end());
            EXPECT_EQ(back, round);
            const std::string walked = ::testing::PrintToString(round);
            for (QTabWidget *pages : window.findChildren<QTabWidget *>())
                for (int i = 0; i < pages->count(); ++i) {
                    if (!pages->isTabEnabled(i) || !pages->isTabVisible(i))
                        continue;
                    const std::string tab = pages->tabText(i).toStdString();
                    EXPECT_TRUE(std::any_of(round.begin(), round.end(), [&](const std::string &shown) {
                        return (u'/' + QString::fromStdString(shown) + u'/').contains(u'/' + pages->tabText(i) + u'/');
                    })) << tab << " never shows: " << walked;
                }
        });
    }
    HelpSystem::CloseHelpWindow();
    ExpectNoWindowLeft();
}

// The main window: from a control of the status area, Tab goes through the
// others to the tabs of the documents and of the document's pages where
// they show, and to the tape or table, which keeps Tab for its cells;
// Shift+Tab goes back through the keypad's angle buttons where they show.
// In front of the status controls, the table's and the memory recall's
// boxes take their place. Each case goes on from the one before.
TEST_F(TabOrder, TheMainWindowWalksToTheTapeBothWays)
{
    struct TCase {
        const char *Name;
        std::function<void()> Show;
        std::function<QWidget *()> Start;
    };
    const auto lineBox = [this] { return static_cast<QWidget *>(Form().mmoTapeLineNum); };
    const TCase cases[] = {
        {"the main tape alone", [] {}, lineBox},
        {"two documents, the second with its memory tape",
         [this] {
             NewDocument();
             Window->MemoryMenu().EnableMemory(true);
         },
         lineBox},
        {"the Log-Trig keys",
         [this] {
             Click(Form().mniOptionsHideLowerKeypadBtns);
             Form().pgeKeypad->setCurrentWidget(Form().tshLogTrig);
         },
         [this] { return static_cast<QWidget *>(Form().rbtnKpDegrees); }},
        {"the results table with its column-total box",
         [this] {
             Click(Form().mniOptionsEnableTable);
             Click(Form().mniViewResultsTable);
             Window->Display().ShowTableColTotalControls(true);
         },
         [this] { return static_cast<QWidget *>(Form().spnTableColTotDecimals); }},
        {"the memory recall's line box",
         [this] {
             Window->MemoryMenu().EnableMemory(true);
             RunPosted();
             View().setFocus();
             Type(QStringLiteral("5"));
             QTest::mouseClick(Form().btnMemPlusEntry, Qt::LeftButton);
             DeliverTypedKeys();
             Press(Qt::Key_Return);
             Q_EMIT Form().mnuMemory->aboutToShow();
             RunPosted();
             Click(Form().mniMemoryMemEntryToEntry);
         },
         [this] { return static_cast<QWidget *>(Form().edtMemLineNum); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Show();
        RunPosted();
        QWidget *start = c.Start();
        ASSERT_TRUE(start->isVisible());
        start->setFocus(Qt::ShortcutFocusReason);
        RunPosted();
        ExpectWalksRound(*Window, {});
    }
}

} // namespace
