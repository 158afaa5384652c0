#include "PageLayoutValues.h"

#include "MathLib_numbers.h"
#include "NumberScan.h"

#include <cmath>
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
    switch (unit) {
    case 0:
        return MathLib::FormatFloatSafe(MathLib::TFloatFormat::Fixed, 18, 2, value) + QStringLiteral("  in.");
    case 1:
        return MathLib::FormatFloatSafe(MathLib::TFloatFormat::Fixed, 18, 1, value) + QStringLiteral("  mm");
    default:
        return MathLib::FormatFloatSafe(MathLib::TFloatFormat::Fixed, 18, 2, value);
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
        if (number > std::numeric_limits<qint32>::max())
            return false;
    }
    value = number < 1 ? 1 : static_cast<qint32>(number);
    return true;
}

} // namespace PageLayoutValues
