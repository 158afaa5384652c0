/*
 * Turns long double values into text and checks the result digit by digit: fixed, grouped, full
 * and exponent forms, digit separators added to finished texts, and truncation. The Formatting
 * tests run once for each entry of NumberLocales; their tables are written with point and comma
 * and pass through L before comparing, so one table serves each locale. FormatNumber is held
 * against the same tables as the MathLib functions, with 99 decimals meaning as many as needed. A
 * round trip at the ends of the range ties writing and reading together, and the plain tests
 * install their own locales.
 */
#include "DigitRecord.h"
#include "MathLib.h"
#include "NumberScan.h"
#include "number_locales.h"
#include "qvGloPrc.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own for the instantiation
// below.
class Formatting : public NumberLocaleTest {};

INSTANTIATE_TEST_SUITE_P(Locales, Formatting, ::testing::ValuesIn(NumberLocales), NumberLocaleName);

using MathLib::TFloatFormat;

// Used only in failure messages. It writes the digit record of the value without calling the
// formatting functions under test.
std::string Show(long double v)
{
    return DigitRecord::ToAsciiScientific(DigitRecord::Make(v));
}

} // namespace

TEST_P(Formatting, FixedDecimalsZeroToFifteen)
{
    // 1234.5678901234567 at precision 15: the decimals stop at the 15th digit.
    const char *fixed[16] = {
        "1235", "1234.6", "1234.57", "1234.568", "1234.5679", "1234.56789",
        "1234.567890", "1234.5678901", "1234.56789012", "1234.567890123",
        "1234.5678901235", "1234.56789012346", "1234.567890123460",
        "1234.5678901234600", "1234.56789012346000", "1234.567890123460000",
    };
    // The same digits with the integer part grouped; decimals are never grouped by this separator.
    const char *grouped[16] = {
        "1,235", "1,234.6", "1,234.57", "1,234.568", "1,234.5679", "1,234.56789",
        "1,234.567890", "1,234.5678901", "1,234.56789012", "1,234.567890123",
        "1,234.5678901235", "1,234.56789012346", "1,234.567890123460",
        "1,234.5678901234600", "1,234.56789012346000", "1,234.567890123460000",
    };
    const long double v = 1234.5678901234567L;
    // The index is the number of decimals. Four integer digits and 11 decimals use up the 15
    // significant digits, so from d = 12 on only zeros are added.
    for (int d = 0; d <= 15; ++d) {
        EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Fixed, 15, d, v), L(fixed[d])) << d;
        EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Grouped, 15, d, v), L(grouped[d])) << d;
        EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Fixed, 15, d, -v), QString('-') + L(fixed[d])) << d;
        // FormatNumber takes no precision, so matching these texts shows that it works with 15
        // digits when the decimals are fixed.
        EXPECT_EQ(qvGloPrc::FormatNumber(d, false, false, v), L(fixed[d])) << d;
        EXPECT_EQ(qvGloPrc::FormatNumber(d, true, false, v), L(grouped[d])) << d;
    }
}

TEST_P(Formatting, FormatFloatSafeRounding)
{
    // Precision and decimals are also given out of range on purpose. With precision 1 and 5
    // decimals, 1.234 is rounded at the smallest precision, 2, to 1.2 and then filled up to
    // "1.20000".
    struct Case { int precision; int decimals; long double value; const char *fixed; const char *grouped; };
    // Rounding comes before the choice of form: 999999999999999.4 rounds to 15 integer digits and
    // stays fixed, but 999999999999999.5 becomes 10 to the 15th, one digit too many, and is
    // written "1E15". For small values the last digit decides: 0.0123 ends at the 4th decimal,
    // while 0.0123456789012345678 runs past the 18th and takes the exponent form.
    const Case cases[] = {
        // Rounding half away from zero on the decimal digits, not the binary value.
        {15, 2, 2.675L, "2.68", "2.68"},
        {15, 2, -2.675L, "-2.68", "-2.68"},
        {15, 2, 2.665L, "2.67", "2.67"},
        {15, 2, 1.005L, "1.01", "1.01"},
        {15, 0, 2.5L, "3", "3"},
        {15, 0, -2.5L, "-3", "-3"},
        {15, 0, 0.4L, "0", "0"},
        {15, 2, -0.004L, "0.00", "0.00"},   // a rounded zero has no sign
        {15, 2, 0.005L, "0.01", "0.01"},
        {15, 2, 999.995L, "1000.00", "1,000.00"},
        {15, 3, 1234.5L, "1234.500", "1,234.500"},
        {15, 2, -1234567.891L, "-1234567.89", "-1,234,567.89"},
        {15, 2, 123456.0L, "123456.00", "123,456.00"},
        {15, 15, 1.0L / 3.0L, "0.333333333333333", "0.333333333333333"},
        {15, 15, 2.0L / 3.0L, "0.666666666666667", "0.666666666666667"},
        {15, 15, 0.1L + 0.2L, "0.300000000000000", "0.300000000000000"},
        // Precision: 15 significant digits at most.
        {15, 2, 123456789012.345678L, "123456789012.35", "123,456,789,012.35"},
        {15, 4, 123456789012.345678L, "123456789012.3460", "123,456,789,012.3460"},
        {15, 2, 999999999999999.4L, "999999999999999.00", "999,999,999,999,999.00"},
        // More integer digits than the precision: general form, never grouped.
        {15, 2, 1234567890123456.7L, "1.23456789012346E15", "1.23456789012346E15"},
        {15, 2, -1234567890123456.7L, "-1.23456789012346E15", "-1.23456789012346E15"},
        {15, 2, 999999999999999.5L, "1E15", "1E15"},
        {15, 2, 1e15L, "1E15", "1E15"},
        {15, 0, 2.5e20L, "2.5E20", "2.5E20"},
        {18, 2, 123456789012345678.0L, "123456789012345678.00", "123,456,789,012,345,678.00"},
        // Precision is clamped to 2..18 and decimals to 0..18.
        {1, 5, 1.234L, "1.20000", "1.20000"},
        {25, 18, 0.5L, "0.500000000000000000", "0.500000000000000000"},
        {15, 20, 0.5L, "0.500000000000000000", "0.500000000000000000"},
        {15, -3, 2.5L, "3", "3"},
        // Small values: exponent form only when their digits lie beyond the 18th decimal.
        {15, 2, 1e-18L, "0.00", "0.00"},
        {18, 18, 1e-18L, "0.000000000000000001", "0.000000000000000001"},
        {15, 2, 1e-20L, "1.0E-20", "1.0E-20"},
        {15, 2, 1.5e-18L, "1.5E-18", "1.5E-18"},
        {15, 2, 0.0123456789012345678L, "1.23456789012345678E-2", "1.23456789012345678E-2"},
        {15, 4, 0.0123L, "0.0123", "0.0123"},
        {15, 2, 1e-4900L, "1.0E-4900", "1.0E-4900"},
        // Zero: the requested decimals, at least one, at most 255.
        {15, 2, 0.0L, "0.00", "0.00"},
        {15, 0, 0.0L, "0.0", "0.0"},
        {15, -1, -0.0L, "0.0", "0.0"},
        {15, 5, 0.0L, "0.00000", "0.00000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Fixed, c.precision, c.decimals, c.value), L(c.fixed))
            << Show(c.value) << " p" << c.precision << " d" << c.decimals;
        EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Grouped, c.precision, c.decimals, c.value), L(c.grouped))
            << Show(c.value) << " p" << c.precision << " d" << c.decimals;
    }
    // 300 decimals are asked for and 255 given; the other two characters are the leading zero and
    // the decimal separator.
    EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Fixed, 15, 300, 0.0L).size(), 2 + 255);
}

TEST_P(Formatting, FloatingDecimals)
{
    struct Case { long double value; const char *plain; const char *grouped; };
    // Up to 18 significant digits are written and zeros at the end dropped. 18 integer digits
    // still fit, but 1e18 has 19 and takes the exponent form. Likewise 1.25e-16 ends exactly at
    // the 18th decimal, while 1.5e-18 would need a 19th.
    const Case cases[] = {
        {0.0L, "0", "0"},
        {-0.0L, "0", "0"},
        {0.1L + 0.2L, "0.3", "0.3"},
        {1.0L / 3.0L, "0.333333333333333333", "0.333333333333333333"},
        {2.0L / 3.0L, "0.666666666666666667", "0.666666666666666667"},
        {-2.0L / 3.0L, "-0.666666666666666667", "-0.666666666666666667"},
        {2.675L, "2.675", "2.675"},
        {123.0L, "123", "123"},
        {1234567.5L, "1234567.5", "1,234,567.5"},
        {-1234567.5L, "-1234567.5", "-1,234,567.5"},
        {123456789.123456789L, "123456789.123456789", "123,456,789.123456789"},
        {999999999999999999.0L, "999999999999999999", "999,999,999,999,999,999"},
        {1e18L, "1.0E18", "1.0E18"},
        {-2.5e20L, "-2.5E20", "-2.5E20"},
        {1e-18L, "0.000000000000000001", "0.000000000000000001"},
        {1.25e-16L, "0.000000000000000125", "0.000000000000000125"},
        {1.5e-18L, "1.5E-18", "1.5E-18"},
        {1e-20L, "1.0E-20", "1.0E-20"},
        {-2e-7L, "-0.0000002", "-0.0000002"},
        {1.23456789012345678e-25L, "1.23456789012345678E-25", "1.23456789012345678E-25"},
        {1.1e4932L, "1.1E4932", "1.1E4932"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::FloatToFullText(false, c.value), L(c.plain)) << Show(c.value);
        EXPECT_EQ(MathLib::FloatToFullText(true, c.value), L(c.grouped)) << Show(c.value);
        // 99 asks for floating decimals, so FormatNumber must give the same text as
        // FloatToFullText.
        EXPECT_EQ(qvGloPrc::FormatNumber(99, false, false, c.value), L(c.plain)) << Show(c.value);
        EXPECT_EQ(qvGloPrc::FormatNumber(99, true, false, c.value), L(c.grouped)) << Show(c.value);
    }
}

TEST_P(Formatting, ExponentForm)
{
    struct Case { long double value; const char *text; };
    // The mantissa has at least one decimal, so 1 is "1.0E0" and zero "0.0E0". The exponent has
    // neither a plus nor leading zeros.
    const Case cases[] = {
        {1.5e20L, "1.5E20"},
        {-2e-7L, "-2.0E-7"},
        {1.23456789012345678e-25L, "1.23456789012345678E-25"},
        {0.0L, "0.0E0"},
        {1.0L, "1.0E0"},
        {123.45L, "1.2345E2"},
        {1.0L / 3.0L, "3.33333333333333333E-1"},
        {1.1e4932L, "1.1E4932"},
        {-1e-4900L, "-1.0E-4900"},
        {1e-4950L, "1.09355985956474238E-4950"}, // below the normal range: fewer bits
    };
    for (const Case &c : cases)
        EXPECT_EQ(MathLib::FloatToSciText(c.value), L(c.text)) << Show(c.value);
}

TEST_P(Formatting, FormatNumberSettings)
{
    struct Case { int decimals; bool thousands; bool thousandths; long double value; const char *text; };
    // Zero with no decimals is "0" here, while FormatFloatSafe gives "0.0" for it. The third
    // setting puts a blank after every third decimal, also in the mantissa of an exponent form,
    // but never at the end: three decimals stay "1.250".
    const Case cases[] = {
        {0, false, false, 0.0L, "0"},
        {0, true, false, -0.0L, "0"},
        {0, false, false, 0.4L, "0"},
        {2, false, false, 0.0L, "0.00"},
        {2, true, false, 1234567.89L, "1,234,567.89"},
        {2, false, false, 1234567890123456.7L, "1.23456789012346E15"},
        {2, true, false, 1234567890123456.7L, "1.23456789012346E15"},
        {8, false, true, 3.14159265L, "3.141 592 65"},
        {2, false, true, 1.25L, "1.25"},
        {3, false, true, 1.25L, "1.250"},
        {4, true, true, 1234.5678L, "1,234.567 8"},
        {15, false, true, 1.0L / 3.0L, "0.333 333 333 333 333"},
        {99, true, true, 1234567.1234567L, "1,234,567.123 456 7"},
        {99, false, true, 1.23456789012345678e-25L, "1.234 567 890 123 456 78E-25"},
        {99, false, true, 1e-20L, "1.0E-20"},
        {99, false, false, 1e18L, "1.0E18"},
        {2, false, true, 1e-20L, "1.0E-20"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(qvGloPrc::FormatNumber(c.decimals, c.thousands, c.thousandths, c.value), L(c.text))
            << Show(c.value) << " d" << c.decimals;
    }
}

TEST_P(Formatting, NonFiniteValues)
{
    // These texts contain no separators, so they are compared without L. The last line has both
    // groupings switched on, and they must leave the letters alone.
    EXPECT_EQ(MathLib::FloatToFullText(false, HUGE_VALL), "INF");
    EXPECT_EQ(MathLib::FloatToSciText(-HUGE_VALL), "-INF");
    EXPECT_EQ(qvGloPrc::FormatNumber(2, true, true, __builtin_nanl("")), "NAN");
}

TEST_P(Formatting, InsertThousandSeparators)
{
    struct Case { const char *text; const char *want; };
    // Grouping starts at the end of the integer part, wherever that is: at the decimal separator,
    // at the bar before a fraction or at the end of the text. A plain fraction and an exponent
    // form with one integer digit stay as they are.
    const Case cases[] = {
        {"-1234567.5", "-1,234,567.5"},
        {"+1234", "+1,234"},
        {"1234", "1,234"},
        {"123", "123"},
        {"1234.", "1,234."},
        {"123456.789012", "123,456.789012"},
        {".5", ".5"},
        {"", ""},
        {"12345|3/4", "12,345|3/4"},       // the whole part of a fraction
        {"1234567|1/2", "1,234,567|1/2"},
        {"-12345|3/4", "-12,345|3/4"},
        {"3/4", "3/4"},
        {"1.2345E20", "1.2345E20"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvGloPrc::InsertThousandSeparators(L(c.text)), L(c.want)) << c.text;
}

TEST_P(Formatting, InsertThousandthSeparators)
{
    struct Case { const char *text; const char *want; };
    // Groups are counted from the decimal separator, and only the digits before an exponent take
    // part. In "1.234 5678" the old blank is ignored and the decimals 2345678 are split anew into
    // 234, 567 and 8. Commas in the integer part remain.
    const Case cases[] = {
        {"3.14159265", "3.141 592 65"},
        {"1.25", "1.25"},
        {"1.234", "1.234"},
        {"1.2345", "1.234 5"},
        {"-0.0000002", "-0.000 000 2"},
        {"1.23456789E-5", "1.234 567 89E-5"},
        {"1.5E-20", "1.5E-20"},
        {"1.234 5678", "1.234 567 8"},      // existing blanks are regrouped
        {"1,234.5678", "1,234.567 8"},
        {"12.", "12."},
        {"12", "12"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvGloPrc::InsertThousandthSeparators(L(c.text)), L(c.want)) << c.text;
}

TEST(ThousandSeparatorsLocaleSpecific, BlanksInTheIntegerPart)
{
    // Declared outside the blocks so that it outlives all three, each of which sets the entry
    // characters anew.
    qvGloCon::TScopedEntryCharacters keep;
    {
        LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
        // Has to follow the change of locale: the call takes no argument and can only go by the
        // locale then in force.
        qvGloCon::SetEntryCharacters();
        // The fraction leader is a blank here: the integer part ends at it.
        EXPECT_EQ(qvGloPrc::InsertThousandSeparators("1 23"), "1 23");
        // The blank in "12 345.5" stands where a group begins and is replaced by the comma. In "1
        // 23.5" it does not, and the text stays unchanged.
        EXPECT_EQ(qvGloPrc::InsertThousandSeparators("12 345.5"), "12,345.5");
        EXPECT_EQ(qvGloPrc::InsertThousandSeparators("1 23.5"), "1 23.5");
    }
    {
        TLocaleSnapshot s = TLocaleSnapshot::CommaDecimal();
        // The thousand separator is a no-break space here. An ordinary blank typed in "12 345"
        // must come out as U+00A0, not stay as typed.
        s.ThousandSeparator = QChar(char16_t(0x00A0));
        LocaleInfo::TScopedLocale locale(s);
        qvGloCon::SetEntryCharacters();
        EXPECT_EQ(qvGloPrc::InsertThousandSeparators("1 23"), "1 23");
        EXPECT_EQ(qvGloPrc::InsertThousandSeparators("12 345"), QString("12") + QChar(0xA0) + "345");
    }
    {
        TLocaleSnapshot s = TLocaleSnapshot::Standard();
        // A null separator means that the locale has none. Grouping must then do nothing rather
        // than put null characters into the text.
        s.ThousandSeparator = QChar(0);
        LocaleInfo::TScopedLocale locale(s);
        qvGloCon::SetEntryCharacters();
        EXPECT_EQ(qvGloPrc::InsertThousandSeparators("1234567"), "1234567");
        EXPECT_EQ(qvGloPrc::FormatNumber(2, true, false, 1234567.5L), "1234567.50");
        EXPECT_EQ(qvGloPrc::FormatNumber(99, true, false, 1234567.5L), "1234567.5");
    }
}

TEST_P(Formatting, Truncation)
{
    struct Case { int decimals; long double value; long double want; };
    // Digits are cut towards zero for both signs, and negative counts cut integer digits: -2 turns
    // 12345.6 into 12300. Very small values follow the same count: the first digit of 1.23456e-15
    // is the 15th decimal, so 17 decimals keep 1.23e-15 and 14 leave 0.
    const Case cases[] = {
        {2, 2.999L, 2.99L},
        {2, -2.999L, -2.99L},
        {0, 2.5L, 2.0L},
        {0, -2.5L, -2.0L},
        {3, 1.0005L, 1.0L},
        {5, 1.0L / 3.0L, 0.33333L},
        {2, 0.0L, 0.0L},
        {2, 1.5e20L, 1.5e20L},          // no decimals to cut
        {-2, 12345.6L, 12300.0L},
        {-1, -15.5L, -10.0L},
        {-3, 999.9L, 0.0L},
        {-5000, 5.0L, 0.0L},
        {2, 1.5e-20L, 0.0L},            // exponent form: every digit cut
        {20, 1.23456e-15L, 1.23456e-15L},
        {17, 1.23456e-15L, 1.23e-15L},
        {15, 1.23456e-15L, 1e-15L},
        {14, 1.23456e-15L, 0.0L},
        {21, 1.5e-20L, 1.5e-20L},
        {20, 1.5e-20L, 1e-20L},
    };
    for (const Case &c : cases) {
        // Compared without tolerance, so the result has to be the long double nearest to the cut
        // decimal text, with no remainder of a binary calculation.
        EXPECT_EQ(qvGloPrc::TruncateToDecimals(c.decimals, c.value), c.want)
            << Show(c.value) << " d" << c.decimals;
    }
    EXPECT_EQ(qvGloPrc::TruncateFixedText(2, 2.999L), 2.99L);
    // A negative count acts like 0 in this helper: the result is 2, although the general function
    // cuts integer digits for such counts.
    EXPECT_EQ(qvGloPrc::TruncateFixedText(-1, 2.999L), 2.0L);
    EXPECT_EQ(qvGloPrc::TruncateFixedText(2, 1.5e-20L), 1.5e-20L); // exponent text: unchanged
    EXPECT_EQ(qvGloPrc::TruncateSciText(2, 2.999L), 2.99L);          // fixed text: the fixed rule
    EXPECT_EQ(qvGloPrc::TruncateSciText(2, 1.5e-20L), 0.0L);
    // An infinite value has no digits to cut and must pass through.
    EXPECT_TRUE(std::isinf(qvGloPrc::TruncateToDecimals(2, HUGE_VALL)));
}

// Every written number reads back, at both ends of the range too: the
// record of the largest values must not round up past the largest finite
// value, and writing what was read gives the same text again.
TEST_P(Formatting, WrittenNumbersReadBackAtTheEndsOfTheRange)
{
    const long double max = std::numeric_limits<long double>::max();
    const long double minNormal = std::numeric_limits<long double>::min();
    const long double minDenormal = std::numeric_limits<long double>::denorm_min();
    // Besides ordinary numbers the list holds the largest values, the smallest ones and their
    // direct neighbours, where one rounding step may leave the range or change the number of bits.
    const long double values[] = {
        max, std::nextafter(max, 0.0L), std::nextafter(std::nextafter(max, 0.0L), 0.0L), -max,
        -std::nextafter(max, 0.0L), 1.16e4932L, 9.99e4931L, minDenormal, -minDenormal,
        std::nextafter(minNormal, 0.0L), minNormal, -minNormal, std::nextafter(minNormal, 1.0L), 1.0L,
        -2.675L, 2.0L / 3.0L, 1e-20L,
    };
    using TWriter = std::function<QString(long double)>;
    // Each writer is a way to turn a value into text, paired with a name for the failure message.
    std::vector<std::pair<std::string, TWriter>> writers = {
        {"FloatToSciText", [](long double v) { return MathLib::FloatToSciText(v); }},
        {"FloatToFullText", [](long double v) { return MathLib::FloatToFullText(false, v); }},
        {"FloatToFullText grouped", [](long double v) { return MathLib::FloatToFullText(true, v); }},
    };
    // 17 precisions, 3 decimal counts and 2 forms make 102 writers. With the 3 above and the 16
    // from FormatNumber, 121 writers meet 17 values in each locale.
    for (int precision = 2; precision <= 18; ++precision) {
        for (const int decimals : {0, 2, 18}) {
            const std::string tag = std::to_string(precision) + ' ' + std::to_string(decimals);
            // Captured by value, because the loop variables and the decimals are gone by the time
            // the writer is called.
            writers.push_back({"FormatFloatSafe " + tag, [=](long double v) {
                                   return MathLib::FormatFloatSafe(TFloatFormat::Fixed, precision, decimals, v);
                               }});
            writers.push_back({"FormatFloatSafe grouped " + tag, [=](long double v) {
                                   return MathLib::FormatFloatSafe(TFloatFormat::Grouped, precision, decimals, v);
                               }});
        }
    }
    for (const int decimals : {0, 2, 15, 99}) {
        for (const bool thousands : {false, true}) {
            for (const bool thousandths : {false, true}) {
                writers.push_back({"FormatNumber " + std::to_string(decimals) + (thousands ? " t" : "")
                                       + (thousandths ? " tt" : ""),
                                   [=](long double v) {
                                       return qvGloPrc::FormatNumber(decimals, thousands, thousandths, v);
                                   }});
            }
        }
    }
    for (const auto &[name, write] : writers) {
        for (const long double v : values) {
            const QString text = write(v);
            long double read = 0;
            // Grouping marks are taken out before reading. ASSERT ends the test when a text cannot
            // be read, since the comparison after it would be meaningless.
            ASSERT_TRUE(NumberScan::TextToFloat(qvGloPrc::RemoveDigitSeparators(text), read))
                << name << ' ' << Show(v) << " wrote " << text.toStdString();
            // The texts are compared, not the values, because few digits lose information: 2/3
            // with two decimals is written "0.67", reads as 0.67 and must be written "0.67" again.
            EXPECT_EQ(write(read), text) << name << ' ' << Show(v);
        }
    }
    // These limits belong to the 80-bit extended long double, whose largest value is about
    // 1.1897E4932.
    EXPECT_EQ(MathLib::FloatToSciText(max), L("1.18973149535723176E4932"));
    EXPECT_EQ(MathLib::FloatToSciText(-max), L("-1.18973149535723176E4932"));
    EXPECT_EQ(qvGloPrc::FormatNumber(2, false, false, max), L("1.18973149535723E4932"));
    // Normal rounding to two digits would give 1.2E4932, which is beyond the largest value and
    // could not be read back, so the digits are cut to 1.1. The same holds for 1.16e4932 below.
    EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Fixed, 2, 0, max), L("1.1E4932"));
    EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Fixed, 2, 0, 1.16e4932L), L("1.1E4932"));
    // Here normal rounding already gives 1.1, and 9.96e4931 on the next line may round up, because
    // 1E4932 is still in range.
    EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Fixed, 2, 0, 1.14e4932L), L("1.1E4932"));
    EXPECT_EQ(MathLib::FormatFloatSafe(TFloatFormat::Fixed, 2, 0, 9.96e4931L), L("1E4932"));
    EXPECT_EQ(MathLib::FloatToSciText(minDenormal), L("3.6451995318824746E-4951"));
}

// The C library's and Qt's own locales take no part in formatting.
TEST(FormattingProcessLocale, IgnoresQtAndCLocales)
{
    // Fixes the program's own locale, so the expected texts can be written out directly with point
    // and comma.
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    const QLocale savedQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string at once, because the C library may reuse the returned buffer at the
    // next setlocale call.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; then "C" stays

    // German settings swap point and comma, so a formatter relying on Qt's or C's locale would
    // write "1.234.567,89".
    EXPECT_EQ(qvGloPrc::FormatNumber(2, true, false, 1234567.891L), "1,234,567.89");
    EXPECT_EQ(qvGloPrc::FormatNumber(99, false, false, 2.675L), "2.675");
    EXPECT_EQ(MathLib::FloatToSciText(1.5e20L), "1.5E20");
    EXPECT_EQ(qvGloPrc::TruncateToDecimals(2, 2.999L), 2.99L);
    EXPECT_TRUE(MathLib::IsNumberText("1.5"));

    // Both settings hold for the whole process and would leak into later tests. The checks above
    // use EXPECT, so these lines are reached even when one of them fails.
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(savedQt);
}
