// Recalling an entry of the memory tape by its line number: the box in
// front of the status area where the line number is typed (digits only,
// typed or pasted), the memory tape's focus following each typed digit and
// the Page Up, Page Down, Up and Down keys; Enter recalls the entry of the
// selected memory line into the focused entry, Escape ends the recall.
#pragma once

#include <QObject>
#include <QString>
#include <QValidator>

class TfrmCalc;

// What the memory line-number box takes: digits, any number of them.
class TMemLineNumberValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

class TCalcMemoryRecall : public QObject {
    Q_OBJECT
public:
    explicit TCalcMemoryRecall(TfrmCalc &window);
    ~TCalcMemoryRecall() override;

    // Shows the box when the focused entry may take a recalled number;
    // otherwise the last beep message and a beep.
    void StartMemEntryToEntry();
    // The document prepares the recall and proposes a line; the box shows
    // it in the focus-highlight colour and takes the focus.
    void ShowMemLineNumberEntry();
    // The document ends the recall; the box goes.
    void TeardownMemEntryToEntry();
    // Enter: the recall when the selected memory line holds a number.
    void MemLineEnter();
    void MemLineEscape();

    // The line to go to for the box's digits; a number too large for a
    // line number is the last line.
    static int LineNumberOf(const QString &digits);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Connect();
    void LineNumberChanged(const QString &text);
    bool KeyPress(int key, const QString &text, Qt::KeyboardModifiers modifiers);

    TfrmCalc &m_window;
    // The last key typed into the box may have changed its number.
    bool m_typed = false;
};
