// RowHgtMp: TZor_RowHeightMap records every row height of a grid before
// rows are inserted or deleted and puts them back afterwards, shifted past
// the change, because the grid keeps heights by index and not with the
// moved cells.
#pragma once

#include "tExtGrid.h"

#include <vector>

class TZor_RowHeightMapItem {
public:
    TZor_RowHeightMapItem(int index, int height) : Index(index), Height(height) {}
    int Index;
    int Height;
};

class TZor_RowHeightMap {
public:
    // Clears the map and records every row's index and height.
    void Capture(const TZor_ExtStringGrid &grid);
    // Puts the recorded heights back after rows were inserted or deleted at
    // pos; new rows get the default height.
    void Restore(int pos, TZor_ExtStringGrid &grid) const;
    void Clear();
    int Count() const { return static_cast<int>(m_items.size()); }
    // Iteration in recorded order; nullptr at the end or when empty.
    const TZor_RowHeightMapItem *First();
    const TZor_RowHeightMapItem *Next();

private:
    std::vector<TZor_RowHeightMapItem> m_items;
    bool m_iterating = false;
    int m_current = 0;
};
