// The trigonometric functions and their inverses, the hyperbolic functions
// and their inverses. Angles follow the series' angle unit; an angle in
// degrees is reduced exactly before it is turned into radians, so that
// every multiple of 30, 45 and 90 degrees gives its exact value or a pole.
#pragma once

#include "qxGloTyp_functions.h"

#include <span>

class TFunctionFactory;

enum class TTrigRatio { Sin, Cos, Tan, Csc, Sec, Cot };

// Why an angle has no ratio.
enum class TTrigFault { None, BeyondBound, Infinite, Undefined };

enum class TArcTrigFormula { ArcSin, ArcCos, ArcTan, ArcCsc, ArcSec, ArcCot };

enum class THyperbolicFormula {
    Sinh,
    Cosh,
    Tanh,
    Csch,
    Sech,
    Coth,
    ArcSinh,
    ArcCosh,
    ArcTanh,
    ArcCsch,
    ArcSech,
    ArcCoth,
};

struct TTrigFunctionRow {
    const char *Name;
    TTrigRatio Ratio;
};
struct TArcTrigFunctionRow {
    const char *Name;
    TArcTrigFormula Formula;
};
struct THyperbolicFunctionRow {
    const char *Name;
    THyperbolicFormula Formula;
};

namespace TrigFunctions {

std::span<const TTrigFunctionRow> TrigRows();
std::span<const TArcTrigFunctionRow> ArcTrigRows();
std::span<const THyperbolicFunctionRow> HyperbolicRows();
// One maker for every function of the three families.
void AddMakers(TFunctionFactory &factory);

// Sine and cosine of an angle. In degrees the angle is reduced by whole
// turns, then to the nearest multiple of 90 degrees, exactly; the remainder
// of 0, 30 or 45 degrees gives exact values.
void SinCos(long double angle, bool degrees, long double &sine, long double &cosine);
// The ratio of an angle, unrounded; a pole divides by zero.
long double Ratio(TTrigRatio ratio, long double angle, bool degrees);

// Whether the angle is beyond 1E18 radians (in degrees, after conversion).
bool BeyondBound(long double angle, bool degrees);
// Whether csc or sec meets a sine or cosine below 1E-18; false for the
// other ratios, whose poles divide by zero.
bool NearPole(TTrigRatio ratio, long double angle, bool degrees);
// The ratio with the checks of every trigonometric function, in entries and
// expressions alike: the bound, the poles, no number. Unrounded.
TTrigFault CheckedRatio(TTrigRatio ratio, long double angle, bool degrees, long double &value);
// Arc functions in radians; hyperbolic functions by the foundation's
// routines. Arguments outside the domain give no number or raise. arcsec
// and arccsc near |x| = 1 go through the arctangent of sqrt((x - 1)(x + 1)),
// where arccos and arcsin of 1 / x would cancel.
long double ArcTrig(TArcTrigFormula formula, long double x);
long double Hyperbolic(THyperbolicFormula formula, long double x);

} // namespace TrigFunctions

// sin, cos, tan, csc, sec, cot: the result rounded to 18 significant digits;
// from 1E18 on it counts as infinity.
class TTrigFunction : public TTrigFunctionBase {
public:
    TTrigFunction(QString name, TTrigRatio ratio);
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    // The ratio of an angle in radians.
    long double Compute(long double x) const override;

private:
    TTrigRatio m_ratio;
};

// arcsin ... arccot: the angle in the series' unit.
class TArcTrigFunction : public TArcTrigFunctionBase {
public:
    TArcTrigFunction(QString name, TArcTrigFormula formula);
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
    long double Compute(long double x) const override;

private:
    TArcTrigFormula m_formula;
};

// sinh ... arccoth: the same in either angle unit. csch and sech of a value
// whose sinh or cosh overflows give 0.
class THyperbolicFunction : public THyperbolicFunctionBase {
public:
    THyperbolicFunction(QString name, THyperbolicFormula formula);
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
    long double Compute(long double x) const override;

private:
    THyperbolicFormula m_formula;
};
