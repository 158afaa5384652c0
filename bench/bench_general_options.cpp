// The General Options applied (message 1133) after the tape font changed,
// with five open documents whose main tapes hold 10,000 lines: every tape
// takes the font and measures its columns and rows again. Goal: 250 ms.
#include "BenchWindow.h"
#include "qvAplCtl.h"
#include "qvFilMgr.h"
#include "qxGloObj.h"

#include <cstdlib>

#include <benchmark/benchmark.h>

static void BM_Window_ApplyGeneralOptionsNewFontFiveDocumentsOf10000Lines(benchmark::State &state)
{
    TBenchWindow bench({QStringLiteral("one.tlv"), QStringLiteral("two.tlv"), QStringLiteral("three.tlv"),
                        QStringLiteral("four.tlv"), QStringLiteral("five.tlv")},
                       10000);
    if (!bench.OpenAll())
        std::abort();
    TApplControlData &settings = *qxGloObj::ApplControlData();
    int size = 10;
    for (auto _ : state) {
        state.PauseTiming();
        // As Apply leaves it: a new font stored, the message posted.
        QFont font = settings.TapeScreenFont();
        size = size == 10 ? 11 : 10;
        font.setPointSize(size);
        settings.SetTapeScreenFont(font);
        bench.Window().Messages().PostMessage(TCalcMessages::UM_ApplyGeneralOptions);
        state.ResumeTiming();
        bench.RunMessages();
        // The painting afterwards is the platform's, not the message's.
        state.PauseTiming();
        bench.RunPosted();
        state.ResumeTiming();
    }
    if (bench.Window().Files()->GetDocumentTabCount() != 5)
        state.SkipWithError("five documents expected");
}
BENCHMARK(BM_Window_ApplyGeneralOptionsNewFontFiveDocumentsOf10000Lines)->Unit(benchmark::kMillisecond);
