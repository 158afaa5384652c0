// Column totals and sorting on a results table of 1,000 rows and 20 data
// columns, every column with a total. Goals: every total recalculated within
// 20 ms; one more row of 20 values added by Copy to Table (one sum step per
// column, no column recalculated) within 1 ms; the rows sorted by one
// column, small to large, within 5 ms.
#include "BenchTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct TTotalsTable : TBenchTable {
    TTotalsTable()
    {
        for (int c = 1; c <= Columns; ++c) {
            Grid.SetCol(c);
            Table.Totals().SetCurrentColumnTotal(true);
        }
        Grid.SetCurrent(1, 1);
    }
};

void BM_RecalculateEveryTotalOf1000x20Table(benchmark::State &state)
{
    TTotalsTable bench;
    for (auto _ : state)
        bench.Table.Totals().RecalculateAllTotals();
}
BENCHMARK(BM_RecalculateEveryTotalOf1000x20Table)->Unit(benchmark::kMillisecond);

void BM_AddRowOfTwentyValuesTo1000x20Table(benchmark::State &state)
{
    TTotalsTable bench;
    for (auto _ : state) {
        // Copy to Table: the row goes in above the rule line.
        const int r = bench.Table.GetRuleLineRow();
        for (int c = 1; c <= TBenchTable::Columns; ++c)
            bench.Table.Editing().SetCellFromEntry(c, r, TBenchTable::Value(r, c));
        state.PauseTiming();
        // Back to 1,000 rows and the totals they had.
        bench.Grid.SetRow(r);
        bench.Table.Editing().DeleteCurrentRow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddRowOfTwentyValuesTo1000x20Table)->Unit(benchmark::kMicrosecond);

void BM_SortSmallToLarge1000x20Table(benchmark::State &state)
{
    TTotalsTable bench;
    std::mt19937 random(46);
    std::vector<QString> texts;
    for (int r = 1; r <= TBenchTable::Rows; ++r)
        texts.push_back(bench.Grid.Cells(1, r));
    for (auto _ : state) {
        state.PauseTiming();
        // Column 1 in a new order.
        std::shuffle(texts.begin(), texts.end(), random);
        for (int r = 1; r <= TBenchTable::Rows; ++r)
            bench.Grid.SetCells(1, r, texts[static_cast<size_t>(r - 1)]);
        bench.Grid.SetCurrent(1, 1);
        state.ResumeTiming();
        bench.Table.Keys().SortSmallToLarge();
    }
}
BENCHMARK(BM_SortSmallToLarge1000x20Table)->Unit(benchmark::kMillisecond);

} // namespace
