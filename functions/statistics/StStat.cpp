#include "StStat.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

EStStatError::EStStatError(int code) : ETallivorneError(StStat::StatErrorMessage(code)), m_code(code)
{
}

namespace StStat {

namespace {

using TLimbs = std::vector<std::uint32_t>; // little-endian magnitude

void MultiplySmall(TLimbs &limbs, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs) {
        const std::uint64_t p = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(p);
        carry = p >> 32;
    }
    if (carry != 0)
        limbs.push_back(static_cast<std::uint32_t>(carry));
}

bool BitAt(const TLimbs &limbs, std::size_t bit)
{
    return (limbs[bit / 32] >> (bit % 32)) & 1u;
}

// True when any bit below `bit` is set.
bool AnyBitBelow(const TLimbs &limbs, std::size_t bit)
{
    const std::size_t whole = bit / 32;
    for (std::size_t i = 0; i < whole; ++i)
        if (limbs[i] != 0)
            return true;
    const std::size_t part = bit % 32;
    return part != 0 && (limbs[whole] & ((1u << part) - 1u)) != 0;
}

// The long double nearest a big integer, ties to even.
long double ToLongDouble(const TLimbs &limbs)
{
    const std::size_t bits = 32 * limbs.size() - static_cast<std::size_t>(std::countl_zero(limbs.back()));
    const std::size_t shift = bits > 64 ? bits - 64 : 0;
    std::uint64_t mantissa = 0;
    for (std::size_t i = bits; i-- > shift;)
        mantissa = (mantissa << 1) | (BitAt(limbs, i) ? 1u : 0u);
    long shiftBy = static_cast<long>(shift);
    if (shift > 0 && BitAt(limbs, shift - 1) && ((mantissa & 1u) != 0 || AnyBitBelow(limbs, shift - 1))) {
        ++mantissa;
        if (mantissa == 0) { // carried out of 64 bits
            mantissa = std::uint64_t{1} << 63;
            ++shiftBy;
        }
    }
    return std::ldexp(static_cast<long double>(mantissa), static_cast<int>(shiftBy));
}

// Every factorial that fits, each rounded once from the exact product.
const std::array<long double, MaxFactorialArgument + 1> &FactorialTable()
{
    static const auto table = [] {
        std::array<long double, MaxFactorialArgument + 1> t{};
        TLimbs exact{1};
        t[0] = 1.0L;
        for (int n = 1; n <= MaxFactorialArgument; ++n) {
            MultiplySmall(exact, static_cast<std::uint32_t>(n));
            t[static_cast<std::size_t>(n)] = ToLongDouble(exact);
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
    if (n > MaxFactorialArgument)
        throw EOverflow();
    return FactorialTable()[static_cast<std::size_t>(n)];
}

float LogGamma(float x)
{
    if (!(x > 0.0f))
        RaiseStatError(ErrInvalidParameter);
    static constexpr double Coefficients[] = {76.18009172947146,     -86.50532032941677,
                                              24.01409824083091,     -1.231739572450155,
                                              0.1208650973866179E-2, -0.5395239384953E-5};
    const double xx = x;
    double t = xx + 5.5;
    t = t - (xx + 0.5) * std::log(t);
    double s = 1.000000000190015;
    double y = xx;
    for (double c : Coefficients) {
        y = y + 1.0;
        s = s + c / y;
    }
    const double result = -t + std::log(2.5066282746310005 * s / xx);
    if (!(std::fabs(result) <= std::numeric_limits<float>::max()))
        throw EOverflow();
    return static_cast<float>(result);
}

} // namespace StStat
