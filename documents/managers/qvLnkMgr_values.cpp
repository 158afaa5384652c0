// Link values and the Links column texts: changed sources carried into
// their destinations, annotations copied, the Links cells written.
#include "qvLnkMgr.h"

#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "StMediator.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvCalObj_linkcmd.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"
#include "qvMsgSto.h"
#include "qxGloTyp_params.h"

#include <algorithm>
#include <utility>

namespace {

// A dummy is a placeholder end of a link, marked by a suffix of exactly one capital D. Such ends
// stay in the merged list and its index, so code that moves values or writes cells has to filter
// them out with this test.
bool IsDummy(const TMergedLinkInfoListItem &item)
{
    return item.Suffix == u"D";
}

// The value text of a source as its destinations take it; empty when it is
// no number, fraction, time or parenthesised expression.
QString UsableValue(const QString &text)
{
    // A parenthesised text is kept as it stands; other texts lose their digit separators first, so
    // that the tests below see the bare number and the destination receives it that way.
    const QString value = qvGloPrc::IsParenthesised(text) ? text : qvGloPrc::RemoveDigitSeparators(text);
    if (MathLib::IsNumberText(value) || qvGloPrc::IsFractionEntryText(value) || qvGloPrc::IsParenthesised(value)
        || MathLib::IsTimeText(value))
        return value;
    // An empty result tells PutLinkValue and RefreshDestinationsOfSource to leave the destination
    // with the value it has, not to clear it.
    return {};
}

// The merged list looked up by link id and by series: built once per
// operation instead of searching the list for every item.
class TMergedLinkIndex {
public:
    // Stores positions in the list, not pointers or copies. An index is therefore good only until
    // the list is rebuilt, and must be made anew after RebuildMergedLinkList.
    explicit TMergedLinkIndex(const TMergedLinkInfoList &list)
    {
        for (int i = 0; i < list.Count(); ++i) {
            const TMergedLinkInfoListItem &item = *list.Items(i);
            if (item.Kind == u'S') {
                if (!m_sources.contains(item.LinkId))
                    m_sources.insert(item.LinkId, i); // the first source of an id counts
                // Stands outside the test for a known id, so a second active source with the same
                // id raises the count too, though only the first can be found by SourceOf.
                if (item.State == u'A' && !IsDummy(item))
                    ++m_activeSources;
            } else if (item.Kind == u'D') {
                m_destinations[item.LinkId].push_back(i);
                // The tape letter is part of the key because a series key alone does not say which
                // tape is meant.
                m_bySeries[{item.TapeLetter.unicode(), item.SeriesKey}].push_back(i);
            }
        }
    }
    // Gives -1 for an unknown id; callers must test for that before using the result as a list
    // position.
    int SourceOf(const QString &id) const { return m_sources.value(id, -1); }
    // Returns a reference into the index, or to the empty m_none when the id has no destinations,
    // so callers can loop without a test. The reference must not be kept longer than the index.
    const std::vector<int> &DestinationsOf(const QString &id) const
    {
        const auto found = m_destinations.constFind(id);
        return found == m_destinations.cend() ? m_none : *found;
    }
    const std::vector<int> &DestinationsInSeries(QChar letter, int seriesKey) const
    {
        const auto found = m_bySeries.constFind({letter.unicode(), seriesKey});
        return found == m_bySeries.cend() ? m_none : *found;
    }
    int ActiveSourceCount() const { return m_activeSources; }

private:
    QHash<QString, int> m_sources;
    QHash<QString, std::vector<int>> m_destinations;
    QHash<std::pair<char16_t, int>, std::vector<int>> m_bySeries;
    // Stays empty: it is what the lookups return when nothing is found, since a reference to a
    // local vector would dangle.
    std::vector<int> m_none;
    int m_activeSources = 0;
};

// Sets a flag for the life of a scope.
class TFlagScope {
public:
    // The destructor sets the flag to false rather than to its former value, so two scopes on the
    // same flag must not nest: the inner one would clear it too early. ProcessPendingLinkSources
    // tests the flag before it opens a scope.
    explicit TFlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~TFlagScope() { m_flag = false; }
    // A copy would clear the flag when it is destroyed, while the first scope is still running.
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &m_flag;
};

// The real source of the link id and the tape it stands on; none for a
// dummy end or a tape that is gone.
const TMergedLinkInfoListItem *SourceOnTape(TLinkManager &links, const QString &id, TCalculator *&tape)
{
    // Searches the merged list as it stands; bringing it up to date is the caller's job. The
    // pointer returned points into that list and is valid only until the next rebuild.
    const int index = links.MergedLinks().FindSourceIndex(id);
    if (index < 0)
        return nullptr;
    const TMergedLinkInfoListItem *source = links.MergedLinks().Items(index);
    if (IsDummy(*source))
        return nullptr;
    // The tape is set only on this path, so callers look at the returned pointer first and use the
    // tape only when that is not null.
    tape = links.FindTapeById(source->TapeLetter);
    return tape ? source : nullptr;
}

} // namespace

// --- The queue of changed sources -------------------------------------------------------------

void TLinkManager::QueueLinkSource(const QString &linkCommand)
{
    // Created on first use, so m_queue can be null until a source has been queued.
    if (!m_queue)
        m_queue = std::make_unique<QStringList>();
    // A source waiting already reads its value when its turn comes.
    const QString id = qvCalObj::GetLinkCommandId(linkCommand);
    if (m_queuedIds.contains(id))
        return;
    // m_queuedIds mirrors the ids waiting in m_queue, and the two must change together. An id left
    // here without its queue entry would keep that source from being queued again.
    m_queuedIds.insert(id);
    m_queue->append(linkCommand);
}

// Asks the tapes themselves rather than the merged list, so it needs no rebuild. Only active
// source ends that are not dummies count.
int TLinkManager::CountLinkSources() const
{
    int count = 0;
    TTapeLinkInfoList list;
    for (TCalculator *tape : AllTapes()) {
        tape->InfoLists().BuildTapeLinkInfoList(list);
        for (int i = 0; i < list.Count(); ++i) {
            const QString &command = list.Items(i)->LinkCommand;
            if (qvCalObj::GetLinkCommandKind(command) == u'S' && qvCalObj::GetLinkCommandState(command) == u'A'
                && !qvCalObj::IsDummyLink(command))
                ++count;
        }
    }
    return count;
}

// Takes the queued sources one at a time: the value is put into the destinations, then the series
// holding them are recalculated. That may queue further sources, which the same loop picks up, so
// a chain of links is followed to its end without recursion.
void TLinkManager::ProcessPendingLinkSources()
{
    // A recalculation below may ask again; the loop here works everything
    // off.
    if (!HasPendingLinkSources() || m_processingLinks)
        return;
    // Besides stopping re-entry, the flag keeps RefreshLinkDestination and
    // RefreshSeriesLinkDestinations from rebuilding the merged list, which would invalidate the
    // positions held in the index below.
    const TFlagScope processing(m_processingLinks);
    RebuildMergedLinkList();
    const TMergedLinkIndex index(*m_merged);
    // Without a circle a source comes round at most once per step of the
    // longest chain reaching it, fewer times than there are sources.
    const int limit = std::max(index.ActiveSourceCount(), 1);
    // Turns taken per link id in this run. With three active sources the limit is 3, so the fourth
    // turn of the same id is taken as a circle; with no active source the limit is still 1.
    QHash<QString, int> workedOff;
    while (!m_queue->isEmpty()) {
        const QString command = m_queue->takeFirst();
        const QString id = qvCalObj::GetLinkCommandId(command);
        // Removed before the work starts, so that a source changed again by the recalculation
        // below can be queued for another turn.
        m_queuedIds.remove(id);
        if (++workedOff[id] > limit) {
            // Queue and id set are emptied together, which ends the run and leaves nothing
            // waiting. Values already put into destinations during this run stay there.
            m_queue->clear();
            m_queuedIds.clear();
            // The condition runs first, so m_lastCircularPath is read only after FindCircularLink
            // has reported a circle. Without one the path is empty and the message goes straight
            // from "circle" to the full stop.
            const QString path = FindCircularLink() ? QStringLiteral(" between the following lines: ")
                                                          + m_lastCircularPath
                                                    : QString();
            qvMsgSto::SetLastBeepMessage(
                QStringLiteral("The linked values could not be brought up to date. The links form a circle")
                + path + QStringLiteral(".  Unlink one of these lines."));
            qvCalObj::Beep();
            return;
        }
        // All destinations get the new value before any series is recalculated, so a series with
        // two destinations of this source sees both values at once.
        RefreshDestinationsOfSource(id);
        // Each series holding destinations is recalculated once.
        std::vector<std::pair<char16_t, int>> series;
        for (int i : index.DestinationsOf(id)) {
            const TMergedLinkInfoListItem &item = *m_merged->Items(i);
            if (!IsDummy(item))
                series.emplace_back(item.TapeLetter.unicode(), item.SeriesKey);
        }
        // std::unique drops only neighbouring duplicates, hence the sort. Destinations in (M,1),
        // (S,1) and (M,1) become (M,1), (M,1), (S,1) and leave two recalculations.
        std::sort(series.begin(), series.end());
        series.erase(std::unique(series.begin(), series.end()), series.end());
        for (const auto &[letter, key] : series)
            if (TCalculator *tape = FindTapeById(QChar(letter)))
                tape->Recalc().RecalculateSeriesAt(key);
    }
}

// --- Values ---------------------------------------------------------------------------------

void TLinkManager::PutLinkValue(TCalculator &tape, int row, const QString &valueText)
{
    // The row's own command supplies the sign, so the same source can be added on one destination
    // line and subtracted on another.
    const QString command = tape.Rows().GetLinkId(row);
    if (qvCalObj::IsDummyLink(command))
        return;
    // Checked here even though RefreshDestinationsOfSource has done so already, because
    // RefreshLinkDestination passes the operand text unchecked.
    const QString value = UsableValue(valueText);
    if (value.isEmpty())
        return;
    // Only a minus is carried over; any other sign gives an empty operator. A value of 250 under a
    // minus command is merged from "-" and "250".
    const QString sign = qvCalObj::GetLinkCommandSign(command) == u'-' ? QStringLiteral("-") : QString();
    tape.Links().PutLinkedNumber(row, tape.Links().MergeEntryOperatorAndNumber(sign, value));
    if (tape.Structure().IsLastRow(row) || tape.Structure().IsLastLineOfEmbeddedSeries(row))
        tape.Typing().RememberPendingEntry();
}

// Pushes the value of one source to its destinations on whichever tape they stand. It neither
// rebuilds the merged list nor recalculates; ProcessPendingLinkSources does the first before
// calling and the second afterwards.
void TLinkManager::RefreshDestinationsOfSource(const QString &id)
{
    TCalculator *sourceTape = nullptr;
    const TMergedLinkInfoListItem *found = SourceOnTape(*this, id, sourceTape);
    if (!found)
        return;
    const TMergedLinkInfoListItem &source = *found;
    // Read and checked once, before the loop, so every destination receives the same text.
    const QString value = UsableValue(sourceTape->EntryViews().GetOperandTextAt(source.Row));
    if (value.isEmpty())
        return;
    for (int i = 0; i < m_merged->Count(); ++i) {
        const TMergedLinkInfoListItem &item = *m_merged->Items(i);
        if (item.Kind != u'D' || item.LinkId != id || IsDummy(item))
            continue;
        TCalculator *tape = FindTapeById(item.TapeLetter);
        if (!tape)
            continue;
        PutLinkValue(*tape, item.Row, value);
        // The write went to the row that has the focus on that tape, so the remembered entry has
        // to be renewed along with it.
        if (item.Row == tape->FocusRow())
            tape->Typing().RememberFocusedEntry();
    }
}

// The pull counterpart of RefreshDestinationsOfSource: one destination row fetches the value of
// its source. A row that is no destination, or whose source is missing, a dummy or on a tape that
// is gone, keeps its content.
void TLinkManager::RefreshLinkDestination(TCalculator &tape, int row)
{
    const QString command = tape.Rows().GetLinkId(row);
    if (qvCalObj::GetLinkCommandKind(command) != u'D' || qvCalObj::IsDummyLink(command))
        return;
    // While sources are being worked off the list is already fresh, and the running loop holds
    // positions and references into it, so it must not be rebuilt here.
    if (!m_processingLinks)
        RebuildMergedLinkList();
    const int sourceIndex = m_merged->FindSourceIndex(qvCalObj::GetLinkCommandId(command));
    if (sourceIndex < 0)
        return;
    const TMergedLinkInfoListItem &source = *m_merged->Items(sourceIndex);
    if (IsDummy(source))
        return;
    if (TCalculator *sourceTape = FindTapeById(source.TapeLetter))
        PutLinkValue(tape, row, sourceTape->EntryViews().GetOperandTextAt(source.Row));
}

// Pulls values into the destinations of one series only, found by tape letter and series key. It
// does not recalculate the series.
void TLinkManager::RefreshSeriesLinkDestinations(TCalculator &tape, int seriesKey)
{
    if (!m_processingLinks)
        RebuildMergedLinkList();
    if (m_merged->Count() == 0)
        return;
    // Built after the possible rebuild above, so its positions match the list used in the loop.
    const TMergedLinkIndex index(*m_merged);
    // Copied: putting values changes no link end, but the list stays put.
    const std::vector<int> destinations = index.DestinationsInSeries(tape.TapeLetter(), seriesKey);
    for (int i : destinations) {
        const TMergedLinkInfoListItem &item = *m_merged->Items(i);
        // The placeholders of an embedded series carry no value.
        if (IsDummy(item))
            continue;
        const int sourceIndex = index.SourceOf(item.LinkId);
        // A destination whose source end is missing keeps its last value.
        if (sourceIndex < 0)
            continue;
        const TMergedLinkInfoListItem &source = *m_merged->Items(sourceIndex);
        if (IsDummy(source))
            continue;
        if (TCalculator *sourceTape = FindTapeById(source.TapeLetter))
            PutLinkValue(tape, item.Row,
                         qvGloPrc::RemoveDigitSeparators(sourceTape->EntryViews().GetOperandTextAt(source.Row)));
    }
}

void TLinkManager::RefreshAllLinkDestinations()
{
    RebuildMergedLinkList();
    if (m_merged->Count() == 0)
        return;
    // Every source queued and worked off: the destinations take the values
    // and their series, and whatever they feed, are recalculated. The tape's
    // own road does it, so the document's totals and line groups follow.
    for (int i = 0; i < m_merged->Count(); ++i) {
        // The queue receives command texts built from the item, not list positions, so it survives
        // the rebuild at the start of ProcessPendingLinkSources. Sources sharing an id are queued
        // once.
        const TMergedLinkInfoListItem &item = *m_merged->Items(i);
        if (item.Kind == u'S' && item.State == u'A' && !IsDummy(item))
            QueueLinkSource(qvCalObj::BuildLinkCommand(item.State, item.Kind, item.Sign, item.LinkId, item.Suffix));
    }
    // Without a main tape there is no RefreshTotalsAndLinks to go through, so the queue is worked
    // off directly.
    if (TCalculator *main = GetMainTape())
        main->Recalc().RefreshTotalsAndLinks();
    else
        ProcessPendingLinkSources();
}

// --- Annotations ----------------------------------------------------------------------------

void TLinkManager::SourceAnnotationChanged(const QString &linkCommand)
{
    // CopySourceAnnotation walks the merged list as it stands, so the list has to be brought up to
    // date first.
    RebuildMergedLinkList();
    CopySourceAnnotation(qvCalObj::GetLinkCommandId(linkCommand));
}

void TLinkManager::CopySourceAnnotation(const QString &id)
{
    const int sourceIndex = m_merged->FindSourceIndex(id);
    if (sourceIndex < 0)
        return;
    const TMergedLinkInfoListItem &source = *m_merged->Items(sourceIndex);
    TCalculator *sourceTape = FindTapeById(source.TapeLetter);
    if (!sourceTape)
        return;
    // Taken without a test for content: an empty annotation is passed on as well, unlike a value,
    // which has to be usable first.
    const QString annotation = sourceTape->Rows().GetAnnotationText(source.Row);
    const QString headingEvent = QStringLiteral("TableMgr_UpdateTableColHeading");
    for (int i = 0; i < m_merged->Count(); ++i) {
        const TMergedLinkInfoListItem &item = *m_merged->Items(i);
        if (item.Kind != u'D' || item.LinkId != id || IsDummy(item))
            continue;
        TCalculator *tape = FindTapeById(item.TapeLetter);
        if (!tape)
            continue;
        CopyAnnotationToDestination(*tape, item.Row, annotation);
        // The heading event is raised only after the new annotation is in place, and only if
        // somebody handles it. No answer is wanted, hence the null out object.
        if (tape->Structure().HasTableColumnAt(item.Row) && m_mediator->IsHandled(headingEvent)) {
            TMedTableMgr_UpdTableColHeadingData in;
            in.Tape = tape;
            in.Row = item.Row;
            m_mediator->Handle(headingEvent, &in, nullptr);
        }
    }
}

void TLinkManager::CopyAnnotationToDestination(TCalculator &tape, int row, const QString &annotation)
{
    tape.Links().SetLinkAnnotationPart(annotation, row);
}

// --- Links texts ----------------------------------------------------------------------------

QString TLinkManager::BuildUsedAtText(QChar sourceLetter, const std::vector<int> &destinations) const
{
    // With a prefix of P and a source on tape M, active destinations at row 12 of M and row 7 of
    // S, the latter with a minus, give "P 12, S7-". If no destination is active and real, the text
    // stays empty without even the prefix.
    QString text;
    for (int i : destinations) {
        const TMergedLinkInfoListItem &item = *m_merged->Items(i);
        if (item.State != u'A' || IsDummy(item))
            continue;
        text += text.isEmpty() ? m_sourcePrefix + u' ' : QStringLiteral(", ");
        // The letter is written only for another tape; a bare row number means the source's own
        // tape.
        if (item.TapeLetter != sourceLetter)
            text += item.TapeLetter.toUpper();
        text += QString::number(item.Row);
        if (item.Sign == u'-')
            text += u'-';
    }
    return text;
}

QString TLinkManager::BuildFromText(int destinationIndex, int sourceIndex) const
{
    const TMergedLinkInfoListItem &destination = *m_merged->Items(destinationIndex);
    const TMergedLinkInfoListItem &source = *m_merged->Items(sourceIndex);
    QString text = m_destinationPrefix + u' ';
    if (source.TapeLetter != destination.TapeLetter)
        text += source.TapeLetter.toUpper();
    text += QString::number(source.Row);
    // The sign is the destination's, not the source's. A source at row 4 of tape M feeding a minus
    // line on tape S reads, with a prefix of P, "P M4-".
    if (destination.Sign == u'-')
        text += u'-';
    return text;
}

// Rewrites the Links cell of a single source, using the merged list as it stands. The destination
// cells are left alone.
void TLinkManager::UpdateSourceLinksCell(const QString &id)
{
    TCalculator *tape = nullptr;
    const TMergedLinkInfoListItem *sourceItem = SourceOnTape(*this, id, tape);
    if (!sourceItem)
        return;
    const TMergedLinkInfoListItem &source = *sourceItem;
    TLongIntList found;
    m_merged->GetDestinationIndexes(id, found);
    // With no destination in the list the cell keeps its text. If there are destinations but none
    // is active and real, the text built below is empty and clears the cell.
    if (found.Count() == 0)
        return;
    std::vector<int> destinations;
    for (int i = 0; i < found.Count(); ++i)
        destinations.push_back(static_cast<int>(found.Items(i)->Value));
    tape->Rows().SetLinksCellText(source.Row, BuildUsedAtText(source.TapeLetter, destinations));
}

void TLinkManager::RefreshLinkAnnotations()
{
    // The tapes whose Links cells are written.
    QString letters;
    for (TCalculator *tape : {GetMainTape(), GetMemoryTape(), GetSideTape()})
        if (tape && tape->Layout().IsLinksShown())
            letters += tape->TapeLetter();
    // Auxiliary tapes are added whether or not they show the Links column; the write step below
    // tests that for each tape.
    if (const TAuxiliaryCalculatorManager *aux = GetAuxTapeManager())
        letters += aux->GetUsedAuxTapeIds();
    // With no candidate tape there is no cell to write, so the rebuild is saved.
    if (letters.isEmpty())
        return;

    RebuildMergedLinkList();
    if (m_merged->Count() == 0)
        return;
    // The list comes in the document's tape order (main, memory, side,
    // auxiliary), each tape top to bottom: a source lists its destinations
    // on its own tape before those on the tapes after it.
    const TMergedLinkIndex index(*m_merged);

    // Every cell goes through here, so a link end on a tape that is gone or hides the Links column
    // is skipped, while its partner on a visible tape still gets its text.
    const auto write = [&](const TMergedLinkInfoListItem &item, const QString &text) {
        if (!letters.contains(item.TapeLetter))
            return;
        if (TCalculator *tape = FindTapeById(item.TapeLetter); tape && tape->Layout().IsLinksShown())
            tape->Rows().SetLinksCellText(item.Row, text);
    };
    for (int i = 0; i < m_merged->Count(); ++i) {
        const TMergedLinkInfoListItem &item = *m_merged->Items(i);
        if (IsDummy(item))
            continue; // placeholders never reach a row
        // An inactive end of either kind has its cell cleared.
        if (item.State != u'A') {
            write(item, QString());
        } else if (item.Kind == u'D') {
            const int sourceIndex = index.SourceOf(item.LinkId);
            // Only a destination without a source is cleared here. One that has a source gets its
            // text when the loop reaches that source.
            if (sourceIndex < 0)
                write(item, QString());
        } else if (item.Kind == u'S') {
            const std::vector<int> &destinations = index.DestinationsOf(item.LinkId);
            write(item, BuildUsedAtText(item.TapeLetter, destinations));
            // Writes the other half of the link from the source's side: d is the position of the
            // destination and i that of the source, the order BuildFromText expects.
            for (int d : destinations)
                if (m_merged->Items(d)->State == u'A' && !IsDummy(*m_merged->Items(d)))
                    write(*m_merged->Items(d), BuildFromText(d, i));
        }
    }
}

// A sample in the longest form BuildUsedAtText gives for one destination with a row of up to three
// digits: prefix, space, tape letter, row and minus. A list of several destinations can be longer.
QString TLinkManager::GetLinksColumnSizingText() const
{
    return m_sourcePrefix + u' ' + QStringLiteral("M999-");
}
