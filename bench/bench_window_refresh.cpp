// The main window with two open documents whose main tapes hold 10,000
// lines: switching between them (message 1148: the refresh for the current
// file, the menus and the caption), and showing the memory page and the
// main tape again (message 1147 each). Goal: 5 ms each.
#include "BenchLongDocuments.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "StMediator.h"
#include "qvFilMgr.h"
#include "qxGloTyp_params.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The window, shown, with both documents open; the second is current.
class TBenchWindow {
public:
    TBenchWindow()
    {
        m_paths = SaveLongDocuments(QDir(m_dir.path()), {QStringLiteral("first.tlv"), QStringLiteral("second.tlv")}, 10000);
        m_window.show();
        RunPosted();
        for (const QString &path : m_paths) {
            const TMedString name(path);
            TMedBoolean opened;
            m_window.Messages().Send(QStringLiteral("FileMgr_OpenFile"), &name, &opened);
            if (!opened.Value)
                std::abort();
        }
        RunPosted();
    }
    TfrmCalc &Window() { return m_window; }
    bool Send(const char *event, const TMedParam *in = nullptr)
    {
        return m_window.Messages().Send(QString::fromLatin1(event), in);
    }
    // Runs the window messages posted meanwhile.
    void RunMessages() { QCoreApplication::sendPostedEvents(&m_window, TPostedMessageEvent::EventType()); }
    // Runs every posted event: the window paints what changed.
    void RunPosted() { QCoreApplication::sendPostedEvents(); }
    // The painting after each step, not timed: it is the platform's, not
    // the message's.
    void PaintUntimed(benchmark::State &state)
    {
        state.PauseTiming();
        RunPosted();
        state.ResumeTiming();
    }

private:
    QTemporaryDir m_dir;
    QStringList m_paths;
    TfrmCalc m_window;
};

} // namespace

static void BM_Window_SwitchBetweenTwoDocumentsOf10000Lines(benchmark::State &state)
{
    TBenchWindow bench;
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
    TBenchWindow bench;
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
