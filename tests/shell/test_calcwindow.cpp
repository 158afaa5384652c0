// The main window: start-up, what the "UI_" events show, its lifecycle and
// the posted messages that edit the tape.
#include "WindowFixture.h"

#include "CalcDisplay.h"
#include "SimKeys.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvMsgSto.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"
#include "zorspin.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>

#include <functional>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in QString's own
// namespace, the global one; inside the unnamed namespace below the lookup would miss it. A failed
// comparison then prints the text in quotes, so leading blanks and empty strings can be seen.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Adds event sending to the shared window fixture. Tests call Open() first, because Window,
// Form(), Tape() and the other accessors need a window that exists.
class CalcWindow : public WindowFixture {
protected:
    // Sends a "UI_" event as the open-documents manager does.
    void Send(const QString &event, const TMedParam &in)
    {
        // Handle must report the event as handled. The argument goes in by address and no result
        // is asked for, hence the nullptr. A fatal assertion in a helper returns from the helper
        // alone, so the calling test runs on after a failure here.
        ASSERT_TRUE(Window->Mediator().Handle(event, &in, nullptr)) << event.toStdString();
    }
    int LinesAfter(int message, int lParam)
    {
        Post(message, lParam);
        DeliverTypedKeys();
        return Tape().Rows().LineCount();
    }
};

TEST_F(CalcWindow, StartsWithOneUntitledDocumentAndItsState)
{
    Open();
    ASSERT_NE(Window->Files(), nullptr);
    EXPECT_EQ(Files().GetDocumentTabCount(), 1);
    // With a single document the tab bar is hidden, although the page control already counts one
    // tab.
    EXPECT_FALSE(Form().pgeFilesPageControl->tabBar()->isVisible());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - Untitled(1)"));
    // The stored title is the part of the caption behind "Tallivorne - ".
    EXPECT_EQ(Window->State().ApplicationTitle, QStringLiteral("Untitled(1)"));
    EXPECT_EQ(Form().pnlDataEntry->text(), QStringLiteral("Auto start new calc"));
    EXPECT_EQ(Form().pnlTotalType->text(), QStringLiteral("Total Type: Decimal"));
    EXPECT_EQ(Form().pnlRadiansDegrees->text(), QStringLiteral("Degrees"));
    EXPECT_EQ(Form().lblRoundingMethod->text(), QStringLiteral("Up"));
    EXPECT_EQ(Form().spnDecimals->value(), 2);
    EXPECT_FALSE(Form().chkDecimalFloat->isChecked());
    EXPECT_EQ(Form().mmoTapeLineNum->text(), QStringLiteral("1"));
    EXPECT_EQ(Form().lblTapeLineCount->text(), QStringLiteral("1"));
    // Made at creation: the Memory menu off, the table menus hidden.
    EXPECT_FALSE(Form().mnuEditTable->menuAction()->isVisible());
    EXPECT_FALSE(Form().mnuConfigTable->menuAction()->isVisible());
}

TEST_F(CalcWindow, TypingASeriesShowsTheLineItsCountAndTheTotal)
{
    Open();
    Enter(QStringLiteral("12+7"));
    // The plus ends the first entry and Enter closes the series: 12 + 7 gives the total 19.00 at
    // the two start-up decimals. The mark before the bar tells the kind of line: blank for an
    // entry, "=" for the rule, "T" for the total. The blank line that waits for the next entry
    // counts too, which makes five.
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+7.00"),
                                    QStringLiteral("=|=========="), QStringLiteral("T|19.00"), QStringLiteral(" |")}));
    // The focus on the blank line after the total.
    EXPECT_EQ(Form().mmoTapeLineNum->text(), QStringLiteral("5"));
    EXPECT_EQ(Form().lblTapeLineCount->text(), QStringLiteral("5"));
}

// Options > Format Numbers > Show Thousandth Separators, "1.2345" Enter,
// "2" Enter (the new series closes the first with a zero total), the Z T
// key: each zero total groups its decimals as the entries do, and the
// separators turned off and on again rewrite them with every entry.
TEST_F(CalcWindow, AZeroTotalGroupsItsDecimalsAsTheEntriesDo)
{
    Open();
    QAction *thousandths = Form().mniOptionsFNShowThousandthSeps;
    Click(thousandths);
    ASSERT_TRUE(thousandths->isChecked());
    // The keys that follow are meant for the tape, so the focus goes back to it after the menu
    // command.
    View().setFocus();
    Enter(QStringLiteral("1.2345"));
    Enter(QStringLiteral("2"));
    QTest::mouseClick(Form().btnZeroTotal, Qt::LeftButton);
    DeliverTypedKeys();
    // The four decimals of 1.2345 set the width for the whole tape: the typed 2 becomes 2.000 0
    // and both zero totals become 0.000 0, with the blank after the third decimal.
    const QStringList grouped = {" |+1.234 5", "=|==========", "T|1.234 5", "Z|0.000 0", " |+2.000 0",
                                 "=|==========", "T|2.000 0", "Z|0.000 0", " |"};
    EXPECT_EQ(Lines(), grouped);
    Click(thousandths);
    ASSERT_FALSE(thousandths->isChecked());
    QStringList plain = grouped;
    // The first two characters are left alone because the mark of an entry line is itself a blank:
    // " |+1.234 5" splits into " |" and "+1.234 5" and comes out as " |+1.2345". Removing blanks
    // from the whole line would lose the mark.
    for (QString &line : plain)
        line = line.left(2) + line.mid(2).remove(u' ');
    EXPECT_EQ(Lines(), plain);
    Click(thousandths);
    EXPECT_EQ(Lines(), grouped);
}

// Roots typed on the tape keep all 18 digits at the ends of the range: the
// root operator, curt and the power 1/3 inside an expression, and the root
// functions. Each case in a new document with floating decimals.
// References from bc -l.
TEST_F(CalcWindow, RootsTypedOnTheTapeKeepEveryDigitAtTheEndsOfTheRange)
{
    Open();
    // 99 stands for floating decimals. It is a start-up value, taken up by documents made
    // afterwards, which is why the loop opens a new tape for each case and then asserts that the
    // series has 99.
    qxGloObj::ApplControlData()->SetStartupDecimals(99);
    struct TCase {
        QStringList Entries;
        QString Total;
    };
    // The strings in Entries are typed one after another, each ended with Enter, so R3 takes the
    // third root of the entry before it. For 2E4000 = 20E3999 the root is the cube root of 20,
    // 2.7144..., with the exponent 3999 / 3 = 1333. The root of 1E-30 is 1E-15 and is expected
    // written out, without an exponent.
    const TCase cases[] = {
        {{QStringLiteral("2E4000"), QStringLiteral("R3")}, QStringLiteral("2.71441761659490657E1333")},
        {{QStringLiteral("2E-30"), QStringLiteral("R3")}, QStringLiteral("1.25992104989487316E-10")},
        {{QStringLiteral("(curt(1.1E4932))")}, QStringLiteral("1.03228011545636716E1644")},
        {{QStringLiteral("(9.87654321E3000^(1/3))")}, QStringLiteral("2.14553196579922807E1000")},
        {{QStringLiteral("(sqrt(7.7E-4931))")}, QStringLiteral("8.77496438739212206E-2466")},
        {{QStringLiteral("sqrt(1E-30)")}, QStringLiteral("0.000000000000001")},
        {{QStringLiteral("CubeRoot 7.7E-4931")}, QStringLiteral("4.25432086511500578E-1644")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Entries.join(u' ').toStdString());
        Click(Form().mniFileNewTape);
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
        ASSERT_EQ(Tape().CurrentSeriesDecimalPlaces(), 99);
        for (const QString &entry : c.Entries)
            Enter(entry);
        // A refused entry would leave a message here; an empty one shows that the total comes from
        // the entries as typed.
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        const QStringList lines = Lines();
        // The last line is the blank one for the next entry and the total stands just before it.
        // The size is asserted first, since the index below would be out of range on a shorter
        // tape.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.at(lines.size() - 2).toStdString(), "T|" + c.Total.toStdString());
    }
}

// --- The "UI_" events ------------------------------------------------------

struct TUIEventCase {
    const char *Name;
    // Send and Check take the window as a parameter, so the table can hold plain functions and the
    // helpers below can build them without access to the fixture.
    std::function<void(TfrmCalc &)> Send;
    std::function<void(TfrmCalc &)> Check;
};

// The result of Handle is not looked at here; whether the event worked is decided by the Check of
// the case.
void SendEvent(TfrmCalc &window, const char *event, const TMedParam &in)
{
    window.Mediator().Handle(QString::fromLatin1(event), &in, nullptr);
}

// The lambda keeps the pointer, not a copy of the text, so the event name has to outlive it, as a
// string literal does. The TMedBoolean is made anew on each call and lives until SendEvent
// returns.
std::function<void(TfrmCalc &)> Boolean(const char *event, bool value)
{
    return [event, value](TfrmCalc &w) { SendEvent(w, event, TMedBoolean(value)); };
}

// The menu item is given as a pointer to a member of TCalcForm and looked up in the form when the
// check runs, not when the table is built.
std::function<void(TfrmCalc &)> Checked(QAction *TCalcForm::*item, bool value)
{
    return [item, value](TfrmCalc &w) { EXPECT_EQ((w.Form().*item)->isChecked(), value); };
}

TEST_F(CalcWindow, EveryUIEventShowsWhatItCarries)
{
    Open();
    // The cases run in this order on one window, and what a case leaves behind is the start of the
    // next. Several depend on it: "annotations off" has something to turn off, and the column
    // decimals need the column total shown by the case before. Keep the order when adding or
    // moving cases.
    const std::vector<TUIEventCase> cases = {
        {"annotations", Boolean("UI_ShowAnnotationsState", true), Checked(&TCalcForm::mniConfigTapeAnnotations, true)},
        {"line numbers", Boolean("UI_ShowLineNumbersState", true), Checked(&TCalcForm::mniConfigTapeLineNumbers, true)},
        {"links", Boolean("UI_ShowLinksState", true), Checked(&TCalcForm::mniConfigTapeLinks, true)},
        {"running total", Boolean("UI_ShowRunningTotalState", true), Checked(&TCalcForm::mniConfigTapeRunningTotal, true)},
        {"table columns", Boolean("UI_ShowTableColumnsState", true),
         Checked(&TCalcForm::mniConfigTapeShowTableColumns, true)},
        {"table annotations", Boolean("gstrUI_ShowTableAnnotationsState", true),
         Checked(&TCalcForm::mniConfigTableEnableAnnotations, true)},
        {"table line numbers", Boolean("gstrUI_ShowTableLineNumbersState", true),
         Checked(&TCalcForm::mniConfigTableShowLineNumbers, true)},
        {"annotations off", Boolean("UI_ShowAnnotationsState", false),
         Checked(&TCalcForm::mniConfigTapeAnnotations, false)},
        {"thousand separators", Boolean("UI_ShowThousandSeparatorState", true),
         [](TfrmCalc &w) {
             EXPECT_TRUE(w.Form().mniOptionsFNShowThousandSeps->isChecked());
             // The event does more than tick the menu item: it also changes the setting in the
             // shared control data, and both are checked.
             EXPECT_TRUE(qxGloObj::ApplControlData()->ShowingThousandSeparator()) << "stored as the setting";
         }},
        {"thousandth separators", Boolean("UI_ShowThousandthSeparatorState", true),
         [](TfrmCalc &w) {
             EXPECT_TRUE(w.Form().mniOptionsFNShowThousandthSeps->isChecked());
             EXPECT_TRUE(qxGloObj::ApplControlData()->ShowingThousandthSeparator());
         }},
        {"line number", [](TfrmCalc &w) { SendEvent(w, "UI_ShowTapeLineNum", TMedInteger(27)); },
         [](TfrmCalc &w) { EXPECT_EQ(w.Form().mmoTapeLineNum->text(), QStringLiteral("27")); }},
        {"a line number of five digits shows whole",
         [](TfrmCalc &w) { SendEvent(w, "UI_ShowTapeLineNum", TMedInteger(10000)); },
         [](TfrmCalc &w) { EXPECT_EQ(w.Form().mmoTapeLineNum->text(), QStringLiteral("10000")); }},
        {"line count", [](TfrmCalc &w) { SendEvent(w, "UI_ShowTapeLineCount", TMedInteger(31)); },
         [](TfrmCalc &w) { EXPECT_EQ(w.Form().lblTapeLineCount->text(), QStringLiteral("31")); }},
        {"memory line", [](TfrmCalc &w) { SendEvent(w, "UI_ShowMemTapeLineNum", TMedInteger(4)); },
         [](TfrmCalc &w) { EXPECT_EQ(w.Form().edtMemLineNum->text(), QStringLiteral("4")); }},
        {"total type", [](TfrmCalc &w) { SendEvent(w, "UI_ShowTapeTotalType", TMedString(QStringLiteral("T3"))); },
         [](TfrmCalc &w) {
             EXPECT_EQ(w.Form().pnlTotalType->text(), QStringLiteral("Total Type: hh:mm:ss"));
             EXPECT_TRUE(w.Form().mniOptionsTotalTypehhmmss->isChecked());
             EXPECT_FALSE(w.Form().mniOptionsTotalTypeDecimal->isChecked());
         }},
        {"unknown total type", [](TfrmCalc &w) { SendEvent(w, "UI_ShowTapeTotalType", TMedString(QStringLiteral("XX"))); },
         [](TfrmCalc &w) {
             // The case before left hh:mm:ss checked. An unknown code leaves nothing after the
             // label's prefix, while the menu falls back to Decimal.
             EXPECT_EQ(w.Form().pnlTotalType->text(), QStringLiteral("Total Type: "));
             EXPECT_TRUE(w.Form().mniOptionsTotalTypeDecimal->isChecked());
         }},
        {"radians", [](TfrmCalc &w) { SendEvent(w, "UI_ShowTrigUnits", TMedChar(u'R')); },
         [](TfrmCalc &w) {
             EXPECT_EQ(w.Form().pnlRadiansDegrees->text(), QStringLiteral("Radians"));
             EXPECT_TRUE(w.Form().rbtnKpRadians->isChecked());
             EXPECT_TRUE(w.Form().mniOptionsRadians->isChecked());
         }},
        {"degrees", [](TfrmCalc &w) { SendEvent(w, "UI_ShowTrigUnits", TMedChar(u'D')); },
         [](TfrmCalc &w) {
             EXPECT_EQ(w.Form().pnlRadiansDegrees->text(), QStringLiteral("Degrees"));
             EXPECT_TRUE(w.Form().rbtnKpDegrees->isChecked());
             EXPECT_TRUE(w.Form().mniOptionsDegrees->isChecked());
         }},
        {"a blank angle letter: radians shown, degrees checked",
         [](TfrmCalc &w) { SendEvent(w, "UI_ShowTrigUnits", TMedChar(u' ')); },
         [](TfrmCalc &w) {
             // Coming from degrees, the blank letter moves the panel and the keypad button to
             // radians, whereas the menu has degrees checked. The three controls do not have to
             // agree for a letter that is neither R nor D.
             EXPECT_EQ(w.Form().pnlRadiansDegrees->text(), QStringLiteral("Radians"));
             EXPECT_TRUE(w.Form().rbtnKpRadians->isChecked());
             EXPECT_TRUE(w.Form().mniOptionsDegrees->isChecked());
         }},
        {"data entry", [](TfrmCalc &w) { SendEvent(w, "gstrUI_ShowTapeDataEntryOptionValue", TMedInteger(3)); },
         [](TfrmCalc &w) { EXPECT_EQ(w.Form().pnlDataEntry->text(), QStringLiteral("Enter key starts new calc")); }},
        {"adding machine in cents mode",
         [](TfrmCalc &w) {
             // The mode is set before the event is sent, because the text shown for option 5
             // depends on it at that moment.
             qxGloObj::ApplControlData()->SetAMCentsMode(true);
             SendEvent(w, "gstrUI_ShowTapeDataEntryOptionValue", TMedInteger(5));
         },
         [](TfrmCalc &w) {
             EXPECT_EQ(w.Form().pnlDataEntry->text(), QStringLiteral("Adding machine - cents mode"));
             // The setting is shared by the whole application, so it is put back for the cases
             // that follow. EXPECT_EQ does not return on failure, so this line runs even when the
             // text is wrong.
             qxGloObj::ApplControlData()->SetAMCentsMode(false);
         }},
        {"an unknown data entry option", [](TfrmCalc &w) { SendEvent(w, "gstrUI_ShowTapeDataEntryOptionValue", TMedInteger(9)); },
         [](TfrmCalc &w) { EXPECT_EQ(w.Form().pnlDataEntry->text(), QString()); }},
        {"characters to re-send", [](TfrmCalc &w) { SendEvent(w, "UI_StoreCharsToResend", TMedString(QStringLiteral("4+"))); },
         [](TfrmCalc &w) { EXPECT_EQ(w.State().CharsToResend, QStringLiteral("4+")); }},
        {"characters of a new embedded series",
         [](TfrmCalc &w) { SendEvent(w, "UI_StoreNewEmbeddedSeriesChars", TMedString(QStringLiteral("2*"))); },
         [](TfrmCalc &w) { EXPECT_EQ(w.State().NewEmbeddedSeriesChars, QStringLiteral("2*")); }},
        {"column total shown",
         [](TfrmCalc &w) { SendEvent(w, "gstrUI_ShowTableColTotalState", TMedBoolean(true)); },
         [](TfrmCalc &w) {
             // isHidden() asks for the widget's own state. isVisible() would also be false while a
             // parent is hidden, which says nothing about the event.
             EXPECT_FALSE(w.Form().spnTableColTotDecimals->isHidden());
             EXPECT_FALSE(w.Form().lblTableColTotDecimals->isHidden());
             EXPECT_FALSE(w.Form().lblAutoUserColTotDecimals->isHidden());
         }},
        {"column decimals set by the user",
         [](TfrmCalc &w) {
             // This event changes nothing while the column total controls are hidden, so it has to
             // follow the case that shows them. With SetByUser true the label reads "Fixed".
             TMedTableColDecimalPlacesState state;
             state.DecimalPlaces = 5;
             state.SetByUser = true;
             SendEvent(w, "UI_ShowTableDecimalPlacesValue", state);
         },
         [](TfrmCalc &w) {
             EXPECT_EQ(w.Form().spnTableColTotDecimals->value(), 5);
             EXPECT_EQ(w.Form().lblAutoUserColTotDecimals->text(), QStringLiteral("Fixed"));
         }},
        {"a memory recall torn down",
         [](TfrmCalc &w) {
             // The panel is shown first, otherwise the check could pass without the event doing
             // anything. The event carries no data, and SendEvent takes a reference, so the
             // mediator is called directly with a null argument.
             w.Form().pnlMemLineNum->setVisible(true);
             w.Mediator().Handle(QStringLiteral("UI_TeardownForMemoryEntryRecall"), nullptr, nullptr);
         },
         [](TfrmCalc &w) { EXPECT_TRUE(w.Form().pnlMemLineNum->isHidden()); }},
    };
    for (const TUIEventCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Send(*Window);
        c.Check(*Window);
    }
}

TEST_F(CalcWindow, DecimalsShowWithoutRunningTheControlsHandlers)
{
    Open();
    // The spies count the signals of both controls. Showing a value that comes from the tape must
    // emit none, or the controls' handlers would run as if the user had changed the value.
    QSignalSpy spinChanges(Form().spnDecimals, &QSpinBox::valueChanged);
    QSignalSpy floatClicks(Form().chkDecimalFloat, &QCheckBox::toggled);
    const QColor base = Form().spnDecimals->palette().color(QPalette::Base);

    // 99 checks the floating box and leaves the spin box at 2. The number is made invisible by
    // giving the text the colour of the background, which is why the palette is compared with the
    // base colour.
    Send(QStringLiteral("UI_ShowTapeDecimalPlacesValue"), TMedInteger(99));
    EXPECT_TRUE(Form().chkDecimalFloat->isChecked());
    EXPECT_EQ(Form().spnDecimals->value(), 2) << "the value is kept";
    EXPECT_EQ(Form().spnDecimals->palette().color(QPalette::Text), base) << "the number does not show";

    // An ordinary number undoes all of it: the box is unchecked, the value becomes 4 and the text
    // gets a colour of its own again.
    Send(QStringLiteral("UI_ShowTapeDecimalPlacesValue"), TMedInteger(4));
    EXPECT_FALSE(Form().chkDecimalFloat->isChecked());
    EXPECT_EQ(Form().spnDecimals->value(), 4);
    EXPECT_NE(Form().spnDecimals->palette().color(QPalette::Text), base) << "the number shows";

    EXPECT_EQ(spinChanges.count(), 0);
    EXPECT_EQ(floatClicks.count(), 0);
}

TEST_F(CalcWindow, TableDecimalsWhileTheirControlsAreHiddenChangeNothing)
{
    Open();
    ASSERT_TRUE(Form().spnTableColTotDecimals->isHidden() || !Form().pnlTableControls->isVisible());
    Send(QStringLiteral("gstrUI_ShowTableColTotalState"), TMedBoolean(false));
    const int before = Form().spnTableColTotDecimals->value();
    const QString label = Form().lblAutoUserColTotDecimals->text();
    TMedTableColDecimalPlacesState state;
    // A number different from the one shown, so that a change would be noticed; with the same
    // number the test could not tell whether the event was ignored.
    state.DecimalPlaces = before + 3;
    state.SetByUser = true;
    Send(QStringLiteral("UI_ShowTableDecimalPlacesValue"), state);
    EXPECT_EQ(Form().spnTableColTotDecimals->value(), before);
    EXPECT_EQ(Form().lblAutoUserColTotDecimals->text(), label);
}

// The indicator is in front of the data-entry panel exactly while it is
// above it among their parent's children.
bool IndicatorInFront(const TCalcForm &form)
{
    // Qt paints siblings in the order of the parent's child list, the later ones on top, and
    // raise() and lower() move a widget within that list. Comparing the positions therefore tells
    // which is in front, provided both have the same parent; an indicator that is not in the list
    // gets -1 and counts as behind.
    const QObjectList &layers = form.pnlDataEntry->parentWidget()->children();
    return layers.indexOf(form.pnlDecimalKeyState) > layers.indexOf(form.pnlDataEntry);
}

TEST_F(CalcWindow, TheDecimalKeyModeIsSetOnceAndCycles)
{
    Open();
    TCalcDisplay &display = Window->Display();
    display.SetDecimalKeyMode(1);
    EXPECT_TRUE(Form().mniOptionsDecIsFraction->isChecked());
    EXPECT_EQ(Form().pnlDecimalKeyState->text(), QStringLiteral("dec key = space"));
    EXPECT_TRUE(IndicatorInFront(Form()));
    // The same mode again changes nothing.
    Form().pnlDecimalKeyState->setText(QStringLiteral("untouched"));
    // The marker text set above would be overwritten if the mode were applied again, so its
    // survival shows that the call returned without touching the panel.
    display.SetDecimalKeyMode(1);
    EXPECT_EQ(Form().pnlDecimalKeyState->text(), QStringLiteral("untouched"));

    // The cycle goes 1, 2, 0. Modes 1 and 2 show their text in front of the data-entry panel; mode
    // 0 empties the text and puts the indicator behind the panel.
    display.CycleDecimalKeyMode();
    EXPECT_EQ(Window->State().DecimalKeyMode, 2);
    EXPECT_TRUE(Form().mniOptionsDecIsTime->isChecked());
    EXPECT_EQ(Form().pnlDecimalKeyState->text(), QStringLiteral("dec key = :"));
    EXPECT_TRUE(IndicatorInFront(Form()));

    display.CycleDecimalKeyMode();
    EXPECT_EQ(Window->State().DecimalKeyMode, 0) << "2 cycles to 0";
    EXPECT_TRUE(Form().mniOptionsDecNormal->isChecked());
    EXPECT_EQ(Form().pnlDecimalKeyState->text(), QString());
    EXPECT_FALSE(IndicatorInFront(Form())) << "behind the data-entry panel";
}

TEST_F(CalcWindow, TheCaptionKeepsItsTextAndTheTitleTakesTheFileName)
{
    Open();
    struct TCase {
        QString Text;
        QString Title;
    };
    // The title is what follows the first " - ", reduced to the file name if it is a path.
    // "Tallivorne - a - b.tlv" gives "a - b.tlv", so a later separator belongs to the name.
    // Without a separator, or with nothing behind it, the title is the whole caption.
    const std::vector<TCase> cases = {
        {QStringLiteral("Tallivorne - /home/ann/sums/budget.tlv"), QStringLiteral("budget.tlv")},
        {QStringLiteral("Tallivorne"), QStringLiteral("Tallivorne")},
        {QStringLiteral("Tallivorne - "), QStringLiteral("Tallivorne - ")},
        {QStringLiteral("Tallivorne - a - b.tlv"), QStringLiteral("a - b.tlv")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        Window->Display().SetCaption(c.Text);
        EXPECT_EQ(Window->windowTitle(), c.Text);
        EXPECT_EQ(Window->State().ApplicationTitle, c.Title);
    }
}

TEST_F(CalcWindow, TheLineNumberBoxTakesATapeLetterAndSixTypedDigits)
{
    Open();
    QLineEdit &box = *Form().mmoTapeLineNum;
    box.setFocus();
    box.selectAll();
    // Everything is selected, so the typing replaces the old number. Of the eight keys the last is
    // refused: the letter and six digits fill the box.
    QTest::keyClicks(&box, QStringLiteral("m1234567"));
    EXPECT_EQ(box.text(), QStringLiteral("m123456"));
    // Text set by the program may hold seven digits without a letter, so the number of a very long
    // tape is shown whole.
    box.setText(QStringLiteral("1000000"));
    EXPECT_EQ(box.text(), QStringLiteral("1000000"));
}

TEST_F(CalcWindow, TheStatusLabelsTakeTheirBoxesAltKeys)
{
    Open();
    // focusWidget() and the label shortcuts work within the active window, so the window is made
    // active before keys are sent.
    QApplication::setActiveWindow(Window.get());
    const struct {
        Qt::Key Key;
        QWidget *Box;
    } cases[] = {{Qt::Key_L, Form().mmoTapeLineNum}, {Qt::Key_P, Form().spnDecimals}};
    for (const auto &c : cases) {
        View().setFocus();
        RunPosted(); // what leaving the box posted runs before the next key
        QTest::keyClick(QApplication::focusWidget(), c.Key, Qt::AltModifier);
        // The focus may land on the box itself or on a child inside it, such as the line edit of a
        // spin box; both count.
        EXPECT_TRUE(c.Box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == c.Box)
            << c.Box->objectName().toStdString();
    }
    EXPECT_EQ(Form().lblPlaces->buddy(), Form().spnDecimals);
}

// --- Lifecycle -----------------------------------------------------------------

TEST_F(CalcWindow, ASecondShowLoadsNothingAndMakesNoSecondManager)
{
    User.WriteIni("[Miscellaneous Options]\nStartupDecimals=4\n");
    Open();
    TFileManager *manager = Window->Files();
    Click(Form().mniFileNewTape);
    // The file now differs from what was read at the first show. If the second show read it again,
    // the start-up decimals would become 6 instead of staying at 4.
    User.WriteIni("[Miscellaneous Options]\nStartupDecimals=6\n");
    Window->hide();
    Window->show();
    RunPosted();
    EXPECT_EQ(Window->Files(), manager);
    EXPECT_EQ(Files().GetDocumentTabCount(), 2) << "the documents stay";
    EXPECT_EQ(qxGloObj::ApplControlData()->StartupDecimals(), 4) << "the settings are read once";
}

TEST_F(CalcWindow, TheDocumentsStartFromTheStoredSettingsReadAtTheFirstShow)
{
    User.WriteIni("[Miscellaneous Options]\nStartupDecimals=4\nDefaultTrigUnits=R\nDefaultDataEntry=Manual\n");
    // The window is made here by hand because the test looks at the settings between construction
    // and the first show.
    Window = std::make_unique<TfrmCalc>();
    EXPECT_EQ(qxGloObj::ApplControlData()->StartupDecimals(), 2) << "nothing is read before the first show";
    Window->show();
    RunPosted();
    EXPECT_EQ(Tape().StartupDecimalPlaces(), 4);
    EXPECT_EQ(Tape().StartupTrigUnits(), QChar(u'R'));
    EXPECT_EQ(Form().pnlDataEntry->text(), QStringLiteral("Manually start new calc"));
    EXPECT_EQ(Form().pnlRadiansDegrees->text(), QStringLiteral("Radians"));
    Enter(QStringLiteral("2"));
    // The entry takes the four stored decimals, not the two of the default: 2 becomes +2.0000.
    EXPECT_EQ(Lines().first(), QStringLiteral(" |+2.0000"));
}

TEST_F(CalcWindow, FileExitClosesTheWindow)
{
    Open();
    ASSERT_TRUE(Window->isVisible());
    Click(Form().mniFileExit);
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(CalcWindow, AfterTheWindowNothingIsHandledAndTheSettingsAreWrittenOnce)
{
    Open();
    EXPECT_NE(qxGloObj::ApplicationMediator(), nullptr);
    Window->close();
    // Closing and destroying are separate steps: after close() the settings exist in memory alone,
    // and the file appears once the window is destroyed and the global objects are gone.
    EXPECT_FALSE(QFile::exists(User.IniPath())) << "closing only fills the settings object";
    CloseAndDestroy();
    EXPECT_EQ(qxGloObj::ApplicationMediator(), nullptr) << "no event can be handled any more";
    EXPECT_FALSE(qxGloObj::GlobalObjectsExist());
    EXPECT_TRUE(QFile::exists(User.IniPath()));
}

TEST_F(CalcWindow, ClosingStoresTheSetUpThatTheNextWindowStartsWith)
{
    Open();
    Form().pgeKeypad->setCurrentIndex(2);
    Document().PageSet().EnableMemory(true);
    qxGloObj::ApplControlData()->SetStartupDecimals(5);
    CloseAndDestroy();
    const QByteArray written = User.IniBytes();
    // The line breaks on both sides pin the whole line, so neither a longer value such as 50 nor a
    // key that merely ends in the same name would match.
    EXPECT_TRUE(written.contains("\nStartupDecimals=5\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\nMemoryEnabled=1\n")) << written.toStdString();

    // A second window in the same test stands for the next run. The first one took the global
    // objects with it, so the values checked below have to come from the file.
    Open();
    EXPECT_TRUE(Document().States().IsMemoryEnabled()) << "the untitled document of the next run";
    EXPECT_EQ(Form().pgeKeypad->currentIndex(), 2);
    EXPECT_EQ(Tape().StartupDecimalPlaces(), 5);
}

// --- Posted messages that edit the tape ------------------------------------------

class CalcWindowEmbeddedSeries : public CalcWindow {
protected:
    // Each test of this class starts below a closed series, 12.00 with its total, on the blank
    // line where an embedded series can be inserted.
    void SetUp() override
    {
        OpenForTyping();
        Window->activateWindow();
        Enter(QStringLiteral("12"));
    }
};

TEST_F(CalcWindowEmbeddedSeries, AnInsertWithACharacterTypesItIntoTheNewSeries)
{
    // The parameter of the message says what to type into the new series: a character code types
    // that character, -1 the stored characters, and 0 nothing.
    Post(TCalcMessages::UM_InsertEmbeddedSeries, u'7');
    DeliverTypedKeys();
    EXPECT_TRUE(Lines().contains(QStringLiteral("(|")));
    EXPECT_TRUE(Tape().Rows().GetEntryText(Grid().Row()).contains(u'7')) << Lines().join(u',').toStdString();
}

TEST_F(CalcWindowEmbeddedSeries, TheStoredCharactersAreTypedAndStayStored)
{
    Send(QStringLiteral("UI_StoreNewEmbeddedSeriesChars"), TMedString(QStringLiteral("5")));
    Post(TCalcMessages::UM_InsertEmbeddedSeries, -1);
    DeliverTypedKeys();
    EXPECT_TRUE(Lines().contains(QStringLiteral("(|")));
    EXPECT_TRUE(Tape().Rows().GetEntryText(Grid().Row()).contains(u'5'));
    // Unlike the characters to re-send, which are cleared once typed, these remain in the state
    // after use.
    EXPECT_EQ(Window->State().NewEmbeddedSeriesChars, QStringLiteral("5"));
}

TEST_F(CalcWindowEmbeddedSeries, AnInsertWithNothingToTypeTypesNothing)
{
    const int before = Tape().Rows().LineCount();
    Post(TCalcMessages::UM_InsertEmbeddedSeries, 0);
    DeliverTypedKeys();
    EXPECT_GT(Tape().Rows().LineCount(), before) << "the series is inserted";
    // The subtotal closing the series above feeds the new series' first
    // line through a link; no key is typed into it.
    EXPECT_EQ(Tape().Rows().GetLineCode(Grid().Row() - 2), QStringLiteral("S"));
    EXPECT_EQ(Tape().Rows().GetEntryText(Grid().Row()), QStringLiteral("+12.00")) << "nothing typed into it";
}

TEST_F(CalcWindowEmbeddedSeries, ARefusedInsertTypesNothing)
{
    // Inside an embedded series no other one can be inserted.
    Post(TCalcMessages::UM_InsertEmbeddedSeries, 0);
    // The entry is left open, without Enter, so a stray key from the refused insert would be added
    // to it and show up as a 9.
    Type(QStringLiteral("3"));
    const QStringList before = Lines();
    const int row = Grid().Row();
    // Guards the set-up: if an insert were possible here, the message would not be refused and the
    // checks below would test something else.
    ASSERT_FALSE(Tape().CanInsertEmbeddedSeries());
    Post(TCalcMessages::UM_InsertEmbeddedSeries, u'9');
    DeliverTypedKeys();
    EXPECT_EQ(Lines(), before);
    EXPECT_FALSE(Tape().Rows().GetEntryText(row).contains(u'9')) << "the waiting key did not land in the entry";
}

TEST_F(CalcWindow, MessagesWithoutWorkChangeNothing)
{
    Open();
    Enter(QStringLiteral("4+5"));
    const QStringList before = Lines();
    // Typing may have left a message behind. Starting from an empty one, any text found in the
    // loop comes from the posted messages.
    qvMsgSto::SetLastBeepMessage(QString());
    // UM_ResendChars belongs in this list because no characters are stored at this point, so there
    // is nothing to type.
    for (const int message : {1136, 1139, 1140, TCalcMessages::UM_ResendChars}) {
        SCOPED_TRACE(message);
        Post(message);
        DeliverTypedKeys();
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_FALSE(Window->Display().WarningSignShown());
    }
}

TEST_F(CalcWindow, StoredCharactersToResendAreTypedOnceAndCleared)
{
    Open();
    View().setFocus();
    Window->activateWindow();
    Send(QStringLiteral("UI_StoreCharsToResend"), TMedString(QStringLiteral("6")));
    Post(TCalcMessages::UM_ResendChars);
    DeliverTypedKeys();
    // The entry reads "6" and not "+6.00": the key was typed into an open entry, and no Enter has
    // formatted it yet. The empty store checked next means that a second message would have
    // nothing left to type.
    EXPECT_EQ(Tape().Rows().GetEntryText(Grid().Row()), QStringLiteral("6"));
    EXPECT_EQ(Window->State().CharsToResend, QString());
}

} // namespace
