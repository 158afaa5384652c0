// qvTblTyp: the results table of a document (TResultsTable), the model and
// controller of one table on a grid it is given.
//
// Every cell text lives in the grid. Row 0 holds the headings and column 0
// is a narrow fixed column; the attributes of column c and of row r are a
// comma list of NAME=value pairs (TRowColParams) attached to cell (c, 0) and
// to cell (0, r). Columns 1 and up are line-number, annotation, data or
// untyped columns, always found by their properties, never by position. Once
// a column has a total, the last two rows are the rule line and the total
// line.
//
// The class is split by concern over its sources:
//   qvTblTyp.cpp         creation, property strings, typed properties
//   qvTblTyp_cells.cpp   predicates, queries, print and manager lists, the
//                        stored-cell walk and reading records back
//   qvTblTyp_format.cpp  colours, font, widths, display form of cell texts
//   qvTblTyp_edit.cpp    columns, rows, cells, moves, headings
//   qvTblTyp_keys.cpp    keys, annotation editing, sorting, clipboard
// and over collaborators it owns, each reached through an accessor of its
// concern's name (table.Totals().SetCurrentColumnTotal(true)):
//   Totals()   TTableTotals   column totals (qvTblTyp_totals)
#pragma once

#include "ColorLib.h"
#include "qvTblTyp_totals.h"
#include "tExtGrid.h"

#include <QChar>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TFunctionBase;
namespace qvTblTyp {
struct TCellValue;
}
class TPrintColPropList;
class TTableColPrintSelectionList;

// The property names of the table's columns and rows.
namespace TableParam {
inline constexpr QStringView ColumnType{u"CT"};
inline constexpr QStringView ColumnId{u"TCID"};
inline constexpr QStringView TotalType{u"TT"};
inline constexpr QStringView AccumulatedTotal{u"AT"};
inline constexpr QStringView UserDecimals{u"USDP"};
inline constexpr QStringView PrintSelected{u"USPC"};
inline constexpr QStringView SortMark{u"S"};
inline constexpr QStringView RowType{u"RT"};
} // namespace TableParam

// "CT": a line-number or annotation column; none for data and untyped
// columns.
enum class TTableColumnType { None, LineNumber, Annotation };
// "RT": a data row, the rule line or the total line.
enum class TTableRowType { Data, RuleLine, TotalLine };
// "TT": no total, or a total shown as decimal, scientific, hours:minutes or
// hours:minutes:seconds.
enum class TTableTotalType { None, Decimal, Scientific, HoursMinutes, HoursMinutesSeconds };

namespace qvTblTyp {
// The codes as the property strings hold them ("LN", "AN"; "TIL", "TNL";
// "D", "S", "2T", "3T"), empty for None / Data; an unknown code reads as
// None / Data.
QString ColumnTypeCode(TTableColumnType type);
TTableColumnType ColumnTypeOfCode(const QString &code);
QString RowTypeCode(TTableRowType type);
TTableRowType RowTypeOfCode(const QString &code);
QString TotalTypeCode(TTableTotalType type);
TTableTotalType TotalTypeOfCode(const QString &code);

// A cell text taken apart as an entry: leading operator and sign, a
// function name with its argument text, and the listed function of that
// name. When the name is not listed but a letter before it and the name
// form a listed name, that letter joins the name.
struct TCellEntry {
    QChar Op;
    QChar Sign;
    QString Name;
    QString Arguments;
    const TFunctionBase *Function = nullptr;
};
TCellEntry SplitCellEntry(const QString &text);

// The text of an overflowed total.
inline constexpr QStringView SumTooBig{u"sum is too big"};
// A total type in the spelling of the tape and the menus ("DE", "SC", "T2",
// "T3"); an unknown code reads as None.
QString TotalTypeTapeCode(TTableTotalType type);
TTableTotalType TotalTypeOfTapeCode(const QString &code);
} // namespace qvTblTyp

// The property string of one heading cell or one cell of column 0.
class TRowColParams : public TGridCellObject {
public:
    explicit TRowColParams(QString params) : Params(std::move(params)) {}
    QString Params;
};

class TResultsTable;

// One data column as the table manager sees it.
struct TResultsTableColumnInfoListItem {
    TResultsTable *Table = nullptr;
    QString ColumnId;
    int LastDataRow = 0; // the table's last non-empty data row
    int Column = 0;      // grid index
};

// Owns its items; one iteration at a time.
class TResultsTableColumnInfoList {
public:
    void Clear();
    int Count() const { return static_cast<int>(m_items.size()); }
    TResultsTableColumnInfoListItem *Add(TResultsTableColumnInfoListItem item);
    TResultsTableColumnInfoListItem *Items(int index) const;
    // First starts an iteration; Next gives nullptr at the end and ends it.
    TResultsTableColumnInfoListItem *GetFirst();
    TResultsTableColumnInfoListItem *GetNext();
    TResultsTableColumnInfoListItem *FindById(const QString &id) const;
    // By id in plain ordinal order.
    void SortById();

private:
    std::vector<std::unique_ptr<TResultsTableColumnInfoListItem>> m_items;
    int m_current = -1;
};

// One record of the stored-cell walk: kind "P" (the property string) or
// "T" (the cell text); row and column -1 and no kind past the end.
struct TStoredCell {
    int Row = -1;
    int Column = -1;
    QChar Kind;
    QString Text;
};

// How the current column moves after columns were inserted or deleted.
enum class TColumnChange { Insert, Delete };

// One step of a column sum: the new accumulated and displayed totals.
struct TColumnTotalStep {
    QString Accumulated;
    QString Displayed;
};

class TResultsTable {
public:
    // Sets the grid up as a new, empty table and installs the handlers as
    // its events. The grid must outlive the table.
    explicit TResultsTable(TZor_ExtStringGrid &grid);
    virtual ~TResultsTable();
    TResultsTable(const TResultsTable &) = delete;
    TResultsTable &operator=(const TResultsTable &) = delete;

    TZor_ExtStringGrid &Grid() const { return m_grid; }
    // The collaborators of the concerns, one per concern:
    // Totals(): the column totals.
    TTableTotals &Totals() const { return *m_totals; }

    // Fired after a column moved (command, key or mouse drag).
    std::function<void(TResultsTable &)> OnColumnsChanged;
    // The decimals of a column's total and whether the user set them.
    std::function<void(TResultsTable &, int decimals, bool ownDecimals)> OnColumnDecimalsChanged;
    // Whether the current column shows a total.
    std::function<void(TResultsTable &, bool)> OnColumnTotalStateChanged;

    QChar TableId = u' ';
    QString TableName;
    QString PageHeader;
    QString Title;
    QStringList NoteLines;

    bool Modified() const { return m_modified; }
    void SetModified(bool flag) { m_modified = flag; }
    bool ShowThousandSeparators() const { return m_showThousandSeparators; }
    bool ShowThousandthSeparators() const { return m_showThousandthSeparators; }
    const QString &RoundingMethod() const { return m_roundingMethod; }
    const QFont &TableFont() const { return m_font; }

    static const QString &AnnotationHeading();
    static const QString &LineNumberHeading();

    // ======================================================================
    // Property strings (qvTblTyp.cpp). Invalid columns and rows do nothing
    // and read as empty.

    QString GetColumnProperty(QStringView name, int c) const;
    void SetColumnProperty(QStringView name, const QString &value, int c);
    QString GetColumnPropertyString(int c) const;
    void SetColumnPropertyString(const QString &text, int c);
    QString GetRowProperty(QStringView name, int r) const;
    void SetRowProperty(QStringView name, const QString &value, int r);
    QString GetRowPropertyString(int r) const;
    void SetRowPropertyString(const QString &text, int r);
    QString GetCellPropertyString(int r, int c) const;
    // The one writer of cell objects: an empty text frees the object.
    void SetCellParams(const QString &text, int r, int c);

    TTableColumnType GetColumnType(int c) const;
    QString GetColumnId(int c) const;
    TTableTotalType GetColumnTotalType(int c) const;
    QString GetColumnAT(int c) const;
    TTableRowType GetRowType(int r) const;
    // These also mark the table modified.
    void SetColumnType(int c, TTableColumnType type);
    void SetColumnId(int c, const QString &id);
    void SetRowType(int r, TTableRowType type);

    // ======================================================================
    // Predicates and queries (qvTblTyp_cells.cpp).

    bool IsValidColumn(int c) const { return c >= 0 && c < m_grid.ColCount(); }
    bool IsValidRow(int r) const { return r >= 0 && r < m_grid.RowCount(); }
    bool IsDataColumn(int c) const;
    bool IsLineNumberColumn(int c) const;
    bool IsAnnotationColumn(int c) const;
    bool ColumnHasTotal(int c) const;
    bool HasOwnDecimals(int c) const;
    bool IsColumnPrintSelected(int c) const;
    bool IsDataRow(int r) const;
    bool IsRuleLine(int r) const;
    bool IsTotalLine(int r) const;
    bool IsRowEmpty(int r) const;
    bool IsColumnEmpty(int c) const;

    bool IsEmpty() const;
    bool HasNoDataColumn() const;
    bool HasAnnotationColumn() const { return GetAnnotationColumn() >= 0; }
    bool HasLineNumberColumn() const { return GetLineNumberColumn() >= 0; }
    int GetAnnotationColumn() const;
    int GetLineNumberColumn() const;
    int GetDataColumnCount() const;
    int GetUntypedColumnCount() const;
    int GetTotalColumnCount() const;
    int GetPrintSelectedColumnCount() const;
    bool FindColumnById(const QString &id, int &c) const;
    int GetLastDataRow() const;
    int GetRuleLineRow() const;
    int GetTotalLineRow() const;
    bool HasTotalLine() const { return GetTotalLineRow() >= 0; }
    QString GetColumnHeading(int c) const;
    bool AnnotationsEmpty() const;

    bool IsCurrentColumnAnnotationsColumn() const;
    bool IsCurrentColumnDataColumn() const;
    bool IsCurrentColumnTotalShowing() const;
    bool CurrentColumnHasOwnDecimals() const;
    QString GetCurrentColumnId() const;
    QString GetCurrentCellText() const;
    bool IsCurrentColumnAnnotations() const;
    bool CanCopyTableAsData() const { return !IsEmpty(); }
    bool CanCopyTableAsText() const { return !IsEmpty(); }

    void FillColumnInfoList(TResultsTableColumnInfoList &list);
    void FillPrintColPropList(TPrintColPropList &list) const;
    void FillColumnPrintSelectionList(TTableColPrintSelectionList &list) const;
    void SetColumnPrintSelected(int c, bool flag);
    QString GetNoteText() const;
    void SetNoteLines(const QStringList &lines) { NoteLines = lines; }

    // The walk over every grid cell, row by row, for the document file.
    bool GetFirstStoredCell(TStoredCell &cell);
    bool GetNextStoredCell(TStoredCell &cell);
    // Stores one record read back from a file.
    void StoreReadCell(int r, int c, const QString &text, QChar kind);

    // ======================================================================
    // Display (qvTblTyp_format.cpp).

    void SetSelectionColor(TColor color);
    void SetBackgroundColor(TColor color);
    void SetFixedColor(TColor color);
    void SetFixedFontColor(TColor color);
    void SetFontColor(TColor color);
    void SetEditorFontColor(TColor color);
    void SetNegativeNumberColor(TColor color);
    void SetNegativeNumberFontColor(TColor color);
    void SetFont(const QFont &font);
    void SetThousandSeparators(bool on);
    void SetThousandthSeparators(bool on);

    void FitColumn(int c);
    void FitAllColumns();
    void FitColumnToText(int c, const QString &text);
    int HeadingTextWidth(const QString &text) const;
    int ColumnTextWidth(int c) const;
    void MeasureAnnotationColumn();
    void RefreshHeadings();
    // The display form of a cell text under the separator settings given.
    QString FormatCellText(const QString &text, bool thousands, bool thousandths) const;

    // Installed as the grid's drawing events.
    virtual void DoSetCellAlignment(int c, int r, TAlignment &alignment);
    virtual void DoSetCellColor(int c, int r, TGridDrawState state, QColor &color);
    virtual void DoSetCellFontColor(int c, int r, TGridDrawState state, QColor &color);

    // ======================================================================
    // Editing (qvTblTyp_edit.cpp).

    // Makes column n a data column with the id and heading; false (and
    // nothing changes) for n <= 0 or beyond the column limit.
    bool AddColumn(const QString &id, int n, const QString &heading);
    void SetColumnHeading(const QString &text, int c);
    void DeleteCurrentColumn();
    void DeleteColumnById(const QString &id);
    void DeleteColumn(int c);
    void InsertColumns(int count, int c);
    void MoveColumnTo(int from, int to);
    void MoveCurrentColumnLeft();
    void MoveCurrentColumnRight();
    void ShowLineNumberColumn(bool on);
    void ShowAnnotationColumn(bool on);
    void RepositionAfterInsertDelete(int oldColumn, TColumnChange action, int count, int c);

    // Stores a value of Copy to Table; false when nothing was stored.
    bool SetCellFromEntry(int c, int r, const QString &text);
    void AppendRow();
    void InsertRows(int count, int r);
    void DeleteCurrentRow();
    void DeleteRow(int r);
    void MoveCurrentRowUp();
    void MoveCurrentRowDown();
    void RenumberLines();
    void EmptyTable();
    void ResetTable();

    // The grid's column and row move events.
    void GridColumnMoved(int from, int to);
    void GridRowMoved(int from, int to);

    // ======================================================================
    // Keys, annotation editing, sorting and the clipboard
    // (qvTblTyp_keys.cpp).

    void SortSmallToLarge();
    void SortLargeToSmall();
    static int CompareCellValues(const QString &a, const QString &b);
    void MarkSortedAscending(int c);
    void MarkSortedDescending(int c);
    void ClearSortMark();
    int GetSortedColumn() const;

    void CopyToClipboard();
    void PasteIntoCell();

    void EditingOn();
    void EditingOff();
    void RefreshEditor();
    void DoBeforeStayOnTopChange();
    void DoAfterStayOnTopChange();
    void RememberAnnotation(int r);
    void RestoreAnnotation(int r);
    void SetColumnWidthKeepingEditor(int c, int width);
    void SetRowHeightKeepingEditor(int r, int height);
    void PageUp();
    void PageDown();
    void NextRow();
    void PriorRow();
    void NarrowColumnLarge();
    void NarrowColumnSmall();
    void WidenColumnLarge();
    void WidenColumnSmall();
    void ShortenRowLarge();
    void ShortenRowSmall();
    void HeightenRowLarge();
    void HeightenRowSmall();

    // The grid's key, cell and editor events.
    void GridKeyDown(int &key, TShiftState shift);
    void GridKeyPress(QChar &key);
    void GridSelectCell(int c, int r, bool &canSelect);
    void SelectEditText(int c, int r, TExtInplaceEdit &editor);

protected:
    TZor_ExtStringGrid &m_grid;

    // Frees the property objects of row 0 and column 0.
    void FreeCellProperties();
    void ApplyGridColors();
    // The row moving option of the grid.
    void SetRowMoving(bool on);
    // Rewrites the data rows and the total line in the display form of the
    // separator settings; annotations keep their text.
    void ReformatDataCells();
    // Steps of the editing operations: a column removed without the
    // notices and clean-up that follow a deletion; every untyped column
    // deleted from the end (a last remaining one only loses its heading);
    // a row's cells cleared and its height reset.
    void RemoveColumn(int c);
    void DeleteUntypedColumns();
    void ClearRow(int r);
    // Rows below the heading that are neither the rule nor the total line.
    int GetDataRowCount() const;
    // Steps of sorting and of the size keys: the rows of the current column
    // sorted and marked; the current column's width and the current row's
    // height changed, never below the lowest value when made smaller; the
    // width of "9" and the height of a text line in the grid font.
    void SortCurrentColumn(bool ascending);
    void ChangeColumnWidth(int change, int lowest);
    void ChangeRowHeight(int change, int lowest);
    int DigitWidth() const;
    int TextHeight() const;

    TColor m_selectionColor{0xFFFF00};
    TColor m_backgroundColor = clWindow;
    TColor m_fixedColor = clBtnFace;
    TColor m_fixedFontColor = clWindowText;
    QFont m_font;
    TColor m_fontColor = clWindowText;
    TColor m_editorFontColor = clWindowText;
    TColor m_negativeNumberColor = clWindow;
    TColor m_negativeNumberFontColor = clWindowText;
    bool m_modified = false;
    bool m_showThousandthSeparators = false;
    bool m_showThousandSeparators = true;
    // The editor was closed for a window change, with its selection.
    bool m_editorClosedForWindowChange = false;
    int m_savedSelStart = 0;
    int m_savedSelLength = 0;
    int m_doubleMargin = 0;
    int m_annotationColumnWidth = 0;
    // The annotation the current row had when it was entered (Esc).
    QString m_rememberedAnnotation;
    QString m_roundingMethod = QStringLiteral("up");

    // The stored-cell walk.
    bool m_walkActive = false;
    int m_walkRow = -1;
    int m_walkColumn = -1;
    QChar m_walkKind;

    // The collaborators of the concerns; made before the grid is set up.
    std::unique_ptr<TTableTotals> m_totals;

    friend class TTableTotals;
};
