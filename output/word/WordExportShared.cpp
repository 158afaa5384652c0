/*
 * Translates print-column settings into table terms and keeps a wrapped column from pushing the
 * table past the page's text width.
 */
#include "WordExportShared.h"

#include <algorithm>

namespace WordExport {

std::vector<TPrintColPropListItem *> ItemsOf(const TPrintColPropList &columns)
{
    std::vector<TPrintColPropListItem *> items;
    items.reserve(static_cast<size_t>(columns.Count()));
    for (int i = 0; i < columns.Count(); ++i)
        items.push_back(columns.Items(i));
    return items;
}

TWdAlign AlignmentOf(int alignment)
{
    switch (alignment) {
    case 1:
        return TWdAlign::Right;
    case 2:
        return TWdAlign::Center;
    default:
        return TWdAlign::Left;
    }
}

double LeastWrapWidth(const TWordTable &table)
{
    TWordCell sample;
    sample.Text = QStringLiteral("Sample Multiline Text");
    return table.MeasureText(sample) + table.SpaceBetweenColumns();
}

double NarrowedWidth(double width, double tableWidth, double textWidth, double leastWidth)
{
    // The negated form also leaves the width alone when a measurement is not a number.
    if (!(tableWidth > textWidth))
        return width;
    // Width 200, table 500, text 450 and least width 120 give the larger of 150 and 120, so 150.
    // With a text width of 400 the result is 120, and a column of 100 stays at 100.
    return std::max(width + textWidth - tableWidth, std::min(width, leastWidth));
}

void NarrowToTextWidth(TWordTable &table, int column, double textWidth)
{
    const double width = table.ColumnWidth(column);
    const double narrowed = NarrowedWidth(width, table.Width(), textWidth, LeastWrapWidth(table));
    if (narrowed != width)
        table.SetColumnWidth(column, narrowed);
}

} // namespace WordExport
