// The questions every series kind asks of an entry: entry text tests and
// operations, and the permission tests of the base, answered with the
// constants of the kind.
#include "qvCalObj.h"

#include "qvGloPrc_entry.h"
#include "qvGloPrc_numbers.h"

namespace {

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QString Trimmed(const QString &text)
{
    return text.trimmed();
}

} // namespace

// --- Entry text tests ----------------------------------------------------------------

TEntryContents TSeriesBase::Parse(const QString &text) const
{
    return TEntryContents(text, FunctionList, OperatorChars);
}

// A row that IsValid refuses gives an empty string, so the callers can hand the result to the text
// tests without a null check.
QString TSeriesBase::EntryText(int row) const
{
    return IsValid(row) ? Rows->GetEntryText(row) : QString();
}

// Blanks around the text do not count. Either one operator character stands alone, or a signed
// operator is followed by a sign. An empty text answers false, so a caller that also wants blank
// entries must test for them itself, as InsertFunctionName does.
bool TSeriesBase::IsOperatorOnlyText(const QString &text) const
{
    const QString t = Trimmed(text);
    if (t.size() == 1)
        return IsOperatorChar(t.at(0));
    return t.size() == 2 && IsSignedOperatorChar(t.at(0)) && IsSignChar(t.at(1));
}

// The first character is a quick way out before parsing. It does not decide alone: the parser must
// also have taken a multiplicative operator from the text, since an operator letter can just as
// well begin a function name.
bool TSeriesBase::EntryStartsWithMultiplicativeOperator(const QString &text) const
{
    if (text.isEmpty() || !IsMultiplicativeOperator(text.at(0)))
        return false;
    return IsMultiplicativeOperator(Parse(text).Operator());
}

// The name is cleared first, so it stays empty when the answer is false. Function() is not asked,
// so a name that the function list does not resolve is reported too.
bool TSeriesBase::EntryFunctionName(const QString &text, QString &name) const
{
    name.clear();
    const TEntryContents contents = Parse(text);
    if (!contents.HasFunctionName())
        return false;
    const QString &found = contents.FunctionName();
    // A name made of one exponent character is not reported as a function, so callers such as
    // CanBeLinkSource treat the entry like a plain number.
    if (found.size() == 1 && qvGloPrc::IsExponentChar(found.at(0)))
        return false;
    name = found;
    return true;
}

bool TSeriesBase::EntryHasFunctionAndNumber(const QString &text) const
{
    const TEntryContents contents = Parse(text);
    return contents.HasFunctionName() && !contents.NumberText().isEmpty();
}

bool TSeriesBase::EntryHasLineGroupFunction(const QString &text) const
{
    const TEntryContents contents = Parse(text);
    return contents.Function() && contents.Function()->HasLineGroupId();
}

// ArgumentAllowed gets the number of arguments already typed, so the answer is whether the
// function would accept another one after them. EntryBindsPrevious takes a yes as a sign that the
// entry leans on the line before.
bool TSeriesBase::EntryHasFunctionWithoutArgument(const QString &text) const
{
    const TEntryContents contents = Parse(text);
    return contents.Function()
           && contents.Function()->ArgumentAllowed(static_cast<int>(contents.Arguments().size()));
}

bool TSeriesBase::IsParenthesisedNumber(const QString &text) const
{
    return Parse(text).NumberText().startsWith(u'(');
}

// Complete means that the argument count is reached exactly: with an ArgumentCount of 2, one
// argument is not enough. An entry without a function answers false here and has to be accepted by
// the caller on other grounds.
bool TSeriesBase::HasCompleteLinkFunction(const QString &text) const
{
    const TEntryContents contents = Parse(text);
    const TFunctionBase *function = contents.Function();
    return function && function->LastArgMayBeLink && contents.Arguments().size() == function->ArgumentCount;
}

// Without a known function the answer is false, which is how a plain number passes
// CanBeLinkDestination.
bool TSeriesBase::HasNonLinkFunction(const QString &text) const
{
    const TFunctionBase *function = Parse(text).Function();
    return function && !function->LastArgMayBeLink;
}

bool TSeriesBase::IsFunctionNameOrPrefix(const QString &text) const
{
    return FunctionList && FunctionList->IsNameOrPrefix(text);
}

// The name is put in lower case before the lookup, so "ROUND" and "round" give the same answer. A
// series without a function list contains no names.
bool TSeriesBase::ContainsFunctionName(const QString &name) const
{
    return FunctionList && FunctionList->ContainsName(name.toLower());
}

// The reference is written on both outcomes: it is null when there is no list or the name is not
// in it, and the return value says the same.
bool TSeriesBase::FindFunction(const QString &name, TFunctionBase *&function) const
{
    function = FunctionList ? FunctionList->FindFunction(name.toLower()) : nullptr;
    return function != nullptr;
}

// --- Entry text operations ---------------------------------------------------------

QString TSeriesBase::EntryTextWithoutOperator(const QString &text) const
{
    if (text.isEmpty())
        return QString();
    const QChar first = text.at(0);
    // A leading plus or minus is the sign of the operand and stays, so "-5" is returned whole.
    if (first == u'+' || first == u'-' || !IsOperatorChar(first))
        return text;
    // An operator alone has no operand. This exit also guarantees that the second character read
    // below exists.
    if (text.size() == 1)
        return QString();
    // "Round": the letter begins a function name.
    if (IsAsciiLetter(text.at(1)))
        return text;
    // Just one character is dropped, so a sign after the operator survives: if "*" is an operator
    // character, "*-5" becomes "-5".
    return text.mid(1);
}

// Rows that are neither entry nor total lines give an empty text, whatever their cell holds.
QString TSeriesBase::EntryOperandTextAt(int row) const
{
    if (!LineTests().IsEntryLine(row) && !LineTests().IsTotalLine(row))
        return QString();
    return EntryTextWithoutOperator(EntryText(row));
}

// There are three outcomes: without a function name the number text alone, with a known function
// the text it builds from its arguments, and with an unresolved name the name, a blank and the
// number, such as "foo 3".
QString TSeriesBase::FunctionCallText(const QString &text) const
{
    const TEntryContents contents = Parse(text);
    if (!contents.HasFunctionName())
        return contents.NumberText();
    if (const TFunctionBase *function = contents.Function()) {
        QString result;
        function->BuildCallText(contents.Arguments(), result);
        return result;
    }
    return contents.FunctionName() + u' ' + contents.NumberText();
}

// The call text of the operand above the row. Wherever there is none, such as on the first entry
// line, the answer is "1" and not an empty text.
QString TSeriesBase::PreviousCallText(int row) const
{
    if (!IsValid(row) || Structure->IsFirstEntryLine(row))
        return QStringLiteral("1");
    const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row);
    if (!previous)
        return QStringLiteral("1");
    if (LineTests().IsEntryLine(*previous))
        return FunctionCallText(EntryText(*previous));
    if (LineTests().IsTotalLine(*previous)) {
        // A total stands below its indicator line: the entry it closes is
        // the one before the indicator.
        TFoundRow before = Structure->FindPreviousEntryRowInSeries(*previous);
        // With an entry on row 5, its indicator on 6 and the total on 7, the first step up from 7
        // may stop at 6. The second step then reaches the entry on row 5.
        if (before && Structure->IsTotalIndicatorLine(*before))
            before = Structure->FindPreviousEntryRowInSeries(*before);
        if (!before)
            return QStringLiteral("1");
        return FunctionCallText(EntryText(*before));
    }
    return QStringLiteral("1");
}

void TSeriesBase::GetEntryNumberAndFunction(int row, QString &number, QString &functionName) const
{
    const TEntryContents contents = Parse(EntryText(row));
    number = contents.NumberText();
    // At most one leading sign is removed, so "-5" gives "5". The sign is not handed back, and a
    // caller that needs it uses SplitEntry.
    if (number.startsWith(u'+') || number.startsWith(u'-'))
        number.remove(0, 1);
    functionName = contents.FunctionName();
}

// The outputs are reset before anything is read, so an empty text leaves op and sign null and rest
// empty. PasteIntoExternalTotal relies on a null sign to tell that none was typed.
void TSeriesBase::SplitEntry(const QString &text, QChar &op, QChar &sign, QString &rest)
{
    op = QChar();
    sign = QChar();
    rest.clear();
    if (text.isEmpty())
        return;
    qsizetype at = 0;
    const QChar first = text.at(0);
    if (IsOperatorChar(first)) {
        // A sign in first place goes to sign and leaves op null; it is not taken as the operator.
        if (qvGloPrc::IsSignChar(first)) {
            sign = first;
            at = 1;
        } else {
            op = first;
            at = 1;
            // The length is checked first because the operator may be the whole text.
            if (at < text.size() && qvGloPrc::IsSignChar(text.at(at))) {
                sign = text.at(at);
                ++at;
            }
        }
    }
    // With "*" as an operator character, "*-5" gives "*", "-" and "5", while "-5" gives a null op,
    // "-" and "5". After a lone operator the rest is empty.
    rest = text.mid(at);
}

// Signs combine as in a multiplication: two minuses give plus, one gives minus. Whatever is not a
// minus, a null character included, counts as plus.
QChar TSeriesBase::CombineSigns(QChar a, QChar b)
{
    return (a == u'-') != (b == u'-') ? QLatin1Char('-') : QLatin1Char('+');
}

// --- An entry bound to the line before ------------------------------------------------

bool TSeriesBase::EntryBindsPrevious(const QString &text) const
{
    return !text.isEmpty() && (EntryStartsWithMultiplicativeOperator(text) || EntryHasFunctionWithoutArgument(text));
}

// --- Permission tests ------------------------------------------------------------------

bool TSeriesBase::IsCuttableEntryLine(int row)
{
    return LineTests().IsOwnSeriesRow(row) && LineTests().IsEntryLine(row)
           && !Structure->IsEmbeddedSeriesExternalTotalRow(row);
}

// Being an entry line is not enough: the text must also pass ValidateEntry under the angle units
// of its row. The message and error position are dropped, so a refusal is silent.
bool TSeriesBase::CanCutLine(int row)
{
    if (!IsCuttableEntryLine(row))
        return false;
    QString msg;
    int errorPos = 0;
    return ValidateEntry(EntryText(row), Calculator->GetTrigUnitsForRow(row) != u'R', msg, errorPos);
}

bool TSeriesBase::IsCellEditable(int row)
{
    if (!LineTests().IsOwnSeriesRow(row) || Structure->IsEmbeddedSeriesExternalTotalRow(row))
        return false;
    // This must come before the line group test, which would leave the decision to the calculator.
    if (Structure->IsClearableStatisticsLine(row))
        return true;
    if (Structure->IsLineGroupRow(row))
        return Calculator->IsEditableLineGroupRow(row);
    return LineTests().IsEntryLine(row);
}

// Take the external total on row 10, its indicator on 11, the total on 12, an opening line on 13
// and the first embedded line on 14. The answer is false when rows 12 and 14 carry the same link
// command, and also when no total indicator follows row 10.
bool TSeriesBase::IsExternalTotalLinkFree(int row)
{
    if (!IsValid(row) || !Structure->IsEmbeddedSeriesExternalTotalRow(row))
        return false;
    const TFoundRow indicator = Structure->FindNextRowOutsideLineGroup(row);
    if (!indicator || !Structure->IsTotalIndicatorLine(*indicator))
        return false;
    const int total = *indicator + 1;
    if (!Structure->IsLinkSource(total))
        return true;
    const TFoundRow opening = Structure->FindNextRowOutsideLineGroup(total);
    if (!opening || !Structure->IsEmbeddedSeriesStart(*opening))
        return true;
    const int first = *opening + 1;
    if (!Structure->IsLinkDestination(first))
        return true;
    // The total feeds the first line of the embedded series that follows.
    return qvCalObj::GetLinkCommandId(Rows->GetLinkId(total)) != qvCalObj::GetLinkCommandId(Rows->GetLinkId(first));
}

bool TSeriesBase::CanInsertEmbeddedSeriesAt(int row)
{
    if (!IsValid(row))
        return false;
    // Of a line group just the first row qualifies, because an insertion further down would split
    // the group. Groups of series type "e" are refused even there.
    if (Structure->IsLineGroupRow(row)
        && (!Structure->IsLineGroupStart(row) || Structure->GetSeriesTypeOfRow(row) == u"e"))
        return false;
    if (!Structure->IsInEmbeddedSeries(row))
        return true;
    // Inside an embedded series the opening line is the one possible place, and then only in the
    // CompletedEmbedded context, so one embedded series is not put inside another.
    if (Structure->IsEmbeddedSeriesStart(row))
        return EditingContext == TEditingContext::CompletedEmbedded;
    return false;
}

bool TSeriesBase::CanInsertLineAt(int row)
{
    if (!IsValid(row))
        return false;
    // Past its first row a line group can be split by a new line only if it is a statistics group.
    if (Structure->IsLineGroupRow(row) && !Structure->IsLineGroupStart(row))
        return Structure->IsStatisticsGroupRow(row);
    return true;
}

bool TSeriesBase::CanPasteAt(int row)
{
    return IsValid(row) && !Structure->IsEmbeddedSeriesExternalTotalRow(row) && LineTests().IsEntryLine(row);
}

bool TSeriesBase::CanBeLinkDestination(int row)
{
    if (!IsValid(row))
        return false;
    if (Structure->IsTotalIndicatorLine(row))
        return true;
    return LineTests().IsEntryLine(row) && !HasNonLinkFunction(EntryText(row));
}

bool TSeriesBase::CanBeLinkSource(int row)
{
    if (!IsValid(row))
        return false;
    if (LineTests().IsTotalLine(row))
        return true;
    if (!LineTests().IsEntryLine(row))
        return false;
    const QString text = EntryText(row);
    QString name;
    // An entry without a function name can be a source as it stands. One with a name needs a link
    // function whose arguments are complete.
    return !EntryFunctionName(text, name) || HasCompleteLinkFunction(text);
}

// True while the entry still waits for its number. The rule is that of IsOperatorOnlyText, except
// that a blank entry counts as well.
bool TSeriesBase::EntryAcceptsNumber(int row)
{
    if (!LineTests().IsOwnSeriesRow(row) || !LineTests().IsEntryLine(row))
        return false;
    const QString t = Trimmed(EntryText(row));
    if (t.isEmpty())
        return true;
    if (t.size() == 1)
        return IsOperatorChar(t.at(0));
    return t.size() == 2 && IsSignedOperatorChar(t.at(0)) && IsSignChar(t.at(1));
}

// --- Lines bound to their neighbours -------------------------------------------------

bool TSeriesBase::IsLineBoundToNeighbours(int row)
{
    if (!IsValid(row))
        return false;
    const QString text = EntryText(row);
    if (!text.isEmpty() && EntryStartsWithMultiplicativeOperator(text))
        return true;
    // The line also counts as bound when a dependent line follows, so both directions are covered
    // from here on.
    if (EntryHasFunctionWithoutArgument(text) || LineTests().IsEntryBeforeDependentLine(row))
        return true;
    const TFoundRow next = Structure->FindNextRowOutsideLineGroup(row);
    if (next && Structure->IsClosingLine(*next))
        return true;
    // If the next entry leans on this one, the answer is settled here: bound, unless this is the
    // first entry line of the series. The entry above is then not looked at.
    const TFoundRow nextEntry = Structure->FindNextEntryRowInSeries(row);
    if (nextEntry && EntryBindsPrevious(EntryText(*nextEntry)))
        return !Structure->IsFirstEntryLine(row);
    // The last case looks up: a line that follows a binding entry is itself bound.
    if (const TFoundRow previous = Structure->FindPreviousEntryRowInSeries(row))
        return EntryBindsPrevious(EntryText(*previous));
    return false;
}

// --- The total line of a line followed by a total indicator ------------------------

bool TSeriesBase::FindSeriesTotalLine(int row, int &totalRow)
{
    // The row stays at -1 on all paths that return false, so a caller cannot pick up an old value.
    totalRow = -1;
    if (!IsValid(row) || Structure->IsLastRow(row))
        return false;
    // Line groups between the row and the indicator are skipped, so statistics below an entry do
    // not hide its total.
    const TFoundRow indicator = Structure->FindNextRowOutsideLineGroup(row);
    if (!indicator || !Structure->IsTotalIndicatorLine(*indicator))
        return false;
    const int total = *indicator + 1;
    const bool first = Structure->IsFirstEntryLine(row);
    if (Structure->IsEmbeddedSeriesExternalTotalRow(row)) {
        if (first) {
            totalRow = total;
            return true;
        }
        // The row above an external total belongs to the embedded series, so the search for its
        // opening line starts there. What stands above that opening line must be a total,
        // otherwise the row is not alone between two totals.
        const TFoundRow opening = Structure->FindEmbeddedSeriesStart(row - 1);
        const TFoundRow above = opening ? Structure->FindPreviousRowOutsideLineGroup(*opening) : std::nullopt;
        if (!above || !LineTests().IsTotalLine(*above))
            return false;
        // If the total below feeds the next embedded series, it must stay, so the total above is
        // given without weighing the two.
        totalRow = IsExternalTotalLinkFree(row) ? ChooseTotalLineOwner(*above, total) : *above;
        return true;
    }
    if (!first) {
        const TFoundRow above = Structure->FindPreviousRowOutsideLineGroup(row);
        if (!above || !LineTests().IsTotalLine(*above))
            return false;
        totalRow = ChooseTotalLineOwner(*above, total);
        return true;
    }
    totalRow = total;
    return true;
}

// Chooses between the upper total p and the lower total t. The answer is t unless t has something
// to keep and p has less.
int TSeriesBase::ChooseTotalLineOwner(int p, int t) const
{
    const bool tHasData = Calculator->HasTableColumnData(t);
    bool statisticsFollow = false;
    // Looks just at the line groups directly below t and stops at the first other row, so
    // statistics further down the tape do not count.
    for (int r = t + 1; Rows->IsValidRow(r) && Structure->IsLineGroupRow(r); ++r)
        if (Structure->IsStatisticsGroupRow(r)) {
            statisticsFollow = true;
            break;
        }
    const bool tKeeps = Structure->IsLinkSource(t) || tHasData || statisticsFollow;
    // Column data on p settles for t. With t a link source without data, p is chosen only if it is
    // no link source itself. With data on t, a link on p no longer protects it.
    if (tKeeps && !Calculator->HasTableColumnData(p) && (tHasData || !Structure->IsLinkSource(p)))
        return p;
    return t;
}
