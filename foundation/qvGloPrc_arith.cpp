/*
 * Limits values to 15 significant digits and computes a hypotenuse through the exact operators of
 * qvExArOp, keeping no state between calls.
 */
#include "qvGloPrc_arith.h"

#include "MathLib_numbers.h"
#include "qvExArOp.h"

namespace qvGloPrc {

// --- Rounding ---------------------------------------------------------------

long double RoundTo15Digits(int decimals, const QString &method, long double value)
{
    if (decimals == qvExArOp::FloatingDecimals)
        return value;
    const MathLib::TDigitCounts counts = MathLib::DigitCounts(value);
    const int i = counts.Integer;
    // Values with more than 15 integer digits skip the rounding, since 15 - i would be negative.
    if (counts.Fraction > 0 && i <= 15 && counts.Fraction > 15 - i)
        return qvExArOp::RoundToDecimals(15 - i, method, value);
    return value;
}

long double Hypotenuse(long double a, long double b)
{
    const QString method = QStringLiteral("even");
    constexpr int decimals = qvExArOp::FloatingDecimals;
    constexpr int precision = 18;
    long double bSquared = b;
    qvExArOp::ApplyOperator(bSquared, u'P', decimals, 2, method, precision);
    long double sum = a;
    qvExArOp::ApplyOperator(sum, u'P', decimals, 2, method, precision);
    // The sum must be complete before the root is taken; if both sides are 0, the root keeps the
    // accumulator and the result is 0.
    qvExArOp::ApplyOperator(sum, u'+', decimals, bSquared, method, precision);
    qvExArOp::ApplyOperator(sum, u'R', decimals, 2, method, precision);
    return sum;
}

} // namespace qvGloPrc
