// qvTblMgr: the table manager of a document. It owns the results table and
// keeps the colours and font the table is shown with.
#pragma once

#include "DocumentTapes.h"

#include "ColorLib.h"

#include <QFont>
#include <QString>

#include <functional>

class TCalculator;
class TStMediator;

class TTableManager {
public:
    TTableManager(TStMediator *mediator, TDocumentTapes tapes);
    TTableManager(const TTableManager &) = delete;
    TTableManager &operator=(const TTableManager &) = delete;

    // Reported when the current column's total display or decimal places
    // change.
    std::function<void(TTableManager &, bool shown)> OnColumnTotalStateChanged;
    std::function<void(TTableManager &, int decimals, bool setByUser)> OnDecimalPlacesChanged;

    int GetTableCount() const { return 0; }
    bool AllTablesEmpty() const { return true; }
    bool AnyTableModified() const { return false; }
    // The maximum number of table data columns, asked of the document
    // ("FileObj_GetMaxTableDataCols"); 20 when it does not answer.
    int GetMaxDataColumns() const;

    // Tape hook handlers.
    void SetColumnHeadingFromAnnotation(TCalculator &tape, int row);
    void TapeTableColumnCellEdited(TCalculator &tape, int row);
    void CopyToTable(TCalculator &tape);
    // Brings the table columns in line with the tapes after edits; there is
    // no results table yet.
    void SyncWithTapes() {}
    // "up" or "even", for the column totals.
    void SetRoundingMethod(const QString &method) { RoundingMethod = method; }
    QString RoundingMethod = QStringLiteral("up");

    struct TColors {
        TColor FocusHighlight, FocusHighlightFont, Cell, CellFont, FixedCell, FixedCellFont, HeadingLine,
            HeadingLineFont;
    };
    TColors Colors;
    QFont TableFont;
    bool ThousandSeparators = true;
    bool ThousandthSeparators = true;

private:
    TStMediator *m_mediator;
    TDocumentTapes m_tapes;
};
