// The limit functions: the running value compared with a typed limit.
#pragma once

#include "qxGloTyp_functions.h"

#include <span>

class TFunctionFactory;

enum class TLimitKind {
    AmountAbove, // how far the value lies above the limit, else 0
    AmountBelow, // how far it lies below, else 0
    LowerLimit,  // the value, but not less than the limit
    UpperLimit,  // the value, but not more than the limit
};

struct TLimitFunctionRow {
    const char *Name;
    TLimitKind Kind;
};

namespace LimitFunctions {
std::span<const TLimitFunctionRow> Rows();
void AddMakers(TFunctionFactory &factory);
// The result for a limit and a value; differences exact in decimal under
// the series' decimals and method.
long double Apply(TLimitKind kind, long double limit, long double x, const TFunctionParams &params);
} // namespace LimitFunctions

class TLimitFunction : public TLimitFunctionBase {
public:
    TLimitFunction(QString name, TLimitKind kind);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;

private:
    TLimitKind m_kind;
};
