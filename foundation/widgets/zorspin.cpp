#include "zorspin.h"

#include "ShowMessageBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

TzorSpinEdit::TzorSpinEdit(QWidget *parent) : QSpinBox(parent) {}

void TzorSpinEdit::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    DoArrowClick();
    // The step selects the text for typing over it; without the keyboard,
    // before or after the notice, the box shows none.
    if (!hasFocus())
        lineEdit()->deselect();
}

void TzorSpinEdit::DoArrowClick()
{
    if (OnArrowClick)
        OnArrowClick(*this);
}

void TzorSpinEdit::SetArrowsKeepFocus()
{
    // The text's editor hands its focus to the box, so it takes a click
    // only when the box does: the box takes it here instead.
    setFocusPolicy(Qt::TabFocus);
    lineEdit()->installEventFilter(this);
}

bool TzorSpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress && isEnabled() && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    return QSpinBox::eventFilter(watched, event);
}

QValidator::State TzorSpinEdit::validate(QString &text, int &) const
{
    QStringView digits(text);
    if (minimum() < 0 && digits.startsWith(u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return QValidator::Intermediate;
    for (const QChar c : digits)
        if (!c.isDigit() || c.unicode() > u'9')
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

int TzorSpinEdit::valueFromText(const QString &text) const
{
    QStringView digits(text);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits = digits.mid(1);
    // Beyond the range's reach the number stops growing.
    qint64 value = 0;
    for (const QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > qint64(1) << 32)
            break;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<qint64>(value, minimum(), maximum()));
}

void TzorSpinEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool character = text.size() == 1 && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character) {
        const QChar c = text.at(0);
        const bool accepted = (c >= u'0' && c <= u'9') || (c == u'-' && minimum() < 0);
        if (!accepted) {
            if (c != u'=')
                MessageBeep();
            return;
        }
    }
    QSpinBox::keyPressEvent(event);
}
