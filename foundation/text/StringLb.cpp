/*
 * Reads and writes comma lists of name=value items and offers small text routines: character
 * tests, position searches, trimming and splitting. The list functions go through ReadCommaList,
 * which removes quotes, so that FindItem sees plain items; WriteCommaList puts the quotes back.
 * Position routines count from 1 outside and from 0 inside, so a result of index + 1 leaves 0 free
 * for "not found". Nothing is kept between calls, and results come back as new values or through
 * reference parameters.
 */
#include "StringLb.h"

namespace StringLb {

namespace {

constexpr QChar Blank = u' ';
constexpr QChar Quote = u'"';
constexpr QChar Comma = u',';

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Characters skipped around list items: blanks and control characters.
bool IsListSpace(QChar c)
{
    return c.unicode() <= 32;
}

// An unquoted item ends at a blank, a control character or a comma, so such items need quotes to
// be read back whole. An empty item does not count as needing them; WriteCommaList handles the
// case that matters itself.
bool NeedsQuotes(const QString &item)
{
    for (QChar c : item) {
        if (c.unicode() <= 32 || c == Quote || c == Comma)
            return true;
    }
    return false;
}

// The 0-based index of the "=" of an item with a name, or -1.
qsizetype NameEnd(const QString &item)
{
    const qsizetype eq = item.indexOf(u'=');
    return eq > 0 ? eq : -1;
}

// The first match wins when a name occurs twice. Items without "=" are passed over, so a plain
// word never counts as a name. An item such as "=x" has an empty name, which is why both callers
// turn away an empty name first.
qsizetype FindItem(const QStringList &items, const QString &name)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString &item = items.at(i);
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            continue;
        if (QStringView(item).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Searches forward from the 1-based start, which is itself tested: for "ab1" with start 1 and
// IsDigit the match at index 2 gives 3. A start outside 1..size gives 0, which also covers an
// empty text.
template <typename Pred>
int FirstPos(const QString &text, int start, Pred pred)
{
    if (start < 1 || start > text.size())
        return 0;
    for (qsizetype i = start - 1; i < text.size(); ++i) {
        if (pred(text.at(i)))
            return static_cast<int>(i + 1);
    }
    return 0;
}

// Searches backward from the 1-based limit, which is itself tested. In "a1b2" a limit of 3 finds
// the digit at 2, while a limit of 0 or 9 starts at the end and finds 4.
template <typename Pred>
int LastPos(const QString &text, int limit, Pred pred)
{
    qsizetype from = text.size();
    if (limit >= 1 && limit <= text.size())
        from = limit;
    for (qsizetype i = from - 1; i >= 0; --i) {
        if (pred(text.at(i)))
            return static_cast<int>(i + 1);
    }
    return 0;
}

} // namespace

// --- Name=value comma lists -------------------------------------------------

QStringList ReadCommaList(const QString &list)
{
    QStringList items;
    const qsizetype n = list.size();
    qsizetype i = 0;
    while (i < n && IsListSpace(list.at(i)))
        ++i;
    // Each pass reads one item and moves on by at least one character: blanks are already skipped,
    // so an empty unquoted item can only arise at a comma, which is consumed below.
    while (i < n) {
        QString item;
        // A quote opens a quoted item only as its first character; inside an unquoted item it is
        // ordinary text.
        if (list.at(i) == Quote) {
            ++i;
            while (i < n) {
                if (list.at(i) == Quote) {
                    // A doubled quote stands for one quote and does not end the item. If the
                    // closing quote is absent, the item runs to the end of the list.
                    if (i + 1 < n && list.at(i + 1) == Quote) {
                        item += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += list.at(i++);
            }
        } else {
            const qsizetype start = i;
            // Blanks separate items just as commas do, so "a b" gives two items.
            while (i < n && !IsListSpace(list.at(i)) && list.at(i) != Comma)
                ++i;
            item = list.mid(start, i - start);
        }
        items.append(item);
        while (i < n && IsListSpace(list.at(i)))
            ++i;
        // Only one comma is taken per item, so "a,,b" gives "a", an empty item and "b". A comma at
        // the very end adds no further item.
        if (i < n && list.at(i) == Comma) {
            ++i;
            while (i < n && IsListSpace(list.at(i)))
                ++i;
        }
    }
    return items;
}

QString WriteCommaList(const QStringList &items)
{
    // A single empty item would otherwise be written as an empty text, which reads back as a list
    // with no items.
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\"");
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += Comma;
        const QString &item = items.at(i);
        if (NeedsQuotes(item)) {
            out += Quote;
            for (QChar c : item) {
                if (c == Quote)
                    out += Quote;
                out += c;
            }
            out += Quote;
        } else {
            out += item;
        }
    }
    return out;
}

// Because quotes are removed before the search, a value may hold commas and blanks. Only the first
// "=" splits: in "Size=3,Tag=x=y" the name "tag" gives "x=y". An absent name and an empty value
// both give the empty text.
QString GetCommaListValue(const QString &name, const QString &list)
{
    if (name.isEmpty())
        return QString();
    const QStringList items = ReadCommaList(list);
    const qsizetype i = FindItem(items, name);
    if (i < 0)
        return QString();
    const QString &item = items.at(i);
    return item.mid(item.indexOf(u'=') + 1);
}

// An empty name returns the list untouched; otherwise the list is written anew, so its spacing and
// quoting may change even if no item does. A replaced item takes the caller's spelling of the
// name. The pair is quoted as a whole, as in "Note=a b" with the quotes around name and value.
QString SetCommaListValue(const QString &name, const QString &value, const QString &list)
{
    if (name.isEmpty())
        return list;
    QStringList items = ReadCommaList(list);
    const qsizetype i = FindItem(items, name);
    if (i >= 0) {
        if (value.isEmpty())
            items.removeAt(i);
        else
            items[i] = name + u'=' + value;
    } else if (!value.isEmpty()) {
        items.append(name + u'=' + value);
    }
    return WriteCommaList(items);
}

QString NameOfPair(const QString &pair)
{
    const qsizetype eq = NameEnd(pair);
    return eq < 0 ? QString() : pair.left(eq);
}

QString ValueOfPair(const QString &pair)
{
    const qsizetype eq = NameEnd(pair);
    return eq < 0 ? QString() : pair.mid(eq + 1);
}

// --- Character tests --------------------------------------------------------

bool IsAlphaChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QChar LowerChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return QChar(static_cast<char16_t>(u + (u'a' - u'A')));
    return c;
}

bool IsAlphaNumeric(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!IsAlphaChar(c) && !IsDigit(c))
            return false;
    }
    return true;
}

// An empty text gives false, although no character of it lies outside the set. Case counts.
bool AllCharsInSet(const QString &text, const QString &set)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!set.contains(c))
            return false;
    }
    return true;
}

bool AnyCharInSet(const QString &text, const QString &set)
{
    for (QChar c : text) {
        if (set.contains(c))
            return true;
    }
    return false;
}

int CountChar(const QString &text, QChar c)
{
    return static_cast<int>(text.count(c));
}

// --- Positions --------------------------------------------------------------

int LastCharPos(const QString &text, QChar c)
{
    // lastIndexOf gives -1 when c does not occur, so adding 1 yields both the 1-based position and
    // the 0 for "not found".
    return static_cast<int>(text.lastIndexOf(c) + 1);
}

bool NthCharPos(QChar c, int n, const QString &text, int &position)
{
    position = 0;
    if (n < 1)
        return false;
    int seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The count goes up only on a match, since && skips ++seen otherwise.
        if (text.at(i) == c && ++seen == n) {
            position = static_cast<int>(i + 1);
            return true;
        }
    }
    return false;
}

int FirstAlphaPos(const QString &text, int start)
{
    return FirstPos(text, start, IsAlphaChar);
}

int FirstDigitPos(const QString &text, int start)
{
    return FirstPos(text, start, IsDigit);
}

int FirstNonDigitPos(const QString &text, int start)
{
    return FirstPos(text, start, [](QChar c) { return !IsDigit(c); });
}

int FirstCharInSetPos(const QString &text, const QString &set, int start)
{
    return FirstPos(text, start, [&set](QChar c) { return set.contains(c); });
}

int LastAlphaPos(const QString &text, int limit)
{
    return LastPos(text, limit, IsAlphaChar);
}

int LastDigitPos(const QString &text, int limit)
{
    return LastPos(text, limit, IsDigit);
}

// The character at position must be the opening one, so depth starts at 1 and returns to 0 at its
// partner: in "(a(b)c)" position 1 gives 7 and position 3 gives 5. Equal open and close characters
// are refused because depth could then only rise.
int FindMatchingClose(const QString &text, int position, QChar openChar, QChar closeChar)
{
    if (openChar == closeChar || position < 1 || position > text.size()
        || text.at(position - 1) != openChar)
        return 0;
    int depth = 0;
    for (qsizetype i = position - 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == openChar) {
            ++depth;
        } else if (c == closeChar && --depth == 0) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

// The mirror of FindMatchingClose, walking backward from a closing character. Position 1 is
// refused since nothing can stand before it.
int FindMatchingOpen(const QString &text, int position, QChar openChar, QChar closeChar)
{
    if (openChar == closeChar || position < 2 || position > text.size()
        || text.at(position - 1) != closeChar)
        return 0;
    int depth = 0;
    for (qsizetype i = position - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == closeChar) {
            ++depth;
        } else if (c == openChar && --depth == 0) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

// --- Trimming and editing ---------------------------------------------------

QString TrimLeadingChar(const QString &text, QChar c)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == c)
        ++i;
    return text.mid(i);
}

QString TrimTrailingChar(const QString &text, QChar c)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == c)
        --n;
    return text.left(n);
}

QString TrimChar(const QString &text, QChar c)
{
    return TrimTrailingChar(TrimLeadingChar(text, c), c);
}

QString TrimLeadingSpaces(const QString &text)
{
    return TrimLeadingChar(text, Blank);
}

QString TrimTrailingSpaces(const QString &text)
{
    return TrimTrailingChar(text, Blank);
}

QString TrimSpaces(const QString &text)
{
    return TrimChar(text, Blank);
}

// Looks at no decimal point: "1.500" becomes "1.5", "1.00" becomes "1." and "100" becomes "1".
QString StripTrailingZeros(const QString &text)
{
    return TrimTrailingChar(text, u'0');
}

QString RemoveChars(const QString &text, const QString &set)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!set.contains(c))
            out += c;
    }
    return out;
}

QString RepeatChar(QChar c, int count)
{
    if (count < 1)
        count = 1;
    if (count > 255)
        count = 255;
    return QString(count, c);
}

QString ReplaceAll(const QString &text, const QString &oldText, const QString &newText)
{
    // An empty oldText would match at every position without moving on, so the loop below would
    // not end. An empty newText also leaves the text as it is, so this routine cannot delete.
    if (text.isEmpty() || oldText.isEmpty() || newText.isEmpty() || text.size() < oldText.size())
        return text;
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(oldText, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(text).mid(from, at - from);
        out += newText;
        // The search goes on in the original text after the match, so inserted text is not
        // searched again and newText may contain oldText.
        from = at + oldText.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

void SplitByDelimiters(const QString &text, const QString &delimiters, QStringList &list)
{
    list.clear();
    qsizetype start = -1;
    // The loop runs one step past the last character and treats the end as a delimiter, which
    // stores a word that reaches the end. start is -1 outside a word, so neighbouring delimiters
    // give no empty items: ",a,,b" gives "a" and "b".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool delim = i == text.size() || delimiters.contains(text.at(i));
        if (delim) {
            if (start >= 0)
                list.append(text.mid(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
}

void SplitAlphaWords(const QString &text, QStringList &list)
{
    list.clear();
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && IsAlphaChar(text.at(i));
        if (!letter) {
            if (start >= 0)
                list.append(text.mid(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
}

// The last line gets its CR LF too, unless it ends in a blank. The blank is kept: "a " and "b"
// give "a b" and one line end.
QString JoinLines(const QStringList &lines)
{
    QString out;
    for (const QString &line : lines) {
        if (line.isEmpty()) {
            out += QStringLiteral("\r\n");
        } else if (line.endsWith(Blank)) {
            out += line;
        } else {
            out += line;
            out += QStringLiteral("\r\n");
        }
    }
    return out;
}

} // namespace StringLb
