/*
 * Passes one entry calculation to the shared evaluator and copies the result field by field. The
 * angle unit and rounding method are written before evaluating and stay in the function server
 * afterwards; angle units other than 1 become 0.
 */
#include "ExprBridge.h"

#include "StExpr.h"
#include "qvExprFS.h"

TExprBridge::TExprBridge(TStExpression &evaluator, TExpressionFunctionServer &functions)
    : m_evaluator(evaluator), m_functions(functions)
{
}

TEntryExpressionEvaluator::TOutcome TExprBridge::Evaluate(const QString &text, int angleUnits,
                                                          const QString &roundingMethod)
{
    m_functions.AngleUnit = static_cast<unsigned char>(angleUnits == 1 ? 1 : 0);
    m_functions.RoundingMode = roundingMethod;
    const TStExprOutcome result = m_evaluator.Evaluate(text);
    TOutcome outcome;
    outcome.Ok = result.Ok;
    outcome.Value = result.Value;
    outcome.ErrorCode = result.ErrorCode;
    outcome.ErrorPosition = result.ErrorPosition;
    outcome.Message = result.Message;
    return outcome;
}
