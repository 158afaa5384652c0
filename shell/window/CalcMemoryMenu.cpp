#include "CalcMemoryMenu.h"

#include "CalcCommandPattern.h"
#include "CalcForm.h"
#include "CalcMemoryRecall.h"
#include "CalcMenuShortcuts.h"
#include "CalcMessages.h"
#include "CalcOptionsMenu.h"
#include "CalcPrompts.h"
#include "CalcRefresh.h"
#include "Calculat.h"
#include "SimKeysInjector.h"
#include "StMediator.h"
#include "WindowUpdatesHeld.h"
#include "qxGloTyp_params.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <initializer_list>
#include <optional>

namespace {

using F = TCalcForm;

const QString MemoryEvent = QStringLiteral("FileMgr_PerformMemoryFunction");
const QString MemoryStateEvent = QStringLiteral("FileMgr_GetMemoryState");

// The items that send their word and nothing else.
const std::pair<QAction *F::*, const char *> WordItems[] = {
    {&F::mniMemoryMemTotalToEntry, "MemTotalToEntry"},
    {&F::mniMemoryMemTotalToEntryWithLink, "MemTotalToEntryLink"},
    {&F::mniMemoryMemPlusEntry, "MemPlusEntry"},
    {&F::mniMemoryMemPlusEntryWithLink, "MemPlusEntryLink"},
    {&F::mniMemoryMemMinusEntry, "MemMinusEntry"},
    {&F::mniMemoryMemMinusEntryWithLink, "MemMinusEntryLink"},
};

} // namespace

TCalcMemoryMenu::TCalcMemoryMenu(TfrmCalc &window) : m_window(window)
{
    Connect();
    window.MenuShortcuts().AddMenu(*window.Form().mnuMemory, [this] { ApplyOpeningRules(); });
}

TCalcMemoryMenu::~TCalcMemoryMenu() = default;

bool TCalcMemoryMenu::Enabled(const TMedFileMgr_MemoryState &state)
{
    return state.CurrentDocumentHasMemory && state.SomeDocumentHasMemory;
}

void TCalcMemoryMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    for (const auto &[item, word] : WordItems)
        connect(form.*item, &QAction::triggered, this,
                [this, word = QString::fromLatin1(word)] { PerformMemoryFunction(word); });
    const auto unlessLocked = [this](bool TMedFileMgr_MemoryState::*lock, void (TCalcMemoryMenu::*command)()) {
        return [this, lock, command] {
            const auto state = m_window.Mediator().Ask<TMedFileMgr_MemoryState>(MemoryStateEvent);
            if (state && Enabled(*state) && !((*state).*lock))
                (this->*command)();
        };
    };
    connect(form.mniMemoryMemPlusTotal, &QAction::triggered, this,
            unlessLocked(&TMedFileMgr_MemoryState::PlusTotalLock, &TCalcMemoryMenu::MemPlusTotal));
    connect(form.mniMemoryMemMinusTotal, &QAction::triggered, this,
            unlessLocked(&TMedFileMgr_MemoryState::MinusTotalLock, &TCalcMemoryMenu::MemMinusTotal));
    TCalcCommandPattern::ConnectCheckable(*form.mniMemoryMemPlusTotalLock, *this,
                                          [this](bool) { ToggleMemPlusTotalLock(); });
    TCalcCommandPattern::ConnectCheckable(*form.mniMemoryMemMinusTotalLock, *this,
                                          [this](bool) { ToggleMemMinusTotalLock(); });
    connect(form.mniMemoryMemEntryToEntry, &QAction::triggered, this,
            [this] { m_window.MemoryRecall().StartMemEntryToEntry(); });
    connect(form.mniMemoryClearMem, &QAction::triggered, this, [this] { ClearMemory(); });
    connect(form.mniMemoryDeleteLine, &QAction::triggered, this, [this] {
        m_window.CommandPattern().RunWord(MemoryEvent, QStringLiteral("MemDeleteLine"), &TCalcPrompts::ConfirmDeleteLine);
    });
    // Disabling runs the handler of Options > Enable Memory with its
    // question, whatever that item's enabling was when Options last opened.
    connect(form.mniMemoryDisable, &QAction::triggered, this, [this] { m_window.OptionsMenu().EnableMemoryClicked(); });
    TCalcCommandPattern::ConnectCheckable(*form.mniMemoryAnnotMemTotals, *this,
                                          [this](bool before) { SetAutoAnnotMemTotal(!before); });

    // The keys act once the keys clicked before them have arrived.
    const std::pair<QToolButton *, TKey> keys[] = {
        {form.btnMemPlusTotal, TKey::PlusTotal},   {form.btnMemMinusTotal, TKey::MinusTotal},
        {form.btnMemRecallTotal, TKey::RecallTotal}, {form.btnMemPlusEntry, TKey::PlusEntry},
        {form.btnMemMinusEntry, TKey::MinusEntry}, {form.btnMemRecallEntry, TKey::RecallEntry},
        {form.btnMemClear, TKey::Clear},
    };
    for (const auto &[button, key] : keys)
        connect(button, &QToolButton::clicked, this, [this, key = key] {
            m_window.KeyInjector().QueueCommand([this, key] { MemoryKey(key); });
        });
}

// --- The action words ----------------------------------------------------------------

void TCalcMemoryMenu::PerformMemoryFunction(const QString &word)
{
    m_window.CommandPattern().RunWord(MemoryEvent, word);
}

void TCalcMemoryMenu::MemPlusTotal()
{
    PerformMemoryFunction(QStringLiteral("MemPlusTotal"));
}

void TCalcMemoryMenu::MemMinusTotal()
{
    PerformMemoryFunction(QStringLiteral("MemMinusTotal"));
}

void TCalcMemoryMenu::MemPlusTotalLock()
{
    PerformMemoryFunction(QStringLiteral("MemPlusTotalLock"));
    m_window.Refresh().RefreshMemoryLocks();
    MemPlusTotal();
}

void TCalcMemoryMenu::MemMinusTotalLock()
{
    PerformMemoryFunction(QStringLiteral("MemMinusTotalLock"));
    m_window.Refresh().RefreshMemoryLocks();
    MemMinusTotal();
}

void TCalcMemoryMenu::MemPlusTotalUnlock()
{
    PerformMemoryFunction(QStringLiteral("MemPlusTotalUnlock"));
    m_window.Refresh().RefreshMemoryLocks();
}

void TCalcMemoryMenu::MemMinusTotalUnlock()
{
    PerformMemoryFunction(QStringLiteral("MemMinusTotalUnlock"));
    m_window.Refresh().RefreshMemoryLocks();
}

void TCalcMemoryMenu::ToggleMemPlusTotalLock()
{
    const auto state = m_window.Mediator().Ask<TMedFileMgr_MemoryState>(MemoryStateEvent);
    if (!state || !Enabled(*state))
        return;
    if (state->PlusTotalLock)
        MemPlusTotalUnlock();
    else
        MemPlusTotalLock();
}

void TCalcMemoryMenu::ToggleMemMinusTotalLock()
{
    const auto state = m_window.Mediator().Ask<TMedFileMgr_MemoryState>(MemoryStateEvent);
    if (!state || !Enabled(*state))
        return;
    if (state->MinusTotalLock)
        MemMinusTotalUnlock();
    else
        MemMinusTotalLock();
}

void TCalcMemoryMenu::EnableMemory(bool enable)
{
    const TWindowUpdatesHeld held(m_window);
    m_window.CommandPattern().Run(QStringLiteral("FileMgr_EnableMemory"), nullptr,
                                  [enable] { return std::make_unique<TMedBoolean>(enable); });
    m_window.Form().mniOptionsEnableMemory->setChecked(enable);
    m_window.Refresh().RefreshForCurrentFile();
}

void TCalcMemoryMenu::SetAutoAnnotMemTotal(bool on)
{
    m_window.CommandPattern().Run(QStringLiteral("FileMgr_SetAutoAnnotMemTotalState"), nullptr,
                                  [on] { return std::make_unique<TMedBoolean>(on); });
    m_window.Form().mniMemoryAnnotMemTotals->setChecked(on);
}

bool TCalcMemoryMenu::IsMemoryEnabled() const
{
    const auto state =
        m_window.Mediator().Ask<TMedFileMgr_DocumentEnabledState>(QStringLiteral("FileMgr_GetMemoryEnabledState"));
    return state && state->EnabledInCurrentDocument;
}

void TCalcMemoryMenu::ClearMemory()
{
    if (!m_window.Mediator().IsHandled(MemoryEvent))
        return;
    const auto state = m_window.Mediator().Ask<TMedFileMgr_MemoryState>(MemoryStateEvent);
    if (!state || !Enabled(*state))
        return;
    m_window.CommandPattern().RunWord(MemoryEvent, QStringLiteral("MemClear"), &TCalcPrompts::ConfirmClearMemory);
}

// --- The keys ----------------------------------------------------------------------------

void TCalcMemoryMenu::MemoryKey(TKey key)
{
    const auto state = m_window.Mediator().Ask<TMedFileMgr_MemoryState>(MemoryStateEvent);
    if (!state) {
        // A click flips a held key; the display shows the locks again.
        m_window.Refresh().RefreshMemoryLocks();
        return;
    }
    const bool enabled = Enabled(*state);
    switch (key) {
    case TKey::PlusTotal:
    case TKey::MinusTotal: {
        const bool plus = key == TKey::PlusTotal;
        if (!enabled) {
            EnableMemory(true);
            plus ? MemPlusTotal() : MemMinusTotal();
        } else if (plus ? state->PlusTotalLock : state->MinusTotalLock) {
            plus ? ToggleMemPlusTotalLock() : ToggleMemMinusTotalLock();
        } else {
            plus ? MemPlusTotal() : MemMinusTotal();
        }
        break;
    }
    case TKey::PlusEntry:
    case TKey::MinusEntry:
        if (!enabled)
            EnableMemory(true);
        PerformMemoryFunction(key == TKey::PlusEntry ? QStringLiteral("MemPlusEntry") : QStringLiteral("MemMinusEntry"));
        break;
    case TKey::RecallTotal:
        if (enabled)
            PerformMemoryFunction(QStringLiteral("MemTotalToEntry"));
        break;
    case TKey::RecallEntry:
        if (enabled)
            m_window.MemoryRecall().StartMemEntryToEntry();
        break;
    case TKey::Clear:
        ClearMemory();
        break;
    }
    m_window.Refresh().RefreshMemoryLocks();
}

// --- Opening the menu ---------------------------------------------------------------------

void TCalcMemoryMenu::ApplyOpeningRules()
{
    const auto state = m_window.Mediator().Ask<TMedFileMgr_MemoryState>(MemoryStateEvent);
    if (!state)
        return;
    TCalcForm &form = m_window.Form();
    const std::initializer_list<QAction *> totalsAndEntries = {
        form.mniMemoryMemPlusTotal,      form.mniMemoryMemPlusTotalLock,     form.mniMemoryMemMinusTotal,
        form.mniMemoryMemMinusTotalLock, form.mniMemoryMemPlusEntry,         form.mniMemoryMemPlusEntryWithLink,
        form.mniMemoryMemMinusEntry,     form.mniMemoryMemMinusEntryWithLink};
    const std::initializer_list<QAction *> recalls = {form.mniMemoryMemTotalToEntry,
                                                      form.mniMemoryMemTotalToEntryWithLink,
                                                      form.mniMemoryMemEntryToEntry};
    const std::initializer_list<QAction *> upkeep = {form.mniMemoryClearMem, form.mniMemoryDisable,
                                                     form.mniMemoryAnnotMemTotals};
    const auto enable = [](std::initializer_list<QAction *> items, bool on) {
        for (QAction *item : items)
            item->setEnabled(on);
    };
    if (!state->CurrentDocumentHasMemory) {
        enable(totalsAndEntries, false);
        enable(recalls, false);
        enable(upkeep, false);
        form.mniMemoryDeleteLine->setEnabled(false);
        return;
    }
    enable(upkeep, true);
    form.mniMemoryDisable->setEnabled(!m_window.OptionsMenu().TapeSessionActive());
    form.mniMemoryAnnotMemTotals->setChecked(state->AutoAnnotateTotal);
    if (state->MemoryTapeVisible) {
        form.mniMemoryDeleteLine->setEnabled(true);
        enable(totalsAndEntries, false);
        enable(recalls, false);
    } else {
        form.mniMemoryDeleteLine->setEnabled(false);
        enable(totalsAndEntries, true);
        enable(recalls, state->EntryToEntryPossible);
    }
}
