// qvTblMgr: the table manager of a document. It creates and deletes the
// results tables (each on a grid it owns), remembers the current one, passes
// the table commands of the menus to it, gives every table the document's
// colours, font, separators and rounding method, and keeps the tape lines
// that name a table column in step with the columns.
//
// Split by concern over its sources:
//   qvTblMgr.cpp           creation, events, ids, adding, finding and
//                          deleting tables, whole-document questions
//   qvTblMgr_settings.cpp  the settings applied to every table
//   qvTblMgr_commands.cpp  the commands on the current table and the
//                          questions for menus and state records
//   qvTblMgr_columns.cpp   tape lines and table columns: collecting,
//                          relabelling, refreshing the tapes
#pragma once

#include "DocumentTapes.h"

#include "ColorLib.h"

#include <QChar>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TCalculator;
class TResultsTable;
class TResultsTableColumnInfoList;
class TStMediator;
class TTapeTableColumnInfoList;
class TZor_ExtStringGrid;

class TTableManager {
public:
    TTableManager(TStMediator *mediator, TDocumentTapes tapes);
    ~TTableManager();
    TTableManager(const TTableManager &) = delete;
    TTableManager &operator=(const TTableManager &) = delete;

    // Fired by the current table: the decimals of the current column's
    // total and whether the user set them; whether it shows a total.
    std::function<void(TTableManager &, int decimals, bool ownDecimals)> OnColumnDecimalsChanged;
    std::function<void(TTableManager &, bool shown)> OnColumnTotalStateChanged;

    // ======================================================================
    // Tables and ids (qvTblMgr.cpp)

    int GetTableCount() const { return static_cast<int>(m_tables.size()); }
    int MaxTables() const { return m_maxTables; }
    bool CanAddTable() const { return GetTableCount() < m_maxTables; }
    const QString &GetUsedTableIds() const { return m_usedIds; }
    // The lowest letter "a" to "z" neither reserved nor used; a blank when
    // none is left.
    QChar GetNextFreeTableId() const;
    // "Table " and the upper-case letter for a letter not reserved; empty
    // otherwise.
    QString GetTableNameForId(QChar letter) const;

    // A new table on the grid (taken over: freed after the table, or at
    // once on a refusal); nullptr when no table can be added. The new table
    // is not current.
    TResultsTable *AddNewTable(std::unique_ptr<TZor_ExtStringGrid> grid);
    // The same under a name "Table " and a letter neither used nor
    // reserved.
    TResultsTable *AddTableByName(const QString &name, std::unique_ptr<TZor_ExtStringGrid> grid);
    // Frees the table and then its grid; tape lines whose column went lose
    // their link.
    void DeleteTable(TResultsTable *table);
    bool DeleteTableByName(const QString &name);
    // Last first.
    void DeleteAllTables();

    TResultsTable *FindTableById(QChar letter) const;
    TResultsTable *FindTableByName(const QString &name) const;
    TResultsTable *FindTableByColumnId(const QString &id) const;
    bool OwnsTable(const void *object) const;
    // The grid of a table the manager owns; nullptr for any other.
    TZor_ExtStringGrid *GridOf(const TResultsTable *table) const;
    // The tables in creation order.
    std::vector<TResultsTable *> Tables() const;

    // The named table becomes current; false (and none is current) when
    // there is none of that name.
    bool SelectCurrentTable(const QString &name);
    TResultsTable *CurrentTable() const { return m_current; }
    QString GetCurrentTableName() const;

    // Iteration in creation order; nullptr after the last.
    TResultsTable *GetFirstTable();
    TResultsTable *GetNextTable();
    QStringList ListTableNames() const;
    // Every data column id of every table, sorted, each once.
    QStringList ListColumnIds() const;

    // The document's settings, asked on its mediator.
    int GetMaxTableDataCols() const;
    void SetMaxTableDataCols(int n) const;
    QString GetDefaultTablePageHeader() const;
    QString GetDefaultTableTitle() const;
    // Posts a message to the main window.
    void PostMainFormMessage(int message, int wParam, int lParam) const;

    bool AllTablesEmpty() const;
    bool AllTablesAnnotationsEmpty() const;
    bool AnyTableModified() const;
    void SetTablesModified(bool flag);
    // The largest number of untyped (data and placeholder) columns.
    int MaxDataColumnCount() const;
    // After loading: totals recalculated; a table with more data columns
    // than the maximum raises the maximum.
    void CheckMaxDataColumns();
    // Every table reset, with the default page header and title again and
    // no note lines.
    void ClearTablesOnClose();

    // ======================================================================
    // Settings applied to every table (qvTblMgr_settings.cpp). The colour,
    // separator and rounding setters do nothing for an unchanged value.

    void SetFocusHighlightColor(TColor color);
    void SetCellColor(TColor color);
    void SetFixedCellColor(TColor color);
    void SetFixedCellFontColor(TColor color);
    void SetCellFontColor(TColor color);
    void SetFocusHighlightFontColor(TColor color);
    void SetNegativeNumberColor(TColor color);
    void SetNegativeNumberFontColor(TColor color);
    void SetTableFont(const QFont &font);
    // "up" or "even".
    void SetRoundingMethod(const QString &method);
    void SetThousandSeparators(bool on);
    void SetThousandthSeparators(bool on);
    void ShowAnnotationColumn(bool on);
    void ShowLineNumberColumn(bool on);

    TColor FocusHighlightColor() const { return m_focusHighlightColor; }
    TColor CellColor() const { return m_cellColor; }
    TColor FixedCellColor() const { return m_fixedCellColor; }
    TColor FixedCellFontColor() const { return m_fixedCellFontColor; }
    TColor CellFontColor() const { return m_fontColor; }
    TColor FocusHighlightFontColor() const { return m_focusHighlightFontColor; }
    TColor NegativeNumberColor() const { return m_negativeNumberColor; }
    TColor NegativeNumberFontColor() const { return m_negativeNumberFontColor; }
    const QFont &TableFont() const { return m_font; }
    const QString &RoundingMethod() const { return m_roundingMethod; }
    bool ThousandSeparators() const { return m_thousandSeparators; }
    bool ThousandthSeparators() const { return m_thousandthSeparators; }

    // ======================================================================
    // Commands on the current table (qvTblMgr_commands.cpp); each does
    // nothing without a current table.

    void CopyTableCellToClip();
    void CopyTableColAsData();
    void CopyTableColAsText();
    void CopyTableAsData();
    void CopyTableAsText();
    void DeleteTableColumn();
    void DeleteTableLine();
    void EmptyTable();
    void ResetTable();
    void PasteIntoTable();
    void SortSmallToLarge();
    void SortLargeToSmall();
    QString GetCurrentColumnId() const;
    void MoveCurrentColumnLeft();
    void MoveCurrentColumnRight();
    void MoveCurrentRowUp();
    void MoveCurrentRowDown();
    void SetCurrentColumnTotal(bool on);
    // Tape codes "DE", "SC", "T2", "T3".
    void SetCurrentColumnTotalType(const QString &code);
    void SetCurrentColumnTotalDecimals(int n);
    void ExportCurrentTableAsTextFile(const QString &fileName);
    void ResetInplaceEditor();
    void DoBeforeStayOnTopChange();
    void DoAfterStayOnTopChange();

    // Questions about the current table: false, 0 or empty without one,
    // except where said.
    bool CanCopyTableAsData() const;
    bool CanCopyTableAsText() const;
    bool CanCurrentColumnHaveTotal() const;
    bool IsCurrentColumnAnnotations() const;
    bool CurrentColumnAcceptsTotal() const;
    bool IsCurrentColumnAnnotationsColumn() const;
    bool IsCurrentColumnDataColumn() const;
    bool IsCurrentColumnTotalShowing() const;
    bool CurrentColumnHasOwnDecimals() const;
    int GetCurrentColumnDecimals() const;
    QString GetCurrentColumnTotalType() const;
    bool HasAnnotationColumn() const;
    bool HasLineNumberColumn() const;
    // True without a current table.
    bool IsCurrentTableEmpty() const;
    // True without a current table or without a data column.
    bool IsCurrentTableUndefined() const;

    // ======================================================================
    // Tape lines and table columns (qvTblMgr_columns.cpp)

    // A column id no table holds: 16 random decimal digits.
    QString NewColumnId() const;
    // The linked lines of the main, memory, side and auxiliary tapes, in
    // that order.
    void CollectTapeColumnLinks(TTapeTableColumnInfoList &list) const;
    void CollectTableColumns(TResultsTableColumnInfoList &list) const;
    // Every linked tape line's column number becomes its column's index;
    // a line whose column no table holds loses its link.
    void UpdateTapeColumnLabels();
    // Every tape rewrites its table-columns cells.
    void RefreshTapes();
    void RelabelAndRefresh();
    // Columns that no tape line and no cut line on the clipboard feeds are
    // deleted.
    void DropOrphanColumns();
    // DropOrphanColumns, UpdateTapeColumnLabels, RefreshTapes.
    void SyncWithTapes();
    // Cut tape data of this program on the clipboard naming table columns,
    // and their ids.
    bool ClipboardHoldsCutTableColumns() const;
    QStringList GetCutColumnIds() const;
    // True for an empty id, an id no table holds and an empty column.
    bool IsColumnEmpty(const QString &id) const;
    // The maximum of data columns plus the current table's line-number and
    // annotation columns: the largest column number a tape line may name.
    int MaxColumnNumber() const;
    int GetMaxColumnNumber() const { return MaxColumnNumber(); }

    // A new data column of table "a" at the typed number with the heading;
    // its id, or empty after a refusal (the last beep message, a beep) or
    // without the table.
    QString AddColumnForTapeLine(const QString &numberText, const QString &heading);
    // The column of the id moves to the number; nothing for an id no table
    // holds or a number beyond the integer range.
    void MoveColumn(const QString &id, const QString &numberText);
    void DeleteColumnById(const QString &id);
    // True unless the document wants column deletions confirmed, the
    // column holds data and the user cancels the question.
    bool ConfirmDeleteColumn(const QString &id) const;
    // An annotation as a heading: cut after at most 100 characters, at a
    // blank when there is one, and "..." appended.
    static QString HeadingOfAnnotation(const QString &annotation);
    // Copy to Table's refusal when the table holds the most rows it can.
    static QString RowLimitMessage();

    // Tape hooks.
    void SetColumnHeadingFromAnnotation(TCalculator &tape, int row);
    void TapeTableColumnCellEdited(TCalculator &tape, int row);
    // Every linked line's value into a new row of its table.
    void CopyToTable();

private:
    struct TOwnedTable;

    void RegisterEvents();
    void UnregisterEvents();
    // The settings a new table takes from the manager.
    void SetUpTable(TResultsTable &table, QChar letter);
    template <class F>
    void ForEachTable(F f) const;

    TStMediator *m_mediator;
    std::vector<std::unique_ptr<TOwnedTable>> m_tables;
    TResultsTable *m_current = nullptr;
    TColor m_focusHighlightColor{0xFFFF00};
    TColor m_cellColor = clWindow;
    TColor m_fixedCellColor = clBtnFace;
    TColor m_fixedCellFontColor = clWindowText;
    QFont m_font;
    TColor m_fontColor = clWindowText;
    TColor m_focusHighlightFontColor = clWindowText;
    TColor m_negativeNumberColor = clWindow;
    TColor m_negativeNumberFontColor = clWindowText;
    bool m_iterating = false;
    int m_iterationIndex = 0;
    bool m_thousandthSeparators = false;
    bool m_thousandSeparators = true;
    int m_maxTables;
    QString m_usedIds;
    QString m_reservedIds;
    QString m_roundingMethod = QStringLiteral("up");
    TDocumentTapes m_tapes;
};
