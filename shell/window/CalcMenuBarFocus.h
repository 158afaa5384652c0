// Where the keyboard goes back to after the menu bar held it. The bar takes
// the keyboard when a menu is left with Esc or Alt is pressed alone, and
// gives it back when a command of its own menus ends. A command run by a
// key or a click while the bar holds the keyboard would leave the keyboard
// on the bar, where no key types, also after the window the command opens
// has closed: a top menu's Alt key makes the bar remember itself as the
// control to give it back to, a shortcut (a menu item's key, or a key the
// window handles itself) never passes through the bar's menus, and a click
// elsewhere in the window leaves the bar where it was. Such a key or click
// first gives the keyboard back to the control the bar took it from (the
// visible page of the visible document when that control is gone), then
// acts as usual; the keypad's keys then type where they type without the
// bar. When another window takes the keyboard from the bar, the window
// keeps that control as the one to take the keyboard again when it is
// active once more.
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
    ~TCalcMenuBarFocus() override;

    // Before a command that a key runs: while the bar holds the keyboard,
    // gives it back; otherwise does nothing.
    void BeforeKeyCommand();

protected:
    // Every shortcut on its way to the item or control it runs, and every
    // mouse press on its way to a control.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FocusChanged(QWidget *old, QWidget *now);
    // A press on a control of the window outside the bar.
    bool IsClickInWindow(QObject *watched) const;
    // The control the bar took the keyboard from, while it can take it.
    QWidget *Before() const;
    void GiveKeyboardBack();

    TfrmCalc &m_window;
    QMenuBar &m_bar;
    // The control of the window that had the keyboard when the bar took it.
    QPointer<QWidget> m_before;
};
