// ColorLib: colour values, colour comparison, HTML colour texts and the
// screen's colour depth.
#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// A colour as settings and documents store it: 0x00BBGGRR for an RGB colour
// (red in the low byte), or a system colour (high byte 0xFF, low byte the
// element) that is resolved from the application palette when it is used.
class TColor {
public:
    constexpr TColor() = default;
    constexpr explicit TColor(quint32 value) : m_value(value) {}

    static constexpr TColor FromRGB(int red, int green, int blue)
    {
        return TColor(quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16);
    }

    constexpr quint32 Value() const { return m_value; }
    constexpr bool IsSystemColor() const { return (m_value & 0xFF000000u) == 0xFF000000u; }

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    quint32 m_value = 0;
};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clSilver{0xC0C0C0};
inline constexpr TColor clAqua{0xFFFF00};
inline constexpr TColor clLime{0x00FF00};
inline constexpr TColor clYellow{0x00FFFF};

// System colours.
inline constexpr TColor clWindow{0xFF000005};
inline constexpr TColor clWindowText{0xFF000008};
inline constexpr TColor clBtnFace{0xFF00000F};

namespace ColorLib {

// The RGB value (0x00BBGGRR) of a colour, system colours resolved.
quint32 ColorToRGBValue(TColor color);

// Both colours resolve to the same RGB value.
bool SameColor(TColor color1, TColor color2);

// A 0x00BBGGRR value as the six upper-case hexadecimal digits of HTML,
// red first: red 255, green 128, blue 0 gives "FF8000".
QString RGBToHTMLHex(quint32 value);
QString ColorToHTMLHex(TColor color);

// The colour to draw with, system colours resolved.
QColor ToQColor(TColor color);

// Bits per pixel times colour planes of the primary screen.
int ScreenColorDepth();

// Pins ScreenColorDepth for the life of the object (tests).
class TScopedScreenColorDepth {
public:
    explicit TScopedScreenColorDepth(int depth);
    ~TScopedScreenColorDepth();
    TScopedScreenColorDepth(const TScopedScreenColorDepth &) = delete;
    TScopedScreenColorDepth &operator=(const TScopedScreenColorDepth &) = delete;

private:
    bool m_hadPrevious;
    int m_previous;
};

} // namespace ColorLib
