#include "ExactDeviations.h"

#include "DigitRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using TWhole = TExactDeviations::TWhole;
using TUnsigned = unsigned __int128;

// Scaled magnitudes stay below 10^36 and n times them below 2^125, so that
// no sum or deviation passes 127 bits.
constexpr int MaxScaledDigits = 36;
constexpr long double MaxScaledTotal = 4.2e37L;

// A value as a whole number of units of 10 to `exponent`.
struct TDecimal {
    bool Negative = false;
    std::uint64_t Digits = 0; // at most 18 digits
    int DigitCount = 0;
    int Exponent = 0;
};

bool ToDecimal(long double value, TDecimal &out)
{
    if (!std::isfinite(value))
        return false;
    const DigitRecord::TDigitRecord rec = DigitRecord::Make(value);
    out = TDecimal{};
    if (rec.IsZero())
        return true;
    out.Negative = rec.Negative;
    for (const char c : rec.Digits)
        out.Digits = out.Digits * 10 + static_cast<unsigned>(c - '0');
    out.DigitCount = static_cast<int>(rec.Digits.size());
    out.Exponent = rec.Exponent - out.DigitCount;
    return true;
}

TUnsigned PowerOfTen(int n)
{
    TUnsigned p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// v times 10 to `exponent`, in two steps so that neither factor leaves the
// range where the product lies.
long double ScaledByPowerOfTen(long double v, long exponent)
{
    const long half = exponent / 2;
    v *= std::pow(10.0L, static_cast<long double>(half));
    return v * std::pow(10.0L, static_cast<long double>(exponent - half));
}

std::string DigitsOf(TUnsigned v)
{
    std::string s;
    while (v != 0) {
        s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    std::reverse(s.begin(), s.end());
    return s;
}

} // namespace

TExactDeviations::TExactDeviations(std::span<const long double> values, const long double *other)
{
    std::vector<TDecimal> decimals(values.size() + (other ? 1 : 0));
    bool any = false;
    int lowest = 0;
    for (std::size_t i = 0; i < decimals.size(); ++i) {
        if (!ToDecimal(i < values.size() ? values[i] : *other, decimals[i]))
            return;
        if (decimals[i].Digits != 0) {
            lowest = any ? std::min(lowest, decimals[i].Exponent) : decimals[i].Exponent;
            any = true;
        }
    }
    m_exponent = lowest;
    m_count = static_cast<long double>(values.size());
    std::vector<TWhole> scaled(decimals.size());
    long double largest = 0.0L;
    for (std::size_t i = 0; i < decimals.size(); ++i) {
        const TDecimal &d = decimals[i];
        if (d.Digits == 0)
            continue;
        const int shift = d.Exponent - lowest;
        if (d.DigitCount + shift > MaxScaledDigits)
            return;
        const TWhole magnitude = static_cast<TWhole>(static_cast<TUnsigned>(d.Digits) * PowerOfTen(shift));
        scaled[i] = d.Negative ? -magnitude : magnitude;
        largest = std::max(largest, static_cast<long double>(magnitude));
    }
    if (!(largest * (m_count + 1.0L) < MaxScaledTotal))
        return;
    for (std::size_t i = 0; i < values.size(); ++i)
        m_sum += scaled[i];
    const TWhole n = static_cast<TWhole>(values.size());
    m_deviations.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        m_deviations.push_back(n * scaled[i] - m_sum);
    if (other)
        m_otherDeviation = n * scaled.back() - m_sum;
    m_exact = true;
}

long double TExactDeviations::Mean() const
{
    // The quotient's digits, well past 18 significant ones, with a last 1
    // standing for any rest, read back once.
    constexpr std::size_t Wanted = 24;
    const TUnsigned n = static_cast<TUnsigned>(m_count);
    const TUnsigned magnitude = static_cast<TUnsigned>(m_sum < 0 ? -m_sum : m_sum);
    TUnsigned rest = magnitude % n;
    std::string digits = DigitsOf(magnitude / n);
    long exponent = static_cast<long>(digits.size()) + m_exponent;
    while (rest != 0 && digits.size() < Wanted) {
        rest *= 10;
        const int digit = static_cast<int>(rest / n);
        rest %= n;
        if (digits.empty() && digit == 0) {
            --exponent;
            continue;
        }
        digits.push_back(static_cast<char>('0' + digit));
    }
    if (rest != 0)
        digits.push_back('1');
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return 0.0L;
    DigitRecord::TDigitRecord rec;
    rec.Negative = m_sum < 0;
    rec.Digits = digits;
    rec.Exponent = static_cast<int>(exponent);
    return DigitRecord::ToValue(rec);
}

long double TExactDeviations::InValueUnits(long double sum, int power) const
{
    return ScaledByPowerOfTen(sum / std::pow(m_count, static_cast<long double>(power)),
                              static_cast<long>(m_exponent) * power);
}
