// The results table exported to a .docx file and to the clipboard, read
// back: blank rows between groups, centred and trimmed headings, widths
// measured from the headings' words or lines, the negative numbers'
// colours, the narrowing of the annotation column, progress and Cancel.
#include "TableFixture.h"
#include "WordDocument.h"
#include "WordExportFixture.h"
#include "qvTbWd00.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"

namespace {

// The file keeps widths in twentieths of a point.
constexpr double OneTwip = 0.05;

// Exports the harness's table through qvTbWd00 and reads the result back. The table and its grid,
// the report, the fake progress and clipboard and the file helpers come from the two base classes;
// this class adds the page layout, the mediators and the record of messages shown.
class WordTableFile : public testing::Test, public TTableHarness, public TWordExportFiles {
protected:
    WordTableFile()
    {
        // The export learns the visible file name by sending this message. The handler reads
        // FileName at the time of the call, so the name isn't fixed when the fixture is built.
        Application.AddTyped<TMedParam, TMedString>(QStringLiteral("FileMgr_GetVisibleFileName"),
                                                    [this](const TMedParam *, TMedString *out) { out->Value = FileName; });
        // Off by default, so in most tests a table has one heading row plus its data rows.
        Layout.SetShowTableBlankLines(false);
    }

    // The job points at members of the fixture and is valid no longer than they are. Tests take a
    // new one for an export and may replace single fields, such as the table.
    TTableWordJob WordJob()
    {
        TTableWordJob job;
        job.Table = &table;
        job.Layout = &Layout;
        job.Report = &Report;
        job.ApplicationMediator = &Application;
        // Kept as "caption|text", so one comparison covers both parts of a message.
        job.ShowMessage = [this](const QString &text, const QString &caption) { Messages << caption + u'|' + text; };
        job.Progress = &Progress;
        return job;
    }
    // For exports expected to succeed without a word: any message recorded so far in the test
    // fails it. The path is the same on every call, so a second export replaces the first file.
    TDocxPackage Export()
    {
        const QString path = Path(QStringLiteral("table.docx"));
        EXPECT_EQ(qvTbWd00::PrintTableToWordFile(path, WordJob()), TWordExportResult::Done);
        EXPECT_EQ(Messages, QStringList());
        return Read(path);
    }
    // Data columns 1 to columns with the headings given, rows 1 to rows
    // holding "r.c".
    void Fill(int rows, const QStringList &headings)
    {
        for (int c = 1; c <= headings.size(); ++c)
            ASSERT_TRUE(table.Editing().AddColumn(IdOf(c), c, headings[c - 1]));
        // Row 0 is the heading row, so the grid needs rows + 1 in total. Looping on the count,
        // rather than adding a fixed number, allows for the empty row a new table already has.
        while (grid.RowCount() <= rows)
            table.Editing().AppendRow();
        // SetCells takes the column first, but the text names the row first: column 1 of row 2
        // holds "2.1".
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= headings.size(); ++c)
                grid.SetCells(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
    }
    // The width a text takes in a cell of the report font, with the cell's
    // margins.
    double CellWidth(const QString &text)
    {
        // Measures in a scratch document, so the tests hold no fixed widths that would depend on
        // the fonts installed.
        TWordDocument document;
        // The font has to be in place before the measuring, as the cell has none of its own.
        document.NormalFont() = {Report.Font().family(), Report.Font().pointSizeF()};
        TWordTable &t = document.AddTable(1, 1);
        TWordCell cell;
        cell.Text = text;
        return t.MeasureText(cell) + t.SpaceBetweenColumns();
    }

    // Must stay above Layout, which is given its address on construction, so that it exists first
    // and is destroyed later.
    TStMediator Document;
    TTapePageLayout Layout{&Document};
    TStMediator Application;
    QString FileName = QStringLiteral("/home/user/budget.tlv");
    QStringList Messages;
};

TEST_F(WordTableFile, BlankRowsStandBetweenGroupsOfRows)
{
    struct TCase {
        int rows;
        int blanks;
    };
    // Groups of five: 10 rows need a single blank after row 5, 11 rows need blanks after 5 and 10,
    // and 4 rows fill no group.
    for (const TCase c : {TCase{10, 1}, TCase{11, 2}, TCase{4, 0}}) {
        // A harness of its own for each case, because rows are only added and the fixture's table
        // would keep those of the case before.
        TTableHarness h;
        while (h.grid.RowCount() <= c.rows)
            h.table.Editing().AppendRow();
        ASSERT_TRUE(h.table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
        for (int r = 1; r <= c.rows; ++r)
            h.grid.SetCells(1, r, QString::number(r));
        Layout.SetShowTableBlankLines(true);
        Layout.SetTableLinesPerGroup(5);
        TTableWordJob job = WordJob();
        // Everything else in the job still belongs to the fixture, including the layout with the
        // blank lines switched on.
        job.Table = &h.table;
        const QString path = Path(QStringLiteral("groups.docx"));
        ASSERT_EQ(qvTbWd00::PrintTableToWordFile(path, job), TWordExportResult::Done);
        const TDocxPackage package = Read(path);
        ASSERT_TRUE(package.Table());
        const QList<TDocxRow> &rows = package.Table()->Rows;
        // One heading row, the data rows and the blanks: 11 rows give 1 + 11 + 2 = 14.
        ASSERT_EQ(rows.size(), 1 + c.rows + c.blanks) << c.rows;
        QStringList texts;
        for (const TDocxRow &row : rows.mid(1))
            texts << row.Texts().first();
        QStringList expected;
        for (int r = 1; r <= c.rows; ++r) {
            expected << QString::number(r);
            // The second condition leaves out the blank after a full last group, as with row 10 of
            // 10.
            if (r % 5 == 0 && r < c.rows)
                expected << QString();
        }
        EXPECT_EQ(texts, expected) << c.rows;
    }
}

TEST_F(WordTableFile, HeadingsAreCentredAndMeasuredByWordsOrLines)
{
    Fill(2, {QStringLiteral("Net Amount"), QStringLiteral("Net Amount\r\nin EUR"), QStringLiteral("Tax")});
    // Makes the third column's data wider than its heading "Tax", so that column is sized by a
    // cell while the other two are sized by their headings.
    grid.SetCells(3, 1, QStringLiteral("1234567.89"));
    const TDocxPackage package = Export();
    const TDocxTable *t = package.Table();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->GridWidths.size(), 3);
    // Narrow data: the widest word of a one-line heading, the widest line
    // of a heading with a break.
    EXPECT_NEAR(t->GridWidths[0], CellWidth(QStringLiteral("Amount")), 1.0);
    // Because of the break this heading is measured by lines, and "Net Amount" must fit on one
    // line, whereas the first column needs room only for "Amount".
    EXPECT_NEAR(t->GridWidths[1], CellWidth(QStringLiteral("Net Amount")), 1.0);
    EXPECT_NEAR(t->GridWidths[2], CellWidth(QStringLiteral("1234567.89")), OneTwip);
    const TDocxRow &headings = t->Rows[0];
    EXPECT_TRUE(headings.Header);
    // The grid's own alignment of short headings at the bottom stays.
    EXPECT_EQ(headings.Texts().mid(0, 2),
              (QStringList{QStringLiteral("Net Amount"), QStringLiteral("Net Amount\r\nin EUR")}));
    // Compares the end of the text only, since a short heading may have line breaks in front that
    // push it to the bottom.
    EXPECT_TRUE(headings.Texts().at(2).endsWith(QStringLiteral("Tax")));
    for (const TDocxCell &cell : headings.Cells)
        EXPECT_EQ(cell.Align, QStringLiteral("center"));
    EXPECT_EQ(t->Rows[1].Cells[0].Align, QStringLiteral("right"));
}

TEST_F(WordTableFile, HeadingsLoseTheEmptyLineTheyAllBeginWith)
{
    // Both headings start with a break, so both lose it; the blanks after "Amount" go as well.
    Fill(1, {QStringLiteral("\r\nAmount  "), QStringLiteral("\r\nTax")});
    const TDocxPackage package = Export();
    ASSERT_TRUE(package.Table());
    EXPECT_EQ(package.Table()->Rows[0].Texts(), (QStringList{QStringLiteral("Amount"), QStringLiteral("Tax")}));
}

TEST_F(WordTableFile, OnlyNegativeNumbersOfDataColumnsAreColoured)
{
    Fill(2, {QStringLiteral("Amount")});
    table.Editing().ShowLineNumberColumn(true);
    table.Editing().ShowAnnotationColumn(true);
    // Asked for after both columns are shown, because showing a column can renumber the others.
    // For the same reason the data column is searched for below and not assumed to be column 1.
    const int numbers = table.GetLineNumberColumn();
    const int note = table.GetAnnotationColumn();
    ASSERT_GT(numbers, 0);
    ASSERT_GT(note, 0);
    int amount = -1;
    for (int c = 1; c < grid.ColCount(); ++c)
        if (table.IsDataColumn(c))
            amount = c;
    grid.SetCells(amount, 1, QStringLiteral("-5.00"));
    grid.SetCells(amount, 2, QStringLiteral("5.00"));
    // This text and the annotation's "-refund" both begin with a minus, but they stand outside the
    // data columns and must stay uncoloured.
    grid.SetCells(numbers, 1, QStringLiteral("-1"));
    grid.SetCells(note, 1, QStringLiteral("-refund"));
    Layout.PrintNegNumHiliteColor = true;
    Layout.PrintNegNumFontColor = true;
    // Aqua is expected as 00FFFF and the red font as FF0000. Either value would come out
    // differently if red and blue were swapped on the way to the file.
    Layout.NegNumPrintHiliteColor = clAqua;
    Layout.NegNumPrintFontColor = TColor::FromRGB(255, 0, 0);
    const TDocxPackage package = Export();
    ASSERT_TRUE(package.Table());
    const QList<TDocxRow> &rows = package.Table()->Rows;
    ASSERT_EQ(rows.size(), 3);
    TPrintColPropList columns;
    // Lists the printed columns in the order of the cells in the file, so cell i belongs to the
    // grid column named by entry i.
    table.Cells().FillPrintColPropList(columns);
    for (int i = 0; i < columns.Count(); ++i) {
        const int c = columns.Items(i)->GridColumn;
        const bool coloured = c == amount;
        EXPECT_EQ(rows[1].Cells[i].Color, coloured ? QStringLiteral("FF0000") : QString()) << "column " << c;
        EXPECT_EQ(rows[1].Cells[i].Fill, coloured ? QStringLiteral("00FFFF") : QString()) << "column " << c;
        // Row 2 holds the positive 5.00, so even the data column has no colour here.
        EXPECT_EQ(rows[2].Cells[i].Color, QString()) << "column " << c;
    }
}

TEST_F(WordTableFile, OnlyTheAnnotationColumnIsNarrowedAndNotBelowTheLeastWidth)
{
    Fill(2, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    table.Editing().ShowAnnotationColumn(true);
    const int note = table.GetAnnotationColumn();
    // Forty words on one line make the annotation far wider than the page leaves room for, so in
    // both cases there is an excess to take off.
    grid.SetCells(note, 1, QStringList(40, QStringLiteral("word")).join(u' '));
    struct TCase {
        const char *name;
        double margins;
        bool least;
    };
    // The margins decide the outcome: at 1.0 the annotation can absorb the whole excess, while at
    // 3.5 so little text width is left that it stops at its least width.
    for (const TCase &c : {TCase{"narrowed by the excess", 1.0, false}, TCase{"at its least", 3.5, true}}) {
        Report.SetLeftMargin(c.margins);
        Report.SetRightMargin(c.margins);
        const TDocxPackage package = Export();
        const TDocxTable *t = package.Table();
        ASSERT_TRUE(t) << c.name;
        TPrintColPropList columns;
        table.Cells().FillPrintColPropList(columns);
        double total = 0;
        double annotation = 0;
        for (int i = 0; i < columns.Count(); ++i) {
            total += t->GridWidths[i];
            if (columns.Items(i)->GridColumn == note)
                annotation = t->GridWidths[i];
            else
                EXPECT_NEAR(t->GridWidths[i], CellWidth(QStringLiteral("1.1")), OneTwip) << c.name;
        }
        const double textWidth = package.Page.Width - package.Page.Left - package.Page.Right;
        if (c.least) {
            // The least width is that of this sample text in a cell of the report font, margins
            // included.
            EXPECT_NEAR(annotation, CellWidth(QStringLiteral("Sample Multiline Text")), OneTwip) << c.name;
            // Once the least width is reached the table is allowed to run past the margins; the
            // data columns are not squeezed.
            EXPECT_GT(total, textWidth) << c.name;
        } else {
            // Four columns, each stored in steps of 0.05 point, can add up to a difference of 0.2.
            EXPECT_NEAR(total, textWidth, 0.2) << c.name;
        }
    }
}

TEST_F(WordTableFile, TheFooterAndTheProgressNameTheTable)
{
    Fill(3, {QStringLiteral("Amount")});
    const QString path = Path(QStringLiteral("table.docx"));
    const TDocxPackage package = Export();
    QStringList footer;
    for (const TDocxParagraph &p : package.Footer)
        footer << p.Text;
    EXPECT_TRUE(footer.contains(QStringLiteral("Table in /home/user/budget.tlv"))) << footer.join(u'|').toStdString();
    QStringList steps = Progress.Steps();
    // A step may report its label repeatedly, for example while rows are loaded. What is checked
    // is the order in which the steps first appear.
    steps.removeDuplicates();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Creating new Word document."), QStringLiteral("Setting up page layout."),
                                  QStringLiteral("Creating Word table."), QStringLiteral("Loading table into Word table."),
                                  QStringLiteral("Completing Word table formatting."), QStringLiteral("Saving file.")}));
    EXPECT_TRUE(Progress.Labels.contains(QStringLiteral("Printing table to Word Document file ") + path +
                                         QStringLiteral("\r\nCreating Word table.")));
    // The last position reported is 98; the export doesn't move the bar to the end itself.
    EXPECT_EQ(Progress.Positions.back(), 98);
}

TEST_F(WordTableFile, CancelDuringTheLoadingWritesNothing)
{
    Fill(30, {QStringLiteral("Amount")});
    const QString path = Path(QStringLiteral("table.docx"));
    // A file is already there, so the test can tell that a cancelled export neither replaces nor
    // empties it.
    Write(path, "older file");
    Progress.CancelAtLabel = QStringLiteral("Loading table");
    EXPECT_EQ(qvTbWd00::PrintTableToWordFile(path, WordJob()), TWordExportResult::Cancelled);
    EXPECT_EQ(Contents(path), QByteArray("older file"));
    // Clears the cancellation of the first export. The job made next points to this same object,
    // so the new settings apply to it.
    Progress = TFakeExportProgress();
    // Cancels after a number of questions and not at a label, which with 30 rows to export ends
    // the clipboard export before anything is put there.
    Progress.CancelAfterQuestions = 10;
    EXPECT_EQ(qvTbWd00::PrintTableToActiveWordDocument(WordJob()), TWordExportResult::Cancelled);
    EXPECT_EQ(Clipboard.Puts, 0);
    EXPECT_EQ(Messages, QStringList());
}

TEST_F(WordTableFile, AWriteTheDiskRefusesKeepsTheOlderFileForAnyLength)
{
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
    ExpectRefusedWritesKeepTheOlderFile(
        [this](int rows) {
            // Only ever adds rows, so a call with a smaller number than before would leave the
            // table at its greater length.
            while (grid.RowCount() <= rows)
                table.Editing().AppendRow();
            for (int r = 1; r <= rows; ++r)
                grid.SetCells(1, r, QStringLiteral("%1.25").arg(r));
        },
        5000, [this](const QString &path) { return qvTbWd00::PrintTableToWordFile(path, WordJob()); }, Messages);
}

TEST_F(WordTableFile, ATableWithoutRowsWritesNothingAndSaysSo)
{
    // A new table keeps one empty row.
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
    // Empty here is about content: the one row that exists doesn't count as something to export.
    ASSERT_TRUE(table.IsEmpty());
    const QString path = Path(QStringLiteral("empty.docx"));
    EXPECT_EQ(qvTbWd00::PrintTableToWordFile(path, WordJob()), TWordExportResult::NothingToExport);
    EXPECT_EQ(qvTbWd00::PrintTableToActiveWordDocument(WordJob()), TWordExportResult::NothingToExport);
    // One message from the file export and one from the clipboard export, with the same text.
    EXPECT_EQ(Messages, QStringList(2, QStringLiteral("Tallivorne - Information|The table has no rows to export.")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Clipboard.Puts, 0);
}

TEST_F(WordTableFile, TheClipboardFormHoldsTheTableAndTheClipboardText)
{
    Fill(2, {QStringLiteral("Amount")});
    table.SetNoteLines({QStringLiteral("Quarter one")});
    ASSERT_EQ(qvTbWd00::PrintTableToActiveWordDocument(WordJob()), TWordExportResult::Done);
    ASSERT_TRUE(Clipboard.Html.has_value());
    EXPECT_TRUE(Clipboard.Html->contains(QStringLiteral("Quarter one")));
    EXPECT_TRUE(Clipboard.Html->contains(QStringLiteral("2.1")));
    EXPECT_TRUE(Clipboard.Html->contains(QStringLiteral("Table in /home/user/budget.tlv")));
    // The plain form has the heading and the cells, with a line break after each row including the
    // last. The note and the footer appear in the HTML form only.
    EXPECT_EQ(Clipboard.Plain, QStringLiteral("Amount\r\n1.1\r\n2.1\r\n"));
    EXPECT_TRUE(Progress.Labels.first().startsWith(QStringLiteral("Printing table to Clipboard: \r\n")));
}

TEST_F(WordTableFile, ExportsChangeNothingInTheTable)
{
    // Headings with a leading break and a trailing blank are ones the export trims, so this also
    // proves that the trimming works on a copy and not on the table.
    Fill(3, {QStringLiteral("\r\nAmount "), QStringLiteral("\r\nTax")});
    // Clears whatever the filling set, so that a modified flag at the end could come only from the
    // exports.
    table.SetModified(false);
    const QStringList before = Records();
    Export();
    ASSERT_EQ(qvTbWd00::PrintTableToActiveWordDocument(WordJob()), TWordExportResult::Done);
    EXPECT_EQ(Records(), before);
    EXPECT_FALSE(table.Modified());
}

} // namespace
