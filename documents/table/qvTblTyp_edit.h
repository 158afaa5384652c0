// Changes of a results table's shape and content: columns for tape lines,
// headings, cells of Copy to Table, inserting, deleting and moving rows and
// columns, the line-number and annotation columns, emptying and resetting
// the table, and the grid's column and row move events.
#pragma once

#include "qvTblTyp_part.h"

#include <QString>

enum class TColumnChange;

class TTableEditing : public TTablePart {
public:
    explicit TTableEditing(TResultsTable &table) : TTablePart(table) {}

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

private:
    // A column removed without the notices and clean-up that follow a
    // deletion; every untyped column deleted from the end (a last remaining
    // one only loses its heading); a row's cells cleared and its height
    // reset.
    void RemoveColumn(int c);
    void DeleteUntypedColumns();
    void ClearRow(int r);
    // Rows below the heading that are neither the rule nor the total line.
    int GetDataRowCount() const;
};
