// Many texts measured at once on several threads measure as one at a time
// on the calling thread, to the pixel: widths, wrapped lines, and the page
// breaks, column widths and drawn pages of a long tape.
#include "FakePrinter.h"
#include "PageCanvas.h"
#include "PageTextWrap.h"
#include "ParallelMeasure.h"
#include "RecordingCanvas.h"
#include "TapePrintFixture.h"
#include "qvPrtrPg.h"

#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Numbers, words, accented and other scripts' letters, tabs and line
// breaks, a few texts too long to be remembered and empty ones.
std::vector<QString> MixedTexts(int count)
{
    const QStringList words = {QStringLiteral("Total"),  QStringLiteral("of"),     QStringLiteral("the"),
                               QStringLiteral("AVAWAY"), QStringLiteral("ﬁnal"),   QStringLiteral("Grüße"),
                               QStringLiteral("Ωμέγα"),   QStringLiteral("-1,234.5"), QStringLiteral("+977.25"),
                               QStringLiteral("\t"),      QStringLiteral("\r\n"),   QStringLiteral("  ")};
    // The fixed seed gives the same texts on each run of a build, so an index printed by a failing
    // check leads back to the same text.
    std::mt19937 random(7);
    std::vector<QString> texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        // Index 97 gets 150 words; the others get 0 to 11, and a count of 0 leaves the text empty.
        // Where the index is also a multiple of 5, as at 0 and 485, the long text is replaced by a
        // number below, so 24 long ones remain of 3000.
        const int length = i % 97 == 0 ? 150 : int(random() % 12);
        for (int w = 0; w < length; ++w)
            text += words[int(random() % words.size())] + (random() % 3 ? QStringLiteral(" ") : QString());
        // The draw is widened to 64 bits before the multiplication, because the largest one times
        // 37 is about 159 billion. Draws up to 27027 come out negative: 27027 * 37 - 1000000 is
        // -1.
        if (i % 5 == 0)
            text = QString::number(qint64(random()) * 37 - 1000000);
        texts.push_back(text);
    }
    return texts;
}

class ParallelMeasure : public testing::Test {
protected:
    // The 600 here has to agree with the 600 by 600 metrics that the tests build by hand as their
    // yardstick.
    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11, 50, 50, 50, 50)};
    // Declared after Printer, which it refers to, and so also destroyed before it.
    PlatformPrinter::TScopedPrinter Scoped{Printer};
    std::vector<QString> Texts = MixedTexts(3000);
};

TEST_F(ParallelMeasure, WidthsAndLinesAreThoseOfOneThread)
{
    // With too few texts nothing would be shared and the comparison would prove little. The check
    // is strict: a SmallestShare of 1500 makes 2 * 1500 = 3000 and fails here, which tells the
    // maintainer to ask for more than 3000 texts.
    ASSERT_GT(int(Texts.size()), 2 * TParallelMeasure::SmallestShare); // shared out when threads are there
    for (const bool bold : {false, true}) {
        QFont font(QStringLiteral("DejaVu Sans"), 10);
        font.setBold(bold);
        // This object has no part in the remembered metrics below, so the expected values cannot
        // come out of the store that is being tested.
        TPrinterTextMetrics alone(600, 600);
        TRememberedTextMetrics here(std::make_shared<TPrinterTextMetrics>(600, 600));
        const TParallelMeasure measure(here, 600, 600);

        const std::vector<int> widths = measure.Widths(font, Texts);
        // 900 pixels are 1.5 inches at 600 dots per inch, narrow enough for the 150-word texts to
        // break into many lines.
        const std::vector<int> lines = measure.LineCounts(font, Texts, 900);
        // The sizes are asserted, not just expected, because the loop below indexes both results
        // by the positions in Texts.
        ASSERT_EQ(widths.size(), Texts.size());
        ASSERT_EQ(lines.size(), Texts.size());
        for (size_t i = 0; i < Texts.size(); ++i) {
            EXPECT_EQ(widths[i], alone.TextWidth(font, Texts[i])) << i << " " << Texts[i].toStdString();
            EXPECT_EQ(lines[i], int(PageTextWrap::Lines(alone, font, Texts[i], 900).size())) << i;
        }
    }
}

// Two tasks that block take up a pool cut down to two threads, and the widths are asked for while
// they hold it. They are let go after Widths has returned, so a Widths that waited for a pool
// thread would hang here.
TEST_F(ParallelMeasure, WithNoThreadFreeTheCallingThreadMeasuresEverything)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    // The pool belongs to the whole process, so its limit is kept and put back for the tests that
    // run afterwards.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(2);
    // Both start at zero: held counts the tasks that have really begun, release keeps them
    // waiting.
    QSemaphore held, release;
    for (int i = 0; i < 2; ++i)
        pool->start([&] {
            held.release();
            release.acquire();
        });
    // Starting a task may merely queue it. Waiting for both signals makes sure that the two
    // threads are taken before the measuring begins.
    held.acquire(2);

    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    TPrinterTextMetrics alone(600, 600);
    TRememberedTextMetrics here(std::make_shared<TPrinterTextMetrics>(600, 600));
    const std::vector<int> widths = TParallelMeasure(here, 600, 600).Widths(font, Texts);
    release.release(2);
    // The tasks refer to the two local semaphores, so they must have ended before this function
    // returns.
    pool->waitForDone();
    pool->setMaxThreadCount(threads);

    ASSERT_EQ(widths.size(), Texts.size());
    // Measuring again is slow, so a step of 7 checks 429 of the 3000 texts.
    for (size_t i = 0; i < Texts.size(); i += 7)
        EXPECT_EQ(widths[i], alone.TextWidth(font, Texts[i])) << i;
}

TEST_F(ParallelMeasure, ThePageMeasuresManyTextsAsItMeasuresEach)
{
    TRecordingCanvas canvas(QSize(850, 1100), false);
    TQv_PrinterPage page(canvas); // its own metrics: shared out
    page.SetFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // The wrapping depends on the width, right less left, here 900; the bottom can stay 0 because
    // the height is what is asked for.
    const TPageRect rect{0, 0, 900, 0};
    const long double widest = page.WidestText(Texts);
    const std::vector<long double> heights = page.WrappedTextHeights(Texts, rect);

    // Starting from 0 agrees with the answer for an empty list, which is checked below.
    long double expectedWidest = 0;
    ASSERT_EQ(heights.size(), Texts.size());
    for (size_t i = 0; i < Texts.size(); ++i) {
        expectedWidest = std::max(expectedWidest, page.TextWidth(Texts[i]));
        EXPECT_EQ(heights[i], page.WrappedTextHeight(Texts[i], rect)) << i;
    }
    EXPECT_EQ(widest, expectedWidest);
    EXPECT_EQ(page.WidestText({}), 0);
    EXPECT_TRUE(page.WrappedTextHeights({}, rect).empty());

    // Metrics given to the page measure on the calling thread alone.
    TQv_PrinterPage fixed(canvas, std::make_shared<TFixedTextMetrics>(10, 20));
    // The longest text has four characters of 10 pixels, which gives 40; the empty text adds
    // nothing.
    EXPECT_EQ(fixed.WidestText({QStringLiteral("ab"), QStringLiteral("abcd"), QString()}), 40);
    // Each word is 30 wide and two with their blank are 70, too wide for 35. That makes three
    // lines of 20, so 60, and the empty text has no line and a height of 0.
    const auto fixedHeights =
        fixed.WrappedTextHeights({QStringLiteral("aaa bbb ccc"), QString()}, TPageRect{0, 0, 35, 0});
    EXPECT_EQ(fixedHeights, (std::vector<long double>{60, 0}));
}

// A tape long enough to be measured on several threads, with wrapped
// annotations: the pages break, and the last page looks, as when every
// text is measured on the calling thread.
TEST(ParallelTapeLayout, PagesBreakAsWhenMeasuredOnOneThread)
{
    TFakePrinter printer(TFakePrinter::Sheet(600, 8.5, 11));
    PlatformPrinter::TScopedPrinter scoped(printer);
    TTapePrintSetup setup;
    std::vector<TTapeLine> lines;
    for (int i = 1; i <= 3000; ++i)
        lines.emplace_back(QStringLiteral(" "), QStringLiteral("+%1.25").arg(i % 977));
    setup.Build(lines);
    ASSERT_TRUE(setup.Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    // The product is taken before the remainder, so row 3 gives invoice 23757. 7919 has no factor
    // in common with 100000, so the 1000 annotations all differ and a remembered width of one
    // whole text cannot stand in for another. The largest product, 3000 * 7919, still fits an int.
    for (int row = 3; row <= 3000; row += 3)
        setup.Tape.Grid.SetCells(setup.Tape->Layout().AnnotationsColumn(), row,
                                 QStringLiteral("Invoice %1 of the quarterly statement, settled in part and carried "
                                                "over to the next period")
                                     .arg(row * 7919 % 100000));
    setup.Layout.SetShowHorzLines(true);
    TZor_ReportProperties report;
    setup.NewDocumentReport(report);
    report.Font().setFamily(QStringLiteral("DejaVu Sans"));

    struct TLayout {
        std::map<int, int> Starts;
        std::vector<int> Widths;
        QImage LastPage;
    };
    // Runs the whole layout once with the metrics it is handed, on a new page and a new renderer,
    // so that the two runs share the tape and the report but no measured result.
    const auto layOut = [&](std::shared_ptr<ITextMetrics> metrics) {
        TLayout result;
        result.LastPage = QImage(850, 1100, QImage::Format_RGB32);
        QPainter painter(&result.LastPage);
        // 850 by 1100 pixels for a sheet of 8.5 by 11 inches is a preview at 100 dots per inch.
        TPainterCanvas canvas(painter, result.LastPage.size(), false);
        TQv_PrinterPage page(canvas, std::move(metrics));
        TTapePageRenderer renderer(setup.Job(report));
        bool more = false;
        // Page 0 goes first, ahead of the walk that finds the last page.
        renderer.RenderPage(0, page, more);
        int last = 1;
        // Moves on until the next page does not exist, which leaves last at the final page; page 1
        // is taken to exist.
        while (renderer.CheckPage(last + 1, page) == TPageCheck::Exists)
            ++last;
        renderer.RenderPage(last, page, more);
        // Read after the walk, when the renderer has been through the pages up to the end of the
        // tape.
        result.Starts = renderer.PageStarts();
        for (int i = 0; i < renderer.Columns().Count(); ++i)
            result.Widths.push_back(renderer.Columns().Items(i)->Width);
        return result;
    };
    const TLayout shared = layOut(nullptr); // the page's own metrics
    const TLayout alone = layOut(std::make_shared<TPrinterTextMetrics>(600, 600));
    // Guards the comparisons below: a tape of one or two pages would agree even if the measuring
    // differed a little.
    EXPECT_GT(shared.Starts.size(), 20u);
    EXPECT_EQ(shared.Starts, alone.Starts);
    EXPECT_EQ(shared.Widths, alone.Widths);
    EXPECT_EQ(shared.LastPage, alone.LastPage);
}

} // namespace
