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
//   qvTblTyp_queries.cpp predicates and queries, the note text
// and over collaborators it owns, each reached through an accessor of its
// concern's name (table.Totals().SetCurrentColumnTotal(true)):
//   Cells()    TTableCells    the current cell, print and manager lists, the
//                             stored-cell walk and reading records back
//                             (qvTblTyp_cells)
//   Editing()  TTableEditing  columns, rows, cells, moves, headings
//                             (qvTblTyp_edit)
//   Formats()  TTableFormats  colours, font, widths, display form of cell
//                             texts (qvTblTyp_format)
//   Keys()     TTableKeys     keys, annotation editing, sorting, clipboard
//                             (qvTblTyp_keys)
//   Totals()   TTableTotals   column totals (qvTblTyp_totals)
#pragma once

#include "ColorLib.h"
#include "qvTblTyp_cells.h"
#include "qvTblTyp_edit.h"
#include "qvTblTyp_format.h"
#include "qvTblTyp_keys.h"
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
    // Cells(): the current cell, the manager and print lists, the walk over
    // the stored cells and reading them back.
    // Editing(): changes of shape and content, and the grid's move events.
    // Formats(): colours, font, widths and the display form of cell texts.
    // Keys(): keys, sorting, the clipboard, the annotation editor and the
    // grid's key, cell and editor events.
    // Totals(): the column totals.
    TTableCells &Cells() const { return *m_cells; }
    TTableEditing &Editing() const { return *m_editing; }
    TTableFormats &Formats() const { return *m_formats; }
    TTableKeys &Keys() const { return *m_keys; }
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
    // Predicates and queries (qvTblTyp_queries.cpp).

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

    QString GetNoteText() const;
    void SetNoteLines(const QStringList &lines) { NoteLines = lines; }

protected:
    TZor_ExtStringGrid &m_grid;

    // Frees the property objects of row 0 and column 0.
    void FreeCellProperties();
    // The row moving option of the grid.
    void SetRowMoving(bool on);

    QFont m_font;
    bool m_modified = false;
    bool m_showThousandthSeparators = false;
    bool m_showThousandSeparators = true;
    int m_doubleMargin = 0;
    int m_annotationColumnWidth = 0;
    QString m_roundingMethod = QStringLiteral("up");

    // The collaborators of the concerns; made before the grid is set up.
    std::unique_ptr<TTableCells> m_cells;
    std::unique_ptr<TTableEditing> m_editing;
    std::unique_ptr<TTableFormats> m_formats;
    std::unique_ptr<TTableKeys> m_keys;
    std::unique_ptr<TTableTotals> m_totals;

    friend class TTableCells;
    friend class TTableEditing;
    friend class TTableFormats;
    friend class TTableKeys;
    friend class TTableTotals;
};
