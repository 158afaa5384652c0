// Quick copy and link commands typed as entries and the managers' verdict on
// them, the merging of a number into an entry that holds an operator, and
// the focus-cell queries.
#include "qvCalObj.h"

#include "MathLib_numbers.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"

namespace {

bool IsMultiplicativeChar(QChar c)
{
    return TTapeStructure::IsMultiplicativeOperatorChar(c);
}

} // namespace

// --- Command entries -------------------------------------------------------------------

bool TTapeLinks::IsCommandEntry(const QString &text, QChar letter)
{
    // The command text starts at the letter, so dropping one character leaves the line reference.
    // IsLineReferenceText accepts an empty text, hence the separate test here: "c" alone is no
    // command, while "c12" is.
    QString rest = CommandTextOfEntry(text, letter);
    if (rest.isEmpty())
        return false;
    rest.remove(0, 1);
    return !rest.isEmpty() && IsLineReferenceText(rest);
}

// Accepts an optional tape letter followed by digits: "12", "b12" and, when tape b is in use, also
// "b" alone. An empty text passes too, which IsPartialCommand relies on for a command whose
// reference has not been typed yet. The text is taken by value because the tape letter is cut off
// it.
bool TTapeLinks::IsLineReferenceText(QString text)
{
    if (!text.isEmpty() && !text.at(0).isDigit()) {
        if (!IsTapeLetterInUse(text.at(0)))
            return false;
        text.remove(0, 1);
    }
    return text.isEmpty() || MathLib::IsDigitString(text);
}

bool TTapeLinks::IsCopyCommandEntry(const QString &text)
{
    return IsCommandEntry(text, QLatin1Char('c'));
}

bool TTapeLinks::IsLinkCommandEntry(const QString &text)
{
    return IsCommandEntry(text, QLatin1Char('l'));
}

// Looks at the raw text instead of splitting it, since an entry still being typed may not be
// complete. The letter may be preceded by operator characters alone, so a letter inside a function
// name does not count. A bare "c" is already a partial copy command, though IsCopyCommandEntry
// refuses it. While the function pick list is open nothing counts as partial.
bool TTapeLinks::IsPartialCommand(const QString &text, QChar letter)
{
    if (qvGloPrc::IsFunctionPickListOpen())
        return false;
    QString rest = text.trimmed();
    const qsizetype at = rest.indexOf(letter);
    if (at < 0)
        return false;
    for (qsizetype i = 0; i < at; ++i)
        if (!m_calc.Typing().IsOperatorKeyChar(rest.at(i)) && !TTapeStructure::IsOperatorChar(rest.at(i)))
            return false;
    return IsLineReferenceText(rest.mid(at + 1));
}

bool TTapeLinks::IsPartialCopyCommand(const QString &text)
{
    return IsPartialCommand(text, QLatin1Char('c'));
}

bool TTapeLinks::IsPartialLinkCommand(const QString &text)
{
    return IsPartialCommand(text, QLatin1Char('l'));
}

QString TTapeLinks::CommandTextOfEntry(const QString &text, QChar letter) const
{
    QChar op;
    QChar sign;
    QString name;
    QString arguments;
    qvGloPrc::SplitEntryText(text, m_calc.m_functionList, op, sign, name, arguments);
    // A letter inside an earlier parenthesised argument is no command.
    const QString rest = qvGloPrc::RemoveParenthesisedParts(arguments).trimmed();
    // The letter must open the remaining text or follow a blank; inside a word it is part of that
    // word. Everything from the letter to the end is returned, so text after the reference makes
    // the digit test in IsCommandEntry fail.
    const qsizetype at = rest.indexOf(letter);
    if (at < 0 || (at > 0 && rest.at(at - 1) != u' '))
        return QString();
    return rest.mid(at);
}

namespace {

// The manager's verdict on a command; false with an empty message when
// nobody answers.
template <class In, class Out>
bool AskManager(TStMediator *mediator, const QString &event, TCalculator *tape, const QString &command, int row,
                QString &msg)
{
    // These early exits leave msg as it is. The message is empty afterwards because both callers
    // clear it first; a new caller has to do the same.
    if (!mediator || !mediator->IsHandled(event) || command.isEmpty())
        return false;
    In in;
    in.CommandText = command;
    in.DestinationRow = row;
    in.DestinationTape = tape;
    Out out;
    mediator->Handle(event, &in, &out);
    msg = out.Message;
    return out.Valid;
}

} // namespace

bool TTapeLinks::CheckCopyCommandString(const QString &text, int row, QString &msg)
{
    // False with an empty message means that nobody was asked or the manager gave no reason; a
    // message can come from the manager alone. Entries that are no copy command never reach it.
    msg.clear();
    const QString event = QStringLiteral("CopyMgr_IsValidCopyCommandString");
    if (!m_mediator || !m_mediator->IsHandled(event) || text.isEmpty() || !IsCopyCommandEntry(text))
        return false;
    return AskManager<TMedCopyMgr_CheckValidCopyCommand_In, TMedCopyMgr_CheckValidCopyCommand_Out>(
        m_mediator, event, &m_calc, CommandTextOfEntry(text, QLatin1Char('c')), row, msg);
}

bool TTapeLinks::CheckLinkCommandString(const QString &text, int row, QString &msg)
{
    msg.clear();
    const QString event = QStringLiteral("LinkMgr_IsValidLinkCommandString");
    if (!m_mediator || !m_mediator->IsHandled(event) || text.isEmpty() || !IsLinkCommandEntry(text))
        return false;
    return AskManager<TMedLnkMgr_CheckValidLinkCmnd_In, TMedLnkMgr_CheckValidLinkCmnd_Out>(
        m_mediator, event, &m_calc, CommandTextOfEntry(text, QLatin1Char('l')), row, msg);
}

// --- Merging a number into an entry ----------------------------------------------------

QChar TTapeLinks::LeadingMultiplicativeOperator(const QString &text) const
{
    // Gives a null character for an entry without a multiplicative operator, so a leading plus or
    // minus is not reported here.
    QChar op;
    QChar sign;
    QString name;
    QString arguments;
    qvGloPrc::SplitEntryText(text, m_calc.m_functionList, op, sign, name, arguments);
    if (op.isNull() || !IsMultiplicativeChar(op))
        return QChar();
    // "Reciprocal 8": the letter belongs to the name.
    if (!name.isEmpty() && m_calc.m_functionList && m_calc.m_functionList->ContainsName(QString(op) + name))
        return QChar();
    return op;
}

// Takes the operator and sign from the entry and the digits from the number; an operand in the
// entry is dropped. The result starts with an operator or a sign in every case. Entry "-" with
// number "5" gives "-5", entry "-" with "-5" gives "+5", and an empty entry with "5" gives "+5".
QString TTapeLinks::MergeEntryOperatorAndNumber(const QString &entry, const QString &number) const
{
    QChar op;
    bool entryNegative = false;
    bool entrySigned = false;
    if (entry.size() == 1) {
        const QChar c = entry.at(0);
        if (IsMultiplicativeChar(c))
            op = c;
        entryNegative = c == u'-';
        entrySigned = c == u'-' || c == u'+';
    } else if (entry.size() > 1) {
        // Operator and minus together, so both are kept: the operator goes in front of the result
        // and the minus takes part in the sign comparison below.
        if (IsMultiplicativeChar(entry.at(0)) && entry.at(1) == u'-') {
            op = entry.at(0);
            entryNegative = true;
        } else {
            entryNegative = entry.at(0) == u'-';
        }
        entrySigned = entry.at(0) == u'-' || entry.at(0) == u'+' || entry.at(1) == u'-';
    }

    QString rest = number;
    QChar numberOp;
    bool numberNegative = false;
    if (!rest.isEmpty()) {
        QChar splitOp;
        QChar sign;
        QString name;
        QString arguments;
        qvGloPrc::SplitEntryText(rest, m_calc.m_functionList, splitOp, sign, name, arguments);
        // A function name may begin with a letter that reads as an operator. When operator and
        // name together are a listed function, the number is left whole, or the name would lose
        // its first letter.
        const bool wholeName = !splitOp.isNull() && !name.isEmpty() && m_calc.m_functionList
                               && m_calc.m_functionList->ContainsName(QString(splitOp) + name);
        if (!wholeName) {
            if (IsMultiplicativeChar(rest.at(0))) {
                numberOp = rest.at(0);
                rest.remove(0, 1);
            }
            // Runs after the operator has been cut off, so a number made of operator, minus and
            // "5" ends up as that operator, a negative mark and "5".
            if (!rest.isEmpty() && (rest.at(0) == u'+' || rest.at(0) == u'-' || IsMultiplicativeChar(rest.at(0)))) {
                numberNegative = rest.at(0) == u'-';
                rest.remove(0, 1);
            }
        }
    }
    // The number's own operator counts only when the entry brings neither operator nor sign. With
    // entry "+" the operator of the number is dropped and the result starts with "+".
    if (op.isNull() && !entrySigned)
        op = numberOp;
    const QString opText = op.isNull() ? QString() : QString(op);
    // Two minus signs cancel out, and one alone makes the result negative, whichever side it came
    // from.
    if (entryNegative != numberNegative)
        return opText + QLatin1Char('-') + rest;
    if (op.isNull())
        return QLatin1Char('+') + rest;
    return opText + rest;
}

// --- Focus queries -----------------------------------------------------------------------

bool TTapeTyping::CompleteFocusEntry()
{
    // Without a current series this reports false, unlike CompleteChangedFocusEntry, which takes
    // having nothing to complete as success.
    return m_calc.m_currentSeries && m_calc.m_currentSeries->CompleteFocusEntry();
}

bool TTapeTyping::CompleteChangedFocusEntry()
{
    TSeriesBase *series = m_calc.m_currentSeries;
    // True means the caller may go on: no series, an unchanged entry, or a changed one that was
    // completed.
    return !series || !series->IsFocusedEntryChanged() || series->CompleteFocusEntry();
}

bool TTapeFocus::IsAnnotationCellFocused() const
{
    // A hidden annotations column never counts as focused, whatever column the grid stands in.
    return m_layout.IsAnnotationsShown() && m_grid.Col() == m_layout.AnnotationsColumn();
}

bool TTapeFocus::IsEntryCellFocused() const
{
    return m_grid.Col() == m_layout.EntriesColumn();
}

bool TTapeFocus::IsFocusEntryOperatorOnly() const
{
    return m_calc.m_currentSeries && m_calc.m_currentSeries->LineTests().IsOperatorOnly(m_calc.FocusRow());
}
