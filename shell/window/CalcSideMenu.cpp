/*
 * Turns the Side menu's items and the copy tool button into words sent to
 * "FileMgr_PerformSideTapeFunction" through the command pattern. Connect wires the plain items
 * from one table, while copying and toggling the lock first ask for the side tape's state. No lock
 * flag is kept here: it is read afresh from the answer to "FileMgr_GetSideTapeState", so the
 * document stays its owner. After a lock or unlock word the lock display is refreshed, and
 * enabling or disabling the tape refreshes the window under one hold on its painting.
 */
#include "CalcSideMenu.h"

#include "CalcCommandPattern.h"
#include "CalcForm.h"
#include "CalcMenuShortcuts.h"
#include "CalcOptionsMenu.h"
#include "CalcRefresh.h"
#include "Calculat.h"
#include "StMediator.h"
#include "WindowUpdatesHeld.h"
#include "qxGloTyp_params.h"

#include <QAction>
#include <QMenu>

namespace {

using F = TCalcForm;

const QString SideEvent = QStringLiteral("FileMgr_PerformSideTapeFunction");
const QString SideStateEvent = QStringLiteral("FileMgr_GetSideTapeState");

const std::pair<QAction *F::*, const char *> WordItems[] = {
    {&F::mniSideBegin, "BeginSide"},
    {&F::mniSideEnd, "EndSide"},
    {&F::mniSideEndWithLink, "EndSideLink"},
    {&F::mniSideCancel, "CancelSide"},
    {&F::mniSideRecallTotal, "SideToEntry"},
    {&F::mniSideRecallTotalWithLink, "SideToEntryLink"},
};

} // namespace

TCalcSideMenu::TCalcSideMenu(TfrmCalc &window) : m_window(window)
{
    Connect();
    // The items follow the document state, but for Disable Side Tape,
    // greyed when the menu opens during a side calculation; the menu's
    // keys act only while it is shown and enabled.
    window.MenuShortcuts().AddMenu(*window.Form().mnuSide, [this] {
        m_window.Form().mniSideDisable->setEnabled(!m_window.OptionsMenu().TapeSessionActive());
    });
}

TCalcSideMenu::~TCalcSideMenu() = default;

void TCalcSideMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    // Each connection gets its own QString copy of the word, so nothing in the lambda refers to
    // the loop's variables once the loop has ended.
    for (const auto &[item, word] : WordItems)
        connect(form.*item, &QAction::triggered, this,
                [this, word = QString::fromLatin1(word)] { PerformSideTapeFunction(word); });
    connect(form.mniSideCopyTo, &QAction::triggered, this, [this] { CopySeriesToSide(); });
    connect(form.tbtnCopySeriesToSide, &QAction::triggered, this, [this] { CopySeriesToSide(); });
    TCalcCommandPattern::ConnectCheckable(*form.mniSideCopyToLocked, *this, [this](bool) { ToggleCopyToSideLock(); });
    // Disabling runs the handler of Options > Enable Side Tape with its
    // question, whatever that item's enabling was when Options last opened.
    connect(form.mniSideDisable, &QAction::triggered, this, [this] { m_window.OptionsMenu().EnableSideTapeClicked(); });
}

void TCalcSideMenu::PerformSideTapeFunction(const QString &word)
{
    m_window.CommandPattern().RunWord(SideEvent, word);
}

void TCalcSideMenu::CopySeriesToSide()
{
    if (!m_window.Mediator().IsHandled(SideEvent))
        return;
    // No answer counts as no side tape. While the copy lock is on, the command does nothing.
    const auto side = m_window.Mediator().Ask<TMedFileMgr_SideTapeState>(SideStateEvent);
    if (side && side->SomeDocumentHasSideTape && side->CurrentDocumentHasSideTape && !side->CopyToSideLock)
        CopyToSide();
}

void TCalcSideMenu::CopyToSide()
{
    PerformSideTapeFunction(QStringLiteral("CopyToSide"));
}

void TCalcSideMenu::CopyToSideLock()
{
    PerformSideTapeFunction(QStringLiteral("CopyToSideLock"));
    m_window.Refresh().RefreshCopyToSideLock();
    // Calls CopyToSide directly, because CopySeriesToSide refuses to copy once the lock is on.
    CopyToSide();
}

void TCalcSideMenu::CopyToSideUnlock()
{
    PerformSideTapeFunction(QStringLiteral("CopyToSideUnlock"));
    m_window.Refresh().RefreshCopyToSideLock();
}

void TCalcSideMenu::ToggleCopyToSideLock()
{
    // The direction comes from the document's lock, not from the item's check mark, so a mark that
    // is out of step cannot turn the toggle the wrong way.
    const auto side = m_window.Mediator().Ask<TMedFileMgr_SideTapeState>(SideStateEvent);
    if (!side || !side->SomeDocumentHasSideTape || !side->CurrentDocumentHasSideTape)
        return;
    if (side->CopyToSideLock)
        CopyToSideUnlock();
    else
        CopyToSideLock();
}

void TCalcSideMenu::EnableSideTape(bool enable)
{
    // Held to the end of the scope, so the command, the mark and the refresh below are painted
    // together.
    const TWindowUpdatesHeld held(m_window);
    m_window.CommandPattern().Run(QStringLiteral("FileMgr_EnableSideTape"), nullptr,
                                  [enable] { return std::make_unique<TMedBoolean>(enable); });
    m_window.Form().mniOptionsEnableSideTape->setChecked(enable);
    m_window.Refresh().RefreshForCurrentFile();
}

bool TCalcSideMenu::IsSideTapeEnabled() const
{
    const auto side = m_window.Mediator().Ask<TMedFileMgr_SideTapeState>(SideStateEvent);
    return side && side->CurrentDocumentHasSideTape;
}
