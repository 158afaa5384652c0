// Which series to recalculate when something changed outside one series,
// and the refresh of totals, links and line groups that follows.
#include "qvCalObj.h"

#include "tMultMsg.h"

#include <algorithm>

namespace {

// Decides which series to work out again after a change, and passes the outcome on to totals,
// links and line groups. The series objects do the arithmetic; the code here finds the row to
// start them at and keeps the steps in order. RefreshTotalsAndLinks is the shared tail: it
// rebuilds itemised totals through RecalculateLinkedTotals, then runs pending link changes in
// rounds. The later methods answer whether entries are valid, by one walk over the tape, and keep
// the answers in caches while a TQueryScope is open. Edits do not clear those caches, so no entry
// may change inside a scope.
bool IsDeletedStatus(const QString &status)
{
    return status == u"TD" || status == u"gD" || status == u"GD";
}

bool ShowsSeries(const TTapeTotalInfoListItem *item)
{
    return item && item->DisplayMode == u"ST";
}

// A null item answers false, so the walk can pass G2 or g2 before any such line has been met.
bool ShowsSeriesOrGroups(const TTapeTotalInfoListItem *item)
{
    return item && (item->DisplayMode == u"ST" || item->DisplayMode == u"GT");
}

} // namespace

void TTapeRecalc::RecalculateAllSeries()
{
    if (m_rows.LastRow() <= m_rows.FirstDataRow())
        return;
    TFoundRow start = m_rows.FirstDataRow();
    while (start) {
        if (TSeriesBase *series = m_calc.FindSeriesOfRow(*start))
            series->RecalculateRange(*start);
        qvCalObj::ProcessPendingMessages();
        const TFoundRow next = m_structure.FindNextSeriesStart(*start);
        // The next start must lie strictly below this one; otherwise the loop would go round the
        // same rows without end.
        if (next && *next <= *start)
            break;
        start = next;
    }
    RefreshTotalsAndLinks();
}

void TTapeRecalc::RecalculateSeriesAt(int row)
{
    TSeriesBase *series = m_calc.FindSeriesOfRow(row);
    if (!series)
        return;
    series->Recalculate(row);
    qvCalObj::ProcessPendingMessages();
    // The current series is read after the pending messages have run, so a selection they changed
    // is the one tested. A current series that is not a standard one gets no report.
    const auto *standard = dynamic_cast<const TStandardSeries *>(m_calc.m_currentSeries);
    if (standard && standard->IsRowInEditRange(row))
        m_calc.NotifySeriesResult(row);
}

void TTapeRecalc::RecalculateAroundEmbeddedSeries(int row)
{
    const TFoundRow close = m_structure.FindEmbeddedSeriesEnd(row);
    if (!close || m_structure.IsLastRow(*close + 1))
        return;
    // The container is looked up by the line below the closing line, because the row passed in
    // belongs to the embedded series itself.
    if (TSeriesBase *container = m_calc.FindSeriesOfRow(*close + 1))
        container->Recalculate(*close + 1);
    RefreshTotalsAndLinks();
}

void TTapeRecalc::RecalculateLinkedTotals()
{
    TTapeTotalInfoList totals;
    m_calc.InfoLists().BuildTapeTotalInfoList(totals);
    if (!m_calc.InfoLists().HasTotalSeriesTotals(totals))
        return;
    // The items to rebuild, gathered first: rebuilding inserts and deletes
    // rows, so the walk reads the list as it was.
    std::vector<const TTapeTotalInfoListItem *> rebuild;
    // An item is gathered once however many changed lines point to it: two changed T lines under
    // one group total give one rebuild. Items are compared by address, so they must stay in place
    // in totals until the rebuilding is done.
    auto add = [&rebuild](const TTapeTotalInfoListItem *item, bool when) {
        if (item && when && std::find(rebuild.begin(), rebuild.end(), item) == rebuild.end())
            rebuild.push_back(item);
    };
    const TTapeTotalInfoListItem *G = nullptr;
    const TTapeTotalInfoListItem *G2 = nullptr;
    const TTapeTotalInfoListItem *g = nullptr;
    const TTapeTotalInfoListItem *g2 = nullptr;
    // Going up, G is the nearest grand total at or below the line and G2 the one below that; g is
    // the nearest group total before G. A grand total clears g, because group totals below it do
    // not cover the lines above it, and leaves the former g in g2.
    for (int i = totals.Count() - 1; i >= 0; --i) {
        const TTapeTotalInfoListItem *item = totals.Items(i);
        const QString &kind = item->LineKind;
        if (kind.startsWith(u'G')) {
            G2 = G;
            G = item;
            g2 = g;
            g = nullptr;
        } else if (kind.startsWith(u'g')) {
            g2 = g;
            g = item;
        }
        const QString &status = item->TotalStatus;
        // The four pointers are moved before this test, so a line without a status still serves as
        // the covering total of the lines above it.
        if (status.isEmpty())
            continue;
        if (kind.startsWith(u'G')) {
            if (IsDeletedStatus(status)) {
                add(item, ShowsSeriesOrGroups(item));
            } else if (status == u"I") {
                add(G2, ShowsSeriesOrGroups(G2));
                add(g2, ShowsSeries(g2));
            }
        } else if (kind.startsWith(u'T')) {
            // A T line counts with status I, or with status C unless its link id is a permanent
            // link command. For lines T, T, g, G with the second T at status I, the G is gathered
            // if it shows ST or GT, and the g if it shows ST.
            const bool followsEntries = status == u"I"
                                        || (status == u"C" && !(qvCalObj::IsLinkCommand(item->LinkId)
                                                                && qvCalObj::IsPermanentLink(item->LinkId)));
            if (followsEntries) {
                add(G, ShowsSeriesOrGroups(G));
                add(g, ShowsSeries(g));
            }
        } else if (kind.startsWith(u'g')) {
            if (IsDeletedStatus(status)) {
                add(G, ShowsSeriesOrGroups(G));
                add(item, ShowsSeries(item));
            } else if (status == u"I") {
                add(G, ShowsSeriesOrGroups(G));
                add(g2, ShowsSeries(g2));
            }
        }
    }
    // Bottom-up order keeps the rows of the items above valid while the
    // ones below grow or shrink.
    std::sort(rebuild.begin(), rebuild.end(),
              [](const TTapeTotalInfoListItem *a, const TTapeTotalInfoListItem *b) { return a->Row > b->Row; });
    bool rebuilt = false;
    // The call stands left of the || so that it runs for each item; the other way round, the first
    // success would skip the rest.
    for (const TTapeTotalInfoListItem *item : rebuild)
        rebuilt = RecalculateTotalSeriesFromInfo(*item, totals) || rebuilt;
    if (!rebuilt)
        return;
    m_rows.RewriteLineNumbers(m_rows.FirstDataRow());
    m_calc.Hooks().NotifyLineCountChanged();
    m_calc.Hooks().NotifyLinkAnnotationsChanged();
    m_calc.NotifySeriesResult(m_calc.FocusRow());
    m_calc.Links().UpdateLinksDisplay();
    m_calc.Links().RemoveBrokenLinks();
}

bool TTapeRecalc::RecalculateTotalSeriesFromInfo(const TTapeTotalInfoListItem &item, TTapeTotalInfoList &totals)
{
    if (!item.LineKind.startsWith(u'g') && !item.LineKind.startsWith(u'G'))
        return false;
    auto *series = dynamic_cast<TTotalSeriesBase *>(m_calc.FindSeriesOfRow(item.Row));
    // A row whose series is not a total series counts as not rebuilt, so on its own it does not
    // set off the renumbering and notices in RecalculateLinkedTotals.
    if (!series)
        return false;
    // The block's first row stays where it is while its content lines are
    // added or removed below it; the total line's row does not.
    const TFoundRow start = m_structure.FindSeriesStart(item.Row);
    TTotalSeriesContentList content;
    m_calc.InfoLists().DetermineTotalSeriesContent(item.Row, item.DisplayMode, content, totals);
    series->RefreshContent(item.Row, content);
    // The content must be refreshed first, and the series is then found by its start: with a block
    // from row 15 to a total at row 20, two added lines move the total to 22, while 15 still lies
    // in the block.
    series->Recalculate(start.value_or(item.Row));
    return true;
}

void TTapeRecalc::RefreshTotalSeries()
{
    auto *series = dynamic_cast<TTotalSeriesBase *>(m_calc.m_currentSeries);
    if (!series)
        return;
    series->RefreshTotal();
    m_calc.NotifySeriesResult(m_calc.FocusRow());
    m_calc.Hooks().NotifyDecimalPlacesChanged();
}

void TTapeRecalc::ReselectCurrentSeries()
{
    const int focus = m_calc.FocusRow();
    TSeriesBase *current = m_calc.m_currentSeries;
    // The full selection is needed only when there is no current series or it declines to reselect
    // the focus line; the notices below go out in either case.
    if (!current || !current->ReselectFocusLine())
        m_calc.SelectCurrentSeries(focus);
    m_calc.NotifySeriesResult(focus);
    m_calc.Hooks().NotifyDecimalPlacesChanged();
    m_calc.Hooks().NotifyTotalTypeChanged();
    m_calc.Hooks().NotifyTrigUnitsChanged();
    m_calc.Typing().RefreshColumnsForRow(focus);
}

void TTapeRecalc::RefreshTotalsAndLinks()
{
    // Links and totals hand on the focus entry as last completed.
    const TTapeTyping::TRewriteScope handingOn(m_calc.Typing());
    RecalculateLinkedTotals();
    // With links pending, this notice is left to the rounds below, which send it after the link
    // sources have been passed on.
    if (m_calc.Hooks().GetPendingLinkCount() <= 0)
        m_calc.Hooks().NotifyTotalsChanged();
    // Each round passes the pending link changes on, and the totals they
    // move may make further sources pending. Without a circle, a source
    // pending in a round depends on one pending in the round before, so the
    // rounds are fewer than the document's sources plus one; links still
    // pending after that many form a circle, and they are reported instead
    // of tried for ever.
    int pending = m_calc.Hooks().GetPendingLinkCount();
    // With 5 sources and 2 pending links this gives 6 rounds. Taking the larger of the two counts
    // keeps the limit sensible even if more links are pending than sources are counted.
    const int rounds = pending > 0 ? std::max(m_calc.Hooks().GetLinkSourceCount(), pending) + 1 : 0;
    for (int round = 0; pending > 0; ++round) {
        // Tested before the notices, so the full number of rounds has run when the circle is
        // reported. The break still leads on to the line groups and the message window.
        if (round == rounds) {
            tMultMsg::MultMsgList().Add(
                QString::number(pending)
                + (pending == 1 ? QStringLiteral(" linked value of tape ") : QStringLiteral(" linked values of tape "))
                + m_calc.TapeLetter().toUpper()
                + QStringLiteral(" could not be brought up to date: their links form a circle. Unlink one of them."));
            tMultMsg::MultMsgList().Add(QString());
            break;
        }
        m_calc.Hooks().NotifyLinkSourcesChanged();
        m_calc.Hooks().NotifyTotalsChanged();
        pending = m_calc.Hooks().GetPendingLinkCount();
    }
    m_calc.Hooks().NotifyLineGroupsPending();
    // The list also holds what the recalculations before this call gathered, so those messages are
    // shown even when no link is pending.
    if (tMultMsg::MultMsgList().Count() > 0)
        m_calc.PostMainFormMessage(nullptr, qvCalObj::UM_ShowMultipleMessages, 0, 0);
}

void TTapeRecalc::FollowChangedTotal(int row)
{
    const QChar kind = m_rows.GetLineCodeChar(row);
    if (kind != u'T' && kind != u'g')
        return;
    // A changed group total starts with the group step already done, so the walk passes over
    // further group totals and looks just for the grand total.
    bool groupDone = kind == u'g';
    for (int r = row + 1; r <= m_rows.LastRow(); ++r) {
        const bool grand = m_structure.IsGrandTotalLine(r);
        if (!grand && (groupDone || !m_structure.IsGroupTotalLine(r)))
            continue;
        const QString mode = m_rows.GetTotalDisplayMode(r);
        // For a T line, a grand total follows in mode GT or ST and a group total in mode ST. For a
        // g line, a grand total in mode ST does not follow, since it lists series totals and not
        // groups.
        const bool follows = grand ? (mode == u"GT" || (kind == u'T' && mode == u"ST")) : mode == u"ST";
        if (follows)
            if (TSeriesBase *series = m_calc.FindSeriesOfRow(r))
                series->Recalculate(r);
        if (grand)
            return;
        // Set even when that group total did not follow: the nearest one is the only group total
        // that covers the line, so later ones must not be touched.
        groupDone = true;
    }
}

void TTapeRecalc::RecordTotalStatusChange(const QString &status, int row)
{
    const QString event = QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange");
    if (!m_mediator || !m_mediator->IsHandled(event))
        return;
    // An invalid row just goes unmarked; the notice that the tape changed is still sent.
    if (m_rows.IsValidRow(row) && m_rows.GetTotalLineStatus(row).isEmpty())
        m_rows.SetTotalLineStatus(status, row);
    TMedChar letter;
    letter.Value = m_calc.TapeLetter();
    m_mediator->Handle(event, &letter, nullptr);
}

TTapeRecalc::TQueryScope::TQueryScope(TTapeRecalc &recalc) : m_recalc(recalc)
{
    ++m_recalc.m_queryScopes;
}

TTapeRecalc::TQueryScope::~TQueryScope()
{
    // Only the outermost scope drops the answers, so a nested scope that closes early does not
    // cost the outer one its results.
    if (--m_recalc.m_queryScopes == 0) {
        m_recalc.m_allEntriesValid.reset();
        m_recalc.m_seriesEntriesValid.clear();
        m_recalc.m_entryChecks.clear();
    }
}

bool TTapeRecalc::IsEntryTextValid(TSeriesBase &series, int row, const QString &text, bool trigDegrees)
{
    QString msg;
    int errorPos = 0;
    if (m_queryScopes == 0)
        return series.ValidateEntry(text, trigDegrees, msg, errorPos);
    if (row < 0 || row >= m_grid.RowCount())
        return series.ValidateEntry(text, trigDegrees, msg, errorPos);
    // A changed row count makes the slots meaningless, so all earlier checks are dropped and the
    // table starts empty at the new size.
    if (m_entryChecks.size() != static_cast<size_t>(m_grid.RowCount()))
        m_entryChecks.assign(static_cast<size_t>(m_grid.RowCount()), TEntryCheck());
    TEntryCheck &check = m_entryChecks[static_cast<size_t>(row)];
    // The text is not part of the comparison: within a scope a row must be asked about with the
    // same text, or it gets the answer for the earlier one. An unused slot has a null Series and
    // so cannot match.
    if (check.Series == &series && check.Degrees == trigDegrees)
        return check.Valid;
    check = {&series, trigDegrees, series.ValidateEntry(text, trigDegrees, msg, errorPos)};
    return check.Valid;
}

bool TTapeRecalc::AreSeriesEntriesValidAt(int row)
{
    if (m_queryScopes > 0) {
        if (const auto known = m_seriesEntriesValid.find(row); known != m_seriesEntriesValid.end())
            return known->second;
    }
    TSeriesBase *series = m_calc.FindSeriesOfRow(row);
    // A row without a series object answers false. The answer is stored under the row asked for,
    // so another row of the same series is worked out separately.
    const bool valid = series && series->AreAllEntriesValid(row);
    if (m_queryScopes > 0)
        m_seriesEntriesValid.emplace(row, valid);
    return valid;
}

bool TTapeRecalc::AreAllTapeEntriesValid()
{
    if (m_queryScopes == 0)
        return CheckAllTapeEntries();
    // The optional keeps "not asked yet" apart from a stored false, so an invalid tape is not
    // walked again either.
    if (!m_allEntriesValid)
        m_allEntriesValid = CheckAllTapeEntries();
    return *m_allEntriesValid;
}

bool TTapeRecalc::CheckAllTapeEntries()
{
    // Answering false stops the walk at the first invalid entry, which is enough for a yes or no.
    return WalkInvalidEntries([](int) { return false; });
}

std::vector<int> TTapeRecalc::InvalidEntryLines()
{
    std::vector<int> lines;
    WalkInvalidEntries([&](int row) {
        // The last line is the one typing goes on at: what it holds is no
        // entry yet, and no total counts it. A line without a number, empty
        // or only an operator, is one every total leaves alone.
        if (!m_structure.IsLastRow(row) && !HoldsNoNumber(row))
            lines.push_back(row - m_rows.FirstDataRow() + 1);
        return true;
    });
    return lines;
}

bool TTapeRecalc::HoldsNoNumber(int row)
{
    if (m_rows.IsEntryBlank(row))
        return true;
    const TSeriesBase *series = m_calc.FindSeriesOfRow(row);
    // A non-blank row without a series object answers false, so InvalidEntryLines goes on to
    // report it.
    return series && series->IsOperatorOnlyText(m_rows.GetEntryText(row));
}

bool TTapeRecalc::WalkInvalidEntries(const std::function<bool(int row)> &invalid)
{
    // A line's trig units come from the first settings row at or below it,
    // so one look-up serves every line up to that row; embedded lines find
    // theirs apart from the outer ones.
    struct TUnitsSpan {
        int Through = -1;
        bool Degrees = true;
    };
    TUnitsSpan outer;
    TUnitsSpan embedded;
    bool none = true;
    for (int row = m_rows.FirstDataRow(); row <= m_rows.LastRow(); ++row) {
        if (!m_structure.IsOrdinaryEntryLine(row))
            continue;
        if (m_structure.IsLastRow(row) && m_rows.IsEntryBlank(row))
            continue;
        // Stays false when no series object is found, so such a line counts as invalid.
        bool valid = false;
        if (TSeriesBase *series = m_calc.FindSeriesOfRow(row)) {
            TUnitsSpan &span = m_structure.IsEmbeddedSeriesRow(row) ? embedded : outer;
            // Rows come in rising order, so a single limit is enough: if row 5 finds its settings
            // at row 12, rows 6 to 12 of the same kind reuse the units. Without a settings row,
            // the span runs to the last line.
            if (row > span.Through) {
                const TFoundRow settings = m_structure.FindSeriesSettingsRow(row);
                span.Through = settings ? *settings : m_rows.LastRow();
                span.Degrees = m_calc.GetTrigUnitsForRow(row) != u'R';
            }
            valid = IsEntryTextValid(*series, row, m_rows.GetEntryText(row), span.Degrees);
        }
        if (valid)
            continue;
        none = false;
        if (!invalid(row))
            break;
    }
    return none;
}
