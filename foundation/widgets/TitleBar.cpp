#include "TitleBar.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace TitleBar {

int LeastWindowWidth(const QWidget &window, const QString &caption)
{
    // Frames draw their captions bold at about the application's size.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // A frame's button is about as wide as its bar is high: four of them
    // (icon, minimize, maximize, close), and one more for the edges and the
    // margins around the caption.
    const int bar =
        std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), metrics.height());
    constexpr int ButtonsAndEdges = 5;
    return metrics.horizontalAdvance(caption) + ButtonsAndEdges * bar;
}

} // namespace TitleBar
