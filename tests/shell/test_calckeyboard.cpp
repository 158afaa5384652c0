// The keys the main window handles before the focused control: the
// decimal-key mode, the pages of the document and the open documents in
// turn, the control characters kept from the grid, and the menu keys.
#include "WindowFixture.h"

#include "CalcDisplay.h"
#include "qvMsgSto.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

namespace {

// Sends simulated keys to the main window and checks what becomes of them. SetUp opens a window
// ready for typing. The tests then type an entry where they need one, press the key under test and
// read back the window state, the visible page, the document number or the entry text. Many cases
// keep a typed 5 in the entry, so that a key which should act on the window but also reached the
// grid would show up as a changed entry.
class CalcKeyboard : public WindowFixture {
protected:
    void SetUp() override { OpenForTyping(); }

    QString FocusEntry() const { return Tape().Rows().GetEntryText(Grid().Row()); }
    // Sends the key to the given widget, for the cases that start outside the grid, and runs the
    // posted work before returning, so the expectations that follow see its results.
    void PressOn(QWidget &target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(&target, key, modifiers);
        RunPosted();
    }
};

TEST_F(CalcKeyboard, CtrlWithTheKeypadDecimalKeyCyclesTheDecimalKeyMode)
{
    // The mode runs 1, 2, 0 and then 1 again, so the fourth step shows that the cycle goes on
    // after wrapping. Mode 0 has an empty indicator.
    const struct {
        int Mode;
        QString Indicator;
    } steps[] = {
        {1, QStringLiteral("dec key = space")},
        {2, QStringLiteral("dec key = :")},
        {0, QString()},
        {1, QStringLiteral("dec key = space")},
    };
    Type(QStringLiteral("5"));
    for (const auto &step : steps) {
        Press(Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(Window->State().DecimalKeyMode, step.Mode);
        EXPECT_EQ(Form().pnlDecimalKeyState->text(), step.Indicator) << step.Mode;
    }
    EXPECT_EQ(FocusEntry(), QStringLiteral("5")) << "the key types nothing";
}

TEST_F(CalcKeyboard, TheDecimalKeyTypesTheSeparatorOfTheMode)
{
    // The key is Qt::Key_Period in each case and only the mode picks the character. The last case
    // repeats mode 2 with the keypad modifier, which without Ctrl must type and not cycle.
    const struct {
        int Mode;
        Qt::KeyboardModifiers Modifiers;
        QString Entry;
    } cases[] = {
        {0, Qt::NoModifier, QStringLiteral("5.")},
        {1, Qt::NoModifier, QStringLiteral("5 ")},
        {2, Qt::NoModifier, QStringLiteral("5:")},
        {2, Qt::KeypadModifier, QStringLiteral("5:")},
    };
    for (const auto &c : cases) {
        Window->Display().SetDecimalKeyMode(c.Mode);
        Type(QStringLiteral("5"));
        Press(Qt::Key_Period, c.Modifiers);
        EXPECT_EQ(FocusEntry(), c.Entry) << c.Mode;
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString()) << c.Mode;
        // Escape must leave the entry empty before the next case, or its 5 would be added to the
        // leftover text, as in "5.5"; hence the ASSERT.
        Press(Qt::Key_Escape);
        ASSERT_EQ(FocusEntry(), QString());
    }
}

TEST_F(CalcKeyboard, TheDecimalKeyItemsSetTheMode)
{
    // The time item is clicked twice in a row. A checkable action outside an exclusive group would
    // be unchecked by the second click, while here it must stay checked with the mode still 2.
    const struct {
        QAction *Item;
        int Mode;
        QString Indicator;
    } cases[] = {
        {Form().mniOptionsDecIsTime, 2, QStringLiteral("dec key = :")},
        {Form().mniOptionsDecIsTime, 2, QStringLiteral("dec key = :")},
        {Form().mniOptionsDecIsFraction, 1, QStringLiteral("dec key = space")},
        {Form().mniOptionsDecNormal, 0, QString()},
    };
    for (const auto &c : cases) {
        Click(c.Item);
        EXPECT_EQ(Window->State().DecimalKeyMode, c.Mode);
        EXPECT_TRUE(c.Item->isChecked()) << c.Mode;
        EXPECT_EQ(Form().pnlDecimalKeyState->text(), c.Indicator) << c.Mode;
    }
}

TEST_F(CalcKeyboard, ControlCharactersNeverReachTheGrid)
{
    Type(QStringLiteral("5"));
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_A, Qt::Key_Q}) {
        Press(key, Qt::ControlModifier);
        EXPECT_EQ(FocusEntry(), QStringLiteral("5")) << key;
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString()) << key;
    }
    // Completing the entry shows that nothing unseen was left in it: the line is the plain 5 with
    // its plus sign.
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines().first(), QStringLiteral(" |+5.00"));
}

TEST_F(CalcKeyboard, CtrlAStepsThroughTheEnabledPages)
{
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(Document().PageSet().IsMemoryTapeVisible()) << "only the main tape: it stays";
    Document().PageSet().EnableMemory(true);
    RunPosted();
    View().setFocus();
    // With two pages, a step forward and a step back land on the same page, so these steps show
    // that both key forms work but not their direction. The three documents of the Ctrl+Q test
    // tell the directions apart.
    const struct {
        Qt::KeyboardModifiers Modifiers;
        bool Memory;
    } steps[] = {
        {Qt::ControlModifier, true},
        {Qt::ControlModifier, false},
        {Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto &step : steps) {
        Press(Qt::Key_A, step.Modifiers);
        EXPECT_EQ(Document().PageSet().IsMemoryTapeVisible(), step.Memory);
    }
    // From the line-number box, whose select-all the key would be.
    QLineEdit &box = *Form().mmoTapeLineNum;
    // The steps above end on the main tape, so a single press from the box must bring up the
    // memory tape.
    box.setFocus();
    PressOn(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(Document().PageSet().IsMemoryTapeVisible());
}

TEST_F(CalcKeyboard, CtrlQStepsThroughTheOpenDocuments)
{
    Click(Form().mniFileNewTape);
    Click(Form().mniFileNewTape);
    ASSERT_EQ(Document().DocumentNumber(), 3);
    // Starting from document 3, a step forward wraps to 1 and then reaches 2. Stepping back gives
    // 1, wraps to 3 and ends on 2.
    const struct {
        Qt::KeyboardModifiers Modifiers;
        int Document;
    } steps[] = {
        {Qt::ControlModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::ControlModifier | Qt::ShiftModifier, 3},
        {Qt::ControlModifier | Qt::ShiftModifier, 2},
    };
    for (const auto &step : steps) {
        View().setFocus();
        Press(Qt::Key_Q, step.Modifiers);
        EXPECT_EQ(Document().DocumentNumber(), step.Document);
    }
    QLineEdit &box = *Form().mmoTapeLineNum;
    box.setFocus();
    PressOn(box, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(Document().DocumentNumber(), 3) << "from the line-number box too";
}

// The keys of the Side and Table items, with their menus shown and enabled
// (which the side tape and the tables decide).
TEST_F(CalcKeyboard, TheSideAndTableKeysActOnTheirItems)
{
    const struct {
        QMenu *Menu;
        QAction *Item;
        Qt::Key Key;
    } cases[] = {
        {Form().mnuSide, Form().mniSideBegin, Qt::Key_B},
        {Form().mnuSide, Form().mniSideEnd, Qt::Key_E},
        {Form().mnuTable, Form().mniTableCopyEntries, Qt::Key_T},
    };
    Type(QStringLiteral("5"));
    for (const auto &c : cases) {
        c.Menu->menuAction()->setVisible(true);
        c.Menu->menuAction()->setEnabled(true);
        // A disabled QAction does not trigger on its shortcut, so the item is enabled as well as
        // its menu.
        c.Item->setEnabled(true);
        // The spy is made anew for each case, so the count of 1 covers this press alone and also
        // rules out a key that triggers its item twice.
        QSignalSpy triggered(c.Item, &QAction::triggered);
        Press(c.Key, Qt::ControlModifier);
        EXPECT_EQ(triggered.count(), 1) << c.Item->objectName().toStdString();
    }
    EXPECT_EQ(FocusEntry(), QStringLiteral("5"));
}

} // namespace
