// The unit conversions: each converts the running value from one unit to
// another. Linear conversions multiply by their factor, rounded once from
// the exact ratio of the units' sizes; temperatures take their own steps.
#pragma once

#include "ConversionUnits.h"
#include "qxGloTyp_functions.h"

#include <memory>

class TFunctionFactory;

// A conversion by a factor.
class TUnitConversion_Function : public TConversionFunctionBase {
public:
    TUnitConversion_Function(QString name, const TExactRatio &factor);
    long double Compute(long double x) const override;

private:
    long double m_factor;
    // Set when the factor is one over a whole number that a long double
    // holds: a division then rounds once.
    long double m_divisor = 0.0L;
};

// Celsius, Fahrenheit, Kelvin and Rankine: products by 1.8 in plain
// arithmetic, offsets added as exact decimal sums.
class TTemperatureConversion_Function : public TConversionFunctionBase {
public:
    enum class TScale { Celsius, Fahrenheit, Kelvin, Rankine };
    TTemperatureConversion_Function(QString name, TScale from, TScale to);
    long double Compute(long double x) const override;

private:
    TScale m_from;
    TScale m_to;
};

namespace ConversionFunctions {

std::unique_ptr<TFunctionBase> Make(const TConversion &conversion, const QString &name);
// One maker for every conversion.
void AddMakers(TFunctionFactory &factory);

} // namespace ConversionFunctions
