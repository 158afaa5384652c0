// The Page Layout window's text boxes take no text past what a document
// file holds: a typed character, Enter or a paste that would give a note
// more lines, a note line more characters, or a title or page heading a
// longer line in the file, is refused whole with a beep and a message and
// the box keeps its text; at the bound the text is applied as typed.
#include "PageLayoutFormFixture.h"

#include "DocumentFileKeys.h"
#include "PrintedTextBoxes.h"
#include "qvMsgSto.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>

namespace {

// A note of that many lines of one character.
QString NoteOfLines(int lines)
{
    QString text = QStringLiteral("n\n").repeated(lines);
    text.chop(1);
    return text;
}

struct TNoteCase {
    const char *Name;
    QString Before;    // the box's text, the caret at its end
    QString Clipboard; // pasted with Ctrl+V when not empty
    Qt::Key Key;       // typed when no paste
    bool Taken;
};

} // namespace

TEST_F(PageLayoutFormTest, TheNoteBoxesTakeNoTextPastTheNoteAFileHolds)
{
    using DocumentFile::MaxNoteLineLength;
    using DocumentFile::MaxNoteLines;
    const TNoteCase cases[] = {
        {"a character typed on a full line", QString(MaxNoteLineLength, u'n'), QString(), Qt::Key_X, false},
        {"a character typed on a line one short", QString(MaxNoteLineLength - 1, u'n'), QString(), Qt::Key_X, true},
        {"a pasted line too long", QString(), QString(MaxNoteLineLength + 1, u'p'), Qt::Key_unknown, false},
        {"a pasted line as long as a line may be", QString(), QString(MaxNoteLineLength, u'p'), Qt::Key_unknown,
         true},
        {"Enter on the last line a note holds", NoteOfLines(MaxNoteLines), QString(), Qt::Key_Return, false},
        {"Enter before the last line a note holds", NoteOfLines(MaxNoteLines - 1), QString(), Qt::Key_Return, true},
        {"pasted lines past the last a note holds", NoteOfLines(MaxNoteLines - 1), QStringLiteral("a\nb\nc"),
         Qt::Key_unknown, false},
        {"pasted lines up to the last a note holds", NoteOfLines(MaxNoteLines - 1), QStringLiteral("a\r\nb"),
         Qt::Key_unknown, true},
    };
    for (const bool table : {false, true}) {
        for (const TNoteCase &c : cases) {
            SCOPED_TRACE(std::string(table ? "table: " : "tape: ") + c.Name);
            MakeDocument();
            if (table) {
                ASSERT_EQ(Doc->Table().EnableNewTable(), QStringLiteral("Table A"));
            }
            TfrmPageLayout &form = Open();
            ClickPage(table ? 2 : 0);
            QPlainTextEdit *box = table ? form.mmoTableNoteText : form.mmoNoteText;
            box->setPlainText(c.Before);
            box->setFocus();
            box->moveCursor(QTextCursor::End);
            Boxes.Beeps = 0;
            qvMsgSto::SetLastBeepMessage(QString());
            if (!c.Clipboard.isEmpty()) {
                QApplication::clipboard()->setText(c.Clipboard);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClick(box, c.Key);
            }
            const QString after = box->toPlainText();
            if (!c.Taken) {
                EXPECT_TRUE(after == c.Before) << "the box kept its text";
                EXPECT_EQ(Boxes.Beeps, 1);
                EXPECT_FALSE(qvMsgSto::LastBeepMessage().isEmpty());
                Click(form.btnCancel);
                continue;
            }
            EXPECT_GT(after.size(), c.Before.size());
            EXPECT_EQ(Boxes.Beeps, 0);
            Click(form.btnApply);
            const QStringList notes =
                table ? Doc->TableManager().CurrentTable()->NoteLines : Doc->MainTape().NoteLines();
            EXPECT_TRUE(notes == after.split(u'\n')) << "the note applied as the box held it";
            EXPECT_LE(notes.size(), MaxNoteLines);
        }
    }
}

TEST(NoteTextEdit, SaysWhyANoteIsTooLong)
{
    using DocumentFile::MaxNoteLineLength;
    using DocumentFile::MaxNoteLines;
    EXPECT_EQ(TNoteTextEdit::NoteRefusal(QString()), QString());
    EXPECT_EQ(TNoteTextEdit::NoteRefusal(NoteOfLines(MaxNoteLines)), QString());
    EXPECT_EQ(TNoteTextEdit::NoteRefusal(NoteOfLines(MaxNoteLines + 1)),
              QStringLiteral("The note is too long.  A note holds at most 10000 lines."));
    EXPECT_EQ(TNoteTextEdit::NoteRefusal(QStringLiteral("a\n") + QString(MaxNoteLineLength, u'n')), QString());
    EXPECT_EQ(TNoteTextEdit::NoteRefusal(QString(MaxNoteLineLength + 1, u'n') + QStringLiteral("\nb")),
              QStringLiteral("The note line is too long.  A line of a note holds at most 99991 characters."));
}

TEST_F(PageLayoutFormTest, TheTitleAndHeadingBoxesTakeNoTextPastTheLineAFileHolds)
{
    struct TCase {
        const char *Name;
        QString Before;
        QString Clipboard; // pasted when not empty, else "x" typed
        bool Taken;
    };
    for (const bool table : {false, true}) {
        for (const bool heading : {false, true}) {
            // The key goes in front of the text on its line.
            const int longest = DocumentFile::MaxValueLength - (heading ? 12 : 6);
            const TCase cases[] = {
                {"a character typed into a full box", QString(longest, u't'), QString(), false},
                {"a character typed into a box one short", QString(longest - 1, u't'), QString(), true},
                {"line breaks pasted, each saved as four characters", QString(), QString(longest / 4 + 1, u'\n'),
                 false},
                {"line breaks pasted up to the line", QString(), QString(longest / 4, u'\n'), true},
            };
            for (const TCase &c : cases) {
                SCOPED_TRACE(std::string(table ? "table " : "tape ") + (heading ? "heading: " : "title: ") + c.Name);
                MakeDocument();
                if (table) {
                    ASSERT_EQ(Doc->Table().EnableNewTable(), QStringLiteral("Table A"));
                }
                TfrmPageLayout &form = Open();
                ClickPage(table ? 2 : 0);
                QLineEdit *box = table ? (heading ? form.edtTablePageHeading : form.edtTableTitle)
                                       : (heading ? form.edtPageHeading : form.edtTitle);
                box->setText(c.Before);
                box->setFocus();
                box->end(false);
                Boxes.Beeps = 0;
                if (!c.Clipboard.isEmpty()) {
                    QApplication::clipboard()->setText(c.Clipboard);
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClick(box, Qt::Key_X);
                }
                EXPECT_EQ(box->text().size() > c.Before.size(), c.Taken);
                EXPECT_EQ(Boxes.Beeps, c.Taken ? 0 : 1);
                Click(form.btnCancel);
            }
        }
    }
}

// Pasted text is outside input: a control character the file cannot keep
// as it stands (a C0 character but a line break or a tab, DEL, a C1
// character) becomes a blank in every box, and the texts applied hold none.
TEST_F(PageLayoutFormTest, PastedControlCharactersBecomeBlanks)
{
    const QString pasted = QString::fromUtf16(u"a\u0091b\u0001c\td\u007Fe\u009F\u0085\nf");
    const QString kept = QString::fromUtf16(u"a b c\td e  \nf");
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "table" : "tape");
        MakeDocument();
        if (table) {
            ASSERT_EQ(Doc->Table().EnableNewTable(), QStringLiteral("Table A"));
        }
        TfrmPageLayout &form = Open();
        ClickPage(table ? 2 : 0);
        QApplication::clipboard()->setText(pasted);
        QPlainTextEdit *note = table ? form.mmoTableNoteText : form.mmoNoteText;
        note->setFocus();
        QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(note->toPlainText(), kept);
        for (QLineEdit *box : {table ? form.edtTableTitle : form.edtTitle,
                               table ? form.edtTablePageHeading : form.edtPageHeading}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), kept);
        }
        Click(form.btnApply);
        if (table) {
            const TResultsTable &applied = *Doc->TableManager().CurrentTable();
            EXPECT_EQ(applied.NoteLines, kept.split(u'\n'));
            EXPECT_EQ(applied.Title, kept);
            EXPECT_EQ(applied.PageHeader, kept);
        } else {
            EXPECT_EQ(Doc->MainTape().NoteLines(), kept.split(u'\n'));
            EXPECT_EQ(Doc->MainTape().DefaultTitle(), kept);
            EXPECT_EQ(Doc->MainTape().DefaultPageHeader(), kept);
        }
    }
}
