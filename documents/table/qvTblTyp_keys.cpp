// The keys of a results table: sorting, the clipboard, the annotation
// editor, the size keys and paging. The grid's column and row move events
// live with the moves in qvTblTyp_edit.cpp.
#include "qvTblTyp.h"

#include "ClpBdLib.h"
#include "DocumentFileKeys.h"
#include "DocumentFileText.h"
#include "SGridLib.h"
#include "TableCellValues.h"
#include "TableLimits.h"
#include "qvCalObj.h"
#include "qvMsgSto.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

// Whether an annotation still fits the line the document file writes for
// it (row, column and kind in front, line breaks escaped), so that a saved
// document can be read again.
bool AnnotationFitsDocument(const QString &text)
{
    // The front part is reckoned with the largest row and column indexes, so an annotation
    // accepted in one row still fits after moving to another. With limits of 1000 rows and 100
    // columns it would be 3 + 1 + 2 + 3 = 9 characters.
    const qsizetype front = QString::number(TableLimits::MaxRows - 1).size() + 1 +
                            QString::number(TableLimits::MaxColumns - 1).size() + 3;
    return front + DocumentFile::EscapeValue(text).size() <= DocumentFile::MaxValueLength;
}

// Pasted text is outside input: tabs and other control characters would
// break the tab-separated copies, so all but line breaks become blanks.
QString BlankControlCharacters(QString text)
{
    // Each character is replaced by exactly one blank, so the text keeps its length.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n')
            c = u' ';
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// Sorting

namespace {

// Compares instead of subtracting, as a difference such as 0.25 would be lost in an int result.
int CompareValues(long double x, long double y) { return x < y ? -1 : (x > y ? 1 : 0); }

} // namespace

int TTableKeys::CompareCellValues(const QString &a, const QString &b)
{
    return CompareValues(qvTblTyp::ReadCellValue(a).Value, qvTblTyp::ReadCellValue(b).Value);
}

void TTableKeys::SortSmallToLarge()
{
    if (!m_table.Totals().CurrentColumnAcceptsTotal())
        return;
    SortCurrentColumn(true);
}

void TTableKeys::SortLargeToSmall()
{
    const int c = m_grid.Col();
    if (m_table.IsEmpty() || m_table.IsLineNumberColumn(c) || m_table.IsAnnotationColumn(c))
        return;
    SortCurrentColumn(false);
}

// Only rows 1 to the last data row take part, so the rule and total lines stay where they are.
void TTableKeys::SortCurrentColumn(bool ascending)
{
    const int c = m_grid.Col();
    const int last = m_table.GetLastDataRow();
    if (last < 1)
        return;
    // Each text is read once; the sort compares the values read.
    QHash<QString, long double> values;
    for (int r = 1; r <= last; ++r) {
        const QString &text = m_grid.CellText(c, r);
        if (!values.contains(text))
            values.insert(text, qvTblTyp::ReadCellValue(text).Value);
    }
    // The sort hands over cell texts. Each comes from the rows just read, so its value is found in
    // the table.
    const auto compare = [&values](const QString &a, const QString &b) {
        return CompareValues(values.value(a), values.value(b));
    };
    SGridLib::SortRows(c, 1, last, ascending, compare, m_grid);
    // The mark is set once the rows are in place, because GridRowMoved clears it.
    if (ascending)
        MarkSortedAscending(c);
    else
        MarkSortedDescending(c);
    // The line numbers travelled with their rows and must count from 1 again. The current row may
    // also hold another annotation now, which Esc has to bring back.
    m_table.Editing().RenumberLines();
    RememberAnnotation(m_grid.Row());
}

// The old mark is cleared first, so two columns are not marked at the same time.
void TTableKeys::MarkSortedAscending(int c)
{
    ClearSortMark();
    m_table.SetColumnProperty(TableParam::SortMark, QStringLiteral("A"), c);
    m_table.SetModified(true);
}

void TTableKeys::MarkSortedDescending(int c)
{
    ClearSortMark();
    m_table.SetColumnProperty(TableParam::SortMark, QStringLiteral("D"), c);
    m_table.SetModified(true);
}

void TTableKeys::ClearSortMark()
{
    const int c = GetSortedColumn();
    if (c < 0)
        return;
    m_table.SetColumnProperty(TableParam::SortMark, QString(), c);
    m_table.SetModified(true);
}

// Any mark that isn't empty counts, whichever direction it stands for; -1 means that no column is
// marked.
int TTableKeys::GetSortedColumn() const
{
    for (int c = 1; c < m_grid.ColCount(); ++c)
        if (!m_table.GetColumnProperty(TableParam::SortMark, c).isEmpty())
            return c;
    return -1;
}

// ---------------------------------------------------------------------------
// The clipboard

void TTableKeys::CopyToClipboard()
{
    ClpBdLib::Clipboard().SetText(m_table.Cells().GetCurrentCellText());
}

// Works only in an open editor on the annotation column, and does nothing for a clipboard without
// text.
void TTableKeys::PasteIntoCell()
{
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    if (!m_table.Cells().IsCurrentColumnAnnotations() || !editor || !editor->Visible())
        return;
    const std::optional<QString> clipboard = ClpBdLib::Clipboard().Text();
    if (!clipboard || clipboard->isEmpty())
        return;
    const QString text = BlankControlCharacters(*clipboard);
    // The result is first built in a copy, so a refused paste leaves the editor untouched. Pasting
    // "X" over the selected "cd" of "abcdef" gives "abXef", and the length of that whole text is
    // what counts.
    QString result = editor->Text();
    result.replace(editor->SelStart(), editor->SelLength(), text);
    if (!AnnotationFitsDocument(result)) {
        qvMsgSto::SetLastBeepMessage(QStringLiteral(
            "Cannot paste the text.  The annotation would be too long to be saved in a document."));
        qvCalObj::Beep();
        return;
    }
    editor->SetSelText(text);
    m_table.SetModified(true);
}

// ---------------------------------------------------------------------------
// The annotation editor

void TTableKeys::GridEditTextGrow(const QString &text, bool &accept)
{
    // A text that fits leaves accept as the caller set it; only a refusal changes it.
    if (AnnotationFitsDocument(text))
        return;
    accept = false;
    qvMsgSto::SetLastBeepMessage(
        QStringLiteral("Cannot add the text.  The annotation would be too long to be saved in a document."));
    qvCalObj::Beep();
}

// The colour is handed over at each opening, which is how a colour changed in the meantime reaches
// the editor.
void TTableKeys::EditingOn()
{
    m_grid.SetOptions(m_grid.Options() | goEditing | goAlwaysShowEditor);
    m_grid.ShowEditor();
    if (TExtInplaceEdit *editor = m_grid.InplaceEditor())
        editor->SetFontColor(ColorLib::ToQColor(m_table.Formats().EditorFontColor()));
}

// Both options go together, as the one for always showing the editor must not outlast the one for
// editing.
void TTableKeys::EditingOff()
{
    m_grid.HideEditor();
    m_grid.SetOptions(m_grid.Options() & ~TGridOptions(goEditing | goAlwaysShowEditor));
}

// The editing option tells whether the state already suits the column. If it does, nothing
// happens, so repeated calls don't disturb an open editor or its selection.
void TTableKeys::SetEditingForCurrentColumn()
{
    const bool annotations = m_table.IsAnnotationColumn(m_grid.Col());
    if (annotations == ((m_grid.Options() & goEditing) != 0))
        return;
    if (annotations)
        EditingOn();
    else
        EditingOff();
}

namespace {

struct TEditorSelection {
    int Start = 0;
    int Length = 0;
};

// The open editor's selection; nothing when the editor is closed.
std::optional<TEditorSelection> OpenEditorSelection(const TZor_ExtStringGrid &grid)
{
    const TExtInplaceEdit *editor = grid.InplaceEditor();
    if (!editor || !editor->Visible())
        return std::nullopt;
    return TEditorSelection{editor->SelStart(), editor->SelLength()};
}

// The start comes first because the length is counted from it. Without an open editor there is
// nothing to restore.
void RestoreEditorSelection(const TZor_ExtStringGrid &grid, int start, int length)
{
    TExtInplaceEdit *editor = grid.InplaceEditor();
    if (!editor || !editor->Visible())
        return;
    editor->SetSelStart(start);
    editor->SetSelLength(length);
}

} // namespace

// Closing and reopening lets the editor take up the cell now under it, after DeleteRow or
// RemoveColumn has changed what lies there. A closed editor stays closed.
void TTableKeys::RefreshEditor()
{
    const std::optional<TEditorSelection> selection = OpenEditorSelection(m_grid);
    if (!selection)
        return;
    EditingOff();
    EditingOn();
    RestoreEditorSelection(m_grid, selection->Start, selection->Length);
}

// Pairs with DoAfterStayOnTopChange. The selection is kept in fields because it must last from one
// call to the other, and the flag is set only if an editor was really open, so no other one is
// opened afterwards.
void TTableKeys::DoBeforeStayOnTopChange()
{
    const std::optional<TEditorSelection> selection = OpenEditorSelection(m_grid);
    if (!selection)
        return;
    m_savedSelStart = selection->Start;
    m_savedSelLength = selection->Length;
    EditingOff();
    m_editorClosedForWindowChange = true;
}

void TTableKeys::DoAfterStayOnTopChange()
{
    if (!m_editorClosedForWindowChange)
        return;
    EditingOn();
    RestoreEditorSelection(m_grid, m_savedSelStart, m_savedSelLength);
    m_editorClosedForWindowChange = false;
}

// Keeps the text that RestoreAnnotation writes back on Esc. It has to be called again whenever
// another annotation comes under the current cell, as after selecting, sorting or deleting.
void TTableKeys::RememberAnnotation(int r)
{
    const int c = m_table.GetAnnotationColumn();
    if (c >= 0 && m_table.IsValidRow(r))
        m_rememberedAnnotation = m_grid.Cells(c, r);
}

// Row 0 is left out, so the heading can't be overwritten with an annotation.
void TTableKeys::RestoreAnnotation(int r)
{
    const int c = m_table.GetAnnotationColumn();
    if (c >= 0 && r >= 1 && m_table.IsValidRow(r))
        m_grid.SetCells(c, r, m_rememberedAnnotation);
}

void TTableKeys::SelectEditText(int, int, TExtInplaceEdit &editor) { editor.SetSelStart(0); }

// While this runs the grid's Col is still the old column, and c and r are the new cell. The
// comparisons between the two depend on that.
void TTableKeys::GridSelectCell(int c, int r, bool &)
{
    const int current = m_grid.Col();
    if (c != current) {
        // The total state is announced only when it differs between the two columns. The old
        // column is checked first, as it may no longer exist.
        if (m_table.IsValidColumn(current) && m_table.ColumnHasTotal(current) != m_table.ColumnHasTotal(c))
            m_table.Totals().NotifyColumnTotalState(m_table.ColumnHasTotal(c));
        if (m_table.ColumnHasTotal(c))
            m_table.Totals().NotifyColumnDecimals(c);
    }
    if (!m_table.HasAnnotationColumn())
        return;
    if (m_table.IsAnnotationColumn(c)) {
        // Remembered on each entry into an annotation cell, so Esc brings back the text it had on
        // arrival. The editor is switched on only when coming from another column.
        RememberAnnotation(r);
        if (!m_table.IsAnnotationColumn(current))
            EditingOn();
    } else if (m_table.IsAnnotationColumn(current)) {
        EditingOff();
    }
}

// ---------------------------------------------------------------------------
// Sizes

namespace {

// Runs a size change while the editor is open, with the grid's painting
// suspended and the editor's selection kept; then scrolls the current cell
// back into view when it went out of it.
template <class TResize>
void ResizeKeepingEditor(TZor_ExtStringGrid &grid, TResize resize)
{
    // Without an open editor the size is not changed at all, so the size keys act only while an
    // annotation is being edited.
    const std::optional<TEditorSelection> selection = OpenEditorSelection(grid);
    if (!selection)
        return;
    grid.BeginUpdate();
    resize();
    RestoreEditorSelection(grid, selection->Start, selection->Length);
    grid.EndUpdate();
    if (!SGridLib::IsCellVisible(grid.Col(), grid.Row(), grid))
        SGridLib::MakeCellVisible(grid.Col(), grid.Row(), grid);
}

// A size changed by a step: never below the lowest value, and a smaller
// step never makes it larger.
int ChangedSize(int size, int change, int lowest)
{
    // The outer minimum protects a size already below the lowest value: 8 changed by -5 with a
    // lowest of 10 gives max(3, 10) = 10, then min(8, 10) = 8. From 30 a change of -25 stops at
    // 10.
    return change < 0 ? std::min(size, std::max(size + change, lowest)) : size + change;
}

} // namespace

void TTableKeys::SetColumnWidthKeepingEditor(int c, int width)
{
    if (m_table.IsValidColumn(c))
        ResizeKeepingEditor(m_grid, [&] { m_grid.SetColWidths(c, width); });
}

void TTableKeys::SetRowHeightKeepingEditor(int r, int height)
{
    if (m_table.IsValidRow(r))
        ResizeKeepingEditor(m_grid, [&] { m_grid.SetRowHeights(r, height); });
}

void TTableKeys::ChangeColumnWidth(int change, int lowest)
{
    const int c = m_grid.Col();
    SetColumnWidthKeepingEditor(c, ChangedSize(m_grid.ColWidths(c), change, lowest));
}

void TTableKeys::ChangeRowHeight(int change, int lowest)
{
    const int r = m_grid.Row();
    SetRowHeightKeepingEditor(r, ChangedSize(m_grid.RowHeights(r), change, lowest));
}

int TTableKeys::DigitWidth() const { return m_grid.Metrics().TextWidth(m_grid.Font(), QStringLiteral("9")); }

int TTableKeys::TextHeight() const { return m_grid.Metrics().TextHeight(m_grid.Font()); }

// Step and lowest width are both five digits. With digits 7 pixels wide, a column of 60 would
// shrink to 25 and stops at 35.
void TTableKeys::NarrowColumnLarge() { ChangeColumnWidth(-5 * DigitWidth(), 5 * DigitWidth()); }
void TTableKeys::NarrowColumnSmall() { ChangeColumnWidth(-DigitWidth(), DigitWidth()); }
// The lowest value plays no part when a size grows, hence the 0.
void TTableKeys::WidenColumnLarge() { ChangeColumnWidth(5 * DigitWidth(), 0); }
void TTableKeys::WidenColumnSmall() { ChangeColumnWidth(DigitWidth(), 0); }
// Rows never shrink below the default height, which leaves room for one line of text.
void TTableKeys::ShortenRowLarge() { ChangeRowHeight(-TextHeight(), m_grid.DefaultRowHeight()); }
void TTableKeys::ShortenRowSmall() { ChangeRowHeight(-1, m_grid.DefaultRowHeight()); }
void TTableKeys::HeightenRowLarge() { ChangeRowHeight(TextHeight(), 0); }
void TTableKeys::HeightenRowSmall() { ChangeRowHeight(1, 0); }

// ---------------------------------------------------------------------------
// Paging

void TTableKeys::PageDown()
{
    const int last = m_grid.RowCount() - 1;
    if (m_grid.Row() >= last)
        return;
    // The last row is already in view, so only the current row moves. With top row 1, 10 visible
    // rows and a last row of 10, 1 + 10 - 1 reaches it.
    if (m_grid.TopRow() + m_grid.VisibleRowCount() - 1 >= last) {
        m_grid.SetRow(last);
        return;
    }
    // The next page begins right after the visible rows: from top row 1 with 10 visible and a last
    // row of 25, it begins at 11.
    m_grid.SetTopRow(std::min(m_grid.TopRow() + m_grid.VisibleRowCount(), last));
    m_grid.SetRow(m_grid.TopRow());
}

void TTableKeys::PageUp()
{
    const int top = m_grid.TopRow();
    if (top <= 1) {
        m_grid.SetRow(1);
        return;
    }
    // Rows can differ in height, so the page is found by adding heights upwards from the old top
    // row. The heading and its line take their share of the room first.
    const int room = m_grid.ClientHeight() - m_grid.RowHeights(0) - m_grid.HorzLineWidth(true);
    int used = 0;
    // At least one row is always gained, even if that row alone is taller than the room. With a
    // room of 100 and rows of 31 including their line, three fit (93) and a fourth (124) does not.
    int newTop = top - 1;
    for (int r = top - 1; r >= 1; --r) {
        used += m_grid.RowHeights(r) + m_grid.HorzLineWidth(false);
        if (used > room)
            break;
        newTop = r;
    }
    m_grid.SetTopRow(newTop);
    m_grid.SetRow(newTop);
}

void TTableKeys::NextRow()
{
    if (m_grid.Row() < m_grid.RowCount() - 1)
        m_grid.SetRow(m_grid.Row() + 1);
}

void TTableKeys::PriorRow()
{
    if (m_grid.Row() > 1)
        m_grid.SetRow(m_grid.Row() - 1);
}

// ---------------------------------------------------------------------------
// Keys

void TTableKeys::GridKeyDown(int &key, TShiftState shift)
{
    using TAction = void (TTableKeys::*)();
    using TMove = void (TTableEditing::*)();
    // The arrow keys: with Alt and Shift, with Alt alone, with Ctrl (without
    // Alt; the moves of rows and columns) and without a modifier. Outside
    // the annotation column only the Ctrl moves are taken.
    struct TArrowKey {
        int Key;
        TAction AltShift, Alt;
        // These actions belong to TTableEditing, so they have a type of their own and are run on
        // the Editing part.
        TMove Ctrl;
        // Empty for the left and right arrows, which therefore pass on and move the caret in the
        // editor.
        TAction Plain;
    };
    static const TArrowKey arrows[] = {
        {VK_UP, &TTableKeys::ShortenRowSmall, &TTableKeys::ShortenRowLarge, &TTableEditing::MoveCurrentRowUp,
         &TTableKeys::PriorRow},
        {VK_DOWN, &TTableKeys::HeightenRowSmall, &TTableKeys::HeightenRowLarge, &TTableEditing::MoveCurrentRowDown,
         &TTableKeys::NextRow},
        {VK_LEFT, &TTableKeys::NarrowColumnSmall, &TTableKeys::NarrowColumnLarge,
         &TTableEditing::MoveCurrentColumnLeft, nullptr},
        {VK_RIGHT, &TTableKeys::WidenColumnSmall, &TTableKeys::WidenColumnLarge,
         &TTableEditing::MoveCurrentColumnRight, nullptr},
    };
    const bool annotations = m_table.IsAnnotationColumn(m_grid.Col());
    // Runs the action of its collaborator and consumes the key; without one
    // the key goes on.
    const auto run = [&](auto &part, auto action) {
        if (!action)
            return;
        (part.*action)();
        // A key of 0 tells the grid that nothing is left to handle.
        key = 0;
    };
    for (const TArrowKey &arrow : arrows) {
        if (key != arrow.Key)
            continue;
        const bool alt = shift & ssAlt;
        // Alt takes precedence, so Ctrl and Alt together count as Alt and no row or column is
        // moved.
        const bool ctrl = (shift & ssCtrl) && !alt;
        if (ctrl)
            run(m_table.Editing(), arrow.Ctrl);
        else if (annotations && alt)
            run(*this, shift & ssShift ? arrow.AltShift : arrow.Alt);
        else if (annotations && shift == 0)
            run(*this, arrow.Plain);
        // An arrow key that ran no action goes on unchanged to its usual handling.
        return;
    }
    switch (key) {
    case VK_RETURN:
        if (annotations)
            run(*this, shift & ssShift ? &TTableKeys::PriorRow : &TTableKeys::NextRow);
        break;
    // The paging keys work in every column and with any modifier.
    case VK_PRIOR:
        run(*this, &TTableKeys::PageUp);
        break;
    case VK_NEXT:
        run(*this, &TTableKeys::PageDown);
        break;
    case VK_DELETE:
        // Data, rule and total cells lose nothing to a key, even with an
        // editor open on them.
        if (annotations)
            m_table.SetModified(true);
        else
            key = 0;
        break;
    case VK_INSERT:
        // Shift+Insert pastes as the paste command does.
        if (annotations && shift == ssShift)
            run(*this, &TTableKeys::PasteIntoCell);
        else if ((shift & ssShift) && !(shift & ssCtrl))
            key = 0;
        break;
    default:
        break;
    }
}

// Deals with the characters that follow the key presses; the control characters stand for Ctrl
// combinations and special keys.
void TTableKeys::GridKeyPress(QChar &key)
{
    constexpr char16_t CtrlC = 3;
    constexpr char16_t Tab = 9;
    constexpr char16_t Enter = 13;
    constexpr char16_t CtrlV = 22;
    constexpr char16_t Esc = 27;
    if (!m_table.IsAnnotationColumn(m_grid.Col())) {
        // Data, line-number and untyped cells are never typed into.
        if (key == QChar(CtrlC))
            CopyToClipboard();
        // An empty character means nothing is typed, whatever the key was.
        key = QChar();
        return;
    }
    switch (key.unicode()) {
    // GridKeyDown has already changed the row for this key, so the character is dropped and adds
    // nothing to the annotation.
    case Enter:
        key = QChar();
        break;
    // The remembered text is written back to the cell, and the key then goes on.
    case Esc:
        RestoreAnnotation(m_grid.Row());
        break;
    // Neither of these changes the text, so they pass without marking the table as modified.
    case CtrlC:
    case Tab:
        break;
    case CtrlV:
        // Ctrl+V pastes as the paste command does.
        PasteIntoCell();
        // The character is dropped so that the editor doesn't handle the paste a second time.
        key = QChar();
        break;
    default:
        // Any other character counts as a change, Backspace included.
        m_table.SetModified(true);
        break;
    }
}
