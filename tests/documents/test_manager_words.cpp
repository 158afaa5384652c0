// The command words: the eight lists compared exactly, each word reaching
// its operation on the current document (two words on every document),
// and words outside their list doing nothing.
#include "FileManagerFixture.h"

#include "qvCalObj.h"
#include "qvFilMgr_words.h"
#include "qvFilObj.h"
#include "qvMemObj.h"

#include <set>

using namespace qvFilMgrWords;

namespace {

const TOperation Tape = TTapeCommand{};

struct TWordCase {
    const char16_t *Word;
    TOperation Operation;
    const char16_t *Code = nullptr;
};

struct TListCase {
    TWordList List;
    const char *Event;
    std::vector<TWordCase> Words;
};

// The words in their order, with the operation each calls.
const std::vector<TListCase> &Lists()
{
    static const std::vector<TListCase> lists{
        {TWordList::EditTape,
         "FileMgr_PerformEditTapeAction",
         {{u"ClearEntry", &TDocumentCommands::ClearEntry},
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
          {u"TapePaste", Tape}}},
        {TWordList::EditTable,
         "FileMgr_PerformEditTableAction",
         {{u"TableDeleteLine", &TDocumentTable::TableDeleteLine},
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
          {u"CopyTableAsText", &TDocumentTable::CopyTableAsText}}},
        {TWordList::Memory,
         "FileMgr_PerformMemoryFunction",
         {{u"MemPlusEntry", &TDocumentSide::MemPlusEntry},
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
          {u"MemDeleteLine", &TDocumentSide::MemDeleteLine}}},
        {TWordList::SideTape,
         "FileMgr_PerformSideTapeFunction",
         {{u"BeginSide", &TDocumentSide::BeginSide},
          {u"EndSide", &TDocumentSide::EndSide},
          {u"EndSideLink", &TDocumentSide::EndSideLink},
          {u"CancelSide", &TDocumentSide::CancelSide},
          {u"SideToEntry", &TDocumentSide::SideToEntry},
          {u"SideToEntryLink", &TDocumentSide::SideToEntryLink},
          {u"CopyToSide", &TDocumentSide::CopyToSide},
          {u"CopyToSideLock", &TDocumentSide::CopyToSideLock},
          {u"CopyToSideUnlock", &TDocumentSide::CopyToSideUnlock}}},
        {TWordList::Table,
         "FileMgr_PerformTableFunction",
         {{u"CopyToTable", &TDocumentTable::CopyToTable},
          {u"CopyToTableLock", &TDocumentSide::CopyToTableLock},
          {u"CopyToTableUnlock", &TDocumentSide::CopyToTableUnlock},
          {u"MoveLineUp", &TDocumentTable::MoveLineUp},
          {u"MoveLineDown", &TDocumentTable::MoveLineDown},
          {u"MoveColLeft", &TDocumentTable::MoveColLeft},
          {u"MoveColRight", &TDocumentTable::MoveColRight}}},
        {TWordList::ConfigureTape,
         "FileMgr_PerformConfigureTapeAction",
         {{u"EnableAnnots", &TDocumentPages::EnableAnnots},
          {u"SetColWidthsToFit", Tape},
          {u"ShowLineNums", &TDocumentPages::ShowLineNums},
          {u"ShowLinks", &TDocumentPages::ShowLinks},
          {u"ShowRunningTotal", &TDocumentPages::ShowRunningTotal},
          {u"ShowTableCols", &TDocumentPages::ShowTableCols},
          {u"ShowThousSep", &TFileManager::SetThousandSeparators},
          {u"ShowThousthSep", &TFileManager::SetThousandthSeparators},
          {u"RestoreColWidth", Tape},
          {u"RestoreLineHeight", Tape}}},
        {TWordList::ConfigureTable,
         "FileMgr_PerformConfigureTableAction",
         {{u"EnableTableAnnots", &TDocumentTable::EnableTableAnnots},
          {u"ShowTableLineNums", &TDocumentTable::ShowTableLineNums},
          {u"ShowTableColTotal", &TDocumentTable::ShowTableColTotal},
          {u"SetTableColTotalTypeDec", &TDocumentTable::SetTableColTotalType, u"DE"},
          {u"SetTableColTotalTypeSci", &TDocumentTable::SetTableColTotalType, u"SC"},
          {u"SetTableColTotalTypeHM", &TDocumentTable::SetTableColTotalType, u"T2"},
          {u"SetTableColTotalTypeHMS", &TDocumentTable::SetTableColTotalType, u"T3"}}},
        {TWordList::Print,
         "FileMgr_PrintVisibleDocument",
         {{u"Printer", &TDocumentCommands::PrintToPrinterStub},
          {u"Html", &TDocumentCommands::PrintToHtmlStub},
          {u"NewWord", &TDocumentCommands::PrintToNewWordStub},
          {u"ActiveWord", &TDocumentCommands::PrintToActiveWordStub}}},
    };
    return lists;
}

QString Text(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

} // namespace

class TCommandWords : public TFileManagerTest {
protected:
    void Send(const char *event, const QString &word)
    {
        const TMedString in(word);
        ASSERT_TRUE(App.Handle(QString::fromLatin1(event), &in, nullptr)) << event;
    }
    void Toggle(const char *event, const QString &word, bool on)
    {
        TMedFileMgr_MenuItemToggleAction_DataIn in;
        in.Action = word;
        in.NewState = on;
        ASSERT_TRUE(App.Handle(QString::fromLatin1(event), &in, nullptr)) << event;
    }
    TQvFile &Document(int index) const { return *Manager->Documents().at(static_cast<size_t>(index)); }

    TMemoryClipboard Clip;
    ClpBdLib::TScopedClipboard ClipScope{Clip};
};

TEST_F(TCommandWords, EveryWordOfTheEightListsReachesItsOperation)
{
    Start();
    for (const TListCase &list : Lists()) {
        const std::span<const TCommandWord> words = Words(list.List);
        ASSERT_EQ(words.size(), list.Words.size()) << list.Event;
        std::set<QString> seen;
        for (size_t i = 0; i < words.size(); ++i) {
            const TWordCase &expected = list.Words[i];
            const std::string what = std::string(list.Event) + " " + Text(expected.Word).toStdString();
            EXPECT_EQ(Text(words[i].Word), Text(expected.Word)) << what;
            EXPECT_TRUE(words[i].Operation == expected.Operation) << what;
            EXPECT_EQ(Text(words[i].Code), Text(expected.Code)) << what;
            EXPECT_TRUE(seen.insert(Text(words[i].Word)).second) << what << " twice";
            if (std::holds_alternative<TTapeCommand>(expected.Operation)) {
                EXPECT_TRUE(Current().Commands().RunTapeCommand(Text(expected.Word))) << what << ": the document runs it";
            }
        }
    }
}

TEST_F(TCommandWords, OnlyTheExactWordOfTheEventsListActs)
{
    Start();
    TQvFile &doc = Current();
    doc.PageSet().EnableMemory(true);
    doc.MemoryCalculator()->MemoryPlus(QStringLiteral("5"), 0, u'D', QStringLiteral("DE"), QString(), QString());
    Keys.Type(doc.MainTape(), QStringLiteral("7+"), true);
    Keys.Type(doc.MainTape(), QStringLiteral("8+"), true);
    doc.MainTape().Focus().MoveToLineNumber(1);
    Keys.Beeps = 0;
    const auto before = DocumentLines(doc);
    for (const char *word : {"deleteline", "DeleteLine ", " DeleteLine", "MemClear", "Delete", "", "LineCopyX"}) {
        Send("FileMgr_PerformEditTapeAction", QString::fromLatin1(word));
        EXPECT_EQ(DocumentLines(doc), before) << "\"" << word << "\"";
    }
    EXPECT_EQ(Keys.Beeps, 0);
    EXPECT_EQ(Message(), "");

    Send("FileMgr_PerformEditTapeAction", QStringLiteral("DeleteLine"));
    EXPECT_NE(DocumentLines(doc), before);
    const auto memoryBefore = TGridKeys::Lines(*doc.MemoryTape());
    Send("FileMgr_PerformMemoryFunction", QStringLiteral("MemClear"));
    EXPECT_NE(TGridKeys::Lines(*doc.MemoryTape()), memoryBefore) << "the memory function's word";
}

TEST_F(TCommandWords, ThousandSeparatorsSwitchEveryDocumentLineNumbersOnlyTheCurrent)
{
    Start();
    Manager->NewFile();
    Manager->NewFile();
    for (const auto &doc : Manager->Documents()) {
        doc->Commands().SetThousandSeparators(false);
        doc->PageSet().ShowLineNums(false);
    }
    Toggle("FileMgr_PerformConfigureTapeAction", QStringLiteral("ShowThousSep"), true);
    for (const auto &doc : Manager->Documents())
        EXPECT_TRUE(doc->MainTape().TapeSettings().IsThousandSeparatorsShown()) << doc->FileName().toStdString();

    Toggle("FileMgr_PerformConfigureTapeAction", QStringLiteral("ShowLineNums"), true);
    EXPECT_FALSE(Document(0).MainTape().Layout().IsLineNumbersShown());
    EXPECT_FALSE(Document(1).MainTape().Layout().IsLineNumbersShown());
    EXPECT_TRUE(Document(2).MainTape().Layout().IsLineNumbersShown());
}

TEST_F(TCommandWords, TheTotalTypeWordsComeAsAPlainString)
{
    Start();
    Keys.Type(Current().MainTape(), QStringLiteral("7+"), true);
    Current().ClearModified();
    const auto before = DocumentLines(Current());
    for (const char *word : {"SetTableColTotalTypeDec", "SetTableColTotalTypeSci", "SetTableColTotalTypeHM",
                             "SetTableColTotalTypeHMS"}) {
        EXPECT_NO_THROW(Send("FileMgr_PerformConfigureTableAction", QString::fromLatin1(word))) << word;
        EXPECT_EQ(DocumentLines(Current()), before) << word << ": no table yet";
        EXPECT_FALSE(Current().IsModified()) << word;
    }
    EXPECT_TRUE(Current().Table().IsCurrentTableUndefined());
}

// The widths and heights after the word, from the same changed start in a
// fresh manager, whatever Boolean comes with it.
TEST_F(TCommandWords, WordsThatSwitchNothingIgnoreTheBoolean)
{
    const auto sizes = [](const TZor_ExtStringGrid &grid) {
        std::vector<int> all;
        for (int c = 0; c < grid.ColCount(); ++c)
            all.push_back(grid.ColWidths(c));
        for (int r = 0; r < grid.RowCount(); ++r)
            all.push_back(grid.RowHeights(r));
        return all;
    };
    for (const char *word : {"SetColWidthsToFit", "RestoreColWidth", "RestoreLineHeight"}) {
        std::vector<int> results[2];
        for (bool on : {false, true}) {
            Manager.reset();
            Start();
            TCalculator &tape = Current().MainTape();
            Keys.Type(tape, QStringLiteral("123456789+"), true);
            tape.Grid().SetColWidths(tape.Layout().EntriesColumn(), 3);
            tape.Grid().SetRowHeights(1, 77);
            const std::vector<int> changed = sizes(tape.Grid());
            Toggle("FileMgr_PerformConfigureTapeAction", QString::fromLatin1(word), on);
            results[on] = sizes(tape.Grid());
            EXPECT_NE(results[on], changed) << word << " with " << on;
        }
        EXPECT_EQ(results[0], results[1]) << word;
    }
}

TEST_F(TCommandWords, ThePrintTargetsDoNothing)
{
    Start();
    Keys.Type(Current().MainTape(), QStringLiteral("7+"), true);
    const auto before = DocumentLines(Current());
    for (const char *target : {"Printer", "Html", "NewWord", "ActiveWord"}) {
        TMedFileMgr_PrintVisibleDocument_DataIn in;
        in.Target = QString::fromLatin1(target);
        in.FileName = Path(QStringLiteral("out.htm"));
        ASSERT_TRUE(App.Handle(QStringLiteral("FileMgr_PrintVisibleDocument"), &in, nullptr));
        EXPECT_EQ(DocumentLines(Current()), before) << target;
        EXPECT_FALSE(QFile::exists(in.FileName)) << target;
    }
}

// A Boolean output of the tape's Edit words tells whether the document did
// the command: the main window types the keys waiting for a new embedded
// series only into one that was inserted.
TEST_F(TCommandWords, AnEditWordAnswersWhetherTheCommandWasDone)
{
    Start();
    TQvFile &doc = Current();
    Keys.Type(doc.MainTape(), QStringLiteral("7+"), true);
    struct TCase {
        const char *Word;
        bool Done;
    };
    // In this order: the second insert would put a series inside the first.
    const std::vector<TCase> cases = {
        {"InsertNewEmbeddedSeries", true},
        {"InsertNewEmbeddedSeries", false},
        {"CopyAsLinkSource", false},
        {"NoSuchWord", false},
        {"LineCopy", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Word);
        const TMedString in(QString::fromLatin1(c.Word));
        TMedBoolean out;
        out.Value = !c.Done;
        ASSERT_TRUE(App.Handle(QStringLiteral("FileMgr_PerformEditTapeAction"), &in, &out));
        EXPECT_EQ(out.Value, c.Done);
    }
    const auto lines = TGridKeys::Lines(doc.MainTape());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("(|")), 1) << "one embedded series";
}
