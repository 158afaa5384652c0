// Changing the first entry of a long series and pressing Enter, as a user
// would: the focus goes to line 1, the new entry is typed over the old one
// and Enter completes it, which recalculates the whole series. Goal: 2
// microseconds a line or better.
#include "BenchTape.h"
#include "LocaleInfo.h"
#include "SimKeys.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <benchmark/benchmark.h>

namespace {

// `lines` entry lines, the "=" line, the total line and the blank line
// being typed.
struct TClosedSeriesTape {
    explicit TClosedSeriesTape(int lines)
        : Locale(TLocaleSnapshot::Standard()), Grid(std::make_shared<TFixedTextMetrics>()), Calc(Grid, nullptr)
    {
        BenchTape::SetUpEngine(Grid);
        Grid.SetRowCount(lines + 4);
        const int entries = Calc.Layout().EntriesColumn();
        const int symbols = Calc.Layout().SymbolsColumn();
        for (int row = 1; row <= lines; ++row) {
            Grid.SetCells(entries, row, row % 2 ? QStringLiteral("+3.25") : QStringLiteral("-1.50"));
            Grid.SetCells(symbols, row, QStringLiteral(" "));
        }
        Grid.SetCells(entries, lines + 1, QStringLiteral("=========="));
        Grid.SetCells(symbols, lines + 1, QStringLiteral("="));
        Grid.SetCells(symbols, lines + 2, QStringLiteral("T"));
        Grid.SetCells(symbols, lines + 3, QStringLiteral(" "));
        TotalRow = lines + 2;
        Calc.Recalc().RecalculateAllSeries();
        FocusLastLine();
    }
    ~TClosedSeriesTape()
    {
        BenchTape::TearDownEngine();
    }

    void FocusLastLine() { BenchTape::FocusLastLine(Grid, Calc); }
    void ChangeFirstEntry(const QString &text) { BenchTape::ChangeFirstEntry(Grid, Calc, text); }
    QString Total() const { return Calc.Rows().GetEntryText(TotalRow); }

    LocaleInfo::TScopedLocale Locale;
    TZor_ExtStringGrid Grid;
    TCalculator Calc;
    int TotalRow = 0;
};

} // namespace

// The whole road: focus, typing, Enter, the completion and the
// recalculation it causes.
static void BM_ChangeFirstEntryAndEnter(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    TClosedSeriesTape tape(lines);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const QString before = tape.Total();
        tape.ChangeFirstEntry(flip ? QStringLiteral("+6") : QStringLiteral("+5"));
        state.PauseTiming();
        const bool completed = tape.Total() != before;
        tape.FocusLastLine();
        state.ResumeTiming();
        if (!completed) {
            const std::string why = "Enter on a changed earlier line did not complete it: "
                                    + qvMsgSto::LastBeepMessage().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ChangeFirstEntryAndEnter)->Arg(10000)->Unit(benchmark::kMillisecond);

// The recalculation alone, as the tape drives it for the series of a row.
static void BM_RecalculateSeriesAtFirstLine(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    TClosedSeriesTape tape(lines);
    const int entries = tape.Calc.Layout().EntriesColumn();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        tape.Grid.SetCells(entries, 1, flip ? QStringLiteral("+6") : QStringLiteral("+5"));
        tape.Calc.Recalc().RecalculateSeriesAt(1);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RecalculateSeriesAtFirstLine)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every series of the tape with the refresh of totals and links after it.
static void BM_RecalculateAllSeries(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    TClosedSeriesTape tape(lines);
    for (auto _ : state)
        tape.Calc.Recalc().RecalculateAllSeries();
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RecalculateAllSeries)->Arg(10000)->Unit(benchmark::kMillisecond);
