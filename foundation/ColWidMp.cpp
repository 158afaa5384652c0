/*
 * Takes a snapshot of a grid's column widths and writes it back through the shared shift in
 * SizeMapRestore. Capture must run before the column count changes and Restore after it, since the
 * difference between the two counts tells how many columns came or went.
 */
#include "ColWidMp.h"

#include "SizeMapRestore.h"

void TZor_ColWidthMap::Capture(const TZor_ExtStringGrid &grid)
{
    Clear();
    m_items.reserve(static_cast<size_t>(grid.ColCount()));
    for (int c = 0; c < grid.ColCount(); ++c)
        m_items.emplace_back(c, grid.ColWidths(c));
}

void TZor_ColWidthMap::Restore(int pos, TZor_ExtStringGrid &grid) const
{
    std::vector<int> sizes;
    sizes.reserve(m_items.size());
    for (const auto &item : m_items)
        sizes.push_back(item.Width);
    // Widths 10, 20, 30 with one column inserted at 1 become 10, default, 20, 30. An unchanged
    // count writes nothing.
    SizeMapRestore::Restore(sizes, pos, grid.ColCount(), grid.DefaultColWidth(),
                            [&grid](int index, int size) { grid.SetColWidths(index, size); });
}

void TZor_ColWidthMap::Clear()
{
    m_items.clear();
    m_iterating = false;
    m_current = 0;
}

const TZor_ColWidthMapItem *TZor_ColWidthMap::First()
{
    m_current = 0;
    m_iterating = !m_items.empty();
    return m_iterating ? &m_items.front() : nullptr;
}

const TZor_ColWidthMapItem *TZor_ColWidthMap::Next()
{
    if (!m_iterating)
        return nullptr;
    if (++m_current >= Count()) {
        m_iterating = false;
        return nullptr;
    }
    return &m_items[static_cast<size_t>(m_current)];
}
