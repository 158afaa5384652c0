// The window's settings at the first show, stay on top, the application's
// input hook for the hint window and the page set-up before printing.
#include "CalcGeometry.h"

#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcForm.h"
#include "CalcFunctionPickList.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "PlatformPrinter.h"
#include "StMediator.h"
#include "qvAplCtl.h"
#include "qvMulMsg.h"
#include "qvPLDOb.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"
#include "tZorHint.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QWidget>

namespace {

// Input that ends a hint: a key or mouse button pressed, not the pointer
// moving. A release ends nothing: it belongs to the press that may have
// chosen "What's This?" (Enter in its menu) and so would take the hint away
// as it shows.
bool EndsHint(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

// Qt's page set-up dialog on the current printer; a printer that is no Qt
// printer gets the orientation chosen on a stand-in.
bool RunPageSetupDialog(QWidget &owner, TPlatformPrinter &printer)
{
    auto *qtPrinter = dynamic_cast<TQtPlatformPrinter *>(&printer);
    QPrinter standIn;
    QPrinter *target = qtPrinter ? qtPrinter->QtPrinter() : &standIn;
    if (!qtPrinter)
        standIn.setPageOrientation(printer.Orientation() == TPageOrientation::Landscape ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait);
    QPageSetupDialog dialog(target, &owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!qtPrinter)
        printer.SetOrientation(standIn.pageLayout().orientation() == QPageLayout::Landscape
                                   ? TPageOrientation::Landscape
                                   : TPageOrientation::Portrait);
    return true;
}

} // namespace

void TCalcGeometry::SetStayOnTop(bool on)
{
    TCalcWindowState &state = m_window.State();
    m_window.Form().mniOptionsStayOnTop->setChecked(on);
    if (state.StayOnTop == on)
        return;
    state.StayOnTop = on;
    if (qvMulMsg::NotifyWindowExists()) {
        qvMulMsg::NotifyWindow()->close();
        m_window.Messages().LetPendingMessagesRun();
    }
    if (m_window.FunctionPickList().CloseFunctionPickList()) m_window.Messages().LetPendingMessagesRun();
    if (m_window.Decimals().ClosePopups())
        m_window.Messages().LetPendingMessagesRun();
    m_window.Messages().Send(QStringLiteral("FileMgr_DoBeforeStayOnTopChange"));
    try {
        // A new window flag hides the window; it comes back where it was.
        const TOwnChange own(*this);
        const bool shown = m_window.isVisible();
        const Qt::WindowStates states = m_window.windowState();
        const QRect geometry = m_window.geometry();
        m_window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (!(states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
            m_window.setGeometry(geometry);
        m_window.setWindowState(states);
        if (shown)
            m_window.show();
    } catch (...) {
        // The window keeps its style; the documents are told all the same.
    }
    m_window.Messages().Send(QStringLiteral("FileMgr_DoAfterStayOnTopChange"));
    m_window.Display().FocusVisibleDocument();
}

void TCalcGeometry::ApplyStartupSettings()
{
    TApplControlData &settings = *qxGloObj::ApplControlData();
    settings.LoadSettings();
    if (TPageLayoutDefaults *defaults = qxGloObj::PageLayoutDefaults())
        defaults->LoadDefaults();
    m_window.State().LastFolder = settings.GetLastFileFolder();
    m_window.Display().SetDecimalKeyMode(settings.DefaultDecimalKeyState());
    m_window.Form().mniDataEntryAMCentsMode->setChecked(settings.AMCentsMode());
    m_window.Display().SetCaption(QStringLiteral("Tallivorne"));
    if (!m_hooked && qApp) {
        qApp->installEventFilter(this);
        m_hooked = true;
    }
    m_helpLocation =
        settings.SharedDataFolder().isEmpty() ? QString() : settings.SharedDataFolder() + QStringLiteral("help");
}

bool TCalcGeometry::AppOnMessage(QObject *, QEvent *event)
{
    if (!event || !EndsHint(event->type()))
        return false;
    if (TZor_HintWindow *hint = qxGloObj::HintWindow(); hint && hint->HintWindowShowing())
        hint->HideHint();
    return false;
}

bool TCalcGeometry::eventFilter(QObject *watched, QEvent *event)
{
    // Hints of the window's controls stay up for the hide pause.
    if (event->type() == QEvent::ToolTip)
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == &m_window &&
                                                              widget->toolTipDuration() < 0)
            widget->setToolTipDuration(HintHidePauseMs);
    return AppOnMessage(watched, event);
}

bool TCalcGeometry::HasPrinter(const TPlatformPrinter &printer)
{
    const TPrinterMetrics sheet = printer.Metrics();
    return !printer.PrinterNames().isEmpty() || (sheet.PhysicalWidth > 0 && sheet.PhysicalHeight > 0);
}

bool TCalcGeometry::ExecutePrinterSetup()
{
    TPlatformPrinter &printer = PlatformPrinter::Current();
    if (!HasPrinter(printer))
        return false;
    const TPageOrientation before = printer.Orientation();
    const TPageSetupDialog &dialog = m_pageSetupDialog ? m_pageSetupDialog : TPageSetupDialog(RunPageSetupDialog);
    if (!dialog(m_window, printer))
        return false;
    const TPageOrientation after = printer.Orientation();
    if (after != before) {
        const TMedInteger orientation(after == TPageOrientation::Landscape ? 1 : 0);
        m_window.Messages().Send(QStringLiteral("gstrFileMgr_SetCurrDocPageOrient"), &orientation);
    }
    return true;
}
