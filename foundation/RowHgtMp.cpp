#include "RowHgtMp.h"

void TZor_RowHeightMap::Capture(const TZor_ExtStringGrid &grid)
{
    Clear();
    m_items.reserve(static_cast<size_t>(grid.RowCount()));
    for (int r = 0; r < grid.RowCount(); ++r)
        m_items.emplace_back(r, grid.RowHeights(r));
}

void TZor_RowHeightMap::Restore(int pos, TZor_ExtStringGrid &grid) const
{
    const int recorded = Count();
    const int now = grid.RowCount();
    if (recorded == 0 || pos < 0 || recorded == now)
        return;
    if (recorded < now) {
        if (pos > now - 1)
            return;
        const int inserted = now - recorded;
        for (const auto &item : m_items) {
            if (item.Index < pos) {
                grid.SetRowHeights(item.Index, item.Height);
            } else if (item.Index <= pos + inserted - 1) {
                grid.SetRowHeights(item.Index, grid.DefaultRowHeight());
                grid.SetRowHeights(item.Index + inserted, item.Height);
            } else {
                grid.SetRowHeights(item.Index + inserted, item.Height);
            }
        }
    } else {
        if (pos > now)
            return;
        const int deleted = recorded - now;
        for (const auto &item : m_items) {
            if (item.Index < pos)
                grid.SetRowHeights(item.Index, item.Height);
            else if (item.Index >= pos + deleted)
                grid.SetRowHeights(item.Index - deleted, item.Height);
        }
    }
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
