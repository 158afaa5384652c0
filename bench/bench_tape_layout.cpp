// Grid layout on long tapes: fitting the columns is one pass over the rows;
// the colour keys and the editor's start selection of one cell cost the same
// on any tape, so painting a screen does not grow with the tape.
#include "qvCalObj.h"

#include <benchmark/benchmark.h>

namespace {

class TBoldTotalsCalculator : public TCalculator {
public:
    explicit TBoldTotalsCalculator(TZor_ExtStringGrid &grid) : TCalculator(grid, nullptr)
    {
        m_settings.TotalLineFontStyle = fsBold;
    }
};

// Series of eight entries with a negative one, an embedded series, rule,
// total and zero total; every column shown, Links texts now and then.
struct TLayoutTape {
    explicit TLayoutTape(int lines) : Grid(std::make_shared<TFixedTextMetrics>(10, 13, 12)), Calc(Grid)
    {
        for (TTapeColumn kind : {TTapeColumn::LineNumbers, TTapeColumn::Links, TTapeColumn::RunningTotal,
                                 TTapeColumn::TableColumns, TTapeColumn::Annotations})
            Calc.Layout().PlaceColumnKind(kind, true);
        Grid.SetRowCount(lines + 1);
        int lineColumn = 0;
        Calc.Layout().GetColumnOfKind(TTapeColumn::LineNumbers, lineColumn);
        int row = 1;
        auto put = [&](const char *code, const QString &entry, const QString &params) {
            if (row > lines)
                return;
            Grid.SetCells(Calc.Layout().EntriesColumn(), row, entry);
            Grid.SetCells(Calc.Layout().SymbolsColumn(), row, QString::fromLatin1(code));
            Grid.SetCells(Calc.Layout().RunningTotalColumn(), row, QStringLiteral("-1,234.00"));
            Grid.SetCells(lineColumn, row, QString::number(row));
            if (row % 7 == 0)
                Grid.SetCells(Calc.Layout().LinksColumn(), row, QStringLiteral("Used at line T12 and line T13"));
            Calc.Rows().SetRowParams(params, row);
            ++row;
        };
        while (row <= lines) {
            for (int i = 0; i < 8; ++i)
                put(" ", i == 3 ? QStringLiteral("-12.5") : QStringLiteral("+%1").arg(row % 97), QString());
            put("(", QStringLiteral("+"), QStringLiteral("STYP=e"));
            put(" ", QStringLiteral("3"), QStringLiteral("STYP=e"));
            put(")", QString(), QStringLiteral("STYP=e,SDP=2"));
            put(" ", QStringLiteral("+3"), QString());
            put("=", QStringLiteral("=========="), QString());
            put("T", QStringLiteral("-1,234,567.00"), QString());
            put("Z", QStringLiteral("0.00"), QStringLiteral("SDP=2"));
        }
    }
    TZor_ExtStringGrid Grid;
    TBoldTotalsCalculator Calc;
};

} // namespace

static void BM_TapeAutoSizeColumns(benchmark::State &state)
{
    TLayoutTape tape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tape.Calc.Layout().AutoSizeColumns();
        tape.Calc.Layout().RefitLinkRowHeights();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TapeAutoSizeColumns)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// The colour keys of every cell of one row, as painting asks them.
static void BM_TapeColourKeysOfARow(benchmark::State &state)
{
    TLayoutTape tape(static_cast<int>(state.range(0)));
    int row = 1;
    for (auto _ : state) {
        for (int column = 0; column < tape.Grid.ColCount(); ++column) {
            benchmark::DoNotOptimize(tape.Calc.Layout().GetColumnColourKind(column));
            benchmark::DoNotOptimize(tape.Calc.Layout().GetRowColourKind(row));
            benchmark::DoNotOptimize(tape.Calc.Layout().GetCellNumberState(column, row));
        }
        row = row % tape.Calc.Rows().LastRow() + 1;
    }
}
BENCHMARK(BM_TapeColourKeysOfARow)->Arg(1000)->Arg(10000);

static void BM_TapeEditorStartSelection(benchmark::State &state)
{
    TLayoutTape tape(static_cast<int>(state.range(0)));
    int row = 1;
    for (auto _ : state) {
        int start = 0;
        int length = 0;
        tape.Calc.Editor().GetEditorStartSelection(tape.Calc.Layout().EntriesColumn(), row, tape.Calc.Rows().GetEntryText(row),
                                          start, length);
        benchmark::DoNotOptimize(start);
        row = row % tape.Calc.Rows().LastRow() + 1;
    }
}
BENCHMARK(BM_TapeEditorStartSelection)->Arg(1000)->Arg(10000);
