// Every linear conversion against GNU units, run once for all of them: 1
// and one other value of the source unit, agreeing to 15 significant
// digits (units computes in double precision).
#include "ConversionFunctions.h"
#include "ConversionNames.h"
#include "qvEntFun.h"

#include <QHash>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// The unit words as GNU units spells them; its acre and acre-foot are the
// international ones, so the survey measures are named.
const QHash<QString, QString> &ReferenceUnits()
{
    // The keys are the unit words in the US spelling, so a lookup does not depend on a locale.
    // Minutes and seconds stand here as units of time; Reference() replaces them for angles. The
    // data sizes use the binary units, KiB to TiB, to match the factor of 1024.
    static const QHash<QString, QString> units = {
        {"AcreFeet", "USacrefoot"},   {"Barrels", "barrel"},         {"BushelsUK", "brbushel"},
        {"BushelsUS", "usbushel"},    {"Cords", "cord"},             {"CuCentimeters", "cm^3"},
        {"CuFeet", "ft^3"},           {"CuInches", "in^3"},          {"CuKilometers", "km^3"},
        {"CuMeters", "m^3"},          {"CuMiles", "mile^3"},         {"CuMillimeters", "mm^3"},
        {"CuNauticalMiles", "nauticalmile^3"}, {"CuYards", "yd^3"},  {"Cups", "uscup"},
        {"GallonsDry", "drygallon"},  {"GallonsUK", "brgallon"},     {"GallonsUS", "usgallon"},
        {"Liters", "l"},              {"Milliliters", "ml"},         {"OuncesUK", "brfloz"},
        {"OuncesUS", "usfloz"},       {"PecksUK", "brpeck"},         {"PecksUS", "uspeck"},
        {"PintsDry", "drypint"},      {"PintsUK", "brpint"},         {"PintsUS", "uspint"},
        {"QuartsDry", "dryquart"},    {"QuartsUK", "brquart"},       {"QuartsUS", "usquart"},
        {"Acres", "USacre"},          {"Hectares", "hectare"},       {"SqCentimeters", "cm^2"},
        {"SqFeet", "ft^2"},           {"SqInches", "in^2"},          {"SqKilometers", "km^2"},
        {"SqMeters", "m^2"},          {"SqMiles", "mile^2"},         {"SqMillimeters", "mm^2"},
        {"SqNauticalMiles", "nauticalmile^2"}, {"SqUSSurveyFeet", "surveyfoot^2"}, {"SqYards", "yd^2"},
        {"Centimeters", "cm"},        {"Feet", "ft"},                {"Inches", "in"},
        {"Kilometers", "km"},         {"Meters", "m"},               {"Miles", "mile"},
        {"Millimeters", "mm"},        {"NauticalMiles", "nauticalmile"}, {"USSurveyFeet", "surveyfoot"},
        {"Yards", "yd"},              {"Dynes", "dyne"},             {"Grams", "gram"},
        {"Kilograms", "kg"},          {"MetricTons", "metricton"},   {"Milligrams", "mg"},
        {"Newtons", "N"},             {"Ounces", "oz"},              {"Poundals", "poundal"},
        {"Pounds", "lb"},             {"Slugs", "slug"},             {"Tonnes", "tonne"},
        {"TonsUK", "longton"},        {"TonsUS", "shortton"},        {"Days", "day"},
        {"Hours", "hour"},            {"Minutes", "min"},            {"Seconds", "s"},
        {"Degrees", "degree"},        {"Radians", "radian"},         {"Bytes", "byte"},
        {"Kilobytes", "KiB"},         {"Megabytes", "MiB"},          {"Gigabytes", "GiB"},
        {"Terabytes", "TiB"},
    };
    return units;
}

// A unit as units reads it; a mass converted to a force stands for its
// weight ("kg force").
QString Reference(const TConversionUnit &unit, const TConversionUnit &other)
{
    // A word missing from the table gives an empty text, which the test refuses before it sends
    // anything to units.
    QString text = ReferenceUnits().value(unit.Word);
    // The same word names a unit of time and one of angle, so the quantity has to decide. Without
    // this, degrees would be compared with minutes of time.
    if (unit.Quantity == TQuantity::Angle && unit.Word == u"Minutes")
        text = QStringLiteral("arcmin");
    if (unit.Quantity == TQuantity::Angle && unit.Word == u"Seconds")
        text = QStringLiteral("arcsec");
    // Only a mass facing a force gets the suffix: pounds to newtons asks for "lb force" in "N",
    // about 4.448. Between two masses or two forces the units already agree, and a suffix on one
    // side would make them incompatible.
    if (unit.Quantity == TQuantity::MassForce && !unit.Force && other.Force)
        text += QStringLiteral(" force");
    return text;
}

TEST(ConversionReference, EveryLinearConversionAgreesWithGnuUnits)
{
    TFunctionRegistry registry(true);
    // The value 1 shows the factor itself and the second one that it is applied to the argument.
    // The text sent to units is chosen by comparing with 1 further down, so a change here needs
    // the same change there.
    constexpr long double Values[] = {1.0L, 2718.28L};
    // Keeps what is needed to check an answer later, as the queries are all sent before the first
    // answer is read. The function pointers come from the registry, which outlives the list.
    struct TQuery {
        const TFunctionBase *Function;
        long double Value;
        QString Text;
    };
    std::vector<TQuery> queries;
    QByteArray input;
    for (const TConversion &conversion : ConversionUnits::Conversions()) {
        if (conversion.Quantity == TQuantity::Temperature)
            continue;
        const QString name = ConversionNames::USName(conversion);
        const TFunctionBase *function = registry.TypedNames().FindFunction(name);
        ASSERT_NE(function, nullptr) << name.toStdString();
        const QString from = Reference(*conversion.From, *conversion.To);
        const QString to = Reference(*conversion.To, *conversion.From);
        ASSERT_FALSE(from.isEmpty() || to.isEmpty()) << name.toStdString();
        for (long double value : Values) {
            const QString have = (value == 1.0L ? QStringLiteral("1") : QStringLiteral("2718.28")) + u' ' + from;
            queries.push_back({function, value, name + QStringLiteral(": ") + have + QStringLiteral(" -> ") + to});
            // Units reads two lines for each query, first what one has and then what one wants.
            // The order of the queries is the only link between an answer and its conversion.
            input += have.toLatin1() + '\n' + to.toLatin1() + '\n';
        }
    }
    // 660 conversions less the 12 temperatures leave 648, each asked with two values: 1296
    // queries.
    ASSERT_EQ(queries.size(), 2u * 648u);

    QProcess units;
    // Terse and quiet output leaves one bare number for each query, without prompts or
    // explanations, and 17 digits are enough to carry a double unchanged.
    units.start(QStringLiteral("units"), {QStringLiteral("-t"), QStringLiteral("-q"), QStringLiteral("-o"),
                                          QStringLiteral("%.17g")});
    ASSERT_TRUE(units.waitForStarted(10000)) << "GNU units is not installed (tools/deps.sh --test)";
    units.write(input);
    // Closing the input tells units that no more queries follow. Without it the process would wait
    // for more, and the test would run into the timeout below.
    units.closeWriteChannel();
    ASSERT_TRUE(units.waitForFinished(120000));
    // The final newline is trimmed first, as the split would otherwise add an empty last line and
    // upset the count.
    const QList<QByteArray> lines = units.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(static_cast<size_t>(lines.size()), queries.size()) << units.readAllStandardError().toStdString();

    for (size_t i = 0; i < queries.size(); ++i) {
        const TQuery &q = queries[i];
        char *end = nullptr;
        const QByteArray text = lines[static_cast<qsizetype>(i)].trimmed();
        const long double expected = std::strtold(text.constData(), &end);
        // The whole line has to be a number, so an error text from units fails here with its
        // query. The size is checked as well because an empty line also leaves the end pointer at
        // a terminating zero.
        ASSERT_TRUE(end && *end == '\0' && text.size() > 0) << q.Text.toStdString() << ": " << text.toStdString();
        TFunctionParams params;
        long double result = 0.0L;
        q.Function->Evaluate({q.Value}, &params, result);
        // One unit in the 15th significant digit.
        const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(expected))) - 14);
        // The tolerance follows the size of the expected value: for 304.8 the floor of the
        // logarithm is 2, so the results may differ by 10^(2 - 14) = 10^-12.
        EXPECT_LE(std::fabs(result - expected), unit)
            << q.Text.toStdString() << " gives " << static_cast<double>(result) << ", units " << text.toStdString();
    }
}

} // namespace
