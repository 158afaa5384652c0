// The cell editor's start selection: what typing into a cell replaces, by
// the cell's column and the kind of its line, asked of the series that holds
// the focus row.
#include "qvCalObj.h"

namespace {

int Length(const QString &text)
{
    // The size is cast to int so that the index arithmetic below, including the -1 of a failed
    // search, stays signed.
    return static_cast<int>(text.size());
}

// Where the argument part of a function entry starts: at the "(" that
// matches the last ")" when no blank follows that ")", else after the last
// blank (the whole text without a blank).
int ArgumentStart(const QString &text)
{
    const int close = static_cast<int>(text.lastIndexOf(u')'));
    const int blank = static_cast<int>(text.lastIndexOf(u' '));
    if (close >= 0 && blank < close) {
        int depth = 0;
        // Nested pairs are counted from the right, so "+sqrt((1+2)*3)" gives 5, the outer "(".
        // When the ")" has no partner the loop runs out and the rule for blanks below decides.
        for (int i = close; i >= 0; --i) {
            if (text.at(i) == u')') {
                ++depth;
            } else if (text.at(i) == u'(') {
                if (--depth == 0)
                    return i;
            }
        }
    }
    // In "+sin 45" the last blank is at 4, so the result is 5. Without a blank lastIndexOf gives
    // -1 and the result is 0.
    return blank + 1;
}

} // namespace

const TEntryFunctionList *TTapeEditor::EditorFunctionList(int row) const
{
    return m_calc.EntryViews().SeriesFunctionList(row);
}

QString TTapeEditor::EditorOperatorChars(int row) const
{
    return m_calc.EntryViews().SeriesOperatorChars(row);
}

void TTapeEditor::GetEditorStartSelection(int column, int row, const QString &text, int &selStart,
                                          int &selLength) const
{
    const int n = Length(text);
    auto caretAt = [&](int pos) {
        selStart = pos;
        selLength = 0;
    };
    auto selectFrom = [&](int pos) {
        selStart = pos;
        selLength = n - pos;
    };
    // Selecting the whole text is the default. It is set first because several paths below return
    // or fall through without touching the outputs.
    selectFrom(0);

    const std::optional<TTapeColumn> kind = m_layout.ColumnKindOf(column);
    if (!kind || kind == TTapeColumn::TableColumns)
        return;
    if (kind == TTapeColumn::Annotations) {
        caretAt(0);
        return;
    }
    if (kind != TTapeColumn::Entries)
        return;

    const TEntryCellErrorInfo &error = GlobalEntryCellErrorInfo();
    if (error.HasError()) {
        // The stored error start counts from 1. Both values are clamped to the text: with n = 5,
        // start 4 and length 10, the selection starts at 3 and is 2 long.
        selStart = std::clamp(error.GetErrorStart() - 1, 0, n);
        selLength = std::clamp(error.GetErrorLength(), 0, n - selStart);
        return;
    }
    if (m_structure.IsTotalKindLine(row) || m_structure.IsTotalIndicatorLine(row) || m_structure.IsZeroTotalLine(row)
        || m_structure.IsEmbeddedSeriesExternalTotalRow(row) || m_structure.IsGroupTotalSeriesRow(row)
        || m_structure.IsGrandTotalSeriesRow(row)) {
        // On these lines nothing is selected, so a typed key does not replace the text shown.
        caretAt(n);
        return;
    }

    const TEntryFunctionList *list = EditorFunctionList(row);
    const QString operators = EditorOperatorChars(row);
    const bool startsWithNameChar = n > 0 && list && list->IsNameChar(text.at(0));
    // Parsing is put off until a branch needs it. namesFunction is set even when the result is
    // false, and the branch for a name without a number relies on that.
    auto functionAndNumber = [&](bool &namesFunction) {
        const TEntryContents contents(text, list, operators);
        namesFunction = contents.HasFunctionName();
        return namesFunction && !contents.NumberText().isEmpty();
    };
    bool namesFunction = false;

    // An operator in front is kept where possible: "+45" selects from 1, "+sin 45" from 5. "+sin",
    // a name without a number, is selected whole, operator included.
    if (m_structure.IsOrdinaryEntryLine(row)) {
        if (n > 0 && operators.contains(text.at(0))) {
            if (functionAndNumber(namesFunction))
                selectFrom(ArgumentStart(text));
            else if (namesFunction && n > 1 && text.at(1).isLetter())
                selectFrom(0);
            else
                selectFrom(1);
        } else if (!startsWithNameChar) {
            caretAt(n);
        } else if (functionAndNumber(namesFunction)) {
            // A name without a number fails this test and keeps the whole-text selection set at
            // the top.
            selectFrom(ArgumentStart(text));
        }
        return;
    }
    // A row that is neither an ordinary entry nor part of a line group also keeps the whole-text
    // selection.
    if (m_structure.IsLineGroupRow(row)) {
        if (startsWithNameChar && functionAndNumber(namesFunction))
            selectFrom(static_cast<int>(text.lastIndexOf(u' ')) + 1);
        else
            caretAt(n);
    }
}

void TTapeEditor::GridSelectEditText(TZor_ExtStringGrid &, int column, int row, TExtInplaceEdit &editor)
{
    int start = 0;
    int length = 0;
    GetEditorStartSelection(column, row, editor.Text(), start, length);
    editor.SetSelStart(start);
    editor.SetSelLength(length);
}

void TTapeEditor::ApplyEditorSelection()
{
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    // An editor that is hidden or still open on another cell is left alone, since the selection is
    // worked out for the focus cell.
    if (!editor || !editor->Visible() || editor->EditCol() != m_grid.Col() || editor->EditRow() != m_grid.Row())
        return;
    GridSelectEditText(m_grid, m_grid.Col(), m_grid.Row(), *editor);
}
