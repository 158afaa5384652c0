/*
 * Resolves TColor values, including system colours, to plain RGB numbers, HTML hex texts and
 * QColor, and reports the screen's colour depth. Conversions go through ColorToRGBValue first, so
 * a system colour is looked up at the time of the call. The depth can be pinned for a scope
 * through one shared variable, which has no locking.
 */
#include "ColorLib.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <optional>

namespace {

std::optional<int> g_pinnedDepth;

quint32 FromQColor(const QColor &c)
{
    return TColor::FromRGB(c.red(), c.green(), c.blue()).Value();
}

quint32 SystemColorValue(TColor color)
{
    const quint32 element = color.Value() & 0xFFu;
    // The palette is read only once a GUI application exists; before that, fixed colours stand in.
    if (qGuiApp) {
        const QPalette palette = QGuiApplication::palette();
        switch (element) {
        case 0x05: return FromQColor(palette.color(QPalette::Active, QPalette::Base));
        case 0x08: return FromQColor(palette.color(QPalette::Active, QPalette::Text));
        case 0x0F: return FromQColor(palette.color(QPalette::Active, QPalette::Button));
        default: return 0;
        }
    }
    switch (element) {
    case 0x05: return 0xFFFFFF;
    case 0x08: return 0x000000;
    case 0x0F: return 0xF0F0F0;
    default: return 0;
    }
}

} // namespace

namespace ColorLib {

quint32 ColorToRGBValue(TColor color)
{
    if (color.IsSystemColor())
        return SystemColorValue(color);
    return color.Value() & 0x00FFFFFFu;
}

bool SameColor(TColor color1, TColor color2)
{
    // Compares resolved values, so a system colour equals a plain colour that looks the same.
    return ColorToRGBValue(color1) == ColorToRGBValue(color2);
}

QString RGBToHTMLHex(quint32 value)
{
    // Red is in the low byte here but comes first in HTML, so red and blue change places: 0x0000FF
    // gives "FF0000".
    const quint32 rgb = (value & 0xFFu) << 16 | (value & 0xFF00u) | (value >> 16 & 0xFFu);
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QString ColorToHTMLHex(TColor color)
{
    return RGBToHTMLHex(ColorToRGBValue(color));
}

QColor ToQColor(TColor color)
{
    const quint32 v = ColorToRGBValue(color);
    return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

int ScreenColorDepth()
{
    if (g_pinnedDepth)
        return *g_pinnedDepth;
    if (qGuiApp)
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->depth();
    return 24;
}

TScopedScreenColorDepth::TScopedScreenColorDepth(int depth)
    : m_hadPrevious(g_pinnedDepth.has_value()), m_previous(g_pinnedDepth.value_or(0))
{
    // The previous pin was saved by the initialisers above, so nested scopes must end in reverse
    // order to restore it properly.
    g_pinnedDepth = depth;
}

TScopedScreenColorDepth::~TScopedScreenColorDepth()
{
    if (m_hadPrevious)
        g_pinnedDepth = m_previous;
    else
        g_pinnedDepth.reset();
}

} // namespace ColorLib
