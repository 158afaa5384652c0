// Completing an entry on the last tape line: the entry is applied to the
// kept running total (no recalculation of the series) and the tape grows by
// its total lines and the next line.
#include "qvCalObj.h"
#include "qvCalObj_keyresult.h"

#include "MathLib.h"
#include "SimKeys.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"

#include <algorithm>
#include <cfenv>

using qvCalObj::UM_DoCopyPasteWithStoredEntry;
using qvCalObj::UM_DoLinkWithStoredEntry;
using qvCalObj::UM_ZeroTotal;

// Appends one line of this series' type to the tape and keeps the remembered end in step. The end
// moves by one row, so lines have to be appended one at a time: with the end at row 7, a line
// added as row 8 makes 7 an inner line and the end becomes 8. A negative end is not known and
// stays so.
void TStandardSeries::AppendSeriesLine(QChar lineChar)
{
    if (!Calculator)
        return;
    Calculator->AppendLine(SeriesTypeCode, lineChar);
    if (SeriesEnd >= 0 && !Structure->IsSeriesEndLine(SeriesEnd))
        ++SeriesEnd;
}

// Gives only the first character of the receiving text: "*-" answers "*", and an empty text, which
// stands for a plain plus, answers "+".
QChar TStandardSeries::ExternalTotalOperator(int row) const
{
    const QString receiving = ExternalTotalReceiving(row);
    return receiving.isEmpty() ? QChar(u'+') : receiving.at(0);
}

// The operator and sign with which the line takes in the embedded total. On a line not fed by a
// link, "*-5" gives "*-", "-5" gives "-" and "+5" gives an empty text, since a plus is left out.
QString TStandardSeries::ExternalTotalReceiving(int row) const
{
    const QString entry = EntryText(row).trimmed();
    const QChar first = entry.isEmpty() ? QChar() : entry.at(0);
    const bool multiplicative = TTapeStructure::IsMultiplicativeOperatorChar(first);
    QString receiving = multiplicative ? QString(first) : QString();
    // A fed line shows its operator merged with the total's sign; its link
    // keeps the receiving sign. A line not fed yet holds its operator.
    QChar sign;
    if (Structure->IsLinkDestination(row))
        sign = qvCalObj::GetLinkCommandSign(Rows->GetLinkId(row));
    else
        sign = multiplicative ? (entry.size() > 1 ? entry.at(1) : QChar()) : first;
    if (sign == u'-')
        receiving += u'-';
    return receiving;
}

// Trims the total and merges it behind the receiving operator and sign, so a minus on the line and
// a minus on the total are settled by the merge and not by joining texts.
QString TStandardSeries::ExternalTotalText(int row, const QString &total) const
{
    return Calculator->Links().MergeEntryOperatorAndNumber(ExternalTotalReceiving(row), total.trimmed());
}

// Inserts rows with the type code of the place they land in, then finds the series bounds again,
// because the insertion has shifted the rows they point to. Rows put in at the first row of an
// embedded series land before it and so keep this series' own type.
void TStandardSeries::InsertSeriesRows(int count, int row)
{
    if (!Calculator)
        return;
    // Rows inserted at a line group's "<" line belong to the series around
    // the group; inside the group, to the group.
    QString type = SeriesTypeCode;
    if (Structure->IsLineGroupRow(row))
        type = Structure->IsLineGroupStart(row) ? Structure->GetSeriesTypeOfRow(row) : Rows->StypAt(row);
    else if (Structure->IsEmbeddedSeriesRow(row) && !Structure->IsEmbeddedSeriesStart(row))
        type = QStringLiteral("e");
    Calculator->InsertRows(count, row, type);
    // Only rows typed "e" lie within an embedded series, so only they need its bounds set; the
    // bounds of the series are set in either case.
    if (type == u"e")
        SetEmbeddedBounds(row);
    SetSeriesBounds(row);
}

// Fills an existing row as a total line; an invalid row is left alone. Decimals and total type are
// read for that row, and the entries cell and the running total cell are written with the same
// pair so that both show the total alike.
void TStandardSeries::WriteTotalLine(int row, QChar code, long double total, const QString &timeText)
{
    if (!Calculator || !IsValid(row))
        return;
    const int decimals = SeriesSettings().SeriesDecimalPlaces(row);
    const QString totalType = SeriesSettings().SeriesTotalType(row);
    Rows->SetCellText(Layout->EntriesColumn(), row, FormatTotal(total, timeText, decimals, totalType));
    // A "T" total is written together with its item count, while other codes, such as "S" for a
    // subtotal, are set as a bare line code.
    if (code == u'T') {
        Rows->SetTotalSymbolText(row, QStringLiteral("T"), TotalItemCount(row));
    } else {
        Rows->SetLineCode(QString(code), row);
    }
    WriteRunningTotalCell(row, total, timeText, decimals, totalType);
}

int TStandardSeries::TotalItemCount(int row) const
{
    int count = 0;
    // Counted only when shown: the walk is as long as the series.
    if (!Settings->ShowSeriesTotalItemCount)
        return count;
    if (const TFoundRow first = Structure->FindFirstEntryRowOfSeries(row)) {
        const bool embedded = Structure->IsEmbeddedSeriesRow(row);
        // Entries on the other side of an embedded series' border are passed over: an outer total
        // does not count embedded entries, nor an embedded total outer ones. An operator alone is
        // no item, so "5", "+3" and "+" count as 2.
        for (int r = *first; r < row; ++r)
            if (LineTests().IsEntryLine(r) && embedded == Structure->IsEmbeddedSeriesRow(r)
                && EntryHasOperand(EntryText(r)))
                ++count;
    }
    return count;
}

// Turns the focus line into the line before the total and appends the total below it. The kept
// running total must be up to date before the call, because it is what gets written.
void TStandardSeries::AppendTotalLines(QChar code)
{
    if (!Calculator)
        return;
    Rows->MakeTotalIndicatorLine(FocusRow());
    AppendSeriesLine(code);
    // The focus row is read a second time on purpose: it is now the appended line, no longer the
    // one marked above.
    WriteTotalLine(FocusRow(), code, Calculator->Typing().GetRunningTotalValue(), Calculator->Typing().GetRunningTimeText());
}

// Applies one entry to the total and time text passed in, which hold the old values on entry and
// the new ones on return. The entry is written back to the focus row, so a caller that inserts
// rows above the entry must move the focus along before calling.
void TStandardSeries::AddEntryToRunningTotal(const QString &entryText, int decimals, QString &timeText,
                                             long double &total, bool degrees, const QString &totalType)
{
    // Floating-point exception flags stay set until cleared; one left by earlier arithmetic could
    // be taken for a fault of this entry.
    std::feclearexcept(FE_ALL_EXCEPT);
    if (Calculator && Settings->AutoIncreaseDecimalPlaces && IncreaseDecimalsForEntry(entryText, FocusRow())) {
        // The series is written again with the raised decimals; the total
        // the entry applies to is the one that leaves for the typing line.
        decimals = DecimalPlaces;
        Recalculate(FocusRow());
        // The total lives in two places: an embedded series being typed keeps it in its own
        // members, the tape's end in the typing state. The recalculation has renewed the one in
        // use, and the caller's old value must not be used any more.
        if (EditingContext == TEditingContext::EmbeddedEnd) {
            total = TotalValue;
            timeText = TotalTimeText;
        } else {
            total = Calculator->Typing().GetRunningTotalValue();
            timeText = Calculator->Typing().GetRunningTimeText();
        }
    }
    QString newText;
    // The text that comes back replaces what was typed in the cell.
    ApplyEntryToTotal(entryText, decimals, newText, timeText, total, degrees, totalType);
    if (Calculator)
        Rows->SetCellText(Layout->EntriesColumn(), FocusRow(), newText);
}

using qvCalObj::RefuseKey;
using qvCalObj::SwallowKey;

// The checks of a completed last-line entry: its validity, then its
// operation against the running total. True when it was refused.
bool TStandardSeries::RefuseCompletedEntry(QChar &key, bool &consumed, const QString &text, int row,
                                           const TCompletedEntrySettings &settings, long double runningTotal)
{
    QString msg;
    int pos = 1;
    if (!ValidateEntryAtRow(text, row, msg, pos)) {
        // The caret goes where the entry is wrong.
        TExtInplaceEdit *editor = Grid ? Grid->InplaceEditor() : nullptr;
        // The caret is moved only while the editor is open on this very row. The position counts
        // from 1 and the caret from 0, so position 4 sets the caret at 3; a position of 0 or one
        // past the end is held within the text.
        if (editor && editor->Visible() && editor->EditRow() == row)
            editor->SetSelStart(std::clamp(std::max(1, pos) - 1, 0, static_cast<int>(editor->Text().size())));
        return RefuseKey(key, consumed, msg, pos);
    }
    // The entry itself is valid by now, so an error noted for the cell earlier no longer applies,
    // even if the operation is refused next.
    GlobalEntryCellErrorInfo().SetHasError(false);
    QString suffix, prefix, detail;
    if (CheckOperation(text, row, suffix, prefix, detail, true, settings.Decimals, settings.Degrees,
                       settings.TotalType, runningTotal)) {
        // Keys typed ahead were meant to follow a completed entry and would otherwise run into the
        // refused one.
        SimKeys::FlushKeyboardMessages();
        return RefuseKey(key, consumed, detail);
    }
    return false;
}

// A copy of the settings that hold at the row. Trig units other than "R" count as degrees. The
// copy does not follow later changes, which is why TakeTotalTypeFromFirstEntry writes a new total
// type into it.
TStandardSeries::TCompletedEntrySettings TStandardSeries::SettingsAt(int row) const
{
    return {SeriesSettings().SeriesDecimalPlaces(row), SeriesSettings().SeriesTotalType(row),
            SeriesSettings().SeriesTrigUnits(row) != u'R'};
}

namespace {

// The number text of an entry without its sign.
QString UnsignedNumberText(const TEntryContents &contents)
{
    // Takes off one leading sign, so "-5" and "+5" both give "5".
    QString number = contents.NumberText().trimmed();
    if (number.startsWith(u'+') || number.startsWith(u'-'))
        number.remove(0, 1);
    return number;
}

} // namespace

// The steps shared by Enter and operator keys at both the tape's end and an embedded end, run
// before the entry is checked or applied. True means the key has been dealt with and the caller
// must return at once.
bool TStandardSeries::RunCompletionPrologue(bool enter, QChar &key, const QString &text, bool &consumed)
{
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    const bool atEmbeddedEnd = EditingContext == TEditingContext::EmbeddedEnd;

    // A linked line follows what was typed over its value.
    if (Structure->IsLinkDestination(row)) {
        if (!atEmbeddedEnd) {
            // At the tape's end the text to compare with is the pending entry; at an embedded end
            // it is EmbeddedTotalEntryText. The link is updated only if the typed text differs
            // from it.
            if (calc.Typing().LastEntryDiffersFromPending())
                UpdateLinkOnEntryChange(row, calc.Typing().GetPendingEntryText());
        } else if (text != EmbeddedTotalEntryText) {
            if (Structure->FindFirstEmbeddedRow(row) == row)
                Rows->SetAnnotationText(QString(), row);
            UpdateLinkOnEntryChange(row, EmbeddedTotalEntryText);
        }
    }

    return RunEntryCommandSteps(enter, key, text, consumed);
}

// Sorts out entries that are not plain values. The order matters: functions with a line group go
// their own way first, then rows where an entry is refused, then misplaced or unknown functions,
// and only what is left is tried as a link or copy command. False means the entry is to be
// completed as a value.
bool TStandardSeries::RunEntryCommandSteps(bool enter, QChar &key, const QString &text, bool &consumed)
{
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    const bool atEmbeddedEnd = EditingContext == TEditingContext::EmbeddedEnd;
    const TEntryContents contents = Parse(text);
    TFunctionBase *function = contents.Function();
    if (function && function->HasLineGroupId())
        return LineGroups().CompleteLineGroupEntry(enter, function, key, consumed);
    if (LineGroups().RefuseLineGroupRowEntry(enter, text, key, consumed))
        return true;
    if (enter && !atEmbeddedEnd && function && LineGroups().FollowsStatisticsGroup(row)) {
        // The error position counts from 1, so the index of the name in the text is raised by one.
        RefuseKey(key, consumed,
               QStringLiteral("Only functions whose results are enclosed by the characters \"<\" and \">\" can "
                              "precede or follow statistical functions."),
               text.indexOf(contents.FunctionName()) + 1);
        return true;
    }
    // A name was read but no function belongs to it; without this stop the entry would go on as a
    // number.
    if (contents.HasFunctionName() && !function) {
        RefuseKey(key, consumed,
               u'"' + contents.FunctionName() + QStringLiteral("\" is not a valid function name or abbreviation."),
               text.indexOf(contents.FunctionName()) + 1);
        return true;
    }
    const QString number = contents.NumberText();
    bool link = qvGloPrc::IsQuickLinkCommand(number);
    // A text is taken as a copy command only if it is not a link command, so the two flags are
    // never both set.
    bool copy = !link && qvGloPrc::IsQuickCopyCommand(number);
    // A function's last argument may be a command where the function takes
    // one ("logb 2 c3"); the whole entry is stored, so that the function
    // is known when the command runs.
    QString stored = number;
    if (function) {
        QStringList arguments;
        qvGloPrc::SplitArgumentList(number, arguments);
        const QString last = arguments.isEmpty() ? QString() : arguments.last();
        if (!link && !copy) {
            // Only the last argument is looked at, and only when the whole number text was not a
            // command itself. A list for which the function reports a link command of its own is
            // left to the function.
            link = qvGloPrc::IsQuickLinkArgument(last) && !function->ArgumentsHaveLinkCommand(number);
            copy = !link && qvGloPrc::IsQuickCopyArgument(last) && !function->ArgumentsHaveCopyCommand(number);
        }
        if (link || copy)
            stored = text;
    }
    if (link || copy) {
        QString queued;
        SimKeys::CollectTypedChars(queued);
        // The completing key and the characters typed after it are stored with the command. With
        // Enter followed by "+5" waiting, the terminator is Enter, "+", "5", in the order typed.
        const QString terminator = QString(key) + queued;
        if (link) {
            calc.Links().StoreEntryLinkCommand(stored, row, terminator);
            // Posted and not called, so the command runs after the handling of this key has
            // returned.
            calc.PostMainFormMessage(nullptr, UM_DoLinkWithStoredEntry, 0, 0);
        } else {
            calc.Links().StoreEntryCopyCommand(stored, row, terminator);
            calc.PostMainFormMessage(nullptr, UM_DoCopyPasteWithStoredEntry, 0, 0);
        }
        SwallowKey(key, consumed);
        return true;
    }
    return false;
}

// The first entry of a series decides its total type; on later lines nothing happens. At the
// tape's end the type also becomes the tape default, while an embedded series writes a changed
// type to its closing line.
void TStandardSeries::TakeTotalTypeFromFirstEntry(const QString &text, int row, TCompletedEntrySettings &settings,
                                                  bool setTapeDefault)
{
    if (!Calculator || !Structure->IsFirstEntryLine(row))
        return;
    const TEntryContents contents = Parse(text);
    const QString before = TotalType;
    SetTotalTypeFromFirstEntry(UnsignedNumberText(contents), contents.FunctionName());
    if (setTapeDefault) {
        Calculator->SetDefaultTotalType(TotalType);
    } else if (TotalType != before && InEmbedded && EmbeddedEnd >= 0) {
        // The embedded series keeps its settings on its closing line.
        SeriesSettings().WriteSeriesTotalType(TotalType, EmbeddedEnd);
    }
    // The caller took its settings before the type was known and goes on to apply the entry with
    // them.
    settings.TotalType = TotalType;
}

// Puts two rows in front of the given one: the line before the total, then the subtotal. What
// stood at row 4 stands at row 6 afterwards, so callers add 2 to their row and move the focus
// there.
void TStandardSeries::InsertSubtotalBefore(int at, long double total, const QString &timeText)
{
    InsertSeriesRows(2, at);
    Rows->MakeTotalIndicatorLine(at);
    WriteTotalLine(at + 1, u'S', total, timeText);
}

// Applies a checked entry to the kept running total, with a subtotal put in above it where the
// entry needs one. The answer tells whether the entry starts with a multiplicative operator or has
// a function without argument; KeyAtTapeEnd then shows a total below it.
bool TStandardSeries::ApplyEntryAtTapeEnd(int row, const QString &typed, TCompletedEntrySettings &settings)
{
    TCalculator &calc = *Calculator;
    // A fed external total line keeps the total its link gives it.
    const QString linked = Structure->IsLinkDestination(row) ? CompletedExternalTotalText(row) : QString();
    const QString &text = linked.isEmpty() ? typed : linked;
    TakeTotalTypeFromFirstEntry(text, row, settings, true);
    const bool multiplicative = EntryStartsWithMultiplicativeOperator(text) || EntryHasFunctionWithoutArgument(text);
    if (multiplicative && LineTests().IsBoundToFixedPreviousEntry(row)) {
        // An external total line keeps its embedded series right above it.
        int at = row;
        if (Structure->IsEmbeddedSeriesExternalTotalRow(row))
            at = Structure->FindPreviousRowWithCode(row, u'(').value_or(row);
        InsertSubtotalBefore(at, calc.Typing().GetRunningTotalValue(), calc.Typing().GetRunningTimeText());
        // The two rows go in at or above the entry, so it moves down by two in either case.
        row += 2;
        // The focus has to be on the entry again before it is applied, since the result is written
        // to the focus row.
        Calculator->Focus().MoveFocusQuietly(row);
    }
    long double total = calc.Typing().GetRunningTotalValue();
    QString timeText = calc.Typing().GetRunningTimeText();
    AddEntryToRunningTotal(text, settings.Decimals, timeText, total, settings.Degrees, settings.TotalType);
    // With an entry below it, a total directly above is only a subtotal. This waits until the
    // entry is applied, because a recalculation for raised decimals can turn that line into a
    // total again.
    const TFoundRow prev = Structure->FindPreviousEntryRowInSeries(row);
    if (prev && Rows->GetLineCodeChar(*prev) == u'T')
        Rows->SetLineCode(QStringLiteral("S"), *prev);
    // Stored before the callers append total lines, which read the total from here.
    calc.Typing().SetRunningTotal(total, timeText);
    // The decimals are read again and not taken from the settings, as applying the entry may have
    // raised them.
    WriteRunningTotalCell(row, total, timeText, SeriesSettings().SeriesDecimalPlaces(row), settings.TotalType);
    return multiplicative;
}

// Enter on the tape's last line. An entry with a value is completed and totalled; an empty line or
// an operator alone asks for a total, or for a zero total if a total is already right above.
bool TStandardSeries::EnterAtTapeEnd(QChar &key, const QString &typed, bool &consumed)
{
    if (!Calculator)
        return false;
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    if (RunCompletionPrologue(true, key, typed, consumed))
        return true;
    const QString trimmed = typed.trimmed();
    const bool noOperand = trimmed.isEmpty() || TTapeRows::IsOperatorOnlyText(trimmed);
    // A series cannot begin with a total, so the key is handed back untouched for the caller to
    // handle.
    if (Structure->IsFirstEntryLine(row) && noOperand)
        return false;
    const TFoundRow prev = Structure->FindPreviousEntryRowInSeries(row);
    // Used after a total has been written: with the EnterKeyStart option the series is closed at
    // once by a posted zero total. The focus must be on the last line and that line must not be
    // the first of a series.
    auto enterKeyStart = [&]() {
        if (Settings->DataEntryOption == TDataEntryOption::EnterKeyStart && FocusRow() == Rows->LastRow()
            && !Structure->IsFirstEntryLine(FocusRow()))
            calc.PostMainFormMessage(nullptr, UM_ZeroTotal, 0, 0);
    };
    if (noOperand) {
        SwallowKey(key, consumed);
        if (prev && LineTests().IsTotalLine(*prev)) {
            calc.PostMainFormMessage(nullptr, UM_ZeroTotal, 0, 0);
            return true;
        }
        // This line becomes the one before the total, so an operator left on it has to go first.
        Rows->SetCellText(Layout->EntriesColumn(), row, QString());
        AppendTotalLines(u'T');
        AppendSeriesLine(u' ');
        enterKeyStart();
        return true;
    }

    // In adding-machine mode the checks and the calculation work on the cents text, while the
    // command steps above have seen the text as typed.
    const QString text = IsAddingMachineMode() ? AddingMachineCentsText(typed, row) : typed;
    TCompletedEntrySettings settings = SettingsAt(row);
    if (RefuseCompletedEntry(key, consumed, text, row, settings, calc.Typing().GetRunningTotalValue()))
        return true;
    ApplyEntryAtTapeEnd(row, text, settings);
    // The line appended here is the one AppendTotalLines marks as the line before the total. With
    // the entry on row 4, that line is row 5, the total row 6 and the new typing line row 7.
    AppendSeriesLine(u' ');
    AppendTotalLines(u'T');
    AppendSeriesLine(u' ');
    SwallowKey(key, consumed);
    calc.NotifySeriesResult(FocusRow());
    enterKeyStart();
    return true;
}

// A key that ends the entry and opens the next one. True with consumed false means that the old
// line is completed and the key, now an operator, is still to be typed on the new line.
bool TStandardSeries::KeyAtTapeEnd(QChar &key, const QString &text, bool &consumed)
{
    if (!Calculator)
        return false;
    if (IsAddingMachineMode())
        return AddingMachineKeyOnLastLine(key, text, consumed);
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    if (RunCompletionPrologue(false, key, text, consumed))
        return true;
    const QString trimmed = text.trimmed();
    // The same operator typed again on a line that holds nothing else completes nothing.
    if (TTapeRows::IsOperatorOnlyText(trimmed) && OperatorForKey(key) == trimmed.at(0))
        return false;
    TCompletedEntrySettings settings = SettingsAt(row);
    if (RefuseCompletedEntry(key, consumed, text, row, settings, calc.Typing().GetRunningTotalValue()))
        return true;
    const bool multiplicative = ApplyEntryAtTapeEnd(row, text, settings);
    // The result of such an entry is shown at once. From an entry on row 4 the typing line becomes
    // row 7, below a total on row 6; without the total it is row 5.
    if (multiplicative) {
        AppendSeriesLine(u' ');
        AppendTotalLines(u'T');
    }
    AppendSeriesLine(u' ');
    key = OperatorForKey(key);
    // The new line will hold just the operator, so the pick list must stop following the name
    // typed on the old one.
    calc.Typing().FilterPickList(QString(key));
    consumed = false;
    calc.NotifySeriesResult(FocusRow());
    return true;
}

// --- The end of an embedded series being typed ------------------------------------------------

bool TStandardSeries::DuplicatePreviousNumber(int row, const QString &operatorText, QChar retyped, QChar &key,
                                              bool &consumed)
{
    // The nearest earlier entry line, passing over one total line.
    TFoundRow source = Structure->FindPreviousEntryRowInSeries(row);
    if (source && LineTests().IsTotalLine(*source)) {
        // Lines that are neither entries nor totals are skipped. If the search meets a second
        // total it ends there, and the number stays "1".
        source = Structure->FindPreviousEntryRowInSeries(*source);
        while (source && !LineTests().IsEntryLine(*source) && !LineTests().IsTotalLine(*source))
            source = Structure->FindPreviousEntryRowInSeries(*source);
    }
    // Serves when no earlier entry is found, so a lone "*" becomes "*1".
    QString number = QStringLiteral("1");
    if (source && LineTests().IsEntryLine(*source)) {
        const QString entry = Rows->GetEntryText(*source);
        const TEntryContents contents = Parse(entry);
        if (contents.HasFunctionName()) {
            if (EntryHasFunctionWithoutArgument(entry))
                return RefuseKey(key, consumed,
                              QStringLiteral("Cannot duplicate an entry that contains a function without an argument."));
            // An entry with a function is repeated with its function and arguments, without its
            // operator and one leading plus.
            number = EntryTextWithoutOperator(entry).trimmed();
            if (number.startsWith(u'+'))
                number.remove(0, 1);
        } else {
            // Only the size of the number is repeated: "-5" above a lone "*" gives "*5".
            number = UnsignedNumberText(contents);
        }
    }
    Rows->SetCellText(Layout->EntriesColumn(), row, operatorText + number);
    QString queued;
    SimKeys::CollectTypedChars(queued);
    // The key is typed again ahead of the waiting characters, so it completes the line just filled
    // in and the rest follows in the order typed.
    SimKeys::TypeText(QString(retyped) + queued);
    return SwallowKey(key, consumed);
}

// Enter at the end of an embedded series closes it: an existing total is used, a total is written,
// or the entry is completed and the series recalculated. Each way then looks for the closing line,
// from which the total is linked to the line outside.
bool TStandardSeries::EnterAtEmbeddedEnd(QChar &key, const QString &text, bool &consumed)
{
    if (!Calculator || !Grid)
        return false;
    TCalculator &calc = *Calculator;
    const int row = FocusRow();
    if (RunCompletionPrologue(true, key, text, consumed))
        return true;
    const QString trimmed = text.trimmed();
    const bool operatorOnly = TTapeRows::IsOperatorOnlyText(trimmed);
    const bool noOperand = trimmed.isEmpty() || operatorOnly;
    if (noOperand && Structure->IsFirstEntryLine(row))
        return RefuseKey(key, consumed, QStringLiteral("The first line of a calculation series cannot be a total line."));
    if (IsAddingMachineMode() && operatorOnly && IsMultiplicativeOperator(trimmed.at(0)))
        return DuplicatePreviousNumber(row, trimmed, key, key, consumed);

    const TFoundRow prev = Structure->FindPreviousEntryRowInSeries(row);
    const bool afterTotal = prev && LineTests().IsTotalLine(*prev);
    TFoundRow close;
    if (noOperand && afterTotal) {
        // The total already there closes the series; the empty line goes.
        calc.DeleteRows(1, row);
        Rows->RewriteLineNumbers(row);
        calc.Hooks().NotifyLinkAnnotationsChanged();
        // The total lies above the deleted row, so its row number still holds. It is written again
        // as "T" with a fresh item count, as it is the final total now.
        Rows->SetTotalSymbolText(*prev, QStringLiteral("T"), TotalItemCount(*prev));
        close = Structure->FindEmbeddedSeriesEnd(*prev);
    } else if (noOperand) {
        // One new row is enough: it becomes the line before the total, and the empty typing line,
        // pushed down to row + 1, becomes the total itself.
        InsertSeriesRows(1, row);
        Rows->MakeTotalIndicatorLine(row);
        WriteTotalLine(row + 1, u'T', TotalValue, TotalTimeText);
        close = Structure->FindEmbeddedSeriesEnd(row + 1);
    } else {
        RememberedEntryText = EmbeddedTotalEntryText;
        // Completion may go on at another row than it began on; the settings and the recalculation
        // use the row it reports.
        int continueRow = row;
        if (!CompleteEntryAtRow(row, continueRow))
            return SwallowKey(key, consumed);
        GlobalEntryCellErrorInfo().SetHasError(false);
        TCompletedEntrySettings settings = SettingsAt(continueRow);
        // The total type must be settled before the recalculation that follows, which writes the
        // series anew.
        TakeTotalTypeFromFirstEntry(text, continueRow, settings, false);
        Recalculate(continueRow);
        close = Structure->FindEmbeddedSeriesEnd(row);
    }
    // Without a closing line there is no line outside to feed, but Enter has done its work and is
    // still swallowed.
    if (!close)
        return SwallowKey(key, consumed);
    LinkEmbeddedTotalToExternalLine(*close);
    return SwallowKey(key, consumed);
}

// Takes the focus out of the closed embedded series and feeds its total into the line right below
// the closing one. The source is marked before the destination, and the outer series is then
// brought up to date.
void TStandardSeries::LinkEmbeddedTotalToExternalLine(int close)
{
    TCalculator &calc = *Calculator;
    Calculator->Focus().MoveFocusQuietly(close + 1);

    // The embedded total feeds the external total line through a permanent link.
    if (const TFoundRow last = Structure->FindPreviousRowOutsideLineGroup(close))
        calc.Links().SetAsLinkSource(*last, QStringLiteral("P"));
    const int external = close + 1;
    // Cut down to its operator, the line holds no old number when the link puts in its value.
    Rows->SetCellText(Layout->EntriesColumn(), external, QString(ExternalTotalOperator(external)));
    SelectLine(external);
    calc.Links().SetAsLinkDestination(external, QStringLiteral("P"));
    // What the link wrote is the line's entry now.
    RememberedEntryText = EntryText(external);
    if (Structure->IsLastRow(external)) {
        // The value came from the link and was not typed, so no entry is waiting here.
        calc.Typing().ClearPendingEntry();
        if (!IsAddingMachineMode()) {
            // The fed line is completed as if a plus had been typed after it. Both variables are
            // local, so the plus is dropped and the caller's key stays as it was. In
            // adding-machine mode the line is left waiting.
            QChar plus = u'+';
            bool plusConsumed = false;
            KeyAtTapeEnd(plus, Rows->GetEntryText(external), plusConsumed);
        }
    } else if (!EntryTextWithoutOperator(Rows->GetEntryText(external)).trimmed().isEmpty()) {
        // Inside the tape the series around it takes the new total.
        Recalculate(external);
        calc.Recalc().RefreshTotalsAndLinks();
        // The recalculation and the refresh can change the line's text, so it is selected and
        // remembered again afterwards.
        SelectLine(external);
        RememberedEntryText = EntryText(external);
    }
    // The focus has passed from the embedded series to the one around it, whose settings may
    // differ from those shown so far.
    calc.Hooks().NotifyDecimalPlacesChanged();
    calc.Hooks().NotifyTotalTypeChanged();
    calc.Hooks().NotifyTrigUnitsChanged();
    calc.NotifySeriesResult(FocusRow());
}

// The counterpart of KeyAtTapeEnd inside an embedded series. Lines follow below the typing line,
// so rows are inserted and not appended, and the total is kept in TotalValue and TotalTimeText.
bool TStandardSeries::KeyAtEmbeddedEnd(QChar &key, const QString &text, bool &consumed)
{
    if (!Calculator || !Grid)
        return false;
    TCalculator &calc = *Calculator;
    int row = FocusRow();
    if (RunCompletionPrologue(false, key, text, consumed))
        return true;
    const QString trimmed = text.trimmed();
    if (IsAddingMachineMode() && IsMultiplicativeKey(key) && TTapeRows::IsOperatorOnlyText(trimmed)
        && IsMultiplicativeOperator(trimmed.at(0)))
        return DuplicatePreviousNumber(row, trimmed, key, key, consumed);
    TCompletedEntrySettings settings = SettingsAt(row);
    if (RefuseCompletedEntry(key, consumed, text, row, settings, TotalValue))
        return true;
    TakeTotalTypeFromFirstEntry(text, row, settings, false);
    QString queued;
    // Taken out of the queue only after the entry has passed its checks, and typed again once the
    // new line has the focus, so that none of them lands on a line in between.
    SimKeys::CollectTypedChars(queued);
    const bool multiplicative = EntryStartsWithMultiplicativeOperator(text) || EntryHasFunctionWithoutArgument(text);
    if (multiplicative && LineTests().IsBoundToFixedPreviousEntry(row)) {
        InsertSubtotalBefore(row, TotalValue, TotalTimeText);
        row += 2;
        Calculator->Focus().MoveFocusQuietly(row);
    }
    // The members are passed directly and so hold the new total on return; the lines written below
    // read them.
    AddEntryToRunningTotal(text, settings.Decimals, TotalTimeText, TotalValue, settings.Degrees, settings.TotalType);
    // The total above is a subtotal now. Only after the entry is applied: a
    // recalculation for raised decimals makes it the total again, as the
    // line above the typing line.
    const TFoundRow prev = Structure->FindPreviousEntryRowInSeries(row);
    if (prev && Rows->GetLineCodeChar(*prev) == u'T')
        Rows->SetLineCode(QStringLiteral("S"), *prev);
    WriteRunningTotalCell(row, TotalValue, TotalTimeText, SeriesSettings().SeriesDecimalPlaces(row),
                          settings.TotalType);
    if (multiplicative) {
        // For an entry on row 4, row 5 becomes the line before the total and row 6 the total; the
        // typing line then goes in as row 7.
        InsertSeriesRows(2, row + 1);
        Rows->MakeTotalIndicatorLine(row + 1);
        WriteTotalLine(row + 2, u'T', TotalValue, TotalTimeText);
        row += 2;
        Calculator->Focus().MoveFocusQuietly(row);
    }
    InsertSeriesRows(1, row + 1);
    Calculator->Focus().MoveFocusQuietly(row + 1);
    // The new line starts out empty, and later text is compared with this to tell whether it was
    // changed.
    EmbeddedTotalEntryText = GetEmptyEntryTemplate();
    key = OperatorForKey(key);
    // The key is left for the caller to type on the new line as the operator of the next entry.
    consumed = false;
    SimKeys::TypeText(queued);
    calc.NotifySeriesResult(FocusRow());
    return true;
}
