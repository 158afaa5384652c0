// Counts the paint events a widget receives.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Sits on a widget as its event filter and tallies paint events from construction on.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // False passes the event on, so the widget still paints.
        return false;
    }
};
