// A printer of given metrics for the tests of printing: a sheet at a
// resolution with unprintable strips, turned by the orientation, and a
// printer list with a default name.
#pragma once

#include "PlatformPrinter.h"

#include <cmath>

class TFakePrinter : public TPlatformPrinter {
public:
    // A portrait sheet of the size in inches at the resolution, with
    // unprintable strips in pixels.
    static TPrinterMetrics Sheet(int dpi, double widthInches, double heightInches, int left = 0, int top = 0,
                                 int right = 0, int bottom = 0)
    {
        TPrinterMetrics m;
        m.PixelsPerInchX = dpi;
        m.PixelsPerInchY = dpi;
        m.PhysicalWidth = static_cast<qint32>(std::lround(widthInches * dpi));
        m.PhysicalHeight = static_cast<qint32>(std::lround(heightInches * dpi));
        m.OffsetLeft = left;
        m.OffsetTop = top;
        m.PrintableWidth = m.PhysicalWidth - left - right;
        m.PrintableHeight = m.PhysicalHeight - top - bottom;
        return m;
    }

    explicit TFakePrinter(const TPrinterMetrics &portrait = Sheet(600, 8.5, 11)) : PortraitSheet(portrait) {}

    QStringList PrinterNames() const override { return Names; }
    int PrinterIndex() const override { return Index; }
    void SetPrinterIndex(int index) override
    {
        if (index >= 0 && index < Names.size())
            Index = index;
    }
    QString DefaultPrinterName() const override { return DefaultName; }

    // Landscape turns the sheet a quarter: the top strip becomes the left one.
    TPrinterMetrics Metrics() const override
    {
        if (Turned == TPageOrientation::Portrait)
            return PortraitSheet;
        TPrinterMetrics m = PortraitSheet;
        std::swap(m.PhysicalWidth, m.PhysicalHeight);
        std::swap(m.PrintableWidth, m.PrintableHeight);
        std::swap(m.PixelsPerInchX, m.PixelsPerInchY);
        const qint32 bottom = PortraitSheet.PhysicalHeight - PortraitSheet.PrintableHeight - PortraitSheet.OffsetTop;
        m.OffsetLeft = bottom;
        m.OffsetTop = PortraitSheet.OffsetLeft;
        return m;
    }
    TPageOrientation Orientation() const override { return Turned; }
    void SetOrientation(TPageOrientation orientation) override
    {
        Turned = orientation;
        ++OrientationCalls;
    }

    TPrinterMetrics PortraitSheet;
    TPageOrientation Turned = TPageOrientation::Portrait;
    int OrientationCalls = 0;
    QStringList Names;
    int Index = -1;
    QString DefaultName;
};
