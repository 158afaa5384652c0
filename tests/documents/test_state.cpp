// The records and answers the document fills for the main window: the file
// state, the menu records against the commands they enable, and the
// answers about tapes and tables.
#include "DocumentFixture.h"

#include "qvAuxMgr.h"
#include "qvMemObj.h"

namespace {

// Each test gets its own in-memory clipboard beside the document fixture, so text that a tape
// command copies can be read back through Clip, and text put into Clip is what a paste command
// finds.
class TState : public TDocumentTest {
protected:
    TMemoryClipboard Clip;
    // Declared after Clip because it is bound to it: members are built in declaration order and
    // destroyed in reverse, so the clipboard outlives the scope that refers to it.
    ClpBdLib::TScopedClipboard ClipScope{Clip};
};

TEST_F(TState, TheFileStateOfADocumentWithEveryTape)
{
    const auto doc = NewDocument(1, QStringLiteral("Untitled(7)"));
    doc->PageSet().EnableMemory(true);
    doc->PageSet().EnableSideTape(true);
    // An empty name leaves the choice to the document, which takes Aux A; the next page is asked
    // for as Aux K, so the lists checked below have a gap in their letters.
    doc->PageSet().AddAuxTapePage(QString());
    doc->PageSet().AddAuxTapePage(QStringLiteral("Aux K"));
    doc->Commands().SetTapeLabelByTapeName(QStringLiteral("Aux K"), QStringLiteral("costs"));
    doc->MemoryCalculator()->MemoryPlus(QStringLiteral("4"), 2, u'D', QStringLiteral("DE"), QString(), QString());
    doc->Side().MemPlusTotalLock();
    doc->Side().CopyToSideLock();
    Keys.Type(doc->MainTape(), QStringLiteral("12+7"), true);

    TFileStateVariables state;
    const std::vector<TOpenDocumentEntry> kept{{QStringLiteral("a=b.tlv"), 3}};
    // These two fields get values before the call and must come out unchanged. Resetting the whole
    // record inside GetCurrentFileState would lose them.
    state.OpenDocuments = kept;
    state.MemoryInOtherDocument = true;
    doc->States().GetCurrentFileState(state);
    EXPECT_EQ(state.OpenDocuments, kept) << "the manager's field";
    EXPECT_TRUE(state.Untitled);
    EXPECT_TRUE(state.MemoryInOtherDocument) << "the manager's field";
    EXPECT_EQ(state.FileName, QStringLiteral("Untitled(7)"));
    EXPECT_TRUE(state.Modified);
    EXPECT_EQ(state.VisiblePage, 0);
    EXPECT_EQ(state.VisibleName, QStringLiteral("Tape"));
    EXPECT_EQ(state.LineNumber, QStringLiteral("5"));
    EXPECT_EQ(state.LineCount, QStringLiteral("5"));
    EXPECT_EQ(state.SeriesDecimals, 2);
    EXPECT_EQ(state.TotalType, QStringLiteral("DE"));
    EXPECT_TRUE(state.MemoryEnabled);
    EXPECT_TRUE(state.MemoryPlusLock);
    EXPECT_FALSE(state.MemoryMinusLock);
    // Comparing with the memory tape's own text keeps the number format out of this test; the next
    // check is needed because two empty strings would also be equal.
    EXPECT_EQ(state.MemoryTotal, doc->MemoryTape()->GetLineSummaryText());
    EXPECT_FALSE(state.MemoryTotal.isEmpty());
    EXPECT_TRUE(state.SideTapeEnabled);
    EXPECT_FALSE(state.SideTapeSession);
    EXPECT_TRUE(state.CopyToSideLock);
    EXPECT_TRUE(state.AnyAuxTape);
    EXPECT_EQ(state.AuxNames, (QStringList{QStringLiteral("Aux A"), QStringLiteral("Aux K")}));
    // Labels run parallel to the names, so a tape without a label still takes a place: index 0 is
    // empty for Aux A and index 1 is the label of Aux K. AuxIds follows the same order with one
    // lower-case letter per tape.
    EXPECT_EQ(state.AuxLabels, (QStringList{QString(), QStringLiteral("costs")}));
    EXPECT_EQ(state.AuxIds, QStringLiteral("ak"));
    EXPECT_FALSE(state.TablesEnabled);
}

// The record's Modified and the document's IsModified() are different answers. Adding the memory
// page sets the former, while a typed 5 leaves it false although IsModified() is already true.
TEST_F(TState, ModifiedIsTheDocumentsOwnFlag)
{
    {
        const auto doc = NewDocument();
        doc->PageSet().EnableMemory(true);
        TFileStateVariables state;
        doc->States().GetCurrentFileState(state);
        EXPECT_TRUE(state.Modified) << "a new page";
    }
    const auto doc = NewDocument();
    Keys.Type(doc->MainTape(), QStringLiteral("5"), true);
    TFileStateVariables state;
    doc->States().GetCurrentFileState(state);
    EXPECT_FALSE(state.Modified) << "a typed entry";
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(TState, AnswersWithoutTheTapeOrTable)
{
    const auto doc = NewDocument();
    // The record is reused at the end of the test, so the second call has to overwrite the
    // TapeEmpty that the unknown tape name left true.
    TMedFileMgr_DisablingTapeState state;
    doc->States().GetDisablingTapeState(QStringLiteral("Aux Z"), state);
    EXPECT_TRUE(state.TapeEmpty);
    EXPECT_FALSE(state.TableColumnHoldsData);
    // The memory page now exists but has no entry, so these answers concern an empty tape, not an
    // absent one.
    doc->PageSet().EnableMemory(true);
    EXPECT_FALSE(doc->States().ATableColHasMemoryData());
    EXPECT_TRUE(doc->States().IsMemoryTapeEmpty());
    Keys.Type(doc->MainTape(), QStringLiteral("5"), true);
    doc->States().GetDisablingTapeState(QStringLiteral("Tape"), state);
    EXPECT_FALSE(state.TapeEmpty);
}

// The Edit and Insert menu records enable exactly the commands that act.
TEST_F(TState, MenuRecordsAgreeWithTheCommands)
{
    // Each Edit and Insert command of the tape with the record field that
    // enables it; a paste runs after the copy that fills the clipboard for it.
    struct TCommand {
        const char *word;
        // A pointer to member lets the one loop below read a different field of the record for
        // each command.
        bool TMedFileMgr_EditTapeMenuDecisionInfo::*enabled;
        // Stays null for commands that need no prepared clipboard; the loop then skips the copy.
        const char *copyFirst = nullptr;
    };
    using R = TMedFileMgr_EditTapeMenuDecisionInfo;
    const TCommand commands[] = {
        {"LineCopy", &R::CanCopyLine},
        {"LineCut", &R::CanCutLine},
        {"LinePaste", &R::CanPasteLine, "LineCopy"},
        {"SeriesCopy", &R::CanCopySeries},
        {"SeriesCut", &R::CanCutSeries},
        {"SeriesPaste", &R::CanPasteSeries, "SeriesCopy"},
        {"SeriesCopyEntriesData", &R::CanCopySeriesEntriesAsData},
        {"SeriesCopyEntriesText", &R::CanCopySeriesEntriesAsText},
        {"SeriesPasteDataAsSeries", &R::CanPasteDataAsNewSeries, "SeriesCopyEntriesData"},
        {"TapeCopyEntriesText", &R::CanCopyTapeEntriesAsText},
        {"TapeCopy", &R::CanCopyTape},
        {"TapeCut", &R::CanCutTape},
        {"TapePaste", &R::CanPasteTape, "TapeCopy"},
        {"EmbeddedSeriesCopy", &R::CanCopyEmbeddedSeries},
        {"EmbeddedSeriesCut", &R::CanCutEmbeddedSeries},
        {"EmbeddedSeriesPaste", &R::CanPasteEmbeddedSeries, "EmbeddedSeriesCopy"},
        {"DeleteEmbeddedSeries", &R::CanDeleteEmbeddedSeries},
        {"EmptyEmbeddedSeries", &R::CanEmptyEmbeddedSeries},
        {"GroupTotalRangeCopy", &R::CanCopyGroupTotalRange},
        {"GroupTotalRangeCut", &R::CanCutGroupTotalRange},
        {"GroupTotalRangePaste", &R::CanPasteGroupTotalRange, "GroupTotalRangeCopy"},
        {"GrandTotalRangeCopy", &R::CanCopyGrandTotalRange},
        {"GrandTotalRangeCut", &R::CanCutGrandTotalRange},
        {"GrandTotalRangePaste", &R::CanPasteGrandTotalRange, "GrandTotalRangeCopy"},
        {"DeleteGroupTotal", &R::CanDeleteGroupTotal},
        {"DeleteGrandTotal", &R::CanDeleteGrandTotal},
        {"InsertLine", &R::CanInsertLine},
        {"InsertNewSeries", &R::CanInsertNewSeries},
        {"InsertNewEmbeddedSeries", &R::CanInsertEmbeddedSeries},
        {"InsertGroupTotal", &R::CanInsertGroupTotal},
        {"InsertGrandTotal", &R::CanInsertGrandTotal},
    };
    struct TPosition {
        const char *name;
        int line;
    };
    // Two series closed by zero totals and a group total over them, then a
    // series "+5" with a completed embedded series.
    const auto build = [&](TQvFile &doc) {
        // The steps run in a fixed order on each document, so line numbers found in one built
        // document hold for all others built here.
        TCalculator &tape = doc.MainTape();
        Keys.Type(tape, QStringLiteral("12+7"), true);
        doc.Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
        Keys.Type(tape, QStringLiteral("3+4"), true);
        doc.Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
        doc.Commands().RunTapeCommand(QStringLiteral("InsertGroupTotal"));
        Keys.Type(tape, QStringLiteral("5"), true);
        doc.Commands().RunTapeCommand(QStringLiteral("InsertNewEmbeddedSeries"));
        Keys.Type(tape, QStringLiteral("3+4"), true);
        // The empty entry is the step that completes the embedded series; the typed 3+4 alone
        // leaves it open.
        Keys.Type(tape, QString(), true);
    };
    // This document is only read, to find the line numbers of the positions. The commands run on
    // documents of their own.
    const auto probe = NewDocument();
    build(*probe);
    const auto lines = TGridKeys::Lines(probe->MainTape());
    std::vector<TPosition> positions{{"entry line", 1}, {"total line", 4}};
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<size_t>(i)].front() == '(')
            positions.push_back({"inside an embedded series", i + 2});
        if (lines[static_cast<size_t>(i)].front() == 'g')
            positions.push_back({"group total", i + 1});
    }
    // Two fixed positions plus exactly one opening parenthesis and one group total make 4; another
    // count means the tape was not built as the loop expects.
    ASSERT_EQ(positions.size(), 4u) << ::testing::PrintToString(lines);
    for (const TPosition &position : positions) {
        for (const TCommand &command : commands) {
            // Commands change the tape, so each pair of position and command starts from a new
            // document: 4 positions with 31 commands make 124.
            const auto doc = NewDocument();
            build(*doc);
            TCalculator &tape = doc->MainTape();
            tape.Focus().MoveToLineNumber(position.line);
            ASSERT_EQ(tape.CurrentLineNumber(), position.line) << position.name;
            // Clip lives through the whole test, so a copy from an earlier pair would still be
            // there. Known plain text replaces it, and a paste whose preceding copy did nothing
            // finds only this.
            Clip.SetText(QStringLiteral("user text"));
            if (command.copyFirst)
                doc->Commands().RunTapeCommand(QString::fromLatin1(command.copyFirst));
            // Taken after the preparing copy, so that copy is not mistaken for an effect of the
            // command under test.
            const auto clipboard = Clip.Text();
            R record;
            // The record must be filled before the command runs, since it describes the state the
            // command is about to meet.
            doc->States().GetEditTapeMenuDecisionInfo(record);
            const auto before = AnnotatedLines(tape);
            // True here does not mean that the command changed something: refused commands return
            // it as well, which is why the effect is measured separately.
            ASSERT_TRUE(doc->Commands().RunTapeCommand(QString::fromLatin1(command.word))) << command.word;
            // Both sides are compared because a copy changes only the clipboard and a delete only
            // the tape; either change counts as acting.
            const bool acted = AnnotatedLines(tape) != before || Clip.Text() != clipboard;
            // A group total's range pasted just above that group total is
            // refused by the paste's own rule, after the menu enabled it.
            if (std::string(position.name) == "group total" && std::string(command.word) == "GroupTotalRangePaste") {
                EXPECT_TRUE(record.*command.enabled);
                EXPECT_FALSE(acted);
                EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("Cannot paste a group total with all series "
                                                                      "in its range immediately before another group "
                                                                      "total."));
            } else {
                EXPECT_EQ(acted, record.*command.enabled)
                    << position.name << ": " << command.word << ": " << qvMsgSto::LastBeepMessage().toStdString();
            }
            // Checked after refused commands too, so neither an edit nor a refusal may leave
            // totals that a recalculation would alter.
            ExpectRecalculationKeepsTapes(*doc, std::string(position.name) + ": " + command.word);
        }
    }
}

TEST_F(TState, TheInsertMenuRecordMatchesTheEditMenuRecord)
{
    const auto doc = NewDocument();
    Keys.Type(doc->MainTape(), QStringLiteral("12+7"), true);
    doc->MainTape().Focus().MoveToLineNumber(2);
    TMedFileMgr_EditTapeMenuDecisionInfo edit;
    TMedFileMgr_InsertMenuDecisionInfo insert;
    // Nothing happens between the two calls, so both records describe the same line and any
    // difference comes from how they are filled.
    doc->States().GetEditTapeMenuDecisionInfo(edit);
    doc->States().GetInsertMenuDecisionInfo(insert);
    // Only agreement is checked here. Whether the edit record's values are right is settled by the
    // test above, which runs the commands.
    EXPECT_EQ(insert.CanInsertLine, edit.CanInsertLine);
    EXPECT_EQ(insert.CanInsertNewSeries, edit.CanInsertNewSeries);
    EXPECT_EQ(insert.CanInsertEmbeddedSeries, edit.CanInsertEmbeddedSeries);
    EXPECT_EQ(insert.CanInsertGroupTotal, edit.CanInsertGroupTotal);
    EXPECT_EQ(insert.CanInsertGrandTotal, edit.CanInsertGrandTotal);
    EXPECT_FALSE(insert.MemoryTapeVisible);
}

} // namespace
