// The note boxes of the Page Layout window write a note back as they show
// it, however often Apply is pressed: the tape's note when only its title
// changes, the table's note on every Apply. The note saved and read back is
// the note typed, and the printed title stays where the first Apply put it.
// A note the box cannot show line by line, left alone, stays as it was.
#include "FileNoteLines.h"
#include "PageLayoutFormFixture.h"
#include "TapePrintFixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <string>
#include <vector>

namespace {

enum { PageTapeText = 0, PageTableText = 2 };

struct TNoteCase {
    const char *Name;
    QString Typed; // "\n" typed as Enter
    QStringList Note;
};

// Lines as gtest shows them.
std::vector<std::string> Std(const QStringList &lines)
{
    std::vector<std::string> out;
    for (const QString &line : lines)
        out.push_back(line.toStdString());
    return out;
}

class PageLayoutNotes : public PageLayoutFormTest {
protected:
    QPlainTextEdit *NoteBox(bool table) const { return table ? Form->mmoTableNoteText : Form->mmoNoteText; }
    QStringList Note(const TQvFile &doc, bool table) const
    {
        return table ? doc.TableManager().CurrentTable()->NoteLines : doc.MainTape().NoteLines();
    }

    // Table A with a column of three rows, so that its pages print.
    void EnableTable()
    {
        ASSERT_EQ(Doc->Table().EnableNewTable(), QStringLiteral("Table A"));
        TResultsTable &table = *Doc->TableManager().CurrentTable();
        ASSERT_TRUE(table.Editing().AddColumn(QStringLiteral("0000000000000001"), 1, QStringLiteral("Amount")));
        while (table.Grid().RowCount() < 4)
            table.Editing().AppendRow();
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c < table.Grid().ColCount(); ++c)
                if (table.IsDataColumn(c))
                    table.Grid().SetCells(c, r, QStringLiteral("%1.00").arg(r));
    }

    // Opens the window anew on the text page of the tape or the table.
    TfrmPageLayout &OpenOn(bool table)
    {
        delete Form.data();
        TfrmPageLayout &form = Open();
        ClickPage(table ? PageTableText : PageTapeText);
        return form;
    }

    // Types the text into the box at its end, Enter for each line break.
    static void TypeInto(QPlainTextEdit *box, const QString &text)
    {
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, lines[i]);
        }
    }

    // Where the first page prints the tape's or the table's title.
    int PrintedTitleTop(bool table)
    {
        const QString title = table ? Doc->TableManager().CurrentTable()->Title : Doc->MainTape().DefaultTitle();
        const auto top = [&title](auto &recorded) {
            recorded.Render(1);
            const TCanvasText *text = recorded.Canvas.Find(title);
            return text ? static_cast<int>(text->Rect.top()) : -1;
        };
        if (table) {
            TRecordedRenderer<TTablePageRenderer> recorded;
            TTablePrintJob job;
            job.Table = Doc->TableManager().CurrentTable();
            job.Layout = &Doc->PageLayout();
            job.Report = &Doc->TableReport();
            recorded.Start(job);
            return top(recorded);
        }
        TRecordedRenderer<TTapePageRenderer> recorded;
        TTapePrintJob job;
        job.Tape = &Doc->MainTape();
        job.Layout = &Doc->PageLayout();
        job.Report = &Doc->TapeReport();
        recorded.Start(job);
        return top(recorded);
    }
};

TEST_F(PageLayoutNotes, ANoteIsWrittenBackAsTheBoxShowsItAtEveryApplyAndReadBackWhole)
{
    const TNoteCase cases[] = {
        {"one line", QStringLiteral("xyz"), {QStringLiteral("xyz")}},
        {"several lines", QStringLiteral("first\nsecond\nthird"),
         {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}},
        {"an empty line inside", QStringLiteral("first\n\nthird"),
         {QStringLiteral("first"), QString(), QStringLiteral("third")}},
        {"a line break typed at the end", QStringLiteral("xyz\n"), {QStringLiteral("xyz"), QString()}},
        {"an empty note", QString(), {}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const bool table : {false, true}) {
        for (const TNoteCase &c : cases) {
            SCOPED_TRACE(std::string(table ? "table: " : "tape: ") + c.Name);
            MakeDocument();
            EnableTable();
            ASSERT_FALSE(HasFatalFailure());
            OpenOn(table);
            Retype(table ? Form->edtTableTitle : Form->edtTitle, QStringLiteral("Title 1"));
            TypeInto(NoteBox(table), c.Typed);
            Click(Form->btnApply);
            EXPECT_EQ(Std(Note(*Doc, table)), Std(c.Note)) << "the first Apply";
            const int titleTop = PrintedTitleTop(table);
            EXPECT_GT(titleTop, 0);

            // Again and again, with the note left alone: only the title
            // changes, which writes the tape's texts back.
            for (int apply = 2; apply <= 5; ++apply) {
                SCOPED_TRACE("Apply " + std::to_string(apply));
                OpenOn(table);
                EXPECT_EQ(NoteBox(table)->toPlainText().toStdString(), c.Typed.toStdString()) << "the box shows the note as typed";
                Retype(table ? Form->edtTableTitle : Form->edtTitle, QStringLiteral("Title %1").arg(apply));
                Click(Form->btnApply);
                EXPECT_EQ(Std(Note(*Doc, table)), Std(c.Note));
                EXPECT_EQ(PrintedTitleTop(table), titleTop) << "the printed title stays";
            }

            const QString path = folder.filePath(QStringLiteral("notes.tlv"));
            ASSERT_TRUE(Doc->FileIO().SaveToFile(path).Done);
            EXPECT_EQ(Std(FileNoteLines(path, table ? QStringLiteral("Table ANoteText") : QStringLiteral("NoteText"))),
                      Std(c.Note));
            const auto read = NewDocument(2, QStringLiteral("Untitled(2)"));
            ASSERT_TRUE(read->FileIO().LoadFromFile(path).Done);
            EXPECT_EQ(Std(Note(*read, table)), Std(c.Note)) << "read back";
        }
    }
}

TEST_F(PageLayoutNotes, ANoteTheBoxCannotShowLineByLineStaysAsItWasWhenTheBoxIsLeftAlone)
{
    // A line that ends in a blank runs on into the next where a note is
    // shown or printed; an empty line alone shows as an empty box.
    const QStringList notes[] = {
        {QStringLiteral("runs on "), QStringLiteral("here")},
        {QString()},
        {QStringLiteral("ends in a blank "), QString()},
    };
    for (const bool table : {false, true}) {
        for (const QStringList &note : notes) {
            SCOPED_TRACE(std::string(table ? "table: " : "tape: ") + note.join(u'/').toStdString());
            MakeDocument();
            ASSERT_EQ(Doc->Table().EnableNewTable(), QStringLiteral("Table A"));
            if (table)
                Doc->TableManager().CurrentTable()->SetNoteLines(note);
            else
                Doc->MainTape().AssignNoteLines(note);
            OpenOn(table);
            Retype(table ? Form->edtTableTitle : Form->edtTitle, QStringLiteral("Another title"));
            Click(Form->btnApply);
            EXPECT_EQ(Std(Note(*Doc, table)), Std(note));
        }
    }
}

} // namespace
