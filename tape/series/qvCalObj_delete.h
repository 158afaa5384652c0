// Deleting lines of a standard series, by where the focus line stands: a
// top-level line, a total pair, a zero total line, a line of an embedded
// series, and what every deletion ends with.
#pragma once

class TStandardSeries;

class TSeriesDeletion {
public:
    explicit TSeriesDeletion(TStandardSeries &series) : m_series(series) {}
    TSeriesDeletion(const TSeriesDeletion &) = delete;
    TSeriesDeletion &operator=(const TSeriesDeletion &) = delete;

    // The line's entry must follow a total pair (X, divide, P, R, or a
    // function still lacking an argument).
    bool NeedsTotalBefore(int row) const;
    // Deletes the rows [first, end) with the focus moved off them quietly.
    void DeleteRowSpan(int first, int end);
    void SelectWithNotifications(int row);
    bool DeleteTopLevelLine(int row);
    bool DeleteTopLevelTotalPair(int row);
    bool DeleteTopLevelEntryLine(int row);
    // Joins the series before and after a zero total line.
    bool DeleteZeroTotalLine(int row);
    bool DeleteEmbeddedTypingLine(int row);
    bool DeleteEmbeddedLine(int row);
    // The row's cells, every line number and the link texts written again
    // once lines went.
    void RefreshRowAndNumbers(int row);
    void FinishEmbeddedDeletion();
    bool EmptyFocusEmbeddedSeries(bool forCut);
    // What every deletion ends with, by the focus line: the total pair a
    // multiplicative line after it needs put back, the series recalculated,
    // totals and links refreshed, the line selected again.
    void FinishDeletion();

private:
    TStandardSeries &m_series;
};
