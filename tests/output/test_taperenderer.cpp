// The tape page renderer on a recording page: what each page shows, where
// pages break, and that any page can be drawn first.
#include "TapePrintFixture.h"
#include "qvPrtCtl.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// A 600-dpi Letter sheet; text 10 pixels a character and 100 a line, so
// that a line is 100 high, the padding 7, the rule gap 28, HPad 10.
class TapeRenderer : public testing::Test, public TRecordedRenderer<TTapePageRenderer>, public TTapePrintSetup {
protected:
    // Automatic column groups are off, so the number of groups is the layout's own. Tests that
    // need something else set it themselves before Prepare.
    TapeRenderer()
    {
        NewDocumentReport(Report);
        Layout.SetAutoCalcColGroups(false);
    }

    // The job takes the tape, layout and report as they are now, so a test makes its changes first
    // and calls this again after later ones.
    void Prepare() { Start(Job(Report)); }

    TZor_ReportProperties Report;
};

// 43 * 113 = 4859, which ends at 5945. A 44th row would end at 6058, past the printable area,
// whose foot is at 6600 - 600 = 6000.
constexpr int RowsPerPage = 43; // rows 113 apart from 1086 down to 6000

TEST_F(TapeRenderer, AOnePageTapeIsPageOne)
{
    Lines(5);
    Prepare();
    EXPECT_FALSE(Render(1));
    EXPECT_TRUE(Canvas.Find(QStringLiteral("Page 1")));
    EXPECT_TRUE(Canvas.Find(QStringLiteral("+5.00")));
    EXPECT_EQ(Canvas.Frames.size(), 1u);
    EXPECT_EQ(Canvas.Clears, 1);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(TapeRenderer, PagesBreakAfterTheRowsThatFit)
{
    // 2 * 43 + 5 = 91 lines: rows 1 to 43, 44 to 86 and 87 to 91.
    Lines(2 * RowsPerPage + 5);
    Prepare();
    // Render returns true as long as another page follows, so the third call below is the first to
    // return false.
    EXPECT_TRUE(Render(1));
    EXPECT_TRUE(Canvas.Find(QStringLiteral("+43.00")));
    EXPECT_FALSE(Canvas.Find(QStringLiteral("+44.00")));
    EXPECT_TRUE(Render(2));
    EXPECT_TRUE(Canvas.Find(QStringLiteral("+44.00")));
    EXPECT_FALSE(Render(3));
    EXPECT_TRUE(Canvas.Find(QStringLiteral("+91.00")));
    EXPECT_EQ(Renderer->PageStarts(), (std::map<int, int>{{1, 1}, {2, 44}, {3, 87}}));
    // A page past the last draws nothing.
    EXPECT_FALSE(Render(4));
    EXPECT_TRUE(Canvas.Texts.empty());
    EXPECT_EQ(Renderer->CheckPage(4, Page), TPageCheck::Missing);
    EXPECT_EQ(Renderer->CheckPage(3, Page), TPageCheck::Exists);
}

TEST_F(TapeRenderer, AnyPageCanBeDrawnFirst)
{
    for (bool notes : {false, true}) {
        SCOPED_TRACE(notes ? "with notes" : "without notes");
        // 215 lines leave pages after the third, so page 3 is an ordinary full page and not the
        // end of the tape.
        Lines(5 * RowsPerPage);
        Tape->AssignNoteLines(notes ? QStringList{QStringLiteral("A note"), QStringLiteral("on two lines")}
                                    : QStringList());
        Prepare();
        for (int p = 1; p <= 3; ++p)
            Render(p);
        // Page 3 is the last of the three drawn, so its texts and lines are the ones kept for
        // comparison.
        const QStringList inOrder = Canvas.TextList();
        const auto linesInOrder = Canvas.Lines.size();
        const std::map<int, int> startsInOrder = Renderer->PageStarts();

        Prepare();
        // Without pages 1 and 2 drawn, the renderer has to find their breaks itself before it
        // knows the first row of page 3.
        Render(3);
        EXPECT_EQ(Canvas.TextList(), inOrder);
        EXPECT_EQ(Canvas.Lines.size(), linesInOrder);
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(Renderer->PageStarts().at(p), startsInOrder.at(p)) << p;
        // Page 2 drawn afterwards starts at the recorded row.
        Render(2);
        // Line n of the tape prints as "+n.00", so the first entry on the page gives the row it
        // started with.
        EXPECT_EQ(Canvas.TextList().filter(QStringLiteral(".00")).first(),
                  QStringLiteral("+%1.00").arg(Renderer->PageStarts().at(2)));
    }
}

TEST_F(TapeRenderer, LongNotesLeavePageOneToThemselves)
{
    Lines(10);
    QStringList notes;
    // 45 lines of 100 pixels take 4500 of the 5400 between the margins.
    for (int i = 0; i < 45; ++i)
        notes << QStringLiteral("note %1").arg(i);
    Tape->AssignNoteLines(notes);
    Tape->SetDefaultTitle(QStringLiteral("My Title"));
    Prepare();
    // Page one holds the notes and its page number. The title, the frame and the rows all wait for
    // page 2.
    EXPECT_TRUE(Render(1));
    EXPECT_TRUE(Canvas.Find(Tape->GetNoteText()));
    EXPECT_FALSE(Canvas.Find(QStringLiteral("My Title")));
    EXPECT_FALSE(Canvas.Find(QStringLiteral("+1.00")));
    EXPECT_TRUE(Canvas.Frames.empty());
    EXPECT_TRUE(Canvas.Find(QStringLiteral("Page 1")));
    EXPECT_FALSE(Render(2));
    EXPECT_TRUE(Canvas.Find(QStringLiteral("+1.00")));
    EXPECT_TRUE(Canvas.Find(QStringLiteral("My Title")));
    // Page one used up no row of the tape, so page 2 begins with row 1.
    EXPECT_EQ(Renderer->PageStarts().at(2), 1);
}

TEST_F(TapeRenderer, AZeroTotalPrintsItsEntryOnlyBesideItsSymbol)
{
    Build({{QStringLiteral(" "), QStringLiteral("+5.00")}, {QStringLiteral("Z"), QStringLiteral("0.00")}});
    Prepare();
    Render(1);
    EXPECT_TRUE(Canvas.Find(QStringLiteral("0.00")));

    // Selecting the entries alone leaves the symbols out. A zero total without its symbol would
    // look like an ordinary entry, so it is drawn as a blank.
    Layout.AddPrintField(TapeColumnNumber(TTapeColumn::Entries), 0);
    Prepare();
    Render(1);
    EXPECT_FALSE(Canvas.Find(QStringLiteral("0.00")));
    const QStringList texts = Canvas.TextList();
    // The blank is still drawn as a text of its own, so the entry after "+5.00" is a single space
    // and not missing.
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("+5.00")), 2),
              (QStringList{QStringLiteral("+5.00"), QStringLiteral(" ")}));
}

TEST_F(TapeRenderer, RulesFollowTheKindOfLine)
{
    struct TCase {
        const char *name;
        bool horizontal;
        QString code;
        int rules; // under the line, besides the headings' rule
    };
    // Without horizontal rules the code of the line decides how many rules follow it. With them an
    // ordinary line has one, and both kinds of end have two, so "}" drops from three to two.
    const TCase cases[] = {
        {"ordinary", false, QStringLiteral(" "), 0},
        {"zero total", false, QStringLiteral("Z"), 1},
        {"group total range end", false, QStringLiteral("]"), 2},
        {"grand total range end", false, QStringLiteral("}"), 3},
        {"ordinary, horizontal rules", true, QStringLiteral(" "), 1},
        {"series end, horizontal rules", true, QStringLiteral("Z"), 2},
        {"range end, horizontal rules", true, QStringLiteral("}"), 2},
    };
    for (const TCase &c : cases) {
        Build({{c.code, QStringLiteral("7.00")}});
        Layout.SetShowHorzLines(c.horizontal);
        Prepare();
        Render(1);
        std::vector<int> rules = Rules();
        // The tape has a single line, so apart from the headings' rule all the rules belong to it.
        ASSERT_EQ(static_cast<int>(rules.size()), 1 + c.rules) << c.name;
        // Index 0 is the headings' rule and index 1 the first under the line, so the first
        // distance between two rules of the line is at index 2.
        for (size_t i = 2; i < rules.size() && !c.horizontal; ++i)
            EXPECT_EQ(rules[i] - rules[i - 1], 29) << c.name; // PenWidth + RuleGap
        // Rules come in the order they were drawn, not from top to bottom. The one that closes the
        // band is drawn before the line's own and lies 56 + 100 + 14 = 170 below it.
        if (c.horizontal && c.rules == 2) {
            EXPECT_EQ(rules[1] - rules[2], 2 * 28 + 100 + 2 * 7) << c.name; // a band closed by a rule
        }
    }
}

TEST_F(TapeRenderer, RangeEndsKeepTheirRulesAtTheTopOfANewGroup)
{
    for (const QString &code : {QStringLiteral("]"), QStringLiteral("}")}) {
        std::vector<TTapeLine> lines;
        // 43 ordinary lines fill the first column group exactly, so the total added after them is
        // the first line of the second group.
        for (int i = 1; i <= RowsPerPage; ++i)
            lines.emplace_back(QStringLiteral(" "), QStringLiteral("+1.00"));
        lines.emplace_back(code, QStringLiteral("43.00"));
        Build(lines);
        Layout.SetNumberOfColGroups(2);
        Prepare();
        EXPECT_FALSE(Render(1));
        const TCanvasText &total = Text(QStringLiteral("43.00"));
        // Taking the column's offset from the left of the text gives the left edge of the group
        // the total is in. The first group begins at the margin, 600, so a larger value shows that
        // this is the second.
        const int groupX = static_cast<int>(total.Rect.left()) - Renderer->Columns().Items(0)->Offset;
        EXPECT_GT(groupX, 600);
        int rules = 0;
        // Counts horizontal lines that start at this group's edge and lie below the total. That
        // leaves out the first group's rules and the rule under the headings.
        for (const auto &line : Canvas.Lines)
            if (line.From.y() == line.To.y() && line.From.x() == groupX && line.From.y() > total.Rect.top())
                ++rules;
        EXPECT_EQ(rules, code == QStringLiteral("]") ? 2 : 3) << code.toStdString();
    }
}

TEST_F(TapeRenderer, FinalTotalsPrintWithTheEmphasis)
{
    struct TCase {
        const char *name;
        bool boldReport;
    };
    for (const TCase &c : {TCase{"plain report font", false}, TCase{"bold report font", true}}) {
        Build({{QStringLiteral(" "), QStringLiteral("+5.00")},
                    {QStringLiteral("="), QStringLiteral("=")},
                    {QStringLiteral("T"), QStringLiteral("5.00")}});
        Layout.SetTapePrintFontTLAdj(fsBold);
        // The emphasis has to leave the total bold when the report font is bold already, and must
        // not switch it off. The ordinary line follows the report font in both cases.
        Report.Font().setBold(c.boldReport);
        Prepare();
        Render(1);
        EXPECT_TRUE(Text(QStringLiteral("5.00")).Font.bold()) << c.name;
        EXPECT_EQ(Text(QStringLiteral("+5.00")).Font.bold(), c.boldReport) << c.name;
    }
}

TEST_F(TapeRenderer, HeadingTitleAndColumnHeadingsStackDownThePage)
{
    Lines(3);
    Tape->SetDefaultPageHeader(QStringLiteral("Household;2026"));
    Tape->SetDefaultTitle(QStringLiteral("Budget"));
    Prepare();
    Render(1);
    const TCanvasText &heading = Text(QStringLiteral("Household\r\n2026"));
    EXPECT_EQ(heading.Lines.size(), 2u);
    // The heading starts one pixel inside the top margin of 600.
    EXPECT_EQ(heading.Rect.top(), 601);
    const TCanvasText &title = Text(QStringLiteral("Budget"));
    // One line of 100 pixels separates the page heading from the title.
    EXPECT_EQ(title.Rect.top(), heading.Rect.bottom() + 100);
    EXPECT_TRUE(HasFormat(title.Format, TDrawFormat::Center));
    const TCanvasText &page = Text(QStringLiteral("Page 1"));
    // The right margin is at 5100 - 600 = 4500.
    EXPECT_EQ(page.Rect.right(), 4500);
    EXPECT_TRUE(HasFormat(page.Format, TDrawFormat::Right));
    // Two title lines below the title: the box, a pen and a rule gap.
    const int headingsTop = static_cast<int>(title.Rect.bottom()) + 2 * 100 + 1 + 28;
    // The heading is read from the renderer's own columns, because it may differ from the tape's,
    // for example by added line breaks.
    const QString entries = Renderer->Columns().Items(0)->Heading;
    EXPECT_EQ(Text(entries).Rect.top(), headingsTop);
}

TEST_F(TapeRenderer, ALineThatFitsNoPageStopsThePrintWithAnExplanation)
{
    Lines(8);
    // The annotation can be printed only if its column is on the tape, so a failure here would
    // make the rest meaningless.
    ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    QString annotation;
    // 20000 characters make 200000 pixels. Even across the full printable width of 3900 that is 52
    // lines, or 5200 pixels, and the rows have 4914 at most, from 1086 to 6000.
    for (int i = 0; i < 2000; ++i)
        annotation += QStringLiteral("abcdefghi ");
    Tape.Grid.SetCells(Tape->Layout().AnnotationsColumn(), 7, annotation);
    // Automatic column groups are on, so the line must fail to fit even when the renderer chooses
    // the number of groups.
    Layout.SetAutoCalcColGroups(true);
    Prepare();
    EXPECT_FALSE(Render(1));
    const QString stars(22, u'*');
    const QString block = stars +
                          QStringLiteral("\r\nTape line 7 will not fit in the printable area of any page.  Either (1) "
                                         "decrease the page margin sizes, (2) set the number of printed column groups "
                                         "to 1, or (3) decrease the length of the tape line's annotation.  Printing of "
                                         "tape aborted.\r\n") +
                          stars;
    const TCanvasText &drawn = Text(block);
    EXPECT_EQ(drawn.Rect.bottom(), 6000); // at the foot of the printable area
    EXPECT_TRUE(Canvas.Find(QStringLiteral("+6.00")));
    EXPECT_FALSE(Canvas.Find(QStringLiteral("Page 1")));
    EXPECT_TRUE(Canvas.Frames.empty());
    EXPECT_EQ(Renderer->CheckPage(2, Page), TPageCheck::Missing);
}

TEST_F(TapeRenderer, MarginsThatLeaveNoRoom)
{
    struct TCase {
        const char *name;
        long double left, right, top, bottom;
        bool notice;
    };
    // The first case leaves 8.5 - 8.45 = 0.05 inch of width and the second no height at all. The
    // huge margins leave neither and are reported as a matter of width. In pixels they would be
    // 6e11, far beyond a 32-bit integer.
    const TCase cases[] = {
        {"no width", 4.25L, 4.2L, 1, 1, true},
        {"no height", 1, 1, 5.5L, 5.5L, false},
        {"huge", 1e9L, 1e9L, 1e9L, 1e9L, true},
        {"margins past the sheet", 1, 1, 20, 20, false},
    };
    for (const TCase &c : cases) {
        Lines(3);
        Boxes.Shown.clear();
        Report.SetLeftMargin(c.left);
        Report.SetRightMargin(c.right);
        Report.SetTopMargin(c.top);
        Report.SetBottomMargin(c.bottom);
        Prepare();
        EXPECT_FALSE(Render(1)) << c.name;
        // Too little width is told in a message box and leaves the paper empty. Too little height
        // counts as a first line that fits no page, so its explanation is drawn on the page and no
        // box appears.
        if (c.notice) {
            ASSERT_EQ(Boxes.Shown.size(), 1u) << c.name;
            EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("The page width is too small to print this Tape."));
            EXPECT_EQ(Boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Information"));
            EXPECT_TRUE(Canvas.Texts.empty()) << c.name;
            EXPECT_EQ(Renderer->CheckPage(1, Page), TPageCheck::TooNarrow);
        } else {
            EXPECT_TRUE(Boxes.Shown.empty()) << c.name;
            EXPECT_TRUE(Canvas.Find(qxPrtTap::WillNotFitText(1))) << c.name;
        }
    }
}

TEST_F(TapeRenderer, APageHeadingWiderThanThePageWraps)
{
    Lines(1);
    // 1000 characters need 10000 pixels, so at 3900 to a line the heading takes at least three
    // lines.
    Tape->SetDefaultPageHeader(QString(QStringLiteral("word ")).repeated(200));
    Prepare();
    Render(1);
    // The recorded text is the whole heading as it was passed in. How it was broken is seen in its
    // Lines, each of which may have up to 390 characters.
    const TCanvasText &heading = Text(QString(QStringLiteral("word ")).repeated(200));
    EXPECT_EQ(heading.Rect.right(), 4500);
    EXPECT_GT(heading.Lines.size(), 1u);
    for (const TCanvasTextLine &line : heading.Lines)
        EXPECT_LE(line.Text.size() * 10, 3900);
}

TEST_F(TapeRenderer, TheFooterNamesTheTapeAndTheFile)
{
    Lines(1);
    Prepare();
    Render(1);
    EXPECT_FALSE(Canvas.Find(QStringLiteral("Tape in ")));
    // The name is set after the first render, so the job has to be prepared again for the footer
    // to appear.
    FileName = QStringLiteral("/srv/accounts/budget.tlv");
    Prepare();
    Render(1);
    const TCanvasText &footer = Text(QStringLiteral("Tape in /srv/accounts/budget.tlv"));
    EXPECT_EQ(footer.Rect.bottom(), 6000);
    // Without the application's answer there is no footer.
    TTapePrintJob job = Job(Report);
    job.ApplicationMediator = nullptr;
    // Prepare would build an unchanged job, so the renderer is made by hand here and put in the
    // fixture's place, where Render finds it.
    Renderer = std::make_unique<TTapePageRenderer>(job);
    bool more = false;
    // Page 0 shows nothing of the tape. It is the call that comes before the first real page, as
    // in the preview test below.
    Renderer->RenderPage(0, Page, more);
    Render(1);
    EXPECT_FALSE(Canvas.Find(QStringLiteral("Tape in /srv/accounts/budget.tlv")));
}

TEST_F(TapeRenderer, RenderingChangesNothingInTheDocument)
{
    Lines(100);
    // The range is the one setting here that rendering is expected to change: it starts as odd
    // pages and has to be back at all pages afterwards.
    Report.PrintRange = TPrintRange::OddPages;
    Tape->SetModified(false);
    // The lambda is called on the spot, so this holds the entries as they were before the job was
    // prepared.
    const QStringList before = [this] {
        QStringList cells;
        for (int r = 0; r < Tape.Grid.RowCount(); ++r)
            cells << Tape.Grid.Cells(Tape->Layout().EntriesColumn(), r);
        return cells;
    }();
    Prepare();
    // 100 lines take three pages. Drawing the last one first also covers the search for page
    // breaks, which must leave the document alone as well.
    Render(3);
    Render(1);
    EXPECT_EQ(Report.Units(), TPrintUnits::Inches);
    EXPECT_EQ(Report.LeftMargin(), 1.0L);
    EXPECT_EQ(Report.BottomMargin(), 1.0L);
    EXPECT_EQ(Report.Orientation(), QStringLiteral("Portrait"));
    EXPECT_EQ(Report.PrintRange, TPrintRange::AllPages); // the next job prints all pages
    EXPECT_FALSE(Tape->IsModified());
    EXPECT_TRUE(Layout.IsPrintFieldSelectionEmpty());
    QStringList after;
    for (int r = 0; r < Tape.Grid.RowCount(); ++r)
        after << Tape.Grid.Cells(Tape->Layout().EntriesColumn(), r);
    EXPECT_EQ(after, before);
}

} // namespace

namespace {

// The same page drawn on a preview image: the sheet fills the image.
TEST(TapePreview, APageIsDrawnOnThePreviewImage)
{
    // Declared before the scope that installs it, so it is destroyed after that scope has ended.
    TFakePrinter printer(TFakePrinter::Sheet(600, 8.5, 11));
    PlatformPrinter::TScopedPrinter scoped(printer);
    TTapePrintSetup setup;
    setup.Lines(30);
    TZor_ReportProperties report;
    setup.NewDocumentReport(report);
    report.Font().setFamily(QStringLiteral("DejaVu Sans"));
    // 850 by 1100 pixels is the 8.5 by 11 inch sheet at 100 pixels an inch.
    QImage image(850, 1100, QImage::Format_RGB32);
    // Filled with grey, so that a white corner afterwards shows that the renderer cleared the
    // sheet.
    image.fill(Qt::gray);
    {
        // The block ends the painter before the image is read below.
        QPainter painter(&image);
        TPainterCanvas canvas(painter, image.size(), false);
        TQv_PrinterPage page(canvas);
        std::unique_ptr<TTapePageRenderer> renderer = qxPrtTap::PreviewTape(setup.Job(report));
        // Starts as true, so that false at the end shows the renderer has set it.
        bool more = true;
        renderer->RenderPage(0, page, more);
        renderer->RenderPage(1, page, more);
        EXPECT_FALSE(more);
    }
    // Cleared to white, the frame's left edge one inch in: 100 of 850.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    // The frame's left edge runs down this column. The printable height is 900 pixels here, and
    // more than 500 dark ones mean a long line and not just the strokes of some letters.
    int darkInColumn100 = 0;
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(100, y)) < 128)
            ++darkInColumn100;
    EXPECT_GT(darkInColumn100, 500);
    int darkTextPixels = 0;
    // The area starts one pixel to the right of that edge, so the edge itself does not count as
    // text.
    for (int y = 150; y < 900; ++y)
        for (int x = 101; x < 300; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++darkTextPixels;
    EXPECT_GT(darkTextPixels, 100);
}

} // namespace
