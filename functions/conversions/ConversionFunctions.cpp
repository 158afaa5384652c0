/*
 * Makes one function for each entry of ConversionUnits::Conversions. Temperatures have a class of
 * their own because their scales differ by offsets as well as by a ratio; other quantities need a
 * single factor, fixed at construction. Offsets are added and subtracted through qvExArOp, while
 * ratios use plain long double arithmetic.
 */
#include "ConversionFunctions.h"

#include "ConversionNames.h"
#include "FunctionFactory.h"
#include "qvExArOp.h"

#include <cmath>

namespace {

constexpr long double TemperatureRatio = 1.8L;

// A sum with an offset, rounded to the decimals its operands show.
long double ExactSum(long double x, long double offset)
{
    qvExArOp::ApplyOperator(x, u'+', 18, offset, QStringLiteral("up"), 18);
    return x;
}

long double ExactDifference(long double x, long double offset)
{
    qvExArOp::ApplyOperator(x, u'-', 18, offset, QStringLiteral("up"), 18);
    return x;
}

TTemperatureConversion_Function::TScale ScaleOf(const QString &word)
{
    using enum TTemperatureConversion_Function::TScale;
    if (word == u"Fahrenheit")
        return Fahrenheit;
    if (word == u"Kelvin")
        return Kelvin;
    if (word == u"Rankine")
        return Rankine;
    // Any word not matched above is taken as Celsius.
    return Celsius;
}

} // namespace

TUnitConversion_Function::TUnitConversion_Function(QString name, const TExactRatio &factor)
    : TConversionFunctionBase(std::move(name)), m_factor(factor.ToLongDouble())
{
    constexpr TExactRatio::TInt Largest = static_cast<TExactRatio::TInt>(~0ull);
    // A factor of the form 1/d is kept as the divisor d, because 1/d is often inexact in binary:
    // with 1/12, 36 / 12 is exactly 3. The size test keeps the narrowing cast from losing digits.
    if (factor.Numerator() == 1 && factor.Denominator() <= Largest)
        m_divisor = static_cast<long double>(static_cast<unsigned long long>(factor.Denominator()));
}

long double TUnitConversion_Function::Compute(long double x) const
{
    // A divisor of 0 marks a factor that has to be multiplied.
    return m_divisor != 0.0L ? x / m_divisor : x * m_factor;
}

TTemperatureConversion_Function::TTemperatureConversion_Function(QString name, TScale from, TScale to)
    : TConversionFunctionBase(std::move(name)), m_from(from), m_to(to)
{
}

long double TTemperatureConversion_Function::Compute(long double x) const
{
    using enum TScale;
    // The last return of each case serves the one remaining scale, so m_from and m_to must differ:
    // Celsius to Celsius would yield Rankine.
    switch (m_from) {
    case Celsius:
        // The ratio is applied before the offset: 100 becomes 180, then 212.
        if (m_to == Fahrenheit)
            return ExactSum(x * TemperatureRatio, 32.0L);
        if (m_to == Kelvin)
            return ExactSum(x, 273.15L);
        return ExactSum(x * TemperatureRatio, 491.67L);
    case Fahrenheit:
        // The way back removes the offset first: 212 becomes 180, then 100.
        if (m_to == Celsius)
            return ExactDifference(x, 32.0L) / TemperatureRatio;
        if (m_to == Kelvin)
            return ExactSum(x, 459.67L) / TemperatureRatio;
        return ExactSum(x, 459.67L);
    case Kelvin:
        if (m_to == Celsius)
            return ExactDifference(x, 273.15L);
        if (m_to == Fahrenheit)
            return ExactDifference(x * TemperatureRatio, 459.67L);
        return x * TemperatureRatio;
    case Rankine:
        if (m_to == Celsius)
            return ExactDifference(x, 491.67L) / TemperatureRatio;
        if (m_to == Fahrenheit)
            return ExactDifference(x, 459.67L);
        return x / TemperatureRatio;
    }
    return x;
}

namespace ConversionFunctions {

std::unique_ptr<TFunctionBase> Make(const TConversion &conversion, const QString &name)
{
    if (conversion.Quantity == TQuantity::Temperature)
        return std::make_unique<TTemperatureConversion_Function>(name, ScaleOf(conversion.From->Word),
                                                                 ScaleOf(conversion.To->Word));
    return std::make_unique<TUnitConversion_Function>(name, ConversionUnits::Factor(conversion));
}

void AddMakers(TFunctionFactory &factory)
{
    for (const TConversion &conversion : ConversionUnits::Conversions()) {
        // The maker keeps a reference to the entry, so the conversion table must outlive the
        // factory's use of it.
        factory.Add(ConversionNames::USName(conversion),
                    [&conversion](const QString &name) { return Make(conversion, name); });
    }
}

} // namespace ConversionFunctions
