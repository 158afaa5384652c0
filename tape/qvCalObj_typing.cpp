// Completing an entry on the last tape line: the entry is applied to the
// kept running total (no recalculation of the series) and the tape grows by
// its total lines and the next line.
#include "qvCalObj.h"

#include "MathLib.h"
#include "SimKeys.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"

#include <cfenv>

namespace {

constexpr int UM_ZeroTotal = qvMsgSto::WM_USER + 117;

} // namespace

void TStandardSeries::AppendSeriesLine(QChar lineChar)
{
    // These methods reach the tape through Calculator, so without one they do nothing.
    if (!Calculator)
        return;
    Calculator->AppendLine(SeriesTypeCode, lineChar);
    // The end moves on only if it was known and its row has stopped being an end line. With the
    // end at 7 and a line appended after it, it becomes 8; -1 stays -1.
    if (SeriesEnd >= 0 && !Calculator->IsSeriesEndLine(SeriesEnd))
        ++SeriesEnd;
}

void TStandardSeries::InsertSeriesRows(int count, int row)
{
    if (!Calculator)
        return;
    // Whether the row is in an embedded series is asked before the insertion, while the row number
    // still means the old line; the new rows then get the type "e".
    Calculator->InsertRows(count, row, Calculator->IsEmbeddedSeriesRow(row) ? QStringLiteral("e") : QString());
    // Rows put in at or above the end push it down: two rows at 6 move an end at 9 to 11, while an
    // end at 5 stays.
    if (SeriesEnd >= row)
        SeriesEnd += count;
}

void TStandardSeries::WriteTotalLine(int row, QChar code, long double total, const QString &timeText)
{
    if (!Calculator || !IsValid(row))
        return;
    const int decimals = SeriesDecimalPlaces(row);
    const QString totalType = SeriesTotalType(row);
    Calculator->SetCellText(Calculator->EntriesColumn(), row, FormatTotal(total, timeText, decimals, totalType));
    if (code == u'T') {
        int first = -1;
        int count = 0;
        // Counted only when shown: the walk is as long as the series.
        if (Calculator->IsShowSeriesTotalItemCount() && Calculator->FindFirstEntryRowOfSeries(row, first)) {
            // Only entries on the same level as the total are counted, so an embedded series does
            // not add to the count of the series around it. Lines without an operand are left out.
            const bool embedded = Calculator->IsEmbeddedSeriesRow(row);
            for (int r = first; r < row; ++r)
                if (IsEntryLine(r) && embedded == Calculator->IsEmbeddedSeriesRow(r) && EntryHasOperand(EntryText(r)))
                    ++count;
        }
        // The count stays 0 when counts are not shown or no first entry row was found.
        Calculator->SetTotalSymbolText(row, QStringLiteral("T"), count);
    } else {
        Calculator->SetLineCode(QString(code), row);
    }
    WriteRunningTotalCell(row, total, timeText, decimals, totalType);
}

void TStandardSeries::AppendTotalLines(QChar code)
{
    if (!Calculator)
        return;
    // The focused line becomes the indicator line, and the total goes on the line appended after
    // it. FocusRow() is read again after the append because the focus is then on the new line.
    Calculator->MakeTotalIndicatorLine(FocusRow());
    AppendSeriesLine(code);
    WriteTotalLine(FocusRow(), code, Calculator->GetRunningTotalValue(), Calculator->GetRunningTimeText());
}

void TStandardSeries::AddEntryToRunningTotal(const QString &entryText, int decimals, QString &timeText,
                                             long double &total, bool degrees, const QString &totalType)
{
    // Flags left by earlier arithmetic are cleared, so that any found afterwards come from this
    // entry.
    std::feclearexcept(FE_ALL_EXCEPT);
    QString newText;
    // Total and time text are updated in place, and the entry comes back rewritten. The callers
    // pass copies and store them with SetRunningTotal.
    ApplyEntryToTotal(entryText, decimals, newText, timeText, total, degrees, totalType);
    if (Calculator)
        Calculator->SetCellText(Calculator->EntriesColumn(), FocusRow(), newText);
}

namespace {

// A refusal: the message as the last beep message, a beep, the key dropped.
bool Refuse(QChar &key, bool &consumed, const QString &msg, int errorPos = -1)
{
    // Without a position the global cell error is left alone. Positions count from 1, so a 0 is
    // raised to 1.
    if (errorPos >= 0) {
        TEntryCellErrorInfo &error = GlobalEntryCellErrorInfo();
        error.SetHasError(true);
        error.SetErrorStart(std::max(1, errorPos));
        SimKeys::FlushKeyboardMessages();
    }
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    // The key is cleared and marked consumed, so it types nothing. The result is true for every
    // refusal, which lets callers return it directly.
    key = QChar(0);
    consumed = true;
    return true;
}

} // namespace

// The checks of a completed last-line entry: its validity, then its
// operation against the running total. True when it was refused.
bool TStandardSeries::RefuseCompletedEntry(QChar &key, bool &consumed, const QString &text, int row,
                                           const TCompletedEntrySettings &settings)
{
    QString msg;
    int pos = 1;
    // Validity comes first, so that the operation is tried only on an entry that can be read.
    if (!ValidateEntryAtRow(text, row, msg, pos))
        return Refuse(key, consumed, msg, pos);
    // Clears an error left by an earlier attempt now that the text is valid.
    GlobalEntryCellErrorInfo().SetHasError(false);
    QString suffix, prefix, detail;
    if (CheckOperation(text, row, suffix, prefix, detail, true, settings.Decimals, settings.Degrees,
                       settings.TotalType, Calculator->GetRunningTotalValue())) {
        // Flushed here because Refuse does so only when given an error position, and an operation
        // error has none.
        SimKeys::FlushKeyboardMessages();
        return Refuse(key, consumed, detail);
    }
    return false;
}

TStandardSeries::TCompletedEntrySettings TStandardSeries::SettingsAt(int row) const
{
    return {SeriesDecimalPlaces(row), SeriesTotalType(row), SeriesTrigUnits(row) != u'R'};
}

bool TStandardSeries::EnterAtTapeEnd(QChar &key, const QString &text, bool &consumed)
{
    if (!Calculator)
        return false;
    TCalculator &calc = *Calculator;
    int row = FocusRow();
    const TEntryContents contents = Parse(text);
    // A name was typed but no function matches it. For "+foo(4)" the name is found at index 1, so
    // the reported position is 2.
    if (contents.HasFunctionName() && !contents.Function())
        return Refuse(key, consumed,
                      u'"' + contents.FunctionName() + QStringLiteral("\" is not a valid function name or abbreviation."),
                      text.indexOf(contents.FunctionName()) + 1);
    const QString trimmed = text.trimmed();
    const bool noOperand = trimmed.isEmpty() || TCalculator::IsOperatorOnlyText(trimmed);
    // Nothing has been entered that could be totalled, so the key is left to the caller.
    if (calc.IsFirstEntryLine(row) && noOperand)
        return false;
    int prev = -1;
    const bool hasPrev = calc.FindPreviousEntryRowInSeries(row, prev);
    auto enterKeyStart = [&]() {
        // In this mode Enter also starts the next series. The message is posted, so it is handled
        // after this key is done, and only when the focus is on the last row and not already on a
        // series' first entry line.
        if (calc.GetDataEntryOption() == 3 && FocusRow() == calc.LastRow() && !calc.IsFirstEntryLine(FocusRow()))
            calc.PostMainFormMessage(nullptr, UM_ZeroTotal, 0, 0);
    };
    if (noOperand) {
        key = QChar(0);
        consumed = true;
        // A total stands directly above, so a second one would repeat it; the zero total message
        // is posted instead.
        if (hasPrev && IsTotalLine(prev)) {
            calc.PostMainFormMessage(nullptr, UM_ZeroTotal, 0, 0);
            return true;
        }
        // Removes a lone operator, since this line becomes the indicator line above the total.
        calc.SetCellText(calc.EntriesColumn(), row, QString());
        AppendTotalLines(u'T');
        AppendSeriesLine(u' ');
        enterKeyStart();
        return true;
    }

    const TCompletedEntrySettings settings = SettingsAt(row);
    const int decimals = settings.Decimals;
    const QString &totalType = settings.TotalType;
    const bool degrees = settings.Degrees;
    if (RefuseCompletedEntry(key, consumed, text, row, settings))
        return true;
    // Such an entry works on the total so far. When it is bound to a fixed previous entry, that
    // total is first written out as a subtotal: an entry on row 5 gives the indicator line at 5,
    // the S line at 6 and the entry at 7.
    if ((EntryStartsWithMultiplicativeOperator(text) || EntryHasFunctionWithoutArgument(text)) &&
        IsBoundToFixedPreviousEntry(row)) {
        InsertSeriesRows(2, row);
        calc.MakeTotalIndicatorLine(row);
        WriteTotalLine(row + 1, u'S', calc.GetRunningTotalValue(), calc.GetRunningTimeText());
        row += 2;
        // Moving the focus would otherwise complete the entry a second time. The earlier state is
        // put back instead of false, so an outer suppression stays in force.
        const bool suppressed = calc.IsEntryCompletionSuppressed();
        calc.SetSuppressEntryCompletion(true);
        Grid->SetCurrent(calc.EntriesColumn(), row);
        calc.SetSuppressEntryCompletion(suppressed);
    }
    long double total = calc.GetRunningTotalValue();
    QString timeText = calc.GetRunningTimeText();
    AddEntryToRunningTotal(text, decimals, timeText, total, degrees, totalType);
    // The total above is no longer the last one now that the series goes on, so its T becomes an
    // S.
    if (calc.FindPreviousEntryRowInSeries(row, prev) && calc.GetLineCodeChar(prev) == u'T')
        calc.SetLineCode(QStringLiteral("S"), prev);
    // Must come before AppendTotalLines, which writes the calculator's stored running total and
    // not these local copies.
    calc.SetRunningTotal(total, timeText);
    WriteRunningTotalCell(row, total, timeText, decimals, totalType);
    // This line is the one AppendTotalLines turns into the indicator line. After an entry on row 5
    // come the indicator at 6, the total at 7 and the next entry line at 8.
    AppendSeriesLine(u' ');
    AppendTotalLines(u'T');
    AppendSeriesLine(u' ');
    key = QChar(0);
    consumed = true;
    calc.NotifySeriesResult(FocusRow());
    enterKeyStart();
    return true;
}

bool TStandardSeries::KeyAtTapeEnd(QChar &key, const QString &text, bool &consumed)
{
    // Differs from EnterAtTapeEnd in that the key ending the entry also begins the next one.
    // Adding machine mode is left to the caller.
    if (!Calculator || IsAddingMachineMode())
        return false;
    TCalculator &calc = *Calculator;
    int row = FocusRow();
    const TEntryContents contents = Parse(text);
    if (contents.HasFunctionName() && !contents.Function())
        return Refuse(key, consumed,
                      u'"' + contents.FunctionName() + QStringLiteral("\" is not a valid function name or abbreviation."),
                      text.indexOf(contents.FunctionName()) + 1);
    const QString trimmed = text.trimmed();
    // Typing the same operator again over a lone operator completes nothing. The text is tested
    // first because at(0) needs at least one character.
    if (TCalculator::IsOperatorOnlyText(trimmed) && OperatorForKey(key) == trimmed.at(0))
        return false;
    const TCompletedEntrySettings settings = SettingsAt(row);
    const int decimals = settings.Decimals;
    const QString &totalType = settings.TotalType;
    const bool degrees = settings.Degrees;
    if (RefuseCompletedEntry(key, consumed, text, row, settings))
        return true;
    const bool multiplicative = EntryStartsWithMultiplicativeOperator(text) || EntryHasFunctionWithoutArgument(text);
    if (multiplicative && IsBoundToFixedPreviousEntry(row)) {
        // After an embedded series the subtotal has to go in front of its opening line, not
        // between the series and its external total. With "(" on row 6 and the entry on 9, the new
        // lines are 6 and 7 and the entry moves to 11.
        int at = row;
        int open = -1;
        if (calc.IsEmbeddedSeriesExternalTotalRow(row) && calc.FindPreviousRowWithCode(row, u'(', open))
            at = open;
        InsertSeriesRows(2, at);
        calc.MakeTotalIndicatorLine(at);
        WriteTotalLine(at + 1, u'S', calc.GetRunningTotalValue(), calc.GetRunningTimeText());
        row += 2;
        const bool suppressed = calc.IsEntryCompletionSuppressed();
        calc.SetSuppressEntryCompletion(true);
        Grid->SetCurrent(calc.EntriesColumn(), row);
        calc.SetSuppressEntryCompletion(suppressed);
    }
    long double total = calc.GetRunningTotalValue();
    QString timeText = calc.GetRunningTimeText();
    AddEntryToRunningTotal(text, decimals, timeText, total, degrees, totalType);
    int prev = -1;
    if (calc.FindPreviousEntryRowInSeries(row, prev) && calc.GetLineCodeChar(prev) == u'T')
        calc.SetLineCode(QStringLiteral("S"), prev);
    calc.SetRunningTotal(total, timeText);
    WriteRunningTotalCell(row, total, timeText, decimals, totalType);
    // A multiplicative entry shows its result at once; after other entries the series simply
    // continues without a total.
    if (multiplicative) {
        AppendSeriesLine(u' ');
        AppendTotalLines(u'T');
    }
    AppendSeriesLine(u' ');
    // The key becomes its operator and stays unconsumed, so that it is typed into the line just
    // appended.
    key = OperatorForKey(key);
    consumed = false;
    calc.NotifySeriesResult(FocusRow());
    return true;
}
