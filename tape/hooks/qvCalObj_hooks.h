// The event hooks of a tape and their firing. The document sets the hooks
// when it creates the tape; each has at most one handler, and an unset hook
// is skipped (the queries then answer 0 pending links, 0 link sources, 20
// table data columns and "not in use").
#pragma once

#include "qvCalObj_part.h"

#include <QChar>
#include <QString>
#include <functional>

class TTapeHooks : public TTapePart {
public:
    explicit TTapeHooks(TCalculator &calc) : TTapePart(calc) {}

    // Declared in the order the tape declares them.
    std::function<void(TCalculator &)> OnEntryCompleted;
    std::function<void(TCalculator &)> OnDataEntryOptionChanged;
    std::function<void(TCalculator &)> OnDecimalPlacesChanged;
    std::function<int()> OnGetPendingLinkCount;
    // The link sources of the document that pass a value on.
    std::function<int()> OnGetLinkSourceCount;
    std::function<int()> OnGetMaxTableDataColumns;
    std::function<bool(QChar letter)> OnIsAuxTapeIdUsed;
    std::function<void(TCalculator &)> OnLineGroupsPending;
    std::function<void(TCalculator &)> OnLinkSourcesChanged;
    std::function<void(TCalculator &)> OnTotalsChanged;
    std::function<void(QChar tapeLetter, int row)> OnLineGroupRecalcNeeded;
    std::function<void(TCalculator &, int row)> OnLinkDestinationChanged;
    std::function<void(const QString &linkCommand)> OnLinkSourceAnnotationEdited;
    std::function<void(const QString &linkCommand)> OnLinkSourceChangeQueued;
    std::function<void(TCalculator &)> OnAnnotationsColumnShown;
    std::function<void(TCalculator &)> OnLineNumbersColumnShown;
    std::function<void(TCalculator &)> OnLinksColumnShown;
    std::function<void(TCalculator &)> OnRunningTotalColumnShown;
    std::function<void(TCalculator &)> OnTableColumnsColumnShown;
    std::function<void(TCalculator &)> OnThousandthSeparatorsChanged;
    std::function<void(TCalculator &)> OnThousandSeparatorsChanged;
    std::function<void(TCalculator &, int row)> OnAnnotationEdited;
    std::function<void(TCalculator &, int row)> OnTableColumnCellEdited;
    std::function<void(TCalculator &)> OnTapeCleared;
    std::function<void(TCalculator &)> OnLineCountChanged;
    std::function<void(TCalculator &, int lineNumber)> OnLineNumberChanged;
    std::function<void(TCalculator &)> OnTotalTypeChanged;
    std::function<void(TCalculator &)> OnTrigUnitsChanged;
    std::function<void(TCalculator &)> OnLinkAnnotationsChanged;
    std::function<void(TCalculator &, int firstEntryRow)> OnRefreshLinkDestinations;
    std::function<void(TCalculator &, const QString &resultText)> OnSeriesResult;

    // Firing operations.
    void NotifyEntryCompleted();
    void NotifyDataEntryOptionChanged();
    void NotifyDecimalPlacesChanged();
    int GetPendingLinkCount();
    int GetLinkSourceCount();
    int GetMaxTableDataColumns();
    bool IsAuxiliaryTapeIdUsed(QChar letter);
    void NotifyLineGroupsPending();
    // Lets pending messages run first.
    void NotifyLinkSourcesChanged();
    void NotifyTotalsChanged();
    // Sets the row's LGSF to "R" (also without a handler), then fires.
    void MarkLineGroupForRecalc(int row);
    void NotifyLinkDestinationChanged(int row);
    // Fire with the row's link command.
    void NotifyLinkSourceAnnotationEdited(int row);
    void QueueLinkSourceChange(int row);
    void NotifyAnnotationsColumnShown();
    void NotifyLineNumbersColumnShown();
    void NotifyLinksColumnShown();
    void NotifyRunningTotalColumnShown();
    void NotifyTableColumnsColumnShown();
    void NotifyThousandthSeparatorsChanged();
    void NotifyThousandSeparatorsChanged();
    void NotifyAnnotationEdited(int row);
    void NotifyTableColumnCellEdited(int row);
    void NotifyTapeCleared();
    void NotifyLineCountChanged();
    void NotifyLineNumberChanged(int lineNumber);
    void NotifyTotalTypeChanged();
    void NotifyTrigUnitsChanged();
    void NotifyLinkAnnotationsChanged();
    void RefreshLinkDestinationsOfSeries(int firstEntryRow);
    // Marks every line group for recomputing whose "<" line does not
    // directly follow a ">" line.
    void MarkAllLineGroupsForRecalc();
};
