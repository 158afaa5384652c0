/*
 * Turns the converter's two input texts into its results. The original loses its digit separators,
 * is tried as a number, a fraction and a time in that order, and becomes one long double, which
 * for a time is its hours: 1:30:00 is worked on as 1.5. That one value feeds both results,
 * whatever form it was typed in. No state is kept between calls.
 */
#include "QvconvrtConvert.h"

#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "qvGloPrc_locale.h"
#include "qvGloPrc_numbers.h"

#include <climits>
#include <cmath>
#include <exception>

namespace Qvconvrt {

namespace {

TOriginalKind Classify(const QString &text, long double &value)
{
    if (text.isEmpty())
        return TOriginalKind::None;
    // The first form that fits decides. A text of that form whose value is not finite ends as None
    // and is not tried as another form.
    if (MathLib::NumberTextValue(text, value))
        return std::isfinite(value) ? TOriginalKind::Decimal : TOriginalKind::None;
    if (MathLib::IsFractionText(text, qvGloPrc::FractionLeader())) {
        value = MathLib::FractionTextToFloat(text);
        return std::isfinite(value) ? TOriginalKind::Fraction : TOriginalKind::None;
    }
    if (MathLib::IsTimeText(text)) {
        value = MathLib::TimeTextToHours(text);
        return std::isfinite(value) ? TOriginalKind::Time : TOriginalKind::None;
    }
    return TOriginalKind::None;
}

QString FractionForDenominator(int denominator, long double value, TConvertRounding rounding)
{
    if (rounding == TConvertRounding::Unknown)
        return {};
    // The fraction routines need a whole part of 32 bits.
    if (std::fabs(std::trunc(value)) > static_cast<long double>(INT_MAX))
        return {};
    const QString text = rounding == TConvertRounding::HalfEven ? MathLib::FractionTextEven(denominator, value)
                                                                : MathLib::FractionTextUp(denominator, value);
    return MathLib::GroupFractionWholePart(text);
}

} // namespace

TOriginalKind ClassifyOriginal(const QString &original)
{
    long double value = 0;
    return ClassifyOriginal(original, value);
}

TOriginalKind ClassifyOriginal(const QString &original, long double &value)
{
    value = 0;
    const TOriginalKind kind = Classify(qvGloPrc::RemoveDigitSeparators(original), value);
    // Classify may have written a value before it refused the text, an infinity for example, so it
    // is reset.
    if (kind == TOriginalKind::None)
        value = 0;
    return kind;
}

int ReadDenominator(const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (!MathLib::IsDigitString(text))
        return -1;
    long long value = 0;
    for (const QChar c : text) {
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so the value is at most INT_MAX before the next multiplication
        // and cannot overflow a long long however long the text is; 2147483648 gives -1.
        if (value > INT_MAX)
            return -1;
    }
    // The fraction routines take a denominator of 0 as 1.
    return value == 0 ? 1 : static_cast<int>(value);
}

TConversion ConvertNumber(const QString &original, const QString &denominator, TConvertRounding rounding)
{
    TConversion result;
    long double value = 0;
    if (ClassifyOriginal(original, value) == TOriginalKind::None)
        return result;
    const int d = ReadDenominator(denominator);
    if (d < 0)
        return result;
    // Whatever a routine refuses leaves its own box empty.
    try {
        result.Equivalent =
            d == 0 ? MathLib::FloatToFullText(false, value) : FractionForDenominator(d, value, rounding);
    } catch (const std::exception &) {
        result.Equivalent.clear();
    }
    try {
        result.Time = MathLib::HoursToHMSText(value);
    } catch (const std::exception &) {
        result.Time.clear();
    }
    return result;
}

QStringList LongestEquivalents()
{
    // Half way between two whole numbers, the numerator has as many digits
    // as the denominator.
    const long double largest = static_cast<long double>(INT_MAX) + 0.5L;
    // Truncated, 2147483647.5 is INT_MAX, which FractionForDenominator still accepts; one whole
    // unit more would give an empty text.
    return {FractionForDenominator(INT_MAX, -largest, TConvertRounding::HalfUp),
            MathLib::FloatToFullText(false, -1.23456789012345678E-4930L)};
}

QString LongestTime()
{
    return MathLib::SecondsToHMSText(-MathLib::MaxTimeSeconds);
}

} // namespace Qvconvrt
