/*
 * Holds the units with their exact sizes and the table of which unit converts to which, and joins
 * the two into a list of conversions. Both lists are built once, on first use, and stay unchanged
 * afterwards. A conversion points at its two units in the unit table, so that table must outlive
 * the conversions and must not be rebuilt. Sizes are kept as exact ratios relative to a base unit
 * of the quantity, and a factor is the quotient of two sizes. Temperature units are listed only
 * for their words and pairings, as their sizes say nothing about the scales.
 */
#include "ConversionUnits.h"

#include <QHash>

#include <stdexcept>

namespace {

using enum TQuantity;
using enum TUnitFamily;
using TFamilyMember::UK;
using TFamilyMember::US;

// Takes text rather than a floating-point number, because a literal such as 0.3048 would be
// rounded to binary before it could become a ratio.
TExactRatio D(const char *decimal)
{
    return TExactRatio::Decimal(decimal);
}

// An empty list gives no entries, which the angle and temperature units rely on. Parts are not
// trimmed, so the tables must not have spaces around their commas.
QStringList Split(const char *list)
{
    return QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts);
}

// Each size is written from its definition; the base unit of a quantity
// has the size 1.
std::vector<TConversionUnit> BuildUnits()
{
    // The names below are sizes in metres, square metres, cubic metres or kilograms, so products
    // must match the quantity: a length times an area gives a volume.
    const TExactRatio one = D("1");
    const TExactRatio foot = D("0.3048");
    // The two forms agree exactly: 1200 * 0.999998 and 3937 * 0.3048 are both 1199.9976.
    const TExactRatio surveyFoot = D("1200") / D("3937"); // 0.3048 / 0.999998
    const TExactRatio inch = D("0.0254");
    const TExactRatio yard = D("0.9144");
    const TExactRatio mile = D("1609.344");
    const TExactRatio nauticalMile = D("1852");
    // The acre rests on the survey foot, not the foot of 0.3048 m. AcresToSqUSSurveyFeet is
    // therefore exactly 43560, while AcresToSqFeet is about 43560.174. AcreFeet follows the same
    // choice for its depth.
    const TExactRatio acre = D("43560") * surveyFoot * surveyFoot;
    const TExactRatio cubicInch = inch * inch * inch;
    // 231 cubic inches come to 0.003785411784 cubic metres. Cups, US pints, quarts and fluid
    // ounces are fractions of this gallon, so a change here moves all of them.
    const TExactRatio gallonUS = D("231") * cubicInch;
    // Defined directly in cubic metres; the UK bushel, peck, quart, pint and ounce are multiples
    // or fractions of it.
    const TExactRatio gallonUK = D("0.00454609");
    // An eighth of the US bushel: 8 * 268.8025 = 2150.42 cubic inches, so BushelsUSToGallonsDry is
    // exactly 8.
    const TExactRatio gallonDry = D("268.8025") * cubicInch;
    // Links force to mass for the whole group. It also gives the slug: 9.80665 * 0.45359237 /
    // 0.3048 is about 14.5939 kilograms.
    const TExactRatio gravity = D("9.80665");
    const TExactRatio pound = D("0.45359237");
    // About 0.10197 kilograms. Taking the reciprocal as a ratio keeps KilogramsToNewtons at
    // exactly 9.80665.
    const TExactRatio newton = one / gravity; // in kilograms of weight
    // Pi to 30 digits, well past the 20 a long double resolves.
    const TExactRatio pi = D("3.14159265358979323846264338328");

    // Fills the unit by position, so the values must follow the field order of TConversionUnit.
    // The bare None is the one of TUnitFamily; the member's None is written in full because
    // importing both would make the name ambiguous.
    auto unit = [](const char *word, TQuantity quantity, const char *abbreviations, TExactRatio factor) {
        return TConversionUnit{QString::fromLatin1(word), quantity, Split(abbreviations), None, TFamilyMember::None,
                               false, factor};
    };
    // For units that exist in a UK and a US form. The word must end in UK or US, since the naming
    // code cuts off its last two characters to make the short name.
    auto member = [&](const char *word, TQuantity quantity, const char *abbreviations, TUnitFamily family,
                      TFamilyMember which, TExactRatio factor) {
        TConversionUnit u = unit(word, quantity, abbreviations, factor);
        u.Family = family;
        u.Member = which;
        return u;
    };
    // For units of force, whose factor must already be a mass. A poundal is 0.45359237 * 0.3048 =
    // 0.138254954376 newtons, and multiplying by the newton's size turns that into kilograms.
    auto force = [&](const char *word, const char *abbreviations, TExactRatio factor) {
        TConversionUnit u = unit(word, MassForce, abbreviations, factor);
        u.Force = true;
        return u;
    };

    // The order of rows matters for Minutes and Seconds, which appear under both Time and Angle:
    // BuildConversions takes the first quantity that fits, so the time rows must stay ahead of the
    // angle rows. Within a quantity the sizes must share one base unit, or the quotients would be
    // wrong. The abbreviations are the raw material of the aliases, so changing one changes the
    // names that users can type.
    return {
        // Volume, in cubic metres.
        unit("AcreFeet", Volume, "af", acre * surveyFoot),
        unit("Barrels", Volume, "b,bbl", D("42") * gallonUS),
        member("BushelsUK", Volume, "buk,buuk", Bushels, UK, D("8") * gallonUK),
        member("BushelsUS", Volume, "bus,buus", Bushels, US, D("2150.42") * cubicInch),
        unit("Cords", Volume, "c,co", D("128") * foot * foot * foot),
        unit("CuCentimeters", Volume, "cc", D("0.000001")),
        unit("CuFeet", Volume, "cf,cft", foot * foot * foot),
        unit("CuInches", Volume, "ci,cin", cubicInch),
        unit("CuKilometers", Volume, "ck,ckm", D("1000000000")),
        unit("CuMeters", Volume, "cm", one),
        unit("CuMiles", Volume, "cmi", mile * mile * mile),
        unit("CuMillimeters", Volume, "cmm", D("0.000000001")),
        unit("CuNauticalMiles", Volume, "cnmi", nauticalMile * nauticalMile * nauticalMile),
        unit("CuYards", Volume, "cy,cyd", yard * yard * yard),
        unit("Cups", Volume, "c", gallonUS / D("16")),
        unit("GallonsDry", Volume, "gd,gald", gallonDry),
        member("GallonsUK", Volume, "guk,galuk", Gallons, UK, gallonUK),
        member("GallonsUS", Volume, "gus,galus", Gallons, US, gallonUS),
        unit("Liters", Volume, "l", D("0.001")),
        unit("Milliliters", Volume, "ml", D("0.000001")),
        member("OuncesUK", Volume, "ouk,ozuk", Ounces, UK, gallonUK / D("160")),
        member("OuncesUS", Volume, "ous,ozus", Ounces, US, gallonUS / D("128")),
        member("PecksUK", Volume, "pkuk", Pecks, UK, D("2") * gallonUK),
        member("PecksUS", Volume, "pkus", Pecks, US, D("2") * gallonDry),
        unit("PintsDry", Volume, "pd,ptd", gallonDry / D("8")),
        member("PintsUK", Volume, "puk,ptuk", Pints, UK, gallonUK / D("8")),
        member("PintsUS", Volume, "pus,ptus", Pints, US, gallonUS / D("8")),
        unit("QuartsDry", Volume, "qd,qtd", gallonDry / D("4")),
        member("QuartsUK", Volume, "quk,qtuk", Quarts, UK, gallonUK / D("4")),
        member("QuartsUS", Volume, "qus,qtus", Quarts, US, gallonUS / D("4")),
        // Area, in square metres.
        unit("Acres", Area, "a", acre),
        unit("Hectares", Area, "h,ha", D("10000")),
        unit("SqCentimeters", Area, "sc,scm", D("0.0001")),
        unit("SqFeet", Area, "sf,sft", foot * foot),
        unit("SqInches", Area, "si,sin", inch * inch),
        unit("SqKilometers", Area, "sk,skm", D("1000000")),
        unit("SqMeters", Area, "sm", one),
        unit("SqMiles", Area, "smi", mile * mile),
        unit("SqMillimeters", Area, "smm", D("0.000001")),
        unit("SqNauticalMiles", Area, "snmi", nauticalMile * nauticalMile),
        unit("SqUSSurveyFeet", Area, "sussf,ssf,sussft,ssft", surveyFoot * surveyFoot),
        unit("SqYards", Area, "sy,syd", yard * yard),
        // Length, in metres.
        unit("Centimeters", Length, "c,cm", D("0.01")),
        unit("Feet", Length, "f,ft", foot),
        unit("Inches", Length, "i,in", inch),
        unit("Kilometers", Length, "k,km", D("1000")),
        unit("Meters", Length, "m", one),
        unit("Miles", Length, "mi", mile),
        unit("Millimeters", Length, "mm", D("0.001")),
        unit("NauticalMiles", Length, "nmi", nauticalMile),
        unit("USSurveyFeet", Length, "ussf,sf,ussft,sft", surveyFoot),
        unit("Yards", Length, "y,yd", yard),
        // Mass and force, in kilograms; a force as the mass that weighs it
        // under the standard gravity.
        force("Dynes", "d,dyn", newton / D("100000")),
        unit("Grams", MassForce, "g", D("0.001")),
        unit("Kilograms", MassForce, "k,kg", one),
        unit("MetricTons", MassForce, "mt", D("1000")),
        unit("Milligrams", MassForce, "mg", D("0.000001")),
        force("Newtons", "n", newton),
        unit("Ounces", MassForce, "o,oz", pound / D("16")),
        force("Poundals", "pdl", pound * foot * newton),
        unit("Pounds", MassForce, "p,lb", pound),
        unit("Slugs", MassForce, "s", gravity * pound / foot),
        unit("Tonnes", MassForce, "t", D("1000")),
        member("TonsUK", MassForce, "tuk,tonuk", Tons, UK, D("2240") * pound),
        member("TonsUS", MassForce, "tus,tonus", Tons, US, D("2000") * pound),
        // Time, in seconds.
        unit("Days", Time, "da,day", D("86400")),
        unit("Hours", Time, "h", D("3600")),
        unit("Minutes", Time, "m", D("60")),
        unit("Seconds", Time, "s", one),
        // Plane angle, in degrees; minutes and seconds of arc.
        unit("Degrees", Angle, "", one),
        unit("Minutes", Angle, "", one / D("60")),
        unit("Radians", Angle, "", D("180") / pi),
        unit("Seconds", Angle, "", one / D("3600")),
        // Temperature scales convert by their own steps.
        unit("Celsius", Temperature, "", one),
        unit("Fahrenheit", Temperature, "", one),
        unit("Kelvin", Temperature, "", one),
        unit("Rankine", Temperature, "", one),
        // Data size, in bytes.
        unit("Bytes", DataSize, "b", one),
        unit("Kilobytes", DataSize, "kb", D("1024")),
        unit("Megabytes", DataSize, "mb", D("1048576")),
        unit("Gigabytes", DataSize, "gb", D("1073741824")),
        unit("Terabytes", DataSize, "tb", D("1099511627776")),
    };
}

// Each source unit and the units it converts to.
struct TTargets {
    // Must match a unit's word exactly, including letter case and the US spelling.
    const char *From;
    // Comma-separated unit words, matched in the same way. Each must share a quantity with the
    // source unit, or building the list throws.
    const char *To;
};

// A row covers one direction only: the Slugs row gives SlugsToKilograms, while KilogramsToSlugs
// comes from the Kilograms row. The order of rows and of their targets becomes the order of the
// conversions and of the vocabulary made from them. The rows of Minutes and Seconds mix targets of
// time and of plane angle, and the quantity is worked out for each target.
constexpr TTargets ConversionTargets[] = {
    // Volume
    {"AcreFeet", "CuFeet,CuKilometers,CuMeters,CuMiles,CuNauticalMiles,CuYards,GallonsUK,GallonsUS"},
    {"Barrels", "CuFeet,CuMeters,CuYards,GallonsUK,GallonsUS"},
    {"BushelsUK", "BushelsUS,CuFeet,CuInches,CuMeters,GallonsUK,Liters,PecksUK,PintsUK,QuartsUK"},
    {"BushelsUS", "BushelsUK,CuFeet,CuInches,CuMeters,GallonsDry,Liters,PecksUS,PintsDry,QuartsDry"},
    {"Cords", "CuFeet,CuMeters,Liters"},
    {"CuCentimeters", "CuFeet,CuInches,CuMeters,CuMillimeters,Cups,CuYards,GallonsDry,GallonsUK,GallonsUS,Liters,"
                      "Milliliters,OuncesUK,OuncesUS,PintsDry,PintsUK,PintsUS,QuartsDry,QuartsUK,QuartsUS"},
    {"CuFeet", "AcreFeet,Barrels,BushelsUK,BushelsUS,Cords,CuCentimeters,CuInches,CuKilometers,CuMeters,CuMiles,"
               "CuMillimeters,CuNauticalMiles,CuYards,GallonsDry,GallonsUK,GallonsUS,Liters,PecksUK,PecksUS,PintsUK,"
               "PintsUS,PintsDry,QuartsDry,QuartsUK,QuartsUS"},
    {"CuInches", "BushelsUK,BushelsUS,CuCentimeters,CuFeet,CuMeters,CuMillimeters,Cups,CuYards,GallonsDry,GallonsUK,"
                 "GallonsUS,Liters,Milliliters,OuncesUK,OuncesUS,PecksUK,PecksUS,PintsDry,PintsUK,PintsUS,QuartsDry,"
                 "QuartsUK,QuartsUS"},
    {"CuKilometers", "AcreFeet,CuFeet,CuMeters,CuMiles,CuNauticalMiles,CuYards"},
    {"CuMeters", "AcreFeet,Barrels,BushelsUK,BushelsUS,Cords,CuCentimeters,CuFeet,CuInches,CuKilometers,CuMiles,"
                 "CuMillimeters,CuNauticalMiles,CuYards,GallonsDry,GallonsUK,GallonsUS,Liters,Milliliters,OuncesUK,"
                 "OuncesUS,PecksUK,PecksUS,PintsDry,PintsUK,PintsUS,QuartsDry,QuartsUK,QuartsUS"},
    {"CuMiles", "AcreFeet,CuFeet,CuKilometers,CuMeters,CuNauticalMiles,CuYards"},
    {"CuMillimeters", "CuCentimeters,CuFeet,CuInches,CuMeters,Cups,CuYards,GallonsUK,GallonsUS,Liters,Milliliters,"
                      "OuncesUK,OuncesUS,PintsUK,PintsUS,QuartsUK,QuartsUS"},
    {"CuNauticalMiles", "AcreFeet,CuFeet,CuKilometers,CuMeters,CuMiles,CuYards"},
    {"CuYards", "AcreFeet,Barrels,CuCentimeters,CuFeet,CuInches,CuKilometers,CuMeters,CuMiles,CuMillimeters,"
                "CuNauticalMiles,GallonsUK,GallonsUS,Liters"},
    {"Cups", "CuCentimeters,CuInches,CuMillimeters,GallonsUK,GallonsUS,Liters,Milliliters,OuncesUK,OuncesUS,PintsUK,"
             "PintsUS,QuartsUK,QuartsUS"},
    {"GallonsDry", "BushelsUS,CuCentimeters,CuFeet,CuInches,CuMeters,GallonsUK,GallonsUS,Liters,Milliliters,PecksUS,"
                   "PintsDry,QuartsDry"},
    {"GallonsUK", "AcreFeet,Barrels,BushelsUK,CuCentimeters,CuFeet,CuInches,CuMeters,CuMillimeters,Cups,CuYards,"
                  "GallonsDry,GallonsUS,Liters,Milliliters,OuncesUK,PecksUK,PintsUK,QuartsUK"},
    {"GallonsUS", "AcreFeet,Barrels,CuCentimeters,CuFeet,CuInches,CuMeters,CuMillimeters,Cups,CuYards,GallonsDry,"
                  "GallonsUK,Liters,Milliliters,OuncesUS,PintsUS,QuartsUS"},
    {"Liters", "BushelsUK,BushelsUS,Cords,CuCentimeters,CuFeet,CuInches,CuMeters,CuMillimeters,Cups,CuYards,"
               "GallonsDry,GallonsUK,GallonsUS,Milliliters,OuncesUK,OuncesUS,PecksUK,PecksUS,PintsDry,PintsUK,"
               "PintsUS,QuartsDry,QuartsUK,QuartsUS"},
    {"Milliliters", "CuCentimeters,CuInches,CuMeters,CuMillimeters,Cups,GallonsDry,GallonsUK,GallonsUS,Liters,"
                    "OuncesUK,OuncesUS,PintsDry,PintsUK,PintsUS,QuartsDry,QuartsUK,QuartsUS"},
    {"OuncesUK", "CuCentimeters,CuInches,CuMeters,CuMillimeters,Cups,GallonsUK,Liters,Milliliters,OuncesUS,PintsUK,"
                 "QuartsUK"},
    {"OuncesUS", "CuCentimeters,CuInches,CuMeters,CuMillimeters,Cups,GallonsUS,Liters,Milliliters,OuncesUK,PintsUS,"
                 "QuartsUS"},
    {"PecksUK", "BushelsUK,CuFeet,CuInches,CuMeters,GallonsUK,Liters,PecksUS,PintsUK,QuartsUK"},
    {"PecksUS", "BushelsUS,CuFeet,CuInches,CuMeters,GallonsDry,Liters,PecksUK,PintsDry,QuartsDry"},
    {"PintsDry", "BushelsUS,CuCentimeters,CuFeet,CuInches,CuMeters,GallonsDry,Liters,Milliliters,PecksUS,PintsUK,"
                 "PintsUS,QuartsDry"},
    {"PintsUK", "BushelsUK,CuCentimeters,CuFeet,CuInches,CuMeters,CuMillimeters,Cups,GallonsUK,Liters,Milliliters,"
                "OuncesUK,PecksUK,PintsDry,PintsUS,QuartsUK"},
    {"PintsUS", "CuCentimeters,CuFeet,CuInches,CuMeters,CuMillimeters,Cups,GallonsUS,Liters,Milliliters,OuncesUS,"
                "PintsDry,PintsUK,QuartsUS"},
    {"QuartsDry", "BushelsUS,CuCentimeters,CuFeet,CuInches,CuMeters,GallonsDry,Liters,Milliliters,PecksUS,PintsDry,"
                  "QuartsUK,QuartsUS"},
    {"QuartsUK", "BushelsUK,CuCentimeters,CuFeet,CuInches,CuMeters,CuMillimeters,Cups,GallonsUK,Liters,Milliliters,"
                 "OuncesUK,PecksUK,PintsUK,QuartsDry,QuartsUS"},
    {"QuartsUS", "CuCentimeters,CuFeet,CuInches,CuMeters,CuMillimeters,Cups,GallonsUS,Liters,Milliliters,OuncesUS,"
                 "PintsUS,QuartsDry,QuartsUK"},
    // Area
    {"Acres", "Hectares,SqFeet,SqKilometers,SqMeters,SqMiles,SqNauticalMiles,SqUSSurveyFeet,SqYards"},
    {"Hectares", "Acres,SqFeet,SqKilometers,SqMeters,SqMiles,SqNauticalMiles,SqYards"},
    {"SqCentimeters", "SqFeet,SqInches,SqMeters,SqMillimeters,SqYards"},
    {"SqFeet", "Acres,Hectares,SqCentimeters,SqInches,SqKilometers,SqMeters,SqMiles,SqMillimeters,SqNauticalMiles,"
               "SqUSSurveyFeet,SqYards"},
    {"SqInches", "SqCentimeters,SqFeet,SqMeters,SqMillimeters,SqYards"},
    {"SqKilometers", "Acres,Hectares,SqFeet,SqMeters,SqMiles,SqNauticalMiles,SqYards"},
    {"SqMeters", "Acres,Hectares,SqCentimeters,SqFeet,SqInches,SqKilometers,SqMiles,SqMillimeters,SqNauticalMiles,"
                 "SqYards"},
    {"SqMiles", "Acres,Hectares,SqFeet,SqKilometers,SqMeters,SqNauticalMiles,SqYards"},
    {"SqMillimeters", "SqCentimeters,SqFeet,SqInches,SqMeters,SqYards"},
    {"SqNauticalMiles", "Acres,Hectares,SqFeet,SqKilometers,SqMeters,SqMiles,SqYards"},
    {"SqUSSurveyFeet", "Acres,SqFeet"},
    {"SqYards", "Acres,Hectares,SqCentimeters,SqFeet,SqInches,SqKilometers,SqMeters,SqMiles,SqMillimeters,"
                "SqNauticalMiles"},
    // Length
    {"Centimeters", "Feet,Inches,Meters,Millimeters,Yards"},
    {"Feet", "Centimeters,Inches,Kilometers,Meters,Miles,Millimeters,NauticalMiles,USSurveyFeet,Yards"},
    {"Inches", "Centimeters,Feet,Meters,Millimeters,Yards"},
    {"Kilometers", "Feet,NauticalMiles,Meters,Miles,Yards"},
    {"Meters", "Centimeters,Feet,Inches,Kilometers,Miles,Millimeters,NauticalMiles,Yards"},
    {"Miles", "Feet,Kilometers,Meters,NauticalMiles,Yards"},
    {"Millimeters", "Centimeters,Feet,Inches,Meters,Yards"},
    {"NauticalMiles", "Feet,Kilometers,Meters,Miles,Yards"},
    {"USSurveyFeet", "Feet"},
    {"Yards", "Centimeters,Feet,Inches,Kilometers,Meters,Miles,Millimeters,NauticalMiles"},
    // Mass and force
    {"Dynes", "Kilograms,Newtons,Ounces,Poundals,Pounds"},
    {"Grams", "Kilograms,Milligrams,Ounces,Pounds"},
    {"Kilograms", "Dynes,Grams,MetricTons,Milligrams,Newtons,Ounces,Pounds,Slugs,Tonnes,TonsUK,TonsUS"},
    {"MetricTons", "Kilograms,Pounds,Tonnes,TonsUK,TonsUS"},
    {"Milligrams", "Grams,Kilograms,Ounces,Pounds"},
    {"Newtons", "Dynes,Kilograms,Ounces,Poundals,Pounds"},
    {"Ounces", "Dynes,Grams,Kilograms,Milligrams,Newtons,Pounds"},
    {"Poundals", "Dynes,Newtons,Pounds"},
    {"Pounds", "Dynes,Grams,Kilograms,Milligrams,MetricTons,Newtons,Poundals,TonsUK,TonsUS,Ounces,Tonnes"},
    {"Slugs", "Kilograms"},
    {"Tonnes", "Kilograms,MetricTons,Pounds,TonsUK,TonsUS"},
    {"TonsUK", "Kilograms,MetricTons,Pounds,Tonnes,TonsUS"},
    {"TonsUS", "Kilograms,MetricTons,Pounds,Tonnes,TonsUK"},
    // Time and plane angle
    {"Days", "Hours,Minutes,Seconds"},
    {"Hours", "Days,Minutes,Seconds"},
    {"Minutes", "Days,Degrees,Hours,Radians,Seconds"},
    {"Seconds", "Days,Degrees,Hours,Minutes,Radians"},
    {"Degrees", "Minutes,Radians,Seconds"},
    {"Radians", "Degrees,Minutes,Seconds"},
    // Temperature
    {"Celsius", "Fahrenheit,Kelvin,Rankine"},
    {"Fahrenheit", "Celsius,Kelvin,Rankine"},
    {"Kelvin", "Celsius,Fahrenheit,Rankine"},
    {"Rankine", "Celsius,Fahrenheit,Kelvin"},
    // Data size
    {"Bytes", "Gigabytes,Kilobytes,Megabytes,Terabytes"},
    {"Kilobytes", "Bytes,Gigabytes,Megabytes,Terabytes"},
    {"Megabytes", "Bytes,Gigabytes,Kilobytes,Terabytes"},
    {"Gigabytes", "Bytes,Kilobytes,Megabytes,Terabytes"},
    {"Terabytes", "Bytes,Gigabytes,Kilobytes,Megabytes"},
};

// Built on the first call and kept until the program ends. Conversions hold pointers to its
// elements, so nothing may add, remove or reorder units after that.
const std::vector<TConversionUnit> &UnitTable()
{
    static const std::vector<TConversionUnit> units = BuildUnits();
    return units;
}

// A unit of the quantity by its word; Minutes and Seconds measure time and
// plane angle alike.
const TConversionUnit *FindUnit(const QString &word, TQuantity quantity)
{
    // The word alone is not enough: Minutes with Time finds the unit of size 60, Minutes with
    // Angle the one of size 1/60.
    for (const TConversionUnit &unit : UnitTable()) {
        if (unit.Word == word && unit.Quantity == quantity)
            return &unit;
    }
    // A normal outcome, not an error: BuildConversions uses it to learn that the target does not
    // exist in the quantity being tried.
    return nullptr;
}

// Turns each pair of words into pointers to units, finding the quantity that both have in common.
// The cost of scanning the tables is paid once, as Conversions keeps the result.
std::vector<TConversion> BuildConversions()
{
    std::vector<TConversion> conversions;
    for (const TTargets &targets : ConversionTargets) {
        const QString from = QString::fromLatin1(targets.From);
        for (const QString &to : Split(targets.To)) {
            const TConversionUnit *pair[2] = {nullptr, nullptr};
            // Tries each unit that bears the source word. For Minutes to Degrees the time unit
            // comes first, but Degrees is not a unit of time, so the search goes on to the minute
            // of arc and finds the pair there.
            for (const TConversionUnit &unit : UnitTable()) {
                if (unit.Word != from)
                    continue;
                if (const TConversionUnit *target = FindUnit(to, unit.Quantity)) {
                    pair[0] = &unit;
                    pair[1] = target;
                    // Stops at the first quantity that fits. Minutes to Seconds thus stays a time
                    // conversion; without the break the angle rows, which come later, would
                    // replace it. The factor is 60 either way, but the quantity would differ.
                    break;
                }
            }
            // Both pointers are set together, so testing one is enough. The test also catches a
            // word that is in no unit row, for instance a misspelt target, so an error in the
            // tables shows on the first call of Conversions.
            if (!pair[0])
                throw std::logic_error("a conversion between units of different quantities");
            // Both units have the same quantity here, so taking it from the source is enough.
            conversions.push_back({pair[0], pair[1], pair[0]->Quantity});
        }
    }
    return conversions;
}

} // namespace

namespace ConversionUnits {

// A view of the static table, not a copy; it stays valid because the table does not change after
// it is built.
std::span<const TConversionUnit> Units()
{
    return UnitTable();
}

const std::vector<TConversion> &Conversions()
{
    // Building this list calls UnitTable, so the units are complete before the conversions and are
    // destroyed after them; the pointers hold for the whole life of this list. If the build
    // throws, nothing is kept and the next call tries again.
    static const std::vector<TConversion> conversions = BuildConversions();
    return conversions;
}

// The abbreviations of a family without the uk or us ending, used for the member that the
// measurement system favours. They mirror the unit rows: ouk and ozuk become o and oz. A change in
// those rows needs the same change here.
QStringList FamilyAbbreviations(TUnitFamily family)
{
    switch (family) {
    case Bushels:
        return {"b", "bu"};
    case Gallons:
        return {"g", "gal"};
    case Ounces:
        return {"o", "oz"};
    case Pecks:
        return {"pk"};
    case Pints:
        return {"p", "pt"};
    case Quarts:
        return {"q", "qt"};
    // Has no t, although the units have tuk and tus: t already stands for Tonnes, and
    // KilogramsToTonsUK would then share the alias ktt with KilogramsToTonnes.
    case Tons:
        return {"ton"};
    case None:
        break;
    }
    // A unit without a family has no short abbreviations, so no aliases are formed from this list.
    return {};
}

// The number to multiply by, still exact. FeetToInches is 0.3048 / 0.0254 = 12, and the reverse is
// exactly 1/12; rounding is left to the caller. The result means something only when both units
// share a quantity, which BuildConversions ensures. For temperatures it is 1, because all the
// scales have the size 1, so it must not be used to convert them.
TExactRatio Factor(const TConversion &conversion)
{
    return conversion.From->Factor / conversion.To->Factor;
}

} // namespace ConversionUnits
