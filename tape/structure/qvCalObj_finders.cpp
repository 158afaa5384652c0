// Row finders: walks over the rows that find where series, embedded series,
// line groups and total blocks begin and end. Each walk reads the cells as
// they are now; nothing is cached.
#include "qvCalObj.h"

namespace {
// Sets the result and answers whether it is a row.
bool Found(int &found, int row)
{
    found = row;
    return row >= 0;
}
} // namespace

bool TTapeStructure::ResolveLineGroupRow(int row, int &resolved) const
{
    resolved = row;
    if (!m_rows.IsValidRow(row))
        return false;
    return !IsLineGroupRow(row) || FindNextRowOutsideLineGroup(row, resolved);
}

bool TTapeStructure::FindNextRowWithCode(int row, QChar c, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    for (int r = row + 1; r <= m_rows.LastRow(); ++r)
        if (CodeBegins(r, c))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindPreviousRowWithCode(int row, QChar c, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    for (int r = row - 1; r >= m_rows.FirstDataRow(); --r)
        if (CodeBegins(r, c))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindNextRowOutsideLineGroup(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    for (int r = row + 1; r <= m_rows.LastRow(); ++r)
        if (!IsLineGroupRow(r))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindPreviousRowOutsideLineGroup(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    for (int r = row - 1; r >= m_rows.FirstDataRow(); --r)
        if (!IsLineGroupRow(r))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindSeriesStart(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    int r = row;
    while (r > m_rows.FirstDataRow() && !IsSeriesEndLine(r - 1))
        --r;
    return Found(found, r);
}

bool TTapeStructure::FindSeriesEnd(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    for (int r = row; r <= m_rows.LastRow(); ++r)
        if (IsSeriesEndLine(r))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindSeriesLastRow(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    if (FindSeriesEnd(row, found))
        return true;
    return Found(found, m_rows.LastRow());
}

bool TTapeStructure::FindNextSeriesStart(int row, int &found) const
{
    found = -1;
    int last = -1;
    if (!FindSeriesLastRow(row, last) || last == m_rows.LastRow())
        return false;
    return Found(found, last + 1);
}

bool TTapeStructure::FindSeriesSettingsRow(int row, int &found) const
{
    found = -1;
    int r = -1;
    if (!ResolveLineGroupRow(row, r))
        return false;
    if (IsEmbeddedSeriesRow(r)) {
        if (IsEmbeddedSeriesEnd(r))
            return Found(found, r);
        return FindEmbeddedSeriesEnd(r, found);
    }
    return FindSeriesEnd(r, found);
}

bool TTapeStructure::FindEmbeddedSeriesStart(int row, int &found) const
{
    found = -1;
    int r = -1;
    if (!ResolveLineGroupRow(row, r))
        return false;
    if (!IsEmbeddedSeriesRow(r))
        return false;
    if (IsEmbeddedSeriesStart(r))
        return Found(found, r);
    return FindPreviousRowWithCode(r, u'(', found);
}

bool TTapeStructure::FindEmbeddedSeriesEnd(int row, int &found) const
{
    found = -1;
    int r = -1;
    if (!ResolveLineGroupRow(row, r))
        return false;
    if (!IsEmbeddedSeriesRow(r))
        return false;
    if (IsEmbeddedSeriesEnd(r))
        return Found(found, r);
    return FindNextRowWithCode(r, u')', found);
}

bool TTapeStructure::FindExternalTotalRow(int row, int &found) const
{
    found = -1;
    int end = -1;
    return FindEmbeddedSeriesEnd(row, end) && FindNextRowOutsideLineGroup(end, found);
}

bool TTapeStructure::FindFirstEmbeddedRow(int row, int &found) const
{
    found = -1;
    int start = -1;
    if (GetSeriesTypeOfRow(row) != u"e" || !FindEmbeddedSeriesStart(row, start))
        return false;
    const int first = start + 1;
    if (!m_rows.IsValidRow(first))
        return false;
    if (IsLineGroupRow(first))
        return FindNextRowOutsideLineGroup(first, found);
    return Found(found, first);
}

bool TTapeStructure::FindLastEmbeddedRow(int row, int &found) const
{
    found = -1;
    int end = -1;
    return FindEmbeddedSeriesEnd(row, end) && FindPreviousEmbeddedRow(end, found);
}

bool TTapeStructure::FindEmbeddedTotalLine(int row, int &found) const
{
    int last = -1;
    if (FindLastEmbeddedRow(row, last) && IsTotalKindLine(last))
        return Found(found, last);
    found = -1;
    return false;
}

bool TTapeStructure::FindNextEmbeddedRow(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    int next = -1;
    if (IsLineGroupRow(row)) {
        if (!FindNextRowOutsideLineGroup(row, next) || !IsEmbeddedSeriesRow(next))
            return false;
    } else {
        if (!IsEmbeddedSeriesRow(row) || IsEmbeddedSeriesEnd(row) || !FindNextRowOutsideLineGroup(row, next))
            return false;
    }
    if (IsEmbeddedSeriesEnd(next))
        return false;
    return Found(found, next);
}

bool TTapeStructure::FindPreviousEmbeddedRow(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    int previous = -1;
    if (IsLineGroupRow(row)) {
        if (!FindPreviousRowOutsideLineGroup(row, previous) || !IsEmbeddedSeriesRow(previous))
            return false;
    } else {
        if (!IsEmbeddedSeriesRow(row) || IsEmbeddedSeriesStart(row)
            || !FindPreviousRowOutsideLineGroup(row, previous))
            return false;
    }
    if (IsEmbeddedSeriesStart(previous))
        return false;
    return Found(found, previous);
}

bool TTapeStructure::FindLineGroupStart(int row, int &found) const
{
    found = -1;
    if (!IsLineGroupRow(row))
        return false;
    if (IsLineGroupStart(row))
        return Found(found, row);
    return FindPreviousRowWithCode(row, u'<', found);
}

bool TTapeStructure::FindLineGroupEnd(int row, int &found) const
{
    found = -1;
    if (!IsLineGroupRow(row))
        return false;
    if (IsLineGroupEnd(row))
        return Found(found, row);
    return FindNextRowWithCode(row, u'>', found);
}

bool TTapeStructure::FindNextEntryRow(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row) || row == m_rows.LastRow() || IsSeriesEndLine(row))
        return false;
    for (int r = row + 1; r <= m_rows.LastRow(); ++r) {
        if (IsTopLevelSeriesRow(r))
            return Found(found, r);
        if (IsSeriesEndLine(r))
            return false;
    }
    return false;
}

bool TTapeStructure::FindPreviousEntryRow(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row) || row <= m_rows.FirstDataRow() || IsSeriesEndLine(row - 1))
        return false;
    for (int r = row - 1; r >= m_rows.FirstDataRow(); --r) {
        if (IsSeriesEndLine(r))
            return false;
        if (IsTopLevelSeriesRow(r))
            return Found(found, r);
    }
    return false;
}

bool TTapeStructure::FindNextEntryRowInSeries(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    if (IsLineGroupRow(row)) {
        int next = -1;
        if (!FindNextRowOutsideLineGroup(row, next) || IsEmbeddedSeriesEnd(next))
            return false;
        return Found(found, next);
    }
    if (IsEmbeddedSeriesRow(row))
        return FindNextEmbeddedRow(row, found);
    return FindNextEntryRow(row, found);
}

bool TTapeStructure::FindPreviousEntryRowInSeries(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    if (IsLineGroupRow(row)) {
        int previous = -1;
        if (!FindPreviousRowOutsideLineGroup(row, previous) || IsSeriesEndLine(previous)
            || IsEmbeddedSeriesStart(previous))
            return false;
        return Found(found, previous);
    }
    if (IsEmbeddedSeriesRow(row))
        return FindPreviousEmbeddedRow(row, found);
    return FindPreviousEntryRow(row, found);
}

bool TTapeStructure::FindFirstEntryRow(int row, int &found) const
{
    found = -1;
    int start = -1;
    if (!FindSeriesStart(row, start))
        return false;
    if (IsTopLevelSeriesRow(start))
        return Found(found, start);
    return FindNextEntryRow(start, found);
}

bool TTapeStructure::FindFirstEntryRowOfSeries(int row, int &found) const
{
    if (GetSeriesTypeOfRow(row) == u"e")
        return FindFirstEmbeddedRow(row, found);
    return FindFirstEntryRow(row, found);
}

bool TTapeStructure::FindSeriesResultRow(int row, int &found) const
{
    found = -1;
    int last = -1;
    if (!FindSeriesLastRow(row, last))
        return false;
    if (IsTopLevelSeriesRow(last))
        return Found(found, last);
    return FindPreviousEntryRow(last, found);
}

bool TTapeStructure::FindSeriesResultRowOfRow(int row, int &found) const
{
    found = -1;
    int r = -1;
    if (!ResolveLineGroupRow(row, r))
        return false;
    if (IsEmbeddedSeriesRow(r))
        return FindLastEmbeddedRow(r, found);
    return FindSeriesResultRow(r, found);
}

int TTapeStructure::FindTotalLineOfRow(int row) const
{
    int total = -1;
    if (IsInEmbeddedSeries(row)) {
        FindLastEmbeddedRow(row, total);
    } else {
        int r = -1;
        if (!FindSeriesResultRow(row, r))
            return -1;
        int p = -1;
        const bool hasPrevious = FindPreviousEntryRow(r, p);
        if (IsZeroTotalLine(r)
            || (r == m_rows.LastRow() && m_rows.IsEntryBlank(r) && r != m_rows.FirstDataRow() && hasPrevious
                && IsTotalKindLine(p)))
            total = p;
        else
            total = r;
    }
    return IsTotalKindLine(total) ? total : -1;
}

bool TTapeStructure::FindStandardSeriesTotalLine(int row, int &found) const
{
    found = -1;
    int r = -1;
    if (!FindSeriesResultRow(row, r) || !m_rows.StypAt(r).isEmpty())
        return false;
    if (IsZeroTotalLine(r))
        return FindPreviousEntryRow(r, found);
    return Found(found, r);
}

bool TTapeStructure::FindGrandTotalRange(int row, int &first, int &last) const
{
    first = -1;
    last = -1;
    if (!IsGrandTotalSeriesRow(row))
        return false;
    int end = row;
    if (!IsGrandTotalRangeEnd(row) && !FindNextRowWithCode(row, u'}', end))
        return false;
    int previous = -1;
    first = FindPreviousRowWithCode(row, u'}', previous) ? previous + 1 : m_rows.FirstDataRow();
    last = end;
    return true;
}

bool TTapeStructure::FindGroupTotalRange(int row, int &first, int &last) const
{
    first = -1;
    last = -1;
    if (!IsGroupTotalSeriesRow(row))
        return false;
    int end = row;
    if (!IsGroupTotalRangeEnd(row) && !FindNextRowWithCode(row, u']', end))
        return false;
    int group = -1;
    int grand = -1;
    FindPreviousRowWithCode(row, u']', group);
    FindPreviousRowWithCode(row, u'}', grand);
    const int previous = std::max(group, grand);
    first = previous >= 0 ? previous + 1 : m_rows.FirstDataRow();
    last = end;
    return true;
}

bool TTapeStructure::FindGrandTotalLineFrom(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    for (int r = row; r <= m_rows.LastRow(); ++r)
        if (IsGrandTotalLine(r))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindTotalSeriesLineFrom(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    for (int r = row; r <= m_rows.LastRow(); ++r)
        if (IsGroupTotalLine(r) || IsGrandTotalLine(r))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindPreviousTopSeriesEnd(int row, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(row))
        return false;
    for (int r = row; r >= m_rows.FirstDataRow(); --r)
        if (IsTopSeriesEndLine(r))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindEmbeddedSeriesStartInRange(int first, int last, int &found) const
{
    found = -1;
    if (!m_rows.IsValidRow(first) || !m_rows.IsValidRow(last) || first >= last)
        return false;
    for (int r = first; r <= last; ++r)
        if (IsEmbeddedSeriesStart(r))
            return Found(found, r);
    return false;
}

bool TTapeStructure::FindSortableSegment(int row, int &first, int &last) const
{
    first = -1;
    last = -1;
    if (m_rows.LineCount() < 2 || !m_rows.IsValidRow(row))
        return false;
    const QString styp = m_rows.StypAt(row);
    if (styp == u"gro" || styp == u"groc" || styp == u"gra" || styp == u"grac")
        return false;
    if (IsEmbeddedSeriesExternalTotalRow(row) || IsLineGroupRow(row) || IsBoundaryLine(row)
        || !IsOrdinaryEntryLine(row))
        return false;
    if (row == m_rows.LastRow() && (!IsOrdinaryEntryLine(row - 1) || IsEmbeddedSeriesExternalTotalRow(row - 1)))
        return false;
    if (IsLastLineOfEmbeddedSeries(row))
        return false;

    int top = row;
    while (top > m_rows.FirstDataRow() && IsOrdinaryEntryLine(top - 1) && !IsEmbeddedSeriesExternalTotalRow(top - 1))
        --top;
    int bottom = row;
    if (row == m_rows.LastRow()) {
        bottom = row - 1;
    } else {
        while (bottom + 1 < m_rows.LastRow() && IsOrdinaryEntryLine(bottom + 1))
            ++bottom;
    }
    first = top;
    last = bottom;
    return true;
}

// --- Series of a row ------------------------------------------------------------

QString TTapeStructure::GetSeriesTypeOfRow(int row) const
{
    if (!m_rows.IsValidRow(row))
        return QStringLiteral("?");
    if (!IsLineGroupRow(row))
        return m_rows.StypAt(row);
    int next = -1;
    if (!FindNextRowOutsideLineGroup(row, next))
        return QStringLiteral("?");
    if (IsEmbeddedSeriesStart(next))
        return GetEffectiveSeriesType(next);
    return m_rows.StypAt(next);
}

QString TTapeStructure::GetEffectiveSeriesType(int row) const
{
    if (!m_rows.IsValidRow(row))
        return QStringLiteral("?");
    const QString type = GetSeriesTypeOfRow(row);
    if (type != u"e")
        return type;
    int container = -1;
    if (!FindNextEntryRow(row, container))
        return QStringLiteral("?");
    return m_rows.StypAt(container);
}

// A row of a group or grand total block becomes the block's closing line:
// from the block's total line the row below it, from any other row the
// series settings row. Rows outside such blocks become -1.
void TTapeStructure::RedirectToBlockClosingLine(int &row) const
{
    if (!IsGroupTotalSeriesRow(row) && !IsGrandTotalSeriesRow(row)) {
        row = -1;
        return;
    }
    if (IsGroupTotalLine(row) || IsGrandTotalLine(row)) {
        row = m_rows.IsValidRow(row + 1) ? row + 1 : -1;
        return;
    }
    int settings = -1;
    FindSeriesSettingsRow(row, settings);
    row = settings;
}
