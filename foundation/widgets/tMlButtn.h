// tMlButtn: a push button whose caption wraps, with "|" in the caption
// standing for a line break.
#pragma once

#include <QPushButton>
#include <QStyleOptionButton>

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

    // Where the caption is drawn: the button's contents.
    QRect CaptionRect() const;
    // The least width of the caption's place in which the caption, wrapped
    // at its blanks, takes no more than the lines given; no word is cut.
    int LeastCaptionWidth(int lines) const;
    // The button's size around its caption wrapped at the width given.
    QSize SizeForCaptionWidth(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The caption's size when wrapped at the width given.
    QSize WrappedCaptionSize(int width) const;
    QStyleOptionButton ButtonOption(const QRect &rect) const;

    bool m_multiline = true;
};
