// qvExArOp: exact operator application. Every line of a tape applies one
// operator to its series' accumulator here, so that results read as decimal
// arithmetic would give them: sums and differences are rounded to the
// decimals their operands carry (0.1 + 0.2 is 0.3), products, powers, roots
// and quotients to the series' decimals setting.
//
// Rounding methods are the texts "up" (half away from zero) and "even"
// (half to even); any other text rounds as "up". A decimals setting of 99
// means floating decimals (no rounding to decimals). The precision is the
// number of significant digits a series keeps: 18 under floating decimals,
// else 15.
#pragma once

#include <QChar>
#include <QString>

#include <functional>

namespace qvExArOp {

inline constexpr int FloatingDecimals = 99;

// Applies an operator character ("+", "-", "X", "P", "R" or the divide
// character in force) to the accumulator; any other character changes
// nothing. "+" and "-" round to their operands' decimals, the others to the
// decimals setting, quotients also to 15 significant digits under a fixed
// setting. A power that is undefined (negative base with a fractional
// exponent, 0 to the power 0), a root of a base that is not above 0 or of
// order 0, and a division by 0 keep the accumulator's value (still rounded
// to the setting).
// Raises EOverflow when the result exceeds the number range, EZeroDivide for
// 0 raised to a negative power and EInvalidOp for an undefined result; the
// accumulator then keeps its value.
void ApplyOperator(long double &accumulator, QChar op, int decimals, long double operand,
                   const QString &method, int precision);

// Rounds to a number of decimals by the method; above 98 decimals the value
// comes back unchanged.
long double RoundToDecimals(int decimals, const QString &method, long double value);

// A sum or difference of a and b rounded to the decimals its operands carry,
// within the precision. Sums of 1E18 or more are returned unchanged.
long double RoundSumToOperands(const QString &method, int precision, long double a, long double b,
                               long double sum);

// accumulator + operand and accumulator - operand, made exact in decimal.
long double ExactAdd(long double accumulator, long double operand, const QString &method,
                     int precision);
long double ExactSubtract(long double accumulator, long double operand, const QString &method,
                          int precision);

// --- Time series ------------------------------------------------------------

// Applies an operator of a time series ("T2" or "T3"; other total types
// change nothing) to an accumulator held in seconds. The operand text is a
// time text, a number, a parenthesised expression or a fraction entry; "+"
// and "-" take it in seconds, "X" and the divide character as a plain
// factor, "P" and "R" apply it to the accumulator in hours. angleUnit is 1
// for degrees and 0 for radians (used by expressions only).
// Raises ETimeValueOverflow ("Time Value Overflow") when the result leaves
// the time range; errors of the expression evaluator and of the operator
// pass through. The accumulator keeps its value whenever an error is raised.
void ApplyTimeOperator(long double &accumulator, QChar op, const QString &operandText,
                       const QString &totalType, int precision, int secondsDecimals, int angleUnit,
                       const QString &method, int operandDecimals);

// The expression evaluator that the time operator calls for a parenthesised
// operand: (expression text, angle unit, rounding method) -> value. The
// program installs it at start-up; without one such an operand raises an
// error. Returns the evaluator installed before.
using TExpressionEvaluator =
    std::function<long double(const QString &text, int angleUnit, const QString &method)>;
TExpressionEvaluator SetExpressionEvaluator(TExpressionEvaluator evaluator);

} // namespace qvExArOp
