// A change typed into a line inside the tape and not completed, while a
// command recalculates, rewrites or reads the tape: the totals and what
// leaves the line take the entry as it was last completed, the typed text
// stays as typed, Esc gives the line back with totals that already match,
// and Enter completes the change as usual.
#include "FocusLineFixture.h"

#include <QTemporaryDir>

namespace {

const std::string Rule = "=|==========";

// The main tape holds 1 + 7 = 8; line 2's number is typed over with 5 and
// left open, as Up to the line and "5" leave it.
class TypedChangeTest : public TFocusLineTest {
protected:
    void SetUp() override
    {
        TFocusLineTest::SetUp();
        Keys.Type(*Main, QStringLiteral("1+7"), true);
        ClearMessage();
    }

public:
    void TypeOverNumber(TCalculator &tape, int line, const QString &text, bool enter = false)
    {
        TypeOver(tape, line, text, enter, true);
    }
    void Key(TCalculator &tape, int key, const QString &text) { tape.Grid().HandleKey(key, 0, text); }
};

// A command run while main line 2 reads "+5": the tape it leaves, the line
// Esc gives back, and the tape once Enter completes the change.
struct TTypedRoad {
    const char *name;
    void (*prepare)(TypedChangeTest &); // before the typing, or none
    void (*command)(TypedChangeTest &);
    std::vector<std::string> during;
    std::string restored;
    std::vector<std::string> completed;
};

void PrintTo(const TTypedRoad &road, std::ostream *os)
{
    *os << road.name;
}

class TypedChangeRoadTest : public TypedChangeTest, public ::testing::WithParamInterface<TTypedRoad> {};

TEST_P(TypedChangeRoadTest, TotalsFollowTheCompletedEntryAndTheTypedTextStays)
{
    const TTypedRoad &road = GetParam();
    if (road.prepare)
        road.prepare(*this);
    TypeOverNumber(*Main, 2, QStringLiteral("5"));
    ASSERT_EQ(Lines(*Main)[1], " |+5");

    road.command(*this);
    Focus(*Main, 2);
    EXPECT_EQ(Lines(*Main), road.during) << Message();
    TExtInplaceEdit *editor = Main->Grid().InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Text(), QStringLiteral("+5"));

    // Esc: the line as last completed, beside totals that count it.
    Key(*Main, VK_ESCAPE, QStringLiteral("\x1b"));
    std::vector<std::string> restored = road.during;
    restored[1] = " |" + road.restored;
    EXPECT_EQ(Lines(*Main), restored);
    ExpectRecalculationKeepsTapes(*Doc, "after Esc");

    // Typed again and completed: the change as Enter always completes it.
    TypeOverNumber(*Main, 2, QStringLiteral("5"), true);
    EXPECT_EQ(Lines(*Main), road.completed) << Message();
}

// Aux A's total 2 pasted as a link destination at main line 1, before
// the 1 there.
void LinkAuxTotalToMainLine1(TypedChangeTest &t)
{
    t.Keys.Type(*t.Aux, QStringLiteral("1+1"), true);
    t.Focus(*t.Aux, 4);
    EXPECT_TRUE(t.Doc->Commands().CopyAsLinkSource());
    t.Focus(*t.Main, 1);
    EXPECT_TRUE(t.Doc->Commands().PasteAsLinkDest());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, TypedChangeRoadTest,
    ::testing::Values(
        TTypedRoad{"TheRoundingMethod", nullptr, [](TypedChangeTest &t) { t.Doc->Commands().SetRoundingMethod(1); },
                   {" |+1.00", " |+5", Rule, "T|8.00", " |"}, "+7.00",
                   {" |+1.00", " |+5.00", Rule, "T|6.00", " |"}},
        TTypedRoad{"DecimalPlaces", nullptr, [](TypedChangeTest &t) { t.Doc->Commands().SpecifyTapeDecimalPlaces(3); },
                   {" |+1.000", " |+5", Rule, "T|8.000", " |"}, "+7.000",
                   {" |+1.000", " |+5.000", Rule, "T|6.000", " |"}},
        TTypedRoad{"RadiansForTheSeries", nullptr, [](TypedChangeTest &t) { t.Doc->Commands().SpecifyTapeTrigUnits(u'R'); },
                   {" |+1.00", " |+5", Rule, "T|8.00", " |"}, "+7.00",
                   {" |+1.00", " |+5.00", Rule, "T|6.00", " |"}},
        TTypedRoad{"ThousandSeparators", nullptr, [](TypedChangeTest &t) { t.Doc->Commands().SetThousandSeparators(true); },
                   {" |+1.00", " |+5", Rule, "T|8.00", " |"}, "+7.00",
                   {" |+1.00", " |+5.00", Rule, "T|6.00", " |"}},
        TTypedRoad{"SeriesItemCounts", nullptr,
                   [](TypedChangeTest &t) { t.Doc->Commands().SetCurrentTapeSeriesTotalItemCountState(true); },
                   {" |+1.00", " |+5", Rule, "T(2)|8.00", " |"}, "+7.00",
                   {" |+1.00", " |+5.00", Rule, "T(2)|6.00", " |"}},
        // Main line 1 takes Aux A's total 2 before it; Aux A's line 1 then
        // becomes 3 and main line 1 takes 4.
        TTypedRoad{"ALinkedChangeFromAnotherTape", LinkAuxTotalToMainLine1,
                   [](TypedChangeTest &t) { t.TypeOverNumber(*t.Aux, 1, QStringLiteral("3"), true); },
                   {" |+4.00", " |+5", " |+7.00", Rule, "T|12.00", " |"}, "+1.00",
                   {" |+4.00", " |+5.00", " |+7.00", Rule, "T|16.00", " |"}},
        // The typed line added to memory: memory takes 7.
        TTypedRoad{"MemPlusEntry", nullptr,
                   [](TypedChangeTest &t) {
                       t.Doc->Side().MemPlusEntry();
                       EXPECT_EQ(TGridKeys::Lines(*t.Doc->MemoryTape()).front(), " |+7.00");
                   },
                   {" |+1.00", " |+5", Rule, "T|8.00", " |"}, "+7.00",
                   {" |+1.00", " |+5.00", Rule, "T|6.00", " |"}}),
    [](const ::testing::TestParamInfo<TTypedRoad> &info) { return std::string(info.param.name); });

// The fault as it was found: "e" typed over the number, the rounding method
// changed, Esc.
TEST_F(TypedChangeTest, AnUnfinishedTextIsNotCountedAsZeroByARecalculation)
{
    TypeOverNumber(*Main, 2, QStringLiteral("e"));
    Doc->Commands().SetRoundingMethod(1);
    EXPECT_EQ(Lines(*Main), (std::vector<std::string>{" |+1.00", " |+e", Rule, "T|8.00", " |"}));
    Key(*Main, VK_ESCAPE, QStringLiteral("\x1b"));
    EXPECT_EQ(Lines(*Main), (std::vector<std::string>{" |+1.00", " |+7.00", Rule, "T|8.00", " |"}));
}

// The caret stays where typing left it, so that the next key goes on with
// the typed number.
TEST_F(TypedChangeTest, TheCaretStaysWhereTypingLeftIt)
{
    TypeOverNumber(*Main, 2, QStringLiteral("5"));
    Doc->Commands().SpecifyTapeDecimalPlaces(3);
    Keys.Type(*Main, QStringLiteral("0"), true);
    EXPECT_EQ(Lines(*Main), (std::vector<std::string>{" |+1.000", " |+50.000", Rule, "T|51.000", " |"}));
}

// A line the user did not type into is rewritten by the recalculation as
// before, and remembered as rewritten.
TEST_F(TypedChangeTest, AnUntypedFocusLineIsRewrittenAsBefore)
{
    Focus(*Main, 2);
    Doc->Commands().SpecifyTapeDecimalPlaces(3);
    EXPECT_EQ(Lines(*Main), (std::vector<std::string>{" |+1.000", " |+7.000", Rule, "T|8.000", " |"}));
    ClearMessage();
    Key(*Main, VK_UP, QString());
    EXPECT_EQ(Main->CurrentLineNumber(), 1);
    EXPECT_EQ(Message(), "");
}

// The document saved while line 2 is being changed holds the line as
// completed beside its total, and reopens with the same lines.
TEST_F(TypedChangeTest, ASaveWritesTheLineAsLastCompleted)
{
    TypeOverNumber(*Main, 2, QStringLiteral("5"));
    Doc->Commands().SetRoundingMethod(1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("typed.tlv"));
    const TDocumentFileResult saved = Doc->FileIO().SaveToFile(file);
    ASSERT_TRUE(saved.Done) << saved.Message.toStdString();
    EXPECT_EQ(Lines(*Main)[1], " |+5") << "the typed text stays on screen";

    auto reopened = NewDocument(2, QStringLiteral("Untitled(2)"));
    const TDocumentFileResult read = reopened->FileIO().LoadFromFile(file);
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    EXPECT_EQ(Lines(reopened->MainTape()), (std::vector<std::string>{" |+1.00", " |+7.00", Rule, "T|8.00", " |"}));
}

} // namespace
