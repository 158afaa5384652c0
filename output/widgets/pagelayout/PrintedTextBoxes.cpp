/*
 * Guards the text boxes against input the document file could not hold. In the note box, typed,
 * composed and pasted text each pass through one trial: the insertion is applied to a copy of the
 * text, the result is measured, and the base class acts only if it fits. The validator does the
 * same for a one-line box by measuring the finished file line. Both report a refusal through the
 * same beep, stored message and tooltip.
 */
#include "PrintedTextBoxes.h"

#include "DocumentFileKeys.h"
#include "DocumentFileText.h"
#include "ShowMessageBox.h"
#include "qvMsgSto.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QToolTip>

#include <algorithm>

namespace {

// The refusal heard and seen: the window is modal, so the message shows at
// the box as well.
void Refuse(QWidget *box, const QPoint &at, const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    MessageBeep();
    QToolTip::showText(box->mapToGlobal(at), message, box);
}

// Line breaks as the box's plain text has them.
QString PlainLineBreaks(QString text)
{
    // The pair has to go first; otherwise its two characters would each become a break and one
    // line end would count as two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : text)
        if (c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
    return text;
}

// Pasted or dropped text is outside input: a control character the file
// cannot keep as it stands (any but a line break or a tab) becomes a blank.
QString BlankControlCharacters(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n' && c != u'\t')
            c = u' ';
    return text;
}

} // namespace

TNoteTextEdit::TNoteTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

QString TNoteTextEdit::NoteRefusal(const QString &text)
{
    // The note's lines as the tape keeps them: an empty box has none.
    qsizetype lines = text.isEmpty() ? 0 : 1;
    qsizetype longest = 0;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last line, which has no break after it, is
    // measured too. For "ab\n" it finds lengths 2 and 0 and counts two lines, so a trailing break
    // costs a line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\n')
            continue;
        longest = std::max(longest, i - start);
        start = i + 1;
        if (i < text.size())
            ++lines;
    }
    if (lines > DocumentFile::MaxNoteLines)
        return QStringLiteral("The note is too long.  A note holds at most %1 lines.").arg(DocumentFile::MaxNoteLines);
    if (longest > DocumentFile::MaxNoteLineLength)
        return QStringLiteral("The note line is too long.  A line of a note holds at most %1 characters.")
            .arg(DocumentFile::MaxNoteLineLength);
    return QString();
}

bool TNoteTextEdit::TakesInsertion(const QString &inserted)
{
    // Keys that insert nothing, such as Backspace, must still work in a note already over the
    // limits, or it could not be shortened.
    if (inserted.isEmpty())
        return true;
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    QString text = toPlainText();
    // The selection is taken out in the same step, so replacing text in a full note is judged by
    // the final result.
    text.replace(start, cursor.selectionEnd() - start, PlainLineBreaks(inserted));
    const QString refusal = NoteRefusal(text);
    if (refusal.isEmpty())
        return true;
    Refuse(viewport(), cursorRect().bottomLeft(), refusal);
    return false;
}

void TNoteTextEdit::keyPressEvent(QKeyEvent *event)
{
    QString inserted;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        inserted = QStringLiteral("\n");
    else if (key != Qt::Key_Tab && key != Qt::Key_Backtab && !event->text().isEmpty()
             && event->text().at(0).isPrint())
        inserted = event->text();
    if (!TakesInsertion(inserted)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TNoteTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!TakesInsertion(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TNoteTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // The base class gets this cleaned plain copy, so what was checked is what goes in.
    QMimeData plain;
    plain.setText(BlankControlCharacters(source->text()));
    if (TakesInsertion(plain.text()))
        QPlainTextEdit::insertFromMimeData(&plain);
}

TPrintedLineValidator::TPrintedLineValidator(QString key, QString what, QWidget *box)
    : QValidator(box), m_key(std::move(key)), m_what(std::move(what)), m_box(box)
{
}

QValidator::State TPrintedLineValidator::validate(QString &input, int &) const
{
    input = BlankControlCharacters(input);
    // With the key "Title=", 6 characters of the limit are already used, and escaping can make the
    // text longer than it looks in the box.
    if (m_key.size() + DocumentFile::EscapeValue(input).size() <= DocumentFile::MaxValueLength)
        return Acceptable;
    Refuse(m_box, QPoint(0, m_box->height()),
           QStringLiteral("The %1 is too long to be saved in a document.").arg(m_what));
    return Invalid;
}
