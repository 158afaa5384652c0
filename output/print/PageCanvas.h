// The surface a printed page is drawn on: the printer or a preview image
// through QPainter, or a recording in tests. The page canvas (qvPrtrPg)
// converts page units to canvas pixels and lays text out before it gets
// here; a canvas only puts ink where it is told.
#pragma once

#include "ColorLib.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <vector>

class QPainter;

// The formats of DrawTextInRect; left aligned when neither Center nor Right.
enum class TDrawFormat : unsigned {
    None = 0,
    NoPrefix = 1,  // "&" is an ordinary character
    WordBreak = 2, // lines break at blanks to fit the rectangle's width
    Center = 4,
    Right = 8,
};

constexpr TDrawFormat operator|(TDrawFormat a, TDrawFormat b)
{
    return static_cast<TDrawFormat>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFormat(TDrawFormat set, TDrawFormat flag)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

enum class TPenStyle : quint8 { Solid, DashDot };

struct TPagePen {
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
    TColor Color = clBlack;
};

// One line of a drawn text: its characters and where they go, in printer
// pixels.
struct TCanvasTextLine {
    QString Text;
    QRectF Rect;
};

// One DrawTextInRect: the text as given with its laid-out lines, the font
// measured at the printer's resolution, its colours and format.
struct TCanvasText {
    QString Text;
    QRectF Rect; // printer pixels
    TDrawFormat Format = TDrawFormat::None;
    QFont Font;
    TColor Color = clBlack;
    TColor Background = clWhite;
    std::vector<TCanvasTextLine> Lines;
};

class IPageCanvas {
public:
    virtual ~IPageCanvas() = default;
    // The drawing area in canvas pixels: the whole sheet.
    virtual QSize Size() const = 0;
    virtual bool IsPrinter() const = 0;
    virtual void Clear(TColor brush) = 0;
    // In canvas pixels.
    virtual void Line(QPoint from, QPoint to, const TPagePen &pen) = 0;
    virtual void Frame(const QRect &rect, const TPagePen &pen) = 0;
    // In printer pixels; canvasPerPrinterX and Y are the canvas pixels of one
    // printer pixel, printerDpiY the resolution the font was measured at.
    virtual void Text(const TCanvasText &text, qreal canvasPerPrinterX, qreal canvasPerPrinterY,
                      int printerDpiY) = 0;
};

// A canvas over an active QPainter of the printer (its origin at the
// sheet's corner, full-page mode) or of a preview image.
class TPainterCanvas : public IPageCanvas {
public:
    // The painter is not owned; size is the sheet in the device's pixels.
    TPainterCanvas(QPainter &painter, QSize size, bool printer)
        : m_painter(painter), m_size(size), m_printer(printer) {}

    QSize Size() const override { return m_size; }
    bool IsPrinter() const override { return m_printer; }
    void Clear(TColor brush) override;
    void Line(QPoint from, QPoint to, const TPagePen &pen) override;
    void Frame(const QRect &rect, const TPagePen &pen) override;
    void Text(const TCanvasText &text, qreal canvasPerPrinterX, qreal canvasPerPrinterY,
              int printerDpiY) override;

private:
    // Lines are drawn in canvas pixels, text in printer pixels.
    void Unscale();

    QPainter &m_painter;
    QSize m_size;
    bool m_printer;
    bool m_scaled = false;
    bool m_hasFont = false;
    QFont m_sourceFont;
    int m_fontDpi = 0;
};
