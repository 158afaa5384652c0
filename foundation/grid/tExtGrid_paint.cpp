// Cell appearance for painting, and the fitting of the heading row.
#include "tExtGrid.h"

TAlignment TZor_ExtStringGrid::CellAlignment(int col, int row)
{
    TAlignment alignment = m_defaultAlignment;
    if (OnSetCellAlignment)
        OnSetCellAlignment(*this, col, row, alignment);
    return alignment;
}

// A fixed cell reports gdFixed alone, even when it lies inside the selection.
TGridDrawState TZor_ExtStringGrid::CellDrawState(int col, int row) const
{
    if (col < m_fixedCols || row < m_fixedRows)
        return gdFixed;
    TGridDrawState state = 0;
    if (Selection().Contains(col, row))
        state |= gdSelected;
    if (m_focused && col == m_current.X && row == m_current.Y)
        state |= gdFocused;
    return state;
}

namespace {

TFontStyles StylesOf(const QFont &font)
{
    TFontStyles s = 0;
    if (font.bold())
        s |= fsBold;
    if (font.italic())
        s |= fsItalic;
    if (font.underline())
        s |= fsUnderline;
    if (font.strikeOut())
        s |= fsStrikeOut;
    return s;
}

void ApplyStyles(QFont &font, TFontStyles s)
{
    font.setBold(s & fsBold);
    font.setItalic(s & fsItalic);
    font.setUnderline(s & fsUnderline);
    font.setStrikeOut(s & fsStrikeOut);
}

} // namespace

// Colours, styles and alignment start from the grid's own choice and then pass through the owner's
// handler, if one is set. The current cell of a focused grid keeps m_color unless
// goDrawFocusSelected or goRowSelect is set; without focus it is highlighted like the rest of the
// selection.
TGridCellPaint TZor_ExtStringGrid::CellPaint(int col, int row)
{
    TGridCellPaint p;
    p.State = CellDrawState(col, row);
    // The colour the grid itself chooses: fixed, selected or normal.
    if (p.State & gdFixed)
        p.Background = m_fixedColor;
    else if ((p.State & gdSelected)
             && (!(p.State & gdFocused) || (m_options & (goDrawFocusSelected | goRowSelect))))
        p.Background = HighlightColor();
    else
        p.Background = m_color;
    if (OnSetCellColor)
        OnSetCellColor(*this, col, row, p.State, p.Background);
    p.Font = m_font;
    p.TextColor = m_fontColor;
    if (OnSetCellFontColor)
        OnSetCellFontColor(*this, col, row, p.State, p.TextColor);
    if (OnSetCellFontStyle) {
        // Only the four style bits go through the handler; family and size stay those of m_font.
        TFontStyles styles = StylesOf(p.Font);
        OnSetCellFontStyle(*this, col, row, p.State, styles);
        ApplyStyles(p.Font, styles);
    }
    p.Alignment = CellAlignment(col, row);
    p.Text = Cells(col, row);
    return p;
}

QRect TZor_ExtStringGrid::TextRectOf(const QRect &cellRect) const
{
    // An lrMargin of 2 turns left 10, width 50 into left 12, width 46.
    return cellRect.adjusted(m_lrMargin, m_tbMargin, -m_lrMargin, -m_tbMargin);
}

void TZor_ExtStringGrid::SetHeading(int col, const QString &text)
{
    if (m_fixedRows < 1 || col < 0 || col >= m_colCount)
        return;
    SetCells(col, 0, text);
    // One new text can change the row's height and the padding of the other headings, so all are
    // fitted again.
    AdjustHeadingHeight();
}

void TZor_ExtStringGrid::AdjustHeadingHeight()
{
    std::vector<int> heights(static_cast<size_t>(m_colCount), 0);
    int tallest = 0;
    for (int c = 0; c < m_colCount; ++c) {
        QString text = Cells(c, 0);
        int lead = 0;
        // Leading breaks may be padding from an earlier fit; left in, they would be measured as
        // lines and the row could not shrink again.
        while (lead < text.size()
               && (text.at(lead) == u' ' || text.at(lead) == u'\r' || text.at(lead) == u'\n'))
            ++lead;
        text.remove(0, lead);
        SetCells(c, 0, text);
        QString measured = text;
        while (!measured.isEmpty() && measured.back() == u' ')
            measured.chop(1);
        CellAlignment(c, 0); // the owner sees the measuring as a drawing would
        // The same width that TextRectOf leaves for the text.
        const int width = ColWidths(c) - 2 * m_lrMargin;
        heights[static_cast<size_t>(c)] =
            TextMetrics::WrappedTextHeight(*m_metrics, m_font, measured, width);
        tallest = std::max(tallest, heights[static_cast<size_t>(c)]);
    }
    SetRowHeights(0, std::max(m_defaultRowHeight, tallest + 2 * m_tbMargin));
    const int lineHeight = m_metrics->TextHeight(m_font);
    if (lineHeight <= 0)
        return;
    for (int c = 0; c < m_colCount; ++c) {
        const int h = heights[static_cast<size_t>(c)];
        // Empty headings and the tallest ones get no padding.
        if (h < lineHeight || h >= tallest)
            continue;
        // Pushes a shorter heading down to end on the last text line: with 13-pixel lines, one 13
        // high beside one 39 high gets (39 - 13) / 13 = 2 breaks.
        const int breaks = (tallest - h) / lineHeight;
        SetCells(c, 0, QStringLiteral("\r\n").repeated(breaks) + Cells(c, 0));
    }
}
