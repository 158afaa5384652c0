#include "qvGloPrc_stats.h"

#include "Exceptions.h"
#include "qvExArOp.h"
#include "qvGloPrc_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qvGloPrc {

namespace {

using TWide = unsigned __int128;
constexpr TWide ExactLimit = TWide{1} << 64; // long double holds every integer below

long long Magnitude(int v)
{
    return std::llabs(static_cast<long long>(v));
}

// A running product kept as an exact integer while it is below 2^64 (the
// step that passes 2^64 is still exact and rounds once), then as a long
// double.
class TRunningProduct {
public:
    void Multiply(long long factor)
    {
        if (Exact()) {
            m_integer *= static_cast<TWide>(factor);
            return;
        }
        m_float *= static_cast<long double>(factor);
        CheckRange();
    }

    // Multiplies by factor and divides by divisor; the exact part divides
    // exactly when the caller keeps the quotient whole. Dividing first keeps
    // the long double from overflowing before the result does.
    void MultiplyDivide(long long factor, long long divisor)
    {
        if (Exact()) {
            m_integer = m_integer * static_cast<TWide>(factor) / static_cast<TWide>(divisor);
            return;
        }
        m_float = m_float / static_cast<long double>(divisor) * static_cast<long double>(factor);
        CheckRange();
    }

    long double Value() const { return m_exact ? static_cast<long double>(m_integer) : m_float; }

private:
    // Whether the next step is still exact; below 2^64 a step of factors
    // under 2^32 cannot overflow 128 bits.
    bool Exact()
    {
        if (m_exact && m_integer >= ExactLimit) {
            m_exact = false;
            m_float = static_cast<long double>(m_integer);
        }
        return m_exact;
    }
    void CheckRange() const
    {
        if (!std::isfinite(m_float))
            throw EOverflow();
    }

    bool m_exact = true;
    TWide m_integer = 1;
    long double m_float = 1.0L;
};

} // namespace

long double FallingFactorial(int a, int b)
{
    const long long c = std::max(Magnitude(a), Magnitude(b));
    const long long count = c - std::min(Magnitude(a), Magnitude(b));
    TRunningProduct product;
    // Each factor is at least 2 but perhaps the last, so an overflow ends a
    // long product early.
    for (long long i = 0; i < count; ++i)
        product.Multiply(c - i);
    return product.Value();
}

long double Combinations(int a, int b)
{
    const long long n = std::max(Magnitude(a), Magnitude(b));
    const long long k = std::min(Magnitude(a), Magnitude(b));
    const long long m = std::min(k, n - k);
    TRunningProduct product;
    // After step i the product is C(n - m + i, i), a whole number; every
    // step at least doubles it, so an overflow ends a long product early.
    for (long long i = 1; i <= m; ++i)
        product.MultiplyDivide(n - m + i, i);
    return product.Value();
}

long double Permutations(int a, int b)
{
    const long long n = std::max(Magnitude(a), Magnitude(b));
    const long long k = std::min(Magnitude(a), Magnitude(b));
    TRunningProduct product;
    for (long long i = 0; i < k; ++i)
        product.Multiply(n - i);
    return product.Value();
}

void ModesOfValues(const TDoubleArray &data, TFunctionParams &params, long double &value, QString &text)
{
    value = 0.0L;
    text = QStringLiteral("none");
    if (data.empty())
        return;
    TDoubleArray sorted = data;
    std::sort(sorted.begin(), sorted.end());

    constexpr size_t MaxListed = 3;
    size_t best = 1;
    std::vector<long double> modes;
    bool more = false;
    for (size_t start = 0; start < sorted.size();) {
        size_t end = start + 1;
        while (end < sorted.size() && sorted[end] == sorted[start])
            ++end;
        const size_t run = end - start;
        if (run > 1 && run > best) {
            modes.assign(1, sorted[start]);
            best = run;
            more = false;
        } else if (run > 1 && run == best) {
            if (modes.size() < MaxListed)
                modes.push_back(sorted[start]);
            else
                more = true;
        }
        start = end;
    }
    if (modes.empty())
        return;

    const int decimals = params.DecimalPlaces;
    auto rounded = [&](long double v) { return qvExArOp::RoundToDecimals(decimals, params.RoundingMethod, v); };
    value = rounded(modes.front());
    params.StatisticsDecimalPlaces = decimals;
    QStringList parts;
    for (long double mode : modes)
        parts << FormatNumber(decimals, params.ShowThousandSeparators, params.ShowThousandthSeparators,
                              rounded(mode));
    if (more)
        parts << QStringLiteral("more");
    text = parts.join(QStringLiteral("  |  "));
}

int RankOfValue(const TDoubleArray &data, bool fromLowest, long double x)
{
    TDoubleArray sorted = data;
    std::sort(sorted.begin(), sorted.end());
    if (fromLowest) {
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), x);
        return at != sorted.end() && *at == x ? static_cast<int>(at - sorted.begin()) + 1 : 0;
    }
    const auto past = std::upper_bound(sorted.begin(), sorted.end(), x);
    return past != sorted.begin() && *(past - 1) == x ? static_cast<int>(sorted.end() - past) + 1 : 0;
}

} // namespace qvGloPrc
