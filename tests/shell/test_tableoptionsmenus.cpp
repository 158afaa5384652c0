// The Options, Configure Tape and Configure Table menus, the table's Edit
// and Table menus and its control panel in the main window: each item's
// event, word or value and question through a recording mediator; the
// opening rules over decision records; the column-total box, the
// copy-to-table lock and the Options items on a real document.
#include "WindowFixture.h"

#include "CalcCommandPattern.h"
#include "CalcConfigureMenus.h"
#include "CalcDisplay.h"
#include "CalcGeometry.h"
#include "CalcOptionsMenu.h"
#include "CalcPrompts.h"
#include "CalcRefresh.h"
#include "CalcTableColTotalBox.h"
#include "CalcTableMenu.h"
#include "MediatorRecorder.h"
#include "MessageBoxRecorder.h"
#include "ScreenPixels.h"
#include "qvAplCtl.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "zorspin.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <variant>

namespace {

using F = TCalcForm;
using Q = TCalcCommandPattern::TQuestion;
using P = TCalcPrompts;
using TSent = TMediatorRecorder::TSent;

// These names are the keys the tests use to script, record or remove handlers on the window's
// mediator. A handler added under a name the window doesn't send would never be called, so each
// string has to match the event exactly.
const QString ConfigureTape = QStringLiteral("FileMgr_PerformConfigureTapeAction");
const QString ConfigureTable = QStringLiteral("FileMgr_PerformConfigureTableAction");
const QString EditTable = QStringLiteral("FileMgr_PerformEditTableAction");
const QString TableFunction = QStringLiteral("FileMgr_PerformTableFunction");
const QString DataEntry = QStringLiteral("FileMgr_SetCurrentTapeDataEntryOption");
const QString SpecifyColTotDecimals = QStringLiteral("FileMgr_SpecifyTableColTotDecPlaces");

// Base of all fixtures here. It runs a real main window but answers the confirmation questions
// itself, so a test can say yes or no in advance and then look at which questions came up.
class TableOptionsMenus : public WindowFixture {
protected:
    void SetUp() override
    {
        // The window has to exist before the tape, the view and the command pattern can be
        // reached. The tape is then put on ManualStart, so every test begins from the same data
        // entry option.
        Open();
        Tape().SetDataEntryOption(TDataEntryOption::ManualStart);
        Window->activateWindow();
        // Focus and key events only behave as they do for a user in an active window, so set-up
        // stops here if the window system doesn't activate it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        View().setFocus();
        // Each question is noted first and then answered from the front of Answers. With nothing
        // queued the answer is yes, so a test that expects no question has to check Asked; it
        // won't be stopped by a refusal.
        Window->CommandPattern().SetAsker([this](Q question) {
            Asked.push_back(question);
            if (Answers.empty())
                return true;
            const bool answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    // Emits the signal a menu sends before it opens, without showing it, so whatever is connected
    // to it sets marks and enabled states while no popup takes the keyboard or mouse.
    void OpenMenu(QMenu *menu)
    {
        emit menu->aboutToShow();
        RunPosted();
    }
    // Makes the mediator answer an event with a fixed record. The record is captured by value, so
    // a caller may pass a temporary. An output parameter of another type fails the cast and is
    // left as it was. Loops call this again for the same event and count on the latest record
    // being the one the window sees.
    template <class TRecord>
    void Script(const QString &event, const TRecord &record)
    {
        Window->Mediator().Add(event, [record](const TMedParam *, TMedParam *out) {
            if (auto *answer = dynamic_cast<TRecord *>(out))
                *answer = record;
        });
    }
    // Options > Enable Results Table on the real document, then the table's
    // page shown.
    void EnableTableAndShowIt()
    {
        // An ASSERT in a helper ends the helper alone, not the test that called it. The unchecked
        // start matters: on a checked item the click would ask to disable the table.
        ASSERT_FALSE(Form().mniOptionsEnableTable->isChecked());
        Click(Form().mniOptionsEnableTable);
        ASSERT_TRUE(Form().mniOptionsEnableTable->isChecked());
        Click(Form().mniViewResultsTable);
        ASSERT_EQ(Document().VisiblePageKind(), TVisiblePage::Table);
    }

    // The questions in the order they were asked. Tests that go through several steps clear this
    // between them, as entries pile up otherwise.
    std::vector<Q> Asked;
    // Answers still to be given, one used up per question. {false} refuses the next question only;
    // the one after it gets yes again.
    std::deque<bool> Answers;
};

// --- Every item: its event, word or value and question -------------------------------------

struct TItemCase {
    const char *Name;
    // A pointer to a member of the form, not to a widget, so the static list of cases stays usable
    // when each test opens a form of its own. Menu items and tool buttons are activated
    // differently, hence the variant.
    std::variant<QAction *F::*, QToolButton *F::*> Item;
    QString Event;
    // The value sent; a toggle's word alone gets "=" and the opposite of
    // the item's mark.
    QString Value;
    // When true, the text to expect depends on the item's mark at the time of the click, so it is
    // worked out during the test.
    bool Toggle = false;
    // Null means the item sends its word straight away, and the tests then require that no
    // question was asked.
    Q Question = nullptr;
};

// Makes a case whose text is sent exactly as written. "SetColWidthsToFit=false" already carries
// its "=false" and gets nothing added.
TItemCase Word(const char *name, std::variant<QAction *F::*, QToolButton *F::*> item, const QString &event,
               const char *word, Q question = nullptr)
{
    return {name, item, event, QString::fromLatin1(word), false, question};
}

// Makes a case for an item that sends the opposite of its mark: "ShowLinks" is expected as
// "ShowLinks=true" while unchecked and "ShowLinks=false" while checked. It takes menu items only,
// which Expected relies on when it reads the mark.
TItemCase Toggle(const char *name, QAction *F::*item, const QString &event, const char *word)
{
    return {name, item, event, QString::fromLatin1(word), true, nullptr};
}

// One list serves the three tests of the items, so a new item added here is checked for its
// message, for its refusal and for an event without a handler. It is built on the first call. The
// four panel buttons that delete, empty or reset repeat the word and question of their Edit menu
// twins, since both ways must behave alike.
const std::vector<TItemCase> &ItemCases()
{
    static const std::vector<TItemCase> cases = {
        // Configure Tape
        Toggle("TapeLineNumbers", &F::mniConfigTapeLineNumbers, ConfigureTape, "ShowLineNums"),
        Toggle("TapeLinks", &F::mniConfigTapeLinks, ConfigureTape, "ShowLinks"),
        Toggle("TapeRunningTotal", &F::mniConfigTapeRunningTotal, ConfigureTape, "ShowRunningTotal"),
        Toggle("TapeTableColumns", &F::mniConfigTapeShowTableColumns, ConfigureTape, "ShowTableCols"),
        Word("FitWidths", &F::mniConfigTapeSetColWidthsToFit, ConfigureTape, "SetColWidthsToFit=false"),
        Word("RestoreWidths", &F::mniRestoreColumnWidthsToDefaults, ConfigureTape, "RestoreColWidth=false"),
        Word("RestoreHeights", &F::mniRestoreRowHeightsToDefault, ConfigureTape, "RestoreLineHeight=false"),
        // Options
        Word("ManualStart", &F::mniDataEntryManualStart, DataEntry, "1"),
        Word("AutoStart", &F::mniDataEntryAutoStart, DataEntry, "2"),
        Word("EnterKeyStarts", &F::mniDataEntryEnterKeyStarts, DataEntry, "3"),
        Word("AutoEmbed", &F::mniDataEntryAutoEmbed, DataEntry, "4"),
        Word("AddingMachine", &F::mniDataEntryAddingMachine, DataEntry, "5"),
        Toggle("ThousandSeps", &F::mniOptionsFNShowThousandSeps, ConfigureTape, "ShowThousSep"),
        Toggle("ThousandthSeps", &F::mniOptionsFNShowThousandthSeps, ConfigureTape, "ShowThousthSep"),
        // Configure Table
        Toggle("TableLineNumbers", &F::mniConfigTableShowLineNumbers, ConfigureTable, "ShowTableLineNums"),
        Toggle("TableColumnTotal", &F::mniConfigTableShowColumnTotal, ConfigureTable, "ShowTableColTotal"),
        // The table's Edit menu
        Word("TableDeleteLine", &F::mniEditTableDeleteLine, EditTable, "TableDeleteLine", &P::ConfirmDeleteTableLine),
        Word("TableDeleteCol", &F::mniEditTableDeleteColumn, EditTable, "TableDeleteCol", &P::ConfirmDeleteTableColumn),
        Word("SortLargeToSmall", &F::mniSortTableLargestToSmallest, EditTable, "SortTableLargeToSmall"),
        Word("SortSmallToLarge", &F::mniSortTableSmallestToLargest, EditTable, "SortTableSmallToLarge"),
        Word("EmptyTable", &F::mniEditTableEmptyTable, EditTable, "EmptyTable", &P::ConfirmEmptyTable),
        Word("ResetTable", &F::mniEditTableResetTable, EditTable, "ResetTable", &P::ConfirmResetTable),
        Word("EditHeading", &F::mniEditTableGoToTapeLine, EditTable, "EditTableColHeading"),
        Word("CopyCell", &F::mniEditTableCopyCell, EditTable, "CopyTableCellToClip"),
        Word("TablePaste", &F::mniEditTablePaste, EditTable, "TablePaste"),
        Word("CopyColumnData", &F::mniEditTableCopyColumn, EditTable, "CopyTableColAsData"),
        Word("CopyColumnText", &F::mniEditTableCopyColumnAsText, EditTable, "CopyTableColAsText"),
        Word("CopyTableData", &F::mniEditTableCopyTableAsData, EditTable, "CopyTableAsData"),
        Word("CopyTableText", &F::mniEditTableCopyTableAsText, EditTable, "CopyTableAsText"),
        // The table control panel
        Word("PanelDeleteLine", &F::btnTableDeleteLine, EditTable, "TableDeleteLine", &P::ConfirmDeleteTableLine),
        Word("PanelDeleteCol", &F::btnTableDeleteCol, EditTable, "TableDeleteCol", &P::ConfirmDeleteTableColumn),
        Word("PanelEmpty", &F::btnEmptyTable, EditTable, "EmptyTable", &P::ConfirmEmptyTable),
        Word("PanelReset", &F::btnResetTable, EditTable, "ResetTable", &P::ConfirmResetTable),
        Word("MoveLineUp", &F::btnTableMoveLineUp, TableFunction, "MoveLineUp"),
        Word("MoveLineDown", &F::btnTableMoveLineDown, TableFunction, "MoveLineDown"),
        Word("MoveColLeft", &F::btnTableMoveColLeft, TableFunction, "MoveColLeft"),
        Word("MoveColRight", &F::btnTableMoveColRight, TableFunction, "MoveColRight"),
    };
    return cases;
}

class TableOptionsItems : public TableOptionsMenus {
protected:
    // Collects each event name once, however many cases share it, so that the recorder covers the
    // whole list and a removal loop touches each name one time.
    QStringList Events() const
    {
        QStringList events;
        for (const TItemCase &c : ItemCases())
            if (!events.contains(c.Event))
                events << c.Event;
        return events;
    }
    // The value the case sends now; a toggle by the item's mark.
    QString Expected(const TItemCase &c) const
    {
        // Reads the mark at the moment of the call, so it has to run before Act to tell what the
        // click should send. Run again afterwards, it shows whether the mark moved.
        if (!c.Toggle)
            return c.Value;
        const bool marked = (Form().*std::get<QAction * F::*>(c.Item))->isChecked();
        return c.Value + (marked ? QStringLiteral("=false") : QStringLiteral("=true"));
    }
    // Activates the item without opening its menu, so the opening rules don't run and can't
    // disable the item first.
    void Act(const TItemCase &c)
    {
        if (std::holds_alternative<QAction * F::*>(c.Item))
            (Form().*std::get<QAction * F::*>(c.Item))->trigger();
        else
            (Form().*std::get<QToolButton * F::*>(c.Item))->click();
        RunPosted();
    }
};

// Checks the full exchange for each item: exactly one message with the right event and text, and
// either the one expected question or none.
TEST_F(TableOptionsItems, EachItemAsksItsQuestionThenSendsItsWord)
{
    TMediatorRecorder recorder(Window->Mediator(), Events());
    for (const TItemCase &c : ItemCases()) {
        SCOPED_TRACE(c.Name);
        recorder.Sent.clear();
        Asked.clear();
        const QString value = Expected(c);
        Act(c);
        EXPECT_EQ(recorder.Sent, std::vector<TSent>({{c.Event, value}}));
        EXPECT_TRUE(Asked == (c.Question ? std::vector<Q>{c.Question} : std::vector<Q>{}));
        if (c.Toggle) {
            // Expected derives its text from the mark, so the same text before and after means the
            // mark didn't change. The recorder changes no document setting, and the item must not
            // show a state that the document never took on.
            EXPECT_EQ(Expected(c), value) << "the mark is left to the document";
        }
    }
}

// Refuses each question in turn and requires that nothing reaches the mediator. Items without a
// question are skipped, as they have nothing to refuse.
TEST_F(TableOptionsItems, ACancelledQuestionSendsNothing)
{
    TMediatorRecorder recorder(Window->Mediator(), Events());
    int asking = 0;
    for (const TItemCase &c : ItemCases()) {
        if (!c.Question)
            continue;
        SCOPED_TRACE(c.Name);
        ++asking;
        recorder.Sent.clear();
        Asked.clear();
        // Just one refusal is queued. A second question would be answered yes, but it would also
        // make Asked longer than the single entry expected below.
        Answers = {false};
        Act(c);
        EXPECT_TRUE(Asked == std::vector<Q>{c.Question});
        EXPECT_TRUE(recorder.Sent.empty());
    }
    // Four items of the table's Edit menu and four panel buttons carry a question. The count keeps
    // the test from passing because a question was dropped from the list and its case skipped.
    EXPECT_EQ(asking, 8);
}

// An item must find out that its event has a handler before it asks, or the user would confirm
// something that then doesn't happen. The items with questions are the telling ones here.
TEST_F(TableOptionsItems, AnEventNobodyHandlesAsksAndSendsNothing)
{
    TMediatorRecorder recorder(Window->Mediator(), Events());
    // The removal comes after the recorder is set up, so that the events end up with no handler at
    // all.
    for (const QString &event : Events())
        Window->Mediator().Remove(event);
    for (const TItemCase &c : ItemCases()) {
        SCOPED_TRACE(c.Name);
        Asked.clear();
        Act(c);
        EXPECT_TRUE(Asked.empty());
    }
    EXPECT_TRUE(recorder.Sent.empty());
}

// --- Opening rules -----------------------------------------------------------------------------

using O = TMedFileMgr_OptionsMenuDecisionInfo;

// One decision record and the enabled state it should lead to. The last flag stands for three
// items at once, those that enable memory, the side tape and the table.
struct TOptionsCase {
    const char *Name;
    O Record;
    bool ItemCount, DataEntry, NewAux, DisableAux, LabelAux, EnableTapes;
};

// Builds a record in which an auxiliary tape exists and another can be added, so the items for it
// are expected to be enabled. The optional function runs last and can override any of these
// values, which lets a case state only what makes it different.
O Options(int page, std::function<void(O &)> more = nullptr)
{
    O r;
    r.VisiblePageKind = quint8(page);
    r.DataEntryOption = 1;
    r.CanAddAuxTape = true;
    r.AuxTapeCount = 1;
    if (more)
        more(r);
    return r;
}

// The page decides the first two columns: the item count is off on the table page, data entry on
// both the memory and the table page. A side calculation or a memory recall turns off adding and
// disabling tapes, yet an existing auxiliary tape can still be labelled, so that column stays true
// in those rows.
TEST_F(TableOptionsMenus, OptionsOpeningRules)
{
    const TOptionsCase cases[] = {
        {"main tape", Options(0), true, true, true, true, true, true},
        {"memory tape", Options(1), true, false, true, true, true, true},
        {"side tape", Options(2), true, true, true, true, true, true},
        {"table", Options(4), false, false, true, true, true, true},
        {"no aux tape, none to add", Options(0, [](O &r) { r.CanAddAuxTape = false; r.AuxTapeCount = 0; }), true, true,
         false, false, false, true},
        {"side calculation", Options(0, [](O &r) { r.SideTapeSessionActive = true; }), true, true, false, false, true,
         false},
        {"memory recall", Options(0, [](O &r) { r.MemoryEntryToEntryActive = true; }), true, true, false, false, true,
         false},
    };
    for (const TOptionsCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Every item enabled, so that each rule shows.
        for (QAction *item : {Form().mniOptionsItemCount, Form().mniOptionsDataEntry,
                              Form().mniOptionsEnableNewAuxiliaryTape, Form().mniOptionsDisableAuxiliaryTape,
                              Form().mniOptionsLabelAuxiliaryTape})
            item->setEnabled(true);
        Script(QStringLiteral("FileMgr_GetOptionsMenuDecisionInfo"), c.Record);
        OpenMenu(Form().mnuOptions);
        EXPECT_EQ(Form().mniOptionsItemCount->isEnabled(), c.ItemCount);
        EXPECT_EQ(Form().mniOptionsDataEntry->isEnabled(), c.DataEntry);
        EXPECT_EQ(Form().mniOptionsEnableNewAuxiliaryTape->isEnabled(), c.NewAux);
        EXPECT_EQ(Form().mniOptionsDisableAuxiliaryTape->isEnabled(), c.DisableAux);
        EXPECT_EQ(Form().mniOptionsLabelAuxiliaryTape->isEnabled(), c.LabelAux);
        // These three are not enabled by the loop above, so the opening rule itself has to set
        // them, on in the first rows and off in the last two.
        for (QAction *item : {Form().mniOptionsEnableMemory, Form().mniOptionsEnableSideTape,
                              Form().mniOptionsEnableTable})
            EXPECT_EQ(item->isEnabled(), c.EnableTapes) << item->objectName().toStdString();
    }
}

TEST_F(TableOptionsMenus, OptionsOpeningMarksTheDataEntryOptionAndTheItemCounts)
{
    // The position in this list is the option's number less one: index 0 is option 1 and index 4
    // is option 5.
    QAction *F::*const items[] = {&F::mniDataEntryManualStart, &F::mniDataEntryAutoStart,
                                  &F::mniDataEntryEnterKeyStarts, &F::mniDataEntryAutoEmbed,
                                  &F::mniDataEntryAddingMachine};
    for (int option = 1; option <= 5; ++option) {
        SCOPED_TRACE(option);
        Script(QStringLiteral("FileMgr_GetOptionsMenuDecisionInfo"), Options(0, [option](O &r) {
                   // The count flags vary along with the option so that each mark is seen both on
                   // and off. Option 3 sets the series and grand totals together, option 2 the
                   // group totals alone, and option 4 none of them, so a mark wired to the wrong
                   // flag shows up.
                   r.DataEntryOption = quint8(option);
                   r.ShowSeriesTotalItemCount = option % 2 == 1;
                   r.ShowGroupTotalItemCount = option == 2;
                   r.ShowGrandTotalItemCount = option == 3;
               }));
        OpenMenu(Form().mnuOptions);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ((Form().*items[i])->isChecked(), i + 1 == option) << i;
        EXPECT_EQ(Form().mniItemCountSeriesTotals->isChecked(), option % 2 == 1);
        EXPECT_EQ(Form().mniItemCountGroupTotals->isChecked(), option == 2);
        EXPECT_EQ(Form().mniItemCountGrandTotals->isChecked(), option == 3);
    }
    // An unknown option changes no mark.
    Script(QStringLiteral("FileMgr_GetOptionsMenuDecisionInfo"), Options(0, [](O &r) { r.DataEntryOption = 9; }));
    OpenMenu(Form().mnuOptions);
    // The loop ended with option 5, so its mark is the one that must survive the record with
    // option 9.
    EXPECT_TRUE(Form().mniDataEntryAddingMachine->isChecked());
}

using C = TMedFileMgr_ConfigTableMenuDecisionInfo;

// Runs the opening rules over records for a table without and with a definition. The total item is
// enabled when the column may have a total, and the choice of total type only when that total is
// also shown.
TEST_F(TableOptionsMenus, ConfigureTableOpeningRules)
{
    // Builds the record of a defined table with an annotations column. The line number flag isn't
    // set, and the cases made here expect that item unchecked.
    const auto defined = [](bool mayTotal, bool shown, const char *code) {
        C r;
        r.TableUndefined = false;
        r.ColumnMayHaveTotal = mayTotal;
        r.ColumnTotalShown = shown;
        r.HasAnnotationsColumn = true;
        r.ColumnTotalType = QString::fromLatin1(code);
        return r;
    };
    // Claims a shown total although the table is undefined, and its case still expects the total
    // items off and unchecked: being undefined outweighs the flag. The line number mark does
    // follow its own flag.
    C undefined;
    undefined.HasLineNumberColumn = true;
    undefined.ColumnTotalShown = true;
    const struct {
        const char *Name;
        C Record;
        bool Annotations, LineNumbers, TotalEnabled, TotalChecked, TypeEnabled;
        const char *Checked; // the type item checked, "" none
    } cases[] = {
        {"undefined", undefined, false, true, false, false, false, ""},
        {"total shown, hh:mm", defined(true, true, "T2"), true, false, true, true, true, "T2"},
        {"total shown, scientific", defined(true, true, "SC"), true, false, true, true, true, "SC"},
        {"total shown, unknown code", defined(true, true, "XX"), true, false, true, true, true, ""},
        {"no total shown", defined(true, false, "DE"), true, false, true, false, false, nullptr},
        {"column takes no total", defined(false, false, "DE"), true, false, false, false, false, nullptr},
    };
    const std::pair<QAction *F::*, const char *> types[] = {{&F::mniColTotTypDecimal, "DE"},
                                                            {&F::mniColTotTypScientific, "SC"},
                                                            {&F::mniColTotTypHrsMin, "T2"},
                                                            {&F::mniColTotTypHrsMinSec, "T3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both items start enabled, so a disabled state after opening comes from the rule and
        // isn't left over from the previous case.
        Form().mniConfigTableShowColumnTotal->setEnabled(true);
        Form().mniConfigTableSetColTotalType->setEnabled(true);
        Script(QStringLiteral("FileMgr_GetConfigTableMenuDecisionInfo"), c.Record);
        OpenMenu(Form().mnuConfigTable);
        EXPECT_EQ(Form().mniConfigTableEnableAnnotations->isChecked(), c.Annotations);
        EXPECT_EQ(Form().mniConfigTableShowLineNumbers->isChecked(), c.LineNumbers);
        EXPECT_EQ(Form().mniConfigTableShowColumnTotal->isEnabled(), c.TotalEnabled);
        EXPECT_EQ(Form().mniConfigTableShowColumnTotal->isChecked(), c.TotalChecked);
        EXPECT_EQ(Form().mniConfigTableSetColTotalType->isEnabled(), c.TypeEnabled);
        // An empty string and null differ here. "" runs the loop and requires all four types
        // unchecked, as for the unknown code "XX"; null skips the loop, in the two cases where the
        // type menu is disabled and its marks are not looked at.
        if (c.Checked) {
            for (const auto &[item, code] : types)
                EXPECT_EQ((Form().*item)->isChecked(), QLatin1String(c.Checked) == QLatin1String(code)) << code;
        }
    }
    // Nobody answers: nothing checked, the total items disabled.
    Window->Mediator().Remove(QStringLiteral("FileMgr_GetConfigTableMenuDecisionInfo"));
    // The last case left this item disabled. It is enabled again so that the check below shows the
    // opening rule turning it off when no record comes back.
    Form().mniConfigTableShowColumnTotal->setEnabled(true);
    OpenMenu(Form().mnuConfigTable);
    EXPECT_FALSE(Form().mniConfigTableEnableAnnotations->isChecked());
    EXPECT_FALSE(Form().mniConfigTableShowColumnTotal->isEnabled());
    EXPECT_FALSE(Form().mniConfigTableSetColTotalType->isEnabled());
}

using E = TMedFileMgr_EditTableMenuDecisionInfo;

// Sorting and editing the heading belong to data columns, pasting to the annotations column. Each
// copy flag governs two items, for the column and for the whole table: the annotations record
// allows text only, so both text items are on and both data items off.
TEST_F(TableOptionsMenus, TableEditOpeningRules)
{
    E annotations;
    annotations.ColumnIsAnnotations = true;
    annotations.ColumnIsAnnotationsColumn = true;
    annotations.CanCopyAsText = true;
    E data;
    data.ColumnIsData = true;
    data.ColumnAcceptsTotal = true;
    data.CanCopyAsData = true;
    data.CanCopyAsText = true;
    const struct {
        const char *Name;
        E Record;
        bool Sort, Heading, Paste, ColumnData, ColumnText, TableData, TableText;
    } cases[] = {
        {"annotations column", annotations, false, false, true, false, true, false, true},
        {"data column", data, true, true, false, true, true, true, true},
        {"nothing", E(), false, false, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Script(QStringLiteral("FileMgr_GetEditTableMenuDecisionInfo"), c.Record);
        OpenMenu(Form().mnuEditTable);
        EXPECT_EQ(Form().mniEditTableSortOnColumn->isEnabled(), c.Sort);
        EXPECT_EQ(Form().mniEditTableGoToTapeLine->isEnabled(), c.Heading);
        EXPECT_EQ(Form().mniEditTablePaste->isEnabled(), c.Paste);
        EXPECT_EQ(Form().mniEditTableCopyColumn->isEnabled(), c.ColumnData);
        EXPECT_EQ(Form().mniEditTableCopyColumnAsText->isEnabled(), c.ColumnText);
        EXPECT_EQ(Form().mniEditTableCopyTableAsData->isEnabled(), c.TableData);
        EXPECT_EQ(Form().mniEditTableCopyTableAsText->isEnabled(), c.TableText);
        // The items without a rule stay as they were.
        EXPECT_TRUE(Form().mniEditTableDeleteLine->isEnabled());
    }
}

// Uses no scripted record, so the item has to follow the real document: disabled before the table
// is enabled and enabled after it, each time on opening the menu.
TEST_F(TableOptionsMenus, ShowTableColumnsOnlyWithATable)
{
    OpenMenu(Form().mnuConfigTape);
    EXPECT_FALSE(Form().mniConfigTapeShowTableColumns->isEnabled());
    Click(Form().mniOptionsEnableTable);
    OpenMenu(Form().mnuConfigTape);
    EXPECT_TRUE(Form().mniConfigTapeShowTableColumns->isEnabled());
}

// --- Enabling and disabling the results table ------------------------------------------------

TEST_F(TableOptionsMenus, EnableResultsTableThenDisableItAfterTheQuestion)
{
    // Goes through the whole life of the table on the real document. Enabling asks nothing;
    // disabling asks from both places that offer it, the table's own item and a second click on
    // the enabling item.
    Click(Form().mniOptionsEnableTable);
    EXPECT_TRUE(Form().mniOptionsEnableTable->isChecked());
    EXPECT_TRUE(Document().TableManager().CurrentTable());
    EXPECT_TRUE(Window->updatesEnabled()) << "the window draws again";
    EXPECT_TRUE(Asked.empty());

    Answers = {false};
    Click(Form().mniTableDisable);
    EXPECT_TRUE(Asked == std::vector<Q>{&P::ConfirmDisableTable});
    EXPECT_TRUE(Document().TableManager().CurrentTable()) << "Cancel keeps the table";
    EXPECT_TRUE(Form().mniOptionsEnableTable->isChecked());

    Asked.clear();
    // The queued refusal is used up, so this question gets the default yes and the table goes.
    Click(Form().mniOptionsEnableTable);
    EXPECT_TRUE(Asked == std::vector<Q>{&P::ConfirmDisableTable});
    EXPECT_FALSE(Document().TableManager().CurrentTable());
    EXPECT_FALSE(Form().mniOptionsEnableTable->isChecked());
    EXPECT_TRUE(Window->updatesEnabled());
}

TEST_F(TableOptionsMenus, EnableResultsTableIsCheckedOnlyWhenATableWasAdded)
{
    // No table could be added: an empty answer.
    Window->Mediator().Add(QStringLiteral("FileMgr_EnableNewTable"),
                           [](const TMedParam *, TMedParam *out) { dynamic_cast<TMedString &>(*out).Value.clear(); });
    Click(Form().mniOptionsEnableTable);
    // The mark has to report whether a table exists, not that the item was clicked. If it stayed
    // checked, the next click would be taken as a wish to disable a table that isn't there.
    EXPECT_FALSE(Form().mniOptionsEnableTable->isChecked());
    // The next click tries again, without a question and without disabling.
    Click(Form().mniOptionsEnableTable);
    EXPECT_TRUE(Asked.empty());
    EXPECT_FALSE(Form().mniOptionsEnableTable->isChecked());
}

// --- The column-total box --------------------------------------------------------------------

class ColumnTotalBox : public TableOptionsMenus {
protected:
    // The order matters: the table page must be showing before the box can be seen, and the focus
    // goes to the table last, because the arrow test checks that clicking the box doesn't take it
    // away.
    void SetUp() override
    {
        TableOptionsMenus::SetUp();
        EnableTableAndShowIt();
        // The controls of a column with a total.
        Window->Display().ShowTableColTotalControls(true);
        // The panel and the box are shown by hand, so the tests don't need a column that really
        // has a total. A hidden box could not take the focus or real clicks.
        Form().pnlTableControls->show();
        Box().show();
        ASSERT_TRUE(Box().isVisible());
        // Made here and not as a plain member because it needs the mediator of the window opened
        // above. It watches only the event that carries the number of places.
        Recorder = std::make_unique<TMediatorRecorder>(Window->Mediator(), QStringList{SpecifyColTotDecimals});
        TableView().setFocus();
        RunPosted();
    }
    TzorSpinEdit &Box() const { return *Form().spnTableColTotDecimals; }
    QTimer &Timer() const { return *Form().tmrTableDecimalExit; }
    // The table page's view.
    QWidget &TableView() const { return View(); }
    void ClickUpArrow()
    {
        // The up arrow sits in the box's top right corner.
        QTest::mouseClick(&Box(), Qt::LeftButton, {}, QPoint(Box().width() - 4, 3));
        RunPosted();
    }
    void TypeIntoBox(const QString &digits, Qt::Key leave)
    {
        // Qt's spin boxes select their text when focus arrives by Tab, so typed digits replace the
        // old number. Without that, typing 7 over 18 would give 187 and be cut to 18, and the test
        // expecting 7 would fail.
        Box().setFocus(Qt::TabFocusReason);
        RunPosted();
        ASSERT_TRUE(Box().hasFocus());
        QTest::keyClicks(&Box(), digits);
        // The key that ends the entry is the caller's choice, as Return and Tab both apply the
        // number but only Tab leaves the box.
        QTest::keyClick(&Box(), leave);
        RunPosted();
    }
    // Builds the expected messages, one for each number given. Comparing whole lists also catches
    // a value sent twice.
    std::vector<TSent> SentPlaces(std::initializer_list<const char *> places) const
    {
        std::vector<TSent> sent;
        for (const char *p : places)
            sent.push_back({SpecifyColTotDecimals, QString::fromLatin1(p)});
        return sent;
    }
    std::unique_ptr<TMediatorRecorder> Recorder;
};

TEST_F(ColumnTotalBox, ThreeQuickArrowClicksApplyOneChangeASecondAfterTheLast)
{
    // Sets the starting value with the box's events held back, so that this change doesn't count
    // as one of the user's and the three clicks lead from 2 to 5.
    WithoutEvents(Box(), [&] { Box().setValue(2); });
    const QWidget *focused = QApplication::focusWidget();
    for (int i = 0; i < 3; ++i)
        ClickUpArrow();
    EXPECT_EQ(Box().value(), 5);
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the arrows leave the focus in the table";
    EXPECT_TRUE(Recorder->Sent.empty()) << "nothing before the timer";
    ASSERT_TRUE(Timer().isActive());
    EXPECT_EQ(Timer().interval(), 1000);
    // The interval is 1000 ms, so more than 900 left means the countdown began less than a tenth
    // of a second ago.
    EXPECT_GT(Timer().remainingTime(), 900) << "restarted by the third click";
    // Calls the timer's handler directly, which saves the wait of a second. The timer is still
    // running at this point, so the handler itself has to stop it, as checked below. One message
    // with 5 shows that the steps 3 and 4 were never sent.
    Window->TableColTotalBox().TimerFired();
    EXPECT_EQ(Recorder->Sent, SentPlaces({"5"}));
    EXPECT_FALSE(Timer().isActive());
}

// Applies typed numbers both ways. 25 lies above the upper limit and becomes 18, in the message as
// well as in the box, while 7 is in range and is sent unchanged.
TEST_F(ColumnTotalBox, TypedPlacesAreBroughtIntoRange)
{
    TypeIntoBox(QStringLiteral("25"), Qt::Key_Return);
    EXPECT_EQ(Recorder->Sent, SentPlaces({"18"}));
    EXPECT_EQ(Box().value(), 18);
    EXPECT_TRUE(Box().hasFocus()) << "Enter keeps the box";
    Recorder->Sent.clear();
    TableView().setFocus();
    RunPosted();
    // Whatever leaving the box may send is dropped, so that the next check sees only the messages
    // of its own typing.
    Recorder->Sent.clear();

    TypeIntoBox(QStringLiteral("25"), Qt::Key_Tab);
    EXPECT_EQ(Recorder->Sent, SentPlaces({"18"}));
    Recorder->Sent.clear();

    TypeIntoBox(QStringLiteral("7"), Qt::Key_Tab);
    EXPECT_EQ(Recorder->Sent, SentPlaces({"7"}));
}

// View > Tape applies the waiting change to the column it was made on
// before the tape shows, once: the timer is stopped.
TEST_F(ColumnTotalBox, AWaitingChangeIsAppliedBeforeThePageChanges)
{
    WithoutEvents(Box(), [&] { Box().setValue(2); });
    ClickUpArrow();
    ASSERT_TRUE(Timer().isActive());
    Click(Form().mniViewTape);
    ASSERT_NE(Document().VisiblePageKind(), TVisiblePage::Table);
    // The click took the box from 2 to 3, and that value must have gone out by the time the page
    // has changed. The list holds it once, so neither the page change nor the timer sent it a
    // second time.
    EXPECT_EQ(Recorder->Sent, SentPlaces({"3"}));
    EXPECT_FALSE(Timer().isActive());
}

// --- The copy-to-table lock ------------------------------------------------------------------

class CopyToTableLock : public TableOptionsMenus {
protected:
    // The table is enabled on the real document first. Only then do the scripted handlers take
    // over the table's state and its function words, so the tests can set the lock as they like.
    void SetUp() override
    {
        TableOptionsMenus::SetUp();
        Click(Form().mniOptionsEnableTable);
        ASSERT_TRUE(Form().mniOptionsEnableTable->isChecked());
        // The lock as the script says; the lock words turn it.
        Window->Mediator().Add(QStringLiteral("FileMgr_GetTableState"), [this](const TMedParam *, TMedParam *out) {
            auto &state = dynamic_cast<TMedFileMgr_TableState &>(*out);
            state.CurrentDocumentHasTables = true;
            state.SomeDocumentHasTables = true;
            state.CopyToTableLock = Locked;
        });
        // Plays the document's part: it notes each word and lets the lock words change Locked,
        // which the state handler above reports the next time the window asks. The window thus
        // sees the effect of its own command.
        Window->Mediator().Add(TableFunction, [this](const TMedParam *in, TMedParam *) {
            const QString word = TMediatorRecorder::ValueOf(in);
            Sent.push_back(word);
            if (word == QLatin1String("CopyToTable"))
                LockShownAtCopy = Form().mniTableCopyEntriesLocked->isChecked();
            if (word == QLatin1String("CopyToTableLock"))
                Locked = true;
            if (word == QLatin1String("CopyToTableUnlock"))
                Locked = false;
        });
        View().setFocus();
    }
    // The lock as the state handler reports it. Changing it directly has no effect on the window
    // until the window asks again.
    bool Locked = false;
    bool LockShownAtCopy = false;
    QStringList Sent;
};

TEST_F(CopyToTableLock, CtrlTAndTheToolButtonCopyOnlyWhileUnlocked)
{
    Press(Qt::Key_T, Qt::ControlModifier);
    Click(Form().tbtnCopyToTable);
    EXPECT_EQ(Sent, QStringList({QStringLiteral("CopyToTable"), QStringLiteral("CopyToTable")}));

    Locked = true;
    // The test changed Locked behind the window's back, so the window must be made to read the
    // state again before the clicks are tried.
    Window->Refresh().RefreshCopyToTableLock();
    Sent.clear();
    Press(Qt::Key_T, Qt::ControlModifier);
    Click(Form().tbtnCopyToTable);
    // The menu item is the third way to copy, and it too must send nothing while the lock is on.
    Click(Form().mniTableCopyEntries);
    EXPECT_TRUE(Sent.isEmpty());
}

TEST_F(CopyToTableLock, LockingCopiesTheSeriesOnceAfterTheLockShows)
{
    // One click leads to two words in a fixed order: the lock is sent, the scripted state turns
    // locked, the mark appears, and then the current series is copied. Unlocking below sends its
    // single word and copies nothing.
    Click(Form().mniTableCopyEntriesLocked);
    EXPECT_EQ(Sent, QStringList({QStringLiteral("CopyToTableLock"), QStringLiteral("CopyToTable")}));
    EXPECT_TRUE(LockShownAtCopy);
    EXPECT_TRUE(Form().mniTableCopyEntriesLocked->isChecked());

    Sent.clear();
    Click(Form().mniTableCopyEntriesLocked);
    EXPECT_EQ(Sent, QStringList({QStringLiteral("CopyToTableUnlock")}));
    EXPECT_FALSE(Form().mniTableCopyEntriesLocked->isChecked());
}

TEST_F(CopyToTableLock, NothingWithoutATableInThisDocument)
{
    // Replaces the state with one where a table exists in some document but the flag for the
    // current one is not set. The commands must go by the current document.
    Window->Mediator().Add(QStringLiteral("FileMgr_GetTableState"), [](const TMedParam *, TMedParam *out) {
        auto &state = dynamic_cast<TMedFileMgr_TableState &>(*out);
        state.SomeDocumentHasTables = true;
    });
    Click(Form().tbtnCopyToTable);
    // Called directly and not through its menu item, so the method itself has to refuse; a
    // disabled item can't be what stops it.
    Window->TableMenu().ToggleCopyToTableLock();
    EXPECT_TRUE(Sent.isEmpty());
}

// --- Options items on the real document ------------------------------------------------------

TEST_F(TableOptionsMenus, ClickingTheCheckedSeriesTotalTypeChangesNothing)
{
    // A click on the type already in force must not send the event, and must not take the mark off
    // either, though a checkable item flips its mark when clicked. The other type then sends its
    // code, so the recorder is known to be listening.
    TMediatorRecorder recorder(Window->Mediator(), {QStringLiteral("FileMgr_SpecifyTapeTotalType")});
    OpenMenu(Form().mnuOptions);
    ASSERT_TRUE(Form().mniOptionsTotalTypeDecimal->isChecked());
    Click(Form().mniOptionsTotalTypeDecimal);
    EXPECT_TRUE(recorder.Sent.empty());
    EXPECT_TRUE(Form().mniOptionsTotalTypeDecimal->isChecked());

    OpenMenu(Form().mnuOptions);
    Click(Form().mniOptionsTotalTypeScientific);
    EXPECT_EQ(recorder.Sent, std::vector<TSent>({{QStringLiteral("FileMgr_SpecifyTapeTotalType"), QStringLiteral("SC")}}));
}

// Unlike the total types, the data entry items send their option on every click, checked or not.
// Two clicks on the checked item therefore give two equal messages.
TEST_F(TableOptionsMenus, ClickingTheCheckedDataEntryItemSendsTheOptionAgain)
{
    Document().CurrentTape().SetDataEntryOption(TDataEntryOption::EnterKeyStart);
    OpenMenu(Form().mnuOptions);
    ASSERT_TRUE(Form().mniDataEntryEnterKeyStarts->isChecked());
    // Made after the option is set and the menu opened, so that it holds the messages of the two
    // clicks alone.
    TMediatorRecorder recorder(Window->Mediator(), {DataEntry});
    Click(Form().mniDataEntryEnterKeyStarts);
    Click(Form().mniDataEntryEnterKeyStarts);
    EXPECT_EQ(recorder.Sent, std::vector<TSent>({{DataEntry, QStringLiteral("3")}, {DataEntry, QStringLiteral("3")}}));
}

// Checks that a click on the item already in force keeps the setting and that the other item
// changes it. For the angle units this is read from the series at the tape's focus row.
TEST_F(TableOptionsMenus, DegreesRadiansAndRoundingOnlyWhenNotChecked)
{
    OpenMenu(Form().mnuOptions);
    ASSERT_TRUE(Form().mniOptionsDegrees->isChecked());
    Click(Form().mniOptionsDegrees);
    EXPECT_EQ(Tape().GetSeriesTrigUnits(Tape().FocusRow()), u'D');
    Click(Form().mniOptionsRadians);
    EXPECT_EQ(Tape().GetSeriesTrigUnits(Tape().FocusRow()), u'R');

    OpenMenu(Form().mnuOptions);
    ASSERT_TRUE(Form().mniOptionsRoundUp->isChecked());
    Click(Form().mniOptionsRoundEven);
    EXPECT_EQ(Document().RoundingMethod(), 1);
    // The first click on this item had to change the real document, so the recorder comes only now
    // and sees nothing but the repeated click.
    TMediatorRecorder recorder(Window->Mediator(), {QStringLiteral("FileMgr_SetRoundingMethod")});
    OpenMenu(Form().mnuOptions);
    Click(Form().mniOptionsRoundEven);
    EXPECT_TRUE(recorder.Sent.empty());
}

TEST_F(TableOptionsMenus, ShowingTheLowerKeypadGroupsShowsAHiddenKeypad)
{
    // Both parts are hidden first. Showing only the lower groups inside a hidden keypad would
    // change nothing on the screen, so one click has to clear both flags and both marks.
    Window->Geometry().SetHideKeypad(true);
    Window->Geometry().SetHideLowerKeypadButtons(true);
    RunPosted();
    ASSERT_TRUE(Form().mniOptionsHideLowerKeypadBtns->isChecked());
    Click(Form().mniOptionsHideLowerKeypadBtns);
    EXPECT_FALSE(Window->State().HideLowerKeypadBtns);
    EXPECT_FALSE(Window->State().HideKeypad);
    EXPECT_FALSE(Form().mniOptionsHideKeypad->isChecked());
    EXPECT_FALSE(Form().mniOptionsHideLowerKeypadBtns->isChecked());
    EXPECT_TRUE(Form().pgeKeypad->isVisible());
    EXPECT_TRUE(Window->updatesEnabled());
}

// For each item the stored window state and the mark must change together. The second click puts
// the window back, so every case starts from the normal layout and a hidden part can't disturb the
// next one.
TEST_F(TableOptionsMenus, HideItemsAndStayOnTopGoThroughTheWindowOptions)
{
    const struct {
        QAction *F::*Item;
        bool TCalcWindowState::*Flag;
    } cases[] = {
        {&F::mniOptionsHideKeypad, &TCalcWindowState::HideKeypad},
        {&F::mniOptionsHideBottomPanel, &TCalcWindowState::HideBottomPanel},
        {&F::mniOptionsHideToolbar, &TCalcWindowState::HideToolbar},
        {&F::mniOptionsHideNonessentialMenus, &TCalcWindowState::HideNonessentialMenus},
        {&F::mniOptionsStayOnTop, &TCalcWindowState::StayOnTop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((Form().*c.Item)->objectName().toStdString());
        const bool before = Window->State().*c.Flag;
        Click(Form().*c.Item);
        EXPECT_EQ(Window->State().*c.Flag, !before);
        EXPECT_EQ((Form().*c.Item)->isChecked(), !before);
        Click(Form().*c.Item);
        EXPECT_EQ(Window->State().*c.Flag, before);
        EXPECT_TRUE(Window->updatesEnabled());
    }
}

// The items that hold the window's painting while they work: afterwards the
// screen shows the window as it is, also when a paint was waiting as the
// item ran and the work let queued events run.
TEST_F(TableOptionsMenus, EveryItemThatHoldsPaintingLeavesTheWindowShowingItsState)
{
    // Items with two clicks are switched and then switched back, each step being checked on its
    // own. The second click on the table item raises the question about disabling, which the empty
    // answer queue lets through.
    const struct {
        QAction *F::*Item;
        int Clicks;
    } cases[] = {
        {&F::mniOptionsEnableNewAuxiliaryTape, 1}, {&F::mniOptionsEnableMemory, 2},
        {&F::mniOptionsEnableSideTape, 2},         {&F::mniOptionsEnableTable, 2},
        {&F::mniOptionsHideKeypad, 2},             {&F::mniOptionsHideBottomPanel, 2},
        {&F::mniOptionsHideToolbar, 2},            {&F::mniOptionsHideNonessentialMenus, 2},
        {&F::mniConfigTapeSetColWidthsToFit, 1},
    };
    // Puts a short calculation on the tape, so there is drawn content that could be left out of
    // date.
    Type(QStringLiteral("5+3\r"));
    for (const auto &c : cases)
        for (int click = 0; click < c.Clicks; ++click) {
            SCOPED_TRACE((Form().*c.Item)->objectName().toStdString() + (click ? " again" : ""));
            // The menu bar draws its item again as the menu closes.
            Form().mnuMain->update();
            Click(Form().*c.Item);
            // Both checks are needed: updates may be on again while a part of the screen still
            // shows the old picture. An empty rectangle means no such part was found.
            EXPECT_TRUE(Window->updatesEnabled());
            EXPECT_EQ(ScreenPixels::StalePart(*Window), QRect());
        }
}

TEST_F(TableOptionsMenus, HidingBringsTheSelectedCellBackOnlyWhenItShowedBefore)
{
    // A long tape, its selected line in the middle.
    TZor_ExtStringGrid &grid = Tape().Grid();
    // The grid gets 301 rows because the loop fills rows 1 to 300 and leaves row 0 alone.
    grid.SetRowCount(301);
    for (int row = 1; row <= 300; ++row)
        grid.SetCells(Tape().Layout().EntriesColumn(), row, QStringLiteral("+1.00"));
    Tape().Focus().MoveToLineNumber(100);
    RunPosted();
    // (Hiding the keypad brings every focus cell into view anyway.)
    const struct {
        const char *Name;
        QAction *F::*Item;
        // The item's state before the click that is checked. The names tell what that click does:
        // "keypad shown" starts with the keypad hidden, and the click shows it.
        bool HiddenBefore;
    } items[] = {{"keypad shown", &F::mniOptionsHideKeypad, true},
                 {"menus hidden", &F::mniOptionsHideNonessentialMenus, false},
                 {"menus shown", &F::mniOptionsHideNonessentialMenus, true}};
    for (const auto &item : items) {
        SCOPED_TRACE(item.Name);
        QAction &action = *(Form().*item.Item);
        for (const int top : {200, 95}) {
            // Brings the item into its starting state before the scrolling, as this click may
            // itself move the tape.
            if (action.isChecked() != item.HiddenBefore)
                Click(&action);
            grid.SetTopRow(top);
            const bool shows = Document().PageSet().IsVisibleDocSelectedCellVisible();
            ASSERT_EQ(shows, top == 95);
            Click(&action);
            EXPECT_EQ(Document().PageSet().IsVisibleDocSelectedCellVisible(), shows);
            if (!shows) {
                EXPECT_EQ(grid.TopRow(), top) << "the tape stays where it was scrolled";
            }
            EXPECT_EQ(Tape().CurrentLineNumber(), 100);
        }
    }
}

// Disabling loses nothing while the annotations are empty, so the question is asked only once some
// text is there. The steps go from empty to filled to show both sides.
TEST_F(TableOptionsMenus, DisablingAnnotationsAsksOnlyWhenOneHoldsText)
{
    // Enabling asks nothing.
    if (!Form().mniConfigTapeAnnotations->isChecked())
        Click(Form().mniConfigTapeAnnotations);
    ASSERT_TRUE(Form().mniConfigTapeAnnotations->isChecked());
    EXPECT_TRUE(Asked.empty());
    // Every annotation empty: no question.
    Click(Form().mniConfigTapeAnnotations);
    EXPECT_TRUE(Asked.empty());
    EXPECT_FALSE(Form().mniConfigTapeAnnotations->isChecked());

    Click(Form().mniConfigTapeAnnotations);
    // One line with text is enough to bring up the question.
    Tape().Rows().SetAnnotationText(QStringLiteral("rent"), Tape().Rows().FirstDataRow());
    Answers = {false};
    Click(Form().mniConfigTapeAnnotations);
    EXPECT_TRUE(Asked == std::vector<Q>{&P::ConfirmDisableTapeAnnotations});
    EXPECT_TRUE(Form().mniConfigTapeAnnotations->isChecked()) << "Cancel keeps them";
    // The refusal has been used, so the next click asks again and is answered yes.
    Asked.clear();
    Click(Form().mniConfigTapeAnnotations);
    EXPECT_TRUE(Asked == std::vector<Q>{&P::ConfirmDisableTapeAnnotations});
    EXPECT_FALSE(Form().mniConfigTapeAnnotations->isChecked());
}

TEST_F(TableOptionsMenus, CentsModeIsStoredAndShownWithTheDataEntryOption)
{
    TMediatorRecorder recorder(Window->Mediator(), {QStringLiteral("FileMgr_SetAddingMachineCentsMode")});
    Document().CurrentTape().SetDataEntryOption(TDataEntryOption::AddingMachine);
    // The starting mode is read and not assumed, so the test holds whichever way the setting
    // stands. Each check below compares with its opposite.
    const bool before = Form().mniDataEntryAMCentsMode->isChecked();
    Click(Form().mniDataEntryAMCentsMode);
    EXPECT_EQ(Form().mniDataEntryAMCentsMode->isChecked(), !before);
    EXPECT_EQ(qxGloObj::ApplControlData()->AMCentsMode(), !before);
    EXPECT_EQ(recorder.Sent, std::vector<TSent>({{QStringLiteral("FileMgr_SetAddingMachineCentsMode"),
                                                  before ? QStringLiteral("false") : QStringLiteral("true")}}));
    // The panel adds the suffix only while the mode is on. The tape was put on the adding machine
    // option first, the one this text is checked with.
    EXPECT_EQ(Form().pnlDataEntry->text().endsWith(QLatin1String(" - cents mode")), !before);
}

// Covers the place of the two items and then works them with real keys and mouse events, since the
// submenu must open both ways and still lead to the same commands.
TEST_F(TableOptionsMenus, TheSeparatorItemsSitUnderFormatNumbers)
{
    QAction *thousand = Form().mniOptionsFNShowThousandSeps;
    QAction *thousandth = Form().mniOptionsFNShowThousandthSeps;
    QMenu *options = Form().mnuOptions;
    QAction *formatNumbers = nullptr;
    for (QAction *item : options->actions()) {
        EXPECT_NE(item, thousand) << "not in Options itself";
        EXPECT_NE(item, thousandth) << "not in Options itself";
        if (item->text() == QLatin1String("Format Numbers"))
            formatNumbers = item;
    }
    ASSERT_NE(formatNumbers, nullptr);
    QMenu *submenu = formatNumbers->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->actions(), (QList<QAction *>{thousand, thousandth}));

    // Opened with the keyboard: Alt+O, down to Format Numbers, Right.
    QTest::keyClick(Window.get(), Qt::Key_O, Qt::AltModifier);
    RunPosted();
    ASSERT_TRUE(options->isVisible());
    // The number of steps is limited to the number of items, so if the entry can't be reached the
    // loop ends and the ASSERT below reports it.
    for (int i = 0; i < options->actions().size() && options->activeAction() != formatNumbers; ++i)
        QTest::keyClick(options, Qt::Key_Down);
    ASSERT_EQ(options->activeAction(), formatNumbers);
    EXPECT_TRUE(formatNumbers->isEnabled());
    QTest::keyClick(options, Qt::Key_Right);
    RunPosted();
    ASSERT_TRUE(submenu->isVisible());
    EXPECT_TRUE(thousand->isEnabled());
    EXPECT_TRUE(thousandth->isEnabled());

    // The items' own letters, check marks and commands as before.
    const bool thousandthBefore = Tape().TapeSettings().ThousandthSeparators;
    // The letter picks an item within the open submenu. The checks that follow show it is the
    // thousandth separator that changes, in the tape's settings and in the mark, and that the
    // parent menu closes as well.
    QTest::keyClick(submenu, Qt::Key_O);
    RunPosted();
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(Tape().TapeSettings().ThousandthSeparators, !thousandthBefore);
    EXPECT_EQ(thousandth->isChecked(), !thousandthBefore);

    // And with the mouse.
    const bool thousandBefore = Tape().TapeSettings().ThousandSeparators;
    EXPECT_EQ(thousand->isChecked(), thousandBefore);
    // Opens the menu at a fixed point in the window, so that the positions taken from
    // actionGeometry refer to a visible menu.
    options->popup(Window->mapToGlobal(QPoint(20, 20)));
    RunPosted();
    QTest::mouseMove(options, options->actionGeometry(formatNumbers).center());
    QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(formatNumbers).center());
    // A submenu may open with a delay after the mouse reaches its entry, so the test waits for it
    // for up to two seconds before clicking inside.
    ASSERT_TRUE(QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000));
    QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(thousand).center());
    RunPosted();
    EXPECT_EQ(Tape().TapeSettings().ThousandSeparators, !thousandBefore);
    EXPECT_EQ(thousand->isChecked(), !thousandBefore);
    // This separator is also kept in the application's control data, which has to change along
    // with the tape's own setting.
    EXPECT_EQ(qxGloObj::ApplControlData()->ShowingThousandSeparator(), !thousandBefore);
}

} // namespace
