// Print columns and column groups: measuring the printed columns, laying
// out one group of them and fitting as many groups across the page as the
// layout asks. Shared by the page renderers.
#pragma once

#include "qxGloTyp_lists.h"

#include <QString>

#include <stdexcept>
#include <vector>

class TQv_PrinterPage;

// The printable width holds no group of the columns, even with the
// word-wrapped column at its narrowest.
class EPageWidthTooSmall : public std::runtime_error {
public:
    EPageWidthTooSmall() : std::runtime_error("Page Width Too Small") {}
};

// The spacing of a page, in printer pixels, from the page font at the
// report's base size.
struct TPrintMetrics {
    int LineHeight = 0;
    int VPad = 0;
    int RuleGap = 0;
    int HPad = 0;
    int GroupGap = 0;
    int PenWidth = 1;
    int MinWrap = 0; // the narrowest a word-wrapped column gets

    static TPrintMetrics Measure(const TQv_PrinterPage &page, int penWidth);
};

// One page's arrangement of the column groups.
struct TColumnGroups {
    int GroupWidth = 0;
    int Groups = 1;
};

namespace PrintColumns {

// Width of a heading: its widest line (leading blanks removed); on the
// table a heading without a line break is as wide as its widest word.
int HeadingWidth(const TQv_PrinterPage &page, const QString &heading, bool splitAtBlanks);

// The table's heading lines: every heading (leading blanks removed) is
// word-wrapped to its column's measured width, and when the tallest is not
// one line the shorter ones get line breaks in front so that all end on the
// same line. The number of heading lines.
int EqualizeWrappedHeadings(const TQv_PrinterPage &page, TPrintColPropList &columns, const std::vector<int> &widths);

// Sets every column's Offset from its Width; the group's width.
int ComputeGroupWidth(TPrintColPropList &columns, const TPrintMetrics &metrics, bool verticalRules);

// The first word-wrapped column; nullptr when none.
TPrintColPropListItem *WrapColumn(TPrintColPropList &columns);
// Gives the wrap column a new width and moves the columns after it.
void SetWrapWidth(TPrintColPropList &columns, int width);

// Fits the groups into the printable width: all that fit (autoFit), else
// the wanted number, narrowing the wrap column where that lets groups fit.
// Raises EPageWidthTooSmall when not one group fits.
TColumnGroups FitColumnGroups(TPrintColPropList &columns, const TPrintMetrics &metrics, int printWidth,
                              int groupWidth, bool autoFit, int wanted);

} // namespace PrintColumns
