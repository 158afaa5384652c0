// The statistics routines on data sets, and the normal distribution.
#include "StStat.h"

#include "ExprTestSupport.h"
#include "ReferenceDigits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using ExprTest::L;

namespace {

using TData = std::vector<long double>;

// Runs the call and turns a statistics error into its code, with 0 when nothing was thrown, so a
// missing error shows as an ordinary mismatch. Exceptions of other types pass through and fail the
// test.
int CodeOf(auto &&call)
{
    try {
        call();
    } catch (const EStStatError &e) {
        return e.ErrorCode();
    }
    return 0;
}

testing::AssertionResult Near(long double got, long double want, long double relative)
{
    // The smallest normal number stands in for a wanted value of 0, which would otherwise lead to
    // a division by zero in the message.
    const long double scale = std::max(std::fabs(want), std::numeric_limits<long double>::min());
    // Written as "less or equal means success", so a NaN result fails: comparisons with NaN are
    // false.
    if (std::fabs(got - want) <= relative * scale)
        return testing::AssertionSuccess();
    // The conversion to double affects the message alone; values outside the range of double print
    // there as infinity or zero.
    return testing::AssertionFailure() << "got " << static_cast<double>(got) << ", want "
                                       << static_cast<double>(want) << ", relative error "
                                       << static_cast<double>(std::fabs(got - want) / scale);
}

} // namespace

// Each routine on a data set, against Python's statistics module and the
// definitions worked by hand (fractions where they are exact).
TEST(StStatData, OrderStatistics)
{
    // The data is unsorted, so the routine has to order it. An even count gives the mean of the
    // middle pair: 2 and 3 give 2.5.
    EXPECT_EQ(StStat::Median(TData{5, 1, 3}), 3.0L);
    EXPECT_EQ(StStat::Median(TData{4, 1, 3, 2}), 2.5L);
    EXPECT_EQ(StStat::Median(TData{7}), 7.0L);
    EXPECT_EQ(StStat::Median(TData{2, 2}), 2.0L);
    // Where several values are equally frequent, the smallest is the mode: 2 and 7 both occur
    // twice, and in the next line all three occur once.
    EXPECT_EQ(StStat::Mode(TData{2, 7, 7, 2, 5}), 2.0L);
    EXPECT_EQ(StStat::Mode(TData{3, 1, 2}), 1.0L);
    EXPECT_EQ(StStat::Mode(TData{3, 3, 3, 1, 1}), 3.0L);

    const TData four{4, 2, 3, 1};
    // The place is the fraction times (n - 1) in the sorted data, with linear interpolation: 0.25
    // * 3 = 0.75 lies between 1 and 2 and gives 1.75. The fractions 0 and 1 give the smallest and
    // the largest value.
    EXPECT_EQ(StStat::Percentile(four, 0.25L), 1.75L);
    EXPECT_EQ(StStat::Percentile(four, 0.75L), 3.25L);
    EXPECT_EQ(StStat::Percentile(four, 0.0L), 1.0L);
    EXPECT_EQ(StStat::Percentile(four, 1.0L), 4.0L);
    EXPECT_EQ(StStat::Percentile(TData{9}, 0.5L), 9.0L);
    // The rank counts from 1 at the largest value.
    EXPECT_EQ(StStat::SelectLargest(four, 1), 4.0L);
    EXPECT_EQ(StStat::SelectLargest(four, 4), 1.0L);
}

TEST(StStatData, RanksAndPercentRanks)
{
    const TData data{1, 2, 2, 4};
    // One of the other three values lies below 2, which gives 1/3.
    EXPECT_TRUE(Near(StStat::PercentRank(data, 2), 1.0L / 3.0L, 1e-18L));
    // 3 is not in the data and lies halfway between 2 and 4. The interpolation starts at the last
    // of the equal values, index 2, so the result is (2 + 0.5) / 3.
    EXPECT_TRUE(Near(StStat::PercentRank(data, 3), 2.5L / 3.0L, 1e-18L));
    EXPECT_EQ(StStat::PercentRank(data, 4), 1.0L);
    EXPECT_EQ(StStat::PercentRank(data, 1), 0.0L);
    // Values outside the data are not extrapolated but refused as a bad parameter. A single value
    // is a bad count instead, since n - 1 would be 0.
    EXPECT_EQ(CodeOf([&] { StStat::PercentRank(data, 0.5L); }), 171);
    EXPECT_EQ(CodeOf([&] { StStat::PercentRank(data, 5); }), 171);
    EXPECT_EQ(CodeOf([&] { StStat::PercentRank(TData{3}, 3); }), 170);

    // True ranks from the smallest and false from the largest. Equal values share the best place:
    // one value is below the pair of 2s and one above, so both directions give 2.
    EXPECT_EQ(StStat::Rank(data, true, 2), 2);
    EXPECT_EQ(StStat::Rank(data, false, 2), 2);
    EXPECT_EQ(StStat::Rank(data, true, 4), 4);
    EXPECT_EQ(StStat::Rank(data, false, 4), 1);
    // 0 reports a value that is not in the data; it is not an error.
    EXPECT_EQ(StStat::Rank(data, true, 3), 0);
}

TEST(StStatData, MeansAndDeviations)
{
    EXPECT_TRUE(Near(StStat::ArrayMean(TData{1, 2, 4}), 7.0L / 3.0L, 1e-18L));
    // The distances from 7/3 are 4/3, 1/3 and 5/3, together 10/3, and a third of that is 10/9.
    EXPECT_TRUE(Near(StStat::AverageDeviation(TData{1, 2, 4}), 10.0L / 9.0L, 1e-18L));
    // The squared deviations of 1 and 3 sum to 2. The sample form divides by n - 1 = 1, the
    // population form by n = 2.
    EXPECT_EQ(StStat::SampleVariance(TData{1, 3}), 2.0L);
    EXPECT_EQ(StStat::PopulationVariance(TData{1, 3}), 1.0L);
    EXPECT_EQ(StStat::SampleVariance(TData{5, 5, 5}), 0.0L);
    // Equal values deviate by nothing, though their mean is rounded.
    EXPECT_EQ(StStat::SampleVariance(TData{0.1L, 0.1L, 0.1L}), 0.0L);
    EXPECT_EQ(StStat::CentralMoments(TData{0.7L, 0.7L, 0.7L}).M2, 0.0L);
    EXPECT_TRUE(Near(StStat::SampleStdDeviation(TData{1, 3}), std::sqrt(2.0L), 1e-18L));
    EXPECT_EQ(StStat::PopulationStdDeviation(TData{1, 3}), 1.0L);
    // Squares of tiny or huge deviations leave the range; the deviations do
    // not.
    EXPECT_TRUE(Near(StStat::PopulationStdDeviation(TData{L("1e-4000"), L("3e-4000")}), L("1e-4000"), 1e-18L));
    // The deviation is 1e4000 and its square would be 1e8000, far beyond the range, so the routine
    // cannot simply square and sum in long double.
    EXPECT_TRUE(Near(StStat::PopulationStdDeviation(TData{L("1e4000"), L("3e4000")}), L("1e4000"), 1e-18L));
    // Values near the top of the range have a mean.
    EXPECT_TRUE(Near(StStat::ArrayMean(TData{L("1e4932"), L("1.1e4932")}), L("1.05e4932"), 1e-18L));

    // The fraction gives the share to drop from both ends together, cut down to an even count.
    // 0.25 of 10 is 2.5, so one value goes at each end and 2 to 9 remain. 0.15 of 10 is 1.5, so
    // none goes and the mean is 145 / 10 = 14.5.
    EXPECT_EQ(StStat::TrimMean(TData{1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 0.25L), 5.5L);
    EXPECT_EQ(StStat::TrimMean(TData{1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 0.15L), 14.5L);
    // 0.9 of 3 is 2.7, cut to 2, which leaves the middle value.
    EXPECT_EQ(StStat::TrimMean(TData{1, 5, 60}, 0.9L), 5.0L);
    EXPECT_EQ(StStat::TrimMean(TData{1, 5, 60}, 0.0L), 22.0L);
}

// Values of 13 to 18 significant digits that lie close together: the sum
// and the deviations from the mean in long double lost the 3rd to 5th
// decimal of the shape statistics. References: python3 mpmath at 50 digits
// on the decimal values.
TEST(StStatData, CloseValuesAgainstReferences)
{
    using TRoutine = long double (*)(const TData &);
    // Values and reference are kept as text: the reference has more digits than a long double
    // holds, and the comparison takes it in that form.
    struct TCase {
        const char *routine;
        TRoutine compute;
        std::vector<const char *> values;
        const char *reference;
    };
    // Lambdas without captures convert to the plain function pointer in the table, so routines
    // with further arguments and those that return a struct fit the same shape.
    const TRoutine mean = [](const TData &d) { return StStat::ArrayMean(d); };
    const TRoutine m2 = [](const TData &d) { return StStat::CentralMoments(d).M2; };
    const TRoutine m3 = [](const TData &d) { return StStat::CentralMoments(d).M3; };
    const TRoutine m4 = [](const TData &d) { return StStat::CentralMoments(d).M4; };
    const std::vector<const char *> skewed = {"941875722777705.6", "941875722777705.2", "941875722777705.6"};
    const std::vector<const char *> peaked = {"629052836158824.7", "629052836158824.2", "629052836158824.1",
                                              "629052836158824.1"};
    const std::vector<const char *> four = {"987654321098765.4", "987654321098765.1", "987654321098765.9",
                                            "987654321098765.3"};
    const std::vector<const char *> mixed = {"0.123456789012345678", "0.123456789012345679", "0.123456789012345677",
                                             "-0.5"};
    // The first row shows the difficulty. Near 1E15 neighbouring long doubles with a 64-bit
    // mantissa are about 6e-5 apart, so adding 0.1 to it keeps only three or four digits of the
    // 0.1 that remains once the large values cancel. In the last row 2E15 and -5E15 are trimmed,
    // and the other eight sum to 32.1, giving 4.0125.
    const TCase cases[] = {
        {"mean", mean, {"1E15", "0.1", "-1E15"}, "0.03333333333333333333333333"},
        {"mean", mean, four, "987654321098765.425"},
        {"mean", mean, {"123456789.123456789", "123456789.123456788", "123456789.12345678"},
         "123456789.1234567856666667"},
        {"average deviation", [](const TData &d) { return StStat::AverageDeviation(d); },
         {"123456789.123456789", "123456789.123456788", "123456789.12345678"}, "3.777777777777777777777778E-9"},
        {"sample variance", [](const TData &d) { return StStat::SampleVariance(d); }, four,
         "0.1158333333333333333333333"},
        {"sample deviation", [](const TData &d) { return StStat::SampleStdDeviation(d); }, four,
         "0.3403429642777022845346889"},
        {"population deviation", [](const TData &d) { return StStat::PopulationStdDeviation(d); }, four,
         "0.2947456530637898992117296"},
        {"m2", m2, skewed, "0.03555555555555555555555556"},
        {"m3", m3, skewed, "-0.004740740740740740740740741"},
        {"m2", m2, peaked, "0.061875"},
        {"m4", m4, peaked, "0.008633203125"},
        {"m2", m2, mixed, "0.07288094395604709647399406"},
        {"m3", m3, mixed, "-0.02271905964951292228343348"},
        {"m4", m4, mixed, "0.01239380798115711486876521"},
        {"deviation of 123456789012345.2",
         [](const TData &d) { return StStat::DeviationFromMean(d, L("123456789012345.2")); },
         {"123456789012345.1", "123456789012345.3", "123456789012345.3"}, "-0.03333333333333333333333333"},
        {"median", [](const TData &d) { return StStat::Median(d); }, {"999999999999999.1", "999999999999999.4"},
         "999999999999999.25"},
        {"trimmed mean", [](const TData &d) { return StStat::TrimMean(d, 0.2L); },
         {"1E15", "0.3", "0.1", "-1E15", "7", "2E15", "-5E15", "0.7", "11", "13"}, "4.0125"},
    };
    for (const TCase &c : cases) {
        TData data;
        for (const char *v : c.values)
            data.push_back(L(v));
        // Names the routine in a failure message; several rows share one name, so the reference
        // tells them apart.
        SCOPED_TRACE(c.routine);
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(c.compute(data), c.reference));
    }
}

// The interpolated percentile where the step cancels most of the lower
// value: up to 28 units of the 18th digit off in long double. References:
// python3 mpmath at 50 digits on the decimal values.
TEST(StStatData, PercentileInterpolationAgainstReferences)
{
    struct TCase {
        const char *percent;
        std::vector<const char *> values;
        const char *reference;
    };
    // With two values the place is the fraction itself. In the third row 99.19 percent of a step
    // of about 9.87e9 nearly cancels the lower value of -9.87e9 and leaves -79515429.2, so errors
    // in the product show up enlarged.
    const TCase cases[] = {
        {"79.8755767334250",
         {"366743060112e-18", "48917e-9", "-528342639493e-8", "-993490697493e-10", "-442e1", "-9406528e-10"},
         "-0.000005487493212810650331268"},
        {"66.7",
         {"-157241533e-5", "509734108922039e-6", "-41520836346982e-5", "-2625129e-1", "-76998808270614e-17",
          "-38838031587e-6", "4254674665502e-2", "-9e3", "57065478e3", "958258586e2"},
         "635845146.560332883"},
        {"99.194659696006", {"-98735191594e-1", "82046e-8"}, "-79515429.21240394092149"},
        {"25", {"0.1", "0.3"}, "0.15"},
        {"33.3", {"123456789012345.1", "123456789012345.3", "-0.7"}, "82222221482221.6028"},
    };
    for (const TCase &c : cases) {
        TData data;
        for (const char *v : c.values)
            data.push_back(L(v));
        SCOPED_TRACE(c.percent);
        // The division rounds the fraction before the routine sees it, yet the result is held
        // against the exact decimal percentage.
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(StStat::Percentile(data, L(c.percent) / 100.0L), c.reference));
    }
}

// Nearly equal huge values: a one-pass variance from the sums of x and x^2
// comes out negative here. Python: statistics.variance of the Fractions is
// 1/100, pvariance 1/150.
TEST(StStatData, VarianceOfNearlyEqualHugeValues)
{
    // The deviations from the mean are -0.1, 0.1 and 0, so their squares sum to 0.02, divided by 2
    // for the sample and by 3 for the population.
    const TData data{L("123456789012.1"), L("123456789012.3"), L("123456789012.2")};
    // The bound is wider than elsewhere because the inputs are rounded already: near 1.2e11
    // neighbouring long doubles with a 64-bit mantissa are about 7e-9 apart, which is some 7e-8 of
    // a deviation of 0.1.
    EXPECT_TRUE(Near(StStat::SampleVariance(data), 0.01L, 1e-6L));
    EXPECT_TRUE(Near(StStat::PopulationVariance(data), 1.0L / 150.0L, 1e-6L));
}

namespace {

// count values digits(k) * 10^exponent, k = 1 to count, read from their text
// as a series holds them.
template <class Digits>
TData Decimals(int count, Digits digits, int exponent)
{
    // Reading the text rounds once, to the long double nearest the decimal. Multiplying by a power
    // of ten instead could round a second time: 987654 with exponent -2 is read as "987654e-2".
    TData data;
    // The counter is a long long, so the products formed by the callers' lambdas are computed in
    // 64 bits.
    for (long long k = 1; k <= count; ++k)
        data.push_back(L((std::to_string(digits(k)) + "e" + std::to_string(exponent)).c_str()));
    return data;
}

} // namespace

// Long data sets: money amounts, negative values, tiny and huge magnitudes,
// deviations whose squares, cubes and fourth powers pass 64 and 128 bits,
// values of 17 and 18 digits. Summed in long double, the powers lost the
// last digit the tape shows (the variance of 9876.54 k showed
// 82101252329.4299999). References: bc -l at scale 80 (1300 for the tiny
// values), cut to 30 digits.
TEST(StStatData, LongDataAgainstReferences)
{
    using TRoutine = long double (*)(const TData &);
    // The order here is the order of the references in each row below. A new routine needs its
    // reference at the same index in every row; a row left short would still compile, with null
    // pointers at the end.
    const std::pair<const char *, TRoutine> routines[] = {
        {"sample variance", [](const TData &d) { return StStat::SampleVariance(d); }},
        {"population variance", [](const TData &d) { return StStat::PopulationVariance(d); }},
        {"sample deviation", [](const TData &d) { return StStat::SampleStdDeviation(d); }},
        {"population deviation", [](const TData &d) { return StStat::PopulationStdDeviation(d); }},
        {"average deviation", [](const TData &d) { return StStat::AverageDeviation(d); }},
        {"m2", [](const TData &d) { return StStat::CentralMoments(d).M2; }},
        {"m3", [](const TData &d) { return StStat::CentralMoments(d).M3; }},
        {"m4", [](const TData &d) { return StStat::CentralMoments(d).M4; }},
    };
    // 18-digit whole numbers and 18-digit fractions by turns: 36 digits
    // once scaled to the fractions' last digit.
    TData spanning;
    // Odd k gives a large whole number and even k a fraction below 1, so both kinds meet in one
    // sum: 123456789012345679, then 0.987654321098765430.
    for (int k = 1; k <= 20; ++k)
        spanning.push_back(k % 2 != 0 ? L(std::to_string(123456789012345678LL + k).c_str())
                                      : L(("0." + std::to_string(987654321098765432LL - k)).c_str()));
    // The rows can be checked by formula. The sample variance of a * k for k = 1 to n is a^2 * n *
    // (n + 1) / 12, which for 9876.54 and 100 gives 82101252329.43. Evenly spaced values are
    // symmetric about their mean, so their third moment is exactly 0, and m2 repeats the
    // population variance throughout.
    const struct {
        const char *name;
        TData data;
        std::array<const char *, std::size(routines)> references;
    } cases[] = {
        {"9876.54 k, k = 1..100", Decimals(100, [](long long k) { return 987654 * k; }, -2),
         {"82101252329.43", "81280239806.1357", "286533.160959477777509944040097", "285096.895469129407354502403745",
          "246913.5", "81280239806.1357", "0", "11890073576154046850102.4883809"}},
        {"1.23 k^2, k = 1..250", Decimals(250, [](long long k) { return 123 * k * k; }, -2),
         {"531375154.67625", "529249654.057545", "23051.5759694700700522151582474", "23005.4266219417239478306555332",
          "19801.07136", "529249654.057545", "7752121161034.1486832", "599524842562275970.166168156625"}},
        {"12.34 k^2, k = 1..150", Decimals(150, [](long long k) { return 1234 * k * k; }, -2),
         {"6984521513.30966666666666666667", "6937958036.55426888888888888889", "83573.4498109876200572130676371",
          "83294.405793872309062389279285", "71693.6724", "6937958036.55426888888888888889",
          "367080837275106.330870992592593", "102941534953222636171.362981505"}},
        {"alternating signs",
         Decimals(120, [](long long k) { return (k % 2 != 0 ? -432109 : 432109) * k + k * k; }, -2),
         {"91506459025.1810106442577030812", "90743905199.9711688888888888889", "302500.345495969658147450709979",
          "301237.290520232851348262144549", "261426.55", "90743905199.9711688888888888889",
          "10483184399913.0475997925925926", "14759158400322008725028.7957454"}},
        {"tiny", Decimals(60, [](long long k) { return 12345678912345 * k; }, -303),
         {"4.6486815281049606768986702625E-578", "4.57120350263654466561702575812E-578",
          "2.15608013026069155807087517059E-289", "2.1380373015072830262000395496E-289", "1.85185183685175E-289",
          "4.57120350263654466561702575812E-578", "0", "3.75986881608683222062366587414E-1155"}},
        {"huge", Decimals(60, [](long long k) { return 987654321098765 * k; }, 276),
         {"2.97515622685444031706249780194E584", "2.9255702897401996451114561719E584",
          "1.72486411837409392990878819289E292", "1.71042985525282493097255243074E292", "1.4814814816481475E292",
          "2.9255702897401996451114561719E584", "0", "1.54004231765989209802065769778E1169"}},
        {"wide amounts", Decimals(300, [](long long k) { return 9999999999999 - 123456789 * k; }, -2),
         {"11469288009518367.0525", "11431057049486639.162325", "107094761.821101068512086390894",
          "106916121.560252264709652157544", "92592591.75", "11431057049486639.162325", "0",
          "2.35200832936388385796473288423E32"}},
        {"close 17 digits", Decimals(1000, [](long long k) { return 12345678901234567 - k * k; }, -2),
         {"8914467.22833333333333333333333", "8905552.761105", "2985.71050645124222387180657707",
          "2984.21727779747967868293159843", "2568.44049", "8905552.761105", "-16964477875.6670646",
          "169899331165794.334746266625"}},
        {"36 scaled digits", spanning,
         {"4.01094177716811546137863624688E33", "3.81039468830970968830970443454E33",
          "63331996472305493.4057830511579", "61728394506172843.5061728394506", "61728394506172843.5061728394506",
          "3.81039468830970968830970443454E33", "3055555528055555753.55555555281",
          "1.45191076806988496464107870435E67"}},
        {"5000 amounts", Decimals(5000, [](long long k) { return k * 7919 * 104729 % 10000000 + 1; }, -2),
         {"833190146.292583516703340668134", "833023508.263325", "28865.0332806422296129590363884",
          "28862.1466329745646658290843325", "24993.65468", "833023508.263325", "-46299829728.15",
          "1249299989115759554.74124023362"}},
    };
    for (const auto &c : cases) {
        for (std::size_t i = 0; i < std::size(routines); ++i) {
            // Both names are needed to find a failing entry, because the row and the routine vary
            // independently.
            SCOPED_TRACE(std::string(c.name) + ", " + routines[i].first);
            EXPECT_TRUE(ReferenceDigits::WithinOneUnit(routines[i].second(c.data), c.references[i]));
        }
    }
}

// Kurtosis needs moments about the mean: from raw power sums these values
// give -13.5 instead of the 3.228 of 1, 2, 3, 10.
TEST(StStatData, MomentsAboutTheMean)
{
    // Adding 1000000 to the data moves the mean and leaves the deviations as they are, so both
    // sets must have the same moments.
    const StStat::TCentralMoments shifted = StStat::CentralMoments(TData{1000001, 1000002, 1000003, 1000010});
    const StStat::TCentralMoments plain = StStat::CentralMoments(TData{1, 2, 3, 10});
    // Deviations -3, -2, -1, 6 about the mean 4.
    EXPECT_EQ(plain.M2, 12.5L);
    // The cubes are -27, -8, -1 and 216, together 180, over 4 values. The fourth powers sum to
    // 1394 and give 348.5 in the next line.
    EXPECT_EQ(plain.M3, 45.0L);
    EXPECT_EQ(plain.M4, 348.5L);
    // The shifted set may differ slightly, the unshifted one is held to exact equality.
    EXPECT_TRUE(Near(shifted.M2, 12.5L, 1e-15L));
    EXPECT_TRUE(Near(shifted.M3, 45.0L, 1e-12L));
    EXPECT_TRUE(Near(shifted.M4, 348.5L, 1e-12L));
}

// 30 percent of 20 values is 6 values, though 20 * 0.3 in binary is a hair
// below 6: three are dropped at each end.
TEST(StStatData, TrimCountIsTheDecimalCount)
{
    TData data;
    for (int i = 1; i <= 17; ++i)
        data.push_back(i);
    // The three large values make a wrong count plain: keeping even the 100 moves the mean well
    // away from 10.5.
    data.insert(data.end(), {100, 200, 1000});
    // 4 to 17 are kept; dropping two at each end would give 15.625.
    EXPECT_EQ(StStat::TrimMean(data, 0.3L), 10.5L);
    // 10 percent of 20 drops one at each end: 2 to 17, 100 and 200.
    EXPECT_EQ(StStat::TrimMean(data, 0.1L), 452.0L / 18.0L);
}

// Too little data is 170 and an argument outside its limits is 171.
TEST(StStatData, BadCountsAndParameters)
{
    const TData none;
    EXPECT_EQ(CodeOf([&] { StStat::Median(none); }), 170);
    EXPECT_EQ(CodeOf([&] { StStat::Mode(none); }), 170);
    EXPECT_EQ(CodeOf([&] { StStat::AverageDeviation(none); }), 170);
    EXPECT_EQ(CodeOf([&] { StStat::Percentile(none, 0.5L); }), 170);
    EXPECT_EQ(CodeOf([&] { StStat::TrimMean(none, 0.5L); }), 170);
    EXPECT_EQ(CodeOf([&] { StStat::Rank(none, true, 1); }), 170);
    EXPECT_EQ(CodeOf([&] { StStat::SelectLargest(none, 1); }), 170);
    const TData two{1, 2};
    // Ranks run from 1 to the number of values, so both neighbours of that range are refused.
    EXPECT_EQ(CodeOf([&] { StStat::SelectLargest(two, 0); }), 171);
    EXPECT_EQ(CodeOf([&] { StStat::SelectLargest(two, 3); }), 171);
    EXPECT_EQ(CodeOf([&] { StStat::Percentile(two, -0.1L); }), 171);
    EXPECT_EQ(CodeOf([&] { StStat::Percentile(two, 1.1L); }), 171);
    EXPECT_EQ(CodeOf([&] { StStat::TrimMean(two, 1.5L); }), 171);
    // A share of 1 is within its limits, unlike 1.5 above, but it drops both values and so counts
    // as a lack of data.
    EXPECT_EQ(CodeOf([&] { StStat::TrimMean(two, 1.0L); }), 170); // nothing left
}

// The data routines leave the caller's values in their order.
TEST(StStatData, CallersDataUnchanged)
{
    // Unsorted and with a repeated value, so a routine that sorted the vector it was given would
    // be noticed.
    const TData data{5, 1, 4, 1, 3};
    TData copy = data;
    StStat::Median(copy);
    StStat::Mode(copy);
    StStat::Percentile(copy, 0.3L);
    StStat::PercentRank(copy, 2);
    StStat::TrimMean(copy, 0.4L);
    StStat::SelectLargest(copy, 2);
    EXPECT_EQ(copy, data);
    // Sorting is offered as a separate result, and repeated values are kept.
    EXPECT_EQ(StStat::SortedCopy(data), (TData{1, 1, 3, 4, 5}));
}

// Both functions are checked to 1e-17 of the value, which a calculation in double could not reach.
TEST(StStatSpecial, LogGammaAndErfcInLongDouble)
{
    // mpmath at 30 digits.
    const std::pair<const char *, const char *> logGamma[] = {
        {"0.001", "6.907178885383853682512"}, {"0.5", "0.5723649429247000870717"},
        {"1.5", "-0.1207822376352452223455"}, {"7.25", "7.052185450738539444926"},
        {"35", "88.58082754219767880363"},    {"1000.5", "5908.674175848677488684"},
        {"1e6", "12815504.56914761165998"},
    };
    for (const auto &[x, want] : logGamma) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(StStat::LogGamma(L(x)), L(want), 1e-17L));
    }
    // Large arguments need the small value itself: 1 - erf(x) would be 0 once erf rounds to 1, yet
    // at 106 the result is still about 1e-4882. For negative arguments it approaches 2, since
    // erfc(-x) = 2 - erfc(x).
    const std::pair<const char *, const char *> erfc[] = {
        {"-3", "1.999977909503001414559"}, {"-0.5", "1.520499877813046537683"},
        {"0", "1"},                        {"0.5", "0.4795001221869534623173"},
        {"1", "0.1572992070502851306588"}, {"3", "0.00002209049699858544137278"},
        {"10", "2.088487583762544757001e-45"}, {"50", "2.070920778841656048448e-1088"},
        {"106", "9.846938138879952376552e-4883"},
    };
    for (const auto &[x, want] : erfc) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(StStat::Erfc(L(x)), L(want), 1e-17L));
    }
}

// The distribution against mpmath's ncdf at 40 digits, to 16 significant
// digits (far in the tail the rounding of z / sqrt 2 is magnified by z^2).
TEST(StStatNormal, DistributionSweep)
{
    const std::pair<const char *, const char *> cases[] = {
        {"-38", "2.885428360068784308351e-316"},
        {"-20", "2.753624118606233695076e-89"},
        {"-10", "7.619853024160526065973e-24"},
        {"-6.3613409", "1.00000001565422364649e-10"},
        {"-5", "2.866515718791939116738e-7"},
        {"-3.5", "0.0002326290790355250363499"},
        {"-1.96", "0.02499789514822043413658"},
        {"-1", "0.1586552539314570514148"},
        {"-0.5", "0.3085375387259868963623"},
        {"-0.1234567", "0.4508727301581667700692"},
        {"-1e-10", "0.4999999999601057719599"},
        {"0", "0.5"},
        {"1e-10", "0.5000000000398942280401"},
        {"0.3", "0.6179114221889526373065"},
        {"1", "0.8413447460685429485852"},
        {"1.644854", "0.9500000384745869484396"},
        {"1.96", "0.9750021048517795658634"},
        {"2.5", "0.993790334674223864833"},
        {"4", "0.9999683287581668800787"},
        {"6", "0.9999999990134123549623"},
        {"8.2", "0.9999999999999998798065"},
    };
    for (const auto &[z, want] : cases) {
        SCOPED_TRACE(z);
        // The bound leaves room for that magnification: at z = -38 it is about 1444, which turns a
        // rounding of 5e-20 into some 8e-17.
        EXPECT_TRUE(Near(StStat::NormSDist(L(z)), L(want), 1e-16L));
    }
}

// The inverse against mpmath (a root of ncdf at 60 digits). Near 1 the areas
// are 1 - 2^-k, exact in binary.
TEST(StStatNormal, InverseSweep)
{
    // Several areas come in pairs p and 1 - p, whose results differ in sign alone, as with 0.3 and
    // 0.7. The pair next to one half is delicate, because the result is close to 0 while its
    // relative error is what counts.
    const std::pair<const char *, const char *> cases[] = {
        {"1e-4000", "-135.6798517175634525557"},
        {"1e-300", "-37.04709629936119923722"},
        {"1e-100", "-21.27345356096532429512"},
        {"1e-20", "-9.262340089798407573717"},
        {"1e-10", "-6.361340902404056204695"},
        {"0.000001", "-4.753424308822898948194"},
        {"0.001", "-3.09023230616781354154"},
        {"0.02425", "-1.97296105131188485027"},
        {"0.025", "-1.959963984540054235525"},
        {"0.1", "-1.281551565544600466965"},
        {"0.3", "-0.5244005127080407840383"},
        {"0.4999", "-0.0002506628300880350989207"},
        {"0.5001", "0.0002506628300880350989207"},
        {"0.7", "0.5244005127080407840383"},
        {"0.975", "1.959963984540054235525"},
        {"0.97575", "1.97296105131188485027"},
        {"0.999", "3.09023230616781354154"},
    };
    for (const auto &[p, want] : cases) {
        SCOPED_TRACE(p);
        // Rounding 0.5001 to a long double can shift it by up to about 3e-20, which is some 3e-16
        // of its distance from one half. The bound has to be wider than that.
        EXPECT_TRUE(Near(StStat::NormSInv(L(p)), L(want), 1e-15L));
    }
    // Decimal areas this close to 1 would be rounded in their last digits and shift the answer. 1
    // - 2^-60 still fits a 64-bit mantissa, though not a double.
    const std::pair<int, const char *> upper[] = {
        {20, "4.763001034267813956989"},
        {40, "7.047700256664408725351"},
        {52, "8.125890664701906858508"},
        {60, "8.773321169027551681854"},
    };
    for (const auto &[k, want] : upper) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Near(StStat::NormSInv(1.0L - std::ldexp(1.0L, -k)), L(want), 1e-15L));
    }
    // The centre is asked for exactly; a relative bound has no useful meaning at 0.
    EXPECT_EQ(StStat::NormSInv(0.5L), 0.0L);
}

// The lower tail is formed directly: 1 - 0.5 * (2 - r) cancels to 0 for
// tiny areas.
TEST(StStatNormal, TinyLowerTailsKeepTheirDigits)
{
    // r is about 1.5e-23 here, which disappears beside 2. The bound is ten times tighter than in
    // the sweep.
    EXPECT_TRUE(Near(StStat::NormSDist(-10), L("7.619853024160526065973e-24"), 1e-17L));
    EXPECT_TRUE(Near(StStat::NormSInv(1e-10L), L("-6.361340902404056204695"), 1e-15L));
}

// Areas outside 0 to 1 are bad parameters. The ends 0 and 1 are within the range, but their
// inverse is infinite, so they report 173 instead.
TEST(StStatNormal, BadAreas)
{
    EXPECT_EQ(CodeOf([] { StStat::NormSInv(-0.1L); }), 171);
    EXPECT_EQ(CodeOf([] { StStat::NormSInv(1.1L); }), 171);
    EXPECT_EQ(CodeOf([] { StStat::NormSInv(0.0L); }), 173);
    EXPECT_EQ(CodeOf([] { StStat::NormSInv(1.0L); }), 173);
    // NaN compares false with both limits, so a check that asks only whether the area is below 0
    // or above 1 would let it through.
    EXPECT_EQ(CodeOf([] { StStat::NormSInv(std::nanl("")); }), 171);
}
