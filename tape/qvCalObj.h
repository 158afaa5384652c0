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

#include "qvCalObj_clipboard.h"
#include "qvCalObj_cliprecord.h"
#include "qvCalObj_driving.h"
#include "qvCalObj_editcmds.h"
#include "qvCalObj_editor.h"
#include "qvCalObj_entrytext.h"
#include "qvCalObj_hooks.h"
#include "qvCalObj_infolists.h"
#include "qvCalObj_keys.h"
#include "qvCalObj_layout.h"
#include "qvCalObj_linkcmd.h"
#include "qvCalObj_links.h"
#include "qvCalObj_menus.h"
#include "qvCalObj_navigation.h"
#include "qvCalObj_part.h"
#include "qvCalObj_rowcells.h"
#include "qvCalObj_rows.h"
#include "qvCalObj_series.h"
#include "qvCalObj_settings.h"
#include "qvCalObj_structure.h"
#include "qvCalObj_tapesettings.h"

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
    // The collaborators of the other concerns, one per concern:
    // Hooks(): the event hooks and their firing.
    // Typing(): the keystroke road and the working state typing keeps.
    // Editor(): the cell editor.
    // Focus(): the focus line: moves, questions, values.
    // EntryViews(): entry-text views.
    // Links(): link and copy commands and the link, copy and table manager requests.
    // Clipboard(): clipboard records, copying and pasting steps.
    // InfoLists(): information lists for the managers, the page layout and pasting.
    // Recalc(): recalculation driving.
    // Menus(): menu queries and table-column ids.
    // EditCommands(): edit commands no tape kind replaces.
    // SettingChanges(): the tape settings the document changes.
    TTapeHooks &Hooks() const { return *m_hooks; }
    TTapeTyping &Typing() const { return *m_typing; }
    TTapeEditor &Editor() const { return *m_editor; }
    TTapeFocus &Focus() const { return *m_focus; }
    TTapeEntryViews &EntryViews() const { return *m_entryViews; }
    TTapeLinks &Links() const { return *m_links; }
    TTapeClipboard &Clipboard() const { return *m_clipboard; }
    TTapeInfoLists &InfoLists() const { return *m_infoLists; }
    TTapeRecalc &Recalc() const { return *m_recalc; }
    TTapeMenus &Menus() const { return *m_menus; }
    TTapeEditCommands &EditCommands() const { return *m_editCommands; }
    TTapeSettingChanges &SettingChanges() const { return *m_settingChanges; }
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

    // The tape defaults that new series take: 99 and 0..15 kept, other
    // places clamped to 0..15; only a known total type or "R"/"D" stored.
    void SetDefaultDecimalPlaces(int decimals);
    void SetDefaultTotalType(const QString &code);
    bool SetDefaultTrigUnits(QChar code);
    // The current series' settings. On the last series the tape default
    // follows (and is put back on a refusal). A refusal records its message
    // with a beep and changes nothing. The decimal places in force chosen
    // again leave the tape unmodified.
    bool SetDecimalPlaces(int decimals);
    bool SetTotalType(const QString &code);
    bool SetTrigUnits(QChar code);
    // Takes a whole set of settings as they stand, as a document does for a
    // tape it creates; nothing is refreshed or reported.
    void AssignSettings(const TTapeSettings &settings) { m_settings = settings; }


    // The value rounded to the decimals by the tape's rounding method.
    long double RoundValue(int decimals, long double value) const;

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
    virtual bool PasteTapeLine(const QString &sessionId,
                               qvCalObj::TLinePaste paste = qvCalObj::TLinePaste::Line);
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

    // Menu queries (the focus row unless a row is given) and edit commands





    // ======================================================================
    // Keystroke road


    // ======================================================================
    // Clipboard records


    // ======================================================================
    // Copy and link commands typed as entries, merging and focus queries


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
    // Whether count more lines, with the lines a step keeps free besides
    // (TapeLimits), stay within the lines a tape holds. Every step that adds
    // lines asks before it changes anything.
    bool HasRoomForLines(int count) const;
    // The same; without room the full tape's message becomes the last beep
    // message, with a beep.
    bool CheckRoomForLines(int count);
    // Whether count more lines stay within the lines a tape holds, those
    // the other steps keep free included: a step that closes the series
    // being typed may take them. The same with the message and the beep.
    bool HasRoomToClose(int count) const;
    bool CheckRoomToClose(int count);
    // CheckRoomToClose for closing the focus series where it is typed
    // (Enter or "=", or its zero total); CheckRoomForLines(0) for the same
    // step anywhere else.
    bool CheckRoomToCloseFocusSeries(bool zeroTotal);
    // A key that closes the focus series with a zero total and carries its
    // text to the new series' first line: the zero total's lines, with the
    // lines the other steps keep free besides, so that the new series'
    // first entry, which adds lines as any entry does, can be completed
    // and its series closed.
    bool CheckRoomToStartSeriesByKey();
    // Text put into the blank focus entry where the series grows, typed,
    // pasted or linked: where it would be a new entry, the lines an entry
    // keeps free, so that a key can complete it and close its series.
    // Without them the full tape's message, with a beep.
    bool CheckRoomToBeginEntry();
    // The grid's event before a user's edit lengthens a cell: no text
    // longer than TapeLimits::MaxTextLength, and no entry begun where it
    // could not be completed (CheckRoomToBeginEntry).
    void GridEditTextGrow(TZor_ExtStringGrid &sender, int col, int row, const QString &text, bool &accept);

    // ======================================================================
    // The cell editor





    // ======================================================================
    // Recalculation driving



    // ======================================================================
    // Information lists for the managers, the page layout and pasting




    // ======================================================================
    // Link and copy manager requests
    //
    // Each request goes to the document's link, copy or table manager over
    // the mediator, only when the mediator handles its event; otherwise
    // nothing happens and the answer is false or empty. A row outside the
    // grid is never sent. HasTableColumnData is declared with the series
    // queries above.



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

    // --- Construction -----------------------------------------------------

    void InitGrid();
    // 99 stays; below 0 gives 0, above 15 gives 15.
    static int ClampDecimalPlaces(int decimals);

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
    TTapeEditState m_work;
    TKeptParams m_kept;
    TPickListBinding m_pickList;
    // The collaborators of the other concerns; constructed after the state
    // above, which they reach.
    std::unique_ptr<TTapeHooks> m_hooks;
    std::unique_ptr<TTapeTyping> m_typing;
    std::unique_ptr<TTapeEditor> m_editor;
    std::unique_ptr<TTapeFocus> m_focus;
    std::unique_ptr<TTapeEntryViews> m_entryViews;
    std::unique_ptr<TTapeLinks> m_links;
    std::unique_ptr<TTapeClipboard> m_clipboard;
    std::unique_ptr<TTapeInfoLists> m_infoLists;
    std::unique_ptr<TTapeRecalc> m_recalc;
    std::unique_ptr<TTapeMenus> m_menus;
    std::unique_ptr<TTapeEditCommands> m_editCommands;
    std::unique_ptr<TTapeSettingChanges> m_settingChanges;

    friend class TTapePart;
    friend class TTapeHooks;
    friend class TTapeClipboard;
    friend class TTapeLinks;
    friend class TTapeInfoLists;
    friend class TTapeRecalc;
    friend class TTapeFocus;
    friend class TTapeMenus;
    friend class TTapeEditCommands;
    friend class TTapeEditor;
    friend class TTapeEntryViews;
    friend class TTapeTyping;
    friend class TTapeSettingChanges;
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
