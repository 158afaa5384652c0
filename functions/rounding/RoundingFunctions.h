// The rounding and truncation functions: they bring the running value of a
// series to a number of decimals (none, or the number typed after the name),
// cut it, or keep its fractional part. Every one of them works on the
// running value.
#pragma once

#include "qxGloTyp_functions.h"

#include <span>

class TFunctionFactory;

// How a value is brought to a number of decimals. Ties are judged on the
// value's 18-significant-digit decimal text.
enum class TRoundingRule {
    SeriesMethod, // the series' rounding method: "up" half away from zero, else half to even
    HalfUp,
    HalfEven,
    Truncate, // cut toward zero
};

// What a function of the family does with the running value.
enum class TRoundingShape {
    Whole,          // to a whole number; nothing after the name
    Places,         // to the decimals typed after the name
    FractionalPart, // the value less its whole part
    Ceiling,        // up to a multiple of 10^-decimals, decimals optional
    Floor,          // down to a multiple of 10^-decimals, decimals optional
};

struct TRoundingFunctionRow {
    const char *Name;
    TRoundingShape Shape;
    TRoundingRule Rule = TRoundingRule::SeriesMethod;
};

namespace RoundingFunctions {

std::span<const TRoundingFunctionRow> Rows();
std::unique_ptr<TFunctionBase> Make(const TRoundingFunctionRow &row, const QString &name);
// One maker for every row.
void AddMakers(TFunctionFactory &factory);

// The value brought to the decimals by the rule; the method is the series'
// ("up" or "even").
long double Apply(TRoundingRule rule, int decimals, long double value, const QString &method);

} // namespace RoundingFunctions

// Round, RoundUp, RoundEven, Truncate: the running value to a whole number.
class TWholeRoundingFunction : public TDPNoArgFunctionBase {
public:
    TWholeRoundingFunction(QString name, TRoundingRule rule);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;

private:
    TRoundingRule m_rule;
};

// RoundTo, RoundUpTo, RoundEvenTo: the running value to the typed decimals.
class TPlacesRoundingFunction : public TDPOneArgFunctionBase {
public:
    TPlacesRoundingFunction(QString name, TRoundingRule rule);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;

private:
    TRoundingRule m_rule;
};

// Cuts to the typed decimals; its values are checked in an order of its own
// and without the range of the decimals.
class TTruncateTo_Function : public TPlacesRoundingFunction {
public:
    explicit TTruncateTo_Function(QString name);
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
};

// The running value less its whole part, with the sign of the value.
class TFractionalPart_Function : public TDPNoArgFunctionBase {
public:
    explicit TFractionalPart_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
};

// Ceiling and Floor: the decimals after the name are optional. The value is
// judged as the tape shows it (its 18-significant-digit record), so noise in
// the last binary places never moves it to the next step.
class TBoundFunctionBase : public TDPOneArgFunctionBase {
public:
    using TDPOneArgFunctionBase::TDPOneArgFunctionBase;
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;

protected:
    // x as the tape reads it; decimals is 0 when none were typed; exact
    // sums and differences as the series' params say.
    virtual long double Bound(long double x, int decimals, const TFunctionParams &params) const = 0;
};

// The smallest multiple of 10^-decimals not below the value.
class TCeiling_Function : public TBoundFunctionBase {
public:
    explicit TCeiling_Function(QString name);

protected:
    long double Bound(long double x, int decimals, const TFunctionParams &params) const override;
};

// The largest multiple of 10^-decimals not above the value.
class TFloor_Function : public TBoundFunctionBase {
public:
    explicit TFloor_Function(QString name);

protected:
    long double Bound(long double x, int decimals, const TFunctionParams &params) const override;
};
