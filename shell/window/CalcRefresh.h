// Brings the keypad, menus, tool buttons and status panels of the main
// window in line with the visible document's state: one snapshot of the
// current file ("FileMgr_GetCurrentFileState") run through a fixed
// sequence of steps, and the three lock displays, each from its own state
// event.
#pragma once

#include <QString>

class TfrmCalc;
class TFileStateVariables;

class TCalcRefresh {
public:
    explicit TCalcRefresh(TfrmCalc &window);

    // The refresh steps on a fresh snapshot; nothing when nobody answers it.
    void RefreshForVisibleDocument();
    // The same steps, then the bottom panel, the tool bar and the width are
    // laid out again; without a snapshot nothing at all.
    void RefreshForCurrentFile();
    // Check marks, the rounding display, the View items of the tapes and
    // the auxiliary-tape items.
    void UpdateMenusFromFileState();

    // The refresh steps over one snapshot, in the order the refreshes run
    // them. The keypad is left alone while it is hidden.
    void EnableKeypadForPage(const TFileStateVariables &state);
    void EnableKeypadFunctionButtons(bool enabled);
    void RefreshMemoryControls(const TFileStateVariables &state);
    void RefreshSideMenu(const TFileStateVariables &state);
    void RefreshTableControls(const TFileStateVariables &state);
    void RefreshTableColTotalControls(const TFileStateVariables &state);
    void RefreshMenuBar(const TFileStateVariables &state);
    void RefreshToolbarButtons(const TFileStateVariables &state);
    void RefreshStatusPanels(const TFileStateVariables &state);

    // The three lock displays, each from its own state event; also run
    // after every lock and unlock command.
    void RefreshMemoryLocks();
    void RefreshCopyToSideLock();
    void RefreshCopyToTableLock();

    // Clears the View menu's check marks and checks the item of a tape or
    // table name: "Tape", "Memory", "Side Tape", "Table ..." or "Aux ...".
    void CheckViewMenuItem(const QString &name);

private:
    // False when nobody answers "FileMgr_GetCurrentFileState".
    bool RunRefreshSteps();

    TfrmCalc &m_window;
};
