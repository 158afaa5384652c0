/*
 * Builds locale snapshots from Qt or from fixed presets and holds the one in force in a single
 * static object. The builders only return values; SetLocale and TScopedLocale copy one into that
 * object. Locale hands out a reference to it, so a reference kept by a caller shows later changes.
 */
#include "LocaleInfo.h"

namespace {

// Created on first use with the default member values, which stay in force until a snapshot is
// set.
TLocaleSnapshot &Current()
{
    static TLocaleSnapshot snapshot;
    return snapshot;
}

QChar FirstChar(const QString &s)
{
    return s.isEmpty() ? QChar(0) : s.at(0);
}

// Windows primary language ids of the languages the program asks about.
int PrimaryLanguageOf(QLocale::Language language)
{
    switch (language) {
    case QLocale::Chinese: return 0x04;
    case QLocale::Japanese: return 0x11;
    case QLocale::Korean: return 0x12;
    case QLocale::German: return 0x07;
    case QLocale::French: return 0x0c;
    case QLocale::Spanish: return 0x0a;
    case QLocale::Italian: return 0x10;
    // Any other language is reported as English.
    default: return 0x09;
    }
}

} // namespace

TLocaleSnapshot TLocaleSnapshot::FromQLocale(const QLocale &locale)
{
    TLocaleSnapshot s;
    s.DecimalSeparator = FirstChar(locale.decimalPoint());
    // A decimal separator must exist, while a null thousand separator is kept and means none.
    if (s.DecimalSeparator.isNull())
        s.DecimalSeparator = u'.';
    s.ThousandSeparator = FirstChar(locale.groupSeparator());
    // Follows the fallback above, since it depends on the final decimal separator.
    s.ListSeparator = ListSeparatorBeside(s.DecimalSeparator);
    s.TimeSeparator = u':';
    s.CurrencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
    // QLocale has no separate monetary separators; the numeric ones serve.
    s.MonetaryDecimalSeparator = locale.decimalPoint();
    s.MonetaryThousandSeparator = locale.groupSeparator();
    // Only the US system is US measurement; the UK's imperial system has
    // the UK names.
    s.MeasurementSystem = locale.measurementSystem() == QLocale::ImperialUSSystem
                              ? QStringLiteral("1") : QStringLiteral("0");
    s.SystemPrimaryLanguage = PrimaryLanguageOf(locale.language());
    return s;
}

QChar TLocaleSnapshot::ListSeparatorBeside(QChar decimal)
{
    return decimal == u',' ? QChar(u';') : QChar(u',');
}

TLocaleSnapshot TLocaleSnapshot::Standard()
{
    return TLocaleSnapshot();
}

TLocaleSnapshot TLocaleSnapshot::CommaDecimal()
{
    // Fields not set below, such as TimeSeparator, keep their defaults.
    TLocaleSnapshot s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    s.ListSeparator = u';';
    s.CurrencySymbol = QStringLiteral("€");
    s.MonetaryDecimalSeparator = QStringLiteral(",");
    s.MonetaryThousandSeparator = QStringLiteral(".");
    s.MeasurementSystem = QStringLiteral("0");
    s.SystemPrimaryLanguage = 0x07;
    return s;
}

namespace LocaleInfo {

const TLocaleSnapshot &Locale()
{
    return Current();
}

void SetLocale(const TLocaleSnapshot &snapshot)
{
    Current() = snapshot;
}

// The old snapshot is copied before the body overwrites it. Nested scopes must end in reverse
// order for each to restore the right one.
TScopedLocale::TScopedLocale(const TLocaleSnapshot &snapshot) : m_saved(Current())
{
    Current() = snapshot;
}

TScopedLocale::~TScopedLocale()
{
    // Also undoes any SetLocale call made within the scope.
    Current() = m_saved;
}

} // namespace LocaleInfo
