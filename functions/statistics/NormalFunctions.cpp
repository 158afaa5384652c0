/*
 * Three statistics of one number: the normal area for a z-score, the z-score for an area, and
 * Chebyshev's 1 - 1/x². The first two share a base that checks typed text in ValidateArgumentText
 * and the numeric value in CheckArguments, each handing the function's own limit to a virtual
 * method. Compute relies on those limits and rounds its result half up.
 */
#include "NormalFunctions.h"

#include "FunctionFactory.h"
#include "MathLib_arith.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "StStat.h"
#include "qvExArOp.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

namespace {

// Applies to typed text and to values alike; the messages spell out the 7, so they must change
// with it.
constexpr int MaxSignificantDigits = 7;

constexpr TFunctionFamily OneNumberStatistic = NumericArgumentFamily(9);

QString ArgumentMessage(const QString &quoted, const char *tail)
{
    return QStringLiteral("The argument for function ") + quoted + QString::fromLatin1(tail);
}

// Both ends are excluded because the inverse normal is infinite at 0 and 1. A NaN fails both
// comparisons and is refused too.
bool IsOpenInterval(long double value)
{
    return value > 0.0L && value < 1.0L;
}

} // namespace

namespace NormalFunctions {

void AddMakers(TFunctionFactory &factory)
{
    factory.Add(QStringLiteral("AreaForZscore"),
                [](const QString &name) { return std::make_unique<TAreaForZscore_Function>(name); });
    factory.Add(QStringLiteral("ZscoreForArea"),
                [](const QString &name) { return std::make_unique<TZscoreForArea_Function>(name); });
    factory.Add(QStringLiteral("Chebyshev"),
                [](const QString &name) { return std::make_unique<TChebyshev_Function>(name); });
}

} // namespace NormalFunctions

TNormalFunctionBase::TNormalFunctionBase(QString name) : TOneArgFunctionBase(std::move(name), OneNumberStatistic) {}

bool TNormalFunctionBase::ValidateArgumentText(const QString &argumentText, const TFunctionParams *, QString &msg,
                                               int &errorPos) const
{
    msg.clear();
    errorPos = 0;
    QStringList arguments;
    std::vector<int> positions;
    qvGloPrc::SplitArgumentList(argumentText, arguments, positions);
    // Empty text passes at this stage; whether there is a value at all is left to CheckArguments.
    if (arguments.isEmpty())
        return true;
    // Set ahead of the checks so that each refusal below points at the first argument; success
    // resets it to 0.
    errorPos = positions.empty() ? 1 : positions.front();
    if (arguments.size() > 1) {
        msg = TooManyArgumentsMessage();
        return false;
    }
    // Digit separators go first, so the tests below see the bare number.
    const QString number = qvGloPrc::RemoveDigitSeparators(arguments.front());
    if (!MathLib::IsNumberText(number)) {
        msg = ArgumentMessage(Quoted(), " must be a decimal number.");
        return false;
    }
    if (MathLib::SignificantDigitsOfText(number) > MaxSignificantDigits) {
        msg = ArgumentMessage(Quoted(), " cannot contain more than 7 significant digits.");
        return false;
    }
    // The function's own check runs last and can rely on number text within the digit limit.
    if (!CheckTypedNumber(number, msg))
        return false;
    errorPos = 0;
    return true;
}

bool TNormalFunctionBase::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                         QString &msg) const
{
    // The short circuit matters: args[0] is read only after ValuePresent has succeeded.
    if (!TotalTypeAllowsFunction(params, msg) || !ValuePresent(args, msg))
        return false;
    // The digit limit is applied again to the value itself: 1.2345678 has 8 digits and is refused.
    if (MathLib::DigitCounts(args[0]).Total > MaxSignificantDigits) {
        msg = ArgumentMessage(Quoted(), " cannot contain more than 7 significant digits.");
        return false;
    }
    return CheckValue(args[0], msg);
}

bool TNormalFunctionBase::CheckValue(long double, QString &) const
{
    // The default for a function with no range of its own; TZscoreForArea_Function overrides it.
    return true;
}

TAreaForZscore_Function::TAreaForZscore_Function(QString name) : TNormalFunctionBase(std::move(name)) {}

bool TAreaForZscore_Function::CheckTypedNumber(const QString &number, QString &msg) const
{
    // This is separate from the digit limit: 1.234567 passes both, while 0.1234567 has 7
    // significant digits but also 7 decimals and is refused.
    if (MathLib::DecimalPlacesOfText(number) <= 6)
        return true;
    msg = QStringLiteral("The zscore following function ") + Quoted()
        + QStringLiteral(" cannot have more than 6 decimal places.");
    return false;
}

long double TAreaForZscore_Function::Compute(long double x) const
{
    return MathLib::RoundHalfUp(6, StStat::NormSDist(x));
}

TZscoreForArea_Function::TZscoreForArea_Function(QString name) : TNormalFunctionBase(std::move(name)) {}

bool TZscoreForArea_Function::CheckTypedNumber(const QString &number, QString &msg) const
{
    long double value = 0.0L;
    // Text that cannot be converted counts as 0, which CheckValue refuses, so a failed conversion
    // ends in the range message.
    if (!NumberScan::TextToFloat(number, value))
        value = 0.0L;
    return CheckValue(value, msg);
}

bool TZscoreForArea_Function::CheckValue(long double value, QString &msg) const
{
    if (IsOpenInterval(value))
        return true;
    msg = ArgumentMessage(Quoted(), " must be greater than zero and less than one.");
    return false;
}

long double TZscoreForArea_Function::Compute(long double x) const
{
    return MathLib::RoundHalfUp(6, StStat::NormSInv(x));
}

TChebyshev_Function::TChebyshev_Function(QString name) : TOneArgFunctionBase(std::move(name), OneNumberStatistic)
{
}

bool TChebyshev_Function::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                         QString &msg) const
{
    if (!TotalTypeAllowsFunction(params, msg) || !ValuePresent(args, msg))
        return false;
    // At x = 1 the formula gives 0 and below that, for positive x, a negative share. The bound
    // also keeps the divisor in Compute away from zero.
    if (args[0] > 1.0L)
        return true;
    msg = ArgumentMessage(Quoted(), " must be greater than 1.");
    return false;
}

long double TChebyshev_Function::Compute(long double x) const
{
    // The method, decimals and precision are fixed here, so the series' own settings do not affect
    // the result.
    const QString method = QStringLiteral("even");
    long double a = x;
    qvExArOp::ApplyOperator(a, u'P', qvExArOp::FloatingDecimals, 2.0L, method, 18);
    // For x = 3, a is 9 and q is 0.111..., so the result is 0.8889; for x = 2 it is 1 - 0.25 =
    // 0.75.
    const long double q = 1.0L / a;
    a = 1.0L;
    qvExArOp::ApplyOperator(a, u'-', qvExArOp::FloatingDecimals, q, method, 18);
    return MathLib::RoundHalfUp(4, a);
}
