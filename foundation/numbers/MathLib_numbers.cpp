/*
 * Recognises number texts, measures their digits and writes values as text in fixed, grouped or
 * exponent form. Measuring and writing go through a decimal digit record, whose digits stand right
 * after an imagined decimal point and are scaled by ten to its Exponent: 1500 is "15" with
 * Exponent 4. The writers deal with non-finite values and zero first, because the code after that
 * reads the record's first digit. The locale's separators are looked up at each use, so reading
 * back a written text needs the same locale settings. The integer conversions check the range
 * before they narrow.
 */
#include "MathLib_numbers.h"

#include "DigitRecord.h"
#include "Exceptions.h"
#include "LocaleInfo.h"
#include "NumberScan.h"
#include "StringLb.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

namespace MathLib {

namespace {

using DigitRecord::TDigitRecord;

// The first value past the signed 64-bit range. A power of two is exact in floating point, so
// range checks use >= or < against it, while -TwoPow63 itself still fits.
constexpr long double TwoPow63 = 9223372036854775808.0L;

QChar DecimalSeparator()
{
    return LocaleInfo::Locale().DecimalSeparator;
}

QChar ThousandSeparator()
{
    return LocaleInfo::Locale().ThousandSeparator;
}

// Sets digit only for a character it accepts. The value may exceed a decimal base, so
// TextToInteger compares it with the base as well.
bool IsHexDigit(QChar c, int &digit)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        digit = u - u'0';
    else if (u >= u'a' && u <= u'f')
        digit = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        digit = u - u'A' + 10;
    else
        return false;
    return true;
}

bool IsSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// The text cut at its first "E", else at its first "e"; `cut` tells whether
// an exponent letter was found.
QString MantissaPart(const QString &text, bool &cut)
{
    qsizetype e = text.indexOf(u'E');
    if (e < 0)
        e = text.indexOf(u'e');
    cut = e >= 0;
    return cut ? text.left(e) : text;
}

QString NonFiniteText(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

int DigitLength(const TDigitRecord &rec)
{
    return static_cast<int>(rec.Digits.size());
}

// A small value whose digits lie beyond the 18th decimal.
bool NeedsSciForSmallValue(const TDigitRecord &rec)
{
    // Digits minus Exponent is the number of decimals needed: 1.5E-18 has digits "15" and Exponent
    // -17, so 2 + 17 = 19 is too many. With Exponent 0 the decimals equal the digits, which an
    // 18-digit record keeps within the limit.
    return rec.Exponent < 0 && DigitLength(rec) - rec.Exponent > MaxSignificantDigits;
}

// Digits of the integer part, grouped in threes with `group` unless it is
// character 0.
void AppendIntegerPart(QString &out, const TDigitRecord &rec, QChar group)
{
    const int x = rec.Exponent;
    const int n = DigitLength(rec);
    if (x <= 0) {
        out += u'0';
        return;
    }
    for (int i = 0; i < x; ++i) {
        // The count of integer digits still to come decides the grouping: with Exponent 4 the
        // separator precedes i = 1, as in 1,500.
        if (i > 0 && !group.isNull() && (x - i) % 3 == 0)
            out += group;
        // Places past the stored digits are zeros, since "15" with Exponent 4 stands for 1500.
        out += i < n ? QChar(char16_t(rec.Digits[static_cast<size_t>(i)])) : QChar(u'0');
    }
}

// A record already rounded to `decimals` places, written with exactly that
// many decimals. A rounded zero carries no sign.
QString WriteFixed(const TDigitRecord &rec, int decimals, QChar group)
{
    QString out;
    out.reserve(48);
    // An empty digit list is a value that was rounded away, so -0.001 at two places loses its
    // minus.
    if (rec.Negative && !rec.Digits.empty())
        out += u'-';
    AppendIntegerPart(out, rec, group);
    if (decimals > 0) {
        out += DecimalSeparator();
        const int n = DigitLength(rec);
        for (int k = 0; k < decimals; ++k) {
            // Maps decimal place k to a stored digit. For 0.025 (digits "25", Exponent -1) the
            // indexes -1, 0 and 1 give 0, 2 and 5; an index outside the digits on either side
            // writes a zero.
            const long idx = static_cast<long>(rec.Exponent) + k;
            out += (idx >= 0 && idx < n) ? QChar(char16_t(rec.Digits[static_cast<size_t>(idx)]))
                                         : QChar(u'0');
        }
    }
    return out;
}

// The general form of a record: digits with the separator after the first,
// "E" and the power of ten.
QString WriteGeneral(const TDigitRecord &rec)
{
    QString out;
    if (rec.Negative)
        out += u'-';
    out += QChar(char16_t(rec.Digits[0]));
    if (rec.Digits.size() > 1) {
        out += DecimalSeparator();
        out += QString::fromLatin1(rec.Digits.data() + 1, static_cast<qsizetype>(rec.Digits.size() - 1));
    }
    out += u'E';
    out += QString::number(rec.Exponent - 1);
    return out;
}

// Standard fixed-point writing of a non-zero finite record: rounded once to
// at most `precision` significant digits and `decimals` places; the general
// form when the integer digits exceed the precision.
QString StandardFixed(const TDigitRecord &rec, TFloatFormat format, int precision, int decimals)
{
    precision = std::clamp(precision, 2, MaxSignificantDigits);
    decimals = std::clamp(decimals, 0, MaxSignificantDigits);
    // The tighter of the two limits wins. 123.456 at precision 15 and two places keeps min(15, 3 +
    // 2) = 5 digits and gives 123.46; at precision 4 and three places it keeps 4 and WriteFixed
    // pads to 123.500.
    const long keep = std::min<long>(precision, static_cast<long>(rec.Exponent) + decimals);
    // The count may be 0 or less for values below the last place. From -1 down the value is under
    // a tenth of that place and cannot round up to it, so -1 stands for every lower count.
    const TDigitRecord rounded =
        DigitRecord::RoundSignificant(rec, static_cast<int>(std::max<long>(keep, -1)));
    // Tested after rounding because a carry can add an integer digit: 999.6 at precision 3 and no
    // decimals becomes 1000, which no longer fits.
    if (!rounded.Digits.empty() && rounded.Exponent > precision)
        return WriteGeneral(DigitRecord::RoundSignificant(rec, precision));
    const QChar group = format == TFloatFormat::Grouped ? ThousandSeparator() : QChar(0);
    return WriteFixed(rounded, decimals, group);
}

} // namespace

// --- Recognition ------------------------------------------------------------

bool IsDigitChar(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool IsDigitString(const QString &text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), IsDigitChar);
}

bool HasNoDigits(const QString &text)
{
    return std::none_of(text.begin(), text.end(), IsDigitChar);
}

bool NumberTextValue(const QString &text, long double &value)
{
    // Set first, so that every failing path leaves 0.
    value = 0;
    if (text.isEmpty() || text.contains(u' '))
        return false;
    const QChar dec = DecimalSeparator();
    long double read = 0;
    // The separator alone counts as a number text whether or not it converts, which is why the
    // result is true on both paths.
    if (text.size() == 1 && text.at(0) == dec) {
        if (NumberScan::TextToFloat(text, read, dec))
            value = read;
        return true;
    }
    // A text without digits is refused before conversion, so a word can never pass as a number.
    if (HasNoDigits(text) || !NumberScan::TextToFloat(text, read, dec))
        return false;
    value = read;
    return true;
}

bool IsNumberText(const QString &text)
{
    long double value = 0;
    return NumberTextValue(text, value);
}

bool IsSciNumberText(const QString &text)
{
    return IsNumberText(text) && (text.contains(u'e') || text.contains(u'E'));
}

// Reads sign, prefix and digits in that order, so "-$FF" is -255 while "$-FF" fails. The output is
// written only on success.
bool TextToInteger(const QString &text, int &value)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && IsSign(text.at(i))) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a prefix with nothing behind it is not a number.
    if (i == n)
        return false;
    long long magnitude = 0;
    for (; i < n; ++i) {
        int digit = 0;
        if (!IsHexDigit(text.at(i), digit) || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the 64-bit product cannot overflow however long the text
        // is. The limit is 2^31 and not INT_MAX because the sign is applied later and -2147483648
        // is valid.
        if (magnitude > 2147483648LL)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // Refuses a positive 2147483648. Hexadecimal texts do not wrap either: "$FFFFFFFF" fails and
    // does not become -1.
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool IsIntegerText(const QString &text)
{
    int value = 0;
    return !text.isEmpty() && TextToInteger(text, value);
}

bool IsWholeNumberText(const QString &text)
{
    long double value = 0;
    if (text.isEmpty() || !NumberScan::TextToFloat(text, value))
        return false;
    return IsWholeNumber(value) && value >= -TwoPow63 && value < TwoPow63;
}

// --- Numbers ----------------------------------------------------------------

int FloatToIntChecked(long double value)
{
    if (!std::isfinite(value))
        throw EIntOverflow();
    // Truncated before the range checks, so 2147483647.9 still gives 2147483647. The 64-bit check
    // has to precede the cast, which is undefined for values outside that range.
    const long double t = std::trunc(value);
    if (t < -TwoPow63 || t >= TwoPow63)
        throw EIntOverflow();
    const long long wide = static_cast<long long>(t);
    if (wide < INT_MIN || wide > INT_MAX)
        throw EIntOverflow();
    return static_cast<int>(wide);
}

long double PowerOfTenByText(int n)
{
    const std::string text = "1e" + std::to_string(n);
    long double value = 0;
    if (!NumberScan::AsciiToFloat(text.c_str(), value))
        return HUGE_VALL;
    return value;
}

namespace {
// 10^n for n up to 27 is exact in a long double (5^27 < 2^64).
constexpr int ExactPowersOfTen = 27;

// Each stored power is the exact product of the one before and 10. The last pass also forms 10^28,
// which is not stored.
constexpr std::array<long double, ExactPowersOfTen + 1> MakePowersOfTen()
{
    std::array<long double, ExactPowersOfTen + 1> table{};
    long double p = 1.0L;
    for (int i = 0; i <= ExactPowersOfTen; ++i) {
        table[static_cast<size_t>(i)] = p;
        p *= 10.0L;
    }
    return table;
}

constexpr std::array<long double, ExactPowersOfTen + 1> PowersOfTen = MakePowersOfTen();
} // namespace

long double PowerOfTen(int n)
{
    // An exact power, or one correctly rounded quotient of exact values:
    // the same value the text route reads.
    if (n >= 0 && n <= ExactPowersOfTen)
        return PowersOfTen[static_cast<size_t>(n)];
    if (n < 0 && n >= -ExactPowersOfTen)
        return 1.0L / PowersOfTen[static_cast<size_t>(-n)];
    return PowerOfTenByText(n);
}

bool IsWholeNumber(long double value)
{
    return std::isfinite(value) && value == std::trunc(value);
}

bool IsEven(long long n)
{
    // Compared with 0 because the remainder of a negative odd number is -1, not 1.
    return n % 2 == 0;
}

// NaN fails both comparisons and gives 0, as zero does.
int Sign(long double value)
{
    if (value > 0)
        return 1;
    if (value < 0)
        return -1;
    return 0;
}

// --- Measurement ------------------------------------------------------------

TDigitCounts DigitCounts(long double value)
{
    TDigitCounts counts;
    if (!std::isfinite(value) || value == 0 || std::fabs(value) < BelowRangeLimit)
        return counts;
    const TDigitRecord rec = DigitRecord::Make(value);
    counts.Total = DigitLength(rec);
    // Total need not be the sum of the other counts. 1500 has Total 2, Integer 4 and Fraction 0;
    // 0.00015 (digits "15", Exponent -3) has Total 2, Integer 0 and Fraction 2 + 3 = 5.
    counts.Fraction = std::max(0, counts.Total - rec.Exponent);
    counts.Integer = std::max(0, rec.Exponent);
    return counts;
}

// Counts on the value and not on the characters, so leading zeros do not add: "007" has one
// integer digit and "0.5" none.
int IntegerDigitsOfText(const QString &text)
{
    long double value = 0;
    if (!IsNumberText(text) || !NumberScan::TextToFloat(text, value))
        return 0;
    return DigitCounts(value).Integer;
}

int DecimalPlacesOfText(const QString &text)
{
    if (IsSciNumberText(text))
        return SciTextDecimalPlaces(text);
    const qsizetype pos = text.indexOf(DecimalSeparator());
    return pos < 0 ? 0 : static_cast<int>(text.size() - pos - 1);
}

// Takes the digits of the mantissa and shifts their count by the value's Exponent. "1.50E-3"
// leaves "15" and has Exponent -2, so 2 + 2 = 4 places, as in 0.0015; "1.5E3" gives 2 - 4, which
// counts as 0.
int SciTextDecimalPlaces(const QString &text)
{
    long double value = 0;
    if (!IsNumberText(text) || !NumberScan::TextToFloat(text, value))
        return 0;
    QString s = text;
    if (!s.isEmpty() && IsSign(s.at(0)))
        s.remove(0, 1);
    bool hasExponent = false;
    s = MantissaPart(s, hasExponent);
    s = StringLb::TrimChar(s, u'0');
    s.remove(DecimalSeparator());
    // Trimmed again because the separator shielded zeros from the first pass: "0.05" becomes
    // ".05", then "05", then "5".
    s = StringLb::TrimChar(s, u'0');
    const long places = static_cast<long>(s.size()) - DigitRecord::Make(value).Exponent;
    return places < 0 ? 0 : static_cast<int>(places);
}

int SignificantDigitsOfText(const QString &text)
{
    QString s = text;
    // Separators go first, since IsNumberText refuses a grouped text.
    const QChar thousands = ThousandSeparator();
    if (!thousands.isNull())
        s.remove(thousands);
    long double value = 0;
    if (!IsNumberText(s) || !NumberScan::TextToFloat(s, value))
        return 0;
    if (IsSign(s.at(0)))
        s.remove(0, 1);
    bool hasExponent = false;
    s = MantissaPart(s, hasExponent);
    s = StringLb::TrimChar(s, u'0');
    s.remove(DecimalSeparator());
    // Without an exponent the zeros between separator and first digit stay counted: "0.05" leaves
    // "05" and gives 2.
    if (!hasExponent)
        return static_cast<int>(s.size());
    s = StringLb::TrimChar(s, u'0');
    const int length = static_cast<int>(s.size());
    const int x = DigitRecord::Make(value).Exponent;
    // Counts the digits the value takes when written out. "1.5E3" gives max(2, 4) = 4, and "5E-2"
    // has Exponent -1 and gives 1 + 1 = 2, the same as "0.05".
    return x >= 0 ? std::max(length, x) : length - x;
}

bool ExceedsSignificantDigits(long double value)
{
    if (!std::isfinite(value))
        return false;
    // The length of the value's fixed text at 18 digits and 18 decimals,
    // without its sign and the zeros at both ends, counted on its digits.
    const TDigitRecord rec = DigitRecord::RoundDecimals(DigitRecord::Make(value), MaxSignificantDigits);
    if (rec.IsZero() || rec.Exponent > MaxSignificantDigits)
        return false;
    const int digits = static_cast<int>(rec.Digits.size());
    const int x = rec.Exponent;
    // Each case includes one character for the separator: 1500 counts as "1500." with 5, 1.5 as
    // "1.5" with 3, and 0.015 as ".015" with 1 + 1 + 2 = 4. A length of 19 therefore means 18
    // digits and the separator.
    const int length = x >= digits ? x + 1 : (x > 0 ? digits + 1 : 1 - x + digits);
    return length >= 19;
}

// --- Formatting -------------------------------------------------------------

QString FormatFloatSafe(TFloatFormat format, int precision, int decimals, long double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const TDigitRecord rec = DigitRecord::Make(value);
    if (rec.IsZero())
        return QString(u'0') + DecimalSeparator() + StringLb::RepeatChar(u'0', decimals);
    // Decided on the unrounded record, whatever the number of decimals asked for: 1.5E-18 at two
    // places comes out in exponent form and not as 0.00.
    if (NeedsSciForSmallValue(rec))
        return FloatToSciText(value);
    return StandardFixed(rec, format, precision, decimals);
}

QString FloatToFullText(bool thousands, long double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const TDigitRecord rec = DigitRecord::Make(value);
    if (rec.IsZero())
        return QStringLiteral("0");
    // Exponent is the number of integer digits, so 999999999999999999 with 18 is still written
    // out, while 1E18 with 19 is not.
    if (NeedsSciForSmallValue(rec) || rec.Exponent > MaxSignificantDigits)
        return FloatToSciText(value);
    // Exactly as many decimals as the record holds, so WriteFixed drops no digit here.
    const int decimals = std::max(0, DigitLength(rec) - rec.Exponent);
    return WriteFixed(rec, decimals, thousands ? ThousandSeparator() : QChar(0));
}

QString FloatToSciText(long double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const TDigitRecord rec = DigitRecord::Make(value);
    const QChar dec = DecimalSeparator();
    if (rec.IsZero())
        return QString(u'0') + dec + QStringLiteral("0E0");
    QString out;
    if (rec.Negative)
        out += u'-';
    out += QChar(char16_t(rec.Digits[0]));
    out += dec;
    if (rec.Digits.size() > 1)
        out += QString::fromLatin1(rec.Digits.data() + 1, static_cast<qsizetype>(rec.Digits.size() - 1));
    else
        out += u'0';
    // The separator stands after the first digit and not before it, so the written power is one
    // lower: "2" with Exponent -6 becomes 2.0E-7.
    out += u'E';
    out += QString::number(rec.Exponent - 1);
    return out;
}

} // namespace MathLib
