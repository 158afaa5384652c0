// The lines that closing the series being typed adds, counted before the
// key or command changes anything: at the tape's bound such a step takes
// the lines the other steps keep free, and no more than it needs. A key
// that closes it to start a new series leaves them free for that series.
#include "qvCalObj.h"

int TSeriesBase::LinesToCloseFocusSeries(bool zeroTotal) const
{
    return Calculator && IsCurrent() ? LinesToCloseFocusSeries(zeroTotal, EntryText(FocusRow()).trimmed()) : -1;
}

int TSeriesBase::LinesToStartSeriesByKey() const
{
    // The key's text is taken off the line before the zero total.
    return Calculator && IsCurrent() ? LinesToCloseFocusSeries(true, QString()) : -1;
}

bool TSeriesBase::FocusLineTakesNewEntry() const
{
    if (!Calculator || !IsCurrent()
        || (EditingContext != TEditingContext::TapeEnd && EditingContext != TEditingContext::EmbeddedEnd))
        return false;
    const int row = FocusRow();
    if (!IsValid(row) || Structure->IsLineGroupRow(row) || Rows->GetLineCodeChar(row) != u' ')
        return false;
    const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
    return Structure->IsFirstEntryLine(row) || (previous && LineTests().IsTotalLine(*previous));
}

int TSeriesBase::LinesToCloseFocusSeries(bool zeroTotal, const QString &text) const
{
    const bool tapeEnd = EditingContext == TEditingContext::TapeEnd;
    // Inside an embedded series a zero total is refused, not counted.
    if (!tapeEnd && (zeroTotal || EditingContext != TEditingContext::EmbeddedEnd))
        return -1;
    const int row = FocusRow();
    if (!IsValid(row) || Structure->IsLineGroupRow(row) || Rows->GetLineCodeChar(row) != u' ')
        return -1;
    const bool noOperand = text.isEmpty() || IsOperatorOnlyText(text);
    const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
    const bool belowTotal = previous && LineTests().IsTotalLine(*previous);
    const bool first = Structure->IsFirstEntryLine(row);
    // An entry on the first line of a series, or below a total, is a new
    // entry; a line group's lines are its function's.
    if (!noOperand && (first || belowTotal || EntryHasLineGroupFunction(text)))
        return -1;
    if (tapeEnd) {
        if (noOperand) {
            // The first line: Enter asks for a group or grand total, which
            // counts its own lines. Below a total Enter asks for the zero
            // total: its line. Otherwise the rule and total lines, the open
            // line, and the zero total's line.
            if (first)
                return 0;
            if (belowTotal)
                return zeroTotal ? 1 : 0;
            return zeroTotal ? 3 : 2;
        }
        // The subtotal pair a multiplying entry needs before it, the rule,
        // total and open lines, and the zero total's line.
        return zeroTotal ? 6 : 5;
    }
    // The end of an embedded series: its rule and total lines (an entry
    // may need a subtotal pair before it besides), then its external total
    // line completed at the tape's end as an entry: a subtotal pair, the
    // rule and total lines of a multiplying operator, the open line.
    if (noOperand)
        return first ? 0 : belowTotal ? 5 : 6;
    return 9;
}
