// What a widget shows on the screen against what it paints now: a part of
// the screen that was not painted again after a change still shows the old
// picture. The offscreen platform's screen is its windows' backing stores.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <ostream>

namespace ScreenPixels {

// The widget's pixels as the screen shows them.
inline QImage OnScreen(const QWidget &widget)
{
    const QWidget &window = *widget.window();
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget painted afresh from its present state.
inline QImage PaintedNow(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of the widget where the screen differs from a fresh paint: empty
// when the screen shows the widget's present state.
inline QRect StalePart(QWidget &widget)
{
    const QImage shown = OnScreen(widget);
    const QImage now = PaintedNow(widget);
    if (shown.size() != now.size())
        return widget.rect();
    QRect stale;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (shown.pixel(x, y) != now.pixel(x, y))
                stale |= QRect(x, y, 1, 1);
    return stale;
}

} // namespace ScreenPixels

// Test messages show a rectangle as its corner and size.
inline void PrintTo(const QRect &rect, std::ostream *out)
{
    if (rect.isNull())
        *out << "no rectangle";
    else
        *out << "(" << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
}
