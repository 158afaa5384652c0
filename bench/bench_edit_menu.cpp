// Opening the tape Edit menu of the main window (the decision record, the
// Paste > Text rule and every opening rule applied) on a main tape of
// 10,000 lines while the clipboard holds that whole tape as an
// "[Entire Tape]" record. Goal: 20 ms, so that the menu opens without a
// visible delay.
#include "BenchLongDocuments.h"
#include "BenchWindow.h"
#include "CalcCommands.h"
#include "CalcEditMenu.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qxGloTyp_params.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_EditMenu_OpenOn10000LinesWithTheTapeOnTheClipboard(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList paths = SaveLongDocuments(QDir(dir.path()), {QStringLiteral("long.tlv")}, 10000);
    TfrmCalc window;
    if (!ShowWithDocument(window, paths.constFirst())) {
        state.SkipWithError("the document did not open");
        return;
    }
    window.Commands().PerformEditTapeAction(QStringLiteral("TapeCopy"));
    TCalculator &tape = window.Files()->CurrentDocument()->CurrentTape();
    if (!tape.Clipboard().ClipboardHoldsEntireTape() || tape.Rows().LineCount() < 10000) {
        state.SkipWithError("the whole tape of 10,000 lines expected on the clipboard");
        return;
    }
    for (auto _ : state)
        emit window.Form().mnuEdit->aboutToShow();
    if (window.Form().mniEditPasteSelection->isEnabled())
        state.SkipWithError("Paste > Text enabled with a tape record on the clipboard");
}
BENCHMARK(BM_EditMenu_OpenOn10000LinesWithTheTapeOnTheClipboard)->Unit(benchmark::kMillisecond);
