#include "CalcMenuBarFocus.h"

#include "CalcDisplay.h"
#include "Calculat.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>

TCalcMenuBarFocus::TCalcMenuBarFocus(TfrmCalc &window, QMenuBar &bar) : QObject(&bar), m_window(window), m_bar(bar)
{
    connect(qApp, &QApplication::focusChanged, this, &TCalcMenuBarFocus::FocusChanged);
    qApp->installEventFilter(this);
}

TCalcMenuBarFocus::~TCalcMenuBarFocus()
{
    qApp->removeEventFilter(this);
}

void TCalcMenuBarFocus::FocusChanged(QWidget *old, QWidget *now)
{
    if (now == &m_bar && old && old != &m_bar && old->window() == m_bar.window()) {
        m_before = old;
        return;
    }
    // Another window, or none, takes the keyboard while the bar holds it:
    // the bar's keyboard mode ends, and the control it took the keyboard
    // from takes it when the window is active again.
    if (old == &m_bar && (!now || now->window() != m_bar.window()) && m_bar.window()->isVisible()) {
        if (QWidget *before = Before())
            before->setFocus(Qt::MenuBarFocusReason);
    }
}

bool TCalcMenuBarFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
        // A shortcut reaches its item, or a top menu's Alt key the bar,
        // while the bar has the keyboard: the bar's window is the active
        // one, so the key acts in this window.
        BeforeKeyCommand();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The keyboard goes back before the control acts on the click, as
        // a click ends the bar's keyboard mode.
        if (QApplication::focusWidget() == &m_bar && IsClickInWindow(watched))
            GiveKeyboardBack();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TCalcMenuBarFocus::IsClickInWindow(QObject *watched) const
{
    auto *control = qobject_cast<QWidget *>(watched);
    return control && control->window() == m_bar.window() && control != &m_bar && !m_bar.isAncestorOf(control);
}

void TCalcMenuBarFocus::BeforeKeyCommand()
{
    if (QApplication::focusWidget() == &m_bar)
        GiveKeyboardBack();
}

QWidget *TCalcMenuBarFocus::Before() const
{
    QWidget *before = m_before;
    if (before && before->isVisible() && before->isEnabled() && before->window() == m_bar.window())
        return before;
    return nullptr;
}

void TCalcMenuBarFocus::GiveKeyboardBack()
{
    QWidget *before = Before();
    m_before = nullptr;
    if (before)
        before->setFocus(Qt::MenuBarFocusReason);
    else
        m_window.Display().FocusVisibleDocument();
}
