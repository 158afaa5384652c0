// The units the conversions convert between, with the abbreviations their
// aliases are made of and their exact sizes, and the list of conversions:
// for each source unit, the units it converts to.
#pragma once

#include "ExactRatio.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

enum class TQuantity {
    Volume,
    Area,
    Length,
    MassForce, // force units count as the mass whose standard weight they are
    Time,
    Angle,
    Temperature,
    DataSize,
};

// A UK/US pair of units that share short abbreviations.
enum class TUnitFamily {
    None,
    Bushels,
    Gallons,
    Ounces, // the fluid ounces; the mass unit Ounces is no member
    Pecks,
    Pints,
    Quarts,
    Tons,
};

enum class TFamilyMember { None, UK, US };

struct TConversionUnit {
    QString Word; // meters and liters spelling
    TQuantity Quantity;
    QStringList Abbreviations;
    TUnitFamily Family = TUnitFamily::None;
    TFamilyMember Member = TFamilyMember::None;
    bool Force = false;
    // The unit's size in the quantity's base unit (none for temperatures).
    TExactRatio Factor;
};

struct TConversion {
    const TConversionUnit *From;
    const TConversionUnit *To;
    TQuantity Quantity;
};

namespace ConversionUnits {

std::span<const TConversionUnit> Units();
// Every conversion, in the order of the source units' lists.
const std::vector<TConversion> &Conversions();
// The short abbreviations a family member is also known by.
QStringList FamilyAbbreviations(TUnitFamily family);

// The exact factor of a linear conversion: factor(From) / factor(To).
TExactRatio Factor(const TConversion &conversion);

} // namespace ConversionUnits
