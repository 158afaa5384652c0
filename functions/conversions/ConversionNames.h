// The names of the conversions: the canonical name in each measurement
// system, the class name, and the aliases made from the units'
// abbreviations by the alias rules and their exceptions.
#pragma once

#include "ConversionUnits.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TFunctionNames;

namespace ConversionNames {

// From, "To" and To: "AcreFeetToCuKilometers".
QString USName(const TConversion &conversion);
// Meters and liters where the measurement system is US, else metres and
// litres.
QString Name(const TConversion &conversion, bool usMeasurement);
// "T", the US name and "_Function".
QString ClassName(const TConversion &conversion);
// The name carries a metric unit word with two spellings.
bool HasMetricSpelling(const QString &name);
// Meters and liters become metres and litres (in either letter case).
QString MetreSpelling(const QString &name);

// The aliases of a conversion in a measurement system, lower case, each
// once.
QStringList Aliases(const TConversion &conversion, bool usMeasurement);

// Every conversion's names, for the function lists.
void AddVocabulary(std::vector<TFunctionNames> &vocabulary, bool usMeasurement);

} // namespace ConversionNames
