// Placing a number into the focus entry: merged with an operator the entry
// holds, completed inside the tape, left open on a last line, and the
// refusals that leave the tape as it was.
#include "KeyedTapeFixture.h"

#include <gtest/gtest.h>

namespace {

// These tests drive PlaceNumberInEntry against one six-line tape that the fixture rebuilds and
// recalculates for each case. A case chooses the text of row 2, moves the focus, makes the call,
// and compares the tape lines or the entry text afterwards. The order matters: the focus is set
// after the rebuild, and the beep count is zeroed just before the call where a case checks it.
const QString Rule = QStringLiteral("==========");

class PlaceNumberTest : public ClipboardTapeTest {
protected:
    PlaceNumberTest()
    {
        // The fixture's calculator is replaced before the tape is used, and the new one works on
        // the same grid and mediator.
        Tape.Calc = std::make_unique<TTestCalculator>(Tape.Grid, &Tape.Mediator);
        Tape->SetTapeLetter(QLatin1Char('t'));
    }
    // +12, an operator-only line, +7, totaled, and an open last line.
    void BuildWithOperator(const QString &op)
    {
        // Rows count from 1, so the operator sits on row 2, the rule on row 4, the total on row 5
        // and the open line on row 6. The total is 12 + 7 = 19 because an entry without a number
        // adds nothing.
        Tape.Build({{" ", "+12.00"}, {" ", op}, {" ", "+7.00"}, {"=", Rule}, {"T", "19.00"}, {" ", ""}});
        Standard().Recalculate(1);
    }
};

} // namespace

TEST_F(PlaceNumberTest, AnOperatorLineInsideTheTapeTakesTheNumberAndIsCompleted)
{
    struct TCase {
        const char *op;
        const char *number;
        TLines lines;
    };
    const std::vector<TCase> cases = {
        {"-", "5", {" |+12.00", " |-5.00", " |+7.00", "=|==========", "T|14.00", " |"}},
        {"-", "-5", {" |+12.00", " |+5.00", " |+7.00", "=|==========", "T|24.00", " |"}},
        {"", "2.5", {" |+12.00", " |+2.50", " |+7.00", "=|==========", "T|21.50", " |"}},
    };
    for (const TCase &c : cases) {
        BuildWithOperator(QString::fromLatin1(c.op));
        FocusRow(2);
        Driver.Beeps = 0;
        EXPECT_TRUE(Tape->EditCommands().PlaceNumberInEntry(QString::fromLatin1(c.number))) << c.op << c.number << Message();
        EXPECT_EQ(Lines(), c.lines) << c.op << c.number;
        EXPECT_EQ(Driver.Beeps, 0);
        ExpectSeriesRecalculationAgrees();
    }
}

// A multiplication inside the tape: completed, with the subtotal the
// addition after it needs.
TEST_F(PlaceNumberTest, AMultiplyLineInsideTheTape)
{
    BuildWithOperator(QStringLiteral("X"));
    FocusRow(2);
    ASSERT_TRUE(Tape->EditCommands().PlaceNumberInEntry(QStringLiteral("3"))) << Message();
    // The product 12 x 3 = 36 gets its own rule and subtotal before 7 is added, so six lines
    // become eight and the total moves to row 8 - 1 = 7.
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |X3.00", "=|==========", "S|36.00", " |+7.00", "=|==========",
                                "T|43.00", " |"}));
    ExpectSeriesRecalculationAgrees();
}

TEST_F(PlaceNumberTest, TheLastLineKeepsTheNumberOpen)
{
    BuildWithOperator(QStringLiteral("-"));
    FocusRow(6);
    Keys("X");
    ASSERT_EQ(Driver.EditorText(), QStringLiteral("X"));
    // The typed X was only seen in the editor; writing it to the cell as well makes both hold the
    // operator before the number arrives.
    Tape->Rows().SetCellText(Tape->Layout().EntriesColumn(), 6, QStringLiteral("X"));
    ASSERT_TRUE(Tape->EditCommands().PlaceNumberInEntry(QStringLiteral("3"))) << Message();
    // An open entry keeps the text as typed, X3 and not X3.00, and cell and editor must agree.
    EXPECT_EQ(Tape->Rows().GetEntryText(6), QStringLiteral("X3"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("X3"));
    EXPECT_EQ(Lines().size(), 6u) << "not completed";
}

TEST_F(PlaceNumberTest, Refusals)
{
    const QString longText = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    struct TCase {
        const char *name;
        int focus;
        QString text;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"a total line", 5, QStringLiteral("5"),
         "Cannot place a number into the entries column of the line containing the focus highlight."},
        {"the rule line", 4, QStringLiteral("5"),
         "Cannot place a number into the entries column of the line containing the focus highlight."},
        {"nothing", 2, QString(), "Attempting to insert nothing into the entries column."},
        {"not an entry", 2, longText,
         "Text \"abcdefghijklmnopqrstuvwxyz0123\" is invalid in the entries column."},
        {"an entry with a number", 1, QStringLiteral("5"),
         "The entry with the focus highlight must be blank, or contain only an operator character, in order to "
         "receive a number."},
    };
    for (const TCase &c : cases) {
        BuildWithOperator(QStringLiteral("-"));
        FocusRow(c.focus);
        const TLines before = Lines();
        Driver.Beeps = 0;
        // The stored message is cleared so that text left by the preceding case cannot satisfy the
        // comparison below.
        qvMsgSto::SetLastBeepMessage(QString());
        EXPECT_FALSE(Tape->EditCommands().PlaceNumberInEntry(c.text)) << c.name;
        EXPECT_EQ(Message(), c.message) << c.name;
        EXPECT_EQ(Driver.Beeps, 1) << c.name;
        EXPECT_EQ(Lines(), before) << c.name;
    }
}
