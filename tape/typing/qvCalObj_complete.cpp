// Completing a changed entry inside the tape: the entry is checked in
// place and the series gets the subtotal lines it needs; the callers
// recalculate the series afterwards.
#include "qvCalObj.h"

#include "qvMsgSto.h"

#include <algorithm>

namespace {

// A refused completion: the message as the last beep message and a beep.
bool RefuseCompletion(const QString &msg)
{
    // The result is false on every call, so a caller can refuse and leave in one statement.
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

} // namespace

// True means the row was completed and its series must now be recalculated; false covers both a
// refusal and a request for a zero total. continueRow is where the entry stands afterwards: it
// differs from row only when a subtotal pair went in above the entry.
bool TStandardSeries::CompleteEntryAtRow(int row, int &continueRow)
{
    // Both are reset before the first check, so a call that ends early leaves continueRow usable
    // and no rows from an earlier completion in the list.
    continueRow = row;
    m_insertedRows.clear();
    if (!Calculator || !IsValid(row))
        return false;
    const QString trimmed = EntryText(row).trimmed();
    if (trimmed.isEmpty() || IsOperatorOnlyText(trimmed))
        return CompleteTotalRequestAtRow(row);
    return CompleteEntryWithContentAtRow(row, continueRow);
}

// The blank or operator-only row itself becomes the rule line, and only the total line is
// inserted. A request on row 7 gives the rule at 7 and the total at 8, so continueRow stays put.
bool TStandardSeries::CompleteTotalRequestAtRow(int row)
{
    TCalculator &calc = *Calculator;
    if (Structure->IsFirstEntryLine(row))
        return RefuseCompletion(QStringLiteral("The first line of a calculation series cannot be a total line."));
    const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
    if (previous && LineTests().IsTotalLine(*previous)) {
        // The link changes only with the zero total; a refusal keeps it.
        if (Structure->IsInEmbeddedSeries(row))
            return RefuseCompletion(QStringLiteral("Cannot place a zero total line in an embedded calculation series."));
        if (Structure->IsLinkSource(row) || Structure->IsLinkDestination(row))
            FollowLinkAfterChange(row);
        // The zero total is handed to the main form as a message. Returning false tells the caller
        // that there is no completed line here to recalculate.
        calc.PostMainFormMessage(nullptr, qvCalObj::UM_ZeroTotal, 0, 0);
        return false;
    }
    const TFoundRow next = Structure->FindNextEntryRowInSeries(row);
    if (next && Structure->IsTotalIndicatorLine(*next))
        return RefuseCompletion(QStringLiteral("A total line cannot immediately precede another total line."));

    // This must come before the insertion: it looks at row + 1 for a line group, and afterwards
    // that row is the new total line.
    FollowEntryChange(row);
    Rows->MakeTotalIndicatorLine(row);
    Rows->ClearRunningTotalCell(row);
    InsertLinesOfRow(1, row + 1, row);
    // The recalculation gives the line its value and makes the last
    // subtotal of the series its total.
    WriteTotalLine(row + 1, SubtotalChar, 0.0L, QString());
    return true;
}

// Validation and the trial calculation both come before the first change to the rows, so a refusal
// here adds no lines. Once they pass, links are followed first and subtotal pairs are inserted
// last.
bool TStandardSeries::CompleteEntryWithContentAtRow(int row, int &continueRow)
{
    TCalculator &calc = *Calculator;
    const QString text = EntryText(row);
    QString msg;
    int pos = 1;
    if (!ValidateEntryAtRow(text, row, msg, pos)) {
        // pos counts from 1 and the caret from 0: an error at position 4 puts the caret at 3. The
        // clamp keeps it inside the editor's text, while the stored error start stays 1-based and
        // at least 1.
        if (TExtInplaceEdit *editor = Grid ? Grid->InplaceEditor() : nullptr; editor && editor->Visible())
            editor->SetSelStart(std::clamp(pos - 1, 0, static_cast<int>(editor->Text().size())));
        TEntryCellErrorInfo &error = GlobalEntryCellErrorInfo();
        error.SetHasError(true);
        error.SetErrorStart(std::max(1, pos));
        return RefuseCompletion(msg);
    }
    GlobalEntryCellErrorInfo().SetHasError(false);
    const TCompletedEntrySettings settings = SettingsAt(row);
    QString suffix, prefix, detail;
    if (CheckOperation(text, row, suffix, prefix, detail, true, settings.Decimals, settings.Degrees,
                       settings.TotalType, RunningTotalBefore(row)))
        return RefuseCompletion(detail);

    FollowEntryChange(row);
    // A fed external total line keeps the total its link gives it; of what
    // was typed there only the operator counts.
    if (const QString linked = Structure->IsLinkDestination(row) ? CompletedExternalTotalText(row) : QString();
        !linked.isEmpty() && linked != text)
        Rows->SetCellText(Layout->EntriesColumn(), row, linked);

    const TFoundRow next = Structure->FindNextEntryRowInSeries(row);
    // The entry now stands between a total and the zero total, so that total is no longer the last
    // one before the zero total and loses the suffix of its permanent link.
    if (!Structure->IsInEmbeddedSeries(row) && next && Structure->IsZeroTotalLine(*next)) {
        const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
        if (previous && LineTests().IsTotalLine(*previous) && Structure->IsLinkSource(*previous)
            && Structure->IsPermanentLinkAt(*previous))
            Rows->ClearLinkSuffix(*previous);
    }

    if (IsLineBoundToNeighbours(row)) {
        if (LineTests().IsEntryBeforeDependentLine(row)) {
            // This lower pair goes in first so that row keeps its number. With the entry at 5 and
            // the dependent line at 6, the pair lands at 7 and 8; the step below then adds another
            // at 6 and 7, which moves the dependent line to 8 and the first pair to 9 and 10.
            if (const TFoundRow after = Structure->FindNextEntryRowInSeries(row))
                InsertSubtotalPair(*after + 1, *after);
        } else if (LineTests().IsBoundToFixedPreviousEntry(row)) {
            // The pair goes above the entry, or above the whole embedded series when the entry is
            // its external total. Either way the entry moves down two rows, say from 5 to 7.
            int at = row;
            if (Structure->IsEmbeddedSeriesExternalTotalRow(row))
                at = Structure->FindEmbeddedSeriesStart(row - 1).value_or(row);
            InsertSubtotalPair(at, row);
            continueRow = row + 2;
        }
        const TFoundRow following
            = Structure->IsLastRow(continueRow) ? std::nullopt : Structure->FindNextEntryRowInSeries(continueRow);
        // An entry already followed by a rule line gets no second pair; one with nothing after it
        // in its series does.
        if (!following || !Structure->IsTotalIndicatorLine(*following))
            InsertSubtotalPair(continueRow + 1, continueRow);
    }

    calc.SetModified(true);
    IncreaseDecimalsForEntry(EntryText(continueRow), continueRow);
    return true;
}

void TStandardSeries::FollowLinkAfterChange(int row)
{
    UpdateLinkOnEntryChange(row, RememberedEntryText);
}

// Call this before inserting lines, while row + 1 is still the line that followed the entry.
void TStandardSeries::FollowEntryChange(int row)
{
    TCalculator &calc = *Calculator;
    if (Structure->IsLinkSource(row) || Structure->IsLinkDestination(row))
        FollowLinkAfterChange(row);
    if (Structure->IsLineGroupStart(row + 1))
        calc.Hooks().MarkLineGroupForRecalc(row + 1);
}

void TStandardSeries::InsertLinesOfRow(int count, int at, int owner)
{
    TCalculator &calc = *Calculator;
    // The position is the one valid at this moment. A later insertion further up shifts the rows
    // without correcting the earlier records, so the list has to be read in order.
    m_insertedRows.emplace_back(at, count);
    if (at <= Rows->LastRow()) {
        InsertSeriesRows(count, at);
        return;
    }
    // Appending moves the focus; it goes back without completing the line
    // it returns to.
    const QString type = Structure->IsEmbeddedSeriesRow(owner) ? QStringLiteral("e") : QString();
    const int focusColumn = Grid->Col();
    const int focusRow = Grid->Row();
    for (int i = 0; i < count; ++i)
        calc.AppendLine(type, u' ');
    // The previous state is restored instead of plain false, so a suppression already set by a
    // caller survives.
    const bool suppressed = calc.Typing().IsEntryCompletionSuppressed();
    calc.Typing().SetSuppressEntryCompletion(true);
    Grid->SetCurrent(focusColumn, focusRow);
    calc.Typing().SetSuppressEntryCompletion(suppressed);
    SetSeriesBounds(owner);
}

// The rule line goes to at and the total line to at + 1, with zero as its value until the series
// is recalculated.
void TStandardSeries::InsertSubtotalPair(int at, int owner)
{
    InsertLinesOfRow(2, at, owner);
    Rows->MakeTotalIndicatorLine(at);
    WriteTotalLine(at + 1, SubtotalChar, 0.0L, QString());
}
