// The command words: the eight lists as data and their dispatch on the
// current document.
#include "qvFilMgr.h"

#include "MediatorHandlers.h"
#include "qvFilObj.h"
#include "qxGloTyp_params.h"

#include <array>

namespace qvFilMgrWords {
namespace {

// Turns command words into calls on the current document. Each list pairs a word with a member
// function to call or with the Tape mark, which sends the word itself to RunTapeCommand. The
// events from WordEvents choose a list and pass the word to PerformCommandWord, which finds the
// entry and uses std::visit to make the call that fits the type of its operation. PartOf supplies
// the part of the document that the member belongs to. To add a word it is normally enough to add
// an entry and raise the array's size.
constexpr TTapeCommand Tape;

// The size is written out: an entry too many does not compile, but one too few leaves a blank
// entry at the end. A Tape word must be spelled just as RunTapeCommand expects it, since the word
// is all that call receives about the command.
const std::array<TCommandWord, 51> EditTapeWords{{
    {u"ClearEntry", &TDocumentCommands::ClearEntry},
    {u"DeleteLine", Tape},
    {u"EraseTape", Tape},
    {u"InsertLine", Tape},
    {u"SortLargeToSmall", Tape},
    {u"SortSmallToLarge", Tape},
    {u"ZeroTotal", Tape},
    {u"CopyAsLinkSource", &TDocumentCommands::CopyAsLinkSource},
    {u"PasteAsLinkDest", &TDocumentCommands::PasteAsLinkDest},
    {u"Unlink", &TDocumentCommands::Unlink},
    {u"DeleteSeries", Tape},
    {u"InsertNewSeries", &TDocumentCommands::InsertNewSeries},
    {u"DeleteEmbeddedSeries", Tape},
    {u"EmptyEmbeddedSeries", Tape},
    {u"InsertNewEmbeddedSeries", Tape},
    {u"InsertGroupTotal", Tape},
    {u"DeleteGroupTotal", Tape},
    {u"InsertGrandTotal", Tape},
    {u"DeleteGrandTotal", Tape},
    {u"TotalSeriesDecStatusToVar", Tape},
    {u"GrandTotalAsSingleLine", Tape},
    {u"GrandTotalItemizedByGroup", Tape},
    {u"GrandTotalItemizedBySeries", Tape},
    {u"GroupTotalAsSingleLine", Tape},
    {u"GroupTotalItemizedBySeries", Tape},
    {u"SelCut", &TDocumentCommands::SelCut},
    {u"SelCopy", &TDocumentCommands::SelCopy},
    {u"SelPaste", &TDocumentCommands::SelPaste},
    {u"SelDelete", &TDocumentCommands::SelDelete},
    {u"LineCut", Tape},
    {u"LineCopy", Tape},
    {u"LinePaste", Tape},
    {u"SeriesCut", Tape},
    {u"SeriesCopy", Tape},
    {u"SeriesCopyEntriesData", Tape},
    {u"SeriesCopyEntriesText", Tape},
    {u"TapeCopyEntriesText", Tape},
    {u"SeriesPasteDataAsSeries", Tape},
    {u"SeriesPaste", Tape},
    {u"EmbeddedSeriesCut", Tape},
    {u"EmbeddedSeriesCopy", Tape},
    {u"EmbeddedSeriesPaste", Tape},
    {u"GrandTotalRangeCut", Tape},
    {u"GrandTotalRangeCopy", Tape},
    {u"GrandTotalRangePaste", Tape},
    {u"GroupTotalRangeCut", Tape},
    {u"GroupTotalRangeCopy", Tape},
    {u"GroupTotalRangePaste", Tape},
    {u"TapeCut", Tape},
    {u"TapeCopy", Tape},
    {u"TapePaste", Tape},
}};

// These run on TDocumentTable directly; none passes through RunTapeCommand.
const std::array<TCommandWord, 13> EditTableWords{{
    {u"TableDeleteLine", &TDocumentTable::TableDeleteLine},
    {u"TableDeleteCol", &TDocumentTable::TableDeleteCol},
    {u"SortTableLargeToSmall", &TDocumentTable::SortTableLargeToSmall},
    {u"SortTableSmallToLarge", &TDocumentTable::SortTableSmallToLarge},
    {u"EmptyTable", &TDocumentTable::EmptyTable},
    {u"ResetTable", &TDocumentTable::ResetTable},
    {u"EditTableColHeading", &TDocumentTable::EditTableColHeading},
    {u"CopyTableCellToClip", &TDocumentTable::CopyTableCellToClip},
    {u"TablePaste", &TDocumentTable::TablePaste},
    {u"CopyTableColAsData", &TDocumentTable::CopyTableColAsData},
    {u"CopyTableColAsText", &TDocumentTable::CopyTableColAsText},
    {u"CopyTableAsData", &TDocumentTable::CopyTableAsData},
    {u"CopyTableAsText", &TDocumentTable::CopyTableAsText},
}};

// Lock and Unlock are separate words, not one toggle, so the sender has to choose by the state it
// wants; GetMemoryState reports both total locks.
const std::array<TCommandWord, 15> MemoryWords{{
    {u"MemPlusEntry", &TDocumentSide::MemPlusEntry},
    {u"MemPlusEntryLink", &TDocumentSide::MemPlusEntryLink},
    {u"MemMinusEntry", &TDocumentSide::MemMinusEntry},
    {u"MemMinusEntryLink", &TDocumentSide::MemMinusEntryLink},
    {u"MemTotalToEntry", &TDocumentSide::MemTotalToEntry},
    {u"MemTotalToEntryLink", &TDocumentSide::MemTotalToEntryLink},
    {u"MemPlusTotal", &TDocumentSide::MemPlusTotal},
    {u"MemPlusTotalLock", &TDocumentSide::MemPlusTotalLock},
    {u"MemPlusTotalUnlock", &TDocumentSide::MemPlusTotalUnlock},
    {u"MemMinusTotal", &TDocumentSide::MemMinusTotal},
    {u"MemMinusTotalLock", &TDocumentSide::MemMinusTotalLock},
    {u"MemMinusTotalUnlock", &TDocumentSide::MemMinusTotalUnlock},
    {u"MemEntryToEntry", &TDocumentSide::MemEntryToEntry},
    {u"MemClear", &TDocumentSide::MemClear},
    {u"MemDeleteLine", &TDocumentSide::MemDeleteLine},
}};

// As with memory, the lock has a word for each direction, and GetSideTapeState reports it as
// CopyToSideLock.
const std::array<TCommandWord, 9> SideTapeWords{{
    {u"BeginSide", &TDocumentSide::BeginSide},
    {u"EndSide", &TDocumentSide::EndSide},
    {u"EndSideLink", &TDocumentSide::EndSideLink},
    {u"CancelSide", &TDocumentSide::CancelSide},
    {u"SideToEntry", &TDocumentSide::SideToEntry},
    {u"SideToEntryLink", &TDocumentSide::SideToEntryLink},
    {u"CopyToSide", &TDocumentSide::CopyToSide},
    {u"CopyToSideLock", &TDocumentSide::CopyToSideLock},
    {u"CopyToSideUnlock", &TDocumentSide::CopyToSideUnlock},
}};

// The lock words belong to TDocumentSide and the others to TDocumentTable. One list can mix them
// because the part is worked out for each entry from its member pointer.
const std::array<TCommandWord, 7> TableWords{{
    {u"CopyToTable", &TDocumentTable::CopyToTable},
    {u"CopyToTableLock", &TDocumentSide::CopyToTableLock},
    {u"CopyToTableUnlock", &TDocumentSide::CopyToTableUnlock},
    {u"MoveLineUp", &TDocumentTable::MoveLineUp},
    {u"MoveLineDown", &TDocumentTable::MoveLineDown},
    {u"MoveColLeft", &TDocumentTable::MoveColLeft},
    {u"MoveColRight", &TDocumentTable::MoveColRight},
}};

// The two separator words call the manager itself and not a part of the document. Tape words in
// this list do not get the toggle's new state.
const std::array<TCommandWord, 10> ConfigureTapeWords{{
    {u"EnableAnnots", &TDocumentPages::EnableAnnots},
    {u"SetColWidthsToFit", Tape},
    {u"ShowLineNums", &TDocumentPages::ShowLineNums},
    {u"ShowLinks", &TDocumentPages::ShowLinks},
    {u"ShowRunningTotal", &TDocumentPages::ShowRunningTotal},
    {u"ShowTableCols", &TDocumentPages::ShowTableCols},
    {u"ShowThousSep", &TFileManager::SetThousandSeparators},
    {u"ShowThousthSep", &TFileManager::SetThousandthSeparators},
    {u"RestoreColWidth", Tape},
    {u"RestoreLineHeight", Tape},
}};

// The four total-type words share one member function and differ only in the code handed to it:
// SetTableColTotalTypeHM calls SetTableColTotalType with T2.
const std::array<TCommandWord, 7> ConfigureTableWords{{
    {u"EnableTableAnnots", &TDocumentTable::EnableTableAnnots},
    {u"ShowTableLineNums", &TDocumentTable::ShowTableLineNums},
    {u"ShowTableColTotal", &TDocumentTable::ShowTableColTotal},
    {u"SetTableColTotalTypeDec", &TDocumentTable::SetTableColTotalType, u"DE"},
    {u"SetTableColTotalTypeSci", &TDocumentTable::SetTableColTotalType, u"SC"},
    {u"SetTableColTotalTypeHM", &TDocumentTable::SetTableColTotalType, u"T2"},
    {u"SetTableColTotalTypeHMS", &TDocumentTable::SetTableColTotalType, u"T3"},
}};

// These entries carry no code, so an operation here that takes a string is given the sender's file
// name.
const std::array<TCommandWord, 4> PrintWords{{
    {u"Printer", &TDocumentCommands::PrintToPrinterStub},
    {u"Html", &TDocumentCommands::PrintToHtmlStub},
    {u"NewWord", &TDocumentCommands::PrintToNewWordStub},
    {u"ActiveWord", &TDocumentCommands::PrintToActiveWordStub},
}};

// The collaborator of the document whose operations a word list names.
template <class Part>
Part &PartOf(TQvFile &document);
// The general template has no body, so a list entry that points to a member of a further document
// part needs its own specialization here.
template <>
TDocumentCommands &PartOf(TQvFile &document)
{
    return document.Commands();
}
// Part follows from the return type in these specializations; a caller has to name it, as in
// PartOf<Part>(document).
template <>
TDocumentPages &PartOf(TQvFile &document)
{
    return document.PageSet();
}
template <>
TDocumentSide &PartOf(TQvFile &document)
{
    return document.Side();
}
template <>
TDocumentTable &PartOf(TQvFile &document)
{
    return document.Table();
}

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// can pick one by the type of the stored operation.
template <class... Ts>
struct TOverloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for clang, which does not deduce it for aggregates.
template <class... Ts>
TOverloaded(Ts...) -> TOverloaded<Ts...>;

} // namespace

// The spans point into arrays that live as long as the program, so a caller may keep them.
std::span<const TCommandWord> Words(TWordList list)
{
    switch (list) {
    case TWordList::EditTape:
        return EditTapeWords;
    case TWordList::EditTable:
        return EditTableWords;
    case TWordList::Memory:
        return MemoryWords;
    case TWordList::SideTape:
        return SideTapeWords;
    case TWordList::Table:
        return TableWords;
    case TWordList::ConfigureTape:
        return ConfigureTapeWords;
    case TWordList::ConfigureTable:
        return ConfigureTableWords;
    case TWordList::Print:
        return PrintWords;
    }
    // Reached only for a value outside the cases above; the empty span then matches no word.
    return {};
}

} // namespace qvFilMgrWords

using namespace qvFilMgrWords;

void TFileManager::PerformCommandWord(TWordList list, const QString &word, bool on, const QString &fileName, bool *done)
{
    // Set first, so the early return and an unknown word both report that nothing was done.
    if (done)
        *done = false;
    if (!m_current)
        return;
    TQvFile &document = *m_current;
    for (const TCommandWord &entry : Words(list)) {
        // The comparison is exact, including case, and the first match ends the search.
        if (word != QStringView(entry.Word))
            continue;
        // Operations that return nothing count as done once called. Those returning bool and the
        // tape commands overwrite this, and an entry without an operation sets it to false.
        bool ran = true;
        // Part is deduced from the member pointer's class. The last lambda is no template, so
        // overload resolution prefers it to the bool template for members of TFileManager, and
        // PartOf is not needed for them. For string operations the entry's code wins over
        // fileName: SetTableColTotalTypeSci passes SC whatever file name was given.
        std::visit(TOverloaded{
                       [&](std::monostate) { ran = false; },
                       [&]<class Part>(void (Part::*op)()) { (PartOf<Part>(document).*op)(); },
                       [&]<class Part>(bool (Part::*op)()) { ran = (PartOf<Part>(document).*op)(); },
                       [&]<class Part>(void (Part::*op)(bool)) { (PartOf<Part>(document).*op)(on); },
                       [&]<class Part>(void (Part::*op)(const QString &)) {
                           (PartOf<Part>(document).*op)(entry.Code ? QString::fromUtf16(entry.Code) : fileName);
                       },
                       [&](TTapeCommand) { document.Commands().RunTapeCommand(word, &ran); },
                       [&](void (TFileManager::*op)(bool)) { (this->*op)(on); },
                   },
                   entry.Operation);
        if (done)
            *done = ran;
        return;
    }
}

std::vector<TFileManager::TEvent> TFileManager::WordEvents()
{
    using MediatorHandlers::Typed;
    // A Boolean output object, when given, tells whether the command was
    // done.
    const auto wordEvent = [this](const char *name, TWordList list) {
        // Both this and list are captured by value because the handler is called long after
        // wordEvent has returned; a reference to list would dangle.
        return TEvent{QString::fromLatin1(name), Typed<TMedString, TMedParam>([this, list](const TMedString *in, TMedParam *out) {
                          // Without a word the answer object is left untouched.
                          if (!in)
                              return;
                          bool done = false;
                          PerformCommandWord(list, in->Value, false, QString(), &done);
                          // The cast yields null for a missing object or one of another type, so
                          // senders that want no answer can leave it out.
                          if (auto *answer = dynamic_cast<TMedBoolean *>(out))
                              answer->Value = done;
                      })};
    };
    // These five lists share one handler form: it always passes false and an empty file name, so a
    // word needing either does not belong in them.
    return {
        wordEvent("FileMgr_PerformEditTapeAction", TWordList::EditTape),
        wordEvent("FileMgr_PerformEditTableAction", TWordList::EditTable),
        wordEvent("FileMgr_PerformMemoryFunction", TWordList::Memory),
        wordEvent("FileMgr_PerformSideTapeFunction", TWordList::SideTape),
        wordEvent("FileMgr_PerformTableFunction", TWordList::Table),
        {QStringLiteral("FileMgr_PerformConfigureTapeAction"),
         Typed<TMedFileMgr_MenuItemToggleAction_DataIn, TMedParam>(
             [this](const TMedFileMgr_MenuItemToggleAction_DataIn *in, TMedParam *) {
                 // Carries the new state of the menu item along with the word; no answer goes back
                 // to the sender.
                 if (in)
                     PerformCommandWord(TWordList::ConfigureTape, in->Action, in->NewState);
             })},
        // The toggle record, or a plain string for the total-type words: the
        // Boolean comes only from the record.
        {QStringLiteral("FileMgr_PerformConfigureTableAction"),
         [this](const TMedParam *in, TMedParam *) {
             // Tried by type, because this event accepts two kinds of input; anything else, null
             // included, is ignored. A plain string suits the total-type words, whose operation
             // takes the entry's code and no Boolean.
             if (const auto *toggle = dynamic_cast<const TMedFileMgr_MenuItemToggleAction_DataIn *>(in))
                 PerformCommandWord(TWordList::ConfigureTable, toggle->Action, toggle->NewState);
             else if (const auto *word = dynamic_cast<const TMedString *>(in))
                 PerformCommandWord(TWordList::ConfigureTable, word->Value);
         }},
        {QStringLiteral("FileMgr_PrintVisibleDocument"),
         Typed<TMedFileMgr_PrintVisibleDocument_DataIn, TMedParam>(
             [this](const TMedFileMgr_PrintVisibleDocument_DataIn *in, TMedParam *) {
                 // Target is the word looked up in the print list, such as Html; the false in
                 // between is only a filler for the toggle state.
                 if (in)
                     PerformCommandWord(TWordList::Print, in->Target, false, in->FileName);
             })},
    };
}
