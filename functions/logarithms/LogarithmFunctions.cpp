/*
 * Makes the logarithm and power functions and checks what they are given. AddMakers registers the
 * makers; the one-value functions work from a single number, while the two that take a base share
 * a class for checking it and the value. Typed text passes through ValidateArgumentText and
 * finished numbers through CheckArguments, and both hold the base to the same limits: above zero
 * and not one. Powers of ten and of a given base go through GuardedPower to the calculator's own
 * power operator, while exp uses the standard library.
 */
#include "LogarithmFunctions.h"

#include "FunctionFactory.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "StringLb.h"
#include "qvExArOp.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

#include <array>
#include <cfenv>
#include <cmath>

namespace {

using enum TLogFormula;

constexpr std::array LogRows = {
    TLogFunctionRow{"antilog", Antilog},
    TLogFunctionRow{"exp", Exp},
    TLogFunctionRow{"ln", NaturalLog},
    TLogFunctionRow{"log", CommonLog},
};

// Must equal the category the name tables give these functions; BuildEntryFunctionMasterList
// raises ERegistryError when the two differ.
constexpr quint8 LogCategory = 6;

// One numeric argument or the running value.
constexpr TFunctionFamily OneValueFamily(bool checksTotalType)
{
    return NumericArgumentFamily(LogCategory, {}, checksTotalType);
}

constexpr TFunctionFamily BaseFamily{.ArgumentCount = 2,
                                     .ArgumentForm = 2,
                                     .Category = LogCategory,
                                     .LastArgMayBeLinkOrCopy = true,
                                     .ChecksTotalType = true,
                                     .Values = TValueRule::Present};

QString CapacityMessage(const QString &quoted)
{
    return QStringLiteral("The argument for the ") + quoted
        + QStringLiteral(" function would produce a calculated result that exceeds the calculator's capacity.");
}

// base^x with the capacity message on an overflow and the range message on
// any other fault.
long double GuardedPower(long double base, long double x, const TFunctionParams *params, const QString &quoted,
                         const QString &rangeMessage)
{
    long double result = 0.0L;
    // Handlers are tried in order, so the one for overflow stands first: it supplies the capacity
    // message even if the general type would match too.
    try {
        result = LogarithmFunctions::RaisedTo(base, x, ParamsOrDefaults(params));
    } catch (const EOverflow &) {
        throw EEntryFunctionError(CapacityMessage(quoted));
    } catch (const ETallivorneError &) {
        throw EEntryFunctionError(rangeMessage);
    }
    // A power can also come back without an exception and still not be finite: infinity counts as
    // an overflow, which leaves NaN for the next test.
    if (std::isinf(result))
        throw EEntryFunctionError(CapacityMessage(quoted));
    if (!std::isfinite(result))
        throw EEntryFunctionError(rangeMessage);
    return result;
}

} // namespace

namespace LogarithmFunctions {

std::span<const TLogFunctionRow> Rows()
{
    return LogRows;
}

void AddMakers(TFunctionFactory &factory)
{
    for (const TLogFunctionRow &row : Rows()) {
        const TLogFormula formula = row.Formula;
        factory.Add(QString::fromLatin1(row.Name), [formula](const QString &name) -> std::unique_ptr<TFunctionBase> {
            switch (formula) {
            case Exp:
                return std::make_unique<TExp_Function>(name);
            case Antilog:
                return std::make_unique<TAntilog_Function>(name);
            case NaturalLog:
            case CommonLog:
                break;
            }
            // Only ln and log leave the switch; they share one class, which keeps the formula to
            // tell them apart.
            return std::make_unique<TLogFunction>(name, formula);
        });
    }
    factory.Add(QStringLiteral("logb"), [](const QString &name) { return std::make_unique<TLogb_Function>(name); });
    factory.Add(QStringLiteral("antilogb"),
                [](const QString &name) { return std::make_unique<TAntilogb_Function>(name); });
}

long double RaisedTo(long double base, long double x, const TFunctionParams &params)
{
    const int precision = params.DecimalPlaces == qvExArOp::FloatingDecimals ? 18 : 15;
    // The operator works in place: acc goes in as the base and comes out as the power, so with x =
    // 10 a base of 2 becomes 1024.
    long double acc = base;
    qvExArOp::ApplyOperator(acc, u'P', params.DecimalPlaces, x, params.RoundingMethod, precision);
    return acc;
}

} // namespace LogarithmFunctions

// ---------------------------------------------------------------------------
// ln, log, exp, antilog

TLogFunction::TLogFunction(QString name, TLogFormula formula) : TLogFunctionBase(std::move(name)), m_formula(formula)
{
}

long double TLogFunction::Compute(long double x) const
{
    // AddMakers sends exp and antilog to other classes, so what is not CommonLog here is
    // NaturalLog; 1000 gives 3 for log and about 6.908 for ln.
    return m_formula == CommonLog ? std::log10(x) : std::log(x);
}

TExp_Function::TExp_Function(QString name) : TOneArgFunctionBase(std::move(name), OneValueFamily(true))
{
}

long double TExp_Function::Compute(long double x) const
{
    return std::exp(x);
}

TAntilog_Function::TAntilog_Function(QString name) : TOneArgFunctionBase(std::move(name), OneValueFamily(false))
{
}

void TAntilog_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                 long double &result) const
{
    RequireValidArguments(args, params);
    // Goes to the power operator instead of Compute, so that the series' decimals and rounding
    // method apply; an argument of 3 gives 1000.
    result = GuardedPower(10.0L, args[0], params, Quoted(), RangeMessage());
}

long double TAntilog_Function::Compute(long double) const
{
    return 0.0L;
}

// ---------------------------------------------------------------------------
// logb, antilogb

TBaseFunctionBase::TBaseFunctionBase(QString name) : TFunctionBase(std::move(name), BaseFamily)
{
}

void TBaseFunctionBase::BuildCallText(const QStringList &arguments, QString &text) const
{
    // For logb with the arguments 2 and 8 the text is "logb2  8": the base follows the name
    // directly, and two spaces keep the value apart from it.
    text = FunctionName;
    if (!arguments.isEmpty())
        text += arguments.at(0);
    if (arguments.size() > 1)
        text += QStringLiteral("  ") + arguments.at(1);
}

bool TBaseFunctionBase::ArgumentAllowed(int count) const
{
    return count < 2;
}

bool TBaseFunctionBase::CheckBaseText(const QString &text, const TFunctionParams *params, QString &msg,
                                      int &errorPos) const
{
    errorPos = 1;
    const QString t = qvGloPrc::RemoveDigitSeparators(text);
    const QString number = QStringLiteral("The number indicating the base for function ") + Quoted();
    long double value = 0.0L;
    if (MathLib::IsNumberText(t) && NumberScan::TextToFloat(t, value)) {
        // Tested before zero and sign: a number this small may read as positive or as zero, and
        // would then pass or get the wrong message.
        if (qvGloPrc::IsDenormalNumberText(t)) {
            msg = number + QStringLiteral(" is smaller than the calculator's minimum absolute value of 3.4E-4932");
            return false;
        }
        if (!(value > 0.0L)) {
            msg = number + QStringLiteral(" must be greater than zero.");
            return false;
        }
        if (value == 1.0L) {
            msg = number + QStringLiteral(" cannot be one.");
            return false;
        }
        return true;
    }
    if (!qvGloPrc::IsParenthesised(t)) {
        msg = QStringLiteral("The argument indicating the base for function ") + Quoted()
            + QStringLiteral(" is not valid.");
        return false;
    }
    const TFunctionParams &context = ParamsOrDefaults(params);
    int position = 0;
    // This pass reports the message and position of a fault but no value, so the expression is
    // evaluated again below to get the number.
    if (!qvGloPrc::EvaluateExpressionSafely(text, context, msg, position)) {
        errorPos = position;
        return false;
    }
    try {
        value = qvGloPrc::EvaluateExpression(text, context.TrigUnits, context.RoundingMethod);
    } catch (const ETallivorneError &e) {
        msg = e.Message();
        return false;
    }
    const QString expression = QStringLiteral("The value for the expression indicating the base for function ") + Quoted();
    // Written as a negated test so that NaN, for which every ordering comparison is false, is
    // refused as well.
    if (!(value > 0.0L)) {
        msg = expression + QStringLiteral(" must be greater than zero.");
        return false;
    }
    if (value == 1.0L) {
        msg = expression + QStringLiteral(" cannot be one.");
        return false;
    }
    return true;
}

bool TBaseFunctionBase::ValidateArgumentText(const QString &argumentText, const TFunctionParams *params,
                                             QString &msg, int &errorPos) const
{
    QStringList arguments;
    std::vector<int> positions;
    // The base is required but the value is not: "2  8" gives both, while "2" alone leaves the
    // running value to be used.
    if (!SplitArgumentText(argumentText, 2,
                           QStringLiteral("The number indicating the base for function ") + Quoted()
                               + QStringLiteral(" is missing."),
                           arguments, positions, msg, errorPos))
        return false;
    if (!CheckBaseText(arguments.at(0), params, msg, errorPos))
        return false;
    if (arguments.size() < 2)
        return true;
    const QString &value = arguments.at(1);
    const int start = positions[1];
    if (!CheckNumericArgumentAt(value, start, params, msg, errorPos))
        return false;
    const QString t = qvGloPrc::RemoveDigitSeparators(value);
    long double x = 0.0L;
    // Only a value typed as a plain number is judged here; the sign of an expression is left to
    // CheckArguments, which sees its result. For antilogb the test is skipped, as a negative power
    // is valid.
    if (ValueIsLogArgument() && MathLib::IsNumberText(t) && NumberScan::TextToFloat(t, x)) {
        errorPos = start;
        if (x == 0.0L) {
            msg = QStringLiteral("The log of zero is undefined.");
            return false;
        }
        if (x < 0.0L) {
            msg = QStringLiteral("The log of a negative number is undefined.");
            return false;
        }
    }
    return true;
}

bool TBaseFunctionBase::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                       QString &msg) const
{
    // The total type comes first: when it forbids the function, the arguments are not looked at.
    // The tests after it work on numbers, so they also cover a running value, which the text check
    // cannot see.
    if (!TotalTypeAllowsFunction(params, msg))
        return false;
    if (args.size() < 2) {
        msg = MissingArgumentMessage();
        return false;
    }
    const QString base = QStringLiteral("The base number for the ") + Quoted();
    if (!(args[0] > 0.0L)) {
        msg = base + QStringLiteral(" function must be a positive number.");
        return false;
    }
    // log2(1) is 0, so a base of 1 would make logb divide by zero.
    if (args[0] == 1.0L) {
        msg = base + QStringLiteral(" function cannot be 1.");
        return false;
    }
    if (ValueIsLogArgument() && args[1] < 0.0L) {
        msg = QStringLiteral("The log of a negative number is undefined.");
        return false;
    }
    if (ValueIsLogArgument() && args[1] == 0.0L) {
        msg = QStringLiteral("The log of zero is undefined.");
        return false;
    }
    return true;
}

TLogb_Function::TLogb_Function(QString name) : TBaseFunctionBase(std::move(name))
{
}

void TLogb_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const
{
    RequireValidArguments(args, params);
    // Change of base: base 2 and value 8 give 3 / 1 = 3, and base 0.5 with the same value gives 3
    // / -1 = -3, so bases below one are valid.
    const long double value = std::log2(args[1]) / std::log2(args[0]);
    if (!std::isfinite(value))
        throw EEntryFunctionError(RangeMessage());
    // Written only once the quotient is known to be finite, so a refused call leaves result as it
    // was.
    result = value;
}

TAntilogb_Function::TAntilogb_Function(QString name) : TBaseFunctionBase(std::move(name))
{
}

void TAntilogb_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                  long double &result) const
{
    RequireValidArguments(args, params);
    // Base 2 and value -3 give 0.125 before rounding to the series' decimals. Because the base is
    // positive, a fractional power such as 0.5 has a real result too.
    result = GuardedPower(args[0], args[1], params, Quoted(), RangeMessage());
}
