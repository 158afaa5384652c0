#pragma once

#include "qvCalObj_part.h"
#include "qxGloTyp.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// Links and copy commands of a tape: copy and link commands typed as
// entries and their parsing, and the requests to the document's link, copy
// and table managers. Each request goes over the mediator, only when the
// mediator handles its event; otherwise nothing happens and the answer is
// false or empty. A row outside the grid is never sent.
class TTapeLinks : public TTapePart {
public:
    explicit TTapeLinks(TCalculator &calc) : TTapePart(calc) {}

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
    // Has the link manager rewrite the Links texts.
    void UpdateLinksDisplay();
    bool IsTapeLetterInUse(QChar c);
    bool IsCopyCommandLetter(QChar c);
    bool IsLinkCommandLetter(QChar c);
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
    // True when deleting the zero total line at row would close a circle of
    // links, or when no link manager answers; lines is the manager's path.
    bool ZeroTotalDeletionClosesCircle(int row, QString &lines);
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
    bool IsCommandEntry(const QString &text, QChar letter);
    bool IsPartialCommand(const QString &text, QChar letter);
    // Empty, or a tape letter in use and / or digits.
    bool IsLineReferenceText(QString text);
    // The command of an entry as IsCommandEntry reads it: the argument
    // text without its parenthesised parts, from the command letter (at its
    // start or after a blank) on; empty when there is none.
    QString CommandTextOfEntry(const QString &text, QChar letter) const;
    // The multiplicative operator an entry begins with; character 0 when
    // it has none or the letter begins a function name.
    QChar LeadingMultiplicativeOperator(const QString &text) const;
};
