/*
 * Converts single values to and from the one-line texts a document file holds. Line breaks turn
 * into markers and back, column kinds into letters and back, and margins into numbers and back.
 * The integer and margin parsers answer bad text with nullopt, never with a partly read value.
 * Section lines need an order of calls: the name functions cut at fixed places, so the matching
 * test has to come first.
 */
#include "DocumentFileText.h"

#include "MathLib_numbers.h"
#include "NumberScan.h"

#include <cmath>

namespace DocumentFile {

bool IsForbiddenChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == 0x7F;
}

QString EscapeValue(const QString &text)
{
    bool plain = true;
    for (const QChar c : text)
        if (IsForbiddenChar(c)) {
            plain = false;
            break;
        }
    if (plain)
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The pair is tested before the lone CR, otherwise CR LF would come out as "<CR><LF>".
        // Stepping i past the LF keeps it from being written a second time.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            out += QLatin1StringView("<CR*LF>");
            ++i;
        } else if (c == u'\r') {
            out += QLatin1StringView("<CR>");
        } else if (c == u'\n') {
            out += QLatin1StringView("<LF>");
        } else {
            out += IsForbiddenChar(c) ? QChar(u' ') : c;
        }
    }
    return out;
}

QString UnescapeValue(const QString &text)
{
    if (!text.contains(u'<'))
        return text;
    QString out = text;
    out.replace(QLatin1StringView("<CR*LF>"), QLatin1StringView("\r\n"));
    out.replace(QLatin1StringView("<CR>"), QLatin1StringView("\r"));
    out.replace(QLatin1StringView("<LF>"), QLatin1StringView("\n"));
    return out;
}

std::optional<qint64> IntOfText(QStringView text, qint64 min, qint64 max)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    // Any 18 digits fit into a qint64, so the sum below cannot overflow. A lone "-" leaves no
    // digits and is refused, as is a leading "+".
    if (digits.isEmpty() || digits.size() > 18 || !IsDigits(digits))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    if (negative)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<long double> MarginOfText(const QString &text, QChar decimalSeparator)
{
    long double value = 0.0L;
    if (text.size() > 40 || !NumberScan::TextToFloat(text, value, decimalSeparator))
        return std::nullopt;
    // NaN would pass both range comparisons, as each is false for it, so finiteness is tested too.
    if (!std::isfinite(value) || value < 0.0L || value > 1000.0L)
        return std::nullopt;
    return value;
}

QString MarginText(long double value, int decimals)
{
    return MathLib::FormatFloatSafe(MathLib::TFloatFormat::Fixed, 18, decimals, value);
}

QChar ColumnLetter(int kind)
{
    // The position is the kind: 0 gives E, 3 gives A, 7 gives T. ColumnKindOfText holds the
    // reverse mapping, and both must change together.
    static constexpr char16_t Letters[] = u"ESRALKFT";
    return kind >= 0 && kind <= 7 ? QChar(Letters[kind]) : QChar();
}

int ColumnKindOfText(QStringView text)
{
    switch (text.isEmpty() ? u'E' : text.front().unicode()) {
    case u'S': return 1;
    case u'R': return 2;
    case u'A': return 3;
    case u'L': return 4;
    case u'K': return 5;
    case u'F': return 6;
    case u'T': return 7;
    default: return 0;
    }
}

bool IsDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    // Only ASCII digits count, because IntOfText subtracts the code of "0" from each character.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

namespace {

bool IsNamedSection(const QString &line, QStringView prefix, QStringView suffix, qsizetype extra)
{
    // The exact length leaves room for one character between prefix and suffix: "[Aux ATapeData]"
    // has 15 characters, the 8 of "TapeData" plus 7. Which character it is isn't checked here.
    return line.startsWith(u'[') && line.endsWith(u']') && QStringView(line).mid(1).startsWith(prefix) &&
           line.size() == suffix.size() + extra && QStringView(line).mid(1, line.size() - 2).endsWith(suffix);
}

} // namespace

bool IsAuxTapeSection(const QString &line, QStringView suffix)
{
    return IsNamedSection(line, u"Aux ", suffix, 7);
}

bool IsTableSection(const QString &line, QStringView suffix)
{
    return IsNamedSection(line, u"Table ", suffix, 9);
}

QString AuxTapeNameOfSection(const QString &line)
{
    return line.mid(1, 5);
}

QString TableNameOfSection(const QString &line)
{
    return line.mid(1, 7);
}

} // namespace DocumentFile
