// The main window brought in line with the document state: snapshots
// answered by a stand-in for the open-documents manager, checked by the
// controls' object names; and the refresh with the real manager.
#include "WindowFixture.h"

#include "CalcDisplay.h"
#include "CalcRefresh.h"
#include "StMediator.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"
#include "zorspin.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// Test failures print a QString through this overload as quoted text. It stands in the global
// namespace, outside the unnamed one below, because GoogleTest finds PrintTo by argument-dependent
// lookup, and that looks where QString itself is declared.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// What the stand-in manager answers: the visible document and what the
// other open documents have.
struct TDocumentState {
    // Takes the page constants declared further down, Main (0) to Unknown (5). The cases fill this
    // struct with designated initializers, which must follow declaration order, so moving a field
    // here stops cases that name it out of order from compiling.
    int Page = 0;
    // Describes the visible document alone; memory in other documents has its own flag. The
    // manager's "some document has memory" is the OR of the two, so Memory false with
    // MemoryElsewhere true means memory exists, but not here.
    bool Memory = false;
    bool MemoryElsewhere = false;
    // Counts only together with Memory, as do the two locks below: Answer masks them, so a case
    // cannot produce a recall or a lock in a document without memory. The side and table fields
    // are masked by Side and Tables in the same way.
    bool Recall = false;
    bool PlusLock = false;
    bool MinusLock = false;
    bool Side = false;
    bool SideElsewhere = false;
    bool SideSession = false;
    bool SideLock = false;
    bool Tables = false;
    bool TablesElsewhere = false;
    bool TableLock = false;
    bool ColumnTotal = false;
    // The two Hide flags are no part of the manager's answers. RefreshFrom copies them into the
    // window's own state, and Answer ignores them.
    bool HideKeypad = false;
    bool HideMenus = false;
};

// Answers the four state events on the window's mediator in place of the
// open-documents manager, and counts the questions.
class TStandInManager {
public:
    // The handlers are bound to the four members, not to their present contents, so installing
    // once is enough: whatever Answer or a test later writes into File, Memory, Side or Table is
    // what the next question gets. The object has to stay at its address while the handlers are in
    // use.
    void Install(TStMediator &mediator)
    {
        AnswerWith(mediator, "FileMgr_GetCurrentFileState", File);
        AnswerWith(mediator, "FileMgr_GetMemoryState", Memory);
        AnswerWith(mediator, "FileMgr_GetSideTapeState", Side);
        AnswerWith(mediator, "FileMgr_GetTableState", Table);
    }

    // The answers of a manager in that state, as the real one gives them.
    void Answer(const TDocumentState &d)
    {
        // Starting from a fresh value drops what an earlier state or a test left in the snapshot.
        // It follows that a test wanting special fields must set them after calling Answer. File
        // is filled first because the three answers below copy their masked flags from it.
        File = TFileStateVariables();
        File.VisiblePage = static_cast<quint8>(d.Page);
        File.LineNumber = QStringLiteral("3");
        File.LineCount = QStringLiteral("7");
        File.SeriesDecimals = 4;
        File.TotalType = QStringLiteral("T2");
        File.AngleUnits = QLatin1Char('R');
        File.DataEntryOption = 5;
        File.RoundingMethod = 1;
        File.MemoryEnabled = File.MemoryInThisDocument = d.Memory;
        File.MemoryInOtherDocument = d.MemoryElsewhere;
        // Masking with Memory keeps the snapshot consistent. For Recall true and Memory false this
        // gives false, and EntryToEntryActive below repeats that value, so both answers agree.
        File.MemoryEntryToEntry = d.Memory && d.Recall;
        File.MemoryPlusLock = d.Memory && d.PlusLock;
        File.MemoryMinusLock = d.Memory && d.MinusLock;
        File.SideTapeEnabled = File.SideTapeInThisDocument = d.Side;
        File.SideTapeInOtherDocument = d.SideElsewhere;
        File.SideTapeSession = d.Side && d.SideSession;
        File.CopyToSideLock = d.Side && d.SideLock;
        File.TablesEnabled = File.TablesInThisDocument = d.Tables;
        File.TablesInOtherDocument = d.TablesElsewhere;
        File.CopyToTableLock = d.Tables && d.TableLock;
        File.ColumnTotalShown = d.Tables && d.ColumnTotal;
        // Expected by the column-total case: the decimals box shows 3 and the label beside it
        // reads "Fixed".
        File.ColumnDecimals = 3;
        File.ColumnOwnDecimals = 1;

        Memory = TMedFileMgr_MemoryState();
        // With memory only elsewhere this is true while the next flag is false. That pair is what
        // the menu cases test: the Memory menu is then visible but disabled, whereas with both
        // false it is hidden.
        Memory.SomeDocumentHasMemory = d.Memory || d.MemoryElsewhere;
        Memory.CurrentDocumentHasMemory = d.Memory;
        Memory.EntryToEntryActive = File.MemoryEntryToEntry;
        // The 1 is MemoryPage, and the 4 used for TableVisible below is TablePage; the constants
        // are declared later in the file, so the numbers must be kept in step by hand. An unknown
        // page leaves both flags false even when the document has memory and tables.
        Memory.MemoryTapeVisible = d.Memory && d.Page == 1;
        Memory.PlusTotalLock = File.MemoryPlusLock;
        Memory.MinusTotalLock = File.MemoryMinusLock;
        Memory.MemoryTapeEmpty = true;

        Side = TMedFileMgr_SideTapeState();
        Side.SomeDocumentHasSideTape = d.Side || d.SideElsewhere;
        Side.CurrentDocumentHasSideTape = d.Side;
        Side.CopyToSideLock = File.CopyToSideLock;
        Side.SessionActive = File.SideTapeSession;

        Table = TMedFileMgr_TableState();
        Table.SomeDocumentHasTables = d.Tables || d.TablesElsewhere;
        Table.CurrentDocumentHasTables = d.Tables;
        Table.CopyToTableLock = File.CopyToTableLock;
        Table.TableVisible = d.Tables && d.Page == 4;
        Table.ColumnTotalShown = File.ColumnTotalShown;
    }

    // TAnswer is deduced from the member passed in, which also selects the answer type the handler
    // is registered with; a member of another type would register for another type.
    template <class TAnswer>
    void AnswerWith(TStMediator &mediator, const char *event, const TAnswer &answer)
    {
        // The reference is captured, so the copy into the output happens when the question is
        // asked and not when the handler is installed. Passing a temporary here would leave the
        // handler with a dangling reference.
        mediator.AddTyped<TMedParam, TAnswer>(QString::fromLatin1(event), [this, &answer](const TMedParam *, TAnswer *out) {
            ++Questions;
            *out = answer;
        });
    }

    TFileStateVariables File;
    TMedFileMgr_MemoryState Memory;
    TMedFileMgr_SideTapeState Side;
    TMedFileMgr_TableState Table;
    // One count for the four events together. Answer does not reset it, so a test that checks it
    // sets it to zero just before the calls it wants to measure.
    int Questions = 0;
};

// Records the messages posted to the window.
class TPostedMessages : public QObject {
public:
    // A filter sees an event when it is delivered, not when it is posted, so the posted events
    // must have been processed before Contains is asked. Messages delivered before this object was
    // made are not recorded.
    explicit TPostedMessages(QObject &window) { window.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type check has to come first, since the static cast is valid only for the window's
        // own message event; paints, timers and other events pass by unrecorded.
        if (event->type() == TPostedMessageEvent::EventType())
            Numbers.push_back(static_cast<TPostedMessageEvent *>(event)->Message);
        // Returning false lets the event go on to the window. With true the recorder would swallow
        // the messages, and the refreshes they start would not run.
        return false;
    }
    bool Contains(int message) const { return std::find(Numbers.begin(), Numbers.end(), message) != Numbers.end(); }
    std::vector<int> Numbers;
};

// Names, then what they show: "enabled", "visible", "checked" or
// "text=..." (a caption, a label's or a box's text), "!" for the opposite.
struct TExpectation {
    // Object names separated by blanks, or a key group such as "@entry"; the state beside it is
    // expected of each one of them. A control with two expected states needs two entries, as
    // "mnuSide" has when it is to be visible but disabled.
    const char *Names;
    const char *State;
};

class CalcRefresh : public WindowFixture {
protected:
    void SetUp() override
    {
        Open();
        Manager.Install(Window->Mediator());
    }

    // Refreshes for the visible document from that state; a state given
    // first is refreshed before it.
    void RefreshFrom(const TDocumentState &state, const std::optional<TDocumentState> &before = std::nullopt)
    {
        // The earlier state comes first in the list and a missing one is a null pointer that is
        // skipped, so the loop does one refresh or two. With two, the window goes through a real
        // change of state, and what the second refresh leaves alone still shows the first.
        for (const TDocumentState *d : {before ? &*before : nullptr, &state}) {
            if (!d)
                continue;
            // Both flags are written for every refresh, also when false, so a hidden keypad or
            // menu bar of one case does not carry over to the next. They and the answers must be
            // in place before the refresh below.
            Window->State().HideKeypad = d->HideKeypad;
            Window->State().HideNonessentialMenus = d->HideMenus;
            Manager.Answer(*d);
            Window->Refresh().RefreshForVisibleDocument();
        }
    }

    // The names of a group of keys ("@entry", "@function", "@memory"), or
    // the names of a list separated by blanks.
    std::vector<QString> Names(const QString &names) const
    {
        // Keeps the order of the list and does not drop duplicates. Blanks in a row are skipped,
        // so the joined string literals of the name lists may end in a blank.
        std::vector<QString> result;
        for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const std::vector<QToolButton *> *keys = nullptr;
            if (name == QLatin1String("@entry"))
                keys = &Window->Form().EntryKeys;
            else if (name == QLatin1String("@function"))
                keys = &Window->Form().FunctionKeys;
            // Only "@entry" and "@function" are expanded; any other word is taken as an object
            // name, and if there is no such control ForEachExpected reports it.
            if (!keys) {
                result.push_back(name);
                continue;
            }
            // An empty group would yield no names, and the expectation would then pass without
            // checking a single key.
            EXPECT_FALSE(keys->empty()) << name.toStdString();
            for (const QToolButton *key : *keys)
                result.push_back(key->objectName());
        }
        return result;
    }

    // A control by its object name: a menu as its menu-bar item, an
    // action, or a widget; both nullptr when there is none.
    struct TControl {
        // Find sets at most one of the two pointers. Code using a control asks for Action first
        // and turns to Widget only when Action is null.
        QAction *Action = nullptr;
        QWidget *Widget = nullptr;
    };
    TControl Find(const QString &name) const
    {
        // Menus must be looked up before widgets, because a QMenu is a QWidget too and would be
        // found by the last lookup. Its own visibility tells whether it is popped up; the state in
        // the menu bar belongs to its menuAction.
        if (auto *menu = Window->findChild<QMenu *>(name))
            return {menu->menuAction(), nullptr};
        if (auto *item = Window->findChild<QAction *>(name))
            return {item, nullptr};
        return {nullptr, Window->findChild<QWidget *>(name)};
    }

    // Runs `check` for each control named by the expectations with what is
    // expected of it and whether it is wanted (false after a "!").
    template <class TCheck>
    void ForEachExpected(const std::vector<TExpectation> &expectations, TCheck check) const
    {
        for (const TExpectation &e : expectations) {
            // The "!" is cut off here, so the check sees a plain state name and a flag: "!enabled"
            // becomes "enabled" with wanted false, and "text=3" stays as it is with wanted true.
            QString what = QString::fromLatin1(e.State);
            const bool wanted = !what.startsWith(QLatin1Char('!'));
            if (!wanted)
                what.remove(0, 1);
            for (const QString &name : Names(QString::fromLatin1(e.Names))) {
                const TControl control = Find(name);
                // A failed ASSERT returns from this function, so an unknown name ends the whole
                // list and the expectations after it are not run. It also protects the checks,
                // which use Widget without testing it once Action is null.
                ASSERT_TRUE(control.Action || control.Widget) << "no control " << name.toStdString();
                check(name, control, what, wanted);
            }
        }
    }

    // One state of a control: "enabled", "visible", "checked", or
    // "text=..." (a caption, a label's or a box's text).
    static std::optional<bool> Probe(const TControl &control, const QString &what)
    {
        QAction *action = control.Action;
        QWidget *widget = control.Widget;
        if (what == QLatin1String("enabled"))
            return action ? action->isEnabled() : widget->isEnabled();
        // For a widget isHidden is asked, because isVisible is also false when a parent is not
        // shown. A panel on a hidden parent thus still counts as visible if it was not itself
        // hidden.
        if (what == QLatin1String("visible"))
            return action ? action->isVisible() : !widget->isHidden();
        if (what == QLatin1String("checked")) {
            if (action)
                return action->isChecked();
            // A widget that is not a button answers false here, not "cannot show", so for such a
            // widget "!checked" holds.
            auto *button = qobject_cast<QAbstractButton *>(widget);
            return button && button->isChecked();
        }
        // Takes everything after the first "=", so a text may itself contain that sign:
        // "text=Total Type: hh:mm" gives "Total Type: hh:mm". The comparison is exact and includes
        // the "&" of a menu caption.
        const QString text = what.section(QLatin1Char('='), 1);
        if (action)
            return action->text() == text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text() == text;
        if (auto *box = qobject_cast<QLineEdit *>(widget))
            return box->text() == text;
        if (auto *spin = qobject_cast<QSpinBox *>(widget))
            return spin->text() == text;
        // Reached by a widget that is neither label, line edit nor spin box. ExpectShown turns the
        // missing value into a failure of its own instead of treating it as a mismatch.
        return std::nullopt;
    }

    void ExpectShown(const std::vector<TExpectation> &expectations) const
    {
        ForEachExpected(expectations, [](const QString &name, const TControl &control, const QString &what, bool wanted) {
            const std::optional<bool> shown = Probe(control, what);
            // This ASSERT leaves only the lambda, so the remaining controls are still checked, and
            // a single run lists the mismatches with the names of their controls.
            ASSERT_TRUE(shown.has_value()) << name.toStdString() << " cannot show " << what.toStdString();
            EXPECT_EQ(*shown, wanted) << name.toStdString() << (wanted ? " " : " !") << what.toStdString();
        });
    }

    // Makes each control show the opposite of what is expected of it, so
    // that only a refresh that sets it passes.
    void ShowOpposite(const std::vector<TExpectation> &expectations) const
    {
        ForEachExpected(expectations, [](const QString &, const TControl &control, const QString &what, bool wanted) {
            QAction *action = control.Action;
            QWidget *widget = control.Widget;
            if (what == QLatin1String("enabled")) {
                action ? action->setEnabled(!wanted) : widget->setEnabled(!wanted);
            } else if (what == QLatin1String("visible")) {
                action ? action->setVisible(!wanted) : widget->setVisible(!wanted);
            } else if (what == QLatin1String("checked")) {
                if (action) {
                    // setChecked has no effect on an action that is not checkable, so without this
                    // an item could not be put into the wrong state first.
                    action->setCheckable(true);
                    action->setChecked(!wanted);
                } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                    // Qt refuses to uncheck the checked button of an auto-exclusive group. The
                    // setting is switched off while the radio button is forced to the opposite and
                    // then put back, so that the refresh meets the group as the window made it.
                    const bool exclusive = button->autoExclusive();
                    button->setAutoExclusive(false);
                    button->setCheckable(true);
                    button->setChecked(!wanted);
                    button->setAutoExclusive(exclusive);
                }
            } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
                // What is left at this point are the "text=" states. A spin box takes only
                // numbers, so it gets 0, or 1 when 0 is the expected text: for "text=3" it is set
                // to 0. The other controls get "?", which no expectation uses.
                spin->setValue(what == QLatin1String("text=0") ? 1 : 0);
            } else if (auto *label = qobject_cast<QLabel *>(widget)) {
                label->setText(QStringLiteral("?"));
            } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
                box->setText(QStringLiteral("?"));
            } else if (action) {
                action->setText(QStringLiteral("?"));
            }
        });
    }

    TStandInManager Manager;
};

// Without Before, the controls start out opposite to Shown, so the refresh itself must set them.
// Before is for the cases where something is kept or released: the first refresh makes the
// starting look and the second must leave it or change it.
struct TRefreshCase {
    const char *Name;
    std::optional<TDocumentState> Before; // refreshed first; else the controls show the opposite
    TDocumentState State;
    std::vector<TExpectation> Shown;
};

// The pages.
constexpr int Main = 0, MemoryPage = 1, SidePage = 2, AuxPage = 3, TablePage = 4, Unknown = 5;

// Items expected enabled on the main and auxiliary tapes when the document has a side tape, and
// disabled on its other known pages. The copy-to-side lock is an exception: it disables the copy
// item and the button but leaves the lock item enabled, so it can be released.
const char *const Starting = "mniSideBegin mniSideRecallTotal mniSideRecallTotalWithLink mniSideCopyTo "
                             "mniSideCopyToLocked tbtnCopySeriesToSide";
// Enabled only in the side calculation cases. The "side tape nowhere" case finds them still
// enabled because the refresh leaves these items as the state before it set them.
const char *const Ending = "mniSideEnd mniSideEndWithLink mniSideCancel";
const char *const Radios = "rbtnKpDegrees rbtnKpRadians";
// Kept apart from the recall keys because a tape without memory treats them differently: storing
// stays enabled there, while recalling is disabled.
const char *const StoringKeys = "btnMemPlusEntry btnMemMinusEntry btnMemPlusTotal btnMemMinusTotal";
const char *const RecallKeys = "btnMemRecallEntry btnMemRecallTotal";
const char *const TableCopying = "mniTableCopyEntries tbtnCopyToTable mniTableCopyEntriesLocked";
const char *const StatusControls = "mmoTapeLineNum mniOptionsTotalType mniOptionsRadiansOrDegrees spnDecimals";

// The rows read name, state before, state, expectations. Pairs of rows tell "kept" from "set": on
// an unknown page the keypad stays disabled when coming from the table and stays enabled when
// coming from the main tape, so a refresh that set either value itself would fail one of the two.
const std::vector<TRefreshCase> &RefreshCases()
{
    // Built once, on the first call. The hidden-keypad rows belong together: the keys keep their
    // enabled state and the lock items follow the document, but the plus-lock key is left alone
    // while the document has memory and unchecked when it has none. A change to one of these rules
    // needs the others read as well.
    static const std::vector<TRefreshCase> cases = {
        // The keypad by page.
        {"keypad on the main tape", {}, {.Page = Main},
         {{"@entry @function", "enabled"}, {Radios, "enabled"}}},
        {"keypad on the side tape", {}, {.Page = SidePage, .Side = true},
         {{"@entry @function", "enabled"}, {Radios, "enabled"}}},
        {"keypad on an auxiliary tape", {}, {.Page = AuxPage},
         {{"@entry @function", "enabled"}, {Radios, "enabled"}}},
        {"keypad on the memory tape", {}, {.Page = MemoryPage, .Memory = true},
         {{"@entry @function", "!enabled"}, {Radios, "enabled"}}},
        {"keypad on the table", {}, {.Page = TablePage, .Tables = true},
         {{"@entry @function", "!enabled"}, {Radios, "!enabled"}}},
        {"keypad on an unknown page keeps disabled keys", TDocumentState{.Page = TablePage, .Tables = true},
         {.Page = Unknown, .Tables = true},
         {{"@entry @function", "!enabled"}, {Radios, "!enabled"}}},
        {"keypad on an unknown page keeps enabled keys", TDocumentState{.Page = Main}, {.Page = Unknown},
         {{"@entry @function", "enabled"}, {Radios, "enabled"}}},
        {"hidden keypad keeps its keys", TDocumentState{.Page = Main, .Memory = true},
         {.Page = TablePage, .Memory = true, .Tables = true, .HideKeypad = true},
         {{"@entry @function btnMemClear", "enabled"}, {Radios, "enabled"}, {StoringKeys, "enabled"}}},

        // The memory keys and the recall box.
        {"memory keys on a tape with memory", {}, {.Page = Main, .Memory = true},
         {{"btnMemClear", "enabled"}, {StoringKeys, "enabled"}, {RecallKeys, "enabled"}}},
        {"memory keys on a tape without memory", {}, {.Page = AuxPage},
         {{"btnMemClear", "!enabled"}, {StoringKeys, "enabled"}, {RecallKeys, "!enabled"}}},
        {"memory keys on the memory tape", {}, {.Page = MemoryPage, .Memory = true},
         {{"btnMemClear", "enabled"}, {StoringKeys, "!enabled"}, {RecallKeys, "!enabled"}}},
        {"memory keys on the table", {}, {.Page = TablePage, .Memory = true, .Tables = true},
         {{"btnMemClear", "!enabled"}, {StoringKeys, "!enabled"}, {RecallKeys, "!enabled"}}},
        {"memory keys on an unknown page", TDocumentState{.Page = Main, .Memory = true},
         {.Page = Unknown, .Memory = true},
         {{"btnMemClear", "enabled"}, {StoringKeys, "enabled"}, {RecallKeys, "enabled"}}},
        {"recall box while recalling on the memory tape", {}, {.Page = MemoryPage, .Memory = true, .Recall = true},
         {{"pnlMemLineNum", "visible"}}},
        {"recall box on the main tape", {}, {.Page = Main, .Memory = true, .Recall = true},
         {{"pnlMemLineNum", "!visible"}}},
        {"recall box on the memory tape without a recall", {}, {.Page = MemoryPage, .Memory = true},
         {{"pnlMemLineNum", "!visible"}}},

        // The memory locks.
        {"plus lock on, minus lock off", {}, {.Page = Main, .Memory = true, .PlusLock = true},
         {{"btnMemPlusTotal mniMemoryMemPlusTotalLock", "checked"},
          {"mniMemoryMemPlusTotal", "!enabled"},
          {"mniMemoryMemPlusTotalLock mniMemoryMemMinusTotal mniMemoryMemMinusTotalLock", "enabled"},
          {"btnMemMinusTotal mniMemoryMemMinusTotalLock", "!checked"}}},
        {"minus lock on", {}, {.Page = SidePage, .Memory = true, .MinusLock = true, .Side = true},
         {{"btnMemMinusTotal mniMemoryMemMinusTotalLock", "checked"},
          {"mniMemoryMemMinusTotal", "!enabled"},
          {"btnMemPlusTotal mniMemoryMemPlusTotalLock", "!checked"}}},
        {"memory only in another document releases the locks",
         TDocumentState{.Page = Main, .Memory = true, .PlusLock = true, .MinusLock = true},
         {.Page = Main, .MemoryElsewhere = true},
         {{"btnMemPlusTotal btnMemMinusTotal mniMemoryMemPlusTotalLock mniMemoryMemMinusTotalLock", "!checked"},
          {"mniMemoryMemPlusTotal mniMemoryMemMinusTotal mniMemoryMemPlusTotalLock mniMemoryMemMinusTotalLock",
           "enabled"}}},
        {"hidden keypad: the lock items follow, the key stays", TDocumentState{.Page = Main, .Memory = true},
         {.Page = Main, .Memory = true, .PlusLock = true, .HideKeypad = true},
         {{"mniMemoryMemPlusTotalLock", "checked"}, {"mniMemoryMemPlusTotal", "!enabled"}, {"btnMemPlusTotal", "!checked"}}},
        {"hidden keypad without memory here releases the key",
         TDocumentState{.Page = Main, .Memory = true, .PlusLock = true},
         {.Page = Main, .HideKeypad = true},
         {{"btnMemPlusTotal mniMemoryMemPlusTotalLock", "!checked"}, {"mniMemoryMemPlusTotal", "enabled"}}},

        // The Side menu.
        {"side menu on the main tape", {}, {.Page = Main, .Side = true},
         {{Starting, "enabled"}, {Ending, "!enabled"}, {"mnuSide", "enabled"}}},
        {"side menu on an auxiliary tape", {}, {.Page = AuxPage, .Side = true},
         {{Starting, "enabled"}, {Ending, "!enabled"}}},
        {"side menu during a side calculation", {}, {.Page = SidePage, .Side = true, .SideSession = true},
         {{Starting, "!enabled"}, {Ending, "enabled"}}},
        {"side menu on the side tape without a calculation", {}, {.Page = SidePage, .Side = true},
         {{Starting, "!enabled"}, {Ending, "!enabled"}}},
        {"side menu on the memory tape", {}, {.Page = MemoryPage, .Memory = true, .Side = true},
         {{Starting, "!enabled"}, {Ending, "!enabled"}}},
        {"side menu on the table", {}, {.Page = TablePage, .Side = true, .Tables = true},
         {{Starting, "!enabled"}, {Ending, "!enabled"}}},
        {"side tape only in another document", {}, {.Page = Main, .SideElsewhere = true},
         {{Starting, "!enabled"}, {Ending, "!enabled"}, {"mnuSide", "visible"}, {"mnuSide", "!enabled"}}},
        {"side menu on an unknown page", TDocumentState{.Page = Main, .Side = true}, {.Page = Unknown, .Side = true},
         {{Starting, "enabled"}, {Ending, "!enabled"}}},
        {"side tape nowhere", TDocumentState{.Page = SidePage, .Side = true, .SideSession = true}, {.Page = Main},
         {{Starting, "!enabled"}, {Ending, "enabled"}}},
        {"copy-to-side lock on", {}, {.Page = Main, .Side = true, .SideLock = true},
         {{"mniSideCopyToLocked", "checked"}, {"mniSideCopyToLocked", "enabled"},
          {"mniSideCopyTo tbtnCopySeriesToSide", "!enabled"}}},
        {"copy-to-side lock off", {}, {.Page = Main, .Side = true},
         {{"mniSideCopyToLocked", "!checked"}, {"mniSideCopyTo tbtnCopySeriesToSide", "enabled"}}},

        // The results table.
        {"table page", {}, {.Page = TablePage, .Tables = true},
         {{"mnuTable tbtnCopyToTable pnlTableControls", "visible"}, {"mnuTable", "enabled"},
          {TableCopying, "!enabled"}, {"spnTableColTotDecimals", "!visible"}}},
        {"table page with a column total", {}, {.Page = TablePage, .Tables = true, .ColumnTotal = true},
         {{"pnlTableControls spnTableColTotDecimals lblTableColTotDecimals lblAutoUserColTotDecimals", "visible"},
          {"spnTableColTotDecimals", "text=3"}, {"lblAutoUserColTotDecimals", "text=Fixed"}}},
        {"table copying from a tape", {}, {.Page = AuxPage, .Tables = true},
         {{TableCopying, "enabled"}, {"pnlTableControls", "!visible"}}},
        {"table copying during a side calculation", {}, {.Page = Main, .Side = true, .SideSession = true, .Tables = true},
         {{TableCopying, "!enabled"}, {"pnlTableControls", "!visible"}}},
        {"table copying during a memory recall", {}, {.Page = MemoryPage, .Memory = true, .Recall = true, .Tables = true},
         {{TableCopying, "!enabled"}, {"pnlTableControls", "!visible"}}},
        {"table controls on an unknown page", TDocumentState{.Page = TablePage, .Tables = true},
         {.Page = Unknown, .Tables = true},
         {{"pnlTableControls", "visible"}, {"mniTableCopyEntries tbtnCopyToTable", "!enabled"}}},
        {"tables only in another document", {}, {.Page = Main, .TablesElsewhere = true},
         {{"mnuTable tbtnCopyToTable", "visible"}, {"mnuTable", "!enabled"}, {TableCopying, "!enabled"},
          {"pnlTableControls", "!visible"}}},
        {"tables nowhere", {}, {.Page = Main},
         {{"mnuTable tbtnCopyToTable pnlTableControls", "!visible"}}},
        {"copy-to-table lock on", {}, {.Page = Main, .Tables = true, .TableLock = true},
         {{"mniTableCopyEntriesLocked", "checked"}, {"mniTableCopyEntries tbtnCopyToTable", "!enabled"}}},
        {"copy-to-table lock off", {}, {.Page = Main, .Tables = true},
         {{"mniTableCopyEntriesLocked", "!checked"}, {"mniTableCopyEntries tbtnCopyToTable", "enabled"}}},

        // The menu bar.
        {"nonessential menus hidden", {}, {.Page = Main, .Memory = true, .Side = true, .Tables = true, .HideMenus = true},
         {{"mnuInsert mnuMemory mnuSide mnuTable mnuTools mnuHelp mnuConfigTape", "!visible"},
          {"mnuEdit", "visible"}}},
        {"menus of a tape", {}, {.Page = Main, .Memory = true, .Side = true, .Tables = true},
         {{"mnuInsert mnuTools mnuHelp mnuMemory mnuSide mnuTable mnuEdit mnuConfigTape tbtnCopySeriesToSide", "visible"},
          {"mnuMemory mnuSide mnuTable mnuEdit", "enabled"},
          {"mnuEditTable mnuConfigTable", "!visible"},
          {"mnuEdit", "text=&Edit"}, {"mnuEditTable", "text=Edit"},
          {"mnuConfigTape", "text=&Configure Tape"}, {"mnuConfigTable", "text=Configure Table"}}},
        {"memory and side tape only in another document", {}, {.Page = Main, .MemoryElsewhere = true, .SideElsewhere = true},
         {{"mnuMemory mnuSide", "visible"}, {"mnuMemory mnuSide", "!enabled"}}},
        {"memory and side tape nowhere", {}, {.Page = Main},
         {{"mnuMemory mnuSide tbtnCopySeriesToSide", "!visible"}}},
        {"menus of the table with memory", {}, {.Page = TablePage, .Memory = true, .Side = true, .Tables = true},
         {{"mnuEdit mnuConfigTape mnuInsert", "!visible"},
          {"mnuEdit mnuMemory mnuSide", "!enabled"},
          {"mnuEditTable mnuConfigTable mnuMemory mnuSide", "visible"},
          {"mnuEdit", "text=Edit"}, {"mnuEditTable", "text=&Edit"},
          {"mnuConfigTape", "text=Configure Tape"}, {"mnuConfigTable", "text=&Configure Table"}}},
        {"menus of the table without memory", {}, {.Page = TablePage, .Side = true, .Tables = true},
         {{"mnuSide", "enabled"}}},
        {"menus of the table, nonessential menus hidden", {}, {.Page = TablePage, .Tables = true, .HideMenus = true},
         {{"mnuConfigTable mnuInsert mnuConfigTape", "!visible"}, {"mnuEditTable", "visible"}}},

        // The tool buttons.
        {"tool buttons on a tape", {}, {.Page = SidePage, .Side = true},
         {{"tbtnInsertLine tbtnDeleteLine tbtnEraseTape tbtnInsertSeries tbtnDeleteSeries", "enabled"}}},
        {"tool buttons on the memory tape", {}, {.Page = MemoryPage, .Memory = true},
         {{"tbtnInsertLine tbtnInsertSeries", "!enabled"}, {"tbtnDeleteLine tbtnEraseTape tbtnDeleteSeries", "enabled"}}},
        {"tool buttons on the table", {}, {.Page = TablePage, .Tables = true},
         {{"tbtnInsertLine tbtnDeleteLine tbtnEraseTape tbtnInsertSeries tbtnDeleteSeries", "!enabled"}}},
        {"tool buttons on an unknown page", TDocumentState{.Page = MemoryPage, .Memory = true},
         {.Page = Unknown, .Memory = true},
         {{"tbtnInsertLine tbtnInsertSeries", "!enabled"}, {"tbtnDeleteLine tbtnEraseTape tbtnDeleteSeries", "enabled"}}},

        // The status panels.
        {"status of a tape", {}, {.Page = Main},
         {{StatusControls, "enabled"}, {"mniOptionsCalcType", "enabled"},
          {"lblTapeLineCount", "text=7"}, {"mmoTapeLineNum", "text=3"}, {"spnDecimals", "text=4"},
          {"chkDecimalFloat", "!checked"}, {"pnlTotalType", "text=Total Type: hh:mm"},
          {"mniOptionsTotalTypehhmm", "checked"}, {"pnlRadiansDegrees", "text=Radians"},
          {"rbtnKpRadians mniOptionsRadians", "checked"}, {"pnlDataEntry", "text=Adding machine"}}},
        {"status of the memory tape", {}, {.Page = MemoryPage, .Memory = true},
         {{StatusControls, "enabled"}, {"mniOptionsCalcType", "!enabled"}}},
        {"status of the table keeps the texts", TDocumentState{.Page = Main}, {.Page = TablePage, .Tables = true},
         {{StatusControls, "!enabled"}, {"mniOptionsCalcType", "!enabled"},
          {"lblTapeLineCount", "text=7"}, {"pnlTotalType", "text=Total Type: hh:mm"}}},
    };
    return cases;
}

TEST_F(CalcRefresh, ShowsEachStateOfTheVisibleDocument)
{
    // The cases share one window and run in order, so a case starts from what the one before left.
    // ShowOpposite or the Before state gives the listed controls a known start; a row must not
    // count on controls it does not list.
    for (const TRefreshCase &c : RefreshCases()) {
        SCOPED_TRACE(c.Name);
        if (!c.Before)
            ShowOpposite(c.Shown);
        RefreshFrom(c.State, c.Before);
        ExpectShown(c.Shown);
    }
}

// The check marks, the rounding display and the View items of the tapes,
// from the flags of the snapshot.
TEST_F(CalcRefresh, MenusFollowTheFileFlags)
{
    const char *const marks = "mniConfigTapeAnnotations mniConfigTapeLineNumbers mniConfigTapeLinks "
                              "mniConfigTapeRunningTotal mniConfigTapeShowTableColumns mniOptionsFNShowThousandthSeps "
                              "mniOptionsFNShowThousandSeps mniConfigTableEnableAnnotations mniConfigTableShowLineNumbers "
                              "mniOptionsEnableMemory mniOptionsEnableSideTape mniOptionsEnableTable";
    const char *const views = "mniViewMemory mniViewSideTape mniViewResultsTable";
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "all on" : "all off");
        // Answer resets the snapshot, so the display flags below are set after it. They go
        // straight into Manager.File, which the handler copies when the refresh asks.
        Manager.Answer({.Memory = on, .Side = on, .Tables = on});
        TFileStateVariables &file = Manager.File;
        file.ShowAnnotations = file.ShowLineNumbers = file.ShowLinks = file.ShowRunningTotal = on;
        file.ShowTableColumns = file.ShowThousandthSeparators = file.ShowThousandSeparators = on;
        file.TableHasAnnotationsColumn = file.TableHasLineNumberColumn = on;
        // Method 1 is expected as "Even" with its menu item checked, and 0 as "Up". Only the
        // expected item is listed, so ShowOpposite unchecks that one before the update.
        file.RoundingMethod = on ? 1 : 0;
        const std::vector<TExpectation> shown = {{marks, on ? "checked" : "!checked"},
                                                 {views, on ? "visible" : "!visible"},
                                                 {"lblRoundingMethod", on ? "text=Even" : "text=Up"},
                                                 {on ? "mniOptionsRoundEven" : "mniOptionsRoundUp", "checked"}};
        ShowOpposite(shown);
        Window->Refresh().UpdateMenusFromFileState();
        ExpectShown(shown);
        // The update writes the separator flags to the application-wide control data as well as to
        // the menu, so a change of the visible document also changes these global values.
        EXPECT_EQ(qxGloObj::ApplControlData()->ShowingThousandSeparator(), on);
        EXPECT_EQ(qxGloObj::ApplControlData()->ShowingThousandthSeparator(), on);
    }
}

// The captions of the auxiliary-tape items of View, Options > Disable and
// Options > Label, each rebuilt from the snapshot's lists.
TEST_F(CalcRefresh, AuxiliaryTapeItemsFollowTheNameAndLabelLists)
{
    // Picks the tapes' items out of a menu by their text, leaving out its own entries. The test
    // works on "Aux &A" too, since the "&" comes after the blank.
    const auto auxItems = [this](QMenu *menu) {
        QStringList captions;
        for (const QAction *item : menu->actions())
            if (item->text().startsWith(QLatin1String("Aux ")))
                captions << item->text();
        return captions;
    };
    struct TCase {
        const char *Name;
        QStringList Names;
        QStringList Labels;
        QStringList Captions;
    };
    // The caption puts "&" before the letter and adds " - " and the label only if there is one:
    // "Aux C" with "Rent" gives "Aux &C - Rent", "Aux A" with an empty label gives "Aux &A". When
    // the two lists differ in length no item is expected, not even for the names that have a
    // label.
    const std::vector<TCase> cases = {
        {"two tapes, one labelled", {"Aux A", "Aux C"}, {"", "Rent"}, {"Aux &A", "Aux &C - Rent"}},
        {"one tape left", {"Aux C"}, {"Rent"}, {"Aux &C - Rent"}},
        {"no tape", {}, {}, {}},
        {"more names than labels", {"Aux A", "Aux B"}, {"One"}, {}},
        {"more labels than names", {"Aux A"}, {"One", "Two"}, {}},
    };
    TCalcForm &form = Window->Form();
    const int viewItems = static_cast<int>(form.mnuView->actions().size());
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Start from three tapes, so that every case removes items.
        Manager.Answer({});
        // D, E and F occur in none of the cases, so an item left over from this first update shows
        // up as a wrong caption.
        Manager.File.AuxNames = QStringList{"Aux D", "Aux E", "Aux F"};
        Manager.File.AuxLabels = QStringList{"", "", ""};
        Window->Refresh().UpdateMenusFromFileState();
        Manager.File.AuxNames = c.Names;
        Manager.File.AuxLabels = c.Labels;
        Window->Refresh().UpdateMenusFromFileState();
        for (QMenu *menu : {form.mnuView, form.mniOptionsDisableAuxiliaryTape->menu(),
                            form.mniOptionsLabelAuxiliaryTape->menu()})
            EXPECT_EQ(auxItems(menu), c.Captions) << menu->objectName().toStdString();
        // The tapes' items come after the View menu's own.
        const QList<QAction *> view = form.mnuView->actions();
        // The size of the whole menu is compared too, which also catches added entries that the
        // "Aux " filter would pass over, such as separators.
        EXPECT_EQ(view.size(), viewItems + c.Captions.size());
        for (qsizetype i = 0; i < c.Captions.size(); ++i)
            EXPECT_EQ(view[viewItems + i]->text(), c.Captions[i]);
    }
}

TEST_F(CalcRefresh, ViewMenuChecksTheItemOfTheNamedPage)
{
    Manager.Answer({.Memory = true, .Side = true, .Tables = true});
    Manager.File.AuxNames = QStringList{"Aux A", "Aux B"};
    Manager.File.AuxLabels = QStringList{"Aux B", ""}; // a label that reads as another tape's name
    Window->Refresh().UpdateMenusFromFileState();
    // "Aux B" is both the name of the second tape and the label of the first. It must check "Aux
    // &B" and not "Aux &A - Aux B", so a search through the captions for the name would not do.
    // "Notes" belongs to no item, and then nothing may remain checked.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Tape", "mniViewTape"},         {"Memory", "mniViewMemory"}, {"Side Tape", "mniViewSideTape"},
        {"Table A", "mniViewResultsTable"}, {"Aux B", "Aux &B"},      {"Aux A", "Aux &A - Aux B"},
        {"Notes", ""},
    };
    for (const auto &[name, item] : cases) {
        SCOPED_TRACE(name.toStdString());
        // With items checked beforehand, the call has to clear the others as well as set its own.
        for (QAction *action : Window->Form().mnuView->actions())
            if (action->isCheckable())
                action->setChecked(true);
        Window->Refresh().CheckViewMenuItem(name);
        QStringList checked;
        for (const QAction *action : Window->Form().mnuView->actions())
            if (action->isChecked())
                checked << (action->objectName().isEmpty() ? action->text() : action->objectName());
        // Comparing the full list demands exactly one checked item, or none for "Notes". The
        // tapes' items are identified by caption because they have no object name.
        EXPECT_EQ(checked, item.isEmpty() ? QStringList() : QStringList{item});
    }
}

// Without a snapshot no step runs: no control changes, no state is asked
// and the window is not laid out again.
TEST_F(CalcRefresh, NothingRunsWithoutTheFileState)
{
    Manager.Answer({.Page = TablePage, .Memory = true, .Tables = true});
    // Only this event is removed; the other three would still answer and be counted, so a count of
    // zero at the end shows that no later step asked for its state.
    Window->Mediator().Remove(QStringLiteral("FileMgr_GetCurrentFileState"));
    TCalcForm &form = Window->Form();
    // The two flags are set without a layout, so the panels keep their heights for now. Had a
    // refresh laid the window out, the heights compared at the end would be expected to differ.
    Window->State().HideBottomPanel = true;
    Window->State().HideToolbar = true;
    // What the snapshot would change, shown otherwise.
    const std::vector<TExpectation> unchanged = {{"@entry tbtnInsertLine mnuEdit mmoTapeLineNum", "enabled"},
                                                 {"mnuEditTable pnlTableControls", "!visible"},
                                                 {"mniOptionsEnableMemory", "!checked"},
                                                 {"lblRoundingMethod", "text=Up"}};
    // Set by hand because ShowOpposite can only write "?" into a label. The snapshot's rounding
    // method 1 would turn it into "Even".
    form.lblRoundingMethod->setText(QStringLiteral("Up"));
    // The list is the reverse of the one above, so its opposite is the look wanted here:
    // "!enabled" enables the keys that a refresh for the table page would disable.
    ShowOpposite({{"@entry tbtnInsertLine mnuEdit mmoTapeLineNum", "!enabled"},
                  {"mnuEditTable pnlTableControls", "visible"},
                  {"mniOptionsEnableMemory", "checked"}});
    // Confirms the starting look, so that the same check after the calls proves that nothing
    // changed and not that the setup failed.
    ExpectShown(unchanged);
    // Messages still waiting are handled before the sizes are read; otherwise a layout they cause
    // would be blamed on the refresh calls.
    RunPosted();
    const QSize size = Window->size();
    const int bottom = form.pnlBottomPanel->height();
    const int toolbar = form.pnlTopControlBarContainer->height();
    // Handling the waiting messages may already have asked for states, so the count starts again
    // here.
    Manager.Questions = 0;
    Window->Refresh().RefreshForVisibleDocument();
    Window->Refresh().RefreshForCurrentFile();
    Window->Refresh().UpdateMenusFromFileState();
    RunPosted();
    EXPECT_EQ(Manager.Questions, 0);
    ExpectShown(unchanged);
    EXPECT_EQ(Window->size(), size);
    EXPECT_EQ(form.pnlBottomPanel->height(), bottom);
    EXPECT_EQ(form.pnlTopControlBarContainer->height(), toolbar);
}

// The posted message runs the refresh for the visible document.
TEST_F(CalcRefresh, VisibleDocumentMessageRefreshes)
{
    Manager.Answer({.Page = TablePage, .Tables = true});
    // Enables the keys through the reversed expectation. The table page must disable them again,
    // and as the test does not call the refresh itself, only the posted message can bring that
    // about.
    ShowOpposite({{"@entry", "!enabled"}});
    Post(TCalcMessages::UM_VisibleDocumentChanged);
    ExpectShown({{"@entry", "!enabled"}, {"pnlTableControls", "visible"}});
}

// --- With the open-documents manager -------------------------------------------------

using CalcRefreshWithDocuments = WindowFixture;

TEST_F(CalcRefreshWithDocuments, ClickOnATabShowsThatDocument)
{
    Open();
    // The first document differs from a new one in every panel.
    Type(QStringLiteral("12+7"));
    Press(Qt::Key_Return);
    TCalcMessages &messages = Window->Messages();
    // The values are chosen to differ from what the new document shows later: 4 decimals against
    // 2, Even against Up, Radians against Degrees, Scientific against Decimal. If one matched, a
    // panel that was not refreshed could go unnoticed.
    const TMedInteger addingMachine(5), places(4), even(1);
    const TMedString scientific(QStringLiteral("SC"));
    const TMedChar radians(QLatin1Char('R'));
    // Send must report success at each step; otherwise a setting that did not arrive would show
    // only much later, as a wrong panel text.
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SetCurrentTapeDataEntryOption"), &addingMachine));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SpecifyTapeDecimalPlaces"), &places));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SpecifyTapeTotalType"), &scientific));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SpecifyTapeTrigUnits"), &radians));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SetRoundingMethod"), &even));
    RunPosted();
    // What the first document shows when it is the visible one again.
    const QStringList first = {"Adding machine", "Total Type: Scientific", "Radians", "Even", "4",
                               QString::number(Tape().CurrentLineNumber()), QString::number(Tape().Rows().LineCount())};

    // Made after the settings are done and their messages delivered, so the height check it
    // records comes from opening the second document.
    TPostedMessages posted(*Window);
    Window->Form().mniFileNewTape->trigger();
    RunPosted();
    QTabBar *tabs = Window->Form().pgeFilesPageControl->tabBar();
    EXPECT_FALSE(tabs->isHidden());
    EXPECT_TRUE(posted.Contains(TCalcMessages::UM_CheckHeight));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - Untitled(2)"));
    // The new document's own data-entry option is the settings' default.
    EXPECT_NE(StatusPanels().front(), first.front());
    // The first panel is left out because its text depends on the settings; the check above asks
    // only that it differs from the first document's. The rest are total type, angle units,
    // rounding, decimals, line number and line count of an empty tape.
    EXPECT_EQ(StatusPanels().mid(1), (QStringList{"Total Type: Decimal", "Degrees", "Up", "2", "1", "1"}));

    // A real click on the tab, so the path from the tab bar through the posted messages to the
    // refresh is tested as a whole. The panels have to match again only after RunPosted.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    RunPosted();
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tallivorne - Untitled(1)"));
    EXPECT_EQ(StatusPanels(), first);
}

TEST_F(CalcRefreshWithDocuments, MemoryPageDisablesTheEntryAndFunctionKeys)
{
    Open();
    TCalcMessages &messages = Window->Messages();
    const TMedBoolean on(true);
    // Memory is switched on first, since the tape named "Memory" is asked for next and the
    // document must have one to show.
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_EnableMemory"), &on));
    const TMedString memory(QStringLiteral("Memory"));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SetVisibleDocByTapeName"), &memory));
    RunPosted();
    TCalcForm &form = Window->Form();
    // The loops check one key at a time and would pass on an empty group, so the function keys are
    // required to exist.
    ASSERT_FALSE(form.FunctionKeys.empty());
    for (const std::vector<QToolButton *> *keys : {&form.EntryKeys, &form.FunctionKeys})
        for (const QToolButton *key : *keys)
            EXPECT_FALSE(key->isEnabled()) << key->objectName().toStdString();
    // The angle buttons stay usable on the memory tape, just as in the table of cases above; there
    // only the results table disables them.
    EXPECT_TRUE(form.rbtnKpDegrees->isEnabled());
    EXPECT_TRUE(form.rbtnKpRadians->isEnabled());

    // Going back to the main tape shows that the keys are enabled again and that the refresh works
    // in both directions.
    const TMedString tape(QStringLiteral("Tape"));
    ASSERT_TRUE(messages.Send(QStringLiteral("FileMgr_SetVisibleDocByTapeName"), &tape));
    RunPosted();
    for (const std::vector<QToolButton *> *keys : {&form.EntryKeys, &form.FunctionKeys})
        for (const QToolButton *key : *keys)
            EXPECT_TRUE(key->isEnabled()) << key->objectName().toStdString();
}

} // namespace
