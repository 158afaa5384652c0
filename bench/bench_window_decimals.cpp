// The main window with a document whose main tape is one series of 10,000
// entries with three decimals each: 3 places typed into the decimals box
// and Enter, that is both line reports and the change of the series (which
// rewrites and recalculates it). Goal: 100 ms.
#include "BenchLongDocuments.h"
#include "BenchPages.h"
#include "BenchWindow.h"
#include "CalcForm.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qxGloTyp_params.h"
#include "zorspin.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Lines = 10000;

} // namespace

static void BM_Window_ThreePlacesThroughTheBoxOn10000LineSeries(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = SaveLongSeries(QDir(dir.path()), Lines, 4);
    TfrmCalc window;
    if (!ShowWithDocument(window, path)) {
        state.SkipWithError("the document did not open");
        return;
    }
    TQvFile &document = *window.Files()->CurrentDocument();
    TCalculator &tape = document.CurrentTape();
    tape.Focus().MoveToLineNumber(Lines);
    TzorSpinEdit &box = *window.Form().spnDecimals;
    for (auto _ : state) {
        state.PauseTiming();
        document.Commands().SpecifyTapeDecimalPlaces(4);
        WithoutEvents(box, [&] { box.setValue(3); });
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &enter);
    }
    if (tape.CurrentSeriesDecimalPlaces() != 3)
        state.SkipWithError("the series did not take 3 places");
}
BENCHMARK(BM_Window_ThreePlacesThroughTheBoxOn10000LineSeries)->Unit(benchmark::kMillisecond);
