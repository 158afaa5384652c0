// The factorial and the logarithm of the gamma function.
#include "StStat.h"

#include "ExprTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using ExprTest::L;
using ExprTest::Same;

// Each factorial is the long double nearest the exact product, up to the
// largest that fits. Exact products from Python's math.factorial; the
// long texts are rounded to 45 significant digits.
TEST(StStatFactorial, NearestToTheExactProduct)
{
    struct TCase {
        int n;
        const char *exact;
    };
    // Rows 25 and 26 straddle the point where rounding begins with a 64-bit mantissa: 25! without
    // its factors of two is about 3.7e18 and fits, while 26! needs about 4.8e19 and does not.
    const TCase cases[] = {
        {0, "1"},
        {1, "1"},
        {2, "2"},
        {5, "120"},
        {20, "2432902008176640000"},
        {21, "51090942171709440000"},
        {22, "1124000727777607680000"},
        {23, "25852016738884976640000"},
        {25, "15511210043330985984000000"},
        {26, "403291461126605635584000000"},
        {27, "10888869450418352160768000000"},
        {33, "8683317618811886495518194401280000000"},
        {34, "295232799039604140847618609643520000000"},
        {50, "3.04140932017133780436126081660647688443776416e+64"},
        {100, "9.33262154439441526816992388562667004907159683e+157"},
        {170, "7.25741561530799896739672821112926311471699168e+306"},
        {171, "1.24101807021766782342484052410310399261660558e+309"},
        {1000, "4.02387260077093773543702433923003985719374864e+2567"},
        {1754, "1.97926189010501005538179432753260580461080688e+4930"},
    };
    // The reference is read from text straight into a long double, so passing a wide constant
    // through a narrower type cannot blur the comparison.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_TRUE(Same(StStat::Factorial(c.n), L(c.exact)));
    }
}

// 1754! is about 1.98e4930. Multiplied by 1755 it would be about 3.5e4933, beyond the largest long
// double of about 1.19e4932. Too large an argument raises EOverflow, a negative one EStStatError.
TEST(StStatFactorial, LimitsAndBadArguments)
{
    EXPECT_EQ(StStat::MaxFactorialArgument, 1754);
    EXPECT_THROW(StStat::Factorial(1755), EOverflow);
    EXPECT_THROW(StStat::Factorial(2147483647), EOverflow);
    try {
        StStat::Factorial(-1);
        ADD_FAILURE() << "no error";
    } catch (const EStStatError &e) {
        EXPECT_EQ(e.ErrorCode(), 171);
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid parameter"));
    }
}

TEST(StStatLogGamma, KnownValues)
{
    struct TCase {
        float x;
        double want; // ln Gamma(x), from Python's math.lgamma
    };
    const TCase cases[] = {
        {1.0f, 0.0},
        {2.0f, 0.0},
        {5.0f, 3.178053830347945},    // ln 24
        {0.5f, 0.5723649429247004},   // ln sqrt(pi)
        {35.0f, 88.58082754219768},   // ln 34!
        {100.5f, 361.4355404677776},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.x);
        // The tolerance is absolute up to 1 and relative above it. At x = 1 and x = 2 the value is
        // 0, where a purely relative bound would demand exact equality; at 100.5 it allows about
        // 7e-4.
        EXPECT_NEAR(StStat::LogGamma(c.x), c.want, 2e-6 * std::max(1.0, std::fabs(c.want)));
    }
    // Zero and negative arguments are refused, even -0.5, where the gamma function itself is
    // finite.
    for (float bad : {0.0f, -1.0f, -0.5f}) {
        try {
            StStat::LogGamma(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EStStatError &e) {
            EXPECT_EQ(e.ErrorCode(), 171);
        }
    }
}

// 170 concerns the amount of data, 171 a bad argument, 173 an iteration that gives no result.
TEST(StStatMessages, OneTextPerCode)
{
    EXPECT_EQ(StStat::StatErrorMessage(170), QStringLiteral("Unequal or bad counts of array elements"));
    EXPECT_EQ(StStat::StatErrorMessage(171), QStringLiteral("Invalid parameter"));
    EXPECT_EQ(StStat::StatErrorMessage(173), QStringLiteral("no convergence in numerical routine"));
}
