// Series rule objects: what a key, a command or a recalculation means on a
// line of a tape, by the kind of series that holds the line.
//
// A calculator owns one object of each kind: TStandardSeries (ordinary and
// embedded series), TGroupTotalSeries and TGrandTotalSeries. An object is
// not bound to one series: while its kind is the calculator's current
// series it keeps the bounds, editing context and settings of the series
// that holds the focus line, rebuilt from the rows whenever a line is
// selected (SelectLine). Its public fields describe that series.
//
// Rows are grid rows of the tape; operations that take a row accept any
// index and answer false, -1 or an empty text outside the grid. Key
// handlers take the key by reference (they may change it, or set it to
// character 0 to drop it) and a consumed flag that a handler sets when it
// dealt with the key completely.
#pragma once

#include "qvCalObj_linetests.h"
#include "qvCalObj_settingsrow.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TCalculator;
class TTapeLayout;
class TTapeRows;
class TTapeStructure;
struct TTapeSettings;
class TZor_ExtStringGrid;

// Editing contexts of a selected line.
enum class TEditingContext {
    None, // not in a series of this kind
    Prepared, // prepared, not yet classified
    TapeEnd, // the last tape line, outside embedded series
    TapeLine, // another line outside embedded series
    EmbeddedEnd, // last line of an open embedded series, or after it
    EmbeddedLine, // an earlier line of an open embedded series
    CompletedEmbedded, // a line of a completed embedded series
};

class TSeriesBase {
public:
    virtual ~TSeriesBase();
    TSeriesBase(const TSeriesBase &) = delete;
    TSeriesBase &operator=(const TSeriesBase &) = delete;

    // --- State of the series served (read while this kind is current) ------

    TCalculator *Calculator = nullptr; // not owned; settings, hooks, typing
    // The calculator's collaborators and settings the rules read and write;
    // nullptr without a calculator.
    const TTapeStructure *Structure = nullptr;
    TTapeRows *Rows = nullptr;
    TTapeLayout *Layout = nullptr;
    const TTapeSettings *Settings = nullptr;
    TZor_ExtStringGrid *Grid = nullptr;      // the tape's grid; nullptr without a calculator
    TEntryFunctionList *FunctionList = nullptr; // typed names; nullptr: no function names
    bool TrigDegrees = true;                 // angle units: degrees, else radians
    bool SavedTrigDegrees = true;            // the container's while in an embedded series
    bool InEmbedded = false;                 // the embedded bounds below are held
    QChar CloserChar;                        // line code that closes a series of this kind
    TEditingContext EditingContext = TEditingContext::None;
    long double TotalValue = 0.0L;           // the total last stored by StoreTotalValue
    int DecimalPlaces = 2;                   // 0..15, or 99 floating
    int SavedDecimalPlaces = 2;
    int MaxDecimalPlaces = 0;
    int MinDecimalPlaces = 0;
    int EmbeddedStart = -1;                  // the "(" and ")" rows, -1 when none
    int EmbeddedEnd = -1;
    int SeriesStart = -1;                    // first and last row of the series
    int SeriesEnd = -1;
    QString TotalType;                       // "DE", "T2", "T3", "SC"
    QString SignChars;                       // may follow an operator as the number's sign
    QString SignedOperatorChars;             // operators that may be followed by a sign
    QString SavedEntryText;                  // kept across a column-layout change
    QString EmbeddedTotalEntryText;          // the focus embedded series' result line
    QString TotalTimeText = QStringLiteral("00:00:00");
    QString SavedTotalType;
    QString EntryLineChars;                  // line codes of entry lines of this kind
    QString RememberedEntryText;             // the focus entry when selected or completed
    QString SeriesTypeCode;                  // STYP of this kind
    QString MultiplicativeOperators;
    QString MultiplicativeKeys;
    QString TotalLineChars;                  // line codes of total lines of this kind
    QString EntryChars;
    QString OperatorChars;
    QString OperatorKeys;
    QString TotalTypes;                      // comma list, the first is the default
    QString TrigUnitCodes;                   // comma list

    // --- Virtual operations, in slot order ---------------------------------

    // The key, typed in the AutoEmbed data entry mode, begins a value that
    // goes into a new embedded series.
    virtual bool IsAutoEmbedKey(QChar key, int selStart, int selLength, const QString &text);
    // The key, typed in the AutoStart mode on the last line after a total
    // line, begins a new series.
    virtual bool IsAutoStartKey(QChar key, int selStart, int selLength, const QString &text);
    // The entry of the row cannot be removed or changed alone because its
    // neighbours depend on it.
    virtual bool IsLineBoundToNeighbours(int row);
    // The canonical operator character of a typed operator key.
    virtual QChar OperatorForKey(QChar key) = 0;
    virtual bool DeleteEmbeddedSeries(int row);
    // The total line that belongs to a row followed by a total indicator.
    virtual bool FindSeriesTotalLine(int row, int &totalRow);
    virtual QString GetTotalText();
    // The running total of the series just before the row.
    virtual long double RunningTotalBefore(int row) = 0;
    virtual bool IsFunctionNameChar(QChar c);
    virtual bool IsOperatorValidAt(QChar key, int row);
    // The entry text as it would be after a key is acceptable while typing.
    virtual bool CheckTypedText(const QString &text) = 0;
    virtual bool IsKeyAllowed(QChar key);
    // Handlers by editing context: Enter or "=", and operator or
    // function-name keys.
    virtual bool EnterOnCompletedEmbeddedLine(QChar &key, const QString &text, bool &consumed);
    virtual bool KeyOnCompletedEmbeddedLine(QChar &key, const QString &text, bool &consumed);
    virtual bool EnterOnEmbeddedLine(QChar &key, const QString &text, bool &consumed);
    virtual bool KeyOnEmbeddedLine(QChar &key, const QString &text, bool &consumed);
    virtual bool EnterAtEmbeddedEnd(QChar &key, const QString &text, bool &consumed);
    virtual bool KeyAtEmbeddedEnd(QChar &key, const QString &text, bool &consumed);
    virtual bool EnterOnTapeLine(QChar &key, const QString &text, bool &consumed);
    virtual bool KeyOnTapeLine(QChar &key, const QString &text, bool &consumed);
    virtual bool EnterAtTapeEnd(QChar &key, const QString &text, bool &consumed);
    virtual bool KeyAtTapeEnd(QChar &key, const QString &text, bool &consumed);
    // The text without its digit-grouping separators.
    virtual QString NormalizeEntryText(const QString &text);
    // The constants of the kind, run once in this order by InitConstants.
    virtual void InitMaxDecimals() = 0;
    virtual void InitMinDecimals() = 0;
    virtual void InitSignChars() = 0;
    virtual void InitSignedOperatorChars() = 0;
    virtual void InitEntryLineChars() = 0;
    virtual void InitCloserChar() = 0;
    virtual void InitSeriesTypeCode() = 0;
    virtual void InitMultiplicativeOperators() = 0;
    virtual void InitMultiplicativeKeys() = 0;
    virtual void InitTotalLineChars() = 0;
    virtual void InitEntryChars() = 0;
    virtual void InitOperatorChars() = 0;
    virtual void InitOperatorKeys() = 0;
    virtual void InitTotalTypes() = 0;
    virtual void InitTrigUnitCodes();
    virtual bool StatisticsNeighbourKeyStartsSeries(QChar key, int selStart, int selLength, const QString &text);
    // Makes the row the first line of a new series with the tape defaults.
    virtual bool StartNewSeries(int row);
    virtual void PreprocessKey(QChar &key, int selStart, int selLength, const QString &text, bool &consumed);
    virtual bool ChangeExternalTotalOperator(QChar &key, int selStart, int selLength, const QString &text, int row,
                                             bool &consumed);
    virtual bool CanTakeStatisticsFunctionAtFocus();
    virtual bool CanTakeFunctionAtFocus();
    virtual bool IsCuttableEntryLine(int row);
    virtual bool CanCutLine(int row);
    virtual bool IsCellEditable(int row);
    virtual bool IsExternalTotalLinkFree(int row);
    // May the focus leave the line; msg says why not.
    virtual bool CanLeaveLine(int row, QString &msg);
    virtual bool CanInsertEmbeddedSeriesAt(int row);
    virtual bool CanInsertLineAt(int row);
    virtual bool CanPasteAt(int row);
    virtual bool CanBeLinkDestination(int row);
    virtual bool CanBeLinkSource(int row);
    virtual bool CanTakeStatisticsFunction(int row);
    virtual bool CanTakeFunction(int row);
    virtual bool EntryAcceptsNumber(int row);
    virtual void CheckEntryPrecision(const QString &newText);
    virtual void CheckSignificantDigits(QChar &key, int selStart, int selLength, const QString &text, bool &consumed);
    // Completes the focus entry as if Enter were typed.
    virtual bool CompleteFocusEntry();
    virtual long double EntryValue(const QString &text, int decimals, bool degrees, const QString &totalType,
                                   const QString &roundingMethod);
    virtual bool CollectNumericEntries(QStringList &list);
    virtual bool CollectBlockLines(QStringList &list);
    // The current series has exactly one entry line.
    virtual bool HasSingleEntryLine();
    virtual bool DeleteFocusEmbeddedSeries();
    virtual bool DeleteLine();
    virtual void RestoreSavedEntry();
    virtual void ReformatEntryForThousandths();
    virtual void ReformatEntryForThousands();
    virtual void SaveRememberedEntry();
    virtual bool EmptyEmbeddedSeriesForCut();
    virtual bool EmptyEmbeddedSeries();
    // The focus is about to move to the row: when the row leaves this
    // series the context is cleared and reselect asks the calculator to
    // select the row's series; a row of this series becomes the remembered
    // entry.
    virtual void FocusLineChanged(int row, bool &canSelect, bool &reselect);
    virtual void PasteIntoExternalTotal(const QString &text);
    virtual void CompleteEmbeddedSeries();
    // Where and with what the function pick list opens.
    virtual void GetPickListPosition(TEntryFunctionPickListInfo &info);
    virtual int MaxDecimalPlacesNeeded(int row);
    // The remembered text of a new empty line.
    virtual QString GetEmptyEntryTemplate();
    virtual bool PutCommandText(int row, const QString &text);
    virtual bool PutValidEntryText(int row, const QString &text);
    virtual void InsertFunctionName(const QString &name, const QString &text, int selStart, int selLength);
    // Builds a new embedded series at the focus line.
    virtual bool InsertEmbeddedSeriesAt();
    virtual bool InsertNewSeriesAt(int row, int decimals, QChar trigUnits, const QString &totalType);
    virtual bool InsertLine();
    virtual bool FocusedCellTakesTyping();
    virtual bool CanDeleteEntryChars(QString &msg);
    // A completed entry; errorPos is the 1-based position of the fault.
    virtual bool ValidateEntry(const QString &text, bool trigDegrees, QString &msg, int &errorPos) = 0;
    // Comma lists of the line numbers a settings change would affect.
    virtual QString GetLinesWithDecimalAccuracyReduced(int row, int newDecimals);
    virtual QString GetLinesWithDecimalTotalTooBig(int row);
    virtual QString GetLinesWithTimeAccuracyReduced(int row, int newPartCount);
    virtual QString GetLinesWithWholeNumberDigitsReduced(int row, int maxIntegerDigits);
    virtual void EnterTextAndComplete(const QString &text);
    // The key test while typing an entry: true when the key may be typed.
    virtual bool FilterEntryKey(QChar &key, int selStart, int selLength, const QString &text, bool &consumed);
    // Hands Enter, "=", operator and function-name keys to the handler of
    // the editing context.
    virtual bool DispatchKeyPress(QChar &key, const QString &text, bool &consumed);
    // Writes an operator key at the start of the entry as its operator.
    virtual void NormalizeOperatorKey(QChar &key, bool &consumed);
    virtual bool RepeatedOperatorStartsEmbedded(QChar &key, const QString &text, bool &consumed);
    virtual bool HandleEditingKey(QChar &key, const QString &text, bool &consumed);
    virtual bool KeyPressNotEditing(QChar &key, bool &consumed);
    // Recalculates the series that holds the row / every series of the
    // block around it.
    virtual void Recalculate(int row) = 0;
    virtual void RecalculateRange(int row) = 0;
    // Bounds and settings of the series that holds the row.
    virtual void StoreSeriesSettings(int row);
    virtual void RestoreEntryCell();
    virtual bool AreAllEntriesValid(int row) = 0;
    virtual void SetDisplayMode(const QString &mode);
    virtual bool SetDecimalPlaces(int decimals) = 0;
    virtual bool SetTotalType(const QString &totalType) = 0;
    virtual bool SetTrigUnits(QChar code) = 0;
    // An entry as operator, sign and the rest (each empty when absent).
    virtual void SplitEntry(const QString &text, QChar &op, QChar &sign, QString &rest);
    // The focus entry was changed and not completed.
    virtual bool IsFocusedEntryChanged();
    virtual bool InsertZeroTotalLine();
    // Turns the row's entry into the line group of the function; false
    // (with the message recorded) when it cannot.
    virtual bool ApplyLineGroupFunction(TFunctionBase *function, int row, bool replaceEntry);

    // --- Selecting a line ----------------------------------------------------

    // Prepares the row and finds its editing context; false when the row
    // is not in a series of this kind. A line opened by a key is forgotten.
    bool SelectLine(int row);
    // Selects the focus line again, keeping what is being typed there: a
    // changed entry stays changed and a line a key opened stays opened.
    bool ReselectFocusLine();
    void ClearOpenedLine();
    // The focus line was opened by a key and nothing completed it yet: it
    // counts as changed whatever it holds.
    bool IsFocusLineOpened() const;
    // The most lines that closing the series being typed adds, the focus
    // on the line where it grows (the last tape line, or the last line of
    // an embedded series being typed): Enter's or "="'s, or with zeroTotal
    // the zero total's. -1 where the step adds an entry instead (the first
    // entry of a series, an entry below a total, a line group) or the focus
    // is on another line.
    int LinesToCloseFocusSeries(bool zeroTotal) const;
    // The lines that the zero total of a key that starts a new series adds
    // (its text goes from the focus line to the new series' first line):
    // LinesToCloseFocusSeries for the line without its text.
    int LinesToStartSeriesByKey() const;
    // An entry begun on the focus line, where the series grows, is a new
    // entry (the first of its series, or one below a total): no key closes
    // the series with it, so completing it needs the lines an entry keeps
    // free.
    bool FocusLineTakesNewEntry() const;
    // Stores the bounds and settings of the row's series (context 1).
    bool PrepareLine(int row);
    // Takes the settings of the embedded series that holds the row, keeping
    // the container's (unless keepSaved) as the saved ones.
    void EnterEmbeddedSeriesSettings(int row, bool keepSaved);
    void LeaveEmbeddedSeriesSettings();
    TEditingContext GetEditingContext(int row);
    // otherEmbedded: the row lies in another embedded series than the one
    // whose settings are held.
    TEditingContext GetEditingContext(int row, bool &otherEmbedded);
    bool IsCurrent() const;
    bool IsInSeriesRange(int row) const;
    bool IsRowInSeriesBounds(int row) const;
    bool IsInEmbeddedRange(int row) const;
    bool IsEmptySeries() const;
    void SetSeriesBounds(int row);
    void SetEmbeddedBounds(int row);

    // --- Series state and collaborators ------------------------------------------

    // The settings kept on the series' settings row.
    TSeriesSettings &SeriesSettings() const { return *m_seriesSettings; }
    // The questions asked of one line.
    TSeriesLineTests &LineTests() const { return *m_lineTests; }

    void StoreTotalValue(const QString &totalType, long double value);
    void SetRememberedEntryText(const QString &text) { RememberedEntryText = text; }
    void SetEmbeddedTotalEntryText(const QString &text) { EmbeddedTotalEntryText = text; }
    bool IsAddingMachineMode() const;

    // --- Characters and keys ----------------------------------------------------

    bool IsOperatorKey(QChar c) const;
    bool StartsFunctionName(QChar c) const;
    bool IsOperatorChar(QChar c) const;
    bool IsSignChar(QChar c) const;
    bool IsSignedOperatorChar(QChar c) const;
    bool IsMultiplicativeOperator(QChar c) const;
    bool IsMultiplicativeKey(QChar c) const;
    bool IsEntryChar(QChar c);
    bool IsEntryLineChar(QChar c) const;
    bool IsCloserChar(QChar c) const;

    // --- Entry text tests --------------------------------------------------------

    // The entry split with this kind's function list and operators.
    TEntryContents Parse(const QString &text) const;
    bool IsOperatorOnlyText(const QString &text) const;
    bool EntryStartsWithMultiplicativeOperator(const QString &text) const;
    // False for a lone exponent letter; name is empty unless true.
    bool EntryFunctionName(const QString &text, QString &name) const;
    bool EntryHasFunctionAndNumber(const QString &text) const;
    bool EntryHasLineGroupFunction(const QString &text) const;
    bool EntryHasFunctionWithoutArgument(const QString &text) const;
    bool IsParenthesisedNumber(const QString &text) const;
    bool HasCompleteLinkFunction(const QString &text) const;
    bool HasNonLinkFunction(const QString &text) const;
    bool IsFunctionNameOrPrefix(const QString &text) const;
    bool ContainsFunctionName(const QString &name) const;
    bool FindFunction(const QString &name, TFunctionBase *&function) const;

    // --- Entry text operations ---------------------------------------------------

    QString EntryText(int row) const;
    QString EntryTextWithoutOperator(const QString &text) const;
    QString EntryOperandTextAt(int row) const;
    QString FunctionCallText(const QString &text) const;
    QString PreviousCallText(int row) const;
    void GetEntryNumberAndFunction(int row, QString &number, QString &functionName) const;
    // "-" when exactly one of the two is "-", else "+".
    static QChar CombineSigns(QChar a, QChar b);
    // The total line that keeps what must stay with a total: p, the total
    // above, or t, the total after the indicator.
    int ChooseTotalLineOwner(int p, int t) const;

    // --- Line groups -----------------------------------------------------------------

    // The argument check of a line-group function at the row; a failure
    // marks the faulty text and records the message.
    bool CheckLineGroupArguments(const TFunctionBase &function, int row, const TEntryContents &contents);

    // --- Links of a changed entry -------------------------------------------------

    // After the row's entry was completed (oldText: the entry before):
    // a blank or operator-only entry unlinks the row; a new value queues a
    // source's change and unlinks a destination; a new sign alone flips the
    // sign of a destination's link. Nothing while the calculator suppresses
    // link updates.
    void UpdateLinkOnEntryChange(int row, const QString &oldText);

    // --- Shared operations on the series served -----------------------------------

    // The row before / after the given one inside the series, line groups
    // stepped over; insideOnly stops at the embedded series' boundary, else
    // an embedded series is stepped over whole. False at the limit.
    bool StepToPreviousLine(int limit, bool insideOnly, int &row) const;
    bool StepToNextLine(int limit, bool insideOnly, int &row) const;
    // A statistics group between the row and the line above it that feeds
    // a line group; groupRow is its ">" line.
    bool FindStatisticsGroupAbove(int row, int &groupRow) const;
    // Marks for recomputing every line group right after an entry or total
    // line of the row's series.
    void MarkLineGroupsAfterEntries(int row);
    // The entry lines of the series at first..last (the smaller) / of the
    // row's series, for the statistics line groups.
    bool BuildOperatorLineEntries(int first, int last, TOperatorLineEntriesList &list) const;
    bool BuildOperatorLineEntriesForRow(int row, TOperatorLineEntriesList &list) const;
    // Inside the focus embedded series: the external total line (of the
    // row, or of the embedded total line at the row) back to its operator,
    // its link, annotation and running total gone.
    void ClearEmbeddedResultLine(int row);
    // The focus embedded series' result line, kept.
    void SaveFocusedEntry();
    // Types the text again, followed by the keys still queued.
    void RetypeWithQueuedKeys(const QString &text);

protected:
    // Stores the calculator, its grid and the function list and sets the
    // fields to their initial values. The concrete kinds run InitConstants
    // at the end of their constructors.
    TSeriesBase(TCalculator *calculator, TEntryFunctionList *functionList);
    void InitConstants();

    bool IsValid(int row) const;
    int FocusRow() const;
    // Deletes count rows from first and keeps the held series and embedded
    // bounds right.
    void DeleteRowsAndRebound(int count, int first);

    QString NewEntryText(QChar key, int selStart, int selLength, const QString &text) const;
    // The text after the key is a complete operand.
    bool IsCompleteOperand(QChar key, int selStart, int selLength, const QString &text) const;
    bool EntryBindsPrevious(const QString &text) const;
    // Adds the entry lines of the row's series to the list.
    bool AddOperatorLines(int row, TOperatorLineEntriesList &list) const;
    // The cell (and the editor open on it) takes the text.
    void PutEntryText(int row, const QString &text);

    // The line a key opened and nothing completed yet: its row, the row it
    // was opened from and the tape's last row then; -1 when none.
    int m_openedRow = -1;
    int m_openedFrom = -1;
    int m_openedLastRow = -1;

private:
    friend class TSeriesLineTests;

    // LinesToCloseFocusSeries with the focus line holding the text.
    int LinesToCloseFocusSeries(bool zeroTotal, const QString &text) const;

    std::unique_ptr<TSeriesSettings> m_seriesSettings;
    std::unique_ptr<TSeriesLineTests> m_lineTests;
};
