// The expression evaluator on its own, with its standard functions.
#include "StExpr.h"

#include "ExprTestSupport.h"
#include "LocaleInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using ExprTest::L;
using ExprTest::Near;
using ExprTest::Same;

namespace {

// Gives a test its own evaluator under a pinned locale. GoogleTest builds a new fixture object for
// each test, so names, handlers and flags set on the evaluator in one test do not reach the next.
// Inside a test the same evaluator serves many expressions, which also checks that one evaluation
// leaves nothing behind for the following one.
class StExprTest : public ::testing::Test {
protected:
    // "." decimal separator, "," list separator.
    LocaleInfo::TScopedLocale locale{TLocaleSnapshot::Standard()};
    // Declared after the locale, so the separators are pinned before the evaluator is built and
    // are restored after it is destroyed.
    TStExpression expr;

    // Goes through the raising interface: a wrong expression throws EStExprError out of the test
    // and fails it. Tests that expect an error use Evaluate, or catch the exception themselves.
    long double Eval(const QString &text)
    {
        expr.Expression = text;
        return expr.EvaluateExpression();
    }
};

// The text is decoded as UTF-8 before evaluation, so escapes such as a tab work in a row.
struct TValueCase {
    const char *text;
    long double want;
};

// Positions count characters from 1, and an error at the end of the text lies one past the last
// character: "2+" gives 3. Position 0 goes with the empty expression and with duplicate names.
struct TErrorCase {
    const char *text;
    int code;
    int position;
};

} // namespace

// The rows tell groupings apart by value: 7-2-1 is 4 from the left but would be 6 from the right,
// and 2^3^2 is 2^9 = 512 but would be 64 from the left.
TEST_F(StExprTest, GrammarAndPrecedence)
{
    const TValueCase cases[] = {
        {"1+2*3", 7.0L},
        {"(1+2)*3", 9.0L},
        {"7-2-1", 4.0L},
        {"8/2/2", 2.0L},
        {"2+3*4^2", 50.0L},
        {"2^3^2", 512.0L},   // "^" groups to the right
        {"-2^2", -4.0L},     // a sign binds looser than "^"
        {"2^-1", 0.5L},
        {"2^-2^2", 0.0625L}, // 2^(-(2^2))
        {"--2", 2.0L},
        {"+-+2", -2.0L},
        {"2*-3", -6.0L},     // and tighter than "*"
        {"-2*3", -6.0L},
        {"(-8)^3", -512.0L},
        {"2^0", 1.0L},
        {"0^2", 0.0L},
        {"((((4))))", 4.0L},
        {"  7  ", 7.0L},
        {"\t3\t*2", 6.0L},
        {"-0", 0.0L},
    };
    for (const TValueCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Same(Eval(QString::fromUtf8(c.text)), c.want));
        // The result has been taken off the operand stack by the time the call returns. A leftover
        // operand would pile up over the rows, since they share one evaluator.
        EXPECT_EQ(expr.StackCount(), 0);
        EXPECT_EQ(expr.LastErrorCode(), 0);
    }
    // -0.0 and 0.0 compare equal in floating point, so the sign bit is asked for directly:
    // negating zero must give plain zero.
    EXPECT_FALSE(std::signbit(Eval(QStringLiteral("-0"))));
}

// Digits may be missing on either side of the separator, and a lone "." reads as zero. An exponent
// that fits an int but takes the value below the range gives zero, and a zero mantissa stays zero
// whatever such an exponent says. HugeExponentsAreNumberErrors covers the exponents that are
// refused.
TEST_F(StExprTest, NumberTokens)
{
    const TValueCase cases[] = {
        {".5", 0.5L},
        {"5.", 5.0L},
        {".", 0.0L},
        {"2E3", 2000.0L},
        {"2e-3", L("0.002")},
        {"1.5e+2", 150.0L},
        {"0.1", L("0.1")},
        {"123456789012345678", 123456789012345678.0L},
        {"0.000123", L("0.000123")},
        {"1e-300", L("1e-300")}, // correctly rounded, not scaled digit by digit
        {"1e4932", L("1e4932")},
        {"1e-5000", 0.0L},       // below the range: quietly zero
        {"1e-2147483647", 0.0L},
        {"0e2147483647", 0.0L},
        {"000.00e5", 0.0L},
    };
    for (const TValueCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Same(Eval(QString::fromUtf8(c.text)), c.want));
    }
}

// Functions with a result that must match exactly are kept apart from those compared with a
// tolerance. The names are found in any letter case, as the three spellings of pi show.
TEST_F(StExprTest, StandardFunctions)
{
    const long double pi = L("3.14159265358979323846264338327950288");
    // The negative arguments separate the rounding functions: int drops the fraction towards zero,
    // so -2.7 gives -2, while floor goes down, so -2.5 gives -3.
    const TValueCase exact[] = {
        {"pi", pi}, {"PI", pi}, {"Pi", pi},
        {"abs(-3)", 3.0L},
        {"sqrt(16)", 4.0L},
        {"sqr(-3)", 9.0L},
        {"int(-2.7)", -2.0L},
        {"trunc(2.7)", 2.0L},
        {"frac(2.5)", 0.5L},
        {"round(2.5)", 2.0L}, // ties to even
        {"round(3.5)", 4.0L},
        {"ceil(-2.5)", -2.0L},
        {"floor(-2.5)", -3.0L},
        {"exp(0)", 1.0L},
        {"ln(1)", 0.0L},
        {"hypot(3,4)", 5.0L},
        {"log2(8)", 3.0L},
        {"sin(0)+cos(0)", 1.0L},
    };
    for (const TValueCase &c : exact) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Same(Eval(QString::fromUtf8(c.text)), c.want));
    }
    // Values from bc -l at 70 digits.
    const TValueCase near[] = {
        {"arctan2(1,1)*4", pi},
        {"logn(2,8)", 3.0L},
        {"log10(1000)", 3.0L},
        {"sinh(1e-10)", L("1.00000000000000000000166666666666666666675e-10")},
        {"tanh(1e-10)", L("9.99999999999999999996666666666666666666800e-11")},
        {"arcsinh(1e-10)", L("9.99999999999999999998333333333333333334083e-11")},
        {"arctanh(1e-10)", L("1.00000000000000000000333333333333333333353e-10")},
        {"arcsinh(-1e10)", L("-23.7189981105004021495996466683018186440865")},
    };
    // The small arguments catch formulas that cancel: (e^x - e^-x)/2 at 1e-10 subtracts two
    // numbers next to 1 and keeps about half the digits. The same goes for arcsinh(-1e10), where x
    // + sqrt(x^2 + 1) in long double comes to 0 and has no logarithm.
    for (const TValueCase &c : near) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Near(Eval(QString::fromUtf8(c.text)), c.want));
    }
}

// The code tells what went wrong and the position where the scan stood. A malformed number is
// marked at its first character, so "2*1e" gives 3, while a failed calculation is marked after the
// operands read so far, so "1/0" gives 4. A missing ")" is 155 for a plain group but 159 for a
// function call.
TEST_F(StExprTest, ErrorsCarryCodeAndPosition)
{
    const TErrorCase cases[] = {
        {"", 150, 0},
        {"   ", 153, 4},
        {"2+", 153, 3},
        {"*2", 153, 1},
        {"2^", 153, 3},
        {"sqrt(", 153, 6},
        {"2 3", 155, 3},
        {"2)", 155, 2},
        {"(2", 155, 3},
        {"pi()", 155, 3},
        {"2e5x", 155, 4},
        {"2%", 152, 2},
        {"\xC3\xA9", 152, 1},
        {"foo", 157, 4}, // the mark has moved past the name
        {"a b", 157, 3},
        {"sqrt 4", 158, 6},
        {"hypot(3)", 160, 8},
        {"sqrt(4,5)", 159, 7},
        {"sqrt(4", 159, 7},
        {"1.2.3", 151, 1},
        {"1e", 151, 1},
        {"1e+", 151, 1},
        {"2*1e", 151, 3},
        {"1e.5", 151, 1},
        {"1/0", 154, 4},
        {"0^-1", 154, 5},
        {"(-8)^(1/3)", 154, 11},
        {"ln(0)", 154, 6},
        {"sqrt(-4)", 154, 9},
        {"exp(20000)", 154, 11},
        {"10^5000", 154, 8},
        {"trunc(1e19)", 154, 12},
        {"ceil(3e9)", 154, 10},
        {"pi=3", 161, 0},
        {"x=1+(x=2)", 161, 0},
    };
    for (const TErrorCase &c : cases) {
        SCOPED_TRACE(c.text);
        expr.Expression = QString::fromUtf8(c.text);
        // Caught by hand because EXPECT_THROW checks the type alone, and here the code and
        // position inside the exception matter.
        try {
            expr.EvaluateExpression();
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const EStExprError &e) {
            EXPECT_EQ(e.ErrorCode(), c.code);
            EXPECT_EQ(e.ErrorPosition(), c.position);
            EXPECT_EQ(e.Message(), StExpr::ExprErrorMessage(c.code));
            // The evaluator keeps the code after the throw and empties its operand stack, even
            // where operands had been read, as in "2 3". That is what lets the next row reuse it.
            EXPECT_EQ(expr.LastErrorCode(), c.code);
            EXPECT_EQ(expr.StackCount(), 0);
        }
    }
}

// Fixes the wording that users read. Code 156 appears here alone; the expressions in these tests
// do not bring it about.
TEST(StExprMessages, OneTextPerCode)
{
    const std::pair<int, const char *> messages[] = {
        {150, "Empty expression"},
        {151, "Error in floating point number"},
        {152, "Unknown character"},
        {153, "Expected function, number, sign, or ("},
        {154, "Numeric error"},
        {155, "Invalid expression"},
        {156, "Operand stack overflow"},
        {157, "Unknown function identifier"},
        {158, "Left parenthesis expected"},
        {159, "Right parenthesis expected"},
        {160, "List separator expected"},
        {161, "Duplicate identifier"},
    };
    for (const auto &[code, text] : messages)
        EXPECT_EQ(StExpr::ExprErrorMessage(code), QString::fromUtf8(text)) << code;
    // A number outside the list gives an empty text instead of an error; 149 lies just below the
    // first code.
    EXPECT_TRUE(StExpr::ExprErrorMessage(149).isEmpty());
}

// Evaluate takes the text as an argument and reports through the returned struct, with error code
// 0 for success.
TEST_F(StExprTest, EvaluateGivesOutcomeInsteadOfRaising)
{
    TStExprOutcome ok = expr.Evaluate(QStringLiteral("2*(3+4)"));
    EXPECT_TRUE(ok.Ok);
    EXPECT_TRUE(Same(ok.Value, 14.0L));
    EXPECT_EQ(ok.ErrorCode, 0);

    // The text has five characters and ends where an operand is due, so the mark is at 6.
    TStExprOutcome bad = expr.Evaluate(QStringLiteral("2*(3+"));
    EXPECT_FALSE(bad.Ok);
    EXPECT_EQ(bad.ErrorCode, 153);
    EXPECT_EQ(bad.ErrorPosition, 6);
    EXPECT_EQ(bad.Message, QStringLiteral("Expected function, number, sign, or ("));
}

TEST(StExprLocale, CommaDecimalSeparatorAndSemicolonList)
{
    // Pinned before the evaluator is created, in the same order as in the fixture.
    LocaleInfo::TScopedLocale comma(TLocaleSnapshot::CommaDecimal());
    TStExpression expr;
    EXPECT_TRUE(Same(expr.Evaluate(QStringLiteral("1,5*2")).Value, 3.0L));
    EXPECT_TRUE(Same(expr.Evaluate(QStringLiteral("hypot(3;4)")).Value, 5.0L));
    EXPECT_TRUE(Same(expr.Evaluate(QStringLiteral(",25")).Value, 0.25L));
    // "1" is read as a number, and the dot after it belongs to no token in this locale, hence an
    // unknown character at position 2.
    const TStExprOutcome dot = expr.Evaluate(QStringLiteral("1.5"));
    EXPECT_EQ(dot.ErrorCode, 152);
    EXPECT_EQ(dot.ErrorPosition, 2);
}

TEST(StExprLocale, ListSeparatorEqualToDecimalBecomesSemicolon)
{
    TLocaleSnapshot same = TLocaleSnapshot::CommaDecimal();
    // With a comma in both roles, "1,5" could be one number or two arguments. The decimal meaning
    // wins and the list falls back to the semicolon.
    same.ListSeparator = u',';
    LocaleInfo::TScopedLocale pinned(same);
    TStExpression expr;
    EXPECT_TRUE(Same(expr.Evaluate(QStringLiteral("hypot(3;4)")).Value, 5.0L));
    // Needs both roles at once: 1.5 and 2 give sqrt(2.25 + 4) = 2.5.
    EXPECT_TRUE(Same(expr.Evaluate(QStringLiteral("hypot(1,5;2)")).Value, 2.5L));
}

// A definition has the value assigned and can be used further right in the same text: (X=2)+x*10
// is 2 + 20 = 22. The name is dropped when the evaluation ends, whether it succeeded or failed.
TEST_F(StExprTest, NamesDefinedByEqualsLastOneEvaluation)
{
    EXPECT_TRUE(Same(Eval(QStringLiteral("x=5")), 5.0L));
    EXPECT_TRUE(Same(Eval(QStringLiteral("(x=5)*x")), 25.0L));
    EXPECT_TRUE(Same(Eval(QStringLiteral("(X=2)+x*10")), 22.0L));

    // The same entry gives the same result whatever was evaluated before.
    EXPECT_EQ(expr.Evaluate(QStringLiteral("x*2")).ErrorCode, 157);
    // Run twice on purpose: had the first x stayed in the table, the second would fail with 161.
    EXPECT_TRUE(Same(Eval(QStringLiteral("x=5")), 5.0L));
    EXPECT_TRUE(Same(Eval(QStringLiteral("x=5")), 5.0L));

    // Nor does a definition survive a failed entry.
    EXPECT_EQ(expr.Evaluate(QStringLiteral("(y=5)+foo")).ErrorCode, 157);
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("y")), -1);
    EXPECT_EQ(expr.Evaluate(QStringLiteral("y")).ErrorCode, 157);

    // Standard names are not removed by a refused redefinition.
    EXPECT_EQ(expr.Evaluate(QStringLiteral("pi=3")).ErrorCode, 161);
    // Index 0 is a valid place and -1 means not found, hence the comparison with 0.
    EXPECT_GE(expr.FindIdentifier(QStringLiteral("pi")), 0);
}

// With the flag off "x" is looked up like an ordinary name and fails there, one past the name,
// before the "=" matters.
TEST_F(StExprTest, AllowEqualOffLeavesEqualsAsStrayToken)
{
    expr.AllowEqual = false;
    const TStExprOutcome out = expr.Evaluate(QStringLiteral("x=5"));
    EXPECT_EQ(out.ErrorCode, 157);
    EXPECT_EQ(out.ErrorPosition, 2);
}

// 100000 levels would exhaust the call stack of a recursive evaluator that had no limit. The cap
// turns such input into error 155.
TEST_F(StExprTest, NestingDepthIsCapped)
{
    const int cap = TStExpression::MaxNestingDepth;
    for (const char *opener : {"(", "-", "sqrt("}) {
        SCOPED_TRACE(opener);
        const QString one = QString::fromUtf8(opener);
        QString deep = one.repeated(100000) + QStringLiteral("1");
        const TStExprOutcome out = expr.Evaluate(deep);
        EXPECT_EQ(out.ErrorCode, 155);
        // The scan has passed as many openers as the cap allows and stands on the character after
        // them. With a cap of 10, "sqrt(" would give 10 * 5 + 1 = 51.
        EXPECT_EQ(out.ErrorPosition, cap * static_cast<int>(one.size()) + 1);
    }
    // "^" groups to the right, so a long chain of powers nests just as brackets do and falls under
    // the same cap.
    QString powers = QStringLiteral("1");
    for (int i = 0; i < 100000; ++i)
        powers += QStringLiteral("^1");
    EXPECT_EQ(expr.Evaluate(powers).ErrorCode, 155);

    // One level below the cap must still evaluate, so the limit cannot creep downwards unnoticed.
    const int within = cap - 1;
    const QString nested = QStringLiteral("(").repeated(within) + QStringLiteral("1") + QStringLiteral(")").repeated(within);
    EXPECT_TRUE(Same(Eval(nested), 1.0L));
}

// A literal too large for long double is an error in the number, marked at its start, whereas
// 10^5000 is computed and gives 154. The exponent must also fit an int: 1e-2147483647 is zero, but
// 1e-99999999999 is refused although its value would be just as small.
TEST_F(StExprTest, HugeExponentsAreNumberErrors)
{
    const TErrorCase cases[] = {
        {"1e2147483648", 151, 1},
        {"1e-99999999999", 151, 1},
        {"3+1e4933", 151, 3},
        {"1e99999", 151, 1},
        {"1e2147483647", 151, 1},
    };
    for (const TErrorCase &c : cases) {
        SCOPED_TRACE(c.text);
        expr.Expression = QString::fromUtf8(c.text);
        try {
            expr.EvaluateExpression();
            ADD_FAILURE() << "no error";
        } catch (const EStExprError &e) {
            EXPECT_EQ(e.ErrorCode(), c.code);
            EXPECT_EQ(e.ErrorPosition(), c.position);
        }
    }
}

// Exceptions thrown by handlers and registered functions must not escape from Evaluate. They come
// back as code 154 with the position reached, so a caller has one kind of failure to deal with.
TEST_F(StExprTest, HandlerFailuresBecomeEvaluatorErrors)
{
    expr.OnGetIdentValue = [](TStExpression &, const QString &, long double &) {
        throw std::runtime_error("lookup failed");
    };
    TStExprOutcome out = expr.Evaluate(QStringLiteral("1+unknown"));
    EXPECT_EQ(out.ErrorCode, 154);
    // "1+unknown" has nine characters; the mark is past the name when the handler is asked.
    EXPECT_EQ(out.ErrorPosition, 10);

    // Each handler is removed before the next is tried, so that a failure can come from one source
    // alone.
    expr.OnGetIdentValue = nullptr;
    expr.OnAddIdentifier = [](TStExpression &) { throw std::runtime_error("refused"); };
    out = expr.Evaluate(QStringLiteral("x=1"));
    EXPECT_EQ(out.ErrorCode, 154);
    // The definition is taken back when the handler refuses it.
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("x")), -1);

    expr.OnAddIdentifier = nullptr;
    expr.OnAfterAdditionSubtraction = [](TStExpression &, long double, long double, long double, long double &) {
        throw std::runtime_error("boom");
    };
    out = expr.Evaluate(QStringLiteral("1+2"));
    EXPECT_EQ(out.ErrorCode, 154);
    EXPECT_EQ(out.ErrorPosition, 4);

    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void. A logic_error is used here, so the conversion cannot depend on
    // runtime_error.
    expr.AddOneArgMethod(QStringLiteral("fails"), [](long double) -> long double { throw std::logic_error("no"); });
    out = expr.Evaluate(QStringLiteral("fails(1)"));
    EXPECT_EQ(out.ErrorCode, 154);
    EXPECT_EQ(expr.StackCount(), 0);
}

// The handler supplies the value through its reference argument and receives the name in lower
// case, however it was typed.
TEST_F(StExprTest, UnknownNamesAskTheHandler)
{
    std::vector<QString> asked;
    expr.OnGetIdentValue = [&asked](TStExpression &, const QString &name, long double &value) {
        asked.push_back(name);
        value = 4.0L;
    };
    EXPECT_TRUE(Same(Eval(QStringLiteral("Rate*2")), 8.0L));
    // ASSERT stops the test here, since indexing an empty vector below would be undefined.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("rate"));
}

TEST_F(StExprTest, AdditionHookSeesEverySumAndItsReplacementIsUsed)
{
    struct TCall {
        long double a, b, result;
    };
    std::vector<TCall> calls;
    expr.OnAfterAdditionSubtraction = [&calls](TStExpression &, long double a, long double b, long double result,
                                               long double &adjusted) {
        // The plain sum is recorded before the replacement is set, so the checks can tell the two
        // apart.
        calls.push_back({a, b, result});
        adjusted = result * 10.0L;
    };
    // (1+2) -> 30; 30-3 -> 27 -> 270; a product is not offered.
    EXPECT_TRUE(Same(Eval(QStringLiteral("1+2-3*1")), 270.0L));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(Same(calls[0].a, 1.0L));
    EXPECT_TRUE(Same(calls[0].b, 2.0L));
    EXPECT_TRUE(Same(calls[0].result, 3.0L));
    // The left operand is 30 and not 3: the replacement from the first call, not the true sum, is
    // carried on.
    EXPECT_TRUE(Same(calls[1].a, 30.0L));
    EXPECT_TRUE(Same(calls[1].b, 3.0L));
    EXPECT_TRUE(Same(calls[1].result, 27.0L));
}

// The expected value is the same long double addition, so a sum that was tidied to a nearby
// decimal would fail.
TEST_F(StExprTest, WithoutHookSumsAreBinary)
{
    EXPECT_TRUE(Same(Eval(QStringLiteral("0.1+0.2")), L("0.1") + L("0.2")));
}

// Indices start at 0 and new names go to the end, so the first name added stands at the old count.
TEST_F(StExprTest, IdentifierTable)
{
    const int standard = expr.IdentifierCount();
    EXPECT_EQ(standard, 31);
    int fired = 0;
    expr.OnAddIdentifier = [&fired](TStExpression &) { ++fired; };

    expr.AddConstant(QStringLiteral("Answer"), 42.0L);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("answer")), standard);
    EXPECT_EQ(expr.Identifier(standard).Name, QStringLiteral("answer"));
    EXPECT_TRUE(Same(Eval(QStringLiteral("ANSWER/2")), 21.0L));

    try {
        expr.AddConstant(QStringLiteral("answer"), 1.0L);
        ADD_FAILURE() << "duplicate accepted";
    } catch (const EStExprError &e) {
        EXPECT_EQ(e.ErrorCode(), 161);
        EXPECT_EQ(e.ErrorPosition(), 0);
    }
    // A refused duplicate does not reach the handler, so the count stays at 1.
    EXPECT_EQ(fired, 1);

    expr.AddTwoArgMethod(QStringLiteral("avg2"), [](long double a, long double b) { return (a + b) / 2.0L; });
    EXPECT_TRUE(Same(Eval(QStringLiteral("avg2(3,4)")), 3.5L));
    expr.AddNoArgFunction(QStringLiteral("seven"), [] { return 7.0L; });
    EXPECT_TRUE(Same(Eval(QStringLiteral("seven")), 7.0L));

    // Deletion ignores case, and an unknown name is passed over silently.
    expr.DeleteIdentifier(QStringLiteral("ANSWER"));
    expr.DeleteIdentifier(QStringLiteral("nothing"));
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("answer")), -1);
    // Clearing takes the standard names too, so even pi is unknown afterwards.
    expr.ClearIdentifiers();
    EXPECT_EQ(expr.IdentifierCount(), 0);
    EXPECT_EQ(expr.Evaluate(QStringLiteral("pi")).ErrorCode, 157);
}

// The stack can be used directly: the last operand comes off first, and peeking leaves it in
// place. Popping from an empty stack throws and leaves 155 as the last error.
TEST_F(StExprTest, OperandStack)
{
    expr.PushOperand(1.0L);
    expr.PushOperand(2.0L);
    EXPECT_EQ(expr.StackCount(), 2);
    EXPECT_TRUE(Same(expr.PeekOperand(), 2.0L));
    EXPECT_TRUE(Same(expr.PopOperand(), 2.0L));
    expr.ClearStack();
    EXPECT_THROW(expr.PopOperand(), EStExprError);
    EXPECT_EQ(expr.LastErrorCode(), 155);
}

// Thousands of names in the table: every name is found where it stands,
// also after names before it went, with the case rules of a small table.
TEST_F(StExprTest, ThousandsOfDefinitionsInOneEvaluation)
{
    const int standard = expr.IdentifierCount();
    const int count = 3000;
    // The letter case alternates between definition and use, so lookups have to fold it in a large
    // table as well.
    QString text = QStringLiteral("(V1=1)");
    for (int i = 2; i <= count; ++i)
        text += QStringLiteral("+(v%1=V%2+1)").arg(i).arg(i - 1);
    // v1 is 1 and each later name is one more than the one before, so the sum is 3000 * 3001 / 2 =
    // 4501500. A lookup that hit the wrong entry would change it.
    EXPECT_TRUE(Same(Eval(text), count * (count + 1) / 2.0L));
    EXPECT_EQ(expr.IdentifierCount(), standard);
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("v1")), -1);
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("v3000")), -1);

    // A name defined again, in another case, far down the list.
    const TStExprOutcome twice = expr.Evaluate(text + QStringLiteral("+(v1000=1)"));
    EXPECT_EQ(twice.ErrorCode, 161);
    EXPECT_EQ(twice.ErrorPosition, 0);
    EXPECT_EQ(expr.Evaluate(text + QStringLiteral("+(SQRT=1)")).ErrorCode, 161);
    EXPECT_EQ(expr.IdentifierCount(), standard);
    EXPECT_GE(expr.FindIdentifier(QStringLiteral("sqrt")), 0);
    // The failed evaluations have left no v2999 behind, so it can be defined again: 4 + 4 = 8.
    EXPECT_TRUE(Same(Eval(QStringLiteral("(V2999=4)+v2999")), 8.0L));
}

// Deletions move the later entries down by one, and whatever finds names must follow. The test
// compares the index found with the entry standing there.
TEST_F(StExprTest, LargeTableKeepsPositionsThroughDeletions)
{
    const int standard = expr.IdentifierCount();
    const int count = 2000;
    for (int i = 0; i < count; ++i)
        expr.AddConstant(QStringLiteral("C%1").arg(i), static_cast<long double>(i));
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("c1999")), standard + 1999);
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("C1999")), -1); // the table holds lower case

    expr.DeleteIdentifier(QStringLiteral("C1000"));
    expr.DeleteIdentifier(QStringLiteral("pi"));
    EXPECT_EQ(expr.IdentifierCount(), standard + count - 2);
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("c1000")), -1);
    for (const int i : {0, 999, 1001, 1999}) {
        const QString name = QStringLiteral("c%1").arg(i);
        const int at = expr.FindIdentifier(name);
        // pi stands among the standard names, so its removal shifts all these constants by one,
        // and the removal of c1000 shifts those after it by one more. With 31 standard names c999
        // is at 1029 and c1001 at 1030, directly side by side.
        EXPECT_EQ(at, standard - 1 + i - (i > 1000 ? 1 : 0)) << i;
        ASSERT_GE(at, 0);
        EXPECT_EQ(expr.Identifier(at).Name, name);
    }
    EXPECT_EQ(expr.Evaluate(QStringLiteral("c1000")).ErrorCode, 157);
    EXPECT_EQ(expr.Evaluate(QStringLiteral("pi")).ErrorCode, 157);

    expr.AddConstant(QStringLiteral("c1000"), -1.0L);
    // A name added again goes to the end, not back to its old place.
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("c1000")), expr.IdentifierCount() - 1);
    // -1 + 1999 * 3 - 3 = 5993 combines the new value of c1000, a shifted entry and a name defined
    // on the way.
    EXPECT_TRUE(Same(Eval(QStringLiteral("C1000+c1999*(D1=3)-d1")), -1.0L + 1999.0L * 3.0L - 3.0L));
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("d1")), -1);
    EXPECT_THROW(expr.AddConstant(QStringLiteral("c1999"), 0.0L), EStExprError);

    expr.ClearIdentifiers();
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("c0")), -1);
    // After clearing, positions start again at 0 and the earlier c0 no longer counts as a
    // duplicate.
    expr.AddConstant(QStringLiteral("c0"), 5.0L);
    EXPECT_EQ(expr.FindIdentifier(QStringLiteral("c0")), 0);
}
