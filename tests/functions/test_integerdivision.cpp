// div and mod called directly: results, the 64-bit limits and every
// message.
#include "FunctionTestSupport.h"

#include <cmath>

namespace {

using TIntegerDivisionTest = TFunctionFamilyTest;

// Reference values by hand: whole quotients cut toward zero, remainders
// with the sign of the dividend. The arguments: the divisor, the dividend.
TEST_F(TIntegerDivisionTest, Results)
{
    // Params() stands for a series with a decimal total, the kind on which both operators work.
    const TFunctionParams series = Params();
    // Both operands of div are cut to whole numbers first: 7.9 becomes 7 and 100 / 7 gives 14,
    // where 100 / 7.9 would give 12. mod keeps the decimals: 1.0 = 2 * 0.4 + 0.2. It must also be
    // exact, since a binary remainder of 0.3 by 0.1 would not come out as 0.
    const std::vector<TOutcomeCase> cases = {
        {"div", {7.0L, 100.0L}, series, "14"},
        {"div", {7.0L, 100.9L}, series, "14"},
        {"div", {7.0L, -100.0L}, series, "-14"},
        {"div", {-7.0L, 100.0L}, series, "-14"},
        {"div", {3.0L, 10.0L}, series, "3"},
        {"div", {3.0L, -10.0L}, series, "-3"},
        {"div", {7.9L, 100.0L}, series, "14"},
        {"div", {1.0L, -9.2233720368547758e18L}, series, "-9.2233720368547758E18"},
        {"div", {-1.0L, 9.2233720368547758e18L}, series, "-9.2233720368547758E18"},
        {"mod", {3.0L, 10.0L}, series, "1"},
        {"mod", {3.0L, -10.0L}, series, "-1"},
        {"mod", {0.4L, 1.0L}, series, "0.2"},
        {"mod", {2.0L, 7.5L}, series, "1.5"},
        {"mod", {3.0L, -7.0L}, series, "-1"},
        {"mod", {0.1L, 0.3L}, series, "0"},
        {"mod", {0.25L, 10.0L}, series, "0"},
    };
    ExpectOutcomes(cases);
}

// A quotient the tape shows as 3 is cut as 3, though its binary value lies
// just below.
TEST_F(TIntegerDivisionTest, DivCutsTheValueTheTapeShows)
{
    const long double three = 0.9L / 0.3L;
    // The test proves something only if the binary quotient really lies below 3, so this premise
    // is asserted first.
    ASSERT_LT(three, 3.0L);
    // Cutting the binary value of the dividend directly would give 2.
    EXPECT_EQ(Outcome("div", {1.0L, three}), "3");
    // As a divisor the value must also count as 3: cut to 2, it would turn 9 into 4.
    EXPECT_EQ(Outcome("div", {three, 9.0L}), "3");
}

// -2^63 / -1 has no 64-bit quotient: refused, where the division would
// raise an arithmetic signal.
TEST_F(TIntegerDivisionTest, DivRefusesTheQuotientThatOverflows)
{
    // The magnitude of the dividend is exactly 2^63, so the dividend's limit already refuses it,
    // whatever the divisor. That is why the message speaks of the dividend and not of the
    // quotient.
    EXPECT_EQ(Outcome("div", {-1.0L, -9223372036854775808.0L}),
              "The absolute value of the dividend for the \"div\" operator must be less than 9.22337203685477581E18");
}

// 2^63 itself does not fit, and a value that shows as 9.22337203685477581E18
// reads as 2^63 or more.
TEST_F(TIntegerDivisionTest, SixtyFourBitLimits)
{
    // The two texts differ only in the operand they name, so the checks below also show which
    // operand was refused.
    const std::string dividend =
        "The absolute value of the dividend for the \"div\" operator must be less than 9.22337203685477581E18";
    const std::string divisor =
        "The absolute value of the divisor for the \"div\" operator must be less than 9.22337203685477581E18";
    // 2^63 is 9223372036854775808, which rounds to 9.22337203685477581E18 at 18 digits. 2^63 - 2
    // ends in 806 and rounds to the same text, so it is refused although it would fit into 64
    // bits.
    const long double twoPow63 = 9223372036854775808.0L;
    EXPECT_EQ(Outcome("div", {2.0L, twoPow63}), dividend);
    EXPECT_EQ(Outcome("div", {2.0L, twoPow63 - 2.0L}), dividend); // shows as 9.22337203685477581E18
    EXPECT_EQ(Outcome("div", {2.0L, -twoPow63}), dividend);
    EXPECT_EQ(Outcome("div", {2.0L, 1e19L}), dividend);
    // Infinity needs no message of its own; it meets the same limit as any dividend that is too
    // large.
    EXPECT_EQ(Outcome("div", {2.0L, INFINITY}), dividend);
    EXPECT_EQ(Outcome("div", {twoPow63, 2.0L}), divisor);
    EXPECT_EQ(Outcome("div", {-1e30L, 2.0L}), divisor);
    // This dividend lies just under the limit at 18 digits and is accepted, and its half comes out
    // with every digit.
    EXPECT_EQ(Outcome("div", {2.0L, 9.2233720368547758e18L}), "4.6116860184273879E18");
}

TEST_F(TIntegerDivisionTest, RefusedValues)
{
    const TFunctionParams series = Params();
    // The type "T2" makes this a series with a time total, which both operators refuse even when
    // the numbers are valid.
    const TFunctionParams time = Params(1, "T2");
    // A divisor of 0.5 counts as zero for div because it is cut to 0 before the check. mod refuses
    // a zero in either place, so 0 mod 3 is an error and not 0. In the last case the dividend is
    // well below the 64-bit limit, but six decimals in the divisor bring its 15 digits to 21.
    const std::vector<TOutcomeCase> cases = {
        {"div", {7.0L, 100.0L}, time,
         "Function \"div\" can only operate when the series' total type is set to decimal or scientific format."},
        {"div", {7.0L}, series, "An integer is required after the \"div\" operator."},
        {"div", {0.0L, 100.0L}, series, "A zero divisor is not valid for the \"div\" operator."},
        {"div", {0.5L, 100.0L}, series, "A zero divisor is not valid for the \"div\" operator."},
        {"mod", {3.0L, 10.0L}, time,
         "Function \"mod\" can only operate when the series' total type is set to decimal or scientific format."},
        {"mod", {3.0L}, series, "An unsigned number is required after the \"mod\" operator."},
        {"mod", {0.0L, 10.0L}, series, "A zero operand is not valid for the \"mod\" operator."},
        {"mod", {3.0L, 0.0L}, series, "A zero operand is not valid for the \"mod\" operator."},
        {"mod", {0.000001L, 123456789012345.0L}, series,
         "Either (1) the absolute value of the \"mod\" operator's dividend is not less than 9.22337203685477581E18, "
         "or (2) the combined values of the divisor and dividend produce an intermediate calculated value that has "
         "more than 18 significant digits."},
    };
    ExpectOutcomes(cases);
}

TEST_F(TIntegerDivisionTest, TypedArguments)
{
    // The number after "@" is the caret position reported with the message, counted from 1 in the
    // typed argument.
    const std::string onlyInteger =
        "Only an integer with an absolute value less than 9.22337203685477581E18 is permitted after the \"div\" "
        "operator. @1";
    // What counts for div is the value and not the spelling: 2.0, 1E3 and 1,000 all pass as
    // integers, while 2.5 does not. A bracketed expression is refused by both operators, even when
    // its value would do. In "3 4" the caret goes to the second number, at position 3.
    const std::vector<TTypedCase> cases = {
        {"div", "", "An integer is required after the \"div\" operator. @1"},
        {"div", "7", ""},
        {"div", "-7", ""},
        {"div", "2.0", ""},
        {"div", "1E3", ""},
        {"div", "1,000", ""},
        {"div", "0", "A zero divisor is not valid for the \"div\" operator. @1"},
        {"div", "2.5", onlyInteger},
        {"div", "1E19", onlyInteger},
        {"div", "(1+2)", onlyInteger},
        {"mod", "", "An unsigned number is required after the \"mod\" operator. @1"},
        {"mod", "3", ""},
        {"mod", "0.25", ""},
        {"mod", "-3", "Sign characters are not permitted after the \"mod\" operator. @1"},
        {"mod", "+3", "Sign characters are not permitted after the \"mod\" operator. @1"},
        {"mod", "0", "A zero operand is not valid for the \"mod\" operator. @1"},
        {"mod", "(1+2)", "Only integers or decimal numbers are permitted after the \"mod\" operator. @1"},
        {"mod", "3 4", "Too many arguments for function \"mod\".  Or an argument cannot contain thousandth "
                       "separators. Or a fraction cannot be a function argument. @3"},
    };
    ExpectTyped(cases);
}

TEST_F(TIntegerDivisionTest, LimitsQuoteTheLocaleDecimalSeparator)
{
    TLocaleSnapshot comma = TLocaleSnapshot::Standard();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    // This locale replaces the fixture's standard one until the end of the test, so the limit must
    // be put into text when the message is made and cannot be a fixed string.
    LocaleInfo::TScopedLocale locale(comma);
    EXPECT_EQ(Outcome("div", {2.0L, 1e19L}),
              "The absolute value of the dividend for the \"div\" operator must be less than 9,22337203685477581E18");
}

TEST_F(TIntegerDivisionTest, OperandUseAndCallText)
{
    for (const char *name : {"div", "mod"}) {
        SCOPED_TRACE(name);
        const TFunctionBase &f = F(name);
        EXPECT_TRUE(f.ArgumentAllowed(0));
        EXPECT_TRUE(f.ArgumentAllowed(1));
        QString text;
        // The call text is the name, one blank and the argument as typed.
        f.BuildCallText({"7"}, text);
        EXPECT_EQ(text.toStdString(), std::string(name) + " 7");
        EXPECT_TRUE(f.LastArgMayBeCopy);
    }
    // Unlike the limit functions, these operators accept no link as their last argument, though a
    // copy is allowed.
    EXPECT_FALSE(F("div").LastArgMayBeLink);
    EXPECT_FALSE(F("mod").LastArgMayBeLink);
    EXPECT_EQ(F("div").Category, 7);
}

} // namespace
