/*
 * Switches between the pages of a document and between the open documents, and sets up the View
 * menu each time it opens. Both switches first apply the decimal places still waiting in the
 * boxes, then send their command. ApplyOpeningRules works from one snapshot of the file state: it
 * sets which pages are offered, rebuilds the list of documents, greys the items while a session is
 * running and sets the check mark last.
 */
#include "CalcViewMenu.h"

#include "CalcCommandPattern.h"
#include "CalcDecimals.h"
#include "CalcForm.h"
#include "CalcMenuShortcuts.h"
#include "CalcMessages.h"
#include "CalcRefresh.h"
#include "Calculat.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

using F = TCalcForm;

// The page items and the tape name each sends; the document takes every
// name that begins "Table " as its results table.
const std::pair<QAction *F::*, const char *> PageItems[] = {
    {&F::mniViewTape, "Tape"},
    {&F::mniViewMemory, "Memory"},
    {&F::mniViewSideTape, "Side Tape"},
    {&F::mniViewResultsTable, "Table "},
};

} // namespace

TCalcViewMenu::TCalcViewMenu(TfrmCalc &window) : m_window(window)
{
    Connect();
    window.MenuShortcuts().AddMenu(*window.Form().mnuView, [this] { ApplyOpeningRules(); });
}

TCalcViewMenu::~TCalcViewMenu() = default;

void TCalcViewMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    for (const auto &[item, name] : PageItems)
        TCalcCommandPattern::ConnectCheckable(*(form.*item), *this, [this, name = QString::fromLatin1(name)](bool) {
            ShowTape(name);
        });
}

void TCalcViewMenu::ShowTape(const QString &name)
{
    // The page shown until now keeps what its boxes show.
    m_window.Decimals().ApplyWaitingPlaces();
    m_window.CommandPattern().RunWord(QStringLiteral("FileMgr_SetVisibleDocByTapeName"), name);
}

void TCalcViewMenu::ViewFileMenuItemClick(int number)
{
    // Must come before the command: afterwards another document is current, and the waiting places
    // belong to the one being left.
    m_window.Decimals().ApplyWaitingPlaces();
    m_window.CommandPattern().Run(QStringLiteral("FileMgr_ViewFile"), nullptr,
                                  [number] { return std::make_unique<TMedInteger>(number); });
}

void TCalcViewMenu::BuildFileMenu(const TFileStateVariables &state)
{
    QAction *fileItem = m_window.Form().mniViewFile;
    QMenu *menu = fileItem->menu();
    // With one document there is nothing to choose, so the item is hidden. The old entries are
    // cleared before the early return, so none is left for a closed document.
    fileItem->setVisible(state.OpenDocuments.size() > 1);
    menu->clear();
    if (state.OpenDocuments.size() <= 1)
        return;
    for (const TOpenDocumentEntry &document : state.OpenDocuments) {
        // A "&" of the name is shown, not taken as an accelerator.
        QAction *item = menu->addAction(QFileInfo(document.FileName).fileName().replace(u'&', QStringLiteral("&&")));
        item->setCheckable(true);
        item->setChecked(document.Number == state.CurrentNumber);
        // The number is copied into the lambda because the snapshot is gone by the time the item
        // is clicked. It identifies the document even when two files from different folders show
        // the same name.
        TCalcCommandPattern::ConnectCheckable(*item, *this,
                                              [this, number = document.Number](bool) { ViewFileMenuItemClick(number); });
    }
}

void TCalcViewMenu::ApplyOpeningRules()
{
    TFileStateVariables state;
    // Without a snapshot the menu opens as it was last set up.
    if (!m_window.Messages().Send(QStringLiteral("FileMgr_GetCurrentFileState"), nullptr, &state))
        return;
    TCalcForm &form = m_window.Form();
    form.mniViewMemory->setVisible(state.MemoryInThisDocument);
    form.mniViewSideTape->setVisible(state.SideTapeInThisDocument);
    form.mniViewResultsTable->setVisible(state.TablesInThisDocument);
    BuildFileMenu(state);
    // Either session alone is enough to hold the user on the present page.
    const bool busy = state.SideTapeSession || state.MemoryEntryToEntry;
    // The visibility set above decides which items are reached here. The documents' item is passed
    // over and keeps its own enabling, so it is not greyed by a session.
    for (QAction *item : form.mnuView->actions())
        if (item != form.mniViewFile && item->isVisible())
            item->setEnabled(!busy);
    // Clears the menu's check marks before setting one, so it comes after the steps that change
    // the items.
    m_window.Refresh().CheckViewMenuItem(state.VisibleName);
}
