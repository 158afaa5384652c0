// RowHgtMp: TZor_RowHeightMap keeps the row heights of a grid across
// inserted and deleted rows.
#pragma once

#include "GridSizeMap.h"
#include "tExtGrid.h"

class TZor_RowHeightMapItem {
public:
    TZor_RowHeightMapItem(int index, int height) : Index(index), Height(height) {}
    int Index;
    int Height;
};

class TZor_RowHeightMap : public TZor_GridSizeMap<TZor_RowHeightMapItem, &TZor_RowHeightMapItem::Height> {
public:
    // Clears the map and records every row's index and height.
    void Capture(const TZor_ExtStringGrid &grid)
    {
        CaptureSizes(grid.RowCount(), [&grid](int row) { return grid.RowHeights(row); });
    }
    // Puts the recorded heights back after rows were inserted or deleted at
    // pos; new rows get the default height.
    void Restore(int pos, TZor_ExtStringGrid &grid) const
    {
        RestoreSizes(pos, grid.RowCount(), grid.DefaultRowHeight(),
                     [&grid](int row, int height) { grid.SetRowHeights(row, height); });
    }
};
