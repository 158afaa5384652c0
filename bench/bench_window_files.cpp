// The main window opening and saving a document whose main tape holds
// 10,000 lines: opening through the window into the sole empty document,
// with the window's refresh for the new file (goal 150 ms, the manager's
// own open, so that the window adds nothing that shows), and saving it
// under its name (goal 30 ms).
#include "BenchWindow.h"
#include "CalcFiles.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"

#include <benchmark/benchmark.h>

namespace {

class TFilesWindow : public TBenchWindow {
public:
    TFilesWindow() : TBenchWindow({QStringLiteral("long.tlv")}, 10000) {}
    const QString &Path() const { return Paths().constFirst(); }
    TQvFile &Document() { return *Window().Files()->CurrentDocument(); }
};

} // namespace

static void BM_Window_OpenFileOf10000LinesIntoTheSoleEmptyDocument(benchmark::State &state)
{
    TFilesWindow bench;
    for (auto _ : state) {
        bench.Window().CalcFiles().OpenFile(bench.Path());
        bench.RunMessages();
        state.PauseTiming();
        if (bench.Window().Files()->GetDocumentTabCount() != 1 || bench.Document().FileName() != bench.Path())
            state.SkipWithError("not opened into the sole document");
        bench.Window().Messages().Send(QStringLiteral("FileMgr_CloseCurrentFile"));
        bench.RunPosted();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Window_OpenFileOf10000LinesIntoTheSoleEmptyDocument)->Unit(benchmark::kMillisecond);

static void BM_Window_SaveFileOf10000Lines(benchmark::State &state)
{
    TFilesWindow bench;
    bench.Window().CalcFiles().OpenFile(bench.Path());
    bench.RunPosted();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Document().MainTape().SetModified(true);
        state.ResumeTiming();
        if (bench.Window().CalcFiles().SaveFile(bench.Path()) != TMsgResult::Yes)
            state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_Window_SaveFileOf10000Lines)->Unit(benchmark::kMillisecond);
