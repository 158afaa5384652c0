// Firing the tape's event hooks. An unset hook is skipped; the queries then
// give their fallback.
#include "qvCalObj.h"

namespace {
void Fire(const std::function<void(TCalculator &)> &hook, TCalculator &tape)
{
    if (hook)
        hook(tape);
}
} // namespace

void TCalculator::NotifyEntryCompleted()
{
    Fire(OnEntryCompleted, *this);
}

void TCalculator::NotifyDataEntryOptionChanged()
{
    Fire(OnDataEntryOptionChanged, *this);
}

void TCalculator::NotifyDecimalPlacesChanged()
{
    Fire(OnDecimalPlacesChanged, *this);
}

int TCalculator::GetPendingLinkCount()
{
    return OnGetPendingLinkCount ? OnGetPendingLinkCount() : 0;
}

int TCalculator::GetMaxTableDataColumns()
{
    return OnGetMaxTableDataColumns ? OnGetMaxTableDataColumns() : 20;
}

bool TCalculator::IsAuxiliaryTapeIdUsed(QChar letter)
{
    return OnIsAuxTapeIdUsed ? OnIsAuxTapeIdUsed(letter) : false;
}

void TCalculator::NotifyLineGroupsPending()
{
    Fire(OnLineGroupsPending, *this);
}

void TCalculator::NotifyLinkSourcesChanged()
{
    qvCalObj::ProcessPendingMessages();
    Fire(OnLinkSourcesChanged, *this);
}

void TCalculator::NotifyTotalsChanged()
{
    Fire(OnTotalsChanged, *this);
}

void TCalculator::MarkLineGroupForRecalc(int row)
{
    if (!m_rows.IsValidRow(row))
        return;
    m_rows.SetLineGroupStatus(QStringLiteral("R"), row);
    if (OnLineGroupRecalcNeeded)
        OnLineGroupRecalcNeeded(TapeLetter(), row);
}

void TCalculator::NotifyLinkDestinationChanged(int row)
{
    if (OnLinkDestinationChanged)
        OnLinkDestinationChanged(*this, row);
}

void TCalculator::NotifyLinkSourceAnnotationEdited(int row)
{
    if (OnLinkSourceAnnotationEdited)
        OnLinkSourceAnnotationEdited(m_rows.GetLinkId(row));
}

void TCalculator::QueueLinkSourceChange(int row)
{
    if (OnLinkSourceChangeQueued)
        OnLinkSourceChangeQueued(m_rows.GetLinkId(row));
}

void TCalculator::NotifyAnnotationsColumnShown()
{
    Fire(OnAnnotationsColumnShown, *this);
}

void TCalculator::NotifyLineNumbersColumnShown()
{
    Fire(OnLineNumbersColumnShown, *this);
}

void TCalculator::NotifyLinksColumnShown()
{
    Fire(OnLinksColumnShown, *this);
}

void TCalculator::NotifyRunningTotalColumnShown()
{
    Fire(OnRunningTotalColumnShown, *this);
}

void TCalculator::NotifyTableColumnsColumnShown()
{
    Fire(OnTableColumnsColumnShown, *this);
}

void TCalculator::NotifyThousandthSeparatorsChanged()
{
    Fire(OnThousandthSeparatorsChanged, *this);
}

void TCalculator::NotifyThousandSeparatorsChanged()
{
    Fire(OnThousandSeparatorsChanged, *this);
}

void TCalculator::NotifyAnnotationEdited(int row)
{
    if (OnAnnotationEdited)
        OnAnnotationEdited(*this, row);
}

void TCalculator::NotifyTableColumnCellEdited(int row)
{
    if (OnTableColumnCellEdited)
        OnTableColumnCellEdited(*this, row);
}

void TCalculator::NotifyTapeCleared()
{
    Fire(OnTapeCleared, *this);
}

void TCalculator::NotifyLineCountChanged()
{
    Fire(OnLineCountChanged, *this);
}

void TCalculator::NotifyLineNumberChanged(int lineNumber)
{
    if (OnLineNumberChanged)
        OnLineNumberChanged(*this, lineNumber);
}

void TCalculator::NotifyTotalTypeChanged()
{
    Fire(OnTotalTypeChanged, *this);
}

void TCalculator::NotifyTrigUnitsChanged()
{
    Fire(OnTrigUnitsChanged, *this);
}

void TCalculator::NotifyLinkAnnotationsChanged()
{
    Fire(OnLinkAnnotationsChanged, *this);
}

void TCalculator::RefreshLinkDestinationsOfSeries(int firstEntryRow)
{
    if (OnRefreshLinkDestinations)
        OnRefreshLinkDestinations(*this, firstEntryRow);
}

void TCalculator::NotifySeriesResult(int row)
{
    if (OnSeriesResult)
        OnSeriesResult(*this, GetSeriesResultText(row));
}

void TCalculator::MarkAllLineGroupsForRecalc()
{
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row) {
        if (m_structure.IsLineGroupStart(row) && !m_structure.IsLineGroupEnd(row - 1))
            MarkLineGroupForRecalc(row);
    }
}
