// Cuts on a real tape: the record goes to the clipboard, then the lines are
// really gone, and a cut line can be pasted back.
#include "KeyedTapeFixture.h"

#include <gtest/gtest.h>

namespace {

const QString Rule = QStringLiteral("==========");

class CutTest : public ClipboardTapeTest {
protected:
    CutTest()
    {
        // The calculator is replaced before the tape letter is set, because the letter is given
        // through Tape-> and would otherwise go to the calculator being discarded.
        Tape.Calc = std::make_unique<TTestCalculator>(Tape.Grid, &Tape.Mediator);
        Tape->SetTapeLetter(QLatin1Char('t'));
    }
    // Two series; the second has an embedded series as its second entry.
    void BuildTwoSeries()
    {
        // Rows 10 and 12 carry the same sixteen digits after AS and AD, which ties the embedded
        // total to the outer line that repeats it. The figures agree as loaded: 2 + 3 = 5 inside
        // the brackets, then 5 + 5 = 10 outside. The tests name rows by the numbers at the right,
        // so an inserted row shifts their expectations.
        Tape.Build({
            {" ", "+4.00"},                                     // 1
            {"=", Rule},                                        // 2
            {"T", "4.00"},                                      // 3
            {"Z", "0.00", "SDP=2"},                             // 4
            {" ", "+5.00"},                                     // 5
            {"(", "+", "STYP=e"},                               // 6
            {" ", "+2.00", "STYP=e"},                           // 7
            {" ", "+3.00", "STYP=e"},                           // 8
            {"=", Rule, "STYP=e"},                              // 9
            {"T", "5.00", "STYP=e,LID=AS+1111111111111111"},    // 10
            {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},               // 11
            {" ", "+5.00", "LID=AD+1111111111111111"},          // 12
            {"=", Rule},                                        // 13
            {"T", "10.00"},                                     // 14
            {"Z", "0.00", "SDP=2"},                             // 15
            {" ", ""},                                          // 16
        });
        Standard().Recalculate(1);
    }
};

} // namespace

TEST_F(CutTest, CutLineRemovesTheLineAndItPastesBack)
{
    Start();
    Keys("12+7+3\r");
    ASSERT_EQ(Lines(), (TLines{" |+12.00", " |+7.00", " |+3.00", "=|==========", "T|22.00", " |"}));
    FocusRow(2);
    Tape->CutLine(Session);
    EXPECT_EQ(Clip().at(2), QStringLiteral("Operation=cut"));
    EXPECT_EQ(Clip().at(3), QStringLiteral("Entry=+7.00"));
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+3.00", "=|==========", "T|15.00", " |"}));
    ExpectSeriesRecalculationAgrees();

    ASSERT_TRUE(Tape->Clipboard().ClipboardHoldsTapeLine());
    // Row 5 is the blank line under the total, now that the cut has moved the rows up by one.
    // Entering the pasted +7.00 there continues the finished series, so its T line turns into a
    // subtotal and the new total is 15 + 7 = 22.
    FocusRow(5);
    ASSERT_TRUE(Tape->PasteTapeLine(Session)) << Message();
    Keys("\r");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+3.00", "=|==========", "S|15.00", " |+7.00", "=|==========",
                                "T|22.00", " |"}));
    ExpectSeriesRecalculationAgrees();
}

TEST_F(CutTest, CuttingTheOnlyEntryRemovesItsSeries)
{
    BuildTwoSeries();
    FocusRow(1);
    Tape->CutLine(Session);
    EXPECT_EQ(Clip().at(3), QStringLiteral("Entry=+4.00"));
    // Rows 1 to 4 go together, zero total line included, since the rule and total would have no
    // entry left above them.
    EXPECT_EQ(Lines(), (TLines{" |+5.00", "(|+", " |+2.00", " |+3.00", "=|==========", "T|5.00", ")|", " |+5.00",
                                "=|==========", "T|10.00", "Z|0.00", " |"}));
    ExpectSeriesRecalculationAgrees();
}

TEST_F(CutTest, CutSeriesRemovesTheSeries)
{
    BuildTwoSeries();
    // Row 13 is the outer rule line, so the cut takes rows 5 to 15 with the embedded block among
    // them. The blank row 16 survives as row 5.
    FocusRow(13);
    Tape->CutSeries(Session);
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsCalcSeries());
    EXPECT_EQ(Lines(), (TLines{" |+4.00", "=|==========", "T|4.00", "Z|0.00", " |"}));
    ExpectSeriesRecalculationAgrees();

    FocusRow(1);
    Tape->CutSeries(Session);
    EXPECT_EQ(Lines(), (TLines{" |"}));
}

TEST_F(CutTest, CutSeriesInsideAnEmbeddedSeriesEmptiesIt)
{
    BuildTwoSeries();
    std::vector<int> unlinked;
    Tape.Mediator.AddTyped<TMedLnkMgr_UnLinkData_In, TMedParam>(
        QStringLiteral("LinkMgr_Unlink"),
        [&unlinked](const TMedLnkMgr_UnLinkData_In *in, TMedParam *) { unlinked.push_back(in->Row); });
    FocusRow(7);
    Tape->CutSeries(Session);
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsCalcSeries());
    // One blank entry line left; the external total line back to its operator.
    EXPECT_EQ(Lines(), (TLines{" |+4.00", "=|==========", "T|4.00", "Z|0.00", " |+5.00", "(|+", " |", ")|", " |+",
                                "=|==========", "T|5.00", "Z|0.00", " |"}));
    // Row 7 is the blank entry line that remains. The link id stood on the old total in row 10 and
    // must not pass to this line.
    EXPECT_EQ(Tape->Rows().GetLinkId(7), QString());
    EXPECT_EQ(unlinked, (std::vector<int>{10, 12})) << "the total and its external total line, before the rows go";
    ExpectSeriesRecalculationAgrees();
}

TEST_F(CutTest, CutEmbeddedSeriesRemovesItWithItsExternalTotal)
{
    BuildTwoSeries();
    // Row 8 is an entry inside the brackets. Rows 6 to 12 go, including the line after the closing
    // bracket; had that stayed, the outer total would still count 5.00 from a series that is gone.
    FocusRow(8);
    Tape->CutEmbeddedSeries(Session);
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsEmbeddedSeries());
    EXPECT_EQ(Lines(), (TLines{" |+4.00", "=|==========", "T|4.00", "Z|0.00", " |+5.00", "=|==========",
                                "T|5.00", "Z|0.00", " |"}));
    ExpectSeriesRecalculationAgrees();
}

TEST_F(CutTest, CutTapeLeavesOneEmptyLine)
{
    BuildTwoSeries();
    FocusRow(7);
    Tape->CutTape(Session);
    EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsEntireTape());
    EXPECT_EQ(Lines(), (TLines{" |"}));
    EXPECT_EQ(Tape->FocusRow(), 1);
    // Typing straight after the cut shows that the single line left accepts a new series from row
    // 1.
    Keys("2+3\r");
    EXPECT_EQ(Lines(), (TLines{" |+2.00", " |+3.00", "=|==========", "T|5.00", " |"}));
    ExpectSeriesRecalculationAgrees();
}
