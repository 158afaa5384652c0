// Grid routines and the column-width and row-height maps.
#include "ColWidMp.h"
#include "RowHgtMp.h"
#include "SGridLib.h"

#include <gtest/gtest.h>

namespace {

// Remembers the row it was made for, so a test can tell whether a cell's object travelled with its
// row when rows were deleted, inserted or sorted.
struct TTag : TGridCellObject {
    explicit TTag(int id) : Id(id) {}
    int Id;
};

// Gives -1 both for a cell without an object and for an object of another type, since dynamic_cast
// yields null in either case. Row numbers start at 0, so -1 can't be mistaken for a tag.
int TagAt(const TZor_ExtStringGrid &g, int col, int row)
{
    auto *t = dynamic_cast<TTag *>(g.Objects(col, row));
    return t ? t->Id : -1;
}

// A grid of the given size whose cell (c, r) holds "c.r" and whose column 0
// carries an object tagged with the row.
std::unique_ptr<TZor_ExtStringGrid> MakeGrid(int cols, int rows)
{
    auto g = std::make_unique<TZor_ExtStringGrid>(std::make_shared<TFixedTextMetrics>());
    g->SetColCount(cols);
    g->SetRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            g->SetCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
        g->SetObjects(0, r, std::make_unique<TTag>(r));
    }
    return g;
}

// Follows the usual three-way rule: negative, zero or positive as a sorts before, with or after b.
// Case counts.
int Compare(const QString &a, const QString &b)
{
    return QString::compare(a, b);
}

} // namespace

TEST(GridLibRows, DeleteKeepsAtLeastOneRowAndCutsAtTheEnd)
{
    auto g = MakeGrid(2, 4); // three non-fixed rows
    // The count comes first, then the first row. Rows 1 to 3 are all the non-fixed ones, so the
    // call is refused as a whole and not trimmed to two rows.
    SGridLib::DeleteRows(3, 1, *g);
    EXPECT_EQ(g->RowCount(), 4);
    SGridLib::DeleteRows(1, 0, *g); // fixed row
    SGridLib::DeleteRows(1, 4, *g); // beyond the last
    EXPECT_EQ(g->RowCount(), 4);

    auto h = MakeGrid(2, 10);
    // Five rows from row 8 would reach past row 9, the last. Only 8 and 9 go, which leaves 8 of
    // the 10 rows.
    SGridLib::DeleteRows(5, 8, *h);
    EXPECT_EQ(h->RowCount(), 8);
    EXPECT_EQ(h->Cells(1, 7), QStringLiteral("1.7"));

    // Rows 2 and 3 leave, so the old row 4 becomes row 2 and brings its tag 4 along.
    SGridLib::DeleteRows(2, 2, *h);
    EXPECT_EQ(h->Cols(1), (QStringList{"1.0", "1.1", "1.4", "1.5", "1.6", "1.7"}));
    EXPECT_EQ(TagAt(*h, 0, 2), 4);
}

TEST(GridLibRows, InsertMovesRowsWithTheirObjects)
{
    auto g = MakeGrid(2, 4);
    // Two rows go in before row 2. The new rows 2 and 3 have empty cells and no objects, and the
    // old row 2 becomes row 4.
    SGridLib::InsertRows(2, 2, *g);
    EXPECT_EQ(g->Cols(1), (QStringList{"1.0", "1.1", "", "", "1.2", "1.3"}));
    EXPECT_EQ(TagAt(*g, 0, 2), -1);
    EXPECT_EQ(TagAt(*g, 0, 4), 2);
    // There are six rows by now, 0 to 5, so position 6 is one past the last: inserting can't be
    // used to append. A count of zero changes nothing either.
    SGridLib::InsertRows(1, 6, *g); // beyond the last row
    SGridLib::InsertRows(0, 2, *g);
    SGridLib::InsertRows(1, 0, *g); // fixed row
    EXPECT_EQ(g->RowCount(), 6);
}

TEST(GridLibColumns, DeleteAndInsertColumns)
{
    auto g = MakeGrid(2, 3); // one non-fixed column
    SGridLib::DeleteColumn(1, *g);
    EXPECT_EQ(g->ColCount(), 2);

    auto h = MakeGrid(5, 2);
    SGridLib::DeleteColumn(2, *h);
    EXPECT_EQ(h->Rows(1), (QStringList{"0.1", "1.1", "3.1", "4.1"}));
    // Count, then position: the old column 1 moves to 3. The two calls after it are refused, one
    // for the fixed column and one for position 6, which equals the column count.
    SGridLib::InsertColumns(2, 1, *h);
    EXPECT_EQ(h->Rows(1), (QStringList{"0.1", "", "", "1.1", "3.1", "4.1"}));
    SGridLib::InsertColumns(1, 0, *h);
    SGridLib::InsertColumns(1, 6, *h);
    EXPECT_EQ(h->ColCount(), 6);
}

TEST(GridLibSort, SortsWholeRowsAndReversesForDescending)
{
    auto g = MakeGrid(3, 5);
    // The first text is a filler for the heading row. The loop starts at row 1, so the heading
    // keeps "1.0".
    const QStringList texts{"", "b", "a", "c", "z"};
    for (int r = 1; r < 5; ++r)
        g->SetCells(1, r, texts[r]);
    // Sorts on column 1 over rows 1 to 3, descending. Row 4 lies outside the range, so its "z"
    // stays last although it would come first in this order. Column 2 and the tags show that whole
    // rows moved: "c" came from row 3 and still has "2.3" and tag 3 beside it.
    SGridLib::SortRows(1, 1, 3, false, Compare, *g);
    EXPECT_EQ(g->Cols(1), (QStringList{"1.0", "c", "b", "a", "z"}));
    EXPECT_EQ(g->Cols(2), (QStringList{"2.0", "2.3", "2.1", "2.2", "2.4"}));
    EXPECT_EQ(TagAt(*g, 0, 1), 3);
    EXPECT_EQ(TagAt(*g, 0, 3), 2);
    SGridLib::SortRows(1, 1, 4, true, Compare, *g);
    EXPECT_EQ(g->Cols(1).mid(1), (QStringList{"a", "b", "c", "z"}));
    // Without a comparison function the rows stay as they are. Had it sorted, the descending order
    // would have put "z" first.
    SGridLib::SortRows(1, 1, 4, false, nullptr, *g);
    EXPECT_EQ(g->Cols(1).mid(1), (QStringList{"a", "b", "c", "z"}));
}

TEST(GridLibSort, ManyEqualAndReversedKeys)
{
    auto g = MakeGrid(2, 201);
    // The keys run 3, 2, 1, 0, 6, 5 and so on, falling in short stretches with many duplicates.
    // They are single digits, so text order and number order agree.
    for (int r = 1; r <= 200; ++r)
        g->SetCells(1, r, QStringLiteral("%1").arg((200 - r) % 7));
    SGridLib::SortRows(1, 1, 200, true, Compare, *g);
    const QStringList sorted = g->Cols(1).mid(1);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_EQ(sorted.count(QStringLiteral("0")), 29); // 200 - r = 0, 7, ..., 196
}

TEST(GridLibSort, PaintingIsSuspendedMeanwhile)
{
    struct TView : IGridViewHook {
        int paints = 0;
        TZor_ExtStringGrid *grid = nullptr;
        int updatesSeen = -1;
        void GridInvalidated() override
        {
            ++paints;
            // Reads the grid's update count at the moment of the notice; zero means that the sort
            // had already ended its update by then.
            updatesSeen = grid->UpdateCount();
        }
        // Layout notices go to the same counter, so the single paint expected below covers both
        // kinds.
        void GridLayoutChanged() override { GridInvalidated(); }
        void GridDestroyed() override {}
    } view;
    auto g = MakeGrid(2, 6);
    view.grid = g.get();
    // Attached only after the grid is filled, so the changes made by MakeGrid are not counted.
    g->AttachView(&view);
    SGridLib::SortRows(1, 1, 5, false, Compare, *g);
    EXPECT_EQ(view.paints, 1);
    EXPECT_EQ(view.updatesSeen, 0);
    g->AttachView(nullptr);
}

class GridLibViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.SetRowCount(101); // heading 25 pixels and rows of 25 with their lines
        // The heading and rows 1 to 3 take 4 * 25 = 100 of the 116 pixels of height. The remaining
        // 16 show the top of row 4, which is thus partly visible and still counts as below the
        // view.
        g.SetClientSize(316, 116);
    }
    TZor_ExtStringGrid g{std::make_shared<TFixedTextMetrics>()};
};

TEST_F(GridLibViewTest, VisibilityTests)
{
    EXPECT_EQ(g.VisibleRowCount(), 3);
    EXPECT_TRUE(SGridLib::IsCellVisible(1, 3, g));
    EXPECT_FALSE(SGridLib::IsCellVisible(1, 4, g));
    EXPECT_TRUE(SGridLib::IsRowBelowView(1, 4, g));
    EXPECT_TRUE(SGridLib::IsCellPartlyVisible(1, 4, g));
    EXPECT_FALSE(SGridLib::IsCellPartlyVisible(1, 5, g));
    EXPECT_FALSE(SGridLib::RowsFillClientHeight(g));
    // One pixel less than the 100 that the heading and three rows take with their lines; this
    // counts as filled, while 116 with its cut-off row did not.
    g.SetClientSize(316, 99);
    EXPECT_TRUE(SGridLib::RowsFillClientHeight(g));
}

TEST_F(GridLibViewTest, MakeCellVisibleScrollsJustEnough)
{
    SGridLib::MakeCellVisible(1, 2, g);
    EXPECT_EQ(g.TopRow(), 1);
    // Three rows fit, so row 10 becomes the last one shown and 10 - 3 + 1 = 8 the top. Going back
    // up to row 5 makes that row the top instead.
    SGridLib::MakeCellVisible(1, 10, g);
    EXPECT_EQ(g.TopRow(), 8);
    SGridLib::MakeCellVisible(1, 5, g);
    EXPECT_EQ(g.TopRow(), 5);
    // Row 500 is past the last row, 100, and the view stays where it was.
    SGridLib::MakeCellVisible(9, 500, g);
    EXPECT_EQ(g.TopRow(), 5);
}

TEST_F(GridLibViewTest, CenterRowInView)
{
    EXPECT_TRUE(SGridLib::CenterRowInView(50, g));
    EXPECT_EQ(g.TopRow(), 49); // rows 49, 50, 51
    EXPECT_TRUE(SGridLib::CenterRowInView(100, g));
    EXPECT_EQ(g.TopRow(), 98); // filled above the last row
    // Row 1 can't be centred because no scrollable row stands above it, so the top stays at 1.
    // Rows 0, the heading, and 101, one past the end, are refused with false.
    EXPECT_TRUE(SGridLib::CenterRowInView(1, g));
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_FALSE(SGridLib::CenterRowInView(0, g));
    EXPECT_FALSE(SGridLib::CenterRowInView(101, g));
    // Below the heading 275 pixels are left, 11 rows of 25. With row 100 at the bottom the top is
    // 100 - 11 + 1 = 90.
    g.SetClientSize(316, 300); // 11 rows fit
    SGridLib::CenterRowInView(100, g);
    EXPECT_EQ(g.TopRow(), 90);
    EXPECT_EQ(g.TopRow() + g.VisibleRowCount() - 1, 100);
}

TEST(GridSizeMaps, ColumnsInsertedKeepTheirRecordedWidths)
{
    auto g = MakeGrid(6, 2);
    for (int c = 0; c < 6; ++c)
        g->SetColWidths(c, 10 * (c + 1));
    TZor_ColWidthMap map;
    // The widths must be recorded before the columns change, since Restore compares the recorded
    // state with the grid as it is then.
    map.Capture(*g);
    SGridLib::InsertColumns(2, 3, *g);
    // Restore is told only the position; the number of columns follows from 6 recorded against 8
    // present. The two new columns have the width 64 and the old 3 to 5 get their 40, 50 and 60
    // back.
    map.Restore(3, *g);
    std::vector<int> widths;
    for (int c = 0; c < g->ColCount(); ++c)
        widths.push_back(g->ColWidths(c));
    EXPECT_EQ(widths, (std::vector<int>{10, 20, 30, 64, 64, 40, 50, 60}));
    EXPECT_EQ(g->Cells(5, 1), QStringLiteral("3.1"));

    // A new capture replaces the old record. With 8 recorded and 7 present, the column deleted at
    // 1 takes its width 20 with it.
    map.Capture(*g);
    SGridLib::DeleteColumn(1, *g);
    map.Restore(1, *g);
    widths.clear();
    for (int c = 0; c < g->ColCount(); ++c)
        widths.push_back(g->ColWidths(c));
    EXPECT_EQ(widths, (std::vector<int>{10, 30, 64, 64, 40, 50, 60}));
}

TEST(GridSizeMaps, RowsDeletedGiveTheirHeightsOn)
{
    auto g = MakeGrid(2, 6);
    for (int r = 0; r < 6; ++r)
        g->SetRowHeights(r, 20 + r);
    TZor_RowHeightMap map;
    map.Capture(*g);
    SGridLib::DeleteRows(2, 2, *g);
    // The heights 22 and 23 of the deleted rows are dropped, and the rows that moved up to 2 and 3
    // get their own 24 and 25.
    map.Restore(2, *g);
    std::vector<int> heights;
    for (int r = 0; r < g->RowCount(); ++r)
        heights.push_back(g->RowHeights(r));
    EXPECT_EQ(heights, (std::vector<int>{20, 21, 24, 25}));
}

TEST(GridSizeMaps, RestoreIgnoresPositionsOutsideTheChange)
{
    auto g = MakeGrid(2, 4);
    g->SetRowHeights(3, 40);
    TZor_RowHeightMap map;
    map.Restore(1, *g); // nothing recorded
    map.Capture(*g);
    EXPECT_EQ(map.Count(), 4);
    g->SetRowCount(6);
    g->SetRowHeights(3, 99);
    // Row 3 was recorded at 40 and then set to 99, so a restore that wrongly took effect could
    // show as 40.
    map.Restore(6, *g); // beyond the rows inserted
    map.Restore(-1, *g);
    EXPECT_EQ(g->RowHeights(3), 99);
    g->SetRowCount(2);
    map.Restore(3, *g); // beyond the rows left
    EXPECT_EQ(g->RowHeights(1), 24);

    int seen = 0;
    // Next takes no argument: the map itself holds the place, so only one walk can be under way at
    // a time. Items come in index order, and the refused restores have left all four.
    for (auto *item = map.First(); item; item = map.Next())
        EXPECT_EQ(item->Index, seen++);
    EXPECT_EQ(seen, 4);
    map.Clear();
    EXPECT_EQ(map.First(), nullptr);
}
