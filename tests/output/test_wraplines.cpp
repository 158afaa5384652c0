// The page breaks word-wrapped text into exactly the lines of the grid's
// line-breaking routine, with fewer measurements, and measures a text it
// has measured before without asking the metrics again.
#include "FakePrinter.h"
#include "RecordingCanvas.h"
#include "qvPrtrPg.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Counts what reaches the metrics underneath.
class TCountingMetrics : public ITextMetrics {
public:
    explicit TCountingMetrics(std::shared_ptr<ITextMetrics> source) : m_source(std::move(source)) {}
    int TextWidth(const QFont &font, const QString &text) const override
    {
        ++Widths;
        return m_source->TextWidth(font, text);
    }
    int TextHeight(const QFont &font) const override { return m_source->TextHeight(font); }
    mutable int Widths = 0;

private:
    std::shared_ptr<ITextMetrics> m_source;
};

// Proportional widths with kerning-like pairs, so that a line's width is
// not the sum of its characters'.
class TUnevenMetrics : public ITextMetrics {
public:
    int TextWidth(const QFont &, const QString &text) const override
    {
        int width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            width += c == u'W' || c == u'M' ? 17 : c == u'i' || c == u'l' || c == u' ' ? 4 : 9;
            if (i > 0 && text.at(i - 1) == u'A' && c == u'V')
                width -= 3;
        }
        return width;
    }
    int TextHeight(const QFont &) const override { return 12; }
};

// The lines the grid's routine gives, with the final line break starting
// no line of its own, as the page counts them.
std::vector<TTextLine> Reference(const ITextMetrics &metrics, const QFont &font, const QString &text, int width)
{
    if (text.isEmpty())
        return {};
    auto lines = TextMetrics::LayoutLines(metrics, font, text, width, TWrapMode::WordBreak);
    if (lines.size() > 1 && (text.back() == u'\n' || text.back() == u'\r') && lines.back().Length == 0)
        lines.pop_back();
    return lines;
}

QString Describe(const QString &text, const std::vector<TTextLine> &lines)
{
    QStringList parts;
    for (const TTextLine &line : lines)
        parts << QLatin1Char('[') + text.mid(line.Start, line.Length) + QLatin1Char(']');
    return parts.join(QLatin1Char(' '));
}

const QStringList &Texts()
{
    static const QStringList texts = {
        QStringLiteral("Paid at the market for the week, receipt 1234 kept in the folder"),
        QStringLiteral("one two three"),
        QStringLiteral("AB CD"),
        QStringLiteral("AB CDEFGHIJ"),
        QStringLiteral("Averylongwordthatfitsnowhere and then some"),
        QStringLiteral("   leading blanks and trailing   "),
        QStringLiteral("a  b   c    d"),
        QStringLiteral("first line\r\nsecond line that is longer\r\n\r\nfourth"),
        QStringLiteral("ends with a break\r\n"),
        QStringLiteral("lone\rreturn and lone\nfeed"),
        QStringLiteral("AVAVAV AVAVAV WWW iii lll MMM AV AV AV"),
        QStringLiteral("x"),
        QStringLiteral(" "),
        QStringLiteral("Zürich Ünïcödé ÷ µ ° € words 漢字 and more"),
    };
    return texts;
}

TEST(WrapLines, SameLinesAsTheGridRoutine)
{
    TFakePrinter printer{TFakePrinter::Sheet(600, 8.5, 11, 50, 50, 50, 50)};
    PlatformPrinter::TScopedPrinter scoped{printer};
    struct TMetricsCase {
        const char *name;
        std::shared_ptr<ITextMetrics> metrics; // nullptr: the printer's own
    };
    const TMetricsCase metricsCases[] = {
        {"fixed", std::make_shared<TFixedTextMetrics>(10, 20)},
        {"uneven", std::make_shared<TUnevenMetrics>()},
        {"printer font", nullptr},
    };
    for (const TMetricsCase &m : metricsCases) {
        TRecordingCanvas canvas;
        TQv_PrinterPage page(canvas, m.metrics);
        page.SetFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        for (const QString &text : Texts()) {
            const int full = page.Metrics().TextWidth(page.CurrentFont(), text);
            for (const int width : {0, 1, 25, 40, 90, 150, 300, full / 3, full / 2, full - 1, full, full + 50}) {
                const auto expected = Reference(page.Metrics(), page.CurrentFont(), text, width);
                const auto got = page.WrappedLines(text, width);
                EXPECT_EQ(Describe(text, got), Describe(text, expected))
                    << m.name << " width " << width << ": " << text.toStdString();
            }
        }
    }
}

TEST(WrapLines, SameLinesForManyMixedTexts)
{
    // Words of uneven widths, runs of blanks and every kind of line break,
    // from a fixed seed.
    std::mt19937 random(20261215);
    const QStringList fragments = {QStringLiteral("AV"), QStringLiteral("Wim"), QStringLiteral("ill"),
                                QStringLiteral("x"), QStringLiteral(" "), QStringLiteral("  "),
                                QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                                QStringLiteral("MMMMMMMM"), QStringLiteral("1,234.56")};
    auto metrics = std::make_shared<TUnevenMetrics>();
    TRecordingCanvas canvas;
    TQv_PrinterPage page(canvas, metrics);
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int count = static_cast<int>(random() % 30);
        for (int k = 0; k < count; ++k)
            text += fragments.at(static_cast<qsizetype>(random() % static_cast<unsigned>(fragments.size())));
        const int width = static_cast<int>(random() % 200);
        ASSERT_EQ(Describe(text, page.WrappedLines(text, width)),
                  Describe(text, Reference(*metrics, page.CurrentFont(), text, width)))
            << "width " << width << ": " << text.toStdString();
    }
}

TEST(WrapLines, MeasuresEachTextOnce)
{
    auto counting = std::make_shared<TCountingMetrics>(std::make_shared<TFixedTextMetrics>(10, 20));
    TRecordingCanvas canvas;
    TQv_PrinterPage page(canvas, counting);
    const QString text = QStringLiteral("Paid at the market for the week");
    const long double width = page.TextWidth(text);
    const int first = counting->Widths;
    EXPECT_EQ(page.TextWidth(text), width);
    EXPECT_EQ(counting->Widths, first);
    // A text that fits is one line, found from the width already known.
    EXPECT_EQ(page.WrappedLines(text, 1000).size(), 1u);
    const int afterWrap = counting->Widths;
    EXPECT_EQ(page.WrappedTextHeight(text, TPageRect{0, 0, 1000, 0}), 20);
    EXPECT_EQ(counting->Widths, afterWrap);
    // Another style is another font: measured anew.
    page.SetFontStyle(fsBold);
    page.TextWidth(text);
    EXPECT_EQ(counting->Widths, afterWrap + 1);
}

TEST(WrapLines, LongWrappedTextNeedsFewMeasurements)
{
    auto counting = std::make_shared<TCountingMetrics>(std::make_shared<TFixedTextMetrics>(10, 20));
    TRecordingCanvas canvas;
    TQv_PrinterPage page(canvas, counting);
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("w%1 ").arg(i);
    const auto lines = page.WrappedLines(text, 200);
    // Two checks a line and the characters' own widths, not one a word.
    EXPECT_LT(counting->Widths, static_cast<int>(lines.size()) * 3 + 20);
    EXPECT_EQ(Describe(text, lines), Describe(text, Reference(page.Metrics(), page.CurrentFont(), text, 200)));
}

} // namespace
