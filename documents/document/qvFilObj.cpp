/*
 * Builds, wires and tears down one open document: its tapes, the grids they write on, the managers
 * that link them and the pages that show them. The constructor creates the managers first, then
 * the page control and main tape, and finally starts a blank document or reads the file. Tapes
 * report changes through hooks set in WireHooks, which either call a manager or send a notice to
 * the open-documents manager. m_tapes lists the tapes without owning them, and m_currentTape picks
 * the one whose values the notices carry. Hooks capture the document, so they have to be cleared
 * before managers or tapes are freed.
 */
#include "qvFilObj.h"
#include "LineGroupManager.h"

#include "DocumentFileModel.h"
#include "qvAuxMgr.h"
#include "qvCalObj.h"
#include "qvCpyMgr.h"
#include "qvLnkMgr.h"
#include "qvMemObj.h"
#include "qvSidObj.h"
#include "qvPLDOb.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qvTotMgr.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"
#include "qxPLObj.h"
#include "tRptProp.h"

#include <QRegularExpression>

namespace {

// Units are set ahead of the margins so that the 1.0 figures are given in inches. The constructor
// calls this for both reports before ApplyPageLayoutDefaults, so these margins stand when no
// defaults object is supplied.
void SetInchMargins(TZor_ReportProperties &report)
{
    report.SetUnits(TPrintUnits::Inches);
    report.SetLeftMargin(1.0L);
    report.SetRightMargin(1.0L);
    report.SetTopMargin(1.0L);
    report.SetBottomMargin(1.0L);
}

} // namespace

// The collaborators are made in the initializer list because the body already calls Relays() in
// its first statement and PageSet() before it ends. They receive the document while the managers,
// pages and tapes are still null pointers.
TQvFile::TQvFile(IPageHost &pageHost, TStMediator *managerMediator, int documentNumber, const QString &fileName,
                 std::shared_ptr<ITextMetrics> metrics)
    : m_managerMediator(managerMediator), m_pageHost(pageHost), m_documentNumber(documentNumber),
      m_fileName(fileName), m_metrics(std::move(metrics)), m_relays(std::make_unique<TDocumentRelays>(*this)),
      m_fileIO(std::make_unique<TDocumentFileIO>(*this)), m_pageSet(std::make_unique<TDocumentPages>(*this)),
      m_table(std::make_unique<TDocumentTable>(*this)), m_side(std::make_unique<TDocumentSide>(*this)),
      m_commands(std::make_unique<TDocumentCommands>(*this)), m_states(std::make_unique<TDocumentStates>(*this))
{
    // Read before any tape or table is set up, since ApplyNewTapeSettings and TableRoundingMethod
    // take their value from this member.
    m_roundingMethod = Relays().GetStartupRoundingMethod();
    Relays().RegisterFileObjEvents();

    m_tapeReport = std::make_unique<TZor_ReportProperties>();
    m_tableReport = std::make_unique<TZor_ReportProperties>();
    SetInchMargins(*m_tapeReport);
    SetInchMargins(*m_tableReport);

    // The managers get functions rather than pointers because the tapes do not exist yet: the main
    // tape is made further down, and the memory and side tapes only when their pages are created.
    // Each call reads the owning pointer afresh, so it gives nullptr before the tape is made and
    // after it is freed.
    const TDocumentTapes tapes{
        [this] { return m_auxManager.get(); },
        [this] { return m_mainTape.get(); },
        [this] { return m_memoryTape.get(); },
        [this] { return m_sideTape.get(); },
    };
    m_pageLayout = std::make_unique<TTapePageLayout>(&m_mediator);
    m_totalManager = std::make_unique<TTotalManager>(&m_mediator);
    m_linkManager = std::make_unique<TLinkManager>(&m_mediator, tapes);
    m_copyManager = std::make_unique<TCopyManager>(&m_mediator);
    m_auxManager = std::make_unique<TAuxiliaryCalculatorManager>(&m_mediator);

    // The two creation display states are given to the manager here because ApplyNewTapeSettings
    // leaves them out for auxiliary tapes.
    m_auxManager->SetGrandTotalCreationDisplayState(Relays().GetGrandTotalCreationDisplayState());
    m_auxManager->SetBoldTotalLines(Relays().GetTapeScreenTLFontStyleAdjust());
    TTapeColorScheme scheme;
    Relays().GetTapeScreenColorScheme(scheme);
    m_auxManager->SetColorScheme(scheme);
    m_auxManager->SetGroupTotalCreationDisplayState(Relays().GetGroupTotalCreationDisplayState());

    m_tableManager = std::make_unique<TTableManager>(&m_mediator, tapes);
    // Both table callbacks capture the document and pass the table's new state on as a notice;
    // Send drops it when nobody handles the event.
    m_tableManager->OnColumnTotalStateChanged = [this](TTableManager &, bool shown) {
        const TMedBoolean in(shown);
        Send(QStringLiteral("FileMgr_ShowTableColTotalState"), &in);
    };
    m_tableManager->OnColumnDecimalsChanged = [this](TTableManager &, int decimals, bool ownDecimals) {
        TMedTableColDecimalPlacesState in;
        in.DecimalPlaces = decimals;
        in.SetByUser = ownDecimals;
        Send(QStringLiteral("FileMgr_ShowTableDecimalPlacesValue"), &in);
    };
    {
        TTapeColorScheme tableScheme;
        Relays().GetTapeScreenColorScheme(tableScheme);
        // The relay fills the font it is given, so starting from the table's present font keeps
        // whatever the relay leaves untouched.
        QFont font = m_tableManager->TableFont();
        Relays().GetTapeScreenFont(font);
        ApplyTableColors(tableScheme, font);
        m_tableManager->SetThousandSeparators(Relays().GetShowingThousandSeparator());
        m_tableManager->SetThousandthSeparators(Relays().GetShowingThousandthSeparator());
        m_tableManager->SetRoundingMethod(TableRoundingMethod(m_roundingMethod));
    }

    // The document number makes the control and page names distinct between documents: number 3
    // gives "pgeFile3" here and "tshTape30" for its main page below.
    m_pages = m_pageHost.CreatePageControl(QStringLiteral("pgeFile") + QString::number(m_documentNumber));
    m_pages->SetOnChange([this] { PageSet().PagesChange(); });
    m_pages->SetOnChanging([this] { return PageSet().PagesChanging(); });

    m_mainGrid = std::make_unique<TZor_ExtStringGrid>(m_metrics);
    m_mainTape = CreateTape(TTapeKind::Main, *m_mainGrid);
    // Has to be set before the trigonometric units are read through it just below, and before a
    // page change can run PagesChange.
    m_currentTape = m_mainTape.get();
    m_pages->AddPage(QStringLiteral("tshTape") + QString::number(m_documentNumber) + QString::number(0),
                     QStringLiteral("Tape"), m_mainGrid.get());

    PageSet().SetVisiblePageKind(TVisiblePage::MainTape);
    const TMedChar units(m_currentTape->TapeSettings().GetDefaultTrigUnits());
    Send(QStringLiteral("FileMgr_ShowTrigUnits"), &units);
    m_pages->SetActivePageIndex(0);
    PageSet().AdjustTabs(true);
    ApplyPageLayoutDefaults();

    // Comes last because both branches need a finished document: NewDocument works on the main
    // tape, and LoadFromFile reaches the tapes, managers and pages through the document. Only the
    // load stores a result in m_initialRead; an untitled document keeps the default one.
    m_untitled = IsUntitledCaption(m_fileName);
    if (m_untitled)
        NewDocument(*m_mainTape);
    else
        m_initialRead = FileIO().LoadFromFile(m_fileName);
}

// Takes the document apart from the outside in: handlers and hooks first, then pages, then the
// tapes and grids behind them. Changing the order can leave a page showing a freed grid or a hook
// calling a freed manager.
TQvFile::~TQvFile()
{
    // Removing the pages below must not run the page handlers on freed
    // tapes: they are detached first.
    m_destroying = true;
    if (m_pages) {
        m_pages->SetOnChange(nullptr);
        m_pages->SetOnChanging(nullptr);
    }
    // No hook may reach a manager or tape freed before the tape itself.
    for (TCalculator *tape : m_tapes)
        UnwireHooks(*tape);
    // A page goes before the grid it shows.
    for (TResultsTable *table : m_tableManager->Tables())
        PageSet().RemovePageOfGrid(m_tableManager->GridOf(table));
    // Goes while the tapes still exist, as it was built with functions that reach them; its two
    // callbacks go with it.
    m_tableManager.reset();
    for (TCalculator *tape : m_auxManager->Tapes()) {
        // m_tapes holds plain pointers, so each auxiliary tape leaves the list, and its page
        // leaves the control, before the manager is freed.
        std::erase(m_tapes, tape);
        PageSet().RemovePageOfGrid(m_auxManager->GridOf(tape));
    }
    m_auxManager.reset();
    FreeTape(m_memoryTape, m_memoryGrid);
    FreeTape(m_sideTape, m_sideGrid);
    // Cleared before the main tape is freed, so that the pointer is not left aimed at a deleted
    // tape, whichever tape was current.
    m_currentTape = nullptr;
    FreeTape(m_mainTape, m_mainGrid);
    m_pages.reset();
    m_copyManager.reset();
    m_linkManager.reset();
    m_totalManager.reset();
    m_tapes.clear();
    m_lineGroupTapes.clear();
    m_pageLayout.reset();
    m_tapeReport.reset();
    m_tableReport.reset();
    // The document's events stay registered until the tapes and managers that share its mediator
    // are gone.
    Relays().UnregisterFileObjEvents();
}

// Drops the tape from m_tapes and removes its page, then frees the tape before the grid, because
// the tape was constructed on a reference to that grid. When the tape was never made, both resets
// do nothing, so the destructor can call this for disabled memory and side tapes.
void TQvFile::FreeTape(std::unique_ptr<TCalculator> &tape, std::unique_ptr<TZor_ExtStringGrid> &grid)
{
    if (tape) {
        std::erase(m_tapes, tape.get());
        PageSet().RemovePageOfGrid(grid.get());
    }
    tape.reset();
    grid.reset();
}

// Passes no output record, so a notice cannot bring an answer back; Ask is the counterpart for
// requests. Without a manager mediator, or without a handler for the event, the notice is dropped
// silently.
void TQvFile::Send(const QString &event, const TMedParam *in) const
{
    if (m_managerMediator && m_managerMediator->IsHandled(event))
        m_managerMediator->Handle(event, in, nullptr);
}

QString TQvFile::ClipboardId() const
{
    return m_linkManager->GetCurrentSessionId();
}

// --- Tapes -----------------------------------------------------------------------------

void TQvFile::PrepareTapeGrid(TZor_ExtStringGrid &grid)
{
    // The flags are added to the grid's present options, so those it already has stay on.
    grid.SetOptions(grid.Options() | goDrawFocusSelected | goRowSizing | goColSizing | goEditing | goTabs |
                    goAlwaysShowEditor | goThumbTracking);
    // Bold is set on the grid's own font because CreateTape and CreateAuxTape start from that font
    // when they ask the relay for the tape screen font.
    QFont gridFont = grid.Font();
    gridFont.setBold(true);
    grid.SetFont(gridFont);
}

// Changes a copy of the tape's settings and assigns it back in one step, so fields not named here
// keep the values the tape was made with.
void TQvFile::ApplyNewTapeSettings(TCalculator &tape, TTapeKind kind)
{
    TTapeSettings settings = tape.TapeSettings();
    settings.RoundingMethod = m_roundingMethod;
    if (kind != TTapeKind::Memory) {
        // Only the low byte counts: 0x0102 is looked up as 2. A number that matches no option
        // leaves the tape's own option in place, and the memory tape is not given the default at
        // all.
        if (const auto option = DataEntryOptionOfNumber(Relays().GetDefaultDataEntryOption() & 0xFF))
            settings.DataEntryOption = *option;
    }
    settings.ShowGrandTotalItemCount = Relays().GetShowGrandTotalItemCount();
    settings.ShowGroupTotalItemCount = Relays().GetShowGroupTotalItemCount();
    settings.ShowSeriesTotalItemCount = Relays().GetShowSeriesTotalItemCount();
    settings.AddingMachineCents = Relays().GetAddingMachineCentsMode();
    settings.AKeyIsPlusKey = Relays().GetAkeyIsPluskeyOption();
    settings.ThousandSeparators = Relays().GetShowingThousandSeparator();
    settings.ThousandthSeparators = Relays().GetShowingThousandthSeparator();
    settings.TotalLineFontStyle = Relays().GetTapeScreenTLFontStyleAdjust();
    settings.AutoIncreaseDecimalPlaces = Relays().GetAutoIncreaseDecimalPlacesOption();
    settings.AutoSetTotalType = Relays().GetAutoSetTotalTypeOption();
    // Auxiliary tapes are left out because their creation display states are set on the
    // auxiliary-tape manager, in the constructor and in ApplyGenlOptions.
    if (kind != TTapeKind::Aux) {
        settings.GrandTotalCreationMode = Relays().GetGrandTotalCreationDisplayState();
        settings.GroupTotalCreationMode = Relays().GetGroupTotalCreationDisplayState();
    }
    tape.AssignSettings(settings);
}

// Returns a tape that is already listed in m_tapes and wired. The caller takes ownership and has
// to keep the grid alive longer than the tape; FreeTape undoes both the listing and the ownership.
// Adding a page is left to the caller.
std::unique_ptr<TCalculator> TQvFile::CreateTape(TTapeKind kind, TZor_ExtStringGrid &grid)
{
    PrepareTapeGrid(grid);
    std::unique_ptr<TCalculator> tape;
    if (kind == TTapeKind::Memory)
        tape = std::make_unique<TCalculatorMemory>(grid, &m_mediator);
    else if (kind == TTapeKind::Side)
        tape = std::make_unique<TSideCalculator>(grid, &m_mediator);
    else
        tape = std::make_unique<TCalculator>(grid, &m_mediator);
    // A plain pointer without ownership; it has to be erased before the tape is freed, or loops
    // such as IsModified would follow a dangling pointer.
    m_tapes.push_back(tape.get());
    ApplyNewTapeSettings(*tape, kind);
    WireHooks(*tape, kind);

    switch (kind) {
    case TTapeKind::Main:
        tape->SetTapeName(QStringLiteral("Tape"));
        tape->SetTapeLetter(u't');
        break;
    case TTapeKind::Aux:
        break;
    case TTapeKind::Memory:
        tape->SetTapeName(QStringLiteral("Memory"));
        tape->SetTapeLetter(u'm');
        break;
    case TTapeKind::Side:
        tape->SetTapeName(QStringLiteral("Side Tape"));
        tape->SetTapeLetter(u's');
        break;
    }
    // IsTapeEmpty compares the page heading and title with these same defaults, which is how a
    // tape with nothing typed on it still counts as empty.
    tape->SetDefaultPageHeader(Relays().FetchDefaultTapePageHeader());
    tape->SetDefaultTitle(Relays().FetchDefaultTapeTitle());
    tape->AssignNoteLines({});
    // The tape's own font operation measures its rows and columns by it.
    QFont font = grid.Font();
    Relays().GetTapeScreenFont(font);
    tape->SetTapeFont(font);
    TTapeColorScheme scheme;
    Relays().GetTapeScreenColorScheme(scheme);
    tape->SetColorScheme(scheme);
    tape->SetDefaultDecimalPlaces(Relays().FetchStartupDecimalPlaces());
    tape->SetDefaultTrigUnits(Relays().FetchDefaultTrigUnits());
    return tape;
}

// Unlike CreateTape, hands the grid to the auxiliary-tape manager and gets back a plain pointer,
// so the tape is not the caller's to delete. On refusal it returns before the tape list is
// touched. It adds no page itself.
TCalculator *TQvFile::CreateAuxTape(const QString &name, QString *error)
{
    auto grid = std::make_unique<TZor_ExtStringGrid>(m_metrics);
    PrepareTapeGrid(*grid);
    // Taken before the move, which leaves the unique_ptr empty; the font is read through this
    // reference afterwards.
    TZor_ExtStringGrid &tapeGrid = *grid;
    TCalculator *tape = name.isEmpty() ? m_auxManager->AddNewAuxTape(std::move(grid), error)
                                       : m_auxManager->AddAuxTapeByName(name, std::move(grid), error);
    if (!tape)
        return nullptr;
    m_tapes.push_back(tape);
    QFont font = tapeGrid.Font();
    Relays().GetTapeScreenFont(font);
    tape->SetTapeFont(font);
    // Fills the tape's own colour scheme in place, so no separate SetColorScheme call follows.
    Relays().GetTapeScreenColorScheme(tape->ColorScheme());
    ApplyNewTapeSettings(*tape, TTapeKind::Aux);
    tape->SetDefaultDecimalPlaces(Relays().FetchStartupDecimalPlaces());
    tape->SetDefaultTrigUnits(Relays().FetchDefaultTrigUnits());
    // Replaces the separators that ApplyNewTapeSettings took from the general settings with what
    // the main tape shows. If the general setting has thousand separators on but this document's
    // main tape has them off, the new tape has them off too.
    TTapeSettings settings = tape->TapeSettings();
    settings.ThousandSeparators = m_mainTape->TapeSettings().IsThousandSeparatorsShown();
    settings.ThousandthSeparators = m_mainTape->TapeSettings().IsThousandthSeparatorsShown();
    tape->AssignSettings(settings);
    // Wired after the set-up, so the changes made above do not run these hooks.
    WireHooks(*tape, TTapeKind::Aux);
    return tape;
}

// Connects a tape's events to the document. Some hooks act on the tape that fired them; others
// ignore it and report the value of m_currentTape, since the main window shows the current tape.
// Each lambda captures the document, so a hook added here needs a matching line in UnwireHooks.
void TQvFile::WireHooks(TCalculator &tape, TTapeKind kind)
{
    const bool memory = kind == TTapeKind::Memory;
    // The memory tape gets no data entry, entry-completed or link-destination hook.
    if (!memory) {
        tape.Hooks().OnDataEntryOptionChanged = [this](TCalculator &) {
            const TMedInteger in(DataEntryOptionNumber(m_currentTape->TapeSettings().GetDataEntryOption()));
            Send(QStringLiteral("FileMgr_ShowTapeDataEntryOptionValue"), &in);
        };
        // Entries on the side tape go to a handler of their own; main and auxiliary tapes share
        // the other.
        if (kind == TTapeKind::Side)
            tape.Hooks().OnEntryCompleted = [this](TCalculator &sender) { Side().OnSideEntryCompleted(sender); };
        else
            tape.Hooks().OnEntryCompleted = [this](TCalculator &sender) { Side().OnEntryCompleted(sender); };
        tape.Hooks().OnLinkDestinationChanged = [this](TCalculator &sender, int row) {
            m_linkManager->RefreshLinkDestination(sender, row);
        };
    }
    // Sends the current tape's decimal places even when another tape fired the hook, so the
    // display does not switch to a tape that is not current.
    tape.Hooks().OnDecimalPlacesChanged = [this](TCalculator &) {
        const TMedInteger in(m_currentTape->CurrentSeriesDecimalPlaces());
        Send(QStringLiteral("FileMgr_ShowTapeDecimalPlacesValue"), &in);
    };
    tape.Hooks().OnGetPendingLinkCount = [this] { return m_linkManager->GetPendingLinkSourceCount(); };
    tape.Hooks().OnGetLinkSourceCount = [this] { return m_linkManager->CountLinkSources(); };
    // The largest column number a line may name: the maximum of data
    // columns and the table's line-number and annotation columns.
    tape.Hooks().OnGetMaxTableDataColumns = [this] { return m_tableManager->GetMaxColumnNumber(); };
    tape.Hooks().OnIsAuxTapeIdUsed = [this](QChar letter) { return m_auxManager->IsTapeIdInUse(letter); };
    tape.Hooks().OnLineGroupsPending = [this](TCalculator &) { RecalcMarkedLineGroups(); };
    tape.Hooks().OnLinkSourcesChanged = [this](TCalculator &) { m_linkManager->ProcessPendingLinkSources(); };
    tape.Hooks().OnTotalsChanged = [this](TCalculator &) { m_totalManager->RecalculateChangedTotals(); };
    // Only notes the letter. The work waits for OnLineGroupsPending, which recalculates the noted
    // letters together, so several changes to one tape add a single entry.
    tape.Hooks().OnLineGroupRecalcNeeded = [this](QChar letter, int) { MarkLineGroupTape(letter); };
    tape.Hooks().OnLinkSourceAnnotationEdited = [this](const QString &command) {
        m_linkManager->SourceAnnotationChanged(command);
    };
    // Queues the command only; OnLinkSourcesChanged is the hook that has the link manager process
    // what is pending.
    tape.Hooks().OnLinkSourceChangeQueued = [this](const QString &command) { m_linkManager->QueueLinkSource(command); };
    tape.Hooks().OnAnnotationEdited = [this](TCalculator &sender, int row) {
        m_tableManager->SetColumnHeadingFromAnnotation(sender, row);
    };
    tape.Hooks().OnTableColumnCellEdited = [this](TCalculator &sender, int row) {
        m_tableManager->TapeTableColumnCellEdited(sender, row);
    };
    tape.Hooks().OnLineCountChanged = [this](TCalculator &) {
        const TMedInteger in(m_currentTape->Rows().LineCount());
        Send(QStringLiteral("FileMgr_ShowTapeLineCount"), &in);
    };
    tape.Hooks().OnLineNumberChanged = [this](TCalculator &sender, int lineNumber) { SendTapeLineNum(sender, lineNumber); };
    tape.Hooks().OnTotalTypeChanged = [this](TCalculator &) {
        const TMedString in(m_currentTape->CurrentSeriesTotalType());
        Send(QStringLiteral("FileMgr_ShowTapeTotalType"), &in);
    };
    tape.Hooks().OnTrigUnitsChanged = [this](TCalculator &sender) {
        if (&sender != m_currentTape)
            return;
        QChar units = m_currentTape->CurrentTrigUnitsChar();
        // A blank means the tape has no current units to show, so the default is sent instead:
        // with ' ' current and 'R' as default, the notice carries 'R'.
        if (units == u' ')
            units = m_currentTape->TapeSettings().GetDefaultTrigUnits();
        const TMedChar in(units);
        Send(QStringLiteral("FileMgr_ShowTrigUnits"), &in);
    };
    tape.Hooks().OnLinkAnnotationsChanged = [this](TCalculator &) { m_linkManager->RefreshLinkAnnotations(); };
    tape.Hooks().OnRefreshLinkDestinations = [this](TCalculator &sender, int firstEntryRow) {
        m_linkManager->RefreshSeriesLinkDestinations(sender, firstEntryRow);
    };
    if (kind == TTapeKind::Memory || kind == TTapeKind::Side) {
        const QString event =
            memory ? QStringLiteral("FileMgr_ShowMemoryTotal") : QStringLiteral("FileMgr_ShowSideTapeTotal");
        // The event name is captured by value because the local string is gone by the time the
        // hook runs. Main and auxiliary tapes get no such hook, so their results do not reach the
        // memory or side total display.
        tape.Hooks().OnSeriesResult = [this, event](TCalculator &, const QString &text) {
            const TMedString in(text);
            Send(event, &in);
        };
    }
}

// Clears every hook WireHooks can set, including those a given kind of tape did not get, so no
// kind has to be passed. The destructor runs it over m_tapes before freeing anything.
void TQvFile::UnwireHooks(TCalculator &tape)
{
    tape.Hooks().OnEntryCompleted = nullptr;
    tape.Hooks().OnDataEntryOptionChanged = nullptr;
    tape.Hooks().OnDecimalPlacesChanged = nullptr;
    tape.Hooks().OnGetPendingLinkCount = nullptr;
    tape.Hooks().OnGetLinkSourceCount = nullptr;
    tape.Hooks().OnGetMaxTableDataColumns = nullptr;
    tape.Hooks().OnIsAuxTapeIdUsed = nullptr;
    tape.Hooks().OnLineGroupsPending = nullptr;
    tape.Hooks().OnLinkSourcesChanged = nullptr;
    tape.Hooks().OnTotalsChanged = nullptr;
    tape.Hooks().OnLineGroupRecalcNeeded = nullptr;
    tape.Hooks().OnLinkDestinationChanged = nullptr;
    tape.Hooks().OnLinkSourceAnnotationEdited = nullptr;
    tape.Hooks().OnLinkSourceChangeQueued = nullptr;
    tape.Hooks().OnAnnotationEdited = nullptr;
    tape.Hooks().OnTableColumnCellEdited = nullptr;
    tape.Hooks().OnLineCountChanged = nullptr;
    tape.Hooks().OnLineNumberChanged = nullptr;
    tape.Hooks().OnTotalTypeChanged = nullptr;
    tape.Hooks().OnTrigUnitsChanged = nullptr;
    tape.Hooks().OnLinkAnnotationsChanged = nullptr;
    tape.Hooks().OnRefreshLinkDestinations = nullptr;
    tape.Hooks().OnSeriesResult = nullptr;
}

// A second call returns at once, so the tape that exists keeps its contents and no second page is
// added.
void TQvFile::CreateMemoryPage()
{
    if (m_memoryTape || m_memoryGrid)
        return;
    m_memoryGrid = std::make_unique<TZor_ExtStringGrid>(m_metrics);
    m_memoryTape = CreateTape(TTapeKind::Memory, *m_memoryGrid);
    m_pages->AddPage(QStringLiteral("tshMemory") + QString::number(m_documentNumber), QStringLiteral("Memory"),
                     m_memoryGrid.get());
    // One bit per optional part on top of the initial 1: adding memory makes it 3, and adding the
    // side tape after that makes it 7.
    m_enabledParts |= 0x02;
}

void TQvFile::CreateSidePage()
{
    if (m_sideTape || m_sideGrid)
        return;
    m_sideGrid = std::make_unique<TZor_ExtStringGrid>(m_metrics);
    m_sideTape = CreateTape(TTapeKind::Side, *m_sideGrid);
    m_pages->AddPage(QStringLiteral("tshSide_Tape") + QString::number(m_documentNumber), QStringLiteral("Side Tape"),
                     m_sideGrid.get());
    m_enabledParts |= 0x04;
}

// The three fixed letters are decided first and do not fall through: 'm' gives nullptr while there
// is no memory tape, even if other tapes exist. Any other letter goes to the auxiliary-tape
// manager, asked only if it exists and knows the letter.
TCalculator *TQvFile::FindTapeById(QChar letter) const
{
    if (letter == u'm')
        return m_memoryTape.get();
    if (letter == u's')
        return m_sideTape.get();
    if (letter == u't')
        return m_mainTape.get();
    return m_auxManager && m_auxManager->IsUsedId(letter) ? m_auxManager->FindAuxTapeById(letter) : nullptr;
}

TCalculatorMemory *TQvFile::MemoryCalculator() const
{
    // The cast holds because CreateMemoryPage fills this pointer through the Memory branch of
    // CreateTape, which makes a TCalculatorMemory. A null pointer stays null.
    return static_cast<TCalculatorMemory *>(m_memoryTape.get());
}

void TQvFile::NewDocument(TCalculator &tape)
{
    // Goes out with its default values, which therefore decide the columns when nobody answers the
    // request.
    TDefaultTapeConfiguration config;
    if (m_managerMediator && m_managerMediator->IsHandled(QStringLiteral("FileMgr_GetDefaultTapeConfig")))
        m_managerMediator->Handle(QStringLiteral("FileMgr_GetDefaultTapeConfig"), nullptr, &config);
    // The columns a new document starts with are no edit of it.
    const bool modified = tape.IsModified();
    TTapeSettingChanges &columns = tape.SettingChanges();
    columns.ShowLineNumbersColumn(config.LineNumbers);
    columns.ShowRunningTotalColumn(config.RunningTotal);
    columns.ShowLinksColumn(config.Links);
    columns.ShowAnnotationsColumn(config.Annotations);
    // Puts back the earlier state instead of clearing it, so a tape that already had edits still
    // counts as modified.
    tape.SetModified(modified);
}

void TQvFile::ApplyPageLayoutDefaults()
{
    const auto answer = Ask(QStringLiteral("FileMgr_GetPageLayoutDefaultsObject"), TMedObjectReference());
    // The request goes out with an empty reference; if it comes back without a defaults object,
    // the layout and both reports stay as they are.
    if (const TPageLayoutDefaults *defaults = answer.Get<TPageLayoutDefaults>())
        defaults->CopyToNewDocument(*m_pageLayout, *m_tapeReport, *m_tableReport);
}

// As used here, the first index picks the state (0 ordinary, 1 negative number, 2 focus) and a
// second index of 1 picks the fixed cells. The constructor and ApplyGenlOptions both come through
// here, so a new colour added here reaches both.
void TQvFile::ApplyTableColors(const TTapeColorScheme &scheme, const QFont &font)
{
    TTableManager &tables = *m_tableManager;
    tables.SetFocusHighlightColor(scheme.GetCellColor(2, 0, 0));
    tables.SetCellColor(scheme.GetCellColor(0, 0, 0));
    tables.SetFixedCellColor(scheme.GetCellColor(0, 1, 0));
    tables.SetFixedCellFontColor(scheme.GetCellFontColor(0, 1, 0));
    // The heading line's pair of the scheme is the negative-number pair.
    tables.SetNegativeNumberColor(scheme.GetCellColor(1, 0, 0));
    tables.SetNegativeNumberFontColor(scheme.GetCellFontColor(1, 0, 0));
    tables.SetTableFont(font);
    tables.SetCellFontColor(scheme.GetCellFontColor(0, 0, 0));
    tables.SetFocusHighlightFontColor(scheme.GetCellFontColor(2, 0, 0));
}

void TQvFile::ApplyGenlOptions(const TGenlOptionsVariables &options)
{
    // The memory and side entries are null while those tapes are not enabled and are skipped.
    for (TCalculator *tape : {m_mainTape.get(), m_memoryTape.get(), m_sideTape.get()}) {
        if (!tape)
            continue;
        // The tape's own operation measures its columns and rows again.
        tape->SetTapeFont(options.TapeScreenFont);
        // Starts from the tape's present settings, so those the options do not carry here, such as
        // rounding method and separators, survive.
        TTapeSettings settings = tape->TapeSettings();
        settings.AKeyIsPlusKey = options.AkeyIsPluskey;
        settings.TotalLineFontStyle = options.TotalLineFontStyle;
        settings.AutoIncreaseDecimalPlaces = options.AutoIncreaseDecimalPlaces;
        settings.AutoSetTotalType = options.AutosetTotalType;
        settings.GrandTotalCreationMode = options.GrandTotalCreationDisplayState;
        settings.GroupTotalCreationMode = options.GroupTotalCreationDisplayState;
        tape->AssignSettings(settings);
        tape->SetColorScheme(options.TapeScreenColorScheme);
    }
    // The manager gets the options for itself as well as its tapes in the loop below. That loop
    // leaves out the two creation modes, which the manager receives here.
    m_auxManager->SetColorScheme(options.TapeScreenColorScheme);
    m_auxManager->SetBoldTotalLines(options.TotalLineFontStyle);
    m_auxManager->SetGrandTotalCreationDisplayState(options.GrandTotalCreationDisplayState);
    m_auxManager->SetGroupTotalCreationDisplayState(options.GroupTotalCreationDisplayState);
    for (TCalculator *tape : m_auxManager->Tapes()) {
        tape->SetColorScheme(options.TapeScreenColorScheme);
        tape->SetTapeFont(options.TapeScreenFont);
        TTapeSettings settings = tape->TapeSettings();
        settings.AKeyIsPlusKey = options.AkeyIsPluskey;
        settings.TotalLineFontStyle = options.TotalLineFontStyle;
        settings.AutoIncreaseDecimalPlaces = options.AutoIncreaseDecimalPlaces;
        settings.AutoSetTotalType = options.AutosetTotalType;
        tape->AssignSettings(settings);
    }
    ApplyTableColors(options.TapeScreenColorScheme, options.TapeScreenFont);
}

// --- Empty and modified ----------------------------------------------------------------

bool TQvFile::IsTapeEmpty(const TCalculator &tape) const
{
    const TTapeRows &rows = tape.Rows();
    // Starts below the fixed rows, so headings are not taken for content, and includes LastRow.
    // Text is trimmed, so a row holding only spaces counts as empty.
    for (int row = tape.Grid().FixedRows(); row <= rows.LastRow(); ++row) {
        if (!rows.GetEntryText(row).trimmed().isEmpty() || !rows.GetAnnotationText(row).trimmed().isEmpty())
            return false;
    }
    for (const QString &line : tape.NoteLines())
        if (!line.trimmed().isEmpty())
            return false;
    // A title or page heading the user gave the tape is content; the
    // defaults every new tape takes are not.
    return tape.DefaultPageHeader() == Relays().FetchDefaultTapePageHeader()
           && tape.DefaultTitle() == Relays().FetchDefaultTapeTitle();
}

QString TQvFile::TableRoundingMethod(int method)
{
    // Any number other than 1 gives "up", not just 0.
    return method == 1 ? QStringLiteral("even") : QStringLiteral("up");
}

bool TQvFile::IsUntitledCaption(const QString &fileName)
{
    // Anchored at both ends and compiled once: "Untitled(12)" matches, while "Untitled()" and
    // "Untitled(12) copy" do not and are treated as file names to read.
    static const QRegularExpression caption(QStringLiteral("^Untitled\\(\\d+\\)$"));
    return caption.match(fileName).hasMatch();
}

bool TQvFile::IsEmpty() const
{
    // Stops at the first tape with content; the auxiliary-tape manager and the table are asked
    // only when all listed tapes are empty.
    for (const TCalculator *tape : m_tapes)
        if (!IsTapeEmpty(*tape))
            return false;
    return m_auxManager->AllAuxTapesEmpty() && Table().IsTableEmpty();
}

bool TQvFile::IsModified() const
{
    // The document's own flag covers changes that belong to no single tape or table, and answers
    // without asking them.
    if (m_modified)
        return true;
    for (const TCalculator *tape : m_tapes)
        if (tape->IsModified())
            return true;
    return m_auxManager->AnyAuxTapeModified() || m_tableManager->AnyTableModified();
}

// Has to reset each source IsModified reads. Auxiliary tapes are reached through m_tapes, where
// CreateAuxTape lists them, so a tape missing from that list would keep the document modified.
void TQvFile::ClearModified()
{
    m_modified = false;
    for (TCalculator *tape : m_tapes)
        tape->SetModified(false);
    m_tableManager->SetTablesModified(false);
}

// --- Line groups and line numbers ------------------------------------------------------

void TQvFile::MarkLineGroupTape(QChar letter)
{
    // Letters stay in the order first marked and appear once: marking a, b, a leaves a, b.
    const QString id(letter);
    if (!m_lineGroupTapes.contains(id))
        m_lineGroupTapes.append(id);
}

void TQvFile::RecalcMarkedLineGroups()
{
    // The recalculation receives the marked letters along with all listed tapes, not just the
    // marked ones.
    TCalcObjList tapes;
    for (TCalculator *tape : m_tapes)
        tapes.Add(tape);
    LineGroupManager().RecalcMarkedLineGroups(m_lineGroupTapes, tapes);
}

void TQvFile::SendTapeLineNum(TCalculator &tape, int lineNumber)
{
    // The line box shows the current tape's focus line only: a copy into
    // the side tape moves that tape's focus, not the one shown.
    if (&tape != m_currentTape)
        return;
    const TMedInteger in(lineNumber);
    // Both conditions are needed: the memory tape shown as an ordinary current tape, with no
    // recall active, reports through the usual line-number notice.
    if (&tape == m_memoryTape.get() && m_memoryRecallActive)
        Send(QStringLiteral("FileMgr_ShowMemTapeLineNum"), &in);
    else
        Send(QStringLiteral("FileMgr_ShowTapeLineNum"), &in);
}
