// Adding-machine mode typed through the grid's key events: the operator
// after the number, an operator on an empty line repeating the previous
// number, X, divide, P and R opening embedded series, the refusals of the
// mode and changes to earlier top-level lines. After every scenario a full
// recalculation gives the same lines and running total.
#include "EditingFixture.h"
#include "FakeLinkManagers.h"

#include "LocaleInfo.h"
#include "SimKeys.h"
#include "qvGloCon.h"

#include <QLocale>

#include <string>
#include <vector>

namespace {

const std::string FunctionNameMessage =
    "Cannot enter a function name when the \"Simulate Adding Machine\" data entry option is in effect.";

// The messages the tape posts are run as the main window would and kept.
class AddingMachineTest : public EditingTest {
protected:
    AddingMachineTest() : Managers(Tape)
    {
        Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) {
            Driver.RunAsMainWindow(posted);
            Unrun.push_back(posted);
        };
    }

    TFakeManagers Managers;
    std::vector<TTapeDriver::TPosted> Unrun;
};

// --- The last line ------------------------------------------------------------------------------

TEST_F(AddingMachineTest, ANumberFollowedByItsOperatorIsEntered)
{
    Start();
    Keys("5+");
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 5.0L);
    Keys("3-");
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |-3.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 2.0L);
    ExpectRecalculationAgrees();
    // Only Enter makes the total.
    Keys("\r");
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |-3.00", Rule, "T|2.00", " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineTest, ASignOfTheEntryAndTheKeyMakeTheOperator)
{
    struct Case {
        const char *entry;
        char key;
        const char *line;
        long double total;
    };
    const Case cases[] = {
        {"-12.50", '+', " |-12.50", -12.5L},
        {"-12.50", '-', " |+12.50", 12.5L},
        {"+4", '-', " |-4.00", -4.0L},
        {"4", '-', " |-4.00", -4.0L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry + std::string(" ") + c.key);
        Start();
        Put(QString::fromLatin1(c.entry));
        Keys(QString(QLatin1Char(c.key)));
        EXPECT_EQ(Lines(), (TLines{c.line, " |"}));
        EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), c.total);
        ExpectRecalculationAgrees();
    }
}

TEST_F(AddingMachineTest, CentsApplyToATypedNumberNotToARepeatedOne)
{
    Tape.Calc->Settings().AddingMachineCents = true;
    Start();
    Keys("1250+");
    EXPECT_EQ(Lines(), (TLines{" |+12.50", " |"}));
    Tape.Calc->Settings().DefaultDecimalPlaces = 0;
    Start();
    Keys("5+");
    EXPECT_EQ(Lines(), (TLines{" |+0", " |"})) << "0 decimals: 5 cents show as 0";
    Start();
    Put(QStringLiteral("7"));
    Tape.Calc->Settings().AddingMachineCents = false;
    Keys("++");
    Tape.Calc->Settings().AddingMachineCents = true;
    Keys("+");
    EXPECT_EQ(Lines(), (TLines{" |+7", " |+7", " |+7", " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineTest, AnOperatorOnAnEmptyLineRepeatsThePreviousNumber)
{
    Start();
    Keys("+");
    EXPECT_EQ(Message(), "There is no previous number to duplicate.");
    EXPECT_EQ(Lines(), (TLines{" |"}));
    EXPECT_EQ(Driver.Beeps, 1);
    Keys("5++-");
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |+5.00", " |-5.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 5.0L);
    ExpectRecalculationAgrees();
    // Over the total: the number before it, and the total becomes a subtotal.
    Keys("\r+");
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |+5.00", " |-5.00", Rule, "S|5.00", " |+5.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 10.0L);
    EXPECT_EQ(Driver.Beeps, 1);
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineTest, AMultiplicativeKeyOpensAnEmbeddedSeriesWithTheNumber)
{
    Start();
    Keys("4+5X");
    EXPECT_EQ(Lines(), (TLines{" |+4.00", "(|", " |+5.00", " |X", ")|", " |+"}));
    EXPECT_EQ(Focus(), 4);
    EXPECT_EQ(Driver.Beeps, 0);
    Keys("3\r");
    EXPECT_EQ(Lines(), (TLines{" |+4.00", "(|", " |+5.00", " |X3.00", Rule, "T|15.00", ")|", " |+15.00"}));
    EXPECT_EQ(Focus(), 8);
    ToEnd();
    Keys("+\r");
    EXPECT_EQ(Lines(), (TLines{" |+4.00", "(|", " |+5.00", " |X3.00", Rule, "T|15.00", ")|", " |+15.00", Rule,
                                "T|19.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 19.0L);
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

// A recalled -12.50 followed by X 2 gives -25: the embedded series keeps
// the number's sign.
TEST_F(AddingMachineTest, TheEmbeddedSeriesKeepsTheSignOfTheNumber)
{
    Start();
    Put(QStringLiteral("-12.50"));
    Keys("X2\r");
    EXPECT_EQ(Lines(), (TLines{"(|", " |-12.50", " |X2.00", Rule, "T|-25.00", ")|", " |+-25.00"}));
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(AddingMachineTest, AMultiplicativeKeyOnAnEmptyLine)
{
    // After an entry, Enter makes the total first and the key goes on.
    Start();
    Keys("6+X");
    // The total goes on into the embedded series: a subtotal now.
    EXPECT_EQ(Lines(), (TLines{" |+6.00", Rule, "S|6.00", "(|", " |+6.00", " |X", ")|", " |+"}));
    EXPECT_EQ(Focus(), 6);
    Keys("2\r");
    EXPECT_EQ(Lines(), (TLines{" |+6.00", Rule, "S|6.00", "(|", " |+6.00", " |X2.00", Rule, "T|12.00", ")|",
                                " |+12.00"}));
    // The total feeds the embedded series' first line through a link.
    ASSERT_GE(Managers.Requests.size(), 2u);
    EXPECT_EQ(Managers.Requests[0].Event, QStringLiteral("source"));
    EXPECT_EQ(Managers.Requests[0].Row, 3);
    EXPECT_EQ(Managers.Requests[1].Event, QStringLiteral("destination"));
    EXPECT_EQ(Managers.Requests[1].Row, 5);
    EXPECT_EQ(Managers.Requests[1].Text, QString());
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineTest, RefusalsLeaveTheTapeAsItWas)
{
    struct Case {
        const char *name;
        const char *typed; // before the key
        const char *ahead; // typed ahead of the key
        QChar key;
        std::string message;
    };
    const Case cases[] = {
        {"a key that begins a function name", "5", "", u's',
         "Cannot complete an adding machine entry with a \"s\" character."},
        {"a product on the first line", "", "", u'X',
         "Operator \"X\" is not valid in the first entry of a calculation series."},
        {"a function name", "sqrt 4", "", u'+',
         "Cannot change an entry that contains an expression or function name when the \"Simulate Adding Machine\" "
         "data entry option is in effect."},
        {"a function name typed ahead", "5", "qrt 4", u's', FunctionNameMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Put(QString::fromLatin1(c.typed));
        Driver.Beeps = 0;
        SimKeys::TypeText(QString::fromLatin1(c.ahead));
        Driver.Type(QString(c.key));
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), (TLines{" |" + std::string(c.typed)}));
        EXPECT_FALSE(SimKeys::HasQueuedKeys()) << "keys typed ahead go too";
        SimKeys::FlushKeyboardMessages();
    }
}

TEST_F(AddingMachineTest, TheExternalTotalOnTheLastLine)
{
    Start();
    Keys("4X3\r");
    ASSERT_EQ(Lines(), (TLines{"(|", " |+4.00", " |X3.00", Rule, "T|12.00", ")|", " |+12.00"}));
    // Esc keeps its operator and total.
    Keys("\x1b");
    EXPECT_EQ(Lines(), (TLines{"(|", " |+4.00", " |X3.00", Rule, "T|12.00", ")|", " |+12.00"}));
    // A number key completes it and starts the next entry.
    Keys("7+");
    EXPECT_EQ(Lines(), (TLines{"(|", " |+4.00", " |X3.00", Rule, "T|12.00", ")|", " |+12.00", " |+7.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 19.0L);
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
    // An empty one holds nothing to repeat: the key goes, nothing loops.
    Tape.Build({{"(", "", "STYP=e"}, {" ", "+4.00", "STYP=e"}, {"=", "==========", "STYP=e"},
                {"T", "4.00", "STYP=e"}, {")", "", "STYP=e"}, {" ", ""}});
    Tape->SelectCurrentSeries(6);
    Driver.FocusEntry(6, 0);
    Keys("7");
    EXPECT_EQ(Message(), "There is no previous number to duplicate.");
    EXPECT_EQ(Tape->Rows().LastRow(), 6);
    EXPECT_FALSE(SimKeys::HasQueuedKeys());
}

TEST_F(AddingMachineTest, AProductOnATotalLineLeavesTheLineBelowToTypeOn)
{
    Start();
    Keys("12+\r^*");
    EXPECT_EQ(Focus(), 4);
    ASSERT_EQ(Unrun.size(), 1u);
    EXPECT_EQ(Unrun[0].Message, qvCalObj::UM_InsertEmbeddedSeries);
    // Until the embedded series comes, the last line takes keys as the last line.
    Keys("5+");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", Rule, "S|12.00", " |+5.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 17.0L);
    ExpectRecalculationAgrees();
}

// A link command and a product: the embedded series opens with the command
// in its first line, which the link manager runs with the key after it.
TEST_F(AddingMachineTest, ALinkCommandBeforeAProductGoesIntoTheEmbeddedSeries)
{
    Start();
    Keys("9+");
    Put(QStringLiteral("l1"));
    Keys("X");
    EXPECT_EQ(Lines(), (TLines{" |+9.00", "(|", " |l1", ")|", " |+"}));
    EXPECT_EQ(Focus(), 3);
    ASSERT_FALSE(Managers.Requests.empty());
    EXPECT_EQ(Managers.Requests.back().Event, QStringLiteral("link command"));
    EXPECT_EQ(Managers.Requests.back().Row, 3);
    EXPECT_EQ(Managers.Requests.back().Terminator, QStringLiteral("X"));
    ASSERT_FALSE(Unrun.empty());
    EXPECT_EQ(Unrun.back().Message, qvCalObj::UM_DoLinkWithStoredEntry);
    // A manager that refuses the command: its message, the tape as it was.
    Tape.Mediator.AddTyped<TMedLnkMgr_CheckValidLinkCmnd_In, TMedLnkMgr_CheckValidLinkCmnd_Out>(
        QStringLiteral("LinkMgr_IsValidLinkCommandString"),
        [](const TMedLnkMgr_CheckValidLinkCmnd_In *, TMedLnkMgr_CheckValidLinkCmnd_Out *out) {
            out->Valid = false;
            out->Message = QStringLiteral("No such line.");
        });
    Start();
    Keys("9+");
    Put(QStringLiteral("l7"));
    Keys("X");
    EXPECT_EQ(Message(), "No such line.");
    EXPECT_EQ(Lines(), (TLines{" |+9.00", " |l7"}));
}

// --- Earlier top-level lines -------------------------------------------------------------------

class AddingMachineLinesTest : public AddingMachineTest {
protected:
    AddingMachineLinesTest()
    {
        Start();
        Keys("12+7+5+\r^^^^");
    }
    const TLines Typed = {" |+12.00", " |+7.00", " |+5.00", Rule, "T|24.00", " |"};
};

TEST_F(AddingMachineLinesTest, EnterOnAChangedLineCompletesItAndOpensALineBelow)
{
    ASSERT_EQ(Lines(), Typed);
    ASSERT_EQ(Focus(), 2);
    Retype("9");
    Keys("\r");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+9.00", " |", " |+5.00", Rule, "T|26.00", " |"}));
    EXPECT_EQ(Focus(), 3);
    Keys("3+");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+9.00", " |+3.00", " |+5.00", Rule, "T|29.00", " |"}));
    EXPECT_EQ(Focus(), 3);
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineLinesTest, AnOperatorKeyCompletesTheLineInPlace)
{
    Retype("9");
    Keys("-");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |-9.00", " |+5.00", Rule, "T|8.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    // The key sets the operator; a sign of the entry is not merged.
    ToEnd();
    Keys("-");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |-9.00", " |+5.00", Rule, "T|8.00", " |"}));
    ToEnd();
    Keys("+");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+9.00", " |+5.00", Rule, "T|26.00", " |"}));
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineLinesTest, EnterOnAnUnchangedLineOpensALineAndEscTakesItAway)
{
    Keys("\r");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+7.00", " |", " |+5.00", Rule, "T|24.00", " |"}));
    EXPECT_EQ(Focus(), 3);
    // Empty, it cannot be left.
    Keys("v");
    EXPECT_EQ(Focus(), 3);
    EXPECT_EQ(Message(), "Cannot move to a different line when the entry with the focus highlight is empty.  You can "
                         "either delete the line or enter a number.");
    Keys("\x1b");
    EXPECT_EQ(Lines(), Typed);
    EXPECT_EQ(Focus(), 2);
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineLinesTest, AProductOnAnEmptyLineMakesASubtotalForTheEmbeddedSeries)
{
    Keys("\rX");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+7.00", Rule, "S|19.00", " |+5.00", Rule, "T|24.00", " |"}));
    EXPECT_EQ(Focus(), 5);
    ASSERT_EQ(Unrun.size(), 1u);
    EXPECT_EQ(Unrun[0].Message, qvCalObj::UM_InsertEmbeddedSeries);
    EXPECT_EQ(Unrun[0].LParam, int(u'X'));
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineLinesTest, AProductAfterASignedNumberMakesItsSubtotal)
{
    Driver.Editor()->SetSelStart(5);
    Driver.Editor()->SetSelLength(0);
    Keys("\b\b\b\b9/");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+9.00", Rule, "S|21.00", " |+5.00", Rule, "T|26.00", " |"}));
    EXPECT_EQ(Focus(), 5);
    ASSERT_EQ(Unrun.size(), 1u);
    EXPECT_EQ(Unrun[0].Message, qvCalObj::UM_InsertEmbeddedSeries);
    EXPECT_EQ(Unrun[0].LParam, int(u'/'));
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineLinesTest, AProductAfterANumberOpensAnEmbeddedSeriesThere)
{
    Retype("3");
    Keys("X");
    // Until the embedded series closes its external total line holds only
    // its operator, and the series around it totals without it.
    EXPECT_EQ(Lines(), (TLines{" |+12.00", "(|", " |+3.00", " |X", ")|", " |+", " |+5.00", Rule, "T|17.00",
                                " |"}));
    EXPECT_EQ(Focus(), 4);
    EXPECT_EQ(Driver.Beeps, 0);
    ExpectRecalculationAgrees();
}

TEST_F(AddingMachineLinesTest, RefusalsOnEarlierLines)
{
    // Typing refuses a function name at top level before any completion;
    // a completion asked for directly refuses it too.
    Put(QStringLiteral("sqrt"));
    Keys("X");
    EXPECT_EQ(Message(), "Cannot change an entry that contains an expression or function name when the \"Simulate "
                         "Adding Machine\" data entry option is in effect.");
    QChar key = u'X';
    bool consumed = false;
    EXPECT_TRUE(Series().AddingMachineKeyOnLine(key, QStringLiteral("sqrt"), consumed));
    EXPECT_EQ(Message(), "A number must follow the function name to complete an adding machine entry with a \"X\" "
                         "character.");
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QStringLiteral("sqrt"));
    Put(QStringLiteral("sqrt 4"));
    Keys("\r");
    EXPECT_EQ(Message(), FunctionNameMessage);
    Put(QStringLiteral("+7.00"));
    // A product on the empty line just before a total.
    Tape.Build({{" ", "+12.00"}, {" ", "+7.00"}, {" ", ""}, {"=", "=========="}, {"T", "19.00"}, {" ", ""}});
    Tape->SelectCurrentSeries(6);
    Driver.FocusEntry(6, 0);
    Driver.Focus(Tape->Layout().EntriesColumn(), 3, -1, true);
    Keys("X");
    EXPECT_EQ(Message(), "A total line cannot immediately precede another total line.");
    EXPECT_EQ(Lines(), (TLines{" |+12.00", " |+7.00", " |", Rule, "T|19.00", " |"}));
}

// --- The cents mode ----------------------------------------------------------------------------

// A number typed without a decimal separator is read as cents wherever an
// additive key, Enter or leaving the line completes it: on the last line,
// on a line Insert Line opened, on a line typed over, after an embedded
// series. Every total below follows, and a line completed in place keeps
// no caret inside its rewritten number: the number stands selected, as
// when the focus arrives. Numbers nobody typed (a line left as it was, an
// external total) and the factors of an embedded series are kept.
TEST_F(AddingMachineTest, CentsApplyOnEveryRoadThatCompletesATypedNumber)
{
    struct Case {
        const char *name;
        int decimals;
        const char *before; // typed on a new tape
        TLineChange change; // line 0: typed on the last line; nothing typed: the caret put at caret
        const char *key;    // what completes it
        TLines lines;
        int focus;
        int selStart;
        int selLength;
        int caret = -1; // -1: at the end
    };
    const char *const series = "1000+500+\r";
    const char *const embedded = "5X3\r1000+\r";
    const TLines embeddedLines = {"(|", " |+5.00", " |X3.00", Rule, "T|15.00", ")|", " |+15.00"};
    const auto withEmbedded = [&](const TLines &after) { return AfterNewSeries(embeddedLines, after); };
    const Case cases[] = {
        {"+ on the last line", 2, "1000+", {0, false, "500"}, "+", {" |+10.00", " |+5.00", " |"}, 3, 0, 0},
        {"- on the last line", 2, "1000+", {0, false, "500"}, "-", {" |+10.00", " |-5.00", " |"}, 3, 0, 0},
        {"A on the last line", 2, "1000+", {0, false, "500"}, "a", {" |+10.00", " |+5.00", " |"}, 3, 0, 0},
        {"Enter on the last line", 2, "1000+", {0, false, "500"}, "\r",
         {" |+10.00", " |+5.00", Rule, "T|15.00", " |"}, 5, 0, 0},
        {"= on the last line", 2, "1000+", {0, false, "500"}, "=", {" |+10.00", " |+5.00", Rule, "T|15.00", " |"},
         5, 0, 0},
        {"+ on an inserted line", 2, series, {2, true, "300"}, "+",
         {" |+10.00", " |+3.00", " |+5.00", Rule, "T|18.00", " |"}, 2, 1, 4},
        {"- on an inserted line", 2, series, {2, true, "300"}, "-",
         {" |+10.00", " |-3.00", " |+5.00", Rule, "T|12.00", " |"}, 2, 1, 4},
        {"A on an inserted line", 2, series, {2, true, "300"}, "a",
         {" |+10.00", " |+3.00", " |+5.00", Rule, "T|18.00", " |"}, 2, 1, 4},
        {"Enter on an inserted line", 2, series, {2, true, "300"}, "\r",
         {" |+10.00", " |+3.00", " |", " |+5.00", Rule, "T|18.00", " |"}, 3, 0, 0},
        {"= on an inserted line", 2, series, {2, true, "300"}, "=",
         {" |+10.00", " |+3.00", " |", " |+5.00", Rule, "T|18.00", " |"}, 3, 0, 0},
        {"+ over a line", 2, series, {2, false, "450"}, "+", {" |+10.00", " |+4.50", Rule, "T|14.50", " |"}, 2, 1,
         4},
        {"- over a line", 2, series, {2, false, "450"}, "-", {" |+10.00", " |-4.50", Rule, "T|5.50", " |"}, 2, 1, 4},
        {"Enter over a line", 2, series, {2, false, "450"}, "\r",
         {" |+10.00", " |+4.50", " |", Rule, "T|14.50", " |"}, 3, 0, 0},
        {"leaving a line typed over", 2, series, {1, false, "450"}, "v", {" |+4.50", " |+5.00", Rule, "T|9.50", " |"},
         2, 1, 4},
        {"a decimal separator typed on the last line", 2, "1000+", {0, false, "4.5"}, "+",
         {" |+10.00", " |+4.50", " |"}, 3, 0, 0},
        {"a decimal separator typed on an inserted line", 2, series, {2, true, "4.5"}, "-",
         {" |+10.00", " |-4.50", " |+5.00", Rule, "T|10.50", " |"}, 2, 1, 4},
        {"a decimal separator typed over a line", 2, series, {2, false, "4.5"}, "\r",
         {" |+10.00", " |+4.50", " |", Rule, "T|14.50", " |"}, 3, 0, 0},
        {"after an embedded series on the last line", 2, "5X3\r", {0, false, "700"}, "+",
         withEmbedded({" |+7.00", " |"}), 9, 0, 0},
        {"on a line inserted after an embedded series", 2, embedded, {8, true, "450"}, "+",
         withEmbedded({" |+4.50", " |+10.00", Rule, "T|29.50", " |"}), 8, 1, 4},
        {"a factor of an embedded series", 2, "5X", {0, false, "300"}, "\r",
         {"(|", " |+5.00", " |X300.00", Rule, "T|1,500.00", ")|", " |+1,500.00"}, 7, 9, 0},
        {"a line left as it was", 0, series, {2, false, ""}, "-", {" |+10", " |-5", Rule, "T|5", " |"}, 2, 1, 1},
        {"an external total completed by + on the last line", 0, "5X3\r", {0, false, ""}, "+",
         {"(|", " |+5", " |X3", Rule, "T|15", ")|", " |+15", " |"}, 8, 0, 0},
        {"an external total completed by Enter on the last line", 99, "5X3\r", {0, false, ""}, "\r",
         {"(|", " |+5", " |X3", Rule, "T|15", ")|", " |+15", Rule, "T|15", " |"}, 10, 0, 0},
        {"an external total whose operator Enter completes inside the tape", 0, embedded, {7, false, ""}, "\b-\r",
         {"(|", " |+5", " |X3", Rule, "T|15", ")|", " |-15", " |+10", Rule, "T|-5", " |"}, 7, 1, 0, 1},
    };
    Tape.Calc->Settings().AddingMachineCents = true;
    Tape.Calc->Settings().AKeyIsPlusKey = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Calc->Settings().DefaultDecimalPlaces = c.decimals;
        Start();
        Keys(QString::fromLatin1(c.before));
        Driver.Beeps = 0;
        if (c.change.Line > 0 && !*c.change.Typed) {
            Driver.Focus(Tape->Layout().EntriesColumn(), c.change.Line, 0, true);
            if (c.caret < 0)
                ToEnd();
            else
                Driver.Editor()->SetSelStart(c.caret);
        } else if (c.change.Line > 0) {
            TypeChange(c.change);
        } else {
            Keys(QString::fromLatin1(c.change.Typed));
        }
        Keys(QString::fromLatin1(c.key));
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Focus(), c.focus);
        EXPECT_EQ(Driver.Editor()->SelStart(), c.selStart);
        EXPECT_EQ(Driver.Editor()->SelLength(), c.selLength);
        EXPECT_EQ(Driver.Beeps, 0) << Message();
        ExpectRecalculationAgrees();
    }
}

// The cents rule inside the tape under the separators Qt gives each
// locale: the decimal separator goes in before the last two digits, and one
// typed is kept.
TEST_F(AddingMachineTest, CentsInsideTheTapeFollowTheLocale)
{
    Tape.Calc->Settings().AddingMachineCents = true;
    for (const char *name : {"en_US", "de_DE", "fr_FR", "de_CH", "sv_SE"}) {
        SCOPED_TRACE(name);
        const TLocaleSnapshot snapshot = TLocaleSnapshot::FromQLocale(QLocale(QString::fromLatin1(name)));
        const LocaleInfo::TScopedLocale locale(snapshot);
        const qvGloCon::TScopedEntryCharacters characters;
        qvGloCon::SetEntryCharacters();
        // "." stands for the decimal separator, "," for the grouping.
        const auto localized = [&](const TLines &lines) {
            TLines out;
            for (const std::string &line : lines) {
                QString text = QString::fromStdString(line);
                for (QChar &c : text)
                    c = c == u'.' ? snapshot.DecimalSeparator : c == u',' ? snapshot.ThousandSeparator : c;
                out.push_back(text.toStdString());
            }
            return out;
        };
        Start();
        Keys(QStringLiteral("123456+500+\r"));
        EXPECT_EQ(Lines(), localized({" |+1,234.56", " |+5.00", Rule, "T|1,239.56", " |"}));
        TypeChange({2, true, "300"});
        Keys(QStringLiteral("+"));
        EXPECT_EQ(Lines(), localized({" |+1,234.56", " |+3.00", " |+5.00", Rule, "T|1,242.56", " |"}));
        TypeChange({3, false, ""});
        Keys(QStringLiteral("4") + snapshot.DecimalSeparator + QStringLiteral("5-"));
        EXPECT_EQ(Lines(), localized({" |+1,234.56", " |+3.00", " |-4.50", Rule, "T|1,233.06", " |"}));
        EXPECT_EQ(Driver.Beeps, 0) << Message();
        ExpectRecalculationAgrees();
    }
}

} // namespace
