// A small function for the series tests that evaluates for real.
#pragma once

#include "qxGloTyp.h"

#include <memory>

// A function that takes one argument, or the running total when typed
// without one, and halves it.
class THalfFunction : public TFunctionBase {
public:
    THalfFunction() : TFunctionBase(QStringLiteral("half"))
    {
        ArgumentCount = 1;
        ArgumentForm = 2;
    }
    bool ArgumentAllowed(int count) const override { return count < 1; }
    bool ValidateArgumentText(const QString &, const TFunctionParams *, QString &msg, int &errorPos) const override
    {
        msg.clear();
        errorPos = 0;
        return true;
    }
    void Evaluate(const TExtendedArray &args, const TFunctionParams *, long double &result) const override
    {
        result = args.empty() ? 0.0L : args.back() / 2.0L;
    }
    void BuildCallText(const QStringList &arguments, QString &text) const override
    {
        text = FunctionName;
        if (!arguments.isEmpty())
            text += u' ' + arguments.join(u' ');
    }
};

// Adds "half" to a master list and a typed list.
inline void AddHalfFunction(TEntryFunctionMasterList &master, TEntryFunctionList &typed)
{
    auto function = std::make_unique<THalfFunction>();
    TFunctionBase *raw = function.get();
    master.AddFunction(QStringLiteral("half"), std::move(function));
    typed.AddFunction(QStringLiteral("half"), raw);
}
