// Exact whole numbers of any size: the products behind factorials,
// combinations and permutations, and the interpolation between decimals,
// rounded to a long double only at the end.
#pragma once

#include <cstddef>
#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TExactNatural {
public:
    explicit TExactNatural(std::uint64_t value = 0);
    // From decimal digits ("120"); any other character counts as 0.
    static TExactNatural FromDecimalDigits(const std::string &digits);
    // From 64-bit words, least significant first.
    static TExactNatural FromWords(std::span<const std::uint64_t> words);

    void Multiply(std::uint32_t factor);
    void Multiply(const TExactNatural &factor);
    void MultiplyByPowerOfTen(int exponent);
    void Add(const TExactNatural &other);
    // Subtracts a number that is not larger.
    void SubtractSmaller(const TExactNatural &other);
    // Divides by a divisor the number is a multiple of; a remainder is
    // dropped.
    void DivideExactly(std::uint32_t divisor);
    // Divides by a divisor other than 0 and returns the remainder.
    std::uint32_t DivideWithRemainder(std::uint32_t divisor);
    std::strong_ordering operator<=>(const TExactNatural &other) const;
    bool operator==(const TExactNatural &other) const = default;
    bool IsZero() const { return m_limbs.empty(); }
    // The decimal digits, "" for zero.
    std::string DecimalDigits() const;
    // The count of binary digits: 0 for zero.
    std::size_t BitLength() const;
    // The long double nearest, ties to even; infinity beyond the range.
    long double ToLongDouble() const;

private:
    bool BitAt(std::size_t bit) const;
    bool AnyBitBelow(std::size_t bit) const;
    void Trim();

    std::vector<std::uint32_t> m_limbs; // least significant first, no leading zero limb
};
