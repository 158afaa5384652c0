// The main window with a document whose main tape is one series of 10,000
// entries and a results table: Table > Copy Entries To Table (Ctrl+T), from
// the item's checks to the table manager's copy of the current series.
// Goal: 200 ms.
#include "BenchLongDocuments.h"
#include "BenchPages.h"
#include "BenchWindow.h"
#include "CalcForm.h"
#include "Calculat.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qvTblMgr.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Lines = 10000;

} // namespace

static void BM_Window_CopyEntriesToTableOf10000LineSeries(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = SaveLongSeries(QDir(dir.path()), Lines, 3);
    TfrmCalc window;
    if (!ShowWithDocument(window, path)) {
        state.SkipWithError("the document did not open");
        return;
    }
    TCalcForm &form = window.Form();
    form.mniOptionsEnableTable->trigger();
    QCoreApplication::sendPostedEvents();
    TQvFile &document = *window.Files()->CurrentDocument();
    if (!document.TableManager().CurrentTable()) {
        state.SkipWithError("no table");
        return;
    }
    document.CurrentTape().Focus().MoveToLineNumber(Lines);
    for (auto _ : state) {
        state.PauseTiming();
        document.Table().EmptyTable();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        form.mniTableCopyEntries->trigger();
    }
}
BENCHMARK(BM_Window_CopyEntriesToTableOf10000LineSeries)->Unit(benchmark::kMillisecond);
