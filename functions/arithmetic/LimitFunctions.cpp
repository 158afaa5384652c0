/*
 * Compares the running value, the last element of args, with a limit. Each row of the table
 * becomes one maker, and the row's kind selects the branch in Apply. Failures of the calculation
 * reach the caller as EEntryFunctionError.
 */
#include "LimitFunctions.h"

#include "FunctionFactory.h"
#include "qvExArOp.h"

#include <array>
#include <cmath>

namespace {

using enum TLimitKind;

constexpr std::array LimitRows = {
    TLimitFunctionRow{"AmountAbove", AmountAbove},
    TLimitFunctionRow{"AmountBelow", AmountBelow},
    TLimitFunctionRow{"LowerLimit", LowerLimit},
    TLimitFunctionRow{"UpperLimit", UpperLimit},
};

} // namespace

namespace LimitFunctions {

std::span<const TLimitFunctionRow> Rows()
{
    return LimitRows;
}

void AddMakers(TFunctionFactory &factory)
{
    for (const TLimitFunctionRow &row : Rows()) {
        // Copied so that the maker holds the kind itself and not a reference to the row.
        const TLimitKind kind = row.Kind;
        factory.Add(QString::fromLatin1(row.Name),
                    [kind](const QString &name) { return std::make_unique<TLimitFunction>(name, kind); });
    }
}

long double Apply(TLimitKind kind, long double limit, long double x, const TFunctionParams &params)
{
    const int precision = params.DecimalPlaces == qvExArOp::FloatingDecimals ? 18 : 15;
    switch (kind) {
    case AmountAbove:
        // With limit 100, a value of 130 gives 30, while 80 or 100 gives 0.
        return limit >= x ? 0.0L : qvExArOp::ExactSubtract(x, limit, params.RoundingMethod, precision);
    case AmountBelow:
        return limit <= x ? 0.0L : qvExArOp::ExactSubtract(limit, x, params.RoundingMethod, precision);
    case LowerLimit:
        return x < limit ? limit : x;
    case UpperLimit:
        return x > limit ? limit : x;
    }
    return x;
}

} // namespace LimitFunctions

TLimitFunction::TLimitFunction(QString name, TLimitKind kind) : TLimitFunctionBase(std::move(name)), m_kind(kind)
{
}

void TLimitFunction::Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const
{
    RequireValidArguments(args, params);
    // With a single element, limit and value are the same number, so the amounts are 0 and the
    // limits return the value unchanged.
    const long double limit = args.size() > 1 ? args[0] : args.back();
    long double value = 0.0L;
    try {
        value = LimitFunctions::Apply(m_kind, limit, args.back(), ParamsOrDefaults(params));
    } catch (const ETallivorneError &) {
        throw EEntryFunctionError(RangeMessage());
    }
    // Catches an infinite or NaN result that raised no exception.
    if (!std::isfinite(value))
        throw EEntryFunctionError(RangeMessage());
    result = value;
}
