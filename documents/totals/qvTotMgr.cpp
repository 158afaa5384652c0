/*
 * Keeps group and grand totals in step with the series totals they cover. Tapes report total
 * changes through the mediator or directly, and their letters queue up in m_pending. A later call
 * to RecalculateChangedTotals takes the letters one by one, builds each tape's total list, lets
 * the selection pick the rows that are due, recalculates them and clears the statuses.
 * Independently of that queue, the other mediator event answers which totals a group or grand
 * total sums.
 */
#include "qvTotMgr.h"

#include "StMediator.h"
#include "qvCalObj.h"
#include "qxGloTyp_lists.h"
#include "qxGloTyp_params.h"

#include <functional>

namespace {

const QString DetermineEvent = QStringLiteral("TotalMgr_DetermineTotalSeriesContent");
const QString RecordEvent = QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange");

// A pass works off at most this many pending entries, so that tapes that
// keep reporting each other cannot hold the program.
constexpr int MaxRounds = 10000;

// An empty LineKind gives a null QChar, which equals none of the kind letters, so callers need no
// check of their own.
QChar KindOf(const TTapeTotalInfoListItem &item)
{
    return item.LineKind.isEmpty() ? QChar() : item.LineKind.front();
}

// Case matters here: 'g' is a group total and 'G' a grand total, while series totals carry 'T'.
bool IsTotalOfTotals(const TTapeTotalInfoListItem &item)
{
    const QChar kind = KindOf(item);
    return kind == u'g' || kind == u'G';
}

bool IsDeletionStatus(const QString &status)
{
    return status == u"TD" || status == u"gD" || status == u"GD";
}

} // namespace

TTotalManager::TTotalManager(TStMediator *mediator) : m_mediator(mediator)
{
    if (!m_mediator)
        return;
    // The handler needs no manager state, so it captures nothing. The Boolean result is dropped;
    // the asker reads the outcome from its own ContentList.
    m_mediator->AddTyped<TMedTotalMgr_DetermineTotalSeriesContent_In, TMedParam>(
        DetermineEvent, [](const TMedTotalMgr_DetermineTotalSeriesContent_In *in, TMedParam *) {
            if (in && in->ContentList && in->TotalInfoList)
                BuildTotalSeriesContent(in->Row, in->Kind, *in->ContentList, *in->TotalInfoList,
                                        in->CreationDisplayState);
        });
    m_mediator->AddTyped<TMedChar, TMedParam>(RecordEvent, [this](const TMedChar *in, TMedParam *) {
        if (in)
            RecordSeriesTotalStatusChange(in->Value);
    });
}

TTotalManager::~TTotalManager()
{
    if (!m_mediator)
        return;
    // The record handler holds this, so it must be gone before the manager is; the mediator
    // therefore has to outlive the manager.
    m_mediator->Remove(DetermineEvent);
    m_mediator->Remove(RecordEvent);
}

bool TTotalManager::BuildTotalSeriesContent(int row, const QString &kind, TTotalSeriesContentList &content,
                                            TTapeTotalInfoList &totals, const QString &displayState)
{
    content.Clear();
    if (totals.IsEmpty())
        return false;
    // The backward scans below stop at the first match, which is the nearest total only when the
    // rows are in order.
    totals.Sort();
    int last = -1;
    for (int i = totals.Count() - 1; i >= 0; --i) {
        if (totals.Items(i)->Row < row) {
            last = i;
            break;
        }
    }
    if (last < 0)
        return false;
    // A group total starts after the previous group or grand total, a grand
    // total after the previous grand total.
    std::function<bool(const TTapeTotalInfoListItem &)> endsRange;
    if (kind == u"gro")
        endsRange = [](const TTapeTotalInfoListItem &item) { return IsTotalOfTotals(item); };
    else if (kind == u"gra")
        endsRange = [](const TTapeTotalInfoListItem &item) { return KindOf(item) == u'G'; };
    else
        return false;
    // If the nearest total above already closes a range, nothing lies between it and row, so there
    // is nothing to cover.
    if (endsRange(*totals.Items(last)))
        return false;
    int first = 0;
    for (int i = last - 1; i >= 0; --i) {
        if (endsRange(*totals.Items(i))) {
            first = i + 1;
            break;
        }
    }

    // With "GT", totals already summed in a group are left out. For a grand total at row 10 over
    // T2, T4, g5 and T8, the content is g5 and T8; in other display states it is T2, T4 and T8.
    int lastGroup = -1;
    if (displayState == u"GT") {
        for (int i = last; i >= first; --i) {
            if (KindOf(*totals.Items(i)) == u'g') {
                lastGroup = i;
                break;
            }
        }
    }
    for (int i = first; i <= last; ++i) {
        const TTapeTotalInfoListItem &item = *totals.Items(i);
        if (item.LineKind.isEmpty())
            continue;
        bool include;
        if (displayState == u"GT")
            include = lastGroup < 0 || KindOf(item) == u'g' || i >= lastGroup;
        else
            include = KindOf(item) == u'T';
        if (include)
            content.Add(TTotalSeriesContentListItem{item.TapeLetter, item.Row, item.LinkId, item.DecimalPlaces,
                                                    item.LineKind, item.EntryText});
    }
    return true;
}

// Walks down the tape carrying two flags, one for the next group total and one for the next grand
// total. A changed series total raises both, so with T3 changed, g4 and G9 are both selected if
// their display mode is "SL".
std::vector<int> TTotalManager::SelectTotalsToRecalculate(const TTapeTotalInfoList &totals)
{
    std::vector<int> selected;
    bool groupInserted = false;
    bool grandInserted = false;
    bool groupPending = false;
    bool grandPending = false;
    for (int i = 0; i < totals.Count(); ++i) {
        const TTapeTotalInfoListItem &item = *totals.Items(i);
        const QChar kind = KindOf(item);
        if (kind != u'g' && kind != u'G') {
            if (!item.TotalStatus.isEmpty())
                groupPending = grandPending = true;
            continue;
        }
        // A total inserted above shortens the range of the one that follows, so the follower
        // becomes due although its own status may be empty.
        if (groupInserted) {
            groupInserted = false;
            grandPending = true;
            groupPending = groupPending || kind == u'g';
        } else if (grandInserted) {
            grandInserted = false;
            grandPending = true;
            groupPending = groupPending || kind == u'g';
        } else if (IsDeletionStatus(item.TotalStatus)) {
            // A grand total always becomes due here, but a group total only if this line is one,
            // since a changed grand total does not alter the sum of a group further down unless it
            // bounds it.
            grandPending = true;
            groupPending = groupPending || kind == u'g';
        } else if (item.TotalStatus == u"I") {
            (kind == u'g' ? groupInserted : grandInserted) = true;
        }
        bool &pending = kind == u'g' ? groupPending : grandPending;
        if (pending) {
            // The flag is used up by the first total of its kind even when the display mode keeps
            // that total out of the selection.
            pending = false;
            if (item.DisplayMode == u"SL")
                selected.push_back(i);
        }
    }
    return selected;
}

// Each letter is queued once, however often its tape reports. A null letter is stored as an empty
// string, which the pass later discards without looking for a tape.
void TTotalManager::RecordSeriesTotalStatusChange(QChar tapeLetter)
{
    const QString letter = tapeLetter.isNull() ? QString() : QString(tapeLetter);
    if (!m_pending.contains(letter))
        m_pending.append(letter);
}

TCalculator *TTotalManager::FindTapeById(QChar letter) const
{
    if (!m_mediator)
        return nullptr;
    const TMedChar in(letter);
    const auto out = m_mediator->Ask<TMedFileObj_CalculatorObject_Out>(QStringLiteral("FileObj_GetCalcObjectByTapeId"),
                                                                       &in);
    return out ? out->Tape : nullptr;
}

void TTotalManager::RecalculateChangedTotals()
{
    if (m_running || m_pending.isEmpty())
        return;
    // Recalculating can report further changes and call back in here; the flag turns such calls
    // away, and the loop picks up the newly queued letters.
    m_running = true;
    for (int round = 0; round < MaxRounds && !m_pending.isEmpty(); ++round) {
        // Copied, not referenced, because the list can grow while the tape is being recalculated.
        const QString letter = m_pending.front();
        TCalculator *tape = letter.isEmpty() ? nullptr : FindTapeById(letter.front());
        if (tape) {
            TTapeTotalInfoList totals;
            tape->InfoLists().BuildTapeTotalInfoList(totals);
            for (const int index : SelectTotalsToRecalculate(totals)) {
                const int row = totals.Items(index)->Row;
                if (TSeriesBase *series = tape->FindSeriesOfRow(row))
                    series->Recalculate(row);
            }
            // Rows of the list, taken before the recalculation: the
            // recalculation keeps the lines where they are.
            for (int i = 0; i < totals.Count(); ++i)
                if (!totals.Items(i)->TotalStatus.isEmpty())
                    tape->Rows().SetTotalLineStatus(QString(), totals.Items(i)->Row);
        }
        // Removed only after the work, so a report from this tape about its own recalculation
        // finds the letter still queued and does not start another round. Letters without a tape
        // are dropped here too.
        m_pending.removeOne(letter);
    }
    m_running = false;
}
