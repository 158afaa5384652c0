#pragma once

#include "qvCalObj_part.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

class TExtInplaceEdit;

// The keystroke road of a tape: a key typed into the entries column, the
// ends of series it reaches, the working state typing keeps between keys
// (running total, pending entry, remembered texts) and the function pick
// list that follows the typed name.
class TTapeTyping : public TTapePart {
public:
    explicit TTapeTyping(TCalculator &calc) : TTapePart(calc) {}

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
    // The function pick list open for this tape, and the observer through
    // which its close notice reaches the tape.
    QObject *PickList() const;
    TPickListCloseObserver *PickListObserver() const;
    // The text typed into the focus entry and completed.
    void EnterTextAtFocus(const QString &text);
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
    // The focus entry reads as the current series last remembered it: the
    // user has not changed it since it was selected or completed.
    bool IsFocusEntryAsRemembered() const;
    void RestoreEntryCell();
    // Closes the last series before a new one: a last entry holding an
    // operator alone becomes "0", then a zero total follows. False while a
    // changed entry waits or the last entry holds a value that cannot be
    // completed (msg says why), or when the zero total was refused (its
    // message given, msg empty).
    bool CloseLastSeries(QString &msg);
    // Closes the last series and starts one of the type at the tape's end;
    // a refusal to close gives its message with a beep.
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
    // The current series completes the focus entry as if Enter were typed.
    bool CompleteFocusEntry();
    // A changed focus entry completed, as leaving its line completes it;
    // false only when the series refuses the completion (its message with
    // a beep).
    bool CompleteChangedFocusEntry();
    // Characters whose meaning depends on the settings or on the document.
    bool IsOperatorKeyChar(QChar c) const;

    // A key reached the focus entry: what the user types there is a change
    // of the line until it is completed, put back or the rows move.
    void NoteKeyAtFocusEntry();
    // The focus line holds a change the user typed and has not completed.
    bool HasTypedChangeAtFocus() const;
    // The row's entry as it stands now is a value the program put there,
    // not digits the user typed: the cents rule of adding-machine mode
    // leaves it as it is while the entry still reads so and the rows have
    // not moved.
    void MarkPlacedEntry(int row);
    bool IsPlacedEntry(int row) const;
    // Text pasted over the focus entry editor's selection; it counts as
    // placed when the rest of the entry holds no digit. Where the entry as
    // it then reads would start a new series had it been typed, the series
    // starts and the entry goes to its first line; without room for that
    // nothing is pasted.
    void PasteIntoFocusEntry(TExtInplaceEdit &editor, const QString &text);
    // A value the program places into the focus entry (value: the number
    // as the road gives it, before the operator the entry holds is merged
    // in) starts a new series where the same value typed after that
    // operator would start one (right after a statistics group; in
    // AutoStart mode after a total): the series closes with a zero total,
    // and the new last line takes the focus and what the entry held.
    // Elsewhere nothing happens. False, with the full tape's message and a
    // beep, when the tape has no room.
    bool StartSeriesForPlacedValue(const QString &value);

    // Keys and focus moves the tape handles itself, and the completions
    // they start: they work on what the user typed. Scopes nest.
    class TKeyScope {
    public:
        explicit TKeyScope(TTapeTyping &typing);
        ~TKeyScope();
        TKeyScope(const TKeyScope &) = delete;
        TKeyScope &operator=(const TKeyScope &) = delete;

    private:
        TTapeTyping &m_typing;
    };

    // The tape rewrites lines itself (a series recalculated, line groups
    // recomputed) or hands their values on (links, the table, a file). A
    // focus entry the user had not changed when the scope opened is
    // remembered again as it closes, so that leaving the line completes
    // nothing. A change the user typed and has not completed is set aside
    // while the outermost scope lasts: the line reads as it was last
    // completed, takes the rewrite as the entry to come back to on Esc,
    // and shows the typed text again as the scope closes, to be completed
    // or put back as usual. Within the tape's own keys nothing is set
    // aside. Scopes nest.
    class TRewriteScope {
    public:
        explicit TRewriteScope(TTapeTyping &typing);
        ~TRewriteScope();
        TRewriteScope(const TRewriteScope &) = delete;
        TRewriteScope &operator=(const TRewriteScope &) = delete;

    private:
        TTapeTyping &m_typing;
        const bool m_asRemembered;
    };

private:
    void SetTypedChangeAside();
    void PutTypedChangeBack();
    // The focus entry reading text, typed there key by key, would start a
    // new series at its last key.
    bool TypedTextStartsSeries(const QString &text) const;
    // The focus series closed with a zero total as a typed key closes it,
    // and the new last line, which takes the focus, holding text.
    bool StartSeriesHolding(const QString &text);
};
