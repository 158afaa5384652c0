// The open-documents manager with two documents whose main tapes have
// 10,000 lines: "FileMgr_ToggleOpenFiles" followed by
// "FileMgr_GetCurrentFileState", as the main window does at each switch.
// Goal: 1 ms.
#include "BenchLongDocuments.h"
#include "BenchPages.h"
#include "qvFilMgr.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_FileMgr_ToggleAndFileStateWithTwoDocumentsOf10000Lines(benchmark::State &state)
{
    qvCalObj::SetProcessMessagesHandler([] {});
    QTemporaryDir dir;
    // Both files are written before the manager exists, so building and saving the tapes stays out
    // of the measurement.
    const QStringList paths =
        SaveLongDocuments(QDir(dir.path()), {QStringLiteral("first.tlv"), QStringLiteral("second.tlv")}, 10000);
    TStMediator application;
    TBenchFilePages files;
    TFileManager manager(application, files, QString(), std::make_shared<TFixedTextMetrics>());
    for (const QString &path : paths) {
        const TMedString name(path);
        TMedBoolean opened;
        application.Handle(QStringLiteral("FileMgr_OpenFile"), &name, &opened);
        // A failed setup ends the whole program, since timings with fewer documents would mean
        // nothing.
        if (!opened.Value)
            std::abort();
    }
    // Two tabs, not three: the first file must have replaced the empty document that the manager
    // starts with.
    if (manager.GetDocumentTabCount() != 2)
        std::abort();
    for (auto _ : state) {
        application.Handle(QStringLiteral("FileMgr_ToggleOpenFiles"), nullptr, nullptr);
        // A new record for each pass, so the check below cannot succeed on values left from the
        // previous switch.
        TFileStateVariables fileState;
        application.Handle(QStringLiteral("FileMgr_GetCurrentFileState"), nullptr, &fileState);
        benchmark::DoNotOptimize(fileState.LineCount);
        if (fileState.OpenDocuments.size() != 2)
            state.SkipWithError("two documents expected");
    }
}
// Reported in microseconds, so the goal of 1 ms reads as 1000.
BENCHMARK(BM_FileMgr_ToggleAndFileStateWithTwoDocumentsOf10000Lines)->Unit(benchmark::kMicrosecond);
