// The calculator's side of the keystroke road: key-down, key-press and
// select-cell events of the tape grid, the keys typed into the entries
// cell offered to the current series in a fixed order, Enter at the end of
// a series, and the small services the series rules call meanwhile.
#include "qvCalObj.h"
#include "qvCalObj_keychars.h"

#include "ClpBdLib.h"
#include "Exceptions.h"
#include "MathLib.h"
#include "SimKeys.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"
#include "tExtGrid_keys.h"

#include <QMetaObject>
#include <algorithm>
#include <cfenv>
#include <exception>

using namespace qvCalObj::KeyChars;

namespace {

// A default QChar is the null character, so giving it to the key drops the key.
const QChar KeyNone;

const QString ChangedEntryMessage = QStringLiteral(
    "The tape contains a changed entry value that has not been completed.  Press the Enter key to complete the "
    "change before proceeding.");

const QString ExternalTotalDeleteMessage =
    QStringLiteral("Only the arithmetic operator can be deleted from an embedded series' external total line.");

QString LineKindList(const QString &heading)
{
    // Builds the refusal text for cut and paste from one list, so that both messages name the same
    // kinds of line. Each kind goes on its own line below the heading.
    static const char *const kinds[] = {"a total line",         "a zero total line",     "an external total line",
                                        "a boundary line",      "a group total line",    "a grand total line",
                                        "an enclosed function line", "a statistical-function-group line."};
    QString text = heading;
    for (const char *kind : kinds)
        text += QStringLiteral("\r\n  --  ") + QLatin1String(kind);
    return text;
}

// Records a refusal: the message, the beep, the key dropped.
void Refuse(const QString &message, QChar &key)
{
    // This overload serves key-press, where the key is a character; the one below serves key-down,
    // where it is a key code and 0 drops it.
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
    key = KeyNone;
}

void Refuse(const QString &message, int &key)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
    key = 0;
}

// An exception raised while a key is handled ends the key: its message
// becomes the last beep message and none leaves the grid's event.
template <class Key, class Body>
void GuardKey(Key &key, Body body)
{
    // The key is held by reference, so a failure halfway drops it whatever the body had already
    // made of it. Handlers are tried in order, which gives the tape's own error type its Message()
    // before the general one is considered.
    try {
        body();
    } catch (const ETallivorneError &e) {
        Refuse(e.Message(), key);
    } catch (const std::exception &e) {
        Refuse(QString::fromLocal8Bit(e.what()), key);
    } catch (...) {
        Refuse(QStringLiteral("An unexpected error occurred while the key was handled."), key);
    }
}

void InvokePickList(QObject *pickList, const char *method)
{
    // The pick list is known here only as a QObject, so its methods are called by name. The direct
    // connection makes the call finish before this function returns, and no window means nothing
    // to do.
    if (pickList)
        QMetaObject::invokeMethod(pickList, method, Qt::DirectConnection);
}

// Only the operator of an external total line may be deleted; silent
// tells whether a refusal goes without a message.
bool ExternalTotalDeleteAllowed(const TExtInplaceEdit &editor, bool &silent)
{
    // An empty text, or a caret behind the last character, has nothing to delete, so the key is
    // dropped without blaming the user. Other refusals leave silent false and are reported.
    silent = false;
    const QString text = editor.Text();
    if (text.isEmpty()) {
        silent = true;
        return false;
    }
    const int start = editor.SelStart();
    const int length = editor.SelLength();
    if (length > 0) {
        // A selection may hold one or two characters, must begin at position 0 or 1 and must end
        // on an operator character. In "X-5" a selection of 2 from position 1 ends on "5" and is
        // refused.
        return (start == 0 || start == 1) && length <= 2 && start + length <= text.size()
               && qvGloPrc::IsOperatorChar(text.at(start + length - 1));
    }
    if (start >= text.size()) {
        silent = true;
        return false;
    }
    return qvGloPrc::IsOperatorChar(text.at(start));
}

} // namespace

QString qvCalObj::KeyRefusalText(QChar key)
{
    QString name;
    switch (key.unicode()) {
    case KeyEnter:
        name = QStringLiteral("Enter");
        break;
    case KeyEsc:
        name = QStringLiteral("Esc");
        break;
    case 9:
        name = QStringLiteral("Tab");
        break;
    case KeyBackspace:
        name = QStringLiteral("Backspace");
        break;
    default:
        // Control codes are shown by their letter: code 3 plus "@" (64) is 67, "C", which gives
        // "Ctrl+C". Enter, Esc, Tab and Backspace are control codes too and must be caught by the
        // cases above to get their own names.
        name = key.unicode() < 32 ? QStringLiteral("Ctrl+") + QChar(u'@' + key.unicode()) : QString(key);
        break;
    }
    return QStringLiteral("Keypress \"") + name
           + QStringLiteral("\" not valid in this entry position.  The largest possible number is \"1.1E4932\".  "
                            "The maximum number of significant digits is 18.  If you are trying to enter a "
                            "fraction, make sure the numerator is preceded by a single space (or underscore if "
                            "appropriate).");
}

// --- Key down -------------------------------------------------------------------------------

void TCalculator::GridKeyDown(TZor_ExtStringGrid &, int &key, TShiftState shift)
{
    // The scope marks that a key is being handled, so that a rewrite of the tape during it does
    // not set the typed text aside. It is declared outside the guarded body and ends with the
    // method.
    const TTapeTyping::TKeyScope keys(Typing());
    GuardKey(key, [&] {
        // The keypad's divide key is taken in two steps: here the key is dropped and the flag set,
        // and GridKeyPress turns the next character into "/". Clearing the flag first keeps an
        // earlier divide from changing a later key.
        m_work.NumericKeypadDivide = false;
        if (key == VK_DIVIDE) {
            key = 0;
            m_work.NumericKeypadDivide = true;
            return;
        }
        const int column = m_grid.Col();
        const bool inEntries = column == m_layout.EntriesColumn();
        const bool inAnnotations = m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn();
        const bool inTableColumns = m_layout.IsTableColumnsShown() && column == m_layout.TableColumnsColumn();
        const bool alt = shift & ssAlt;
        const bool ctrl = shift & ssCtrl;
        const bool shiftDown = shift & ssShift;
        TExtInplaceEdit *editor = m_grid.InplaceEditor();
        const bool editing = editor && editor->Visible();

        // While the pick list is open, the paging and arrow keys move its selection and not the
        // focus on the tape. Other keys go on to the switch below.
        if (m_pickList.Window && inEntries) {
            const char *method = nullptr;
            switch (key) {
            case VK_PRIOR:
                method = "PageUp";
                break;
            case VK_NEXT:
                method = "PageDown";
                break;
            case VK_UP:
                method = "SelectPrevious";
                break;
            case VK_DOWN:
                method = "SelectNext";
                break;
            default:
                break;
            }
            if (method) {
                InvokePickList(m_pickList.Window, method);
                key = 0;
                return;
            }
        }

        switch (key) {
        case VK_RETURN:
            // Enter moves between rows only in these two columns. In the entries column it is left
            // alone here, because GridKeyPress has to see it to complete an entry.
            if (inAnnotations || inTableColumns) {
                if (shiftDown)
                    Focus().MoveToPreviousRow();
                else
                    Focus().MoveToNextRow();
                key = 0;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
            if (alt) {
                if (key == VK_LEFT) {
                    if (shiftDown)
                        m_layout.NarrowFocusColumn();
                    else
                        m_layout.NarrowFocusColumnWide();
                } else if (shiftDown) {
                    m_layout.WidenFocusColumn();
                } else {
                    m_layout.WidenFocusColumnBig();
                }
                // With the whole entry selected, an arrow puts the caret at the end of the text
                // instead of giving up the entry. For "125" Left gives position 2 and Right
                // position 3.
                key = 0;
            } else if (inEntries && editing && !editor->Text().isEmpty() && editor->SelStart() == 0
                       && editor->SelLength() == editor->Text().size()) {
                const int size = static_cast<int>(editor->Text().size());
                editor->SetSelStart(key == VK_LEFT ? size - 1 : size);
                editor->SetSelLength(0);
                key = 0;
            }
            break;
        case VK_UP:
        case VK_DOWN:
            if (alt) {
                const int row = m_grid.Row();
                // The row height changes only on a valid row, but the key is dropped in either
                // case so that Alt with an arrow does not move the focus.
                if (m_rows.IsValidRow(row)) {
                    if (key == VK_UP) {
                        if (shiftDown)
                            m_layout.ShortenFocusRow();
                        else
                            m_layout.ShortenFocusRowWide();
                    } else {
                        if (shiftDown)
                            m_layout.HeightenFocusRow();
                        else
                            m_layout.HeightenFocusRowBig();
                        Focus().MakeFocusCellVisible();
                    }
                }
                // Only the bare arrows are taken over. With Shift or Ctrl the key stays as it is
                // and passes on.
                key = 0;
            } else if (!shiftDown && !ctrl) {
                if (key == VK_UP)
                    Focus().MoveToPreviousRow();
                else
                    Focus().MoveToNextRow();
                key = 0;
            }
            break;
        case VK_TAB:
            if (shiftDown)
                Focus().MoveToPreviousEditableCell();
            else
                Focus().MoveToNextEditableCell();
            key = 0;
            break;
        case VK_PRIOR:
            if (ctrl)
                Focus().MoveToFirstLine();
            else
                Focus().MoveToPriorPage();
            key = 0;
            break;
        case VK_NEXT:
            if (ctrl)
                Focus().MoveToLastLine();
            else
                Focus().MoveToNextPage();
            key = 0;
            break;
        case VK_DELETE:
            if (inEntries) {
                // The note must be made before the text changes: HasTypedChangeAtFocus counts a
                // difference as typed only when a key was noted on that row.
                Typing().NoteKeyAtFocusEntry();
                QString msg;
                // CanDeleteEntryChars explains the refusal in msg. Without a current series msg is
                // empty, so the key ends with a beep and an empty message.
                if (!m_currentSeries || !m_currentSeries->CanDeleteEntryChars(msg)) {
                    Refuse(msg, key);
                    return;
                }
                // An external total line passes the general check but may lose only its operator,
                // which depends on the caret and selection in the visible editor.
                if (m_structure.IsEmbeddedSeriesExternalTotalRow(m_grid.Row()) && editing) {
                    bool silent = false;
                    if (!ExternalTotalDeleteAllowed(*editor, silent)) {
                        if (silent)
                            key = 0;
                        else
                            Refuse(ExternalTotalDeleteMessage, key);
                    }
                }
            } else if (inAnnotations || inTableColumns) {
                // The change flags are read by GridSelectCell when the cell is left, and that is
                // when the edits are reported.
                SetModified(true);
                if (inAnnotations)
                    m_work.AnnotationsChanged = true;
                else
                    m_work.TableColumnsChanged = true;
            } else {
                key = 0; // a computed cell keeps its text
            }
            break;
        case VK_OEM_PLUS:
            // In the table columns the unshifted key moves down, as Enter does. GridKeyPress drops
            // the "=" character there, so it does not end up in the cell.
            if (inTableColumns && !shiftDown && !ctrl && !alt) {
                Focus().MoveToNextRow();
                key = 0;
            }
            break;
        case 'Z':
            if (ctrl && !alt && !shiftDown) {
                if (inEntries) {
                    // Undo clears the entry on the last line, which is still being written. On
                    // other lines it puts back the entry through the series.
                    if (m_structure.IsLastRow(m_grid.Row()))
                        ClearEntry();
                    else if (m_currentSeries)
                        m_currentSeries->RestoreEntryCell();
                    key = 0;
                } else if (inAnnotations) {
                    Typing().RestoreAnnotationCell();
                    key = 0;
                } else if (inTableColumns) {
                    Typing().RestoreTableColumnCell();
                    key = 0;
                }
            }
            break;
        default:
            break;
        }
    });
}

// --- Key press ------------------------------------------------------------------------------

void TCalculator::GridKeyPress(TZor_ExtStringGrid &, QChar &key)
{
    const TTapeTyping::TKeyScope keys(Typing());
    GuardKey(key, [&] {
        // Completes the divide key begun in GridKeyDown. The flag is cleared at once, so exactly
        // one character is replaced.
        if (m_work.NumericKeypadDivide) {
            m_work.NumericKeypadDivide = false;
            key = u'/';
        }
        // The undo itself was done at key-down. What arrives here is only its control character,
        // which must not be taken for input.
        if (key == QChar(KeyCtrlZ)) {
            key = KeyNone;
            return;
        }
        const int column = m_grid.Col();
        const int row = m_grid.Row();
        TExtInplaceEdit *editor = m_grid.InplaceEditor();
        const bool editing = editor && editor->Visible();

        if (column == m_layout.EntriesColumn()) {
            Typing().NoteKeyAtFocusEntry();
            // An open pick list has first claim on Enter, "=" and Esc, so that they choose or
            // close in the list and do not complete or restore the entry. All other keys are typed
            // on as usual.
            if (m_pickList.Window) {
                if (key == QChar(KeyEnter) || key == u'=') {
                    InvokePickList(m_pickList.Window, "AcceptSelection");
                    key = KeyNone;
                    return;
                }
                if (key == QChar(KeyEsc)) {
                    InvokePickList(m_pickList.Window, "close");
                    key = KeyNone;
                    return;
                }
            }
            switch (key.unicode()) {
            case KeyCtrlC:
                return;
            case KeyCtrlV:
                // The line must be one that takes a paste, and then the clipboard text is tested
                // as a whole: one character that the series does not accept refuses all of it. The
                // message quotes at most 30 characters, and a clipboard without text counts as
                // empty and is refused too.
                if (CanPasteIntoEntryAt(row)) {
                    const QString text = ClpBdLib::Clipboard().Text().value_or(QString());
                    if (!Typing().IsValidEntryCellText(text)) {
                        Refuse(QStringLiteral("Clipboard text \"") + text.left(30)
                                   + QStringLiteral("\" not valid in the entries column."),
                               key);
                    } else if (editing) {
                        Typing().PasteIntoFocusEntry(*editor, text);
                        key = KeyNone;
                    }
                } else {
                    Refuse(LineKindList(QStringLiteral("Cannot paste to the entries column of a:")), key);
                }
                return;
            case KeyCtrlX:
                // Only the line is tested here. If it may be cut, the key goes on unchanged.
                if (!Typing().IsCuttableEntryLineAt(row))
                    Refuse(LineKindList(QStringLiteral("Cannot cut the entry contents from:")), key);
                return;
            default:
                Typing().HandleEntryKeystroke(key);
                return;
            }
        }

        if (m_layout.IsAnnotationsShown() && column == m_layout.AnnotationsColumn()) {
            if (key == QChar(KeyEnter)) {
                key = KeyNone;
                return;
            }
            if (key == QChar(KeyEsc)) {
                Typing().RestoreAnnotationCell();
                return;
            }
            if (key == QChar(KeyCtrlC))
                return;
            if (key == QChar(KeyCtrlV)) {
                // A copy of the clipboard text on one line; the clipboard
                // itself stays as it is.
                const std::optional<QString> clip = ClpBdLib::Clipboard().Text();
                if (clip && editing) {
                    QString text = *clip;
                    // Every character of a line break becomes one space, so "a\r\nb" turns into "a
                    // b" with two spaces.
                    text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
                    text.replace(QChar(u'\n'), QChar(u' '));
                    text.replace(QChar(u'\r'), QChar(u' '));
                    editor->SetSelText(qvGloPrc::AnnotationPasteText(text));
                }
                key = KeyNone;
            }
            SetModified(true);
            m_work.AnnotationsChanged = true;
            return;
        }

        if (m_layout.IsTableColumnsShown() && column == m_layout.TableColumnsColumn()) {
            if (key == QChar(KeyEnter) || key == u'=') {
                key = KeyNone;
                return;
            }
            if (key == QChar(KeyEsc)) {
                qvMsgSto::SetLastBeepMessage(QString());
                Typing().RestoreTableColumnCell();
                return;
            }
            const bool digit = key >= u'0' && key <= u'9';
            // The line tests that follow apply to Backspace as well as to digits, since neither
            // may edit the column on a line that cannot have a table column.
            if (!digit && key != QChar(KeyBackspace)) {
                Refuse(QStringLiteral("Only digits are permitted in the Table Columns column."), key);
                return;
            }
            if (m_structure.IsTotalIndicatorLine(row)) {
                Refuse(QStringLiteral("A total indicator line cannot be assigned to a table column."), key);
                return;
            }
            if (m_structure.IsZeroTotalLine(row)) {
                Refuse(QStringLiteral("A zero total line cannot be assigned to a table column."), key);
                return;
            }
            if (m_structure.IsLineGroupRow(row)) {
                Refuse(QStringLiteral("This line cannot be assigned to a table column."), key);
                return;
            }
            if (m_structure.IsSeriesBoundaryLine(row)) {
                Refuse(QStringLiteral("A series boundary line cannot be assigned to a table column."), key);
                return;
            }
            // Within a grand total series only the total line itself may carry a table column, so
            // the series is tested first and its total line then let through. Group total series
            // follow the same rule below.
            if (m_structure.IsGrandTotalSeriesRow(row) && !m_structure.IsGrandTotalLine(row)) {
                Refuse(QStringLiteral("Only the grand total line within a grand total series can be assigned to a "
                                      "table column."),
                       key);
                return;
            }
            if (m_structure.IsGroupTotalSeriesRow(row) && !m_structure.IsGroupTotalLine(row)) {
                Refuse(QStringLiteral("Only the group total line within a group total series can be assigned to a "
                                      "table column."),
                       key);
                return;
            }
            if (digit) {
                // The number is judged as it would be with the new digit. Without a visible editor
                // the digit is taken as added at the end of the cell's text.
                const QString text = editing ? editor->Text() : m_grid.Cells(column, row);
                const int start = editing ? editor->SelStart() : static_cast<int>(text.size());
                const int length = editing ? editor->SelLength() : 0;
                const QString newText = Typing().BuildNewEntryText(key, start, length, text);
                const int maximum = Hooks().GetMaxTableDataColumns();
                int value = 0;
                // At most 9 digits are converted, since 999999999 still fits an int. With a
                // maximum of 50, a "1" typed after "5" gives 51 and is refused.
                const bool fits = MathLib::IsDigitString(newText)
                                  && (newText.size() <= 9 && MathLib::TextToInteger(newText, value))
                                  && value <= maximum;
                if (!fits) {
                    Refuse(QStringLiteral("The number you are trying to enter exceeds the maximum table column "
                                          "number of ")
                               + QString::number(maximum) + QStringLiteral(".  (You can change this maximum number ")
                               + QStringLiteral("by changing the maximum number of table DATA ")
                               + QStringLiteral("columns allowed in the General Options window.)"),
                           key);
                    return;
                }
            }
            // Reached only by an accepted key: the message of an earlier refusal is cleared and
            // the edit noted for GridSelectCell.
            qvMsgSto::SetLastBeepMessage(QString());
            SetModified(true);
            m_work.TableColumnsChanged = true;
            return;
        }

        // Line numbers, symbols, running totals and links are written by
        // the tape alone: a typed key never reaches them.
        key = KeyNone;
    });
}

void TTapeTyping::RestoreAnnotationCell()
{
    const int row = m_grid.Row();
    // With the column hidden or the row not valid there is no cell to restore, and the call does
    // nothing.
    if (!m_layout.IsAnnotationsShown() || !m_rows.IsValidRow(row))
        return;
    m_grid.SetCells(m_layout.AnnotationsColumn(), row, m_work.RememberedAnnotation);
}

void TTapeTyping::RestoreTableColumnCell()
{
    const int row = m_grid.Row();
    if (!m_layout.IsTableColumnsShown() || !m_rows.IsValidRow(row))
        return;
    m_grid.SetCells(m_layout.TableColumnsColumn(), row, m_work.RememberedTableColumn);
}

bool TTapeTyping::IsValidEntryCellText(const QString &text) const
{
    // Without a current series there is no rule to test the characters by, so the text counts as
    // not valid. This looks at characters only; whether they make a proper entry is settled later.
    if (text.isEmpty() || !m_calc.m_currentSeries)
        return false;
    for (const QChar c : text)
        if (!m_calc.m_currentSeries->IsEntryChar(c))
            return false;
    return true;
}

bool TTapeTyping::IsCuttableEntryLineAt(int row) const
{
    return m_calc.m_currentSeries && m_calc.m_currentSeries->IsCuttableEntryLine(row);
}

// --- One key in the entries cell -----------------------------------------------------------

void TTapeTyping::HandleEntryKeystroke(QChar &key)
{
    // Floating-point exception flags stay set until they are cleared. Clearing them here keeps a
    // flag from earlier arithmetic from being taken for a result of this key.
    std::feclearexcept(FE_ALL_EXCEPT);
    qvMsgSto::SetLastBeepMessage(QString());
    TSeriesBase *series = m_calc.m_currentSeries;
    bool consumed = false;
    // The handlers below may change or drop the key, but the refusal must name what the user
    // pressed, and the room check must go by it as well.
    const QChar typed = key;
    const auto refuse = [&] { Refuse(qvCalObj::KeyRefusalText(typed), key); };
    // A key that completes an entry or starts a block may add lines; on a
    // full tape it is refused before anything changes. Keys that only edit
    // the text, and Esc, Backspace and Tab, add none. Enter and "=" typed
    // where the series grows close it, from the lines kept free for that.
    const auto full = [&](bool closing) {
        // True means that the key was dropped for lack of room. The room is asked for only after
        // the three exempt keys are ruled out.
        if (typed == QChar(KeyEsc) || typed == QChar(KeyBackspace) || typed == QChar(KeyTab)
            || (closing ? m_calc.CheckRoomToCloseFocusSeries(false) : m_calc.CheckRoomForLines(0)))
            return false;
        key = KeyNone;
        return true;
    };
    // With no current series only Enter or "=" can have a meaning, at the end of a series.
    // HandleEnterAtSeriesEnd says whether it took the key.
    if (!series) {
        if (full(false))
            return;
        if (!HandleEnterAtSeriesEnd(key, consumed))
            refuse();
        return;
    }
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    const bool editing = editor && editor->Visible();
    // Caret and selection are read anew at each use, because a handler may have moved them since
    // the last one. Without a visible editor both are 0.
    const auto caret = [&] { return editing ? editor->SelStart() : 0; };
    const auto selLength = [&] { return editing ? editor->SelLength() : 0; };

    // On a line whose cell takes no typing, the series first tries the key as a command, then the
    // end of a series is tried. A key that neither takes is refused.
    if (!series->FocusedCellTakesTyping()) {
        if (full(false))
            return;
        if (series->KeyPressNotEditing(key, consumed))
            return;
        if (!HandleEnterAtSeriesEnd(key, consumed))
            refuse();
        return;
    }

    const QString text = editing ? editor->Text() : m_rows.GetEntryText(m_grid.Row());
    // The text a typed character would leave, refused when too long.
    const auto fits = [&] {
        bool accept = true;
        // The grid is asked only when the text would grow, so keys that shorten the entry or keep
        // its length are not stopped by the length rule.
        if (const QString newText = BuildNewEntryText(key, caret(), selLength(), text); newText.size() > text.size())
            m_calc.GridEditTextGrow(m_grid, m_grid.Col(), m_grid.Row(), newText, accept);
        if (!accept)
            key = KeyNone;
        return accept;
    };
    const auto typeIntoCell = [&] {
        const QString newText = BuildNewEntryText(key, caret(), selLength(), text);
        const int column = m_layout.EntriesColumn();
        const int width = m_layout.MeasureCellText(newText, column, m_grid.Row());
        // The column keeps 5 units free beside the text. With a width of 82 a text of 80 exceeds
        // 77, and the column becomes 85.
        if (width > m_grid.ColWidths(column) - 5) {
            const int start = caret();
            const int length = selLength();
            m_grid.SetColWidths(column, width + 5);
            // Caret and selection are taken before the column is widened and put back after it, so
            // that the key lands where the user typed it even if the resize disturbs the editor.
            if (editing && editor->Visible()) {
                editor->SetSelStart(start);
                editor->SetSelLength(length);
            }
            m_calc.PostFitWidthMessage();
        }
        return newText;
    };

    // The operator of an external total line comes first, because there a key changes the operator
    // and must not be tested as part of an entry. True ends the key, whether it is typed into the
    // cell or was consumed.
    if (series->ChangeExternalTotalOperator(key, caret(), selLength(), text, m_grid.Row(), consumed)) {
        if (!consumed && fits()) {
            const QString newText = typeIntoCell();
            FilterPickList(newText);
        }
        return;
    }
    // True means that the key belongs to the text of the entry. Each later step may consume it,
    // and then the rest are skipped: preparation, the digit limit, the form of the operator, the
    // length. Only a key that passes all of them reaches the precision warning and the pick list.
    if (series->FilterEntryKey(key, caret(), selLength(), text, consumed)) {
        if (!consumed)
            series->PreprocessKey(key, caret(), selLength(), text, consumed);
        if (!consumed)
            series->CheckSignificantDigits(key, caret(), selLength(), text, consumed);
        if (!consumed)
            series->NormalizeOperatorKey(key, consumed);
        if (!consumed && !key.isNull() && fits()) {
            const QString newText = typeIntoCell();
            series->CheckEntryPrecision(newText);
            FilterPickList(newText);
        }
        return;
    }
    // From here on the key may complete an entry or add lines, so the room is checked before any
    // handler runs. The handlers are then tried in order until one takes the key, and the refusal
    // comes last.
    if (full(typed == QChar(KeyEnter) || typed == u'='))
        return;
    if (series->DispatchKeyPress(key, text, consumed))
        return;
    if (series->RepeatedOperatorStartsEmbedded(key, text, consumed))
        return;
    if (series->HandleEditingKey(key, text, consumed))
        return;
    if (HandleEnterAtSeriesEnd(key, consumed))
        return;
    refuse();
}

void TTapeTyping::FilterPickList(const QString &newText)
{
    // Runs with the text as it will be after the key, while the cell still holds the old text.
    if (!m_calc.m_pickList.Window || !m_calc.m_currentSeries)
        return;
    const TEntryContents contents = m_calc.m_currentSeries->Parse(newText);
    QString match;
    // The function a typed alias names, selected when the list holds it.
    QString aliased;
    // This name is passed separately from the match, because the typed name may be an alias that
    // the list shows under the function's own name.
    if (contents.Function())
        aliased = contents.Function()->FunctionName;
    // The typed name goes first, then the name of the function found, then an operator that is a
    // letter. With none of these the match stays empty and is still sent, so that the list hears
    // of each change.
    if (contents.HasFunctionName())
        match = contents.FunctionName();
    else if (contents.Function())
        match = contents.Function()->FunctionName;
    else if (!contents.Operator().isNull() && contents.Operator().isLetter())
        match = QString(contents.Operator());
    QMetaObject::invokeMethod(m_calc.m_pickList.Window, "SelectMatching", Qt::DirectConnection, Q_ARG(QString, match),
                              Q_ARG(QString, aliased));
}

// --- Enter at the end of a series ----------------------------------------------------------

namespace {

// Enter or "=" on the line after a zero total or a range-closing line
// inserts the block total there.
enum class TBlockTotal { None, Group, Grand };

// A line a key opened below a zero total holds no entry yet, whatever the
// template it remembers: leaving it completes what was typed, Esc takes it
// away.
void MarkLineOpenedFrom(TSeriesBase *series, int origin)
{
    // Only standard series keep such a mark. For other kinds, and for a null pointer, the cast
    // gives null and nothing is marked.
    if (auto *standard = dynamic_cast<TStandardSeries *>(series))
        standard->MarkFocusLineOpened(origin);
}

} // namespace

bool TTapeTyping::HandleEnterAtSeriesEnd(QChar &key, bool &consumed)
{
    // The two modes share the same order of tests but differ in what they do with the key, so the
    // adding machine has its own method.
    if (m_settings.IsAddingMachineMode())
        return HandleEnterAtSeriesEndAddingMachine(key, consumed);
    const int r = m_grid.Row();
    if (!m_rows.IsValidRow(r) || m_structure.IsHeadingRow(r))
        return false;
    // Inside a line group only its last line can be the end of something, so Enter on the others
    // is not taken here.
    if (m_structure.IsLineGroupRow(r) && !m_structure.IsLineGroupEnd(r))
        return false;
    if (key == QChar(KeyEnter) || key == u'=') {
        if (m_structure.IsFirstRow(r))
            return false;
        // Line groups are stepped over, so that a group between the total and the focus does not
        // hide the total. With no such row p is -1 and no block total is due.
        const int p = m_structure.FindPreviousRowOutsideLineGroup(r).value_or(-1);
        TBlockTotal block = TBlockTotal::None;
        if (p >= 0 && m_structure.IsZeroTotalLine(p))
            block = TBlockTotal::Group;
        else if (p >= 0 && m_structure.IsGroupTotalRangeEnd(p))
            block = TBlockTotal::Grand;
        // Enter below a zero total asks for a group total, and below the end of a group total
        // range for a grand total. It does so only when the focus line is the last or can be given
        // up; otherwise the tests after this block go on.
        if (block != TBlockTotal::None) {
            const auto insertTotal = [&] {
                if (block == TBlockTotal::Group)
                    m_calc.InsertGroupTotal(r);
                else
                    m_calc.InsertGrandTotal(r);
                key = KeyNone;
                consumed = true;
                return true;
            };
            if (m_structure.IsLastRow(r)) {
                m_calc.EditCommands().ClearLastLine();
                return insertTotal();
            }
            TSeriesBase *series = m_calc.m_currentSeries;
            // The line is removed only when nothing is lost: it holds no value, no line depends on
            // it, and it is not the only entry line of its series.
            const bool blankOrOperator = m_rows.IsEntryBlank(r) || m_rows.IsOperatorOnlyAt(r);
            const bool needed =
                series
                && (series->LineTests().IsNextLineDependent(r) || series->LineTests().IsLineAfterIndicatorDependent(r));
            if (blankOrOperator && !needed && series && !series->HasSingleEntryLine()) {
                // Deleting the line can change the focus row, and GridSelectCell would then try to
                // complete the entry being removed. The suppression covers just the deletion.
                SetSuppressEntryCompletion(true);
                m_calc.DeleteLine();
                SetSuppressEntryCompletion(false);
                return insertTotal();
            }
        }
    }
    // Past this test the focus line itself ends a series or a range, and the key opens a place for
    // entries below it. On the last row there is nothing below to work with.
    if (!m_structure.IsZeroTotalLine(r) && !m_structure.IsGroupTotalRangeEnd(r) && !m_structure.IsGrandTotalRangeEnd(r))
        return false;
    if (r >= m_rows.LastRow())
        return false;
    const QString type = m_structure.GetEffectiveSeriesType(r + 1);
    if (type.isEmpty()) {
        // Keys typed ahead are collected before the new line is made and sent again behind the
        // present key, so that they arrive in the order typed. With Enter pressed and "12"
        // waiting, the new line receives Enter, "1", "2".
        QString queued;
        SimKeys::CollectTypedChars(queued);
        m_grid.SetRow(r + 1);
        if (m_calc.InsertLine())
            MarkLineOpenedFrom(m_calc.m_currentSeries, r);
        // The row below belongs to a plain series, so the new line gets the same empty type code.
        m_rows.SetSeriesTypeCode(QString(), m_grid.Row());
        SimKeys::TypeText(QString(key) + queued);
    } else if (type == u"gro" || type == u"gra") {
        // Before a group or grand total series a plain line would join that series, so a new
        // series is started instead. The typed keys are sent again only if this left the focus on
        // an entry line.
        QString queued;
        SimKeys::CollectTypedChars(queued);
        m_grid.SetRow(r + 1);
        m_calc.InsertNewSeries();
        if (m_calc.m_currentSeries && m_calc.m_currentSeries->LineTests().IsEntryLine(m_grid.Row())) {
            m_grid.SetCells(m_layout.EntriesColumn(), m_grid.Row(), QString());
            SimKeys::TypeText(QString(key) + queued);
        }
    } else {
        return false;
    }
    key = KeyNone;
    consumed = true;
    return true;
}

// Answers only to Enter and "=", and the key is used up by opening the line: unlike the method
// above, it is not typed again on the new line.
bool TTapeTyping::HandleEnterAtSeriesEndAddingMachine(QChar &key, bool &consumed)
{
    const int r = m_grid.Row();
    if (!m_rows.IsValidRow(r) || m_structure.IsHeadingRow(r))
        return false;
    if (m_structure.IsLineGroupRow(r) && !m_structure.IsLineGroupEnd(r))
        return false;
    if (key != QChar(KeyEnter) && key != u'=')
        return false;
    if (m_structure.IsFirstRow(r))
        return false;
    const int p = m_structure.FindPreviousRowOutsideLineGroup(r).value_or(-1);
    const bool group = p >= 0 && m_structure.IsZeroTotalLine(p);
    const bool grand = p >= 0 && m_structure.IsGroupTotalRangeEnd(p);
    if (group || grand) {
        // The last row is taken as it is. Any other row must first pass the same tests as in
        // HandleEnterAtSeriesEnd and be deleted before the total goes in.
        bool take = m_structure.IsLastRow(r);
        if (!take) {
            TSeriesBase *series = m_calc.m_currentSeries;
            const bool blankOrOperator = m_rows.IsEntryBlank(r) || m_rows.IsOperatorOnlyAt(r);
            const bool needed =
                series
                && (series->LineTests().IsNextLineDependent(r) || series->LineTests().IsLineAfterIndicatorDependent(r));
            if (blankOrOperator && !needed && series && !series->HasSingleEntryLine()) {
                SetSuppressEntryCompletion(true);
                m_calc.DeleteLine();
                SetSuppressEntryCompletion(false);
                take = true;
            }
        }
        if (take) {
            if (group)
                m_calc.InsertGroupTotal(r);
            else
                m_calc.InsertGrandTotal(r);
            key = KeyNone;
            consumed = true;
            return true;
        }
    }
    if (!m_structure.IsZeroTotalLine(r) && !m_structure.IsGroupTotalRangeEnd(r) && !m_structure.IsGrandTotalRangeEnd(r))
        return false;
    if (r >= m_rows.LastRow())
        return false;
    const QString type = m_structure.GetEffectiveSeriesType(r + 1);
    // The row below decides the form again: an empty type gets a plain line, a group or grand
    // total series gets a new series in front of it, and with any other type the key is left to
    // the caller.
    if (type.isEmpty()) {
        m_grid.SetRow(r + 1);
        if (m_calc.InsertLine())
            MarkLineOpenedFrom(m_calc.m_currentSeries, r);
        m_rows.SetSeriesTypeCode(QString(), m_grid.Row());
    } else if (type == u"gro" || type == u"gra") {
        m_grid.SetRow(r + 1);
        m_calc.InsertNewSeries();
    } else {
        return false;
    }
    key = KeyNone;
    consumed = true;
    return true;
}

// --- Recall keys ------------------------------------------------------------------------------

void TCalculator::HandleRecallKey(QChar &key)
{
    // The recall is posted and not carried out here, so it runs after the present key event has
    // ended. A letter other than these three posts nothing, but is dropped as well.
    int message = 0;
    if (key == u'm')
        message = qvCalObj::UM_MemTotalToEntry;
    else if (key == u's')
        message = qvCalObj::UM_RecallSideTotal;
    else if (key == u'e')
        message = qvCalObj::UM_MemEntryToEntry;
    if (message != 0)
        PostMainFormMessage(nullptr, message, 0, 0);
    key = KeyNone;
}

// --- Row change -------------------------------------------------------------------------------

void TCalculator::GridSelectCell(TZor_ExtStringGrid &, int col, int row, bool &canSelect)
{
    const TTapeTyping::TKeyScope keys(Typing());
    try {
        // A column that cannot take the focus ends the event before any entry is completed or any
        // change reported.
        if (!m_layout.IsFocusableColumn(col)) {
            canSelect = false;
            return;
        }
        const int f = m_grid.Row();
        // Reports go out for the row being left, so the row is taken from the grid before the
        // move. Annotation edits are told only to those concerned: links that start there and rows
        // with a table column.
        const auto reportEdited = [&] {
            if (m_work.AnnotationsChanged) {
                if (m_structure.IsLinkSource(f))
                    Hooks().NotifyLinkSourceAnnotationEdited(f);
                if (m_structure.HasTableColumnAt(f))
                    Hooks().NotifyAnnotationEdited(f);
            }
            if (m_work.TableColumnsChanged)
                Hooks().NotifyTableColumnCellEdited(f);
        };
        const auto notifySettings = [&] {
            Hooks().NotifyDecimalPlacesChanged();
            Hooks().NotifyTotalTypeChanged();
            Hooks().NotifyTrigUnitsChanged();
        };
        if (row != f) {
            // With an entry pending, leaving the row first lets the series complete it, and the
            // series may forbid the move through canSelect. Reports and the change of series
            // follow only if the move still stands.
            if (m_work.PendingEntry) {
                bool reselect = false;
                if (!m_work.SuppressEntryCompletion && m_currentSeries)
                    m_currentSeries->FocusLineChanged(row, canSelect, reselect);
                if (canSelect) {
                    reportEdited();
                    // Reaching the last row ends the pending state, which
                    // AdoptCurrentSeriesSettings sets again when the focus goes back up the tape.
                    if (m_structure.IsLastRow(row))
                        Typing().ClearPendingEntry();
                    if (reselect) {
                        SelectCurrentSeries(row);
                        NotifySeriesResult(row);
                        notifySettings();
                    }
                }
            } else if (!m_structure.IsLastRow(row)) {
                if (m_work.AnnotationsChanged && m_structure.HasTableColumnAt(f))
                    Hooks().NotifyAnnotationEdited(f);
                if (m_work.TableColumnsChanged)
                    Hooks().NotifyTableColumnCellEdited(f);
                // The settings of the series being left must be kept as defaults before
                // SelectCurrentSeries replaces it. Adopting them also sets the pending flag, so
                // the next row change takes the branch above.
                Typing().AdoptCurrentSeriesSettings();
                SelectCurrentSeries(row);
                NotifySeriesResult(row);
                notifySettings();
            }
        } else if (col != m_grid.Col()) {
            reportEdited();
        }
        if (canSelect) {
            Typing().RefreshColumnsForRow(row);
            Hooks().NotifyLineNumberChanged(m_rows.LineNumberOfRow(row));
            if (m_layout.IsLineNumbersShown() && col == m_layout.EntriesColumn()) {
                // If the line number column has been scrolled off to the left, the grid is
                // scrolled back to it when the focus enters the entries column. A fixed column
                // cannot scroll away and is left alone.
                int lineColumn = -1;
                if (m_layout.GetColumnOfKind(TTapeColumn::LineNumbers, lineColumn) && lineColumn >= m_grid.FixedCols()
                    && lineColumn < m_grid.LeftCol())
                    m_grid.SetLeftCol(lineColumn);
            }
        }
    } catch (const ETallivorneError &e) {
        qvMsgSto::SetLastBeepMessage(e.Message());
        qvCalObj::Beep();
    } catch (const std::exception &e) {
        qvMsgSto::SetLastBeepMessage(QString::fromLocal8Bit(e.what()));
        qvCalObj::Beep();
    }
}

// --- Closing and starting series ------------------------------------------------------------

bool TTapeTyping::CloseLastSeries(QString &msg)
{
    // The message stays empty when the tape has already given its own or there is none to give.
    // StartNewSeriesOfType relies on this and beeps only for a message that has text.
    msg.clear();
    m_grid.SetCol(m_layout.EntriesColumn());
    if (m_rows.IsTapeEmpty())
        return true;
    const int focus = m_grid.Row();
    // A changed entry above the last line must be completed by the user first, since the jump to
    // the last row below would leave it.
    if (m_calc.m_currentSeries && m_calc.m_currentSeries->LineTests().IsEntryLine(focus)
        && !m_structure.IsLastRow(focus) && m_calc.m_currentSeries->IsFocusedEntryChanged()) {
        msg = ChangedEntryMessage;
        return false;
    }
    const int last = m_rows.LastRow();
    m_grid.SetRow(last);
    if (!m_structure.IsFirstRow(last) && m_rows.IsEntryBlank(last)) {
        const int above = last - 1;
        // These codes mean that the line above already closes its series or range, so a blank last
        // line needs no further total.
        if (m_structure.CodeBeginsWithOneOf(above, u"Z]}"))
            return true;
        // After a line group a series may not have an entry yet. Then "0" is put on its first
        // line, if the series accepts that value, so that the zero total has something to close.
        if (m_structure.IsLineGroupRow(above)) {
            if (m_structure.IsFirstEntryLine(last) && m_calc.m_currentSeries) {
                QString vmsg;
                int pos = 0;
                if (m_calc.m_currentSeries->ValidateEntry(QStringLiteral("0"), m_calc.m_currentSeries->TrigDegrees, vmsg, pos))
                    m_rows.SetCellText(m_layout.EntriesColumn(), last, QStringLiteral("0"));
            }
            m_calc.InsertZeroTotalLine();
            return true;
        }
        if (m_structure.IsTotalKindLine(above)
            || (m_calc.m_currentSeries && m_calc.m_currentSeries->LineTests().IsEntryLine(above))) {
            m_calc.InsertZeroTotalLine();
            return true;
        }
    }
    // A blank last line that fitted none of the cases above cannot be closed, and the message
    // stays empty.
    if (m_rows.IsEntryBlank(last))
        return false;
    const QString entry = m_rows.GetEntryText(last);
    // The entry text was taken just before, because this step overwrites it and it must be put
    // back if the zero total is refused.
    if (m_rows.IsOperatorOnlyAt(last)) {
        // An operator alone holds no value: "0" takes its place.
        m_rows.SetCellText(m_layout.EntriesColumn(), last, QStringLiteral("0"));
    } else if (m_calc.m_currentSeries) {
        int pos = 0;
        // A value that cannot be completed is not thrown away: the series
        // stays open and the caller learns why.
        if (!m_calc.m_currentSeries->ValidateEntry(entry, m_calc.m_currentSeries->TrigDegrees, msg, pos))
            return false;
    }
    // Validation may have written to the message although it succeeded. The text is cleared so
    // that the result below is not taken for its failure.
    msg.clear();
    if (m_calc.InsertZeroTotalLine())
        return true;
    // Refused with its own message: the line holds what it held.
    if (m_structure.IsLastRow(last) && m_rows.GetEntryText(last) == u"0")
        m_rows.SetCellText(m_layout.EntriesColumn(), last, entry);
    return false;
}

bool TTapeTyping::StartNewSeriesOfType(const QString &seriesType)
{
    // The order matters: room is checked before the tape is touched, the old series is closed
    // before the new one starts, and the focus row is read only after the closing has moved it.
    m_grid.SetCol(m_layout.EntriesColumn());
    // Closing the last series adds its total lines.
    if (!m_calc.CheckRoomForLines(0))
        return false;
    QString msg;
    if (!CloseLastSeries(msg)) {
        // The last series stays open: the command is refused with the
        // reason (a refused zero total has given its own).
        if (!msg.isEmpty()) {
            qvMsgSto::SetLastBeepMessage(msg);
            qvCalObj::Beep();
        }
        return false;
    }
    TSeriesBase *series = m_calc.FindSeriesObject(seriesType);
    if (!series)
        return false;
    // The new series becomes the current one only if it really started; otherwise the selection
    // stays as closing the last series left it.
    const bool started = series->StartNewSeries(m_grid.Row());
    if (started)
        m_calc.SelectCurrentSeries(m_grid.Row());
    return started;
}

bool TCalculator::BeginNewSeries(const QString &seriesType)
{
    // Looks for an unfinished change before anything else, so the user hears of it first and not
    // of a full tape. CloseLastSeries makes the same test for callers that come in by
    // StartNewSeriesOfType directly.
    m_grid.SetCol(m_layout.EntriesColumn());
    const int focus = m_grid.Row();
    if (!m_rows.IsTapeEmpty() && m_currentSeries && m_currentSeries->LineTests().IsEntryLine(focus)
        && !m_structure.IsLastRow(focus) && m_currentSeries->IsFocusedEntryChanged()) {
        qvMsgSto::SetLastBeepMessage(ChangedEntryMessage);
        qvCalObj::Beep();
        return false;
    }
    return Typing().StartNewSeriesOfType(seriesType);
}

// --- Services for the series rules -----------------------------------------------------------

void TTapeTyping::StoreNewEmbeddedSeriesChars(const QString &chars)
{
    const QString event = QStringLiteral("FileObj_StoreNewEmbeddedSeriesChars");
    // The characters are stored only if someone has registered for the event. Without a mediator
    // or a handler the call does nothing.
    if (!m_mediator || !m_mediator->IsHandled(event))
        return;
    TMedString param(chars);
    m_mediator->Handle(event, &param, nullptr);
}

void TTapeTyping::RememberPendingEntry()
{
    const int focus = m_grid.Row();
    // At the end of an embedded series the series keeps the focused entry itself. Elsewhere the
    // text of the tape's last line is the pending entry, even when the focus stands on another
    // row.
    if (m_calc.m_currentSeries && m_structure.IsLastLineOfEmbeddedSeries(focus))
        m_calc.m_currentSeries->SaveFocusedEntry();
    else
        SetPendingEntryText(m_rows.GetEntryText(m_rows.LastRow()));
}

void TTapeTyping::RememberFocusedEntry()
{
    if (m_calc.m_currentSeries)
        m_calc.m_currentSeries->SetRememberedEntryText(m_rows.GetEntryText(m_grid.Row()));
}

bool TTapeTyping::IsFocusEntryAsRemembered() const
{
    const TSeriesBase *series = m_calc.m_currentSeries;
    return series && m_rows.GetEntryText(m_grid.Row()) == series->RememberedEntryText;
}

void TTapeTyping::NoteKeyAtFocusEntry()
{
    // The structure revision is kept with the row, because a row number alone could mean another
    // line after lines were inserted or deleted.
    m_work.KeyedRow = m_grid.Row();
    m_work.KeyedStructure = m_grid.StructureRevision();
}

bool TTapeTyping::HasTypedChangeAtFocus() const
{
    const TSeriesBase *series = m_calc.m_currentSeries;
    const int focus = m_grid.Row();
    // Four things must hold together: a key was noted on this row, the rows have not moved since,
    // the row is not the last, and its text differs from the remembered one. A difference without
    // a noted key was not typed.
    return series && m_work.KeyedRow == focus && m_work.KeyedStructure == m_grid.StructureRevision()
           && !m_structure.IsLastRow(focus) && m_rows.GetEntryText(focus) != series->RememberedEntryText;
}

void TTapeTyping::MarkPlacedEntry(int row)
{
    // The text is kept with the row and revision, so that IsPlacedEntry turns false as soon as the
    // user edits the value or lines are inserted or removed.
    m_work.PlacedRow = row;
    m_work.PlacedStructure = m_grid.StructureRevision();
    m_work.PlacedText = m_rows.GetEntryText(row);
}

bool TTapeTyping::IsPlacedEntry(int row) const
{
    return m_work.PlacedRow == row && m_work.PlacedStructure == m_grid.StructureRevision()
           && !m_work.PlacedText.trimmed().isEmpty() && m_rows.GetEntryText(row) == m_work.PlacedText;
}

void TTapeTyping::PasteIntoFocusEntry(TExtInplaceEdit &editor, const QString &text)
{
    const int selStart = editor.SelStart();
    // The text is worked out first without touching the editor, because the paste may start a new
    // series. In that case the result has to go onto the new line and not into this one.
    const QString rest = QString(editor.Text()).remove(selStart, editor.SelLength());
    const QString pasted = QString(rest).insert(selStart, text);
    if (TypedTextStartsSeries(pasted)) {
        if (!StartSeriesHolding(pasted))
            return;
        // The text now stands in a new cell, so the caret is put behind the pasted part there:
        // text of length 3 pasted at position 1 gives 4.
        if (TExtInplaceEdit *moved = m_grid.InplaceEditor(); moved && moved->Visible())
            moved->SetSelStart(selStart + static_cast<int>(text.size()));
    } else {
        editor.SetSelText(text);
    }
    // The value counts as placed only if no digit of the old text is left. Pasting "12" behind "X"
    // marks it; pasting it behind "3" does not.
    if (std::none_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }))
        MarkPlacedEntry(m_grid.Row());
}

bool TTapeTyping::StartSeriesForPlacedValue(const QString &value)
{
    const int focus = m_grid.Row();
    // The value as a user would type it there: the operator the entry
    // holds, else none; "+" is only how the tape writes a plain value.
    const QString held = m_rows.GetEntryText(focus).trimmed();
    // The merged text is what TypedTextStartsSeries has to judge. A "+" that came only from the
    // merge is removed, or the value would look as if the user had typed an operator.
    QString typed = m_calc.Links().MergeEntryOperatorAndNumber(held, value);
    if (held.isEmpty() && typed.startsWith(u'+'))
        typed.remove(0, 1);
    // True with nothing changed means that the value can go where the focus is. False comes only
    // from a new series that was needed and could not be started.
    if (!m_structure.IsLastLineAfterStatistics(focus) && !TypedTextStartsSeries(typed))
        return true;
    // An operator the line holds goes along, as the text of a typed key.
    return StartSeriesHolding(m_rows.GetEntryText(focus));
}

bool TTapeTyping::TypedTextStartsSeries(const QString &text) const
{
    TSeriesBase *series = m_calc.m_currentSeries;
    if (!series || text.isEmpty())
        return false;
    // The text with its last key still to come.
    const QChar key = text.back();
    const QString before = text.first(text.size() - 1);
    const int caret = static_cast<int>(before.size());
    return series->IsAutoStartKey(key, caret, 0, before)
           || series->StatisticsNeighbourKeyStartsSeries(key, caret, 0, before);
}

bool TTapeTyping::StartSeriesHolding(const QString &text)
{
    // The room a typed key asks for there: the zero total's line, and the
    // lines the new series' first entry keeps free.
    if (!m_calc.CheckRoomToStartSeriesByKey())
        return false;
    const int column = m_layout.EntriesColumn();
    const int focus = m_grid.Row();
    // The old text is kept so that a refused zero total leaves the line as it was. The cell is
    // emptied first, because a zero total closes the series above and the text must not be counted
    // in it.
    const QString held = m_rows.GetEntryText(focus);
    m_calc.Clipboard().WriteFocusCell(column, focus, QString());
    if (!m_calc.InsertZeroTotalLine()) {
        m_calc.Clipboard().WriteFocusCell(column, focus, held);
        return false;
    }
    // The insertion moved the focus to the new line, so the row is read again here and the earlier
    // one is not used.
    m_calc.Clipboard().WriteFocusCell(column, m_grid.Row(), text);
    return true;
}

TTapeTyping::TKeyScope::TKeyScope(TTapeTyping &typing) : m_typing(typing)
{
    // A counter and not a flag, so that a scope opened inside another does not end the outer one.
    // The destructor takes back exactly this step.
    ++m_typing.m_work.KeyDepth;
}

TTapeTyping::TKeyScope::~TKeyScope()
{
    --m_typing.m_work.KeyDepth;
}

void TTapeTyping::SetTypedChangeAside()
{
    // Needs a current series, which HasTypedChangeAtFocus has confirmed in the one place that
    // calls this. The typed text, caret and selection are stored, and the cell then shows the
    // remembered entry, so that a rewrite works on the completed value.
    TTapeEditState::TTypedAside &aside = m_work.Aside;
    const int focus = m_grid.Row();
    const int column = m_layout.EntriesColumn();
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    aside.Active = true;
    aside.Row = focus;
    aside.Structure = m_grid.StructureRevision();
    aside.Text = m_rows.GetEntryText(focus);
    aside.Editing = editor && editor->Visible() && m_grid.Col() == column;
    aside.SelStart = aside.Editing ? editor->SelStart() : 0;
    aside.SelLength = aside.Editing ? editor->SelLength() : 0;
    m_grid.SetCells(column, focus, m_calc.m_currentSeries->RememberedEntryText);
}

void TTapeTyping::PutTypedChangeBack()
{
    // The stored state is taken out and reset before anything else, so it is marked inactive even
    // when the return below leaves the typed text behind.
    TTapeEditState::TTypedAside aside = std::move(m_work.Aside);
    m_work.Aside = {};
    const int column = m_layout.EntriesColumn();
    // The rows moved under the rewrite: the typed text has no line left.
    if (m_grid.Row() != aside.Row || m_grid.StructureRevision() != aside.Structure)
        return;
    // The cell now holds what the rewrite wrote. It becomes the new remembered entry before the
    // typed text covers it; in the other order the typed text would count as unchanged.
    if (m_calc.m_currentSeries)
        m_calc.m_currentSeries->SetRememberedEntryText(m_rows.GetEntryText(aside.Row));
    m_grid.SetCells(column, aside.Row, aside.Text);
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    if (aside.Editing && editor && editor->Visible() && m_grid.Col() == column) {
        editor->SetText(aside.Text);
        editor->SetSelStart(aside.SelStart);
        editor->SetSelLength(aside.SelLength);
    }
}

TTapeTyping::TRewriteScope::TRewriteScope(TTapeTyping &typing)
    : m_typing(typing), m_asRemembered(typing.IsFocusEntryAsRemembered())
{
    TTapeEditState &work = m_typing.m_work;
    // The depth is raised in the first test, so it is counted even when the others fail. Only the
    // outermost rewrite, outside a key and over a typed change, sets the text aside.
    if (work.RewriteDepth++ == 0 && work.KeyDepth == 0 && !m_asRemembered && m_typing.HasTypedChangeAtFocus())
        m_typing.SetTypedChangeAside();
}

TTapeTyping::TRewriteScope::~TRewriteScope()
{
    TTapeEditState &work = m_typing.m_work;
    // The depth is lowered first and in every case. The outermost scope puts typed text back;
    // otherwise, if the entry matched the remembered one at the start, the rewritten text is
    // remembered so that it does not look like a user's change.
    if (--work.RewriteDepth == 0 && work.Aside.Active)
        m_typing.PutTypedChangeBack();
    else if (m_asRemembered)
        m_typing.RememberFocusedEntry();
}

void TTapeTyping::RestoreEntryCell()
{
    if (m_calc.m_currentSeries)
        m_calc.m_currentSeries->RestoreEntryCell();
}

void TTapeEditor::ResetInplaceEditor()
{
    TExtInplaceEdit *editor = m_grid.InplaceEditor();
    const int start = editor ? editor->SelStart() : 0;
    const int length = editor ? editor->SelLength() : 0;
    // Switching the editor off and on makes the grid set it up anew, which can lose the caret. The
    // position was read before and is put back if the editor is visible again.
    m_grid.SetEditorMode(false);
    m_grid.SetEditorMode(true);
    if (editor && editor->Visible()) {
        editor->SetSelStart(start);
        editor->SetSelLength(length);
    }
}

void TTapeTyping::AdoptCurrentSeriesSettings()
{
    if (m_calc.m_currentSeries) {
        // The series being left hands its settings on as the calculator's defaults. The pending
        // flag is set even without a current series, because GridSelectCell uses it to choose its
        // branch.
        m_calc.SetDefaultDecimalPlaces(m_calc.m_currentSeries->DecimalPlaces);
        m_calc.SetDefaultTotalType(m_calc.m_currentSeries->TotalType);
        m_calc.SetDefaultTrigUnits(m_calc.m_currentSeries->TrigDegrees ? QLatin1Char('D') : QLatin1Char('R'));
    }
    SetPendingEntry(true);
}

// --- Characters whose meaning depends on the settings or the document ----------------

bool TTapeTyping::IsOperatorKeyChar(QChar c) const
{
    // Which keys count as operators depends on the setting for the "A" key, so the set is fetched
    // at each call. The null test keeps a dropped key from being looked up.
    return !c.isNull() && qvGloCon::OperatorKeysFor(m_settings.AKeyIsPlusKey).contains(c);
}

bool TTapeLinks::IsTapeLetterInUse(QChar c)
{
    // Three letters belong to the tape in all cases. Any other letter counts only while an
    // auxiliary tape uses it, so the answer can change as tapes come and go.
    if (c == u'm' || c == u's' || c == u't')
        return true;
    return m_calc.Hooks().IsAuxiliaryTapeIdUsed(c);
}

bool TTapeLinks::IsCopyCommandLetter(QChar c)
{
    return c == u'c' || IsTapeLetterInUse(c);
}

bool TTapeLinks::IsLinkCommandLetter(QChar c)
{
    return c == u'l' || IsTapeLetterInUse(c);
}
