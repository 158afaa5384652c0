// tMlButtn: a push button whose caption wraps, with "|" in the caption
// standing for a line break.
#pragma once

#include <QPushButton>

class TMultilineButton : public QPushButton {
    Q_OBJECT
public:
    explicit TMultilineButton(QWidget *parent = nullptr);

    // Long captions wrap at the button's width; line breaks show. Off, the
    // caption is drawn as a plain button draws it.
    bool Multiline() const { return m_multiline; }
    void SetMultiline(bool multiline);
    // The button's text with each line break as "|".
    QString Caption() const;
    // Each "|" becomes a line break; a caption equal to the current one
    // changes nothing.
    void SetCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_multiline = true;
};
