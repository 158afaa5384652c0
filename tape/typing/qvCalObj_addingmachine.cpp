// Adding-machine mode on top-level lines: the operator follows the number
// (5 + enters +5), an operator on an empty line repeats the previous number,
// and X, divide, P and R are carried out in embedded series that the number
// and the key open.
#include "qvCalObj.h"
#include "qvCalObj_keyresult.h"

#include "SimKeys.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"

#include <algorithm>

using qvCalObj::RefuseKey;
using qvCalObj::SwallowKey;
using qvCalObj::UM_DoCopyPasteWithStoredEntry;
using qvCalObj::UM_DoLinkWithStoredEntry;
using qvCalObj::UM_InsertEmbeddedSeries;

namespace {

const QString FunctionNameMessage = QStringLiteral(
    "Cannot enter a function name when the \"Simulate Adding Machine\" data entry option is in effect.");

constexpr QChar KeyReturn{13};

// The letters at the start of a text.
QString LeadingLetters(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isLetter())
        ++n;
    return text.left(n);
}

} // namespace

// --- Texts --------------------------------------------------------------------------------

QString TStandardSeries::AddingMachineDisplayText(const QString &text, bool keepSign) const
{
    const TEntryContents contents = Parse(text);
    if (contents.HasFunctionName())
        return FunctionCallText(text);
    // The sign is dropped unless asked for: "-5" gives "5", or "-5" with keepSign. The additive
    // keys drop it because they put an operator in front themselves.
    const QString number = contents.NumberText().trimmed();
    return keepSign && !contents.Sign().isNull() ? contents.Sign() + number : number;
}

// Steps back through the series past rows that are not entry lines, and finds nothing when the
// series has no earlier entry, which the additive key turns into a refusal.
TFoundRow TStandardSeries::AddingMachineDuplicateSource(int row) const
{
    TFoundRow source = Structure->FindPreviousEntryRowInSeries(row);
    while (source && !LineTests().IsEntryLine(*source))
        source = Structure->FindPreviousEntryRowInSeries(*source);
    return source;
}

// Keys such as P, R and X are letters as well as operators, so the key may be the start of a
// function name whose rest is still queued. With key R and "OUND(" waiting, both "OUND" and
// "ROUND" are looked up.
bool TStandardSeries::RefuseTypedAheadFunctionName(QChar &key, bool &consumed)
{
    if (!SimKeys::HasQueuedKeys())
        return false;
    QString queued;
    SimKeys::ReplayTypedChars(queued);
    const QString alone = LeadingLetters(queued);
    const QString withKey = key.isLetter() ? QString(key) + alone : QString();
    const auto isName = [this](const QString &name) { return !name.isEmpty() && ContainsFunctionName(name); };
    if (!isName(alone) && !isName(withKey))
        return false;
    SimKeys::FlushKeyboardMessages();
    return RefuseKey(key, consumed, FunctionNameMessage);
}

// Only stores the command and posts the message that runs it, so the command is carried out after
// the current key has been dealt with. The terminator holds the characters that come after the
// command: the ending key where the caller passes it, and the typed-ahead ones.
bool TStandardSeries::StoreAddingMachineCommand(const QString &number, int row, const QString &terminator)
{
    TCalculator &calc = *Calculator;
    if (qvGloPrc::IsQuickLinkCommand(number)) {
        calc.Links().StoreEntryLinkCommand(number, row, terminator);
        calc.PostMainFormMessage(nullptr, UM_DoLinkWithStoredEntry, 0, 0);
        return true;
    }
    if (qvGloPrc::IsQuickCopyCommand(number)) {
        calc.Links().StoreEntryCopyCommand(number, row, terminator);
        calc.PostMainFormMessage(nullptr, UM_DoCopyPasteWithStoredEntry, 0, 0);
        return true;
    }
    return false;
}

bool TStandardSeries::IsCommandAcceptedAt(const QString &command, bool link, int row, QString &msg) const
{
    msg.clear();
    TStMediator *mediator = Calculator->Mediator();
    const QString event = link ? QStringLiteral("LinkMgr_IsValidLinkCommandString")
                               : QStringLiteral("CopyMgr_IsValidCopyCommandString");
    // Without a manager to ask, the manager running the command decides.
    if (!mediator || !mediator->IsHandled(event))
        return true;
    // The link and copy records differ in type but share their field names, so one generic lambda
    // serves both and passes the manager's message on.
    const auto ask = [&](auto in, auto out) {
        in.DestinationRow = row;
        in.CommandText = command;
        in.DestinationTape = Calculator;
        mediator->Handle(event, &in, &out);
        msg = out.Message;
        return out.Valid;
    };
    return link ? ask(TMedLnkMgr_CheckValidLinkCmnd_In(), TMedLnkMgr_CheckValidLinkCmnd_Out())
                : ask(TMedCopyMgr_CheckValidCopyCommand_In(), TMedCopyMgr_CheckValidCopyCommand_Out());
}

void TStandardSeries::AnnounceSeriesSettings()
{
    TCalculator &calc = *Calculator;
    calc.Hooks().NotifyDecimalPlacesChanged();
    calc.Hooks().NotifyTotalTypeChanged();
    calc.Hooks().NotifyTrigUnitsChanged();
    calc.NotifySeriesResult(FocusRow());
    calc.SetModified(true);
}

// --- The last tape line --------------------------------------------------------------------

bool TStandardSeries::AddingMachineKeyOnLastLine(QChar &key, const QString &typed, bool &consumed)
{
    return AddingMachineOperatorKey(key, typed, consumed, true);
}

// Common path for operator keys on the tape's last line (atTapeEnd) and on other lines. Without a
// calculator or grid it answers false and leaves the key untouched; a key that is no operator is
// refused.
bool TStandardSeries::AddingMachineOperatorKey(QChar &key, const QString &typed, bool &consumed, bool atTapeEnd)
{
    if (!Calculator || !Grid)
        return false;
    if (RefuseTypedAheadFunctionName(key, consumed))
        return true;
    const bool multiplicative = IsMultiplicativeKey(key);
    if (!multiplicative && IsOperatorKey(key))
        return AddingMachineAdditiveKey(key, typed, consumed, atTapeEnd);
    if (!multiplicative)
        return RefuseKey(key, consumed,
                         QStringLiteral("Cannot complete an adding machine entry with a \"") + key +
                             QStringLiteral("\" character."));
    return AddingMachineMultiplicativeKey(key, typed, consumed, atTapeEnd);
}

// Turns the line into operator plus number: "5" and + give "+5". An empty line, or one holding
// just an operator, repeats the previous number instead, without its sign, so "-" below "+5" gives
// "-5".
bool TStandardSeries::AddingMachineAdditiveKey(QChar &key, const QString &typed, bool &consumed, bool atTapeEnd)
{
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    const TEntryContents contents = Parse(typed);
    if (contents.HasFunctionName())
        return RefuseKey(key, consumed, FunctionNameMessage,
                         static_cast<int>(typed.indexOf(contents.FunctionName())) + 1);
    const QChar op = OperatorForKey(key);
    const QString trimmed = typed.trimmed();
    const bool empty = trimmed.isEmpty() || IsOperatorOnlyText(trimmed);
    QString text;
    if (empty) {
        const TFoundRow source = AddingMachineDuplicateSource(row);
        if (!source)
            return RefuseKey(key, consumed, QStringLiteral("There is no previous number to duplicate."));
        text = op + AddingMachineDisplayText(EntryText(*source), false);
    } else {
        const QString number = contents.NumberText().trimmed();
        if (qvGloPrc::IsQuickLinkCommand(number) || qvGloPrc::IsQuickCopyCommand(number)) {
            QString queued;
            SimKeys::CollectTypedChars(queued);
            // At the tape end the key travels with the command as the first character of its
            // terminator. On another line the operator is already written into the cell, so only
            // the typed-ahead characters go along.
            if (atTapeEnd) {
                StoreAddingMachineCommand(number, row, QString(key) + queued);
            } else {
                Rows->SetCellText(Layout->EntriesColumn(), row, op + AddingMachineDisplayText(typed, false));
                StoreAddingMachineCommand(number, row, queued);
            }
            return SwallowKey(key, consumed);
        }
        // At the tape end a sign of its own and the key make the operator.
        const QChar sign = contents.Sign();
        // On a line inside the tape the key's operator replaces the typed sign, so "-5" and +
        // become "+5".
        text = QString(atTapeEnd && !sign.isNull() ? CombineSigns(sign, op) : op)
               + AddingMachineDisplayText(typed, false);
        // Cents apply to typed numbers, never to a repeated one, nor to a
        // line left as it was.
        if (atTapeEnd || typed != RememberedEntryText || IsFocusLineOpened())
            text = AddingMachineCentsText(text, row);
    }

    if (!atTapeEnd) {
        // The cell must hold the new text first, because completion reads the line from there. The
        // typed text goes along so that CompleteLineInPlace can tell whether the entry was
        // rewritten.
        Rows->SetCellText(Layout->EntriesColumn(), row, text);
        SwallowKey(key, consumed);
        int continueRow = row;
        // On refusal the typed text returns only when the focus is still here and the cell still
        // holds the text written above, so nothing changed meanwhile is overwritten.
        if (!CompleteLineInPlace(continueRow, typed)) {
            // Refused: the line as it was typed.
            if (FocusRow() == row && EntryText(row) == text)
                Rows->SetCellText(Layout->EntriesColumn(), row, typed);
            return true;
        }
        calc.Hooks().NotifyEntryCompleted();
        return true;
    }
    TCompletedEntrySettings settings = SettingsAt(row);
    // The entry is checked before the cell is written, so a refusal leaves the typed text
    // standing. Only an accepted entry is applied and followed by a new line with the code " ".
    if (RefuseCompletedEntry(key, consumed, text, row, settings, calc.Typing().GetRunningTotalValue()))
        return true;
    Rows->SetCellText(Layout->EntriesColumn(), row, text);
    if (Structure->IsLinkDestination(row) && calc.Typing().LastEntryDiffersFromPending())
        UpdateLinkOnEntryChange(row, calc.Typing().GetPendingEntryText());
    ApplyEntryAtTapeEnd(row, text, settings);
    AppendSeriesLine(u' ');
    SwallowKey(key, consumed);
    calc.NotifySeriesResult(FocusRow());
    return true;
}

// Works through the cases in a fixed order: external total, function name, link or copy command,
// empty line, then a typed number. The external total comes first because its line holds the
// embedded series' total, not a number typed there.
bool TStandardSeries::AddingMachineMultiplicativeKey(QChar &key, const QString &typed, bool &consumed, bool atTapeEnd)
{
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    const QChar op = OperatorForKey(key);
    const QString trimmed = typed.trimmed();
    const bool empty = trimmed.isEmpty() || IsOperatorOnlyText(trimmed);
    const TEntryContents contents = Parse(typed);
    const TFoundRow earlier = Structure->FindPreviousEntryRowInSeries(row);

    if (Structure->IsEmbeddedSeriesExternalTotalRow(row)) {
        if (atTapeEnd)
            return EnterThenTypeAgain(key, consumed);
        return AddingMachineSubtotalBeforeEmbedded(key, consumed, row);
    }
    if (contents.HasFunctionName()) {
        if (!atTapeEnd && contents.NumberText().trimmed().isEmpty())
            return RefuseKey(key, consumed,
                             QStringLiteral("A number must follow the function name to complete an adding machine "
                                            "entry with a \"") + key + QStringLiteral("\" character."));
        return RefuseKey(key, consumed, FunctionNameMessage,
                         static_cast<int>(typed.indexOf(contents.FunctionName())) + 1);
    }
    const QString number = contents.NumberText().trimmed();
    const bool link = qvGloPrc::IsQuickLinkCommand(number);
    if (link || qvGloPrc::IsQuickCopyCommand(number)) {
        QString msg;
        if (!IsCommandAcceptedAt(number, link, row, msg)) {
            SimKeys::FlushKeyboardMessages();
            return RefuseKey(key, consumed, msg);
        }
        QString queued;
        SimKeys::CollectTypedChars(queued);
        // The command leaves this line and is written into the new embedded series; if the
        // insertion fails, the typed text is put back.
        Rows->SetCellText(Layout->EntriesColumn(), row, QString());
        if (atTapeEnd || !link)
            calc.Typing().AdoptCurrentSeriesSettings();
        if (!InsertEmbeddedSeriesAt()) {
            Rows->SetCellText(Layout->EntriesColumn(), row, typed);
            return SwallowKey(key, consumed);
        }
        const int focus = FocusRow();
        Rows->SetCellText(Layout->EntriesColumn(), focus, number);
        calc.Recalc().RecalculateAroundEmbeddedSeries(focus);
        AnnounceSeriesSettings();
        StoreAddingMachineCommand(number, focus, QString(key) + queued);
        return SwallowKey(key, consumed);
    }

    // An operator on an empty line needs something to work on. With no earlier row in the series
    // it is refused; after a total, that total is used; after any other line a subtotal is written
    // first, or at the tape end Enter is tried first.
    if (empty) {
        if (!earlier)
            return RefuseKey(key, consumed,
                             QStringLiteral("Operator \"") + op +
                                 QStringLiteral("\" is not valid in the first entry of a calculation series."));
        if (!LineTests().IsTotalLine(*earlier)) {
            if (!atTapeEnd)
                return AddingMachineSubtotalAtEmptyLine(key, consumed, row);
            return EnterThenTypeAgain(key, consumed);
        }
        // After a total: the total feeds the new embedded series.
        QString queued;
        SimKeys::CollectTypedChars(queued);
        if (atTapeEnd)
            calc.Typing().AdoptCurrentSeriesSettings();
        if (!InsertEmbeddedSeriesAt())
            return SwallowKey(key, consumed);
        const int focus = FocusRow();
        // The total becomes the link source and the new line its destination, so the value comes
        // from the total instead of being typed.
        calc.Links().SetAsLinkSource(*earlier, QString());
        calc.Links().SetAsLinkDestination(focus, QString());
        // The caret goes to the end without a selection, so the key typed below lands behind the
        // number and does not replace it.
        if (TExtInplaceEdit *editor = Grid->InplaceEditor(); editor && editor->Visible()) {
            editor->SetSelStart(static_cast<int>(editor->Text().size()));
            editor->SetSelLength(0);
        }
        RememberedEntryText = EntryText(focus);
        EmbeddedTotalEntryText = RememberedEntryText;
        SimKeys::TypeText(QString(key) + queued);
        AnnounceSeriesSettings();
        return SwallowKey(key, consumed);
    }

    QString msg;
    int pos = 1;
    if (!ValidateEntryAtRow(typed, row, msg, pos)) {
        // The reported position counts from 1 and the caret from 0: position 4 puts the caret at
        // 3, and 0 or 1 puts it at 0. The upper bound keeps it within the editor's text.
        if (TExtInplaceEdit *editor = Grid->InplaceEditor(); editor && editor->Visible() && editor->EditRow() == row)
            editor->SetSelStart(std::clamp(std::max(1, pos) - 1, 0, static_cast<int>(editor->Text().size())));
        return RefuseKey(key, consumed, msg, pos);
    }
    GlobalEntryCellErrorInfo().SetHasError(false);
    // A signed number inside the tape is kept as an entry, and its subtotal goes on into the
    // embedded series; an unsigned one, or any number at the tape end, moves into the new series
    // itself.
    if (!atTapeEnd && !contents.Sign().isNull())
        return AddingMachineSubtotalAfterLine(key, consumed, row);
    return AddingMachineNumberOpensEmbedded(key, consumed, row, typed, atTapeEnd);
}

bool TStandardSeries::EnterThenTypeAgain(QChar &key, bool &consumed)
{
    // Enter completes the line (a total, or the external total as an entry)
    // and the key comes again on the line it opens. When Enter opened
    // nothing, the key goes: typed again it would only ask for Enter again.
    QString queued;
    SimKeys::CollectTypedChars(queued);
    const int focus = FocusRow();
    const int last = Rows->LastRow();
    QChar enter = KeyReturn;
    Calculator->Typing().HandleEntryKeystroke(enter);
    if (FocusRow() != focus || Rows->LastRow() != last)
        SimKeys::TypeText(QString(key) + queued);
    return SwallowKey(key, consumed);
}

// Opens an embedded series at the line, writes the number where the focus lands and types the key
// again there, so that "5" and X end up as 5 followed by X inside the series.
bool TStandardSeries::AddingMachineNumberOpensEmbedded(QChar &key, bool &consumed, int row, const QString &typed,
                                                       bool adoptSettings)
{
    TCalculator &calc = *Calculator;
    QString queued;
    SimKeys::CollectTypedChars(queued);
    // What belongs to the number moves with it into the embedded series.
    const QString annotation = Rows->GetAnnotationText(row);
    const QString linkId = Rows->GetLinkId(row);
    const QString columnId = Rows->GetTableColumnId(row);
    const QString columnNumber = Rows->GetTableColumnNumber(row);
    Rows->SetCellText(Layout->EntriesColumn(), row, QString());
    if (adoptSettings)
        calc.Typing().AdoptCurrentSeriesSettings();
    if (!InsertEmbeddedSeriesAt()) {
        Rows->SetCellText(Layout->EntriesColumn(), row, typed);
        return SwallowKey(key, consumed);
    }
    const int focus = FocusRow();
    if (const TFoundRow close = Structure->FindEmbeddedSeriesEnd(focus)) {
        // The line after ")" takes the external total; with ")" in row 8 it is row 9. It must lose
        // the annotation, link and table column, since these are set on the number's new line
        // below and could otherwise stand twice.
        const int external = *close + 1;
        Rows->SetAnnotationText(QString(), external);
        Rows->SetLinkId(external, QString());
        Rows->SetLinksCellText(external, QString());
        Rows->SetTableColumnId(external, QString());
        Rows->SetTableColumnNumber(external, QString());
        Rows->ClearTableColumnCell(external);
    }
    // The number keeps its sign: a negative number multiplies as negative.
    const QString display = AddingMachineDisplayText(typed, true);
    Rows->SetCellText(Layout->EntriesColumn(), focus, display);
    if (TExtInplaceEdit *editor = Grid->InplaceEditor(); editor && editor->Visible()) {
        editor->SetSelStart(static_cast<int>(display.size()));
        editor->SetSelLength(0);
    }
    Rows->SetAnnotationText(annotation, focus);
    Rows->SetLinkId(focus, linkId);
    Rows->SetTableColumnId(focus, columnId);
    Rows->SetTableColumnNumber(focus, columnNumber);
    if (!linkId.isEmpty())
        calc.Links().UpdateLinksDisplay();
    calc.Typing().RefreshColumnsForRow(focus);
    calc.Recalc().RecalculateAroundEmbeddedSeries(focus);
    RememberedEntryText = display;
    EmbeddedTotalEntryText = display;
    SimKeys::TypeText(QString(key) + queued);
    AnnounceSeriesSettings();
    return SwallowKey(key, consumed);
}

// --- Other top-level lines -----------------------------------------------------------------

bool TStandardSeries::AddingMachineSubtotalBeforeEmbedded(QChar &key, bool &consumed, int at)
{
    // at: the line the subtotal pair follows; a pair already there serves.
    TCalculator &calc = *Calculator;
    const TFoundRow next = Structure->FindNextRowOutsideLineGroup(at);
    int after = 0;
    if (next && Structure->IsTotalIndicatorLine(*next)) {
        // The "=" line and the total below it are skipped: "=" in row 6 gives 8.
        after = *next + 2;
    } else {
        // With at = 5 the "=" line goes to row 6, the subtotal to row 7 and the embedded series to
        // row 8. The subtotal is written as 0 and gets its value from the recalculation.
        InsertLinesOfRow(2, at + 1, at);
        Rows->MakeTotalIndicatorLine(at + 1);
        WriteTotalLine(at + 2, u'S', 0.0L, QString());
        Recalculate(at);
        calc.Recalc().RefreshTotalsAndLinks();
        after = at + 3;
    }
    Calculator->Focus().MoveFocusQuietly(std::min(after, Rows->LastRow()));
    SelectLine(FocusRow());
    // The message is posted with the key in its parameter, so the series is opened after this key
    // is finished and still knows which operator was pressed.
    calc.PostMainFormMessage(nullptr, UM_InsertEmbeddedSeries, 0, key.unicode());
    calc.NotifySeriesResult(FocusRow());
    return SwallowKey(key, consumed);
}

bool TStandardSeries::AddingMachineSubtotalAfterLine(QChar &key, bool &consumed, int row)
{
    // The signed number stays an entry; its subtotal takes the product.
    int continueRow = row;
    // Completion can change the line to continue from, so the subtotal goes after continueRow and
    // not after row.
    if (!CompleteLineInPlace(continueRow, EntryText(row)))
        return SwallowKey(key, consumed);
    return AddingMachineSubtotalBeforeEmbedded(key, consumed, continueRow);
}

// The empty line itself becomes the "=" line, so just one line is inserted: row 5 holds "=", row 6
// the subtotal, and the focus goes to row 7, or to the tape's last row if that comes first.
bool TStandardSeries::AddingMachineSubtotalAtEmptyLine(QChar &key, bool &consumed, int row)
{
    TCalculator &calc = *Calculator;
    const TFoundRow next = Structure->FindNextRowOutsideLineGroup(row);
    if (next && Structure->IsTotalIndicatorLine(*next))
        return RefuseKey(key, consumed, QStringLiteral("A total line cannot immediately precede another total line."));
    Rows->SetCellText(Layout->EntriesColumn(), row, QString());
    Rows->MakeTotalIndicatorLine(row);
    Rows->ClearRunningTotalCell(row);
    InsertLinesOfRow(1, row + 1, row);
    WriteTotalLine(row + 1, u'S', 0.0L, QString());
    Recalculate(row);
    calc.Recalc().RefreshTotalsAndLinks();
    ClearOpenedLine();
    Calculator->Focus().MoveFocusQuietly(std::min(row + 2, Rows->LastRow()));
    SelectLine(FocusRow());
    calc.PostMainFormMessage(nullptr, UM_InsertEmbeddedSeries, 0, key.unicode());
    calc.NotifySeriesResult(FocusRow());
    return SwallowKey(key, consumed);
}

bool TStandardSeries::AddingMachineKeyOnLine(QChar &key, const QString &typed, bool &consumed)
{
    return AddingMachineOperatorKey(key, typed, consumed, false);
}

// Enter completes a changed or newly opened line and then opens another below it. An unchanged
// line with content only gets the new line; a blank line, or a changed external total, is
// completed without one.
bool TStandardSeries::AddingMachineEnterOnLine(QChar &key, const QString &typed, bool &consumed)
{
    if (!Calculator || !Grid)
        return false;
    const int row = FocusRow();
    const TEntryContents contents = Parse(typed);
    if (contents.HasFunctionName())
        return RefuseKey(key, consumed, FunctionNameMessage,
                         static_cast<int>(typed.indexOf(contents.FunctionName())) + 1);
    const QString number = contents.NumberText().trimmed();
    if (qvGloPrc::IsQuickLinkCommand(number) || qvGloPrc::IsQuickCopyCommand(number)) {
        QString queued;
        SimKeys::CollectTypedChars(queued);
        StoreAddingMachineCommand(number, row, QString(key) + queued);
        return SwallowKey(key, consumed);
    }
    const QString trimmed = typed.trimmed();
    const bool blank = trimmed.isEmpty() || IsOperatorOnlyText(trimmed);
    if (typed != RememberedEntryText || IsFocusLineOpened()) {
        if (blank && !Structure->IsFirstRow(row)) {
            const TFoundRow above = Structure->FindPreviousRowOutsideLineGroup(row);
            if (above && (Structure->IsZeroTotalLine(*above) || Structure->IsGroupTotalRangeEnd(*above)))
                return RefuseBlockTotalBefore(row, key, consumed);
        }
        SwallowKey(key, consumed);
        if (blank || Structure->IsEmbeddedSeriesExternalTotalRow(row)) {
            CompleteAddingMachineLine();
            return true;
        }
        int continueRow = row;
        if (CompleteAddingMachineLine(&continueRow))
            OpenAddingMachineLineAfter(continueRow);
        return true;
    }
    SwallowKey(key, consumed);
    if (blank)
        CompleteAddingMachineLine();
    else
        OpenAddingMachineLineAfter(row);
    return true;
}

void TStandardSeries::OpenAddingMachineLineAfter(int row)
{
    const int at = std::min(row + 1, Rows->LastRow() + 1);
    InsertLinesOfRow(1, at, row);
    // The editing context is carried across the focus move, so the new line keeps the one in
    // effect before it.
    const TEditingContext context = EditingContext;
    Calculator->Focus().MoveFocusQuietly(at);
    EditingContext = context;
    // An untouched new line equals this empty text, so the opened mark is what tells the Enter key
    // that the line still has to be completed.
    RememberedEntryText.clear();
    MarkFocusLineOpened(row);
    Calculator->Typing().RefreshColumnsForRow(at);
    Calculator->NotifySeriesResult(FocusRow());
}

// Completes the focus line from its cell and leaves the row to continue from in continueRow. The
// typed text is the one from before any rewriting; when the focus stays and the completed entry
// differs from it, the editor's selection is reset.
bool TStandardSeries::CompleteLineInPlace(int &continueRow, const QString &typed)
{
    const int row = FocusRow();
    continueRow = row;
    if (!CompleteEntryAtRow(row, continueRow))
        return false;
    GlobalEntryCellErrorInfo().SetHasError(false);
    ClearOpenedLine();
    FinishChangedLine(continueRow);
    if (continueRow != row)
        Calculator->Focus().MoveFocusQuietly(continueRow);
    else if (EntryText(row) != typed)
        // A rewritten entry leaves no caret inside it: the editor starts as
        // when the focus arrives on the line.
        Calculator->Editor().ApplyEditorSelection();
    // From here on the line counts as unchanged, so Enter on it again opens a line and does not
    // complete it twice.
    RememberedEntryText = EntryText(continueRow);
    Calculator->NotifySeriesResult(FocusRow());
    return true;
}

QString TStandardSeries::AddingMachineCentsText(const QString &text, int row) const
{
    // An external total line holds its embedded series' total, never a
    // number typed in cents; nor does a value the program put there.
    if (!Settings->AddingMachineCents || Structure->IsEmbeddedSeriesExternalTotalRow(row)
        || (Calculator && Calculator->Typing().IsPlacedEntry(row)))
        return text;
    return qvGloPrc::ApplyAddingMachineCents(text);
}

// Gives the last line's text as it will count once completed, cents included. Lines above the last
// and lines of an embedded series are returned as they stand. The cell is not changed here;
// RewriteAddingMachineCents does that.
QString TStandardSeries::EntryTextAsCounted(int row) const
{
    const QString text = EntryText(row);
    if (!IsAddingMachineMode() || !Structure->IsLastRow(row) || Structure->IsInEmbeddedSeries(row))
        return text;
    return AddingMachineCentsText(text, row);
}

// Returns the text from before the rewriting, which CompleteLineInPlace needs to notice that the
// entry no longer reads as typed.
QString TStandardSeries::RewriteAddingMachineCents(int row)
{
    const QString typed = EntryText(row);
    const QString cents = AddingMachineCentsText(typed, row);
    if (cents != typed)
        Rows->SetCellText(Layout->EntriesColumn(), row, cents);
    return typed;
}

// The row to continue from is handed out only on success; after false the caller's value stands as
// it was.
bool TStandardSeries::CompleteAddingMachineLine(int *continueRowOut)
{
    if (!Calculator)
        return false;
    const int row = FocusRow();
    const QString typed = RewriteAddingMachineCents(row);
    int continueRow = row;
    if (!CompleteLineInPlace(continueRow, typed))
        return false;
    if (continueRowOut)
        *continueRowOut = continueRow;
    return true;
}
