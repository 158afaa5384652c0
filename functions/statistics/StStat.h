// Numerical routines behind the statistical and combinatorial functions.
#pragma once

#include "Exceptions.h"

#include <QString>

#include <span>
#include <vector>

// Bad input to a statistics routine; carries the code and its message.
class EStStatError : public ETallivorneError {
public:
    explicit EStStatError(int code);
    int ErrorCode() const noexcept { return m_code; }

private:
    int m_code;
};

namespace StStat {

constexpr int ErrBadCount = 170;       // "Unequal or bad counts of array elements"
constexpr int ErrInvalidParameter = 171;
constexpr int ErrNoConvergence = 173;

// The largest n whose factorial fits a long double.
constexpr int MaxFactorialArgument = 1754;

QString StatErrorMessage(int code);
[[noreturn]] void RaiseStatError(int code);

// n! correctly rounded to the long double nearest the exact product.
// Raises code 171 for n < 0 and EOverflow above MaxFactorialArgument.
long double Factorial(int n);

// ln Gamma(x) in long double. Raises code 171 unless x > 0.
long double LogGamma(long double x);

// The complementary error function in long double.
long double Erfc(long double x);

// P(Z <= z) for the standard normal distribution; each tail is formed
// directly, so tiny areas keep their digits.
long double NormSDist(long double z);

// The z with NormSDist(z) = p, to the full long double precision. Raises
// code 171 for p outside 0..1 and code 173 for p of 0 or 1.
long double NormSInv(long double p);

// --- Data routines ----------------------------------------------------------
// The data are a series' values; no routine changes them. Each raises code
// 170 for an empty set.

using TValues = std::span<const long double>;

// The values sorted ascending, in a new array.
std::vector<long double> SortedCopy(TValues data);

// The mean (the caller makes sure there is a value). The values count as
// the decimals they show: the sum is exact and rounded once, unless their
// digits lie too many powers of ten apart.
long double ArrayMean(TValues data);
// The mean absolute deviation about the mean.
long double AverageDeviation(TValues data);
// The k-th largest value; code 171 unless 1 <= k <= n.
long double SelectLargest(TValues data, int k);
long double Median(TValues data);
// The value of the longest run of equal values, the smallest on a tie.
long double Mode(TValues data);
// Inclusive percentile with linear interpolation, k from 0 to 1 (else code
// 171).
long double Percentile(TValues data, long double k);
// The number of values below x, interpolated between neighbours, over
// n - 1: from 0 at the smallest value to 1 at the largest. Code 171 for x
// outside the values, code 170 for fewer than two values.
long double PercentRank(TValues data, long double x);
// The 1-based position of the first value equal to x from the start
// (fromFirst) or counted back from the end; 0 when none is equal.
int Rank(TValues data, bool fromFirst, long double x);
// The mean with the whole part of n * fraction values dropped, made even,
// half at each end; the count is judged with the percentile's tolerance, so
// that a fraction written in decimal drops what it says. Code 171 for a
// fraction outside 0..1, code 170 when nothing would be left.
long double TrimMean(TValues data, long double fraction);

// abs(a) with the sign of b (b >= 0 positive).
long double TransferSign(long double a, long double b);

// --- Moments, each about the mean in a second pass ---------------------------
// The deviations from the mean and the sums of their powers are exact (see
// ArrayMean); each result is rounded once from them, the roots twice.

// The sum of squared deviations from the mean.
long double SumOfSquaredDeviations(TValues data);
// Sum of squared deviations over n - 1, and over n.
long double SampleVariance(TValues data);
long double PopulationVariance(TValues data);
// The square roots of the two, formed with the deviations scaled, so that
// the squares of tiny or huge deviations neither underflow nor overflow.
long double SampleStdDeviation(TValues data);
long double PopulationStdDeviation(TValues data);
// The population moments m2, m3 and m4 about the mean.
struct TCentralMoments {
    long double M2 = 0, M3 = 0, M4 = 0;
};
TCentralMoments CentralMoments(TValues data);
// x minus the mean of the values, exact but for one rounding.
long double DeviationFromMean(TValues data, long double x);

} // namespace StStat
