// Characters typed one by one into the focus cell of a grid, as the grid
// view sends them; free of the test framework, for the fuzz harness too.
#pragma once

#include "SimKeys.h"
#include "tExtGrid.h"

#include <QString>

inline void TypeIntoGrid(TZor_ExtStringGrid &grid, const QString &text)
{
    grid.ShowEditor();
    for (const QChar c : text) {
        int vk = 0;
        TShiftState shift = 0;
        if (SimKeys::KeyForChar(c, vk, shift)) {
            grid.HandleKey(vk, shift, QString(c));
        } else {
            QChar key = c;
            grid.KeyPress(key);
        }
    }
}
