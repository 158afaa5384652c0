// SGridLib: routines on string grids that the grid itself lacks: deleting
// and inserting columns and rows with their texts, tests of what part of the
// grid is visible, scrolling a cell into view or a row to the middle, and
// sorting rows by one column.
//
// Every routine takes the grid last. Indexes are 0-based and include the
// fixed columns and rows. Cell objects move with their cells; column widths
// and row heights stay with the indexes (TZor_ColWidthMap and
// TZor_RowHeightMap put them back).
#pragma once

#include "tExtGrid.h"

#include <QString>
#include <functional>

namespace SGridLib {

// Compares two cell texts: negative, zero or positive.
using TCompareTexts = std::function<int(const QString &, const QString &)>;

// Removes a non-fixed column; the grid keeps at least one non-fixed column.
void DeleteColumn(int col, TZor_ExtStringGrid &grid);
// Removes count rows from row on (cut at the last row); the grid keeps at
// least one non-fixed row.
void DeleteRows(int count, int row, TZor_ExtStringGrid &grid);
// Inserts count empty columns before a non-fixed column of the grid.
void InsertColumns(int count, int col, TZor_ExtStringGrid &grid);
// Inserts count empty rows before a non-fixed row of the grid.
void InsertRows(int count, int row, TZor_ExtStringGrid &grid);

// The cell lies among the fully visible rows and columns.
bool IsCellVisible(int col, int row, const TZor_ExtStringGrid &grid);
// The cell exists and its row is the one right below the fully visible rows.
bool IsRowBelowView(int col, int row, const TZor_ExtStringGrid &grid);
// The cell lies in the partly visible column or row at the right or bottom
// edge (and in a visible part of the other direction).
bool IsCellPartlyVisible(int col, int row, const TZor_ExtStringGrid &grid);
// The fixed rows and the fully visible rows, with their grid lines, add up
// to exactly one pixel more than the client height.
bool RowsFillClientHeight(const TZor_ExtStringGrid &grid);
// Scrolls just enough to show the cell in full.
void MakeCellVisible(int col, int row, TZor_ExtStringGrid &grid);
// Scrolls a row to the middle of the view (at the bottom with the view
// filled above it near the end); false for a fixed row or one outside.
bool CenterRowInView(int row, TZor_ExtStringGrid &grid);
// Sorts the rows fromRow..toRow by the texts of one column (a quicksort
// around the middle row; whole rows move, objects included), then reverses
// the range when not ascending. Nothing without a compare routine.
void SortRows(int col, int fromRow, int toRow, bool ascending, const TCompareTexts &compare,
              TZor_ExtStringGrid &grid);

} // namespace SGridLib
