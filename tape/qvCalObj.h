// qvCalObj: the calculator object of one tape.
//
// A tape keeps no list of line objects: every tape line is one row of the
// tape's grid (row 0 is the heading row, line n is row n). The Entries cell
// holds the entry, the Symbols cell the line code, whose first character is
// the line kind; the row's properties ride on the Entries cell as a
// TCalcParams object and so move with the row. The structure of the tape
// (series, embedded series, group and grand total blocks, line groups) is
// read from the line codes and the STYP property by the row predicates and
// finders, which are pure functions of the grid's content.
//
// The calculator owns its collaborators and coordinates them: the rows and
// cells (TTapeRows), the read-only structure (TTapeStructure) and the
// columns and layout (TTapeLayout). It keeps the settings, the hooks, the
// series rule objects, typing and the commands.
//
// Rows and columns are 0-based grid indexes. Operations that take a row
// accept any index: outside the grid getters give an empty text, -1, false
// or character 0, finders find nothing and setters do nothing.
#pragma once

#include "qvCalObj_cliprecord.h"
#include "qvCalObj_infolists.h"
#include "qvCalObj_layout.h"
#include "qvCalObj_linkcmd.h"
#include "qvCalObj_rowcells.h"
#include "qvCalObj_rows.h"
#include "qvCalObj_series.h"
#include "qvCalObj_settings.h"
#include "qvCalObj_structure.h"

#include "StMediator.h"
#include "qvMsgSto.h"
#include "qxGloTyp.h"
#include "tExtGrid.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qvCalObj {

// Messages the tape posts to the main window.
constexpr int UM_SelectTapeGridRow = qvMsgSto::WM_USER + 101;
constexpr int UM_MemTotalToEntry = qvMsgSto::WM_USER + 103;
constexpr int UM_RecallSideTotal = qvMsgSto::WM_USER + 104;
constexpr int UM_ShowMultipleMessages = qvMsgSto::WM_USER + 108;
constexpr int UM_FitWidth = qvMsgSto::WM_USER + 110;
constexpr int UM_MemEntryToEntry = qvMsgSto::WM_USER + 111;
constexpr int UM_ZeroTotal = qvMsgSto::WM_USER + 117;
constexpr int UM_DoLinkWithStoredEntry = qvMsgSto::WM_USER + 119;
constexpr int UM_DoCopyPasteWithStoredEntry = qvMsgSto::WM_USER + 120;
constexpr int UM_SelectDifferentSeries = qvMsgSto::WM_USER + 128;
constexpr int UM_InsertEmbeddedSeries = qvMsgSto::WM_USER + 129;
constexpr int UM_DeleteBracketedSeries = qvMsgSto::WM_USER + 130;
constexpr int UM_DeleteSeriesWithLine = qvMsgSto::WM_USER + 132;
constexpr int UM_InsertSeries = qvMsgSto::WM_USER + 133;

// The refusal text of a key nobody takes; control keys are named.
QString KeyRefusalText(QChar key);

// Lets queued events run (painting, posted messages) in the middle of a long
// operation. Without a handler the application's events are processed,
// user input excluded; engine tests install a handler that does nothing.
void ProcessPendingMessages();
void SetProcessMessagesHandler(std::function<void()> handler);

// The beep that goes with a refusal. Without a handler nothing sounds; the
// program installs the platform beep, tests a counter.
void Beep();
void SetBeepHandler(std::function<void()> handler);

} // namespace qvCalObj

class TCalculator {
public:
    TCalculator(TZor_ExtStringGrid &grid, TStMediator *mediator);
    virtual ~TCalculator();
    TCalculator(const TCalculator &) = delete;
    TCalculator &operator=(const TCalculator &) = delete;

    // ======================================================================
    // Event hooks. The document sets them when it creates the tape; each has
    // at most one handler, and an unset hook is skipped (the three queries
    // then answer 0 pending links, 20 table data columns and "not in use").
    // Declared in the order the tape declares them.
    std::function<void(TCalculator &)> OnEntryCompleted;
    std::function<void(TCalculator &)> OnDataEntryOptionChanged;
    std::function<void(TCalculator &)> OnDecimalPlacesChanged;
    std::function<int()> OnGetPendingLinkCount;
    std::function<int()> OnGetMaxTableDataColumns;
    std::function<bool(QChar letter)> OnIsAuxTapeIdUsed;
    std::function<void(TCalculator &)> OnLineGroupsPending;
    std::function<void(TCalculator &)> OnLinkSourcesChanged;
    std::function<void(TCalculator &)> OnTotalsChanged;
    std::function<void(QChar tapeLetter, int row)> OnLineGroupRecalcNeeded;
    std::function<void(TCalculator &, int row)> OnLinkDestinationChanged;
    std::function<void(const QString &linkCommand)> OnLinkSourceAnnotationEdited;
    std::function<void(const QString &linkCommand)> OnLinkSourceChangeQueued;
    std::function<void(TCalculator &)> OnAnnotationsColumnShown;
    std::function<void(TCalculator &)> OnLineNumbersColumnShown;
    std::function<void(TCalculator &)> OnLinksColumnShown;
    std::function<void(TCalculator &)> OnRunningTotalColumnShown;
    std::function<void(TCalculator &)> OnTableColumnsColumnShown;
    std::function<void(TCalculator &)> OnThousandthSeparatorsChanged;
    std::function<void(TCalculator &)> OnThousandSeparatorsChanged;
    std::function<void(TCalculator &, int row)> OnAnnotationEdited;
    std::function<void(TCalculator &, int row)> OnTableColumnCellEdited;
    std::function<void(TCalculator &)> OnTapeCleared;
    std::function<void(TCalculator &)> OnLineCountChanged;
    std::function<void(TCalculator &, int lineNumber)> OnLineNumberChanged;
    std::function<void(TCalculator &)> OnTotalTypeChanged;
    std::function<void(TCalculator &)> OnTrigUnitsChanged;
    std::function<void(TCalculator &)> OnLinkAnnotationsChanged;
    std::function<void(TCalculator &, int firstEntryRow)> OnRefreshLinkDestinations;
    std::function<void(TCalculator &, const QString &resultText)> OnSeriesResult;

    // Firing operations.
    void NotifyEntryCompleted();
    void NotifyDataEntryOptionChanged();
    void NotifyDecimalPlacesChanged();
    int GetPendingLinkCount();
    int GetMaxTableDataColumns();
    bool IsAuxiliaryTapeIdUsed(QChar letter);
    void NotifyLineGroupsPending();
    // Lets pending messages run first.
    void NotifyLinkSourcesChanged();
    void NotifyTotalsChanged();
    // Sets the row's LGSF to "R" (also without a handler), then fires.
    void MarkLineGroupForRecalc(int row);
    void NotifyLinkDestinationChanged(int row);
    // Fire with the row's link command.
    void NotifyLinkSourceAnnotationEdited(int row);
    void QueueLinkSourceChange(int row);
    void NotifyAnnotationsColumnShown();
    void NotifyLineNumbersColumnShown();
    void NotifyLinksColumnShown();
    void NotifyRunningTotalColumnShown();
    void NotifyTableColumnsColumnShown();
    void NotifyThousandthSeparatorsChanged();
    void NotifyThousandSeparatorsChanged();
    void NotifyAnnotationEdited(int row);
    void NotifyTableColumnCellEdited(int row);
    void NotifyTapeCleared();
    void NotifyLineCountChanged();
    void NotifyLineNumberChanged(int lineNumber);
    void NotifyTotalTypeChanged();
    void NotifyTrigUnitsChanged();
    void NotifyLinkAnnotationsChanged();
    void RefreshLinkDestinationsOfSeries(int firstEntryRow);

    // ======================================================================
    // Identity, settings and document services

    QChar TapeLetter() const { return m_identity.TapeLetter; }
    void SetTapeLetter(QChar letter) { m_identity.TapeLetter = letter; }
    const QString &TapeName() const { return m_identity.TapeName; }
    void SetTapeName(const QString &name) { m_identity.TapeName = name; }
    const QString &DefaultPageHeader() const { return m_identity.PageHeader; }
    void SetDefaultPageHeader(const QString &text) { m_identity.PageHeader = text; }
    const QString &DefaultTitle() const { return m_identity.Title; }
    void SetDefaultTitle(const QString &text) { m_identity.Title = text; }
    // The label the user gave the tape; empty for none.
    const QString &TapeLabel() const { return m_identity.Label; }
    void SetTapeLabel(const QString &text) { m_identity.Label = text; }

    TZor_ExtStringGrid &Grid() const { return m_grid; }
    // The collaborators: the read-only structure (row predicates and
    // finders), the rows and cells, the columns and layout.
    const TTapeStructure &Structure() const { return m_structure; }
    TTapeRows &Rows() { return m_rows; }
    const TTapeRows &Rows() const { return m_rows; }
    TTapeLayout &Layout() { return m_layout; }
    const TTapeLayout &Layout() const { return m_layout; }
    // The settings the collaborators and the series rules read.
    const TTapeSettings &TapeSettings() const { return m_settings; }
    TStMediator *Mediator() const { return m_mediator; }
    // The document's entry function list; nullptr when the document gave
    // none.
    TEntryFunctionList *FunctionList() const { return m_functionList; }
    // The tape's colours: its own scheme takes the scheme's colours (the
    // caller keeps it), the grid and the cell editor their base colours.
    void SetColorScheme(const TTapeColorScheme &scheme);
    TTapeColorScheme &ColorScheme() { return m_colorScheme; }
    const TTapeColorScheme &ColorScheme() const { return m_colorScheme; }
    // The grid's font, with the column widths and row heights measured
    // anew.
    void SetTapeFont(const QFont &font);
    // The style added on the entries of final total lines; a bold one
    // widens the Entries column to fit.
    void SetBoldEntries(TFontStyles style);
    // Every line that closes a series, from the first line down to the
    // first one that has angle units, takes the start-up units.
    void FillMissingTrigUnits();

    // The tape's notes for printing.
    void AssignNoteLines(const QStringList &lines) { m_noteLines = lines; }
    const QStringList &NoteLines() const { return m_noteLines; }
    QString GetNoteText() const;

    bool IsModified() const { return m_state.Modified; }
    void SetModified(bool value) { m_state.Modified = value; }

    TDataEntryOption GetDataEntryOption() const { return m_settings.DataEntryOption; }
    bool IsAutoEmbedMode() const { return m_settings.DataEntryOption == TDataEntryOption::AutoEmbed; }
    bool IsAutoStartMode() const { return m_settings.DataEntryOption == TDataEntryOption::AutoStart; }
    bool IsEnterKeyStartMode() const { return m_settings.DataEntryOption == TDataEntryOption::EnterKeyStart; }
    bool IsAddingMachineMode() const { return m_settings.DataEntryOption == TDataEntryOption::AddingMachine; }
    int GetDefaultDecimalPlaces() const { return m_settings.DefaultDecimalPlaces; }
    const QString &GetDefaultTotalType() const { return m_settings.DefaultTotalType; }
    QChar GetDefaultTrigUnits() const { return m_settings.DefaultTrigUnits; }
    // The tape defaults that new series take: 99 and 0..15 kept, other
    // places clamped to 0..15; only a known total type or "R"/"D" stored.
    void SetDefaultDecimalPlaces(int decimals);
    void SetDefaultTotalType(const QString &code);
    bool SetDefaultTrigUnits(QChar code);
    // The current series' settings. On the last series the tape default
    // follows (and is put back on a refusal). A refusal records its message
    // with a beep and changes nothing.
    bool SetDecimalPlaces(int decimals);
    bool SetTotalType(const QString &code);
    bool SetTrigUnits(QChar code);
    // Takes a whole set of settings as they stand, as a document does for a
    // tape it creates; nothing is refreshed or reported.
    void AssignSettings(const TTapeSettings &settings) { m_settings = settings; }

    // Tape settings the document and the main window change. Each setter
    // recalculates what depends on it, marks the tape modified and fires
    // its hook.
    // 0 "up", 1 "even"; every series recalculated with the new method.
    void SetRoundingMethod(int method);
    // Digit grouping in the whole part / in the decimals: every entry is
    // rewritten in the new format.
    void SetThousandSeparators(bool on);
    void SetThousandthsSeparators(bool on);
    // Item counts on the total lines of series, group and grand totals:
    // turning off drops "(n)" from the line codes; turning on recounts.
    void SetShowSeriesTotalItemCount(bool on);
    void SetShowGroupTotalItemCount(bool on);
    void SetShowGrandTotalItemCount(bool on);
    // Optional columns. The focus cell and the top row stay; the column's
    // hook fires even when nothing changed.
    void ShowLineNumbersColumn(bool on);
    void ShowLinksColumn(bool on);
    void ShowRunningTotalColumn(bool on);
    void ShowTableColumnsColumn(bool on);
    void ShowAnnotationsColumn(bool on);
    // Sorts the run of plain entry lines at the focus by their values, the
    // operator taken as the sign. A refusal records its message with a beep
    // and changes nothing.
    bool SortTapeSegment(bool ascending);

    int GetRoundingMethod() const { return m_settings.RoundingMethod; }
    // "even" for method 1, else "up".
    QString GetRoundingMethodName() const;
    // The value rounded to the decimals by the tape's rounding method.
    long double RoundValue(int decimals, long double value) const;
    bool IsAKeyPlusKey() const { return m_settings.AKeyIsPlusKey; }
    bool IsAddingMachineCents() const { return m_settings.AddingMachineCents; }
    bool IsAutoIncreaseDecimalPlaces() const { return m_settings.AutoIncreaseDecimalPlaces; }
    bool IsAutoSetTotalType() const { return m_settings.AutoSetTotalType; }
    bool IsShowSeriesTotalItemCount() const { return m_settings.ShowSeriesTotalItemCount; }
    bool IsShowGroupTotalItemCount() const { return m_settings.ShowGroupTotalItemCount; }
    bool IsShowGrandTotalItemCount() const { return m_settings.ShowGrandTotalItemCount; }
    bool IsThousandSeparatorsShown() const { return m_settings.ThousandSeparators; }
    bool IsThousandthSeparatorsShown() const { return m_settings.ThousandthSeparators; }
    TFontStyles GetTotalLineFontStyle() const { return m_settings.TotalLineFontStyle; }
    const QString &GetGrandTotalCreationMode() const { return m_settings.GrandTotalCreationMode; }
    const QString &GetGroupTotalCreationMode() const { return m_settings.GroupTotalCreationMode; }

    // The document's start-up settings for new tapes: 2 and "D" when nobody
    // answers.
    int StartupDecimalPlaces() const;
    QChar StartupTrigUnits() const;
    // The fraction leader in force for all tapes: a blank or "_".
    static QChar FractionSeparator();
    // A fraction text with the whole part grouped while thousand separators
    // are shown.
    QString FormatMixedFraction(const QString &text) const;

    // Posts a window message to the main window through the document; nothing
    // is posted when the document does not relay it.
    void PostMainFormMessage(void *handle, int message, int wParam, int lParam);
    void PostFitWidthMessage();

    // Decimal places that apply at a row: SDP of its series settings row,
    // else the places of a zero total's entry, else the start-up places;
    // the tape default for a row of the open last series.
    int GetDecimalPlacesForRow(int row) const;
    // TT of the row's settings row, "DE" when it has none, the tape default
    // for the open last series.
    QString GetInnermostTotalType(int row) const;
    // TU of the row's settings row, the start-up units when it has none,
    // the tape default for the open last series.
    QChar GetTrigUnitsForRow(int row) const;

    // ======================================================================
    // Series rule objects and the current series

    // A new rule object for a series type code: empty standard, "gro" group
    // total, "gra" grand total; nullptr for any other code.
    std::unique_ptr<TSeriesBase> CreateSeriesObject(const QString &code);
    int SeriesObjectCount() const { return static_cast<int>(m_seriesList.size()); }
    TSeriesBase *SeriesObject(int index) const;
    // The rule object of a series type code; nullptr when none.
    TSeriesBase *FindSeriesObject(const QString &code) const;
    // The rule object of the row's series (by its effective series type);
    // nullptr outside any series.
    TSeriesBase *FindSeriesOfRow(int row) const;
    // The first rule object that selects the row becomes current; false
    // (and none current) when none does.
    bool SelectCurrentSeries(int row);
    TSeriesBase *CurrentSeries() const { return m_currentSeries; }
    bool IsCurrentSeries(const TSeriesBase *series) const { return series && series == m_currentSeries; }

    // The row's series accepts its entry with the row's angle units.
    bool IsEntryValidAt(int row);
    // The line group at the row lets its entries cell be typed into; no
    // line group does until the line-group manager answers.
    bool IsEditableLineGroupRow(int row) const;
    // A deletion at a line-group row takes one function of its line group
    // only (rows first..last) when the line group says so; false: the whole


    bool LineGroupDeletesOneFunction(int row, int &first, int &last) const;
    // The row feeds a results-table column that holds data (asked of the
    // table manager; false without an answer or a table column).
    bool HasTableColumnData(int row) const;

    // Current series and focus.
    int CurrentSeriesDecimalPlaces() const;
    int CurrentDecimalPlacesOrDefault() const;
    QString CurrentSeriesTotalType() const;
    // "D" or "R"; " " without a current series.
    QChar CurrentTrigUnitsChar() const;
    bool CurrentSeriesHasSingleEntryLine() const;
    bool IsCurrentSeriesEmbedded() const;
    QString GetGrandTotalDisplayMode() const;
    QString GetGroupTotalDisplayMode() const;
    int FocusRow() const { return m_grid.Row(); }
    int CurrentLineNumber() const { return m_rows.LineNumberOfRow(m_grid.Row()); }
    QString GetFocusSeriesType() const;
    QString GetFocusAnnotation() const;
    QString GetFocusEntryValueText() const;
    int GetFocusSeriesMaxDecimalPlaces() const;
    QString GetFocusSeriesTotalAnnotation() const;
    QString GetFocusTotalAnnotation() const;
    QString GetFocusTotalType() const;
    QChar GetFocusTrigUnits() const;
    bool IsFocusInTotalSeries() const;
    bool IsFocusInSortableSegment() const;
    QString GetLinesWithDecimalAccuracyReduced(int newDecimals) const;
    QString GetLinesWithDecimalTotalTooBig() const;
    QString GetLinesWithTimeAccuracyReduced(int newPartCount) const;
    QString GetLinesWithWholeNumberDigitsReduced(int maxIntegerDigits) const;

    // Series values of a row.
    // The annotation of the total line that closes the row's series.
    QString GetSeriesTotalAnnotation(int row) const;
    // TT of the series' end line, "DE" when it has none, the tape default
    // when the series has no end line.
    QString GetSeriesTotalType(int row) const;
    // TU of the series' end line, the start-up units when it has none, the
    // tape default when the series has no end line.
    QChar GetSeriesTrigUnits(int row) const;
    // The running total at the row's series: the entry before its end line,
    // the tape's running total for the open last series, else empty.
    QString GetRunningTotalTextAt(int row) const;
    // The result the row's series shows: a total, the embedded series'
    // total, the running total of the open last series, or zero.
    QString GetSeriesResultText(int row) const;

    // ======================================================================
    // Working state

    long double GetRunningTotalValue() const { return m_work.RunningTotal; }
    const QString &GetRunningTimeText() const { return m_work.RunningTimeText; }
    void SetRunningTotal(long double value, const QString &timeText);
    // 0 and "00:00:00".
    void ResetRunningTotal();
    bool IsPendingEntry() const { return m_work.PendingEntry; }
    void SetPendingEntry(bool value) { m_work.PendingEntry = value; }
    void ClearPendingEntry() { m_work.PendingEntry = false; }
    const QString &GetPendingEntryText() const { return m_work.PendingEntryText; }
    void SetPendingEntryText(const QString &text) { m_work.PendingEntryText = text; }
    // The last line's entry differs from the remembered pending entry.
    bool LastEntryDiffersFromPending() const;
    bool IsEntryCompletionSuppressed() const { return m_work.SuppressEntryCompletion; }
    void SetSuppressEntryCompletion(bool value) { m_work.SuppressEntryCompletion = value; }
    bool IsLinkUpdateSuppressed() const { return m_work.SuppressLinkUpdate; }
    void SetSuppressLinkUpdate(bool value) { m_work.SuppressLinkUpdate = value; }
    bool IsLinkPrecedingTotal() const { return m_work.LinkPrecedingTotal; }
    void SetLinkPrecedingTotal(bool value) { m_work.LinkPrecedingTotal = value; }
    // Answered only while their column is shown.
    bool IsAnnotationEditPending() const;
    bool IsTableColumnEditPending() const;
    void SetAnnotationsChanged(bool value) { m_work.AnnotationsChanged = value; }
    void SetTableColumnsChanged(bool value) { m_work.TableColumnsChanged = value; }
    const QString &RememberedAnnotationText() const { return m_work.RememberedAnnotation; }
    const QString &RememberedTableColumnText() const { return m_work.RememberedTableColumn; }
    // Remembers the row's annotation and table-column texts (empty while
    // their column is hidden) and clears both changed flags.
    void RefreshColumnsForRow(int row);
    void RememberAnnotationText(int row);
    void RememberTableColumnText(int row);
    bool IsNumericKeypadDivide() const { return m_work.NumericKeypadDivide; }
    void SetNumericKeypadDivide(bool value) { m_work.NumericKeypadDivide = value; }

    // The cell text after typing a key at a caret with a selection (0-based;
    // character 8 is Backspace).
    static QString BuildNewEntryText(QChar key, int selStart, int selLength, const QString &text);
    // Moves the focus to the row's entry without completing or refusing the
    // entry it leaves; queued messages run.
    void MoveFocusQuietly(int row);
    // Scrolls the focus cell, or the row above it, into view.
    void MakeFocusCellVisible();
    // Moves the focus to the column of a shown kind.
    void FocusColumnOfKind(TTapeColumn kind);
    // The function pick list open for this tape, and the observer through
    // which its close notice reaches the tape.
    QObject *PickList() const { return m_pickList.Window; }
    TPickListCloseObserver *PickListObserver() const { return m_pickList.Observer; }

    // ======================================================================
    // Virtual operations, in slot order. The memory and side tapes replace
    // some of them.

    virtual bool CanCutEntryCell(int row, int column);
    virtual bool CanEditCell(int row, int column);
    virtual bool CanPasteEntryCell(int row, int column);
    virtual QString GetLineSummaryText();
    virtual QString GetRunningTotalText();
    // The grid's key-down, key-press and select-cell events.
    virtual void GridKeyDown(TZor_ExtStringGrid &sender, int &key, TShiftState shift);
    virtual void GridKeyPress(TZor_ExtStringGrid &sender, QChar &key);
    virtual void GridSelectCell(TZor_ExtStringGrid &sender, int col, int row, bool &canSelect);
    // The grid's colour and font events.
    virtual void GetCellColor(TZor_ExtStringGrid &sender, int col, int row, TGridDrawState state, QColor &color);
    virtual void GetCellFontColor(TZor_ExtStringGrid &sender, int col, int row, TGridDrawState state,
                                  QColor &color);
    virtual void GetCellFontStyle(TZor_ExtStringGrid &sender, int col, int row, TGridDrawState state,
                                  TFontStyles &style);
    virtual void SetDataEntryOption(TDataEntryOption option);
    // Menu queries and edit commands.
    virtual bool CanCopyEmbeddedSeries();
    virtual bool CanCopyGrandTotalRange();
    virtual bool CanCopyGroupTotalRange();
    virtual bool CanCutEmbeddedSeries();
    virtual bool CanCutSelectedText();
    virtual bool CanCutGrandTotalRange();
    virtual bool CanCutGroupTotalRange();
    virtual bool CanInsertStatisticsDataSetFunction();
    virtual bool CanCurrentEntryReceiveFunction();
    virtual bool CanDeleteEmbeddedSeries();
    virtual bool CanEditFocusCell();
    virtual bool CanDeleteGrandTotal();
    virtual bool CanDeleteGroupTotal();
    virtual bool CanEmptyEmbeddedSeries();
    virtual bool CanInsertGrandTotal();
    virtual bool CanInsertGroupTotal();
    virtual bool CanInsertLineAt(int row);
    virtual bool CanInsertLine();
    virtual bool CanInsertEmbeddedSeries();
    virtual bool CanInsertNewSeries();
    virtual bool CanPasteDataAsNewSeries();
    virtual bool CanPasteEmbeddedSeries();
    virtual bool CanPasteGrandTotalRange();
    virtual bool CanPasteGroupTotalRange();
    virtual bool CanPasteLine();
    virtual bool CanPasteSeries();
    virtual bool CanPasteTape();
    virtual bool CanPasteText();
    virtual bool CanPasteIntoEntryAt(int row);
    virtual bool CanResetGrandTotalDecimals();
    virtual bool CanResetGroupTotalDecimals();
    virtual bool CanBeLinkDestination(int row);
    virtual bool CanShowGrandTotalAs();
    virtual bool CanShowGroupTotalAs();
    virtual void ClearEntry();
    // Clipboard records; each takes the document's session id.
    virtual bool CopyEmbeddedSeries(const QString &sessionId);
    virtual bool CopyGrandTotalRange(const QString &sessionId);
    virtual bool CopyGroupTotalRange(const QString &sessionId);
    virtual bool CopySeries(const QString &operation, const QString &sessionId);
    virtual bool CopySeriesEntriesAsData();
    virtual bool CopySeriesEntriesAsText();
    virtual bool CopyLine(const QString &sessionId);
    virtual bool CopyTapeEntriesAsText();
    virtual bool CopyLineAt(int row, const QString &sessionId);
    virtual bool CopyTape(const QString &sessionId);
    virtual bool CutGrandTotalRange(const QString &sessionId);
    virtual bool CutGroupTotalRange(const QString &sessionId);
    virtual void CutTape(const QString &sessionId);
    // A cut deletes only after its record is on the clipboard as written.
    virtual void CutLine(const QString &sessionId);
    virtual void CutSeries(const QString &sessionId);
    virtual void CutEmbeddedSeries(const QString &sessionId);
    virtual void DeleteLine();
    // The edit commands that remove a series, an embedded series or every
    // line; the cuts end with them. DeleteSeries takes a group or grand
    // block it would leave empty along and never the tape's last line;
    // ClearTape leaves one empty line that starts a series with the
    // settings of the series that was current.
    virtual void DeleteSeries();
    virtual void DeleteEmbeddedSeries();
    virtual void ClearTape();
    virtual void FillPickListPosition(TEntryFunctionPickListInfo &info);
    // Inserting.
    virtual bool InsertEmbeddedSeries();
    virtual void InsertFunctionName(const QString &name, const QString &text, int selStart, int selLength);
    virtual bool InsertGrandTotal(int row);
    virtual bool InsertGrandTotalAtFocus();
    virtual bool InsertGroupTotal(int row);
    virtual bool InsertGroupTotalAtFocus();
    virtual bool InsertLine();
    virtual bool InsertNewSeries();
    // Writes the text into an entry line of its series when that series
    // accepts it as an entry (the open editor on that cell follows);
    // nothing for an empty text.
    void SetEntryTextIfValid(int row, const QString &text);
    // A number into the focus entry when that is blank or only an operator;
    // completed at once unless the line is the tape's or an embedded
    // series' last line. False, with its message and a beep, otherwise.
    bool PlaceNumberInEntry(const QString &text);
    // The entries cell of a line-group row; nothing on other rows. The
    // focus version also writes the open editor of the entries column.
    void SetLineGroupEntryText(int row, const QString &text);
    void SetFocusLineGroupEntryText(const QString &text);
    // The focus line's annotation, while that column is shown.
    void SetFocusAnnotation(const QString &text);
    // The Annotations column is hidden or every annotation is empty.
    bool AreAnnotationsEmpty() const;
    // Show As on the current group or grand total block; nothing when the
    // current series is of the other kind.
    void ShowGroupTotalAsSingleLine();
    void ShowGroupTotalItemizedBySeries();
    void ShowGrandTotalAsSingleLine();
    void ShowGrandTotalItemizedByGroup();
    void ShowGrandTotalItemizedBySeries();
    // "e", "m" or "s": the recall keys.
    virtual bool IsRecallKey(QChar key);
    // The function pick list opened for this tape, and its state notices.
    virtual void AttachPickList(const TFunctionPickListWindowStateInfo &info);
    virtual void DetachPickList(const TFunctionPickListWindowStateInfo &info);
    // Pasting clipboard records; each takes the document's session id.
    virtual bool PasteData();
    virtual bool PasteEmbeddedSeries(const QString &sessionId);
    virtual bool PasteGrandTotalRange(const QString &sessionId);
    virtual bool PasteGroupTotalRange(const QString &sessionId);
    virtual bool PasteSeries(const QString &sessionId);
    // False, with the reason, when the paste changed nothing.
    virtual bool PasteTapeLine(const QString &sessionId);
    virtual bool PasteTape(const QString &sessionId);
    virtual void HandleRecallKey(QChar &key);
    virtual void RefreshTape();
    // Closes the last series and starts one of the type at the tape's end.
    virtual bool BeginNewSeries(const QString &seriesType);
    virtual bool InsertZeroTotalLine();
    // Fires OnSeriesResult with the row's series result.
    virtual void NotifySeriesResult(int row);

    // ======================================================================
    // Moving the focus line

    // The user's moves: the current series may refuse to let the focus
    // leave its line (its message with a beep, the focus stays).
    void MoveToFirstLine();
    void MoveToLastLine();
    // Clamped to the tape; the line is centred in the view.
    void MoveToLineNumber(int lineNumber);
    // The row below the visible rows becomes the top row and the focus
    // row; the last line when the view shows the tape's end.
    void MoveToNextPage();
    // A page of rows above the top row, never above the first line.
    void MoveToPriorPage();
    // Row moves inside the tape, not asked of the series.
    void MoveToNextRow();
    void MoveToPreviousRow();
    void MoveToRow(int row);
    // Tab and Shift+Tab: the entries, Table Columns and Annotations cells
    // of a line, then the next line's entries cell.
    void MoveToNextEditableCell();
    void MoveToPreviousEditableCell();
    // The text typed into the focus entry and completed.
    void EnterTextAtFocus(const QString &text);
    // Menu queries (the focus row unless a row is given) and edit commands

    bool CanCopySeries();
    bool CanCutSeries();
    bool CanCopySeriesEntriesAsData();
    bool CanCopySeriesEntriesAsText();
    bool CanCopyTape();
    bool CanCutTape();
    bool CanCopyTapeEntriesAsText();
    bool CanCopyLine();
    bool CanCopySelectedText();
    bool CanCopySelectedTextAt(int row, int column);
    bool CanCutLine();
    bool CanBeLinkSource(int row);
    // The focus entry is blank or an operator with an optional sign.
    bool FocusEntryAcceptsNumber();
    // Allowed, or the message that says why not.
    bool CanCopyToSideTape(QString &msg);

    // Focus questions.
    bool IsFocusInLineGroup() const;
    bool IsFocusOnExternalTotalLine() const;
    bool IsFocusOnLastLine() const;
    // A total (or the "=" line before it) directly followed by line groups
    // among which is a statistics group.
    bool FocusTotalPrecedesStatistics() const;
    bool IsFocusOnStatisticsGroupBoundary() const;
    // A zero total directly after line groups among which is a statistics
    // group; the inner one is not the line before the last.
    bool FocusZeroTotalFollowsStatistics() const;
    bool InnerZeroTotalFollowsStatistics() const;

    // Table-column ids for the document's confirmations before lines that
    // feed the results table go. False when there is none.
    // The focus line's id (on a "=" line, the total's below it).
    bool GetFocusLineTableColumnId(QString &id) const;
    // The id of the total that closes the focus line's series when a "="
    // line follows; position "leading" when it lies above the focus, else
    // "trailing".
    bool GetFocusTotalTableColumnId(QString &id, QString &position);
    // Every id of the row's embedded series, or of its series.
    bool GetSeriesTableColumnIds(int row, QStringList &list) const;
    bool GetSeriesTableColumnIdsOfFocus(QStringList &list) const;
    // In an embedded series whose external total line is not the last line:
    // the external total line's id and that of the total closing its series
    // with its position and line ("leading (at line 7)").
    bool GetEmbeddedSeriesTableColumnIds(QString &externalId, QString &position, QString &totalId);
    // On an external total line: the ids of its embedded series.
    bool GetExternalTotalTableColumnIds(QStringList &list) const;
    // Every id of the tape in line order.
    bool GetTableColumnIds(QStringList &list) const;

    // Edit commands. A refusal records its message with a beep.
    void ClearEntryCell();
    // Empties the last line: entry, annotation, link and table column.
    void ClearLastLine();
    void DeleteGrandTotal();
    void DeleteGroupTotal();
    void EmptyEmbeddedSeries();
    void PrepareEmbeddedSeriesCut();
    // The last row of first..last widened to the group and grand blocks
    // that deleting the series would leave without series.
    int ExtendDeletionToEmptiedBlocks(int first, int last, bool &groupRemoved, bool &grandRemoved) const;
    // What every structural change (rows inserted, deleted, cut, pasted)
    // refreshes: series result, settings notices, the focus row's kept
    // texts, line numbers, link texts; the tape is marked modified.
    void RefreshAfterStructuralChange();
    // The entries cell of the focus row, and the cell editor open on it.
    void SetFocusEntryText(const QString &text);
    // Around a change of the main window that recreates it: the cell
    // editor's selection kept, the editor closed and opened again.
    void SaveInplaceEditor();
    void RestoreInplaceEditor();

    // ======================================================================
    // Keystroke road

    // One key typed while the focus is in the entries column.
    void HandleEntryKeystroke(QChar &key);
    // Enter or "=" at the end of a series, and any key on a zero total or
    // range-closing line; true when it took the key.
    bool HandleEnterAtSeriesEnd(QChar &key, bool &consumed);
    bool HandleEnterAtSeriesEndAddingMachine(QChar &key, bool &consumed);
    // Hands the document characters to type again after a new embedded
    // series has been inserted.
    void StoreNewEmbeddedSeriesChars(const QString &chars);
    void RememberPendingEntry();
    void RememberFocusedEntry();
    void RestoreEntryCell();
    // The editor re-reads its cell, keeping caret and selection.
    void ResetInplaceEditor();
    // Closes the last series before a new one; msg says why not.
    bool CloseLastSeries(QString &msg);
    bool StartNewSeriesOfType(const QString &seriesType);
    // The focus row's annotation / table-column cell as it was when the
    // row got the focus.
    void RestoreAnnotationCell();
    void RestoreTableColumnCell();
    // Not empty, and every character an entry character of the current
    // series.
    bool IsValidEntryCellText(const QString &text) const;
    bool IsCuttableEntryLineAt(int row) const;
    // The settings of the current series become the tape defaults for new
    // series, and the pending-entry flag is set.
    void AdoptCurrentSeriesSettings();
    // The open pick list follows the typed function name.
    void FilterPickList(const QString &newText);

    // ======================================================================
    // Clipboard records

    // The clipboard's text begins with the header of that record.
    bool ClipboardHoldsTapeLine() const;
    bool ClipboardHoldsCalcSeries() const;
    bool ClipboardHoldsEmbeddedSeries() const;
    bool ClipboardHoldsGrandTotalRange() const;
    bool ClipboardHoldsGroupTotalRange() const;
    bool ClipboardHoldsEntireTape() const;
    // An entry or total-kind line with a valid entry, or a line-group
    // result row.
    bool CanCopyLineAt(int row);
    // Whether giving the row the link command would close a circle of
    // links, and the lines of it; true when the link manager does not
    // answer.
    bool CheckPotentialCircularLink(int row, const QString &linkCommand, QString &lines);

    // ======================================================================
    // Copy and link commands typed as entries, merging and focus queries

    // The entry's argument text (parenthesised parts removed) is "c" ("l")
    // at its start or after a blank, then a tape letter in use and / or
    // digits.
    bool IsCopyCommandEntry(const QString &text);
    bool IsLinkCommandEntry(const QString &text);
    // While typed: a "c" ("l") after nothing but operators, then nothing,
    // or a tape letter in use and / or digits. False while the pick list is
    // open.
    bool IsPartialCopyCommand(const QString &text);
    bool IsPartialLinkCommand(const QString &text);
    // The copy (link) manager's verdict on the command for the row; false
    // with an empty message when nobody answers.
    bool CheckCopyCommandString(const QString &text, int row, QString &msg);
    bool CheckLinkCommandString(const QString &text, int row, QString &msg);
    // A number merged into an entry that holds an operator: the entry's
    // operator, the sign of exactly one negative, the number's value.
    QString MergeEntryOperatorAndNumber(const QString &entry, const QString &number) const;
    // The current series completes the focus entry as if Enter were typed.
    bool CompleteFocusEntry();
    bool IsAnnotationCellFocused() const;
    bool IsEntryCellFocused() const;
    bool IsFocusEntryOperatorOnly() const;

    // ======================================================================
    // Rows that the tape's hooks hear of

    // Frees the properties of rows first .. first + count - 1, deletes the
    // rows keeping the other rows' heights, reports the new line count and
    // marks the tape modified. Nothing when the rows are not all data rows or
    // no line would be left.
    void DeleteRows(int count, int first);
    // Inserts count blank rows at the row (code " ", STYP seriesType when
    // not empty) keeping the other rows' heights; rewrites the line numbers,
    // reports the line count and link annotations, marks the tape modified.
    void InsertRows(int count, int row, const QString &seriesType);
    // Adds a line at the tape end with the STYP and line code and moves the
    // focus to it.
    void AppendLine(const QString &seriesType, QChar lineChar);

    // ======================================================================
    // The cell editor

    // The grid's select-edit-text event: gives the editor the start
    // selection of its cell, which decides what typing replaces.
    void GridSelectEditText(TZor_ExtStringGrid &sender, int column, int row, TExtInplaceEdit &editor);
    // The start selection (0-based start, length) for a text in a cell.
    void GetEditorStartSelection(int column, int row, const QString &text, int &selStart, int &selLength) const;
    // The start selection applied to the editor open on the focus cell.
    void ApplyEditorSelection();

    // Has the link manager rewrite the Links texts.
    void UpdateLinksDisplay();
    // Marks every line group for recomputing whose "<" line does not
    // directly follow a ">" line.
    void MarkAllLineGroupsForRecalc();

    // ======================================================================
    // Entry-text views: the entry parsed with the function list and the
    // operator characters of the row's series.
    // The number part of an entry or total line of its series, or of a
    // line-group row that is neither a boundary nor a rule line.
    QString GetNumberTextAt(int row) const;
    // The function name of an entry line as typed; empty when none.
    QString GetFunctionNameAt(int row) const;
    // The signed operand of an entry or total line; for a complete function
    // entry its last argument.
    QString GetOperandTextAt(int row) const;
    // The operator character followed by the sign character, each when
    // present.
    QString GetEntryOperatorText(int row) const;
    // '-' when the operand text begins with "-", else '+'.
    QChar GetNumberSignAt(int row) const;
    bool EntryHasFunctionAt(int row) const;
    // The operand text is empty or a lone sign.
    bool IsNumberlessEntryAt(int row) const;
    bool IsLinkCommandAt(int row) const;
    bool IsCopyCommandAt(int row) const;
    // The sortable segment at the row holds only entries that are numbers
    // added or subtracted: none blank, operator-only, multiplicative, a
    // function or an expression.
    bool IsSortableSegmentAt(int row) const;

    // Characters whose meaning depends on the settings or on the document.
    bool IsOperatorKeyChar(QChar c) const;
    bool IsTapeLetterInUse(QChar c);
    bool IsCopyCommandLetter(QChar c);
    bool IsLinkCommandLetter(QChar c);

    // ======================================================================
    // Recalculation driving

    // Every series of the tape, from the first line, then totals and links
    // refreshed. A series whose type has no rule object (a damaged file)
    // is skipped. A tape of one line is left alone.
    void RecalculateAllSeries();
    // The series that holds the row; its result is reported when the row
    // lies in the edit range of the current series.
    void RecalculateSeriesAt(int row);
    // The itemised group and grand totals whose content follows series
    // totals marked changed (TLSF), walked from the bottom of the tape up.
    void RecalculateLinkedTotals();
    // Rebuilds one group or grand total series from the total manager's
    // content; false for an item that is no group or grand total line.
    bool RecalculateTotalSeriesFromInfo(const TTapeTotalInfoListItem &item, TTapeTotalInfoList &totals);
    // The current group or grand total series takes its total again.
    void RefreshTotalSeries();
    // Selects the focus row's series again and reports its settings.
    void ReselectCurrentSeries();
    // Linked totals, link sources, the total manager and the line groups,
    // in that order; gathered recalculation messages are posted for show.
    // Link changes still pending after a round that settled none of them
    // are reported as a gathered message.
    void RefreshTotalsAndLinks();
    // The itemised group and grand totals that list the total line at the
    // row take its new value: a series total's group total and grand total
    // below it, a group total's grand total itemised by groups. Single-line
    // ones are the total manager's.
    void FollowChangedTotal(int row);
    // Marks the row for the total manager (an existing mark stays) and
    // tells it this tape changed; only when the manager listens.
    void RecordTotalStatusChange(const QString &status, int row);

    // Tape questions.
    bool AreSeriesEntriesValidAt(int row);
    // False at the first ordinary entry line whose entry is not valid, a
    // blank last line excepted.
    bool AreAllTapeEntriesValid();

    // ======================================================================
    // Information lists for the managers, the page layout and pasting

    void BuildTapeTableColumnInfoList(TTapeTableColumnInfoList &list);
    void BuildTapeFieldsList(TTapeFieldsList &list) const;
    void BuildTapeTotalInfoList(TTapeTotalInfoList &list) const;
    void BuildTapeLinkInfoList(TTapeLinkInfoList &list) const;
    // The same walk over the lines of a checked clipboard record; lines are
    // numbered from 1. Gives the numbers of the last "]" and the last "}"
    // line, -1 when none.
    void BuildPastedLinkInfoList(const std::vector<qvCalObj::TRecordLine> &lines, int &lastGroupEnd,
                                 int &lastGrandEnd, TTapeLinkInfoList &list) const;
    // The number of the first line after line number that belongs to no
    // line group; -1 when none.
    static int FindNextClipboardEntry(const std::vector<qvCalObj::TRecordLine> &lines, int number);
    static int IndexOfEntryKey(const QStringList &lines);

    // Has the total manager fill the content list of the group or grand
    // total block that holds the row.
    void DetermineTotalSeriesContent(int row, const QString &displayMode, TTotalSeriesContentList &content,
                                     TTapeTotalInfoList &totals) const;
    void DetermineTotalSeriesContentAt(int row, const QString &displayMode, TTotalSeriesContentList &content) const;
    static bool HasTotalSeriesTotals(TTapeTotalInfoList &totals);

    void GetLinkNumberList(QStringList &list) const;
    // Empty when nobody answers.
    QString GetNewLinkNumber() const;
    // Renews the link ids of pasted lines so that the paste does not join
    // the links of the copied lines: ids of both ends get new numbers
    // (renumberPairs), ids of lone ends are listed comma-separated, lone
    // sources are dropped on request. A pair that gets no new number loses
    // its link ids when renumbering.
    void RenewPastedLinkIds(std::vector<qvCalObj::TRecordLine> &lines, QString &loneDestinations,
                            QString &loneSources, bool dropLoneSources, bool renumberPairs) const;
    // The link ids of pasted lines that existingIds holds get a new number
    // each, the same on every line that carries the id; an id for which no
    // free number is given is dropped.
    void RenumberPastedLinkIds(std::vector<qvCalObj::TRecordLine> &lines, QStringList existingIds) const;
    // The command's link id is one of the comma-separated ids.
    static bool LinkIdInText(const QString &linkCommand, const QString &text);
    // A dummy link from a total line to a line it feeds without a link of
    // its own, for the circular-link checks; false when the link manager
    // gives no dummy ids.
    bool AddDummyLinkPair(TTapeLinkInfoList &list, int sourceRow, bool destinationTopLevel, int destinationSeriesRow,
                          int destinationRow, bool sourceTopLevel, int sourceSeriesRow) const;
    // Whether pasting lines with these links would close a circle of
    // links; true, with an empty message, when nobody answers.
    bool CheckPasteSeriesCircularLink(TTapeLinkInfoList &list, QString &msg);
    bool CheckPasteTapeCircularLink(TTapeLinkInfoList &list, int lineCount, int lastGrandEnd, int lastGroupEnd,
                                    int pasteRow, QString &msg);

    // ======================================================================
    // Link and copy manager requests
    //
    // Each request goes to the document's link, copy or table manager over
    // the mediator, only when the mediator handles its event; otherwise
    // nothing happens and the answer is false or empty. A row outside the
    // grid is never sent. HasTableColumnData is declared with the series
    // queries above.

    // suffix: empty, or "P" for a permanent link.
    bool SetAsLinkSource(int row, const QString &suffix);
    bool SetAsLinkDestination(int row, const QString &suffix);
    // linkText: the manager's text, empty when nothing was sent.
    bool SetAsTotalLinkSource(int row, QString &linkText);
    // Only for a valid link id and two valid rows of this tape.
    bool SetAsTotalLinkDestination(int row, int sourceRow, const QString &linkId);
    // mode "u": a permanent link stays; "p": permanent links go too.
    void Unlink(int row, QChar mode);
    // The manager keeps the command and runs it when the posted
    // UM_DoLinkWithStoredEntry / UM_DoCopyPasteWithStoredEntry arrives.
    void StoreEntryLinkCommand(const QString &entryText, int row, const QString &terminator);
    void StoreEntryCopyCommand(const QString &entryText, int row, const QString &terminator);
    // Every destination in the row's series fed from a source takes the
    // source's operand again.
    void RefreshLinkDestinationsInSeries(int row);
    void RemoveBrokenLinks();
    // False when deleting the zero total line would make a circular link;
    // msg is the manager's text. True, msg unchanged, when nobody answers.
    bool CheckZeroTotalDeletionLinks(int row, QString &msg);

    // The operand of an entry line of its series replaced by text, keeping
    // its operator (the cell editor follows when it is open on the cell).
    void PutCopiedNumber(int row, const QString &text);
    // The same for a linked value; a line group right after the row is
    // marked for recomputation.
    void PutLinkedNumber(int row, const QString &text);
    // A copy command of an ordinary entry line / a link command operand is
    // removed; the operator stays.
    void RemoveCopyCommandAt(int row);
    void RemoveLinkCommandAt(int row);
    // The row's annotation, while the Annotations column is shown.
    void SetAnnotationText(const QString &text, int row);
    // Replaces the link part of the row's annotation (before its first "|")
    // by the link part of text, keeping the user's part after the "|".
    // Only while the Annotations column is shown.
    void SetLinkAnnotationPart(const QString &text, int row);
    // Some entry row of the row's series is a link destination.
    bool SeriesHasLinkDestination(int row) const;
    // "-" when exactly one of the two is "-", else "+".
    static QChar CombineSigns(QChar a, QChar b);

protected:
    // --- State, grouped ---------------------------------------------------

    struct TIdentity {
        QChar TapeLetter = QLatin1Char(' ');
        QString TapeName;
        QString PageHeader;
        QString Title;
        QString Label;
    };

    using TSettings = TTapeSettings;

    struct TWorkingState {
        bool Modified = false;
    };

    // What typing and editing keep between keys.
    struct TEditState {
        long double RunningTotal = 0.0L;
        QString RunningTimeText = QStringLiteral("00:00:00");
        bool PendingEntry = false;
        QString PendingEntryText;
        bool SuppressEntryCompletion = false;
        bool SuppressLinkUpdate = false;
        bool LinkPrecedingTotal = true;
        bool AnnotationsChanged = false;
        bool TableColumnsChanged = false;
        QString RememberedAnnotation;
        QString RememberedTableColumn;
        bool NumericKeypadDivide = false;
        bool EditorSelectionSaved = false;
        int SavedSelStart = 0;
        int SavedSelLength = 0;
    };

    // Parameter objects kept for the tape's life and refilled for each
    // request.
    struct TKeptParams {
        TMedLnkMgr_StoreEntryLinkCommand_In StoreLinkCommand;
        TMedCopyMgr_StoreEntryCopyCommand_In StoreCopyCommand;
        TMedLnkMgr_PotentialCircLink_In PotentialCircLink;
        TMedBoolean Answer;
    };

    struct TPickListBinding {
        QObject *Window = nullptr;
        TPickListCloseObserver *Observer = nullptr;
        int HandlerId = 0; // 0: not registered
    };

    // --- Inserting --------------------------------------------------------

    // Insert Group Total ("gro") and Insert Grand Total ("gra") at the row.
    bool InsertTotalBlock(int row, const QString &kind);
    // Has the total manager fill the content of a block of a kind standing,
    // or to stand, at the row.
    void AskTotalSeriesContent(int row, const QString &kind, const QString &displayMode,
                               TTotalSeriesContentList &content, TTapeTotalInfoList &totals) const;

    // --- Construction -----------------------------------------------------

    void InitGrid();
    // 99 stays; below 0 gives 0, above 15 gives 15.
    static int ClampDecimalPlaces(int decimals);

    // --- Helpers ----------------------------------------------------------

    // --- Clipboard records ------------------------------------------------

    qvCalObj::TRecordLine RecordLineOfRow(int row) const;
    // The zero total written for the blank last line after a total.
    qvCalObj::TRecordLine SynthesisedClosingLine(int row, const QString &seriesType) const;
    bool WriteLineRecord(int row, const QString &sessionId, bool cut);
    // The records of the focus row; false (with a refusal where the command
    // gives one) when there is none. embedded: the series inside an
    // embedded series.
    bool BuildSeriesRecord(const QString &operation, const QString &sessionId, qvCalObj::TBlockRecord &record,
                           bool &embedded);
    bool BuildEmbeddedSeriesRecord(bool cut, const QString &sessionId, qvCalObj::TBlockRecord &record);
    bool BuildRangeRecord(bool grand, bool cut, const QString &sessionId, qvCalObj::TBlockRecord &record,
                          TRowRange &range);
    bool BuildTapeRecord(bool cut, const QString &sessionId, qvCalObj::TBlockRecord &record);
    bool CutTotalRange(bool grand, const QString &sessionId);
    // The decimal places of a new series of pasted numbers.
    int PastedDataDecimalPlaces(const QStringList &items, TSeriesBase &series) const;
    // A cell and the editor open on it.
    void WriteFocusCell(int column, int row, const QString &text);
    // The steps of a line paste after its checks.
    void PasteLineEntry(int row, QString entry);
    void PasteLineAnnotation(int row, const QString &annotation);
    void PasteLineLink(int row, const qvCalObj::TTapeLineRecord &record, bool sameDocument,
                       const QString &receiving, bool wasDestination, bool wasSource, bool hadTableColumn);
    void PasteLineTableColumn(int row, const qvCalObj::TTapeLineRecord &record, bool sameDocument,
                              bool hadTableColumn);
    // Block pastes: the record on the clipboard under the header, checked;
    // false when the clipboard holds another kind (silently) or a damaged
    // one (refused).
    bool ReadPastedBlock(QLatin1StringView header, qvCalObj::TBlockRecord &record);
    // The pasted lines written into rows from first on.
    void WritePastedLines(const std::vector<qvCalObj::TRecordLine> &lines, int first, int count);
    // A paste from another document that carries an empty annotation shows
    // the Annotations column.
    void ShowAnnotationsForPaste(const qvCalObj::TBlockRecord &record, bool sameDocument);
    // After a block paste: the series at seriesRow recalculated (every
    // series when none), the series at the row current, the notices.
    void FinishBlockPaste(int row, TFoundRow seriesRow);
    QString DummyDestinationOf(const QString &sourceCommand) const;
    TTapeLinkInfoListItem LinkInfoItem(bool topLevel, int row, int seriesRow, const QString &command,
                                       const QString &seriesType, const QString &code) const;
    bool IsCommandEntry(const QString &text, QChar letter);
    bool IsPartialCommand(const QString &text, QChar letter);
    // Empty, or a tape letter in use and / or digits.
    bool IsLineReferenceText(QString text);
    // The entry's argument text from its first command letter on.
    QString CommandTextOfEntry(const QString &text, QChar letter) const;
    // The multiplicative operator an entry begins with; character 0 when
    // it has none or the letter begins a function name.
    QChar LeadingMultiplicativeOperator(const QString &text) const;
    // The current series lets the focus leave its line for the row;
    // otherwise its message is recorded with a beep.
    bool MayLeaveFocusLineFor(int target);
    // A digit-grouping option stored, every series rewritten in it, the
    // current series' remembered entry reformatted, the change reported.
    void ApplyDigitGrouping(bool TTapeSettings::*option, bool on, void (TSeriesBase::*reformat)(),
                            void (TCalculator::*notify)());
    // The "g" or "G" lines of the blocks of a series type after their item
    // count was switched: the count dropped, or the blocks recalculated.
    void RecountBlockTotals(QChar code, const QString &seriesType, bool on);
    // Shows or hides an optional column keeping the focus cell and the top
    // row; false when the column already was in that state.
    bool PlaceOptionalColumn(TTapeColumn kind, bool on);

    // --- The cell editor --------------------------------------------------

    // What the cell editor's start selection asks of the series that holds
    // the focus row: its function list and its operator characters.
    virtual const TEntryFunctionList *EditorFunctionList(int row) const;
    virtual QString EditorOperatorChars(int row) const;

    // What the entry views need of the row's series, asked of its rule
    // object: whether the row is one of its entry or total lines, its
    // function list and its operator characters. A row outside any series
    // has no function list and the standard operators.
    bool HasSeriesOfRow(int row) const;
    bool IsEntryLineOfSeries(int row) const;
    bool IsTotalLineOfSeries(int row) const;
    const TEntryFunctionList *SeriesFunctionList(int row) const;
    QString SeriesOperatorChars(int row) const;
    TEntryContents ParseEntryAt(int row) const;

    // --- Data -------------------------------------------------------------

    TZor_ExtStringGrid &m_grid;
    TStMediator *m_mediator = nullptr;
    TEntryFunctionList *m_functionList = nullptr;
    TIdentity m_identity;
    TSettings m_settings;
    TWorkingState m_state;
    // The collaborators that own the tape's rows and cells, its structure
    // and its columns.
    TTapeRows m_rows;
    TTapeStructure m_structure;
    TTapeLayout m_layout;
    // The three rule objects (standard, group total, grand total) and the
    // one whose kind holds the focus line.
    std::vector<std::unique_ptr<TSeriesBase>> m_seriesList;
    TSeriesBase *m_currentSeries = nullptr;
    TTapeColorScheme m_colorScheme;
    QStringList m_noteLines;
    TEditState m_work;
    TKeptParams m_kept;
    TPickListBinding m_pickList;
};

// The tapes of one document in creation order. Does not own them.
class TCalcObjList {
public:
    void Add(TCalculator *tape) { m_items.push_back(tape); }
    int Count() const { return static_cast<int>(m_items.size()); }
    TCalculator *Items(int index) const { return m_items.at(static_cast<size_t>(index)); }
    int IndexOf(const TCalculator *tape) const;
    // Removes the tape from the list; it is not freed.
    void Remove(const TCalculator *tape);
    void Clear() { m_items.clear(); }

    // The first tape of that letter / of exactly that name; nullptr when
    // none.
    TCalculator *FindByLetter(QChar letter) const;
    TCalculator *FindByName(const QString &name) const;
    // Removes the first tape of that name from the list (not freed).
    void RemoveByName(const QString &name);

private:
    std::vector<TCalculator *> m_items;
};
