/*
 * Reads cell texts into typed values, translates total types to and from their two code spellings,
 * and adds one cell at a time to a column's running total. The caller passes the TColumnSum it got
 * back in with the next cell, so the running total lives in those two texts and nowhere here.
 * AddToColumnTotal parses the accumulated text again, picks decimals and precision from the cell,
 * and leaves the addition to qvExArOp. An overflow is remembered as a marker text in the
 * accumulated total.
 */
#include "TableColumnSum.h"

#include "Exceptions.h"
#include "MathLib_arith.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "qvExArOp.h"
#include "qvGloCon.h"
#include "qvGloPrc_numbers.h"

#include <algorithm>
#include <cmath>

namespace qvTblTyp {

namespace {

// Digits a sum keeps with up to 15 decimals, and beyond.
constexpr int ShortPrecision = 15;
constexpr int LongPrecision = 18;
// Decimals counted for a fraction or a time cell.
constexpr int FractionAndTimeDecimals = 6;

struct TTypeCodes {
    TColumnTotalType Type;
    const char16_t *Property;
    const char16_t *Tape;
};
// All four lookups search this table. None has no row, so it comes out as the empty text, and an
// unlisted code comes out as None; a new total type needs a row here.
constexpr TTypeCodes TypeCodes[] = {
    {TColumnTotalType::Decimal, u"D", u"DE"},
    {TColumnTotalType::Scientific, u"S", u"SC"},
    {TColumnTotalType::HoursMinutes, u"2T", u"T2"},
    {TColumnTotalType::HoursMinutesSeconds, u"3T", u"T3"},
};

bool IsTimeType(TColumnTotalType type)
{
    return type == TColumnTotalType::HoursMinutes || type == TColumnTotalType::HoursMinutesSeconds;
}

TColumnSum TooBig()
{
    // The marker must go into the accumulated text too, because the next step recognises an
    // overflow by that text alone.
    return {SumTooBigText, SumTooBigText};
}

QString DecimalTotalText(long double sum, int decimals, const TColumnSumSettings &settings)
{
    // The decimals can arrive as the floating mark from ReadCellValue, which is larger than any
    // number of places that can be shown, so they are capped at 18.
    const int shown = std::min(decimals, LongPrecision);
    QString text = sum == 0 && shown == 0
                       ? QStringLiteral("0")
                       : MathLib::FormatFloatSafe(settings.Thousands ? MathLib::TFloatFormat::Grouped
                                                                     : MathLib::TFloatFormat::Fixed,
                                                  LongPrecision, shown, sum);
    if (settings.Thousandths)
        text = qvGloPrc::InsertThousandthSeparators(text);
    return text;
}

} // namespace

TCellValue ReadCellValue(const QString &text)
{
    TCellValue cell;
    const QString plain = qvGloPrc::RemoveDigitSeparators(text);
    if (plain.isEmpty())
        return cell;
    long double value = 0.0L;
    // The order decides the kind: a text that reads as a number is not tried as a fraction, nor a
    // fraction as a time.
    if (MathLib::NumberTextValue(plain, value)) {
        cell.Kind = TCellValueKind::Number;
        cell.Value = value;
        const int places = MathLib::DecimalPlacesOfText(plain);
        // A text with 17 places keeps 17; one with 18 or more gets the floating mark instead of
        // its count.
        cell.Decimals = places >= LongPrecision ? qvExArOp::FloatingDecimals : places;
        cell.Exponent = MathLib::IsSciNumberText(plain);
    } else if (MathLib::IsFractionText(plain, qvGloCon::FractionLeaderChar())) {
        cell.Kind = TCellValueKind::Fraction;
        cell.Value = MathLib::FractionTextToFloat(plain);
        cell.Decimals = FractionAndTimeDecimals;
    } else if (MathLib::IsTimeText(plain)) {
        cell.Kind = TCellValueKind::Time;
        cell.Value = MathLib::TimeTextToHours(plain);
        cell.Decimals = FractionAndTimeDecimals;
        cell.TimeParts = MathLib::TimePartCount(plain);
    } else {
        cell.Kind = TCellValueKind::Other;
    }
    // Kind and decimals stay as read; only the value is zeroed, so no infinity or NaN goes into
    // the rounding of a sum.
    if (!std::isfinite(cell.Value))
        cell.Value = 0.0L;
    return cell;
}

TColumnTotalType TotalTypeFromProperty(const QString &code)
{
    for (const TTypeCodes &c : TypeCodes) {
        if (code == QStringView(c.Property))
            return c.Type;
    }
    return TColumnTotalType::None;
}

QString TotalTypePropertyCode(TColumnTotalType type)
{
    for (const TTypeCodes &c : TypeCodes) {
        if (c.Type == type)
            return QString::fromUtf16(c.Property);
    }
    return {};
}

TColumnTotalType TotalTypeFromTapeCode(const QString &code)
{
    for (const TTypeCodes &c : TypeCodes) {
        if (code == QStringView(c.Tape))
            return c.Type;
    }
    return TColumnTotalType::None;
}

QString TotalTypeTapeCode(TColumnTotalType type)
{
    for (const TTypeCodes &c : TypeCodes) {
        if (c.Type == type)
            return QString::fromUtf16(c.Tape);
    }
    return {};
}

TColumnSum AddToColumnTotal(const QString &cellText, const TColumnSum &sum, bool ownDecimals, int decimals,
                            TColumnTotalType type, const TColumnSumSettings &settings)
{
    // On x87 hardware the control word sets the precision and rounding of long double arithmetic,
    // and other code in the process can change it, so it is put back before each step.
    if (!MathLib::FPUControlWordIsDefault())
        MathLib::RestoreFPUControlWord();
    // The order of these exits matters: an empty cell returns the sum untouched even without a
    // total type, and a sum already too big stays so whatever the type.
    if (cellText.isEmpty())
        return sum;
    if (sum.Accumulated == SumTooBigText)
        return TooBig();
    if (type == TColumnTotalType::None)
        return {};

    const QString &method = settings.RoundingMethod;
    const QString plainCell = qvGloPrc::RemoveDigitSeparators(cellText);
    long double s = 0.0L;
    // The accumulated text of a decimal total may carry digit separators, which must go before it
    // is parsed. Text that gives no finite number starts the sum from 0.
    if (!MathLib::NumberTextValue(qvGloPrc::RemoveDigitSeparators(sum.Accumulated), s) || !std::isfinite(s))
        s = 0.0L;

    const TCellValue cell = ReadCellValue(plainCell);
    long double x = cell.Value;
    int q = decimals;
    int precision = ShortPrecision;
    if (ownDecimals) {
        // Each cell is rounded before it is added, so the total matches the rounded cells: with
        // "even" rounding and 2 decimals, 0.334 twice adds 0.33 and 0.33 to 0.66, not 0.67.
        x = qvExArOp::RoundToDecimals(q, method, x);
        if (q > ShortPrecision)
            precision = LongPrecision;
    } else {
        q = std::max(cell.Decimals, decimals);
        // This binary sum only estimates the size of the result. With 12 integer digits, 3
        // decimals make 15 and keep the short precision, while 4 make 16 and need the long one.
        const long double reach = s + x;
        if (q > ShortPrecision || !std::isfinite(reach)
            || MathLib::DigitCounts(reach).Integer + q > ShortPrecision)
            precision = LongPrecision;
        x = qvExArOp::RoundToDecimals(q, method, x);
    }

    // The overflow handlers come before the general one: they return the marker, whereas the
    // general one keeps the old sum.
    try {
        if (!IsTimeType(type)) {
            qvExArOp::ApplyOperator(s, u'+', q, x, method, precision);
            QString text;
            if (type == TColumnTotalType::Scientific) {
                text = MathLib::FloatToSciText(s);
                if (settings.Thousandths)
                    text = qvGloPrc::InsertThousandthSeparators(text);
            } else {
                text = DecimalTotalText(s, q, settings);
            }
            return {text, text};
        }
        const QString tapeType = TotalTypeTapeCode(type);
        // Degrees for an angle inside a parenthesised cell.
        constexpr int Degrees = 1;
        // Here s holds seconds while x is in hours, so the cell goes in as text and x is not used.
        qvExArOp::ApplyTimeOperator(s, u'+', plainCell, tapeType, precision, q, Degrees, method, q);
        return {MathLib::FloatToFullText(false, s), type == TColumnTotalType::HoursMinutes
                                                        ? MathLib::SecondsToHMText(s)
                                                        : MathLib::SecondsToHMSText(s)};
    } catch (const ETimeValueOverflow &) {
        return TooBig();
    } catch (const EOverflow &) {
        return TooBig();
    } catch (const ETallivorneError &) {
        // A cell the time arithmetic cannot read adds nothing.
        return sum;
    }
}

} // namespace qvTblTyp
