// A snapshot of the user's locale, taken once at start-up from QLocale and
// read by everything that needs a separator. Tests pin their own snapshot.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

struct TLocaleSnapshot {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';   // QChar(0) when the locale has none
    QChar ListSeparator = u',';       // "," unless it equals the decimal separator, then ";"
    QChar TimeSeparator = u':';
    QString CurrencySymbol = QStringLiteral("$");
    QString MonetaryDecimalSeparator = QStringLiteral(".");
    QString MonetaryThousandSeparator = QStringLiteral(",");
    QString MeasurementSystem = QStringLiteral("1"); // "1" US, "0" metric
    int SystemPrimaryLanguage = 9;                   // LANG_ENGLISH

    static TLocaleSnapshot FromQLocale(const QLocale &locale);
    // The list separator beside a decimal separator: "," unless the
    // decimal separator is ",", then ";".
    static QChar ListSeparatorBeside(QChar decimal);
    // The separators of the C locale: "." decimal, "," thousands, US units.
    static TLocaleSnapshot Standard();
    // "," decimal and "." thousands, metric.
    static TLocaleSnapshot CommaDecimal();
};

namespace LocaleInfo {

const TLocaleSnapshot &Locale();
void SetLocale(const TLocaleSnapshot &snapshot);

// Puts a snapshot in force for a scope and restores the old one afterwards.
class TScopedLocale {
public:
    explicit TScopedLocale(const TLocaleSnapshot &snapshot);
    ~TScopedLocale();
    TScopedLocale(const TScopedLocale &) = delete;
    TScopedLocale &operator=(const TScopedLocale &) = delete;

private:
    TLocaleSnapshot m_saved;
};

} // namespace LocaleInfo
