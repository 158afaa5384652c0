// The read-only structure of a tape: the row predicates and finders that
// tell, from the line codes and the STYP property alone, where series,
// embedded series, group and grand total blocks and line groups begin and
// end. Pure functions of the grid's content; nothing is cached.
//
// Operations that take a row accept any index: outside the grid they answer
// false, and finders find nothing.
#pragma once

#include "qvCalObj_rowcells.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// The row a finder found; empty when there is none.
using TFoundRow = std::optional<int>;

// The first and last row of a run of rows.
struct TRowRange {
    int First = -1;
    int Last = -1;
};

class TTapeStructure {
public:
    explicit TTapeStructure(const TTapeRows &rows) : m_rows(rows) {}
    TTapeStructure(const TTapeStructure &) = delete;
    TTapeStructure &operator=(const TTapeStructure &) = delete;

    // ======================================================================
    // Line-code predicates

    bool IsEmbeddedSeriesStart(int row) const { return CodeBegins(row, u'('); }
    bool IsEmbeddedSeriesEnd(int row) const { return CodeBegins(row, u')'); }
    bool IsLineGroupStart(int row) const { return CodeBegins(row, u'<'); }
    bool IsLineGroupEnd(int row) const { return CodeBegins(row, u'>'); }
    bool IsGroupTotalRangeStart(int row) const { return CodeBegins(row, u'['); }
    bool IsGroupTotalRangeEnd(int row) const { return CodeBegins(row, u']'); }
    bool IsGrandTotalRangeStart(int row) const { return CodeBegins(row, u'{'); }
    bool IsGrandTotalRangeEnd(int row) const { return CodeBegins(row, u'}'); }
    bool IsBoundaryLine(int row) const;
    bool IsLeadingBoundaryLine(int row) const;
    bool IsBlockOpeningLine(int row) const;
    bool IsTrailingBoundaryLine(int row) const;
    bool IsSeriesBoundaryLine(int row) const;
    bool IsSeriesEndLine(int row) const;
    bool IsClosingLine(int row) const;
    bool IsTopSeriesEndLine(int row) const;
    bool IsZeroTotalLine(int row) const;
    bool IsZeroTotalRow(int row) const { return IsZeroTotalLine(row); }
    bool IsOrdinaryEntryLine(int row) const;
    bool IsTotalKindLine(int row) const;
    bool IsTotalIndicatorLine(int row) const;
    bool IsTotalCodeLine(int row) const { return CodeBegins(row, u'T'); }
    bool IsLineGroupRuleLine(int row) const;
    bool IsGroupTotalLine(int row) const;
    bool IsGrandTotalLine(int row) const;
    // A total-kind line outside embedded series that follows a "=" line, or
    // a group or grand total line.
    bool IsFinalTotalLine(int row) const;

    // ======================================================================
    // STYP predicates

    bool IsEmbeddedSeriesRow(int row) const;
    bool IsGroupTotalSeriesRow(int row) const;
    bool IsGrandTotalSeriesRow(int row) const;
    bool IsGroupTotalVariantRow(int row) const;
    bool IsGrandTotalVariantRow(int row) const;
    bool IsStandardSeriesRow(int row) const;
    bool IsLineGroupRow(int row) const;
    bool IsStatisticsGroupRow(int row) const;
    bool IsStatisticsGroupBoundary(int row) const;

    // ======================================================================
    // Position and structure predicates

    bool IsHeadingRow(int row) const { return row == 0 && m_rows.IsValidRow(row); }
    bool IsFirstRow(int row) const { return m_rows.IsValidRow(row) && row == m_rows.FirstDataRow(); }
    bool IsLastRow(int row) const { return m_rows.IsValidRow(row) && row == m_rows.LastRow(); }
    bool IsSeriesFirstRow(int row) const;
    bool FollowsSeriesEnd(int row) const;
    bool IsTopLevelSeriesRow(int row) const;
    bool IsEmbeddedSeriesExternalTotalRow(int row) const;
    bool IsInEmbeddedSeries(int row) const;
    bool IsFirstEmbeddedEntryLine(int row) const;
    bool IsLastLineOfEmbeddedSeries(int row) const;
    bool IsEmbeddedTotalLine(int row) const;
    bool IsEmptyEmbeddedSeriesLine(int row) const;
    bool IsFirstEntryOfSeries(int row) const;
    bool IsFirstEntryLine(int row) const;
    bool IsInLastSeries(int row) const;
    bool IsTopRowInLastSeries(int row) const;
    bool IsOneEntrySeries(int row) const;
    bool FollowsTotalLine(int row) const;
    bool IsEntryBeforeTotalBlock(int row) const;
    bool IsClearableStatisticsLine(int row) const;

    // Link and table-column predicates
    bool IsLinkSource(int row) const;
    bool IsLinkDestination(int row) const;
    bool IsPermanentLinkAt(int row) const;
    bool HasTableColumnAt(int row) const;
    bool FocusHasTableColumn() const { return HasTableColumnAt(m_rows.Grid().Row()); }

    // ======================================================================
    // Tape questions

    // The row's series ends in a total (or a zero total, or the blank last
    // line after a total).
    bool IsSeriesTotaled(int row) const;
    // The blank last line begins a new series: the one above is closed.
    bool IsTapeEndClosed() const;
    bool SeriesContainsEmbedded(int row) const;
    bool SeriesContainsLineGroup(int row) const;
    // A statistics line group directly follows / precedes the row.
    bool HasStatisticsGroupAfter(int row) const;
    bool HasStatisticsGroupBefore(int row) const;
    // The tape's last line right after a statistics group, still in the
    // series the group closes: what goes there starts a new series.
    bool IsLastLineAfterStatistics(int row) const;
    // Equal, or both standard or total series types.
    static bool AreSeriesTypesCompatible(const QString &a, const QString &b);

    // ======================================================================
    // Character and text predicates

    static bool IsTotalKindChar(QChar c);
    static bool IsTotalCodeText(const QString &text);
    static bool IsOperatorChar(QChar c);
    static bool IsMultiplicativeOperatorChar(QChar c);
    // A text that begins with X, the divide character, R or P.
    static bool IsMultiplicativeEntryText(const QString &text)
    {
        return !text.isEmpty() && IsMultiplicativeOperatorChar(text.at(0));
    }
    static bool IsFractionChar(QChar c);
    static bool IsMinusChar(QChar c) { return c == u'-'; }
    static bool IsTotalTypeCode(const QString &code);
    static bool IsTrigUnitsChar(QChar c) { return c == u'R' || c == u'D'; }

    // ======================================================================
    // Finders

    TFoundRow FindNextRowWithCode(int row, QChar c) const;
    TFoundRow FindPreviousRowWithCode(int row, QChar c) const;
    TFoundRow FindNextRowOutsideLineGroup(int row) const;
    TFoundRow FindPreviousRowOutsideLineGroup(int row) const;
    TFoundRow FindSeriesStart(int row) const;
    TFoundRow FindSeriesEnd(int row) const;
    TFoundRow FindSeriesLastRow(int row) const;
    TFoundRow FindNextSeriesStart(int row) const;
    TFoundRow FindSeriesSettingsRow(int row) const;
    TFoundRow FindEmbeddedSeriesStart(int row) const;
    TFoundRow FindEmbeddedSeriesEnd(int row) const;
    TFoundRow FindExternalTotalRow(int row) const;
    TFoundRow FindFirstEmbeddedRow(int row) const;
    TFoundRow FindLastEmbeddedRow(int row) const;
    TFoundRow FindEmbeddedTotalLine(int row) const;
    TFoundRow FindNextEmbeddedRow(int row) const;
    TFoundRow FindPreviousEmbeddedRow(int row) const;
    TFoundRow FindLineGroupStart(int row) const;
    TFoundRow FindLineGroupEnd(int row) const;
    TFoundRow FindNextEntryRow(int row) const;
    TFoundRow FindPreviousEntryRow(int row) const;
    TFoundRow FindNextEntryRowInSeries(int row) const;
    TFoundRow FindPreviousEntryRowInSeries(int row) const;
    TFoundRow FindFirstEntryRow(int row) const;
    TFoundRow FindFirstEntryRowOfSeries(int row) const;
    TFoundRow FindSeriesResultRow(int row) const;
    TFoundRow FindSeriesResultRowOfRow(int row) const;
    // The series' closing total line; -1 when it has none.
    int FindTotalLineOfRow(int row) const;
    // The total a recall takes from a tape whose focus stands at the row:
    // the closing total line of the row's series, or, where the row stands
    // in the open series at the tape's end (on its empty last line, where a
    // file or Ctrl+End leaves the focus), that of the last closed series
    // above it; -1 when there is none.
    int FindRecallTotalLine(int row) const;
    TFoundRow FindStandardSeriesTotalLine(int row) const;
    std::optional<TRowRange> FindGrandTotalRange(int row) const;
    std::optional<TRowRange> FindGroupTotalRange(int row) const;
    TFoundRow FindGrandTotalLineFrom(int row) const;
    TFoundRow FindTotalSeriesLineFrom(int row) const;
    TFoundRow FindPreviousTopSeriesEnd(int row) const;
    TFoundRow FindEmbeddedSeriesStartInRange(int first, int last) const;
    // The run of plain entry lines around a row, the line being typed at
    // the tape's end excluded; a line that feeds a line group (the line
    // right above its "<" line) ends the run and belongs to none.
    std::optional<TRowRange> FindSortableSegment(int row) const;
    // A valid row, or for a line-group row the first row after its group;
    // none when there is none.
    TFoundRow ResolveLineGroupRow(int row) const;
    // A group or grand total block's total line, or another row of the
    // block, moved to the block's closing line where TSD and TSDS live.
    void RedirectToBlockClosingLine(int &row) const;

    // STYP of the row; a line-group row takes the STYP of the next row
    // outside line groups (the type of the series before an embedded
    // series' "(" line). "?" outside the grid.
    QString GetSeriesTypeOfRow(int row) const;
    // The type of the top-level series that holds the row: empty, "gro" or
    // "gra"; "?" outside any series.
    QString GetEffectiveSeriesType(int row) const;

    // The row's line code begins with the character / one of the
    // characters (line-group rows included).
    bool CodeBegins(int row, QChar c) const;
    bool CodeBeginsWithOneOf(int row, QStringView chars) const;

private:
    // The first row from `from` on / back for which the test holds; none
    // when the row is outside the grid.
    template <class Test>
    TFoundRow NextWhere(int row, int from, Test test) const;
    template <class Test>
    TFoundRow PreviousWhere(int row, int from, Test test) const;
    // Line-code tests that are false for line-group rows.
    bool KindBegins(int row, QChar c) const;
    bool KindBeginsWithOneOf(int row, QStringView chars) const;
    bool NextOutsideIs(int row, QChar c) const;

    const TTapeRows &m_rows;
};
