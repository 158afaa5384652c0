// Fraction and time texts. Any text is read without harm; what the writers
// give reads back: a fraction within half a step of its denominator, a time
// to the second (or the minute for the hours-and-minutes forms); the normal
// and padded forms keep the value.
#include "FuzzSupport.h"

#include "Exceptions.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "NumberScan.h"
#include "qvGloCon.h"

#include <climits>
#include <cmath>
#include <string>

using namespace Fuzz;

namespace {

QString Number(long double value)
{
    return QString::fromStdString(Show(value));
}

// --- Fractions ----------------------------------------------------------------

QChar Leader()
{
    return qvGloCon::FractionLeaderChar();
}

// The value of a text FractionTextEven or FractionTextUp gave: a fraction,
// a whole number or "0".
bool WrittenFractionValue(const QString &text, long double &value)
{
    // With a slash the text must be a proper fraction text; without one it must scan as a whole
    // number, so "2" and "0" are read and "2.5" is refused. On false, value is not to be used.
    if (text.contains(u'/')) {
        if (!MathLib::IsFractionText(text, Leader()))
            return false;
        value = MathLib::FractionTextToFloat(text);
        return true;
    }
    return NumberScan::TextToFloat(text, value, u'.') && MathLib::IsWholeNumber(value);
}

void CheckFractionWriters(int denominator, long double value)
{
    // The limit applies to the whole part alone: 2147483647.9 still fits, 2147483648 does not.
    // isfinite comes first and rules out infinity and NaN.
    const bool wholeFits = std::isfinite(value) && std::fabs(std::trunc(value)) <= INT_MAX;
    // The number of steps in one unit: a denominator of 0 counts as 1 and -8 as 8. It is converted
    // before fabs, because the magnitude of INT_MIN does not fit an int.
    const long double step = denominator == 0 ? 1.0L : std::fabs(static_cast<long double>(denominator));
    for (const bool even : {true, false}) {
        QString text;
        try {
            text = even ? MathLib::FractionTextEven(denominator, value) : MathLib::FractionTextUp(denominator, value);
        } catch (const EIntOverflow &) {
            // An overflow is accepted only for a whole part that does not fit or for the
            // denominator INT_MIN, so a writer cannot refuse an ordinary value unnoticed.
            Check(!wholeFits || denominator == INT_MIN, "a fraction whose whole part fits is written",
                  Number(value));
            continue;
        }
        const QString detail = Number(value) + QStringLiteral(" over ") + QString::number(denominator)
            + QStringLiteral(" written \"") + text + u'"';
        long double back = 0.0L;
        Check(WrittenFractionValue(text, back), "a written fraction reads", detail);
        // Half a step, plus a little for the rounding of long double in proportion to the value
        // and near zero. With denominator 8 half a step is 0.0625: 0.3 goes to 2/8, which is 0.05
        // away and passes.
        const long double tolerance =
            0.5L / step + 1e-18L * std::fabs(value) + std::ldexp(1.0L, -63);
        Check(std::fabs(back - value) <= tolerance, "a written fraction is within half a step",
              detail + QStringLiteral(" reads ") + Number(back));
    }
}

// Parts put together read back as the same parts.
void CheckBuiltFraction(FuzzedDataProvider &in)
{
    // The whole part is either absent, as an empty text, or any unsigned number. The numerator may
    // exceed the denominator, and the denominator starts at 1, so a zero is never built.
    const QString whole = in.ConsumeBool() ? QString() : QString::number(in.ConsumeIntegral<std::uint32_t>());
    const QString numerator = QString::number(in.ConsumeIntegral<std::uint32_t>());
    const QString denominator = QString::number(in.ConsumeIntegralInRange<int>(1, INT_MAX));
    const QString text = MathLib::BuildFractionText(whole, numerator, denominator);
    QString w, n, d;
    QChar sign;
    Check(MathLib::ReadFractionText(text, Leader(), w, n, d, sign), "a built fraction reads", text);
    // No sign was put in, so the reader has to report a plus. The parts are compared as texts:
    // reducing 2/4 to 1/2 would fail, although the value is the same.
    Check(w == whole && n == numerator && d == denominator && sign == u'+', "a built fraction keeps its parts",
          text);
}

void CheckFractionText(const QString &text)
{
    const bool isFraction = MathLib::IsFractionText(text, Leader());
    // The value is read even if the text is no fraction, since the reader must then answer 0 and
    // not fail.
    const long double value = MathLib::FractionTextToFloat(text);
    if (!isFraction)
        Check(value == 0.0L, "a text that is no fraction has the value 0", text);
    QString whole, numerator, denominator;
    QChar sign;
    // The parts are not looked at; the call only has to get through any text.
    MathLib::SplitFractionText(text, whole, numerator, denominator, sign);
    for (const bool grouped : {true, false}) {
        const QString formatted = MathLib::FormatFractionWholePart(text, grouped);
        if (!isFraction) {
            Check(formatted == text, "a text that is no fraction stays as it is", text);
            continue;
        }
        const QString detail = text + QStringLiteral(" formatted \"") + formatted + u'"';
        Check(MathLib::IsFractionText(formatted, Leader()), "a formatted fraction is a fraction", detail);
        const long double after = MathLib::FractionTextToFloat(formatted);
        // NaN is not equal even to itself, so two NaN values have to be accepted separately as
        // unchanged.
        Check(after == value || (std::isnan(after) && std::isnan(value)), "formatting keeps a fraction's value",
              detail);
    }
}

// --- Times --------------------------------------------------------------------

long double Seconds(const QString &text)
{
    return MathLib::TimeTextToSeconds(text);
}

// Equality that also takes NaN as equal to NaN; infinities of the same sign already match with ==.
bool SameSeconds(long double a, long double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// A time text of the given part count in normal form (an optional "-").
void CheckNormal(const char *property, const QString &text, int parts, const QString &detail)
{
    // Both conditions are needed: a text can be normal and still have the wrong number of parts,
    // such as two where hours, minutes and seconds are wanted.
    Check(MathLib::IsNormalTimeText(text) && MathLib::TimePartCount(text) == parts, property,
          detail + QStringLiteral(" gives \"") + text + u'"');
}

void CheckTimeText(const QString &text)
{
    const bool isTime = MathLib::IsTimeText(text);
    const int parts = MathLib::TimePartCount(text);
    // Ties the two routines together: IsTimeText has to say yes exactly when TimePartCount gives 2
    // or 3.
    Check(isTime == (parts == 2 || parts == 3), "a time text has two or three parts", text);
    const long double seconds = Seconds(text);
    if (!isTime) {
        Check(seconds == 0.0L, "a text that is no time has no seconds", text);
        Check(MathLib::NormalizeTimeText(text).isEmpty() && MathLib::PadTimeText(text).isEmpty()
                  && MathLib::TimeTextToHMS(text).isEmpty(),
              "a text that is no time has no time forms", text);
        return;
    }
    // Padding and the three-part form are checked before the overflow return, so they must keep
    // even a time that is out of range. SameSeconds is used because such a time need not have
    // finite seconds.
    const QString padded = MathLib::PadTimeText(text);
    Check(MathLib::TimePartCount(padded) == parts && SameSeconds(Seconds(padded), seconds),
          "padding keeps a time", text + QStringLiteral(" padded ") + padded);
    const QString hms = MathLib::TimeTextToHMS(text);
    Check(MathLib::TimePartCount(hms) == 3 && SameSeconds(Seconds(hms), seconds),
          "hours, minutes and seconds keep a time", text + QStringLiteral(" as ") + hms);
    // A time out of range ends here: the normal forms must be empty, and nothing below may be
    // asked of it.
    if (MathLib::TimeTextOverflows(text)) {
        Check(MathLib::NormalizeTimeText(text).isEmpty() && MathLib::TimeTextToHM(text).isEmpty(),
              "a time out of range has no normal form", text);
        return;
    }
    Check(std::fabs(seconds) <= MathLib::MaxTimeSeconds, "a time in range is at most the largest", text);
    const QString normal = MathLib::NormalizeTimeText(text);
    CheckNormal("the normal form is normal", normal, parts, text);
    Check(Seconds(normal) == seconds, "the normal form keeps the time", text + QStringLiteral(" normal ") + normal);
    for (const bool up : {false, true}) {
        const QString hm = up ? MathLib::TimeTextToHMRoundUp(text) : MathLib::TimeTextToHM(text);
        CheckNormal("hours and minutes are normal", hm, 2, text);
        // Thirty seconds is the most a nearest minute can be off. A time that ends in 30 seconds
        // may go either way here, so the check does not tell the two roundings apart.
        Check(std::fabs(Seconds(hm) - seconds) <= 30.0L, "hours and minutes are the nearest minute",
              text + QStringLiteral(" gives ") + hm);
    }
    int h = 0, m = 0, s = 0;
    MathLib::TimeTextToParts(text, h, m, s);
    // The parts carry no sign, so their sum is compared with the magnitude: 1, 2 and 3 make 3600 +
    // 120 + 3 = 3723, also for a negative time. The conversion to long double comes before the
    // multiplication, as an int overflows from 596524 hours on.
    Check(static_cast<long double>(h) * 3600 + static_cast<long double>(m) * 60 + s == std::fabs(seconds),
          "the parts of a time make its seconds", text);
}

void CheckSecondsWriters(long double seconds)
{
    const QString hms = MathLib::SecondsToHMSText(seconds);
    const QString hm = MathLib::SecondsToHMText(seconds);
    const QString detail = Number(seconds) + QStringLiteral(" s");
    // Both writers have to agree with SecondsOverflow: out of range they give empty texts, and the
    // checks below, which read the texts back, do not apply.
    if (MathLib::SecondsOverflow(seconds)) {
        Check(hms.isEmpty() && hm.isEmpty(), "seconds out of range have no text", detail);
        return;
    }
    CheckNormal("seconds are written in normal form", hms, 3, detail);
    CheckNormal("seconds are written as normal hours and minutes", hm, 2, detail);
    // Whole seconds half up; the minute half up on those.
    const long double whole = std::copysign(std::round(std::fabs(seconds)), seconds);
    // The magnitude is rounded and the sign put back, so -89.5 becomes -90 just as 89.5 becomes
    // 90.
    Check(Seconds(hms) == whole, "seconds are written to the nearest second",
          detail + QStringLiteral(" written ") + hms);
    // Measured from the whole seconds and not from the value given: 89.5 s is first 90 s and then
    // 2 minutes, which is 30 s from the rounded value but 30.5 s from the original.
    Check(std::fabs(Seconds(hm) - whole) <= 30.0L, "seconds are written to the nearest minute",
          detail + QStringLiteral(" written ") + hm);
    Check(MathLib::NormalizeTimeText(hms) == hms, "a written time is its own normal form", hms);
    // Dividing into hours and coming back can lose the last bits and tip the rounding, so one
    // second of difference is allowed. An empty text is passed over.
    const QString fromHours = MathLib::HoursToHMSText(MathLib::SecondsToHours(seconds));
    if (!fromHours.isEmpty())
        Check(std::fabs(Seconds(fromHours) - whole) <= 1.0L, "hours are written to the second",
              detail + QStringLiteral(" from hours ") + fromHours);
}

void CheckPartsText(int hours, int minutes, int seconds)
{
    const QString text = MathLib::PartsToTimeText(hours, minutes, seconds);
    // The signs are dropped and the magnitudes added: -1, 2 and -3 make 3723 seconds. Parts may
    // exceed 59, so 0, 90 and 0 make 5400. Each part is converted before fabs, as the magnitude of
    // INT_MIN does not fit an int.
    const long double want = std::fabs(static_cast<long double>(hours)) * 3600
        + std::fabs(static_cast<long double>(minutes)) * 60 + std::fabs(static_cast<long double>(seconds));
    Check(MathLib::TimePartCount(text) == 3 && Seconds(text) == want, "parts are written as their time", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TInput input(data, size, 64);
    FuzzedDataProvider &in = input.Head();
    // Comes before anything is written or read, so that writers and readers work under the same
    // locale throughout one input.
    PickLocale(in.ConsumeIntegral<std::uint8_t>());
    // 0 counts as 1, a negative denominator by its magnitude, -2^31 is refused.
    const int denominator = in.ConsumeIntegral<int>();
    const long double value = ConsumeSomeValue(in);
    CheckFractionWriters(denominator, value);
    long double numerator = 0.0L, approximateDenominator = 0.0L;
    // The tolerance runs from 1 down to 10 to the power -20. The fraction found is not compared;
    // the call only has to come to an end for any value.
    MathLib::FloatToFraction(value, MathLib::PowerOfTen(-in.ConsumeIntegralInRange(0, 20)), numerator,
                             approximateDenominator);
    CheckBuiltFraction(in);
    CheckSecondsWriters(ConsumeSomeValue(in));
    CheckPartsText(in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>());
    const QString text = input.TextUtf8();
    // The same text goes to both checks, and each expects its neutral answer when the text is not
    // of its kind.
    CheckFractionText(text);
    CheckTimeText(text);
    return 0;
}
