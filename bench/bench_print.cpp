// Printing a long tape: every page of a 10,000-line tape (five printed
// columns, horizontal rules, wrapped annotations) into a PDF file through
// the virtual PDF printer, and its last page drawn first on a preview-sized
// image, which lays out every page before it.
#include "PageCanvas.h"
#include "PlatformPrinter.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qvPrtrPg.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "qxPrtTap.h"
#include "tExtGrid.h"
#include "tRptProp.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int TapeLines = 10000;

class TLongTapePrint {
public:
    TLongTapePrint()
    {
        Calc = std::make_unique<TCalculator>(Grid, &Mediator);
        TTapeLayout &layout = Calc->Layout();
        layout.PlaceColumnKind(TTapeColumn::RunningTotal, true);
        layout.PlaceColumnKind(TTapeColumn::Annotations, true);
        layout.PlaceColumnKind(TTapeColumn::LineNumbers, true);
        Grid.SetRowCount(TapeLines + 1);
        for (int row = 1; row <= TapeLines; ++row) {
            const bool total = row % 10 == 0;
            Grid.SetCells(layout.SymbolsColumn(), row, total ? QStringLiteral("Z") : QStringLiteral(" "));
            Grid.SetCells(layout.EntriesColumn(), row, QStringLiteral("+%1.25").arg(row % 977));
            Grid.SetCells(layout.RunningTotalColumn(), row, QStringLiteral("%1.50").arg(row * 3));
            int lineColumn = -1;
            if (layout.GetColumnOfKind(TTapeColumn::LineNumbers, lineColumn))
                Grid.SetCells(lineColumn, row, QString::number(row));
            if (row % 3 == 0)
                Grid.SetCells(layout.AnnotationsColumn(), row,
                              QStringLiteral("Paid at the market for the week, receipt %1 kept in the folder").arg(row));
        }
        Document.AddTyped<TMedParam, TMedObjectReference>(
            QStringLiteral("FileObj_GetMainTapeCalcObject"),
            [this](const TMedParam *, TMedObjectReference *out) { out->Set<TCalculator>(Calc.get()); });
        Layout.SetShowHorzLines(true);
        Report.SetUnits(TPrintUnits::Inches);
        for (auto set : {&TZor_ReportProperties::SetLeftMargin, &TZor_ReportProperties::SetRightMargin,
                         &TZor_ReportProperties::SetTopMargin, &TZor_ReportProperties::SetBottomMargin})
            (Report.*set)(1.0L);
        Report.Font().setFamily(QStringLiteral("DejaVu Sans"));
    }

    TTapePrintJob Job()
    {
        TTapePrintJob job;
        job.Tape = Calc.get();
        job.Layout = &Layout;
        job.Report = &Report;
        job.PrefixA = QStringLiteral("Used at line ");
        job.PrefixB = QStringLiteral("From line ");
        return job;
    }

    std::unique_ptr<TQtPlatformPrinter> Virtual = TQtPlatformPrinter::Virtual();
    PlatformPrinter::TScopedPrinter Scoped{*Virtual};
    TZor_ExtStringGrid Grid;
    TStMediator Mediator;
    std::unique_ptr<TCalculator> Calc;
    TStMediator Document;
    TTapePageLayout Layout{&Document};
    TZor_ReportProperties Report;
};

void BM_PrintLongTapeToPdf(benchmark::State &state)
{
    TLongTapePrint print;
    QTemporaryDir dir;
    print.Virtual->QtPrinter()->setOutputFileName(dir.filePath(QStringLiteral("tape.pdf")));
    for (auto _ : state) {
        if (!qxPrtTap::PrintTape(print.Job()))
            state.SkipWithError("printing failed");
    }
}
BENCHMARK(BM_PrintLongTapeToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewLastPageFirst(benchmark::State &state)
{
    TLongTapePrint print;
    QImage image(850, 1100, QImage::Format_RGB32);
    QPainter painter(&image);
    TPainterCanvas canvas(painter, image.size(), false);
    int last = 1;
    {
        TQv_PrinterPage page(canvas);
        TTapePageRenderer renderer(print.Job());
        bool more = false;
        renderer.RenderPage(0, page, more);
        while (renderer.CheckPage(last + 1, page) == TPageCheck::Exists)
            ++last;
    }
    for (auto _ : state) {
        // A new preview: nothing measured yet.
        TQv_PrinterPage page(canvas);
        TTapePageRenderer renderer(print.Job());
        bool more = true;
        renderer.RenderPage(0, page, more);
        renderer.RenderPage(last, page, more);
        benchmark::DoNotOptimize(more);
    }
    state.counters["pages"] = last;
}
BENCHMARK(BM_PreviewLastPageFirst)->Unit(benchmark::kMillisecond);

} // namespace
