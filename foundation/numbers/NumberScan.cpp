/*
 * Turns number texts into long double values without depending on the locale of the process.
 * TextToFloat scans the text by hand into a sign, integer digits, fraction digits and an exponent,
 * and hands these to ReadExactly, which settles short numbers with one multiplication or division.
 * What that refuses is put together again as plain ASCII and read by AsciiToFloat through the C
 * library. The caller's value is written only on success.
 */
#include "NumberScan.h"

#include "LocaleInfo.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace NumberScan {

namespace {

locale_t CLocale()
{
    // Created on the first call and kept for the life of the process, so callers must not free it.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

bool IsDigit(QChar c)
{
    // Only ASCII digits count; the scan narrows them to char, which digits of other scripts would
    // not survive.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Up to 18 significant digits are an exact integer q, and 10^k up to 10^27
// is exact: q * 10^k or q / 10^-k is then one correctly rounded operation,
// the value the C library reads. False for any other number.
bool ReadExactly(const std::string &sign, const std::string &intDigits, const std::string &fracDigits,
                 int exponent, long double &value)
{
    // Both limits need a long double with a 64-bit significand: q stays below 10^18, and 5^27,
    // about 7.45e18, is the odd factor of 10^27.
    constexpr int MaxExactDigits = 18;
    constexpr int ExactPowers = 27;
    const std::string *parts[] = {&intDigits, &fracDigits};
    unsigned long long q = 0;
    int digits = 0;    // significant digits taken into q
    int zeros = 0;     // zeros after the last nonzero digit taken, not yet in q
    for (const std::string *part : parts) {
        for (const char c : *part) {
            if (c == '0') {
                // Zeros wait until another nonzero digit follows: "105" reaches q as 105, but
                // "1200" gives q = 12 with two zeros left for the power.
                if (digits > 0)
                    ++zeros;
                continue;
            }
            if (digits + zeros + 1 > MaxExactDigits)
                return false;
            for (; zeros > 0; --zeros) {
                q *= 10;
                ++digits;
            }
            q = q * 10 + static_cast<unsigned>(c - '0');
            ++digits;
        }
    }
    const bool negative = !sign.empty();
    if (digits == 0) {
        value = negative ? -0.0L : 0.0L;
        return true;
    }
    // For "1.50" q is 15, one zero waits and there are two fraction digits, so k = 0 + 1 - 2 = -1
    // and the value is 15 / 10.
    const long k = static_cast<long>(exponent) + zeros - static_cast<long>(fracDigits.size());
    if (k > ExactPowers || k < -ExactPowers)
        return false;
    long double p = 1.0L;
    for (long i = 0; i < (k < 0 ? -k : k); ++i)
        p *= 10.0L;
    const long double signedQ = negative ? -static_cast<long double>(q) : static_cast<long double>(q);
    value = k < 0 ? signedQ / p : signedQ * p;
    return true;
}

} // namespace

bool TextToFloat(const QString &text, long double &value)
{
    return TextToFloat(text, value, LocaleInfo::Locale().DecimalSeparator);
}

bool TextToFloat(const QString &text, long double &value, QChar decimalSeparator)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == u' ')
        ++i;
    std::string ascii;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        if (text.at(i) == u'-')
            ascii += '-';
        ++i;
    }
    const qsizetype mantissaStart = i;
    std::string intDigits;
    while (i < n && IsDigit(text.at(i)))
        intDigits += static_cast<char>(text.at(i++).unicode());
    std::string fracDigits;
    if (i < n && text.at(i) == decimalSeparator) {
        ++i;
        while (i < n && IsDigit(text.at(i)))
            fracDigits += static_cast<char>(text.at(i++).unicode());
    }
    // The test is on the position, not on digits, so a lone decimal separator passes and reads as
    // 0.
    if (i == mantissaStart)
        return false; // nothing between the sign and what follows
    int exponent = 0;
    bool expNegative = false;
    if (i < n && (text.at(i) == u'E' || text.at(i) == u'e')) {
        ++i;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
            expNegative = text.at(i) == u'-';
            ++i;
        }
        // The bound keeps the exponent at 4999 or less. Of "5000" the last 0 is left over and
        // fails the end test. An "E" without digits means exponent 0.
        while (i < n && IsDigit(text.at(i)) && exponent < 500)
            exponent = exponent * 10 + (text.at(i++).unicode() - u'0');
    }
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i != n)
        return false;

    if (ReadExactly(ascii, intDigits, fracDigits, expNegative ? -exponent : exponent, value))
        return true;
    ascii += intDigits.empty() ? std::string("0") : intDigits;
    if (!fracDigits.empty()) {
        ascii += '.';
        ascii += fracDigits;
    }
    ascii += 'e';
    if (expNegative)
        ascii += '-';
    ascii += std::to_string(exponent);
    return AsciiToFloat(ascii.c_str(), value);
}

bool AsciiToFloat(const char *text, long double &value)
{
    char *end = nullptr;
    errno = 0;
    long double v = strtold_l(text, &end, CLocale());
    // The whole text must be used up, not just a leading number.
    if (end == text || *end != '\0')
        return false;
    // Overflow comes back as infinity; this also refuses the words "inf" and "nan", which strtold
    // accepts.
    if (std::isinf(v) || std::isnan(v))
        return false;
    value = v;
    return true;
}

} // namespace NumberScan
