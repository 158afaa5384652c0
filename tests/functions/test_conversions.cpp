// The unit conversions: their names and aliases in both measurement
// systems, their factors against exact values, the temperature and angle
// conversions, and their refusals.
#include "ConversionFunctions.h"
#include "ConversionNames.h"
#include "ExactRatio.h"
#include "FunctionFactory.h"
#include "qvEntFun.h"
#include "qvGloCon.h"
#include "LocaleInfo.h"
#include "qvGloPrc_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

// A value as a series with floating decimals shows it: 18 significant
// digits.
std::string Digits18(long double value)
{
    // The format prints one digit before the point and 17 after it, 18 in all. Sign, digits and
    // exponent stay well below 64 characters, and snprintf would cut off a longer text rather than
    // overrun the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", value);
    return text;
}

// The expected value goes through the same parsing and printing as the result, so a table may
// write it in whatever decimal form reads best: "1e9" and "1000000000" give the same text.
std::string Digits18(const char *decimal)
{
    return Digits18(std::strtold(decimal, nullptr));
}

// Looks the function up as typed text would be, so a US spelling such as "FeetToMeters" also works
// in the registry with the other names. The parameters keep their defaults, under which the
// conversions accept a plain number.
long double Convert(const TFunctionRegistry &registry, const char *name, long double value)
{
    const TFunctionBase *function = const_cast<TFunctionRegistry &>(registry).TypedNames().FindFunction(
        QString::fromLatin1(name));
    // An unknown name throws, which fails the calling test with the name in the message instead of
    // dereferencing null.
    if (!function)
        throw std::runtime_error(std::string("no function ") + name);
    TFunctionParams params;
    long double result = 0.0L;
    function->Evaluate({value}, &params, result);
    return result;
}

// The parameter says whether the US measurement system is in force. Each TEST_P of this fixture
// therefore runs twice, and expectations that depend on the system ask US().
class ConversionTest : public ::testing::TestWithParam<bool> {
protected:
    bool US() const { return GetParam(); }
    // GetParam() may be used in a member initializer because GoogleTest sets the parameter before
    // it constructs the fixture. Each test gets a registry of its own.
    TFunctionRegistry Registry{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(MeasurementSystems, ConversionTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("US") : std::string("Other");
                         });

// --- Exact ratios ---------------------------------------------------------------------------

TEST(ExactRatio, ArithmeticStaysExactAndRoundsOnceToNearest)
{
    // 0.3048 / 0.999998 is 304800/999998. Both sides share the factor 254, which leaves 1200/3937,
    // so the next check holds only if equal ratios compare equal whatever form they were built
    // from.
    const TExactRatio surveyFoot = TExactRatio::Decimal("0.3048") / TExactRatio::Decimal("0.999998");
    EXPECT_EQ(surveyFoot, TExactRatio(1200, 3937));
    EXPECT_EQ(TExactRatio::Decimal("2.50"), TExactRatio(5, 2));
    struct TCase {
        TExactRatio ratio;
        long double expected;
    };
    // The expected quotients 1/3 and 2/3 are single divisions of exact operands, so they are
    // already rounded correctly. Of the large cases, (2^65 + 3) / 2 is 2^64 + 1.5, which is no
    // tie: it lies nearer to 2^64 + 2 and must go there.
    const TCase cases[] = {
        {TExactRatio(1, 3), 1.0L / 3.0L},
        {TExactRatio(2, 3), 2.0L / 3.0L},
        {TExactRatio(1099511627776, 1), 1099511627776.0L},
        {TExactRatio(1, 1024), 0.0009765625L},
        // Above 2^64 the long doubles are 2 apart: 2^64 + 1 and 2^64 + 3 are
        // ties, which go to the even mantissa.
        {TExactRatio((static_cast<TExactRatio::TInt>(1) << 64) + 1, 1), 18446744073709551616.0L},
        {TExactRatio((static_cast<TExactRatio::TInt>(1) << 64) + 3, 1), 18446744073709551620.0L},
        {TExactRatio((static_cast<TExactRatio::TInt>(1) << 65) + 3, 2), 18446744073709551618.0L},
        {TExactRatio(0, 5), 0.0L},
        {TExactRatio(5, 10), 0.5L},
    };
    // The values are compared with ==, not as 18-digit text, because an error in the last bit is
    // what this test looks for. The text only helps to read a failure.
    for (const TCase &c : cases)
        EXPECT_EQ(c.ratio.ToLongDouble(), c.expected) << Digits18(c.expected) << " " << Digits18(c.ratio.ToLongDouble());
    // Decimal() takes plain decimals only: an exponent or an empty text is refused, not read as
    // zero.
    EXPECT_THROW(TExactRatio::Decimal("1e3"), std::invalid_argument);
    EXPECT_THROW(TExactRatio::Decimal(""), std::invalid_argument);
    EXPECT_THROW(TExactRatio(1, 0), std::domain_error);
    // 2^100 itself fits the integer type, but its square, 2^200, does not. The product has to
    // throw, since a wrapped numerator would give a wrong factor without any sign of it.
    const TExactRatio huge(static_cast<TExactRatio::TInt>(1) << 100, 1);
    EXPECT_THROW(huge * huge, std::overflow_error);
}

// --- Names --------------------------------------------------------------------------------

TEST_P(ConversionTest, CountsNamesAndSpellings)
{
    const std::vector<TConversion> &conversions = ConversionUnits::Conversions();
    // This is an ASSERT because conversions[1] is read further down; a list of the wrong size ends
    // the test here.
    ASSERT_EQ(conversions.size(), 660u);
    std::map<TQuantity, int> perQuantity;
    int metric = 0;
    int aliases = 0;
    std::set<QString> classes;
    for (const TConversion &conversion : conversions) {
        ++perQuantity[conversion.Quantity];
        const QString name = ConversionNames::Name(conversion, US());
        metric += ConversionNames::HasMetricSpelling(name) ? 1 : 0;
        // Both sides are truth values: a name contains "metre" or "litre" exactly when the system
        // is not the US one and the name has a metric unit. The search ignores case because the
        // unit may start a word, as in "SqMetres", or end one, as in "Kilometres".
        EXPECT_EQ(name.contains(QLatin1StringView("metre"), Qt::CaseInsensitive)
                      || name.contains(QLatin1StringView("litre"), Qt::CaseInsensitive),
                  !US()
                      && ConversionNames::HasMetricSpelling(name))
            << name.toStdString();
        aliases += static_cast<int>(ConversionNames::Aliases(conversion, US()).size());
        // A set drops duplicates, so its size of 660 at the end proves that no two conversions
        // share a class name.
        classes.insert(ConversionNames::ClassName(conversion));
    }
    // Minutes and seconds to each other count as time here.
    const std::map<TQuantity, int> expected = {
        {TQuantity::Volume, 396},   {TQuantity::Area, 84},        {TQuantity::MassForce, 70},
        {TQuantity::Length, 56},    {TQuantity::DataSize, 20},    {TQuantity::Temperature, 12},
        {TQuantity::Time, 12},      {TQuantity::Angle, 10},
    };
    // Where each unit converts to each other one, n units give n * (n - 1) conversions: five data
    // sizes give 20 and four temperatures 12. The four angle units would give 12 too, but the two
    // conversions between minutes and seconds are counted under time, which leaves 10.
    EXPECT_EQ(perQuantity, expected);
    // The count is the same in both runs, so HasMetricSpelling() has to recognise a name in either
    // spelling.
    EXPECT_EQ(metric, 282);
    EXPECT_EQ(aliases, US() ? 4351 : 4343);
    EXPECT_EQ(classes.size(), 660u);
    // The class name keeps the US spelling in both runs; it does not follow the measurement system
    // as the function's name does.
    EXPECT_EQ(ConversionNames::ClassName(conversions[1]).toStdString(), "TAcreFeetToCuKilometers_Function");

    // Every metric name is one of the program's name pairs, so that either
    // spelling finds the same maker.
    std::set<QString> pairs;
    // Both spellings of each pair go into one set in lower case, so the lookup below depends
    // neither on case nor on which spelling comes first in the pair.
    for (const qvGloCon::TConversionNamePair &pair : qvGloCon::ConversionNamePairs()) {
        pairs.insert(pair.First.toLower());
        pairs.insert(pair.Second.toLower());
    }
    for (const TConversion &conversion : conversions) {
        const QString name = ConversionNames::USName(conversion);
        if (ConversionNames::HasMetricSpelling(name)) {
            EXPECT_TRUE(pairs.count(name.toLower())) << name.toStdString();
        }
    }

    QStringList listed;
    Registry.TypedNames().ListNamesByCategory(CategorySet({TFunctionCategory::Conversion}), listed);
    // The category list holds one canonical name for each conversion. The aliases, several
    // thousand of them, can be typed but are not listed.
    EXPECT_EQ(listed.size(), 660);
    EXPECT_TRUE(listed.contains(US() ? QStringLiteral("AcreFeetToCuKilometers")
                                     : QStringLiteral("AcreFeetToCuKilometres")));
    // A name without a metric unit is the same in both systems, even where it joins the UK and US
    // members of one family.
    EXPECT_TRUE(listed.contains(QStringLiteral("GallonsUKToGallonsUS")));
}

// The typed names of the two kinds of locale: those only one has, and those
// both have that lead to different functions (the short forms of the UK/US
// families).
TEST(ConversionNames, TypedNamesOfTheTwoMeasurementSystems)
{
    TFunctionRegistry us(true);
    TFunctionRegistry other(false);
    // The functions come from two registries, so they are compared by the factory's key for their
    // names and not by their addresses.
    auto key = [](const TFunctionBase *function) { return TFunctionFactory::Key(function->FunctionName); };
    int onlyUS = 0;
    int onlyOther = 0;
    int different = 0;
    // This pass sorts each US name into one of three groups: missing from the other registry,
    // leading to a different function there, or the same in both. "btci" is of the first kind,
    // "aftg" of the second and "kgtolb" of the third.
    for (int i = 0; i < us.TypedNames().Count(); ++i) {
        const TFunctionBase *found = other.TypedNames().FindFunction(us.TypedNames().Name(i));
        if (!found)
            ++onlyUS;
        else if (key(found) != key(us.TypedNames().Function(i)))
            ++different;
    }
    // The way back counts only the names the US registry lacks, such as "gtq". Shared names that
    // lead to different functions were counted in the first pass and would otherwise count twice.
    for (int i = 0; i < other.TypedNames().Count(); ++i)
        onlyOther += us.TypedNames().FindFunction(other.TypedNames().Name(i)) ? 0 : 1;
    // The two counts differ by 91 - 83 = 8. The same 8 separates the typed names of the locales
    // below, 6071 and 6063, and the alias totals above, 4351 and 4343. A new alias usually means
    // changing several of these numbers together.
    EXPECT_EQ(onlyUS, 91);
    EXPECT_EQ(onlyOther, 83);
    EXPECT_EQ(different, 766);
}

// The locale decides the names: only the US measurement system has the US
// names; the UK's imperial system has the others, as a metric one has.
TEST(ConversionNames, TheLocalesMeasurementSystemChoosesTheNames)
{
    struct TCase {
        const char *locale;
        bool us;
        int typedNames;
        const char *aftg;
        const char *cubicKilometres;
    };
    const TCase cases[] = {
        {"en_US", true, 6071, "AcreFeetToGallonsUS", "AcreFeetToCuKilometers"},
        {"en_GB", false, 6063, "AcreFeetToGallonsUK", "AcreFeetToCuKilometres"},
        {"de_DE", false, 6063, "AcreFeetToGallonsUK", "AcreFeetToCuKilometres"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.locale);
        // The object needs a name: a temporary would end with this statement, before the
        // measurement system is asked for and the registry is built.
        LocaleInfo::TScopedLocale locale(TLocaleSnapshot::FromQLocale(QLocale(QString::fromLatin1(c.locale))));
        // A wrong measurement system ends the test here, as the registry is built from the same
        // answer and each later check would fail for that one reason.
        ASSERT_EQ(qvGloPrc::IsUSMeasurement(), c.us);
        TFunctionRegistry registry(qvGloPrc::IsUSMeasurement());
        EXPECT_EQ(registry.TypedNames().Count(), c.typedNames);
        const TFunctionBase *aftg = registry.TypedNames().FindFunction(QStringLiteral("aftg"));
        ASSERT_NE(aftg, nullptr);
        EXPECT_EQ(aftg->FunctionName, QString::fromLatin1(c.aftg));
        QStringList listed;
        registry.TypedNames().ListNamesByCategory(CategorySet({TFunctionCategory::Conversion}), listed);
        EXPECT_TRUE(listed.contains(QString::fromLatin1(c.cubicKilometres)));
    }
}

// Each rule of the aliases and each exception, in both systems.
TEST_P(ConversionTest, TypedAliasesFindTheirConversion)
{
    struct TCase {
        const char *typed;
        const char *us;    // found in a US-measurement locale; "" nothing
        const char *other; // ... in the others; nullptr: as us
    };
    // A single letter can decide the conversion, so neighbouring rows belong together: "pto" goes
    // from pounds to ounces but "ptto" from pints to ounces, and "btgal" starts from barrels but
    // "butgal" from bushels. The form with "t" does not imply the one with "to": "mts" is found
    // and "mtos" is not. Rows that expect nothing matter as much as the others, since they keep an
    // ambiguous alias from being added.
    const TCase cases[] = {
        // Abbreviated forms.
        {"aftcf", "AcreFeetToCuFeet", nullptr},
        {"aftocft", "AcreFeetToCuFeet", nullptr},
        {"bbltocyd", "BarrelsToCuYards", nullptr},
        {"btcy", "BarrelsToCuYards", nullptr},
        {"aftguk", "AcreFeetToGallonsUK", nullptr},
        {"aftgus", "AcreFeetToGallonsUS", nullptr},
        {"fttm", "FeetToMeters", "FeetToMetres"},
        {"kgtolb", "KilogramsToPounds", nullptr},
        {"mttos", "", ""}, // minutes to seconds has the angle alias alone
        {"mtd", "MinutesToDegrees", nullptr},
        {"mtoda", "MinutesToDays", nullptr},
        {"stoh", "SecondsToHours", nullptr},
        {"gbtkb", "GigabytesToKilobytes", nullptr},
        // The canonical name in either spelling.
        {"AcreFeetToCuKilometres", "AcreFeetToCuKilometers", "AcreFeetToCuKilometres"},
        {"ACREFEETTOCUKILOMETERS", "AcreFeetToCuKilometers", "AcreFeetToCuKilometres"},
        {"litrestocups", "LitersToCups", "LitresToCups"},
        // Survey feet.
        {"AcresToSqSurveyFeet", "AcresToSqUSSurveyFeet", nullptr},
        {"feettosurveyfeet", "FeetToUSSurveyFeet", nullptr},
        {"surveyfeettofeet", "USSurveyFeetToFeet", nullptr},
        {"ussftf", "USSurveyFeetToFeet", nullptr},
        {"sussftosf", "SqUSSurveyFeetToSqFeet", nullptr},
        // Short forms lead to the favoured member.
        {"aftg", "AcreFeetToGallonsUS", "AcreFeetToGallonsUK"},
        {"aftogal", "AcreFeetToGallonsUS", "AcreFeetToGallonsUK"},
        {"acrefeettogallons", "AcreFeetToGallonsUS", "AcreFeetToGallonsUK"},
        {"millilitrestopints", "MillilitersToPintsUS", "MillilitresToPintsUK"},
        {"milliliterstopints", "MillilitersToPintsUS", "MillilitresToPintsUK"},
        {"gallonstoounces", "GallonsUSToOuncesUS", "GallonsUKToOuncesUK"},
        {"galtq", "GallonsUSToQuartsUS", "GallonsUKToQuartsUK"},
        {"gtq", "", "GallonsUKToQuartsUK"},
        {"bushelstogallonsdry", "BushelsUSToGallonsDry", ""},
        {"bushelstogallons", "", "BushelsUKToGallonsUK"},
        {"kgtton", "KilogramsToTonsUS", "KilogramsToTonsUK"},
        {"pintstopintsdry", "PintsUSToPintsDry", "PintsUKToPintsDry"},
        {"gallonstogallonsuk", "", ""},
        {"gtgus", "", ""}, // two members of one family have no short forms
        // Temperatures.
        {"dctdf", "CelsiusToFahrenheit", nullptr},
        {"cetofa", "CelsiusToFahrenheit", nullptr},
        {"tcttf", "CelsiusToFahrenheit", nullptr},
        {"ctk", "CelsiusToKelvin", nullptr},
        {"cetok", "CelsiusToKelvin", nullptr},
        {"ctor", "CelsiusToRankine", nullptr},
        {"tkttr", "KelvinToRankine", nullptr},
        {"tktr", "", ""},
        {"ratofa", "RankineToFahrenheit", nullptr},
        {"ctf", "CentimetersToFeet", "CentimetresToFeet"}, // not a temperature
        // Angles: one alias each.
        {"dtm", "DegreesToMinutes", nullptr},
        {"rts", "RadiansToSeconds", nullptr},
        {"mts", "MinutesToSeconds", nullptr},
        {"stm", "SecondsToMinutes", nullptr},
        {"mtos", "", ""},
        {"dtom", "", ""},
        // Exceptions.
        {"ctl", "CupsToLiters", "CupsToLitres"},
        {"cotl", "CordsToLiters", "CordsToLitres"},
        {"ltc", "LitersToCups", "LitresToCups"},
        {"ltoco", "LitersToCords", "LitresToCords"},
        {"otg", "OuncesToGrams", nullptr},
        {"gtp", "GramsToPounds", nullptr},
        {"gtm", "GramsToMilligrams", nullptr},
        {"mtog", "MilligramsToGrams", nullptr},
        {"dth", "DaysToHours", nullptr},
        {"htod", "HoursToDays", nullptr},
        {"buktbuus", "", ""},
        {"bustobuuk", "", ""},
        {"buktobus", "BushelsUKToBushelsUS", nullptr},
        {"btcf", "BarrelsToCuFeet", nullptr}, // never a bushels conversion
        {"btcm", "BarrelsToCuMeters", "BarrelsToCuMetres"},
        {"btl", "", ""},
        {"btci", "BushelsUSToCuInches", ""},
        {"btgal", "BarrelsToGallonsUS", "BarrelsToGallonsUK"},
        {"butgal", "", "BushelsUKToGallonsUK"},
        {"btogd", "BushelsUSToGallonsDry", ""},
        {"cftb", "CuFeetToBarrels", nullptr},
        {"cftbu", "CuFeetToBushelsUS", "CuFeetToBushelsUK"},
        {"cmtob", "CuMetersToBarrels", "CuMetresToBarrels"},
        {"ltb", "", ""},
        {"gtb", "GallonsUSToBarrels", "GallonsUKToBarrels"},
        {"gtbu", "", "GallonsUKToBushelsUK"},
        {"gto", "GramsToOunces", nullptr},
        {"gtooz", "GramsToOunces", nullptr},
        {"gtp", "GramsToPounds", nullptr},
        {"galtp", "GallonsUSToPintsUS", "GallonsUKToPintsUK"},
        {"galtooz", "GallonsUSToOuncesUS", "GallonsUKToOuncesUK"},
        {"gtoq", "", "GallonsUKToQuartsUK"},
        {"oztg", "OuncesToGrams", nullptr},
        {"oztogal", "OuncesUSToGallonsUS", "OuncesUKToGallonsUK"},
        {"otop", "OuncesToPounds", nullptr},
        {"ozttp", "", ""},
        {"otpt", "OuncesUSToPintsUS", "OuncesUKToPintsUK"},
        {"ptg", "PoundsToGrams", nullptr},
        {"ptgal", "PintsUSToGallonsUS", "PintsUKToGallonsUK"},
        {"ptoz", "PoundsToOunces", nullptr},
        {"pto", "PoundsToOunces", nullptr},
        {"ptto", "PintsUSToOuncesUS", "PintsUKToOuncesUK"},
        {"tonstotonsuk", "TonsUSToTonsUK", ""},
        {"tonttonuk", "TonsUSToTonsUK", ""},
        {"tonstotonsus", "", "TonsUKToTonsUS"},
        {"tontotonus", "", "TonsUKToTonsUS"},
        {"tustotuk", "TonsUSToTonsUK", nullptr},
    };
    for (const TCase &c : cases) {
        // The condition groups as (US() || !c.other), so a null third column falls back to the US
        // name and no string is ever built from a null pointer.
        const std::string expected = US() || !c.other ? c.us : c.other;
        const TFunctionBase *found = Registry.TypedNames().FindFunction(QString::fromLatin1(c.typed));
        // A name that is not found becomes an empty text, which lets the rows expecting "" share
        // one comparison with the rest.
        EXPECT_EQ(found ? found->FunctionName.toStdString() : std::string(), expected) << c.typed;
    }
}

// --- Factors ------------------------------------------------------------------------------

// Values a floating series shows; derived with python3's fractions from the
// units' exact definitions.
TEST_P(ConversionTest, ResultsToEighteenDigits)
{
    struct TCase {
        const char *name;
        long double value;
        const char *expected;
    };
    // Acres and acre-feet rest on the survey foot and square miles on the international one, with
    // 1 foot = 0.999998 survey feet. A square mile is therefore 640 * 0.999998^2 = 639.99744000256
    // acres and not 640, while an acre is exactly 43560 square survey feet. The data sizes step by
    // 1024: a terabyte is 1024^4 = 1099511627776 bytes. The last rows show that a negative value
    // keeps its sign and that zero stays zero.
    const TCase cases[] = {
        {"SqMilesToAcres", 1, "639.99744000256"},
        {"AcresToSqYards", 1, "4840.01936005808015"},
        {"AcresToSqFeet", 1, "43560.1742405227214"},
        {"AcresToSqUSSurveyFeet", 1, "43560"},
        {"AcresToHectares", 1, "0.404687260987425201"},
        {"HectaresToAcres", 1, "2.47104393046627895"},
        {"AcreFeetToCuFeet", 1, "43560.2613610454435"},
        {"AcreFeetToGallonsUS", 1, "325853.38368782046"},
        {"FeetToUSSurveyFeet", 1, "0.999998"},
        {"USSurveyFeetToFeet", 1, "1.00000200000400001"},
        {"KilogramsToNewtons", 1, "9.80665"},
        {"PoundsToNewtons", 1, "4.4482216152605"},
        {"PoundsToPoundals", 1, "32.1740485564304462"},
        {"KilogramsToSlugs", 1, "0.0685217658567917552"},
        {"SlugsToKilograms", 1, "14.5939029372063648"},
        {"MetricTonsToTonnes", 1, "1"},
        {"TonnesToMetricTons", 1, "1"},
        {"CuCentimetersToMilliliters", 1, "1"},
        {"TerabytesToBytes", 1, "1099511627776"},
        {"BytesToKilobytes", 1, "0.0009765625"},
        {"GallonsUKToGallonsUS", 1, "1.20094992550485493"},
        {"CupsToMilliliters", 1, "236.5882365"},
        {"PintsUSToPintsDry", 1, "0.859367007375303429"},
        {"CuMilesToCuKilometers", 1, "4.16818182544057958"},
        {"CuMetersToCuMillimeters", 1, "1e9"},
        {"CuMilesToAcreFeet", 1, "3379179.72484055037"},
        {"CuNauticalMilesToAcreFeet", 1, "5149767.02665738376"},
        {"AcreFeetToCuNauticalMiles", 1, "1.94183541667724930e-7"},
        {"SqNauticalMilesToAcres", 1, "847.544346128201204"},
        {"PoundalsToDynes", 1, "13825.4954376"},
        {"MinutesToHours", 120, "2"},
        {"SecondsToDays", 86400, "1"},
        {"FeetToMeters", -10, "-3.048"},
        {"InchesToCentimeters", 0, "0"},
    };
    // The names are in the US spelling in both runs; the lookup finds the function under its other
    // spelling too.
    for (const TCase &c : cases)
        EXPECT_EQ(Digits18(Convert(Registry, c.name, c.value)), Digits18(c.expected)) << c.name;
}

// Every linear factor is the nearest long double to the exact ratio: one
// rounding, found again here by a division of two exact long doubles
// where both sides fit. One unit converts to exactly that value.
TEST(ConversionFactors, RoundedOnceFromTheExactRatio)
{
    TFunctionRegistry registry(true);
    // Counts the conversions that were really compared, so that the test cannot pass by skipping
    // nearly all of them.
    int checked = 0;
    for (const TConversion &conversion : ConversionUnits::Conversions()) {
        // A temperature conversion may add an offset as well as multiply, so it has no single
        // factor to compare.
        if (conversion.Quantity == TQuantity::Temperature)
            continue;
        const TExactRatio ratio = ConversionUnits::Factor(conversion);
        // A long double with a 64-bit mantissa holds each integer below 2^64 exactly, and such a
        // value also survives the casts through unsigned long long below. A larger side might be
        // rounded before the division, and the expected value would then be rounded twice.
        const auto fits = [](TExactRatio::TInt v) { return v < (static_cast<TExactRatio::TInt>(1) << 64); };
        if (!fits(ratio.Numerator()) || !fits(ratio.Denominator()))
            continue;
        const long double num = static_cast<long double>(static_cast<unsigned long long>(ratio.Numerator()));
        const long double den = static_cast<long double>(static_cast<unsigned long long>(ratio.Denominator()));
        // A single division of two exact operands rounds correctly.
        const QString name = ConversionNames::USName(conversion);
        EXPECT_EQ(ratio.ToLongDouble(), num / den) << name.toStdString();
        // Multiplying by one must not change the factor, so this comparison is exact as well. It
        // shows that the registered function uses the same rounded factor as ToLongDouble().
        EXPECT_EQ(Convert(registry, name.toLatin1().constData(), 1.0L), num / den) << name.toStdString();
        ++checked;
    }
    // Of the 660 conversions 648 are linear. Those whose reduced ratio is too large for this check
    // are left out, but more than 400 have to remain.
    EXPECT_GT(checked, 400);
}

// --- Temperatures and angles --------------------------------------------------------------

// Derived by hand: the products by 1.8 in decimal, the sums rounded to the
// decimals their operands show.
TEST_P(ConversionTest, Temperatures)
{
    struct TCase {
        const char *name;
        // Fractions in the table carry the suffix L: a plain 36.6 would first be rounded to a
        // double, and that error would show within the 18 digits compared.
        long double value;
        const char *expected;
    };
    // 36.6 Celsius gives 36.6 * 1.8 = 65.88, plus 32 is 97.88. 100 Celsius gives 373.15 * 1.8 =
    // 671.67 Rankine. Where the sum cancels, as for -273.15 Celsius in Rankine, the result has to
    // be exactly zero, since even a tiny remainder would print as other digits. Values below
    // absolute zero are converted like the rest: -300 Celsius is -26.85 Kelvin.
    const TCase cases[] = {
        {"CelsiusToFahrenheit", 100, "212"},    {"CelsiusToFahrenheit", -40, "-40"},
        {"CelsiusToFahrenheit", 36.6L, "97.88"}, {"CelsiusToFahrenheit", 0.1L, "32.18"},
        {"CelsiusToKelvin", -300, "-26.85"},    {"CelsiusToKelvin", 36.6L, "309.75"},
        {"CelsiusToRankine", 100, "671.67"},    {"CelsiusToRankine", -273.15L, "0"},
        {"FahrenheitToCelsius", 212, "100"},    {"FahrenheitToCelsius", 98.6L, "37"},
        {"FahrenheitToCelsius", 0, "-17.7777777777777778"},
        {"FahrenheitToKelvin", 32, "273.15"},   {"FahrenheitToRankine", 32, "491.67"},
        {"KelvinToCelsius", 0, "-273.15"},      {"KelvinToFahrenheit", 0, "-459.67"},
        {"KelvinToFahrenheit", 273.15L, "32"},  {"KelvinToRankine", 100, "180"},
        {"RankineToCelsius", 671.67L, "100"},   {"RankineToFahrenheit", 459.67L, "0"},
        {"RankineToKelvin", 180, "100"},        {"RankineToKelvin", -9, "-5"},
    };
    // The value is part of the message because several rows share a name.
    for (const TCase &c : cases)
        EXPECT_EQ(Digits18(Convert(Registry, c.name, c.value)), Digits18(c.expected)) << c.name << " " << Digits18(c.value);
}

// Derived with python3's decimal and pi to 40 digits.
TEST_P(ConversionTest, Angles)
{
    struct TCase {
        const char *name;
        long double value;
        const char *expected;
    };
    // Half a turn is 180 degrees, 180 * 60 = 10800 minutes or 180 * 3600 = 648000 seconds, so each
    // of the three must give pi to the last digit shown. Minutes to seconds stands here although
    // it is counted as time: the factor 60 is the same for both meanings.
    const TCase cases[] = {
        {"DegreesToRadians", 180, "3.14159265358979324"},
        {"DegreesToRadians", 1, "0.0174532925199432958"},
        {"RadiansToDegrees", 1, "57.2957795130823209"},
        {"RadiansToMinutes", 1, "3437.74677078493925"},
        {"RadiansToSeconds", 1, "206264.806247096355"},
        {"MinutesToRadians", 10800, "3.14159265358979324"},
        {"SecondsToRadians", 648000, "3.14159265358979324"},
        {"DegreesToMinutes", 1.5L, "90"},
        {"DegreesToSeconds", 1, "3600"},
        {"MinutesToDegrees", 90, "1.5"},
        {"SecondsToDegrees", 5400, "1.5"},
        {"MinutesToSeconds", 1.5L, "90"},
        {"SecondsToMinutes", 90, "1.5"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Digits18(Convert(Registry, c.name, c.value)), Digits18(c.expected)) << c.name;
}

// --- Refusals -----------------------------------------------------------------------------

TEST_P(ConversionTest, RefusalsCarryTheRegisteredName)
{
    const QString feet = QStringLiteral("FeetToMeters");
    // The messages below must use the name of the user's measurement system, although the function
    // is looked up by its alias "fttm".
    const QString name = US() ? feet : QStringLiteral("FeetToMetres");
    const TFunctionBase *function = Registry.TypedNames().FindFunction(QStringLiteral("fttm"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->Category, 2);

    QString msg;
    int pos = 0;
    // Nothing after the name is the valid form. A number there is refused, and the refusal fills
    // in both the message and the position, which starts at 0 and has to become 1.
    EXPECT_TRUE(function->ValidateArgumentText(QString(), nullptr, msg, pos));
    EXPECT_FALSE(function->ValidateArgumentText(QStringLiteral("5"), nullptr, msg, pos));
    EXPECT_EQ(msg, QStringLiteral("No number is permitted after the function name \"") + name + QStringLiteral("\"."));
    EXPECT_EQ(pos, 1);
    // A typed number is refused by the text check above; ArgumentAllowed() itself returns true for
    // 0 and for 3 alike.
    EXPECT_TRUE(function->ArgumentAllowed(0));
    EXPECT_TRUE(function->ArgumentAllowed(3));

    struct TCase {
        const char *totalType;
        TExtendedArray args;
        QString message;
    };
    const QString totalType = QStringLiteral("Function \"") + name
        + QStringLiteral("\" can only operate when the series' total type is set to decimal or scientific format.");
    // The first two rows pass a value, so only the total type can be the reason for the refusal.
    // The third has a permitted total type but no value, which brings up the message about the
    // missing argument.
    const TCase cases[] = {
        {"T2", {1.0L}, totalType},
        {"T3", {1.0L}, totalType},
        {"DE", {}, QStringLiteral("The argument for the \"") + name + QStringLiteral("\" function is missing.")},
    };
    for (const TCase &c : cases) {
        TFunctionParams params;
        params.TotalType = QString::fromLatin1(c.totalType);
        // The 7 is a marker: a refused call has to leave the caller's result untouched, which is
        // checked after the catch.
        long double result = 7.0L;
        try {
            function->Evaluate(c.args, &params, result);
            // Reached only if Evaluate() returns, so a refusal that fails to come is reported too.
            ADD_FAILURE() << c.totalType;
        } catch (const EEntryFunctionError &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(result, 7.0L);
    }
    // The counterpart to the refusals: with the scientific total type the same function converts
    // 10 feet to 3.048 metres.
    TFunctionParams scientific;
    scientific.TotalType = QStringLiteral("SC");
    long double result = 0.0L;
    function->Evaluate({10.0L}, &scientific, result);
    EXPECT_EQ(Digits18(result), Digits18("3.048"));
}

TEST_P(ConversionTest, ResultsBeyondTheRangeGiveTheRangeMessage)
{
    // The largest long double overflows in each of these: times 10^9, times 1.8 in a temperature
    // formula, and times 2^40. Both the plain factors and the temperature formulas thus have to
    // turn an overflow into the range message instead of returning infinity.
    for (const char *name : {"CuMetersToCuMillimeters", "CelsiusToFahrenheit", "TerabytesToBytes"}) {
        const TFunctionBase *function = Registry.TypedNames().FindFunction(QString::fromLatin1(name));
        ASSERT_NE(function, nullptr) << name;
        TFunctionParams params;
        long double result = 0.0L;
        try {
            function->Evaluate({std::numeric_limits<long double>::max()}, &params, result);
            ADD_FAILURE() << name;
        } catch (const EEntryFunctionError &e) {
            // The expected text takes the name from the function, since the cubic metre conversion
            // is spelled differently in the two runs.
            EXPECT_EQ(e.Message(), QStringLiteral("The argument for the \"") + function->FunctionName
                                       + QStringLiteral("\" function is invalid or out of the function's range."));
        }
    }
    // Below absolute zero is no fault.
    EXPECT_EQ(Digits18(Convert(Registry, "KelvinToCelsius", -10)), Digits18("-283.15"));
}

} // namespace
