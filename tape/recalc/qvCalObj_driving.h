#pragma once

#include "qvCalObj_part.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// Recalculation driving of a tape: every series, the series at a row, the
// linked group and grand totals, and the refresh of totals and links that
// follows.
class TTapeRecalc : public TTapePart {
public:
    explicit TTapeRecalc(TCalculator &calc) : TTapePart(calc) {}

    // Every series of the tape, from the first line, then totals and links
    // refreshed. A series whose type has no rule object (a damaged file)
    // is skipped. A tape of one line is left alone.
    void RecalculateAllSeries();
    // The series that holds the row; its result is reported when the row
    // lies in the edit range of the current series.
    void RecalculateSeriesAt(int row);
    // The series around the embedded series that holds the row, which takes
    // the value of its external total line, then totals and links; nothing
    // when that line is the tape's last, where typing goes on.
    void RecalculateAroundEmbeddedSeries(int row);
    // The itemised group and grand totals whose content follows series
    // totals marked changed (TLSF), walked from the bottom of the tape up.
    void RecalculateLinkedTotals();
    // Rebuilds one group or grand total series from the total manager's
    // content; false for an item that is no group or grand total line.
    bool RecalculateTotalSeriesFromInfo(const TTapeTotalInfoListItem &item, TTapeTotalInfoList &totals);
    // The current group or grand total series takes its total again.
    void RefreshTotalSeries();
    // Selects the focus row's series again and reports its settings.
    void ReselectCurrentSeries();
    // Linked totals, link sources, the total manager and the line groups,
    // in that order; gathered recalculation messages are posted for show.
    // Link changes still pending after a round that settled none of them
    // are reported as a gathered message.
    void RefreshTotalsAndLinks();
    // The itemised group and grand totals that list the total line at the
    // row take its new value: a series total's group total and grand total
    // below it, a group total's grand total itemised by groups. Single-line
    // ones are the total manager's.
    void FollowChangedTotal(int row);
    // Marks the row for the total manager (an existing mark stays) and
    // tells it this tape changed; only when the manager listens.
    void RecordTotalStatusChange(const QString &status, int row);
    // Tape questions.
    bool AreSeriesEntriesValidAt(int row);
    // False at the first ordinary entry line whose entry is not valid, a
    // blank last line excepted.
    bool AreAllTapeEntriesValid();
    // The line numbers of every ordinary entry line whose entry is not
    // valid, from the top, as AreAllTapeEntriesValid walks them; the last
    // line, where typing goes on, and lines that hold no number (empty or
    // only an operator, which recalculation leaves alone) are left out.
    std::vector<int> InvalidEntryLines();

    // The series' check of the entry text on the row; inside a query scope
    // each row, series and trig units are checked once.
    bool IsEntryTextValid(TSeriesBase &series, int row, const QString &text, bool trigDegrees);

    // While one is open the entry checks above answer once each (the series
    // one once per row): for a run of questions that edits nothing, such as
    // filling a menu record. Scopes nest.
    class TQueryScope {
    public:
        explicit TQueryScope(TTapeRecalc &recalc);
        ~TQueryScope();
        TQueryScope(const TQueryScope &) = delete;
        TQueryScope &operator=(const TQueryScope &) = delete;

    private:
        TTapeRecalc &m_recalc;
    };

private:
    bool CheckAllTapeEntries();
    // Calls invalid with the row of each ordinary entry line whose entry
    // is not valid, from the top, until it answers false; true when there
    // was none.
    bool WalkInvalidEntries(const std::function<bool(int row)> &invalid);
    // The row's entry is blank or, for its series, only an operator.
    bool HoldsNoNumber(int row);

    int m_queryScopes = 0;
    std::optional<bool> m_allEntriesValid;
    std::map<int, bool> m_seriesEntriesValid;
    struct TEntryCheck {
        const TSeriesBase *Series = nullptr;
        bool Degrees = false;
        bool Valid = false;
    };
    std::vector<TEntryCheck> m_entryChecks; // by row
};
