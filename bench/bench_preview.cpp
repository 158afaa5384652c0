// Turning the pages of a 10,000-line tape (five printed columns,
// horizontal rules, wrapped annotations) in the fitted Print Preview
// window, each page drawn and painted on the screen; goal: within 50 ms a
// page.
#include "LongTape.h"
#include "PlatformPrinter.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "qxPrtPrv.h"
#include "qxPrtTap.h"
#include "tExtGrid.h"
#include "tRptProp.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int TapeLines = TBenchLongTape::Lines;

class TLongTapePreview : public TBenchVirtualPrinter, public TBenchLongTape {
public:
    TLongTapePreview() : TBenchLongTape(TapeLines, QStringLiteral("Paid at the market for the week, receipt %1 kept in the folder")) { SetUpPrintedLook(Layout, Report); }

    // A preview of the tape, fitted in a window of a screen's size.
    std::unique_ptr<TfrmPrintPreview> Open()
    {
        TTapePrintJob job;
        job.Tape = Calc.get();
        job.Layout = &Layout;
        job.Report = &Report;
        job.PrefixA = QStringLiteral("Used at line ");
        job.PrefixB = QStringLiteral("From line ");
        auto form = std::make_unique<TfrmPrintPreview>(nullptr, qxPrtTap::PreviewTape(job), nullptr);
        form->resize(900, 1000);
        form->show();
        QApplication::processEvents();
        return form;
    }

    TZor_ReportProperties Report;
};

void Turn(TfrmPrintPreview &form, QAction *item)
{
    item->trigger();
    form.ClientArea()->viewport()->repaint();
}

// Next Page from the first page on, each page laid out for the first time.
void BM_PreviewNextPage(benchmark::State &state)
{
    TLongTapePreview tape;
    std::unique_ptr<TfrmPrintPreview> form = tape.Open();
    for (auto _ : state) {
        if (!form->mniNextPage->isEnabled()) {
            state.PauseTiming();
            form = tape.Open();
            state.ResumeTiming();
        }
        Turn(*form, form->mniNextPage);
    }
    state.counters["page"] = form->PageNumber();
}
BENCHMARK(BM_PreviewNextPage)->Unit(benchmark::kMillisecond);

// Back and forth between two pages in the middle of the tape.
void BM_PreviewPrevAndNextPage(benchmark::State &state)
{
    TLongTapePreview tape;
    std::unique_ptr<TfrmPrintPreview> form = tape.Open();
    for (int i = 0; i < 90 && form->mniNextPage->isEnabled(); ++i)
        form->mniNextPage->trigger();
    bool back = true;
    for (auto _ : state) {
        Turn(*form, back ? form->mniPrevPage : form->mniNextPage);
        back = !back;
    }
    state.counters["page"] = form->PageNumber();
}
BENCHMARK(BM_PreviewPrevAndNextPage)->Unit(benchmark::kMillisecond);

} // namespace
