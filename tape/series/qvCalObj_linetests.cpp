// The questions a series kind asks of one line: its kind, its place among
// its neighbours and what its entry holds, answered with the constants of
// the kind.
#include "qvCalObj.h"

// A line-group row does not count as an entry line, whatever its code character. IsValid is asked
// first because it is false without a calculator, when Structure and Rows are null; the tests
// below that begin with it rely on the same guard.
bool TSeriesLineTests::IsEntryLine(int row) const
{
    if (!m_series.IsValid(row) || m_series.Structure->IsLineGroupRow(row))
        return false;
    return m_series.IsEntryLineChar(m_series.Rows->GetLineCodeChar(row));
}

// Follows the pattern of IsEntryLine but looks in TotalLineChars, which each kind fills in. A row
// without a code is turned away before the lookup.
bool TSeriesLineTests::IsTotalLine(int row) const
{
    if (!m_series.IsValid(row) || m_series.Structure->IsLineGroupRow(row))
        return false;
    const QChar code = m_series.Rows->GetLineCodeChar(row);
    return !code.isNull() && m_series.TotalLineChars.contains(code);
}

bool TSeriesLineTests::IsOwnSeriesRow(int row) const
{
    return m_series.IsValid(row) && m_series.Structure->GetEffectiveSeriesType(row) == m_series.SeriesTypeCode;
}

bool TSeriesLineTests::IsStatisticsGroupRow(int row) const
{
    return m_series.IsValid(row) && m_series.Structure->IsStatisticsGroupRow(row);
}

// Fills the text even when it answers false. The function tests below use it to keep an empty
// entry away from the parsing calls.
bool TSeriesLineTests::NonEmptyEntryAt(int row, QString &text) const
{
    text = m_series.EntryText(row);
    return !text.isEmpty();
}

// False both when the previous entry is no total and when there is no previous entry, so it is not
// the opposite of HasPreviousNonTotalEntry: on the first entry both are false.
bool TSeriesLineTests::IsPreviousEntryTotal(int row) const
{
    if (!m_series.IsValid(row))
        return false;
    const TFoundRow previous = m_series.Structure->FindPreviousEntryRowInSeries(row);
    return previous && IsTotalLine(*previous);
}

// The answer comes from the following entry's text alone; what this row holds plays no part.
bool TSeriesLineTests::IsNextLineDependent(int row) const
{
    if (!m_series.IsValid(row))
        return false;
    const TFoundRow next = m_series.Structure->FindNextEntryRow(row);
    return next && m_series.EntryBindsPrevious(m_series.EntryText(*next));
}

bool TSeriesLineTests::IsLineAfterIndicatorDependent(int row) const
{
    if (!m_series.IsValid(row) || m_series.Structure->IsLastRow(row))
        return false;
    // Line-group rows between the line and the indicator are skipped. With the line on row 5 and
    // the indicator on row 6, the search for the dependent entry starts at row 7.
    const TFoundRow indicator = m_series.Structure->FindNextRowOutsideLineGroup(row);
    if (!indicator || !m_series.Structure->IsTotalIndicatorLine(*indicator))
        return false;
    const TFoundRow next = m_series.Structure->FindNextEntryRow(*indicator + 1);
    return next && m_series.EntryBindsPrevious(m_series.EntryText(*next));
}

// Looks two entries ahead: with entries on rows 3, 4 and 5, row 3 is asked about and row 5 must
// bind to row 4. A second entry standing on the last row does not count.
bool TSeriesLineTests::IsEntryBeforeDependentLine(int row) const
{
    if (!m_series.IsValid(row) || !m_series.Structure->IsFirstEntryLine(row))
        return false;
    const TFoundRow first = m_series.Structure->FindNextEntryRowInSeries(row);
    const TFoundRow second = first ? m_series.Structure->FindNextEntryRowInSeries(*first) : std::nullopt;
    if (!second || m_series.Structure->IsLastRow(*second))
        return false;
    return m_series.EntryBindsPrevious(m_series.EntryText(*second));
}

// The bond may come from either side, by this entry's text or by the previous one's. It does not
// count when the previous entry is the first entry line or a total.
bool TSeriesLineTests::IsBoundToFixedPreviousEntry(int row) const
{
    if (!m_series.IsValid(row))
        return false;
    const TFoundRow previous = m_series.Structure->FindPreviousEntryRowInSeries(row);
    if (!previous || m_series.Structure->IsFirstEntryLine(*previous) || !HasPreviousNonTotalEntry(row))
        return false;
    return m_series.EntryBindsPrevious(m_series.EntryText(row))
           || m_series.EntryBindsPrevious(m_series.EntryText(*previous));
}

bool TSeriesLineTests::HasPreviousNonTotalEntry(int row) const
{
    if (!m_series.IsValid(row))
        return false;
    const TFoundRow previous = m_series.Structure->FindPreviousEntryRowInSeries(row);
    return previous && !IsTotalLine(*previous);
}

bool TSeriesLineTests::IsLastEntryBeforeIndicator(int row) const
{
    if (!m_series.IsValid(row))
        return false;
    if (m_series.Structure->IsLastRow(row))
        return true;
    const TFoundRow next = m_series.Structure->FindNextEntryRowInSeries(row);
    return !next || !m_series.Structure->IsTotalIndicatorLine(*next);
}

bool TSeriesLineTests::EntryStartsWithMultiplicativeOperatorAt(int row) const
{
    return m_series.EntryStartsWithMultiplicativeOperator(m_series.EntryText(row));
}

bool TSeriesLineTests::IsOperatorOnly(int row) const
{
    return m_series.IsOperatorOnlyText(m_series.EntryText(row));
}

bool TSeriesLineTests::EntryFunctionLacksArguments(int row) const
{
    QString text;
    return NonEmptyEntryAt(row, text) && m_series.EntryHasFunctionWithoutArgument(text);
}

// The function name is a by-product of the parsing call and is dropped.
bool TSeriesLineTests::EntryHasFunctionAt(int row) const
{
    QString text;
    QString name;
    return NonEmptyEntryAt(row, text) && m_series.EntryFunctionName(text, name);
}

bool TSeriesLineTests::EntryIsParenthesisedAt(int row) const
{
    QString text;
    return NonEmptyEntryAt(row, text) && m_series.IsParenthesisedNumber(text);
}

bool TSeriesLineTests::EntryHasCompleteLinkFunctionAt(int row) const
{
    QString text;
    return NonEmptyEntryAt(row, text) && m_series.HasCompleteLinkFunction(text);
}

bool TSeriesLineTests::EntryHasNonLinkFunctionAt(int row) const
{
    QString text;
    return NonEmptyEntryAt(row, text) && m_series.HasNonLinkFunction(text);
}

// False for a series that is not current, as its remembered text says nothing about the focus. A
// focus line still marked as opened counts as changed even when its text equals the remembered
// one, so it is not taken for a completed entry.
bool TSeriesLineTests::DiffersFromRememberedEntry(int row) const
{
    return m_series.IsCurrent()
           && (m_series.EntryText(row) != m_series.RememberedEntryText
               || (row == m_series.FocusRow() && m_series.IsFocusLineOpened()));
}

// Compares the last embedded row with the total text kept for it, and is false outside an embedded
// series, where EmbeddedEnd is -1.
bool TSeriesLineTests::IsEmbeddedTotalChanged() const
{
    if (!m_series.IsCurrent() || !m_series.InEmbedded)
        return false;
    const TFoundRow last = m_series.Structure->FindLastEmbeddedRow(m_series.EmbeddedEnd);
    return last && m_series.EntryText(*last) != m_series.EmbeddedTotalEntryText;
}

// The calculator is checked first because Settings is null without one. The first row of a series
// is excluded even when it is also the last row.
bool TSeriesLineTests::IsEnterKeyStartPosition() const
{
    if (!m_series.Calculator || m_series.Settings->DataEntryOption != TDataEntryOption::EnterKeyStart)
        return false;
    const int focus = m_series.FocusRow();
    return m_series.Structure->IsLastRow(focus) && !m_series.Structure->IsSeriesFirstRow(focus);
}
