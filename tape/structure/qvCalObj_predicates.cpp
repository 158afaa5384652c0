// Row predicates and character predicates: questions about one row, read
// from its line code and its STYP property.
#include "qvCalObj.h"

#include "qvGloCon.h"

namespace {
constexpr QStringView BoundaryChars = u"()[]{}<>";
constexpr QStringView LeadingBoundaryChars = u"([{<";
constexpr QStringView BlockOpeningChars = u"[{<";
constexpr QStringView TrailingBoundaryChars = u")]}>";
constexpr QStringView SeriesBoundaryChars = u"()[]{}";
constexpr QStringView SeriesEndChars = u"Z]}";
constexpr QStringView ClosingChars = u"Z)]}";
constexpr QStringView OrdinaryEntryChars = u" hbd";
constexpr QStringView TotalKindChars = u"TSHBDgG";
} // namespace

// --- Helpers ------------------------------------------------------------------

bool TCalculator::CodeBegins(int row, QChar c) const
{
    return !c.isNull() && GetLineCodeChar(row) == c;
}

bool TCalculator::CodeBeginsWithOneOf(int row, QStringView chars) const
{
    const QChar first = GetLineCodeChar(row);
    return !first.isNull() && chars.contains(first);
}

bool TCalculator::KindBegins(int row, QChar c) const
{
    return CodeBegins(row, c) && !IsLineGroupRow(row);
}

bool TCalculator::KindBeginsWithOneOf(int row, QStringView chars) const
{
    return CodeBeginsWithOneOf(row, chars) && !IsLineGroupRow(row);
}

bool TCalculator::NextOutsideIs(int row, QChar c) const
{
    int next = -1;
    return FindNextRowOutsideLineGroup(row, next) && CodeBegins(next, c);
}

// --- Line-code predicates -------------------------------------------------------

bool TCalculator::IsBoundaryLine(int row) const
{
    return CodeBeginsWithOneOf(row, BoundaryChars);
}

bool TCalculator::IsLeadingBoundaryLine(int row) const
{
    return CodeBeginsWithOneOf(row, LeadingBoundaryChars);
}

bool TCalculator::IsBlockOpeningLine(int row) const
{
    return CodeBeginsWithOneOf(row, BlockOpeningChars);
}

bool TCalculator::IsTrailingBoundaryLine(int row) const
{
    return CodeBeginsWithOneOf(row, TrailingBoundaryChars);
}

bool TCalculator::IsSeriesBoundaryLine(int row) const
{
    return KindBeginsWithOneOf(row, SeriesBoundaryChars);
}

bool TCalculator::IsSeriesEndLine(int row) const
{
    return KindBeginsWithOneOf(row, SeriesEndChars);
}

bool TCalculator::IsClosingLine(int row) const
{
    return KindBeginsWithOneOf(row, ClosingChars);
}

bool TCalculator::IsTopSeriesEndLine(int row) const
{
    if (!IsSeriesEndLine(row))
        return false;
    return !CodeBegins(row, u'Z') || StypAt(row).isEmpty();
}

bool TCalculator::IsZeroTotalLine(int row) const
{
    return KindBegins(row, u'Z');
}

bool TCalculator::IsOrdinaryEntryLine(int row) const
{
    return KindBeginsWithOneOf(row, OrdinaryEntryChars);
}

bool TCalculator::IsTotalKindLine(int row) const
{
    return KindBeginsWithOneOf(row, TotalKindChars);
}

bool TCalculator::IsTotalIndicatorLine(int row) const
{
    return KindBegins(row, u'=');
}

bool TCalculator::IsLineGroupRuleLine(int row) const
{
    return IsLineGroupRow(row) && CodeBegins(row, u'=');
}

bool TCalculator::IsGroupTotalLine(int row) const
{
    return IsGroupTotalSeriesRow(row) && CodeBegins(row, u'g');
}

bool TCalculator::IsGrandTotalLine(int row) const
{
    return IsGrandTotalSeriesRow(row) && CodeBegins(row, u'G');
}

bool TCalculator::IsFinalTotalLine(int row) const
{
    if (!IsTotalKindLine(row) || IsInEmbeddedSeries(row))
        return false;
    return IsTotalIndicatorLine(row - 1) || IsGroupTotalLine(row) || IsGrandTotalLine(row);
}

// --- STYP predicates ------------------------------------------------------------

bool TCalculator::IsEmbeddedSeriesRow(int row) const
{
    return IsValidRow(row) && StypAt(row) == u"e";
}

bool TCalculator::IsGroupTotalSeriesRow(int row) const
{
    return IsValidRow(row) && StypAt(row) == u"gro";
}

bool TCalculator::IsGrandTotalSeriesRow(int row) const
{
    return IsValidRow(row) && StypAt(row) == u"gra";
}

bool TCalculator::IsGroupTotalVariantRow(int row) const
{
    return IsValidRow(row) && StypAt(row) == u"groc";
}

bool TCalculator::IsGrandTotalVariantRow(int row) const
{
    return IsValidRow(row) && StypAt(row) == u"grac";
}

bool TCalculator::IsStandardSeriesRow(int row) const
{
    return IsValidRow(row) && StypAt(row).isEmpty();
}

bool TCalculator::IsLineGroupRow(int row) const
{
    const TCalcParams *params = ParamsAt(row);
    return params && params->SeriesType().startsWith(QLatin1StringView("lg"));
}

bool TCalculator::IsStatisticsGroupRow(int row) const
{
    return IsValidRow(row) && StypAt(row) == u"lgst";
}

bool TCalculator::IsStatisticsGroupBoundary(int row) const
{
    return IsStatisticsGroupRow(row) && IsBoundaryLine(row);
}

// --- Position and structure predicates ------------------------------------------

bool TCalculator::IsSeriesFirstRow(int row) const
{
    return IsValidRow(row) && (row == FirstDataRow() || IsSeriesEndLine(row - 1));
}

bool TCalculator::FollowsSeriesEnd(int row) const
{
    if (!IsValidRow(row) || IsLineGroupRow(row))
        return false;
    int previous = -1;
    return !FindPreviousRowOutsideLineGroup(row, previous) || IsSeriesEndLine(previous);
}

bool TCalculator::IsTopLevelSeriesRow(int row) const
{
    if (row < FirstDataRow() || !IsValidRow(row) || IsBoundaryLine(row))
        return false;
    const QString styp = StypAt(row);
    return styp != u"e" && !styp.startsWith(QLatin1StringView("lg"));
}

bool TCalculator::IsEmbeddedSeriesExternalTotalRow(int row) const
{
    return IsValidRow(row) && row > FirstDataRow() && IsEmbeddedSeriesEnd(row - 1);
}

bool TCalculator::IsInEmbeddedSeries(int row) const
{
    if (IsEmbeddedSeriesRow(row))
        return true;
    return IsLineGroupRow(row) && GetSeriesTypeOfRow(row) == u"e";
}

bool TCalculator::IsFirstEmbeddedEntryLine(int row) const
{
    if (!IsEmbeddedSeriesRow(row) || IsEmbeddedSeriesStart(row))
        return false;
    int previous = -1;
    return FindPreviousRowOutsideLineGroup(row, previous) && IsEmbeddedSeriesStart(previous);
}

bool TCalculator::IsLastLineOfEmbeddedSeries(int row) const
{
    if (!IsEmbeddedSeriesRow(row) || IsEmbeddedSeriesEnd(row))
        return false;
    return NextOutsideIs(row, u')');
}

bool TCalculator::IsEmbeddedTotalLine(int row) const
{
    if (!IsValidRow(row) || row == FirstDataRow() || !IsTotalKindLine(row))
        return false;
    return NextOutsideIs(row, u')');
}

bool TCalculator::IsEmptyEmbeddedSeriesLine(int row) const
{
    return IsEmbeddedSeriesRow(row) && IsEmbeddedSeriesStart(row - 1) && IsEmbeddedSeriesEnd(row + 1)
           && IsEntryBlank(row);
}

bool TCalculator::IsFirstEntryOfSeries(int row) const
{
    if (!IsTopLevelSeriesRow(row) || !IsOrdinaryEntryLine(row))
        return false;
    int p = -1;
    if (row == FirstDataRow() || !FindPreviousRowOutsideLineGroup(row, p) || IsSeriesEndLine(p))
        return true;
    if (IsTopLevelSeriesRow(p))
        return false;
    if (IsLeadingBoundaryLine(p))
        return true;
    // p closes an embedded series or a line group: look before that
    // embedded series.
    int q = -1;
    if (!FindPreviousRowWithCode(row, u'(', q))
        return false;
    int before = -1;
    if (q == FirstDataRow() || !FindPreviousRowOutsideLineGroup(q, before) || IsSeriesEndLine(before))
        return true;
    if (!IsTopLevelSeriesRow(before))
        return IsLeadingBoundaryLine(before);
    return false;
}

bool TCalculator::IsFirstEntryLine(int row) const
{
    if (!IsValidRow(row) || IsLineGroupRow(row))
        return false;
    return IsTopLevelSeriesRow(row) ? IsFirstEntryOfSeries(row) : IsFirstEmbeddedEntryLine(row);
}

bool TCalculator::IsInLastSeries(int row) const
{
    if (!IsValidRow(row) || IsInEmbeddedSeries(row))
        return false;
    int last = -1;
    return FindSeriesLastRow(row, last) && last == LastRow();
}

bool TCalculator::IsTopRowInLastSeries(int row) const
{
    int last = -1;
    return IsTopLevelSeriesRow(row) && FindSeriesLastRow(row, last) && last == LastRow();
}

bool TCalculator::IsOneEntrySeries(int row) const
{
    int s = -1;
    int z = -1;
    if (!FindSeriesStart(row, s) || !FindSeriesLastRow(row, z))
        return false;
    return z == s + 3 && IsOrdinaryEntryLine(s) && IsTotalKindLine(z - 1) && (z != LastRow() || IsEntryBlank(z))
           && IsZeroTotalLine(z);
}

bool TCalculator::FollowsTotalLine(int row) const
{
    int previous = -1;
    return FindPreviousEntryRowInSeries(row, previous) && IsTotalKindLine(previous);
}

bool TCalculator::IsEntryBeforeTotalBlock(int row) const
{
    if (!IsOrdinaryEntryLine(row))
        return false;
    int rule = -1;
    int total = -1;
    int zero = -1;
    return FindNextEntryRowInSeries(row, rule) && IsTotalIndicatorLine(rule)
           && FindNextEntryRowInSeries(rule, total) && IsTotalKindLine(total)
           && FindNextEntryRowInSeries(total, zero) && IsZeroTotalLine(zero);
}

bool TCalculator::IsClearableStatisticsLine(int row) const
{
    if (!IsStatisticsGroupRow(row))
        return false;
    if (IsBoundaryLine(row))
        return true;
    return GetLineCode(row + 1) != u"=" && GetLineCode(row) == u" ";
}

// --- Link and table-column predicates ---------------------------------------------

bool TCalculator::IsLinkSource(int row) const
{
    const QString command = GetLinkId(row);
    return qvCalObj::IsLinkCommand(command) && qvCalObj::GetLinkCommandKind(command) == u'S';
}

bool TCalculator::IsLinkDestination(int row) const
{
    const QString command = GetLinkId(row);
    return qvCalObj::IsLinkCommand(command) && qvCalObj::GetLinkCommandKind(command) == u'D';
}

bool TCalculator::IsPermanentLinkAt(int row) const
{
    const QString command = GetLinkId(row);
    return qvCalObj::IsLinkCommand(command) && qvCalObj::IsPermanentLink(command);
}

bool TCalculator::HasTableColumnAt(int row) const
{
    return !GetTableColumnId(row).isEmpty();
}

// --- Character and text predicates ---------------------------------------------

bool TCalculator::IsTotalKindChar(QChar c)
{
    return !c.isNull() && TotalKindChars.contains(c);
}

bool TCalculator::IsTotalCodeText(const QString &text)
{
    if (text.isEmpty() || !IsTotalKindChar(text.at(0)))
        return false;
    return text.size() == 1 || text.at(1) == u'(';
}

bool TCalculator::IsOperatorChar(QChar c)
{
    return c == u'+' || c == u'-' || IsMultiplicativeOperatorChar(c);
}

bool TCalculator::IsMultiplicativeOperatorChar(QChar c)
{
    return c == u'X' || c == u'R' || c == u'P' || c == qvGloCon::DivideOperChar();
}

bool TCalculator::IsOperatorKeyChar(QChar c) const
{
    return !c.isNull() && qvGloCon::OperatorKeysFor(m_settings.AKeyIsPlusKey).contains(c);
}

bool TCalculator::IsFractionChar(QChar c)
{
    return c == qvGloCon::FractionLeaderChar() || c == qvGloCon::FractionBarChar;
}

bool TCalculator::IsTapeLetterInUse(QChar c)
{
    if (c == u'm' || c == u's' || c == u't')
        return true;
    return IsAuxiliaryTapeIdUsed(c);
}

bool TCalculator::IsCopyCommandLetter(QChar c)
{
    return c == u'c' || IsTapeLetterInUse(c);
}

bool TCalculator::IsLinkCommandLetter(QChar c)
{
    return c == u'l' || IsTapeLetterInUse(c);
}

bool TCalculator::IsTotalTypeCode(const QString &code)
{
    return code == u"DE" || code == u"T2" || code == u"T3" || code == u"SC";
}
