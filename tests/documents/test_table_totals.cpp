// The results table's column totals: one step of a sum, the totals of
// columns filled by Copy to Table, their types, decimals, rounding and the
// total lines.
#include "TableCellValues.h"
#include "TableTotalsFixture.h"

#include <functional>
#include <string>

namespace {

using qvTblTyp::SumTooBig;

using TableTotals = TableTotalsFixture;

// One chain of AddToColumnTotal calls with the two texts expected after the last cell. The two
// differ only in the rows with hour types: there the accumulated text counts whole seconds, while
// the displayed one is a clock reading.
struct StepCase {
    const char *Name;
    std::vector<QString> Cells; // summed in order from ("0", "0")
    // True stands for decimals the user fixed: a cell is then rounded to Decimals before it is
    // added. False lets the sum widen, so 1.5 + 2.125 with Decimals 1 gives 3.625.
    bool Own;
    int Decimals;
    // The type decides how a time is counted. Under Decimal 1:30 is 1.5 hours, so 1 + 1:30 gives
    // 2.500000; under HoursMinutes it is 5400 seconds.
    TTableTotalType Type;
    QString Method;
    bool Thousands;
    bool Thousandths;
    // For 1:30 and 2:45 this is 5400 + 9900 = 15300 seconds, shown as 04:15. A plain number under
    // an hour type counts as hours, so 1.5 also adds 5400.
    QString Accumulated;
    QString Displayed;
};

TEST_F(TableTotals, StepsOfASum)
{
    const auto D = TTableTotalType::Decimal;
    const auto S = TTableTotalType::Scientific;
    const auto HM = TTableTotalType::HoursMinutes;
    const auto HMS = TTableTotalType::HoursMinutesSeconds;
    const QString up = QStringLiteral("up");
    const QString even = QStringLiteral("even");
    // The rounding rows tell rounding of cells from rounding of the sum. 1.5 and 2.5 become 2 + 3
    // = 5 half up and 2 + 2 = 4 half to even; rounding only the exact sum 4.0 would give 4 under
    // both methods.
    const std::vector<StepCase> cases = {
        {"automatic decimals", {"1.5", "2.25"}, false, 2, D, up, true, false, "3.75", "3.75"},
        {"a cell with more decimals than the column", {"1.5", "2.125"}, false, 1, D, up, true, false, "3.625",
         "3.625"},
        {"fixed 0 decimals round each cell half up", {"1.5", "2.5"}, true, 0, D, up, true, false, "5", "5"},
        {"fixed 0 decimals round each cell half to even", {"1.5", "2.5"}, true, 0, D, even, true, false, "4",
         "4"},
        {"fixed decimals pad the total", {"1", "2"}, true, 3, D, up, true, false, "3.000", "3.000"},
        {"no binary error in a long column", {"0.1", "0.2", "0.3", "0.4"}, false, 1, D, up, true, false, "1.0",
         "1.0"},
        {"thousand separators", {"1,234.5", "1000"}, false, 1, D, up, true, false, "2,234.5", "2,234.5"},
        {"no thousand separators", {"1,234.5", "1000"}, false, 1, D, up, false, false, "2234.5", "2234.5"},
        {"thousandth separators", {"0.123 456", "1"}, false, 6, D, up, false, true, "1.123 456", "1.123 456"},
        {"negative cells", {"-3.5", "1.25"}, false, 2, D, up, true, false, "-2.25", "-2.25"},
        {"a fraction counts six decimals", {"1", "1 1/2"}, false, 0, D, up, true, false, "2.500000",
         "2.500000"},
        {"a time counts in hours", {"1", "1:30"}, false, 0, D, up, true, false, "2.500000", "2.500000"},
        {"a text adds nothing", {"2", "abc"}, false, 0, D, up, true, false, "2", "2"},
        {"an empty cell changes nothing", {"2", ""}, false, 0, D, up, true, false, "2", "2"},
        {"scientific", {"1.5E3", "2.5E3"}, false, 0, S, up, true, false, "4.0E3", "4.0E3"},
        {"hours and minutes", {"1:30", "2:45"}, false, 6, HM, up, true, false, "15300", "04:15"},
        {"hours, minutes and seconds", {"1:00:30", "0:59:45"}, false, 6, HMS, up, true, false, "7215",
         "02:00:15"},
        {"hours given as a number", {"1:30", "1.5"}, false, 6, HM, up, true, false, "10800", "03:00"},
        {"no total type", {"1", "2"}, false, 0, TTableTotalType::None, up, true, false, "", ""},
    };
    for (const StepCase &c : cases) {
        // The cases share one table, so the method and both separator settings are set again for
        // every case. Otherwise the "even" of one row would still hold in the row after it.
        table.Totals().SetRoundingMethod(c.Method);
        table.Formats().SetThousandSeparators(c.Thousands);
        table.Formats().SetThousandthSeparators(c.Thousandths);
        // Both texts start at zero, also for the case without a total type, whose empty result
        // therefore comes from the step itself and not from an empty start.
        TColumnTotalStep sum{QStringLiteral("0"), QStringLiteral("0")};
        // A step takes both texts of the step before it, so the order of the cells and the handing
        // back of the whole pair matter: an accumulated text left at "0" would lose the earlier
        // cells.
        for (const QString &cell : c.Cells)
            sum = table.Totals().AddToColumnTotal(cell, sum.Displayed, c.Own, c.Decimals, c.Type, sum.Accumulated);
        EXPECT_EQ(sum.Accumulated, c.Accumulated) << c.Name;
        EXPECT_EQ(sum.Displayed, c.Displayed) << c.Name;
    }
}

// Covers a sum that leaves its range and what becomes of it in later steps. The start value of a
// case still fits; it is the one added cell that goes past the limit.
TEST_F(TableTotals, AStepOutOfRangeStaysTooBig)
{
    struct Case {
        const char *Name;
        TTableTotalType Type;
        QString Start;
        QString Cell;
    };
    // 1.1E4932 twice makes 2.2E4932, beyond the largest 80-bit extended value of about 1.19E4932.
    // The hour types overflow much earlier: 2147483000 + 3600 = 2147486600 seconds is past the
    // 32-bit maximum 2147483647, and the negative case passes the minimum in the same way.
    const std::vector<Case> cases = {
        {"decimal", TTableTotalType::Decimal, "1.1E4932", "1.1E4932"},
        {"scientific", TTableTotalType::Scientific, "1.1E4932", "1.1E4932"},
        {"hours and minutes", TTableTotalType::HoursMinutes, "2147483000", "1:00"},
        {"hours, minutes and seconds", TTableTotalType::HoursMinutesSeconds, "-2147483000", "-1:00:00"},
    };
    for (const Case &c : cases) {
        // Start is handed in as the displayed and as the accumulated text, so the step begins near
        // the limit whichever of the two it reads.
        TColumnTotalStep sum = table.Totals().AddToColumnTotal(c.Cell, c.Start, false, 0, c.Type, c.Start);
        EXPECT_EQ(sum.Accumulated, SumTooBig) << c.Name;
        EXPECT_EQ(sum.Displayed, SumTooBig) << c.Name;
        // Later cells, small or empty, keep it.
        for (const QString &next : {QStringLiteral("1"), QString()}) {
            // The marker text itself goes back in as the running sum. If it were read as an
            // ordinary text that adds nothing, the "1" would start a new, plausible but wrong
            // total.
            sum = table.Totals().AddToColumnTotal(next, sum.Displayed, false, 0, c.Type, sum.Accumulated);
            EXPECT_EQ(sum.Accumulated, SumTooBig) << c.Name;
            EXPECT_EQ(sum.Displayed, SumTooBig) << c.Name;
        }
    }
}

// Checks how a cell's text is classified and measured before it is summed. A text that is empty or
// of kind Other has the value 0, which agrees with the steps above where "abc" leaves the sum at
// 2.
TEST_F(TableTotals, CellValuesByKind)
{
    using qvTblTyp::TCellValueKind;
    struct Case {
        QString Text;
        TCellValueKind Kind;
        // Fractions and times are given as decimal numbers, times in hours: 0:30:36 is 30/60 +
        // 36/3600 = 0.51, and the sign of -3/4 covers the whole value.
        long double Value;
        // Plain numbers report the digits written after the point up to 17; the case with 18
        // digits reports 99 instead. Fractions and times report 6 whatever their value, and 1.5E3
        // reports 0 although a digit follows its point.
        int Decimals;
        // 2 for hours and minutes, 3 when seconds are given too, and 0 for what is not a time.
        // This is what can tell the two hour types apart.
        int TimeParts;
        bool Exponent;
    };
    const std::vector<Case> cases = {
        {"", TCellValueKind::Empty, 0, 0, 0, false},
        {"12,345.678", TCellValueKind::Number, 12345.678L, 3, 0, false},
        {"-0.5", TCellValueKind::Number, -0.5L, 1, 0, false},
        {"1.5E3", TCellValueKind::Number, 1500, 0, 0, true},
        {"0.123456789012345678", TCellValueKind::Number, 0.123456789012345678L, 99, 0, false},
        {"0.12345678901234567", TCellValueKind::Number, 0.12345678901234567L, 17, 0, false},
        {"2 1/4", TCellValueKind::Fraction, 2.25L, 6, 0, false},
        {"-3/4", TCellValueKind::Fraction, -0.75L, 6, 0, false},
        {"1:30", TCellValueKind::Time, 1.5L, 6, 2, false},
        {"0:30:36", TCellValueKind::Time, 0.51L, 6, 3, false},
        {"(1+2)", TCellValueKind::Other, 0, 0, 0, false},
        {"sqrt 4", TCellValueKind::Other, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        const qvTblTyp::TCellValue v = qvTblTyp::ReadCellValue(c.Text);
        const std::string text = c.Text.toStdString();
        EXPECT_EQ(v.Kind, c.Kind) << text;
        // EXPECT_NEAR works on doubles, so both long double values are narrowed first. The
        // tolerance leaves room for values such as 0.51 that have no exact binary form.
        EXPECT_NEAR(static_cast<double>(v.Value), static_cast<double>(c.Value), 1e-12) << text;
        EXPECT_EQ(v.Decimals, c.Decimals) << text;
        EXPECT_EQ(v.TimeParts, c.TimeParts) << text;
        EXPECT_EQ(v.Exponent, c.Exponent) << text;
    }
}

// Checks that the codes convert in both directions, that an empty code and None belong together,
// and that the current column's type can be set and read through them.
TEST_F(TableTotals, TotalTypesInTheTapeSpelling)
{
    const std::vector<std::pair<TTableTotalType, QString>> cases = {
        {TTableTotalType::Decimal, "DE"},
        {TTableTotalType::Scientific, "SC"},
        {TTableTotalType::HoursMinutes, "T2"},
        {TTableTotalType::HoursMinutesSeconds, "T3"},
    };
    for (const auto &[type, code] : cases) {
        EXPECT_EQ(qvTblTyp::TotalTypeTapeCode(type), code);
        EXPECT_EQ(qvTblTyp::TotalTypeOfTapeCode(code), type);
        // The table's own spelling is not the tape's.
        EXPECT_EQ(qvTblTyp::TotalTypeOfTapeCode(qvTblTyp::TotalTypeCode(type)), TTableTotalType::None);
    }
    EXPECT_EQ(qvTblTyp::TotalTypeOfTapeCode(QString()), TTableTotalType::None);
    EXPECT_EQ(qvTblTyp::TotalTypeTapeCode(TTableTotalType::None), QString());

    // The current column's type is set and read in the tape's spelling.
    FillColumn(1, {"1", "2"});
    TotalOn(1);
    for (const auto &[type, code] : cases) {
        table.Totals().SetCurrentColumnTotalType(code);
        EXPECT_EQ(table.GetColumnTotalType(1), type) << code.toStdString();
        EXPECT_EQ(table.Totals().GetCurrentColumnTotalType(), code);
    }
    // An unknown code is ignored and does not reset the type to None. T3 is expected because it
    // was the last code the loop above set, so the order of the cases matters here.
    table.Totals().SetCurrentColumnTotalType(QStringLiteral("XX"));
    EXPECT_EQ(table.Totals().GetCurrentColumnTotalType(), QStringLiteral("T3"));
}

TEST_F(TableTotals, AutomaticDecimalsFollowTheCells)
{
    FillColumn(1, {"1.5", "2.25"});
    TotalOn(1);
    EXPECT_EQ(TotalCell(1), QStringLiteral("3.75"));
    EXPECT_EQ(Property(TableParam::AccumulatedTotal, 1), QStringLiteral("3.75"));
    EXPECT_EQ(table.Totals().GetColumnDecimalPlaces(1), 2);
    // A notice pairs the number of decimals with whether the user fixed it. Only the last one is
    // compared, since filling the column and switching the total on may send several.
    EXPECT_EQ(decimalsNotices.back(), std::make_pair(2, false));

    decimalsNotices.clear();
    // The new row brings a third decimal: 3.75 + 1.125 = 4.875. The column widens from 2 to 3
    // decimals and tells so exactly once, which is why the notices are cleared first.
    CopyCells({{1, QStringLiteral("1.125")}});
    EXPECT_EQ(TotalCell(1), QStringLiteral("4.875"));
    EXPECT_EQ(table.Totals().GetColumnDecimalPlaces(1), 3);
    ASSERT_EQ(decimalsNotices.size(), 1u);
    EXPECT_EQ(decimalsNotices.back(), std::make_pair(3, false));

    // A cell with fewer decimals changes nothing of the decimals.
    decimalsNotices.clear();
    CopyCells({{1, QStringLiteral("1")}});
    EXPECT_EQ(TotalCell(1), QStringLiteral("5.875"));
    EXPECT_TRUE(decimalsNotices.empty());
}

// A change of decimals or of rounding method has to sum the cells again. The shown 5 no longer
// holds the halves that were rounded away, so 4 could not be derived from it.
TEST_F(TableTotals, FixedDecimalsRoundEveryCellByTheMethod)
{
    FillColumn(1, {"1.5", "2.5"});
    TotalOn(1);
    EXPECT_EQ(TotalCell(1), QStringLiteral("4.0"));
    // The automatic number was 1, so choosing 0 fixes the decimals. The cells then count as 2 and
    // 3, and the total goes from 4.0 to 5.
    table.Totals().SetCurrentColumnDecimals(0);
    EXPECT_TRUE(table.HasOwnDecimals(1));
    EXPECT_EQ(TotalCell(1), QStringLiteral("5"));
    table.Totals().SetRoundingMethod(QStringLiteral("even"));
    EXPECT_EQ(TotalCell(1), QStringLiteral("4"));
    table.Totals().SetRoundingMethod(QStringLiteral("up"));
    EXPECT_EQ(TotalCell(1), QStringLiteral("5"));
    EXPECT_EQ(decimalsNotices.back(), std::make_pair(0, true));
}

TEST_F(TableTotals, ChoosingTheDecimalsShownLeavesTheColumnAutomatic)
{
    FillColumn(1, {"1.5", "2.25"});
    TotalOn(1);
    // Two is already the automatic number for 1.5 and 2.25, so this choice fixes nothing. Choosing
    // 3 differs from it, marks the column as the user's own and pads the total to 3.750.
    table.Totals().SetCurrentColumnDecimals(2);
    EXPECT_FALSE(table.HasOwnDecimals(1));
    EXPECT_EQ(decimalsNotices.back(), std::make_pair(2, false));
    table.Totals().SetCurrentColumnDecimals(3);
    EXPECT_EQ(Property(TableParam::UserDecimals, 1), QStringLiteral("3"));
    EXPECT_EQ(TotalCell(1), QStringLiteral("3.750"));
    EXPECT_EQ(decimalsNotices.back(), std::make_pair(3, true));
    // Fixed until the total goes.
    table.Totals().SetCurrentColumnDecimals(3);
    // Three is now the number shown, yet choosing it again does not bring the column back to
    // automatic, unlike the choice of 2 at the start. Switching the total off does.
    EXPECT_TRUE(table.HasOwnDecimals(1));
    table.Totals().SetCurrentColumnTotal(false);
    EXPECT_FALSE(table.HasOwnDecimals(1));
}

TEST_F(TableTotals, TheFirstRowChoosesTheTotalType)
{
    struct Case {
        std::vector<QString> Values;
        TTableTotalType Type;
        QString Total;
        QString Accumulated;
    };
    const std::vector<Case> cases = {
        {{"1.5E3", "2.5E3"}, TTableTotalType::Scientific, "4.0E3", "4.0E3"},
        {{"1.5", "2.5E3"}, TTableTotalType::Decimal, "2,501.5", "2,501.5"},
        {{"1:30", "2:45"}, TTableTotalType::HoursMinutes, "04:15", "15300"},
        {{"1:00:30", "0:59:45"}, TTableTotalType::HoursMinutesSeconds, "02:00:15", "7215"},
        {{"1 1/2", "1/4"}, TTableTotalType::Decimal, "1.750000", "1.750000"},
    };
    for (const Case &c : cases) {
        // A full reset is needed between the cases. EmptyTable would keep column 1 together with
        // its total, and the next case would not start from a new column.
        table.Editing().ResetTable();
        FillColumn(1, c.Values);
        TotalOn(1);
        EXPECT_EQ(table.GetColumnTotalType(1), c.Type) << c.Total.toStdString();
        EXPECT_EQ(TotalCell(1), c.Total);
        EXPECT_EQ(Property(TableParam::AccumulatedTotal, 1), c.Accumulated);
    }
}

// The type is not looked for further down: with row 1 empty the time in row 2 is summed as a
// decimal number of hours, 1:30 giving 1.500000.
TEST_F(TableTotals, ATotalOverAColumnWithEmptyRowOneIsDecimal)
{
    FillColumn(1, {"1", "2"});
    AddDataColumn(2);
    ASSERT_TRUE(table.Editing().SetCellFromEntry(2, 2, QStringLiteral("1:30")));
    TotalOn(2);
    EXPECT_EQ(table.GetColumnTotalType(2), TTableTotalType::Decimal);
    EXPECT_EQ(TotalCell(2), QStringLiteral("1.500000"));
}

TEST_F(TableTotals, AnEmptyColumnShowsTheRuleAndAnEmptyTotal)
{
    FillColumn(1, {"1", "2"});
    AddDataColumn(2);
    TotalOn(2);
    EXPECT_EQ(table.GetColumnTotalType(2), TTableTotalType::Decimal);
    // The rule is drawn as soon as the column has a total, even with nothing to sum. The total
    // below it stays empty and does not show 0, so an empty column can be told from one that sums
    // to zero.
    EXPECT_EQ(grid.Cells(2, table.GetRuleLineRow()), QStringLiteral("=========="));
    EXPECT_EQ(TotalCell(2), QString());
    // Column 1 has no total: its cells in the total lines stay empty.
    EXPECT_EQ(grid.Cells(1, table.GetRuleLineRow()), QString());
    EXPECT_EQ(TotalCell(1), QString());
    // The first value into row 1 chooses the type again.
    ASSERT_TRUE(table.Editing().SetCellFromEntry(2, 1, QStringLiteral("2:30")));
    EXPECT_EQ(table.GetColumnTotalType(2), TTableTotalType::HoursMinutes);
    EXPECT_EQ(TotalCell(2), QStringLiteral("02:30"));
}

// Every road that sets or refits a column with a total leaves it as wide
// as its rule line, whose ten "=" are wider than the column's heading and
// cells.
TEST_F(TableTotals, AColumnWithATotalIsAsWideAsItsRule)
{
    const int ruleWidth = 10 * 10 + 10; // ten characters and the margins
    struct TCase {
        const char *Name;
        // The steps work on the harness passed in and not on the fixture's table, so a width left
        // behind by one case cannot satisfy the next.
        std::function<void(TTableHarness &)> Steps;
    };
    // Builds column 1 from the values, one row for each, and switches its total on. The column has
    // to be made current first, because SetCurrentColumnTotal acts on the grid's current column.
    const auto total = [](TTableHarness &t, const std::vector<QString> &values) {
        t.AddDataColumn(1);
        for (const QString &v : values)
            t.CopyRow({v});
        t.grid.SetCol(1);
        t.table.Totals().SetCurrentColumnTotal(true);
    };
    const TCase cases[] = {
        {"a total on an empty column", [&](TTableHarness &t) { total(t, {}); }},
        {"a total on short numbers", [&](TTableHarness &t) { total(t, {"5", "6"}); }},
        {"a row deleted", [&](TTableHarness &t) {
             total(t, {"5", "6"});
             // Row 2 holds the 6. Removing it leaves 5 and the total in place, so the column still
             // has a rule to make room for.
             t.grid.SetRow(2);
             t.table.Editing().DeleteCurrentRow();
         }},
        {"every column refitted", [&](TTableHarness &t) {
             total(t, {"5"});
             // Negating the present setting makes sure that it really changes, whatever the
             // default is.
             t.table.Formats().SetThousandSeparators(!t.table.ShowThousandSeparators());
         }},
        {"a heading given", [&](TTableHarness &t) {
             total(t, {"5"});
             // At ten pixels a character "Net" needs 3 * 10 + 10 = 40, far less than the rule's
             // 110, so a width taken from the heading alone would fail.
             t.table.Editing().SetColumnHeading(QStringLiteral("Net"), 1);
         }},
        {"the table read back from its records", [&](TTableHarness &t) {
             TTableHarness written;
             total(written, {"5"});
             // The grid is sized before the cells are stored, so that the row and column of a
             // record exist when it arrives.
             t.grid.SetColCount(written.grid.ColCount());
             t.grid.SetRowCount(written.grid.RowCount());
             TStoredCell cell;
             for (bool more = written.table.Cells().GetFirstStoredCell(cell); more;
                  more = written.table.Cells().GetNextStoredCell(cell))
                 t.table.Cells().StoreReadCell(cell.Row, cell.Column, cell.Text, cell.Kind);
             // Comes after the last record, because a total needs all the cells of its column.
             t.table.Totals().RecalculateTotals();
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TTableHarness t;
        c.Steps(t);
        // These two conditions keep the width check meaningful: without a total and its rule in
        // the column there would be nothing to be as wide as.
        ASSERT_TRUE(t.table.ColumnHasTotal(1));
        ASSERT_EQ(t.grid.Cells(1, t.table.GetRuleLineRow()), QStringLiteral("=========="));
        EXPECT_GE(t.grid.ColWidths(1), ruleWidth);
    }
}

TEST_F(TableTotals, AnOverflowShowsSumIsTooBigUntilARecalculation)
{
    FillColumn(1, {"1E4932", "1E4932"});
    TotalOn(1);
    EXPECT_EQ(table.GetColumnTotalType(1), TTableTotalType::Scientific);
    EXPECT_EQ(TotalCell(1), SumTooBig);
    EXPECT_EQ(Property(TableParam::AccumulatedTotal, 1), SumTooBig);
    // Arithmetically 1E4932 + 1E4932 - 1E4932 would be in range again, but a step added to the
    // marker cannot know that. The total stays too big until the cells are summed anew.
    CopyCells({{1, QStringLiteral("-1E4932")}});
    EXPECT_EQ(TotalCell(1), SumTooBig);
    // Deleting a row recalculates from 0.
    grid.SetRow(2);
    table.Editing().DeleteCurrentRow();
    EXPECT_EQ(TotalCell(1), QStringLiteral("0.0E0"));
}

TEST_F(TableTotals, SwitchingTheLastTotalOffRemovesTheTotalLines)
{
    FillColumn(1, {"1", "2"});
    AddDataColumn(2);
    ASSERT_TRUE(table.Editing().SetCellFromEntry(2, 1, QStringLiteral("5")));
    // Checked before any total exists, so that the refusal further down can be put down to the
    // total lines.
    ASSERT_TRUE(RowsMayBeDragged());
    TotalOn(1);
    TotalOn(2);
    // Five rows are the heading row 0, the data rows 1 and 2, the rule in row 3 and the totals in
    // row 4. Two columns with a total share the one pair of lines.
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(table.GetRuleLineRow(), 3);
    EXPECT_EQ(table.GetTotalLineRow(), 4);
    EXPECT_FALSE(RowsMayBeDragged());
    EXPECT_TRUE(table.Modified());

    totalNotices.clear();
    grid.SetCol(1);
    table.Totals().SetCurrentColumnTotal(false);
    // Column 2 still has its total, so both lines stay and only column 1's cells in them are
    // cleared. Dragging rows remains barred as well.
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_FALSE(table.ColumnHasTotal(1));
    EXPECT_EQ(Property(TableParam::AccumulatedTotal, 1), QString());
    EXPECT_EQ(TotalCell(1), QString());
    EXPECT_EQ(grid.Cells(1, 3), QString());
    EXPECT_FALSE(RowsMayBeDragged());

    grid.SetCol(2);
    table.Totals().SetCurrentColumnTotal(false);
    // With the last total gone, rows 3 and 4 are removed, the rule row reads -1 and the data rows
    // are as before.
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(table.GetRuleLineRow(), -1);
    EXPECT_FALSE(table.HasTotalLine());
    EXPECT_TRUE(RowsMayBeDragged());
    EXPECT_EQ(Column(1), (std::vector<QString>{"1", "2"}));
    EXPECT_EQ(Column(2), (std::vector<QString>{"5", ""}));
    EXPECT_EQ(totalNotices.back(), false);
}

TEST_F(TableTotals, AColumnWithAFunctionOrExpressionRefusesATotal)
{
    FillColumn(1, {"1", "(2+3)"});
    const int rows = grid.RowCount();
    // Cleared before the attempt so that the check below can show that a refused total leaves the
    // table unmodified.
    table.SetModified(false);
    TotalOn(1);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(),
              QStringLiteral("A table column that contains a function or an expression cannot have a total."));
    EXPECT_EQ(Beeps, 1);
    EXPECT_FALSE(table.ColumnHasTotal(1));
    EXPECT_EQ(grid.RowCount(), rows);
    EXPECT_FALSE(table.Modified());
    EXPECT_FALSE(table.Totals().CanCurrentColumnHaveTotal());
    EXPECT_FALSE(table.Totals().CurrentColumnAcceptsTotal());
}

TEST_F(TableTotals, WhichColumnsMayHaveATotal)
{
    FillColumn(1, {"1", "2"});
    AddDataColumn(2);
    ASSERT_TRUE(table.Editing().SetCellFromEntry(2, 1, QStringLiteral("1 1/2")));
    ASSERT_TRUE(table.Editing().SetCellFromEntry(2, 2, QStringLiteral("0:30")));
    AddDataColumn(3);
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    // Both positions are read after the two columns are shown, because the line-number column
    // shifts the columns behind it by one.
    const int annotations = table.GetAnnotationColumn();
    const int lineNumbers = table.GetLineNumberColumn();
    // After the line-number column went in front: 2 and 3 are the value
    // columns, 4 the empty one.
    EXPECT_TRUE(table.Totals().ColumnCanHaveTotal(2));
    EXPECT_TRUE(table.Totals().ColumnCanHaveTotal(3));
    EXPECT_TRUE(table.Totals().ColumnCanHaveTotal(4));
    EXPECT_FALSE(table.Totals().ColumnCanHaveTotal(lineNumbers));
    EXPECT_FALSE(table.Totals().ColumnCanHaveTotal(annotations));
    EXPECT_FALSE(table.Totals().ColumnCanHaveTotal(0));
    grid.SetCol(annotations);
    EXPECT_FALSE(table.Totals().CurrentColumnAcceptsTotal());
    grid.SetCol(4);
    EXPECT_TRUE(table.Totals().CurrentColumnAcceptsTotal());
    // An empty table accepts none, though its columns may have one.
    table.Editing().EmptyTable();
    // The two questions part here: CanCurrentColumnHaveTotal looks at the column, which still
    // qualifies, while CurrentColumnAcceptsTotal also wants a table that is not empty.
    EXPECT_TRUE(table.Totals().CanCurrentColumnHaveTotal());
    EXPECT_FALSE(table.Totals().CurrentColumnAcceptsTotal());
}

TEST_F(TableTotals, ACellAddedAfterItsColumnEmptiedCountsFromZero)
{
    // Column 1 holds 5 in row 1 only; deleting row 1 leaves it empty.
    FillColumn(1, {"5"});
    AddDataColumn(2);
    ASSERT_TRUE(table.Editing().SetCellFromEntry(2, 1, QStringLiteral("1")));
    // This second row, with a value in column 2 only, keeps the table from becoming empty when row
    // 1 is deleted below.
    CopyCells({{2, QStringLiteral("2")}});
    TotalOn(1);
    EXPECT_EQ(TotalCell(1), QStringLiteral("5"));
    grid.SetRow(1);
    table.Editing().DeleteCurrentRow();
    EXPECT_EQ(TotalCell(1), QString());
    // The sum has to restart from zero: a 5 left over from the deleted row would make this 8.
    CopyCells({{1, QStringLiteral("3")}});
    EXPECT_EQ(TotalCell(1), QStringLiteral("3"));
    EXPECT_EQ(Property(TableParam::AccumulatedTotal, 1), QStringLiteral("3"));
}

TEST_F(TableTotals, EmptyingTheTableZeroesTheTotals)
{
    FillColumn(1, {"1.5", "2"});
    TotalOn(1);
    table.Editing().EmptyTable();
    EXPECT_EQ(Property(TableParam::AccumulatedTotal, 1), QStringLiteral("0"));
    EXPECT_EQ(TotalCell(1), QString());
    EXPECT_EQ(grid.Cells(1, table.GetRuleLineRow()), QStringLiteral("=========="));
    // The total itself outlives the emptying, so the next value is summed at once: 4.5, and not
    // 8.0 with the old 3.5 still in it.
    CopyCells({{1, QStringLiteral("4.5")}});
    EXPECT_EQ(TotalCell(1), QStringLiteral("4.5"));
}

TEST_F(TableTotals, MovingBetweenColumnsTellsTheirTotalState)
{
    FillColumn(1, {"1.25"});
    AddDataColumn(2);
    AddDataColumn(3);
    TotalOn(1);
    TotalOn(3);
    grid.SetCol(2);
    // Cleared only after the move to column 2, so the notices of the setup and of that move do not
    // count.
    totalNotices.clear();
    decimalsNotices.clear();
    grid.SetCol(3); // no total to total
    EXPECT_EQ(totalNotices, std::vector<bool>{true});
    EXPECT_EQ(decimalsNotices, (std::vector<std::pair<int, bool>>{{0, false}}));
    grid.SetCol(1); // total to total: the decimals only
    EXPECT_EQ(totalNotices, std::vector<bool>{true});
    EXPECT_EQ(decimalsNotices.back(), std::make_pair(2, false));
    // Leaving for a column without a total sends a single false, so the list ends as true, false.
    // The move between the two columns with totals added nothing to it.
    grid.SetCol(2);
    EXPECT_EQ(totalNotices, (std::vector<bool>{true, false}));
}

} // namespace
