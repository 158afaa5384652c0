// Laying out one column group and fitting groups across the page.
#include "PrintColumns.h"

#include <gtest/gtest.h>

namespace {

// Builds a list from pairs of width and wrap flag. Print order counts from 0 and grid column from
// 1. Offsets are not set here: ComputeGroupWidth fills them in, or a test sets the one it needs.
TPrintColPropList Columns(std::initializer_list<std::pair<int, bool>> widths)
{
    TPrintColPropList list;
    int order = 0;
    for (const auto &[width, wrap] : widths) {
        TPrintColPropListItem item;
        item.PrintOrder = order;
        item.GridColumn = order + 1;
        item.Width = width;
        item.WrapFlag = wrap;
        list.Add(std::move(item));
        ++order;
    }
    return list;
}

// Spacing in the same pixels as the widths. minWrap is the narrowest that the wrap column may
// become.
TPrintMetrics Spacing(int hpad, int pen, int gap, int minWrap = 150)
{
    TPrintMetrics m;
    m.HPad = hpad;
    m.PenWidth = pen;
    m.GroupGap = gap;
    m.MinWrap = minWrap;
    return m;
}

TEST(PrintColumns, OneGroupIsLaidOutFromItsColumns)
{
    struct TCase {
        const char *name;
        bool verticalRules;
        int offset1, offset2, groupWidth;
    };
    // With rules the first column starts at 1 + 20 = 21, the second at 21 + 100 + 20 + 1 + 20 =
    // 162, and the group ends at 162 + 50 + 20 = 232. Without rules the pixel between the columns
    // goes, but the one before the first stays. The gap of 5 is not part of the group's width.
    const TCase cases[] = {
        {"vertical rules", true, 21, 162, 232},
        {"no vertical rules", false, 21, 161, 231},
    };
    for (const TCase &c : cases) {
        TPrintColPropList list = Columns({{100, false}, {50, false}});
        EXPECT_EQ(PrintColumns::ComputeGroupWidth(list, Spacing(20, 1, 5), c.verticalRules), c.groupWidth) << c.name;
        EXPECT_EQ(list.Items(0)->Offset, c.offset1) << c.name;
        EXPECT_EQ(list.Items(1)->Offset, c.offset2) << c.name;
    }
}

TEST(PrintColumns, GroupsFitAcrossThePage)
{
    struct TCase {
        const char *name;
        bool autoFit;
        int wanted;
        int groups, groupWidth;
    };
    // Three groups of 600 with two gaps of 5 take 1810 of the 2000 pixels; a fourth would need
    // 2415. Automatic fitting passes over the wanted number, otherwise it is used up to the 3 that
    // fit.
    const TCase cases[] = {
        {"as many as fit", true, 1, 3, 600},
        {"two wanted", false, 2, 2, 600},
        {"three wanted", false, 3, 3, 600},
        {"more wanted than fit", false, 5, 3, 600},
    };
    for (const TCase &c : cases) {
        TPrintColPropList list = Columns({{500, false}});
        const TColumnGroups g = PrintColumns::FitColumnGroups(list, Spacing(20, 1, 5), 2000, 600, c.autoFit, c.wanted);
        EXPECT_EQ(g.Groups, c.groups) << c.name;
        EXPECT_EQ(g.GroupWidth, c.groupWidth) << c.name;
        // No column may wrap here, so fitting must leave the width alone.
        EXPECT_EQ(list.Items(0)->Width, 500) << c.name;
    }
}

TEST(PrintColumns, TheWrapColumnNarrowsSoThatOneGroupFillsThePage)
{
    // Annotations 900 wide after a column that makes the rest 300.
    TPrintColPropList list = Columns({{200, false}, {900, true}, {40, false}});
    const int groupWidth = 1200;
    // Set by hand because ComputeGroupWidth is not called. The group is 1200 - 600 = 600 too wide,
    // so the wrap column goes from 900 to 300, still above its least width of 150, and this offset
    // moves left by the same 600.
    list.Items(2)->Offset = 1100;
    const TColumnGroups g = PrintColumns::FitColumnGroups(list, Spacing(20, 1, 5, 150), 600, groupWidth, true, 1);
    EXPECT_EQ(g.Groups, 1);
    EXPECT_EQ(g.GroupWidth, 600);
    EXPECT_EQ(list.Items(1)->Width, 300);
    EXPECT_EQ(list.Items(2)->Offset, 500); // moved by the narrowing
}

TEST(PrintColumns, WantedGroupsShareTheNarrowedWrapColumn)
{
    // Fit = 1 at full width; with the wrap column at its narrowest 2 fit.
    TPrintColPropList list = Columns({{100, false}, {700, true}});
    // Two groups without a gap get 1000 / 2 = 500 each. A group of 900 must lose 400, which the
    // wrap column gives up: 700 - 400 = 300.
    const TColumnGroups g = PrintColumns::FitColumnGroups(list, Spacing(20, 1, 0, 150), 1000, 900, false, 2);
    EXPECT_EQ(g.Groups, 2);
    EXPECT_EQ(g.GroupWidth, 500);
    EXPECT_EQ(list.Items(1)->Width, 300);
}

TEST(PrintColumns, ABlockWiderThanThePageWithoutWrapColumnIsTooWide)
{
    TPrintColPropList list = Columns({{900, false}});
    EXPECT_THROW(PrintColumns::FitColumnGroups(list, Spacing(20, 1, 5), 600, 950, true, 1), EPageWidthTooSmall);
    // A page width below zero, as when margins exceed the sheet, ends in the same exception.
    EXPECT_THROW(PrintColumns::FitColumnGroups(list, Spacing(20, 1, 5), -5, 950, false, 1), EPageWidthTooSmall);
    // Called again just to read the message. If nothing were thrown the catch would be skipped,
    // but the first check above, with the same arguments, would already have failed.
    try {
        PrintColumns::FitColumnGroups(list, Spacing(20, 1, 5), 600, 950, true, 1);
    } catch (const EPageWidthTooSmall &e) {
        EXPECT_STREQ(e.what(), "Page Width Too Small");
    }
}

TEST(PrintColumns, NoColumnsChangeNothing)
{
    TPrintColPropList list;
    // By width alone a group of 0 would fit many times into 600, yet automatic fitting answers one
    // group.
    const TColumnGroups g = PrintColumns::FitColumnGroups(list, Spacing(20, 1, 5), 600, 0, true, 1);
    EXPECT_EQ(g.Groups, 1);
    EXPECT_EQ(g.GroupWidth, 0);
}

} // namespace
