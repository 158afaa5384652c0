/*
 * Takes an entry apart into operator, sign, function name and argument text, joins such parts
 * again, splits argument lists and turns arguments into numbers. SplitEntryText is the central
 * step: the tests for function names run it with the shared master list, and it relies on the
 * quick command tests, which depend on the pick list flag. Operator and locale characters are read
 * at call time, so the same text can split differently once they change. An evaluator must be set
 * before EvaluateExpression is called, otherwise it throws; EvaluateExpressionSafely and
 * EvaluateArgumentTexts build on it and turn its errors into a message or a zero.
 */
#include "qvGloPrc_entry.h"

#include "Exceptions.h"
#include "LocaleInfo.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "MathLib_time.h"
#include "NumberScan.h"
#include "StringLb.h"
#include "qvGloCon.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_numbers.h"
#include "qxGloTyp_functions.h"

#include <QStringView>

#include <algorithm>

namespace qvGloPrc {

namespace {

// Only the plain space counts as a blank in this code; the no-break spaces are not skipped or
// trimmed.
constexpr QChar Blank = u' ';

// Not owned: nothing here deletes it, so the object must outlive its use or be replaced through
// the setter or TScopedExpressionEvaluator first.
TEntryExpressionEvaluator *g_evaluator = nullptr;
// May be null; SplitEntryText then finds the end of a function name from the letters alone.
const TEntryFunctionList *g_masterList = nullptr;
// While true, no text counts as a quick command, so SplitEntryText can read an entry starting with
// "c" or "l" as a function name.
bool g_pickListOpen = false;

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes the decimal digits of other
// scripts.
bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool IsLetter(QChar c)
{
    return StringLb::IsAlphaChar(c);
}

bool IsDigits(QStringView text)
{
    // Empty text is refused here, so callers that allow a missing line number have to test for
    // that themselves.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!IsDigit(c))
            return false;
    }
    return true;
}

// Index of the first non-blank at or after `from`.
qsizetype SkipBlanks(QStringView text, qsizetype from)
{
    while (from < text.size() && text.at(from) == Blank)
        ++from;
    return from;
}

// The result is a view into the caller's text and is valid only as long as that text lives
// unchanged.
QStringView TrimBlanks(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == Blank)
        ++b;
    while (e > b && text.at(e - 1) == Blank)
        --e;
    return text.sliced(b, e - b);
}

// text from `from` on, without leading blanks; shares the text when nothing
// is cut.
QString TailWithoutLeadingBlanks(const QString &text, qsizetype from)
{
    return text.mid(SkipBlanks(text, from));
}

QString Trimmed(const QString &text)
{
    const QStringView t = TrimBlanks(text);
    if (t.size() == text.size())
        return text;
    return t.toString();
}

bool IsExponentLetter(QChar c)
{
    return c == u'e' || c == u'E';
}

// Operator keys and operator characters, then the command letter, an
// optional tape letter and an optional line number.
bool IsQuickCommand(const QString &text, QChar commandLetter)
{
    if (g_pickListOpen)
        return false;
    const QStringView t = TrimBlanks(text);
    const qsizetype at = t.indexOf(commandLetter);
    if (at < 0)
        return false;
    // With the command letter "c", "+c12" passes because "+" is an operator character, while
    // "5c12" fails on the "5".
    if (at > 0) {
        const QString keys = qvGloCon::OperatorKeyChars();
        const QString ops = qvGloCon::OperatorChars();
        for (qsizetype i = 0; i < at; ++i) {
            if (!keys.contains(t.at(i)) && !ops.contains(t.at(i)))
                return false;
        }
    }
    const QStringView after = t.sliced(at + 1);
    // The letter alone is a complete command, and so is the letter with a line number, such as "c"
    // or "c12".
    if (after.isEmpty() || IsDigits(after))
        return true;
    const QChar tape = after.at(0);
    if (!IsLetter(tape))
        return false;
    // Of the reserved tape letters only m, s and t may name a tape here: "cm5" passes, "ch5" does
    // not. An unreserved letter such as "a" passes as well.
    if (IsReservedTapeLetter(tape) && tape != u'm' && tape != u's' && tape != u't')
        return false;
    return after.size() == 1 || IsDigits(after.sliced(1));
}

// Stricter than IsQuickCommand about the start, since the command letter must come first and
// something must follow it, but looser about the tape: any letter is accepted, reserved or not.
// The pick list flag plays no part.
bool IsQuickArgument(const QString &text, QChar commandLetter)
{
    const QStringView t = TrimBlanks(text);
    if (t.size() < 2 || t.at(0) != commandLetter)
        return false;
    const QStringView after = t.sliced(1);
    if (IsDigits(after))
        return true;
    return IsLetter(after.at(0)) && (after.size() == 1 || IsDigits(after.sliced(1)));
}

// Shared body of both SplitArgumentList overloads. The list and, when given, the positions are
// cleared first and then grow together, so entry i of one belongs to entry i of the other; blank
// text leaves both empty.
void SplitArguments(const QString &text, QStringList &list, std::vector<int> *positions)
{
    list.clear();
    if (positions)
        positions->clear();
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == Blank)
        ++b;
    while (e > b && text.at(e - 1) == Blank)
        --e;
    if (b == e)
        return;
    // Positions count from 1 in the untrimmed text: "12 5" gives "12" at 1 and "5" at 4.
    auto add = [&](qsizetype from, qsizetype to) {
        list.append(text.mid(from, to - from));
        if (positions)
            positions->push_back(static_cast<int>(from + 1));
    };
    const QStringView body = QStringView(text).sliced(b, e - b);
    // Without a parenthesis, blanks alone separate the arguments, and a run of blanks counts as
    // one separator.
    if (!body.contains(u'(')) {
        qsizetype p = b;
        while (p < e) {
            qsizetype q = p;
            while (q < e && text.at(q) != Blank)
                ++q;
            add(p, q);
            p = SkipBlanks(text, q);
        }
        return;
    }
    qsizetype p = b;
    while (p < e) {
        const QStringView rest = QStringView(text).sliced(p, e - p);
        const qsizetype blank = rest.indexOf(Blank);
        const qsizetype paren = rest.indexOf(u'(');
        if (blank < 0 && paren < 0) {
            add(p, e);
            return;
        }
        // A blank ahead of the next "(" ends a plain argument, so "2 (3+4)" gives "2" and "(3+4)".
        // Text directly before the "(" stays with the group instead.
        if (blank >= 0 && (paren < 0 || blank < paren)) {
            add(p, p + blank);
            p = SkipBlanks(text, p + blank);
            continue;
        }
        // The ")" that closes the first "(": a group ends an argument only
        // when a blank or another group follows it.
        const int close = StringLb::FindMatchingClose(text, static_cast<int>(p + paren + 1), u'(', u')');
        // The close position counts from 1, which makes it the index just after the ")". Zero
        // means no match; then, as when the group reaches the end of the text, the rest is one
        // argument.
        if (close == 0 || close >= e) {
            add(p, e);
            return;
        }
        const QChar after = text.at(close);
        // Anything else after the group continues the expression, and the whole remainder becomes
        // one argument: "(1+2)X3 4" is not split at its blank, whereas "(1+2)(3)" gives two
        // arguments.
        if (after != Blank && after != u'(') {
            add(p, e);
            return;
        }
        add(p, close);
        p = SkipBlanks(text, close);
    }
}

// IsTrigFunctionName compares whole names with this table and ignores case, so "SIN" matches and
// "sinh" does not.
const char *const TrigFunctionNames[] = {
    "sin", "asin", "arcsin", "cos", "acos", "arccos", "tan", "atan", "arctan",
    "cot", "acot", "arccot", "sec", "asec", "arcsec", "csc", "acsc", "arccsc",
};

// EvaluateExpression appends these in table order. The numbers are part of the texts, so inserting
// or moving a cause means renumbering the others.
const char *const NumericErrorCauses[] = {
    "(1) division by zero within the expression.",
    "(2) a trig function may have calculated a result of infinity.",
    "(3) a trig function may have an argument greater than 1E18 radians.",
    "(4) a log function may have an argument less than or equal to 0.",
    "(5) a root function may have an argument less than 0.",
    "(6) an inverse trig function may have an argument that is out of its range.",
    "(7) a hyperbolic function may have an argument that is out of its range.",
    "(8) an inverse hyperbolic function may have an argument that is out of its range.",
    "(9) a factorial function may have an argument that is, or evaluates to, a negative or "
    "non-integer number.",
    "(10) a hypotenuse function may have an argument that is, or evaluates to, zero or a "
    "negative number.",
    "(11) the calculated result of the expression exceeds the calculator's capacity.",
};

// These two must equal the codes the evaluator reports in its outcome; they decide which
// explanation EvaluateExpression adds to the message.
constexpr int NumericErrorCode = 154;
constexpr int InvalidExpressionCode = 155;

} // namespace

// --- Services set at start-up -----------------------------------------------

TEntryExpressionEvaluator *ExpressionEvaluator()
{
    return g_evaluator;
}

void SetExpressionEvaluator(TEntryExpressionEvaluator *evaluator)
{
    g_evaluator = evaluator;
}

const TEntryFunctionList *EntryFunctionMasterList()
{
    return g_masterList;
}

void SetEntryFunctionMasterList(const TEntryFunctionList *list)
{
    g_masterList = list;
}

bool IsFunctionPickListOpen()
{
    return g_pickListOpen;
}

void SetFunctionPickListOpen(bool open)
{
    g_pickListOpen = open;
}

// Saves the current evaluator before replacing it. Nested scopes must therefore end in reverse
// order of their creation, or an outer evaluator is put back too early.
TScopedExpressionEvaluator::TScopedExpressionEvaluator(TEntryExpressionEvaluator *evaluator)
    : m_previous(g_evaluator)
{
    g_evaluator = evaluator;
}

TScopedExpressionEvaluator::~TScopedExpressionEvaluator()
{
    // Puts back the saved pointer even if SetExpressionEvaluator was called within the scope; that
    // later setting is lost.
    g_evaluator = m_previous;
}

// --- Characters -------------------------------------------------------------

bool IsOperatorChar(QChar c)
{
    return IsSignChar(c) || IsNonAdditiveOperatorChar(c);
}

bool IsNonAdditiveOperatorChar(QChar c)
{
    return c == u'X' || c == u'R' || c == u'P' || c == qvGloCon::DivideOperChar();
}

bool IsSignChar(QChar c)
{
    return c == u'+' || c == u'-';
}

bool IsReservedTapeLetter(QChar c)
{
    // Lower case letters only; an upper case letter is never reserved.
    switch (c.unicode()) {
    case u'h': case u'l': case u'm': case u'n': case u'o':
    case u'r': case u's': case u't': case u'x':
        return true;
    default:
        return false;
    }
}

// --- Splitting and joining --------------------------------------------------

void SplitEntryText(const QString &text, const TEntryFunctionList *list, QChar &op, QChar &sign,
                    QString &functionName, QString &argumentText)
{
    // The outputs are reset first, so each early return below leaves the parts it did not find
    // null or empty.
    op = QChar();
    sign = QChar();
    functionName.clear();
    argumentText.clear();
    const qsizetype n = text.size();

    // The prefix: an operator followed by a sign, or a sign alone.
    qsizetype stop = 0;
    for (; stop < n; ++stop) {
        const QChar c = text.at(stop);
        if (c == Blank)
            continue;
        // A sign is taken once and may follow an operator: "X-5" gives operator "X" and sign "-".
        // In "+-5" the second sign ends the prefix and stays in the argument as "-5".
        if (sign.isNull() && IsSignChar(c)) {
            sign = c;
            continue;
        }
        // An operator is accepted only before any sign and only once, so in "-X" the "X" is no
        // longer part of the prefix.
        if (!sign.isNull() || !op.isNull())
            break;
        if (IsNonAdditiveOperatorChar(c)) {
            op = c;
            continue;
        }
        break;
    }
    // Nothing but prefix characters and blanks: operator and sign are already set, name and
    // argument stay empty.
    if (stop >= n)
        return;

    // A blank before digits and "/" is a fraction's leader and stays.
    qsizetype start = stop;
    // For "+ 3/4" the scan stops at the "3"; stepping back one place hands " 3/4" to the fraction
    // test instead of "3/4".
    if (stop > 0 && text.at(stop - 1) == Blank) {
        qsizetype j = stop;
        while (j < n && IsDigit(text.at(j)))
            ++j;
        if (j < n && text.at(j) == u'/')
            start = stop - 1;
    }
    const QString rest = text.mid(start);
    if (IsPartialFractionAfterSeparators(rest)) {
        argumentText = rest;
        return;
    }

    const QString body = TailWithoutLeadingBlanks(rest, 0);
    // Must come before the function name steps, because a command such as "c12" starts with a
    // letter and would otherwise be split into name "c" and argument "12".
    if ((body.contains(u'l') && IsQuickLinkCommand(body)) || (body.contains(u'c') && IsQuickCopyCommand(body))) {
        argumentText = Trimmed(body);
        return;
    }

    // The body has at least one character here, since the prefix loop stopped on a non-blank.
    if (!IsLetter(body.at(0))) {
        argumentText = Trimmed(body);
        return;
    }

    qsizetype candidateEnd = 0;
    while (candidateEnd < body.size() && body.at(candidateEnd) != Blank && body.at(candidateEnd) != u'(')
        ++candidateEnd;
    const QStringView candidate = QStringView(body).left(candidateEnd);
    // The list is asked before the letter rule so that a name it accepts is kept whole, even if it
    // contains digits. "sin(30)" offers "sin" as the candidate and leaves "(30)" as the argument.
    if (list && list->IsNameOrPrefix(candidate)) {
        functionName = candidate.toString();
        argumentText = TailWithoutLeadingBlanks(body, candidateEnd);
        return;
    }

    // The name ends at its last letter; an "e" after a digit or sign is an
    // exponent and not part of it.
    qsizetype last = candidateEnd - 1;
    while (last >= 0 && !IsLetter(body.at(last)))
        --last;
    // In "sin2e5" the last letter is the "e" after "2"; stepping back past it ends the name at
    // "n", giving "sin" and "2e5".
    if (last > 0 && IsExponentLetter(body.at(last)) && !IsLetter(body.at(last - 1))) {
        --last;
        while (last >= 0 && !IsLetter(body.at(last)))
            --last;
    }
    if (last < 0) {
        argumentText = body;
        return;
    }
    functionName = body.left(last + 1);
    argumentText = TailWithoutLeadingBlanks(body, last + 1);
}

QString JoinEntryText(QChar op, QChar sign, const QString &functionName, const QString &argumentText)
{
    QString out;
    // The extra four places are for the operator, the sign and the two blanks.
    out.reserve(functionName.size() + argumentText.size() + 4);
    if (!op.isNull())
        out += op;
    if (!sign.isNull())
        out += sign;
    // Without a name the parts are joined with no blank, as in "X-5"; with one, blanks go around
    // it, as in "X- sin 30".
    if (functionName.isEmpty())
        return out + argumentText;
    if (!out.isEmpty())
        out += Blank;
    out += functionName;
    if (!argumentText.isEmpty()) {
        out += Blank;
        out += argumentText;
    }
    return out;
}

void SplitArgumentList(const QString &text, QStringList &list)
{
    SplitArguments(text, list, nullptr);
}

void SplitArgumentList(const QString &text, QStringList &list, std::vector<int> &positions)
{
    SplitArguments(text, list, &positions);
}

// True for unlisted names too, because SplitEntryText falls back to the letters. Quick commands
// give false, as they are returned as argument text.
bool EntryHasFunctionName(const QString &text)
{
    QChar op;
    QChar sign;
    QString name;
    QString args;
    SplitEntryText(text, g_masterList, op, sign, name, args);
    return !name.isEmpty();
}

bool EntryUsesTrigFunction(const QString &text)
{
    QChar op;
    QChar sign;
    QString name;
    QString args;
    SplitEntryText(text, g_masterList, op, sign, name, args);
    // A bare function name with nothing after it does not count as a use.
    if (args.isEmpty())
        return false;
    QStringList words;
    // The words come from the whole entry, not just from the split name, so a trig function nested
    // inside an argument is found as well.
    StringLb::SplitAlphaWords(text, words);
    for (const QString &word : std::as_const(words)) {
        if (IsTrigFunctionName(word))
            return true;
    }
    return false;
}

bool IsTrigFunctionName(const QString &name)
{
    for (const char *trig : TrigFunctionNames) {
        if (name.compare(QLatin1StringView(trig), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool StartsWithMinusOrCodeDash(const QString &text)
{
    // A lone "-" is refused; at least one character must follow it. The size test also makes the
    // access to the second character valid.
    if (text.size() < 2)
        return false;
    const QChar first = text.at(0);
    if (first == u'-')
        return true;
    return (first == u'P' || first == u'R' || first == u'X' || first == qvGloCon::DivideOperChar())
        && text.at(1) == u'-';
}

// --- Quick copy and link commands -------------------------------------------

bool IsQuickCopyCommand(const QString &text)
{
    return IsQuickCommand(text, u'c');
}

bool IsQuickLinkCommand(const QString &text)
{
    return IsQuickCommand(text, u'l');
}

bool IsQuickCopyArgument(const QString &text)
{
    return IsQuickArgument(text, u'c');
}

bool IsQuickLinkArgument(const QString &text)
{
    return IsQuickArgument(text, u'l');
}

// --- Parentheses ------------------------------------------------------------

bool IsParenthesised(const QString &text)
{
    // Looks at the two ends only, so "(1)+(2)" passes too. "()" is refused by its length.
    if (text.size() <= 2 || !text.endsWith(u')'))
        return false;
    return text.at(0) == u'(' || (IsSignChar(text.at(0)) && text.at(1) == u'(');
}

bool IsBracketedExpression(const QString &text)
{
    const QStringView t = TrimBlanks(text);
    if (t.isEmpty())
        return false;
    const bool opens = t.at(0) == u'(' || (t.size() > 1 && IsSignChar(t.at(0)) && t.at(1) == u'(');
    if (!opens)
        return false;
    // Unequal counts also qualify, which lets an unfinished "(1+2" pass as a bracketed expression,
    // while "(1+2)X3" does not.
    return t.endsWith(u')') || t.count(u'(') != t.count(u')');
}

bool HasUnbalancedParentheses(const QString &text)
{
    return text.count(u'(') != text.count(u')');
}

QString RemoveParenthesisedParts(const QString &text)
{
    QString out = text;
    for (;;) {
        const qsizetype open = out.indexOf(u'(');
        if (open < 0)
            return out;
        // Both positions count from 1, so the result is the index after the ")". In "a(b(c))d" the
        // outer group runs from index 1 up to 7, and one removal leaves "ad". An unmatched "("
        // ends the work with the rest kept.
        const int close = StringLb::FindMatchingClose(out, static_cast<int>(open + 1), u'(', u')');
        if (close == 0)
            return out;
        out.remove(open, close - open);
    }
}

// --- Small tests ------------------------------------------------------------

bool IsPiText(const QString &text)
{
    return text == QLatin1StringView("pi") || text == QLatin1StringView("-pi");
}

bool IsPiArgumentText(const QString &text)
{
    return IsPiText(text) || text == QLatin1StringView("p") || text == QLatin1StringView("-p");
}

// Returns 0 for anything but the two spellings of IsPiText, including the "p" and "-p" that
// IsPiArgumentText accepts.
long double PiValue(const QString &text)
{
    if (text == QLatin1StringView("pi"))
        return PiConstant;
    if (text == QLatin1StringView("-pi"))
        return -PiConstant;
    return 0.0L;
}

bool IsIdentifierText(const QString &text)
{
    if (text.isEmpty() || !IsLetter(text.at(0)))
        return false;
    for (QChar c : text) {
        if (!IsLetter(c) && !IsDigit(c))
            return false;
    }
    return true;
}

bool IsLineGroupCode(const QString &text)
{
    return text.startsWith(QLatin1StringView("lg"));
}

bool IsLineGroupTotalCode(const QString &text)
{
    return text == QLatin1StringView("lgst");
}

// --- Editing ----------------------------------------------------------------

QString ApplyAddingMachineCents(const QString &text)
{
    // Fractions, times, expressions and entries with letters are returned unchanged.
    if (text.isEmpty() || text.contains(u'/') || text.contains(LocaleInfo::Locale().TimeSeparator)
        || text.contains(u'('))
        return text;
    for (QChar c : text) {
        if (IsLetter(c))
            return text;
    }
    // The separators go before the digits are counted, and they are not put back: with "," for
    // thousands and "." for decimals, "1,234" becomes "12.34".
    QString plain = RemoveDigitSeparators(text);
    const QChar decimal = LocaleInfo::Locale().DecimalSeparator;
    if (plain.isEmpty() || plain.contains(decimal))
        return text;
    qsizetype digits = 0;
    // Counts digits from the right end, so a sign in front does no harm, and an entry ending in
    // another character has none and stays as it was.
    while (digits < plain.size() && IsDigit(plain.at(plain.size() - 1 - digits)))
        ++digits;
    if (digits == 0)
        return text;
    // A single digit needs a leading zero to count as hundredths: "5" becomes ".05" and "-5"
    // becomes "-.05".
    if (digits == 1) {
        plain.insert(plain.size() - 1, QString(decimal) + u'0');
        return plain;
    }
    plain.insert(plain.size() - 2, decimal);
    return plain;
}

QString ApplyKeyToText(const QString &key, int caret, int selectionLength, const QString &text)
{
    const qsizetype length = text.size();
    // Clamping keeps caret and selection inside the text, so a caret past the end appends and a
    // negative selection length counts as none.
    const qsizetype at = std::clamp<qsizetype>(caret, 0, length);
    const qsizetype selected = std::clamp<qsizetype>(selectionLength, 0, length - at);
    // Character 8 is backspace: it deletes the selection if there is one, otherwise the character
    // before the caret, and does nothing at the start of the text.
    if (key.size() == 1 && key.at(0) == QChar(8)) {
        if (selected > 0)
            return text.left(at) + text.mid(at + selected);
        if (at > 0)
            return text.left(at - 1) + text.mid(at);
        return text;
    }
    // The key replaces the selection: "9" at caret 1 with two characters selected turns "1234"
    // into "194".
    return text.left(at) + key + text.mid(at + selected);
}

// --- Expressions ------------------------------------------------------------

long double EvaluateExpression(const QString &text, int angleUnits, const QString &roundingMethod)
{
    if (!g_evaluator)
        throw EExpressionError(QStringLiteral("No expression evaluator is available."), 0, 0);
    const TEntryExpressionEvaluator::TOutcome outcome = g_evaluator->Evaluate(text, angleUnits, roundingMethod);
    if (outcome.Ok)
        return outcome.Value;
    QString message = outcome.Message;
    if (outcome.ErrorCode == NumericErrorCode) {
        message += QStringLiteral(" - Possible causes:");
        for (const char *cause : NumericErrorCauses) {
            message += QStringLiteral("\r\n\r\n");
            message += QLatin1StringView(cause);
        }
    } else if (outcome.ErrorCode == InvalidExpressionCode) {
        // Parentheses are checked first, so the thousand separator hint appears only when their
        // counts agree.
        if (HasUnbalancedParentheses(text))
            message += QStringLiteral(" - unbalanced parentheses");
        else if (HasThousandSeparator(text))
            message += QStringLiteral(" - thousand separator present");
    }
    throw EExpressionError(message, outcome.ErrorPosition, outcome.ErrorCode);
}

// Checks that the text can be evaluated and discards the value. Message and position are filled
// only on failure; exceptions other than the two caught here pass on to the caller.
bool EvaluateExpressionSafely(const QString &text, const TFunctionParams &params, QString &message, int &position)
{
    message.clear();
    position = 0;
    try {
        EvaluateExpression(text, params.TrigUnits, params.RoundingMethod);
        return true;
    } catch (const EExpressionError &e) {
        message = e.Message();
        position = e.Position();
    } catch (const EOverflow &) {
        message = QStringLiteral("Expression result exceeds calculator capacity.");
        position = 1;
    }
    return false;
}

// The caller must size the values beforehand; with fewer values than arguments nothing is written,
// and surplus values keep their contents.
void EvaluateArgumentTexts(const QStringList &arguments, int angleUnits, const QString &roundingMethod,
                           std::vector<long double> &values)
{
    if (arguments.isEmpty() || values.size() < static_cast<size_t>(arguments.size()))
        return;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &item = arguments.at(i);
        long double value = 0.0L;
        if (!item.isEmpty()) {
            const QString plain = RemoveDigitSeparators(item);
            // The first matching form wins. Empty text and text of no known form give 0.
            if (IsPiText(plain)) {
                value = PiValue(plain);
            } else if (MathLib::IsNumberText(plain)) {
                NumberScan::TextToFloat(plain, value);
            } else if (IsFractionEntryText(plain)) {
                value = MathLib::FractionTextToFloat(plain);
            } else if (IsTimeText(plain)) {
                // A time is stored as hours.
                value = MathLib::TimeTextToHours(plain);
            } else if (IsParenthesised(item)) {
                // An expression is evaluated from the item as typed, not from the copy without
                // separators. Its failure gives 0, so the arguments after it are still worked out.
                try {
                    value = EvaluateExpression(item, angleUnits, roundingMethod);
                } catch (const std::exception &) {
                    value = 0.0L;
                }
            }
        }
        values[static_cast<size_t>(i)] = value;
    }
}

} // namespace qvGloPrc
