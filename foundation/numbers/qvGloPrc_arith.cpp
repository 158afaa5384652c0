/*
 * Supplies value rounding, fraction-entry tests and time-text fitting as free functions that keep
 * no state of their own. Arithmetic is passed to qvExArOp and text parsing to MathLib and
 * NumberScan, so the code here mainly decides which routine applies and with what digit count. The
 * fraction tests read the leader and separators in force at the moment of the call, so the same
 * text can be judged differently under another locale setting.
 */
#include "qvGloPrc_arith.h"

#include "LocaleInfo.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "NumberScan.h"
#include "qvExArOp.h"
#include "qvGloCon.h"
#include "qvGloPrc_numbers.h"

#include <string>

namespace qvGloPrc {

namespace {

// From this count on FractionTolerance returns a fixed 5e-18, which is also what 17 decimals give,
// so the tolerance stops shrinking there.
constexpr int MaxToleranceDecimals = 18;

bool IsDigits(const QString &text)
{
    return MathLib::IsDigitString(text);
}

} // namespace

// --- Rounding ---------------------------------------------------------------

long double RoundTo15Digits(int decimals, const QString &method, long double value)
{
    if (decimals == qvExArOp::FloatingDecimals)
        return value;
    const MathLib::TDigitCounts counts = MathLib::DigitCounts(value);
    const int i = counts.Integer;
    // The integer digits use up part of the 15, and the decimals get the rest: with 4 integer
    // digits, 11 decimals stay. The test i <= 15 keeps the count passed on from going negative.
    if (counts.Fraction > 0 && i <= 15 && counts.Fraction > 15 - i)
        return qvExArOp::RoundToDecimals(15 - i, method, value);
    return value;
}

long double Hypotenuse(long double a, long double b)
{
    const QString method = QStringLiteral("even");
    constexpr int decimals = qvExArOp::FloatingDecimals;
    constexpr int precision = 18;
    // Each operator overwrites its accumulator, so b is squared in a variable of its own before
    // the sum is built. For 3 and 4 the steps give 16, 9, 25 and 5.
    long double bSquared = b;
    qvExArOp::ApplyOperator(bSquared, u'P', decimals, 2, method, precision);
    long double sum = a;
    qvExArOp::ApplyOperator(sum, u'P', decimals, 2, method, precision);
    qvExArOp::ApplyOperator(sum, u'+', decimals, bSquared, method, precision);
    qvExArOp::ApplyOperator(sum, u'R', decimals, 2, method, precision);
    return sum;
}

// --- Fractions --------------------------------------------------------------

bool IsFractionEntryText(const QString &text)
{
    const QChar leader = qvGloCon::FractionLeaderChar();
    if (!MathLib::IsFractionText(text, leader) || !text.contains(leader))
        return false;
    const qsizetype slash = text.indexOf(u'/');
    // A missing slash (-1) and a leading one (0) both pass before at() is reached, so the index
    // never goes below 0.
    return slash < 1 || MathLib::IsDigitChar(text.at(slash - 1));
}

bool IsPartialFractionText(const QString &text)
{
    const QChar leader = qvGloCon::FractionLeaderChar();
    if (text.contains(LocaleInfo::Locale().DecimalSeparator) || text.count(leader) != 1
        || text.count(u'/') > 1)
        return false;
    const qsizetype lead = text.indexOf(leader);
    const qsizetype slash = text.indexOf(u'/');
    const QString whole = text.left(lead);
    QString numerator;
    QString denominator;
    if (slash < 0) {
        numerator = text.mid(lead + 1);
    } else if (slash >= 2) {
        // In "12 3/4" the leader is at 2 and the slash at 4, so one character, "3", is the
        // numerator and "4" the denominator. A slash at 0 or 1 leaves the numerator empty, and the
        // last test then refuses the text.
        numerator = lead < slash ? text.mid(lead + 1, slash - lead - 1) : QString();
        denominator = text.mid(slash + 1);
    }
    if (slash >= 0 && lead > slash)
        return false;
    const auto digitsOrEmpty = [](const QString &part) { return part.isEmpty() || IsDigits(part); };
    if (!digitsOrEmpty(whole) || !digitsOrEmpty(numerator) || !digitsOrEmpty(denominator))
        return false;
    // The denominator may still be missing, as in "12 3/", but a slash without a numerator, as in
    // "12 /4", is refused.
    return slash < 0 || !numerator.isEmpty();
}

bool IsPartialFractionAfterSeparators(const QString &text)
{
    if (text.isEmpty())
        return false;
    return IsPartialFractionText(RemoveThousandSeparators(text));
}

long double FractionTolerance(const QString &text, int decimals)
{
    int d = decimals;
    if (text.isEmpty()) {
        d = MaxToleranceDecimals;
    } else {
        QString s = text;
        if (s.at(0) == u'+' || s.at(0) == u'-')
            s.remove(0, 1);
        s = RemoveDigitSeparators(s);
        // Only a plain number text replaces the caller's count; a scientific text keeps it.
        if (MathLib::IsNumberText(s) && !MathLib::IsSciNumberText(s))
            d = MathLib::DecimalPlacesOfText(s);
    }
    if (d < 0)
        d = 0;
    if (d >= MaxToleranceDecimals)
        return 5e-18L;
    long double tolerance = 0;
    // One decimal, as in "2.5", builds "5e-2", which is 0.05; no decimals build "5e-1".
    const std::string five = "5e-" + std::to_string(d + 1);
    NumberScan::AsciiToFloat(five.c_str(), tolerance);
    return tolerance;
}

QString FormatMixedFraction(const QString &text, bool thousands)
{
    return MathLib::FormatFractionWholePart(text, thousands);
}

QString NormalizeFractionText(const QString &text)
{
    // The first leader that parses wins, whichever one is in force.
    for (const QChar leader : {qvGloCon::StandardFractionLeaderChar,
                               qvGloCon::AlternativeFractionLeaderChar}) {
        QString whole, numerator, denominator;
        QChar sign;
        if (MathLib::ReadFractionText(text, leader, whole, numerator, denominator, sign))
            return QString(sign) + MathLib::BuildFractionText(whole, numerator, denominator);
    }
    return text;
}

// --- Times ------------------------------------------------------------------

bool IsTimeText(const QString &text)
{
    return text.contains(LocaleInfo::Locale().TimeSeparator) && MathLib::IsTimeText(text);
}

QString FitTimeTextToTotalType(const QString &text, const QString &totalType)
{
    const int parts = MathLib::TimePartCount(text);
    // Only a mismatch in the number of parts converts; a two-part text under "T2" is merely
    // padded.
    if (totalType == QLatin1StringView("T2") && parts == 3)
        return MathLib::TimeTextToHMRoundUp(text);
    if (totalType == QLatin1StringView("T3") && parts == 2)
        return MathLib::TimeTextToHMS(text);
    return MathLib::PadTimeText(text);
}

} // namespace qvGloPrc
