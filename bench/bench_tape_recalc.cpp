// Recalculating a long series and completing an entry at its end.
#include "qvCalObj.h"
#include "qvCalObj_series.h"
#include "tMultMsg.h"

#include <benchmark/benchmark.h>

namespace {

// One open series of `lines` entry lines and an empty line being typed.
struct TLongSeriesTape {
    explicit TLongSeriesTape(int lines) : Grid(std::make_shared<TFixedTextMetrics>()), Calc(Grid, nullptr)
    {
        qvCalObj::SetProcessMessagesHandler([] {});
        Grid.SetRowCount(lines + 2);
        for (int row = 1; row <= lines; ++row) {
            Grid.SetCells(Calc.Layout().EntriesColumn(), row,
                          row % 2 ? QStringLiteral("+3.25") : QStringLiteral("-1.50"));
            Grid.SetCells(Calc.Layout().SymbolsColumn(), row, QStringLiteral(" "));
        }
        Grid.SetCells(Calc.Layout().SymbolsColumn(), lines + 1, QStringLiteral(" "));
        Series = static_cast<TStandardSeries *>(Calc.FindSeriesObject(QString()));
        Series->Recalculate(1);
    }
    TZor_ExtStringGrid Grid;
    TCalculator Calc;
    TStandardSeries *Series = nullptr;
};

} // namespace

// A change to the first entry: the whole series is walked again.
static void BM_RecalculateAfterFirstEntryChange(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    TLongSeriesTape tape(lines);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        tape.Grid.SetCells(tape.Calc.Layout().EntriesColumn(), 1, flip ? QStringLiteral("5") : QStringLiteral("6"));
        tape.Series->Recalculate(1);
    }
    tMultMsg::MultMsgList().Clear();
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RecalculateAfterFirstEntryChange)->Arg(10000)->Unit(benchmark::kMillisecond);

// Enter on the last line of the long series: the entry is applied to the
// kept running total and the total lines are appended.
static void BM_EnterAtEndOfLongSeries(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    TLongSeriesTape tape(lines);
    const int last = tape.Calc.Rows().LastRow();
    tape.Grid.SetCurrent(tape.Calc.Layout().EntriesColumn(), last);
    const long double total = tape.Calc.Typing().GetRunningTotalValue();
    const QString entry = QStringLiteral("+2.75");
    for (auto _ : state) {
        tape.Grid.SetCells(tape.Calc.Layout().EntriesColumn(), last, entry);
        QChar key = u'\r';
        bool consumed = false;
        benchmark::DoNotOptimize(tape.Series->EnterAtTapeEnd(key, entry, consumed));
        state.PauseTiming();
        tape.Calc.DeleteRows(tape.Calc.Rows().LastRow() - last, last + 1);
        tape.Grid.SetCurrent(tape.Calc.Layout().EntriesColumn(), last);
        tape.Calc.Typing().SetRunningTotal(total, QStringLiteral("00:00:00"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterAtEndOfLongSeries)->Arg(10000)->Unit(benchmark::kMicrosecond);
