/*
 * Brings the main window's menus, tool buttons, keypad, memory keys and status panels in line with
 * the visible document. A refresh asks the mediator for one snapshot of the file state and hands
 * it to a fixed chain of steps, so they agree on the page kind and on which features this or
 * another document has. The locks of memory, side tape and table are asked for separately, at the
 * end of their own steps. Later steps override some settings of earlier ones, so the order
 * matters. Without a snapshot nothing is changed.
 */
#include "CalcRefresh.h"

#include "CalcAuxTapes.h"
#include "CalcDisplay.h"
#include "CalcForm.h"
#include "CalcGeometry.h"
#include "Calculat.h"
#include "StMediator.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "zorspin.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include <array>
#include <initializer_list>
#include <optional>

namespace {

// The visible page kinds of the snapshot; above the table's, an unknown one.
constexpr int MainTapePage = 0;
constexpr int MemoryTapePage = 1;
constexpr int SideTapePage = 2;
constexpr int AuxTapePage = 3;
// The highest known kind. The numbers are compared by order as well as by equality: a page above
// this one counts as unknown, and the tape kinds must stay below it for IsTapePage to hold.
constexpr int TablePage = 4;

// Counts the memory tape as a tape, unlike the local "tape" flags further down, which leave it out
// because entries are not keyed in there.
bool IsTapePage(int page)
{
    return page <= AuxTapePage;
}

// The control type is deduced from the list, so the pointers in one call must share one type;
// controls of different classes need separate calls.
template <class TControl>
void SetEnabled(std::initializer_list<TControl *> controls, bool enabled)
{
    for (TControl *control : controls)
        control->setEnabled(enabled);
}

void SetEnabled(const std::vector<QToolButton *> &keys, bool enabled)
{
    for (QToolButton *key : keys)
        key->setEnabled(enabled);
}

// A memory key held down shows a lock that is on.
void HoldKeyDown(QToolButton &key, bool down)
{
    if (down) {
        // A Qt button ignores setChecked(true) while it is not checkable, so it is made checkable
        // first; the release goes the other way round. A key whose lock is off is thus a plain
        // push button that does not stay down when clicked.
        key.setCheckable(true);
        key.setChecked(true);
    } else {
        key.setChecked(false);
        key.setCheckable(false);
    }
}

// A panel of the status area shown in front of the controls it covers, or
// hidden behind them.
void ShowInFront(QWidget &panel, bool show)
{
    if (show) {
        panel.setVisible(true);
        panel.raise();
    } else {
        panel.lower();
        panel.setVisible(false);
    }
}

// A menu's entry in the menu bar is its menuAction. Showing the QMenu itself would not bring that
// entry back, so visibility and enabling go through the action.
void SetShown(QMenu &menu, bool visible)
{
    menu.menuAction()->setVisible(visible);
}

void SetEnabled(QMenu &menu, bool enabled)
{
    menu.menuAction()->setEnabled(enabled);
}

// A copy lock: its item checked while it is on; while that item is
// enabled, the plain copy commands are usable only with the lock off.
void ShowCopyLock(QAction &lockItem, std::initializer_list<QAction *> copying, bool on)
{
    // The check mark is set even on a disabled item. A disabled item means the step before has
    // ruled copying out on this page, so the plain commands must keep that state: with the lock
    // off, !on would otherwise enable them again.
    lockItem.setChecked(on);
    if (lockItem.isEnabled())
        SetEnabled(copying, !on);
}

} // namespace

// Keeps a reference to the window and reads its form, state and helpers anew in each method, so
// the window must outlive this object.
TCalcRefresh::TCalcRefresh(TfrmCalc &window) : m_window(window) {}

// --- The refreshes ---------------------------------------------------------------

bool TCalcRefresh::RunRefreshSteps()
{
    // An empty answer ends the run before a control is touched; the false result lets
    // RefreshForCurrentFile skip its layout work too.
    const std::optional<TFileStateVariables> state =
        m_window.Mediator().Ask<TFileStateVariables>(QStringLiteral("FileMgr_GetCurrentFileState"));
    if (!state)
        return false;
    EnableKeypadForPage(*state);
    RefreshMemoryControls(*state);
    RefreshSideMenu(*state);
    RefreshTableControls(*state);
    // Must follow RefreshTableControls, which shows the table menu whenever some document has
    // tables, even while nonessential menus are hidden. This step then hides it again.
    RefreshMenuBar(*state);
    RefreshToolbarButtons(*state);
    RefreshStatusPanels(*state);
    return true;
}

void TCalcRefresh::RefreshForVisibleDocument()
{
    RunRefreshSteps();
}

void TCalcRefresh::RefreshForCurrentFile()
{
    // The layout comes after the steps because they show and hide tool buttons and panels. Without
    // a snapshot nothing has changed, so there is nothing to lay out.
    if (!RunRefreshSteps())
        return;
    TCalcGeometry &geometry = m_window.Geometry();
    geometry.LayoutBottomPanel();
    geometry.LayoutToolbar();
    geometry.FitWidthToDocuments();
}

void TCalcRefresh::UpdateMenusFromFileState()
{
    // Takes its own snapshot and is not part of RunRefreshSteps: it sets the check marks and the
    // View items that follow the document's options, not what the visible page allows.
    const std::optional<TFileStateVariables> state =
        m_window.Mediator().Ask<TFileStateVariables>(QStringLiteral("FileMgr_GetCurrentFileState"));
    if (!state)
        return;
    TCalcForm &form = m_window.Form();
    TCalcDisplay &display = m_window.Display();
    display.CheckAnnotationsMenuItem(state->ShowAnnotations);
    display.CheckLineNumbersMenuItem(state->ShowLineNumbers);
    display.CheckLinksMenuItem(state->ShowLinks);
    display.CheckRunningTotalMenuItem(state->ShowRunningTotal);
    display.CheckTableColumnsMenuItem(state->ShowTableColumns);
    display.CheckThousandthSepsMenuItem(state->ShowThousandthSeparators);
    display.CheckThousandSepsMenuItem(state->ShowThousandSeparators);
    display.CheckTableAnnotationsMenuItem(state->TableHasAnnotationsColumn);
    display.CheckTableLineNumbersMenuItem(state->TableHasLineNumberColumn);
    form.mniOptionsEnableMemory->setChecked(state->MemoryInThisDocument);
    form.mniOptionsEnableSideTape->setChecked(state->SideTapeInThisDocument);
    form.mniOptionsEnableTable->setChecked(state->TablesInThisDocument);

    display.ShowRoundingMethod(state->RoundingMethod);

    form.mniViewMemory->setVisible(state->MemoryInThisDocument);
    form.mniViewSideTape->setVisible(state->SideTapeInThisDocument);
    form.mniViewResultsTable->setVisible(state->TablesInThisDocument);

    TCalcAuxTapes &auxTapes = m_window.AuxTapes();
    // The items are rebuilt from nothing, so tapes of the document shown before do not linger and
    // a repeated call adds no duplicates. Names and labels are paired by index; if the two lists
    // differ in length, no item is added.
    auxTapes.RemoveAllAuxTapeMenuItems();
    if (state->AuxNames.size() == state->AuxLabels.size())
        for (qsizetype i = 0; i < state->AuxNames.size(); ++i)
            auxTapes.AddAuxTapeMenuItems(state->AuxNames[i], state->AuxLabels[i]);
}

// --- The keypad ------------------------------------------------------------------

void TCalcRefresh::EnableKeypadForPage(const TFileStateVariables &state)
{
    const int page = state.VisiblePage;
    // With the keypad hidden its keys keep their last state, so showing it again calls for another
    // refresh.
    if (m_window.State().HideKeypad || page > TablePage)
        return;
    TCalcForm &form = m_window.Form();
    // True for the main, side and auxiliary tapes (0, 2 and 3), false for the memory tape (1) and
    // the table (4). The degree and radian buttons below follow a wider rule: on page 1 the entry
    // keys are off while these two stay on.
    const bool tape = page != MemoryTapePage && page != TablePage;
    SetEnabled(form.EntryKeys, tape);
    EnableKeypadFunctionButtons(tape);
    SetEnabled({form.rbtnKpDegrees, form.rbtnKpRadians}, page != TablePage);
}

void TCalcRefresh::EnableKeypadFunctionButtons(bool enabled)
{
    SetEnabled(m_window.Form().FunctionKeys, enabled);
}

// --- Memory ----------------------------------------------------------------------

void TCalcRefresh::RefreshMemoryControls(const TFileStateVariables &state)
{
    TCalcForm &form = m_window.Form();
    const int page = state.VisiblePage;
    // The line number panel needs all three: memory enabled, the memory tape visible and
    // entry-to-entry on. If one of them falls away, the next refresh hides the panel.
    const bool recall = state.MemoryEnabled && page == MemoryTapePage && state.MemoryEntryToEntry;
    ShowInFront(*form.pnlMemLineNum, recall);
    // Done after the panel is made visible, as a hidden field cannot take the keyboard focus at
    // once. Each refresh in this state moves the focus here again.
    if (recall)
        form.edtMemLineNum->setFocus();

    if (!m_window.State().HideKeypad && page <= TablePage) {
        const bool tape = page != MemoryTapePage && page != TablePage;
        const bool memory = state.MemoryEnabled;
        // On the memory tape the key is on whatever MemoryEnabled says; on another tape it needs
        // memory, and on the table it is off. The plus and minus keys need just a tape other than
        // the memory tape, while the recall keys also need memory.
        form.btnMemClear->setEnabled(page == MemoryTapePage || (tape && memory));
        SetEnabled({form.btnMemPlusEntry, form.btnMemMinusEntry, form.btnMemPlusTotal, form.btnMemMinusTotal}, tape);
        SetEnabled({form.btnMemRecallEntry, form.btnMemRecallTotal}, tape && memory);
    }
    // Stands outside the keypad test because it also sets menu items, which must be right while
    // the keypad is hidden.
    RefreshMemoryLocks();
}

void TCalcRefresh::RefreshMemoryLocks()
{
    const std::optional<TMedFileMgr_MemoryState> memory =
        m_window.Mediator().Ask<TMedFileMgr_MemoryState>(QStringLiteral("FileMgr_GetMemoryState"));
    if (!memory)
        return;
    TCalcForm &form = m_window.Form();
    const bool keypadShown = !m_window.State().HideKeypad;
    // A lock counts only if the current document has memory itself. When just another document has
    // it, both locks are shown as off, whatever the lock flags say.
    const bool here = memory->SomeDocumentHasMemory && memory->CurrentDocumentHasMemory;
    const auto showLock = [&](QToolButton &key, QAction &item, QAction &lockItem, bool on) {
        // Without the memory tape here, the keys are released even while
        // the keypad is hidden.
        if (keypadShown || !here)
            HoldKeyDown(key, on);
        // The plain command is off while its lock is on, but the lock item stays enabled so that
        // the lock can be released.
        item.setEnabled(!on);
        lockItem.setEnabled(true);
        lockItem.setChecked(on);
    };
    showLock(*form.btnMemPlusTotal, *form.mniMemoryMemPlusTotal, *form.mniMemoryMemPlusTotalLock,
             here && memory->PlusTotalLock);
    showLock(*form.btnMemMinusTotal, *form.mniMemoryMemMinusTotal, *form.mniMemoryMemMinusTotalLock,
             here && memory->MinusTotalLock);
}

// --- Side tape -------------------------------------------------------------------

void TCalcRefresh::RefreshSideMenu(const TFileStateVariables &state)
{
    TCalcForm &form = m_window.Form();
    const int page = state.VisiblePage;
    // Begin, the two recalls, Copy To, its lock and the tool button; and
    // the three items that end a side calculation.
    const std::initializer_list<QAction *> starting = {form.mniSideBegin,  form.mniSideRecallTotal,
                                                       form.mniSideRecallTotalWithLink, form.mniSideCopyTo,
                                                       form.mniSideCopyToLocked, form.tbtnCopySeriesToSide};
    const std::initializer_list<QAction *> ending = {form.mniSideEnd, form.mniSideEndWithLink, form.mniSideCancel};
    const auto enable = [&](bool start, bool end) {
        SetEnabled(starting, start);
        SetEnabled(ending, end);
    };
    // Main or auxiliary tape: a side calculation can be started. Side tape with a session running:
    // it can only be ended or cancelled. The memory tape, the table and a side tape without a
    // session offer neither. If no document has a side tape, the items keep their state.
    if (state.SideTapeInThisDocument) {
        if (page == MainTapePage || page == AuxTapePage)
            enable(true, false);
        else if (page == SideTapePage && state.SideTapeSession)
            enable(false, true);
        else if (page <= TablePage)
            enable(false, false);
    } else if (state.SideTapeInOtherDocument) {
        enable(false, false);
    }
    // Must come after the enabling above: ShowCopyLock looks at whether the lock item is enabled.
    // On the main tape with the lock on, Copy To and its tool button are switched on first and
    // then off again here.
    RefreshCopyToSideLock();
}

void TCalcRefresh::RefreshCopyToSideLock()
{
    const std::optional<TMedFileMgr_SideTapeState> side =
        m_window.Mediator().Ask<TMedFileMgr_SideTapeState>(QStringLiteral("FileMgr_GetSideTapeState"));
    // Without a side tape in some document the lock item and the copy commands are left alone.
    if (!side || !side->SomeDocumentHasSideTape)
        return;
    TCalcForm &form = m_window.Form();
    ShowCopyLock(*form.mniSideCopyToLocked, {form.mniSideCopyTo, form.tbtnCopySeriesToSide},
                 side->CurrentDocumentHasSideTape && side->CopyToSideLock);
}

// --- The results table -----------------------------------------------------------

void TCalcRefresh::RefreshTableControls(const TFileStateVariables &state)
{
    TCalcForm &form = m_window.Form();
    const int page = state.VisiblePage;
    const bool anywhere = state.TablesInThisDocument || state.TablesInOtherDocument;
    SetShown(*form.mnuTable, anywhere);
    form.tbtnCopyToTable->setVisible(anywhere);
    SetEnabled(*form.mnuTable, state.TablesInThisDocument);

    const std::initializer_list<QAction *> copying = {form.mniTableCopyEntries, form.tbtnCopyToTable,
                                                      form.mniTableCopyEntriesLocked};
    if (state.TablesInThisDocument) {
        if (page == TablePage) {
            SetEnabled(copying, false);
            ShowInFront(*form.pnlTableControls, true);
            RefreshTableColTotalControls(state);
        } else if (IsTapePage(page)) {
            // Copying to the table is held back during a side tape session and while memory
            // entry-to-entry is on, even though a tape is visible.
            SetEnabled(copying, !state.SideTapeSession && !state.MemoryEntryToEntry);
            ShowInFront(*form.pnlTableControls, false);
        }
    } else {
        if (state.TablesInOtherDocument)
            SetEnabled(copying, false);
        form.pnlTableControls->setVisible(false);
    }
    // Runs last for the same reason as the side tape's lock: it may switch off the plain copy
    // commands enabled above, but it leaves them alone where the lock item is disabled, as on the
    // table page.
    RefreshCopyToTableLock();
}

void TCalcRefresh::RefreshTableColTotalControls(const TFileStateVariables &state)
{
    TCalcDisplay &display = m_window.Display();
    display.ShowTableColTotalControls(state.ColumnTotalShown);
    // The decimal places are passed on only while the total controls are shown; otherwise the
    // displayed value is left as it was. ColumnOwnDecimals serves as a yes or no here, any value
    // but 0 meaning yes.
    if (state.ColumnTotalShown)
        display.ShowTableDecimalPlacesValue(state.ColumnDecimals, state.ColumnOwnDecimals != 0);
}

void TCalcRefresh::RefreshCopyToTableLock()
{
    const std::optional<TMedFileMgr_TableState> table =
        m_window.Mediator().Ask<TMedFileMgr_TableState>(QStringLiteral("FileMgr_GetTableState"));
    if (!table || !table->SomeDocumentHasTables)
        return;
    TCalcForm &form = m_window.Form();
    ShowCopyLock(*form.mniTableCopyEntriesLocked, {form.mniTableCopyEntries, form.tbtnCopyToTable},
                 table->CurrentDocumentHasTables && table->CopyToTableLock);
}

// --- Menu bar, tool bar, status panels ---------------------------------------------

void TCalcRefresh::RefreshMenuBar(const TFileStateVariables &state)
{
    TCalcForm &form = m_window.Form();
    const int page = state.VisiblePage;
    const bool fewMenus = m_window.State().HideNonessentialMenus;
    if (fewMenus) {
        for (QMenu *menu : {form.mnuInsert, form.mnuMemory, form.mnuSide, form.mnuTable, form.mnuTools, form.mnuHelp})
            SetShown(*menu, false);
    } else {
        for (QMenu *menu : {form.mnuInsert, form.mnuTools, form.mnuHelp})
            SetShown(*menu, true);
        // A menu is shown when any open document has the feature but enabled only when this one
        // does. With memory just in another document, the memory menu is visible and greyed.
        SetShown(*form.mnuMemory, state.MemoryInThisDocument || state.MemoryInOtherDocument);
        SetEnabled(*form.mnuMemory, state.MemoryInThisDocument);
        const bool side = state.SideTapeInThisDocument || state.SideTapeInOtherDocument;
        SetShown(*form.mnuSide, side);
        form.tbtnCopySeriesToSide->setVisible(side);
        SetEnabled(*form.mnuSide, state.SideTapeInThisDocument);
        const bool tables = state.TablesInThisDocument || state.TablesInOtherDocument;
        SetShown(*form.mnuTable, tables);
        form.tbtnCopyToTable->setVisible(tables);
        SetEnabled(*form.mnuTable, state.TablesInThisDocument);
    }

    // The page has the last word over the general rules above. The tape and table versions of Edit
    // and Configure take turns, and the "&" moves to the visible one, so that the hidden twin does
    // not claim the same Alt key.
    if (IsTapePage(page)) {
        SetShown(*form.mnuEditTable, false);
        form.mnuEditTable->setTitle(QStringLiteral("Edit"));
        SetEnabled(*form.mnuEdit, true);
        form.mnuEdit->setTitle(QStringLiteral("&Edit"));
        SetShown(*form.mnuEdit, true);
        SetShown(*form.mnuConfigTable, false);
        form.mnuConfigTable->setTitle(QStringLiteral("Configure Table"));
        form.mnuConfigTape->setTitle(QStringLiteral("&Configure Tape"));
        SetShown(*form.mnuConfigTape, !fewMenus);
        SetShown(*form.mnuInsert, !fewMenus);
        // While nonessential menus are hidden the branch above does not set the enabled state, so
        // this takes back the disabling done on the table page.
        if (state.MemoryInThisDocument)
            SetEnabled(*form.mnuMemory, true);
    } else if (page == TablePage) {
        SetShown(*form.mnuEdit, false);
        form.mnuEdit->setTitle(QStringLiteral("Edit"));
        SetEnabled(*form.mnuEdit, false);
        form.mnuEditTable->setTitle(QStringLiteral("&Edit"));
        SetShown(*form.mnuEditTable, true);
        SetShown(*form.mnuConfigTape, false);
        form.mnuConfigTape->setTitle(QStringLiteral("Configure Tape"));
        form.mnuConfigTable->setTitle(QStringLiteral("&Configure Table"));
        SetShown(*form.mnuConfigTable, !fewMenus);
        SetShown(*form.mnuInsert, false);
        if (state.MemoryInThisDocument) {
            SetEnabled(*form.mnuMemory, false);
            SetEnabled(*form.mnuSide, false);
        }
    }
}

void TCalcRefresh::RefreshToolbarButtons(const TFileStateVariables &state)
{
    const int page = state.VisiblePage;
    if (page > TablePage)
        return;
    TCalcForm &form = m_window.Form();
    const bool tape = page != MemoryTapePage && page != TablePage;
    // Inserting needs a tape other than the memory tape, but deleting and erasing work there too:
    // page 1 turns the first group off and the second on, and page 4 turns both off.
    const bool anyTape = page != TablePage;
    SetEnabled({form.tbtnInsertLine, form.tbtnInsertSeries}, tape);
    SetEnabled({form.tbtnDeleteLine, form.tbtnEraseTape, form.tbtnDeleteSeries}, anyTape);
}

void TCalcRefresh::RefreshStatusPanels(const TFileStateVariables &state)
{
    TCalcForm &form = m_window.Form();
    const int page = state.VisiblePage;
    if (IsTapePage(page)) {
        form.mmoTapeLineNum->setEnabled(true);
        // The calculation type is fixed while the memory tape is visible; the total type and the
        // angle units can still be changed there.
        form.mniOptionsCalcType->setEnabled(page != MemoryTapePage);
        SetEnabled({form.mniOptionsTotalType, form.mniOptionsRadiansOrDegrees}, true);
        form.spnDecimals->setEnabled(true);
        TCalcDisplay &display = m_window.Display();
        display.ShowTapeLineCountText(state.LineCount);
        display.ShowTapeLineNumberText(state.LineNumber);
        display.ShowDecimalPlaces(state.SeriesDecimals);
        display.ShowTotalTypePanel(state.TotalType);
        display.CheckTotalTypeMenuItem(state.TotalType);
        display.ShowTrigUnitsPanel(state.AngleUnits);
        display.CheckTrigUnitsMenuItem(state.AngleUnits);
        display.ShowDataEntryOption(state.DataEntryOption);
    } else if (page == TablePage) {
        // The table page just disables these controls; the line count, decimals and types shown
        // last stay until a tape is visible again.
        form.mmoTapeLineNum->setEnabled(false);
        SetEnabled({form.mniOptionsCalcType, form.mniOptionsTotalType, form.mniOptionsRadiansOrDegrees}, false);
        form.spnDecimals->setEnabled(false);
    }
}

// --- The View menu and the auxiliary-tape items ---------------------------------------

void TCalcRefresh::CheckViewMenuItem(const QString &name)
{
    TCalcForm &form = m_window.Form();
    // All marks are cleared first, so at most one item ends up checked, and none if the name
    // matches nothing.
    for (QAction *item : form.mnuView->actions())
        item->setChecked(false);
    QAction *checked = nullptr;
    if (name == QLatin1String("Tape"))
        checked = form.mniViewTape;
    else if (name == QLatin1String("Memory"))
        checked = form.mniViewMemory;
    else if (name == QLatin1String("Side Tape"))
        checked = form.mniViewSideTape;
    else if (name.startsWith(QLatin1String("Table ")))
        checked = form.mniViewResultsTable;
    else
        checked = TCalcAuxTapes::FindAuxTapeMenuItem(*form.mnuView, name);
    if (checked)
        checked->setChecked(true);
}
