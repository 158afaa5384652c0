// Printing a long tape: every page of a 10,000-line tape (five printed
// columns, horizontal rules, wrapped annotations) into a PDF file through
// the virtual PDF printer, and its last page drawn first on a preview-sized
// image, which lays out every page before it.
#include "LongTape.h"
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

constexpr int TapeLines = TBenchLongTape::Lines;

class TLongTapePrint : public TBenchVirtualPrinter, public TBenchLongTape {
public:
    TLongTapePrint() : TBenchLongTape(TapeLines, QStringLiteral("Paid at the market for the week, receipt %1 kept in the folder")) { SetUpPrintedLook(Layout, Report); }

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
