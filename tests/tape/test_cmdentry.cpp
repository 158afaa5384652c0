// Quick copy and link commands typed as entries, the managers' verdict on
// them, merging a number into an entry that holds an operator, and the
// focus-cell queries.
#include "TapeDriver.h"

#include <gtest/gtest.h>

namespace {

// Fixture with a three-row tape, counted from 1: a complete entry, a bare operator and an empty
// line. The command and merge tests pass their text straight to Links(), while the focus test
// depends on what rows 1 and 2 hold.
class CommandEntryTest : public TTapeDriverTest {
protected:
    CommandEntryTest()
    {
        Tape.Build({{" ", "+5"}, {" ", "X"}, {" ", ""}});
        // Of the auxiliary tape letters just 'a' is reported as in use. That is why ca7 passes
        // below and cb5 fails, while cm and ct pass although this hook answers false for m and t.
        Tape->Hooks().OnIsAuxTapeIdUsed = [](QChar letter) { return letter == u'a'; };
    }
};

} // namespace

// Each case runs twice, as a copy command and, with the letter swapped, as a link command, so one
// table holds both recognisers to the same grammar.
TEST_F(CommandEntryTest, CopyAndLinkCommandEntries)
{
    struct TCase {
        const char *entry;
        bool copy;
    };
    // An operator and a blank may come before the letter, but no blank may split the letter from
    // its number: "X c3" passes, "c 12" fails. A bare "c" names no line or tape, a decimal such as
    // c1.5 is refused, and the letter must be lower case.
    const std::vector<TCase> cases = {
        {"c12", true},      {"+ c12", true},   {"X c3", true},   {"cm", true},      {"cm5", true},
        {"ca7", true},      {"ct", true},      {"c", false},     {"ac12", false},   {"c1.5", false},
        {"c 12", false},    {"cx5", false},    {"cb5", false},   {"12", false},     {"", false},
        {"sqrt(c5)", false}, {"C12", false},
    };
    for (const TCase &c : cases) {
        const QString text = QString::fromUtf8(c.entry);
        EXPECT_EQ(Tape->Links().IsCopyCommandEntry(text), c.copy) << c.entry;
        QString link = text;
        // The replacement is case-sensitive and touches each c in the text, so "sqrt(c5)" becomes
        // "sqrt(l5)" while "C12" stays as it is and must fail as a link too.
        link.replace(QLatin1Char('c'), QLatin1Char('l'));
        EXPECT_EQ(Tape->Links().IsLinkCommandEntry(link), c.copy) << link.toStdString();
        // A copy command is no link command.
        if (c.copy) {
            EXPECT_FALSE(Tape->Links().IsLinkCommandEntry(text)) << c.entry;
        }
    }
}

// A command being typed: the letter after operators only, then a tape
// letter in use and / or digits.
TEST_F(CommandEntryTest, PartialCommandsWhileTyping)
{
    struct TCase {
        const char *text;
        bool partial;
    };
    // This test is looser than the one for finished entries: "c" alone counts, as more may follow.
    // Text that can no longer grow into a command fails, such as "c1a" with a letter after the
    // digits, or "5c" with a number before the letter.
    const std::vector<TCase> cases = {
        {"c", true},    {" c ", true},  {"+c", true},   {"X-c", true},  {"c12", true},   {"cm", true},
        {"cs5", true},  {"ct", true},   {"ca", true},   {"ca12", true}, {"c1a", false},  {"cb", false},
        {"cB", false},  {"5c", false},  {"", false},    {"x", false},   {"cm5m", false}, {"sqrt c", false},
    };
    for (const TCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Tape->Links().IsPartialCopyCommand(text), c.partial) << c.text;
        QString link = text;
        link.replace(QLatin1Char('c'), QLatin1Char('l'));
        EXPECT_EQ(Tape->Links().IsPartialLinkCommand(link), c.partial) << link.toStdString();
    }
    // An upper-case tape letter counts only when the auxiliary tapes report
    // it.
    Tape->Hooks().OnIsAuxTapeIdUsed = [](QChar letter) { return letter == u'B'; };
    // The new hook replaces the fixture's, so B is now in use. The tape letter m was accepted
    // without the hook's help, but its upper-case form is not: cM fails because the hook answers
    // false for M.
    EXPECT_TRUE(Tape->Links().IsPartialCopyCommand(QStringLiteral("cB7")));
    EXPECT_FALSE(Tape->Links().IsPartialCopyCommand(QStringLiteral("cM")));
    // While the function pick list is open, even a lone "c", accepted above, is no partial
    // command.
    qvGloPrc::SetFunctionPickListOpen(true);
    EXPECT_FALSE(Tape->Links().IsPartialCopyCommand(QStringLiteral("c")));
    // The flag is set through qvGloPrc and not on this tape, so it is put back for the tests that
    // follow. The check before it is an EXPECT, which does not leave the test on failure, so this
    // line is still reached.
    qvGloPrc::SetFunctionPickListOpen(false);
}

TEST_F(CommandEntryTest, TheManagersJudgeTheCommandFromItsLetterOn)
{
    // The old text lets the next check show that the call empties the message even when no handler
    // is registered for the request.
    QString msg = QStringLiteral("old");
    EXPECT_FALSE(Tape->Links().CheckCopyCommandString(QStringLiteral("c12"), 3, msg));
    EXPECT_TRUE(msg.isEmpty()) << "nobody answers: false and no message";
    EXPECT_FALSE(Tape->Links().CheckLinkCommandString(QStringLiteral("l12"), 3, msg));

    QString copied;
    int copiedRow = -1;
    TCalculator *copiedTape = nullptr;
    // From here on the request has an answer. The handler notes what it was asked and refuses just
    // c99. It captures these locals by reference, so they must outlive the calls made below.
    Tape.Mediator.AddTyped<TMedCopyMgr_CheckValidCopyCommand_In, TMedCopyMgr_CheckValidCopyCommand_Out>(
        QStringLiteral("CopyMgr_IsValidCopyCommandString"),
        [&](const TMedCopyMgr_CheckValidCopyCommand_In *in, TMedCopyMgr_CheckValidCopyCommand_Out *out) {
            copied = in->CommandText;
            copiedRow = in->DestinationRow;
            copiedTape = in->DestinationTape;
            out->Valid = in->CommandText != u"c99";
            out->Message = out->Valid ? QString() : QStringLiteral("Line 99 does not exist.");
        });
    QString linked;
    // The link manager has its own message name and parameter types; its handler accepts whatever
    // command reaches it, so a false result for a link would have to come from the tape's own
    // test.
    Tape.Mediator.AddTyped<TMedLnkMgr_CheckValidLinkCmnd_In, TMedLnkMgr_CheckValidLinkCmnd_Out>(
        QStringLiteral("LinkMgr_IsValidLinkCommandString"),
        [&](const TMedLnkMgr_CheckValidLinkCmnd_In *in, TMedLnkMgr_CheckValidLinkCmnd_Out *out) {
            linked = in->CommandText;
            out->Valid = true;
        });

    // The operator and the blank are cut off before the manager is asked: "+ c12" arrives as
    // "c12", together with the row and the tape that would receive the copy.
    EXPECT_TRUE(Tape->Links().CheckCopyCommandString(QStringLiteral("+ c12"), 3, msg));
    EXPECT_EQ(copied, QStringLiteral("c12"));
    EXPECT_EQ(copiedRow, 3);
    EXPECT_EQ(copiedTape, Tape.Calc.get());
    EXPECT_FALSE(Tape->Links().CheckCopyCommandString(QStringLiteral("c99"), 3, msg));
    EXPECT_EQ(msg, QStringLiteral("Line 99 does not exist."));
    // Not a command: the manager is not asked.
    copied.clear();
    EXPECT_FALSE(Tape->Links().CheckCopyCommandString(QStringLiteral("c1.5"), 3, msg));
    EXPECT_TRUE(copied.isEmpty());
    EXPECT_TRUE(msg.isEmpty());
    // Just the operator is cut off. The tape letter belongs to the command, so "Xlm3" is passed on
    // as "lm3".
    EXPECT_TRUE(Tape->Links().CheckLinkCommandString(QStringLiteral("Xlm3"), 2, msg));
    EXPECT_EQ(linked, QStringLiteral("lm3"));
    // The command is the one the entry test found: a letter inside an
    // earlier parenthesised argument is not its start.
    EXPECT_TRUE(Tape->Links().CheckCopyCommandString(QStringLiteral("X (acos 1) c12"), 3, msg));
    // A search for the first c would stop in "acos" and hand over "cos 1) c12". The link case has
    // the same trap in the l of "ln".
    EXPECT_EQ(copied, QStringLiteral("c12"));
    EXPECT_TRUE(Tape->Links().CheckLinkCommandString(QStringLiteral("X (ln 2) l3"), 3, msg));
    EXPECT_EQ(linked, QStringLiteral("l3"));
}

// The receiving entry gives the operator and sign, the number its value.
TEST_F(CommandEntryTest, MergingANumberIntoAnEntry)
{
    struct TCase {
        QString entry;
        QString number;
        QString result;
    };
    // The two signs are multiplied: "-" with "-5" gives "+5", and "X-" with "-5" gives "X5", since
    // a plus is not written after X. An operator that comes with the number is dropped when the
    // entry has its own, so "-" with "X-4" gives "+4". An empty entry keeps the number's operator,
    // as in P10, and a number with no sign gets a plus.
    const std::vector<TCase> cases = {
        {"-", "5", "-5"},
        {"-", "-5", "+5"},
        {"X", "-5", "X-5"},
        {"X-", "-5", "X5"},
        {"+", "X5", "+5"},
        {"", "P10", "P10"},
        {"", "5", "+5"},
        {"+", "5", "+5"},
        {Divide, "8", Divide + "8"},
        {Divide + "-", "8", Divide + "-8"},
        {"R", "-2", "R-2"},
        {"-", "X-4", "+4"},
        {"", "-7.5", "-7.5"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Tape->Links().MergeEntryOperatorAndNumber(c.entry, c.number), c.result)
            << c.entry.toStdString() << " + " << c.number.toStdString();
}

TEST_F(CommandEntryTest, AFunctionNameBeginningWithAnOperatorLetterIsTakenWhole)
{
    // R is also an operator. If it were split off the name and dropped, as the X of "X5" is in the
    // table above, "-" would merge to "-eciprocal 8". The name has to be registered before it can
    // be recognised as a whole.
    Add(QStringLiteral("Reciprocal"), {1, false, 2, 0, {}});
    EXPECT_EQ(Tape->Links().MergeEntryOperatorAndNumber(QStringLiteral("-"), QStringLiteral("Reciprocal 8")),
              QStringLiteral("-Reciprocal 8"));
    EXPECT_EQ(Tape->Links().MergeEntryOperatorAndNumber(QStringLiteral("X"), QStringLiteral("Reciprocal 8")),
              QStringLiteral("XReciprocal 8"));
}

TEST_F(CommandEntryTest, FocusQueries)
{
    // The series is selected before the focus moves to its row. Row 2 holds just "X", so the
    // operator-only query is true here and turns false for the "+5" on row 1.
    Tape->SelectCurrentSeries(2);
    Driver.FocusEntry(2);
    EXPECT_TRUE(Tape->Focus().IsEntryCellFocused());
    EXPECT_FALSE(Tape->Focus().IsAnnotationCellFocused());
    EXPECT_TRUE(Tape->Focus().IsFocusEntryOperatorOnly());
    Tape->SelectCurrentSeries(1);
    Driver.FocusEntry(1);
    EXPECT_FALSE(Tape->Focus().IsFocusEntryOperatorOnly());
    EXPECT_FALSE(Tape->Typing().CompleteFocusEntry()) << "an unchanged entry is not completed again";

    // The annotations column must be on the tape before its index can be used for the focus, so
    // the test stops here if it cannot be placed.
    ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    // The row stays the same and just the column changes, which is enough to swap the answers of
    // the two cell queries.
    Driver.Focus(Tape->Layout().AnnotationsColumn(), 1);
    EXPECT_TRUE(Tape->Focus().IsAnnotationCellFocused());
    EXPECT_FALSE(Tape->Focus().IsEntryCellFocused());
}

// The removal of a typed command follows the same recognition: a blank
// after the operator is allowed, a command inside a function call is not
// removed.
TEST_F(CommandEntryTest, CommandsAreRemovedAsTheyAreRecognised)
{
    Tape.Build({{" ", "+5"}, {" ", "+ c12"}, {" ", "sqrt(c5)"}, {" ", "- lm3"}, {" ", ""}});
    // Removal edits the text of a line and leaves the line in place, so the row numbers used by
    // the next calls still hold.
    Tape->Links().RemoveCopyCommandAt(2);
    Tape->Links().RemoveCopyCommandAt(3);
    Tape->Links().RemoveLinkCommandAt(4);
    // The blank between operator and command goes with the command: "+ c12" leaves "+", not "+ ".
    // The operator stays for the next number.
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QStringLiteral("+"));
    EXPECT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("sqrt(c5)"));
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("-"));
}
