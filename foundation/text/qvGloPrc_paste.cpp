#include "qvGloPrc_paste.h"

#include "ClpBdLib.h"
#include "LocaleInfo.h"
#include "MathLib_fractions.h"
#include "MathLib_numbers.h"
#include "StringLb.h"
#include "qvGloCon.h"
#include "qvGloPrc_arith.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_locale.h"
#include "qvGloPrc_numbers.h"

namespace qvGloPrc {

namespace {

// The dollar, euro, pound and yen signs.
constexpr QChar KnownCurrencySigns[] = {QChar(u'$'), QChar(char16_t(0x20AC)), QChar(char16_t(0x00A3)),
                                        QChar(char16_t(0x00A5))};

// Longest first cell the clipboard test looks at.
constexpr qsizetype MaxFirstCellLength = 50;

bool IsCellEnd(QChar c)
{
    return c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// A number, time, parenthesised text or fraction with a blank or "_"
// leader: what a sign written after it may belong to.
bool TakesTrailingSign(const QString &text)
{
    return MathLib::IsNumberText(text) || IsTimeText(text) || IsParenthesised(text)
        || MathLib::IsFractionText(text, qvGloCon::StandardFractionLeaderChar)
        || MathLib::IsFractionText(text, qvGloCon::AlternativeFractionLeaderChar);
}

// The cell that starts at `from` and runs to the next tab or line end.
QString CellAt(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && !IsCellEnd(text.at(end)))
        ++end;
    return text.mid(from, end - from);
}

// The index after the line end at `at` (CR LF counts as one).
qsizetype AfterLineEnd(const QString &text, qsizetype at)
{
    if (text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
        return at + 2;
    return at + 1;
}

// A cell starts at `from` and does not begin with a separator.
bool HasCellAt(const QString &text, qsizetype from)
{
    return from < text.size() && !IsCellEnd(text.at(from));
}

// Under the "_" leader, where blanks group digits, the blank before the
// fraction that ends a pasted number ("3 1/4", as the copies write a mixed
// number) leads that fraction and becomes "_": grouping puts three digits
// after each separator and never one before a numerator. A sign written
// last may follow.
QString WithFractionLeaderMarked(const QString &text)
{
    if (qvGloCon::FractionLeaderChar() != qvGloCon::AlternativeFractionLeaderChar)
        return text;
    qsizetype end = text.size();
    if (end > 0 && (text.at(end - 1) == u'+' || text.at(end - 1) == u'-'))
        --end;
    while (end > 0 && qvGloCon::IsBlankSeparator(text.at(end - 1)))
        --end;
    qsizetype at = end;
    while (at > 0 && MathLib::IsDigitChar(text.at(at - 1)))
        --at;
    if (at == end || at == 0 || text.at(at - 1) != qvGloCon::FractionBarChar)
        return text;
    const qsizetype bar = --at;
    while (at > 0 && MathLib::IsDigitChar(text.at(at - 1)))
        --at;
    if (at == bar || at < 2 || !qvGloCon::IsBlankSeparator(text.at(at - 1)) || !MathLib::IsDigitChar(text.at(at - 2)))
        return text;
    QString out = text;
    out[at - 1] = qvGloCon::AlternativeFractionLeaderChar;
    return out;
}

} // namespace

QString StripCurrencyText(const QString &text, const QString &currencySymbol, QChar monetaryDecimal,
                          QChar monetaryThousands)
{
    if (text.isEmpty() || currencySymbol.isEmpty())
        return text;
    QString out = text;
    const qsizetype symbolAt = out.indexOf(currencySymbol);
    if (symbolAt >= 0) {
        out.remove(symbolAt, currencySymbol.size());
    } else {
        bool any = false;
        for (QChar sign : KnownCurrencySigns)
            any = any || out.contains(sign);
        if (!any)
            return text;
        for (QChar sign : KnownCurrencySigns)
            out.remove(sign);
    }
    if (!monetaryThousands.isNull())
        out.remove(monetaryThousands);
    out.removeIf(qvGloCon::IsBlankSeparator);
    out.remove(u'+');
    if (!monetaryDecimal.isNull()) {
        const qsizetype decimalAt = out.indexOf(monetaryDecimal);
        if (decimalAt >= 0)
            out[decimalAt] = LocaleInfo::Locale().DecimalSeparator;
    }
    // An accounting minus written last goes in front.
    if (out.size() > 1 && out.endsWith(u'-') && out.count(u'-') == 1) {
        out.chop(1);
        out.prepend(u'-');
    }
    return out;
}

QString NormalizeSignText(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QString t = StringLb::TrimSpaces(text);
    for (const QChar sign : {QChar(u'+'), QChar(u'-')}) {
        if (!t.endsWith(sign) || t.indexOf(sign) != t.size() - 1)
            continue;
        const QString rest = RemoveDigitSeparators(StringLb::TrimTrailingSpaces(t.chopped(1)));
        if (TakesTrailingSign(rest))
            return sign + rest;
        return text;
    }
    if (t.contains(u'-'))
        return text;
    if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        const QString inner = RemoveDigitSeparators(t.sliced(1, t.size() - 2));
        if (MathLib::IsNumberText(inner) && !MathLib::IsSciNumberText(inner))
            return u'-' + inner;
    }
    return text;
}

QString CleanPastedNumberText(const QString &text)
{
    // White space, not blanks only: a line copied from a spreadsheet column
    // often keeps the tab that ended its cell.
    QString out = WithFractionLeaderMarked(text.trimmed());
    out = StripCurrencyText(out, CurrencySymbol(), MonetaryDecimalSeparator(), MonetaryThousandSeparator());
    out = RemoveDigitSeparators(out);
    out = NormalizeSignText(out);
    return NormalizeFractionText(out);
}

bool IsPastedNumberText(const QString &text)
{
    const QString t = CleanPastedNumberText(text);
    return MathLib::IsNumberText(t) || IsTimeText(t) || IsParenthesised(t) || IsFractionEntryText(t);
}

bool ClipboardHoldsNumber()
{
    const std::optional<QString> clip = ClpBdLib::Clipboard().Text();
    if (!clip || clip->isEmpty())
        return false;
    const QString &text = *clip;
    qsizetype separator = 0;
    while (separator < text.size() && !IsCellEnd(text.at(separator)))
        ++separator;
    if (separator == text.size())
        return IsPastedNumberText(text);
    if (separator > MaxFirstCellLength)
        return false;
    if (separator > 0 && IsPastedNumberText(text.left(separator)))
        return true;

    const bool firstIsTab = text.at(separator) == u'\t';
    const qsizetype next = firstIsTab ? separator + 1 : AfterLineEnd(text, separator);
    if (HasCellAt(text, next) && IsPastedNumberText(CellAt(text, next)))
        return true;
    if (!firstIsTab)
        return false;
    qsizetype lineEnd = separator;
    while (lineEnd < text.size() && !IsLineEnd(text.at(lineEnd)))
        ++lineEnd;
    if (lineEnd == text.size())
        return false;
    const qsizetype secondLine = AfterLineEnd(text, lineEnd);
    return HasCellAt(text, secondLine) && IsPastedNumberText(CellAt(text, secondLine));
}

QString AnnotationPasteText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            result += QStringLiteral("  ");
        } else if (c.category() == QChar::Other_Control) {
            result += u' ';
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace qvGloPrc
