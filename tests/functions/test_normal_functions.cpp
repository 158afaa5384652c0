// AreaForZscore, ZscoreForArea and Chebyshev called directly: results,
// argument rules and messages.
#include "ExprTestSupport.h"
#include "FunctionTestSupport.h"

#include <cstdio>
#include <string>

using ExprTest::L;

namespace {

// Adds a helper that runs a function of one argument and gives back text for either ending, a
// number or a refusal, so that the tests compare both in the same way. Only EEntryFunctionError is
// turned into text; another exception leaves the helper and fails the test.
class NormalFunctionsTest : public TFunctionFamilyTest {
protected:
    // The result, or the message of the refusal.
    std::string Outcome(const char *name, long double x, const char *totalType = "DE")
    {
        // Fresh parameters for each call keep one case from affecting the next. Only the total
        // type is set; the other fields keep their defaults.
        TFunctionParams params;
        params.TotalType = QString::fromLatin1(totalType);
        long double result = 0.0L;
        try {
            F(name).Evaluate({x}, &params, result);
        } catch (const EEntryFunctionError &e) {
            return e.Message().toStdString();
        }
        char text[64];
        // 17 significant digits stay below what an extended long double holds, so the value
        // nearest 0.95 prints as "0.95" without a binary tail. The g format also drops trailing
        // zeros, which is why the tables say "1" and not "1.000000".
        std::snprintf(text, sizeof text, "%.17Lg", result);
        return text;
    }
};

} // namespace

// mpmath's ncdf and its inverse at 50 digits, rounded half up to 6 decimals.
TEST_F(NormalFunctionsTest, AreaForZscore)
{
    // Both tails run into the rounding: the area for -6 is about 1E-9 and shows as 0, and the one
    // for 7.25 shows as 1. Just below zero, -0.000001 gives about 0.4999996, which rounds to 0.5.
    const std::pair<const char *, const char *> cases[] = {
        {"-8.5", "0"},         {"-6", "0"},          {"-3.291", "0.000499"},   {"-1.96", "0.024998"},
        {"-1", "0.158655"},    {"-0.000001", "0.5"}, {"0", "0.5"},             {"0.5", "0.691462"},
        {"1.644854", "0.95"},  {"1.96", "0.975002"}, {"2.575829", "0.995"},    {"3.5", "0.999767"},
        {"7.25", "1"},
    };
    for (const auto &[z, want] : cases)
        EXPECT_EQ(Outcome("AreaForZscore", L(z)), want) << z;
}

TEST_F(NormalFunctionsTest, ZscoreForArea)
{
    // The areas p and 1 - p must give the same score with opposite signs, as 0.025 and 0.975 do.
    // The outermost pair, 0.0000001 and 0.9999999, still keeps within the limit of 7 significant
    // digits.
    const std::pair<const char *, const char *> cases[] = {
        {"0.0000001", "-5.199338"}, {"0.000001", "-4.753424"}, {"0.001", "-3.090232"},
        {"0.025", "-1.959964"},     {"0.05", "-1.644854"},     {"0.3", "-0.524401"},
        {"0.5", "0"},               {"0.6", "0.253347"},       {"0.95", "1.644854"},
        {"0.975", "1.959964"},      {"0.999", "3.090232"},     {"0.999999", "4.753424"},
        {"0.9999999", "5.199338"},
    };
    for (const auto &[p, want] : cases)
        EXPECT_EQ(Outcome("ZscoreForArea", L(p)), want) << p;
}

// A tiny area keeps its digits: a lower tail formed as 1 - 0.5 * (2 - r)
// gives -5.42 here.
TEST_F(NormalFunctionsTest, TinyAreaHasItsZscore)
{
    // 1E-10 has a single significant digit, so the check on digits lets it through however small
    // it is.
    EXPECT_EQ(Outcome("ZscoreForArea", 1e-10L), "-6.361341");
}

// mpmath's 1 - 1/k^2 at 40 digits, rounded half up to 4 decimals.
TEST_F(NormalFunctionsTest, ChebyshevSweep)
{
    // For 1.5 the value is 1 - 1/2.25 = 0.5556. From large arguments the result rounds to 1:
    // 1/12345.678^2 is under 1E-8, far below the fourth decimal.
    const std::pair<const char *, const char *> cases[] = {
        {"1.0001", "0.0002"}, {"1.01", "0.0197"}, {"1.1", "0.1736"}, {"1.5", "0.5556"},     {"1.6", "0.6094"},
        {"2", "0.75"},        {"2.5", "0.84"},    {"3", "0.8889"},   {"4", "0.9375"},       {"7", "0.9796"},
        {"10", "0.99"},       {"31.62", "0.999"}, {"100", "0.9999"}, {"12345.678", "1"},    {"1e9", "1"},
    };
    for (const auto &[k, want] : cases)
        EXPECT_EQ(Outcome("Chebyshev", L(k)), want) << k;
}

TEST_F(NormalFunctionsTest, Chebyshev)
{
    EXPECT_EQ(Outcome("Chebyshev", 2), "0.75");
    EXPECT_EQ(Outcome("Chebyshev", 3), "0.8889");
    EXPECT_EQ(Outcome("Chebyshev", 1.5L), "0.5556");
    EXPECT_EQ(Outcome("Chebyshev", 1000), "1");
    // 1 - 1/1.00001^2 is about 0.00002 and rounds to 0. That is a valid result, while an argument
    // of exactly 1 is refused below.
    EXPECT_EQ(Outcome("Chebyshev", L("1.00001")), "0");
    EXPECT_EQ(Outcome("Chebyshev", 1), "The argument for function \"Chebyshev\" must be greater than 1.");
    EXPECT_EQ(Outcome("Chebyshev", 0.5L), "The argument for function \"Chebyshev\" must be greater than 1.");
}

TEST_F(NormalFunctionsTest, ValueChecks)
{
    const std::string totalType =
        " can only operate when the series' total type is set to decimal or scientific format.";
    for (const char *name : {"AreaForZscore", "ZscoreForArea", "Chebyshev"}) {
        // 0.5 is also out of range for Chebyshev, which wants more than 1, so this message shows
        // that the total type is checked before the range.
        EXPECT_EQ(Outcome(name, 0.5L, "T2"), std::string("Function \"") + name + "\"" + totalType);
        long double result = 0;
        TFunctionParams params;
        try {
            // Outcome passes one argument in every call, so the empty list has to be tried with
            // Evaluate directly.
            F(name).Evaluate({}, &params, result);
            // Reached only when no exception came; without it a function that accepted the empty
            // list would pass unnoticed.
            ADD_FAILURE() << name;
        } catch (const EEntryFunctionError &e) {
            EXPECT_EQ(e.Message().toStdString(),
                      std::string("The argument for the \"") + name + "\" function is missing.");
        }
    }
    // 1.1234567 has eight significant digits. In 0.12345678 below the leading zero does not count,
    // so that is eight as well.
    EXPECT_EQ(Outcome("AreaForZscore", L("1.1234567")),
              "The argument for function \"AreaForZscore\" cannot contain more than 7 significant digits.");
    EXPECT_EQ(Outcome("ZscoreForArea", L("0.12345678")),
              "The argument for function \"ZscoreForArea\" cannot contain more than 7 significant digits.");
    // Both ends are excluded, since the score for an area of 0 or 1 would be infinite.
    for (long double bad : {0.0L, 1.0L, -0.5L, 2.0L})
        EXPECT_EQ(Outcome("ZscoreForArea", bad),
                  "The argument for function \"ZscoreForArea\" must be greater than zero and less than one.");
}

TEST_F(NormalFunctionsTest, TypedArguments)
{
    // TypedNoSeries gives an empty text for an accepted entry, and otherwise the position followed
    // by the message. No argument at all is accepted here, although Evaluate refuses an empty
    // list.
    EXPECT_EQ(TypedNoSeries("AreaForZscore", ""), "");
    EXPECT_EQ(TypedNoSeries("AreaForZscore", "1.96"), "");
    // The longest number allowed: seven significant digits, six of them decimals. The sign does
    // not count.
    EXPECT_EQ(TypedNoSeries("AreaForZscore", "-1.123456"), "");
    // This breaks both limits, eight digits and seven decimals, and the message about the digits
    // wins.
    EXPECT_EQ(TypedNoSeries("AreaForZscore", "1.1234567"),
              "1 The argument for function \"AreaForZscore\" cannot contain more than 7 significant digits.");
    // Only seven significant digits, because the leading zero does not count, but seven decimals.
    // So the limit on decimals is what refuses it.
    EXPECT_EQ(TypedNoSeries("AreaForZscore", "0.1234567"),
              "1 The zscore following function \"AreaForZscore\" cannot have more than 6 decimal places.");
    EXPECT_EQ(TypedNoSeries("AreaForZscore", "pi"),
              "1 The argument for function \"AreaForZscore\" must be a decimal number.");
    EXPECT_EQ(TypedNoSeries("AreaForZscore", "(1+2)"),
              "1 The argument for function \"AreaForZscore\" must be a decimal number.");
    EXPECT_EQ(TypedNoSeries("AreaForZscore", "1 2"),
              "1 Too many arguments for function \"AreaForZscore\".  Or an argument cannot contain thousandth "
              "separators. Or a fraction cannot be a function argument.");
    EXPECT_EQ(TypedNoSeries("ZscoreForArea", "0.975"), "");
    for (const char *bad : {"0", "1", "1.5", "-0.2"})
        EXPECT_EQ(TypedNoSeries("ZscoreForArea", bad),
                  "1 The argument for function \"ZscoreForArea\" must be greater than zero and less than one.")
            << bad;
    EXPECT_EQ(TypedNoSeries("ZscoreForArea", "0.12345678"),
              "1 The argument for function \"ZscoreForArea\" cannot contain more than 7 significant digits.");
    // Chebyshev takes a named constant, where AreaForZscore demands a decimal number.
    EXPECT_EQ(TypedNoSeries("Chebyshev", "pi"), "");
}

TEST_F(NormalFunctionsTest, Shape)
{
    for (const char *name : {"AreaForZscore", "ZscoreForArea", "Chebyshev"}) {
        const TFunctionBase &f = F(name);
        EXPECT_EQ(f.Category, 9) << name;
        EXPECT_EQ(f.ArgumentCount, 1) << name;
        EXPECT_EQ(f.ArgumentForm, 2) << name;
        EXPECT_TRUE(f.LastArgMayBeLink && f.LastArgMayBeCopy) << name;
        // The index counts from 0: the one argument is allowed and a second is not.
        EXPECT_TRUE(f.ArgumentAllowed(0)) << name;
        EXPECT_FALSE(f.ArgumentAllowed(1)) << name;
        QString text;
        f.BuildCallText({QStringLiteral("0.5")}, text);
        EXPECT_EQ(text, QString::fromLatin1(name) + QStringLiteral(" 0.5"));
    }
}
