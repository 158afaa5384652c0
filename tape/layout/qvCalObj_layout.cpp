// Grid layout and display: applying and fitting column widths, row heights,
// the sizing keys, cell alignment and the keys by which the colour scheme
// colours a cell.
#include "qvCalObj.h"

#include "SGridLib.h"

namespace {

// Puts the cell editor's selection back when a size change is done.
class TKeptEditorSelection {
public:
    // Create it before the size change: the selection is read here and written back when the scope
    // ends. With no cell editor it does nothing at either end.
    explicit TKeptEditorSelection(const TZor_ExtStringGrid &grid) : m_editor(grid.InplaceEditor())
    {
        if (m_editor) {
            m_start = m_editor->SelStart();
            m_length = m_editor->SelLength();
        }
    }
    ~TKeptEditorSelection()
    {
        // The editor is asked again at the end, since the size change may have hidden it; a hidden
        // editor is left alone.
        if (m_editor && m_editor->Visible()) {
            m_editor->SetSelStart(m_start);
            m_editor->SetSelLength(m_length);
        }
    }
    TKeptEditorSelection(const TKeptEditorSelection &) = delete;
    TKeptEditorSelection &operator=(const TKeptEditorSelection &) = delete;

private:
    TExtInplaceEdit *m_editor;
    int m_start = 0;
    int m_length = 0;
};

} // namespace

// --- Widths -----------------------------------------------------------------------

void TTapeLayout::ApplyColumnWidths()
{
    for (TTapeColumn kind : AllTapeColumns) {
        int column = -1;
        // A hidden kind has no grid column, so its stored width is not applied; column holds an
        // index only when the call returns true.
        if (GetColumnOfKind(kind, column))
            m_grid.SetColWidths(column, StoredColumnWidth(kind));
    }
    // Asked once after the loop, so that the main window fits itself to the final widths and not
    // to each step.
    RequestFitWidth();
}

int TTapeLayout::MeasureColumnContent(int column) const
{
    // Without a fixed row there is no heading to measure and the search starts from 0. A tape
    // without data rows yields the heading's width alone.
    int widest = m_grid.FixedRows() > 0 ? MeasureHeadingWidth(m_grid.Cells(column, 0)) : 0;
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row)
        widest = std::max(widest, MeasureCellText(m_grid.Cells(column, row), column, row));
    return widest;
}

void TTapeLayout::FitColumnWidth(int column)
{
    if (!m_rows.IsValidColumn(column))
        return;
    const int widest = MeasureColumnContent(column);
    // The 5 pixels are the margin around the text. With a widest text of 58 and a column of 60, 55
    // < 58 holds and the column becomes 63; with a widest text of 55 it stays at 60. Because of
    // this test the column can only grow.
    if (m_grid.ColWidths(column) - 5 < widest)
        m_grid.SetColWidths(column, widest + 5);
}

// Neither this method nor FitColumnWidth asks the main window to fit its width; a caller that
// needs that must ask afterwards, as FitColumnWidths does.
void TTapeLayout::AutoSizeColumns()
{
    for (TTapeColumn kind : {TTapeColumn::LineNumbers, TTapeColumn::Entries, TTapeColumn::Symbols,
                             TTapeColumn::TableColumns, TTapeColumn::RunningTotal}) {
        int column = -1;
        if (GetColumnOfKind(kind, column))
            FitColumnWidth(column);
    }
    // Measured anew first, so that Links gets the width of the grid's
    // present font.
    ComputeColumnWidths();
    // Links is set to its measured width whatever it was before, so unlike the columns above it
    // can also become narrower here.
    if (IsLinksShown())
        m_grid.SetColWidths(LinksColumn(), LinksColumnWidth());
}

void TTapeLayout::FitColumnWidths()
{
    for (TTapeColumn kind : AllTapeColumns) {
        int column = -1;
        // Both annotation columns keep their present width, as their contents are not measured by
        // AutoSizeColumns either.
        if (kind == TTapeColumn::Annotations || kind == TTapeColumn::NarrowAnnotation
            || !GetColumnOfKind(kind, column))
            continue;
        const bool numbers = kind == TTapeColumn::Entries || kind == TTapeColumn::RunningTotal;
        // The columns must be reset before AutoSizeColumns, which does not narrow the ones it
        // fits. From 5 pixels, 5 - 5 = 0 is below any text with a width, so a number column with a
        // widest text of 40 ends at exactly 45; the other fitted columns do not fall below their
        // stored width.
        m_grid.SetColWidths(column, numbers ? 5 : StoredColumnWidth(kind));
    }
    AutoSizeColumns();
    RequestFitWidth();
}

void TTapeLayout::SetColumnWidthKeepingSelection(int column, int width)
{
    if (!m_rows.IsValidColumn(column))
        return;
    {
        // The inner block ends before RequestFitWidth, so the selection is back in place when the
        // main window reacts.
        TKeptEditorSelection kept(m_grid);
        m_grid.SetColWidths(column, width);
    }
    RequestFitWidth();
}

int TTapeLayout::GetRequiredWidth() const
{
    const int line = m_grid.GridLineWidth();
    // Entries and Symbols are always shown and need no test. Each column counts with one grid
    // line: 100 and 20 pixels with a line of 1 give 122, and a Line column of 30 makes it 153.
    int width = m_grid.ColWidths(EntriesColumn()) + m_grid.ColWidths(SymbolsColumn()) + 2 * line;
    for (TTapeColumn kind :
         {TTapeColumn::LineNumbers, TTapeColumn::Links, TTapeColumn::RunningTotal, TTapeColumn::TableColumns}) {
        int column = -1;
        if (GetColumnOfKind(kind, column))
            width += m_grid.ColWidths(column) + line;
    }
    // Annotations brings the narrow column 0 with it, hence two widths and two lines.
    if (IsAnnotationsShown())
        width += m_grid.ColWidths(AnnotationsColumn()) + m_grid.ColWidths(0) + 2 * line;
    return width;
}

// --- Heights ----------------------------------------------------------------------

void TTapeLayout::ApplyFontRowHeight()
{
    const int height = m_grid.Metrics().TextHeight(m_grid.Font()) + 4;
    m_grid.SetDefaultRowHeight(height);
    // The narrow column is as wide as a default row is high. The value is stored even while
    // Annotations is hidden, and reaches the grid only while it is shown.
    m_columns.StoredWidth[TTapeColumn::NarrowAnnotation] = height;
    if (IsAnnotationsShown())
        m_grid.SetColWidths(0, height);
    // Done last: the new default height applies to every row, and the heading row must be fitted
    // on top of it.
    if (m_grid.FixedRows() > 0)
        m_grid.AdjustHeadingHeight();
}

void TTapeLayout::ResetRowHeights()
{
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row)
        m_grid.SetRowHeights(row, m_grid.DefaultRowHeight());
}

void TTapeLayout::RefitLinkRowHeights()
{
    if (!IsLinksShown())
        return;
    const int column = LinksColumn();
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row) {
        const QString text = m_grid.Cells(column, row);
        // Rows without a Links text keep the height they have; they are not set back to the
        // default here.
        if (!text.isEmpty())
            FitLinksRowHeight(column, row, text);
    }
}

void TTapeLayout::SetRowHeightKeepingSelection(int row, int height)
{
    if (!m_rows.IsValidRow(row))
        return;
    // No fit of the main window follows, because a row height does not change the width the
    // columns need.
    TKeptEditorSelection kept(m_grid);
    m_grid.SetRowHeights(row, height);
}

// --- Sizing keys ------------------------------------------------------------------

void TTapeLayout::NarrowFocusColumnWide()
{
    const int column = m_grid.Col();
    if (!m_rows.IsValidColumn(column))
        return;
    const int digit = m_grid.Metrics().TextWidth(m_grid.Font(), QStringLiteral("9"));
    {
        TKeptEditorSelection kept(m_grid);
        // With a "9" of 8 pixels the step and the lower limit are both 40: a column of 100 goes to
        // 60, one of 60 stops at 40.
        m_grid.SetColWidths(column, std::max(5 * digit, m_grid.ColWidths(column) - 5 * digit));
    }
    RequestFitWidth();
}

void TTapeLayout::NarrowFocusColumn()
{
    const int column = m_grid.Col();
    if (!m_rows.IsValidColumn(column))
        return;
    const int digit = m_grid.Metrics().TextWidth(m_grid.Font(), QStringLiteral("9"));
    {
        TKeptEditorSelection kept(m_grid);
        // Here step and limit are one digit: with 8 pixels a column of 12 goes to 8, not to 4.
        m_grid.SetColWidths(column, std::max(digit, m_grid.ColWidths(column) - digit));
    }
    RequestFitWidth();
}

void TTapeLayout::ShortenFocusRowWide()
{
    const int row = m_grid.Row();
    if (!m_rows.IsValidRow(row))
        return;
    const int step = m_grid.Metrics().TextHeight(m_grid.Font());
    // A step past the default height is cut off at it: with a default of 20 and a step of 16, a
    // row of 30 becomes 20 and not 14.
    SetRowHeightKeepingSelection(row, std::max(m_grid.DefaultRowHeight(), m_grid.RowHeights(row) - step));
    // A shorter row can uncover space below the last row; the whole grid is then repainted so that
    // no old picture remains there.
    if (!SGridLib::RowsFillClientHeight(m_grid))
        m_grid.Invalidate();
}

void TTapeLayout::ShortenFocusRow()
{
    const int row = m_grid.Row();
    if (!m_rows.IsValidRow(row))
        return;
    const int height = m_grid.RowHeights(row) - 1;
    // A pixel that would lead below the default height is dropped: with a default of 20, a row of
    // 21 goes to 20 and then stays.
    if (height >= m_grid.DefaultRowHeight())
        SetRowHeightKeepingSelection(row, height);
    if (!SGridLib::RowsFillClientHeight(m_grid))
        m_grid.Invalidate();
}

void TTapeLayout::WidenFocusColumnBy(int digits)
{
    const int column = m_grid.Col();
    if (!m_rows.IsValidColumn(column))
        return;
    const int digit = m_grid.Metrics().TextWidth(m_grid.Font(), QStringLiteral("9"));
    {
        TKeptEditorSelection kept(m_grid);
        // The digits parameter counts widths of "9": 5 of them at 8 pixels add 40. There is no
        // upper limit.
        m_grid.SetColWidths(column, m_grid.ColWidths(column) + digits * digit);
    }
    RequestFitWidth();
}

void TTapeLayout::WidenFocusColumn()
{
    WidenFocusColumnBy(1);
}

void TTapeLayout::WidenFocusColumnBig()
{
    WidenFocusColumnBy(5);
}

void TTapeLayout::HeightenFocusRow()
{
    const int row = m_grid.Row();
    if (m_rows.IsValidRow(row))
        SetRowHeightKeepingSelection(row, m_grid.RowHeights(row) + 1);
}

void TTapeLayout::HeightenFocusRowBig()
{
    const int row = m_grid.Row();
    if (m_rows.IsValidRow(row))
        SetRowHeightKeepingSelection(row, m_grid.RowHeights(row) + m_grid.Metrics().TextHeight(m_grid.Font()));
}

// --- Alignment ---------------------------------------------------------------------

void TTapeLayout::GridSetCellAlignment(TZor_ExtStringGrid &, int column, int, TAlignment &alignment)
{
    // A column without a kind is treated like the narrow one, which has no case of its own and so
    // ends in the default, left.
    switch (ColumnKindOf(column).value_or(TTapeColumn::NarrowAnnotation)) {
    case TTapeColumn::Entries:
    case TTapeColumn::RunningTotal:
    case TTapeColumn::LineNumbers:
        alignment = taRightJustify;
        break;
    case TTapeColumn::Symbols:
    case TTapeColumn::TableColumns:
        alignment = taCenter;
        break;
    default:
        alignment = taLeftJustify;
        break;
    }
}

// --- Colour keys --------------------------------------------------------------------

int TTapeLayout::GetColumnColourKind(int column) const
{
    const std::optional<TTapeColumn> kind = ColumnKindOf(column);
    if (!kind)
        return 0;
    // These five kinds keep their own colour key even when they stand in a fixed column, because
    // they are decided before the test for fixed columns.
    switch (*kind) {
    case TTapeColumn::Entries:
        return TapeCellColumnKind::Entries;
    case TTapeColumn::Symbols:
        return TapeCellColumnKind::Symbols;
    case TTapeColumn::LineNumbers:
        return TapeCellColumnKind::LineNumbers;
    case TTapeColumn::RunningTotal:
        return TapeCellColumnKind::RunningTotal;
    case TTapeColumn::Annotations:
        return TapeCellColumnKind::Annotations;
    default:
        break;
    }
    // The narrow annotation column gets its Heading key here. Links and Table Columns are tested
    // only afterwards, so in a fixed column they would count as Heading too.
    if (IsFixedColumn(column))
        return TapeCellColumnKind::Heading;
    if (kind == TTapeColumn::Links)
        return TapeCellColumnKind::Links;
    if (kind == TTapeColumn::TableColumns)
        return TapeCellColumnKind::TableColumns;
    return 0;
}

int TTapeLayout::GetRowColourKind(int row) const
{
    // The first test that holds wins, so the order decides for a row that meets several: a zero
    // total line inside a line group is coloured as ZeroTotal, not as LineGroup.
    if (m_structure.IsZeroTotalLine(row))
        return TapeCellLineKind::ZeroTotal;
    if (m_structure.IsEmbeddedSeriesRow(row))
        return TapeCellLineKind::EmbeddedSeries;
    if (m_structure.IsGroupTotalSeriesRow(row))
        return TapeCellLineKind::GroupTotal;
    if (m_structure.IsGrandTotalSeriesRow(row))
        return TapeCellLineKind::GrandTotal;
    if (m_structure.IsLineGroupRow(row))
        return TapeCellLineKind::LineGroup;
    if (m_structure.IsHeadingRow(row))
        return TapeCellLineKind::HeadingRow;
    return 0;
}

int TTapeLayout::GetCellNumberState(int column, int row) const
{
    const std::optional<TTapeColumn> kind = ColumnKindOf(column);
    if (!kind || !m_rows.IsValidRow(row))
        return 0;
    if (kind == TTapeColumn::Entries) {
        const bool negative = m_rows.IsNegativeEntryAt(row);
        const bool finalTotal = m_structure.IsFinalTotalLine(row);
        // The combined state must be tested first; otherwise a negative final total would come out
        // as plain Negative.
        if (negative && finalTotal)
            return TapeCellState::NegativeTotal;
        if (negative)
            return TapeCellState::Negative;
        return finalTotal ? TapeCellState::Total : TapeCellState::Plain;
    }
    if (kind == TTapeColumn::RunningTotal) {
        const QString text = m_grid.Cells(column, row);
        // The running total is judged by its text alone: "-5" is negative, while a lone "-" or an
        // empty cell is Plain. The size test also guards the access to the first character.
        return text.size() > 1 && text.at(0) == u'-' ? TapeCellState::Negative : TapeCellState::Plain;
    }
    return 0;
}
