// Grid layout of a tape: column widths, row heights, the sizing keys, cell
// alignment, the cell editor's start selection and the colour keys.
//
// The fixture's metrics give 10 px a character (12 px in bold where a test
// asks for it) and 13 px a line; the grid's default row height is 24 px.
#include "TapeFixture.h"

#include "LocaleInfo.h"
#include "qvGloCon.h"

namespace {

// Records the window messages the tape posts.
QList<int> *RecordPostedMessages(TTestTape &tape)
{
    // The caller owns the returned list; the handler keeps only a raw pointer to it, so the list
    // has to stay alive for as long as the tape can still post.
    auto *posted = new QList<int>;
    // Only the message number is kept, in posting order. Tests compare the whole list, so a second
    // or a stray message fails them just as a missing one does.
    tape.Mediator.AddTyped<TOsMsgVariables, TMedParam>(
        QStringLiteral("FileObj_PostMainFormWindowsMsg"),
        [posted](const TOsMsgVariables *in, TMedParam *) { posted->append(in->Message); });
    return posted;
}

// Shows every optional column: narrow column, Line, Entries, Symbols, Links,
// Running Total, Table Columns, Annotations.
void ShowAllColumns(TCalculator &calc)
{
    // Entries and Symbols are on the tape from the start, and the narrow column is not placed by
    // itself: it appears together with Annotations. That is why five kinds here are enough for
    // eight columns.
    for (TTapeColumn kind : {TTapeColumn::LineNumbers, TTapeColumn::Links, TTapeColumn::RunningTotal,
                             TTapeColumn::TableColumns, TTapeColumn::Annotations}) {
        // Skipping kinds that are already shown lets a test place a column itself, Links for
        // instance, and still call this afterwards.
        if (!calc.Layout().IsColumnKindShown(kind)) {
            ASSERT_TRUE(calc.Layout().PlaceColumnKind(kind, true));
        }
    }
}

// Looks up the present position of a kind, since positions shift whenever an earlier column is
// shown or hidden. If the kind is not shown, the test records a failure and goes on with whatever
// the lookup left in column, which starts as -1.
int ColumnOf(const TCalculator &calc, TTapeColumn kind)
{
    int column = -1;
    EXPECT_TRUE(calc.Layout().GetColumnOfKind(kind, column)) << kind;
    return column;
}

// Opens the cell editor on a cell of the tape.
TExtInplaceEdit &OpenEditor(TTestTape &tape, int column, int row)
{
    // The grid needs both editing options before the editor is asked for, and the current cell is
    // set first so that the editor opens on that cell.
    tape.Grid.SetOptions(tape.Grid.Options() | goEditing | goAlwaysShowEditor);
    tape.Grid.SetCurrent(column, row);
    tape.Grid.ShowEditor();
    TExtInplaceEdit *editor = tape.Grid.InplaceEditor();
    EXPECT_NE(editor, nullptr);
    return *editor;
}

// Counts only invalidations and ignores the other two notifications. The grid holds a plain
// pointer to the view, so a test must detach it before the view goes out of scope.
class TCountingView : public IGridViewHook {
public:
    void GridInvalidated() override { ++Paints; }
    void GridLayoutChanged() override {}
    void GridDestroyed() override {}
    int Paints = 0;
};

} // namespace

// --- Widths ---------------------------------------------------------------------------

TEST(TapeLayoutWidths, ApplyColumnWidthsGivesEveryShownColumnItsStoredWidth)
{
    TTestTape tape;
    std::unique_ptr<QList<int>> posted(RecordPostedMessages(tape));
    TCalculator &calc = *tape;
    ShowAllColumns(calc);
    // Every column starts at 7 px, a width none of the expected values has, so each width checked
    // below must have been set by ApplyColumnWidths.
    for (int column = 0; column < tape.Grid.ColCount(); ++column)
        tape.Grid.SetColWidths(column, 7);

    calc.Layout().ApplyColumnWidths();
    // Apart from the narrow column, each stored width is a number of 10 px characters plus 5 px:
    // Line is 4 * 10 + 5 = 45, Entries 14 * 10 + 5 = 145, Links 19 * 10 + 5 = 195.
    const struct {
        TTapeColumn Kind;
        int Width;
    } expected[] = {
        {TTapeColumn::NarrowAnnotation, 24}, {TTapeColumn::LineNumbers, 45},  {TTapeColumn::Entries, 145},
        {TTapeColumn::Symbols, 25},          {TTapeColumn::Links, 195},       {TTapeColumn::RunningTotal, 145},
        {TTapeColumn::TableColumns, 75},     {TTapeColumn::Annotations, 155},
    };
    for (const auto &e : expected)
        EXPECT_EQ(tape.Grid.ColWidths(ColumnOf(calc, e.Kind)), e.Width) << e.Kind;
    // Eight columns change but the main form is asked to fit its width just once, after the call
    // as a whole and not per column.
    EXPECT_EQ(*posted, QList<int>{qvCalObj::UM_FitWidth});
}

TEST(TapeLayoutWidths, AutoSizeGrowsColumnsToTheirWidestTextAndNeverNarrowsThem)
{
    TTestTape tape(std::make_shared<TFixedTextMetrics>(10, 13, 12));
    TCalculator &calc = *tape;
    // Bold applies to the final total line, so that its text is measured at 12 px a character
    // while the ordinary entries stay at 10 px.
    tape.Calc->Settings().TotalLineFontStyle = fsBold;
    tape.Build({
        {" ", "5"},
        {" ", "1234567890123456789"}, // 190
        {"=", TapeRule},
        {"T(12)", "-123456789012345678901"}, // a final total: 22 bold characters, 264
        {"Z", "0"},
        {" ", ""},
    });
    ShowAllColumns(calc);
    const int line = ColumnOf(calc, TTapeColumn::LineNumbers);
    const int entries = calc.Layout().EntriesColumn();
    const int symbols = calc.Layout().SymbolsColumn();
    const int running = calc.Layout().RunningTotalColumn();
    const int table = calc.Layout().TableColumnsColumn();
    const int links = calc.Layout().LinksColumn();
    const int annotations = calc.Layout().AnnotationsColumn();
    // Seventeen characters of 10 px and the 5 px margin give the 175 px expected for this column.
    tape.Grid.SetCells(running, 2, QStringLiteral("-1,234,567,890.00")); // 170
    tape.Grid.SetCells(table, 1, QStringLiteral("3"));
    tape.Grid.SetCells(annotations, 1, QStringLiteral("a long annotation that is never measured"));
    // Most columns start narrower than their text and must grow. Table Columns starts wider than
    // it needs and must stay, while Links starts wider and is still brought back to its measured
    // width, the one column here that can shrink.
    tape.Grid.SetColWidths(line, 20);
    tape.Grid.SetColWidths(entries, 30);
    tape.Grid.SetColWidths(symbols, 10);
    tape.Grid.SetColWidths(running, 40);
    tape.Grid.SetColWidths(table, 200);
    tape.Grid.SetColWidths(links, 400);
    tape.Grid.SetColWidths(annotations, 30);

    // The bold total decides the Entries width: 22 * 12 + 5 = 269, against 19 * 10 + 5 = 195 for
    // the longest ordinary entry. In Symbols the five characters of "T(12)" give 5 * 10 + 5 = 55.
    calc.Layout().AutoSizeColumns();
    EXPECT_EQ(tape.Grid.ColWidths(line), 45) << "the heading \"Line\"";
    EXPECT_EQ(tape.Grid.ColWidths(entries), 269) << "the bold total";
    EXPECT_EQ(tape.Grid.ColWidths(symbols), 55) << "T(12)";
    EXPECT_EQ(tape.Grid.ColWidths(running), 175);
    EXPECT_EQ(tape.Grid.ColWidths(table), 200) << "a wider column stays";
    EXPECT_EQ(tape.Grid.ColWidths(links), 195) << "Links takes its measured width";
    EXPECT_EQ(tape.Grid.ColWidths(annotations), 30) << "Annotations is not sized";

    // Not bold: the total measures 220.
    tape.Calc->Settings().TotalLineFontStyle = 0;
    // The column has to be made narrow again first. Sizing only lets Entries grow, so the 269 px
    // from the bold pass would otherwise remain and hide the new result of 22 * 10 + 5 = 225.
    tape.Grid.SetColWidths(entries, 30);
    calc.Layout().AutoSizeColumns();
    EXPECT_EQ(tape.Grid.ColWidths(entries), 225);
}

TEST(TapeLayoutWidths, AutoSizeMeasuresTheStoredWidthsInThePresentFont)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    calc.Layout().PlaceColumnKind(TTapeColumn::Links, true);
    // The character width is doubled after the calculator has stored its widths, so the stored
    // values must be measured afresh: Entries 14 * 20 + 5 = 285, Symbols 2 * 20 + 5 = 45, Links 19
    // * 20 + 5 = 385.
    tape.Metrics->CharWidth = 20;
    calc.Layout().AutoSizeColumns();
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::Entries), 285);
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::Symbols), 45);
    EXPECT_EQ(calc.Layout().LinksColumnWidth(), 385);
    // Links takes the new stored width in the grid at once. Entries is sized by its contents
    // instead, so its stored width of 285 is not carried over to the column.
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().LinksColumn()), 385);
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().EntriesColumn()), 145)
        << "the empty tape needs no more than its heading";
}

TEST(TapeLayoutWidths, FitOneColumn)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({{" ", "5"}, {"=", TapeRule}, {"T(123)", "5"}, {"Z", "0"}});
    // "T(123)" has six characters, so the column grows from 25 to 6 * 10 + 5 = 65.
    calc.Layout().FitColumnWidth(calc.Layout().SymbolsColumn());
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().SymbolsColumn()), 65);
    calc.Layout().FitColumnWidth(calc.Layout().EntriesColumn()); // 145 is wide enough
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().EntriesColumn()), 145);
    // The tape has columns 0 and 1, so these two calls lie just outside on either side. They must
    // be ignored and must not make the grid add a column.
    calc.Layout().FitColumnWidth(-1);
    calc.Layout().FitColumnWidth(2);
    EXPECT_EQ(tape.Grid.ColCount(), 2);
}

TEST(TapeLayoutWidths, RequiredWidthCountsShownColumnsAndGridLines)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    // The width is the sum of the shown columns plus one grid line for each of them, the last one
    // included: 145 + 25 + 2 * 1 = 172.
    EXPECT_EQ(calc.Layout().GetRequiredWidth(), 145 + 25 + 2);

    calc.Layout().PlaceColumnKind(TTapeColumn::Links, true);
    EXPECT_EQ(calc.Layout().GetRequiredWidth(), 145 + 25 + 2 + 195 + 1);

    ShowAllColumns(calc);
    calc.Layout().ApplyColumnWidths();
    // The eight stored widths add up to 809, and eight lines of 1 px make 817. With 2 px lines it
    // is 809 + 16 = 825, and taking Annotations from 155 down to 55 removes exactly 100.
    EXPECT_EQ(calc.Layout().GetRequiredWidth(), 817);
    tape.Grid.SetGridLineWidth(2);
    EXPECT_EQ(calc.Layout().GetRequiredWidth(), 825);
    tape.Grid.SetColWidths(calc.Layout().AnnotationsColumn(), 55);
    EXPECT_EQ(calc.Layout().GetRequiredWidth(), 725);
}

// --- Heights --------------------------------------------------------------------------

TEST(TapeLayoutHeights, FontRowHeightForRowsNarrowColumnAndHeading)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({{" ", "5"}, {" ", "6"}, {" ", ""}});
    calc.Layout().PlaceColumnKind(TTapeColumn::TableColumns, true);
    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    // A row that was already made taller must come down to the font height as well, not only rows
    // at the default.
    tape.Grid.SetRowHeights(2, 50);

    // A row takes one line of text and a 2 px margin above and below, 13 + 4 = 17. This becomes
    // the default height for new rows and is also applied to the rows that exist.
    calc.Layout().ApplyFontRowHeight();
    EXPECT_EQ(tape.Grid.DefaultRowHeight(), 17);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(tape.Grid.RowHeights(row), 17) << row;
    // The narrow column follows the row height, which keeps its cells square. The stored width
    // changes along with the grid's, since it is the stored one that is used when the column is
    // next shown.
    EXPECT_EQ(tape.Grid.ColWidths(0), 17);
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::NarrowAnnotation), 17);
    // "Table" and "Columns" on two lines of 13 px, with 2 px margins.
    EXPECT_EQ(tape.Grid.RowHeights(0), 30);

    // The narrow column keeps the new width when Annotations is shown again.
    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, false);
    // Hiding Annotations also removed the narrow column, so its width has to come from the stored
    // value. If only the grid had been changed, it would be back at 24.
    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    EXPECT_EQ(tape.Grid.ColWidths(0), 17);
}

TEST(TapeLayoutHeights, ResetRowHeightsLeavesTheHeadingRow)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({{" ", "5"}, {" ", ""}});
    // One row is taller and one shorter than the default, so the reset must work in both
    // directions, while the heading keeps a height of its own.
    tape.Grid.SetRowHeights(0, 40);
    tape.Grid.SetRowHeights(1, 50);
    tape.Grid.SetRowHeights(2, 10);
    calc.Layout().ResetRowHeights();
    EXPECT_EQ(tape.Grid.RowHeights(0), 40);
    EXPECT_EQ(tape.Grid.RowHeights(1), 24);
    EXPECT_EQ(tape.Grid.RowHeights(2), 24);
}

TEST(TapeLayoutHeights, RefitLinkRowsFitsOnlyRowsWithALinksText)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({{" ", "5"}, {" ", "6"}, {" ", "7"}, {" ", ""}});
    // All rows start at 60 px, a height that no fitted row gets, so a row still at 60 is one that
    // was left alone.
    for (int row = 1; row <= 4; ++row)
        tape.Grid.SetRowHeights(row, 60);
    // With the Links column hidden there is no text to fit, and the call must return without
    // touching a row.
    calc.Layout().RefitLinkRowHeights(); // Links hidden: nothing
    EXPECT_EQ(tape.Grid.RowHeights(1), 60);

    calc.Layout().PlaceColumnKind(TTapeColumn::Links, true); // 195 px, 191 for text: 19 characters a line
    const int links = calc.Layout().LinksColumn();
    // The text has 47 characters and a line holds 19, so it wraps to three lines: 3 * 13 px plus
    // the 4 px of margins is 43. The short text in row 3 fits on one line and gives 17.
    tape.Grid.SetCells(links, 1, QStringLiteral("Used at line T12 and line T13, Used at line T14"));
    tape.Grid.SetCells(links, 3, QStringLiteral("From line T1"));
    calc.Layout().RefitLinkRowHeights();
    EXPECT_EQ(tape.Grid.RowHeights(1), 3 * 13 + 4);
    EXPECT_EQ(tape.Grid.RowHeights(2), 60) << "no Links text";
    EXPECT_EQ(tape.Grid.RowHeights(3), 13 + 4);
    EXPECT_EQ(tape.Grid.RowHeights(4), 60);
}

TEST(TapeLayoutHeights, RowHeightKeepsTheEditorSelection)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({{" ", "12345"}, {" ", ""}});
    TExtInplaceEdit &editor = OpenEditor(tape, calc.Layout().EntriesColumn(), 1);
    ASSERT_TRUE(editor.Visible());
    // The selection covers "234", neither the whole text nor a caret at one end, so it cannot be
    // mistaken for a selection the editor sets up by itself.
    editor.SetSelStart(1);
    editor.SetSelLength(3);
    // Row 1 is the row being edited. Its height changes under the open editor, and the selection
    // must come out of that as it went in.
    calc.Layout().SetRowHeightKeepingSelection(1, 40);
    EXPECT_EQ(tape.Grid.RowHeights(1), 40);
    EXPECT_EQ(editor.SelStart(), 1);
    EXPECT_EQ(editor.SelLength(), 3);
    // The rows are 0 to 2, so 3 and -1 are out of range. Both calls must do nothing, and the row
    // count shows that no row was added.
    calc.Layout().SetRowHeightKeepingSelection(3, 40);
    calc.Layout().SetRowHeightKeepingSelection(-1, 40);
    EXPECT_EQ(tape.Grid.RowCount(), 3);
}

// --- Sizing keys ----------------------------------------------------------------------

TEST(TapeLayoutSizingKeys, NarrowingTheFocusColumn)
{
    // A digit is 10 px wide. The wide key gives max(width - 50, 50) and the plain key max(width -
    // 10, 10). The lower limit also applies to a column that is already below it, so a narrowing
    // key can widen: 30 becomes 50, and 5 becomes 10.
    const struct {
        bool Wide;
        int Width;
        int Expected;
    } cases[] = {
        {true, 30, 50},   // three digits wide: five digit widths
        {true, 200, 150}, // five digits narrower
        {true, 55, 50},   // never below five digits
        {false, 50, 40},  // one digit narrower
        {false, 13, 10},  // never below one digit
        {false, 5, 10},
    };
    for (const auto &c : cases) {
        // Each case gets its own tape and message list, so that widths, selection and posted
        // messages do not carry over from the case before.
        TTestTape tape;
        std::unique_ptr<QList<int>> posted(RecordPostedMessages(tape));
        TCalculator &calc = *tape;
        tape.Build({{" ", "12345"}, {" ", ""}});
        TExtInplaceEdit &editor = OpenEditor(tape, calc.Layout().EntriesColumn(), 1);
        editor.SetSelStart(2);
        editor.SetSelLength(2);
        tape.Grid.SetColWidths(calc.Layout().EntriesColumn(), c.Width);
        if (c.Wide)
            calc.Layout().NarrowFocusColumnWide();
        else
            calc.Layout().NarrowFocusColumn();
        EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().EntriesColumn()), c.Expected) << c.Wide << " " << c.Width;
        EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().SymbolsColumn()), 25);
        // One key press posts one fit request. The list was attached before the test set the width
        // directly on the grid, so that direct change must not post anything.
        EXPECT_EQ(*posted, QList<int>{qvCalObj::UM_FitWidth});
        EXPECT_EQ(editor.SelStart(), 2);
        EXPECT_EQ(editor.SelLength(), 2);
    }
}

TEST(TapeLayoutSizingKeys, ShorteningTheFocusRow)
{
    // The two keys treat a row that is already below the default of 24 differently. The wide key
    // gives max(height - 13, 24) and so raises 20 to 24, while the plain key takes a pixel off
    // only above the default and leaves 20 as it is.
    const struct {
        bool Wide;
        int Height;
        int Expected;
    } cases[] = {
        {true, 60, 47},  // the height of "M" less
        {true, 30, 24},  // never below the default row height
        {true, 20, 24},
        {false, 25, 24}, // one pixel less
        {false, 24, 24}, // not below the default
        {false, 20, 20},
    };
    for (const auto &c : cases) {
        TTestTape tape;
        TCalculator &calc = *tape;
        tape.Build({{" ", "12345"}, {" ", "6"}, {" ", ""}});
        TExtInplaceEdit &editor = OpenEditor(tape, calc.Layout().EntriesColumn(), 2);
        editor.SetSelStart(0);
        editor.SetSelLength(1);
        tape.Grid.SetRowHeights(2, c.Height);
        // Row 1 is not the focus row; its unusual height shows whether a key touches any row
        // besides row 2.
        tape.Grid.SetRowHeights(1, 70);
        if (c.Wide)
            calc.Layout().ShortenFocusRowWide();
        else
            calc.Layout().ShortenFocusRow();
        EXPECT_EQ(tape.Grid.RowHeights(2), c.Expected) << c.Wide << " " << c.Height;
        EXPECT_EQ(tape.Grid.RowHeights(1), 70);
        EXPECT_EQ(editor.SelStart(), 0);
        EXPECT_EQ(editor.SelLength(), 1);
    }
}

TEST(TapeLayoutSizingKeys, ShorterRowsThatLeaveTheClientAreaUnfilledRepaint)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({{" ", "5"}, {" ", ""}});
    tape.Grid.SetCurrent(calc.Layout().EntriesColumn(), 2);
    // This is set before the view is attached, so the repaint it may cause is not counted.
    tape.Grid.SetRowHeights(2, 60);
    TCountingView view;
    tape.Grid.AttachView(&view);
    calc.Layout().ShortenFocusRowWide();
    EXPECT_EQ(tape.Grid.RowHeights(2), 47);
    // Rows that end higher up uncover an area that no cell paints, so the view must be
    // invalidated. How many times is left open; only a missing repaint fails.
    EXPECT_GE(view.Paints, 1);
    // The view is declared after the tape and is destroyed first, so the grid must let go of its
    // pointer here.
    tape.Grid.AttachView(nullptr);
}

// --- Column bookkeeping -----------------------------------------------------------------

TEST(TapeLayoutColumns, ShowingAndHidingMovesTheLaterColumns)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    // Running Total comes directly after Entries and Symbols, which hold columns 0 and 1.
    calc.Layout().PlaceColumnKind(TTapeColumn::RunningTotal, true);
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 2);
    calc.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true);
    EXPECT_EQ(calc.Layout().EntriesColumn(), 1);
    EXPECT_EQ(calc.Layout().SymbolsColumn(), 2);
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 3);
    // Annotations adds two columns: itself at the end and the narrow column at the front. The
    // order is then narrow, Line, Entries, Symbols, Running Total, Annotations, so Entries moves
    // from 1 to 2 although Annotations stands behind it.
    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    EXPECT_EQ(calc.Layout().EntriesColumn(), 2);
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 4);
    EXPECT_EQ(calc.Layout().AnnotationsColumn(), 5);

    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, false);
    // For an optional column 0 means that it is not shown. This is unambiguous for Running Total
    // and Annotations, which always have Entries and Symbols in front of them. For Entries itself
    // 0 is a real position, as the check after hiding Line shows.
    EXPECT_EQ(calc.Layout().AnnotationsColumn(), 0);
    calc.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, false);
    EXPECT_EQ(calc.Layout().EntriesColumn(), 0);
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 2);
    calc.Layout().PlaceColumnKind(TTapeColumn::RunningTotal, false);
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 0);
    EXPECT_EQ(calc.Layout().SymbolsColumn(), 1);
}

// --- Alignment ----------------------------------------------------------------------------

TEST(TapeLayoutAlignment, EachColumnKindHasItsAlignment)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    ShowAllColumns(calc);
    tape.Grid.OnSetCellAlignment = [&](TZor_ExtStringGrid &grid, int col, int row, TAlignment &alignment) {
        calc.Layout().GridSetCellAlignment(grid, col, row, alignment);
    };
    // The default is set to centre so that a left or right result can only have come from the
    // handler.
    tape.Grid.SetDefaultCellAlignment(taCenter);
    const struct {
        TTapeColumn Kind;
        TAlignment Alignment;
    } cases[] = {
        {TTapeColumn::NarrowAnnotation, taLeftJustify},
        {TTapeColumn::LineNumbers, taRightJustify},
        {TTapeColumn::Entries, taRightJustify},
        {TTapeColumn::Symbols, taCenter},
        {TTapeColumn::Links, taLeftJustify},
        {TTapeColumn::RunningTotal, taRightJustify},
        {TTapeColumn::TableColumns, taCenter},
        {TTapeColumn::Annotations, taLeftJustify},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(tape.Grid.CellAlignment(ColumnOf(calc, c.Kind), 1), c.Alignment) << c.Kind;
        EXPECT_EQ(tape.Grid.CellAlignment(ColumnOf(calc, c.Kind), 0), c.Alignment) << c.Kind << " heading";
    }
    // Column 8 is one past the last of the eight. The handler does not leave the value passed in
    // alone but replaces it with left.
    TAlignment outside = taCenter;
    calc.Layout().GridSetCellAlignment(tape.Grid, 8, 1, outside);
    EXPECT_EQ(outside, taLeftJustify);
}

// --- Colour keys ----------------------------------------------------------------------------

TEST(TapeLayoutColours, ColumnKinds)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    // The key depends on the kind of column and not on its position, so Entries gives 3 here as
    // column 0 and again below as column 2. Positions outside the tape give 0.
    EXPECT_EQ(calc.Layout().GetColumnColourKind(0), 3) << "Entries as column 0 is no fixed column";
    EXPECT_EQ(calc.Layout().GetColumnColourKind(1), 4);
    EXPECT_EQ(calc.Layout().GetColumnColourKind(2), 0);
    EXPECT_EQ(calc.Layout().GetColumnColourKind(-1), 0);

    ShowAllColumns(calc);
    // The keys do not simply count up: Links stands before Running Total on the tape but has key
    // 6, and Running Total has key 5.
    const int expected[] = {1, 2, 3, 4, 6, 5, 7, 8}; // in column order
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(calc.Layout().GetColumnColourKind(column), expected[column]) << column;
    EXPECT_EQ(calc.Layout().GetColumnColourKind(8), 0);
}

TEST(TapeLayoutColours, RowKinds)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({
        {" ", "5"},                       // 1
        {"(", "+", "STYP=e"},             // 2
        {" ", "3", "STYP=e"},             // 3
        {")", "", "STYP=e,SDP=2"},        // 4
        {" ", "+3"},                      // 5
        {"<", "", "STYP=lgst"},           // 6
        {"Z", "", "STYP=lgst"},           // 7 a label, not a zero total
        {">", "", "STYP=lgst"},           // 8
        {"=", TapeRule},                  // 9
        {"T", "8"},                       // 10
        {"Z", "0"},                       // 11
        {"[", "", "STYP=gro"},            // 12
        {"g", "8", "STYP=gro"},           // 13
        {"]", "", "STYP=gro,TSD=SL"},     // 14
        {"{", "", "STYP=gra"},            // 15
        {"G", "8", "STYP=gra"},           // 16
        {"}", "", "STYP=gra,TSD=SL"},     // 17
        {" ", ""},                        // 18
    });
    // The group a line belongs to decides before its symbol does. Row 7 has a Z but lies in a line
    // group and gives 5, whereas the Z in row 11 gives 2. The boundary lines of a block share the
    // key of its contents, and the external total in row 5 counts as an ordinary line with 0.
    const int expected[] = {7, 0, 6, 6, 6, 0, 5, 5, 5, 0, 0, 2, 3, 3, 3, 4, 4, 4, 0};
    for (int row = 0; row <= 18; ++row)
        EXPECT_EQ(calc.Layout().GetRowColourKind(row), expected[row]) << row;
    // Row 19 is just past the last line; rows outside the tape give 0, the same as an ordinary
    // line.
    EXPECT_EQ(calc.Layout().GetRowColourKind(19), 0);
    EXPECT_EQ(calc.Layout().GetRowColourKind(-1), 0);
}

TEST(TapeLayoutColours, NumberStates)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({
        {" ", "5"},                // 1
        {" ", "-5"},               // 2
        {" ", "X-2"},              // 3
        {" ", "-"},                // 4 a lone minus
        {"=", TapeRule},           // 5
        {"T", "-2"},               // 6 final total, negative
        {"Z", "0"},                // 7
        {" ", "4"},                // 8
        {"=", TapeRule},           // 9
        {"T", "4"},                // 10 final total
        {"Z", "0"},                // 11
        {"(", "+", "STYP=e"},      // 12
        {" ", "-1", "STYP=e"},     // 13
        {"=", TapeRule, "STYP=e"}, // 14
        {"T", "-1", "STYP=e"},     // 15 inside an embedded series: no final total
        {")", "", "STYP=e"},       // 16
        {" ", "-1"},               // 17
    });
    calc.Layout().PlaceColumnKind(TTapeColumn::RunningTotal, true);
    const int entries = calc.Layout().EntriesColumn();
    const int running = calc.Layout().RunningTotalColumn();
    // State 1 is a negative number, 3 a final total that is not negative, 4 a negative final
    // total, and 0 everything else. In row 3 the minus is found behind the operator X. Row 15 is a
    // total, but inside an embedded series it counts as a plain negative number and gives 1, not
    // 4.
    const int expected[] = {0, 0, 1, 1, 0, 0, 4, 0, 0, 0, 3, 0, 0, 1, 0, 1, 0, 1};
    for (int row = 0; row <= 17; ++row)
        EXPECT_EQ(calc.Layout().GetCellNumberState(entries, row), expected[row]) << row;

    // In Running Total the state comes from the cell's own text, regardless of the entry beside
    // it: row 1 holds a positive 5 in Entries but is negative here. As in Entries, a minus without
    // digits is no negative number.
    tape.Grid.SetCells(running, 1, QStringLiteral("-12.00"));
    tape.Grid.SetCells(running, 2, QStringLiteral("12.00"));
    tape.Grid.SetCells(running, 3, QStringLiteral("-"));
    EXPECT_EQ(calc.Layout().GetCellNumberState(running, 1), 1);
    EXPECT_EQ(calc.Layout().GetCellNumberState(running, 2), 0);
    EXPECT_EQ(calc.Layout().GetCellNumberState(running, 3), 0);
    // Row 6 gives 4 in Entries, so the 0 here comes from the column. The last two checks go one
    // row past the tape and to a column that does not exist.
    EXPECT_EQ(calc.Layout().GetCellNumberState(calc.Layout().SymbolsColumn(), 6), 0);
    EXPECT_EQ(calc.Layout().GetCellNumberState(entries, 18), 0);
    EXPECT_EQ(calc.Layout().GetCellNumberState(9, 2), 0);
}

// --- Links display and line groups ---------------------------------------------------------

TEST(TapeLayoutDisplay, UpdateLinksDisplayAsksTheLinkManager)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    // A request without a registered handler must simply have no effect.
    calc.Links().UpdateLinksDisplay(); // nobody handles it
    int calls = 0;
    // The request carries no data and expects no answer, so both pointers arrive as null and a
    // handler must not read them.
    tape.Mediator.Add(QStringLiteral("LinkMgr_UpdateLinksDisplay"), [&](const TMedParam *in, TMedParam *out) {
        EXPECT_EQ(in, nullptr);
        EXPECT_EQ(out, nullptr);
        ++calls;
    });
    calc.Links().UpdateLinksDisplay();
    EXPECT_EQ(calls, 1);
}

TEST(TapeLayoutDisplay, MarkAllLineGroupsSkipsAGroupRightAfterAnother)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({
        {"<", "", "STYP=lgte"}, // 1
        {">", "", "STYP=lgte"}, // 2
        {" ", "5"},             // 3
        {"<", "", "STYP=lgst"}, // 4
        {"m", "", "STYP=lgst"}, // 5
        {">", "", "STYP=lgst"}, // 6
        {"<", "", "STYP=lgte"}, // 7 right after the ">" line above
        {">", "", "STYP=lgte"}, // 8
        {" ", ""},              // 9
    });
    calc.SetTapeLetter(u't');
    QList<int> notified;
    calc.Hooks().OnLineGroupRecalcNeeded = [&](QChar letter, int row) {
        EXPECT_EQ(letter, QChar(u't'));
        notified.append(row);
    };
    calc.Hooks().MarkAllLineGroupsForRecalc();
    // Row 7 is skipped because the line above it closes another group. Its style is not the
    // reason, since row 1 has the same style and is marked. Row 4 is marked because an ordinary
    // line separates it from the group before.
    EXPECT_EQ(notified, (QList<int>{1, 4}));
    // Only the opening line of a marked group carries the status; its inner and closing lines stay
    // without one.
    for (int row = 1; row <= 9; ++row)
        EXPECT_EQ(calc.Rows().GetLineGroupStatus(row), row == 1 || row == 4 ? QStringLiteral("R") : QString()) << row;
}

// --- The cell editor's start selection ----------------------------------------------------

namespace {

// Gives a function just a name and an argument count, which is what finding the argument in an
// entry needs.
class TNamedFunction : public TFunctionBase {
public:
    TNamedFunction(const QString &name, int argumentCount) : TFunctionBase(name) { ArgumentCount = argumentCount; }
};

// A tape whose document gives it the functions sqrt and Hyp; the entry-cell
// error record is clear before and after each test.
class TapeEditorSelectionTest : public ::testing::Test {
protected:
    TapeEditorSelectionTest() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        Add(std::make_unique<TNamedFunction>(QStringLiteral("sqrt"), 1));
        Add(std::make_unique<TNamedFunction>(QStringLiteral("Hyp"), 2));
        Tape.Mediator.AddTyped<TMedParam, TMedFunctionListGroup>(
            QStringLiteral("FileObj_GetFunctionLists"),
            [this](const TMedParam *, TMedFunctionListGroup *out) { out->FunctionList = &Typed; });
        // The calculator is replaced after the handler is registered, so that the new one can get
        // the function lists when it asks for them. References to the tape's calculator must be
        // taken after this point.
        Tape.Calc = std::make_unique<TTestCalculator>(Tape.Grid, &Tape.Mediator);
        // The error record is global and outlives the fixture, so an error left by one test would
        // change the selection in the next.
        GlobalEntryCellErrorInfo().SetHasError(false);
    }
    ~TapeEditorSelectionTest() override { GlobalEntryCellErrorInfo().SetHasError(false); }

    void Add(std::unique_ptr<TFunctionBase> function)
    {
        // The pointer and the name are taken before the move, because function is empty
        // afterwards. Master receives the object itself, and Typed only refers to it.
        TFunctionBase *raw = function.get();
        const QString name = raw->FunctionName;
        Master.AddFunction(name, std::move(function));
        Typed.AddFunction(name, raw);
    }

    // (start, length) for a cell and its present text.
    std::pair<int, int> Selection(int column, int row)
    {
        // No valid selection contains -1, so an output the call fails to set shows up in the
        // comparison.
        int start = -1;
        int length = -1;
        Tape->Editor().GetEditorStartSelection(column, row, Tape.Grid.Cells(column, row), start, length);
        return {start, length};
    }
    std::pair<int, int> EntrySelection(int row) { return Selection(Tape->Layout().EntriesColumn(), row); }

    // Members are destroyed in reverse order, and this order matters. Tape goes first, while the
    // lists its handler gives out still exist, and Typed goes before Master, whose functions it
    // points to.
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
    TEntryFunctionMasterList Master;
    TEntryFunctionList Typed;
    TTestTape Tape;
};

const QString LineGroup = QStringLiteral("STYP=lgxx");

} // namespace

TEST_F(TapeEditorSelectionTest, EntriesByLineKind)
{
    // The numbers in the case table are positions in this list, so a line inserted here shifts all
    // later cases. Some lines get their kind from their neighbours: "+2" in row 23 is an external
    // total only because it follows the ")" line.
    Tape.Build({
        {" ", "+5"},                      // 1
        {" ", "X-5"},                     // 2
        {" ", "-"},                       // 3
        {" ", "+sqrt 16"},                // 4
        {" ", "Xsqrt (2+3)"},             // 5
        {" ", "+Hyp (1 2) 3"},            // 6
        {" ", "+Hyp 3 (1 2)"},            // 7
        {" ", "+sqrt"},                   // 8
        {" ", "+ sqrt"},                  // 9
        {" ", "5"},                       // 10
        {" ", ""},                        // 11
        {" ", "sqrt 16"},                 // 12
        {" ", "sqrt"},                    // 13
        {" ", "(2+3)"},                   // 14
        {" ", "Hyp(1 2)"},                // 15
        {" ", "-sqrt 9"},                 // 16
        {"=", TapeRule},                  // 17
        {"T", "16"},                      // 18
        {"Z", "0.00"},                    // 19
        {"(", "+", "STYP=e"},             // 20
        {" ", "2", "STYP=e"},             // 21
        {")", "", "STYP=e"},              // 22
        {" ", "+2"},                      // 23 external total line
        {"<", "", LineGroup},             // 24
        {" ", "sqrt 16", LineGroup},      // 25
        {" ", "5 ft", LineGroup},         // 26
        {" ", "sqrt", LineGroup},         // 27
        {">", "", LineGroup},             // 28
        {"S", "18"},                      // 29
        {"=", TapeRule},                  // 30
        {"T", "18"},                      // 31
        {"Z", "0"},                       // 32
        {"[", "", "STYP=gro"},            // 33
        {"T", "18", "STYP=gro"},          // 34
        {"g", "18", "STYP=gro"},          // 35
        {"]", "", "STYP=gro"},            // 36
        {"{", "", "STYP=gra"},            // 37
        {"G", "18", "STYP=gra"},          // 38
        {"}", "", "STYP=gra"},            // 39
        {" ", "Xsqrt"},                   // 40
        {" ", ""},                        // 41
    });
    // With several arguments only the last is selected, and a blank inside parentheses does not
    // separate arguments. In "+Hyp (1 2) 3" the 3 at position 11 is selected, in "+Hyp 3 (1 2)"
    // the five characters from position 7. The kind of line can override the text: "+2" gives (1,
    // 1) by its operator but (2, 0) as an external total, and "sqrt" alone is selected whole on an
    // ordinary line but gets a caret at the end in a line group.
    const struct {
        int Row;
        int Start;
        int Length;
    } cases[] = {
        // Leading operator: everything after it, or the function's argument.
        {1, 1, 1}, {2, 1, 2}, {3, 1, 0}, {4, 6, 2}, {5, 6, 5}, {6, 11, 1}, {7, 7, 5}, {16, 6, 1},
        // A function without a number: everything when a letter follows the
        // operator, else everything after the operator.
        {8, 0, 5}, {40, 0, 5}, {9, 1, 5},
        // No operator: the caret at the end unless a function name begins.
        {10, 1, 0}, {11, 0, 0}, {14, 5, 0}, {12, 5, 2}, {13, 0, 4}, {15, 3, 5}, {21, 1, 0},
        // Totals, rules, zero totals, the external total, total blocks.
        {17, 10, 0}, {18, 2, 0}, {19, 4, 0}, {23, 2, 0}, {29, 2, 0}, {33, 0, 0}, {34, 2, 0}, {35, 2, 0},
        {36, 0, 0}, {37, 0, 0}, {38, 2, 0}, {39, 0, 0},
        // Line groups: after the last blank of a function with a number, else
        // the caret at the end.
        {24, 0, 0}, {25, 5, 2}, {26, 4, 0}, {27, 4, 0}, {28, 0, 0},
        // Embedded series boundaries: everything.
        {20, 0, 1}, {22, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EntrySelection(c.Row), std::make_pair(c.Start, c.Length))
            << c.Row << " " << Tape->Rows().GetEntryText(c.Row).toStdString();
}

TEST_F(TapeEditorSelectionTest, AnEntryErrorIsSelected)
{
    Tape.Build({{" ", "+sqrt 16"}, {"=", TapeRule}, {"T", "16"}, {"Z", "0"}});
    Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    Tape.Grid.SetCells(Tape->Layout().AnnotationsColumn(), 1, QStringLiteral("note"));
    TEntryCellErrorInfo &error = GlobalEntryCellErrorInfo();
    error.SetHasError(true);
    // The record counts from 1 and the editor from 0, so an error at 3 with length 2 is selected
    // as (2, 2).
    error.SetErrorStart(3);
    error.SetErrorLength(2);
    EXPECT_EQ(EntrySelection(1), std::make_pair(2, 2));
    // The record names no row, so it applies to whichever entry is asked about. "16" has only two
    // characters, so the start is held at the end of the text and nothing remains to select.
    EXPECT_EQ(EntrySelection(3), std::make_pair(2, 0)) << "kept inside the text";
    error.SetErrorStart(1);
    error.SetErrorLength(9);
    // Here the start is valid and only the length is too great: 9 is cut to the two characters
    // there are.
    EXPECT_EQ(EntrySelection(3), std::make_pair(0, 2));
    EXPECT_EQ(Selection(Tape->Layout().AnnotationsColumn(), 1), std::make_pair(0, 0)) << "Entries only";
    error.SetHasError(false);
    // Once the flag is cleared the old start and length no longer count, and the argument is
    // selected again.
    EXPECT_EQ(EntrySelection(1), std::make_pair(6, 2));
}

TEST_F(TapeEditorSelectionTest, OtherColumns)
{
    Tape.Build({{" ", "5"}, {" ", ""}});
    TCalculator &calc = *Tape;
    ShowAllColumns(calc);
    Tape.Grid.SetCells(calc.Layout().AnnotationsColumn(), 1, QStringLiteral("a note"));
    Tape.Grid.SetCells(calc.Layout().TableColumnsColumn(), 1, QStringLiteral("12"));
    Tape.Grid.SetCells(calc.Layout().RunningTotalColumn(), 1, QStringLiteral("5.00"));
    Tape.Grid.SetCells(calc.Layout().LinksColumn(), 1, QStringLiteral("Used at line T2"));
    // Annotations starts with the caret in front of the text, so that typing does not replace a
    // note. The other columns here select all their text, down to the single blank in Symbols.
    EXPECT_EQ(Selection(calc.Layout().AnnotationsColumn(), 1), std::make_pair(0, 0));
    EXPECT_EQ(Selection(calc.Layout().TableColumnsColumn(), 1), std::make_pair(0, 2));
    EXPECT_EQ(Selection(calc.Layout().RunningTotalColumn(), 1), std::make_pair(0, 4));
    EXPECT_EQ(Selection(calc.Layout().LinksColumn(), 1), std::make_pair(0, 15));
    EXPECT_EQ(Selection(calc.Layout().SymbolsColumn(), 1), std::make_pair(0, 1));
}

TEST_F(TapeEditorSelectionTest, TheGridsEditorStartsWithIt)
{
    Tape.Build({{" ", "+sqrt 16"}, {"=", TapeRule}, {"T", "16"}, {"Z", "0"}, {" ", ""}});
    TCalculator &calc = *Tape;
    // The handler must be in place before the editor opens, since the first check looks at the
    // selection made on opening.
    Tape.Grid.OnSelectEditText = [&](TZor_ExtStringGrid &grid, int col, int row, TExtInplaceEdit &editor) {
        calc.Editor().GridSelectEditText(grid, col, row, editor);
    };
    TExtInplaceEdit &editor = OpenEditor(Tape, calc.Layout().EntriesColumn(), 1);
    ASSERT_TRUE(editor.Visible());
    EXPECT_EQ(editor.SelText(), QStringLiteral("16"));
    // The editor stays open and moves to the final total, so the selection is worked out again for
    // the new cell: the caret stands after "16".
    Tape.Grid.SetRow(3);
    EXPECT_EQ(editor.SelStart(), 2);
    EXPECT_EQ(editor.SelLength(), 0);

    // Applied again to the focus cell, for example after an error.
    Tape.Grid.SetRow(1);
    // Selecting everything first makes sure that the selection checked below comes from
    // ApplyEditorSelection and is not left over from the move to this row.
    editor.SelectAll();
    GlobalEntryCellErrorInfo().SetHasError(true);
    // Start 2 counted from 1 is position 1 in the editor, and four characters from there in "+sqrt
    // 16" are the function name.
    GlobalEntryCellErrorInfo().SetErrorStart(2);
    GlobalEntryCellErrorInfo().SetErrorLength(4);
    calc.Editor().ApplyEditorSelection();
    EXPECT_EQ(editor.SelText(), QStringLiteral("sqrt"));

    Tape.Grid.HideEditor();
    calc.Editor().ApplyEditorSelection(); // no open editor: nothing
    // Applying the selection must not bring a hidden editor back.
    EXPECT_FALSE(editor.Visible());
}
