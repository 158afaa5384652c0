// The ranges every settings property must lie in after any load: the first
// property out of its range, or an empty text. The tests and the fuzz
// harness share it.
#pragma once

#include "qvAplCtl.h"

#include <QStringList>

// Checks one settings object against fixed limits through its getters, changing nothing, and stops
// at the first value outside them. The result names that property, so a caller needs only to test
// for an empty text and can print the rest. Later faults stay hidden until the earlier one is
// gone.
inline QString SettingsRangeFault(const TApplControlData &s)
{
    const auto within = [](qsizetype value, qsizetype low, qsizetype high) { return value >= low && value <= high; };
    // The limit is checked as well as the list it governs: a limit of 4 with 5 files held is a
    // fault, though 4 itself is in range.
    if (!within(s.MaxMRUFiles(), 1, 35) || s.MruFiles().size() > s.MaxMRUFiles())
        return QStringLiteral("MaxMRUFiles");
    if (!within(s.MaxRSFunctions(), 1, 100) || s.RecentlySelectedFunctions().size() > s.MaxRSFunctions())
        return QStringLiteral("MaxRSFunctions");
    if (s.OftenUsedFunctions().size() > 835)
        return QStringLiteral("OftenUsedFunctions");
    if (!within(s.MaxTableDataCols(), 1, 100))
        return QStringLiteral("MaxTableDataCols");
    // 99 is accepted beside 0 to 15, while 16 to 98 are faults.
    if (!within(s.StartupDecimals(), 0, 15) && s.StartupDecimals() != 99)
        return QStringLiteral("StartupDecimals");
    if (s.DefaultTrigUnits() != u'D' && s.DefaultTrigUnits() != u'R')
        return QStringLiteral("DefaultTrigUnits");
    if (!QStringList({"SL", "ST", "GT"}).contains(s.GrandTotalCreationDisplayState()))
        return QStringLiteral("GrandTotalCreationDisplayState");
    if (!QStringList({"SL", "ST"}).contains(s.GroupTotalCreationDisplayState()))
        return QStringLiteral("GroupTotalCreationDisplayState");
    if (!within(s.DefaultDataEntry(), 1, 5))
        return QStringLiteral("DefaultDataEntry");
    if (s.DefaultDecimalKeyState() > 2)
        return QStringLiteral("DefaultDecimalKeyState");
    if (s.StartupRoundingMethod() > 1)
        return QStringLiteral("StartupRoundingMethod");
    if (!within(s.LowerKeypadPage(), 0, 3))
        return QStringLiteral("LowerKeypadPage");
    // QFont gives -1 as the point size of a font sized in pixels, so such a font is a fault too.
    if (!within(s.TapeScreenFont().pointSize(), 1, 72))
        return QStringLiteral("font size");
    // Only bits 1 and 4 may be set: 0, 1, 4 and 5 pass, while 2 leaves 2 after the mask and fails.
    if ((s.GetTapeScreenTLFontStyleAdjustValue() & ~5u) != 0)
        return QStringLiteral("TapeScreenTLFontStyleAdjust");
    for (int e = TapeColorElement::Tape; e <= TapeColorElement::Last; ++e) {
        const QChar bg = s.GetBackgroundMode(e);
        // These two elements alone may also have the background mode 't'; for the others it is a
        // fault.
        const bool numbers = e == TapeColorElement::NegativeNumbers || e == TapeColorElement::TotalNumbers;
        if (bg != u'd' && bg != u's' && !(numbers && bg == u't'))
            return QStringLiteral("background mode of element %1").arg(e);
        if (s.GetFontMode(e) != u'd' && s.GetFontMode(e) != u's')
            return QStringLiteral("font mode of element %1").arg(e);
    }
    return QString();
}
