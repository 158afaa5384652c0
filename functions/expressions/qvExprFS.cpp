/*
 * Binds a set of math functions to an expression evaluator and gives that evaluator a handler that
 * rounds its sums. RegisterFunctions first removes or replaces identifiers in the evaluator. A
 * later call then runs through a stored lambda into a private method, which checks the domain,
 * computes, and in most cases passes the value through Result. Powers, roots and whole-number cuts
 * go through the decimal routines in m_routines, while logarithms and hyperbolics use the C
 * library. Both server classes hand out lambdas that capture this, so each object must outlive the
 * evaluator's use of them.
 */
#include "qvExprFS.h"

#include "MathLib.h"
#include "qvExArOp.h"
#include "qvGloPrc.h"

#include "StStat.h"
#include "TrigFunctions.h"

#include <climits>
#include <cmath>

namespace {

// 180 / pi, the factor that turns the radians of an arc formula into degrees.
constexpr long double RadiansToDegrees = 57.295779513082320876798154814105170332L;
// A trigonometric result of this size or more counts as infinity.
constexpr long double MaxTrigResult = 1e18L;
// The smallest base antilogb and logb accept; a positive base below it is refused.
constexpr long double MinExtended = 3.4e-4932L;
// Given as the decimals of ApplyOperator, this leaves the result without rounding to a fixed
// number of places, so FullPrecision alone limits the digits.
constexpr int Unrounded = 99;
constexpr int FullPrecision = 18;

// Does not return, so a caller can write its domain check as a plain if and continue below it with
// a valid argument.
[[noreturn]] void Refuse(const char *name)
{
    throw EEntryFunctionError(
        QStringLiteral("The argument for the \"%1\" function is invalid or out of the function's range.")
            .arg(QLatin1String(name)));
}

[[noreturn]] void RefuseCapacity(const char *name)
{
    throw EEntryFunctionError(QStringLiteral("The argument for the \"%1\" function would produce a "
                                             "calculated result that exceeds the calculator's capacity.")
                                  .arg(QLatin1String(name)));
}

// A computed value, or the refusal of a failed computation.
long double Result(const char *name, long double v)
{
    // NaN means the argument had no defined result, infinity that the result overflowed, and the
    // user sees a different message for each. For example, exp(12000) overflows to infinity and
    // ends in the capacity message.
    if (std::isnan(v))
        Refuse(name);
    if (std::isinf(v))
        RefuseCapacity(name);
    return v;
}

long double Reciprocal(const char *name, long double v)
{
    // Tested before dividing, because 1 / 0 would give infinity and Result would then report a
    // capacity problem instead of an invalid argument. A tiny nonzero v whose reciprocal overflows
    // still gets the capacity message.
    if (v == 0.0L)
        Refuse(name);
    return Result(name, 1.0L / v);
}

} // namespace

TExpressionFunctionServer::TExpressionFunctionServer(TExprDecimalRoutines routines)
    : m_routines(std::move(routines))
{
}

// Drops what the evaluator holds under the name, then registers the method in its place. The
// lambda reads this object at call time, so a later change of AngleUnit or RoundingMode takes
// effect without registering again.
void TExpressionFunctionServer::Add(TStExpression &e, const char *name, TOneArg fn)
{
    const QString n = QLatin1String(name);
    e.DeleteIdentifier(n);
    e.AddOneArgMethod(n, [this, fn](long double x) { return (this->*fn)(x); });
}

// The arguments are passed on in the order the evaluator gives them; for antilogb and logb the
// first is the base.
void TExpressionFunctionServer::Add(TStExpression &e, const char *name, TTwoArg fn)
{
    const QString n = QLatin1String(name);
    e.DeleteIdentifier(n);
    e.AddTwoArgMethod(n, [this, fn](long double a, long double b) { return (this->*fn)(a, b); });
}

// Names that only get DeleteIdentifier, such as log2 or hypot, are removed without a successor.
// Aliases share one method and therefore its error text: a refused acos reports "arccos".
void TExpressionFunctionServer::RegisterFunctions(TStExpression &e)
{
    using S = TExpressionFunctionServer;
    Add(e, "antilog", &S::Antilog);
    Add(e, "alog", &S::Antilog);
    Add(e, "antilogb", &S::AntilogB);
    Add(e, "alogb", &S::AntilogB);
    Add(e, "arccos", &S::ArcCos);
    Add(e, "acos", &S::ArcCos);
    Add(e, "arccosh", &S::ArcCosh);
    Add(e, "acosh", &S::ArcCosh);
    Add(e, "arccot", &S::ArcCot);
    Add(e, "acot", &S::ArcCot);
    Add(e, "arccoth", &S::ArcCoth);
    Add(e, "acoth", &S::ArcCoth);
    Add(e, "arccsc", &S::ArcCsc);
    Add(e, "acsc", &S::ArcCsc);
    Add(e, "arccsch", &S::ArcCsch);
    Add(e, "acsch", &S::ArcCsch);
    Add(e, "arcsec", &S::ArcSec);
    Add(e, "asec", &S::ArcSec);
    Add(e, "arcsech", &S::ArcSech);
    Add(e, "asech", &S::ArcSech);
    Add(e, "arcsin", &S::ArcSin);
    Add(e, "asin", &S::ArcSin);
    Add(e, "arcsinh", &S::ArcSinh);
    Add(e, "asinh", &S::ArcSinh);
    e.DeleteIdentifier(QStringLiteral("arctan2"));
    Add(e, "arctan", &S::ArcTan);
    Add(e, "atan", &S::ArcTan);
    Add(e, "arctanh", &S::ArcTanh);
    Add(e, "atanh", &S::ArcTanh);
    Add(e, "ceil", &S::Ceil);
    Add(e, "ceiling", &S::Ceil);
    Add(e, "cos", &S::Cos);
    Add(e, "cosh", &S::Cosh);
    e.DeleteIdentifier(QStringLiteral("cotan"));
    Add(e, "cot", &S::Cot);
    Add(e, "coth", &S::Coth);
    Add(e, "csc", &S::Csc);
    Add(e, "csch", &S::Csch);
    Add(e, "cube", &S::Cube);
    Add(e, "curt", &S::Curt);
    Add(e, "exp", &S::Exp);
    Add(e, "fact", &S::Fact);
    Add(e, "floor", &S::Floor);
    Add(e, "frac", &S::Frac);
    e.DeleteIdentifier(QStringLiteral("hypot"));
    Add(e, "hyp", &S::Hyp);
    Add(e, "int", &S::Int);
    Add(e, "ln", &S::Ln);
    e.DeleteIdentifier(QStringLiteral("lnxp1"));
    e.DeleteIdentifier(QStringLiteral("log2"));
    e.DeleteIdentifier(QStringLiteral("log10"));
    Add(e, "log", &S::Log);
    e.DeleteIdentifier(QStringLiteral("logn"));
    Add(e, "logb", &S::LogB);
    Add(e, "round", &S::Round);
    Add(e, "sec", &S::Sec);
    Add(e, "sech", &S::Sech);
    Add(e, "sin", &S::Sin);
    Add(e, "sinh", &S::Sinh);
    Add(e, "sqr", &S::Sqr);
    Add(e, "sqrt", &S::Sqrt);
    Add(e, "tan", &S::Tan);
    Add(e, "tanh", &S::Tanh);
    // trunc and int are the same cut toward zero, so both turn -2.5 into -2, where floor gives -3.
    Add(e, "trunc", &S::Int);
}

// ---- helpers -----------------------------------------------------------

long double TExpressionFunctionServer::Power(const char *name, long double base, long double exponent)
{
    // ApplyOperator works in place: acc goes in as the base and comes out as the power.
    long double acc = base;
    m_routines.ApplyOperator(acc, u'P', Unrounded, exponent, QStringLiteral("even"), FullPrecision);
    return Result(name, acc);
}

// Takes the n-th root of x in place, as Power does, but returns it unchecked; Curt and Sqrt pass
// it through Result under their own names.
long double TExpressionFunctionServer::Root(long double x, long double n)
{
    long double acc = x;
    m_routines.ApplyOperator(acc, u'R', Unrounded, n, QStringLiteral("even"), FullPrecision);
    return acc;
}

// ---- powers and logarithms ---------------------------------------------

long double TExpressionFunctionServer::Antilog(long double x)
{
    return Power("antilog", 10.0L, x);
}

long double TExpressionFunctionServer::AntilogB(long double base, long double x)
{
    // A base of 1 or of 0 and below cannot serve as the base of a logarithm, so its inverse
    // refuses them too. antilogb(2, 10) passes and gives 1024.
    if (base <= 0.0L || base == 1.0L || std::fabs(base) < MinExtended)
        Refuse("antilogb");
    return Power("antilogb", base, x);
}

long double TExpressionFunctionServer::Cube(long double x)
{
    return Power("cube", x, 3.0L);
}

long double TExpressionFunctionServer::Sqr(long double x)
{
    return Power("sqr", x, 2.0L);
}

long double TExpressionFunctionServer::Curt(long double x)
{
    // Negative arguments are refused before the root is taken, so curt(-8) raises the error and
    // does not give -2.
    if (x < 0.0L)
        Refuse("curt");
    return Result("curt", Root(x, 3.0L));
}

long double TExpressionFunctionServer::Sqrt(long double x)
{
    if (x < 0.0L)
        Refuse("sqrt");
    return Result("sqrt", Root(x, 2.0L));
}

long double TExpressionFunctionServer::Exp(long double x)
{
    return Result("exp", std::exp(x));
}

long double TExpressionFunctionServer::Ln(long double x)
{
    // Zero is refused here because log(0) is minus infinity, which Result would report as
    // exceeding the capacity.
    if (x <= 0.0L)
        Refuse("ln");
    return Result("ln", std::log(x));
}

long double TExpressionFunctionServer::Log(long double x)
{
    if (x <= 0.0L)
        Refuse("log");
    return Result("log", std::log10(x));
}

long double TExpressionFunctionServer::LogB(long double base, long double x)
{
    // Base 1 must be excluded because log2(1) = 0 would become the divisor below. An x of 0 passes
    // this check, and Result then refuses the infinite quotient. For logb(2, 8) the quotient is 3
    // / 1 = 3.
    if (base <= 0.0L || base == 1.0L || x < 0.0L || std::fabs(base) < MinExtended)
        Refuse("logb");
    return Result("logb", std::log2(x) / std::log2(base));
}

long double TExpressionFunctionServer::Hyp(long double a, long double b)
{
    // Both legs must be above zero; hyp(3, 4) gives 5, while a leg of 0 is refused.
    if (a <= 0.0L || b <= 0.0L)
        Refuse("hyp");
    return Result("hyp", std::hypot(a, b));
}

// ---- whole numbers and rounding -----------------------------------------

long double TExpressionFunctionServer::Int(long double x)
{
    return m_routines.TruncateToDecimals(0, x);
}

// Subtracts the whole part in decimal, so binary noise does not show up in the fraction. The sign
// of x is kept, which Ceil and Floor rely on: frac(-2.7) is -0.7.
long double TExpressionFunctionServer::Frac(long double x)
{
    long double acc = x;
    m_routines.ApplyOperator(acc, u'-', Unrounded, Int(x), QStringLiteral("up"), FullPrecision);
    return acc;
}

long double TExpressionFunctionServer::Ceil(long double x)
{
    const long double whole = Int(x);
    // Int cuts toward zero, which is already the ceiling of a negative number: -2.3 stays at -2,
    // while 2.3 has a positive fraction and becomes 2 + 1 = 3.
    return Frac(x) > 0.0L ? whole + 1.0L : whole;
}

long double TExpressionFunctionServer::Floor(long double x)
{
    const long double whole = Int(x);
    // The mirror case of Ceil: -2.3 has a negative fraction and becomes -2 - 1 = -3, while -2 has
    // fraction 0 and stays.
    return Frac(x) >= 0.0L ? whole : whole - 1.0L;
}

long double TExpressionFunctionServer::Round(long double x)
{
    // Any text other than exactly "up" selects half even. round(2.5) gives 3 with "up" and 2
    // otherwise.
    return RoundingMode == QLatin1String("up") ? m_routines.RoundHalfUp(0, x) : m_routines.RoundHalfEven(0, x);
}

long double TExpressionFunctionServer::Fact(long double x)
{
    // Rounding to 18 decimals first lets a computed argument that misses a whole number by a trace
    // still count as whole.
    const long double n = m_routines.RoundHalfUp(18, x);
    // NaN differs from itself and so fails the first test. The INT_MAX limit keeps the cast to int
    // below defined.
    if (std::trunc(n) != n || n < 0.0L || n > static_cast<long double>(INT_MAX))
        Refuse("fact");
    return Result("fact", StStat::Factorial(static_cast<int>(n)));
}

// ---- trigonometric -----------------------------------------------------
// The entry functions' routines: degrees reduced exactly, the same bound
// and poles, the same arc formulas.

long double TExpressionFunctionServer::Trig(const char *name, TTrigRatio ratio, long double x) const
{
    long double value = 0.0L;
    // The caller's name goes into the refusal, and every kind of fault ends in the same message.
    if (TrigFunctions::CheckedRatio(ratio, x, InDegrees(), value) != TTrigFault::None)
        Refuse(name);
    const long double r = m_routines.RoundHalfEven(18, value);
    // Written as a negated comparison so that NaN is refused along with results that are too
    // large.
    if (!(std::fabs(r) < MaxTrigResult))
        Refuse(name);
    return r;
}

long double TExpressionFunctionServer::Sin(long double x)
{
    return Trig("sin", TTrigRatio::Sin, x);
}

long double TExpressionFunctionServer::Cos(long double x)
{
    return Trig("cos", TTrigRatio::Cos, x);
}

long double TExpressionFunctionServer::Tan(long double x)
{
    return Trig("tan", TTrigRatio::Tan, x);
}

long double TExpressionFunctionServer::Cot(long double x)
{
    return Trig("cot", TTrigRatio::Cot, x);
}

long double TExpressionFunctionServer::Sec(long double x)
{
    return Trig("sec", TTrigRatio::Sec, x);
}

long double TExpressionFunctionServer::Csc(long double x)
{
    return Trig("csc", TTrigRatio::Csc, x);
}

// The formula works in radians, and the conversion comes last: arctan(1) is 0.785398..., times
// 57.29577... gives 45 degrees. Domains are the callers' duty, as nothing is checked here.
long double TExpressionFunctionServer::ArcTrig(TArcTrigFormula formula, long double x) const
{
    const long double radians = TrigFunctions::ArcTrig(formula, x);
    return InDegrees() ? radians * RadiansToDegrees : radians;
}

long double TExpressionFunctionServer::ArcSin(long double x)
{
    if (x < -1.0L || x > 1.0L)
        Refuse("arcsin");
    return ArcTrig(TArcTrigFormula::ArcSin, x);
}

long double TExpressionFunctionServer::ArcCos(long double x)
{
    if (x < -1.0L || x > 1.0L)
        Refuse("arccos");
    return ArcTrig(TArcTrigFormula::ArcCos, x);
}

long double TExpressionFunctionServer::ArcTan(long double x)
{
    return ArcTrig(TArcTrigFormula::ArcTan, x);
}

long double TExpressionFunctionServer::ArcCot(long double x)
{
    return ArcTrig(TArcTrigFormula::ArcCot, x);
}

long double TExpressionFunctionServer::ArcSec(long double x)
{
    // A secant never lies strictly between -1 and 1; the ends themselves are accepted.
    if (std::fabs(x) < 1.0L)
        Refuse("arcsec");
    return ArcTrig(TArcTrigFormula::ArcSec, x);
}

long double TExpressionFunctionServer::ArcCsc(long double x)
{
    if (std::fabs(x) < 1.0L)
        Refuse("arccsc");
    return ArcTrig(TArcTrigFormula::ArcCsc, x);
}

// ---- hyperbolic ----------------------------------------------------------
// The C library's functions keep every digit near 0 and for large
// arguments of either sign, where the textbook formulas through exp and ln
// cancel.

long double TExpressionFunctionServer::Sinh(long double x)
{
    return Result("sinh", std::sinh(x));
}

long double TExpressionFunctionServer::Cosh(long double x)
{
    return Result("cosh", std::cosh(x));
}

long double TExpressionFunctionServer::Tanh(long double x)
{
    return Result("tanh", std::tanh(x));
}

long double TExpressionFunctionServer::Coth(long double x)
{
    // Dividing by tanh stays finite for large x, where cosh / sinh would be infinity over
    // infinity. At x = 0 tanh is 0 and Reciprocal refuses.
    return Reciprocal("coth", std::tanh(x));
}

long double TExpressionFunctionServer::Csch(long double x)
{
    const long double s = std::sinh(x);
    // An overflowing sinh means a reciprocal too small to matter, not an error. Returning here
    // gives plain 0 for both signs, where dividing by minus infinity would give -0.
    if (std::isinf(s))
        return 0.0L;
    return Reciprocal("csch", s);
}

long double TExpressionFunctionServer::Sech(long double x)
{
    const long double c = std::cosh(x);
    // As in Csch, overflow means a result of 0. cosh is at least 1, so the division below needs no
    // zero check.
    if (std::isinf(c))
        return 0.0L;
    return Result("sech", 1.0L / c);
}

long double TExpressionFunctionServer::ArcSinh(long double x)
{
    return Result("arcsinh", std::asinh(x));
}

long double TExpressionFunctionServer::ArcCosh(long double x)
{
    if (x < 1.0L)
        Refuse("arccosh");
    return Result("arccosh", std::acosh(x));
}

long double TExpressionFunctionServer::ArcTanh(long double x)
{
    // At 1 and -1 atanh is infinite, so the ends are refused as invalid arguments before Result
    // could call them a capacity problem.
    if (std::fabs(x) >= 1.0L)
        Refuse("arctanh");
    return Result("arctanh", std::atanh(x));
}

// arccoth x = ln((x + 1) / (x - 1)) / 2 = log1p(2 / (|x| - 1)) / 2 with the
// sign of x; |x| - 1 is exact near 1 and the quotient small for large x.
long double TExpressionFunctionServer::ArcCoth(long double x)
{
    if (std::fabs(x) <= 1.0L)
        Refuse("arccoth");
    // For x = 2 this is log1p(2 / 1) / 2 = ln(3) / 2 = 0.5493. Working on |x| and restoring the
    // sign afterwards is valid because the function is odd.
    const long double r = 0.5L * std::log1p(2.0L / (std::fabs(x) - 1.0L));
    return Result("arccoth", x < 0.0L ? -r : r);
}

long double TExpressionFunctionServer::ArcCsch(long double x)
{
    if (x == 0.0L)
        Refuse("arccsch");
    // The inner Result catches a reciprocal that overflows for an x very close to 0, before asinh
    // sees it.
    return Result("arccsch", std::asinh(Result("arccsch", 1.0L / x)));
}

// arcsech x = ln((1 + sqrt(1 - x^2)) / x) = log1p((1 - x + sqrt((1 - x)(1 + x))) / x);
// 1 - x is exact near 1, where 1 - x^2 would cancel.
long double TExpressionFunctionServer::ArcSech(long double x)
{
    if (x <= 0.0L || x > 1.0L)
        Refuse("arcsech");
    const long double oneMinus = 1.0L - x;
    // For x = 0.5: (0.5 + sqrt(0.5 * 1.5)) / 0.5 = 2.7321, and log1p of that is 1.3170. For x = 1
    // the quotient is 0 and so is the result.
    const long double q = (oneMinus + std::sqrt(oneMinus * (1.0L + x))) / x;
    return Result("arcsech", std::log1p(Result("arcsech", q)));
}

// ---- the evaluator's rounding handler ------------------------------------

TExpressionEvaluatorServer::TExpressionEvaluatorServer(TExprDecimalRoutines routines)
    : m_routines(std::move(routines))
{
}

void TExpressionEvaluatorServer::RoundSumToOperandDecimals(TStExpression &, long double operand1,
                                                           long double operand2, long double operationResult,
                                                           long double &adjustedOperationResult)
{
    // Half even is fixed here and does not follow the RoundingMode of the function server. With
    // operands 0.1 and 0.2 the binary sum is brought back to one decimal, 0.3.
    adjustedOperationResult =
        m_routines.RoundSumToOperands(QStringLiteral("even"), FullPrecision, operand1, operand2, operationResult);
}

TStxAfterAdditionSubtractionEvent TExpressionEvaluatorServer::Handler()
{
    // The lambda holds a pointer to this object, not a copy of its routines.
    return [this](TStExpression &sender, long double operand1, long double operand2, long double result,
                  long double &adjusted) { RoundSumToOperandDecimals(sender, operand1, operand2, result, adjusted); };
}

// Fills all five routines, so a server built from the result has none left unset.
TExprDecimalRoutines TExprDecimalRoutines::Standard()
{
    TExprDecimalRoutines r;
    r.RoundSumToOperands = qvExArOp::RoundSumToOperands;
    r.ApplyOperator = qvExArOp::ApplyOperator;
    r.RoundHalfEven = MathLib::RoundHalfEven;
    r.RoundHalfUp = MathLib::RoundHalfUp;
    r.TruncateToDecimals = qvGloPrc::TruncateToDecimals;
    return r;
}
