#pragma once

#include "qvFilObj_part.h"

#include <QString>

class TCalculator;

// A document's side calculation and memory recall: beginning, ending and
// cancelling a side calculation, copies to the side tape, totals and entries
// into entries and into memory, the locks that repeat an action after every
// completed entry, and the recall of a memory entry.
class TDocumentSide : public TDocumentPart {
public:
    explicit TDocumentSide(TQvFile &doc) : TDocumentPart(doc) {}

    // A side calculation on the side tape for the current tape's focus
    // entry: begun, ended with its total placed, or cancelled.
    void BeginSide();
    void EndSide();
    // Ends it with the origin's focus entry linked to the side total.
    void EndSideLink();
    void CancelSide();
    // The focus series of the current tape (main or auxiliary) as a new
    // series at the side tape's end, handed over in memory.
    void CopyToSide();
    // The side or memory total, or the memory focus entry, into the
    // current tape's focus entry.
    void SideToEntry();
    void MemTotalToEntry();
    // The same with the entry linked to that total.
    void SideToEntryLink();
    void MemTotalToEntryLink();
    void MemEntryToEntry();
    // The current tape's focus entry into memory.
    void MemPlusEntry();
    void MemMinusEntry();
    // The same with the memory line linked to the focus entry.
    void MemPlusEntryLink();
    void MemMinusEntryLink();
    // The current tape's running total into memory, annotated.
    void MemPlusTotal();
    void MemMinusTotal();
    // The locks that repeat an action after every completed entry; at most
    // one of the two memory locks is on.
    void MemPlusTotalLock();
    void MemMinusTotalLock();
    void MemPlusTotalUnlock() { m_memPlusTotalLock = false; }
    void MemMinusTotalUnlock() { m_memMinusTotalLock = false; }
    void CopyToSideLock() { m_copyToSideLock = m_sideTape != nullptr; }
    void CopyToSideUnlock() { m_copyToSideLock = false; }
    void CopyToTableLock() { m_copyToTableLock = true; }
    void CopyToTableUnlock() { m_copyToTableLock = false; }
    bool IsMemPlusTotalLocked() const { return m_memPlusTotalLock; }
    bool IsMemMinusTotalLocked() const { return m_memMinusTotalLock; }
    bool IsCopyToSideLocked() const { return m_copyToSideLock; }
    bool IsCopyToTableLocked() const { return m_copyToTableLock; }
    void SetAutoAnnotMemTotalState(bool on);
    bool IsAutoAnnotMemTotal() const { return m_autoAnnotateMemoryTotal; }
    // A memory recall: shows the memory page and answers the memory line
    // to propose (0 when none can start); the teardown shows the origin.
    int SetupForMemEntryToEntry();
    void TeardownForMemEntryToEntry();
    // Empties the memory tape; deletes the memory focus line.
    void MemClear();
    void MemDeleteLine();
    // The entry-completed hooks of the main and auxiliary tapes and of the
    // side tape: the locks act on the tape that completed the entry.
    void OnEntryCompleted(TCalculator &tape);
    void OnSideEntryCompleted(TCalculator &tape);
    // The tapes a side calculation and a memory recall return to.
    TCalculator *SideOriginTape() const { return m_sideOrigin; }
    TCalculator *RecallOriginTape() const { return m_recallOrigin; }

    // The side calculation or memory recall ends without showing a page.
    void EndSideCalculation();
    void EndMemoryRecall();
    // Ends what a tape about to go away is the origin of; clears the locks
    // of a tape that goes.
    void ForgetTape(const TCalculator *tape);

private:
    bool CopyToSideTape(TCalculator &tape);
    void StoreToMemory(TCalculator &tape, bool minus);
    void EntryIntoMemory(bool minus);
    void EntryIntoMemoryLinked(bool minus);
    // The total a recall takes from the source tape (the memory or side
    // tape) put or linked into the current tape's focus entry; where it has
    // none, the message that names the source's total and the tape.
    void RecallTotal(TCalculator &source, const QString &totalName, const QString &tapeName, bool link);
    // A number into the current tape's focus entry; the annotation goes to
    // that line when it has none.
    void PlaceIntoCurrentEntry(const QString &number, const QString &annotation);
    void RunLocks(TCalculator &tape, bool copyToSide);

    int m_savedSideDataEntryOption = 1;
    bool m_autoAnnotateMemoryTotal = false;
    bool m_copyToTableLock = false;
    bool m_copyToSideLock = false;
    bool m_memPlusTotalLock = false;
    bool m_memMinusTotalLock = false;
    TCalculator *m_sideOrigin = nullptr;
    TCalculator *m_recallOrigin = nullptr;
};
