// The program's one expression evaluator with its function server, put in
// place behind the entry routines and the time operator for the object's
// life.
#pragma once

#include "ExprBridge.h"
#include "StExpr.h"
#include "qvExprFS.h"
#include "qvExArOp.h"

class TExpressionServices {
public:
    TExpressionServices();
    ~TExpressionServices();
    TExpressionServices(const TExpressionServices &) = delete;
    TExpressionServices &operator=(const TExpressionServices &) = delete;

    TStExpression &Evaluator() { return m_evaluator; }

private:
    TExpressionFunctionServer m_functions;
    TExpressionEvaluatorServer m_evaluatorServer;
    TStExpression m_evaluator;
    TExprBridge m_bridge;
    TEntryExpressionEvaluator *m_previousEntryEvaluator = nullptr;
    qvExArOp::TExpressionEvaluator m_previousTimeEvaluator;
};
