/*
 * Builds a one-column grid whose cell colours are not stored but asked for by row through
 * callbacks, and edits the element records behind them. SetUp measures the names and installs the
 * callbacks. ChooseElementColor writes a chosen colour into an element but paints nothing, so the
 * caller follows it with Repaint and ShowElement to make the change visible.
 */
#include "ColorElementList.h"

#include "ColorLib.h"
#include "CommonDialogs.h"
#include "qvGloPrc_locale.h"
#include "qxGloTyp_colors.h"
#include "tExtGridView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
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
    // An empty name list still gives one blank row, so the callbacks must accept row 0 even then.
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

    // The callbacks are copied into the grid and run long after SetUp returns, so whatever they
    // refer to must live as long as the grid uses them. An empty one leaves the grid's own colour.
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
    // Five rows of 20 pixels with a grid line of 1 and a frame of 1 need 5 * 21 + 2 = 107.
    view.setMinimumHeight(rows * (list.DefaultRowHeight() + list.GridLineWidth()) + frame);
}

void Repaint(TZor_ExtStringGridView &view)
{
    view.Grid().Invalidate();
    view.viewport()->update();
}

void CheckModeButtons(std::initializer_list<std::pair<QRadioButton *, bool>> buttons)
{
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity goes off for
    // all buttons before any state is set and comes back only afterwards.
    for (const auto &[button, on] : buttons)
        button->setAutoExclusive(false);
    for (const auto &[button, on] : buttons)
        button->setChecked(on);
    for (const auto &[button, on] : buttons)
        button->setAutoExclusive(true);
}

void ShowElement(QLabel &label, const TTapeColorElementParams &element)
{
    label.setText(qvGloPrc::TapeColorElementName(element.ElementId));
    QPalette colors = label.palette();
    colors.setColor(QPalette::Window, ColorLib::ToQColor(element.BackgroundColor));
    colors.setColor(QPalette::WindowText, ColorLib::ToQColor(element.TextColor));
    label.setPalette(colors);
}

bool ChooseElementColor(TTapeColorElementParams &element, bool background, QString &customColors, QWidget *owner)
{
    TColorDialogRequest request;
    request.Title = background ? QStringLiteral("Background Color") : QStringLiteral("Font Color");
    request.Color = ColorLib::ToQColor(background ? element.BackgroundColor : element.TextColor);
    request.CustomColors = customColors;
    // The dialog worked on a local request, so returning here leaves the element and customColors
    // untouched.
    if (!CommonDialogs::ExecuteColorDialog(request, owner))
        return false;
    const TColor chosen = TColor::FromRGB(request.Color.red(), request.Color.green(), request.Color.blue());
    if (background) {
        element.BackgroundMode = u's';
        element.BackgroundColor = chosen;
    } else {
        element.TextMode = u's';
        element.TextColor = chosen;
    }
    customColors = request.CustomColors;
    return true;
}

} // namespace ColorElementList
