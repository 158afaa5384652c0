// What the tape's grid paints: the colours and font style of each cell from
// the colour scheme, the tape's font and bold totals; and the refresh that
// rebuilds what the grid shows from the rows after a tape was loaded.
#include "qvCalObj.h"

#include "ColorLib.h"

// --- Colour and font events -----------------------------------------------------------

void TCalculator::GetCellColor(TZor_ExtStringGrid &, int col, int row, TGridDrawState state, QColor &color)
{
    // Fixed cells, which include column 0 while annotations are shown, take the heading colours.
    // The return comes before the layout is asked about the cell's number state and line kind, so
    // those lookups serve scrolling cells.
    if (state & gdFixed) {
        color = ColorLib::ToQColor(m_colorScheme.GetCellColor(TapeCellState::Plain, TapeCellLineKind::HeadingRow, 0));
        return;
    }
    color = ColorLib::ToQColor(m_colorScheme.GetCellColor(
        m_layout.GetCellNumberState(col, row), m_layout.GetRowColourKind(row), m_layout.GetColumnColourKind(col)));
}

void TCalculator::GetCellFontColor(TZor_ExtStringGrid &, int col, int row, TGridDrawState state, QColor &color)
{
    if (state & gdFixed) {
        color = ColorLib::ToQColor(
            m_colorScheme.GetCellFontColor(TapeCellState::Plain, TapeCellLineKind::HeadingRow, 0));
        return;
    }
    color = ColorLib::ToQColor(m_colorScheme.GetCellFontColor(
        m_layout.GetCellNumberState(col, row), m_layout.GetRowColourKind(row), m_layout.GetColumnColourKind(col)));
}

void TCalculator::GetCellFontStyle(TZor_ExtStringGrid &, int col, int row, TGridDrawState state, TFontStyles &style)
{
    // On every early return the style stays as the grid passed it in. The total style applies in
    // the entries column alone, and there to final total lines.
    if ((state & gdFixed) || m_settings.TotalLineFontStyle == 0 || col != m_layout.EntriesColumn()
        || !m_structure.IsFinalTotalLine(row))
        return;
    // The result replaces the whole style, so the tape font's own attributes have to be gathered
    // first or they would be lost on total lines. With an italic tape font and fsBold as the total
    // style, the cell gets fsItalic | fsBold.
    TFontStyles font = 0;
    if (m_grid.Font().bold())
        font |= fsBold;
    if (m_grid.Font().italic())
        font |= fsItalic;
    if (m_grid.Font().underline())
        font |= fsUnderline;
    if (m_grid.Font().strikeOut())
        font |= fsStrikeOut;
    style = font | m_settings.TotalLineFontStyle;
}

// --- Scheme and font ----------------------------------------------------------------------

void TCalculator::SetColorScheme(const TTapeColorScheme &scheme)
{
    m_colorScheme.Assign(scheme);
    m_grid.SetColor(ColorLib::ToQColor(m_colorScheme.GetCellColor(TapeCellState::Plain, 0, 0)));
    m_grid.SetEditorColor(ColorLib::ToQColor(m_colorScheme.GetCellColor(TapeCellState::Focus, 0, 0)));
    // The grid's own text colour is painted over cell by cell; it is what a
    // new cell editor starts with.
    const QColor focusText = ColorLib::ToQColor(m_colorScheme.GetCellFontColor(TapeCellState::Focus, 0, 0));
    m_grid.SetFontColor(focusText);
    // An editor that already exists has its own font colour and does not start anew, so it is
    // given the focus colour directly.
    if (TExtInplaceEdit *editor = m_grid.InplaceEditor())
        editor->SetFontColor(focusText);
    m_grid.Invalidate();
}

void TCalculator::SetTapeFont(const QFont &font)
{
    // The font goes in first because ComputeColumnWidths measures with the grid's font. It merely
    // stores widths, hence the separate step that applies them. The link rows come last, since the
    // height of wrapped text depends on the final column width.
    m_grid.SetFont(font);
    m_layout.ComputeColumnWidths();
    m_layout.ApplyColumnWidths();
    m_layout.AutoSizeColumns();
    m_layout.ApplyFontRowHeight();
    m_layout.RefitLinkRowHeights();
}

void TCalculator::SetBoldEntries(TFontStyles style)
{
    // The style is stored before the fit because MeasureCellText reads it to decide whether a
    // final total is measured in bold. Without the fit, bold totals could outgrow a column sized
    // for the plain font.
    m_settings.TotalLineFontStyle = style;
    if (style & fsBold)
        m_layout.FitColumnWidth(m_layout.EntriesColumn());
    m_grid.Invalidate();
}

// --- Whole-tape refresh ---------------------------------------------------------------------

void TCalculator::FillMissingTrigUnits()
{
    const QString units(StartupTrigUnits());
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row) {
        if (!m_structure.IsClosingLine(row))
            continue;
        if (!m_rows.GetRowParam(RowParam::TrigUnits, row).isEmpty())
            return;
        m_rows.SetRowParam(RowParam::TrigUnits, units, row);
    }
}

void TCalculator::RefreshTape()
{
    // The order matters here: trig units are filled in before the series are recalculated, and
    // columns and link rows are fitted afterwards, when the rows hold the new results.
    Hooks().MarkAllLineGroupsForRecalc();
    FillMissingTrigUnits();
    Recalc().RecalculateAllSeries();
    m_rows.RewriteLineNumbers(m_rows.FirstDataRow());
    // The focused row is read once, so the selection, the last-row test and the result
    // notification all refer to the same row.
    const int focus = FocusRow();
    SelectCurrentSeries(focus);
    if (!m_structure.IsLastRow(focus))
        Typing().SetPendingEntry(true);
    m_layout.AutoSizeColumns();
    m_layout.RefitLinkRowHeights();
    Hooks().NotifyLineCountChanged();
    NotifySeriesResult(focus);
    PostFitWidthMessage();
}
