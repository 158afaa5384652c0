// The limit functions called directly: the running value against a typed
// limit, exact decimal differences and every message.
#include "FunctionTestSupport.h"

namespace {

using TLimitTest = TFunctionFamilyTest;

// Reference values by hand: exact decimal differences. The arguments: the
// limit, the running value.
TEST_F(TLimitTest, Results)
{
    const TFunctionParams series = Params();
    // AmountAbove and AmountBelow give the distance past the limit, or 0 when the limit is met or
    // not passed. 10.3 over 10.1 must give exactly 0.2, and 0.2 over -0.1 gives 0.3 across zero.
    // LowerLimit returns the larger of the two values and UpperLimit the smaller, so 70 against an
    // upper limit of 50 becomes 50.
    const std::vector<TOutcomeCase> cases = {
        {"AmountAbove", {100.0L, 120.0L}, series, "20"},
        {"AmountAbove", {100.0L, 80.0L}, series, "0"},
        {"AmountAbove", {100.0L, 100.0L}, series, "0"},
        {"AmountAbove", {10.1L, 10.3L}, series, "0.2"},
        {"AmountAbove", {-0.1L, 0.2L}, series, "0.3"},
        {"AmountBelow", {100.0L, 80.0L}, series, "20"},
        {"AmountBelow", {100.0L, 120.0L}, series, "0"},
        {"AmountBelow", {100.0L, 100.0L}, series, "0"},
        {"AmountBelow", {0.3L, 0.1L}, series, "0.2"},
        {"LowerLimit", {0.0L, -5.0L}, series, "0"},
        {"LowerLimit", {0.0L, 5.0L}, series, "5"},
        {"UpperLimit", {50.0L, 70.0L}, series, "50"},
        {"UpperLimit", {50.0L, 30.0L}, series, "30"},
    };
    ExpectOutcomes(cases);
}

TEST_F(TLimitTest, RefusedValues)
{
    EXPECT_EQ(Outcome("AmountAbove", {100.0L, 120.0L}, Params(1, "T2")),
              "Function \"AmountAbove\" can only operate when the series' total type is set to decimal or scientific "
              "format.");
    // With no values at all the argument counts as missing; there is no default limit.
    EXPECT_EQ(Outcome("LowerLimit", {}), "The argument for the \"LowerLimit\" function is missing.");
    // Each value fits into a long double, but their difference of 2e4932 exceeds its largest value
    // of about 1.19e4932. The overflow must end in a message and not in an infinite result.
    EXPECT_EQ(Outcome("AmountBelow", {1e4932L, -1e4932L}),
              "The argument for the \"AmountBelow\" function is invalid or out of the function's range.");
}

TEST_F(TLimitTest, TypedArguments)
{
    // In contrast to div and mod, a limit may be a bracketed expression or a constant such as pi.
    // A missing argument reports position 0, while a faulty one reports where it starts.
    const std::vector<TTypedCase> cases = {
        {"AmountAbove", "", "Function \"AmountAbove\" requires one argument. @0"},
        {"AmountAbove", "100", ""},
        {"UpperLimit", "(50*2)", ""},
        {"UpperLimit", "pi", ""},
        {"LowerLimit", "1 2", "Too many arguments for function \"LowerLimit\".  Or an argument cannot contain "
                              "thousandth separators. Or a fraction cannot be a function argument. @3"},
        {"AmountBelow", "x", "The argument for the \"AmountBelow\" function is not valid. @1"},
    };
    ExpectTyped(cases);
}

TEST_F(TLimitTest, OperandUseAndCallText)
{
    // All four functions share one set of declarations, so a new limit function can be checked by
    // adding its name here.
    for (const char *name : {"AmountAbove", "AmountBelow", "LowerLimit", "UpperLimit"}) {
        SCOPED_TRACE(name);
        const TFunctionBase &f = F(name);
        EXPECT_TRUE(f.ArgumentAllowed(0));
        EXPECT_TRUE(f.ArgumentAllowed(1));
        QString text;
        f.BuildCallText({"7"}, text);
        EXPECT_EQ(text.toStdString(), std::string(name) + " 7");
        // Both a link and a copy may supply the limit.
        EXPECT_TRUE(f.LastArgMayBeLink);
        EXPECT_TRUE(f.LastArgMayBeCopy);
        EXPECT_EQ(f.Category, 14);
    }
}

} // namespace
