/*
 * Derives what a unit conversion is called from its two units: the name in each measurement
 * system, the class name and the lower-case aliases. Temperature and angle conversions leave early
 * with short lists of their own. The others pass through fixed steps: abbreviations are combined,
 * the second spelling and the short UK or US forms are added, and only then does the exceptions
 * table remove and add aliases. The US name is the key to that table in both systems.
 */
#include "ConversionNames.h"

#include "qvEntFun.h"

#include <QSet>

namespace {

using enum TQuantity;

// Where a row of the exceptions applies.
enum class TWhere { Every, US, Other };

// Aliases the rules would give a conversion and it does not take, and
// aliases it takes besides.
struct TAliasException {
    const char *Conversion; // US name
    TWhere Where;
    // Comma-separated, lower case and without spaces, since each part is compared whole with a
    // finished alias.
    const char *Without;
    // Added after the removals, in the same format; an empty list adds nothing.
    const char *Also;
};

// Some removals settle a clash between two conversions. With US measurement BushelsUSToCuFeet
// would make btcf from the short b, which BarrelsToCuFeet makes from its own b; likewise ctl is
// left to CupsToLiters rather than CordsToLiters. Of its abbreviated forms, BushelsUKToBushelsUS
// keeps those with both halves written alike, such as buktbus and buuktbuus. The Tons rows add
// forms that AddShortForms skips for two units of one family.
constexpr TAliasException AliasExceptions[] = {
    {"BushelsUKToBushelsUS", TWhere::Every, "buktbuus,buktobuus,buuktbus,buuktobus", ""},
    {"BushelsUKToCuFeet", TWhere::Other, "btcf,btcft,btocf,btocft", ""},
    {"BushelsUKToCuInches", TWhere::Other, "btci,btcin,btoci,btocin", ""},
    {"BushelsUKToCuMeters", TWhere::Other, "btcm,btocm", ""},
    {"BushelsUKToGallonsUK", TWhere::Other, "btg,btgal,btog,btogal", ""},
    {"BushelsUKToLiters", TWhere::Other, "btl,btol", ""},
    {"BushelsUSToBushelsUK", TWhere::Every, "bustbuuk,bustobuuk,buustbuk,buustobuk", ""},
    {"BushelsUSToCuFeet", TWhere::US, "btcf,btcft,btocf,btocft", ""},
    {"BushelsUSToCuMeters", TWhere::US, "btcm,btocm", ""},
    {"BushelsUSToLiters", TWhere::US, "btl,btol", ""},
    {"CordsToLiters", TWhere::Every, "ctl,ctol", ""},
    {"CuFeetToBushelsUK", TWhere::Other, "cftb,cftob,cfttb,cfttob", ""},
    {"CuFeetToBushelsUS", TWhere::US, "cftb,cftob,cfttb,cfttob", ""},
    {"CuMetersToBushelsUK", TWhere::Other, "cmtb,cmtob", ""},
    {"CuMetersToBushelsUS", TWhere::US, "cmtb,cmtob", ""},
    {"DaysToHours", TWhere::Every, "", "dth,dtoh"},
    {"GallonsUKToBushelsUK", TWhere::Other, "galtb,galtob,gtb,gtob", ""},
    {"GallonsUKToOuncesUK", TWhere::Other, "gto,gtoo,gtooz,gtoz", ""},
    {"GallonsUKToPintsUK", TWhere::Other, "gtop,gtopt,gtp,gtpt", ""},
    {"GallonsUSToOuncesUS", TWhere::US, "gto,gtoo,gtooz,gtoz", ""},
    {"GallonsUSToPintsUS", TWhere::US, "gtop,gtopt,gtp,gtpt", ""},
    {"GallonsUSToQuartsUS", TWhere::US, "gtoq,gtoqt,gtq,gtqt", ""},
    {"GramsToMilligrams", TWhere::Every, "", "gtm,gtom"},
    {"HoursToDays", TWhere::Every, "", "htd,htod"},
    {"LitersToBushelsUK", TWhere::Other, "ltb,ltob", ""},
    {"LitersToBushelsUS", TWhere::US, "ltb,ltob", ""},
    {"LitersToCords", TWhere::Every, "ltc,ltoc", ""},
    {"MilligramsToGrams", TWhere::Every, "", "mtg,mtog"},
    {"OuncesUKToGallonsUK", TWhere::Other, "otg,otog,oztg,oztog", ""},
    {"OuncesUKToPintsUK", TWhere::Other, "otop,otp,oztop,oztp", ""},
    {"OuncesUSToGallonsUS", TWhere::US, "otg,otog,oztg,oztog", ""},
    {"OuncesUSToPintsUS", TWhere::US, "otop,otp,oztop,oztp", ""},
    {"PintsUKToGallonsUK", TWhere::Other, "ptg,ptog", ""},
    {"PintsUKToOuncesUK", TWhere::Other, "pto,ptoo,ptooz,ptoz", ""},
    {"PintsUSToGallonsUS", TWhere::US, "ptg,ptog", ""},
    {"PintsUSToOuncesUS", TWhere::US, "pto,ptoo,ptooz,ptoz", ""},
    {"TonsUKToTonsUS", TWhere::Other, "", "tonstotonsus,tontotonus,tonttonus"},
    {"TonsUSToTonsUK", TWhere::US, "", "tonstotonsuk,tontotonuk,tonttonuk"},
};

const QStringList Connectors = {QStringLiteral("t"), QStringLiteral("to")};

// Each temperature scale's abbreviations, by position.
struct TScaleAbbreviations {
    const char *Scale;
    // The column matters: an abbreviation is joined only with the one in the same column of the
    // other scale.
    const char *ByPosition[3];
};

constexpr TScaleAbbreviations ScaleAbbreviations[] = {
    {"Celsius", {"dc", "ce", "tc"}},
    {"Fahrenheit", {"df", "fa", "tf"}},
    {"Kelvin", {"dk", "ke", "tk"}},
    {"Rankine", {"dr", "ra", "tr"}},
};

const TScaleAbbreviations &ScaleOf(const TConversionUnit &unit)
{
    for (const TScaleAbbreviations &scale : ScaleAbbreviations) {
        if (unit.Word == QLatin1StringView(scale.Scale))
            return scale;
    }
    // A new temperature scale needs its own row in the table, or it would take the abbreviations
    // of Celsius here.
    return ScaleAbbreviations[0];
}

// Every f + connector + t.
void AddAbbreviatedForms(QStringList &aliases, const QStringList &from, const QStringList &to)
{
    // For FeetToMeters, f and ft with m give ftm, ftom, fttm and fttom. An empty list on either
    // side adds nothing.
    for (const QString &f : from) {
        for (const QString &c : Connectors) {
            for (const QString &t : to)
                aliases << f + c + t;
        }
    }
}

QStringList TemperatureAliases(const TConversion &conversion)
{
    const TScaleAbbreviations &from = ScaleOf(*conversion.From);
    const TScaleAbbreviations &to = ScaleOf(*conversion.To);
    QStringList aliases;
    // CelsiusToKelvin gets dctdk, dctodk, cetke, cetoke, tcttk and tctotk, but no mixed form such
    // as dctke.
    for (int position = 0; position < 3; ++position) {
        for (const QString &c : Connectors)
            aliases << QLatin1StringView(from.ByPosition[position]) + c + QLatin1StringView(to.ByPosition[position]);
    }
    // Only these two conversions take extra forms. CelsiusToFahrenheit gets no ctf, which
    // CentimetersToFeet already makes from c and f.
    const QString name = ConversionNames::USName(conversion);
    if (name == u"CelsiusToKelvin")
        aliases << QStringLiteral("ctk") << QStringLiteral("ctok") << QStringLiteral("cetk") << QStringLiteral("cetok");
    else if (name == u"CelsiusToRankine")
        aliases << QStringLiteral("ctr") << QStringLiteral("ctor");
    return aliases;
}

// A unit outside the UK/US families has no member and so is not favoured in either system.
bool IsFavoured(const TConversionUnit &unit, bool usMeasurement)
{
    return unit.Member == (usMeasurement ? TFamilyMember::US : TFamilyMember::UK);
}

// The unit word without its UK or US suffix where the unit is favoured.
QString ShortWord(const TConversionUnit &unit, bool usMeasurement)
{
    // Dropping two characters relies on every unit with a member having a word that ends in UK or
    // US.
    return IsFavoured(unit, usMeasurement) ? unit.Word.chopped(2) : unit.Word;
}

// The short forms of the UK/US families: they lead to the favoured member.
void AddShortForms(QStringList &aliases, const TConversion &conversion, bool usMeasurement)
{
    const TConversionUnit &from = *conversion.From;
    const TConversionUnit &to = *conversion.To;
    if (!IsFavoured(from, usMeasurement) && !IsFavoured(to, usMeasurement))
        return;
    // Within one family the short name would blur the two members: BushelsUKToBushelsUS would
    // become BushelsToBushelsUS.
    if (from.Family != TUnitFamily::None && from.Family == to.Family)
        return;
    // GallonsUSToLiters with US measurement becomes GallonsToLiters. Where both units are
    // favoured, both lose their suffix.
    const QString shortName = ShortWord(from, usMeasurement) + QStringLiteral("To") + ShortWord(to, usMeasurement);
    aliases << shortName.toLower();
    // The short name is not canonical in either system, so both spellings become aliases:
    // gallonstoliters and gallonstolitres.
    if (ConversionNames::HasMetricSpelling(shortName))
        aliases << ConversionNames::MetreSpelling(shortName).toLower();
    // Only a favoured unit takes the bare family abbreviations; the other keeps its own, so its uk
    // or us endings stay.
    AddAbbreviatedForms(aliases,
                        IsFavoured(from, usMeasurement) ? ConversionUnits::FamilyAbbreviations(from.Family)
                                                        : from.Abbreviations,
                        IsFavoured(to, usMeasurement) ? ConversionUnits::FamilyAbbreviations(to.Family)
                                                      : to.Abbreviations);
}

// The twelve conversions among degrees, minutes, radians and seconds
// (minutes to seconds and back included).
bool IsAngleConversion(const TConversion &conversion)
{
    auto arcWord = [](const TConversionUnit &unit) {
        return unit.Word == u"Minutes" || unit.Word == u"Seconds";
    };
    // MinutesToSeconds and its reverse are stored with the quantity Time, so testing for Angle
    // alone would miss them.
    return conversion.Quantity == Angle || (arcWord(*conversion.From) && arcWord(*conversion.To));
}

void ApplyExceptions(QStringList &aliases, const QString &usName, bool usMeasurement)
{
    for (const TAliasException &exception : AliasExceptions) {
        if (usName != QLatin1StringView(exception.Conversion))
            continue;
        // Skips the rows of the opposite system; a row marked Every passes in both.
        if (exception.Where == (usMeasurement ? TWhere::Other : TWhere::US))
            continue;
        for (const QString &without : QString::fromLatin1(exception.Without).split(u',', Qt::SkipEmptyParts))
            aliases.removeAll(without);
        // Skipping empty parts keeps an empty list from adding an empty alias.
        aliases << QString::fromLatin1(exception.Also).split(u',', Qt::SkipEmptyParts);
    }
}

} // namespace

namespace ConversionNames {

QString USName(const TConversion &conversion)
{
    return conversion.From->Word + QStringLiteral("To") + conversion.To->Word;
}

QString Name(const TConversion &conversion, bool usMeasurement)
{
    const QString name = USName(conversion);
    return usMeasurement ? name : MetreSpelling(name);
}

// The class name keeps the US spelling whatever the measurement system.
QString ClassName(const TConversion &conversion)
{
    return u'T' + USName(conversion) + QStringLiteral("_Function");
}

bool HasMetricSpelling(const QString &name)
{
    return name.contains(QLatin1StringView("meters"), Qt::CaseInsensitive)
        || name.contains(QLatin1StringView("liters"), Qt::CaseInsensitive)
        || name.contains(QLatin1StringView("metres"), Qt::CaseInsensitive)
        || name.contains(QLatin1StringView("litres"), Qt::CaseInsensitive);
}

QString MetreSpelling(const QString &name)
{
    // Each letter case is replaced separately so that capitals survive: MetersToCentimeters
    // becomes MetresToCentimetres.
    QString spelled = name;
    spelled.replace(QLatin1StringView("Meters"), QLatin1StringView("Metres"));
    spelled.replace(QLatin1StringView("meters"), QLatin1StringView("metres"));
    spelled.replace(QLatin1StringView("Liters"), QLatin1StringView("Litres"));
    spelled.replace(QLatin1StringView("liters"), QLatin1StringView("litres"));
    return spelled;
}

QStringList Aliases(const TConversion &conversion, bool usMeasurement)
{
    if (conversion.Quantity == Temperature)
        return TemperatureAliases(conversion);
    const QString usName = USName(conversion);
    // A single alias from the first letters, such as dtm for DegreesToMinutes; the exceptions
    // below do not reach these conversions.
    if (IsAngleConversion(conversion))
        return {QString(conversion.From->Word.front().toLower()) + u't' + conversion.To->Word.front().toLower()};

    QStringList aliases;
    AddAbbreviatedForms(aliases, conversion.From->Abbreviations, conversion.To->Abbreviations);
    // Adds the spelling that Name does not use in this system, so both are accepted.
    if (HasMetricSpelling(usName))
        aliases << (usMeasurement ? MetreSpelling(usName) : usName).toLower();
    // SqUSSurveyFeetToAcres also answers to sqsurveyfeettoacres.
    if (usName.contains(QLatin1StringView("USSurveyFeet")))
        aliases << QString(usName).replace(QLatin1StringView("USSurveyFeet"), QLatin1StringView("SurveyFeet")).toLower();
    AddShortForms(aliases, conversion, usMeasurement);
    // Must follow the steps above, because it can only remove aliases that are already in the
    // list.
    ApplyExceptions(aliases, usName, usMeasurement);
    aliases.removeDuplicates();
    return aliases;
}

void AddVocabulary(std::vector<TFunctionNames> &vocabulary, bool usMeasurement)
{
    // Entries are appended in the order of the conversion table; what the vector already holds
    // stays.
    for (const TConversion &conversion : ConversionUnits::Conversions())
        vocabulary.push_back({Name(conversion, usMeasurement), TFunctionCategory::Conversion,
                              Aliases(conversion, usMeasurement)});
}

} // namespace ConversionNames
