// PageSwitchKeys: in a window with pages, Ctrl+Tab shows the next page and
// Ctrl+Shift+Tab the previous one from every control of the window. Qt
// leaves the keys to the focused control first, and a list or a grid takes
// them for itself; these are taken before any control sees them. The pages
// go in the order their tabs read, a page that holds pages of its own
// standing for those (Page Layout's "Tape Page Layout" for its Misc, Tape
// Columns and Colors), the last leading to the first; a page that is
// hidden or disabled is passed over.
#pragma once

class QWidget;

namespace PageSwitchKeys {

// For the window's life.
void Install(QWidget &window);

} // namespace PageSwitchKeys
