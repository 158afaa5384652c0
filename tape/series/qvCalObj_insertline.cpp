// Insert Line on a standard series: one blank line at or before the focus
// line, by the focus line's editing context. A line never comes between a
// total indicator line and its total; an insertion on the closing line of a
// completed embedded series opens that series again.
#include "qvCalObj.h"

#include "SimKeys.h"
#include "qvMsgSto.h"
#include "tExtGrid_keys.h"

namespace {

// Stores the text before the beep and hands back false, so a caller can report and refuse in one
// return statement.
bool RefuseInsert(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

} // namespace

// True means one line was inserted. False covers silent refusals as well as those reported through
// RefuseInsert, so a caller cannot tell the two apart by the result.
bool TStandardSeries::InsertLine()
{
    if (!Calculator || !Grid || !IsCurrent())
        return false;
    // Room is checked before any row, link or total is touched, so a full tape leaves the series
    // as it was.
    if (!Calculator->CheckRoomForLines(1))
        return false;
    const int row = FocusRow();
    switch (GetEditingContext(row)) {
    case TEditingContext::TapeEnd: {
        // On the external total of an embedded series the line goes in front of the whole embedded
        // block. With "(" on row 4, the closing line on row 7 and the external total on row 8, the
        // insertion is at row 4; if no "(" is found it stays at row 8.
        int at = row;
        if (Structure->IsEmbeddedSeriesExternalTotalRow(row))
            at = Structure->FindPreviousRowWithCode(row, u'(').value_or(row);
        InsertBlankLineAt(at);
        return true;
    }
    case TEditingContext::TapeLine:
        return !InEmbedded && InsertLineInTape(row);
    case TEditingContext::EmbeddedEnd:
        InsertBlankLineAt(row);
        return true;
    case TEditingContext::EmbeddedLine:
        if (Structure->IsEmbeddedSeriesEnd(row))
            return false;
        if (Structure->IsEmbeddedSeriesStart(row))
            return RefuseInsert(QStringLiteral("Cannot insert a line before the leading boundary line of an "
                                               "incomplete embedded calculation series.  Complete the series "
                                               "first."));
        return InsertLineInTape(row);
    case TEditingContext::CompletedEmbedded:
        return InsertLineInCompletedEmbedded(row);
    default:
        return false;
    }
}

// More than a test: a refusal may set a message and beep, or send key strokes to the grid. Call it
// once, right before the insertion.
bool TStandardSeries::CanTakeInsertedLine(int row)
{
    TCalculator &calc = *Calculator;
    // The first row of a line group is accepted without asking CanInsertLineAt, because a line put
    // there lands in front of the group and does not split it. Blank and operator-only checks
    // apply to rows outside groups.
    if (Structure->IsLineGroupRow(row)) {
        // C4: the line group decides.
        if (!Structure->IsLineGroupStart(row) && !CanInsertLineAt(row))
            return RefuseInsert(QStringLiteral("Cannot insert a line at this point."));
    } else if (Rows->IsEntryBlank(row) || Rows->IsOperatorOnlyAt(row)) {
        return RefuseInsert(QStringLiteral("Type a number into the entry cell and complete the change by pressing "
                                           "the Enter key before inserting a line."));
    }
    // This also catches a focus line still marked as opened, even if its text is unchanged, so a
    // freshly inserted line must be completed before another goes in before it.
    if (LineTests().DiffersFromRememberedEntry(row))
        return RefuseInsert(QStringLiteral("Complete the entry number change by pressing the Enter key before "
                                           "inserting a line."));
    if (calc.Typing().IsAnnotationEditPending() || calc.Typing().IsTableColumnEditPending()) {
        // Leaving the cell completes its edit; the line is not inserted.
        SimKeys::KeyDown(VK_SHIFT);
        // Shift is held around the Tab so the focus steps backwards; without the matching KeyUp
        // the key would stay down for later input.
        SimKeys::PressKey(VK_TAB);
        SimKeys::KeyUp(VK_SHIFT);
        return false;
    }
    return true;
}

bool TStandardSeries::InsertLineInTape(int row)
{
    if (!CanTakeInsertedLine(row))
        return false;
    int at = row;
    // A total indicator on row 5 with its total on row 6 gives an insertion at row 5, so the pair
    // stays together.
    if (LineTests().IsTotalLine(row) && Structure->IsTotalIndicatorLine(row - 1))
        at = row - 1;
    else if (Structure->IsEmbeddedSeriesExternalTotalRow(row))
        at = Structure->FindPreviousRowWithCode(row, u'(').value_or(row);
    InsertBlankLineAt(at);
    return true;
}

bool TStandardSeries::InsertLineInCompletedEmbedded(int row)
{
    TCalculator &calc = *Calculator;
    // Looked up before any insertion, since a new row at or above the closing line would shift its
    // number.
    const TFoundRow close = Structure->FindEmbeddedSeriesEnd(row);
    if (Structure->IsEmbeddedSeriesStart(row)) {
        // The new line belongs to the containing series.
        InsertBlankLineAt(row);
        // The focus now stands in the containing series, whose decimal places, total type and trig
        // units can differ from those of the embedded one.
        calc.Hooks().NotifyDecimalPlacesChanged();
        calc.Hooks().NotifyTotalTypeChanged();
        calc.Hooks().NotifyTrigUnitsChanged();
        return true;
    }
    const TFoundRow total = close ? Structure->FindPreviousRowOutsideLineGroup(*close) : std::nullopt;
    // With the total on row 7, a line group on rows 8 to 9 and the closing line on row 10,
    // inserting at row 8 or row 10 puts a line after the total and so reopens the series.
    const bool reopens = Structure->IsEmbeddedSeriesEnd(row)
                         || (Structure->IsLineGroupStart(row) && total && *total == row - 1);
    if (reopens && close && total) {
        // The external total follows the closing line directly. It is unlinked and recalculated
        // while this row number still holds; the insertion below moves it down by one.
        const int external = *close + 1;
        UnlinkExternalTotal(external);
        Recalculate(external);
        calc.Recalc().RefreshTotalsAndLinks();
        StoreTotalValue(TotalType, RunningTotalBefore(row - 1));
        InsertSeriesRows(1, row);
        Calculator->Focus().MoveFocusQuietly(row);
        // The embedded state is set by hand here, where InsertBlankLineAt leaves it to SelectLine.
        // The bounds are read after the insertion so that they take in the new row, and
        // EmbeddedEnd sends the next keys to the handlers for an incomplete series.
        SetEmbeddedBounds(row);
        InEmbedded = true;
        EditingContext = TEditingContext::EmbeddedEnd;
        RememberedEntryText = GetEmptyEntryTemplate();
        calc.Typing().RefreshColumnsForRow(row);
        calc.NotifySeriesResult(row);
        return true;
    }
    if (Structure->IsLineGroupRow(row)) {
        if (!CanTakeInsertedLine(row))
            return false;
        InsertBlankLineAt(row);
        return true;
    }
    return InsertLineInTape(row);
}

// The order matters: SelectLine reads the row just inserted and clears the opened mark, so the
// remembered text and the mark are set after it. Marking the line earlier would lose the mark.
void TStandardSeries::InsertBlankLineAt(int at)
{
    TCalculator &calc = *Calculator;
    InsertSeriesRows(1, at);
    Calculator->Focus().MoveFocusQuietly(at);
    SelectLine(at);
    if (InEmbedded && EditingContext == TEditingContext::EmbeddedLine) {
        const TFoundRow close = Structure->FindEmbeddedSeriesEnd(at);
        if (close && Structure->FindPreviousRowOutsideLineGroup(*close) == at)
            EditingContext = TEditingContext::EmbeddedEnd;
    }
    // Replaces the text SelectLine took from the blank row, so later changes are measured against
    // the empty template, such as "+0.00" with two decimals and a point as separator.
    RememberedEntryText = GetEmptyEntryTemplate();
    calc.Typing().RefreshColumnsForRow(at);
    calc.NotifySeriesResult(at);
    // Until it is completed the new line holds no entry: Esc takes it away
    // and gives the focus back to the line it was inserted before.
    MarkFocusLineOpened(at + 1);
}
