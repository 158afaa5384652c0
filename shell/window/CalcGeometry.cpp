#include "CalcGeometry.h"

#include "Calculat.h"

TCalcGeometry::TCalcGeometry(TfrmCalc &window) : m_window(window) {}

TCalcGeometry::~TCalcGeometry() = default;

int TCalcGeometry::GetTapeAreaHeight() const
{
    return 0;
}

int TCalcGeometry::GetTapeAreaWidth() const
{
    return 0;
}

void TCalcGeometry::SetTapeAreaHeight(int) {}

void TCalcGeometry::FitWidthToDocuments() {}

void TCalcGeometry::LayoutBottomPanel() {}

void TCalcGeometry::LayoutToolbar() {}

void TCalcGeometry::SetHideKeypad(bool) {}

void TCalcGeometry::SetHideLowerKeypadButtons(bool) {}

void TCalcGeometry::SetHideBottomPanel(bool) {}

void TCalcGeometry::SetHideToolbar(bool) {}

void TCalcGeometry::SetHideNonessentialMenus(bool) {}

void TCalcGeometry::SetStayOnTop(bool) {}

bool TCalcGeometry::IsGridIPEBugHeight() const
{
    return false;
}

void TCalcGeometry::CheckGridIPEBugHeight() {}

void TCalcGeometry::ApplyStartupSettings() {}

bool TCalcGeometry::AppOnMessage(QObject *, QEvent *)
{
    return false;
}

bool TCalcGeometry::ExecutePrinterSetup()
{
    return false;
}

void TCalcGeometry::RestoreWindowGeometry() {}

void TCalcGeometry::StoreWindowGeometry() {}

void TCalcGeometry::WindowResized(const QSize &, const QSize &) {}

void TCalcGeometry::EnterSizeMove() {}

void TCalcGeometry::ExitSizeMove() {}

bool TCalcGeometry::eventFilter(QObject *watched, QEvent *event)
{
    return QObject::eventFilter(watched, event);
}
