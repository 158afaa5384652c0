/*
 * Applies one operator with its operand to a running total, either a plain number or a time held
 * in seconds. ApplyOperator does the arithmetic and the rounding; sums and differences go through
 * RoundSumToOperands, which takes the decimals from the operands. ApplyTimeOperator reads its
 * operand from text, expresses it in seconds and in hours, and passes the fitting one to
 * ApplyOperator. Operands in parentheses need the evaluator installed by SetExpressionEvaluator,
 * which is shared by all callers. Totals are written last, so an exception leaves them as they
 * were.
 */
#include "qvExArOp.h"

#include "Exceptions.h"
#include "MathLib_arith.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "NumberScan.h"
#include "qvGloCon.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_numbers.h"

#include <algorithm>
#include <cmath>

namespace qvExArOp {

namespace {

constexpr int MaxPrecision = 18;
constexpr long double SecondsPerHour = 3600.0L;

TExpressionEvaluator &Evaluator()
{
    // Empty until one is installed; returned by reference so that the setter can replace it in
    // place.
    static TExpressionEvaluator evaluator;
    return evaluator;
}

bool IsEvenMethod(const QString &method)
{
    // Any other method name, an empty one included, rounds half up.
    return method == QLatin1StringView("even");
}


// The standard power: 1 for a zero exponent, 0 for a zero base with a
// positive exponent, a division by zero for a negative one. A positive base
// to the power 1 / n or -1 / n takes the exact n-th root.
long double Power(long double base, long double exponent)
{
    // Tested before the base, so 0 to the power 0 gives 1 here, though ApplyOperator does not pass
    // that case on.
    if (exponent == 0)
        return 1.0L;
    if (base == 0) {
        if (exponent > 0)
            return 0.0L;
        throw EZeroDivide();
    }
    // For 8 to the power -1/3 the degree is 3, the root is 2 and the result 1 / 2 = 0.5. Zero
    // means the exponent is no such reciprocal, and pow takes over.
    if (const int n = MathLib::RootDegreeOf(std::fabs(exponent)); n != 0 && base > 0) {
        const long double root = MathLib::Root(base, n);
        return MathLib::CheckedResult(exponent > 0 ? root : 1.0L / root);
    }
    return MathLib::CheckedResult(std::pow(base, exponent));
}

// "(...)" or a sign followed by "(...)", longer than two characters.
bool IsParenthesised(const QString &text)
{
    // "()" is too short to hold anything. Only the ends are looked at, so "(1)+(2)" passes as
    // well.
    if (text.size() <= 2 || !text.endsWith(u')'))
        return false;
    if (text.at(0) == u'(')
        return true;
    return (text.at(0) == u'+' || text.at(0) == u'-') && text.at(1) == u'(';
}

long double EvaluateExpression(const QString &text, int angleUnit, const QString &method)
{
    const TExpressionEvaluator &evaluator = Evaluator();
    if (!evaluator)
        throw ETallivorneError(QStringLiteral("The expression evaluator is not available."));
    return evaluator(text, angleUnit, method);
}

} // namespace

void ApplyOperator(long double &accumulator, QChar op, int decimals, long double operand,
                   const QString &method, int precision)
{
    // The work is done on copies, and the total is replaced only after the last check.
    const long double acc = accumulator;
    long double result = acc;
    if (op == u'+') {
        // The decimals argument plays no part in sums and differences; their operands and the
        // precision decide.
        result = ExactAdd(acc, operand, method, precision);
    } else if (op == u'-') {
        result = ExactSubtract(acc, operand, method, precision);
    } else if (op == u'X') {
        result = RoundToDecimals(decimals, method, MathLib::CheckedResult(acc * operand));
    } else if (op == u'P') {
        // A negative base with a fractional exponent, and 0 to the power 0, keep the total, which
        // is still rounded. A zero base with a negative exponent is not caught here and throws in
        // Power.
        const bool undefined = (acc < 0 && !MathLib::IsWholeNumber(operand)) || (acc == 0 && operand == 0);
        if (!undefined)
            result = Power(acc, operand);
        result = RoundToDecimals(decimals, method, result);
    } else if (op == u'R') {
        // The n-th root is taken as the power 1 / n, so 27 with operand 3 gives 3. A total that is
        // not positive, or a zero operand, leaves the total to the rounding alone.
        if (acc > 0 && operand != 0)
            result = Power(acc, MathLib::CheckedResult(1.0L / operand));
        result = RoundToDecimals(decimals, method, result);
    } else if (op == qvGloCon::DivideOperChar()) {
        // A zero divisor raises no error: the total stays and is only rounded.
        if (operand != 0)
            result = MathLib::CheckedResult(acc / operand);
        result = RoundToDecimals(decimals, method, result);
        result = qvGloPrc::RoundTo15Digits(decimals, method, result);
    } else {
        return;
    }
    accumulator = MathLib::CheckedResult(result);
}

long double RoundToDecimals(int decimals, const QString &method, long double value)
{
    // Above 98 the decimals mean that no rounding is wanted.
    if (decimals > 98)
        return value;
    if (IsEvenMethod(method))
        return MathLib::RoundHalfEven(decimals, value);
    return MathLib::RoundHalfUp(decimals, value);
}

long double RoundSumToOperands(const QString &method, int precision, long double a, long double b,
                               long double sum)
{
    if (!std::isfinite(sum) || qvGloPrc::IsTooLarge(sum))
        return sum;
    // An exact sum has no more decimals than the longer operand, so digits beyond that come from
    // binary storage: 0.1 + 0.25 is rounded to two decimals, 0.35.
    int e = std::max(MathLib::DigitCounts(a).Fraction, MathLib::DigitCounts(b).Fraction);
    const MathLib::TDigitCounts counts = MathLib::DigitCounts(sum);
    const int i = counts.Integer;
    // At the full 18 digits the decimals are not cut down to the precision; the sum is rounded
    // only if it shows more than its operands have.
    if (i + e >= MaxPrecision && precision == MaxPrecision) {
        if (counts.Fraction <= e)
            return sum;
        return IsEvenMethod(method) ? MathLib::RoundHalfEven(e, sum) : MathLib::RoundHalfUp(e, sum);
    }
    // Integer digits use up the precision first: with precision 15, 13 integer digits and 4
    // decimals, 2 decimals remain. With 17 integer digits the count becomes -2.
    if (i + e > precision)
        e = precision - i;
    return RoundToDecimals(e, method, sum);
}

long double ExactAdd(long double accumulator, long double operand, const QString &method,
                     int precision)
{
    const long double sum = MathLib::CheckedResult(accumulator + operand);
    return RoundSumToOperands(method, precision, accumulator, operand, sum);
}

long double ExactSubtract(long double accumulator, long double operand, const QString &method,
                          int precision)
{
    const long double difference = MathLib::CheckedResult(accumulator - operand);
    return RoundSumToOperands(method, precision, accumulator, operand, difference);
}

// --- Time series ------------------------------------------------------------

void ApplyTimeOperator(long double &accumulator, QChar op, const QString &operandText,
                       const QString &totalType, int precision, int secondsDecimals, int angleUnit,
                       const QString &method, int operandDecimals)
{
    // For any other total type the call does nothing and raises no error.
    if (totalType != QLatin1StringView("T2") && totalType != QLatin1StringView("T3"))
        return;

    // The operand in seconds (f) and in hours (q).
    long double f = 0;
    // Both stay 0 when the operand has none of the forms tested below.
    long double q = 0;
    const auto fromHours = [&](long double value) {
        // The hours are rounded first and the seconds derived from them, so that both stand for
        // the same operand: 0.333 at two decimals gives 0.33 hours and 1188 seconds, not 1198.8.
        q = RoundToDecimals(operandDecimals, method, value);
        f = MathLib::RoundHalfUp(secondsDecimals, q * SecondsPerHour);
    };
    // Only the plain number test uses the text without digit separators; the other tests see the
    // operand as entered.
    const QString numberText = qvGloPrc::RemoveDigitSeparators(operandText);
    long double value = 0;
    if (qvGloPrc::IsTimeText(operandText)) {
        f = MathLib::TimeTextToSeconds(operandText);
        q = MathLib::RoundHalfUp(secondsDecimals, f / SecondsPerHour);
    } else if (MathLib::IsNumberText(numberText) && NumberScan::TextToFloat(numberText, value)) {
        fromHours(value);
    } else if (IsParenthesised(operandText)) {
        fromHours(EvaluateExpression(operandText, angleUnit, method));
    } else if (qvGloPrc::IsFractionEntryText(operandText)) {
        fromHours(MathLib::FractionTextToFloat(operandText));
    }

    long double result = accumulator;
    if (op == u'+' || op == u'-') {
        // Times are added in seconds, the unit of the total.
        ApplyOperator(result, op, secondsDecimals, f, method, precision);
    } else if (op == u'X' || op == qvGloCon::DivideOperChar()) {
        // Factors and divisors count as plain numbers of hours: 7200 seconds times 1.5 is 10800,
        // that is 2:00 becoming 3:00.
        ApplyOperator(result, op, secondsDecimals, q, method, precision);
    } else if (op == u'P' || op == u'R') {
        // Powers and roots depend on the unit, so they are worked out in hours: 3:00 to the power
        // 2 is 9 hours, or 32400 seconds, not 10800 squared.
        long double hours = MathLib::SecondsToHours(result);
        ApplyOperator(hours, op, secondsDecimals, q, method, precision);
        result = MathLib::CheckedResult(MathLib::HoursToSeconds(hours));
    } else {
        return;
    }
    // Checked before the total is written, so an overflow leaves the old time in place.
    if (MathLib::SecondsOverflow(result))
        throw ETimeValueOverflow();
    accumulator = result;
}

TExpressionEvaluator SetExpressionEvaluator(TExpressionEvaluator evaluator)
{
    // The former evaluator is handed back so that the caller can restore it later. After an empty
    // one is installed, operands in parentheses throw.
    TExpressionEvaluator previous = std::move(Evaluator());
    Evaluator() = std::move(evaluator);
    return previous;
}

} // namespace qvExArOp
