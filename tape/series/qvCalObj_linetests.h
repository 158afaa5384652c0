// The line tests of a series kind: the kind of a line, its place among its
// neighbours and what its entry holds. Rows outside the grid answer false.
#pragma once

#include <QString>

class TSeriesBase;

class TSeriesLineTests {
public:
    explicit TSeriesLineTests(TSeriesBase &series) : m_series(series) {}
    TSeriesLineTests(const TSeriesLineTests &) = delete;
    TSeriesLineTests &operator=(const TSeriesLineTests &) = delete;

    bool IsEntryLine(int row) const;
    bool IsTotalLine(int row) const;
    bool IsOwnSeriesRow(int row) const;
    bool IsStatisticsGroupRow(int row) const;
    bool IsPreviousEntryTotal(int row) const;
    bool IsNextLineDependent(int row) const;
    bool IsLineAfterIndicatorDependent(int row) const;
    bool IsEntryBeforeDependentLine(int row) const;
    bool IsBoundToFixedPreviousEntry(int row) const;
    bool HasPreviousNonTotalEntry(int row) const;
    bool IsLastEntryBeforeIndicator(int row) const;
    bool EntryStartsWithMultiplicativeOperatorAt(int row) const;
    bool IsOperatorOnly(int row) const;
    bool EntryFunctionLacksArguments(int row) const;
    bool EntryHasFunctionAt(int row) const;
    bool EntryIsParenthesisedAt(int row) const;
    bool EntryHasCompleteLinkFunctionAt(int row) const;
    bool EntryHasNonLinkFunctionAt(int row) const;
    bool DiffersFromRememberedEntry(int row) const;
    bool IsEmbeddedTotalChanged() const;
    bool IsEnterKeyStartPosition() const;

private:
    // Shared row test of the entry-based line tests: a non-empty entry.
    bool NonEmptyEntryAt(int row, QString &text) const;

    TSeriesBase &m_series;
};
