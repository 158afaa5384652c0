// The text boxes of the Page Layout window that a document file keeps: the
// note boxes and the title and page heading boxes take no text past what
// the file holds. An insertion (typed, pasted, dropped or composed) that
// would give a note more lines, a note line more characters, or a title or
// page heading a longer line in the file is refused whole with a beep and
// a message at the box; the text stays as it was. A pasted control
// character other than a line break or a tab becomes a blank.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QValidator>

class QWidget;

// A note box.
class TNoteTextEdit : public QPlainTextEdit {
public:
    explicit TNoteTextEdit(QWidget *parent = nullptr);

    // Why a note of this text would not be saved; empty when it would.
    static QString NoteRefusal(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Whether the text inserted in place of the selection leaves a note
    // that fits; when not, says why.
    bool TakesInsertion(const QString &inserted);
};

// The check of a title or page heading box: the value's line in the file,
// its key in front ("Title=", "PageHeading="), line breaks escaped, within
// the file's longest line.
class TPrintedLineValidator : public QValidator {
public:
    TPrintedLineValidator(QString key, QString what, QWidget *box);

    State validate(QString &input, int &pos) const override;

private:
    QString m_key;
    QString m_what;
    QWidget *m_box;
};
