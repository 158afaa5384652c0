// A results table on screen: its colours, font and the sizes that follow from
// the font, column widths, the display form of cell texts under the thousand
// and thousandth separator settings, and the grid's drawing events.
#pragma once

#include "qvTblTyp_part.h"

#include "ColorLib.h"
#include "tExtGrid.h"

#include <QFont>
#include <QString>

class TTableFormats : public TTablePart {
public:
    explicit TTableFormats(TResultsTable &table) : TTablePart(table) {}

    void SetSelectionColor(TColor color);
    void SetBackgroundColor(TColor color);
    void SetFixedColor(TColor color);
    void SetFixedFontColor(TColor color);
    void SetFontColor(TColor color);
    void SetEditorFontColor(TColor color);
    void SetNegativeNumberColor(TColor color);
    void SetNegativeNumberFontColor(TColor color);
    void SetFont(const QFont &font);
    void SetThousandSeparators(bool on);
    void SetThousandthSeparators(bool on);

    void FitColumn(int c);
    void FitAllColumns();
    void FitColumnToText(int c, const QString &text);
    int HeadingTextWidth(const QString &text) const;
    int ColumnTextWidth(int c) const;
    void MeasureAnnotationColumn();
    void RefreshHeadings();
    // The display form of a cell text under the separator settings given.
    QString FormatCellText(const QString &text, bool thousands, bool thousandths) const;

    // Installed as the grid's drawing events.
    void DoSetCellAlignment(int c, int r, TAlignment &alignment);
    void DoSetCellColor(int c, int r, TGridDrawState state, QColor &color);
    void DoSetCellFontColor(int c, int r, TGridDrawState state, QColor &color);

    // The background and fixed colours given to the grid.
    void ApplyGridColors();
    TColor EditorFontColor() const { return m_editorFontColor; }

private:
    // Rewrites the data rows and the total line in the display form of the
    // separator settings; annotations keep their text.
    void ReformatDataCells();

    TColor m_selectionColor{0xFFFF00};
    TColor m_backgroundColor = clWindow;
    TColor m_fixedColor = clBtnFace;
    TColor m_fixedFontColor = clWindowText;
    TColor m_fontColor = clWindowText;
    TColor m_editorFontColor = clWindowText;
    TColor m_negativeNumberColor = clWindow;
    TColor m_negativeNumberFontColor = clWindowText;
};
