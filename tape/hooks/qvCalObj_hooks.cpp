// Firing the tape's event hooks. An unset hook is skipped; the queries then
// give their fallback.
#include "qvCalObj.h"

namespace {
// Runs the handler inside the notifying call and returns after it. It serves the hooks whose only
// argument is the calculator; a hook that takes a row, a letter or a text, or that gives an
// answer, is tested and called in its own method.
void Fire(const std::function<void(TCalculator &)> &hook, TCalculator &tape)
{
    // Calling an empty std::function throws std::bad_function_call, so each hook is tested before
    // its call.
    if (hook)
        hook(tape);
}
} // namespace

void TTapeHooks::NotifyEntryCompleted()
{
    Fire(OnEntryCompleted, m_calc);
}

void TTapeHooks::NotifyDataEntryOptionChanged()
{
    Fire(OnDataEntryOptionChanged, m_calc);
}

void TTapeHooks::NotifyDecimalPlacesChanged()
{
    Fire(OnDecimalPlacesChanged, m_calc);
}

int TTapeHooks::GetPendingLinkCount()
{
    return OnGetPendingLinkCount ? OnGetPendingLinkCount() : 0;
}

int TTapeHooks::GetLinkSourceCount()
{
    return OnGetLinkSourceCount ? OnGetLinkSourceCount() : 0;
}

int TTapeHooks::GetMaxTableDataColumns()
{
    return OnGetMaxTableDataColumns ? OnGetMaxTableDataColumns() : 20;
}

bool TTapeHooks::IsAuxiliaryTapeIdUsed(QChar letter)
{
    return OnIsAuxTapeIdUsed ? OnIsAuxTapeIdUsed(letter) : false;
}

void TTapeHooks::NotifyLineGroupsPending()
{
    Fire(OnLineGroupsPending, m_calc);
}

void TTapeHooks::NotifyLinkSourcesChanged()
{
    // The order matters: whatever the pending messages change is done before the handler looks at
    // the link sources.
    qvCalObj::ProcessPendingMessages();
    Fire(OnLinkSourcesChanged, m_calc);
}

void TTapeHooks::NotifyTotalsChanged()
{
    Fire(OnTotalsChanged, m_calc);
}

// The status is written before the hook fires, so a handler already finds the row marked. The
// handler gets the tape letter and the row, not the calculator.
void TTapeHooks::MarkLineGroupForRecalc(int row)
{
    // An invalid row is ignored altogether: no status is written and no hook fires.
    if (!m_rows.IsValidRow(row))
        return;
    m_rows.SetLineGroupStatus(QStringLiteral("R"), row);
    if (OnLineGroupRecalcNeeded)
        OnLineGroupRecalcNeeded(m_calc.TapeLetter(), row);
}

void TTapeHooks::NotifyLinkDestinationChanged(int row)
{
    if (OnLinkDestinationChanged)
        OnLinkDestinationChanged(m_calc, row);
}

void TTapeHooks::NotifyLinkSourceAnnotationEdited(int row)
{
    // The handler learns neither tape nor row, only the link command, which is read from the row
    // at the moment of firing.
    if (OnLinkSourceAnnotationEdited)
        OnLinkSourceAnnotationEdited(m_rows.GetLinkId(row));
}

void TTapeHooks::QueueLinkSourceChange(int row)
{
    if (OnLinkSourceChangeQueued)
        OnLinkSourceChangeQueued(m_rows.GetLinkId(row));
}

void TTapeHooks::NotifyAnnotationsColumnShown()
{
    Fire(OnAnnotationsColumnShown, m_calc);
}

void TTapeHooks::NotifyLineNumbersColumnShown()
{
    Fire(OnLineNumbersColumnShown, m_calc);
}

void TTapeHooks::NotifyLinksColumnShown()
{
    Fire(OnLinksColumnShown, m_calc);
}

void TTapeHooks::NotifyRunningTotalColumnShown()
{
    Fire(OnRunningTotalColumnShown, m_calc);
}

void TTapeHooks::NotifyTableColumnsColumnShown()
{
    Fire(OnTableColumnsColumnShown, m_calc);
}

void TTapeHooks::NotifyThousandthSeparatorsChanged()
{
    Fire(OnThousandthSeparatorsChanged, m_calc);
}

void TTapeHooks::NotifyThousandSeparatorsChanged()
{
    Fire(OnThousandSeparatorsChanged, m_calc);
}

void TTapeHooks::NotifyAnnotationEdited(int row)
{
    if (OnAnnotationEdited)
        OnAnnotationEdited(m_calc, row);
}

void TTapeHooks::NotifyTableColumnCellEdited(int row)
{
    if (OnTableColumnCellEdited)
        OnTableColumnCellEdited(m_calc, row);
}

void TTapeHooks::NotifyTapeCleared()
{
    Fire(OnTapeCleared, m_calc);
}

void TTapeHooks::NotifyLineCountChanged()
{
    Fire(OnLineCountChanged, m_calc);
}

void TTapeHooks::NotifyLineNumberChanged(int lineNumber)
{
    if (OnLineNumberChanged)
        OnLineNumberChanged(m_calc, lineNumber);
}

void TTapeHooks::NotifyTotalTypeChanged()
{
    Fire(OnTotalTypeChanged, m_calc);
}

void TTapeHooks::NotifyTrigUnitsChanged()
{
    Fire(OnTrigUnitsChanged, m_calc);
}

void TTapeHooks::NotifyLinkAnnotationsChanged()
{
    Fire(OnLinkAnnotationsChanged, m_calc);
}

void TTapeHooks::RefreshLinkDestinationsOfSeries(int firstEntryRow)
{
    if (OnRefreshLinkDestinations)
        OnRefreshLinkDestinations(m_calc, firstEntryRow);
}

void TCalculator::NotifySeriesResult(int row)
{
    // The result text is built only when a handler is set, so an unset hook costs no formatting.
    if (m_hooks->OnSeriesResult)
        m_hooks->OnSeriesResult(*this, GetSeriesResultText(row));
}

void TTapeHooks::MarkAllLineGroupsForRecalc()
{
    // LastRow() is asked again on each pass, because the handlers run inside this loop and may
    // change the rows.
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row) {
        // With line groups in rows 4 to 6 and 7 to 9, row 4 is marked and row 7 is not, because
        // row 6 ends a group. For the first data row the test looks at the row above the data, so
        // IsLineGroupEnd must accept that row.
        if (m_structure.IsLineGroupStart(row) && !m_structure.IsLineGroupEnd(row - 1))
            MarkLineGroupForRecalc(row);
    }
}
