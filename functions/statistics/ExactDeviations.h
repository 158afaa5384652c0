// A series' values taken as the decimals they show (18 significant digits)
// and scaled to one power of ten, so that their sum and each value's
// deviation from their mean are exact whole numbers: the mean and the
// moments about it then lose nothing to cancellation, however close the
// values lie together.
#pragma once

#include <span>
#include <vector>

class TExactDeviations {
public:
    using TWhole = __int128;

    // The values, and a further value whose deviation from their mean is
    // wanted too (not counted in the mean).
    explicit TExactDeviations(std::span<const long double> values, const long double *other = nullptr);

    // False when the values' digits span too many powers of ten for 127 bits
    // (or a value is not finite); nothing else may be asked then.
    bool Exact() const { return m_exact; }

    // The mean, rounded once.
    long double Mean() const;
    // Each value's deviation from the mean, and the further value's, as
    // n * x - (the sum of the values), in the scaled units: n such units
    // make one unit of the values' last common digit.
    const std::vector<TWhole> &Deviations() const { return m_deviations; }
    TWhole OtherDeviation() const { return m_otherDeviation; }
    // A sum of deviations raised to `power`, in the scaled units to that
    // power, converted to the values' own units.
    long double InValueUnits(long double sum, int power) const;

private:
    bool m_exact = false;
    int m_exponent = 0; // the values are whole multiples of 10 to this
    long double m_count = 0;
    TWhole m_sum = 0;
    std::vector<TWhole> m_deviations;
    TWhole m_otherDeviation = 0;
};
