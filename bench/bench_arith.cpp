/*
 * Times long double arithmetic, rounding and text conversion, with operators going through
 * qvExArOp and the rest through MathLib. The benchmarks stand alone: each sets its start values
 * before its loop, and they share only the text that Even() returns. Results pass through
 * DoNotOptimize, which keeps the compiler from dropping a call whose value is otherwise unused.
 */
#include "MathLib.h"
#include "qvExArOp.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

const QString &Even()
{
    static const QString method = QStringLiteral("even");
    return method;
}

} // namespace

// Recalculating a series: one exact addition per line.
static void BM_RecalculateSeriesOfSums(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Starting from zero in each pass keeps the work equal: with 1000 lines the operands run
        // from 12.34 to 1011.34 every time.
        long double acc = 0;
        for (int i = 0; i < lines; ++i)
            qvExArOp::ApplyOperator(acc, u'+', 2, 12.34L + i, Even(), 15);
        benchmark::DoNotOptimize(acc);
    }
    // Counts additions, not passes, so the rates for 1000 and 10000 lines can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RecalculateSeriesOfSums)->Arg(1000)->Arg(10000);

static void BM_ApplyDivide(benchmark::State &state)
{
    const QChar divide = qvGloCon::DivideOperChar();
    long double operand = 3.0L;
    for (auto _ : state) {
        long double acc = 10.0L;
        qvExArOp::ApplyOperator(acc, divide, 15, operand, Even(), 15);
        benchmark::DoNotOptimize(acc);
        // The divisor moves on (3.0, 3.001, 3.002), so a pass does not repeat the previous
        // quotient.
        operand += 0.001L;
    }
}
BENCHMARK(BM_ApplyDivide);

static void BM_RoundHalfEven(benchmark::State &state)
{
    long double v = 2.675L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathLib::RoundHalfEven(2, v));
        // A hundred steps make 0.01, so values close to a half at the second decimal keep
        // returning: 2.675, then about 2.685.
        v += 0.0001L;
    }
}
BENCHMARK(BM_RoundHalfEven);

static void BM_RoundHalfUp(benchmark::State &state)
{
    long double v = 2.675L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathLib::RoundHalfUp(2, v));
        v += 0.0001L;
    }
}
BENCHMARK(BM_RoundHalfUp);

// A time series: one addition of an h:mm:ss text per line.
static void BM_TimeSeriesOfSums(benchmark::State &state)
{
    const QString operand = QStringLiteral("1:23:45");
    const QString type = QStringLiteral("T3");
    for (auto _ : state) {
        long double acc = 0;
        for (int i = 0; i < 1000; ++i)
            qvExArOp::ApplyTimeOperator(acc, u'+', operand, type, 15, 15, 1, Even(), 2);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TimeSeriesOfSums);

static void BM_SecondsToHMSText(benchmark::State &state)
{
    // 5025 seconds are 1:23:45 (3600 + 1380 + 45), the same time that the series above adds.
    long double s = 5025.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathLib::SecondsToHMSText(s));
        s += 1.0L;
    }
}
BENCHMARK(BM_SecondsToHMSText);

static void BM_FractionTextToFloat(benchmark::State &state)
{
    const QString text = QStringLiteral("1,234 5/8");
    for (auto _ : state)
        benchmark::DoNotOptimize(MathLib::FractionTextToFloat(text));
}
BENCHMARK(BM_FractionTextToFloat);

static void BM_FractionTextUp(benchmark::State &state)
{
    long double v = 3.1415926L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathLib::FractionTextUp(16, v));
        v += 0.01L;
    }
}
BENCHMARK(BM_FractionTextUp);
