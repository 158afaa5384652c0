// Printing a results table of 1,000 rows and 20 columns into a PDF file
// through the virtual PDF printer: an A3 sheet in landscape, a small font
// and narrow margins, so that all columns fit across the sheet.
#include "BenchTable.h"
#include "PlatformPrinter.h"
#include "StMediator.h"
#include "qvTblPrt.h"
#include "qxPLObj.h"
#include "tRptProp.h"

#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_PrintTableToPdf(benchmark::State &state)
{
    TBenchTable table;
    std::unique_ptr<TQtPlatformPrinter> printer = TQtPlatformPrinter::Virtual();
    PlatformPrinter::TScopedPrinter scoped(*printer);
    TStMediator document;
    TTapePageLayout layout(&document);
    layout.SetShowTableHorzLines(true);
    layout.SetShowTableBlankLines(true);
    TZor_ReportProperties report;
    report.SetUnits(TPrintUnits::Inches);
    for (auto set : {&TZor_ReportProperties::SetLeftMargin, &TZor_ReportProperties::SetRightMargin,
                     &TZor_ReportProperties::SetTopMargin, &TZor_ReportProperties::SetBottomMargin})
        (report.*set)(0.3L);
    report.Font().setFamily(QStringLiteral("DejaVu Sans"));
    report.Font().setPointSize(6);
    report.SetOrientation(QStringLiteral("Landscape"));
    QTemporaryDir dir;
    printer->QtPrinter()->setPageSize(QPageSize(QPageSize::A3));
    printer->QtPrinter()->setOutputFileName(dir.filePath(QStringLiteral("table.pdf")));
    TTablePrintJob job;
    job.Table = &table.Table;
    job.Layout = &layout;
    job.Report = &report;
    QString notice;
    job.ShowMessage = [&notice](const QString &text, const QString &) { notice = text; };
    for (auto _ : state) {
        if (!qvTblPrt::PrintTable(job))
            state.SkipWithError(("printing failed: " + notice).toStdString().c_str());
    }
}
BENCHMARK(BM_PrintTableToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
