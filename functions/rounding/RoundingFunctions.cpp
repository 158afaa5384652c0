/*
 * A table of names drives the rounding functions: each row pairs a shape with a rule, AddMakers
 * registers a maker for each row, and Make turns a row into an object of the matching class.
 * Evaluation checks the arguments, then does its arithmetic inside Guarded, which turns a fault or
 * a non-finite result into the function's range message. In the argument array the running value
 * is last, and the number of decimals, where there is one, is first. The series' rounding method
 * and decimals are read from the params at each call.
 */
#include "RoundingFunctions.h"

#include "DigitRecord.h"
#include "FunctionFactory.h"
#include "MathLib_arith.h"
#include "MathLib_numbers.h"
#include "qvExArOp.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

#include <array>
#include <cmath>

namespace {

// The limit holds on both sides and is inclusive. The message in
// TBoundFunctionBase::CheckArguments spells out the same figure, so the two must change together.
constexpr int MaxDecimalPlaces = 4932;

using enum TRoundingShape;
using enum TRoundingRule;

// Rows without a rule get SeriesMethod by default; for Ceiling, Floor and FractionalPart, Make
// does not read it.
constexpr std::array RoundingRows = {
    TRoundingFunctionRow{"Ceiling", Ceiling},
    TRoundingFunctionRow{"Floor", Floor},
    TRoundingFunctionRow{"FractionalPart", FractionalPart},
    TRoundingFunctionRow{"Round", Whole, SeriesMethod},
    TRoundingFunctionRow{"RoundEven", Whole, HalfEven},
    TRoundingFunctionRow{"RoundEvenTo", Places, HalfEven},
    TRoundingFunctionRow{"RoundTo", Places, SeriesMethod},
    TRoundingFunctionRow{"RoundUp", Whole, HalfUp},
    TRoundingFunctionRow{"RoundUpTo", Places, HalfUp},
    TRoundingFunctionRow{"Truncate", Whole, Truncate},
    TRoundingFunctionRow{"TruncateTo", Places, Truncate},
};

// Significant digits of the exact sums and differences of a series.
int Precision(const TFunctionParams &params)
{
    return params.DecimalPlaces == qvExArOp::FloatingDecimals ? 18 : 15;
}

bool IsDecimalPlacesValue(long double value)
{
    try {
        // The conversion throws for a number no int can hold, which here simply means "no". Of the
        // rest, 4932 and -4932 pass and 4933 fails.
        const int places = MathLib::FloatToIntChecked(value);
        return places >= -MaxDecimalPlaces && places <= MaxDecimalPlaces;
    } catch (const EIntOverflow &) {
        return false;
    }
}

// A computation whose arithmetic faults, or whose result is no finite
// number, gives the function's range message.
template <class Compute>
long double Guarded(Compute compute, const QString &rangeMessage)
{
    long double result = 0.0L;
    try {
        result = compute();
    } catch (const EMathError &) {
        throw EEntryFunctionError(rangeMessage);
    } catch (const EIntOverflow &) {
        throw EEntryFunctionError(rangeMessage);
    }
    // Floating-point overflow can give an infinity or a NaN without throwing, so the catch clauses
    // alone would let it through.
    if (!std::isfinite(result))
        throw EEntryFunctionError(rangeMessage);
    return result;
}

} // namespace

namespace RoundingFunctions {

std::span<const TRoundingFunctionRow> Rows()
{
    // The span views an array with static storage, so it stays valid for the whole run.
    return RoundingRows;
}

std::unique_ptr<TFunctionBase> Make(const TRoundingFunctionRow &row, const QString &name)
{
    switch (row.Shape) {
    case Whole:
        return std::make_unique<TWholeRoundingFunction>(name, row.Rule);
    case Places:
        // Truncation to places has a class of its own because its argument check differs; the
        // evaluation is still the inherited one.
        if (row.Rule == Truncate)
            return std::make_unique<TTruncateTo_Function>(name);
        return std::make_unique<TPlacesRoundingFunction>(name, row.Rule);
    case FractionalPart:
        return std::make_unique<TFractionalPart_Function>(name);
    case Ceiling:
        return std::make_unique<TCeiling_Function>(name);
    case Floor:
        return std::make_unique<TFloor_Function>(name);
    }
    // Reached only by a Shape outside the enumerators, since each case above returns.
    return nullptr;
}

void AddMakers(TFunctionFactory &factory)
{
    // The row is captured by value, so the stored maker does not depend on the loop variable.
    for (const TRoundingFunctionRow &row : Rows())
        factory.Add(QString::fromLatin1(row.Name), [row](const QString &name) { return Make(row, name); });
}

long double Apply(TRoundingRule rule, int decimals, long double value, const QString &method)
{
    switch (rule) {
    case SeriesMethod:
        // The comparison is exact and case-sensitive: any text but "up", even an empty one, means
        // half to even. With 0 decimals 2.5 becomes 3 under "up" and 2 otherwise.
        if (method == QLatin1StringView("up"))
            return MathLib::RoundHalfUp(decimals, value);
        return MathLib::RoundHalfEven(decimals, value);
    case HalfUp:
        return MathLib::RoundHalfUp(decimals, value);
    case HalfEven:
        return MathLib::RoundHalfEven(decimals, value);
    case Truncate:
        return qvGloPrc::TruncateToDecimals(decimals, value);
    }
    return value;
}

} // namespace RoundingFunctions

// ---------------------------------------------------------------------------
// To a whole number, to typed decimals

TWholeRoundingFunction::TWholeRoundingFunction(QString name, TRoundingRule rule)
    : TDPNoArgFunctionBase(std::move(name)), m_rule(rule)
{
}

void TWholeRoundingFunction::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                      long double &result) const
{
    // The check must come first, because args.back() is undefined on an empty array.
    RequireValidArguments(args, params);
    const QString &method = ParamsOrDefaults(params).RoundingMethod;
    // Capturing by reference is enough, as Guarded runs the lambda before it returns.
    result = Guarded([&] { return RoundingFunctions::Apply(m_rule, 0, args.back(), method); }, RangeMessage());
}

TPlacesRoundingFunction::TPlacesRoundingFunction(QString name, TRoundingRule rule)
    : TDPOneArgFunctionBase(std::move(name)), m_rule(rule)
{
}

void TPlacesRoundingFunction::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                       long double &result) const
{
    RequireValidArguments(args, params);
    const QString &method = ParamsOrDefaults(params).RoundingMethod;
    result = Guarded(
        [&] {
            // The conversion belongs inside the lambda: a number too large for an int then ends in
            // the range message instead of escaping as EIntOverflow. With arguments {2, 3.14159},
            // decimals is 2 and Round half up gives 3.14.
            const int decimals = MathLib::FloatToIntChecked(args.front());
            return RoundingFunctions::Apply(m_rule, decimals, args.back(), method);
        },
        RangeMessage());
}

TTruncateTo_Function::TTruncateTo_Function(QString name) : TPlacesRoundingFunction(std::move(name), Truncate)
{
}

bool TTruncateTo_Function::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                          QString &msg) const
{
    // The count is tested before the total type, so a missing number is reported first even when
    // the total type is unsuitable too.
    if (args.size() < 2) {
        msg = QStringLiteral("The number of decimal places to truncate to is required after the function name ")
            + Quoted() + u'.';
        return false;
    }
    if (!TotalTypeAllowsFunction(params, msg))
        return false;
    try {
        // The converted number is discarded; only whether it fits an int matters. Thus 5000 passes
        // here, though Ceiling and Floor refuse it.
        MathLib::FloatToIntChecked(args.front());
    } catch (const EIntOverflow &) {
        msg = QStringLiteral("The number after the function name ") + Quoted()
            + QStringLiteral(" is out of the acceptable range.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Fractional part

TFractionalPart_Function::TFractionalPart_Function(QString name) : TDPNoArgFunctionBase(std::move(name))
{
}

void TFractionalPart_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                        long double &result) const
{
    RequireValidArguments(args, params);
    const TFunctionParams &p = ParamsOrDefaults(params);
    result = Guarded(
        [&] {
            // ApplyOperator writes its result into its first argument, so it gets a copy of the
            // running value.
            long double value = args.back();
            // Cutting toward zero keeps the sign: the whole part of -2.75 is -2, which leaves
            // -0.75. Rounding down to -3 would leave 0.25.
            const long double whole = qvGloPrc::TruncateToDecimals(0, value);
            qvExArOp::ApplyOperator(value, u'-', p.DecimalPlaces, whole, p.RoundingMethod, Precision(p));
            return value;
        },
        RangeMessage());
}

// ---------------------------------------------------------------------------
// Ceiling and Floor

bool TBoundFunctionBase::ValidateArgumentText(const QString &argumentText, const TFunctionParams *params,
                                              QString &msg, int &errorPos) const
{
    QStringList arguments;
    qvGloPrc::SplitArgumentList(argumentText, arguments);
    // No typed decimals is valid here, so this case is settled before the base class's check sees
    // the text.
    if (arguments.isEmpty()) {
        msg.clear();
        return true;
    }
    return TDPOneArgFunctionBase::ValidateArgumentText(argumentText, params, msg, errorPos);
}

bool TBoundFunctionBase::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                        QString &msg) const
{
    // Unlike in TTruncateTo_Function, an unsuitable total type is reported ahead of any fault in
    // the number of arguments.
    if (!TotalTypeAllowsFunction(params, msg))
        return false;
    switch (args.size()) {
    case 0:
        msg = QStringLiteral("Function ") + Quoted() + QStringLiteral(" requires a number to operate on.");
        return false;
    case 1:
        // A single argument is the running value alone; Evaluate then uses 0 decimals.
        return true;
    case 2:
        if (IsDecimalPlacesValue(args.front()))
            return true;
        msg = QStringLiteral("The number after the function name ") + Quoted()
            + QStringLiteral(" is out of the acceptable range of -4932 to +4932.");
        return false;
    default:
        msg = QStringLiteral("Only one integer is permitted after the function name ") + Quoted() + u'.';
        return false;
    }
}

void TBoundFunctionBase::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                  long double &result) const
{
    RequireValidArguments(args, params);
    const TFunctionParams &p = ParamsOrDefaults(params);
    result = Guarded(
        [&] {
            // The size decides what the first element is: with one argument, front and back are
            // both the running value, and front must not be read as decimals.
            const int decimals = args.size() == 2 ? MathLib::FloatToIntChecked(args.front()) : 0;
            // For example, a stored 3.0000000000000000002 reads as 3 at 18 digits, so Ceiling
            // gives 3, not 4.
            const long double shown = DigitRecord::ToValue(DigitRecord::Make(args.back()));
            return Bound(shown, decimals, p);
        },
        RangeMessage());
}

TCeiling_Function::TCeiling_Function(QString name) : TBoundFunctionBase(std::move(name))
{
}

long double TCeiling_Function::Bound(long double x, int decimals, const TFunctionParams &params) const
{
    // Whole numbers need only a step of 1, and the series' params play no part. 2.1 is cut to 2
    // with 0.1 left over and gives 3; -2.1 is cut to -2 with -0.1 left over and stays -2.
    if (decimals == 0) {
        const long double whole = qvGloPrc::TruncateToDecimals(0, x);
        return x - whole > 0.0L ? whole + 1.0L : whole;
    }
    const long double cut = qvGloPrc::TruncateToDecimals(decimals, x);
    // Cutting moves a negative value up already, so -1.234 to 2 decimals is done at -1.23. A
    // positive value that is a multiple, such as 1.23, must not take a further step.
    if (x <= 0.0L || cut >= x)
        return cut;
    // One step up from the cut: 1.231 to 2 decimals is 1.23 + 0.01 = 1.24, and 1234 to -2 decimals
    // is 1200 + 100 = 1300.
    long double result = cut;
    qvExArOp::ApplyOperator(result, u'+', params.DecimalPlaces, MathLib::PowerOfTen(-decimals),
                            params.RoundingMethod, Precision(params));
    return result;
}

TFloor_Function::TFloor_Function(QString name) : TBoundFunctionBase(std::move(name))
{
}

long double TFloor_Function::Bound(long double x, int decimals, const TFunctionParams &params) const
{
    // The mirror of the ceiling: -2.1 is cut to -2 with -0.1 left over and gives -3, while 2.9
    // stays at 2.
    if (decimals == 0) {
        const long double whole = qvGloPrc::TruncateToDecimals(0, x);
        return x - whole < 0.0L ? whole - 1.0L : whole;
    }
    const long double cut = qvGloPrc::TruncateToDecimals(decimals, x);
    // Only a negative value that lost digits lies below its cut. -1.231 to 2 decimals is cut to
    // -1.23 and needs one step down, to -1.24.
    if (x >= 0.0L || cut <= x)
        return cut;
    long double result = cut;
    qvExArOp::ApplyOperator(result, u'-', params.DecimalPlaces, MathLib::PowerOfTen(-decimals),
                            params.RoundingMethod, Precision(params));
    return result;
}
