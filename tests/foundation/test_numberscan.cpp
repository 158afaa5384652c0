#include "NumberScan.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

TEST(NumberScan, AcceptedAndRefusedForms)
{
    struct Case { const char *text; bool ok; long double value; };
    const Case cases[] = {
        {"12.5", true, 12.5L},
        {"  -3  ", true, -3.0L},
        {"+.5", true, 0.5L},
        {"5.", true, 5.0L},
        {".", true, 0.0L},
        {"-.", true, -0.0L},
        {"1E", true, 1.0L},
        {"1e+", true, 1.0L},
        {".E5", true, 0.0L},
        {"1.5e3", true, 1500.0L},
        {"1E500", true, 1e500L},
        {"1E-500", true, 1e-500L},
        {"1E5000", false, 0},
        {"1E4999", false, 0},
        {"0E5000", false, 0},
        {"E5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"--5", false, 0},
        {"1 000", false, 0},
        {"1,000", false, 0},
        {"12a", false, 0},
        {"1.2.3", false, 0},
    };
    for (const Case &c : cases) {
        long double v = -99;
        bool ok = NumberScan::TextToFloat(QString::fromLatin1(c.text), v, u'.');
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok && c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(NumberScan, NegativeZeroAndTinyValues)
{
    long double v = 1;
    ASSERT_TRUE(NumberScan::TextToFloat("-.", v, u'.'));
    EXPECT_TRUE(std::signbit(v));
    ASSERT_TRUE(NumberScan::TextToFloat("1E-4950", v, u'.'));
    EXPECT_GT(v, 0.0L);
    EXPECT_LT(v, 3.4e-4932L);
    ASSERT_TRUE(NumberScan::TextToFloat("1E-4999", v, u'.'));
    EXPECT_EQ(v, 0.0L);
}

TEST(NumberScan, CommaDecimalSeparator)
{
    long double v = 0;
    ASSERT_TRUE(NumberScan::TextToFloat("-1,25", v, u','));
    EXPECT_EQ(v, -1.25L);
    EXPECT_FALSE(NumberScan::TextToFloat("1.25", v, u','));
}

// Every text reads as the C library reads its plain ASCII form, bit for bit,
// in every rounding mode: random digit counts on both sides of the
// separator, leading and trailing zeros, exponents, both signs.
TEST(NumberScan, ReadsAsTheCLibraryDoes)
{
    std::mt19937_64 gen(20261214);
    const auto digits = [&](int count) {
        std::string s;
        for (int i = 0; i < count; ++i) {
            const unsigned r = gen() % 14;
            s.push_back(static_cast<char>('0' + (r >= 10 ? 0 : r))); // more zeros
        }
        return s;
    };
    const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    for (const int mode : modes) {
        ASSERT_EQ(fesetround(mode), 0);
        for (int trial = 0; trial < 100000; ++trial) {
            const bool negative = gen() % 2 == 1;
            const std::string whole = digits(static_cast<int>(gen() % 22));
            const std::string fraction = digits(static_cast<int>(gen() % 22));
            const bool separator = !fraction.empty() || gen() % 4 == 0;
            if (whole.empty() && !separator)
                continue;
            const bool hasExponent = gen() % 2 == 1;
            const int exponent = static_cast<int>(gen() % 80) - 40;
            std::string text = negative ? "-" : (gen() % 3 == 0 ? "+" : "");
            text += whole;
            if (separator)
                text += "." + fraction;
            if (hasExponent)
                text += "e" + std::to_string(exponent);
            std::string ascii = negative ? "-" : "";
            ascii += (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction) + "e" +
                     std::to_string(hasExponent ? exponent : 0);
            long double expected = 0;
            ASSERT_TRUE(NumberScan::AsciiToFloat(ascii.c_str(), expected)) << ascii;
            long double read = 0;
            ASSERT_TRUE(NumberScan::TextToFloat(QString::fromStdString(text), read, u'.')) << text;
            ASSERT_EQ(std::memcmp(&read, &expected, 10), 0) << text << " mode " << mode;
        }
    }
    ASSERT_EQ(fesetround(FE_TONEAREST), 0);
}
