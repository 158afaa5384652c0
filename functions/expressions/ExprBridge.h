// The expression evaluator behind the entry routines: sets the function
// server's angle unit and rounding mode, then evaluates with the program's
// one evaluator.
#pragma once

#include "qvGloPrc_entry.h"

class TStExpression;
class TExpressionFunctionServer;

class TExprBridge : public TEntryExpressionEvaluator {
public:
    // Both objects must outlive the bridge; the evaluator is expected to
    // have the server's functions registered.
    TExprBridge(TStExpression &evaluator, TExpressionFunctionServer &functions);
    TExprBridge(const TExprBridge &) = delete;
    TExprBridge &operator=(const TExprBridge &) = delete;

    TOutcome Evaluate(const QString &text, int angleUnits, const QString &roundingMethod) override;

private:
    TStExpression &m_evaluator;
    TExpressionFunctionServer &m_functions;
};
