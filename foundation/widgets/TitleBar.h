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

} // namespace TitleBar
