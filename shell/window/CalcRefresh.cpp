#include "CalcRefresh.h"

#include "Calculat.h"

TCalcRefresh::TCalcRefresh(TfrmCalc &window) : m_window(window) {}

void TCalcRefresh::RefreshForVisibleDocument() {}

void TCalcRefresh::RefreshForCurrentFile() {}

void TCalcRefresh::UpdateMenusFromFileState() {}

void TCalcRefresh::EnableKeypadForPage(const TFileStateVariables &) {}

void TCalcRefresh::EnableKeypadFunctionButtons(bool) {}

void TCalcRefresh::RefreshMemoryControls(const TFileStateVariables &) {}

void TCalcRefresh::RefreshSideMenu(const TFileStateVariables &) {}

void TCalcRefresh::RefreshTableControls(const TFileStateVariables &) {}

void TCalcRefresh::RefreshTableColTotalControls(const TFileStateVariables &) {}

void TCalcRefresh::RefreshMenuBar(const TFileStateVariables &) {}

void TCalcRefresh::RefreshToolbarButtons(const TFileStateVariables &) {}

void TCalcRefresh::RefreshStatusPanels(const TFileStateVariables &) {}

void TCalcRefresh::RefreshMemoryLocks() {}

void TCalcRefresh::RefreshCopyToSideLock() {}

void TCalcRefresh::RefreshCopyToTableLock() {}

void TCalcRefresh::RemoveAllAuxTapeMenuItems() {}

void TCalcRefresh::AddAuxTapeMenuItems(const QStringList &, const QStringList &) {}

void TCalcRefresh::CheckViewMenuItem(const QString &) {}
