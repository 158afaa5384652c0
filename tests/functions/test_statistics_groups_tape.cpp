// Statistics groups typed on a tape with the program's functions: each
// kind of statistic below a series, the group following the series'
// numbers, its refusals and the edits of its own rows. The expected values
// were worked out with Python's statistics and decimal modules (half up).
#include "LineGroupTapeFixture.h"

#include "StatisticsFunctions.h"
#include "StatisticsLineGroups.h"

#include <string>
#include <vector>

namespace {

using Lines_t = std::vector<std::string>;
using StatisticsGroupTape = TLineGroupFunctionTapeTest;

const std::string Rule = "=|==========";
const QString TwoBreaks = QStringLiteral("\r\n\r\n");

// "2+4+4+6+9" and Enter.
const Lines_t Series = {" |+2.00", " |+4.00", " |+4.00", " |+6.00", " |+9.00", Rule, "T|25.00"};

Lines_t Join(Lines_t lines, const Lines_t &more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

TEST(StatisticsGroupLabels, EveryStatisticalFunctionHasItsLabel)
{
    TFunctionRegistry registry(false);
    int count = 0;
    auto check = [&](const char *name) {
        SCOPED_TRACE(name);
        const TFunctionBase *function = registry.TypedNames().FindFunction(QString::fromLatin1(name));
        ASSERT_NE(function, nullptr);
        EXPECT_TRUE(function->IsStatisticalDataSetFunction());
        EXPECT_EQ(function->LineGroupId, QStringLiteral("lgst"));
        EXPECT_TRUE(TStatisticsLineGroup::IsResultLabel(function->ShortLabel));
        EXPECT_EQ(TStatisticsLineGroup::FunctionNameOfLabel(function->ShortLabel), function->FunctionName);
        ++count;
    };
    for (const TDataSetStatisticRow &row : StatisticsFunctions::DataSetRows())
        check(row.Name);
    for (const TValueStatisticRow &row : StatisticsFunctions::ValueRows())
        check(row.Name);
    EXPECT_EQ(count, 31);
    // Labels are found in any letter case; other codes are none.
    EXPECT_EQ(TStatisticsLineGroup::FunctionNameOfLabel(QStringLiteral("iqr")), QStringLiteral("InterQuartileRange"));
    EXPECT_FALSE(TStatisticsLineGroup::IsResultLabel(QStringLiteral(" ")));
    EXPECT_FALSE(TStatisticsLineGroup::IsResultLabel(QStringLiteral("div")));
}

struct TKindCase {
    const char *Entry;
    const char *Label;
    const char *Result;
};

TEST_F(StatisticsGroupTape, EachKindOfStatisticBelowASeries)
{
    // 2, 4, 4, 6, 9 with two decimals.
    const TKindCase withoutArgument[] = {
        {"Average", "avg", "5.000"},
        {"avg", "avg", "5.000"},
        {"Mean", "mean", "5.000"},
        {"Median", "median", "4.000"},
        {"Mode", "mode", "4.00"},
        {"Count", "count", "5"},
        {"Range", "range", "7.00"},
        {"Midrange", "midrange", "5.500"},
        {"MinimumValue", "min", "2.00"},
        {"MaximumValue", "max", "9.00"},
        {"Variance", "var", "7.000"},
        {"PopnVariance", "pvar", "5.600"},
        {"StdDeviation", "sdev", "2.646"},
        {"PopnStdDeviation", "psdev", "2.366"},
        {"CoefOfVariation", "coefvar", "52.92%"},
        {"PopnCoefOfVariation", "pcoefvar", "47.32%"},
        {"AverageDeviation", "avgdev", "2.000"},
        {"Quartile1", "Q1", "4.00"},
        {"Quartile3", "Q3", "6.00"},
        {"InterQuartileRange", "IQR", "2.00"},
        {"Kurtosis", "kurt", "0.673469"},
        {"Skewness", "skew", "0.809924"},
        {"PearsonSkewness", "pearskew", "1.133787"},
    };
    for (const TKindCase &c : withoutArgument) {
        SCOPED_TRACE(c.Entry);
        NewGroupTape();
        Enter({QStringLiteral("2+4+4+6+9"), QString::fromLatin1(c.Entry)});
        EXPECT_EQ(LastMessage(), "");
        EXPECT_EQ(Lines(), Join(Series, {"<|", std::string(c.Label) + "|" + c.Result, ">|", " |"}));
        for (int row = 8; row <= 10; ++row)
            EXPECT_EQ((*Tape)->Rows().StypAt(row), QStringLiteral("lgst")) << row;
        EXPECT_EQ(Tape->Grid.Row(), 11);
        EXPECT_EQ((*Tape)->Typing().GetRunningTotalValue(), 25.0L);
        ExpectRecalculationAgrees();
    }
    // The call keeps the argument; the result comes below a rule.
    const TKindCase withArgument[] = {
        {"PercentileRankFor 6", "pctile", "75.00"},
        {"RankFromHighestFor 4", "rankhigh", "3"},
        {"RankFromLowestFor 4", "ranklow", "2"},
        {"ZscoreFor 9", "zscore", "1.511716"},
        {"PZscoreFor 9", "pzscore", "1.690617"},
        {"InverseOfZscore 1", "invzscore", "7.65"},
        {"InverseOfPZscore 1", "invpzscore", "7.37"},
        {"TrimMean 40%", "tmean", "4.667"},
        {"ValueAtPercentile 50", "valpctl", "4.000"},
    };
    for (const TKindCase &c : withArgument) {
        SCOPED_TRACE(c.Entry);
        NewGroupTape();
        Enter({QStringLiteral("2+4+4+6+9"), QString::fromLatin1(c.Entry)});
        EXPECT_EQ(LastMessage(), "");
        EXPECT_EQ(Lines(), Join(Series, {"<|", std::string(" |") + c.Entry, Rule,
                                         std::string(c.Label) + "|" + c.Result, ">|", " |"}));
        EXPECT_EQ((*Tape)->Typing().GetRunningTotalValue(), 25.0L);
        ExpectRecalculationAgrees();
    }
}

TEST_F(StatisticsGroupTape, FunctionsTypedBelowTheGroupJoinIt)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+4+6+9"), QStringLiteral("avg"), QStringLiteral("sdev"), QStringLiteral("ZscoreFor 9")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), Join(Series, {"<|", "avg|5.000", "sdev|2.646", " |ZscoreFor 9", Rule, "zscore|1.511716",
                                     ">|", " |"}));
    for (int row = 8; row <= 14; ++row)
        EXPECT_EQ((*Tape)->Rows().StypAt(row), QStringLiteral("lgst")) << row;
    EXPECT_EQ((*Tape)->Rows().StypAt(15), QString());
    EXPECT_EQ(Tape->Grid.Row(), 15);
    EXPECT_EQ(Driver->EditorText(), QString());
    EXPECT_EQ((*Tape)->Typing().GetRunningTotalValue(), 25.0L);
    ExpectRecalculationAgrees();
}

TEST_F(StatisticsGroupTape, TheGroupFollowsTheNumbersOfItsSeries)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+4+6+9"), QStringLiteral("avg"), QStringLiteral("sdev")});
    TCalculator &tape = **Tape;
    // A number changes.
    MoveTo(2);
    ASSERT_EQ(Tape->Grid.Row(), 2);
    Enter({QStringLiteral("+5")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), (Lines_t{" |+2.00", " |+5.00", " |+4.00", " |+6.00", " |+9.00", Rule, "T|26.00", "<|",
                                "avg|5.200", "sdev|2.588", ">|", " |"}));
    EXPECT_EQ(tape.Rows().GetLineGroupStatus(8), QString());
    ExpectRecalculationAgrees();
    // A number is inserted.
    tape.InsertRows(1, 2, QString());
    MoveTo(2);
    ASSERT_EQ(Tape->Grid.Row(), 2);
    Enter({QStringLiteral("+3")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), (Lines_t{" |+2.00", " |+3.00", " |+5.00", " |+4.00", " |+6.00", " |+9.00", Rule, "T|29.00",
                                "<|", "avg|4.833", "sdev|2.483", ">|", " |"}));
    ExpectRecalculationAgrees();
    // A number is deleted; the series is recalculated as a deletion has it.
    tape.DeleteRows(1, 1);
    tape.SelectCurrentSeries(1);
    tape.CurrentSeries()->Recalculate(1);
    tape.Recalc().RefreshTotalsAndLinks();
    Driver->RunPending();
    EXPECT_EQ(Lines(), (Lines_t{" |+3.00", " |+5.00", " |+4.00", " |+6.00", " |+9.00", Rule, "T|27.00", "<|",
                                "avg|5.400", "sdev|2.302", ">|", " |"}));
    ExpectRecalculationAgrees();
    // The running total is the series' alone: without the group it is the same.
    EXPECT_EQ(tape.Typing().GetRunningTotalValue(), 27.0L);
    tape.DeleteRows(4, 8);
    tape.Recalc().RecalculateAllSeries();
    EXPECT_EQ(Lines(), (Lines_t{" |+3.00", " |+5.00", " |+4.00", " |+6.00", " |+9.00", Rule, "T|27.00", " |"}));
    EXPECT_EQ(tape.Typing().GetRunningTotalValue(), 27.0L);
}

// Delete Line on a statistics group takes one function's rows; the last
// function left takes the whole group with it.
TEST_F(StatisticsGroupTape, DeleteLineTakesOneFunctionOfTheGroup)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+4+6+9"), QStringLiteral("avg"), QStringLiteral("sdev"), QStringLiteral("ZscoreFor 9")});
    TCalculator &tape = **Tape;
    MoveTo(9);
    tape.DeleteLine();
    Driver->RunPending();
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), Join(Series, {"<|", "sdev|2.646", " |ZscoreFor 9", Rule, "zscore|1.511716", ">|", " |"}));
    ExpectRecalculationAgrees();
    MoveTo(10);
    tape.DeleteLine();
    Driver->RunPending();
    EXPECT_EQ(Lines(), Join(Series, {"<|", "sdev|2.646", ">|", " |"}));
    ExpectRecalculationAgrees();
    MoveTo(9);
    tape.DeleteLine();
    Driver->RunPending();
    EXPECT_EQ(Lines(), Join(Series, {" |"}));
    EXPECT_EQ(tape.Typing().GetRunningTotalValue(), 25.0L);
    ExpectRecalculationAgrees();
}

// Between a final total and a zero total the line typed on becomes the
// group; its own text is no data of the series.
TEST_F(StatisticsGroupTape, AGroupBetweenATotalAndAZeroTotal)
{
    NewGroupTape();
    Tape->Build({{" ", "+2.00"}, {" ", "+4.00"}, {"=", "=========="}, {"T", "6.00"}, {" ", ""}, {"Z", "0.00"},
                 {" ", "+5.00"}, {" ", ""}});
    (*Tape)->SelectCurrentSeries(1);
    (*Tape)->Recalc().RecalculateAllSeries();
    ASSERT_EQ((*Tape)->Typing().GetRunningTotalValue(), 5.0L);
    MoveTo(5);
    ASSERT_EQ(Tape->Grid.Row(), 5);
    Enter({QStringLiteral("avg")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), (Lines_t{" |+2.00", " |+4.00", Rule, "T|6.00", "<|", "avg|3.000", ">|", "Z|0.00", " |+5.00",
                                " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(StatisticsGroupTape, AFractionCountsRoundedToTheSeriesDecimals)
{
    NewGroupTape();
    Enter({QStringLiteral("2+3 1/3"), QStringLiteral("avg")});
    EXPECT_EQ(LastMessage(), "");
    // 3 1/3 counts as 3.33.
    const Lines_t lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[5], "avg|2.665");
    ExpectRecalculationAgrees();
}

// A function typed and refused with Enter: the message, a beep, the text
// still in the editor and every other line as it was.
struct TRefusalCase {
    const char *Name;
    std::vector<TTapeLine> Tape;
    int Row;
    const char *Typed;
    QString Message;
};

TEST_F(StatisticsGroupTape, RefusalsOnEnter)
{
    const QString afterTotal = QStringLiteral("Enter a statistical data set function only after a final total line.");
    const std::vector<TTapeLine> series = {{" ", "+2.00"}, {" ", "+4.00"}, {"=", "=========="}, {"T", "6.00"}};
    auto with = [&](std::vector<TTapeLine> lines, const std::vector<TTapeLine> &more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const std::vector<TRefusalCase> cases = {
        {"the first line of a new tape", {{" ", ""}}, 1, "avg", afterTotal},
        {"an entry inside the series", with(series, {{" ", ""}}), 2, "avg", afterTotal},
        {"an embedded series",
         {{" ", "+5.00"},
          {"(", "+", "STYP=e"},
          {" ", "+2.00", "STYP=e"},
          {"=", "==========", "STYP=e"},
          {"T", "2.00", "STYP=e"},
          {" ", "", "STYP=e"},
          {")", "", "STYP=e"},
          {" ", "+"}},
         6,
         "avg",
         QStringLiteral("A statistical data set function cannot be used within an embedded series.")},
        {"a line between the total and another line",
         with(series, {{" ", ""}, {" ", ""}}),
         5,
         "avg",
         QStringLiteral("Enter a statistical data set function only between a final total line and a zero total "
                        "line.")},
        {"entries that are not numbers",
         {{" ", "+2.00"}, {" ", "+Sqrt 16"}, {" ", "X3"}, {"=", "=========="}, {"T", "18.00"}, {" ", ""}},
         6,
         "avg",
         QStringLiteral("The following entries are not valid for a statistical function: ") + TwoBreaks
             + QStringLiteral("Line T2 is not a number.") + TwoBreaks
             + QStringLiteral("Line T3 is not a number or has a non-sign operator.")},
        {"an argument the function refuses",
         with(series, {{" ", ""}}),
         5,
         "TrimMean 100",
         QStringLiteral("The argument for function \"TrimMean\" must be a number between zero and 100.")},
    };
    for (const TRefusalCase &c : cases) {
        SCOPED_TRACE(c.Name);
        NewGroupTape();
        Tape->Build(c.Tape);
        (*Tape)->SelectCurrentSeries(1);
        (*Tape)->CurrentSeries()->Recalculate(1);
        MoveTo(c.Row);
        ASSERT_EQ(Tape->Grid.Row(), c.Row);
        const Lines_t before = Lines();
        Driver->Beeps = 0;
        Driver->Type(QString::fromLatin1(c.Typed));
        Driver->Enter();
        Driver->RunPending();
        EXPECT_EQ(LastMessage(), c.Message.toStdString());
        EXPECT_GE(Driver->Beeps, 1);
        EXPECT_EQ(Driver->EditorText(), QString::fromLatin1(c.Typed));
        Lines_t after = Lines();
        ASSERT_EQ(after.size(), before.size());
        after[static_cast<size_t>(c.Row - 1)] = before[static_cast<size_t>(c.Row - 1)];
        EXPECT_EQ(after, before);
    }
}

// The group's own insert check, at lines the typing rules let through.
TEST_F(StatisticsGroupTape, OneGroupPerSeries)
{
    const QString params = QStringLiteral("STYP=lgst");
    const std::vector<TTapeLine> group = {{"<", "", params}, {"avg", "3.000", params}, {">", "", params}};
    const std::vector<TTapeLine> series = {{" ", "+2.00"}, {" ", "+4.00"}, {"=", "=========="}, {"T", "6.00"}};
    const std::vector<TTapeLine> zero = {{"Z", "0.00"}, {" ", ""}};
    const std::vector<TTapeLine> line = {{" ", ""}};
    const QString message = QStringLiteral("All statistical functions within a calculation series must be within a "
                                           "single statistical function group.  \r\n\r\nYou can enter more "
                                           "statistical functions into the entry cells of the statistical function "
                                           "group's leading or trailing boundary lines.");
    // A line above the group and a line below it.
    for (const bool above : {true, false}) {
        SCOPED_TRACE(above);
        NewGroupTape();
        std::vector<TTapeLine> lines = series;
        for (const auto *part : above ? std::vector{&line, &group, &zero} : std::vector{&group, &line, &zero})
            lines.insert(lines.end(), part->begin(), part->end());
        Tape->Build(lines);
        TCalculator &tape = **Tape;
        tape.SelectCurrentSeries(1);
        QString msg;
        EXPECT_FALSE(LineGroupManager().CanInsertFunction(&tape, *tape.CurrentSeries(), QStringLiteral("lgst"),
                                                          above ? 5 : 8, msg));
        EXPECT_EQ(msg.toStdString(), message.toStdString());
    }
}

TEST_F(StatisticsGroupTape, TooFewNumbersLeaveTheResultEmpty)
{
    NewGroupTape();
    Enter({QStringLiteral("5"), QStringLiteral("avg")});
    EXPECT_EQ(LastMessage(), "Function \"Average\" requires at least two numbers as data.");
    EXPECT_EQ(Lines(), (Lines_t{" |+5.00", Rule, "T|5.00", "<|", "avg|", ">|", " |"}));
    (*Tape)->Hooks().MarkAllLineGroupsForRecalc();
    LineGroupManager().RecalcMarkedLineGroups(**Tape);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Statistical function group at line T4 not updated.  "
                                                    "Statistical functions require at least two numbers as data.",
                                                    ""}));
    EXPECT_EQ(Lines(), (Lines_t{" |+5.00", Rule, "T|5.00", "<|", "avg|", ">|", " |"}));
}

// Adding a function to a group checks the series' data first: a refusal
// adds no rows and keeps what was typed.
TEST_F(StatisticsGroupTape, AFunctionThatCannotJoinTheGroupAddsNothing)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+6"), QStringLiteral("avg")});
    ASSERT_EQ(Lines(), (Lines_t{" |+2.00", " |+4.00", " |+6.00", Rule, "T|12.00", "<|", "avg|4.000", ">|", " |"}));
    // An entry of the series stops being a number: the group is not updated.
    MoveTo(2);
    Enter({QStringLiteral("+Sqrt 16")});
    const QString reasons = QStringLiteral("The following entries are not valid for a statistical function: ")
                            + TwoBreaks + QStringLiteral("Line T2 is not a number.");
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Statistical function group at line T6 not updated.  " + reasons.toStdString(), ""}));
    tMultMsg::MultMsgList().Clear();
    const Lines_t group = {" |+2.00", " |+ SquareRoot 16", " |+6.00", Rule, "T|12.00", "<|", "avg|", ">|", " |"};
    ASSERT_EQ(Lines(), group);
    // Typed below the group.
    MoveTo(9);
    Driver->Beeps = 0;
    Enter({QStringLiteral("ZscoreFor 2")});
    EXPECT_EQ(LastMessage(), reasons.toStdString());
    EXPECT_GE(Driver->Beeps, 1);
    EXPECT_EQ(Driver->EditorText(), QStringLiteral("ZscoreFor 2"));
    Lines_t lines = Lines();
    lines.back() = " |";
    EXPECT_EQ(lines, group);
    // Typed into the group's closing line.
    MoveTo(8);
    ASSERT_EQ(Tape->Grid.Row(), 8);
    Driver->Beeps = 0;
    qvMsgSto::SetLastBeepMessage(QString());
    Enter({QStringLiteral("sdev")});
    EXPECT_EQ(LastMessage(), reasons.toStdString());
    EXPECT_GE(Driver->Beeps, 1);
    EXPECT_EQ(Driver->EditorText(), QStringLiteral("sdev"));
    lines = Lines();
    lines[7] = ">|";
    lines.back() = " |";
    EXPECT_EQ(lines, group);
    // The number comes back and the function goes in.
    Driver->Key(VK_ESCAPE, 0, QString(QChar(27)));
    MoveTo(2);
    Enter({QStringLiteral("+4")});
    // The text typed on the last line waits there.
    EXPECT_EQ(Lines(), (Lines_t{" |+2.00", " |+4.00", " |+6.00", Rule, "T|12.00", "<|", "avg|4.000", ">|",
                                " |ZscoreFor 2"}));
    tMultMsg::MultMsgList().Clear();
    MoveTo(9);
    Enter({QStringLiteral("ZscoreFor 2")});
    EXPECT_EQ(LastMessage(), "");
    // (2 - 4.000) / 2.000
    EXPECT_EQ(Lines(), (Lines_t{" |+2.00", " |+4.00", " |+6.00", Rule, "T|12.00", "<|", "avg|4.000",
                                " |ZscoreFor 2", Rule, "zscore|-1.000000", ">|", " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(StatisticsGroupTape, FunctionsTypedIntoTheGroupsBoundaryLines)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+4+6+9"), QStringLiteral("avg")});
    // Into the closing line: the rows go above it and the focus follows it.
    MoveTo(10);
    ASSERT_EQ(Tape->Grid.Row(), 10);
    Enter({QStringLiteral("median")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), Join(Series, {"<|", "avg|5.000", "median|4.000", ">|", " |"}));
    EXPECT_EQ(Tape->Grid.Row(), 11);
    // Into the opening line: the rows go below it.
    MoveTo(8);
    Enter({QStringLiteral("ZscoreFor 9")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), Join(Series, {"<|", " |ZscoreFor 9", Rule, "zscore|1.511716", "avg|5.000", "median|4.000",
                                     ">|", " |"}));
    EXPECT_EQ(Tape->Grid.Row(), 8);
    ExpectRecalculationAgrees();
    // What is no statistical function.
    const struct {
        const char *Typed;
        const char *Message;
    } refused[] = {
        {"Sqrt 4", "\"Sqrt 4\" is not a statistical data set function name or abbreviation."},
        {"17", "\"17\" is not a valid function name or abbreviation."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.Typed);
        MoveTo(14);
        const Lines_t before = Lines();
        Enter({QString::fromLatin1(c.Typed)});
        EXPECT_EQ(LastMessage(), c.Message);
        Lines_t after = Lines();
        after[13] = ">|";
        EXPECT_EQ(after, before);
        Driver->Key(VK_ESCAPE, 0, QString(QChar(27)));
    }
}

TEST_F(StatisticsGroupTape, TheCallLineTakesANewArgument)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+4+6+9"), QStringLiteral("ZscoreFor 9")});
    MoveTo(9);
    ASSERT_EQ(Tape->Grid.Row(), 9);
    Driver->Editor()->SetSelStart(Driver->EditorText().size() - 1);
    Driver->Editor()->SetSelLength(1);
    // The function checks each key.
    Driver->Type(QStringLiteral("x"));
    EXPECT_EQ(LastMessage(), "The argument for function \"ZscoreFor\" must be a number.");
    EXPECT_EQ(Driver->EditorText(), QStringLiteral("ZscoreFor 9"));
    Enter({QStringLiteral("6")});
    EXPECT_EQ(LastMessage(), "");
    // (6 - 5.000) / 2.646
    EXPECT_EQ(Lines(), Join(Series, {"<|", " |ZscoreFor 6", Rule, "zscore|0.377929", ">|", " |"}));
    ExpectRecalculationAgrees();
    // The result and rule lines take no typing.
    EXPECT_FALSE((*Tape)->IsEditableLineGroupRow(10));
    EXPECT_FALSE((*Tape)->IsEditableLineGroupRow(11));
    EXPECT_TRUE((*Tape)->IsEditableLineGroupRow(8));
    EXPECT_TRUE((*Tape)->IsEditableLineGroupRow(12));
    // Simulating an adding machine, no key goes into the group.
    Tape->Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    MoveTo(12);
    Driver->Type(QStringLiteral("a"));
    EXPECT_EQ(LastMessage(), "Changes to a statistical function group entry cannot be made while the \"Simulate "
                             "Adding Machine\" data entry option is in effect.");
    EXPECT_EQ((*Tape)->Rows().GetEntryText(12), QString());
}

TEST_F(StatisticsGroupTape, AFunctionTypedIntoABlankLineOfTheGroup)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+4+6+9"), QStringLiteral("avg")});
    TCalculator &tape = **Tape;
    // Lines may go in except right after a rule line or on it.
    EXPECT_TRUE(LineGroupManager().CanInsertLineAt(&tape, 9));
    EXPECT_TRUE(LineGroupManager().CanInsertLineAt(&tape, 10));
    tape.InsertRows(2, 9, QStringLiteral("lgst"));
    ASSERT_EQ(Lines(), Join(Series, {"<|", " |", " |", "avg|5.000", ">|", " |"}));
    // A function with an argument takes the rows it needs below the line.
    MoveTo(9);
    ASSERT_EQ(Tape->Grid.Row(), 9);
    Enter({QStringLiteral("ZscoreFor 9")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), Join(Series, {"<|", " |ZscoreFor 9", Rule, "zscore|1.511716", " |", "avg|5.000", ">|", " |"}));
    EXPECT_TRUE(LineGroupManager().CanInsertLineAt(&tape, 9));
    EXPECT_FALSE(LineGroupManager().CanInsertLineAt(&tape, 10));
    EXPECT_FALSE(LineGroupManager().CanInsertLineAt(&tape, 11));
    // One without fills the line itself.
    MoveTo(12);
    ASSERT_EQ(Tape->Grid.Row(), 12);
    Enter({QStringLiteral("max")});
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(Lines(), Join(Series, {"<|", " |ZscoreFor 9", Rule, "zscore|1.511716", "max|9.00", "avg|5.000", ">|",
                                     " |"}));
    ExpectRecalculationAgrees();
}

// A call read from a document that its function refuses is reported when
// the group is recomputed; the other functions still show their results.
TEST_F(StatisticsGroupTape, RecalculationReportsAFunctionThatFails)
{
    NewGroupTape();
    const QString params = QStringLiteral("STYP=lgst");
    Tape->Build({{" ", "+2.00"},
                 {" ", "+4.00"},
                 {"=", "=========="},
                 {"T", "6.00"},
                 {"<", "", params},
                 {" ", "TrimMean 100", params},
                 {"=", "==========", params},
                 {"tmean", "9", params},
                 {"avg", "", params},
                 {">", "", params},
                 {" ", ""}});
    (*Tape)->Hooks().MarkLineGroupForRecalc(5);
    LineGroupManager().RecalcMarkedLineGroups(**Tape);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Statistical function at line T8 failed.  The argument for function \"TrimMean\" must "
                              "be a number between zero and one or a percentage between 0 and 100.",
                              ""}));
    EXPECT_EQ(Lines(), (Lines_t{" |+2.00", " |+4.00", Rule, "T|6.00", "<|", " |TrimMean 100", Rule, "tmean|",
                                "avg|3.000", ">|", " |"}));
}

TEST_F(StatisticsGroupTape, DeletingAFunctionsRows)
{
    NewGroupTape();
    Enter({QStringLiteral("2+4+4+6+9"), QStringLiteral("avg"), QStringLiteral("ZscoreFor 9")});
    TCalculator &tape = **Tape;
    ASSERT_EQ(Lines(), Join(Series, {"<|", "avg|5.000", " |ZscoreFor 9", Rule, "zscore|1.511716", ">|", " |"}));
    // One function's rows go, from any of them.
    EXPECT_TRUE(LineGroupManager().DeletesOneFunctionOnly(&tape, 11));
    EXPECT_FALSE(LineGroupManager().DeletesOneFunctionOnly(&tape, 8));
    EXPECT_TRUE(LineGroupManager().DeleteLineGroupAt(tape, 11));
    EXPECT_EQ(Lines(), Join(Series, {"<|", "avg|5.000", ">|", " |"}));
    // The last function takes the group with it.
    EXPECT_TRUE(LineGroupManager().DeleteLineGroupAt(tape, 9));
    EXPECT_EQ(Lines(), Join(Series, {" |"}));
    EXPECT_EQ(tape.Typing().GetRunningTotalValue(), 25.0L);
}

} // namespace
