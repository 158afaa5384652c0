// Columns and layout of a tape: which column kinds are shown and where,
// their stored widths, measuring and fitting columns and rows to their
// texts, cell alignment and the colour keys of a cell.
#pragma once

#include "qvCalObj_rows.h"
#include "qvCalObj_settings.h"
#include "tExtGrid.h"

#include <QString>
#include <functional>
#include <optional>

class TTapeStructure;
class TTapeRows;

class TTapeLayout {
public:
    TTapeLayout(TZor_ExtStringGrid &grid, const TTapeStructure &structure, TTapeRows &rows,
                const TTapeSettings &settings)
        : m_grid(grid), m_structure(structure), m_rows(rows), m_settings(settings)
    {
    }
    TTapeLayout(const TTapeLayout &) = delete;
    TTapeLayout &operator=(const TTapeLayout &) = delete;

    // Asks the main window to fit its width to the columns; set by the
    // calculator.
    std::function<void()> OnFitWidthNeeded;

    // The Entries and Symbols columns alone, with their stored widths and
    // headings; the optional columns start hidden.
    void InitColumns();
    bool IsFixedColumn(int column) const { return column >= 0 && column < m_grid.FixedCols(); }

    // ======================================================================
    // Columns

    // The grid column of a kind; false when the kind is not shown (kinds 0
    // and 1 always are; kind 6 is column 0 while Annotations is shown).
    bool GetColumnOfKind(TTapeColumn kind, int &column) const;
    // The kind of a grid column; none for a column the tape does not show.
    std::optional<TTapeColumn> ColumnKindOf(int column) const;
    bool IsColumnKindShown(TTapeColumn kind) const;
    int EntriesColumn() const { return m_columns.Index[TTapeColumn::Entries]; }
    int SymbolsColumn() const { return m_columns.Index[TTapeColumn::Symbols]; }
    int RunningTotalColumn() const { return m_columns.Index[TTapeColumn::RunningTotal]; }
    int AnnotationsColumn() const { return m_columns.Index[TTapeColumn::Annotations]; }
    int LinksColumn() const { return m_columns.Index[TTapeColumn::Links]; }
    int TableColumnsColumn() const { return m_columns.Index[TTapeColumn::TableColumns]; }
    bool IsAnnotationsShown() const { return IsColumnKindShown(TTapeColumn::Annotations); }
    bool IsLineNumbersShown() const { return IsColumnKindShown(TTapeColumn::LineNumbers); }
    bool IsLinksShown() const { return IsColumnKindShown(TTapeColumn::Links); }
    bool IsRunningTotalShown() const { return IsColumnKindShown(TTapeColumn::RunningTotal); }
    bool IsTableColumnsShown() const { return IsColumnKindShown(TTapeColumn::TableColumns); }
    static QString ColumnHeading(TTapeColumn kind);

    // Places or removes the grid column of an optional kind (2 to 5, 7) at
    // its position, keeps the other columns' widths and the stored indexes,
    // and gives a new column its stored width and heading. Showing
    // Annotations also makes column 0 the narrow fixed column. False when
    // nothing changed.
    bool PlaceColumnKind(TTapeColumn kind, bool shown);
    // Index bookkeeping after a column was inserted at or removed from an
    // index.
    void ShiftColumnIndexesAfterInsertion(TTapeColumn kind, int index);
    void ShiftColumnIndexesAfterRemoval(TTapeColumn kind, int index);
    void DeleteGridColumn(int index);

    // Stored widths, measured from the grid's font: the larger of the
    // heading and a sample text, plus 5 pixels.
    void ComputeColumnWidths();
    int StoredColumnWidth(TTapeColumn kind) const;
    int LinksColumnWidth() const;
    // Width of a trimmed heading; with CR LF the widest of its lines.
    int MeasureHeadingWidth(const QString &text) const;
    // Width of a cell text; bold for the Entries column of a final total
    // line while the total-line font style holds bold.
    int MeasureCellText(const QString &text, int column, int row) const;
    void WidenColumnForText(int column, int row, const QString &text);
    void FitLinksRowHeight(int column, int row, const QString &text);
    int MeasureAnnotationHeight(int row) const;

    // ======================================================================
    // Grid layout and display

    // Gives every shown column its stored width (column 0 the narrow width
    // while Annotations is shown) and asks the main window to fit its width.
    void ApplyColumnWidths();
    // Grows Line, Entries, Symbols, Table Columns and Running Total to their
    // heading and widest cell plus 5 pixels (never narrows them), gives Links
    // its measured width, then measures the stored widths anew.
    void AutoSizeColumns();
    // Grows one column to its heading and widest cell plus 5 pixels.
    void FitColumnWidth(int column);
    // Every shown column back to its smallest width (Entries and Running
    // Total 5 pixels, the others their stored widths), then grown to its
    // contents; the main window is asked to fit its width.
    void FitColumnWidths();
    // For a column inside the grid: its width, the cell editor keeping its
    // selection; the main window is asked to fit its width.
    void SetColumnWidthKeepingSelection(int column, int width);
    // The width the shown columns need with their grid lines.
    int GetRequiredWidth() const;

    // Default row height from the font ("M" plus 4 pixels) for every row and
    // the narrow column; the heading row fitted to its headings.
    void ApplyFontRowHeight();
    // Every data row back to the default height; the heading row stays.
    void ResetRowHeights();
    // Fits every row with a Links text to it while Links is shown.
    void RefitLinkRowHeights();
    // Sets one row's height; the cell editor keeps its selection.
    void SetRowHeightKeepingSelection(int row, int height);

    // Sizing keys on the focus cell: narrower by five widths of "9" (never
    // below five) or by one (never below one); lower by the height of "M"
    // (never below the default row height) or by one pixel (only while not
    // below it). The editor keeps its selection.
    void NarrowFocusColumnWide();
    void NarrowFocusColumn();
    void ShortenFocusRowWide();
    void ShortenFocusRow();
    // Wider by one / five widths of "9", taller by one pixel / the height
    // of "M"; the editor keeps its selection, the main window fits its width
    // to a wider column.
    void WidenFocusColumn();
    void WidenFocusColumnBig();
    void HeightenFocusRow();
    void HeightenFocusRowBig();
    // Inserts an empty grid column at the index (appends one past the last
    // column), keeping every other column's width.
    void InsertColumn(int index);
    // The column is the shown Annotations / Line column.
    bool IsAnnotationsColumn(int column) const;
    bool IsLineNumbersColumn(int column) const;
    // The user may type into the column: Entries, and Annotations and Table
    // Columns while shown.
    bool IsFocusableColumn(int column) const;
    // The grid's question for the keys that go to a far cell of a row.
    void GridCanFocusColumn(TZor_ExtStringGrid &sender, int column, bool &canFocus);

    // The grid's cell-alignment event: Entries, Running Total and Line
    // right, Symbols and Table Columns centre, every other column left.
    void GridSetCellAlignment(TZor_ExtStringGrid &sender, int column, int row, TAlignment &alignment);

    // Keys of the colour scheme for a cell: its column (TapeCellColumnKind;
    // the narrow fixed column is Heading), its line
    // (TapeCellLineKind: "Z" line, embedded series, group or grand total
    // block, line group, heading row) and its number (TapeCellState:
    // negative, final total or both); 0 for none.
    int GetColumnColourKind(int column) const;
    int GetRowColourKind(int row) const;
    int GetCellNumberState(int column, int row) const;

    // The widest of a column's heading and its data cells.
    int MeasureColumnContent(int column) const;

private:
    void WidenFocusColumnBy(int digits);
    struct TColumnLayout {
        TPerTapeColumn<int> Index;       // grid column of each kind
        TPerTapeColumn<bool> Shown;
        TPerTapeColumn<int> StoredWidth; // per kind, in pixels
        int LinksWidth = 0;
    };

    void RequestFitWidth() const
    {
        if (OnFitWidthNeeded)
            OnFitWidthNeeded();
    }

    TZor_ExtStringGrid &m_grid;
    const TTapeStructure &m_structure;
    TTapeRows &m_rows;
    const TTapeSettings &m_settings;
    TColumnLayout m_columns;
};
