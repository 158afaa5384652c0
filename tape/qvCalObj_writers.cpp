// Standard series: the focus-line rules of typing, and the writers of
// total, zero total and running-total texts.
#include "qvCalObj.h"
#include "qvCalObj_series.h"

bool TSeriesBase::FocusedCellTakesTyping()
{
    if (!Calculator)
        return false;
    const int row = FocusRow();
    if (Calculator->IsLineGroupRow(row))
        return Calculator->IsEditableLineGroupRow(row);
    return Calculator->IsStandardSeriesRow(row) && Calculator->GetLineCodeChar(row) == u' ';
}

bool TSeriesBase::IsFocusedEntryChanged()
{
    if (!Calculator || !IsCurrent())
        return false;
    const int row = FocusRow();
    return !Calculator->IsLastRow(row) && Calculator->GetEntryText(row) != RememberedEntryText;
}
