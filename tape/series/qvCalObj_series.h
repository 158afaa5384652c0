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

#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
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
    // select the row's series.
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
    void ClearOpenedLine();
    // The focus line was opened by a key and nothing completed it yet: it
    // counts as changed whatever it holds.
    bool IsFocusLineOpened() const;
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

    // --- Settings of a series --------------------------------------------------

    // Read at the row that carries the settings of the series holding r.
    int SeriesDecimalPlaces(int r) const;
    QString SeriesTotalType(int r) const;
    QChar SeriesTrigUnits(int r) const;
    int DefaultDecimalPlaces() const;
    QString DefaultTotalType() const;
    QChar DefaultTrigUnits() const;
    // Written there only when the value is valid and the row exists.
    void WriteSeriesDecimalPlaces(int decimals, int r);
    void WriteSeriesTotalType(const QString &code, int r);
    void WriteSeriesTrigUnits(const QString &code, int r);
    bool IsValidDecimalPlaces(int decimals) const;
    bool IsValidTotalType(const QString &code) const;
    bool IsValidTrigUnits(const QString &code) const;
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

    // --- Line tests ----------------------------------------------------------------

    bool IsEntryLine(int row) const;
    bool IsTotalLine(int row) const;
    bool IsOwnSeriesRow(int row) const;
    bool IsStatisticsGroupRow(int row) const;
    bool IsPreviousEntryTotal(int row) const;
    bool IsNextLineDependent(int row) const;
    bool IsLineAfterIndicatorDependent(int row) const;
    bool IsEntryBeforeDependentLine(int row) const;
    bool IsBoundToFixedPreviousEntry(int row) const;
    bool HasPreviousNonTotalEntry(int row) const;
    bool IsLastEntryBeforeIndicator(int row) const;
    bool EntryStartsWithMultiplicativeOperatorAt(int row) const;
    bool IsOperatorOnly(int row) const;
    bool EntryFunctionLacksArguments(int row) const;
    bool EntryHasFunctionAt(int row) const;
    bool EntryIsParenthesisedAt(int row) const;
    bool EntryHasCompleteLinkFunctionAt(int row) const;
    bool EntryHasNonLinkFunctionAt(int row) const;
    bool DiffersFromRememberedEntry(int row) const;
    bool IsEmbeddedTotalChanged() const;
    bool IsEnterKeyStartPosition() const;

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
    // The decimal places / total type that apply at a row: the tape
    // default outside the series served, else the series', or those of an
    // embedded series above the row while they are not raised or set
    // automatically.
    int DecimalPlacesForRow(int row) const;
    void TotalTypeForRow(int row, QString &totalType) const;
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
    // Shared row test of the entry-based line tests: a non-empty entry.
    bool NonEmptyEntryAt(int row, QString &text) const;
    // Adds the entry lines of the row's series to the list.
    bool AddOperatorLines(int row, TOperatorLineEntriesList &list) const;
    // The cell (and the editor open on it) takes the text.
    void PutEntryText(int row, const QString &text);

    // The line a key opened and nothing completed yet: its row, the row it
    // was opened from and the tape's last row then; -1 when none.
    int m_openedRow = -1;
    int m_openedFrom = -1;
    int m_openedLastRow = -1;
};

class TStandardSeries : public TSeriesBase {
public:
    TStandardSeries(TCalculator *calculator, TEntryFunctionList *functionList);

    QChar TotalChar;     // "T"
    QChar SubtotalChar;  // "S"

    QChar OperatorForKey(QChar key) override;
    long double RunningTotalBefore(int row) override;
    // The running total before the row with the series' lines applied with
    // the decimals given.
    long double RunningTotalWithDecimals(int row, int decimals);
    bool CheckTypedText(const QString &text) override;
    void InitMaxDecimals() override;
    void InitMinDecimals() override;
    void InitSignChars() override;
    void InitSignedOperatorChars() override;
    void InitEntryLineChars() override;
    void InitCloserChar() override;
    void InitSeriesTypeCode() override;
    void InitMultiplicativeOperators() override;
    void InitMultiplicativeKeys() override;
    void InitTotalLineChars() override;
    void InitEntryChars() override;
    void InitOperatorChars() override;
    void InitOperatorKeys() override;
    void InitTotalTypes() override;
    bool HasSingleEntryLine() override;
    bool ValidateEntry(const QString &text, bool trigDegrees, QString &msg, int &errorPos) override;
    void Recalculate(int row) override;
    void RecalculateRange(int row) override;
    bool AreAllEntriesValid(int row) override;
    bool SetDecimalPlaces(int decimals) override;
    bool SetTotalType(const QString &totalType) override;
    bool SetTrigUnits(QChar code) override;
    // The function chosen in the pick list put into the focus entry (text,
    // caret and selection as they were when the list opened): typed and
    // completed, or written over the entry, by the kind of function and
    // entry. Refusals record their message with a beep.
    void InsertFunctionName(const QString &name, const QString &text, int selStart, int selLength) override;
    // The remembered entry in the digit grouping now in force, so that the
    // rewritten focus entry does not count as changed.
    void ReformatEntryForThousandths() override;
    void ReformatEntryForThousands() override;

    bool StartNewSeries(int row) override;
    // At the tape's last line: a series of one entry line "+0" (with the
    // decimals' zeros), its "=" and "T" lines and a closing zero total line
    // carrying the settings, each setting the tape's for a new series when
    // invalid; a blank line follows. False for any other row.
    bool StartSeriesAt(int row, int decimals, QChar trigUnits, const QString &totalType);
    QString GetTotalText() override;
    bool InsertEmbeddedSeriesAt() override;
    bool InsertNewSeriesAt(int row, int decimals, QChar trigUnits, const QString &totalType) override;
    int MaxDecimalPlacesNeeded(int row) override;
    QString GetLinesWithDecimalAccuracyReduced(int row, int newDecimals) override;
    QString GetLinesWithDecimalTotalTooBig(int row) override;
    QString GetLinesWithTimeAccuracyReduced(int row, int newPartCount) override;
    QString GetLinesWithWholeNumberDigitsReduced(int row, int maxIntegerDigits) override;
    // A statistics function at the row: on a statistics group, or after a
    // total that closes what it would describe.
    bool CanTakeStatisticsFunction(int row) override;
    bool CanTakeFunction(int row) override;

    // The entry is neither empty, a number nor a fraction, or it names a
    // function.
    bool IsNonNumericEntry(const QString &text) const;
    // hours:minutes:seconds typed into an hours:minutes series.
    bool IsTimeTooPreciseForTotalType(const QString &text) const;
    // The operators at the start of a text; of two, the second stays only
    // when it is a minus sign.
    QString LeadingOperators(const QString &text) const;

    bool IsRowInEditRange(int row) const;
    bool IsEmbeddedSeriesEmpty() const;
    QChar TrigUnitsChar() const;
    // Entry lines of this kind inside / outside embedded series among the
    // rows first..last; 0 unless both lie in the series.
    int CountEmbeddedEntryLines(int first, int last) const;
    int CountTopLevelEntryLines(int first, int last) const;

    // --- Checks while typing and line writers ---------------------------------

    // One operator character, or X, divide, P or R followed by "-".
    bool IsOperatorText(const QString &text) const;
    // The arguments of a function (its own check), or of a name the list
    // does not hold (each a number, command, time, expression, "-" or pi).
    bool AreArgumentTextsValid(const QString &argumentText, const TFunctionBase *function) const;
    bool TextExceedsDigitLimit(const QString &text, int limit) const;
    bool KeyExceedsDigitLimit(QChar key, int selStart, int selLength, const QString &text, int limit) const;

    void WriteZeroTotalLine(int row, int decimals, QChar anglesChar, const QString &totalType);
    // The entry text of a zero total line.
    static QString ZeroTotalText(int decimals);
    QString FormatEntryForDecimals(const QString &entryText) const;
    QString FormatEntryForTotalType(const QString &entryText) const;
    // True when the series' decimals were raised to fit the entry.
    bool IncreaseDecimalsForEntry(const QString &entryText, int row);
    // The decimals an entry asks for (99 past 15 digits), -1 when it asks none.
    int DecimalPlacesOfEntry(const QString &entryText);
    // The decimals an entry at the row is applied with: the series' own, or
    // those it raises them to.
    int DecimalsForEntry(const QString &entryText, int row, int decimals);
    void SetTotalTypeFromFirstEntry(const QString &numberText, const QString &functionName);
    bool HasOperatorOrSign(const QString &text) const;
    bool HasLongerFunctionName(const QString &text) const;
    bool IsTotalCodeLine(int row) const;
    bool IsSubtotalCodeLine(int row) const;
    bool IsZeroTotalCodeLine(int row) const;

    // --- Completed entries and operation checks ------------------------------

    // ValidateEntry with the checks that depend on the row's place in its
    // series; errorPos is 1-based.
    bool ValidateEntryAtRow(const QString &text, int row, QString &msg, int &errorPos);
    // True when the operation of the entry at the row must be refused; the
    // message parts are joined as prefix, line name, suffix, detail.
    bool CheckOperation(const QString &text, int row, QString &suffix, QString &prefix, QString &detail,
                        bool trial, int decimals, bool degrees, const QString &totalType,
                        long double runningTotal);
    // The operator rules of CheckOperation alone (division, multiplication,
    // power, root), without the capacity trials.
    bool CheckOperatorRules(const QString &text, int row, QString &suffix, QString &prefix, QString &detail,
                            int decimals, bool degrees, const QString &totalType, long double runningTotal);
    bool CheckDivision(QChar op, int row, long double value, long double rounded, QString &detail);
    bool CheckMultiplication(QChar op, int row, QString &detail);
    bool CheckPower(QChar op, int row, long double runningTotal, long double rounded, QString &detail);
    bool CheckRoot(QChar op, int row, long double runningTotal, long double rounded, QString &detail);
    // True when the entry applied to the running total stays a time value.
    bool TimeTotalFits(const QString &text, int decimals, bool degrees, const QString &totalType,
                       long double runningTotal, QString &suffix, QString &prefix, QString &detail);
    bool CheckDecimalTotalCapacity(const QString &text, const QString &totalType, QString &middle,
                                   QString &prefix, QString &detail, int decimals, bool degrees,
                                   long double total);
    // The operator and sign parsed from an entry form a valid operator text.
    bool IsOperatorText(QChar op, QChar sign) const;
    // The row has an earlier line in its series.
    bool HasEarlierLineInSeries(int row) const;

    // --- Recalculation ------------------------------------------------------------

    // Applies one entry to a running total and gives the entry rewritten in
    // the series' format. Failures are the arithmetic, time, function and
    // expression exceptions.
    void ApplyEntryToTotal(const QString &entryText, int decimals, QString &newEntryText, QString &timeText,
                           long double &total, bool degrees, const QString &totalType);
    bool EntryHasOperand(const QString &text) const;
    void NormalizeArgumentTexts(QStringList &arguments) const;
    static QString CombineTotalTypes(const QString &a, const QString &b);
    void WriteRunningTotalCell(int row, long double total, const QString &timeText, int decimals,
                               const QString &totalType);
    // --- Typing at the tape end ------------------------------------------------

    // Applies a completed last-line entry to a running total and writes the
    // rewritten entry into the focus cell.
    void AddEntryToRunningTotal(const QString &entryText, int decimals, QString &timeText, long double &total,
                                bool degrees, const QString &totalType);
    // Makes the focus line the "=" line and appends the total line (code) with
    // the tape running total.
    void AppendTotalLines(QChar code);
    void WriteTotalLine(int row, QChar code, long double total, const QString &timeText);
    // Appends a line of this series at the tape end and focuses it.
    void AppendSeriesLine(QChar lineChar);
    // Inserts count lines of this series at the row.
    void InsertSeriesRows(int count, int row);
    struct TCompletedEntrySettings {
        int Decimals;
        QString TotalType;
        bool Degrees;
    };
    TCompletedEntrySettings SettingsAt(int row) const;
    // Validation, then the operation against the running total; true when
    // the entry was refused.
    bool RefuseCompletedEntry(QChar &key, bool &consumed, const QString &text, int row,
                              const TCompletedEntrySettings &settings, long double runningTotal);
    // The steps every completion at a growing end runs first: link refresh,
    // line-group functions, unknown names, quick link and copy commands.
    // True when one of them dealt with the key.
    bool RunCompletionPrologue(bool enter, QChar &key, const QString &text, bool &consumed);
    // The prologue's steps after the link refresh, shared with the lines
    // changed inside the tape.
    bool RunEntryCommandSteps(bool enter, QChar &key, const QString &text, bool &consumed);
    // A checked entry on the last tape line: its subtotal when it needs
    // one, applied to the tape running total. True for a multiplicative
    // entry.
    bool ApplyEntryAtTapeEnd(int row, const QString &text, TCompletedEntrySettings &settings);
    // The line-group rows just above the row include a statistics group.
    bool FollowsStatisticsGroup(int row) const;
    // On the first entry line of a series: the total type the entry
    // implies, kept by the tape for its last series or by the embedded
    // series on its closing line.
    void TakeTotalTypeFromFirstEntry(const QString &text, int row, TCompletedEntrySettings &settings,
                                     bool setTapeDefault);
    // A "=" line and an "S" line with the total at the row.
    void InsertSubtotalBefore(int at, long double total, const QString &timeText);
    // The entry lines a "T" line at the row counts; 0 unless counts are shown.
    int TotalItemCount(int row) const;
    // Adding machine: the operator and the previous number go into the
    // row and the retyped key completes them.
    bool DuplicatePreviousNumber(int row, const QString &operatorText, QChar retyped, QChar &key, bool &consumed);
    bool EnterAtTapeEnd(QChar &key, const QString &text, bool &consumed) override;
    bool KeyAtTapeEnd(QChar &key, const QString &text, bool &consumed) override;
    bool EnterAtEmbeddedEnd(QChar &key, const QString &text, bool &consumed) override;
    // The open embedded series at the focus, whose last line is a total
    // line, is closed: its total becomes "T" and feeds the external total.
    void CompleteEmbeddedSeries() override;
    bool KeyAtEmbeddedEnd(QChar &key, const QString &text, bool &consumed) override;

    // --- Zero totals ------------------------------------------------------------

    // Closes the series at the focus line with a zero total line; only on
    // the tape's last line of the current series.
    bool InsertZeroTotalLine() override;
    // The entry lines of the series that holds the row; 0 outside a
    // standard series.
    int CountEntryLines(int row) const;
    bool InsertZeroTotalAtTapeEnd(int row);
    // On another top-level line: the blank focus line becomes the zero
    // total line, after a total pair put before it when the line above is
    // no total.
    bool InsertZeroTotalInTape(int row);
    // Appends the zero total line with the settings and the next line.
    void CloseWithZeroTotal(const TCompletedEntrySettings &settings);

    // A total formatted by the total type as its lines show it.
    QString FormatTotal(long double total, const QString &timeText, int decimals, const QString &totalType) const;

    // --- Deleting lines ---------------------------------------------------------------

    // Deletes the focus line by its editing context; true when the tape
    // changed or the work was posted to the main window (a whole series or
    // embedded series to delete). A refusal records its message with a beep
    // and changes nothing.
    bool DeleteLine() override;
    bool DeleteFocusEmbeddedSeries() override;
    // One blank line at or before the focus line (before the total pair of
    // a total line, before the embedded series of an external total line);
    // false after a refusal or while an annotation or table-column edit is
    // first completed.
    bool InsertLine() override;
    // The embedded series around the focus keeps one blank typing line.
    bool EmptyEmbeddedSeries() override;
    bool EmptyEmbeddedSeriesForCut() override;
    // What every deletion ends with, by the focus line: the total pair a
    // multiplicative line after it needs put back, the series recalculated,
    // totals and links refreshed, the line selected again.
    void FinishDeletion();

    // --- Completing an entry in place ------------------------------------------

    // Completes the entry of a row inside the tape: a blank or operator-only
    // entry asks for a subtotal there, any other entry is checked and gets
    // the subtotal lines its multiplicative neighbours need. continueRow
    // comes back as the row to go on at (below the subtotal lines put
    // before the entry). False after a refusal (message issued, tape as it
    // was) or when a zero total was posted instead.
    bool CompleteEntryAtRow(int row, int &continueRow);

    // --- Changed lines inside the tape -------------------------------------------

    bool EnterOnTapeLine(QChar &key, const QString &text, bool &consumed) override;
    bool KeyOnTapeLine(QChar &key, const QString &text, bool &consumed) override;
    bool EnterOnEmbeddedLine(QChar &key, const QString &text, bool &consumed) override;
    bool KeyOnEmbeddedLine(QChar &key, const QString &text, bool &consumed) override;
    bool EnterOnCompletedEmbeddedLine(QChar &key, const QString &text, bool &consumed) override;
    bool KeyOnCompletedEmbeddedLine(QChar &key, const QString &text, bool &consumed) override;

    // --- Line groups ----------------------------------------------------------------

    bool ApplyLineGroupFunction(TFunctionBase *function, int row, bool replaceEntry) override;
    // Inserts the rows of the function's line group at the row (replacing
    // its entry, or pushing the emptied entry below the group) and builds
    // them.
    bool CreateLineGroupRows(TFunctionBase *function, const QStringList &arguments, bool replaceEntry, int row);
    // The line-group manager's insert check for the function's id at an
    // entry row; msg says why not.
    bool CheckLineGroupInsert(const QString &lineGroupId, int row, QString &msg);
    // A statistical function typed on the tape's last line joins the
    // statistics group whose ">" row is groupEnd: its rows go in above that
    // row once the series' data pass.
    bool AddToStatisticsGroup(TFunctionBase *function, const QStringList &arguments, int row, int groupEnd,
                              bool moveFocus);

    // --- Keys outside the entry and focus rules ----------------------------------

    void PreprocessKey(QChar &key, int selStart, int selLength, const QString &text, bool &consumed) override;
    // On the last line below a statistics group, the key makes the entry
    // one that cannot join the group's series: a new series takes it.
    bool StatisticsNeighbourKeyStartsSeries(QChar key, int selStart, int selLength, const QString &text) override;
    bool ChangeExternalTotalOperator(QChar &key, int selStart, int selLength, const QString &text, int row,
                                     bool &consumed) override;
    bool RepeatedOperatorStartsEmbedded(QChar &key, const QString &text, bool &consumed) override;
    bool HandleEditingKey(QChar &key, const QString &text, bool &consumed) override;
    bool KeyPressNotEditing(QChar &key, bool &consumed) override;
    bool CompleteFocusEntry() override;
    void RestoreEntryCell() override;
    bool CanLeaveLine(int row, QString &msg) override;
    void FocusLineChanged(int row, bool &canSelect, bool &reselect) override;

    // Adding machine: may the key change a top-level entry; msg says why not.
    bool CheckAddingMachineExternalTotalEdit(QChar key, int selStart, int selLength, const QString &text,
                                             QString &msg) const;

    // --- Adding-machine mode on top-level lines -------------------------------------

    // An operator or function key on the last tape line: 5 + enters +5, an
    // operator on an empty line repeats the previous number, X, divide, P
    // and R open an embedded series with the number.
    bool AddingMachineKeyOnLastLine(QChar &key, const QString &text, bool &consumed);
    // Enter or "=", and an operator or function key, on another top-level
    // line.
    bool AddingMachineEnterOnLine(QChar &key, const QString &text, bool &consumed);
    bool AddingMachineKeyOnLine(QChar &key, const QString &text, bool &consumed);
    // Completes the focus entry in place (cents rule first) and
    // recalculates its series; continueRow receives the row the entry ended
    // on. False after a refusal.
    bool CompleteAddingMachineLine(int *continueRow = nullptr);

    // --- A line opened by a key and never completed ------------------------------------

    // The focus line was just opened below origin.
    void MarkFocusLineOpened(int origin);
    // Esc on such a line: it goes again and the focus returns to where the
    // key was typed.
    void RemoveOpenedLine();
    // The operator and total of a completed embedded series' external total
    // line; empty for any other row.
    QString CompletedExternalTotalText(int row) const;

private:
    // What a settings change does after the recalculation: line groups of
    // the series marked, totals and links refreshed.
    void AfterSettingsChange();
    // The focus entry remembered again, reformatted for the decimals or
    // for the total type.
    void RememberFocusEntryAfterChange(bool reformat);
    // A row whose settings row is that of the current series.
    int SettingsRowOfFocus() const;
    // The entry lines (not the tape's last line) and the total lines of the
    // row's series, in tape order.
    void ForEachEntryLine(int row, const std::function<void(int)> &visit) const;
    void ForEachTotalLine(int row, const std::function<void(int)> &visit) const;
    // The entry as a plain number (no operator, expression, fraction, time
    // or function); empty when it is none.
    QString PlainNumberOfEntry(int row) const;
    // Enter or "=", and an operator or function key, on a changed line
    // inside the tape (contexts 3, 5 and 6).
    bool EnterOnChangedLine(QChar &key, const QString &text, bool &consumed);
    bool KeyOnChangedLine(QChar &key, const QString &text, bool &consumed);
    // Enter on an emptied line after a zero total or a group-total range:
    // true when refused, false when the calculator inserts the total.
    bool RefuseBlockTotalBefore(int row, QChar &key, bool &consumed);
    // A top-level line next to a statistics group takes only functions
    // that produce line groups; true when refused.
    bool RefuseNextToStatistics(QChar &key, bool &consumed, const QString &text);
    // A completed line's series recalculated, totals and links refreshed.
    void FinishChangedLine(int continueRow);
    // The focus entry blocks a move: blank, or an operator alone.
    bool IsFocusEntryEmpty() const;
    // Completes the changed focus entry before the focus moves to target;
    // false when the move must not go on now.
    bool CompleteBeforeMove(int &target);
    // Adding machine: the keys a top-level entry or an external total line
    // may take; an allowed number key on an external total line starts the
    // next entry.
    // An operator key on the lines closing a completed embedded series opens
    // a line at the row before its ")" line, and the series is open again.
    bool ReopenEmbeddedSeries(QChar &key, bool &consumed, int at, int close);
    // Adding machine: a key on a top-level line that takes no typing.
    bool AddingMachineKeyNotEditing(QChar &key, bool &consumed);
    bool ChangeAddingMachineEntry(QChar &key, int selStart, int selLength, const QString &text, int row,
                                  bool &consumed);
    // ApplyLineGroupFunction; moveFocus false leaves the focus to a caller
    // that is moving it already.
    bool ApplyLineGroupFunctionAt(TFunctionBase *function, int row, bool replaceEntry, bool moveFocus);
    // The line-group branch of a completion key (Enter or an operator) on
    // the focus row; the series follows the new group.
    bool CompleteLineGroupEntry(bool enter, TFunctionBase *function, QChar &key, bool &consumed);
    // Enter or an operator on a line-group row that holds no line-group
    // function: refused, the entry put back where it names a function.
    bool RefuseLineGroupRowEntry(bool enter, const QString &text, QChar &key, bool &consumed);
    // Leaving a line-group row or an entry that names a line-group
    // function: the group completes it first; false when the move must not
    // go on now (target is then selected later).
    bool CompleteLineGroupBeforeMove(int focus, TFunctionBase *function, int &target);
    // The key extends the known function name of the entry into a name or
    // the beginning of one.
    bool ExtendsKnownFunctionName(QChar key, int selStart, int selLength, const QString &text) const;
    // The rows CompleteEntryAtRow inserted, as (at, count) in order.
    std::vector<std::pair<int, int>> m_insertedRows;

    // Adding machine.
    QString AddingMachineDisplayText(const QString &text, bool keepSign) const;
    // The nearest earlier entry line of the series, over total lines.
    std::optional<int> AddingMachineDuplicateSource(int row) const;
    // The keys typed ahead, alone or after the key, spell a function name.
    bool RefuseTypedAheadFunctionName(QChar &key, bool &consumed);
    bool StoreAddingMachineCommand(const QString &number, int row, const QString &terminator);
    void AnnounceSeriesSettings();
    // The link or copy manager's check of a command for the row; true when
    // no manager answers.
    bool IsCommandAcceptedAt(const QString &command, bool link, int row, QString &msg) const;
    // The operator or function key of both handlers; atTapeEnd for the last
    // tape line.
    bool AddingMachineOperatorKey(QChar &key, const QString &text, bool &consumed, bool atTapeEnd);
    bool AddingMachineAdditiveKey(QChar &key, const QString &text, bool &consumed, bool atTapeEnd);
    bool AddingMachineMultiplicativeKey(QChar &key, const QString &text, bool &consumed, bool atTapeEnd);
    bool EnterThenTypeAgain(QChar &key, bool &consumed);
    bool AddingMachineNumberOpensEmbedded(QChar &key, bool &consumed, int row, const QString &text,
                                          bool adoptSettings);
    // A subtotal pair after the row (kept when one is there) and the
    // embedded series posted below it.
    bool AddingMachineSubtotalBeforeEmbedded(QChar &key, bool &consumed, int at);
    bool AddingMachineSubtotalAfterLine(QChar &key, bool &consumed, int row);
    bool AddingMachineSubtotalAtEmptyLine(QChar &key, bool &consumed, int row);
    void OpenAddingMachineLineAfter(int row);
    // CompleteEntryAtRow and the recalculation after it.
    bool CompleteLineInPlace(int &continueRow);

    bool CompleteTotalRequestAtRow(int row);
    bool CompleteEntryWithContentAtRow(int row, int &continueRow);
    // The link of a changed line follows its new entry.
    void FollowLinkAfterChange(int row);
    // Link and line-group follow-up of a changed entry.
    void FollowEntryChange(int row);
    // Inserts lines of owner's series at the row, appended when the row is
    // past the tape end; the focus row and the held bounds stay right.
    void InsertLinesOfRow(int count, int at, int owner);
    // A "=" line and an "S" line written with 0, inserted at the row.
    void InsertSubtotalPair(int at, int owner);

    // Deleting lines, by where the focus line stands.
    // The line's entry must follow a total pair (X, divide, P, R, or a
    // function still lacking an argument).
    bool NeedsTotalBefore(int row) const;
    // The first row after the line groups that directly follow the row.
    int RowAfterLineGroups(int row) const;
    // Deletes the rows [first, end) with the focus moved off them quietly.
    void DeleteRowSpan(int first, int end);
    void SelectWithNotifications(int row);
    // The operator at the start of an external total line's entry, "+"
    // when it has none.
    QChar ExternalTotalOperator(int row) const;
    // The embedded series closed at the ")" row becomes the permanent link
    // source of its external total line, which keeps its operator and takes
    // the focus; the settings notices and the series result follow.
    void LinkEmbeddedTotalToExternalLine(int close);
    // Removes the permanent link between an embedded series' total and its
    // external total line, which keeps only its operator.
    void UnlinkExternalTotal(int external);
    bool DeleteTopLevelLine(int row);
    bool DeleteTopLevelTotalPair(int row);
    bool DeleteTopLevelEntryLine(int row);
    // Joins the series before and after a zero total line.
    bool DeleteZeroTotalLine(int row);
    bool DeleteEmbeddedTypingLine(int row);
    bool DeleteEmbeddedLine(int row);
    void FinishEmbeddedDeletion();
    bool DeleteLineGroupAt(int row);
    bool EmptyFocusEmbeddedSeries(bool forCut);

    // Inserting lines.
    // The common checks before a line is inserted at the row.
    bool CanTakeInsertedLine(int row);
    bool InsertLineInTape(int row);
    bool InsertLineInCompletedEmbedded(int row);
    // A blank line inserted at the row takes the focus.
    void InsertBlankLineAt(int at);
};

// The rules shared by group and grand total blocks: their lines are copies
// of other totals, never typed.
class TTotalSeriesBase : public TSeriesBase {
public:
    QString DisplayMode = QStringLiteral("SL");    // TSD of the current block
    QString DecimalsSource = QStringLiteral("V");  // TSDS of the current block

    bool IsAutoEmbedKey(QChar key, int selStart, int selLength, const QString &text) override;
    bool IsAutoStartKey(QChar key, int selStart, int selLength, const QString &text) override;
    bool IsLineBoundToNeighbours(int row) override;
    QChar OperatorForKey(QChar key) override;
    bool DeleteEmbeddedSeries(int row) override;
    QString GetTotalText() override;
    long double RunningTotalBefore(int row) override;
    bool IsOperatorValidAt(QChar key, int row) override;
    bool CheckTypedText(const QString &text) override;
    bool IsKeyAllowed(QChar key) override;
    QString NormalizeEntryText(const QString &text) override;
    void InitMaxDecimals() override;
    void InitMinDecimals() override;
    void InitSignChars() override;
    void InitSignedOperatorChars() override;
    void InitEntryLineChars() override;
    void InitMultiplicativeOperators() override;
    void InitMultiplicativeKeys() override;
    void InitEntryChars() override;
    void InitOperatorChars() override;
    void InitOperatorKeys() override;
    void InitTotalTypes() override;
    bool IsCuttableEntryLine(int row) override;
    bool CanCutLine(int row) override;
    bool IsCellEditable(int row) override;
    bool CanInsertEmbeddedSeriesAt(int row) override;
    bool CanInsertLineAt(int row) override;
    bool CanPasteAt(int row) override;
    bool CanBeLinkDestination(int row) override;
    bool CanBeLinkSource(int row) override;
    bool EntryAcceptsNumber(int row) override;
    bool HasSingleEntryLine() override;
    bool DeleteLine() override;
    void PasteIntoExternalTotal(const QString &text) override;
    bool ValidateEntry(const QString &text, bool trigDegrees, QString &msg, int &errorPos) override;
    void EnterTextAndComplete(const QString &text) override;
    bool FilterEntryKey(QChar &key, int selStart, int selLength, const QString &text, bool &consumed) override;
    bool DispatchKeyPress(QChar &key, const QString &text, bool &consumed) override;
    void NormalizeOperatorKey(QChar &key, bool &consumed) override;
    bool HandleEditingKey(QChar &key, const QString &text, bool &consumed) override;
    void Recalculate(int row) override;
    void RecalculateRange(int row) override;
    void StoreSeriesSettings(int row) override;
    void RestoreEntryCell() override;
    bool AreAllEntriesValid(int row) override;
    bool SetDecimalPlaces(int decimals) override;
    bool SetTotalType(const QString &totalType) override;
    bool SetTrigUnits(QChar code) override;

    bool InsertLine() override;
    bool FocusedCellTakesTyping() override;
    bool CanDeleteEntryChars(QString &msg) override;
    bool KeyPressNotEditing(QChar &key, bool &consumed) override;
    void SetDisplayMode(const QString &mode) override;
    int MaxDecimalPlacesNeeded(int row) override;

    // --- Blocks ---------------------------------------------------------------------

    // Inserts a block at the row from the content in a mode of the kind;
    // false, nothing inserted, for an invalid row, an empty content or a
    // mode the kind does not show.
    bool InsertTotalSeries(int row, const TTotalSeriesContentList &content, const QString &mode);
    // The content lines of an itemised block (row: any row of it) brought
    // in line with the content; false when the block shows its total line
    // only or the content is empty.
    bool RefreshContent(int row, const TTotalSeriesContentList &content);
    // The total of a block in single-line mode, summed from the content.
    void RecalculateFromContent(int row);
    // Back to decimals derived from the content (current block only).
    void RefreshTotal();
    // From the first row on, one content line per item: its line code, its
    // entry, and a total link to the included total when the link manager
    // takes it. Every item gets its line; a refused link leaves it unlinked.
    void LinkContentRows(int firstRow, const TTotalSeriesContentList &content);
    // The content lines of the block that holds the row.
    void BuildPhysicalContent(int row, TTotalSeriesPhysicalContentList &list);

    // --- Arithmetic of the content ------------------------------------------------

    // The sum of the items with their signs; false with the message and a
    // zero sum when it would pass the capacity. An empty list sums to 0.
    bool SumContent(const TTotalSeriesContentList &content, const QString &totalType, int decimals,
                    long double &sum, QString &msg);
    // The value of a number or fraction entry text, hours for a time; 0 for
    // any other text.
    long double ContentEntryValue(const QString &text, int decimals, const QString &method);
    // Applying the signed entry to the accumulator would pass the capacity;
    // parts: the message before the line name, after it, and the reason.
    bool CheckCapacity(const QString &entryText, const QString &totalType, int decimals, long double accumulator,
                       QStringList &parts);
    bool CheckDecimalCapacity(const QString &entryText, const QString &totalType, int decimals,
                              long double accumulator, QStringList &parts);
    bool CheckTimeCapacity(const QString &entryText, const QString &totalType, int decimals,
                           long double accumulator, QStringList &parts);
    QString FormatTotal(int decimals, const QString &totalType, long double value) const;
    // The largest decimals of the items; an item with none counts 4 for
    // hours:minutes and 6 for hours:minutes:seconds.
    static int MaxContentDecimals(const TTotalSeriesContentList &content);
    // An entry that holds more than an operator.
    bool IsContentValueText(const QString &text) const;
    bool IsDecimalsDerived(int row) const;

    // --- What differs between the kinds ------------------------------------------

    // The display modes in the order Enter cycles them.
    virtual QStringList DisplayModes() const = 0;
    // "Group " or "Grand ".
    virtual QString KindPrefix() const = 0;
    // "[" or "{".
    virtual QChar OpeningChar() const = 0;
    // The total line's code with the item count.
    virtual void WriteTotalLineCode(int row, int count) = 0;

protected:
    TTotalSeriesBase(TCalculator *calculator, TEntryFunctionList *functionList);

private:
    struct TBlock {
        int First = -1; // opening line
        int Last = -1;  // closing line, which carries the settings
        int Total = -1; // total line
    };
    // The block that holds the row (for a line-group row: the next row
    // outside it); false when the row is no row of a block of this kind.
    bool FindBlock(int row, TBlock &block) const;
    bool IsItemisedMode(const QString &mode) const;
    // Derived decimals follow the content; gives the decimals in force.
    int TakeDerivedDecimals(const TBlock &block, int decimals, const TTotalSeriesContentList &content);
    // The operator ("+" when none) and the rest of a content entry.
    void SplitContentEntry(const QString &text, QChar &op, QString &rest) const;
    // Writes the total line; when its text changed, a link from it and the
    // itemised grand total that lists it follow.
    void WriteBlockTotal(int totalRow, const QString &text, int count);
    // Overflows leave the accumulator as it was.
    void ApplyToAccumulator(long double &accumulator, QChar op, const QString &normalized, long double value,
                            const QString &totalType, int decimals);
    QString LineName(int row) const;
};

class TGroupTotalSeries : public TTotalSeriesBase {
public:
    TGroupTotalSeries(TCalculator *calculator, TEntryFunctionList *functionList);
    QChar OpeningChar() const override;

    void InitEntryLineChars() override;
    void InitCloserChar() override;
    void InitSeriesTypeCode() override;
    void InitTotalLineChars() override;    QStringList DisplayModes() const override;
    QString KindPrefix() const override;
    void WriteTotalLineCode(int row, int count) override;
};

class TGrandTotalSeries : public TTotalSeriesBase {
public:
    TGrandTotalSeries(TCalculator *calculator, TEntryFunctionList *functionList);
    QChar OpeningChar() const override;

    void InitEntryLineChars() override;
    void InitCloserChar() override;
    void InitSeriesTypeCode() override;
    void InitTotalLineChars() override;    QStringList DisplayModes() const override;
    QString KindPrefix() const override;
    void WriteTotalLineCode(int row, int count) override;
};
