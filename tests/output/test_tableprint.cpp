// Printing the results table into real PDF files through the virtual PDF
// printer, read back with pdfinfo and pdftotext: a sheet for every page of
// the range that exists, none for a page that does not, and the document
// as it was.
#include "PdfFiles.h"
#include "PlatformPrinter.h"
#include "TapePrintFixture.h"
#include "qvPrtCtl.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

class TablePrint : public testing::Test, public TPdfPrinting, public TTablePrintSetup {
protected:
    TablePrint()
    {
        Layout.SetAutoCalcTableColGroups(false);
        Layout.SetShowTableBlankLines(true);
        Layout.SetShowTableHorzLines(true);
    }

    bool Print(const QString &name, TPrintRange range, int from = 1, int to = 1)
    {
        // The job is built inside the callback, so it is made when PrintRange runs it and not when
        // Print is called.
        return PrintRange(name, range, from, to, [this] { return qvTblPrt::PrintTable(Job(Report)); });
    }
    // Bands included.
    int RowsPerPage()
    {
        // 400 rows are meant to overflow page one, so that the count is set by the paper and not
        // by the table. The call replaces the table's rows, and a caller has to fill the table
        // again afterwards.
        Rows(400, true, true);
        return RowsOfPageOne<TTablePageRenderer>(Job(Report));
    }
};

TEST_F(TablePrint, RangesPrintExactlyThePagesThatExist)
{
    const int rows = RowsPerPage();
    ASSERT_GT(rows, 10);
    struct TTableCase {
        const char *name;
        int pages;
        bool note;
    };
    for (const TTableCase &t : {TTableCase{"5 pages", 5, false}, TTableCase{"4 pages", 4, false},
                                TTableCase{"5 pages with a note", 5, true}}) {
        SCOPED_TRACE(t.name);
        // The last page is half full, which leaves room for the count to be off either way. With
        // 40 rows to a page, 5 pages give 4 * 40 + 20 = 180 rows. In the case with a note, the
        // rows it pushes off page one still find room on the last page.
        Rows((t.pages - 1) * rows + rows / 2, true, true);
        // The table lives through the whole loop, so a case without a note has to clear the lines
        // explicitly.
        Table.SetNoteLines(t.note ? QStringList{QStringLiteral("Note of the table"), QStringLiteral("second")}
                                  : QStringList());
        const QStringList all = ExpectRangesGiveTheirPages(
            [this](const QString &name, TPrintRange range, int from, int to) { return Print(name, range, from, to); },
            [this](const QString &name) { return PathOf(name); }, t.pages);
        ASSERT_FALSE(all.isEmpty());
        EXPECT_TRUE(all.last().contains(QStringLiteral("Page %1").arg(t.pages)));
        EXPECT_EQ(all.first().contains(QStringLiteral("Note of the table")), t.note);
    }
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(TablePrint, NothingToPrintOpensNoFileAndSaysWhy)
{
    struct TCase {
        const char *name;
        int rows;
        TPrintRange range;
        int from, to;
        double margins;
        QString message;
    };
    // Five rows fill one page, so neither an even page nor pages 3 to 4 exist. Margins of 4.2
    // inches on both sides take 8.4 inches of the width.
    const TCase cases[] = {
        {"even pages of one page", 5, TPrintRange::EvenPages, 1, 1, 1.0, qvTblPrt::NoSuchPagesText},
        {"3 to 4 of one page", 5, TPrintRange::FromToPages, 3, 4, 1.0, qvTblPrt::NoSuchPagesText},
        {"too narrow", 5, TPrintRange::AllPages, 1, 1, 4.2, qvTblPrt::TooNarrowText},
    };
    for (const TCase &c : cases) {
        Rows(c.rows, true, true);
        Report.SetLeftMargin(c.margins);
        Report.SetRightMargin(c.margins);
        Boxes.Shown.clear();
        EXPECT_FALSE(Print(QStringLiteral("none"), c.range, c.from, c.to)) << c.name;
        // The cases share one file name, so a file left behind by one of them would also fail
        // those after it.
        EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("none")))) << c.name;
        ASSERT_EQ(Boxes.Shown.size(), 1u) << c.name;
        EXPECT_EQ(Boxes.Shown[0].Text, c.message) << c.name;
    }
}

TEST_F(TablePrint, NothingToPrintGivesOneBlankSheet)
{
    // A new table has no column to print, only its empty first row.
    struct TCase {
        const char *name;
        bool withTable;
    };
    // With a file name set there is something a footer could print, so the blank sheet also shows
    // that the footer is left out.
    FileName = QStringLiteral("budget.tlv");
    for (const TCase &c : {TCase{"no results table", false}, TCase{"a new table", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Table.GetDataColumnCount(), 0);
        const QString name = c.withTable ? QStringLiteral("new") : QStringLiteral("none");
        // Print cannot leave the table out of the job, so this test calls PrintRange itself.
        ASSERT_TRUE(PrintRange(name, TPrintRange::AllPages, 1, 1,
                               [&] { return qvTblPrt::PrintTable(Job(Report, c.withTable)); }));
        EXPECT_EQ(PdfPages(PathOf(name)), 1);
        // In RGB32 a white pixel compares equal to qRgb(255, 255, 255), alpha included, so even a
        // faint grey pixel is counted as ink.
        const QImage sheet = PdfPageImage(PathOf(name), 1).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(sheet.isNull());
        int inked = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                inked += sheet.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(inked, 0) << "pixels drawn on the sheet";
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

TEST_F(TablePrint, PrintingChangesNothingInTheDocument)
{
    Rows(30, true, true);
    Table.SetNoteLines({QStringLiteral("A note")});
    Table.Editing().SetColumnHeading(QStringLiteral("Monthly Amount"), 2);
    // Cleared after the edits above, so that printing which marks the table as modified shows up
    // in the snapshot.
    Table.SetModified(false);
    // Everything goes into one flat list of strings, so that a single comparison covers cells,
    // column headings and widths, margins, orientation and the modified flag.
    const auto snapshot = [this] {
        QStringList cells;
        for (int r = 0; r < Grid.RowCount(); ++r)
            for (int c = 0; c < Grid.ColCount(); ++c)
                cells << Grid.Cells(c, r) << Table.GetCellPropertyString(r, c);
        TPrintColPropList columns;
        Table.Cells().FillPrintColPropList(columns);
        for (int i = 0; i < columns.Count(); ++i)
            cells << columns.Items(i)->Heading << QString::number(columns.Items(i)->Width);
        cells << QString::number(Report.LeftMarginPixels()) << QString::number(Report.TopMarginPixels())
              << QString::number(static_cast<int>(Report.Units())) << Report.Orientation()
              << QString::number(Table.Modified());
        return cells;
    };
    const QStringList before = snapshot();
    ASSERT_TRUE(Print(QStringLiteral("table"), TPrintRange::AllPages));
    EXPECT_EQ(snapshot(), before);
    // The snapshot shows that the units are unchanged, and this line pins which units they are.
    EXPECT_EQ(Report.Units(), TPrintUnits::Inches);
}

} // namespace
