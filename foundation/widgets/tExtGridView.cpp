/*
 * Draws a string grid in a scrollable Qt widget and passes the user's input to it; the grid object
 * holds the cells, the scroll position and the in-place editor. Keys, mouse and focus go from Qt's
 * handlers to the grid, and painting reads the grid's state afresh each time. The scroll bars
 * count rows and columns, not pixels, and m_syncing keeps their updates from running back into the
 * grid. The code tests m_grid before using it, as a grid owned elsewhere may be destroyed before
 * its view.
 */
#include "tExtGridView.h"

#include "QtKeyMap.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtDebug>
#include <exception>

namespace {

const QColor FixedLineColor(0x80, 0x80, 0x80);
const QColor LineColor(0xC0, 0xC0, 0xC0);

// No exception may leave a Qt event handler; the owner's events catch their
// own, this is the last guard.
template <class F>
void Guarded(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        qWarning("grid event handler failed: %s", e.what());
    } catch (...) {
        qWarning("grid event handler failed");
    }
}

// Any button other than right and middle, a side button for instance, counts as left.
TMouseButton ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

// Esc, Enter and keypad Enter, with no Shift, Ctrl or Alt.
bool IsWindowKey(const QKeyEvent &event)
{
    const int key = event.key();
    // Keypad Enter arrives with KeypadModifier set, so that flag is masked out before the test for
    // no modifiers.
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
           && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter);
}

// A grid that edits no cell and has no key handler of its own has no use
// for Esc and Enter.
bool UsesWindowKeys(const TZor_ExtStringGrid &grid)
{
    const TExtInplaceEdit *editor = grid.InplaceEditor();
    return (grid.Options() & goEditing) || (editor && editor->Visible()) || grid.OnKeyDown || grid.OnKeyPress;
}

} // namespace

TZor_ExtStringGridView::TZor_ExtStringGridView(QWidget *parent)
    : QAbstractScrollArea(parent), m_owned(std::make_unique<TZor_ExtStringGrid>())
{
    // m_grid is the pointer used everywhere else, whether or not the view owns the grid; m_owned
    // only settles who frees it.
    m_grid = m_owned.get();
    Init();
}

// Shows a grid owned by the caller: m_owned stays empty, so the destructor detaches from the grid
// but does not free it. A null grid gives a view that paints nothing and ignores input.
TZor_ExtStringGridView::TZor_ExtStringGridView(TZor_ExtStringGrid *grid, QWidget *parent)
    : QAbstractScrollArea(parent), m_grid(grid)
{
    Init();
}

TZor_ExtStringGridView::~TZor_ExtStringGridView()
{
    // Detach before the owned grid is freed, so that the grid does not go on using a view that is
    // being destroyed. After GridDestroyed the pointer is null and there is nothing to detach.
    if (m_grid)
        m_grid->AttachView(nullptr);
    m_owned.reset();
}

void TZor_ExtStringGridView::Init()
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button down too, or the sizing cursor could not follow the mouse.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself, so Qt need not clear it first.
    viewport()->setAutoFillBackground(false);
    if (!m_grid)
        return;
    m_grid->AttachView(this);
    // The client size goes in before UpdateScrollBars asks the grid for its visible counts and
    // scroll limits.
    m_grid->SetClientSize(viewport()->width(), viewport()->height());
    UpdateScrollBars();
}

// --- Changes of the grid -----------------------------------------------------------

void TZor_ExtStringGridView::GridInvalidated()
{
    viewport()->update();
}

void TZor_ExtStringGridView::GridLayoutChanged()
{
    viewport()->update();
    // Several layout changes in a row share one pending update of the scroll bars, run from the
    // event loop after the changes are done.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a layout change raised during it queues another pass.
        m_layoutPending = false;
        UpdateScrollBars();
    });
}

void TZor_ExtStringGridView::GridDestroyed()
{
    // From here on the event handlers find no grid and the destructor skips detaching.
    m_grid = nullptr;
    viewport()->update();
}

void TZor_ExtStringGridView::UpdateScrollBars()
{
    if (!m_grid || m_syncing)
        return;
    const TZor_ExtStringGrid &g = *m_grid;
    // Setting a range or value can call scrollContentsBy at once; without this flag it would write
    // half-updated bar positions back into the grid.
    m_syncing = true;
    QScrollBar *vb = verticalScrollBar();
    // The upper end is never below the fixed rows nor below the present top row, so the bar need
    // not clamp its value: with 1 fixed row, a MaxTopRow of 40 and a TopRow of 45, the range is 1
    // to 45.
    vb->setRange(g.FixedRows(), std::max({g.FixedRows(), g.MaxTopRow(), g.TopRow()}));
    vb->setPageStep(std::max(1, g.VisibleRowCount()));
    vb->setSingleStep(1);
    vb->setValue(g.TopRow());
    QScrollBar *hb = horizontalScrollBar();
    hb->setRange(g.FixedCols(), std::max({g.FixedCols(), g.MaxLeftCol(), g.LeftCol()}));
    hb->setPageStep(std::max(1, g.VisibleColCount()));
    hb->setSingleStep(1);
    hb->setValue(g.LeftCol());
    m_syncing = false;
}

void TZor_ExtStringGridView::scrollContentsBy(int, int)
{
    // The deltas are ignored: the bars' values are themselves the top row and left column. Nothing
    // is shifted by pixels, the whole viewport is repainted.
    if (m_grid && !m_syncing) {
        m_grid->SetTopRow(verticalScrollBar()->value());
        m_grid->SetLeftCol(horizontalScrollBar()->value());
    }
    viewport()->update();
}

void TZor_ExtStringGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_grid)
        m_grid->SetClientSize(viewport()->width(), viewport()->height());
}

// Until the view is shown its size is a stand-in, and whatever scrolled
// the grid meanwhile scrolled it for that size: once shown, the current cell
// is placed as the real size shows it.
void TZor_ExtStringGridView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    if (!m_grid || m_placed)
        return;
    // Done once per view, so hiding and showing it again keeps the place the user scrolled to.
    m_placed = true;
    m_grid->SetClientSize(viewport()->width(), viewport()->height());
    m_grid->PlaceCurrentInView();
    UpdateScrollBars();
}

// --- Painting -------------------------------------------------------------------------

void TZor_ExtStringGridView::paintEvent(QPaintEvent *)
{
    if (!m_grid)
        return;
    TZor_ExtStringGrid &g = *m_grid;
    QPainter p(viewport());
    const int width = viewport()->width();
    const int height = viewport()->height();
    p.fillRect(viewport()->rect(), g.Color());

    // The fixed rows and columns, then the scrolled ones from the top-left
    // cell on, as far as the client area reaches.
    std::vector<int> rows;
    // The extent is tested before a row is added, so the last one may be cut off: in a height of
    // 50, rows of 20 with 1-pixel lines start at 0, 21 and 42, and the next, at 63, is left out.
    int extent = 0;
    for (int r = 0; r < g.FixedRows() && extent < height; ++r) {
        rows.push_back(r);
        extent += g.RowHeights(r) + g.HorzLineWidth(true);
    }
    // The extent runs on from the fixed rows, so the scrolled rows only get the height left below
    // them.
    for (int r = g.TopRow(); r < g.RowCount() && extent < height; ++r) {
        rows.push_back(r);
        extent += g.RowHeights(r) + g.HorzLineWidth(false);
    }
    std::vector<int> cols;
    extent = 0;
    for (int c = 0; c < g.FixedCols() && extent < width; ++c) {
        cols.push_back(c);
        extent += g.ColWidths(c) + g.VertLineWidth(true);
    }
    for (int c = g.LeftCol(); c < g.ColCount() && extent < width; ++c) {
        cols.push_back(c);
        extent += g.ColWidths(c) + g.VertLineWidth(false);
    }

    int y = 0;
    for (int r : rows) {
        const int rh = g.RowHeights(r);
        const int hl = g.HorzLineWidth(r < g.FixedRows());
        int x = 0;
        for (int c : cols) {
            const int cw = g.ColWidths(c);
            const int vl = g.VertLineWidth(c < g.FixedCols());
            const QRect rect(x, y, cw, rh);
            const bool fixed = r < g.FixedRows() || c < g.FixedCols();
            if (g.DefaultDrawing()) {
                PaintCell(p, c, r, rect);
            } else if (g.OnDrawCell) {
                p.save();
                p.setClipRect(rect);
                // Guarded swallows an exception here, so restore below still runs and the
                // handler's clip and pen do not leak into the next cell.
                Guarded([&] { g.OnDrawCell(g, p, c, r, rect, g.CellDrawState(c, r)); });
                p.restore();
            }
            // Either option of the pair lets the block run; the line widths then decide which of
            // the two lines is drawn.
            const bool lines = fixed ? (g.Options() & (goFixedVertLine | goFixedHorzLine))
                                     : (g.Options() & (goVertLine | goHorzLine));
            if (lines) {
                const QColor lc = fixed ? FixedLineColor : LineColor;
                // Both strips cover the corner where the lines meet, so the crossing is filled
                // whichever of them is drawn.
                if (vl > 0)
                    p.fillRect(QRect(x + cw, y, vl, rh + hl), lc);
                if (hl > 0)
                    p.fillRect(QRect(x, y + rh, cw + vl, hl), lc);
            }
            x += cw + vl;
        }
        y += rh + hl;
    }

    const TExtInplaceEdit *ed = g.InplaceEditor();
    if (ed && ed->Visible()) {
        PaintEditor(p);
    } else if (g.Focused()) {
        // The dotted focus frame is drawn only while no editor is visible, and not when the
        // current cell has no rectangle.
        const QRect focus = g.CellRect(g.Col(), g.Row());
        if (!focus.isNull()) {
            p.setPen(QPen(g.FontColor(), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            // A 1-pixel pen paints one pixel past the rectangle's width: a cell spanning x 0 to 59
            // becomes 1 to 57 here and is outlined from 1 to 58, one pixel inside each edge.
            p.drawRect(focus.adjusted(1, 1, -2, -2));
        }
    }

    // A negative position means no sizing line. It is drawn last, so that it lies over the cells
    // across the whole viewport.
    if (g.SizingLinePos() >= 0) {
        const int pos = g.SizingLinePos();
        if (g.SizingColumns())
            p.fillRect(QRect(pos, 0, 1, height), Qt::black);
        else
            p.fillRect(QRect(0, pos, width, 1), Qt::black);
    }
}

void TZor_ExtStringGridView::PaintCell(QPainter &p, int col, int row, const QRect &rect)
{
    TGridCellPaint cell;
    // If the grid throws, the cell is painted from the values a new TGridCellPaint starts with.
    Guarded([&] { cell = m_grid->CellPaint(col, row); });
    p.fillRect(rect, cell.Background);
    if (cell.Text.isEmpty())
        return;
    p.save();
    p.setPen(cell.TextColor);
    PaintText(p, m_grid->TextRectOf(rect), cell.Text, cell.Font, cell.Alignment);
    p.restore();
}

// Word-broken text in a rectangle, clipped to it; an ampersand is shown as
// itself.
void TZor_ExtStringGridView::PaintText(QPainter &p, const QRect &textRect, const QString &text,
                                       const QFont &font, TAlignment alignment)
{
    if (textRect.width() <= 0 || textRect.height() <= 0)
        return;
    const ITextMetrics &m = m_grid->Metrics();
    const auto lines = TextMetrics::LayoutLines(m, font, text, textRect.width(), TWrapMode::WordBreak);
    const int lh = m.TextHeight(font);
    const int ascent = QFontMetrics(font).ascent();
    p.setFont(font);
    p.setClipRect(textRect);
    int y = textRect.top();
    for (const TTextLine &line : lines) {
        // bottom() is the last row inside the rectangle, so only lines starting wholly below it
        // are skipped; one that starts inside is drawn and clipped.
        if (y >= textRect.bottom() + 1)
            break;
        QString s = text.mid(line.Start, line.Length);
        // Trailing spaces would count in the width and push right-justified or centred text to the
        // left.
        while (!s.isEmpty() && s.back() == u' ')
            s.chop(1);
        if (!s.isEmpty()) {
            // In a width of 80, text 18 wide starts at offset 62 when right-justified and 31 when
            // centred. Text wider than the rectangle gets a negative offset, and the clip cuts its
            // beginning.
            const int w = m.TextWidth(font, s);
            int x = textRect.left();
            if (alignment == taRightJustify)
                x = textRect.left() + textRect.width() - w;
            else if (alignment == taCenter)
                x = textRect.left() + (textRect.width() - w) / 2;
            p.drawText(QPoint(x, y + ascent), s);
        }
        y += lh;
    }
}

void TZor_ExtStringGridView::PaintEditor(QPainter &p)
{
    TZor_ExtStringGrid &g = *m_grid;
    const TExtInplaceEdit &ed = *g.InplaceEditor();
    const QRect cell = g.CellRect(ed.EditCol(), ed.EditRow());
    if (cell.isNull())
        return;
    p.save();
    p.setClipRect(cell);
    p.fillRect(cell, ed.Color());
    const QRect tr = ed.TextRect();
    // Narrowed to run from the text's left edge to the cell's right edge, so scrolled text cannot
    // spill into the left margin: for a cell from x 100 to 159 and text starting at 102, the clip
    // covers 102 to 159.
    p.setClipRect(QRect(tr.left(), cell.top(), cell.right() - tr.left() + 1, cell.height())
                      .intersected(cell));
    const QFont &font = g.Font();
    p.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    const int selStart = ed.SelStart();
    const int selEnd = selStart + ed.SelLength();
    const QString &text = ed.Text();
    for (const TTextLine &line : ed.Lines()) {
        const QRect start = ed.PositionRect(line.Start);
        const QString s = text.mid(line.Start, line.Length);
        p.setPen(ed.FontColor());
        p.drawText(QPoint(start.x(), start.y() + ascent), s);
        // The part of the selection on this line: a selection from 3 to 9 on a line from 5 to 12
        // gives 5 to 9. Without overlap a is not below b, and nothing is highlighted.
        const int a = std::max(selStart, line.Start);
        const int b = std::min(selEnd, line.End());
        if (a < b) {
            const int x1 = ed.PositionRect(a).x();
            const int x2 = ed.PositionRect(b).x();
            const QRect sel(x1, start.y(), x2 - x1, start.height());
            p.save();
            p.setClipRect(sel, Qt::IntersectClip);
            p.fillRect(sel, TZor_ExtStringGrid::HighlightColor());
            p.setPen(Qt::white);
            // The whole line is drawn again in white and clipped to the selection, so the letters
            // fall exactly where the first pass put them.
            p.drawText(QPoint(start.x(), start.y() + ascent), s);
            p.restore();
        }
    }
    if (hasFocus()) {
        const QRect caret = ed.PositionRect(ed.CaretPos());
        p.fillRect(QRect(caret.x(), caret.y(), 1, caret.height()), ed.FontColor());
    }
    p.restore();
}

// --- Keys and mouse -----------------------------------------------------------------------

void TZor_ExtStringGridView::keyPressEvent(QKeyEvent *event)
{
    // Left to the window: a dialog cancels on Esc and presses its default
    // button on Enter.
    if (m_grid && IsWindowKey(*event) && !UsesWindowKeys(*m_grid)) {
        // An ignored key event goes on to the parent widget.
        event->ignore();
        return;
    }
    // Other keys stop here, even those the grid has no use for.
    event->accept();
    if (!m_grid)
        return;
    int vk = 0;
    TShiftState shift = 0;
    QString chars;
    QtKeyMap::Translate(*event, vk, shift, chars);
    Guarded([&] { m_grid->HandleKey(vk, shift, chars); });
}

// False tells Qt that the focus did not move, so the Tab press goes on to keyPressEvent and from
// there to the grid.
bool TZor_ExtStringGridView::focusNextPrevChild(bool next)
{
    // With Tab on, Tab and Shift+Tab belong to the grid.
    if (m_grid && (m_grid->Options() & goTabs))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TZor_ExtStringGridView::mousePressEvent(QMouseEvent *event)
{
    // Focus first, so that focusInEvent has told the grid it is focused before it handles the
    // press.
    setFocus(Qt::MouseFocusReason);
    if (!m_grid)
        return;
    const QPoint pos = event->position().toPoint();
    Guarded([&] {
        m_grid->MouseDown(ButtonOf(event->button()), QtKeyMap::ShiftStateOf(event->modifiers()),
                          pos.x(), pos.y());
    });
}

void TZor_ExtStringGridView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_grid)
        return;
    const QPoint pos = event->position().toPoint();
    // With no button down a move only sets the cursor: 1 from the hit test gives the horizontal
    // split cursor, 2 the vertical one. The grid's MouseMove is called only while a button is
    // held.
    if (event->buttons() == Qt::NoButton) {
        switch (m_grid->SizingHitTest(pos.x(), pos.y())) {
        case 1: viewport()->setCursor(Qt::SplitHCursor); break;
        case 2: viewport()->setCursor(Qt::SplitVCursor); break;
        default: viewport()->unsetCursor(); break;
        }
        return;
    }
    Guarded([&] { m_grid->MouseMove(QtKeyMap::ShiftStateOf(event->modifiers()), pos.x(), pos.y()); });
}

void TZor_ExtStringGridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_grid)
        return;
    const QPoint pos = event->position().toPoint();
    Guarded([&] {
        m_grid->MouseUp(ButtonOf(event->button()), QtKeyMap::ShiftStateOf(event->modifiers()),
                        pos.x(), pos.y());
    });
}

void TZor_ExtStringGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this event in place of the second press, so without forwarding the grid would miss
    // every second press of quick clicking.
    mousePressEvent(event);
}

void TZor_ExtStringGridView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (!m_grid)
        return;
    // A wheel notch is 120 units, positive when turned away from the user, so a notch toward the
    // user gives 1 and one away gives -1.
    const int steps = -event->angleDelta().y() / 120;
    Guarded([&] { m_grid->MouseWheel(steps); });
}

void TZor_ExtStringGridView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // paintEvent asks the grid, not the widget, whether to draw the focus frame, so the grid must
    // be told of each change.
    if (m_grid)
        m_grid->SetFocused(true);
}

void TZor_ExtStringGridView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (m_grid)
        m_grid->SetFocused(false);
}
