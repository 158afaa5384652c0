/*
 * Runs the results table's commands and keeps the marks and the lock display in step with the
 * document. Connect wires the Edit items from a table of words and questions, lets the panel
 * buttons trigger their Edit items, and sends the move buttons' words to the table function event.
 * Copying and locking first ask "FileMgr_GetTableState", since no table or lock state is stored
 * here. Enabling and disabling both end by reading back whether the document has a table, setting
 * the Options mark from that and refreshing the window, with painting held meanwhile.
 */
#include "CalcTableMenu.h"

#include "CalcCommandPattern.h"
#include "CalcForm.h"
#include "CalcMenuShortcuts.h"
#include "CalcMessages.h"
#include "CalcOptionsMenu.h"
#include "CalcPrompts.h"
#include "CalcRefresh.h"
#include "Calculat.h"
#include "StMediator.h"
#include "WindowUpdatesHeld.h"
#include "qxGloTyp.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

using F = TCalcForm;
using R = TMedFileMgr_EditTableMenuDecisionInfo;
using Q = TCalcCommandPattern::TQuestion;

const QString EditTableEvent = QStringLiteral("FileMgr_PerformEditTableAction");
const QString TableFunctionEvent = QStringLiteral("FileMgr_PerformTableFunction");
const QString TableStateEvent = QStringLiteral("FileMgr_GetTableState");

// One Edit item with the word it sends and the question that goes with it; Question stays null for
// an item that needs no confirmation, such as sorting or copying.
struct TWordItem {
    QAction *F::*Item;
    const char *Word;
    Q Question = nullptr;
};

const TWordItem EditTableItems[] = {
    {&F::mniEditTableDeleteLine, "TableDeleteLine", &TCalcPrompts::ConfirmDeleteTableLine},
    {&F::mniEditTableDeleteColumn, "TableDeleteCol", &TCalcPrompts::ConfirmDeleteTableColumn},
    {&F::mniSortTableLargestToSmallest, "SortTableLargeToSmall"},
    {&F::mniSortTableSmallestToLargest, "SortTableSmallToLarge"},
    {&F::mniEditTableEmptyTable, "EmptyTable", &TCalcPrompts::ConfirmEmptyTable},
    {&F::mniEditTableResetTable, "ResetTable", &TCalcPrompts::ConfirmResetTable},
    {&F::mniEditTableGoToTapeLine, "EditTableColHeading"},
    {&F::mniEditTableCopyCell, "CopyTableCellToClip"},
    {&F::mniEditTablePaste, "TablePaste"},
    {&F::mniEditTableCopyColumn, "CopyTableColAsData"},
    {&F::mniEditTableCopyColumnAsText, "CopyTableColAsText"},
    {&F::mniEditTableCopyTableAsData, "CopyTableAsData"},
    {&F::mniEditTableCopyTableAsText, "CopyTableAsText"},
};

// The panel's buttons that repeat an Edit item.
struct TPanelTwin {
    QToolButton *F::*Button;
    QAction *F::*Twin;
};

const TPanelTwin PanelTwins[] = {
    {&F::btnTableDeleteLine, &F::mniEditTableDeleteLine},
    {&F::btnTableDeleteCol, &F::mniEditTableDeleteColumn},
    {&F::btnEmptyTable, &F::mniEditTableEmptyTable},
    {&F::btnResetTable, &F::mniEditTableResetTable},
};

// These buttons have no Edit item to repeat, so each carries its own word for the table function
// event.
struct TMoveButton {
    QToolButton *F::*Button;
    const char *Word;
};

const TMoveButton MoveButtons[] = {
    {&F::btnTableMoveLineUp, "MoveLineUp"},
    {&F::btnTableMoveLineDown, "MoveLineDown"},
    {&F::btnTableMoveColLeft, "MoveColLeft"},
    {&F::btnTableMoveColRight, "MoveColRight"},
};

} // namespace

TCalcTableMenu::TCalcTableMenu(TfrmCalc &window) : m_window(window)
{
    Connect();
    TCalcForm &form = window.Form();
    window.MenuShortcuts().AddMenu(*form.mnuEditTable, [this] { ApplyEditTableOpeningRules(); });
    // The Table menu keeps what the refresh showed.
    // Disable Table is greyed as Options > Enable Results Table is.
    window.MenuShortcuts().AddMenu(*form.mnuTable, [this] {
        // Asked each time the menu opens, because a tape session can begin or end between two
        // openings.
        m_window.Form().mniTableDisable->setEnabled(!m_window.OptionsMenu().TapeSessionActive());
    });
}

TCalcTableMenu::~TCalcTableMenu() = default;

void TCalcTableMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    // The lambdas below keep a reference to this pattern, so it must live as long as the
    // connections do. The words and questions are copied into them.
    const TCalcCommandPattern &pattern = m_window.CommandPattern();
    for (const TWordItem &item : EditTableItems)
        connect(form.*item.Item, &QAction::triggered, this,
                [&pattern, word = QString::fromLatin1(item.Word), question = item.Question] {
                    pattern.RunWord(EditTableEvent, word, question);
                });
    // Triggering the Edit item instead of sending its word keeps the question in one place: the
    // Delete Line button asks just what the Edit item asks.
    for (const TPanelTwin &twin : PanelTwins)
        connect(form.*twin.Button, &QToolButton::clicked, this, [&form, twin] { (form.*twin.Twin)->trigger(); });
    for (const TMoveButton &move : MoveButtons)
        connect(form.*move.Button, &QToolButton::clicked, this,
                [&pattern, word = QString::fromLatin1(move.Word)] { pattern.RunWord(TableFunctionEvent, word); });

    connect(form.mniTableCopyEntries, &QAction::triggered, this, [this] { CopyEntriesToTable(); });
    connect(form.tbtnCopyToTable, &QAction::triggered, this, [this] { CopyEntriesToTable(); });
    TCalcCommandPattern::ConnectCheckable(*form.mniTableCopyEntriesLocked, *this,
                                          [this](bool) { ToggleCopyToTableLock(); });
    connect(form.mniTableDisable, &QAction::triggered, this, [this] { EnableTableClicked(); });
    TCalcCommandPattern::ConnectCheckable(*form.mniOptionsEnableTable, *this, [this](bool) { EnableTableClicked(); });
}

void TCalcTableMenu::ApplyEditTableOpeningRules()
{
    // Filled by the handler of the event; when nobody handles it, the items keep the enabling they
    // had, not the record's defaults.
    R record;
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetEditTableMenuDecisionInfo"), nullptr, &record))
        return;
    TCalcForm &form = m_window.Form();
    form.mniEditTableSortOnColumn->setEnabled(record.ColumnAcceptsTotal);
    form.mniEditTableGoToTapeLine->setEnabled(record.ColumnIsData);
    form.mniEditTablePaste->setEnabled(record.ColumnIsAnnotationsColumn);
    form.mniEditTableCopyColumn->setEnabled(record.ColumnIsData);
    // Text can also come from the annotations column. With the cursor there and ColumnIsData
    // false, Copy Column is greyed while Copy Column As Text and Paste are enabled.
    form.mniEditTableCopyColumnAsText->setEnabled(record.ColumnIsData || record.ColumnIsAnnotationsColumn);
    form.mniEditTableCopyTableAsData->setEnabled(record.CanCopyAsData);
    form.mniEditTableCopyTableAsText->setEnabled(record.CanCopyAsText);
}

// --- Copying entries and the lock ----------------------------------------------------------

void TCalcTableMenu::CopyEntriesToTable()
{
    const TStMediator &mediator = m_window.Mediator();
    // Both events are checked first, so the state is not asked for when nobody could carry out the
    // copy.
    if (!mediator.IsHandled(TableStateEvent) || !mediator.IsHandled(TableFunctionEvent))
        return;
    const auto state = mediator.Ask<TMedFileMgr_TableState>(TableStateEvent);
    // With the lock on, this command does nothing; the one copy that goes with locking is made by
    // CopyToTableLock through CopyToTable.
    if (state && state->SomeDocumentHasTables && state->CurrentDocumentHasTables && !state->CopyToTableLock)
        CopyToTable();
}

void TCalcTableMenu::CopyToTable()
{
    m_window.CommandPattern().RunWord(TableFunctionEvent, QStringLiteral("CopyToTable"));
}

void TCalcTableMenu::CopyToTableLock()
{
    // When the word was not carried out, neither the display nor the copy follows, so the window
    // does not show a lock that was not set.
    if (!m_window.CommandPattern().RunWord(TableFunctionEvent, QStringLiteral("CopyToTableLock")))
        return;
    m_window.Refresh().RefreshCopyToTableLock();
    // CopyToTable is called directly, because CopyEntriesToTable refuses once the lock is on.
    CopyToTable();
}

void TCalcTableMenu::CopyToTableUnlock()
{
    if (m_window.CommandPattern().RunWord(TableFunctionEvent, QStringLiteral("CopyToTableUnlock")))
        m_window.Refresh().RefreshCopyToTableLock();
}

void TCalcTableMenu::ToggleCopyToTableLock()
{
    const auto state = m_window.Mediator().Ask<TMedFileMgr_TableState>(TableStateEvent);
    if (!state || !state->SomeDocumentHasTables || !state->CurrentDocumentHasTables)
        return;
    // The document's lock decides the direction, not the check mark of the menu item that was
    // clicked.
    if (state->CopyToTableLock)
        CopyToTableUnlock();
    else
        CopyToTableLock();
}

// --- Enabling and disabling the table -------------------------------------------------------

bool TCalcTableMenu::IsTableEnabled() const
{
    const auto state = m_window.Mediator().Ask<TMedFileMgr_TableState>(TableStateEvent);
    return state && state->CurrentDocumentHasTables;
}

void TCalcTableMenu::EnableTableClicked()
{
    const QString nameEvent = QStringLiteral("FileMgr_GetCurrentTableName");
    // The name is needed to disable a table, but its event is checked before either branch, so
    // enabling does nothing either when nobody handles it.
    if (!m_window.Mediator().IsHandled(nameEvent))
        return;
    // The Options mark decides what is done, also when the click came from Table > Disable Table:
    // unchecked adds a table, checked asks and then disables the current one.
    if (!m_window.Form().mniOptionsEnableTable->isChecked()) {
        EnableNewTable();
        return;
    }
    if (!m_window.CommandPattern().Ask(&TCalcPrompts::ConfirmDisableTable))
        return;
    // Asked for after the question has been answered, so it names the table that is current at
    // that moment. Without an answer an empty name is passed on.
    const auto name = m_window.Mediator().Ask<TMedString>(nameEvent);
    DisableTable(name ? name->Value : QString());
}

QString TCalcTableMenu::EnableNewTable()
{
    // Lives until the function returns, so the new table, the mark and the new layout appear in
    // one painting.
    const TWindowUpdatesHeld held(m_window);
    // Stays empty when the event is not handled, and is then returned as the sign that no table
    // was added.
    TMedString name;
    m_window.Messages().Send(QStringLiteral("FileMgr_EnableNewTable"), nullptr, &name);
    // An empty answer added nothing: the mark follows the document.
    m_window.Form().mniOptionsEnableTable->setChecked(IsTableEnabled());
    RefreshAfterTableChange();
    return name.Value;
}

void TCalcTableMenu::DisableTable(const QString &name)
{
    const TWindowUpdatesHeld held(m_window);
    // The lock comes off before the table goes: once the document has no table,
    // ToggleCopyToTableLock returns early and could not take it off.
    CopyToTableUnlock();
    const TMedString in(name);
    m_window.Messages().Send(QStringLiteral("FileMgr_DisableTable"), &in);
    // Read back from the document rather than simply cleared, since the mark must stay when the
    // document still has a table after the command.
    m_window.Form().mniOptionsEnableTable->setChecked(IsTableEnabled());
    RefreshAfterTableChange();
}

void TCalcTableMenu::RefreshAfterTableChange()
{
    // The variant for the current file also lays out the bottom panel, the tool bar and the width
    // again, which a table coming or going can change.
    m_window.Refresh().RefreshForCurrentFile();
}
