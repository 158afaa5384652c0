// The statistical data-set functions called as a statistics group calls
// them: the values of a series, its decimals and rounding method, and the
// number typed after the name; the result is shown as the group shows it.
#include "StatisticsFunctions.h"
#include "ExprTestSupport.h"
#include "FunctionTestSupport.h"
#include "ReferenceDigits.h"
#include "qvGloPrc_numbers.h"

#include <set>
#include <string>

using ExprTest::L;

namespace {

// Calls the functions directly, without a tape. Results come in three forms (a text, a number or a
// refusal), and Shown folds them into one string so that a table of cases can hold any of them.
class StatisticsFunctionsTest : public TFunctionFamilyTest {
protected:
    // What the result line shows: the result text, else the value under the
    // decimals the function leaves; or the message of the refusal.
    std::string Shown(const char *name, const TDoubleArray &data, int decimals = 2, const char *argument = nullptr,
                      const char *method = "up")
    {
        TFunctionParams params;
        params.DecimalPlaces = decimals;
        // The function may change this field, and the result is formatted with what it leaves
        // there: from 2, Average leaves 3 decimals ("2.333"), Range keeps 2 ("0.00") and Skewness
        // uses 6.
        params.StatisticsDecimalPlaces = decimals;
        params.RoundingMethod = QString::fromLatin1(method);
        QStringList arguments;
        // A null argument gives an empty list, as for a bare name. An empty string would instead
        // be passed on as one argument.
        if (argument)
            arguments << QString::fromLatin1(argument);
        long double value = 0.0L;
        QString text;
        // Kept to prove that the call leaves the series in its order, which matters for functions
        // that depend on sorted values, such as Median of {4, 1, 3, 2}.
        const TDoubleArray before = data;
        try {
            F(name).EvaluateWithResultText(data, arguments, &params, value, text);
        } catch (const EEntryFunctionError &e) {
            // A refusal returns before LastValue is set, so that field still holds the value of an
            // earlier call.
            return e.Message().toStdString();
        }
        EXPECT_EQ(data, before) << name;
        LastValue = value;
        // A text given by the function wins over the number, as for "47.14%", "2  |  7" or "none".
        if (!text.isEmpty())
            return text.toStdString();
        return qvGloPrc::FormatNumber(params.StatisticsDecimalPlaces, false, false, value).toStdString();
    }
    std::string CallText(const char *name, const char *argument)
    {
        QString text;
        F(name).BuildCallText({QString::fromLatin1(argument)}, text);
        return text.toStdString();
    }

    // The value of the last Shown call that was not refused, for checks finer than the displayed
    // digits allow.
    long double LastValue = 0.0L;
};

// The result is compared as text because the number of decimals is part of what is tested: Median
// of {5, 1, 3} at 0 decimals must read "3.0", not "3".
struct TCase {
    const char *name;
    TDoubleArray data;
    int decimals;
    const char *shown;
};

// Worked by hand, with Python's statistics and decimal modules for the
// roots and the rounding (half up).
const TCase DataSetCases[] = {
    {"Average", {1, 2, 4}, 2, "2.333"},
    {"Mean", {1, 2, 4}, 2, "2.333"},
    {"Average", {1, 2, 4}, 99, "2.33333333333333333"},
    {"Average", {1, 2}, 0, "1.5"},
    {"Median", {4, 1, 3, 2}, 1, "2.50"},
    {"Median", {5, 1, 3}, 0, "3.0"},
    {"AverageDeviation", {1, 2, 4}, 2, "1.111"},
    {"Variance", {1, 3}, 2, "2.000"},
    {"PopnVariance", {1, 3}, 2, "1.000"},
    {"StdDeviation", {1, 3}, 2, "1.414"},
    {"PopnStdDeviation", {1, 3}, 2, "1.000"},
    {"StdDeviation", {10, 20}, 4, "7.07107"},
    {"Count", {1, 2, 4}, 2, "3"},
    {"Midrange", {1, 2, 4}, 0, "2.5"},
    {"Midrange", {1.26L, 3.5L, 2}, 1, "2.40"},
    {"MinimumValue", {1.26L, 3.5L, 2}, 1, "1.3"},
    {"MaximumValue", {1.26L, 3.5L, 2}, 1, "3.5"},
    {"Range", {1.26L, 3.5L, 2}, 1, "2.2"},
    {"Quartile1", {1, 2, 3, 4}, 2, "1.75"},
    {"Quartile3", {1, 2, 3, 4}, 2, "3.25"},
    {"InterQuartileRange", {1, 2, 3, 4}, 2, "1.50"},
    {"Skewness", {1, 2, 6}, 2, "1.457863"},
    {"Skewness", {1, 2, 6}, 99, "1.457863"},
    {"Kurtosis", {1, 2, 3, 10}, 0, "3.228000"},
    {"PearsonSkewness", {1, 2, 6}, 2, "1.133787"},
    {"CoefOfVariation", {10, 20}, 2, "47.14%"},
    {"PopnCoefOfVariation", {10, 20}, 2, "33.33%"},
    {"CoefOfVariation", {-1, 1}, 2, "none - avg is zero"},
    {"CoefOfVariation", {0, 0}, 2, "avg / sdev invalid"},
    {"PopnCoefOfVariation", {0, 0}, 2, "avg / psdev invalid"},
    {"Mode", {2, 7, 7, 2, 5}, 0, "2  |  7"},
    {"Mode", {1, 2, 3}, 0, "none"},
    {"Mode", {1, 1, 2, 2, 3, 3, 4, 4}, 1, "1.0  |  2.0  |  3.0  |  more"},
    // Two values, equal values.
    {"Variance", {5, 5}, 2, "0.000"},
    {"Median", {7, 7}, 2, "7.000"},
    {"Range", {7, 7}, 2, "0.00"},
};

// With fixed decimals the inputs are rounded first: Midrange of {1.26, 3.5, 2} at 1 decimal is
// (1.3 + 3.5) / 2 = 2.40, not 2.38. PearsonSkewness of {1, 2, 6} divides by the deviation rounded
// to one more place, 3 / 2.646 = 1.133787, where the unrounded root would give 1.133893. Skewness
// does not round its deviation.
TEST_F(StatisticsFunctionsTest, DataSetResults)
{
    for (const TCase &c : DataSetCases)
        EXPECT_EQ(Shown(c.name, c.data, c.decimals), c.shown) << c.name;
}

TEST_F(StatisticsFunctionsTest, TooFewValues)
{
    const std::string two = " requires at least two numbers as data.";
    // Going through the function table itself means that a new row is tested without a change
    // here.
    for (const TDataSetStatisticRow &row : StatisticsFunctions::DataSetRows()) {
        const std::string name = row.Name;
        // Minimums other than 3 and 4 are expected to be worded as "two", so a row with a new
        // minimum needs its own branch.
        const char *count = row.MinimumCount == 4 ? " requires at least four numbers as data."
                            : row.MinimumCount == 3 ? " requires at least three numbers as data."
                                                    : two.c_str();
        // One value short of the minimum, which tests the boundary: three values for a function
        // that needs four.
        TDoubleArray tooFew(static_cast<size_t>(row.MinimumCount - 1), 1.0L);
        EXPECT_EQ(Shown(row.Name, tooFew), "Function \"" + name + "\"" + count);
    }
    // The argument 1 does not occur in the data {3}, yet the shortage of data is what must be
    // reported, even by functions that look the argument up.
    for (const TValueStatisticRow &row : StatisticsFunctions::ValueRows())
        EXPECT_EQ(Shown(row.Name, {3}, 2, "1"), "Function \"" + std::string(row.Name) + "\"" + two);
    // The loop takes its expectation from the table and would follow a wrong minimum there; this
    // fixed case would not.
    EXPECT_EQ(Shown("Kurtosis", {1, 2, 3}), "Function \"Kurtosis\" requires at least four numbers as data.");
}

TEST_F(StatisticsFunctionsTest, ZeroDeviationFails)
{
    // These functions divide by the deviation, which is zero for equal values. Four values are
    // given so that Kurtosis gets past its check of the count.
    for (const char *name : {"Skewness", "Kurtosis", "PearsonSkewness"}) {
        EXPECT_EQ(Shown(name, {5, 5, 5, 5}), "Function \"" + std::string(name) + "\" execution failed.");
        // 0.1 has no exact binary form, so a mean that is slightly off would leave a tiny
        // deviation and a meaningless quotient instead of the refusal.
        EXPECT_EQ(Shown(name, {0.1L, 0.1L, 0.1L, 0.1L}, 99),
                  "Function \"" + std::string(name) + "\" execution failed.");
    }
}

// Nearly equal huge values: from the sums of x and x^2 in one pass the
// variance comes out negative.
TEST_F(StatisticsFunctionsTest, VarianceOfNearlyEqualHugeValues)
{
    // The deviations from the mean are -0.1, 0.1 and 0, so their squares add up to 0.02. Divided
    // by 2 that is the variance 0.010, with root 0.100; divided by 3 it is 0.0067.
    const TDoubleArray data{L("123456789012.1"), L("123456789012.3"), L("123456789012.2")};
    EXPECT_EQ(Shown("Variance", data, 2), "0.010");
    EXPECT_EQ(Shown("StdDeviation", data, 2), "0.100");
    EXPECT_EQ(Shown("PopnVariance", data, 3), "0.0067");
    EXPECT_EQ(Shown("CoefOfVariation", data, 2), "0.00%");
}

// Shape statistics from moments about the mean: from raw power sums the
// kurtosis of these values is -13.5.
TEST_F(StatisticsFunctionsTest, ShapeOfShiftedValues)
{
    // Adding 1000000 to every value leaves the shape unchanged, so the results equal those of {1,
    // 2, 3, 10} and {1, 2, 6}. For kurtosis the deviations -3, -2, -1 and 6 give 16.728 - 13.5 =
    // 3.228; losing the first term to cancellation leaves just the -13.5.
    EXPECT_EQ(Shown("Kurtosis", {1000001, 1000002, 1000003, 1000010}), "3.228000");
    EXPECT_EQ(Shown("Skewness", {1000001, 1000002, 1000006}), "1.457863");
}

// Values of 13 to 16 significant digits close together, in a series with
// floating decimals: sums and deviations in long double were wrong from the
// 3rd decimal of the result on. References: python3 mpmath at 50 digits.
TEST_F(StatisticsFunctionsTest, CloseValuesOfManyDigits)
{
    // Three values of which two are equal and the third is lower have a skewness of minus the
    // square root of 3, whatever their size, so any other digits come from the arithmetic.
    const TDoubleArray skewed{L("941875722777705.6"), L("941875722777705.2"), L("941875722777705.6")};
    const TDoubleArray peaked{L("629052836158824.7"), L("629052836158824.2"), L("629052836158824.1"),
                              L("629052836158824.1")};
    // The mean ends in .2333, so the argument ending in .2 lies 0.0333 below it. Divided by the
    // sample deviation 0.11547 this gives -0.288675, and by the population deviation 0.09428 it
    // gives -0.353553.
    const TDoubleArray three{L("123456789012345.1"), L("123456789012345.3"), L("123456789012345.3")};
    const struct {
        const char *name;
        // A reference, so the arrays must be named variables that outlive the table.
        const TDoubleArray &data;
        const char *argument;
        const char *shown;
    } cases[] = {
        {"Skewness", skewed, nullptr, "-1.732051"},   // -1.7320508075688772935
        {"Kurtosis", peaked, nullptr, "3.412305"},    // 3.4123048668503213958
        {"ZscoreFor", three, "123456789012345.2", "-0.288675"},  // -0.28867513459481288225
        {"PZscoreFor", three, "123456789012345.2", "-0.353553"}, // -0.35355339059327376220
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(c.name, c.data, 99, c.argument), c.shown) << c.name;

    // The two large values cancel and leave 0.1 / 3. Digits of 0.1 lost while it is added to 1E15
    // would not come back, so the value itself is checked, not its display.
    Shown("Average", {L("1E15"), L("0.1"), L("-1E15")}, 99);
    EXPECT_TRUE(ReferenceDigits::WithinOneUnit(LastValue, "0.03333333333333333333333333"));
    // 20% of ten values drops one at each end, -5E15 and 2E15. Of the rest, 1E15 and -1E15 cancel
    // and 32.1 / 8 = 4.0125 remains.
    Shown("TrimMean", {L("1E15"), L("0.3"), L("0.1"), L("-1E15"), L("7"), L("2E15"), L("-5E15"), L("0.7"),
                       L("11"), L("13")},
          99, "20%");
    EXPECT_TRUE(ReferenceDigits::WithinOneUnit(LastValue, "4.0125"));
}

// Long series of money amounts with floating decimals: every digit shown is
// the exact result's. From sums of the deviations' powers in long double the
// variance of 9876.54 k showed 82101252329.4299999. References: bc -l.
TEST_F(StatisticsFunctionsTest, LongSeriesOfAmountsShowEveryDigit)
{
    // Builds the amounts for k from 1 to count. Each is read from decimal text, such as
    // "987654e-2" for 9876.54, so no binary division by 100 adds an error of its own.
    auto amounts = [](int count, long long (*cents)(long long)) {
        TDoubleArray data;
        for (long long k = 1; k <= count; ++k)
            data.push_back(L((std::to_string(cents(k)) + "e-2").c_str()));
        return data;
    };
    // Multiples of one amount have a closed form to check against: the variance of 1 to 100 is 100
    // * 101 / 12, and times 9876.54 squared that is 82101252329.43. Even spacing also makes the
    // skewness exactly zero.
    const TDoubleArray linear = amounts(100, [](long long k) { return 987654 * k; });
    const TDoubleArray squares = amounts(250, [](long long k) { return 123 * k * k; });
    const TDoubleArray larger = amounts(150, [](long long k) { return 1234 * k * k; });
    // Signs alternate, so large amounts nearly cancel in the mean: k = 1 gives -4321.08 and k = 2
    // gives 8642.22.
    const TDoubleArray signs = amounts(120, [](long long k) { return (k % 2 != 0 ? -432109 : 432109) * k + k * k; });
    const struct {
        const char *name;
        const TDoubleArray &data;
        const char *argument;
        const char *shown;
    } cases[] = {
        {"Variance", linear, nullptr, "82101252329.43"},
        {"PopnVariance", linear, nullptr, "81280239806.1357"},
        {"StdDeviation", linear, nullptr, "286533.160959477778"},      // ...7777509944
        {"Kurtosis", linear, nullptr, "-1.200000"},
        {"Skewness", linear, nullptr, "0.000000"},
        {"PopnVariance", squares, nullptr, "529249654.057545"},
        {"Variance", squares, nullptr, "531375154.67625"},
        {"PopnStdDeviation", squares, nullptr, "23005.4266219417239"},  // ...72394783
        {"AverageDeviation", squares, nullptr, "19801.07136"},
        {"Skewness", squares, nullptr, "0.640542"},                    // 0.6405420932
        {"Kurtosis", squares, nullptr, "-0.852698"},                   // -0.8526983355
        {"Variance", larger, nullptr, "6984521513.30966667"},          // ...3096666666
        {"PopnVariance", larger, nullptr, "6937958036.55426889"},      // ...5542688888
        {"StdDeviation", larger, nullptr, "83573.4498109876201"},      // ...98762005721
        {"Variance", signs, nullptr, "91506459025.1810106"},           // ...18101064425
        {"PopnStdDeviation", signs, nullptr, "301237.290520232851"},   // ...2328513482
        {"ZscoreFor", signs, "1000", "-0.003997"},                     // -0.0039971745
        {"CoefOfVariation", linear, nullptr, "57.45%"},                // 57.448...
    };
    // The size tells the series apart in a failure message, since the same function is run on
    // several of them.
    for (const auto &c : cases)
        EXPECT_EQ(Shown(c.name, c.data, 99, c.argument), c.shown) << c.name << " " << c.data.size();
}

TEST_F(StatisticsFunctionsTest, HugeAndTinyValues)
{
    // The values here need the exponent range of an extended long double; a double ends near
    // 1.8e308.
    Shown("Average", {L("1e4000"), L("3e4000")}, 99);
    EXPECT_EQ(LastValue, L("2e4000"));
    // The plain sum, 2.1e4932, exceeds the largest extended long double, about 1.19e4932, although
    // the average fits. The average must therefore be formed without overflowing on the way.
    Shown("Average", {L("1e4932"), L("1.1e4932")}, 99);
    // The error is measured relative to the expected value, because a fixed tolerance means
    // nothing at this size.
    EXPECT_TRUE(std::fabs(LastValue / L("1.05e4932") - 1) < 1e-18L);
    // Each value lies 1e-4000 from the mean, and the square, 1e-8000, would underflow to zero in
    // long double and make the deviation zero.
    Shown("PopnStdDeviation", {L("1e-4000"), L("3e-4000")}, 99);
    EXPECT_TRUE(std::fabs(LastValue / L("1e-4000") - 1) < 1e-18L);
    // Here the result itself, 2e8000, cannot be represented, so the call must be refused and not
    // return infinity.
    EXPECT_EQ(Shown("Variance", {L("1e4000"), L("-1e4000")}, 99), "Function \"Variance\" execution failed.");
}

// Values typed after the name.
const struct TValueCase {
    const char *name;
    TDoubleArray data;
    int decimals;
    // Kept as typed text because its form matters: TrimMean treats "20%" and "0.2" alike.
    const char *argument;
    const char *shown;
} ValueCases[] = {
    {"ZscoreFor", {10, 20}, 2, "12", "-0.424268"},
    {"PZscoreFor", {10, 20}, 2, "12", "-0.600000"},
    {"ZscoreFor", {5, 5, 5}, 2, "5", "sdev is zero"},
    {"ZscoreFor", {5, 5, 5}, 2, "7", "sdev is zero"},
    {"PZscoreFor", {0.1L, 0.1L}, 99, "7", "sdev is zero"},
    {"InverseOfZscore", {10, 20}, 2, "1", "22.07"},
    {"InverseOfPZscore", {10, 20}, 2, "-1", "10.00"},
    {"InverseOfZscore", {10, 20}, 99, "0", "15.000000000000000000"},
    {"PercentileRankFor", {1, 2, 2, 4}, 2, "2", "33.33"},
    {"PercentileRankFor", {1, 2, 2, 4}, 2, "4", "100.00"},
    {"PercentileRankFor", {1, 2, 2, 4}, 2, "3", "83.33"},
    {"PercentileRankFor", {1, 2, 2, 4}, 2, "5", "The argument for function \"PercentileRankFor\" is out of range."},
    {"RankFromHighestFor", {1, 2, 2, 4}, 2, "2", "2"},
    {"RankFromLowestFor", {1, 2, 2, 4}, 2, "2", "2"},
    {"RankFromLowestFor", {1, 2, 2, 4}, 2, "4", "4"},
    {"RankFromHighestFor", {1, 2, 2, 4}, 2, "4", "1"},
    {"RankFromLowestFor", {1, 2, 2, 4}, 2, "3", "0"},
    {"TrimMean", {1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 2, "20%", "5.500"},
    {"TrimMean", {1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 2, "0.2", "5.500"},
    {"TrimMean", {1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 2, "1", "14.500"},
    {"TrimMean", {1, 2, 3}, 2, "100", "The argument for function \"TrimMean\" must be a number between zero and one or "
                                      "a percentage between 0 and 100."},
    {"ValueAtPercentile", {1, 2, 3, 4}, 2, "25", "1.750"},
    {"ValueAtPercentile", {1, 2, 3, 4}, 2, "25%", "1.750"},
    {"ValueAtPercentile", {1, 2, 3, 4}, 2, "0",
     "The argument for function \"ValueAtPercentile\" must be a number between 0 and 100, exclusive."},
    {"ValueAtPercentile", {1, 2, 3, 4}, 2, "100",
     "The argument for function \"ValueAtPercentile\" must be a number between 0 and 100, exclusive."},
    {"ZscoreFor", {1, 2}, 2, "x", "The argument for function \"ZscoreFor\" is not a number."},
};

// In {1, 2, 2, 4} the first 2 has one of three steps below it, hence 33.33, while 3 lies midway
// between 66.67 and 100, hence 83.33. Tied values share the better rank, and a value not in the
// data ranks 0. TrimMean reads "1" as one percent, which drops nothing from ten values and gives
// the plain average 14.5.
TEST_F(StatisticsFunctionsTest, ValueArgumentResults)
{
    for (const TValueCase &c : ValueCases)
        EXPECT_EQ(Shown(c.name, c.data, c.decimals, c.argument), c.shown) << c.name << " " << c.argument;
}

// 30 percent of 20 values drops three at each end, though 20 * 0.3 in
// binary is a hair below 6.
TEST_F(StatisticsFunctionsTest, TrimCountIsTheDecimalCount)
{
    TDoubleArray data;
    for (int i = 1; i <= 17; ++i)
        data.push_back(i);
    // The three large values make a wrong count obvious. Dropping three at each end leaves 4 to
    // 17, with mean 10.5; a count cut down to 5 would drop two at each end, keep 3 and 100, and
    // give 15.625.
    data.insert(data.end(), {100, 200, 1000});
    EXPECT_EQ(Shown("TrimMean", data, 2, "30%"), "10.500");
    EXPECT_EQ(Shown("TrimMean", data, 2, "0.3"), "10.500");
}

// A number typed with 18 digits is found among values read the same way.
TEST_F(StatisticsFunctionsTest, RanksCompareValuesAsTheTapeReadsThem)
{
    // The values differ only in the 17th decimal, which a double cannot hold. Were they merged,
    // both ranks would be 1; were the argument read differently from the data, it would not be
    // found and would rank 0.
    const TDoubleArray data{L("1.00000000000000001"), L("1.00000000000000002")};
    EXPECT_EQ(Shown("RankFromLowestFor", data, 99, "1.00000000000000002"), "2");
    EXPECT_EQ(Shown("RankFromHighestFor", data, 99, "1.00000000000000001"), "2");
}

TEST_F(StatisticsFunctionsTest, ArgumentCount)
{
    TFunctionParams params;
    long double value = 0;
    QString text;
    // Both too few and too many arguments must give the same message. The data has enough values,
    // so nothing else is there to refuse.
    for (const QStringList &arguments : {QStringList{}, QStringList{"1", "2"}}) {
        try {
            F("TrimMean").EvaluateWithResultText({1, 2, 3}, arguments, &params, value, text);
            // Reached only when the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE();
        } catch (const EEntryFunctionError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Function \"TrimMean\" requires one, and only one, positive "
                                                  "number after it in its entry cell."));
        }
        try {
            F("ZscoreFor").EvaluateWithResultText({1, 2, 3}, arguments, &params, value, text);
            ADD_FAILURE();
        } catch (const EEntryFunctionError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Function \"ZscoreFor\" requires one, and only one, number after "
                                                  "it in its entry cell."));
        }
    }
}

// These checks concern the typed text alone, before there is any data. An empty result means
// accepted.
TEST_F(StatisticsFunctionsTest, TypedArguments)
{
    EXPECT_EQ(TypedNoSeries("Average", ""), "");
    EXPECT_EQ(TypedNoSeries("Average", "3"), "1 Function \"Average\" does not accept an argument.");
    EXPECT_EQ(TypedNoSeries("ZscoreFor", "12.5"), "");
    EXPECT_EQ(TypedNoSeries("ZscoreFor", "1,234.5"), "");
    EXPECT_EQ(TypedNoSeries("ZscoreFor", ""),
              "1 Function \"ZscoreFor\" requires one, and only one, number for an argument.");
    EXPECT_EQ(TypedNoSeries("ZscoreFor", "abc"), "1 Only numbers are permitted after function \"ZscoreFor\".");
    EXPECT_EQ(TypedNoSeries("ZscoreFor", "1 22"),
              "3 Too many arguments for function \"ZscoreFor\".  Or an argument cannot contain thousandth separators. "
              "Or a fraction cannot be a function argument.");
    // Six decimals are the most a z-score may have, so this and the next case stand on either side
    // of the limit.
    EXPECT_EQ(TypedNoSeries("InverseOfZscore", "1.123456"), "");
    EXPECT_EQ(TypedNoSeries("InverseOfZscore", "1.1234567"),
              "1 The zscore following function \"InverseOfZscore\" cannot have more than 6 decimal places.");
    EXPECT_EQ(TypedNoSeries("TrimMean", "20%"), "");
    EXPECT_EQ(TypedNoSeries("TrimMean", ""),
              "1 Function \"TrimMean\" requires one, and only one, positive number for an argument.");
    // Trimming 100 percent would leave no values to average.
    EXPECT_EQ(TypedNoSeries("TrimMean", "100"),
              "1 The argument for function \"TrimMean\" must be a number between zero and 100.");
    EXPECT_EQ(TypedNoSeries("TrimMean", "x%"),
              "1 Function \"TrimMean\" requires a number between zero and 100 after it in its entry cell.");
    EXPECT_EQ(TypedNoSeries("ValueAtPercentile", "0"),
              "1 The argument for function \"ValueAtPercentile\" must be a number between 0 and 100, exclusive.");
    EXPECT_EQ(TypedNoSeries("ValueAtPercentile", "99.9%"), "");
}

TEST_F(StatisticsFunctionsTest, CallTexts)
{
    // A fraction below one becomes a percentage, while 20 is taken as a percentage already, so all
    // three spellings give the same text.
    EXPECT_EQ(CallText("TrimMean", "0.2"), "TrimMean 20%");
    EXPECT_EQ(CallText("TrimMean", "20"), "TrimMean 20%");
    EXPECT_EQ(CallText("TrimMean", "20%"), "TrimMean 20%");
    EXPECT_EQ(CallText("TrimMean", ".5"), "TrimMean 50%");
    EXPECT_EQ(CallText("TrimMean", "12.5"), "TrimMean 12.5%");
    // Unlike TrimMean, this function does not take .5 as a fraction: it stays half a percent, and
    // a typed "%" is dropped.
    EXPECT_EQ(CallText("ValueAtPercentile", ".5"), "ValueAtPercentile 0.5");
    EXPECT_EQ(CallText("ValueAtPercentile", "25%"), "ValueAtPercentile 25");
    // Outer blanks and thousands separators are removed from the number.
    EXPECT_EQ(CallText("ZscoreFor", " 1,234.5 "), "ZscoreFor 1234.5");
    QString text;
    F("TrimMean").BuildCallText({}, text);
    EXPECT_EQ(text, QStringLiteral("TrimMean"));
    // The text still holds the previous name, so this also shows that the call replaces it and
    // does not append to it.
    F("Average").BuildCallText({}, text);
    EXPECT_EQ(text, QStringLiteral("Average"));
}

TEST_F(StatisticsFunctionsTest, EditedArguments)
{
    // The check is called on the derived type, and the cast to a reference throws if the registry
    // holds another class under this name.
    const auto &trim = dynamic_cast<const TValueStatisticsFunction &>(F("TrimMean"));
    const auto &zscore = dynamic_cast<const TValueStatisticsFunction &>(F("ZscoreFor"));
    QString msg;
    // Unfinished input has to pass, because the check is applied while typing: if a lone "-" were
    // refused, -5 could never be entered.
    for (const char *ok : {"", "-", "+", "12", "1,234.5"})
        EXPECT_TRUE(zscore.CheckEditedArgument(QString::fromLatin1(ok), msg)) << ok;
    EXPECT_FALSE(zscore.CheckEditedArgument(QStringLiteral("1a"), msg));
    EXPECT_EQ(msg, QStringLiteral("The argument for function \"ZscoreFor\" must be a number."));
    EXPECT_TRUE(trim.CheckEditedArgument(QStringLiteral("20%"), msg));
    // The blank is reported separately from a wrong character: "2 0%" gets the message about
    // spaces, "2a%" the general one.
    EXPECT_FALSE(trim.CheckEditedArgument(QStringLiteral("2 0%"), msg));
    EXPECT_EQ(msg, QStringLiteral("The argument for function \"TrimMean\" must be a number without spaces between the "
                                  "digits."));
    EXPECT_FALSE(trim.CheckEditedArgument(QStringLiteral("2a%"), msg));
    EXPECT_EQ(msg, QStringLiteral("The argument for function \"TrimMean\" must be a number."));
}

// Every data-set function: category 8, the statistics line group, its
// abbreviation and label; the abbreviations are distinct.
TEST_F(StatisticsFunctionsTest, Shape)
{
    // Filled by both loops, so an abbreviation shared between a data-set function and a value
    // function is noticed as well.
    std::set<QString> abbreviations;
    for (const TDataSetStatisticRow &row : StatisticsFunctions::DataSetRows()) {
        const TFunctionBase &f = F(row.Name);
        EXPECT_EQ(f.Category, 8);
        EXPECT_EQ(f.LineGroupId, QStringLiteral("lgst"));
        EXPECT_EQ(f.LineCount, 1);
        EXPECT_EQ(f.ArgumentCount, 0);
        EXPECT_EQ(f.ArgumentForm, 1);
        EXPECT_FALSE(f.ArgumentAllowed(0));
        EXPECT_FALSE(f.ValidateArgumentList(QString()));
        EXPECT_EQ(f.ShortLabel, QString::fromLatin1(row.Abbreviation));
        EXPECT_EQ(f.Title, QString::fromLatin1(row.Label));
        abbreviations.insert(f.ShortLabel);
    }
    for (const TValueStatisticRow &row : StatisticsFunctions::ValueRows()) {
        const TFunctionBase &f = F(row.Name);
        EXPECT_EQ(f.Category, 8);
        EXPECT_EQ(f.LineGroupId, QStringLiteral("lgst"));
        EXPECT_EQ(f.LineCount, 3);
        EXPECT_EQ(f.ArgumentCount, 1);
        // An empty argument list is not allowed even though the function takes one argument,
        // because that argument is required.
        EXPECT_FALSE(f.ArgumentAllowed(0));
        EXPECT_FALSE(f.LastArgMayBeLink || f.LastArgMayBeCopy);
        const bool percentage = row.Argument == TStatisticArgument::Percentage;
        // Only the percentage kind accepts a "%" after the number; the others refuse the same
        // text.
        EXPECT_EQ(f.ValidateArgumentList(QStringLiteral("20%")), percentage) << row.Name;
        EXPECT_TRUE(f.ValidateArgumentList(QStringLiteral("12.5"))) << row.Name;
        // An empty text passes this check for every function here. The missing argument is refused
        // elsewhere, with the message that one number is required.
        EXPECT_TRUE(f.ValidateArgumentList(QString())) << row.Name;
        EXPECT_FALSE(f.ValidateArgumentList(QStringLiteral("abc"))) << row.Name;
        abbreviations.insert(f.ShortLabel);
    }
    // A duplicate abbreviation makes the set smaller than the two tables together. The number has
    // to be changed whenever a function is added or removed.
    EXPECT_EQ(abbreviations.size(), 31u);
    EXPECT_EQ(F("Kurtosis").Title, QStringLiteral("Kurtosis"));
}

} // namespace
