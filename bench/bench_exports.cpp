// Exporting a long tape: a 10,000-line tape (five printed columns, a zero
// total every tenth line, annotations with characters beyond ASCII) written
// as an HTML file, and put on the system clipboard as tab-separated text.
#include "ClpBdLib.h"
#include "LongTape.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qvPrtBrw.h"
#include "qvPrtClp.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "tExtGrid.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int TapeLines = TBenchLongTape::Lines;

class TLongTapeExport : public TBenchLongTape {
public:
    // The tape's last line is its entry line: empty.
    TLongTapeExport() : TBenchLongTape(TapeLines - 1, QStringLiteral("Paid 20 \u20AC at the caf\u00E9 & market, receipt <%1>"))
    {
        Application.AddTyped<TMedParam, TMedString>(
            QStringLiteral("FileMgr_GetVisibleFileName"),
            [](const TMedParam *, TMedString *out) { out->Value = QStringLiteral("/home/user/budget.tlv"); });
        Calc->SetDefaultTitle(QStringLiteral("Household;2026"));
        Calc->AssignNoteLines({QStringLiteral("Every receipt of the year"), QString(), QStringLiteral("Kept by month")});
    }

    TStMediator Application;
};

void BM_LongTapeToHtmlFile(benchmark::State &state)
{
    TLongTapeExport e;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("budget.htm"));
    for (auto _ : state) {
        if (!qvPrtBrw::PrintTapeToHtmlFile(path, *e.Calc, e.Layout, e.Calc->Layout().EntriesColumn(), &e.Application,
                                           nullptr))
            state.SkipWithError("the file was not written");
    }
}
BENCHMARK(BM_LongTapeToHtmlFile)->Unit(benchmark::kMillisecond);

void BM_LongTapeToClipboard(benchmark::State &state)
{
    TLongTapeExport e;
    for (auto _ : state)
        qvPrtClp::CopyTapeToClipboard(*e.Calc, e.Layout, e.Calc->Layout().EntriesColumn());
    QStringList lines;
    ClpBdLib::ClipboardToStrings(lines);
    if (lines.size() < TapeLines)
        state.SkipWithError("the clipboard does not hold the tape");
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_LongTapeToClipboard)->Unit(benchmark::kMillisecond);

} // namespace
