// The window's painting held while a change runs (a document opens, a tape
// is enabled or disabled, a panel is shown or hidden) and let go afterwards,
// also when the change throws. The holds of one window are counted: painting
// comes back when the last of them ends, in whatever order they end. The
// window is then painted whole at once: Qt drops a paint it was asked for
// while the window was held (events run inside some holds) and would ask
// for none again.
#pragma once

#include <QPointer>
#include <QWidget>

class TWindowUpdatesHeld {
public:
    explicit TWindowUpdatesHeld(QWidget &window);
    ~TWindowUpdatesHeld() { Release(); }
    TWindowUpdatesHeld(const TWindowUpdatesHeld &) = delete;
    TWindowUpdatesHeld &operator=(const TWindowUpdatesHeld &) = delete;

    // Ends this hold before its scope does; a second call does nothing.
    void Release();

    // How many holds the window is under.
    static int HoldCount(const QWidget &window);

private:
    QPointer<QWidget> m_window;
};
