// Selecting a line on long tapes: the series rule objects rebuild the
// bounds and settings of the series that holds the line, so the cost grows
// with that series, never with the tape.
#include "qvCalObj.h"

#include <benchmark/benchmark.h>

namespace {

// One open series of `lines` entry lines: the tape being typed.
struct TOpenSeriesTape {
    explicit TOpenSeriesTape(int lines) : Grid(std::make_shared<TFixedTextMetrics>()), Calc(Grid, nullptr)
    {
        Grid.SetRowCount(lines + 1);
        for (int row = 1; row <= lines; ++row) {
            Grid.SetCells(Calc.Layout().EntriesColumn(), row,
                          row % 7 == 0 ? QStringLiteral("X2") : QStringLiteral("+3"));
            Grid.SetCells(Calc.Layout().SymbolsColumn(), row, QStringLiteral(" "));
        }
    }
    TZor_ExtStringGrid Grid;
    TCalculator Calc;
};

// Closed series of twelve lines, each with an embedded series, one after
// the other.
struct TManySeriesTape {
    explicit TManySeriesTape(int lines) : Grid(std::make_shared<TFixedTextMetrics>()), Calc(Grid, nullptr)
    {
        Grid.SetRowCount(lines + 1);
        int row = 1;
        auto put = [&](const char *code, const QString &entry, const QString &params) {
            if (row > lines)
                return;
            Grid.SetCells(Calc.Layout().EntriesColumn(), row, entry);
            Grid.SetCells(Calc.Layout().SymbolsColumn(), row, QString::fromLatin1(code));
            Calc.Rows().SetRowParams(params, row);
            ++row;
        };
        while (row <= lines) {
            for (int i = 0; i < 5; ++i)
                put(" ", QStringLiteral("4"), QString());
            put("(", QStringLiteral("+"), QStringLiteral("STYP=e"));
            put(" ", QStringLiteral("3"), QStringLiteral("STYP=e"));
            put(")", QString(), QStringLiteral("STYP=e,SDP=2,TT=DE,TU=D"));
            put(" ", QStringLiteral("+3"), QString());
            put("=", QStringLiteral("=========="), QString());
            put("T", QStringLiteral("23"), QString());
            put("Z", QStringLiteral("0.00"), QStringLiteral("SDP=2,TT=DE,TU=D"));
        }
    }
    TZor_ExtStringGrid Grid;
    TCalculator Calc;
};

} // namespace

// Completing an entry at the end of a long open series selects its last
// line again.
static void BM_SelectLastLineOfOpenSeries(benchmark::State &state)
{
    TOpenSeriesTape tape(static_cast<int>(state.range(0)));
    const int last = tape.Calc.Rows().LastRow();
    for (auto _ : state)
        benchmark::DoNotOptimize(tape.Calc.SelectCurrentSeries(last));
}
BENCHMARK(BM_SelectLastLineOfOpenSeries)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moving through a long tape of short series: constant per line.
static void BM_SelectLineInLongTape(benchmark::State &state)
{
    TManySeriesTape tape(static_cast<int>(state.range(0)));
    const int rows = tape.Calc.Rows().LastRow();
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tape.Calc.SelectCurrentSeries(row));
        row = row % rows + 1;
    }
}
BENCHMARK(BM_SelectLineInLongTape)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The rule object of every line of a long tape, as the entry views ask it.
static void BM_SeriesOfEveryRow(benchmark::State &state)
{
    TManySeriesTape tape(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (int row = 1; row <= tape.Calc.Rows().LastRow(); ++row)
            benchmark::DoNotOptimize(tape.Calc.FindSeriesOfRow(row));
    state.SetItemsProcessed(state.iterations() * tape.Calc.Rows().LastRow());
}
BENCHMARK(BM_SeriesOfEveryRow)->Arg(10000)->Unit(benchmark::kMillisecond);
