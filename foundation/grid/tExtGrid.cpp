// The grid's store: counts, cells, objects, sizes, the current cell, the
// scroll position and the geometry of the client area.
#include "tExtGrid.h"

#include <QGuiApplication>
#include <QClipboard>
#include <climits>

TZor_ExtStringGrid::TZor_ExtStringGrid(std::shared_ptr<ITextMetrics> metrics)
    : m_metrics(metrics ? std::move(metrics) : TextMetrics::Default())
{
    // Sets up the rule that each structural change has to keep: each row holds m_colCount cells,
    // m_colWidths has m_colCount entries and m_rowHeights has one entry per row. The accessors
    // check an index against the counts alone and then use it on all of these.
    m_rows.resize(5);
    for (auto &r : m_rows)
        r.resize(static_cast<size_t>(m_colCount));
    m_colWidths.assign(static_cast<size_t>(m_colCount), m_defaultColWidth);
    m_rowHeights.assign(m_rows.size(), m_defaultRowHeight);
}

TZor_ExtStringGrid::~TZor_ExtStringGrid()
{
    // The last call to the view, made while the members of the grid still exist, so that the view
    // can let go of it.
    if (m_view)
        m_view->GridDestroyed();
}

// --- Notifications -----------------------------------------------------------

void TZor_ExtStringGrid::NotifyPaint()
{
    // Inside an update bracket only a flag is set; the outermost EndUpdate then makes one call to
    // the view for all the changes.
    if (m_updateCount > 0) {
        m_pendingPaint = true;
        return;
    }
    if (m_view)
        m_view->GridInvalidated();
}

void TZor_ExtStringGrid::NotifyLayout()
{
    if (m_updateCount > 0) {
        m_pendingLayout = true;
        return;
    }
    if (m_view)
        m_view->GridLayoutChanged();
}

void TZor_ExtStringGrid::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count does not fall below
    // zero.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount > 0)
        return;
    // The flags are reset before the view is called, so that an update bracket opened from within
    // that call starts with clear flags. A pending layout change takes the place of the paint;
    // without one the view is invalidated, even if nothing was flagged.
    const bool layout = m_pendingLayout;
    m_pendingLayout = m_pendingPaint = false;
    if (m_view) {
        if (layout)
            m_view->GridLayoutChanged();
        else
            m_view->GridInvalidated();
    }
}

void TZor_ExtStringGrid::Update()
{
    NotifyPaint();
}

void TZor_ExtStringGrid::Invalidate()
{
    NotifyPaint();
}

// --- Counts ------------------------------------------------------------------

void TZor_ExtStringGrid::SetColCount(int value)
{
    value = std::max(value, 1);
    if (value == m_colCount)
        return;
    // Keeps at least one non-fixed column: 3 fixed columns and a new count of 2 leave 1 fixed.
    // ClampCurrent relies on this, since std::clamp needs a lower bound that is not above the
    // upper one.
    if (m_fixedCols >= value)
        m_fixedCols = value - 1;
    for (auto &r : m_rows)
        r.resize(static_cast<size_t>(value));
    // Columns that remain keep their widths; only those added at the end get the default.
    m_colWidths.resize(static_cast<size_t>(value), m_defaultColWidth);
    m_colCount = value;
    AfterStructureChange();
}

void TZor_ExtStringGrid::SetRowCount(int value)
{
    value = std::max(value, 1);
    if (value == RowCount())
        return;
    if (m_fixedRows >= value)
        m_fixedRows = value - 1;
    const size_t old = m_rows.size();
    m_rows.resize(static_cast<size_t>(value));
    // Rows added by resize start without cells and must be brought to m_colCount cells before
    // anything reads them.
    for (size_t i = old; i < m_rows.size(); ++i)
        m_rows[i].resize(static_cast<size_t>(m_colCount));
    m_rowHeights.resize(static_cast<size_t>(value), m_defaultRowHeight);
    AfterStructureChange();
}

void TZor_ExtStringGrid::SetFixedCols(int value)
{
    // A value that leaves no non-fixed column is refused and not trimmed, unlike in SetColCount.
    if (value < 0 || value >= m_colCount || value == m_fixedCols)
        return;
    m_fixedCols = value;
    AfterStructureChange();
}

void TZor_ExtStringGrid::SetFixedRows(int value)
{
    if (value < 0 || value >= RowCount() || value == m_fixedRows)
        return;
    m_fixedRows = value;
    AfterStructureChange();
}

void TZor_ExtStringGrid::ClampCurrent()
{
    // With 5 columns, 1 of them fixed, X is brought into 1 to 4. The current cell, the anchor and
    // the scroll position all have to lie in the non-fixed part.
    auto clampCoord = [this](TGridCoord &c) {
        c.X = std::clamp(c.X, m_fixedCols, m_colCount - 1);
        c.Y = std::clamp(c.Y, m_fixedRows, RowCount() - 1);
    };
    clampCoord(m_current);
    clampCoord(m_anchor);
    clampCoord(m_topLeft);
}

// Common end of inserting, deleting, moving and changing counts. Cells, sizes and counts must
// agree again before the call, because it reads cells and calls the editor and the view.
void TZor_ExtStringGrid::AfterStructureChange()
{
    ++m_structureRevision;
    ClampCurrent();
    // Another cell may have come to lie at the editor's position. If that is still the current
    // cell, the editor takes over its text; an editor left at some other cell is hidden.
    if (m_editor && m_editor->Visible()) {
        if (m_editor->m_col == m_current.X && m_editor->m_row == m_current.Y)
            m_editor->SyncFromCell(Cells(m_current.X, m_current.Y));
        else
            m_editor->Hide();
    }
    // Comes after the clamping, so that the editor is matched with the cell that is current now.
    UpdateEdit();
    NotifyLayout();
}

// --- Cells -------------------------------------------------------------------

QString TZor_ExtStringGrid::Cells(int col, int row) const
{
    // Outside the grid the result is an empty text, so an empty result does not show that the cell
    // exists.
    if (!IsValidCell(col, row))
        return QString();
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].Text;
}

void TZor_ExtStringGrid::StoreCellText(int col, int row, const QString &text, bool fromEditor)
{
    if (!IsValidCell(col, row))
        return;
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].Text = text;
    // Text that came from the editor is not sent back to it; any other change of the edited cell
    // has to reach the editor, or it would go on showing the old text.
    if (!fromEditor && m_editor && m_editor->m_col == col && m_editor->m_row == row)
        m_editor->SyncFromCell(text);
    NotifyPaint();
}

void TZor_ExtStringGrid::SetCells(int col, int row, const QString &text)
{
    StoreCellText(col, row, text, false);
}

TGridCellObject *TZor_ExtStringGrid::Objects(int col, int row) const
{
    if (!IsValidCell(col, row))
        return nullptr;
    // The cell keeps ownership. The pointer is good only until the object is replaced or taken, or
    // its row or column is deleted.
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].Object.get();
}

void TZor_ExtStringGrid::SetObjects(int col, int row, std::unique_ptr<TGridCellObject> object)
{
    if (!IsValidCell(col, row))
        return; // the object is freed here
    // The assignment destroys the object the cell held before; use TakeObject first to keep it.
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].Object = std::move(object);
}

std::unique_ptr<TGridCellObject> TZor_ExtStringGrid::TakeObject(int col, int row)
{
    if (!IsValidCell(col, row))
        return nullptr;
    // Ownership passes to the caller and the cell is left without an object.
    return std::move(m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].Object);
}

QStringList TZor_ExtStringGrid::Rows(int row) const
{
    // The list is a copy: changing it does not change the grid.
    QStringList list;
    if (row < 0 || row >= RowCount())
        return list;
    for (const auto &cell : m_rows[static_cast<size_t>(row)])
        list << cell.Text;
    return list;
}

QStringList TZor_ExtStringGrid::Cols(int col) const
{
    QStringList list;
    if (col < 0 || col >= m_colCount)
        return list;
    for (const auto &r : m_rows)
        list << r[static_cast<size_t>(col)].Text;
    return list;
}

// --- Structure -----------------------------------------------------------------

void TZor_ExtStringGrid::InsertRowsAt(int row, int count)
{
    // A row equal to RowCount() is allowed and appends.
    if (count <= 0 || row < 0 || row > RowCount())
        return;
    // The new rows are built apart and moved in, because cells own their objects through
    // unique_ptr and cannot be copied.
    std::vector<TRowCells> fresh(static_cast<size_t>(count));
    for (auto &r : fresh)
        r.resize(static_cast<size_t>(m_colCount));
    m_rows.insert(m_rows.begin() + row, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    // Heights are added at the end and not at row. After inserting 2 rows at row 1 of 5, indexes 0
    // to 4 keep their heights and 5 and 6 get the default.
    m_rowHeights.resize(m_rows.size(), m_defaultRowHeight);
    AfterStructureChange();
}

void TZor_ExtStringGrid::DeleteRowsAt(int row, int count)
{
    // A range reaching past the last row is refused, not cut. With 5 rows, 1 fixed, at most 3 can
    // go, since 5 - 4 <= 1 is refused.
    if (count <= 0 || row < 0 || row + count > RowCount() || RowCount() - count <= m_fixedRows)
        return;
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    // Drops the heights at the end, not those of the deleted rows, so the rows that moved up take
    // the heights of their new indexes.
    m_rowHeights.resize(m_rows.size());
    AfterStructureChange();
}

void TZor_ExtStringGrid::InsertColsAt(int col, int count)
{
    if (count <= 0 || col < 0 || col > m_colCount)
        return;
    for (auto &r : m_rows) {
        // Each row needs cells of its own, since they are moved into it; one shared set would be
        // empty after the first row.
        std::vector<TCell> fresh(static_cast<size_t>(count));
        r.insert(r.begin() + col, std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
    }
    // The count is raised before the widths are resized, because their new length is taken from
    // it.
    m_colCount += count;
    m_colWidths.resize(static_cast<size_t>(m_colCount), m_defaultColWidth);
    AfterStructureChange();
}

void TZor_ExtStringGrid::DeleteColsAt(int col, int count)
{
    if (count <= 0 || col < 0 || col + count > m_colCount || m_colCount - count <= m_fixedCols)
        return;
    for (auto &r : m_rows)
        r.erase(r.begin() + col, r.begin() + col + count);
    m_colCount -= count;
    m_colWidths.resize(static_cast<size_t>(m_colCount));
    AfterStructureChange();
}

void TZor_ExtStringGrid::ExchangeRows(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= RowCount() || b >= RowCount())
        return;
    // Only the cells with their objects change places; the heights, the current cell and the
    // selection stay at their indexes.
    std::swap(m_rows[static_cast<size_t>(a)], m_rows[static_cast<size_t>(b)]);
    ++m_structureRevision;
    // The editor stays at its index too, so it has to show the text that has just arrived there.
    if (m_editor && (m_editor->m_row == a || m_editor->m_row == b))
        m_editor->SyncFromCell(Cells(m_editor->m_col, m_editor->m_row));
    NotifyPaint();
}

namespace {

// Index of an item after the item at from was taken out and put in at to.
int MovedIndex(int index, int from, int to)
{
    if (index == from)
        return to;
    // Moving from 1 to 3 closes the gap: the items at 2 and 3 become 1 and 2.
    if (from < to && index > from && index <= to)
        return index - 1;
    // Moving from 3 to 1 makes room: the items at 1 and 2 become 2 and 3.
    if (to < from && index >= to && index < from)
        return index + 1;
    return index;
}

template <class V>
void MoveItem(V &v, int from, int to)
{
    auto item = std::move(v[static_cast<size_t>(from)]);
    v.erase(v.begin() + from);
    // Because the item was taken out first, to is its final index: a b c d with from 1 and to 3
    // becomes a c d and then a c d b.
    v.insert(v.begin() + to, std::move(item));
}

} // namespace

void TZor_ExtStringGrid::MoveColumn(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= m_colCount
        || toIndex >= m_colCount)
        return;
    for (auto &r : m_rows)
        MoveItem(r, fromIndex, toIndex);
    // Unlike inserting and deleting, a move takes the width along with the column.
    MoveItem(m_colWidths, fromIndex, toIndex);
    // The current cell and the anchor follow their contents. If that puts them among the fixed
    // columns, AfterStructureChange brings them back.
    m_current.X = MovedIndex(m_current.X, fromIndex, toIndex);
    m_anchor.X = MovedIndex(m_anchor.X, fromIndex, toIndex);
    // Must come before AfterStructureChange, which compares the editor's position with the current
    // cell and would otherwise hide an editor whose cell has only moved.
    if (m_editor && m_editor->Visible())
        m_editor->m_col = MovedIndex(m_editor->m_col, fromIndex, toIndex);
    AfterStructureChange();
    // Called last, when cells, widths and positions agree again and the handler can use the grid.
    if (OnColumnMoved)
        OnColumnMoved(*this, fromIndex, toIndex);
}

void TZor_ExtStringGrid::MoveRow(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= RowCount()
        || toIndex >= RowCount())
        return;
    MoveItem(m_rows, fromIndex, toIndex);
    MoveItem(m_rowHeights, fromIndex, toIndex);
    m_current.Y = MovedIndex(m_current.Y, fromIndex, toIndex);
    m_anchor.Y = MovedIndex(m_anchor.Y, fromIndex, toIndex);
    if (m_editor && m_editor->Visible())
        m_editor->m_row = MovedIndex(m_editor->m_row, fromIndex, toIndex);
    AfterStructureChange();
    if (OnRowMoved)
        OnRowMoved(*this, fromIndex, toIndex);
}

// --- Sizes ---------------------------------------------------------------------

int TZor_ExtStringGrid::ColWidths(int col) const
{
    // A width of 0 outside the grid adds nothing to a sum of widths.
    if (col < 0 || col >= m_colCount)
        return 0;
    return m_colWidths[static_cast<size_t>(col)];
}

void TZor_ExtStringGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= m_colCount)
        return;
    width = std::max(width, 0);
    if (m_colWidths[static_cast<size_t>(col)] == width)
        return;
    m_colWidths[static_cast<size_t>(col)] = width;
    NotifyLayout();
}

int TZor_ExtStringGrid::RowHeights(int row) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    return m_rowHeights[static_cast<size_t>(row)];
}

void TZor_ExtStringGrid::SetRowHeights(int row, int height)
{
    if (row < 0 || row >= RowCount())
        return;
    height = std::max(height, 0);
    if (m_rowHeights[static_cast<size_t>(row)] == height)
        return;
    m_rowHeights[static_cast<size_t>(row)] = height;
    NotifyLayout();
}

void TZor_ExtStringGrid::SetDefaultColWidth(int value)
{
    m_defaultColWidth = std::max(value, 0);
    // Every column takes the new default; widths set one by one are lost.
    std::fill(m_colWidths.begin(), m_colWidths.end(), m_defaultColWidth);
    NotifyLayout();
}

void TZor_ExtStringGrid::SetDefaultRowHeight(int value)
{
    m_defaultRowHeight = std::max(value, 0);
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), m_defaultRowHeight);
    NotifyLayout();
}

void TZor_ExtStringGrid::SetGridLineWidth(int value)
{
    m_gridLineWidth = std::max(value, 0);
    NotifyLayout();
}

// --- Current cell and selection ---------------------------------------------------

bool TZor_ExtStringGrid::SetCurrent(int col, int row)
{
    if (!IsValidCell(col, row) || col < m_fixedCols || row < m_fixedRows)
        return false;
    // The result tells whether the cell changed, so asking for the cell that is already current
    // gives false, and OnSelectCell is not called.
    if (col == m_current.X && row == m_current.Y)
        return false;
    return MoveCurrent(col, row, true, true);
}

bool TZor_ExtStringGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show)
{
    // The handler can refuse the move by clearing canSelect; in that case the current cell, the
    // anchor and the scroll position are left alone here.
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(*this, col, row, canSelect);
    if (!canSelect)
        return false;
    // The handler may have changed the grid.
    if (!IsValidCell(col, row) || col < m_fixedCols || row < m_fixedRows)
        return false;
    m_current = {col, row};
    // Moving to another cell ends editing unless goAlwaysShowEditor is set; UpdateEdit below then
    // hides the editor.
    if (!(m_options & goAlwaysShowEditor))
        m_editorMode = false;
    // Without range selection the anchor has to follow, or Selection would reach back to the
    // previous cell.
    if (moveAnchor || !(m_options & goRangeSelect))
        m_anchor = m_current;
    // Current cell and anchor go to the two ends of the row, whichever column was asked for.
    if (m_options & goRowSelect) {
        m_anchor.X = m_colCount - 1;
        m_current.X = m_fixedCols;
    }
    // Uses m_current and not the arguments, because row selection may just have replaced the
    // column.
    if (show)
        ClampInView(m_current.X, m_current.Y);
    UpdateEdit();
    NotifyPaint();
    return true;
}

TGridRect TZor_ExtStringGrid::Selection() const
{
    TGridRect r;
    // The anchor may lie on any side of the current cell: anchor (4, 2) and current cell (1, 5)
    // give columns 1 to 4 and rows 2 to 5.
    r.Left = std::min(m_anchor.X, m_current.X);
    r.Right = std::max(m_anchor.X, m_current.X);
    r.Top = std::min(m_anchor.Y, m_current.Y);
    r.Bottom = std::max(m_anchor.Y, m_current.Y);
    if (m_options & goRowSelect) {
        r.Left = m_fixedCols;
        r.Right = m_colCount - 1;
    }
    return r;
}

bool TZor_ExtStringGrid::SetSelection(const TGridRect &rect)
{
    if (!IsValidCell(rect.Left, rect.Top) || !IsValidCell(rect.Right, rect.Bottom)
        || rect.Left < m_fixedCols || rect.Top < m_fixedRows || rect.Left > rect.Right
        || rect.Top > rect.Bottom)
        return false;
    // The move goes through MoveCurrent so that OnSelectCell can refuse it. When the corner is
    // already current, the handler is not asked.
    if (rect.Left != m_current.X || rect.Top != m_current.Y) {
        if (!MoveCurrent(rect.Left, rect.Top, true, true))
            return false;
    }
    // Must follow MoveCurrent, which puts the anchor on the current cell. Without goRangeSelect
    // only the top left cell is selected, and the result is still true.
    if (m_options & goRangeSelect)
        m_anchor = {rect.Right, rect.Bottom};
    NotifyPaint();
    return true;
}

// --- Geometry ------------------------------------------------------------------------

int TZor_ExtStringGrid::VertLineWidth(bool fixed) const
{
    // A line that is switched off takes up no room, so sums of sizes need no case for it.
    return (m_options & (fixed ? goFixedVertLine : goVertLine)) ? m_gridLineWidth : 0;
}

int TZor_ExtStringGrid::HorzLineWidth(bool fixed) const
{
    return (m_options & (fixed ? goFixedHorzLine : goHorzLine)) ? m_gridLineWidth : 0;
}

void TZor_ExtStringGrid::SetClientSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_clientWidth && height == m_clientHeight)
        return;
    // Has to be found out before the new size is stored, since what is in view depends on the
    // size.
    const bool currentInView = IsCurrentInView();
    m_clientWidth = width;
    m_clientHeight = height;
    // More room shows more of the grid rather than blank space past its
    // last row or column; the current cell stays in view when it was.
    SetTopLeft(std::min(m_topLeft.X, MaxLeftCol()), std::min(m_topLeft.Y, MaxTopRow()));
    // A smaller client area can push the current cell out of view at the right or bottom.
    if (currentInView)
        ClampInView(m_current.X, m_current.Y);
    NotifyLayout();
}

bool TZor_ExtStringGrid::IsCurrentInView() const
{
    return m_current.Y >= m_topLeft.Y && m_current.Y <= LastFullVisibleRow() && m_current.X >= m_topLeft.X
           && m_current.X <= LastFullVisibleCol();
}

void TZor_ExtStringGrid::PlaceCurrentInView()
{
    // Makes the current cell the last fully visible one in both directions, as far as the cells
    // before it allow, even if it was in view already.
    SetTopLeft(LeftColShowingLast(m_current.X), TopRowShowingLast(m_current.Y));
}

int TZor_ExtStringGrid::LastFullVisibleRow() const
{
    int y = 0;
    for (int i = 0; i < m_fixedRows; ++i)
        y += RowHeights(i) + HorzLineWidth(true);
    // A cell counts as fully visible when only its grid line is cut off.
    const int lw = HorzLineWidth(false);
    // Starting from the top row keeps VisibleRowCount at 1 or more, even when that row does not
    // fit.
    int last = m_topLeft.Y;
    for (int i = m_topLeft.Y; i < RowCount(); ++i) {
        y += RowHeights(i) + lw;
        // With a client height of 99 and four rows of 24 with lines of 1, the fourth row ends at
        // 100. That is within 99 + 1, so it counts as fully visible.
        if (y > m_clientHeight + lw)
            break;
        last = i;
    }
    return last;
}

// Works as LastFullVisibleRow does, across the columns; a change to one needs the same change in
// the other, or the two directions scroll differently.
int TZor_ExtStringGrid::LastFullVisibleCol() const
{
    int x = 0;
    for (int i = 0; i < m_fixedCols; ++i)
        x += ColWidths(i) + VertLineWidth(true);
    const int lw = VertLineWidth(false);
    int last = m_topLeft.X;
    for (int i = m_topLeft.X; i < m_colCount; ++i) {
        x += ColWidths(i) + lw;
        if (x > m_clientWidth + lw)
            break;
        last = i;
    }
    return last;
}

int TZor_ExtStringGrid::VisibleRowCount() const
{
    return LastFullVisibleRow() - m_topLeft.Y + 1;
}

int TZor_ExtStringGrid::VisibleColCount() const
{
    return LastFullVisibleCol() - m_topLeft.X + 1;
}

int TZor_ExtStringGrid::GridHeight() const
{
    int y = 0;
    for (int i = 0; i < m_fixedRows; ++i)
        y += RowHeights(i) + HorzLineWidth(true);
    const int lw = HorzLineWidth(false);
    for (int i = m_topLeft.Y; i < RowCount() && y <= m_clientHeight + lw; ++i)
        y += RowHeights(i) + lw;
    // Rows that run past the view give the client height; otherwise the result is where the last
    // row ends. That may exceed the client height by the width of one line: a sum of 101 is
    // returned for a client height of 100 and lines of 1.
    return y > m_clientHeight + lw ? m_clientHeight : y;
}

int TZor_ExtStringGrid::GridWidth() const
{
    int x = 0;
    for (int i = 0; i < m_fixedCols; ++i)
        x += ColWidths(i) + VertLineWidth(true);
    const int lw = VertLineWidth(false);
    for (int i = m_topLeft.X; i < m_colCount && x <= m_clientWidth + lw; ++i)
        x += ColWidths(i) + lw;
    return x > m_clientWidth + lw ? m_clientWidth : x;
}

// Finds the top row with which the given row is the last one fully in view. A client height of
// 100, fixed rows of 21 and lines of 1 leave 80; rows of 21 add up to 21, 42, 63 and 84, so the
// result is row - 2.
int TZor_ExtStringGrid::TopRowShowingLast(int row) const
{
    int fixed = 0;
    for (int i = 0; i < m_fixedRows; ++i)
        fixed += RowHeights(i) + HorzLineWidth(true);
    const int lw = HorzLineWidth(false);
    const int avail = m_clientHeight + lw - fixed;
    int sum = 0;
    // A row that does not fit by itself becomes the top row, so its upper part is shown.
    int top = row;
    for (int i = row; i >= m_fixedRows; --i) {
        sum += RowHeights(i) + lw;
        if (sum > avail)
            break;
        top = i;
    }
    return top;
}

int TZor_ExtStringGrid::LeftColShowingLast(int col) const
{
    int fixed = 0;
    for (int i = 0; i < m_fixedCols; ++i)
        fixed += ColWidths(i) + VertLineWidth(true);
    const int lw = VertLineWidth(false);
    const int avail = m_clientWidth + lw - fixed;
    int sum = 0;
    int left = col;
    for (int i = col; i >= m_fixedCols; --i) {
        sum += ColWidths(i) + lw;
        if (sum > avail)
            break;
        left = i;
    }
    return left;
}

int TZor_ExtStringGrid::MaxTopRow() const
{
    // The highest top row that still leaves no blank space below the last row. SetTopLeft does not
    // hold to this limit and accepts rows up to the last one.
    return TopRowShowingLast(RowCount() - 1);
}

int TZor_ExtStringGrid::MaxLeftCol() const
{
    return LeftColShowingLast(m_colCount - 1);
}

void TZor_ExtStringGrid::SetTopLeft(int col, int row)
{
    col = std::clamp(col, m_fixedCols, m_colCount - 1);
    row = std::clamp(row, m_fixedRows, RowCount() - 1);
    // Scrolling to the present position ends here, so callers can ask for it freely without
    // causing a new layout.
    if (col == m_topLeft.X && row == m_topLeft.Y)
        return;
    m_topLeft = {col, row};
    NotifyLayout();
}

void TZor_ExtStringGrid::SetTopRow(int row)
{
    SetTopLeft(m_topLeft.X, row);
}

void TZor_ExtStringGrid::SetLeftCol(int col)
{
    SetTopLeft(col, m_topLeft.Y);
}

void TZor_ExtStringGrid::ClampInView(int col, int row)
{
    // Each direction moves only as far as needed: a cell before the view becomes the first one, a
    // cell past it the last full one, and a cell in view leaves that direction alone.
    int top = m_topLeft.Y;
    int left = m_topLeft.X;
    if (row < m_topLeft.Y)
        top = row;
    else if (row > LastFullVisibleRow())
        top = TopRowShowingLast(row);
    if (col < m_topLeft.X)
        left = col;
    else if (col > LastFullVisibleCol())
        left = LeftColShowingLast(col);
    // Both directions are set in one call, so the view is told of a single layout change.
    SetTopLeft(left, top);
}

// Client x of a column's left edge; INT_MIN for a scrolled-away column and
// INT_MAX for one right of the client area.
int TZor_ExtStringGrid::ColLeft(int col) const
{
    int x = 0;
    // Fixed columns do not scroll, so their edges count from 0 whatever the left column is.
    if (col < m_fixedCols) {
        for (int i = 0; i < col; ++i)
            x += ColWidths(i) + VertLineWidth(true);
        return x;
    }
    if (col < m_topLeft.X)
        return INT_MIN;
    for (int i = 0; i < m_fixedCols; ++i)
        x += ColWidths(i) + VertLineWidth(true);
    const int lw = VertLineWidth(false);
    for (int i = m_topLeft.X; i < col; ++i) {
        x += ColWidths(i) + lw;
        if (x >= m_clientWidth)
            return INT_MAX;
    }
    return x;
}

// The same for a row's top edge: INT_MIN when it is scrolled away above, INT_MAX when rows before
// it already fill the client height. With a fixed row of 21, top row 5 and rows of 21, row 7
// starts at 21 + 42 = 63.
int TZor_ExtStringGrid::RowTop(int row) const
{
    int y = 0;
    if (row < m_fixedRows) {
        for (int i = 0; i < row; ++i)
            y += RowHeights(i) + HorzLineWidth(true);
        return y;
    }
    if (row < m_topLeft.Y)
        return INT_MIN;
    for (int i = 0; i < m_fixedRows; ++i)
        y += RowHeights(i) + HorzLineWidth(true);
    const int lw = HorzLineWidth(false);
    for (int i = m_topLeft.Y; i < row; ++i) {
        y += RowHeights(i) + lw;
        if (y >= m_clientHeight)
            return INT_MAX;
    }
    return y;
}

QRect TZor_ExtStringGrid::CellRect(int col, int row) const
{
    if (!IsValidCell(col, row))
        return QRect();
    const int x = ColLeft(col);
    const int y = RowTop(row);
    // The comparisons with the client size catch INT_MAX and also the first scrolled cell when the
    // fixed ones fill the whole area, for which ColLeft and RowTop return a plain sum.
    if (x == INT_MIN || y == INT_MIN || x >= m_clientWidth || y >= m_clientHeight)
        return QRect();
    // The grid lines are not included, and a partly visible cell's rectangle reaches past the
    // client area.
    return QRect(x, y, ColWidths(col), RowHeights(row));
}

TGridCoord TZor_ExtStringGrid::MouseCoord(int x, int y) const
{
    // Serves both directions: the fixed cells first, then the scrolled ones from first on. A grid
    // line belongs to the cell before it. With a fixed column of 30, a line of 1 and left column
    // 4, position 30 is in column 0 and 31 in column 4.
    auto find = [](int pos, int fixedCount, int first, int count, int lineFixed, int line,
                   auto size) {
        if (pos < 0)
            return -1;
        int edge = 0;
        for (int i = 0; i < fixedCount; ++i) {
            edge += size(i) + lineFixed;
            if (pos < edge)
                return i;
        }
        for (int i = first; i < count; ++i) {
            edge += size(i) + line;
            if (pos < edge)
                return i;
        }
        return -1;
    };
    const int c = find(x, m_fixedCols, m_topLeft.X, m_colCount, VertLineWidth(true),
                       VertLineWidth(false), [this](int i) { return ColWidths(i); });
    const int r = find(y, m_fixedRows, m_topLeft.Y, RowCount(), HorzLineWidth(true),
                       HorzLineWidth(false), [this](int i) { return RowHeights(i); });
    // The search knows nothing of the client size, so a position beyond it is dropped here. A miss
    // in one direction makes both coordinates -1.
    if (c < 0 || r < 0 || x >= m_clientWidth || y >= m_clientHeight)
        return {-1, -1};
    return {c, r};
}

// --- Options and appearance --------------------------------------------------------

void TZor_ExtStringGrid::SetOptions(TGridOptions options)
{
    // Row selection rules out the editor, so the bit is removed before the options are stored and
    // does not come back when goRowSelect is later taken away.
    if (options & goRowSelect)
        options &= ~goAlwaysShowEditor;
    m_options = options;
    // Set before UpdateEdit runs, so that the editor appears at once and not only after the next
    // move.
    if ((options & goEditing) && (options & goAlwaysShowEditor))
        m_editorMode = true;
    if (!(options & goEditing))
        m_editorMode = false;
    UpdateEdit();
    NotifyLayout();
}

void TZor_ExtStringGrid::SetDefaultDrawing(bool value)
{
    m_defaultDrawing = value;
    NotifyPaint();
}

void TZor_ExtStringGrid::SetFont(const QFont &font)
{
    m_font = font;
    NotifyLayout();
}

void TZor_ExtStringGrid::SetFontColor(const QColor &color)
{
    m_fontColor = color;
    NotifyPaint();
}

void TZor_ExtStringGrid::SetColor(const QColor &color)
{
    m_color = color;
    NotifyPaint();
}

void TZor_ExtStringGrid::SetFixedColor(const QColor &color)
{
    m_fixedColor = color;
    NotifyPaint();
}

void TZor_ExtStringGrid::SetFocused(bool value)
{
    if (m_focused == value)
        return;
    m_focused = value;
    NotifyPaint();
}

void TZor_ExtStringGrid::SetCellLeftRightMarginPixels(int value)
{
    m_lrMargin = value;
    NotifyPaint();
}

void TZor_ExtStringGrid::SetCellTopBottomMarginPixels(int value)
{
    m_tbMargin = value;
    NotifyPaint();
}

void TZor_ExtStringGrid::SetDefaultCellAlignment(TAlignment value)
{
    if (value == m_defaultAlignment)
        return;
    m_defaultAlignment = value;
    Update();
}

void TZor_ExtStringGrid::SetEditorColor(const QColor &color)
{
    if (color == m_editorColor)
        return;
    m_editorColor = color;
    if (m_editor)
        m_editor->SetColor(color);
}

void TZor_ExtStringGrid::SetMetrics(std::shared_ptr<ITextMetrics> metrics)
{
    // Null falls back on the default metrics, as in the constructor, because UpdateEditorLineMode
    // uses m_metrics without a check.
    m_metrics = metrics ? std::move(metrics) : TextMetrics::Default();
    NotifyLayout();
}

// --- Editor state --------------------------------------------------------------------

bool TZor_ExtStringGrid::EditorWanted() const
{
    // m_editorMode only says that editing was asked for; the options and the position of the
    // current cell decide whether an editor may show.
    return m_editorMode && (m_options & goEditing) && !(m_options & goRowSelect)
           && IsValidCell(m_current.X, m_current.Y) && m_current.X >= m_fixedCols
           && m_current.Y >= m_fixedRows;
}

void TZor_ExtStringGrid::SetEditorMode(bool value)
{
    if (value) {
        // The wish is kept even if the options do not allow an editor now; a later UpdateEdit
        // shows it once they do, unless the mode was switched off in between.
        m_editorMode = true;
        UpdateEdit();
    } else {
        m_editorMode = false;
        if (m_editor && m_editor->Visible()) {
            m_editor->Hide();
            NotifyPaint();
        }
    }
}

void TZor_ExtStringGrid::UpdateEdit()
{
    if (!EditorWanted()) {
        if (m_editor && m_editor->Visible()) {
            m_editor->Hide();
            NotifyPaint();
        }
        return;
    }
    if (!m_editor)
        m_editor = std::make_unique<TExtInplaceEdit>(*this);
    // The cell is loaded only when the position differs, so repeated calls for the same cell leave
    // the editor's text alone.
    if (m_editor->m_col != m_current.X || m_editor->m_row != m_current.Y) {
        m_editor->Load(m_current.X, m_current.Y);
        // Comes after Load, so that the OnSelectEditText handler is given an editor that already
        // stands at the new cell.
        CanEditShow();
        NotifyPaint();
    }
}

// More than a test: when an editor is wanted, it also sets the alignment, lets OnSelectEditText
// adjust the editor and chooses between one line and several.
bool TZor_ExtStringGrid::CanEditShow()
{
    const bool result = EditorWanted();
    if (result && m_editor) {
        m_editor->SetAlignment(CellAlignment(m_current.X, m_current.Y));
        if (OnSelectEditText)
            OnSelectEditText(*this, m_current.X, m_current.Y, *m_editor);
        UpdateEditorLineMode();
    }
    return result;
}

void TZor_ExtStringGrid::UpdateEditorLineMode()
{
    const int h = RowHeights(m_current.Y);
    const int t = m_metrics->TextHeight(m_font);
    // Several lines need room for two lines of text and 4 pixels more: with a text height of 16
    // the limit is 36, so a row of 35 gets a single-line editor.
    const bool single = h < 2 * t + 4;
    // The editor is rebuilt only when the kind really changes, not on each move between rows of
    // similar height.
    if (single == m_singleLineEditor)
        return;
    m_singleLineEditor = single;
    if (m_editor)
        m_editor->Recreate();
    NotifyPaint();
}

// --- Clipboard -------------------------------------------------------------------------

namespace {

std::function<QString()> &ClipboardReader()
{
    // Empty until SetClipboardAccess fills it, and an empty function means that the system
    // clipboard is used.
    static std::function<QString()> reader;
    return reader;
}

std::function<void(const QString &)> &ClipboardWriter()
{
    static std::function<void(const QString &)> writer;
    return writer;
}

} // namespace

namespace tExtGrid {

QString ClipboardText()
{
    if (ClipboardReader())
        return ClipboardReader()();
    // The system clipboard needs an application object; without one the text reads as empty, and
    // SetClipboardText drops what it is given.
    if (qGuiApp)
        return QGuiApplication::clipboard()->text();
    return QString();
}

void SetClipboardText(const QString &text)
{
    if (ClipboardWriter()) {
        ClipboardWriter()(text);
        return;
    }
    if (qGuiApp)
        QGuiApplication::clipboard()->setText(text);
}

void SetClipboardAccess(std::function<QString()> reader, std::function<void(const QString &)> writer)
{
    // Each of the two can be replaced alone; passing an empty function brings the system clipboard
    // back for that direction.
    ClipboardReader() = std::move(reader);
    ClipboardWriter() = std::move(writer);
}

} // namespace tExtGrid
