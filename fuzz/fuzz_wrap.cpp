// Word-broken text on the page canvas: any text in any width is measured
// and drawn in lines that return, cover the text in order, and are no
// wider than the width unless they hold a single word.
#include "FuzzSupport.h"

#include "PageCanvas.h"
#include "PlatformPrinter.h"
#include "qvPrtrPg.h"

using namespace Fuzz;

namespace {

// Keeps the text last drawn.
class TKeptCanvas : public IPageCanvas {
public:
    QSize Size() const override { return QSize(5100, 6600); }
    bool IsPrinter() const override { return true; }
    void Clear(TColor) override {}
    void Line(QPoint, QPoint, const TPagePen &) override {}
    void Frame(const QRect &, const TPagePen &) override {}
    void Text(const TCanvasText &text, qreal, qreal, int) override { Last = text; }
    TCanvasText Last;
};

bool IsBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartGuiApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange(-50, 2000);
    const QString text = ConsumeText(in, 4000);
    constexpr int CharWidth = 10;
    constexpr int LineHeight = 13;
    TKeptCanvas canvas;
    TQv_PrinterPage page(canvas, std::make_shared<TFixedTextMetrics>(CharWidth, LineHeight));
    const TPageRect rect{100, 0, 100.0L + width, 0};
    const long double height = page.WrappedTextHeight(text, rect);
    const auto lines = page.WrappedLines(text, std::max(width, 0));
    Check(height == static_cast<long double>(lines.size()) * LineHeight, "height is lines times line height");
    Check(text.isEmpty() == lines.empty(), "only an empty text has no lines");

    // In order, covering every character that is not a line break or a
    // blank ending a line.
    int at = 0;
    for (const TTextLine &line : lines) {
        Check(line.Start >= at && line.End() <= text.size(), "lines in order inside the text");
        for (int i = at; i < line.Start; ++i)
            Check(IsBreak(text.at(i)), "only line breaks between lines", text);
        const QString shown = text.mid(line.Start, line.Length);
        QString visible = shown;
        while (visible.endsWith(u' '))
            visible.chop(1);
        const bool oneWord = !visible.contains(u' ');
        Check(visible.size() * CharWidth <= std::max(width, 0) || oneWord, "no line wider than the width", shown);
        at = line.End();
    }
    for (int i = at; i < text.size(); ++i)
        Check(IsBreak(text.at(i)), "the text is covered to its end", text);

    // Drawn in exactly the measured lines.
    const TPageRect drawRect{rect.Left, 0, rect.Right, height};
    page.DrawTextInRect(text, drawRect, TDrawFormat::NoPrefix | TDrawFormat::WordBreak);
    if (!text.isEmpty())
        Check(canvas.Last.Lines.size() == lines.size(), "drawn lines are the measured lines");
    return 0;
}
