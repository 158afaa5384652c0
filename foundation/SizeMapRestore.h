// The shift shared by the column-width and row-height maps: sizes recorded
// by index before `count` indexes were inserted or deleted at pos are put
// back at their new indexes; inserted indexes get the default size.
#pragma once

#include <vector>

namespace SizeMapRestore {

// sizes[i] is the size recorded for index i; set(index, size) writes one.
template <class TSetSize>
void Restore(const std::vector<int> &sizes, int pos, int now, int defaultSize, TSetSize set)
{
    const int recorded = static_cast<int>(sizes.size());
    if (recorded == 0 || pos < 0 || recorded == now)
        return;
    if (recorded < now) {
        if (pos > now - 1)
            return;
        const int inserted = now - recorded;
        for (int index = 0; index < recorded; ++index) {
            const int size = sizes[static_cast<size_t>(index)];
            if (index < pos) {
                set(index, size);
            } else if (index <= pos + inserted - 1) {
                set(index, defaultSize);
                set(index + inserted, size);
            } else {
                set(index + inserted, size);
            }
        }
    } else {
        if (pos > now)
            return;
        const int deleted = recorded - now;
        for (int index = 0; index < recorded; ++index) {
            const int size = sizes[static_cast<size_t>(index)];
            if (index < pos)
                set(index, size);
            else if (index >= pos + deleted)
                set(index - deleted, size);
        }
    }
}

} // namespace SizeMapRestore
