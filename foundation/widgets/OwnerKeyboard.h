// OwnerKeyboard: a window that closes holding the keyboard hands it back to
// the window it belongs to at once, as an owned window does, rather than when
// the window manager gets round to it; keys the program types after the close
// reach the owner before those the user types next.
#pragma once

class QWidget;

namespace OwnerKeyboard {

// When the closing window has the keyboard, or no window has it (the closing
// one is hidden already), the window of its parent takes it; focus, when
// given and inside that window, takes the focus there.
void ReturnToOwner(QWidget &closing, QWidget *focus = nullptr);

} // namespace OwnerKeyboard
