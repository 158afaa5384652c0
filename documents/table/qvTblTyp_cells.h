// The cells of a results table as others read them: the current cell's
// column and text for the menus, the lists for the table manager and for
// printing, and the walk over the stored cells for the document file with
// reading them back.
#pragma once

#include "qvTblTyp_part.h"

#include <QChar>
#include <QString>

class TPrintColPropList;
class TResultsTableColumnInfoList;
struct TStoredCell;
class TTableColPrintSelectionList;

class TTableCells : public TTablePart {
public:
    explicit TTableCells(TResultsTable &table) : TTablePart(table) {}

    bool IsCurrentColumnAnnotationsColumn() const;
    bool IsCurrentColumnDataColumn() const;
    bool IsCurrentColumnTotalShowing() const;
    bool CurrentColumnHasOwnDecimals() const;
    QString GetCurrentColumnId() const;
    QString GetCurrentCellText() const;
    bool IsCurrentColumnAnnotations() const;
    bool CanCopyTableAsData() const;
    bool CanCopyTableAsText() const;

    void FillColumnInfoList(TResultsTableColumnInfoList &list);
    void FillPrintColPropList(TPrintColPropList &list) const;
    void FillColumnPrintSelectionList(TTableColPrintSelectionList &list) const;
    void SetColumnPrintSelected(int c, bool flag);

    // The walk over every grid cell, row by row, for the document file.
    bool GetFirstStoredCell(TStoredCell &cell);
    bool GetNextStoredCell(TStoredCell &cell);
    // Stores one record read back from a file.
    void StoreReadCell(int r, int c, const QString &text, QChar kind);

private:
    // The stored-cell walk.
    bool m_walkActive = false;
    int m_walkRow = -1;
    int m_walkColumn = -1;
    QChar m_walkKind;
};
