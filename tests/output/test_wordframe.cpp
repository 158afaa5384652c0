// The frame the exports put around their table: page set-up from the
// report, the header with its page number, title rows, note and footer.
#include "DocxLookName.h"
#include "DocxReader.h"
#include "FakePrinter.h"
#include "WordPageFrame.h"
#include "qvGloPrc_probes.h"
#include "tRptProp.h"

#include <gtest/gtest.h>

namespace {

// Builds small documents in memory with TWordPageFrame, writes them out as .docx bytes and reads
// those bytes back, so the checks look mainly at what ended up in the package. A test first fills
// the frame's public fields, then calls its writing methods in the order an export needs them:
// page set-up, header, page number, title rows once a table exists, footer. The report in the
// fixture supplies the font, 10 point DejaVu Sans unless a test changes it. GoogleTest makes a new
// fixture for each test, so such changes don't carry over.
class WordFrame : public testing::Test {
protected:
    WordFrame()
    {
        Report.Font().setFamily(QStringLiteral("DejaVu Sans"));
        Report.Font().setPointSizeF(10);
    }

    // Members are constructed in this order, so the fake printer exists before Scoped takes it and
    // before the report is made, and it is destroyed last. Its sheet of 8.5 by 11 inches is where
    // the 12240 by 15840 twips of the page test come from.
    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11)};
    PlatformPrinter::TScopedPrinter Scoped{Printer};
    TZor_ReportProperties Report;

    static TDocxPackage ReadBack(const TWordDocument &document)
    {
        const QByteArray bytes = document.ToDocx();
        // The bytes are handed over before they are parsed and checked, so a document that fails
        // the structure check has already been kept.
        TDocxPackage::KeepForLook(bytes, DocxLookName());
        TDocxPackage package = TDocxPackage::FromBytes(bytes);
        // CheckStructure answers with a text, and an empty one means no complaint. EXPECT is
        // needed here because the ASSERT forms can't be used in a function that returns a value.
        EXPECT_EQ(package.CheckStructure(), QString());
        return package;
    }

    // Keeps empty paragraphs as empty strings, so comparing the lists also checks how many
    // paragraphs there are and in what order.
    static QStringList Texts(const QList<TDocxParagraph> &paragraphs)
    {
        QStringList texts;
        for (const TDocxParagraph &p : paragraphs)
            texts.append(p.Text);
        return texts;
    }
};

TEST_F(WordFrame, HeaderHoldsTheHeadingAndThePageNumber)
{
    struct TCase {
        const char *name;
        QString heading;
        bool numbers;
        QStringList lines;
        // Index of the page-number field in that line's text, or -1 for no field. "North" takes 5
        // characters, the tab 1 and "Page " 5, which puts the field at 11, at the very end of the
        // text.
        qsizetype fieldAt; // in the first line
    };
    // A semicolon in the heading starts a new header paragraph. Any header content is followed by
    // two empty paragraphs, so "North;South" gives four, while a header with neither heading nor
    // number stays a single empty one.
    const TCase cases[] = {
        {"heading and numbers", QStringLiteral("North;South"), true,
         {QStringLiteral("North\tPage "), QStringLiteral("South"), QString(), QString()}, 11},
        {"numbers only", QString(), true, {QStringLiteral("\tPage "), QString(), QString()}, 6},
        {"heading only", QStringLiteral("North;South"), false,
         {QStringLiteral("North"), QStringLiteral("South"), QString(), QString()}, -1},
        {"one-line heading", QStringLiteral("Budget"), true, {QStringLiteral("Budget\tPage "), QString(), QString()}, 12},
        {"neither", QString(), false, {QString()}, -1},
    };
    for (const TCase &c : cases) {
        TWordDocument document;
        TWordPageFrame frame(Report);
        frame.PageHeading = c.heading;
        frame.ShowPageNumbers = c.numbers;
        frame.SetUpWordPage(document);
        frame.WriteWordPageHeader(document);
        // Called in the cases without numbers too; the expected -1 there shows that
        // ShowPageNumbers is obeyed inside the method and callers need not test it.
        frame.AddWordPageNumbers(document);
        const TDocxPackage package = ReadBack(document);
        EXPECT_EQ(Texts(package.Header), c.lines) << c.name;
        // Stops the test before the index 0 below would reach into an empty list.
        ASSERT_FALSE(package.Header.isEmpty()) << c.name;
        EXPECT_EQ(package.Header[0].PageFieldAt, c.fieldAt) << c.name;
        // The field belongs to the first paragraph alone, whatever number of heading lines follow.
        for (qsizetype i = 1; i < package.Header.size(); ++i)
            EXPECT_EQ(package.Header[i].PageFieldAt, -1) << c.name;
        if (c.numbers || !c.heading.isEmpty()) {
            // The right tab stands at the text width.
            const TWordPageSetup &page = document.PageSetup();
            // The tolerance of 0.05 point is one twip, the step in which the file stores the tab
            // position.
            EXPECT_NEAR(package.Header[0].RightTab, page.PageWidth() - page.LeftMargin - page.RightMargin, 0.05)
                << c.name;
            EXPECT_DOUBLE_EQ(page.HeaderDistance, page.TopMargin) << c.name;
        }
    }
}

TEST_F(WordFrame, SizesFollowTheReportFont)
{
    struct TCase {
        double report, headerFooter, title;
    };
    // In these cases the header and footer are two points smaller than the report font from 10
    // points up (10 gives 8) and the same size below that. The title is two points larger up to 12
    // (12 gives 14) and equal to the report font from 13, so a large font isn't enlarged further.
    const TCase cases[] = {{9, 9, 11}, {10, 8, 12}, {12, 10, 14}, {13, 11, 13}, {8, 8, 10}, {20, 18, 20}};
    for (const TCase &c : cases) {
        Report.Font().setPointSizeF(c.report);
        TWordPageFrame frame(Report);
        frame.PageHeading = QStringLiteral("Head");
        frame.ShowPageNumbers = true;
        frame.Title = QStringLiteral("Title");
        frame.FooterText = TWordPageFrame::MakeFooterText(QStringLiteral("Tape"), QStringLiteral("/data/a.tvd"));
        EXPECT_DOUBLE_EQ(frame.HeaderFooterSize(), c.headerFooter) << c.report;
        EXPECT_DOUBLE_EQ(frame.TitleSize(), c.title) << c.report;

        TWordDocument document;
        frame.SetUpWordPage(document);
        frame.WriteWordPageHeader(document);
        frame.AddWordPageNumbers(document);
        TWordTable &table = document.AddTable(1, 2);
        // Needs the table to exist already, since the title rows are put above the rows it has.
        frame.AddTitleRows(table);
        frame.WriteWordFooter(document);
        const TDocxPackage package = ReadBack(document);
        EXPECT_EQ(package.NormalFamily, QStringLiteral("DejaVu Sans")) << c.report;
        EXPECT_DOUBLE_EQ(package.NormalSize, c.report) << c.report;
        EXPECT_DOUBLE_EQ(package.Header[0].FontSize, c.headerFooter) << c.report;
        // The last footer paragraph is the one with the text; the ones before it are empty
        // spacing.
        EXPECT_DOUBLE_EQ(package.Footer.last().FontSize, c.headerFooter) << c.report;
        ASSERT_NE(package.Table(), nullptr);
        // Row 0 is the title row by now, and the table's own single row has moved down.
        EXPECT_DOUBLE_EQ(package.Table()->Rows[0].Cells[0].FontSize, c.title) << c.report;
    }
}

TEST_F(WordFrame, TitleRowsAreMergedRepeatedAndRuledBelow)
{
    struct TCase {
        const char *name;
        QString title;
        bool border;
    };
    const TCase cases[] = {
        {"no title", QString(), true},
        {"framed", QStringLiteral("Budget;2026"), true},
        {"unframed", QStringLiteral("Budget;2026"), false},
    };
    for (const TCase &c : cases) {
        TWordDocument document;
        TWordPageFrame frame(Report);
        frame.Title = c.title;
        frame.ShowBorderLines = c.border;
        // Two rows by three columns. Row and Cell count from 1 on the table being written, while
        // the lists read back count from 0.
        TWordTable &table = document.AddTable(2, 3);
        table.EnableBorders(false);
        table.Row(1).EnableBorders(true);
        table.Row(1).HeadingFormat = true;
        // The outline on the table and ShowBorderLines on the frame are set separately, and the
        // expectations below rely on the two agreeing.
        if (c.border)
            for (TWdBorder side : {TWdBorder::Left, TWdBorder::Right, TWdBorder::Top, TWdBorder::Bottom})
                table.SetBorder(side, TWdLineStyle::Single);
        table.Cell(1, 1).Text = QStringLiteral("Heading");
        frame.AddTitleRows(table);
        const TDocxPackage package = ReadBack(document);
        const TDocxTable *read = package.Table();
        ASSERT_NE(read, nullptr) << c.name;
        // Without a title the table must come back with its own two rows and its heading still
        // first. The remaining checks index title rows, so they are skipped.
        if (c.title.isEmpty()) {
            EXPECT_EQ(read->Rows.size(), 2) << c.name;
            EXPECT_EQ(read->Rows[0].Cells[0].Text, QStringLiteral("Heading")) << c.name;
            continue;
        }
        // Two rows are added to the two already there: one for the title text and a second that
        // carries the line beneath it.
        ASSERT_EQ(read->Rows.size(), 4) << c.name;
        // Merged means one cell spanning all three columns, not three cells with two left empty.
        for (int r = 0; r < 2; ++r) {
            ASSERT_EQ(read->Rows[r].Cells.size(), 1) << c.name;
            EXPECT_EQ(read->Rows[r].Cells[0].Span, 3) << c.name;
            EXPECT_TRUE(read->Rows[r].Header) << c.name;
        }
        // Word repeats heading rows on later pages only as an unbroken run from the top of the
        // table, so the old heading row must keep its flag now that it stands third.
        EXPECT_TRUE(read->Rows[2].Header) << c.name;
        EXPECT_EQ(read->Rows[2].Cells[0].Text, QStringLiteral("Heading")) << c.name;
        const TDocxCell &title = read->Rows[0].Cells[0];
        EXPECT_EQ(title.Text, QStringLiteral("Budget\r\n2026")) << c.name;
        EXPECT_EQ(title.Align, QStringLiteral("center")) << c.name;
        // No line between the title and the row below it; the rule is drawn under that second row
        // instead.
        EXPECT_EQ(title.Borders.value(QStringLiteral("bottom")), QStringLiteral("nil")) << c.name;
        const TDocxCell &rule = read->Rows[1].Cells[0];
        EXPECT_EQ(rule.Borders.value(QStringLiteral("bottom")), QStringLiteral("single")) << c.name;
        if (c.border) {
            // The table's frame reaches the title rows.
            EXPECT_FALSE(title.Borders.contains(QStringLiteral("left"))) << c.name;
            EXPECT_EQ(read->Borders.value(QStringLiteral("left")), QStringLiteral("single")) << c.name;
        } else {
            // The sides must be switched off explicitly with "nil". A side that has no entry would
            // read as an empty string and fail here.
            for (const char *side : {"top", "left", "right"})
                EXPECT_EQ(title.Borders.value(QLatin1String(side)), QStringLiteral("nil")) << c.name << side;
            for (const char *side : {"left", "right"})
                EXPECT_EQ(rule.Borders.value(QLatin1String(side)), QStringLiteral("nil")) << c.name << side;
        }
    }
}

TEST_F(WordFrame, PageTakesTheReportsOrientationAndMarginsAndKeepsItsUnits)
{
    struct TCase {
        const char *name;
        const char *orientation;
        TPrintUnits units;
        // Twips, 1440 to the inch: 8.5 inches give 12240 and 11 give 15840. Landscape swaps the
        // two and also names the orientation, which portrait leaves empty.
        qint64 width, height;
        const char *orient;
    };
    const TCase cases[] = {
        {"portrait in millimetres", "Portrait", TPrintUnits::Millimetres, 12240, 15840, ""},
        {"landscape in inches", "Landscape", TPrintUnits::Inches, 15840, 12240, "landscape"},
        {"landscape in pixels", "Landscape", TPrintUnits::Pixels, 15840, 12240, "landscape"},
    };
    for (const TCase &c : cases) {
        TZor_ReportProperties report;
        report.SetOrientation(QLatin1String(c.orientation));
        report.ApplyOrientation();
        // The margins are entered in inches and the report is switched to the case's units
        // afterwards, so all cases describe the same physical margins and can share the expected
        // twips: 1.0 inch gives 1440 and 1.25 give 1800.
        report.SetUnits(TPrintUnits::Inches);
        report.SetLeftMargin(1.0L);
        report.SetRightMargin(0.5L);
        report.SetTopMargin(0.75L);
        report.SetBottomMargin(1.25L);
        report.SetUnits(c.units);
        // Remembered in the case's own units and compared exactly below, so setting up the page
        // must not leave even a rounding difference from converting there and back.
        const long double left = report.LeftMargin();
        const long double bottom = report.BottomMargin();

        TWordDocument document;
        TWordPageFrame frame(report);
        frame.SetUpWordPage(document);
        EXPECT_EQ(report.Units(), c.units) << c.name;
        EXPECT_EQ(report.LeftMargin(), left) << c.name;
        EXPECT_EQ(report.BottomMargin(), bottom) << c.name;

        const TDocxPackage package = ReadBack(document);
        EXPECT_EQ(package.Page.WidthTwips, c.width) << c.name;
        EXPECT_EQ(package.Page.HeightTwips, c.height) << c.name;
        EXPECT_EQ(package.Page.Orient, QLatin1String(c.orient)) << c.name;
        EXPECT_EQ(package.Page.LeftTwips, 1440) << c.name;
        EXPECT_EQ(package.Page.RightTwips, 720) << c.name;
        EXPECT_EQ(package.Page.TopTwips, 1080) << c.name;
        EXPECT_EQ(package.Page.BottomTwips, 1800) << c.name;
    }
    Printer.Turned = TPageOrientation::Portrait;
}

TEST_F(WordFrame, FooterNamesThePageAndTheShortenedFile)
{
    // This setting lives outside the fixture, so it is put back at the end of the test. The checks
    // in between use EXPECT, which lets the test run on to that point after a failure.
    qvGloPrc::SetDocumentsFolders(QStringLiteral("/data/user/Documents"), QString());
    struct TCase {
        const char *name;
        QString caption;
        QString file;
        QString footer;
    };
    // A file under the documents folder has that folder replaced by "...", with subfolders kept,
    // as in ".../a/b.tvd". A path elsewhere stays whole. Without a file name there is no footer
    // text at all, not even the caption.
    const TCase cases[] = {
        {"memory", QStringLiteral("Memory"), QStringLiteral("/data/user/Documents/Budget.tvd"),
         QStringLiteral("Memory in .../Budget.tvd")},
        {"table", QStringLiteral("Table"), QStringLiteral("/srv/Budget.tvd"), QStringLiteral("Table in /srv/Budget.tvd")},
        {"aux", QStringLiteral("Aux C"), QStringLiteral("/data/user/Documents/a/b.tvd"),
         QStringLiteral("Aux C in .../a/b.tvd")},
        {"no name", QStringLiteral("Tape"), QString(), QString()},
    };
    for (const TCase &c : cases) {
        TWordPageFrame frame(Report);
        frame.FooterText = TWordPageFrame::MakeFooterText(c.caption, c.file);
        EXPECT_EQ(frame.FooterText, c.footer) << c.name;

        TWordDocument document;
        frame.SetUpWordPage(document);
        document.AddTable(1, 1);
        frame.WriteWordFooter(document);
        // Puts the same text into the body after the table, whereas the call before it fills the
        // page footer.
        frame.WriteFooterLine(document);
        const TDocxPackage package = ReadBack(document);
        if (c.footer.isEmpty()) {
            EXPECT_EQ(Texts(package.Footer), QStringList{QString()}) << c.name;
            EXPECT_FALSE(package.Body.last().Paragraph.Text.contains(QStringLiteral(" in "))) << c.name;
            continue;
        }
        // Two empty paragraphs come before the text, mirroring the two that follow the content of
        // the header.
        EXPECT_EQ(Texts(package.Footer), (QStringList{QString(), QString(), c.footer})) << c.name;
        EXPECT_DOUBLE_EQ(document.PageSetup().FooterDistance, document.PageSetup().BottomMargin) << c.name;
        // The footer line after the table, in the report font at the footer size.
        const TDocxParagraph &line = package.Body.last().Paragraph;
        EXPECT_EQ(line.Text, c.footer) << c.name;
        EXPECT_EQ(line.FontFamily, QStringLiteral("DejaVu Sans")) << c.name;
        // The report font is 10 points, so the footer size is 8.
        EXPECT_DOUBLE_EQ(line.FontSize, 8) << c.name;
    }
    qvGloPrc::SetDocumentsFolders(QString(), QString());
}

TEST_F(WordFrame, NoteStandsBeforeTheTable)
{
    TWordPageFrame frame(Report);
    frame.NoteText = QStringLiteral("First note\r\nSecond note");
    TWordDocument document;
    frame.InsertNoteText(document, frame.ReportFont());
    // Two paragraph ends are added, and one empty paragraph, Body[2], then separates the note from
    // the table at Body[3].
    document.InsertParagraphAfter();
    document.InsertParagraphAfter();
    document.AddTable(1, 1);
    const TDocxPackage package = ReadBack(document);
    ASSERT_GE(package.Body.size(), 4);
    EXPECT_EQ(package.Body[0].Paragraph.Text, QStringLiteral("First note"));
    EXPECT_EQ(package.Body[0].Paragraph.FontFamily, QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(package.Body[0].Paragraph.FontSize, 10);
    EXPECT_EQ(package.Body[1].Paragraph.Text, QStringLiteral("Second note"));
    EXPECT_EQ(package.Body[2].Paragraph.Text, QString());
    EXPECT_TRUE(package.Body[3].IsTable);

    // No note leaves the body as it was.
    TWordPageFrame empty(Report);
    TWordDocument plain;
    empty.InsertNoteText(plain);
    EXPECT_EQ(plain.BlockCount(), 1);
}

} // namespace
