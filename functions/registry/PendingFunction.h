// A listed function whose computation is not part of the program yet: it
// can be found and picked by its names, and refuses every use with a
// message.
#pragma once

#include "qxGloTyp_functions.h"

class TPendingFunction : public TFunctionBase {
public:
    TPendingFunction(QString name, quint8 category);

    // "Function "<name>" is not available yet."
    QString UnavailableMessage() const;

    void Evaluate(const TExtendedArray &args, const TFunctionParams *params, long double &result) const override;
    bool ValidateArgumentText(const QString &argumentText, const TFunctionParams *params, QString &msg,
                              int &errorPos) const override;
    bool CheckArguments(const TExtendedArray &args, const TFunctionParams *params, QString &msg) const override;
};
