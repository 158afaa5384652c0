// qvFilObj: one open document. It owns the main tape (and, when enabled,
// the memory and side tapes), the managers that tie its tapes together, its
// page layout and report settings, and the mediator on which its tapes and
// managers talk to it ("FileObj_" events). It asks the open-documents
// manager for settings and sends it notices on the manager mediator
// ("FileMgr_" events), each with a fallback when nobody answers.
#pragma once

#include "PageHost.h"
#include "qvFilObj_events.h"
#include "qvFilObj_file.h"
#include "qvFilObj_part.h"
#include "StMediator.h"
#include "qvMsgSto.h"
#include "qxGloTyp_colors.h"
#include "FontStyles.h"
#include "tExtGrid.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct TDocumentFileModel;
class TAuxiliaryCalculatorManager;
class TCalculator;
class TCalculatorMemory;
class TFileShutdownConfig;
class TCopyManager;
class TEntryFunctionInsertInfo;
class TEntryFunctionPickListInfo;
class TFunctionPickListWindowStateInfo;
class TFileStateVariables;
class TMedFileMgr_ConfigTableMenuDecisionInfo;
class TMedFileMgr_DisablingTapeState;
class TMedFileMgr_EditTableMenuDecisionInfo;
class TMedFileMgr_EditTapeMenuDecisionInfo;
class TMedFileMgr_FileMenuDecisionInfo;
class TMedFileMgr_InsertMenuDecisionInfo;
class TMedFileMgr_OptionsMenuDecisionInfo;
class TMedFileMgr_PrintPreviewFormInfo;
class TMedFileMgr_SeriesStateVariables;
class TMedFileMgr_TablesAnnotationState;
class TMedFileMgr_TapeLineStateVariables;
class TMedFileMgr_TapesAnnotationState;
class TMedObjectReference;
class TMedPageLayoutFormParams;
class TMedVisibleDocPrintParams;
class TGenlOptionsVariables;
class TLinkManager;
class TResultsTable;
class TTableManager;
class TTapePageLayout;
class TTotalManager;
class TZor_ReportProperties;
enum class TTapeColumn;

// Visible page kinds.
enum class TVisiblePage { MainTape = 0, MemoryTape = 1, SideTape = 2, AuxTape = 3, Table = 4 };

class TQvFile {
public:
    // pageHost: the tab sheet the document lives on; managerMediator: the
    // open-documents manager's mediator (both not owned; the mediator may be
    // nullptr). An untitled name ("Untitled(" digits ")", the caption the
    // manager gives a document without a file) makes a new empty untitled
    // document; any other name is read (InitialReadResult tells how that
    // went: a file that cannot be read leaves an empty document).
    TQvFile(IPageHost &pageHost, TStMediator *managerMediator, int documentNumber, const QString &fileName,
            std::shared_ptr<ITextMetrics> metrics = nullptr);
    ~TQvFile();
    TQvFile(const TQvFile &) = delete;
    TQvFile &operator=(const TQvFile &) = delete;

    TStMediator &DocumentMediator() { return m_mediator; }
    // The collaborators, one per concern:
    // FileIO(): reading and writing the document file, resetting to untitled.
    // Relays(): the "FileObj_" events and the settings asked of the
    // open-documents manager.
    TDocumentFileIO &FileIO() const { return *m_fileIO; }
    TDocumentRelays &Relays() const { return *m_relays; }

    // How reading the file the document was made with went.
    const TDocumentFileResult &InitialReadResult() const { return m_initialRead; }

    int DocumentNumber() const { return m_documentNumber; }
    const QString &FileName() const { return m_fileName; }
    // The document has no file yet: made without one or reset; a file
    // read or saved as clears it. Whatever the name says.
    bool IsUntitled() const { return m_untitled; }
    // "Untitled(" digits ")": the name of a document made without a file.
    static bool IsUntitledCaption(const QString &fileName);
    IPageControl &Pages() const { return *m_pages; }

    // The main window's message that makes it check its height.
    static constexpr int UM_CheckHeight = qvMsgSto::WM_USER + 137;

    TCalculator &MainTape() const { return *m_mainTape; }
    TCalculator *MemoryTape() const { return m_memoryTape.get(); }
    // The memory tape with its own operations; nullptr when disabled.
    TCalculatorMemory *MemoryCalculator() const;
    TCalculator *SideTape() const { return m_sideTape.get(); }
    TCalculator &CurrentTape() const { return *m_currentTape; }
    // Every tape in creation order.
    const std::vector<TCalculator *> &Tapes() const { return m_tapes; }
    TTotalManager &TotalManager() const { return *m_totalManager; }
    TLinkManager &LinkManager() const { return *m_linkManager; }
    TAuxiliaryCalculatorManager &AuxTapeManager() const { return *m_auxManager; }
    TTableManager &TableManager() const { return *m_tableManager; }
    TTapePageLayout &PageLayout() const { return *m_pageLayout; }
    TZor_ReportProperties &TapeReport() const { return *m_tapeReport; }
    TZor_ReportProperties &TableReport() const { return *m_tableReport; }
    int RoundingMethod() const { return m_roundingMethod; }
    TVisiblePage VisiblePageKind() const { return m_visiblePage; }
    // Sets the current tape with the kind: the main tape (also for the
    // table page, which needs a current table), the memory or side tape, the
    // current auxiliary tape; nothing when that tape or table is missing.
    void SetVisiblePageKind(TVisiblePage kind);
    bool IsMemoryRecallActive() const { return m_memoryRecallActive; }
    void SetMemoryRecallActive(bool value) { m_memoryRecallActive = value; }
    bool IsSideCalculationActive() const { return m_sideCalculationActive; }
    void SetSideCalculationActive(bool value) { m_sideCalculationActive = value; }
    // The tape commands act on; the main tape, the memory or the side tape.
    void SetCurrentTape(TCalculator &tape) { m_currentTape = &tape; }
    // Tapes whose line groups wait to be recomputed.
    const QStringList &LineGroupTapes() const { return m_lineGroupTapes; }

    // The tape of a one-letter id: "t", "m", "s" or an auxiliary letter;
    // nullptr when there is none.
    TCalculator *FindTapeById(QChar letter) const;

    // The memory and side tapes with their pages; nothing when they exist.
    void CreateMemoryPage();
    void CreateSidePage();

    // An auxiliary tape on a new grid: by its name, or under the next free
    // id when the name is empty; set up like the other tapes and in the
    // tape list. nullptr (the reason in error) when the manager refuses.
    TCalculator *CreateAuxTape(const QString &name, QString *error = nullptr);

    // --- Pages ---------------------------------------------------------------------------

    bool IsMemoryTapeVisible() const { return m_visiblePage == TVisiblePage::MemoryTape; }
    bool IsTableVisible() const { return m_visiblePage == TVisiblePage::Table; }
    int GetPageCount() const;
    // Makes the tape's page the active page and runs the change handling,
    // without asking the changing handler; nothing for a tape without page.
    void ShowTapePage(const TCalculator *tape);
    // "Tape", "Memory", "Side Tape", an auxiliary tape's name; nothing for
    // any other name or a disabled tape.
    void ShowTapeByName(const QString &name);
    // The tape of such a name; nullptr when there is none.
    TCalculator *FindTapeByName(const QString &name) const;
    // The page control's change handler: the visible page kind and current
    // tape follow the active page.
    void PagesChange();
    // The page control's changing handler: false, with its message, while a
    // memory recall holds the memory page or a side calculation the side
    // page.
    bool PagesChanging();
    // Tabs all but hidden for a single page, natural with more (the active
    // one highlighted as asked); the main window checks its height.
    void AdjustTabs(bool highlight);
    void RefreshTabLook() { AdjustTabs(true); }
    // Add or remove the memory or side page with its tape.
    void EnableMemory(bool on);
    void EnableSideTape(bool on);
    // The next auxiliary tape with its page, shown; its name, or empty
    // (the reason in error) when none can be added.
    QString EnableNewAuxTape(QString *error = nullptr);
    // An auxiliary tape's page (the next free id for an empty name); its
    // name, or empty when the tape could not be made.
    QString AddAuxTapePage(const QString &name, QString *error = nullptr);
    void DisableAuxTape(const QString &name);
    void DisableAllAuxTapes();
    // The next (previous) page, as a click on its tab: the changing
    // handler may refuse.
    void ToggleEnabledTapes();
    void ToggleBackEnabledTapes();
    // The name of the visible tape; empty when there is none.
    QString GetVisiblePageName() const;
    TZor_ExtStringGrid *GetVisibleGrid() const;
    // Focuses the visible grid, when there is one.
    void SetFocusToVisibleDocument();
    // The page control's width with room for the widest tape: its width,
    // plus the largest width a tape needs, less the first page's width.
    int GetRequiredFileDisplayWidth() const;

    // Display operations on the tapes.
    void MakeFocusCellsVisible();
    void RevealVisibleFocusCell();
    void ResetInplaceEditors();
    void ResetCurrCalcInplaceEditor();
    // Around a change of the main window's stay-on-top state: the current
    // tape keeps its cell editor and selection; afterwards the tabs are
    // redrawn.
    void DoBeforeStayOnTopChange();
    void DoAfterStayOnTopChange();
    void EnsureSelectedTapeCellIsVisible();
    int GetCurrentTapeTopRowNum() const;
    void SetCurrentTapeTopRowNum(int row);
    int GetCurrCalcGridsClientHeight() const;
    // The selected cell of the visible tape is at least partly on screen.
    bool IsVisibleDocSelectedCellVisible() const;
    // The editor follows a new client height while its cell is on screen.
    void OnVisibleClientAreaHeightChanged();
    // A tape grid (main, memory, side, auxiliary, in that order) whose
    // fixed and visible rows with their lines are one pixel higher than its
    // client area: the main window then shrinks by one pixel.
    bool IsGridIPEBugHeight() const;

    // --- Document set-up -------------------------------------------------------------------

    // The set-up of the previous run for a new untitled document: memory,
    // side and auxiliary pages, and the columns of every tape.
    void ApplyShutdownConfig(const TFileShutdownConfig &config);
    // Shows or hides a column in every tape and reports the main tape's
    // state ("FileMgr_Show...State") and the current line number.
    void EnableAnnots(bool shown);
    void ShowLineNums(bool shown);
    // Line numbers are switched with the links when the main tape shows
    // neither.
    void ShowLinks(bool shown);
    void ShowRunningTotal(bool shown);
    void ShowTableCols(bool shown);

    // Shows or hides a tape's line-number, running-total, links and
    // annotations columns as the default tape configuration says.
    void NewDocument(TCalculator &tape);
    // Gives the document's tapes, the auxiliary-tape manager and the table
    // manager the General Options: fonts, colours, the A-key-is-plus and
    // auto options, the total-line style, the creation display states.
    void ApplyGenlOptions(const TGenlOptionsVariables &options);
    // Copies the application's page layout defaults into the page layout
    // and the report settings; nothing when nobody answers.
    void ApplyPageLayoutDefaults();

    // No tape or table holds anything the user wrote: entries, notes,
    // annotations, a title or page heading of their own.
    bool IsEmpty() const;
    bool IsModified() const;
    void SetModified() { m_modified = true; }
    void ClearModified();

    // --- Commands on the tapes (qvFilObj_commands.cpp) -------------------

    // A tape command by its word ("LineCopy", "DeleteLine", ...) on the
    // current tape, with the document's clean-up after it; false for a
    // word that names none. done, when given, tells whether the tape did
    // the command (an embedded series it refused to insert is not done).
    bool RunTapeCommand(const QString &word, bool *done = nullptr);
    // The quick copy a tape stored while it was typed, carried out when
    // its posted message runs.
    void DoCopyPasteWithStoredEntryCommand();
    // The quick link a tape stored while it was typed, made when its posted
    // message runs.
    void DoLinkWithStoredEntryData();
    // The current tape's focus line as link source, as link destination
    // of the remembered source, or unlinked (permanent ends stay). A
    // refusal records its message with a beep.
    bool CopyAsLinkSource();
    bool PasteAsLinkDest();
    void Unlink();
    // Edits of the focused cell through the system clipboard; a refusal
    // hides the warning sign and beeps.
    void ClearEntry();
    void SelCopy();
    void SelCut();
    void SelDelete();
    // An annotation takes the text as one line; the clipboard is only
    // read.
    void SelPaste();
    void InsertNewSeries();
    // Every tape, every table; the main tape's state is reported.
    void SetThousandSeparators(bool on);
    void SetThousandthSeparators(bool on);
    // Nothing when unchanged; otherwise every tape recalculated once and
    // the document modified.
    void SetRoundingMethod(int method);
    void SetAddingMachineCentsMode(bool on);
    // The current tape's series settings, data entry option (1 to 5) and
    // item counts; a refusal is the tape's.
    void SpecifyTapeDecimalPlaces(int decimals);
    void SpecifyTapeTotalType(const QString &code);
    void SpecifyTapeTrigUnits(QChar units);
    void SetCurrentTapeDataEntryOption(int option);
    void SetCurrentTapeGrandTotalItemCountState(bool on);
    void SetCurrentTapeGroupTotalItemCountState(bool on);
    void SetCurrentTapeSeriesTotalItemCountState(bool on);
    // 0 portrait, 1 landscape for the visible tape's or table's report.
    void SetCurrDocPageOrient(int orientation);
    void PageLayoutSettingsApplied() { SetModified(); }
    void SetTapeLabelByTapeName(const QString &name, const QString &label);
    QString GetTapeLabelByTapeName(const QString &name) const;
    // The line box's text: digits, or a tape letter and digits; a number
    // beyond the tape's end goes to its last line.
    void GoToTapeLine(const QString &text);
    void MoveCurrentTapeToLineNum(int line);
    void SelectTapeGridRow(int row);
    void SelectTableColsCell(int row);
    void InsertFunctionNameIntoCurrentEntry(const TEntryFunctionInsertInfo &info);
    void NotePickListWindowState(const TFunctionPickListWindowStateInfo &info);
    void GetFunctionPickListInfo(TEntryFunctionPickListInfo &info);
    bool CanCurrentEntryReceiveFunction();
    // The print targets; printing works from the print parameters.
    void PrintToPrinterStub() {}
    void PrintToHtmlStub(const QString &) {}
    void PrintToNewWordStub(const QString &) {}
    void PrintToActiveWordStub() {}

    // --- Records and answers for the main window (qvFilObj_state.cpp) ----

    // The enabled parts.
    bool IsMemoryEnabled() const;
    bool IsSideTapeEnabled() const;
    bool AreTablesEnabled() const;
    bool HasAuxTapes() const;
    // The current series result of the memory (side) tape; empty without.
    QString GetMemoryTotalText() const;
    QString GetSideTapeTotalText() const;
    // "modified" is the document's own flag, not the tapes'.
    void GetCurrentFileState(TFileStateVariables &state) const;
    void GetEditTapeMenuDecisionInfo(TMedFileMgr_EditTapeMenuDecisionInfo &info) const;
    void GetInsertMenuDecisionInfo(TMedFileMgr_InsertMenuDecisionInfo &info) const;
    void GetFileMenuDecisionInfo(TMedFileMgr_FileMenuDecisionInfo &info) const;
    void GetPrintPreviewFormInfo(TMedFileMgr_PrintPreviewFormInfo &info) const;
    void GetOptionsMenuDecisionInfo(TMedFileMgr_OptionsMenuDecisionInfo &info) const;
    void GetCurrentSeriesState(TMedFileMgr_SeriesStateVariables &state) const;
    void GetCurrentTapeLineState(TMedFileMgr_TapeLineStateVariables &state) const;
    bool IsMemoryTapeEmpty() const;
    bool CanDoMemEntryToEntry() const;
    bool ATableColHasMemoryData() const;
    void GetTapesAnnotationState(TMedFileMgr_TapesAnnotationState &state) const;
    void GetTablesAnnotationState(TMedFileMgr_TablesAnnotationState &state) const;
    // "Tape", "Memory", "Side Tape" or an auxiliary tape's name; a missing
    // tape counts as empty.
    void GetDisablingTapeState(const QString &name, TMedFileMgr_DisablingTapeState &state) const;
    // The focus entry's value while the entries cell has the focus.
    QString GetCurrentEntryValue() const;
    void GetVisibleDocPrintParams(TMedVisibleDocPrintParams &params) const;
    void GetPageLayoutFormParams(TMedPageLayoutFormParams &params) const;

    // --- Side calculation and memory recall (qvFilObj_side.cpp) ----------

    // A side calculation on the side tape for the current tape's focus
    // entry: begun, ended with its total placed, or cancelled.
    void BeginSide();
    void EndSide();
    // Ends it with the origin's focus entry linked to the side total.
    void EndSideLink();
    void CancelSide();
    // The focus series of the current tape (main or auxiliary) as a new
    // series at the side tape's end, handed over in memory.
    void CopyToSide();
    // The side or memory total, or the memory focus entry, into the
    // current tape's focus entry.
    void SideToEntry();
    void MemTotalToEntry();
    // The same with the entry linked to that total.
    void SideToEntryLink();
    void MemTotalToEntryLink();
    void MemEntryToEntry();
    // The current tape's focus entry into memory.
    void MemPlusEntry();
    void MemMinusEntry();
    // The same with the memory line linked to the focus entry.
    void MemPlusEntryLink();
    void MemMinusEntryLink();
    // The current tape's running total into memory, annotated.
    void MemPlusTotal();
    void MemMinusTotal();
    // The locks that repeat an action after every completed entry; at most
    // one of the two memory locks is on.
    void MemPlusTotalLock();
    void MemMinusTotalLock();
    void MemPlusTotalUnlock() { m_memPlusTotalLock = false; }
    void MemMinusTotalUnlock() { m_memMinusTotalLock = false; }
    void CopyToSideLock() { m_copyToSideLock = m_sideTape != nullptr; }
    void CopyToSideUnlock() { m_copyToSideLock = false; }
    void CopyToTableLock() { m_copyToTableLock = true; }
    void CopyToTableUnlock() { m_copyToTableLock = false; }
    bool IsMemPlusTotalLocked() const { return m_memPlusTotalLock; }
    bool IsMemMinusTotalLocked() const { return m_memMinusTotalLock; }
    bool IsCopyToSideLocked() const { return m_copyToSideLock; }
    bool IsCopyToTableLocked() const { return m_copyToTableLock; }
    void SetAutoAnnotMemTotalState(bool on);
    bool IsAutoAnnotMemTotal() const { return m_autoAnnotateMemoryTotal; }
    // A memory recall: shows the memory page and answers the memory line
    // to propose (0 when none can start); the teardown shows the origin.
    int SetupForMemEntryToEntry();
    void TeardownForMemEntryToEntry();
    // Empties the memory tape; deletes the memory focus line.
    void MemClear();
    void MemDeleteLine();
    // The entry-completed hooks of the main and auxiliary tapes and of the
    // side tape: the locks act on the tape that completed the entry.
    void OnEntryCompleted(TCalculator &tape);
    void OnSideEntryCompleted(TCalculator &tape);
    // The tapes a side calculation and a memory recall return to.
    TCalculator *SideOriginTape() const { return m_sideOrigin; }
    TCalculator *RecallOriginTape() const { return m_recallOrigin; }

    // Line-number notice of a tape (memory line numbers only while the
    // memory tape is current).
    void SendTapeLineNum(TCalculator &tape, int lineNumber);
    // Adds a tape letter to the line-group tapes unless present.
    void MarkLineGroupTape(QChar letter);
    void RecalcMarkedLineGroups();

    // --- Single answers and the results table (qvFilObj_answers.cpp) ----

    // The current tape's series and settings.
    int GetCurrentTapeDecimalPlaces() const;
    int GetCurrentSeriesMaxDecimalPlaces() const;
    QString GetCurrentTapeTotalType() const;
    int GetCurrentTapeDataEntryOption() const;
    int GetCurrentRoundingMethod() const { return m_roundingMethod; }
    const QString &GetVisibleFileName() const { return m_fileName; }
    int GetVisibleDocumentType() const { return static_cast<int>(m_visiblePage); }
    bool CanCopyCurrentTapeLine() const;
    // The current tape's line numbers that the proposed number would cut.
    QString GetLinesWithDecimalAccuracyReduced(int decimals) const;
    QString GetLinesWithTimeAccuracyReduced(int partCount) const;
    QString GetLinesWithWholeNumberDigitsReduced(int digits) const;
    QString GetLinesWithDecimalTotalTooBig() const;
    bool GetMoreAuxCalcsAvailable() const;
    // No changed link source waits to be followed.
    bool IsMultiMsgListComplete() const;

    // The results table: whether table columns fed by the current tape, its
    // focus series or its focus line hold data (never without a table).
    bool ATableColHasCurrTapeData() const;
    bool ATableColHasCurrSeriesData() const;
    bool ATableColHasCurrTapeLineData() const;
    // One of the columns holds data.
    bool AnyTableColumnHoldsData(const QStringList &ids) const;
    bool IsCurrentTableUndefined() const;
    bool IsCurrentTableEmpty() const;
    bool IsCurrTableColsTotalShowing() const;
    bool CurrTableColHasOwnDecimals() const;
    int GetCurrTableColDecimalPlaces() const;
    QString GetCurrTableColTotalType() const;
    QString GetCurrentTableName() const;
    int GetMaxNumOfEnabledTableDataCols() const;
    void GetConfigTableMenuDecisionInfo(TMedFileMgr_ConfigTableMenuDecisionInfo &info) const;
    void GetEditTableMenuDecisionInfo(TMedFileMgr_EditTableMenuDecisionInfo &info) const;
    void FillCurrTablePrintColPropList(TMedObjectReference &list) const;

    // --- The table page (qvFilObj_table.cpp) ------------------------------

    // Adds the table (not shown), made current and brought in line with
    // the tapes, and shows the table-columns column on every tape; its
    // name, empty when none could be added.
    QString EnableNewTable();
    // Creates the page and the table: by its name, or under the next free
    // id when the name is empty; the table's name, empty on failure.
    QString AddTablePage(const QString &name);
    void DisableTable(const QString &name);
    void DisableAllTables();
    // The table's grid; nullptr without a table.
    TZor_ExtStringGrid *TableGrid() const;
    void EnsureSelectedTableCellIsVisible();

    // Table commands on the current table.
    void ExportCurrentTableAsTextFile(const QString &fileName);
    void SpecifyTableColTotDecPlaces(int n);
    void TableDeleteLine();
    void TableDeleteCol();
    void SortTableLargeToSmall();
    void SortTableSmallToLarge();
    void EmptyTable();
    void ResetTable();
    // Shows the tape line that feeds the current table column with its
    // annotation cell focused, the annotations switched on first when the
    // tape hides them; nothing when no line feeds it.
    void EditTableColHeading();
    void CopyTableCellToClip();
    void TablePaste();
    void CopyTableColAsData();
    void CopyTableColAsText();
    void CopyTableAsData();
    void CopyTableAsText();
    void CopyToTable();
    void MoveLineUp();
    void MoveLineDown();
    void MoveColLeft();
    void MoveColRight();
    void EnableTableAnnots(bool shown);
    void ShowTableLineNums(bool shown);
    void ShowTableColTotal(bool shown);
    // "DE", "SC", "T2" or "T3".
    void SetTableColTotalType(const QString &code);

private:
    enum class TTapeKind { Main, Memory, Side, Aux };

    // Dispatches a notice when the manager mediator handles it.
    void Send(const QString &event, const TMedParam *in) const;
    // The answer of the manager mediator. The output goes out holding the
    // fallback: a request the manager relays to nobody comes back with it.
    template <class Out>
    Out Ask(const QString &event, Out fallback) const
    {
        if (m_managerMediator && m_managerMediator->IsHandled(event))
            m_managerMediator->Handle(event, nullptr, &fallback);
        return fallback;
    }

    std::unique_ptr<TCalculator> CreateTape(TTapeKind kind, TZor_ExtStringGrid &grid);
    void PrepareTapeGrid(TZor_ExtStringGrid &grid);
    // The settings every new tape takes from the open-documents manager.
    void ApplyNewTapeSettings(TCalculator &tape, TTapeKind kind);
    // Makes the page of the grid active as ShowTapePage does.
    void ShowPageOfGrid(const TZor_ExtStringGrid *grid);
    // The component name of the page of a tape or table: "tsh", the name
    // with blanks as "_", the document number.
    static QString PageNameOf(const QString &tapeName, int documentNumber);
    // The table a grid shows; nullptr for any other grid.
    TResultsTable *TableOfGrid(const TZor_ExtStringGrid *grid) const;
    // The page index of a grid; -1 when none.
    int PageOfGrid(const TZor_ExtStringGrid *grid) const;
    // Takes the page of the grid out of the page control.
    void RemovePageOfGrid(const TZor_ExtStringGrid *grid);
    void PostCheckHeight();
    // After enabling or disabling a page.
    void AfterPageCountChange();
    void ShowColumnInAllTapes(TTapeColumn kind, bool shown, const QString &stateEvent);
    void SelectNextPage(bool forward);
    void WireHooks(TCalculator &tape, TTapeKind kind);
    void UnwireHooks(TCalculator &tape);
    void FreeTape(std::unique_ptr<TCalculator> &tape, std::unique_ptr<TZor_ExtStringGrid> &grid);
    // The table manager's colours from a scheme, its font.
    void ApplyTableColors(const TTapeColorScheme &scheme, const QFont &font);
    // The table's grid set up as the table page shows it.
    std::unique_ptr<TZor_ExtStringGrid> CreateTableGrid();
    // The table on a new grid, by name or under the next free id; nullptr
    // when the manager refuses.
    TResultsTable *CreateTable(const QString &name);
    bool IsTableEmpty() const;
    // The file's table sections into the document.
    void ApplyTables(const TDocumentFileModel &model);
    void CaptureTables(TDocumentFileModel &model) const;
    bool IsTapeEmpty(const TCalculator &tape) const;
    // The side calculation or memory recall ends without showing a page.
    void EndSideCalculation();
    void EndMemoryRecall();
    // Ends what a tape about to go away is the origin of; clears the locks
    // of a tape that goes.
    void ForgetTape(const TCalculator *tape);
    bool CopyToSideTape(TCalculator &tape);
    void StoreToMemory(TCalculator &tape, bool minus);
    void EntryIntoMemory(bool minus);
    void EntryIntoMemoryLinked(bool minus);
    // The total line of the source's focus series linked into the current
    // tape's focus entry; the message when there is none.
    void LinkIntoCurrentEntry(TCalculator &source, const QString &noTotalMessage);
    // A number into the current tape's focus entry; the annotation goes to
    // that line when it has none.
    void PlaceIntoCurrentEntry(const QString &number, const QString &annotation);
    void RunLocks(TCalculator &tape, bool copyToSide);
    QString ClipboardId() const;

    TStMediator m_mediator;
    TStMediator *m_managerMediator;
    IPageHost &m_pageHost;
    int m_documentNumber;
    QString m_fileName;
    std::shared_ptr<ITextMetrics> m_metrics;
    std::unique_ptr<IPageControl> m_pages;
    QStringList m_lineGroupTapes;
    std::unique_ptr<TCopyManager> m_copyManager;
    std::unique_ptr<TTotalManager> m_totalManager;
    std::unique_ptr<TLinkManager> m_linkManager;
    std::unique_ptr<TAuxiliaryCalculatorManager> m_auxManager;
    std::unique_ptr<TTableManager> m_tableManager;
    std::vector<TCalculator *> m_tapes;
    std::unique_ptr<TZor_ReportProperties> m_tableReport;
    std::unique_ptr<TZor_ReportProperties> m_tapeReport;
    std::unique_ptr<TTapePageLayout> m_pageLayout;
    int m_savedSideDataEntryOption = 1;
    std::unique_ptr<TZor_ExtStringGrid> m_mainGrid;
    std::unique_ptr<TCalculator> m_mainTape;
    std::unique_ptr<TZor_ExtStringGrid> m_memoryGrid;
    std::unique_ptr<TCalculator> m_memoryTape;
    std::unique_ptr<TZor_ExtStringGrid> m_sideGrid;
    std::unique_ptr<TCalculator> m_sideTape;
    TCalculator *m_currentTape = nullptr;
    int m_roundingMethod = 0;
    TVisiblePage m_visiblePage = TVisiblePage::MainTape;
    bool m_modified = false;
    bool m_untitled = false;
    TDocumentFileResult m_initialRead;
    bool m_memoryRecallActive = false;
    bool m_sideCalculationActive = false;
    bool m_autoAnnotateMemoryTotal = false;
    bool m_destroying = false;
    bool m_copyToTableLock = false;
    bool m_copyToSideLock = false;
    bool m_memPlusTotalLock = false;
    bool m_memMinusTotalLock = false;
    TCalculator *m_sideOrigin = nullptr;
    TCalculator *m_recallOrigin = nullptr;
    quint8 m_enabledParts = 1;
    // The collaborators; constructed after the state above, which they
    // reach.
    std::unique_ptr<TDocumentRelays> m_relays;
    std::unique_ptr<TDocumentFileIO> m_fileIO;

    friend class TDocumentPart;
    friend class TDocumentRelays;
    friend class TDocumentFileIO;
};
