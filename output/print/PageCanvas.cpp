/*
 * Draws a page through a QPainter in two coordinate systems: lines, frames and the sheet's fill in
 * canvas pixels, text in printer pixels under a scaling transform. Text turns the transform on and
 * leaves it on for the next text; the other drawing methods drop it first through Unscale. The
 * painter's font is also kept between texts, until the source font or the printer resolution
 * changes.
 */
#include "PageCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>

namespace {

QPen ToQPen(const TPagePen &pen)
{
    QPen qpen(ColorLib::ToQColor(pen.Color));
    // Width 0 would be Qt's cosmetic pen, so widths below 1 become 1.
    qpen.setWidth(std::max(pen.Width, 1));
    qpen.setStyle(pen.Style == TPenStyle::DashDot ? Qt::DashDotLine : Qt::SolidLine);
    qpen.setCapStyle(Qt::FlatCap);
    return qpen;
}

} // namespace

void TPainterCanvas::Clear(TColor brush)
{
    Unscale();
    m_painter.fillRect(QRect(QPoint(0, 0), m_size), ColorLib::ToQColor(brush));
}

void TPainterCanvas::Unscale()
{
    if (m_scaled) {
        m_painter.resetTransform();
        m_scaled = false;
    }
}

void TPainterCanvas::Line(QPoint from, QPoint to, const TPagePen &pen)
{
    Unscale();
    m_painter.setPen(ToQPen(pen));
    m_painter.drawLine(from, to);
}

void TPainterCanvas::Frame(const QRect &rect, const TPagePen &pen)
{
    Unscale();
    m_painter.setPen(ToQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(rect);
}

void TPainterCanvas::Text(const TCanvasText &text, qreal canvasPerPrinterX, qreal canvasPerPrinterY,
                          int printerDpiY)
{
    if (text.Lines.empty())
        return;
    if (!m_scaled) {
        m_painter.setTransform(QTransform::fromScale(canvasPerPrinterX, canvasPerPrinterY));
        m_scaled = true;
    }
    // Printer pixels are the painter's units now: the font is made as large
    // in them as it was measured at the printer's resolution.
    if (!m_hasFont || !(text.Font == m_sourceFont) || printerDpiY != m_fontDpi) {
        QFont font = text.Font;
        const int deviceDpi = m_painter.device() ? m_painter.device()->logicalDpiY() : printerDpiY;
        // With 10 points, 600 printer dpi and 96 device dpi the font becomes 62.5 points, about 83
        // units high, as 10 points are at 600 dpi. A font sized in pixels reports -1 here and
        // keeps its size.
        if (deviceDpi > 0 && printerDpiY > 0 && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * printerDpiY / deviceDpi);
        m_painter.setFont(font);
        // Kept as given for the comparison above, since the painter holds the resized font.
        m_sourceFont = text.Font;
        m_fontDpi = printerDpiY;
        m_hasFont = true;
    }
    const QFont &font = m_painter.font();
    m_painter.setPen(ColorLib::ToQColor(text.Color));
    int align = Qt::AlignLeft;
    if (HasFormat(text.Format, TDrawFormat::Center))
        align = Qt::AlignHCenter;
    else if (HasFormat(text.Format, TDrawFormat::Right))
        align = Qt::AlignRight;
    const QColor background = ColorLib::ToQColor(text.Background);
    const bool fill = background != Qt::white;
    const QFontMetricsF metrics(font, m_painter.device());
    for (const TCanvasTextLine &line : text.Lines) {
        if (fill) {
            // The fill is as wide as the text, at most the line, and follows its alignment: 40
            // units centred in 100 start at 30.
            const qreal w = std::min(metrics.horizontalAdvance(line.Text), line.Rect.width());
            qreal x = line.Rect.left();
            if (align == Qt::AlignRight)
                x = line.Rect.right() - w;
            else if (align == Qt::AlignHCenter)
                x = line.Rect.left() + (line.Rect.width() - w) / 2;
            m_painter.fillRect(QRectF(x, line.Rect.top(), w, line.Rect.height()), background);
        }
        m_painter.drawText(line.Rect, align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, line.Text);
    }
}
