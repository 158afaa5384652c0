/*
 * Carries out div and mod, which divide the running value in args[1] by the typed divisor in
 * args[0]. ValidateArgumentText judges the typed text alone, CheckArguments judges the values
 * themselves, and Evaluate computes once RequireValidArguments has returned. div brings both
 * values to 64-bit integers first, while mod hands them uncut to MathLib. Both checks report a
 * refusal by returning false with the reason in msg.
 */
#include "IntegerDivisionFunctions.h"

#include "FunctionFactory.h"
#include "MathLib_arith.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "StringLb.h"
#include "WholeValues.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// One argument, because only the divisor is typed; the running value still arrives as a second
// element of args.
constexpr TFunctionFamily DivisionFamily{.ArgumentCount = 1,
                                         .Category = 7,
                                         .Operand = TOperandUse::Always,
                                         .ChecksTotalType = true,
                                         .Values = TValueRule::Present,
                                         .CallTextWithArgument = true};

} // namespace

namespace IntegerDivisionFunctions {

// Each maker builds its function with the name it is called with, not with the literal registered
// here.
void AddMakers(TFunctionFactory &factory)
{
    factory.Add(QStringLiteral("div"), [](const QString &name) { return std::make_unique<TDiv_Function>(name); });
    factory.Add(QStringLiteral("mod"), [](const QString &name) { return std::make_unique<TMod_Function>(name); });
}

} // namespace IntegerDivisionFunctions

TDivisionOperatorBase::TDivisionOperatorBase(QString name) : TFunctionBase(std::move(name), DivisionFamily)
{
    LastArgMayBeCopy = true;
    LastArgMayBeLink = false;
}

QString TDivisionOperatorBase::Operator() const
{
    return Quoted() + QStringLiteral(" operator");
}

// ---------------------------------------------------------------------------
// div

TDiv_Function::TDiv_Function(QString name) : TDivisionOperatorBase(std::move(name))
{
}

QString TDiv_Function::DividendMessage() const
{
    return QStringLiteral("The absolute value of the dividend for the ") + Operator()
        + QStringLiteral(" must be less than ") + WholeValues::Int64LimitText();
}

// Sees only the text, so it cannot judge the dividend; errorPos stays 1 for every refusal.
bool TDiv_Function::ValidateArgumentText(const QString &argumentText, const TFunctionParams *, QString &msg,
                                         int &errorPos) const
{
    msg.clear();
    errorPos = 1;
    const QString text = qvGloPrc::RemoveDigitSeparators(StringLb::TrimSpaces(argumentText));
    if (text.isEmpty()) {
        msg = QStringLiteral("An integer is required after the ") + Operator() + u'.';
        return false;
    }
    if (!MathLib::IsWholeNumberText(text)) {
        msg = QStringLiteral("Only an integer with an absolute value less than ") + WholeValues::Int64LimitText()
            + QStringLiteral(" is permitted after the ") + Operator() + u'.';
        return false;
    }
    long double value = 0.0L;
    // Comparing the converted value refuses 0 and 000 alike. Text that fails to convert passes
    // here and is left to the range test in CheckArguments.
    if (NumberScan::TextToFloat(text, value) && value == 0.0L) {
        msg = QStringLiteral("A zero divisor is not valid for the ") + Operator() + u'.';
        return false;
    }
    return true;
}

// The divisor is converted before the dividend because the overflow test on the dividend needs to
// know whether the divisor is -1.
bool TDiv_Function::CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const
{
    if (!TotalTypeAllowsFunction(params, msg))
        return false;
    if (args.size() < 2) {
        msg = QStringLiteral("An integer is required after the ") + Operator() + u'.';
        return false;
    }
    std::int64_t divisor = 0;
    // Shown comes before the cut: a divisor stored as 2.99999999999999999978 becomes 3, where
    // cutting it directly would give 2.
    if (!WholeValues::ToInt64(WholeValues::Shown(args[0]), divisor)) {
        msg = QStringLiteral("The absolute value of the divisor for the ") + Operator()
            + QStringLiteral(" must be less than ") + WholeValues::Int64LimitText();
        return false;
    }
    // Tested after the cut, since a divisor of 0.5 is not zero itself but becomes 0 as an integer.
    if (divisor == 0) {
        msg = QStringLiteral("A zero divisor is not valid for the ") + Operator() + u'.';
        return false;
    }
    // A zero dividend is accepted, unlike in mod: 0 div 5 is 0.
    std::int64_t dividend = 0;
    // The one quotient that does not fit: -2^63 / -1.
    if (!WholeValues::ToInt64(WholeValues::Shown(args[1]), dividend)
        || (dividend == std::numeric_limits<std::int64_t>::min() && divisor == -1)) {
        msg = DividendMessage();
        return false;
    }
    return true;
}

void TDiv_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const
{
    // Has to come first: the results of ToInt64 are ignored below, so an unchecked bad divisor
    // would stay 0 and be divided by.
    RequireValidArguments(args, params);
    std::int64_t divisor = 0;
    std::int64_t dividend = 0;
    WholeValues::ToInt64(WholeValues::Shown(args[0]), divisor);
    WholeValues::ToInt64(WholeValues::Shown(args[1]), dividend);
    // Integer division drops the fraction toward zero: a running value of -17.9 with divisor 5 is
    // cut to -17 and gives -3.
    result = static_cast<long double>(dividend / divisor);
}

// ---------------------------------------------------------------------------
// mod

TMod_Function::TMod_Function(QString name) : TDivisionOperatorBase(std::move(name))
{
}

bool TMod_Function::ValidateArgumentText(const QString &argumentText, const TFunctionParams *, QString &msg,
                                         int &errorPos) const
{
    errorPos = 1;
    QStringList arguments;
    std::vector<int> positions;
    if (!SplitArgumentText(argumentText, 1,
                           QStringLiteral("An unsigned number is required after the ") + Operator() + u'.', arguments,
                           positions, msg, errorPos))
        return false;
    // Reading the first argument relies on SplitArgumentText having succeeded.
    const QString &argument = arguments.first();
    // Signs are looked for before the number test so that -5 gets the message about signs, not the
    // general one.
    if (argument.startsWith(u'+') || argument.startsWith(u'-')) {
        msg = QStringLiteral("Sign characters are not permitted after the ") + Operator() + u'.';
        return false;
    }
    const QString text = qvGloPrc::RemoveDigitSeparators(argument);
    long double value = 0.0L;
    // Decimals are allowed here, and text that looks like a number but does not convert is refused
    // at once, unlike in div.
    if (!MathLib::IsNumberText(text) || !NumberScan::TextToFloat(text, value)) {
        msg = QStringLiteral("Only integers or decimal numbers are permitted after the ") + Operator() + u'.';
        return false;
    }
    if (value == 0.0L) {
        msg = QStringLiteral("A zero operand is not valid for the ") + Operator() + u'.';
        return false;
    }
    return true;
}

bool TMod_Function::CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const
{
    if (!TotalTypeAllowsFunction(params, msg))
        return false;
    if (args.size() < 2) {
        msg = QStringLiteral("An unsigned number is required after the ") + Operator() + u'.';
        return false;
    }
    // Refuses a running value of zero as well as a zero divisor, and tests the values as stored,
    // without Shown.
    if (args[0] == 0.0L || args[1] == 0.0L) {
        msg = QStringLiteral("A zero operand is not valid for the ") + Operator() + u'.';
        return false;
    }
    // Takes the dividend first, the reverse of the order in args; Evaluate passes the same pair to
    // ExactMod.
    if (!MathLib::CanDivideExactly(args[1], args[0])) {
        msg = QStringLiteral("Either (1) the absolute value of the ") + Operator()
            + QStringLiteral("'s dividend is not less than ") + WholeValues::Int64LimitText()
            + QStringLiteral(", or (2) the combined values of the divisor and dividend produce an intermediate "
                             "calculated value that has more than 18 significant digits.");
        return false;
    }
    return true;
}

void TMod_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const
{
    RequireValidArguments(args, params);
    // A running value of 7.5 with divisor 2 leaves 1.5, and -7.5 leaves -1.5.
    result = MathLib::ExactMod(args[1], args[0]);
}
