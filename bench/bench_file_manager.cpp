// The open-documents manager: "FileMgr_OpenFile" of a document whose main
// tape has 10,000 lines into the sole empty document. Goal: 150 ms (the
// read alone has its 100 ms goal).
#include "BenchLongTape.h"
#include "BenchPages.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qxGloTyp_params.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_FileMgr_OpenFileOf10000LinesIntoTheSoleEmptyDocument(benchmark::State &state)
{
    qvCalObj::SetProcessMessagesHandler([] {});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.tlv"));
    {
        // This document exists only to write the file and is gone before the manager starts. The
        // host is declared first because the document refers to it and must be destroyed before
        // it.
        TBenchHost host;
        TQvFile doc(host, nullptr, 1, QStringLiteral("Untitled(1)"), std::make_shared<TFixedTextMetrics>());
        BuildLongTape(doc.MainTape(), 10000);
        if (!doc.FileIO().SaveAs(path))
            std::abort();
    }
    TStMediator application;
    TBenchFilePages files;
    TFileManager manager(application, files, QString(), std::make_shared<TFixedTextMetrics>());
    const TMedString name(path);
    for (auto _ : state) {
        TMedBoolean opened;
        application.Handle(QStringLiteral("FileMgr_OpenFile"), &name, &opened);
        // A count of 1 shows that the file took the place of the empty document; a second tab
        // would mean a different case was timed.
        if (!opened.Value || manager.GetDocumentTabCount() != 1)
            state.SkipWithError("not opened into the sole document");
        // Closing is left out of the time. It has to leave one empty document again, or the next
        // pass fails the tab check.
        state.PauseTiming();
        manager.CloseCurrentFile();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FileMgr_OpenFileOf10000LinesIntoTheSoleEmptyDocument)->Unit(benchmark::kMillisecond);
