// Completing a changed entry inside the tape: refusals leave the tape as it
// was, total requests become subtotals, and entries next to multiplicative
// ones get the subtotal lines that a recalculation then fills.
#include "TapeDriver.h"

#include "HalfFunction.h"
#include "qvCalObj_series.h"
#include "tMultMsg.h"

#include <string>
#include <vector>

namespace {

// What Lines() gives for a rule line: the line code "=", the separator and the rule text.
const std::string Rule = "=|==========";
const QString Id = QStringLiteral("1111111111111111");

// Fixture for completing one changed line. A test builds a tape, calls CompleteAt and compares
// Lines(); where totals matter it then calls Recalculate with the row that completion handed back.
// The two steps are checked apart because completion just places the lines, and the amounts in
// them are filled in later.
class CompleteTest : public TTapeDriverTest {
protected:
    CompleteTest()
    {
        // The message list and the entry error record are reached without going through the tape,
        // so they can hold results of an earlier test and are reset before this one starts.
        tMultMsg::MultMsgList().Clear();
        Tape->SetTapeLetter(u't');
        GlobalEntryCellErrorInfo().SetHasError(false);
        AddHalfFunction(Master, Typed);
    }
    // Clears the same two records again, so that a test ending in a refusal leaves nothing behind
    // for the next one.
    ~CompleteTest() override
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
    }

    // The cast is not checked at run time, so Standard() must really refer to a TStandardSeries.
    // It gives the tests access to CompleteEntryAtRow, Recalculate and the series bounds.
    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    // Writes the entry as the editor would, puts the focus on the line and
    // completes it in place.
    bool CompleteAt(int row, const QString &text, int &continueRow)
    {
        // The text must be in the grid before the line gets the focus, and the series of that line
        // must be current before it is asked to complete the entry.
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), row, text);
        Driver.FocusEntry(row);
        EXPECT_TRUE(Tape->SelectCurrentSeries(row));
        // No line has the number -7, so a test that finds a real row here knows that completion
        // wrote it, whatever the test had in the variable.
        continueRow = -7;
        return Series().CompleteEntryAtRow(row, continueRow);
    }

    // The tape as "code|entry" lines.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        // Rows count from 1 and LastRow is included. Code and text are both kept, so a comparison
        // also catches a line that changed from "T" to "S" with the same amount.
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    std::string Entry(int row) { return Tape->Rows().GetEntryText(row).toStdString(); }
    std::string Code(int row) { return Tape->Rows().GetLineCode(row).toStdString(); }
};

using Lines_t = std::vector<std::string>;

// --- Total requests -------------------------------------------------------------------

TEST_F(CompleteTest, TotalRequestsThatAreRefused)
{
    const QString first = QStringLiteral("The first line of a calculation series cannot be a total line.");
    const QString embedded = QStringLiteral("Cannot place a zero total line in an embedded calculation series.");
    const QString twice = QStringLiteral("A total line cannot immediately precede another total line.");
    // Row 2 stands right above a rule line and its total. Turning it into a total line would put
    // two totals in a row, which is the third message.
    const std::vector<TTapeLine> plain = {{" ", "5"}, {" ", "+3"}, {"=", TapeRule}, {"T", "8"}, {"Z", "0.00"}};
    // An open embedded series whose last line follows its total line.
    const std::vector<TTapeLine> inEmbedded = {
        {" ", "5"},                             // 1
        {"(", "+", "STYP=e"},                   // 2
        {" ", "2", "STYP=e"},                   // 3
        {"=", TapeRule, "STYP=e"},              // 4
        {"T", "2", "STYP=e"},                   // 5
        {" ", "", "STYP=e"},                    // 6
        {")", "", "STYP=e"},                    // 7
        {" ", "+"},                             // 8
    };
    // A blank entry and one holding just operators or signs are the same request, so each refusal
    // is tried in both forms.
    struct Case {
        const char *name;
        const std::vector<TTapeLine> *tape;
        int row;
        QString text;
        QString message;
    } cases[] = {
        {"blank first line", &plain, 1, QString(), first},
        {"operator on the first line", &plain, 1, QStringLiteral("+"), first},
        {"blank line before a rule line", &plain, 2, QString(), twice},
        {"operator-only line before a rule line", &plain, 2, QStringLiteral("X-"), twice},
        {"after a total in an embedded series", &inEmbedded, 6, QString(), embedded},
        {"operator after a total in an embedded series", &inEmbedded, 6, QStringLiteral("-"), embedded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build(*c.tape);
        // CompleteAt writes this same text again. Writing it before the snapshot means that a
        // difference between the two lists can come just from the completion.
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), c.row, c.text);
        const Lines_t before = Lines();
        // The beep count and the last message carry over from case to case, so both are reset
        // before they are compared.
        Driver.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
        int continueRow = -1;
        EXPECT_FALSE(CompleteAt(c.row, c.text, continueRow));
        // After a refusal the row to continue from is the refused row itself, since no lines were
        // added above it.
        EXPECT_EQ(continueRow, c.row);
        EXPECT_EQ(Driver.LastMessage(), c.message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), before);
        // A refusal must not leave a posted command behind that would change the tape later.
        EXPECT_TRUE(Driver.DrainPosted().empty());
    }
}

TEST_F(CompleteTest, ARefusedTotalRequestKeepsTheLink)
{
    const QString link = LinkCmd(u'D', Id);
    // Row 6 starts as a linked "3" behind the embedded total on row 5. Blanking it asks for a
    // second total there, which is refused.
    Tape.Build({
        {" ", "5"},
        {"(", "+", "STYP=e"},
        {" ", "2", "STYP=e"},
        {"=", TapeRule, "STYP=e"},
        {"T", "2", "STYP=e"},
        {" ", "3", "STYP=e,LID=" + link},
        {")", "", "STYP=e"},
        {" ", "+"},
    });
    int unlinked = 0;
    // Counts the unlink requests. The link must be given up neither in the row's parameters nor
    // through the manager, because the line was not completed.
    Tape.Mediator.AddTyped<TMedLnkMgr_UnLinkData_In, TMedParam>(
        QStringLiteral("LinkMgr_Unlink"), [&unlinked](const TMedLnkMgr_UnLinkData_In *, TMedParam *) { ++unlinked; });
    int continueRow = -1;
    EXPECT_FALSE(CompleteAt(6, QString(), continueRow));
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Cannot place a zero total line in an embedded calculation series."));
    EXPECT_EQ(Tape->Rows().GetRowParam(RowParam::LinkId, 6), link);
    EXPECT_EQ(unlinked, 0);
}

TEST_F(CompleteTest, TotalRequestAfterATotalAsksForAZeroTotal)
{
    // Row 4 follows the total on row 3, as in the embedded case above, but this series is not
    // embedded and may be closed by a zero total.
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {" ", ""}, {"Z", "0.00"}});
    const Lines_t before = Lines();
    int continueRow = -1;
    // False here means that the line was not completed in place; the posted message carries the
    // request on.
    EXPECT_FALSE(CompleteAt(4, QString(), continueRow));
    const auto posted = Driver.DrainPosted();
    // The test stops here on a wrong count, because the next line reads the first element.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Message, qvCalObj::UM_ZeroTotal);
    // Not a refusal: no message, no beep, and the zero total is the posted
    // command's work.
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_TRUE(Driver.LastMessage().isEmpty());
    EXPECT_EQ(Lines(), before);
}

TEST_F(CompleteTest, TotalRequestBecomesASubtotal)
{
    // Blanks around the operators do not matter, and the operators themselves are dropped: " X- "
    // leaves the same lines as an empty entry.
    for (const QString &text : {QString(), QStringLiteral("+"), QStringLiteral(" X- ")}) {
        SCOPED_TRACE(text.toStdString());
        Tape.Build({{" ", "5"}, {" ", "+3"}, {" ", ""}, {" ", "+2"}, {"=", TapeRule}, {"T", "10"}, {"Z", "0.00"}});
        int continueRow = -1;
        ASSERT_TRUE(CompleteAt(3, text, continueRow));
        EXPECT_EQ(continueRow, 3);
        // The requested line itself turns into the rule line, and the subtotal is inserted below
        // it as row 4. It reads 0.00 until the recalculation.
        EXPECT_EQ(Lines(), (Lines_t{" |5", " |+3", Rule, "S|0.00", " |+2", Rule, "T|10", "Z|0.00"}));
        EXPECT_TRUE(Driver.DrainPosted().empty());
        EXPECT_EQ(Driver.Beeps, 0);
        // Fills the new subtotal with 5 + 3 = 8 and the total, now moved down to row 7, with 8 + 2
        // = 10.
        Series().Recalculate(continueRow);
        EXPECT_EQ(Entry(4), "8.00");
        EXPECT_EQ(Code(4), "S");
        EXPECT_EQ(Entry(7), "10.00");
        EXPECT_EQ(Code(7), "T");
    }
}

TEST_F(CompleteTest, SubtotalRequestOnTheLastEntryMakesTheTotal)
{
    ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::RunningTotal, true));
    Tape.Build({{" ", "5"}, {" ", "+3"}, {" ", ""}, {"Z", "0.00"}});
    // Row 3 is given a running total by hand, because it is about to become a rule line and the
    // old amount must not stay beside it.
    Tape.Grid.SetCells(Tape->Layout().RunningTotalColumn(), 3, QStringLiteral("8.00"));
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(3, QString(), continueRow));
    // The rule line shows no running total.
    EXPECT_TRUE(Tape.Grid.Cells(Tape->Layout().RunningTotalColumn(), 3).isEmpty());
    Series().Recalculate(continueRow);
    // The new total is the last one before the zero total, so after the recalculation its code is
    // "T". The entries above are also rewritten with sign and decimals.
    EXPECT_EQ(Lines(), (Lines_t{" |+5.00", " |+3.00", Rule, "T|8.00", "Z|0.00"}));
}

TEST_F(CompleteTest, SubtotalRequestOnTheLastTapeLineAppendsItsTotal)
{
    Tape.Build({{" ", "5"}, {" ", "+3"}, {" ", ""}});
    int continueRow = -1;
    // No line follows row 3, so the subtotal has to be appended as row 4 and not inserted before a
    // next line.
    ASSERT_TRUE(CompleteAt(3, QString(), continueRow));
    EXPECT_EQ(Lines(), (Lines_t{" |5", " |+3", Rule, "S|0.00"}));
    EXPECT_EQ(Tape.Grid.Row(), 3);
    // The series end moves along with the appended line, or row 4 would lie outside its own
    // series.
    EXPECT_EQ(Series().SeriesEnd, 4);
    // The new line below is opened first, then the recalculation turns the "S" of row 4 into a
    // "T", as no further entry with a value follows.
    Tape->AppendLine(QString(), u' ');
    Series().Recalculate(continueRow);
    EXPECT_EQ(Entry(4), "8.00");
    EXPECT_EQ(Code(4), "T");
}

TEST_F(CompleteTest, SubtotalRequestInsideAnEmbeddedSeriesStaysInIt)
{
    Tape.Build({
        {" ", "5"},                             // 1
        {"(", "+", "STYP=e"},                   // 2
        {" ", "2", "STYP=e"},                   // 3
        {" ", "+4", "STYP=e"},                  // 4
        {" ", "", "STYP=e"},                    // 5
        {" ", "+1", "STYP=e"},                  // 6
        {")", "", "STYP=e"},                    // 7
        {" ", "+"},                             // 8
    });
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(5, QString(), continueRow));
    // Row 5 becomes the rule line and one line is inserted below it. The new row 6 must be marked
    // as embedded, and the closing bracket moves from row 7 to row 8.
    EXPECT_EQ(Code(5), "=");
    EXPECT_EQ(Code(6), "S");
    EXPECT_TRUE(Tape->Structure().IsEmbeddedSeriesRow(6));
    EXPECT_EQ(Code(8), ")");
    // The series keeps the bounds of the lines it now has.
    EXPECT_EQ(Series().EmbeddedStart, 2);
    EXPECT_EQ(Series().EmbeddedEnd, 8);
    // The outer series grows by the same line, from 8 to 9.
    EXPECT_EQ(Series().SeriesEnd, 9);
    Series().Recalculate(continueRow);
    // Just the embedded lines above the subtotal count, 2 + 4; the 5 outside the bracket and the
    // +1 below do not.
    EXPECT_EQ(Entry(6), "6.00");
}

// --- Entries that are refused ---------------------------------------------------------

TEST_F(CompleteTest, InvalidEntryMarksItsFault)
{
    // The start of the fault counts characters from 1. In "Xhalf" it is 2, the h, because the
    // function is at fault there and not the operator before it.
    struct Case {
        const char *name;
        int row;
        QString text;
        std::string message;
        int errorStart;
    } cases[] = {
        {"unknown function", 2, QStringLiteral("+zork 2"), "\"zork\" is not a valid function name or abbreviation.",
         1},
        {"function after a multiplicative operator", 2, QStringLiteral("Xhalf"),
         "Function \"half\" creates total lines and cannot be preceded by an operator that also creates total lines.",
         2},
        {"multiplication on the first line", 1, QStringLiteral("X5"),
         "Operator \"X\" is not valid in the first entry of a calculation series.", 1},
        {"sign twice", 2, QStringLiteral("-+5"), "Extra sign character in entry.", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build({{" ", "5"}, {" ", "+3"}, {"=", TapeRule}, {"T", "8"}, {"Z", "0.00"}});
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), c.row, c.text);
        const Lines_t before = Lines();
        Driver.Beeps = 0;
        // The queue is emptied first and then given one typed key. The number of queued events is
        // read back instead of assumed, and it must be above zero for the later comparison to mean
        // something.
        SimKeys::FlushKeyboardMessages();
        SimKeys::TypeText(QStringLiteral("7"));
        const int queued = SimKeys::QueuedKeyCount();
        ASSERT_GT(queued, 0);
        int continueRow = -1;
        EXPECT_FALSE(CompleteAt(c.row, c.text, continueRow));
        EXPECT_EQ(Driver.LastMessage().toStdString(), c.message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_TRUE(GlobalEntryCellErrorInfo().HasError());
        EXPECT_EQ(GlobalEntryCellErrorInfo().GetErrorStart(), c.errorStart);
        // The editor must exist before its selection is read, so this check ends the test on
        // failure.
        ASSERT_NE(Driver.Editor(), nullptr);
        // The editor counts from 0 and the error record from 1, so fault position 2 puts the caret
        // at 1, between "X" and "half". Nothing is selected.
        EXPECT_EQ(Driver.Editor()->SelStart(), c.errorStart - 1);
        EXPECT_EQ(Driver.Editor()->SelLength(), 0);
        // Typed-ahead keys stay queued here.
        EXPECT_EQ(SimKeys::QueuedKeyCount(), queued);
        EXPECT_EQ(Lines(), before);
        // Takes the key out of the queue again, so that it is not counted in the next case.
        SimKeys::FlushKeyboardMessages();
    }
}

TEST_F(CompleteTest, RefusedOperationShowsOnlyItsDetail)
{
    // The power check runs against the total before the line (-3), not the
    // running total kept for the tape's end.
    const std::vector<TTapeLine> negative = {{" ", "-5"}, {" ", "+2"},  {"=", TapeRule}, {"S", "-3.00"},
                                             {" ", "+1"}, {"=", TapeRule}, {"T", "-2.00"}, {"Z", "0.00"}};
    const std::vector<TTapeLine> plain = {{" ", "10"}, {" ", "+2"}, {"=", TapeRule}, {"T", "12"}, {"Z", "0.00"}};
    // An entered zero and a divisor that becomes zero by rounding get different messages: 0.004 is
    // not zero as typed, but it is 0.00 with two decimals. R2 and P0.5 are tried on row 5, right
    // after the subtotal of -3.
    struct Case {
        const char *name;
        const std::vector<TTapeLine> *tape;
        int row;
        QString text;
        std::string message;
    } cases[] = {
        {"division by zero", &plain, 2, Divide + "0", "Cannot divide by zero."},
        {"divisor rounded to zero", &plain, 2, Divide + "0.004",
         "Entry value rounded to zero.  Cannot divide by zero."},
        {"root of a negative total", &negative, 5, QStringLiteral("R2"),
         "Cannot calculate the root of a negative number."},
        {"fractional power of a negative total", &negative, 5, QStringLiteral("P0.5"),
         "Cannot raise a negative total to a non-integer power.  The calculation series total is negative at the "
         "point of the power operation."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build(*c.tape);
        // A positive running total is set on purpose. A check that used it would let both the root
        // and the fractional power pass.
        Tape->Typing().SetRunningTotal(10.0L, QStringLiteral("00:00:00"));
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), c.row, c.text);
        const Lines_t before = Lines();
        Driver.Beeps = 0;
        // Set to true beforehand, so that false afterwards shows that the completion cleared it.
        // Unlike the invalid entries above, a refused operation marks no position in the text.
        GlobalEntryCellErrorInfo().SetHasError(true);
        int continueRow = -1;
        EXPECT_FALSE(CompleteAt(c.row, c.text, continueRow));
        EXPECT_EQ(Driver.LastMessage().toStdString(), c.message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_FALSE(GlobalEntryCellErrorInfo().HasError());
        EXPECT_EQ(Lines(), before);
    }
}

// --- Subtotal lines around multiplicative entries ---------------------------------------

TEST_F(CompleteTest, PlainChangeAddsNoLines)
{
    Tape.Build({{" ", "5"}, {" ", "+3"}, {"=", TapeRule}, {"T", "8"}, {"Z", "0.00"}});
    // Building the tape may leave it marked as modified, so the flag is cleared for the later
    // check to depend on the completion alone.
    Tape->SetModified(false);
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(2, QStringLiteral("+4"), continueRow));
    EXPECT_EQ(continueRow, 2);
    EXPECT_TRUE(Tape->IsModified());
    // Neither neighbour is multiplicative and the rule line is already there, so just the text
    // changes. The total still reads 8 until the recalculation makes it 5 + 4 = 9.
    EXPECT_EQ(Lines(), (Lines_t{" |5", " |+4", Rule, "T|8", "Z|0.00"}));
    Series().Recalculate(continueRow);
    EXPECT_EQ(Entry(4), "9.00");
}

TEST_F(CompleteTest, SubtotalBeforeAMultiplicativeEntry)
{
    Tape.Build({{" ", "5"}, {" ", "+3"}, {" ", "+2"}, {"=", TapeRule}, {"T", "10"}, {"Z", "0.00"}});
    int continueRow = -1;
    // X2 works on the total so far, so that total needs a line of its own. The pair of rule line
    // and subtotal goes in above row 3 and pushes the entry to row 5, which is the row handed
    // back.
    ASSERT_TRUE(CompleteAt(3, QStringLiteral("X2"), continueRow));
    EXPECT_EQ(continueRow, 5);
    // No pair is added below the entry, since a rule line already follows. The 10 is still the
    // total from before the change.
    EXPECT_EQ(Lines(), (Lines_t{" |5", " |+3", Rule, "S|0.00", " |X2", Rule, "T|10", "Z|0.00"}));
    Series().Recalculate(continueRow);
    // (5 + 3) x 2
    EXPECT_EQ(Lines(), (Lines_t{" |+5.00", " |+3.00", Rule, "S|8.00", " |X2.00", Rule, "T|16.00", "Z|0.00"}));
}

TEST_F(CompleteTest, FunctionTakingTheTotalIsMultiplicative)
{
    Tape.Build({{" ", "16"}, {" ", "+9"}, {" ", "+2"}, {"=", TapeRule}, {"T", "27"}, {"Z", "0.00"}});
    int continueRow = -1;
    // The entry holds no multiplicative operator; it is treated like one because the function
    // works on the series total. So it gets the same pair above it and moves from row 3 to row 5.
    ASSERT_TRUE(CompleteAt(3, QStringLiteral("half"), continueRow));
    EXPECT_EQ(continueRow, 5);
    EXPECT_EQ(Lines(), (Lines_t{" |16", " |+9", Rule, "S|0.00", " |half", Rule, "T|27", "Z|0.00"}));
    Series().Recalculate(continueRow);
    // (16 + 9) / 2
    EXPECT_EQ(Entry(4), "25.00");
    EXPECT_EQ(Entry(7), "12.50");
}

TEST_F(CompleteTest, MultiplicativeLastLineGetsItsTotalLinesAppended)
{
    Tape.Build({{" ", "5"}, {" ", "+3"}, {" ", ""}});
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(3, QStringLiteral("X2"), continueRow));
    EXPECT_EQ(continueRow, 5);
    // Two pairs are added: one inserted above the entry, and one appended below it because the
    // tape ended there.
    EXPECT_EQ(Lines(), (Lines_t{" |5", " |+3", Rule, "S|0.00", " |X2", Rule, "S|0.00"}));
    // The focus stays where it was; moving it is the caller's work.
    EXPECT_EQ(Tape.Grid.Row(), 3);
    // The caller opens the next line to type into.
    Tape->AppendLine(QString(), u' ');
    Series().Recalculate(continueRow);
    // (5 + 3) x 2
    EXPECT_EQ(Entry(4), "8.00");
    EXPECT_EQ(Entry(7), "16.00");
    // The appended line began as "S" and becomes "T" now that it is the last total of the series.
    EXPECT_EQ(Code(7), "T");
}

TEST_F(CompleteTest, SubtotalsOnBothSidesWhenEntriesFollow)
{
    Tape.Build({{" ", "5"}, {" ", "+3"}, {" ", "+2"}, {" ", "+1"}, {"=", TapeRule}, {"T", "11"}, {"Z", "0.00"}});
    int continueRow = -1;
    // The +1 below must be added to the product, so the product needs its own subtotal as well.
    // One pair goes in above X2 and one below it.
    ASSERT_TRUE(CompleteAt(3, QStringLiteral("X2"), continueRow));
    EXPECT_EQ(continueRow, 5);
    EXPECT_EQ(Lines(), (Lines_t{" |5", " |+3", Rule, "S|0.00", " |X2", Rule, "S|0.00", " |+1", Rule, "T|11",
                                "Z|0.00"}));
    Series().Recalculate(continueRow);
    // (5 + 3) x 2 + 1
    EXPECT_EQ(Entry(4), "8.00");
    EXPECT_EQ(Entry(7), "16.00");
    EXPECT_EQ(Code(7), "S");
    // The 16 stays a subtotal because +1 follows; the last line becomes 16 + 1 = 17 and keeps the
    // code "T".
    EXPECT_EQ(Entry(10), "17.00");
    EXPECT_EQ(Code(10), "T");
}

TEST_F(CompleteTest, SubtotalAfterAnEntryBeforeAMultiplicativeOne)
{
    // A line inserted between a subtotal and a multiplication.
    Tape.Build({{" ", "5"}, {" ", "+3"}, {"=", TapeRule}, {"S", "8"}, {" ", ""}, {" ", "X4"}, {"=", TapeRule},
                {"T", "32"}, {"Z", "0.00"}});
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(5, QStringLiteral("+1"), continueRow));
    // The pair goes in below the completed line, so its row does not change. None is needed above
    // it, because the subtotal on row 4 is already there.
    EXPECT_EQ(continueRow, 5);
    EXPECT_EQ(Lines(), (Lines_t{" |5", " |+3", Rule, "S|8", " |+1", Rule, "S|0.00", " |X4", Rule, "T|32", "Z|0.00"}));
    Series().Recalculate(continueRow);
    // (5 + 3 + 1) x 4
    EXPECT_EQ(Entry(7), "9.00");
    // The new subtotal takes in the inserted entry, 8 + 1 = 9, and the multiplication now works on
    // 9 instead of 8.
    EXPECT_EQ(Entry(10), "36.00");
}

TEST_F(CompleteTest, SubtotalAfterAMultiplicativeEntryBeforeAnother)
{
    // A line inserted right after a multiplication, before its rule line.
    Tape.Build({{" ", "5"}, {" ", "+3"}, {"=", TapeRule}, {"S", "8"}, {" ", "X2"}, {" ", ""}, {"=", TapeRule},
                {"T", "16"}, {"Z", "0.00"}});
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(6, QStringLiteral("+1"), continueRow));
    // The pair goes in above the completed line, between X2 and +1, so the entry moves down from
    // row 6 to row 8. The rule line that stood below X2 now serves the new entry.
    EXPECT_EQ(continueRow, 8);
    EXPECT_EQ(Lines(), (Lines_t{" |5", " |+3", Rule, "S|8", " |X2", Rule, "S|0.00", " |+1", Rule, "T|16", "Z|0.00"}));
    Series().Recalculate(continueRow);
    // (5 + 3) x 2 + 1
    EXPECT_EQ(Entry(7), "16.00");
    EXPECT_EQ(Entry(10), "17.00");
}

TEST_F(CompleteTest, NewFirstEntryBeforeAnEntryAndAMultiplication)
{
    // A line inserted before the first entry of 5 x 2.
    Tape.Build({{" ", ""}, {" ", "5"}, {" ", "X2"}, {"=", TapeRule}, {"T", "10"}, {"Z", "0.00"}});
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(1, QStringLiteral("7"), continueRow));
    // Both pairs go in below row 1, so the completed line keeps its place although the tape grows
    // by four lines.
    EXPECT_EQ(continueRow, 1);
    // A pair after the next entry, and one after the completed line, whose
    // next line is no rule line.
    EXPECT_EQ(Lines(), (Lines_t{" |7", Rule, "S|0.00", " |5", Rule, "S|0.00", " |X2", Rule, "T|10", "Z|0.00"}));
    Series().Recalculate(continueRow);
    // (7 + 5) x 2
    EXPECT_EQ(Entry(3), "7.00");
    // The 5 was the first entry and is now the second, so X2 needs a subtotal that adds both: 7 +
    // 5 = 12, then 12 x 2 = 24.
    EXPECT_EQ(Entry(6), "12.00");
    EXPECT_EQ(Entry(9), "24.00");
    EXPECT_EQ(Code(9), "T");
}

TEST_F(CompleteTest, FirstEntryFollowedByAMultiplicationNeedsNoSubtotal)
{
    Tape.Build({{" ", "5"}, {" ", "X2"}, {"=", TapeRule}, {"T", "10"}, {"Z", "0.00"}});
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(1, QStringLiteral("6"), continueRow));
    EXPECT_EQ(continueRow, 1);
    // The first entry is itself the total that X2 works on, so no pair is put between them and the
    // tape keeps its five lines.
    EXPECT_EQ(Lines().size(), 5u);
    Series().Recalculate(continueRow);
    EXPECT_EQ(Entry(4), "12.00");
}

TEST_F(CompleteTest, EmbeddedSeriesClosedByANumber)
{
    Tape.Build({
        {" ", "5"},                             // 1
        {"(", "+", "STYP=e"},                   // 2
        {" ", "2", "STYP=e"},                   // 3
        {" ", "", "STYP=e"},                    // 4
        {")", "", "STYP=e"},                    // 5
        {" ", "+"},                             // 6
    });
    int continueRow = -1;
    // Row 4 is the last line before the closing bracket and no total stands between them, so
    // completing it with a number also adds the pair that closes the embedded series.
    ASSERT_TRUE(CompleteAt(4, QStringLiteral("+3"), continueRow));
    EXPECT_EQ(continueRow, 4);
    EXPECT_EQ(Lines(), (Lines_t{" |5", "(|+", " |2", " |+3", Rule, "S|0.00", ")|", " |+"}));
    // Both added lines must belong to the embedded series, or the bracket would close it without a
    // total.
    EXPECT_TRUE(Tape->Structure().IsEmbeddedSeriesRow(5));
    EXPECT_TRUE(Tape->Structure().IsEmbeddedSeriesRow(6));
    // The bracket moves from row 5 to row 7 and the end of the outer series from row 6 to row 8,
    // two rows each for the added pair.
    EXPECT_EQ(Series().EmbeddedEnd, 7);
    EXPECT_EQ(Series().SeriesEnd, 8);
    Series().Recalculate(continueRow);
    EXPECT_EQ(Entry(6), "5.00");
    // The added line becomes the total of the embedded series, 2 + 3 = 5, because the bracket
    // follows it.
    EXPECT_EQ(Code(6), "T");
}

TEST_F(CompleteTest, MultiplicativeExternalTotalGetsItsSubtotalBeforeTheEmbeddedSeries)
{
    Tape.Build({
        {" ", "5"},                             // 1
        {" ", "+3"},                            // 2
        {"(", "+", "STYP=e"},                   // 3
        {" ", "2", "STYP=e"},                   // 4
        {"=", TapeRule, "STYP=e"},              // 5
        {"T", "2", "STYP=e"},                   // 6
        {")", "", "STYP=e"},                    // 7
        {" ", "+2"},                            // 8
        {"=", TapeRule},                        // 9
        {"T", "10"},                            // 10
        {"Z", "0.00"},                             // 11
    });
    int continueRow = -1;
    // Row 8 is the line that brings the embedded result into the outer series. Its subtotal cannot
    // stand right above it, where the bracket closes, so it goes in above the opening bracket.
    ASSERT_TRUE(CompleteAt(8, QStringLiteral("X2"), continueRow));
    EXPECT_EQ(continueRow, 10);
    // The two new lines push the whole embedded series down, and row 8 becomes row 10.
    EXPECT_EQ(Lines(), (Lines_t{" |5", " |+3", Rule, "S|0.00", "(|+", " |2", Rule, "T|2", ")|", " |X2", Rule,
                                "T|10", "Z|0.00"}));
    // The pair sits directly above the bracket but belongs to the outer series, so neither line
    // may be marked as embedded.
    EXPECT_FALSE(Tape->Structure().IsEmbeddedSeriesRow(3));
    EXPECT_FALSE(Tape->Structure().IsEmbeddedSeriesRow(4));
    Series().Recalculate(continueRow);
    // (5 + 3) x 2
    EXPECT_EQ(Entry(4), "8.00");
    EXPECT_EQ(Entry(12), "16.00");
}

// --- Follow-up of the change -------------------------------------------------------------

TEST_F(CompleteTest, PermanentLinkOfTheTotalBeforeIsReleased)
{
    // Just the combination of a source link and the "P" flag changes: the flag is removed and the
    // rest of the link stays. A destination link keeps its flag.
    struct Case {
        const char *name;
        QString link;
        QString expected;
    } cases[] = {
        {"permanent source", LinkCmd(u'S', Id, QStringLiteral("P")), LinkCmd(u'S', Id)},
        {"plain source", LinkCmd(u'S', Id), LinkCmd(u'S', Id)},
        {"permanent destination", LinkCmd(u'D', Id, QStringLiteral("P")), LinkCmd(u'D', Id, QStringLiteral("P"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {" ", ""}, {"Z", "0.00"}});
        // The link is put on the total of row 3, right above the line that is completed. It is set
        // after the build, once the row exists.
        Tape->Rows().SetLinkId(3, c.link);
        int continueRow = -1;
        ASSERT_TRUE(CompleteAt(4, QStringLiteral("+3"), continueRow));
        EXPECT_EQ(Tape->Rows().GetLinkId(3), c.expected);
        // The entry before the zero total gets its total lines.
        EXPECT_EQ(Lines(), (Lines_t{" |5", Rule, "T|5", " |+3", Rule, "S|0.00", "Z|0.00"}));
        Series().Recalculate(continueRow);
        // The old total is no longer the last one, so it becomes a subtotal, and the series now
        // ends with 5 + 3 = 8 on row 6.
        EXPECT_EQ(Code(3), "S");
        EXPECT_EQ(Entry(6), "8.00");
        EXPECT_EQ(Code(6), "T");
    }
}

TEST_F(CompleteTest, PermanentLinkKeptWithoutAZeroTotalAfterTheLine)
{
    // The same permanent source link on row 3, but an entry follows the blank line instead of the
    // zero total, and that is enough to leave the link untouched.
    Tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {" ", ""}, {" ", "+1"}, {"=", TapeRule}, {"T", "6"},
                {"Z", "0.00"}});
    const QString link = LinkCmd(u'S', Id, QStringLiteral("P"));
    Tape->Rows().SetLinkId(3, link);
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(4, QStringLiteral("+3"), continueRow));
    EXPECT_EQ(Tape->Rows().GetLinkId(3), link);
}

TEST_F(CompleteTest, LineGroupBelowTheLineIsMarkedForRecalculation)
{
    // Rows 3 to 5 form the line group, and the changed entry stands above it on row 2.
    Tape.Build({{" ", "5"}, {" ", "+3"}, {"<", "", "STYP=lgfi"}, {" ", "3 ft 0 in", "STYP=lgfi"},
                {">", "", "STYP=lgfi"}, {" ", "+2"}, {"=", TapeRule}, {"T", "10"}, {"Z", "0.00"}});
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(2, QStringLiteral("+4"), continueRow));
    // The mark is set on the opening line of the group. The plain entry on row 6 also lies below
    // the change but carries no group status.
    EXPECT_EQ(Tape->Rows().GetLineGroupStatus(3).toStdString(), "R");
    EXPECT_TRUE(Tape->Rows().GetLineGroupStatus(6).isEmpty());
    EXPECT_EQ(Lines().size(), 9u);
}

TEST_F(CompleteTest, DecimalsRiseWithTheEntryWhenTheOptionIsOn)
{
    struct Case {
        bool autoIncrease;
        int decimals;
        std::string total;
    } cases[] = {
        {true, 4, "6.2345"},   // 5 + 1.2345
        {false, 2, "6.23"},    // 5 + 1.23
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.autoIncrease);
        // Both settings are changed before the build, so that the new tape starts from two
        // decimals in each case.
        Tape.Calc->Settings().AutoIncreaseDecimalPlaces = c.autoIncrease;
        Tape.Calc->Settings().DefaultDecimalPlaces = 2;
        // The open last series takes the tape's default decimals.
        Tape.Build({{" ", "5"}, {" ", "+3"}, {"=", TapeRule}, {"T", "8"}, {" ", ""}});
        int continueRow = -1;
        ASSERT_TRUE(CompleteAt(2, QStringLiteral("+1.2345"), continueRow));
        // With the option on, the four decimals of 1.2345 raise the tape's default from 2 to 4.
        // With it off the default stays 2, and the entry counts as 1.23 in the total.
        EXPECT_EQ(Tape->TapeSettings().GetDefaultDecimalPlaces(), c.decimals);
        Series().Recalculate(continueRow);
        EXPECT_EQ(Entry(4), c.total);
    }
}

TEST_F(CompleteTest, DecimalsOfAClosedSeriesAreStoredOnItsEnd)
{
    Tape.Calc->Settings().AutoIncreaseDecimalPlaces = true;
    // The first series is closed by the zero total on row 5, which carries its own decimal
    // setting, SDP=2.
    Tape.Build({{" ", "5"}, {" ", "+3"}, {"=", TapeRule}, {"T", "8"}, {"Z", "0", "SDP=2"}, {" ", ""}});
    int continueRow = -1;
    ASSERT_TRUE(CompleteAt(2, QStringLiteral("+1.125"), continueRow));
    // The three decimals of 1.125 raise the value stored on row 5 from 2 to 3. The recalculation
    // then shows 5 + 1.125 in full.
    EXPECT_EQ(Tape->Rows().GetRowParam(u"SDP", 5).toStdString(), "3");
    Series().Recalculate(continueRow);
    EXPECT_EQ(Entry(4), "6.125");
}

} // namespace
