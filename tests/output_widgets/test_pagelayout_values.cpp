// The margin and column-group values of the Page Layout window: what passes
// the check is exactly what converts.
#include "LocaleInfo.h"
#include "PageLayoutValues.h"

#include <gtest/gtest.h>

namespace {

// One text for the margin check, with the decimal separator it is read under. Value counts where
// Passes is true; the 0 in a failing row is a filler that is not compared.
struct TMarginCase {
    const char *Text;
    QChar Separator;
    bool Passes;
    long double Value;
};

TEST(PageLayoutValues, MarginBoxesPassOnlyNumbersWithinTheSheet)
{
    const TMarginCase cases[] = {
        {"1.50  in.", u'.', true, 1.5L},
        {"1.5", u'.', true, 1.5L},
        {"0", u'.', true, 0.0L},
        {"8.5  in.", u'.', true, 8.5L}, // the whole sheet
        {".5", u'.', true, 0.5L},
        {"2.", u'.', true, 2.0L},
        {"1,5  mm", u',', true, 1.5L},
        {" 1.5", u'.', false, 0},       // a blank first
        {"", u'.', false, 0},
        {"1,5", u'.', false, 0},        // the other separator
        {"1.5", u',', false, 0},
        {"1.2.3", u'.', false, 0},
        {".", u'.', false, 0},
        {"1..5", u'.', false, 0},
        {"99999", u'.', false, 0},      // beyond the sheet
        {"8.51", u'.', false, 0},
        {"-1", u'.', false, 0},
        {"+1", u'.', false, 0},
        {"1e1", u'.', false, 0},
        {"1in.", u'.', false, 0},
        {"\xd9\xa1", u'.', false, 0},   // a digit of another script
    };
    for (const TMarginCase &c : cases) {
        // No row expects -7, so a value the check left alone can be told from a stored zero, as
        // the row "0" gives.
        long double value = -7.0L;
        // The last row holds two UTF-8 bytes that make one digit; read as Latin-1 they would
        // become two unrelated characters.
        const QString text = QString::fromUtf8(c.Text);
        // The limit of 8.5 is inclusive: 8.5 passes and 8.51 fails.
        EXPECT_EQ(PageLayoutValues::MarginValue(text, c.Separator, 8.5L, value), c.Passes) << c.Text;
        if (c.Passes)
            EXPECT_EQ(value, c.Value) << c.Text;
        else
            EXPECT_EQ(value, -7.0L) << c.Text << ": a failed check leaves the value";
    }
}

TEST(PageLayoutValues, MarginsShowTheirUnitWithItsDecimals)
{
    // Unit 0 shows two decimals and "in.", unit 1 one decimal and "mm", unit 2 two decimals and no
    // unit. The number itself is not converted: 25.4 in unit 1 stays 25.4. Exact halves round up,
    // so 0.125 gives 0.13 and 12.25 gives 12.3.
    const struct {
        long double Value;
        int Unit;
        const char *Point;
        const char *Comma;
    } cases[] = {
        {1.0L, 0, "1.00  in.", "1,00  in."},
        {25.4L, 1, "25.4  mm", "25,4  mm"},
        {0.125L, 0, "0.13  in.", "0,13  in."},
        {12.25L, 1, "12.3  mm", "12,3  mm"},
        {300.0L, 2, "300.00", "300,00"},
        {0.0L, 0, "0.00  in.", "0,00  in."},
        {2.9e-49L, 0, "0.00  in.", "0,00  in."}, // never in exponent form
        {0.04L, 1, "0.0  mm", "0,0  mm"},
        {0.0100000000000000049L, 0, "0.01  in.", "0,01  in."},
        {279.4L, 1, "279.4  mm", "279,4  mm"},
        {0.995L, 0, "1.00  in.", "1,00  in."},
    };
    for (const auto &c : cases) {
        {
            // The inner block ends this locale before the comma one is set.
            LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
            EXPECT_EQ(PageLayoutValues::FormatMargin(c.Value, c.Unit), QString::fromLatin1(c.Point));
        }
        LocaleInfo::TScopedLocale locale(TLocaleSnapshot::CommaDecimal());
        EXPECT_EQ(PageLayoutValues::FormatMargin(c.Value, c.Unit), QString::fromLatin1(c.Comma));
    }
}

TEST(PageLayoutValues, ShownMarginsReadBackInTheirUnit)
{
    for (const TLocaleSnapshot &snapshot : {TLocaleSnapshot::Standard(), TLocaleSnapshot::CommaDecimal()}) {
        LocaleInfo::TScopedLocale locale(snapshot);
        for (int unit : {0, 1}) {
            long double value = 0.0L;
            const QString shown = PageLayoutValues::FormatMargin(1.25L, unit);
            // The limit of 100 is far above both values, so a failure here comes from the text and
            // not from the range.
            ASSERT_TRUE(PageLayoutValues::MarginValue(shown, snapshot.DecimalSeparator, 100.0L, value))
                << shown.toStdString();
            // Millimetres keep one decimal, so 1.25 is shown as 1.3 and reads back as 1.3.
            EXPECT_EQ(value, unit == 0 ? 1.25L : 1.3L) << shown.toStdString();
        }
    }
}

TEST(PageLayoutValues, ColumnGroupBoxesTakeWholeNumbersOf32Bits)
{
    // The value decides, not the length: fifteen digits ending in 2 pass, while 2147483648, one
    // above the largest qint32, fails. Zero passes but comes back as 1.
    const struct {
        const char *Text;
        bool Passes;
        qint32 Value;
    } cases[] = {
        {"3", true, 3},          {"0", true, 1},        {"007", true, 7},
        {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"99999999999", false, 0},
        {"", false, 0},          {"abc", false, 0},     {"1a", false, 0},
        {" 1", false, 0},        {"1 ", false, 0},      {"-1", false, 0},
        {"+1", false, 0},        {"000000000000002", true, 2},
    };
    for (const auto &c : cases) {
        // As with the margins, -7 shows that a failed check wrote nothing.
        qint32 value = -7;
        EXPECT_EQ(PageLayoutValues::ColGroupValue(QString::fromLatin1(c.Text), value), c.Passes) << c.Text;
        EXPECT_EQ(value, c.Passes ? c.Value : -7) << c.Text;
    }
}

} // namespace
