// The keys of a results table and what they reach: sorting, the clipboard,
// the annotation editor (its text remembered for Esc, kept across a change
// of the main window), the size keys, paging, and the grid's key, cell and
// editor events.
#pragma once

#include "qvTblTyp_part.h"

#include "tExtGrid.h"

#include <QChar>
#include <QString>

class TTableKeys : public TTablePart {
public:
    explicit TTableKeys(TResultsTable &table) : TTablePart(table) {}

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
    // Editing on while the current column is the annotation column, off
    // elsewhere: after columns came or went under the current cell.
    void SetEditingForCurrentColumn();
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
    // Before an edit lengthens an annotation: no annotation longer than a
    // document file takes.
    void GridEditTextGrow(const QString &text, bool &accept);

private:
    // The rows of the current column sorted and marked; the current
    // column's width and the current row's height changed, never below the
    // lowest value when made smaller; the width of "9" and the height of a
    // text line in the grid font.
    void SortCurrentColumn(bool ascending);
    void ChangeColumnWidth(int change, int lowest);
    void ChangeRowHeight(int change, int lowest);
    int DigitWidth() const;
    int TextHeight() const;

    // The editor was closed for a window change, with its selection.
    bool m_editorClosedForWindowChange = false;
    int m_savedSelStart = 0;
    int m_savedSelLength = 0;
    // The annotation the current row had when it was entered (Esc).
    QString m_rememberedAnnotation;
};
