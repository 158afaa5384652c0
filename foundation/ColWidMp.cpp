#include "ColWidMp.h"

void TZor_ColWidthMap::Capture(const TZor_ExtStringGrid &grid)
{
    Clear();
    m_items.reserve(static_cast<size_t>(grid.ColCount()));
    for (int c = 0; c < grid.ColCount(); ++c)
        m_items.emplace_back(c, grid.ColWidths(c));
}

void TZor_ColWidthMap::Restore(int pos, TZor_ExtStringGrid &grid) const
{
    const int recorded = Count();
    const int now = grid.ColCount();
    if (recorded == 0 || pos < 0 || recorded == now)
        return;
    if (recorded < now) {
        if (pos > now - 1)
            return;
        const int inserted = now - recorded;
        for (const auto &item : m_items) {
            if (item.Index < pos) {
                grid.SetColWidths(item.Index, item.Width);
            } else if (item.Index <= pos + inserted - 1) {
                grid.SetColWidths(item.Index, grid.DefaultColWidth());
                grid.SetColWidths(item.Index + inserted, item.Width);
            } else {
                grid.SetColWidths(item.Index + inserted, item.Width);
            }
        }
    } else {
        if (pos > now)
            return;
        const int deleted = recorded - now;
        for (const auto &item : m_items) {
            if (item.Index < pos)
                grid.SetColWidths(item.Index, item.Width);
            else if (item.Index >= pos + deleted)
                grid.SetColWidths(item.Index - deleted, item.Width);
        }
    }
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
