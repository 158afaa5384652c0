/*
 * Builds the line groups whose single function restates the value of the line above: split into
 * larger and smaller units, turned from a time text into one unit, or written as a mixed fraction
 * or a ratio. Two tables describe the splits and the time conversions, and Make turns their rows
 * into objects that keep referring to them. FormatResult makes the result: the source text is
 * checked and valued, then converted, rounded and formatted, and an empty result stands for a
 * source that gave none. Separators and angle unit come from the global function parameters, which
 * must be filled before the call.
 */
#include "OneFunctionLineGroups.h"

#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "qvCalObj.h"
#include "qvExArOp.h"
#include "qvGloPrc.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

#include <array>
#include <cmath>
#include <span>

namespace {

constexpr long double RadiansToDegrees = 180.0L / qvGloPrc::PiConstant;
constexpr long double DegreesToRadians = qvGloPrc::PiConstant / 180.0L;
// Numerators and denominators are taken into 64-bit integers, the whole part
// of a fraction of a given denominator into a 32-bit one.
constexpr long double Int64Limit = 9223372036854775807.0L;
constexpr long double Int32Limit = 2147483647.0L;

// --- Reading the source value ------------------------------------------------------------

enum class TDecimalsRule {
    OfText, // the decimals of a plain number text, else those at the row
    AtRow,  // always those at the row
};

// For a plain "-1,234.5" with the comma as separator, Text is "1,234.5" and Operand "1234.5"; for
// an expression the two are the same. Value has been rounded and is never negative.
struct TSourceNumber {
    QString Text;    // without its sign, separators as typed
    QString Operand; // what was valued
    long double Value = 0.0L;
};

QString WithoutSign(const QString &text)
{
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        return text.mid(1);
    return text;
}

// The source's value as a number: steps shared by the number members. False
// when the source holds no usable number (no number, a time, an invalid
// entry, a value that does not compute); shown is the text for the value
// row. Raises what the valuing raises.
bool ReadSourceNumber(TCalculator &calc, TSeriesBase &series, int row, const QString &valueText,
                      TDecimalsRule rule, QString &shown, TSourceNumber &out)
{
    shown = valueText;
    if (valueText.isEmpty())
        return false;
    out.Text = WithoutSign(valueText);
    shown = out.Text;
    if (out.Text.isEmpty() || out.Text == TLineGroupBase::NoNumberText())
        return false;
    const QString plainText = qvGloPrc::RemoveDigitSeparators(out.Text);
    // Tested with and without digit separators, because their removal may change what the text
    // looks like; times are the business of the time groups below.
    if (MathLib::IsTimeText(plainText) || MathLib::IsTimeText(out.Text))
        return false;
    const TFunctionParams &params = GlobalFunctionParams();
    const bool degrees = params.TrigUnits == 1;
    // Only a plain number loses its separators: removing them from a call
    // or an expression could join two numbers into one.
    const bool plain = MathLib::IsNumberText(plainText);
    if (!plain) {
        QString msg;
        int errorPos = 0;
        if (!series.ValidateEntry(out.Text, degrees, msg, errorPos))
            return false;
    }
    out.Operand = plain ? plainText : out.Text;
    // A plain "2.125" is valued with its own 3 decimals under OfText, so a row set to 2 does not
    // cost it the last digit before the split. Scientific notation keeps the row's decimals, since
    // its written places do not tell how small its last digit is.
    int decimals = calc.GetDecimalPlacesForRow(row);
    if (rule == TDecimalsRule::OfText && plain && !MathLib::IsSciNumberText(plainText))
        decimals = std::min(MathLib::DecimalPlacesOfText(plainText), 18);
    long double x = series.EntryValue(out.Operand, decimals, degrees, params.TotalType, params.RoundingMethod);
    x = calc.RoundValue(decimals, x);
    // Infinity and NaN end here, so the code that follows can count on a finite value.
    if (!std::isfinite(x))
        return false;
    // The value row shows a magnitude; so does the split.
    out.Value = std::fabs(x);
    return true;
}

long double Trunc(long double v)
{
    return qvGloPrc::TruncateToDecimals(0, v);
}

QString WholeText(long double v)
{
    const TFunctionParams &params = GlobalFunctionParams();
    return qvGloPrc::FormatNumber(99, params.ShowThousandSeparators, params.ShowThousandthSeparators, v);
}

// This exact spelling selects the Even text functions; any other method name takes the round-up
// ones.
bool IsEvenMethod(const TCalculator &calc)
{
    return calc.TapeSettings().GetRoundingMethodName() == u"even";
}

QString FractionText(const TCalculator &calc, int denominator, long double value)
{
    const QString text = IsEvenMethod(calc) ? MathLib::FractionTextEven(denominator, value)
                                            : MathLib::FractionTextUp(denominator, value);
    return qvGloPrc::FormatMixedFraction(text, GlobalFunctionParams().ShowThousandSeparators);
}

QString TooLargeMessage(const QString &name)
{
    return QStringLiteral("The value of the line above is too large for function \"") + name
           + QStringLiteral("\".");
}

// --- Unit splits ---------------------------------------------------------------------------

// One step of a split: a fractional step takes the whole part of v and
// frac(v)·Q as the rest; a division step takes trunc(v/K) and
// (v − K·whole)/G, the subtraction exact.
struct TSplitStep {
    bool Division = false;
    long double Q = 1.0L;
    // K is the number of source units in one whole, G the number in one unit of the rest. For
    // square inches into square yards and feet K is 1296 and G 144, so Ratio gives 9 square feet
    // to the square yard.
    long double K = 1.0L;
    long double G = 1.0L;
    // Units of the rest per unit of the whole.
    constexpr long double Ratio() const { return Division ? K / G : Q; }
};

constexpr TSplitStep Frac(long double q)
{
    return {false, q, 1.0L, 1.0L};
}
// With g left at 1 the rest stays in the source unit: 30 inches through Div(12) give 2 feet and 6
// inches.
constexpr TSplitStep Div(long double k, long double g = 1.0L)
{
    return {true, 1.0L, k, g};
}

// Applied once to the source before the first step, for sources whose unit is larger than the
// first unit shown: 2.5 yards times 3 give 7.5 feet, which are then split as feet.
enum class TScale {
    None,
    Times,   // y = x·Factor
    Degrees, // y = degrees(x)·Factor
};

// One row describes one function. With a StepCount of 1 the second step is filler and the third
// label is null, so neither may be used. LastDecimals applies when no denominator is given, and
// IntegerArgument marks the functions that can take one.
struct TSplitRow {
    const char *Name;
    const char *Id;
    TScale Scale;
    long double Factor;
    std::array<TSplitStep, 2> Steps;
    int StepCount;
    std::array<const char *, 3> Labels;
    int LastDecimals;
    bool IntegerArgument = false;
};

constexpr TSplitRow Split2(const char *name, const char *id, TSplitStep step, const char *a, const char *b,
                           int decimals, TScale scale = TScale::None, long double factor = 1.0L,
                           bool integerArgument = false)
{
    return {name, id, scale, factor, {step, Frac(1)}, 1, {a, b, nullptr}, decimals, integerArgument};
}
// Three-part splits are fixed at two decimals and take no denominator.
constexpr TSplitRow Split3(const char *name, const char *id, TSplitStep first, TSplitStep second, const char *a,
                           const char *b, const char *c, TScale scale = TScale::None, long double factor = 1.0L)
{
    return {name, id, scale, factor, {first, second}, 2, {a, b, c}, 2, false};
}

constexpr TScale Times = TScale::Times;
constexpr TScale Degrees = TScale::Degrees;

// The groups keep references to these rows, so the table has to outlive them. Ids must differ,
// letter case ignored, from those of all other groups, since the manager discards a second group
// with the same id. Reading one row: InchesAsYardsFeet with Div(36, 12) turns 100 inches into 2
// yards and 28 / 12, about 2.333, feet.
const std::array SplitRows = {
    Split2("CuFeetAsCuFeetCuInches", "lgcfacfci", Frac(1728), "cu ft", "cu in", 3),
    Split2("CuFeetAsCuYardsCuFeet", "lgcfacycf", Div(27), "cu yd", "cu ft", 3),
    Split2("CuInchesAsCuFeetCuInches", "lgciacfci", Div(1728), "cu ft", "cu in", 3),
    Split2("CuInchesAsCuYardsCuFeet", "lgciacycf", Div(46656, 1728), "cu yd", "cu ft", 3),
    Split2("CuYardsAsCuFeetCuInches", "lgcyacfci", Frac(1728), "cu ft", "cu in", 3, Times, 27),
    Split2("CuYardsAsCuYardsCuFeet", "lgcyacycf", Frac(27), "cu yd", "cu ft", 3),
    Split2("DaysAsDaysHours", "lgdadh", Frac(24), "d", "h", 3),
    Split3("DaysAsDaysHoursMinutes", "lgdadhm", Frac(24), Frac(60), "d", "h", "m"),
    Split2("DaysAsHoursMinutes", "lgdahm", Frac(60), "h", "m", 2, Times, 24),
    Split3("DaysAsHoursMinutesSeconds", "lgdahms", Frac(60), Frac(60), "h", "m", "s", Times, 24),
    Split2("DegreesAsDegreesMinutes", "lgdadm", Frac(60), "d", "m", 2),
    Split3("DegreesAsDegreesMinutesSeconds", "lgdadms", Frac(60), Frac(60), "d", "m", "s"),
    Split2("DegreesAsMinutesSeconds", "lgdams", Frac(60), "m", "s", 2, Times, 60),
    Split2("FeetAsFeetInches", "lgfafi", Frac(12), "ft", "in", 3, TScale::None, 1, true),
    Split2("FeetAsYardsFeet", "lgfayf", Div(3), "yd", "ft", 3),
    Split2("GallonsUKAsGallonsOuncesUK", "lggukagouk", Frac(160), "gal", "oz", 2),
    Split2("GallonsUSAsGallonsOuncesUS", "lggusagous", Frac(128), "gal", "oz", 2),
    Split2("HoursAsDaysHours", "lghadh", Div(24), "d", "h", 3),
    Split3("HoursAsDaysHoursMinutes", "lghadhm", Div(24), Frac(60), "d", "h", "m"),
    Split2("HoursAsHoursMinutes", "lghahm", Frac(60), "h", "m", 2),
    Split3("HoursAsHoursMinutesSeconds", "lghahms", Frac(60), Frac(60), "h", "m", "s"),
    Split2("HoursAsMinutesSeconds", "lghams", Frac(60), "m", "s", 2, Times, 60),
    Split2("InchesAsFeetInches", "lgiafi", Div(12), "ft", "in", 3, TScale::None, 1, true),
    Split2("InchesAsYardsFeet", "lgiayf", Div(36, 12), "yd", "ft", 3),
    Split2("MinutesAsDaysHours", "lgmadh", Div(1440, 60), "d", "h", 3),
    Split3("MinutesAsDaysHoursMinutes", "lgmadhm", Div(1440), Div(60), "d", "h", "m"),
    Split2("MinutesAsDegreesMinutes", "lgmadm", Div(60), "d", "m", 2),
    Split3("MinutesAsDegreesMinutesSeconds", "lgmadms", Div(60), Frac(60), "d", "m", "s"),
    Split2("MinutesAsHoursMinutes", "lgmahm", Div(60), "h", "m", 2),
    Split3("MinutesAsHoursMinutesSeconds", "lgmahms", Div(60), Frac(60), "h", "m", "s"),
    Split2("MinutesAsMinutesSeconds", "lgmams", Frac(60), "m", "s", 2),
    Split2("OuncesAsPoundsOunces", "lgoapo", Div(16), "lb", "oz", 2),
    Split2("OuncesUKAsGallonsOuncesUK", "lgousagouk", Div(160), "gal", "oz", 2),
    Split2("OuncesUKAsPintsOuncesUK", "lgoukapouk", Div(20), "pt", "oz", 2),
    Split2("OuncesUKAsQuartsOuncesUK", "lgoukaqouk", Div(40), "qt", "oz", 2),
    Split2("OuncesUSAsGallonsOuncesUS", "lgousagous", Div(128), "gal", "oz", 2),
    Split2("OuncesUSAsPintsOuncesUS", "lgousapous", Div(16), "pt", "oz", 2),
    Split2("OuncesUSAsQuartsOuncesUS", "lgousaqous", Div(32), "qt", "oz", 2),
    Split2("PintsUKAsPintsOuncesUK", "lgpukapouk", Frac(20), "pt", "oz", 2),
    Split2("PintsUSAsPintsOuncesUS", "lgpusapous", Frac(16), "pt", "oz", 2),
    Split2("PoundsAsPoundsOunces", "lgpapo", Frac(16), "lb", "oz", 2),
    Split2("QuartsUKAsQuartsOuncesUK", "lgqukaqouk", Frac(40), "qt", "oz", 2),
    Split2("QuartsUSAsQuartsOuncesUS", "lgqusaqous", Frac(32), "qt", "oz", 2),
    Split2("RadiansAsDegreesMinutes", "lgradm", Frac(60), "d", "m", 2, Degrees, 1),
    Split3("RadiansAsDegreesMinutesSeconds", "lgradms", Frac(60), Frac(60), "d", "m", "s", Degrees, 1),
    Split2("RadiansAsMinutesSeconds", "lgrams", Frac(60), "m", "s", 2, Degrees, 60),
    Split2("SecondsAsDegreesMinutes", "lgsadm", Div(3600, 60), "d", "m", 2),
    Split3("SecondsAsDegreesMinutesSeconds", "lgsadms", Div(3600), Div(60), "d", "m", "s"),
    Split2("SecondsAsHoursMinutes", "lgsahm", Div(3600, 60), "h", "m", 2),
    Split3("SecondsAsHoursMinutesSeconds", "lgsahms", Div(3600), Div(60), "h", "m", "s"),
    Split2("SecondsAsMinutesSeconds", "lgsams", Div(60), "m", "s", 2),
    Split2("SqFeetAsSqFeetSqInches", "lgsfasfsi", Frac(144), "sq ft", "sq in", 3),
    Split2("SqFeetAsSqYardsSqFeet", "lgsfasysf", Div(9), "sq yd", "sq ft", 3),
    Split2("SqInchesAsSqFeetSqInches", "lgsiasfsi", Div(144), "sq ft", "sq in", 3),
    Split2("SqInchesAsSqYardsSqFeet", "lgsiasysf", Div(1296, 144), "sq yd", "sq ft", 3),
    Split2("SqYardsAsSqFeetSqInches", "lgsyasfsi", Frac(144), "sq ft", "sq in", 3, Times, 9),
    Split2("SqYardsAsSqYardsSqFeet", "lgsyasysf", Frac(9), "sq yd", "sq ft", 3),
    Split2("YardsAsFeetInches", "lgyafi", Frac(12), "ft", "in", 3, Times, 3, true),
    Split2("YardsAsYardsFeet", "lgyayf", Frac(3), "yd", "ft", 3),
};

// One step applied to v: the whole part and the rest.
void ApplyStep(const TCalculator &calc, const TSplitStep &step, long double v, long double &whole,
               long double &rest)
{
    // 5.75 feet with Q 12 give 5 whole and 0.75 · 12 = 9 inches.
    if (!step.Division) {
        whole = Trunc(v);
        rest = (v - whole) * step.Q;
        return;
    }
    // The remainder is taken with the calculator's own subtraction, not a plain minus, and K ·
    // whole is rounded to a whole number first, which keeps binary noise out of the rest.
    // ApplyOperator leaves its answer in the accumulator. For 100 inches with K 36 and G 12: whole
    // 2, 100 − 72 = 28, rest 28 / 12.
    whole = Trunc(v / step.K);
    const TFunctionParams &params = GlobalFunctionParams();
    long double accumulator = v;
    qvExArOp::ApplyOperator(accumulator, u'-', params.DecimalPlaces, calc.RoundValue(0, step.K * whole),
                            params.RoundingMethod, params.DecimalPlaces == 99 ? 18 : 15);
    rest = accumulator / step.G;
}

// The split of x ≥ 0 as its result text. The last part is rounded after the
// split; when it reaches a whole unit of the part before it, one is carried
// there (and on) and the last part shows zero.
QString SplitText(const TCalculator &calc, const TSplitRow &member, long double x, int denominator)
{
    long double y = x;
    if (member.Scale == TScale::Times)
        y = x * member.Factor;
    else if (member.Scale == TScale::Degrees)
        y = x * RadiansToDegrees * member.Factor;
    long double whole = 0.0L;
    long double middle = 0.0L;
    long double last = 0.0L;
    long double rest = 0.0L;
    const TSplitStep &first = member.Steps[0];
    ApplyStep(calc, first, y, whole, rest);
    // How many middle units fill a whole one. A fractional second step takes the middle in the
    // first step's rest units, so DaysAsDaysHoursMinutes gives 24. A division step starts from
    // smaller units: in MinutesAsDaysHoursMinutes the first rest is in minutes, 1440 to the day,
    // and 1440 / 60 again gives 24 hours.
    long double middleLimit = 0.0L;
    const TSplitStep &lastStep = member.StepCount == 2 ? member.Steps[1] : first;
    if (member.StepCount == 2) {
        ApplyStep(calc, member.Steps[1], rest, middle, last);
        middleLimit = member.Steps[1].Division ? first.Ratio() / member.Steps[1].K : first.Ratio();
    } else {
        last = rest;
    }
    const long double lastLimit = lastStep.Ratio();
    bool carry = false;
    QString lastText;
    const TFunctionParams &params = GlobalFunctionParams();
    if (denominator > 0) {
        // Rounding is done in units of the denominator. For 5.999 feet in eighths of an inch the
        // rest is 11.988 inches, or 95.904 eighths, which round to 96; the limit is 12 · 8 = 96,
        // so one foot is carried.
        const long double units = calc.RoundValue(0, last * denominator);
        carry = units >= lastLimit * denominator;
        lastText = FractionText(calc, denominator, carry ? 0.0L : units / denominator);
    } else {
        // 5.99999 feet leave 11.99988 inches, which round to 12.000 at three decimals and so
        // carry; without the carry the text would read 5 feet 12 inches.
        long double rounded = calc.RoundValue(member.LastDecimals, last);
        carry = rounded >= lastLimit;
        if (carry)
            rounded = 0.0L;
        lastText = qvGloPrc::FormatNumber(member.LastDecimals, params.ShowThousandSeparators,
                                          params.ShowThousandthSeparators, rounded);
    }
    if (carry) {
        // A carry can run through both parts: 1.999999 days split into 1 day, 23 hours and
        // 59.99856 minutes; the minutes round to 60, the hours reach their limit of 24, and the
        // text shows 2 days with zero hours and minutes.
        if (member.StepCount == 2) {
            middle += 1.0L;
            if (middle >= middleLimit) {
                middle = 0.0L;
                whole += 1.0L;
            }
        } else {
            whole += 1.0L;
        }
    }
    const auto label = [&](int i) { return QString::fromLatin1(member.Labels[static_cast<size_t>(i)]); };
    QString text = WholeText(whole) + u' ' + label(0) + QStringLiteral("  ");
    if (member.StepCount == 2)
        text += WholeText(middle) + u' ' + label(1) + QStringLiteral("  ") + lastText + u' ' + label(2);
    else
        text += lastText + u' ' + label(1);
    return text;
}

// The base class settles whether the function takes an integer argument; the split itself is the
// same for both.
template <class TBase>
class TUnitSplitLineGroup : public TBase {
public:
    explicit TUnitSplitLineGroup(const TSplitRow &member)
        : TBase(QString::fromLatin1(member.Name), QString::fromLatin1(member.Id)), m_member(member)
    {
    }

    void FormatResult(int row, TCalculator &calc, TSeriesBase &series, const QStringList &arguments,
                      const QString &valueText, QString &shown, QString &result, QString &fault) const override
    {
        // The three outputs are set before the first exit, so nothing of an earlier call stays in
        // them. result stays empty when the source holds no usable number or raises while being
        // valued; fault stays empty in every case here.
        result.clear();
        fault.clear();
        shown = valueText;
        // A denominator of 0 makes SplitText show the last part with decimals; functions without
        // the argument are given it here.
        const int denominator
            = m_member.IntegerArgument ? TOneFunctOneIntArgLineGroupBase::Denominator(arguments) : 0;
        try {
            TSourceNumber number;
            if (!ReadSourceNumber(calc, series, row, valueText, TDecimalsRule::OfText, shown, number))
                return;
            result = SplitText(calc, m_member, number.Value, denominator);
        } catch (...) {
            result.clear();
        }
    }

private:
    const TSplitRow &m_member;
};

// --- Time texts as one unit ----------------------------------------------------------------

enum class TTimeParts {
    TwoOrThree, // three parts are first rounded to two
    Three,
    Two,
};

struct TTimeRow {
    const char *Name;
    const char *Id;
    TTimeParts Parts;
    bool Seconds;       // the value in seconds, else in hours
    long double Factor; // times
    long double Divisor;
    bool Radians = false;
};

using enum TTimeParts;

// The hours or seconds read from the text are multiplied by Factor and divided by Divisor. A
// two-part text is read as hours and minutes even where it means minutes and seconds, so 5:30 is
// read as 5.5: MinutesSecondsAsMinutes shows that as it is, MinutesSecondsAsSeconds takes it times
// 60 to 330, and MinutesSecondsAsHours divides it by 60.
const std::array TimeRows = {
    TTimeRow{"DegreesMinutesAsDegrees", "lgdmad", TwoOrThree, false, 1, 1},
    TTimeRow{"DegreesMinutesAsMinutes", "lgdmam", TwoOrThree, false, 60, 1},
    TTimeRow{"DegreesMinutesAsRadians", "lgdmar", TwoOrThree, false, 1, 1, true},
    TTimeRow{"DegreesMinutesAsSeconds", "lgdmas", TwoOrThree, false, 3600, 1},
    TTimeRow{"DegreesMinutesSecondsAsDegrees", "lgdmsad", Three, false, 1, 1},
    TTimeRow{"DegreesMinutesSecondsAsMinutes", "lgdmsam", Three, false, 60, 1},
    TTimeRow{"DegreesMinutesSecondsAsRadians", "lgdmsar", Three, false, 1, 1, true},
    TTimeRow{"DegreesMinutesSecondsAsSeconds", "lgdmsas", Three, true, 1, 1},
    TTimeRow{"HoursMinutesAsDays", "lghmad", TwoOrThree, false, 1, 24},
    TTimeRow{"HoursMinutesAsHours", "lghmah", TwoOrThree, false, 1, 1},
    TTimeRow{"HoursMinutesAsMinutes", "lghmam", TwoOrThree, false, 60, 1},
    TTimeRow{"HoursMinutesAsSeconds", "lghmas", TwoOrThree, true, 1, 1},
    TTimeRow{"HoursMinutesSecondsAsDays", "lghmsad", Three, false, 1, 24},
    TTimeRow{"HoursMinutesSecondsAsHours", "lghmsah", Three, false, 1, 1},
    TTimeRow{"HoursMinutesSecondsAsMinutes", "lghmsam", Three, false, 60, 1},
    TTimeRow{"HoursMinutesSecondsAsSeconds", "lghmsas", Three, true, 1, 1},
    TTimeRow{"MinutesSecondsAsDegrees", "lgmsad", Two, false, 1, 60},
    TTimeRow{"MinutesSecondsAsHours", "lgmsah", Two, false, 1, 60},
    TTimeRow{"MinutesSecondsAsMinutes", "lgmsam", Two, false, 1, 1},
    TTimeRow{"MinutesSecondsAsRadians", "lgmsar", Two, false, 1, 60, true},
    TTimeRow{"MinutesSecondsAsSeconds", "lgmsas", Two, false, 60, 1},
};

// Works on the text itself and values no expression: the number of time parts decides whether the
// source fits, and one that does not fit gives an empty result.
class TTimeLineGroup : public TOneFunctionLineGroupBase {
public:
    explicit TTimeLineGroup(const TTimeRow &member)
        : TOneFunctionLineGroupBase(QString::fromLatin1(member.Name), QString::fromLatin1(member.Id)),
          m_member(member)
    {
    }

    void FormatResult(int row, TCalculator &calc, TSeriesBase &, const QStringList &, const QString &valueText,
                      QString &shown, QString &result, QString &fault) const override
    {
        result.clear();
        fault.clear();
        shown = valueText;
        if (valueText.isEmpty())
            return;
        QString v = WithoutSign(valueText);
        shown = v;
        v = qvGloPrc::RemoveThousandSeparators(v);
        const int parts = MathLib::TimePartCount(v);
        switch (m_member.Parts) {
        case TwoOrThree:
            if (parts == 0)
                return;
            if (parts == 3) {
                // These functions know no seconds, so a third part is first rounded into the
                // minutes, by the tape's rounding method. shown follows, so that the value row
                // matches the time the result was made from.
                v = IsEvenMethod(calc) ? MathLib::TimeTextToHM(v) : MathLib::TimeTextToHMRoundUp(v);
                shown = v;
            }
            break;
        case Three:
            if (parts != 3)
                return;
            break;
        case Two:
            if (parts != 2)
                return;
            break;
        }
        try {
            const int decimals = calc.GetDecimalPlacesForRow(row);
            long double value = m_member.Seconds ? MathLib::TimeTextToSeconds(v) : MathLib::TimeTextToHours(v);
            value = value * m_member.Factor / m_member.Divisor;
            // Degrees are read just as hours are, and in the rows marked Radians the value is in
            // degrees at this point; 180 becomes π.
            if (m_member.Radians)
                value *= DegreesToRadians;
            value = calc.RoundValue(decimals, value);
            if (!std::isfinite(value))
                return;
            const TFunctionParams &params = GlobalFunctionParams();
            result = qvGloPrc::FormatNumber(decimals, params.ShowThousandSeparators, params.ShowThousandthSeparators,
                                            value);
        } catch (...) {
            result.clear();
        }
    }

private:
    const TTimeRow &m_member;
};

// --- AsFraction and AsRatio ------------------------------------------------------------------

class TAsFractionLineGroup : public TOneFunctOneIntArgLineGroupBase {
public:
    TAsFractionLineGroup() : TOneFunctOneIntArgLineGroupBase(QStringLiteral("AsFraction"), QStringLiteral("lgaf")) {}

    // With a denominator the value is written in that fraction; otherwise a fraction is sought
    // that matches the value within a tolerance drawn from the valued text and the row's decimals.
    // Unlike the splits, this group values plain numbers at the row's decimals too.
    void FormatResult(int row, TCalculator &calc, TSeriesBase &series, const QStringList &arguments,
                      const QString &valueText, QString &shown, QString &result, QString &fault) const override
    {
        result.clear();
        fault.clear();
        shown.clear();
        if (valueText.isEmpty())
            return;
        const int denominator = Denominator(arguments);
        try {
            TSourceNumber number;
            if (!ReadSourceNumber(calc, series, row, valueText, TDecimalsRule::AtRow, shown, number))
                return;
            const long double x = number.Value;
            if (denominator > 0) {
                if (x >= Int32Limit) {
                    fault = TooLargeMessage(FunctionName());
                    return;
                }
                result = FractionText(calc, denominator, x);
                return;
            }
            long double numerator = 0.0L;
            long double divisor = 1.0L;
            // Zero skips the search and stays 0 over 1, so the division below still has a valid
            // divisor.
            if (x != 0.0L) {
                const long double tolerance
                    = qvGloPrc::FractionTolerance(number.Operand, calc.GetDecimalPlacesForRow(row));
                MathLib::FloatToFraction(x, tolerance, numerator, divisor);
            }
            // The first two tests are written so that NaN fails them as well. Together they make
            // the casts below well defined, and a divisor of at least 1 rules out a division by
            // zero. Where long double is no wider than double the limit rounds up to 2^63, and the
            // strict comparison keeps that value out too.
            if (!(numerator < Int64Limit) || !(divisor < Int64Limit) || !(divisor >= 1.0L) || numerator < 0.0L) {
                fault = TooLargeMessage(FunctionName());
                return;
            }
            const auto n = static_cast<long long>(numerator);
            const auto d = static_cast<long long>(divisor);
            // 2.75 found as 11 over 4 gives 11 / 4 = 2 and 11 % 4 = 3, written as the whole 2, the
            // separator and 3/4.
            const QString text = QString::number(n / d) + TCalculator::FractionSeparator() + QString::number(n % d)
                                 + u'/' + QString::number(d);
            result = qvGloPrc::FormatMixedFraction(text, GlobalFunctionParams().ShowThousandSeparators);
        } catch (...) {
            result.clear();
        }
    }
};

class TAsRatioLineGroup : public TOneFunctionLineGroupBase {
public:
    TAsRatioLineGroup() : TOneFunctionLineGroupBase(QStringLiteral("AsRatio"), QStringLiteral("lgar")) {}

    // Both parts remain floating-point numbers and go straight to the formatter, so the 64-bit
    // limits of AsFraction do not apply and fault stays empty. 2.75 found as 11 over 4 is written
    // "11 / 4", without separators or a whole part.
    void FormatResult(int row, TCalculator &calc, TSeriesBase &series, const QStringList &,
                      const QString &valueText, QString &shown, QString &result, QString &fault) const override
    {
        result.clear();
        fault.clear();
        shown = valueText;
        try {
            // The tolerance follows the decimals as typed, separators and all.
            const long double tolerance
                = qvGloPrc::FractionTolerance(WithoutSign(valueText), calc.GetDecimalPlacesForRow(row));
            TSourceNumber number;
            if (!ReadSourceNumber(calc, series, row, valueText, TDecimalsRule::OfText, shown, number))
                return;
            long double numerator = 0.0L;
            long double divisor = 1.0L;
            if (number.Value != 0.0L)
                MathLib::FloatToFraction(number.Value, tolerance, numerator, divisor);
            result = qvGloPrc::FormatNumber(99, false, false, numerator) + QStringLiteral(" / ")
                     + qvGloPrc::FormatNumber(99, false, false, divisor);
        } catch (...) {
            result.clear();
        }
    }
};

} // namespace

namespace OneFunctionLineGroups {

// Gives one new object for each function, owned by the caller through the vector. Functions with
// an integer argument need another base class, so the flag in the table row chooses the template
// argument here.
std::vector<std::unique_ptr<TLineGroupBase>> Make()
{
    std::vector<std::unique_ptr<TLineGroupBase>> groups;
    groups.push_back(std::make_unique<TAsFractionLineGroup>());
    groups.push_back(std::make_unique<TAsRatioLineGroup>());
    for (const TSplitRow &member : SplitRows) {
        if (member.IntegerArgument)
            groups.push_back(std::make_unique<TUnitSplitLineGroup<TOneFunctOneIntArgLineGroupBase>>(member));
        else
            groups.push_back(std::make_unique<TUnitSplitLineGroup<TOneFunctionLineGroupBase>>(member));
    }
    for (const TTimeRow &member : TimeRows)
        groups.push_back(std::make_unique<TTimeLineGroup>(member));
    return groups;
}

} // namespace OneFunctionLineGroups
