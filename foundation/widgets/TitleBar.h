// TitleBar: the room a window manager's title bar needs to show a window's
// caption whole. The frame is drawn outside the program, so its font and
// buttons are estimated on the safe side.
#pragma once

class QString;
class QWidget;

namespace TitleBar {

// The least width of a window (inside its frame) whose title bar shows the
// caption whole: the caption in the title bar's font, bold, with room for
// the frame's icon and buttons and for its edges.
int LeastWindowWidth(const QWidget &window, const QString &caption);

// Keeps the window wide enough for its title bar to show its caption whole,
// never wider than the work area of its screen: from now on, whenever the
// caption changes and whenever the window is shown. A window with a layout
// gets the width through its layout, so that windows which size themselves
// from their layout (message boxes, fixed-size dialogs) keep it; a window
// without one gets it as its least width.
void KeepCaptionWhole(QWidget &window);

} // namespace TitleBar
