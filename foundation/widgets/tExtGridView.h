// The view of a TZor_ExtStringGrid: paints its cells and its in-place
// editor, turns key events into the grid's KeyDown and KeyPress (but Esc
// and Enter, which a grid that edits no cell leaves to its window), and
// mouse events into its selection, sizing and moving.
#pragma once

#include "tExtGrid.h"

#include <QAbstractScrollArea>
#include <memory>

class TZor_ExtStringGridView : public QAbstractScrollArea, private IGridViewHook {
    Q_OBJECT
public:
    // A view with a grid of its own.
    explicit TZor_ExtStringGridView(QWidget *parent = nullptr);
    // A view of a grid that someone else owns.
    explicit TZor_ExtStringGridView(TZor_ExtStringGrid *grid, QWidget *parent = nullptr);
    ~TZor_ExtStringGridView() override;

    TZor_ExtStringGrid &Grid() const { return *m_grid; }
    bool HasGrid() const { return m_grid != nullptr; }
    // Brings the scroll bars in line with the grid now (it is otherwise done
    // once after a burst of changes).
    void UpdateScrollBars();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Init();
    void GridInvalidated() override;
    void GridLayoutChanged() override;
    void GridDestroyed() override;
    void PaintCell(QPainter &p, int col, int row, const QRect &rect);
    void PaintEditor(QPainter &p);
    void PaintText(QPainter &p, const QRect &textRect, const QString &text, const QFont &font,
                   TAlignment alignment);

    TZor_ExtStringGrid *m_grid = nullptr;
    std::unique_ptr<TZor_ExtStringGrid> m_owned;
    bool m_syncing = false;
    bool m_layoutPending = false;
    bool m_placed = false; // the grid was placed in the view's real size
};
