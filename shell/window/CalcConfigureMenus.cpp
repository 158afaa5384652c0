/*
 * Turns clicks in the tape and table configuration menus into events for the document, and sets
 * the menus' marks and enabled states from what the document reports. Small tables pair menu items
 * with action words or codes, so Connect can wire similar items in loops. A click on a checkable
 * toggle does not settle its own mark: the document gets the wanted state and the mark is set from
 * the document's data afterwards. The two annotation items have handlers of their own, since they
 * may have to ask first.
 */
#include "CalcConfigureMenus.h"

#include "CalcCommandPattern.h"
#include "CalcDecimals.h"
#include "CalcForm.h"
#include "CalcGeometry.h"
#include "CalcMenuShortcuts.h"
#include "CalcMessages.h"
#include "CalcPrompts.h"
#include "CalcTableMenu.h"
#include "Calculat.h"
#include "RadioItemClicks.h"
#include "StMediator.h"
#include "WindowUpdatesHeld.h"
#include "qxGloTyp.h"

#include <QAction>
#include <QMenu>

namespace {

using F = TCalcForm;

const QString ConfigureTapeEvent = QStringLiteral("FileMgr_PerformConfigureTapeAction");
const QString ConfigureTableEvent = QStringLiteral("FileMgr_PerformConfigureTableAction");

// Builds the parameter shared by the tape and table events. The caller owns the result, and
// TCalcCommandPattern::Run frees it after the send.
std::unique_ptr<TMedParam> Toggle(const QString &word, bool on)
{
    auto in = std::make_unique<TMedFileMgr_MenuItemToggleAction_DataIn>();
    in->Action = word;
    in->NewState = on;
    return in;
}

// Member pointers let the tables be constants that exist before any form; the actual item is
// looked up through the form when it is wired.
struct TToggleItem {
    QAction *F::*Item;
    const char *Word;
};

const TToggleItem TapeToggles[] = {
    {&F::mniConfigTapeLineNumbers, "ShowLineNums"},
    {&F::mniConfigTapeLinks, "ShowLinks"},
    {&F::mniConfigTapeRunningTotal, "ShowRunningTotal"},
    {&F::mniConfigTapeShowTableColumns, "ShowTableCols"},
};

const TToggleItem TableToggles[] = {
    {&F::mniConfigTableShowLineNumbers, "ShowTableLineNums"},
    {&F::mniConfigTableShowColumnTotal, "ShowTableColTotal"},
};

// The code is used both ways: a click sends it as the new total type, and opening the menu
// compares it with the type the document reports. A new type therefore needs only one row here,
// besides its item in the group.
struct TCodeItem {
    QAction *F::*Item;
    const char *Code;
};

const TCodeItem ColTotalTypeItems[] = {
    {&F::mniColTotTypDecimal, "DE"},
    {&F::mniColTotTypScientific, "SC"},
    {&F::mniColTotTypHrsMin, "T2"},
    {&F::mniColTotTypHrsMinSec, "T3"},
};

} // namespace

TCalcConfigureMenus::TCalcConfigureMenus(TfrmCalc &window) : m_window(window)
{
    TCalcForm &form = window.Form();
    m_colTotalTypeClicks = new TRadioItemClicks(*form.ColTotalTypeGroup, this);
    Connect();
    window.MenuShortcuts().AddMenu(*form.mnuConfigTape, [this] { ApplyConfigTapeOpeningRules(); });
    window.MenuShortcuts().AddMenu(*form.mnuConfigTable, [this] { ApplyConfigTableOpeningRules(); });
}

TCalcConfigureMenus::~TCalcConfigureMenus() = default;

void TCalcConfigureMenus::Connect()
{
    TCalcForm &form = m_window.Form();
    const TCalcCommandPattern &pattern = m_window.CommandPattern();
    // The handler gets the mark from before the click, so the state to send is its opposite: an
    // unchecked item gives before = false and sends NewState = true. The word is copied into the
    // handler, which outlives this call; the pattern is held by reference and must live as long as
    // the connections.
    const auto toggles = [this, &pattern](const TToggleItem &item, const QString &event) {
        TCalcCommandPattern::ConnectCheckable(*(m_window.Form().*item.Item), *this,
                                              [&pattern, event, word = QString::fromLatin1(item.Word)](bool before) {
                                                  pattern.Run(event, nullptr, [&] { return Toggle(word, !before); });
                                              });
    };
    for (const TToggleItem &item : TapeToggles)
        toggles(item, ConfigureTapeEvent);
    for (const TToggleItem &item : TableToggles)
        toggles(item, ConfigureTableEvent);
    TCalcCommandPattern::ConnectCheckable(*form.mniConfigTapeAnnotations, *this,
                                          [this](bool) { TapeAnnotationsClicked(); });
    TCalcCommandPattern::ConnectCheckable(*form.mniConfigTableEnableAnnotations, *this,
                                          [this](bool) { TableAnnotationsClicked(); });

    // This and the next two are plain actions without a mark, so they connect directly to
    // triggered and pass false as the state.
    connect(form.mniConfigTapeSetColWidthsToFit, &QAction::triggered, this, [this, &pattern] {
        const TWindowUpdatesHeld held(m_window);
        pattern.Run(ConfigureTapeEvent, nullptr, [] { return Toggle(QStringLiteral("SetColWidthsToFit"), false); });
    });
    connect(form.mniRestoreColumnWidthsToDefaults, &QAction::triggered, this, [&pattern] {
        pattern.Run(ConfigureTapeEvent, nullptr, [] { return Toggle(QStringLiteral("RestoreColWidth"), false); });
    });
    // The height check follows only when the event was really sent; otherwise no row height has
    // been changed.
    connect(form.mniRestoreRowHeightsToDefault, &QAction::triggered, this, [this, &pattern] {
        if (pattern.Run(ConfigureTapeEvent, nullptr,
                        [] { return Toggle(QStringLiteral("RestoreLineHeight"), false); }))
            m_window.Geometry().CheckGridIPEBugHeight();
    });

    for (const TCodeItem &item : ColTotalTypeItems)
        connect(form.*item.Item, &QAction::triggered, this, [this, action = form.*item.Item, code = item.Code] {
            // Choosing the type that was already checked sends nothing. The tracker has to answer
            // this, because by now Qt has already updated the item's own mark.
            if (!m_colTotalTypeClicks->WasChecked(action))
                m_window.Decimals().SetTableColTotalType(QString::fromLatin1(code));
        });
}

// Both events are checked first, so the question cannot come up for a command that would then go
// nowhere. The question depends on the document's state, which is why it goes through Ask here and
// Run gets a null question.
void TCalcConfigureMenus::TapeAnnotationsClicked()
{
    const QString stateEvent = QStringLiteral("FileMgr_GetTapesAnnotationState");
    const TStMediator &mediator = m_window.Mediator();
    if (!mediator.IsHandled(stateEvent) || !mediator.IsHandled(ConfigureTapeEvent))
        return;
    const auto state = mediator.Ask<TMedFileMgr_TapesAnnotationState>(stateEvent);
    const TCalcCommandPattern &pattern = m_window.CommandPattern();
    // Only turning off annotations that hold some text needs a confirmation; showing them, or
    // hiding empty ones, goes ahead at once.
    if (state->MainTapeShowsAnnotations && !state->AllAnnotationsEmpty
        && !pattern.Ask(&TCalcPrompts::ConfirmDisableTapeAnnotations))
        return;
    // ConnectCheckable has already put the old mark back, so isChecked gives the state before the
    // click and its opposite is the one wanted.
    const bool on = !m_window.Form().mniConfigTapeAnnotations->isChecked();
    pattern.Run(ConfigureTapeEvent, nullptr, [on] { return Toggle(QStringLiteral("EnableAnnots"), on); });
}

// Follows the same steps as TapeAnnotationsClicked, with the table's own events, state and
// question; a change to the order in one normally belongs in the other.
void TCalcConfigureMenus::TableAnnotationsClicked()
{
    const QString stateEvent = QStringLiteral("FileMgr_GetTablesAnnotationState");
    const TStMediator &mediator = m_window.Mediator();
    if (!mediator.IsHandled(stateEvent) || !mediator.IsHandled(ConfigureTableEvent))
        return;
    const auto state = mediator.Ask<TMedFileMgr_TablesAnnotationState>(stateEvent);
    const TCalcCommandPattern &pattern = m_window.CommandPattern();
    if (state->TableHasAnnotationsColumn && !state->AllAnnotationsEmpty
        && !pattern.Ask(&TCalcPrompts::ConfirmDisableTableAnnotations))
        return;
    const bool on = !m_window.Form().mniConfigTableEnableAnnotations->isChecked();
    pattern.Run(ConfigureTableEvent, nullptr, [on] { return Toggle(QStringLiteral("EnableTableAnnots"), on); });
}

// --- Opening the menus ----------------------------------------------------------------------

void TCalcConfigureMenus::ApplyConfigTapeOpeningRules()
{
    m_window.Form().mniConfigTapeShowTableColumns->setEnabled(m_window.TableMenu().IsTableEnabled());
}

// Runs as the menu opens and works from strict to lenient: no record, no defined table, then a
// column with or without a total. Each early return must leave the total items in a settled state,
// because nothing later corrects them.
void TCalcConfigureMenus::ApplyConfigTableOpeningRules()
{
    m_colTotalTypeClicks->Clear();
    TCalcForm &form = m_window.Form();
    // Marks are set without events, so that showing the document's state is not taken for a change
    // by the user.
    const auto check = [](QAction *item, bool on) { WithoutEvents(*item, [&] { item->setChecked(on); }); };
    TMedFileMgr_ConfigTableMenuDecisionInfo record;
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetConfigTableMenuDecisionInfo"), nullptr, &record)) {
        check(form.mniConfigTableEnableAnnotations, false);
        check(form.mniConfigTableShowLineNumbers, false);
        check(form.mniConfigTableShowColumnTotal, false);
        form.mniConfigTableShowColumnTotal->setEnabled(false);
        form.mniConfigTableSetColTotalType->setEnabled(false);
        return;
    }
    check(form.mniConfigTableEnableAnnotations, record.HasAnnotationsColumn);
    check(form.mniConfigTableShowLineNumbers, record.HasLineNumberColumn);
    // Without a defined table the annotation and line number marks still follow the record, but
    // everything about column totals is off.
    if (record.TableUndefined) {
        check(form.mniConfigTableShowColumnTotal, false);
        form.mniConfigTableShowColumnTotal->setEnabled(false);
        form.mniConfigTableSetColTotalType->setEnabled(false);
        return;
    }
    form.mniConfigTableShowColumnTotal->setEnabled(record.ColumnMayHaveTotal);
    check(form.mniConfigTableShowColumnTotal, record.ColumnTotalShown);
    // The type can be chosen only while a total is shown, not merely when the column may have one.
    // Without a total the type marks keep their last values, behind a disabled item.
    form.mniConfigTableSetColTotalType->setEnabled(record.ColumnTotalShown);
    if (!record.ColumnTotalShown)
        return;
    // A code of none of the four leaves all of them unchecked.
    form.ColTotalTypeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    // With exclusion off, each item simply takes its own result: "SC" checks the scientific item
    // and unchecks the other three.
    for (const TCodeItem &item : ColTotalTypeItems)
        (form.*item.Item)->setChecked(record.ColumnTotalType == QLatin1String(item.Code));
    // Exclusion must be back on before the user can click, or several types could be checked
    // together.
    form.ColTotalTypeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // The marks set here are the items' own.
    m_colTotalTypeClicks->Clear();
}
