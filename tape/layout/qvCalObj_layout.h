// Columns and layout of a tape: which column kinds are shown and where,
// their stored widths, measuring and fitting columns and rows to their
// texts, cell alignment and the colour keys of a cell.
#pragma once

#include "qvCalObj_rows.h"
#include "qvCalObj_settings.h"
#include "tExtGrid.h"

#include <QString>
#include <array>
#include <functional>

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
    bool GetColumnOfKind(int kind, int &column) const;
    // The kind of a grid column; false for a column the tape does not show.
    bool ColumnKindOf(int column, int &kind) const;
    bool IsColumnKindShown(int kind) const;
    int EntriesColumn() const { return m_columns.Index[TapeColumn::Entries]; }
    int SymbolsColumn() const { return m_columns.Index[TapeColumn::Symbols]; }
    int RunningTotalColumn() const { return m_columns.Index[TapeColumn::RunningTotal]; }
    int AnnotationsColumn() const { return m_columns.Index[TapeColumn::Annotations]; }
    int LinksColumn() const { return m_columns.Index[TapeColumn::Links]; }
    int TableColumnsColumn() const { return m_columns.Index[TapeColumn::TableColumns]; }
    bool IsAnnotationsShown() const { return IsColumnKindShown(TapeColumn::Annotations); }
    bool IsLineNumbersShown() const { return IsColumnKindShown(TapeColumn::LineNumbers); }
    bool IsLinksShown() const { return IsColumnKindShown(TapeColumn::Links); }
    bool IsRunningTotalShown() const { return IsColumnKindShown(TapeColumn::RunningTotal); }
    bool IsTableColumnsShown() const { return IsColumnKindShown(TapeColumn::TableColumns); }
    static QString ColumnHeading(int kind);

    // Places or removes the grid column of an optional kind (2 to 5, 7) at
    // its position, keeps the other columns' widths and the stored indexes,
    // and gives a new column its stored width and heading. Showing
    // Annotations also makes column 0 the narrow fixed column. False when
    // nothing changed.
    bool PlaceColumnKind(int kind, bool shown);
    // Index bookkeeping after a column was inserted at or removed from an
    // index.
    void ShiftColumnIndexesAfterInsertion(int kind, int index);
    void ShiftColumnIndexesAfterRemoval(int kind, int index);
    void DeleteGridColumn(int index);

    // Stored widths, measured from the grid's font: the larger of the
    // heading and a sample text, plus 5 pixels.
    void ComputeColumnWidths();
    int StoredColumnWidth(int kind) const;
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

    // The grid's cell-alignment event: Entries, Running Total and Line
    // right, Symbols and Table Columns centre, every other column left.
    void GridSetCellAlignment(TZor_ExtStringGrid &sender, int column, int row, TAlignment &alignment);

    // Keys of the colour scheme. Column kind: Entries 3, Symbols 4, Line 2,
    // Running Total 5, Annotations 8, a fixed column 1, Links 6, Table
    // Columns 7, else 0. Line kind: "Z" line 2, embedded series 6, group
    // total block 3, grand total block 4, line group 5, heading row 7, else
    // 0. Number state: 1 negative, 3 final total, 4 both, else 0.
    int GetColumnColourKind(int column) const;
    int GetRowColourKind(int row) const;
    int GetCellNumberState(int column, int row) const;

    // The widest of a column's heading and its data cells.
    int MeasureColumnContent(int column) const;

private:
    struct TColumnLayout {
        std::array<int, TapeColumn::KindCount> Index{};        // grid column of each kind
        unsigned Shown = 0;                                    // bit n: kind n shown
        std::array<int, TapeColumn::KindCount> StoredWidth{};  // per kind, in pixels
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
