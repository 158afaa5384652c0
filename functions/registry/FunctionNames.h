// The names users type for the entry functions and the line-group
// functions: each canonical name with its category and its aliases, as
// tables of constant rows.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <initializer_list>
#include <span>

// The pick-list category of a function; a function object keeps it as its
// number (TFunctionBase::Category).
enum class TFunctionCategory : quint8 {
    Conversion = 2,
    UnitLineGroup = 3, // a value shown in several units, over several lines
    RoundTruncate = 4,
    Hyperbolic = 5,
    Logarithmic = 6,
    IntegerDivision = 7,
    StatisticalDataSet = 8,
    Statistical = 9, // statistics without a data set
    Pi = 10,
    Trigonometric = 11,
    Miscellaneous = 12,
    LineGroup = 13, // AsFraction, AsRatio, DivMod
    Limit = 14,
};

constexpr quint8 CategoryCode(TFunctionCategory category)
{
    return static_cast<quint8>(category);
}

// A category set as the function lists take it: bit n for category n.
constexpr quint32 CategorySet(std::initializer_list<TFunctionCategory> categories)
{
    quint32 set = 0;
    for (TFunctionCategory category : categories)
        set |= 1u << CategoryCode(category);
    return set;
}

// Where a function is the favoured member of a UK/US pair: in a locale that
// measures in US units, or in every other locale.
enum class TMeasurementFavour : quint8 {
    Any,
    USMeasurement,
    OtherMeasurement,
};

// One canonical name. Aliases are lower case, separated by single commas;
// an empty text holds none.
struct TFunctionNameRow {
    const char *Name; // in the letter case shown to the user
    TFunctionCategory Category;
    const char *Aliases;
    TMeasurementFavour FavouredIn = TMeasurementFavour::Any;
    // Aliases the function takes only where it is favoured.
    const char *FavouredAliases = "";
};

namespace FunctionNames {

// The 92 entry functions and the 83 line-group functions.
std::span<const TFunctionNameRow> EntryFunctions();
std::span<const TFunctionNameRow> LineGroupFunctions();

// The aliases of a row in a locale, in order, empty pieces dropped.
QStringList Aliases(const TFunctionNameRow &row, bool usMeasurement);

} // namespace FunctionNames
