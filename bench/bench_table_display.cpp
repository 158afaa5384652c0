// Switching the thousand separators on over a results table of 1,000 rows
// and 20 columns. Goal: within 50 ms.
#include "BenchTable.h"

#include <benchmark/benchmark.h>

static void BM_SwitchThousandSeparatorsOnOver1000x20Table(benchmark::State &state)
{
    TBenchTable bench;
    bench.Table.Formats().SetThousandSeparators(false);
    for (auto _ : state) {
        bench.Table.Formats().SetThousandSeparators(true);
        state.PauseTiming();
        bench.Table.Formats().SetThousandSeparators(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchThousandSeparatorsOnOver1000x20Table)->Unit(benchmark::kMillisecond);
