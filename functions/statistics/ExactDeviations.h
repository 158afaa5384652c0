// A series' values taken as the decimals they show (18 significant digits)
// and scaled to one power of ten, so that their sum and each value's
// deviation from their mean are exact whole numbers: the mean, the sums of
// the deviations' powers and the moments about the mean then lose nothing
// to cancellation or to the width of a long double, and each result is
// rounded once.
#pragma once

#include "ExactNatural.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class TExactDeviations {
public:
    using TWhole = __int128;

    // An exact whole number with its sign.
    struct TExactSum {
        TExactNatural Magnitude;
        bool Negative = false;
    };
    // The sums over the deviations of their absolute values (index 0) and of
    // their squares, cubes and fourth powers (indexes 1 to 3).
    using TPowerSums = std::array<TExactSum, 4>;

    // The values, and a further value whose deviation from their mean is
    // wanted too (not counted in the mean).
    explicit TExactDeviations(std::span<const long double> values, const long double *other = nullptr);

    // False when the values' digits span too many powers of ten for 127 bits
    // (or a value is not finite); nothing else may be asked then.
    bool Exact() const { return m_exact; }

    // The mean, rounded once.
    long double Mean() const;
    // The sums of the deviations' powers up to `highest` (1 to 4), exact;
    // the higher ones are left zero.
    TPowerSums PowerSums(int highest) const;
    // A sum of the deviations' powers (of their absolute values for power
    // 1) over `divisor` (not 0), in the values' own units to that power,
    // rounded once: the sum of squares over n - 1 is the sample variance.
    long double InValueUnits(const TExactSum &sum, int power, std::uint32_t divisor) const;
    // The square root of the sum of squares over `divisor`, in the values'
    // own units: within a unit of the last binary digit.
    long double RootInValueUnits(const TExactSum &sumOfSquares, std::uint32_t divisor) const;
    // The further value's deviation from the mean, rounded once.
    long double OtherDeviation() const;
    // The count of values.
    std::uint32_t Count() const { return m_count; }

private:
    bool m_exact = false;
    int m_exponent = 0; // the values are whole multiples of 10 to this
    std::uint32_t m_count = 0;
    TWhole m_sum = 0;
    // Each value's deviation from the mean as n * x - (the sum of the
    // values), in the scaled units: n such units make one unit of the
    // values' last common digit.
    std::vector<TWhole> m_deviations;
    TWhole m_otherDeviation = 0;
};
