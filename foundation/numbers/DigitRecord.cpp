#include "DigitRecord.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace DigitRecord {

namespace {

locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

void Trim(TDigitRecord &rec)
{
    std::string &d = rec.Digits;
    size_t lead = d.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.clear();
        rec.Exponent = 0;
        return;
    }
    if (lead > 0) {
        d.erase(0, lead);
        rec.Exponent -= static_cast<int>(lead);
    }
    size_t last = d.find_last_not_of('0');
    d.erase(last + 1);
}

// The exponent of the largest finite value's record, 0.118...E4933.
constexpr int TopExponent = std::numeric_limits<long double>::max_exponent10 + 1;

// A record beyond the largest finite value, which no scanner reads back.
bool BeyondRange(const TDigitRecord &rec)
{
    if (!rec.Finite || rec.Digits.empty() || rec.Exponent < TopExponent)
        return false;
    return rec.Exponent > TopExponent || std::isinf(ToValue(rec));
}

// The first `significant` digits of a magnitude at the top of the range,
// cut, not rounded. Every digit of such a value is printed first (it is a
// whole number of at most 4933 digits).
TDigitRecord CutAtTheTop(long double a, int significant)
{
    std::string text(5000, '\0');
    auto res = std::to_chars(text.data(), text.data() + text.size(), a, std::chars_format::scientific,
                             TopExponent + 8);
    text.resize(static_cast<size_t>(res.ptr - text.data()));
    const size_t e = text.find('e');
    TDigitRecord rec;
    for (size_t i = 0; i < e && static_cast<int>(rec.Digits.size()) < significant; ++i)
        if (text[i] != '.')
            rec.Digits.push_back(text[i]);
    rec.Exponent = std::atoi(text.c_str() + e + 1) + 1;
    Trim(rec);
    return rec;
}

// Keeps `keep` leading digits of the record, rounding the rest away. When
// `even` is set a tie rounds to the even digit, else away from zero. A
// rounding up that would pass the largest finite value cuts instead.
TDigitRecord RoundAt(const TDigitRecord &rec, long keep, bool even)
{
    if (!rec.Finite || rec.Digits.empty())
        return rec;
    TDigitRecord out = rec;
    const std::string &d = rec.Digits;
    if (keep >= static_cast<long>(d.size()))
        return out;
    if (keep < 0) {
        out.Digits.clear();
        out.Exponent = 0;
        return out;
    }
    bool up;
    char first = d[static_cast<size_t>(keep)];
    if (first > '5') {
        up = true;
    } else if (first < '5') {
        up = false;
    } else {
        bool moreAfter = d.find_first_not_of('0', static_cast<size_t>(keep) + 1) != std::string::npos;
        if (moreAfter || !even)
            up = true;
        else
            up = keep > 0 && ((d[static_cast<size_t>(keep) - 1] - '0') % 2 == 1);
    }
    out.Digits = d.substr(0, static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && out.Digits[static_cast<size_t>(i)] == '9') {
            out.Digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            out.Digits.insert(out.Digits.begin(), '1');
            out.Exponent += 1;
        } else {
            out.Digits[static_cast<size_t>(i)] += 1;
        }
        if (BeyondRange(out)) {
            out.Digits = d.substr(0, static_cast<size_t>(keep));
            out.Exponent = rec.Exponent;
        }
    }
    Trim(out);
    if (out.Digits.empty())
        out.Negative = rec.Negative;
    return out;
}

constexpr unsigned long long PowersOfTen[] = {1ULL,
                                              10ULL,
                                              100ULL,
                                              1000ULL,
                                              10000ULL,
                                              100000ULL,
                                              1000000ULL,
                                              10000000ULL,
                                              100000000ULL,
                                              1000000000ULL,
                                              10000000000ULL,
                                              100000000000ULL,
                                              1000000000000ULL,
                                              10000000000000ULL,
                                              100000000000000ULL,
                                              1000000000000000ULL,
                                              10000000000000000ULL,
                                              100000000000000000ULL,
                                              1000000000000000000ULL,
                                              10000000000000000000ULL};

// The digits of a magnitude from 1 up to 1E18 straight from its binary
// mantissa: a = m * 2^-shift, so a * 10^k = (m * 10^k) >> shift with an exact
// remainder that decides the rounding, ties to even. False for any other
// magnitude, or when fewer digits are wanted than the integer part has.
bool MakeExactly(long double a, int significant, TDigitRecord &rec)
{
    if (!(a >= 1.0L) || a >= 1e18L)
        return false;
    // The 80-bit format: a 64-bit significand with its integer bit, then a
    // 15-bit exponent biased by 16383; a = m * 2^(e - 16383 - 63).
    unsigned long long m = 0;
    unsigned short biased = 0;
    std::memcpy(&m, &a, sizeof m);
    std::memcpy(&biased, reinterpret_cast<const char *>(&a) + sizeof m, sizeof biased);
    const int exp2 = (biased & 0x7fff) - 16382; // a = (m / 2^64) * 2^exp2
    const int shift = 64 - exp2; // 4 .. 63 here
    const unsigned long long whole = m >> shift;
    int intDigits = 1;
    while (intDigits < 19 && whole >= PowersOfTen[static_cast<size_t>(intDigits)])
        ++intDigits;
    const int k = significant - intDigits;
    if (k < 0)
        return false;
    const unsigned long long scale = PowersOfTen[static_cast<size_t>(k)];
    const unsigned __int128 product = static_cast<unsigned __int128>(m) * scale;
    unsigned long long q = static_cast<unsigned long long>(product >> shift);
    const unsigned __int128 rest = product - (static_cast<unsigned __int128>(q) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0))
        ++q;
    int exponent = intDigits;
    unsigned long long limit = scale;
    for (int i = 0; i < intDigits; ++i)
        limit *= 10;
    if (q == limit) { // rounded up to the next power of ten
        q = 1;
        ++exponent;
    }
    while (q % 10 == 0) // the trailing zeros Trim would drop
        q /= 10;
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, q);
    rec.Digits.assign(buf, res.ptr);
    rec.Exponent = exponent;
    Trim(rec);
    return true;
}

} // namespace

TDigitRecord Make(long double value, int significant)
{
    TDigitRecord rec;
    if (!std::isfinite(value)) {
        rec.Finite = false;
        rec.Negative = std::signbit(value);
        return rec;
    }
    if (significant < 1)
        significant = 1;
    if (significant > MaxDigits)
        significant = MaxDigits;
    rec.Negative = std::signbit(value);
    if (value == 0.0L)
        return rec;
    if (MakeExactly(std::fabs(value), significant, rec))
        return rec;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                             std::chars_format::scientific, significant - 1);
    std::string text(buf, res.ptr);
    // text is "d[.ddd]e[+-]XX"
    size_t e = text.find('e');
    std::string mant = text.substr(0, e);
    int exp10 = std::atoi(text.c_str() + e + 1);
    for (char c : mant)
        if (c != '.')
            rec.Digits.push_back(c);
    rec.Exponent = exp10 + 1;
    Trim(rec);
    if (BeyondRange(rec)) { // rounded up past the largest value
        const bool negative = rec.Negative;
        rec = CutAtTheTop(std::fabs(value), significant);
        rec.Negative = negative;
    }
    return rec;
}

TDigitRecord RoundSignificant(const TDigitRecord &rec, int significant)
{
    return RoundAt(rec, significant, false);
}

TDigitRecord RoundDecimals(const TDigitRecord &rec, int decimals)
{
    return RoundAt(rec, static_cast<long>(rec.Exponent) + decimals, false);
}

TDigitRecord RoundDecimalsEven(const TDigitRecord &rec, int decimals)
{
    return RoundAt(rec, static_cast<long>(rec.Exponent) + decimals, true);
}

std::string ToAsciiScientific(const TDigitRecord &rec)
{
    if (!rec.Finite)
        return rec.Negative ? "-inf" : "inf";
    if (rec.Digits.empty())
        return rec.Negative ? "-0" : "0";
    std::string s;
    if (rec.Negative)
        s += '-';
    s += "0.";
    s += rec.Digits;
    s += 'e';
    s += std::to_string(rec.Exponent);
    return s;
}

std::string ToPlainFixed(const TDigitRecord &rec)
{
    if (!rec.Finite)
        return rec.Negative ? "-inf" : "inf";
    if (rec.Digits.empty())
        return "0";
    std::string s;
    if (rec.Negative)
        s += '-';
    const std::string &d = rec.Digits;
    const long n = static_cast<long>(d.size());
    const long x = rec.Exponent;
    if (x <= 0) {
        s += "0.";
        s.append(static_cast<size_t>(-x), '0');
        s += d;
    } else if (x >= n) {
        s += d;
        s.append(static_cast<size_t>(x - n), '0');
    } else {
        s += d.substr(0, static_cast<size_t>(x));
        s += '.';
        s += d.substr(static_cast<size_t>(x));
    }
    return s;
}

long double ToValueByText(const TDigitRecord &rec)
{
    if (!rec.Finite)
        return rec.Negative ? -HUGE_VALL : HUGE_VALL;
    std::string s = ToAsciiScientific(rec);
    return strtold_l(s.c_str(), nullptr, CLocale());
}

long double ToValue(const TDigitRecord &rec)
{
    // Up to 18 digits are an exact integer q, and 10^k up to 10^27 is exact:
    // q * 10^k or q / 10^-k is then one correctly rounded operation, the
    // value the text route reads.
    constexpr int ExactPowers = 27;
    const int n = static_cast<int>(rec.Digits.size());
    const long k = static_cast<long>(rec.Exponent) - n;
    if (!rec.Finite || n > MaxDigits || k > ExactPowers || k < -ExactPowers)
        return ToValueByText(rec);
    if (n == 0)
        return rec.Negative ? -0.0L : 0.0L;
    unsigned long long q = 0;
    for (const char c : rec.Digits) {
        if (c < '0' || c > '9')
            return ToValueByText(rec);
        q = q * 10 + static_cast<unsigned>(c - '0');
    }
    long double p = 1.0L;
    for (long i = 0; i < (k < 0 ? -k : k); ++i)
        p *= 10.0L;
    const long double signedQ = rec.Negative ? -static_cast<long double>(q) : static_cast<long double>(q);
    return k < 0 ? signedQ / p : signedQ * p;
}

} // namespace DigitRecord
