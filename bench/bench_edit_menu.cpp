// Opening the tape Edit menu of the main window (the decision record, the
// Paste > Text rule and every opening rule applied) on a main tape of
// 10,000 lines while the clipboard holds that whole tape as an
// "[Entire Tape]" record. Goal: 20 ms, so that the menu opens without a
// visible delay.
#include "BenchWindow.h"
#include "CalcCommands.h"
#include "CalcEditMenu.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"

#include <QMenu>

#include <benchmark/benchmark.h>

static void BM_EditMenu_OpenOn10000LinesWithTheTapeOnTheClipboard(benchmark::State &state)
{
    TBenchWindow bench({QStringLiteral("long.tlv")}, 10000);
    TfrmCalc &window = bench.Window();
    if (!bench.OpenAll()) {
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
