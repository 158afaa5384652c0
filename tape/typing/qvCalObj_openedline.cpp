// What Esc puts back where no remembered entry serves: a line that a key
// opened, or Insert Line inserted, inside the tape and that was never
// completed holds no entry yet, so Esc takes it away again rather than
// putting back a made-up one, and restoring its cell leaves it blank; an
// external total line on the last line keeps its operator and total, and
// a line being typed that a link fed keeps the linked value and its link.
#include "qvCalObj.h"

void TStandardSeries::MarkFocusLineOpened(int origin)
{
    if (!Calculator)
        return;
    m_openedRow = FocusRow();
    m_openedFrom = origin;
    m_openedLastRow = Rows->LastRow();
}

void TSeriesBase::ClearOpenedLine()
{
    m_openedRow = -1;
    m_openedFrom = -1;
    m_openedLastRow = -1;
}

bool TSeriesBase::IsFocusLineOpened() const
{
    if (!Calculator || m_openedRow < 0)
        return false;
    const int focus = FocusRow();
    // Rows added or taken since make the marks stale.
    return focus == m_openedRow && Rows->LastRow() == m_openedLastRow && m_openedFrom >= 0
           && (m_openedFrom < focus || m_openedFrom == focus + 1) && !Structure->IsLastRow(focus);
}

void TStandardSeries::RemoveOpenedLine()
{
    if (!IsFocusLineOpened())
        return;
    TCalculator &calc = *Calculator;
    const int row = m_openedRow;
    const int from = m_openedFrom;
    // A line inserted before its origin moves the origin up as it goes.
    const int origin = from > row ? from - 1 : from;
    ClearOpenedLine();
    Rows->SetCellText(Layout->EntriesColumn(), row, QString());
    Calculator->Focus().MoveFocusQuietly(from);
    calc.DeleteRows(1, row);
    if (origin != from)
        Calculator->Focus().MoveFocusQuietly(origin);
    Rows->RewriteLineNumbers(row);
    // A recalculation meanwhile counted the line into the series above it
    // (a total above it became a subtotal).
    if (row - 1 >= Rows->FirstDataRow())
        calc.Recalc().RecalculateSeriesAt(row - 1);
    calc.Hooks().NotifyLinkAnnotationsChanged();
    calc.SelectCurrentSeries(origin);
    calc.Typing().RefreshColumnsForRow(origin);
    calc.NotifySeriesResult(origin);
    // The deletion may have moved the focus onto the origin without a move
    // of its own to report it.
    calc.Hooks().NotifyLineNumberChanged(Rows->LineNumberOfRow(origin));
}

QString TStandardSeries::CompletedExternalTotalText(int row) const
{
    if (!Calculator || !Structure->IsEmbeddedSeriesExternalTotalRow(row))
        return QString();
    const TFoundRow total = Structure->FindPreviousRowOutsideLineGroup(row - 1);
    if (!total || !LineTests().IsTotalLine(*total))
        return QString();
    return ExternalTotalText(row, EntryText(*total));
}

QString TStandardSeries::PlacedLinkedValueText(int row) const
{
    if (!Calculator || row != FocusRow() || !Structure->IsLinkDestination(row))
        return QString();
    QString placed;
    if (Structure->IsLastRow(row))
        placed = Calculator->Typing().GetPendingEntryText();
    else if (EditingContext == TEditingContext::EmbeddedEnd)
        placed = EmbeddedTotalEntryText;
    return placed.trimmed().isEmpty() ? QString() : placed;
}
