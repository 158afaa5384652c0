// Row finders: walks over the rows that find where series, embedded series,
// line groups and total blocks begin and end. Each walk reads the cells as
// they are now; nothing is cached.
#include "qvCalObj.h"

// Answers where the series, embedded series, line group or total block of a row begins, ends and
// holds its result. NextWhere and PreviousWhere are the basic walks; other finders combine them
// with tests on the lines, and the larger finders build on the smaller ones. A row that is not
// found is std::nullopt, except in the finders that return a plain int, which give -1. A
// line-group row is often treated as the next row outside its group, so many finders resolve it
// before they look at its series.
template <class Test>
TFoundRow TTapeStructure::NextWhere(int row, int from, Test test) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    for (int r = from, last = m_rows.LastRow(); r <= last; ++r)
        if (test(r))
            return r;
    return std::nullopt;
}

// As in NextWhere, only row is checked, not from. The start may therefore lie one step beyond the
// tape, as row - 1 does for the first data row; the loop then tests nothing and the result is
// std::nullopt.
template <class Test>
TFoundRow TTapeStructure::PreviousWhere(int row, int from, Test test) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    for (int r = from, first = m_rows.FirstDataRow(); r >= first; --r)
        if (test(r))
            return r;
    return std::nullopt;
}

// With a line group on rows 4 to 6, each of these rows resolves to 7. A group that runs to the end
// of the tape has no such row and gives std::nullopt.
TFoundRow TTapeStructure::ResolveLineGroupRow(int row) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    if (!IsLineGroupRow(row))
        return row;
    return FindNextRowOutsideLineGroup(row);
}

// The search begins below the row, so a caller for whom the row itself may be the answer must test
// it first, as FindEmbeddedSeriesEnd does.
TFoundRow TTapeStructure::FindNextRowWithCode(int row, QChar c) const
{
    return NextWhere(row, row + 1, [&](int r) { return CodeBegins(r, c); });
}

TFoundRow TTapeStructure::FindPreviousRowWithCode(int row, QChar c) const
{
    return PreviousWhere(row, row - 1, [&](int r) { return CodeBegins(r, c); });
}

TFoundRow TTapeStructure::FindNextRowOutsideLineGroup(int row) const
{
    return NextWhere(row, row + 1, [&](int r) { return !IsLineGroupRow(r); });
}

TFoundRow TTapeStructure::FindPreviousRowOutsideLineGroup(int row) const
{
    return PreviousWhere(row, row - 1, [&](int r) { return !IsLineGroupRow(r); });
}

// Only the row above is tested, so an end line belongs to the series it closes. With end lines on
// rows 5 and 9, rows 6 to 9 all give 6.
TFoundRow TTapeStructure::FindSeriesStart(int row) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    const int first = m_rows.FirstDataRow();
    int r = row;
    while (r > first && !IsSeriesEndLine(r - 1))
        --r;
    return r;
}

// The row itself can be the answer. A last series that has no end line yet gives std::nullopt;
// FindSeriesLastRow covers that case.
TFoundRow TTapeStructure::FindSeriesEnd(int row) const
{
    return NextWhere(row, row, [&](int r) { return IsSeriesEndLine(r); });
}

// An open last series ends with the last row of the tape, so any valid row gets an answer.
TFoundRow TTapeStructure::FindSeriesLastRow(int row) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    if (const TFoundRow end = FindSeriesEnd(row))
        return end;
    return m_rows.LastRow();
}

TFoundRow TTapeStructure::FindNextSeriesStart(int row) const
{
    const TFoundRow last = FindSeriesLastRow(row);
    if (!last || *last == m_rows.LastRow())
        return std::nullopt;
    return *last + 1;
}

// Settings are kept on the closing line: the ")" row for an embedded series, the series end line
// otherwise. An open last series has no such row, so callers must handle std::nullopt.
TFoundRow TTapeStructure::FindSeriesSettingsRow(int row) const
{
    const TFoundRow r = ResolveLineGroupRow(row);
    if (!r)
        return std::nullopt;
    if (IsEmbeddedSeriesRow(*r)) {
        if (IsEmbeddedSeriesEnd(*r))
            return r;
        return FindEmbeddedSeriesEnd(*r);
    }
    return FindSeriesEnd(*r);
}

// The opening and closing lines count as rows of the embedded series. The row is tested first
// because the search for "(" begins above it.
TFoundRow TTapeStructure::FindEmbeddedSeriesStart(int row) const
{
    const TFoundRow r = ResolveLineGroupRow(row);
    if (!r || !IsEmbeddedSeriesRow(*r))
        return std::nullopt;
    if (IsEmbeddedSeriesStart(*r))
        return r;
    return FindPreviousRowWithCode(*r, u'(');
}

TFoundRow TTapeStructure::FindEmbeddedSeriesEnd(int row) const
{
    const TFoundRow r = ResolveLineGroupRow(row);
    if (!r || !IsEmbeddedSeriesRow(*r))
        return std::nullopt;
    if (IsEmbeddedSeriesEnd(*r))
        return r;
    return FindNextRowWithCode(*r, u')');
}

// The external total is the first row below the ")" line that is not in a line group, so a group
// in between is skipped.
TFoundRow TTapeStructure::FindExternalTotalRow(int row) const
{
    const TFoundRow end = FindEmbeddedSeriesEnd(row);
    return end ? FindNextRowOutsideLineGroup(*end) : std::nullopt;
}

TFoundRow TTapeStructure::FindFirstEmbeddedRow(int row) const
{
    if (GetSeriesTypeOfRow(row) != u"e")
        return std::nullopt;
    const TFoundRow start = FindEmbeddedSeriesStart(row);
    if (!start)
        return std::nullopt;
    // A line group may stand directly below the "(" line; its rows are passed over to reach the
    // first entry.
    const int first = *start + 1;
    if (!m_rows.IsValidRow(first))
        return std::nullopt;
    if (IsLineGroupRow(first))
        return FindNextRowOutsideLineGroup(first);
    return first;
}

// Steps back from the ")" line, so line groups above it are skipped, and an embedded series with
// nothing between its two boundary lines gives std::nullopt.
TFoundRow TTapeStructure::FindLastEmbeddedRow(int row) const
{
    const TFoundRow end = FindEmbeddedSeriesEnd(row);
    return end ? FindPreviousEmbeddedRow(*end) : std::nullopt;
}

TFoundRow TTapeStructure::FindEmbeddedTotalLine(int row) const
{
    const TFoundRow last = FindLastEmbeddedRow(row);
    if (last && IsTotalKindLine(*last))
        return last;
    return std::nullopt;
}

// Stays inside the embedded series: the ")" line is never returned, and asking from it gives
// std::nullopt. A line-group row must first prove that the row after its group is an embedded one.
TFoundRow TTapeStructure::FindNextEmbeddedRow(int row) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    TFoundRow next;
    if (IsLineGroupRow(row)) {
        next = FindNextRowOutsideLineGroup(row);
        if (!next || !IsEmbeddedSeriesRow(*next))
            return std::nullopt;
    } else {
        if (!IsEmbeddedSeriesRow(row) || IsEmbeddedSeriesEnd(row))
            return std::nullopt;
        next = FindNextRowOutsideLineGroup(row);
        if (!next)
            return std::nullopt;
    }
    if (IsEmbeddedSeriesEnd(*next))
        return std::nullopt;
    return next;
}

// The counterpart of FindNextEmbeddedRow, with the "(" line as the limit.
TFoundRow TTapeStructure::FindPreviousEmbeddedRow(int row) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    TFoundRow previous;
    if (IsLineGroupRow(row)) {
        previous = FindPreviousRowOutsideLineGroup(row);
        if (!previous || !IsEmbeddedSeriesRow(*previous))
            return std::nullopt;
    } else {
        if (!IsEmbeddedSeriesRow(row) || IsEmbeddedSeriesStart(row))
            return std::nullopt;
        previous = FindPreviousRowOutsideLineGroup(row);
        if (!previous)
            return std::nullopt;
    }
    if (IsEmbeddedSeriesStart(*previous))
        return std::nullopt;
    return previous;
}

TFoundRow TTapeStructure::FindLineGroupStart(int row) const
{
    if (!IsLineGroupRow(row))
        return std::nullopt;
    if (IsLineGroupStart(row))
        return row;
    return FindPreviousRowWithCode(row, u'<');
}

TFoundRow TTapeStructure::FindLineGroupEnd(int row) const
{
    if (!IsLineGroupRow(row))
        return std::nullopt;
    if (IsLineGroupEnd(row))
        return row;
    return FindNextRowWithCode(row, u'>');
}

// Rows of embedded series and line groups that are not top-level rows are stepped over without
// leaving the series.
TFoundRow TTapeStructure::FindNextEntryRow(int row) const
{
    if (!m_rows.IsValidRow(row) || row == m_rows.LastRow() || IsSeriesEndLine(row))
        return std::nullopt;
    for (int r = row + 1, last = m_rows.LastRow(); r <= last; ++r) {
        // This test comes before the one for the end line, because an end line can itself be a
        // top-level row of this series and is then the answer.
        if (IsTopLevelSeriesRow(r))
            return r;
        if (IsSeriesEndLine(r))
            return std::nullopt;
    }
    return std::nullopt;
}

TFoundRow TTapeStructure::FindPreviousEntryRow(int row) const
{
    if (!m_rows.IsValidRow(row) || row <= m_rows.FirstDataRow() || IsSeriesEndLine(row - 1))
        return std::nullopt;
    for (int r = row - 1, first = m_rows.FirstDataRow(); r >= first; --r) {
        // Here the end line is tested first: one met on the way up closes the series above and
        // must not be returned. With an end line on row 4, row 6 can give 5, but row 5 gives
        // std::nullopt.
        if (IsSeriesEndLine(r))
            return std::nullopt;
        if (IsTopLevelSeriesRow(r))
            return r;
    }
    return std::nullopt;
}

// Picks the walk that fits the row: out of a line group, within an embedded series, or along the
// top level. The closing line of an embedded series is refused for a group row too.
TFoundRow TTapeStructure::FindNextEntryRowInSeries(int row) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    if (IsLineGroupRow(row)) {
        const TFoundRow next = FindNextRowOutsideLineGroup(row);
        if (!next || IsEmbeddedSeriesEnd(*next))
            return std::nullopt;
        return next;
    }
    if (IsEmbeddedSeriesRow(row))
        return FindNextEmbeddedRow(row);
    return FindNextEntryRow(row);
}

TFoundRow TTapeStructure::FindPreviousEntryRowInSeries(int row) const
{
    if (!m_rows.IsValidRow(row))
        return std::nullopt;
    // Above a line group, both the end of the series before and the "(" line are limits, since
    // neither is an entry of the group's own series.
    if (IsLineGroupRow(row)) {
        const TFoundRow previous = FindPreviousRowOutsideLineGroup(row);
        if (!previous || IsSeriesEndLine(*previous) || IsEmbeddedSeriesStart(*previous))
            return std::nullopt;
        return previous;
    }
    if (IsEmbeddedSeriesRow(row))
        return FindPreviousEmbeddedRow(row);
    return FindPreviousEntryRow(row);
}

// The first row of a series may be a line-group or embedded row; the search then goes on to the
// first top-level row.
TFoundRow TTapeStructure::FindFirstEntryRow(int row) const
{
    const TFoundRow start = FindSeriesStart(row);
    if (!start)
        return std::nullopt;
    if (IsTopLevelSeriesRow(*start))
        return start;
    return FindNextEntryRow(*start);
}

TFoundRow TTapeStructure::FindFirstEntryRowOfSeries(int row) const
{
    if (GetSeriesTypeOfRow(row) == u"e")
        return FindFirstEmbeddedRow(row);
    return FindFirstEntryRow(row);
}

// When the last row is not a top-level one, the nearest entry row above it in the same series
// holds the result.
TFoundRow TTapeStructure::FindSeriesResultRow(int row) const
{
    const TFoundRow last = FindSeriesLastRow(row);
    if (!last)
        return std::nullopt;
    if (IsTopLevelSeriesRow(*last))
        return last;
    return FindPreviousEntryRow(*last);
}

// Unlike FindSeriesResultRow, this keeps to the embedded series when the row lies in one.
TFoundRow TTapeStructure::FindSeriesResultRowOfRow(int row) const
{
    const TFoundRow r = ResolveLineGroupRow(row);
    if (!r)
        return std::nullopt;
    if (IsEmbeddedSeriesRow(*r))
        return FindLastEmbeddedRow(*r);
    return FindSeriesResultRow(*r);
}

// Gives -1 when the row found is not a total line, so a series without a total is not mistaken for
// one that has it.
int TTapeStructure::FindTotalLineOfRow(int row) const
{
    int total = -1;
    if (IsInEmbeddedSeries(row)) {
        total = FindLastEmbeddedRow(row).value_or(-1);
    } else {
        const TFoundRow r = FindSeriesResultRow(row);
        if (!r)
            return -1;
        const TFoundRow p = FindPreviousEntryRow(*r);
        // Two kinds of row can stand below the real total: a zero total line, and a blank last row
        // of the tape. With a total on row 4 and a blank last row 5, the result row is 5 and the
        // total taken is 4.
        if (IsZeroTotalLine(*r)
            || (*r == m_rows.LastRow() && m_rows.IsEntryBlank(*r) && *r != m_rows.FirstDataRow() && p
                && IsTotalKindLine(*p)))
            total = p.value_or(-1);
        else
            total = *r;
    }
    return IsTotalKindLine(total) ? total : -1;
}

// Falls back by one series only: if the series starting at row 8 has no total, row 7, the end line
// of the series before, is asked, and -1 is final after that.
int TTapeStructure::FindRecallTotalLine(int row) const
{
    if (m_rows.IsTapeEmpty() || !m_rows.IsValidRow(row))
        return -1;
    if (const int total = FindTotalLineOfRow(row); total >= 0)
        return total;
    const TFoundRow start = FindSeriesStart(row);
    if (!start || *start <= m_rows.FirstDataRow())
        return -1;
    return FindTotalLineOfRow(*start - 1);
}

// An empty series type marks the standard series; other types give std::nullopt. A zero total line
// gives the entry row above it. The row returned is not tested for being a total line, as
// FindTotalLineOfRow does.
TFoundRow TTapeStructure::FindStandardSeriesTotalLine(int row) const
{
    const TFoundRow r = FindSeriesResultRow(row);
    if (!r || !m_rows.StypAt(*r).isEmpty())
        return std::nullopt;
    if (IsZeroTotalLine(*r))
        return FindPreviousEntryRow(*r);
    return r;
}

// The range runs from below the previous "}" to the block's own "}". With "}" on rows 10 and 20, a
// block row 18 gives 11 to 20; without an earlier one the range starts at the first data row.
std::optional<TRowRange> TTapeStructure::FindGrandTotalRange(int row) const
{
    if (!IsGrandTotalSeriesRow(row))
        return std::nullopt;
    const TFoundRow end = IsGrandTotalRangeEnd(row) ? row : FindNextRowWithCode(row, u'}');
    if (!end)
        return std::nullopt;
    const TFoundRow previous = FindPreviousRowWithCode(row, u'}');
    return TRowRange{previous ? *previous + 1 : m_rows.FirstDataRow(), *end};
}

std::optional<TRowRange> TTapeStructure::FindGroupTotalRange(int row) const
{
    if (!IsGroupTotalSeriesRow(row))
        return std::nullopt;
    const TFoundRow end = IsGroupTotalRangeEnd(row) ? row : FindNextRowWithCode(row, u']');
    if (!end)
        return std::nullopt;
    const int group = FindPreviousRowWithCode(row, u']').value_or(-1);
    const int grand = FindPreviousRowWithCode(row, u'}').value_or(-1);
    // Whichever closing line is nearer limits the group: with "]" on row 12 and "}" on row 9 the
    // range starts at 13. A missing one is -1 and loses the comparison.
    const int previous = std::max(group, grand);
    return TRowRange{previous >= 0 ? previous + 1 : m_rows.FirstDataRow(), *end};
}

TFoundRow TTapeStructure::FindGrandTotalLineFrom(int row) const
{
    return NextWhere(row, row, [&](int r) { return IsGrandTotalLine(r); });
}

TFoundRow TTapeStructure::FindTotalSeriesLineFrom(int row) const
{
    return NextWhere(row, row, [&](int r) { return IsGroupTotalLine(r) || IsGrandTotalLine(r); });
}

// The row itself is included, so a row that is a top series end line returns itself.
TFoundRow TTapeStructure::FindPreviousTopSeriesEnd(int row) const
{
    return PreviousWhere(row, row, [&](int r) { return IsTopSeriesEndLine(r); });
}

TFoundRow TTapeStructure::FindEmbeddedSeriesStartInRange(int first, int last) const
{
    // A range of one row gives std::nullopt, even if that row opens an embedded series.
    if (!m_rows.IsValidRow(first) || !m_rows.IsValidRow(last) || first >= last)
        return std::nullopt;
    for (int r = first; r <= last; ++r)
        if (IsEmbeddedSeriesStart(r))
            return r;
    return std::nullopt;
}

// Finds the run of neighbouring ordinary entry lines around the row that may change places. The
// last row of the tape stays outside it: with ordinary lines on rows 3 to 8 and 8 the last, both
// row 5 and row 8 give 3 to 7. The range can be a single row.
std::optional<TRowRange> TTapeStructure::FindSortableSegment(int row) const
{
    if (m_rows.LineCount() < 2 || !m_rows.IsValidRow(row))
        return std::nullopt;
    const QString styp = m_rows.StypAt(row);
    // Rows of group and grand total blocks are copies of other totals, so their order is not open
    // to sorting.
    if (styp == u"gro" || styp == u"groc" || styp == u"gra" || styp == u"grac")
        return std::nullopt;
    if (IsEmbeddedSeriesExternalTotalRow(row) || IsLineGroupRow(row) || IsBoundaryLine(row)
        || !IsOrdinaryEntryLine(row))
        return std::nullopt;
    if (row == m_rows.LastRow() && (!IsOrdinaryEntryLine(row - 1) || IsEmbeddedSeriesExternalTotalRow(row - 1)))
        return std::nullopt;
    if (IsLastLineOfEmbeddedSeries(row))
        return std::nullopt;
    // A line that feeds a line group stays where it is: moved, the group
    // would convert another number.
    const auto feedsLineGroup = [this](int r) { return IsLineGroupStart(r + 1); };
    if (feedsLineGroup(row))
        return std::nullopt;

    int top = row;
    // The walk up also stops below an external total, which has to stay behind its embedded
    // series.
    while (top > m_rows.FirstDataRow() && IsOrdinaryEntryLine(top - 1) && !IsEmbeddedSeriesExternalTotalRow(top - 1)
           && !feedsLineGroup(top - 1))
        --top;
    int bottom = row;
    if (row == m_rows.LastRow()) {
        bottom = row - 1;
        // If the line above the last row feeds a line group, top has stayed at the last row;
        // without this exit the range would end before it starts.
        if (feedsLineGroup(bottom))
            return std::nullopt;
    } else {
        while (bottom + 1 < m_rows.LastRow() && IsOrdinaryEntryLine(bottom + 1) && !feedsLineGroup(bottom + 1))
            ++bottom;
    }
    return TRowRange{top, bottom};
}

// --- Series of a row ------------------------------------------------------------

QString TTapeStructure::GetSeriesTypeOfRow(int row) const
{
    if (!m_rows.IsValidRow(row))
        return QStringLiteral("?");
    if (!IsLineGroupRow(row))
        return m_rows.StypAt(row);
    const TFoundRow next = FindNextRowOutsideLineGroup(row);
    if (!next)
        return QStringLiteral("?");
    // A line group directly above a "(" line stands outside that embedded series, so it takes the
    // type of the containing series. The next row is outside any line group, so the two type
    // functions do not call each other endlessly.
    if (IsEmbeddedSeriesStart(*next))
        return GetEffectiveSeriesType(*next);
    return m_rows.StypAt(*next);
}

// For an embedded series, the type comes from the next top-level row below in the same series; "?"
// means that there is none.
QString TTapeStructure::GetEffectiveSeriesType(int row) const
{
    if (!m_rows.IsValidRow(row))
        return QStringLiteral("?");
    const QString type = GetSeriesTypeOfRow(row);
    if (type != u"e")
        return type;
    const TFoundRow container = FindNextEntryRow(row);
    if (!container)
        return QStringLiteral("?");
    return m_rows.StypAt(*container);
}

// A row of a group or grand total block becomes the block's closing line:
// from the block's total line the row below it, from any other row the
// series settings row. Rows outside such blocks become -1.
void TTapeStructure::RedirectToBlockClosingLine(int &row) const
{
    // The argument is overwritten, so a caller that still needs the original row must keep a copy,
    // and must test for -1 before using the result.
    if (!IsGroupTotalSeriesRow(row) && !IsGrandTotalSeriesRow(row)) {
        row = -1;
        return;
    }
    if (IsGroupTotalLine(row) || IsGrandTotalLine(row)) {
        // A total line on the last row of the tape has no closing line below it and gives -1.
        row = m_rows.IsValidRow(row + 1) ? row + 1 : -1;
        return;
    }
    row = FindSeriesSettingsRow(row).value_or(-1);
}
