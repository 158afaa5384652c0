// zorspin: a spin box that tells when its arrows step it, and takes digits
// (and a minus sign where its range has negative numbers) as they are
// typed; the range is applied when the value is taken.
#pragma once

#include <QSpinBox>

#include <functional>

class TzorSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TzorSpinEdit(QWidget *parent = nullptr);

    // After each step by the arrows, their keys or the wheel.
    std::function<void(TzorSpinEdit &sender)> OnArrowClick;

    // A step leaves the text selected only in a box that has the keyboard.
    void stepBy(int steps) override;
    // Any number of digits, with a leading minus where the range has
    // negative numbers.
    QValidator::State validate(QString &text, int &pos) const override;

    // A click on the arrows leaves the focus where it is; a click on the
    // text, or Tab, still gives the box the focus.
    void SetArrowsKeepFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A character other than those is dropped with a beep; Enter and "="
    // without one.
    void keyPressEvent(QKeyEvent *event) override;
    int valueFromText(const QString &text) const override;
    void DoArrowClick();
};
