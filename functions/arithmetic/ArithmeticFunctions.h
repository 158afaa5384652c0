// The arithmetic functions: powers and roots of one value, its reciprocal,
// absolute value and factorial, the hypotenuse, combinations and
// permutations of two values, and pi.
#pragma once

#include "qxGloTyp_functions.h"

#include <span>

class TFunctionFactory;

// What a one-value function computes, and which values it refuses.
enum class TArithmeticFormula {
    Square,
    Cube,
    SquareRoot, // refuses a negative value
    CubeRoot,   // refuses a negative value
    Reciprocal, // refuses zero
};

struct TArithmeticFunctionRow {
    const char *Name;
    TArithmeticFormula Formula;
};

namespace ArithmeticFunctions {

// The one-value formulas; the other functions have classes of their own.
std::span<const TArithmeticFunctionRow> Rows();
long double Compute(TArithmeticFormula formula, long double x);
// One maker for every function of the family.
void AddMakers(TFunctionFactory &factory);

} // namespace ArithmeticFunctions

// Square, Cube, SquareRoot, CubeRoot, Reciprocal: one numeric argument, or
// the running value.
class TArithmeticFunction : public TOneArgFunctionBase {
public:
    TArithmeticFunction(QString name, TArithmeticFormula formula);
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
    long double Compute(long double x) const override;

private:
    // The value refused by the formula's domain: false with its message.
    bool ValueAllowed(long double x, QString &msg) const;

    TArithmeticFormula m_formula;
};

// The running value without its sign.
class TAbsoluteValue_Function : public TNoArgFunctionBase {
public:
    explicit TAbsoluteValue_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
};

// n! of a whole number from 0 to 1754.
class TFactorial_Function : public TOneArgFunctionBase {
public:
    explicit TFactorial_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
    long double Compute(long double x) const override;

private:
    // With floating decimals the value rounded to 18 decimals first.
    static long double Argument(long double x, const TFunctionParams *params);
};

// Functions of two values: both typed, or one typed and the running value.
class TTwoValueFunctionBase : public TFunctionBase {
public:
    TTwoValueFunctionBase(QString name, bool lastArgMayBeLink);
    void BuildCallText(const QStringList &arguments, QString &text) const override;
    bool ArgumentAllowed(int count) const override;
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;

protected:
    // The typing check of one argument; errorPos from the argument's start.
    virtual bool CheckArgumentText(const QString &argument, int start, const TFunctionParams *params,
                                   QString &msg, int &errorPos) const = 0;
};

// sqrt(A^2 + B^2) of two positive values.
class THypotenuse_Function : public TTwoValueFunctionBase {
public:
    explicit THypotenuse_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;

protected:
    bool CheckArgumentText(const QString &argument, int start, const TFunctionParams *params, QString &msg,
                           int &errorPos) const override;
};

// Combinations and Permutations of n things taken k at a time, n the
// larger and k the smaller of the two values as the tape reads them.
class TSelectionFunctionBase : public TTwoValueFunctionBase {
public:
    explicit TSelectionFunctionBase(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;

protected:
    bool CheckArgumentText(const QString &argument, int start, const TFunctionParams *params, QString &msg,
                           int &errorPos) const override;
    // The count for the two values in either order; raises EOverflow
    // beyond the number range.
    virtual long double Count(int a, int b) const = 0;
    virtual QString FailureMessage() const = 0;
};

class TCombinations_Function : public TSelectionFunctionBase {
public:
    explicit TCombinations_Function(QString name);

protected:
    long double Count(int a, int b) const override;
    QString FailureMessage() const override;
};

class TPermutations_Function : public TSelectionFunctionBase {
public:
    explicit TPermutations_Function(QString name);

protected:
    long double Count(int a, int b) const override;
    QString FailureMessage() const override;
};

// The constant pi: always an operand, nothing may follow the name.
class TPi_Function : public TFunctionBase {
public:
    explicit TPi_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool ValidateArgumentList(const QString &argumentText) const override;
};
