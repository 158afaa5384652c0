// Editing a tape in the main window: keys go to the grid view through Qt's
// key events, as a user's keyboard sends them; the tape's clipboard
// commands through the window's menu items, keys and tool buttons.
#include "WindowFixture.h"

#include "QtLocaleScope.h"

#include "qvEntFun.h"
#include "qvMsgSto.h"
#include "qxGloObj.h"
#include "qvAplCtl.h"

#include <QClipboard>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <optional>
#include <vector>

namespace {

class TapeWindowEditing : public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }
    int Focus() const { return Grid().Row(); }
    // "12+7" typed and totalled, the focus back on "+7.00".
    void BackToTheSecondLineOfASeries()
    {
        Type(QStringLiteral("12+7"));
        Press(Qt::Key_Return);
        Press(Qt::Key_Up);
        Press(Qt::Key_Up);
        Press(Qt::Key_Up);
    }
};

const QString Rule = QStringLiteral("=|==========");

TEST_F(TapeWindowEditing, TheLastLineTakesKeysAfterTheFocusCameBack)
{
    Type(QStringLiteral("12+7"));
    Press(Qt::Key_Up);
    EXPECT_EQ(Focus(), 1);
    Press(Qt::Key_Down);
    EXPECT_EQ(Focus(), 2);
    Type(QStringLiteral("+5"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+7.00"), QStringLiteral(" |+5.00"),
                                    Rule, QStringLiteral("T|24.00"), QStringLiteral(" |")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 24.0L);
}

TEST_F(TapeWindowEditing, AnEarlierLineIsEditedWithEnterEscAndBackspace)
{
    BackToTheSecondLineOfASeries();
    ASSERT_EQ(Focus(), 2);
    // Backspace and Esc: the old text comes back.
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Tape().Rows().GetEntryText(2), QStringLiteral("+7"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(Tape().Rows().GetEntryText(2), QStringLiteral("+7.00"));
    // Enter completes a change and the total follows.
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Type(QStringLiteral("9"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+9.00"), Rule,
                                    QStringLiteral("T|21.00"), QStringLiteral(" |")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 21.0L);
    // Back on the last line, the tape goes on from the new total.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Type(QStringLiteral("4"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 25.0L);
}

// Ctrl+End goes to the last line at the first press, as Ctrl+Page Down
// does, wherever the caret stands in the entry.
TEST_F(TapeWindowEditing, CtrlEndGoesToTheLastLineAtOnce)
{
    Type(QStringLiteral("12+7+5"));
    Press(Qt::Key_Return);
    // The caret as the focus leaves it, at the end, inside the number.
    const std::vector<std::vector<Qt::Key>> caretMoves = {{}, {Qt::Key_Right}, {Qt::Key_Left, Qt::Key_Left}};
    for (const std::vector<Qt::Key> &moves : caretMoves) {
        SCOPED_TRACE(moves.size());
        QTest::keyClick(&View(), Qt::Key_PageUp, Qt::ControlModifier);
        RunPosted();
        ASSERT_EQ(Focus(), 1);
        for (const Qt::Key move : moves)
            Press(move);
        QTest::keyClick(&View(), Qt::Key_End, Qt::ControlModifier);
        RunPosted();
        EXPECT_EQ(Focus(), 6);
    }
    EXPECT_EQ(Lines().size(), 6);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

// The road: two series, each closed and summed by a group total,
// then Up onto a group total line and Edit > Copy > Tape with nothing
// changed there.
TEST_F(TapeWindowEditing, TheTapeIsCopiedWithTheFocusMovedOntoAGroupTotalLine)
{
    for (const QString &series : {QStringLiteral("10+20="), QStringLiteral("5+5=")}) {
        Type(series);
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
    }
    ASSERT_EQ(Lines().size(), 17);
    // The second group's total line, then the first one's.
    for (const int ups : {2, 10}) {
        SCOPED_TRACE(ups);
        QTest::keyClick(&View(), Qt::Key_End, Qt::ControlModifier);
        RunPosted();
        for (int i = 0; i < ups; ++i)
            Press(Qt::Key_Up);
        ASSERT_EQ(Lines().value(Focus() - 1), ups == 2 ? QStringLiteral("g|10.00") : QStringLiteral("g|30.00"));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        Click(Form().mniEditCopyTape);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("[Entire Tape]\r\n")));
    }
    EXPECT_EQ(Lines().size(), 17) << "the tape was closed already";
}

// Enter on an earlier line whose entry the tape writes anew: the editor
// has the selection it has when the focus arrives on the line, not a caret
// inside the number.
TEST_F(TapeWindowEditing, AnEntryWrittenAnewOnEnterGetsTheStartSelection)
{
    BackToTheSecondLineOfASeries();
    ASSERT_EQ(Focus(), 2);
    Press(Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Backspace);
    Type(QStringLiteral("1.5"));
    Press(Qt::Key_Return);
    ASSERT_EQ(Tape().Rows().GetEntryText(2), QStringLiteral("+1.50"));
    ASSERT_EQ(Focus(), 2);
    const TExtInplaceEdit *editor = Grid().InplaceEditor();
    ASSERT_NE(editor, nullptr);
    int start = -1;
    int length = -1;
    Tape().Editor().GetEditorStartSelection(Grid().Col(), 2, QStringLiteral("+1.50"), start, length);
    EXPECT_EQ(editor->Text(), QStringLiteral("+1.50"));
    EXPECT_EQ(editor->SelStart(), start);
    EXPECT_EQ(editor->SelLength(), length);
    EXPECT_EQ(length, 4) << "the number after its operator";
    // Typing replaces the number.
    Type(QStringLiteral("2"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines().mid(0, 4), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+2.00"), Rule,
                                              QStringLiteral("T|14.00")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

class TapeWindowLineGroups : private TRegistryInForce, public TapeWindowEditing {};

TEST_F(TapeWindowLineGroups, AUnitSplitTypedOnTheTapeBuildsItsLineGroup)
{
    Type(QStringLiteral("5.5 FeetAsFeetInches"));
    Press(Qt::Key_Return);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+5.50"), QStringLiteral("<|"), QStringLiteral(" |5.50"),
                                    QStringLiteral(" |FeetAsFeetInches"), Rule, QStringLiteral(" |5 ft  6.000 in"),
                                    QStringLiteral(">|"), QStringLiteral(" |")}));
    for (int row = 2; row <= 7; ++row)
        EXPECT_EQ(Tape().Rows().StypAt(row), QStringLiteral("lgfafi")) << row;
    EXPECT_EQ(Focus(), 8);
    // The source changes and the group follows.
    for (int i = 0; i < 7; ++i)
        Press(Qt::Key_Up);
    ASSERT_EQ(Focus(), 1);
    Press(Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        Press(Qt::Key_Backspace);
    Type(QStringLiteral("7.25"));
    Press(Qt::Key_Return);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Tape().Rows().GetEntryText(3), QStringLiteral("7.25"));
    EXPECT_EQ(Tape().Rows().GetEntryText(6), QStringLiteral("7 ft  3.000 in"));
}

// Statistics of 2, 4 and 6 (then 2, 5 and 6), worked out with Python's
// statistics module.
TEST_F(TapeWindowLineGroups, AStatisticsFunctionTypedBelowASeriesBuildsItsGroup)
{
    Type(QStringLiteral("2+4+6"));
    Press(Qt::Key_Return);
    Type(QStringLiteral("avg"));
    Press(Qt::Key_Return);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList series = {QStringLiteral(" |+2.00"), QStringLiteral(" |+4.00"), QStringLiteral(" |+6.00"), Rule,
                                QStringLiteral("T|12.00")};
    EXPECT_EQ(Lines(), series + QStringList({QStringLiteral("<|"), QStringLiteral("avg|4.000"), QStringLiteral(">|"),
                                             QStringLiteral(" |")}));
    for (int row = 6; row <= 8; ++row)
        EXPECT_EQ(Tape().Rows().StypAt(row), QStringLiteral("lgst")) << row;
    EXPECT_EQ(Focus(), 9);
    // A second function joins the group.
    Type(QStringLiteral("sdev"));
    Press(Qt::Key_Return);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Lines(), series + QStringList({QStringLiteral("<|"), QStringLiteral("avg|4.000"),
                                             QStringLiteral("sdev|2.000"), QStringLiteral(">|"),
                                             QStringLiteral(" |")}));
    EXPECT_EQ(Focus(), 10);
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 12.0L);
    // A number of the series changes and the group follows.
    for (int i = 0; i < 8; ++i)
        Press(Qt::Key_Up);
    ASSERT_EQ(Focus(), 2);
    Press(Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        Press(Qt::Key_Backspace);
    Type(QStringLiteral("+5"));
    Press(Qt::Key_Return);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Tape().Rows().GetEntryText(5), QStringLiteral("13.00"));
    EXPECT_EQ(Tape().Rows().GetEntryText(7), QStringLiteral("4.333"));
    EXPECT_EQ(Tape().Rows().GetEntryText(8), QStringLiteral("2.082"));
}

// "2+4+6" and "avg" typed, then "7" pasted by Ctrl+V on the line after the
// statistics group and "=": the pasted number starts a new series after a
// zero total, as a typed 7 does, so the group still follows its series'
// final total 12.00 and keeps the mean 4; a function name pasted there
// goes into the entry as it was.
TEST_F(TapeWindowLineGroups, ANumberPastedAfterAStatisticsGroupStartsANewSeries)
{
    Type(QStringLiteral("2+4+6"));
    Press(Qt::Key_Return);
    Type(QStringLiteral("avg"));
    Press(Qt::Key_Return);
    const QStringList grouped = {QStringLiteral(" |+2.00"), QStringLiteral(" |+4.00"), QStringLiteral(" |+6.00"),
                                 Rule,                      QStringLiteral("T|12.00"), QStringLiteral("<|"),
                                 QStringLiteral("avg|4.000"), QStringLiteral(">|")};
    ASSERT_EQ(Lines(), grouped + QStringList{QStringLiteral(" |")});

    QGuiApplication::clipboard()->setText(QStringLiteral("sdev"));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Lines(), grouped + QStringList{QStringLiteral(" |sdev")}) << "a function name as before";
    Press(Qt::Key_Escape);
    ASSERT_EQ(Lines(), grouped + QStringList{QStringLiteral(" |")});

    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Lines(), grouped + QStringList({QStringLiteral("Z|0.00"), QStringLiteral(" |7")}));
    const TExtInplaceEdit *editor = Grid().InplaceEditor();
    ASSERT_TRUE(editor && editor->Visible());
    EXPECT_EQ(editor->Text(), QStringLiteral("7"));
    EXPECT_EQ(editor->SelStart(), 1);
    Type(QStringLiteral("="));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Lines(), grouped + QStringList({QStringLiteral("Z|0.00"), QStringLiteral(" |+7.00"), Rule,
                                              QStringLiteral("T|7.00"), QStringLiteral(" |")}));
}

// A long series of money amounts with floating decimals, 9876.54 k for
// k = 1 to 100: the statistics show every digit of the exact results (bc -l);
// the variance showed 82101252329.4299999.
TEST_F(TapeWindowLineGroups, StatisticsOfALongFloatingSeriesShowEveryDigit)
{
    qxGloObj::ApplControlData()->SetStartupDecimals(99);
    Click(Form().mniFileNewTape);
    Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
    View().setFocus();
    ASSERT_EQ(Tape().CurrentSeriesDecimalPlaces(), 99);
    QString series;
    for (int k = 1; k <= 100; ++k)
        series += (k > 1 ? QStringLiteral("+") : QString()) + QString::number(987654 * k / 100) + u'.'
                  + QStringLiteral("%1").arg(987654 * k % 100, 2, 10, QChar(u'0'));
    Enter(series);
    Enter(QStringLiteral("var"));
    Enter(QStringLiteral("pvar"));
    Enter(QStringLiteral("sdev"));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines.at(100), Rule);
    EXPECT_EQ(lines.at(101).toStdString(), "T|49,876,527");
    EXPECT_EQ(lines.mid(102, 5).join(u' ').toStdString(),
              "<| var|82,101,252,329.43 pvar|81,280,239,806.1357 sdev|286,533.160959477778 >|");
}

// Adding-machine mode: the operator follows the number, an operator on an
// empty line repeats it, and X with a number opens an embedded series that
// the tape types on through its own key queue.
TEST_F(TapeWindowEditing, AnAddingMachineTapeTakesTheOperatorAfterTheNumber)
{
    Tape().SetDataEntryOption(TDataEntryOption::AddingMachine);
    Type(QStringLiteral("12+7-+"));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |-7.00"), QStringLiteral(" |+7.00"),
                                    QStringLiteral(" |")}));
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 12.0L);
    Type(QStringLiteral("5*2"));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |-7.00"), QStringLiteral(" |+7.00"),
                                    QStringLiteral("(|"), QStringLiteral(" |+5.00"), QStringLiteral(" |X2"),
                                    QStringLiteral(")|"), QStringLiteral(" |+")}));
    EXPECT_EQ(Focus(), 6);
    Press(Qt::Key_Return);
    // The embedded total closes it; the external total line has the focus.
    EXPECT_EQ(Tape().Rows().GetEntryText(6), QStringLiteral("X2.00"));
    EXPECT_EQ(Tape().Rows().GetEntryText(8), QStringLiteral("10.00"));
    EXPECT_EQ(Tape().Rows().GetLineCode(8), QStringLiteral("T"));
    EXPECT_EQ(Tape().Rows().GetLineCode(9), QStringLiteral(")"));
    EXPECT_EQ(Focus(), 10);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

// "12+" typed: the Edit menu opened offers no Copy Tape or Cut Tape while
// the operator waits alone, so the window beeps at nothing; the number
// typed next completes the line, and Copy Tape then copies.
TEST_F(TapeWindowEditing, CopyTapeWaitsForTheNumberAfterALoneOperator)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    Type(QStringLiteral("12+"));
    ASSERT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+")}));
    emit Form().mnuEdit->aboutToShow();
    RunPosted();
    EXPECT_FALSE(Form().mniEditCopyTape->isEnabled());
    EXPECT_FALSE(Form().mniEditCutTape->isEnabled());

    Type(QStringLiteral("5"));
    Press(Qt::Key_Return);
    emit Form().mnuEdit->aboutToShow();
    RunPosted();
    ASSERT_TRUE(Form().mniEditCopyTape->isEnabled());
    Click(Form().mniEditCopyTape);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("\r\nEntry=+5.00\r\n")));
}

// Adding machine in cents mode: a number typed on a line Insert Line
// opened, or over a line, and completed by "+" or "-" is read as cents, as
// on the last line. The completed number stands selected, so that the next
// number typed replaces it.
TEST_F(TapeWindowEditing, AnAddingMachineInCentsModeReadsCentsInsideTheTape)
{
    Click(Form().mniDataEntryAddingMachine);
    if (!Form().mniDataEntryAMCentsMode->isChecked())
        Click(Form().mniDataEntryAMCentsMode);
    EXPECT_EQ(Form().pnlDataEntry->text(), QStringLiteral("Adding machine - cents mode"));
    Type(QStringLiteral("1000+500+"));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+10.00"), QStringLiteral(" |+5.00"), QStringLiteral(" |")}));
    Press(Qt::Key_Up);
    ASSERT_EQ(Focus(), 2);
    QTest::keyClick(&View(), Qt::Key_I, Qt::ControlModifier);
    RunPosted();
    Type(QStringLiteral("300+"));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+10.00"), QStringLiteral(" |+3.00"), QStringLiteral(" |+5.00"),
                                    QStringLiteral(" |")}));
    EXPECT_EQ(Focus(), 2);
    const TExtInplaceEdit *editor = Grid().InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->SelStart(), 1);
    EXPECT_EQ(editor->SelLength(), 4);
    Type(QStringLiteral("450-"));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+10.00"), QStringLiteral(" |-4.50"), QStringLiteral(" |+5.00"),
                                    QStringLiteral(" |")}));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines().mid(3), QStringList({Rule, QStringLiteral("T|10.50"), QStringLiteral(" |")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

} // namespace

// The tape's clipboard commands through the Edit items, on the system
// clipboard.
TEST_F(TapeWindowEditing, ALineIsCopiedAndNumbersArePastedWithTheEditItems)
{
    Window->activateWindow();
    Type(QStringLiteral("12+7"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    ASSERT_EQ(Focus(), 2);
    Click(Form().mniEditCopyLine);
    ASSERT_TRUE(Tape().Clipboard().ClipboardHoldsTapeLine()) << qvMsgSto::LastBeepMessage().toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("\r\nEntry=+7.00\r\n")));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("SessionId=")));

    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(Focus(), 5);
    Click(Form().mniEditPasteLine);
    EXPECT_EQ(Lines().last(), QStringLiteral(" |+7.00"));

    QGuiApplication::clipboard()->setText(QStringLiteral("4\t6"));
    Click(Form().mniEditPasteDataAsSeries);
    EXPECT_EQ(Lines().mid(0, 5), QStringList({QStringLiteral(" |+4"), QStringLiteral(" |+6"), Rule,
                                              QStringLiteral("T|10"), QStringLiteral("Z|0")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}
namespace {

// An operator typed twice asks the window for an embedded series; the
// window inserts it and the keys go on into it.
TEST_F(TapeWindowEditing, AnOperatorTypedTwiceOpensAnEmbeddedSeries)
{
    Type(QStringLiteral("12++"));
    RunPosted();
    Type(QStringLiteral("2+3"));
    Press(Qt::Key_Return);
    RunPosted();
    EXPECT_EQ(Lines().mid(0, 7), QStringList({QStringLiteral(" |+12.00"), QStringLiteral("(|"),
                                              QStringLiteral(" |+2.00"), QStringLiteral(" |+3.00"), Rule,
                                              QStringLiteral("T|5.00"), QStringLiteral(")|")}));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

// Ctrl+I inside an embedded series, keys and Esc: the line goes away
// again, and the next key moves on from the line it was inserted before.
TEST_F(TapeWindowEditing, EscTakesALineInsertedInsideAnEmbeddedSeriesAway)
{
    Type(QStringLiteral("12++"));
    RunPosted();
    Type(QStringLiteral("2+3"));
    Press(Qt::Key_Return);
    RunPosted();
    const QStringList before = Lines();
    Tape().Focus().MoveToLineNumber(3);
    RunPosted();
    QTest::keyClick(&View(), Qt::Key_I, Qt::ControlModifier);
    RunPosted();
    ASSERT_EQ(Lines().size(), before.size() + 1);
    Type(QStringLiteral("x"));
    Press(Qt::Key_Escape);
    RunPosted();
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Focus(), 3);
    Press(Qt::Key_Down);
    RunPosted();
    EXPECT_EQ(Focus(), 4);
    EXPECT_EQ(Lines(), before);
}

// Ctrl+D on the only entry of a series deletes the whole series, as the
// window runs the series deletion the tape asks for.
TEST_F(TapeWindowEditing, DeletingTheOnlyEntryDeletesItsSeries)
{
    Type(QStringLiteral("5"));
    Press(Qt::Key_Return);
    Type(QStringLiteral("7+1"));
    Press(Qt::Key_Return);
    QTest::keyClick(&View(), Qt::Key_PageUp, Qt::ControlModifier);
    RunPosted();
    ASSERT_EQ(Focus(), 1);
    QTest::keyClick(&View(), Qt::Key_D, Qt::ControlModifier);
    RunPosted();
    EXPECT_EQ(Lines().mid(0, 4), QStringList({QStringLiteral(" |+7.00"), QStringLiteral(" |+1.00"), Rule,
                                              QStringLiteral("T|8.00")}));
}

// A zero total typed by mistake goes with Ctrl+D: its two series are
// joined, the total before it becoming a subtotal.
TEST_F(TapeWindowEditing, AZeroTotalLineIsDeletedAndItsSeriesJoined)
{
    Enter(QStringLiteral("1+2"));
    Press(Qt::Key_Return);
    RunPosted();
    Enter(QStringLiteral("3+4"));
    ASSERT_EQ(Lines().value(4), QStringLiteral("Z|0.00"));
    for (int i = 0; i < 5; ++i)
        Press(Qt::Key_Up);
    ASSERT_EQ(Focus(), 5);
    QTest::keyClick(&View(), Qt::Key_D, Qt::ControlModifier);
    RunPosted();
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+1.00"), QStringLiteral(" |+2.00"), Rule,
                                    QStringLiteral("S|3.00"), QStringLiteral(" |+3.00"), QStringLiteral(" |+4.00"),
                                    Rule, QStringLiteral("T|10.00"), QStringLiteral(" |")}));
}

// Ctrl+D deletes the focus line and the arrow and page keys move the focus.
TEST_F(TapeWindowEditing, ALineIsDeletedAndTheFocusMovedByKeys)
{
    Type(QStringLiteral("12+7+5"));
    Press(Qt::Key_Return);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Focus(), 1);
    Press(Qt::Key_PageDown);
    EXPECT_EQ(Focus(), 6);
    QTest::keyClick(&View(), Qt::Key_PageUp, Qt::ControlModifier);
    RunPosted();
    EXPECT_EQ(Focus(), 1);
    Press(Qt::Key_Down);
    EXPECT_EQ(Focus(), 2);
    QTest::keyClick(&View(), Qt::Key_D, Qt::ControlModifier);
    RunPosted();
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+5.00"), Rule,
                                    QStringLiteral("T|17.00"), QStringLiteral(" |")}));
    EXPECT_EQ(Focus(), 2);
    QTest::keyClick(&View(), Qt::Key_PageDown, Qt::ControlModifier);
    RunPosted();
    EXPECT_EQ(Focus(), 5);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), 5);
    QTest::keyClick(&View(), Qt::Key_Tab, Qt::ShiftModifier);
    RunPosted();
    EXPECT_EQ(Focus(), 4);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

} // namespace

// A series copied and pasted before itself through the Edit items.
TEST_F(TapeWindowEditing, ASeriesIsCopiedAndPastedWithTheEditItems)
{
    Window->activateWindow();
    Type(QStringLiteral("12+7"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    ASSERT_EQ(Focus(), 2);
    Click(Form().mniEditCopySeries);
    ASSERT_TRUE(Tape().Clipboard().ClipboardHoldsCalcSeries()) << qvMsgSto::LastBeepMessage().toStdString();
    Click(Form().mniEditPasteSeries);
    const QStringList series
        = {QStringLiteral(" |+12.00"), QStringLiteral(" |+7.00"), Rule, QStringLiteral("T|19.00"), QStringLiteral("Z|0.00")};
    EXPECT_EQ(Lines(), series + series + QStringList{QStringLiteral(" |")});
    EXPECT_EQ(Focus(), 1);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

namespace {

// The tool buttons "D L" and "I L" run Edit > Delete > Line and Edit >
// Insert > Line; Ctrl+I inserts as well.
TEST_F(TapeWindowEditing, TheLineToolButtonsAndCtrlIDeleteAndInsertLines)
{
    Type(QStringLiteral("12+7+5"));
    Press(Qt::Key_Return);
    QTest::keyClick(&View(), Qt::Key_PageUp, Qt::ControlModifier);
    RunPosted();
    Press(Qt::Key_Down);
    ASSERT_EQ(Focus(), 2);
    Click(Form().tbtnDeleteLine);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+5.00"), Rule,
                                    QStringLiteral("T|17.00"), QStringLiteral(" |")}));
    ASSERT_EQ(Focus(), 2);
    Click(Form().tbtnInsertLine);
    EXPECT_EQ(Tape().Rows().LineCount(), 6);
    EXPECT_EQ(Lines().mid(0, 3), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |"),
                                              QStringLiteral(" |+5.00")}));
    Type(QStringLiteral("+3"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines().mid(0, 5), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+3.00"),
                                              QStringLiteral(" |+5.00"), Rule, QStringLiteral("T|20.00")}));
    ASSERT_EQ(Focus(), 2);
    Press(Qt::Key_Down);
    ASSERT_EQ(Focus(), 3);
    QTest::keyClick(&View(), Qt::Key_I, Qt::ControlModifier);
    RunPosted();
    EXPECT_EQ(Lines().mid(0, 4), QStringList({QStringLiteral(" |+12.00"), QStringLiteral(" |+3.00"),
                                              QStringLiteral(" |"), QStringLiteral(" |+5.00")}));
    Type(QStringLiteral("+1"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Tape().Typing().GetRunningTotalValue(), 21.0L);
}

// A line inserted and left with Esc goes away again; the line box shows
// the line the focus is back on, of the count left.
TEST_F(TapeWindowEditing, TheLineBoxShowsTheFocusLineAfterAnInsertedLineIsLeftWithEsc)
{
    const auto ctrlI = [this] {
        QTest::keyClick(&View(), Qt::Key_I, Qt::ControlModifier);
        RunPosted();
    };
    const auto insertMenu = [this] {
        emit Form().mnuInsert->aboutToShow();
        Click(Form().mniInsertLine);
    };
    const auto toolButton = [this] { Click(Form().tbtnInsertLine); };
    const struct {
        const char *Name;
        const char *Before;
        int Up; // keys up from the last line
        std::function<void()> Insert;
        const char *Typed; // on the inserted line
        int Focus;
    } cases[] = {
        {"Ctrl+I on the last line", "5\r", 0, ctrlI, "", 4},
        {"Insert > Line on the last line", "5\r", 0, insertMenu, "", 4},
        {"the tool button on the last line", "5\r", 0, toolButton, "", 4},
        {"Ctrl+I on the last line, a key typed", "5\r", 0, ctrlI, "7", 4},
        {"Ctrl+I inside a series", "12+7+5\r", 4, ctrlI, "", 2},
        {"Insert > Line inside a series, keys typed", "12+7+5\r", 4, insertMenu, "+3", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Window.reset();
        OpenForTyping();
        Type(QString::fromLatin1(c.Before));
        for (int i = 0; i < c.Up; ++i)
            Press(Qt::Key_Up);
        const QStringList before = Lines();
        ASSERT_EQ(Focus(), c.Focus);
        c.Insert();
        ASSERT_EQ(Lines().size(), before.size() + 1);
        EXPECT_EQ(StatusPanels().mid(5), QStringList({QString::number(c.Focus), QString::number(before.size() + 1)}));
        Type(QString::fromLatin1(c.Typed));
        Press(Qt::Key_Escape);
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Focus(), c.Focus);
        EXPECT_EQ(StatusPanels().mid(5), QStringList({QString::number(c.Focus), QString::number(before.size())}));
        EXPECT_EQ(QApplication::focusWidget(), &View());
    }
}

} // namespace

namespace {

// The main window under the separators Qt gives a locale, the program's
// functions in force.
class StatisticsClipboardWindow : private TRegistryInForce, public WindowFixture {
protected:
    ~StatisticsClipboardWindow() override { Window.reset(); }
    void OpenUnder(const char *name)
    {
        Window.reset();
        m_qtLocale.emplace(name);
        OpenForTyping();
    }
    // An Edit item as the user clicks it in the opened Edit menu.
    void ClickEditItem(QAction *item)
    {
        emit Form().mnuEdit->aboutToShow();
        RunPosted();
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
        Click(item);
    }
    // The rows that keep a total status once the paste's work has run (the
    // total manager takes the statuses of total lines).
    std::vector<int> RowsWithTotalStatus() const
    {
        std::vector<int> rows;
        for (int row = 1; row <= Tape().Rows().LastRow(); ++row)
            if (!Tape().Rows().GetTotalLineStatus(row).isEmpty())
                rows.push_back(row);
        return rows;
    }
    // The lines closed by a zero total in place of the empty last one.
    QStringList Closed(const QStringList &lines) const
    {
        const QString zero = QStringLiteral("Z|0") + LocaleInfo::Locale().DecimalSeparator + QStringLiteral("00");
        return lines.mid(0, lines.size() - 1) + QStringList{zero};
    }

private:
    std::optional<TScopedQtLocale> m_qtLocale;
};

// A statistics group's result rows carry the function's abbreviation as
// line code ("mean"); the record reader took one-character codes only and
// refused every series and tape that held one ("line 20 holds no line
// code").
TEST_F(StatisticsClipboardWindow, ASeriesAndATapeWithAStatisticsGroupPasteBack)
{
    const struct {
        const char *Locale;
        const char *Typed;
        QStringList Lines;
    } cases[] = {
        {"en_US", "1 1/4+2.5+3",
         {" |+1 1/4", " |+2.50", " |+3.00", "=|==========", "T|6.75", "<|", "mean|2.250", ">|", " |"}},
        {"sv_SE", "1_1/4+2,5+3",
         {" |+1_1/4", " |+2,50", " |+3,00", "=|==========", "T|6,75", "<|", "mean|2,250", ">|", " |"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Locale);
        OpenUnder(c.Locale);
        Enter(QString::fromLatin1(c.Typed));
        Enter(QStringLiteral("Mean"));
        ASSERT_EQ(Lines(), c.Lines);
        const QStringList series = Closed(c.Lines);

        // Edit > Copy > Series on line 2, Edit > Paste > Series on the
        // empty last line: a new series before the open one.
        Press(Qt::Key_Home, Qt::ControlModifier);
        Press(Qt::Key_Down);
        ASSERT_EQ(Grid().Row(), 2);
        ClickEditItem(Form().mniEditCopySeries);
        ASSERT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("\r\nSymbol=mean\r\n")));
        Press(Qt::Key_End, Qt::ControlModifier);
        ClickEditItem(Form().mniEditPasteSeries);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(Lines(), series + c.Lines);
        EXPECT_EQ(RowsWithTotalStatus(), std::vector<int>());

        // Into another document.
        Click(Form().mniFileNewTape);
        ClickEditItem(Form().mniEditPasteSeries);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(Lines(), series + QStringList{QStringLiteral(" |")});
        EXPECT_EQ(RowsWithTotalStatus(), std::vector<int>());

        // Edit > Copy > Tape (the tape as it is, the open series closed in
        // the record); Edit > Paste > Tape on the empty last line, and into
        // another document.
        ClickTab(0);
        ClickEditItem(Form().mniEditCopyTape);
        ASSERT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("[Entire Tape]")));
        ASSERT_EQ(Lines(), series + c.Lines);
        const QStringList tape = series + series;
        Press(Qt::Key_End, Qt::ControlModifier);
        ClickEditItem(Form().mniEditPasteTape);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(Lines(), series + tape + c.Lines);
        EXPECT_EQ(RowsWithTotalStatus(), std::vector<int>());
        Click(Form().mniFileNewTape);
        ClickEditItem(Form().mniEditPasteTape);
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(Lines(), tape + QStringList{QStringLiteral(" |")});
        EXPECT_EQ(RowsWithTotalStatus(), std::vector<int>());
    }
}

} // namespace

namespace {

// The main window under the separators Qt gives a locale.
class CentsModeWindow : public WindowFixture {
protected:
    ~CentsModeWindow() override { Window.reset(); }
    void OpenUnder(const char *name)
    {
        Window.reset();
        m_qtLocale.emplace(name);
        OpenForTyping();
    }

private:
    std::optional<TScopedQtLocale> m_qtLocale;
};

// Simulate Adding Machine in cents mode, "12345+" (+123.45) and "100000"
// waiting on the last line: the Z T key, Ctrl+O and Edit > Copy > Tape
// count it as "=" does there, +1,000.00, and Copy Tape writes it so into
// the record.
TEST_F(CentsModeWindow, ClosingTheTapeCountsAWaitingNumberInCents)
{
    const struct {
        const char *Locale;
        QStringList Closed;
        const char *RecordEntry;
    } locales[] = {
        {"en_US", {" |+123.45", " |+1,000.00", "=|==========", "T|1,123.45", "Z|0.00", " |"}, "Entry=+1,000.00"},
        {"de_DE", {" |+123,45", " |+1.000,00", "=|==========", "T|1.123,45", "Z|0,00", " |"}, "Entry=+1.000,00"},
    };
    const struct {
        const char *Name;
        std::function<void()> Run;
    } roads[] = {
        {"the Z T key", [this] { QTest::mouseClick(Form().btnZeroTotal, Qt::LeftButton); }},
        {"Ctrl+O", [this] { Press(Qt::Key_O, Qt::ControlModifier); }},
        {"Edit > Copy > Tape",
         [this] {
             emit Form().mnuEdit->aboutToShow();
             RunPosted();
             Click(Form().mniEditCopyTape);
         }},
    };
    for (const auto &l : locales) {
        for (const auto &road : roads) {
            SCOPED_TRACE(::testing::Message() << l.Locale << ", " << road.Name);
            OpenUnder(l.Locale);
            Click(Form().mniDataEntryAddingMachine);
            if (!Form().mniDataEntryAMCentsMode->isChecked())
                Click(Form().mniDataEntryAMCentsMode);
            QGuiApplication::clipboard()->clear();
            Type(QStringLiteral("12345+100000"));
            qvMsgSto::SetLastBeepMessage(QString());
            road.Run();
            DeliverTypedKeys();
            EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
            EXPECT_EQ(Lines(), l.Closed);
            if (road.Name[0] == 'E') {
                const QStringList record = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
                EXPECT_TRUE(record.contains(QString::fromUtf8(l.RecordEntry))) << record.join(u'|').toStdString();
            }
        }
    }
}

} // namespace
