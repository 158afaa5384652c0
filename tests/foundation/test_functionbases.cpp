// The abstract family bases of the entry functions, through small
// test-only functions: what each constructor sets, its argument checks with
// their exact sentences, and how evaluation failures are worded.
#include "function_fakes.h"

#include "NumberScan.h"
#include "qxGloTyp_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Parses with the project's own scanner, so the value carries long double precision from the
// decimal text. A parse failure is recorded through EXPECT_TRUE and the test runs on with whatever
// v then holds.
long double Ld(const char *text)
{
    long double v = 0.0L;
    EXPECT_TRUE(NumberScan::AsciiToFloat(text, v)) << text;
    return v;
}

using TFormula = std::function<long double(long double)>;

// Each test function computes what the test gives it.
template <class Base>
class TFormulaFunction : public Base {
public:
    // Inherits from the family under test and passes it nothing but the name. Fields, argument
    // checks, unit conversion and error wording therefore come from Base, and the formula is the
    // one thing a test supplies.
    TFormulaFunction(const QString &name, TFormula formula) : Base(name), m_formula(std::move(formula)) {}
    long double Compute(long double x) const override { return m_formula(x); }

private:
    TFormula m_formula;
};

using TConversion = TFormulaFunction<TConversionFunctionBase>;
using TOneArg = TFormulaFunction<TOneArgFunctionBase>;
using TArcTrig = TFormulaFunction<TArcTrigFunctionBase>;
using THyperbolic = TFormulaFunction<THyperbolicFunctionBase>;
using TLog = TFormulaFunction<TLogFunctionBase>;
using TTrig = TFormulaFunction<TTrigFunctionBase>;

// Formulas that fail in the ways the bases tell apart.
long double DivideByZero(long double x)
{
    // The volatile read keeps the compiler from folding the division, so it happens at run time. x
    // must not be zero: 0/0 would give NaN, which the bases word differently from a division by
    // zero.
    volatile long double zero = 0.0L;
    return x / zero;
}
long double Overflowing(long double x)
{
    // The largest extended long double is near e^11356, so x = 2 gives e^2000000 and overflows to
    // infinity. Even one degree converted to radians, about 0.01745, gives e^17453 and still
    // overflows.
    return std::exp(x * 1e6L);
}
long double NotANumber(long double x)
{
    // The radicand is -1 or less for every finite x, so the result is NaN whatever argument the
    // test picks.
    return std::sqrt(-1.0L - x * x);
}
long double Throwing(long double)
{
    // Signals the failure by exception where NotANumber signals it by value. The tests expect the
    // same sentence for both.
    throw EInvalidOp();
}
long double ThrowsZeroDivide(long double)
{
    throw EZeroDivide();
}
long double Identity(long double x)
{
    return x;
}

// The message an evaluation raises, or "" when it succeeds.
QString EvaluationError(const TFunctionBase &function, const TExtendedArray &args, const TFunctionParams *params,
                        long double *result = nullptr)
{
    // Catches EEntryFunctionError alone. A formula's EInvalidOp or EZeroDivide that the base
    // failed to translate would escape from here and fail the test.
    long double value = 0.0L;
    try {
        function.Evaluate(args, params, value);
    } catch (const EEntryFunctionError &e) {
        return e.Message();
    }
    // Written only after a successful evaluation, so a caller's variable keeps its earlier value
    // when an error message comes back.
    if (result)
        *result = value;
    return QString();
}

// Outcome of one argument check. The position counts characters of the typed text from 1, and -7
// marks one that was not set.
struct TCheck {
    bool ok;
    QString msg;
    int pos;
};

TCheck Validate(const TFunctionBase &function, const char *text, const TFunctionParams *params = nullptr)
{
    // Starting at -7, which no expected position uses, makes it visible whether the validator
    // wrote a position at all.
    TCheck check{false, QString(), -7};
    check.ok = function.ValidateArgumentText(QString::fromUtf8(text), params, check.msg, check.pos);
    return check;
}

TCheck Check(const TFunctionBase &function, const TExtendedArray &args, const TFunctionParams *params)
{
    // CheckArguments works on values and reports no position, so pos is just filled in and the
    // callers leave it uncompared.
    TCheck check{false, QString(), 0};
    check.ok = function.CheckArguments(args, params, check.msg);
    return check;
}

void ExpectCheck(const TCheck &got, bool ok, const QString &msg, int pos = -7)
{
    EXPECT_EQ(got.ok, ok);
    EXPECT_EQ(got.msg, msg);
    // An expected position of -7 means "do not compare". It does not assert that the validator
    // left the position alone.
    if (pos != -7) {
        EXPECT_EQ(got.pos, pos);
    }
}

QString TotalTypeMessage(const char *name)
{
    return QStringLiteral("Function \"%1\" can only operate when the series' total type is set to decimal or "
                          "scientific format.")
        .arg(QLatin1StringView(name));
}

QString MissingMessage(const char *name)
{
    return QStringLiteral("The argument for the \"%1\" function is missing.").arg(QLatin1StringView(name));
}

QString NoNumberMessage(const char *name)
{
    return QStringLiteral("No number is permitted after the function name \"%1\".").arg(QLatin1StringView(name));
}

QString TooManyMessage(const char *name)
{
    // The two spaces after the first sentence belong to the expected text, since messages are
    // compared character by character.
    return QStringLiteral("Too many arguments for function \"%1\".  Or an argument cannot contain thousandth "
                          "separators. Or a fraction cannot be a function argument.")
        .arg(QLatin1StringView(name));
}

QString RangeMessage(const char *name)
{
    return QStringLiteral("The argument for the \"%1\" function is invalid or out of the function's range.")
        .arg(QLatin1StringView(name));
}

QString InfinityMessage(const char *name)
{
    return QStringLiteral("Function \"%1\" calculated a result of infinity.").arg(QLatin1StringView(name));
}

// Adds four parameter sets to the shared fixture. Degrees and Radians differ in TrigUnits and keep
// the default total type, which the total-type test accepts. Time and Scientific set the total
// type instead, to one that is refused and one that is accepted.
class FunctionBasesTest : public EntryFixture {
protected:
    FunctionBasesTest()
    {
        Degrees.TrigUnits = 1;
        Radians.TrigUnits = 0;
        Time.TotalType = QStringLiteral("T2");
        Scientific.TotalType = QStringLiteral("SC");
    }

    TFunctionParams Degrees;
    TFunctionParams Radians;
    TFunctionParams Time;
    TFunctionParams Scientific;
};

// One function of each family, for the tables below.
struct TFamilies {
    // The one-letter names double as the expected call text and as the trace label when a table
    // row fails. Families wrapped in a formula here get Identity, while the others are
    // instantiated directly.
    const TConversion conversion{QStringLiteral("a"), Identity};
    const TDPNoArgFunctionBase dpNoArg{QStringLiteral("b")};
    const TDPOneArgFunctionBase dpOneArg{QStringLiteral("c")};
    const TNoArgFunctionBase noArg{QStringLiteral("d")};
    const TOneArg oneArg{QStringLiteral("e"), Identity};
    const TArcTrig arcTrig{QStringLiteral("f"), Identity};
    // Uses the base itself, without the formula wrapper, because it brings a Compute of its own.
    const THyperbolicFunctionBase hyperbolic{QStringLiteral("g")};
    const TLog log{QStringLiteral("h"), Identity};
    const TTrig trig{QStringLiteral("i"), Identity};
    const TLimitFunctionBase limit{QStringLiteral("j")};
    const TLineGroupFunctionBase lineGroup{QStringLiteral("k")};
    const TOneArgLineGroupFunctionBase oneArgLineGroup{QStringLiteral("l")};
};

} // namespace

TEST(FunctionBaseConstructors, FieldsPerFamily)
{
    // Must stay alive as long as the table below, which holds pointers to its members.
    const TFamilies f;
    // Patterns worth keeping in mind when a row changes: the link and copy flags go together and
    // are true from f to j, and the line count is 4 for the two line groups and 1 elsewhere.
    // Family e has an argument count of 0 although it does accept a typed argument.
    struct Case {
        const TFunctionBase *function;
        int argumentCount;
        int form;
        int category;
        bool link;
        bool copy;
        int lines;
    } cases[] = {
        {&f.conversion, 0, 0, 2, false, false, 1},   {&f.dpNoArg, 0, 0, 4, false, false, 1},
        {&f.dpOneArg, 1, 0, 4, false, false, 1},     {&f.noArg, 0, 0, 0, false, false, 1},
        {&f.oneArg, 0, 2, 0, false, false, 1},       {&f.arcTrig, 1, 2, 11, true, true, 1},
        {&f.hyperbolic, 1, 2, 5, true, true, 1},     {&f.log, 1, 2, 6, true, true, 1},
        {&f.trig, 1, 2, 11, true, true, 1},          {&f.limit, 1, 0, 14, true, true, 1},
        {&f.lineGroup, 0, 1, 13, false, false, 4},   {&f.oneArgLineGroup, 1, 1, 13, false, false, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.function->FunctionName.toStdString());
        EXPECT_EQ(c.function->ArgumentCount, c.argumentCount);
        EXPECT_EQ(c.function->ArgumentForm, c.form);
        EXPECT_EQ(c.function->Category, c.category);
        EXPECT_EQ(c.function->LastArgMayBeLink, c.link);
        EXPECT_EQ(c.function->LastArgMayBeCopy, c.copy);
        EXPECT_EQ(c.function->LineCount, c.lines);
        EXPECT_EQ(c.function->Title, QString());
        EXPECT_EQ(c.function->LineGroupId, QString());
        // The default short label is a single space, not an empty string as for the title and line
        // group id.
        EXPECT_EQ(c.function->ShortLabel, QStringLiteral(" "));
    }
}

// Whether the operand is used with a typed argument, whether the typing
// check lets an argument through, and the call text, family by family.
TEST(FunctionBaseRules, OperandTypingAndCallTextPerFamily)
{
    const TFamilies f;
    // Families e to i use the operand only when nothing is typed, because a typed argument takes
    // its place. Families a to d and j use it either way, and the line groups k and l never do.
    struct Case {
        const TFunctionBase *function;
        bool operandWithoutArgument;
        bool operandWithArgument;
        bool typedArgument;
        const char *callText;
    } cases[] = {
        {&f.conversion, true, true, true, "a"},        {&f.dpNoArg, true, true, true, "b"},
        {&f.dpOneArg, true, true, true, "c 5"},        {&f.noArg, true, true, false, "d"},
        {&f.oneArg, true, false, true, "e 5"},         {&f.arcTrig, true, false, true, "f 5"},
        {&f.hyperbolic, true, false, true, "g 5"},     {&f.log, true, false, true, "h 5"},
        {&f.trig, true, false, true, "i 5"},           {&f.limit, true, true, true, "j 5"},
        {&f.lineGroup, false, false, false, "k"},      {&f.oneArgLineGroup, false, false, true, "l 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.function->FunctionName.toStdString());
        EXPECT_EQ(c.function->ArgumentAllowed(0), c.operandWithoutArgument);
        EXPECT_EQ(c.function->ArgumentAllowed(1), c.operandWithArgument);
        // This check is separate from ValidateArgumentText and can be more lenient. Families a and
        // b let "5" through here, while the text validation of these same families answers that no
        // number is permitted.
        EXPECT_EQ(c.function->ValidateArgumentList(QStringLiteral("5")), c.typedArgument);
        QString text;
        // Two arguments are offered to show that the second is never written out, and that
        // families without a typed argument drop both.
        c.function->BuildCallText({"5", "6"}, text);
        EXPECT_EQ(text, QString::fromLatin1(c.callText));
    }
}

TEST_F(FunctionBasesTest, ConversionTakesTheOperandOnly)
{
    const TConversion feet(QStringLiteral("FeetToInches"), [](long double x) { return x * 12.0L; });
    ExpectCheck(Validate(feet, ""), true, QString());
    ExpectCheck(Validate(feet, "5"), false, NoNumberMessage("FeetToInches"), 1);
    // The operand is present here, so the total type is the only possible cause of the refusal.
    ExpectCheck(Check(feet, {2.0L}, &Time), false, TotalTypeMessage("FeetToInches"));
    ExpectCheck(Check(feet, {}, &Scientific), false, MissingMessage("FeetToInches"));
    ExpectCheck(Check(feet, {2.0L}, &Scientific), true, QString());
    EXPECT_TRUE(feet.ArgumentAllowed(0));
    // A count above 1 gives the same answer: conversions use the operand however many arguments
    // are reported.
    EXPECT_TRUE(feet.ArgumentAllowed(3));
    QString text;
    feet.BuildCallText({"5"}, text);
    EXPECT_EQ(text, QStringLiteral("FeetToInches"));

    long double result = 0.0L;
    EXPECT_EQ(EvaluationError(feet, {2.5L}, &Degrees, &result), QString());
    // Both 2.5 and 30 are exact in binary, so 2.5 * 12 can be compared without a tolerance.
    EXPECT_EQ(result, 30.0L);
    EXPECT_EQ(EvaluationError(feet, {}, &Degrees), MissingMessage("FeetToInches"));
    // Conversions do not tell the kinds of failure apart. Division by zero, overflow, NaN and a
    // thrown invalid operation all end in the range sentence.
    for (TFormula formula : {TFormula(DivideByZero), TFormula(Overflowing), TFormula(NotANumber), TFormula(Throwing)}) {
        const TConversion failing(QStringLiteral("Bad"), formula);
        EXPECT_EQ(EvaluationError(failing, {2.0L}, &Degrees), RangeMessage("Bad"));
    }
}

TEST_F(FunctionBasesTest, NoArgumentBases)
{
    const TDPNoArgFunctionBase round(QStringLiteral("RoundDP"));
    const TNoArgFunctionBase square(QStringLiteral("Square"));
    // The casts give the braced list a single element type, since the two objects are of different
    // classes.
    for (const TFunctionBase *function : {static_cast<const TFunctionBase *>(&round),
                                          static_cast<const TFunctionBase *>(&square)}) {
        // Held in a local variable so that the pointers from constData() stay valid through the
        // whole loop body.
        const QByteArray name = function->FunctionName.toLatin1();
        SCOPED_TRACE(name.constData());
        ExpectCheck(Validate(*function, ""), true, QString());
        ExpectCheck(Validate(*function, "2"), false, NoNumberMessage(name.constData()), 1);
        ExpectCheck(Check(*function, {1.0L}, &Time), false, TotalTypeMessage(name.constData()));
        // Exactly one value, the operand, is expected. Having none is worded like having two, with
        // the "No number" sentence and not the "missing" one that conversions use.
        ExpectCheck(Check(*function, {}, &Degrees), false, NoNumberMessage(name.constData()));
        ExpectCheck(Check(*function, {1.0L, 2.0L}, &Degrees), false, NoNumberMessage(name.constData()));
        ExpectCheck(Check(*function, {1.0L}, &Scientific), true, QString());
        EXPECT_TRUE(function->ArgumentAllowed(1));
    }
    // Only the plain one refuses anything typed after its name.
    EXPECT_TRUE(round.ValidateArgumentList(QStringLiteral("2")));
    EXPECT_FALSE(square.ValidateArgumentList(QStringLiteral("2")));
    // Even an empty text is refused, so the result does not depend on the content.
    EXPECT_FALSE(square.ValidateArgumentList(QString()));
}

TEST_F(FunctionBasesTest, DecimalPlacesArgument)
{
    const TDPOneArgFunctionBase roundTo(QStringLiteral("RoundTo"));
    const QString required = QStringLiteral("An integer is required after the function name \"RoundTo\".");
    const QString range =
        QStringLiteral("The number after the function name \"RoundTo\" is out of the acceptable range of -4932 to "
                       "+4932.");
    const QString integers = QStringLiteral(
        "Only integers within the range of -4932 to +4932 are permitted after the function name \"RoundTo\".");
    // A fraction of zeros and thousands separators still count as an integer, so "2.000" and
    // "1,000" pass. "99999999999" is too big for a 32-bit int yet must get the range sentence, not
    // the integer one. For a surplus argument the position is where that argument starts: in "  2
    // 3" the 3 is the seventh character. Accepted rows leave the position uncompared.
    struct Case {
        const char *text;
        bool ok;
        QString msg;
        int pos;
    } cases[] = {
        {"", false, required, 1},
        {"2", true, "", -7},
        {"2.000", true, "", -7},
        {"3.", true, "", -7},
        {" -4932 ", true, "", -7},
        {"+4932", true, "", -7},
        {"1,000", true, "", -7},
        {"4933", false, range, 1},
        {"-4933", false, range, 1},
        {"99999999999", false, range, 1},
        {"2.5", false, integers, 1},
        {"0x2", false, integers, 1},   // decimal digits only
        {"$2", false, integers, 1},
        {"1e2", false, integers, 1},
        {".", false, integers, 1},
        {"-", false, integers, 1},
        {"2 3", false, TooManyMessage("RoundTo"), 3},
        {"  2   3", false, TooManyMessage("RoundTo"), 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ExpectCheck(Validate(roundTo, c.text), c.ok, c.msg, c.pos);
    }

    const QString single = QStringLiteral("A single integer is required after the function name \"RoundTo\".");
    // Two values are needed: first the number typed after the name, then the operand. The range
    // applies to the first, as 4933 fails below with the second unchanged.
    ExpectCheck(Check(roundTo, {2.0L, 5.0L}, &Degrees), true, QString());
    // Truncation gives -4932, which is in range. Rounding would give -4933 and refuse it.
    ExpectCheck(Check(roundTo, {-4932.9L, 5.0L}, &Degrees), true, QString()); // truncated
    ExpectCheck(Check(roundTo, {4933.0L, 5.0L}, &Degrees), false, range);
    // Such a value does not fit a 32-bit int, so the range has to be tested before any conversion
    // to one.
    ExpectCheck(Check(roundTo, {1e10L, 5.0L}, &Degrees), false, range);
    // NaN compares false with every bound, so a test written as "below minimum or above maximum"
    // would let it through.
    ExpectCheck(Check(roundTo, {std::numeric_limits<long double>::quiet_NaN(), 5.0L}, &Degrees), false, range);
    ExpectCheck(Check(roundTo, {2.0L}, &Degrees), false, single);
    ExpectCheck(Check(roundTo, {2.0L, 5.0L, 6.0L}, &Degrees), false, single);
    ExpectCheck(Check(roundTo, {2.0L, 5.0L}, &Time), false, TotalTypeMessage("RoundTo"));

    QString text;
    roundTo.BuildCallText({"2", "x"}, text);
    EXPECT_EQ(text, QStringLiteral("RoundTo 2"));
    // With no arguments the name stands alone, without a trailing space.
    roundTo.BuildCallText({}, text);
    EXPECT_EQ(text, QStringLiteral("RoundTo"));
    EXPECT_TRUE(roundTo.ArgumentAllowed(1));
}

TEST_F(FunctionBasesTest, OneNumericArgument)
{
    // Prepares the fake evaluator's answers for two bracketed texts. The failing one reports
    // position 4 and a message that the function must embed in its own sentence.
    Evaluator.Fail(QStringLiteral("(2+"), 153, 4, QStringLiteral("Expected function, number, sign, or ("));
    Evaluator.Succeed(QStringLiteral("(16)"), 16.0L);
    const TOneArg sqrt(QStringLiteral("sqrt"), [](long double x) { return std::sqrt(x); });
    const QString exprError =
        QStringLiteral("The argument for the \"sqrt\" function has an expression error - Expected function, number, "
                       "sign, or (");
    const QString invalid = QStringLiteral("The argument for the \"sqrt\" function is not valid.");
    // Leading blanks shift the reported position. The evaluator's 4 for "(2+" becomes 6 when two
    // blanks come first, and "abc" moves from 1 to 3 in the same way. An empty text is valid
    // because the operand is used then.
    struct Case {
        const char *text;
        bool ok;
        QString msg;
        int pos;
    } cases[] = {
        {"", true, "", -7},
        {"16", true, "", -7},
        {"(16)", true, "", -7},
        {"16 4", false, TooManyMessage("sqrt"), 4},
        {"abc", false, invalid, 1},
        {"  abc", false, invalid, 3},
        {"(2+", false, exprError, 4},   // the evaluator's position inside the argument
        {"  (2+", false, exprError, 6},
        {",", false, invalid, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ExpectCheck(Validate(sqrt, c.text), c.ok, c.msg, c.pos);
    }
    EXPECT_TRUE(sqrt.ArgumentAllowed(0));
    // A negative count is treated like zero, so the operand is still used.
    EXPECT_TRUE(sqrt.ArgumentAllowed(-1));
    EXPECT_FALSE(sqrt.ArgumentAllowed(1));
    ExpectCheck(Check(sqrt, {}, &Degrees), false, MissingMessage("sqrt"));
    ExpectCheck(Check(sqrt, {4.0L}, &Time), true, QString()); // no total-type test
    QString text;
    sqrt.BuildCallText({"16"}, text);
    EXPECT_EQ(text, QStringLiteral("sqrt 16"));

    long double result = 0.0L;
    EXPECT_EQ(EvaluationError(sqrt, {16.0L}, &Degrees, &result), QString());
    EXPECT_EQ(result, 4.0L);
    // The square root of -1 is NaN and raises no C++ exception, so the base has to inspect the
    // result to find this failure.
    EXPECT_EQ(EvaluationError(sqrt, {-1.0L}, &Degrees), RangeMessage("sqrt"));
    // The same sentence as from CheckArguments, so Evaluate also guards against an empty list
    // before it reads a value.
    EXPECT_EQ(EvaluationError(sqrt, {}, &Degrees), MissingMessage("sqrt"));
}

TEST_F(FunctionBasesTest, InverseTrigonometricResultsInDegrees)
{
    const TArcTrig arctan(QStringLiteral("arctan"), [](long double x) { return std::atan(x); });
    long double result = 0.0L;
    EXPECT_EQ(EvaluationError(arctan, {1.0L}, &Degrees, &result), QString());
    // Doubles near 45 are about 7e-15 apart. This tolerance therefore holds the conversion to
    // degrees to long double precision.
    EXPECT_LT(std::fabs(result - 45.0L), 1e-16L);
    EXPECT_EQ(EvaluationError(arctan, {1.0L}, &Radians, &result), QString());
    EXPECT_LT(std::fabs(result - Ld("0.785398163397448309615660845819875721")), 1e-18L);
    EXPECT_EQ(EvaluationError(arctan, {1.0L}, nullptr, &result), QString()); // no series: radians
    // A loose bound is enough to tell 0.785 radians from 45 degrees.
    EXPECT_LT(result, 1.0L);

    for (TFormula formula : {TFormula(DivideByZero), TFormula(ThrowsZeroDivide)}) {
        const TArcTrig infinite(QStringLiteral("arccot"), formula);
        EXPECT_EQ(EvaluationError(infinite, {1.0L}, &Degrees), InfinityMessage("arccot"));
    }
    // Overflowing also yields infinity, yet it must get the range sentence and not the infinity
    // one used for DivideByZero. Looking at the result value alone cannot separate the two.
    for (TFormula formula : {TFormula(NotANumber), TFormula(Throwing), TFormula(Overflowing)}) {
        const TArcTrig failing(QStringLiteral("arcsin"), formula);
        EXPECT_EQ(EvaluationError(failing, {2.0L}, &Degrees), RangeMessage("arcsin"));
    }
    // Total type first, then the missing value.
    ExpectCheck(Check(arctan, {}, &Time), false, TotalTypeMessage("arctan"));
    ExpectCheck(Check(arctan, {}, &Degrees), false, MissingMessage("arctan"));
}

TEST_F(FunctionBasesTest, HyperbolicCapacity)
{
    const THyperbolicFunctionBase plain(QStringLiteral("cosh"));
    // Starts at a nonzero value so that the 0 expected below proves the result was really written.
    long double result = 9.0L;
    EXPECT_EQ(EvaluationError(plain, {5.0L}, &Degrees, &result), QString());
    EXPECT_EQ(result, 0.0L); // the base formula

    const QString capacity = QStringLiteral(
        "The argument for the \"sinh\" function would produce a calculated result that exceeds the calculator's "
        "capacity.");
    // Here overflow and division by zero share one sentence, unlike in the inverse trigonometric
    // family, where they are worded differently.
    for (TFormula formula : {TFormula(Overflowing), TFormula(DivideByZero), TFormula(ThrowsZeroDivide)}) {
        const THyperbolic failing(QStringLiteral("sinh"), formula);
        EXPECT_EQ(EvaluationError(failing, {20000.0L}, &Degrees), capacity);
    }
    // Invalid operations keep the general range sentence, because they say nothing about the size
    // of the result.
    for (TFormula formula : {TFormula(NotANumber), TFormula(Throwing)}) {
        const THyperbolic failing(QStringLiteral("sinh"), formula);
        EXPECT_EQ(EvaluationError(failing, {1.0L}, &Degrees), RangeMessage("sinh"));
    }
    ExpectCheck(Check(plain, {}, &Time), false, TotalTypeMessage("cosh"));
    ExpectCheck(Check(plain, {}, &Degrees), false, MissingMessage("cosh"));
}

TEST_F(FunctionBasesTest, LogarithmsRefuseZeroAndNegatives)
{
    const TLog ln(QStringLiteral("ln"), [](long double x) { return std::log(x); });
    const QString zero = QStringLiteral("The log of zero is undefined.");
    const QString negative = QStringLiteral("The log of a negative number is undefined.");
    ExpectCheck(Validate(ln, "0"), false, zero, 1);
    // The position stays 1 although the number starts at the second character. Refusals of the
    // value do not follow leading blanks the way the "not valid" sentence does for sqrt.
    ExpectCheck(Validate(ln, " 0.000 "), false, zero, 1);
    ExpectCheck(Validate(ln, "-5"), false, negative, 1);
    // The separator is accepted while reading the number, so the text is refused for its sign and
    // not as malformed.
    ExpectCheck(Validate(ln, "-1,000"), false, negative, 1);
    ExpectCheck(Validate(ln, "5"), true, QString());
    // Nothing typed means the operand will be used, and its value is tested later by
    // CheckArguments.
    ExpectCheck(Validate(ln, ""), true, QString());
    ExpectCheck(Validate(ln, "abc"), false, QStringLiteral("The argument for the \"ln\" function is not valid."), 1);
    ExpectCheck(Validate(ln, "1 2"), false, TooManyMessage("ln"), 3);

    // The missing value first, then the total type, then the value.
    ExpectCheck(Check(ln, {}, &Time), false, MissingMessage("ln"));
    ExpectCheck(Check(ln, {0.0L}, &Time), false, TotalTypeMessage("ln"));
    ExpectCheck(Check(ln, {0.0L}, &Degrees), false, zero);
    ExpectCheck(Check(ln, {-0.5L}, &Degrees), false, negative);
    ExpectCheck(Check(ln, {2.0L}, &Scientific), true, QString());
    // Evaluate applies the value check before the formula. Otherwise std::log(0) would return
    // minus infinity and the failure would be worded as a calculation error.
    EXPECT_EQ(EvaluationError(ln, {0.0L}, &Degrees), zero);
}

TEST_F(FunctionBasesTest, TrigonometricArgumentLimit)
{
    const TTrig tan(QStringLiteral("tan"), [](long double x) { return std::tan(x); });
    const QString tooLarge = QStringLiteral(
        "The argument for function \"tan\" exceeds the maximum allowable absolute value of 1E18 radians or "
        "5.72957795130823208E19 degrees.");
    // The limit is inclusive for both signs.
    ExpectCheck(Check(tan, {1e18L}, &Radians), true, QString());
    ExpectCheck(Check(tan, {-1e18L}, &Radians), true, QString());
    // The next representable value above the limit, 0.0625 higher with an 80-bit long double, is
    // already refused.
    ExpectCheck(Check(tan, {std::nextafter(1e18L, 2e18L)}, &Radians), false, tooLarge);
    // The two degree values differ by 100 in absolute terms. Extended long doubles are 4 apart at
    // this size and keep them distinct, while doubles are 8192 apart and would not.
    ExpectCheck(Check(tan, {Ld("5.72957795130823208E19")}, &Degrees), true, QString());
    ExpectCheck(Check(tan, {Ld("5.72957795130823209E19")}, &Degrees), false, tooLarge);
    ExpectCheck(Check(tan, {Ld("-5.72957795130823209E19")}, &Degrees), false, tooLarge);
    // NaN counts as too large, so the comparison must be written to fail for it.
    ExpectCheck(Check(tan, {std::numeric_limits<long double>::quiet_NaN()}, &Radians), false, tooLarge);
    ExpectCheck(Check(tan, {}, &Time), false, TotalTypeMessage("tan"));
    ExpectCheck(Check(tan, {}, &Degrees), false, MissingMessage("tan"));
}

TEST_F(FunctionBasesTest, TrigonometricResults)
{
    // The formula sees radians; the result keeps 18 significant digits.
    const TTrig identity(QStringLiteral("same"), Identity);
    long double result = 0.0L;
    EXPECT_EQ(EvaluationError(identity, {180.0L}, &Degrees, &result), QString());
    EXPECT_EQ(result, Ld("3.14159265358979324"));
    // Nineteen digits go in, and the last one rounds the eighteenth up from 8 to 9.
    EXPECT_EQ(EvaluationError(identity, {Ld("0.1234567890123456789")}, &Radians, &result), QString());
    EXPECT_EQ(result, Ld("0.123456789012345679"));
    EXPECT_EQ(EvaluationError(identity, {Ld("-2.5")}, &Radians, &result), QString());
    EXPECT_EQ(result, -2.5L);

    // A result that rounds to 1E18 or more is infinite.
    const TTrig nearLimit(QStringLiteral("near"), [](long double x) { return x + 0.25L; });
    // The sum 999999999999999999.25 rounds down to 18 digits and stays finite. With 0.75 added
    // below, it rounds up to 1E18 and is reported as infinity.
    EXPECT_EQ(EvaluationError(nearLimit, {999999999999999999.0L}, &Radians, &result), QString());
    EXPECT_EQ(result, 999999999999999999.0L);
    const TTrig overLimit(QStringLiteral("over"), [](long double x) { return x + 0.75L; });
    EXPECT_EQ(EvaluationError(overLimit, {999999999999999999.0L}, &Radians), InfinityMessage("over"));
    // The argument check accepts 1E18, but the same number as a result is already infinite. The
    // two limits are inclusive on opposite sides.
    EXPECT_EQ(EvaluationError(identity, {1e18L}, &Radians), InfinityMessage("same"));

    for (TFormula formula : {TFormula(DivideByZero), TFormula(ThrowsZeroDivide)}) {
        const TTrig infinite(QStringLiteral("cot"), formula);
        EXPECT_EQ(EvaluationError(infinite, {1.0L}, &Degrees), InfinityMessage("cot"));
    }
    // As with the inverse functions, an overflow in the formula gets the range sentence, while a
    // division by zero is reported as infinity.
    for (TFormula formula : {TFormula(NotANumber), TFormula(Throwing), TFormula(Overflowing)}) {
        const TTrig failing(QStringLiteral("sec"), formula);
        EXPECT_EQ(EvaluationError(failing, {1.0L}, &Degrees), RangeMessage("sec"));
    }
    // Identity would turn this argument into about 1E18 radians and end in the infinity sentence.
    // Getting the limit sentence shows that the argument is checked before the formula runs.
    EXPECT_EQ(EvaluationError(identity, {Ld("5.72957795130823209E19")}, &Degrees),
              QStringLiteral("The argument for function \"same\" exceeds the maximum allowable absolute value of "
                             "1E18 radians or 5.72957795130823208E19 degrees."));
}

TEST_F(FunctionBasesTest, LimitTakesExactlyOneArgument)
{
    const TLimitFunctionBase limit(QStringLiteral("NotLess"));
    // The missing argument is reported at position 0, whereas RoundTo reports an empty text at
    // position 1.
    ExpectCheck(Validate(limit, ""), false, QStringLiteral("Function \"NotLess\" requires one argument."), 0);
    ExpectCheck(Validate(limit, "5"), true, QString());
    ExpectCheck(Validate(limit, "5 6"), false, TooManyMessage("NotLess"), 3);
    ExpectCheck(Validate(limit, "x"), false, QStringLiteral("The argument for the \"NotLess\" function is not valid."),
                1);
    ExpectCheck(Check(limit, {1.0L}, &Time), false, TotalTypeMessage("NotLess"));
    ExpectCheck(Check(limit, {}, &Degrees), false, MissingMessage("NotLess"));
    // Exactly one argument may be typed, but the value list may hold two.
    ExpectCheck(Check(limit, {1.0L, 2.0L}, &Degrees), true, QString());
    EXPECT_TRUE(limit.ArgumentAllowed(1));
    long double result = 7.0L;
    // Evaluation succeeds and overwrites the 7 with 0, the result of the base's own Compute.
    EXPECT_EQ(EvaluationError(limit, {1.0L, 2.0L}, &Degrees, &result), QString());
    EXPECT_EQ(result, 0.0L);
    QString text;
    limit.BuildCallText({"5"}, text);
    EXPECT_EQ(text, QStringLiteral("NotLess 5"));
}

TEST_F(FunctionBasesTest, LineGroupDescriptors)
{
    const TLineGroupFunctionBase ratio(QStringLiteral("AsRatio"));
    ExpectCheck(Validate(ratio, ""), true, QString());
    ExpectCheck(Validate(ratio, "5"), false, QStringLiteral("Function \"AsRatio\" does not accept an argument."), 1);
    // Neither a value nor a particular total type is needed, so an empty list passes even with a
    // time total.
    ExpectCheck(Check(ratio, {}, &Time), true, QString());
    EXPECT_FALSE(ratio.ArgumentAllowed(0));
    EXPECT_FALSE(ratio.ValidateArgumentList(QString()));
    QString text;
    ratio.BuildCallText({"5"}, text);
    EXPECT_EQ(text, QStringLiteral("AsRatio"));
    long double result = 3.0L;
    EXPECT_EQ(EvaluationError(ratio, {}, &Degrees, &result), QString());
    EXPECT_EQ(result, 0.0L);

    const TOneArgLineGroupFunctionBase fraction(QStringLiteral("AsFraction"));
    const QString integer = QStringLiteral("The argument for function \"AsFraction\" must be an integer.");
    const QString positive = QStringLiteral("The argument for function \"AsFraction\" must be greater than zero.");
    // An empty or blank text is valid, so the number is optional. Whether it is an integer is
    // tested first, then its sign: "2.5" fails the first test, "0" and "-2" the second.
    // "99999999999" gets the integer sentence here, where RoundTo gives its range sentence.
    struct Case {
        const char *text;
        bool ok;
        QString msg;
    } cases[] = {
        {"", true, ""},        {"  ", true, ""},        {"8", true, ""},
        {" 16.00 ", true, ""}, {"0", false, positive},  {"-2", false, positive},
        {"2.5", false, integer}, {"0x8", false, integer}, {"abc", false, integer},
        {"99999999999", false, integer},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Position 1 is compared for accepted rows too. As the check starts at -7, the validator
        // has to write the position even when it succeeds.
        ExpectCheck(Validate(fraction, c.text), c.ok, c.msg, 1);
    }
    EXPECT_TRUE(fraction.ValidateArgumentList(QStringLiteral("8")));
    // Unlike the no-argument line group, which refuses even an empty text, this one judges the
    // content.
    EXPECT_FALSE(fraction.ValidateArgumentList(QStringLiteral("abc")));
    fraction.BuildCallText({"8"}, text);
    EXPECT_EQ(text, QStringLiteral("AsFraction 8"));
}
