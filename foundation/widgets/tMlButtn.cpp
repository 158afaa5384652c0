/*
 * Draws a button's caption wrapped over several lines and works out what size such a button needs.
 * The caption is kept as the button's text with real line breaks, while callers read and write
 * each break as "|". LeastCaptionWidth finds a width for the caption and SizeForCaptionWidth turns
 * a width into a button size; both measure with the flags that paintEvent draws with.
 */
#include "tMlButtn.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr int Unbounded = 1 << 20;

} // namespace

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

QStyleOptionButton TMultilineButton::ButtonOption(const QRect &rect) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // initStyleOption fills in the button's present rectangle, so the one asked for must be set
    // after it.
    option.rect = rect;
    return option;
}

QRect TMultilineButton::CaptionRect() const
{
    const QStyleOptionButton option = ButtonOption(rect());
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QSize TMultilineButton::WrappedCaptionSize(int width) const
{
    return fontMetrics().boundingRect(QRect(0, 0, width, Unbounded), CaptionFlags, text()).size();
}

int TMultilineButton::LeastCaptionWidth(int lines) const
{
    // As high as that many lines of one character.
    const int allowed = fontMetrics()
                            .boundingRect(QRect(0, 0, Unbounded, Unbounded), CaptionFlags,
                                          QStringList(std::max(lines, 1), QStringLiteral("X")).join(u'\n'))
                            .height();
    const auto fits = [&](int width) {
        const QSize size = WrappedCaptionSize(width);
        // A word longer than the width makes the measured box wider than the width, which rules
        // that width out.
        return size.width() <= width && size.height() <= allowed;
    };
    // The caption on as few lines as its breaks allow.
    int low = 1;
    int high = std::max(WrappedCaptionSize(Unbounded).width(), 1);
    // Too many breaks of its own: "a|b|c" on 2 lines fits at no width, so its unwrapped width is
    // returned.
    if (!fits(high))
        return high;
    // high is a width known to fit, low the least not yet ruled out. From 1 and 90 the middle is
    // 45: if it fits, high becomes 45, otherwise low becomes 46.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (fits(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

QSize TMultilineButton::SizeForCaptionWidth(int width) const
{
    // The style's margins around the contents, taken from a large button.
    const QRect outer(0, 0, Unbounded, Unbounded);
    const QStyleOptionButton option = ButtonOption(outer);
    const QRect inner = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QSize caption = WrappedCaptionSize(width);
    // If the contents are 12 narrower and 8 lower than the outer rectangle, a caption 30 high at
    // width 80 gives 92 by 38.
    return {width + outer.width() - inner.width(), caption.height() + outer.height() - inner.height()};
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
    // Left in place, the text would be drawn twice, once by the style and once below.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(CaptionRect(), CaptionFlags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}
