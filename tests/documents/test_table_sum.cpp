// One step of a results-table column total, the cell values it reads and the
// two spellings of a total type.
#include "TableColumnSum.h"

#include "LocaleInfo.h"
#include "qvGloCon.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace qvTblTyp;

namespace qvTblTyp {
// GoogleTest finds this function through the namespace of its argument, so it must stay in
// qvTblTyp. Without it, a failed comparison of two sums would not show their texts in this
// readable form.
void PrintTo(const TColumnSum &sum, std::ostream *os)
{
    *os << '(' << sum.Accumulated.toStdString() << ", " << sum.Displayed.toStdString() << ')';
}
} // namespace qvTblTyp

namespace {

// GoogleTest builds a new fixture object for each test, so the locale and entry character members
// are set up afresh each time. The expected texts rely on the standard locale's comma and point.
class TableSum : public ::testing::Test {
protected:
    TableSum() : m_locale(TLocaleSnapshot::Standard()) {}
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
};

struct StepCase {
    const char *Name;
    std::vector<QString> Cells; // summed in order from ("0", "0")
    // True fixes the decimals at the column's number and rounds each cell to it. False lets the
    // cells raise the number.
    bool Own;
    // When Own is false this is a lower limit: with 1, the cells "1.5" and "2.125" still give
    // three decimals, "3.625".
    int Decimals;
    TColumnTotalType Type;
    // Decides where an exact half goes: "up" takes 2.5 to 3 and "even" takes it to 2.
    QString Method;
    bool Thousands;
    bool Thousandths;
    // The running value that the next step reads back. For the two time types it is a number of
    // seconds, while Displayed shows the same sum as a clock time.
    QString Accumulated;
    QString Displayed;
};

} // namespace

TEST_F(TableSum, StepsOfASum)
{
    const auto D = TColumnTotalType::Decimal;
    const auto S = TColumnTotalType::Scientific;
    const auto HM = TColumnTotalType::HoursMinutes;
    const auto HMS = TColumnTotalType::HoursMinutesSeconds;
    const QString up = QStringLiteral("up");
    const QString even = QStringLiteral("even");
    // Rounding happens per cell, before adding: 1.5 and 2.5 give 2 + 3 = 5 with "up" and 2 + 2 = 4
    // with "even". Rounding the finished sum of 4.0 would give 4 in both cases. For times, "1:30"
    // and "2:45" are 5400 + 9900 = 15300 seconds, shown as "04:15", and a plain 1.5 counts as
    // hours, or 5400 seconds.
    const std::vector<StepCase> cases = {
        {"automatic decimals", {"1.5", "2.25"}, false, 2, D, up, true, false, "3.75", "3.75"},
        {"a cell with more decimals than the column", {"1.5", "2.125"}, false, 1, D, up, true, false, "3.625",
         "3.625"},
        {"fixed 0 decimals round each cell half up", {"1.5", "2.5"}, true, 0, D, up, true, false, "5", "5"},
        {"fixed 0 decimals round each cell half to even", {"1.5", "2.5"}, true, 0, D, even, true, false, "4",
         "4"},
        {"fixed decimals pad the total", {"1", "2"}, true, 3, D, up, true, false, "3.000", "3.000"},
        {"no binary error in a long column", {"0.1", "0.2", "0.3", "0.4"}, false, 1, D, up, true, false, "1.0",
         "1.0"},
        {"thousand separators", {"1,234.5", "1000"}, false, 1, D, up, true, false, "2,234.5", "2,234.5"},
        {"no thousand separators", {"1,234.5", "1000"}, false, 1, D, up, false, false, "2234.5", "2234.5"},
        {"thousandth separators", {"0.123 456", "1"}, false, 6, D, up, false, true, "1.123 456", "1.123 456"},
        {"negative cells", {"-3.5", "1.25"}, false, 2, D, up, true, false, "-2.25", "-2.25"},
        {"a fraction counts six decimals", {"1", "1 1/2"}, false, 0, D, up, true, false, "2.500000",
         "2.500000"},
        {"a time counts in hours", {"1", "1:30"}, false, 0, D, up, true, false, "2.500000", "2.500000"},
        {"a text adds nothing", {"2", "abc"}, false, 0, D, up, true, false, "2", "2"},
        {"an empty cell changes nothing", {"2", ""}, false, 0, D, up, true, false, "2", "2"},
        {"scientific", {"1.5E3", "2.5E3"}, false, 0, S, up, true, false, "4.0E3", "4.0E3"},
        {"hours and minutes", {"1:30", "2:45"}, false, 6, HM, up, true, false, "15300", "04:15"},
        {"hours, minutes and seconds", {"1:00:30", "0:59:45"}, false, 6, HMS, up, true, false, "7215",
         "02:00:15"},
        {"hours given as a number", {"1:30", "1.5"}, false, 6, HM, up, true, false, "10800", "03:00"},
        {"no total type", {"1", "2"}, false, 0, TColumnTotalType::None, up, true, false, "", ""},
    };
    for (const StepCase &c : cases) {
        TColumnSumSettings settings{c.Method, c.Thousands, c.Thousandths};
        // Both texts start at "0", not empty, as the accumulated text is the number the first step
        // adds to.
        TColumnSum sum{QStringLiteral("0"), QStringLiteral("0")};
        // The result of one step is the input of the next, so the order of the cells and the state
        // carried between the steps are covered too.
        for (const QString &cell : c.Cells)
            sum = AddToColumnTotal(cell, sum, c.Own, c.Decimals, c.Type, settings);
        EXPECT_EQ(sum.Accumulated, c.Accumulated) << c.Name;
        EXPECT_EQ(sum.Displayed, c.Displayed) << c.Name;
    }
}

TEST_F(TableSum, ASumOutOfRangeStaysTooBig)
{
    const TColumnSumSettings settings;
    struct Case {
        const char *Name;
        TColumnTotalType Type;
        QString Start;
        QString Cell;
    };
    // Each start is still in range and the cell pushes it over. Twice 1.1E4932 is 2.2E4932, beyond
    // the largest 80-bit long double of about 1.19E4932. One hour is 3600 seconds, and 2147483000
    // + 3600 = 2147486600 exceeds the 32-bit limit of 2147483647; the last case passes the lower
    // limit in the same way.
    const std::vector<Case> cases = {
        {"decimal", TColumnTotalType::Decimal, "1.1E4932", "1.1E4932"},
        {"scientific", TColumnTotalType::Scientific, "1.1E4932", "1.1E4932"},
        {"hours and minutes", TColumnTotalType::HoursMinutes, "2147483000", "1:00"},
        {"hours, minutes and seconds", TColumnTotalType::HoursMinutesSeconds, "-2147483000", "-1:00:00"},
    };
    for (const Case &c : cases) {
        TColumnSum sum = AddToColumnTotal(c.Cell, {c.Start, c.Start}, false, 0, c.Type, settings);
        EXPECT_EQ(sum, (TColumnSum{SumTooBigText, SumTooBigText})) << c.Name;
        // Later cells, even small ones, keep it; an empty cell too.
        sum = AddToColumnTotal(QStringLiteral("1"), sum, false, 0, c.Type, settings);
        EXPECT_EQ(sum, (TColumnSum{SumTooBigText, SumTooBigText})) << c.Name;
        sum = AddToColumnTotal(QString(), sum, false, 0, c.Type, settings);
        EXPECT_EQ(sum, (TColumnSum{SumTooBigText, SumTooBigText})) << c.Name;
    }
}

TEST_F(TableSum, CellValuesByKind)
{
    struct Case {
        QString Text;
        TCellValueKind Kind;
        long double Value;
        // Fractions and times report 6 decimals whatever their value, which is why a sum with "1
        // 1/2" in it shows "2.500000".
        int Decimals;
        // The number of parts in a time, 2 for hours and minutes or 3 with seconds, and 0 for the
        // other kinds.
        int TimeParts;
        bool Exponent;
    };
    // Seventeen decimals are reported as 17, but eighteen give 99. "0:30:36" is 0.5 hours plus 36
    // / 3600 = 0.01, or 0.51. Expressions and functions are not calculated: "(1+2)" is of kind
    // Other with the value 0.
    const std::vector<Case> cases = {
        {"", TCellValueKind::Empty, 0, 0, 0, false},
        {"12,345.678", TCellValueKind::Number, 12345.678L, 3, 0, false},
        {"-0.5", TCellValueKind::Number, -0.5L, 1, 0, false},
        {"1.5E3", TCellValueKind::Number, 1500, 0, 0, true},
        {"0.123456789012345678", TCellValueKind::Number, 0.123456789012345678L, 99, 0, false},
        {"0.12345678901234567", TCellValueKind::Number, 0.12345678901234567L, 17, 0, false},
        {"2 1/4", TCellValueKind::Fraction, 2.25L, 6, 0, false},
        {"-3/4", TCellValueKind::Fraction, -0.75L, 6, 0, false},
        {"1:30", TCellValueKind::Time, 1.5L, 6, 2, false},
        {"0:30:36", TCellValueKind::Time, 0.51L, 6, 3, false},
        {"(1+2)", TCellValueKind::Other, 0, 0, 0, false},
        {"sqrt 4", TCellValueKind::Other, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        const TCellValue v = ReadCellValue(c.Text);
        EXPECT_EQ(v.Kind, c.Kind) << c.Text.toStdString();
        // EXPECT_NEAR works on doubles, so both long double values are narrowed first. The
        // tolerance allows for the last binary digits of values such as 0.51.
        EXPECT_NEAR(static_cast<double>(v.Value), static_cast<double>(c.Value), 1e-12) << c.Text.toStdString();
        EXPECT_EQ(v.Decimals, c.Decimals) << c.Text.toStdString();
        EXPECT_EQ(v.TimeParts, c.TimeParts) << c.Text.toStdString();
        EXPECT_EQ(v.Exponent, c.Exponent) << c.Text.toStdString();
    }
}

TEST_F(TableSum, TotalTypeSpellings)
{
    // A total type has two codes that are not interchangeable: hours and minutes is "2T" as a
    // property and "T2" on the tape.
    struct Case {
        TColumnTotalType Type;
        QString Property;
        QString Tape;
    };
    const std::vector<Case> cases = {
        {TColumnTotalType::Decimal, "D", "DE"},
        {TColumnTotalType::Scientific, "S", "SC"},
        {TColumnTotalType::HoursMinutes, "2T", "T2"},
        {TColumnTotalType::HoursMinutesSeconds, "3T", "T3"},
    };
    // Both spellings are converted in both directions, so a code that is written is read back as
    // the same type.
    for (const Case &c : cases) {
        EXPECT_EQ(TotalTypeFromProperty(c.Property), c.Type);
        EXPECT_EQ(TotalTypePropertyCode(c.Type), c.Property);
        EXPECT_EQ(TotalTypeFromTapeCode(c.Tape), c.Type);
        EXPECT_EQ(TotalTypeTapeCode(c.Type), c.Tape);
        // The other spelling is not taken for this one.
        EXPECT_EQ(TotalTypeFromProperty(c.Tape), TColumnTotalType::None);
        EXPECT_EQ(TotalTypeFromTapeCode(c.Property), TColumnTotalType::None);
    }
    // Unknown codes give None instead of the nearest match: the empty text, a small "d" and a "T"
    // without its digit.
    for (const QString &odd : {QString(), QStringLiteral("d"), QStringLiteral("T")}) {
        EXPECT_EQ(TotalTypeFromProperty(odd), TColumnTotalType::None);
        EXPECT_EQ(TotalTypeFromTapeCode(odd), TColumnTotalType::None);
    }
    // None is written as an empty text, and the loop above reads an empty text as None, so this
    // type survives a round trip too.
    EXPECT_EQ(TotalTypePropertyCode(TColumnTotalType::None), QString());
    EXPECT_EQ(TotalTypeTapeCode(TColumnTotalType::None), QString());
}
