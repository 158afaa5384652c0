// The public events the manager answers itself from all its documents: the
// current file's state with the open documents, the lists of files, the
// walks that tell whether a part is enabled in some document and in the
// current one, the widths and heights, and what every document is told.
#include "qvFilMgr.h"

#include "MediatorHandlers.h"
#include "qvFilObj.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <algorithm>

using MediatorHandlers::Typed;

// Answers mediator events about the open documents as a whole. AnsweredEvents pairs event names
// with handlers, which check their parameter object and call the matching method here. The state
// getters for memory, side tape and tables reset their record and then use Walk, which tells
// whether some document has the part and lets a callback fill in the details from the current
// document. The lists and sizes go through all documents, and the option setters pass a change on
// to each of them. Nothing is cached, so an answer reflects the documents at the moment of the
// call.
void TFileManager::GetCurrentFileState(TFileStateVariables &state) const
{
    // Without a current document the record keeps whatever the caller put in it.
    if (!m_current)
        return;
    m_current->States().GetCurrentFileState(state);
    // Cleared after the current document has filled the record, because the loop below only ever
    // sets these flags to true.
    state.MemoryInThisDocument = state.MemoryInOtherDocument = false;
    state.SideTapeInThisDocument = state.SideTapeInOtherDocument = false;
    state.AuxInThisDocument = state.AuxInOtherDocument = false;
    state.TablesInThisDocument = state.TablesInOtherDocument = false;
    state.OpenDocuments.clear();
    state.OpenDocuments.reserve(m_documents.size());
    state.CurrentNumber = m_current->DocumentNumber();
    for (const auto &document : m_documents) {
        state.OpenDocuments.push_back({document->FileName(), document->DocumentNumber()});
        // Sorts each document's parts into the This or Other flags. With memory enabled in the
        // first and third of three documents and the third current, both memory flags end up true;
        // two other documents with memory still set just the one Other flag.
        const bool here = document.get() == m_current;
        if (document->States().IsMemoryEnabled())
            (here ? state.MemoryInThisDocument : state.MemoryInOtherDocument) = true;
        if (document->States().IsSideTapeEnabled())
            (here ? state.SideTapeInThisDocument : state.SideTapeInOtherDocument) = true;
        if (document->States().HasAuxTapes())
            (here ? state.AuxInThisDocument : state.AuxInOtherDocument) = true;
        if (document->States().AreTablesEnabled())
            (here ? state.TablesInThisDocument : state.TablesInOtherDocument) = true;
    }
}

namespace {

// The walks over the documents: every document with the part enabled tells
// that some document has it (the answer); the current one, reached with the
// part enabled, gives the current document's answers and ends the walk.
template <class AtCurrent>
bool Walk(const std::vector<std::unique_ptr<TQvFile>> &documents, const TQvFile *current,
          bool (TDocumentStates::*enabled)() const, AtCurrent atCurrent)
{
    // Stays false when there are no documents or none has the part enabled.
    bool some = false;
    for (const auto &document : documents) {
        // A current document with the part disabled is skipped like the others, so atCurrent does
        // not run and the caller's defaults stand. With A enabled, B current but disabled and C
        // enabled, the answer is true and the callback is never called.
        if (!(document->States().*enabled)())
            continue;
        some = true;
        if (document.get() == current) {
            atCurrent(*document);
            // Later documents cannot change the answer, which is already true, and the current one
            // occurs once.
            break;
        }
    }
    return some;
}

} // namespace

void TFileManager::GetMemoryEnabledState(TMedFileMgr_DocumentEnabledState &state) const
{
    // Reset first, so a record that is used again carries nothing over from an earlier question.
    state = TMedFileMgr_DocumentEnabledState();
    state.EnabledInSomeDocument = Walk(m_documents, m_current, &TDocumentStates::IsMemoryEnabled,
                                       [&](const TQvFile &) { state.EnabledInCurrentDocument = true; });
}

void TFileManager::GetMemoryState(TMedFileMgr_MemoryState &state) const
{
    state = TMedFileMgr_MemoryState();
    // Set before the walk: when the current document has no memory enabled, its memory tape counts
    // as empty. The callback replaces this with the real answer only when memory is enabled there.
    state.MemoryTapeEmpty = true;
    state.SomeDocumentHasMemory = Walk(m_documents, m_current, &TDocumentStates::IsMemoryEnabled, [&](const TQvFile &document) {
        // Reached only for the current document with memory enabled, so the fields below keep
        // their reset values in the other cases, even if SomeDocumentHasMemory is true.
        state.CurrentDocumentHasMemory = true;
        state.EntryToEntryActive = document.IsMemoryRecallActive();
        state.MemoryTapeVisible = document.PageSet().IsMemoryTapeVisible();
        state.PlusTotalLock = document.Side().IsMemPlusTotalLocked();
        state.MinusTotalLock = document.Side().IsMemMinusTotalLocked();
        state.AutoAnnotateTotal = document.Side().IsAutoAnnotMemTotal();
        state.EntryToEntryPossible = document.States().CanDoMemEntryToEntry();
        state.TableColumnHoldsMemoryData = document.States().ATableColHasMemoryData();
        state.MemoryTapeEmpty = document.States().IsMemoryTapeEmpty();
    });
}

void TFileManager::GetSideTapeState(TMedFileMgr_SideTapeState &state) const
{
    // The lock and session fields describe the current document alone; another document with an
    // enabled side tape affects only SomeDocumentHasSideTape.
    state = TMedFileMgr_SideTapeState();
    state.SomeDocumentHasSideTape = Walk(m_documents, m_current, &TDocumentStates::IsSideTapeEnabled, [&](const TQvFile &document) {
        state.CurrentDocumentHasSideTape = true;
        state.CopyToSideLock = document.Side().IsCopyToSideLocked();
        state.SessionActive = document.IsSideCalculationActive();
    });
}

void TFileManager::GetTableState(TMedFileMgr_TableState &state) const
{
    state = TMedFileMgr_TableState();
    // The same rule as for the memory tape: no enabled tables in the current document means an
    // empty current table.
    state.CurrentTableEmpty = true;
    state.SomeDocumentHasTables = Walk(m_documents, m_current, &TDocumentStates::AreTablesEnabled, [&](const TQvFile &document) {
        state.CurrentDocumentHasTables = true;
        state.CopyToTableLock = document.Side().IsCopyToTableLocked();
        // The table questions go to Table, visibility to PageSet and the copy lock to Side, which
        // is also where the lock's command words are sent.
        state.CurrentTableEmpty = document.Table().IsCurrentTableEmpty();
        state.TableVisible = document.PageSet().IsTableVisible();
        state.ColumnTotalShown = document.Table().IsCurrTableColsTotalShowing();
        state.ColumnHasOwnDecimals = document.Table().CurrTableColHasOwnDecimals();
        state.ColumnDecimalPlaces = document.Table().GetCurrTableColDecimalPlaces();
    });
}

// Names come in the order of m_documents, with untitled documents listed under their captions.
QStringList TFileManager::GetListOfOpenFiles() const
{
    QStringList names;
    for (const auto &document : m_documents)
        names.append(document->FileName());
    return names;
}

QStringList TFileManager::GetListOfModifiedNonEmptyFiles() const
{
    QStringList names;
    // A document that was changed and then emptied is left out, although it still counts as
    // modified.
    for (const auto &document : m_documents)
        if (document->IsModified() && !document->IsEmpty())
            names.append(document->FileName());
    return names;
}

int TFileManager::GetMaxNumOfEnabledTableDataCols() const
{
    // The largest count in a single document, not a sum: documents with 2, 5 and 3 columns give 5,
    // and no documents give 0.
    int most = 0;
    for (const auto &document : m_documents)
        most = std::max(most, document->Table().GetMaxNumOfEnabledTableDataCols());
    return most;
}

int TFileManager::GetRequiredFileDisplayWidth() const
{
    int widest = 0;
    for (const auto &document : m_documents)
        widest = std::max(widest, document->PageSet().GetRequiredFileDisplayWidth());
    // Adds what the tab control needs around a sheet. With a widest document of 400, a control 320
    // wide and a sheet 310 wide, the result is 410. Sheet 0 is measured for all of them, so there
    // must be at least one sheet.
    return widest + m_filePages.Width() - m_filePages.SheetWidth(0);
}

bool TFileManager::IsGridIPEBugHeight() const
{
    // One document is enough, and the search stops at the first; with no documents the answer is
    // false.
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [](const auto &document) { return document->PageSet().IsGridIPEBugHeight(); });
}

// Goes to background documents as well, so switching tabs later needs no second update.
void TFileManager::ApplyGenlOptions(const TGenlOptionsVariables &options)
{
    for (const auto &document : m_documents)
        document->ApplyGenlOptions(options);
}

void TFileManager::SetAddingMachineCentsMode(bool on)
{
    for (const auto &document : m_documents)
        document->Commands().SetAddingMachineCentsMode(on);
}

void TFileManager::EnsurePartlyVisibleSelectedCellsVisible()
{
    // Each document scrolls the focus cell of every tape into view.
    for (const auto &document : m_documents)
        document->PageSet().MakeFocusCellsVisible();
}

void TFileManager::DoAfterStayOnTopChange()
{
    // With no current document neither the tabs nor the pages are touched.
    if (!m_current)
        return;
    UpdateTabLook(true);
    for (const auto &document : m_documents)
        document->PageSet().DoAfterStayOnTopChange();
}

// The handlers capture this, so they must not be called after the manager is gone. Queries write
// into the out object, while commands read the in object; a handler that gets null for the one it
// needs does nothing.
std::vector<TFileManager::TEvent> TFileManager::AnsweredEvents()
{
    const auto none = [](const TMedParam *, TMedParam *) {};
    // The list belongs to the sender and out only points to it, so both pointers are tested. The
    // assignment replaces what the list held.
    const auto fillList = [](TMedStringListPointer *out, const QStringList &names) {
        if (out && out->List)
            *out->List = names;
    };
    return {
        {QStringLiteral("FileMgr_GetCurrentFileName"), Typed<TMedParam, TMedString>([this](const TMedParam *, TMedString *out) {
             if (!out)
                 return;
             // Cleared first, so that without a current document the sender gets an empty name and
             // not an old value.
             out->Value.clear();
             if (m_current)
                 out->Value = m_current->FileName();
         })},
        {QStringLiteral("FileMgr_GetCurrentFileState"),
         Typed<TMedParam, TFileStateVariables>([this](const TMedParam *, TFileStateVariables *out) {
             // This record is not reset by the manager when no document is current, unlike the
             // memory, side tape and table records.
             if (out)
                 GetCurrentFileState(*out);
         })},
        {QStringLiteral("FileMgr_GetListOfOpenFiles"),
         Typed<TMedParam, TMedStringListPointer>([this, fillList](const TMedParam *, TMedStringListPointer *out) {
             fillList(out, GetListOfOpenFiles());
         })},
        {QStringLiteral("FileMgr_GetListOfModifiedNonEmptyFiles"),
         Typed<TMedParam, TMedStringListPointer>([this, fillList](const TMedParam *, TMedStringListPointer *out) {
             fillList(out, GetListOfModifiedNonEmptyFiles());
         })},
        {QStringLiteral("FileMgr_GetMemoryEnabledState"),
         Typed<TMedParam, TMedFileMgr_DocumentEnabledState>(
             [this](const TMedParam *, TMedFileMgr_DocumentEnabledState *out) {
                 if (out)
                     GetMemoryEnabledState(*out);
             })},
        {QStringLiteral("FileMgr_GetMemoryState"),
         Typed<TMedParam, TMedFileMgr_MemoryState>([this](const TMedParam *, TMedFileMgr_MemoryState *out) {
             if (out)
                 GetMemoryState(*out);
         })},
        {QStringLiteral("FileMgr_GetSideTapeState"),
         Typed<TMedParam, TMedFileMgr_SideTapeState>([this](const TMedParam *, TMedFileMgr_SideTapeState *out) {
             if (out)
                 GetSideTapeState(*out);
         })},
        {QStringLiteral("FileMgr_GetTableState"),
         Typed<TMedParam, TMedFileMgr_TableState>([this](const TMedParam *, TMedFileMgr_TableState *out) {
             if (out)
                 GetTableState(*out);
         })},
        {QStringLiteral("FileMgr_GetMaxNumOfEnabledTableDataCols"),
         Typed<TMedParam, TMedInteger>([this](const TMedParam *, TMedInteger *out) {
             // The plain number and Boolean answers travel in the Value of a small wrapper object.
             if (out)
                 out->Value = GetMaxNumOfEnabledTableDataCols();
         })},
        {QStringLiteral("FileMgr_GetRequiredFileDisplayWidth"),
         Typed<TMedParam, TMedInteger>([this](const TMedParam *, TMedInteger *out) {
             if (out)
                 out->Value = GetRequiredFileDisplayWidth();
         })},
        {QStringLiteral("FileMgr_IsGridIPEBugHeight"), Typed<TMedParam, TMedBoolean>([this](const TMedParam *, TMedBoolean *out) {
             if (out)
                 out->Value = IsGridIPEBugHeight();
         })},
        {QStringLiteral("FileMgr_ApplyGenlOptions"),
         Typed<TGenlOptionsVariables, TMedParam>([this](const TGenlOptionsVariables *in, TMedParam *) {
             // From here on the data comes in through the first parameter and no answer is
             // written.
             if (in)
                 ApplyGenlOptions(*in);
         })},
        {QStringLiteral("FileMgr_SetAddingMachineCentsMode"),
         Typed<TMedBoolean, TMedParam>([this](const TMedBoolean *in, TMedParam *) {
             if (in)
                 SetAddingMachineCentsMode(in->Value);
         })},
        {QStringLiteral("FileMgr_EnsurePartlyVisibleSelectedCellsVisible"),
         [this](const TMedParam *, TMedParam *) { EnsurePartlyVisibleSelectedCellsVisible(); }},
        {QStringLiteral("FileMgr_DoAfterStayOnTopChange"), [this](const TMedParam *, TMedParam *) { DoAfterStayOnTopChange(); }},
        // Registered so that senders find them handled; nothing happens.
        {QStringLiteral("FileMgr_CloseAllFiles"), none},
        {QStringLiteral("FileMgr_SaveAllFiles"), none},
        {QStringLiteral("FileMgr_PrintPreviewVisibleDocument"), none},
        {QStringLiteral("FileMgr_ViewDocument"), none},
        {QStringLiteral("FileMgr_SetNumberOfTableDecimalPlaces"), none},
    };
}
