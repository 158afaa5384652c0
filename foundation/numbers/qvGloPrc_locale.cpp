/*
 * Turns locale settings, short codes and screen depth into the values, display names and colours
 * that the program shows. Locale values are read afresh from LocaleInfo on each call, so nothing
 * is cached here. The name functions compare exactly and answer unknown input with an empty text
 * or 0 instead of an error. The one call that changes shared state is
 * SetConversionFunctionSpellings, which sets a switch in qvGloCon.
 */
#include "qvGloPrc_locale.h"

#include "LocaleInfo.h"
#include "qvGloCon.h"

namespace qvGloPrc {

namespace {

// Locale texts are read into a buffer of this many characters.
constexpr qsizetype LocaleTextLimit = 255;

QChar FirstCharOf(const QString &text)
{
    // The empty case has to be caught first, because at(0) needs a character to exist.
    return text.isEmpty() ? QChar(0) : text.at(0);
}

struct TElementName {
    int Code;
    const char *Name;
};

// Both lookups scan this table and take the first match, so codes and names must stay unique. Code
// 11 has no entry and gives the empty name; 0 must stay unused because it reports an unknown name.
constexpr TElementName ElementNames[] = {
    {1, "Tape"},
    {2, "Focus Highlight"},
    {3, "Negative Numbers"},
    {4, "Total Numbers"},
    {5, "Tape Heading Line"},
    {6, "Zero Total Lines"},
    {7, "Group Total Lines"},
    {8, "Grand Total Lines"},
    {9, "Embedded Series Lines"},
    {10, "<  > Enclosed Lines"},
    {12, "Line Number Column"},
    {13, "Entries Column"},
    {14, "Symbols Column"},
    {15, "Running Total Column"},
    {16, "Links Column"},
    {17, "Table Cols Column"},
    {18, "Annotations Column"},
};

// Picks the colour for 16 bits and more, 8 to 15 bits, or fewer.
QColor ByDepth(int colorDepth, QRgb deep, QRgb medium, QRgb shallow)
{
    // The colours are 0xRRGGBB values without alpha; QColor ignores that part and makes them
    // opaque.
    if (colorDepth >= 16)
        return QColor(deep);
    if (colorDepth >= 8)
        return QColor(medium);
    return QColor(shallow);
}

} // namespace

QChar FractionLeader()
{
    return qvGloCon::FractionLeaderChar();
}

QString CurrencySymbol()
{
    return LocaleInfo::Locale().CurrencySymbol.left(LocaleTextLimit);
}

QChar MonetaryDecimalSeparator()
{
    return FirstCharOf(LocaleInfo::Locale().MonetaryDecimalSeparator);
}

QChar MonetaryThousandSeparator()
{
    return FirstCharOf(LocaleInfo::Locale().MonetaryThousandSeparator);
}

bool IsUSMeasurement()
{
    return LocaleInfo::Locale().MeasurementSystem == QLatin1StringView("1");
}

int SystemPrimaryLanguage()
{
    // The mask drops the sublanguage bits: 0x0409 becomes 0x09.
    return LocaleInfo::Locale().SystemPrimaryLanguage & 0x3FF;
}

void SetConversionFunctionSpellings()
{
    // Any measurement system other than "1", an empty one included, lists the metre spellings.
    qvGloCon::SetMetreSpellingListed(!IsUSMeasurement());
}

QString TotalTypeName(const QString &code)
{
    if (code == QLatin1StringView("DE"))
        return QStringLiteral("Decimal");
    if (code == QLatin1StringView("T2"))
        return QStringLiteral("hh:mm");
    if (code == QLatin1StringView("T3"))
        return QStringLiteral("hh:mm:ss");
    if (code == QLatin1StringView("SC"))
        return QStringLiteral("Scientific");
    return QString();
}

QString TrigUnitsName(QChar code)
{
    if (code == u'D')
        return QStringLiteral("Degrees");
    if (code == u'R')
        return QStringLiteral("Radians");
    return QString();
}

QString DataEntryOptionName(int option)
{
    switch (option) {
    case 1: return QStringLiteral("Manually start new calc");
    case 2: return QStringLiteral("Auto start new calc");
    case 3: return QStringLiteral("Enter key starts new calc");
    case 4: return QStringLiteral("Auto embed calc");
    case 5: return QStringLiteral("Adding machine");
    default: return QString();
    }
}

QChar TrigUnitsCode(bool degrees)
{
    return degrees ? QChar(u'D') : QChar(u'R');
}

bool IsNotRadiansCode(QChar code)
{
    // Any code but "R" counts as not radians, even one that TrigUnitsName does not know.
    return code != u'R';
}

int TapeColorElementCode(const QString &name)
{
    for (const TElementName &e : ElementNames) {
        if (name == QLatin1StringView(e.Name))
            return e.Code;
    }
    return 0;
}

QString TapeColorElementName(int code)
{
    for (const TElementName &e : ElementNames) {
        if (e.Code == code)
            return QString::fromLatin1(e.Name);
    }
    return QString();
}

QColor DefaultEmbeddedSeriesColor(int colorDepth)
{
    return ByDepth(colorDepth, 0xCCFFCC, 0xC0DCC0, 0x00FF00);
}

QColor DefaultGrandTotalColor(int colorDepth)
{
    return ByDepth(colorDepth, 0x99CCFF, 0xC0C0C0, 0xC0C0C0);
}

QColor DefaultGroupTotalColor(int colorDepth)
{
    // Below 8 bits this is the same yellow as the line group colour, so the two cannot be told
    // apart there.
    return ByDepth(colorDepth, 0xCCFFFF, 0xA6CAF0, 0xFFFF00);
}

QColor DefaultLineGroupColor(int colorDepth)
{
    return ByDepth(colorDepth, 0xFFFFCC, 0xE0E080, 0xFFFF00);
}

} // namespace qvGloPrc
