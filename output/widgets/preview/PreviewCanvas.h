// The surface of a previewed page: an image the size of the page on the
// screen. Ink reaches it only while a page is being drawn; the page canvas
// that speaks to it lives as long as the preview, across sizes.
#pragma once

#include "PageCanvas.h"

#include <QImage>
#include <QPainter>

#include <memory>

class TPreviewCanvas : public IPageCanvas {
public:
    TPreviewCanvas() = default;
    ~TPreviewCanvas() override;
    TPreviewCanvas(const TPreviewCanvas &) = delete;
    TPreviewCanvas &operator=(const TPreviewCanvas &) = delete;

    // A new white image of that size; an empty size (or one the memory
    // cannot hold) leaves no image. False then.
    bool Resize(QSize size);
    const QImage &Image() const { return m_image; }

    // Opens the image for drawing until EndDraw; without an image nothing
    // is drawn.
    void BeginDraw();
    void EndDraw();

    QSize Size() const override { return m_image.size(); }
    bool IsPrinter() const override { return false; }
    void Clear(TColor brush) override;
    void Line(QPoint from, QPoint to, const TPagePen &pen) override;
    void Frame(const QRect &rect, const TPagePen &pen) override;
    void Text(const TCanvasText &text, qreal canvasPerPrinterX, qreal canvasPerPrinterY,
              int printerDpiY) override;

private:
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<TPainterCanvas> m_canvas;
};
