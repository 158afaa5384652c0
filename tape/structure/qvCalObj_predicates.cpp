// Row predicates and character predicates: questions about one row, read
// from its line code and its STYP property.
#include "qvCalObj.h"

#include "qvGloCon.h"

#include <algorithm>

namespace {
// Each set is matched against the first character of a line code, so the rest of the code does not
// matter to these tests.
constexpr QStringView BoundaryChars = u"()[]{}<>";
constexpr QStringView LeadingBoundaryChars = u"([{<";
constexpr QStringView BlockOpeningChars = u"[{<";
constexpr QStringView TrailingBoundaryChars = u")]}>";
constexpr QStringView SeriesBoundaryChars = u"()[]{}";
// The embedded series' ")" is missing here, so closing an embedded series does not end the series
// around it; ClosingChars is the same set with ")" added.
constexpr QStringView SeriesEndChars = u"Z]}";
constexpr QStringView ClosingChars = u"Z)]}";
constexpr QStringView OrdinaryEntryChars = u" hbd";
// "=" and "Z" are not total kinds, which is why IsSeriesTotaled has to ask for the zero total by
// itself.
constexpr QStringView TotalKindChars = u"TSHBDgG";
} // namespace

// --- Helpers ------------------------------------------------------------------

bool TTapeStructure::CodeBegins(int row, QChar c) const
{
    // A null character matches nothing, not even a row whose own code character is null.
    return !c.isNull() && m_rows.GetLineCodeChar(row) == c;
}

bool TTapeStructure::CodeBeginsWithOneOf(int row, QStringView chars) const
{
    const QChar first = m_rows.GetLineCodeChar(row);
    // The sets are a few characters long: a plain loop beats a search.
    return !first.isNull() && std::find(chars.cbegin(), chars.cend(), first) != chars.cend();
}

// A line group reuses codes of ordinary lines, such as "=", so the Kind tests also look at the
// row's STYP. A "=" row with STYP "lgst" fails here and is a line-group rule line instead.
bool TTapeStructure::KindBegins(int row, QChar c) const
{
    return CodeBegins(row, c) && !IsLineGroupRow(row);
}

bool TTapeStructure::KindBeginsWithOneOf(int row, QStringView chars) const
{
    return CodeBeginsWithOneOf(row, chars) && !IsLineGroupRow(row);
}

bool TTapeStructure::NextOutsideIs(int row, QChar c) const
{
    const TFoundRow next = FindNextRowOutsideLineGroup(row);
    return next && CodeBegins(*next, c);
}

// --- Line-code predicates -------------------------------------------------------

bool TTapeStructure::IsBoundaryLine(int row) const
{
    return CodeBeginsWithOneOf(row, BoundaryChars);
}

bool TTapeStructure::IsLeadingBoundaryLine(int row) const
{
    return CodeBeginsWithOneOf(row, LeadingBoundaryChars);
}

// Differs from IsLeadingBoundaryLine only in leaving out "(", the start of an embedded series.
bool TTapeStructure::IsBlockOpeningLine(int row) const
{
    return CodeBeginsWithOneOf(row, BlockOpeningChars);
}

bool TTapeStructure::IsTrailingBoundaryLine(int row) const
{
    return CodeBeginsWithOneOf(row, TrailingBoundaryChars);
}

bool TTapeStructure::IsSeriesBoundaryLine(int row) const
{
    return KindBeginsWithOneOf(row, SeriesBoundaryChars);
}

bool TTapeStructure::IsSeriesEndLine(int row) const
{
    return KindBeginsWithOneOf(row, SeriesEndChars);
}

bool TTapeStructure::IsClosingLine(int row) const
{
    return KindBeginsWithOneOf(row, ClosingChars);
}

// A "Z" line ends a top series only with an empty STYP, while "]" and "}" count whatever STYP they
// carry, line-group types aside. A "Z" line of type "gro" is therefore a series end but not a top
// series end.
bool TTapeStructure::IsTopSeriesEndLine(int row) const
{
    if (!IsSeriesEndLine(row))
        return false;
    return !CodeBegins(row, u'Z') || m_rows.StypAt(row).isEmpty();
}

bool TTapeStructure::IsZeroTotalLine(int row) const
{
    return KindBegins(row, u'Z');
}

bool TTapeStructure::IsOrdinaryEntryLine(int row) const
{
    return KindBeginsWithOneOf(row, OrdinaryEntryChars);
}

bool TTapeStructure::IsTotalKindLine(int row) const
{
    return KindBeginsWithOneOf(row, TotalKindChars);
}

bool TTapeStructure::IsTotalIndicatorLine(int row) const
{
    return KindBegins(row, u'=');
}

bool TTapeStructure::IsLineGroupRuleLine(int row) const
{
    return IsLineGroupRow(row) && CodeBegins(row, u'=');
}

bool TTapeStructure::IsGroupTotalLine(int row) const
{
    return IsGroupTotalSeriesRow(row) && CodeBegins(row, u'g');
}

bool TTapeStructure::IsGrandTotalLine(int row) const
{
    return IsGrandTotalSeriesRow(row) && CodeBegins(row, u'G');
}

bool TTapeStructure::IsFinalTotalLine(int row) const
{
    if (!IsTotalKindLine(row) || IsInEmbeddedSeries(row))
        return false;
    // The row directly above is read, without skipping line groups. Group and grand total lines
    // need no "=" line above them.
    return IsTotalIndicatorLine(row - 1) || IsGroupTotalLine(row) || IsGrandTotalLine(row);
}

// --- STYP predicates ------------------------------------------------------------

bool TTapeStructure::IsEmbeddedSeriesRow(int row) const
{
    return m_rows.IsValidRow(row) && m_rows.StypAt(row) == u"e";
}

bool TTapeStructure::IsGroupTotalSeriesRow(int row) const
{
    return m_rows.IsValidRow(row) && m_rows.StypAt(row) == u"gro";
}

bool TTapeStructure::IsGrandTotalSeriesRow(int row) const
{
    return m_rows.IsValidRow(row) && m_rows.StypAt(row) == u"gra";
}

bool TTapeStructure::IsGroupTotalVariantRow(int row) const
{
    return m_rows.IsValidRow(row) && m_rows.StypAt(row) == u"groc";
}

bool TTapeStructure::IsGrandTotalVariantRow(int row) const
{
    return m_rows.IsValidRow(row) && m_rows.StypAt(row) == u"grac";
}

// Standard series have an empty STYP, so the validity test must come first: an empty answer for a
// row outside the grid would otherwise pass as standard.
bool TTapeStructure::IsStandardSeriesRow(int row) const
{
    return m_rows.IsValidRow(row) && m_rows.StypAt(row).isEmpty();
}

// Every STYP that begins with "lg" counts, so a statistics row with "lgst" is a line-group row
// too. A row without parameters is not one.
bool TTapeStructure::IsLineGroupRow(int row) const
{
    const TCalcParams *params = m_rows.ParamsAt(row);
    return params && params->SeriesType().startsWith(QLatin1StringView("lg"));
}

bool TTapeStructure::IsStatisticsGroupRow(int row) const
{
    return m_rows.IsValidRow(row) && m_rows.StypAt(row) == u"lgst";
}

bool TTapeStructure::IsStatisticsGroupBoundary(int row) const
{
    return IsStatisticsGroupRow(row) && IsBoundaryLine(row);
}

// --- Position and structure predicates ------------------------------------------

bool TTapeStructure::IsSeriesFirstRow(int row) const
{
    // Looks only at the row directly above, so a line group between the series end and this row
    // makes the answer false; FollowsSeriesEnd looks past the group.
    return m_rows.IsValidRow(row) && (row == m_rows.FirstDataRow() || IsSeriesEndLine(row - 1));
}

// With "Z" in row 5 and a line group in rows 6 to 8, row 9 follows a series end here but is not a
// series first row. With nothing above, the row counts as following one.
bool TTapeStructure::FollowsSeriesEnd(int row) const
{
    if (!m_rows.IsValidRow(row) || IsLineGroupRow(row))
        return false;
    const TFoundRow previous = FindPreviousRowOutsideLineGroup(row);
    return !previous || IsSeriesEndLine(*previous);
}

// Zero total lines and the inner rows of group and grand total blocks count as top level; boundary
// lines do not, not even the "[" and "]" of such a block.
bool TTapeStructure::IsTopLevelSeriesRow(int row) const
{
    if (row < m_rows.FirstDataRow() || !m_rows.IsValidRow(row) || IsBoundaryLine(row))
        return false;
    const QString styp = m_rows.StypAt(row);
    return styp != u"e" && !styp.startsWith(QLatin1StringView("lg"));
}

bool TTapeStructure::IsEmbeddedSeriesExternalTotalRow(int row) const
{
    return m_rows.IsValidRow(row) && row > m_rows.FirstDataRow() && IsEmbeddedSeriesEnd(row - 1);
}

bool TTapeStructure::IsInEmbeddedSeries(int row) const
{
    if (IsEmbeddedSeriesRow(row))
        return true;
    // Line-group rows carry their own "lg" type, so the plain STYP test misses groups inside an
    // embedded series; the surrounding type is asked for them.
    return IsLineGroupRow(row) && GetSeriesTypeOfRow(row) == u"e";
}

bool TTapeStructure::IsFirstEmbeddedEntryLine(int row) const
{
    if (!IsEmbeddedSeriesRow(row) || IsEmbeddedSeriesStart(row))
        return false;
    const TFoundRow previous = FindPreviousRowOutsideLineGroup(row);
    return previous && IsEmbeddedSeriesStart(*previous);
}

bool TTapeStructure::IsLastLineOfEmbeddedSeries(int row) const
{
    if (!IsEmbeddedSeriesRow(row) || IsEmbeddedSeriesEnd(row))
        return false;
    return NextOutsideIs(row, u')');
}

// No STYP is checked: a total-kind line counts when the next row outside line groups is ")".
bool TTapeStructure::IsEmbeddedTotalLine(int row) const
{
    if (!m_rows.IsValidRow(row) || row == m_rows.FirstDataRow() || !IsTotalKindLine(row))
        return false;
    return NextOutsideIs(row, u')');
}

// Needs the three rows "(", blank entry and ")" to be direct neighbours; a line group between them
// makes the answer false.
bool TTapeStructure::IsEmptyEmbeddedSeriesLine(int row) const
{
    return IsEmbeddedSeriesRow(row) && IsEmbeddedSeriesStart(row - 1) && IsEmbeddedSeriesEnd(row + 1)
           && m_rows.IsEntryBlank(row);
}

// Walks upward until some row settles whether an entry stands before this one in the series: a
// series end or an opening line means no, another top-level row means yes.
bool TTapeStructure::IsFirstEntryOfSeries(int row) const
{
    if (!IsTopLevelSeriesRow(row) || !IsOrdinaryEntryLine(row))
        return false;
    if (row == m_rows.FirstDataRow())
        return true;
    const TFoundRow p = FindPreviousRowOutsideLineGroup(row);
    // This test must precede the top-level test: a "Z" line is itself a top-level row and would
    // otherwise be taken for an earlier entry of the same series.
    if (!p || IsSeriesEndLine(*p))
        return true;
    if (IsTopLevelSeriesRow(*p))
        return false;
    if (IsLeadingBoundaryLine(*p))
        return true;
    // p closes an embedded series or a line group: look before that
    // embedded series.
    const TFoundRow q = FindPreviousRowWithCode(row, u'(');
    if (!q)
        return false;
    // Example with first data row 1: an embedded series in rows 1 to 5 makes row 6 the first
    // entry, as "(" is that first row. With an entry in row 1 and "(" in row 2, the row before "("
    // is top level and the answer is false.
    if (*q == m_rows.FirstDataRow())
        return true;
    const TFoundRow before = FindPreviousRowOutsideLineGroup(*q);
    if (!before || IsSeriesEndLine(*before))
        return true;
    if (!IsTopLevelSeriesRow(*before))
        return IsLeadingBoundaryLine(*before);
    return false;
}

bool TTapeStructure::IsFirstEntryLine(int row) const
{
    if (!m_rows.IsValidRow(row) || IsLineGroupRow(row))
        return false;
    return IsTopLevelSeriesRow(row) ? IsFirstEntryOfSeries(row) : IsFirstEmbeddedEntryLine(row);
}

bool TTapeStructure::IsInLastSeries(int row) const
{
    if (!m_rows.IsValidRow(row) || IsInEmbeddedSeries(row))
        return false;
    // An empty finder result compares unequal to any row number, so no series found means false.
    return FindSeriesLastRow(row) == m_rows.LastRow();
}

bool TTapeStructure::IsTopRowInLastSeries(int row) const
{
    return IsTopLevelSeriesRow(row) && FindSeriesLastRow(row) == m_rows.LastRow();
}

// Accepts exactly four rows: entry, rule, total, zero total. From start 4 the last row must be 7,
// the total stands in 6, and row 5 is not checked itself. A zero total on the tape's last row must
// also have a blank entry.
bool TTapeStructure::IsOneEntrySeries(int row) const
{
    const TFoundRow start = FindSeriesStart(row);
    const TFoundRow last = FindSeriesLastRow(row);
    if (!start || !last)
        return false;
    const int s = *start;
    const int z = *last;
    return z == s + 3 && IsOrdinaryEntryLine(s) && IsTotalKindLine(z - 1)
           && (z != m_rows.LastRow() || m_rows.IsEntryBlank(z)) && IsZeroTotalLine(z);
}

bool TTapeStructure::FollowsTotalLine(int row) const
{
    const TFoundRow previous = FindPreviousEntryRowInSeries(row);
    return previous && IsTotalKindLine(*previous);
}

bool TTapeStructure::IsEntryBeforeTotalBlock(int row) const
{
    if (!IsOrdinaryEntryLine(row))
        return false;
    const TFoundRow rule = FindNextEntryRowInSeries(row);
    if (!rule || !IsTotalIndicatorLine(*rule))
        return false;
    const TFoundRow total = FindNextEntryRowInSeries(*rule);
    if (!total || !IsTotalKindLine(*total))
        return false;
    const TFoundRow zero = FindNextEntryRowInSeries(*total);
    return zero && IsZeroTotalLine(*zero);
}

// Inside a statistics group the boundary lines qualify, and so do lines whose whole code is a
// single space, except the one directly above a "=" line.
bool TTapeStructure::IsClearableStatisticsLine(int row) const
{
    if (!IsStatisticsGroupRow(row))
        return false;
    if (IsBoundaryLine(row))
        return true;
    return m_rows.GetLineCode(row + 1) != u"=" && m_rows.GetLineCode(row) == u" ";
}

// --- Link and table-column predicates ---------------------------------------------

bool TTapeStructure::IsLinkSource(int row) const
{
    const QString command = m_rows.GetLinkId(row);
    return qvCalObj::IsLinkCommand(command) && qvCalObj::GetLinkCommandKind(command) == u'S';
}

bool TTapeStructure::IsLinkDestination(int row) const
{
    const QString command = m_rows.GetLinkId(row);
    return qvCalObj::IsLinkCommand(command) && qvCalObj::GetLinkCommandKind(command) == u'D';
}

bool TTapeStructure::IsPermanentLinkAt(int row) const
{
    const QString command = m_rows.GetLinkId(row);
    return qvCalObj::IsLinkCommand(command) && qvCalObj::IsPermanentLink(command);
}

bool TTapeStructure::HasTableColumnAt(int row) const
{
    return !m_rows.GetTableColumnId(row).isEmpty();
}

// --- Character and text predicates ---------------------------------------------

bool TTapeStructure::IsTotalKindChar(QChar c)
{
    return !c.isNull() && TotalKindChars.contains(c);
}

// Accepts a lone total character or one followed by "(": "T" and "T(2)" pass, "T2" does not. The
// size test keeps at(1) within the text.
bool TTapeStructure::IsTotalCodeText(const QString &text)
{
    if (text.isEmpty() || !IsTotalKindChar(text.at(0)))
        return false;
    return text.size() == 1 || text.at(1) == u'(';
}

bool TTapeStructure::IsOperatorChar(QChar c)
{
    return c == u'+' || c == u'-' || IsMultiplicativeOperatorChar(c);
}

bool TTapeStructure::IsMultiplicativeOperatorChar(QChar c)
{
    return c == u'X' || c == u'R' || c == u'P' || c == qvGloCon::DivideOperChar();
}

bool TTapeStructure::IsFractionChar(QChar c)
{
    return c == qvGloCon::FractionLeaderChar() || c == qvGloCon::FractionBarChar;
}

bool TTapeStructure::IsTotalTypeCode(const QString &code)
{
    return code == u"DE" || code == u"T2" || code == u"T3" || code == u"SC";
}

// --- Tape questions -----------------------------------------------------------------

bool TTapeStructure::IsSeriesTotaled(int row) const
{
    const TFoundRow r = FindSeriesResultRowOfRow(row);
    if (!r)
        return false;
    if (IsZeroTotalLine(*r))
        return true;
    // The tape's last line may be an empty line waiting under a finished total, so the row above
    // it decides. The first data row is left out because no entry stands above it.
    if (IsLastRow(*r) && m_rows.IsEntryBlank(*r) && !IsFirstRow(*r)) {
        const TFoundRow above = FindPreviousRowOutsideLineGroup(*r);
        if (above && IsTotalKindLine(*above))
            return true;
    }
    return IsTotalKindLine(*r);
}

bool TTapeStructure::IsTapeEndClosed() const
{
    const int last = m_rows.LastRow();
    if (!m_rows.IsValidRow(last) || !m_rows.IsEntryBlank(last) || IsFirstRow(last))
        return false;
    const int above = last - 1;
    // A zero total or closing bracket directly above settles it; otherwise the series must end in
    // a total. The first-row test before this keeps last - 1 among the data rows.
    if (IsZeroTotalLine(above) || IsGroupTotalRangeEnd(above) || IsGrandTotalRangeEnd(above))
        return true;
    return IsSeriesTotaled(last);
}

bool TTapeStructure::SeriesContainsEmbedded(int row) const
{
    if (!m_rows.IsValidRow(row))
        return false;
    if (IsEmbeddedSeriesRow(row))
        return true;
    const TFoundRow first = FindSeriesStart(row);
    const TFoundRow last = FindSeriesLastRow(row);
    if (!first || !last)
        return false;
    for (int r = *first; r <= *last; ++r)
        if (IsEmbeddedSeriesRow(r))
            return true;
    return false;
}

bool TTapeStructure::SeriesContainsLineGroup(int row) const
{
    if (!m_rows.IsValidRow(row))
        return false;
    if (IsLineGroupRow(row))
        return true;
    const TFoundRow first = FindFirstEntryRowOfSeries(row);
    const TFoundRow last = FindSeriesLastRow(row);
    if (!first || !last)
        return false;
    for (int r = *first; r <= *last; ++r)
        if (IsLineGroupRow(r))
            return true;
    return false;
}

bool TTapeStructure::HasStatisticsGroupAfter(int row) const
{
    if (!m_rows.IsValidRow(row) || IsHeadingRow(row) || IsLastRow(row) || !IsLineGroupRow(row + 1))
        return false;
    // The scan stops at the first row outside line groups, so several groups standing one after
    // another are searched as one run.
    for (int r = row + 1; r <= m_rows.LastRow() && IsLineGroupRow(r); ++r)
        if (IsStatisticsGroupRow(r))
            return true;
    return false;
}

bool TTapeStructure::HasStatisticsGroupBefore(int row) const
{
    if (!m_rows.IsValidRow(row) || IsHeadingRow(row) || IsFirstRow(row) || !IsLineGroupRow(row - 1))
        return false;
    for (int r = row - 1; r >= m_rows.FirstDataRow() && IsLineGroupRow(r); --r)
        if (IsStatisticsGroupRow(r))
            return true;
    return false;
}

bool TTapeStructure::IsLastLineAfterStatistics(int row) const
{
    // A first line could not be closed by a zero total, and what went into
    // the new series' first line would start it once more without end.
    return IsLastRow(row) && HasStatisticsGroupBefore(row) && !IsFirstEntryLine(row);
}

// An empty type and "grac" are compatible, an empty type and "e" are not; an embedded or
// line-group type matches only itself.
bool TTapeStructure::AreSeriesTypesCompatible(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    auto standardOrTotal = [](const QString &t) {
        return t.isEmpty() || t == u"gro" || t == u"groc" || t == u"gra" || t == u"grac";
    };
    return standardOrTotal(a) && standardOrTotal(b);
}
