/*
 * Strips, inserts and interprets the separators in number texts, formats values for the tape, and
 * truncates values by cutting their decimal text. Grouping and stripping are counterparts: texts
 * are stripped before conversion and grouped only after formatting. Truncation formats the value
 * to 18 digits, removes characters and converts the rest back, so that no rounding to the
 * requested decimals takes place. Where that text cannot be cut or converted back, the value is
 * returned as it came.
 */
#include "qvGloPrc_numbers.h"

#include "LocaleInfo.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "qvGloCon.h"

#include <cmath>

namespace qvGloPrc {

namespace {

QChar DecimalSeparator()
{
    return LocaleInfo::Locale().DecimalSeparator;
}

// The 18-digit text that truncation cuts.
QString TruncationText(long double value)
{
    return MathLib::FormatFloatSafe(MathLib::TFloatFormat::Fixed, 18, 18, value);
}

bool IsDigit(QChar c)
{
    return MathLib::IsDigitChar(c);
}

} // namespace

bool IsExponentChar(QChar c)
{
    return c == u'e' || c == u'E';
}

bool IsTooLarge(long double value)
{
    // Infinity counts as too large, while a NaN fails this comparison and the one in IsNearZero.
    return std::fabs(value) >= TooLargeLimit;
}

bool IsNearZero(long double value)
{
    return std::fabs(value) < NearZeroLimit;
}

bool IsDenormalNumberText(const QString &text)
{
    long double value = 0;
    if (!NumberScan::TextToFloat(text, value))
        return false;
    // A true zero is excluded, since it is not a number that got lost below the range.
    return value != 0 && std::fabs(value) < MathLib::BelowRangeLimit;
}

bool HasThousandSeparator(const QString &text)
{
    const QChar thousands = LocaleInfo::Locale().ThousandSeparator;
    // A locale without a thousands separator has character 0 here, which must not be searched for.
    return !thousands.isNull() && text.contains(thousands);
}

bool HasOpenParenthesis(const QString &text)
{
    return text.contains(u'(');
}

QString RemoveThousandSeparators(const QString &text)
{
    if (HasOpenParenthesis(text))
        return text;
    const QChar thousands = LocaleInfo::Locale().ThousandSeparator;
    if (thousands.isNull())
        return text;
    QString out = text;
    out.remove(thousands);
    if (qvGloCon::IsBlankSeparator(thousands))
        out.removeIf(qvGloCon::IsBlankSeparator);
    return out;
}

QString RemoveThousandthSeparators(const QString &text)
{
    if (HasOpenParenthesis(text))
        return text;
    const qsizetype dec = text.indexOf(DecimalSeparator());
    // The search starts behind the decimal separator, so blanks in the integer part do not count.
    // "1.234 567" goes on and becomes "1.234567".
    if (dec < 0 || dec == text.size() - 1 || text.indexOf(u' ', dec + 1) < 0)
        return text;
    QString tail = text.mid(dec + 1);
    tail.remove(u' ');
    return text.left(dec + 1) + tail;
}

QString RemoveDigitSeparators(const QString &text)
{
    return RemoveThousandthSeparators(RemoveThousandSeparators(text));
}

QString FormatNumber(int decimals, bool thousands, bool thousandths, long double value)
{
    QString text;
    if (decimals < 99) {
        text = MathLib::FormatFloatSafe(thousands ? MathLib::TFloatFormat::Grouped
                                                  : MathLib::TFloatFormat::Fixed,
                                        15, decimals, value);
        // With no decimals asked for, a zero that arrives as "0", separator, "0" is shortened to
        // "0".
        if (decimals == 0 && text.size() == 3 && text.at(0) == u'0'
            && text.at(1) == DecimalSeparator() && text.at(2) == u'0')
            text = QStringLiteral("0");
    } else {
        text = MathLib::FloatToFullText(thousands, value);
    }
    if (thousandths)
        text = InsertThousandthSeparators(text);
    return text;
}

QString InsertThousandSeparators(const QString &text)
{
    const QChar thousands = LocaleInfo::Locale().ThousandSeparator;
    if (thousands.isNull())
        return text;
    // The integer part ends at the decimal separator, else at the fraction leader, else at the end
    // of the text.
    qsizetype end = text.indexOf(DecimalSeparator());
    if (end < 0)
        end = text.indexOf(qvGloCon::FractionLeaderChar());
    if (end < 0)
        end = text.size();
    // Nothing stands before the separator, or the text is empty; returning here also makes at(0)
    // below valid.
    if (end == 0)
        return text;
    QString sign;
    qsizetype start = 0;
    if (text.at(0) == u'+' || text.at(0) == u'-') {
        sign = text.at(0);
        start = 1;
    }
    QString digits = text.mid(start, end - start);
    digits.remove(u' ');
    if (digits.size() <= 3)
        return text;
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Groups are counted from the right: the 7 digits of "-1234567.5" get a separator before
        // indexes 1 and 4, giving 1, 234 and 567. The sign was set aside so that it is not counted
        // as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += thousands;
        grouped += digits.at(i);
    }
    return sign + grouped + text.mid(end);
}

QString InsertThousandthSeparators(const QString &text)
{
    const qsizetype dec = text.indexOf(DecimalSeparator());
    if (dec < 0 || dec == text.size() - 1)
        return text;
    QString after = text.mid(dec + 1);
    after.remove(u' ');
    qsizetype cut = 0;
    // Stops at the first non-digit, so an exponent is put back ungrouped: the decimals "1234567E5"
    // become "123 456 7E5".
    while (cut < after.size() && IsDigit(after.at(cut)))
        ++cut;
    const QString digits = after.left(cut);
    if (digits.size() <= 3)
        return text;
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 3 == 0)
            grouped += u' ';
        grouped += digits.at(i);
    }
    return text.left(dec + 1) + grouped + after.mid(cut);
}

long double TruncateFixedText(int decimals, long double value)
{
    const QString text = TruncationText(value);
    if (text.contains(u'E'))
        return value;
    const qsizetype dec = text.indexOf(DecimalSeparator());
    if (dec < 0)
        return value;
    const qsizetype keep = decimals < 0 ? 0 : decimals;
    long double result = 0;
    // Cutting 2.678 to 1 decimal keeps 3 characters, "2.6". A count beyond the text's length keeps
    // the whole text.
    if (!NumberScan::TextToFloat(text.left(dec + 1 + keep), result))
        return value;
    return result;
}

long double TruncateSciText(int decimals, long double value)
{
    QString text = TruncationText(value);
    const qsizetype e = text.indexOf(u'E');
    if (e < 0)
        return TruncateFixedText(decimals, value);
    const qsizetype dec = text.left(e).indexOf(DecimalSeparator());
    const long mantissaDigits = dec < 0 ? 0 : static_cast<long>(e - dec - 1);
    int power = 0;
    if (!MathLib::TextToInteger(text.mid(e + 1), power))
        power = 0;
    // Decimals the value has when written out: "1.234567E-5" has 6 mantissa decimals and power -5,
    // so 11 places. Zero or less means a whole number, with nothing to cut.
    const long places = mantissaDigits - power;
    if (places <= 0)
        return value;
    const long cut = places - decimals;
    if (cut <= 0)
        return value;
    // The cut would reach past the mantissa's decimals into its leading digit, so nothing of the
    // value remains.
    if (cut > mantissaDigits)
        return 0.0L;
    // For 8 decimals the example above loses 11 - 8 = 3 digits just before the "E" and becomes
    // "1.234E-5".
    text.remove(e - cut, cut);
    long double result = 0;
    if (!NumberScan::TextToFloat(text, result))
        return value;
    return result;
}

long double TruncateToDecimals(int decimals, long double value)
{
    if (decimals >= 0)
        return TruncateSciText(decimals, value);
    // The clamp comes before the negation because the lowest int has no positive counterpart.
    const long double scale = MathLib::PowerOfTen(decimals < -99999 ? 99999 : -decimals);
    if (!std::isfinite(scale))
        return 0.0L;
    const long double quotient = value / scale;
    // Whole digits are cut by shifting them behind the separator: 1278 with -2 gives 12.78, then
    // 12, then 1200.
    return TruncateSciText(0, quotient) * scale;
}

} // namespace qvGloPrc
