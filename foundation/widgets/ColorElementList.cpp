#include "ColorElementList.h"

#include "tExtGridView.h"

#include <QFontMetrics>
#include <algorithm>

namespace ColorElementList {

void SetUp(TZor_ExtStringGridView &view, const QFont &font, const QStringList &names, TRowColor background,
           TRowColor text, TRowSelected selected)
{
    TZor_ExtStringGrid &list = view.Grid();
    list.SetFont(font);
    const QFontMetrics metrics(font);
    const int margin = metrics.horizontalAdvance(u'M') / 2;
    int widest = 0;
    for (const QString &name : names)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    const int rows = std::max(static_cast<int>(names.size()), 1);
    list.SetColCount(1);
    list.SetRowCount(rows);
    list.SetFixedCols(0);
    list.SetFixedRows(0);
    list.SetOptions(DefaultGridOptions & ~goRangeSelect);
    list.SetCellLeftRightMarginPixels(margin);
    list.SetDefaultRowHeight(metrics.height() + 4);
    list.SetDefaultColWidth(widest + 2 * margin);
    for (int row = 0; row < static_cast<int>(names.size()); ++row)
        list.SetCells(0, row, names[row]);

    list.OnSetCellColor = [background](TZor_ExtStringGrid &, int, int row, TGridDrawState, QColor &color) {
        if (background)
            color = background(row);
    };
    list.OnSetCellFontColor = [text](TZor_ExtStringGrid &, int, int row, TGridDrawState, QColor &color) {
        if (text)
            color = text(row);
    };
    list.OnSelectCell = [selected](TZor_ExtStringGrid &, int, int row, bool &) {
        if (selected)
            selected(row);
    };

    const int frame = 2 * view.frameWidth();
    view.setMinimumWidth(list.DefaultColWidth() + frame + 20);
    view.setMinimumHeight(rows * (list.DefaultRowHeight() + list.GridLineWidth()) + frame);
}

void Repaint(TZor_ExtStringGridView &view)
{
    view.Grid().Invalidate();
    view.viewport()->update();
}

} // namespace ColorElementList
