#pragma once

#include "qvFilObj_part.h"

#include <QString>

#include <memory>

class TResultsTable;
class TZor_ExtStringGrid;
struct TDocumentFileModel;

// A document's results table: its page coming and going, the table
// commands passed to the table manager, the answers about the current
// table, and the table sections of the document file.
class TDocumentTable : public TDocumentPart {
public:
    explicit TDocumentTable(TQvFile &doc) : TDocumentPart(doc) {}

    // Adds the table (not shown), made current and brought in line with
    // the tapes, and shows the table-columns column on every tape; its
    // name, empty when none could be added.
    QString EnableNewTable();
    // Creates the page and the table: by its name, or under the next free
    // id when the name is empty; the table's name, empty on failure.
    QString AddTablePage(const QString &name);
    void DisableTable(const QString &name);
    void DisableAllTables();
    // The table's grid; nullptr without a table.
    TZor_ExtStringGrid *TableGrid() const;
    void EnsureSelectedTableCellIsVisible();
    // No table holds data, annotations, notes, a title or page heading of
    // the user's own.
    bool IsTableEmpty() const;

    // Table commands on the current table.
    void ExportCurrentTableAsTextFile(const QString &fileName);
    void SpecifyTableColTotDecPlaces(int n);
    void TableDeleteLine();
    void TableDeleteCol();
    void SortTableLargeToSmall();
    void SortTableSmallToLarge();
    void EmptyTable();
    void ResetTable();
    // Shows the tape line that feeds the current table column with its
    // annotation cell focused, the annotations switched on first when the
    // tape hides them; nothing when no line feeds it.
    void EditTableColHeading();
    void CopyTableCellToClip();
    void TablePaste();
    void CopyTableColAsData();
    void CopyTableColAsText();
    void CopyTableAsData();
    void CopyTableAsText();
    void CopyToTable();
    void MoveLineUp();
    void MoveLineDown();
    void MoveColLeft();
    void MoveColRight();
    void EnableTableAnnots(bool shown);
    void ShowTableLineNums(bool shown);
    void ShowTableColTotal(bool shown);
    // "DE", "SC", "T2" or "T3".
    void SetTableColTotalType(const QString &code);

    // Answers about the current table.
    bool IsCurrentTableUndefined() const;
    bool IsCurrentTableEmpty() const;
    bool IsCurrTableColsTotalShowing() const;
    bool CurrTableColHasOwnDecimals() const;
    int GetCurrTableColDecimalPlaces() const;
    QString GetCurrTableColTotalType() const;
    QString GetCurrentTableName() const;
    int GetMaxNumOfEnabledTableDataCols() const;

    // The file's table sections into the document, and back.
    void ApplyTables(const TDocumentFileModel &model);
    void CaptureTables(TDocumentFileModel &model) const;

private:
    // The table's grid set up as the table page shows it.
    std::unique_ptr<TZor_ExtStringGrid> CreateTableGrid();
    // The table on a new grid, by name or under the next free id; nullptr
    // when the manager refuses.
    TResultsTable *CreateTable(const QString &name);
};
