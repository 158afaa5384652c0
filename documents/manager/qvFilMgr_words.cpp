// The command words: the eight lists as data and their dispatch on the
// current document.
#include "qvFilMgr.h"

#include "MediatorHandlers.h"
#include "qvFilObj.h"
#include "qxGloTyp_params.h"

#include <array>

namespace qvFilMgrWords {
namespace {

using F = TQvFile;
constexpr TTapeCommand Tape;

const std::array<TCommandWord, 51> EditTapeWords{{
    {u"ClearEntry", &F::ClearEntry},
    {u"DeleteLine", Tape},
    {u"EraseTape", Tape},
    {u"InsertLine", Tape},
    {u"SortLargeToSmall", Tape},
    {u"SortSmallToLarge", Tape},
    {u"ZeroTotal", Tape},
    {u"CopyAsLinkSource", &F::CopyAsLinkSource},
    {u"PasteAsLinkDest", &F::PasteAsLinkDest},
    {u"Unlink", &F::Unlink},
    {u"DeleteSeries", Tape},
    {u"InsertNewSeries", &F::InsertNewSeries},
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
    {u"SelCut", &F::SelCut},
    {u"SelCopy", &F::SelCopy},
    {u"SelPaste", &F::SelPaste},
    {u"SelDelete", &F::SelDelete},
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

const std::array<TCommandWord, 13> EditTableWords{{
    {u"TableDeleteLine", &F::TableDeleteLine},
    {u"TableDeleteCol", &F::TableDeleteCol},
    {u"SortTableLargeToSmall", &F::SortTableLargeToSmall},
    {u"SortTableSmallToLarge", &F::SortTableSmallToLarge},
    {u"EmptyTable", &F::EmptyTable},
    {u"ResetTable", &F::ResetTable},
    {u"EditTableColHeading", &F::EditTableColHeading},
    {u"CopyTableCellToClip", &F::CopyTableCellToClip},
    {u"TablePaste", &F::TablePaste},
    {u"CopyTableColAsData", &F::CopyTableColAsData},
    {u"CopyTableColAsText", &F::CopyTableColAsText},
    {u"CopyTableAsData", &F::CopyTableAsData},
    {u"CopyTableAsText", &F::CopyTableAsText},
}};

const std::array<TCommandWord, 15> MemoryWords{{
    {u"MemPlusEntry", &F::MemPlusEntry},
    {u"MemPlusEntryLink", &F::MemPlusEntryLink},
    {u"MemMinusEntry", &F::MemMinusEntry},
    {u"MemMinusEntryLink", &F::MemMinusEntryLink},
    {u"MemTotalToEntry", &F::MemTotalToEntry},
    {u"MemTotalToEntryLink", &F::MemTotalToEntryLink},
    {u"MemPlusTotal", &F::MemPlusTotal},
    {u"MemPlusTotalLock", &F::MemPlusTotalLock},
    {u"MemPlusTotalUnlock", &F::MemPlusTotalUnlock},
    {u"MemMinusTotal", &F::MemMinusTotal},
    {u"MemMinusTotalLock", &F::MemMinusTotalLock},
    {u"MemMinusTotalUnlock", &F::MemMinusTotalUnlock},
    {u"MemEntryToEntry", &F::MemEntryToEntry},
    {u"MemClear", &F::MemClear},
    {u"MemDeleteLine", &F::MemDeleteLine},
}};

const std::array<TCommandWord, 9> SideTapeWords{{
    {u"BeginSide", &F::BeginSide},
    {u"EndSide", &F::EndSide},
    {u"EndSideLink", &F::EndSideLink},
    {u"CancelSide", &F::CancelSide},
    {u"SideToEntry", &F::SideToEntry},
    {u"SideToEntryLink", &F::SideToEntryLink},
    {u"CopyToSide", &F::CopyToSide},
    {u"CopyToSideLock", &F::CopyToSideLock},
    {u"CopyToSideUnlock", &F::CopyToSideUnlock},
}};

const std::array<TCommandWord, 7> TableWords{{
    {u"CopyToTable", &F::CopyToTable},
    {u"CopyToTableLock", &F::CopyToTableLock},
    {u"CopyToTableUnlock", &F::CopyToTableUnlock},
    {u"MoveLineUp", &F::MoveLineUp},
    {u"MoveLineDown", &F::MoveLineDown},
    {u"MoveColLeft", &F::MoveColLeft},
    {u"MoveColRight", &F::MoveColRight},
}};

const std::array<TCommandWord, 10> ConfigureTapeWords{{
    {u"EnableAnnots", &F::EnableAnnots},
    {u"SetColWidthsToFit", Tape},
    {u"ShowLineNums", &F::ShowLineNums},
    {u"ShowLinks", &F::ShowLinks},
    {u"ShowRunningTotal", &F::ShowRunningTotal},
    {u"ShowTableCols", &F::ShowTableCols},
    {u"ShowThousSep", &TFileManager::SetThousandSeparators},
    {u"ShowThousthSep", &TFileManager::SetThousandthSeparators},
    {u"RestoreColWidth", Tape},
    {u"RestoreLineHeight", Tape},
}};

const std::array<TCommandWord, 7> ConfigureTableWords{{
    {u"EnableTableAnnots", &F::EnableTableAnnots},
    {u"ShowTableLineNums", &F::ShowTableLineNums},
    {u"ShowTableColTotal", &F::ShowTableColTotal},
    {u"SetTableColTotalTypeDec", &F::SetTableColTotalType, u"DE"},
    {u"SetTableColTotalTypeSci", &F::SetTableColTotalType, u"SC"},
    {u"SetTableColTotalTypeHM", &F::SetTableColTotalType, u"T2"},
    {u"SetTableColTotalTypeHMS", &F::SetTableColTotalType, u"T3"},
}};

const std::array<TCommandWord, 4> PrintWords{{
    {u"Printer", &F::PrintToPrinterStub},
    {u"Html", &F::PrintToHtmlStub},
    {u"NewWord", &F::PrintToNewWordStub},
    {u"ActiveWord", &F::PrintToActiveWordStub},
}};

template <class... Ts>
struct TOverloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for clang, which does not deduce it for aggregates.
template <class... Ts>
TOverloaded(Ts...) -> TOverloaded<Ts...>;

} // namespace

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
    return {};
}

} // namespace qvFilMgrWords

using namespace qvFilMgrWords;

void TFileManager::PerformCommandWord(TWordList list, const QString &word, bool on, const QString &fileName, bool *done)
{
    if (done)
        *done = false;
    if (!m_current)
        return;
    TQvFile &document = *m_current;
    for (const TCommandWord &entry : Words(list)) {
        if (word != QStringView(entry.Word))
            continue;
        bool ran = true;
        std::visit(TOverloaded{
                       [&](std::monostate) { ran = false; },
                       [&](void (TQvFile::*op)()) { (document.*op)(); },
                       [&](bool (TQvFile::*op)()) { ran = (document.*op)(); },
                       [&](void (TQvFile::*op)(bool)) { (document.*op)(on); },
                       [&](void (TQvFile::*op)(const QString &)) {
                           (document.*op)(entry.Code ? QString::fromUtf16(entry.Code) : fileName);
                       },
                       [&](TTapeCommand) { document.RunTapeCommand(word, &ran); },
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
        return TEvent{QString::fromLatin1(name), Typed<TMedString, TMedParam>([this, list](const TMedString *in, TMedParam *out) {
                          if (!in)
                              return;
                          bool done = false;
                          PerformCommandWord(list, in->Value, false, QString(), &done);
                          if (auto *answer = dynamic_cast<TMedBoolean *>(out))
                              answer->Value = done;
                      })};
    };
    return {
        wordEvent("FileMgr_PerformEditTapeAction", TWordList::EditTape),
        wordEvent("FileMgr_PerformEditTableAction", TWordList::EditTable),
        wordEvent("FileMgr_PerformMemoryFunction", TWordList::Memory),
        wordEvent("FileMgr_PerformSideTapeFunction", TWordList::SideTape),
        wordEvent("FileMgr_PerformTableFunction", TWordList::Table),
        {QStringLiteral("FileMgr_PerformConfigureTapeAction"),
         Typed<TMedFileMgr_MenuItemToggleAction_DataIn, TMedParam>(
             [this](const TMedFileMgr_MenuItemToggleAction_DataIn *in, TMedParam *) {
                 if (in)
                     PerformCommandWord(TWordList::ConfigureTape, in->Action, in->NewState);
             })},
        // The toggle record, or a plain string for the total-type words: the
        // Boolean comes only from the record.
        {QStringLiteral("FileMgr_PerformConfigureTableAction"),
         [this](const TMedParam *in, TMedParam *) {
             if (const auto *toggle = dynamic_cast<const TMedFileMgr_MenuItemToggleAction_DataIn *>(in))
                 PerformCommandWord(TWordList::ConfigureTable, toggle->Action, toggle->NewState);
             else if (const auto *word = dynamic_cast<const TMedString *>(in))
                 PerformCommandWord(TWordList::ConfigureTable, word->Value);
         }},
        {QStringLiteral("FileMgr_PrintVisibleDocument"),
         Typed<TMedFileMgr_PrintVisibleDocument_DataIn, TMedParam>(
             [this](const TMedFileMgr_PrintVisibleDocument_DataIn *in, TMedParam *) {
                 if (in)
                     PerformCommandWord(TWordList::Print, in->Target, false, in->FileName);
             })},
    };
}
