// The road of a key through the grid model: which events run in which order,
// what the editor keeps for itself, and the default actions afterwards.
#include "tExtGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three grid events write into one log, so that a single comparison checks both which events
// ran and in what order. The handlers reach the log and the two hooks, zeroKey and onPress,
// through the captured this, which lets a test change a hook between two keys.
class GridKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With goAlwaysShowEditor the editor is there from the start, so Ed() can be used without
        // opening it first. goTabs gives Tab its move to the next cell.
        g.SetOptions(DefaultGridOptions | goEditing | goAlwaysShowEditor | goTabs);
        g.OnKeyDown = [this](TZor_ExtStringGrid &, int &key, TShiftState shift) {
            // The shift state is added when it is not zero: Ctrl+Home gives "down 36+4", a plain
            // Down gives "down 40". The entry is written before the key is cleared, so it shows
            // the key as it came in.
            log.push_back("down " + std::to_string(key) + (shift ? "+" + std::to_string(shift) : ""));
            // A key set to 0 through the reference tells the grid to drop its default action.
            if (key == zeroKey)
                key = 0;
        };
        g.OnKeyPress = [this](TZor_ExtStringGrid &, QChar &key) {
            log.push_back("press " + std::to_string(key.unicode()));
            // Calling an empty std::function throws, so tests that set no hook depend on this
            // check. The hook runs after the log entry, so the log keeps the character as it was
            // before any change.
            if (onPress)
                onPress(key);
        };
        // The bool is left as it came, so this handler records a move without refusing it.
        g.OnSelectCell = [this](TZor_ExtStringGrid &, int c, int r, bool &) {
            log.push_back("select " + std::to_string(c) + "," + std::to_string(r));
        };
    }
    TExtInplaceEdit &Ed() { return *g.InplaceEditor(); }
    void Type(const QString &text)
    {
        // Key code 0 stands for a character without a key of its own: such a call logs a "press"
        // entry and no "down" entry.
        for (QChar c : text)
            g.HandleKey(0, 0, QString(c));
    }

    TZor_ExtStringGrid g{std::make_shared<TFixedTextMetrics>(10, 13)};
    std::vector<std::string> log;
    // -1 equals none of the key codes sent here, so no key is cleared until a test sets this.
    int zeroKey = -1;
    std::function<void(QChar &)> onPress;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(GridKeysTest, CharactersReachTheKeyPressEventBeforeTheCell)
{
    // The cell is read from inside the event. The empty text it logs shows that the character goes
    // in after the event has returned.
    onPress = [this](QChar &) { log.push_back("cell '" + g.Cells(1, 1).toStdString() + "'"); };
    g.HandleKey('A', 0, QStringLiteral("a"));
    EXPECT_EQ(log, (Log{"down 65", "press 97", "cell ''"}));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("a"));
}

TEST_F(GridKeysTest, KeyPressMayChangeOrDropTheCharacter)
{
    onPress = [](QChar &k) {
        if (k == u'/')
            k = QChar(0x00F7);
        if (k == u'q')
            k = QChar(0);
    };
    // The 8 and the 2 pass unchanged, the slash becomes U+00F7, and the q becomes 0 and is
    // dropped, which leaves three characters out of four.
    Type(QStringLiteral("8/q2"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("8\u00F72"));
}

TEST_F(GridKeysTest, EnterEscAndTabAreNeverInserted)
{
    Type(QStringLiteral("12"));
    g.HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    g.HandleKey(VK_ESCAPE, 0, QStringLiteral("\x1b"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("12"));
    // The move happens between the two events, so the key-press for Tab arrives when cell (2,1) is
    // already current. That is why this cell too is checked for a stray tab character.
    g.HandleKey(VK_TAB, 0, QStringLiteral("\t"));
    EXPECT_EQ(g.Col(), 2); // the grid's Tab moved on
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("12"));
    EXPECT_EQ(g.Cells(2, 1), QString());
    // Each still reached both events.
    EXPECT_EQ(log, (Log{"press 49", "press 50", "down 13", "press 13", "down 27", "press 27",
                        "down 9", "select 2,1", "press 9"}));
}

TEST_F(GridKeysTest, EnterTogglesBetweenAllSelectedAndCaretAtTheEnd)
{
    // Typing leaves the caret behind the 5 with nothing selected, so the first Enter selects the
    // three characters and the second puts the caret back at 3.
    Type(QStringLiteral("345"));
    g.HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    EXPECT_EQ(Ed().SelLength(), 3);
    g.HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    EXPECT_EQ(Ed().SelLength(), 0);
    EXPECT_EQ(Ed().SelStart(), 3);
}

TEST_F(GridKeysTest, GridKeysRunKeyDownThenTheGridsMove)
{
    g.HandleKey(VK_DOWN, 0, QString());
    EXPECT_EQ(log, (Log{"down 40", "select 1,2"}));
    EXPECT_EQ(g.Row(), 2);
    log.clear();
    // The same key again, now cleared by the event: no "select" entry follows and the row stays at
    // 2.
    zeroKey = VK_DOWN;
    g.HandleKey(VK_DOWN, 0, QString());
    EXPECT_EQ(log, (Log{"down 40"}));
    EXPECT_EQ(g.Row(), 2);
}

TEST_F(GridKeysTest, DefaultActionUsesTheCellThatHasTheFocusAfterTheEvent)
{
    onPress = [this](QChar &k) {
        // The focus moves while the x is still on its way. The x must land in the new cell (2,1),
        // and the 5 already typed must stay in (1,1).
        if (k == u'x')
            g.SetCurrent(2, 1);
    };
    Type(QStringLiteral("5x"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("5"));
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("x"));
}

TEST_F(GridKeysTest, KeysThatStayInTheTextReachNobody)
{
    // The text has no blank, so Ctrl+Right goes from 1 straight to the end at 4. Shift+Left then
    // selects the 4 alone, with the selection starting at 3.
    Type(QStringLiteral("1234"));
    Ed().SetSelStart(1);
    log.clear();
    g.HandleKey(VK_RIGHT, ssCtrl, QString()); // caret not at the end: stays
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Ed().SelStart(), 4);
    g.HandleKey(VK_LEFT, ssShift, QString()); // extends the selection
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Ed().SelStart(), 3);
    EXPECT_EQ(Ed().SelLength(), 1);
    g.HandleKey(VK_HOME, ssCtrl, QString());
    EXPECT_EQ(Ed().SelStart(), 0);
    EXPECT_TRUE(log.empty());
    // At the start Ctrl+Home goes to the grid: key-down, then its move.
    g.HandleKey(VK_HOME, ssCtrl, QString());
    EXPECT_EQ(log, (Log{"down 36+4"}));
}

TEST_F(GridKeysTest, LeftGoesToTheGridAtTheEdgeOfTheTextAndToTheCaretInside)
{
    Type(QStringLiteral("987"));
    // The text is there before the cell becomes current, so the editor opens on it with both
    // characters selected.
    g.SetCells(2, 1, QStringLiteral("65"));
    g.SetCurrent(2, 1);
    log.clear();
    // All selected: the edge, so the grid moves left after the key-down.
    g.HandleKey(VK_LEFT, 0, QString());
    EXPECT_EQ(log, (Log{"down 37", "select 1,1"}));
    EXPECT_EQ(g.Col(), 1);
    log.clear();
    // With the caret at 2 of 3 the arrow belongs to the text and moves the caret to 1. Unlike the
    // Ctrl and Shift combinations that stay in the text, a plain Left still runs the key-down
    // event.
    Ed().SetSelStart(2);
    g.HandleKey(VK_LEFT, 0, QString());
    EXPECT_EQ(log, (Log{"down 37"}));
    EXPECT_EQ(Ed().SelStart(), 1);
    EXPECT_EQ(g.Col(), 1);
}

TEST_F(GridKeysTest, DeleteAndBackspaceEditTheText)
{
    Type(QStringLiteral("12345"));
    // From caret 2, Delete removes the 3 behind it and Backspace the 2 before it: "12345" becomes
    // "1245", then "145" with the caret at 1. A Delete cleared by the event changes nothing.
    Ed().SetSelStart(2);
    g.HandleKey(VK_DELETE, 0, QString());
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("1245"));
    g.HandleKey(VK_BACK, 0, QStringLiteral("\b"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("145"));
    EXPECT_EQ(Ed().SelStart(), 1);
    zeroKey = VK_DELETE;
    g.HandleKey(VK_DELETE, 0, QString());
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("145"));
}

TEST_F(GridKeysTest, ClipboardKeysGoThroughTheClipboard)
{
    QString clip;
    // The access functions are set without naming a grid and hold a reference to the local clip,
    // so they have to be replaced before the test returns.
    tExtGrid::SetClipboardAccess([&] { return clip; }, [&](const QString &t) { clip = t; });
    Type(QStringLiteral("42"));
    Ed().SelectAll();
    // Ctrl with a letter arrives as a control character, the letter's place in the alphabet: 3 for
    // C, 24 for X, 22 for V.
    g.HandleKey('C', ssCtrl, QString(QChar(3)));
    EXPECT_EQ(clip, QStringLiteral("42"));
    g.HandleKey('X', ssCtrl, QString(QChar(24)));
    EXPECT_EQ(g.Cells(1, 1), QString());
    clip = QStringLiteral("7.5");
    g.HandleKey('V', ssCtrl, QString(QChar(22)));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("7.5"));
    tExtGrid::SetClipboardAccess(nullptr, nullptr);
}

// Shift+Insert pastes as Ctrl+V does: the key-press event sees Ctrl+V
// first and may put in a text of its own or refuse the paste.
TEST_F(GridKeysTest, ShiftInsertPastesThroughTheKeyPressEventAsCtrlV)
{
    QString clip = QStringLiteral("7.5");
    tExtGrid::SetClipboardAccess([&] { return clip; }, [&](const QString &t) { clip = t; });
    g.ShowEditor();
    // The key brings no text of its own, yet the log shows "press 22": the grid supplies the
    // Ctrl+V character itself.
    g.HandleKey(VK_INSERT, ssShift, QString());
    EXPECT_EQ(log, (Log{"down 45+1", "press 22"}));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("7.5"));
    onPress = [](QChar &k) {
        if (k == QChar(22))
            k = QChar(0);
    };
    g.HandleKey(VK_INSERT, ssShift, QString());
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("7.5"));
    tExtGrid::SetClipboardAccess(nullptr, nullptr);
}

// A control character is no text: C0, DEL and C1 (U+0080 to U+009F) reach
// the key-press event but never the cell; the characters beside them do.
TEST_F(GridKeysTest, ControlCharactersAreNeverTyped)
{
    const struct {
        char16_t Char;
        bool Typed;
    } cases[] = {
        {0x01, false}, {0x1F, false}, {0x7F, false}, {0x80, false}, {0x91, false}, {0x9F, false},
        {0x20, true},  {0x7E, true},  {0xA0, true},  {0x2018, true}, {0xFFFD, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Char));
        // Each case starts from an open editor holding "a" with nothing selected. Were the "a"
        // still selected, a typed character would replace it instead of following it.
        g.SetCells(1, 1, QStringLiteral("a"));
        g.ShowEditor();
        Ed().Deselect();
        log.clear();
        Type(QString(QChar(c.Char)));
        EXPECT_EQ(log, (Log{"press " + std::to_string(c.Char)}));
        EXPECT_EQ(g.Cells(1, 1), c.Typed ? QStringLiteral("a") + QChar(c.Char) : QStringLiteral("a"));
    }
}

TEST_F(GridKeysTest, MultiLineEditorKeepsUpAndDownInsideTheText)
{
    g.SetRowHeights(2, 60);
    g.SetCells(1, 2, QStringLiteral("abc def ghi"));
    g.SetRow(2); // 61 pixels of text: "abc ", "def ", "ghi"
    ASSERT_FALSE(g.SingleLineEditor());
    ASSERT_EQ(Ed().LineCount(), 3);
    // The lines start at 0, 4 and 8. Down keeps the place in the line, so the caret goes from 1 to
    // 5 to 9.
    Ed().SetSelStart(1);
    log.clear();
    g.HandleKey(VK_DOWN, 0, QString());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Ed().SelStart(), 5);
    g.HandleKey(VK_DOWN, 0, QString());
    EXPECT_EQ(Ed().SelStart(), 9);
    g.HandleKey(VK_DOWN, ssShift, QString()); // never leaves the editor
    EXPECT_TRUE(log.empty());
    g.HandleKey(VK_DOWN, 0, QString()); // last line: the grid moves
    EXPECT_EQ(log, (Log{"down 40", "select 1,3"}));
}

TEST_F(GridKeysTest, TypingOpensTheEditorOnlyWhereEditingIsAllowed)
{
    // Without goAlwaysShowEditor the editor opens on demand. The one opened by SetUp has to be
    // hidden first.
    g.SetOptions(DefaultGridOptions | goEditing);
    g.HideEditor();
    g.SetCells(1, 1, QStringLiteral("old"));
    EXPECT_FALSE(g.EditorMode());
    // The editor opens with the old text selected, so the first character replaces "old" instead
    // of being added to it.
    Type(QStringLiteral("n"));
    EXPECT_TRUE(g.EditorMode());
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("n"));
    g.HandleKey(VK_RETURN, 0, QStringLiteral("\r")); // Enter closes it again
    EXPECT_FALSE(g.EditorMode());

    // Without goEditing the key-press event still runs, but the character does not reach the cell.
    g.SetOptions(DefaultGridOptions);
    log.clear();
    Type(QStringLiteral("z"));
    EXPECT_EQ(log, (Log{"press 122"}));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("n"));
}

TEST_F(GridKeysTest, PageKeysScrollAndMoveByTheVisibleRows)
{
    g.SetRowCount(30);
    g.SetClientSize(316, 116); // three rows visible: a page is two rows
    // From row 1 with top row 1, a page of two rows gives row 3 and top row 3. Ctrl+PageDown then
    // goes to the last visible row, 3 + 3 - 1 = 5. Ctrl+End shows rows 27 to 29.
    g.HandleKey(VK_NEXT, 0, QString());
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.TopRow(), 3);
    g.HandleKey(VK_NEXT, ssCtrl, QString());
    EXPECT_EQ(g.Row(), 5);
    g.HandleKey(VK_END, ssCtrl, QString());
    EXPECT_EQ(g.Row(), 29);
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(g.TopRow(), 27);
}

TEST(GridKeysRange, ShiftWithArrowsExtendsTheSelection)
{
    // This grid has the default options. In the fixture's open editor, Shift with an arrow can
    // extend the selection of the text instead of the cells.
    TZor_ExtStringGrid g(std::make_shared<TFixedTextMetrics>());
    g.HandleKey(VK_DOWN, ssShift, QString());
    g.HandleKey(VK_RIGHT, ssShift, QString());
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 2, 2}));
    g.HandleKey(VK_UP, 0, QString());
    EXPECT_EQ(g.Selection(), (TGridRect{2, 1, 2, 1}));
}

// The keys that go to a far cell of a row (Home, End, Ctrl+Home, Ctrl+End)
// take the column nearest the far edge that can take the focus; a move the
// select-cell event refuses leaves the view where it was.
TEST(GridFarCellKeys, GoToTheNearestColumnThatCanTakeTheFocus)
{
    TZor_ExtStringGrid g(std::make_shared<TFixedTextMetrics>(10, 13));
    g.SetOptions(DefaultGridOptions | goEditing | goAlwaysShowEditor);
    g.SetColCount(7);
    g.SetRowCount(40);
    // Columns 2 and 4 take the focus; 1, 3, 5 and 6 only show values.
    const auto takesFocus = [](int col) { return col == 2 || col == 4; };
    // The select-cell handler captures this by reference, so setting it later makes the same
    // handler refuse row 1.
    bool refuseFirstRow = false;
    g.OnCanFocusColumn = [&](TZor_ExtStringGrid &, int col, bool &canFocus) { canFocus = takesFocus(col); };
    g.OnSelectCell = [&](TZor_ExtStringGrid &, int col, int row, bool &canSelect) {
        canSelect = takesFocus(col) && !(refuseFirstRow && row == 1);
    };
    g.SetCurrent(2, 1);
    struct TCase {
        const char *Name;
        int Key;
        TShiftState Shift;
        TGridCoord From;
        TGridCoord To;
    };
    const TCase cases[] = {
        {"Ctrl+Home", VK_HOME, ssCtrl, {4, 39}, {2, 1}}, {"Ctrl+End", VK_END, ssCtrl, {2, 1}, {4, 39}},
        {"Home", VK_HOME, 0, {4, 20}, {2, 20}},          {"End", VK_END, 0, {2, 20}, {4, 20}},
        {"Home on the first", VK_HOME, 0, {2, 20}, {2, 20}}, {"End on the last", VK_END, 0, {4, 20}, {4, 20}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The result is not checked, because the start may already be the current cell, for which
        // SetCurrent returns false: the second case starts at (2,1), where the first one ended.
        g.SetCurrent(c.From.X, c.From.Y);
        g.HandleKey(c.Key, c.Shift, QString());
        EXPECT_EQ(g.Col(), c.To.X);
        EXPECT_EQ(g.Row(), c.To.Y);
        EXPECT_GE(g.Row(), g.TopRow()) << "the focus is in view";
        EXPECT_LT(g.Row(), g.TopRow() + g.VisibleRowCount());
        ASSERT_TRUE(g.InplaceEditor() && g.InplaceEditor()->Visible());
        EXPECT_EQ(g.InplaceEditor()->EditCol(), c.To.X);
        EXPECT_EQ(g.InplaceEditor()->EditRow(), c.To.Y);
        if (c.Key == VK_HOME && c.Shift == ssCtrl) {
            EXPECT_EQ(g.TopRow(), 1) << "the first row at the top";
        }
    }

    refuseFirstRow = true;
    // Ctrl+Home from here aims at (2,1), which is now refused. The top row is stored beforehand to
    // show that the refused move did not scroll either.
    g.SetCurrent(4, 39);
    const int top = g.TopRow();
    g.HandleKey(VK_HOME, ssCtrl, QString());
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(g.Row(), 39);
    EXPECT_EQ(g.TopRow(), top) << "the view stays with the focus";
}
