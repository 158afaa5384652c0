/*
 * Turns values into fraction texts and back, and approximates a value by a numerator and a
 * denominator. ReadFractionText does the strict parsing, and the recogniser, the conversion to a
 * value and the regrouping of the whole part rely on it, while SplitFractionText cuts a text up
 * without checking it. The writers for the two rounding rules share one routine, which splits a
 * value into a whole part and a rounded numerator. Leader and separators are fetched at the time
 * of a call, so a text written under one leader may not be read under another.
 */
#include "MathLib_fractions.h"

#include "Exceptions.h"
#include "LocaleInfo.h"
#include "MathLib_arith.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "StringLb.h"
#include "qvGloCon.h"

#include <cmath>
#include <limits>
#include <cstdlib>

namespace MathLib {

namespace {

// Below 2^64 = 18446744073709551616, so a 64-bit mantissa holds it without rounding.
constexpr long double NinesLimit = 9999999999999999999.0L; // 19 nines, exact
constexpr int MaxApproximationSteps = 100;

bool IsSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// A null separator means that the locale does not group digits, so the text then stays as it is.
QString RemoveThousands(QString text)
{
    const QChar thousands = LocaleInfo::Locale().ThousandSeparator;
    if (!thousands.isNull())
        text.remove(thousands);
    return text;
}

// A digit text as a value; false when it overflows.
bool DigitsToFloat(const QString &digits, long double &value)
{
    // The callers pass digits only, so the separator named here plays no part and the locale does
    // not matter.
    return NumberScan::TextToFloat(digits, value, u'.');
}

// Splits the value into a whole part and a remainder, and rounds the remainder times the
// denominator to a numerator. With denominator 4, 2.25 gives whole 2 and scaled 1, hence 1/4 after
// the leader.
QString FractionTextByMethod(int denominator, long double value, bool even)
{
    // 0 counts as 1, a negative denominator by its magnitude; -2^31 has no
    // 32-bit magnitude and would write a fraction that does not read back.
    if (denominator == std::numeric_limits<int>::min())
        throw EIntOverflow();
    const long long den = denominator == 0 ? 1 : std::llabs(static_cast<long long>(denominator));
    const long long whole = FloatToIntChecked(value);
    const long double scaled = (value - static_cast<long double>(whole)) * static_cast<long double>(den);
    const long double rounded = even ? RoundHalfEven(0, scaled) : RoundHalfUp(0, scaled);
    // |scaled| stays below the denominator; the check keeps the cast safe.
    if (!(std::fabs(rounded) <= static_cast<long double>(den)))
        throw EIntOverflow();
    long long n = static_cast<long long>(rounded);
    long long w = whole;
    // Over 1 the rounded remainder is itself a whole unit: 2.7 gives whole 2 and n = 1, written as
    // 3. The sum is 64 bits wide because 2147483647.6 passes the 32-bit check and then becomes
    // 2147483648.
    if (den == 1) {
        w += n;
        n = 0;
    }
    // Whole part and remainder share the value's sign, which must be written once: -2.25 in
    // quarters gives w = -2 and n = -1, and the minus stays on the 2. With w = 0 the numerator
    // keeps it, as in -1/4.
    if (w != 0 && n < 0)
        n = -n;
    if (w == 0 && n == 0)
        return QStringLiteral("0");
    const QString fraction = QString::number(n) + u'/' + QString::number(den);
    if (w == 0)
        return fraction;
    if (n == 0)
        return QString::number(w);
    return QString::number(w) + qvGloCon::FractionLeaderChar() + fraction;
}

} // namespace

bool ReadFractionText(const QString &text, QChar leader, QString &whole, QString &numerator,
                      QString &denominator, QChar &sign)
{
    QString s = StringLb::TrimSpaces(text);
    QChar signChar = u'+';
    if (!s.isEmpty() && IsSign(s.at(0))) {
        signChar = s.at(0);
        s.remove(0, 1);
    }
    if (s.isEmpty())
        return false;
    if (s.contains(LocaleInfo::Locale().DecimalSeparator) || s.count(u'/') != 1)
        return false;
    const qsizetype slash = s.indexOf(u'/');
    const QString den = StringLb::TrimSpaces(s.mid(slash + 1));
    const QString left = StringLb::TrimSpaces(s.left(slash));
    QString w;
    QString num;
    // The leader is sought only left of the slash. Without one the whole part stays empty; a
    // leader in front, as BuildFractionText writes it for an empty whole part, gives the same.
    const qsizetype lead = left.indexOf(leader);
    if (lead >= 0) {
        w = left.left(lead);
        num = StringLb::TrimSpaces(left.mid(lead + 1));
    } else {
        num = left;
    }
    w = RemoveThousands(w);
    if (!w.isEmpty() && !IsDigitString(w))
        return false;
    if (!IsDigitString(num) || !IsDigitString(den))
        return false;
    int d = 0;
    // TextToInteger also takes signs and hexadecimal, but the digit check above has ruled these
    // out. What remains to refuse is zero and anything above 2147483647.
    if (!TextToInteger(den, d) || d == 0)
        return false;
    // The outputs are assigned only after the last check, which keeps them untouched on failure.
    whole = w;
    numerator = num;
    denominator = den;
    sign = signChar;
    return true;
}

bool IsFractionText(const QString &text, QChar leader)
{
    QString whole, numerator, denominator;
    QChar sign;
    return ReadFractionText(text, leader, whole, numerator, denominator, sign);
}

void SplitFractionText(const QString &text, QString &whole, QString &numerator,
                       QString &denominator, QChar &sign)
{
    QString s = StringLb::TrimSpaces(text);
    sign = s.startsWith(u'-') ? QChar(u'-') : QChar(u'+');
    if (!s.isEmpty() && IsSign(s.at(0)))
        s.remove(0, 1);
    QStringList runs;
    StringLb::SplitByDelimiters(s, QStringLiteral(" _/"), runs);
    // Cleared only now that the runs are taken, so a run count other than two or three leaves the
    // parts empty.
    whole.clear();
    numerator.clear();
    denominator.clear();
    if (runs.size() == 2) {
        numerator = runs.at(0);
        denominator = runs.at(1);
    } else if (runs.size() == 3) {
        whole = RemoveThousands(runs.at(0));
        numerator = runs.at(1);
        denominator = runs.at(2);
    }
}

QString BuildFractionText(const QString &whole, const QString &numerator,
                          const QString &denominator)
{
    return whole + qvGloCon::FractionLeaderChar() + numerator + u'/' + denominator;
}

long double FractionTextToFloat(const QString &text)
{
    QString whole, numerator, denominator;
    QChar sign;
    if (!ReadFractionText(text, qvGloCon::FractionLeaderChar(), whole, numerator, denominator, sign))
        return 0.0L;
    long double num = 0, den = 0, w = 0;
    if (!DigitsToFloat(numerator, num) || !DigitsToFloat(denominator, den))
        return 0.0L;
    if (!whole.isEmpty() && !DigitsToFloat(whole, w))
        return 0.0L;
    // The denominator cannot be zero here, as ReadFractionText refuses that. The sign covers the
    // whole sum: -3 1/4 is -(3 + 0.25) = -3.25.
    const long double value = w + num / den;
    return sign == u'-' ? -value : value;
}

QString FractionTextEven(int denominator, long double value)
{
    return FractionTextByMethod(denominator, value, true);
}

QString FractionTextUp(int denominator, long double value)
{
    return FractionTextByMethod(denominator, value, false);
}

// Builds continued-fraction denominators from the reciprocals of the fractional parts and picks
// the nearest numerator for each. For 3.14159 and a tolerance of 0.0001 the denominators are 7 and
// 7 * 15 + 1 = 106; 22/7 is off by about 0.0013, 333/106 by about 0.00008, so it stops there.
void FloatToFraction(long double x, long double tolerance, long double &numerator,
                     long double &denominator)
{
    if (std::isnan(x)) {
        numerator = 0;
        denominator = 1;
        return;
    }
    const long double s = x >= 0 ? 1.0L : -1.0L;
    x = std::fabs(x);
    // Whole values, zero among them, must leave here, since the first step of the loop would
    // divide by their zero fractional part.
    if (IsWholeNumber(x)) {
        numerator = s * x;
        denominator = 1;
        return;
    }
    if (x < 1e-19L) {
        numerator = s;
        denominator = NinesLimit;
        return;
    }
    // An infinity ends here, because IsWholeNumber refuses it.
    if (x > 1e19L) {
        numerator = s * NinesLimit;
        denominator = 1;
        return;
    }
    long double z = x;
    long double previous = 0;
    long double den = 1;
    long double num = 0;
    for (int step = 0; step < MaxApproximationSteps; ++step) {
        z = 1.0L / (z - std::trunc(z));
        const long double next = den * std::trunc(z) + previous;
        previous = den;
        den = next;
        num = std::trunc(x * den + 0.5L);
        if (!std::isfinite(z) || !std::isfinite(den))
            break;
        // A whole z has no fractional part left, so another step would divide by zero. The
        // comparison is strict, so a tolerance of 0 is never met and only a whole z or the step
        // limit ends the search.
        if (std::fabs(x - num / den) < tolerance || IsWholeNumber(z))
            break;
    }
    numerator = s * num;
    denominator = den;
}

QString FormatFractionWholePart(const QString &text, bool grouped)
{
    const QChar leader = qvGloCon::FractionLeaderChar();
    const qsizetype pos = text.indexOf(leader);
    if (pos < 1 || !IsDigitChar(text.at(pos - 1)))
        return text;
    QString whole, numerator, denominator;
    QChar sign;
    // The leader may follow a digit and still not mark a whole part: with a blank leader, "1 /2"
    // is a fraction without one.
    if (!ReadFractionText(text, leader, whole, numerator, denominator, sign) || whole.isEmpty())
        return text;
    // The last digit stays even if it is 0, so "000" becomes "0".
    while (whole.size() > 1 && whole.at(0) == u'0')
        whole.remove(0, 1);
    const QChar thousands = LocaleInfo::Locale().ThousandSeparator;
    if (grouped && !thousands.isNull() && whole.size() > 3) {
        QString out;
        for (qsizetype i = 0; i < whole.size(); ++i) {
            // A separator goes in front of a digit when the digits from there on are a multiple of
            // three: in 1234567 at i = 1 (six left) and i = 4 (three left).
            if (i > 0 && (whole.size() - i) % 3 == 0)
                out += thousands;
            out += whole.at(i);
        }
        whole = out;
    }
    // Only a minus is put back; a leading plus is dropped.
    if (sign == u'-')
        whole.prepend(u'-');
    return whole + leader + numerator + u'/' + denominator;
}

QString GroupFractionWholePart(const QString &text)
{
    return FormatFractionWholePart(text, true);
}

} // namespace MathLib
