// The print loop into real PDF files through the virtual PDF printer, read
// back with pdfinfo and pdftotext: a sheet for every page of the range
// that exists, and none for a page that does not.
#include "PdfFiles.h"
#include "PlatformPrinter.h"
#include "TapePrintFixture.h"
#include "qvPrtCtl.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

class PrintLoop : public testing::Test, public TPdfPrinting, public TTapePrintSetup {
protected:
    // Automatic column groups are off, so the rows on a page do not depend on how many groups
    // would fit side by side.
    PrintLoop() { Layout.SetAutoCalcColGroups(false); }

    bool Print(const QString &name, TPrintRange range, int from = 1, int to = 1)
    {
        // The job is built inside the lambda, so it takes the report as it stands when the
        // printing starts, not when Print is called.
        return PrintRange(name, range, from, to, [this] { return qxPrtTap::PrintTape(Job(Report)); });
    }
    // Replaces the tape with 400 lines and counts the rows on its first page. Callers have to set
    // their own lines afterwards. If 400 lines fitted on one page, the answer would be 400 and not
    // what a page holds.
    int RowsPerPage()
    {
        Lines(400);
        return RowsOfPageOne<TTapePageRenderer>(Job(Report));
    }
};

TEST_F(PrintLoop, RangesPrintExactlyThePagesThatExist)
{
    const int rows = RowsPerPage();
    ASSERT_GT(rows, 10);
    struct TTapeCase {
        const char *name;
        int pages;
        bool notes;
    };
    // Five and four pages let the last page be once odd and once even, which matters for the odd
    // and even ranges.
    for (const TTapeCase &t : {TTapeCase{"5 pages", 5, false}, TTapeCase{"4 pages", 4, false},
                               TTapeCase{"5 pages with notes", 5, true}}) {
        SCOPED_TRACE(t.name);
        // Fills all pages but the last and half of that one. With 50 rows a page, five pages take
        // 4 * 50 + 25 = 225 lines. The free half leaves room for the notes without a further page.
        Lines((t.pages - 1) * rows + rows / 2);
        Tape->AssignNoteLines(t.notes ? QStringList{QStringLiteral("Notes of the tape"), QStringLiteral("second")}
                                      : QStringList());
        const auto print = [this](const QString &name, TPrintRange range, int from, int to) {
            const bool printed = Print(name, range, from, to);
            // A range chosen for one job must not stay in the report for the next.
            EXPECT_EQ(Report.PrintRange, TPrintRange::AllPages);
            return printed;
        };
        const QStringList all =
            ExpectRangesGiveTheirPages(print, [this](const QString &name) { return PathOf(name); }, t.pages);
        // Asserted because last() needs a list that is not empty.
        ASSERT_FALSE(all.isEmpty());
        EXPECT_TRUE(all.last().contains(QStringLiteral("Page %1").arg(t.pages)));
    }
    // Checked after the loop, so it holds for all three tapes: pages that exist are printed
    // without a message.
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(PrintLoop, ARangeWithoutPagesPrintsNothingAndSaysSo)
{
    struct TCase {
        const char *name;
        int lines;
        TPrintRange range;
        int from, to;
        QString message;
    };
    const int rows = RowsPerPage();
    // Five lines fill one page, which has no even page. 4 * rows + 3 lines reach a fifth page but
    // no sixth. A range turned round has a message of its own.
    const TCase cases[] = {
        {"even pages of one page", 5, TPrintRange::EvenPages, 1, 1, qxPrtTap::NoSuchPagesText},
        {"6 to 7 of five pages", 4 * rows + 3, TPrintRange::FromToPages, 6, 7, qxPrtTap::NoSuchPagesText},
        {"From after To", 5, TPrintRange::FromToPages, 3, 2, qvPrtCtl::BadRangeText},
    };
    for (const TCase &c : cases) {
        Lines(c.lines);
        // Cleared for each case, so that the count of one below belongs to this case.
        Boxes.Shown.clear();
        EXPECT_FALSE(Print(QStringLiteral("none"), c.range, c.from, c.to)) << c.name;
        // The cases share one file name, so a file left by one would also fail those after it.
        EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("none")))) << c.name;
        ASSERT_EQ(Boxes.Shown.size(), 1u) << c.name;
        EXPECT_EQ(Boxes.Shown[0].Text, c.message) << c.name;
    }
}

TEST_F(PrintLoop, APageTooNarrowGivesTheNoticeAndNoSheet)
{
    Lines(5);
    // The two margins take 8.4 together and leave too little width for the columns.
    Report.SetLeftMargin(4.2L);
    Report.SetRightMargin(4.2L);
    EXPECT_FALSE(Print(QStringLiteral("narrow"), TPrintRange::AllPages));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("narrow"))));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, qxPrtTap::TooNarrowText);
    EXPECT_EQ(Boxes.Shown[0].Caption, qxPrtTap::Caption);
}

// Draws its page number and answers MorePages false at once.
class TOnePageRenderer : public IPageRenderer {
public:
    // Page 0 draws nothing and is not counted: it sets the font that the later page is drawn with.
    void RenderPage(int page, TQv_PrinterPage &canvas, bool &morePages) override
    {
        morePages = false;
        if (page == 0) {
            canvas.SetFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            return;
        }
        ++Drawn;
        canvas.DrawTextInRect(QStringLiteral("Only page %1").arg(page), TPageRect{600, 600, 4000, 900},
                              TDrawFormat::None);
    }
    int Drawn = 0;
};

TEST_F(PrintLoop, ARendererWithoutMorePagesGivesOneSheet)
{
    TOnePageRenderer renderer;
    Virtual->QtPrinter()->setOutputFileName(PathOf(QStringLiteral("one")));
    // Calls the loop directly, without PrintTape, so that the renderer of this test decides when
    // the pages end.
    EXPECT_TRUE(qvPrtCtl::PrintPages(renderer, Report, Job(Report).ShowMessage));
    EXPECT_EQ(PdfPages(PathOf(QStringLiteral("one"))), 1);
    EXPECT_TRUE(PdfPageText(PathOf(QStringLiteral("one")), 1).contains(QStringLiteral("Only page 1")));
}

TEST_F(PrintLoop, APrinterThatCannotStartIsReported)
{
    Lines(3);
    // The folder does not exist, so the file cannot be opened and the job cannot begin.
    Virtual->QtPrinter()->setOutputFileName(Dir.filePath(QStringLiteral("missing/folder/out.pdf")));
    EXPECT_FALSE(qxPrtTap::PrintTape(Job(Report)));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, qvPrtCtl::CannotStartText);

    Boxes.Shown.clear();
    // A fake printer made without a sheet stands for no device. It takes the place of the
    // fixture's printer until the end of the test and must give a different message from the one
    // above.
    TFakePrinter noDevice;
    PlatformPrinter::TScopedPrinter scoped(noDevice);
    EXPECT_FALSE(qxPrtTap::PrintTape(Job(Report)));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, qvPrtCtl::NoPrinterText);
}

// A renderer that fails in the middle of a job.
class TFailingRenderer : public TOnePageRenderer {
public:
    // Page 0 still goes through the base class, so the fault comes after the preparation, when the
    // job is under way.
    void RenderPage(int page, TQv_PrinterPage &canvas, bool &morePages) override
    {
        if (page == 1)
            throw std::runtime_error("renderer fault");
        TOnePageRenderer::RenderPage(page, canvas, morePages);
    }
    // Answers that any page exists, so page 1 of the range is really asked for and the fault is
    // reached.
    TPageCheck CheckPage(int, TQv_PrinterPage &) override { return TPageCheck::Exists; }
};

TEST_F(PrintLoop, ARendererFaultEndsTheJobAndIsReported)
{
    TFailingRenderer renderer;
    Report.PrintRange = TPrintRange::FromToPages;
    Report.FromPage = 1;
    Report.ToPage = 1;
    Virtual->QtPrinter()->setOutputFileName(PathOf(QStringLiteral("fault")));
    // The exception must not leave PrintPages: it becomes a false result and one message that
    // carries the text of the exception.
    EXPECT_FALSE(qvPrtCtl::PrintPages(renderer, Report, Job(Report).ShowMessage));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, qvPrtCtl::StoppedText.arg(QStringLiteral("renderer fault")));
}

} // namespace
