// Line groups built, changed and removed through the tape's keys, and the
// refusals of the framework.
#include "LineGroupFixture.h"

namespace {

using TLineGroupTyping = TLineGroupTapeTest;

// Lines() gives each row as its line code, a bar and the entry text; this is the rule row, which
// occurs inside groups as well as above totals.
const std::string Rule = "=|==========";

// "5.5 FeetAsFeetInches" typed on a new tape.
const std::vector<std::string> FeetGroup = {" |+5.50", "<|", " |5.50", " |FeetAsFeetInches", Rule, " |5 ft  6.000 in",
                                            ">|", " |"};

// The number and the function share one typed line, yet end up apart: the number becomes the
// source row with a sign and two decimals, and the group is built below it.
TEST_F(TLineGroupTyping, AFunctionTypedAtTheTapeEndBuildsItsGroup)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("5.5 FeetAsFeetInches"));
    Driver.Enter();
    Driver.RunPending();
    EXPECT_EQ(Driver.LastMessage(), QString());
    EXPECT_EQ(Lines(), FeetGroup);
    // The source line and the new empty line carry no id; only the six rows from "<" to ">" belong
    // to the group.
    EXPECT_EQ(Types(), (std::vector<std::string>{"", "lgfafi", "lgfafi", "lgfafi", "lgfafi", "lgfafi", "lgfafi", ""}));
    // Typing continues on the empty line after ">", which is row 8 once the six group rows are in.
    EXPECT_EQ(Tape.Grid.Row(), 8);
    // The value and result rows look like entries but must not count: the total stays 5.5 and
    // becomes 7.5 after +2.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 5.5L);
    ExpectRecalculationAgrees();
    // The tape goes on below the group.
    Driver.Type(QStringLiteral("+2"));
    Driver.Enter();
    Driver.RunPending();
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 7.5L);
    ExpectRecalculationAgrees();
}

// A group finds its source by passing over groups above it, so several groups can share one
// number.
TEST_F(TLineGroupTyping, GroupsFollowTheirSourceLine)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("5.5 FeetAsFeetInches"));
    Driver.Enter();
    // A second group under the same number.
    Driver.Type(QStringLiteral("AsRatio"));
    Driver.Enter();
    Driver.RunPending();
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.50", "<|", " |5.50", " |FeetAsFeetInches", Rule,
                                                 " |5 ft  6.000 in", ">|", "<|", " |5.50", " |AsRatio", Rule,
                                                 " |11 / 2", ">|", " |"}));
    // The number changes: both groups follow.
    MoveTo(1);
    // Typing goes to the cursor's row, so the test stops here if the move failed and does not
    // overwrite some other line.
    ASSERT_EQ(Tape.Grid.Row(), 1);
    // Selecting the whole entry makes the typed text replace it; otherwise it would be inserted
    // into the old number.
    Driver.Editor()->SetSelStart(0);
    Driver.Editor()->SetSelLength(Driver.EditorText().size());
    Driver.Type(QStringLiteral("+7.25"));
    Driver.Enter();
    Driver.RunPending();
    EXPECT_EQ(Driver.LastMessage(), QString());
    // From 7.25 the first group gets 0.25 × 12 = 3 in and the second 29 / 4.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+7.25", "<|", " |7.25", " |FeetAsFeetInches", Rule,
                                                 " |7 ft  3.000 in", ">|", "<|", " |7.25", " |AsRatio", Rule,
                                                 " |29 / 4", ">|", " |"}));
    // Rows 2 and 8 are the two "<" rows, where a group's mark is kept. Both must be clear, or a
    // group would still be waiting to be recomputed.
    EXPECT_TRUE(Tape->Rows().GetLineGroupStatus(2).isEmpty());
    EXPECT_TRUE(Tape->Rows().GetLineGroupStatus(8).isEmpty());
    ExpectRecalculationAgrees();
}

TEST_F(TLineGroupTyping, TheCallRowTakesAWholeNumberArgument)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("5.53125 FeetAsFeetInches"));
    Driver.Enter();
    Driver.RunPending();
    // Only the call row takes typing.
    EXPECT_FALSE(Tape->IsEditableLineGroupRow(3));
    EXPECT_TRUE(Tape->IsEditableLineGroupRow(4));
    EXPECT_FALSE(Tape->IsEditableLineGroupRow(6));
    MoveTo(4);
    ASSERT_EQ(Tape.Grid.Row(), 4);
    // An empty selection at the end of the text adds the argument after the name and leaves the
    // name unchanged.
    Driver.Editor()->SetSelStart(Driver.EditorText().size());
    Driver.Editor()->SetSelLength(0);
    Driver.Type(QStringLiteral(" 16"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("FeetAsFeetInches 16"));
    // A decimal separator leaves no whole number.
    Driver.Type(QStringLiteral("."));
    EXPECT_EQ(Driver.LastMessage(),
              QStringLiteral("The argument for function \"FeetAsFeetInches\" must be an integer."));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("FeetAsFeetInches 16"));
    Driver.Enter();
    Driver.RunPending();
    // The inches are 0.53125 × 12 = 6.375, and 0.375 is 6/16.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.53", "<|", " |5.53", " |FeetAsFeetInches 16", Rule,
                                                 " |5 ft  6 6/16 in", ">|", " |"}));
    ExpectRecalculationAgrees();
    // Tab types nothing into the call row; it moves to the next cell.
    Driver.Key(VK_TAB, 0, QStringLiteral("\t"));
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("FeetAsFeetInches 16"));
    MoveTo(4);
    // The name cannot change: the text before the key comes back.
    Driver.Editor()->SetSelStart(4);
    Driver.Editor()->SetSelLength(0);
    Driver.Key(VK_BACK, 0, QString(QChar(8)));
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("The function name \"FeetAsFeetInches\" cannot be changed."));
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("FeetAsFeetInches 16"));
    // Other rows of the group take no keys.
    MoveTo(6);
    Driver.Type(QStringLiteral("7"));
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Keypresses not valid in this entry."));
    EXPECT_EQ(Tape->Rows().GetEntryText(6), QStringLiteral("5 ft  6 6/16 in"));
}

TEST_F(TLineGroupTyping, AddingMachineModeRefusesArgumentEdits)
{
    // The finished group is laid out directly as rows, so the data entry option set next can
    // affect only the edit being tested.
    TypingAt({{" ", "+5.50"}, {"<", "", "STYP=lgfafi"}, {" ", "5.50", "STYP=lgfafi"},
              {" ", "FeetAsFeetInches", "STYP=lgfafi"}, {"=", "==========", "STYP=lgfafi"},
              {" ", "5 ft  6.000 in", "STYP=lgfafi"}, {">", "", "STYP=lgfafi"}, {" ", ""}});
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    MoveTo(4);
    ASSERT_EQ(Tape.Grid.Row(), 4);
    // The first key is already refused, so no partial argument reaches the call row.
    Driver.Type(QStringLiteral("2"));
    EXPECT_EQ(Driver.LastMessage(),
              QStringLiteral("Modifying function \"FeetAsFeetInches\" argument cannot be done while the \"Simulate "
                             "Adding Machine\" data entry option is in effect."));
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("FeetAsFeetInches"));
}

TEST_F(TLineGroupTyping, AnEntryChangedInsideTheTapeBecomesAGroup)
{
    // The cursor starts on row 2, the +3.00 line, which has a number above it and a total below.
    TypingAt({{" ", "+5.00"}, {" ", "+3.00"}, {"=", "=========="}, {"T", "8.00"}, {" ", ""}}, 2);
    Driver.Type(QStringLiteral("InchesAsFeetInches"));
    Driver.Enter();
    Driver.RunPending();
    EXPECT_EQ(Driver.LastMessage(), QString());
    // The group takes the place of +3.00, so that amount leaves the series and the total falls
    // from 8.00 to 5.00. The source is now the 5.00 above: 5 inches make no whole foot.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", "<|", " |5.00", " |InchesAsFeetInches", Rule,
                                                 " |0 ft  5.000 in", ">|", Rule, "T|5.00", " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(TLineGroupTyping, DeletingTheGroupOrItsSource)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("5.5 FeetAsFeetInches"));
    Driver.Enter();
    Driver.Type(QStringLiteral("+1"));
    Driver.Enter();
    Driver.RunPending();
    // A line put between the group and its source becomes its source.
    Tape->InsertRows(1, 2, QString());
    EXPECT_EQ(Tape->Rows().GetLineGroupStatus(3), QStringLiteral("R"));
    Tape->DeleteRows(1, 2);
    // The source line goes: the group reads the line above it, here none.
    Tape->DeleteRows(1, 1);
    // With the source gone the group begins at row 1 and is only marked; its rows take their new
    // texts in the recalculation that follows.
    EXPECT_EQ(Tape->Rows().GetLineGroupStatus(1), QStringLiteral("R"));
    Tape->Recalc().RecalculateAllSeries();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"<|", " |NoNumber", " |FeetAsFeetInches", Rule, " |", ">|",
                                                 " |+1.00", Rule, "T|1.00", " |"}));
    // The whole group goes from any of its rows.
    EXPECT_FALSE(LineGroupManager().DeleteLineGroupAt(*Tape, 7));
    EXPECT_TRUE(LineGroupManager().DeleteLineGroupAt(*Tape, 4));
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+1.00", Rule, "T|1.00", " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(TLineGroupTyping, TheFrameworkRefusals)
{
    // Each case gives the starting tape, the row to type on, the text and the expected message.
    struct TCase {
        std::vector<TTapeLine> lines;
        int row;
        QString typed;
        QString message;
    };
    // Row 4 is the only entry between the two totals, so a group put there would leave that
    // stretch without an entry.
    const std::vector<TTapeLine> twoTotals = {{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {" ", "+3.00"},
                                              {"=", "=========="}, {"T", "8.00"}, {" ", ""}};
    // The last case is the typed counterpart of an out-of-range recomputation: when a group is
    // entered the user gets a message, whereas an existing group just shows an empty result.
    const std::vector<TCase> cases = {
        {{{" ", ""}}, 1, QStringLiteral("FeetAsFeetInches"),
         QStringLiteral("Enter function \"FeetAsFeetInches\" only after a line that contains a number.")},
        {twoTotals, 4, QStringLiteral("FeetAsFeetInches"),
         QStringLiteral("Cannot insert a function whose results are enclosed by the characters \"<\" and \">\" into "
                        "(1) the only entry between total lines or (2) the only entry in a calculation series.")},
        {{{" ", "+5.00"}, {" ", ""}}, 2, QStringLiteral("FeetAsFeetInches 2.5"),
         QStringLiteral("The argument for function \"FeetAsFeetInches\" must be an integer.")},
        {{{" ", "+3000000000.5"}, {" ", ""}}, 2, QStringLiteral("AsFraction 2"),
         QStringLiteral("The value of the line above is too large for function \"AsFraction\".")},
    };
    for (const TCase &c : cases) {
        TypingAt(c.lines, c.row);
        // Taken after the tape is set up and before any key, so the comparison below shows only
        // what the refused entry did.
        const std::vector<std::string> before = Lines();
        Driver.Editor()->SetSelStart(0);
        Driver.Editor()->SetSelLength(Driver.EditorText().size());
        Driver.Type(c.typed);
        Driver.Enter();
        Driver.RunPending();
        EXPECT_EQ(Driver.LastMessage(), c.message) << c.typed.toStdString();
        std::vector<std::string> expected = before;
        // A refused function stays on its line as typed, so it can be corrected, and no group rows
        // are added around it.
        expected[static_cast<size_t>(c.row - 1)] = " |" + c.typed.toStdString();
        EXPECT_EQ(Lines(), expected) << c.typed.toStdString();
    }
}

// Leaving a changed line completes it: the group takes the new argument,
// an entry naming a line-group function becomes its group.
TEST_F(TLineGroupTyping, LeavingAChangedLineCompletesIt)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("5.5 FeetAsFeetInches"));
    Driver.Enter();
    Driver.Type(QStringLiteral("+30"));
    Driver.Enter();
    Driver.RunPending();
    // Row 4 is the call row; the move to row 1 takes the place of Enter from here on.
    MoveTo(4);
    Driver.Editor()->SetSelStart(Driver.EditorText().size());
    Driver.Editor()->SetSelLength(0);
    Driver.Type(QStringLiteral(" 4"));
    MoveTo(1);
    EXPECT_EQ(Driver.LastMessage(), QString());
    EXPECT_EQ(Tape.Grid.Row(), 1);
    // Half a foot is exactly 6 in, so the argument 4 leaves no fraction to show. The total is 5.50
    // + 30.00, untouched by the group.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.50", "<|", " |5.50", " |FeetAsFeetInches 4", Rule,
                                                 " |5 ft  6 in", ">|", " |+30.00", Rule, "T|35.50", " |"}));
    // The line below the group is changed to a function and left upwards.
    MoveTo(8);
    Driver.Editor()->SetSelStart(0);
    Driver.Editor()->SetSelLength(Driver.EditorText().size());
    Driver.Type(QStringLiteral("InchesAsFeetInches"));
    MoveTo(1);
    EXPECT_EQ(Driver.LastMessage(), QString());
    EXPECT_EQ(Tape.Grid.Row(), 1);
    // The new group reads 5.50 from row 1, past the group between them, and takes it as inches.
    // The replaced 30.00 no longer counts, so the total drops to 5.50.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.50", "<|", " |5.50", " |FeetAsFeetInches 4", Rule,
                                                 " |5 ft  6 in", ">|", "<|", " |5.50", " |InchesAsFeetInches", Rule,
                                                 " |0 ft  5.500 in", ">|", Rule, "T|5.50", " |"}));
    ExpectRecalculationAgrees();
}

// A refused edit of a group's argument keeps the focus on the line, with
// the faulty text marked where the function's check found it.
TEST_F(TLineGroupTyping, AFaultyArgumentIsMarked)
{
    TypingAt({{" ", "+5.00"}, {" ", ""}});
    Driver.Type(QStringLiteral("FeetAsFeetInches 0"));
    Driver.Enter();
    EXPECT_EQ(Driver.LastMessage(),
              QStringLiteral("The argument for function \"FeetAsFeetInches\" must be greater than zero."));
    EXPECT_TRUE(GlobalEntryCellErrorInfo().HasError());
    // The stored position counts from 1: the name has 16 characters, the space is the 17th and the
    // 0 the 18th. The editor counts from 0, so the same character is selected at 17.
    EXPECT_EQ(GlobalEntryCellErrorInfo().GetErrorStart(), 18);
    EXPECT_EQ(GlobalEntryCellErrorInfo().GetErrorLength(), 1);
    EXPECT_EQ(Driver.Editor()->SelStart(), 17);
    EXPECT_EQ(Driver.Editor()->SelLength(), 1);
    // The tape still has two rows, so the argument was checked before any group row was inserted.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |FeetAsFeetInches 0"}));
}

// A line-group function whose name begins with another function's name.
TEST_F(TLineGroupTyping, KeysThatExtendAKnownNameAreTyped)
{
    // Registers "Feet" as a function of its own, so the text typed next is a complete name at
    // first and must still be allowed to grow into "FeetAsYardsFeet".
    Add(QStringLiteral("Feet"), {0, false, 1, 2, {}});
    TypingAt({{" ", "+5.00"}, {" ", ""}});
    Driver.Type(QStringLiteral("Feet"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("Feet"));
    Driver.Type(QStringLiteral("AsYardsFeet"));
    EXPECT_EQ(Driver.LastMessage(), QString());
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("FeetAsYardsFeet"));
    Driver.Enter();
    Driver.RunPending();
    // The longer name wins: 5 ft is one yard of 3 ft with 2 ft left.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", "<|", " |5.00", " |FeetAsYardsFeet", Rule,
                                                 " |1 yd  2.000 ft", ">|", " |"}));
}

} // namespace
