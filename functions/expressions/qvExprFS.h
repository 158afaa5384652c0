// Adapts the expression evaluator to the calculator: the functions an
// expression may call (in degrees or radians, refusing arguments outside
// their domains) and the rounding of every sum and difference to the
// decimals of its operands.
#pragma once

#include "StExpr.h"
#include "TrigFunctions.h"

#include <QChar>
#include <QString>

#include <functional>

// The exact decimal routines the expression functions rest on. The program
// wires the foundation's routines here when it builds its global objects;
// a routine left unset fails every call that needs it (error 154).
struct TExprDecimalRoutines {
    // A sum or difference made exact in decimal: rounded to the larger count
    // of decimals of its operands, within `precision` significant digits,
    // half up ("up") or half even ("even").
    std::function<long double(const QString &method, int precision, long double operand1,
                              long double operand2, long double sum)>
        RoundSumToOperands;
    // Applies an operator character ("+", "-", "P" power, "R" root, ...) to
    // the accumulator, then rounds to `decimals` (99: not at all).
    std::function<void(long double &accumulator, QChar op, int decimals, long double operand,
                       const QString &method, int precision)>
        ApplyOperator;
    // value rounded to `decimals` places, ties to even / away from zero,
    // judged on its 18-digit decimal text.
    std::function<long double(int decimals, long double value)> RoundHalfEven;
    std::function<long double(int decimals, long double value)> RoundHalfUp;
    // value cut toward zero to `decimals` places on its 18-digit text.
    std::function<long double(int decimals, long double value)> TruncateToDecimals;

    // The foundation's exact decimal routines.
    static TExprDecimalRoutines Standard();
};

// The functions of expressions. Replaces the evaluator's standard functions
// by the program's own (all but abs and pi) and adds aliases.
class TExpressionFunctionServer {
public:
    explicit TExpressionFunctionServer(TExprDecimalRoutines routines);
    // Registered functions refer to this object.
    TExpressionFunctionServer(const TExpressionFunctionServer &) = delete;
    TExpressionFunctionServer &operator=(const TExpressionFunctionServer &) = delete;

    // 1: trigonometric arguments and inverse trigonometric results are in
    // degrees; anything else: radians.
    unsigned char AngleUnit = 1;
    // "up" or "even": how round() breaks ties.
    QString RoundingMode = QStringLiteral("up");

    void RegisterFunctions(TStExpression &evaluator);

private:
    using TOneArg = long double (TExpressionFunctionServer::*)(long double);
    using TTwoArg = long double (TExpressionFunctionServer::*)(long double, long double);

    void Add(TStExpression &e, const char *name, TOneArg fn);
    void Add(TStExpression &e, const char *name, TTwoArg fn);

    bool InDegrees() const { return AngleUnit == 1; }
    // A ratio of an angle in the angle unit, rounded half even to 18
    // decimals; refused beyond the bound, at a pole and from 1E18 on.
    long double Trig(const char *name, TTrigRatio ratio, long double x) const;
    // An arc function's angle in the angle unit.
    long double ArcTrig(TArcTrigFormula formula, long double x) const;
    long double Power(const char *name, long double base, long double exponent);
    long double Root(long double x, long double n);

    long double Antilog(long double x);
    long double AntilogB(long double base, long double x);
    long double ArcCos(long double x);
    long double ArcCosh(long double x);
    long double ArcCot(long double x);
    long double ArcCoth(long double x);
    long double ArcCsc(long double x);
    long double ArcCsch(long double x);
    long double ArcSec(long double x);
    long double ArcSech(long double x);
    long double ArcSin(long double x);
    long double ArcSinh(long double x);
    long double ArcTan(long double x);
    long double ArcTanh(long double x);
    long double Ceil(long double x);
    long double Cos(long double x);
    long double Cosh(long double x);
    long double Cot(long double x);
    long double Coth(long double x);
    long double Csc(long double x);
    long double Csch(long double x);
    long double Cube(long double x);
    long double Curt(long double x);
    long double Exp(long double x);
    long double Fact(long double x);
    long double Floor(long double x);
    long double Frac(long double x);
    long double Hyp(long double a, long double b);
    long double Int(long double x);
    long double Ln(long double x);
    long double Log(long double x);
    long double LogB(long double base, long double x);
    long double Round(long double x);
    long double Sec(long double x);
    long double Sech(long double x);
    long double Sin(long double x);
    long double Sinh(long double x);
    long double Sqr(long double x);
    long double Sqrt(long double x);
    long double Tan(long double x);
    long double Tanh(long double x);

    TExprDecimalRoutines m_routines;
};

// Carries the evaluator's rounding handler: every intermediate sum and
// difference of an expression is rounded to the decimals of its operands
// (half even, 18 significant digits), as the tape rounds its own additions.
class TExpressionEvaluatorServer {
public:
    explicit TExpressionEvaluatorServer(TExprDecimalRoutines routines);
    TExpressionEvaluatorServer(const TExpressionEvaluatorServer &) = delete;
    TExpressionEvaluatorServer &operator=(const TExpressionEvaluatorServer &) = delete;

    void RoundSumToOperandDecimals(TStExpression &sender, long double operand1, long double operand2,
                                   long double operationResult, long double &adjustedOperationResult);
    // The handler bound to this object, for TStExpression::OnAfterAdditionSubtraction.
    TStxAfterAdditionSubtractionEvent Handler();

private:
    TExprDecimalRoutines m_routines;
};
