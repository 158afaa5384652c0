// "&What's This?" of the main window: the popup menu on the keypad keys,
// the tool bar buttons and the status controls, showing the long part of
// the control's hint in the hint window; the memory keys' hints.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class TfrmCalc;

class TCalcWhatsThis : public QObject {
    Q_OBJECT
public:
    explicit TCalcWhatsThis(TfrmCalc &window);
    ~TCalcWhatsThis() override;

    // The control the popup menu was opened on; nullptr when none.
    QWidget *PopupComponent() const { return m_popupComponent; }
    // Opens the popup menu on the control, at the point given in its
    // coordinates.
    void PopupOn(QWidget &control, const QPoint &at);
    // The item's click: the popup component's long hint.
    void WhatIsThisClick();

private:
    void AttachTo(QWidget &control);

    TfrmCalc &m_window;
    QPointer<QWidget> m_popupComponent;
};
