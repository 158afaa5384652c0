// The standard series: ordinary and embedded series of typed entries, their
// running totals and total lines.
#pragma once

#include "LineGroupSeries.h"
#include "qvCalObj_delete.h"
#include "qvCalObj_seriesbase.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TStandardSeries : public TSeriesBase {
public:
    TStandardSeries(TCalculator *calculator, TEntryFunctionList *functionList);

    QChar TotalChar;     // "T"
    QChar SubtotalChar;  // "S"

    // Deleting lines, and the line groups of the series.
    TSeriesDeletion &Deletion() const { return *m_deletion; }
    TSeriesLineGroups &LineGroups() const { return *m_lineGroups; }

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
    // The entry text of a zero total line, its decimals grouped as the
    // tape groups numbers.
    static QString ZeroTotalText(int decimals, const TTapeSettings &settings);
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
    // The row's entry rewritten by the cents rule (AddingMachineCentsText);
    // gives back the entry as it was.
    QString RewriteAddingMachineCents(int row);
    // The row's entry as the tape counts it: digits typed on an adding
    // machine's last line and not yet completed read as the completing key
    // writes them, with the cents rule applied; any other entry as it
    // stands.
    QString EntryTextAsCounted(int row) const;

    // --- A line opened by a key or Insert Line and never completed ------------------

    // The focus line was just opened below origin, or inserted directly
    // above it.
    void MarkFocusLineOpened(int origin);
    // Esc on such a line: it goes again and the focus returns to where the
    // key was typed.
    void RemoveOpenedLine();
    // The operator and total of a completed embedded series' external total
    // line; empty for any other row.
    QString CompletedExternalTotalText(int row) const;
    // The linked value the program placed on the focus line being typed at
    // the end of the tape or of an embedded series, as it was placed; empty
    // when that line is no link destination.
    QString PlacedLinkedValueText(int row) const;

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
    // The key extends the known function name of the entry into a name or
    // the beginning of one.
    bool ExtendsKnownFunctionName(QChar key, int selStart, int selLength, const QString &text) const;
    // The rows CompleteEntryAtRow inserted, as (at, count) in order.
    std::vector<std::pair<int, int>> m_insertedRows;

    // Adding machine.
    QString AddingMachineDisplayText(const QString &text, bool keepSign) const;
    // The text with the cents rule applied when the cents mode is on and
    // the row is no external total line.
    QString AddingMachineCentsText(const QString &text, int row) const;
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
    // CompleteEntryAtRow and the recalculation after it; typed is what the
    // editor held before the line was completed.
    bool CompleteLineInPlace(int &continueRow, const QString &typed);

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

    // The operator at the start of an external total line's entry, "+"
    // when it has none.
    QChar ExternalTotalOperator(int row) const;
    // The receiving operator and sign of an external total line ("", "-",
    // "X", "X-"), and the text it shows for an embedded total.
    QString ExternalTotalReceiving(int row) const;
    QString ExternalTotalText(int row, const QString &total) const;
    // The embedded series closed at the ")" row becomes the permanent link
    // source of its external total line, which keeps its operator and takes
    // the focus; the settings notices and the series result follow.
    void LinkEmbeddedTotalToExternalLine(int close);
    // Removes the permanent link between an embedded series' total and its
    // external total line, which keeps only its operator.
    void UnlinkExternalTotal(int external);

    // Inserting lines.
    // The common checks before a line is inserted at the row.
    bool CanTakeInsertedLine(int row);
    bool InsertLineInTape(int row);
    bool InsertLineInCompletedEmbedded(int row);
    // A blank line inserted at the row takes the focus.
    void InsertBlankLineAt(int at);

    friend class TSeriesDeletion;
    friend class TSeriesLineGroups;

    std::unique_ptr<TSeriesDeletion> m_deletion;
    std::unique_ptr<TSeriesLineGroups> m_lineGroups;
};
