#include "DigitRecord.h"

#include <benchmark/benchmark.h>

static void BM_DigitRecordMake(benchmark::State &state)
{
    long double v = 1234.5678L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DigitRecord::Make(v));
        v += 0.01L;
    }
}
BENCHMARK(BM_DigitRecordMake);
