/*
 * Passes activation from a closing window to its parent's window, unless another window is already
 * active.
 */
#include "OwnerKeyboard.h"

#include <QApplication>
#include <QWidget>

namespace OwnerKeyboard {

void ReturnToOwner(QWidget &closing, QWidget *focus)
{
    const QWidget *active = QApplication::activeWindow();
    if (active && active != &closing)
        return;
    QWidget *owner = closing.parentWidget() ? closing.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    QApplication::setActiveWindow(owner);
    owner->activateWindow();
    // A widget in another window is ignored, so focus stays within the owner.
    if (focus && focus->window() == owner)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace OwnerKeyboard
