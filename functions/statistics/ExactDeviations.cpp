#include "ExactDeviations.h"

#include "DigitRecord.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using TWhole = TExactDeviations::TWhole;
using TUnsigned = unsigned __int128;
using TWord = std::uint64_t;

// Scaled magnitudes stay below 10^36 and n times them below 2^125, so that
// no sum passes 127 bits and no deviation 126.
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

// --- Exact sums of powers --------------------------------------------------

// A fourth power of a deviation below 2^126 has at most 504 bits; a sum of
// fewer than 2^32 of them fits 536 bits and a sign.
constexpr std::size_t SumWords = 9;

// out = a * b for magnitudes of na and nb words; the product's word count
// without leading zero words.
std::size_t MultiplyWords(const TWord *a, std::size_t na, const TWord *b, std::size_t nb, TWord *out)
{
    std::fill(out, out + na + nb, TWord{0});
    for (std::size_t i = 0; i < na; ++i) {
        TUnsigned carry = 0;
        for (std::size_t j = 0; j < nb; ++j) {
            const TUnsigned t = static_cast<TUnsigned>(a[i]) * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<TWord>(t);
            carry = t >> 64;
        }
        out[i + nb] = static_cast<TWord>(carry);
    }
    std::size_t n = na + nb;
    while (n > 0 && out[n - 1] == 0)
        --n;
    return n;
}

// A signed sum in two's complement over SumWords words.
class TWideSum {
public:
    void Add(const TWord *magnitude, std::size_t n, bool negative)
    {
        n = std::min(n, SumWords);
        // The magnitude's words, then the carry or borrow through the rest.
        TWord carry = 0;
        std::size_t i = 0;
        for (; i < n; ++i)
            carry = AddWord(i, magnitude[i], carry, negative);
        for (; i < SumWords && carry != 0; ++i)
            carry = AddWord(i, 0, carry, negative);
    }

    TExactDeviations::TExactSum Exact() const
    {
        TExactDeviations::TExactSum sum;
        sum.Negative = (m_words.back() >> 63) != 0;
        std::array<TWord, SumWords> magnitude = m_words;
        if (sum.Negative) {
            TWord carry = 1;
            for (TWord &w : magnitude) {
                w = ~w + carry;
                carry = (carry != 0 && w == 0) ? 1 : 0;
            }
        }
        sum.Magnitude = TExactNatural::FromWords(magnitude);
        return sum;
    }

private:
    // Adds or subtracts one word and the carry or borrow into word i; the
    // carry or borrow out.
    TWord AddWord(std::size_t i, TWord m, TWord carry, bool negative)
    {
        const TWord w = m_words[i];
        if (negative) {
            m_words[i] = w - m - carry;
            return (w < m || (w == m && carry != 0)) ? 1 : 0;
        }
        const TUnsigned s = static_cast<TUnsigned>(w) + m + carry;
        m_words[i] = static_cast<TWord>(s);
        return static_cast<TWord>(s >> 64);
    }

    std::array<TWord, SumWords> m_words{};
};

TExactNatural MagnitudeOf(TWhole v)
{
    const TUnsigned m = v < 0 ? -static_cast<TUnsigned>(v) : static_cast<TUnsigned>(v);
    const TWord words[2] = {static_cast<TWord>(m), static_cast<TWord>(m >> 64)};
    return TExactNatural::FromWords(words);
}

// --- Rounding once -----------------------------------------------------------

// A lower bound of the decimal digits of n > 0.
long LeastDigits(const TExactNatural &n)
{
    return static_cast<long>(static_cast<double>(n.BitLength() - 1) * 0.30102) + 1;
}

int DigitsOf(std::uint32_t n)
{
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// magnitude * 10^exponent / (the product of the divisors, none 0) as a
// digit record of at least 27 significant digits, a last digit 1 standing
// for any rest: read back it is the long double nearest the quotient, or
// one next to it where a binary midpoint hides in the rest.
DigitRecord::TDigitRecord QuotientRecord(TExactNatural magnitude, bool negative,
                                         std::span<const std::uint32_t> divisors, long exponent)
{
    constexpr long Wanted = 27;
    constexpr std::size_t Kept = 40;
    DigitRecord::TDigitRecord rec;
    if (magnitude.IsZero())
        return rec;
    long divisorDigits = 0;
    for (const std::uint32_t d : divisors)
        divisorDigits += DigitsOf(d);
    const long shift = std::max(0L, Wanted + divisorDigits + 1 - LeastDigits(magnitude));
    magnitude.MultiplyByPowerOfTen(static_cast<int>(shift));
    bool rest = false;
    for (const std::uint32_t d : divisors)
        rest = magnitude.DivideWithRemainder(d) != 0 || rest;
    std::string digits = magnitude.DecimalDigits();
    rec.Exponent = static_cast<int>(static_cast<long>(digits.size()) + exponent - shift);
    if (digits.size() > Kept) {
        rest = rest || digits.find_first_not_of('0', Kept) != std::string::npos;
        digits.resize(Kept);
    }
    if (rest)
        digits.push_back('1');
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    rec.Digits = std::move(digits);
    rec.Negative = negative;
    return rec;
}

// The square root of a record's value (not negative): one rounding of the
// record's digits, one of the root, and the root's exact binary value moved
// by half the record's power of ten and rounded once more.
long double SquareRootOf(DigitRecord::TDigitRecord rec)
{
    if (rec.IsZero())
        return 0.0L;
    // 0.digits * 10^e = (0.digits * 10^(e - 2h)) * 10^(2h), e - 2h 0 or 1.
    const int half = rec.Exponent >= 0 ? rec.Exponent / 2 : -((1 - rec.Exponent) / 2);
    rec.Exponent -= 2 * half;
    const long double root = std::sqrt(DigitRecord::ToValue(rec));
    int binaryExponent = 0;
    const long double fraction = std::frexp(root, &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    // root = mantissa / 2^shift = mantissa * 5^shift / 10^shift
    const int shift = 64 - binaryExponent;
    TExactNatural digits(mantissa);
    constexpr std::uint32_t FivePower13 = 1220703125u;
    int fives = shift;
    for (; fives >= 13; fives -= 13)
        digits.Multiply(FivePower13);
    for (; fives > 0; --fives)
        digits.Multiply(5u);
    DigitRecord::TDigitRecord scaled;
    scaled.Digits = digits.DecimalDigits();
    scaled.Exponent = static_cast<int>(scaled.Digits.size()) - shift + half;
    while (!scaled.Digits.empty() && scaled.Digits.back() == '0')
        scaled.Digits.pop_back();
    return DigitRecord::ToValue(scaled);
}

} // namespace

TExactDeviations::TExactDeviations(std::span<const long double> values, const long double *other)
{
    if (values.empty() || values.size() > UINT32_MAX)
        return;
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
    m_count = static_cast<std::uint32_t>(values.size());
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
    if (!(largest * (static_cast<long double>(m_count) + 1.0L) < MaxScaledTotal))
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
    const std::uint32_t divisors[] = {m_count};
    return DigitRecord::ToValue(QuotientRecord(MagnitudeOf(m_sum), m_sum < 0, divisors, m_exponent));
}

TExactDeviations::TPowerSums TExactDeviations::PowerSums(int highest) const
{
    std::array<TWideSum, 4> sums;
    for (const TWhole d : m_deviations) {
        if (d == 0)
            continue;
        const bool negative = d < 0;
        const TUnsigned m = negative ? -static_cast<TUnsigned>(d) : static_cast<TUnsigned>(d);
        const TWord first[2] = {static_cast<TWord>(m), static_cast<TWord>(m >> 64)};
        const std::size_t n1 = first[1] != 0 ? 2 : 1;
        sums[0].Add(first, n1, false);
        if (highest < 2)
            continue;
        TWord square[4];
        const std::size_t n2 = MultiplyWords(first, n1, first, n1, square);
        sums[1].Add(square, n2, false);
        if (highest < 3)
            continue;
        TWord cube[6];
        sums[2].Add(cube, MultiplyWords(square, n2, first, n1, cube), negative);
        if (highest < 4)
            continue;
        TWord fourth[8];
        sums[3].Add(fourth, MultiplyWords(square, n2, square, n2, fourth), false);
    }
    TPowerSums exact;
    for (std::size_t i = 0; i < sums.size(); ++i)
        exact[i] = sums[i].Exact();
    return exact;
}

long double TExactDeviations::InValueUnits(const TExactSum &sum, int power, std::uint32_t divisor) const
{
    // Each deviation is n times its value in the values' last common digit.
    std::array<std::uint32_t, 5> divisors{};
    const int p = std::clamp(power, 1, 4);
    std::fill_n(divisors.begin(), p, m_count);
    divisors[static_cast<std::size_t>(p)] = divisor;
    return DigitRecord::ToValue(QuotientRecord(sum.Magnitude, sum.Negative,
                                               std::span(divisors).first(static_cast<std::size_t>(p) + 1),
                                               static_cast<long>(m_exponent) * p));
}

long double TExactDeviations::RootInValueUnits(const TExactSum &sumOfSquares, std::uint32_t divisor) const
{
    const std::uint32_t divisors[] = {m_count, m_count, divisor};
    return SquareRootOf(QuotientRecord(sumOfSquares.Magnitude, false, divisors, 2L * m_exponent));
}

long double TExactDeviations::OtherDeviation() const
{
    const std::uint32_t divisors[] = {m_count};
    return DigitRecord::ToValue(
        QuotientRecord(MagnitudeOf(m_otherDeviation), m_otherDeviation < 0, divisors, m_exponent));
}
