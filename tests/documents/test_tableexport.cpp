// The results table handed to other programs: the four clipboard copies and
// the tab-separated text file.
#include "TableFixture.h"

#include "FileSizeLimit.h"
#include "LocaleInfo.h"
#include "TableExport.h"
#include "TapeHarness.h"
#include "UnwritablePaths.h"
#include "qvCalObj.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so absence is tested
// with QFile::exists instead. The file is read without QIODevice::Text, which keeps "\r\n" as two
// bytes on every platform.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test gets the standard locale, a temporary folder and a beep counter. The message and the
// beep handler are reached through static calls, so the constructor sets them afresh for each
// test.
class TTableExportTest : public TableFixture {
protected:
    TTableExportTest()
    {
        // The members are built before this body runs, so Locale is already in force when the
        // entry characters are set from it.
        qvGloCon::SetEntryCharacters();
        qvCalObj::SetBeepHandler([this] { ++Beeps; });
        qvMsgSto::SetLastBeepMessage(QString());
    }
    // The handler holds this object's address and must not outlive it, or a later beep would count
    // into a destroyed fixture.
    ~TTableExportTest() override { qvCalObj::SetBeepHandler(nullptr); }

    // Line numbers in column 1 and the amounts in column 2, as Copy to Table
    // and the totals leave them: 12.5 and 1,234, the rule line and the
    // total line.
    void AmountTable()
    {
        // The column goes in at 1 and stands at 2 once the line-number column is shown in front. A
        // failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
        table.Editing().ShowLineNumberColumn(true);
        ASSERT_EQ(table.GetLineNumberColumn(), 1);
        const QStringList amounts = {"12.5", "1,234", "==========", "1,246.5"};
        // Row 0 is the heading row, so five grid rows give four rows for the amounts.
        while (grid.RowCount() < 5)
            table.Editing().AppendRow();
        for (int r = 1; r <= 4; ++r) {
            grid.SetCells(1, r, QString::number(r));
            grid.SetCells(2, r, amounts.at(r - 1));
        }
        table.SetRowType(3, TTableRowType::RuleLine);
        table.SetRowType(4, TTableRowType::TotalLine);
    }
    QString Path(const QString &name) const { return Dir.filePath(name); }

    LocaleInfo::TScopedLocale Locale{TLocaleSnapshot::Standard()};
    qvGloCon::TScopedEntryCharacters Chars;
    QTemporaryDir Dir;
    int Beeps = 0;
};

// In the expected bytes a plain number such as 12.5 stands bare, while headings, rule lines and
// grouped numbers such as 1,234 are quoted. Fields are parted by tabs and every line, the last
// included, ends in "\r\n".
TEST_F(TTableExportTest, TheTextFileByteForByte)
{
    AmountTable();
    const QString path = Path(QStringLiteral("table.txt"));
    ASSERT_TRUE(TableExport::ExportToTextFile(table, path));
    EXPECT_EQ(Bytes(path), QByteArray("\"Line\"\t\"Amount\"\r\n"
                                      "1\t12.5\r\n"
                                      "2\t\"1,234\"\r\n"
                                      "3\t\"==========\"\r\n"
                                      "4\t\"1,246.5\"\r\n"));
    EXPECT_EQ(Beeps, 0);

    // A heading typed with a line break is written on one line; quotes in
    // a cell are doubled.
    table.Editing().SetColumnHeading(QStringLiteral("Amount;due"), 2);
    // The semicolon has become a line break in the heading cell. Without this check the "Amount
    // due" below would not show that a break was replaced.
    ASSERT_TRUE(grid.Cells(2, 0).contains(u'\n'));
    grid.SetCells(2, 1, QStringLiteral("say \"hi\""));
    ASSERT_TRUE(TableExport::ExportToTextFile(table, path));
    // Splitting at '\n' leaves the '\r' on each line, which is why the expected lines end in it.
    const QList<QByteArray> lines = Bytes(path).split('\n');
    EXPECT_EQ(lines.at(0), QByteArray("\"Line\"\t\"Amount due\"\r"));
    EXPECT_EQ(lines.at(1), QByteArray("1\t\"say \"\"hi\"\"\"\r"));
}

TEST_F(TTableExportTest, AnEmptyTableWritesNoFileAndSaysSo)
{
    // A column without a filled cell still counts as an empty table.
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
    const QString path = Path(QStringLiteral("empty.txt"));
    EXPECT_FALSE(TableExport::ExportToTextFile(table, path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), TableExport::EmptyTableMessage());
    EXPECT_EQ(Beeps, 1);
}

TEST_F(TTableExportTest, AFileThatCannotBeWrittenIsReportedAndAnOldFileStays)
{
    AmountTable();
    // The folders in between do not exist, so the file cannot be created. The reason's wording
    // comes from the system, so only the text before it is compared exactly.
    const QString missing = Path(QStringLiteral("no/such/folder/table.txt"));
    EXPECT_FALSE(TableExport::ExportToTextFile(table, missing));
    const QString start = QStringLiteral("Could not export table to file \"%1\" due to unrecognized error: ").arg(missing);
    EXPECT_TRUE(qvMsgSto::LastBeepMessage().startsWith(start)) << qvMsgSto::LastBeepMessage().toStdString();
    EXPECT_GT(qvMsgSto::LastBeepMessage().size(), start.size()) << "the system's reason follows";
    EXPECT_EQ(Beeps, 1);

    // A folder that cannot be written: the old file stays as it was.
    const QString folder = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString old = folder + QStringLiteral("/table.txt");
    {
        // The block closes the file, so "old" is on the disk before the export is tried.
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    {
        const TUnwritablePaths locked({folder});
        EXPECT_FALSE(TableExport::ExportToTextFile(table, old));
    }
    EXPECT_EQ(Bytes(old), QByteArray("old"));
    // Hidden files are listed too, so a temporary file left beside the old one would fail the
    // test.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"table.txt"});
    EXPECT_EQ(qvMsgSto::LastBeepMessage(),
              QStringLiteral("Could not export table to file \"%1\" due to unrecognized error: "
                             "Its folder does not allow files to be saved in it.")
                  .arg(old));
}

TEST_F(TTableExportTest, AWriteTheDiskRefusesIsReportedAndAnOldFileStays)
{
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
    // A table under the save file's buffer and one over it; a disk that
    // takes nothing and one that takes part of the file.
    const struct TCase {
        const char *name;
        // Data rows, without the heading. The cases must stay in rising order, because the one
        // table is kept through the loop and rows are only added.
        int rows;
        // Bytes the file may reach. With 900 rows the text is 10 bytes of heading, 2592 digits and
        // 1800 bytes of line ends, 4402 in all, so a limit of 4096 cuts it short.
        rlim_t limit;
    } cases[] = {
        {"a small table, nothing may be written", 3, 0},
        {"a small table, part may be written", 900, 4096},
        {"a large table, nothing may be written", 9000, 0},
        {"a large table, part may be written", 9000, 4096},
    };
    const QString old = Path(QStringLiteral("table.txt"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        while (grid.RowCount() <= c.rows)
            table.Editing().AppendRow();
        for (int r = 1; r <= c.rows; ++r)
            grid.SetCells(1, r, QString::number(r));
        {
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("old");
        }
        // Every case expects the same message, so one left from the case before would hide a
        // missing report.
        qvMsgSto::SetLastBeepMessage(QString());
        Beeps = 0;
        bool exported = true;
        {
            // The limit lasts only for this block; the checks and the second export below need to
            // write freely.
            TFileSizeLimit limit(c.limit);
            exported = TableExport::ExportToTextFile(table, old);
        }
        EXPECT_FALSE(exported) << "the failure was reported as a success";
        const QString message = qvMsgSto::LastBeepMessage();
        EXPECT_EQ(message,
                  QStringLiteral("Could not export table to file \"%1\" due to unrecognized error: File too large.").arg(old));
        EXPECT_EQ(Beeps, 1);
        EXPECT_EQ(Bytes(old), QByteArray("old"));
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.txt"});

        // With room on the disk the same export writes the whole table.
        ASSERT_TRUE(TableExport::ExportToTextFile(table, old));
        // One line end for each data row and one for the heading: 3 rows give 4.
        EXPECT_EQ(Bytes(old).count('\n'), c.rows + 1);
    }
}

// One data cell and an annotation, copied as data and as text.
TEST_F(TTableExportTest, TheCopiesOfTheTable)
{
    struct TCase {
        const char *Name;
        QString Cell;
        QString Annotation;
        QString Data; // the data line
        QString Text; // the data row's line of the text copy
        bool UnderscoreLeader = false;
    };
    // The data copy gives "0" for a cell that is not a plain number or expression, and puts "+"
    // before an opening bracket. The text copy keeps the entry and turns a tab or a whole "\r\n"
    // in an annotation into one blank.
    const std::vector<TCase> cases = {
        {"a number", "12.5", "a", "12.5", "12.5\ta"},
        {"a grouped number keeps its separators", "1,234", "a", "1,234", "1,234\ta"},
        {"a function entry", "sqrt(4)", "a", "0", "sqrt(4)\ta"},
        {"an expression", "(1+2)", "a", "+(1+2)", "(1+2)\ta"},
        {"a time", "01:30", "a", "01:30", "01:30\ta"},
        {"a word", "abc", "a", "0", "abc\ta"},
        {"an annotation with a line break", "5", "two\r\nlines", "5", "5\ttwo lines"},
        {"an annotation with a tab", "5", "a\tb", "5", "5\ta b"},
        {"a fraction under the \"_\" leader", "1_1/2", "x_y", "1 1/2", "1 1/2\tx_y", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TLocaleSnapshot locale = TLocaleSnapshot::Standard();
        // A blank that separates thousands cannot also lead a fraction, so the leader becomes "_".
        if (c.UnderscoreLeader)
            locale.ThousandSeparator = u' ';
        LocaleInfo::TScopedLocale scoped(locale);
        // The characters do not follow the locale by themselves; they must be set again after each
        // change.
        qvGloCon::SetEntryCharacters();
        ASSERT_EQ(qvGloCon::FractionLeaderChar(), c.UnderscoreLeader ? QChar(u'_') : QChar(u' '));

        TZor_ExtStringGrid cells(std::make_shared<TFixedTextMetrics>());
        TResultsTable t(cells);
        ASSERT_TRUE(t.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Value")));
        t.Editing().ShowAnnotationColumn(true);
        ASSERT_EQ(t.GetAnnotationColumn(), 2);
        ASSERT_EQ(cells.RowCount(), 2) << "the heading row and one data row";
        cells.SetCells(1, 1, c.Cell);
        cells.SetCells(2, 1, c.Annotation);

        EXPECT_EQ(TableExport::TableAsDataLines(t), QStringList{c.Data});
        const QStringList text = TableExport::TableAsTextLines(t);
        ASSERT_EQ(text.size(), 2);
        EXPECT_EQ(text.at(0), QStringLiteral("Value\t") + TResultsTable::AnnotationHeading());
        EXPECT_EQ(text.at(1), c.Text);
        // The column copies work on the grid's current column, so it is chosen before each pair of
        // checks.
        cells.SetCol(1);
        EXPECT_EQ(TableExport::ColumnAsTextLines(t), QStringList{c.Text.section(u'\t', 0, 0)});
        // A cell whose data line is "0" in the table copy gives no line at all in the column copy.
        EXPECT_EQ(TableExport::ColumnAsDataLines(t), c.Data == u"0" ? QStringList() : QStringList{c.Data});
        cells.SetCol(2);
        EXPECT_EQ(TableExport::ColumnAsTextLines(t), QStringList{c.Text.section(u'\t', 1)});
        EXPECT_EQ(TableExport::ColumnAsDataLines(t), QStringList()) << "no data column";
    }
    // The last case leaves "_" as the leader; this sets the characters again under the fixture's
    // locale.
    qvGloCon::SetEntryCharacters();
}

TEST_F(TTableExportTest, ACopyGoesToTheClipboardOnlyWithLines)
{
    TMemoryClipboard clip;
    ClpBdLib::TScopedClipboard scope(clip);
    // A known text shows whether a copy touched the clipboard; an empty one could not tell "left
    // alone" from "cleared".
    clip.SetText(QStringLiteral("before"));
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Value")));
    TableExport::CopyTableAsText(table);
    EXPECT_EQ(clip.Text().value_or(QString()), QStringLiteral("before")) << "an empty table copies nothing";
    table.Editing().SetCellFromEntry(1, 1, QStringLiteral("7"));
    TableExport::CopyTableAsData(table);
    EXPECT_EQ(clip.Text().value_or(QString()).trimmed(), QStringLiteral("7"));
}
