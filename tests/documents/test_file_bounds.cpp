// Every document the program saves opens again whole: each bound the
// reader checks holds for the writer too (a model at the bound is written
// and read back the same, one past it is refused before anything is
// written, naming the bound, and the reader refuses its lines as well); a
// save past a bound leaves the old file as it was; a file cut inside its
// last line is refused, naming the line, as other damage is; a data line
// beyond its tape's line count is named by its own line.
#include "DocumentFixture.h"
#include "DocumentSnapshot.h"

#include "DocumentFileBounds.h"
#include "DocumentFileKeys.h"
#include "DocumentFileModel.h"
#include "DocumentFileReader.h"
#include "DocumentFileText.h"
#include "DocumentFileWriter.h"
#include "TapeFileMapping.h"

#include "qvAuxMgr.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

QString TestData(const char *name)
{
    // The macro has to expand to a string literal, because it is joined to "/" at compile time
    // inside QStringLiteral.
    return QStringLiteral(TV_TEST_DATA_DIR "/") + QLatin1StringView(name);
}

// The reader needs the separators and the mapping from column index to column kind before it can
// read a file. Every direct use of the reader here takes this same context, so a read at a bound
// and one past it differ in the lines alone.
TDocumentFileReadContext StandardContext()
{
    const TLocaleSnapshot standard = TLocaleSnapshot::Standard();
    TDocumentFileReadContext context;
    context.Current = {standard.DecimalSeparator, standard.ThousandSeparator, standard.ListSeparator, u' ', u' '};
    context.ColumnKindOfIndex = TapeFileMapping::ColumnKindOfIndex;
    return context;
}

// A file of a main tape with annotations, the tables' report section and a
// table, read into a model.
TDocumentFileModel SmallModel()
{
    // The bound cases index straight into what these lines produce: one tape line (Lines[0], from
    // "1 E" and "1 S"), one table (Tables[0]) and one cell (Records[0], from "1 1 T 5"). Taking
    // one of them out would leave an edit without its target.
    const QStringList lines = {"[Tallivorne File Version 4]",
                               "[TapeParameters]",
                               "AnnotationsCol=Yes",
                               "[ReportParameters]",
                               "FontSize=10",
                               "LeftMargin=1.00",
                               "[AllTablesReportParameters]",
                               "[NoteText]",
                               "[TapeData]",
                               "1 E +1",
                               "1 S  ",
                               "[Table AParameters]",
                               "TableRowCount=2",
                               "TableColCount=3",
                               "[Table AData]",
                               "1 1 T 5"};
    TDocumentFileModel model;
    // The function returns a value, so a fatal ASSERT, which returns void, cannot be used. A fault
    // is reported and the model is still handed back.
    const auto fault = TDocumentFileReader(StandardContext()).Read(lines, model);
    EXPECT_FALSE(fault) << fault->Text().toStdString();
    return model;
}

// A bound of the file: the model edited to lie at it (past is 0) or one
// past it (past is 1), and a part of the save's message past it.
struct TBoundCase {
    const char *Name;
    // Gets a fresh small model each time and adds past to the limit, so one lambda serves both
    // sides of the bound.
    std::function<void(TDocumentFileModel &, int past)> Edit;
    // Searched for within the message of the check, so it may leave out the start or the end of
    // it.
    const char *Message;
};

} // namespace

// Each case goes twice round the same path of edit, write, check and read. The first round must
// come through unchanged. The second must be stopped by the check of the written lines and,
// separately, by the reader given those same lines.
TEST(DocumentFileBounds, AtEveryBoundAFileReadsBackAndOnePastItIsRefusedByWriterAndReader)
{
    using namespace DocumentFile;
    // The limit counts the whole line, so the cases subtract what stands before the text: 4 for "1
    // E ", 6 for "Title=" or "1 1 T ", 10 for "TapeLabel=". An entry of 99996 characters thus
    // makes a line of exactly 100000. For the annotation, 99996 / 4 gives 24999 line breaks of
    // four characters each, which fill the line, and the "x" makes it 100001.
    const int text = static_cast<int>(MaxValueLength);
    const TBoundCase cases[] = {
        {"lines of a tape",
         [](TDocumentFileModel &m, int past) {
             // The stated count and the vector grow together, to 250000 or 250001. If the vector
             // alone grew, the reader would refuse data lines beyond the count instead of meeting
             // the bound.
             m.MainTape.Params.Set(QStringLiteral("TapeLineCount="), MaxTapeLines + past);
             m.MainTape.Lines.resize(static_cast<size_t>(MaxTapeLines + past));
             for (TTapeFileLine &line : m.MainTape.Lines) {
                 line.Code = QStringLiteral(" ");
                 line.HasCode = true;
             }
         },
         "has 250001 lines: a document file holds at most 250000 lines of a tape"},
        {"note lines of a tape",
         [](TDocumentFileModel &m, int past) {
             // This constructor repeats one string, giving 10000 notes at the bound and 10001 past
             // it. The notes are short, so the limit on length plays no part.
             m.MainTape.Notes = QStringList(MaxNoteLines + past, QStringLiteral("note"));
         },
         "The tape \"Tape\" has 10001 note lines"},
        {"note lines of a table",
         [](TDocumentFileModel &m, int past) { m.Tables[0].Notes = QStringList(MaxNoteLines + past, QString()); },
         "The table \"Table A\" has 10001 note lines"},
        {"the length of a note line",
         [](TDocumentFileModel &m, int past) { m.MainTape.Notes = {QString(MaxNoteLineLength + past, u'n')}; },
         "Note line 1 of the tape \"Tape\" is too long"},
        {"the length of an entry",
         [&](TDocumentFileModel &m, int past) { m.MainTape.Lines[0].Entry = QString(text - 4 + past, u'1'); },
         "The entry of line 1 of the tape \"Tape\" is too long"},
        {"the length of an annotation of line breaks",
         [](TDocumentFileModel &m, int past) {
             // Each line break is written as "<LF>".
             m.MainTape.Lines[0].Annotation = QString((MaxValueLength - 4) / 4, u'\n') + QString(past, u'x');
         },
         "The annotation of line 1 of the tape \"Tape\" is too long"},
        {"the length of a title",
         [&](TDocumentFileModel &m, int past) {
             m.MainTape.Report.Set(QStringLiteral("Title="), QString(text - 6 + past, u't'));
         },
         "The value of \"Title=\" of the tape \"Tape\" is too long"},
        {"the length of a tape label",
         [&](TDocumentFileModel &m, int past) {
             m.MainTape.Params.Set(QStringLiteral("TapeLabel="), QString(text - 10 + past, u'l'));
         },
         "The value of \"TapeLabel=\" of the tape \"Tape\" is too long"},
        {"the length of a table cell",
         [&](TDocumentFileModel &m, int past) { m.Tables[0].Records[0].Text = QString(text - 6 + past, u'5'); },
         "The cell at row 1, column 1 of the table \"Table A\" is too long"},
        {"a column width",
         [](TDocumentFileModel &m, int past) {
             // Replaces the widths with a single one, of 1000000 pixels at the bound and 1000001
             // past it.
             m.MainTape.Widths = {{{0, -1}, MaxColumnWidth + past, 0}};
         },
         "is 1000001 pixels wide"},
        {"a font size",
         [](TDocumentFileModel &m, int past) {
             // The bound is written out as a number here: 1638 must read back and 1639 must be
             // refused.
             m.MainTape.Report.Set(QStringLiteral("FontSize="), qint64(1638 + past));
         },
         "The value 1639 of \"FontSize=\""},
        {"a margin",
         [](TDocumentFileModel &m, int past) {
             // Goes from 1000 to 1001 as a long double. The expected message names the key and the
             // tape but not the number.
             m.MainTape.Report.Set(QStringLiteral("LeftMargin="), 1000.0L + past);
         },
         "The value of \"LeftMargin=\" of the tape \"Tape\""},
        {"rows of a table",
         [](TDocumentFileModel &m, int past) {
             // Only the count is raised, to 19000 or 19001, while the table keeps its single cell.
             // A row count need not be matched by records.
             m.Tables[0].Params.Set(QStringLiteral("TableRowCount="), MaxTableRows + past);
         },
         "The value 19001 of \"TableRowCount=\""},
    };
    const TDocumentFileReadContext context = StandardContext();
    for (const TBoundCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both rounds start from a new small model, so no edit carries over from the other round
        // or from the case before.
        TDocumentFileModel at = SmallModel();
        c.Edit(at, 0);
        // Writing to lines and checking them are separate steps. The check takes the model as well
        // as the lines, and an empty string from it means that everything fits.
        const QStringList written = DocumentFileWriter::Write(at);
        EXPECT_EQ(DocumentFileBounds::Check(at, written), QString());
        TDocumentFileModel read;
        const auto fault = TDocumentFileReader(context).Read(written, read);
        // Ends the whole test at the first case that fails, since the comparison below would mean
        // nothing with a model that was not fully read.
        ASSERT_FALSE(fault) << fault->Text().toStdString();
        // The two models are compared through their written form: whatever the reader lost or
        // changed would show as a different line, as far as the writer writes it.
        EXPECT_EQ(DocumentFileWriter::Write(read), written) << "read back the same";

        TDocumentFileModel past = SmallModel();
        c.Edit(past, 1);
        // The lines are built even though the model is past the bound, which lets the reader be
        // given the very lines the check turns down.
        const QStringList refused = DocumentFileWriter::Write(past);
        const QString why = DocumentFileBounds::Check(past, refused);
        EXPECT_TRUE(why.contains(QLatin1StringView(c.Message))) << why.toStdString();
        TDocumentFileModel again;
        // Any fault will do here. The reader's wording is not compared with that of the check.
        EXPECT_TRUE(TDocumentFileReader(context).Read(refused, again)) << "the reader's bound is the same";
    }
}

TEST(DocumentFileBounds, TheFileAsAWholeIsCheckedToo)
{
    TDocumentFileModel model = SmallModel();
    QStringList lines = DocumentFileWriter::Write(model);
    // The untouched model passes first, so the refusal below can come only from the line added.
    EXPECT_EQ(DocumentFileBounds::Check(model, lines), QString());
    // A line the model does not name, such as one of a section kept as
    // read, is named by its place in the file.
    lines.append(QString(DocumentFile::MaxValueLength + 1, u'x'));
    // The added line is the last one, so its number counted from 1 equals the size of the list.
    EXPECT_EQ(DocumentFileBounds::Check(model, lines),
              QStringLiteral("Line %1 of the file is too long to be saved: a line of a document file holds at most "
                             "100000 characters.")
                  .arg(lines.size()));
}

// --- Saving a document past a bound ---------------------------------------------------------

namespace {

class TFileBoundsTest : public TDocumentTest {
protected:
    QString Path(const QString &name) const { return Dir.filePath(name); }

    // A file that cannot be opened gives an empty array, so a missing file fails a comparison with
    // expected content rather than stopping the test.
    static QByteArray Bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs it. A failure leaves only this helper, and the
    // calling test goes on. The file is closed, and so flushed, when the local object goes out of
    // scope.
    static void WriteBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The line end is put after the last line too. Without it the file would end in the middle of
    // a line and be refused for that, hiding the damage the test is about.
    static void WriteLines(const QString &path, const QStringList &lines, const QString &end = QStringLiteral("\r\n"))
    {
        WriteBytes(path, (lines.join(end) + end).toUtf8());
    }

    // Each test runs on its own fixture object, so it starts with an empty folder, which is
    // removed along with the object.
    QTemporaryDir Dir;
};

// A way a user's document can pass a bound of the file, and how to bring it
// back to the bound.
struct TSaveCase {
    const char *Name;
    // Called twice on the same open document, first with 1 and then with 0, so it must replace
    // what it set before and not add to it.
    std::function<void(TQvFile &, int past)> Edit;
    const char *Reason;
};

} // namespace

// One document goes through the whole sequence: pushed past the bound, refused by Save and by Save
// As, brought back to the bound, saved and loaded into a second document. The refusals must leave
// the disk, the document's name and its modified state alone, or the later save would prove
// little.
TEST_F(TFileBoundsTest, ASaveOfADocumentPastABoundIsRefusedNamingItAndTheOldFileStays)
{
    using namespace DocumentFile;
    const TSaveCase cases[] = {
        {"a note line longer than a line of the file",
         [](TQvFile &doc, int past) { doc.MainTape().AssignNoteLines({QString(MaxNoteLineLength + past, u'n')}); },
         "Note line 1 of the tape \"Tape\" is too long to be saved: a line of a document file holds at most 100000 "
         "characters."},
        {"more note lines than a file holds",
         [](TQvFile &doc, int past) {
             // The result is dereferenced unchecked, so the tape must exist before the edit runs.
             // The loop adds it and asserts its name.
             TCalculator &aux = *doc.PageSet().FindTapeByName(QStringLiteral("Aux A"));
             aux.AssignNoteLines(QStringList(MaxNoteLines + past, QStringLiteral("note")));
         },
         "The tape \"Aux A\" has 10001 note lines: a document file holds at most 10000 note lines of a tape or a "
         "table."},
        {"a title longer than a line of the file",
         [](TQvFile &doc, int past) { doc.SideTape()->SetDefaultTitle(QString(MaxValueLength - 6 + past, u't')); },
         "The value of \"Title=\" of the tape \"Side Tape\" is too long to be saved"},
        {"an annotation whose line breaks make its line too long",
         [](TQvFile &doc, int past) {
             TCalculator &tape = doc.MainTape();
             const int row = tape.Rows().FirstDataRow();
             // Each "\r\n" pair counts as 7 characters of the written line. Of the 99996 left
             // after the prefix, 14285 pairs take 99995 and the remainder of 1 is filled with an
             // "a", reaching exactly 100000. With past at 1 a second "a" goes over. The pairs are
             // put in by replacing single "\r" characters, as QString can only repeat one
             // character.
             tape.Grid().SetCells(tape.Layout().AnnotationsColumn(), row,
                                  QString((MaxValueLength - 4) / 7, u'\r').replace(u'\r', QStringLiteral("\r\n")) +
                                      QString((MaxValueLength - 4) % 7 + past, u'a'));
         },
         "The annotation of line 1 of the tape \"Tape\" is too long to be saved"},
        {"more note lines of the table than a file holds",
         [](TQvFile &doc, int past) {
             doc.TableManager().CurrentTable()->NoteLines = QStringList(MaxNoteLines + past, QStringLiteral("t"));
         },
         "The table \"Table A\" has 10001 note lines"},
    };
    for (const TSaveCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString old = Path(QStringLiteral("doc.tlv"));
        // Written afresh for each case, because the successful save at the end of the case before
        // has replaced it. The content is a marker to compare with and is never loaded.
        WriteBytes(old, "[Tallivorne File Version 4]\r\nold content\r\n");
        const auto doc = NewDocument(1, old);
        // The annotation case needs this column to be in the layout, and the typed sum gives it a
        // data row to write in.
        doc->MainTape().Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
        Keys.Type(doc->MainTape(), QStringLiteral("1+2"), true);
        doc->PageSet().EnableSideTape(true);
        // The names are asserted because the edit looks the tape up as "Aux A" and the expected
        // messages quote both names.
        ASSERT_EQ(doc->PageSet().AddAuxTapePage(QString()), QStringLiteral("Aux A"));
        ASSERT_EQ(doc->Table().EnableNewTable(), QStringLiteral("Table A"));
        c.Edit(*doc, 1);
        // Set explicitly so that the later check, that a refused save leaves the document
        // modified, does not depend on whether the edit marks it.
        doc->SetModified();

        const TDocumentFileResult saved = doc->FileIO().Save();
        EXPECT_FALSE(saved.Done);
        EXPECT_TRUE(saved.Message.startsWith(QStringLiteral("The file \"%1\" cannot be written: ").arg(old)))
            << saved.Message.left(300).toStdString();
        EXPECT_TRUE(saved.Message.contains(QLatin1StringView(c.Reason))) << saved.Message.left(300).toStdString();
        EXPECT_EQ(Bytes(old), QByteArray("[Tallivorne File Version 4]\r\nold content\r\n"));
        // Hidden files are listed too, so a temporary file left behind by the refused save would
        // show up here.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.tlv"});
        EXPECT_TRUE(doc->IsModified());
        const TDocumentFileResult elsewhere = doc->FileIO().SaveAs(Path(QStringLiteral("other.tlv")));
        EXPECT_FALSE(elsewhere.Done) << "Save As refuses it as well";
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("other.tlv"))));
        // A refused Save As must not move the document to the new name, or the next Save would go
        // to the wrong file.
        EXPECT_EQ(doc->FileName(), old);

        // At the bound the same document is saved and opens again whole.
        c.Edit(*doc, 0);
        // The modified state still stands from before the refusals. This save replaces the marker
        // content under the same name.
        const TDocumentFileResult fits = doc->FileIO().Save();
        ASSERT_TRUE(fits.Done) << fits.Message.left(300).toStdString();
        EXPECT_FALSE(doc->IsModified());
        const auto again = NewDocument(2, QStringLiteral("Untitled(2)"));
        const TDocumentFileResult read = again->FileIO().LoadFromFile(old);
        ASSERT_TRUE(read.Done) << read.Message.left(300).toStdString();
        // Compared inside EXPECT_TRUE, so a mismatch does not print lines of up to 100000
        // characters.
        EXPECT_TRUE(DocumentLines(*again) == DocumentLines(*doc));
        EXPECT_EQ(again->TableManager().CurrentTable()->NoteLines, doc->TableManager().CurrentTable()->NoteLines);
    }
}

TEST_F(TFileBoundsTest, ColumnsWiderThanTenThousandPixelsReadBack)
{
    const struct {
        int Width;
        // The width expected after loading. The last case asks for 1000005 and gets 1000000: a
        // column made too wide on screen is brought down to the limit, and its save is not
        // refused, unlike a model that holds such a width.
        int Read;
    } cases[] = {{10001, 10001}, {250000, 250000}, {DocumentFile::MaxColumnWidth + 5, DocumentFile::MaxColumnWidth}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Width);
        const auto doc = NewDocument();
        TCalculator &tape = doc->MainTape();
        Keys.Type(tape, QStringLiteral("12+"), true);
        tape.Grid().SetColWidths(tape.Layout().EntriesColumn(), c.Width);
        const QString file = Path(QStringLiteral("wide.tlv"));
        // Every case saves over the same file, so the width read below must come from this save.
        ASSERT_TRUE(doc->FileIO().SaveAs(file).Done);
        const auto again = NewDocument(2, QStringLiteral("Untitled(2)"));
        const TDocumentFileResult read = again->FileIO().LoadFromFile(file);
        ASSERT_TRUE(read.Done) << read.Message.toStdString();
        EXPECT_EQ(again->MainTape().Grid().ColWidths(again->MainTape().Layout().EntriesColumn()), c.Read);
    }
}

// --- Damaged files ---------------------------------------------------------------------------

TEST_F(TFileBoundsTest, ADataLineBeyondItsTapesLineCountIsNamedByItsOwnLine)
{
    struct TCase {
        const char *Name;
        QStringList Lines;
        int Line;
        // The tape whose count is exceeded. In the third case the main tape states no count and is
        // accepted, so the fault belongs to "Aux B".
        const char *Tape;
    };
    const TCase cases[] = {
        {"the line after the last",
         {"[Tallivorne File Version 4]", "[TapeParameters]", "TapeLineCount=2", "[TapeData]", "1 E +1", "1 S  ",
          "2 E ", "2 S  ", "3 E +2"},
         9,
         "Tape"},
        {"a line well beyond the count, with none between",
         {"[Tallivorne File Version 4]", "[TapeParameters]", "TapeLineCount=2", "[TapeData]", "1 E +1", "1 S  ",
          "2 E ", "2 S  ", "", "7 S  ", "5 E +2"},
         10,
         "Tape"},
        {"a line of an auxiliary tape",
         {"[Tallivorne File Version 4]", "[TapeData]", "1 E ", "1 S  ", "[Aux BTapeParameters]", "TapeLineCount=1",
          "[Aux BTapeData]", "1 E ", "1 S  ", "4 C STYP=e"},
         10,
         "Aux B"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Path(QStringLiteral("beyond.tlv"));
        WriteLines(file, c.Lines);
        const auto doc = NewDocument();
        const TDocumentFileResult read = doc->FileIO().LoadFromFile(file);
        EXPECT_FALSE(read.Done);
        EXPECT_EQ(read.Message, QStringLiteral("Cannot open file \"%1\". Line %2 of the file is damaged: the tape "
                                               "\"%3\" has more lines than its line count says.")
                                    .arg(file)
                                    .arg(c.Line)
                                    .arg(QLatin1StringView(c.Tape)));
    }
}

TEST_F(TFileBoundsTest, AFileCutInsideALineIsRefusedNamingTheLineItEndsIn)
{
    const QString whole = TestData("every-tape-and-table.tlv");
    const QByteArray bytes = Bytes(whole);
    // The cuts below rely on the file ending in a full line break. This also stops the test if the
    // file could not be read, as Bytes would then be empty.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    struct TCase {
        const char *Name;
        QByteArray Bytes;
        int Line; // 0: the file opens
    };
    // The inner search finds the side tape's section first, so that the same key in an earlier
    // section is not taken by mistake.
    const qsizetype sideSettings = bytes.indexOf("RunTotalCol=", bytes.indexOf("[SideTapeParameters]"));
    const qsizetype dataLine = bytes.indexOf("5 E 60.00");
    // Line feeds alone are accepted as line ends, but a carriage return alone is not, so dropping
    // one byte already counts as a cut. The offsets stop inside the text: 7 characters leave
    // "RunTota" and 6 leave "5 E 60". The line of the last case is worked out by counting the line
    // feeds before it and adding 1.
    const TCase cases[] = {
        {"the whole file", bytes, 0},
        {"the whole file with line feeds alone", QByteArray(bytes).replace("\r\n", "\n"), 0},
        {"without its last line break", bytes.chopped(2), 386},
        {"without the line feed of its last line break", bytes.chopped(1), 386},
        {"cut inside the side tape's settings", bytes.left(sideSettings + 7), 228},
        {"cut inside a line of a table", bytes.chopped(4), 386},
        {"cut inside a tape's data line", bytes.left(dataLine + 6),
         static_cast<int>(bytes.left(dataLine).count('\n')) + 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Path(QStringLiteral("cut.tlv"));
        WriteBytes(file, c.Bytes);
        // The document has a name and content of its own before loading, so a load that changed it
        // before finding the damage would be noticed.
        const auto doc = NewDocument(1, QStringLiteral("open.tlv"));
        Keys.Type(doc->MainTape(), QStringLiteral("5*2"), true);
        const auto before = DocumentLines(*doc);
        const TDocumentFileResult read = doc->FileIO().LoadFromFile(file);
        if (c.Line == 0) {
            ASSERT_TRUE(read.Done) << read.Message.toStdString();
            // An intact file must also open without any notice, so a part that was dropped with a
            // mere remark would fail here.
            EXPECT_TRUE(read.Notices.isEmpty()) << read.Notices.join(u'\n').toStdString();
            EXPECT_NE(doc->MemoryTape(), nullptr);
            EXPECT_NE(doc->SideTape(), nullptr);
            EXPECT_EQ(doc->AuxTapeManager().GetAuxTapeCount(), 2);
            EXPECT_EQ(doc->TableManager().GetTableCount(), 1);
            // The loaded content has replaced the typed one, so the checks below for a refused
            // file do not apply.
            continue;
        }
        EXPECT_FALSE(read.Done);
        EXPECT_EQ(read.Message, QStringLiteral("Cannot open file \"%1\". Line %2 of the file is damaged: the file ends "
                                               "in the middle of this line, so it was cut short and the rest of the "
                                               "document is missing.")
                                    .arg(file)
                                    .arg(c.Line));
        EXPECT_TRUE(DocumentLines(*doc) == before) << "the open document stays as it was";
        EXPECT_EQ(doc->FileName(), QStringLiteral("open.tlv"));
    }

    // The file as the tester found it: its auxiliary tapes and table are
    // not silently lost.
    const auto doc = NewDocument();
    const QString cut = TestData("every-tape-cut-in-side-tape-settings.tlv");
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(cut);
    EXPECT_FALSE(read.Done);
    EXPECT_TRUE(read.Message.contains(QStringLiteral("Line 228 of the file is damaged: the file ends in the middle "
                                                     "of this line")))
        << read.Message.toStdString();
}
