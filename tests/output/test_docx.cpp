// The word-processor document in memory and its .docx package: every
// package is opened again with libzip and read back as a word processor
// would need it.
#include "DocxLookName.h"
#include "DocxReader.h"
#include "DocxWriter.h"
#include "FakePrinter.h"
#include "WordDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr TColor Yellow = TColor::FromRGB(255, 255, 0);
constexpr TColor Red = TColor::FromRGB(255, 0, 0);
constexpr TColor Blue = TColor::FromRGB(0, 0, 128);

class Docx : public testing::Test {
protected:
    // Declared before the scope that puts it in force. A document takes its page size from the
    // current printer, so this sheet gives the tests a fixed page of 612 by 792 points.
    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11)};
    PlatformPrinter::TScopedPrinter Scoped{Printer};

    // Writes the document to memory and reads it again, so each test that goes through here also
    // has its package structure checked. The checks are EXPECTs because the function returns a
    // value; after a failed one the test goes on with whatever could be read.
    static TDocxPackage ReadBack(const TWordDocument &document)
    {
        QString error;
        // Empty bytes mean that writing failed; the reason is then in error.
        const QByteArray bytes = document.ToDocx(&error);
        EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
        TDocxPackage::KeepForLook(bytes, DocxLookName());
        TDocxPackage package = TDocxPackage::FromBytes(bytes);
        EXPECT_EQ(package.CheckStructure(), QString());
        return package;
    }

    // A three-column table of four rows: a heading row with all borders,
    // data rows with colours, emphasis and a merged last row.
    static void FillSample(TWordDocument &document)
    {
        // The line break splits the text into two paragraphs.
        document.InsertBefore(QStringLiteral("Note one\r\nNote two"));
        // Of the two paragraphs added, one stays as the empty line above the table and the other
        // makes way for the table, as the empty first paragraph of a new document does.
        document.InsertParagraphAfter();
        document.InsertParagraphAfter();
        TWordTable &table = document.AddTable(4, 3);
        table.SetAllowBreakAcrossPages(false);
        // Borders go from the general to the particular: all off, then on for the heading row,
        // then the table's left and vertical lines. Read back, the table has "nil" for top and
        // insideH and "single" for left and insideV.
        table.EnableBorders(false);
        table.Row(1).EnableBorders(true);
        table.Row(1).HeadingFormat = true;
        table.SetBorder(TWdBorder::Left, TWdLineStyle::Single);
        table.SetBorder(TWdBorder::Vertical, TWdLineStyle::Single);
        table.SetColumnAlignment(2, TWdAlign::Right);
        table.Cell(1, 1).Text = QStringLiteral("Line");
        // The heading starts with an empty line, which must survive the round trip.
        table.Cell(1, 2).Text = QStringLiteral("\r\nAmount");
        table.Cell(1, 3).Text = QStringLiteral("Note");
        table.Cell(2, 2).Text = QStringLiteral("-12.50");
        table.Cell(2, 2).Shading = Yellow;
        table.Cell(2, 2).FontColor = Red;
        table.Cell(3, 2).Text = QStringLiteral("100.00");
        table.Cell(3, 2).Bold = true;
        table.Cell(3, 2).Underline = true;
        table.Row(3).SetBorder(TWdBorder::Bottom, TWdLineStyle::Double);
        table.Cell(4, 1).Text = QStringLiteral("joined");
        table.Cell(4, 3).Text = QStringLiteral("too");
        // Merged after its cells are filled, so that the texts are joined: "joined" and "too"
        // become two lines, and the empty middle cell adds none.
        table.MergeRow(4);
        table.SetColumnWidth(1, 40);
        table.SetColumnWidth(2, 80.5);
        table.SetColumnWidth(3, 120);
        // Half of the 10.8 points between columns is one cell's margin, so the indent reads back
        // as 5.4.
        table.SetLeftIndent(table.SpaceBetweenColumns() / 2);
        document.AppendParagraph(QStringLiteral("Tape in .../Budget.tvd"));
    }
};

TEST_F(Docx, PackageHoldsTheEightPartsAndIsWellFormed)
{
    TWordDocument document;
    FillSample(document);
    const TDocxPackage package = ReadBack(document);
    // Both lists are sorted because the order of the parts does not matter here, just that none is
    // missing or extra.
    QStringList names = package.Parts.keys();
    QStringList expected = tvDocx::PartNames();
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);

    // An empty document is a valid package too.
    TWordDocument empty;
    // A document without content still reads back with one empty paragraph.
    const TDocxPackage blank = ReadBack(empty);
    EXPECT_EQ(blank.BodyParagraphTexts(), QStringList{QString()});
}

TEST_F(Docx, TableReadsBackRowsCellsAndFormats)
{
    TWordDocument document;
    FillSample(document);
    const TDocxPackage package = ReadBack(document);
    // The list holds paragraphs outside the table; the table itself stands between the empty one
    // and the last.
    EXPECT_EQ(package.BodyParagraphTexts(),
              (QStringList{QStringLiteral("Note one"), QStringLiteral("Note two"), QString(),
                           QStringLiteral("Tape in .../Budget.tvd")}));
    const TDocxTable *table = package.Table();
    ASSERT_NE(table, nullptr);
    // The rows are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(table->Rows.size(), 4);
    EXPECT_EQ(table->GridWidths, (QList<double>{40, 80.5, 120}));
    EXPECT_DOUBLE_EQ(table->Indent, 5.4);
    EXPECT_EQ(table->Borders.value(QStringLiteral("left")), QStringLiteral("single"));
    EXPECT_EQ(table->Borders.value(QStringLiteral("insideV")), QStringLiteral("single"));
    EXPECT_EQ(table->Borders.value(QStringLiteral("insideH")), QStringLiteral("nil"));
    EXPECT_EQ(table->Borders.value(QStringLiteral("top")), QStringLiteral("nil"));

    const TDocxRow &heading = table->Rows[0];
    EXPECT_TRUE(heading.Header);
    EXPECT_EQ(heading.Texts(), (QStringList{QStringLiteral("Line"), QStringLiteral("\r\nAmount"), QStringLiteral("Note")}));
    // The heading row's borders are written on its cells, where they take the place of the table's
    // "nil".
    for (const TDocxCell &cell : heading.Cells) {
        EXPECT_EQ(cell.Borders.value(QStringLiteral("top")), QStringLiteral("single"));
        EXPECT_EQ(cell.Borders.value(QStringLiteral("bottom")), QStringLiteral("single"));
    }
    // Forbidding breaks is one setting of the table but is stored row by row, so it must be found
    // on each of them.
    for (const TDocxRow &row : table->Rows)
        EXPECT_TRUE(row.CantSplit);
    EXPECT_FALSE(table->Rows[1].Header);

    // The reader counts from 0 and the document from 1: Rows[1].Cells[1] is what FillSample wrote
    // as Cell(2, 2).
    const TDocxCell &negative = table->Rows[1].Cells[1];
    EXPECT_EQ(negative.Text, QStringLiteral("-12.50"));
    EXPECT_EQ(negative.Fill, QStringLiteral("FFFF00"));
    EXPECT_EQ(negative.Color, QStringLiteral("FF0000"));
    EXPECT_EQ(negative.Align, QStringLiteral("right"));
    EXPECT_FALSE(negative.Bold);
    // Column 1 was given no alignment and this cell no shading: it reads as left-aligned with no
    // fill at all, not a white one.
    EXPECT_EQ(table->Rows[1].Cells[0].Align, QStringLiteral("left"));
    EXPECT_EQ(table->Rows[1].Cells[0].Fill, QString());

    const TDocxCell &total = table->Rows[2].Cells[1];
    EXPECT_TRUE(total.Bold);
    EXPECT_TRUE(total.Underline);
    // The file stores widths in twentieths of a point, so 80.5 comes back exactly, as 1610 of
    // them.
    EXPECT_DOUBLE_EQ(total.Width, 80.5);
    for (const TDocxCell &cell : table->Rows[2].Cells)
        EXPECT_EQ(cell.Borders.value(QStringLiteral("bottom")), QStringLiteral("double"));

    // The merged row has one cell that spans the three columns, 40 + 80.5 + 120 = 240.5 points
    // wide. A word processor needs the span to match the grid.
    const TDocxRow &merged = table->Rows[3];
    ASSERT_EQ(merged.Cells.size(), 1);
    EXPECT_EQ(merged.Cells[0].Span, 3);
    EXPECT_DOUBLE_EQ(merged.Cells[0].Width, 240.5);
    EXPECT_EQ(merged.Cells[0].Text, QStringLiteral("joined\r\ntoo"));
}

TEST_F(Docx, RowBottomBordersKeepTheirStyle)
{
    // The names are those of the file format, where DashDot is called "dotDash". No line is
    // written as an explicit "nil" and not left out.
    const std::pair<TWdLineStyle, const char *> cases[] = {
        {TWdLineStyle::None, "nil"},         {TWdLineStyle::Single, "single"},
        {TWdLineStyle::Double, "double"},    {TWdLineStyle::Triple, "triple"},
        {TWdLineStyle::DashDot, "dotDash"},
    };
    TWordDocument document;
    // One row for each style, so that all of them go through a single package.
    TWordTable &table = document.AddTable(int(std::size(cases)), 2);
    // The cases count from 0, the table's rows from 1.
    for (int i = 0; i < int(std::size(cases)); ++i)
        table.Row(i + 1).SetBorder(TWdBorder::Bottom, cases[i].first);
    const TDocxPackage package = ReadBack(document);
    const TDocxTable *read = package.Table();
    ASSERT_NE(read, nullptr);
    for (int i = 0; i < int(std::size(cases)); ++i)
        for (const TDocxCell &cell : read->Rows[i].Cells) {
            EXPECT_EQ(cell.Borders.value(QStringLiteral("bottom")), QLatin1String(cases[i].second)) << i;
            // Setting the bottom border must not bring in a top one, not even as "nil".
            EXPECT_FALSE(cell.Borders.contains(QStringLiteral("top"))) << i;
        }
}

TEST_F(Docx, PageIsThePrintersSheetTurnedByTheOrientation)
{
    struct TCase {
        const char *name;
        TPrinterMetrics sheet;
        TPageOrientation printerTurned;
        TWdOrientation orientation;
        qint64 width, height;
        const char *orient;
    };
    // Sizes are in twips, 1440 to the inch: 8.5 x 1440 = 12240 and 11 x 1440 = 15840. A4 gives 210
    // / 25.4 x 1440 = 11905.5, rounded to 11906. Landscape swaps width and height and names the
    // orientation; portrait leaves the name empty.
    const TCase cases[] = {
        {"letter portrait", TFakePrinter::Sheet(600, 8.5, 11), TPageOrientation::Portrait, TWdOrientation::Portrait,
         12240, 15840, ""},
        {"letter landscape", TFakePrinter::Sheet(600, 8.5, 11), TPageOrientation::Portrait,
         TWdOrientation::Landscape, 15840, 12240, "landscape"},
        {"a4 portrait", TFakePrinter::Sheet(1200, 210 / 25.4, 297 / 25.4), TPageOrientation::Portrait,
         TWdOrientation::Portrait, 11906, 16838, ""},
        // A printer already turned gives the same upright sheet.
        {"a4 printer turned", TFakePrinter::Sheet(1200, 210 / 25.4, 297 / 25.4), TPageOrientation::Landscape,
         TWdOrientation::Portrait, 11906, 16838, ""},
    };
    for (const TCase &c : cases) {
        // This printer takes the place of the fixture's for one round, and the document is made
        // after it because the page comes from the printer in force.
        TFakePrinter printer(c.sheet);
        printer.Turned = c.printerTurned;
        PlatformPrinter::TScopedPrinter scoped(printer);
        TWordDocument document;
        document.PageSetup().Orientation = c.orientation;
        document.PageSetup().LeftMargin = 54;
        document.PageSetup().RightMargin = 36.05;
        document.PageSetup().TopMargin = 72;
        document.PageSetup().BottomMargin = 18;
        const TDocxPackage package = ReadBack(document);
        // One twip of tolerance, because the sheet's size may be rounded on its way from the
        // printer to the file.
        EXPECT_NEAR(package.Page.WidthTwips, c.width, 1) << c.name;
        EXPECT_NEAR(package.Page.HeightTwips, c.height, 1) << c.name;
        EXPECT_EQ(package.Page.Orient, QLatin1String(c.orient)) << c.name;
        // Margins are given in points, 20 twips each: 54 gives 1080, 36.05 gives 721, 72 gives
        // 1440 and 18 gives 360.
        EXPECT_EQ(package.Page.LeftTwips, 1080) << c.name;
        EXPECT_EQ(package.Page.RightTwips, 721) << c.name;
        EXPECT_EQ(package.Page.TopTwips, 1440) << c.name;
        EXPECT_EQ(package.Page.BottomTwips, 360) << c.name;
        EXPECT_DOUBLE_EQ(document.PageSetup().TextWidth(), document.PageSetup().PageWidth() - 54 - 36.05) << c.name;
    }
}

TEST_F(Docx, TextsAreValidXmlWithDisallowedCharactersAsBlanks)
{
    struct TCase {
        const char *name;
        QString given;
        QString read;
    };
    // Together these two halves encode one character above U+FFFF; either of them alone is not
    // allowed in XML.
    const QChar high(char16_t(0xD83D));
    const QChar low(char16_t(0xDE00));
    // The literals with \x01 and \x1F are split because a hex escape takes in all hex digits that
    // follow: "\x01b" would be the one character 0x1B. Each disallowed character becomes one
    // blank, so two noncharacters give two, and a lone return or line feed counts as a full line
    // break.
    const TCase cases[] = {
        {"control", QStringLiteral("a\x01" "b\x1F" "c"), QStringLiteral("a b c")},
        {"nul", QString(QChar(u'\0')) + QStringLiteral("x"), QStringLiteral(" x")},
        {"lone high surrogate", QStringLiteral("a") + high + QStringLiteral("b"), QStringLiteral("a b")},
        {"lone low surrogate", QString(low) + QStringLiteral("b"), QStringLiteral(" b")},
        {"pair kept", QStringLiteral("a") + high + low, QStringLiteral("a") + high + low},
        {"noncharacter", QStringLiteral("a") + QChar(char16_t(0xFFFE)) + QChar(char16_t(0xFFFF)), QStringLiteral("a  ")},
        {"tab", QStringLiteral("x\ty"), QStringLiteral("x\ty")},
        {"markup", QStringLiteral("<b>&amp;\"'"), QStringLiteral("<b>&amp;\"'")},
        {"blanks kept", QStringLiteral("  two  "), QStringLiteral("  two  ")},
        {"lone line feed", QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
        {"lone return", QStringLiteral("a\rb"), QStringLiteral("a\r\nb")},
    };
    for (const TCase &c : cases) {
        TWordDocument document;
        TWordTable &table = document.AddTable(1, 1);
        // The same text goes into a cell, the header and a body paragraph, so that all three ways
        // of writing it meet the difficult characters.
        table.Cell(1, 1).Text = c.given;
        document.Header().SetText(c.given);
        document.AppendParagraph(QStringLiteral("p:") + c.given);
        const TDocxPackage package = ReadBack(document);
        ASSERT_NE(package.Table(), nullptr) << c.name;
        EXPECT_EQ(package.Table()->Rows[0].Cells[0].Text, c.read) << c.name;
        // A line break in the header starts a new paragraph, so the paragraphs are joined again
        // before the comparison.
        QStringList header;
        for (const TDocxParagraph &p : package.Header)
            header.append(p.Text);
        EXPECT_EQ(header.join(QStringLiteral("\r\n")), c.read) << c.name;
        // CleanText replaces one for one and keeps the length, also for "a\nb": it does not turn
        // the lone line feed into two characters.
        EXPECT_EQ(tvDocx::CleanText(c.given).size(), c.given.size()) << c.name;
    }
}

TEST_F(Docx, AutoFitMeasuresTextsInTheirFontPlusCellMargins)
{
    TWordDocument document;
    // Widths depend on the font, so the test sets family and size itself and does not rely on the
    // default.
    document.NormalFont() = {QStringLiteral("DejaVu Sans"), 10};
    TWordTable &table = document.AddTable(3, 4);
    // Each column stands for one rule: a short text, the widest of several rows, a larger cell
    // font, and a cell of two lines against a bold one.
    table.Cell(1, 1).Text = QStringLiteral("ii");
    table.Cell(2, 2).Text = QStringLiteral("MMMMMMMM");
    table.Cell(3, 2).Text = QStringLiteral("i");
    table.Cell(1, 3).Text = QStringLiteral("MMMMMMMM");
    table.Cell(1, 3).FontSize = 20;
    table.Cell(1, 4).Text = QStringLiteral("MMMMMMMM\r\nshort");
    table.Cell(2, 4).Text = QStringLiteral("MMMMMMMM");
    table.Cell(2, 4).Bold = true;
    table.AutoFit();
    const double margins = table.SpaceBetweenColumns();
    EXPECT_DOUBLE_EQ(margins, 10.8);
    // The cell margins are taken off so that the comparisons below concern the text alone; they
    // would spoil the ratio of 2 between the sizes.
    const double narrow = table.ColumnWidth(1) - margins;
    const double wide = table.ColumnWidth(2) - margins;
    const double large = table.ColumnWidth(3) - margins;
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 4 * narrow);
    // Eight capitals of a 10-point face are some 60 to 90 points wide.
    EXPECT_GT(wide, 50);
    EXPECT_LT(wide, 100);
    // Doubling the size from 10 to 20 points doubles the text's width, give or take the rounding
    // of glyph widths.
    EXPECT_NEAR(large / wide, 2.0, 0.1);
    // The widest line counts, and bold is wider.
    EXPECT_GT(table.ColumnWidth(4), table.ColumnWidth(2));

    // A merged row does not widen a column; an empty column keeps only its margins.
    TWordTable &second = document.AddTable(2, 2);
    // This title alone would make the column far wider than 30 points, so the limit below holds
    // only if merged rows are passed over and "x" decides.
    second.Cell(1, 1).Text = QStringLiteral("a long merged title text");
    second.MergeRow(1);
    second.Cell(2, 1).Text = QStringLiteral("x");
    second.AutoFit();
    EXPECT_LT(second.ColumnWidth(1), 30);
    // The second column has no text of its own, since its cell in row 1 went into the merged one;
    // what remains is 10.8 points.
    EXPECT_DOUBLE_EQ(second.ColumnWidth(2), margins);

    // A table font replaces the "Normal" one.
    TWordTable &third = document.AddTable(1, 1);
    // Only the size is set, and the same eight capitals must come out twice as wide as at the
    // document's 10 points.
    third.Font.Size = 20;
    third.Cell(1, 1).Text = QStringLiteral("MMMMMMMM");
    third.AutoFit();
    EXPECT_NEAR((third.ColumnWidth(1) - margins) / wide, 2.0, 0.1);
}

TEST_F(Docx, RowsMergesAndBodyOrder)
{
    TWordDocument document;
    TWordTable &table = document.AddTable(2, 3);
    EXPECT_EQ(document.BlockCount(), 1); // the empty first paragraph made way
    // A new table fills the space between the page margins.
    EXPECT_NEAR(table.Width(), document.PageSetup().TextWidth(), 1e-9);
    table.Cell(1, 1).Text = QStringLiteral("first");
    table.Cell(2, 1).Text = QStringLiteral("second");
    // The new empty row takes number 2 and pushes "second" down to row 3.
    table.InsertRowBefore(2);
    // One past the last row is a valid place too and appends; the table goes from 3 rows to 4.
    table.InsertRowBefore(table.RowCount() + 1);
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.Cell(2, 1).Text, QString());
    EXPECT_EQ(table.Cell(3, 1).Text, QStringLiteral("second"));
    EXPECT_TRUE(table.IsLast(4));
    EXPECT_FALSE(table.IsLast(3));

    table.Cell(1, 3).Text = QStringLiteral("third");
    table.MergeRow(1);
    EXPECT_EQ(table.RowCellCount(1), 1);
    // After the merge each column number of the row leads to the same cell object, so callers may
    // go on using the old numbers. The addresses are compared because equal texts would not prove
    // it.
    EXPECT_EQ(&table.Cell(1, 3), &table.Cell(1, 1));
    // The empty middle cell adds no line between the two texts.
    EXPECT_EQ(table.Cell(1, 2).Text, QStringLiteral("first\r\nthird"));
    EXPECT_DOUBLE_EQ(table.RowCellWidth(1, 1), table.Width());

    // The text goes to the start of the body, ahead of the table, though the table was the first
    // block.
    document.InsertBefore(QStringLiteral("one\r\ntwo"));
    document.AppendParagraph(QStringLiteral("after"));
    const TDocxPackage package = ReadBack(document);
    ASSERT_EQ(package.Body.size(), 4);
    EXPECT_EQ(package.Body[0].Paragraph.Text, QStringLiteral("one"));
    EXPECT_EQ(package.Body[1].Paragraph.Text, QStringLiteral("two"));
    EXPECT_TRUE(package.Body[2].IsTable);
    EXPECT_EQ(package.Body[3].Paragraph.Text, QStringLiteral("after"));
}

// The file format has no use for a table without rows, so it is dropped when the package is
// written and not when it is added.
TEST_F(Docx, TableOfNoRowsIsLeftOut)
{
    TWordDocument document;
    document.AddTable(0, 3);
    const TDocxPackage package = ReadBack(document);
    EXPECT_EQ(package.Table(), nullptr);
    // The body must not end up empty, even though the table had taken the place of the first
    // paragraph.
    ASSERT_FALSE(package.Body.isEmpty());
}

TEST_F(Docx, HeaderFooterAndNormalStyle)
{
    TWordDocument document;
    document.NormalFont() = {QStringLiteral("Courier New"), 11};
    // Three line breaks make four paragraphs, the last two empty; they count, as the size checked
    // below shows.
    document.Header().SetText(QStringLiteral("North\r\nSouth\r\n\r\n"));
    // Paragraphs count from 1, so this adds to "North" and leaves "South" alone.
    document.Header().Paragraph(1).AppendText(QStringLiteral("\tPage "));
    document.Header().Paragraph(1).AppendPageField();
    // A tab stop at the text width sets the page number flush with the right margin. It is 432
    // points here: the 612 of the sheet less 180 for the two default margins.
    document.Header().RightTabStop = document.PageSetup().TextWidth();
    document.Header().FontSize = 9;
    document.Footer().SetText(QStringLiteral("\r\n\r\nTable in x"));
    const TDocxPackage package = ReadBack(document);
    EXPECT_EQ(package.NormalFamily, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(package.NormalSize, 11);
    ASSERT_EQ(package.Header.size(), 4);
    EXPECT_EQ(package.Header[0].Text, QStringLiteral("North\tPage "));
    // The field stands after "North\tPage ", which is 5 + 1 + 5 = 11 characters; a paragraph
    // without a field gives -1.
    EXPECT_EQ(package.Header[0].PageFieldAt, 11);
    EXPECT_DOUBLE_EQ(package.Header[0].RightTab, 432);
    EXPECT_DOUBLE_EQ(package.Header[0].FontSize, 9);
    EXPECT_EQ(package.Header[1].Text, QStringLiteral("South"));
    EXPECT_EQ(package.Header[1].PageFieldAt, -1);
    ASSERT_EQ(package.Footer.size(), 3);
    // The two empty lines before the text are kept, so it is the third paragraph.
    EXPECT_EQ(package.Footer[2].Text, QStringLiteral("Table in x"));
}

// ---- saving ----

class DocxSave : public Docx {
protected:
    // Removed with its files when the test ends.
    QTemporaryDir Dir;

    QString Path(const QString &name) const { return Dir.filePath(name); }

    void WriteOld(const QString &path) const
    {
        // The file closes when this function returns, so its bytes are on the disk before a test
        // saves over it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older file");
    }

    static QByteArray Contents(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives empty bytes, so a lost older file fails the
        // comparison just as a changed one does.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(DocxSave, SavedFileReadsBack)
{
    TWordDocument document;
    FillSample(document);
    const QString path = Path(QStringLiteral("tape.docx"));
    // Saving must replace a file that is already there.
    WriteOld(path);
    EXPECT_EQ(document.SaveAs(path), QString());
    const TDocxPackage package = TDocxPackage::FromFile(path);
    EXPECT_EQ(package.CheckStructure(), QString());
    ASSERT_NE(package.Table(), nullptr);
    EXPECT_EQ(package.Table()->Rows.size(), 4);
    // The folder holds the one file, so no temporary file was left beside it.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tape.docx")});
}

TEST_F(DocxSave, FailuresGiveAReasonAndLeaveNoFile)
{
    WriteOld(Path(QStringLiteral("plain")));
    // The folder does not exist; a plain file stands where a folder is needed; the path is itself
    // a folder.
    const QString cases[] = {
        Path(QStringLiteral("missing/tape.docx")),
        Path(QStringLiteral("plain/tape.docx")),
        Dir.path(),
    };
    TWordDocument document;
    FillSample(document);
    for (const QString &path : cases) {
        EXPECT_NE(document.SaveAs(path), QString()) << path.toStdString();
        // The last case names a folder, which must still be there; for the other two nothing may
        // exist at the path.
        EXPECT_TRUE(QFileInfo(path).isDir() || !QFileInfo::exists(path)) << path.toStdString();
    }
    EXPECT_EQ(Contents(Path(QStringLiteral("plain"))), QByteArray("older file"));
}

TEST_F(DocxSave, WriteFailingPartWayKeepsTheOlderFile)
{
    TWordDocument document;
    // 1600 cells of differing base-36 texts compress poorly, so the package stays well above the
    // limit set below.
    TWordTable &table = document.AddTable(400, 4);
    for (int r = 1; r <= table.RowCount(); ++r)
        for (int c = 1; c <= 4; ++c)
            table.Cell(r, c).Text = QString::number(r * 7919 + c * 104729, 36);
    // The package must be larger than the 4096 bytes allowed, or the write would succeed and
    // nothing would be tested.
    ASSERT_GT(document.ToDocx().size(), 8192);

    const QString path = Path(QStringLiteral("big.docx"));
    WriteOld(path);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the file size limit sends SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write return an error that SaveAs can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copied from the old limits so that the hard limit stays as it was; a process may raise its
    // soft limit again only up to that.
    rlimit limited = old;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString reason = document.SaveAs(path);
    // The limit holds for the whole process, so it is lifted before the checks below, whose output
    // may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(reason, QString());
    EXPECT_EQ(Contents(path), QByteArray("older file"));
    // The part that was written must be gone as well, under whatever name it had.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("big.docx")});
}

// ---- the clipboard form ----

TEST_F(Docx, HtmlHoldsTheBodyWithoutPageSettings)
{
    TWordDocument document;
    FillSample(document);
    document.Header().SetText(QStringLiteral("Page heading"));
    document.Footer().SetText(QStringLiteral("Footer text"));
    TWordTable *table = document.FirstTable();
    ASSERT_NE(table, nullptr);
    table->Font = {QStringLiteral("Courier New"), 12};
    // One cell with markup characters and a control character: the first must be escaped and the
    // second become a blank, so the text looked for below ends in one.
    table->Cell(2, 3).Text = QStringLiteral("a<b & c\x01");
    const QString html = document.ToHtml();

    // The HTML is parsed and its plain text searched, so the check of the texts does not depend on
    // how the markup is laid out.
    QTextDocument parsed;
    parsed.setHtml(html);
    const QString plain = parsed.toPlainText();
    for (const char *text : {"Note one", "Note two", "Line", "Amount", "-12.50", "100.00", "joined", "too",
                             "a<b & c ", "Tape in .../Budget.tvd"})
        EXPECT_TRUE(plain.contains(QLatin1String(text))) << text;
    // Header and footer belong to the page, and pasted text goes into a page that has its own.
    EXPECT_FALSE(plain.contains(QStringLiteral("Page heading")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Footer text")));
    // From here on the raw HTML is searched for exact strings, so a change in the order of
    // properties or in the number format, such as "12pt" for "12.00pt", fails the test.
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:'Courier New';font-size:12.00pt")));
    EXPECT_TRUE(html.contains(QStringLiteral("background:#FFFF00")));
    EXPECT_TRUE(html.contains(QStringLiteral("color:#FF0000")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b><u>100.00</u></b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("colspan=\"3\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("border-bottom:2.25pt double")));
    EXPECT_FALSE(html.contains(QStringLiteral("@page")));
    EXPECT_FALSE(html.contains(QChar(u'\x01')));
}

} // namespace
