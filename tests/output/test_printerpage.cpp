// The page canvas: page units to canvas pixels on the printer and on a
// preview, text measured at the printer's resolution, word-broken text
// measured and drawn in the same lines.
#include "FakePrinter.h"
#include "RecordingCanvas.h"
#include "qvPrtrPg.h"

#include <gtest/gtest.h>

namespace {

// A 600-dpi Letter sheet with a 50-pixel unprintable strip on the left and
// the top.
class PrinterPage : public testing::Test {
protected:
    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11, 50, 50, 50, 50)};
    PlatformPrinter::TScopedPrinter Scoped{Printer};
};

TEST_F(PrinterPage, PageUnitsReachTheCanvas)
{
    struct TCase {
        const char *name;
        QSize canvas;
        bool printer;
        long double x;
        int canvasX;
    };
    // A preview 850 wide shows 5100 printer pixels, one canvas pixel for six: 600 becomes 100 and
    // the right edge 5100 becomes 850. On the printer the units pass through unchanged.
    const TCase cases[] = {
        // The printer's painter starts at the sheet's corner: the strip is
        // not taken off again.
        {"printer", QSize(5100, 6600), true, 600, 600},
        {"printer origin", QSize(5100, 6600), true, 0, 0},
        {"preview 850 wide", QSize(850, 1100), false, 600, 100},
        {"preview right edge", QSize(850, 1100), false, 5100, 850},
    };
    for (const TCase &c : cases) {
        TRecordingCanvas canvas(c.canvas, c.printer);
        TQv_PrinterPage page(canvas);
        EXPECT_EQ(page.PrinterOffsetX(), 50) << c.name;
        EXPECT_EQ(page.CanvasX(c.x), c.canvasX) << c.name;
        // Drawing is checked as well as CanvasX, so that a line cannot land elsewhere than the
        // conversion says.
        page.MoveTo(c.x, 10);
        page.LineTo(c.x, 20);
        ASSERT_EQ(canvas.Lines.size(), 1u) << c.name;
        EXPECT_EQ(canvas.Lines[0].From.x(), c.canvasX) << c.name;
    }
}

TEST_F(PrinterPage, InchesAndMillimetresScaleToPrinterPixels)
{
    TRecordingCanvas canvas;
    TQv_PrinterPage page(canvas);
    page.SetUnits(TPrintUnits::Inches);
    EXPECT_EQ(page.CanvasX(1.0L), 600);
    page.SetUnits(TPrintUnits::Millimetres);
    // 25.4 millimetres are one inch, so both units must give the same 600 pixels; one is tried
    // across the page and the other down it.
    EXPECT_EQ(page.CanvasY(25.4L), 600);
}

TEST_F(PrinterPage, TextIsMeasuredAtThePrinterResolutionOnBothCanvases)
{
    TRecordingCanvas printerCanvas(QSize(5100, 6600), true);
    TRecordingCanvas previewCanvas(QSize(850, 1100), false);
    TQv_PrinterPage onPrinter(printerCanvas);
    TQv_PrinterPage onPreview(previewCanvas);
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    onPrinter.SetFont(font);
    onPreview.SetFont(font);
    const QString text = QStringLiteral("Total of the grand series 1,234,567.89");
    // The sizes are in page units, not canvas pixels. If they followed the canvas, a preview could
    // break lines and pages differently from the printed sheet.
    EXPECT_EQ(onPrinter.TextWidth(text), onPreview.TextWidth(text));
    EXPECT_EQ(onPrinter.TextHeight(text), onPreview.TextHeight(text));
    // 10 points at 600 dots per inch: about 83 pixels to the em.
    EXPECT_GT(onPrinter.TextHeight(text), 80);
    EXPECT_GT(onPrinter.TextWidth(text), 1000);
}

TEST_F(PrinterPage, PreviewFontFollowsTheSizeOfThePageFont)
{
    TRecordingCanvas canvas(QSize(850, 1100), false);
    TQv_PrinterPage page(canvas);
    page.SetFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int before = page.CanvasFont().pixelSize();
    // 10 points of 1/72 inch on a sheet 11 inches high drawn 1100 pixels high.
    EXPECT_EQ(before, 14);
    // Setting the same size again must change nothing. The pixel size is worked out from the
    // points: 20 / 72 * 100 is 27.8 and rounds to 28.
    page.SetFontSize(10);
    EXPECT_EQ(page.CanvasFont().pixelSize(), before);
    page.SetFontSize(20);
    EXPECT_EQ(page.CanvasFont().pixelSize(), 28);
    // On the printer the font keeps its points.
    TRecordingCanvas printer;
    TQv_PrinterPage onPrinter(printer);
    onPrinter.SetFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    EXPECT_EQ(onPrinter.CanvasFont().pointSize(), 10);
}

// Fixed metrics: 10 pixels a character, 13 a line.
class WrappedText : public PrinterPage {
protected:
    TRecordingCanvas Canvas;
    // Page refers to Canvas, so Canvas has to be declared before it.
    TQv_PrinterPage Page{Canvas, std::make_shared<TFixedTextMetrics>(10, 13)};

    // Turns the measured height back into a number of lines, at 13 pixels a line: 26 gives 2. The
    // rectangle starts at 100, so a measurement that took the right edge for the width would be
    // found out.
    int Lines(const QString &text, int width) const
    {
        const long double h = Page.WrappedTextHeight(text, TPageRect{100, 0, 100.0L + width, 0});
        return static_cast<int>(h / 13);
    }
};

TEST_F(WrappedText, CountsTheLinesOfTheText)
{
    struct TCase {
        const char *name;
        QString text;
        int width;
        int lines;
    };
    // In 80 pixels "one two" takes 70 and "three" moves down. A word that is too wide keeps one
    // line and is not split. A CR LF at the very end adds no line, one standing alone counts as
    // one, and an empty text has none.
    const TCase cases[] = {
        {"three words, room for two", QStringLiteral("one two three"), 80, 2},
        {"a word wider than the rectangle", QStringLiteral("abcdefghijkl"), 50, 1},
        {"two lines that fit", QStringLiteral("ab\r\ncd"), 100, 2},
        {"a width that holds AB and its blank", QStringLiteral("AB CDEFGHIJ"), 30, 2},
        {"blank before the last character", QStringLiteral("AB CD"), 1000, 1},
        {"ends with CR LF", QStringLiteral("AB\r\n"), 100, 1},
        {"only CR LF", QStringLiteral("\r\n"), 100, 1},
        {"empty", QString(), 100, 0},
        {"an empty line between", QStringLiteral("ab\r\n\r\ncd"), 100, 3},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.name;
}

TEST_F(WrappedText, ALongAnnotationInANarrowColumnReturns)
{
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("word ");
    // "word" is 40 wide in a column of 30, so each of the 10000 words has its own line and the
    // last blank adds none.
    EXPECT_EQ(Lines(text, 30), 10000);
}

TEST_F(WrappedText, DrawnTextOccupiesTheMeasuredLines)
{
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog\r\nand runs away");
    // The height is measured first, in a rectangle of the same width, and becomes the bottom edge,
    // so the text is drawn into exactly the room it was said to need.
    const TPageRect r{200, 300, 300, 300 + Page.WrappedTextHeight(text, TPageRect{200, 0, 300, 0})};
    const long double drawn = Page.DrawTextInRect(text, r, TDrawFormat::NoPrefix | TDrawFormat::WordBreak);
    EXPECT_EQ(drawn, r.Bottom - r.Top);
    ASSERT_EQ(Canvas.Texts.size(), 1u);
    const TCanvasText &t = Canvas.Texts[0];
    ASSERT_EQ(static_cast<long double>(t.Lines.size() * 13), drawn);
    QString joined;
    for (size_t i = 0; i < t.Lines.size(); ++i) {
        EXPECT_EQ(t.Lines[i].Rect.top(), 300 + 13 * static_cast<int>(i));
        // At 10 pixels a character, a line may hold up to 10 characters in the 100 pixels.
        EXPECT_LE(t.Lines[i].Text.size() * 10, 100) << t.Lines[i].Text.toStdString();
        // Breaking drops the blank or CR LF between two lines. One blank is put back for each
        // line, and simplified() removes doubled ones and the one at the end.
        joined += t.Lines[i].Text + u' ';
    }
    EXPECT_EQ(joined.simplified(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

TEST_F(WrappedText, WithoutInkNothingIsDrawnButTheHeightIsKnown)
{
    Page.SetInk(false);
    // "ab cd" is 50 wide and breaks in 30, so the answer is two lines of 13, the same height as
    // with ink.
    EXPECT_EQ(Page.DrawTextInRect(QStringLiteral("ab cd"), TPageRect{0, 0, 30, 100}, TDrawFormat::WordBreak), 26);
    Page.MoveTo(0, 0);
    Page.LineTo(10, 10);
    Page.ClearPage();
    EXPECT_TRUE(Canvas.Texts.empty());
    EXPECT_TRUE(Canvas.Lines.empty());
    EXPECT_EQ(Canvas.Clears, 0);
}

} // namespace
