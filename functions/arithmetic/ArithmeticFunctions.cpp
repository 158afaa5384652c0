/*
 * Implements the calculator's arithmetic functions and registers a maker for each with the
 * function factory. Arguments are judged twice: as typed text by ValidateArgumentText, which can
 * point at the offending position, and as numbers by CheckArguments, which also covers values the
 * text alone could not settle. The Evaluate methods that read arguments call RequireValidArguments
 * before touching them. Functions with a single formula share one class driven by a table, while
 * those taking two values share a base that splits the text and leaves the judging of each part to
 * its subclasses.
 */
#include "ArithmeticFunctions.h"

#include "FunctionFactory.h"
#include "MathLib_arith.h"
#include "MathLib_numbers.h"
#include "NumberScan.h"
#include "StStat.h"
#include "StringLb.h"
#include "WholeValues.h"
#include "qvExArOp.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"
#include "qvGloPrc_stats.h"

#include "LocaleInfo.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

using enum TArithmeticFormula;

// AddMakers registers one maker for each row. A new row also needs a case in Compute, and one in
// ValueAllowed if its formula does not take every number.
constexpr std::array ArithmeticRows = {
    TArithmeticFunctionRow{"Cube", Cube},
    TArithmeticFunctionRow{"CubeRoot", CubeRoot},
    TArithmeticFunctionRow{"Reciprocal", Reciprocal},
    TArithmeticFunctionRow{"Square", Square},
    TArithmeticFunctionRow{"SquareRoot", SquareRoot},
};

constexpr quint8 MiscellaneousCategory = 12;

// One numeric argument or the running value; the total type is checked
// before the value.
constexpr TFunctionFamily OneValueFamily = NumericArgumentFamily(MiscellaneousCategory);

// Two values; the classes check their texts and values.
constexpr TFunctionFamily TwoValueFamily{.ArgumentCount = 2,
                                         .ArgumentForm = 2,
                                         .Category = MiscellaneousCategory,
                                         .LastArgMayBeLinkOrCopy = true,
                                         .ChecksTotalType = true,
                                         .Values = TValueRule::Present};

// pi reads no value when it is evaluated, so any values will do, but it allows no argument text.
constexpr TFunctionFamily PiFamily{.ArgumentForm = 1,
                                   .Category = 10,
                                   .ArgumentText = TArgumentTextRule::Nothing,
                                   .Values = TValueRule::Any};

// A typed text that is a plain number (digit separators removed), with its
// value.
bool PlainNumber(const QString &text, long double &value)
{
    const QString t = qvGloPrc::RemoveDigitSeparators(StringLb::TrimSpaces(text));
    // The conversion runs only on text that has passed as a number, so value may be used only when
    // this returns true.
    return MathLib::IsNumberText(t) && NumberScan::TextToFloat(t, value);
}

template <class Make>
void AddMaker(TFunctionFactory &factory, const char *name, Make make)
{
    // The return type is spelled out because make returns a pointer to the derived class, which
    // has to be converted to one to the base.
    factory.Add(QString::fromLatin1(name), [make](const QString &n) -> std::unique_ptr<TFunctionBase> {
        return make(n);
    });
}

} // namespace

namespace ArithmeticFunctions {

std::span<const TArithmeticFunctionRow> Rows()
{
    return ArithmeticRows;
}

// Does not check its argument: a reciprocal of zero would divide by zero here. TArithmeticFunction
// keeps such values out through ValueAllowed.
long double Compute(TArithmeticFormula formula, long double x)
{
    switch (formula) {
    case Square:
        return x * x;
    case Cube:
        return x * x * x;
    case SquareRoot:
        return MathLib::Root(x, 2);
    case CubeRoot:
        return MathLib::Root(x, 3);
    case Reciprocal:
        return 1.0L / x;
    }
    // Reached only by a formula that has no case above.
    return 0.0L;
}

void AddMakers(TFunctionFactory &factory)
{
    for (const TArithmeticFunctionRow &row : Rows()) {
        // Captured by value, so that the maker holds its own copy of the formula after the loop
        // has moved on.
        const TArithmeticFormula formula = row.Formula;
        AddMaker(factory, row.Name, [formula](const QString &n) { return std::make_unique<TArithmeticFunction>(n, formula); });
    }
    AddMaker(factory, "AbsoluteValue", [](const QString &n) { return std::make_unique<TAbsoluteValue_Function>(n); });
    AddMaker(factory, "Factorial", [](const QString &n) { return std::make_unique<TFactorial_Function>(n); });
    AddMaker(factory, "Hypotenuse", [](const QString &n) { return std::make_unique<THypotenuse_Function>(n); });
    AddMaker(factory, "Combinations", [](const QString &n) { return std::make_unique<TCombinations_Function>(n); });
    AddMaker(factory, "Permutations", [](const QString &n) { return std::make_unique<TPermutations_Function>(n); });
    AddMaker(factory, "pi", [](const QString &n) { return std::make_unique<TPi_Function>(n); });
}

} // namespace ArithmeticFunctions

// ---------------------------------------------------------------------------
// Powers, roots, reciprocal

TArithmeticFunction::TArithmeticFunction(QString name, TArithmeticFormula formula)
    : TOneArgFunctionBase(std::move(name), OneValueFamily), m_formula(formula)
{
}

// Both roots refuse negative numbers, so -8 is turned down for CubeRoot as it is for SquareRoot.
// Zero is refused only for the reciprocal, and the remaining formulas take any value. msg is
// written only on refusal.
bool TArithmeticFunction::ValueAllowed(long double x, QString &msg) const
{
    if ((m_formula == SquareRoot || m_formula == CubeRoot) && x < 0.0L) {
        msg = QStringLiteral("Function ") + Quoted() + QStringLiteral(" cannot operate on a negative number.");
        return false;
    }
    if (m_formula == Reciprocal && x == 0.0L) {
        msg = QStringLiteral("Function ") + Quoted() + QStringLiteral(" cannot operate on a zero value.");
        return false;
    }
    return true;
}

bool TArithmeticFunction::ValidateArgumentText(const QString &argumentText, const TFunctionParams *params,
                                               QString &msg, int &errorPos) const
{
    if (!TOneArgFunctionBase::ValidateArgumentText(argumentText, params, msg, errorPos))
        return false;
    long double value = 0.0L;
    // Only a plain number can be judged before evaluation: "-4" typed after SquareRoot is refused
    // here at position 1. Any other text that the base accepts passes, and its value is judged
    // later by CheckArguments.
    if (PlainNumber(argumentText, value) && !ValueAllowed(value, msg)) {
        errorPos = 1;
        return false;
    }
    return true;
}

bool TArithmeticFunction::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                         QString &msg) const
{
    // The order matters: args[0] is read only after the base has accepted the arguments.
    return TOneArgFunctionBase::CheckArguments(args, params, msg) && ValueAllowed(args[0], msg);
}

long double TArithmeticFunction::Compute(long double x) const
{
    // The namespace is needed, since Compute alone would name this member function.
    return ArithmeticFunctions::Compute(m_formula, x);
}

// ---------------------------------------------------------------------------
// Absolute value

TAbsoluteValue_Function::TAbsoluteValue_Function(QString name) : TNoArgFunctionBase(std::move(name))
{
    // Set here because this base's constructor is given no family to take the category from.
    Category = MiscellaneousCategory;
}

void TAbsoluteValue_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                       long double &result) const
{
    RequireValidArguments(args, params);
    result = std::fabs(args[0]);
}

// ---------------------------------------------------------------------------
// Factorial

TFactorial_Function::TFactorial_Function(QString name) : TOneArgFunctionBase(std::move(name), OneValueFamily)
{
}

// Gives the number the factorial is really taken of. Without params, or with floating decimals, x
// is first rounded at the 18th decimal place; with a fixed number of decimals it is used as it
// stands. CheckArguments and Evaluate both go through this, so the number tested is the number
// computed.
long double TFactorial_Function::Argument(long double x, const TFunctionParams *params)
{
    if (!params || params->DecimalPlaces == qvExArOp::FloatingDecimals)
        return qvExArOp::RoundToDecimals(18, QStringLiteral("up"), x);
    return x;
}

bool TFactorial_Function::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                         QString &msg) const
{
    if (!TOneArgFunctionBase::CheckArguments(args, params, msg))
        return false;
    const long double x = Argument(args[0], params);
    // The order of the tests decides the message: -1.5 is reported as not an integer, and -3,
    // which is whole, as below zero.
    if (!MathLib::IsWholeNumber(x)) {
        msg = QStringLiteral("The argument for the ") + Quoted()
            + QStringLiteral(" function must be, or evaluate to, an integer.");
        return false;
    }
    if (x < 0.0L) {
        msg = QStringLiteral("The argument for the ") + Quoted()
            + QStringLiteral(" function must be greater than or equal to zero.");
        return false;
    }
    // Tested before the capacity limit, so that 3000000000 is reported as beyond the largest int,
    // 2147483647, and not as too large a result.
    if (x > static_cast<long double>(std::numeric_limits<int>::max())) {
        msg = QStringLiteral("The argument for the ") + Quoted() + QStringLiteral(" function exceeds the maximum integer value.");
        return false;
    }
    if (x > StStat::MaxFactorialArgument) {
        msg = QStringLiteral("The calculated result of the ") + Quoted()
            + QStringLiteral(" function exceeds the calculator's capacity.");
        return false;
    }
    return true;
}

void TFactorial_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                   long double &result) const
{
    RequireValidArguments(args, params);
    result = Compute(Argument(args[0], params));
}

long double TFactorial_Function::Compute(long double x) const
{
    // A failure raised as ETallivorneError, in the conversion or in the factorial, gives 0 instead
    // of reaching the caller; other exceptions pass through.
    try {
        return StStat::Factorial(MathLib::FloatToIntChecked(x));
    } catch (const ETallivorneError &) {
        return 0.0L;
    }
}

// ---------------------------------------------------------------------------
// Two values

TTwoValueFunctionBase::TTwoValueFunctionBase(QString name, bool lastArgMayBeLink)
    : TFunctionBase(std::move(name), TwoValueFamily)
{
    LastArgMayBeLink = lastArgMayBeLink;
}

// Puts one blank before the first argument and two before the second, as in "Hypotenuse 3  4".
// Without arguments the text is the bare name, and anything after the second argument is left out.
void TTwoValueFunctionBase::BuildCallText(const QStringList &arguments, QString &text) const
{
    text = FunctionName;
    if (!arguments.isEmpty())
        text += u' ' + arguments.at(0);
    if (arguments.size() > 1)
        text += QStringLiteral("  ") + arguments.at(1);
}

bool TTwoValueFunctionBase::ArgumentAllowed(int count) const
{
    // Counts 0 and 1 leave room for another argument; 2 does not.
    return count < 2;
}

bool TTwoValueFunctionBase::ValidateArgumentText(const QString &argumentText, const TFunctionParams *params,
                                                 QString &msg, int &errorPos) const
{
    QStringList arguments;
    std::vector<int> positions;
    if (!SplitArgumentText(argumentText, 2,
                           QStringLiteral("Function ") + Quoted()
                               + QStringLiteral(" requires at least one argument following it in its entry cell."),
                           arguments, positions, msg, errorPos))
        return false;
    // positions runs parallel to arguments, so each part is judged with its own place in the text.
    // The first refusal ends the loop, and its message and position are the ones reported. A
    // single argument gets through this loop; CheckArguments is what insists on two values.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!CheckArgumentText(arguments.at(i), positions[static_cast<size_t>(i)], params, msg, errorPos))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Hypotenuse

THypotenuse_Function::THypotenuse_Function(QString name) : TTwoValueFunctionBase(std::move(name), true)
{
}

// Judges what can be known from the text: a plain number by its value, and a bracketed expression
// by evaluating it now, so "(3-5)" is refused for its -2. Text of another kind passes here and is
// left to CheckArguments.
bool THypotenuse_Function::CheckArgumentText(const QString &argument, int start, const TFunctionParams *params,
                                             QString &msg, int &errorPos) const
{
    if (!CheckNumericArgumentAt(argument, start, params, msg, errorPos))
        return false;
    long double value = 0.0L;
    if (PlainNumber(argument, value)) {
        if (value > 0.0L)
            return true;
        msg = QStringLiteral("All arguments for function ") + Quoted() + QStringLiteral(" must be greater than zero.");
        errorPos = start;
        return false;
    }
    if (qvGloPrc::IsBracketedExpression(argument)) {
        // Without params the expression is evaluated with the settings of a default
        // TFunctionParams.
        const TFunctionParams context = params ? *params : TFunctionParams();
        try {
            value = qvGloPrc::EvaluateExpression(argument, context.TrigUnits, context.RoundingMethod);
        } catch (const ETallivorneError &) {
            value = 0.0L; // CheckNumericArgument has evaluated it once already
        }
        if (value > 0.0L)
            return true;
        msg = QStringLiteral("The value of an expression argument for function ") + Quoted()
            + QStringLiteral(" must be greater than zero.");
        errorPos = start;
        return false;
    }
    return true;
}

bool THypotenuse_Function::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                          QString &msg) const
{
    if (!TotalTypeAllowsFunction(params, msg))
        return false;
    // Has to come before the values are read below, as args may hold fewer than two.
    if (args.size() < 2) {
        msg = MissingArgumentMessage();
        return false;
    }
    // Written as a negated "greater than", so that a NaN, which fails every such comparison, is
    // refused too.
    if (!(args[0] > 0.0L && args[1] > 0.0L)) {
        msg = QStringLiteral("The value of an argument for function ") + Quoted()
            + QStringLiteral(" must be a positive number.");
        return false;
    }
    return true;
}

void THypotenuse_Function::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                    long double &result) const
{
    RequireValidArguments(args, params);
    // hypot does not overflow on the intermediate squares, so only a result too large for the type
    // becomes infinite. Sides of 3 and 4 give 5.
    const long double h = std::hypot(args[1], args[0]);
    // Catches an infinite result or a NaN. result is assigned only afterwards, so the throw leaves
    // it as it was.
    if (!std::isfinite(h))
        throw EEntryFunctionError(QStringLiteral("An argument for the ") + Quoted()
                                  + QStringLiteral(" function is invalid or out of the function's range.  Either the "
                                                   "function's result or an intermediate calculated value exceeds the "
                                                   "calculator's capacity."));
    result = h;
}

// ---------------------------------------------------------------------------
// Combinations and Permutations

TSelectionFunctionBase::TSelectionFunctionBase(QString name) : TTwoValueFunctionBase(std::move(name), false)
{
}

bool TSelectionFunctionBase::CheckArgumentText(const QString &argument, int start, const TFunctionParams *,
                                               QString &msg, int &errorPos) const
{
    // Set before any test, so errorPos changes even when the argument is accepted; it means
    // something only together with a false return.
    errorPos = start;
    QString t = qvGloPrc::RemoveDigitSeparators(argument);
    const QChar decimal = LocaleInfo::Locale().DecimalSeparator;
    // Lets a whole number typed with decimals through: where the separator is a point, "5.00" is
    // reduced to "5". The condition keeps text without a separator, such as "100", from losing its
    // zeros.
    if (t.contains(decimal)) {
        t = StringLb::StripTrailingZeros(t);
        if (t.endsWith(decimal))
            t.chop(1);
    }
    int value = 0;
    // The minus sign is tested first, so "-3" is told to be unsigned, whereas "0" converts and is
    // refused below as less than one.
    if (t.startsWith(u'-') || !MathLib::TextToInteger(t, value)) {
        msg = QStringLiteral("All arguments for function ") + Quoted() + QStringLiteral(" must be unsigned integers.");
        return false;
    }
    if (value < 1) {
        msg = QStringLiteral("An argument for function ") + Quoted() + QStringLiteral(" cannot be less than one.");
        return false;
    }
    return true;
}

// The values are judged as the tape shows them.
bool TSelectionFunctionBase::CheckArguments(const TExtendedArray &args, const TFunctionParams *params,
                                            QString &msg) const
{
    if (!TotalTypeAllowsFunction(params, msg))
        return false;
    if (args.size() < 2) {
        msg = QStringLiteral("An argument for the ") + Quoted() + QStringLiteral(" function is missing.");
        return false;
    }
    // Evaluate passes its arguments through Shown as well, so the count is made from the same
    // numbers that are tested here.
    const long double a = WholeValues::Shown(args[0]);
    const long double b = WholeValues::Shown(args[1]);
    // Comes before the test for a whole number, so 0.5 is reported as less than one and 2.5 as not
    // an integer. The negated comparison also refuses a NaN.
    if (!(a >= 1.0L)) {
        msg = QStringLiteral("An argument for the ") + Quoted() + QStringLiteral(" function cannot be less than one.");
        return false;
    }
    if (!MathLib::IsWholeNumber(a)) {
        msg = QStringLiteral("An argument for the ") + Quoted() + QStringLiteral(" function must be a positive integer.");
        return false;
    }
    // The second value is judged by its size without the sign: -3 passes this test, while 0 and
    // -0.5 do not.
    if (!(std::fabs(b) >= 1.0L)) {
        msg = QStringLiteral("An argument or calculated total used by the ") + Quoted()
            + QStringLiteral(" function cannot be less than one.");
        return false;
    }
    return true;
}

void TSelectionFunctionBase::Evaluate(const TExtendedArray &args, const TFunctionParams *params,
                                      long double &result) const
{
    RequireValidArguments(args, params);
    // Both the conversion to int and the count can overflow. Either overflow becomes an entry
    // error with the subclass's own message, and result keeps its old value; other exceptions pass
    // on unchanged.
    try {
        result = Count(MathLib::FloatToIntChecked(WholeValues::Shown(args[0])),
                       MathLib::FloatToIntChecked(WholeValues::Shown(args[1])));
    } catch (const EIntOverflow &) {
        throw EEntryFunctionError(FailureMessage());
    } catch (const EOverflow &) {
        throw EEntryFunctionError(FailureMessage());
    }
}

TCombinations_Function::TCombinations_Function(QString name) : TSelectionFunctionBase(std::move(name))
{
}

long double TCombinations_Function::Count(int a, int b) const
{
    return qvGloPrc::Combinations(a, b);
}

QString TCombinations_Function::FailureMessage() const
{
    return QStringLiteral("One or both of the arguments for function ") + Quoted()
        + QStringLiteral(" function is invalid or out of the function's range.");
}

TPermutations_Function::TPermutations_Function(QString name) : TSelectionFunctionBase(std::move(name))
{
}

long double TPermutations_Function::Count(int a, int b) const
{
    return qvGloPrc::Permutations(a, b);
}

QString TPermutations_Function::FailureMessage() const
{
    return QStringLiteral("One or both of the arguments for function ") + Quoted()
        + QStringLiteral(" is invalid or out of the function's range.");
}


// ---------------------------------------------------------------------------
// pi

TPi_Function::TPi_Function(QString name) : TFunctionBase(std::move(name), PiFamily)
{
}

void TPi_Function::Evaluate(const TExtendedArray &, const TFunctionParams *, long double &result) const
{
    // Neither the arguments nor params play a part, so there is nothing to validate first.
    result = qvGloPrc::PiConstant;
}

bool TPi_Function::ValidateArgumentText(const QString &argumentText, const TFunctionParams *, QString &msg,
                                        int &errorPos) const
{
    msg.clear();
    // The text is not trimmed, so even a single blank counts as an argument and is refused, with
    // position 0.
    if (argumentText.isEmpty())
        return true;
    msg = NoNumberMessage();
    errorPos = 0;
    return false;
}

bool TPi_Function::ValidateArgumentList(const QString &argumentText) const
{
    // A lone operator character is refused before the base is asked; all other text is left to the
    // base's own rule.
    if (argumentText.size() == 1 && qvGloPrc::IsOperatorChar(argumentText.at(0)))
        return false;
    return TFunctionBase::ValidateArgumentList(argumentText);
}
