// Shared pieces of the fuzz harnesses: a property check that stops the run
// (libFuzzer then keeps the input), the separators a run may have, and
// values and texts taken from the fuzzer's bytes.
#pragma once

#include "DigitRecord.h"
#include "LocaleInfo.h"
#include "NumberScan.h"
#include "qvGloCon.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

namespace Fuzz {

// The value's 18-digit record, for messages.
inline std::string Show(long double value)
{
    return DigitRecord::ToAsciiScientific(DigitRecord::Make(value));
}

// Printable ASCII as it stands, anything else as \uXXXX.
inline std::string Escaped(const QString &text)
{
    std::string out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u < 0x7F && u != u'\\') || u == u'\n') {
            out += static_cast<char>(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
            out += buf;
        }
    }
    return out;
}

[[noreturn]] inline void Fail(const char *property, const QString &detail)
{
    std::fprintf(stderr, "\n*** property failed: %s\n*** %s\n", property, Escaped(detail).c_str());
    std::fflush(stderr);
    std::abort();
}

// The run's QGuiApplication, on the offscreen platform unless the
// environment names another. The fuzzer's own arguments are not Qt's.
inline void StartGuiApplication(char *program)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int qtArgc = 1;
    static char *qtArgv[] = {program, nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
}

// The run's folder for the files a harness writes and reads.
inline QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The fuzzer's bytes as a file of that name in the run's folder; its path.
inline QString WriteInputFile(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = Folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("the input is written to a file", path);
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    return path;
}

inline void Check(bool holds, const char *property, const QString &detail = QString())
{
    if (!holds)
        Fail(property, detail);
}

// The separators of a run, chosen by a byte: point or comma decimal; comma,
// point, blank, no-break space or no thousands separator; or the pairs Qt
// gives fr_FR (comma, narrow no-break space) and de_CH (point, right single
// quotation mark). Of every seven runs of five byte values, five keep the
// pair byte % 5 they chose before the last two pairs came, so that the
// seeds keep their separators; the sixth and seventh give those two. The
// entry characters follow from them as at start-up.
inline void PickLocale(std::uint8_t choice)
{
    struct TSeparators {
        char16_t Decimal;
        char16_t Thousands;
    };
    static constexpr TSeparators Choices[] = {
        {u'.', u','}, {u',', u'.'}, {u',', u'\u00A0'}, {u'.', u' '}, {u'.', 0}, {u',', u'\u202F'}, {u'.', u'\u2019'},
    };
    const int run = (choice / 5) % 7;
    const TSeparators &pick = Choices[run < 5 ? choice % 5 : run];
    TLocaleSnapshot locale = pick.Decimal == u',' ? TLocaleSnapshot::CommaDecimal() : TLocaleSnapshot::Standard();
    locale.DecimalSeparator = QChar(pick.Decimal);
    locale.ThousandSeparator = QChar(pick.Thousands);
    LocaleInfo::SetLocale(locale);
    qvGloCon::SetEntryCharacters();
}

// Any long double a computation can give: a 64-bit mantissa scaled over the
// whole exponent range (subnormals and overflow to infinity included), now
// and then a NaN, an infinity or a signed zero.
inline long double ConsumeValue(FuzzedDataProvider &in)
{
    const std::uint8_t kind = in.ConsumeIntegral<std::uint8_t>();
    const bool negative = (kind & 1) != 0;
    long double value = 0.0L;
    switch (kind >> 1) {
    case 0: value = NAN; break;
    case 1: value = INFINITY; break;
    case 2: value = 0.0L; break;
    default: {
        const auto mantissa = in.ConsumeIntegral<std::uint64_t>();
        const int exponent = in.ConsumeIntegralInRange(-16445, 16384);
        value = std::ldexp(static_cast<long double>(mantissa), exponent);
    }
    }
    return negative ? -value : value;
}

// A value near the decimal scale of everyday numbers: a digit count and a
// power of ten; such values meet the rounding ties of the decimal writers.
inline long double ConsumeDecimalValue(FuzzedDataProvider &in)
{
    const auto digits = in.ConsumeIntegral<std::int64_t>() % 1000000000000000000LL;
    const int scale = in.ConsumeIntegralInRange(-24, 24);
    const std::string text = std::to_string(digits) + "e" + std::to_string(scale);
    long double value = 0.0L;
    NumberScan::AsciiToFloat(text.c_str(), value);
    return value;
}

// A whole number of 32 bits with a binary fraction: the range of counts,
// times in seconds and fraction whole parts.
inline long double ConsumeModerateValue(FuzzedDataProvider &in)
{
    const auto whole = in.ConsumeIntegral<std::int32_t>();
    const long double fraction = std::ldexp(static_cast<long double>(in.ConsumeIntegral<std::uint64_t>()), -64);
    return whole < 0 ? whole - fraction : whole + fraction;
}

// One of the three kinds of value above.
inline long double ConsumeSomeValue(FuzzedDataProvider &in)
{
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: return ConsumeValue(in);
    case 1: return ConsumeDecimalValue(in);
    default: return ConsumeModerateValue(in);
    }
}

inline QString ConsumeText(FuzzedDataProvider &in, std::size_t maxBytes)
{
    return QString::fromStdString(in.ConsumeRandomLengthString(maxBytes));
}

// An input: a head of fixed size that gives settings and values (padded
// with zeros when the input is shorter), then the text. Seeds are written
// the same way: the head, then a readable text.
class TInput {
public:
    TInput(const std::uint8_t *data, std::size_t size, std::size_t headSize)
        : m_head(Padded(data, size, headSize)), m_rest(size > headSize ? data + headSize : data),
          m_restSize(size > headSize ? size - headSize : 0)
    {
    }
    TInput(const TInput &) = delete;
    TInput &operator=(const TInput &) = delete;

    FuzzedDataProvider &Head() { return m_provider; }
    QString TextUtf8() const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(m_rest), static_cast<qsizetype>(m_restSize));
    }
    QString TextLatin1() const
    {
        return QString::fromLatin1(reinterpret_cast<const char *>(m_rest), static_cast<qsizetype>(m_restSize));
    }

private:
    static std::vector<std::uint8_t> Padded(const std::uint8_t *data, std::size_t size, std::size_t headSize)
    {
        std::vector<std::uint8_t> head(data, data + std::min(size, headSize));
        head.resize(headSize, 0);
        return head;
    }

    std::vector<std::uint8_t> m_head;
    const std::uint8_t *m_rest;
    std::size_t m_restSize;
    FuzzedDataProvider m_provider{m_head.data(), m_head.size()};
};

} // namespace Fuzz
