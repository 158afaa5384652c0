// Brings the keypad, menus, tool buttons and status panels of the main
// window in line with the visible document's state.
#pragma once

#include <QString>
#include <QStringList>

class TfrmCalc;
class TFileStateVariables;

class TCalcRefresh {
public:
    explicit TCalcRefresh(TfrmCalc &window);

    void RefreshForVisibleDocument();
    void RefreshForCurrentFile();
    void UpdateMenusFromFileState();

    // The refresh steps over one snapshot.
    void EnableKeypadForPage(const TFileStateVariables &state);
    void EnableKeypadFunctionButtons(bool enabled);
    void RefreshMemoryControls(const TFileStateVariables &state);
    void RefreshSideMenu(const TFileStateVariables &state);
    void RefreshTableControls(const TFileStateVariables &state);
    void RefreshTableColTotalControls(const TFileStateVariables &state);
    void RefreshMenuBar(const TFileStateVariables &state);
    void RefreshToolbarButtons(const TFileStateVariables &state);
    void RefreshStatusPanels(const TFileStateVariables &state);

    // The three lock displays, each from its own state event.
    void RefreshMemoryLocks();
    void RefreshCopyToSideLock();
    void RefreshCopyToTableLock();

    // The auxiliary-tape items of View and Options.
    void RemoveAllAuxTapeMenuItems();
    void AddAuxTapeMenuItems(const QStringList &names, const QStringList &labels);

    // The View menu's check mark for a tape or table name.
    void CheckViewMenuItem(const QString &name);

private:
    TfrmCalc &m_window;
};
