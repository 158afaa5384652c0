#pragma once

#include "qvFilObj_part.h"

#include <QString>

class TCalculator;
class TFileShutdownConfig;
class TResultsTable;
class TZor_ExtStringGrid;
enum class TTapeColumn;

// A document's pages: which exist, how the memory, side and auxiliary pages
// come and go, the current tape following the active page, the refusal of a
// page change during a memory recall or a side calculation, the tab look,
// the display operations on the tapes, the columns shown in every tape, and
// the set-up a new untitled document takes from the previous run.
class TDocumentPages : public TDocumentPart {
public:
    explicit TDocumentPages(TQvFile &doc) : TDocumentPart(doc) {}

    // Sets the current tape with the kind: the main tape (also for the
    // table page, which needs a current table), the memory or side tape, the
    // current auxiliary tape; nothing when that tape or table is missing.
    void SetVisiblePageKind(TVisiblePage kind);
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

    // The component name of the page of a tape or table: "tsh", the name
    // with blanks as "_", the document number.
    static QString PageNameOf(const QString &tapeName, int documentNumber);
    // The page index of a grid; -1 when none.
    int PageOfGrid(const TZor_ExtStringGrid *grid) const;
    // Takes the page of the grid out of the page control.
    void RemovePageOfGrid(const TZor_ExtStringGrid *grid);
    // After enabling or disabling a page.
    void AfterPageCountChange();

private:
    // Makes the page of the grid active as ShowTapePage does.
    void ShowPageOfGrid(const TZor_ExtStringGrid *grid);
    // The table a grid shows; nullptr for any other grid.
    TResultsTable *TableOfGrid(const TZor_ExtStringGrid *grid) const;
    void PostCheckHeight();
    // After a tape went: links that lost an end are cleared, the link
    // annotations refreshed, and the table keeps only the columns some
    // line still feeds.
    void TidyAfterTapeGone();
    void ShowColumnInAllTapes(TTapeColumn kind, bool shown, const QString &stateEvent);
    void SelectNextPage(bool forward);
};
