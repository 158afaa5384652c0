#include "Exceptions.h"
#include "MathLib.h"
#include "NumberScan.h"
#include "QtLocaleScope.h"
#include "number_locales.h"
#include "qvGloPrc.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

class NumberTexts : public NumberLocaleTest {};

INSTANTIATE_TEST_SUITE_P(Locales, NumberTexts, ::testing::ValuesIn(NumberLocales), NumberLocaleName);

} // namespace

TEST_P(NumberTexts, StartupChoosesFractionLeader)
{
    EXPECT_EQ(qvGloCon::FractionLeaderChar(), GetParam().FractionLeader);
}

TEST_P(NumberTexts, IsNumberText)
{
    struct Case { const char *text; bool number; };
    const Case cases[] = {
        {"0", true},
        {"12.5", true},
        {"-12.5", true},
        {".", true},          // the decimal separator alone
        {"-.", false},         // no digit: only the separator alone passes
        {"+.5", true},
        {"5.", true},
        {"1E", true},
        {"1e+", true},
        {".E5", true},
        {"1.5e3", true},
        {"1E500", true},
        {"1e-4000", true},
        {"1E-4950", true},    // below the normal range, still a number
        {"1E4932", true},
        {"1.1E4932", true},   // the largest magnitudes
        {"-1.1E4932", true},
        {"1.18E4932", true},
        {"1.19E4932", false}, // overflows
        {"1E4999", false},
        {"1E5000", false},    // the exponent stops at 500 with a digit left
        {"0E5000", false},
        {"", false},
        {" 5", false},
        {"5 ", false},
        {"1 0", false},
        {"E5", false},
        {"e", false},
        {"+", false},
        {"-", false},
        {"--5", false},
        {"+-5", false},
        {"1,000", false},     // grouped texts are not number texts
        {"1.2.3", false},
        {"12a", false},
        {"0x10", false},
        {"$10", false},
        {"1e--5", false},
        {"1E5.5", false},
        {"..", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::IsNumberText(L(c.text)), c.number) << c.text;
        // Reading the value on the way gives the same answer, and for a
        // number text the value the conversion gives (0 when it fails).
        long double value = -1;
        EXPECT_EQ(MathLib::NumberTextValue(L(c.text), value), c.number) << c.text;
        long double read = 0;
        if (!c.number || !NumberScan::TextToFloat(L(c.text), read))
            read = 0;
        EXPECT_EQ(std::memcmp(&value, &read, 10), 0) << c.text;
    }
}

TEST_P(NumberTexts, IsSciNumberText)
{
    EXPECT_TRUE(MathLib::IsSciNumberText(L("1.5E3")));
    EXPECT_TRUE(MathLib::IsSciNumberText(L("1e-3")));
    EXPECT_TRUE(MathLib::IsSciNumberText(L("1E")));
    EXPECT_FALSE(MathLib::IsSciNumberText(L("15")));
    EXPECT_FALSE(MathLib::IsSciNumberText(L("E5")));
    EXPECT_FALSE(MathLib::IsSciNumberText(L("1E5000")));
}

TEST_P(NumberTexts, DigitTests)
{
    EXPECT_TRUE(MathLib::IsDigitChar(u'0'));
    EXPECT_TRUE(MathLib::IsDigitChar(u'9'));
    EXPECT_FALSE(MathLib::IsDigitChar(u'a'));
    EXPECT_FALSE(MathLib::IsDigitChar(QChar(0x0663))); // Arabic-Indic three
    EXPECT_TRUE(MathLib::IsDigitString("0123"));
    EXPECT_FALSE(MathLib::IsDigitString(""));
    EXPECT_FALSE(MathLib::IsDigitString(L("1.5")));
    EXPECT_TRUE(MathLib::HasNoDigits(""));
    EXPECT_TRUE(MathLib::HasNoDigits(L("-.E")));
    EXPECT_FALSE(MathLib::HasNoDigits("x1"));
    EXPECT_TRUE(qvGloPrc::IsExponentChar(u'e'));
    EXPECT_TRUE(qvGloPrc::IsExponentChar(u'E'));
    EXPECT_FALSE(qvGloPrc::IsExponentChar(u'x'));
}

TEST_P(NumberTexts, IntegerTexts)
{
    struct Case { const char *text; bool ok; int value; };
    const Case cases[] = {
        {"0", true, 0},
        {"  12", true, 12},
        {"+7", true, 7},
        {"-42", true, -42},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"$FF", true, 255},
        {"xff", true, 255},
        {"X1A", true, 26},
        {"0x7FFFFFFF", true, 2147483647},
        {"0X10", true, 16},
        {"-$80000000", true, -2147483647 - 1},
        {"007", true, 7},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$80000000", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"12 ", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"1e3", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"$G", false, 0},
        {"--1", false, 0},
        {"$-5", false, 0},
        {"12a", false, 0},
    };
    for (const Case &c : cases) {
        const QString text = L(c.text);
        int value = -99;
        EXPECT_EQ(MathLib::TextToInteger(text, value), c.ok) << c.text;
        EXPECT_EQ(MathLib::IsIntegerText(text), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST_P(NumberTexts, WholeNumberTexts)
{
    struct Case { const char *text; bool whole; };
    const Case cases[] = {
        {"12", true},
        {"12.0", true},
        {"-12.000", true},
        {" 5 ", true},                     // the conversion skips outer blanks
        {".", true},
        {"1E18", true},
        {"9.2E18", true},
        {"-9.223372036854775808E18", true}, // -2^63
        {"9.223372036854775808E18", false}, // 2^63 does not fit
        {"9.3E18", false},
        {"1E300", false},
        {"12.5", false},
        {"1E-5", false},
        {"", false},
        {"abc", false},
        {"1,000", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MathLib::IsWholeNumberText(L(c.text)), c.whole) << c.text;
}

TEST(NumberValues, FloatToIntChecked)
{
    struct Case { long double value; int want; };
    const Case cases[] = {
        {2.9L, 2},
        {-2.9L, -2},
        {0.0L, 0},
        {2147483647.9L, 2147483647},
        {-2147483648.5L, -2147483647 - 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MathLib::FloatToIntChecked(c.value), c.want) << static_cast<double>(c.value);

    const long double refused[] = {2147483648.0L, -2147483649.0L, 1e19L, -1e30L, HUGE_VALL,
                                   -HUGE_VALL, __builtin_nanl("")};
    for (long double v : refused) {
        try {
            MathLib::FloatToIntChecked(v);
            ADD_FAILURE() << "no overflow for " << static_cast<double>(v);
        } catch (const EIntOverflow &e) {
            EXPECT_EQ(e.Message(), "Integer Overflow");
        }
    }
}

// The fast powers equal the values read from "1e<n>", bit for bit, for
// every exponent a long double can tell apart, in every rounding mode.
TEST(NumberValues, PowerOfTenEqualsTextRoute)
{
    const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    for (const int mode : modes) {
        ASSERT_EQ(fesetround(mode), 0);
        for (int n = -5100; n <= 5100; ++n) {
            const long double fast = MathLib::PowerOfTen(n);
            const long double text = MathLib::PowerOfTenByText(n);
            ASSERT_EQ(std::memcmp(&fast, &text, 10), 0) << "n=" << n << " mode=" << mode;
        }
        for (const int n : {INT_MIN, INT_MIN + 1, -99999, 99999, INT_MAX}) {
            const long double fast = MathLib::PowerOfTen(n);
            const long double text = MathLib::PowerOfTenByText(n);
            ASSERT_EQ(std::memcmp(&fast, &text, 10), 0) << "n=" << n << " mode=" << mode;
        }
    }
    ASSERT_EQ(fesetround(FE_TONEAREST), 0);
}

TEST(NumberValues, PowersAndPredicates)
{
    EXPECT_EQ(MathLib::PowerOfTen(0), 1.0L);
    EXPECT_EQ(MathLib::PowerOfTen(2), 100.0L);
    EXPECT_EQ(MathLib::PowerOfTen(-2), 0.01L);
    EXPECT_EQ(MathLib::PowerOfTen(18), 1e18L);
    EXPECT_EQ(MathLib::PowerOfTen(-18), 1e-18L);
    EXPECT_EQ(MathLib::PowerOfTen(4932), 1e4932L);
    EXPECT_TRUE(std::isinf(MathLib::PowerOfTen(4933)));
    EXPECT_EQ(MathLib::PowerOfTen(-5000), 0.0L);

    EXPECT_TRUE(MathLib::IsWholeNumber(3.0L));
    EXPECT_TRUE(MathLib::IsWholeNumber(-0.0L));
    EXPECT_TRUE(MathLib::IsWholeNumber(1e30L));
    EXPECT_FALSE(MathLib::IsWholeNumber(3.5L));
    EXPECT_FALSE(MathLib::IsWholeNumber(1e-30L));
    EXPECT_FALSE(MathLib::IsWholeNumber(HUGE_VALL));
    EXPECT_FALSE(MathLib::IsWholeNumber(__builtin_nanl("")));
    EXPECT_TRUE(MathLib::IsEven(0));
    EXPECT_TRUE(MathLib::IsEven(-4));
    EXPECT_FALSE(MathLib::IsEven(7));
    EXPECT_FALSE(MathLib::IsEven(-7));
    EXPECT_EQ(MathLib::Sign(2.5L), 1);
    EXPECT_EQ(MathLib::Sign(-1e-4950L), -1);
    EXPECT_EQ(MathLib::Sign(0.0L), 0);
    EXPECT_EQ(MathLib::Sign(-0.0L), 0);

    EXPECT_TRUE(qvGloPrc::IsTooLarge(1e18L));
    EXPECT_TRUE(qvGloPrc::IsTooLarge(-1e18L));
    EXPECT_FALSE(qvGloPrc::IsTooLarge(999999999999999999.0L));
    EXPECT_TRUE(qvGloPrc::IsNearZero(9.9e-19L));
    EXPECT_TRUE(qvGloPrc::IsNearZero(0.0L));
    EXPECT_FALSE(qvGloPrc::IsNearZero(1e-18L));
    EXPECT_FALSE(qvGloPrc::IsNearZero(-1e-18L));
}

TEST(NumberValues, DigitCounts)
{
    using MathLib::TDigitCounts;
    struct Case { long double value; TDigitCounts want; };
    const Case cases[] = {
        {123.45L, {5, 3, 2}},
        {-123.45L, {5, 3, 2}},
        {0.00123L, {3, 0, 5}},
        {1500.0L, {2, 4, 0}},
        {1.0L / 3.0L, {18, 0, 18}},
        {123456789.123456789L, {18, 9, 9}},
        {1e18L, {1, 19, 0}},
        {1e-18L, {1, 0, 18}},
        {0.0L, {0, 0, 0}},
        {3.3e-4932L, {0, 0, 0}},  // below the range: counts as zero
        {1e-4950L, {0, 0, 0}},
        {3.4e-4932L, {2, 0, 4933}},
        {HUGE_VALL, {0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MathLib::DigitCounts(c.value), c.want) << static_cast<double>(c.value);
}

TEST_P(NumberTexts, IntegerDigitsOfText)
{
    struct Case { const char *text; int digits; };
    const Case cases[] = {
        {"123.45", 3}, {"-1500", 4}, {"0.5", 0}, {"1E18", 19}, {"1.5e3", 4},
        {"1E-4950", 0}, {"abc", 0}, {"1,500", 0}, {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MathLib::IntegerDigitsOfText(L(c.text)), c.digits) << c.text;
}

TEST_P(NumberTexts, DecimalPlaces)
{
    struct Case { const char *text; int places; int sciPlaces; };
    const Case cases[] = {
        {"1.50", 2, 1},       // trailing zeros count, but not in the exponent rule
        {"15", 0, 0},
        {"1.", 0, 0},
        {"-1.25", 2, 2},
        {"0.0012", 4, 4},
        {"1.2E-3", 4, 4},
        {"1.25E-3", 5, 5},
        {"1.5E3", 0, 0},
        {"1.23E1", 1, 1},
        {"-0.50E2", 0, 0},
        {"0E5", 0, 0},
        {"1E-4950", 4950, 4950},
        {"abc", 0, 0},
        {"x.yz", 2, 0},       // not a number text: the plain count
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::DecimalPlacesOfText(L(c.text)), c.places) << c.text;
        EXPECT_EQ(MathLib::SciTextDecimalPlaces(L(c.text)), c.sciPlaces) << c.text;
    }
}

TEST_P(NumberTexts, SignificantDigitsOfText)
{
    struct Case { const char *text; int digits; };
    const Case cases[] = {
        {"0.0012", 4},
        {"1500", 2},
        {"1500.0", 4},
        {"-12.30", 3},
        {"1.5E3", 4},
        {"1.5E-3", 4},
        {"1.2E-3", 4},
        {"1.0E0", 1},
        {"1E20", 21},
        {"123456789012345678", 18},
        {"1234567890123456789", 19},
        {"1,234.5", 5},       // thousands separators come out first
        {"0", 0},
        {"+0.000", 0},
        {".", 0},
        {"abc", 0},
        {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MathLib::SignificantDigitsOfText(L(c.text)), c.digits) << c.text;
}

TEST_P(NumberTexts, ExceedsSignificantDigits)
{
    struct Case { long double value; bool exceeds; };
    const Case cases[] = {
        {1.0L / 3.0L, true},
        {-1.0L / 3.0L, true},
        {2.0L / 3.0L, true},
        {123456789012345678.0L, true},
        {12345678901234567.0L, false},
        {1.2345678901234567L, false},
        {0.0123456789012345678L, true},
        {0.1L, false},
        {1.5L, false},
        {0.0L, false},
        {1e18L, false},      // written in exponent form
        {1e17L, true},       // "100000000000000000." keeps 19 characters
        {1e16L, false},
        {1e-17L, false},     // ".00000000000000001"
        {1.5e-17L, true},
        {12345678.901234567L, false},  // 17 digits and the separator
        {12345678.9012345678L, true},
        {1e-25L, false},
        {HUGE_VALL, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MathLib::ExceedsSignificantDigits(c.value), c.exceeds) << static_cast<double>(c.value);
}

TEST_P(NumberTexts, DenormalNumberTexts)
{
    struct Case { const char *text; bool denormal; };
    const Case cases[] = {
        {"1E-4950", true},
        {"-1E-4950", true},
        {"3.3E-4932", true},
        {"3.4E-4932", false},
        {"1E-4931", false},
        {"0", false},
        {"1E-4999", false},   // underflows to zero
        {"1E-5000", false},   // does not convert
        {"abc", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvGloPrc::IsDenormalNumberText(L(c.text)), c.denormal) << c.text;
}

TEST_P(NumberTexts, SeparatorTests)
{
    EXPECT_TRUE(qvGloPrc::HasThousandSeparator(L("1,234")));
    EXPECT_FALSE(qvGloPrc::HasThousandSeparator(L("1234.5")));
    EXPECT_TRUE(qvGloPrc::HasOpenParenthesis("Sqrt(2)"));
    EXPECT_FALSE(qvGloPrc::HasOpenParenthesis("2)"));
}

TEST_P(NumberTexts, RemoveSeparators)
{
    struct Case { const char *text; const char *noThousands; const char *noThousandths; const char *noDigitSeps; };
    const Case cases[] = {
        {"1,234,567.5", "1234567.5", "1,234,567.5", "1234567.5"},
        {"3.141 592 65", "3.141 592 65", "3.14159265", "3.14159265"},
        {"-1,234.567 8", "-1234.567 8", "-1,234.5678", "-1234.5678"},
        {"5.", "5.", "5.", "5."},
        {"12", "12", "12", "12"},
        {"max(1,234.5 6)", "max(1,234.5 6)", "max(1,234.5 6)", "max(1,234.5 6)"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        const QString text = L(c.text);
        if (qvGloCon::IsBlankSeparator(GetParam().Thousands) && QString(c.text).contains(u' '))
            continue; // blanks count as thousands separators there: see below
        EXPECT_EQ(qvGloPrc::RemoveThousandSeparators(text), L(c.noThousands)) << c.text;
        EXPECT_EQ(qvGloPrc::RemoveThousandthSeparators(text), L(c.noThousandths)) << c.text;
        EXPECT_EQ(qvGloPrc::RemoveDigitSeparators(text), L(c.noDigitSeps)) << c.text;
    }
}

TEST(RemoveSeparatorsLocaleSpecific, BlanksAndNoBreakSpace)
{
    const QChar nbsp(char16_t(0x00A0));
    {
        TLocaleSnapshot s = TLocaleSnapshot::CommaDecimal();
        s.ThousandSeparator = nbsp;
        LocaleInfo::TScopedLocale locale(s);
        // Ordinary blanks go too when the separator is the no-break space.
        EXPECT_EQ(qvGloPrc::RemoveThousandSeparators("1 234 567"), "1234567");
        EXPECT_EQ(qvGloPrc::RemoveThousandSeparators(QString("1") + nbsp + "234 567,5"), "1234567,5");
        EXPECT_EQ(qvGloPrc::RemoveThousandSeparators("f(1 234)"), "f(1 234)");
    }
    {
        LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
        EXPECT_EQ(qvGloPrc::RemoveThousandSeparators("1 234 567"), "1 234 567");
        EXPECT_EQ(qvGloPrc::RemoveThousandthSeparators("1 234.5 6"), "1 234.56");
    }
    {
        TLocaleSnapshot s = TLocaleSnapshot::Standard();
        s.ThousandSeparator = u' ';
        LocaleInfo::TScopedLocale locale(s);
        EXPECT_EQ(qvGloPrc::RemoveThousandSeparators("1 234 567.5"), "1234567.5");
        EXPECT_EQ(qvGloPrc::RemoveDigitSeparators("1 234.567 8"), "1234.5678");
    }
    {
        TLocaleSnapshot s = TLocaleSnapshot::Standard();
        s.ThousandSeparator = QChar(0);
        LocaleInfo::TScopedLocale locale(s);
        EXPECT_EQ(qvGloPrc::RemoveThousandSeparators("1,234"), "1,234");
        EXPECT_FALSE(qvGloPrc::HasThousandSeparator(QString(QChar(0))));
    }
}

// Under the separators Qt gives each locale (and a blank): a thousands
// separator that is a blank or a no-break space, the narrow one included,
// makes "_" the fraction leader, and every blank and no-break space then
// groups digits, typed or pasted; any other separator leaves them alone.
TEST(BlankGroupingLocales, LeaderAndGroupingFollowTheThousandsSeparator)
{
    const QChar nbsp = qvGloCon::NoBreakSpaceChar;
    const QChar narrow = qvGloCon::NarrowNoBreakSpaceChar;
    TLocaleSnapshot blank = TLocaleSnapshot::CommaDecimal();
    blank.ThousandSeparator = u' ';
    const struct {
        const char *Name; // a locale of Qt, or none for the blank
        QChar Thousands;
        QChar Leader;
        bool BlanksGroup;
    } cases[] = {
        {"en_US", u',', u' ', false},
        {"de_DE", u'.', u' ', false},
        {"de_CH", QChar(char16_t(0x2019)), u' ', false},
        {"fr_FR", narrow, u'_', true},
        {"sv_SE", nbsp, u'_', true},
        {nullptr, u' ', u'_', true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name ? c.Name : "a blank");
        std::optional<TScopedQtLocale> qtLocale;
        std::optional<LocaleInfo::TScopedLocale> blankLocale;
        qvGloCon::TScopedEntryCharacters keep;
        if (c.Name) {
            qtLocale.emplace(c.Name);
        } else {
            blankLocale.emplace(blank);
            qvGloCon::SetEntryCharacters();
        }
        ASSERT_EQ(LocaleInfo::Locale().ThousandSeparator, c.Thousands);
        EXPECT_EQ(qvGloCon::FractionLeaderChar(), c.Leader);
        EXPECT_EQ(qvGloCon::FractionChars(), QString(c.Leader) + u'/');
        EXPECT_TRUE(qvGloCon::EntryChars().contains(c.Leader));

        const QChar d = LocaleInfo::Locale().DecimalSeparator;
        const QString plain = QString("1234567") + d + "5";
        const auto grouped = [&](QChar k) -> QString { return QString(u'1') + k + "234" + k + "567" + d + "5"; };
        EXPECT_EQ(qvGloPrc::RemoveThousandSeparators(grouped(c.Thousands)), plain);
        for (const QChar k : {QChar(u' '), nbsp, narrow}) {
            SCOPED_TRACE(int(k.unicode()));
            EXPECT_EQ(qvGloPrc::RemoveThousandSeparators(grouped(k)), c.BlanksGroup ? plain : grouped(k));
            EXPECT_EQ(qvGloPrc::IsPastedNumberText(grouped(k)), c.BlanksGroup);
            EXPECT_EQ(qvGloPrc::CleanPastedNumberText(grouped(k)), c.BlanksGroup ? plain : grouped(k));
            // A mixed number with a grouped whole part.
            const QString mixed = QString(u'1') + k + "234" + c.Leader + "1/2";
            EXPECT_EQ(MathLib::FractionTextToFloat(qvGloPrc::RemoveThousandSeparators(mixed)),
                      c.BlanksGroup ? 1234.5L : 0.0L);
            // An expression keeps its blanks.
            const QString call = QString("max(1") + k + "234)";
            EXPECT_EQ(qvGloPrc::RemoveThousandSeparators(call), call);
        }
    }
}
