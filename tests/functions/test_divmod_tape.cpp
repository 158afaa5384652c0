// DivMod typed on a tape: the quotient and remainder rows of its line group,
// the keys its call row takes, and the faults of its operands. Quotients
// and remainders were worked out with Python's divmod on decimals.
#include "LineGroupTapeFixture.h"

#include "DivModLineGroup.h"

#include <string>
#include <vector>

namespace {

using Lines_t = std::vector<std::string>;
using DivModTape = TLineGroupFunctionTapeTest;

// Rows are compared as the operator column, a bar and the entry text, so this is the rule row with
// "=" as its operator and ten "=" as its entry.
const std::string Rule = "=|==========";

// Number and Call are typed one after the other on a new tape; the other fields are texts expected
// in the finished group.
struct TDivModCase {
    const char *Number;
    const char *Call;
    // Total keeps the sign of the number and has two decimals, as in "-17.00", which is also how
    // the number's own line reads.
    const char *Total;
    // This is the value row inside the group. It differs from Total only for a negative number:
    // -17 has the total "-17.00" and the value row "17.00".
    const char *Shown;
    // Quotient and Remainder are compared without padding, unlike the totals: 7.5 by 2 gives "3"
    // and "1.5", not "1.50".
    const char *Quotient;
    const char *Remainder;
};

TEST_F(DivModTape, AValueDividedIntoQuotientAndRemainder)
{
    // Each row satisfies number = quotient * divisor + remainder on the magnitude. For 10 and 0.3
    // that is 33 * 0.3 + 0.1, which needs exact decimals, and for 4 and 8 the quotient is 0 and
    // the whole number remains.
    const TDivModCase cases[] = {
        {"17", "DivMod 5", "17.00", "17.00", "3", "2"},
        // The value row shows the magnitude; quotient and remainder are of it.
        {"-17", "DivMod 5", "-17.00", "17.00", "3", "2"},
        {"7.5", "DivMod 2", "7.50", "7.50", "3", "1.5"},
        {"10", "DivMod 0.3", "10.00", "10.00", "33", "0.1"},
        {"1234.56", "DivMod 100", "1,234.56", "1,234.56", "12", "34.56"},
        {"4", "DivMod 8", "4.00", "4.00", "0", "4"},
    };
    for (const TDivModCase &c : cases) {
        SCOPED_TRACE(c.Number);
        // Every case needs its own tape, because the row numbers checked below hold only when the
        // group starts right after the first total.
        NewGroupTape();
        Enter({QString::fromLatin1(c.Number), QString::fromLatin1(c.Call)});
        EXPECT_EQ(LastMessage(), "");
        const std::string total = c.Total;
        // A positive number is shown with a leading "+" on its own line but not in the total, so
        // the plus is added here; a negative total already brings its minus sign.
        EXPECT_EQ(Lines(), (Lines_t{std::string(" |") + (total.front() == '-' ? "" : "+") + total, Rule,
                                    "T|" + total, "<|", std::string(" |") + c.Shown, std::string(" |") + c.Call, Rule,
                                    std::string("div|") + c.Quotient, std::string("mod|") + c.Remainder, ">|", " |"}));
        // Grid rows count from 1 while Lines() counts from 0. Rows 4 to 10 run from the "<" marker
        // to the ">" marker, and all of them, markers included, must carry the group's id.
        for (int row = 4; row <= 10; ++row)
            EXPECT_EQ((*Tape)->Rows().StypAt(row), QStringLiteral("lgdm")) << row;
        // Row 11 is the blank entry line after the closing marker, where typing goes on.
        EXPECT_EQ(Tape->Grid.Row(), 11);
        ExpectRecalculationAgrees();
    }
}

TEST_F(DivModTape, TheGroupFollowsItsSourceAndItsDivisor)
{
    NewGroupTape();
    Enter({QStringLiteral("17"), QStringLiteral("DivMod 5")});
    // The number changes.
    MoveTo(1);
    // The edits below act on the current row, so a wrong row here would make every later check
    // meaningless; hence the assertion that stops the test.
    ASSERT_EQ(Tape->Grid.Row(), 1);
    // Entering a new number on the source row must refresh the total, the value row and the
    // results of the existing group, with no second group added: 23 = 4 * 5 + 3.
    Enter({QStringLiteral("+23")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), (Lines_t{" |+23.00", Rule, "T|23.00", "<|", " |23.00", " |DivMod 5", Rule, "div|4", "mod|3",
                                ">|", " |"}));
    // The divisor changes on the call row.
    MoveTo(6);
    ASSERT_EQ(Tape->Grid.Row(), 6);
    // "DivMod " takes up positions 0 to 6, so position 7 with length 1 selects the divisor digit
    // and the typed 6 replaces it.
    Driver->Editor()->SetSelStart(7);
    Driver->Editor()->SetSelLength(1);
    Driver->Type(QStringLiteral("6"));
    EXPECT_EQ(Driver->EditorText(), QStringLiteral("DivMod 6"));
    Driver->Enter();
    // The rows are compared only after the pending work has run, since this path uses the driver
    // directly and not the Enter helper.
    Driver->RunPending();
    EXPECT_EQ(LastMessage(), "");
    // With the divisor 6, 23 = 3 * 6 + 5. The total and the value row stay as they were, because
    // only the call has changed.
    EXPECT_EQ(Lines(), (Lines_t{" |+23.00", Rule, "T|23.00", "<|", " |23.00", " |DivMod 6", Rule, "div|3", "mod|5",
                                ">|", " |"}));
    ExpectRecalculationAgrees();
    // Only the call row takes typing.
    for (int row = 4; row <= 10; ++row)
        EXPECT_EQ((*Tape)->IsEditableLineGroupRow(row), row == 6) << row;
}

TEST_F(DivModTape, KeysTheCallRowRefuses)
{
    const struct {
        const char *Name;
        // With SelLength 1 the key would replace the selected character; with 0 it would be
        // inserted at SelStart. In "DivMod 5", position 7 is the digit and 8 is the end of the
        // text.
        int SelStart;
        int SelLength;
        QChar Key;
        const char *Message;
        const char *Text; // the call row's text afterwards
    } cases[] = {
        {"a sign as divisor", 7, 1, u'-',
         "The divisor for function \"DivMod\" must be an unsigned integer or decimal number.", "DivMod 5"},
        {"a letter after the divisor", 8, 0, u'x',
         "The divisor for function \"DivMod\" must be an unsigned integer or decimal number.", "DivMod 5"},
        {"a sign before the name", 0, 0, u'+', "Function \"DivMod\" cannot be preceded by a sign character.",
         "DivMod 5"},
        {"a changed name", 2, 1, u'x', "The function name \"DivMod\" cannot be changed.", "DivMod 5"},
        {"a digit", 8, 0, u'0', "", "DivMod 50"},
    };
    // A refused key must leave the text as it was and give its message. The last case is the
    // counterpart: a digit at the end is taken, gives "DivMod 50" and no message.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        NewGroupTape();
        Enter({QStringLiteral("17"), QStringLiteral("DivMod 5")});
        MoveTo(6);
        ASSERT_EQ(Tape->Grid.Row(), 6);
        // The last message is cleared so that the check below sees only what this key causes; the
        // accepted digit expects an empty message.
        qvMsgSto::SetLastBeepMessage(QString());
        Driver->Editor()->SetSelStart(c.SelStart);
        Driver->Editor()->SetSelLength(c.SelLength);
        Driver->Type(QString(c.Key));
        EXPECT_EQ(LastMessage(), c.Message);
        EXPECT_EQ(Driver->EditorText().toStdString(), c.Text);
    }
    // Enter without the name puts the call back.
    NewGroupTape();
    Enter({QStringLiteral("17"), QStringLiteral("DivMod 5")});
    MoveTo(6);
    // Setting the text directly gets round the key checks tested above, so the missing name is
    // first met when Enter is pressed.
    Driver->Editor()->SetText(QStringLiteral("5"));
    Driver->Enter();
    EXPECT_EQ(LastMessage(), "The function name \"DivMod\" cannot be removed from this entry.");
    EXPECT_EQ(Driver->EditorText(), QStringLiteral("DivMod 5"));
    // The function's own check of the divisor.
    Driver->Editor()->SetText(QStringLiteral("DivMod 0"));
    Driver->Enter();
    EXPECT_EQ(LastMessage(), "A zero divisor is not valid for the \"DivMod\" function.");
    // Row 8 is the quotient row. It still holds the 3 from 17 by 5, so a refused divisor leaves
    // the earlier results in place.
    EXPECT_EQ((*Tape)->Rows().GetEntryText(8), QStringLiteral("3"));
    // Simulating an adding machine, the call row takes no key.
    Driver->Key(VK_ESCAPE, 0, QString(QChar(27)));
    // The option is switched on only after the group was made, so the test shows that it also
    // governs a call row that already exists.
    Tape->Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    MoveTo(6);
    Driver->Type(QStringLiteral("1"));
    EXPECT_EQ(LastMessage(), "Modifying function \"DivMod\" argument cannot be done while the \"Simulate Adding "
                             "Machine\" data entry option is in effect.");
}

TEST_F(DivModTape, RefusalsOnEnter)
{
    // The first line of a tape has no number above it.
    NewGroupTape();
    Enter({QStringLiteral("DivMod 5")});
    EXPECT_EQ(LastMessage(), "Enter function \"DivMod\" only after a line that contains a number.");
    // The refused text stays on the entry line and no group rows are written.
    EXPECT_EQ(Lines(), (Lines_t{" |DivMod 5"}));
    // The divisor is required, unsigned and not 0.
    const struct {
        const char *Call;
        const char *Message;
    } cases[] = {
        {"DivMod", "An unsigned integer or decimal number is required after the \"DivMod\" function."},
        {"DivMod 0", "A zero divisor is not valid for the \"DivMod\" function."},
        {"DivMod -5", "Sign characters are not permitted after the \"DivMod\" function."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Call);
        NewGroupTape();
        Enter({QStringLiteral("17")});
        // This copy is taken while the entry line is still blank, so it is the state a refused
        // call must leave behind.
        const Lines_t before = Lines();
        Enter({QString::fromLatin1(c.Call)});
        EXPECT_EQ(LastMessage(), c.Message);
        Lines_t after = Lines();
        // After a refusal the last line still holds the typed call. Blanking it lets the
        // comparison show that no other line has changed.
        after.back() = " |";
        EXPECT_EQ(after, before);
    }
}

TEST_F(DivModTape, OperandFaultsLeaveTheResultsEmpty)
{
    // A dividend that is no number: the rows are written, the results empty.
    NewGroupTape();
    // A time such as 2:30 is accepted as an entry, so the fault shows up only when DivMod reads it
    // as its dividend.
    Enter({QStringLiteral("2:30"), QStringLiteral("DivMod 5")});
    EXPECT_EQ(LastMessage(), "Function \"DivMod\" operand error.  Dividend must be an integer or decimal number.");
    const Lines_t lines = Lines();
    // The group has as many rows as a successful one; the assertion also guards the indexing that
    // follows.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[5], " |DivMod 5");
    EXPECT_EQ(lines[7], "div|");
    EXPECT_EQ(lines[8], "mod|");
    // Numbers too long for the exact division.
    NewGroupTape();
    // The dividend alone is far below the first limit, so the second cause applies: clearing the
    // divisor's seven decimals turns 123456789012 into 1234567890120000000, which has 19 digits.
    Enter({QStringLiteral("123456789012"), QStringLiteral("DivMod 0.0000001")});
    EXPECT_EQ(LastMessage(), "Function \"DivMod\" operand error.  Either (1) the absolute value of the dividend is "
                             "not less than 9.22337203685477581E18, or (2) the combined values of the divisor and "
                             "dividend produce an intermediate calculated value that has more than 18 significant "
                             "digits.");
    EXPECT_EQ(Lines()[7], "div|");
    EXPECT_EQ(Lines()[8], "mod|");
}

TEST_F(DivModTape, RecalculationReportsFaultyCalls)
{
    // This parameter marks a row as belonging to the group. The number above the group and the
    // blank line below it are built without it.
    const QString params = QStringLiteral("STYP=lgdm");
    const struct {
        const char *Call;
        const char *Reason;
    } cases[] = {
        {"DivMod", "Divisor missing."},
        {"DivMod -5", "Divisor must be an unsigned integer or decimal number."},
        {"DivMod 5x", "Divisor must be an integer or decimal number."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Call);
        // The message list outlives a tape, so a message from the previous case would otherwise
        // appear in the comparison.
        tMultMsg::MultMsgList().Clear();
        NewGroupTape();
        // The tape is built row by row without typing, which lets faulty calls stand on it that
        // Enter would refuse. There is no total here, so "<" is row 2, the call row 4, and the
        // results rows 6 and 7. The 9s are stale results.
        Tape->Build({{" ", "+17.00"},
                     {"<", "", params},
                     {" ", "", params},
                     {" ", QString::fromLatin1(c.Call), params},
                     {"=", "==========", params},
                     {"div", "9", params},
                     {"mod", "9", params},
                     {">", "", params},
                     {" ", ""}});
        (*Tape)->Hooks().MarkLineGroupForRecalc(2);
        LineGroupManager().RecalcMarkedLineGroups(**Tape);
        const std::string message = std::string("DivMod function operation at line T4 not performed.  ") + c.Reason;
        // T4 in the message names the call's row. The reason concerns the divisor although the
        // group's value row was built blank, so the dividend was not read from that blank text.
        EXPECT_EQ(Messages(), (std::vector<std::string>{message, ""}));
        // Both stale 9s must be gone: a call that cannot be performed may not keep old results.
        EXPECT_EQ((*Tape)->Rows().GetEntryText(6), QString());
        EXPECT_EQ((*Tape)->Rows().GetEntryText(7), QString());
    }
}

TEST(DivModOperands, TheFirstFaultIsTheReason)
{
    // The dividend is judged before the divisor. A sign and thousand separators are fine in the
    // dividend "-1,234.50", while the divisor may have separators but no sign, not even a plus.
    const struct {
        const char *Dividend;
        const char *Divisor;
        const char *Reason;
    } cases[] = {
        {"", "5", "Dividend missing."},
        {"NoNumber", "5", "Dividend must be an integer or decimal number."},
        {"+17.00", "", "Divisor missing."},
        {"+17.00", "+5", "Divisor must be an unsigned integer or decimal number."},
        {"+17.00", "5 5", "Divisor must be an integer or decimal number."},
        {"-1,234.50", "1,000", ""},
        {"17", "5", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Dividend) + " / " + c.Divisor);
        // The reason starts empty and must still be empty on success, so the result is true
        // exactly when no reason is given.
        QString reason;
        const bool ok = TDivModLineGroup::CheckOperands(QString::fromLatin1(c.Dividend),
                                                        QString::fromLatin1(c.Divisor), reason);
        EXPECT_EQ(ok, std::string(c.Reason).empty());
        EXPECT_EQ(reason.toStdString(), c.Reason);
    }
}

} // namespace
