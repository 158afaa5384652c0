// The grid model on long tapes: single-cell reads and writes must not depend
// on the number of rows; inserting and deleting lines with their heights
// kept, and sorting, stay linear or n log n.
#include "RowHgtMp.h"
#include "SGridLib.h"
#include "tExtGrid.h"

#include <benchmark/benchmark.h>

namespace {

// A grid of `rows` + 1 rows: row 0 stays blank as the header and the lines fill rows 1 to `rows`,
// so callers count lines from 1.
std::unique_ptr<TZor_ExtStringGrid> LongTape(int rows)
{
    auto g = std::make_unique<TZor_ExtStringGrid>(std::make_shared<TFixedTextMetrics>());
    g->SetColCount(8);
    g->SetFixedCols(0);
    g->SetRowCount(rows + 1);
    g->SetOptions(DefaultGridOptions | goEditing | goAlwaysShowEditor);
    // Since 100003 is prime, the keys are scattered yet distinct for up to 100,002 lines: row 1
    // gets 7919, row 2 15838, row 13 2944. The product fits an int up to about 271,000 lines.
    for (int r = 1; r <= rows; ++r)
        g->SetCells(0, r, QString::number((r * 7919) % 100003));
    return g;
}

} // namespace

static void BM_GridCellWriteRead(benchmark::State &state)
{
    auto g = LongTape(static_cast<int>(state.range(0)));
    const QString text = QStringLiteral("+12,345.67");
    int row = 1;
    for (auto _ : state) {
        g->SetCells(1, row, text);
        benchmark::DoNotOptimize(g->Cells(1, row));
        // Wraps from the last line to 1, never to the header: with 1000 lines, 1000 % 1000 + 1 =
        // 1.
        row = row % static_cast<int>(state.range(0)) + 1;
    }
}
BENCHMARK(BM_GridCellWriteRead)->Arg(1000)->Arg(10000)->Arg(100000);

static void BM_GridInsertDeleteLineKeepingHeights(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    auto g = LongTape(rows);
    TZor_RowHeightMap map;
    for (auto _ : state) {
        // Heights are captured anew before each change, as the insertion has moved the lines.
        // Deleting at the inserted position brings the row count back, so passes don't grow the
        // grid.
        map.Capture(*g);
        SGridLib::InsertRows(1, rows / 2, *g);
        map.Restore(rows / 2, *g);
        map.Capture(*g);
        SGridLib::DeleteRows(1, rows / 2, *g);
        map.Restore(rows / 2, *g);
    }
}
BENCHMARK(BM_GridInsertDeleteLineKeepingHeights)->Arg(1000)->Arg(10000);

static void BM_GridSortRows(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Sorting leaves the grid ordered, so each pass needs a freshly scattered one, built off
        // the clock.
        state.PauseTiming();
        auto g = LongTape(rows);
        state.ResumeTiming();
        SGridLib::SortRows(0, 1, rows, true,
                           [](const QString &a, const QString &b) { return QString::compare(a, b); },
                           *g);
    }
}
BENCHMARK(BM_GridSortRows)->Arg(10000);
