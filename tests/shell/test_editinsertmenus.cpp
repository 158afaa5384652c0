// The tape Edit menu, the Insert menu and the command pattern in the main
// window: each item's event, word and question through a recording
// mediator; the opening rules over decision records; Paste > Text on real
// clipboard texts; the Selected Text commands by the focused control; the
// shortcuts that act on the opening rules of their menu.
#include "WindowFixture.h"

#include "CalcCommandPattern.h"
#include "CalcEditMenu.h"
#include "CalcInsertMenu.h"
#include "CalcPrompts.h"
#include "MessageBoxRecorder.h"
#include "SimKeys.h"
#include "qvAplCtl.h"
#include "qvGloCon.h"
#include "qvMsgSto.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "tExtGrid_keys.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include <optional>

namespace {

using F = TCalcForm;
using R = TMedFileMgr_EditTapeMenuDecisionInfo;
using I = TMedFileMgr_InsertMenuDecisionInfo;
using Q = TCalcCommandPattern::TQuestion;
using P = TCalcPrompts;

// Name of the mediator event that carries the Edit commands, with the command's word as its input.
// Record() takes this event over, and one test removes its handler to see what the commands do
// when nobody listens.
const QString EditEvent = QStringLiteral("FileMgr_PerformEditTapeAction");

// Every Boolean answer of the Edit record.
constexpr bool R::*EditAnswers[] = {
    &R::EntryCellFocused, &R::CanEditFocusCell, &R::CanCutSelectedText, &R::CanCopySelectedText, &R::CanPasteText,
    &R::ClipboardTextIsValidEntry, &R::AnnotationCellFocused, &R::CanInsertNewSeries, &R::FocusInSortableSegment,
    &R::CanCutLine, &R::CanCopyLine, &R::CanPasteLine, &R::CanCutSeries, &R::CanCopySeries,
    &R::CanCopySeriesEntriesAsData, &R::CanCopySeriesEntriesAsText, &R::CanCopyTapeEntriesAsText,
    &R::CanPasteDataAsNewSeries, &R::CanPasteSeries, &R::CanCutEmbeddedSeries, &R::CanCopyEmbeddedSeries,
    &R::CanPasteEmbeddedSeries, &R::CanDeleteEmbeddedSeries, &R::CanEmptyEmbeddedSeries, &R::CanInsertEmbeddedSeries,
    &R::CanInsertGroupTotal, &R::CanDeleteGroupTotal, &R::CanShowGroupTotalAs, &R::CanCutGroupTotalRange,
    &R::CanCopyGroupTotalRange, &R::CanPasteGroupTotalRange, &R::CanResetGroupTotalDecimals, &R::CanInsertGrandTotal,
    &R::CanDeleteGrandTotal, &R::CanShowGrandTotalAs, &R::CanCutGrandTotalRange, &R::CanCopyGrandTotalRange,
    &R::CanPasteGrandTotalRange, &R::CanResetGrandTotalDecimals, &R::CanCopyTape, &R::CanCutTape, &R::CanPasteTape,
    &R::CanInsertLine, &R::CurrentEntryCanReceiveFunction, &R::CanInsertStatisticsFunction, &R::FocusInLineGroup};

// Every answer yes (the memory tape not visible, the clipboard holding no
// tape record).
R EditYes()
{
    R r;
    // An answer missing from EditAnswers keeps its default here. A new Boolean of the record
    // therefore has to join that array, or the tests that start from EditYes() would run with it
    // switched off and could blame the wrong answer for a disabled item.
    for (bool R::*answer : EditAnswers)
        r.*answer = true;
    return r;
}

// The Insert counterpart of EditYes(). MemoryTapeVisible is left at its default, which matters
// because the Insert > Line rule reads it along with CanInsertLine.
I InsertYes()
{
    I r;
    for (bool I::*answer : {&I::CanInsertNewSeries, &I::CanInsertEmbeddedSeries, &I::CanInsertGroupTotal,
                            &I::CanInsertGrandTotal, &I::CanInsertLine, &I::CanInsertStatisticsFunction,
                            &I::CurrentEntryCanReceiveFunction})
        r.*answer = true;
    return r;
}

// Every item and submenu under the menu.
void CollectItems(const QMenu &menu, std::vector<QAction *> &items)
{
    // Depth first: a submenu's own action is listed before the items inside it, so callers can
    // check the submenu's state as well as its contents. Separators are left out.
    for (QAction *item : menu.actions()) {
        if (item->isSeparator())
            continue;
        items.push_back(item);
        if (item->menu())
            CollectItems(*item->menu(), items);
    }
}

// Shared fixture for the menu tests. A test usually calls Record() to catch what the commands send
// and Script() to fix the answers the menus get, then opens a menu or clicks an item and compares
// Sent, Asked and Picks. Tests that skip Record() run the real commands on the real tape.
class EditInsertMenus : public WindowFixture {
protected:
    // One request to open the function pick list, kept as the two arguments the opener received.
    // The defaulted comparison lets a test compare the whole Picks vector in one expectation.
    struct TPick {
        quint32 Group;
        int Tall;
        bool operator==(const TPick &) const = default;
    };

    void SetUp() override
    {
        Open();
        // The hard-coded rows of the fixture tape depend on this option. Under AutoStart a series
        // can begin by itself, as the "12/3.5" test shows, and the same keys would then give other
        // lines.
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        Window->activateWindow();
        // Qt reports a focus widget only while one of the application's windows is active. The
        // Selected Text commands choose their target by focus, so the test stops here if the
        // window does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        View().setFocus();
        // The last beep message is reached through a static call rather than through the window,
        // so text left by an earlier test could still be there. Tests that expect an empty message
        // rely on this reset.
        qvMsgSto::SetLastBeepMessage(QString());
    }

    // The recording mediator: the Edit words are recorded, not done; the
    // questions and the pick list are recorded and answered as scripted.
    void Record()
    {
        Window->Mediator().Add(EditEvent, [this](const TMedParam *in, TMedParam *out) {
            // The pointer form of dynamic_cast yields null for a parameter of another type. The
            // placeholder text is then recorded, so the test fails on a readable difference in
            // Sent instead of crashing.
            const auto *word = dynamic_cast<const TMedString *>(in);
            Sent.push_back(word ? word->Value : QStringLiteral("<not a string>"));
            EXPECT_EQ(out, nullptr) << "a command sends no output object";
        });
        // Stands in for the question box. It notes which question was put and takes the next
        // scripted answer from the front of Answers.
        Window->CommandPattern().SetAsker([this](Q question) {
            Asked.push_back(question);
            // With no answer scripted, the reply is yes. Tests that are not about cancelling can
            // therefore leave Answers empty and still see the word sent.
            if (Answers.empty())
                return true;
            const bool answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
        // Function items do not send an Edit word but ask for a pick list. Replacing the opener
        // records the group and the tall flag without a list appearing.
        Window->InsertMenu().SetPickListOpener([this](quint32 group, int tall) { Picks.push_back({group, tall}); });
    }
    // Called between table cases so that each comparison sees just what that case produced.
    // Answers is left alone, so a scripted reply that was not used would carry over to the next
    // question.
    void Clear()
    {
        Sent.clear();
        Asked.clear();
        Picks.clear();
    }
    // The records the menus get when they open.
    void Script(const R &edit, const I &insert)
    {
        // The lambda holds its own copy of the record, so the caller's local may go out of scope
        // before the menu asks. The menu has to pass an output object of exactly this record type,
        // because the cast result is dereferenced at once.
        Window->Mediator().Add(QStringLiteral("FileMgr_GetEditTapeMenuDecisionInfo"),
                               [edit](const TMedParam *, TMedParam *out) { *dynamic_cast<R *>(out) = edit; });
        Window->Mediator().Add(QStringLiteral("FileMgr_GetInsertMenuDecisionInfo"),
                               [insert](const TMedParam *, TMedParam *out) { *dynamic_cast<I *>(out) = insert; });
    }
    void OpenMenu(QMenu *menu)
    {
        // Emitting the signal runs the opening rules without showing a popup, which would need
        // closing again. RunPosted() then lets posted work finish before a test reads the items.
        emit menu->aboutToShow();
        RunPosted();
    }
    // Takes a pointer to a form member instead of an action. The tables can then name items before
    // a window exists, and the item is looked up in the current form when it is checked.
    bool Enabled(QAction *F::*item) const { return (Form().*item)->isEnabled(); }
    void SetOftenUsed(const QStringList &names) { qxGloObj::ApplControlData()->SetOftenUsedFunctions(names); }
    // The list holds just the name; it starts empty and never becomes
    // empty again.
    void SetRecentlySelected(const QString &name)
    {
        TApplControlData &settings = *qxGloObj::ApplControlData();
        if (name.isEmpty()) {
            // An empty name cannot clear the list, it can just confirm that nothing has been added
            // yet. Cases without a recent name must therefore run before the first case that has
            // one. A failed assertion here leaves this helper, not the calling test.
            ASSERT_TRUE(settings.RecentlySelectedFunctions().isEmpty());
            return;
        }
        // With the limit at 1, the added name pushes out the one before it. If "avg" was set
        // earlier and "sqrtt" comes next, the list holds "sqrtt" alone; were "avg" still there,
        // the recently selected item would wrongly stay enabled. The limit then goes to 10.
        settings.SetMaxRecentlySelectedFunctions(1);
        settings.AddRecentlySelectedFunction(name);
        settings.SetMaxRecentlySelectedFunctions(10);
    }

    // A tape with a series, an embedded series, a group total and a grand
    // total; the focus on its empty last line.
    void TypeFixtureTape()
    {
        // The row constants below are tied to this exact run of keys. Any change to the typing
        // moves the later rows, so the constants and the checks at the end have to change with it.
        Type(QStringLiteral("12+7"));
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
        // The second plus after the 5 opens the embedded series. Its posted work has to finish
        // before "2+3" is typed, so that the 2 lands in the new series; the last check finds it as
        // +2.00 in EmbeddedRow.
        Type(QStringLiteral("5++"));
        RunPosted();
        Type(QStringLiteral("2+3"));
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
        Type(QStringLiteral("4"));
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
        // Calls the command object directly instead of clicking the menu item, so building the
        // tape does not depend on the opening rules that the tests go on to examine.
        Window->Commands().PerformEditTapeAction(QStringLiteral("InsertGroupTotal"));
        RunPosted();
        Type(QStringLiteral("6+1"));
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
        Window->Commands().PerformEditTapeAction(QStringLiteral("InsertGrandTotal"));
        RunPosted();
        // These checks stop a shifted tape from giving misleading failures later. Rows count from
        // 1, so the number of the last row equals the line count. An ASSERT in a helper leaves the
        // helper alone, and the calling test carries on after the reported failure.
        ASSERT_EQ(Tape().Rows().LineCount(), LastRow) << Lines().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(Tape().Rows().GetLineCode(GroupTotalRow), QStringLiteral("g"));
        ASSERT_EQ(Tape().Rows().GetLineCode(GrandTotalRow), QStringLiteral("G"));
        ASSERT_EQ(Tape().Rows().GetEntryText(EmbeddedRow), QStringLiteral("+2.00"));
    }
    // Rows of the fixture tape.
    static constexpr int EntryRow = 2;
    // First entry of the embedded series, the 2 of "2+3". Commands on embedded series are run with
    // the focus here.
    static constexpr int EmbeddedRow = 8;
    // The line whose code is "g". The group total commands, such as cut, copy and show as, are run
    // with the focus here.
    static constexpr int GroupTotalRow = 21;
    // The line whose code is "G", a capital letter, unlike the group total's code.
    static constexpr int GrandTotalRow = 29;
    // The empty line that ends the tape, where the paste cases and newly typed series go.
    static constexpr int LastRow = 31;
    // Moves to the row first and then picks the column within it. RunPosted() follows because the
    // menu rules and the next key depend on where the focus has finally settled.
    void FocusRow(int row, TTapeColumn column = TTapeColumn::Entries)
    {
        Tape().Focus().MoveToRow(row);
        Tape().Focus().FocusColumnOfKind(column);
        RunPosted();
    }

    // Words received with the Edit event, in the order they were sent.
    std::vector<QString> Sent;
    std::vector<Q> Asked;
    // Scripted replies to the coming questions, used from the front. A deque fits because each
    // question pops one.
    std::deque<bool> Answers;
    std::vector<TPick> Picks;
};

// --- Every item and shortcut: its event, word and question ----------------------------------

struct TItemCase {
    const char *Name;
    // Null for a keyboard case. Act() decides between clicking and pressing by this member, so a
    // case sets either Item or Key.
    QAction *F::*Item = nullptr;
    QKeyCombination Key = {};
    const char *Word = nullptr;
    // The question expected before the word is sent; null means that the command must send its
    // word without asking.
    Q Question = nullptr;
    // A value of -1 marks a case that sends a word. Zero cannot serve as the mark because it is
    // the real group of the "any type" items, and the signed 64-bit type holds -1 next to every
    // quint32 group.
    qint64 Group = -1; // the pick list's group, for a function item
    int Tall = 0;
};

// Builds a case for a menu item or tool button that sends a word. Group stays at -1, which steers
// the tests to the Sent and Asked checks.
TItemCase Word(const char *name, QAction *F::*item, const char *word, Q question = nullptr)
{
    TItemCase c{name};
    c.Item = item;
    c.Word = word;
    c.Question = question;
    return c;
}

// Builds a case for a shortcut. Item stays null, so Act() presses the key.
TItemCase KeyWord(const char *name, QKeyCombination key, const char *word, Q question = nullptr)
{
    TItemCase c{name};
    c.Key = key;
    c.Word = word;
    c.Question = question;
    return c;
}

// Builds a case for a function item. Word and Question stay null, and a group of zero or more
// steers the test to the Picks check.
TItemCase Pick(const char *name, QAction *F::*item, qint64 group, int tall)
{
    TItemCase c{name};
    c.Item = item;
    c.Group = group;
    c.Tall = tall;
    return c;
}

const std::vector<TItemCase> &ItemCases()
{
    // Several entries share one word on purpose: the menu item, tool button and shortcut for
    // deleting a line all send "DeleteLine", and so does deleting an enclosed function. Both
    // reset-decimals items send "TotalSeriesDecStatusToVar". When a case with a question is added
    // or removed, the count in ACancelledQuestionSendsNothing has to follow.
    static const std::vector<TItemCase> cases = {
        Word("ClearEntry", &F::mniEditClearEntry, "ClearEntry"),
        Word("DeleteSelectedText", &F::mniEditDeleteSelectedText, "SelDelete"),
        Word("DeleteLine", &F::mniEditDeleteLine, "DeleteLine", &P::ConfirmDeleteLine),
        Word("DeleteSeries", &F::mniEditDeleteSeries, "DeleteSeries", &P::ConfirmDeleteSeries),
        Word("DeleteEmbeddedSeries", &F::mniEditDeleteEmbeddedSeries, "DeleteEmbeddedSeries", &P::ConfirmDeleteSeries),
        Word("DeleteGroupTotal", &F::mniEditDeleteGroupTotal, "DeleteGroupTotal", &P::ConfirmDeleteSeries),
        Word("DeleteGrandTotal", &F::mniEditDeleteGrandTotal, "DeleteGrandTotal", &P::ConfirmDeleteSeries),
        Word("DeleteEnclosedFunction", &F::mniEditDeleteEnclosedFunction, "DeleteLine", &P::ConfirmDeleteLine),
        Word("EraseTape", &F::mniEditEraseTape, "EraseTape", &P::ConfirmEraseTape),
        Word("InsertLine", &F::mniEditInsertLine, "InsertLine"),
        Word("InsertSeries", &F::mniEditInsertSeries, "InsertNewSeries"),
        Word("InsertEmbeddedSeries", &F::mniEditInsertEmbeddedSeries, "InsertNewEmbeddedSeries"),
        Word("InsertGroupTotal", &F::mniEditInsertGroupTotal, "InsertGroupTotal"),
        Word("InsertGrandTotal", &F::mniEditInsertGrandTotal, "InsertGrandTotal"),
        Word("SortDescending", &F::mniEditSortEntriesDescending, "SortLargeToSmall"),
        Word("SortAscending", &F::mniEditSortEntriesAscending, "SortSmallToLarge"),
        Word("ZeroTotal", &F::mniEditZeroTotal, "ZeroTotal"),
        Word("CutSelection", &F::mniEditCutSelection, "SelCut"),
        Word("CutLine", &F::mniEditCutLine, "LineCut", &P::ConfirmCutLine),
        Word("CutSeries", &F::mniEditCutSeries, "SeriesCut"),
        Word("CutTape", &F::mniEditCutTape, "TapeCut"),
        Word("CutEmbeddedSeries", &F::mniEditCutEmbeddedSeries, "EmbeddedSeriesCut", &P::ConfirmCutEmbeddedSeries),
        Word("CutGroupTotal", &F::mniEditCutGroupTotal, "GroupTotalRangeCut"),
        Word("CutGrandTotal", &F::mniEditCutGrandTotal, "GrandTotalRangeCut"),
        Word("CopySelection", &F::mniEditCopySelection, "SelCopy"),
        Word("CopyLine", &F::mniEditCopyLine, "LineCopy"),
        Word("CopySeries", &F::mniEditCopySeries, "SeriesCopy"),
        Word("CopyTape", &F::mniEditCopyTape, "TapeCopy"),
        Word("CopyEmbeddedSeries", &F::mniEditCopyEmbeddedSeries, "EmbeddedSeriesCopy"),
        Word("CopyGroupTotal", &F::mniEditCopyGroupTotal, "GroupTotalRangeCopy"),
        Word("CopyGrandTotal", &F::mniEditCopyGrandTotal, "GrandTotalRangeCopy"),
        Word("CopySeriesEntriesData", &F::mniEditCopySeriesEntriesData, "SeriesCopyEntriesData"),
        Word("CopySeriesEntriesText", &F::mniEditCopySeriesEntriesText, "SeriesCopyEntriesText"),
        Word("CopyTapeEntriesText", &F::mniEditCopyTapeEntriesText, "TapeCopyEntriesText"),
        Word("PasteSelection", &F::mniEditPasteSelection, "SelPaste"),
        Word("PasteLine", &F::mniEditPasteLine, "LinePaste"),
        Word("PasteSeries", &F::mniEditPasteSeries, "SeriesPaste"),
        Word("PasteTape", &F::mniEditPasteTape, "TapePaste"),
        Word("PasteEmbeddedSeries", &F::mniEditPasteEmbeddedSeries, "EmbeddedSeriesPaste"),
        Word("PasteGroupTotal", &F::mniEditPasteGroupTotal, "GroupTotalRangePaste"),
        Word("PasteGrandTotal", &F::mniEditPasteGrandTotal, "GrandTotalRangePaste"),
        Word("PasteDataAsSeries", &F::mniEditPasteDataAsSeries, "SeriesPasteDataAsSeries"),
        Word("CopyLineAsLinkSource", &F::mniCopyLineAsLinkSource, "CopyAsLinkSource"),
        Word("PasteLineAsLinkDest", &F::mniPasteLineAsLinkDest, "PasteAsLinkDest"),
        Word("Unlink", &F::mniUnlink, "Unlink"),
        Word("EmbeddedInsertNew", &F::mniEmbeddedInsertNew, "InsertNewEmbeddedSeries"),
        Word("EmbeddedDelete", &F::mniEmbeddedDelete, "DeleteEmbeddedSeries", &P::ConfirmDeleteSeries),
        Word("EmbeddedEmpty", &F::mniEmbeddedEmpty, "EmptyEmbeddedSeries", &P::ConfirmEmptyEmbeddedSeries),
        Word("EmbeddedCut", &F::mniEmbeddedCut, "EmbeddedSeriesCut", &P::ConfirmCutEmbeddedSeries),
        Word("EmbeddedCopy", &F::mniEmbeddedCopy, "EmbeddedSeriesCopy"),
        Word("EmbeddedPaste", &F::mniEmbeddedPaste, "EmbeddedSeriesPaste"),
        Word("GroupTotalInsert", &F::mniGroupTotalInsert, "InsertGroupTotal"),
        Word("GroupTotalDelete", &F::mniGroupTotalDelete, "DeleteGroupTotal", &P::ConfirmDeleteSeries),
        Word("GroupTotalSingleLine", &F::mniGroupTotalSingleLineTotal, "GroupTotalAsSingleLine"),
        Word("GroupTotalItemizedSeries", &F::mniGroupTotalItemizedSeriesTotals, "GroupTotalItemizedBySeries"),
        Word("GroupTotalCut", &F::mniGroupTotalCut, "GroupTotalRangeCut"),
        Word("GroupTotalCopy", &F::mniGroupTotalCopy, "GroupTotalRangeCopy"),
        Word("GroupTotalPaste", &F::mniGroupTotalPaste, "GroupTotalRangePaste"),
        Word("GroupTotalResetDecimals", &F::mniGroupTotalResetVariableDecimals, "TotalSeriesDecStatusToVar"),
        Word("GrandTotalInsert", &F::mniGrandTotalInsert, "InsertGrandTotal"),
        Word("GrandTotalDelete", &F::mniGrandTotalDelete, "DeleteGrandTotal", &P::ConfirmDeleteSeries),
        Word("GrandTotalSingleLine", &F::mniGrandTotalSingleLineTotal, "GrandTotalAsSingleLine"),
        Word("GrandTotalItemizedGroup", &F::mniGrandTotalItemizedGroupTotals, "GrandTotalItemizedByGroup"),
        Word("GrandTotalItemizedSeries", &F::mniGrandTotalItemizedSeriesTotals, "GrandTotalItemizedBySeries"),
        Word("GrandTotalCut", &F::mniGrandTotalCut, "GrandTotalRangeCut"),
        Word("GrandTotalCopy", &F::mniGrandTotalCopy, "GrandTotalRangeCopy"),
        Word("GrandTotalPaste", &F::mniGrandTotalPaste, "GrandTotalRangePaste"),
        Word("GrandTotalResetDecimals", &F::mniGrandTotalResetVariableDecimals, "TotalSeriesDecStatusToVar"),
        // The tool buttons.
        Word("ToolInsertLine", &F::tbtnInsertLine, "InsertLine"),
        Word("ToolDeleteLine", &F::tbtnDeleteLine, "DeleteLine", &P::ConfirmDeleteLine),
        Word("ToolEraseTape", &F::tbtnEraseTape, "EraseTape", &P::ConfirmEraseTape),
        Word("ToolInsertSeries", &F::tbtnInsertSeries, "InsertNewSeries"),
        Word("ToolDeleteSeries", &F::tbtnDeleteSeries, "DeleteSeries", &P::ConfirmDeleteSeries),
        // The Insert menu.
        Word("InsertMenuLine", &F::mniInsertLine, "InsertLine"),
        Word("InsertMenuNewSeries", &F::mniInsertNewSeries, "InsertNewSeries"),
        Word("InsertMenuEmbeddedSeries", &F::mniInsertEmbeddedSeries, "InsertNewEmbeddedSeries"),
        Word("InsertMenuGroupTotal", &F::mniInsertGroupTotal, "InsertGroupTotal"),
        Word("InsertMenuGrandTotal", &F::mniInsertGrandTotal, "InsertGrandTotal"),
        // The function items of both menus.
        Pick("EditOftenUsed", &F::mniEditInsertOftenUsedFunction, 32768, 0),
        Pick("EditRecentlySelected", &F::mniEditInsertRecentlySelectedFunction, 65536, 0),
        Pick("EditAnyType", &F::mniEditInsertAnyTypeFunction, 0, 1),
        Pick("EditLimit", &F::mniEditInsertLimitFunction, 16384, 0),
        Pick("EditMisc", &F::mniEditInsertMiscFunction, 12288, 0),
        Pick("EditRoundTrunc", &F::mniEditInsertRoundTruncFunction, 16, 0),
        Pick("EditStatisticsDataSet", &F::mniEditInsertStatisticsDataSetFunction, 256, 1),
        Pick("EditStatisticsNonDataSet", &F::mniEditInsertStatisticsNonDataSetFunction, 512, 0),
        Pick("EditUnitConversion", &F::mniEditInsertUnitConversionFunction, 4, 1),
        Pick("EditMultiUnitConv", &F::mniEditInsertMultiUnitConvFunction, 8, 1),
        Pick("InsertOftenUsed", &F::mniInsertOftenUsedFunction, 32768, 0),
        Pick("InsertRecentlySelected", &F::mniInsertRecentlySelectedFunction, 65536, 0),
        Pick("InsertAnyType", &F::mniInsertAnyTypeFunction, 0, 1),
        Pick("InsertLimit", &F::mniInsertLimitFunction, 16384, 0),
        Pick("InsertMisc", &F::mniInsertMiscellaneousFunction, 12288, 0),
        Pick("InsertRoundTrunc", &F::mniInsertRoundTruncateFunction, 16, 0),
        Pick("InsertStatisticsDataSet", &F::mniInsertStatisticsDataSetFunction, 256, 1),
        Pick("InsertStatisticsNonDataSet", &F::mniInsertStatisticsNonDataSetFunction, 512, 0),
        Pick("InsertUnitConversion", &F::mniInsertUnitConversionFunction, 4, 1),
        Pick("InsertMultiUnitConv", &F::mniInsertMultiUnitConvFunction, 8, 1),
        // The keys of the keyboard table.
        KeyWord("Ctrl+D", Qt::CTRL | Qt::Key_D, "DeleteLine", &P::ConfirmDeleteLine),
        KeyWord("Ctrl+R", Qt::CTRL | Qt::Key_R, "EraseTape", &P::ConfirmEraseTape),
        KeyWord("Ctrl+O", Qt::CTRL | Qt::Key_O, "ZeroTotal"),
        KeyWord("Ctrl+L", Qt::CTRL | Qt::Key_L, "CopyAsLinkSource"),
        KeyWord("Ctrl+K", Qt::CTRL | Qt::Key_K, "PasteAsLinkDest"),
        KeyWord("Ctrl+U", Qt::CTRL | Qt::Key_U, "Unlink"),
        KeyWord("Ctrl+I", Qt::CTRL | Qt::Key_I, "InsertLine"),
    };
    return cases;
}

class EditInsertItems : public EditInsertMenus {
protected:
    // Runs one case the way a user would, by click or by key. The tests call it after Clear() so
    // that the recorded lists belong to this case.
    void Act(const TItemCase &c)
    {
        if (c.Item)
            Click(Form().*c.Item);
        else
            Press(c.Key.key(), c.Key.keyboardModifiers());
    }
};

// Runs the whole table with every answer set to yes and compares exact lists. A word sent twice,
// an extra question or a pick list opened by a word command therefore fails as surely as a missing
// one.
TEST_F(EditInsertItems, EachItemSendsItsWordAfterItsQuestion)
{
    Record();
    Script(EditYes(), InsertYes());
    // The two list items are enabled only when their list holds a known function name. One valid
    // name in each list lets those cases open their pick lists like the others.
    SetOftenUsed({QStringLiteral("sqrt")});
    SetRecentlySelected(QStringLiteral("sqrt"));
    for (const TItemCase &c : ItemCases()) {
        SCOPED_TRACE(c.Name);
        // The focus goes back to the tape view before each case because Selected Text commands
        // follow the focused control. With the focus in another control, words such as "SelCut"
        // would not be sent.
        View().setFocus();
        Clear();
        Act(c);
        const std::vector<Q> question = c.Question ? std::vector<Q>{c.Question} : std::vector<Q>{};
        // A function item must open its pick list and do nothing else. For "EditLimit" the
        // expected record is group 16384 with tall 0, and both Sent and Asked stay empty.
        if (c.Group >= 0) {
            EXPECT_EQ(Picks, std::vector<TPick>({{quint32(c.Group), c.Tall}}));
            EXPECT_TRUE(Sent.empty());
            EXPECT_TRUE(Asked.empty());
            continue;
        }
        EXPECT_EQ(Sent, std::vector<QString>({QString::fromLatin1(c.Word)}));
        EXPECT_TRUE(Asked == question);
        EXPECT_TRUE(Picks.empty());
    }
}

// The question has to come before the event, so that a "no" leaves the tape untouched. The test
// checks that the right question was asked as well as that no word followed.
TEST_F(EditInsertItems, ACancelledQuestionSendsNothing)
{
    Record();
    Script(EditYes(), InsertYes());
    int asking = 0;
    for (const TItemCase &c : ItemCases()) {
        if (!c.Question)
            continue;
        SCOPED_TRACE(c.Name);
        ++asking;
        View().setFocus();
        Clear();
        // Set after Clear(), which does not touch Answers. One reply is enough: a second question
        // would get the default yes, but it would also make Asked too long and fail the
        // comparison.
        Answers = {false};
        Act(c);
        EXPECT_TRUE(Asked == std::vector<Q>{c.Question});
        EXPECT_TRUE(Sent.empty());
    }
    // Guards against a loop that skips too much and passes without testing. The 19 are 14 items of
    // the Edit menu, 3 tool buttons and 2 shortcuts.
    EXPECT_EQ(asking, 19);
}

TEST_F(EditInsertItems, AnEventNobodyHandlesSendsNothingAndAsksNothing)
{
    Record();
    Script(EditYes(), InsertYes());
    // Has to come after Record(), which adds the handler. Without a handler the command must give
    // up before it asks, so that the user is not made to confirm something that cannot happen.
    Window->Mediator().Remove(EditEvent);
    for (const TItemCase &c : ItemCases()) {
        // Function items do not use the Edit event, so removing its handler says nothing about
        // them.
        if (c.Group >= 0)
            continue;
        SCOPED_TRACE(c.Name);
        View().setFocus();
        Clear();
        Act(c);
        EXPECT_TRUE(Asked.empty());
        EXPECT_TRUE(Sent.empty());
    }
}

// The Show As items send their word and leave their mark as the menu's
// opening set it.
TEST_F(EditInsertItems, ShowAsItemsLeaveTheirMarks)
{
    Record();
    // "SL" marks the single-line item, "ST" the itemized one, and the empty mode neither. Each
    // item is thus clicked both while marked and while unmarked.
    for (const char *mode : {"SL", "ST", ""}) {
        SCOPED_TRACE(mode);
        R r = EditYes();
        r.GroupTotalDisplayMode = QString::fromLatin1(mode);
        Script(r, InsertYes());
        OpenMenu(Form().mnuEdit);
        for (QAction *F::*item : {&F::mniGroupTotalSingleLineTotal, &F::mniGroupTotalItemizedSeriesTotals}) {
            // Read after the menu has opened and before the click. Qt flips a checkable action
            // when it is triggered, so an equal value afterwards means that the command pattern
            // put the mark back.
            const bool mark = (Form().*item)->isChecked();
            Clear();
            Click(Form().*item);
            EXPECT_EQ((Form().*item)->isChecked(), mark);
            EXPECT_EQ(Sent.size(), 1u);
        }
    }
}

// --- The opening rules --------------------------------------------------------------------------------

// The items enabled by one answer of the record, as the duplicates that
// follow them.
struct TAnswerCase {
    const char *Name;
    // The one answer that alone decides the items of this case. Items that depend on several
    // answers, such as Clear Entry, Insert Line and Paste > Text, have tests of their own.
    bool R::*Answer;
    // With two entries, the items are twins for the same command in different submenus, and both
    // must show the same state.
    std::vector<QAction *F::*> Items;
};

const std::vector<TAnswerCase> &AnswerCases()
{
    // A case here claims that its answer is both needed and sufficient. An item whose rule gains a
    // second condition no longer fits this table and needs a separate test.
    static const std::vector<TAnswerCase> cases = {
        {"CutSelectedText", &R::CanCutSelectedText, {&F::mniEditCutSelection}},
        {"CopySelectedText", &R::CanCopySelectedText, {&F::mniEditCopySelection}},
        {"EditFocusCell", &R::CanEditFocusCell, {&F::mniEditDeleteSelectedText}},
        {"InsertNewSeries", &R::CanInsertNewSeries, {&F::mniEditInsertSeries}},
        {"SortableSegment", &R::FocusInSortableSegment, {&F::mniEditSortTapeSegment}},
        {"InsertEmbedded", &R::CanInsertEmbeddedSeries, {&F::mniEmbeddedInsertNew, &F::mniEditInsertEmbeddedSeries}},
        {"DeleteEmbedded", &R::CanDeleteEmbeddedSeries, {&F::mniEmbeddedDelete, &F::mniEditDeleteEmbeddedSeries}},
        {"EmptyEmbedded", &R::CanEmptyEmbeddedSeries, {&F::mniEmbeddedEmpty}},
        {"CutEmbedded", &R::CanCutEmbeddedSeries, {&F::mniEmbeddedCut, &F::mniEditCutEmbeddedSeries}},
        {"CopyEmbedded", &R::CanCopyEmbeddedSeries, {&F::mniEmbeddedCopy, &F::mniEditCopyEmbeddedSeries}},
        {"PasteEmbedded", &R::CanPasteEmbeddedSeries, {&F::mniEmbeddedPaste, &F::mniEditPasteEmbeddedSeries}},
        {"InsertGroup", &R::CanInsertGroupTotal, {&F::mniGroupTotalInsert, &F::mniEditInsertGroupTotal}},
        {"DeleteGroup", &R::CanDeleteGroupTotal, {&F::mniGroupTotalDelete, &F::mniEditDeleteGroupTotal}},
        {"ShowGroupAs", &R::CanShowGroupTotalAs, {&F::mniGroupTotalShowAs}},
        {"CutGroup", &R::CanCutGroupTotalRange, {&F::mniGroupTotalCut, &F::mniEditCutGroupTotal}},
        {"CopyGroup", &R::CanCopyGroupTotalRange, {&F::mniGroupTotalCopy, &F::mniEditCopyGroupTotal}},
        {"PasteGroup", &R::CanPasteGroupTotalRange, {&F::mniGroupTotalPaste, &F::mniEditPasteGroupTotal}},
        {"ResetGroup", &R::CanResetGroupTotalDecimals, {&F::mniGroupTotalResetVariableDecimals}},
        {"InsertGrand", &R::CanInsertGrandTotal, {&F::mniGrandTotalInsert, &F::mniEditInsertGrandTotal}},
        {"DeleteGrand", &R::CanDeleteGrandTotal, {&F::mniGrandTotalDelete, &F::mniEditDeleteGrandTotal}},
        {"ShowGrandAs", &R::CanShowGrandTotalAs, {&F::mniGrandTotalShowAs}},
        {"CutGrand", &R::CanCutGrandTotalRange, {&F::mniGrandTotalCut, &F::mniEditCutGrandTotal}},
        {"CopyGrand", &R::CanCopyGrandTotalRange, {&F::mniGrandTotalCopy, &F::mniEditCopyGrandTotal}},
        {"PasteGrand", &R::CanPasteGrandTotalRange, {&F::mniGrandTotalPaste, &F::mniEditPasteGrandTotal}},
        {"ResetGrand", &R::CanResetGrandTotalDecimals, {&F::mniGrandTotalResetVariableDecimals}},
        {"CutLine", &R::CanCutLine, {&F::mniEditCutLine}},
        {"CutSeries", &R::CanCutSeries, {&F::mniEditCutSeries}},
        {"CutTape", &R::CanCutTape, {&F::mniEditCutTape}},
        {"CopyLine", &R::CanCopyLine, {&F::mniEditCopyLine}},
        {"CopySeries", &R::CanCopySeries, {&F::mniEditCopySeries}},
        {"CopyTape", &R::CanCopyTape, {&F::mniEditCopyTape}},
        {"CopySeriesData", &R::CanCopySeriesEntriesAsData, {&F::mniEditCopySeriesEntriesData}},
        {"CopySeriesText", &R::CanCopySeriesEntriesAsText, {&F::mniEditCopySeriesEntriesText}},
        {"CopyTapeText", &R::CanCopyTapeEntriesAsText, {&F::mniEditCopyTapeEntriesText}},
        {"PasteLine", &R::CanPasteLine, {&F::mniEditPasteLine}},
        {"PasteSeries", &R::CanPasteSeries, {&F::mniEditPasteSeries}},
        {"PasteTape", &R::CanPasteTape, {&F::mniEditPasteTape}},
        {"PasteData", &R::CanPasteDataAsNewSeries, {&F::mniEditPasteDataAsSeries}},
        {"LineGroup", &R::FocusInLineGroup, {&F::mniEditDeleteEnclosedFunction}},
    };
    return cases;
}

TEST_F(EditInsertMenus, EachEditItemFollowsItsAnswerAndDuplicatesTheirTwins)
{
    for (const TAnswerCase &c : AnswerCases()) {
        SCOPED_TRACE(c.Name);
        for (const bool answer : {false, true}) {
            // Each round starts from the opposite of the value under test. For false, all other
            // answers are yes, so just this answer can disable the item; for true, all others keep
            // their defaults, so just this answer can enable it. An item wired to the wrong answer
            // fails in both rounds.
            R r = answer ? R() : EditYes();
            r.*c.Answer = answer;
            Script(r, InsertYes());
            OpenMenu(Form().mnuEdit);
            for (QAction *F::*item : c.Items)
                EXPECT_EQ(Enabled(item), answer) << (Form().*item)->objectName().toStdString();
        }
    }
}

// Insert > Line, Zero Total and Erase Tape by the visible tape; the items
// that no answer changes stay enabled.
TEST_F(EditInsertMenus, TheMemoryTapeDisablesInsertLineAndZeroTotal)
{
    // Insert Line needs the main tape visible and CanInsertLine set. Zero Total looks at the
    // visible tape alone, which the last row shows: with the memory tape hidden and CanInsertLine
    // false, Zero Total is still enabled.
    struct TCase {
        bool MemoryVisible;
        bool CanInsertLine;
        bool InsertLine;
        bool ZeroTotal;
    } const cases[] = {
        {true, true, false, false},
        {true, false, false, false},
        {false, true, true, true},
        {false, false, false, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.MemoryVisible << c.CanInsertLine);
        R edit;
        edit.MemoryTapeVisible = c.MemoryVisible;
        edit.CanInsertLine = c.CanInsertLine;
        I insert;
        insert.MemoryTapeVisible = c.MemoryVisible;
        insert.CanInsertLine = c.CanInsertLine;
        Script(edit, insert);
        // Both menus are opened because each one refreshes its own Insert Line item from its own
        // record.
        OpenMenu(Form().mnuEdit);
        OpenMenu(Form().mnuInsert);
        EXPECT_EQ(Enabled(&F::mniEditInsertLine), c.InsertLine);
        EXPECT_EQ(Enabled(&F::mniInsertLine), c.InsertLine);
        EXPECT_EQ(Enabled(&F::mniEditZeroTotal), c.ZeroTotal);
        // Erase Tape stays enabled in all four cases, also while the memory tape is visible,
        // unlike Zero Total.
        EXPECT_TRUE(Enabled(&F::mniEditEraseTape));
        for (QAction *F::*item : {&F::mniEditDeleteLine, &F::mniEditDeleteSeries, &F::mniCopyLineAsLinkSource,
                                  &F::mniPasteLineAsLinkDest, &F::mniUnlink, &F::mniEditSortEntriesAscending})
            EXPECT_TRUE(Enabled(item));
    }
}

// Goes through all four combinations of the two answers. An entry cell that cannot be edited and
// an editable cell that is no entry must both leave Clear Entry disabled.
TEST_F(EditInsertMenus, ClearEntryNeedsAnEditableEntryCell)
{
    for (const bool entry : {false, true})
        for (const bool editable : {false, true}) {
            R r;
            r.EntryCellFocused = entry;
            r.CanEditFocusCell = editable;
            Script(r, I());
            OpenMenu(Form().mnuEdit);
            EXPECT_EQ(Enabled(&F::mniEditClearEntry), entry && editable) << entry << editable;
        }
}

TEST_F(EditInsertMenus, ShowAsChecksTheItemOfTheDisplayMode)
{
    // The modes are matched exactly and per menu. "GT" marks an item under the grand total but
    // none under the group total, and lower-case "sl" or the unknown "XY" marks nothing.
    struct TCase {
        const char *Group;
        const char *Grand;
        std::vector<QAction *F::*> Checked;
    } const cases[] = {
        {"SL", "GT", {&F::mniGroupTotalSingleLineTotal, &F::mniGrandTotalItemizedGroupTotals}},
        {"ST", "SL", {&F::mniGroupTotalItemizedSeriesTotals, &F::mniGrandTotalSingleLineTotal}},
        {"", "ST", {&F::mniGrandTotalItemizedSeriesTotals}},
        {"GT", "", {}},
        {"sl", "XY", {}},
    };
    const std::vector<QAction *F::*> marks = {
        &F::mniGroupTotalSingleLineTotal, &F::mniGroupTotalItemizedSeriesTotals, &F::mniGrandTotalSingleLineTotal,
        &F::mniGrandTotalItemizedGroupTotals, &F::mniGrandTotalItemizedSeriesTotals};
    // Every mark set before, so that a mark left over shows.
    for (QAction *F::*item : marks)
        (Form().*item)->setChecked(true);
    // The form is not reset between cases, so marks from one case are still set when the next one
    // opens the menu. The last two cases expect no mark at all and show that opening also clears
    // old ones.
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Group << "/" << c.Grand);
        R r = EditYes();
        r.GroupTotalDisplayMode = QString::fromLatin1(c.Group);
        r.GrandTotalDisplayMode = QString::fromLatin1(c.Grand);
        Script(r, InsertYes());
        OpenMenu(Form().mnuEdit);
        // Checks all five marks, not just the expected one. The count is 1 when the item is listed
        // for this case and 0 otherwise, which turns the list into the expected state.
        for (QAction *F::*item : marks)
            EXPECT_EQ((Form().*item)->isChecked(), std::count(c.Checked.begin(), c.Checked.end(), item) == 1)
                << (Form().*item)->objectName().toStdString();
    }
}

TEST_F(EditInsertMenus, TheInsertItemsFollowTheirAnswers)
{
    const std::pair<bool I::*, QAction *F::*> rules[] = {
        {&I::CanInsertNewSeries, &F::mniInsertNewSeries},
        {&I::CanInsertEmbeddedSeries, &F::mniInsertEmbeddedSeries},
        {&I::CanInsertGroupTotal, &F::mniInsertGroupTotal},
        {&I::CanInsertGrandTotal, &F::mniInsertGrandTotal},
        {&I::CanInsertLine, &F::mniInsertLine},
    };
    for (const auto &[answer, item] : rules)
        for (const bool value : {false, true}) {
            // As in the Edit test, the record starts with the other answers set against the
            // expected result, so an item that follows the wrong answer is caught.
            I r = value ? I() : InsertYes();
            r.*answer = value;
            Script(R(), r);
            OpenMenu(Form().mnuInsert);
            EXPECT_EQ(Enabled(item), value) << (Form().*item)->objectName().toStdString();
        }
}

// The function items of both menus: the nine need an entry that can take a
// function (the two lists a name as well); the data set item its own
// answer.
TEST_F(EditInsertMenus, TheFunctionItemsFollowTheEntryAndTheLists)
{
    // Often and Recently need an entry that can receive a function and a known name in the list;
    // Seven needs just the entry. In "one known name" the unknown name is passed over and "SQRT"
    // counts, so the letter case of a name does not matter.
    struct TCase {
        const char *Name;
        bool CanReceive;
        bool CanStatistics;
        QStringList OftenUsed;
        QString Recent;
        bool Often;
        bool Recently;
        bool Seven;
    } const cases[] = {
        // The recently selected list starts empty and never empties again.
        {"empty lists", true, true, {}, {}, false, false, true},
        {"no data set", true, false, {QStringLiteral("sqrt")}, {}, true, false, true},
        {"one known name", true, true, {QStringLiteral("NoSuchFunction"), QStringLiteral("SQRT")}, {}, true, false,
         true},
        {"all", true, true, {QStringLiteral("sqrt")}, QStringLiteral("avg"), true, true, true},
        {"no entry", false, true, {QStringLiteral("sqrt")}, QStringLiteral("avg"), false, false, false},
        // Names no function of the series has are not offered.
        {"unknown names", true, true, {QStringLiteral("NoSuchFunction")}, QStringLiteral("sqrtt"), false, false,
         true},
    };
    // Pairs each function item of the Edit menu with its twin in the Insert menu. The remaining
    // three kinds, the two lists and the data set item, have rules of their own and are checked
    // apart.
    const std::vector<std::pair<QAction *F::*, QAction *F::*>> seven = {
        {&F::mniEditInsertAnyTypeFunction, &F::mniInsertAnyTypeFunction},
        {&F::mniEditInsertLimitFunction, &F::mniInsertLimitFunction},
        {&F::mniEditInsertMiscFunction, &F::mniInsertMiscellaneousFunction},
        {&F::mniEditInsertRoundTruncFunction, &F::mniInsertRoundTruncateFunction},
        {&F::mniEditInsertUnitConversionFunction, &F::mniInsertUnitConversionFunction},
        {&F::mniEditInsertMultiUnitConvFunction, &F::mniInsertMultiUnitConvFunction},
        {&F::mniEditInsertStatisticsNonDataSetFunction, &F::mniInsertStatisticsNonDataSetFunction}};
    // The order of the cases matters. Those with an empty Recent come first because
    // SetRecentlySelected() asserts that the list is still empty for them.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        SetOftenUsed(c.OftenUsed);
        SetRecentlySelected(c.Recent);
        R edit = EditYes();
        edit.CurrentEntryCanReceiveFunction = c.CanReceive;
        edit.CanInsertStatisticsFunction = c.CanStatistics;
        I insert = InsertYes();
        // The same two answers go into both records, since each menu reads its own. Differing
        // values would make the twins disagree for no fault of the rules.
        insert.CurrentEntryCanReceiveFunction = c.CanReceive;
        insert.CanInsertStatisticsFunction = c.CanStatistics;
        Script(edit, insert);
        OpenMenu(Form().mnuEdit);
        OpenMenu(Form().mnuInsert);
        for (QAction *F::*item : {&F::mniEditInsertOftenUsedFunction, &F::mniInsertOftenUsedFunction})
            EXPECT_EQ(Enabled(item), c.Often);
        for (QAction *F::*item : {&F::mniEditInsertRecentlySelectedFunction, &F::mniInsertRecentlySelectedFunction})
            EXPECT_EQ(Enabled(item), c.Recently);
        // The data set item ignores CanReceive. In "no entry" CanReceive is false and
        // CanStatistics true, and this item is expected to be enabled while all the other function
        // items are disabled.
        for (QAction *F::*item :
             {&F::mniEditInsertStatisticsDataSetFunction, &F::mniInsertStatisticsDataSetFunction})
            EXPECT_EQ(Enabled(item), c.CanStatistics);
        for (const auto &[edits, inserts] : seven) {
            EXPECT_EQ(Enabled(edits), c.Seven) << (Form().*edits)->objectName().toStdString();
            EXPECT_EQ(Enabled(inserts), c.Seven) << (Form().*inserts)->objectName().toStdString();
        }
    }
}

// Without a decision record the menus stay exactly as they were.
TEST_F(EditInsertMenus, AMenuWithoutItsRecordChangesNothing)
{
    for (QMenu *menu : {Form().mnuEdit, Form().mnuInsert}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        std::vector<QAction *> items;
        CollectItems(*menu, items);
        // A pattern no rule would leave.
        for (size_t i = 0; i < items.size(); ++i) {
            // Enabled alternates by two and the mark by three, so neighbouring items differ and a
            // rule that still ran would very likely disturb the pattern.
            items[i]->setEnabled(i % 2 == 0);
            if (items[i]->isCheckable())
                items[i]->setChecked(i % 3 == 0);
        }
        // The state is read back after all items have been set instead of being taken from the
        // pattern, so the comparison holds even if setting one item changed another.
        std::vector<std::pair<bool, bool>> before;
        for (QAction *item : items)
            before.push_back({item->isEnabled(), item->isChecked()});
        // Both handlers are removed in each round, so the second round removes names that are
        // already gone. Remove() has to accept that.
        Window->Mediator().Remove(QStringLiteral("FileMgr_GetEditTapeMenuDecisionInfo"));
        Window->Mediator().Remove(QStringLiteral("FileMgr_GetInsertMenuDecisionInfo"));
        OpenMenu(menu);
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(std::make_pair(items[i]->isEnabled(), items[i]->isChecked()), before[i])
                << items[i]->objectName().toStdString();
    }
}

} // namespace

namespace {

// --- Paste > Text ---------------------------------------------------------------------------------------

TEST(PasteTextRule, AnyTapeRecordOrAnUnfitTextDisablesIt)
{
    // The six kinds of tape content the clipboard may hold. Any single one must disable Paste >
    // Text, even where the text itself would be accepted.
    constexpr bool R::*Records[] = {&R::ClipboardHoldsTapeLine,        &R::ClipboardHoldsCalcSeries,
                                    &R::ClipboardHoldsEmbeddedSeries,  &R::ClipboardHoldsEntireTape,
                                    &R::ClipboardHoldsGroupTotalRange, &R::ClipboardHoldsGrandTotalRange};
    // The rule the table spells out: the cell takes text, and either an entry cell is focused and
    // the text is a valid entry, or an annotation cell is focused. "annotation" has Valid false
    // and is still enabled, because annotations take any text.
    struct TCase {
        const char *Name;
        bool CanPaste;
        bool Entry;
        bool Valid;
        bool Annotation;
        bool Enabled;
    } const cases[] = {
        {"nothing focused", true, false, true, false, false},
        {"valid entry", true, true, true, false, true},
        {"invalid entry", true, true, false, false, false},
        {"cell takes no text", false, true, true, false, false},
        {"annotation", true, false, false, true, true},
        {"annotation takes no text", false, false, false, true, false},
    };
    for (const TCase &c : cases) {
        R r;
        r.CanPasteText = c.CanPaste;
        r.EntryCellFocused = c.Entry;
        r.ClipboardTextIsValidEntry = c.Valid;
        r.AnnotationCellFocused = c.Annotation;
        EXPECT_EQ(TCalcEditMenu::PasteTextEnabled(r), c.Enabled) << c.Name;
        for (bool R::*record : Records) {
            // A fresh copy for each flag, so that every refusal comes from one record kind alone
            // and not from flags piled up in earlier rounds.
            R held = r;
            held.*record = true;
            EXPECT_FALSE(TCalcEditMenu::PasteTextEnabled(held)) << c.Name;
        }
    }
}

// --- Paste > Text on real clipboard texts -------------------------------------------------------------

// Each of the six tape records disables Paste > Text, in an entry cell and
// in an annotation cell; a number enables it where an entry takes it, any
// text in an annotation cell.
TEST_F(EditInsertMenus, PasteTextRefusesEveryTapeRecord)
{
    TypeFixtureTape();
    // Needed before FocusRow() can go to the Annotations column, which the second half of each
    // check uses.
    Document().PageSet().EnableAnnots(true);
    RunPosted();
    struct TCase {
        const char *Name;
        QAction *F::*Copy;
        int Row;
        // Query that confirms the expected kind of record on the clipboard. Without it, a copy
        // that did nothing would leave the previous case's record in place and the paste check
        // would still pass.
        bool (TTapeClipboard::*Holds)() const;
    } const cases[] = {
        {"line", &F::mniEditCopyLine, EntryRow, &TTapeClipboard::ClipboardHoldsTapeLine},
        {"series", &F::mniEditCopySeries, EntryRow, &TTapeClipboard::ClipboardHoldsCalcSeries},
        {"embedded series", &F::mniEmbeddedCopy, EmbeddedRow, &TTapeClipboard::ClipboardHoldsEmbeddedSeries},
        {"tape", &F::mniEditCopyTape, EntryRow, &TTapeClipboard::ClipboardHoldsEntireTape},
        {"group total range", &F::mniGroupTotalCopy, GroupTotalRow, &TTapeClipboard::ClipboardHoldsGroupTotalRange},
        {"grand total range", &F::mniGrandTotalCopy, GrandTotalRow, &TTapeClipboard::ClipboardHoldsGrandTotalRange},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FocusRow(c.Row);
        // Opening the menu refreshes the copy item for the newly focused row before it is clicked.
        // Record() is not used in this test, so the real copy command fills the real clipboard.
        OpenMenu(Form().mnuEdit);
        Click(Form().*c.Copy);
        ASSERT_TRUE((Tape().Clipboard().*c.Holds)()) << qvMsgSto::LastBeepMessage().toStdString();
        for (const TTapeColumn column : {TTapeColumn::Entries, TTapeColumn::Annotations}) {
            // The target is the empty last line, away from the copied row. The menu is opened
            // again there because the rule depends on the focused cell as well as on the
            // clipboard.
            FocusRow(LastRow, column);
            OpenMenu(Form().mnuEdit);
            EXPECT_FALSE(Enabled(&F::mniEditPasteSelection)) << int(column);
        }
    }
    // Two lines of text are not a valid entry, so "12\r\n13" is refused in the entry column and
    // accepted as an annotation.
    struct TText {
        const char *Text;
        TTapeColumn Column;
        bool Enabled;
    } const texts[] = {
        {"42", TTapeColumn::Entries, true},
        {"42", TTapeColumn::Annotations, true},
        {"12\r\n13", TTapeColumn::Entries, false},
        {"12\r\n13", TTapeColumn::Annotations, true},
    };
    for (const TText &t : texts) {
        SCOPED_TRACE(t.Text);
        // Setting plain text replaces the whole clipboard content, including the tape record left
        // by the loop above. Otherwise "42" would be refused as well.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(t.Text));
        FocusRow(LastRow, t.Column);
        OpenMenu(Form().mnuEdit);
        EXPECT_EQ(Enabled(&F::mniEditPasteSelection), t.Enabled) << int(t.Column);
    }
}

// --- Selected Text by the focused control --------------------------------------------------------------

TEST_F(EditInsertMenus, SelectedTextGoesByTheFocusedControl)
{
    Record();
    // Counts the beeps the commands give, so the test can tell a command that was refused from one
    // that was silently carried out.
    TMessageBoxRecorder boxes;
    QLineEdit &box = *Form().mmoTapeLineNum;
    struct TCase {
        const char *Name;
        QAction *F::*Item;
        QString Clipboard; // before
        QString Box;       // the box's text after
        QString After;     // the clipboard after
    } const cases[] = {
        {"cut", &F::mniEditCutSelection, QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("23")},
        {"copy", &F::mniEditCopySelection, QStringLiteral("x"), QStringLiteral("123"), QStringLiteral("23")},
        {"paste", &F::mniEditPasteSelection, QStringLiteral("9"), QStringLiteral("19"), QStringLiteral("9")},
        {"delete", &F::mniEditDeleteSelectedText, QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("x")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The line-number box: its own selection, and no event.
        box.setText(QStringLiteral("123"));
        box.setFocus();
        // Selects two characters from position 1, the "23" of "123". Cutting or deleting them
        // leaves "1", and pasting "9" over them gives "19".
        box.setSelection(1, 2);
        // A known text beforehand shows which commands write to the clipboard: cut and copy
        // replace "x" with "23", while delete must leave "x" where it is.
        QGuiApplication::clipboard()->setText(c.Clipboard);
        Clear();
        // A marker text. It must survive the command in the line-number box and must be gone after
        // the refused command below.
        qvMsgSto::SetLastBeepMessage(QStringLiteral("earlier"));
        Click(Form().*c.Item);
        EXPECT_EQ(box.text(), c.Box);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.After);
        EXPECT_TRUE(Sent.empty());
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("earlier"));
        EXPECT_EQ(boxes.Beeps, 0);

        // Another control: the last beep message cleared and a beep.
        Form().chkDecimalFloat->setFocusPolicy(Qt::StrongFocus);
        Form().chkDecimalFloat->setFocus();
        // If the focus had stayed in the line-number box, the next click would act there and the
        // missing beep would be hard to explain.
        ASSERT_EQ(QApplication::focusWidget(), Form().chkDecimalFloat);
        Click(Form().*c.Item);
        EXPECT_TRUE(Sent.empty());
        EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
        EXPECT_EQ(boxes.Beeps, 1);
        // Reset for the next case, whose first half expects no beep.
        boxes.Beeps = 0;
    }
}

// --- Shortcuts act on the opening rules of their menu ----------------------------------------------

class MenuShortcuts : public EditInsertMenus {
protected:
    // Switches to a page by its tape name. The focus is put on the view afterwards so that the
    // next key goes to the tape and not to some other control.
    void ShowPage(const char *name)
    {
        const TMedString page(QString::fromLatin1(name));
        Window->Messages().Send(QStringLiteral("FileMgr_SetVisibleDocByTapeName"), &page);
        RunPosted();
        View().setFocus();
    }
    void EnableMemory()
    {
        const TMedBoolean on(true);
        Window->Messages().Send(QStringLiteral("FileMgr_EnableMemory"), &on);
        RunPosted();
    }
    // The key as typed, or as the program types it through the key
    // injector.
    void CtrlKey(Qt::Key key, int virtualKey, bool injected)
    {
        // Both routes must end in the same behaviour. The direct route sends the key with the
        // Control modifier, while the injected one presses and releases Control around the key.
        if (!injected) {
            Press(key, Qt::ControlModifier);
            return;
        }
        SimKeys::KeyDown(VK_CONTROL);
        // For letters the Windows virtual-key code equals the capital letter's character code,
        // which is why callers pass 'I', 'O' or 'D'.
        SimKeys::PressKey(virtualKey);
        SimKeys::KeyUp(VK_CONTROL);
        // Injected keys are queued and handled in later rounds of the event loop. Ten rounds at
        // most keep a queue that never drains from hanging the test, and the call after the loop
        // handles what the last key itself posted.
        for (int i = 0; i < 10 && SimKeys::HasQueuedKeys(); ++i)
            RunPosted();
        RunPosted();
    }
};

// The Insert menu is last opened on the memory page, which leaves its Line item disabled. Back on
// the main tape the shortcut must go by the rules for the current page and not by that old state.
TEST_F(MenuShortcuts, CtrlIInsertsAfterInsertWasOpenedOnTheMemoryPage)
{
    for (const bool injected : {false, true}) {
        SCOPED_TRACE(injected ? "injected" : "typed");
        Type(QStringLiteral("12+7"));
        Press(Qt::Key_Return);
        FocusRow(EntryRow);
        EnableMemory();
        ShowPage("Memory");
        OpenMenu(Form().mnuInsert);
        // Proves that the outdated disabled state really exists. Without it the rest of the test
        // would show nothing about the shortcut.
        ASSERT_FALSE(Enabled(&F::mniInsertLine));
        ShowPage("Tape");
        FocusRow(EntryRow);
        const int lines = Tape().Rows().LineCount();
        CtrlKey(Qt::Key_I, 'I', injected);
        // The new line takes the focused row's place: there is one line more, and EntryRow is now
        // empty because the entry that stood there has moved down.
        EXPECT_EQ(Tape().Rows().LineCount(), lines + 1);
        EXPECT_EQ(Tape().Rows().GetEntryText(EntryRow), QString());
        // A new file clears the tape so that the injected round starts from the same state as the
        // typed one.
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        View().setFocus();
    }
}

TEST_F(MenuShortcuts, CtrlODoesNothingOnTheMemoryPage)
{
    for (const bool injected : {false, true}) {
        SCOPED_TRACE(injected ? "injected" : "typed");
        EnableMemory();
        ShowPage("Tape");
        Type(QStringLiteral("5"));
        OpenMenu(Form().mnuEdit);
        // Confirms the outdated enabled state. A shortcut that trusted it would zero the memory
        // tape.
        ASSERT_TRUE(Enabled(&F::mniEditZeroTotal));
        ShowPage("Memory");
        const QStringList memory = Lines();
        CtrlKey(Qt::Key_O, 'O', injected);
        EXPECT_EQ(Lines(), memory);
        // The menu was not opened again by the test, so the item can be disabled here only because
        // the key press applied the opening rules.
        EXPECT_FALSE(Enabled(&F::mniEditZeroTotal));
        // On the main tape the key zeroes the total.
        ShowPage("Tape");
        CtrlKey(Qt::Key_O, 'O', injected);
        EXPECT_TRUE(Lines().contains(QStringLiteral("Z|0.00"))) << Lines().join(QLatin1Char(',')).toStdString();
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        View().setFocus();
    }
}

// The results table hides the tape Edit menu; no table page can exist yet,
// so the menu is hidden and disabled as the refresh does for that page.
TEST_F(MenuShortcuts, CtrlDDeletesNothingWhileTheEditMenuIsHidden)
{
    // Each round presses the key twice, first with the menu hidden and then with it shown. The
    // second press deletes one line and so shows that the first did nothing because of the hidden
    // menu, not because the key was lost.
    for (const bool injected : {false, true}) {
        SCOPED_TRACE(injected ? "injected" : "typed");
        Type(QStringLiteral("12+7"));
        Press(Qt::Key_Return);
        FocusRow(EntryRow);
        const QStringList typed = Lines();
        // Both the visible and the enabled state are changed on the menu's own action, and both
        // are restored below so that the second press and the next round find a normal menu.
        Form().mnuEdit->menuAction()->setVisible(false);
        Form().mnuEdit->menuAction()->setEnabled(false);
        CtrlKey(Qt::Key_D, 'D', injected);
        EXPECT_EQ(Lines(), typed);
        Form().mnuEdit->menuAction()->setVisible(true);
        Form().mnuEdit->menuAction()->setEnabled(true);
        CtrlKey(Qt::Key_D, 'D', injected);
        EXPECT_EQ(Lines().size(), typed.size() - 1);
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        View().setFocus();
    }
}

} // namespace

namespace {

// --- Every command on a tape with series, embedded series and totals --------------------------------

struct TRecalcCase {
    const char *Name;
    QAction *F::*Item;
    // Row that has the focus when the command runs, one of the fixture tape's rows.
    int Row;
    // Paste cases need a matching record on the clipboard first. Null means that no copy is made
    // before the command.
    QAction *F::*CopyFirst = nullptr; // run at CopyRow before
    int CopyRow = 0;
    const char *Typed = nullptr; // typed at the row before, "\n" as Enter
    const char *Clipboard = nullptr; // put on the clipboard before
    // Negative means that the decimals are left alone, since zero would be a real setting. The two
    // reset-decimals cases use 3.
    int Decimals = -1;           // set at the row before
    // Set for the cases that leave an entry open in the editor, so that it is finished before the
    // tape is recalculated.
    bool Complete = false;       // the entry left in the editor gets a digit and Enter after
};

class EditInsertCommands : public EditInsertMenus {
protected:
    using C = TRecalcCase;
    // Short names for the fixture rows, in the order entry, embedded series, group total, grand
    // total and last line, as used in the table below.
    static constexpr int E = EntryRow, M = EmbeddedRow, G = GroupTotalRow, A = GrandTotalRow, L = LastRow;
};

TEST_F(EditInsertCommands, EveryCommandLeavesATapeThatRecalculatesUnchanged)
{
    // Every question answers OK.
    Window->CommandPattern().SetAsker([](Q) { return true; });
    // Each case names the command, its row and any preparation. The cases that insert a total type
    // "8+9" with two Enters first, which completes a new series below the existing grand total for
    // the new total to cover.
    const TRecalcCase cases[] = {
        C{"ClearEntry", &F::mniEditClearEntry, L, nullptr, 0, "5"},
        C{.Name = "DeleteSelectedText", .Item = &F::mniEditDeleteSelectedText, .Row = E, .Complete = true},
        C{"DeleteLine", &F::mniEditDeleteLine, E},
        C{"DeleteSeries", &F::mniEditDeleteSeries, E},
        C{"DeleteEmbeddedSeries", &F::mniEditDeleteEmbeddedSeries, M},
        C{"DeleteGroupTotal", &F::mniEditDeleteGroupTotal, G},
        C{"DeleteGrandTotal", &F::mniEditDeleteGrandTotal, A},
        C{"EraseTape", &F::mniEditEraseTape, E},
        C{"InsertLine", &F::mniEditInsertLine, E},
        C{"InsertSeries", &F::mniEditInsertSeries, E},
        C{"InsertEmbeddedSeries", &F::mniEditInsertEmbeddedSeries, E},
        C{"InsertGroupTotal", &F::mniEditInsertGroupTotal, L, nullptr, 0, "8+9\n\n"},
        C{"InsertGrandTotal", &F::mniEditInsertGrandTotal, L, nullptr, 0, "8+9\n\n"},
        C{"SortDescending", &F::mniEditSortEntriesDescending, E},
        C{"SortAscending", &F::mniEditSortEntriesAscending, E},
        C{"ZeroTotal", &F::mniEditZeroTotal, L, nullptr, 0, "5"},
        C{.Name = "CutSelection", .Item = &F::mniEditCutSelection, .Row = E, .Complete = true},
        C{"CutLine", &F::mniEditCutLine, E},
        C{"CutSeries", &F::mniEditCutSeries, E},
        C{"CutTape", &F::mniEditCutTape, E},
        C{"CutEmbeddedSeries", &F::mniEditCutEmbeddedSeries, M},
        C{"CutGroupTotal", &F::mniEditCutGroupTotal, G},
        C{"CutGrandTotal", &F::mniEditCutGrandTotal, A},
        C{"CopySelection", &F::mniEditCopySelection, E},
        C{"CopyLine", &F::mniEditCopyLine, E},
        C{"CopySeries", &F::mniEditCopySeries, E},
        C{"CopyTape", &F::mniEditCopyTape, E},
        C{"CopyEmbeddedSeries", &F::mniEditCopyEmbeddedSeries, M},
        C{"CopyGroupTotal", &F::mniEditCopyGroupTotal, G},
        C{"CopyGrandTotal", &F::mniEditCopyGrandTotal, A},
        C{"CopySeriesEntriesData", &F::mniEditCopySeriesEntriesData, E},
        C{"CopySeriesEntriesText", &F::mniEditCopySeriesEntriesText, E},
        C{"CopyTapeEntriesText", &F::mniEditCopyTapeEntriesText, E},
        C{.Name = "PasteSelection", .Item = &F::mniEditPasteSelection, .Row = L, .Clipboard = "42", .Complete = true},
        C{"PasteLine", &F::mniEditPasteLine, L, &F::mniEditCopyLine, E},
        C{"PasteSeries", &F::mniEditPasteSeries, L, &F::mniEditCopySeries, E},
        C{"PasteTape", &F::mniEditPasteTape, L, &F::mniEditCopyTape, E},
        C{"PasteEmbeddedSeries", &F::mniEditPasteEmbeddedSeries, L, &F::mniEmbeddedCopy, M},
        C{"PasteGroupTotal", &F::mniEditPasteGroupTotal, L, &F::mniGroupTotalCopy, G},
        C{"PasteGrandTotal", &F::mniEditPasteGrandTotal, L, &F::mniGrandTotalCopy, A},
        C{"PasteDataAsSeries", &F::mniEditPasteDataAsSeries, L, &F::mniEditCopySeriesEntriesData, E},
        C{"CopyLineAsLinkSource", &F::mniCopyLineAsLinkSource, E},
        C{"PasteLineAsLinkDest", &F::mniPasteLineAsLinkDest, L, &F::mniCopyLineAsLinkSource, E},
        C{"Unlink", &F::mniUnlink, E},
        C{"EmbeddedInsertNew", &F::mniEmbeddedInsertNew, E},
        C{"EmbeddedDelete", &F::mniEmbeddedDelete, M},
        C{"EmbeddedEmpty", &F::mniEmbeddedEmpty, M},
        C{"EmbeddedCut", &F::mniEmbeddedCut, M},
        C{"EmbeddedCopy", &F::mniEmbeddedCopy, M},
        C{"EmbeddedPaste", &F::mniEmbeddedPaste, L, &F::mniEmbeddedCopy, M},
        C{"GroupTotalInsert", &F::mniGroupTotalInsert, L, nullptr, 0, "8+9\n\n"},
        C{"GroupTotalDelete", &F::mniGroupTotalDelete, G},
        C{"GroupTotalSingleLine", &F::mniGroupTotalSingleLineTotal, G},
        C{"GroupTotalItemizedSeries", &F::mniGroupTotalItemizedSeriesTotals, G},
        C{"GroupTotalCut", &F::mniGroupTotalCut, G},
        C{"GroupTotalCopy", &F::mniGroupTotalCopy, G},
        C{"GroupTotalPaste", &F::mniGroupTotalPaste, L, &F::mniGroupTotalCopy, G},
        C{.Name = "GroupTotalResetDecimals", .Item = &F::mniGroupTotalResetVariableDecimals, .Row = G, .Decimals = 3},
        C{"GrandTotalInsert", &F::mniGrandTotalInsert, L, nullptr, 0, "8+9\n\n"},
        C{"GrandTotalDelete", &F::mniGrandTotalDelete, A},
        C{"GrandTotalSingleLine", &F::mniGrandTotalSingleLineTotal, A},
        C{"GrandTotalItemizedGroup", &F::mniGrandTotalItemizedGroupTotals, A},
        C{"GrandTotalItemizedSeries", &F::mniGrandTotalItemizedSeriesTotals, A},
        C{"GrandTotalCut", &F::mniGrandTotalCut, A},
        C{"GrandTotalCopy", &F::mniGrandTotalCopy, A},
        C{"GrandTotalPaste", &F::mniGrandTotalPaste, L, &F::mniGrandTotalCopy, A},
        C{.Name = "GrandTotalResetDecimals", .Item = &F::mniGrandTotalResetVariableDecimals, .Row = A, .Decimals = 3},
        C{"InsertMenuLine", &F::mniInsertLine, E},
        C{"InsertMenuNewSeries", &F::mniInsertNewSeries, E},
        C{"InsertMenuEmbeddedSeries", &F::mniInsertEmbeddedSeries, E},
        C{"InsertMenuGroupTotal", &F::mniInsertGroupTotal, L, nullptr, 0, "8+9\n\n"},
        C{"InsertMenuGrandTotal", &F::mniInsertGrandTotal, L, nullptr, 0, "8+9\n\n"},
    };
    // Disabled items are collected instead of ending the test, so one run names all of them. The
    // click and the recalculation check still follow for such an item.
    QStringList disabled;
    for (const TRecalcCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each on a document of its own.
        Window->Messages().Send(QStringLiteral("FileMgr_NewFile"));
        RunPosted();
        // SetUp() set this option for the first document's tape. It is set again for the new one
        // because the fixture rows hold only for tapes typed under ManualStart.
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        View().setFocus();
        TypeFixtureTape();
        // The copy is made at its own row and before the focus moves to the target. The assertion
        // ends the whole test if the copy item is disabled, because the paste after it would have
        // nothing to work on.
        if (c.CopyFirst) {
            FocusRow(c.CopyRow);
            OpenMenu(Form().mnuEdit);
            ASSERT_TRUE(Enabled(c.CopyFirst));
            Click(Form().*c.CopyFirst);
        }
        FocusRow(c.Row);
        if (c.Decimals >= 0)
            Post(TCalcMessages::UM_SpecifyTapeDecimals, c.Decimals);
        if (c.Typed) {
            // Enter is pressed between the parts and not after the last one. "8+9\n\n" splits into
            // "8+9" and two empty parts, which gives the sum and two Enters; "5" has one part and
            // leaves the entry open.
            const QStringList parts = QString::fromLatin1(c.Typed).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    Press(Qt::Key_Return);
                Type(parts[i]);
            }
        }
        // Has to happen before the menus open, because Paste > Text is enabled by what the
        // clipboard holds at that moment.
        if (c.Clipboard)
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.Clipboard));
        // A case may name an item of either menu, so both are refreshed for the focus and
        // clipboard just prepared.
        OpenMenu(Form().mnuEdit);
        OpenMenu(Form().mnuInsert);
        if (!Enabled(c.Item))
            disabled << QString::fromLatin1(c.Name);
        Click(Form().*c.Item);
        if (c.Complete) {
            Type(QStringLiteral("3"));
            Press(Qt::Key_Return);
        }
        // Applied after every command, including those that merely copy, so a command that leaves
        // totals or line links inconsistent shows up under its case name.
        ExpectRecalculationKeepsTapes(Document(), c.Name);
    }
    EXPECT_TRUE(disabled.isEmpty()) << disabled.join(QLatin1Char(' ')).toStdString();
}

// "12 / 3.5" typed after a first series: the auto-start rule makes it a
// series of its own whose second entry divides, with no subtotal before it.
TEST_F(EditInsertCommands, ASeriesWhoseSecondEntryDividesTakesTheSeriesCommands)
{
    // Replaces the ManualStart of SetUp(), because the test depends on the second series starting
    // by itself.
    Tape().SetDataEntryOption(TDataEntryOption::AutoStart);
    Type(QStringLiteral("5+3"));
    Press(Qt::Key_Return);
    Type(QStringLiteral("12/3.5"));
    Press(Qt::Key_Return);
    // The division sign comes from the program's own constant, so the expected line matches
    // whatever character the tape displays.
    const QString quotient = QString(qvGloCon::DivideOperChar()) + QStringLiteral("3.50");
    const QStringList first{" |+5.00", " |+3.00", "=|==========", "T|8.00", "Z|0.00"};
    // 12 divided by 3.5 is 3.4285..., which the tape shows with two decimals as 3.43.
    const QStringList second{" |+12.00", " |" + quotient, "=|==========", "T|3.43"};
    ASSERT_EQ(Lines(), first + second + QStringList{" |"});
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Up);
    ASSERT_EQ(Tape().FocusRow(), 6);

    OpenMenu(Form().mnuInsert);
    EXPECT_TRUE(Enabled(&F::mniInsertNewSeries));
    EXPECT_TRUE(Enabled(&F::mniInsertGroupTotal));
    EXPECT_TRUE(Enabled(&F::mniInsertGrandTotal));
    OpenMenu(Form().mnuEdit);
    for (QAction *F::*item : {&F::mniEditInsertSeries, &F::mniEditCopySeries, &F::mniEditCutSeries,
                              &F::mniEditCopySeriesEntriesData, &F::mniEditCopySeriesEntriesText})
        EXPECT_TRUE(Enabled(item)) << (Form().*item)->objectName().toStdString();
    Click(Form().mniEditCopySeries);
    OpenMenu(Form().mnuEdit);
    ASSERT_TRUE(Enabled(&F::mniEditPasteSeries));
    Click(Form().mniEditPasteSeries);
    // The paste adds a copy of the focused series after it. A "Z|0.00" line appears between the
    // two, so the copy starts from zero and gives the same 3.43.
    EXPECT_EQ(Lines(), first + second + QStringList{"Z|0.00"} + second + QStringList{" |"});
    // SetUp() cleared the message, so an empty text here means that neither the copy nor the paste
    // reported a problem.
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QString());
}

} // namespace

namespace {

// A checkable item's handler gets the mark from before the click, and the
// mark stays as it was: only the window's display of the state sets it.
TEST(CommandPatternCheckable, TheHandlerGetsTheMarkBeforeTheClickAndTheMarkStays)
{
    for (const bool mark : {false, true}) {
        QObject context;
        QAction item;
        item.setCheckable(true);
        // Done before the toggled signal is connected, so preparing the mark is not counted.
        item.setChecked(mark);
        std::vector<bool> before;
        int toggled = 0;
        QObject::connect(&item, &QAction::toggled, &context, [&toggled] { ++toggled; });
        // Qt flips a checkable action before it reports the trigger, so the wrapper has to hand on
        // the opposite of the new state. Starting unmarked, the click flips the item to marked,
        // the handler receives false and the item ends unmarked.
        TCalcCommandPattern::ConnectCheckable(item, context, [&before](bool was) { before.push_back(was); });
        item.trigger();
        // One entry with the old mark shows both that the handler ran exactly once and that it did
        // not get the flipped value.
        EXPECT_EQ(before, std::vector<bool>{mark});
        EXPECT_EQ(item.isChecked(), mark);
        // Putting the mark back sends no event of its own.
        EXPECT_EQ(toggled, 1) << "only Qt's own flip";
    }
}

} // namespace
