// Row model, predicates and finders on long tapes: reading a row's
// properties or line kind costs the same on any tape; finders walk only the
// series they are asked about; the information lists stay linear.
#include "qvCalObj.h"

#include <benchmark/benchmark.h>

namespace {

// A tape of `lines` lines: series of eight entries, an embedded series of
// three lines, a line group, then rule, total and zero total; every tenth
// series is followed by a group total block. Entries carry link ids now
// and then.
struct TLongTape {
    explicit TLongTape(int lines) : Grid(std::make_shared<TFixedTextMetrics>()), Calc(Grid, nullptr)
    {
        Grid.SetRowCount(lines + 1);
        int row = 1;
        int series = 0;
        auto put = [&](const char *code, const QString &entry, const QString &params) {
            if (row > lines)
                return;
            Grid.SetCells(Calc.Layout().EntriesColumn(), row, entry);
            Grid.SetCells(Calc.Layout().SymbolsColumn(), row, QString::fromLatin1(code));
            Calc.Rows().SetRowParams(params, row);
            ++row;
        };
        while (row <= lines) {
            for (int i = 0; i < 8; ++i)
                put(" ", QString::number(row % 97), row % 5 == 0 ? QStringLiteral("LID=AS+%1").arg(row, 16, 10, QLatin1Char('0')) : QString());
            put("(", QStringLiteral("+"), QStringLiteral("STYP=e"));
            put(" ", QStringLiteral("3"), QStringLiteral("STYP=e"));
            put(")", QString(), QStringLiteral("STYP=e,SDP=2,TT=DE,TU=D"));
            put(" ", QStringLiteral("+3"), QString());
            put("<", QString(), QStringLiteral("STYP=lgfi"));
            put(" ", QStringLiteral("3 ft 0 in"), QStringLiteral("STYP=lgfi"));
            put(">", QString(), QStringLiteral("STYP=lgfi"));
            put("=", QStringLiteral("=========="), QString());
            put("T", QStringLiteral("400"), QStringLiteral("TLSF=C"));
            put("Z", QStringLiteral("0.00"), QStringLiteral("SDP=2,TT=DE,TU=D"));
            if (++series % 10 == 0) {
                put("[", QString(), QStringLiteral("STYP=gro"));
                put("g", QStringLiteral("4000"), QStringLiteral("STYP=gro"));
                put("]", QString(), QStringLiteral("STYP=gro,TSD=SL,TSDS=V,SDP=2,TT=DE"));
            }
        }
    }
    TZor_ExtStringGrid Grid;
    TCalculator Calc;
};

} // namespace

static void BM_TapeRowProperty(benchmark::State &state)
{
    TLongTape tape(static_cast<int>(state.range(0)));
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tape.Calc.Rows().GetSeriesTypeCode(row));
        benchmark::DoNotOptimize(tape.Calc.Rows().GetRowParam(RowParam::TotalType, row));
        row = row % tape.Calc.Rows().LastRow() + 1;
    }
}
BENCHMARK(BM_TapeRowProperty)->Arg(1000)->Arg(10000);

static void BM_TapeLineKindPredicates(benchmark::State &state)
{
    TLongTape tape(static_cast<int>(state.range(0)));
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tape.Calc.Structure().IsTotalKindLine(row));
        benchmark::DoNotOptimize(tape.Calc.Structure().IsTopLevelSeriesRow(row));
        benchmark::DoNotOptimize(tape.Calc.Structure().IsSeriesEndLine(row));
        row = row % tape.Calc.Rows().LastRow() + 1;
    }
}
BENCHMARK(BM_TapeLineKindPredicates)->Arg(1000)->Arg(10000);

// One walk over the whole tape asking each row for its series bounds, its
// effective type and its total line: linear in the tape.
static void BM_TapeFindersOverAllRows(benchmark::State &state)
{
    TLongTape tape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int row = 1; row <= tape.Calc.Rows().LastRow(); ++row) {
            benchmark::DoNotOptimize(tape.Calc.Structure().FindSeriesStart(row));
            benchmark::DoNotOptimize(tape.Calc.Structure().FindSeriesSettingsRow(row));
            benchmark::DoNotOptimize(tape.Calc.Structure().GetEffectiveSeriesType(row));
            benchmark::DoNotOptimize(tape.Calc.Structure().FindTotalLineOfRow(row));
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TapeFindersOverAllRows)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

static void BM_TapeTotalInfoList(benchmark::State &state)
{
    TLongTape tape(static_cast<int>(state.range(0)));
    TTapeTotalInfoList list;
    for (auto _ : state)
        tape.Calc.InfoLists().BuildTapeTotalInfoList(list);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TapeTotalInfoList)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

static void BM_TapeLinkInfoList(benchmark::State &state)
{
    TLongTape tape(static_cast<int>(state.range(0)));
    TTapeLinkInfoList list;
    for (auto _ : state)
        tape.Calc.InfoLists().BuildTapeLinkInfoList(list);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TapeLinkInfoList)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
