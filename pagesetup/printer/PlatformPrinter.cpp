/*
 * Puts a QPrinter behind the printer interface and gives the program one current printer.
 * Construction takes the installed names once and selects the first, or makes a PDF printer when
 * there are none, so the other methods can rely on a QPrinter being there. Selecting another
 * printer replaces that QPrinter, and pointers got earlier from PrintDevice or QtPrinter then
 * dangle. A scoped printer takes precedence over the shared one, which is made on first use.
 */
#include "PlatformPrinter.h"

#include "LocaleInfo.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QPageLayout::Orientation ToQt(TPageOrientation orientation)
{
    return orientation == TPageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

TQtPlatformPrinter::TQtPlatformPrinter() : m_names(QPrinterInfo::availablePrinterNames())
{
    if (m_names.isEmpty())
        MakeVirtualPrinter();
    else
        SetPrinterIndex(0);
}

TQtPlatformPrinter::TQtPlatformPrinter(TVirtualTag)
{
    // The name list stays empty here, so SetPrinterIndex ignores every index and the printer
    // remains virtual.
    MakeVirtualPrinter();
}

std::unique_ptr<TQtPlatformPrinter> TQtPlatformPrinter::Virtual()
{
    return std::unique_ptr<TQtPlatformPrinter>(new TQtPlatformPrinter(TVirtualTag{}));
}

TQtPlatformPrinter::~TQtPlatformPrinter() = default;

void TQtPlatformPrinter::MakeVirtualPrinter()
{
    const bool usMeasure = LocaleInfo::Locale().MeasurementSystem == u"1";
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setResolution(PlatformPrinter::VirtualPrinterResolution);
    m_printer->setFullPage(true);
    // Zero margins leave the whole sheet printable; Letter at 1200 dots per inch is 10200 by 13200
    // pixels.
    m_printer->setPageLayout(QPageLayout(QPageSize(usMeasure ? QPageSize::Letter : QPageSize::A4),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    m_index = -1;
}

void TQtPlatformPrinter::SetPrinterIndex(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    // Read before the old printer is replaced, so that the orientation carries over; the
    // constructor's call has no printer yet and starts in portrait.
    const TPageOrientation orientation = m_printer ? Orientation() : TPageOrientation::Portrait;
    m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(m_names.at(index)), QPrinter::HighResolution);
    // Page coordinates count from the sheet's corner.
    m_printer->setFullPage(true);
    m_printer->setPageOrientation(ToQt(orientation));
    m_index = index;
}

QString TQtPlatformPrinter::DefaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

TPrinterMetrics TQtPlatformPrinter::Metrics() const
{
    TPrinterMetrics metrics;
    const int dpi = m_printer->resolution();
    // The all-zero result tells TZor_PrinterPageProperties::Refresh to keep its earlier reading.
    if (dpi <= 0)
        return metrics;
    // The unprintable strips are the device's minimum margins.
    QPageLayout layout = m_printer->pageLayout();
    // In full-page mode Qt leaves margins out of the paint rectangle, which would hide the strips.
    // The mode is changed on a copy, so the printer itself stays in full-page mode.
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    const QRect sheet = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    metrics.PhysicalWidth = sheet.width();
    metrics.PhysicalHeight = sheet.height();
    metrics.PrintableWidth = printable.width();
    metrics.PrintableHeight = printable.height();
    // A quarter-inch strip at 600 dots per inch gives 150 here.
    metrics.OffsetLeft = printable.left();
    metrics.OffsetTop = printable.top();
    metrics.PixelsPerInchX = dpi;
    metrics.PixelsPerInchY = dpi;
    return metrics;
}

TPageOrientation TQtPlatformPrinter::Orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? TPageOrientation::Landscape
                                                                            : TPageOrientation::Portrait;
}

void TQtPlatformPrinter::SetOrientation(TPageOrientation orientation)
{
    m_printer->setPageOrientation(ToQt(orientation));
}

namespace PlatformPrinter {

namespace {

TPlatformPrinter *g_current = nullptr;
std::unique_ptr<TQtPlatformPrinter> g_installed;

void FreeInstalledPrinter()
{
    g_installed.reset();
}

} // namespace

TPlatformPrinter &Current()
{
    if (g_current)
        return *g_current;
    if (!g_installed) {
        g_installed = std::make_unique<TQtPlatformPrinter>();
        // Qt runs this routine as the application object is destroyed, earlier than the static
        // pointer's own destructor would free the QPrinter.
        qAddPostRoutine(FreeInstalledPrinter);
    }
    return *g_installed;
}

TScopedPrinter::TScopedPrinter(TPlatformPrinter &printer) : m_previous(g_current)
{
    // The printer is not owned and must outlive the scope. Nested scopes have to end in reverse
    // order, since each one restores the pointer it found.
    g_current = &printer;
}

TScopedPrinter::~TScopedPrinter()
{
    g_current = m_previous;
}

} // namespace PlatformPrinter
