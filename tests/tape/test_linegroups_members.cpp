// The one-function line groups: the texts of their value and result rows,
// computed from the line above each group.
#include "LineGroupFixture.h"

namespace {

// Each table test here lays out one source line with a finished but blank group below it, marks
// that group as out of date, recomputes it and compares the row texts. Nothing is typed, so these
// tests cover the recomputation path alone. The tests that need another layout build their own
// tape and follow the same order: build, mark, recompute, read.
class TLineGroupMembers : public TLineGroupTapeTest {
protected:
    // A group of the function under a line with the entry, recomputed as
    // the tape has it recomputed after a change; the value and result rows.
    std::pair<QString, QString> Compute(const QString &call, const QString &source, int decimals = -1)
    {
        // The call may carry an argument after a space, and only the part before it is a function
        // name: "FeetAsFeetInches 16" is looked up as "FeetAsFeetInches".
        TFunctionBase *function = Typed.FindFunction(call.section(u' ', 0, 0));
        EXPECT_NE(function, nullptr) << call.toStdString();
        // EXPECT_NE records the failure but lets the code run on, and a gtest ASSERT cannot be
        // used in a function that returns a value, so this return keeps the null pointer from
        // being used below.
        if (!function)
            return {};
        // Each row from "<" to ">" carries the group's id in its parameters, while the source line
        // above and the line below stay outside the group.
        const QString params = QStringLiteral("STYP=") + function->LineGroupId;
        const QString last = decimals < 0 ? QString() : QStringLiteral("SDP=%1").arg(decimals);
        Tape.Build({{" ", source}, {"<", "", params}, {" ", "", params}, {" ", call, params},
                    {"=", "==========", params}, {" ", "", params}, {">", "", params}, {" ", "", last}});
        if (decimals >= 0)
            Tape->SetDefaultDecimalPlaces(decimals);
        // The mark sits on the "<" row and must be set before the manager runs, which looks for
        // marked groups.
        Tape->Hooks().MarkLineGroupForRecalc(2);
        LineGroupManager().RecalcMarkedLineGroups(*Tape);
        // The mark has to be gone even when the result stays empty, so every case that passes
        // through here also checks that a failed computation does not leave its group waiting.
        EXPECT_TRUE(Tape->Rows().GetLineGroupStatus(2).isEmpty());
        return {Tape->Rows().GetEntryText(3), Tape->Rows().GetEntryText(6)};
    }
    QString Result(const QString &call, const QString &source) { return Compute(call, source).second; }
};

// Plain literals keep the tables short; the loops turn them into QString with fromLatin1, so the
// texts must stay within Latin-1.
struct TCase {
    const char *Call;
    const char *Source;
    const char *Result;
};

TEST_F(TLineGroupMembers, TheManagerHoldsEveryOneFunctionGroup)
{
    // 83 one-function groups, the statistics group and the test group.
    EXPECT_EQ(LineGroupManager().Count(), 85);
    // Ids are found whatever their case: "LGfaFI" and "lgfafi" both reach the group. The ASSERT
    // comes first because the next check dereferences the pointer.
    ASSERT_NE(LineGroupManager().FindById(QStringLiteral("LGfaFI")), nullptr);
    EXPECT_EQ(LineGroupManager().FindById(QStringLiteral("lgfafi"))->FunctionName(),
              QStringLiteral("FeetAsFeetInches"));
    ASSERT_NE(LineGroupManager().FindById(QStringLiteral("lgdm")), nullptr);
    EXPECT_EQ(LineGroupManager().FindById(QStringLiteral("lgdm"))->ResultRowCount(), 5);
    ASSERT_NE(LineGroupManager().FindById(QStringLiteral("lgst")), nullptr);
    EXPECT_EQ(LineGroupManager().FindById(QStringLiteral("lgst"))->FunctionName(), QStringLiteral("Statistics"));
    ASSERT_NE(LineGroupManager().FindById(QStringLiteral("LGTE")), nullptr);
    EXPECT_EQ(LineGroupManager().FindById(QStringLiteral("lgte"))->FunctionName(), QStringLiteral("Test Line Group"));
    // An unknown id yields null, so callers have to test the pointer before using it.
    EXPECT_EQ(LineGroupManager().FindById(QStringLiteral("lgxx")), nullptr);
    // A second group under a known id is refused and reported.
    TLineGroupManager manager;
    QString reported;
    // The handler must be in place before the add below, since the refusal is reported during that
    // call. It captures the local string by reference, which outlives that use.
    manager.OnDuplicate = [&](const QString &msg) { reported = msg; };
    // A fresh manager already holds "lgar", so this add collides although the test registered
    // nothing before. The count of 85 afterwards shows that the refused group was not kept.
    EXPECT_FALSE(manager.AddLineGroup(
        std::make_unique<TOneFunctionLineGroupBase>(QStringLiteral("AsRatio"), QStringLiteral("lgar"))));
    EXPECT_EQ(reported,
              QStringLiteral("Duplicate line group series type of \"lgar\" not added to line group manager's list."));
    EXPECT_EQ(manager.Count(), 85);
}

// Every unit split, one value each; the texts were worked out from the
// recipes by hand and checked with decimal arithmetic.
TEST_F(TLineGroupMembers, UnitSplits)
{
    // The whole units are taken off first and the remainder goes to the smaller unit: 50000 cu in
    // less one cubic yard of 46656 leaves 3344, and 3344 / 1728 is 1.935 cu ft. Ounces, minutes
    // and seconds as last part show two decimals, the other last units three. UK and US measures
    // differ: 3.25 pints leave 5 oz at 20 to the pint, but 4 oz at 16.
    const std::vector<TCase> cases = {
        {"CuFeetAsCuFeetCuInches", "+2.5", "2 cu ft  864.000 cu in"},
        {"CuFeetAsCuYardsCuFeet", "+100", "3 cu yd  19.000 cu ft"},
        {"CuInchesAsCuFeetCuInches", "+2000", "1 cu ft  272.000 cu in"},
        {"CuInchesAsCuYardsCuFeet", "+50000", "1 cu yd  1.935 cu ft"},
        {"CuYardsAsCuFeetCuInches", "+1.5", "40 cu ft  864.000 cu in"},
        {"CuYardsAsCuYardsCuFeet", "+2.25", "2 cu yd  6.750 cu ft"},
        {"DaysAsDaysHours", "+1.75", "1 d  18.000 h"},
        {"DaysAsDaysHoursMinutes", "+1.8", "1 d  19 h  12.00 m"},
        {"DaysAsHoursMinutes", "+1.5", "36 h  0.00 m"},
        {"DaysAsHoursMinutesSeconds", "+0.5", "12 h  0 m  0.00 s"},
        {"DegreesAsDegreesMinutes", "+30.25", "30 d  15.00 m"},
        {"DegreesAsDegreesMinutesSeconds", "+30.2575", "30 d  15 m  27.00 s"},
        {"DegreesAsMinutesSeconds", "+1.5125", "90 m  45.00 s"},
        {"FeetAsFeetInches", "+5.5", "5 ft  6.000 in"},
        {"FeetAsYardsFeet", "+10", "3 yd  1.000 ft"},
        {"GallonsUKAsGallonsOuncesUK", "+2.5", "2 gal  80.00 oz"},
        {"GallonsUSAsGallonsOuncesUS", "+2.25", "2 gal  32.00 oz"},
        {"HoursAsDaysHours", "+50", "2 d  2.000 h"},
        {"HoursAsDaysHoursMinutes", "+50.5", "2 d  2 h  30.00 m"},
        {"HoursAsHoursMinutes", "+1.75", "1 h  45.00 m"},
        {"HoursAsHoursMinutesSeconds", "+1.2575", "1 h  15 m  27.00 s"},
        {"HoursAsMinutesSeconds", "+0.2575", "15 m  27.00 s"},
        {"InchesAsFeetInches", "+30", "2 ft  6.000 in"},
        {"InchesAsYardsFeet", "+50", "1 yd  1.167 ft"},
        {"MinutesAsDaysHours", "+2000", "1 d  9.333 h"},
        {"MinutesAsDaysHoursMinutes", "+2000.5", "1 d  9 h  20.50 m"},
        {"MinutesAsDegreesMinutes", "+125.5", "2 d  5.50 m"},
        {"MinutesAsDegreesMinutesSeconds", "+125.5", "2 d  5 m  30.00 s"},
        {"MinutesAsHoursMinutes", "+125.5", "2 h  5.50 m"},
        {"MinutesAsHoursMinutesSeconds", "+125.5", "2 h  5 m  30.00 s"},
        {"MinutesAsMinutesSeconds", "+2.75", "2 m  45.00 s"},
        {"OuncesAsPoundsOunces", "+35", "2 lb  3.00 oz"},
        {"OuncesUKAsGallonsOuncesUK", "+350", "2 gal  30.00 oz"},
        {"OuncesUKAsPintsOuncesUK", "+45", "2 pt  5.00 oz"},
        {"OuncesUKAsQuartsOuncesUK", "+90", "2 qt  10.00 oz"},
        {"OuncesUSAsGallonsOuncesUS", "+300", "2 gal  44.00 oz"},
        {"OuncesUSAsPintsOuncesUS", "+40", "2 pt  8.00 oz"},
        {"OuncesUSAsQuartsOuncesUS", "+70", "2 qt  6.00 oz"},
        {"PintsUKAsPintsOuncesUK", "+3.25", "3 pt  5.00 oz"},
        {"PintsUSAsPintsOuncesUS", "+3.25", "3 pt  4.00 oz"},
        {"PoundsAsPoundsOunces", "+2.75", "2 lb  12.00 oz"},
        {"QuartsUKAsQuartsOuncesUK", "+1.5", "1 qt  20.00 oz"},
        {"QuartsUSAsQuartsOuncesUS", "+1.5", "1 qt  16.00 oz"},
        {"SecondsAsDegreesMinutes", "+7290", "2 d  1.50 m"},
        {"SecondsAsDegreesMinutesSeconds", "+7290.5", "2 d  1 m  30.50 s"},
        {"SecondsAsHoursMinutes", "+7290", "2 h  1.50 m"},
        {"SecondsAsHoursMinutesSeconds", "+7290.5", "2 h  1 m  30.50 s"},
        {"SecondsAsMinutesSeconds", "+125.5", "2 m  5.50 s"},
        {"SqFeetAsSqFeetSqInches", "+2.5", "2 sq ft  72.000 sq in"},
        {"SqFeetAsSqYardsSqFeet", "+20", "2 sq yd  2.000 sq ft"},
        {"SqInchesAsSqFeetSqInches", "+300", "2 sq ft  12.000 sq in"},
        {"SqInchesAsSqYardsSqFeet", "+3000", "2 sq yd  2.833 sq ft"},
        {"SqYardsAsSqFeetSqInches", "+1.25", "11 sq ft  36.000 sq in"},
        {"SqYardsAsSqYardsSqFeet", "+2.5", "2 sq yd  4.500 sq ft"},
        {"YardsAsFeetInches", "+1.5", "4 ft  6.000 in"},
        {"YardsAsYardsFeet", "+2.5", "2 yd  1.500 ft"},
        {"RadiansAsDegreesMinutes", "+1", "57 d  17.75 m"},
        {"RadiansAsDegreesMinutesSeconds", "+1", "57 d  17 m  44.81 s"},
        {"RadiansAsMinutesSeconds", "+0.01", "34 m  22.65 s"},
    };
    // The loop would pass over a lost row in silence, so the count is fixed here and has to change
    // with the table.
    ASSERT_EQ(cases.size(), 59u);
    for (const TCase &c : cases)
        EXPECT_EQ(Result(QString::fromLatin1(c.Call), QString::fromLatin1(c.Source)), QString::fromLatin1(c.Result))
            << c.Call;
}

// Every time member; the series shows 2 decimal places and groups
// thousands.
TEST_F(TLineGroupMembers, TimeValues)
{
    // Parts are weighted by sixtieths: 1:30:36 is 1 + 30/60 + 36/3600 = 1.51, or 5436 seconds. The
    // leading part may exceed its usual range, as 36:00 gives 1.5 days. HoursMinutesAsHours rounds
    // to whole minutes first: 2:30:40 becomes 2:31, which is 2.5167 and shows 2.52, where the
    // unrounded time would show 2.51.
    const std::vector<TCase> cases = {
        {"DegreesMinutesAsDegrees", "+2:30", "2.50"},
        {"DegreesMinutesAsMinutes", "+2:30", "150.00"},
        {"DegreesMinutesAsRadians", "+2:30", "0.04"},
        {"DegreesMinutesAsSeconds", "+2:30", "9,000.00"},
        {"DegreesMinutesSecondsAsDegrees", "+1:30:36", "1.51"},
        {"DegreesMinutesSecondsAsMinutes", "+1:30:36", "90.60"},
        {"DegreesMinutesSecondsAsRadians", "+1:30:36", "0.03"},
        {"DegreesMinutesSecondsAsSeconds", "+1:30:36", "5,436.00"},
        {"HoursMinutesAsDays", "+36:00", "1.50"},
        {"HoursMinutesAsHours", "+2:30:40", "2.52"},
        {"HoursMinutesAsMinutes", "+1:15", "75.00"},
        {"HoursMinutesAsSeconds", "+1:15", "4,500.00"},
        {"HoursMinutesSecondsAsDays", "+12:00:00", "0.50"},
        {"HoursMinutesSecondsAsHours", "+1:30:36", "1.51"},
        {"HoursMinutesSecondsAsMinutes", "+1:30:36", "90.60"},
        {"HoursMinutesSecondsAsSeconds", "+1:30:36", "5,436.00"},
        {"MinutesSecondsAsDegrees", "+90:00", "1.50"},
        {"MinutesSecondsAsHours", "+45:00", "0.75"},
        {"MinutesSecondsAsMinutes", "+2:30", "2.50"},
        {"MinutesSecondsAsRadians", "+90:00", "0.03"},
        {"MinutesSecondsAsSeconds", "+2:30", "150.00"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Result(QString::fromLatin1(c.Call), QString::fromLatin1(c.Source)), QString::fromLatin1(c.Result))
            << c.Call;
}

// The examples of the recipes: value row and result row.
TEST_F(TLineGroupMembers, ValueRowsAndExamples)
{
    // Adds the expected value row to the call, source and result, because that row is filled even
    // where the result stays empty.
    struct TExample {
        const char *Call;
        const char *Source;
        const char *Shown;
        const char *Result;
    };
    // The argument is the denominator and the fraction is not reduced: 0.53125 ft is 6.375 in, so
    // 16 gives 6 6/16 and 8 gives 6 3/8. A zero fraction or a zero whole part of AsFraction is
    // left out. The sign of the source is dropped in both rows. A time given to a number function,
    // or a number given to a time function, yields no result, and neither does a time with the
    // wrong count of parts, except that HoursMinutesAsHours accepts seconds and rounds them.
    const std::vector<TExample> examples = {
        {"FeetAsFeetInches", "+5.5", "5.5", "5 ft  6.000 in"},
        {"FeetAsFeetInches 16", "+5.53125", "5.53125", "5 ft  6 6/16 in"},
        {"FeetAsFeetInches 8.00", "+5.53125", "5.53125", "5 ft  6 3/8 in"},
        {"FeetAsFeetInches", "-5.5", "5.5", "5 ft  6.000 in"},
        {"FeetAsFeetInches", "+2:30", "2:30", ""},
        {"HoursAsHoursMinutes", "+1.75", "1.75", "1 h  45.00 m"},
        {"MinutesAsHoursMinutesSeconds", "+125.5", "125.5", "2 h  5 m  30.00 s"},
        {"HoursMinutesAsHours", "+2:30:40", "02:31", "2.52"},
        {"HoursMinutesSecondsAsHours", "+2:30", "2:30", ""},
        {"MinutesSecondsAsMinutes", "+1:02:03", "1:02:03", ""},
        {"HoursMinutesAsHours", "+2.5", "2.5", ""},
        {"AsRatio", "+0.75", "0.75", "3 / 4"},
        {"AsRatio", "+0", "0", "0 / 1"},
        // Rounded to the series' 2 decimal places first.
        {"AsFraction", "+2.375", "2.375", "2 19/50"},
        {"AsFraction", "+2.5", "2.5", "2 1/2"},
        {"AsFraction 8", "+2.375", "2.375", "2 3/8"},
        // The argument is read as its check reads it.
        {"AsFraction 8.00", "+2.375", "2.375", "2 3/8"},
        {"AsFraction 4", "-0.5", "0.5", "2/4"},
        {"InchesAsFeetInches 4", "+30.5", "30.5", "2 ft  6 2/4 in"},
        {"YardsAsFeetInches 2", "+1.5", "1.5", "4 ft  6 in"},
    };
    for (const TExample &e : examples) {
        // One recomputation supplies both texts, so they are known to belong to the same state of
        // the tape.
        const auto [shown, result] = Compute(QString::fromLatin1(e.Call), QString::fromLatin1(e.Source));
        EXPECT_EQ(shown, QString::fromLatin1(e.Shown)) << e.Call << " " << e.Source;
        EXPECT_EQ(result, QString::fromLatin1(e.Result)) << e.Call << " " << e.Source;
    }
}

// A last part rounded up to a whole unit of the part before it carries one
// there and shows zero.
TEST_F(TLineGroupMembers, RoundedLastPartCarries)
{
    // Rounding decides the carry: 5.99 ft leaves 11.88 in, which in quarters is 47.52, rounded to
    // 48, a full 12 in, so the feet become 6. At 5.9 ft the 43.2 quarters round to 43 and nothing
    // carries. A carry can run through several parts: 47.99999 h rounds to 60.00 m, then 24 h,
    // then 2 d. The first part has nowhere to carry to, so 60 m stays as it is.
    const std::vector<TCase> cases = {
        {"FeetAsFeetInches", "+5.99999", "6 ft  0.000 in"},
        {"FeetAsFeetInches 4", "+5.99", "6 ft  0 in"},
        {"FeetAsFeetInches 4", "+5.9", "5 ft  10 3/4 in"},
        {"InchesAsFeetInches", "+23.9999", "2 ft  0.000 in"},
        {"YardsAsFeetInches", "+1.99999", "6 ft  0.000 in"},
        {"CuFeetAsCuYardsCuFeet", "+26.9999", "1 cu yd  0.000 cu ft"},
        {"CuInchesAsCuYardsCuFeet", "+46655.9", "1 cu yd  0.000 cu ft"},
        {"MinutesAsMinutesSeconds", "+59.99999", "60 m  0.00 s"},
        {"HoursAsHoursMinutes", "+1.99999", "2 h  0.00 m"},
        {"HoursAsHoursMinutesSeconds", "+1.999999", "2 h  0 m  0.00 s"},
        {"HoursAsDaysHoursMinutes", "+47.99999", "2 d  0 h  0.00 m"},
        {"SecondsAsHoursMinutesSeconds", "+7199.999", "2 h  0 m  0.00 s"},
        {"MinutesAsDaysHoursMinutes", "+2879.999", "2 d  0 h  0.00 m"},
        {"DegreesAsMinutesSeconds", "+0.9999999", "60 m  0.00 s"},
        {"PoundsAsPoundsOunces", "+2.9999", "3 lb  0.00 oz"},
        {"SqYardsAsSqFeetSqInches", "+1.9999999", "18 sq ft  0.000 sq in"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Result(QString::fromLatin1(c.Call), QString::fromLatin1(c.Source)), QString::fromLatin1(c.Result))
            << c.Call << " " << c.Source;
}

// A source that holds no number gives an empty result; so does one whose
// value cannot be read, and nothing escapes the recomputation.
TEST_F(TLineGroupMembers, SourcesWithoutAValueGiveAnEmptyResult)
{
    const std::vector<TCase> cases = {
        {"FeetAsFeetInches", "+abc", ""},
        {"AsFraction", "+abc", ""},
        {"AsRatio", "+abc", ""},
        {"FeetAsFeetInches", "+hyp 3", ""},
        {"HoursMinutesAsHours", "+abc", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Result(QString::fromLatin1(c.Call), QString::fromLatin1(c.Source)), QString::fromLatin1(c.Result))
            << c.Call << " " << c.Source;
    // A group with no line above it at all.
    const QString params = QStringLiteral("STYP=lgfafi");
    // The "<" row is row 1 here, so value and result move up to rows 2 and 5. The result row
    // starts as "x" to show that an old result is erased and not just left unfilled.
    Tape.Build({{"<", "", params}, {" ", "", params}, {" ", "FeetAsFeetInches", params},
                {"=", "==========", params}, {" ", "x", params}, {">", "", params}, {" ", ""}});
    Tape->Hooks().MarkLineGroupForRecalc(1);
    LineGroupManager().RecalcMarkedLineGroups(*Tape);
    // Without a source the value row gets this fixed word in place of a number.
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QStringLiteral("NoNumber"));
    EXPECT_EQ(Tape->Rows().GetEntryText(5), QString());
}

// Values too large for the integers a fraction is built from give no
// result when a group is recomputed.
TEST_F(TLineGroupMembers, ValuesOutOfRangeGiveAnEmptyResult)
{
    // The whole part 3000000000 exceeds 2147483647, the largest signed 32-bit integer. The
    // accepted case below lies just under that bound, so the pair pins the limit from both sides.
    EXPECT_EQ(Result(QStringLiteral("AsFraction 2"), QStringLiteral("+3000000000.5")), QString());
    EXPECT_EQ(Result(QStringLiteral("AsFraction"), QStringLiteral("+12345678901234567890")), QString());
    EXPECT_EQ(Result(QStringLiteral("AsFraction 2"), QStringLiteral("+2147483646.5")),
              QStringLiteral("2,147,483,646 1/2"));
    // Only the inches are turned into a fraction here, so large feet are no obstacle: the half
    // foot is 6 in, and its zero fraction is not shown.
    EXPECT_EQ(Result(QStringLiteral("FeetAsFeetInches 2"), QStringLiteral("+3000000000.5")),
              QStringLiteral("3,000,000,000 ft  6 in"));
}

// A group with fewer rows than its results need keeps its texts.
TEST_F(TLineGroupMembers, ShortGroupsAreLeftAlone)
{
    const QString params = QStringLiteral("STYP=lgfafi");
    // The group lacks the rule and result rows, so ">" stands where the rule would be. Even the
    // value row, which does exist, must keep "old": the recomputation writes either the full set
    // of rows or nothing, and so cannot overwrite rows beyond the group.
    Tape.Build({{" ", "+5.5"}, {"<", "", params}, {" ", "old", params}, {" ", "FeetAsFeetInches", params},
                {">", "", params}, {" ", ""}});
    Tape->Hooks().MarkLineGroupForRecalc(2);
    LineGroupManager().RecalcMarkedLineGroups(*Tape);
    EXPECT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("old"));
}

// The test group shows its source's value: without its sign when built,
// as the source has it when recomputed; no source leaves it alone.
TEST_F(TLineGroupMembers, TheTestGroupShowsItsSource)
{
    const QString params = QStringLiteral("STYP=lgte");
    // This group has a single inner row, so the value is at row 3 and ">" at row 4, with no call
    // or rule row.
    Tape.Build({{" ", "-7.25"}, {"<", "", params}, {" ", "", params}, {">", "", params}, {" ", ""}});
    // Comes after Build and before the calls below that pass Series(), which need a current series
    // on the new tape.
    Tape->SelectCurrentSeries(1);
    TLineGroupManager &manager = LineGroupManager();
    // Starting from a text that is not empty shows that a successful check clears the message.
    QString msg = QStringLiteral("x");
    EXPECT_TRUE(manager.CanInsertFunction(Tape.Calc.get(), Series(), QStringLiteral("lgte"), 1, msg));
    EXPECT_EQ(msg, QString());
    // The function is put together by hand; its id leads the manager to the group, and its short
    // label turns up as the line code of the value row.
    TLineGroupFunctionBase function(QStringLiteral("ShowValue"));
    function.LineGroupId = QStringLiteral("lgte");
    function.ShortLabel = QStringLiteral("val");
    function.Title = QStringLiteral("Value");
    manager.BuildResultRows(Tape.Calc.get(), Series(), 3, {}, &function);
    EXPECT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("7.25"));
    EXPECT_EQ(Tape->Rows().GetLineCode(3), QStringLiteral("val"));
    // Recomputing keeps the minus sign, unlike the one-function groups, whose value row drops it.
    Tape->Hooks().MarkLineGroupForRecalc(2);
    manager.RecalcMarkedLineGroups(*Tape);
    EXPECT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("-7.25"));
    // Without a source line the group keeps its text.
    Tape.Build({{"<", "", params}, {" ", "old", params}, {">", "", params}, {" ", ""}});
    // With no line above, this group leaves its row untouched, where the FeetAsFeetInches group
    // would write "NoNumber".
    Tape->Hooks().MarkLineGroupForRecalc(1);
    manager.RecalcMarkedLineGroups(*Tape);
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QStringLiteral("old"));
}

} // namespace
