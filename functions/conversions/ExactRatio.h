// An exact positive ratio of two integers, for the unit factors: products
// and quotients stay exact, and only the final value is rounded to the
// nearest long double.
#pragma once

#include <string_view>

class TExactRatio {
public:
    using TInt = unsigned __int128;

    constexpr TExactRatio() = default;
    // Raises std::domain_error for a zero denominator.
    TExactRatio(TInt numerator, TInt denominator);
    // A decimal written with digits and at most one point ("0.3048").
    // Raises std::invalid_argument for any other text.
    static TExactRatio Decimal(std::string_view text);

    TInt Numerator() const { return m_num; }
    TInt Denominator() const { return m_den; }

    // Raise std::overflow_error when a reduced result does not fit.
    TExactRatio operator*(const TExactRatio &other) const;
    TExactRatio operator/(const TExactRatio &other) const;
    bool operator==(const TExactRatio &) const = default;

    // The long double nearest to the ratio, ties to even.
    long double ToLongDouble() const;

private:
    TInt m_num = 0;
    TInt m_den = 1;
};
