/*
 * Keeps unit factors as reduced 128-bit fractions and turns them into a long double with a single
 * rounding. The constructor reduces what it is given to lowest terms, and Decimal and both
 * operators return through it, so equal ratios have equal members and the defaulted comparison
 * works. Multiply throws on a product past 128 bits instead of letting it wrap. ToLongDouble is
 * the one step that gives up exactness, so it belongs at the end of a calculation.
 */
#include "ExactRatio.h"

#include <cmath>
#include <limits>
#include <stdexcept>

// ToLongDouble rounds to 64 significant bits itself, so a narrower long double would round the
// value a second time.
static_assert(std::numeric_limits<long double>::digits == 64);

namespace {

using TInt = TExactRatio::TInt;

TInt Gcd(TInt a, TInt b)
{
    while (b != 0) {
        const TInt r = a % b;
        a = b;
        b = r;
    }
    return a;
}

TInt Multiply(TInt a, TInt b)
{
    TInt product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw std::overflow_error("exact ratio too large");
    return product;
}

int BitLength(TInt value)
{
    int bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

} // namespace

TExactRatio::TExactRatio(TInt numerator, TInt denominator)
{
    if (denominator == 0)
        throw std::domain_error("exact ratio with a zero denominator");
    // A zero numerator becomes 0/1 whatever the denominator, so all zeros compare equal; 6/4
    // becomes 3/2.
    const TInt g = numerator == 0 ? denominator : Gcd(numerator, denominator);
    m_num = numerator / g;
    m_den = denominator / g;
}

TExactRatio TExactRatio::Decimal(std::string_view text)
{
    TInt num = 0;
    TInt den = 1;
    bool point = false;
    bool digits = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            num = Multiply(num, 10) + static_cast<TInt>(c - '0');
            if (point)
                den = Multiply(den, 10);
        } else {
            throw std::invalid_argument("not a decimal");
        }
    }
    if (!digits)
        throw std::invalid_argument("not a decimal");
    // "0.3048" arrives here as 3048/10000 and is stored as 381/1250.
    return TExactRatio(num, den);
}

TExactRatio TExactRatio::operator*(const TExactRatio &other) const
{
    // Cross-reduce first so that the products stay as small as they can.
    const TInt g1 = m_num == 0 ? 1 : Gcd(m_num, other.m_den);
    const TInt g2 = other.m_num == 0 ? 1 : Gcd(other.m_num, m_den);
    return TExactRatio(Multiply(m_num / g1, other.m_num / g2), Multiply(m_den / g2, other.m_den / g1));
}

TExactRatio TExactRatio::operator/(const TExactRatio &other) const
{
    // Multiplies by the reciprocal; a zero divisor makes the constructor raise std::domain_error.
    return *this * TExactRatio(other.m_den, other.m_num);
}

long double TExactRatio::ToLongDouble() const
{
    if (m_num == 0)
        return 0.0L;
    // Long division, bit by bit, until 64 significant bits and the rounding
    // bit are known; whatever is left decides a tie.
    constexpr int Digits = 64;
    TInt whole = m_num / m_den;
    TInt rest = m_num % m_den;
    unsigned long long mantissa = 0;
    int taken = 0;    // significant bits in the mantissa
    int exponent = 0; // of the mantissa's last bit
    bool roundBit = false;
    bool sticky = false;
    const int wholeBits = BitLength(whole);
    for (int i = wholeBits - 1; i >= 0; --i) {
        const bool bit = ((whole >> i) & 1) != 0;
        if (taken < Digits) {
            mantissa = (mantissa << 1) | (bit ? 1u : 0u);
            ++taken;
            exponent = i;
        } else if (taken == Digits) {
            roundBit = bit;
            ++taken;
        } else {
            sticky = sticky || bit;
        }
    }
    // With the rounding bit already taken from the whole part, the fraction can only break a tie.
    if (taken > Digits) {
        sticky = sticky || rest != 0;
    } else {
        int position = 0;
        while (taken <= Digits) {
            // rest < denominator < 2^127, so twice the rest fits.
            rest <<= 1;
            --position;
            const bool bit = rest >= m_den;
            if (bit)
                rest -= m_den;
            // For 1/3 the bit at position -1 is skipped and the first one kept is at -2.
            if (taken == 0 && !bit)
                continue; // leading zeros of a ratio below one
            if (taken < Digits) {
                mantissa = (mantissa << 1) | (bit ? 1u : 0u);
                ++taken;
                exponent = position;
            } else {
                roundBit = bit;
                ++taken;
            }
        }
        sticky = rest != 0;
    }
    long double value = static_cast<long double>(mantissa);
    // Rounds up above half, and at exactly half only when the mantissa is odd.
    if (roundBit && (sticky || (mantissa & 1u) != 0)) {
        // May carry into a 65th bit; the long double holds 2^64 exactly.
        value += 1.0L;
    }
    return std::ldexp(value, exponent);
}
