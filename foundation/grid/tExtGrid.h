// tExtGrid: the string grid on which every tape, the results table and the
// colour lists are shown.
//
// TZor_ExtStringGrid is the grid itself without any widget: cells and the
// objects attached to them, row and column counts with fixed rows and
// columns, widths and heights, the current cell and the selection, the
// scroll position, the options, and the in-place editor. A view widget
// (TZor_ExtStringGridView) paints it and feeds it keys and mouse events; code
// and tests that need no screen drive it directly through KeyDown, KeyPress
// and the mouse entry points.
//
// Indexes are 0-based and include the fixed rows and columns. Reads outside
// the grid give an empty text, nullptr or 0; writes outside it do nothing.
#pragma once

#include "FontStyles.h"
#include "tExtGrid_keys.h"
#include "tExtGrid_metrics.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };


using TGridDrawState = unsigned;
enum TGridDrawFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

using TGridOptions = unsigned;
enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goRowMoving = 1u << 8,
    goColMoving = 1u << 9,
    goEditing = 1u << 10,
    goTabs = 1u << 11,
    goRowSelect = 1u << 12,
    goAlwaysShowEditor = 1u << 13,
    goThumbTracking = 1u << 14,
};
constexpr TGridOptions DefaultGridOptions =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

struct TGridCoord {
    int X = 0;
    int Y = 0;
    bool operator==(const TGridCoord &) const = default;
};

struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int col, int row) const
    {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    bool operator==(const TGridRect &) const = default;
};

// Base of the objects attached to cells. The grid owns them: an object is
// freed when it is replaced, when its cell is cleared or deleted, and with
// the grid; it moves with its cell on insert, delete, move and sort.
class TGridCellObject {
public:
    virtual ~TGridCellObject() = default;
};

// What a view is told about changes of the grid.
class IGridViewHook {
public:
    virtual ~IGridViewHook() = default;
    virtual void GridInvalidated() = 0;   // repaint
    virtual void GridLayoutChanged() = 0; // counts, sizes, scroll position or options
    virtual void GridDestroyed() = 0;
};

class TZor_ExtStringGrid;

// The in-place editor: open on one cell or hidden. Every change of its text
// is written to that cell at once, and a write to the cell shows in it.
// The caret is the moving end of the selection.
class TExtInplaceEdit {
public:
    explicit TExtInplaceEdit(TZor_ExtStringGrid &owner);

    TZor_ExtStringGrid &Grid() const { return m_grid; }
    bool Visible() const { return m_col >= 0; }
    int EditCol() const { return m_col; }
    int EditRow() const { return m_row; }

    const QString &Text() const { return m_text; }
    // Replaces the whole text. Written by a command (below), the same text
    // changes nothing and a new one starts with the owner's selection;
    // while the grid handles a key, the caret goes to the start.
    void SetText(const QString &text);

    int SelStart() const { return std::min(m_anchor, m_caret); }
    void SetSelStart(int pos);
    int SelLength() const { return std::abs(m_caret - m_anchor); }
    void SetSelLength(int length);
    int CaretPos() const { return m_caret; }
    QString SelText() const;
    // Replaces the selection; the caret follows the inserted text. Nothing
    // changes when the grid's OnEditTextGrow refuses the longer text.
    void SetSelText(const QString &text);
    void SelectAll();
    void Deselect(); // caret to the end, nothing selected

    TAlignment Alignment() const { return m_alignment; }
    // A new alignment rebuilds the editor window and selects all its text.
    void SetAlignment(TAlignment value);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &color);

    void CopyToClipboard() const;
    void CutToClipboard();
    void PasteFromClipboard();

    // Layout of the text as the editor shows it: word-wrapped at the
    // editor's text width in multi-line mode, else broken only at line
    // breaks.
    std::vector<TTextLine> Lines() const;
    int LineCount() const { return static_cast<int>(Lines().size()); }
    int LineOfPos(int pos) const;
    int CaretLine() const { return LineOfPos(m_caret); }
    // The formatting rectangle in the grid's client coordinates.
    QRect TextRect() const;
    // Text position nearest to a point of the grid's client area.
    int PositionFromPoint(int x, int y) const;
    // Where a text position stands: x of the position, the top and height of
    // its line, in client coordinates.
    QRect PositionRect(int pos) const;
    // Sideways scroll of a single-line editor's text, in pixels.
    int ScrollX() const { return m_scrollX; }
    // How often the editor window was built anew (line mode or alignment).
    int WindowCreations() const { return m_windowCreations; }

private:
    friend class TZor_ExtStringGrid;

    void Load(int col, int row);    // shows the editor on a cell with its text
    void Hide();
    // The cell under the editor was written elsewhere, or another row moved
    // under it. Written by a command, the editor starts on the new text as
    // when it opens on the cell, so the next key replaces what the owner
    // selects; while the grid handles a key, the owner's key events are
    // rewriting what the user types and the caret stays where it was.
    void SyncFromCell(const QString &text);
    // Not while the grid handles a key, and the editor open on the
    // current cell.
    bool WrittenByCommand() const;
    // All selected, then the owner's OnSelectEditText, as on opening.
    void StartOnText();
    void Replace(int start, int length, const QString &with);
    void MoveCaret(int pos, bool extend);
    void Recreate() { ++m_windowCreations; }
    int WordLeft(int pos) const;
    int WordRight(int pos) const;
    int LastPosInLine(const std::vector<TTextLine> &lines, size_t index) const;
    int PosInLineAtX(const std::vector<TTextLine> &lines, size_t index, int x) const;
    int XOfPos(const TTextLine &line, int pos) const;
    void EnsureCaretVisible();
    bool DefaultKeyDown(int key, TShiftState shift); // true: handled
    void DefaultKeyPress(QChar key);

    TZor_ExtStringGrid &m_grid;
    int m_col = -1;
    int m_row = -1;
    QString m_text;
    int m_anchor = 0;
    int m_caret = 0;
    TAlignment m_alignment = taLeftJustify;
    QColor m_color;
    QColor m_fontColor;
    int m_windowCreations = 0;
    int m_scrollX = 0;
};

// Everything the view needs to paint one cell by default drawing; filling
// it runs the owner's colour, font and alignment events in their order.
struct TGridCellPaint {
    QColor Background;
    QColor TextColor;
    QFont Font;
    TAlignment Alignment = taLeftJustify;
    QString Text;
    TGridDrawState State = 0;
};

class TZor_ExtStringGrid {
public:
    // Owner's events. The sender comes first; a "var" argument arrives
    // holding the grid's current choice and may be changed.
    std::function<void(TZor_ExtStringGrid &, int col, int row, bool &canSelect)> OnSelectCell;
    // Asked by the keys that go to a far cell of a row (Home, End, Ctrl+Home,
    // Ctrl+End) whether a column can take the focus; they go to the one
    // nearest the far edge that can. Every column can while it is not set.
    std::function<void(TZor_ExtStringGrid &, int col, bool &canFocus)> OnCanFocusColumn;
    std::function<void(TZor_ExtStringGrid &, int &key, TShiftState)> OnKeyDown;
    std::function<void(TZor_ExtStringGrid &, QChar &key)> OnKeyPress;
    std::function<void(TZor_ExtStringGrid &, int col, int row, TAlignment &)> OnSetCellAlignment;
    std::function<void(TZor_ExtStringGrid &, int col, int row, TExtInplaceEdit &)> OnSelectEditText;
    std::function<void(TZor_ExtStringGrid &, int col, int row, TGridDrawState, QColor &)> OnSetCellColor;
    std::function<void(TZor_ExtStringGrid &, int col, int row, TGridDrawState, QColor &)> OnSetCellFontColor;
    std::function<void(TZor_ExtStringGrid &, int col, int row, TGridDrawState, TFontStyles &)> OnSetCellFontStyle;
    std::function<void(TZor_ExtStringGrid &, int fromIndex, int toIndex)> OnColumnMoved;
    std::function<void(TZor_ExtStringGrid &, int fromIndex, int toIndex)> OnRowMoved;
    // Asked before an insertion into the editor (typed, pasted, set as its
    // selected text) makes its text longer, with the text it would leave;
    // clearing accept keeps the text as it was, and the owner says why.
    std::function<void(TZor_ExtStringGrid &, int col, int row, const QString &text, bool &accept)> OnEditTextGrow;
    // Painting while DefaultDrawing is off.
    std::function<void(TZor_ExtStringGrid &, QPainter &, int col, int row, const QRect &, TGridDrawState)> OnDrawCell;

    // Without metrics the grid measures with the screen font's own
    // (TextMetrics::Default), which needs a QGuiApplication.
    explicit TZor_ExtStringGrid(std::shared_ptr<ITextMetrics> metrics = nullptr);
    virtual ~TZor_ExtStringGrid();
    TZor_ExtStringGrid(const TZor_ExtStringGrid &) = delete;
    TZor_ExtStringGrid &operator=(const TZor_ExtStringGrid &) = delete;

    // --- Counts -----------------------------------------------------------
    int ColCount() const { return m_colCount; }
    void SetColCount(int value);
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    void SetRowCount(int value);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int value); // ignored unless 0 <= value < ColCount
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int value); // ignored unless 0 <= value < RowCount

    // --- Cells ------------------------------------------------------------
    QString Cells(int col, int row) const;
    // The same text without a copy; an empty text outside the grid.
    const QString &CellText(int col, int row) const
    {
        static const QString empty;
        return IsValidCell(col, row) ? m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].Text : empty;
    }
    void SetCells(int col, int row, const QString &text);
    TGridCellObject *Objects(int col, int row) const;
    // Attaches an object (nullptr detaches); the old one is freed.
    void SetObjects(int col, int row, std::unique_ptr<TGridCellObject> object);
    // Detaches the object and hands it to the caller.
    std::unique_ptr<TGridCellObject> TakeObject(int col, int row);
    QStringList Rows(int row) const;
    QStringList Cols(int col) const;
    bool IsValidCell(int col, int row) const
    {
        return col >= 0 && row >= 0 && col < m_colCount && row < RowCount();
    }

    // Structural primitives. Cells and objects move with their rows or
    // columns; widths and heights stay with the indexes (new ones take the
    // default), except for MoveColumn and MoveRow, whose sizes move along.
    // The current cell keeps its indexes (clamped to the grid).
    void InsertRowsAt(int row, int count);     // empty rows before row (row may be RowCount)
    void DeleteRowsAt(int row, int count);
    void InsertColsAt(int col, int count);
    void DeleteColsAt(int col, int count);
    void ExchangeRows(int a, int b);           // texts and objects only
    void MoveColumn(int fromIndex, int toIndex); // fires OnColumnMoved
    void MoveRow(int fromIndex, int toIndex);    // fires OnRowMoved
    // Counts the changes above: rows or columns added, taken out, moved or
    // exchanged. Equal numbers mean every row is still at its index.
    unsigned StructureRevision() const { return m_structureRevision; }

    // --- Sizes ------------------------------------------------------------
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int value); // every column takes it
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int value); // every row takes it
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int value);

    // --- Current cell and selection ---------------------------------------
    int Col() const { return m_current.X; }
    int Row() const { return m_current.Y; }
    // Moves the current cell: the select-cell event runs first and may
    // refuse; the cell is then scrolled into view and the editor follows.
    // Nothing for the current cell itself, a fixed cell or one outside the
    // grid. True when the current cell changed.
    bool SetCol(int col) { return SetCurrent(col, m_current.Y); }
    bool SetRow(int row) { return SetCurrent(m_current.X, row); }
    bool SetCurrent(int col, int row);
    TGridRect Selection() const;
    bool SetSelection(const TGridRect &rect); // anchor at one corner, current cell at Left, Top

    // --- Scrolling and the client area ------------------------------------
    int TopRow() const { return m_topLeft.Y; }
    void SetTopRow(int row);    // clamped to FixedRows .. RowCount - 1
    int LeftCol() const { return m_topLeft.X; }
    void SetLeftCol(int col);   // clamped to FixedCols .. ColCount - 1
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    // The view's viewport. A larger client scrolls back as far as it shows
    // more rows or columns; the current cell stays in view when it was.
    void SetClientSize(int width, int height);
    // Scrolls as a grid shown for the first time: from the first non-fixed
    // row and column just far enough that the current cell is fully
    // visible, with as many rows and columns before it as the client holds.
    void PlaceCurrentInView();
    // Fully visible non-fixed rows from TopRow (at least 1) and columns.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // The extent actually drawn, at most the client size.
    int GridWidth() const;
    int GridHeight() const;
    // The largest top row that still shows the last row in full.
    int MaxTopRow() const;
    int MaxLeftCol() const;
    // Width of a vertical (height of a horizontal) grid line after a
    // column (row) of the given kind, by the line options.
    int VertLineWidth(bool fixed) const;
    int HorzLineWidth(bool fixed) const;
    // Rectangle of a cell in client coordinates, empty when no part of it
    // is on screen.
    QRect CellRect(int col, int row) const;
    // The cell under a client point; (-1, -1) outside the cells.
    TGridCoord MouseCoord(int x, int y) const;

    // --- Options and appearance -------------------------------------------
    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options);
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool value);
    const QFont &Font() const { return m_font; }
    void SetFont(const QFont &font);
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &color);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    QColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(const QColor &color);
    static QColor HighlightColor() { return QColor(0x00, 0x78, 0xD7); }
    bool Focused() const { return m_focused; }
    void SetFocused(bool value); // told by the view

    int CellLeftRightMarginPixels() const { return m_lrMargin; }
    void SetCellLeftRightMarginPixels(int value);
    int CellTopBottomMarginPixels() const { return m_tbMargin; }
    void SetCellTopBottomMarginPixels(int value);
    TAlignment DefaultCellAlignment() const { return m_defaultAlignment; }
    // A new value is stored and the view asked to paint what is invalid;
    // no cell is marked invalid by it.
    void SetDefaultCellAlignment(TAlignment value);
    QColor EditorColor() const { return m_editorColor; }
    // Also recolours an existing editor at once.
    void SetEditorColor(const QColor &color);
    bool SingleLineEditor() const { return m_singleLineEditor; }

    ITextMetrics &Metrics() const { return *m_metrics; }
    void SetMetrics(std::shared_ptr<ITextMetrics> metrics);

    // --- In-place editor --------------------------------------------------
    bool EditorMode() const { return m_editorMode; }
    void SetEditorMode(bool value);
    void ShowEditor() { SetEditorMode(true); }
    void HideEditor() { SetEditorMode(false); }
    // The editor, created the first time it is shown; nullptr before.
    TExtInplaceEdit *InplaceEditor() const { return m_editor.get(); }
    // Whether the editor may show on the current cell; when it may, gives
    // the editor the cell's alignment, runs OnSelectEditText and chooses
    // the line mode.
    virtual bool CanEditShow();
    // Single-line editing for rows lower than twice the text height of "M"
    // plus 4, multi-line editing for taller ones.
    virtual void UpdateEditorLineMode();

    // --- Headings ---------------------------------------------------------
    // Sets the heading of a column and fits the heading row; nothing without
    // a fixed row or for a column outside the grid.
    void SetHeading(int col, const QString &text);
    // Fits row 0 to its word-wrapped headings and aligns them at the bottom.
    void AdjustHeadingHeight();

    // --- Painting ---------------------------------------------------------
    TAlignment CellAlignment(int col, int row); // default, then OnSetCellAlignment
    TGridDrawState CellDrawState(int col, int row) const;
    // The colours, font, alignment and text of a cell for default drawing.
    TGridCellPaint CellPaint(int col, int row);
    // The text rectangle of a cell rectangle (shrunk by the margins).
    QRect TextRectOf(const QRect &cellRect) const;
    // Painting is suspended between these; the last EndUpdate repaints.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    // Asks the view to paint what is invalid.
    void Update();
    void Invalidate();

    // --- Keys ---------------------------------------------------------------
    // A key going down, in the platform's order: with the editor open, keys
    // that stay in its text move the caret and nothing else; the keys the
    // grid keeps (Up, Down, Page Up, Page Down, Esc, Tab, a Left or Right at
    // the edge of the text) go to the grid: the owner's OnKeyDown, then, if
    // the key is still not 0, the grid's navigation; any other key runs
    // OnKeyDown and then the editor's own handling.
    void KeyDown(int &key, TShiftState shift);
    // A typed character: OnKeyPress first (it may change or drop the key),
    // then the default action on the cell that has the focus afterwards.
    // Enter, Esc and Tab are never inserted.
    void KeyPress(QChar &key);
    // One keystroke as the view gets it: KeyDown and then, for each
    // character it types, KeyPress (also when KeyDown set the key to 0: the
    // characters of a key are already on their way when it goes down).
    void HandleKey(int key, TShiftState shift, const QString &chars);

    // --- Mouse (client coordinates) ----------------------------------------
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void MouseWheel(int steps); // positive: towards the user (down)
    // What a press at the point would start: 0 nothing special, 1 column
    // sizing, 2 row sizing.
    int SizingHitTest(int x, int y) const;
    // While a column or row is being sized: the client position of the
    // sizing line, else -1.
    int SizingLinePos() const { return m_sizing.Active ? m_sizing.LinePos : -1; }
    bool SizingColumns() const { return m_sizing.Active && m_sizing.Columns; }

    void AttachView(IGridViewHook *view) { m_view = view; }
    IGridViewHook *View() const { return m_view; }

private:
    friend class TExtInplaceEdit;

    struct TCell {
        QString Text;
        std::unique_ptr<TGridCellObject> Object;
    };
    using TRowCells = std::vector<TCell>;

    enum class TMouseState { None, Selecting, EditorSelecting, Sizing, MovingCol, MovingRow };
    struct TSizing {
        bool Active = false;
        bool Columns = true;
        int Index = 0;
        int Start = 0;   // client position of the cell's start edge
        int LinePos = 0;
    };

    void StoreCellText(int col, int row, const QString &text, bool fromEditor);
    void AfterStructureChange();
    void ClampCurrent();
    bool MoveCurrent(int col, int row, bool moveAnchor, bool show);
    void ClampInView(int col, int row);
    bool IsCurrentInView() const;
    int LastFullVisibleRow() const;
    int LastFullVisibleCol() const;
    int TopRowShowingLast(int row) const; // smallest top row with row fully visible
    int LeftColShowingLast(int col) const;
    void SetTopLeft(int col, int row);
    void UpdateEdit();  // shows, moves or hides the editor as the state asks
    bool EditorWanted() const;
    void GridKeyDown(int &key, TShiftState shift);
    void GridNavigate(int key, TShiftState shift);
    // From col on, step by step, the first column OnCanFocusColumn takes;
    // col itself when none does.
    int FocusableColumnFrom(int col, int step);
    void GridKeyPress(QChar &key);
    void EditorKeyDown(int &key, TShiftState shift);
    void EditorKeyPress(QChar &key);
    int ColLeft(int col) const; // client x of a column, or a very small / large value off screen
    int RowTop(int row) const;
    void NotifyPaint();
    void NotifyLayout();

    std::shared_ptr<ITextMetrics> m_metrics;
    std::vector<TRowCells> m_rows;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    int m_colCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    unsigned m_structureRevision = 0;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_gridLineWidth = 1;
    TGridCoord m_current{1, 1};
    TGridCoord m_anchor{1, 1};
    TGridCoord m_topLeft{1, 1};
    int m_clientWidth = 316;
    int m_clientHeight = 116;
    TGridOptions m_options = DefaultGridOptions;
    bool m_defaultDrawing = true;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    QColor m_color = Qt::white;
    QColor m_fixedColor = QColor(0xF0, 0xF0, 0xF0);
    bool m_focused = false;
    int m_lrMargin = 2;
    int m_tbMargin = 2;
    TAlignment m_defaultAlignment = taLeftJustify;
    QColor m_editorColor = QColor(0x00, 0xFF, 0xFF); // aqua
    bool m_singleLineEditor = true;
    bool m_editorMode = false;
    std::unique_ptr<TExtInplaceEdit> m_editor;
    int m_updateCount = 0;
    bool m_pendingLayout = false;
    bool m_pendingPaint = false;
    IGridViewHook *m_view = nullptr;
    TMouseState m_mouseState = TMouseState::None;
    TSizing m_sizing;
    int m_movingFrom = -1;
    int m_keysHandled = 0; // KeyDown and KeyPress under way
};

// Runs a block with the select-cell event detached, and puts it back.
class TZor_DetachSelectCell {
public:
    explicit TZor_DetachSelectCell(TZor_ExtStringGrid &grid)
        : m_grid(grid), m_saved(std::exchange(grid.OnSelectCell, nullptr)) {}
    ~TZor_DetachSelectCell() { m_grid.OnSelectCell = std::move(m_saved); }
    TZor_DetachSelectCell(const TZor_DetachSelectCell &) = delete;
    TZor_DetachSelectCell &operator=(const TZor_DetachSelectCell &) = delete;

private:
    TZor_ExtStringGrid &m_grid;
    decltype(TZor_ExtStringGrid::OnSelectCell) m_saved;
};

namespace tExtGrid {

// Clipboard text used by the editor's copy, cut and paste; the system
// clipboard unless replaced (tests and headless drivers).
QString ClipboardText();
void SetClipboardText(const QString &text);
void SetClipboardAccess(std::function<QString()> reader, std::function<void(const QString &)> writer);

} // namespace tExtGrid
