// The table page renderer on a recording page: blank bands and their rules,
// negative numbers in colour, wrapped headings, the table's texts, the
// notices, and that any page can be drawn first.
#include "TapePrintFixture.h"

#include <algorithm>

namespace {

// A 600-dpi Letter sheet with 1-inch margins; text 10 pixels a character
// and 100 a line, so that the padding is 7, the rule gap 28 and HPad 10.
class TableRenderer : public testing::Test, public TRecordedRenderer<TTablePageRenderer>, public TTablePrintSetup {
protected:
    // With automatic column groups off, the tests can count on the rows standing one under another
    // in a single group.
    TableRenderer()
    {
        NewDocumentReport(Report);
        Layout.SetAutoCalcTableColGroups(false);
    }

    // Starts a fresh job from the present table, layout and report. The tests call it again after
    // changing any of these, and before the next Render.
    void Prepare(bool withTable = true) { Start(Job(Report, withTable)); }
    int TopOf(const QString &text) { return static_cast<int>(Text(text).Rect.top()); }

    TZor_ReportProperties Report;
};

constexpr int RowPitch = 113; // line 100, padding 7 below and 7 above the next
constexpr int Band = 114;     // one line and two paddings
// 1 + 2 * 28 = 57. With rules a row therefore takes 113 + 57 = 170 pixels and a blank band 114 +
// 57 = 171.
constexpr int RulePitch = 57; // pen and two rule gaps

TEST_F(TableRenderer, BlankBandsFollowEveryFifthRow)
{
    struct TCase {
        const char *name;
        bool rules;
    };
    for (const TCase &c : {TCase{"without rules", false}, TCase{"with rules", true}}) {
        SCOPED_TRACE(c.name);
        Layout.SetShowTableBlankLines(true);
        Layout.SetTableLinesPerGroup(5);
        Layout.SetShowTableHorzLines(c.rules);
        Rows(12);
        Prepare();
        EXPECT_FALSE(Render(1));
        const int pitch = RowPitch + (c.rules ? RulePitch : 0);
        const int band = Band + (c.rules ? RulePitch : 0);
        // The step from row r to row r + 1 is measured, so the wider gaps come at r = 5 and r =
        // 10. They are 113 + 114 = 227 pixels without rules and 170 + 171 = 341 with them.
        for (int r = 1; r < 12; ++r)
            EXPECT_EQ(TopOf(QStringLiteral("%1.00").arg(r + 1)) - TopOf(QStringLiteral("%1.00").arg(r)),
                      r % 5 == 0 ? pitch + band : pitch)
                << "after row " << r;
        // The rule under the headings, one under every row and one more
        // closing each band: the row's own rule stays where it would be.
        std::vector<int> rules = Rules();
        // The headings have their rule in both cases. It is taken out first, so that what remains
        // belongs to the rows and bands.
        const int headingRule = rules.front();
        rules.erase(rules.begin());
        EXPECT_LT(headingRule, TopOf(QStringLiteral("1.00")));
        if (!c.rules) {
            EXPECT_TRUE(rules.empty());
            continue;
        }
        // Twelve rows give twelve rules, and the bands after rows 5 and 10 add one each.
        ASSERT_EQ(rules.size(), 14u);
        const int top5 = TopOf(QStringLiteral("5.00"));
        // A row's rule lies 135 below the top of its text: the line of 100, the padding of 7 and
        // the rule gap of 28.
        EXPECT_NE(std::find(rules.begin(), rules.end(), top5 + 135), rules.end());
        // The rule that closes the band is 135 + 171 = 306 below the top of row 5. Row 6 begins at
        // 341, the same 35 pixels under its rule as a row without a band above it.
        EXPECT_NE(std::find(rules.begin(), rules.end(), top5 + 135 + band), rules.end());
        const int top4 = TopOf(QStringLiteral("4.00"));
        EXPECT_NE(std::find(rules.begin(), rules.end(), top4 + 135), rules.end());
        // Row 5's own rule is at top4 + 170 + 135 = top4 + 305, one pixel from the place tested
        // here, so the comparison has to be exact.
        EXPECT_EQ(std::find(rules.begin(), rules.end(), top4 + 135 + band), rules.end());
    }
}

TEST_F(TableRenderer, NothingToPrintGivesAnEmptyFirstPage)
{
    // A new table has no column to print, only its empty first row.
    struct TCase {
        const char *name;
        bool withTable;
    };
    for (const TCase &c : {TCase{"no results table", false}, TCase{"a new table", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Table.GetDataColumnCount(), 0);
        Layout.SetShowTableHorzLines(true);
        Layout.SetShowTableBlankLines(true);
        // A group of one line asks for a band after each row. With rules, bands and a file name
        // all switched on, an empty canvas can come only from having nothing to print.
        Layout.SetTableLinesPerGroup(1);
        FileName = QStringLiteral("budget.tlv");
        Prepare(c.withTable);
        EXPECT_FALSE(Render(1));
        EXPECT_EQ(Canvas.Clears, 1);
        EXPECT_TRUE(Canvas.Texts.empty());
        EXPECT_TRUE(Canvas.Lines.empty());
        EXPECT_TRUE(Canvas.Frames.empty());
        // The blank page still counts as existing, which is what gives the printed document its
        // one sheet.
        EXPECT_EQ(Renderer->CheckPage(1, Page), TPageCheck::Exists);
        EXPECT_EQ(Renderer->CheckPage(2, Page), TPageCheck::Missing);
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

TEST_F(TableRenderer, NegativeNumbersTakeTheirColoursInDataColumnsOnly)
{
    Layout.PrintNegNumFontColor = true;
    Layout.NegNumPrintFontColor = clLime;
    Layout.PrintNegNumHiliteColor = true;
    Layout.NegNumPrintHiliteColor = clYellow;
    Rows(3, true, true);
    // Row 2 mixes a positive amount, a negative one and an annotation that begins like a negative
    // number, so the colour has to be chosen cell by cell and not for the whole row. The "-1.50"
    // below is what Rows put in row 1.
    SetRow(2, QStringLiteral("5.00"), QStringLiteral("-2.50"), QStringLiteral("-7 owed"));
    Grid.SetCells(Table.GetLineNumberColumn(), 3, QStringLiteral("-3"));
    Prepare();
    Render(1);
    struct TCase {
        const char *text;
        TColor color;
        TColor background;
    };
    const TCase cases[] = {
        {"-2.50", clLime, clYellow},
        {"-1.50", clLime, clYellow},
        {"5.00", clBlack, clWhite},
        {"-7 owed", clBlack, clWhite}, // annotations
        {"-3", clBlack, clWhite},      // line numbers
    };
    for (const TCase &c : cases) {
        const TCanvasText &t = Text(QString::fromUtf8(c.text));
        EXPECT_EQ(t.Color, c.color) << c.text;
        EXPECT_EQ(t.Background, c.background) << c.text;
        EXPECT_EQ(t.Font.bold(), false) << c.text;
    }
}

TEST_F(TableRenderer, HeadingsWrapInTheirColumnsAndEndOnOneLine)
{
    Rows(3);
    Table.Editing().SetColumnHeading(QStringLiteral("Monthly Amount"), 1);
    Prepare();
    Render(1);
    // "Amount" is as wide as its widest word, and wraps.
    ASSERT_EQ(Renderer->Columns().Count(), 2);
    // The widest word, "Monthly", has 7 characters of 10 pixels. The whole heading would need 140,
    // so it breaks into two lines.
    EXPECT_EQ(Renderer->Columns().Items(0)->Width, 70);
    EXPECT_EQ(Renderer->Columns().Items(0)->Heading, QStringLiteral("Monthly Amount"));
    // The shorter heading gets an empty line on top, so that it ends level with its two-line
    // neighbour.
    EXPECT_EQ(Renderer->Columns().Items(1)->Heading, QStringLiteral("\r\nTax"));
    const TCanvasText &monthly = Text(QStringLiteral("Monthly Amount"));
    EXPECT_EQ(monthly.Format, TDrawFormat::NoPrefix | TDrawFormat::WordBreak | TDrawFormat::Center);
    ASSERT_EQ(monthly.Lines.size(), 2u);
    EXPECT_EQ(monthly.Rect.height(), 200);
    // The rows begin a heading line lower than under one-line headings.
    const int twoLines = TopOf(QStringLiteral("1.00"));
    // Both headings now take one line, so the rows should move up by one line of 100 pixels. The
    // earlier position was saved in twoLines because the next render replaces what the canvas
    // holds.
    Table.Editing().SetColumnHeading(QStringLiteral("Amount"), 1);
    // The screen's alignment of the headings does not reach the paper.
    Grid.SetCells(2, 0, QStringLiteral("\r\n\r\n  Tax"));
    Prepare();
    Render(1);
    EXPECT_EQ(Renderer->Columns().Items(1)->Heading, QStringLiteral("Tax"));
    EXPECT_EQ(twoLines - TopOf(QStringLiteral("1.00")), 100);
}

TEST_F(TableRenderer, TheTablesOwnTextsHeadAndFootThePage)
{
    Rows(3);
    Table.PageHeader = QStringLiteral("Budget;2024");
    Table.Title = QStringLiteral("Accounts");
    FileName = QStringLiteral("budget.tlv");
    Prepare();
    EXPECT_FALSE(Render(1));
    // The semicolon in the page header becomes a line break on paper.
    EXPECT_TRUE(Canvas.Find(QStringLiteral("Budget\r\n2024")));
    EXPECT_EQ(Text(QStringLiteral("Accounts")).Format,
              TDrawFormat::NoPrefix | TDrawFormat::WordBreak | TDrawFormat::Center);
    EXPECT_TRUE(Canvas.Find(QStringLiteral("Table in budget.tlv")));
    EXPECT_TRUE(Canvas.Find(QStringLiteral("Page 1")));
    EXPECT_EQ(Canvas.Frames.size(), 1u);

    // The same table is drawn again with the three switches off, so what disappears is due to them
    // and not to missing texts.
    Layout.SetShowTableFilenameFooter(false);
    Layout.SetShowTablePageNumbers(false);
    Layout.SetShowTableBorderLines(false);
    Prepare();
    Render(1);
    EXPECT_FALSE(Canvas.Find(QStringLiteral("Table in budget.tlv")));
    EXPECT_FALSE(Canvas.Find(QStringLiteral("Page 1")));
    EXPECT_TRUE(Canvas.Frames.empty());
}

TEST_F(TableRenderer, AnyPageCanBeDrawnFirstAlsoWithTheNoteOnPageOne)
{
    for (bool notes : {false, true}) {
        SCOPED_TRACE(notes ? "with a note" : "without a note");
        // The printable height is 9 inches, or 5400 pixels, which holds at most 47 rows at 113
        // each. 150 rows therefore reach page 3 even if nothing but rows were printed.
        Rows(150);
        Table.SetNoteLines(notes ? QStringList{QStringLiteral("A note"), QStringLiteral("of two lines")}
                                 : QStringList());
        Prepare();
        for (int p = 1; p <= 3; ++p)
            Render(p);
        // These are copies, taken before Prepare starts a new job, and the texts are those of page
        // 3, the last page drawn.
        const QStringList inOrder = Canvas.TextList();
        const std::map<int, int> startsInOrder = Renderer->PageStarts();
        Prepare();
        // Going straight to page 3 makes the new renderer work out the breaks of pages 1 and 2 by
        // itself, including the room the note takes on page one.
        Render(3);
        EXPECT_EQ(Canvas.TextList(), inOrder);
        EXPECT_EQ(Renderer->PageStarts(), startsInOrder);
        // It looks at the canvas each time it is called, so it answers for the page drawn last.
        // The note is drawn as one text of several lines, hence the test on how the text begins.
        const auto hasNote = [this] {
            return std::any_of(Canvas.Texts.begin(), Canvas.Texts.end(),
                               [](const TCanvasText &t) { return t.Text.startsWith(QStringLiteral("A note")); });
        };
        Render(1);
        EXPECT_EQ(hasNote(), notes);
        Render(2);
        EXPECT_FALSE(hasNote());
        // Row r carries "r.00", so the first such text on page 2 names the row it starts with. The
        // amounts that end in .50 and the page number do not pass the filter.
        EXPECT_EQ(Canvas.TextList().filter(QStringLiteral(".00")).first(),
                  QStringLiteral("%1.00").arg(Renderer->PageStarts().at(2)));
    }
}

TEST_F(TableRenderer, APageTooNarrowGivesTheTablesNotice)
{
    Rows(3);
    // The two margins leave 8.5 - 8.4 = 0.1 inch, or 60 pixels, for the columns.
    Report.SetLeftMargin(4.2L);
    Report.SetRightMargin(4.2L);
    Prepare();
    EXPECT_FALSE(Render(1));
    EXPECT_TRUE(Canvas.Texts.empty());
    // The notice goes to a message box and not to the paper, and it is shown once.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("The page width is too small to print this table."));
    EXPECT_EQ(Boxes.Shown[0].Caption, QStringLiteral("Tallivorne - Information"));
    EXPECT_EQ(Renderer->CheckPage(1, Page), TPageCheck::TooNarrow);
}

TEST_F(TableRenderer, ARowThatFitsNoPageGivesTheTablesBlock)
{
    Rows(5, false, true);
    QStringList lines;
    // 60 lines of 100 pixels need 6000, more than the 5400 that a page has between its margins.
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("line %1").arg(i);
    SetRow(3, QStringLiteral("3.00"), QStringLiteral("-3.50"), lines.join(QStringLiteral("\r\n")));
    Prepare();
    EXPECT_FALSE(Render(1));
    const QString stars(22, u'*');
    const QString block =
        stars +
        QStringLiteral("\r\nTable line 3 will not fit in the printable area of any page.  Either (1) decrease the "
                       "page margin sizes, (2) set the number of printed column groups to 1, (3) decrease the "
                       "length of the table line's annotation, (4) select a smaller font to print the table, or "
                       "(5) select a subset of the table's columns to print.  Printing of table aborted.\r\n") +
        stars;
    EXPECT_EQ(qvTblPrt::WillNotFitText(3), block);
    EXPECT_TRUE(Canvas.Find(block));
    // The rows before the one that does not fit stay on the page. The table ends there without a
    // frame, and no second page follows although rows 4 and 5 remain.
    EXPECT_TRUE(Canvas.Find(QStringLiteral("2.00")));
    EXPECT_FALSE(Canvas.Find(QStringLiteral("3.00")));
    EXPECT_TRUE(Canvas.Frames.empty());
    EXPECT_EQ(Renderer->CheckPage(2, Page), TPageCheck::Missing);
}

} // namespace
