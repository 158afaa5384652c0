/*
 * Converts between written times and a number of seconds held as long double, and rewrites time
 * texts in padded or normal form. A text is tested by IsTimeText, cut up by SplitTimeText and
 * valued by TimeTextToSeconds; the way back runs through SplitSeconds, WholeText and JoinParts,
 * with NormalizeTimeText carrying surplus seconds and minutes upward. The sign is handled apart
 * from the digits, so that rounding and padding work on magnitudes. The separator is read from the
 * locale at each use, so a text has to be read under the separator it was written with.
 */
#include "MathLib_time.h"

#include "LocaleInfo.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"

#include <cmath>
#include <cstdlib>

namespace MathLib {

namespace {

constexpr long double SecondsPerHour = 3600.0L;
constexpr long double SecondsPerMinute = 60.0L;
constexpr long double TinySeconds = 1e-18L;
constexpr long double HugeSeconds = 1e18L;

QChar TimeSeparator()
{
    return LocaleInfo::Locale().TimeSeparator;
}

bool IsSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// A split part (digits, possibly signed) as a value; infinite when it is too
// long to convert.
long double PartValue(const QString &part)
{
    long double value = 0;
    if (NumberScan::TextToFloat(part, value, u'.'))
        return value;
    return HUGE_VALL;
}

// A whole number well inside the 64-bit range, written in decimal.
QString WholeText(long double value)
{
    // The negated comparison also catches NaN, and the limit keeps the cast to long long defined;
    // both cases give an empty text.
    if (!(std::fabs(value) < 9e18L))
        return QString();
    return QString::number(static_cast<long long>(value));
}

QString JoinParts(const QString &h, const QString &m, const QString &s, int count)
{
    const QChar sep = TimeSeparator();
    QString text = h + sep + m;
    if (count == 3)
        text += sep + s;
    return text;
}

QString PadPart(const QString &part)
{
    if (part.isEmpty())
        return QStringLiteral("00");
    if (part.size() == 1)
        return QString(u'0') + part;
    return part;
}

QString StripExtraZeros(QString part)
{
    // Two digits are kept at least: "007" becomes "07" and "000" becomes "00".
    while (part.size() >= 3 && part.at(0) == u'0')
        part.remove(0, 1);
    return part;
}

// The leading sign of a text ("" when there is none) and the text without it.
QString TakeSign(QString &text)
{
    if (!text.isEmpty() && IsSign(text.at(0))) {
        const QString sign = text.left(1);
        text.remove(0, 1);
        return sign;
    }
    return QString();
}

// Two digits below 60.
bool IsNormalMinutePart(const QString &part)
{
    // The size and digit tests come first, so toInt sees exactly two digits.
    return part.size() == 2 && IsDigitString(part) && part.toInt() < 60;
}

} // namespace

bool IsUnsignedTimeText(const QString &text)
{
    if (text.isEmpty() || IsSign(text.at(0)))
        return false;
    const QChar sep = TimeSeparator();
    const qsizetype separators = text.count(sep);
    if (separators < 1 || separators > 2)
        return false;
    QString rest = text;
    rest.remove(sep);
    // A lone ":" leaves nothing here and still passes; its parts count as 0.
    return rest.isEmpty() || IsDigitString(rest);
}

bool IsSignedTimeText(const QString &text)
{
    // A second sign fails because the unsigned test refuses a leading one: "+-1:00" is not a time
    // text.
    return text.size() > 1 && IsSign(text.at(0)) && IsUnsignedTimeText(text.mid(1));
}

bool IsTimeText(const QString &text)
{
    return IsSignedTimeText(text) || IsUnsignedTimeText(text);
}

int TimePartCount(const QString &text)
{
    if (!IsTimeText(text))
        return 0;
    return static_cast<int>(text.count(TimeSeparator())) + 1;
}

void SplitTimeText(const QString &text, QString &hours, QString &minutes, QString &seconds)
{
    // The outputs are cleared before the text is read, so none of them may be the same object as
    // the text.
    hours.clear();
    minutes.clear();
    seconds.clear();
    if (!IsTimeText(text))
        return;
    const QChar sep = TimeSeparator();
    QString *parts[3] = {&hours, &minutes, &seconds};
    int index = 0;
    for (QChar c : text) {
        if (c == sep) {
            if (index < 2)
                ++index;
        } else if (IsDigitChar(c) || IsSign(c)) {
            *parts[index] += c;
        }
    }
    // A bare sign gets a digit, so that "-:30" splits into "-0", "30" and "0" and keeps its sign.
    if (hours == QLatin1StringView("+") || hours == QLatin1StringView("-"))
        hours += u'0';
    else if (hours.isEmpty())
        hours = QStringLiteral("0");
    if (minutes.isEmpty())
        minutes = QStringLiteral("0");
    if (seconds.isEmpty())
        seconds = QStringLiteral("0");
}

long double TimeTextToSeconds(const QString &text)
{
    if (!IsTimeText(text))
        return 0.0L;
    QString body = text;
    // The sign covers the whole time, and an hours part of "-0" could not carry it to the minutes.
    // Taken off first, "-0:30" is valued as 30 * 60 = 1800 and returned as -1800.
    const bool negative = TakeSign(body) == QLatin1StringView("-");
    QString h, m, s;
    SplitTimeText(body, h, m, s);
    const long double total =
        PartValue(h) * SecondsPerHour + PartValue(m) * SecondsPerMinute + PartValue(s);
    return negative ? -total : total;
}

long double TimeTextToHours(const QString &text)
{
    return TimeTextToSeconds(text) / SecondsPerHour;
}

void TimeTextToParts(const QString &text, int &hours, int &minutes, int &seconds)
{
    hours = minutes = seconds = 0;
    // A total in range also bounds each part to 2147483647, so the parts fit an int.
    if (!IsTimeText(text) || TimeTextOverflows(text))
        return;
    QString body = text;
    TakeSign(body);
    QString h, m, s;
    SplitTimeText(body, h, m, s);
    int *targets[3] = {&hours, &minutes, &seconds};
    const QString *parts[3] = {&h, &m, &s};
    // Nothing is carried between the parts: "-1:75" gives 1, 75 and 0.
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        if (!parts[i]->isEmpty() && TextToInteger(*parts[i], value))
            *targets[i] = value;
    }
}

QString PartsToTimeText(int hours, int minutes, int seconds)
{
    // Widened before taking the magnitude, because that of the smallest int, 2147483648, does not
    // fit an int.
    const auto magnitude = [](int v) { return QString::number(std::llabs(static_cast<long long>(v))); };
    return PadTimeText(JoinParts(magnitude(hours), magnitude(minutes), magnitude(seconds), 3));
}

bool SecondsOverflow(long double seconds)
{
    // NaN fails every comparison below, so it is declared out of range here.
    if (std::isnan(seconds))
        return true;
    const long double a = std::fabs(seconds);
    if (a != 0 && a < TinySeconds)
        return false;
    // From 1E18 on the 18-digit fixed writing is in exponent form.
    if (!(a < HugeSeconds))
        return true;
    // Rounded first, then compared: 2147483647.4 is still in range, 2147483647.5 becomes
    // 2147483648 and is not.
    return std::trunc(a + 0.5L) > MaxTimeSeconds;
}

bool HoursOverflow(long double hours)
{
    return SecondsOverflow(hours * SecondsPerHour);
}

bool TimeTextOverflows(const QString &text)
{
    if (!IsTimeText(text))
        return false;
    return SecondsOverflow(TimeTextToSeconds(text));
}

void SplitSeconds(long double seconds, long double &hours, long double &minutes,
                  long double &wholeSeconds)
{
    // Needs a finite value, since infinity would make the rest NaN. Only the seconds are rounded,
    // after the minutes are fixed: 3599.6 gives 0 hours, 59 minutes and trunc(59.6 + 0.5) = 60
    // seconds, which the caller has to carry.
    const long double a = std::fabs(seconds);
    hours = std::trunc(a / SecondsPerHour);
    const long double rest = a - hours * SecondsPerHour;
    minutes = std::trunc(rest / SecondsPerMinute);
    wholeSeconds = std::trunc(rest - minutes * SecondsPerMinute + 0.5L);
}

QString SecondsToHMSText(long double seconds)
{
    if (SecondsOverflow(seconds))
        return QString();
    long double h = 0, m = 0, s = 0;
    SplitSeconds(seconds, h, m, s);
    // Normalizing carries a 60 left by the split: 3599.6 is joined as "0:59:60" and comes out as
    // "01:00:00".
    QString text = NormalizeTimeText(JoinParts(WholeText(h), WholeText(m), WholeText(s), 3));
    if (seconds < 0 && !text.isEmpty())
        text.prepend(u'-');
    return text;
}

QString SecondsToHMText(long double seconds)
{
    if (SecondsOverflow(seconds))
        return QString();
    long double h = 0, m = 0, s = 0;
    SplitSeconds(seconds, h, m, s);
    // The minute may reach 60 here and is carried by the normalizing below: 3570 seconds split
    // into 0, 59 and 30, are joined as "0:60" and become "01:00".
    if (s >= 30)
        m += 1;
    QString text = NormalizeTimeText(JoinParts(WholeText(h), WholeText(m), QString(), 2));
    if (seconds < 0 && !text.isEmpty())
        text.prepend(u'-');
    return text;
}

QString HoursToHMSText(long double hours)
{
    if (HoursOverflow(std::fabs(hours)))
        return QString();
    return SecondsToHMSText(hours * SecondsPerHour);
}

long double HoursToSeconds(long double hours)
{
    return hours * SecondsPerHour;
}

long double SecondsToHours(long double seconds)
{
    return seconds / SecondsPerHour;
}

bool IsNormalTimeText(const QString &text)
{
    if (!IsTimeText(text))
        return false;
    QString h, m, s;
    SplitTimeText(text, h, m, s);
    // The sign must go before the size test, or "-1" would pass as two digits.
    TakeSign(h);
    // More than two digits are normal only without a leading zero: "123" passes, "012" does not.
    if (h.size() < 2 || (h.size() > 2 && h.at(0) == u'0'))
        return false;
    if (!IsNormalMinutePart(m))
        return false;
    // The count is asked first because the split fills missing seconds with "0", which would fail
    // the two-digit test.
    return TimePartCount(text) == 2 || IsNormalMinutePart(s);
}

QString NormalizeTimeText(const QString &text)
{
    if (!IsTimeText(text) || TimeTextOverflows(text))
        return QString();
    QString body = text;
    const QString sign = TakeSign(body);
    long double h = 0, m = 0, s = 0;
    // Going through the total does the carrying: "1:75" is 3600 + 4500 = 8100 seconds, which split
    // into 2 hours and 15 minutes.
    SplitSeconds(TimeTextToSeconds(body), h, m, s);
    // The number of parts is kept. A two-part text has no seconds to lose, as its total is a
    // multiple of 60.
    const int count = TimePartCount(text);
    return sign + PadTimeText(JoinParts(WholeText(h), WholeText(m), WholeText(s), count));
}

QString PadTimeText(const QString &text)
{
    if (!IsTimeText(text))
        return QString();
    const int count = TimePartCount(text);
    QString h, m, s;
    SplitTimeText(text, h, m, s);
    // Padding counts characters, so the sign is set aside: "-1:5" becomes "-01:05", while "-1"
    // with its sign would already look two wide.
    const QString sign = TakeSign(h);
    h = sign + PadPart(h);
    return JoinParts(StripExtraZeros(h), StripExtraZeros(PadPart(m)), StripExtraZeros(PadPart(s)),
                     count);
}

QString TimeTextToHM(const QString &text)
{
    if (!IsTimeText(text) || TimeTextOverflows(text))
        return QString();
    QString t = IsNormalTimeText(text) ? text : NormalizeTimeText(text);
    if (TimePartCount(t) == 2)
        return t;
    const QString sign = TakeSign(t);
    QString h, m, s;
    SplitTimeText(t, h, m, s);
    int minutes = m.toInt();
    const int secs = s.toInt();
    // A tie goes to the even minute: "01:01:30" becomes "01:02", and "01:02:30" becomes "01:02"
    // too.
    if (secs > 30 || (secs == 30 && minutes % 2 == 1))
        ++minutes;
    QString result = JoinParts(h, QString::number(minutes), QString(), 2);
    // The minute was written without padding and may be 60, so "01:5" is turned into "01:05" and
    // "01:60" into "02:00".
    if (!IsNormalTimeText(result))
        result = NormalizeTimeText(result);
    return sign + result;
}

QString TimeTextToHMRoundUp(const QString &text)
{
    if (!IsTimeText(text) || TimeTextOverflows(text))
        return QString();
    QString t = text;
    // Set aside because SecondsToHMText never writes a "+", which would otherwise be lost.
    const QString sign = TakeSign(t);
    if (!IsNormalTimeText(t))
        t = NormalizeTimeText(t);
    if (TimePartCount(t) == 2)
        return sign + t;
    return sign + SecondsToHMText(TimeTextToSeconds(t));
}

QString TimeTextToHMS(const QString &text)
{
    if (!IsTimeText(text))
        return QString();
    QString t = text;
    // Values are neither carried nor checked for range: "1:75" becomes "01:75:00".
    if (TimePartCount(t) == 2)
        t += TimeSeparator() + QStringLiteral("00");
    return PadTimeText(t);
}

} // namespace MathLib
