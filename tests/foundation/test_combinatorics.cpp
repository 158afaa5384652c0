// Combinations, permutations, falling factorials, and the modes and ranks of
// a series' values.
#include "qvGloPrc_stats.h"

#include "ExactNatural.h"
#include "LocaleInfo.h"
#include "ReferenceDigits.h"
#include "number_locales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Reads a reference from text as long double, which keeps digits and exponents that a double could
// not hold, such as those of 1.97926189010501005538E+4930.
long double L(const char *text)
{
    return std::strtold(text, nullptr);
}

// A running product of long doubles rounds once a factor: within 1E-17 of
// the exact value, below what 18 significant digits show for these cases.
void ExpectClose(long double got, long double want)
{
    // The bound grows with the expected value, so it works for 10 as well as for 1E+4930. The cast
    // serves the failure message alone.
    EXPECT_LE(std::fabs(got - want), std::fabs(want) * 1e-17L) << static_cast<double>(got);
}

} // namespace

// Small cases are exact; those from 2^64 on are compared with the exact
// value (Python's math.comb and math.perm, 21 significant digits).
TEST(Combinatorics, CombinationsAndPermutations)
{
    // An empty permutations text means that the call must raise EOverflow. The first rows show
    // that order and sign of the arguments do not matter: 5 and 2, 2 and 5, or -2 and 5 all give
    // 5*4/(2*1) = 10 combinations and 5*4 = 20 permutations.
    struct TCase {
        int a, b;
        const char *combinations;
        const char *permutations;
    };
    const TCase cases[] = {
        {5, 2, "10", "20"},
        {2, 5, "10", "20"},
        {-2, 5, "10", "20"},
        {5, -2, "10", "20"},
        {4, 4, "1", "24"},
        {6, 0, "1", "1"},
        {0, 0, "1", "1"},
        {1, 0, "1", "1"},
        {60, 30, "118264581564861424", "3.13700184745716223552E+49"},
        {67, 33, "14226520737620288370", "1.23533398175370925463E+56"},
        {68, 34, "28453041475240576740", "8.40027107592522293145E+57"},
        {25, 10, "3268760", "11861676288000"},
        {100, 50, "1.00891344545564193335E+29", "3.06851875625496603720E+93"},
        {1000, 500, "2.70288240945436569516E+299", "3.29788636409885371220E+1433"},
        {3000, 1500, "1.79196793754756005073E+901", ""},
        {5000, 2500, "1.59371868534943837569E+1503", ""},
        {1000000000, 2, "499999999500000000", "999999999000000000"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        ExpectClose(qvGloPrc::Combinations(c.a, c.b), L(c.combinations));
        if (*c.permutations)
            ExpectClose(qvGloPrc::Permutations(c.a, c.b), L(c.permutations));
        else
            EXPECT_THROW(qvGloPrc::Permutations(c.a, c.b), EOverflow);
    }
    // Below 2^64 the results are whole numbers exactly.
    EXPECT_EQ(qvGloPrc::Combinations(67, 33), 14226520737620288370.0L);
    // This is 20!, compared without tolerance.
    EXPECT_EQ(qvGloPrc::Permutations(20, 20), 2432902008176640000.0L);
}

// Long products: rounding each of thousands of factors drifted up to 4.3
// units of the 18th digit. References: python3 mpmath at 50 digits.
TEST(Combinatorics, LongProductsToTheLastDigit)
{
    struct TCase {
        const char *what;
        // A function pointer lets the three functions share one table, as they have the same
        // signature.
        long double (*compute)(int, int);
        int a, b;
        const char *reference;
    };
    const TCase cases[] = {
        {"C", qvGloPrc::Combinations, 13418, 5068, "9.380506372105842241301485e+3860"},
        {"C", qvGloPrc::Combinations, 20000, 1000, "2.474612216575934018235134e+1722"},
        {"C", qvGloPrc::Combinations, 1000000, 700, "3.232538742934719069442252e+2510"},
        {"P", qvGloPrc::Permutations, 3000, 1000, "1.251210918202685959230173e+3395"},
        {"P", qvGloPrc::Permutations, 1000000, 500, "8.826992151846059170580788e+2999"},
        {"F", qvGloPrc::FallingFactorial, 1000, 100, "4.3116208898322394294295e+2409"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(c.compute(c.a, c.b), c.reference));
    }
}

// The exact whole numbers behind them: from 64-bit words, and divided with
// the remainder kept (641 divides 2^128 - 1).
TEST(Combinatorics, ExactWholeNumbersFromWordsWithRemainders)
{
    // The lowest word comes first, and the zero word on top must not count: the bit length is 128,
    // not 192.
    const std::uint64_t ones[] = {~std::uint64_t{0}, ~std::uint64_t{0}, 0};
    TExactNatural n = TExactNatural::FromWords(ones);
    EXPECT_EQ(n.DecimalDigits(), "340282366920938463463374607431768211455");
    EXPECT_EQ(n.BitLength(), 128u);
    // The division changes n to the quotient and returns the remainder, so each check below builds
    // on the one before.
    EXPECT_EQ(n.DivideWithRemainder(641u), 0u);
    EXPECT_EQ(n.DecimalDigits(), "530861726865738632548166314246128255");
    // Dividing by 1000 takes off the last three decimal digits, 255, and returns them.
    EXPECT_EQ(n.DivideWithRemainder(1000u), 255u);
    EXPECT_EQ(n.DecimalDigits(), "530861726865738632548166314246128");
    EXPECT_TRUE(TExactNatural::FromWords({}).IsZero());
    // The second word counts in units of 2^64, so 0 and 1 make 18446744073709551616.
    const std::uint64_t high[] = {0, 1};
    EXPECT_EQ(TExactNatural::FromWords(high).DecimalDigits(), "18446744073709551616");
}

// The product runs over the whole numbers above the smaller argument up to the larger: 5 and 3
// give 4*5 = 20 in either order. Equal arguments leave no factor and give 1, and the sign is
// dropped, so -5 and 0 give 5! = 120.
TEST(Combinatorics, FallingFactorial)
{
    EXPECT_EQ(qvGloPrc::FallingFactorial(3, 3), 1.0L);
    EXPECT_EQ(qvGloPrc::FallingFactorial(5, 3), 20.0L);
    EXPECT_EQ(qvGloPrc::FallingFactorial(3, 5), 20.0L);
    EXPECT_EQ(qvGloPrc::FallingFactorial(-5, 0), 120.0L);
    ExpectClose(qvGloPrc::FallingFactorial(1754, 0), L("1.97926189010501005538E+4930"));
    ExpectClose(qvGloPrc::FallingFactorial(1000, 100), L("4.31162088983223942943E+2409"));
}

// Results beyond the number range fail at once, however many factors are
// asked for.
TEST(Combinatorics, OverflowIsRaised)
{
    // 1754! is about 1.98E+4930 and still fits a long double of the 80-bit format; one more
    // factor, 1755, goes past its limit of about 1.19E+4932.
    EXPECT_THROW(qvGloPrc::FallingFactorial(1755, 0), EOverflow);
    EXPECT_THROW(qvGloPrc::FallingFactorial(2147483647, 0), EOverflow);
    // Written as a difference because 2147483648 does not fit an int. For the same reason the sign
    // of this value cannot be dropped in int arithmetic.
    EXPECT_THROW(qvGloPrc::FallingFactorial(-2147483647 - 1, 1), EOverflow);
    EXPECT_THROW(qvGloPrc::Permutations(2147483647, 1000000000), EOverflow);
    EXPECT_THROW(qvGloPrc::Combinations(2147483647, 1000000000), EOverflow);
    EXPECT_THROW(qvGloPrc::Combinations(100000, 50000), EOverflow);
}

// A result in range whose falling factorial is not (5016 decimal digits)
// still comes out.
TEST(Combinatorics, NoIntermediateOverflow)
{
    ExpectClose(qvGloPrc::Combinations(3000, 1500), L("1.79196793754756005073E+901"));
}

TEST(Combinatorics, ModesOfValues)
{
    // Pins the separators, since the expected texts contain a decimal point whatever the machine's
    // settings are.
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    // The value is the lowest mode and the text lists the modes upwards, at most three and then
    // "more". In 3, 1, 3, 1, 2 both 1 and 3 occur twice, giving 1 and "1  |  3"; where nothing
    // repeats the result is 0 and "none". Value and text are both rounded: 2.5 becomes 3 with "up"
    // and 2 with "even".
    struct TCase {
        TDoubleArray data;
        int decimals;
        const char *method;
        long double value;
        const char *text;
    };
    const TCase cases[] = {
        {{}, 2, "up", 0.0L, "none"},
        {{7}, 2, "up", 0.0L, "none"},
        {{1, 2, 3}, 0, "up", 0.0L, "none"},
        {{3, 1, 3, 1, 2}, 0, "up", 1.0L, "1  |  3"},
        {{2, 7, 7, 2, 5}, 2, "up", 2.0L, "2.00  |  7.00"},
        {{1, 1, 2, 2, 3, 3, 4, 4}, 0, "up", 1.0L, "1  |  2  |  3  |  more"},
        {{1, 1, 2, 2, 3, 3}, 0, "up", 1.0L, "1  |  2  |  3"},
        {{5, 5, 5, 1, 1}, 0, "up", 5.0L, "5"},
        {{1, 1, 2, 2, 3, 3, 4, 4, 9, 9, 9}, 0, "up", 9.0L, "9"},
        {{2.5L, 2.5L, 3.5L, 3.5L}, 0, "up", 3.0L, "3  |  4"},
        {{2.5L, 2.5L, 3.5L, 3.5L}, 0, "even", 2.0L, "2  |  4"},
        {{1234.5L, 1234.5L}, 99, "up", 1234.5L, "1234.5"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text);
        TFunctionParams params;
        params.DecimalPlaces = c.decimals;
        // A marker: the call copies DecimalPlaces here when there is a mode and leaves the field
        // alone when there is none.
        params.StatisticsDecimalPlaces = 42;
        params.RoundingMethod = QString::fromLatin1(c.method);
        const TDoubleArray before = c.data;
        // Starts away from 0, so the 0 expected for "none" has to be written by the call.
        long double value = -1;
        QString text;
        qvGloPrc::ModesOfValues(c.data, params, value, text);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(params.StatisticsDecimalPlaces, text == QStringLiteral("none") ? 42 : c.decimals);
        EXPECT_EQ(c.data, before);
    }
}

TEST(Combinatorics, ModesUseTheSeparatorSwitches)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    TFunctionParams params;
    // Four places are enough to show the second separator, a space after the third decimal, beside
    // the comma for thousands.
    params.DecimalPlaces = 4;
    params.ShowThousandSeparators = true;
    params.ShowThousandthSeparators = true;
    long double value = 0;
    QString text;
    qvGloPrc::ModesOfValues({1234.5678L, 1234.5678L}, params, value, text);
    EXPECT_EQ(text, QStringLiteral("1,234.567 8"));
}

TEST(Combinatorics, RankOfValue)
{
    struct TCase {
        TDoubleArray data;
        long double x;
        int fromLowest, fromHighest;
    };
    // A rank is one more than the count of values that come before x, so equal values share the
    // better rank: in 4, 2, 1, 2 the value 2 is second from either end. A value not in the data,
    // such as 25, has rank 0. The last two values differ by 1E-18, which a double could not tell
    // apart.
    const TCase cases[] = {
        {{}, 1, 0, 0},
        {{10, 30, 20}, 30, 3, 1},
        {{10, 30, 20}, 10, 1, 3},
        {{10, 30, 20}, 25, 0, 0},
        {{4, 2, 1, 2}, 2, 2, 2},
        {{4, 2, 1, 2}, 4, 4, 1},
        {{5, 5, 5}, 5, 1, 1},
        // Values as the tape reads 18-digit texts.
        {{L("0.123456789012345678"), L("0.123456789012345679")}, L("0.123456789012345678"), 1, 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        // The copy shows that ranking leaves the caller's data in its order.
        const TDoubleArray before = c.data;
        EXPECT_EQ(qvGloPrc::RankOfValue(c.data, true, c.x), c.fromLowest);
        EXPECT_EQ(qvGloPrc::RankOfValue(c.data, false, c.x), c.fromHighest);
        EXPECT_EQ(c.data, before);
    }
}
