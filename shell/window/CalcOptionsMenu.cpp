/*
 * Connects the Options menu's items to the window's geometry, number settings and mediator events,
 * and sets their marks and enabling when the menu opens. A click on an item with a simple state
 * goes out as a mediator event through the command pattern; the memory and side tapes ask before
 * they are disabled and then refresh the window. The opening rules and TapeSessionActive judge the
 * same document record by one shared test. The Hide actions change the layout with drawing held,
 * then correct what the new layout needs.
 */
#include "CalcOptionsMenu.h"

#include "CalcCommandPattern.h"
#include "CalcDecimals.h"
#include "CalcDisplay.h"
#include "CalcForm.h"
#include "CalcGeometry.h"
#include "CalcMenuShortcuts.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "CalcRefresh.h"
#include "Calculat.h"
#include "RadioItemClicks.h"
#include "StMediator.h"
#include "WindowUpdatesHeld.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"
#include "qxGloTyp.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

using F = TCalcForm;

// Values of VisiblePageKind in the document's record, which decide the submenus that are open to
// the visible page.
constexpr int TablePage = 4;
constexpr int MemoryTapePage = 1;

// Option is used in both directions: it is sent when the item is clicked and compared with the
// record's DataEntryOption when the menu opens, so the two must use the same numbering.
struct TDataEntryItem {
    QAction *F::*Item;
    int Option;
};

const TDataEntryItem DataEntryItems[] = {
    {&F::mniDataEntryManualStart, 1}, {&F::mniDataEntryAutoStart, 2}, {&F::mniDataEntryEnterKeyStarts, 3},
    {&F::mniDataEntryAutoEmbed, 4},   {&F::mniDataEntryAddingMachine, 5},
};

// Each item has an event of its own that takes the new state as a boolean, so a further item needs
// only a row here and a mark in the opening rules.
struct TItemCountItem {
    QAction *F::*Item;
    const char *Event;
};

const TItemCountItem ItemCountItems[] = {
    {&F::mniItemCountSeriesTotals, "FileMgr_SetCurrentTapeSeriesTotalItemCountState"},
    {&F::mniItemCountGroupTotals, "FileMgr_SetCurrentTapeGroupTotalItemCountState"},
    {&F::mniItemCountGrandTotals, "FileMgr_SetCurrentTapeGrandTotalItemCountState"},
};

// The code is passed as it stands to ApplyTapeTotalType when the item is chosen.
struct TCodeItem {
    QAction *F::*Item;
    const char *Code;
};

const TCodeItem TotalTypeItems[] = {
    {&F::mniOptionsTotalTypeDecimal, "DE"},
    {&F::mniOptionsTotalTypeScientific, "SC"},
    {&F::mniOptionsTotalTypehhmm, "T2"},
    {&F::mniOptionsTotalTypehhmmss, "T3"},
};

// Either kind of session is enough. The menu's opening rules and TapeSessionActive both use this
// test, so they cannot disagree about the same record.
bool IsSessionActive(const TMedFileMgr_OptionsMenuDecisionInfo &record)
{
    return record.SideTapeSessionActive || record.MemoryEntryToEntryActive;
}

// Builds the input of the configure event: one event serves several switches, and the word says
// which one is meant.
std::unique_ptr<TMedParam> Toggle(const QString &word, bool on)
{
    auto in = std::make_unique<TMedFileMgr_MenuItemToggleAction_DataIn>();
    in->Action = word;
    in->NewState = on;
    return in;
}

} // namespace

TCalcOptionsMenu::TCalcOptionsMenu(TfrmCalc &window) : m_window(window)
{
    TCalcForm &form = window.Form();
    // The three helpers answer whether a radio item was already checked before the click. They are
    // created before the items are connected, since the click handlers use them.
    m_totalTypeClicks = new TRadioItemClicks(*form.TotalTypeGroup, this);
    m_trigUnitsClicks = new TRadioItemClicks(*form.TrigUnitsGroup, this);
    m_roundingClicks = new TRadioItemClicks(*form.RoundingGroup, this);
    Connect();
    // The same rules serve the opening menu and its shortcuts, so they must give the right result
    // when the menu is not shown at all.
    window.MenuShortcuts().AddMenu(*form.mnuOptions, [this] { ApplyOpeningRules(); });
}

TCalcOptionsMenu::~TCalcOptionsMenu() = default;

void TCalcOptionsMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    const TCalcCommandPattern &pattern = m_window.CommandPattern();
    // The handler receives the state before the click, so the handlers below pass !before as the
    // new state.
    const auto checkable = [this](QAction *item, std::function<void(bool)> handler) {
        TCalcCommandPattern::ConnectCheckable(*item, *this, std::move(handler));
    };

    checkable(form.mniOptionsStayOnTop, [this](bool before) { m_window.Geometry().SetStayOnTop(!before); });
    checkable(form.mniOptionsHideKeypad, [this](bool before) { HideKeypad(!before); });
    checkable(form.mniOptionsHideLowerKeypadBtns, [this](bool before) { HideLowerKeypadButtons(!before); });
    checkable(form.mniOptionsHideNonessentialMenus, [this](bool before) { HideNonessentialMenus(!before); });
    checkable(form.mniOptionsHideBottomPanel, [this](bool before) { HideBottomPanel(!before); });
    checkable(form.mniOptionsHideToolbar, [this](bool before) { HideToolbar(!before); });

    // Sent also when the item is checked already.
    for (const TDataEntryItem &item : DataEntryItems)
        connect(form.*item.Item, &QAction::triggered, this, [&pattern, option = item.Option] {
            // The option is captured by value, because the loop variable is gone by the time of
            // the click. Clicking the fourth row, for example, sends 4.
            pattern.Run(QStringLiteral("FileMgr_SetCurrentTapeDataEntryOption"), nullptr,
                        [option] { return std::make_unique<TMedInteger>(option); });
        });
    // Here the argument is the state after the click, unlike the checkable items, whose handlers
    // get the state before it.
    connect(form.mniDataEntryAMCentsMode, &QAction::triggered, this, [this](bool on) { CentsModeClicked(on); });

    for (const TItemCountItem &item : ItemCountItems)
        checkable(form.*item.Item, [&pattern, event = QString::fromLatin1(item.Event)](bool before) {
            pattern.Run(event, nullptr, [before] { return std::make_unique<TMedBoolean>(!before); });
        });
    const QString configureTape = QStringLiteral("FileMgr_PerformConfigureTapeAction");
    for (const auto &[item, word] : {std::pair{form.mniOptionsFNShowThousandSeps, "ShowThousSep"},
                                     std::pair{form.mniOptionsFNShowThousandthSeps, "ShowThousthSep"}})
        checkable(item, [&pattern, configureTape, word = QString::fromLatin1(word)](bool before) {
            // The inner lambda captures by reference, so Run has to call it before it returns.
            pattern.Run(configureTape, nullptr, [&] { return Toggle(word, !before); });
        });

    // The state passed in is ignored: the handler reads the item's mark itself, because it is also
    // called from other menus, where there is no such argument.
    checkable(form.mniOptionsEnableMemory, [this](bool) { EnableMemoryClicked(); });
    checkable(form.mniOptionsEnableSideTape, [this](bool) { EnableSideTapeClicked(); });

    for (const TCodeItem &item : TotalTypeItems)
        connect(form.*item.Item, &QAction::triggered, this, [this, action = form.*item.Item, code = item.Code] {
            // By the time of this signal the clicked radio item is checked in any case, so its own
            // mark cannot tell a change from a repeated choice. A repeated choice does nothing.
            // Angle units and rounding follow the same rule.
            if (!m_totalTypeClicks->WasChecked(action))
                m_window.Decimals().ApplyTapeTotalType(QString::fromLatin1(code));
        });
    for (const auto &[item, units] : {std::pair{form.mniOptionsDegrees, u'D'}, std::pair{form.mniOptionsRadians, u'R'}})
        connect(item, &QAction::triggered, this, [this, action = item, units = QChar(units)] {
            if (!m_trigUnitsClicks->WasChecked(action))
                m_window.Decimals().SpecifyTapeTrigUnits(units);
        });
    for (const auto &[item, method] : {std::pair{form.mniOptionsRoundUp, 0}, std::pair{form.mniOptionsRoundEven, 1}})
        connect(item, &QAction::triggered, this, [this, action = item, method = method] {
            if (!m_roundingClicks->WasChecked(action))
                m_window.Decimals().SetRoundingMethod(method);
        });
}

// --- Opening the menu --------------------------------------------------------------------------

void TCalcOptionsMenu::ApplyOpeningRules()
{
    // Cleared even when the record below is not handled, so that clicks are not judged by what was
    // noted at an earlier opening.
    m_totalTypeClicks->Clear();
    m_trigUnitsClicks->Clear();
    m_roundingClicks->Clear();
    TMedFileMgr_OptionsMenuDecisionInfo record;
    // Without a record the enabling and marks stay as they were.
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetOptionsMenuDecisionInfo"), nullptr, &record))
        return;
    TCalcForm &form = m_window.Form();
    const int page = record.VisiblePageKind;
    // On the table page the submenu is disabled and its marks are left alone, as they cannot be
    // seen there.
    form.mniOptionsItemCount->setEnabled(page != TablePage);
    if (page != TablePage) {
        form.mniItemCountGrandTotals->setChecked(record.ShowGrandTotalItemCount);
        form.mniItemCountGroupTotals->setChecked(record.ShowGroupTotalItemCount);
        form.mniItemCountSeriesTotals->setChecked(record.ShowSeriesTotalItemCount);
    }
    const bool dataEntry = page != MemoryTapePage && page != TablePage;
    form.mniOptionsDataEntry->setEnabled(dataEntry);
    // An option outside the table's 1 to 5 marks nothing. setChecked does not emit triggered, so
    // marking an item here does not send its option back to the tape.
    if (dataEntry)
        for (const TDataEntryItem &item : DataEntryItems)
            if (item.Option == record.DataEntryOption)
                (form.*item.Item)->setChecked(true);
    form.mniOptionsEnableNewAuxiliaryTape->setEnabled(record.CanAddAuxTape);
    const bool auxTapes = record.AuxTapeCount > 0;
    form.mniOptionsDisableAuxiliaryTape->setEnabled(auxTapes);
    form.mniOptionsLabelAuxiliaryTape->setEnabled(auxTapes);
    const bool busy = IsSessionActive(record);
    // Must come after the lines above, because it overrides them: with two auxiliary tapes and a
    // side session active, Disable was just enabled and is turned off again, while Label stays
    // available.
    if (busy) {
        for (QAction *item : {form.mniOptionsEnableNewAuxiliaryTape, form.mniOptionsDisableAuxiliaryTape})
            item->setEnabled(false);
    }
    for (QAction *item : {form.mniOptionsEnableMemory, form.mniOptionsEnableSideTape, form.mniOptionsEnableTable})
        item->setEnabled(!busy);
}

// Asks for a fresh record at each call, so the answer does not depend on when the Options menu was
// last opened.
bool TCalcOptionsMenu::TapeSessionActive() const
{
    const auto record = m_window.Mediator().Ask<TMedFileMgr_OptionsMenuDecisionInfo>(
        QStringLiteral("FileMgr_GetOptionsMenuDecisionInfo"));
    return record && IsSessionActive(*record);
}

// --- Cents mode ---------------------------------------------------------------------------------

void TCalcOptionsMenu::CentsModeClicked(bool on)
{
    QAction &item = *m_window.Form().mniDataEntryAMCentsMode;
    const QString setEvent = QStringLiteral("FileMgr_SetAddingMachineCentsMode");
    const QString optionEvent = QStringLiteral("FileMgr_GetCurrentTapeDataEntryOption");
    const TStMediator &mediator = m_window.Mediator();
    // Both events are checked before anything changes. Qt has already flipped the item, so if
    // either is not handled the mark is put back and neither the setting nor the tape is touched.
    if (!mediator.IsHandled(setEvent) || !mediator.IsHandled(optionEvent)) {
        WithoutEvents(item, [&] { item.setChecked(!on); });
        return;
    }
    // The setting is stored before the event goes out, so a handler that reads it finds the new
    // mode. Without settings the event is still sent.
    if (TApplControlData *settings = qxGloObj::ApplControlData())
        settings->SetAMCentsMode(on);
    const TMedBoolean in(on);
    m_window.Messages().Send(setEvent, &in);
    // The option is asked for again after the change, so the display shows what the tape now
    // reports and not an assumed value.
    if (const auto option = mediator.Ask<TMedInteger>(optionEvent))
        m_window.Display().ShowDataEntryOption(option->Value);
}

// --- Enabling the memory and side tapes -----------------------------------------------------

void TCalcOptionsMenu::EnableMemoryClicked()
{
    // The mark is read as the present state, so it must not have flipped yet when this runs. A
    // refused question then leaves both tape and mark as they are. Enabling asks nothing.
    const bool disabling = m_window.Form().mniOptionsEnableMemory->isChecked();
    if (disabling && !m_window.CommandPattern().Ask(&TCalcPrompts::ConfirmDisableMemory))
        return;
    EnableMemory(!disabling);
}

void TCalcOptionsMenu::EnableSideTapeClicked()
{
    const bool disabling = m_window.Form().mniOptionsEnableSideTape->isChecked();
    if (disabling && !m_window.CommandPattern().Ask(&TCalcPrompts::ConfirmDisableSideTape))
        return;
    EnableSideTape(!disabling);
}

void TCalcOptionsMenu::EnableMemory(bool on)
{
    EnableTape(QStringLiteral("FileMgr_EnableMemory"), on, *m_window.Form().mniOptionsEnableMemory);
}

void TCalcOptionsMenu::EnableSideTape(bool on)
{
    EnableTape(QStringLiteral("FileMgr_EnableSideTape"), on, *m_window.Form().mniOptionsEnableSideTape);
}

// When the event is not handled, the tape, the mark and the display all stay unchanged.
void TCalcOptionsMenu::EnableTape(const QString &event, bool on, QAction &item)
{
    if (!m_window.Mediator().IsHandled(event))
        return;
    // Lives to the end of the method, so drawing is held over the refresh too and the half-changed
    // window does not show.
    const TWindowUpdatesHeld held(m_window);
    const TMedBoolean in(on);
    m_window.Messages().Send(event, &in);
    item.setChecked(on);
    m_window.Refresh().RefreshForCurrentFile();
}

// --- The Hide items -----------------------------------------------------------------------------

bool TCalcOptionsMenu::SelectedCellVisible() const
{
    const auto answer =
        m_window.Mediator().Ask<TMedBoolean>(QStringLiteral("gstrFileMgr_IsVisibleDocSelectedCellVisible"));
    // No answer counts as visible, so the Hide actions then still bring the selected cells into
    // view.
    return !answer || answer->Value;
}

void TCalcOptionsMenu::EnsureSelectedCellsVisible()
{
    m_window.Display().EnsureSelectedTapeCellVisible();
    m_window.Display().EnsureSelectedTableCellVisible();
}

// Only ever makes the area taller. A widget 200 below the keypad's top, 30 high, with 1 extra
// needs 231: a keypad of 220 is set to 231, one of 240 is left alone. Both widgets must be inside
// the main window, as mapTo requires an ancestor.
void TCalcOptionsMenu::KeypadReachesBelow(const QWidget &widget, int extra)
{
    const QWidget &keypad = *m_window.Form().pnlKeypad;
    const int top = widget.mapTo(&m_window, QPoint(0, 0)).y() - keypad.mapTo(&m_window, QPoint(0, 0)).y();
    const int bottom = top + widget.height() + extra;
    if (keypad.height() < bottom)
        m_window.Geometry().SetTapeAreaHeight(bottom);
}

void TCalcOptionsMenu::HideKeypad(bool hide)
{
    // Has to be asked before the layout changes. A cell that the user had scrolled out of view is
    // not pulled back in afterwards.
    const bool cellVisible = SelectedCellVisible();
    TCalcGeometry &geometry = m_window.Geometry();
    {
        const TWindowUpdatesHeld held(m_window);
        geometry.SetHideKeypad(hide);
    }
    // With the lower buttons hidden, a keypad shown again must at least reach down to the Zero
    // Total button.
    if (!hide && m_window.State().HideLowerKeypadBtns)
        KeypadReachesBelow(*m_window.Form().btnZeroTotal, 1);
    geometry.CheckGridIPEBugHeight();
    if (cellVisible)
        EnsureSelectedCellsVisible();
}

// Hiding needs only the geometry change. Showing goes further, as the lower buttons can be seen
// only on a visible keypad that is tall enough for its whole page.
void TCalcOptionsMenu::HideLowerKeypadButtons(bool hide)
{
    TCalcGeometry &geometry = m_window.Geometry();
    geometry.SetHideLowerKeypadButtons(hide);
    if (hide)
        return;
    // Shown before the height is measured below, so that the measurement is made on a visible
    // keypad.
    if (m_window.State().HideKeypad)
        geometry.SetHideKeypad(false);
    KeypadReachesBelow(*m_window.Form().pgeKeypad, 0);
}

void TCalcOptionsMenu::HideNonessentialMenus(bool hide)
{
    const bool cellVisible = SelectedCellVisible();
    {
        // The block ends the hold before the selected cells are brought into view, so that step
        // works with drawing on again.
        const TWindowUpdatesHeld held(m_window);
        m_window.Geometry().SetHideNonessentialMenus(hide);
    }
    if (cellVisible)
        EnsureSelectedCellsVisible();
    m_window.Geometry().CheckGridIPEBugHeight();
}

// Unlike the keypad and menu actions, this one and HideToolbar do not bring the selected cell back
// into view; they only check the grid height once drawing is released.
void TCalcOptionsMenu::HideBottomPanel(bool hide)
{
    {
        const TWindowUpdatesHeld held(m_window);
        m_window.Geometry().SetHideBottomPanel(hide);
    }
    m_window.Geometry().CheckGridIPEBugHeight();
}

void TCalcOptionsMenu::HideToolbar(bool hide)
{
    {
        const TWindowUpdatesHeld held(m_window);
        m_window.Geometry().SetHideToolbar(hide);
    }
    m_window.Geometry().CheckGridIPEBugHeight();
}
