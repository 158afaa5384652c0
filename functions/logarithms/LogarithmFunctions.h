// The logarithm and exponential functions: ln, log, exp and antilog of one
// value, logb and antilogb of a base and a value.
#pragma once

#include "qxGloTyp_functions.h"

#include <span>

class TFunctionFactory;

enum class TLogFormula {
    NaturalLog, // ln
    CommonLog,  // log
    Exp,
    Antilog, // 10^x, rounded to the series' decimals
};

struct TLogFunctionRow {
    const char *Name;
    TLogFormula Formula;
};

namespace LogarithmFunctions {

std::span<const TLogFunctionRow> Rows();
// One maker for every function of the family.
void AddMakers(TFunctionFactory &factory);
// base^x by the exact power operator under the series' decimals and method
// (as "P" applies it); EOverflow when it exceeds the number range.
long double RaisedTo(long double base, long double x, const TFunctionParams &params);

} // namespace LogarithmFunctions

// ln and log: zero and negative values refused.
class TLogFunction : public TLogFunctionBase {
public:
    TLogFunction(QString name, TLogFormula formula);
    long double Compute(long double x) const override;

private:
    TLogFormula m_formula;
};

// e^x: the total type is checked before the value.
class TExp_Function : public TOneArgFunctionBase {
public:
    explicit TExp_Function(QString name);
    long double Compute(long double x) const override;
};

// 10^x: works in a time series too; rounded to the series' decimals.
class TAntilog_Function : public TOneArgFunctionBase {
public:
    explicit TAntilog_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    long double Compute(long double x) const override;
};

// logb and antilogb: the base typed first, then the value or the running
// value.
class TBaseFunctionBase : public TFunctionBase {
public:
    explicit TBaseFunctionBase(QString name);
    void BuildCallText(const QStringList &arguments, QString &text) const override;
    bool ArgumentAllowed(int count) const override;
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;

protected:
    // The value after the base must be a logarithm's argument.
    virtual bool ValueIsLogArgument() const { return false; }

private:
    bool CheckBaseText(const QString &text, const TFunctionParams *params, QString &msg, int &errorPos) const;
};

// The logarithm of the value to the base.
class TLogb_Function : public TBaseFunctionBase {
public:
    explicit TLogb_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;

protected:
    bool ValueIsLogArgument() const override { return true; }
};

// The base to the power of the value, rounded to the series' decimals.
class TAntilogb_Function : public TBaseFunctionBase {
public:
    explicit TAntilogb_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
};
