// Insert Line and the zero total command on lines inside the tape, with
// their refusals. After every change a full recalculation gives the same
// lines and totals.
#include "LineEditFixture.h"

#include "SimKeys.h"

namespace {

const std::string Rule = RuleLine;

// Tests in this fixture load a tape, put the focus on a row, run the command and compare the whole
// tape as "code|entry" strings. Rows count from 1 while the vector from Lines() counts from 0, so
// Lines()[8] is row 9.
class InsertLineTest : public TLineEditTest {
protected:
    // "12", "7", subtotal, "1", total and the blank last line.
    void LoadSubtotals(int focus)
    {
        // The rows are 1 and 2 for the entries, 3 and 4 for the subtotal pair, 5 for "1", 6 and 7
        // for the total pair and 8 for the blank line. Callers pass the focus by these numbers.
        Load({{" ", "+12.00"}, {" ", "+7.00"}, {"=", "=========="}, {"S", "19.00"}, {" ", "+1.00"},
              {"=", "=========="}, {"T", "20.00"}, {" ", ""}},
             focus);
    }
};

TEST_F(InsertLineTest, ALineGoesBeforeTheFocusLine)
{
    LoadSubtotals(2);
    EXPECT_TRUE(Tape->InsertLine());
    EXPECT_EQ(Lines(), (TapeLines{" |+12.00", " |", " |+7.00", Rule, "S|19.00", " |+1.00", Rule, "T|20.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Driver.Beeps, 0);
    // The focus stays on the new empty line, so typing fills it: 12 + 3 + 7 makes the subtotal 22
    // and, with the 1, the total 23.
    Keys("3\r");
    EXPECT_EQ(Lines(), (TapeLines{" |+12.00", " |+3.00", " |+7.00", Rule, "S|22.00", " |+1.00", Rule, "T|23.00",
                                  " |"}));
    ExpectRecalculationAgrees();
}

// Row 4 is the subtotal value and row 3 its rule. The two must stay together, so the new line
// takes row 3 and pushes both down.
TEST_F(InsertLineTest, OnATotalLineTheLineGoesAboveItsPair)
{
    LoadSubtotals(4);
    EXPECT_TRUE(Tape->InsertLine());
    EXPECT_EQ(Lines(), (TapeLines{" |+12.00", " |+7.00", " |", Rule, "S|19.00", " |+1.00", Rule, "T|20.00", " |"}));
    EXPECT_EQ(Focus(), 3);
}

TEST_F(InsertLineTest, AnUncompletedChangeIsRefused)
{
    LoadSubtotals(2);
    // The whole entry is selected, so "9" replaces its text, and without Enter the change stays
    // uncompleted.
    Driver.Editor()->SetSelStart(0);
    Driver.Editor()->SetSelLength(static_cast<int>(Driver.EditorText().size()));
    Driver.Type(QStringLiteral("9"));
    // Taken after the typing, so the refusal is shown to keep the uncompleted text as well as the
    // other lines.
    const TapeLines before = Lines();
    EXPECT_FALSE(Tape->InsertLine());
    ExpectRefused("Complete the entry number change by pressing the Enter key before inserting a line.", before);
}

TEST_F(InsertLineTest, APendingAnnotationEditIsCompletedFirst)
{
    LoadSubtotals(2);
    Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    Tape->Typing().SetAnnotationsChanged(true);
    // The queue is emptied first, so the keys read below come from InsertLine alone.
    SimKeys::FlushKeyboardMessages();
    const TapeLines before = Lines();
    // False without a beep: no line goes in yet, and the command has queued keys that leave the
    // cell.
    EXPECT_FALSE(Tape->InsertLine());
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Driver.Beeps, 0);
    // Shift+Tab leaves the annotation cell.
    std::vector<int> keys;
    SimKeys::TKeyMessage message;
    while (SimKeys::TakeNextMessage(message))
        if (!message.Up)
            keys.push_back(message.VirtualKey);
    EXPECT_EQ(keys, (std::vector<int>{VK_SHIFT, VK_TAB}));
}

TEST_F(InsertLineTest, OnTheLastLineTheLineGoesBeforeIt)
{
    Load({{" "}});
    // The "+" completes 12 and opens row 2, where "+7" is still being typed. Unlike a changed
    // entry further up, this one doesn't block the command and moves to row 3 unformatted.
    Keys("12+7");
    EXPECT_TRUE(Tape->InsertLine());
    EXPECT_EQ(Lines(), (TapeLines{" |+12.00", " |", " |+7"}));
    EXPECT_EQ(Focus(), 2);
}

TEST_F(InsertLineTest, TheClosingLineOfACompletedEmbeddedSeriesReopensIt)
{
    // Rows 2 to 7 hold the embedded series with total 2 + 3 = 5, and row 8 is the external total
    // line that carries it into 10 + 5 = 15. The focus is on the closing line, row 7.
    Load({{" ", "+10.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {" ", "+3.00", "STYP=e"},
          {"=", "==========", "STYP=e"}, {"T", "5.00", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+5.00"},
          {"=", "=========="}, {"T", "15.00"}, {" ", ""}},
         7);
    ASSERT_EQ(Series().EditingContext, TEditingContext::CompletedEmbedded);
    EXPECT_TRUE(Tape->InsertLine());
    EXPECT_EQ(Focus(), 7);
    EXPECT_EQ(Series().EditingContext, TEditingContext::EmbeddedEnd);
    // Reopening doesn't lose the embedded total, although the external line no longer shows it.
    EXPECT_EQ(Series().TotalValue, 5.0L);
    // The external total line keeps only its operator until the series is
    // completed again.
    EXPECT_EQ(Lines()[8], " |+");
    // The leading line of an open embedded series takes no line.
    MoveTo(2);
    const TapeLines before = Lines();
    // Beeps counted from here on belong to the refusal below.
    Driver.Beeps = 0;
    EXPECT_FALSE(Tape->InsertLine());
    ExpectRefused("Cannot insert a line before the leading boundary line of an incomplete embedded calculation "
                  "series.  Complete the series first.",
                  before);
}

class ZeroTotalInTapeTest : public InsertLineTest {
};

// The empty row 2 turns into a rule, a total and the zero total, which puts the focus on row 4.
// The second total is 12.00 as well, but from 7 + 5.
TEST_F(ZeroTotalInTapeTest, AnEmptyLineAfterEntriesGetsATotalPairAndBecomesTheZeroTotal)
{
    Load({{" "}});
    Keys("12+7+5\r");
    MoveTo(2);
    EXPECT_TRUE(Tape->InsertLine());
    EXPECT_TRUE(Tape->InsertZeroTotalLine());
    EXPECT_EQ(Lines(), (TapeLines{" |+12.00", Rule, "T|12.00", "Z|0.00", " |+7.00", " |+5.00", Rule, "T|12.00",
                                  " |"}));
    EXPECT_EQ(Focus(), 4);
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 12.0L);
    ExpectRecalculationAgrees();
}

// The line before the empty one is the subtotal 19.00. As the zero total ends the series there,
// the "S" line becomes a "T" line, and the remaining 1 is totalled alone as 1.00 and no longer as
// 20.00.
TEST_F(ZeroTotalInTapeTest, AnEmptyLineAfterATotalBecomesTheZeroTotal)
{
    LoadSubtotals(5);
    EXPECT_TRUE(Tape->InsertLine());
    ASSERT_EQ(Focus(), 5);
    EXPECT_TRUE(Tape->InsertZeroTotalLine());
    EXPECT_EQ(Lines(), (TapeLines{" |+12.00", " |+7.00", Rule, "T|19.00", "Z|0.00", " |+1.00", Rule, "T|1.00",
                                  " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(ZeroTotalInTapeTest, Refusals)
{
    struct TCase {
        const char *Name;
        int Focus;
        bool Blank;
        const char *Message;
    };
    // Row 2 serves two cases: with its entry left in place it is refused as not empty, and once
    // blanked it is refused because the subtotal's rule follows on row 3.
    const TCase cases[] = {
        {"the first line", 1, true, "The first line in a calculation series cannot be a zero total line."},
        {"an entry", 2, false, "The entry with the focus highlight must be empty to insert a zero total line."},
        {"before a subtotal", 2, true, "A zero total line cannot immediately precede a subtotal line or total line."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        LoadSubtotals(c.Focus);
        if (c.Blank) {
            // An emptied line at the focus.
            Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), c.Focus, QString());
            // The remembered text is emptied together with the cell, so that the two agree and the
            // blank line doesn't count as a changed entry.
            Series().RememberedEntryText.clear();
        }
        const TapeLines before = Lines();
        EXPECT_FALSE(Tape->InsertZeroTotalLine());
        ExpectRefused(c.Message, before);
    }
}

} // namespace
