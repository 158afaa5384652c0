// A tape of 100 series of 100 lines under one grand total itemised by
// groups, with a single-line group total after every 10 series, and the
// document's total manager. The first entry of the first series is typed
// over and completed with Enter, as a user would. Goal: the group and grand
// totals are rebuilt within 2 ms beyond the recalculation of the changed
// series (the same change on the same series without the totals).
#include "BenchTape.h"
#include "LocaleInfo.h"
#include "SimKeys.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "qvTotMgr.h"
#include "qxGloTyp_params.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int SeriesCount = 100;
constexpr int SeriesLines = 100;
constexpr int GroupSize = 10;

struct TTotalsTape {
    explicit TTotalsTape(bool withTotals)
        : Locale(TLocaleSnapshot::Standard()), Grid(std::make_shared<TFixedTextMetrics>()), Calc(Grid, &Mediator),
          Totals(&Mediator)
    {
        BenchTape::SetUpEngine(Grid);
        Mediator.AddTyped<TMedChar, TMedFileObj_CalculatorObject_Out>(
            QStringLiteral("FileObj_GetCalcObjectByTapeId"),
            [this](const TMedChar *in, TMedFileObj_CalculatorObject_Out *out) {
                out->Tape = in && in->Value == u't' ? &Calc : nullptr;
            });
        Calc.SetTapeLetter(u't');
        Calc.Hooks().OnTotalsChanged = [this](TCalculator &) { Totals.RecalculateChangedTotals(); };

        std::vector<std::array<QString, 3>> lines; // code, entry, properties
        for (int s = 0; s < SeriesCount; ++s) {
            for (int i = 0; i < SeriesLines; ++i)
                lines.push_back({QStringLiteral(" "), i % 2 ? QStringLiteral("-1.50") : QStringLiteral("+3.25"), {}});
            lines.push_back({QStringLiteral("="), QStringLiteral("=========="), {}});
            lines.push_back({QStringLiteral("T"), QString(), {}});
            lines.push_back({QStringLiteral("Z"), QStringLiteral("0.00"), QStringLiteral("SDP=2")});
            if (withTotals && (s + 1) % GroupSize == 0) {
                lines.push_back({QStringLiteral("["), QString(), QStringLiteral("STYP=gro")});
                lines.push_back({QStringLiteral("g"), QString(), QStringLiteral("STYP=gro")});
                lines.push_back({QStringLiteral("]"), QString(),
                                 QStringLiteral("STYP=gro,TT=DE,SDP=2,TSD=SL,TSDS=V")});
            }
        }
        if (withTotals) {
            lines.push_back({QStringLiteral("{"), QString(), QStringLiteral("STYP=gra")});
            for (int g = 0; g < SeriesCount / GroupSize; ++g)
                lines.push_back({QStringLiteral("g"), QString(), QStringLiteral("STYP=gra")});
            lines.push_back({QStringLiteral("="), QStringLiteral("=========="), QStringLiteral("STYP=gra")});
            lines.push_back({QStringLiteral("G"), QString(), QStringLiteral("STYP=gra")});
            lines.push_back({QStringLiteral("}"), QString(), QStringLiteral("STYP=gra,TT=DE,SDP=2,TSD=GT,TSDS=V")});
        }
        lines.push_back({QStringLiteral(" "), QString(), {}});
        Grid.SetRowCount(static_cast<int>(lines.size()) + 1);
        const int entries = Calc.Layout().EntriesColumn();
        const int symbols = Calc.Layout().SymbolsColumn();
        for (int row = 1; row <= static_cast<int>(lines.size()); ++row) {
            const auto &line = lines[static_cast<size_t>(row - 1)];
            Grid.SetCells(symbols, row, line[0]);
            Grid.SetCells(entries, row, line[1]);
            Calc.Rows().SetRowParams(line[2], row);
        }
        Calc.Recalc().RecalculateAllSeries();
        FocusLastLine();
    }
    ~TTotalsTape()
    {
        BenchTape::TearDownEngine();
    }

    void FocusLastLine() { BenchTape::FocusLastLine(Grid, Calc); }
    void ChangeFirstEntry(const QString &text) { BenchTape::ChangeFirstEntry(Grid, Calc, text); }
    QString GrandTotal() const { return Calc.Rows().GetEntryText(Calc.Rows().LastRow() - 2); }

    LocaleInfo::TScopedLocale Locale;
    TStMediator Mediator;
    TZor_ExtStringGrid Grid;
    TCalculator Calc;
    TTotalManager Totals;
};

void ChangeFirstEntry(benchmark::State &state, bool withTotals)
{
    TTotalsTape tape(withTotals);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const QString before = withTotals ? tape.GrandTotal() : QString();
        tape.ChangeFirstEntry(flip ? QStringLiteral("+6") : QStringLiteral("+5"));
        state.PauseTiming();
        const bool followed = !withTotals || tape.GrandTotal() != before;
        tape.FocusLastLine();
        state.ResumeTiming();
        if (!followed) {
            const std::string why =
                "the grand total did not follow the changed entry: " + qvMsgSto::LastBeepMessage().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
}

} // namespace

// The change under the group and grand totals.
static void BM_ChangeEntryUnderGroupAndGrandTotals(benchmark::State &state)
{
    ChangeFirstEntry(state, true);
}
BENCHMARK(BM_ChangeEntryUnderGroupAndGrandTotals)->Unit(benchmark::kMillisecond);

// The same change on the same series without any group or grand total:
// the recalculation of the changed series alone.
static void BM_ChangeEntryWithoutTotals(benchmark::State &state)
{
    ChangeFirstEntry(state, false);
}
BENCHMARK(BM_ChangeEntryWithoutTotals)->Unit(benchmark::kMillisecond);
