// The entry routines' expression wrappers over the real evaluator, wired as
// the program wires it.
#include "ExprBridge.h"

#include "Exceptions.h"
#include "ExprTestSupport.h"
#include "LocaleInfo.h"
#include "StExpr.h"
#include "qvExprFS.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"
#include "qxGloTyp_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using ExprTest::L;
using ExprTest::Near;
using ExprTest::Same;

namespace {

// A minimal one-argument function that supplies only a name, an argument count and a computation,
// so the test that uses it exercises the inherited check of the argument text.
class TPlainOneArg : public TOneArgFunctionBase {
public:
    TPlainOneArg() : TOneArgFunctionBase(QStringLiteral("sqrt")) { ArgumentCount = 1; }
    long double Compute(long double x) const override { return std::sqrt(x); }
};

class ExprBridgeTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, not of this list. The evaluator, which
    // is not listed, is therefore ready before the bridge receives it, and the bridge before inUse
    // installs it.
    ExprBridgeTest()
        : functions(TExprDecimalRoutines::Standard()), evaluatorServer(TExprDecimalRoutines::Standard()),
          bridge(evaluator, functions), inUse(&bridge)
    {
        evaluator.OnAfterAdditionSubtraction = evaluatorServer.Handler();
        // The expressions below call sqrt, sin, asin and round by name, so the functions must be
        // known to the evaluator before the first evaluation.
        functions.RegisterFunctions(evaluator);
        // By now the locale and chars members exist, so the entry characters are set under the
        // standard locale and within the scope that chars guards.
        qvGloCon::SetEntryCharacters();
    }

    // Angle unit 1 means degrees and 0 radians, as sin(30) shows below: 0.5 against -0.988. The
    // method decides how round treats a half.
    long double Eval(const char *text, int angleUnits = 1, const char *method = "up")
    {
        return qvGloPrc::EvaluateExpression(QString::fromUtf8(text), angleUnits, QString::fromLatin1(method));
    }

    // The exception is returned as a copy, so a test can look at its code, message and position
    // together. No value means that the evaluation succeeded; any other exception type passes
    // through and fails the test.
    std::optional<EExpressionError> ErrorOf(const char *text)
    {
        try {
            Eval(text);
        } catch (const EExpressionError &e) {
            return e;
        }
        return std::nullopt;
    }

    // Keep the order of these members. Destruction runs backwards, so inUse goes first, while the
    // bridge it was given still exists, and the locale goes last.
    LocaleInfo::TScopedLocale locale{TLocaleSnapshot::Standard()};
    qvGloCon::TScopedEntryCharacters chars;
    TExpressionFunctionServer functions;
    TStExpression evaluator;
    TExpressionEvaluatorServer evaluatorServer;
    TExprBridge bridge;
    qvGloPrc::TScopedExpressionEvaluator inUse;
};

} // namespace

TEST_F(ExprBridgeTest, ValuesWithAnglesAndRounding)
{
    EXPECT_TRUE(Same(Eval("(1+2)*sqrt(16)"), 12.0L));
    EXPECT_TRUE(Same(Eval("0.1+0.2"), L("0.3")));
    EXPECT_TRUE(Near(Eval("sin(30)", 1), 0.5L, 1e-18L));
    EXPECT_TRUE(Near(Eval("sin(30)", 0), L("-0.988031624092861789987748907294"), 1e-17L));
    // A half shows the difference between the methods: "up" turns 2.5 into 3, "even" into the even
    // neighbour 2.
    EXPECT_TRUE(Same(Eval("round(2.5)", 1, "up"), 3.0L));
    EXPECT_TRUE(Same(Eval("round(2.5)", 1, "even"), 2.0L));
    // The settings hold for the one evaluation only as far as it sets them.
    EXPECT_TRUE(Near(Eval("asin(1)", 1), 90.0L, 1e-17L));
    EXPECT_TRUE(Near(Eval("asin(1)", 0), L("1.57079632679489661923"), 1e-18L));
}

TEST_F(ExprBridgeTest, NumericErrorsListTheirCauses)
{
    const auto error = ErrorOf("1/0");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCode(), StExpr::ErrNumeric);
    // Only the start and the end of the long text are compared; the closing item (11) shows that
    // the list is complete to its last cause.
    EXPECT_TRUE(error->Message().startsWith(QStringLiteral("Numeric error - Possible causes:\r\n\r\n(1) division")));
    EXPECT_TRUE(error->Message().endsWith(
        QStringLiteral("\r\n\r\n(11) the calculated result of the expression exceeds the calculator's capacity.")));
}

TEST_F(ExprBridgeTest, InvalidExpressionsGetAHint)
{
    // One closing parenthesis too many earns the hint about parentheses.
    const auto unbalanced = ErrorOf("(1+2))");
    ASSERT_TRUE(unbalanced.has_value());
    EXPECT_EQ(unbalanced->ErrorCode(), StExpr::ErrInvalidExpression);
    EXPECT_EQ(unbalanced->Message(), QStringLiteral("Invalid expression - unbalanced parentheses"));

    // A space used as a thousand separator gives the same error code, but its parentheses balance,
    // so the message carries no hint.
    const auto grouped = ErrorOf("1 000");
    ASSERT_TRUE(grouped.has_value());
    EXPECT_EQ(grouped->ErrorCode(), StExpr::ErrInvalidExpression);
    EXPECT_EQ(grouped->Message(), QStringLiteral("Invalid expression"));
}

TEST_F(ExprBridgeTest, OtherErrorsKeepTheEvaluatorsWords)
{
    // This text lacks a closing parenthesis too, yet the evaluator reports another code for it.
    // The bridge has no wording of its own for that code and passes on the standard message with
    // the position.
    const auto error = ErrorOf("(2+");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), StExpr::ExprErrorMessage(error->ErrorCode()));
    EXPECT_NE(error->ErrorCode(), StExpr::ErrNumeric);
    EXPECT_NE(error->ErrorCode(), StExpr::ErrInvalidExpression);
    EXPECT_GT(error->Position(), 0);
}

TEST_F(ExprBridgeTest, SafeEvaluationAndArgumentValues)
{
    TFunctionParams params;
    QString message;
    int position = -1;
    // This wrapper reports an error through its result and the message instead of throwing, so the
    // failing call below needs no try block.
    EXPECT_TRUE(qvGloPrc::EvaluateExpressionSafely(QStringLiteral("(2*3)"), params, message, position));
    EXPECT_FALSE(qvGloPrc::EvaluateExpressionSafely(QStringLiteral("(1/0)"), params, message, position));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Numeric error - Possible causes:")));

    // The values start at 99, so the 0 expected for the failing text must have been written by the
    // call. The third value shows that one failure does not stop the evaluation of the arguments
    // after it.
    std::vector<long double> values(3, 99.0L);
    qvGloPrc::EvaluateArgumentTexts({"(2*3)", "-(1/0)", "(90)"}, 1, QStringLiteral("up"), values);
    EXPECT_TRUE(Same(values[0], 6.0L));
    EXPECT_TRUE(Same(values[1], 0.0L));
    EXPECT_TRUE(Same(values[2], 90.0L));
}

TEST_F(ExprBridgeTest, FunctionArgumentsAreEvaluated)
{
    const TPlainOneArg sqrt;
    QString msg;
    int pos = 0;
    EXPECT_TRUE(sqrt.ValidateArgumentText(QStringLiteral("(9+7)"), nullptr, msg, pos)) << msg.toStdString();

    // The caret goes to the evaluator's position inside the argument.
    const auto error = ErrorOf("(9+");
    // The error of the bare expression supplies both the wording and the position that the
    // argument check is expected to pass on.
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(sqrt.ValidateArgumentText(QStringLiteral("  (9+"), nullptr, msg, pos));
    EXPECT_EQ(msg, QStringLiteral("The argument for the \"sqrt\" function has an expression error - ")
                       + error->Message());
    // The argument starts with two blanks that the bare expression lacks, so the caret lies two
    // places further on.
    EXPECT_EQ(pos, 2 + error->Position());
}
