// The statistical functions of one number: the area under the standard
// normal curve left of a z-score, the z-score of an area, and Chebyshev's
// bound 1 - 1/k^2.
#pragma once

#include "qxGloTyp_functions.h"

class TFunctionFactory;

namespace NormalFunctions {
void AddMakers(TFunctionFactory &factory);
} // namespace NormalFunctions

// The normal-distribution functions: a typed argument must be a plain
// decimal number of at most 7 significant digits.
class TNormalFunctionBase : public TOneArgFunctionBase {
public:
    explicit TNormalFunctionBase(QString name);
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;

protected:
    // The check of a typed number beyond the digit count; position 1 on
    // refusal is the argument's start.
    virtual bool CheckTypedNumber(const QString &number, QString &msg) const = 0;
    // The check of the value beyond the digit count.
    virtual bool CheckValue(long double value, QString &msg) const;
};

// The area left of a z-score, to 6 decimals.
class TAreaForZscore_Function : public TNormalFunctionBase {
public:
    explicit TAreaForZscore_Function(QString name);
    long double Compute(long double x) const override;

protected:
    bool CheckTypedNumber(const QString &number, QString &msg) const override;
};

// The z-score whose left area is the argument (0 < p < 1), to 6 decimals.
class TZscoreForArea_Function : public TNormalFunctionBase {
public:
    explicit TZscoreForArea_Function(QString name);
    long double Compute(long double x) const override;

protected:
    bool CheckTypedNumber(const QString &number, QString &msg) const override;
    bool CheckValue(long double value, QString &msg) const override;
};

// The least share within k standard deviations of any distribution's mean,
// 1 - 1/k^2 for k > 1, to 4 decimals.
class TChebyshev_Function : public TOneArgFunctionBase {
public:
    explicit TChebyshev_Function(QString name);
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
    long double Compute(long double x) const override;
};
