// The focus line of a tape when something other than typing into it
// rewrites it: a linked change from another tape (to a total, a line
// group, a group total, the destination itself), the side and memory
// tapes, decimal places and the rounding method. Leaving the line, or
// copying the tape, takes none of that for a change to complete; a change
// the user typed into the line is still completed when the focus leaves.
#include "FocusLineFixture.h"

namespace {

// The main tape holds two series, 1 + 2 and 7 + 8, with a blank line
// inserted at line 2 for a value from elsewhere; the auxiliary tape holds
// 1 + 1 with its total at line 4.
class FocusEntryTest : public TFocusLineTest {
protected:
    void SetUp() override
    {
        TFocusLineTest::SetUp();
        Memory = Doc->MemoryTape();
        Keys.Type(*Main, QStringLiteral("1+2"), true);
        Command(*Main, "ZeroTotal");
        Keys.Type(*Main, QStringLiteral("7+8"), true);
        Keys.Type(*Aux, QStringLiteral("1+1"), true);
        Focus(*Main, 2);
        Command(*Main, "InsertLine");
        ClearMessage();
    }

public:
    // Edit > Copy Line As Link Source on the auxiliary tape's total, Edit >
    // Paste Line As Link Destination on main line 2.
    void LinkAuxTotalToMainLine2()
    {
        Focus(*Aux, 4);
        EXPECT_TRUE(Doc->Commands().CopyAsLinkSource()) << Message();
        Focus(*Main, 2);
        EXPECT_TRUE(Doc->Commands().PasteAsLinkDest()) << Message();
    }
    static std::string Entry(const TCalculator &tape, int line)
    {
        return tape.Rows().GetEntryText(tape.Rows().RowOfLineNumber(line)).toStdString();
    }

    TCalculator *Memory = nullptr;
};

enum class TFocusTape { Main, Memory, Aux };

// A road to the focus line: what gives the line its value from elsewhere,
// the tape and line that hold the focus, what then rewrites that line, and
// its entry before and after.
struct TRoad {
    const char *name;
    void (*prepare)(FocusEntryTest &);
    TFocusTape tape;
    int line;
    void (*change)(FocusEntryTest &);
    const char *before;
    const char *after;
};

void PrintTo(const TRoad &road, std::ostream *os)
{
    *os << road.name;
}

class FocusEntryRoadTest : public FocusEntryTest, public ::testing::WithParamInterface<TRoad> {
protected:
    TCalculator &TapeOf(TFocusTape kind)
    {
        return kind == TFocusTape::Main ? *Main : kind == TFocusTape::Aux ? *Aux : *Memory;
    }
};

TEST_P(FocusEntryRoadTest, LeavingTheRewrittenLineOrCopyingTheTapeChangesNothing)
{
    const TRoad &road = GetParam();
    road.prepare(*this);
    TCalculator &tape = TapeOf(road.tape);
    Focus(tape, road.line);
    ASSERT_EQ(Entry(tape, road.line), road.before) << Message();
    road.change(*this);
    Focus(tape, road.line);
    ASSERT_EQ(Entry(tape, road.line), road.after) << Message();
    ClearMessage();
    const auto lines = Lines(tape);

    Command(tape, "TapeCopy");
    EXPECT_EQ(Message(), "") << "copying the tape";
    tape.Grid().HandleKey(VK_UP, 0, QString());
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(tape.CurrentLineNumber(), road.line - 1);
    EXPECT_EQ(Lines(tape), lines);
}

// Aux A's total linked to main line 2, and a group total at main line 13
// over both main series.
void GroupTotalOfBothMainSeries(FocusEntryTest &t)
{
    t.LinkAuxTotalToMainLine2();
    t.Focus(*t.Main, 11);
    t.Command(*t.Main, "ZeroTotal");
    t.Focus(*t.Main, 12);
    t.Command(*t.Main, "InsertGroupTotal");
}

INSTANTIATE_TEST_SUITE_P(
    Roads, FocusEntryRoadTest,
    ::testing::Values(
        // Aux line 1 becomes 3: main line 2 takes 4.00 and its total 7.00.
        TRoad{"ALinkedChangeToTheTotalUnderTheFocus",
              [](FocusEntryTest &t) { t.LinkAuxTotalToMainLine2(); }, TFocusTape::Main, 5,
              [](FocusEntryTest &t) { t.TypeOver(*t.Aux, 1, QStringLiteral("3")); }, "5.00", "7.00"},
        TRoad{"ALinkedChangeToTheDestinationUnderTheFocus",
              [](FocusEntryTest &t) { t.LinkAuxTotalToMainLine2(); }, TFocusTape::Main, 2,
              [](FocusEntryTest &t) { t.TypeOver(*t.Aux, 1, QStringLiteral("3")); }, "+2.00", "+4.00"},
        // Main line 2 feeds feet and inches: the line group's result.
        TRoad{"ALinkedChangeToALineGroupUnderTheFocus",
              [](FocusEntryTest &t) {
                  t.LinkAuxTotalToMainLine2();
                  t.Focus(*t.Main, 3);
                  t.Command(*t.Main, "InsertLine");
                  t.Keys.Type(*t.Main, QStringLiteral("FeetAsFeetInches"), true);
              },
              TFocusTape::Main, 7, [](FocusEntryTest &t) { t.TypeOver(*t.Aux, 1, QStringLiteral("3")); },
              "2 ft  0.000 in", "4 ft  0.000 in"},
        // A group total of both main series.
        TRoad{"ALinkedChangeToAGroupTotalUnderTheFocus",
              GroupTotalOfBothMainSeries,
              TFocusTape::Main, 13, [](FocusEntryTest &t) { t.TypeOver(*t.Aux, 1, QStringLiteral("3")); }, "20.00",
              "22.00"},
        // Configure Tape's decimal places on the group total itself.
        TRoad{"DecimalPlacesOfAGroupTotalUnderTheFocus",
              GroupTotalOfBothMainSeries,
              TFocusTape::Main, 13, [](FocusEntryTest &t) { t.Doc->Commands().SpecifyTapeDecimalPlaces(3); }, "20.00",
              "20.000"},
        // The auxiliary tape's 1.40 + 1.40 shown without decimals: 1 + 1.
        TRoad{"DecimalPlacesOfTheTapeThatFeedsIt",
              [](FocusEntryTest &t) {
                  t.TypeOver(*t.Aux, 1, QStringLiteral("1.4"));
                  t.TypeOver(*t.Aux, 2, QStringLiteral("1.4"));
                  t.LinkAuxTotalToMainLine2();
              },
              TFocusTape::Main, 5,
              [](FocusEntryTest &t) {
                  t.Focus(*t.Aux, 1);
                  t.Doc->Commands().SpecifyTapeDecimalPlaces(0);
              },
              "5.80", "5.00"},
        // Side 4 + 5 into main line 2, then side line 1 becomes 6.
        TRoad{"EndSideCalcWithLinkThenTheSideTapeChanged",
              [](FocusEntryTest &t) {
                  t.Focus(*t.Main, 2);
                  t.Doc->Side().BeginSide();
                  t.Keys.Type(*t.Side, QStringLiteral("4+5"), true);
                  t.Doc->Side().EndSideLink();
              },
              TFocusTape::Main, 5, [](FocusEntryTest &t) { t.TypeOver(*t.Side, 1, QStringLiteral("6")); }, "12.00",
              "14.00"},
        // Memory holds aux line 1; its total recalled with link into main
        // line 2; aux line 2 added to memory.
        TRoad{"MemoryTotalRecalledWithLinkThenMemPlusEntry",
              [](FocusEntryTest &t) {
                  t.Focus(*t.Aux, 1);
                  t.Doc->Side().MemPlusEntry();
                  t.Focus(*t.Main, 2);
                  t.Doc->Side().MemTotalToEntryLink();
              },
              TFocusTape::Main, 5,
              [](FocusEntryTest &t) {
                  t.Focus(*t.Aux, 2);
                  t.Doc->Side().MemPlusEntry();
              },
              "4.00", "5.00"},
        // Main line 1 stored into memory with link, then changed to 4: the
        // memory tape's own total under its focus.
        TRoad{"AnEntryStoredIntoMemoryWithLinkThenChanged",
              [](FocusEntryTest &t) {
                  t.TypeOver(*t.Main, 2, QStringLiteral("5"));
                  t.Focus(*t.Main, 1);
                  t.Doc->Side().MemPlusEntryLink();
              },
              TFocusTape::Memory, 3, [](FocusEntryTest &t) { t.TypeOver(*t.Main, 1, QStringLiteral("4")); }, "1.00",
              "4.00"},
        // 1.25 X 0.5 = 0.625 rounds up to 0.63 and half to even to 0.62.
        TRoad{"TheRoundingMethodChanged",
              [](FocusEntryTest &t) {
                  t.TypeOver(*t.Main, 2, QStringLiteral("*0.5"));
                  t.TypeOver(*t.Main, 1, QStringLiteral("1.25"));
              },
              TFocusTape::Main, 7, [](FocusEntryTest &t) { t.Doc->Commands().SetRoundingMethod(1); }, "2.63",
              "2.62"}),
    [](const ::testing::TestParamInfo<TRoad> &info) { return std::string(info.param.name); });

// Main line 3 typed over with X2 and left open; a linked change then
// recalculates its series. Leaving the line completes the typed change:
// the multiplicative entry takes its subtotal before it.
TEST_F(FocusEntryTest, AChangeTypedIntoTheFocusLineIsStillCompletedWhenTheFocusLeaves)
{
    LinkAuxTotalToMainLine2();
    TypeOver(*Main, 3, QStringLiteral("2"), false);
    Main->Grid().HandleKey(VK_HOME, 0, QString());
    Keys.Type(*Main, QStringLiteral("*"));
    ASSERT_EQ(Entry(*Main, 3), "X2");
    TypeOver(*Aux, 1, QStringLiteral("3"));
    ASSERT_EQ(Entry(*Main, 2), "+4.00");
    Focus(*Main, 3);
    ClearMessage();

    Main->Grid().HandleKey(VK_UP, 0, QString());
    EXPECT_EQ(Message(), "");
    const std::string rule = "=|==========";
    EXPECT_EQ(Lines(*Main), (std::vector<std::string>{" |+1.00", " |+4.00", rule, "S|5.00", " |X2.00", rule, "T|10.00",
                                                      "Z|0.00", " |+7.00", " |+8.00", rule, "T|15.00", " |"}));
}

} // namespace
