// qvGloCon: the program's constants: the entry characters chosen at start-up
// and the character sets built from them, the two spellings of the metric
// conversion function names, and the texts of the clipboard records.
#pragma once

#include <QChar>
#include <QLatin1StringView>
#include <QString>

#include <vector>

namespace qvGloCon {

// --- Fixed characters -------------------------------------------------------

inline constexpr QChar StandardDivideChar{char16_t(0x00F7)};   // "÷"
inline constexpr QChar AlternativeDivideChar{u'/'};
inline constexpr QChar MultiplicationSignChar{char16_t(0x00D7)}; // "×"
inline constexpr QChar NoBreakSpaceChar{char16_t(0x00A0)};
inline constexpr QChar NarrowNoBreakSpaceChar{char16_t(0x202F)};
inline constexpr QChar FractionBarChar{u'/'};
inline constexpr QChar StandardFractionLeaderChar{u' '};
inline constexpr QChar AlternativeFractionLeaderChar{u'_'};
inline constexpr QLatin1StringView DigitChars{"0123456789"};

// The no-break space or the narrow no-break space.
constexpr bool IsNoBreakSpace(QChar c)
{
    return c == NoBreakSpaceChar || c == NarrowNoBreakSpaceChar;
}

// A blank or a no-break space. A thousands separator of this kind cannot be
// told from a typed blank: every one of them groups digits, and the
// fraction leader is "_".
constexpr bool IsBlankSeparator(QChar c)
{
    return c == u' ' || IsNoBreakSpace(c);
}

// --- Entry characters of this run -------------------------------------------
// Read everywhere; set once at start-up (and by tests).

QChar DivideOperChar();
void SetDivideOperChar(QChar c);
QChar FractionLeaderChar();
// The fraction leader followed by the fraction bar.
QString FractionChars();
// "+", "-", the divide character, "X", "R", "P".
QString OperatorChars();
// The divide character, "X", "R", "P".
QString NonAdditiveOperatorChars();
// Every character an entry may hold: operators, digits, fraction characters,
// the time separator, a blank, "%", the list, thousands and decimal
// separators.
QString EntryChars();

// The keys typed as operators; empty until the settings set them.
QString OperatorKeyChars();
void SetOperatorKeyChars(const QString &keys);
// The operator keys with or without "a" and "A" as plus keys.
QString OperatorKeysFor(bool aKeyIsPlusKey);

// Replaces a list separator equal to the decimal separator by ";" in the
// locale snapshot in force. Run once when the program starts.
void ApplyListSeparatorRule();

// Sets the time separator to ":", the fraction leader from the thousands
// separator ("_" when it is a blank or a no-break space), the fraction
// characters, the divide character and the operator and entry character
// sets, in that order, from the locale snapshot in force.
void SetEntryCharacters(QChar divideChar = StandardDivideChar);

// Puts every entry character back to its value before start-up.
void ResetEntryCharacters();

// Keeps the entry characters of a scope and restores them afterwards.
class TScopedEntryCharacters {
public:
    TScopedEntryCharacters();
    ~TScopedEntryCharacters();
    TScopedEntryCharacters(const TScopedEntryCharacters &) = delete;
    TScopedEntryCharacters &operator=(const TScopedEntryCharacters &) = delete;

private:
    struct TState;
    TState *m_saved;
};

// --- Metric conversion function names ---------------------------------------

// First: the alias; Second: the name under which the function is listed.
// Initially First has the metre/litre spelling and Second the meter/liter
// spelling.
struct TConversionNamePair {
    QString First;
    QString Second;
    bool operator==(const TConversionNamePair &) const = default;
};

inline constexpr int ConversionNamePairCount = 288;

const std::vector<TConversionNamePair> &ConversionNamePairs();
// Puts the metre/litre spelling second (true) or first (false).
void SetMetreSpellingListed(bool metreListed);

// --- Clipboard records of tape data -----------------------------------------

inline constexpr QLatin1StringView TapeLineHeader{"[Tape Line]"};
inline constexpr QLatin1StringView CalcSeriesHeader{"[Calc Series]"};
inline constexpr QLatin1StringView EmbeddedSeriesHeader{"[Embedded Series]"};
inline constexpr QLatin1StringView EntireTapeHeader{"[Entire Tape]"};
inline constexpr QLatin1StringView GrandTotalRangeHeader{"[Grand Total Range]"};
inline constexpr QLatin1StringView GroupTotalRangeHeader{"[Group Total Range]"};

inline constexpr QLatin1StringView LineCountKey{"LineCount="};
inline constexpr QLatin1StringView TableColIdKey{"TableColId="};
inline constexpr QLatin1StringView TableColNumKey{"TableColNum="};
inline constexpr QLatin1StringView LinkIdKey{"LinkId="};
inline constexpr QLatin1StringView OperationKey{"Operation="};
inline constexpr QLatin1StringView SessionIdKey{"SessionId="};
inline constexpr QLatin1StringView AnnotFlagKey{"AnnotFlag="};
inline constexpr QLatin1StringView EntryKey{"Entry="};
inline constexpr QLatin1StringView SymbolKey{"Symbol="};
inline constexpr QLatin1StringView CalcParamsKey{"CalcParams="};
inline constexpr QLatin1StringView AnnotKey{"Annot="};
inline constexpr QLatin1StringView SeriesTypeKey{"SeriesType="};
inline constexpr QLatin1StringView TrigUnitsKey{"TrigUnits="};
// The separators and fraction leader a record was written under, by the
// keys of a document file.
inline constexpr QLatin1StringView DecimalSeparatorKey{"DecimalSeparator="};
inline constexpr QLatin1StringView ThousandSeparatorKey{"ThousandSeparator="};
inline constexpr QLatin1StringView ListSeparatorKey{"ListSeparator="};
inline constexpr QLatin1StringView FractionLeaderKey{"FractionLeader="};

inline constexpr QLatin1StringView CopyOperation{"copy"};
inline constexpr QLatin1StringView CutOperation{"cut"};

} // namespace qvGloCon
