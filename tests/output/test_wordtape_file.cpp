// A tape exported to a .docx file and to the clipboard, read back as a word
// processor reads it: the rows, the blanks of zero totals, rules and empty
// rows, colours and emphasis, widths, the progress, Cancel and failed
// writes.
#include "TapePrintFixture.h"
#include "WordExportFixture.h"
#include "qvPtWd00.h"

#include <QDir>

namespace {

// Tests that print a tape to a .docx file or to the clipboard and check what a reader of the
// result would see. A test builds tape lines, adjusts the print layout or report settings, exports
// through a job made from the fixture's own objects, and then inspects the parsed package, the
// captured HTML and plain text, or the recorded messages and progress. The tape, layout, report,
// progress and clipboard are shared state of the fixture, so settings made before an export
// persist into the next one in the same test. Grid cells that a test fills by hand must be written
// after the tape is built and before it is exported.
const QString Negative = QStringLiteral("0000FF"), NegativeFill = QStringLiteral("FFFF00");

// Joins the tape and print setup with the file helpers, so that a test can build, export and read
// back through one object. Each test gets a fresh instance, so settings changed in one test do not
// reach another.
class WordTapeFile : public testing::Test, public TTapePrintSetup, public TWordExportFiles {
protected:
    WordTapeFile()
    {
        // The clipboard test expects this path in the footer, as "Tape in /home/user/budget.tlv",
        // so the two must change together.
        FileName = QStringLiteral("/home/user/budget.tlv");
        // Both highlights start switched off, so that a fill found in a cell comes from what the
        // test itself turned on.
        Layout.PrintLineGroupHiliteColor = false;
        Layout.PrintEmbedHiliteColor = false;
    }

    // The job only borrows the fixture's members by address, and its message callback captures
    // this, so it must not outlive the test. Making a new one for each export costs nothing and
    // picks up the current layout and report.
    TTapeWordJob WordJob()
    {
        TTapeWordJob job;
        job.Tape = Tape.Calc.get();
        job.Layout = &Layout;
        job.Report = &Report;
        // The width of the Links column is measured from this sample rather than from the cells,
        // which OnlyTheLinksColumnTakesTheLinksWidth relies on.
        job.LinksSampleText = QStringLiteral("Used at line  M999-");
        job.ApplicationMediator = &Application;
        // Caption and text are joined into one string so that a single comparison covers both, for
        // example "Tallivorne - Information|The tape has no lines to export."
        job.ShowMessage = [this](const QString &text, const QString &caption) { Messages << caption + u'|' + text; };
        job.Progress = &Progress;
        return job;
    }
    // Exports to tape.docx and parses the result. A second call in the same test writes to the
    // same path, so only the returned package still holds the earlier export. Since Messages
    // accumulates, the check for an empty list also fails on a message left over from an earlier
    // step.
    TDocxPackage Export()
    {
        const QString path = Path(QStringLiteral("tape.docx"));
        EXPECT_EQ(qvPtWd00::PrintTapeToWordFile(path, WordJob()), TWordExportResult::Done);
        EXPECT_EQ(Messages, QStringList());
        return Read(path);
    }
    // The data rows of the first table, after the heading row.
    static QList<TDocxRow> DataRows(const TDocxPackage &package)
    {
        const TDocxTable *table = package.Table();
        // ASSERT macros need a function returning void, so a missing table is recorded as a
        // failure and an empty list is returned. Callers therefore assert the row count before
        // they index.
        if (!table) {
            ADD_FAILURE() << "no table";
            return {};
        }
        // Dropping the first row assumes that column headings are printed; without them the first
        // tape line would be lost. Index 0 of the result is the tape's first line, which is row 1
        // of the grid.
        return table->Rows.mid(1);
    }
    // Gives the grid column to use with SetCells, not the position in the exported table. The
    // tests that need an optional column call Show first, as a kind that is not found fails the
    // check.
    int Column(TTapeColumn kind)
    {
        int column = -1;
        EXPECT_TRUE(Tape->Layout().GetColumnOfKind(kind, column));
        return column;
    }
    // A failing ASSERT here leaves only this helper, not the calling test, which then goes on
    // without the column.
    void Show(TTapeColumn kind) { ASSERT_TRUE(Tape->Layout().PlaceColumnKind(kind, true)); }
    // Replaces the selection of printed columns. The order counts up from 0, so the position in
    // the list is the cell index in the exported rows: with Entries, Symbols and RunningTotal, the
    // running total is cell 2.
    void Print(std::initializer_list<TTapeColumn> kinds)
    {
        Layout.ClearPrintFields();
        Layout.RefreshPrintFields();
        int order = 0;
        for (TTapeColumn kind : kinds)
            Layout.AddPrintField(static_cast<quint8>(TapeColumnNumber(kind)), order++);
    }

    // Collects messages over the whole test; tests that expect exactly one per export clear it in
    // between.
    QStringList Messages;
};

TEST_F(WordTapeFile, OneRowPerLineAndOneColumnPerPrintedColumn)
{
    // No columns are selected here, so the expected rows also fix the default: entries first, then
    // symbols, whose heading is a single blank.
    Build({{QStringLiteral(" "), QStringLiteral("+5.00")},
           {QStringLiteral(" "), QStringLiteral("+7.25")},
           {QStringLiteral("="), QStringLiteral("=")},
           {QStringLiteral("T"), QStringLiteral("12.25")}});
    const TDocxPackage package = Export();
    const TDocxTable *table = package.Table();
    ASSERT_TRUE(table);
    // One heading row and four tape lines.
    ASSERT_EQ(table->Rows.size(), 5);
    EXPECT_EQ(table->Rows[0].Texts(), (QStringList{QStringLiteral("Entries"), QStringLiteral(" ")}));
    EXPECT_TRUE(table->Rows[0].Header);
    EXPECT_EQ(table->Rows[1].Texts(), (QStringList{QStringLiteral("+5.00"), QStringLiteral(" ")}));
    EXPECT_EQ(table->Rows[4].Texts(), (QStringList{QStringLiteral("12.25"), QStringLiteral("T")}));
    for (const TDocxRow &row : table->Rows)
        EXPECT_TRUE(row.CantSplit);
    EXPECT_EQ(table->Rows[1].Cells[0].Align, QStringLiteral("right"));
    EXPECT_EQ(Progress.Caption, QStringLiteral("Tallivorne"));
}

TEST_F(WordTapeFile, ZeroTotalsShowABlankWhenTheirSymbolIsNotExported)
{
    Show(TTapeColumn::RunningTotal);
    const int running = Column(TTapeColumn::RunningTotal);
    struct TCase {
        const char *name;
        bool symbols;
        QStringList zeroTotal;
    };
    const TCase cases[] = {
        {"with the symbols column", true,
         {QStringLiteral("5.00"), QStringLiteral("Z"), QStringLiteral("0.00")}},
        {"without it", false, {QStringLiteral(" "), QStringLiteral(" ")}},
    };
    for (const TCase &c : cases) {
        Build({{QStringLiteral(" "), QStringLiteral("+5.00")}, {QStringLiteral("Z"), QStringLiteral("5.00")}});
        // The running totals are put into the cells directly, and again on each pass because the
        // tape has just been rebuilt. Grid row 2 is read back below as rows[1].
        Tape.Grid.SetCells(running, 1, QStringLiteral("5.00"));
        Tape.Grid.SetCells(running, 2, QStringLiteral("0.00"));
        if (c.symbols)
            Print({TTapeColumn::Entries, TTapeColumn::Symbols, TTapeColumn::RunningTotal});
        else
            Print({TTapeColumn::Entries, TTapeColumn::RunningTotal});
        const QList<TDocxRow> rows = DataRows(Export());
        ASSERT_GE(rows.size(), 2) << c.name;
        EXPECT_EQ(rows[1].Texts(), c.zeroTotal) << c.name;
        EXPECT_EQ(rows[0].Texts().first(), QStringLiteral("+5.00")) << c.name;
    }
}

TEST_F(WordTapeFile, SeriesEndsGetEmptyRowsOrRules)
{
    // Only the number of these texts is used, to show that the export without horizontal lines has
    // one row for each tape line.
    const QStringList lines{QStringLiteral("+1.00"), QStringLiteral("1.00"), QStringLiteral("["),
                            QStringLiteral("+2.00"), QStringLiteral("2.00"), QStringLiteral("{"),
                            QStringLiteral("+3.00"), QStringLiteral("3.00")};
    const auto build = [this] {
        Build({{QStringLiteral(" "), QStringLiteral("+1.00")},
               {QStringLiteral("Z"), QStringLiteral("1.00")},
               {QStringLiteral("["), QStringLiteral("[")},
               {QStringLiteral(" "), QStringLiteral("+2.00")},
               {QStringLiteral("]"), QStringLiteral("2.00")},
               {QStringLiteral("{"), QStringLiteral("{")},
               {QStringLiteral(" "), QStringLiteral("+3.00")},
               {QStringLiteral("}"), QStringLiteral("3.00")}});
    };
    // Horizontal rules: an empty row after each series end but the last.
    build();
    Layout.SetShowHorzLines(true);
    QList<TDocxRow> rows = DataRows(Export());
    QStringList entries;
    for (const TDocxRow &row : rows)
        entries << row.Texts().first();
    // Eight tape lines give ten rows: an empty one after the Z total and one after the ] total.
    // The } total closes the tape, so nothing follows it.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("+1.00"), QStringLiteral("1.00"), QString(), QStringLiteral("["),
                                    QStringLiteral("+2.00"), QStringLiteral("2.00"), QString(), QStringLiteral("{"),
                                    QStringLiteral("+3.00"), QStringLiteral("3.00")}));
    // Reads the file that Export just wrote once more, to see the table's own inner horizontal
    // border.
    EXPECT_EQ(Read(Path(QStringLiteral("tape.docx"))).Table()->Borders.value(QStringLiteral("insideH")),
              QStringLiteral("single"));

    // Without them: the bottom rule tells the kind of the end.
    Layout.SetShowHorzLines(false);
    rows = DataRows(Export());
    // Equal counts prove that no empty rows were added, and keep rules[i] within its eight
    // entries.
    ASSERT_EQ(rows.size(), lines.size());
    // One expected rule per tape line: Z at index 1 takes a single rule, ] at index 4 a double one
    // and } at index 7 a triple one. An empty text means no bottom border, and the rule must run
    // through all cells of the row.
    const QString rules[] = {QString(), QStringLiteral("single"), QString(), QString(),
                             QStringLiteral("double"), QString(), QString(), QStringLiteral("triple")};
    for (int i = 0; i < rows.size(); ++i) {
        for (const TDocxCell &cell : rows[i].Cells)
            EXPECT_EQ(cell.Borders.value(QStringLiteral("bottom"), QString()), rules[i]) << "line " << i + 1;
    }
}

// The series ends with the ) line, but the rule belongs under the line after it, the 2.00 at index
// 3, which no longer carries the embedded style. With the option off, no line may have a bottom
// border.
TEST_F(WordTapeFile, ADashDotRuleFollowsAnEmbeddedSeriesOnlyWhenAskedFor)
{
    const QString e = QStringLiteral("STYP=e");
    for (bool dashed : {true, false}) {
        Build({{QStringLiteral("("), QStringLiteral("("), e},
               {QStringLiteral(" "), QStringLiteral("+2.00"), e},
               {QStringLiteral(")"), QStringLiteral(")"), e},
               {QStringLiteral(" "), QStringLiteral("2.00")},
               {QStringLiteral(" "), QStringLiteral("+1.00")}});
        Layout.PrintEmbedDashedLine = dashed;
        const QList<TDocxRow> rows = DataRows(Export());
        ASSERT_EQ(rows.size(), 5);
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].Cells[0].Borders.value(QStringLiteral("bottom")),
                      dashed && i == 3 ? QStringLiteral("dotDash") : QString())
                << "line " << i + 1 << (dashed ? " dashed" : "");
    }
}

// Embedded and negative colours are both switched on, so -2.00 qualifies for both and must take
// the negative ones, while +3.00 keeps the embedded ones. The colours are read back as RRGGBB
// text: green 128 becomes 80, giving 008000.
TEST_F(WordTapeFile, ANegativeEntryOfAnEmbeddedSeriesTakesTheNegativeColours)
{
    const QString e = QStringLiteral("STYP=e");
    Build({{QStringLiteral("("), QStringLiteral("("), e},
           {QStringLiteral(" "), QStringLiteral("-2.00"), e},
           {QStringLiteral(" "), QStringLiteral("+3.00"), e},
           {QStringLiteral(")"), QStringLiteral(")"), e}});
    Layout.PrintEmbedHiliteColor = true;
    Layout.PrintEmbedFontColor = true;
    Layout.EmbedPrintHiliteColor = clSilver;
    Layout.EmbedPrintFontColor = TColor::FromRGB(0, 128, 0);
    Layout.PrintNegNumHiliteColor = true;
    Layout.PrintNegNumFontColor = true;
    Layout.NegNumPrintHiliteColor = clAqua;
    Layout.NegNumPrintFontColor = TColor::FromRGB(255, 0, 0);
    const QList<TDocxRow> rows = DataRows(Export());
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].Cells[0].Fill, QStringLiteral("00FFFF"));
    EXPECT_EQ(rows[1].Cells[0].Color, QStringLiteral("FF0000"));
    EXPECT_EQ(rows[2].Cells[0].Fill, QStringLiteral("C0C0C0"));
    EXPECT_EQ(rows[2].Cells[0].Color, QStringLiteral("008000"));
    // Only the entries are coloured.
    EXPECT_EQ(rows[1].Cells[1].Fill, QString());
}

// The sign of each printed value decides its colour separately: the running total 5.00 stays
// uncoloured, while the entry -8.00 and the running total -3.00 of the second line both turn red.
TEST_F(WordTapeFile, NegativeRunningTotalsAreColoured)
{
    Show(TTapeColumn::RunningTotal);
    const int running = Column(TTapeColumn::RunningTotal);
    Build({{QStringLiteral(" "), QStringLiteral("+5.00")}, {QStringLiteral(" "), QStringLiteral("-8.00")}});
    Tape.Grid.SetCells(running, 1, QStringLiteral("5.00"));
    Tape.Grid.SetCells(running, 2, QStringLiteral("-3.00"));
    Print({TTapeColumn::Entries, TTapeColumn::RunningTotal});
    Layout.PrintNegNumFontColor = true;
    Layout.NegNumPrintFontColor = TColor::FromRGB(255, 0, 0);
    const QList<TDocxRow> rows = DataRows(Export());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Cells[1].Color, QString());
    EXPECT_EQ(rows[1].Cells[1].Color, QStringLiteral("FF0000"));
    EXPECT_EQ(rows[1].Cells[0].Color, QStringLiteral("FF0000"));
}

// The emphasis set for final totals is combined with the report font's style instead of simply
// added. Bold and underline on a plain font give both; on a bold font the bold is dropped and only
// the underline remains to set the total apart.
TEST_F(WordTapeFile, FinalTotalsTakeTheEmphasisTheReportFontLacks)
{
    struct TCase {
        const char *name;
        bool boldFont;
        bool bold, underline;
    };
    const TCase cases[] = {{"plain report font", false, true, true}, {"bold report font", true, false, true}};
    for (const TCase &c : cases) {
        Build({{QStringLiteral(" "), QStringLiteral("+5.00")},
               {QStringLiteral("="), QStringLiteral("=")},
               {QStringLiteral("T"), QStringLiteral("5.00")}});
        Layout.SetTapePrintFontTLAdj(fsBold | fsUnderline);
        Report.Font().setBold(c.boldFont);
        const QList<TDocxRow> rows = DataRows(Export());
        ASSERT_EQ(rows.size(), 3) << c.name;
        EXPECT_EQ(rows[2].Cells[0].Bold, c.bold) << c.name;
        EXPECT_EQ(rows[2].Cells[0].Underline, c.underline) << c.name;
        // Holds for the bold report font too, so a cell's Bold tells of emphasis given to that
        // line and not of the weight of the report font.
        EXPECT_FALSE(rows[0].Cells[0].Bold || rows[0].Cells[0].Underline) << c.name;
    }
}

TEST_F(WordTapeFile, AFractionLeaderBecomesABlankInTheEntriesOnly)
{
    TBlankThousandsSeparator locale;
    // The entry below is written with this character, so the test means nothing unless the
    // separator is in effect.
    ASSERT_EQ(TCalculator::FractionSeparator(), u'_');
    Show(TTapeColumn::Annotations);
    Build({{QStringLiteral(" "), QStringLiteral("+3_1/2")}});
    // The same character in free text must survive: +3_1/2 becomes +3 1/2, but half_way stays as
    // typed.
    Tape.Grid.SetCells(Column(TTapeColumn::Annotations), 1, QStringLiteral("half_way"));
    Print({TTapeColumn::Entries, TTapeColumn::Annotations});
    const QList<TDocxRow> rows = DataRows(Export());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Texts(), (QStringList{QStringLiteral("+3 1/2"), QStringLiteral("half_way")}));
}

TEST_F(WordTapeFile, OnlyTheLinksColumnTakesTheLinksWidth)
{
    Show(TTapeColumn::Links);
    Build({{QStringLiteral(" "), QStringLiteral("+5.00")}, {QStringLiteral(" "), QStringLiteral("+7.00")}});
    Print({TTapeColumn::Entries, TTapeColumn::Links});
    const TDocxPackage withLinks = Export();
    ASSERT_TRUE(withLinks.Table());
    ASSERT_EQ(withLinks.Table()->GridWidths.size(), 2);
    // Kept from the first export as the measure for the second, where no column may come near it.
    const double links = withLinks.Table()->GridWidths[1];
    EXPECT_GT(links, 2 * withLinks.Table()->GridWidths[0]); // the sample text, not the empty cells

    Print({TTapeColumn::Entries, TTapeColumn::Symbols});
    const TDocxPackage without = Export();
    for (double width : without.Table()->GridWidths)
        EXPECT_LT(width, links);
}

// The entries column keeps its width and the annotation column gives way until the table fits the
// text area. Its least width wins over the page, so with very wide margins the table runs past the
// text area.
TEST_F(WordTapeFile, TheAnnotationColumnIsNarrowedToThePageButNotBelowTheLeastWidth)
{
    Show(TTapeColumn::Annotations);
    Build({{QStringLiteral(" "), QStringLiteral("+5.00")}});
    Print({TTapeColumn::Entries, TTapeColumn::Annotations});
    const int annotations = Column(TTapeColumn::Annotations);
    struct TCase {
        const char *name;
        double margins; // inches on the left and right
        int words;
    };
    // Letter paper is 612 points wide.
    const TCase cases[] = {{"fits", 1.0, 3}, {"narrowed", 1.0, 60}, {"at its least", 3.9, 60}};
    for (const TCase &c : cases) {
        Report.SetLeftMargin(c.margins);
        Report.SetRightMargin(c.margins);
        Tape.Grid.SetCells(annotations, 1, QStringList(c.words, QStringLiteral("word")).join(u' '));
        const TDocxPackage package = Export();
        const TDocxTable *table = package.Table();
        ASSERT_TRUE(table) << c.name;
        const double textWidth = package.Page.Width - package.Page.Left - package.Page.Right;
        const double tableWidth = table->GridWidths[0] + table->GridWidths[1];
        const double note = table->GridWidths[1];
        if (QLatin1String(c.name) == QLatin1String("fits"))
            EXPECT_LT(tableWidth, textWidth) << c.name;
        else if (QLatin1String(c.name) == QLatin1String("narrowed"))
            EXPECT_NEAR(tableWidth, textWidth, 0.1) << c.name;
        else {
            EXPECT_GT(tableWidth, textWidth) << c.name;
            // With only 50.4 points of text width, a column of more than 50 cannot have been
            // shrunk to make room for the entries beside it.
            EXPECT_GT(note, 50) << c.name;
        }
    }
}

TEST_F(WordTapeFile, TheProgressNamesTheFileAndItsSteps)
{
    Lines(3);
    const QString path = Path(QStringLiteral("tape.docx"));
    ASSERT_EQ(qvPtWd00::PrintTapeToWordFile(path, WordJob()), TWordExportResult::Done);
    EXPECT_EQ(Progress.Caption, QStringLiteral("Tallivorne"));
    EXPECT_TRUE(Progress.Labels.first().startsWith(QStringLiteral("Printing tape to Word Document file: \r\n") +
                                                   path + QStringLiteral("\r\n")));
    QStringList steps = Progress.Steps();
    // A step may be reported many times, so only the first occurrence of each is kept; what is
    // compared is the order in which the steps first appear.
    steps.removeDuplicates();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Creating new Word document."), QStringLiteral("Setting up page layout."),
                                  QStringLiteral("Creating Word table."), QStringLiteral("Loading tape into Word table."),
                                  QStringLiteral("Completing Word table formatting."), QStringLiteral("Saving file.")}));
    EXPECT_EQ(Progress.Positions.front(), 0);
    EXPECT_EQ(Progress.Positions.back(), 100);
    // Positions may repeat but must not go back between 0 and 100.
    EXPECT_TRUE(std::is_sorted(Progress.Positions.begin(), Progress.Positions.end()));
    EXPECT_FALSE(Progress.Open);
}

// Each case stops the export at a different stage, and runs once with no file at the target and
// once over an existing one. Cancelling is not an error, so no message may appear.
TEST_F(WordTapeFile, CancelWritesNothingAndKeepsAnOlderFile)
{
    Lines(50);
    struct TCase {
        const char *name;
        QString atLabel;
        int afterQuestions;
    };
    const TCase cases[] = {
        {"at the first step", QStringLiteral("Creating new Word document."), 0},
        {"during the loading", QString(), 20},
        {"before saving", QStringLiteral("Completing Word table formatting."), 0},
    };
    for (const TCase &c : cases) {
        for (bool older : {false, true}) {
            const QString path = Path(QStringLiteral("cancelled.docx"));
            QFile::remove(path);
            if (older)
                Write(path, "older file");
            // The steps and positions of the previous run, and its cancel settings, must not carry
            // over.
            Progress = TFakeExportProgress();
            Progress.CancelAtLabel = c.atLabel;
            Progress.CancelAfterQuestions = c.afterQuestions;
            EXPECT_EQ(qvPtWd00::PrintTapeToWordFile(path, WordJob()), TWordExportResult::Cancelled) << c.name;
            EXPECT_EQ(QFile::exists(path), older) << c.name;
            if (older) {
                EXPECT_EQ(Contents(path), QByteArray("older file")) << c.name;
            }
            EXPECT_EQ(Messages, QStringList()) << c.name;
            EXPECT_FALSE(Progress.Open) << c.name;
            // Counts the files in the test's folder, so a partly written file left under another
            // name is noticed as well.
            EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), older ? 1 : 0) << c.name;
        }
    }
}

// Covers targets that cannot be created and a write that breaks off midway. Each must give one
// message naming the path, and leave whatever was there before.
TEST_F(WordTapeFile, AFailedWriteNamesTheFileAndKeepsTheOlderOne)
{
    // The tape must be long enough for its document to exceed the limit of 4096 set below;
    // otherwise the last case would succeed.
    Lines(400);
    // A plain file stands where the second case needs a folder, and its content is checked again
    // at the end.
    Write(Path(QStringLiteral("plain")), "a plain file");
    struct TCase {
        const char *name;
        QString path;
        bool limited;
    };
    const TCase cases[] = {
        {"a folder that does not exist", Path(QStringLiteral("missing/tape.docx")), false},
        {"a folder that is a plain file", Path(QStringLiteral("plain/tape.docx")), false},
        {"a write that fails part way", Path(QStringLiteral("big.docx")), true},
    };
    for (const TCase &c : cases) {
        Messages.clear();
        // The older file has to be written before the limit is in place.
        if (c.limited)
            Write(c.path, "older file");
        TWordExportResult result;
        {
            // The limit object exists only in the limited case, and the inner block destroys it
            // straight after the export, before the results are checked.
            std::optional<TFileSizeLimit> limit;
            if (c.limited)
                limit.emplace(4096);
            result = qvPtWd00::PrintTapeToWordFile(c.path, WordJob());
        }
        EXPECT_EQ(result, TWordExportResult::Failed) << c.name;
        ASSERT_EQ(Messages.size(), 1) << c.name;
        EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Tallivorne - Information|The file "))) << c.name;
        EXPECT_TRUE(Messages[0].contains(c.path)) << c.name;
        if (c.limited) {
            EXPECT_EQ(Contents(c.path), QByteArray("older file")) << c.name;
        } else {
            EXPECT_FALSE(QFile::exists(c.path)) << c.name;
        }
    }
    EXPECT_EQ(Contents(Path(QStringLiteral("plain"))), QByteArray("a plain file"));
}

// The tape building and the export are handed over as callbacks, so the shared check chooses the
// lengths and runs the exports itself. Each call makes a new job, whose messages land in the list
// passed last.
TEST_F(WordTapeFile, AWriteTheDiskRefusesKeepsTheOlderFileForAnyLength)
{
    ExpectRefusedWritesKeepTheOlderFile([this](int lines) { Lines(lines); }, 3000,
                                        [this](const QString &path) {
                                            return qvPtWd00::PrintTapeToWordFile(path, WordJob());
                                        },
                                        Messages);
}

// A heading row alone does not count as content, so the outcome is the same with headings on or
// off, for the file and for the clipboard.
TEST_F(WordTapeFile, ATapeWithoutLinesWritesNothingAndSaysSo)
{
    Build({});
    const QString path = Path(QStringLiteral("empty.docx"));
    Layout.SetShowColumnHeadings(false);
    for (bool headings : {false, true}) {
        Layout.SetShowColumnHeadings(headings);
        Messages.clear();
        EXPECT_EQ(qvPtWd00::PrintTapeToWordFile(path, WordJob()), TWordExportResult::NothingToExport);
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Tallivorne - Information|The tape has no lines to export.")});
        EXPECT_FALSE(QFile::exists(path));
        // The comparisons expect exactly one message, so the one from the file export has to go
        // first.
        Messages.clear();
        EXPECT_EQ(qvPtWd00::PrintTapeToActiveWordDocument(WordJob()), TWordExportResult::NothingToExport);
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Tallivorne - Information|The tape has no lines to export.")});
        EXPECT_EQ(Clipboard.Puts, 0);
    }
    // The check for lines comes before the progress is opened, in all four exports.
    EXPECT_EQ(Progress.Starts, 0);
}

// The tape holds things that an export treats specially, such as a fraction and a Z total, and the
// report uses millimetres. None of that handling may be written back to the tape or report, by
// either kind of export.
TEST_F(WordTapeFile, ExportsChangeNothingInTheDocument)
{
    Show(TTapeColumn::Annotations);
    Build({{QStringLiteral(" "), QStringLiteral("+5.00")},
           {QStringLiteral("Z"), QStringLiteral("5.00")},
           {QStringLiteral(" "), QStringLiteral("+1_1/2")}});
    Tape.Grid.SetCells(Column(TTapeColumn::Annotations), 1, QStringLiteral("rent"));
    Report.SetUnits(TPrintUnits::Millimetres);
    Report.SetLeftMargin(20.0L);
    // Comes after the setup, so that a modified tape at the end can only be due to the exports.
    Tape->SetModified(false);
    const auto cells = [this] {
        QStringList all;
        // Takes in the whole grid from row 0, heading included, and not just the printed columns.
        for (int r = 0; r < Tape.Grid.RowCount(); ++r)
            for (int c = 0; c < Tape.Grid.ColCount(); ++c)
                all << Tape.Grid.Cells(c, r);
        return all;
    };
    const QStringList before = cells();
    const long double left = Report.LeftMargin();
    Export();
    ASSERT_EQ(qvPtWd00::PrintTapeToActiveWordDocument(WordJob()), TWordExportResult::Done);
    EXPECT_EQ(cells(), before);
    EXPECT_FALSE(Tape->IsModified());
    EXPECT_EQ(Report.Units(), TPrintUnits::Millimetres);
    // Compared exactly, so a margin converted to other units and back with a rounding error would
    // fail.
    EXPECT_EQ(Report.LeftMargin(), left);
    // No columns were selected, and the default columns used for printing must not be left behind
    // as a selection.
    EXPECT_TRUE(Layout.IsPrintFieldSelectionEmpty());
}

// The clipboard gets HTML with the note above the table and the footer below it, and a plain text
// form of the table alone. The page header is set only to show that it is left out.
TEST_F(WordTapeFile, TheClipboardFormHoldsNoteTableAndFooterInTheReportFont)
{
    Lines(3);
    Tape->AssignNoteLines({QStringLiteral("Budget for May")});
    Tape->SetDefaultPageHeader(QStringLiteral("North;South"));
    Report.Font().setFamily(QStringLiteral("DejaVu Sans"));
    Report.Font().setPointSize(12);
    ASSERT_EQ(qvPtWd00::PrintTapeToActiveWordDocument(WordJob()), TWordExportResult::Done);
    ASSERT_TRUE(Clipboard.Html.has_value());
    const QString html = *Clipboard.Html;
    EXPECT_TRUE(html.contains(QStringLiteral("Budget for May")));
    EXPECT_TRUE(html.contains(QStringLiteral("<table")));
    EXPECT_TRUE(html.contains(QStringLiteral("+3.00")));
    EXPECT_TRUE(html.contains(QStringLiteral("Tape in /home/user/budget.tlv")));
    EXPECT_TRUE(html.contains(QStringLiteral("DejaVu Sans")));
    // indexOf gives -1 for a text that is not found, which would pass as "before"; the contains
    // checks above rule that out.
    EXPECT_LT(html.indexOf(QStringLiteral("Budget for May")), html.indexOf(QStringLiteral("<table")));
    EXPECT_GT(html.indexOf(QStringLiteral("Tape in ")), html.indexOf(QStringLiteral("</table>")));
    // No page settings: no page heading, page number or page size.
    EXPECT_FALSE(html.contains(QStringLiteral("North")));
    EXPECT_FALSE(html.contains(QStringLiteral("@page")));
    // The clipboard export's text beside it.
    EXPECT_EQ(Clipboard.Plain,
              QStringLiteral("Entries\t \r\n+1.00\t \r\n+2.00\t \r\n+3.00\t \r\n"));
    QStringList steps = Progress.Steps();
    steps.removeDuplicates();
    // The clipboard export names its own first and last steps, different from those of the file
    // export.
    EXPECT_EQ(steps.first(), QStringLiteral("Initialization."));
    EXPECT_EQ(steps.last(), QStringLiteral("Completed."));
    EXPECT_TRUE(Progress.Labels.first().startsWith(QStringLiteral("Printing tape to Clipboard: \r\n")));
}

// Stopping after 5 questions, with 20 lines on the tape, must come before anything is handed to
// the clipboard, so its former content is not replaced.
TEST_F(WordTapeFile, CancelPutsNothingOnTheClipboard)
{
    Lines(20);
    Progress.CancelAfterQuestions = 5;
    EXPECT_EQ(qvPtWd00::PrintTapeToActiveWordDocument(WordJob()), TWordExportResult::Cancelled);
    EXPECT_EQ(Clipboard.Puts, 0);
}

} // namespace
