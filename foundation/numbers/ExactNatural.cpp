/*
 * Stores a whole number as 32-bit limbs, lowest first, so that a limb product plus its carries
 * fits in 64 bits. Arithmetic changes the object in place, carrying or borrowing from limb to
 * limb. Zero is the empty vector, and size comparison, equality and BitLength rely on the top limb
 * being nonzero, so operations that may leave zeros on top end in Trim. ToLongDouble is the one
 * step that rounds.
 */
#include "ExactNatural.h"

#include <bit>
#include <cmath>

TExactNatural::TExactNatural(std::uint64_t value)
{
    while (value != 0) {
        m_limbs.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

TExactNatural TExactNatural::FromDecimalDigits(const std::string &digits)
{
    TExactNatural n;
    for (const char c : digits) {
        n.Multiply(10);
        // A character that is no digit still takes a decimal place: "1x2" becomes 102.
        n.Add(TExactNatural(c >= '0' && c <= '9' ? static_cast<std::uint64_t>(c - '0') : 0));
    }
    return n;
}

TExactNatural TExactNatural::FromWords(std::span<const std::uint64_t> words)
{
    TExactNatural n;
    n.m_limbs.reserve(2 * words.size());
    for (const std::uint64_t word : words) {
        n.m_limbs.push_back(static_cast<std::uint32_t>(word));
        n.m_limbs.push_back(static_cast<std::uint32_t>(word >> 32));
    }
    // A word below 2^32 leaves a zero upper limb: the single word 5 is pushed as 5, 0.
    n.Trim();
    return n;
}

void TExactNatural::Multiply(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : m_limbs) {
        const std::uint64_t p = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(p);
        carry = p >> 32;
    }
    if (carry != 0)
        m_limbs.push_back(static_cast<std::uint32_t>(carry));
    // A factor of 0 turns every limb to zero, which must become the empty vector for IsZero to
    // hold.
    Trim();
}

void TExactNatural::Multiply(const TExactNatural &factor)
{
    std::vector<std::uint32_t> product(m_limbs.size() + factor.m_limbs.size(), 0);
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < factor.m_limbs.size(); ++j) {
            // The largest case, (2^32 - 1)^2 + 2 * (2^32 - 1), is exactly 2^64 - 1, so this sum
            // cannot overflow.
            const std::uint64_t p =
                static_cast<std::uint64_t>(m_limbs[i]) * factor.m_limbs[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        // Earlier rows reach only the limb below this one, so the carry is stored, not added.
        product[i + factor.m_limbs.size()] = static_cast<std::uint32_t>(carry);
    }
    // Both operands stay untouched until here, so a number may be multiplied by itself.
    m_limbs = std::move(product);
    Trim();
}

void TExactNatural::MultiplyByPowerOfTen(int exponent)
{
    // The largest power of ten that fits in a limb: 10^11 takes one pass with it and a last factor
    // of 100. An exponent of 0 or less leaves the number as it is.
    constexpr std::uint32_t Billion = 1000000000u;
    for (; exponent >= 9; exponent -= 9)
        Multiply(Billion);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 10;
    Multiply(rest);
}

void TExactNatural::Add(const TExactNatural &other)
{
    if (m_limbs.size() < other.m_limbs.size())
        m_limbs.resize(other.m_limbs.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
        const std::uint64_t s = m_limbs[i] + carry + (i < other.m_limbs.size() ? other.m_limbs[i] : 0u);
        m_limbs[i] = static_cast<std::uint32_t>(s);
        carry = s >> 32;
    }
    if (carry != 0)
        m_limbs.push_back(static_cast<std::uint32_t>(carry));
}

void TExactNatural::SubtractSmaller(const TExactNatural &other)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
        // The lowest possible value is -2^32, so borrowing a single unit from the next limb is
        // enough. A borrow left after the top limb is dropped, which is why the other number must
        // not be larger.
        std::int64_t d = static_cast<std::int64_t>(m_limbs[i]) - borrow
                         - (i < other.m_limbs.size() ? static_cast<std::int64_t>(other.m_limbs[i]) : 0);
        borrow = d < 0 ? 1 : 0;
        if (d < 0)
            d += std::int64_t{1} << 32;
        m_limbs[i] = static_cast<std::uint32_t>(d);
    }
    Trim();
}

std::strong_ordering TExactNatural::operator<=>(const TExactNatural &other) const
{
    if (m_limbs.size() != other.m_limbs.size())
        return m_limbs.size() <=> other.m_limbs.size();
    for (std::size_t i = m_limbs.size(); i-- > 0;)
        if (m_limbs[i] != other.m_limbs[i])
            return m_limbs[i] <=> other.m_limbs[i];
    return std::strong_ordering::equal;
}

std::uint32_t TExactNatural::DivideWithRemainder(std::uint32_t divisor)
{
    std::uint64_t rest = 0;
    for (std::size_t i = m_limbs.size(); i-- > 0;) {
        // The remainder is below the divisor, so each partial quotient fits in 32 bits.
        const std::uint64_t current = (rest << 32) | m_limbs[i];
        m_limbs[i] = static_cast<std::uint32_t>(current / divisor);
        rest = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(rest);
}

void TExactNatural::DivideExactly(std::uint32_t divisor)
{
    DivideWithRemainder(divisor);
}

std::string TExactNatural::DecimalDigits() const
{
    // Nine digits at a time from the low end.
    TExactNatural rest = *this;
    std::string digits;
    while (!rest.IsZero()) {
        std::uint32_t chunk = rest.DivideWithRemainder(1000000000u);
        // Lower chunks are padded to nine digits, while the top one stops at its leading digit:
        // 1000000005 gives 5 and eight zeros, then 1, reversed at the end.
        for (int i = 0; i < 9 && (chunk != 0 || !rest.IsZero()); ++i) {
            digits.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    return std::string(digits.rbegin(), digits.rend());
}

std::size_t TExactNatural::BitLength() const
{
    if (m_limbs.empty())
        return 0;
    return 32 * m_limbs.size() - static_cast<std::size_t>(std::countl_zero(m_limbs.back()));
}

bool TExactNatural::BitAt(std::size_t bit) const
{
    // The caller keeps the bit below 32 times the limb count; there is no range check.
    return (m_limbs[bit / 32] >> (bit % 32)) & 1u;
}

bool TExactNatural::AnyBitBelow(std::size_t bit) const
{
    const std::size_t whole = bit / 32;
    for (std::size_t i = 0; i < whole; ++i)
        if (m_limbs[i] != 0)
            return true;
    const std::size_t part = bit % 32;
    // Testing the part first avoids reading past the last limb when the bit is a multiple of 32.
    return part != 0 && (m_limbs[whole] & ((1u << part) - 1u)) != 0;
}

void TExactNatural::Trim()
{
    while (!m_limbs.empty() && m_limbs.back() == 0)
        m_limbs.pop_back();
}

long double TExactNatural::ToLongDouble() const
{
    const std::size_t bits = BitLength();
    if (bits == 0)
        return 0.0L;
    if (bits > 16384 + 1) // beyond every exponent ldexp could still round into range
        return HUGE_VALL;
    const std::size_t shift = bits > 64 ? bits - 64 : 0;
    std::uint64_t mantissa = 0;
    for (std::size_t i = bits; i-- > shift;)
        mantissa = (mantissa << 1) | (BitAt(i) ? 1u : 0u);
    int shiftBy = static_cast<int>(shift);
    // Rounds up when the first dropped bit is set and either the mantissa is odd or a lower bit is
    // set. 2^64 + 1 is a tie on an even mantissa and stays 2^64; 2^64 + 3 goes up to 2^64 + 4.
    if (shift > 0 && BitAt(shift - 1) && ((mantissa & 1u) != 0 || AnyBitBelow(shift - 1))) {
        ++mantissa;
        if (mantissa == 0) { // carried out of 64 bits
            // 2^65 - 1 comes here: its mantissa of all ones wraps to 0 and is replaced by 2^63
            // with a shift of 2, giving 2^65.
            mantissa = std::uint64_t{1} << 63;
            ++shiftBy;
        }
    }
    // A 64-bit mantissa converts exactly, so the value is rounded only once.
    return std::ldexp(static_cast<long double>(mantissa), shiftBy);
}
