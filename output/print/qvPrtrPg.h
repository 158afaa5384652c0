// qvPrtrPg: the page canvas the page renderers draw on, on the printer or
// on a preview image.
#pragma once

#include "FontStyles.h"
#include "PageCanvas.h"
#include "ParallelMeasure.h"
#include "tExtGrid_metrics.h"
#include "tPrPgPrp.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <vector>

// A rectangle in page units.
struct TPageRect {
    long double Left = 0;
    long double Top = 0;
    long double Right = 0;
    long double Bottom = 0;
};

// Text measured as the printer would: QFontMetricsF on an image that
// carries the printer's resolution, so that the preview and the paper break
// lines and pages alike.
class TPrinterTextMetrics : public ITextMetrics {
public:
    explicit TPrinterTextMetrics(int dpiX = 600, int dpiY = 600);
    // True when the resolution changed.
    bool SetResolution(int dpiX, int dpiY);
    int DpiX() const { return m_dpiX; }
    int DpiY() const { return m_dpiY; }
    int TextWidth(const QFont &font, const QString &text) const override;
    int TextHeight(const QFont &font) const override;

private:
    const QFontMetricsF &MetricsOf(const QFont &font) const;

    QImage m_image;
    int m_dpiX = 0;
    int m_dpiY = 0;
    mutable std::map<QString, std::unique_ptr<QFontMetricsF>> m_cache;
    mutable QFont m_lastFont;
    mutable const QFontMetricsF *m_last = nullptr;
};

// Remembers what another metrics measured, font by font, so that laying
// out a long job measures each distinct text once. Very long texts are not
// kept, and the store starts afresh when it grows too large.
class TRememberedTextMetrics : public ITextMetrics {
public:
    explicit TRememberedTextMetrics(std::shared_ptr<ITextMetrics> source) : m_source(std::move(source)) {}
    int TextWidth(const QFont &font, const QString &text) const override;
    int TextHeight(const QFont &font) const override;
    // Forgets everything (the source now measures differently).
    void Clear() const;
    const ITextMetrics &Source() const { return *m_source; }

    static constexpr int LongestKept = 512;
    static constexpr qsizetype MostKept = 200000;

private:
    struct TFontWidths {
        QFont Font;
        int Height = -1;
        QHash<QString, int> Widths;
    };
    TFontWidths &WidthsOf(const QFont &font) const;

    std::shared_ptr<ITextMetrics> m_source;
    mutable std::vector<std::unique_ptr<TFontWidths>> m_fonts;
    mutable TFontWidths *m_last = nullptr;
    mutable qsizetype m_kept = 0;
};

// Speaks in page units (inches, millimetres or printer pixels) counted
// from the sheet's top-left corner and maps them to the canvas: one to one
// on the printer (whose painter starts at the sheet's corner), by the ratio
// of canvas to sheet on a preview. All text is measured in printer pixels.
class TQv_PrinterPage {
public:
    // The canvas is not owned. Text is measured by the metrics given, or
    // at the current printer's resolution when none is given.
    explicit TQv_PrinterPage(IPageCanvas &canvas, std::shared_ptr<ITextMetrics> metrics = nullptr);
    TQv_PrinterPage(const TQv_PrinterPage &) = delete;
    TQv_PrinterPage &operator=(const TQv_PrinterPage &) = delete;

    TPrintUnits Units() const { return m_units; }
    void SetUnits(TPrintUnits units);
    // Reads the current printer's offsets, resolution and sheet.
    void ReadPrinterMetrics();
    // Follows a resized canvas.
    void Refresh() { UpdateScale(); }

    const QFont &Font() const { return m_font; }
    void SetFont(const QFont &font);
    // Changes the page font's size in points; the same size changes nothing.
    void SetFontSize(int points);
    void SetFontColor(TColor color) { m_fontColor = color; }
    TColor FontColor() const { return m_fontColor; }
    // The style the text is drawn and measured in.
    void SetFontStyle(TFontStyles style);
    TFontStyles FontStyle() const { return m_style; }
    // The text background.
    void SetBrushColor(TColor color) { m_brushColor = color; }
    TColor BrushColor() const { return m_brushColor; }
    TPagePen &Pen() { return m_pen; }

    // Without ink nothing reaches the canvas; measuring goes on.
    void SetInk(bool ink) { m_ink = ink; }
    bool Ink() const { return m_ink; }

    // Fills the canvas with the brush colour.
    void ClearPage();
    void MoveTo(long double x, long double y);
    void LineTo(long double x, long double y);
    // The outline of a rectangle.
    void FrameRect(const TPageRect &rect);
    // Draws the text in the rectangle; with WordBreak in exactly the lines
    // WrappedTextHeight counts. The height drawn, in page units.
    long double DrawTextInRect(const QString &text, const TPageRect &rect, TDrawFormat format);

    long double TextWidth(const QString &text) const;
    long double TextHeight(const QString &text) const;
    // Height of the text broken at blanks to the rectangle's width (Left
    // and Right only); 0 for an empty text.
    long double WrappedTextHeight(const QString &text, const TPageRect &rect) const;
    // The widest of the texts as TextWidth measures them; 0 when none.
    // Many texts are measured on several threads.
    long double WidestText(const std::vector<QString> &texts) const;
    // WrappedTextHeight of every text, many on several threads.
    std::vector<long double> WrappedTextHeights(const std::vector<QString> &texts, const TPageRect &rect) const;
    // The lines the text breaks into in a width of printer pixels.
    std::vector<TTextLine> WrappedLines(const QString &text, int width) const;

    // Page units to canvas pixels.
    int CanvasX(long double x) const;
    int CanvasY(long double y) const;

    long double ScaleX() const { return m_scaleX; }
    long double ScaleY() const { return m_scaleY; }
    long double MeasureScaleX() const { return m_measureScaleX; }
    long double MeasureScaleY() const { return m_measureScaleY; }
    qint32 PrinterOffsetX() const { return m_offsetX; }
    qint32 PrinterOffsetY() const { return m_offsetY; }
    qint32 PrinterPixelsPerInchX() const { return m_dpiX; }
    qint32 PrinterPixelsPerInchY() const { return m_dpiY; }
    bool ToPrinter() const { return m_canvas.IsPrinter(); }
    // The font as the canvas draws it: on a preview its pixel size follows
    // the scale of the sheet.
    QFont CanvasFont() const;

    const ITextMetrics &Metrics() const { return m_measure->Source(); }
    // The font measured and drawn: the page font in the style set.
    const QFont &CurrentFont() const { return m_current; }

private:
    void UpdateScale();
    void UpdateCurrentFont();
    // Measures many texts at once: on several threads with the page's own
    // metrics.
    TParallelMeasure ManyTexts() const;
    int PrinterX(long double x) const;
    int PrinterY(long double y) const;

    IPageCanvas &m_canvas;
    std::shared_ptr<ITextMetrics> m_metrics;
    std::unique_ptr<TRememberedTextMetrics> m_measure; // over m_metrics
    TPrinterTextMetrics *m_ownMetrics = nullptr; // when measuring at the printer's resolution
    TPrintUnits m_units = TPrintUnits::Pixels;
    QFont m_font;
    QFont m_current;
    TFontStyles m_style = 0;
    TColor m_fontColor = clBlack;
    TColor m_brushColor = clWhite;
    TPagePen m_pen;
    bool m_ink = true;
    QPoint m_penPos;
    long double m_scaleX = 1.0L;
    long double m_scaleY = 1.0L;
    long double m_measureScaleX = 1.0L;
    long double m_measureScaleY = 1.0L;
    qint32 m_offsetX = 0;
    qint32 m_offsetY = 0;
    qint32 m_dpiX = 0;
    qint32 m_dpiY = 0;
    qint32 m_sheetWidth = 0;
    qint32 m_sheetHeight = 0;
};
