// Fraction texts: recognition, splitting, value, writing as a fraction of a
// denominator, approximation and tolerance. Expected values by hand and with
// Python's fractions and decimal modules.
#include "Exceptions.h"
#include "arith_fixture.h"
#include "qvGloPrc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

class Fractions : public ArithTest {};

// A locale whose thousands separator is a blank: the fraction leader is "_".
class BlankThousandsFractions : public ArithTest {
protected:
    BlankThousandsFractions() : m_blank(Snapshot()) { qvGloCon::SetEntryCharacters(); }

private:
    static TLocaleSnapshot Snapshot()
    {
        TLocaleSnapshot s = TLocaleSnapshot::Standard();
        s.ThousandSeparator = u' ';
        return s;
    }
    LocaleInfo::TScopedLocale m_blank;
};

QString T(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST_F(Fractions, IsFractionText)
{
    struct Case { const char *text; bool blankLeader; bool underscoreLeader; };
    const Case cases[] = {
        {"-3 1/4", true, false},
        {"+3 1/2", true, false},
        {" 3 1/2 ", true, false},
        {"3  1 / 2", true, false},
        {"12 3/8", true, false},
        {"1,234 1/2", true, false}, // thousands separator in the whole part
        {"1/2", true, true},        // no whole part: either leader
        {" 1/2", true, true},
        {"0/5", true, true},
        {"1/2147483647", true, true},
        {"12_3/8", false, true},
        {"3 1/0", false, false},    // zero denominator
        {"3 1.5/2", false, false},  // decimal separator
        {"1/99999999999", false, false},
        {"1/2147483648", false, false},
        {"1/-2", false, false},
        {"3 1/2/3", false, false},
        {"3 a/2", false, false},
        {"3 /2", true, true},       // 3/2: the blank before "/" is trimmed
        {"3 1/", false, false},
        {"a 1/2", false, false},
        {"-", false, false},
        {"", false, false},
        {"1.5", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::IsFractionText(T(c.text), u' '), c.blankLeader) << c.text;
        EXPECT_EQ(MathLib::IsFractionText(T(c.text), u'_'), c.underscoreLeader) << c.text;
    }
}

TEST_F(Fractions, FractionEntriesNeedTheLeader)
{
    EXPECT_TRUE(qvGloPrc::IsFractionEntryText(T("3 1/2")));
    EXPECT_TRUE(qvGloPrc::IsFractionEntryText(T("-3 1/4")));
    EXPECT_TRUE(qvGloPrc::IsFractionEntryText(T(" 1/2"))); // empty whole part
    EXPECT_FALSE(qvGloPrc::IsFractionEntryText(T("1/2")));  // a division
    EXPECT_FALSE(qvGloPrc::IsFractionEntryText(T("3 1 /2")));
    EXPECT_FALSE(qvGloPrc::IsFractionEntryText(T("3_1/2")));
}

TEST_F(Fractions, PartialFractionsWhileTyping)
{
    struct Case { const char *text; bool partial; };
    const Case cases[] = {
        {"12 ", true}, {"12 3", true}, {"12 3/", true}, {"12 3/4", true}, {" 3/4", true},
        {"12 /4", false}, {"1.5 3/4", false}, {"12", false}, {"12 3 4", false},
        {"12 3/4/5", false}, {"1a 3", false}, {" /4", false}, {"12 3/x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvGloPrc::IsPartialFractionText(T(c.text)), c.partial) << c.text;
    EXPECT_TRUE(qvGloPrc::IsPartialFractionAfterSeparators(T("1,234 5/8")));
    EXPECT_FALSE(qvGloPrc::IsPartialFractionText(T("1,234 5/8")));
    EXPECT_FALSE(qvGloPrc::IsPartialFractionAfterSeparators(QString()));
}

TEST_F(Fractions, SplitAndBuild)
{
    struct Case { const char *text; const char *whole; const char *numerator; const char *denominator; char sign; };
    const Case cases[] = {
        {"-3 1/4", "3", "1", "4", '-'},
        {"+5 3/8", "5", "3", "8", '+'},
        {"3_1/2", "3", "1", "2", '+'},
        {"1/2", "", "1", "2", '+'},
        {"-1/2", "", "1", "2", '-'},
        {"1,234 1/2", "1234", "1", "2", '+'},
        {"1 2 3 4", "", "", "", '+'},
        {"abc", "", "", "", '+'},
    };
    for (const Case &c : cases) {
        QString whole = T("x"), numerator = T("x"), denominator = T("x");
        QChar sign;
        MathLib::SplitFractionText(T(c.text), whole, numerator, denominator, sign);
        EXPECT_EQ(whole, T(c.whole)) << c.text;
        EXPECT_EQ(numerator, T(c.numerator)) << c.text;
        EXPECT_EQ(denominator, T(c.denominator)) << c.text;
        EXPECT_EQ(sign, QChar(c.sign)) << c.text;
    }
    EXPECT_EQ(MathLib::BuildFractionText(T("3"), T("1"), T("2")), T("3 1/2"));
    EXPECT_EQ(MathLib::BuildFractionText(QString(), T("1"), T("2")), T(" 1/2"));
}

TEST_F(Fractions, Value)
{
    EXPECT_EQ(MathLib::FractionTextToFloat(T("-3 1/4")), -3.25L);
    EXPECT_EQ(MathLib::FractionTextToFloat(T("3 1/2")), 3.5L);
    EXPECT_EQ(MathLib::FractionTextToFloat(T("1/8")), 0.125L);
    EXPECT_EQ(MathLib::FractionTextToFloat(T("1,234 1/2")), 1234.5L);
    EXPECT_EQ(MathLib::FractionTextToFloat(T("0/7")), 0.0L);
    EXPECT_TRUE(NearUlps(MathLib::FractionTextToFloat(T("1 1/3")), 1.33333333333333333333L));
    EXPECT_EQ(MathLib::FractionTextToFloat(T("abc")), 0.0L);
    EXPECT_EQ(MathLib::FractionTextToFloat(T("3 1/0")), 0.0L);
}

TEST_F(BlankThousandsFractions, LeaderAndValueBesideBlankGrouping)
{
    EXPECT_EQ(qvGloCon::FractionLeaderChar(), QChar(u'_'));
    EXPECT_EQ(MathLib::FractionTextToFloat(T("12_3/8")), 12.375L);
    // The grouped whole part is read as the recogniser reads it.
    EXPECT_TRUE(MathLib::IsFractionText(T("1 234_1/2"), u'_'));
    EXPECT_EQ(MathLib::FractionTextToFloat(T("1 234_1/2")), 1234.5L);
    EXPECT_EQ(qvGloPrc::NormalizeFractionText(T("3 1/2")), T("+3_1/2"));
    EXPECT_EQ(qvGloPrc::NormalizeFractionText(T("-1 234_1/2")), T("-1234_1/2"));
    EXPECT_EQ(MathLib::GroupFractionWholePart(T("1234_1/2")), T("1 234_1/2"));
    EXPECT_EQ(MathLib::GroupFractionWholePart(T("1 234_1/2")), T("1 234_1/2"));
    EXPECT_EQ(qvGloPrc::FormatMixedFraction(T("1 234_1/2"), false), T("1234_1/2"));
}

TEST_F(Fractions, WrittenAsAFractionOfADenominator)
{
    struct Case { int denominator; long double value; const char *even; const char *up; };
    const Case cases[] = {
        {8, 0.0625L, "0", "1/8"},          // half an eighth
        {1, 2.5L, "2", "3"},
        {0, 2.5L, "2", "3"},               // 0 counts as 1
        {4, -2.25L, "-2 1/4", "-2 1/4"},
        {4, -0.25L, "-1/4", "-1/4"},
        {4, 2.999L, "2 4/4", "2 4/4"},     // not carried into the whole part
        {-4, 1.75L, "1 3/4", "1 3/4"},
        {-2147483647, 0.5L, "1073741824/2147483647", "1073741824/2147483647"},
        {16, 3.03125L, "3", "3 1/16"},
        {16, -3.03125L, "-3", "-3 1/16"},
        {8, 3.1875L, "3 2/8", "3 2/8"},    // 1.5 eighths: the even numerator is 2
        {2, 0.0L, "0", "0"},
        {100, 1.005L, "1", "1 1/100"},      // 0.5 hundredths in decimal
        {1000, 2.675L, "2 675/1000", "2 675/1000"},
        {1, 2147483647.5L, "2147483647", "2147483648"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::FractionTextEven(c.denominator, c.value), T(c.even))
            << c.denominator << ' ' << Show(c.value);
        EXPECT_EQ(MathLib::FractionTextUp(c.denominator, c.value), T(c.up))
            << c.denominator << ' ' << Show(c.value);
    }
}

TEST_F(Fractions, WholePartOutsideTheIntegerRangeIsRefused)
{
    EXPECT_THROW(MathLib::FractionTextEven(4, 3E9L), EIntOverflow);
    EXPECT_THROW(MathLib::FractionTextUp(4, -2147483649.0L), EIntOverflow);
    EXPECT_THROW(MathLib::FractionTextUp(4, std::nanl("")), EIntOverflow);
    EXPECT_THROW(MathLib::FractionTextUp(4, HUGE_VALL), EIntOverflow);
    EXPECT_EQ(MathLib::FractionTextUp(2, -2147483648.5L), T("-2147483648 1/2"));
}

// -2^31 has no 32-bit magnitude: its "1/2147483648" would not read back.
TEST_F(Fractions, DenominatorWithoutA32BitMagnitudeIsRefused)
{
    for (const long double value : {0.0L, 0.5L, -2.25L, 1.75L}) {
        EXPECT_THROW(MathLib::FractionTextEven(INT_MIN, value), EIntOverflow) << Show(value);
        EXPECT_THROW(MathLib::FractionTextUp(INT_MIN, value), EIntOverflow) << Show(value);
    }
    // the largest denominator writes a fraction that reads back
    const QString text = MathLib::FractionTextUp(INT_MAX, 0.5L);
    EXPECT_EQ(text, T("1073741824/2147483647"));
    EXPECT_TRUE(MathLib::IsFractionText(text, qvGloCon::FractionLeaderChar()));
}

TEST_F(Fractions, ContinuedFractionApproximation)
{
    struct Case { long double x; long double tolerance; long double numerator; long double denominator; };
    const Case cases[] = {
        {0.75L, 0.005L, 3, 4},
        {-0.75L, 0.005L, -3, 4},
        {0.333L, 0.0005L, 1, 3},
        {5.0L, 0.5L, 5, 1},
        {-5.0L, 0.5L, -5, 1},
        {0.1L, 5E-18L, 1, 10},
        {-2.5L, 0.05L, -5, 2},
        {3.14159265358979L, 5E-7L, 355, 113},
        {3.14159265358979L, 5E-3L, 22, 7},
        {1E-20L, 0.5L, 1, 9999999999999999999.0L},
        {-1E-20L, 0.5L, -1, 9999999999999999999.0L},
        {1.5E20L, 0.5L, 1.5E20L, 1},          // whole
        {HUGE_VALL, 0.5L, 9999999999999999999.0L, 1},
    };
    for (const Case &c : cases) {
        long double numerator = 0, denominator = 0;
        MathLib::FloatToFraction(c.x, c.tolerance, numerator, denominator);
        EXPECT_EQ(numerator, c.numerator) << Show(c.x);
        EXPECT_EQ(denominator, c.denominator) << Show(c.x);
    }
}

TEST_F(Fractions, ApproximationEndsWithoutTolerance)
{
    long double numerator = 0, denominator = 0;
    MathLib::FloatToFraction(1.0L / 7.0L, 0, numerator, denominator);
    EXPECT_TRUE(std::isfinite(numerator));
    EXPECT_TRUE(std::isfinite(denominator));
    EXPECT_GT(denominator, 0);
}

TEST_F(Fractions, ToleranceFromTheTextsDecimals)
{
    struct Case { const char *text; int decimals; long double tolerance; };
    const Case cases[] = {
        {"2.5", 0, 0.05L},
        {"2", 9, 0.5L},
        {"1.125", 0, 0.0005L},
        {"-1,234.25", 0, 0.005L},     // sign and thousands separator removed
        {"1.234 5", 0, 0.00005L},     // thousandth separator removed
        {"1.5E3", 4, 0.00005L},       // exponent form: the given count
        {"abc", 2, 0.005L},
        {"", 2, 5E-18L},
        {"0.12345678901234567", 0, 5E-18L},
        {"0.123456789012345678", 0, 5E-18L},
        {"abc", 30, 5E-18L},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvGloPrc::FractionTolerance(T(c.text), c.decimals), c.tolerance) << c.text;
}

TEST_F(Fractions, WholePartGrouping)
{
    struct Case { const char *text; const char *grouped; const char *plain; };
    const Case cases[] = {
        {"12345 3/4", "12,345 3/4", "12345 3/4"},
        {"-1234567 1/2", "-1,234,567 1/2", "-1234567 1/2"},
        {"1,234 1/2", "1,234 1/2", "1234 1/2"},
        {"001234 1/2", "1,234 1/2", "1234 1/2"},
        {"123 1/2", "123 1/2", "123 1/2"},
        {"-0 1/2", "-0 1/2", "-0 1/2"},
        {" 1/2", " 1/2", " 1/2"},     // leader at the first position
        {"1/2", "1/2", "1/2"},
        {"abc", "abc", "abc"},
        {"x1 1/2", "x1 1/2", "x1 1/2"},
        {"3 1/0", "3 1/0", "3 1/0"},  // not a fraction text
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::GroupFractionWholePart(T(c.text)), T(c.grouped)) << c.text;
        EXPECT_EQ(qvGloPrc::FormatMixedFraction(T(c.text), true), T(c.grouped)) << c.text;
        EXPECT_EQ(qvGloPrc::FormatMixedFraction(T(c.text), false), T(c.plain)) << c.text;
    }
}

TEST_F(Fractions, NormalisingPastedFractions)
{
    EXPECT_EQ(qvGloPrc::NormalizeFractionText(T("3_1/2")), T("+3 1/2"));
    EXPECT_EQ(qvGloPrc::NormalizeFractionText(T("1/2")), T("+ 1/2"));
    EXPECT_EQ(qvGloPrc::NormalizeFractionText(T("-3 1/4")), T("-3 1/4"));
    EXPECT_EQ(qvGloPrc::NormalizeFractionText(T("1,234 1/2")), T("+1234 1/2"));
    EXPECT_EQ(qvGloPrc::NormalizeFractionText(T("1.5")), T("1.5"));
    EXPECT_EQ(qvGloPrc::NormalizeFractionText(T("abc")), T("abc"));
}

TEST_F(Fractions, CommaDecimalLocale)
{
    LocaleInfo::TScopedLocale comma(TLocaleSnapshot::CommaDecimal());
    qvGloCon::SetEntryCharacters();
    EXPECT_TRUE(MathLib::IsFractionText(T("1.234 1/2"), u' '));
    EXPECT_FALSE(MathLib::IsFractionText(T("3 1,5/2"), u' '));
    EXPECT_EQ(MathLib::FractionTextToFloat(T("-1.234 1/4")), -1234.25L);
    EXPECT_EQ(qvGloPrc::FractionTolerance(T("2,5"), 0), 0.05L);
    EXPECT_EQ(qvGloPrc::FractionTolerance(T("1.234,125"), 0), 0.0005L);
    EXPECT_EQ(MathLib::GroupFractionWholePart(T("12345 3/4")), T("12.345 3/4"));
    EXPECT_FALSE(qvGloPrc::IsPartialFractionText(T("1,5 3/4")));
}
