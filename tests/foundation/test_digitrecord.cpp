/*
 * Checks decimal records: a sign, a string of digits and an exponent, made from a long double,
 * rounded on their decimal digits, and turned into text or back into a value. Small tables fix the
 * expected records. Larger runs compare Make with the C library's printing, and ToValue with the
 * slower route through text. The comparison of ten bytes and the limits used at the top of the
 * range assume the 80-bit extended format for long double.
 */
#include "DigitRecord.h"
#include "NumberScan.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>


using DigitRecord::TDigitRecord;

namespace {

// The decimal point stands before the first digit, so "12345" with exponent 3 is 0.12345 times
// 1000, or 123.45. Digits are given without trailing zeros, as Make leaves them.
TDigitRecord Rec(bool neg, const char *digits, int exp)
{
    TDigitRecord r;
    r.Negative = neg;
    r.Digits = digits;
    r.Exponent = exp;
    return r;
}

} // namespace

namespace DigitRecord {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of the
// record type. Failures then show a number.
void PrintTo(const TDigitRecord &r, std::ostream *os) { *os << ToAsciiScientific(r); }
}

// Rounding to 18 digits hides binary noise: 0.1 + 0.2 becomes the single digit 3. The value
// 1e-4000 is far below the range of a double, so the record must work in long double throughout.
TEST(DigitRecord, MakeTakesEighteenDigits)
{
    struct Case { long double v; TDigitRecord want; };
    const Case cases[] = {
        {123.45L, Rec(false, "12345", 3)},
        {0.00123L, Rec(false, "123", -2)},
        {1500.0L, Rec(false, "15", 4)},
        {-2.5L, Rec(true, "25", 1)},
        {1.0L / 3.0L, Rec(false, "333333333333333333", 0)},
        {2.0L / 3.0L, Rec(false, "666666666666666667", 0)},
        {1e18L, Rec(false, "1", 19)},
        {0.1L + 0.2L, Rec(false, "3", 0)},
        {1e-4000L, Rec(false, "1", -3999)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DigitRecord::Make(c.v), c.want);
    }
}

// Zero keeps its sign, and infinity and NaN are marked as not finite.
TEST(DigitRecord, ZeroAndNonFinite)
{
    EXPECT_TRUE(DigitRecord::Make(0.0L).IsZero());
    EXPECT_TRUE(DigitRecord::Make(-0.0L).Negative);
    EXPECT_FALSE(DigitRecord::Make(HUGE_VALL).Finite);
    EXPECT_FALSE(DigitRecord::Make(__builtin_nanl("")).Finite);
}

TEST(DigitRecord, RoundingOnDecimalDigits)
{
    // 2.675 is 2.67499999... in binary; its 18-digit record is 2.675 exactly.
    TDigitRecord r = DigitRecord::Make(2.675L);
    // Both results are 2.68 because the tie is seen on the decimal digits: the 7 is odd, so
    // rounding to even goes up as well. With 2.665 the 6 is even and stays.
    EXPECT_EQ(DigitRecord::RoundDecimals(r, 2), Rec(false, "268", 1));
    EXPECT_EQ(DigitRecord::RoundDecimalsEven(r, 2), Rec(false, "268", 1));
    EXPECT_EQ(DigitRecord::RoundDecimalsEven(DigitRecord::Make(2.665L), 2), Rec(false, "266", 1));
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(-2.5L), 0), Rec(true, "3", 1));
    EXPECT_EQ(DigitRecord::RoundDecimalsEven(DigitRecord::Make(-2.5L), 0), Rec(true, "2", 1));
    // The carry runs through all the digits: 9.996 becomes 10, so the digits shrink to "1" and the
    // exponent grows from 1 to 2.
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(9.996L), 2), Rec(false, "1", 2));
    // Rounding everything away leaves no digits, which is zero, while 0.005 is a tie and rounds up
    // to 0.01. Negative places round left of the point: -2 turns 12345.6 into 12300.
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(0.004L), 2).Digits, "");
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(0.005L), 2), Rec(false, "1", -1));
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(12345.6L), -2), Rec(false, "123", 5));
    EXPECT_EQ(DigitRecord::RoundSignificant(DigitRecord::Make(1.0L / 3.0L), 15),
              Rec(false, "333333333333333", 0));
}

// The exponent may fall inside the digits, below zero, or past their end; the last two need zeros
// filled in after the point or at the end.
TEST(DigitRecord, TextForms)
{
    EXPECT_EQ(DigitRecord::ToPlainFixed(Rec(true, "12345", 3)), "-123.45");
    EXPECT_EQ(DigitRecord::ToPlainFixed(Rec(false, "123", -2)), "0.00123");
    EXPECT_EQ(DigitRecord::ToPlainFixed(Rec(false, "15", 4)), "1500");
    EXPECT_EQ(DigitRecord::ToValue(Rec(false, "3", 0)), 0.3L);
    EXPECT_EQ(DigitRecord::ToValue(Rec(true, "25", 1)), -2.5L);
}

// The digits of many values at every length agree with the C library's
// correctly rounded printing of the exact binary value.
TEST(DigitRecord, MakeAgreesWithTheCLibrary)
{
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(20261214);
    std::vector<long double> values = {1.0L, 2.675L, 9.5L, 99.5L, 999999999999999999.0L / 1.0L,
                                       123456789012345678.0L, 0.5L + 1.0L, 12.345L, 1e17L, 5e17L};
    for (int i = 0; i < 20000; ++i) {
        // The exponent runs from -2 to 57 and the mantissa is at least 1 and below 2, so the
        // values lie from 0.25 up to just under 2 to the 58th.
        const int exponent = static_cast<int>(random() % 60) - 2;
        const long double mantissa = 1.0L + static_cast<long double>(random() >> 11) / 9007199254740992.0L;
        values.push_back(std::ldexp(mantissa, exponent));
        values.push_back(static_cast<long double>(random() % 100000000) / 100.0L); // cents
    }
    // Either side of every power of ten the exact route takes.
    long double power = 1.0L;
    // Just below a power of ten, rounding can carry into a new digit and change the exponent.
    // Powers up to 10 to the 18th are exact in this format, so the repeated multiplication adds no
    // error.
    for (int i = 0; i <= 18; ++i, power *= 10.0L)
        for (const long double v : {power, std::nextafter(power, 0.0L), std::nextafter(power, 1e30L)})
            values.push_back(v);
    char buf[64];
    for (const long double v : values) {
        for (int digits = 1; digits <= 18; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*Le", digits - 1, v);
            const std::string printed(buf);
            const size_t e = printed.find('e');
            TDigitRecord want;
            for (char c : printed.substr(0, e))
                if (c != '.')
                    want.Digits.push_back(c);
            want.Digits.erase(want.Digits.find_last_not_of('0') + 1);
            // The C library puts the point after the first digit, the record before it, hence the
            // added one. For example, 99.5 at one digit prints as 1e+02 and gives the digit "1"
            // with exponent 3.
            want.Exponent = std::atoi(printed.c_str() + e + 1) + 1;
            ASSERT_EQ(DigitRecord::Make(v, digits), want) << printed << " digits " << digits;
        }
    }
}

// A record never rounds past the largest finite value, at any length: its
// text forms read back. Below the top, rounding is unchanged.
TEST(DigitRecord, RoundingStopsAtTheTopOfTheRange)
{
    const long double max = std::numeric_limits<long double>::max();
    // max = 1.18973149535723176502...E4932
    const char *truncated = "118973149535723176";
    for (const long double v : {max, -max, std::nextafter(max, 0.0L)}) {
        for (int digits = 1; digits <= 18; ++digits) {
            const TDigitRecord rec = DigitRecord::Make(v, digits);
            // The expected digits are cut off, not rounded. At two digits, 1.189 would round to
            // 1.2, which is past the largest value, so "11" is kept.
            std::string want(truncated, static_cast<size_t>(digits));
            want.erase(want.find_last_not_of('0') + 1);
            EXPECT_EQ(rec, Rec(v < 0, want.c_str(), 4933)) << digits;
            long double read = 0;
            EXPECT_TRUE(NumberScan::AsciiToFloat(DigitRecord::ToAsciiScientific(rec).c_str(), read)) << digits;
            EXPECT_TRUE(NumberScan::AsciiToFloat(DigitRecord::ToPlainFixed(rec).c_str(), read)) << digits;
            EXPECT_TRUE(std::isfinite(DigitRecord::ToValue(rec))) << digits;
            const TDigitRecord full = DigitRecord::Make(v);
            EXPECT_EQ(DigitRecord::RoundSignificant(full, digits), rec) << digits;
            // The value has 4933 digits before the point, so keeping the first 18 means rounding
            // to 18 - 4933 = -4915 places. This way both decimal roundings must agree with Make.
            EXPECT_EQ(DigitRecord::RoundDecimals(full, digits - 4933), rec) << digits;
            EXPECT_EQ(DigitRecord::RoundDecimalsEven(full, digits - 4933), rec) << digits;
        }
    }
    // 1.2E4932 is beyond the range; rounding up stays where the result fits.
    EXPECT_EQ(DigitRecord::Make(1.16e4932L, 2), Rec(false, "11", 4933));
    // These round up as usual because the result still fits: the last digits 3166 become 317, and
    // 9.96e4931 carries into 1e4932, which is below the limit.
    EXPECT_EQ(DigitRecord::Make(1.18973149535723166e4932L, 17), Rec(false, "11897314953572317", 4933));
    EXPECT_EQ(DigitRecord::Make(9.96e4931L, 2), Rec(false, "1", 4933));
    EXPECT_EQ(DigitRecord::RoundSignificant(Rec(false, "1189731495357231759", 4933), 18),
              Rec(false, "118973149535723176", 4933));
    EXPECT_EQ(DigitRecord::RoundSignificant(Rec(false, "99", 4932), 1), Rec(false, "1", 4933));
}

// The arithmetic route of ToValue equals reading the record's text, bit for
// bit, in every rounding mode: every digit count and exponent the short
// route takes and the ones just outside it, random digits, both signs.
TEST(DigitRecord, ToValueEqualsTheTextRoute)
{
    std::mt19937_64 gen(20261214);
    const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const auto same = [](const TDigitRecord &rec) {
        const long double fast = DigitRecord::ToValue(rec);
        const long double text = DigitRecord::ToValueByText(rec);
        // Only ten bytes hold the value; the rest of the object is padding with no defined
        // content. Comparing bytes also tells negative zero from zero, which == would not.
        return std::memcmp(&fast, &text, 10) == 0;
    };
    for (const int mode : modes) {
        ASSERT_EQ(fesetround(mode), 0);
        for (int n = 1; n <= 19; ++n) {
            // Here k is the power of ten applied to the digits read as a whole number. Digits "15"
            // with k = 2 give exponent 4, which is 1500.
            for (int k = -32; k <= 32; ++k) {
                for (int trial = 0; trial < 60; ++trial) {
                    TDigitRecord rec;
                    rec.Negative = trial % 2 == 1;
                    for (int i = 0; i < n; ++i)
                        rec.Digits.push_back(static_cast<char>('0' + gen() % 10));
                    // A record does not start with a zero digit, so a leading zero is replaced.
                    if (rec.Digits.front() == '0')
                        rec.Digits.front() = '1';
                    if (trial % 3 == 0)
                        rec.Digits.back() = static_cast<char>('1' + gen() % 9);
                    // Nines give the largest whole number of each length; even nineteen of them
                    // fit in 64 bits.
                    if (trial == 4)
                        rec.Digits = std::string(static_cast<size_t>(n), '9');
                    rec.Exponent = k + n;
                    ASSERT_TRUE(same(rec)) << rec.Digits << " exp " << rec.Exponent << " mode " << mode;
                }
            }
        }
        // A record without digits is zero, and both routes must keep its sign in each rounding
        // mode.
        for (const bool negative : {false, true}) {
            TDigitRecord zero;
            zero.Negative = negative;
            ASSERT_TRUE(same(zero));
        }
    }
    // The rounding mode belongs to the thread and outlasts the loop, so it is set back before the
    // values below are computed and before other tests run.
    ASSERT_EQ(fesetround(FE_TONEAREST), 0);
    // The values of made records read back the same way.
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-30, 30);
    for (int trial = 0; trial < 200000; ++trial) {
        const long double v = static_cast<long double>(mantissa(gen)) * std::pow(10.0L, power(gen)) *
                              (trial % 2 ? -1 : 1);
        // The digit count cycles from 1 to MaxDigits, so each length meets many magnitudes and
        // both signs.
        const TDigitRecord rec = DigitRecord::Make(v, 1 + trial % DigitRecord::MaxDigits);
        ASSERT_TRUE(same(rec)) << rec.Digits << " exp " << rec.Exponent;
    }
}
