// tRptProp: the settings of one printed report on top of the printer's page.
#pragma once

#include "ColorLib.h"
#include "tPrPgPrp.h"

#include <QFont>
#include <QString>

enum class TPrintRange : quint8 { AllPages = 0, FromToPages = 1, OddPages = 2, EvenPages = 3 };

// The report font, orientation, margins and print range. Margins are kept
// in device pixels, never smaller than the unprintable strip on their side;
// the units only decide how they are read and written, so a change of
// units never moves a margin. A change of printer or resolution rescales
// them, so that a margin keeps its size on paper.
class TZor_ReportProperties : public TZor_PrinterPageProperties {
public:
    // Device pixels, the printer read, margins equal to the unprintable strips.
    TZor_ReportProperties();

    void SetUnits(TPrintUnits units) override;
    void Refresh() override;

    // In the units.
    long double LeftMargin() const { return ToUnitsX(m_leftMargin); }
    long double RightMargin() const { return ToUnitsX(m_rightMargin); }
    long double TopMargin() const { return ToUnitsY(m_topMargin); }
    long double BottomMargin() const { return ToUnitsY(m_bottomMargin); }
    // A value in the units, stored as the nearest whole pixel, at least the
    // unprintable strip on its side.
    void SetLeftMargin(long double value);
    void SetRightMargin(long double value);
    void SetTopMargin(long double value);
    void SetBottomMargin(long double value);

    qint32 LeftMarginPixels() const { return m_leftMargin; }
    qint32 RightMarginPixels() const { return m_rightMargin; }
    qint32 TopMarginPixels() const { return m_topMargin; }
    qint32 BottomMarginPixels() const { return m_bottomMargin; }

    // The report font itself: callers change its family and size in place.
    QFont &Font() { return m_font; }
    const QFont &Font() const { return m_font; }
    TColor FontColor() const { return m_fontColor; }

    // "Portrait" or "Landscape".
    const QString &Orientation() const { return m_orientation; }
    // Takes "Portrait" or "Landscape" (written exactly so) when it differs,
    // and turns the printer; the printer is not read again. Any other text
    // is ignored.
    void SetOrientation(const QString &text);
    // Turns the printer to the orientation and reads it again.
    void ApplyOrientation();

    // Raises each margin to the unprintable strip on its side.
    void EnforceMinimumMargins();

    TPrintRange PrintRange = TPrintRange::AllPages;
    qint32 FromPage = 1; // the range of FromToPages
    qint32 ToPage = 1;

private:
    QString m_orientation = QStringLiteral("Portrait");
    QFont m_font;
    TColor m_fontColor = clBlack;
    qint32 m_leftMargin = 0;
    qint32 m_rightMargin = 0;
    qint32 m_topMargin = 0;
    qint32 m_bottomMargin = 0;
};
