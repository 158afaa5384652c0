/*
 * Exchanges the separators in texts that hold numbers, from the set they were written under to the
 * set in force. Rewrite chooses between two ways: a text with "(" has its list and decimal
 * separators swapped character by character, any other text is scanned number by number. IsNumber
 * runs the same scan towards a set of marker separators and tests the outcome with a pattern, so
 * both follow one reading of the separators.
 */
#include "NumberSeparatorRewrite.h"

#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"

#include <QRegularExpression>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits, "/", digits from the position.
bool FractionFollows(const QString &text, qsizetype at)
{
    qsizetype i = at;
    const qsizetype n = text.size();
    const qsizetype numeratorStart = i;
    while (i < n && IsDigit(text.at(i)))
        ++i;
    if (i == numeratorStart || i >= n || text.at(i) != u'/')
        return false;
    ++i;
    // One digit after the "/" is enough; the callers copy the rest of the fraction themselves.
    return i < n && IsDigit(text.at(i));
}

// Exactly three digits from the position.
bool GroupFollows(const QString &text, qsizetype at)
{
    const qsizetype n = text.size();
    if (at + 3 > n)
        return false;
    for (qsizetype i = at; i < at + 3; ++i)
        if (!IsDigit(text.at(i)))
            return false;
    // A fourth digit rules the group out, so the comma in "1,2345" is not taken as a thousands
    // separator.
    return at + 3 == n || !IsDigit(text.at(at + 3));
}

} // namespace

TFileSeparators TFileSeparators::InForce()
{
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    // The values are given in the order of the struct's fields, so a reordering there has to be
    // followed here.
    return {locale.DecimalSeparator, locale.ThousandSeparator, locale.ListSeparator, u' ',
            qvGloCon::FractionLeaderChar()};
}

TNumberSeparatorRewrite::TNumberSeparatorRewrite(const TFileSeparators &file, const TFileSeparators &current)
    : m_file(file), m_current(current), m_needed(!(file == current))
{
}

QString TNumberSeparatorRewrite::Rewrite(const QString &text) const
{
    if (text.isEmpty() || !m_needed)
        return text;
    return text.contains(u'(') ? RewriteExpression(text) : RewriteNumbers(text);
}

bool TNumberSeparatorRewrite::IsNumber(const QString &text, const TFileSeparators &separators)
{
    // Rewritten to no thousands separator and a decimal separator that no
    // line of a file holds, the number is digits around that one mark.
    static const TFileSeparators marked{u'\x01', QChar(), u',', u' ', u' '};
    // The lookahead asks for a digit at the start or right after the mark: ".5" and "5." pass, a
    // lone "." does not.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?=\\x01?[0-9])[0-9]*(\\x01([0-9]+( [0-9]+)*)?)?([eE][+-]?[0-9]+)?$"));
    // With "," and "." as separators, "1,234.5" loses its comma and matches, while the comma in
    // "1,23" stands before no full group, stays and fails the pattern.
    return number.match(TNumberSeparatorRewrite(separators, marked).Rewrite(text)).hasMatch();
}

QString TNumberSeparatorRewrite::RewriteExpression(const QString &text) const
{
    const bool list = m_file.List != m_current.List;
    const bool decimal = m_file.Decimal != m_current.Decimal;
    QString out = text;
    // Each character is exchanged at most once, so a new "," is not taken for an old one. From
    // decimal "," and list ";" to "." and ",", "(1,5;2)" becomes "(1.5,2)".
    for (QChar &c : out) {
        if (list && c == m_file.List)
            c = m_current.List;
        else if (decimal && c == m_file.Decimal)
            c = m_current.Decimal;
    }
    return out;
}

QString TNumberSeparatorRewrite::RewriteNumbers(const QString &text) const
{
    const QChar D = m_file.Decimal, K = m_file.Thousand, F = m_file.FractionLeader;
    const bool hasFunction = qvGloPrc::EntryHasFunctionName(text);
    // Between a function's arguments a plain blank parts them: there it
    // groups no digits, and digits are not grouped by it.
    const bool groups = !(hasFunction && K == u' ');
    const QChar k = hasFunction && m_current.Thousand == u' ' ? QChar() : m_current.Thousand;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        // A fraction with the leader alone, no whole part before it.
        if (c == F && !hasFunction && (i == 0 || !IsDigit(text.at(i - 1))) && FractionFollows(text, i + 1)) {
            out += m_current.FractionLeader;
            ++i;
            // The fraction is copied whole, so its digits are not scanned again as a number.
            while (i < n && (IsDigit(text.at(i)) || text.at(i) == u'/'))
                out += text.at(i++);
            continue;
        }
        // A decimal separator opens a number only before a digit; elsewhere it is copied as
        // ordinary text.
        const bool starts = IsDigit(c) || (c == D && i + 1 < n && IsDigit(text.at(i + 1)));
        if (!starts) {
            out += c;
            ++i;
            continue;
        }
        // One number: digits and the separators inside it.
        bool decimalSeen = false;
        bool digitSeen = false;
        // The first character is a digit or a decimal separator, so at least one is consumed and
        // the outer loop moves on. Going from "," and "." to "." and ",", "1,234.5" becomes
        // "1.234,5".
        while (i < n) {
            const QChar ch = text.at(i);
            if (IsDigit(ch)) {
                out += ch;
                digitSeen = true;
                ++i;
            } else if (ch == D && !decimalSeen) {
                out += m_current.Decimal;
                // A second decimal separator ends this number, and the outer loop may start
                // another one at it.
                decimalSeen = true;
                ++i;
            } else if (ch == F && digitSeen && !decimalSeen && !hasFunction && FractionFollows(text, i + 1)) {
                // Tested before the thousands separator because both may be a blank: "1 250/300"
                // is 1 and a fraction, not 1250 over 300.
                out += m_current.FractionLeader;
                ++i;
                while (i < n && (IsDigit(text.at(i)) || text.at(i) == u'/'))
                    out += text.at(i++);
                break;
            } else if (ch == K && !K.isNull() && digitSeen && !decimalSeen && GroupFollows(text, i + 1) && groups) {
                // A null separator in force drops the grouping altogether.
                if (!k.isNull())
                    out += k;
                ++i;
            } else {
                break;
            }
        }
    }
    return out;
}
