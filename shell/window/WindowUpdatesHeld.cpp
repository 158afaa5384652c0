#include "WindowUpdatesHeld.h"

namespace {

// The count lives on the window, so that it goes with it.
const char *const HoldCountProperty = "tvWindowUpdatesHolds";

void SetHoldCount(QWidget &window, int count)
{
    window.setProperty(HoldCountProperty, count > 0 ? QVariant(count) : QVariant());
}

} // namespace

TWindowUpdatesHeld::TWindowUpdatesHeld(QWidget &window) : m_window(&window)
{
    const int count = HoldCount(window) + 1;
    SetHoldCount(window, count);
    if (count == 1)
        window.setUpdatesEnabled(false);
}

void TWindowUpdatesHeld::Release()
{
    if (!m_window)
        return;
    QWidget &window = *m_window;
    m_window = nullptr;
    const int count = HoldCount(window) - 1;
    SetHoldCount(window, count);
    if (count > 0)
        return;
    window.setUpdatesEnabled(true);
    // A paint request handled while the window was held is lost, and Qt
    // posts no new one while it still counts widgets as waiting for it.
    if (window.isVisible())
        window.repaint();
}

int TWindowUpdatesHeld::HoldCount(const QWidget &window)
{
    return window.property(HoldCountProperty).toInt();
}
