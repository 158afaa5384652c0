#include "CalcMenuBarFocus.h"

#include "CalcDisplay.h"
#include "Calculat.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>

TCalcMenuBarFocus::TCalcMenuBarFocus(TfrmCalc &window, QMenuBar &bar) : QObject(&bar), m_window(window), m_bar(bar)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now == &m_bar && old && old != &m_bar && old->window() == m_bar.window())
            m_before = old;
    });
    m_bar.installEventFilter(this);
}

bool TCalcMenuBarFocus::eventFilter(QObject *watched, QEvent *event)
{
    // A top menu's Alt key reaches the bar as a shortcut.
    if (watched == &m_bar && event->type() == QEvent::Shortcut && QApplication::focusWidget() == &m_bar)
        GiveKeyboardBack();
    return QObject::eventFilter(watched, event);
}

void TCalcMenuBarFocus::GiveKeyboardBack()
{
    QWidget *before = m_before;
    m_before = nullptr;
    if (before && before->isVisible() && before->isEnabled() && before->window() == m_bar.window())
        before->setFocus(Qt::MenuBarFocusReason);
    else
        m_window.Display().FocusVisibleDocument();
}
