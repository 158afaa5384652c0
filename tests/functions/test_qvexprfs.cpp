// The evaluator wired as the program wires it: the function server's
// functions and the rounding of sums to their operands' decimals.
#include "qvExprFS.h"

#include "ExprTestSupport.h"
#include "LocaleInfo.h"

#include <gtest/gtest.h>

#include <cmath>

using ExprTest::L;
using ExprTest::Near;
using ExprTest::Same;

namespace {

// "." decimal separator, ";" list separator.
TLocaleSnapshot SemicolonList()
{
    // Only the list separator differs from the standard locale, so arguments in the expressions
    // below are parted by ";", as in "logb(2;8)".
    TLocaleSnapshot s = TLocaleSnapshot::Standard();
    s.ListSeparator = u';';
    return s;
}

// Joins an evaluator with the two servers that serve it: one registers the functions, the other
// adjusts sums. A test changes the angle unit or the rounding mode on the function server, and the
// evaluator follows at the next expression without a new registration.
class ExprServerTest : public ::testing::Test {
protected:
    ExprServerTest()
        : functions(TExprDecimalRoutines::Standard()), evaluatorServer(TExprDecimalRoutines::Standard())
    {
        // Additions and subtractions are passed to this handler, which rounds them. Without it
        // 0.1+0.2 would keep its binary error and the test of sums would fail.
        evaluator.OnAfterAdditionSubtraction = evaluatorServer.Handler();
        functions.RegisterFunctions(evaluator);
    }

    // For expressions expected to succeed; those expected to fail go through ErrorOf or Evaluate,
    // which report a code.
    long double Eval(const char *text)
    {
        evaluator.Expression = QString::fromUtf8(text);
        return evaluator.EvaluateExpression();
    }

    // The code is 0 when the expression succeeds. The refusals below give 154 for a numeric error
    // and 157 for a name that is not registered.
    int ErrorOf(const char *text)
    {
        return evaluator.Evaluate(QString::fromUtf8(text)).ErrorCode;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the locale is in
    // force before the servers and the evaluator exist and until they are gone. Keep it first.
    LocaleInfo::TScopedLocale locale{SemicolonList()};
    TExpressionFunctionServer functions;
    TStExpression evaluator;
    TExpressionEvaluatorServer evaluatorServer;
};

struct TValueCase {
    const char *text;
    long double want;
};

const long double Pi = L("3.14159265358979323846264338327950288");

} // namespace

TEST_F(ExprServerTest, SumsAreRoundedToTheirOperandsDecimals)
{
    // Rounding takes place at each sum, not at the end: in 0.1+0.2-0.3 the first step becomes 0.3
    // and the second exactly 0, and in (0.1+0.7)*10 the bracket is already 0.8 when it is
    // multiplied. 1.005-1 keeps three decimals, as its longer operand has. For the product the
    // expected value is worked out in long double too, so it carries the same binary error.
    const TValueCase cases[] = {
        {"0.1+0.2", L("0.3")},
        {"1-0.9", L("0.1")},
        {"1+0.25", 1.25L},
        {"1.005-1", L("0.005")},
        {"0.1+0.2-0.3", 0.0L},
        {"(0.1+0.7)*10", 8.0L},
        {"1E18+0.5", 1000000000000000000.5L}, // 1E18 and more: unrounded
        {"0.1*3", L("0.1") * 3.0L},          // products are not offered
    };
    for (const TValueCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Same(Eval(c.text), c.want));
    }
}

TEST_F(ExprServerTest, RegistrationLeavesTheProgramsNames)
{
    // A fixed count, so adding or removing an identifier in the evaluator or the function server
    // means changing it here.
    EXPECT_EQ(evaluator.IdentifierCount(), 59);
    // None of these names may be known after registration. The other tests use hyp, cot and logb
    // where these calls say hypot, cotan and logn.
    for (const char *gone : {"arctan2(1;1)", "cotan(1)", "hypot(3;4)", "lnxp1(1)", "log2(8)", "log10(100)",
                             "logn(2;8)"}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(ErrorOf(gone), 157);
    }
    EXPECT_TRUE(Same(Eval("abs(-2)"), 2.0L));
    EXPECT_TRUE(Same(Eval("PI"), Pi));
}

TEST_F(ExprServerTest, TrigonometryInDegrees)
{
    // The expected values are in degrees, so the test stops if the default unit is another one.
    ASSERT_EQ(functions.AngleUnit, 1);
    // These must come out exactly. An angle turned into radians with a rounded pi would leave a
    // small remainder, so cos(90) would not be 0 and tan(45) might miss 1.
    const TValueCase exact[] = {
        {"sin(30)", 0.5L},   {"cos(90)", 0.0L},   {"tan(45)", 1.0L},  {"cos(60)", 0.5L},
        {"sin(-30)", -0.5L}, {"cos(180)", -1.0L}, {"sec(60)", 2.0L},  {"csc(30)", 2.0L},
        {"cot(45)", 1.0L},   {"cot(90)", 0.0L},   {"tan(135)", -1.0L}, {"sin(0)", 0.0L},
    };
    for (const TValueCase &c : exact) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Same(Eval(c.text), c.want));
    }
    // The inverse functions answer in degrees and are allowed a small error. The true value of
    // atan(1E20) is about 5.7E-19 below 90, which is within the tolerance.
    const TValueCase near[] = {
        {"arcsin(1)", 90.0L},  {"asin(0.5)", 30.0L}, {"atan(1E20)", 90.0L}, {"arctan(1)", 45.0L},
        {"arccos(0.5)", 60.0L}, {"arcsec(-1)", 180.0L}, {"acsc(2)", 30.0L},  {"arccot(0)", 90.0L},
        {"acot(1)", 45.0L},    {"acos(-1)", 180.0L},
    };
    for (const TValueCase &c : near) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Near(Eval(c.text), c.want, 1e-18L));
    }
}

TEST_F(ExprServerTest, TrigonometryInRadians)
{
    // Set after the functions were registered: the unit is read when an expression is evaluated.
    functions.AngleUnit = 0;
    EXPECT_TRUE(Same(Eval("sin(pi/6)"), 0.5L));
    EXPECT_TRUE(Same(Eval("cos(pi)"), -1.0L));
    EXPECT_TRUE(Near(Eval("arccot(0)"), Pi / 2.0L));
    // arccot jumps at zero: 0 gives +pi/2, and the smallest step below it gives -pi/2. It does not
    // run on towards pi for negative arguments.
    EXPECT_TRUE(Near(Eval("arccot(-1E-19)"), -Pi / 2.0L));
    EXPECT_TRUE(Near(Eval("atan(-1E18)"), -Pi / 2.0L));
    EXPECT_TRUE(Near(Eval("arcsin(1)"), Pi / 2.0L));
    EXPECT_TRUE(Near(Eval("acos(-1)"), Pi));
    // bc -l: s(1), c(1)/s(1)
    EXPECT_TRUE(Same(Eval("sin(1)"), L("0.841470984807896507")));
    EXPECT_TRUE(Same(Eval("cot(1)"), L("0.642092615934330703")));
    // 1E18 radians is the largest argument; the same in degrees is larger.
    EXPECT_EQ(ErrorOf("sin(2E18)"), 154);
    // The limit itself is still accepted.
    EXPECT_EQ(ErrorOf("sin(1E18)"), 0);
    functions.AngleUnit = 1;
    // 5.7E19 degrees are about 9.95E17 radians, just inside the limit; 5.8E19 are about 1.012E18
    // and beyond it.
    EXPECT_EQ(ErrorOf("sin(5.7E19)"), 0);
    EXPECT_EQ(ErrorOf("sin(5.8E19)"), 154);
}

TEST_F(ExprServerTest, RoundFollowsTheRoundingMode)
{
    ASSERT_EQ(functions.RoundingMode, QStringLiteral("up"));
    // "up" sends a tie away from zero, so -2.5 becomes -3. It is not a ceiling: 2.4 still becomes
    // 2.
    EXPECT_TRUE(Same(Eval("round(2.5)"), 3.0L));
    EXPECT_TRUE(Same(Eval("round(-2.5)"), -3.0L));
    EXPECT_TRUE(Same(Eval("round(2.4)"), 2.0L));
    // Now a tie goes to the even neighbour. 2.5 falls to 2 and 3.5 rises to 4, so neither cutting
    // off nor rounding away from zero would pass all three cases.
    functions.RoundingMode = QStringLiteral("even");
    EXPECT_TRUE(Same(Eval("round(2.5)"), 2.0L));
    EXPECT_TRUE(Same(Eval("round(-2.5)"), -2.0L));
    EXPECT_TRUE(Same(Eval("round(3.5)"), 4.0L));
}

TEST_F(ExprServerTest, FunctionValues)
{
    // int and trunc cut towards zero while floor goes down, so -2.7 gives -2 and -3. frac keeps
    // the sign, and frac(1.1) must equal 0.1 itself, without the error that a plain 1.1 - 1
    // leaves. The factorial of 25 is read from text because it does not fit a 64-bit integer. csch
    // and sech of 20000 are 0 although sinh(20000) is refused as an overflow.
    const TValueCase cases[] = {
        {"fact(5)", 120.0L},
        {"fact(0)", 1.0L},
        {"fact(4.999999999999999999)", 120.0L}, // rounded to 18 digits first
        {"fact(25)", L("15511210043330985984000000")},
        {"int(-2.7)", -2.0L},
        {"trunc(2.9)", 2.0L},
        {"floor(-2.7)", -3.0L},
        {"floor(3)", 3.0L},
        {"ceil(-2.7)", -2.0L},
        {"ceil(2.1)", 3.0L},
        {"ceiling(3)", 3.0L},
        {"frac(-2.75)", -0.75L},
        {"frac(1.1)", L("0.1")},
        {"sqrt(0)", 0.0L},
        {"curt(0)", 0.0L},
        {"cube(-2)", -8.0L},
        {"sqr(-3)", 9.0L},
        {"sqrt(16)", 4.0L},
        {"logb(2;8)", 3.0L},
        {"antilogb(2;10)", 1024.0L},
        {"alogb(2;-1)", 0.5L},
        {"antilog(2)", 100.0L},
        {"alog(0)", 1.0L},
        {"exp(0)", 1.0L},
        {"ln(1)", 0.0L},
        {"log(1)", 0.0L},
        {"csch(20000)", 0.0L}, // the hyperbolic sine overflows
        {"sech(20000)", 0.0L},
        {"sech(0)", 1.0L},
        {"tanh(0)", 0.0L},
    };
    for (const TValueCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Same(Eval(c.text), c.want));
    }
    // The roots go through the general power function.
    EXPECT_TRUE(Near(Eval("hyp(3;4)"), 5.0L));
    EXPECT_TRUE(Near(Eval("curt(27)"), 3.0L));
    EXPECT_TRUE(Near(Eval("log(1000)"), 3.0L));
    EXPECT_TRUE(Near(Eval("ln(exp(2))"), 2.0L));
}

// The hypotenuse is the entry function's hypotl: through the squares and
// a root the small cases lost their last digits and the large and tiny ones
// overflowed or vanished.
TEST_F(ExprServerTest, HypotenuseAsTheEntryFunction)
{
    // The squares would leave the range here: 1E2466 squared twice over adds up to 2E4932, above
    // the largest long double, and 1E-2500 squared is 1E-5000, which becomes zero. These operands
    // are read by the evaluator itself, so that both sides start from the same values.
    const struct {
        const char *text;
        long double a, b;
    } cases[] = {
        {"hyp(1;1)", 1.0L, 1.0L},
        {"hyp(1;2)", 1.0L, 2.0L},
        {"hyp(5;12)", 5.0L, 12.0L},
        {"hyp(1E2466;1E2466)", Eval("1E2466"), Eval("1E2466")},
        {"hyp(1E-2500;3E-2500)", Eval("1E-2500"), Eval("3E-2500")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Same(Eval(c.text), std::hypot(c.a, c.b)));
    }
}

TEST_F(ExprServerTest, RefusalsAreNumericErrors)
{
    // Most cases lie outside a function's domain, the others outside the number range: 1754 is the
    // last whole number whose factorial fits a long double, and cube(1E2000) would be 1E6000. Some
    // limits are narrower than the mathematics: hyp wants both sides positive, and curt refuses -8
    // although it has a real cube root.
    const char *refused[] = {
        "tan(90)", "acos(2)", "asin(-1.5)", "asec(0.5)", "acsc(0.5)", "fact(2.5)", "fact(-1)", "fact(1755)",
        "fact(3E9)", "sqrt(-4)", "curt(-8)", "logb(1;5)", "logb(0;5)", "logb(2;-1)", "logb(2;0)",
        "antilogb(-2;3)", "antilogb(1;3)", "antilog(5000)", "hyp(0;4)", "hyp(3;-4)", "ln(0)", "ln(-1)",
        "log(-1)", "log(0)", "exp(20000)", "cot(0)", "csc(0)", "csc(180)", "sec(90)", "arctanh(1)",
        "atanh(-2)", "arccosh(0.5)", "arccoth(1)", "acoth(0.5)", "arcsech(0)", "asech(1.5)", "arccsch(0)",
        "coth(0)", "csch(0)", "sinh(20000)", "cosh(-20000)", "sin(1E20)", "cube(1E2000)",
    };
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        const TStExprOutcome out = evaluator.Evaluate(QString::fromUtf8(text));
        EXPECT_EQ(out.ErrorCode, 154);
        // The error is reported just behind the closing bracket: "tan(90)" has seven characters,
        // so its position is 8.
        EXPECT_EQ(out.ErrorPosition, static_cast<int>(qstrlen(text)) + 1);
    }
}

// The textbook formulas through exp and ln cancel near 0 and for large
// negative arguments; every digit must survive. Values from bc -l at 70 digits.
TEST_F(ExprServerTest, HyperbolicFunctionsKeepEveryDigit)
{
    // asinh(-1E10) is about -ln(2E10) = -23.719; the textbook sum x + sqrt(x^2 + 1) would cancel
    // to zero there. For arccoth(1.0000001) half of ln(2 / 1E-7) gives about 8.4056. The
    // argument's own rounding shows in the late digits, so the expected value belongs to the
    // stored number and not to the decimal one.
    const TValueCase cases[] = {
        {"sinh(1E-10)", L("1.00000000000000000000166666666666666666675e-10")},
        {"tanh(1E-10)", L("9.99999999999999999996666666666666666666800e-11")},
        {"csch(1E-10)", L("9999999999.99999999998333333333333333333335278")},
        {"coth(1E-10)", L("10000000000.0000000000333333333333333333333111")},
        {"arcsinh(1E-10)", L("9.99999999999999999998333333333333333334083e-11")},
        {"arctanh(1E-10)", L("1.00000000000000000000333333333333333333353e-10")},
        {"asinh(-1E10)", L("-23.7189981105004021495996466683018186440865")},
        {"arccsch(-1E10)", L("-9.99999999999999999998333333333333333334083e-11")},
        {"arccoth(-1E10)", L("-1.00000000000000000000333333333333333333353e-10")},
        {"arccoth(1E10)", L("1.00000000000000000000333333333333333333353e-10")},
        // of the long double nearest 1.0000001, on both sides of 1 and -1
        {"arccoth(1.0000001)", L("8.40562144075939082082911088220741510805623340")},
        {"arccoth(-1.0000001)", L("-8.40562144075939082082911088220741510805623340")},
    };
    for (const TValueCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Near(Eval(c.text), c.want));
    }
}

TEST_F(ExprServerTest, HyperbolicFunctionsAwayFromTheEdges)
{
    // bc -l with e() and l() at 70 digits.
    const TValueCase cases[] = {
        {"sinh(1)", L("1.17520119364380145688238185059560081515571798133")},
        {"cosh(1)", L("1.54308063481524377847790562075706168260152911236")},
        {"tanh(-1)", L("-0.761594155955764888119458282604793590412768597")},
        {"arccosh(2)", L("1.31695789692481670862504634730796844402698197146")},
        {"arccoth(2)", L("0.549306144334054845697622618461262852323745278911")},
        {"arcsech(0.5)", L("1.31695789692481670862504634730796844402698197146")},
        {"arccsch(2)", L("0.481211825059603447497758913424368423135184334385")},
        // of 18446744071864877209 / 2^64, the long double nearest 0.9999999999
        {"arcsech(0.9999999999)", L("0.0000141421356228982483708794589741870118073879809")},
        {"arcsech(1)", 0.0L},
    };
    // Some cases check each other: arcsech(0.5) must equal arccosh(2), since 1/0.5 = 2. Close to
    // 1, arcsech is about the root of twice the distance: sqrt(2E-10) = 0.0000141421. The argument
    // 1 is the upper end of its domain and gives 0, while 1.5 is refused above.
    for (const TValueCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Near(Eval(c.text), c.want));
    }
}

TEST(ExprEvaluatorServer, RoundsWithMethodEvenAndEighteenDigits)
{
    // The routine below writes to these by reference. They are declared before the server, so they
    // outlive it.
    QString seenMethod;
    int seenPrecision = 0;
    TExprDecimalRoutines routines;
    routines.RoundSumToOperands = [&](const QString &method, int precision, long double, long double,
                                      long double sum) {
        seenMethod = method;
        seenPrecision = precision;
        return sum + 100.0L;
    };
    TExpressionEvaluatorServer server(routines);
    TStExpression evaluator;
    long double adjusted = 0.0L;
    // The operands are 1 and 2 and their sum is 3. An adjusted value of 103 proves that the
    // routine's return value was handed on, and not the sum as it came in.
    server.RoundSumToOperandDecimals(evaluator, 1.0L, 2.0L, 3.0L, adjusted);
    EXPECT_TRUE(Same(adjusted, 103.0L));
    EXPECT_EQ(seenMethod, QStringLiteral("even"));
    EXPECT_EQ(seenPrecision, 18);
}
