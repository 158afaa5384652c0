// Deleting lines of a standard series: entry lines, total pairs, zero total
// lines and lines of embedded series, with their refusals and the work
// posted to the main window. After every deletion a full recalculation
// gives the same lines and totals.
#include "LineEditFixture.h"

namespace {

const std::string Rule = RuleLine;

// The divide sign in the expected refusals is taken from the program's own setting, so the texts
// match whichever character is in use.
QString Div()
{
    return QString(qvGloCon::DivideOperChar());
}

class DeleteLineTest : public TLineEditTest {
protected:
    // The link manager's answer on joining two series: a circle closed
    // when CirclePath is set.
    DeleteLineTest()
    {
        // The yes or no travels in the output record, while the text naming the circle is written
        // back into the request itself. The request arrives const, hence the cast.
        Tape.Mediator.AddTyped<TMedLnkMgr_ZTLDeletionCircLink_In, TMedBoolean>(
            QStringLiteral("LinkMgr_ZTLDeletionCircLink"),
            [this](const TMedLnkMgr_ZTLDeletionCircLink_In *in, TMedBoolean *out) {
                const_cast<TMedLnkMgr_ZTLDeletionCircLink_In *>(in)->Message = CirclePath;
                out->Value = !CirclePath.isEmpty();
            });
    }
    // Empty means that joining closes no circle. The handler reads it when the request comes, so a
    // test can set it after construction.
    QString CirclePath;

    // "5", "3", subtotal, "X2", total, and the blank last line.
    void LoadProduct(int focus)
    {
        // The subtotal in row 4 is the left operand of the product: 5 + 3 = 8, then 8 x 2 = 16.
        // Rows 3 and 4 form the pair that must stay, row 5 holds the product.
        Load({{" ", "+5.00"}, {" ", "+3.00"}, {"=", "=========="}, {"S", "8.00"}, {" ", "X2.00"},
              {"=", "=========="}, {"T", "16.00"}, {" ", ""}},
             focus);
    }
};

TEST_F(DeleteLineTest, AnEntryInTheMiddleOfASeriesGoesAndTheTotalsFollow)
{
    Load({{" "}});
    Keys("12+7+5\r");
    ASSERT_EQ(Lines(), (TapeLines{" |+12.00", " |+7.00", " |+5.00", Rule, "T|24.00", " |"}));
    MoveTo(2);
    Tape->DeleteLine();
    EXPECT_EQ(Lines(), (TapeLines{" |+12.00", " |+5.00", Rule, "T|17.00", " |"}));
    // The row number stays while the content moves up, so the focus now stands on +5.00, the entry
    // that followed the deleted one.
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Series().EditingContext, TEditingContext::TapeLine);
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_EQ(Message(), "");
    ExpectRecalculationAgrees();
}

TEST_F(DeleteLineTest, DeletingTheTotalLineOrItsRuleLineTakesThePair)
{
    // Row 3 is the rule and row 4 the subtotal; either one names the same pair. The final total
    // stays 20.00 because a subtotal shows the running sum without adding to it: 12 + 7 + 1 = 20.
    for (const int row : {3, 4}) {
        Load({{" ", "+12.00"}, {" ", "+7.00"}, {"=", "=========="}, {"S", "19.00"}, {" ", "+1.00"},
              {"=", "=========="}, {"T", "20.00"}, {" ", ""}},
             row);
        Tape->DeleteLine();
        EXPECT_EQ(Lines(), (TapeLines{" |+12.00", " |+7.00", " |+1.00", Rule, "T|20.00", " |"})) << row;
        EXPECT_EQ(Driver.Beeps, 0);
        ExpectRecalculationAgrees();
    }
}

TEST_F(DeleteLineTest, TheSubtotalBeforeAProductStays)
{
    // Both halves of the pair are tried again, as refusing just the S line would still let the
    // rule line take the subtotal away from the product.
    for (const int row : {3, 4}) {
        LoadProduct(row);
        const TapeLines before = Lines();
        Tape->DeleteLine();
        ExpectRefused("Cannot delete a subtotal line that immediately precedes (1) a line containing a X, "
                          + Div().toStdString()
                          + ", P, or R operator; or (2) a function that creates total lines.",
                      before);
    }
}

TEST_F(DeleteLineTest, TheFirstLineBeforeTheProductMayGo)
{
    // This is allowed because +3.00 still stands before the subtotal, so the product keeps its
    // left operand: the subtotal falls to 3.00 and the total to 3 x 2 = 6.
    LoadProduct(1);
    Tape->DeleteLine();
    EXPECT_EQ(Lines(), (TapeLines{" |+3.00", Rule, "S|3.00", " |X2.00", Rule, "T|6.00", " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

// The first-line refusals keep a product from becoming the first line.
TEST_F(DeleteLineTest, TheFirstLineBeforeAProductIsRefused)
{
    // The two refusals share this ending but place the "(1)" differently: one before "a line
    // containing", the other after it. That is why the common part starts at "a X".
    const std::string operators
        = "a X, " + Div().toStdString() + ", P, or R operator; or (2) a function that creates total lines.";
    const std::string tail = "(1) a line containing " + operators;
    Load({{" ", "+5.00"}, {"=", "=========="}, {"S", "5.00"}, {" ", "X2.00"}, {"=", "=========="}, {"T", "10.00"},
          {" ", ""}},
         1);
    // One snapshot serves both refusals, since the first must leave the lines as they were for the
    // second to start from.
    TapeLines before = Lines();
    Tape->DeleteLine();
    ExpectRefused("Cannot delete the first line in a calculation series if that line is followed by a total line "
                  "which, in turn, is followed by " + tail,
                  before);
    // A product on the line before a subtotal goes with the total pair
    // after it refused.
    Driver.Beeps = 0;
    // Row 5 is the rule line directly under X2.00, the first half of the final total pair.
    MoveTo(5);
    Tape->DeleteLine();
    ExpectRefused("Cannot delete a total line that immediately follows a line containing (1) " + operators, before);
}

TEST_F(DeleteLineTest, TheLastLineIsOnlyEmptied)
{
    Load({{" "}});
    Keys("12+7");
    // No Enter was pressed, so row 2 still holds the raw "+7" instead of "+7.00". Deleting it
    // clears the text but keeps the row, as the tape needs a last line to type on.
    ASSERT_EQ(Lines(), (TapeLines{" |+12.00", " |+7"}));
    Tape->DeleteLine();
    EXPECT_EQ(Lines(), (TapeLines{" |+12.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    // The pending 7 leaves the running total with its text, giving 19 - 7 = 12, and nothing stays
    // pending that a later key could complete.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 12.0L);
    EXPECT_FALSE(Tape->Typing().IsPendingEntry());
    ExpectRecalculationAgrees();
    // The only line of a tape stays too.
    Load({{" "}});
    Keys("4");
    Tape->DeleteLine();
    EXPECT_EQ(Lines(), (TapeLines{" |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 0.0L);
}

TEST_F(DeleteLineTest, TheOnlyEntryOfASeriesPostsTheSeriesDeletion)
{
    // Row 1 is the sole entry above its total, so deleting it means deleting rows 1 to 4.
    // DeleteLine posts that as work for the main window and changes no line itself, which is why
    // the lines are compared with their state before the call.
    Load({{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {"Z", "0.00"}, {" ", "+1.00"}, {" ", ""}}, 1);
    const TapeLines before = Lines();
    Tape->DeleteLine();
    EXPECT_EQ(PostedMessages(), std::vector<int>{qvCalObj::UM_DeleteSeriesWithLine});
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(DeleteLineTest, ZeroTotalLineJoinsTheSeriesAroundIt)
{
    Load({{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {"Z", "0.00", "SDP=2"}, {" ", "+1.0000"},
          {"=", "=========="}, {"T", "1.0000"}, {"Z", "0.0000", "SDP=4,TT=SC"}, {" ", ""}},
         4);
    Tape->DeleteLine();
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_EQ(Lines().size(), 8u);
    // With the zero total line gone, the first total no longer ends a series and becomes a
    // subtotal. The tape shrinks from nine rows to eight, and the second zero total line moves
    // from row 8 to row 7, where the joined settings are read.
    EXPECT_EQ(Lines()[2].substr(0, 2), "S|");
    // The joined series had 2 and 4 decimal places; the closing zero total line keeps 4, so the
    // digits of +1.0000 are not cut.
    EXPECT_EQ(Tape->Rows().GetRowParam(RowParam::DecimalPlaces, 7).toStdString(), "4");
    // "DE" joined with "SC" gives "SC".
    EXPECT_EQ(Tape->Rows().GetRowParam(RowParam::TotalType, 7).toStdString(), "SC");
    ExpectRecalculationAgrees();
}

TEST_F(DeleteLineTest, ATotalBeforeAZeroTotalStays)
{
    // Row 4 is the total and row 5 its zero total line. Removing the total alone would leave the
    // zero line without the total it follows.
    Load({{" ", "+5.00"}, {" ", "+3.00"}, {"=", "=========="}, {"T", "8.00"}, {"Z", "0.00"}, {" ", "+1.00"},
          {" ", ""}},
         4);
    const TapeLines before = Lines();
    Tape->DeleteLine();
    ExpectRefused("Cannot delete a total line that is followed by a zero total line.", before);
}

// The total manager hears of the totals a deletion changes.
class TotalStatusTest : public DeleteLineTest {
protected:
    TotalStatusTest()
    {
        // A mark is written to a total line just when someone answers this request, so the handler
        // is needed even in tests that never look at the count.
        Tape.Mediator.AddTyped<TMedChar, TMedParam>(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange"),
                                                    [this](const TMedChar *, TMedParam *) { ++Reports; });
    }
    std::string Status(int row) { return Tape->Rows().GetTotalLineStatus(row).toStdString(); }
    int Reports = 0;
};

TEST_F(TotalStatusTest, AnEntryBetweenTwoTotalsTakesThePairAfterIt)
{
    // Row 4 is the single entry between the subtotal in row 3 and the total pair in rows 5 and 6.
    // Without it the pair would repeat the subtotal, so rows 4 to 6 go and the S line takes over
    // as the final total, 5.00.
    Load({{" ", "+5.00"}, {"=", "=========="}, {"S", "5.00"}, {" ", "+3.00"}, {"=", "=========="}, {"T", "8.00"},
          {"Z", "0.00"}, {" ", ""}},
         4);
    Tape->DeleteLine();
    EXPECT_EQ(Lines(), (TapeLines{" |+5.00", Rule, "T|5.00", "Z|0.00", " |"}));
    // Row 3 is the former subtotal. It is marked as changed, because the series total went from
    // 8.00 to 5.00.
    EXPECT_EQ(Status(3), "C");
    EXPECT_GE(Reports, 1);
    ExpectRecalculationAgrees();
}

TEST_F(TotalStatusTest, AJoinedSeriesBeforeAGroupTotalMarksIt)
{
    Load({{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {"Z", "0.00"}, {" ", "+1.00"}, {"=", "=========="},
          {"T", "1.00"}, {"Z", "0.00"}, {"[", "", "STYP=gro"}, {"g", "6.00", "STYP=gro"},
          {"]", "", "STYP=gro,TSD=SL,TSDS=V"}, {" ", ""}},
         4);
    Tape->DeleteLine();
    const TapeLines lines = Lines();
    // The size must hold before the first seven lines are compared, because the range below would
    // otherwise run past the end of the list.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(TapeLines(lines.begin(), lines.begin() + 7),
              (TapeLines{" |+5.00", Rule, "S|5.00", " |+1.00", Rule, "T|6.00", "Z|0.00"}));
    // The group total has moved from row 10 to row 9. It is marked although 5 + 1 is still 6,
    // because one of the two series totals it was built from has become a subtotal.
    EXPECT_EQ(Status(9), "TD");
    EXPECT_EQ(Driver.Beeps, 0);
}

// Another series between the joined one and the block: the block still
// holds the joined series in its range and is marked; a block further down
// is not the one to tell.
TEST_F(TotalStatusTest, AJoinedSeriesMarksTheNearestBlockBelowItWhateverStandsBetween)
{
    // As loaded, the grand total sits in row 14 and covers 5 + 1 + 7 = 13, and the group total
    // sits in row 21. Deleting row 4 moves them to rows 13 and 20, the rows checked below.
    Load({{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {"Z", "0.00"}, {" ", "+1.00"}, {"=", "=========="},
          {"T", "1.00"}, {"Z", "0.00"}, {" ", "+7.00"}, {"=", "=========="}, {"T", "7.00"}, {"Z", "0.00"},
          {"{", "", "STYP=gra"}, {"G", "13.00", "STYP=gra"}, {"}", "", "STYP=gra,TSD=SL,TSDS=V"},
          {" ", "+2.00"}, {"=", "=========="}, {"T", "2.00"}, {"Z", "0.00"},
          {"[", "", "STYP=gro"}, {"g", "2.00", "STYP=gro"}, {"]", "", "STYP=gro,TSD=SL,TSDS=V"}, {" ", ""}},
         4);
    Tape->DeleteLine();
    EXPECT_EQ(Lines()[2], "S|5.00");
    EXPECT_EQ(Lines()[11], "{|");
    EXPECT_EQ(Status(13), "TD") << "the grand total after the series between";
    EXPECT_EQ(Status(20), "") << "the group total after the grand total";
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(DeleteLineTest, ZeroTotalLineRefusals)
{
    struct TCase {
        const char *Next;
        const char *NextParams;
        const char *Message;
        // The default applies to the cases that give no units of their own. The circle case
        // overrides it with TU=D to match row 4, or the refusal about mixed angle units would be
        // the one met.
        const char *NextUnits = "TU=R"; // of the next series' zero total line
    };
    const TCase cases[] = {
        {"[", "STYP=gro", "Cannot delete a zero total line immediately before a group total."},
        {"{", "STYP=gra", "Cannot delete a zero total line immediately before a grand total."},
        {" ", "TU=R", "Cannot delete the zero total line between two calculation series when one uses radians for "
                      "angle units and the other uses degrees."},
        {" ", "TU=D",
         "Cannot delete the zero total line at line 4.  Its deletion would create a circular link between the "
         "following lines: T2 to T7 to T2",
         "TU=D"},
    };
    // The path is set for the whole table, so the first three cases also show that their refusals
    // are decided ahead of the circle message.
    CirclePath = QStringLiteral("T2 to T7 to T2");
    for (const TCase &c : cases) {
        Load({{" ", "+5.00"},
              {"=", "=========="},
              {"T", "5.00"},
              {"Z", "0.00", "TU=D"},
              {QString::fromLatin1(c.Next), "+1.00", QString::fromLatin1(c.NextParams)},
              {"=", "==========", QString::fromLatin1(c.NextParams)},
              {"T", "1.00", QString::fromLatin1(c.NextParams)},
              {"Z", "0.00", QString::fromLatin1(c.NextUnits)},
              {" ", ""}},
             4);
        const TapeLines before = Lines();
        Tape->DeleteLine();
        ExpectRefused(c.Message, before);
    }
}

// An embedded series holding 2 and 3 inside 10 + (...).
class EmbeddedDeleteTest : public DeleteLineTest {
protected:
    void LoadEmbedded(int focus)
    {
        // Rows 2 to 7 are the embedded series, brackets included, and row 8 is its external total
        // line: 2 + 3 = 5, then 10 + 5 = 15.
        Load({{" ", "+10.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {" ", "+3.00", "STYP=e"},
              {"=", "==========", "STYP=e"}, {"T", "5.00", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+5.00"},
              {"=", "=========="}, {"T", "15.00"}, {" ", ""}},
             focus);
    }
};

TEST_F(EmbeddedDeleteTest, DeleteEmbeddedSeriesTakesItsExternalTotalLine)
{
    LoadEmbedded(3);
    ASSERT_TRUE(Series().InEmbedded);
    EXPECT_TRUE(Series().DeleteFocusEmbeddedSeries());
    // Rows 2 to 8 go together. The outer rule and total stay and fall back to the one remaining
    // entry, 10.00.
    EXPECT_EQ(Lines(), (TapeLines{" |+10.00", Rule, "T|10.00", " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_FALSE(Series().InEmbedded);
    ExpectRecalculationAgrees();
}

TEST_F(EmbeddedDeleteTest, AnEntryInsideGoesAndTheOuterTotalFollows)
{
    LoadEmbedded(3);
    Tape->DeleteLine();
    // The change runs outwards through both series: the inner total becomes 3.00, the external
    // total line follows it, and the outer total becomes 10 + 3 = 13.
    EXPECT_EQ(Lines(), (TapeLines{" |+10.00", "(|", " |+3.00", Rule, "T|3.00", ")|", " |+3.00", Rule, "T|13.00",
                                  " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_EQ(Series().EditingContext, TEditingContext::CompletedEmbedded);
    ExpectRecalculationAgrees();
}

TEST_F(EmbeddedDeleteTest, EmptyingLeavesOneTypingLine)
{
    LoadEmbedded(4);
    EXPECT_TRUE(Series().EmptyEmbeddedSeries());
    // The external total line keeps its operator until the series is
    // completed again.
    EXPECT_EQ(Lines(), (TapeLines{" |+10.00", "(|", " |", ")|", " |+", Rule, "T|10.00", " |"}));
    EXPECT_EQ(Focus(), 3);
    EXPECT_EQ(Series().EditingContext, TEditingContext::EmbeddedEnd);
    EXPECT_EQ(Series().TotalValue, 0.0L);
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(EmbeddedDeleteTest, BoundaryLinesPostTheEmbeddedSeriesDeletion)
{
    // Rows 2 and 7 are the opening and closing brackets. Neither can go without the other, so the
    // deletion of the whole block is posted and the lines stay as they are until that work runs.
    for (const int row : {2, 7}) {
        LoadEmbedded(3);
        MoveTo(row);
        const TapeLines before = Lines();
        Tape->DeleteLine();
        EXPECT_EQ(PostedMessages(), std::vector<int>{qvCalObj::UM_DeleteBracketedSeries}) << row;
        EXPECT_EQ(Lines(), before);
    }
}

TEST_F(EmbeddedDeleteTest, DeletingTheFinalTotalReopensTheSeries)
{
    LoadEmbedded(6);
    Tape->DeleteLine();
    // The rule and total in rows 5 and 6 are replaced by one blank typing line. The bare "+"
    // outside adds nothing, so the outer total drops from 15.00 to 10.00 while the inner running
    // total keeps 2 + 3 = 5.
    EXPECT_EQ(Lines(), (TapeLines{" |+10.00", "(|", " |+2.00", " |+3.00", " |", ")|", " |+", Rule, "T|10.00", " |"}));
    EXPECT_EQ(Focus(), 5);
    EXPECT_EQ(Series().EditingContext, TEditingContext::EmbeddedEnd);
    EXPECT_EQ(Series().TotalValue, 5.0L);
    ExpectRecalculationAgrees();
}

TEST_F(EmbeddedDeleteTest, TheLastLineOfAnOpenEmbeddedSeries)
{
    // Below a total the typing line's deletion completes the series.
    Load({{" ", "+10.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {"=", "==========", "STYP=e"},
          {"S", "2.00", "STYP=e"}, {" ", "", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+"}},
         8);
    // Row 6 is the blank typing line below the subtotal. Once it goes, the subtotal is the last
    // line before the bracket and can serve as the final total.
    MoveTo(6);
    ASSERT_EQ(Series().EditingContext, TEditingContext::EmbeddedEnd);
    Tape->DeleteLine();
    // The external total line takes the total through its link.
    EXPECT_EQ(Lines(), (TapeLines{" |+10.00", "(|", " |+2.00", Rule, "T|2.00", ")|", " |+"}));
    // The external total line was row 8 and is row 7 after the deletion; the focus leaves the
    // completed series for it.
    EXPECT_EQ(Focus(), 7);
    ExpectRecalculationAgrees();

    // Elsewhere it is refused.
    Load({{" ", "+10.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {" ", "", "STYP=e"}, {")", "", "STYP=e"},
          {" ", "+"}},
         6);
    // Here the typing line follows a plain entry, so there is no subtotal to promote and the
    // series would be left without a total or a place to type.
    MoveTo(4);
    const TapeLines before = Lines();
    Tape->DeleteLine();
    ExpectRefused("Cannot delete the last line of an incomplete embedded calculation series.  You can complete the "
                  "series by pressing the Enter key.",
                  before);
}

} // namespace
