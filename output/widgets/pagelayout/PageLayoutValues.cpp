/*
 * Converts typed margin and column-group text to numbers, and margin values back to text. A margin
 * is cut at its first blank, screened character by character, converted and then checked against
 * its range. The out parameters are written only on success. The unit that formatting appends
 * follows two blanks, so the cut drops it when the text is read back.
 */
#include "PageLayoutValues.h"

#include "DigitRecord.h"
#include "LocaleInfo.h"
#include "NumberScan.h"

#include <cmath>
#include <string>
#include <limits>

namespace PageLayoutValues {

QString NumberPartOf(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

bool MarginValue(const QString &text, QChar decimalSeparator, long double limit, long double &value)
{
    const QString number = NumberPartOf(text);
    if (number.isEmpty())
        return false;
    int digits = 0;
    int separators = 0;
    for (const QChar c : number) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == decimalSeparator)
            ++separators;
        else
            return false;
    }
    // "5" and ".5" pass with a point as separator, a lone "." does not. Signs and exponents have
    // already been turned away in the loop.
    if (digits == 0 || separators > 1)
        return false;
    long double scanned = 0.0L;
    if (!NumberScan::TextToFloat(number, scanned, decimalSeparator) || !std::isfinite(scanned))
        return false;
    if (scanned < 0.0L || scanned > limit)
        return false;
    value = scanned;
    return true;
}

QString FormatMargin(long double value, int unit)
{
    const int decimals = unit == 1 ? 1 : 2;
    // Rounded on the 18-digit record, then written digit by digit: never in
    // exponent form, whatever binary tail the value has.
    const DigitRecord::TDigitRecord rounded = DigitRecord::RoundDecimals(DigitRecord::Make(value), decimals);
    std::string plain = rounded.Finite ? DigitRecord::ToPlainFixed(rounded) : std::string("0");
    if (rounded.IsZero())
        plain = "0";
    const std::size_t point = plain.find('.');
    std::string whole = point == std::string::npos ? plain : plain.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : plain.substr(point + 1);
    // Pads the fraction with zeros: 1.5 inches has the fraction "5", which becomes "50" and gives
    // "1.50  in.".
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    if (whole.empty() || whole == "-")
        whole += '0';
    if (whole == "-0")
        whole = "0";
    const QString number = QString::fromLatin1(whole) + LocaleInfo::Locale().DecimalSeparator +
                           QString::fromLatin1(fraction);
    switch (unit) {
    case 0:
        return number + QStringLiteral("  in.");
    case 1:
        return number + QStringLiteral("  mm");
    default:
        return number;
    }
}

bool ColGroupValue(const QString &text, qint32 &value)
{
    if (text.isEmpty())
        return false;
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c.unicode() - u'0');
        // Checked after each digit, so number stays far below the qint64 limit however long the
        // text is.
        if (number > std::numeric_limits<qint32>::max())
            return false;
    }
    value = number < 1 ? 1 : static_cast<qint32>(number);
    return true;
}

} // namespace PageLayoutValues
