/*
 * Rounds values to their shown digits and converts them to 64-bit integers.
 */
#include "WholeValues.h"

#include "DigitRecord.h"
#include "LocaleInfo.h"

#include <cmath>

namespace WholeValues {

long double Shown(long double value)
{
    if (!std::isfinite(value))
        return value;
    return DigitRecord::ToValue(DigitRecord::Make(value));
}

bool ToInt64(long double value, std::int64_t &whole)
{
    constexpr long double TwoPow63 = 0x1p63L;
    if (!std::isfinite(value))
        return false;
    const long double t = std::trunc(value);
    // The bounds are uneven because -2^63 fits the integer type and 2^63 does not; casting a value
    // outside them would be undefined.
    if (t < -TwoPow63 || t >= TwoPow63)
        return false;
    whole = static_cast<std::int64_t>(t);
    return true;
}

QString Int64LimitText()
{
    return u'9' + QString(LocaleInfo::Locale().DecimalSeparator) + QStringLiteral("22337203685477581E18");
}

} // namespace WholeValues
