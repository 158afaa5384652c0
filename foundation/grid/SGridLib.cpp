/*
 * Edits columns and rows, tests visibility, scrolls and sorts on a string grid, and keeps no state
 * of its own between calls. The structural routines check or trim their arguments and then pass
 * the change to the grid; a deletion that would leave no non-fixed column or row does nothing. The
 * visibility and scrolling routines share the helpers of the unnamed namespace, which add up cell
 * sizes and grid lines in pixels, and scrolling ends in the grid's SetTopRow and SetLeftCol.
 * Sorting exchanges whole rows in place while the grid's notifications are held back.
 */
#include "SGridLib.h"

namespace {

int FixedRowsHeight(const TZor_ExtStringGrid &g)
{
    int h = 0;
    for (int i = 0; i < g.FixedRows(); ++i)
        h += g.RowHeights(i) + g.HorzLineWidth(true);
    return h;
}

int FixedColsWidth(const TZor_ExtStringGrid &g)
{
    int w = 0;
    for (int i = 0; i < g.FixedCols(); ++i)
        w += g.ColWidths(i) + g.VertLineWidth(true);
    return w;
}

int RowExtent(const TZor_ExtStringGrid &g, int row)
{
    return g.RowHeights(row) + g.HorzLineWidth(false);
}

int ColExtent(const TZor_ExtStringGrid &g, int col)
{
    return g.ColWidths(col) + g.VertLineWidth(false);
}

// Fixed rows plus the fully visible rows, each with its grid line.
int VisibleRowsHeight(const TZor_ExtStringGrid &g)
{
    int h = FixedRowsHeight(g);
    for (int i = g.TopRow(); i < g.TopRow() + g.VisibleRowCount(); ++i)
        h += RowExtent(g, i);
    return h;
}

int VisibleColsWidth(const TZor_ExtStringGrid &g)
{
    int w = FixedColsWidth(g);
    for (int i = g.LeftCol(); i < g.LeftCol() + g.VisibleColCount(); ++i)
        w += ColExtent(g, i);
    return w;
}

// The grid counts at least one visible row, so the top row passes even when it is taller than the
// client area. Fixed rows lie above TopRow and do not pass.
bool IsFullyVisibleRow(const TZor_ExtStringGrid &g, int row)
{
    return row >= g.TopRow() && row <= g.TopRow() + g.VisibleRowCount() - 1;
}

bool IsFullyVisibleCol(const TZor_ExtStringGrid &g, int col)
{
    return col >= g.LeftCol() && col <= g.LeftCol() + g.VisibleColCount() - 1;
}

// Recurses into the left part and loops on with the right one. Equal texts may change places, so
// the sort is not stable. Texts c, a, b in rows 1 to 3: the pivot a swaps rows 1 and 2, then rows
// 2 to 3 with pivot c swap as well, which gives a, b, c.
void QuickSort(TZor_ExtStringGrid &g, int col, int lo, int hi, const SGridLib::TCompareTexts &cmp)
{
    while (lo < hi) {
        int i = lo;
        int j = hi;
        // A copy of the text rather than a row index, because the exchanges below may move the
        // middle row during the pass.
        const QString pivot = g.Cells(col, (lo + hi) / 2);
        do {
            // The bounds only matter for a compare routine that is not a
            // consistent order.
            while (i < hi && cmp(g.Cells(col, i), pivot) < 0)
                ++i;
            while (j > lo && cmp(g.Cells(col, j), pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    g.ExchangeRows(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j)
            QuickSort(g, col, lo, j, cmp);
        lo = i;
    }
}

class TUpdateGuard {
public:
    explicit TUpdateGuard(TZor_ExtStringGrid &g) : m_g(g) { m_g.BeginUpdate(); }
    ~TUpdateGuard() { m_g.EndUpdate(); }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    TUpdateGuard(const TUpdateGuard &) = delete;
    TUpdateGuard &operator=(const TUpdateGuard &) = delete;

private:
    TZor_ExtStringGrid &m_g;
};

} // namespace

namespace SGridLib {

void DeleteColumn(int col, TZor_ExtStringGrid &grid)
{
    // With 2 columns, 1 of them fixed, 2 - 1 <= 1 holds and the last non-fixed column stays.
    if (col < grid.FixedCols() || col >= grid.ColCount()
        || grid.ColCount() - grid.FixedCols() <= 1)
        return;
    grid.DeleteColsAt(col, 1);
}

void DeleteRows(int count, int row, TZor_ExtStringGrid &grid)
{
    if (row < grid.FixedRows() || row >= grid.RowCount() || count <= 0)
        return;
    if (row + count > grid.RowCount())
        count = grid.RowCount() - row;
    // After the cut above this holds only when row is the first non-fixed row: with 10 rows, 1
    // fixed, a count of 9 from row 1 deletes nothing, while 8 leaves one row.
    if (count >= grid.RowCount() - grid.FixedRows())
        return;
    grid.DeleteRowsAt(row, count);
}

void InsertColumns(int count, int col, TZor_ExtStringGrid &grid)
{
    if (count <= 0 || col < grid.FixedCols() || col > grid.ColCount() - 1)
        return;
    if (count >= grid.ColCount() + count - grid.FixedCols()) {
        grid.SetColCount(grid.ColCount() + count);
        return;
    }
    grid.InsertColsAt(col, count);
}

void InsertRows(int count, int row, TZor_ExtStringGrid &grid)
{
    if (count <= 0 || row < grid.FixedRows() || row > grid.RowCount() - 1)
        return;
    if (count >= grid.RowCount() + count - grid.FixedRows()) {
        grid.SetRowCount(grid.RowCount() + count);
        return;
    }
    grid.InsertRowsAt(row, count);
}

bool IsCellVisible(int col, int row, const TZor_ExtStringGrid &grid)
{
    return IsFullyVisibleRow(grid, row) && IsFullyVisibleCol(grid, col);
}

bool IsRowBelowView(int col, int row, const TZor_ExtStringGrid &grid)
{
    return grid.IsValidCell(col, row) && row == grid.TopRow() + grid.VisibleRowCount();
}

bool IsCellPartlyVisible(int col, int row, const TZor_ExtStringGrid &grid)
{
    // The column after the fully visible ones shows in part when the columns reach the right edge
    // and the full ones leave pixels free: a client width of 100 with 90 taken shows 10 pixels of
    // it.
    const bool partCol = col == grid.LeftCol() + grid.VisibleColCount()
                         && grid.GridWidth() >= grid.ClientWidth()
                         && VisibleColsWidth(grid) < grid.ClientWidth();
    const bool partRow = row == grid.TopRow() + grid.VisibleRowCount()
                         && grid.GridHeight() >= grid.ClientHeight()
                         && VisibleRowsHeight(grid) < grid.ClientHeight();
    // The corner cell is in neither a fully visible row nor a fully visible column, so both tests
    // below would turn it down.
    if (partCol && partRow)
        return true;
    if (partRow && IsFullyVisibleCol(grid, col))
        return true;
    return partCol && IsFullyVisibleRow(grid, row);
}

bool RowsFillClientHeight(const TZor_ExtStringGrid &grid)
{
    return VisibleRowsHeight(grid) == grid.ClientHeight() + 1;
}

void MakeCellVisible(int col, int row, TZor_ExtStringGrid &grid)
{
    if (!grid.IsValidCell(col, row) || IsCellVisible(col, row, grid))
        return;
    if (row < grid.TopRow()) {
        grid.SetTopRow(row);
    } else if (row > grid.TopRow() + grid.VisibleRowCount() - 1) {
        const int avail = grid.GridHeight() - FixedRowsHeight(grid);
        int top = row;
        int sum = 0;
        // Walks up from the wanted row while the rows still fit, so that it ends up last in view.
        // With 60 available and rows of 21 the sums are 21, 42 and 63, and top becomes row - 1. A
        // row that does not fit by itself becomes the top row.
        for (int r = row; r >= grid.FixedRows(); --r) {
            sum += RowExtent(grid, r);
            if (sum > avail)
                break;
            top = r;
        }
        grid.SetTopRow(top);
    }
    if (col < grid.LeftCol()) {
        grid.SetLeftCol(col);
    } else if (col > grid.LeftCol() + grid.VisibleColCount() - 1) {
        const int avail = grid.GridWidth() - FixedColsWidth(grid);
        int left = col;
        int sum = 0;
        for (int c = col; c >= grid.FixedCols(); --c) {
            sum += ColExtent(grid, c);
            if (sum > avail)
                break;
            left = c;
        }
        grid.SetLeftCol(left);
    }
}

bool CenterRowInView(int row, TZor_ExtStringGrid &grid)
{
    if (row < grid.FixedRows() || row >= grid.RowCount())
        return false;
    const int clientHeight = grid.ClientHeight();
    const int fixed = FixedRowsHeight(grid);
    const int own = RowExtent(grid, row);
    // A client height of 200, fixed rows of 21 and a row of 21 leave 158, so half is 79 and three
    // rows of 21 fit above. A row larger than the view gives a half of zero or less and becomes
    // the top row itself.
    const int half = (clientHeight - fixed - own) / 2;

    // Rows above and below the row that fit into half of the rest.
    int above = 0;
    int top = row;
    for (int r = row - 1; r >= grid.FixedRows() && above < half; --r) {
        if (above + RowExtent(grid, r) > half)
            break;
        above += RowExtent(grid, r);
        top = r;
    }
    int below = 0;
    int bottom = row;
    for (int r = row + 1; r < grid.RowCount() && below < half; ++r) {
        if (below + RowExtent(grid, r) > half)
            break;
        below += RowExtent(grid, r);
        bottom = r;
    }

    // Near the end the view is filled upwards.
    if (bottom == grid.RowCount() - 1 && top != grid.FixedRows() && clientHeight > 0) {
        // The rows below ended early, so the space they left free goes to further rows above, up
        // to the client height.
        int total = fixed + above + own + below;
        for (int r = top - 1; r >= grid.FixedRows() && total < clientHeight; --r) {
            total += RowExtent(grid, r);
            if (total > clientHeight)
                break;
            top = r;
        }
    }
    grid.SetTopRow(top);
    return true;
}

void SortRows(int col, int fromRow, int toRow, bool ascending, const TCompareTexts &compare,
              TZor_ExtStringGrid &grid)
{
    if (!compare || col < 0 || col >= grid.ColCount() || fromRow < 0 || toRow >= grid.RowCount()
        || fromRow >= toRow)
        return;
    TUpdateGuard guard(grid);
    QuickSort(grid, col, fromRow, toRow, compare);
    // Reversing the sorted range also turns round the order of rows with equal texts.
    if (!ascending) {
        for (int i = fromRow, j = toRow; i < j; ++i, --j)
            grid.ExchangeRows(i, j);
    }
}

} // namespace SGridLib
