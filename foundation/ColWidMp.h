// ColWidMp: TZor_ColWidthMap records every column width of a grid before
// columns are inserted or deleted and puts them back afterwards, shifted
// past the change, because the grid keeps widths by index and not with the
// moved cells.
#pragma once

#include "tExtGrid.h"

#include <vector>

class TZor_ColWidthMapItem {
public:
    TZor_ColWidthMapItem(int index, int width) : Index(index), Width(width) {}
    int Index;
    int Width;
};

class TZor_ColWidthMap {
public:
    // Clears the map and records every column's index and width.
    void Capture(const TZor_ExtStringGrid &grid);
    // Puts the recorded widths back after columns were inserted or deleted
    // at pos; new columns get the default width.
    void Restore(int pos, TZor_ExtStringGrid &grid) const;
    void Clear();
    int Count() const { return static_cast<int>(m_items.size()); }
    // Iteration in recorded order; nullptr at the end or when empty.
    const TZor_ColWidthMapItem *First();
    const TZor_ColWidthMapItem *Next();

private:
    std::vector<TZor_ColWidthMapItem> m_items;
    bool m_iterating = false;
    int m_current = 0;
};
