// Entry-text views: what an entry cell holds, read through the entry parser
// with the function list and operator characters of the row's series.
#include "qvCalObj.h"

#include "StringLb.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"

#include <algorithm>

namespace {

// Cheap test that spares a parse: "12.50" holds neither a letter nor "(", while "-(2+3)" does.
bool HasLetterOrParenthesis(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'(' || StringLb::IsAlphaChar(c); });
}

QChar FirstNonBlank(const QString &text)
{
    for (QChar c : text)
        if (c != u' ')
            return c;
    // A null character stands for a text that is empty or all spaces. Only the space is skipped,
    // so a tab counts as the first character.
    return QChar();
}

} // namespace

bool TTapeEntryViews::HasSeriesOfRow(int row) const
{
    return m_calc.FindSeriesOfRow(row) != nullptr;
}

bool TTapeEntryViews::IsEntryLineOfSeries(int row) const
{
    const TSeriesBase *series = m_calc.FindSeriesOfRow(row);
    // A row outside any series gives a null pointer here and so is never an entry line; the
    // total-line test below works the same way.
    return series && series->LineTests().IsEntryLine(row);
}

bool TTapeEntryViews::IsTotalLineOfSeries(int row) const
{
    const TSeriesBase *series = m_calc.FindSeriesOfRow(row);
    return series && series->LineTests().IsTotalLine(row);
}

const TEntryFunctionList *TTapeEntryViews::SeriesFunctionList(int row) const
{
    const TSeriesBase *series = m_calc.FindSeriesOfRow(row);
    return series ? series->FunctionList : nullptr;
}

QString TTapeEntryViews::SeriesOperatorChars(int row) const
{
    if (const TSeriesBase *series = m_calc.FindSeriesOfRow(row))
        return series->OperatorChars;
    return QStringLiteral("+-X") + qvGloCon::DivideOperChar() + QStringLiteral("PR");
}

TEntryContents TTapeEntryViews::ParseEntryAt(int row) const
{
    if (const TSeriesBase *series = m_calc.FindSeriesOfRow(row))
        return series->Parse(m_rows.GetEntryText(row));
    // Without a series there is no function list, and SeriesOperatorChars finds no series either,
    // so the text is read with the standard operators.
    return TEntryContents(m_rows.GetEntryText(row), nullptr, SeriesOperatorChars(row));
}

QString TTapeEntryViews::GetNumberTextAt(int row) const
{
    // A line-group row gives its number even when its series does not count it as an entry or
    // total line. Boundary and rule lines are left out here, but still pass if the series claims
    // them.
    const bool lineGroupResult
        = m_structure.IsLineGroupRow(row) && !m_structure.IsBoundaryLine(row) && !m_structure.IsLineGroupRuleLine(row);
    if (!lineGroupResult && !IsEntryLineOfSeries(row) && !IsTotalLineOfSeries(row))
        return QString();
    QString text;
    ParseEntryAt(row).GetNumberText(text);
    return text;
}

QString TTapeEntryViews::GetFunctionNameAt(int row) const
{
    if (!IsEntryLineOfSeries(row))
        return QString();
    return ParseEntryAt(row).FunctionName();
}

QString TTapeEntryViews::GetOperandTextAt(int row) const
{
    if (!IsEntryLineOfSeries(row) && !IsTotalLineOfSeries(row))
        return QString();
    QString text;
    ParseEntryAt(row).GetOperandText(text);
    return text;
}

QString TTapeEntryViews::GetEntryOperatorText(int row) const
{
    if (!m_rows.IsValidRow(row))
        return QString();
    const TEntryContents contents = ParseEntryAt(row);
    QString text;
    // The parser reports a missing operator or sign as a null character. Each is tested on its
    // own, so the result has zero, one or two characters, operator first.
    if (!contents.Operator().isNull())
        text += contents.Operator();
    if (!contents.Sign().isNull())
        text += contents.Sign();
    return text;
}

QChar TTapeEntryViews::GetNumberSignAt(int row) const
{
    // A row that is neither an entry nor a total line has an empty operand text and therefore
    // reads as '+'.
    return GetOperandTextAt(row).startsWith(u'-') ? QLatin1Char('-') : QLatin1Char('+');
}

bool TTapeEntryViews::EntryHasFunctionAt(int row) const
{
    return !GetFunctionNameAt(row).isEmpty();
}

bool TTapeEntryViews::IsNumberlessEntryAt(int row) const
{
    if (row < m_rows.FirstDataRow() || !m_rows.IsValidRow(row))
        return false;
    // The operand text is also empty for a data row that is neither an entry nor a total line, so
    // such a row counts as numberless too. Rows above the data or past the end were already
    // answered with false.
    const QString operand = GetOperandTextAt(row);
    return operand.isEmpty() || operand == u"+" || operand == u"-";
}

bool TTapeEntryViews::IsLinkCommandAt(int row) const
{
    const QString operand = GetOperandTextAt(row);
    return !operand.isEmpty() && qvGloPrc::IsQuickLinkCommand(operand);
}

bool TTapeEntryViews::IsCopyCommandAt(int row) const
{
    // Works on the raw entry text without asking the series, so unlike the link command it can
    // match on a row that is no entry or total line.
    const QString entry = m_rows.GetEntryText(row);
    return !entry.isEmpty() && qvGloPrc::IsQuickCopyCommand(entry);
}

bool TTapeEntryViews::IsSortableSegmentAt(int row) const
{
    const std::optional<TRowRange> segment = m_structure.FindSortableSegment(row);
    if (!segment || !HasSeriesOfRow(row))
        return false;
    // One unsuitable entry rules out the whole segment. The tests on the raw text come first
    // because they need no parse, which matters on a long segment.
    for (int r = segment->First; r <= segment->Last; ++r) {
        const QString entry = m_rows.GetEntryText(r);
        if (m_rows.IsEntryBlank(r) || TTapeRows::IsOperatorOnlyText(entry)
            || TTapeStructure::IsMultiplicativeOperatorChar(FirstNonBlank(entry)))
            return false;
        // A function name begins with a letter and an expression with "(":
        // an entry of neither needs no parse.
        if (!HasLetterOrParenthesis(entry))
            continue;
        const TEntryContents contents = ParseEntryAt(r);
        if (contents.HasFunctionName())
            return false;
        QString operand;
        contents.GetOperandText(operand);
        // Only one leading sign is removed: an operand "-(2+3)" becomes "(2+3)" and is refused
        // below, while "-5" becomes "5" and passes.
        if (operand.startsWith(u'+') || operand.startsWith(u'-'))
            operand.remove(0, 1); // a signed expression is an expression too
        if (operand.startsWith(u'('))
            return false;
    }
    return true;
}
