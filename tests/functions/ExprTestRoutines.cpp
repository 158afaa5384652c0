/*
 * Fills a table of decimal routines for expression tests. Rounding and truncation turn a long
 * double into a digit record, cut or round its digits and convert it back. Apply ties the helpers
 * together: sums go through RoundSum, powers and roots through RoundToDecimals, and Hypotenuse
 * chains four Apply calls. No state is kept between calls.
 */
#include "ExprTestRoutines.h"

#include "DigitRecord.h"
#include "Exceptions.h"

#include <algorithm>
#include <cmath>

namespace ExprTest {

namespace {

using DigitRecord::TDigitRecord;

long double Value(const TDigitRecord &r)
{
    const long double v = DigitRecord::ToValue(r);
    // A negative zero compares equal to 0 and is returned as plain zero.
    return v == 0.0L ? 0.0L : v;
}

long double RoundEven(int decimals, long double x)
{
    return Value(DigitRecord::RoundDecimalsEven(DigitRecord::Make(x), decimals));
}

long double RoundUp(int decimals, long double x)
{
    return Value(DigitRecord::RoundDecimals(DigitRecord::Make(x), decimals));
}

long double RoundToDecimals(int decimals, const QString &method, long double x)
{
    // More than 98 decimals means no rounding; Hypotenuse passes 99 for this.
    if (decimals > 98)
        return x;
    return method == QLatin1String("even") ? RoundEven(decimals, x) : RoundUp(decimals, x);
}

long double Truncate(int decimals, long double x)
{
    TDigitRecord r = DigitRecord::Make(x);
    // Exponent counts the digits before the point: 12.345 has 2, so with 2 decimals 4 digits stay
    // and give 12.34.
    const long keep = static_cast<long>(r.Exponent) + decimals;
    if (keep <= 0)
        return 0.0L;
    if (keep < static_cast<long>(r.Digits.size()))
        r.Digits.resize(static_cast<size_t>(keep));
    return Value(r);
}

int IntegerDigits(long double x)
{
    const TDigitRecord r = DigitRecord::Make(x);
    return r.Digits.empty() ? 0 : std::max(r.Exponent, 0);
}

int FractionDigits(long double x)
{
    const TDigitRecord r = DigitRecord::Make(x);
    return std::max(static_cast<int>(r.Digits.size()) - r.Exponent, 0);
}

long double RoundSum(const QString &method, int precision, long double a, long double b, long double sum)
{
    if (std::fabs(sum) >= 1e18L)
        return sum;
    int e = std::max(FractionDigits(a), FractionDigits(b));
    const int i = IntegerDigits(sum);
    if (i + e >= 18 && precision == 18) {
        if (FractionDigits(sum) <= e)
            return sum;
        return method == QLatin1String("up") ? RoundUp(e, sum) : RoundEven(e, sum);
    }
    // Integer digits take precedence: at precision 15, a sum with 12 of them keeps at most 3
    // decimals.
    if (i + e > precision)
        e = precision - i;
    return RoundToDecimals(e, method, sum);
}

void Apply(long double &acc, QChar op, int decimals, long double operand, const QString &method, int precision)
{
    switch (op.unicode()) {
    case u'+':
        acc = RoundSum(method, precision, acc, operand, acc + operand);
        return;
    case u'-':
        acc = RoundSum(method, precision, acc, operand, acc - operand);
        return;
    case u'P':
        // A negative base with a fractional exponent and zero to the power zero leave acc as it
        // was, apart from the rounding below.
        if (!((acc < 0.0L && std::trunc(operand) != operand) || (acc == 0.0L && operand == 0.0L))) {
            const long double r = std::pow(acc, operand);
            if (!std::isfinite(r))
                throw EOverflow();
            acc = r;
        }
        break;
    case u'R':
        if (acc > 0.0L && operand != 0.0L)
            acc = std::pow(acc, 1.0L / operand);
        break;
    default:
        // Returns before the shared rounding, so an unknown operator leaves acc untouched.
        return;
    }
    acc = RoundToDecimals(decimals, method, acc);
}

long double Hypotenuse(long double a, long double b)
{
    const QString even = QStringLiteral("even");
    long double bb = b;
    // Squares and root stay unrounded, but the sum still follows RoundSum, which takes no decimals
    // argument.
    Apply(bb, u'P', 99, 2.0L, even, 18);
    long double acc = a;
    Apply(acc, u'P', 99, 2.0L, even, 18);
    Apply(acc, u'+', 99, bb, even, 18);
    Apply(acc, u'R', 99, 2.0L, even, 18);
    return acc;
}

} // namespace

TExprDecimalRoutines DigitRecordRoutines()
{
    TExprDecimalRoutines r;
    r.RoundSumToOperands = RoundSum;
    r.ApplyOperator = Apply;
    r.RoundHalfEven = RoundEven;
    r.RoundHalfUp = RoundUp;
    r.TruncateToDecimals = Truncate;
    r.Hypotenuse = Hypotenuse;
    return r;
}

} // namespace ExprTest
