/*
 * Stands in for a function that cannot be computed: evaluation throws and both checks fail, with
 * one shared message.
 */
#include "PendingFunction.h"

TPendingFunction::TPendingFunction(QString name, quint8 category) : TFunctionBase(std::move(name))
{
    // Passed in so that the object can match the category its name is listed under, which
    // BuildEntryFunctionMasterList demands.
    Category = category;
}

QString TPendingFunction::UnavailableMessage() const
{
    return QStringLiteral("Function ") + Quoted() + QStringLiteral(" is not available yet.");
}

void TPendingFunction::Evaluate(const TExtendedArray &, const TFunctionParams *, long double &) const
{
    throw EEntryFunctionError(UnavailableMessage());
}

bool TPendingFunction::ValidateArgumentText(const QString &, const TFunctionParams *, QString &msg,
                                            int &errorPos) const
{
    msg = UnavailableMessage();
    errorPos = 1;
    return false;
}

bool TPendingFunction::CheckArguments(const TExtendedArray &, const TFunctionParams *, QString &msg) const
{
    msg = UnavailableMessage();
    return false;
}
