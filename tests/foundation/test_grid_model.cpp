// The grid model without a screen: cells and objects, the current cell and
// its veto, the in-place editor, the heading row and the editor's line mode.
#include "tExtGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every character 10 pixels wide, every line 13 pixels high.
std::shared_ptr<ITextMetrics> FixedMetrics()
{
    return std::make_shared<TFixedTextMetrics>(10, 13);
}

// The constructor and the destructor keep Live equal to the number of existing objects, so a test
// can tell when the grid frees one. The count is static and shared by the tests in this program
// that use the type.
struct TCounted : TGridCellObject {
    static int Live;
    explicit TCounted(int id) : Id(id) { ++Live; }
    ~TCounted() override { --Live; }
    int Id;
};
int TCounted::Live = 0;

int IdAt(const TZor_ExtStringGrid &g, int col, int row)
{
    // A dynamic_cast of a null pointer gives null, so an empty cell and an object of another type
    // both come back as -1.
    auto *o = dynamic_cast<TCounted *>(g.Objects(col, row));
    return o ? o->Id : -1;
}

} // namespace

TEST(GridStore, CountsKeepFixedBelowThemAndReadsOutsideAreEmpty)
{
    TZor_ExtStringGrid g(FixedMetrics());
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.RowCount(), 5);
    g.SetCells(4, 4, QStringLiteral("x"));
    // The fixed rows must stay fewer than the rows, so a single row leaves none of them fixed.
    // Growing to three rows again does not bring the fixed row back, nor the text that was in the
    // removed row 4.
    g.SetRowCount(1);
    EXPECT_EQ(g.FixedRows(), 0);
    g.SetRowCount(3);
    EXPECT_EQ(g.Cells(4, 2), QString());
    EXPECT_EQ(g.Cells(9, 0), QString());
    EXPECT_EQ(g.Cells(-1, 0), QString());
    g.SetCells(9, 9, QStringLiteral("ignored"));
    g.SetFixedRows(3); // not below the row count: ignored
    EXPECT_EQ(g.FixedRows(), 0);
    // Row 0 is fixed again, so the current row has to be 1 or later.
    g.SetFixedRows(1);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Row(), 1);
}

TEST(GridStore, CellTextReadsTheStoredTextWithoutACopy)
{
    TZor_ExtStringGrid g(FixedMetrics());
    g.SetCells(2, 3, QStringLiteral("12.5"));
    EXPECT_EQ(g.CellText(2, 3), QStringLiteral("12.5"));
    // Two calls can give the same address only if CellText returns a reference to a stored string
    // and not a new one for each call.
    EXPECT_EQ(&g.CellText(2, 3), &g.CellText(2, 3)) << "the cell's own text";
    g.SetCells(2, 3, QStringLiteral("7"));
    EXPECT_EQ(g.CellText(2, 3), g.Cells(2, 3));
    // Each pair lies one step outside the five by five grid, on a different side.
    for (auto [col, row] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{5, 0}, std::pair{0, 5}})
        EXPECT_TRUE(g.CellText(col, row).isEmpty()) << col << "," << row;
}

TEST(GridStore, ObjectsAreOwnedAndFreedWithTheirCells)
{
    TCounted::Live = 0;
    {
        // The inner scope ends the life of the grid, so that the last check sees whether its
        // destructor frees the object still held in cell (0,2).
        TZor_ExtStringGrid g(FixedMetrics());
        g.SetObjects(1, 1, std::make_unique<TCounted>(1));
        g.SetObjects(1, 2, std::make_unique<TCounted>(2));
        // Three objects have been made and the first is freed by the replacement, which leaves
        // two.
        g.SetObjects(1, 1, std::make_unique<TCounted>(3)); // replaces and frees 1
        EXPECT_EQ(TCounted::Live, 2);
        g.SetObjects(7, 7, std::make_unique<TCounted>(4)); // outside: freed at once
        EXPECT_EQ(TCounted::Live, 2);
        // Taking an object hands its ownership to the caller: the cell is empty, but the count
        // stays at 2 until taken is reset. That leaves object 3 in row 1, which goes when the grid
        // shrinks to one row.
        auto taken = g.TakeObject(1, 2);
        EXPECT_EQ(g.Objects(1, 2), nullptr);
        EXPECT_EQ(TCounted::Live, 2);
        taken.reset();
        g.SetRowCount(1); // row 1 goes, with its object
        EXPECT_EQ(TCounted::Live, 0);
        g.SetRowCount(3);
        g.SetObjects(0, 2, std::make_unique<TCounted>(5));
    }
    EXPECT_EQ(TCounted::Live, 0);
}

TEST(GridStore, MoveRowAndColumnCarryCellsSizesAndCurrentCell)
{
    TZor_ExtStringGrid g(FixedMetrics());
    // Each cell of column 1 holds its own row number, so the order after the move can be read
    // directly from the column.
    for (int r = 0; r < 5; ++r)
        g.SetCells(1, r, QString::number(r));
    g.SetObjects(1, 1, std::make_unique<TCounted>(11));
    g.SetRowHeights(1, 40);
    g.SetRow(1);
    std::vector<std::pair<int, int>> moved;
    g.OnRowMoved = [&](TZor_ExtStringGrid &, int f, int t) { moved.push_back({f, t}); };
    // Row 1 is taken out and put in at 3, and rows 2 and 3 close up by one. The object, the height
    // of 40 and the current row travel with it, and the row now at 1 has the default height of 24.
    g.MoveRow(1, 3);
    EXPECT_EQ(g.Cols(1), (QStringList{"0", "2", "3", "1", "4"}));
    EXPECT_EQ(IdAt(g, 1, 3), 11);
    EXPECT_EQ(g.RowHeights(3), 40);
    EXPECT_EQ(g.RowHeights(1), 24);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{1, 3}}));

    g.SetCells(2, 0, QStringLiteral("B"));
    g.SetColWidths(2, 90);
    g.MoveColumn(2, 4);
    EXPECT_EQ(g.Cells(4, 0), QStringLiteral("B"));
    EXPECT_EQ(g.ColWidths(4), 90);
}

TEST(GridCurrentCell, SelectCellMayRefuseTheMove)
{
    TZor_ExtStringGrid g(FixedMetrics());
    std::vector<std::pair<int, int>> asked;
    // The handler reads this by reference at each call, so one handler serves for refusing and for
    // allowing.
    bool allow = false;
    g.OnSelectCell = [&](TZor_ExtStringGrid &, int c, int r, bool &can) {
        asked.push_back({c, r});
        can = allow;
    };
    EXPECT_FALSE(g.SetCurrent(2, 3));
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 1);
    allow = true;
    EXPECT_TRUE(g.SetCurrent(2, 3));
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 3);
    // The current cell itself, fixed cells and cells outside ask nobody.
    EXPECT_FALSE(g.SetCurrent(2, 3));
    EXPECT_FALSE(g.SetCurrent(0, 2));
    EXPECT_FALSE(g.SetRow(9));
    // The two entries are the refused and the accepted move to (2,3). The three calls after them
    // returned false without asking.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 3}, {2, 3}}));
    {
        // While this object lives the handler is detached: the move succeeds although allow is
        // false, and the list of questions does not grow. The end of the scope attaches the
        // handler again.
        TZor_DetachSelectCell detached(g);
        allow = false;
        EXPECT_TRUE(g.SetRow(1));
    }
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(g.SetRow(4)); // attached again: refused
}

TEST(GridCurrentCell, MovingScrollsTheCellIntoView)
{
    TZor_ExtStringGrid g(FixedMetrics());
    g.SetRowCount(50);
    g.SetClientSize(316, 116); // heading 25 + three rows of 25
    EXPECT_EQ(g.VisibleRowCount(), 3);
    // A cell below the view comes in as the last visible row, so rows 8 to 10 show. One above the
    // view becomes the first, so row 5 is then the top row.
    g.SetRow(10);
    EXPECT_EQ(g.TopRow(), 8);
    g.SetRow(5);
    EXPECT_EQ(g.TopRow(), 5);
}

// Columns of 64 and rows of 24 pixels, each with its line: in 316 by 116
// the heading row and column, three rows and three columns fit.
TEST(GridScrolling, ALargerClientShowsMoreRowsAndColumnsInsteadOfBlankSpace)
{
    TZor_ExtStringGrid g(FixedMetrics());
    g.SetRowCount(50);
    g.SetClientSize(316, 116);
    // The last cell forces the furthest scroll: rows 47 to 49 and columns 2 to 4 are in view.
    ASSERT_TRUE(g.SetCurrent(4, 49));
    ASSERT_EQ(g.TopRow(), 47);
    ASSERT_EQ(g.LeftCol(), 2);
    // With the heading, ten rows of 25 take 250 of the 266 pixels and five columns of 65 take 325
    // of the 401. So rows 41 to 49 show, and the columns no longer need scrolling.
    g.SetClientSize(401, 266); // nine rows, every column
    EXPECT_EQ(g.TopRow(), 41);
    EXPECT_EQ(g.TopRow(), g.MaxTopRow());
    EXPECT_EQ(g.LeftCol(), 1);
    // Smaller again, the current cell stays in view at the bottom right.
    g.SetClientSize(316, 116);
    EXPECT_EQ(g.TopRow(), 47);
    EXPECT_EQ(g.LeftCol(), 2);
}

TEST(GridScrolling, ASmallerClientDoesNotScrollBackToACurrentCellScrolledAway)
{
    TZor_ExtStringGrid g(FixedMetrics());
    g.SetRowCount(50);
    g.SetClientSize(316, 266);
    ASSERT_TRUE(g.SetRow(20));
    // This takes current row 20 out of the view on purpose. In the test before, the current cell
    // was in view and the smaller client had to keep it there; here the user's scroll position
    // wins.
    g.SetTopRow(30);
    g.SetClientSize(316, 116);
    EXPECT_EQ(g.TopRow(), 30);
}

TEST(GridScrolling, PlacingTheCurrentCellScrollsFromTheStartJustFarEnoughForIt)
{
    struct TCase {
        const char *Name;
        int RowCount;
        int Col;
        int Row;
        int Top;
        int Left;
    };
    // Three rows and three columns fit beside the heading. Rows 1 to 3 need no scrolling, row 30
    // at the bottom gives top row 30 - 3 + 1 = 28, and column 4 at the right gives left column 2.
    const TCase cases[] = {
        {"a short grid shows from its first row", 4, 2, 3, 1, 1},
        {"a long grid ends at the current row", 50, 2, 30, 28, 1},
        {"a column out of view comes in at the right", 50, 4, 30, 28, 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TZor_ExtStringGrid g(FixedMetrics());
        g.SetRowCount(c.RowCount);
        // Moved while the client was a stand-in far too small.
        g.SetClientSize(20, 20);
        ASSERT_TRUE(g.SetCurrent(c.Col, c.Row));
        g.SetClientSize(316, 116);
        g.PlaceCurrentInView();
        EXPECT_EQ(g.TopRow(), c.Top);
        EXPECT_EQ(g.LeftCol(), c.Left);
    }
}

class GridEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.SetOptions(DefaultGridOptions | goEditing | goAlwaysShowEditor);
    }
    TExtInplaceEdit &Ed() { return *g.InplaceEditor(); }
    TZor_ExtStringGrid g{FixedMetrics()};
};

TEST_F(GridEditorTest, OpensOnTheCurrentCellWithAllTextSelected)
{
    // Ed() dereferences the pointer, so the test must stop here if there is no editor.
    ASSERT_NE(g.InplaceEditor(), nullptr);
    EXPECT_TRUE(Ed().Visible());
    g.SetCells(2, 2, QStringLiteral("123"));
    g.SetCurrent(2, 2);
    EXPECT_EQ(Ed().EditCol(), 2);
    EXPECT_EQ(Ed().Text(), QStringLiteral("123"));
    EXPECT_EQ(Ed().SelStart(), 0);
    EXPECT_EQ(Ed().SelLength(), 3);
}

TEST_F(GridEditorTest, SelectEditTextRunsAfterTheTextIsLoaded)
{
    g.OnSelectEditText = [](TZor_ExtStringGrid &, int, int, TExtInplaceEdit &ed) {
        // The text size is already 2 when the event runs, so the caret lands behind "45". Setting
        // the start also drops the selection of the whole text made on opening, hence the length
        // of 0.
        ed.SetSelStart(static_cast<int>(ed.Text().size()));
    };
    g.SetCells(1, 3, QStringLiteral("45"));
    g.SetRow(3);
    EXPECT_EQ(Ed().SelStart(), 2);
    EXPECT_EQ(Ed().SelLength(), 0);
}

TEST_F(GridEditorTest, EditorTextIsWrittenThroughAndCellWritesShowInIt)
{
    g.SetCurrent(1, 1);
    // The cell is empty, so this inserts the 7 at the caret as typing would, and the cell follows
    // at once without the editor being closed.
    Ed().SetSelText(QStringLiteral("7"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("7"));
    Ed().SetText(QStringLiteral("8.5"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("8.5"));
    g.SetCells(1, 1, QStringLiteral("9"));
    EXPECT_EQ(Ed().Text(), QStringLiteral("9"));
    // The text shrank from "8.5" to "9", so a caret kept from the longer text must not lie beyond
    // 1.
    EXPECT_LE(Ed().CaretPos(), 1);
    // Switching the editor off and on again reloads and selects the cell.
    Ed().SetSelStart(1);
    g.SetEditorMode(false);
    EXPECT_FALSE(Ed().Visible());
    g.SetEditorMode(true);
    // SetSelStart had left a bare caret, so a selection of one character can come only from the
    // reload of "9".
    EXPECT_EQ(Ed().SelLength(), 1);
}

TEST_F(GridEditorTest, RowsInsertedUnderTheEditorShowInIt)
{
    g.SetCells(1, 1, QStringLiteral("old"));
    // The current cell stays at (1,1) while its old content moves down to row 2, so the editor has
    // to load the new empty cell although the focus did not move.
    g.InsertRowsAt(1, 1);
    EXPECT_EQ(Ed().Text(), QString());
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("old"));
}

TEST_F(GridEditorTest, EditorColourFollowsTheGridAtOnce)
{
    EXPECT_EQ(Ed().Color(), QColor(0, 255, 255));
    g.SetEditorColor(QColor(Qt::yellow));
    EXPECT_EQ(Ed().Color(), QColor(Qt::yellow));
}

TEST_F(GridEditorTest, LineModeChangesAtTwiceTheTextHeightPlusFour)
{
    // Text height 13: rows of 30 pixels edit in multi-line mode, 29 in single.
    g.SetRowHeights(2, 30);
    // The limit is 2 * 13 + 4 = 30. Heights of 30, 29 and 31 test the limit itself and one pixel
    // to each side.
    g.SetRowHeights(3, 29);
    g.SetRowHeights(4, 31);
    // The count so far depends on how the editor was set up, so the later checks compare with this
    // value and not with fixed numbers.
    const int built = Ed().WindowCreations();
    EXPECT_TRUE(g.SingleLineEditor());
    g.SetRow(3);
    EXPECT_TRUE(g.SingleLineEditor());
    EXPECT_EQ(Ed().WindowCreations(), built);
    // Each change of mode rebuilds the editor window once: going from 29 to 30 pixels adds one,
    // going from 30 to 31 adds none, and going back to 29 adds the second.
    g.SetRow(2);
    EXPECT_FALSE(g.SingleLineEditor());
    EXPECT_EQ(Ed().WindowCreations(), built + 1);
    g.SetRow(4);
    EXPECT_EQ(Ed().WindowCreations(), built + 1);
    g.SetRow(3);
    EXPECT_TRUE(g.SingleLineEditor());
    EXPECT_EQ(Ed().WindowCreations(), built + 2);
}

TEST_F(GridEditorTest, AlignmentComesFromTheCellAndRebuildsOnlyWhenItChanges)
{
    g.OnSetCellAlignment = [](TZor_ExtStringGrid &, int c, int, TAlignment &a) {
        // Other columns keep the alignment passed in. Entering column 2 therefore needs a rebuild,
        // while moving to another row of that column does not.
        if (c == 2)
            a = taRightJustify;
    };
    const int built = Ed().WindowCreations();
    g.SetCol(2);
    EXPECT_EQ(Ed().Alignment(), taRightJustify);
    EXPECT_EQ(Ed().WindowCreations(), built + 1);
    g.SetRow(2);
    EXPECT_EQ(Ed().WindowCreations(), built + 1);
}

namespace {

// The owner's start selection in these cases: everything after the first
// character, as a tape selects the number after its operator.
void SelectAfterTheFirstCharacter(TZor_ExtStringGrid &, int, int, TExtInplaceEdit &ed)
{
    // The start goes first, because setting it clears the selection. In the other order the length
    // would be lost.
    ed.SetSelStart(1);
    ed.SetSelLength(static_cast<int>(ed.Text().size()) - 1);
}

} // namespace

// A text that reaches the open editor from outside it (a command writes its
// cell or its text, or moves another row under it) starts as when the
// editor opens on the cell, so that the next key replaces what the owner
// selects; a text written that the editor already shows changes nothing.
TEST_F(GridEditorTest, ATextFromOutsideTheEditorTakesTheStartSelection)
{
    g.OnSelectEditText = SelectAfterTheFirstCharacter;
    struct TCase {
        const char *name;
        std::function<void()> write;
        QString text;
        QString selected;
    };
    // Each case brings a text into cell (1,2), which the editor is showing. In the last one "+7"
    // goes in as typing does, and the two writes after it match what is shown, so nothing may be
    // selected.
    const TCase cases[] = {
        {"its cell written", [this] { g.SetCells(1, 2, QStringLiteral("+6.00")); }, "+6.00", "6.00"},
        {"its text replaced", [this] { Ed().SetText(QStringLiteral("+6.00")); }, "+6.00", "6.00"},
        {"the row below moved up",
         [this] {
             g.SetCells(1, 3, QStringLiteral("+0.00"));
             g.DeleteRowsAt(2, 1);
         },
         "+0.00", "0.00"},
        {"rows exchanged",
         [this] {
             g.SetCells(1, 3, QStringLiteral("-45"));
             g.ExchangeRows(2, 3);
         },
         "-45", "45"},
        {"the same text again",
         [this] {
             Ed().SetSelText(QStringLiteral("+7"));
             g.SetCells(1, 2, QStringLiteral("+7"));
             Ed().SetText(QStringLiteral("+7"));
         },
         "+7", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The case that deletes a row leaves the grid one row short, so the count is restored
        // before the next one.
        g.SetRowCount(5);
        g.SetCells(1, 2, QString());
        // Setting the cell that is already current does nothing. Going to (1,1) and back makes the
        // editor open anew on the emptied cell.
        g.SetCurrent(1, 1);
        g.SetCurrent(1, 2);
        ASSERT_EQ(Ed().CaretPos(), 0);
        c.write();
        EXPECT_EQ(Ed().Text(), c.text);
        EXPECT_EQ(g.Cells(1, 2), c.text);
        EXPECT_EQ(Ed().SelText(), c.selected);
        if (c.selected.isEmpty()) {
            EXPECT_EQ(Ed().CaretPos(), c.text.size()) << "the caret stays where typing left it";
        }
    }
}

// While the grid handles a key, the owner rewriting the text is part of the
// typing: a cell write leaves the caret where it was, a text set whole puts
// it at the start.
TEST_F(GridEditorTest, ATextTheOwnerRewritesWhileAKeyIsHandledKeepsTheCaret)
{
    g.OnSelectEditText = SelectAfterTheFirstCharacter;
    g.OnKeyPress = [this](TZor_ExtStringGrid &, QChar &key) {
        if (key == u'*') {
            // The cell holds "+12" when the star arrives and becomes "X12". Clearing the key keeps
            // the star itself out, so the caret stays at 3 and the 5 typed next gives "X125".
            g.SetCells(1, 1, u'X' + g.Cells(1, 1).mid(1));
            key = QChar(0);
        } else if (key == u'=') {
            // The same kind of rewrite, but through the editor: the text is set whole and the
            // caret goes to 0. Neither way takes the owner's start selection, since a key is being
            // handled.
            Ed().SetText(u'+' + g.Cells(1, 1).mid(1));
            key = QChar(0);
        }
    };
    g.SetCurrent(1, 1);
    for (const QChar c : QStringLiteral("+12*"))
        g.HandleKey(0, 0, QString(c));
    EXPECT_EQ(Ed().Text(), QStringLiteral("X12"));
    EXPECT_EQ(Ed().CaretPos(), 3);
    EXPECT_EQ(Ed().SelLength(), 0);
    g.HandleKey(0, 0, QStringLiteral("5"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("X125"));

    g.HandleKey(0, 0, QStringLiteral("="));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("+125"));
    EXPECT_EQ(Ed().CaretPos(), 0);
    EXPECT_EQ(Ed().SelLength(), 0);
}

TEST(GridHeading, FitsTheRowToTheTallestWrappedHeadingAndAlignsAtTheBottom)
{
    TZor_ExtStringGrid g(FixedMetrics());
    g.SetColCount(4);
    g.SetFixedCols(0);
    for (int c = 0; c < 4; ++c)
        g.SetColWidths(c, 84); // 80 pixels of text: eight characters a line
    g.SetCells(0, 0, QStringLiteral("  Entries"));
    g.SetCells(1, 0, QStringLiteral("Running Total"));
    // This is the tallest heading: "One two " fills eight characters, "three four" needs ten and
    // breaks again. Three lines of 13 pixels and 2 pixels above and below make 43.
    g.SetCells(2, 0, QStringLiteral("One two three four"));
    g.SetCells(3, 0, QStringLiteral(" "));
    g.AdjustHeadingHeight();
    EXPECT_EQ(g.RowHeights(0), 3 * 13 + 2 * 2);
    // Shorter headings get line breaks in front until they fill three lines: two for "Entries",
    // one for "Running Total", which wraps into two. Blanks at the front are removed, so the
    // heading of a single blank ends up empty.
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("\r\n\r\nEntries"));
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("\r\nRunning Total"));
    EXPECT_EQ(g.Cells(2, 0), QStringLiteral("One two three four"));
    EXPECT_EQ(g.Cells(3, 0), QString());
    // A second run must not count the line breaks added by the first as text, or the row would
    // grow with each call.
    g.AdjustHeadingHeight();
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("\r\n\r\nEntries"));
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("\r\nRunning Total"));
    EXPECT_EQ(g.RowHeights(0), 43);

    // The default row height is the lower limit: 50 is more than the 43 the headings need.
    g.SetDefaultRowHeight(50);
    g.AdjustHeadingHeight();
    EXPECT_EQ(g.RowHeights(0), 50);
}

TEST(GridHeading, SetHeadingNeedsAFixedRowAndAColumnOfTheGrid)
{
    TZor_ExtStringGrid g(FixedMetrics());
    // The grid has columns 0 to 4, so 5 and -1 lie just outside and are ignored.
    g.SetHeading(5, QStringLiteral("x"));
    g.SetHeading(-1, QStringLiteral("x"));
    EXPECT_EQ(g.Rows(0), (QStringList{"", "", "", "", ""}));
    g.SetHeading(2, QStringLiteral("Line"));
    EXPECT_EQ(g.Cells(2, 0), QStringLiteral("Line"));
    // Without a fixed row, row 0 belongs to the data, and a heading must not overwrite it.
    g.SetFixedRows(0);
    g.SetHeading(1, QStringLiteral("Entries"));
    EXPECT_EQ(g.Cells(1, 0), QString());
}

TEST(GridPaint, CellAppearanceAsksTheOwnerInOrder)
{
    TZor_ExtStringGrid g(FixedMetrics());
    std::vector<std::string> log;
    g.OnSetCellColor = [&](TZor_ExtStringGrid &, int, int, TGridDrawState s, QColor &c) {
        log.push_back("color");
        // The colour comes in already set to the grid's own colour for the kind of cell, so an
        // owner that changes nothing gets the default.
        EXPECT_EQ(c, (s & gdFixed) ? g.FixedColor() : g.Color());
        c = Qt::red;
    };
    g.OnSetCellFontColor = [&](TZor_ExtStringGrid &, int, int, TGridDrawState, QColor &c) {
        log.push_back("font color");
        c = Qt::blue;
    };
    g.OnSetCellFontStyle = [&](TZor_ExtStringGrid &, int, int, TGridDrawState, TFontStyles &s) {
        log.push_back("font style");
        s |= fsBold;
    };
    g.OnSetCellAlignment = [&](TZor_ExtStringGrid &, int, int, TAlignment &a) {
        log.push_back("alignment");
        a = taCenter;
    };
    g.SetCells(2, 2, QStringLiteral("A&B"));
    const TGridCellPaint p = g.CellPaint(2, 2);
    // The log is checked before CellPaint is called for the fixed cell below, because that call
    // runs the four handlers again.
    EXPECT_EQ(log, (std::vector<std::string>{"color", "font color", "font style", "alignment"}));
    EXPECT_EQ(p.Background, QColor(Qt::red));
    EXPECT_EQ(p.TextColor, QColor(Qt::blue));
    EXPECT_TRUE(p.Font.bold());
    EXPECT_EQ(p.Alignment, taCenter);
    // The ampersand stays in the text as it is and does not mark a shortcut.
    EXPECT_EQ(p.Text, QStringLiteral("A&B"));
    EXPECT_EQ(g.CellPaint(0, 2).State, static_cast<TGridDrawState>(gdFixed));
}

TEST(GridTextLayout, BreaksAtBlanksAndLineBreaks)
{
    TFixedTextMetrics m(10, 13);
    QFont f;
    struct TCase {
        QString text;
        int width;
        TWrapMode mode;
        std::vector<std::pair<int, int>> lines;
    };
    // Each pair is the start and length of a line. At 70 pixels "abc def" just fits; at 69 it
    // breaks after the blank, which belongs to the first line. A word too long for the width stays
    // whole with WordBreak and is cut after five characters with EditWrap. A "\r\n" takes two
    // positions, so "cd" starts at 4, and the final line break leaves an empty line at 7. In the
    // last case "a " is wider than 10 pixels, so a blank at the end of a line does not count.
    const std::vector<TCase> cases = {
        {QString(), 50, TWrapMode::WordBreak, {{0, 0}}},
        {QStringLiteral("abc def"), 70, TWrapMode::WordBreak, {{0, 7}}},
        {QStringLiteral("abc def"), 69, TWrapMode::WordBreak, {{0, 4}, {4, 3}}},
        {QStringLiteral("abcdefgh"), 50, TWrapMode::WordBreak, {{0, 8}}},
        {QStringLiteral("abcdefgh"), 50, TWrapMode::EditWrap, {{0, 5}, {5, 3}}},
        {QStringLiteral("ab\r\ncd\n"), 100, TWrapMode::NoWrap, {{0, 2}, {4, 2}, {7, 0}}},
        {QStringLiteral("a b c"), 10, TWrapMode::WordBreak, {{0, 2}, {2, 2}, {4, 1}}},
    };
    for (const auto &c : cases) {
        const auto lines = TextMetrics::LayoutLines(m, f, c.text, c.width, c.mode);
        std::vector<std::pair<int, int>> got;
        for (const auto &l : lines)
            got.push_back({l.Start, l.Length});
        EXPECT_EQ(got, c.lines) << c.text.toStdString() << " in " << c.width;
    }
    // An empty text still has one line in the layout, but its height is 0. The two lines of the
    // next text give 2 * 13 = 26.
    EXPECT_EQ(TextMetrics::WrappedTextHeight(m, f, QString(), 50), 0);
    EXPECT_EQ(TextMetrics::WrappedTextHeight(m, f, QStringLiteral("Table\r\nColumns"), 200), 26);
}
