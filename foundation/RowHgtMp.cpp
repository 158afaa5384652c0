/*
 * Does for row heights what the column map does for widths: a snapshot before the change, a
 * shifted write-back after it. The map itself is not altered by Restore.
 */
#include "RowHgtMp.h"

#include "SizeMapRestore.h"

void TZor_RowHeightMap::Capture(const TZor_ExtStringGrid &grid)
{
    Clear();
    m_items.reserve(static_cast<size_t>(grid.RowCount()));
    for (int r = 0; r < grid.RowCount(); ++r)
        m_items.emplace_back(r, grid.RowHeights(r));
}

void TZor_RowHeightMap::Restore(int pos, TZor_ExtStringGrid &grid) const
{
    std::vector<int> sizes;
    sizes.reserve(m_items.size());
    for (const auto &item : m_items)
        sizes.push_back(item.Height);
    // Heights 10, 20, 30 with row 1 deleted become 10, 30; the deleted row's height is skipped.
    SizeMapRestore::Restore(sizes, pos, grid.RowCount(), grid.DefaultRowHeight(),
                            [&grid](int index, int size) { grid.SetRowHeights(index, size); });
}

void TZor_RowHeightMap::Clear()
{
    m_items.clear();
    m_iterating = false;
    m_current = 0;
}

const TZor_RowHeightMapItem *TZor_RowHeightMap::First()
{
    m_current = 0;
    m_iterating = !m_items.empty();
    return m_iterating ? &m_items.front() : nullptr;
}

// Yields nullptr until First has started a walk, and again once the end is reached. Returned
// pointers refer into m_items, so Capture or Clear invalidates them.
const TZor_RowHeightMapItem *TZor_RowHeightMap::Next()
{
    if (!m_iterating)
        return nullptr;
    if (++m_current >= Count()) {
        m_iterating = false;
        return nullptr;
    }
    return &m_items[static_cast<size_t>(m_current)];
}
