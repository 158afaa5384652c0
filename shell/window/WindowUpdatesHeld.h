// The window's drawing held for a change and let go afterwards, also when
// the change throws; a hold inside another leaves the outer one in force.
#pragma once

#include <QWidget>

class TWindowUpdatesHeld {
public:
    explicit TWindowUpdatesHeld(QWidget &window) : m_window(window), m_wasEnabled(window.updatesEnabled())
    {
        m_window.setUpdatesEnabled(false);
    }
    ~TWindowUpdatesHeld() { m_window.setUpdatesEnabled(m_wasEnabled); }
    TWindowUpdatesHeld(const TWindowUpdatesHeld &) = delete;
    TWindowUpdatesHeld &operator=(const TWindowUpdatesHeld &) = delete;

private:
    QWidget &m_window;
    bool m_wasEnabled;
};
