// Exact arithmetic helpers of MathLib: the two rounding methods, exact
// division of decimals, the floating-point environment, roots and the
// hyperbolic routines.
//
// Rounding judges ties on the value's 18-significant-digit decimal text, not
// on its binary value, so 2.675 rounds to 2.68 at two decimals.
#pragma once

namespace MathLib {

// --- Rounding ---------------------------------------------------------------

// Rounds to `decimals` places (negative: tens, hundreds...), a tie going to
// the even neighbour. A value that cannot be scaled comes back unchanged.
long double RoundHalfEven(int decimals, long double value);
// Rounds to `decimals` places, a tie going away from zero. A result that
// would need more than 18 significant digits in fixed notation is replaced
// by the value itself at 18 digits.
long double RoundHalfUp(int decimals, long double value);

// --- Exact division of decimals ---------------------------------------------

// The larger fraction-digit count plus the larger integer-digit count of the
// two values is 18 or less, so both scale to 64-bit integers exactly.
bool CanDivideExactly(long double a, long double b);
// Whole quotient (toward zero) and remainder (sign of the dividend) of two
// decimals, computed on scaled 64-bit integers. False, with the outputs left
// as they were, when the values cannot be scaled. Raises EZeroDivide for a
// zero divisor.
bool ExactDivMod(long double divisor, long double dividend, long double &quotient,
                 long double &remainder);
// The remainder of ExactDivMod; -1 when the values cannot be scaled.
long double ExactMod(long double dividend, long double divisor);

// --- Floating-point environment ---------------------------------------------
// Floating point runs with every exception masked and rounds to nearest with
// the full 64-bit mantissa; code that computes checks its results.

// The x87 control word in force.
unsigned GetFPUControlWord();
// Rounding to nearest, extended precision and every exception masked, on the
// x87 unit and the SSE unit alike.
bool FPUControlWordIsDefault();
// Clears the pending exception flags and, when the mode is not the default,
// loads the default environment.
void RestoreFPUControlWord();

// --- Roots ------------------------------------------------------------------

// The largest n whose n-th root Root corrects; above it the power 1 / n is
// within a unit of the last bit.
inline constexpr int MaxRootDegree = 16000;

// The n-th root of x >= 0 for a whole n >= 1, within one unit of the last
// bit over the whole range, denormals included: the C library's root of x
// scaled near 1, corrected by one Newton step. (The power 1 / n loses up to
// two thousand of those units at the ends of the range, where the error of
// the rounded exponent is multiplied by ln x.)
long double Root(long double x, int n);
// The n from 2 to MaxRootDegree whose reciprocal, as a long double, is the
// exponent (0.5 gives 2, 1.0L / 3 gives 3); else 0.
int RootDegreeOf(long double exponent);

// --- Hyperbolic routines ----------------------------------------------------
// Computed with the C library's long double functions. Arguments are not
// checked: an overflow raises EOverflow, a pole EZeroDivide and an argument
// outside the domain EInvalidOp.

long double Cosh(long double x);
long double Sinh(long double x);
// ln((x + 1) / (x - 1)) / 2, for |x| > 1.
long double ArcCoth(long double x);
// ln((sign(x) * sqrt(x * x + 1) + 1) / x), for x not 0.
long double ArcCsch(long double x);
// ln((sqrt(1 - x * x) + 1) / x), for 0 < x <= 1.
long double ArcSech(long double x);

// The result of an operation, or the program's exception for a fault:
// EInvalidOp for NaN, EOverflow for an infinity.
long double CheckedResult(long double r);

} // namespace MathLib
