/*
 * Turns a constant table of line groups into function descriptors and checks the argument typed
 * after the DivMod function. AddMakers walks the table and registers one maker per row with a
 * function factory. When the factory calls a maker, Make picks the descriptor class from the row's
 * argument kind and copies the row's id, category and line count into it. A new line group of an
 * existing argument kind therefore needs a table row and no further code here. The validation at
 * the end belongs to the class that Make creates for the divisor kind.
 */
#include "LineGroupDescriptors.h"

#include "FunctionFactory.h"
#include "LocaleInfo.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

#include <array>

namespace {

using enum TFunctionCategory;
using enum TLineGroupArgument;

// The id is "lg" and the first letter of each capitalised word of the name,
// "UK" and "US" whole and "As" as "a"; OuncesUKAsGallonsOuncesUK keeps the
// id its line group has always had.
constexpr std::array DescriptorRows = {
    TLineGroupDescriptorRow{"AsFraction", "lgaf", LineGroup, PositiveWhole},
    TLineGroupDescriptorRow{"AsRatio", "lgar", LineGroup},
    TLineGroupDescriptorRow{"DivMod", "lgdm", LineGroup, Divisor, 5},
    TLineGroupDescriptorRow{"CuFeetAsCuFeetCuInches", "lgcfacfci"},
    TLineGroupDescriptorRow{"CuFeetAsCuYardsCuFeet", "lgcfacycf"},
    TLineGroupDescriptorRow{"CuInchesAsCuFeetCuInches", "lgciacfci"},
    TLineGroupDescriptorRow{"CuInchesAsCuYardsCuFeet", "lgciacycf"},
    TLineGroupDescriptorRow{"CuYardsAsCuFeetCuInches", "lgcyacfci"},
    TLineGroupDescriptorRow{"CuYardsAsCuYardsCuFeet", "lgcyacycf"},
    TLineGroupDescriptorRow{"DaysAsDaysHours", "lgdadh"},
    TLineGroupDescriptorRow{"DaysAsDaysHoursMinutes", "lgdadhm"},
    TLineGroupDescriptorRow{"DaysAsHoursMinutes", "lgdahm"},
    TLineGroupDescriptorRow{"DaysAsHoursMinutesSeconds", "lgdahms"},
    TLineGroupDescriptorRow{"DegreesAsDegreesMinutes", "lgdadm"},
    TLineGroupDescriptorRow{"DegreesAsDegreesMinutesSeconds", "lgdadms"},
    TLineGroupDescriptorRow{"DegreesAsMinutesSeconds", "lgdams"},
    TLineGroupDescriptorRow{"DegreesMinutesAsDegrees", "lgdmad"},
    TLineGroupDescriptorRow{"DegreesMinutesAsMinutes", "lgdmam"},
    TLineGroupDescriptorRow{"DegreesMinutesAsRadians", "lgdmar"},
    TLineGroupDescriptorRow{"DegreesMinutesAsSeconds", "lgdmas"},
    TLineGroupDescriptorRow{"DegreesMinutesSecondsAsDegrees", "lgdmsad"},
    TLineGroupDescriptorRow{"DegreesMinutesSecondsAsMinutes", "lgdmsam"},
    TLineGroupDescriptorRow{"DegreesMinutesSecondsAsRadians", "lgdmsar"},
    TLineGroupDescriptorRow{"DegreesMinutesSecondsAsSeconds", "lgdmsas"},
    TLineGroupDescriptorRow{"FeetAsFeetInches", "lgfafi", UnitLineGroup, PositiveWhole},
    TLineGroupDescriptorRow{"FeetAsYardsFeet", "lgfayf"},
    TLineGroupDescriptorRow{"GallonsUKAsGallonsOuncesUK", "lggukagouk"},
    TLineGroupDescriptorRow{"GallonsUSAsGallonsOuncesUS", "lggusagous"},
    TLineGroupDescriptorRow{"HoursAsDaysHours", "lghadh"},
    TLineGroupDescriptorRow{"HoursAsDaysHoursMinutes", "lghadhm"},
    TLineGroupDescriptorRow{"HoursAsHoursMinutes", "lghahm"},
    TLineGroupDescriptorRow{"HoursAsHoursMinutesSeconds", "lghahms"},
    TLineGroupDescriptorRow{"HoursAsMinutesSeconds", "lghams"},
    TLineGroupDescriptorRow{"HoursMinutesAsDays", "lghmad"},
    TLineGroupDescriptorRow{"HoursMinutesAsHours", "lghmah"},
    TLineGroupDescriptorRow{"HoursMinutesAsMinutes", "lghmam"},
    TLineGroupDescriptorRow{"HoursMinutesAsSeconds", "lghmas"},
    TLineGroupDescriptorRow{"HoursMinutesSecondsAsDays", "lghmsad"},
    TLineGroupDescriptorRow{"HoursMinutesSecondsAsHours", "lghmsah"},
    TLineGroupDescriptorRow{"HoursMinutesSecondsAsMinutes", "lghmsam"},
    TLineGroupDescriptorRow{"HoursMinutesSecondsAsSeconds", "lghmsas"},
    TLineGroupDescriptorRow{"InchesAsFeetInches", "lgiafi", UnitLineGroup, PositiveWhole},
    TLineGroupDescriptorRow{"InchesAsYardsFeet", "lgiayf"},
    TLineGroupDescriptorRow{"MinutesAsDaysHours", "lgmadh"},
    TLineGroupDescriptorRow{"MinutesAsDaysHoursMinutes", "lgmadhm"},
    TLineGroupDescriptorRow{"MinutesAsDegreesMinutes", "lgmadm"},
    TLineGroupDescriptorRow{"MinutesAsDegreesMinutesSeconds", "lgmadms"},
    TLineGroupDescriptorRow{"MinutesAsHoursMinutes", "lgmahm"},
    TLineGroupDescriptorRow{"MinutesAsHoursMinutesSeconds", "lgmahms"},
    TLineGroupDescriptorRow{"MinutesAsMinutesSeconds", "lgmams"},
    TLineGroupDescriptorRow{"MinutesSecondsAsDegrees", "lgmsad"},
    TLineGroupDescriptorRow{"MinutesSecondsAsHours", "lgmsah"},
    TLineGroupDescriptorRow{"MinutesSecondsAsMinutes", "lgmsam"},
    TLineGroupDescriptorRow{"MinutesSecondsAsRadians", "lgmsar"},
    TLineGroupDescriptorRow{"MinutesSecondsAsSeconds", "lgmsas"},
    TLineGroupDescriptorRow{"OuncesAsPoundsOunces", "lgoapo"},
    TLineGroupDescriptorRow{"OuncesUKAsGallonsOuncesUK", "lgousagouk"},
    TLineGroupDescriptorRow{"OuncesUKAsPintsOuncesUK", "lgoukapouk"},
    TLineGroupDescriptorRow{"OuncesUKAsQuartsOuncesUK", "lgoukaqouk"},
    TLineGroupDescriptorRow{"OuncesUSAsGallonsOuncesUS", "lgousagous"},
    TLineGroupDescriptorRow{"OuncesUSAsPintsOuncesUS", "lgousapous"},
    TLineGroupDescriptorRow{"OuncesUSAsQuartsOuncesUS", "lgousaqous"},
    TLineGroupDescriptorRow{"PintsUKAsPintsOuncesUK", "lgpukapouk"},
    TLineGroupDescriptorRow{"PintsUSAsPintsOuncesUS", "lgpusapous"},
    TLineGroupDescriptorRow{"PoundsAsPoundsOunces", "lgpapo"},
    TLineGroupDescriptorRow{"QuartsUKAsQuartsOuncesUK", "lgqukaqouk"},
    TLineGroupDescriptorRow{"QuartsUSAsQuartsOuncesUS", "lgqusaqous"},
    TLineGroupDescriptorRow{"RadiansAsDegreesMinutes", "lgradm"},
    TLineGroupDescriptorRow{"RadiansAsDegreesMinutesSeconds", "lgradms"},
    TLineGroupDescriptorRow{"RadiansAsMinutesSeconds", "lgrams"},
    TLineGroupDescriptorRow{"SecondsAsDegreesMinutes", "lgsadm"},
    TLineGroupDescriptorRow{"SecondsAsDegreesMinutesSeconds", "lgsadms"},
    TLineGroupDescriptorRow{"SecondsAsHoursMinutes", "lgsahm"},
    TLineGroupDescriptorRow{"SecondsAsHoursMinutesSeconds", "lgsahms"},
    TLineGroupDescriptorRow{"SecondsAsMinutesSeconds", "lgsams"},
    TLineGroupDescriptorRow{"SqFeetAsSqFeetSqInches", "lgsfasfsi"},
    TLineGroupDescriptorRow{"SqFeetAsSqYardsSqFeet", "lgsfasysf"},
    TLineGroupDescriptorRow{"SqInchesAsSqFeetSqInches", "lgsiasfsi"},
    TLineGroupDescriptorRow{"SqInchesAsSqYardsSqFeet", "lgsiasysf"},
    TLineGroupDescriptorRow{"SqYardsAsSqFeetSqInches", "lgsyasfsi"},
    TLineGroupDescriptorRow{"SqYardsAsSqYardsSqFeet", "lgsyasysf"},
    TLineGroupDescriptorRow{"YardsAsFeetInches", "lgyafi", UnitLineGroup, PositiveWhole},
    TLineGroupDescriptorRow{"YardsAsYardsFeet", "lgyayf"},
};

} // namespace

namespace LineGroupDescriptors {

// A view of the table in its written order. The table is a constant with static lifetime, so the
// span stays valid for the whole run and nobody has to free anything.
std::span<const TLineGroupDescriptorRow> Rows()
{
    return DescriptorRows;
}

// Builds a new descriptor for the row and hands its ownership to the caller. The name comes in
// separately from the row because the factory supplies it when it calls the maker.
std::unique_ptr<TFunctionBase> Make(const TLineGroupDescriptorRow &row, const QString &name)
{
    std::unique_ptr<TFunctionBase> descriptor;
    // The argument kind decides the class, and with it how the text after the function name is
    // checked. A new kind needs its own case here; without one, descriptor would still be null
    // when its fields are set below.
    switch (row.Argument) {
    case None:
        descriptor = std::make_unique<TLineGroupFunctionBase>(name);
        break;
    case PositiveWhole:
        descriptor = std::make_unique<TOneArgLineGroupFunctionBase>(name);
        break;
    case Divisor:
        descriptor = std::make_unique<TDivModLineGroup_Function>(name);
        break;
    }
    // These fields are set after construction because the constructors receive just the name. The
    // DivMod row, for example, yields a TDivModLineGroup_Function with id "lgdm" and a line count
    // of 5.
    descriptor->LineGroupId = QString::fromLatin1(row.Id);
    descriptor->Category = CategoryCode(row.Category);
    descriptor->LineCount = row.LineCount;
    return descriptor;
}

void AddMakers(TFunctionFactory &factory)
{
    // The lambda captures row by value, so each maker keeps its own copy and does not depend on
    // the loop's reference. The descriptor itself is not built until the maker is called.
    for (const TLineGroupDescriptorRow &row : Rows())
        factory.Add(QString::fromLatin1(row.Name), [row](const QString &name) { return Make(row, name); });
}

} // namespace LineGroupDescriptors

// ---------------------------------------------------------------------------

TDivModLineGroup_Function::TDivModLineGroup_Function(QString name) : TOneArgLineGroupFunctionBase(std::move(name))
{
}

// Accepts one unsigned, nonzero decimal number of at most 18 digits. The checks run from form to
// value, and the first that fails decides the message. The function parameters are not used, so
// the verdict depends on the text and the locale's separators.
bool TDivModLineGroup_Function::ValidateArgumentText(const QString &argumentText, const TFunctionParams *,
                                                     QString &msg, int &errorPos) const
{
    QStringList arguments;
    std::vector<int> positions;
    // Asks for a single argument and supplies the message for a missing one. On failure the method
    // stops at once, without setting a message or position of its own.
    if (!SplitArgumentText(argumentText, 1,
                           QStringLiteral("An unsigned integer or decimal number is required after the ") + Quoted()
                               + QStringLiteral(" function."),
                           arguments, positions, msg, errorPos))
        return false;
    // Returns false so that each check below can report and leave in one statement. The error
    // position is 1 whichever character caused the refusal.
    auto refuse = [&](const QString &message) {
        msg = message;
        errorPos = 1;
        return false;
    };
    const QString &argument = arguments.first();
    // Tested before the number check so that "+5" or "-5" gets the message about signs and not the
    // general one about numbers. A plus sign is refused as well, although it would not change the
    // value.
    if (argument.startsWith(u'+') || argument.startsWith(u'-'))
        return refuse(QStringLiteral("Sign characters are not permitted after the ") + Quoted()
                      + QStringLiteral(" function."));
    // The thousand separators go first, then those that group the decimals, so a divisor typed
    // with grouping is checked as plain digits. Where the comma groups thousands, 1,250 is read as
    // 1250.
    const QString number = qvGloPrc::RemoveThousandthSeparators(qvGloPrc::RemoveThousandSeparators(argument));
    // Built once because two checks share it: the one on the form of the text and the one on its
    // conversion.
    const QString notANumber = QStringLiteral("Only integers or decimal numbers are permitted after the ")
        + Quoted() + QStringLiteral(" function.");
    if (!MathLib::IsNumberText(number))
        return refuse(notANumber);
    // The decimal separator alone reads as 0.
    long double divisor = 0.0L;
    // For a lone separator the comparison is false, so the conversion is skipped and divisor keeps
    // its initial 0. The text then gets the zero divisor message below, not the one for text that
    // is no number.
    if (number != QString(LocaleInfo::Locale().DecimalSeparator) && !NumberScan::TextToFloat(number, divisor))
        return refuse(notANumber);
    // Compared after conversion, so every spelling of zero that converts, such as 0 or 000, is
    // caught alike.
    if (divisor == 0.0L)
        return refuse(QStringLiteral("A zero divisor is not valid for the ") + Quoted() + QStringLiteral(" function."));
    // The digits are counted on the converted value, not on the typed text. Both sides of the
    // decimal separator share the one limit: counts of 12 and 6 pass, 12 and 7 make 19 and are
    // refused.
    const MathLib::TDigitCounts digits = MathLib::DigitCounts(divisor);
    if (digits.Integer + digits.Fraction > 18)
        return refuse(QStringLiteral("The divisor for the ") + Quoted()
                      + QStringLiteral(" function cannot have more than 18 significant digits."));
    // The converted divisor is dropped here; a caller learns that the text is valid, not its
    // value.
    return true;
}
