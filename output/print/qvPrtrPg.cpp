/*
 * Turns page coordinates in inches, millimetres or pixels into drawing on a canvas, which may be
 * the printer or a preview of another size. Text is always measured and broken in printer pixels
 * and only then scaled to the canvas, so a preview breaks lines where the printer does. Widths
 * pass through a remembering layer over the real font metrics, and both layers must be emptied
 * when the resolution changes. With ink off the same calls still measure and move the pen but draw
 * nothing.
 */
#include "qvPrtrPg.h"

#include "PageTextWrap.h"
#include "PlatformPrinter.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr long double MillimetresPerInch = 25.4L;

// Right minus left, 0 when negative, in 32 bits whatever the edges.
int WidthBetween(int left, int right)
{
    // The subtraction runs in 64 bits because two int edges far apart can differ by more than an
    // int holds.
    return static_cast<int>(std::clamp<qint64>(qint64(right) - left, 0, std::numeric_limits<int>::max()));
}

QString WithoutTrailingBlanks(const QString &text, const TTextLine &line)
{
    int end = line.End();
    while (end > line.Start && text.at(end - 1) == u' ')
        --end;
    return text.mid(line.Start, end - line.Start);
}

} // namespace

// ---------------------------------------------------------------------------

TPrinterTextMetrics::TPrinterTextMetrics(int dpiX, int dpiY) : m_image(1, 1, QImage::Format_ARGB32)
{
    // The one-pixel image is never drawn on; it only carries the resolution that QFontMetricsF
    // measures for.
    SetResolution(dpiX, dpiY);
}

bool TPrinterTextMetrics::SetResolution(int dpiX, int dpiY)
{
    dpiX = std::clamp(dpiX, 1, 100000);
    dpiY = std::clamp(dpiY, 1, 100000);
    // QImage keeps its resolution in dots per metre: 600 dpi becomes 600 / 0.0254, rounded to
    // 23622.
    const int mx = static_cast<int>(std::lround(dpiX / 0.0254));
    const int my = static_cast<int>(std::lround(dpiY / 0.0254));
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    if (mx == m_image.dotsPerMeterX() && my == m_image.dotsPerMeterY())
        return false;
    m_image.setDotsPerMeterX(mx);
    m_image.setDotsPerMeterY(my);
    // The kept metrics were built for the old resolution, and m_last points into the cache, so
    // both go together. The true result tells the caller to drop the widths it remembers as well.
    m_cache.clear();
    m_last = nullptr;
    return true;
}

const QFontMetricsF &TPrinterTextMetrics::MetricsOf(const QFont &font) const
{
    // Most calls measure in the font of the call before.
    if (m_last && m_lastFont == font)
        return *m_last;
    const QString key = font.key();
    auto it = m_cache.find(key);
    // The cache holds pointers, so m_last stays valid when further fonts are added, until
    // SetResolution clears the cache.
    if (it == m_cache.end())
        it = m_cache.emplace(key, std::make_unique<QFontMetricsF>(font, &m_image)).first;
    m_lastFont = font;
    m_last = it->second.get();
    return *m_last;
}

int TPrinterTextMetrics::TextWidth(const QFont &font, const QString &text) const
{
    // The advance of the whole text is rounded once, so it can differ from the sum of its
    // characters' rounded widths.
    return static_cast<int>(std::lround(MetricsOf(font).horizontalAdvance(text)));
}

int TPrinterTextMetrics::TextHeight(const QFont &font) const
{
    return static_cast<int>(std::lround(MetricsOf(font).height()));
}

// ---------------------------------------------------------------------------

TRememberedTextMetrics::TFontWidths &TRememberedTextMetrics::WidthsOf(const QFont &font) const
{
    // The last font is tried first, then the list is searched in order. The lookup changes these
    // members without a lock, so one object must not be used by two threads at once.
    if (m_last && m_last->Font == font)
        return *m_last;
    auto it = std::find_if(m_fonts.begin(), m_fonts.end(), [&font](const auto &f) { return f->Font == font; });
    if (it == m_fonts.end()) {
        m_fonts.push_back(std::make_unique<TFontWidths>());
        m_fonts.back()->Font = font;
        it = m_fonts.end() - 1;
    }
    m_last = it->get();
    return *m_last;
}

int TRememberedTextMetrics::TextWidth(const QFont &font, const QString &text) const
{
    // Long texts go straight to the source, neither looked up nor kept.
    if (text.size() > LongestKept)
        return m_source->TextWidth(font, text);
    TFontWidths &widths = WidthsOf(font);
    const auto found = widths.Widths.constFind(text);
    if (found != widths.Widths.cend())
        return *found;
    const int width = m_source->TextWidth(font, text);
    // When the store is full everything is dropped at once. That destroys the entry widths refers
    // to, so the insert below has to look the font up again.
    if (m_kept >= MostKept)
        Clear();
    WidthsOf(font).Widths.insert(text, width);
    ++m_kept;
    return width;
}

int TRememberedTextMetrics::TextHeight(const QFont &font) const
{
    TFontWidths &widths = WidthsOf(font);
    // A negative height marks a font whose height has not been measured yet.
    if (widths.Height < 0)
        widths.Height = m_source->TextHeight(font);
    return widths.Height;
}

void TRememberedTextMetrics::Clear() const
{
    m_fonts.clear();
    m_last = nullptr;
    m_kept = 0;
}

// ---------------------------------------------------------------------------

TQv_PrinterPage::TQv_PrinterPage(IPageCanvas &canvas, std::shared_ptr<ITextMetrics> metrics)
    : m_canvas(canvas), m_metrics(std::move(metrics))
{
    if (!m_metrics) {
        auto own = std::make_shared<TPrinterTextMetrics>();
        // Set only when the page made the metrics itself. It lets the page follow the printer's
        // resolution and lets ManyTexts build equal metrics on other threads; m_metrics keeps the
        // object alive.
        m_ownMetrics = own.get();
        m_metrics = std::move(own);
    }
    m_measure = std::make_unique<TRememberedTextMetrics>(m_metrics);
    m_current = m_font;
    ReadPrinterMetrics();
}

void TQv_PrinterPage::SetUnits(TPrintUnits units)
{
    if (units == m_units)
        return;
    m_units = units;
    UpdateScale();
}

void TQv_PrinterPage::ReadPrinterMetrics()
{
    TZor_PrinterPageProperties props; // pixels
    m_offsetX = props.OffsetLeft();
    m_offsetY = props.OffsetTop();
    m_dpiX = props.PixelsPerInchX();
    m_dpiY = props.PixelsPerInchY();
    // Remembered widths are dropped only when the resolution really changed. Metrics handed in by
    // the caller are left at their own resolution.
    if (m_ownMetrics && m_dpiX > 0 && m_dpiY > 0 && m_ownMetrics->SetResolution(m_dpiX, m_dpiY))
        m_measure->Clear();
    UpdateScale();
}

void TQv_PrinterPage::UpdateScale()
{
    TZor_PrinterPageProperties props;
    m_sheetWidth = props.PhysicalWidth();
    m_sheetHeight = props.PhysicalHeight();
    // Printer pixels in one unit: at 600 dpi this is 600 for inches, about 23.6 for millimetres
    // and 1 for pixels.
    const auto measure = [this](qint32 dpi) -> long double {
        switch (m_units) {
        case TPrintUnits::Inches: return dpi;
        case TPrintUnits::Millimetres: return dpi / MillimetresPerInch;
        case TPrintUnits::Pixels: break;
        }
        return 1.0L;
    };
    m_measureScaleX = measure(props.PixelsPerInchX());
    m_measureScaleY = measure(props.PixelsPerInchY());
    // Other methods divide by these scales, so a missing resolution must not leave them at 0.
    if (m_measureScaleX <= 0)
        m_measureScaleX = 1.0L;
    if (m_measureScaleY <= 0)
        m_measureScaleY = 1.0L;
    if (m_canvas.IsPrinter() || m_sheetWidth <= 0 || m_sheetHeight <= 0) {
        m_scaleX = m_measureScaleX;
        m_scaleY = m_measureScaleY;
        return;
    }
    const QSize size = m_canvas.Size();
    // Canvas pixels in one unit. A sheet 5100 printer pixels wide shown 850 wide at 600 dpi gives
    // 850 / 5100 * 600 = 100 canvas pixels an inch. On the printer, or without a sheet size, both
    // scales are equal.
    m_scaleX = static_cast<long double>(size.width()) / m_sheetWidth * m_measureScaleX;
    m_scaleY = static_cast<long double>(size.height()) / m_sheetHeight * m_measureScaleY;
}

void TQv_PrinterPage::SetFont(const QFont &font)
{
    m_font = font;
    // The style is read back from the font so that a later SetFontStyle compares with what is
    // really in use.
    m_style = (font.bold() ? fsBold : 0u) | (font.italic() ? fsItalic : 0u) | (font.underline() ? fsUnderline : 0u) |
              (font.strikeOut() ? fsStrikeOut : 0u);
    UpdateCurrentFont();
}

void TQv_PrinterPage::SetFontSize(int points)
{
    // A size of 0 or less is ignored and the current size stays.
    if (points <= 0 || m_font.pointSize() == points)
        return;
    m_font.setPointSize(points);
    UpdateCurrentFont();
}

void TQv_PrinterPage::SetFontStyle(TFontStyles style)
{
    if (style == m_style)
        return;
    m_style = style;
    UpdateCurrentFont();
}

void TQv_PrinterPage::UpdateCurrentFont()
{
    // m_font keeps the font as set and m_style decides the four attributes; m_current combines
    // them and is what text is measured and drawn with.
    m_current = m_font;
    m_current.setBold((m_style & fsBold) != 0);
    m_current.setItalic((m_style & fsItalic) != 0);
    m_current.setUnderline((m_style & fsUnderline) != 0);
    m_current.setStrikeOut((m_style & fsStrikeOut) != 0);
}

QFont TQv_PrinterPage::CanvasFont() const
{
    QFont font = m_current;
    if (m_canvas.IsPrinter() || m_dpiY <= 0)
        return font;
    // The units cancel out in canvasPerPrinter. 12 points at 600 dpi are 100 printer pixels, and
    // on a canvas at a sixth of that scale the font gets 17 pixels. Qt needs a pixel size above 0,
    // hence the lower limit of 1.
    const long double printerPixels = font.pointSizeF() * m_dpiY / 72.0L;
    const long double canvasPerPrinter = m_scaleY / m_measureScaleY;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(printerPixels * canvasPerPrinter))));
    return font;
}

int TQv_PrinterPage::CanvasX(long double x) const
{
    return TZor_PrinterPageProperties::RoundPixels(m_scaleX * x);
}

int TQv_PrinterPage::CanvasY(long double y) const
{
    return TZor_PrinterPageProperties::RoundPixels(m_scaleY * y);
}

int TQv_PrinterPage::PrinterX(long double x) const
{
    return TZor_PrinterPageProperties::RoundPixels(m_measureScaleX * x);
}

int TQv_PrinterPage::PrinterY(long double y) const
{
    return TZor_PrinterPageProperties::RoundPixels(m_measureScaleY * y);
}

void TQv_PrinterPage::ClearPage()
{
    if (m_ink)
        m_canvas.Clear(m_brushColor);
}

void TQv_PrinterPage::MoveTo(long double x, long double y)
{
    // Kept in canvas pixels, so a change of units before LineTo does not move the starting point.
    m_penPos = QPoint(CanvasX(x), CanvasY(y));
}

void TQv_PrinterPage::LineTo(long double x, long double y)
{
    const QPoint to(CanvasX(x), CanvasY(y));
    if (m_ink)
        m_canvas.Line(m_penPos, to, m_pen);
    // The pen moves with ink off too, so a layout pass leaves it where a drawing pass would.
    m_penPos = to;
}

void TQv_PrinterPage::FrameRect(const TPageRect &rect)
{
    if (!m_ink)
        return;
    const QPoint topLeft(CanvasX(rect.Left), CanvasY(rect.Top));
    const QPoint bottomRight(CanvasX(rect.Right), CanvasY(rect.Bottom));
    // A QRect made from two corner points includes both of them.
    m_canvas.Frame(QRect(topLeft, bottomRight), m_pen);
}

std::vector<TTextLine> TQv_PrinterPage::WrappedLines(const QString &text, int width) const
{
    return PageTextWrap::Lines(*m_measure, m_current, text, width);
}

long double TQv_PrinterPage::DrawTextInRect(const QString &text, const TPageRect &rect, TDrawFormat format)
{
    if (text.isEmpty())
        return 0;
    // Printer pixels, not canvas pixels: the lines have to break alike on the printer and in a
    // preview.
    const int left = PrinterX(rect.Left);
    const int right = PrinterX(rect.Right);
    const int top = PrinterY(rect.Top);
    const int bottom = PrinterY(rect.Bottom);
    std::vector<TTextLine> lines;
    if (HasFormat(format, TDrawFormat::WordBreak)) {
        lines = WrappedLines(text, WidthBetween(left, right));
    } else {
        // PageTextWrap::Lines drops the empty line after a final break by itself; this path has to
        // do it separately.
        lines = TextMetrics::LayoutLines(*m_measure, m_current, text, 0, TWrapMode::NoWrap);
        PageTextWrap::DropLineAfterFinalBreak(lines, text);
    }
    const int lineHeight = m_measure->TextHeight(m_current);
    if (m_ink) {
        TCanvasText drawn;
        drawn.Text = text;
        drawn.Rect = QRectF(QPointF(left, top), QPointF(right, bottom));
        drawn.Format = format;
        drawn.Font = m_current;
        drawn.Color = m_fontColor;
        drawn.Background = m_brushColor;
        for (size_t i = 0; i < lines.size(); ++i) {
            const qint64 lineTop = top + static_cast<qint64>(i) * lineHeight;
            // A line below the rectangle is cut off, as the platform clips.
            if (i > 0 && lineTop + lineHeight > bottom)
                break;
            drawn.Lines.push_back({WithoutTrailingBlanks(text, lines[i]),
                                   QRectF(left, static_cast<qreal>(lineTop), qreal(right) - left, lineHeight)});
        }
        // The units cancel out here, leaving the factor from printer to canvas pixels; it is 1 on
        // the printer.
        const long double canvasPerPrinterX = m_scaleX / m_measureScaleX;
        const long double canvasPerPrinterY = m_scaleY / m_measureScaleY;
        m_canvas.Text(drawn, static_cast<qreal>(canvasPerPrinterX), static_cast<qreal>(canvasPerPrinterY),
                      m_dpiY > 0 ? m_dpiY : 96);
    }
    // Counts all lines, also those cut off or not drawn because ink is off, so a caller learns the
    // height the text needs.
    return static_cast<long double>(lines.size()) * lineHeight / m_measureScaleY;
}

long double TQv_PrinterPage::TextWidth(const QString &text) const
{
    return m_measure->TextWidth(m_current, text) / m_measureScaleX;
}

long double TQv_PrinterPage::TextHeight(const QString &) const
{
    // The height of one line in the current font; the text itself has no influence.
    return m_measure->TextHeight(m_current) / m_measureScaleY;
}

long double TQv_PrinterPage::WrappedTextHeight(const QString &text, const TPageRect &rect) const
{
    // Only the left and right edges matter. Width and breaking are the same as in DrawTextInRect
    // with WordBreak, so the height measured here is the height it returns.
    const int width = WidthBetween(PrinterX(rect.Left), PrinterX(rect.Right));
    const auto lines = WrappedLines(text, width);
    return static_cast<long double>(lines.size()) * m_measure->TextHeight(m_current) / m_measureScaleY;
}

// The result refers to the page's m_measure and must not outlive the page.
TParallelMeasure TQv_PrinterPage::ManyTexts() const
{
    // Only the page's own metrics can be made again on other threads.
    return m_ownMetrics ? TParallelMeasure(*m_measure, m_ownMetrics->DpiX(), m_ownMetrics->DpiY())
                        : TParallelMeasure(*m_measure);
}

long double TQv_PrinterPage::WidestText(const std::vector<QString> &texts) const
{
    // The widest is found in whole printer pixels and converted to units once; an empty list gives
    // 0.
    int widest = 0;
    for (const int width : ManyTexts().Widths(m_current, texts))
        widest = std::max(widest, width);
    return widest / m_measureScaleX;
}

std::vector<long double> TQv_PrinterPage::WrappedTextHeights(const std::vector<QString> &texts,
                                                             const TPageRect &rect) const
{
    const int width = WidthBetween(PrinterX(rect.Left), PrinterX(rect.Right));
    // The line height is the same for all texts and is measured once. The heights come back in the
    // order of the texts, each as WrappedTextHeight would give it.
    const int line = m_measure->TextHeight(m_current);
    std::vector<long double> heights;
    heights.reserve(texts.size());
    for (const int count : ManyTexts().LineCounts(m_current, texts, width))
        heights.push_back(static_cast<long double>(count) * line / m_measureScaleY);
    return heights;
}
