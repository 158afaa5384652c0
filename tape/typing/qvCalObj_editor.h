#pragma once

#include "qvCalObj_part.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// The cell editor of a tape: the start selection that decides what typing
// replaces, and the editor kept across a change of the main window.
class TTapeEditor : public TTapePart {
public:
    explicit TTapeEditor(TCalculator &calc) : TTapePart(calc) {}

    // Around a change of the main window that recreates it: the cell
    // editor's selection kept, the editor closed and opened again.
    void SaveInplaceEditor();
    void RestoreInplaceEditor();
    // The editor re-reads its cell, keeping caret and selection.
    void ResetInplaceEditor();
    // The grid's select-edit-text event: gives the editor the start
    // selection of its cell, which decides what typing replaces.
    void GridSelectEditText(TZor_ExtStringGrid &sender, int column, int row, TExtInplaceEdit &editor);
    // The start selection (0-based start, length) for a text in a cell.
    void GetEditorStartSelection(int column, int row, const QString &text, int &selStart, int &selLength) const;
    // The start selection applied to the editor open on the focus cell.
    void ApplyEditorSelection();
    // What the cell editor's start selection asks of the series that holds
    // the focus row: its function list and its operator characters.
    const TEntryFunctionList *EditorFunctionList(int row) const;
    QString EditorOperatorChars(int row) const;
};
