/*
 * Keeps a page image and lends it a painter between BeginDraw and EndDraw. Drawing calls are
 * forwarded while that pair is open and otherwise dropped. Resize must come first, since without
 * an image BeginDraw opens nothing.
 */
#include "PreviewCanvas.h"

namespace {

// Larger than any sheet at a screen's resolution; keeps a damaged page
// size from asking for gigabytes.
constexpr int LargestSide = 16384;

} // namespace

TPreviewCanvas::~TPreviewCanvas()
{
    EndDraw();
}

bool TPreviewCanvas::Resize(QSize size)
{
    // A painter must not stay active on an image that is about to be replaced.
    EndDraw();
    if (size.width() <= 0 || size.height() <= 0 || size.width() > LargestSide || size.height() > LargestSide) {
        m_image = QImage();
        return false;
    }
    // An image of unchanged size is kept and only refilled with white.
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_RGB32);
    if (m_image.isNull())
        return false;
    m_image.fill(Qt::white);
    return true;
}

void TPreviewCanvas::BeginDraw()
{
    EndDraw();
    if (m_image.isNull())
        return;
    m_painter = std::make_unique<QPainter>(&m_image);
    m_canvas = std::make_unique<TPainterCanvas>(*m_painter, m_image.size(), false);
}

void TPreviewCanvas::EndDraw()
{
    // The canvas was built on the painter, so it goes before the painter does.
    m_canvas.reset();
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

void TPreviewCanvas::Clear(TColor brush)
{
    if (m_canvas)
        m_canvas->Clear(brush);
}

void TPreviewCanvas::Line(QPoint from, QPoint to, const TPagePen &pen)
{
    if (m_canvas)
        m_canvas->Line(from, to, pen);
}

void TPreviewCanvas::Frame(const QRect &rect, const TPagePen &pen)
{
    if (m_canvas)
        m_canvas->Frame(rect, pen);
}

void TPreviewCanvas::Text(const TCanvasText &text, qreal canvasPerPrinterX, qreal canvasPerPrinterY,
                          int printerDpiY)
{
    if (m_canvas)
        m_canvas->Text(text, canvasPerPrinterX, canvasPerPrinterY, printerDpiY);
}
