/*
 * Keeps the characters accepted when calculations are typed, and a table pairing the two spellings
 * of the metric conversion names. SetEntryCharacters derives the character sets from a divide sign
 * and the separators LocaleInfo gives at that moment; the plain getters then return copies from
 * one shared state. A list separator changed by ApplyListSeparatorRule therefore reaches the sets
 * only if that runs first. TScopedEntryCharacters saves and restores this state, while the name
 * table is separate and changes only through SetMetreSpellingListed.
 */
#include "qvGloCon.h"

#include "LocaleInfo.h"

#include <array>

namespace qvGloCon {

namespace {

// The two single characters have usable defaults, but the strings stay empty until they are set.
// SetEntryCharacters fills all of them except OperatorKeyChars, which comes from
// SetOperatorKeyChars.
struct TEntryState {
    QChar DivideChar = StandardDivideChar;
    QChar FractionLeader = StandardFractionLeaderChar;
    QString FractionChars;
    QString OperatorChars;
    QString NonAdditiveOperatorChars;
    QString EntryChars;
    QString OperatorKeyChars;
};

// The one state behind the getters and setters below. As a static inside the function it is built
// at the first call, so code that runs during the program's static initialisation can use it too.
TEntryState &State()
{
    static TEntryState state;
    return state;
}

// The metric conversion function names in the metre/litre spelling.
constexpr std::array<const char *, ConversionNamePairCount> MetreNames = {
    "AcreFeetToCuKilometres", "AcreFeetToCuMetres", "AcreFeetToLitres", "AcresToSqKilometres",
    "AcresToSqMetres", "BarrelsToCuMetres", "BushelsUKToCuMetres", "BushelsUKToLitres",
    "BushelsUSToCuMetres", "BushelsUSToLitres", "CentimetresToFeet", "CentimetresToInches",
    "CentimetresToMetres", "CentimetresToMillimetres", "CentimetresToYards", "CordsToCuMetres",
    "CordsToLitres", "CuCentimetresToCuFeet", "CuCentimetresToCuInches", "CuCentimetresToCuMetres",
    "CuCentimetresToCuMillimetres", "CuCentimetresToCups", "CuCentimetresToCuYards",
    "CuCentimetresToGallons", "CuCentimetresToGallonsDry", "CuCentimetresToGallonsUK",
    "CuCentimetresToGallonsUS", "CuCentimetresToLitres", "CuCentimetresToMillilitres",
    "CuCentimetresToOunces", "CuCentimetresToOuncesUK", "CuCentimetresToOuncesUS",
    "CuCentimetresToPintsDry", "CuCentimetresToPints", "CuCentimetresToPintsUK",
    "CuCentimetresToPintsUS", "CuCentimetresToQuartsDry", "CuCentimetresToQuarts",
    "CuCentimetresToQuartsUK", "CuCentimetresToQuartsUS", "CuFeetToCuCentimetres",
    "CuFeetToCuKilometres", "CuFeetToCuMetres", "CuFeetToCuMillimetres", "CuFeetToLitres",
    "CuInchesToCuCentimetres", "CuInchesToCuMetres", "CuInchesToCuMillimetres", "CuInchesToLitres",
    "CuInchesToMillilitres", "CuKilometresToAcreFeet", "CuKilometresToCuFeet",
    "CuKilometresToCuMetres", "CuKilometresToCuMiles", "CuKilometresToCuNauticalMiles",
    "CuKilometresToCuYards", "CuMetresToAcreFeet", "CuMetresToBarrels", "CuMetresToBushelsUK",
    "CuMetresToBushelsUS", "CuMetresToCords", "CuMetresToCuCentimetres", "CuMetresToCuFeet",
    "CuMetresToCuInches", "CuMetresToCuKilometres", "CuMetresToCuMiles", "CuMetresToCuMillimetres",
    "CuMetresToCuNauticalMiles", "CuMetresToCuYards", "CuMetresToGallonsDry",
    "CuMetresToGallonsUK", "CuMetresToGallonsUS", "CuMetresToLitres", "CuMetresToMillilitres",
    "CuMetresToOuncesUK", "CuMetresToOuncesUS", "CuMetresToPecksUK", "CuMetresToPecksUS",
    "CuMetresToPintsDry", "CuMetresToPintsUK", "CuMetresToPintsUS", "CuMetresToQuartsDry",
    "CuMetresToQuartsUK", "CuMetresToQuartsUS", "CuMilesToCuKilometres", "CuMilesToCuMetres",
    "CuMillimetresToCuCentimetres", "CuMillimetresToCuFeet", "CuMillimetresToCuInches",
    "CuMillimetresToCuMetres", "CuMillimetresToCups", "CuMillimetresToCuYards",
    "CuMillimetresToGallonsUK", "CuMillimetresToGallonsUS", "CuMillimetresToLitres",
    "CuMillimetresToMillilitres", "CuMillimetresToOuncesUK", "CuMillimetresToOuncesUS",
    "CuMillimetresToPintsUK", "CuMillimetresToPintsUS", "CuMillimetresToQuartsUK",
    "CuMillimetresToQuartsUS", "CuNauticalMilesToCuKilometres", "CuNauticalMilesToCuMetres",
    "CupsToCuCentimetres", "CupsToCuMillimetres", "CupsToLitres", "CupsToMillilitres",
    "CuYardsToCuCentimetres", "CuYardsToCuKilometres", "CuYardsToCuMetres",
    "CuYardsToCuMillimetres", "CuYardsToLitres", "FeetToCentimetres", "FeetToKilometres",
    "FeetToMetres", "FeetToMillimetres", "GallonsDryToCuCentimetres", "GallonsDryToCuMetres",
    "GallonsDryToLitres", "GallonsDryToMillilitres", "GallonsUKToCuCentimetres",
    "GallonsUKToCuMetres", "GallonsUKToCuMillimetres", "GallonsUKToLitres",
    "GallonsUKToMillilitres", "GallonsUSToCuCentimetres", "GallonsUSToCuMetres",
    "GallonsUSToCuMillimetres", "GallonsUSToLitres", "GallonsUSToMillilitres",
    "HectaresToSqKilometres", "HectaresToSqMetres", "InchesToCentimetres", "InchesToMetres",
    "InchesToMillimetres", "KilometresToNauticalMiles", "KilometresToFeet", "KilometresToMetres",
    "KilometresToMiles", "KilometresToYards", "LitresToAcreFeet", "LitresToBushelsUK",
    "LitresToBushelsUS", "LitresToCords", "LitresToCuCentimetres", "LitresToCuFeet",
    "LitresToCuInches", "LitresToCuMetres", "LitresToCuMillimetres", "LitresToCups",
    "LitresToCuYards", "LitresToGallonsDry", "LitresToGallonsUK", "LitresToGallonsUS",
    "LitresToMillilitres", "LitresToOuncesUK", "LitresToOuncesUS", "LitresToPecksUK",
    "LitresToPecksUS", "LitresToPintsDry", "LitresToPintsUK", "LitresToPintsUS",
    "LitresToQuartsDry", "LitresToQuartsUK", "LitresToQuartsUS", "MillilitresToGallonsDry",
    "MillilitresToGallonsUK", "MillilitresToGallonsUS", "MillilitresToLitres",
    "MillilitresToOuncesUK", "MillilitresToOuncesUS", "MillilitresToPintsDry",
    "MillilitresToPintsUK", "MillilitresToPintsUS", "MillilitresToQuartsDry",
    "MillilitresToQuartsUK", "MillilitresToQuartsUS", "MetresToCentimetres", "MetresToFeet",
    "MetresToInches", "MetresToKilometres", "MetresToMiles", "MetresToMillimetres",
    "MetresToNauticalMiles", "MetresToYards", "MilesToKilometres", "MilesToMetres",
    "MillilitresToCuCentimetres", "MillilitresToCuInches", "MillilitresToCuMetres",
    "MillilitresToCuMillimetres", "MillilitresToCups", "MillimetresToCentimetres",
    "MillimetresToFeet", "MillimetresToInches", "MillimetresToMetres", "MillimetresToYards",
    "NauticalMilesToKilometres", "NauticalMilesToMetres", "OuncesUKToCuCentimetres",
    "OuncesUKToCuMetres", "OuncesUKToCuMillimetres", "OuncesUKToLitres", "OuncesUKToMillilitres",
    "OuncesUSToCuCentimetres", "OuncesUSToCuMetres", "OuncesUSToCuMillimetres", "OuncesUSToLitres",
    "OuncesUSToMillilitres", "PecksUKToCuMetres", "PecksUKToLitres", "PecksUSToCuMetres",
    "PecksUSToLitres", "PintsDryToCuCentimetres", "PintsDryToCuMetres", "PintsDryToLitres",
    "PintsDryToMillilitres", "PintsUKToCuCentimetres", "PintsUKToCuMetres",
    "PintsUKToCuMillimetres", "PintsUKToLitres", "PintsUKToMillilitres", "PintsUSToCuCentimetres",
    "PintsUSToCuMetres", "PintsUSToCuMillimetres", "PintsUSToLitres", "PintsUSToMillilitres",
    "QuartsDryToCuCentimetres", "QuartsDryToCuMetres", "QuartsDryToLitres",
    "QuartsDryToMillilitres", "QuartsUKToCuCentimetres", "QuartsUKToCuMetres",
    "QuartsUKToCuMillimetres", "QuartsUKToLitres", "QuartsUKToMillilitres",
    "QuartsUSToCuCentimetres", "QuartsUSToCuMetres", "QuartsUSToCuMillimetres", "QuartsUSToLitres",
    "QuartsUSToMillilitres", "SqCentimetresToSqFeet", "SqCentimetresToSqInches",
    "SqCentimetresToSqMetres", "SqCentimetresToSqMillimetres", "SqCentimetresToSqYards",
    "SqFeetToSqCentimetres", "SqFeetToSqKilometres", "SqFeetToSqMetres", "SqFeetToSqMillimetres",
    "SqInchesToSqCentimetres", "SqInchesToSqMetres", "SqInchesToSqMillimetres",
    "SqKilometresToAcres", "SqKilometresToHectares", "SqKilometresToSqFeet",
    "SqKilometresToSqMetres", "SqKilometresToSqMiles", "SqKilometresToSqNauticalMiles",
    "SqKilometresToSqYards", "SqMetresToAcres", "SqMetresToHectares", "SqMetresToSqCentimetres",
    "SqMetresToSqFeet", "SqMetresToSqInches", "SqMetresToSqKilometres", "SqMetresToSqMiles",
    "SqMetresToSqMillimetres", "SqMetresToSqNauticalMiles", "SqMetresToSqYards",
    "SqMilesToSqKilometres", "SqMilesToSqMetres", "SqMillimetresToSqCentimetres",
    "SqMillimetresToSqFeet", "SqMillimetresToSqInches", "SqMillimetresToSqMetres",
    "SqMillimetresToSqYards", "SqNauticalMilesToSqKilometres", "SqNauticalMilesToSqMetres",
    "SqYardsToSqCentimetres", "SqYardsToSqKilometres", "SqYardsToSqMetres",
    "SqYardsToSqMillimetres", "YardsToCentimetres", "YardsToKilometres", "YardsToMetres",
    "YardsToMillimetres",
};

// The replacements are case-sensitive, so each word needs both forms: "MillilitresToCuMetres" has
// a small "litre" inside a word and a capital "Metre", and becomes "MillilitersToCuMeters". The
// parameter is a copy, so the caller's name stays as it was.
QString MeterSpelling(QString name)
{
    name.replace(QLatin1StringView("metre"), QLatin1StringView("meter"));
    name.replace(QLatin1StringView("Metre"), QLatin1StringView("Meter"));
    name.replace(QLatin1StringView("litre"), QLatin1StringView("liter"));
    name.replace(QLatin1StringView("Litre"), QLatin1StringView("Liter"));
    return name;
}

// The flag only decides which spelling goes second: true gives "MetersToFeet", "MetresToFeet" and
// false the reverse. The pairs follow the order of MetreNames, so an index means the same
// conversion under either setting.
std::vector<TConversionNamePair> BuildPairs(bool metreListed)
{
    std::vector<TConversionNamePair> pairs;
    pairs.reserve(MetreNames.size());
    for (const char *name : MetreNames) {
        const QString metre = QString::fromLatin1(name);
        const QString meter = MeterSpelling(metre);
        if (metreListed)
            pairs.push_back({meter, metre});
        else
            pairs.push_back({metre, meter});
    }
    return pairs;
}

// Built at first use with the meter spelling second. The reference is not const, so that
// SetMetreSpellingListed can replace the contents in place.
std::vector<TConversionNamePair> &Pairs()
{
    static std::vector<TConversionNamePair> pairs = BuildPairs(false);
    return pairs;
}

} // namespace

QChar DivideOperChar()
{
    return State().DivideChar;
}

// Changes this one character only. OperatorChars, NonAdditiveOperatorChars and EntryChars keep the
// sign they were built with until SetEntryCharacters runs again.
void SetDivideOperChar(QChar c)
{
    State().DivideChar = c;
}

QChar FractionLeaderChar()
{
    return State().FractionLeader;
}

// Empty until SetEntryCharacters has run, as are the operator and entry sets returned below.
QString FractionChars()
{
    return State().FractionChars;
}

QString OperatorChars()
{
    return State().OperatorChars;
}

QString NonAdditiveOperatorChars()
{
    return State().NonAdditiveOperatorChars;
}

QString EntryChars()
{
    return State().EntryChars;
}

QString OperatorKeyChars()
{
    return State().OperatorKeyChars;
}

void SetOperatorKeyChars(const QString &keys)
{
    State().OperatorKeyChars = keys;
}

// Only builds the key set; SetOperatorKeyChars stores one. Letters are listed in both cases, so a
// lookup needs no case folding. With the flag set, "a" and "A" join the set right after "+".
QString OperatorKeysFor(bool aKeyIsPlusKey)
{
    QString keys = aKeyIsPlusKey ? QStringLiteral("+aA-*xX") : QStringLiteral("+-*xX");
    keys += MultiplicationSignChar;
    // This is the standard sign whatever SetDivideOperChar has set, and "/" is added beside it.
    keys += StandardDivideChar;
    keys += QStringLiteral("/rRpP^");
    return keys;
}

// With one character in both roles, as with two commas, "1,5" could be one number or a list of
// two. The list separator gives way and becomes ";", while the decimal separator stays.
void ApplyListSeparatorRule()
{
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    if (locale.ListSeparator == locale.DecimalSeparator) {
        // Locale() gives a const reference, so the change is made in a copy and handed back as a
        // whole snapshot.
        TLocaleSnapshot changed = locale;
        changed.ListSeparator = u';';
        LocaleInfo::SetLocale(changed);
    }
}

// The sets build on one another, so the order of the steps matters: the fraction leader goes into
// FractionChars, the non-additive operators into OperatorChars, and these into EntryChars. With
// "/" as divide sign the operators are "/XRP" and then "+-/XRP".
void SetEntryCharacters(QChar divideChar)
{
    TLocaleSnapshot locale = LocaleInfo::Locale();
    // The time separator is fixed to ":" and written back to LocaleInfo, so that the locale
    // settings and EntryChars hold the same character.
    locale.TimeSeparator = u':';
    LocaleInfo::SetLocale(locale);

    TEntryState &s = State();
    const QChar thousands = locale.ThousandSeparator;
    // The leader depends on the thousands separator, so a change of that separator takes effect
    // here only with a new call.
    s.FractionLeader = IsBlankSeparator(thousands) ? AlternativeFractionLeaderChar : StandardFractionLeaderChar;
    s.FractionChars = QString(s.FractionLeader) + FractionBarChar;
    s.DivideChar = divideChar;
    s.NonAdditiveOperatorChars = QString(divideChar) + QStringLiteral("XRP");
    s.OperatorChars = QStringLiteral("+-") + s.NonAdditiveOperatorChars;

    // Collected as a plain sequence without removing repeats: if the thousands separator is a
    // blank, the blank stands in it twice.
    QString entry = s.OperatorChars;
    entry += DigitChars;
    entry += s.FractionChars;
    entry += locale.TimeSeparator;
    entry += u' ';
    entry += u'%';
    entry += locale.ListSeparator;
    // A null character means that there is no thousands separator; adding it would put the
    // character of code 0 among the entry characters.
    if (!thousands.isNull())
        entry += thousands;
    entry += locale.DecimalSeparator;
    s.EntryChars = entry;
}

// Returns to the defaults, which empties the operator keys as well. The locale is not touched, so
// the ":" that SetEntryCharacters stored there stays.
void ResetEntryCharacters()
{
    State() = TEntryState();
}

// Wraps TEntryState, a type known only inside this source file, so that m_saved can point to it.
struct TScopedEntryCharacters::TState {
    TEntryState Entry;
};

// Copies the whole state, operator keys included, so that anything set during the object's life
// can be undone.
TScopedEntryCharacters::TScopedEntryCharacters() : m_saved(new TState{State()})
{
}

// Puts back the state found at construction, whatever was set since. Nested objects must end in
// reverse order of creation, as local variables do, or an older state would overwrite the wrong
// one. Locale changes made meanwhile are not undone.
TScopedEntryCharacters::~TScopedEntryCharacters()
{
    State() = m_saved->Entry;
    delete m_saved;
}

// Gives the shared table itself, not a copy. The reference stays valid across
// SetMetreSpellingListed and then shows the new order, but iterators and references to single
// pairs must not be kept over that call.
const std::vector<TConversionNamePair> &ConversionNamePairs()
{
    return Pairs();
}

void SetMetreSpellingListed(bool metreListed)
{
    // The whole table is built anew from MetreNames rather than swapped pair by pair, so repeating
    // a call with the same flag gives the same contents.
    Pairs() = BuildPairs(metreListed);
}

} // namespace qvGloCon
