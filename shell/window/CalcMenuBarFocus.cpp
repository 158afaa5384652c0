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
    qApp->installEventFilter(this);
}

TCalcMenuBarFocus::~TCalcMenuBarFocus()
{
    qApp->removeEventFilter(this);
}

bool TCalcMenuBarFocus::eventFilter(QObject *watched, QEvent *event)
{
    // A shortcut reaches its item, or a top menu's Alt key the bar, while
    // the bar has the keyboard: the bar's window is the active one, so the
    // key acts in this window.
    if (event->type() == QEvent::Shortcut)
        BeforeKeyCommand();
    return QObject::eventFilter(watched, event);
}

void TCalcMenuBarFocus::BeforeKeyCommand()
{
    if (QApplication::focusWidget() == &m_bar)
        GiveKeyboardBack();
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
