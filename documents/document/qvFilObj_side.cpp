// The document's side calculation and memory recall: beginning, ending and
// cancelling a side calculation, copies to the side tape, totals and
// entries into entries and into memory, the locks that repeat an action
// after every completed entry, and the recall of a memory entry.
#include "qvFilObj_side.h"

#include "qvFilObj.h"

#include "ClpBdLib.h"
#include "CompletedEntries.h"
#include "LocaleInfo.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvGloPrc_numbers.h"
#include "qvLnkMgr.h"
#include "qvMemObj.h"
#include "qvTblMgr.h"
#include "MathLib_numbers.h"

namespace {

const QString TotalSeriesMessage = QStringLiteral("Cannot make a side calculation for a group or grand total.");
const QString NotEmptyMessage =
    QStringLiteral("Cannot begin a side calculation unless the entry on the line containing the focus highlight is "
                   "empty or contains only an arithmetic operator character.");
const QString IncompleteMessage = QStringLiteral(
    "Side tape calculation is incomplete.  Either complete the calculation and then select the \"Side > End Side "
    "Calc\" menu item; or else select the \"Side > Cancel Side Calc\" menu item.  If you have created a Zero Total "
    "Line after the completed calculation, move the focus highlight to any line within the calculation series, and "
    "then select the \"Side > End Side Calc\" menu item.  If you have created a Group or Grand Total after the "
    "completed calculation, move the focus highlight to any line within the Group or Grand Total, and then select "
    "the \"Side > End Side Calc\" menu item.");

// The bit of m_enabledParts that RunLocks tests before it copies to the table.
constexpr quint8 TableBit = 0x10;

// Gives the message and the beep but does not stop anything: the caller has to return by itself.
void Refuse(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
}

// The number a memory total's annotation shows: the entry's value without
// digit separators, a plain decimal number without its trailing zeros.
QString AnnotationNumber(const QString &valueText)
{
    // A leading "+" is the entry's operator, not the number's sign.
    QString number = qvGloPrc::RemoveThousandthSeparators(qvGloPrc::RemoveThousandSeparators(valueText));
    if (number.startsWith(u'+'))
        number.remove(0, 1);
    const QChar decimal = LocaleInfo::Locale().DecimalSeparator;
    // Text that is not a plain decimal number goes back exactly as it came, sign and separators
    // included: "+40" stays "+40", since it has no decimal separator.
    if (!MathLib::IsNumberText(number) || MathLib::IsSciNumberText(number) || !number.contains(decimal))
        return valueText;
    // The loop cannot eat into the whole part, because the text contains a decimal separator and
    // the loop stops there at the latest. With "." as separator, "+1,250.500" becomes "1250.5".
    while (number.endsWith(u'0'))
        number.chop(1);
    // One zero is put back when no decimals are left: "100.00" shrinks to "100." and ends as
    // "100.0".
    if (number.endsWith(decimal))
        number += u'0';
    return number;
}

// Where the memory or side tape holds no total to recall or link to.
QString NoTotalMessage(const QString &totalName, const QString &tapeName, bool link)
{
    const QString verb = link ? QStringLiteral("link to") : QStringLiteral("recall");
    return QStringLiteral("There is no current ") + totalName + QStringLiteral(" to ") + verb
           + QStringLiteral(".  If the ") + tapeName
           + QStringLiteral(" is not empty, move the focus highlight to any line within the calculation series "
                            "whose total you want to ")
           + verb + u'.';
}

} // namespace

// --- Side calculation ------------------------------------------------------------------

void TDocumentSide::BeginSide()
{
    // A calculation can begin from the main tape or an auxiliary tape, one at a time. From the
    // table page it begins on the main tape, which is current there.
    if (m_sideCalculationActive || !m_sideTape || m_currentTape == m_memoryTape.get()
        || m_currentTape == m_sideTape.get())
        return;
    TCalculator &origin = *m_currentTape;
    // The origin is checked before the side tape is touched, so a refusal leaves no empty series
    // behind.
    if (origin.Focus().IsFocusInTotalSeries()) {
        Refuse(TotalSeriesMessage);
        return;
    }
    if (!origin.Menus().FocusEntryAcceptsNumber()) {
        Refuse(NotEmptyMessage);
        return;
    }
    if (!m_sideTape->BeginNewSeries(origin.Focus().GetFocusSeriesType()))
        return;
    m_sideTape->SetDecimalPlaces(origin.CurrentSeriesDecimalPlaces());
    // A blank stands for no units to pass on, and the side tape then keeps its own.
    if (const QChar units = origin.CurrentTrigUnitsChar(); units != u' ')
        m_sideTape->SetTrigUnits(units);
    m_sideCalculationActive = true;
    m_sideOrigin = &origin;
    m_doc.PageSet().ShowTapePage(m_sideTape.get());
    // Saved before it is overwritten on the next line; EndSide reads it to put the option back.
    m_savedSideDataEntryOption = DataEntryOptionNumber(m_sideTape->TapeSettings().GetDataEntryOption());
    m_sideTape->SetDataEntryOption(TDataEntryOption::ManualStart);
}

void TDocumentSide::EndSideCalculation()
{
    // Clears the state and nothing else: no page changes and no entry is written. Callers that
    // still need the origin must take it before this call.
    m_sideCalculationActive = false;
    m_sideOrigin = nullptr;
}

void TDocumentSide::EndSide()
{
    // The origin's entry is tested again, although BeginSide tested it, because it may have
    // changed since the calculation began.
    if (!m_sideCalculationActive || !m_sideTape || m_currentTape != m_sideTape.get() || !m_sideOrigin
        || !m_sideOrigin->Menus().FocusEntryAcceptsNumber())
        return;
    TCalculator &side = *m_sideTape;
    // The focus row decides which series is taken, so the focus must be inside a series that has
    // its total.
    if (!side.Structure().IsSeriesTotaled(side.FocusRow())) {
        Refuse(IncompleteMessage);
        return;
    }
    TCalculator &origin = *m_sideOrigin;
    const QString annotation = side.Focus().GetFocusTotalAnnotation();
    // A refused placement has given its message: the calculation goes on.
    int row = -1;
    // On success row is the origin line that received the number; the annotation goes to that line
    // and not simply to the focus line.
    if (!origin.EditCommands().PlaceNumberInEntry(side.GetLineSummaryText(), &row))
        return;
    // An empty side annotation leaves the origin line's own note.
    if (!annotation.isEmpty()) {
        origin.Links().SetAnnotationText(annotation, row);
        // The columns of the typing line are refreshed only when the annotated line is the one in
        // focus.
        if (origin.FocusRow() == row)
            origin.Typing().RefreshColumnsForRow(row);
    }
    // Both tapes are held by reference, so clearing m_sideOrigin here does not affect the lines
    // below.
    EndSideCalculation();
    // A saved number that matches no option gives an empty result, and the side tape then stays as
    // it is.
    if (const auto option = DataEntryOptionOfNumber(m_savedSideDataEntryOption))
        side.SetDataEntryOption(*option);
    m_doc.PageSet().ShowTapePage(&origin);
}

void TDocumentSide::EndSideLink()
{
    if (!m_sideCalculationActive || !m_sideTape || m_currentTape != m_sideTape.get() || !m_sideOrigin)
        return;
    TCalculator &side = *m_sideTape;
    if (!side.Structure().IsSeriesTotaled(side.FocusRow())) {
        Refuse(IncompleteMessage);
        return;
    }
    // A negative line means that no total was found. This is tested before linking, since the line
    // is the source of the link.
    const int total = side.Structure().FindTotalLineOfRow(side.FocusRow());
    if (total < 0) {
        Refuse(QStringLiteral("There is no side total to link to."));
        return;
    }
    TCalculator &origin = *m_sideOrigin;
    // A refusal has given its message: the calculation goes on.
    if (!m_linkManager->LinkLines(side, total, origin, origin.FocusRow()))
        return;
    EndSideCalculation();
    m_doc.PageSet().ShowTapePage(&origin);
}

void TDocumentSide::CancelSide()
{
    if (!m_sideCalculationActive || !m_sideTape || m_currentTape != m_sideTape.get())
        return;
    // Copied first, because EndSideCalculation sets m_sideOrigin to null.
    TCalculator *origin = m_sideOrigin;
    EndSideCalculation();
    m_doc.PageSet().ShowTapePage(origin ? origin : m_mainTape.get());
}

// --- Copy to the side tape -------------------------------------------------------------

void TDocumentSide::CopyToSide()
{
    if (m_currentTape == m_mainTape.get() || m_currentTape == m_auxManager->CurrentAuxTape())
        CopyToSideTape(*m_currentTape);
}

bool TDocumentSide::CopyToSideTape(TCalculator &tape)
{
    // The tape is checked here and not just in CopyToSide, because RunLocks passes the tape whose
    // entry was completed, which need not be the current one.
    if (!m_sideTape || (&tape != m_mainTape.get() && !m_auxManager->IsAuxTape(&tape)))
        return false;
    QString msg;
    if (!tape.Menus().CanCopyToSideTape(msg)) {
        Refuse(msg);
        return false;
    }
    // The record goes from tape to tape through a clipboard of the
    // document's own, never the system's; it is made before the side tape
    // changes.
    ClpBdLib::THandOverClipboard handOver;
    // Stays in force until the method returns, so the copy and the paste below use the same
    // clipboard. It is declared after handOver and therefore destroyed before it.
    ClpBdLib::TScopedClipboard scope(handOver);
    if (!tape.CopySeries(QStringLiteral("copytoside"), m_doc.ClipboardId()))
        return false;
    // The new series takes the type of the source's focus series and has to exist before the
    // record is pasted into it.
    if (!m_sideTape->BeginNewSeries(tape.Focus().GetFocusSeriesType()))
        return false;
    return m_sideTape->PasteSeries(m_doc.ClipboardId());
}

// --- Totals and entries into an entry ----------------------------------------------------

void TDocumentSide::PlaceIntoCurrentEntry(const QString &number, const QString &annotation)
{
    TCalculator &tape = *m_currentTape;
    int row = -1;
    if (!tape.EditCommands().PlaceNumberInEntry(number, &row))
        return;
    // A note already on the line is kept; the recalled one fills in only where there is none.
    // EndSide differs: there a non-empty side annotation replaces the origin's.
    if (!annotation.isEmpty() && tape.Rows().GetAnnotationText(row).isEmpty()) {
        tape.Links().SetAnnotationText(annotation, row);
        if (tape.FocusRow() == row)
            tape.Typing().RefreshColumnsForRow(row);
    }
}

void TDocumentSide::RecallTotal(TCalculator &source, const QString &totalName, const QString &tapeName, bool link)
{
    // The focus on the source tape, not on the current one, selects the series whose total is
    // recalled. A negative line leads to the message that tells the user to move that focus.
    const int total = source.Structure().FindRecallTotalLine(source.FocusRow());
    if (total < 0) {
        Refuse(NoTotalMessage(totalName, tapeName, link));
        return;
    }
    // A link joins the two lines through the link manager, whereas the path below copies the
    // total's text and annotation once.
    if (link) {
        m_linkManager->LinkLines(source, total, *m_currentTape, m_currentTape->FocusRow());
        return;
    }
    const TTapeRows &rows = source.Rows();
    PlaceIntoCurrentEntry(rows.GetEntryText(total), rows.GetAnnotationText(total));
}

void TDocumentSide::SideToEntry()
{
    if (m_sideTape && m_currentTape != m_memoryTape.get())
        RecallTotal(*m_sideTape, QStringLiteral("side tape total"), QStringLiteral("side tape"), false);
}

void TDocumentSide::MemTotalToEntry()
{
    if (m_memoryTape && m_currentTape != m_memoryTape.get())
        RecallTotal(*m_memoryTape, QStringLiteral("memory total"), QStringLiteral("memory tape"), false);
}

void TDocumentSide::MemEntryToEntry()
{
    // Takes the entry under the memory tape's focus, not a total, and therefore needs no search
    // for a total line.
    if (m_memoryTape && m_currentTape != m_memoryTape.get())
        PlaceIntoCurrentEntry(m_memoryTape->Focus().GetFocusEntryValueText(), m_memoryTape->Focus().GetFocusAnnotation());
}

void TDocumentSide::SideToEntryLink()
{
    if (m_sideTape && m_currentTape != m_sideTape.get())
        RecallTotal(*m_sideTape, QStringLiteral("side tape total"), QStringLiteral("side tape"), true);
}

void TDocumentSide::MemTotalToEntryLink()
{
    if (m_memoryTape && m_currentTape != m_memoryTape.get())
        RecallTotal(*m_memoryTape, QStringLiteral("memory total"), QStringLiteral("memory tape"), true);
}

// --- Entries and totals into memory ------------------------------------------------------

void TDocumentSide::EntryIntoMemory(bool minus)
{
    if (!m_memoryTape || m_currentTape == m_memoryTape.get())
        return;
    // An entry being changed goes as last completed, as its totals count it.
    const TCompletedEntriesScope completed({m_currentTape});
    // Everything below is read while the scope above is in force, so it must stay declared before
    // these reads.
    const TCalculator &tape = *m_currentTape;
    const int row = tape.FocusRow();
    // Digits typed in cents go with their cents, as the tape counts them.
    const QString entry = tape.Focus().GetFocusEntryTextAsCounted();
    // With the annotation column hidden the note is not carried along, and memory gets an empty
    // one.
    const QString annotation =
        tape.Layout().IsAnnotationsShown() ? tape.Rows().GetAnnotationText(row) : QString();
    const QString seriesType = tape.Structure().GetEffectiveSeriesType(row);
    TCalculatorMemory &memory = *m_doc.MemoryCalculator();
    // Both calls take the same arguments; the sign lies in the method called and not in the entry
    // text.
    if (minus)
        memory.MemoryMinus(entry, tape.CurrentSeriesDecimalPlaces(), tape.CurrentTrigUnitsChar(),
                           tape.CurrentSeriesTotalType(), seriesType, annotation);
    else
        memory.MemoryPlus(entry, tape.CurrentSeriesDecimalPlaces(), tape.CurrentTrigUnitsChar(),
                          tape.CurrentSeriesTotalType(), seriesType, annotation);
}

void TDocumentSide::MemPlusEntry()
{
    EntryIntoMemory(false);
}

void TDocumentSide::MemMinusEntry()
{
    EntryIntoMemory(true);
}

void TDocumentSide::EntryIntoMemoryLinked(bool minus)
{
    if (!m_memoryTape || m_currentTape == m_memoryTape.get())
        return;
    const TCompletedEntriesScope completed({m_currentTape});
    TCalculator &tape = *m_currentTape;
    const int row = tape.FocusRow();
    // The source is checked before a memory line is opened, so a refusal at this point leaves the
    // memory tape unchanged.
    if (!m_linkManager->CopyAsLinkSource(tape, row, QString()))
        return;
    // Opens the line that the link is then pasted on, at the memory tape's focus row.
    if (!m_doc.MemoryCalculator()->PrepareLinkLine(tape.Structure().GetEffectiveSeriesType(row),
                                                   tape.CurrentSeriesTotalType(), minus,
                                                   tape.CurrentSeriesDecimalPlaces()))
        return;
    // A refused link has given its message; the line opened for it goes.
    if (!m_linkManager->PasteAsLinkDest(*m_memoryTape, m_memoryTape->FocusRow(), QString()))
        m_doc.MemoryCalculator()->RemoveLinkLine();
}

void TDocumentSide::MemPlusEntryLink()
{
    EntryIntoMemoryLinked(false);
}

void TDocumentSide::MemMinusEntryLink()
{
    EntryIntoMemoryLinked(true);
}

void TDocumentSide::StoreToMemory(TCalculator &tape, bool minus)
{
    // Works on the tape passed in, since a lock runs for the tape whose entry was just completed,
    // and refuses the memory tape as its own source.
    if (!m_memoryTape || &tape == m_memoryTape.get())
        return;
    // The running total is what goes into memory. The entry read next serves only for the text of
    // the annotation.
    const QString value = tape.GetRunningTotalText();
    // Digits typed in cents and waiting are named with their cents.
    const QString entry = tape.Focus().GetFocusEntryValueText();
    // An empty entry stays empty here. Otherwise the text as counted is used, without its
    // multiplicative operator.
    const QString number = AnnotationNumber(
        entry.isEmpty() ? entry : TTapeRows::StripMultiplicativeOperator(tape.Focus().GetFocusEntryTextAsCounted()));
    // Stays empty when the annotation column is hidden and automatic annotation is off.
    QString annotation;
    if (tape.Layout().IsAnnotationsShown()) {
        const QString total = tape.Focus().GetFocusSeriesTotalAnnotation();
        if (!m_autoAnnotateMemoryTotal) {
            annotation = total;
        } else {
            QString prefix = total;
            QString variable = tape.Focus().GetFocusAnnotation();
            // The stock wording is used only if both notes are empty. With the number 12.5, "Rent"
            // and "monthly" give "Rent 12.5 monthly", "Rent" alone gives "Rent 12.5" after
            // trimming, and no notes give "using 12.5 as variable".
            if (prefix.isEmpty() && variable.isEmpty()) {
                prefix = QStringLiteral("using");
                variable = QStringLiteral("as variable");
            }
            annotation = (prefix + u' ' + number + u' ' + variable).trimmed();
        }
    } else if (m_autoAnnotateMemoryTotal) {
        // With the column hidden the tape's notes are not consulted, so the text is built from the
        // number alone.
        annotation = (QStringLiteral("using ") + number + QStringLiteral(" as variable")).trimmed();
    }
    TCalculatorMemory &memory = *m_doc.MemoryCalculator();
    if (minus)
        memory.MemoryMinus(value, tape.CurrentSeriesDecimalPlaces(), tape.Focus().GetFocusTrigUnits(),
                           tape.Focus().GetFocusTotalType(), tape.Focus().GetFocusSeriesType(), annotation);
    else
        memory.MemoryPlus(value, tape.CurrentSeriesDecimalPlaces(), tape.Focus().GetFocusTrigUnits(),
                          tape.Focus().GetFocusTotalType(), tape.Focus().GetFocusSeriesType(), annotation);
}

void TDocumentSide::MemPlusTotal()
{
    StoreToMemory(*m_currentTape, false);
}

void TDocumentSide::MemMinusTotal()
{
    StoreToMemory(*m_currentTape, true);
}

void TDocumentSide::SetAutoAnnotMemTotalState(bool on)
{
    m_autoAnnotateMemoryTotal = on;
    // Turning the option on brings up the annotation column in all tapes if the memory tape hides
    // it. Turning it off leaves the column as it is.
    if (on && m_memoryTape && !m_memoryTape->Layout().IsAnnotationsShown())
        m_doc.PageSet().EnableAnnots(true);
}

// --- Locks -------------------------------------------------------------------------------

void TDocumentSide::MemPlusTotalLock()
{
    // The two memory locks exclude each other, as setting one clears the other. Without a memory
    // tape both end up off.
    m_memPlusTotalLock = m_memoryTape != nullptr;
    m_memMinusTotalLock = false;
}

void TDocumentSide::MemMinusTotalLock()
{
    m_memMinusTotalLock = m_memoryTape != nullptr;
    m_memPlusTotalLock = false;
}

void TDocumentSide::RunLocks(TCalculator &tape, bool copyToSide)
{
    // At most one of the memory locks applies to a completed entry. The copy to the side tape and
    // the copy to the table are independent of that choice and follow in this order.
    if (m_memPlusTotalLock)
        StoreToMemory(tape, false);
    else if (m_memMinusTotalLock)
        StoreToMemory(tape, true);
    // OnSideEntryCompleted passes false, so that an entry completed on the side tape is not copied
    // back to the side tape.
    if (copyToSide && m_copyToSideLock)
        CopyToSideTape(tape);
    // The lock alone is not enough: the table part must also be enabled at that moment.
    if (m_copyToTableLock && (m_enabledParts & TableBit))
        m_tableManager->CopyToTable();
}

void TDocumentSide::OnEntryCompleted(TCalculator &tape)
{
    RunLocks(tape, true);
}

void TDocumentSide::OnSideEntryCompleted(TCalculator &tape)
{
    RunLocks(tape, false);
}

// --- Memory recall -------------------------------------------------------------------------

int TDocumentSide::SetupForMemEntryToEntry()
{
    // Zero tells the caller that no recall was begun.
    if (m_memoryRecallActive || !m_memoryTape || m_currentTape == m_memoryTape.get())
        return 0;
    // Noted before the memory page is shown, because showing it makes the memory tape current and
    // the way back would be lost.
    m_recallOrigin = m_currentTape;
    m_memoryRecallActive = true;
    m_doc.PageSet().ShowTapePage(m_memoryTape.get());
    TCalculator &memory = *m_memoryTape;
    const int line = memory.CurrentLineNumber();
    if (line <= memory.Rows().LineCount() - 4)
        return line;
    memory.Focus().MoveToLineNumber(1);
    return 1;
}

void TDocumentSide::EndMemoryRecall()
{
    // Resets the state without changing the page; TeardownForMemEntryToEntry is the way back to
    // the origin.
    m_memoryRecallActive = false;
    m_recallOrigin = nullptr;
}

void TDocumentSide::TeardownForMemEntryToEntry()
{
    if (!m_memoryRecallActive || !m_memoryTape)
        return;
    // Taken before EndMemoryRecall clears it. The main tape stands in if there is no origin.
    TCalculator *origin = m_recallOrigin;
    EndMemoryRecall();
    m_doc.PageSet().ShowTapePage(origin ? origin : m_mainTape.get());
    // Comes last, since it focuses the page that is visible at that point.
    m_doc.PageSet().SetFocusToVisibleDocument();
}

// --- Memory tape edits ---------------------------------------------------------------------

void TDocumentSide::MemClear()
{
    // The memory tape need not be the current one to be cleared, unlike in MemDeleteLine.
    if (m_memoryTape) {
        m_memoryTape->ClearTape();
        // Clearing the tape can take away lines that links refer to, so the links are cleaned up
        // before the tables are synchronised.
        m_linkManager->ClearBrokenLinks();
        m_tableManager->SyncWithTapes();
    }
    m_doc.PageSet().SetFocusToVisibleDocument();
}

void TDocumentSide::MemDeleteLine()
{
    // A line is deleted only while the memory tape is current; otherwise the call just returns the
    // focus to the visible page.
    if (m_memoryTape && m_currentTape == m_memoryTape.get()) {
        m_memoryTape->DeleteLine();
        m_linkManager->ClearBrokenLinks();
        m_tableManager->SyncWithTapes();
    }
    m_doc.PageSet().SetFocusToVisibleDocument();
}

// --- Tapes that go ---------------------------------------------------------------------------

void TDocumentSide::ForgetTape(const TCalculator *tape)
{
    // Without this test null would equal an empty tape pointer or an unset origin and end states
    // that have nothing to do with it.
    if (!tape)
        return;
    // Must be called before the tape is freed, as it is recognised by comparing pointers. A
    // calculation ends when either its side tape or its origin goes, but the copy lock is dropped
    // only with the side tape, since other tapes can still use it.
    if (tape == m_sideTape.get() || (m_sideCalculationActive && tape == m_sideOrigin)) {
        EndSideCalculation();
        if (tape == m_sideTape.get())
            m_copyToSideLock = false;
    }
    if (tape == m_memoryTape.get() || (m_memoryRecallActive && tape == m_recallOrigin)) {
        EndMemoryRecall();
        // Both memory locks need the memory tape as their target, so they go with it. They stay on
        // when it was merely the recall's origin that went.
        if (tape == m_memoryTape.get()) {
            m_memPlusTotalLock = false;
            m_memMinusTotalLock = false;
        }
    }
    // Covers an origin that is still noted although its flag is not set, so that no pointer to the
    // departing tape remains.
    if (tape == m_sideOrigin)
        m_sideOrigin = nullptr;
    if (tape == m_recallOrigin)
        m_recallOrigin = nullptr;
}
