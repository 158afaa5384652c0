// Where the keyboard goes back to after the menu bar held it. The bar takes
// the keyboard when a menu is left with Esc or Alt is pressed alone, and
// gives it back when its command ends; but a top menu's Alt key pressed
// while the bar holds the keyboard makes the bar remember itself as the
// control to give it back to, so the command would end with the keyboard
// on the bar, where no key types. Such a key first gives the keyboard back
// to the control the bar took it from (the visible page of the visible
// document when that control is gone), then opens its menu as usual.
#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;
class TfrmCalc;

class TCalcMenuBarFocus : public QObject {
    Q_OBJECT
public:
    TCalcMenuBarFocus(TfrmCalc &window, QMenuBar &bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void GiveKeyboardBack();

    TfrmCalc &m_window;
    QMenuBar &m_bar;
    // The control of the window that had the keyboard when the bar took it.
    QPointer<QWidget> m_before;
};
