// The function families: their descriptors, the evaluation step of the
// formula families and the rules the family bases add of their own.
#include "qxGloTyp_functions.h"

#include "LocaleInfo.h"
#include "MathLib_arith.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "StringLb.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

constexpr long double DegreesToRadians = qvGloPrc::PiConstant / 180.0L;
constexpr long double RadiansToDegrees = 180.0L / qvGloPrc::PiConstant;
constexpr long double MaxTrigArgument = 1e18L;
constexpr int DecimalPlacesLimit = 4933;

enum class TComputeFault { None, ZeroDivide, Overflow, Other };

// Runs a formula and tells how it failed: by one of the program's
// exceptions, any other exception, or a result that is not finite (the
// floating-point status then tells a division by zero from an overflow).
// The caller's floating-point status is kept.
template <class Formula>
long double RunFormula(Formula formula, TComputeFault &fault)
{
    fault = TComputeFault::None;
    std::fexcept_t saved;
    std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    long double result = 0.0L;
    try {
        result = formula();
        if (!std::isfinite(result)) {
            if (std::fetestexcept(FE_DIVBYZERO))
                fault = TComputeFault::ZeroDivide;
            else if (std::isnan(result))
                fault = TComputeFault::Other;
            else
                fault = TComputeFault::Overflow;
        }
    } catch (const EZeroDivide &) {
        fault = TComputeFault::ZeroDivide;
    } catch (const EOverflow &) {
        fault = TComputeFault::Overflow;
    } catch (...) {
        fault = TComputeFault::Other;
    }
    std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
    return fault == TComputeFault::None ? result : 0.0L;
}

bool IsDecimalPlacesCount(int places)
{
    return places > -DecimalPlacesLimit && places < DecimalPlacesLimit;
}

bool InDegrees(const TFunctionParams *params)
{
    return params && params->TrigUnits == 1;
}

// An optional sign and decimal digits that fit a signed 32-bit integer.
// `integerForm` tells whether the text had that form at all (then a false
// answer means the value is too large).
bool ReadDecimalInteger(QStringView text, int &value, bool &integerForm)
{
    integerForm = false;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i >= text.size())
        return false;
    long long magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
        if (!tooLarge) {
            magnitude = magnitude * 10 + (c.unicode() - u'0');
            tooLarge = magnitude > 2147483648LL;
        }
    }
    integerForm = true;
    if (tooLarge || (!negative && magnitude > 2147483647LL))
        return false;
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// A number written with decimal zeros only ("2.00", "3.") loses them.
QString WithoutZeroDecimals(QString text)
{
    const QChar decimal = LocaleInfo::Locale().DecimalSeparator;
    if (!text.contains(decimal))
        return text;
    text = StringLb::StripTrailingZeros(text);
    if (text.endsWith(decimal))
        text.chop(1);
    return text;
}

// The families: what each constructor sets and the rules its functions
// follow. A family base adds in its class only the rules of its own.
namespace Families {
using enum TOperandUse;
using enum TFormulaFault;
using ArgText = TArgumentTextRule;
using Value = TValueRule;

constexpr TFunctionFamily Conversion{.Category = 2,
                                     .Operand = Always,
                                     .ArgumentText = ArgText::Nothing,
                                     .ChecksTotalType = true,
                                     .Values = Value::Present};
constexpr TFunctionFamily DPNoArg{.Category = 4,
                                  .Operand = Always,
                                  .ArgumentText = ArgText::Nothing,
                                  .ChecksTotalType = true,
                                  .Values = Value::OperandOnly};
// Its argument text and values are checked by its class.
constexpr TFunctionFamily DPOneArg{
    .ArgumentCount = 1, .Category = 4, .Operand = Always, .ChecksTotalType = true, .CallTextWithArgument = true};
constexpr TFunctionFamily NoArg{.Operand = Always,
                                .ArgumentText = ArgText::Nothing,
                                .ChecksTotalType = true,
                                .Values = Value::OperandOnly,
                                .RefusesTypedArguments = true};
constexpr TFunctionFamily OneArg{.ArgumentForm = 2,
                                 .Operand = WithoutArguments,
                                 .ArgumentText = ArgText::OneNumber,
                                 .Values = Value::Present,
                                 .CallTextWithArgument = true};
constexpr TFunctionFamily ArcTrig = NumericArgumentFamily(11, {.OnZeroDivide = Infinity, .AngleResult = true});
constexpr TFunctionFamily Hyperbolic = NumericArgumentFamily(5, {.OnZeroDivide = Capacity, .OnOverflow = Capacity});
// Its class checks the values before the total type, and the domain.
constexpr TFunctionFamily Log = NumericArgumentFamily(6);
// Its class adds the angle's limit to the checks.
constexpr TFunctionFamily Trig =
    NumericArgumentFamily(11, {.OnZeroDivide = Infinity, .AngleArgument = true, .RoundResult = true});
constexpr TFunctionFamily Limit{.ArgumentCount = 1,
                                .Category = 14,
                                .LastArgMayBeLinkOrCopy = true,
                                .Operand = Always,
                                .ArgumentText = ArgText::OneRequiredNumber,
                                .ChecksTotalType = true,
                                .Values = Value::Present,
                                .CallTextWithArgument = true};
constexpr TFunctionFamily LineGroup{.ArgumentForm = 1,
                                    .Category = 13,
                                    .LineCount = 4,
                                    .ArgumentText = ArgText::NoArgument,
                                    .Values = Value::Any,
                                    .RefusesTypedArguments = true};
// Its argument text is checked by its class.
constexpr TFunctionFamily OneArgLineGroup{.ArgumentCount = 1,
                                          .ArgumentForm = 1,
                                          .Category = 13,
                                          .LineCount = 4,
                                          .Values = Value::Any,
                                          .CallTextWithArgument = true};
} // namespace Families

} // namespace

// ---------------------------------------------------------------------------
// The evaluation step of the formula families

TFormulaFunctionBase::TFormulaFunctionBase(QString name, const TFunctionFamily &family)
    : TFunctionBase(std::move(name), family)
{
}

void TFormulaFunctionBase::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                    long double &result) const
{
    const TFormulaRules &rules = Family().Formula;
    RequireValidArguments(args, params);
    const bool degrees = InDegrees(params);
    const long double x = rules.AngleArgument && degrees ? args[0] * DegreesToRadians : args[0];
    TComputeFault fault;
    long double value = RunFormula([&] { return Compute(x); }, fault);
    if (fault == TComputeFault::ZeroDivide)
        throw EEntryFunctionError(FaultMessage(rules.OnZeroDivide));
    if (fault == TComputeFault::Overflow)
        throw EEntryFunctionError(FaultMessage(rules.OnOverflow));
    if (fault != TComputeFault::None)
        throw EEntryFunctionError(RangeMessage());
    if (rules.RoundResult) {
        value = MathLib::RoundHalfEven(18, value);
        if (!std::isfinite(value) || std::fabs(value) >= 1e18L)
            throw EEntryFunctionError(InfinityMessage());
    }
    if (rules.AngleResult && degrees)
        value *= RadiansToDegrees;
    result = value;
}

QString TFormulaFunctionBase::FaultMessage(TFormulaFault fault) const
{
    switch (fault) {
    case TFormulaFault::Infinity:
        return InfinityMessage();
    case TFormulaFault::Capacity:
        return QStringLiteral("The argument for the ") + Quoted()
            + QStringLiteral(" function would produce a calculated result that exceeds the calculator's "
                             "capacity.");
    case TFormulaFault::Range:
        break;
    }
    return RangeMessage();
}

// ---------------------------------------------------------------------------
// The family bases, each built from its family

TConversionFunctionBase::TConversionFunctionBase(QString name)
    : TFormulaFunctionBase(std::move(name), Families::Conversion) {}
TDPNoArgFunctionBase::TDPNoArgFunctionBase(QString name)
    : TFunctionBase(std::move(name), Families::DPNoArg) {}
TDPOneArgFunctionBase::TDPOneArgFunctionBase(QString name)
    : TFunctionBase(std::move(name), Families::DPOneArg) {}
TNoArgFunctionBase::TNoArgFunctionBase(QString name)
    : TFunctionBase(std::move(name), Families::NoArg) {}
TOneArgFunctionBase::TOneArgFunctionBase(QString name)
    : TOneArgFunctionBase(std::move(name), Families::OneArg) {}
TOneArgFunctionBase::TOneArgFunctionBase(QString name, const TFunctionFamily &family)
    : TFormulaFunctionBase(std::move(name), family) {}
TArcTrigFunctionBase::TArcTrigFunctionBase(QString name)
    : TOneArgFunctionBase(std::move(name), Families::ArcTrig) {}
THyperbolicFunctionBase::THyperbolicFunctionBase(QString name)
    : TOneArgFunctionBase(std::move(name), Families::Hyperbolic) {}
TLogFunctionBase::TLogFunctionBase(QString name)
    : TOneArgFunctionBase(std::move(name), Families::Log) {}
TTrigFunctionBase::TTrigFunctionBase(QString name)
    : TOneArgFunctionBase(std::move(name), Families::Trig) {}
TLimitFunctionBase::TLimitFunctionBase(QString name)
    : TFunctionBase(std::move(name), Families::Limit) {}
TLineGroupFunctionBase::TLineGroupFunctionBase(QString name)
    : TLineGroupFunctionBase(std::move(name), Families::LineGroup) {}
TLineGroupFunctionBase::TLineGroupFunctionBase(QString name, const TFunctionFamily &family)
    : TFunctionBase(std::move(name), family) {}
TOneArgLineGroupFunctionBase::TOneArgLineGroupFunctionBase(QString name)
    : TLineGroupFunctionBase(std::move(name), Families::OneArgLineGroup) {}

// ---------------------------------------------------------------------------
// Decimal places given after the name

bool TDPOneArgFunctionBase::ValidateArgumentText(const QString &argumentText, const TFunctionParams *,
                                                 QString &msg, int &errorPos) const
{
    QStringList arguments;
    std::vector<int> positions;
    if (!SplitArgumentText(argumentText, 1,
                           QStringLiteral("An integer is required after the function name ") + Quoted() + u'.',
                           arguments, positions, msg, errorPos))
        return false;
    const QString digits =
        WithoutZeroDecimals(StringLb::TrimSpaces(qvGloPrc::RemoveThousandSeparators(arguments.first())));
    int places = 0;
    bool integerForm = false;
    if (ReadDecimalInteger(digits, places, integerForm) && IsDecimalPlacesCount(places))
        return true;
    errorPos = 1;
    if (integerForm)
        msg = QStringLiteral("The number after the function name ") + Quoted()
            + QStringLiteral(" is out of the acceptable range of -4932 to +4932.");
    else
        msg = QStringLiteral("Only integers within the range of -4932 to +4932 are permitted after the function "
                             "name ")
            + Quoted() + u'.';
    return false;
}

bool TDPOneArgFunctionBase::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                           QString &msg) const
{
    if (!TotalTypeAllowsFunction(params, msg))
        return false;
    if (args.size() != 2) {
        msg = QStringLiteral("A single integer is required after the function name ") + Quoted() + u'.';
        return false;
    }
    bool inRange = false;
    try {
        inRange = IsDecimalPlacesCount(MathLib::FloatToIntChecked(args[0]));
    } catch (const EIntOverflow &) {
        inRange = false;
    }
    if (!inRange) {
        msg = QStringLiteral("The number after the function name ") + Quoted()
            + QStringLiteral(" is out of the acceptable range of -4932 to +4932.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Hyperbolic functions

long double THyperbolicFunctionBase::Compute(long double) const
{
    return 0.0L;
}

// ---------------------------------------------------------------------------
// Logarithms

bool TLogFunctionBase::ValidateArgumentText(const QString &argumentText, const TFunctionParams *params,
                                            QString &msg, int &errorPos) const
{
    if (!TOneArgFunctionBase::ValidateArgumentText(argumentText, params, msg, errorPos))
        return false;
    const QString number = qvGloPrc::RemoveDigitSeparators(StringLb::TrimSpaces(argumentText));
    long double value = 0.0L;
    if (!MathLib::IsNumberText(number) || !NumberScan::TextToFloat(number, value))
        return true;
    if (value == 0.0L) {
        msg = QStringLiteral("The log of zero is undefined.");
        errorPos = 1;
        return false;
    }
    if (value < 0.0L) {
        msg = QStringLiteral("The log of a negative number is undefined.");
        errorPos = 1;
        return false;
    }
    return true;
}

// The value is looked for before the total type.
bool TLogFunctionBase::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                      QString &msg) const
{
    if (!ValuePresent(args, msg) || !TotalTypeAllowsFunction(params, msg))
        return false;
    if (args[0] == 0.0L) {
        msg = QStringLiteral("The log of zero is undefined.");
        return false;
    }
    if (args[0] < 0.0L) {
        msg = QStringLiteral("The log of a negative number is undefined.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Trigonometric functions

bool TTrigFunctionBase::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                       QString &msg) const
{
    if (!TFunctionBase::CheckArguments(args, params, msg))
        return false;
    const long double angle = InDegrees(params) ? args[0] * DegreesToRadians : args[0];
    if (!(std::fabs(angle) <= MaxTrigArgument)) {
        msg = QStringLiteral("The argument for function ") + Quoted()
            + QStringLiteral(" exceeds the maximum allowable absolute value of 1E18 radians or "
                             "5.72957795130823208E19 degrees.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Line-group descriptors

bool TOneArgLineGroupFunctionBase::ReadWholeArgument(const QString &argumentText, int &value)
{
    bool integerForm = false;
    return ReadDecimalInteger(WithoutZeroDecimals(StringLb::TrimSpaces(argumentText)), value, integerForm);
}

bool TOneArgLineGroupFunctionBase::ValidateArgumentText(const QString &argumentText, const TFunctionParams *,
                                                        QString &msg, int &errorPos) const
{
    errorPos = 1;
    msg.clear();
    if (StringLb::TrimSpaces(argumentText).isEmpty())
        return true;
    int value = 0;
    if (!ReadWholeArgument(argumentText, value)) {
        msg = QStringLiteral("The argument for function ") + Quoted() + QStringLiteral(" must be an integer.");
        return false;
    }
    if (value <= 0) {
        msg = QStringLiteral("The argument for function ") + Quoted()
            + QStringLiteral(" must be greater than zero.");
        return false;
    }
    return true;
}

