// Group and grand totals: inserting them by keys and commands, their
// display modes, following a changed entry inside their range, their
// arithmetic and settings, and the keys a block refuses. After every
// scenario a full recalculation leaves the lines as they are.
#include "FakeTotalManager.h"
#include "TapeDriver.h"
#include "TotalScenario.h"

#include "qvCalObj_series.h"
#include "tMultMsg.h"

namespace {

const std::string Rule = TotalRule;

class TotalSeriesTest : public TTapeDriverTest {
protected:
    TotalSeriesTest() : Totals(*Tape, Tape.Mediator), Scenario(*Tape, [this] { RunPosted(); })
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
        Tape->SetTapeLetter(u't');
        Tape.Build({{" "}});
        Tape->Typing().ResetRunningTotal();
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
    }
    ~TotalSeriesTest() override
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
    }

    void RunPosted()
    {
        for (const TTapeDriver::TPosted &posted : Driver.DrainPosted()) {
            ++Scenario.Posted;
            // A wider column is the view's to show.
            if (!Driver.RunAsMainWindow(posted) && posted.Message != qvCalObj::UM_FitWidth)
                Unhandled.push_back(posted.Message);
        }
    }
    TTotalLines Lines() { return TotalScenarioLines(*Tape); }
    // A full recalculation of the tape leaves every line as it is.
    void ExpectRecalculationAgrees()
    {
        const TTotalLines before = Lines();
        Tape->Recalc().RecalculateAllSeries();
        EXPECT_EQ(Lines(), before);
    }
    TTotalSeriesBase &GroupSeries() { return static_cast<TTotalSeriesBase &>(Group()); }
    TTotalSeriesBase &GrandSeries() { return static_cast<TTotalSeriesBase &>(Grand()); }
    void Select(int row)
    {
        Driver.FocusEntry(row);
        ASSERT_TRUE(Tape->SelectCurrentSeries(row));
    }

    TFakeTotalManager Totals;
    TTotalScenario Scenario;
    std::vector<int> Unhandled;
};

const TTotalLines TwoSeries = {" |+12.00", " |+7.00", Rule, "T|19.00", "Z|0.00",
                               " |+3.00",  " |+4.00", Rule, "T|7.00",  "Z|0.00"};

TTotalLines Join(TTotalLines lines, const TTotalLines &more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// --- Inserting a group total in each display mode ----------------------------------------

TEST_F(TotalSeriesTest, AGroupTotalOverTwoSeriesInEachDisplayMode)
{
    struct TCase {
        const char *mode;
        bool counts;
        TTotalLines block;
    };
    const std::vector<TCase> cases = {
        {"SL", false, {"[|", "g|26.00", "]|"}},
        {"SL", true, {"[|", "g(2)|26.00", "]|"}},
        {"ST", false, {"[|", "T|+19.00", "T|+7.00", Rule, "g|26.00", "]|"}},
        {"ST", true, {"[|", "T|+19.00", "T|+7.00", Rule, "g(2)|26.00", "]|"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.counts ? " with counts" : ""));
        Tape.Build({{" "}});
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
        Tape.Calc->Settings().GroupTotalCreationMode = QString::fromLatin1(c.mode);
        Tape.Calc->Settings().ShowGroupTotalItemCount = c.counts;
        Scenario.TwoSeriesAndGroupTotal();
        EXPECT_EQ(Lines(), Join(Join(TwoSeries, c.block), {" |"}));
        EXPECT_EQ(Tape->Rows().GetRowParams(Tape->Rows().LastRow() - 1),
                  QStringLiteral("STYP=gro,TT=DE,%1SDP=2,TSD=%2,TSDS=V")
                      .arg(c.block.size() == 3 ? QStringLiteral("TU=D,") : QString(), QString::fromLatin1(c.mode)));
        EXPECT_EQ(Tape->FocusRow(), Tape->Rows().LastRow()) << "typing goes on below the block";
        EXPECT_EQ(Driver.Beeps, 0);
        EXPECT_EQ(Unhandled, std::vector<int>{});
        Unhandled.clear();
        ExpectRecalculationAgrees();
    }
}

TEST_F(TotalSeriesTest, AGrandTotalOverTwoGroups)
{
    struct TCase {
        const char *mode;
        TTotalLines block;
    };
    const std::vector<TCase> cases = {
        {"SL", {"{|", "G|32.75", "}|"}},
        {"GT", {"{|", "g|+26.00", "g|+6.75", Rule, "G|32.75", "}|"}},
        {"ST", {"{|", "T|+19.00", "T|+7.00", "T|+5.00", "T|+1.75", Rule, "G|32.75", "}|"}},
    };
    const TTotalLines groups = Join(TwoSeries, {"[|", "g|26.00", "]|", " |+5.00", Rule, "T|5.00", "Z|0.00",
                                                " |+1.50", " |+0.25", Rule, "T|1.75", "Z|0.00", "[|", "g|6.75",
                                                "]|"});
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.mode);
        Tape.Build({{" "}});
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
        Tape.Calc->Settings().GrandTotalCreationMode = QString::fromLatin1(c.mode);
        Scenario.TwoGroupsAndGrandTotal();
        EXPECT_EQ(Lines(), Join(Join(groups, c.block), {" |"}));
        EXPECT_EQ(Driver.Beeps, 0) << Driver.LastMessage().toStdString();
        ExpectRecalculationAgrees();
    }
}

// --- A changed entry inside the range ----------------------------------------------------------

TEST_F(TotalSeriesTest, AChangedEntryIsFollowedByItsGroupAndGrandTotals)
{
    struct TCase {
        const char *group;
        const char *grand;
        TTotalLines firstBlock;
        TTotalLines grandBlock;
    };
    const std::vector<TCase> cases = {
        {"SL", "SL", {"[|", "g|34.00", "]|"}, {"{|", "G|40.75", "}|"}},
        {"SL", "GT", {"[|", "g|34.00", "]|"}, {"{|", "g|+34.00", "g|+6.75", Rule, "G|40.75", "}|"}},
        {"ST", "GT",
         {"[|", "T|+27.00", "T|+7.00", Rule, "g|34.00", "]|"},
         {"{|", "g|+34.00", "g|+6.75", Rule, "G|40.75", "}|"}},
        {"ST", "ST",
         {"[|", "T|+27.00", "T|+7.00", Rule, "g|34.00", "]|"},
         {"{|", "T|+27.00", "T|+7.00", "T|+5.00", "T|+1.75", Rule, "G|40.75", "}|"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.grand);
        Tape.Build({{" "}});
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
        Tape.Calc->Settings().GroupTotalCreationMode = QString::fromLatin1(c.group);
        Tape.Calc->Settings().GrandTotalCreationMode = QString::fromLatin1(c.grand);
        Scenario.TwoGroupsAndGrandTotal();
        Scenario.Retype(1, QStringLiteral("20"));
        TTotalLines expected = {" |+20.00", " |+7.00", Rule, "T|27.00", "Z|0.00",
                                " |+3.00",  " |+4.00", Rule, "T|7.00",  "Z|0.00"};
        expected = Join(expected, c.firstBlock);
        expected = Join(expected, {" |+5.00", Rule, "T|5.00", "Z|0.00", " |+1.50", " |+0.25", Rule, "T|1.75",
                                   "Z|0.00"});
        expected = Join(expected, c.firstBlock.size() == 3
                                      ? TTotalLines{"[|", "g|6.75", "]|"}
                                      : TTotalLines{"[|", "T|+5.00", "T|+1.75", Rule, "g|6.75", "]|"});
        expected = Join(Join(expected, c.grandBlock), {" |"});
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(Driver.Beeps, 0) << Driver.LastMessage().toStdString();
        ExpectRecalculationAgrees();
    }
}

// --- Refusals of Insert Group Total and Insert Grand Total -------------------------------------------

TEST_F(TotalSeriesTest, InsertingATotalIsRefusedWhereItCannotStand)
{
    const QString grandAfterGroup = QStringLiteral("Cannot insert a grand total immediately before a group total.");
    struct TCase {
        const char *name;
        std::vector<TTapeLine> lines;
        int row;
        bool grand;
        QString message;
    };
    const std::vector<TTapeLine> seriesAndGroup = {
        {" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {"Z", "0.00"},
        {"[", "", "STYP=gro"}, {"g", "5.00", "STYP=gro"}, {"]", "", "STYP=gro,TSD=SL,TSDS=V,TT=DE,SDP=2"},
        {" ", ""},
    };
    std::vector<TTapeLine> seriesAndGrand = seriesAndGroup;
    seriesAndGrand[4] = {"{", "", "STYP=gra"};
    seriesAndGrand[5] = {"G", "5.00", "STYP=gra"};
    seriesAndGrand[6] = {"}", "", "STYP=gra,TSD=SL,TSDS=V,TT=DE,SDP=2"};
    std::vector<TTapeLine> groupBelow = {{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {"Z", "0.00"}};
    groupBelow.insert(groupBelow.end(), seriesAndGroup.begin(), seriesAndGroup.end() - 1);
    const std::vector<TCase> cases = {
        {"empty tape, group", {{" ", ""}}, 1, false, "Cannot insert a group total into an empty tape."},
        {"empty tape, grand", {{" ", ""}}, 1, true, "Cannot insert a grand total into an empty tape."},
        {"first series, group", {{" ", "+5.00"}, {" ", ""}}, 2, false,
         "Cannot insert a group total at the beginning of a tape."},
        {"first series, grand", {{" ", "+5.00"}, {" ", ""}}, 2, true,
         "Cannot insert a grand total at the beginning of a tape."},
        {"first line, grand", seriesAndGroup, 1, true, "Cannot insert a grand total at the beginning of a tape."},
        {"group before a group", groupBelow, 10, false,
         "Cannot insert a group total immediately before another group total."},
        {"grand before a group", groupBelow, 9, true, grandAfterGroup},
        {"group after a group", seriesAndGroup, 8, false,
         "Cannot insert a group total immediately after a grand total or another group total."},
        {"group after a grand", seriesAndGrand, 8, false,
         "Cannot insert a group total immediately after a grand total or another group total."},
        {"grand after a grand", seriesAndGrand, 8, true,
         "Cannot insert a grand total immediately after another grand total."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Build(c.lines);
        Select(c.row);
        const TTotalLines before = Lines();
        const int beeps = Driver.Beeps;
        EXPECT_FALSE(c.grand ? Tape->InsertGrandTotal(c.row) : Tape->InsertGroupTotal(c.row));
        EXPECT_EQ(Driver.LastMessage().toStdString(), c.message.toStdString());
        EXPECT_EQ(Driver.Beeps, beeps + 1);
        EXPECT_EQ(Lines(), before);
    }
}

TEST_F(TotalSeriesTest, WithoutTotalsToIncludeNothingIsInserted)
{
    Tape.Build({{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {"Z", "0.00"}, {" ", ""}});
    Select(5);
    Totals.AnswerNothing = true;
    const TTotalLines before = Lines();
    EXPECT_FALSE(Tape->InsertGroupTotal(5));
    EXPECT_EQ(Driver.LastMessage().toStdString(), "There are no totals to include in a group total inserted at this point.");
    EXPECT_FALSE(Tape->InsertGrandTotal(5));
    EXPECT_EQ(Driver.LastMessage().toStdString(), "There are no totals to include in a grand total inserted at this point.");
    EXPECT_EQ(Driver.Beeps, 2);
    EXPECT_EQ(Lines(), before);
}

TEST_F(TotalSeriesTest, SilentRefusals)
{
    Tape.Build({{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {"Z", "0.00"}, {" ", ""}});
    Select(5);
    const TTotalLines before = Lines();
    Tape.Calc->Settings().GroupTotalCreationMode = QStringLiteral("GT");
    EXPECT_FALSE(Tape->InsertGroupTotal(5)) << "a group total has no itemised-by-groups mode";
    EXPECT_FALSE(Tape->InsertGroupTotal(99)) << "outside the tape";
    Tape.Mediator.Remove(QStringLiteral("TotalMgr_DetermineTotalSeriesContent"));
    Tape.Calc->Settings().GroupTotalCreationMode = QStringLiteral("SL");
    EXPECT_FALSE(Tape->InsertGroupTotal(5)) << "no total manager";
    EXPECT_EQ(Driver.Beeps, 0);
    EXPECT_EQ(Lines(), before);
}

// A group total inserted between series: the group total below it now
// covers only what follows, and both are right at once.
TEST_F(TotalSeriesTest, AGroupTotalInsertedAboveAnotherSplitsItsRange)
{
    Scenario.TwoSeriesAndGroupTotal();
    Select(6);
    ASSERT_TRUE(Tape->InsertGroupTotal(6));
    EXPECT_EQ(Lines(), (TTotalLines{" |+12.00", " |+7.00", Rule, "T|19.00", "Z|0.00", "[|", "g|19.00", "]|",
                                    " |+3.00", " |+4.00", Rule, "T|7.00", "Z|0.00", "[|", "g|7.00", "]|", " |"}));
    EXPECT_EQ(Tape->FocusRow(), 7) << "the new total line";
    EXPECT_EQ(Tape->CurrentSeries(), &Group());
    ExpectRecalculationAgrees();
}

// A new series inside the range of itemised blocks: they list it at once.
TEST_F(TotalSeriesTest, ANewSeriesInsideTheRangeIsListedAtOnce)
{
    Tape.Calc->Settings().GroupTotalCreationMode = QStringLiteral("ST");
    Tape.Calc->Settings().GrandTotalCreationMode = QStringLiteral("ST");
    Scenario.TwoGroupsAndGrandTotal();
    Select(6);
    ASSERT_TRUE(Tape->InsertNewSeries());
    const TTotalLines lines = Lines();
    EXPECT_EQ(TTotalLines(lines.begin() + 4, lines.begin() + 23),
              (TTotalLines{"Z|0.00", " |+0.00", Rule, "T|0.00", "Z|0.00", " |+3.00", " |+4.00", Rule, "T|7.00",
                           "Z|0.00", "[|", "T|+19.00", "T|+0.00", "T|+7.00", Rule, "g|26.00", "]|", " |+5.00", Rule}));
    EXPECT_EQ(TTotalLines(lines.end() - 10, lines.end()),
              (TTotalLines{"{|", "T|+19.00", "T|+0.00", "T|+7.00", "T|+5.00", "T|+1.75", Rule, "G|32.75", "}|", " |"}));
    ExpectRecalculationAgrees();
}

// --- Display modes ------------------------------------------------------------------------------

TEST_F(TotalSeriesTest, EnterCyclesTheDisplayModesOfABlock)
{
    Scenario.TwoGroupsAndGrandTotal();
    const int grand = Tape->Rows().LastRow() - 2;
    Select(grand);
    const TTotalLines typed = Lines();
    const TTotalLines above(typed.begin(), typed.end() - 4);
    const std::vector<TTotalLines> cycle = {
        {"{|", "g|+26.00", "g|+6.75", Rule, "G|32.75", "}|"},
        {"{|", "T|+19.00", "T|+7.00", "T|+5.00", "T|+1.75", Rule, "G|32.75", "}|"},
        {"{|", "G|32.75", "}|"},
    };
    for (const TTotalLines &block : cycle) {
        Scenario.Keys(QStringLiteral("\r"));
        EXPECT_EQ(Lines(), Join(Join(above, block), {" |"}));
        EXPECT_EQ(Tape->Rows().GetLineCode(Tape->FocusRow()).left(1), QStringLiteral("G")) << "focus on the total";
        ExpectRecalculationAgrees();
    }
    // A group total alternates between its two modes.
    Select(13);
    Scenario.Keys(QStringLiteral("\r"));
    TTotalLines lines = Lines();
    EXPECT_EQ(TTotalLines(lines.begin() + 10, lines.begin() + 16),
              (TTotalLines{"[|", "T|+19.00", "T|+7.00", Rule, "g|26.00", "]|"}));
    Scenario.Keys(QStringLiteral("\r"));
    lines = Lines();
    EXPECT_EQ(TTotalLines(lines.begin() + 10, lines.begin() + 13), (TTotalLines{"[|", "g|26.00", "]|"}));
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(TotalSeriesTest, ShowAsCommandsActOnlyOnTheirKind)
{
    Scenario.TwoSeriesAndGroupTotal();
    Select(12);
    const TTotalLines before = Lines();
    Tape->EditCommands().ShowGrandTotalItemizedBySeries();
    Tape->EditCommands().ShowGroupTotalAsSingleLine();
    EXPECT_EQ(Lines(), before) << "another kind, and the mode already shown";
    Tape->EditCommands().ShowGroupTotalItemizedBySeries();
    EXPECT_EQ(Lines().size(), before.size() + 3);
    EXPECT_EQ(GroupSeries().DisplayMode, QStringLiteral("ST"));
    Tape->EditCommands().ShowGroupTotalAsSingleLine();
    EXPECT_EQ(Lines(), before);
    Totals.AnswerNothing = true;
    Tape->EditCommands().ShowGroupTotalItemizedBySeries();
    EXPECT_EQ(Lines(), before) << "no content: the block keeps its mode";
    EXPECT_EQ(GroupSeries().DisplayMode, QStringLiteral("SL"));
}

// --- Keys on a block --------------------------------------------------------------------------------

TEST_F(TotalSeriesTest, KeysOnABlockAreRefused)
{
    Scenario.TwoSeriesAndGroupTotal();
    const TTotalLines before = Lines();
    struct TCase {
        int row;
        QChar key;
        QString message;
    };
    const QString change = QStringLiteral("Cannot change the contents of the entries column in a group total line.");
    const QString erase = QStringLiteral("Cannot delete characters from a group total line entries column.");
    const std::vector<TCase> cases = {
        {12, u'5', change}, {11, u'+', change}, {12, QChar(8), erase}, {13, QChar(8), erase}, {13, u'7', change},
    };
    for (const TCase &c : cases) {
        Select(c.row);
        QChar key = c.key;
        bool consumed = false;
        const int beeps = Driver.Beeps;
        EXPECT_TRUE(Group().KeyPressNotEditing(key, consumed));
        EXPECT_TRUE(consumed);
        EXPECT_TRUE(key.isNull());
        EXPECT_EQ(Driver.LastMessage().toStdString(), c.message.toStdString());
        EXPECT_EQ(Driver.Beeps, beeps + 1);
    }
    // An operator key on the closing line is left to start a new series.
    Select(13);
    QChar plus = u'+';
    bool consumed = false;
    EXPECT_FALSE(Group().KeyPressNotEditing(plus, consumed));
    EXPECT_EQ(plus, u'+');
    // Tab does nothing and says nothing.
    QChar tab = QChar(9);
    qvMsgSto::SetLastBeepMessage(QString());
    EXPECT_TRUE(Group().KeyPressNotEditing(tab, consumed));
    EXPECT_TRUE(Driver.LastMessage().isEmpty());
    EXPECT_EQ(Lines(), before);
    // Insert Line on the opening line asks for a new series before the block.
    Select(11);
    Driver.DrainPosted();
    EXPECT_TRUE(Group().InsertLine());
    ASSERT_EQ(Driver.Posted.size(), 1u);
    EXPECT_EQ(Driver.Posted[0].Message, qvCalObj::UM_InsertSeries);
    Select(12);
    EXPECT_FALSE(Group().InsertLine());
    EXPECT_EQ(Driver.Posted.size(), 1u);
    // Deleting a line of a block asks for the deletion of the whole block.
    EXPECT_TRUE(Group().DeleteLine());
    ASSERT_EQ(Driver.Posted.size(), 2u);
    EXPECT_EQ(Driver.Posted[1].Message, qvCalObj::UM_DeleteSeriesWithLine);
    EXPECT_EQ(Lines(), before);
}

// --- Arithmetic --------------------------------------------------------------------------------------

TTotalSeriesContentList Content(const std::vector<std::pair<int, QString>> &items)
{
    TTotalSeriesContentList list;
    int row = 1;
    for (const auto &item : items)
        list.Add(TTotalSeriesContentListItem{u't', row++, QString(), item.first, QStringLiteral("T"), item.second});
    return list;
}

TEST_F(TotalSeriesTest, ContentIsSummedWithItsSigns)
{
    struct TCase {
        const char *name;
        std::vector<std::pair<int, QString>> items;
        QString totalType;
        int decimals;
        bool ok;
        long double sum;
    };
    const std::vector<TCase> cases = {
        {"empty", {}, "DE", 2, true, 0.0L},
        {"a minus sign subtracts", {{2, "20.00"}, {2, "-12.5"}}, "DE", 2, true, 7.5L},
        {"a plus sign adds", {{2, "+1.25"}, {2, "1,000.00"}}, "DE", 2, true, 1001.25L},
        {"fractions", {{0, "1 1/2"}, {0, "1/4"}}, "DE", 2, true, 1.5L},
        {"hours and minutes in seconds", {{0, "1:30"}, {0, "0:45"}}, "T2", 4, true, 8100.0L},
        {"past the capacity", {{2, "1E4932"}, {2, "1E4932"}}, "DE", 99, false, 0.0L},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        long double sum = -1.0L;
        QString msg;
        EXPECT_EQ(GroupSeries().SumContent(Content(c.items), c.totalType, c.decimals, sum, msg), c.ok);
        EXPECT_EQ(sum, c.sum);
        EXPECT_EQ(msg, c.ok ? QString() : QStringLiteral("Total exceeds the calculator's capacity."));
    }
}

TEST_F(TotalSeriesTest, DerivedDecimalsComeFromTheContent)
{
    struct TCase {
        std::vector<std::pair<int, QString>> items;
        int decimals;
    };
    const std::vector<TCase> cases = {
        {{}, 0},
        {{{2, "1.00"}, {4, "1.0000"}}, 4},
        {{{0, "1:30"}}, 4},
        {{{0, "-1:30:15"}, {2, "1.00"}}, 6},
        {{{0, "12"}}, 0},
        {{{16, "1"}}, 16},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TTotalSeriesBase::MaxContentDecimals(Content(c.items)), c.decimals);
    struct TText {
        const char *text;
        bool value;
    };
    for (const TText &t : std::vector<TText>{{"", false}, {"+", false}, {"-", false}, {"5", true}, {"+-", false},
                                             {"+5", true}, {"-12", true}})
        EXPECT_EQ(GroupSeries().IsContentValueText(QString::fromLatin1(t.text)), t.value) << t.text;
}

TEST_F(TotalSeriesTest, AnOverflowingInsertKeepsTheBlockWithAZeroTotal)
{
    Tape.Build({{" ", "1E4932"}, {"=", "=========="}, {"T", "1E4932"}, {"Z", "0", "SDP=99"},
                {" ", "1E4932"}, {"=", "=========="}, {"T", "1E4932"}, {"Z", "0", "SDP=99"}, {" ", ""}});
    Select(9);
    ASSERT_TRUE(Tape->InsertGroupTotal(9));
    EXPECT_EQ(Driver.LastMessage().toStdString(), "Group Total exceeds the calculator's capacity.");
    EXPECT_EQ(Tape->Rows().GetEntryText(10), QStringLiteral("0"));
}

// --- Settings of a block -------------------------------------------------------------------------------

TEST_F(TotalSeriesTest, DecimalPlacesOfABlockAreFixedAndReset)
{
    Scenario.TwoSeriesAndGroupTotal();
    Select(12);
    TTotalSeriesBase &group = GroupSeries();
    EXPECT_FALSE(group.SetDecimalPlaces(16));
    EXPECT_TRUE(group.SetDecimalPlaces(3));
    EXPECT_EQ(Tape->Rows().GetEntryText(12), QStringLiteral("26.000"));
    EXPECT_EQ(group.DecimalsSource, QStringLiteral("F"));
    EXPECT_TRUE(Tape->CanResetGroupTotalDecimals());
    ExpectRecalculationAgrees();
    EXPECT_TRUE(group.SetDecimalPlaces(99));
    EXPECT_EQ(Tape->Rows().GetEntryText(12), QStringLiteral("26"));
    Tape->Recalc().RefreshTotalSeries();
    EXPECT_EQ(group.DecimalsSource, QStringLiteral("V"));
    EXPECT_EQ(group.DecimalPlaces, 2);
    EXPECT_EQ(Tape->Rows().GetEntryText(12), QStringLiteral("26.00"));
    EXPECT_FALSE(group.SetTotalType(QStringLiteral("XX")));
    EXPECT_TRUE(group.SetTotalType(QStringLiteral("SC")));
    EXPECT_EQ(Tape->Rows().GetEntryText(12), QStringLiteral("2.6E1"));
}

// Totals of time series: the block adds hours in its decimals, or times
// under a time total type.
TEST_F(TotalSeriesTest, TimeTotalsInABlock)
{
    Tape.Build({{" ", "+01:30"}, {"=", "=========="}, {"T", "01:30"}, {"Z", "0.00", "SDP=2,TT=T2"},
                {" ", "+00:45"}, {"=", "=========="}, {"T", "00:45"}, {"Z", "0.00", "SDP=2,TT=T2"}, {" ", ""}});
    Select(9);
    ASSERT_TRUE(Tape->InsertGroupTotal(9));
    EXPECT_EQ(Tape->Rows().GetEntryText(10).toStdString(), "2.25");
    Select(10);
    ASSERT_TRUE(GroupSeries().SetTotalType(QStringLiteral("T2")));
    EXPECT_EQ(Tape->Rows().GetEntryText(10).toStdString(), "02:15");
    ASSERT_TRUE(GroupSeries().SetTotalType(QStringLiteral("T3")));
    EXPECT_EQ(Tape->Rows().GetEntryText(10).toStdString(), "02:15:00");
    ExpectRecalculationAgrees();
}

} // namespace
