// Opening and saving a document whose main tape has 10,000 lines (series of
// ten entries, each closed by its total). Goal: each within 100 ms.
#include "BenchLongTape.h"
#include "BenchPages.h"
#include "qvCalObj.h"
#include "qvFilObj.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct TBenchDocument {
    TBenchDocument()
    {
        qvCalObj::SetProcessMessagesHandler([] {});
        Doc = std::make_unique<TQvFile>(Host, nullptr, 1, QStringLiteral("Untitled(1)"),
                                        std::make_shared<TFixedTextMetrics>());
        BuildLongTape(Doc->MainTape(), 10000);
        Path = Dir.filePath(QStringLiteral("long.tlv"));
        if (!Doc->FileIO().SaveAs(Path))
            std::abort();
    }
    TBenchHost Host;
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TQvFile> Doc;
};

} // namespace

static void BM_SaveDocumentOf10000Lines(benchmark::State &state)
{
    TBenchDocument bench;
    for (auto _ : state)
        if (!bench.Doc->FileIO().Save())
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveDocumentOf10000Lines)->Unit(benchmark::kMillisecond);

// Reading, checking and taking the file; the tapes' refresh included.
static void BM_OpenDocumentOf10000Lines(benchmark::State &state)
{
    TBenchDocument bench;
    for (auto _ : state)
        if (!bench.Doc->FileIO().LoadFromFile(bench.Path))
            state.SkipWithError("open failed");
}
BENCHMARK(BM_OpenDocumentOf10000Lines)->Unit(benchmark::kMillisecond);

// Opening and then recalculating every series of the tape read.
static void BM_OpenAndRecalculateDocumentOf10000Lines(benchmark::State &state)
{
    TBenchDocument bench;
    for (auto _ : state) {
        if (!bench.Doc->FileIO().LoadFromFile(bench.Path))
            state.SkipWithError("open failed");
        bench.Doc->MainTape().Recalc().RecalculateAllSeries();
    }
}
BENCHMARK(BM_OpenAndRecalculateDocumentOf10000Lines)->Unit(benchmark::kMillisecond);
