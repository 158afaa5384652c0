// tPrPgPrp: the paper of the current printer in the units a caller chooses.
#pragma once

#include <QtGlobal>

enum class TPrintUnits : quint8 { Inches = 0, Millimetres = 1, Pixels = 2 };

// Reads the current printer's sheet size, printable area, unprintable strips
// and resolution, and gives them in inches, millimetres or device pixels.
// The metrics are a snapshot taken by Refresh.
class TZor_PrinterPageProperties {
public:
    // Device pixels, then the printer is read.
    TZor_PrinterPageProperties();
    virtual ~TZor_PrinterPageProperties() = default;
    TZor_PrinterPageProperties(const TZor_PrinterPageProperties &) = delete;
    TZor_PrinterPageProperties &operator=(const TZor_PrinterPageProperties &) = delete;

    // A change of units reads the printer again; the same units do nothing.
    virtual void SetUnits(TPrintUnits units);
    // Reads the current printer. Metrics without a resolution change nothing.
    virtual void Refresh();

    TPrintUnits Units() const { return m_units; }

    // Device pixels.
    qint32 PhysicalWidth() const { return m_physicalWidth; }
    qint32 PhysicalHeight() const { return m_physicalHeight; }
    qint32 PrintableWidth() const { return m_printableWidth; }
    qint32 PrintableHeight() const { return m_printableHeight; }
    qint32 OffsetLeft() const { return m_offsetLeft; }
    qint32 OffsetRight() const { return m_offsetRight; }
    qint32 OffsetTop() const { return m_offsetTop; }
    qint32 OffsetBottom() const { return m_offsetBottom; }
    qint32 PixelsPerInchX() const { return m_pixelsPerInchX; }
    qint32 PixelsPerInchY() const { return m_pixelsPerInchY; }
    // The size of one device pixel in the units.
    long double UnitsPerPixelX() const { return m_unitsPerPixelX; }
    long double UnitsPerPixelY() const { return m_unitsPerPixelY; }

    // In the units.
    long double PageWidth() const { return ToUnitsX(m_physicalWidth); }
    long double PageHeight() const { return ToUnitsY(m_physicalHeight); }
    long double LeftOffset() const { return ToUnitsX(m_offsetLeft); }
    long double TopOffset() const { return ToUnitsY(m_offsetTop); }

    // Rounds to the nearest whole number, halves to even; a value outside
    // 32 bits gives the nearest end, not-a-number gives 0.
    static qint32 RoundPixels(long double value);

protected:
    // Pixels in the units and back along one axis. Inches and millimetres
    // go through the resolution itself, so that a value of a whole number
    // of pixels reads back exactly.
    long double ToUnitsX(qint32 pixels) const { return ToUnits(pixels, m_pixelsPerInchX, m_unitsPerPixelX); }
    long double ToUnitsY(qint32 pixels) const { return ToUnits(pixels, m_pixelsPerInchY, m_unitsPerPixelY); }
    qint32 ToPixelsX(long double value) const { return ToPixels(value, m_pixelsPerInchX, m_unitsPerPixelX); }
    qint32 ToPixelsY(long double value) const { return ToPixels(value, m_pixelsPerInchY, m_unitsPerPixelY); }

private:
    long double UnitsPerInch() const;
    long double ToUnits(qint32 pixels, qint32 pixelsPerInch, long double unitsPerPixel) const;
    qint32 ToPixels(long double value, qint32 pixelsPerInch, long double unitsPerPixel) const;

    TPrintUnits m_units = TPrintUnits::Pixels;
    qint32 m_physicalWidth = 0;
    qint32 m_physicalHeight = 0;
    qint32 m_printableWidth = 0;
    qint32 m_printableHeight = 0;
    qint32 m_offsetLeft = 0;
    qint32 m_offsetRight = 0;
    qint32 m_offsetTop = 0;
    qint32 m_offsetBottom = 0;
    qint32 m_pixelsPerInchX = 0;
    qint32 m_pixelsPerInchY = 0;
    long double m_unitsPerPixelX = 1.0L;
    long double m_unitsPerPixelY = 1.0L;
};
