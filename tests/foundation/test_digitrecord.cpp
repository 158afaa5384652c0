#include "DigitRecord.h"

#include <gtest/gtest.h>

#include <cmath>

using DigitRecord::TDigitRecord;

namespace {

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
void PrintTo(const TDigitRecord &r, std::ostream *os) { *os << ToAsciiScientific(r); }
}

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
    EXPECT_EQ(DigitRecord::RoundDecimals(r, 2), Rec(false, "268", 1));
    EXPECT_EQ(DigitRecord::RoundDecimalsEven(r, 2), Rec(false, "268", 1));
    EXPECT_EQ(DigitRecord::RoundDecimalsEven(DigitRecord::Make(2.665L), 2), Rec(false, "266", 1));
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(-2.5L), 0), Rec(true, "3", 1));
    EXPECT_EQ(DigitRecord::RoundDecimalsEven(DigitRecord::Make(-2.5L), 0), Rec(true, "2", 1));
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(9.996L), 2), Rec(false, "1", 2));
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(0.004L), 2).Digits, "");
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(0.005L), 2), Rec(false, "1", -1));
    EXPECT_EQ(DigitRecord::RoundDecimals(DigitRecord::Make(12345.6L), -2), Rec(false, "123", 5));
    EXPECT_EQ(DigitRecord::RoundSignificant(DigitRecord::Make(1.0L / 3.0L), 15),
              Rec(false, "333333333333333", 0));
}

TEST(DigitRecord, TextForms)
{
    EXPECT_EQ(DigitRecord::ToPlainFixed(Rec(true, "12345", 3)), "-123.45");
    EXPECT_EQ(DigitRecord::ToPlainFixed(Rec(false, "123", -2)), "0.00123");
    EXPECT_EQ(DigitRecord::ToPlainFixed(Rec(false, "15", 4)), "1500");
    EXPECT_EQ(DigitRecord::ToValue(Rec(false, "3", 0)), 0.3L);
    EXPECT_EQ(DigitRecord::ToValue(Rec(true, "25", 1)), -2.5L);
}
