// The Memory and Side menus, the memory keys and the memory line-number
// box of the main window: the keys and boxes clicked and typed into as the
// user does, the menus' words and questions, the Memory menu's opening
// rules over the document's memory record.
#include "WindowFixture.h"

#include "CalcCommandPattern.h"
#include "CalcDisplay.h"
#include "CalcForm.h"
#include "CalcMemoryMenu.h"
#include "CalcMemoryRecall.h"
#include "CalcPrompts.h"
#include "CalcSideMenu.h"
#include "ColorLib.h"
#include "MediatorRecorder.h"
#include "MessageBoxRecorder.h"
#include "StMediator.h"
#include "qvAuxMgr.h"
#include "qvMemObj.h"
#include "qvMsgSto.h"
#include "qvMulMsg.h"
#include "qvTblMgr.h"

#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <deque>
#include <functional>
#include <limits>
#include <memory>

namespace {

using F = TCalcForm;
using Q = TCalcCommandPattern::TQuestion;

const QString NotRecallable = QStringLiteral(
    "To recall a number from memory, the entry on the line containing the focus highlight must be empty or contain "
    "only an arithmetic operator character.");

// The fifteen items of the Memory menu.
QAction *F::*const MemoryItems[] = {
    &F::mniMemoryMemPlusTotal,         &F::mniMemoryMemPlusTotalLock,      &F::mniMemoryMemMinusTotal,
    &F::mniMemoryMemMinusTotalLock,    &F::mniMemoryMemTotalToEntry,       &F::mniMemoryMemTotalToEntryWithLink,
    &F::mniMemoryMemPlusEntry,         &F::mniMemoryMemPlusEntryWithLink,  &F::mniMemoryMemMinusEntry,
    &F::mniMemoryMemMinusEntryWithLink, &F::mniMemoryMemEntryToEntry,      &F::mniMemoryClearMem,
    &F::mniMemoryDeleteLine,           &F::mniMemoryDisable,               &F::mniMemoryAnnotMemTotals,
};

class CalcMemorySide : private TRegistryInForce, public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    QToolButton &Key(const char *name) const
    {
        auto *key = Form().pnlKeypad->findChild<QToolButton *>(QLatin1String(name));
        EXPECT_NE(key, nullptr) << name;
        return *key;
    }
    void ClickKey(const char *name)
    {
        QTest::mouseClick(&Key(name), Qt::LeftButton);
        DeliverTypedKeys();
    }
    void OpenMenu(QMenu *menu)
    {
        emit menu->aboutToShow();
        RunPosted();
    }
    TCalculator &Memory() const { return *Document().MemoryTape(); }
    int MemoryLines() const { return Memory().Rows().LineCount(); }
    // The memory total as the document reports it.
    double MemoryTotal() const { return Document().States().GetMemoryTotalText().remove(u',').toDouble(); }
    QString FocusEntry() const { return Tape().Rows().GetEntryText(Grid().Row()); }
    QLineEdit &LineBox() const { return *Form().edtMemLineNum; }
    bool BoxShown() const { return Form().pnlMemLineNum->isVisible(); }
    // The memory tape enabled from the window, with one line per number
    // stored by the M + E key; the main tape's focus on an empty line.
    void StoreEntries(int count)
    {
        Window->MemoryMenu().EnableMemory(true);
        RunPosted();
        View().setFocus();
        for (int i = 1; i <= count; ++i) {
            Type(QString::number(i));
            ClickKey("btnMemPlusEntry");
            Press(Qt::Key_Return);
        }
    }
    void StartRecall()
    {
        OpenMenu(Form().mnuMemory);
        ASSERT_TRUE(Form().mniMemoryMemEntryToEntry->isEnabled());
        Click(Form().mniMemoryMemEntryToEntry);
        ASSERT_TRUE(BoxShown());
        ASSERT_EQ(QApplication::focusWidget(), &LineBox());
    }
    void TypeInBox(const QString &text)
    {
        QTest::keyClicks(&LineBox(), text);
        RunPosted();
    }
    // A click on a page tab of the document: 0 the tape, 1 the memory.
    void ClickPage(int index)
    {
        TVetoTabBar &bar = Form().pgeFilesPageControl->currentWidget()->findChild<TTabPageControl *>()->TabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
        RunPosted();
    }
    void ReplaceInBox(const QString &text)
    {
        LineBox().selectAll();
        TypeInBox(text);
    }

    TMessageBoxRecorder Boxes;
};

// --- The memory keys --------------------------------------------------------------------

TEST_F(CalcMemorySide, MemPlusEntryEnablesTheMemoryTapeAndStoresTheEntry)
{
    ASSERT_FALSE(Document().States().IsMemoryEnabled());
    OpenMenu(Form().mnuMemory);
    for (QAction *F::*item : MemoryItems)
        EXPECT_FALSE((Form().*item)->isEnabled()) << (Form().*item)->objectName().toStdString();

    Type(QStringLiteral("25"));
    ClickKey("btnMemPlusEntry");
    ASSERT_TRUE(Document().States().IsMemoryEnabled());
    EXPECT_TRUE(Form().mniOptionsEnableMemory->isChecked());
    EXPECT_EQ(MemoryTotal(), 25.0);
    EXPECT_EQ(QApplication::focusWidget(), &View()) << "the key never takes the focus";
    EXPECT_TRUE(Window->updatesEnabled()) << "painting is back after the tape was enabled";

    ClickKey("btnMemMinusEntry");
    EXPECT_EQ(MemoryTotal(), 0.0);
}

TEST_F(CalcMemorySide, TheLockedTotalKeyReleasesTheLockAndStoresNothing)
{
    Window->MemoryMenu().EnableMemory(true);
    View().setFocus();
    Enter(QStringLiteral("7"));
    OpenMenu(Form().mnuMemory);
    Click(Form().mniMemoryMemPlusTotalLock);
    ASSERT_TRUE(Key("btnMemPlusTotal").isChecked()) << "the locked key is held down";
    ASSERT_TRUE(Form().mniMemoryMemPlusTotalLock->isChecked());
    EXPECT_EQ(MemoryTotal(), 7.0) << "locking stores the total once";
    const int lines = MemoryLines();

    ClickKey("btnMemPlusTotal");
    EXPECT_FALSE(Key("btnMemPlusTotal").isChecked()) << "the key is up again";
    EXPECT_FALSE(Form().mniMemoryMemPlusTotalLock->isChecked());
    EXPECT_EQ(MemoryLines(), lines) << "releasing the lock stores nothing";
    EXPECT_EQ(MemoryTotal(), 7.0);

    OpenMenu(Form().mnuMemory);
    Click(Form().mniMemoryMemPlusTotalLock);
    ASSERT_TRUE(Key("btnMemPlusTotal").isChecked());
    const int locked = MemoryLines();
    OpenMenu(Form().mnuMemory);
    Click(Form().mniMemoryMemPlusTotal);
    EXPECT_EQ(MemoryLines(), locked) << "mem + total does nothing while the lock is on";
    EXPECT_EQ(MemoryTotal(), 14.0);
}

TEST_F(CalcMemorySide, RecallOnALineHoldingANumberBeepsAndOpensNoBox)
{
    Window->MemoryMenu().EnableMemory(true);
    View().setFocus();
    Type(QStringLiteral("5"));
    ClickKey("btnMemRecallEntry");
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), NotRecallable);
    EXPECT_EQ(Boxes.Beeps, 1);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Document().IsMemoryRecallActive());
    EXPECT_EQ(FocusEntry(), QStringLiteral("5"));
}

// --- The memory line-number box --------------------------------------------------------------

TEST_F(CalcMemorySide, TheLineBoxMovesTheMemoryTapesFocusAndRecalls)
{
    StoreEntries(15);
    ASSERT_EQ(MemoryTotal(), 120.0);
    StartRecall();
    const auto colour = Window->Mediator().Ask<TMedInteger>(QStringLiteral("ApplCtl_GetTapeFocusHighlightBGColor"));
    ASSERT_TRUE(colour);
    EXPECT_EQ(Form().pnlMemLineNum->palette().color(QPalette::Window),
              ColorLib::ToQColor(TColor(static_cast<quint32>(colour->Value))));

    const QString proposed = LineBox().text();
    TypeInBox(QStringLiteral("x"));
    EXPECT_EQ(LineBox().text(), proposed);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("Enter digits only."));
    EXPECT_EQ(Boxes.Beeps, 1);

    LineBox().clear();
    TypeInBox(QStringLiteral("1"));
    EXPECT_EQ(Memory().CurrentLineNumber(), 1);
    TypeInBox(QStringLiteral("2"));
    EXPECT_EQ(Memory().CurrentLineNumber(), 12);
    ReplaceInBox(QStringLiteral("99999999999"));
    EXPECT_EQ(Memory().CurrentLineNumber(), MemoryLines()) << "a number past any line is the last line";
    ReplaceInBox(QStringLiteral("3"));
    QTest::keyClick(&LineBox(), Qt::Key_Down);
    EXPECT_EQ(Memory().CurrentLineNumber(), 4);
    QTest::keyClick(&LineBox(), Qt::Key_Up);
    QTest::keyClick(&LineBox(), Qt::Key_Up);
    EXPECT_EQ(Memory().CurrentLineNumber(), 2);

    // Pasted text obeys the same rule.
    QApplication::clipboard()->setText(QStringLiteral("4a"));
    LineBox().selectAll();
    QTest::keyClick(&LineBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_NE(LineBox().text(), QStringLiteral("4a"));
    EXPECT_EQ(Memory().CurrentLineNumber(), 2);
    QApplication::clipboard()->setText(QStringLiteral("6"));
    LineBox().selectAll();
    QTest::keyClick(&LineBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(LineBox().text(), QStringLiteral("6"));
    EXPECT_EQ(Memory().CurrentLineNumber(), 6);

    // A line without a number keeps the box open.
    ReplaceInBox(QStringLiteral("9999"));
    QTest::keyClick(&LineBox(), Qt::Key_Return);
    RunPosted();
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("The selected entry does not contain a valid number to recall."));
    EXPECT_TRUE(BoxShown());
    EXPECT_TRUE(Document().IsMemoryRecallActive());

    ReplaceInBox(QStringLiteral("3"));
    QTest::keyClick(&LineBox(), Qt::Key_Return);
    RunPosted();
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Document().IsMemoryRecallActive());
    EXPECT_EQ(&Tape(), &Document().MainTape());
    EXPECT_EQ(FocusEntry().toDouble(), 3.0) << FocusEntry().toStdString();
}

TEST_F(CalcMemorySide, EscapeEndsTheRecallWithoutRecalling)
{
    StoreEntries(2);
    StartRecall();
    QTest::keyClick(&LineBox(), Qt::Key_Escape);
    RunPosted();
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Document().IsMemoryRecallActive());
    EXPECT_EQ(&Tape(), &Document().MainTape());
    EXPECT_EQ(FocusEntry(), QString());
}

// --- Recalling the memory total ---------------------------------------------------------------

// "10+5" totalled, its total stored by M + T, the memory page visited and
// its focus taken to the memory tape's empty last line with Ctrl+End, back
// on the tape: the RMT key and Memory > recall mem total with link each
// give the memory total 15.00, and so they do in the saved document opened
// again, whose memory tape the file leaves on its last line.
TEST_F(CalcMemorySide, TheMemoryTotalIsRecalledFromTheMemoryTapesLastLine)
{
    Type(QStringLiteral("10+5"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    ClickKey("btnMemPlusTotal");
    ASSERT_EQ(MemoryTotal(), 15.0);
    ClickPage(1);
    ASSERT_EQ(&Tape(), &Memory());
    Press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(Memory().CurrentLineNumber(), MemoryLines());
    ClickPage(0);
    ASSERT_EQ(&Tape(), &Document().MainTape());
    View().setFocus();
    Press(Qt::Key_End, Qt::ControlModifier);

    const auto recallBoth = [this] {
        ClickKey("btnMemRecallTotal");
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(FocusEntry(), QStringLiteral("+15.00"));
        Type(QStringLiteral("+"));
        OpenMenu(Form().mnuMemory);
        ASSERT_TRUE(Form().mniMemoryMemTotalToEntryWithLink->isEnabled());
        Click(Form().mniMemoryMemTotalToEntryWithLink);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(FocusEntry(), QStringLiteral("+15.00"));
        EXPECT_TRUE(Tape().Structure().IsLinkDestination(Grid().Row()));
        Press(Qt::Key_Return);
    };
    recallBoth();
    EXPECT_EQ(Lines(), (QStringList{" |+10.00", " |+5.00", "=|==========", "S|15.00", " |+15.00", " |+15.00",
                                    "=|==========", "T|45.00", " |"}));

    SaveCloseAndReopen(QStringLiteral("memory.tlv"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Memory().CurrentLineNumber(), MemoryLines()) << "the file leaves the memory tape on its last line";
    View().setFocus();
    Press(Qt::Key_End, Qt::ControlModifier);
    recallBoth();
    EXPECT_EQ(Lines().mid(8), (QStringList{" |+15.00", " |+15.00", "=|==========", "T|75.00", " |"}));
}

// "4+8=", M + T, "StdDeviation" and Enter, then RMT on the line after the
// statistics group and "=": the recalled 12.00 starts a new series after a
// zero total, as "12=" typed there does, so the group still follows its
// series' final total 12.00 and shows the deviation of 4 and 8; so the
// saved document opened again reads.
TEST_F(CalcMemorySide, AMemoryTotalRecalledAfterAStatisticsGroupStartsANewSeries)
{
    Type(QStringLiteral("4+8="));
    ClickKey("btnMemPlusTotal");
    ASSERT_EQ(MemoryTotal(), 12.0);
    Type(QStringLiteral("StdDeviation"));
    Press(Qt::Key_Return);
    ClickKey("btnMemRecallTotal");
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(FocusEntry(), QStringLiteral("+12.00"));
    Type(QStringLiteral("="));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList lines = {" |+4.00",   " |+8.00", "=|==========", "T|12.00",      "<|",      "sdev|2.828",
                               ">|",        "Z|0.00",  " |+12.00",     "=|==========", "T|12.00", " |"};
    EXPECT_EQ(Lines(), lines);

    SaveCloseAndReopen(QStringLiteral("statistics.tlv"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Lines(), lines);
}

// Options > Data Entry > AutoStart, "4+8=", M + T, "DivMod 5" and Enter,
// then RMT on the line after the quotient-and-remainder group and "=": the
// recalled 12.00 starts a new series after a zero total, as "12=" typed
// there does, instead of turning the total 12.00 into a subtotal; so the
// saved document opened again reads.
TEST_F(CalcMemorySide, AMemoryTotalRecalledAfterAQuotientAndRemainderGroupStartsANewSeriesInAutoStart)
{
    Click(Form().mniDataEntryAutoStart);
    ASSERT_TRUE(Tape().TapeSettings().IsAutoStartMode());
    Type(QStringLiteral("4+8="));
    ClickKey("btnMemPlusTotal");
    ASSERT_EQ(MemoryTotal(), 12.0);
    Type(QStringLiteral("DivMod 5"));
    Press(Qt::Key_Return);
    ASSERT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList series = Lines().mid(0, Lines().size() - 1);
    ClickKey("btnMemRecallTotal");
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(FocusEntry(), QStringLiteral("+12.00"));
    Type(QStringLiteral("="));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList lines =
        series + QStringList{"Z|0.00", " |+12.00", "=|==========", "T|12.00", " |"};
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(series.mid(0, 4), (QStringList{" |+4.00", " |+8.00", "=|==========", "T|12.00"}));

    SaveCloseAndReopen(QStringLiteral("divmod.tlv"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Lines(), lines);
}

// In cents mode at 0 places: "1000" totalled, M + T,
// Simulate Adding Machine and its cents mode chosen, then on the last line
// RMT and "+", Memory > recall mem total with link and "+": both lines
// hold 1,000, the second keeps its link and follows the memory total.
TEST_F(CalcMemorySide, InCentsModeARecalledMemoryTotalKeepsItsValueAndItsLink)
{
    Form().spnDecimals->setFocus(Qt::TabFocusReason);
    RunPosted();
    Form().spnDecimals->selectAll();
    QTest::keyClicks(Form().spnDecimals, QStringLiteral("0"));
    QTest::keyClick(Form().spnDecimals, Qt::Key_Return);
    RunPosted();
    ASSERT_EQ(Tape().CurrentSeriesDecimalPlaces(), 0);
    View().setFocus();
    Type(QStringLiteral("1000"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    ClickKey("btnMemPlusTotal");
    ASSERT_EQ(MemoryTotal(), 1000.0);
    Click(Form().mniDataEntryAddingMachine);
    Click(Form().mniDataEntryAMCentsMode);
    ASSERT_EQ(Tape().TapeSettings().GetDataEntryOption(), TDataEntryOption::AddingMachine);
    ASSERT_TRUE(Tape().TapeSettings().IsAddingMachineCents());
    View().setFocus();
    Press(Qt::Key_End, Qt::ControlModifier);

    ClickKey("btnMemRecallTotal");
    EXPECT_EQ(FocusEntry(), QStringLiteral("+1,000"));
    Type(QStringLiteral("+"));
    OpenMenu(Form().mnuMemory);
    Click(Form().mniMemoryMemTotalToEntryWithLink);
    EXPECT_EQ(FocusEntry(), QStringLiteral("+1000")) << "the link writes the number without grouping";
    const int linked = Grid().Row();
    Type(QStringLiteral("+"));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    // Typed in cents, 2500 is 25.00, which raises the series to 2 places.
    Type(QStringLiteral("2500+"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(), (QStringList{" |+1,000.00", "=|==========", "S|1,000.00", " |+1,000.00", " |+1,000.00",
                                    " |+25.00", "=|==========", "T|3,025.00", " |"}));
    EXPECT_TRUE(Tape().Structure().IsLinkDestination(linked));
    Document().MemoryCalculator()->MemoryPlus(QStringLiteral("500"), 0, u'D', QStringLiteral("DE"), QString(),
                                              QString());
    RunPosted();
    EXPECT_EQ(Tape().Rows().GetEntryText(linked), QStringLiteral("+1,500.00")) << "the link follows the memory total";
}

// Simulate Adding Machine in cents mode: "12345+" is 123.45, stored by the
// M + E key on its line; the memory total recalled with its link into the
// next line and "+". Then "100000" typed and the M + E key: the memory
// holds 1,000.00 more, as the tape counts the entry, the linked line
// follows by as much, and "+" goes on into the tape.
TEST_F(CalcMemorySide, InCentsModeMPlusEStoresTheEntryAsTheTapeCountsIt)
{
    Window->MemoryMenu().EnableMemory(true);
    RunPosted();
    Click(Form().mniDataEntryAddingMachine);
    Click(Form().mniDataEntryAMCentsMode);
    ASSERT_TRUE(Tape().TapeSettings().IsAddingMachineCents());
    View().setFocus();
    Type(QStringLiteral("12345+"));
    Press(Qt::Key_Up);
    ClickKey("btnMemPlusEntry");
    ASSERT_EQ(MemoryTotal(), 123.45);
    Press(Qt::Key_End, Qt::ControlModifier);
    OpenMenu(Form().mnuMemory);
    Click(Form().mniMemoryMemTotalToEntryWithLink);
    Type(QStringLiteral("+"));
    const int linked = Grid().Row() - 1;
    ASSERT_TRUE(Tape().Structure().IsLinkDestination(linked));

    Type(QStringLiteral("100000"));
    ClickKey("btnMemPlusEntry");
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(MemoryTotal(), 1123.45);
    EXPECT_EQ(Tape().Rows().GetEntryText(linked), QStringLiteral("+1,123.45")) << "the link follows the memory";
    EXPECT_EQ(QApplication::focusWidget(), &View());
    Type(QStringLiteral("+"));
    EXPECT_EQ(Lines(), (QStringList{" |+123.45", " |+1,123.45", " |+1,000.00", " |"}));
}

TEST_F(CalcMemorySide, TheLineNumberOfAnyDigitString)
{
    const struct {
        const char *Digits;
        int Line;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"0012", 12},
        {"2147483647", std::numeric_limits<int>::max()},
        {"2147483648", std::numeric_limits<int>::max()},
        {"99999999999999999999999999999999", std::numeric_limits<int>::max()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TCalcMemoryRecall::LineNumberOf(QLatin1String(c.Digits)), c.Line) << c.Digits;
    TMemLineNumberValidator validator;
    for (const char *text : {"", "1", "0123456789012345678901234567890"}) {
        QString input = QLatin1String(text);
        int pos = 0;
        EXPECT_EQ(validator.validate(input, pos), QValidator::Acceptable) << text;
    }
    for (const char *text : {"1a", "-1", " 2", "1.5", "\xd9\xa3"}) {
        QString input = QString::fromUtf8(text);
        int pos = 0;
        EXPECT_EQ(validator.validate(input, pos), QValidator::Invalid) << text;
    }
}

// --- The side tape ---------------------------------------------------------------------------

TEST_F(CalcMemorySide, CopySeriesToSideAndItsLock)
{
    Window->SideMenu().EnableSideTape(true);
    ASSERT_TRUE(Document().States().IsSideTapeEnabled());
    EXPECT_TRUE(Form().mniOptionsEnableSideTape->isChecked());
    EXPECT_TRUE(Window->updatesEnabled());
    View().setFocus();
    Enter(QStringLiteral("4"));
    Enter(QStringLiteral("5"));
    TCalculator &side = *Document().SideTape();
    ASSERT_TRUE(Form().tbtnCopySeriesToSide->isEnabled());
    Click(Form().tbtnCopySeriesToSide);
    EXPECT_EQ(Document().States().GetSideTapeTotalText().toDouble(), 9.0) << "C S copies the series";

    const int copied = side.Rows().LineCount();
    Click(Form().mniSideCopyToLocked);
    EXPECT_TRUE(Form().mniSideCopyToLocked->isChecked());
    const int lines = side.Rows().LineCount();
    EXPECT_GT(lines, copied) << "locking copies the series once";
    Click(Form().tbtnCopySeriesToSide);
    Click(Form().mniSideCopyTo);
    EXPECT_EQ(side.Rows().LineCount(), lines) << "nothing is copied while the lock is on";

    Click(Form().mniSideCopyToLocked);
    EXPECT_FALSE(Form().mniSideCopyToLocked->isChecked());
    EXPECT_EQ(side.Rows().LineCount(), lines) << "unlocking copies nothing";
}

// "1+2=" on the visible tape, its series copied to the side tape by
// Side > Copy Series To Side or the C S button, twice: the copies move the
// side tape's focus, while the Line box keeps the visible tape's focus line
// and count, on the tape and on an auxiliary tape alike.
TEST_F(CalcMemorySide, CopiesToTheSideTapeLeaveTheLineBoxOnTheVisibleTape)
{
    const struct {
        const char *Name;
        bool OnAuxTape;
        QAction *F::*Copy;
    } cases[] = {
        {"the menu item from the tape", false, &F::mniSideCopyTo},
        {"the C S button from the tape", false, &F::tbtnCopySeriesToSide},
        {"the menu item from an auxiliary tape", true, &F::mniSideCopyTo},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Window.reset();
        OpenForTyping();
        Window->SideMenu().EnableSideTape(true);
        RunPosted();
        if (c.OnAuxTape) {
            Click(Form().mniOptionsEnableNewAuxiliaryTape);
            ASSERT_EQ(&Tape(), Document().AuxTapeManager().CurrentAuxTape());
        }
        TCalculator &visible = Tape();
        View().setFocus();
        Type(QStringLiteral("1+2="));
        ASSERT_EQ(visible.Rows().LineCount(), 5);
        for (int copy = 0; copy < 2; ++copy) {
            OpenMenu(Form().mnuSide);
            Click(Form().*c.Copy);
        }
        const TCalculator &side = *Document().SideTape();
        ASSERT_GT(side.CurrentLineNumber(), 5) << "the side tape's focus moved below the tape's last line";
        ASSERT_EQ(&Tape(), &visible);
        ASSERT_EQ(visible.CurrentLineNumber(), 5);
        EXPECT_EQ(Form().mmoTapeLineNum->text(), QStringLiteral("5"));
        EXPECT_EQ(Form().lblTapeLineCount->text(), QStringLiteral("5"));
    }
}

// "1+2=", Ctrl+B and "3+" on the side tape, Side > Cancel Side Calc: the
// side tape's last line holds "+" alone. Ctrl+B begins again (that "+"
// becomes "0" and its series is closed) and the keys go into the side
// tape; Side > End Side Calc brings the total back. Cancelled on "+" again,
// the C S button and Side > Copy Series To Side copy the tape's series
// there; the keys stay on the tape. Cancelled on a division by zero,
// which cannot be completed: C S and Ctrl+B beep, the warning sign shows,
// Help > Explain Last Beep says why, and the next keys go into the tape.
TEST_F(CalcMemorySide, ASideCalculationCancelledOnAnOperatorBeginsAndCopiesAgain)
{
    Window->SideMenu().EnableSideTape(true);
    RunPosted();
    View().setFocus();
    TCalculator &main = Document().MainTape();
    TCalculator &side = *Document().SideTape();
    const auto sideLines = [&side] {
        QStringList lines;
        for (int row = 1; row <= side.Rows().LastRow(); ++row)
            lines << side.Rows().GetLineCode(row) + u'|' + side.Rows().GetEntryText(row);
        return lines;
    };
    const auto cancelOn = [this, &side](const QString &keys) {
        Press(Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(Document().IsSideCalculationActive()) << qvMsgSto::LastBeepMessage().toStdString();
        ASSERT_EQ(&Tape(), &side);
        Type(keys);
        Click(Form().mniSideCancel);
        ASSERT_FALSE(Document().IsSideCalculationActive());
        ASSERT_EQ(QApplication::focusWidget(), &View()) << "the keys go to the tape again";
    };
    Type(QStringLiteral("1+2="));
    cancelOn(QStringLiteral("3+"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(sideLines(), (QStringList{" |+3.00", " |+"}));
    ASSERT_EQ(&Tape(), &main);

    Press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    ASSERT_TRUE(Document().IsSideCalculationActive());
    ASSERT_EQ(&Tape(), &side);
    EXPECT_EQ(QApplication::focusWidget(), &View());
    Type(QStringLiteral("4="));
    EXPECT_EQ(sideLines(), (QStringList{" |+3.00", " |+0.00", "=|==========", "T|3.00", "Z|0.00", " |+4.00",
                                        "=|==========", "T|4.00", " |"}));
    Click(Form().mniSideEnd);
    ASSERT_EQ(&Tape(), &main);
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(), (QStringList{" |+1.00", " |+2.00", "=|==========", "S|3.00", " |+4.00", "=|==========",
                                    "T|7.00", " |"}));

    const QStringList copied{" |+1.00", " |+2.00", "=|==========", "S|3.00", " |+4.00",
                             "=|==========", "T|7.00", "Z|0.00", " |"};
    for (QAction *copy : {Form().tbtnCopySeriesToSide, Form().mniSideCopyTo}) {
        SCOPED_TRACE(copy->objectName().toStdString());
        cancelOn(QStringLiteral("5+"));
        if (HasFatalFailure())
            return;
        Press(Qt::Key_Home, Qt::ControlModifier);
        const QStringList before = sideLines();
        Click(copy);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        const QStringList after = sideLines();
        // The "+" left alone became "0" and its series is closed; the
        // copy follows.
        EXPECT_EQ(after.mid(before.size() - 1, 4), (QStringList{" |+0.00", "=|==========", "T|5.00", "Z|0.00"}))
            << after.join(u' ').toStdString();
        EXPECT_EQ(after.mid(before.size() + 3), copied);
        EXPECT_EQ(&Tape(), &main);
        EXPECT_EQ(QApplication::focusWidget(), &View()) << "the keys stay on the tape";
        Press(Qt::Key_End, Qt::ControlModifier);
    }

    cancelOn(QStringLiteral("6/0"));
    if (HasFatalFailure())
        return;
    // The tape's beeps, counted for the rest of the window's life.
    const auto beeps = std::make_shared<int>(0);
    qvCalObj::SetBeepHandler([beeps] { ++*beeps; });
    const QStringList before = sideLines();
    ASSERT_EQ(before.last(), QStringLiteral(" |\u00f70"));
    for (const auto &[name, command] : std::initializer_list<std::pair<const char *, std::function<void()>>>{
             {"C S", [this] { Click(Form().tbtnCopySeriesToSide); }},
             {"Ctrl+B", [this] { Press(Qt::Key_B, Qt::ControlModifier); }}}) {
        SCOPED_TRACE(name);
        Press(Qt::Key_End, Qt::ControlModifier);
        qvMsgSto::SetLastBeepMessage(QString());
        *beeps = 0;
        command();
        EXPECT_EQ(*beeps, 1);
        EXPECT_TRUE(Window->Display().WarningSignShown());
        EXPECT_FALSE(Document().IsSideCalculationActive());
        EXPECT_EQ(sideLines(), before);
        Click(Form().mniExplainLastBeep);
        ASSERT_TRUE(qvMulMsg::NotifyWindowExists());
        EXPECT_EQ(qvMulMsg::NotifyWindow()->MessageText().trimmed(), QStringLiteral("Cannot divide by zero."));
        qvMulMsg::NotifyWindow()->close();
        RunPosted();
        ASSERT_EQ(&Tape(), &main);
        EXPECT_EQ(QApplication::focusWidget(), &View());
        Type(QStringLiteral("7"));
        EXPECT_EQ(Lines().last(), QStringLiteral(" |7")) << "the next key goes into the tape";
        Press(Qt::Key_Escape);
    }
}

// "12+7" totalled and copied to the side tape by Side > Copy Series To Side
// Tape (which closes the copy with a zero total), the side page visited and
// its focus taken to the side tape's empty last line with Ctrl+End, back on
// the tape: Side > Recall Side Total and Side > Recall Side Total With
// Link each give the side total 19.00, and so they do in the saved
// document opened again, whose side tape the file leaves on its last line.
TEST_F(CalcMemorySide, TheSideTotalIsRecalledFromTheSideTapesLastLine)
{
    Window->SideMenu().EnableSideTape(true);
    RunPosted();
    View().setFocus();
    Type(QStringLiteral("12+7"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    OpenMenu(Form().mnuSide);
    Click(Form().mniSideCopyTo);
    TCalculator &side = *Document().SideTape();
    ASSERT_EQ(side.Rows().GetEntryText(side.Rows().LastRow() - 1), QStringLiteral("0.00")) << "a zero total";
    ClickPage(1);
    ASSERT_EQ(&Tape(), &side);
    Press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(side.CurrentLineNumber(), side.Rows().LineCount());
    ClickPage(0);
    ASSERT_EQ(&Tape(), &Document().MainTape());
    View().setFocus();
    Press(Qt::Key_End, Qt::ControlModifier);

    const auto recallBoth = [this] {
        Type(QStringLiteral("+"));
        OpenMenu(Form().mnuSide);
        Click(Form().mniSideRecallTotal);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(FocusEntry(), QStringLiteral("+19.00"));
        Type(QStringLiteral("+"));
        OpenMenu(Form().mnuSide);
        ASSERT_TRUE(Form().mniSideRecallTotalWithLink->isEnabled());
        Click(Form().mniSideRecallTotalWithLink);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(FocusEntry(), QStringLiteral("+19.00"));
        EXPECT_TRUE(Tape().Structure().IsLinkDestination(Grid().Row()));
        Press(Qt::Key_Return);
    };
    recallBoth();
    EXPECT_EQ(Lines(), (QStringList{" |+12.00", " |+7.00", "=|==========", "S|19.00", " |+19.00", " |+19.00",
                                    "=|==========", "T|57.00", " |"}));

    SaveCloseAndReopen(QStringLiteral("side.tlv"));
    if (HasFatalFailure())
        return;
    TCalculator &opened = *Document().SideTape();
    ASSERT_EQ(opened.CurrentLineNumber(), opened.Rows().LineCount()) << "the file leaves the side tape on its last line";
    View().setFocus();
    Press(Qt::Key_End, Qt::ControlModifier);
    recallBoth();
    EXPECT_EQ(Lines().mid(8), (QStringList{" |+19.00", " |+19.00", "=|==========", "T|95.00", " |"}));
}

// "1.5" Enter on the tape, 5 typed into the decimals box, line 1 clicked;
// Options > Enable Side Tape, the side page, "5/3" Enter, line 1 clicked:
// the side tape counts, shows and keeps 5 places, its decimals box says
// so, and the document saved and opened again reads the same.
TEST_F(CalcMemorySide, ASideTapeEnabledTakesTheTapesPlacesOnItsLinesItsBoxAndItsFile)
{
    Enter(QStringLiteral("1.5"));
    // The window is made anew by the reopening.
    const auto places = [this] { return Form().spnDecimals->text(); };
    TzorSpinEdit &box = *Form().spnDecimals;
    box.setFocus(Qt::TabFocusReason);
    RunPosted();
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("5"));
    QTest::keyClick(&box, Qt::Key_Return);
    RunPosted();
    const auto clickLine = [this](int line) {
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {},
                          Grid().CellRect(Tape().Layout().EntriesColumn(), Tape().Rows().RowOfLineNumber(line)).center());
        RunPosted();
        ASSERT_EQ(Tape().CurrentLineNumber(), line);
    };
    clickLine(1);
    ASSERT_EQ(Tape().Rows().GetEntryText(1), QStringLiteral("+1.50000"));

    OpenMenu(Form().mnuOptions);
    Click(Form().mniOptionsEnableSideTape);
    ASSERT_NE(Document().SideTape(), nullptr);
    ClickPage(1);
    ASSERT_EQ(&Tape(), Document().SideTape());
    EXPECT_EQ(places(), QStringLiteral("5")) << "the empty side tape";
    View().setFocus();
    Enter(QStringLiteral("5/3"));
    clickLine(1);
    const QStringList lines{" |+5.00000", QStringLiteral(" |%1").arg(qvGloCon::DivideOperChar()) + "3.00000",
                            "=|==========", "T|1.66667", " |"};
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(places(), QStringLiteral("5"));

    SaveCloseAndReopen(QStringLiteral("side places.tlv"));
    if (HasFatalFailure())
        return;
    ClickPage(1);
    ASSERT_EQ(&Tape(), Document().SideTape());
    EXPECT_EQ(Lines(), lines) << "a save and an open change no value";
    clickLine(1);
    EXPECT_EQ(places(), QStringLiteral("5"));
}

// The Disable items of the Memory, Side and Table menus, chosen as the user
// does (the menu opened, then the item): greyed while a side calculation
// runs, even where Options has not been opened; once it has ended, each
// disables its tape after its question, also when Options was opened
// during the calculation, which greys Options' own Enable items.
TEST_F(CalcMemorySide, TheDisableItemsAreGreyedDuringASideCalculationAndDisableAfterIt)
{
    const struct {
        const char *Name;
        QMenu *F::*Menu;
        QAction *F::*Item;
        std::function<bool(const TQvFile &)> Enabled;
        const char *Question; // how the question begins; none: no question
    } cases[] = {
        {"Side > Disable Side Tape", &F::mnuSide, &F::mniSideDisable,
         [](const TQvFile &d) { return d.States().IsSideTapeEnabled(); }, "Confirm disable Side Tape."},
        {"Memory > Disable Memory", &F::mnuMemory, &F::mniMemoryDisable,
         [](const TQvFile &d) { return d.States().IsMemoryEnabled(); }, "Confirm disable Memory."},
        {"Table > Disable Table", &F::mnuTable, &F::mniTableDisable,
         [](const TQvFile &d) { return d.TableManager().GetTableCount() > 0; }, nullptr},
    };
    const auto choose = [this](QMenu *menu, QAction *item) {
        OpenMenu(menu);
        item->trigger();
        RunPosted();
    };
    // A failed step ends its own case only.
    const auto check = [&](const auto &c) {
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        for (QAction *enable : {Form().mniOptionsEnableMemory, Form().mniOptionsEnableSideTape,
                                Form().mniOptionsEnableTable}) {
            OpenMenu(Form().mnuOptions);
            Click(enable);
        }
        View().setFocus();
        // Something in the memory and side tapes to be lost.
        Type(QStringLiteral("5"));
        ClickKey("btnMemPlusEntry");
        Press(Qt::Key_Return);
        Press(Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(Document().IsSideCalculationActive());
        Type(QStringLiteral("6*7"));
        QMenu *menu = Form().*c.Menu;
        QAction *item = Form().*c.Item;
        ASSERT_TRUE(c.Enabled(Document()));

        Boxes.Shown.clear();
        choose(menu, item);
        EXPECT_FALSE(item->isEnabled()) << "greyed during the side calculation";
        EXPECT_TRUE(c.Enabled(Document()));
        EXPECT_TRUE(Boxes.Shown.empty());
        OpenMenu(Form().mnuOptions);
        ASSERT_FALSE(Form().mniOptionsEnableSideTape->isEnabled());

        choose(Form().mnuSide, Form().mniSideCancel);
        ASSERT_FALSE(Document().IsSideCalculationActive());
        choose(menu, item);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_FALSE(c.Enabled(Document())) << "disabled after the side calculation";
        if (c.Question) {
            ASSERT_EQ(Boxes.Shown.size(), 1u);
            EXPECT_TRUE(Boxes.Shown.front().Text.startsWith(QLatin1String(c.Question)))
                << Boxes.Shown.front().Text.toStdString();
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        check(c);
    }
}

// --- Every item: its event, word and question ----------------------------------------------------

class CalcMemorySideItems : public CalcMemorySide {
protected:
    void SetUp() override
    {
        CalcMemorySide::SetUp();
        Recorder = std::make_unique<TMediatorRecorder>(
            Window->Mediator(),
            QStringList{QStringLiteral("FileMgr_PerformMemoryFunction"), QStringLiteral("FileMgr_PerformSideTapeFunction")});
        Window->Mediator().Add(QStringLiteral("FileMgr_GetMemoryState"), [this](const TMedParam *, TMedParam *out) {
            *dynamic_cast<TMedFileMgr_MemoryState *>(out) = MemoryState;
        });
        Window->Mediator().Add(QStringLiteral("FileMgr_GetSideTapeState"), [this](const TMedParam *, TMedParam *out) {
            *dynamic_cast<TMedFileMgr_SideTapeState *>(out) = SideState;
        });
        Window->CommandPattern().SetAsker([this](Q question) {
            Asked.push_back(question);
            const bool answer = Answers.empty() || Answers.front();
            if (!Answers.empty())
                Answers.pop_front();
            return answer;
        });
        MemoryState.CurrentDocumentHasMemory = MemoryState.SomeDocumentHasMemory = true;
        SideState.CurrentDocumentHasSideTape = SideState.SomeDocumentHasSideTape = true;
    }
    std::unique_ptr<TMediatorRecorder> Recorder;
    TMedFileMgr_MemoryState MemoryState;
    TMedFileMgr_SideTapeState SideState;
    std::vector<Q> Asked;
    std::deque<bool> Answers;
};

struct TItemCase {
    QAction *F::*Item;
    const char *Event;
    const char *Word;
    Q Question = nullptr;
};

const QString MemoryEvent = QStringLiteral("FileMgr_PerformMemoryFunction");
const QString SideEvent = QStringLiteral("FileMgr_PerformSideTapeFunction");

const TItemCase ItemCases[] = {
    {&F::mniMemoryMemPlusTotal, "FileMgr_PerformMemoryFunction", "MemPlusTotal"},
    {&F::mniMemoryMemMinusTotal, "FileMgr_PerformMemoryFunction", "MemMinusTotal"},
    {&F::mniMemoryMemTotalToEntry, "FileMgr_PerformMemoryFunction", "MemTotalToEntry"},
    {&F::mniMemoryMemTotalToEntryWithLink, "FileMgr_PerformMemoryFunction", "MemTotalToEntryLink"},
    {&F::mniMemoryMemPlusEntry, "FileMgr_PerformMemoryFunction", "MemPlusEntry"},
    {&F::mniMemoryMemPlusEntryWithLink, "FileMgr_PerformMemoryFunction", "MemPlusEntryLink"},
    {&F::mniMemoryMemMinusEntry, "FileMgr_PerformMemoryFunction", "MemMinusEntry"},
    {&F::mniMemoryMemMinusEntryWithLink, "FileMgr_PerformMemoryFunction", "MemMinusEntryLink"},
    {&F::mniMemoryClearMem, "FileMgr_PerformMemoryFunction", "MemClear", &TCalcPrompts::ConfirmClearMemory},
    {&F::mniMemoryDeleteLine, "FileMgr_PerformMemoryFunction", "MemDeleteLine", &TCalcPrompts::ConfirmDeleteLine},
    {&F::mniSideBegin, "FileMgr_PerformSideTapeFunction", "BeginSide"},
    {&F::mniSideEnd, "FileMgr_PerformSideTapeFunction", "EndSide"},
    {&F::mniSideEndWithLink, "FileMgr_PerformSideTapeFunction", "EndSideLink"},
    {&F::mniSideCancel, "FileMgr_PerformSideTapeFunction", "CancelSide"},
    {&F::mniSideRecallTotal, "FileMgr_PerformSideTapeFunction", "SideToEntry"},
    {&F::mniSideRecallTotalWithLink, "FileMgr_PerformSideTapeFunction", "SideToEntryLink"},
    {&F::mniSideCopyTo, "FileMgr_PerformSideTapeFunction", "CopyToSide"},
    {&F::tbtnCopySeriesToSide, "FileMgr_PerformSideTapeFunction", "CopyToSide"},
};

TEST_F(CalcMemorySideItems, EachItemSendsItsWordAfterItsQuestion)
{
    for (const TItemCase &c : ItemCases) {
        QAction *item = Form().*c.Item;
        const std::string name = item->objectName().toStdString();
        Recorder->Sent.clear();
        Asked.clear();
        item->trigger();
        RunPosted();
        const std::vector<TMediatorRecorder::TSent> sent{{QLatin1String(c.Event), QLatin1String(c.Word)}};
        EXPECT_EQ(Recorder->Sent, sent) << name;
        EXPECT_EQ(Asked, c.Question ? std::vector<Q>{c.Question} : std::vector<Q>{}) << name;
        if (!c.Question)
            continue;
        Recorder->Sent.clear();
        Answers = {false};
        item->trigger();
        RunPosted();
        EXPECT_TRUE(Recorder->Sent.empty()) << name << ": Cancel sends nothing";
    }
}

TEST_F(CalcMemorySideItems, NothingHappensWhenTheEventIsNotHandled)
{
    Window->Mediator().Remove(MemoryEvent);
    Window->Mediator().Remove(SideEvent);
    for (const TItemCase &c : ItemCases) {
        (Form().*c.Item)->trigger();
        RunPosted();
    }
    EXPECT_TRUE(Recorder->Sent.empty());
    EXPECT_TRUE(Asked.empty()) << "no question for a command nobody handles";
}

TEST_F(CalcMemorySideItems, LockedOrMissingTapesStopTheTotalAndCopyItems)
{
    MemoryState.PlusTotalLock = MemoryState.MinusTotalLock = true;
    SideState.CopyToSideLock = true;
    for (QAction *item : {Form().mniMemoryMemPlusTotal, Form().mniMemoryMemMinusTotal, Form().mniSideCopyTo,
                          Form().tbtnCopySeriesToSide})
        item->trigger();
    RunPosted();
    EXPECT_TRUE(Recorder->Sent.empty()) << "the locks are on";

    // The memory tape only in another document: the lock toggles do
    // nothing.
    MemoryState = {};
    MemoryState.SomeDocumentHasMemory = true;
    SideState = {};
    SideState.SomeDocumentHasSideTape = true;
    for (QAction *item : {Form().mniMemoryMemPlusTotalLock, Form().mniMemoryMemMinusTotalLock,
                          Form().mniMemoryMemPlusTotal, Form().mniMemoryClearMem, Form().mniSideCopyToLocked,
                          Form().mniSideCopyTo})
        item->trigger();
    RunPosted();
    EXPECT_TRUE(Recorder->Sent.empty());
}

TEST_F(CalcMemorySideItems, TheLockItemsToggleTheLocks)
{
    const struct {
        QAction *F::*Item;
        bool TMedFileMgr_MemoryState::*MemoryLock;
        bool On;
        std::vector<TMediatorRecorder::TSent> Sent;
    } cases[] = {
        {&F::mniMemoryMemPlusTotalLock, &TMedFileMgr_MemoryState::PlusTotalLock, false,
         {{MemoryEvent, QStringLiteral("MemPlusTotalLock")}, {MemoryEvent, QStringLiteral("MemPlusTotal")}}},
        {&F::mniMemoryMemPlusTotalLock, &TMedFileMgr_MemoryState::PlusTotalLock, true,
         {{MemoryEvent, QStringLiteral("MemPlusTotalUnlock")}}},
        {&F::mniMemoryMemMinusTotalLock, &TMedFileMgr_MemoryState::MinusTotalLock, false,
         {{MemoryEvent, QStringLiteral("MemMinusTotalLock")}, {MemoryEvent, QStringLiteral("MemMinusTotal")}}},
        {&F::mniMemoryMemMinusTotalLock, &TMedFileMgr_MemoryState::MinusTotalLock, true,
         {{MemoryEvent, QStringLiteral("MemMinusTotalUnlock")}}},
    };
    for (const auto &c : cases) {
        Recorder->Sent.clear();
        MemoryState.PlusTotalLock = MemoryState.MinusTotalLock = false;
        MemoryState.*c.MemoryLock = c.On;
        (Form().*c.Item)->trigger();
        RunPosted();
        EXPECT_EQ(Recorder->Sent, c.Sent) << (Form().*c.Item)->objectName().toStdString() << " " << c.On;
    }
    Recorder->Sent.clear();
    Form().mniSideCopyToLocked->trigger();
    SideState.CopyToSideLock = true;
    Form().mniSideCopyToLocked->trigger();
    const std::vector<TMediatorRecorder::TSent> side{{SideEvent, QStringLiteral("CopyToSideLock")},
                                                     {SideEvent, QStringLiteral("CopyToSide")},
                                                     {SideEvent, QStringLiteral("CopyToSideUnlock")}};
    EXPECT_EQ(Recorder->Sent, side);
}

// --- Opening the Memory menu -------------------------------------------------------------------

TEST_F(CalcMemorySideItems, TheMemoryMenuOpensByTheMemoryRecord)
{
    const char *const Stores = "mniMemoryMemPlusTotal mniMemoryMemPlusTotalLock mniMemoryMemMinusTotal "
                               "mniMemoryMemMinusTotalLock mniMemoryMemPlusEntry mniMemoryMemPlusEntryWithLink "
                               "mniMemoryMemMinusEntry mniMemoryMemMinusEntryWithLink";
    const char *const Recalls = "mniMemoryMemTotalToEntry mniMemoryMemTotalToEntryWithLink mniMemoryMemEntryToEntry";
    const char *const Upkeep = "mniMemoryClearMem mniMemoryDisable mniMemoryAnnotMemTotals";
    const struct {
        const char *Name;
        bool Memory, Visible, Recall, Annotate;
        std::vector<std::pair<const char *, bool>> Enabled;
    } cases[] = {
        {"no memory tape here", false, false, true, false,
         {{Stores, false}, {Recalls, false}, {Upkeep, false}, {"mniMemoryDeleteLine", false}}},
        {"the memory tape visible", true, true, true, true,
         {{Stores, false}, {Recalls, false}, {Upkeep, true}, {"mniMemoryDeleteLine", true}}},
        {"a recall possible", true, false, true, false,
         {{Stores, true}, {Recalls, true}, {Upkeep, true}, {"mniMemoryDeleteLine", false}}},
        {"no recall possible", true, false, false, true,
         {{Stores, true}, {Recalls, false}, {Upkeep, true}, {"mniMemoryDeleteLine", false}}},
    };
    for (const auto &c : cases) {
        MemoryState = {};
        MemoryState.CurrentDocumentHasMemory = c.Memory;
        MemoryState.SomeDocumentHasMemory = true;
        MemoryState.MemoryTapeVisible = c.Visible;
        MemoryState.EntryToEntryPossible = c.Recall;
        MemoryState.AutoAnnotateTotal = c.Annotate;
        OpenMenu(Form().mnuMemory);
        for (const auto &[names, enabled] : c.Enabled)
            for (const QString &name : QString::fromLatin1(names).split(u' ')) {
                auto *item = Window->findChild<QAction *>(name);
                ASSERT_NE(item, nullptr) << name.toStdString();
                EXPECT_EQ(item->isEnabled(), enabled) << c.Name << ": " << name.toStdString();
            }
        if (c.Memory) {
            EXPECT_EQ(Form().mniMemoryAnnotMemTotals->isChecked(), c.Annotate) << c.Name;
        }
    }
}

} // namespace
