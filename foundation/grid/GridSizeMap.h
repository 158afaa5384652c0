// The record shared by the column-width and row-height maps: the size of
// every index of a grid, taken before indexes are inserted or deleted and
// put back afterwards at their new indexes, because the grid keeps sizes by
// index and not with the moved cells.
#pragma once

#include <cstddef>
#include <vector>

template <class TItem, int TItem::*Size>
class TZor_GridSizeMap {
public:
    void Clear()
    {
        m_items.clear();
        m_iterating = false;
        m_current = 0;
    }
    int Count() const { return static_cast<int>(m_items.size()); }
    // Iteration in recorded order; nullptr at the end or when empty.
    const TItem *First()
    {
        m_current = 0;
        m_iterating = !m_items.empty();
        return m_iterating ? &m_items.front() : nullptr;
    }
    const TItem *Next()
    {
        if (!m_iterating)
            return nullptr;
        if (++m_current >= Count()) {
            m_iterating = false;
            return nullptr;
        }
        return &m_items[static_cast<std::size_t>(m_current)];
    }

protected:
    // Clears the map and records the size of each of count indexes.
    template <class TGetSize>
    void CaptureSizes(int count, TGetSize get)
    {
        Clear();
        m_items.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            m_items.emplace_back(i, get(i));
    }

    // Puts the recorded sizes back after indexes were inserted or deleted at
    // pos (now: the new count); inserted indexes get the default size.
    template <class TSetSize>
    void RestoreSizes(int pos, int now, int defaultSize, TSetSize set) const
    {
        const int recorded = Count();
        if (recorded == 0 || pos < 0 || recorded == now)
            return;
        if (recorded < now) {
            if (pos > now - 1)
                return;
            const int inserted = now - recorded;
            for (const TItem &item : m_items) {
                const int size = item.*Size;
                if (item.Index < pos) {
                    set(item.Index, size);
                } else if (item.Index <= pos + inserted - 1) {
                    set(item.Index, defaultSize);
                    set(item.Index + inserted, size);
                } else {
                    set(item.Index + inserted, size);
                }
            }
        } else {
            if (pos > now)
                return;
            const int deleted = recorded - now;
            for (const TItem &item : m_items) {
                if (item.Index < pos)
                    set(item.Index, item.*Size);
                else if (item.Index >= pos + deleted)
                    set(item.Index - deleted, item.*Size);
            }
        }
    }

private:
    std::vector<TItem> m_items;
    bool m_iterating = false;
    int m_current = 0;
};
