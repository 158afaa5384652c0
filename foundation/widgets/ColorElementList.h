// ColorElementList: the list of tape colour elements on the colour pages of
// the General Options and Page Layout dialogs. One column of element names,
// each cell painted in its element's current colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class QLabel;
class QRadioButton;
class QWidget;
class TTapeColorElementParams;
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

// Checks exactly the buttons paired with true among a group's mode buttons
// (exclusive buttons cannot all be unchecked otherwise).
void CheckModeButtons(std::initializer_list<std::pair<QRadioButton *, bool>> buttons);

// The selected element's name in its own colours.
void ShowElement(QLabel &label, const TTapeColorElementParams &element);

// The colour dialog ("Background Color" or "Font Color") for the element,
// started with the custom colours. On OK the element takes the colour as a
// specified one and customColors the dialog's; false when cancelled, with
// nothing changed.
bool ChooseElementColor(TTapeColorElementParams &element, bool background, QString &customColors, QWidget *owner);

} // namespace ColorElementList
