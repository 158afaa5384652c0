// Recalculation of a series: entries rewritten, totals, running totals and
// the messages gathered on the way.
#include "SeriesFixture.h"

#include "qvCalObj_series.h"
#include "HalfFunction.h"
#include "tMultMsg.h"

namespace {

// Small tapes are built row by row, recalculated, and then checked through their entry texts, line
// codes, running total cells and the running total kept by the typing object. Messages go to a
// list shared by the whole process, so the fixture empties it before and after each test. The last
// tests call single helpers of the series directly, without recalculating first.
class RecalcTest : public TSeriesTapeTest {
protected:
    RecalcTest()
    {
        tMultMsg::MultMsgList().Clear();
        // The letter shows up in messages in upper case with the row number, as in "line T4".
        Tape->SetTapeLetter(u't');
        AddHalfFunction(Master, Typed);
    }
    ~RecalcTest() override { tMultMsg::MultMsgList().Clear(); }

    // The cast is unchecked, so it relies on Standard() really returning a TStandardSeries.
    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }
    std::string Entry(int row) { return Tape->Rows().GetEntryText(row).toStdString(); }
    std::string Code(int row) { return Tape->Rows().GetLineCode(row).toStdString(); }
    std::string RunningCell(int row) { return Tape.Grid.Cells(Tape->Layout().RunningTotalColumn(), row).toStdString(); }
    // Tests that read RunningCell call this before building the tape, so that the column is
    // already in the layout.
    void ShowRunningTotal() { ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::RunningTotal, true)); }
    QStringList Messages() { return tMultMsg::MultMsgList().Messages(); }
};

TEST_F(RecalcTest, OneLineTapeChangesNothing)
{
    Tape.Build({{" ", "5"}});
    Tape->Typing().SetRunningTotal(7.0L, QStringLiteral("00:00:00"));
    Series().Recalculate(1);
    // The entry is not even normalized to +5.00, and the running total set beforehand stays 7.
    EXPECT_EQ(Entry(1), "5");
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 7.0L);
}

TEST_F(RecalcTest, EntriesRewrittenWithRunningTotals)
{
    ShowRunningTotal();
    Tape.Build({{" ", "+5"}, {" ", "X3"}, {" ", ""}});
    Series().Recalculate(1);
    EXPECT_EQ(Entry(1), "+5.00");
    EXPECT_EQ(Entry(2), "X3.00");
    EXPECT_EQ(RunningCell(1), "5.00");
    // Operators apply from top to bottom to the running value: 5, then 5 x 3 = 15.
    EXPECT_EQ(RunningCell(2), "15.00");
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 15.0L);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(RecalcTest, RoundingToTheSeriesDecimals)
{
    // 5.678 and 2.675 are rounded half away from zero to 5.68 and 2.68.
    Tape.Build({{" ", "5.678"}, {" ", "2.675"}, {" ", "-1,000"}, {" ", ""}});
    Series().Recalculate(1);
    EXPECT_EQ(Entry(1), "+5.68");
    EXPECT_EQ(Entry(2), "+2.68");
    EXPECT_EQ(Entry(3), "-1,000.00");
    // The sum uses the rounded entries: 5.68 + 2.68 - 1000 = -991.64. The unrounded ones would
    // give -991.647.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), -991.64L);
}

TEST_F(RecalcTest, SubtotalsAndTotalWithItemCount)
{
    // The codes are entered the wrong way round on purpose: T on the first total and S on the
    // last. Recalculation assigns them by position, so the last total becomes T and the earlier
    // one S.
    Tape.Build({{" ", "5"}, {" ", "3"}, {"=", TapeRule}, {"T", ""}, {" ", "2"}, {"=", TapeRule}, {"S", ""}, {" ", ""}});
    Series().Recalculate(1);
    EXPECT_EQ(Code(4), "S");
    EXPECT_EQ(Entry(4), "8.00");
    EXPECT_EQ(Code(7), "T");
    EXPECT_EQ(Entry(7), "10.00");

    Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    Series().Recalculate(1);
    EXPECT_EQ(Code(4), "S");
    // The count covers the entries 5, 3 and 2 of the whole series, not just those since the
    // subtotal; the subtotal line shows no count.
    EXPECT_EQ(Code(7), "T(3)");
}

TEST_F(RecalcTest, SubtotalFollowedByMultiplication)
{
    // SDP=1 on the closing line gives the totals one decimal: 2 + 4 = 6.0, then 6.0 x 1.5 = 9.0.
    Tape.Build({{" ", "2"}, {" ", "4"}, {"=", TapeRule}, {"S", ""}, {" ", "X1.5"}, {"=", TapeRule}, {"S", ""},
                {"Z", "0", "SDP=1"}});
    Series().Recalculate(1);
    EXPECT_EQ(Entry(4), "6.0");
    EXPECT_EQ(Entry(5), "X1.5");
    EXPECT_EQ(Entry(7), "9.0");
    EXPECT_EQ(Code(7), "T");
    EXPECT_EQ(Entry(8), "0.0");
    // The closing total changed: the total manager hears of it.
    EXPECT_EQ(Tape->Rows().GetTotalLineStatus(7).toStdString(), "C");
}

TEST_F(RecalcTest, ZeroTotalOfATimeSeries)
{
    ShowRunningTotal();
    Tape.Build({{" ", "1:30"}, {" ", "0:45"}, {"=", TapeRule}, {"T", "0:00"}, {"Z", "0", "TT=T2,SDP=0"}});
    Series().Recalculate(1);
    EXPECT_EQ(Code(4), "T");
    // The stored total 0:00 differs from the recalculated 1:30 + 0:45 = 2:15, so the line is
    // marked as changed.
    EXPECT_EQ(Tape->Rows().GetTotalLineStatus(4).toStdString(), "C");
    EXPECT_EQ(Entry(5), "0");
    // The closing line keeps a plain 0 as its entry, while its running total cell shows zero in
    // the time format.
    EXPECT_EQ(RunningCell(5), "00:00");
}

TEST_F(RecalcTest, TimeSeriesTotals)
{
    ShowRunningTotal();
    // 1:30 + 0:45 = 2:15, then 2:15 less 0:20 = 1:55.
    Tape.Build({{" ", "1:30"}, {" ", "0:45"}, {"=", TapeRule}, {"T", ""}, {" ", "-0:20"}, {"=", TapeRule},
                {"T", ""}, {"Z", "0", "TT=T2,SDP=0"}});
    Series().Recalculate(1);
    // Results are padded to two-digit hours although the entries were typed with one.
    EXPECT_EQ(Entry(4), "02:15");
    EXPECT_EQ(Code(4), "S");
    EXPECT_EQ(RunningCell(2), "02:15");
    EXPECT_EQ(Entry(7), "01:55");
    EXPECT_EQ(Code(7), "T");
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(RecalcTest, DivisionByZeroIsGatheredAndTheWalkGoesOn)
{
    Tape.Build({{" ", "10"}, {"=", TapeRule}, {"S", ""}, {" ", Divide + "0"}, {" ", "2"}, {" ", ""}});
    Series().Recalculate(1);
    // One refusal leaves two items in the list, the text and an empty string after it.
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages().at(0).toStdString(),
              "Attempting invalid division operation at line T4.  Division operation not performed. "
              "Cannot divide by zero.");
    EXPECT_TRUE(Messages().at(1).isEmpty());
    // The refused division leaves 10 standing, and the next line still adds its 2.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 12.0L);
    Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    Tape.Build({{" ", "10"}, {"=", TapeRule}, {"S", ""}, {" ", Divide + "0"}, {" ", "2"}, {"=", TapeRule}, {"S", ""},
                {" ", ""}});
    Series().Recalculate(1);
    EXPECT_EQ(Code(7), "T(2)"); // the refused line does not count
}

TEST_F(RecalcTest, OperatorOnlyLineIsSkipped)
{
    Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    Tape.Build({{" ", "4"}, {" ", "X"}, {" ", "1"}, {"=", TapeRule}, {"S", ""}, {" ", ""}});
    Series().Recalculate(1);
    EXPECT_EQ(Entry(2), "X");
    // Only 4 and 1 count. The lone X is not carried over to the next line either: the total is 4 +
    // 1 = 5, not 4 x 1 = 4.
    EXPECT_EQ(Code(5), "T(2)");
    EXPECT_EQ(Entry(5), "5.00");
}

TEST_F(RecalcTest, UnknownFunctionAndBadSettingsAreReported)
{
    Tape.Build({{" ", "4"}, {" ", "zork 2"}, {" ", ""}});
    Series().Recalculate(1);
    EXPECT_EQ(Entry(2), "zork 2");
    // The line with the unknown name contributes nothing, so the total is still the 4 from the
    // line above.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 4.0L);
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages().at(0).toStdString(),
              "Function operation at line T2 not performed. \"zork\" is not a valid function name or abbreviation.");

    // Without this the two messages of the first tape would be counted with those of the second.
    tMultMsg::MultMsgList().Clear();
    Tape.Build({{" ", "4"}, {"=", TapeRule}, {"T", "9"}, {"Z", "0", "TT=XX"}});
    Series().Recalculate(1);
    // The unusable TT value stops the recalculation of the whole series: the total keeps its 9
    // although the only entry is 4.
    EXPECT_EQ(Entry(3), "9");
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_TRUE(Messages().at(0).startsWith(QStringLiteral("Series at line T1 not recalculated.")));
}

TEST_F(RecalcTest, FunctionTakingTheRunningTotal)
{
    // "half" without its argument halves the running total; no operator
    // is applied. With its argument it is an operand like a number.
    Tape.Build({{" ", "9"}, {"=", TapeRule}, {"S", ""}, {" ", "half"}, {" ", "X half 3"}, {" ", ""}});
    Series().Recalculate(1);
    EXPECT_EQ(Entry(3), "9.00");
    EXPECT_EQ(Entry(4), "half");
    EXPECT_EQ(Entry(5), "X half 3");
    // The steps are 9 / 2 = 4.5, then 4.5 x (3 / 2) = 6.75.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 6.75L);
    Tape.Build({{" ", "1"}, {" ", "half 5"}, {" ", ""}});
    Series().Recalculate(1);
    // A function with an argument and no operator is given a plus, as a bare number is, so 1 + 2.5
    // = 3.5.
    EXPECT_EQ(Entry(2), "+ half 5");
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 3.5L);
}

TEST_F(RecalcTest, EmbeddedSeriesCountsByItsExternalTotal)
{
    Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    Tape.Build({{" ", "1"},
                {"(", "", "STYP=e"},
                {" ", "2", "STYP=e"},
                {" ", "3", "STYP=e"},
                {"=", TapeRule, "STYP=e"},
                {"T", "", "STYP=e"},
                {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},
                {" ", "+0"},
                {"=", TapeRule},
                {"S", ""},
                {" ", ""}});
    Series().RecalculateRange(1);
    EXPECT_EQ(Entry(6), "5.00");
    // The external total line is typed by the embedding rules; here it holds 0.
    EXPECT_EQ(Entry(10), "1.00");
    // The two items are rows 1 and 8. The embedded entries 2 and 3 go into their own total of 5.00
    // and are not counted again here.
    EXPECT_EQ(Code(10), "T(2)");
}

TEST_F(RecalcTest, RunningTotalBefore)
{
    Tape.Build({{" ", "5"}, {" ", "3"}, {"=", TapeRule}, {"S", "8"}, {" ", "X2"}, {" ", "1"}, {" ", ""}});
    // The row asked about is excluded: before row 1 there is nothing, and before row 6 the X2 of
    // row 5 has already turned 8 into 16.
    EXPECT_EQ(Series().RunningTotalBefore(1), 0.0L);
    EXPECT_EQ(Series().RunningTotalBefore(2), 5.0L);
    EXPECT_EQ(Series().RunningTotalBefore(5), 8.0L);
    EXPECT_EQ(Series().RunningTotalBefore(6), 16.0L);
    EXPECT_EQ(Series().RunningTotalBefore(7), 17.0L);
    // Floating decimals walk from the first line: the shown 8 is not used.
    Tape.Build({{" ", "5"}, {" ", "3.5"}, {"=", TapeRule}, {"S", "8"}, {" ", "1"}, {"Z", "0", "SDP=99"}});
    EXPECT_EQ(Series().RunningTotalBefore(5), 8.5L);
}

TEST_F(RecalcTest, CombineTotalTypes)
{
    struct Case {
        const char *A, *B, *Result;
    };
    // The order of precedence shows in the pairs: T3 wins over T2, SC over T2, and DE over T3. The
    // unknown code XX combined with SC gives DE, not SC.
    for (const Case &c : {Case{"DE", "DE", "DE"}, Case{"T2", "T3", "T3"}, Case{"SC", "T2", "SC"},
                          Case{"DE", "T3", "DE"}, Case{"XX", "SC", "DE"}, Case{"T2", "T2", "T2"}})
        EXPECT_EQ(TStandardSeries::CombineTotalTypes(QString::fromLatin1(c.A), QString::fromLatin1(c.B)).toStdString(),
                  c.Result);
}

TEST_F(RecalcTest, EntryHasOperand)
{
    EXPECT_FALSE(Series().EntryHasOperand(QString()));
    EXPECT_FALSE(Series().EntryHasOperand(QStringLiteral("X")));
    // A sign after the operator is not an operand by itself; it takes a number behind it, as in
    // X-5 below.
    EXPECT_FALSE(Series().EntryHasOperand(QStringLiteral("X-")));
    EXPECT_TRUE(Series().EntryHasOperand(QStringLiteral("5")));
    EXPECT_TRUE(Series().EntryHasOperand(QStringLiteral("X5")));
    EXPECT_TRUE(Series().EntryHasOperand(QStringLiteral("X-5")));
}

} // namespace
