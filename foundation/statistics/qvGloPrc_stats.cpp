#include "qvGloPrc_stats.h"

#include "Exceptions.h"
#include "ExactNatural.h"
#include "qvExArOp.h"
#include "qvGloPrc_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qvGloPrc {

namespace {

long long Magnitude(int v)
{
    return std::llabs(static_cast<long long>(v));
}

// Past this many binary digits a product is beyond the number range.
constexpr std::size_t RangeBits = 16385;

// A running product kept exactly and rounded once at the end, so that a
// long product of factors gives the long double nearest its value.
class TRunningProduct {
public:
    void Multiply(long long factor) { MultiplyDivide(factor, 1); }

    // Multiplies by factor and divides by divisor; the caller keeps the
    // quotient whole. Products only grow, so one beyond the range ends the
    // computation.
    void MultiplyDivide(long long factor, long long divisor)
    {
        m_value.Multiply(static_cast<std::uint32_t>(factor));
        if (divisor != 1)
            m_value.DivideExactly(static_cast<std::uint32_t>(divisor));
        if (m_value.BitLength() > RangeBits)
            throw EOverflow();
    }

    long double Value() const
    {
        const long double v = m_value.ToLongDouble();
        if (!std::isfinite(v))
            throw EOverflow();
        return v;
    }

private:
    TExactNatural m_value{1};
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
    // Steps whose factors and divisors fit 32 bits together go as one.
    constexpr long long Limit = 1LL << 32;
    for (long long i = 1; i <= m;) {
        long long factor = n - m + i;
        long long divisor = i;
        for (++i; i <= m && factor * (n - m + i) < Limit && divisor * i < Limit; ++i) {
            factor *= n - m + i;
            divisor *= i;
        }
        product.MultiplyDivide(factor, divisor);
    }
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
