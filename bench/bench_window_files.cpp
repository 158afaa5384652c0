// The main window opening and saving a document whose main tape holds
// 10,000 lines: opening through the window into the sole empty document,
// with the window's refresh for the new file (goal 150 ms, the manager's
// own open, so that the window adds nothing that shows), and saving it
// under its name (goal 30 ms).
#include "BenchLongDocuments.h"
#include "CalcFiles.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class TBenchWindow {
public:
    TBenchWindow()
    {
        m_path = SaveLongDocuments(QDir(m_dir.path()), {QStringLiteral("long.tlv")}, 10000).constFirst();
        m_window.show();
        RunPosted();
    }
    TfrmCalc &Window() { return m_window; }
    const QString &Path() const { return m_path; }
    TQvFile &Document() { return *m_window.Files()->CurrentDocument(); }
    // Runs the window messages posted meanwhile: the refresh for the file.
    void RunMessages() { QCoreApplication::sendPostedEvents(&m_window, TPostedMessageEvent::EventType()); }
    void RunPosted() { QCoreApplication::sendPostedEvents(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    TfrmCalc m_window;
};

} // namespace

static void BM_Window_OpenFileOf10000LinesIntoTheSoleEmptyDocument(benchmark::State &state)
{
    TBenchWindow bench;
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
    TBenchWindow bench;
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
