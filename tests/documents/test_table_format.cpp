// The results table on screen: the display form of cell texts, switching
// the thousand and thousandth separators, alignment and colours of cells,
// the font and the column widths that follow from it.
#include "TableFixture.h"

namespace {

using ResultsTableFormat = TableFixture;

// Separators are brought to the wanted state, not just added: a flag that is off removes them.
// "12,345.123 456" with both off gives "12345.123456". Expressions in brackets and times come back
// unchanged.
TEST_F(ResultsTableFormat, CellTextsInTheirDisplayForm)
{
    struct TCase {
        QString text;
        // Commas group the integer part in threes from the decimal point leftwards, as in
        // "1,234,567".
        bool thousands;
        // Blanks group the decimals in threes from the point rightwards, so six decimals "123456"
        // become "123 456".
        bool thousandths;
        QString result;
    };
    // A number after a word gets its commas, but its decimals stay ungrouped: "log 12345.6789"
    // becomes "log 12,345.6789" even with thousandths on. In a mixed fraction the whole part is
    // grouped and the fraction is left alone.
    const std::vector<TCase> cases = {
        {"12345.123456", true, true, "12,345.123 456"},
        {"12345.123456", true, false, "12,345.123456"},
        {"12345.123456", false, true, "12345.123 456"},
        {"12,345.123 456", false, false, "12345.123456"},
        {"-1234567", true, false, "-1,234,567"},
        {"(1234+5)*2", true, true, "(1234+5)*2"},
        {"log (12345)", true, true, "log (12345)"},
        {"1234 1/2", true, true, "1,234 1/2"},
        {"1,234 1/2", false, true, "1234 1/2"},
        {"3/4", true, true, "3/4"},
        {"1234:30", true, true, "1234:30"},
        {"log 12345.6789", true, true, "log 12,345.6789"},
        {"X log 1,234", false, false, "X log 1234"},
        {"Round", true, true, "Round"},
        {"foo 12345", true, false, "foo 12,345"},
        {"abc", true, true, "abc"},
        {"", true, true, ""},
    };
    // The message prints the two flags as 0 or 1 beside the text, because the same text occurs
    // with several flag pairs.
    for (const TCase &c : cases)
        EXPECT_EQ(table.Formats().FormatCellText(c.text, c.thousands, c.thousandths), c.result)
            << c.text.toStdString() << " " << c.thousands << c.thousandths;
}

// A data and an annotation column, two data rows, a rule and a total line.
class ResultsTableSeparators : public TableFixture {
protected:
    void SetUp() override
    {
        AddDataColumn(1);
        table.Editing().ShowAnnotationColumn(true);
        // The heading contains a number of five digits, so a switch that touched row 0 would turn
        // it into "Net 10,000".
        table.Editing().SetColumnHeading(QStringLiteral("Net 10000"), 1);
        CopyRow({"1234.5678"});
        CopyRow({"-98765"});
        // Both annotations would change if they were treated as data: "2024" would gain a comma
        // and "Order 1,234" would lose one.
        grid.SetCells(2, 1, QStringLiteral("2024"));
        grid.SetCells(2, 2, QStringLiteral("Order 1,234"));
        table.Editing().AppendRow();
        table.SetRowType(3, TTableRowType::RuleLine);
        // A number in the rule line is a marker: reformatting that row would show as "10,000".
        grid.SetCells(1, 3, QStringLiteral("10000"));
        table.Editing().AppendRow();
        table.SetRowType(4, TTableRowType::TotalLine);
        // This is the sum of the two data rows: 1234.5678 - 98765 = -97530.4322. It is written
        // straight into the grid, so no total calculation is involved.
        grid.SetCells(1, 4, QStringLiteral("-97530.4322"));
    }
};

TEST_F(ResultsTableSeparators, SwitchingRewritesDataRowsAndTheTotalLineOnly)
{
    // The steps run one after another on the same table, so each one also checks that switching
    // one separator keeps the state of the other.
    struct TStep {
        const char *name;
        std::function<void(TResultsTable &)> set;
        QStringList data;
    };
    // With both separators on, "-97530.4322" becomes "-97,530.432 2": the commas follow the
    // thousands flag and the blank follows the thousandths flag. The third entry, the rule line,
    // reads "10000" throughout.
    const std::vector<TStep> steps = {
        {"thousands off", [](TResultsTable &t) { t.Formats().SetThousandSeparators(false); },
         {"1234.5678", "-98765", "10000", "-97530.4322"}},
        {"thousandths on", [](TResultsTable &t) { t.Formats().SetThousandthSeparators(true); },
         {"1234.567 8", "-98765", "10000", "-97530.432 2"}},
        {"thousands on", [](TResultsTable &t) { t.Formats().SetThousandSeparators(true); },
         {"1,234.567 8", "-98,765", "10000", "-97,530.432 2"}},
        {"thousandths off", [](TResultsTable &t) { t.Formats().SetThousandthSeparators(false); },
         {"1,234.5678", "-98,765", "10000", "-97,530.4322"}},
    };
    for (const TStep &step : steps) {
        step.set(table);
        EXPECT_EQ(ColumnTexts(1), step.data) << step.name;
        EXPECT_EQ(ColumnTexts(2), QStringList({"2024", "Order 1,234", "", ""})) << step.name << ": annotations";
        EXPECT_EQ(grid.Cells(1, 0), "Net 10000") << step.name << ": heading";
    }
    EXPECT_TRUE(table.ShowThousandSeparators());
    EXPECT_FALSE(table.ShowThousandthSeparators());
}

TEST_F(ResultsTableSeparators, SwitchingRefitsTheColumns)
{
    table.Formats().SetThousandthSeparators(true);
    // "-97,530.432 2" is the widest text: 13 characters and the margins.
    EXPECT_EQ(grid.ColWidths(1), 13 * 10 + 10);
    // Refitting also narrows a column. Without the blank the widest text has 12 characters, so the
    // width drops from 140 to 130.
    table.Formats().SetThousandthSeparators(false);
    EXPECT_EQ(grid.ColWidths(1), 12 * 10 + 10);
}

TEST_F(ResultsTableFormat, AnEmptyTableIsNotRewritten)
{
    AddDataColumn(1);
    // Thousands go off first, so that the later call with true is a real change of the setting.
    table.Formats().SetThousandSeparators(false);
    table.Editing().ShowAnnotationColumn(true);
    // The heading is the one text a rewrite could spoil here, as no data row is added. The setting
    // itself must still be stored, which the last check confirms.
    grid.SetCells(1, 0, QStringLiteral("Net 10000"));
    table.Formats().SetThousandSeparators(true);
    EXPECT_EQ(grid.Cells(1, 0), "Net 10000");
    EXPECT_TRUE(table.ShowThousandSeparators());
}

TEST_F(ResultsTableFormat, CellsAlignByRowAndColumnKind)
{
    AddDataColumn(1);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    // The line-number column goes in front and moves the data column from 1 to 2. The column
    // numbers below rely on this order, so a different one ends the test here.
    ASSERT_EQ(Kinds(), "LDA");
    struct TCase {
        int column;
        int row;
        TAlignment alignment;
    };
    // Row 0 is centred whatever the column kind. Below it, line numbers and data are right-aligned
    // and annotations left-aligned.
    const std::vector<TCase> cases = {
        {1, 0, taCenter}, {3, 0, taCenter}, {1, 1, taRightJustify}, {2, 1, taRightJustify}, {3, 1, taLeftJustify},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(grid.CellPaint(c.column, c.row).Alignment, c.alignment) << c.column << "," << c.row;
}

TEST_F(ResultsTableFormat, NegativeNumbersAreColouredInDataColumnsAndTheTotalLine)
{
    AddDataColumn(1);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    ASSERT_EQ(Kinds(), "LDA");
    for (int r = 1; r <= 5; ++r)
        table.Editing().AppendRow();
    table.SetRowType(4, TTableRowType::RuleLine);
    table.SetRowType(5, TTableRowType::TotalLine);
    // The same negative text goes into all three columns and all five rows, so differences in
    // colour come from the kind of row or column and not from the text.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c)
            grid.SetCells(c, r, QStringLiteral("-5"));
    // Two data cells are then overwritten: a positive number, and "4-", whose minus is not at the
    // start and so must not count as negative.
    grid.SetCells(2, 2, QStringLiteral("5"));
    grid.SetCells(2, 3, QStringLiteral("4-"));
    // Row 6 lies below the filled rows, which keeps the selection colour off the cells that are
    // checked for other colours.
    grid.SetCurrent(2, 6);
    const TColor negative = TColor::FromRGB(255, 200, 200);
    const TColor negativeFont = TColor::FromRGB(200, 0, 0);
    const TColor background = TColor::FromRGB(250, 250, 250);
    const TColor font = TColor::FromRGB(10, 10, 10);
    table.Formats().SetNegativeNumberColor(negative);
    table.Formats().SetNegativeNumberFontColor(negativeFont);
    table.Formats().SetBackgroundColor(background);
    table.Formats().SetFontColor(font);
    table.Formats().SetSelectionColor(clLime);
    table.Formats().SetFixedColor(clSilver);
    table.Formats().SetFixedFontColor(clBlack);
    struct TCase {
        const char *name;
        int column;
        int row;
        TColor color;
        TColor fontColor;
    };
    // The current cell takes the selection colour as background but keeps the normal font colour.
    // Row 0 and column 0 use the fixed colours instead of the cell colours.
    const std::vector<TCase> cases = {
        {"a data cell", 2, 1, negative, negativeFont},
        {"the total line", 2, 5, negative, negativeFont},
        {"the rule line", 2, 4, background, font},
        {"the annotation column", 3, 1, background, font},
        {"the line-number column", 1, 1, background, font},
        {"a positive number", 2, 2, background, font},
        {"a minus later in the text", 2, 3, background, font},
        {"the current cell", 2, 6, clLime, font},
        {"a heading", 2, 0, clSilver, clBlack},
        {"column 0", 0, 1, clSilver, clBlack},
    };
    for (const TCase &c : cases) {
        const TGridCellPaint paint = grid.CellPaint(c.column, c.row);
        EXPECT_EQ(paint.Background, ColorLib::ToQColor(c.color)) << c.name;
        EXPECT_EQ(paint.TextColor, ColorLib::ToQColor(c.fontColor)) << c.name;
    }
    // The grid's own colours must follow the settings as well, not just the paint computed per
    // cell.
    EXPECT_EQ(grid.Color(), ColorLib::ToQColor(background));
    EXPECT_EQ(grid.FixedColor(), ColorLib::ToQColor(clSilver));
    EXPECT_EQ(grid.FontColor(), ColorLib::ToQColor(font));
}

TEST_F(ResultsTableFormat, ColumnsFitTheirKind)
{
    AddDataColumn(1);
    // Adding column 3 right after column 1 leaves an untyped column between them. With line
    // numbers in front and annotations behind, the order becomes "LDUDA".
    AddDataColumn(3);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    ASSERT_EQ(Kinds(), "LDUDA");
    CopyRow({"5", "123456"});
    table.Editing().AppendRow();
    table.SetRowType(2, TTableRowType::RuleLine);
    grid.SetCells(2, 2, QStringLiteral("=========="));
    grid.SetCells(5, 1, QStringLiteral("a rather long annotation text"));
    // A width of 1 matches none of the expected results, so each width checked below must come
    // from the fitting.
    for (int c = 1; c <= 5; ++c)
        grid.SetColWidths(c, 1);
    table.Formats().FitAllColumns();
    struct TCase {
        const char *name;
        int column;
        int width;
    };
    // Widths are characters times 10 plus 10 for the margins, so the rule of ten signs needs 110
    // and "123456" needs 70. The annotation text has 29 characters, yet its column stays at 15
    // characters, or 160.
    const std::vector<TCase> cases = {
        {"line numbers: the heading", 1, 4 * 10 + 10},
        {"data with a rule line: the rule", 2, 10 * 10 + 10},
        {"untyped: the default width", 3, 10},
        {"data: the widest cell", 4, 6 * 10 + 10},
        {"annotations: their fixed width", 5, 15 * 10 + 10},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(grid.ColWidths(c.column), c.width) << c.name;

    // Fitting to a single text can widen a column but not narrow it: "12" needs 30 and leaves 70,
    // while "12345678" needs 8 * 10 + 10 = 90.
    table.Formats().FitColumnToText(4, QStringLiteral("12"));
    EXPECT_EQ(grid.ColWidths(4), 70) << "a narrower text changes nothing";
    table.Formats().FitColumnToText(4, QStringLiteral("12345678"));
    EXPECT_EQ(grid.ColWidths(4), 90);
    table.Formats().FitColumnToText(5, QStringLiteral("a much longer annotation than the column"));
    EXPECT_EQ(grid.ColWidths(5), 160) << "annotations keep their width";
}

TEST(ResultsTableFont, SizesFollowTheFont)
{
    TTableHarness t;
    // Bold characters are 12 pixels wide, plain ones 10.
    t.grid.SetMetrics(std::make_shared<TFixedTextMetrics>(10, 13, 12));
    // The semicolon splits the heading into two lines, so the column width depends on the longer
    // line and not on the whole text.
    t.table.Editing().AddColumn(TTableHarness::IdOf(1), 1, QStringLiteral("Price;per unit"));
    t.table.Editing().ShowAnnotationColumn(true);
    t.CopyRow({"12345"});
    QFont bold = t.grid.Font();
    bold.setBold(true);
    t.table.Formats().SetFont(bold);
    EXPECT_TRUE(t.grid.Font().bold());
    EXPECT_TRUE(t.table.TableFont().bold());
    // The margin is 6 on either side, so the widths below add 12 to the text: "per unit" needs 8 *
    // 12 + 12 = 108, more than the cell "12345" needs.
    EXPECT_EQ(t.grid.CellLeftRightMarginPixels(), 6);
    EXPECT_EQ(t.grid.DefaultRowHeight(), 17);
    EXPECT_EQ(t.grid.DefaultColWidth(), 12);
    EXPECT_EQ(t.grid.ColWidths(0), 17);
    EXPECT_EQ(t.grid.ColWidths(1), 8 * 12 + 12) << "the widest heading line, \"per unit\"";
    EXPECT_EQ(t.grid.ColWidths(2), 15 * 12 + 12);
    EXPECT_GT(t.grid.RowHeights(0), t.grid.DefaultRowHeight()) << "the heading row fits two lines";
}

} // namespace
