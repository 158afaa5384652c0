// qvTotMgr: the total manager of a document. It tells a tape which series
// totals and group totals a group or grand total covers, remembers the
// tapes whose totals changed, and recalculates the group and grand totals
// those changes reach.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

class TCalculator;
class TStMediator;
class TTapeTotalInfoList;
class TTotalSeriesContentList;

class TTotalManager {
public:
    // Registers "TotalMgr_DetermineTotalSeriesContent" and
    // "TotalMgr_RecordSeriesTotalStatusChange" on the document mediator
    // (not owned; nullptr for none).
    explicit TTotalManager(TStMediator *mediator);
    ~TTotalManager();
    TTotalManager(const TTotalManager &) = delete;
    TTotalManager &operator=(const TTotalManager &) = delete;

    // Fills content with the totals a group ("gro") or grand ("gra") total
    // standing at row covers; false (and an empty list) when it covers
    // none. Sorts totals by tape letter and row.
    static bool BuildTotalSeriesContent(int row, const QString &kind, TTotalSeriesContentList &content,
                                        TTapeTotalInfoList &totals, const QString &displayState);
    // The indexes into totals (row order) of the single-line group and
    // grand totals that the statuses of the list make due.
    static std::vector<int> SelectTotalsToRecalculate(const TTapeTotalInfoList &totals);

    void RecordSeriesTotalStatusChange(QChar tapeLetter);
    const QStringList &PendingTapes() const { return m_pending; }
    // The tape hook after an edit was recalculated: works off the pending
    // tapes. A call while it runs leaves the work to the running one.
    void RecalculateChangedTotals();

private:
    TCalculator *FindTapeById(QChar letter) const;

    TStMediator *m_mediator;
    QStringList m_pending;
    bool m_running = false;
};
