/*
 * Wires the evaluator, its functions and the bridge together and installs them for the entry
 * routines and the time operator, putting the previous evaluators back on destruction.
 */
#include "ExprServices.h"

#include "qvGloPrc_entry.h"

TExpressionServices::TExpressionServices()
    : m_functions(TExprDecimalRoutines::Standard()),
      m_evaluatorServer(TExprDecimalRoutines::Standard()),
      m_bridge(m_evaluator, m_functions)
{
    m_evaluator.OnAfterAdditionSubtraction = m_evaluatorServer.Handler();
    m_functions.RegisterFunctions(m_evaluator);
    m_previousEntryEvaluator = qvGloPrc::ExpressionEvaluator();
    qvGloPrc::SetExpressionEvaluator(&m_bridge);
    m_previousTimeEvaluator = qvExArOp::SetExpressionEvaluator(
        [](const QString &text, int angleUnit, const QString &method) {
            return qvGloPrc::EvaluateExpression(text, angleUnit, method);
        });
}

TExpressionServices::~TExpressionServices()
{
    // Runs before the members go, so the entry routines are not left with a dead bridge; nested
    // objects must end in reverse order.
    qvExArOp::SetExpressionEvaluator(m_previousTimeEvaluator);
    qvGloPrc::SetExpressionEvaluator(m_previousEntryEvaluator);
}
