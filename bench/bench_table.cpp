// A results table of 1,000 rows and 20 data columns of two-decimal numbers,
// every column with a total, filled by Copy to Table. Goals: every total
// recalculated within 20 ms; one more row of 20 values added (one sum step
// per column, no column recalculated) within 1 ms; the rows sorted by one
// column, small to large, within 5 ms.
#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvTblTyp.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int Rows = 1000;
constexpr int Columns = 20;

struct TBenchTable {
    TBenchTable() : Locale(TLocaleSnapshot::Standard()), Grid(std::make_shared<TFixedTextMetrics>()), Table(Grid)
    {
        qvCalObj::SetBeepHandler(nullptr);
        qvGloCon::SetEntryCharacters();
        for (int c = 1; c <= Columns; ++c)
            Table.AddColumn(QString::number(c).rightJustified(16, u'0'), c, QStringLiteral("Column %1").arg(c));
        for (int r = 0; r < Rows; ++r)
            AddRow();
        for (int c = 1; c <= Columns; ++c) {
            Grid.SetCol(c);
            Table.SetCurrentColumnTotal(true);
        }
        Grid.SetCurrent(1, 1);
    }

    QString Value() { return QString::number(Dist(Random) / 100.0, 'f', 2); }

    // One Copy to Table: a new row above the rule line (row 1 while empty).
    void AddRow()
    {
        const int rule = Table.GetRuleLineRow();
        const int r = Table.IsEmpty() ? 1 : (rule >= 0 ? rule : Grid.RowCount());
        for (int c = 1; c <= Columns; ++c)
            Table.SetCellFromEntry(c, r, Value());
    }

    LocaleInfo::TScopedLocale Locale;
    std::mt19937 Random{46};
    std::uniform_int_distribution<int> Dist{-99999, 99999};
    TZor_ExtStringGrid Grid;
    TResultsTable Table;
};

TBenchTable &SharedTable()
{
    static TBenchTable table;
    return table;
}

void BM_TableRecalculateAllTotals(benchmark::State &state)
{
    TBenchTable &t = SharedTable();
    for (auto _ : state)
        t.Table.RecalculateAllTotals();
}
BENCHMARK(BM_TableRecalculateAllTotals)->Unit(benchmark::kMillisecond);

void BM_TableAddRowOfTwentyValues(benchmark::State &state)
{
    TBenchTable &t = SharedTable();
    for (auto _ : state) {
        t.AddRow();
        state.PauseTiming();
        // Back to 1,000 rows; the totals go back with the row.
        t.Grid.SetRow(t.Table.GetRuleLineRow() - 1);
        t.Table.DeleteCurrentRow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableAddRowOfTwentyValues)->Unit(benchmark::kMicrosecond);

void BM_TableSortSmallToLarge(benchmark::State &state)
{
    TBenchTable &t = SharedTable();
    std::vector<QString> values;
    for (auto _ : state) {
        state.PauseTiming();
        // Column 1 in a new random order.
        for (int r = 1; r <= Rows; ++r)
            t.Grid.SetCells(1, r, t.Value());
        t.Grid.SetCurrent(1, 1);
        state.ResumeTiming();
        t.Table.SortSmallToLarge();
    }
}
BENCHMARK(BM_TableSortSmallToLarge)->Unit(benchmark::kMillisecond);

} // namespace
