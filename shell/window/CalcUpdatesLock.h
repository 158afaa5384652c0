// The window paints nothing while a document opens or a tape is enabled or
// disabled; afterwards it is as it was, also when the work throws.
#pragma once

#include <QPointer>
#include <QWidget>

class TUpdatesLock {
public:
    explicit TUpdatesLock(QWidget &window) : m_window(&window), m_wasEnabled(window.updatesEnabled())
    {
        window.setUpdatesEnabled(false);
    }
    ~TUpdatesLock()
    {
        if (m_window)
            m_window->setUpdatesEnabled(m_wasEnabled);
    }
    TUpdatesLock(const TUpdatesLock &) = delete;
    TUpdatesLock &operator=(const TUpdatesLock &) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_wasEnabled;
};
