// ColorElementList: the list of tape colour elements on the colour pages of
// the General Options and Page Layout dialogs. One column of element names,
// each cell painted in its element's current colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>

class TZor_ExtStringGridView;

namespace ColorElementList {

using TRowColor = std::function<QColor(int row)>;
using TRowSelected = std::function<void(int row)>;

// Sets the view's grid up as the list: the font, one column and a row per
// name, no fixed cells, no range selection; cell margins of half an "M",
// rows as high as the font plus 4, the column as wide as the widest name
// with its margins. Cells take the colours the two functions give for
// their row; selecting a row calls `selected`. The view is made large
// enough to show every row.
void SetUp(TZor_ExtStringGridView &view, const QFont &font, const QStringList &names, TRowColor background,
           TRowColor text, TRowSelected selected);

// Paints the list again after a colour changed.
void Repaint(TZor_ExtStringGridView &view);

} // namespace ColorElementList
