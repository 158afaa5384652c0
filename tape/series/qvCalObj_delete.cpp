// Deleting lines of a standard series: the focus line, the embedded series
// that holds it, or that embedded series' content. The refusals keep every
// total pair a multiplicative line needs; a refusal changes nothing. Work
// that must wait for the current command (deleting a whole series or an
// embedded series) is posted to the main window.
#include "qvCalObj.h"

#include "qvGloCon.h"
#include "qvMsgSto.h"

#include <QScopeGuard>

using qvCalObj::UM_DeleteBracketedSeries;
using qvCalObj::UM_DeleteSeriesWithLine;
using qvCalObj::UM_SelectDifferentSeries;

namespace {

// "a X, ÷, P, or R operator; or (2) a function that creates total lines."
// with the divide character in force.
QString OperatorList(const QString &article = QStringLiteral("a"), const QString &word = QString())
{
    // The divide character is read at each call, so a message shows the one in force when the
    // refusal is made.
    return article + QStringLiteral(" X, ") + qvGloCon::DivideOperChar() + QStringLiteral(", P, or R ") + word
           + QStringLiteral("operator; or (2) a function that creates total lines.");
}

QString MultiplicativeLineText()
{
    return QStringLiteral("(1) a line containing ") + OperatorList();
}

QString SubtotalBeforeMessage()
{
    return QStringLiteral("Cannot delete a subtotal line that immediately precedes ") + MultiplicativeLineText();
}

// Two choices build four texts: embedded picks the kind of series named, and acrossTotal adds the
// clause for a multiplicative line that stands behind a total pair rather than directly below.
QString FirstLineMessage(bool embedded, bool acrossTotal)
{
    return QStringLiteral("Cannot delete the first line in ") + (embedded ? QStringLiteral("an embedded") : QStringLiteral("a"))
           + QStringLiteral(" calculation series if that line is followed by ")
           + (acrossTotal ? QStringLiteral("a total line which, in turn, is followed by ") : QString())
           + MultiplicativeLineText();
}

QString EmbeddedFirstLineMessage(bool acrossTotal)
{
    // Here "(1)" stands before the article, so the text is put together from OperatorList directly
    // and not through MultiplicativeLineText.
    return QStringLiteral("Cannot delete or cut an embedded series when its external total line is the first normal "
                          "line in its container series and that external total line is followed by ")
           + (acrossTotal ? QStringLiteral("a total line which, in turn, is followed by ") : QString())
           + QStringLiteral("a line containing (1) ") + OperatorList(QStringLiteral("an"), QStringLiteral("arithmetic "));
}

// Always returns false, so that a caller can refuse and leave in one statement. Callers must use
// it before their first change to the tape.
bool RefuseDeletion(const QString &msg)
{
    qvMsgSto::SetLastBeepMessage(msg);
    qvCalObj::Beep();
    return false;
}

} // namespace

// --- Shared steps -------------------------------------------------------------------

bool TSeriesBase::DeleteEmbeddedSeries(int row)
{
    // The row must lie within the embedded series; callers that know the '(' row pass the row
    // after it.
    if (!Calculator || !IsValid(row) || !Structure->IsInEmbeddedSeries(row))
        return false;
    const TFoundRow start = Structure->FindEmbeddedSeriesStart(row);
    const TFoundRow end = Structure->FindEmbeddedSeriesEnd(row);
    if (!start || !end)
        return false;
    // Counts both bracket lines: '(' at 5 and ')' at 9 make 5 rows.
    int count = *end - *start + 1;
    // When the external total is the tape's last row it stays, since the tape needs a last line;
    // only the bracketed rows go.
    if (!Structure->IsLastRow(*end + 1)) {
        // The external total line and the line groups after it go too.
        const TFoundRow after = Structure->FindNextRowOutsideLineGroup(*end + 1);
        // With '(' at 5, ')' at 9, the external total at 10 and the next line outside a line group
        // at 13, the count is 8: rows 5 to 12. If no such line follows, everything down to the
        // tape's end goes.
        count = (after ? *after : Rows->LastRow() + 1) - *start;
    }
    DeleteRowsAndRebound(count, *start);
    return true;
}

// Takes the count before the first row. The stored bounds are worked out anew after the deletion,
// because the old ones refer to rows that have moved or gone.
void TSeriesBase::DeleteRowsAndRebound(int count, int first)
{
    if (!Calculator)
        return;
    Calculator->DeleteRows(count, first);
    // When the deleted rows reached the tape's end, no row stands at first any more, so the last
    // row is used.
    const int at = std::min(first, Rows->LastRow());
    SetSeriesBounds(at);
    // Embedded bounds are looked up only if an embedded series was in work. A start of -1 means
    // that none surrounds the row now, and the flag falls.
    if (InEmbedded) {
        SetEmbeddedBounds(at);
        InEmbedded = EmbeddedStart != -1;
    }
}

// The test behind the refusals and behind the pair FinishDeletion inserts: whether the line's
// entry works on the result above it. Rows outside the grid, line group rows and boundary lines
// never do, so callers may pass any row.
bool TSeriesDeletion::NeedsTotalBefore(int row) const
{
    return m_series.IsValid(row) && !m_series.Structure->IsLineGroupRow(row) && !m_series.Structure->IsBoundaryLine(row)
           && m_series.EntryBindsPrevious(m_series.EntryText(row));
}

// Deletes [first, end) and leaves the focus on the row that moved up: for 4 and 7, rows 4 to 6 go
// and the old row 7 is found at 4. The focus is put on first beforehand so that it does not stand
// on a row further down the span. FinishDeletion and the clean-up steps read the focus row
// afterwards, so they depend on this position.
void TSeriesDeletion::DeleteRowSpan(int first, int end)
{
    m_series.Calculator->Focus().MoveFocusQuietly(first);
    m_series.DeleteRowsAndRebound(end - first, first);
    m_series.Calculator->Focus().MoveFocusQuietly(std::min(first, m_series.Rows->LastRow()));
}

void TSeriesDeletion::SelectWithNotifications(int row)
{
    TCalculator &calc = *m_series.Calculator;
    // The line is selected before the hooks are told, so they are called with the new line already
    // in place.
    m_series.SelectLine(row);
    calc.Hooks().NotifyDecimalPlacesChanged();
    calc.Hooks().NotifyTotalTypeChanged();
    calc.Hooks().NotifyTrigUnitsChanged();
}

void TStandardSeries::UnlinkExternalTotal(int external)
{
    TCalculator &calc = *Calculator;
    // Walks up from the external total past any line groups: first to the ')' line, then to the
    // last line of the embedded series, which is the source end of the link. Each end is unlinked
    // only if it is linked.
    if (const TFoundRow close = Structure->FindPreviousRowOutsideLineGroup(external))
        if (const TFoundRow last = Structure->FindPreviousRowOutsideLineGroup(*close))
            if (Structure->IsLinkSource(*last))
                calc.Links().Unlink(*last, QLatin1Char('p'));
    if (Structure->IsLinkDestination(external))
        calc.Links().Unlink(external, QLatin1Char('p'));
    // Only the operator is left of the entry, since the value came from the embedded series.
    // Annotation and running total go with it.
    Rows->SetCellText(Layout->EntriesColumn(), external, QString(ExternalTotalOperator(external)));
    Rows->SetAnnotationText(QString(), external);
    Rows->SetRunningTotalCellText(QString(), external);
}

// --- Dispatch -------------------------------------------------------------------------

bool TStandardSeries::DeleteLine()
{
    if (!Calculator || !Grid || !IsCurrent())
        return false;
    const int row = FocusRow();
    // Line group rows are sorted out before the editing context is asked, because they have a
    // deletion of their own.
    if (Structure->IsLineGroupRow(row))
        return LineGroups().DeleteLineGroupAt(row);
    switch (GetEditingContext(row)) {
    case TEditingContext::TapeEnd:
        // The last line of the tape is emptied, not removed, so the tape keeps a line to type on.
        Calculator->EditCommands().ClearLastLine();
        Deletion().FinishDeletion();
        return true;
    case TEditingContext::TapeLine:
        // A line of the outer tape is refused while the embedded state is still set.
        return !InEmbedded && Deletion().DeleteTopLevelLine(row);
    case TEditingContext::EmbeddedEnd:
        return Deletion().DeleteEmbeddedTypingLine(row);
    case TEditingContext::EmbeddedLine:
    case TEditingContext::CompletedEmbedded:
        return Deletion().DeleteEmbeddedLine(row);
    default:
        return false;
    }
}

// --- Top-level lines ---------------------------------------------------------------------

bool TSeriesDeletion::DeleteTopLevelLine(int row)
{
    TCalculator &calc = *m_series.Calculator;
    // Deleting a zero total line joins the series above with the one below, so each test here
    // looks for a reason why the two cannot become one. All of them come before the first change.
    if (m_series.Structure->IsZeroTotalLine(row)) {
        // On the last row there is no line below; the empty result switches off the tests that
        // look at one.
        const TFoundRow next = m_series.Structure->IsLastRow(row) ? std::nullopt : TFoundRow(row + 1);
        if (next && m_series.Structure->IsGroupTotalRangeStart(*next))
            return RefuseDeletion(QStringLiteral("Cannot delete a zero total line immediately before a group total."));
        if (next && m_series.Structure->IsGrandTotalRangeStart(*next))
            return RefuseDeletion(QStringLiteral("Cannot delete a zero total line immediately before a grand total."));
        if (next && m_series.Structure->IsLineGroupStart(*next))
            return RefuseDeletion(QStringLiteral("Cannot delete this zero total line. The calculation series before "
                                                 "and after it cannot be combined."));
        // The row itself answers for the series above and the next row for the series below.
        // Entries of a joined series would otherwise be worked out in two angle units.
        if (next && m_series.SeriesSettings().SeriesTrigUnits(row) != m_series.SeriesSettings().SeriesTrigUnits(*next))
            return RefuseDeletion(QStringLiteral("Cannot delete the zero total line between two calculation series "
                                                 "when one uses radians for angle units and the other uses degrees."));
        QString lines;
        // Also fills lines with the line numbers for the message.
        if (calc.Links().ZeroTotalDeletionClosesCircle(row, lines))
            return RefuseDeletion(QStringLiteral("Cannot delete the zero total line at line ")
                                  + QString::number(m_series.Rows->LineNumberOfRow(row))
                                  + QStringLiteral(".  Its deletion would create a circular link between the "
                                                   "following lines: ")
                                  + lines);
        return DeleteZeroTotalLine(row);
    }
    if (m_series.Structure->IsTotalIndicatorLine(row) || m_series.LineTests().IsTotalLine(row))
        return DeleteTopLevelTotalPair(row);
    // Removing the only entry would leave a series without lines, so the whole series is deleted
    // by a posted message. The result is false because nothing has gone yet.
    if (m_series.Structure->IsFirstEntryLine(row) && m_series.Structure->IsOneEntrySeries(row)) {
        calc.PostMainFormMessage(nullptr, UM_DeleteSeriesWithLine, 0, 0);
        return false;
    }
    return DeleteTopLevelEntryLine(row);
}

bool TSeriesDeletion::DeleteTopLevelTotalPair(int row)
{
    // Either line of the pair may have the focus: with '=' at 7 and the total at 8, both rows give
    // indicator 7 and total 8.
    const int indicator = m_series.Structure->IsTotalIndicatorLine(row) ? row : row - 1;
    const int total = indicator + 1;
    // For row - 1 the indicator is only assumed, so both lines are checked before anything is
    // deleted.
    if (!m_series.Structure->IsTotalIndicatorLine(indicator) || !m_series.LineTests().IsTotalLine(total))
        return false;
    // The first row after the total and its line groups, and so the end of the span. With the
    // total at 8 and a group in 9 to 11 it is 12, and rows 7 to 11 go.
    const int after = m_series.LineGroups().RowAfterLineGroups(total);
    if (m_series.Rows->IsValidRow(after) && m_series.Structure->IsZeroTotalLine(after))
        return RefuseDeletion(QStringLiteral("Cannot delete a total line that is followed by a zero total line."));
    const TFoundRow before = m_series.Structure->FindPreviousEntryRowInSeries(indicator);
    const TFoundRow next = m_series.Structure->FindNextEntryRowInSeries(total);
    // Without the pair a multiplicative line would lose the total it works on. It is allowed when
    // the line above the pair is the first entry of the series, since such a line may follow the
    // first entry directly; FinishDeletion inserts no pair there either.
    if (next && NeedsTotalBefore(*next) && !(before && m_series.Structure->IsFirstEntryLine(*before)))
        return RefuseDeletion(SubtotalBeforeMessage());
    // The line above is itself multiplicative and keeps the total that follows it.
    if (before && NeedsTotalBefore(*before))
        return RefuseDeletion(QStringLiteral("Cannot delete a total line that immediately follows a line containing (1) ")
                              + OperatorList());
    DeleteRowSpan(indicator, after);
    FinishDeletion();
    return true;
}

bool TSeriesDeletion::DeleteTopLevelEntryLine(int row)
{
    TCalculator &calc = *m_series.Calculator;
    const bool multiplicative = NeedsTotalBefore(row);
    const bool first = m_series.Structure->IsFirstEntryLine(row);
    const TFoundRow next = m_series.Structure->FindNextEntryRowInSeries(row);
    const bool totalFollows = next && m_series.Structure->IsTotalIndicatorLine(*next);
    // With the first line gone the next one would become first, and a multiplicative line there
    // would have nothing to work on.
    if (!multiplicative && first && next) {
        if (NeedsTotalBefore(*next))
            return RefuseDeletion(FirstLineMessage(false, false));
        // The total pair below goes together with the first line, so the line behind the pair is
        // the one that would move up. *next is the '=' line and *next + 1 its total.
        const TFoundRow afterPair =
            totalFollows ? m_series.Structure->FindNextEntryRowInSeries(*next + 1) : std::nullopt;
        if (afterPair && NeedsTotalBefore(*afterPair))
            return RefuseDeletion(FirstLineMessage(false, true));
    }
    const TFoundRow previous = m_series.Structure->FindPreviousEntryRowInSeries(row);
    // The entry is the only one between two total pairs, as with a total at 5, the entry at 6 and
    // a pair at 7 and 8. Removing just the entry would leave two pairs in a row, so one of them
    // must go too.
    const bool betweenPairs = previous && m_series.LineTests().IsTotalLine(*previous) && totalFollows;
    // The rows that go: [first, end).
    int from = row;
    int end = row + 1;
    bool zeroTotalCleanUp = !multiplicative;
    int totalRow = -1;
    if (betweenPairs) {
        // totalRow decides which pair goes: the lower one if it is the total of the series, else
        // the upper one. Failing here leaves the tape unchanged.
        if (!m_series.FindSeriesTotalLine(row, totalRow))
            return false;
    }
    // An external total cannot go alone, as it takes its value from the embedded series above it.
    // The two are deleted together, from the '(' line on.
    if (m_series.Structure->IsEmbeddedSeriesExternalTotalRow(row)) {
        const TFoundRow close = m_series.Structure->FindPreviousRowOutsideLineGroup(row);
        const TFoundRow open = close ? m_series.Structure->FindEmbeddedSeriesStart(*close) : std::nullopt;
        if (!open)
            return false;
        // One total pair next to the embedded series goes with it; only the
        // pair before it moves its '(' line up.
        int opening = *open;
        // These rows lie below the embedded series, so the '(' row found above stays right.
        if (first && totalFollows) {
            DeleteRowSpan(*next, m_series.LineGroups().RowAfterLineGroups(*next + 1));
        } else if (betweenPairs) {
            if (totalRow == *next + 1) {
                // Recorded before the pair goes. The upper total is the one left standing before
                // the zero total line, and its row does not move because the deleted rows are
                // below it.
                if (m_series.Structure->IsZeroTotalLine(m_series.LineGroups().RowAfterLineGroups(*next + 1)))
                    calc.Recalc().RecordTotalStatusChange(QStringLiteral("C"), *previous);
                DeleteRowSpan(*next, m_series.LineGroups().RowAfterLineGroups(*next + 1));
            } else {
                // The upper pair and the line groups after it lie above '('. With that total at 5
                // and '(' at 6, rows 4 and 5 go and '(' moves to 4, which is *previous - 1.
                DeleteRowSpan(*previous - 1, *open);
                opening = *previous - 1;
            }
        }
        m_series.Calculator->Focus().MoveFocusQuietly(opening);
        // The row after '(' is passed because it lies inside the series whatever the deletion
        // above has moved.
        m_series.DeleteEmbeddedSeries(opening + 1);
        m_series.Calculator->Focus().MoveFocusQuietly(std::min(opening, m_series.Rows->LastRow()));
        // If a zero total line has moved up to the focus, the series it closed has nothing left
        // and the line goes too. On the tape's last row it stays.
        if (zeroTotalCleanUp && m_series.Structure->IsZeroTotalLine(m_series.FocusRow())
            && !m_series.Structure->IsLastRow(m_series.FocusRow())) {
            m_series.DeleteRowsAndRebound(1, m_series.FocusRow());
            SelectWithNotifications(m_series.FocusRow());
        }
        FinishDeletion();
        return true;
    }
    // The first entry takes the pair below it along. This span keeps the zero total clean-up on
    // for a plain entry, since it may empty the series.
    if (first && totalFollows) {
        end = m_series.LineGroups().RowAfterLineGroups(*next + 1);
    } else if (betweenPairs) {
        const int after = m_series.LineGroups().RowAfterLineGroups(*next + 1);
        // If the lower pair closes the series, it goes with the entry, and the upper total becomes
        // the closing one. The status change is recorded while both pairs still stand.
        if (totalRow == *next + 1) {
            if (m_series.Structure->IsZeroTotalLine(after))
                calc.Recalc().RecordTotalStatusChange(QStringLiteral("C"), *previous);
            end = after;
        } else {
            // The span starts at the upper pair's '=' line: with its total at 5 and the entry at
            // 6, it starts at 4. A statistics group after the entry stays on the tape; other line
            // groups after it go along.
            from = *previous - 1;
            end = m_series.Structure->HasStatisticsGroupAfter(row) ? row + 1
                                                                   : m_series.LineGroups().RowAfterLineGroups(row);
        }
        zeroTotalCleanUp = false;
    } else {
        // An ordinary entry goes alone or with its line groups, except that a statistics group
        // after it stays. Other lines of the series remain, so no zero total line can be left
        // without one.
        end =
            m_series.Structure->HasStatisticsGroupAfter(row) ? row + 1 : m_series.LineGroups().RowAfterLineGroups(row);
        zeroTotalCleanUp = false;
    }
    DeleteRowSpan(from, end);
    if (zeroTotalCleanUp && m_series.Structure->IsZeroTotalLine(m_series.FocusRow())
        && !m_series.Structure->IsLastRow(m_series.FocusRow())) {
        // The zero total line under the focus closed a series that is now empty. Removing it puts
        // the focus in another series, hence the notifications about its settings.
        m_series.DeleteRowsAndRebound(1, m_series.FocusRow());
        SelectWithNotifications(m_series.FocusRow());
    }
    FinishDeletion();
    return true;
}

bool TSeriesDeletion::DeleteZeroTotalLine(int row)
{
    TCalculator &calc = *m_series.Calculator;
    // A statistics group just above described the series that ended here, and it goes first unless
    // only the tape's last line follows. Its rows lie above, so row is moved up to where the zero
    // total line now stands.
    if (!m_series.Structure->IsLastRow(row + 1) && m_series.Structure->HasStatisticsGroupBefore(row)) {
        const TFoundRow start = m_series.Structure->FindLineGroupStart(row - 1);
        if (start) {
            DeleteRowSpan(*start, row);
            row = *start;
        }
    }
    // The total that closed the upper series becomes a line within the joined one, so its code
    // changes to S. Setting the code anew also drops an item count such as "(3)".
    if (const TFoundRow total = m_series.Structure->FindPreviousEntryRowInSeries(row))
        if (m_series.LineTests().IsTotalLine(*total))
            m_series.Rows->SetLineCode(QStringLiteral("S"), *total);
    // Both sides are read before the deletion, because afterwards the rows belong to one series
    // and the two sets can no longer be told apart.
    const int decimalsBefore = m_series.SeriesSettings().SeriesDecimalPlaces(row);
    const QString typeBefore = m_series.SeriesSettings().SeriesTotalType(row);
    const int decimalsAfter = m_series.SeriesSettings().SeriesDecimalPlaces(row + 1);
    const QString typeAfter = m_series.SeriesSettings().SeriesTotalType(row + 1);
    DeleteRowSpan(row, row + 1);
    const int focus = m_series.FocusRow();
    // Hands on the current fields of the series, so it must be called after they have been set.
    const auto adoptAsDefaults = [&] {
        calc.SetDefaultDecimalPlaces(m_series.DecimalPlaces);
        calc.SetDefaultTotalType(m_series.TotalType);
        calc.SetDefaultTrigUnits(m_series.TrigDegrees ? QLatin1Char('D') : QLatin1Char('R'));
    };
    // Only the tape's last line follows, so there is no second series to reconcile: the settings
    // of the earlier one carry on and also become the defaults.
    if (m_series.Structure->IsLastRow(focus)) {
        m_series.DecimalPlaces = decimalsBefore;
        m_series.TotalType = typeBefore;
        adoptAsDefaults();
        calc.Typing().ClearPendingEntry();
    } else {
        // 99 on either side wins; otherwise the larger number does, so that no decimals are lost:
        // 2 and 4 give 4.
        const int decimals = decimalsBefore == 99 || decimalsAfter == 99 ? 99 : std::max(decimalsBefore, decimalsAfter);
        // The focus row comes from the lower series, so its list needs writing only when the
        // result differs from what that series had.
        if (decimals != decimalsAfter)
            m_series.SeriesSettings().WriteSeriesDecimalPlaces(decimals, focus);
        m_series.DecimalPlaces = decimals;
        calc.Hooks().NotifyDecimalPlacesChanged();
        m_series.TotalType = m_series.CombineTotalTypes(typeBefore, typeAfter);
        m_series.SeriesSettings().WriteSeriesTotalType(m_series.TotalType, focus);
        calc.Hooks().NotifyTotalTypeChanged();
        // The defaults follow only when the joined series reaches the end of the tape; a series
        // further up leaves them alone.
        if (m_series.Structure->FindSeriesLastRow(focus) == m_series.Rows->LastRow())
            adoptAsDefaults();
    }
    // The nearest group or grand total below holds the joined series in its
    // range, whatever stands between them: the series total it listed for
    // the earlier series is gone.
    if (const TFoundRow total = m_series.Structure->FindTotalSeriesLineFrom(focus))
        calc.Recalc().RecordTotalStatusChange(QStringLiteral("TD"), *total);
    FinishDeletion();
    return true;
}

// --- Lines of embedded series ------------------------------------------------------

bool TSeriesDeletion::DeleteEmbeddedTypingLine(int row)
{
    TCalculator &calc = *m_series.Calculator;
    const TFoundRow open = m_series.Structure->FindEmbeddedSeriesStart(row);
    const TFoundRow close = m_series.Structure->FindEmbeddedSeriesEnd(row);
    if (!open || !close)
        return false;
    const TFoundRow previous = m_series.Structure->FindPreviousEntryRowInSeries(row);
    // The typing line is not needed if a total stands directly above it. Deleting it completes the
    // embedded series with that total.
    if (previous && m_series.LineTests().IsTotalLine(*previous)) {
        // The total above closes the series.
        m_series.DeleteRowsAndRebound(1, row);
        m_series.Rows->RewriteLineNumbers(row);
        calc.Hooks().NotifyLinkAnnotationsChanged();
        m_series.Rows->SetTotalSymbolText(*previous, QStringLiteral("T"), m_series.CountEntryLines(*previous));
        // One row above ')' has gone, so the old index of ')' is now that of the external total:
        // with ')' at 9 and the external total at 10, the latter has moved to 9.
        const int external = *close;
        // The focus leaves the embedded lines before the link is made. The source end is set
        // first, then the entry is cut down to its operator, and the destination end comes last.
        m_series.Calculator->Focus().MoveFocusQuietly(external);
        calc.Links().SetAsLinkSource(*previous, QStringLiteral("P"));
        m_series.Rows->SetCellText(m_series.Layout->EntriesColumn(), external,
                                   QString(m_series.ExternalTotalOperator(external)));
        calc.Links().SetAsLinkDestination(external, QStringLiteral("P"));
        if (m_series.Structure->IsLastRow(external))
            calc.Typing().ClearPendingEntry();
        m_series.SelectLine(external);
        // At the end of the tape the external total is then treated as if '+' had been typed after
        // it, except in adding machine mode.
        if (m_series.Structure->IsLastRow(external) && !m_series.IsAddingMachineMode()) {
            QChar plus = u'+';
            bool consumed = false;
            m_series.KeyAtTapeEnd(plus, m_series.Rows->GetEntryText(external), consumed);
        }
        calc.Hooks().NotifyDecimalPlacesChanged();
        calc.Hooks().NotifyTotalTypeChanged();
        calc.Hooks().NotifyTrigUnitsChanged();
        calc.NotifySeriesResult(m_series.FocusRow());
        return true;
    }
    const TFoundRow first = m_series.Structure->FindFirstEmbeddedRow(row);
    const bool onlyLine = first && *first == row;
    const TFoundRow before = m_series.Structure->FindPreviousRowOutsideLineGroup(*open);
    // Holds when the first embedded line takes its value by a permanent link from the line just
    // above '(': source and destination flags must match and both must carry the same link command
    // id.
    const bool linkedToTotalAbove = first && before && m_series.Structure->IsLinkSource(*before)
                                    && m_series.Structure->IsLinkDestination(*first)
                                    && m_series.Structure->IsPermanentLinkAt(*first)
                                    && qvCalObj::GetLinkCommandId(m_series.Rows->GetLinkId(*before))
                                           == qvCalObj::GetLinkCommandId(m_series.Rows->GetLinkId(*first));
    // Posted because the series cannot be taken away under the running command. The result is true
    // although the rows are still there.
    if (linkedToTotalAbove || (m_series.IsAddingMachineMode() && onlyLine)) {
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    if (onlyLine) {
        const int external = *close + 1;
        // Deleting the only line takes the external total as well. If that is the first entry of
        // its series, a multiplicative line after it would be left without a value.
        if (m_series.Structure->IsFirstEntryLine(external) && !m_series.Structure->IsLastRow(external)) {
            const TFoundRow next = m_series.Structure->FindNextEntryRowInSeries(external);
            if (next && NeedsTotalBefore(*next))
                return RefuseDeletion(EmbeddedFirstLineMessage(false));
        }
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    // Reached when other lines stand above the typing line. An incomplete series needs this line
    // for further entries.
    return RefuseDeletion(QStringLiteral("Cannot delete the last line of an incomplete embedded calculation series.  "
                                         "You can complete the series by pressing the Enter key."));
}

void TSeriesDeletion::RefreshRowAndNumbers(int row)
{
    // Only the given row has its columns refreshed, but the numbers are rewritten from the first
    // data row on, since a deletion shifts every row below it.
    m_series.Calculator->Typing().RefreshColumnsForRow(row);
    m_series.Rows->RewriteLineNumbers(m_series.Rows->FirstDataRow());
    m_series.Calculator->Hooks().NotifyLinkAnnotationsChanged();
}

void TSeriesDeletion::FinishEmbeddedDeletion()
{
    TCalculator &calc = *m_series.Calculator;
    const int focus = m_series.FocusRow();
    // The changed line is finished before the bounds are looked up, and the context is chosen last
    // because it depends on both.
    m_series.FinishChangedLine(focus);
    RefreshRowAndNumbers(focus);
    m_series.SetEmbeddedBounds(focus);
    m_series.InEmbedded = m_series.EmbeddedStart != -1;
    const TFoundRow close = m_series.Structure->FindEmbeddedSeriesEnd(focus);
    // The line directly before ')' is the typing line unless it is a total. In that case, or
    // anywhere else, the context is worked out from the row.
    if (close && m_series.Structure->FindPreviousRowOutsideLineGroup(*close) == focus
        && !m_series.LineTests().IsTotalLine(focus))
        m_series.EditingContext = TEditingContext::EmbeddedEnd;
    else
        m_series.EditingContext = m_series.GetEditingContext(focus);
    calc.NotifySeriesResult(focus);
}

bool TSeriesDeletion::DeleteEmbeddedLine(int row)
{
    TCalculator &calc = *m_series.Calculator;
    // Without one of its brackets the series would not hold together, so deleting either bracket
    // deletes the whole embedded series.
    if (m_series.Structure->IsEmbeddedSeriesStart(row) || m_series.Structure->IsEmbeddedSeriesEnd(row)) {
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    const TFoundRow close = m_series.Structure->FindEmbeddedSeriesEnd(row);
    if (!close)
        return false;
    if (m_series.Structure->IsTotalIndicatorLine(row) || m_series.LineTests().IsTotalLine(row)) {
        const int indicator = m_series.Structure->IsTotalIndicatorLine(row) ? row : row - 1;
        const int total = indicator + 1;
        if (!m_series.Structure->IsTotalIndicatorLine(indicator) || !m_series.LineTests().IsTotalLine(total))
            return false;
        const TFoundRow before = m_series.Structure->FindPreviousEntryRowInSeries(indicator);
        // Tested ahead of the case of the final pair below, so a multiplicative line keeps its
        // total there too.
        if (before && NeedsTotalBefore(*before))
            return RefuseDeletion(QStringLiteral("Cannot delete a total line that immediately follows ")
                                  + MultiplicativeLineText());
        const int after = m_series.LineGroups().RowAfterLineGroups(total);
        if (after == *close) {
            // The series is open again: its total line becomes the typing line.
            const int external = *close + 1;
            // Done while external still names the right row; the deletion below moves it up.
            m_series.UnlinkExternalTotal(external);
            m_series.Rows->SetAnnotationText(QString(), total);
            // The total's row is kept and used again for typing, so what it held as a total is
            // cleared from it: annotation, table column properties and cell.
            if (m_series.Structure->HasTableColumnAt(total)) {
                m_series.Rows->SetRowParam(RowParam::TableColumnNumber, QString(), total);
                m_series.Rows->SetRowParam(RowParam::TableColumnId, QString(), total);
                m_series.Rows->ClearTableColumnCell(total);
            }
            m_series.Recalculate(external);
            // The running total before the old total is the value from which typing goes on. It is
            // read before the '=' line goes, while total still names its row.
            m_series.StoreTotalValue(m_series.TotalType, m_series.RunningTotalBefore(total));
            // Only the '=' line is deleted. With the pair at 7 and 8, the old total line moves up
            // to 7, which is the index of the indicator, and is then emptied.
            DeleteRowSpan(indicator, indicator + 1);
            const int typing = indicator;
            m_series.Rows->SetCellText(m_series.Layout->EntriesColumn(), typing, QString());
            m_series.Rows->SetLineCode(QStringLiteral(" "), typing);
            m_series.Rows->SetRunningTotalCellText(QString(), typing);
            m_series.Calculator->Focus().MoveFocusQuietly(typing);
            m_series.SetEmbeddedBounds(typing);
            m_series.InEmbedded = true;
            m_series.EditingContext = TEditingContext::EmbeddedEnd;
            // Stored after the entry has been emptied, so that the remembered text matches the
            // line and not the old total.
            m_series.RememberedEntryText = m_series.EntryText(typing);
            calc.Recalc().RefreshTotalsAndLinks();
            RefreshRowAndNumbers(typing);
            calc.NotifySeriesResult(typing);
            return true;
        }
        const TFoundRow next = m_series.Structure->FindNextEntryRowInSeries(total);
        // The same rule as for a pair outside an embedded series: only directly behind the first
        // entry may a multiplicative line do without the pair.
        if (next && NeedsTotalBefore(*next) && !(before && m_series.Structure->IsFirstEntryLine(*before)))
            return RefuseDeletion(SubtotalBeforeMessage());
        DeleteRowSpan(indicator, after);
        FinishEmbeddedDeletion();
        return true;
    }

    // An entry line, or a line that needs a total before it.
    const int last = m_series.Structure->FindPreviousRowOutsideLineGroup(*close).value_or(-1);
    // The last line before ')' is not deleted here. If no such line was found, last is -1 and
    // matches no row.
    if (row == last)
        return false;
    const bool multiplicative = NeedsTotalBefore(row);
    const bool first = m_series.Structure->IsFirstEmbeddedEntryLine(row);
    const TFoundRow next = m_series.Structure->FindNextEntryRowInSeries(row);
    const bool totalFollows = next && m_series.Structure->IsTotalIndicatorLine(*next);
    if (!multiplicative && first && next) {
        // The two refusals for a first line outside an embedded series hold here too, with the
        // other wording: neither the next line nor the one behind the pair may be left as a
        // multiplicative first line.
        if (NeedsTotalBefore(*next))
            return RefuseDeletion(FirstLineMessage(true, false));
        const TFoundRow afterPair =
            totalFollows ? m_series.Structure->FindNextEntryRowInSeries(*next + 1) : std::nullopt;
        if (afterPair && NeedsTotalBefore(*afterPair))
            return RefuseDeletion(FirstLineMessage(true, true));
    }
    if (first && totalFollows && *next + 1 == last) {
        // Nothing would be left of the series.
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    // Here the line after the next one is the last of the series. When the search finds nothing,
    // its empty result does not equal last and the test fails.
    if (multiplicative && first && next && m_series.Structure->FindNextEntryRowInSeries(*next) == last) {
        calc.PostMainFormMessage(nullptr, UM_DeleteBracketedSeries, 0, 0);
        return true;
    }
    const TFoundRow previous = m_series.Structure->FindPreviousEntryRowInSeries(row);
    const bool betweenPairs = previous && m_series.LineTests().IsTotalLine(*previous) && totalFollows;
    int from = row;
    int end = m_series.LineGroups().RowAfterLineGroups(row);
    bool restart = false;
    // As outside an embedded series, the pair below goes along with the first entry, so that no
    // pair is left without a line above it.
    if (first && totalFollows) {
        end = m_series.LineGroups().RowAfterLineGroups(*next + 1);
    } else if (betweenPairs) {
        const int afterTotal = m_series.LineGroups().RowAfterLineGroups(*next + 1);
        if (afterTotal == *close) {
            // The final pair goes; the total before becomes the final one.
            end = afterTotal;
        } else {
            int totalRow = -1;
            if (!m_series.FindSeriesTotalLine(row, totalRow))
                return false;
            // A lower pair that totals the series goes with the entry; otherwise the span starts
            // at the '=' line of the upper pair.
            if (totalRow == *next + 1)
                end = afterTotal;
            else
                from = *previous - 1;
        }
    } else if (first && next && *next == last) {
        // Only the typing line will be left, so the running total must start again from zero after
        // the deletion.
        restart = true;
    }
    const int external = *close + 1;
    const bool finalPairGoes = betweenPairs && end == *close;
    // The old final total is the source of the external total's link. The link is taken off before
    // the rows go, while external is still the right index.
    if (finalPairGoes && m_series.Structure->IsLinkDestination(external))
        calc.Links().Unlink(external, QLatin1Char('p'));
    DeleteRowSpan(from, end);
    if (finalPairGoes) {
        // The rows have moved, so ')' is looked up anew from the focus and not worked out from the
        // old index.
        const TFoundRow newClose = m_series.Structure->FindEmbeddedSeriesEnd(m_series.FocusRow());
        if (newClose)
            if (const TFoundRow total = m_series.Structure->FindPreviousRowOutsideLineGroup(*newClose)) {
                // The upper total now closes the series: it gets the code T with a fresh item
                // count and is linked to the external total, which stands right after ')'.
                m_series.Rows->SetTotalSymbolText(*total, QStringLiteral("T"), m_series.CountEntryLines(*total));
                // Off the ')' line before linking: a new link completes the
                // focus entry first.
                m_series.Calculator->Focus().MoveFocusQuietly(std::min(m_series.FocusRow(), *total));
                m_series.RememberedEntryText = m_series.EntryText(m_series.FocusRow());
                calc.Links().SetAsLinkSource(*total, QStringLiteral("P"));
                calc.Links().SetAsLinkDestination(*newClose + 1, QStringLiteral("P"));
            }
    }
    if (restart)
        m_series.StoreTotalValue(m_series.TotalType, 0.0L);
    FinishEmbeddedDeletion();
    return true;
}

// --- Line groups ---------------------------------------------------------------------

// --- After a deletion ------------------------------------------------------------------

void TSeriesDeletion::FinishDeletion()
{
    TCalculator &calc = *m_series.Calculator;
    // Every branch works on the row that the deletion left under the focus, so the focus must be
    // in place before the call. The branches run from special cases to the general one, and each
    // of the early ones returns.
    const int focus = m_series.FocusRow();
    // Another line now stands under the editor: it starts as when the focus
    // arrives on it, not with the selection of the line deleted.
    const auto restartEditor = qScopeGuard([&calc] { calc.Editor().ApplyEditorSelection(); });
    const auto refreshRow = [&] { RefreshRowAndNumbers(focus); };
    // The focus has landed in a series of another kind, which this class does not handle. Numbers
    // are put right here, and the change of series is left to a posted message.
    if (!m_series.Structure->IsStandardSeriesRow(focus)
        && m_series.Structure->GetEffectiveSeriesType(focus) != QString()) {
        m_series.Rows->RewriteLineNumbers(m_series.Rows->FirstDataRow());
        calc.Hooks().NotifyLinkAnnotationsChanged();
        if (m_series.Structure->IsLastRow(focus))
            calc.Typing().ClearPendingEntry();
        calc.PostMainFormMessage(nullptr, UM_SelectDifferentSeries, 0, 0);
        return;
    }
    // The series consists of nothing but the tape's last line, so there is nothing to calculate:
    // the running total is reset instead.
    if (m_series.Structure->IsSeriesFirstRow(focus) && m_series.Structure->IsLastRow(focus)) {
        calc.Typing().ResetRunningTotal();
        calc.Typing().ClearPendingEntry();
        m_series.SelectLine(focus);
        refreshRow();
        calc.Hooks().NotifyDecimalPlacesChanged();
        calc.Hooks().NotifyTotalTypeChanged();
        calc.Hooks().NotifyTrigUnitsChanged();
        calc.NotifySeriesResult(focus);
        return;
    }
    // A zero total line under the focus means that the lines deleted stood at the end of the
    // series above. The calculation therefore starts from the nearest line above that is not in a
    // line group.
    if (m_series.Structure->IsZeroTotalLine(focus)) {
        if (const TFoundRow above = m_series.Structure->FindPreviousRowOutsideLineGroup(focus))
            m_series.Recalculate(*above);
        calc.Recalc().RefreshTotalsAndLinks();
        m_series.SelectLine(focus);
        refreshRow();
        calc.NotifySeriesResult(focus);
        return;
    }
    // On the last line the pending entry is cleared before the line is selected, so that typing
    // starts afresh.
    if (m_series.Structure->IsLastRow(focus)) {
        m_series.Recalculate(focus);
        calc.Recalc().RefreshTotalsAndLinks();
        calc.Typing().ClearPendingEntry();
        m_series.SelectLine(focus);
        refreshRow();
        calc.NotifySeriesResult(focus);
        return;
    }
    // A multiplicative line after the focus gets the total pair it needs.
    int base = focus;
    // For a '(' line the external total stands for the whole embedded series, since the next line
    // of the outer series follows that one.
    if (m_series.Structure->IsEmbeddedSeriesStart(focus))
        base = m_series.Structure->FindExternalTotalRow(focus).value_or(focus);
    // No pair is needed after a total, nor after the first entry, which a multiplicative line may
    // follow directly.
    if (!m_series.Structure->IsTotalIndicatorLine(base) && !m_series.LineTests().IsTotalLine(base)
        && !m_series.Structure->IsFirstEntryLine(base)) {
        const TFoundRow next = m_series.Structure->FindNextEntryRowInSeries(base);
        if (next && NeedsTotalBefore(*next)) {
            int at = *next;
            // If the line that needs the total is itself an external total, the pair has to stand
            // above its '('. With '(' at 8 and the external total at 12, the pair is put at 8 and
            // 9 and '(' moves to 10.
            if (m_series.Structure->IsEmbeddedSeriesExternalTotalRow(at))
                at = m_series.Structure->FindPreviousRowWithCode(at, u'(').value_or(at);
            m_series.InsertSeriesRows(2, at);
            m_series.Rows->MakeTotalIndicatorLine(at);
            m_series.WriteTotalLine(at + 1, m_series.SubtotalChar, 0.0L, QString());
        }
    }
    // The outer series changes at the external total, so that line is finished, while the
    // selection stays on '('. The external total is looked up again here because the block above
    // may have inserted rows.
    if (m_series.Structure->IsEmbeddedSeriesStart(focus)) {
        const int external = m_series.Structure->FindExternalTotalRow(focus).value_or(focus);
        m_series.FinishChangedLine(external);
        SelectWithNotifications(focus);
    } else {
        m_series.FinishChangedLine(focus);
        m_series.SelectLine(focus);
    }
    refreshRow();
    calc.NotifySeriesResult(focus);
}

// --- The embedded series around the focus ------------------------------------------------

bool TStandardSeries::DeleteFocusEmbeddedSeries()
{
    if (!Calculator || !Grid || !IsCurrent() || !InEmbedded)
        return false;
    TCalculator &calc = *Calculator;
    const int focus = FocusRow();
    if (!Structure->IsInEmbeddedSeries(focus))
        return false;
    const TFoundRow external = Structure->FindExternalTotalRow(focus);
    const TFoundRow open = Structure->FindEmbeddedSeriesStart(focus);
    if (!external || !open)
        return false;
    // The external total goes with the embedded series. If it is the first entry of its series,
    // the line that would move up is tested, directly below it or behind a total pair. Both
    // refusals come before the first change.
    if (Structure->IsFirstEntryLine(*external) && !Structure->IsLastRow(*external)) {
        const TFoundRow next = Structure->FindNextEntryRowInSeries(*external);
        if (next && Deletion().NeedsTotalBefore(*next))
            return RefuseDeletion(EmbeddedFirstLineMessage(false));
        if (next && Structure->IsTotalIndicatorLine(*next)) {
            const TFoundRow afterPair = Structure->FindNextEntryRowInSeries(*next + 1);
            if (afterPair && Deletion().NeedsTotalBefore(*afterPair))
                return RefuseDeletion(EmbeddedFirstLineMessage(true));
        }
    }
    // The external total is the tape's last row, which DeleteEmbeddedSeries leaves standing. It is
    // then emptied as an ordinary last line, after the embedded settings have been left.
    if (Structure->IsLastRow(*external)) {
        Calculator->Focus().MoveFocusQuietly(*open);
        DeleteEmbeddedSeries(*open + 1);
        Calculator->Focus().MoveFocusQuietly(Rows->LastRow());
        LeaveEmbeddedSeriesSettings();
        calc.EditCommands().ClearLastLine();
        Deletion().FinishDeletion();
        return true;
    }
    // Otherwise the focus moves out to the external total and the deletion runs as for an outer
    // line. DeleteTopLevelEntryLine recognises the external total and takes the embedded series
    // along.
    Calculator->Focus().MoveFocusQuietly(*external);
    LeaveEmbeddedSeriesSettings();
    Deletion().SelectWithNotifications(*external);
    return Deletion().DeleteTopLevelLine(*external);
}

bool TStandardSeries::EmptyEmbeddedSeries()
{
    return Deletion().EmptyFocusEmbeddedSeries(false);
}

bool TStandardSeries::EmptyEmbeddedSeriesForCut()
{
    return Deletion().EmptyFocusEmbeddedSeries(true);
}

bool TSeriesDeletion::EmptyFocusEmbeddedSeries(bool forCut)
{
    if (!m_series.Calculator || !m_series.Grid || !m_series.IsCurrent() || !m_series.InEmbedded)
        return false;
    TCalculator &calc = *m_series.Calculator;
    const int focus = m_series.FocusRow();
    const TFoundRow open = m_series.Structure->FindEmbeddedSeriesStart(focus);
    const TFoundRow close = m_series.Structure->FindEmbeddedSeriesEnd(focus);
    // At least one line must stand between the brackets: '(' at 4 and ')' at 6 give 2 and pass, 4
    // and 5 do not.
    if (!open || !close || *close - *open < 2)
        return false;
    const int external = *close + 1;
    const TFoundRow last = m_series.Structure->FindPreviousRowOutsideLineGroup(*close);
    // Only a series closed by a total has a value to hand out, so an open one needs unlinking only
    // for a cut. This comes before the deletion because external is counted from the old ')' row.
    if ((last && m_series.LineTests().IsTotalLine(*last)) || forCut) {
        m_series.UnlinkExternalTotal(external);
        m_series.Recalculate(external);
    }
    const int keep = *open + 1;
    m_series.Calculator->Focus().MoveFocusQuietly(keep);
    // One line is kept as the typing line and the rest goes. With keep at 5 and ')' at 9, three
    // rows from 6 on are deleted and ')' moves to 6.
    if (*close - keep > 1)
        m_series.DeleteRowsAndRebound(*close - keep - 1, keep + 1);
    // The kept line may have been an entry, a total indicator or anything else, so its texts and
    // table column properties are reset one by one.
    m_series.Rows->SetCellText(m_series.Layout->EntriesColumn(), keep, QString());
    m_series.Rows->SetLineCode(QStringLiteral(" "), keep);
    m_series.Rows->SetSeriesTypeCode(QStringLiteral("e"), keep);
    m_series.Rows->SetAnnotationText(QString(), keep);
    m_series.Rows->SetRunningTotalCellText(QString(), keep);
    m_series.Rows->SetRowParam(RowParam::TableColumnNumber, QString(), keep);
    m_series.Rows->SetRowParam(RowParam::TableColumnId, QString(), keep);
    // Only a cut also takes the link and the table column cell off the kept line; plain emptying
    // leaves these as they are.
    if (forCut) {
        m_series.Rows->ClearTableColumnCell(keep);
        m_series.Rows->SetLinkId(keep, QString());
        m_series.Rows->SetLinksCellText(keep, QString());
    }
    // The state is set directly, as in DeleteEmbeddedLine when a series is opened again: the kept
    // line is the typing line and the running total starts from zero.
    m_series.SetEmbeddedBounds(keep);
    m_series.SetSeriesBounds(keep);
    m_series.InEmbedded = true;
    m_series.EditingContext = TEditingContext::EmbeddedEnd;
    m_series.StoreTotalValue(m_series.TotalType, 0.0L);
    m_series.RememberedEntryText = m_series.GetEmptyEntryTemplate();
    RefreshRowAndNumbers(keep);
    calc.Hooks().NotifyLineCountChanged();
    calc.Recalc().RefreshTotalsAndLinks();
    calc.NotifySeriesResult(keep);
    return true;
}
