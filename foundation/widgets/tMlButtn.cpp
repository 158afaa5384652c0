#include "tMlButtn.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TMultilineButton::TMultilineButton(QWidget *parent) : QPushButton(parent) {}

void TMultilineButton::SetMultiline(bool multiline)
{
    if (multiline == m_multiline)
        return;
    m_multiline = multiline;
    update();
}

QString TMultilineButton::Caption() const
{
    QString caption = text();
    caption.replace(u'\n', u'|');
    return caption;
}

void TMultilineButton::SetCaption(const QString &caption)
{
    if (caption == Caption())
        return;
    QString shown = caption;
    shown.replace(u'|', u'\n');
    setText(shown);
    update();
}

void TMultilineButton::paintEvent(QPaintEvent *event)
{
    if (!m_multiline) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button without its text, then the text wrapped inside it.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, option.palette,
                         isEnabled(), caption, QPalette::ButtonText);
}
