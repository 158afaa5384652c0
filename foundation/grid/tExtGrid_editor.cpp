// The in-place editor and the road of a key through the grid.
#include "tExtGrid.h"

#include <QScopeGuard>

// --- Editor state --------------------------------------------------------------------

TExtInplaceEdit::TExtInplaceEdit(TZor_ExtStringGrid &owner)
    : m_grid(owner), m_color(owner.EditorColor()), m_fontColor(owner.FontColor())
{
}

// Points the editor at a cell and takes over its text with everything selected. The cell
// coordinates are set first, because SelectAll ends in EnsureCaretVisible, which measures against
// the cell at m_col and m_row.
void TExtInplaceEdit::Load(int col, int row)
{
    m_col = col;
    m_row = row;
    m_text = m_grid.Cells(col, row);
    // EnsureCaretVisible shifts the scroll only as far as the caret needs, so an offset left by a
    // longer text would park this text's end at the left edge with the rest out of sight.
    m_scrollX = 0;
    SelectAll();
}

void TExtInplaceEdit::Hide()
{
    m_col = -1;
    m_row = -1;
}

// Tells a text change made by program code from one made while a key is being handled. KeyDown and
// KeyPress raise m_keysHandled for their duration, so zero means no key is in progress; the editor
// must also stand on the grid's current cell.
bool TExtInplaceEdit::WrittenByCommand() const
{
    return m_grid.m_keysHandled == 0 && Visible() && m_col == m_grid.Col() && m_row == m_grid.Row();
}

void TExtInplaceEdit::StartOnText()
{
    m_scrollX = 0;
    SelectAll();
    m_grid.CanEditShow();
}

// Takes the cell's text into the editor. It assigns m_text directly instead of calling Replace,
// which would write the same text back to the cell. Equal text returns at once, so the caret and
// selection survive.
void TExtInplaceEdit::SyncFromCell(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (WrittenByCommand()) {
        StartOnText();
        return;
    }
    // During a key, or away from the current cell, the caret stays where it was as far as the new
    // text allows: with the caret at 8 and a new text of 4 characters it ends at 4.
    const int n = static_cast<int>(m_text.size());
    m_anchor = std::min(m_anchor, n);
    m_caret = std::min(m_caret, n);
    EnsureCaretVisible();
}

// Edits m_text and writes the result through to the cell. The anchor and caret are not adjusted
// and may point past the end of a shortened text, so the caller has to place them afterwards.
void TExtInplaceEdit::Replace(int start, int length, const QString &with)
{
    m_text.replace(start, length, with);
    if (Visible())
        m_grid.StoreCellText(m_col, m_row, m_text, true);
}

void TExtInplaceEdit::SetText(const QString &text)
{
    // Asked once, before the cell is written, so the early return and the caret placement below
    // both go by the state at the time of the call. A command ends with the whole text selected,
    // other calls with the caret at 0.
    const bool command = WrittenByCommand();
    if (command && text == m_text)
        return;
    Replace(0, static_cast<int>(m_text.size()), text);
    if (command) {
        StartOnText();
    } else {
        m_anchor = m_caret = 0;
        m_scrollX = 0;
    }
    m_grid.NotifyPaint();
}

// The anchor is the fixed end of the selection and the caret the moving one. Without extend both
// land on pos, which empties the selection. Out-of-range positions are pulled in, so -3 becomes 0.
void TExtInplaceEdit::MoveCaret(int pos, bool extend)
{
    pos = std::clamp(pos, 0, static_cast<int>(m_text.size()));
    m_caret = pos;
    if (!extend)
        m_anchor = pos;
    EnsureCaretVisible();
    m_grid.NotifyPaint();
}

void TExtInplaceEdit::SetSelStart(int pos)
{
    MoveCaret(pos, false);
}

// Keeps the start of the selection and puts the caret at its end. A negative length counts as 0,
// and with start 3, length 10 and 8 characters of text the caret stops at 8.
void TExtInplaceEdit::SetSelLength(int length)
{
    const int start = SelStart();
    m_anchor = start;
    m_caret = std::clamp(start + std::max(length, 0), 0, static_cast<int>(m_text.size()));
    EnsureCaretVisible();
    m_grid.NotifyPaint();
}

QString TExtInplaceEdit::SelText() const
{
    return m_text.mid(SelStart(), SelLength());
}

// Typing, pasting and cutting come through here. OnEditTextGrow is asked only when the new text is
// longer than the selection it replaces, and it sees the whole text as it would become. Typing one
// character over two selected ones therefore does not ask; a refusal leaves text and selection as
// they were.
void TExtInplaceEdit::SetSelText(const QString &text)
{
    const int start = SelStart();
    if (text.size() > SelLength() && Visible() && m_grid.OnEditTextGrow) {
        QString grown = m_text;
        grown.replace(start, SelLength(), text);
        bool accept = true;
        m_grid.OnEditTextGrow(m_grid, m_col, m_row, grown, accept);
        if (!accept)
            return;
    }
    // Replace leaves the old selection in place, so the caret is set from the saved start: 3
    // characters inserted at 2 put it at 5.
    Replace(start, SelLength(), text);
    MoveCaret(start + static_cast<int>(text.size()), false);
}

void TExtInplaceEdit::SelectAll()
{
    m_anchor = 0;
    m_caret = static_cast<int>(m_text.size());
    EnsureCaretVisible();
    m_grid.NotifyPaint();
}

void TExtInplaceEdit::Deselect()
{
    // The caret goes to the end of the text, wherever the selection was.
    MoveCaret(static_cast<int>(m_text.size()), false);
}

void TExtInplaceEdit::SetAlignment(TAlignment value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    Recreate();
    SelectAll();
}

void TExtInplaceEdit::SetColor(const QColor &color)
{
    m_color = color;
    m_grid.NotifyPaint();
}

void TExtInplaceEdit::SetFontColor(const QColor &color)
{
    m_fontColor = color;
    m_grid.NotifyPaint();
}

void TExtInplaceEdit::CopyToClipboard() const
{
    if (SelLength() > 0)
        tExtGrid::SetClipboardText(SelText());
}

void TExtInplaceEdit::CutToClipboard()
{
    if (SelLength() == 0)
        return;
    tExtGrid::SetClipboardText(SelText());
    SetSelText(QString());
}

// The clipboard text goes in as one piece, so OnEditTextGrow is asked at most once per paste. An
// empty clipboard text leaves the selection standing instead of deleting it.
void TExtInplaceEdit::PasteFromClipboard()
{
    const QString text = tExtGrid::ClipboardText();
    if (!text.isEmpty())
        SetSelText(text);
}

// --- Editor layout -------------------------------------------------------------------

std::vector<TTextLine> TExtInplaceEdit::Lines() const
{
    const int lr = m_grid.CellLeftRightMarginPixels();
    // This margin arithmetic matches the width in TextRect. The two must change together, or lines
    // would wrap at a different width from the one they are aligned in.
    const int width = m_grid.ColWidths(m_col) - 2 * lr + 1;
    const bool wrap = Visible() && !m_grid.SingleLineEditor();
    return TextMetrics::LayoutLines(m_grid.Metrics(), m_grid.Font(), m_text, width,
                                    wrap ? TWrapMode::EditWrap : TWrapMode::NoWrap);
}

int TExtInplaceEdit::LineOfPos(int pos) const
{
    const auto lines = Lines();
    int index = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Start <= pos)
            index = static_cast<int>(i);
    }
    return index;
}

QRect TExtInplaceEdit::TextRect() const
{
    const QRect cell = m_grid.CellRect(m_col, m_row);
    if (cell.isNull())
        return QRect();
    const int lr = m_grid.CellLeftRightMarginPixels();
    const int tb = m_grid.CellTopBottomMarginPixels();
    return QRect(cell.left() + lr, cell.top() + tb, cell.width() - 2 * lr + 1, cell.height() - tb);
}

// The caret may stand after the last character of a line only when the line
// ends the text or a line break follows; a wrapped line's end is the next
// line's start.
int TExtInplaceEdit::LastPosInLine(const std::vector<TTextLine> &lines, size_t index) const
{
    // Two lines starting at 0 and 5, the first of length 5, are a wrap, so the last position is 4.
    // Had a CR LF followed, the next start would be 7 and the last position 5. The length test
    // keeps an empty line from yielding a position before its own start.
    const TTextLine &line = lines[index];
    if (index + 1 < lines.size() && lines[index + 1].Start == line.End() && line.Length > 0)
        return line.End() - 1;
    return line.End();
}

int TExtInplaceEdit::XOfPos(const TTextLine &line, int pos) const
{
    const QRect r = TextRect();
    const ITextMetrics &m = m_grid.Metrics();
    const QFont &font = m_grid.Font();
    // Trailing spaces are left out of the width used for alignment, so right-aligned or centred
    // text does not shift while spaces are typed after it. They still count in the final sum, so
    // the caret moves over them.
    int end = line.End();
    while (end > line.Start && m_text.at(end - 1) == u' ')
        --end;
    const int lineWidth = m.TextWidth(font, m_text.mid(line.Start, end - line.Start));
    int base = r.left();
    // A single line wider than the cell ignores the alignment and is placed by the scroll offset.
    // Otherwise a 40 pixel line centred in 100 pixels starts 30 pixels from the left.
    if (m_grid.SingleLineEditor() && lineWidth > r.width())
        base = r.left() - m_scrollX;
    else if (m_alignment == taRightJustify)
        base = r.left() + r.width() - lineWidth;
    else if (m_alignment == taCenter)
        base = r.left() + (r.width() - lineWidth) / 2;
    return base + m.TextWidth(font, m_text.mid(line.Start, pos - line.Start));
}

// Measures the distance to x for the positions the line allows and keeps the nearest. The
// comparison is strict, so at equal distance the earlier position wins: with carets at 6 and 14, x
// = 10 gives the one at 6.
int TExtInplaceEdit::PosInLineAtX(const std::vector<TTextLine> &lines, size_t index, int x) const
{
    const TTextLine &line = lines[index];
    const int last = LastPosInLine(lines, index);
    int best = line.Start;
    int bestDistance = std::abs(XOfPos(line, line.Start) - x);
    for (int p = line.Start + 1; p <= last; ++p) {
        const int d = std::abs(XOfPos(line, p) - x);
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

int TExtInplaceEdit::PositionFromPoint(int x, int y) const
{
    const auto lines = Lines();
    const QRect r = TextRect();
    const int lh = std::max(1, m_grid.Metrics().TextHeight(m_grid.Font()));
    int index = r.isNull() ? 0 : (y - r.top()) / lh;
    if (y < r.top())
        index = 0;
    // Points above or below the text fall to the first or last line. This needs Lines() to return
    // at least one line, as the upper bound would otherwise be -1.
    index = std::clamp(index, 0, static_cast<int>(lines.size()) - 1);
    return PosInLineAtX(lines, static_cast<size_t>(index), x);
}

QRect TExtInplaceEdit::PositionRect(int pos) const
{
    const auto lines = Lines();
    const int index = LineOfPos(pos);
    const int lh = m_grid.Metrics().TextHeight(m_grid.Font());
    const QRect r = TextRect();
    return QRect(XOfPos(lines[static_cast<size_t>(index)], pos), r.top() + index * lh, 1, lh);
}

// Only a visible single-line editor scrolls; in other cases the offset is reset. The caret is
// measured from the start of the line without alignment, as in the scrolled branch of XOfPos.
void TExtInplaceEdit::EnsureCaretVisible()
{
    if (!Visible() || !m_grid.SingleLineEditor()) {
        m_scrollX = 0;
        return;
    }
    const auto lines = Lines();
    const TTextLine &line = lines[static_cast<size_t>(LineOfPos(m_caret))];
    const int caretX =
        m_grid.Metrics().TextWidth(m_grid.Font(), m_text.mid(line.Start, m_caret - line.Start));
    const int avail = std::max(1, TextRect().width());
    // Scrolls just enough to put the caret on the last visible pixel. With 100 pixels available
    // and the caret at 130 the offset becomes 31, so the caret shows at 99; going back to 20 then
    // lowers the offset to 20.
    if (caretX - m_scrollX > avail - 1)
        m_scrollX = caretX - avail + 1;
    if (caretX < m_scrollX)
        m_scrollX = caretX;
    m_scrollX = std::max(m_scrollX, 0);
}

// --- Editor keys ---------------------------------------------------------------------

int TExtInplaceEdit::WordLeft(int pos) const
{
    // Spaces before the caret are skipped first, then the word itself, so the caret lands on a
    // word's start: in "one two " it goes from 8 over 7 to 4. WordRight takes the opposite order
    // and also stops at the start of a word.
    while (pos > 0 && m_text.at(pos - 1).isSpace())
        --pos;
    while (pos > 0 && !m_text.at(pos - 1).isSpace())
        --pos;
    return pos;
}

int TExtInplaceEdit::WordRight(int pos) const
{
    const int n = static_cast<int>(m_text.size());
    while (pos < n && !m_text.at(pos).isSpace())
        ++pos;
    while (pos < n && m_text.at(pos).isSpace())
        ++pos;
    return pos;
}

namespace {

// Steps over a CR LF pair as one character.
int CharLeft(const QString &t, int pos)
{
    if (pos >= 2 && t.at(pos - 2) == u'\r' && t.at(pos - 1) == u'\n')
        return pos - 2;
    return std::max(pos - 1, 0);
}

int CharRight(const QString &t, int pos)
{
    const int n = static_cast<int>(t.size());
    if (pos + 1 < n && t.at(pos) == u'\r' && t.at(pos + 1) == u'\n')
        return pos + 2;
    return std::min(pos + 1, n);
}

} // namespace

// The edit control's own handling of a key going down.
bool TExtInplaceEdit::DefaultKeyDown(int key, TShiftState shift)
{
    // False tells the caller that the key was not taken. Keys that are taken return true even when
    // nothing could move, such as Up on the first line.
    if (shift & ssAlt)
        return false;
    const bool extend = shift & ssShift;
    const bool ctrl = shift & ssCtrl;
    const int n = static_cast<int>(m_text.size());
    switch (key) {
    case VK_LEFT:
        // Without Shift or Ctrl, an arrow on a selection collapses it to the near edge instead of
        // stepping: with 2 to 5 selected, Left gives 2 and Right gives 5.
        if (ctrl)
            MoveCaret(WordLeft(m_caret), extend);
        else if (!extend && SelLength() > 0)
            MoveCaret(SelStart(), false);
        else
            MoveCaret(CharLeft(m_text, m_caret), extend);
        return true;
    case VK_RIGHT:
        if (ctrl)
            MoveCaret(WordRight(m_caret), extend);
        else if (!extend && SelLength() > 0)
            MoveCaret(SelStart() + SelLength(), false);
        else
            MoveCaret(CharRight(m_text, m_caret), extend);
        return true;
    case VK_HOME:
    case VK_END: {
        if (ctrl) {
            MoveCaret(key == VK_HOME ? 0 : n, extend);
            return true;
        }
        const auto lines = Lines();
        const size_t i = static_cast<size_t>(LineOfPos(m_caret));
        MoveCaret(key == VK_HOME ? lines[i].Start : LastPosInLine(lines, i), extend);
        return true;
    }
    case VK_UP:
    case VK_DOWN: {
        const auto lines = Lines();
        const int i = LineOfPos(m_caret);
        const int target = key == VK_UP ? i - 1 : i + 1;
        if (target < 0 || target >= static_cast<int>(lines.size()))
            return true;
        // The horizontal place is taken afresh from the caret on every move, so passing through a
        // short line loses the wider column the caret came from.
        const int x = XOfPos(lines[static_cast<size_t>(i)], m_caret);
        MoveCaret(PosInLineAtX(lines, static_cast<size_t>(target), x), extend);
        return true;
    }
    case VK_DELETE:
        // Here extend just means Shift is held, and Shift+Delete cuts.
        if (extend) {
            CutToClipboard();
        } else if (SelLength() > 0) {
            SetSelText(QString());
        } else if (m_caret < n) {
            // A CR LF pair goes in one stroke, because CharRight steps over both characters. Text
            // only shrinks here, so Replace is called directly without the growth check.
            const int start = m_caret;
            Replace(start, CharRight(m_text, start) - start, QString());
            MoveCaret(start, false);
        }
        return true;
    case VK_INSERT:
        if (ctrl) {
            CopyToClipboard();
        } else if (extend) {
            // Shift+Insert pastes as Ctrl+V does: through the owner's key
            // press, which may clean or refuse the text.
            QChar paste(22);
            m_grid.EditorKeyPress(paste);
        }
        return true;
    default:
        return false;
    }
}

// The edit control's own handling of a typed character.
void TExtInplaceEdit::DefaultKeyPress(QChar key)
{
    const ushort c = key.unicode();
    switch (c) {
    case 8: // Backspace
        if (SelLength() > 0) {
            SetSelText(QString());
        } else if (m_caret > 0) {
            // With the caret at 3 in "a\r\n", CharLeft returns 1, so both characters of the break
            // are removed together.
            const int start = CharLeft(m_text, m_caret);
            Replace(start, m_caret - start, QString());
            MoveCaret(start, false);
        }
        return;
    case 3: // Ctrl+C
        CopyToClipboard();
        return;
    case 22: // Ctrl+V
        PasteFromClipboard();
        return;
    case 24: // Ctrl+X
        CutToClipboard();
        return;
    case 10: // Ctrl+Enter: a line break
        SetSelText(QStringLiteral("\r\n"));
        return;
    default:
        // A control character (C0, DEL or C1) is never text.
        if (key.category() != QChar::Other_Control)
            SetSelText(QString(key));
        return;
    }
}

// --- The grid's key road ------------------------------------------------------------

void TZor_ExtStringGrid::HandleKey(int key, TShiftState shift, const QString &chars)
{
    if (key != 0)
        KeyDown(key, shift);
    for (QChar c : chars) {
        // KeyPress may change or clear the character it is given, so it gets a copy. Characters
        // are sent on even when KeyDown has cleared the key; EditorKeyPress drops the Tab and
        // Escape characters for that reason.
        QChar k = c;
        KeyPress(k);
    }
}

void TZor_ExtStringGrid::KeyDown(int &key, TShiftState shift)
{
    if (key == 0)
        return;
    // A depth count instead of a flag, since a handler may cause another key to be handled inside
    // this one. The guard lowers it on every way out. While it is above zero, cell writes made by
    // key handlers do not reselect the editor's text.
    ++m_keysHandled;
    const auto handled = qScopeGuard([this] { --m_keysHandled; });
    if (m_editor && m_editor->Visible())
        EditorKeyDown(key, shift);
    else
        GridKeyDown(key, shift);
}

// The handler sees the key before the grid does. It can set key to 0 to stop navigation or put
// another key in its place, which is then the one navigated by.
void TZor_ExtStringGrid::GridKeyDown(int &key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(*this, key, shift);
    if (key != 0)
        GridNavigate(key, shift);
}

void TZor_ExtStringGrid::EditorKeyDown(int &key, TShiftState shift)
{
    TExtInplaceEdit &ed = *m_editor;
    // Keys that stay in the text move the caret and reach nobody else.
    if (!(shift & ssAlt)) {
        const int p = ed.SelStart();
        const int l = static_cast<int>(ed.Text().size());
        bool stays = false;
        switch (key) {
        case VK_END:
        case VK_RIGHT:
            // With Ctrl alone the key stays in the text until the selection starts at the end;
            // other combinations stay only if Shift is held. A plain Right is decided further
            // down, where it may leave the cell.
            stays = shift == ssCtrl ? p != l : (shift & ssShift) != 0;
            break;
        case VK_HOME:
        case VK_LEFT:
            stays = shift == ssCtrl ? p != 0 : (shift & ssShift) != 0;
            break;
        case VK_UP:
            // In a text of several lines, plain Up moves between the lines and reaches the grid
            // only from the first one. Down does the same at the last line.
            stays = shift == 0 ? ed.LineOfPos(p) != 0 : shift == ssShift;
            break;
        case VK_DOWN:
            stays = shift == 0 ? ed.LineOfPos(p) != ed.LineCount() - 1 : shift == ssShift;
            break;
        default:
            break;
        }
        if (stays) {
            ed.DefaultKeyDown(key, shift);
            return;
        }
    }

    const int start = ed.SelStart();
    const int end = start + ed.SelLength();
    const int len = static_cast<int>(ed.Text().size());
    // True for a caret at the very start or for a fully selected text. For a length of 5, a
    // selection of 0 to 5 counts as both sides, a caret at 0 only as left, a caret at 5 only as
    // right, and 2 to 5 as neither.
    const bool leftSide = start == 0 && (end == 0 || end == len);
    const bool rightSide = (start == 0 || end == start) && end == len;
    const bool forward = m_options & goAlwaysShowEditor;
    const bool ctrl = shift & ssCtrl;
    // GridKeyDown already calls OnKeyDown. Clearing the key afterwards makes the code after the
    // switch return, so the handler does not run twice and the editor does not act on the same
    // key.
    auto sendToGrid = [&] {
        GridKeyDown(key, shift);
        key = 0;
    };
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
        sendToGrid();
        break;
    case VK_INSERT:
        if (shift == 0)
            sendToGrid();
        break;
    case VK_LEFT:
    case VK_HOME:
        // Leaving the cell sideways needs goAlwaysShowEditor. Without it these keys fall through
        // to OnKeyDown and then to the editor's own caret movement.
        if (forward && (ctrl || leftSide))
            sendToGrid();
        break;
    case VK_RIGHT:
    case VK_END:
        if (forward && (ctrl || rightSide))
            sendToGrid();
        break;
    case VK_F2:
        if (OnKeyDown)
            OnKeyDown(*this, key, shift);
        if (key == VK_F2) {
            // Visibility is tested again because the handler just called may have closed the
            // editor. The same holds for the test before DefaultKeyDown at the end.
            if (m_editor->Visible())
                m_editor->Deselect();
            return;
        }
        break;
    case VK_TAB:
        if (!(shift & ssAlt))
            sendToGrid();
        break;
    case VK_DELETE:
        if (ctrl)
            sendToGrid();
        break;
    default:
        break;
    }
    if (key == 0)
        return;
    if (OnKeyDown)
        OnKeyDown(*this, key, shift);
    if (key != 0 && m_editor->Visible())
        m_editor->DefaultKeyDown(key, shift);
}

// Works out a wanted focus cell and a wanted top-left cell, brings both into range, then applies
// the view before the focus. With goRowSelect the horizontal keys scroll the view or move by rows,
// as there is no single focused column to move.
void TZor_ExtStringGrid::GridNavigate(int key, TShiftState shift)
{
    const bool rowSelect = m_options & goRowSelect;
    TGridCoord cur = m_current;
    TGridCoord tl = m_topLeft;
    const int lastRow = LastFullVisibleRow();
    // One less than the number of fully visible rows, so a row of the old page stays in sight:
    // rows 1 to 10 give a step of 9. The minimum of 1 keeps paging alive in a very low grid.
    const int pageHeight = std::max(1, lastRow - m_topLeft.Y);
    const int pageWidth = std::max(1, LastFullVisibleCol() - m_topLeft.X);
    if (shift & ssCtrl) {
        switch (key) {
        // Ctrl+Up and Ctrl+Down change only the top row wanted, not the focus.
        case VK_UP: --tl.Y; break;
        case VK_DOWN: ++tl.Y; break;
        case VK_LEFT:
            if (!rowSelect) {
                cur.X -= pageWidth;
                tl.X -= pageWidth;
            }
            break;
        case VK_RIGHT:
            if (!rowSelect) {
                cur.X += pageWidth;
                tl.X += pageWidth;
            }
            break;
        case VK_PRIOR: cur.Y = m_topLeft.Y; break;
        case VK_NEXT: cur.Y = lastRow; break;
        case VK_HOME:
            cur = {m_fixedCols, m_fixedRows};
            tl = cur;
            break;
        case VK_END: cur = {m_colCount - 1, RowCount() - 1}; break;
        default: return;
        }
    } else {
        switch (key) {
        case VK_UP: --cur.Y; break;
        case VK_DOWN: ++cur.Y; break;
        case VK_LEFT:
            if (rowSelect)
                --tl.X;
            else
                --cur.X;
            break;
        case VK_RIGHT:
            if (rowSelect)
                ++tl.X;
            else
                ++cur.X;
            break;
        case VK_NEXT:
            // Focus and view move by the same amount, so the focused cell keeps its place on
            // screen unless a limit cuts one of them short.
            cur.Y += pageHeight;
            tl.Y += pageHeight;
            break;
        case VK_PRIOR:
            cur.Y -= pageHeight;
            tl.Y -= pageHeight;
            break;
        case VK_HOME:
            if (rowSelect)
                cur.Y = m_fixedRows;
            else
                cur.X = m_fixedCols;
            break;
        case VK_END:
            if (rowSelect)
                cur.Y = RowCount() - 1;
            else
                cur.X = m_colCount - 1;
            break;
        case VK_TAB:
            if ((shift & ssAlt) || !(m_options & goTabs))
                return;
            if (shift & ssShift) {
                // Wraps to the last column of the row above, and from the first row to the last
                // one. With one fixed column and four columns, (1,2) goes to (3,1).
                if (--cur.X < m_fixedCols) {
                    cur.X = m_colCount - 1;
                    if (--cur.Y < m_fixedRows)
                        cur.Y = RowCount() - 1;
                }
            } else if (++cur.X >= m_colCount) {
                cur.X = m_fixedCols;
                if (++cur.Y >= RowCount())
                    cur.Y = m_fixedRows;
            }
            break;
        case VK_F2:
            SetEditorMode(true);
            return;
        default:
            return;
        }
    }
    // Both clamps need at least one column and one row that are not fixed; otherwise the lower
    // bound would exceed the upper one.
    cur.X = std::clamp(cur.X, m_fixedCols, m_colCount - 1);
    cur.Y = std::clamp(cur.Y, m_fixedRows, RowCount() - 1);
    // Home searches rightwards and End leftwards, so both settle on the outermost column that can
    // take the focus.
    if ((key == VK_HOME || key == VK_END) && !rowSelect)
        cur.X = FocusableColumnFrom(cur.X, key == VK_HOME ? 1 : -1);
    // The inner maximum keeps the upper bound from falling below the fixed columns, which
    // std::clamp does not allow.
    tl.X = std::clamp(tl.X, m_fixedCols, std::max(m_fixedCols, MaxLeftCol()));
    tl.Y = std::clamp(tl.Y, m_fixedRows, std::max(m_fixedRows, MaxTopRow()));
    const TGridCoord shown = m_topLeft;
    if (tl.X != m_topLeft.X || tl.Y != m_topLeft.Y)
        SetTopLeft(tl.X, tl.Y);
    // A refused move leaves the view where it was, with the focus.
    if ((cur.X != m_current.X || cur.Y != m_current.Y) && !MoveCurrent(cur.X, cur.Y, !(shift & ssShift), true))
        SetTopLeft(shown.X, shown.Y);
}

// Walks from col in the direction of step until OnCanFocusColumn leaves canFocus true. If no
// column qualifies it returns col itself, so the result may still be a column the handler refused.
int TZor_ExtStringGrid::FocusableColumnFrom(int col, int step)
{
    if (!OnCanFocusColumn)
        return col;
    for (int c = col; c >= m_fixedCols && c < m_colCount; c += step) {
        bool canFocus = true;
        OnCanFocusColumn(*this, c, canFocus);
        if (canFocus)
            return c;
    }
    return col;
}

void TZor_ExtStringGrid::KeyPress(QChar &key)
{
    if (key.isNull())
        return;
    ++m_keysHandled;
    const auto handled = qScopeGuard([this] { --m_keysHandled; });
    if (m_editor && m_editor->Visible()) {
        EditorKeyPress(key);
        return;
    }
    const ushort c = key.unicode();
    if ((m_options & goEditing) && (c == 8 || (c >= 32 && c != 127))) {
        // A typed character opens the editor on the cell and goes to it.
        SetEditorMode(true);
        // SetEditorMode may leave the editor closed, so this is tested again; the character then
        // goes to GridKeyPress like other keys.
        if (m_editor && m_editor->Visible()) {
            EditorKeyPress(key);
            return;
        }
    }
    GridKeyPress(key);
}

void TZor_ExtStringGrid::GridKeyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(*this, key);
    // Enter opens or closes the editor here. Clearing the key makes EditorKeyPress stop, so Enter
    // reaches its selection toggle only when goAlwaysShowEditor is set.
    if (!(m_options & goAlwaysShowEditor) && key == QChar(13)) {
        SetEditorMode(!(m_editor && m_editor->Visible()));
        key = QChar(0);
    }
}

// The owner's OnKeyPress runs first, through GridKeyPress, and may replace or clear the character
// before the editor gets it. Shift+Insert also enters here, as character 22.
void TZor_ExtStringGrid::EditorKeyPress(QChar &key)
{
    GridKeyPress(key);
    switch (key.unicode()) {
    case 0:
        return;
    case 9:
    case 27:
        key = QChar(0);
        return;
    case 13:
        if (m_editor && m_editor->Visible()) {
            const int len = static_cast<int>(m_editor->Text().size());
            // Enter switches between the whole text selected and the caret at its end.
            if (m_editor->SelStart() == 0 && m_editor->SelLength() == len)
                m_editor->Deselect();
            else
                m_editor->SelectAll();
        }
        key = QChar(0);
        return;
    default:
        break;
    }
    if (m_editor && m_editor->Visible())
        m_editor->DefaultKeyPress(key);
}

// Moves the current row, one per step and downwards for positive steps. The limit is checked
// before every step, so 3 steps with two rows left move by two.
void TZor_ExtStringGrid::MouseWheel(int steps)
{
    for (; steps > 0; --steps) {
        if (m_current.Y < RowCount() - 1)
            SetRow(m_current.Y + 1);
    }
    for (; steps < 0; ++steps) {
        if (m_current.Y > m_fixedRows)
            SetRow(m_current.Y - 1);
    }
}
