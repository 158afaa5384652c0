// The focus rules of the standard series (may the focus leave a line, and
// what a row change does to a changed entry) and the keys outside the
// entry: editing keys, repeated operators, keys on lines that take no
// typing, keyed series starts and keys on external total lines.
#include "qvCalObj.h"
#include "qvCalObj_keychars.h"
#include "qvCalObj_keyresult.h"
#include "LineGroupManager.h"

#include "SimKeys.h"
#include "MathLib.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "tExtGrid_keys.h"

using qvCalObj::RefuseKey;
using qvCalObj::SwallowKey;

using namespace qvCalObj::KeyChars;

namespace {

const QString EmptyEntryMessage = QStringLiteral("Cannot move to a different line when the entry with the focus "
                                                 "highlight is empty.  You can either delete the line or enter a "
                                                 "number.");
const QString LeaveEmbeddedMessage =
    QStringLiteral("Cannot move the focus highlight out of an incomplete embedded series.");
const QString KeypressesNotValidMessage = QStringLiteral("Keypresses not valid in this entry.");
const QString AddingMachineFunctionMessage = QStringLiteral(
    "Cannot enter a function name when the \"Simulate Adding Machine\" data entry option is in effect.");
const QString ExternalTotalOperatorMessage =
    QStringLiteral("Only the arithmetic operator can be changed in an embedded series' external total line.");

// Stores the message before the beep and clears canSelect, which is how the caller learns that the
// focus must stay.
bool RefuseMove(bool &canSelect, const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    canSelect = false;
    return false;
}


} // namespace

// --- May the focus leave the line ---------------------------------------------------------

bool TStandardSeries::IsFocusEntryEmpty() const
{
    const int focus = FocusRow();
    // Boundary lines and line group rows are not judged by their text here, so a blank one does
    // not hold the focus.
    if (Structure->IsBoundaryLine(focus) || Structure->IsLineGroupRow(focus))
        return false;
    // An operator alone still counts as empty: "+" holds the focus on the line, "+5" does not.
    const QString text = EntryText(focus).trimmed();
    if (!text.isEmpty() && !IsOperatorOnlyText(text))
        return false;
    // The blank typing line of an incomplete embedded series may be left.
    if (EditingContext == TEditingContext::EmbeddedEnd) {
        // Line group rows are skipped, so the exception also holds when such rows stand between
        // the typing line and the ")" line.
        const TFoundRow next = Structure->FindNextRowOutsideLineGroup(focus);
        if (next && Structure->IsEmbeddedSeriesEnd(*next))
            return false;
    }
    return true;
}

// Asks the same questions as FocusLineChanged but changes nothing on the tape: the reason comes
// back in msg without a beep, and a changed entry is not completed. On the last row the answer is
// always yes.
bool TStandardSeries::CanLeaveLine(int row, QString &msg)
{
    msg.clear();
    if (!Calculator || !IsCurrent() || Structure->IsLastRow(FocusRow()))
        return true;
    if (EditingContext == TEditingContext::EmbeddedEnd || EditingContext == TEditingContext::EmbeddedLine) {
        // The ")" line counts as outside here, so in an incomplete embedded series the focus can
        // move among its lines but not onto EmbeddedEnd.
        if (!IsInEmbeddedRange(row) || row == EmbeddedEnd) {
            msg = LeaveEmbeddedMessage;
            return false;
        }
    }
    if (IsFocusEntryEmpty()) {
        msg = EmptyEntryMessage;
        return false;
    }
    return true;
}

// Returns true only when the move may go on as asked. False means either that the entry was
// refused or that a posted message finishes the work later, so the caller must cancel the grid's
// own move in both cases.
bool TStandardSeries::CompleteBeforeMove(int &target)
{
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    const QString text = EntryText(focus);
    const TEntryContents contents = Parse(text);
    TFunctionBase *function = contents.Function();
    // A line group row, or an entry whose function belongs to a line group, is completed by the
    // line group code, which also receives target by reference. Nothing below runs for it.
    if (Structure->IsLineGroupRow(focus) || (function && function->HasLineGroupId()))
        return LineGroups().CompleteLineGroupBeforeMove(focus, function, target);
    const QString number = contents.NumberText();
    // A link or copy command is not a number to complete. It is stored as if ended by Enter and
    // carried out by the posted message, after this move has been cancelled.
    if (qvGloPrc::IsQuickLinkCommand(number)) {
        calc.Links().StoreEntryLinkCommand(number, focus, QString(KeyEnter));
        calc.PostMainFormMessage(nullptr, qvCalObj::UM_DoLinkWithStoredEntry, 0, 0);
        return false;
    }
    if (qvGloPrc::IsQuickCopyCommand(number)) {
        calc.Links().StoreEntryCopyCommand(number, focus, QString(KeyEnter));
        calc.PostMainFormMessage(nullptr, qvCalObj::UM_DoCopyPasteWithStoredEntry, 0, 0);
        return false;
    }
    // Leaving a top-level line of an adding machine completes it as Enter
    // does: cents first.
    if (IsAddingMachineMode() && !Structure->IsInEmbeddedSeries(focus))
        RewriteAddingMachineCents(focus);
    // continueRow starts at the focus line and is passed to the completion by reference. A
    // different value afterwards means that the work goes on from another row.
    int continueRow = focus;
    if (!CompleteEntryAtRow(focus, continueRow))
        return false;
    GlobalEntryCellErrorInfo().SetHasError(false);
    // The list is copied before FinishChangedLine, so the shift of the target counts just the rows
    // recorded up to this point.
    const std::vector<std::pair<int, int>> inserted = m_insertedRows;
    // Leaving the line leaves the tape as Enter on it would.
    FinishChangedLine(continueRow);
    calc.NotifySeriesResult(continueRow);
    calc.Hooks().NotifyEntryCompleted();
    // Only rows inserted above the target move it.
    int shifted = target;
    // Each position is compared with the target as already shifted, so the order of the list
    // matters. With target 10, an insert of 3 rows at 5 gives 13, and a following insert of 1 row
    // at 13 gives 14.
    for (const auto &[at, count] : inserted)
        if (at <= shifted)
            shifted += count;
    // If no row moved, the grid can carry out the move itself. Otherwise the row number it holds
    // is out of date, so the move is refused and the shifted row is selected by the posted
    // message.
    if (shifted == target && continueRow == focus)
        return true;
    if (continueRow != focus)
        Calculator->Focus().MoveFocusQuietly(continueRow);
    // The completed text becomes the remembered entry, the text against which the line is later
    // compared for changes and which Esc brings back.
    RememberedEntryText = EntryText(continueRow);
    calc.PostMainFormMessage(nullptr, qvCalObj::UM_SelectTapeGridRow, 0, shifted);
    return false;
}

// The steps depend on their order: an empty entry is refused first, then a changed one is
// completed, then the bounds of an embedded series are checked, and only then is the state of the
// new line taken over. canSelect is written only to refuse, so the caller must set it beforehand.
// reselect tells the caller to select the row anew.
void TStandardSeries::FocusLineChanged(int row, bool &canSelect, bool &reselect)
{
    reselect = false;
    if (!Calculator || !IsCurrent())
        return;
    const int focus = FocusRow();
    const bool lastLine = Structure->IsLastRow(focus);
    if (!lastLine && IsFocusEntryEmpty()) {
        RefuseMove(canSelect, EmptyEntryMessage);
        return;
    }
    // In an incomplete embedded series a changed entry is not completed by moving away. The range
    // check below still decides whether the move is allowed.
    if (!lastLine && EditingContext != TEditingContext::EmbeddedEnd && IsFocusedEntryChanged()) {
        if (!CompleteBeforeMove(row)) {
            canSelect = false;
            return;
        }
    }
    // This is the same rule as in CanLeaveLine. It comes after the completion, so it judges the
    // embedded range as it stands once the entry has been finished.
    if (EditingContext == TEditingContext::EmbeddedEnd || EditingContext == TEditingContext::EmbeddedLine) {
        if (!IsInEmbeddedRange(row) || row == EmbeddedEnd) {
            RefuseMove(canSelect, LeaveEmbeddedMessage);
            return;
        }
    }
    // From here on the move is accepted. The mark of a newly opened line is dropped, because Esc
    // would otherwise take a line for one that was never completed.
    ClearOpenedLine();
    bool otherEmbedded = false;
    const TEditingContext context = GetEditingContext(row, otherEmbedded);
    if (context == TEditingContext::None) {
        EditingContext = TEditingContext::None;
        reselect = true;
        return;
    }
    // Another embedded series, or in or out of one: its settings are read
    // again when the calculator selects the row.
    if (otherEmbedded || InEmbedded != Structure->IsInEmbeddedSeries(row)) {
        // This returns before EditingContext is changed, so the old context stays in force until
        // the row is selected again.
        reselect = true;
        return;
    }
    // Within the same series only the context and the remembered entry change. On the last row
    // RememberedEntryText keeps its former value.
    EditingContext = context;
    if (!Structure->IsLastRow(row))
        RememberedEntryText = EntryText(row);
}

// --- Editing keys ------------------------------------------------------------------------------

void TStandardSeries::RestoreEntryCell()
{
    if (!Calculator || !Grid || !IsCurrent())
        return;
    const int focus = FocusRow();
    if (!IsValid(focus) || Structure->IsLastRow(focus))
        return;
    // A line never completed has no entry to come back.
    const QString restored = IsFocusLineOpened() ? QString() : RememberedEntryText;
    Rows->SetCellText(Layout->EntriesColumn(), focus, restored);
    // An open editor holds its own copy of the text, so setting the cell alone would leave the old
    // text on screen. The caret goes behind the restored text with nothing selected.
    if (TExtInplaceEdit *editor = Grid->InplaceEditor(); editor && editor->Visible()) {
        editor->SetText(restored);
        editor->SetSelStart(static_cast<int>(restored.size()));
        editor->SetSelLength(0);
    }
    // While the error flag is set, GetEditorStartSelection marks the error position. That position
    // belongs to the text just replaced, so the flag is cleared with it.
    GlobalEntryCellErrorInfo().SetHasError(false);
}

// A true result means that no further handling is needed. It does not mean that the key is gone:
// Backspace returns true with key and consumed unchanged so that the grid still deletes, while Tab
// and Esc are swallowed.
bool TStandardSeries::HandleEditingKey(QChar &key, const QString &, bool &consumed)
{
    if (!Calculator || !IsCurrent())
        return false;
    if (key == KeyBackspace) {
        // The grid deletes; the pick list follows the text it will hold.
        if (TExtInplaceEdit *editor = Grid ? Grid->InplaceEditor() : nullptr; editor && editor->Visible())
            Calculator->Typing().FilterPickList(NewEntryText(key, editor->SelStart(), editor->SelLength(), editor->Text()));
        return true;
    }
    if (key == KeyTab)
        return SwallowKey(key, consumed);
    if (key == KeyEsc) {
        // Esc has three outcomes: the last line, or a line with a placed linked value, gets the
        // text worked out below; a line that was opened but not completed is removed; any other
        // line gets its remembered entry back.
        const int focus = FocusRow();
        const QString placed = PlacedLinkedValueText(focus);
        if (Structure->IsLastRow(focus) || !placed.isEmpty()) {
            // An external total keeps its operator and the total it shows, a
            // linked value placed on the line its value and so its link.
            QString text = CompletedExternalTotalText(focus);
            // The external total text takes precedence over the placed value. When both are empty,
            // as on a plain last line, the cell is cleared.
            if (text.isEmpty())
                text = placed;
            Rows->SetCellText(Layout->EntriesColumn(), focus, text);
            if (TExtInplaceEdit *editor = Grid ? Grid->InplaceEditor() : nullptr; editor && editor->Visible()) {
                editor->SetText(text);
                editor->SetSelStart(static_cast<int>(text.size()));
                editor->SetSelLength(0);
            }
        } else if (IsFocusLineOpened()) {
            // This test must come before the restore: an opened line has no earlier entry, and
            // RestoreEntryCell would leave it standing blank.
            RemoveOpenedLine();
        } else {
            RestoreEntryCell();
        }
        return SwallowKey(key, consumed);
    }
    if (Calculator->IsRecallKey(key)) {
        Calculator->HandleRecallKey(key);
        consumed = true;
        return true;
    }
    return false;
}

bool TStandardSeries::RepeatedOperatorStartsEmbedded(QChar &key, const QString &text, bool &consumed)
{
    if (!Calculator || !IsCurrent() || Structure->IsInEmbeddedSeries(FocusRow()))
        return false;
    const QString trimmed = text.trimmed();
    // Typing "+" on a line holding just "+" starts an embedded series, while "-" on that line does
    // not. The key is compared through OperatorForKey, so different keys that give the same
    // operator count as a repeat.
    if (!IsOperatorOnlyText(trimmed) || !IsOperatorKey(key) || OperatorForKey(key) != trimmed.at(0))
        return false;
    // The insertion is posted, not done here, so the handling of this key ends before rows are
    // added.
    Calculator->PostMainFormMessage(nullptr, qvCalObj::UM_InsertEmbeddedSeries, 0, 0);
    return SwallowKey(key, consumed);
}

// Completes the focus entry without a real key press by sending a made-up key through the normal
// key code. Returns false at once when nothing differs from the remembered entry.
bool TStandardSeries::CompleteFocusEntry()
{
    if (!Calculator || !IsCurrent() || !LineTests().DiffersFromRememberedEntry(FocusRow()))
        return false;
    // The scope object lives until the function returns, so it covers both the dispatched key and
    // the test of the result.
    const TTapeTyping::TKeyScope completing(Calculator->Typing());
    bool consumed = false;
    const QString text = EntryText(FocusRow());
    bool handled = false;
    if (IsAddingMachineMode() && !Structure->IsInEmbeddedSeries(FocusRow())) {
        // In adding machine mode the sign of the entry itself serves as the completing key. Inside
        // an embedded series that mode does not apply, and "=" is used as on other tapes.
        QChar key = TTapeRows::SignOfText(text);
        handled = AddingMachineKeyOnLine(key, text, consumed);
    } else {
        QChar key = u'=';
        handled = DispatchKeyPress(key, text, consumed);
    }
    // A refusal is handled too: the entry was completed only when the
    // focus line no longer differs from what was last completed.
    return handled && IsCurrent() && !LineTests().DiffersFromRememberedEntry(FocusRow());
}

// --- Keys on lines that take no typing -----------------------------------------------------

bool TStandardSeries::KeyPressNotEditing(QChar &key, bool &consumed)
{
    if (!Calculator || !IsCurrent())
        return false;
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    if (key == KeyBackspace)
        return RefuseKey(key, consumed, QStringLiteral("Cannot delete characters in this entry cell"));
    if (key == KeyTab)
        return SwallowKey(key, consumed);
    if (Structure->IsLineGroupRow(focus) && !Structure->IsLineGroupEnd(focus)) {
        QString queued;
        // The characters typed ahead are taken out of the queue and dropped: queued is not used
        // again. They would otherwise arrive one by one on a line that refuses them.
        SimKeys::CollectTypedChars(queued);
        return RefuseKey(key, consumed, KeypressesNotValidMessage);
    }
    // Any key on a zero total line opens the next series' line below it:
    // the calculator's end-of-series rule does that.
    if (Structure->IsZeroTotalLine(focus))
        return false;
    // Outside an embedded series the adding machine has its own rules and the method ends here.
    // Inside one, the general rules below apply, except that a function name cannot be begun on
    // the ")" line.
    if (IsAddingMachineMode()) {
        if (Structure->IsInEmbeddedSeries(focus)) {
            if (Structure->IsEmbeddedSeriesEnd(focus) && StartsFunctionName(key))
                return RefuseKey(key, consumed, AddingMachineFunctionMessage);
        } else {
            return AddingMachineKeyNotEditing(key, consumed);
        }
    }
    if (!IsOperatorKey(key) && !StartsFunctionName(key))
        return RefuseKey(key, consumed, KeypressesNotValidMessage);
    if (Structure->IsEmbeddedSeriesStart(focus) && IsMultiplicativeKey(key))
        return RefuseKey(key, consumed,
                         QStringLiteral("Operator \"") + OperatorForKey(key) +
                             QStringLiteral("\" is not valid in the first entry of a calculation series."));
    // at is the row where a new line opens, and -1 means that the focus line offers none. From a
    // ")" line on row 7 it is 9, past the external total on row 8; from a "(" line on row 4 it is
    // 5.
    int at = -1;
    if (Structure->IsTotalIndicatorLine(focus) || Structure->IsEmbeddedSeriesEnd(focus))
        at = focus + 2;
    else if (LineTests().IsTotalLine(focus) || Structure->IsLineGroupEnd(focus)
             || Structure->IsEmbeddedSeriesStart(focus))
        at = focus + 1;
    // Returning false leaves the key unhandled and the tape unchanged, both for a line that offers
    // no place and for a place beyond the last row.
    if (at < 0 || at > Rows->LastRow())
        return false;
    // If the new line would fall on a line group, the row after that group is examined. When it is
    // a ")" line, the new line would become the last one of a completed embedded series, which
    // must be reopened first.
    const int probe = Structure->IsLineGroupRow(at) ? Structure->FindNextRowOutsideLineGroup(at).value_or(at) : at;
    if (Structure->IsEmbeddedSeriesEnd(probe) && EditingContext != TEditingContext::EmbeddedLine)
        return ReopenEmbeddedSeries(key, consumed, at, probe);
    InsertLinesOfRow(1, at, focus);
    // The context from before the move is kept in reserve, since the new row may yield None and
    // EditingContext must not be overwritten with that.
    const TEditingContext context = EditingContext;
    Calculator->Focus().MoveFocusQuietly(at);
    if (GetEditingContext(at) != TEditingContext::None)
        EditingContext = GetEditingContext(at);
    else
        EditingContext = context;
    RememberedEntryText = GetEmptyEntryTemplate();
    MarkFocusLineOpened(focus);
    // The key becomes the operator it stands for and is not consumed, so it is typed as the first
    // character of the new line.
    key = OperatorForKey(key);
    calc.Typing().FilterPickList(QString(key));
    consumed = false;
    calc.NotifySeriesResult(FocusRow());
    return true;
}

// Turns a completed embedded series back into an incomplete one with an open line at its end. at
// is the row of the new line and close is the row of the ")" line, both as they stand before the
// insertion.
bool TStandardSeries::ReopenEmbeddedSeries(QChar &key, bool &consumed, int at, int close)
{
    TCalculator &calc = *Calculator;
    const TFoundRow external = Structure->FindNextRowOutsideLineGroup(close);
    const TFoundRow last = Structure->FindPreviousRowOutsideLineGroup(close);
    // Both neighbours are looked up before anything changes, so a false result leaves the tape and
    // the typed-ahead keys as they were.
    if (!external || !last)
        return false;
    // Keys typed ahead are held back during the rebuild and sent again at the end. They then
    // follow the current key into the new line in the order typed.
    QString queued;
    SimKeys::CollectTypedChars(queued);
    // The external total line no longer follows the series' total.
    UnlinkExternalTotal(*external);
    // The external total is recalculated before the insertion because its row number is only valid
    // until a line is added above it.
    Recalculate(*external);
    calc.Recalc().RefreshTotalsAndLinks();
    InsertLinesOfRow(1, at, *last);
    Calculator->Focus().MoveFocusQuietly(at);
    SelectLine(at);
    // With this context the series counts as incomplete, so CanLeaveLine and FocusLineChanged keep
    // the focus inside it.
    EditingContext = TEditingContext::EmbeddedEnd;
    // The series total is set back to the running total in front of the new line, so the next
    // entry continues from the value of the lines above it.
    StoreTotalValue(TotalType, RunningTotalBefore(at));
    RememberedEntryText = GetEmptyEntryTemplate();
    key = OperatorForKey(key);
    calc.Typing().FilterPickList(QString(key));
    consumed = false;
    SimKeys::TypeText(queued);
    calc.NotifySeriesResult(FocusRow());
    return true;
}

bool TStandardSeries::AddingMachineKeyNotEditing(QChar &key, bool &consumed)
{
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    // With the focus on a total in row 6, "X" followed by a waiting "5" moves the focus to row 7,
    // stores "X5" for the embedded series and posts its insertion. The key itself is swallowed,
    // since it is already part of the stored text.
    if (LineTests().IsTotalLine(focus) && IsMultiplicativeKey(key)) {
        // A product after a total goes into a new embedded series below it.
        QString queued;
        SimKeys::CollectTypedChars(queued);
        Calculator->Focus().MoveFocusQuietly(std::min(focus + 1, Rows->LastRow()));
        // The line below is the current line until the embedded series comes.
        SelectLine(FocusRow());
        calc.Typing().StoreNewEmbeddedSeriesChars(QString(key) + queued);
        calc.PostMainFormMessage(nullptr, qvCalObj::UM_InsertEmbeddedSeries, 0, -1);
        return SwallowKey(key, consumed);
    }
    if (IsFunctionNameChar(key) && !IsOperatorKey(key))
        return RefuseKey(key, consumed, AddingMachineFunctionMessage);
    // Of the keys that get this far only Enter and "=" can open a line. Digits and operators such
    // as "+" are refused.
    if (key != KeyEnter && key != u'=')
        return RefuseKey(key, consumed,
                         QStringLiteral("Cannot enter numbers into the entries column of a total line, a zero total "
                                        "line, or a boundary line for an embedded series."));
    // The same rows are chosen as in KeyPressNotEditing, without the cases for the bounds of an
    // embedded series, because that method comes here only for lines outside one.
    int at = -1;
    if (Structure->IsTotalIndicatorLine(focus))
        at = focus + 2;
    else if (LineTests().IsTotalLine(focus) || Structure->IsLineGroupEnd(focus))
        at = focus + 1;
    if (at < 0 || at > Rows->LastRow())
        return false;
    InsertLinesOfRow(1, at, focus);
    Calculator->Focus().MoveFocusQuietly(at);
    EditingContext = GetEditingContext(at);
    RememberedEntryText = GetEmptyEntryTemplate();
    MarkFocusLineOpened(focus);
    calc.NotifySeriesResult(FocusRow());
    // Enter or "=" has done its work by opening the line. It is swallowed so that it does not also
    // act on the new, still empty entry.
    return SwallowKey(key, consumed);
}

// --- Keyed series starts -------------------------------------------------------------------

bool TStandardSeries::StatisticsNeighbourKeyStartsSeries(QChar key, int selStart, int selLength, const QString &text)
{
    if (!Calculator)
        return false;
    const int focus = FocusRow();
    if (!Structure->IsLastLineAfterStatistics(focus))
        return false;
    const QString newText = NewEntryText(key, selStart, selLength, text);
    // A single character starts a new series unless it can begin a function name. In that case the
    // decision waits for the next key, as the name may turn out to belong to the statistics.
    if (newText.size() == 1)
        return !StartsFunctionName(key);
    const TEntryContents contents = Parse(newText);
    if (const TFunctionBase *function = contents.Function()) {
        // A function with a line group id may continue the statistics above, so it does not start
        // a new series.
        if (function->HasLineGroupId())
            return false;
        // A name without arguments may still grow into a longer one.
        return function->ArgumentCount > 0 || !HasLongerFunctionName(contents.FunctionName());
    }
    // Text that is neither a known function nor the beginning of one is taken as a number, and a
    // number starts a new series.
    const QString &number = contents.NumberText();
    return !number.isEmpty() && !IsFunctionNameOrPrefix(number);
}

void TStandardSeries::PreprocessKey(QChar &key, int selStart, int selLength, const QString &text, bool &consumed)
{
    if (!Calculator || !IsCurrent())
        return;
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    // Starting a series is tested before embedding one, and the first branch returns, so a key can
    // cause only one of the two. A key that fits neither passes through unchanged.
    if (IsAutoStartKey(key, selStart, selLength, text)
        || StatisticsNeighbourKeyStartsSeries(key, selStart, selLength, text)) {
        // The zero total and the new series add lines, and the new series
        // must be one that can be closed: without room the key is refused
        // before the text moves, as an entry would be.
        if (!calc.CheckRoomToStartSeriesByKey()) {
            SwallowKey(key, consumed);
            return;
        }
        // The entry is read as it would look with the key applied, because the key is swallowed
        // and must reach the new series as part of this text.
        const QString newText = NewEntryText(key, selStart, selLength, text);
        QString queued;
        // The waiting keys are removed before Ctrl+O is simulated. Left in the queue, they would
        // be handled ahead of the command and land on the old line.
        SimKeys::CollectTypedChars(queued);
        Rows->SetCellText(Layout->EntriesColumn(), focus, QString());
        if (TExtInplaceEdit *editor = Grid ? Grid->InplaceEditor() : nullptr; editor && editor->Visible())
            editor->SetText(QString());
        // Ctrl+O is Edit > Zero Total; the text follows into the new series.
        SimKeys::KeyDown(VK_CONTROL);
        SimKeys::PressKey('O');
        SimKeys::KeyUp(VK_CONTROL);
        SimKeys::TypeText(newText + queued);
        SwallowKey(key, consumed);
        return;
    }
    if (IsAutoEmbedKey(key, selStart, selLength, text)) {
        // The embedded series' lines and the line it may take.
        if (!calc.CheckRoomForLines(4)) {
            SwallowKey(key, consumed);
            return;
        }
        calc.Typing().SetLinkPrecedingTotal(false);
        // On an external total line the existing text belongs to that line, so just the key is
        // carried over. Elsewhere the whole entry, as it reads with the key, moves into the
        // embedded series and the cell is cleared.
        const QString carried = Structure->IsEmbeddedSeriesExternalTotalRow(focus)
                                    ? QString(key)
                                    : NewEntryText(key, selStart, selLength, text);
        QString queued;
        SimKeys::CollectTypedChars(queued);
        Rows->SetCellText(Layout->EntriesColumn(), focus, QString());
        if (TExtInplaceEdit *editor = Grid ? Grid->InplaceEditor() : nullptr; editor && editor->Visible())
            editor->SetText(QString());
        calc.Typing().StoreNewEmbeddedSeriesChars(carried + queued);
        calc.PostMainFormMessage(nullptr, qvCalObj::UM_InsertEmbeddedSeries, 0, -1);
        SwallowKey(key, consumed);
    }
}

// --- Keys into external total lines ---------------------------------------------------------

bool TStandardSeries::CheckAddingMachineExternalTotalEdit(QChar key, int selStart, int selLength,
                                                          const QString &text, QString &msg) const
{
    // Despite the name, ChangeAddingMachineEntry calls this for every line outside an embedded
    // series and tests for an external total only afterwards. A false result always comes with a
    // message; on success msg is empty.
    msg.clear();
    // Keys that leave, complete or cancel an entry are let through before the text is examined, so
    // the line can be left whatever it holds.
    if (key == KeyTab || key == KeyEsc || key == KeyEnter || key == u'=')
        return true;
    const QString divide = QString(qvGloCon::DivideOperChar());
    const QString option = QStringLiteral(" when the \"Simulate Adding Machine\" data entry option is in effect.");
    const QString expression
        = QStringLiteral("Cannot change an entry that contains an expression or function name") + option;
    const QString trimmed = text.trimmed();
    if (EntryStartsWithMultiplicativeOperator(trimmed)) {
        msg = QStringLiteral("An entry that contains an X, ") + divide +
              QStringLiteral(", P, or R operator, and that is outside of an embedded calculation series, cannot be "
                             "changed") + option;
        return false;
    }
    const TEntryContents contents = Parse(text);
    // Backspace may shorten a plain number, but not an entry with a function name or a number in
    // parentheses.
    if (key == KeyBackspace) {
        if (contents.HasFunctionName() || IsParenthesisedNumber(trimmed)) {
            msg = expression;
            return false;
        }
        return true;
    }
    const QString number = qvGloPrc::RemoveDigitSeparators(contents.NumberText().trimmed());
    // Leading operators and signs are stripped one at a time, so "-1250" is tested as "1250". A
    // bare sign becomes empty, which counts as plain.
    QString unsignedNumber = number;
    while (!unsignedNumber.isEmpty() && (IsOperatorChar(unsignedNumber.at(0)) || IsSignChar(unsignedNumber.at(0))))
        unsignedNumber.remove(0, 1);
    const bool command = qvGloPrc::IsQuickLinkCommand(trimmed) || qvGloPrc::IsQuickCopyCommand(trimmed);
    const bool plain = !contents.HasFunctionName()
                       && (unsignedNumber.isEmpty() || MathLib::IsNumberText(unsignedNumber)
                           || qvGloPrc::IsFractionEntryText(unsignedNumber)
                           || qvGloPrc::IsPartialFractionText(unsignedNumber));
    // Whatever is not empty, not a command and not a plain number or fraction is treated as an
    // expression, and then the key does not matter.
    if (!trimmed.isEmpty() && !command && !plain) {
        msg = expression;
        return false;
    }
    // After a number on the last line a key that begins a function name
    // goes on to the completion, which names the key.
    const bool completesNumber = EditingContext == TEditingContext::TapeEnd && !trimmed.isEmpty()
                                 && selLength == 0 && selStart >= text.size() && StartsFunctionName(key)
                                 && !(key == u'e' || key == u'E');
    if (key.isLetter() && !completesNumber) {
        const QString newText = NewEntryText(key, selStart, selLength, text).trimmed();
        const bool makesCommand = qvGloPrc::IsQuickLinkCommand(newText) || qvGloPrc::IsQuickCopyCommand(newText);
        // A letter passes if it is an operator key or if the text with it makes a link or copy
        // command. "e" on an empty entry is refused in either case.
        if (((key == u'e' || key == u'E') && trimmed.isEmpty()) || (!IsOperatorKey(key) && !makesCommand)) {
            msg = AddingMachineFunctionMessage;
            return false;
        }
    }
    if (key == u'(' || key == u')') {
        msg = QStringLiteral("Cannot enter an expression") + option;
        return false;
    }
    // A caret at the very start or a selection ending in an operator means that the operator is
    // about to change. In "+45", selecting "+" counts and selecting "45" does not. The range is
    // tested before text.at, which must not read past the end.
    const bool replacesOperator
        = (selStart == 0 && selLength == 0)
          || (selLength > 0 && selStart + selLength <= text.size() && IsOperatorChar(text.at(selStart + selLength - 1)));
    // An empty entry has no operator to replace: the key works on it.
    if (IsMultiplicativeKey(key) && replacesOperator && !trimmed.isEmpty()) {
        msg = QStringLiteral("The arithmetic operator for an entry that is outside of an embedded calculation series "
                             "cannot be changed to an X, ") + divide + QStringLiteral(", P, or R operator") + option;
        return false;
    }
    return true;
}

// A true result means that the key has been decided here, by being refused, swallowed or let in as
// typed; consumed tells which. A false result sends it on to normal key handling. Line groups are
// asked first, then the adding machine, and only then the rules for external totals.
bool TStandardSeries::ChangeExternalTotalOperator(QChar &key, int selStart, int selLength, const QString &text,
                                                  int row, bool &consumed)
{
    if (!Calculator || !IsCurrent())
        return false;
    // A line group decides about the keys typed into its rows.
    if (Structure->IsLineGroupRow(row))
        return LineGroupManager().HandleEntryKey(Calculator, *this, key, selStart, selLength, text, row, consumed);
    if (IsAddingMachineMode())
        return ChangeAddingMachineEntry(key, selStart, selLength, text, row, consumed);
    if (!Structure->IsEmbeddedSeriesExternalTotalRow(row)) {
        // After an operator alone, P and R begin pi or a function name.
        const QString trimmed = text.trimmed();
        // With the caret behind a lone "+", "p" goes in as a letter and not as the operator P. A
        // text that is itself P or R is excluded.
        if (trimmed.size() == 1 && IsOperatorOnlyText(trimmed) && trimmed != u"P" && trimmed != u"R"
            && QStringLiteral("PpRr").contains(key) && selLength == 0 && selStart == text.size())
            return true;
        // A key that makes a known function name longer goes in as typed.
        return ExtendsKnownFunctionName(key, selStart, selLength, text);
    }
    // Keys that only change the operator go the normal way.
    const QString trimmed = text.trimmed();
    const bool selectionEndsWithOperator
        = selLength > 0 && selStart + selLength <= text.size() && IsOperatorChar(text.at(selStart + selLength - 1));
    if (trimmed.isEmpty() || key == KeyTab || key == KeyEsc || key == KeyEnter || key == u'=')
        return false;
    // Backspace passes when it removes the operator: in "+120" with the caret at 1 it does, while
    // at 4 it would delete a digit and goes on to the tests below.
    if (key == KeyBackspace
        && ((selLength > 0 && selectionEndsWithOperator)
            || (selLength == 0 && selStart > 0 && selStart <= text.size() && IsOperatorChar(text.at(selStart - 1)))))
        return false;
    if (IsOperatorKey(key) && (selLength == 0 || selectionEndsWithOperator))
        return false;
    if (StartsFunctionName(key) && selLength == 0 && selStart > 0)
        return false;
    // A key that would begin a new calculation behind the external total is moved to a fresh line
    // below it, so the total itself stays as it is.
    if (IsAutoEmbedKey(key, selStart, selLength, text) && selLength == 0 && IsKeyAllowed(key)) {
        QString queued;
        SimKeys::CollectTypedChars(queued);
        // The check comes before the insertion, so a refusal adds no line. trimmed has at least
        // one character here because an empty text has already returned.
        if (EntryStartsWithMultiplicativeOperator(trimmed) && !HasEarlierLineInSeries(row))
            return RefuseKey(key, consumed,
                             QStringLiteral("Operator \"") + trimmed.at(0) +
                                 QStringLiteral("\" is not valid in the first entry of a calculation series."));
        InsertLinesOfRow(1, row + 1, row);
        Calculator->Focus().MoveFocusQuietly(row + 1);
        EditingContext = GetEditingContext(row + 1);
        RememberedEntryText = GetEmptyEntryTemplate();
        MarkFocusLineOpened(row);
        // The key is typed again, not passed on, because the handling under way still refers to
        // the old row. The waiting keys follow it, so the order typed is kept.
        SimKeys::TypeText(QString(key) + queued);
        return SwallowKey(key, consumed);
    }
    // What is left would alter the total itself. Keys typed ahead are discarded too, since they
    // were meant to follow a key that is now refused.
    SimKeys::FlushKeyboardMessages();
    return RefuseKey(key, consumed, ExternalTotalOperatorMessage);
}

bool TStandardSeries::ChangeAddingMachineEntry(QChar &key, int selStart, int selLength, const QString &text, int row,
                                               bool &consumed)
{
    if (Structure->IsInEmbeddedSeries(row))
        return false;
    QString msg;
    if (!CheckAddingMachineExternalTotalEdit(key, selStart, selLength, text, msg)) {
        SimKeys::FlushKeyboardMessages();
        return RefuseKey(key, consumed, msg);
    }
    // For an ordinary line the check above is all that is needed, and the key goes on to normal
    // handling.
    if (!Structure->IsEmbeddedSeriesExternalTotalRow(row))
        return false;
    const bool passes = key == KeyTab || key == KeyEsc || key == KeyEnter || key == u'=';
    const bool deletesOperator = key == KeyBackspace && selStart > 0 && selStart <= text.size()
                                 && IsOperatorChar(text.at(selStart - 1));
    const bool selectionEndsWithOperator
        = selLength > 0 && selStart + selLength <= text.size() && IsOperatorChar(text.at(selStart + selLength - 1));
    // Two things are refused on a line with text: a key that replaces a selection, unless an
    // operator replaces an operator, and a key not allowed there. With "120" selected in "+120",
    // "5" is refused; with the caret at the end and no selection it can go on to start the next
    // entry.
    const bool moreThanOperator
        = !text.trimmed().isEmpty() && !passes && !deletesOperator
          && ((selLength > 0 && !(IsOperatorKey(key) && selectionEndsWithOperator)) || !IsKeyAllowed(key));
    if (moreThanOperator) {
        SimKeys::FlushKeyboardMessages();
        return RefuseKey(key, consumed, ExternalTotalOperatorMessage);
    }
    // Changes of the operator and the completing keys are left to normal handling. Only keys that
    // begin a new entry go further.
    if (IsOperatorKey(key) || passes || key == KeyBackspace)
        return false;
    // A number key starts the next entry; the keys typed after it follow.
    QString queued;
    SimKeys::CollectTypedChars(queued);
    if (EditingContext == TEditingContext::TapeEnd) {
        // "+" completes the external total first; the key goes to the line
        // that opens, and nowhere when none does.
        QChar plus = u'+';
        bool plusConsumed = false;
        // The call gets its own key and flag because it takes both by reference, while the
        // original key is still needed for the line that opens.
        AddingMachineKeyOnLastLine(plus, text, plusConsumed);
        if (FocusRow() != row)
            SimKeys::TypeText(QString(key) + queued);
    } else {
        // Before the end of the tape there is no last line to complete, so a line is inserted
        // directly below the external total and the key is typed into it.
        InsertLinesOfRow(1, row + 1, row);
        Calculator->Focus().MoveFocusQuietly(row + 1);
        EditingContext = GetEditingContext(row + 1);
        RememberedEntryText = GetEmptyEntryTemplate();
        MarkFocusLineOpened(row);
        SimKeys::TypeText(QString(key) + queued);
    }
    return SwallowKey(key, consumed);
}
