// div and mod: the running value divided by a typed divisor, as whole
// numbers (div) or as an exact decimal remainder (mod). Both work on the
// running value.
#pragma once

#include "qxGloTyp_functions.h"

class TFunctionFactory;

namespace IntegerDivisionFunctions {
void AddMakers(TFunctionFactory &factory);
} // namespace IntegerDivisionFunctions

// The divisor after the name; the running value is the dividend.
class TDivisionOperatorBase : public TFunctionBase {
public:
    explicit TDivisionOperatorBase(QString name);

protected:
    // `"div" operator`, as the messages write it.
    QString Operator() const;
};

// The whole quotient of the dividend and the divisor as the tape shows
// them, each cut toward zero to a 64-bit integer.
class TDiv_Function : public TDivisionOperatorBase {
public:
    explicit TDiv_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;

private:
    QString DividendMessage() const;
};

// The exact decimal remainder, with the sign of the dividend.
class TMod_Function : public TDivisionOperatorBase {
public:
    explicit TMod_Function(QString name);
    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
};
