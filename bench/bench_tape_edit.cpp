// Changing the first entry of a long series and pressing Enter, as a user
// would: the focus goes to line 1, the new entry is typed over the old one
// and Enter completes it, which recalculates the whole series. Goal: 2
// microseconds a line or better.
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
        qvCalObj::SetProcessMessagesHandler([] {});
        qvCalObj::SetBeepHandler(nullptr);
        qvGloCon::SetEntryCharacters();
        qvGloCon::SetOperatorKeyChars(qvGloCon::OperatorKeysFor(false));
        Grid.SetOptions(Grid.Options() | goEditing | goAlwaysShowEditor);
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
        Calc.RecalculateAllSeries();
        FocusLastLine();
    }
    ~TClosedSeriesTape()
    {
        qvCalObj::SetProcessMessagesHandler(nullptr);
        tMultMsg::MultMsgList().Clear();
    }

    void FocusLastLine()
    {
        TZor_DetachSelectCell detach(Grid);
        Grid.SetCurrent(Calc.Layout().EntriesColumn(), Calc.Rows().LastRow());
        Calc.SelectCurrentSeries(Calc.Rows().LastRow());
        Grid.ShowEditor();
    }
    // The keys a user types: a click on line 1, the text over the selected
    // entry, Enter.
    void ChangeFirstEntry(const QString &text)
    {
        Grid.SetCurrent(Calc.Layout().EntriesColumn(), 1);
        Grid.ShowEditor();
        if (TExtInplaceEdit *editor = Grid.InplaceEditor())
            editor->SelectAll();
        for (const QChar c : text) {
            int vk = 0;
            TShiftState shift = 0;
            if (SimKeys::KeyForChar(c, vk, shift))
                Grid.HandleKey(vk, shift, QString(c));
        }
        Grid.HandleKey(VK_RETURN, 0, QStringLiteral("\r"));
    }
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
        tape.Calc.RecalculateSeriesAt(1);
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
        tape.Calc.RecalculateAllSeries();
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RecalculateAllSeries)->Arg(10000)->Unit(benchmark::kMillisecond);
