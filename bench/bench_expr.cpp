// The expression evaluator with many names: an entry that defines thousands
// of constants with "=", each one used by the next; and trigonometry in
// degrees with the program's function server.
#include "LocaleInfo.h"
#include "StExpr.h"
#include "qvExprFS.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// "(v1=1)+(v2=v1+1)+...+(vN=v<N-1>+1)"; the value is N(N+1)/2.
QString Definitions(int count)
{
    QString text = QStringLiteral("(v1=1)");
    for (int i = 2; i <= count; ++i)
        text += QStringLiteral("+(v%1=v%2+1)").arg(i).arg(i - 1);
    return text;
}

} // namespace

static void BM_EvaluateDefinitions(benchmark::State &state)
{
    LocaleInfo::SetLocale(TLocaleSnapshot::Standard());
    const int count = static_cast<int>(state.range(0));
    const QString text = Definitions(count);
    TStExpression expr;
    for (auto _ : state) {
        const TStExprOutcome out = expr.Evaluate(text);
        if (!out.Ok)
            state.SkipWithError("the expression was refused");
        benchmark::DoNotOptimize(out.Value);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EvaluateDefinitions)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A short expression against a table that already holds many names.
static void BM_EvaluateWithLargeTable(benchmark::State &state)
{
    LocaleInfo::SetLocale(TLocaleSnapshot::Standard());
    const int count = static_cast<int>(state.range(0));
    TStExpression expr;
    for (int i = 0; i < count; ++i)
        expr.AddConstant(QStringLiteral("c%1").arg(i), static_cast<long double>(i));
    const QString text = QStringLiteral("c0+c%1*2-sqrt(c%2)").arg(count / 2).arg(count - 1);
    for (auto _ : state) {
        const TStExprOutcome out = expr.Evaluate(text);
        benchmark::DoNotOptimize(out.Value);
    }
}
BENCHMARK(BM_EvaluateWithLargeTable)->Arg(10)->Arg(5000);

// Trigonometry in degrees inside an expression, with the program's
// function server, as an entry evaluates it.
static void BM_EvaluateTrigDegrees(benchmark::State &state)
{
    LocaleInfo::SetLocale(TLocaleSnapshot::Standard());
    TExpressionFunctionServer functions(TExprDecimalRoutines::Standard());
    TExpressionEvaluatorServer evaluatorServer(TExprDecimalRoutines::Standard());
    TStExpression expr;
    expr.OnAfterAdditionSubtraction = evaluatorServer.Handler();
    functions.RegisterFunctions(expr);
    const QString text = QStringLiteral("sin(12345.678)*cos(9876)+tan(45.5)-asec(1.0000001)+hyp(3,4)");
    for (auto _ : state) {
        const TStExprOutcome out = expr.Evaluate(text);
        if (!out.Ok)
            state.SkipWithError("the expression was refused");
        benchmark::DoNotOptimize(out.Value);
    }
}
BENCHMARK(BM_EvaluateTrigDegrees);
