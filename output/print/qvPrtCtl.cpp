/*
 * Runs a print job in two passes over one page object. The first pass has ink off and the painter
 * not yet begun: page 0 prepares the renderer, then CheckPage collects the numbers of the pages to
 * print. Only when that list holds something does the painter begin on the printer, and the second
 * pass draws the listed pages with ink on. Failures on the way are turned into a message and
 * false.
 */
#include "qvPrtCtl.h"

#include "PageCanvas.h"
#include "PageRenderer.h"
#include "PlatformPrinter.h"
#include "qvPrtrPg.h"
#include "tRptProp.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

namespace qvPrtCtl {

namespace {

struct TRange {
    qint64 First = 1;
    qint64 Step = 1;
    // A negative Last leaves the range open, so it ends at the first missing page.
    qint64 Last = -1; // none
};

TRange RangeOf(const TZor_ReportProperties &report)
{
    switch (report.PrintRange) {
    case TPrintRange::FromToPages: return {std::max<qint64>(report.FromPage, 1), 1, report.ToPage};
    case TPrintRange::OddPages: return {1, 2, -1};
    case TPrintRange::EvenPages: return {2, 2, -1};
    case TPrintRange::AllPages: break;
    }
    return {};
}

} // namespace

bool PrintPages(IPageRenderer &renderer, TZor_ReportProperties &report, const TShowMessageBox &showMessage)
{
    const auto tell = [&showMessage](const QString &text) {
        if (showMessage)
            showMessage(text, Caption);
    };
    // The range is read before the preparation resets it.
    const TRange range = RangeOf(report);
    const bool fromTo = report.PrintRange == TPrintRange::FromToPages;
    if (fromTo && report.FromPage > report.ToPage) {
        // A reversed range is also reset, so the report does not keep it for the next job.
        report.PrintRange = TPrintRange::AllPages;
        tell(BadRangeText);
        return false;
    }
    QPrinter *printer = PlatformPrinter::Current().PrintDevice();
    if (!printer) {
        tell(NoPrinterText);
        return false;
    }
    // Declared outside the try block so that the handlers can still end a job that has begun.
    QPainter painter;
    try {
        const int dpi = printer->resolution();
        const QSize sheet = printer->pageLayout().fullRectPixels(dpi > 0 ? dpi : 72).size();
        TPainterCanvas canvas(painter, sheet, true);
        TQv_PrinterPage page(canvas);
        bool more = false;
        page.SetInk(false);
        renderer.RenderPage(0, page, more);

        // Only pages that exist get a sheet; laying them out first also
        // tells a page too narrow before any sheet comes out.
        std::vector<int> pages;
        // The 64-bit counter can step past the largest int without overflow. Even pages of a
        // 5-page job check 2, 4 and 6; page 6 is missing and ends the search with 2 and 4.
        for (qint64 p = range.First; p <= std::numeric_limits<int>::max() && (range.Last < 0 || p <= range.Last);
             p += range.Step) {
            const TPageCheck check = renderer.CheckPage(static_cast<int>(p), page);
            // The renderer has already told the user, so no second message is shown.
            if (check == TPageCheck::TooNarrow)
                return false;
            if (check == TPageCheck::Missing)
                break;
            pages.push_back(static_cast<int>(p));
        }
        if (pages.empty()) {
            tell(renderer.NoSuchPagesText());
            return false;
        }
        if (!painter.begin(printer)) {
            tell(CannotStartText);
            return false;
        }
        page.SetInk(true);
        for (size_t i = 0; i < pages.size(); ++i) {
            // Beginning the painter already opened the first sheet; a new one is needed only
            // between pages.
            if (i > 0 && !printer->newPage())
                throw std::runtime_error("the printer refused a new page");
            renderer.RenderPage(pages[i], page, more);
        }
        if (!painter.end()) {
            tell(CannotStartText);
            return false;
        }
        return printer->printerState() != QPrinter::Error;
    } catch (const std::exception &e) {
        if (painter.isActive())
            painter.end();
        tell(StoppedText.arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        if (painter.isActive())
            painter.end();
        tell(StoppedText.arg(QStringLiteral("unknown fault")));
    }
    return false;
}

} // namespace qvPrtCtl
