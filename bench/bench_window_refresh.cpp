// The main window with two open documents whose main tapes hold 10,000
// lines: switching between them (message 1148: the refresh for the current
// file, the menus and the caption), and showing the memory page and the
// main tape again (message 1147 each). Goal: 5 ms each.
#include "BenchWindow.h"
#include "StMediator.h"
#include "qvFilMgr.h"

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace {

// The window, shown, with both documents open; the second is current.
class TTwoDocumentsWindow : public TBenchWindow {
public:
    TTwoDocumentsWindow() : TBenchWindow({QStringLiteral("first.tlv"), QStringLiteral("second.tlv")}, 10000)
    {
        if (!OpenAll())
            std::abort();
    }
    bool Send(const char *event, const TMedParam *in = nullptr)
    {
        return Window().Messages().Send(QString::fromLatin1(event), in);
    }
    // The painting after each step, not timed: it is the platform's, not
    // the message's.
    void PaintUntimed(benchmark::State &state)
    {
        state.PauseTiming();
        RunPosted();
        state.ResumeTiming();
    }
};

} // namespace

static void BM_Window_SwitchBetweenTwoDocumentsOf10000Lines(benchmark::State &state)
{
    TTwoDocumentsWindow bench;
    for (auto _ : state) {
        // The manager posts 1148 for the new current file.
        bench.Send("FileMgr_ToggleOpenFiles");
        bench.RunMessages();
        bench.PaintUntimed(state);
    }
    if (bench.Window().Files()->GetDocumentTabCount() != 2)
        state.SkipWithError("two documents expected");
}
BENCHMARK(BM_Window_SwitchBetweenTwoDocumentsOf10000Lines)->Unit(benchmark::kMillisecond);

static void BM_Window_ShowMemoryPageAndBackOf10000Lines(benchmark::State &state)
{
    TTwoDocumentsWindow bench;
    const TMedBoolean on(true);
    bench.Send("FileMgr_EnableMemory", &on);
    bench.RunPosted();
    const TMedString memory(QStringLiteral("Memory")), tape(QStringLiteral("Tape"));
    for (auto _ : state) {
        // Each posts 1147 for the new visible page.
        bench.Send("FileMgr_SetVisibleDocByTapeName", &memory);
        bench.RunMessages();
        bench.PaintUntimed(state);
        bench.Send("FileMgr_SetVisibleDocByTapeName", &tape);
        bench.RunMessages();
        bench.PaintUntimed(state);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_Window_ShowMemoryPageAndBackOf10000Lines)->Unit(benchmark::kMillisecond);
