#include "MathLib_arith.h"

#include "DigitRecord.h"
#include "Exceptions.h"
#include "MathLib_numbers.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <xmmintrin.h>
#define TV_HAS_X87 1
#else
#define TV_HAS_X87 0
#endif

namespace MathLib {

namespace {

using DigitRecord::TDigitRecord;

// Largest magnitude below 2^63 that a scaled integer may reach.
constexpr long double Int64Limit = 9223372036854775807.0L;

// The record of y as its fixed writing with 18 significant digits and 18
// decimals shows it. `general` tells that this writing is the general form
// (the rounded value is 1E18 or more); the record then holds y at 18 digits.
TDigitRecord FixedRecord18(long double y, bool &general)
{
    const TDigitRecord rec = DigitRecord::Make(y, MaxSignificantDigits);
    general = false;
    if (rec.IsZero())
        return rec;
    const long keep = std::min<long>(MaxSignificantDigits,
                                     static_cast<long>(rec.Exponent) + MaxSignificantDigits);
    TDigitRecord fixed = DigitRecord::RoundSignificant(rec, static_cast<int>(std::max<long>(keep, -1)));
    if (!fixed.Digits.empty() && fixed.Exponent > MaxSignificantDigits) {
        general = true;
        return rec;
    }
    return fixed;
}

// Cuts the fractional digits of a record (toward zero).
TDigitRecord TruncateToWhole(TDigitRecord rec)
{
    if (rec.Digits.empty())
        return rec;
    if (rec.Exponent <= 0) {
        rec.Digits.clear();
        rec.Exponent = 0;
        return rec;
    }
    if (static_cast<size_t>(rec.Exponent) < rec.Digits.size()) {
        rec.Digits.resize(static_cast<size_t>(rec.Exponent));
        const size_t last = rec.Digits.find_last_not_of('0');
        rec.Digits.erase(last + 1);
    }
    return rec;
}

// The record divided by 10 to the `decimals`.
long double ShiftedValue(TDigitRecord rec, int decimals)
{
    if (!rec.Digits.empty())
        rec.Exponent -= decimals;
    return DigitRecord::ToValue(rec);
}

// x times 10 to the `decimals`, false when the scaling fails.
bool Scale(int decimals, long double x, long double &scaled)
{
    if (!std::isfinite(x))
        return false;
    const long double s = PowerOfTen(decimals);
    if (!std::isfinite(s) || s == 0)
        return false;
    scaled = x * s;
    return std::isfinite(scaled);
}

// A value times `scale`, rounded to nearest, as a 64-bit integer.
bool ScaleToInt64(long double value, long double scale, long long &out)
{
    const long double t = std::nearbyint(value * scale);
    if (!(std::fabs(t) <= Int64Limit))
        return false;
    out = static_cast<long long>(t);
    return true;
}

// The scaled operands of an exact division; false when they do not scale.
bool ScaleForDivision(long double divisor, long double dividend, long long &d, long long &v,
                      long long &scale)
{
    if (!CanDivideExactly(divisor, dividend))
        return false;
    const int c = std::max(DigitCounts(divisor).Fraction, DigitCounts(dividend).Fraction);
    scale = 1;
    for (int i = 0; i < c; ++i)
        scale *= 10;
    const long double s = static_cast<long double>(scale);
    if (!ScaleToInt64(dividend, s, d) || !ScaleToInt64(divisor, s, v))
        return false;
    if (v == 0)
        throw EZeroDivide();
    return true;
}

#if TV_HAS_X87
constexpr unsigned X87CompareMask = 0x1F9F;
constexpr unsigned MxcsrControlMask = 0xFFC0;
constexpr unsigned MxcsrDefault = 0x1F80;
#endif

} // namespace

// --- Rounding ---------------------------------------------------------------

long double RoundHalfEven(int decimals, long double value)
{
    long double y = 0;
    if (!Scale(decimals, value, y))
        return value;
    bool general = false;
    TDigitRecord rec = FixedRecord18(y, general);
    if (!general)
        rec = DigitRecord::RoundDecimalsEven(rec, 0);
    return ShiftedValue(rec, decimals);
}

long double RoundHalfUp(int decimals, long double value)
{
    long double y = 0;
    if (!Scale(decimals, value, y))
        return value;
    y = value >= 0 ? y + 0.5L : y - 0.5L;
    if (!std::isfinite(y))
        return value;
    bool general = false;
    const long double result = ShiftedValue(TruncateToWhole(FixedRecord18(y, general)), decimals);
    if (decimals >= 0 && ExceedsSignificantDigits(result))
        return DigitRecord::ToValue(FixedRecord18(value, general));
    return result;
}

// --- Exact division of decimals ---------------------------------------------

bool CanDivideExactly(long double a, long double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    const TDigitCounts ca = DigitCounts(a);
    const TDigitCounts cb = DigitCounts(b);
    return std::max(ca.Fraction, cb.Fraction) + std::max(ca.Integer, cb.Integer) <= MaxSignificantDigits;
}

bool ExactDivMod(long double divisor, long double dividend, long double &quotient,
                 long double &remainder)
{
    long long d = 0, v = 0, scale = 1;
    if (!ScaleForDivision(divisor, dividend, d, v, scale))
        return false;
    quotient = static_cast<long double>(d / v);
    remainder = static_cast<long double>(d % v) / static_cast<long double>(scale);
    return true;
}

long double ExactMod(long double dividend, long double divisor)
{
    long long d = 0, v = 0, scale = 1;
    if (!ScaleForDivision(divisor, dividend, d, v, scale))
        return -1.0L;
    return static_cast<long double>(d % v) / static_cast<long double>(scale);
}

// --- Floating-point environment ---------------------------------------------

unsigned GetFPUControlWord()
{
#if TV_HAS_X87
    fpu_control_t cw = 0;
    _FPU_GETCW(cw);
    return static_cast<unsigned>(cw);
#else
    return static_cast<unsigned>(fegetround());
#endif
}

bool FPUControlWordIsDefault()
{
#if TV_HAS_X87
    const bool x87 = (GetFPUControlWord() & X87CompareMask) == (_FPU_DEFAULT & X87CompareMask);
    const bool sse = (_mm_getcsr() & MxcsrControlMask) == MxcsrDefault;
    return x87 && sse;
#else
    return fegetround() == FE_TONEAREST;
#endif
}

void RestoreFPUControlWord()
{
    feclearexcept(FE_ALL_EXCEPT);
    if (!FPUControlWordIsDefault())
        fesetenv(FE_DFL_ENV);
}

// --- Roots ------------------------------------------------------------------

long double Root(long double x, int n)
{
    if (n <= 1 || !(x > 0.0L) || std::isinf(x))
        return x;
    if (n == 2)
        return std::sqrt(x); // correctly rounded
    if (n > MaxRootDegree)
        return std::pow(x, 1.0L / static_cast<long double>(n));
    // x = s * 2^(n * k) with s between 2^-(n+1) and 2^n, a normal number.
    int e = 0;
    const long double m = std::frexp(x, &e);
    const int k = e / n;
    const long double s = std::ldexp(m, e - n * k);
    long double y = n == 3 ? std::cbrt(s) : std::pow(s, 1.0L / static_cast<long double>(n));
    // y - (y^n - s) / (n * y^(n-1))
    const long double p = std::pow(y, static_cast<long double>(n - 1));
    y -= (p * y - s) / (static_cast<long double>(n) * p);
    return std::ldexp(y, k);
}

int RootDegreeOf(long double exponent)
{
    if (!(exponent > 0.0L && exponent <= 0.5L))
        return 0;
    const long double n = std::nearbyint(1.0L / exponent);
    if (n > static_cast<long double>(MaxRootDegree) || 1.0L / n != exponent)
        return 0;
    return static_cast<int>(n);
}

// --- Hyperbolic routines ----------------------------------------------------

long double Cosh(long double x)
{
    return CheckedResult(std::cosh(x));
}

long double Sinh(long double x)
{
    return CheckedResult(std::sinh(x));
}

long double ArcCoth(long double x)
{
    if (x == 1.0L || x == -1.0L)
        throw EZeroDivide();
    if (!std::isfinite(x) || !(std::fabs(x) > 1.0L))
        throw EInvalidOp();
    // ln((x + 1) / (x - 1)) = ln(1 + 2 / (|x| - 1)) with the sign of x: |x| - 1
    // is exact near 1 and the quotient small for large x. Taken on x itself
    // below -1, 1 + 2 / (x - 1) would cancel.
    const long double r = 0.5L * std::log1p(2.0L / (std::fabs(x) - 1.0L));
    return CheckedResult(x < 0 ? -r : r);
}

long double ArcCsch(long double x)
{
    if (x == 0)
        throw EZeroDivide();
    if (!std::isfinite(x))
        throw EInvalidOp();
    return CheckedResult(std::asinh(1.0L / x));
}

long double ArcSech(long double x)
{
    if (x == 0)
        throw EZeroDivide();
    if (!(x > 0 && x <= 1.0L))
        throw EInvalidOp();
    // (sqrt(1 - x^2) + 1) / x = 1 + (1 - x + sqrt((1 - x)(1 + x))) / x.
    const long double root = std::sqrt((1.0L - x) * (1.0L + x));
    return CheckedResult(std::log1p((1.0L - x + root) / x));
}

long double CheckedResult(long double r)
{
    if (std::isnan(r))
        throw EInvalidOp();
    if (std::isinf(r))
        throw EOverflow();
    return r;
}

} // namespace MathLib
