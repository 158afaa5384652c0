// The entry parser.
#include "qxGloTyp_functions.h"

#include "MathLib_numbers.h"
#include "qvGloPrc_entry.h"

namespace {

bool IsOperatorLetter(QChar c)
{
    return c == u'X' || c == u'R' || c == u'P';
}

QString WithoutLeadingPlus(const QString &text)
{
    return text.startsWith(u'+') ? text.mid(1) : text;
}

} // namespace

TEntryContents::TEntryContents(const QString &entryText, const TEntryFunctionList *list,
                               const QString &operatorChars)
    : m_functionList(list), m_entryText(entryText), m_operatorChars(operatorChars)
{
    Parse();
}

void TEntryContents::Parse()
{
    QChar op;
    QChar sign;
    QString name;
    QString rest;
    qvGloPrc::SplitEntryText(m_entryText, m_functionList, op, sign, name, rest);

    // "Round" names a function, not the operator "R" before "ound".
    if (!name.isEmpty() && m_functionList && IsOperatorLetter(op) && sign.isNull()) {
        QString joined = name;
        joined.prepend(op);
        if (m_functionList->IsNameOrPrefix(joined)) {
            name = joined;
            op = QChar();
        }
    }

    m_operator = op;
    m_sign = sign;
    if (!name.isEmpty()) {
        m_function = m_functionList ? m_functionList->FindFunction(name) : nullptr;
        m_functionName = name;
        qvGloPrc::SplitArgumentList(rest, m_arguments);
        m_numberText = rest;
        return;
    }
    m_numberText = rest;
    if (rest.contains(u' ')) {
        QString packed = rest;
        packed.remove(u' ');
        if (MathLib::IsNumberText(packed))
            m_numberText = packed;
    }
}

void TEntryContents::GetNumberText(QString &text) const
{
    if (m_functionName.isEmpty()) {
        text = m_numberText;
        if (!m_sign.isNull())
            text.prepend(m_sign);
        return;
    }
    text.clear();
    if (!m_function)
        return;
    const qsizetype count = m_arguments.size();
    const qsizetype wanted = m_function->ArgumentCount;
    if (count > 0 && count == wanted)
        text = m_arguments.last();
    else if (wanted == count + 1 || count == 0)
        text = m_functionName;
}

void TEntryContents::GetOperandText(QString &text) const
{
    if (m_functionName.isEmpty()) {
        GetNumberText(text);
        return;
    }
    text.clear();
    if (m_function && m_function->LastArgMayBeLink && !m_arguments.isEmpty()
        && m_arguments.size() == m_function->ArgumentCount)
        text = m_arguments.last();
}

void TEntryContents::ReplaceOperand(const QString &newOperand, QString &newEntryText)
{
    if (m_functionName.isEmpty())
        ReplacePlainOperand(newOperand);
    else if (m_function)
        ReplaceFunctionOperand(newOperand, true);
    newEntryText = m_entryText;
}

void TEntryContents::ReplaceLinkOperand(const QString &newOperand, QString &newEntryText)
{
    if (m_functionName.isEmpty())
        ReplacePlainOperand(newOperand);
    else if (m_function && m_function->LastArgMayBeLink)
        ReplaceFunctionOperand(newOperand, false);
    newEntryText = m_entryText;
}

void TEntryContents::ReplacePlainOperand(const QString &newOperand)
{
    QString text;
    if (newOperand.isEmpty()) {
        if (!m_operator.isNull())
            text += m_operator;
        if (!m_sign.isNull())
            text += m_sign;
    } else if (!m_operator.isNull()) {
        text = m_operator + WithoutLeadingPlus(newOperand);
    } else {
        text = newOperand;
    }
    m_entryText = text;
    TakePlainParts();
}

// Operator, sign and number read again from the entry text by position.
void TEntryContents::TakePlainParts()
{
    m_operator = QChar();
    m_sign = QChar();
    m_numberText.clear();
    const QString &t = m_entryText;
    if (t.isEmpty())
        return;
    const QChar first = t.at(0);
    const bool firstIsSign = first == u'+' || first == u'-';
    if (t.size() == 1) {
        if (firstIsSign)
            m_sign = first;
        else if (m_operatorChars.contains(first))
            m_operator = first;
        else
            m_numberText = t;
        return;
    }
    if (firstIsSign) {
        m_sign = first;
        m_numberText = t.mid(1);
    } else if (m_operatorChars.contains(first)) {
        m_operator = first;
        const QChar second = t.at(1);
        if (second == u'+' || second == u'-') {
            m_sign = second;
            m_numberText = t.mid(2);
        } else {
            m_numberText = t.mid(1);
        }
    } else {
        m_numberText = t;
    }
}

void TEntryContents::ReplaceFunctionOperand(const QString &newOperand, bool clearWithoutArguments)
{
    const QString operand = WithoutLeadingPlus(newOperand);
    const qsizetype count = m_arguments.size();
    const qsizetype wanted = m_function->ArgumentCount;
    if (wanted > 0) {
        if (count == wanted) {
            QString &last = m_arguments.last();
            if (last.isEmpty() || !operand.isEmpty())
                last = operand;
            else if (last.startsWith(u'-'))
                last = QStringLiteral("-");
            else
                last.clear();
        } else if (count + 1 == wanted) {
            m_arguments.append(operand);
        } else {
            return;
        }
    } else if (clearWithoutArguments && operand.isEmpty() && count > 0) {
        m_arguments.last().clear();
    }

    QString text;
    if (!m_operator.isNull())
        text += m_operator;
    if (!m_sign.isNull())
        text += m_sign;
    if (!text.isEmpty())
        text += u' ';
    QString call;
    m_function->BuildCallText(m_arguments, call);
    m_entryText = text + call;
}
