/*
 * Works out sines, cosines and their kin, the arc functions and the hyperbolic functions in long
 * double, and registers them with the function factory. Three constant tables pair a function name
 * with a formula; AddMakers turns each row into a maker, so the objects it makes carry a name and
 * a selector and leave the arithmetic to the free functions in TrigFunctions. CheckArguments runs
 * the base class's check first and then refuses values outside the formula's domain with a
 * message. TTrigFunction::Evaluate takes a stricter path: CheckedRatio reports a fault or a value,
 * and the value is rounded and tested again before it is handed out.
 */
#include "TrigFunctions.h"

#include "DigitRecord.h"
#include "FunctionFactory.h"
#include "MathLib_arith.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

#include <array>
#include <cmath>

namespace {

using enum TTrigRatio;
using enum TArcTrigFormula;
using enum THyperbolicFormula;

// A row here is what makes a name known to the factory. Its ratio also needs a case in both
// switches of Ratio, which otherwise end in 0 rather than in an error.
constexpr std::array TrigRowTable = {
    TTrigFunctionRow{"cos", Cos}, TTrigFunctionRow{"cot", Cot}, TTrigFunctionRow{"csc", Csc},
    TTrigFunctionRow{"sec", Sec}, TTrigFunctionRow{"sin", Sin}, TTrigFunctionRow{"tan", Tan},
};

constexpr std::array ArcTrigRowTable = {
    TArcTrigFunctionRow{"arccos", ArcCos}, TArcTrigFunctionRow{"arccot", ArcCot},
    TArcTrigFunctionRow{"arccsc", ArcCsc}, TArcTrigFunctionRow{"arcsec", ArcSec},
    TArcTrigFunctionRow{"arcsin", ArcSin}, TArcTrigFunctionRow{"arctan", ArcTan},
};

constexpr std::array HyperbolicRowTable = {
    THyperbolicFunctionRow{"arccosh", ArcCosh}, THyperbolicFunctionRow{"arccoth", ArcCoth},
    THyperbolicFunctionRow{"arccsch", ArcCsch}, THyperbolicFunctionRow{"arcsech", ArcSech},
    THyperbolicFunctionRow{"arcsinh", ArcSinh}, THyperbolicFunctionRow{"arctanh", ArcTanh},
    THyperbolicFunctionRow{"cosh", Cosh},       THyperbolicFunctionRow{"coth", Coth},
    THyperbolicFunctionRow{"csch", Csch},       THyperbolicFunctionRow{"sech", Sech},
    THyperbolicFunctionRow{"sinh", Sinh},       THyperbolicFunctionRow{"tanh", Tanh},
};

constexpr long double DegreesToRadians = qvGloPrc::PiConstant / 180.0L;
constexpr long double HalfPi = qvGloPrc::PiConstant / 2.0L;
constexpr long double SqrtHalf = 0.707106781186547524400844362104849039L;
// The cosine of 30 degrees; SqrtHalf is both sine and cosine of 45.
constexpr long double SqrtThreeQuarters = 0.866025403784438646763723170752936183L;
// Beyond this many radians an angle has lost every digit.
constexpr long double MaxTrigArgument = 1e18L;

// sqrt(x^2 - 1) for |x| >= 1, without the cancellation of x^2 - 1 near 1:
// |x| - 1 is exact there.
long double RootOfSquareLessOne(long double x)
{
    const long double a = std::fabs(x);
    // For x = 1.25 this is sqrt(0.25 * 2.25) = 0.75. With |x| below 1 the product is negative and
    // the root is not a number.
    return std::sqrt((a - 1.0L) * (a + 1.0L));
}

bool InDegrees(const TFunctionParams *params)
{
    // Without parameters the angle counts as radians.
    return params && params->TrigUnits == 1;
}

// Zero without a sign, so that no result shows as "-0".
long double Unsigned0(long double v)
{
    // -0 compares equal to 0, so it is replaced by the plain literal; a NaN compares unequal and
    // passes through unchanged.
    return v == 0.0L ? 0.0L : v;
}

// Sine and cosine of a remainder of at most 45 degrees (a little more
// where the quotient by 90 rounded).
void SinCosOfRemainder(long double d, long double &s, long double &c)
{
    const long double a = std::fabs(d);
    const long double sign = d < 0 ? -1.0L : 1.0L;
    if (a == 0.0L) {
        s = 0.0L;
        c = 1.0L;
    } else if (a == 30.0L) {
        // The equality tests can hit because SinCos hands over an exact remainder in degrees;
        // after conversion to radians 30 and 45 could no longer be recognised. Only the sine takes
        // the sign, as cosine is even.
        s = sign * 0.5L;
        c = SqrtThreeQuarters;
    } else if (a == 45.0L) {
        s = sign * SqrtHalf;
        c = SqrtHalf;
    } else {
        const long double r = d * DegreesToRadians;
        s = std::sin(r);
        c = std::cos(r);
    }
}

// Has a text for the formulas that InHyperbolicDomain can refuse and an empty string for the rest.
// The two switches must stay in step, or an argument would be refused with an empty message.
QString DomainMessage(const QString &quoted, THyperbolicFormula formula)
{
    const QString forFunction = QStringLiteral("function ") + quoted;
    switch (formula) {
    case Csch:
    case Coth:
    case ArcCsch:
        return QStringLiteral("The value of the argument for ") + forFunction
            + QStringLiteral(" cannot be zero.  The function's calculated result would be infinity.");
    case ArcCosh:
        return QStringLiteral("The argument for ") + forFunction
            + QStringLiteral(" must be equal to or greater than 1.");
    case ArcTanh:
        return QStringLiteral("The absolute value of the argument for ") + forFunction
            + QStringLiteral(" must be less than 1.");
    case ArcSech:
        return QStringLiteral("The argument for ") + forFunction
            + QStringLiteral(" must be greater than zero and less than or equal to 1.");
    case ArcCoth:
        return QStringLiteral("The absolute value of the argument for ") + forFunction
            + QStringLiteral(" must be greater than 1.");
    default:
        break;
    }
    return QString();
}

bool InHyperbolicDomain(THyperbolicFormula formula, long double x)
{
    switch (formula) {
    case Csch:
    case Coth:
    case ArcCsch:
        return x != 0.0L;
    case ArcCosh:
        return x >= 1.0L;
    case ArcTanh:
        return std::fabs(x) < 1.0L;
    case ArcSech:
        return x > 0.0L && x <= 1.0L;
    case ArcCoth:
        return std::fabs(x) > 1.0L;
    default:
        break;
    }
    return true;
}

} // namespace

namespace TrigFunctions {

std::span<const TTrigFunctionRow> TrigRows()
{
    return TrigRowTable;
}

std::span<const TArcTrigFunctionRow> ArcTrigRows()
{
    return ArcTrigRowTable;
}

std::span<const THyperbolicFunctionRow> HyperbolicRows()
{
    return HyperbolicRowTable;
}

void AddMakers(TFunctionFactory &factory)
{
    for (const TTrigFunctionRow &row : TrigRows()) {
        // The lambda captures this copy, so a maker holds its own selector and no reference to the
        // loop's row.
        const TTrigRatio ratio = row.Ratio;
        factory.Add(QString::fromLatin1(row.Name),
                    [ratio](const QString &name) { return std::make_unique<TTrigFunction>(name, ratio); });
    }
    for (const TArcTrigFunctionRow &row : ArcTrigRows()) {
        const TArcTrigFormula formula = row.Formula;
        factory.Add(QString::fromLatin1(row.Name),
                    [formula](const QString &name) { return std::make_unique<TArcTrigFunction>(name, formula); });
    }
    for (const THyperbolicFunctionRow &row : HyperbolicRows()) {
        const THyperbolicFormula formula = row.Formula;
        factory.Add(QString::fromLatin1(row.Name),
                    [formula](const QString &name) { return std::make_unique<THyperbolicFunction>(name, formula); });
    }
}

void SinCos(long double angle, bool degrees, long double &sine, long double &cosine)
{
    if (!degrees) {
        sine = std::sin(angle);
        cosine = std::cos(angle);
        return;
    }
    // Both steps are exact: fmod always is, and the remainder by the nearest
    // multiple of 90 needs no more digits than the turn's remainder has.
    const long double turn = std::fmod(angle, 360.0L);
    // round takes halves away from zero, so 45 degrees becomes quarter 1 with remainder -45, and
    // 60 becomes quarter 1 with remainder -30. Since turn lies strictly between -360 and 360,
    // quarters runs from -4 to 4 and fits an int.
    const long double quarters = std::round(turn / 90.0L);
    const long double d = turn - 90.0L * quarters;
    long double s = 0.0L;
    long double c = 0.0L;
    SinCosOfRemainder(d, s, c);
    // The remainder of a negative int is negative in C++, hence the added 4: -90 degrees has
    // quarters = -1, which maps to 3 and gives sine -1. For 60 degrees case 1 swaps the pair, so
    // the sine is the cosine of -30 and the cosine is exactly 0.5.
    switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
    case 0:
        sine = s;
        cosine = c;
        break;
    case 1:
        sine = c;
        cosine = -s;
        break;
    case 2:
        sine = -s;
        cosine = -c;
        break;
    default:
        sine = -c;
        cosine = s;
        break;
    }
}

long double Ratio(TTrigRatio ratio, long double angle, bool degrees)
{
    if (!degrees) {
        switch (ratio) {
        case Sin:
            return std::sin(angle);
        case Cos:
            return std::cos(angle);
        case Tan:
            return std::tan(angle);
        case Csc:
            return 1.0L / std::sin(angle);
        case Sec:
            return 1.0L / std::cos(angle);
        case Cot:
            return 1.0L / std::tan(angle);
        }
        return 0.0L;
    }
    long double s = 0.0L;
    long double c = 0.0L;
    // The ratios in degrees are built from the exact pair, so tan of 45 divides two equal numbers
    // and gives 1. At 90 the cosine is a zero and the quotient an infinity of either sign, which
    // CheckedRatio catches with isinf.
    SinCos(angle, true, s, c);
    switch (ratio) {
    case Sin:
        return s;
    case Cos:
        return c;
    case Tan:
        return s / c;
    case Csc:
        return 1.0L / s;
    case Sec:
        return 1.0L / c;
    case Cot:
        return c / s;
    }
    return 0.0L;
}

bool BeyondBound(long double angle, bool degrees)
{
    const long double radians = degrees ? angle * DegreesToRadians : angle;
    // Written as a negated <= so that a NaN, for which the comparison is false, also counts as
    // beyond. Exactly 1E18 is still within the bound.
    return !(std::fabs(radians) <= MaxTrigArgument);
}

bool NearPole(TTrigRatio ratio, long double angle, bool degrees)
{
    if (ratio != Csc && ratio != Sec)
        return false;
    long double s = 0.0L;
    long double c = 0.0L;
    SinCos(angle, degrees, s, c);
    // A zero test would not do in radians: the stored value nearest to pi has a tiny sine that is
    // not zero, and csc would come out as a huge finite number.
    return qvGloPrc::IsNearZero(ratio == Csc ? s : c);
}

TTrigFault CheckedRatio(TTrigRatio ratio, long double angle, bool degrees, long double &value)
{
    // The bound comes first, so an infinite or NaN angle is turned away before any sine is taken.
    // The value is written only when the result is None; on a fault the caller's variable keeps
    // what it had.
    if (BeyondBound(angle, degrees))
        return TTrigFault::BeyondBound;
    if (NearPole(ratio, angle, degrees))
        return TTrigFault::Infinite;
    const long double y = Ratio(ratio, angle, degrees);
    if (std::isnan(y))
        return TTrigFault::Undefined;
    if (std::isinf(y))
        return TTrigFault::Infinite;
    value = y;
    return TTrigFault::None;
}

long double ArcTrig(TArcTrigFormula formula, long double x)
{
    // Below 2 in magnitude 1 / x lies where arccos and arcsin lose digits.
    constexpr long double NearOne = 2.0L;
    switch (formula) {
    case ArcSin:
        return std::asin(x);
    case ArcCos:
        return std::acos(x);
    case ArcTan:
        // Uses the limit of the arctangent, pi/2 with the sign of x.
        if (qvGloPrc::IsTooLarge(x))
            return x >= 0.0L ? HalfPi : -HalfPi;
        return std::atan(x);
    case ArcCsc:
        if (std::fabs(x) < NearOne) {
            // The angle whose sine is 1 / |x|, with the sign put back afterwards. At x = -1 the
            // root is 0, atan2 gives pi/2 and the result is -pi/2.
            const long double a = std::atan2(1.0L, RootOfSquareLessOne(x));
            return x < 0.0L ? -a : a;
        }
        return std::asin(1.0L / x);
    case ArcSec:
        if (std::fabs(x) < NearOne) {
            const long double a = std::atan(RootOfSquareLessOne(x));
            // A negative x mirrors the angle into the second quadrant: x = -1.25 has the root
            // 0.75, a is about 0.6435 and the result about 2.498, whose cosine is -0.8. At x = -1
            // the result is pi.
            return x < 0.0L ? qvGloPrc::PiConstant - a : a;
        }
        return std::acos(1.0L / x);
    case ArcCot:
        // Avoids the division by a zero or tiny x. The arccotangent here runs from -pi/2 to pi/2
        // and jumps at 0, so arccot of -1 is -pi/4, not 3 pi/4; 0 itself gives pi/2.
        if (qvGloPrc::IsNearZero(x))
            return x >= 0.0L ? HalfPi : -HalfPi;
        return std::atan(1.0L / x);
    }
    return 0.0L;
}

long double Hyperbolic(THyperbolicFormula formula, long double x)
{
    switch (formula) {
    case Sinh:
        return MathLib::Sinh(x);
    case Cosh:
        return MathLib::Cosh(x);
    case Tanh:
        return std::tanh(x);
    case Csch:
        // When sinh overflows, its reciprocal is too small to matter, so the overflow is answered
        // with 0 instead of reaching the caller. Sech does the same with cosh.
        try {
            return 1.0L / MathLib::Sinh(x);
        } catch (const EOverflow &) {
            return 0.0L;
        }
    case Sech:
        try {
            return 1.0L / MathLib::Cosh(x);
        } catch (const EOverflow &) {
            return 0.0L;
        }
    case Coth:
        // tanh levels off at 1 or -1, so a large x needs no overflow handling here. Zero would
        // divide by zero and is refused earlier by CheckArguments.
        return 1.0L / std::tanh(x);
    case ArcSinh:
        return std::asinh(x);
    case ArcCosh:
        return std::acosh(x);
    case ArcTanh:
        return std::atanh(x);
    case ArcCsch:
        return MathLib::ArcCsch(x);
    case ArcSech:
        return MathLib::ArcSech(x);
    case ArcCoth:
        return MathLib::ArcCoth(x);
    }
    return 0.0L;
}

} // namespace TrigFunctions

// ---------------------------------------------------------------------------
// sin ... cot

TTrigFunction::TTrigFunction(QString name, TTrigRatio ratio) : TTrigFunctionBase(std::move(name)), m_ratio(ratio)
{
}

bool TTrigFunction::CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const
{
    if (!TTrigFunctionBase::CheckArguments(args, params, msg))
        return false;
    // args[0] is read only once the base check has passed. NearPole answers for csc and sec alone,
    // so tan of 90 degrees gets past this test and is raised by Evaluate instead.
    if (TrigFunctions::NearPole(m_ratio, args[0], InDegrees(params))) {
        msg = InfinityMessage();
        return false;
    }
    return true;
}

void TTrigFunction::Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const
{
    RequireValidArguments(args, params);
    long double y = 0.0L;
    switch (TrigFunctions::CheckedRatio(m_ratio, args[0], InDegrees(params), y)) {
    case TTrigFault::None:
        break;
    case TTrigFault::Infinite:
        throw EEntryFunctionError(InfinityMessage());
    case TTrigFault::BeyondBound:
    case TTrigFault::Undefined:
        throw EEntryFunctionError(RangeMessage());
    }
    // The size is tested after rounding, so the number judged is the very one that would be handed
    // out.
    const long double shown = DigitRecord::ToValue(DigitRecord::Make(y));
    if (!std::isfinite(shown) || qvGloPrc::IsTooLarge(shown))
        throw EEntryFunctionError(InfinityMessage());
    // The quadrant step in SinCos can produce a signed zero: sin of 180 degrees is the negated
    // sine of remainder 0.
    result = Unsigned0(shown);
}

long double TTrigFunction::Compute(long double x) const
{
    // Radians only, with no bound, pole check or rounding. Evaluate does not go through here, so a
    // change to the checks belongs in CheckedRatio.
    return TrigFunctions::Ratio(m_ratio, x, false);
}

// ---------------------------------------------------------------------------
// arcsin ... arccot

TArcTrigFunction::TArcTrigFunction(QString name, TArcTrigFormula formula)
    : TArcTrigFunctionBase(std::move(name)), m_formula(formula)
{
}

bool TArcTrigFunction::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                      QString &msg) const
{
    if (!TArcTrigFunctionBase::CheckArguments(args, params, msg))
        return false;
    const long double x = args[0];
    switch (m_formula) {
    case ArcSin:
    case ArcCos:
        // Both ends are allowed: 1 and -1 give valid angles.
        if (x > 1.0L || x < -1.0L) {
            msg = QStringLiteral("The argument for the ") + Quoted()
                + QStringLiteral(" function cannot be greater than 1 or less than -1.");
            return false;
        }
        break;
    case ArcCsc:
    case ArcSec:
        // This refuses 0 as well, while 1 and -1 pass and are handled by the arctangent branch of
        // ArcTrig.
        if (std::fabs(x) < 1.0L) {
            msg = QStringLiteral("The absolute value of the argument for the ") + Quoted()
                + QStringLiteral(" function cannot be less than 1.");
            return false;
        }
        break;
    case ArcTan:
    case ArcCot:
        break;
    }
    return true;
}

long double TArcTrigFunction::Compute(long double x) const
{
    // The angle comes back in radians; no unit conversion takes place at this point.
    return TrigFunctions::ArcTrig(m_formula, x);
}

// ---------------------------------------------------------------------------
// sinh ... arccoth

THyperbolicFunction::THyperbolicFunction(QString name, THyperbolicFormula formula)
    : THyperbolicFunctionBase(std::move(name)), m_formula(formula)
{
}

bool THyperbolicFunction::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                         QString &msg) const
{
    if (!THyperbolicFunctionBase::CheckArguments(args, params, msg))
        return false;
    // The unit in params plays no part in this test, as the argument is a plain number and not an
    // angle.
    if (InHyperbolicDomain(m_formula, args[0]))
        return true;
    msg = DomainMessage(Quoted(), m_formula);
    return false;
}

long double THyperbolicFunction::Compute(long double x) const
{
    // An EOverflow from sinh or cosh is not caught on this path and goes on to the caller.
    return TrigFunctions::Hyperbolic(m_formula, x);
}
