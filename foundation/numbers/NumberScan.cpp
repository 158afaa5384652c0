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
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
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
        while (i < n && IsDigit(text.at(i)) && exponent < 500)
            exponent = exponent * 10 + (text.at(i++).unicode() - u'0');
    }
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i != n)
        return false;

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
    if (end == text || *end != '\0')
        return false;
    if (std::isinf(v) || std::isnan(v))
        return false;
    value = v;
    return true;
}

} // namespace NumberScan
