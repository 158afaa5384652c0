// The logarithm and exponential functions called directly: results as the
// tape shows them, argument rules and every message.
#include "FunctionTestSupport.h"

namespace {

using TLogarithmTest = TFunctionFamilyTest;

// Reference values: python3 mpmath at 60 digits, rounded to 18 significant
// digits and written as the tape writes them; cases whose value lies within
// 3E-19 (relative) of an 18-digit rounding tie were left out.
TEST_F(TLogarithmTest, Results)
{
    const TFunctionParams series = Params();
    // Two decimals with rounding "up": antilog of 0.5 shows as 3.16 under these settings and with
    // all its 18 digits under the default ones.
    const TFunctionParams twoUp = Params(1, "DE", 2, "up");
    // The functions with a base take it first: logb of 2 and 8 is 3 because 2^3 = 8, and antilogb
    // of 2 and 10 is 2^10 = 1024. Literals such as 1e-4000L need a long double with the extended
    // exponent range; a 64-bit one would turn that one into zero. exp of 1E-20 is 1 because the
    // difference lies beyond the 18th digit. The "T2" case shows that antilog also works under a
    // total type that is not decimal, which ln, exp and logb refuse below.
    const std::vector<TOutcomeCase> cases = {
        {"ln", {3.0L}, series, "1.09861228866810969"},
        {"ln", {1.0L}, series, "0"},
        {"log", {1000.0L}, series, "3"},
        {"log", {2.0L}, series, "0.301029995663981195"},
        {"log", {1e-4000L}, series, "-4000"},
        {"exp", {0.5L}, series, "1.64872127070012815"},
        {"exp", {-3.0L}, series, "0.049787068367863943"},
        {"exp", {11000.0L}, series, "1.73500581927773851E4777"},
        {"exp", {1e-20L}, series, "1"},
        {"antilog", {2.0L}, series, "100"},
        {"antilog", {2.0L}, twoUp, "100"},
        {"antilog", {0.5L}, series, "3.16227766016837933"},
        {"antilog", {0.5L}, twoUp, "3.16"},
        {"antilog", {4932.0L}, series, "1.0E4932"},
        {"antilog", {-2.0L}, series, "0.01"},
        {"antilog", {2.0L}, Params(1, "T2"), "100"},
        {"logb", {2.0L, 8.0L}, series, "3"},
        {"logb", {3.0L, 81.0L}, series, "4"},
        {"logb", {10.0L, 1000.0L}, series, "3"},
        {"logb", {2.0L, 10.0L}, series, "3.32192809488736235"},
        {"antilogb", {2.0L, 10.0L}, series, "1024"},
        {"antilogb", {2.0L, 3.0L}, series, "8"},
        {"antilogb", {2.0L, 0.5L}, series, "1.41421356237309505"},
        {"antilogb", {2.0L, 0.5L}, twoUp, "1.41"},
    };
    ExpectOutcomes(cases);
}

TEST_F(TLogarithmTest, RefusedValues)
{
    const TFunctionParams series = Params();
    // A total type that is neither decimal nor scientific, used to see which check a function
    // makes first.
    const TFunctionParams time = Params(1, "T3");
    // The order of the checks is part of what is tested. Without an argument under the time type,
    // ln reports the missing argument, but exp reports the total type; antilog reports the missing
    // argument too. The range limits follow from the largest long double, about 1.19E4932: exp of
    // 12000 would be near 1E5211, while 11000 still fits in the results above, and antilog of 5000
    // would be 1E5000. A base of 1 has a message of its own because its logarithm is 0 and no
    // power of 1 gives another number.
    const std::vector<TOutcomeCase> cases = {
        {"ln", {}, series, "The argument for the \"ln\" function is missing."},
        {"ln", {}, time, "The argument for the \"ln\" function is missing."},
        {"ln", {2.0L}, time,
         "Function \"ln\" can only operate when the series' total type is set to decimal or scientific format."},
        {"ln", {0.0L}, series, "The log of zero is undefined."},
        {"log", {-5.0L}, series, "The log of a negative number is undefined."},
        {"exp", {}, time,
         "Function \"exp\" can only operate when the series' total type is set to decimal or scientific format."},
        {"exp", {}, series, "The argument for the \"exp\" function is missing."},
        {"exp", {12000.0L}, series, "The argument for the \"exp\" function is invalid or out of the function's range."},
        {"antilog", {}, time, "The argument for the \"antilog\" function is missing."},
        {"antilog", {5000.0L}, series,
         "The argument for the \"antilog\" function would produce a calculated result that exceeds the calculator's "
         "capacity."},
        {"logb", {2.0L}, series, "The argument for the \"logb\" function is missing."},
        {"logb", {2.0L, 8.0L}, time,
         "Function \"logb\" can only operate when the series' total type is set to decimal or scientific format."},
        {"logb", {0.0L, 8.0L}, series, "The base number for the \"logb\" function must be a positive number."},
        {"logb", {-2.0L, 8.0L}, series, "The base number for the \"logb\" function must be a positive number."},
        {"logb", {1.0L, 8.0L}, series, "The base number for the \"logb\" function cannot be 1."},
        {"logb", {2.0L, 0.0L}, series, "The log of zero is undefined."},
        {"logb", {2.0L, -8.0L}, series, "The log of a negative number is undefined."},
        {"antilogb", {1.0L, 8.0L}, series, "The base number for the \"antilogb\" function cannot be 1."},
        {"antilogb", {10.0L, 5000.0L}, series,
         "The argument for the \"antilogb\" function would produce a calculated result that exceeds the "
         "calculator's capacity."},
    };
    ExpectOutcomes(cases);
    // antilogb with a negative value of its own is a power like any other.
    EXPECT_EQ(Outcome("antilogb", {2.0L, -8.0L}), "0.00390625");
}

TEST_F(TLogarithmTest, TypedArguments)
{
    // The expected text is the message, then "@" and the place of the refused argument counted in
    // characters from 1; an empty text means the entry is accepted. In "2 8 9" the surplus
    // argument starts at 5. The functions with a base insist on the base but not on the value, so
    // "logb" with "2" passes and with nothing it does not. A base may be a bracketed expression,
    // which is worked out before the check: "(2-1)" is refused as one, with wording that differs
    // from that for a typed 1. A negative second argument is refused for logb but is a plain
    // exponent for antilogb.
    const std::vector<TTypedCase> cases = {
        {"ln", "0", "The log of zero is undefined. @1"},
        {"log", "-5", "The log of a negative number is undefined. @1"},
        {"log", "1000", ""},
        {"log", "", ""},
        {"exp", "2 3", "Too many arguments for function \"exp\".  Or an argument cannot contain thousandth "
                       "separators. Or a fraction cannot be a function argument. @3"},
        {"logb", "", "The number indicating the base for function \"logb\" is missing. @1"},
        {"logb", "2 8", ""},
        {"logb", "2", ""},
        {"logb", "1 8", "The number indicating the base for function \"logb\" cannot be one. @1"},
        {"logb", "0 8", "The number indicating the base for function \"logb\" must be greater than zero. @1"},
        {"logb", "-2", "The number indicating the base for function \"logb\" must be greater than zero. @1"},
        {"logb", "1E-4940",
         "The number indicating the base for function \"logb\" is smaller than the calculator's minimum absolute "
         "value of 3.4E-4932 @1"},
        {"logb", "2 0", "The log of zero is undefined. @3"},
        {"logb", "2 -8", "The log of a negative number is undefined. @3"},
        {"logb", "2 8 9", "Too many arguments for function \"logb\".  Or an argument cannot contain thousandth "
                          "separators. Or a fraction cannot be a function argument. @5"},
        {"antilogb", "2 -8", ""},
        {"antilogb", "pi", "The argument indicating the base for function \"antilogb\" is not valid. @1"},
        {"antilogb", "(1+1) 3", ""},
        {"antilogb", "(2-1)", "The value for the expression indicating the base for function \"antilogb\" cannot be one. @1"},
        {"antilogb", "(1-2) 3",
         "The value for the expression indicating the base for function \"antilogb\" must be greater than zero. @1"},
        {"antilogb", "2 x", "The argument for the \"antilogb\" function is not valid. @3"},
    };
    ExpectTyped(cases);
}

TEST_F(TLogarithmTest, OperandUseAndCallText)
{
    // One string serves all three calls: BuildCallText replaces what it holds, as "logb2" after
    // "antilogb2  10" shows. The base follows the name without a blank and two blanks part the
    // arguments, while a function without a base has one blank after its name.
    QString text;
    F("antilogb").BuildCallText({"2", "10"}, text);
    EXPECT_EQ(text.toStdString(), "antilogb2  10");
    F("logb").BuildCallText({"2"}, text);
    EXPECT_EQ(text.toStdString(), "logb2");
    F("ln").BuildCallText({"5"}, text);
    EXPECT_EQ(text.toStdString(), "ln 5");
    // ArgumentAllowed takes an index counted from 0, so these functions accept one argument and
    // refuse a second.
    for (const char *name : {"ln", "log", "exp", "antilog"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(F(name).ArgumentAllowed(0));
        EXPECT_FALSE(F(name).ArgumentAllowed(1));
        EXPECT_TRUE(F(name).LastArgMayBeLink);
        EXPECT_TRUE(F(name).LastArgMayBeCopy);
        EXPECT_EQ(F(name).Category, 6);
    }
    // With base and value the indexes 0 and 1 are allowed, and 2 is the first one refused.
    for (const char *name : {"logb", "antilogb"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(F(name).ArgumentAllowed(1));
        EXPECT_FALSE(F(name).ArgumentAllowed(2));
        EXPECT_EQ(F(name).Category, 6);
    }
}

} // namespace
