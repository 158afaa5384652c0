/*
 * Takes a snapshot of the current printer's metrics and converts lengths between device pixels and
 * the chosen units. The conversions work from the snapshot without asking the printer, so a change
 * of printer or orientation shows only after Refresh.
 */
#include "tPrPgPrp.h"

#include "PlatformPrinter.h"

#include <cmath>
#include <limits>

TZor_PrinterPageProperties::TZor_PrinterPageProperties()
{
    // The base's own reading: a derived class's fields do not exist yet.
    TZor_PrinterPageProperties::Refresh();
}

void TZor_PrinterPageProperties::SetUnits(TPrintUnits units)
{
    if (units == m_units)
        return;
    // Stored before Refresh, which derives the size of a pixel from it. The call is virtual, so a
    // derived class's Refresh runs too.
    m_units = units;
    Refresh();
}

void TZor_PrinterPageProperties::Refresh()
{
    const TPrinterMetrics metrics = PlatformPrinter::Current().Metrics();
    // Leaving before the first assignment keeps the previous snapshot whole.
    if (metrics.PixelsPerInchX <= 0 || metrics.PixelsPerInchY <= 0)
        return;
    m_offsetLeft = metrics.OffsetLeft;
    m_offsetTop = metrics.OffsetTop;
    m_physicalWidth = metrics.PhysicalWidth;
    m_physicalHeight = metrics.PhysicalHeight;
    m_printableWidth = metrics.PrintableWidth;
    m_printableHeight = metrics.PrintableHeight;
    // A sheet 5100 pixels wide with 4800 printable and 150 on the left leaves 150 on the right.
    m_offsetRight = m_physicalWidth - m_printableWidth - m_offsetLeft;
    m_offsetBottom = m_physicalHeight - m_printableHeight - m_offsetTop;
    m_pixelsPerInchX = metrics.PixelsPerInchX;
    m_pixelsPerInchY = metrics.PixelsPerInchY;
    if (m_units == TPrintUnits::Inches || m_units == TPrintUnits::Millimetres) {
        m_unitsPerPixelX = UnitsPerInch() / m_pixelsPerInchX;
        m_unitsPerPixelY = UnitsPerInch() / m_pixelsPerInchY;
    } else {
        m_unitsPerPixelX = 1.0L;
        m_unitsPerPixelY = 1.0L;
    }
}

qint32 TZor_PrinterPageProperties::RoundPixels(long double value)
{
    if (std::isnan(value))
        return 0;
    constexpr long double lowest = std::numeric_limits<qint32>::min();
    constexpr long double highest = std::numeric_limits<qint32>::max();
    // The ends are tested before the cast, because converting a value outside the 32-bit range is
    // undefined; infinities end here too.
    if (value <= lowest)
        return std::numeric_limits<qint32>::min();
    if (value >= highest)
        return std::numeric_limits<qint32>::max();
    long double whole = std::floor(value);
    const long double fraction = value - whole;
    // On an exact half, an odd floor moves up and an even one stays: 2.5 gives 2, 3.5 gives 4, and
    // -2.5 has floor -3 and gives -2.
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0))
        whole += 1.0L;
    return static_cast<qint32>(whole);
}

long double TZor_PrinterPageProperties::UnitsPerInch() const
{
    return m_units == TPrintUnits::Millimetres ? 25.4L : 1.0L;
}

long double TZor_PrinterPageProperties::ToUnits(qint32 pixels, qint32 pixelsPerInch, long double unitsPerPixel) const
{
    const bool physical = m_units == TPrintUnits::Inches || m_units == TPrintUnits::Millimetres;
    // At 600 pixels per inch, 150 pixels are 0.25 inch or 6.35 mm, and ToPixels turns either back
    // into 150.
    if (physical && pixelsPerInch > 0)
        return static_cast<long double>(pixels) / pixelsPerInch * UnitsPerInch();
    return pixels * unitsPerPixel;
}

qint32 TZor_PrinterPageProperties::ToPixels(long double value, qint32 pixelsPerInch, long double unitsPerPixel) const
{
    const bool physical = m_units == TPrintUnits::Inches || m_units == TPrintUnits::Millimetres;
    if (physical && pixelsPerInch > 0)
        return RoundPixels(value / UnitsPerInch() * pixelsPerInch);
    // The divisor cannot be zero: it starts at 1, and Refresh sets it to 1 or to a positive
    // quotient.
    return RoundPixels(value / unitsPerPixel);
}
