// Exporting a long tape: a 10,000-line tape (five printed columns, a zero
// total every tenth line, annotations with characters beyond ASCII) written
// as an HTML file, and put on the system clipboard as tab-separated text.
#include "ClpBdLib.h"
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

constexpr int TapeLines = 10000;

class TLongTapeExport {
public:
    TLongTapeExport()
    {
        Calc = std::make_unique<TCalculator>(Grid, &Mediator);
        TTapeLayout &layout = Calc->Layout();
        layout.PlaceColumnKind(TTapeColumn::RunningTotal, true);
        layout.PlaceColumnKind(TTapeColumn::Annotations, true);
        layout.PlaceColumnKind(TTapeColumn::LineNumbers, true);
        Grid.SetRowCount(TapeLines + 1);
        int lineColumn = -1;
        layout.GetColumnOfKind(TTapeColumn::LineNumbers, lineColumn);
        for (int row = 1; row < TapeLines; ++row) {
            const bool total = row % 10 == 0;
            Grid.SetCells(layout.SymbolsColumn(), row, total ? QStringLiteral("Z") : QStringLiteral(" "));
            Grid.SetCells(layout.EntriesColumn(), row, QStringLiteral("+%1.25").arg(row % 977));
            Grid.SetCells(layout.RunningTotalColumn(), row, QStringLiteral("%1.50").arg(row * 3));
            if (lineColumn >= 0)
                Grid.SetCells(lineColumn, row, QString::number(row));
            if (row % 3 == 0)
                Grid.SetCells(layout.AnnotationsColumn(), row,
                              QStringLiteral("Paid 20 \u20AC at the caf\u00E9 & market, receipt <%1>").arg(row));
        }
        Document.AddTyped<TMedParam, TMedObjectReference>(
            QStringLiteral("FileObj_GetMainTapeCalcObject"),
            [this](const TMedParam *, TMedObjectReference *out) { out->Set<TCalculator>(Calc.get()); });
        Application.AddTyped<TMedParam, TMedString>(
            QStringLiteral("FileMgr_GetVisibleFileName"),
            [](const TMedParam *, TMedString *out) { out->Value = QStringLiteral("/home/user/budget.tlv"); });
        Calc->SetDefaultTitle(QStringLiteral("Household;2026"));
        Calc->AssignNoteLines({QStringLiteral("Every receipt of the year"), QString(), QStringLiteral("Kept by month")});
    }

    TZor_ExtStringGrid Grid;
    TStMediator Mediator;
    std::unique_ptr<TCalculator> Calc;
    TStMediator Document;
    TStMediator Application;
    TTapePageLayout Layout{&Document};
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
