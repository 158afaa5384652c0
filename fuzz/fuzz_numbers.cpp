// The number scanner and the number writers. Any text either scans to a
// finite value or is refused; a decimal of up to 18 significant digits reads
// as itself; every writer's text reads back to the value it was written from,
// to the digits it shows.
#include "FuzzSupport.h"

#include "DigitRecord.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "qvGloPrc_numbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

using namespace Fuzz;

namespace {

// Values at the top of the range: where rounding up would pass the largest
// long double their digits are cut instead, so the rounding bound and the
// truncation bound do not hold there (their texts still read back).
bool NearTop(long double value)
{
    return std::fabs(value) >= 1.1e4932L;
}

QChar Decimal()
{
    return LocaleInfo::Locale().DecimalSeparator;
}

QString WithoutThousands(QString text)
{
    const QChar thousands = LocaleInfo::Locale().ThousandSeparator;
    if (!thousands.isNull())
        text.remove(thousands);
    return text;
}

QString Describe(long double value, const QString &text)
{
    return QString::fromStdString(Show(value)) + QStringLiteral(" written \"") + text + u'"';
}

// Same 18-digit record, a zero of either sign counting as one.
bool SameDigits(long double a, long double b)
{
    const DigitRecord::TDigitRecord x = DigitRecord::Make(a);
    const DigitRecord::TDigitRecord y = DigitRecord::Make(b);
    return x.Digits == y.Digits && x.Exponent == y.Exponent && (x.Negative == y.Negative || x.IsZero());
}

// A writer's text reads back to the value's 18-digit record.
void CheckReadsBackExactly(const char *writer, long double value, const QString &text)
{
    long double back = 0.0L;
    Check(NumberScan::TextToFloat(WithoutThousands(text), back), writer,
          QStringLiteral("does not scan: ") + Describe(value, text));
    Check(SameDigits(back, value), writer,
          QStringLiteral("reads back as ") + QString::fromStdString(Show(back)) + u' ' + Describe(value, text));
}

void CheckRecord(long double value)
{
    const DigitRecord::TDigitRecord rec = DigitRecord::Make(value);
    if (!std::isfinite(value)) {
        Check(!rec.Finite && rec.Digits.empty(), "record of a non-finite value");
        return;
    }
    const std::string &d = rec.Digits;
    Check(d.size() <= DigitRecord::MaxDigits, "record length", QString::fromStdString(d));
    Check(d.empty() == (value == 0.0L), "record of zero", QString::fromStdString(d));
    if (!d.empty())
        Check(d.front() != '0' && d.back() != '0', "record without end zeros", QString::fromStdString(d));
}

void CheckFullText(long double value)
{
    const QString plain = MathLib::FloatToFullText(false, value);
    const QString grouped = MathLib::FloatToFullText(true, value);
    Check(WithoutThousands(grouped) == plain, "grouped full text is the plain one with separators",
          plain + QStringLiteral(" / ") + grouped);
    if (!std::isfinite(value)) {
        Check(plain == QLatin1StringView(std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF"),
              "full text of a non-finite value", plain);
        return;
    }
    if (!plain.contains(u'E') && plain.contains(Decimal()))
        Check(!plain.endsWith(u'0'), "full text without trailing zeros", plain);
    CheckReadsBackExactly("FloatToFullText", value, plain);
    CheckReadsBackExactly("FloatToSciText", value, MathLib::FloatToSciText(value));
}

void CheckFormatted(long double value, int precision, int decimals)
{
    using MathLib::TFloatFormat;
    const QString fixed = MathLib::FormatFloatSafe(TFloatFormat::Fixed, precision, decimals, value);
    const QString grouped = MathLib::FormatFloatSafe(TFloatFormat::Grouped, precision, decimals, value);
    Check(WithoutThousands(grouped) == fixed, "grouped text is the fixed one with separators",
          fixed + QStringLiteral(" / ") + grouped);
    if (!std::isfinite(value) || NearTop(value))
        return;
    const QString detail = Describe(value, fixed) + QStringLiteral(" precision ") + QString::number(precision)
        + QStringLiteral(" decimals ") + QString::number(decimals);
    const bool exponentForm = fixed.contains(u'E');
    // Zero is written with at least one decimal.
    if (!exponentForm && value != 0.0L) {
        const qsizetype point = fixed.indexOf(Decimal());
        if (decimals > 0)
            Check(point >= 0 && fixed.size() - point - 1 == decimals, "fixed text has its decimals", detail);
        else
            Check(point < 0 || point == fixed.size() - 1, "fixed text without decimals", detail);
    }
    long double back = 0.0L;
    Check(NumberScan::TextToFloat(fixed, back), "formatted text scans", detail);
    if (back == 0.0L)
        Check(!fixed.startsWith(u'-'), "a rounded zero has no sign", detail);
    // Rounded once to `decimals` places or `precision` digits, whichever is
    // coarser, after the 18-digit record.
    const long double magnitude = std::fabs(value);
    long double tolerance = 0.5L * MathLib::PowerOfTen(1 - precision) * magnitude;
    if (!exponentForm)
        tolerance = std::fmax(tolerance, 0.5L * MathLib::PowerOfTen(-decimals));
    tolerance += 2e-17L * magnitude + LDBL_TRUE_MIN;
    Check(std::fabs(back - value) <= tolerance, "formatted text is the value rounded",
          detail + QStringLiteral(" reads ") + QString::fromStdString(Show(back)));
}

// The tape's number texts: the grouped forms are the plain one with
// separators, and grouping a plain text comes out again.
void CheckTapeNumberText(long double value, int decimals)
{
    const int tapeDecimals = decimals > 15 ? 99 : decimals;
    const QString plain = qvGloPrc::FormatNumber(tapeDecimals, false, false, value);
    for (const bool thousands : {false, true}) {
        for (const bool thousandths : {false, true}) {
            const QString text = qvGloPrc::FormatNumber(tapeDecimals, thousands, thousandths, value);
            Check(qvGloPrc::RemoveDigitSeparators(text) == plain, "a grouped tape number is the plain one",
                  plain + QStringLiteral(" / ") + text);
        }
    }
    Check(qvGloPrc::RemoveThousandSeparators(qvGloPrc::InsertThousandSeparators(plain)) == plain,
          "thousands separators come out again", plain);
    Check(qvGloPrc::RemoveThousandthSeparators(qvGloPrc::InsertThousandthSeparators(plain)) == plain,
          "thousandth separators come out again", plain);
}

// Cutting to decimals through the 18-digit text never moves away from zero
// and moves by less than one unit of the last decimal kept.
void CheckTruncation(long double value, int decimals)
{
    if (!std::isfinite(value) || NearTop(value))
        return;
    const long double cut = qvGloPrc::TruncateToDecimals(decimals, value);
    const long double magnitude = std::fabs(value);
    const QString detail = QString::fromStdString(Show(value)) + QStringLiteral(" to ") + QString::number(decimals)
        + QStringLiteral(" decimals gives ") + QString::fromStdString(Show(cut));
    Check(cut == 0.0L || std::signbit(cut) == std::signbit(value), "a cut value keeps its sign", detail);
    Check(std::fabs(cut) <= magnitude * (1.0L + 1e-17L) + LDBL_TRUE_MIN, "a cut value is not larger", detail);
    Check(std::fabs(value - cut) <= MathLib::PowerOfTen(-decimals) * (1.0L + 1e-17L) + 1e-17L * magnitude,
          "a cut value moves by less than its last unit", detail);
}

void CheckValue(long double value, int precision, int decimals)
{
    CheckRecord(value);
    CheckFullText(value);
    CheckFormatted(value, precision, decimals);
    CheckTapeNumberText(value, decimals);
    CheckTruncation(value, decimals - 4);
    MathLib::DigitCounts(value);
    MathLib::ExceedsSignificantDigits(value);
}

// A decimal of up to 18 significant digits, written with the separator at
// any place and an exponent, reads as exactly those digits.
void CheckDecimalReadsAsItself(FuzzedDataProvider &in)
{
    const std::string digits = std::to_string(in.ConsumeIntegralInRange<std::uint64_t>(0, 999999999999999999ULL));
    const std::string padded = std::string(in.ConsumeIntegralInRange<std::size_t>(0, 3), '0') + digits;
    const auto point = in.ConsumeIntegralInRange<std::size_t>(0, padded.size());
    const int exponent = in.ConsumeIntegralInRange(-4900, 4900);
    const bool negative = in.ConsumeBool();
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::fromStdString(padded.substr(0, point));
    if (point < padded.size())
        text += Decimal() + QString::fromStdString(padded.substr(point));
    text += QStringLiteral("E") + QString::number(exponent);

    // value = 0.<padded> * 10^(point + exponent)
    DigitRecord::TDigitRecord want;
    want.Negative = negative;
    const std::size_t lead = padded.find_first_not_of('0');
    if (lead != std::string::npos) {
        want.Digits = padded.substr(lead);
        want.Digits.erase(want.Digits.find_last_not_of('0') + 1);
        want.Exponent = static_cast<int>(point) + exponent - static_cast<int>(lead);
    }
    long double value = 0.0L;
    Check(NumberScan::TextToFloat(text, value), "a decimal text scans", text);
    const DigitRecord::TDigitRecord got = DigitRecord::Make(value);
    Check(got.Digits == want.Digits && got.Exponent == want.Exponent
              && (got.Negative == want.Negative || want.Digits.empty()),
          "a decimal reads as itself", text + QStringLiteral(" reads ") + QString::fromStdString(Show(value)));
    Check(MathLib::IsNumberText(text), "a decimal text is a number text", text);
}

// A text of sign and digits converts as an integer exactly when its value
// fits 32 bits, and to that value.
void CheckIntegerText(const QString &text, bool scanned, long double value)
{
    int integer = 0;
    const bool converted = MathLib::TextToInteger(text, integer);
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    if (i == text.size() || !MathLib::IsDigitString(text.mid(i)))
        return;
    const bool fits = scanned && value >= INT_MIN && value <= INT_MAX;
    Check(converted == fits, "integer text converts when it fits", text);
    if (converted)
        Check(static_cast<long double>(integer) == value, "integer text converts to its value", text);
}

void CheckText(const QString &text, int precision, int decimals)
{
    long double value = 0.0L;
    const bool scanned = NumberScan::TextToFloat(text, value);
    if (scanned)
        Check(std::isfinite(value), "a scanned value is finite", text);
    if (MathLib::IsNumberText(text))
        Check(scanned, "a number text scans", text);
    if (MathLib::IsSciNumberText(text))
        Check(MathLib::IsNumberText(text), "an exponent number text is a number text", text);
    CheckIntegerText(text, scanned, value);
    MathLib::IsWholeNumberText(text);
    MathLib::IntegerDigitsOfText(text);
    MathLib::DecimalPlacesOfText(text);
    MathLib::SignificantDigitsOfText(text);
    if (scanned)
        CheckValue(value, precision, decimals);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TInput input(data, size, 40);
    FuzzedDataProvider &in = input.Head();
    PickLocale(in.ConsumeIntegral<std::uint8_t>());
    const int precision = in.ConsumeIntegralInRange(2, MathLib::MaxSignificantDigits);
    const int decimals = in.ConsumeIntegralInRange(0, MathLib::MaxSignificantDigits);
    CheckValue(ConsumeValue(in), precision, decimals);
    CheckValue(ConsumeDecimalValue(in), precision, decimals);
    CheckDecimalReadsAsItself(in);
    CheckText(input.TextUtf8(), precision, decimals);
    return 0;
}
