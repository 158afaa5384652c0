// Changing lines inside the tape through the grid's key events: Enter, an
// operator key, Esc, Backspace and Tab on a changed line, leaving a changed
// line with the arrows, and coming back to the last line to type on. After
// every completed edit a full recalculation gives the same lines.
#include "LineEditFixture.h"

#include "SimKeys.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using Lines_t = TapeLines;
// Short name for the fixture's RuleLine, so that the expected tapes below read as one string for
// each line.
const std::string Rule = RuleLine;

class EditingTest : public TLineEditTest {
protected:
    // A new tape with the focus on its only line.
    void Start()
    {
        // Tests with a loop call Start() again on the same fixture, so the tape is built anew and
        // the running total is reset; otherwise sums from the round before could carry into the
        // next one.
        Tape.Build({{" "}});
        Tape->Typing().ResetRunningTotal();
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
    }
    // Replaces the focus line's text as a user selecting it all would.
    void Retype(const QString &text)
    {
        // With the whole text selected, the first key replaces it. An empty text sends no key at
        // all and leaves the entry as it was, so a test that wants a blank entry has to send a
        // Backspace as well.
        Driver.Editor()->SetSelStart(0);
        Driver.Editor()->SetSelLength(static_cast<int>(Driver.EditorText().size()));
        Keys(text);
    }
};

// "12+7" typed and closed by Enter, the focus on its first line.
class SeriesEditingTest : public EditingTest {
protected:
    SeriesEditingTest()
    {
        Start();
        Keys("12+7\r^^^^");
    }
    // Each string is the line code, a bar and the entry text: a blank code for an ordinary line,
    // "T" for a total and "S" for a subtotal. The numbers are 12 + 7 = 19, with the total on row 4
    // and the blank last line on row 5.
    const Lines_t Typed = {" |+12.00", " |+7.00", Rule, "T|19.00", " |"};
};

TEST_F(SeriesEditingTest, EnterOnAChangedFirstEntryRecalculatesTheTotal)
{
    ASSERT_EQ(Lines(), Typed);
    ASSERT_EQ(Focus(), 1);
    Retype("20");
    Keys("\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+20.00", " |+7.00", Rule, "T|27.00", " |"}));
    EXPECT_EQ(Focus(), 1);
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 27.0L);
    ExpectRecalculationAgrees();
    // Enter again on the unchanged line does nothing.
    Keys("\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+20.00", " |+7.00", Rule, "T|27.00", " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
}

// Completing a changed line, by Enter or by leaving it, reports the changed
// totals to the document as a completion at the tape end does.
TEST_F(SeriesEditingTest, ACompletedChangeRefreshesTotalsAndLinks)
{
    // The two rounds type different numbers, 20 and then 30, so that the second is a real change
    // again and not the amount already on the line. The final total is 30 + 7 = 37.
    for (const QString &finish : {QStringLiteral("\r"), QStringLiteral("v")}) {
        int totals = 0;
        // The hook holds a reference to this round's local counter, so it has to be cleared before
        // the round ends; a later call would write to a variable that no longer exists.
        Tape->Hooks().OnTotalsChanged = [&](TCalculator &) { ++totals; };
        Driver.FocusEntry(1, 0);
        Retype(finish == QStringLiteral("\r") ? QStringLiteral("20") : QStringLiteral("30"));
        Keys(finish);
        // Only a lower bound is checked: one completion may report the totals more than once.
        EXPECT_GE(totals, 1) << finish.toStdString();
        Tape->Hooks().OnTotalsChanged = nullptr;
    }
    EXPECT_EQ(Lines(), (Lines_t{" |+30.00", " |+7.00", Rule, "T|37.00", " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(SeriesEditingTest, AChangedOperatorIsApplied)
{
    Keys("v");
    // The typed text brings its own operator, which replaces the "+" of the old entry: 12 - 7
    // gives 5.
    Retype("-7");
    Keys("\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |-7.00", Rule, "T|5.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    ExpectRecalculationAgrees();
}

TEST_F(SeriesEditingTest, AnOperatorKeyOpensALineAfterTheChangedOne)
{
    Retype("20");
    // The operator does two things here: it completes 20, so the total is already 27, and it opens
    // a line holding only "+", which adds nothing yet. Typing 3 and Enter then makes 20 + 3 + 7 =
    // 30.
    Keys("+");
    EXPECT_EQ(Lines(), (Lines_t{" |+20.00", " |+", " |+7.00", Rule, "T|27.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    Keys("3\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+20.00", " |+3.00", " |+7.00", Rule, "T|30.00", " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(SeriesEditingTest, EscRestoresTheOldText)
{
    Retype("99");
    ASSERT_EQ(Driver.EditorText(), QStringLiteral("99"));
    // Esc puts back the stored entry with its operator and decimals, not just the digits, and the
    // line no longer counts as changed, so a later move has nothing to complete.
    Keys("\x1b");
    EXPECT_EQ(Lines(), Typed);
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+12.00"));
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_FALSE(Standard().IsFocusedEntryChanged());
}

TEST_F(SeriesEditingTest, BackspaceEditsAChangedLine)
{
    // Position 6 is the end of "+12.00". Three Backspaces take away ".00", and the 5 is then added
    // to "+12", giving 125 and a total of 125 + 7 = 132.
    Driver.Editor()->SetSelStart(6);
    Keys("\b\b\b");
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+12"));
    Keys("5\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+125.00", " |+7.00", Rule, "T|132.00", " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(SeriesEditingTest, BackspaceAndTabOnATotalLine)
{
    Keys("vvv");
    ASSERT_EQ(Focus(), 4);
    Keys("\b");
    EXPECT_EQ(Message(), "Cannot delete characters in this entry cell");
    EXPECT_EQ(Driver.Beeps, 1);
    // Tab goes to the next line's entries cell.
    Keys("\t");
    EXPECT_EQ(Driver.Beeps, 1);
    EXPECT_EQ(Focus(), 5);
    // The "^" goes back from row 5 to the total line, where the digit is refused. The tape must
    // still equal Typed, so neither refused key left a trace.
    Keys("^7");
    EXPECT_EQ(Message(), "Keypresses not valid in this entry.");
    EXPECT_EQ(Lines(), Typed);
    EXPECT_EQ(Focus(), 4);
}

TEST_F(SeriesEditingTest, AnOperatorOnATotalLineOpensALineBelowIt)
{
    // The subtotal on row 4 lies inside the series, with one more entry after it. The new line has
    // to go directly below the subtotal, which stays 19, while the final total becomes 19 - 2 + 1
    // = 18.
    Tape.Build({{" ", "+12.00"}, {" ", "+7.00"}, {"=", "=========="}, {"S", "19.00"}, {" ", "+1.00"},
                {"=", "=========="}, {"T", "20.00"}, {" ", ""}});
    Tape->SelectCurrentSeries(1);
    Driver.FocusEntry(1, 0);
    Keys("vvv");
    ASSERT_EQ(Focus(), 4);
    Keys("-2\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |+7.00", Rule, "S|19.00", " |-2.00", " |+1.00", Rule, "T|18.00",
                                " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(SeriesEditingTest, LeavingAChangedLineCompletesIt)
{
    Retype("20");
    Keys("v");
    EXPECT_EQ(Lines(), (Lines_t{" |+20.00", " |+7.00", Rule, "T|27.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 27.0L);
    ExpectRecalculationAgrees();
}

TEST_F(SeriesEditingTest, LeavingARefusedChangeKeepsTheFocus)
{
    Keys("v");
    Retype("/0");
    // The completion is refused, so the arrow does not move the focus. The entry stays as typed,
    // with "/" shown as the division sign and no decimals added, and the total keeps its 19.
    Keys("v");
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Driver.Beeps, 1);
    EXPECT_EQ(Message(), "Cannot divide by zero.");
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |\u00F70", Rule, "T|19.00", " |"}));
}

TEST_F(SeriesEditingTest, ABlankOrOperatorOnlyEntryCannotBeLeft)
{
    const std::string empty = "Cannot move to a different line when the entry with the focus highlight is empty.  "
                              "You can either delete the line or enter a number.";
    // One round leaves only an operator on the line, the other nothing at all. Both have to be
    // refused with the same message and a single beep, which is why the beep count is reset in
    // each round.
    for (const char *text : {"+", ""}) {
        SCOPED_TRACE(text);
        Driver.Beeps = 0;
        Keys("v");
        // For the empty text this only selects the old entry; the Backspace that follows deletes
        // the selection.
        Retype(text);
        if (!*text)
            Keys("\b");
        Keys("^");
        EXPECT_EQ(Focus(), 2);
        EXPECT_EQ(Message(), empty);
        EXPECT_EQ(Driver.Beeps, 1);
        // A blank code shows that the refused line was not turned into a total line, and row 4
        // shows that the total was not recalculated without it.
        EXPECT_EQ(Tape->Rows().GetLineCode(2), QStringLiteral(" "));
        EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("19.00"));
        // Esc brings back +7.00, after which the same arrow is accepted. This also puts the tape
        // and the focus back to where the next round's "v" expects them.
        Keys("\x1b^");
        EXPECT_EQ(Lines(), Typed);
        EXPECT_EQ(Focus(), 1);
    }
}

TEST_F(SeriesEditingTest, TheLastLineTakesKeysAgainAfterTheFocusLeftIt)
{
    Keys("vvvv");
    ASSERT_EQ(Focus(), 5);
    // Typing on past the total continues the series: the old total turns into a subtotal, "S", of
    // 19, and the entries after it count on from there. With 5 and then 1 the running total
    // reaches 19 + 5 + 1 = 25.
    Keys("5+");
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |+7.00", Rule, "S|19.00", " |+5.00", " |+"}));
    EXPECT_EQ(Driver.Beeps, 0);
    Keys("1\r");
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 25.0L);
    ExpectRecalculationAgrees();
}

TEST_F(EditingTest, BackspaceAndEscWhileTypingAtTheEnd)
{
    Start();
    Keys("123\b");
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("12"));
    // At the tape end there is no earlier entry to restore, so Esc empties the line. The running
    // total of 4 at the end shows that the discarded digits were never added.
    Keys("\x1b");
    EXPECT_EQ(Driver.EditorText(), QString());
    Keys("4\r");
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 4.0L);
}

TEST_F(EditingTest, EmptiedLinesAskForTotals)
{
    struct Case {
        const char *name;
        int row;
        std::string message;
    };
    // Enter on an entry holding only an operator is taken as a request for a total line. Row 1 has
    // nothing before it to total, and row 2 is directly followed by the total of the series, so
    // each position is refused with its own message.
    const Case cases[] = {
        {"first line", 1, "The first line of a calculation series cannot be a total line."},
        {"before a total", 2, "A total line cannot immediately precede another total line."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Keys("12+7\r");
        const Lines_t typed = Lines();
        Driver.Focus(Tape->Layout().EntriesColumn(), c.row, -1, true);
        Retype("+");
        Keys("\r");
        EXPECT_EQ(Message(), c.message);
        // The refused line keeps its ordinary line code and the tape its number of lines; the
        // texts are not compared, as the "+" stays on the line.
        EXPECT_EQ(Tape->Rows().GetLineCode(c.row), QStringLiteral(" "));
        EXPECT_EQ(Lines().size(), typed.size());
    }
}

// An embedded series holding 2 and 3 inside 10 + (...).
class EmbeddedEditingTest : public EditingTest {
protected:
    // Rows 2 to 7 carry STYP=e and form the embedded series, from "(" to ")", with its own total
    // of 5 on row 6. Row 8 is the external total line, which takes that 5 into the outer series:
    // 10 + 5 = 15 on row 10. The tests start with the focus on row 3, the entry +2.00.
    EmbeddedEditingTest()
    {
        Tape.Build({{" ", "+10.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {" ", "+3.00", "STYP=e"},
                    {"=", "==========", "STYP=e"}, {"T", "5.00", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+5.00"},
                    {"=", "=========="}, {"T", "15.00"}, {" ", ""}});
        Tape->SelectCurrentSeries(11);
        Driver.FocusEntry(11, 0);
        Driver.Focus(Tape->Layout().EntriesColumn(), 3, -1, true);
    }
};

TEST_F(EmbeddedEditingTest, AChangeInsideACompletedEmbeddedSeriesReachesTheOuterTotal)
{
    ASSERT_EQ(Series().EditingContext, TEditingContext::CompletedEmbedded);
    // The change passes through three levels: 4 + 3 = 7 on the inner total, +7.00 on the external
    // total line, and 10 + 7 = 17 on the outer total.
    Retype("4");
    Keys("\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+10.00", "(|", " |+4.00", " |+3.00", Rule, "T|7.00", ")|", " |+7.00", Rule,
                                "T|17.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 17.0L);
    ExpectRecalculationAgrees();
    Retype("6");
    // The focus is still on row 3, so the "+" completes 6 there and opens a line inside the
    // embedded series. The inner total becomes 6 + 1 + 3 = 10 and the outer one 20.
    Keys("+1\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+10.00", "(|", " |+6.00", " |+1.00", " |+3.00", Rule, "T|10.00", ")|",
                                " |+10.00", Rule, "T|20.00", " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(EmbeddedEditingTest, ADigitOnTheExternalTotalLineIsRefused)
{
    Driver.Focus(Tape->Layout().EntriesColumn(), 8, -1, true);
    ASSERT_EQ(Focus(), 8);
    // Position 5 is the end of "+5.00", behind the number. The amount on this line comes from the
    // embedded series, so a digit is refused and the text kept.
    Driver.Editor()->SetSelStart(5);
    Keys("7");
    EXPECT_EQ(Message(), "Only the arithmetic operator can be changed in an embedded series' external total line.");
    EXPECT_EQ(Tape->Rows().GetEntryText(8), QStringLiteral("+5.00"));
}

TEST_F(EditingTest, AutoStartTypesTheKeyIntoANewSeries)
{
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AutoStart;
    Start();
    Keys("15\r");
    // The key does not reach the tape, which still ends in its blank line. It is sent again behind
    // a simulated shortcut, and those keys wait in the queue read below.
    Driver.Type("7");
    EXPECT_EQ(Lines(), (Lines_t{" |+15.00", Rule, "T|15.00", " |"}));
    // Edit > Zero Total by its shortcut, then the key again.
    std::vector<std::tuple<bool, int, QString>> queued;
    // The loop empties the queue but keeps only the key presses, so the first value of each tuple
    // is false. Character 15 is the control code that Ctrl+O produces, O being the 15th letter.
    SimKeys::TKeyMessage m;
    while (SimKeys::TakeNextMessage(m))
        if (!m.Up)
            queued.emplace_back(m.Up, m.VirtualKey, m.Text);
    EXPECT_EQ(queued, (std::vector<std::tuple<bool, int, QString>>{
                          {false, VK_CONTROL, QString()}, {false, 'O', QString(QChar(15))}, {false, '7', QStringLiteral("7")}}));
}

TEST_F(EditingTest, AutoEmbedStartsAnEmbeddedSeriesFromANumber)
{
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AutoEmbed;
    Start();
    Driver.Type("7");
    // A number without an operator is held back in StoredChars while the request for an embedded
    // series is posted, so the editor stays empty.
    EXPECT_EQ(Driver.StoredChars, QStringLiteral("7"));
    ASSERT_EQ(Driver.Posted.size(), 1u);
    EXPECT_EQ(Driver.Posted[0].Message, qvCalObj::UM_InsertEmbeddedSeries);
    EXPECT_EQ(Driver.Posted[0].LParam, -1);
    EXPECT_EQ(Driver.EditorText(), QString());
    Driver.DrainPosted();
    Driver.StoredChars.clear();
    // The same digit after an operator is an ordinary entry: nothing is posted and the text goes
    // straight into the editor. The stored key is cleared first so that the first half does not
    // affect this one.
    Driver.Type("+7");
    EXPECT_TRUE(Driver.Posted.empty());
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+7"));
}

TEST_F(EditingTest, ASecondOperatorOnAnOperatorOnlyLineStartsAnEmbeddedSeries)
{
    Start();
    Keys("12\r^");
    // After "12" and Enter the tape has four lines, the last one blank. The first "+" is typed
    // into it; the second finds only an operator there and posts the request instead of changing
    // the text. LParam is 0 here, unlike the -1 posted for a number on an empty line.
    Driver.Focus(Tape->Layout().EntriesColumn(), 4, -1, true);
    Driver.Type("+");
    Driver.Type("+");
    ASSERT_FALSE(Driver.Posted.empty());
    EXPECT_EQ(Driver.Posted.back().Message, qvCalObj::UM_InsertEmbeddedSeries);
    EXPECT_EQ(Driver.Posted.back().LParam, 0);
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+"));
}

// "5 + 3 + 4 + 1": changing the third entry to a product inserts subtotal
// lines before and after it.
class ProductEditingTest : public EditingTest {
protected:
    // The change to "X2" is typed but not completed. Each test completes it by clicking another
    // line, so lines are inserted while the focus is on its way to the clicked row.
    ProductEditingTest()
    {
        Tape.Build({{" ", "+5.00"}, {" ", "+3.00"}, {" ", "+4.00"}, {" ", "+1.00"}, {"=", "=========="},
                    {"T", "13.00"}, {" ", ""}});
        Tape->SelectCurrentSeries(7);
        Driver.FocusEntry(7, 0);
        Driver.Focus(Tape->Layout().EntriesColumn(), 3, -1, true);
        Retype("X2");
    }
    void Click(int row)
    {
        Driver.Focus(Tape->Layout().EntriesColumn(), row, -1, true);
        Driver.RunPending();
    }
    // The product applies to all that stands before it, so 5 + 3 is closed as a subtotal of 8, 8 X
    // 2 gives 16, and 16 + 1 gives 17. A rule and a subtotal are inserted on each side of the
    // product, four lines in all.
    const Lines_t Edited = {" |+5.00", " |+3.00", Rule, "S|8.00", " |X2.00", Rule, "S|16.00", " |+1.00", Rule,
                            "T|17.00", " |"};
};

TEST_F(ProductEditingTest, AClickAboveTheInsertedLinesLandsWhereClicked)
{
    Click(1);
    EXPECT_EQ(Lines(), Edited);
    EXPECT_EQ(Focus(), 1);
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(ProductEditingTest, AClickBelowThemFollowsTheLineClicked)
{
    // Row 4 was +1.00 at the time of the click. The four inserted lines push it to row 8, and the
    // focus has to follow the entry, not the row number.
    Click(4);
    EXPECT_EQ(Lines(), Edited);
    EXPECT_EQ(Focus(), 8);
    EXPECT_EQ(Tape->Rows().GetEntryText(Focus()), QStringLiteral("+1.00"));
    ExpectRecalculationAgrees();
}

// Adding-machine mode on "12 + 7": what a top-level entry may not take.
class AddingMachineEditingTest : public EditingTest {
protected:
    AddingMachineEditingTest()
    {
        Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    }
};

TEST_F(AddingMachineEditingTest, TopLevelEntriesRefuseExpressionsNamesAndProducts)
{
    const std::string option = " when the \"Simulate Adding Machine\" data entry option is in effect.";
    struct Case {
        const char *name;
        const char *entry;
        int caret;
        QChar key;
        std::string message;
    };
    // An empty message marks a key that must be accepted. The caret decides what a key acts on: at
    // 0 the "*" would replace the operator, at 1 the digit goes in front of the number, and 7 is
    // the end of "+sqrt 4", where character 8 is a Backspace.
    const Case cases[] = {
        {"parenthesis", "+7.00", 5, u'(', "Cannot enter an expression" + option},
        {"letter", "+7.00", 5, u'q', "Cannot enter a function name" + option},
        {"product operator", "+7.00", 0, u'*',
         "The arithmetic operator for an entry that is outside of an embedded calculation series cannot be changed "
         "to an X, \u00F7, P, or R operator" + option},
        {"product entry", "X7.00", 5, u'1',
         "An entry that contains an X, \u00F7, P, or R operator, and that is outside of an embedded calculation "
         "series, cannot be changed" + option},
        {"function", "+sqrt 4", 7, QChar(8), "Cannot change an entry that contains an expression or function name" +
                                                  option},
        {"digit", "+7.00", 1, u'5', ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString entry = QString::fromUtf8(c.entry);
        Tape.Build({{" ", "+12.00"}, {" ", entry}, {"=", "=========="}, {"T", "19.00"}, {" ", ""}});
        Tape->SelectCurrentSeries(5);
        Driver.FocusEntry(5, 0);
        Driver.Focus(Tape->Layout().EntriesColumn(), 2, -1, true);
        Driver.Editor()->SetSelStart(c.caret);
        Driver.Editor()->SetSelLength(0);
        // The last message is cleared in each round; otherwise the accepted digit would be
        // compared with the refusal from the round before.
        qvMsgSto::SetLastBeepMessage(QString());
        Driver.Beeps = 0;
        Driver.Type(QString(c.key));
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Driver.Beeps, c.message.empty() ? 0 : 1);
        if (!c.message.empty()) {
            EXPECT_EQ(Driver.EditorText(), entry);
        }
        // No key here completes the entry, so the total stays as built, even where the tape's
        // entries would give another sum, as 12 X 7 would.
        EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("19.00"));
    }
}

TEST_F(AddingMachineEditingTest, ANumberOnAnExternalTotalLineStartsTheNextEntryWithTheKeysTypedAhead)
{
    Tape.Build({{" ", "+10.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {" ", "+3.00", "STYP=e"},
                {"=", "==========", "STYP=e"}, {"T", "5.00", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+5.00"},
                {"=", "=========="}, {"T", "15.00"}, {" ", ""}});
    Tape->SelectCurrentSeries(11);
    Driver.FocusEntry(11, 0);
    Driver.Focus(Tape->Layout().EntriesColumn(), 8, -1, true);
    Driver.Editor()->SetSelStart(5);
    Driver.Editor()->SetSelLength(0);
    // The 2 and 5 are already waiting when the 1 is typed. The 1 opens the next entry on row 9,
    // and it has to come out ahead of the waiting keys, as "125" and not "251". Without the adding
    // machine option the same digit on this line is refused.
    SimKeys::TypeText(QStringLiteral("25"));
    Driver.Type(QStringLiteral("1"));
    Driver.RunPending();
    EXPECT_EQ(Focus(), 9);
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("125"));
    EXPECT_EQ(Tape->Rows().GetEntryText(8), QStringLiteral("+5.00"));
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(AddingMachineEditingTest, KeysOnTotalLines)
{
    const Lines_t typed = {" |+12.00", " |+7.00", Rule, "T|19.00", " |"};
    // Builds the tape with the focus on its total line. It is called again for the last part
    // because the "*" before it moves the focus and leaves a request posted.
    const auto build = [this] {
        Tape.Build({{" ", "+12.00"}, {" ", "+7.00"}, {"=", "=========="}, {"T", "19.00"}, {" ", ""}});
        Tape->SelectCurrentSeries(5);
        Driver.FocusEntry(5, 0);
        Driver.Focus(Tape->Layout().EntriesColumn(), 4, -1, true);
        Driver.Beeps = 0;
    };
    build();
    Driver.Type(QStringLiteral("5"));
    EXPECT_EQ(Message(), "Cannot enter numbers into the entries column of a total line, a zero total line, or a "
                         "boundary line for an embedded series.");
    EXPECT_EQ(Lines(), typed);
    Driver.Type(QStringLiteral("q"));
    EXPECT_EQ(Message(), "Cannot enter a function name when the \"Simulate Adding Machine\" data entry option is in "
                         "effect.");
    EXPECT_EQ(Driver.Beeps, 2);
    // A product starts an embedded series on the line below.
    Driver.Type(QStringLiteral("*"));
    EXPECT_EQ(Focus(), 5);
    EXPECT_EQ(Driver.StoredChars, QStringLiteral("*"));
    ASSERT_EQ(Driver.Posted.size(), 1u);
    EXPECT_EQ(Driver.Posted[0].Message, qvCalObj::UM_InsertEmbeddedSeries);
    EXPECT_EQ(Driver.Posted[0].LParam, -1);
    // Enter on the "=" line opens a line after the total.
    build();
    // The focus is on the rule, but the new line goes below the total on row 4, so that rule and
    // total stay together. The old blank line moves down to row 6.
    Driver.Focus(Tape->Layout().EntriesColumn(), 3, -1, true);
    Driver.Enter();
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |+7.00", Rule, "T|19.00", " |", " |"}));
    EXPECT_EQ(Focus(), 5);
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(EditingTest, PAndRAfterAnOperatorAloneBeginANameOrPi)
{
    // P and R are operators too, but with a "+" already on the line they are taken as the first
    // letter of a name and added behind it, in the case typed.
    for (const char *key : {"p", "r", "P"}) {
        SCOPED_TRACE(key);
        Start();
        Keys("5+");
        Driver.Type(QString::fromLatin1(key));
        EXPECT_EQ(Driver.EditorText(), QStringLiteral("+") + QString::fromLatin1(key));
        EXPECT_EQ(Driver.Beeps, 0);
    }
}

TEST_F(EditingTest, AChangeInsideAnOpenEmbeddedSeriesCarriesOnToItsEnd)
{
    // The series is still open: its last line, row 5, is blank, there is no inner rule or total
    // yet, and the outer line on row 7 holds only its operator.
    Tape.Build({{" ", "+10.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {" ", "+3.00", "STYP=e"},
                {" ", "", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+"}});
    Tape->SelectCurrentSeries(5);
    Driver.FocusEntry(5, 0);
    Keys("^^");
    ASSERT_EQ(Series().EditingContext, TEditingContext::EmbeddedLine);
    Retype("4");
    Keys("\r");
    // The running value of the embedded series must include the change at once, 4 + 3 = 7, because
    // the series is still being typed at its end.
    EXPECT_EQ(Series().TotalValue, 7.0L);
    // The focus may not leave the open embedded series.
    Keys("^^");
    EXPECT_EQ(Focus(), 2);
    Keys("^");
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Message(), "Cannot move the focus highlight out of an incomplete embedded series.");
    // Three "v" keys go from the opening line on row 2 back to the blank line on row 5. The 1 and
    // Enter then close the series with 4 + 3 + 1 = 8.
    Keys("vvv1\r");
    EXPECT_EQ(Lines(), (Lines_t{" |+10.00", "(|", " |+4.00", " |+3.00", " |+1.00", Rule, "T|8.00", ")|", " |+"}));
}

TEST_F(EmbeddedEditingTest, AnOperatorOnTheRuleLineBeforeTheClosingLineReopensTheSeries)
{
    Driver.Focus(Tape->Layout().EntriesColumn(), 5, -1, true);
    // The line opens below the inner total, just before ")". As the external total line has lost
    // its amount for now, the outer total falls to the 10 of the first entry.
    Keys("+");
    // The external total line keeps only its operator until the series is
    // completed again, as after Insert Line on the closing line.
    EXPECT_EQ(Lines(), (Lines_t{" |+10.00", "(|", " |+2.00", " |+3.00", Rule, "T|5.00", " |+", ")|", " |+", Rule,
                                "T|10.00", " |"}));
    EXPECT_EQ(Focus(), 7);
    EXPECT_EQ(Series().EditingContext, TEditingContext::EmbeddedEnd);
    EXPECT_EQ(Series().TotalValue, 5.0L);
    Keys("4\r");
    const Lines_t lines = Lines();
    // Only the embedded part, up to ")", is compared. The inner total of 5 has become a subtotal,
    // followed by 4 and a new total of 9.
    EXPECT_EQ(Lines_t(lines.begin(), lines.begin() + 10),
              (Lines_t{" |+10.00", "(|", " |+2.00", " |+3.00", Rule, "S|5.00", " |+4.00", Rule, "T|9.00", ")|"}));
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(EditingTest, ALineNextToAStatisticsGroupTakesOnlyLineGroupFunctions)
{
    const std::string only = "Only functions whose results are enclosed by the characters \"<\" and \">\" can precede "
                             "or follow statistical functions.";
    struct Case {
        const char *text;
        QChar key;
        std::string message;
    };
    // Row 2 stands directly before the group on rows 3 and 4. A number is refused by Enter and by
    // an operator alike, and a statistical function gets the same message with a hint added.
    const Case cases[] = {
        {"4", u'\r', only},
        {"4", u'+', only},
        {"mean", u'\r', only + "  \n\nYou can enter more statistical functions into the entry cells of the "
                               "statistical function group's leading or trailing boundary lines."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Tape.Build({{" ", "+5.00"}, {" ", "+3.00"}, {"<", "mean", "STYP=lgst"}, {">", "", "STYP=lgst"},
                    {" ", "+1.00"}, {"=", "=========="}, {"T", "9.00"}, {" ", ""}});
        Tape->SelectCurrentSeries(8);
        Driver.FocusEntry(8, 0);
        Driver.Focus(Tape->Layout().EntriesColumn(), 2, -1, true);
        const Lines_t before = Lines();
        Retype(QString::fromLatin1(c.text));
        if (c.key == u'\r')
            Driver.Enter();
        else
            Driver.Type(QString(c.key));
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Tape->Rows().GetEntryText(2), QString::fromLatin1(c.text));
        // The refused text stays on the line, so the old entry is written back into the cell by
        // hand. Comparing with the earlier lines then shows that nothing else on the tape was
        // changed.
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 2, QStringLiteral("+3.00"));
        EXPECT_EQ(Lines(), before);
    }
}

TEST_F(SeriesEditingTest, ACommandCompletesTheChangedLineFirst)
{
    // With nothing changed there is nothing to complete and the answer is false. A refused
    // completion also answers false; IsFocusedEntryChanged() tells the two apart, as it stays true
    // after a refusal.
    EXPECT_FALSE(Standard().CompleteFocusEntry());
    Retype("20");
    EXPECT_TRUE(Standard().CompleteFocusEntry());
    EXPECT_EQ(Lines(), (Lines_t{" |+20.00", " |+7.00", Rule, "T|27.00", " |"}));
    EXPECT_FALSE(Standard().IsFocusedEntryChanged());
    ExpectRecalculationAgrees();
}

// Insert New Series takes the focus to the new series: a changed entry on
// the line it leaves is completed first, wherever the line lies in its
// series; a completion the series refuses leaves the tape as typed.
TEST_F(SeriesEditingTest, InsertNewSeriesCompletesTheChangedLineFirst)
{
    struct TCase {
        const char *name;
        TLineChange change;
        bool inserted;
        Lines_t lines;
    };
    const Lines_t added = {" |+0.00", Rule, "T|0.00", "Z|0.00"};
    // In the "inserted line" case 3 gets a row of its own between the old entries, 12 + 3 + 7 =
    // 22. In the refused case no new series is added, and the old total of 19 stands beside the
    // uncompleted entry.
    const TCase cases[] = {
        {"the series' first line", {1, false, "20"}, true,
         AfterNewSeries(added, {" |+20.00", " |+7.00", Rule, "T|27.00", " |"})},
        {"a later line", {2, false, "30"}, true, AfterNewSeries(added, {" |+12.00", " |+30.00", Rule, "T|42.00", " |"})},
        {"an inserted line", {2, true, "3"}, true,
         AfterNewSeries(added, {" |+12.00", " |+3.00", " |+7.00", Rule, "T|22.00", " |"})},
        {"a refused completion", {2, false, "/0"}, false, {" |+12.00", " |\u00F70", Rule, "T|19.00", " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A successful round leaves another series on the tape, so each round starts again from a
        // new one.
        Start();
        Keys("12+7\r^^^^");
        Driver.Beeps = 0;
        TypeChange(c.change);
        EXPECT_EQ(Tape->InsertNewSeries(), c.inserted);
        EXPECT_EQ(Lines(), c.lines);
        if (c.inserted) {
            EXPECT_EQ(Focus(), 1);
            EXPECT_EQ(Driver.Beeps, 0);
            ExpectRecalculationAgrees();
        } else {
            EXPECT_EQ(Message(), "Cannot divide by zero.");
            EXPECT_TRUE(Standard().IsFocusedEntryChanged());
        }
    }
}

// A completion the series refuses answers that the line was not completed;
// the line stays as typed.
TEST_F(SeriesEditingTest, ARefusedCompletionAnswersFalse)
{
    struct TCase {
        int line;
        const char *typed;
        std::string message;
    };
    // The "\b" deletes the text that Retype() has selected, so it stands for an emptied line. On
    // row 1 that is refused as a total line without entries before it.
    const TCase cases[] = {
        {1, "X5", "Operator \"X\" is not valid in the first entry of a calculation series."},
        {1, "\b", "The first line of a calculation series cannot be a total line."},
        {2, "/0", "Cannot divide by zero."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.typed);
        Driver.Focus(Tape->Layout().EntriesColumn(), c.line, 0, true);
        Retype(QString::fromLatin1(c.typed));
        EXPECT_FALSE(Standard().CompleteFocusEntry());
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(Standard().IsFocusedEntryChanged());
        // Esc drops the refused text so that the next round can move its focus. The check after it
        // is an ASSERT, since later rounds would mean nothing on a different tape.
        Keys("\x1b");
        ASSERT_EQ(Lines(), Typed);
    }
}

// Selecting the series at the focus again keeps what is being typed there:
// Esc still puts back the line's entry, or takes away the line a key opened.
TEST_F(SeriesEditingTest, ReselectingTheSeriesKeepsTheLineBeingTyped)
{
    struct TCase {
        const char *name;
        const char *keys;
        int line;
        bool retype;
        const char *typed;
    };
    // The last case opens its own line: from row 1, "vvv" reaches the total and "+3" opens row 5
    // below it. Its last two values tell the loop not to retype anything there.
    const TCase cases[] = {
        {"a changed entry", "", 1, true, "20"},
        {"a letter on a changed entry", "", 2, true, "e"},
        {"a line an operator opened", "vvv+3", 5, false, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Keys(c.keys);
        if (c.retype) {
            Driver.Focus(Tape->Layout().EntriesColumn(), c.line, 0, true);
            Retype(QString::fromLatin1(c.typed));
        }
        ASSERT_EQ(Focus(), c.line);
        Tape->Recalc().ReselectCurrentSeries();
        EXPECT_TRUE(Standard().IsFocusedEntryChanged());
        Keys("\x1b");
        EXPECT_EQ(Lines(), Typed);
        // The focus returns to row 1 because the keys of the next round count their steps from
        // there.
        Driver.Focus(Tape->Layout().EntriesColumn(), 1, 0, true);
    }
}

// A line an operator opened and nothing completed holds no entry: Esc takes
// it away and the focus goes back to where the key was typed; Ctrl+Z leaves
// it blank, so it can be neither left as it is nor taken for a zero.
TEST_F(SeriesEditingTest, ALineAKeyOpenedHoldsNoEntryUntilCompleted)
{
    const std::string empty = "Cannot move to a different line when the entry with the focus highlight is empty.  "
                              "You can either delete the line or enter a number.";
    Keys("vvv");
    ASSERT_EQ(Focus(), 4);
    Keys("+");
    // Until the opened line is completed the total keeps its "T" code; it becomes a subtotal only
    // when an entry really follows it, as at the end of this test.
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |+7.00", Rule, "T|19.00", " |+", " |"}));
    EXPECT_EQ(Focus(), 5);
    Keys("\x1b");
    EXPECT_EQ(Lines(), Typed);
    EXPECT_EQ(Focus(), 4);
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
    // After an operator on a changed line.
    Keys("^^");
    Retype("8");
    // The "+" completes 8 before it opens a line, so Esc takes away only the opened line. The 8
    // and the new total of 12 + 8 = 20 stay.
    Keys("+\x1b");
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |+8.00", Rule, "T|20.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    ExpectRecalculationAgrees();
    // Ctrl+Z on the opened line.
    Keys("vv+5");
    Driver.Ctrl('Z');
    EXPECT_EQ(Tape->Rows().GetEntryText(5), QString());
    Keys("v");
    EXPECT_EQ(Message(), empty);
    EXPECT_EQ(Focus(), 5);
    // Typed into and left, it is completed.
    Keys("5v");
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |+8.00", Rule, "S|20.00", " |+5.00", " |"}));
    EXPECT_EQ(Focus(), 6);
    ExpectRecalculationAgrees();
}

// The mark of an opened line goes when another line is selected, also
// when the tape was built again under it.
TEST_F(SeriesEditingTest, SelectingALineForgetsTheLineAKeyOpened)
{
    Keys("vvv+");
    ASSERT_EQ(Focus(), 5);
    // The new tape has a real entry, +5.00, on row 5, where the opened line was. If the mark
    // outlived the selection, Esc would take this line away instead of putting its old text back.
    Tape.Build({{" ", "+12.00"}, {" ", "+7.00"}, {"=", "=========="}, {"S", "19.00"}, {" ", "+5.00"}, {" ", ""}});
    Tape->SelectCurrentSeries(6);
    Driver.FocusEntry(6, 0);
    Keys("^");
    ASSERT_EQ(Focus(), 5);
    Retype("1");
    Keys("\x1b");
    EXPECT_EQ(Lines(), (Lines_t{" |+12.00", " |+7.00", Rule, "S|19.00", " |+5.00", " |"}));
    EXPECT_EQ(Focus(), 5);
}

} // namespace
