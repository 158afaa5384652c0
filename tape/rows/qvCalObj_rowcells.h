// Rows and cells of a tape: the row geometry, the row properties that ride
// on a row's Entries cell, and the readers and writers of its cell texts.
//
// Operations that take a row accept any index: outside the grid getters
// give an empty text or character 0 and setters do nothing.
#pragma once

#include "qvCalObj_rows.h"
#include "qvCalObj_settings.h"
#include "tExtGrid.h"

#include <QChar>
#include <QString>
#include <QStringView>

class TTapeStructure;
class TTapeLayout;

class TTapeRows {
public:
    // modified: the tape's modified flag, set by the writers that change
    // what is saved.
    TTapeRows(TZor_ExtStringGrid &grid, const TTapeStructure &structure, TTapeLayout &layout,
              const TTapeSettings &settings, bool &modified)
        : m_grid(grid), m_structure(structure), m_layout(layout), m_settings(settings), m_modified(modified)
    {
    }
    TTapeRows(const TTapeRows &) = delete;
    TTapeRows &operator=(const TTapeRows &) = delete;

    TZor_ExtStringGrid &Grid() const { return m_grid; }

    // ======================================================================
    // Rows

    int FirstDataRow() const { return m_grid.FixedRows(); }
    int LastRow() const { return m_grid.RowCount() - 1; }
    int LineCount() const { return m_grid.RowCount() - m_grid.FixedRows(); }
    int LineNumberOfRow(int row) const { return row - m_grid.FixedRows() + 1; }
    int RowOfLineNumber(int lineNumber) const { return lineNumber + m_grid.FixedRows() - 1; }
    bool IsValidRow(int row) const { return row >= 0 && row < m_grid.RowCount(); }
    bool IsValidColumn(int column) const { return column >= 0 && column < m_grid.ColCount(); }
    bool IsTapeEmpty() const;
    // Writes the line numbers from the row on while that column is shown.
    void RewriteLineNumbers(int from);
    // Writes every row's table column number (TCN) while that column is
    // shown.
    void RewriteTableColumnNumbers();

    // ======================================================================
    // Row properties

    QString GetRowParams(int row) const;
    // A non-empty text replaces the list; an empty one frees the row's
    // properties.
    void SetRowParams(const QString &text, int row);
    QString GetRowParam(QStringView name, int row) const;
    // An empty value removes the pair; removing the last pair frees the
    // row's properties.
    void SetRowParam(QStringView name, const QString &value, int row);
    void FreeRowParams(int first, int last);
    void FreeAllRowParams();

    // STYP; "?" for a row outside the grid.
    QString GetSeriesTypeCode(int row) const;
    void SetSeriesTypeCode(const QString &code, int row);
    QString GetLinkId(int row) const;
    // Marks the tape modified.
    void SetLinkId(int row, const QString &command);
    // Drops the "," suffix of the row's link command.
    void ClearLinkSuffix(int row);
    QString GetTableColumnId(int row) const;
    void SetTableColumnId(int row, const QString &id);
    QString GetTableColumnNumber(int row) const;
    void SetTableColumnNumber(int row, const QString &number);
    QString GetTotalLineStatus(int row) const;
    void SetTotalLineStatus(const QString &status, int row);
    QString GetLineGroupStatus(int row) const;
    void SetLineGroupStatus(const QString &status, int row);
    // TSD and TSDS live on a group or grand total block's closing line;
    // asked at the block's total line they come from the row below it, at
    // another row of the block from its settings row. Other rows: nothing.
    QString GetTotalDisplayMode(int row) const;
    void SetTotalDisplayMode(const QString &mode, int row);
    QString GetTotalDecimalsSource(int row) const;
    void SetTotalDecimalsSource(const QString &source, int row);

    // ======================================================================
    // Cells

    // Widens the column to the text (not the Links column), grows the row
    // to a Links text, then stores the text.
    void SetCellText(int column, int row, const QString &text);
    void SetLineCode(const QString &code, int row);
    // The code, with "(count)" appended while that kind's item count is
    // shown.
    void SetTotalSymbolText(int row, const QString &code, int count);
    void SetGroupTotalSymbolText(int row, const QString &code, int count);
    void SetGrandTotalSymbolText(int row, const QString &code, int count);
    void MakeTotalIndicatorLine(int row);
    void SetRunningTotalCellText(const QString &text, int row);
    void ClearRunningTotalCell(int row);
    void SetLinksCellText(int row, const QString &text);
    void ClearTableColumnCell(int row);
    void SetAnnotationText(const QString &text, int row);

    // Empty for the heading row.
    QString GetEntryText(int row) const;
    QString GetLineCode(int row) const;
    // Character 0 for the heading row: it holds no line code, so no line
    // kind test holds there.
    QChar GetLineCodeChar(int row) const;
    // Empty while the Annotations column is hidden.
    QString GetAnnotationText(int row) const;

    // The entry of an entry or total-kind line without a leading
    // multiplicative operator (kept when a letter follows it).
    QString GetEntryValueText(int row) const;
    static QString StripMultiplicativeOperator(const QString &text);
    bool IsEntryBlank(int row) const;
    bool IsOperatorOnlyAt(int row) const;
    static bool IsOperatorOnlyText(const QString &text);
    bool IsNegativeEntryAt(int row) const;
    // '-' when "-" first occurs at position 1 or 2, else '+'.
    static QChar SignOfText(const QString &text);

    // The property object of a row; nullptr when it has none.
    const TCalcParams *ParamsAt(int row) const;
    TCalcParams *ParamsAt(int row);
    // STYP of a row inside the grid (empty without properties).
    QString StypAt(int row) const;

private:
    TZor_ExtStringGrid &m_grid;
    const TTapeStructure &m_structure;
    TTapeLayout &m_layout;
    const TTapeSettings &m_settings;
    bool &m_modified;
};
