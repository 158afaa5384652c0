// Deleting the second line of a long series, with the recalculation of the
// series it causes, against the bare recalculation of the same series.
// Goal: the deletion within 1.5 times the bare recalculation.
#include "BenchTape.h"
#include "LocaleInfo.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "tMultMsg.h"

#include <benchmark/benchmark.h>

namespace {

// `lines` entry lines, the "=" line, the total line and the blank last line.
struct TSeriesTape {
    explicit TSeriesTape(int lines)
        : Locale(TLocaleSnapshot::Standard()), Grid(std::make_shared<TFixedTextMetrics>()), Calc(Grid, nullptr)
    {
        BenchTape::SetUpEngine(Grid);
        Build(lines);
    }
    ~TSeriesTape()
    {
        BenchTape::TearDownEngine();
    }
    void Build(int lines)
    {
        Calc.Rows().FreeAllRowParams();
        Grid.SetRowCount(lines + 4);
        const int entries = Calc.Layout().EntriesColumn();
        const int symbols = Calc.Layout().SymbolsColumn();
        for (int row = 1; row <= lines; ++row) {
            Grid.SetCells(entries, row, row % 2 ? QStringLiteral("+3.25") : QStringLiteral("-1.50"));
            Grid.SetCells(symbols, row, QStringLiteral(" "));
        }
        Grid.SetCells(entries, lines + 1, QStringLiteral("=========="));
        Grid.SetCells(symbols, lines + 1, QStringLiteral("="));
        Grid.SetCells(entries, lines + 2, QString());
        Grid.SetCells(symbols, lines + 2, QStringLiteral("T"));
        Grid.SetCells(entries, lines + 3, QString());
        Grid.SetCells(symbols, lines + 3, QStringLiteral(" "));
        Calc.Recalc().RecalculateAllSeries();
        TZor_DetachSelectCell detach(Grid);
        Grid.SetCurrent(entries, 2);
        Calc.SelectCurrentSeries(2);
    }

    LocaleInfo::TScopedLocale Locale;
    qvGloCon::TScopedEntryCharacters Characters;
    TZor_ExtStringGrid Grid;
    TCalculator Calc;
};

constexpr int Lines = 10000;

void BM_RecalculateSeries(benchmark::State &state)
{
    TSeriesTape tape(Lines);
    TSeriesBase *series = tape.Calc.CurrentSeries();
    for (auto _ : state) {
        series->Recalculate(2);
        tMultMsg::MultMsgList().Clear();
    }
}
BENCHMARK(BM_RecalculateSeries)->Unit(benchmark::kMillisecond);

void BM_DeleteSecondLine(benchmark::State &state)
{
    TSeriesTape tape(Lines);
    for (auto _ : state) {
        tape.Calc.DeleteLine();
        state.PauseTiming();
        tMultMsg::MultMsgList().Clear();
        tape.Build(Lines);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteSecondLine)->Unit(benchmark::kMillisecond);

} // namespace
