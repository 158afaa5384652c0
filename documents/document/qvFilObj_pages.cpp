// The document's pages: which exist, how the memory, side and auxiliary
// pages come and go, the current tape following the active page, the
// refusal of a page change during a memory recall or a side calculation,
// the tab look, the display operations on the tapes, and the set-up a new
// untitled document takes from the previous run.
#include "qvFilObj_pages.h"

#include "qvFilObj.h"

#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvLnkMgr.h"
#include "qvMemObj.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"

#include <algorithm>

namespace {

// PagesChanging gives this when the memory page is active and m_memoryRecallActive is set.
// SetupForMemEntryToEntry sets that flag and EndMemoryRecall clears it.
const QString MemoryRecallMessage =
    QStringLiteral("Cannot leave the memory tape while recalling a memory tape entry.  Either select a memory "
                   "entry and press the Enter key, or press the Escape key to cancel.");
// The counterpart for the side page, given while m_sideCalculationActive is set.
const QString SideCalculationMessage = QStringLiteral(
    "Cannot show another tape while a side calculation is in progress.  Either END the calculation or CANCEL it.");

// Separate bits of m_enabledParts, so that one part can be cleared with &= ~bit while the others
// keep their state.
constexpr quint8 MemoryBit = 0x02;
constexpr quint8 SideBit = 0x04;
constexpr quint8 AuxBit = 0x08;

} // namespace

// For example, "Side Tape" in document 3 gives "tshSide_Tape3".
QString TDocumentPages::PageNameOf(const QString &tapeName, int documentNumber)
{
    QString name = tapeName;
    name.replace(u' ', u'_');
    return QStringLiteral("tsh") + name + QString::number(documentNumber);
}

// --- Visible page and current tape -------------------------------------------------------

void TDocumentPages::SetVisiblePageKind(TVisiblePage kind)
{
    // Stays null when the tape or table of the wanted kind does not exist, which the test after
    // the switch relies on.
    TCalculator *tape = nullptr;
    switch (kind) {
    case TVisiblePage::MainTape:
        tape = m_mainTape.get();
        break;
    case TVisiblePage::MemoryTape:
        tape = m_memoryTape.get();
        break;
    case TVisiblePage::SideTape:
        tape = m_sideTape.get();
        break;
    case TVisiblePage::AuxTape:
        tape = m_auxManager->CurrentAuxTape();
        break;
    case TVisiblePage::Table:
        // The table page shows no tape: commands act on the main tape.
        tape = m_tableManager->CurrentTable() ? m_mainTape.get() : nullptr;
        break;
    }
    // Kind and tape change together or not at all. Without this return m_currentTape could become
    // null, and the display operations below use it without a test.
    if (!tape)
        return;
    m_currentTape = tape;
    m_visiblePage = kind;
}

TResultsTable *TDocumentPages::TableOfGrid(const TZor_ExtStringGrid *grid) const
{
    // The manager leads from a table to its grid, so the way back tries the tables in turn.
    for (TResultsTable *table : m_tableManager->Tables())
        if (m_tableManager->GridOf(table) == grid)
            return table;
    return nullptr;
}

int TDocumentPages::GetPageCount() const
{
    // Counts as no pages while there is no page control, so callers can compare the number without
    // testing m_pages.
    return m_pages ? m_pages->PageCount() : 0;
}

int TDocumentPages::PageOfGrid(const TZor_ExtStringGrid *grid) const
{
    // The null test keeps a null grid from matching a page whose PageGrid is null, a case the page
    // handlers also allow for. A result of 0 or more also tells the caller that m_pages exists.
    if (!grid || !m_pages)
        return -1;
    for (int i = 0; i < m_pages->PageCount(); ++i)
        if (m_pages->PageGrid(i) == grid)
            return i;
    return -1;
}

void TDocumentPages::ShowTapePage(const TCalculator *tape)
{
    // A null tape becomes a null grid, for which PageOfGrid answers -1, so nothing happens.
    // ShowTapeByName can therefore pass on the result of FindTapeByName unchecked.
    ShowPageOfGrid(tape ? &tape->Grid() : nullptr);
}

void TDocumentPages::ShowPageOfGrid(const TZor_ExtStringGrid *grid)
{
    const int index = PageOfGrid(grid);
    if (index < 0)
        return;
    // The highlight goes off before the change; PagesChange puts it back with AdjustTabs(true).
    AdjustTabs(false);
    // When the page is already active the handler is called directly, so the current tape, the
    // page kind and the notification are brought up to date in both cases.
    if (m_pages->ActivePageIndex() == index)
        PagesChange();
    else
        m_pages->SetActivePageIndex(index); // runs the change handler
}

TCalculator *TDocumentPages::FindTapeByName(const QString &name) const
{
    // The three fixed names must match exactly, including case. A tape that is not enabled has an
    // empty unique_ptr, so its name gives nullptr like an unknown one.
    if (name == u"Tape")
        return m_mainTape.get();
    if (name == u"Memory")
        return m_memoryTape.get();
    if (name == u"Side Tape")
        return m_sideTape.get();
    if (name.startsWith(QStringLiteral("Aux ")))
        return m_auxManager->FindAuxTapeByName(name);
    return nullptr;
}

void TDocumentPages::ShowTapeByName(const QString &name)
{
    // Any name beginning with "Table " shows the current table.
    if (name.startsWith(QStringLiteral("Table "))) {
        ShowPageOfGrid(m_tableManager->GridOf(m_tableManager->CurrentTable()));
        return;
    }
    ShowTapePage(FindTapeByName(name));
}

void TDocumentPages::PagesChange()
{
    // While the document is being destroyed its tapes and grids may already be gone, so nothing is
    // followed or reported then.
    if (m_doc.m_destroying || !m_pages)
        return;
    AdjustTabs(true);
    const TZor_ExtStringGrid *grid = m_pages->PageGrid(m_pages->ActivePageIndex());
    if (!grid)
        return;
    // The owner of the page is found by comparing grid pointers: first the main, memory and side
    // grids, then the tables, then the auxiliary tapes. The tests for m_memoryTape and m_sideTape
    // also guard the calls made on those tapes inside the branches.
    if (grid == m_doc.m_mainGrid.get()) {
        SetVisiblePageKind(TVisiblePage::MainTape);
        m_mainTape->Focus().MakeFocusCellVisible();
    } else if (m_memoryTape && grid == m_doc.m_memoryGrid.get()) {
        SetVisiblePageKind(TVisiblePage::MemoryTape);
        m_memoryTape->Focus().MakeFocusCellVisible();
    } else if (m_sideTape && grid == m_doc.m_sideGrid.get()) {
        SetVisiblePageKind(TVisiblePage::SideTape);
        m_sideTape->Focus().MakeFocusCellVisible();
    } else if (TResultsTable *table = TableOfGrid(grid)) {
        // The table has to be selected first, because SetVisiblePageKind accepts the table kind
        // only with a current table, and GetVisibleGrid later asks the manager for the current
        // table's grid.
        m_tableManager->SelectCurrentTable(table->TableName);
        SetVisiblePageKind(TVisiblePage::Table);
    } else {
        for (TCalculator *tape : m_auxManager->Tapes()) {
            if (m_auxManager->GridOf(tape) != grid)
                continue;
            // Selecting comes before SetVisiblePageKind, which takes the manager's current
            // auxiliary tape as the new m_currentTape. In the other order the previously selected
            // auxiliary tape would become current while this one's page is showing.
            m_auxManager->SelectAuxTapeByName(tape->TapeName());
            SetVisiblePageKind(TVisiblePage::AuxTape);
            m_auxManager->MakeFocusCellsVisible();
            break;
        }
    }
    // Also sent when ShowPageOfGrid called this handler for a page that was already active, so
    // receivers cannot take it as proof of a different page.
    m_doc.Send(QStringLiteral("FileMgr_VisibleDocumentChanged"), nullptr);
}

bool TDocumentPages::PagesChanging()
{
    // With no page control, or during destruction, a change is allowed without looking at the
    // tapes.
    if (m_doc.m_destroying || !m_pages)
        return true;
    const TZor_ExtStringGrid *grid = m_pages->PageGrid(m_pages->ActivePageIndex());
    if (!grid)
        return true;
    QString refusal;
    // The flag alone does not refuse: the page being left must be the one that holds the recall or
    // the calculation. Ending code in TDocumentSide goes through ShowTapePage, which does not ask
    // here.
    if (m_memoryTape && grid == m_doc.m_memoryGrid.get() && m_memoryRecallActive)
        refusal = MemoryRecallMessage;
    else if (m_sideTape && grid == m_doc.m_sideGrid.get() && m_sideCalculationActive)
        refusal = SideCalculationMessage;
    if (!refusal.isEmpty()) {
        qvMsgSto::SetLastBeepMessage(refusal);
        qvCalObj::Beep();
        return false;
    }
    // Allowing the change already takes the highlight off the active tab, so a caller that gets
    // true should go on with the change; PagesChange then restores the highlight.
    AdjustTabs(false);
    return true;
}

void TDocumentPages::SelectNextPage(bool forward)
{
    const int count = GetPageCount();
    // With fewer than two pages there is nowhere to go, and count is not zero in the remainder
    // below.
    if (count < 2)
        return;
    const int active = m_pages->ActivePageIndex();
    // Going back adds count - 1 instead of subtracting 1, since the C++ remainder of a negative
    // number is negative. With 4 pages and page 0 active, forward gives (0 + 1) % 4 = 1 and back
    // gives (0 + 3) % 4 = 3. With no active page the first one is taken.
    const int next = active < 0 ? 0 : (active + (forward ? 1 : count - 1)) % count;
    // The handler is asked explicitly before the index is set, so a refusal leaves the active page
    // as it was.
    if (!PagesChanging())
        return;
    m_pages->SetActivePageIndex(next); // runs the change handler
}

void TDocumentPages::ToggleEnabledTapes()
{
    SelectNextPage(true);
}

void TDocumentPages::ToggleBackEnabledTapes()
{
    SelectNextPage(false);
}

QString TDocumentPages::GetVisiblePageName() const
{
    switch (m_visiblePage) {
    case TVisiblePage::MainTape:
    case TVisiblePage::MemoryTape:
    case TVisiblePage::SideTape:
        return m_currentTape ? m_currentTape->TapeName() : QString();
    case TVisiblePage::AuxTape:
        return m_auxManager->CurrentAuxTape() ? m_auxManager->CurrentAuxTape()->TapeName() : QString();
    // On the table page m_currentTape is the main tape, so the name has to come from the table
    // manager.
    case TVisiblePage::Table:
        return m_tableManager->GetCurrentTableName();
    }
    return QString();
}

TZor_ExtStringGrid *TDocumentPages::GetVisibleGrid() const
{
    // Goes by the page kind and not by m_currentTape, which on the table page is the main tape and
    // would give a grid that is not showing.
    switch (m_visiblePage) {
    case TVisiblePage::MainTape:
        return m_doc.m_mainGrid.get();
    case TVisiblePage::MemoryTape:
        return m_doc.m_memoryGrid.get();
    case TVisiblePage::SideTape:
        return m_doc.m_sideGrid.get();
    case TVisiblePage::AuxTape:
        return m_auxManager->GridOf(m_auxManager->CurrentAuxTape());
    case TVisiblePage::Table:
        return m_tableManager->GridOf(m_tableManager->CurrentTable());
    }
    return nullptr;
}

void TDocumentPages::SetFocusToVisibleDocument()
{
    // A null grid or a lack of pages gives -1, so the call below is reached only with an existing
    // page control.
    const int index = PageOfGrid(GetVisibleGrid());
    if (index >= 0)
        m_pages->FocusPageGrid(index);
}

int TDocumentPages::GetRequiredFileDisplayWidth() const
{
    // The difference between the control's width and its first page's width is the room the frame
    // takes. With a control of 620, a page of 600 and a widest tape of 450 the result is 620 + 450
    // - 600 = 470. The page control and its first page must exist when this is called.
    int widest = 0;
    for (const TCalculator *tape : m_tapes)
        widest = std::max(widest, tape->Layout().GetRequiredWidth());
    return m_pages->Width() + widest - m_pages->PageWidth(0);
}

// --- Tabs and pages --------------------------------------------------------------------------

void TDocumentPages::PostCheckHeight()
{
    const TOsMsgVariables in(TQvFile::UM_CheckHeight, 0, 0);
    m_doc.Send(QStringLiteral("FileMgr_PostMainFormWindowsMsg"), &in);
}

void TDocumentPages::AdjustTabs(bool highlight)
{
    if (!m_pages)
        return;
    // Passing between one page and two is what changes the tab row's height, so the height check
    // is posted at those two counts and not from three pages on. With no pages nothing is done.
    const int count = m_pages->PageCount();
    if (count == 1) {
        m_pages->SetTabSize(1, 1);
        m_pages->SetActiveTabHighlighted(false);
        PostCheckHeight();
    } else if (count >= 2) {
        m_pages->SetTabSize(0, 0);
        m_pages->SetActiveTabHighlighted(highlight);
        if (count == 2)
            PostCheckHeight();
    }
}

void TDocumentPages::RemovePageOfGrid(const TZor_ExtStringGrid *grid)
{
    const int index = PageOfGrid(grid);
    if (index < 0)
        return;
    // Read before the removal, because afterwards the same index may stand for another page.
    const bool active = index == m_pages->ActivePageIndex();
    m_pages->RemovePage(index);
    // The notice that the tabs are gone needs all of this: the removed page was not the active
    // one, exactly one page is left, the document is not being destroyed, and someone handles the
    // event.
    if (!active && !m_doc.m_destroying && m_pages->PageCount() == 1 && m_doc.m_managerMediator
        && m_doc.m_managerMediator->IsHandled(QStringLiteral("FileMgr_OnFilesDocTabsNotShowing")))
        m_doc.Send(QStringLiteral("FileMgr_OnFilesDocTabsNotShowing"), nullptr);
}

void TDocumentPages::AfterPageCountChange()
{
    m_doc.SetModified();
    AdjustTabs(true);
    // At two pages the tab row has its natural height instead of one pixel, which can push a focus
    // cell at the edge of a grid out of view.
    if (GetPageCount() == 2) {
        MakeFocusCellsVisible();
        PostCheckHeight();
    }
}

// --- Memory and side pages ---------------------------------------------------------------------

namespace {

// A new tape shows the columns the main tape shows.
void ShowMainTapeColumns(const TCalculator &main, TCalculator &tape, bool tableColumns)
{
    // Columns are switched on here and never off: a column the main tape hides keeps whatever
    // state the new tape began with. Callers that pass false for tableColumns deal with the table
    // columns themselves.
    for (const TTapeColumn kind : {TTapeColumn::Annotations, TTapeColumn::LineNumbers, TTapeColumn::Links,
                                   TTapeColumn::RunningTotal, TTapeColumn::TableColumns}) {
        if (kind == TTapeColumn::TableColumns && !tableColumns)
            continue;
        if (main.Layout().IsColumnKindShown(kind))
            tape.SettingChanges().ShowColumn(kind, true);
    }
}

// The memory and side tapes also take the main tape's separators.
void ShowMainTapeDisplay(const TCalculator &main, TCalculator &tape)
{
    ShowMainTapeColumns(main, tape, true);
    // A copy is changed and then handed over whole with AssignSettings. A separator ends up on
    // when either the new tape or the main tape has it on, so this never turns one off.
    TTapeSettings settings = tape.TapeSettings();
    settings.ThousandSeparators = settings.ThousandSeparators || main.TapeSettings().IsThousandSeparatorsShown();
    settings.ThousandthSeparators = settings.ThousandthSeparators || main.TapeSettings().IsThousandthSeparatorsShown();
    tape.AssignSettings(settings);
}

} // namespace

void TDocumentPages::EnableMemory(bool on)
{
    // Asking for the state that already holds does nothing; in particular it does not mark the
    // document as modified.
    if (on == (m_memoryTape != nullptr))
        return;
    if (on) {
        // The page comes first, since the tape it creates is dereferenced below. The recall and
        // the automatic annotation are held by the side part and not by the tape, so they are
        // reset for the new one.
        m_doc.CreateMemoryPage();
        m_doc.Side().EndMemoryRecall();
        m_doc.Side().SetAutoAnnotMemTotalState(false);
        ShowMainTapeDisplay(*m_mainTape, *m_memoryTape);
    } else {
        // The order matters. ForgetTape needs the pointer while it still identifies the tape, the
        // main page must be showing before the tape goes so that m_currentTape does not point at a
        // freed tape, and the hooks are undone while there is still a tape to undo them on.
        m_doc.Side().ForgetTape(m_memoryTape.get());
        if (m_visiblePage == TVisiblePage::MemoryTape || m_currentTape == m_memoryTape.get())
            ShowTapePage(m_mainTape.get());
        m_doc.Side().SetAutoAnnotMemTotalState(false);
        m_doc.UnwireHooks(*m_memoryTape);
        m_doc.FreeTape(m_memoryTape, m_doc.m_memoryGrid);
        m_enabledParts &= ~MemoryBit;
        // Runs after the tape is freed, so links and tables are settled against the tapes that
        // remain.
        TidyAfterTapeGone();
    }
    AfterPageCountChange();
}

void TDocumentPages::EnableSideTape(bool on)
{
    // As in EnableMemory, an unchanged state returns before the document is marked as modified.
    if (on == (m_sideTape != nullptr))
        return;
    if (on) {
        m_doc.CreateSidePage();
        m_doc.Side().EndSideCalculation();
        // The new tape's series and its default alike, so that the lines,
        // the decimal places shown and the file agree.
        m_sideTape->SetDecimalPlaces(m_mainTape->CurrentDecimalPlacesOrDefault());
        ShowMainTapeDisplay(*m_mainTape, *m_sideTape);
    } else {
        // Ends a running side calculation and drops the copy-to-side lock before the tape is
        // freed. The steps below keep the order explained in EnableMemory.
        m_doc.Side().ForgetTape(m_sideTape.get());
        if (m_visiblePage == TVisiblePage::SideTape || m_currentTape == m_sideTape.get())
            ShowTapePage(m_mainTape.get());
        m_doc.UnwireHooks(*m_sideTape);
        m_doc.FreeTape(m_sideTape, m_doc.m_sideGrid);
        m_enabledParts &= ~SideBit;
        TidyAfterTapeGone();
    }
    AfterPageCountChange();
}

// --- Auxiliary pages ------------------------------------------------------------------------------

QString TDocumentPages::AddAuxTapePage(const QString &name, QString *error)
{
    // This method neither shows the page nor marks the document as modified. EnableNewAuxTape does
    // both itself, while ApplyShutdownConfig adds several pages without bringing them to the
    // front.
    TCalculator *tape = m_doc.CreateAuxTape(name, error);
    if (!tape)
        return QString();
    // The name is read back from the tape, because the caller may have passed an empty one and
    // left the choice to CreateAuxTape.
    m_pages->AddPage(PageNameOf(tape->TapeName(), m_doc.m_documentNumber), tape->TapeName(), &tape->Grid());
    m_enabledParts |= AuxBit;
    // The table columns are held back here and added after the settings have been assigned.
    ShowMainTapeColumns(*m_mainTape, *tape, false);
    TTapeSettings settings = tape->TapeSettings();
    // Unlike the memory and side tapes, which combine their own setting with the main tape's, an
    // auxiliary tape takes these values as they are, off as well as on.
    settings.ThousandSeparators = m_doc.Relays().GetShowingThousandSeparator();
    settings.ThousandthSeparators = m_doc.Relays().GetShowingThousandthSeparator();
    tape->AssignSettings(settings);
    if (m_mainTape->Layout().IsTableColumnsShown())
        tape->SettingChanges().ShowColumn(TTapeColumn::TableColumns, true);
    return tape->TapeName();
}

QString TDocumentPages::EnableNewAuxTape(QString *error)
{
    // When no tape can be added, the check of an empty name supplies the reason. The caller may
    // pass no error string, hence the test.
    if (!m_auxManager->CanAddAuxTape()) {
        if (error)
            *error = m_auxManager->CheckNewAuxTapeName(QString());
        return QString();
    }
    const QString name = AddAuxTapePage(QString(), error);
    if (!name.isEmpty()) {
        m_auxManager->SelectAuxTapeByName(name);
        // Leads to PagesChange, which adjusts the tabs, so after adding a tape only the focus
        // cells and the height remain to be dealt with below.
        ShowTapePage(m_auxManager->FindAuxTapeByName(name));
    }
    m_doc.SetModified();
    if (GetPageCount() == 2) {
        MakeFocusCellsVisible();
        PostCheckHeight();
    }
    return name;
}

void TDocumentPages::DisableAuxTape(const QString &name)
{
    TCalculator *tape = m_auxManager->FindAuxTapeByName(name);
    if (!tape)
        return;
    // Fetched while the tape still exists, as the page is looked up by this grid further down.
    TZor_ExtStringGrid *grid = m_auxManager->GridOf(tape);
    // A side calculation or memory recall that began here ends with it.
    m_doc.Side().ForgetTape(tape);
    // Leaves the tape if its page is active or it is still current, so that m_currentTape does not
    // point at the tape deleted below.
    if (PageOfGrid(grid) == m_pages->ActivePageIndex() || m_currentTape == tape)
        ShowTapePage(m_mainTape.get());
    // Taken from the list before the deletion, because loops such as MakeFocusCellsVisible
    // dereference every pointer in it.
    std::erase(m_tapes, tape);
    m_doc.UnwireHooks(*tape);
    // The page goes before the grid it shows.
    RemovePageOfGrid(grid);
    m_auxManager->DeleteAuxTape(tape);
    // The bit stands for the auxiliary tapes together, so it stays set until the last one is gone.
    if (m_auxManager->GetAuxTapeCount() == 0)
        m_enabledParts &= ~AuxBit;
    TidyAfterTapeGone();
    m_doc.SetModified();
    AdjustTabs(true);
}

void TDocumentPages::TidyAfterTapeGone()
{
    // Broken links are cleared before the annotations are refreshed, so the refresh works from the
    // links that are left.
    m_linkManager->ClearBrokenLinks();
    m_linkManager->RefreshLinkAnnotations();
    if (m_doc.States().AreTablesEnabled())
        m_tableManager->SyncWithTapes();
}

void TDocumentPages::DisableAllAuxTapes()
{
    // The ids are held in a string of their own, because the loop removes the tapes they were
    // listed from.
    const QString ids = m_auxManager->GetUsedAuxTapeIds();
    for (const QChar id : ids)
        DisableAuxTape(TAuxiliaryCalculatorManager::GetAuxTapeNameForId(id));
}

// --- Display operations ---------------------------------------------------------------------------------

// The tape list holds the main, memory, side and auxiliary tapes.
void TDocumentPages::MakeFocusCellsVisible()
{
    for (TCalculator *tape : m_tapes)
        tape->Focus().MakeFocusCellVisible();
}

void TDocumentPages::RevealVisibleFocusCell()
{
    switch (m_visiblePage) {
    case TVisiblePage::AuxTape:
        m_auxManager->MakeFocusCellsVisible();
        break;
    // Nothing to do for a table: m_currentTape is then the main tape, whose page is not showing.
    case TVisiblePage::Table:
        break;
    default:
        m_currentTape->Focus().MakeFocusCellVisible();
        break;
    }
}

void TDocumentPages::ResetInplaceEditors()
{
    for (TCalculator *tape : m_tapes)
        tape->Editor().ResetInplaceEditor();
}

void TDocumentPages::ResetCurrCalcInplaceEditor()
{
    // On the table page the open editor belongs to the table, while m_currentTape would lead to
    // the main tape's editor.
    if (m_visiblePage == TVisiblePage::Table)
        m_tableManager->ResetInplaceEditor();
    else
        m_currentTape->Editor().ResetInplaceEditor();
}

void TDocumentPages::DoBeforeStayOnTopChange()
{
    m_tableManager->DoBeforeStayOnTopChange();
    // Saved here and restored by DoAfterStayOnTopChange on whatever m_currentTape is by then, so
    // the current tape must stay the same between the two calls.
    m_currentTape->Editor().SaveInplaceEditor();
}

void TDocumentPages::DoAfterStayOnTopChange()
{
    m_tableManager->DoAfterStayOnTopChange();
    m_currentTape->Editor().RestoreInplaceEditor();
    AdjustTabs(true);
}

void TDocumentPages::EnsureSelectedTapeCellIsVisible()
{
    // Scrolling comes first, so that the editor is reset with the cell at its final position.
    m_currentTape->Focus().MakeFocusCellVisible();
    m_currentTape->Editor().ResetInplaceEditor();
}

int TDocumentPages::GetCurrentTapeTopRowNum() const
{
    return m_currentTape->Grid().TopRow();
}

void TDocumentPages::SetCurrentTapeTopRowNum(int row)
{
    m_currentTape->Grid().SetTopRow(row);
}

int TDocumentPages::GetCurrCalcGridsClientHeight() const
{
    return m_currentTape->Grid().ClientHeight();
}

bool TDocumentPages::IsVisibleDocSelectedCellVisible() const
{
    const TZor_ExtStringGrid *grid = GetVisibleGrid();
    // An empty rectangle means that the cell is scrolled out of view. With no visible grid the
    // answer is false as well.
    return grid && !grid->CellRect(grid->Col(), grid->Row()).isEmpty();
}

void TDocumentPages::OnVisibleClientAreaHeightChanged()
{
    if (IsVisibleDocSelectedCellVisible())
        ResetCurrCalcInplaceEditor();
}

namespace {

bool HasOnePixelTooMany(const TZor_ExtStringGrid &grid)
{
    // Adds up each row's height with its grid line. One fixed row of 20 + 1 and ten rows of 18 + 1
    // make 211, so a client height of 210 gives true, while 209 or 211 gives false.
    int height = 0;
    for (int row = 0; row < grid.FixedRows() && row < grid.RowCount(); ++row)
        height += grid.RowHeights(row) + grid.HorzLineWidth(true);
    // Capped at the row count: with top row 5, 10 visible rows and 12 rows in all, the loop ends
    // after row 11.
    const int last = std::min(grid.RowCount(), grid.TopRow() + grid.VisibleRowCount());
    for (int row = grid.TopRow(); row < last; ++row)
        height += grid.RowHeights(row) + grid.HorzLineWidth(false);
    return height == grid.ClientHeight() + 1;
}

} // namespace

bool TDocumentPages::IsGridIPEBugHeight() const
{
    return std::any_of(m_tapes.begin(), m_tapes.end(),
                       [](const TCalculator *tape) { return HasOnePixelTooMany(tape->Grid()); });
}

// --- Columns of every tape and the set-up of the previous run -----------------------------------------

void TDocumentPages::ShowColumnInAllTapes(TTapeColumn kind, bool shown, const QString &stateEvent)
{
    for (TCalculator *tape : m_tapes)
        tape->SettingChanges().ShowColumn(kind, shown);
    // Reports the state read back from the main tape after the change, not the value asked for.
    const TMedBoolean state(m_mainTape->Layout().IsColumnKindShown(kind));
    m_doc.Send(stateEvent, &state);
    m_doc.SendTapeLineNum(*m_currentTape, m_currentTape->CurrentLineNumber());
}

void TDocumentPages::EnableAnnots(bool shown)
{
    ShowColumnInAllTapes(TTapeColumn::Annotations, shown, QStringLiteral("FileMgr_ShowAnnotationsState"));
}

void TDocumentPages::ShowLineNums(bool shown)
{
    ShowColumnInAllTapes(TTapeColumn::LineNumbers, shown, QStringLiteral("FileMgr_ShowLineNumbersState"));
}

void TDocumentPages::ShowLinks(bool shown)
{
    const TTapeLayout &main = m_mainTape->Layout();
    // Read before anything is changed. With neither column showing, ShowLinks(true) turns on the
    // line numbers and then the links; with line numbers already showing, the links alone are
    // switched.
    if (!main.IsLineNumbersShown() && !main.IsLinksShown())
        ShowLineNums(shown);
    ShowColumnInAllTapes(TTapeColumn::Links, shown, QStringLiteral("FileMgr_ShowLinksState"));
}

void TDocumentPages::ShowRunningTotal(bool shown)
{
    ShowColumnInAllTapes(TTapeColumn::RunningTotal, shown, QStringLiteral("FileMgr_ShowRunningTotalState"));
}

void TDocumentPages::ShowTableCols(bool shown)
{
    ShowColumnInAllTapes(TTapeColumn::TableColumns, shown, QStringLiteral("FileMgr_ShowTableColumnsState"));
}

void TDocumentPages::ApplyShutdownConfig(const TFileShutdownConfig &config)
{
    // Pages come before columns, because ShowColumnInAllTapes reaches the tapes that are in the
    // list at that moment.
    EnableMemory(config.MemoryEnabled);
    EnableSideTape(config.SideTapeEnabled);
    for (const QChar id : config.AuxTapeIds) {
        const QString name = TAuxiliaryCalculatorManager::GetAuxTapeNameForId(id);
        // Ids without a name and tapes that already exist are passed over, so applying the same
        // configuration again adds no second page.
        if (!name.isEmpty() && !m_auxManager->FindAuxTapeByName(name))
            AddAuxTapePage(name);
    }
    for (const QChar id : config.TableIds) {
        const QString name = m_tableManager->GetTableNameForId(id);
        if (name.isEmpty() || m_tableManager->FindTableByName(name))
            continue;
        // Each table that was added becomes the current one, so the last one added stays selected.
        if (!m_doc.Table().AddTablePage(name).isEmpty())
            m_tableManager->SelectCurrentTable(name);
    }
    EnableAnnots(config.AnnotationsEnabled);
    ShowLineNums(config.ShowingLineNumbers);
    ShowLinks(config.ShowingLinks);
    ShowRunningTotal(config.ShowingRunningTotal);
    ShowTableCols(config.ShowingTableColumns);
    // AddAuxTapePage leaves the tabs alone, so they are brought in line with the final number of
    // pages here.
    AdjustTabs(true);
}
