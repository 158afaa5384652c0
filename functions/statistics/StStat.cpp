/*
 * Computes moments, ranks, percentiles and normal-curve areas in long double, with the loss of
 * digits held down at each step. The data routines first try the exact decimal sums of
 * TExactDeviations and go to plain long double only when Exact() is false, so a result normally
 * carries one rounding. Position-based routines work on a sorted or partly sorted copy, which
 * leaves the caller's span untouched. Bad input leaves through RaiseStatError as an EStStatError
 * with a code, while range overflow and NaN in the number functions leave as EOverflow and
 * EInvalidOp. No data is shared between calls except the factorial table.
 */
#include "StStat.h"

#include "DigitRecord.h"
#include "ExactDeviations.h"
#include "ExactNatural.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

EStStatError::EStStatError(int code) : ETallivorneError(StStat::StatErrorMessage(code)), m_code(code)
{
}

namespace StStat {

namespace {

// Every factorial that fits, each rounded once from the exact product.
const std::array<long double, MaxFactorialArgument + 1> &FactorialTable()
{
    // The table is filled once, on the first call, and then shared; a function-local static is
    // initialized under the language's own lock, so concurrent first calls are in order.
    static const auto table = [] {
        std::array<long double, MaxFactorialArgument + 1> t{};
        TExactNatural exact(1);
        t[0] = 1.0L;
        for (int n = 1; n <= MaxFactorialArgument; ++n) {
            // The running product stays an exact integer and only its copy is rounded. Multiplying
            // the rounded entries instead would carry the error of each factorial into the next.
            exact.Multiply(static_cast<std::uint32_t>(n));
            t[static_cast<std::size_t>(n)] = exact.ToLongDouble();
        }
        return t;
    }();
    return table;
}

} // namespace

QString StatErrorMessage(int code)
{
    switch (code) {
    case ErrBadCount: return QStringLiteral("Unequal or bad counts of array elements");
    case ErrInvalidParameter: return QStringLiteral("Invalid parameter");
    case ErrNoConvergence: return QStringLiteral("no convergence in numerical routine");
    default: return QString();
    }
}

void RaiseStatError(int code)
{
    throw EStStatError(code);
}

long double Factorial(int n)
{
    if (n < 0)
        RaiseStatError(ErrInvalidParameter);
    // The limit must be tested before the table is indexed, since the table ends at
    // MaxFactorialArgument.
    if (n > MaxFactorialArgument)
        throw EOverflow();
    return FactorialTable()[static_cast<std::size_t>(n)];
}

long double LogGamma(long double x)
{
    // Written as a negated comparison so that a NaN, which fails every comparison, is refused
    // together with zero and the negatives.
    if (!(x > 0.0L))
        RaiseStatError(ErrInvalidParameter);
    const long double result = lgammal(x);
    // The logarithm itself exceeds the range for x near the top of long double, and that infinity
    // is reported as an overflow.
    if (!std::isfinite(result))
        throw EOverflow();
    return result;
}

long double Erfc(long double x)
{
    return std::erfc(x);
}

namespace {

constexpr long double Sqrt2 = 1.41421356237309504880168872420969808L;
constexpr long double InvSqrt2Pi = 0.398942280401432677939946059934381868L;

// The area below z, for z <= 0 (the lower tail without cancellation).
long double LowerTail(long double z)
{
    // For z = -1.96 this is half of erfc(1.386), about 0.025. Forming it as 1 minus the upper area
    // would cancel the leading digits and leave nothing of a very small tail.
    return 0.5L * std::erfc(-z / Sqrt2);
}

// A first guess of the z below which the area is p (0 < p <= 0.5), by a
// rational approximation good to about 1E-9 (Acklam's coefficients).
long double FirstGuess(long double p)
{
    static constexpr long double a[] = {-3.969683028665376e+01L, 2.209460984245205e+02L,
                                        -2.759285104469687e+02L, 1.383577518672690e+02L,
                                        -3.066479806614716e+01L, 2.506628277459239e+00L};
    static constexpr long double b[] = {-5.447609879822406e+01L, 1.615858368580409e+02L,
                                        -1.556989798598866e+02L, 6.680131188771972e+01L,
                                        -1.328068155288572e+01L};
    static constexpr long double c[] = {-7.784894002430293e-03L, -3.223964580411365e-01L,
                                        -2.400758277161838e+00L, -2.549732539343734e+00L,
                                        4.374664141464968e+00L,  2.938163982698783e+00L};
    static constexpr long double d[] = {7.784695709041462e-03L, 3.224671290700398e-01L,
                                        2.445134137142996e+00L, 3.754408661907416e+00L};
    // Below 0.02425 the area is nearly flat in z, so the fit there runs in q = sqrt(-2 ln p);
    // nearer the middle it runs in p - 0.5. Both branches give z <= 0 for this half of the curve.
    if (p < 0.02425L) {
        const long double q = std::sqrt(-2.0L * std::log(p));
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5])
               / ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0L);
    }
    const long double q = p - 0.5L;
    const long double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q
           / (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0L);
}

// The z <= 0 below which the area is p (0 < p <= 0.5): the first guess
// refined by Newton steps on the lower tail.
long double LowerTailInverse(long double p)
{
    // Each Newton step divides the error in area by the density, the slope of the area at z. The
    // guess is already close, so a few steps normally do; 50 is only a ceiling.
    long double z = FirstGuess(p);
    for (int i = 0; i < 50; ++i) {
        const long double density = InvSqrt2Pi * std::exp(-0.5L * z * z);
        // Far out in the tail the density can underflow to 0, and dividing by it would give no
        // usable step; the loop is left for the convergence error below.
        if (!(density > 0.0L))
            break;
        const long double step = (LowerTail(z) - p) / density;
        if (!std::isfinite(step))
            RaiseStatError(ErrNoConvergence);
        z -= step;
        // The tolerance is four epsilons, relative to z beyond 1 and absolute below it, so that a
        // z near 0 can still meet it. The last step may land just above 0, and the minimum brings
        // it back to the promised half.
        if (std::fabs(step) <= 4.0L * std::numeric_limits<long double>::epsilon() * std::max(1.0L, std::fabs(z)))
            return std::min(z, 0.0L);
    }
    RaiseStatError(ErrNoConvergence);
}

} // namespace

long double NormSDist(long double z)
{
    if (std::isnan(z))
        throw EInvalidOp();
    // The upper half comes from the symmetry of the curve: for z = 1.96 it is 1 - 0.025 = 0.975.
    // The tail function itself is called with z <= 0 only.
    return z <= 0.0L ? LowerTail(z) : 1.0L - LowerTail(-z);
}

long double NormSInv(long double p)
{
    if (!(p >= 0.0L && p <= 1.0L))
        RaiseStatError(ErrInvalidParameter);
    // These two areas belong to minus and plus infinity, which no iteration reaches.
    if (p == 0.0L || p == 1.0L)
        RaiseStatError(ErrNoConvergence);
    // The middle is answered directly so that it gives exactly 0 and not a tiny remainder of the
    // iteration.
    if (p == 0.5L)
        return 0.0L;
    // 1 - p is exact for p from 0.5 up.
    return p < 0.5L ? LowerTailInverse(p) : -LowerTailInverse(1.0L - p);
}

namespace {

void RequireValues(TValues data)
{
    if (data.empty())
        RaiseStatError(ErrBadCount);
}

// Within this of a whole number, a position counts as that whole number.
constexpr long double PositionTolerance = 1e-10L;

// A value as the decimal it shows: sign, digits and the power of ten of
// its last digit.
struct TShownDecimal {
    bool Negative = false;
    TExactNatural Digits;
    int Exponent = 0;
};

TShownDecimal ShownDecimal(long double value)
{
    const DigitRecord::TDigitRecord rec = DigitRecord::Make(value);
    TShownDecimal d;
    // A negative zero counts as plain zero, otherwise the sign tests in InterpolateExactly would
    // take it for a value below 0.
    d.Negative = rec.Negative && !rec.IsZero();
    d.Digits = TExactNatural::FromDecimalDigits(rec.Digits);
    // The record's exponent counts from in front of the first digit, this one belongs to the last
    // digit. For 12.5, digits 125 and exponent 2 become -1, that is 125 * 10^-1.
    d.Exponent = rec.Exponent - static_cast<int>(rec.Digits.size());
    return d;
}

// a + (b - a) * (n1 * k - i) for a <= b and n1 * k >= i, with a, b and k
// taken as the decimals they show, rounded once. False when it cannot be
// formed so.
bool InterpolateExactly(long double a, long double b, long double k, std::size_t n1, std::size_t i,
                        long double &value)
{
    // Infinite or NaN values have no decimal digits to work with, and n1 has to fit the 32-bit
    // factor that Multiply takes below.
    if (!std::isfinite(a) || !std::isfinite(b) || !(k > 0.0L && k < 1.0L) || n1 > UINT32_MAX)
        return false;
    const TShownDecimal fraction = ShownDecimal(k);
    const int shift = -fraction.Exponent; // k * 10^shift is whole
    if (shift <= 0)
        return false;
    // The position past i, in units of 10^-shift.
    TExactNatural past = fraction.Digits;
    // For k = 0.25 and n1 = 3 the digits 25 become 75 with shift 2, which is position 0.75. With i
    // = 0 nothing is taken off, so 75 hundredths of the step from a to b remain.
    past.Multiply(static_cast<std::uint32_t>(n1));
    TExactNatural whole(i);
    whole.MultiplyByPowerOfTen(shift);
    if (past < whole)
        return false;
    past.SubtractSmaller(whole);
    // a and b in units of their lower last digit.
    TShownDecimal low = ShownDecimal(a);
    TShownDecimal high = ShownDecimal(b);
    // A zero has no last digit that matters, so the other value's exponent decides. Otherwise the
    // lower exponent wins and both values can be scaled up to whole numbers.
    const int exponent = std::min(low.Digits.IsZero() ? high.Exponent : low.Exponent,
                                  high.Digits.IsZero() ? low.Exponent : high.Exponent);
    if (!low.Digits.IsZero())
        low.Digits.MultiplyByPowerOfTen(low.Exponent - exponent);
    if (!high.Digits.IsZero())
        high.Digits.MultiplyByPowerOfTen(high.Exponent - exponent);
    // b - a, not negative.
    TExactNatural step;
    // Only magnitudes are stored, so the signs decide how they combine. For -5 and -2 the step is
    // 5 - 2 = 3, for -2 and 3 it is 2 + 3 = 5. Because a <= b, the number subtracted is not the
    // larger one.
    if (low.Negative == high.Negative) {
        step = low.Negative ? low.Digits : high.Digits;
        step.SubtractSmaller(low.Negative ? high.Digits : low.Digits);
    } else {
        step = low.Digits;
        step.Add(high.Digits);
    }
    step.Multiply(past);
    // a * 10^shift + step, with its sign.
    TExactNatural sum = low.Digits;
    // The step was multiplied by a position in units of 10^-shift, so a has to be brought to the
    // same units before they are added. For a = 1, b = 2 and position 0.75 this gives 100 + 75 =
    // 175, or 1.75.
    sum.MultiplyByPowerOfTen(shift);
    bool negative = false;
    if (!low.Negative) {
        sum.Add(step);
    } else if (step >= sum) {
        // A negative a is overtaken by the step, so the result is zero or positive. The operands
        // are swapped because the subtraction needs the smaller number on the right.
        step.SubtractSmaller(sum);
        sum = step;
    } else {
        sum.SubtractSmaller(step);
        negative = true;
    }
    DigitRecord::TDigitRecord rec;
    rec.Digits = sum.DecimalDigits();
    rec.Negative = negative;
    // The exponent has to be taken from the digit count before the trailing zeros go: dropping
    // them shortens the digits but does not move the decimal point.
    rec.Exponent = static_cast<int>(rec.Digits.size()) + exponent - shift;
    while (!rec.Digits.empty() && rec.Digits.back() == '0')
        rec.Digits.pop_back();
    value = DigitRecord::ToValue(rec);
    return true;
}

} // namespace

std::vector<long double> SortedCopy(TValues data)
{
    std::vector<long double> sorted(data.begin(), data.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

long double ArrayMean(TValues data)
{
    // An empty set gives NaN here and not code 170; routines that must raise call RequireValues
    // first.
    if (data.empty())
        return std::numeric_limits<long double>::quiet_NaN();
    const TExactDeviations exact(data);
    if (exact.Exact())
        return exact.Mean();
    // Digits too far apart for the exact sum: in long double.
    const long double n = static_cast<long double>(data.size());
    long double sum = 0.0L;
    for (long double x : data)
        sum += x;
    // Values near the top of the range can overflow in the sum although their mean fits. Dividing
    // once is the better rounding, so the division of each value is kept for this case.
    if (std::isfinite(sum))
        return sum / n;
    // Values near the top of the range: their shares do not overflow.
    sum = 0.0L;
    for (long double x : data)
        sum += x / n;
    return sum;
}

long double AverageDeviation(TValues data)
{
    RequireValues(data);
    const TExactDeviations exact(data);
    // The sum for power p sits at index p - 1, so index 0 is the first power; the second argument
    // of InValueUnits names the same power.
    if (exact.Exact())
        return exact.InValueUnits(exact.PowerSums(1)[0], 1, exact.Count());
    const long double mean = ArrayMean(data);
    long double sum = 0.0L;
    for (long double x : data)
        sum += std::fabs(x - mean);
    return sum / static_cast<long double>(data.size());
}

long double SelectLargest(TValues data, int k)
{
    RequireValues(data);
    if (k < 1 || static_cast<size_t>(k) > data.size())
        RaiseStatError(ErrInvalidParameter);
    std::vector<long double> copy(data.begin(), data.end());
    const auto target = copy.begin() + (k - 1);
    // Only position k - 1 gets its final value, the rest stays unsorted, which is cheaper than a
    // full sort. Descending order makes k = 1 the largest.
    std::nth_element(copy.begin(), target, copy.end(), std::greater<long double>());
    return *target;
}

long double Median(TValues data)
{
    RequireValues(data);
    const int half = static_cast<int>(data.size() / 2);
    // With 5 values half is 2 and the third largest is the middle one. With 4 values the third and
    // second largest are averaged, through ArrayMean so that the pair is added exactly and cannot
    // overflow.
    if (data.size() % 2 != 0)
        return SelectLargest(data, half + 1);
    const std::array middle = {SelectLargest(data, half + 1), SelectLargest(data, half)};
    return ArrayMean(middle);
}

long double Mode(TValues data)
{
    RequireValues(data);
    const std::vector<long double> a = SortedCopy(data);
    long double best = a[0];
    size_t bestRun = 0;
    for (size_t start = 0; start < a.size();) {
        size_t end = start + 1;
        while (end < a.size() && a[end] == a[start])
            ++end;
        // Only a longer run replaces the best one. As the runs come in ascending order, 1, 2, 2,
        // 3, 3 keeps 2.
        if (end - start > bestRun) {
            best = a[start];
            bestRun = end - start;
        }
        start = end;
    }
    return best;
}

long double Percentile(TValues data, long double k)
{
    RequireValues(data);
    if (!(k >= 0.0L && k <= 1.0L))
        RaiseStatError(ErrInvalidParameter);
    const std::vector<long double> a = SortedCopy(data);
    // The position counts from 0 among n - 1 gaps: 5 values at k = 0.25 give position 1, 4 values
    // give 0.75, between the first and second.
    const long double p = static_cast<long double>(a.size() - 1) * k;
    const long double whole = std::floor(p);
    const size_t i = static_cast<size_t>(whole);
    // This test also takes k = 1, whose position is the last index, so the reads of a[i + 1] below
    // stay inside the array.
    if (p - whole < PositionTolerance)
        return a[i];
    if (whole + 1.0L - p < PositionTolerance)
        return a[i + 1];
    long double value = 0.0L;
    if (InterpolateExactly(a[i], a[i + 1], k, a.size() - 1, i, value))
        return value;
    return a[i] + (a[i + 1] - a[i]) * (p - whole);
}

long double PercentRank(TValues data, long double x)
{
    RequireValues(data);
    if (data.size() < 2)
        RaiseStatError(ErrBadCount);
    const std::vector<long double> a = SortedCopy(data);
    if (!(x >= a.front() && x <= a.back()))
        RaiseStatError(ErrInvalidParameter);
    // The index equals the number of values below x. For 10, 20, 30 and x = 20 it is 1, so the
    // rank is 1 / 2 = 0.5; for x = 25 it is 2, and 1 + 0.5 over 2 gives 0.75.
    const size_t lo = static_cast<size_t>(std::lower_bound(a.begin(), a.end(), x) - a.begin());
    const long double divisor = static_cast<long double>(a.size() - 1);
    // x is not below the smallest value, so index 0 can only mean equality. That return is what
    // lets the code below use lo - 1.
    if (a[lo] == x)
        return static_cast<long double>(lo) / divisor;
    // a[lo - 1] < x < a[lo]
    const long double below = static_cast<long double>(lo - 1);
    return (below + (x - a[lo - 1]) / (a[lo] - a[lo - 1])) / divisor;
}

int Rank(TValues data, bool fromFirst, long double x)
{
    RequireValues(data);
    const int n = static_cast<int>(data.size());
    if (fromFirst) {
        // The data are searched in the order given, so the position is a rank only if the caller
        // has sorted them. In 7, 5, 3 the value 5 is at 2 from the start and also 2 from the end.
        for (int i = 0; i < n; ++i)
            if (data[static_cast<size_t>(i)] == x)
                return i + 1;
    } else {
        for (int j = n - 1; j >= 0; --j)
            if (data[static_cast<size_t>(j)] == x)
                return n - j;
    }
    return 0;
}

long double TrimMean(TValues data, long double fraction)
{
    RequireValues(data);
    if (!(fraction >= 0.0L && fraction <= 1.0L))
        RaiseStatError(ErrInvalidParameter);
    const long double exact = static_cast<long double>(data.size()) * fraction;
    long double whole = std::floor(exact);
    if (whole + 1.0L - exact < PositionTolerance)
        whole += 1.0L;
    size_t count = static_cast<size_t>(whole);
    // An odd count is lowered so both ends lose the same number: 10 values at 0.3 would drop 3, so
    // 2 go, one at each end.
    if (count % 2 != 0)
        --count;
    if (count == 0)
        return ArrayMean(data);
    // With fraction 1 an even number of values leaves nothing and raises, while 5 values drop only
    // 4 and leave the middle one.
    if (count >= data.size())
        RaiseStatError(ErrBadCount);
    const std::vector<long double> a = SortedCopy(data);
    return ArrayMean(TValues(a).subspan(count / 2, a.size() - count));
}

long double TransferSign(long double a, long double b)
{
    // A negative zero passes b >= 0 and so gives a positive result.
    return b >= 0.0L ? std::fabs(a) : -std::fabs(a);
}

namespace {

// Equal values deviate by nothing, whatever the rounding of their mean.
bool AllEqual(TValues data)
{
    return std::adjacent_find(data.begin(), data.end(), std::not_equal_to<long double>()) == data.end();
}

} // namespace

namespace {

// The sums of the squares, cubes and fourth powers of the deviations from
// the mean in long double, for values whose digits lie too far apart for
// the exact sums.
TCentralMoments RoundedSumsOfDeviationPowers(TValues data)
{
    TCentralMoments sums;
    const long double mean = ArrayMean(data);
    long double deviations = 0.0L;
    for (long double x : data) {
        const long double d = x - mean;
        const long double d2 = d * d;
        sums.M2 += d2;
        sums.M3 += d2 * d;
        sums.M4 += d2 * d2;
        deviations += d;
    }
    // The sum of the deviations is 0 but for the rounding of the mean.
    sums.M2 = std::max(sums.M2 - deviations * deviations / static_cast<long double>(data.size()), 0.0L);
    return sums;
}

// The sum of squared deviations over divisor (1 to n); values that are
// not all equal. The exact deviations count fewer than 2^32 values.
long double SquaresOver(TValues data, std::size_t divisor)
{
    const TExactDeviations exact(data);
    if (exact.Exact())
        return exact.InValueUnits(exact.PowerSums(2)[1], 2, static_cast<std::uint32_t>(divisor));
    return RoundedSumsOfDeviationPowers(data).M2 / static_cast<long double>(divisor);
}

} // namespace

long double SumOfSquaredDeviations(TValues data)
{
    RequireValues(data);
    if (AllEqual(data))
        return 0.0L;
    return SquaresOver(data, 1);
}

long double SampleVariance(TValues data)
{
    RequireValues(data);
    // One value equals itself and arrives here with n - 1 = 0, which gives NaN: a sample variance
    // needs two values. With more values the quotient is 0.
    if (AllEqual(data))
        return 0.0L / static_cast<long double>(data.size() - 1);
    return SquaresOver(data, data.size() - 1);
}

long double PopulationVariance(TValues data)
{
    RequireValues(data);
    if (AllEqual(data))
        return 0.0L;
    return SquaresOver(data, data.size());
}

namespace {

// sqrt(sum of squared deviations / divisor); the squares are taken of
// exact deviations, else of deviations scaled by the largest, so that tiny
// and huge values neither underflow nor overflow.
long double ScaledDeviation(TValues data, std::size_t divisor)
{
    RequireValues(data);
    // This comes before the divisor is used, so a single value gives 0 although its sample divisor
    // is 0. Likewise the empty check above stops the wrapped n - 1 of an empty set.
    if (AllEqual(data))
        return 0.0L;
    const TExactDeviations exact(data);
    if (exact.Exact())
        return exact.RootInValueUnits(exact.PowerSums(2)[1], static_cast<std::uint32_t>(divisor));
    const long double mean = ArrayMean(data);
    long double scale = 0.0L;
    for (long double x : data)
        scale = std::max(scale, std::fabs(x - mean));
    if (!(scale > 0.0L) || !std::isfinite(scale))
        return scale > 0.0L ? scale : 0.0L;
    long double squares = 0.0L;
    long double deviations = 0.0L;
    for (long double x : data) {
        // After scaling, each deviation lies between -1 and 1, so the squares add up to n at most.
        // The scale is multiplied back after the root.
        const long double d = (x - mean) / scale;
        squares += d * d;
        deviations += d;
    }
    const long double sum = std::max(squares - deviations * deviations / static_cast<long double>(data.size()), 0.0L);
    return scale * std::sqrt(sum / static_cast<long double>(divisor));
}

} // namespace

long double SampleStdDeviation(TValues data)
{
    return ScaledDeviation(data, data.size() - 1);
}

long double PopulationStdDeviation(TValues data)
{
    return ScaledDeviation(data, data.size());
}

TCentralMoments CentralMoments(TValues data)
{
    RequireValues(data);
    TCentralMoments m;
    // Equal values leave the three moments at 0, so callers that divide by M2 have to handle that.
    if (AllEqual(data))
        return m;
    const TExactDeviations exact(data);
    if (exact.Exact()) {
        const TExactDeviations::TPowerSums sums = exact.PowerSums(4);
        m.M2 = exact.InValueUnits(sums[1], 2, exact.Count());
        m.M3 = exact.InValueUnits(sums[2], 3, exact.Count());
        m.M4 = exact.InValueUnits(sums[3], 4, exact.Count());
        return m;
    }
    const long double n = static_cast<long double>(data.size());
    m = RoundedSumsOfDeviationPowers(data);
    m.M2 /= n;
    m.M3 /= n;
    m.M4 /= n;
    return m;
}

long double DeviationFromMean(TValues data, long double x)
{
    RequireValues(data);
    // x is handed over with the data so that its digits share their common unit, and the
    // subtraction of the mean takes place before any rounding.
    const TExactDeviations exact(data, &x);
    if (exact.Exact())
        return exact.OtherDeviation();
    return x - ArrayMean(data);
}

} // namespace StStat
