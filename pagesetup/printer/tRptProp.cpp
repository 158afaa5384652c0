/*
 * Holds a report's margins in device pixels and keeps each at least as wide as the printer's
 * unprintable strip on that side. Setters convert from the caller's units, and Refresh rescales
 * the margins so that their physical size survives a change of resolution. Orientation is handed
 * to the shared current printer.
 */
#include "tRptProp.h"

#include "PlatformPrinter.h"

#include <algorithm>

namespace {

const QString Portrait = QStringLiteral("Portrait");
const QString Landscape = QStringLiteral("Landscape");

qint32 Rescale(qint32 pixels, qint32 newPixelsPerInch, qint32 oldPixelsPerInch)
{
    // Widening before the multiplication avoids 32-bit overflow; 300 pixels going from 600 to 1200
    // per inch become 600. The old resolution must not be zero.
    return TZor_PrinterPageProperties::RoundPixels(static_cast<long double>(pixels) * newPixelsPerInch /
                                                   oldPixelsPerInch);
}

} // namespace

TZor_ReportProperties::TZor_ReportProperties()
{
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPointSize(10);
    // The base constructor has read the printer but cannot reach this class's Refresh, so the
    // minimums are applied here.
    EnforceMinimumMargins();
}

void TZor_ReportProperties::SetUnits(TPrintUnits units)
{
    if (units == Units())
        return;
    TZor_PrinterPageProperties::SetUnits(units);
    EnforceMinimumMargins();
}

void TZor_ReportProperties::Refresh()
{
    // Saved first, because the base Refresh overwrites them. Zero means no earlier reading, and
    // the margins are then left unscaled.
    const qint32 oldX = PixelsPerInchX();
    const qint32 oldY = PixelsPerInchY();
    TZor_PrinterPageProperties::Refresh();
    if (oldX != 0) {
        m_leftMargin = Rescale(m_leftMargin, PixelsPerInchX(), oldX);
        m_rightMargin = Rescale(m_rightMargin, PixelsPerInchX(), oldX);
    }
    if (oldY != 0) {
        m_topMargin = Rescale(m_topMargin, PixelsPerInchY(), oldY);
        m_bottomMargin = Rescale(m_bottomMargin, PixelsPerInchY(), oldY);
    }
    // Comes after rescaling, since the new printer's strips may be wider than the scaled margins.
    EnforceMinimumMargins();
}

void TZor_ReportProperties::SetLeftMargin(long double value)
{
    // At 600 pixels per inch, 0.1 inch is 60 pixels; with a strip of 150 the margin becomes 150.
    m_leftMargin = std::max(ToPixelsX(value), OffsetLeft());
}

void TZor_ReportProperties::SetRightMargin(long double value)
{
    m_rightMargin = std::max(ToPixelsX(value), OffsetRight());
}

void TZor_ReportProperties::SetTopMargin(long double value)
{
    m_topMargin = std::max(ToPixelsY(value), OffsetTop());
}

void TZor_ReportProperties::SetBottomMargin(long double value)
{
    m_bottomMargin = std::max(ToPixelsY(value), OffsetBottom());
}

void TZor_ReportProperties::SetOrientation(const QString &text)
{
    if ((text != Portrait && text != Landscape) || text == m_orientation)
        return;
    m_orientation = text;
    // The stored sheet size and strips still describe the old orientation until Refresh runs.
    PlatformPrinter::Current().SetOrientation(text == Landscape ? TPageOrientation::Landscape
                                                                : TPageOrientation::Portrait);
}

void TZor_ReportProperties::ApplyOrientation()
{
    if (m_orientation == Portrait)
        PlatformPrinter::Current().SetOrientation(TPageOrientation::Portrait);
    else if (m_orientation == Landscape)
        PlatformPrinter::Current().SetOrientation(TPageOrientation::Landscape);
    // Runs after the orientation is set, so that the new sheet size is read; it runs even when
    // neither name matched.
    Refresh();
}

void TZor_ReportProperties::EnforceMinimumMargins()
{
    // Margins are only raised here, so one widened for a printer does not shrink back when the
    // strip narrows.
    m_leftMargin = std::max(m_leftMargin, OffsetLeft());
    m_rightMargin = std::max(m_rightMargin, OffsetRight());
    m_topMargin = std::max(m_topMargin, OffsetTop());
    m_bottomMargin = std::max(m_bottomMargin, OffsetBottom());
}
