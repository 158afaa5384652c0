// ColWidMp: TZor_ColWidthMap keeps the column widths of a grid across
// inserted and deleted columns.
#pragma once

#include "GridSizeMap.h"
#include "tExtGrid.h"

class TZor_ColWidthMapItem {
public:
    TZor_ColWidthMapItem(int index, int width) : Index(index), Width(width) {}
    int Index;
    int Width;
};

class TZor_ColWidthMap : public TZor_GridSizeMap<TZor_ColWidthMapItem, &TZor_ColWidthMapItem::Width> {
public:
    // Clears the map and records every column's index and width.
    void Capture(const TZor_ExtStringGrid &grid)
    {
        CaptureSizes(grid.ColCount(), [&grid](int col) { return grid.ColWidths(col); });
    }
    // Puts the recorded widths back after columns were inserted or deleted
    // at pos; new columns get the default width.
    void Restore(int pos, TZor_ExtStringGrid &grid) const
    {
        RestoreSizes(pos, grid.ColCount(), grid.DefaultColWidth(),
                     [&grid](int col, int width) { grid.SetColWidths(col, width); });
    }
};
