// Locale values, display names and default colours.
#pragma once

#include <QChar>
#include <QColor>
#include <QString>

namespace qvGloPrc {

// --- Locale values ----------------------------------------------------------

// The fraction leader in force (a blank, or "_" beside a blank thousands
// separator).
QChar FractionLeader();
QString CurrencySymbol();
// First character of the locale's monetary separators; character 0 when the
// locale gives none.
QChar MonetaryDecimalSeparator();
QChar MonetaryThousandSeparator();
// True only when the locale's measurement system is "1" (US).
bool IsUSMeasurement();
// The primary language of the system language (low 10 bits of its id).
int SystemPrimaryLanguage();

// Lists the metric conversion functions under their metre/litre names unless
// the locale measures in US units. Run once before the function lists are
// built.
void SetConversionFunctionSpellings();

// --- Display names ----------------------------------------------------------

// "DE", "T2", "T3", "SC"; other codes give the empty name.
QString TotalTypeName(const QString &code);
// "D" or "R".
QString TrigUnitsName(QChar code);
// Data-entry options 1 to 5.
QString DataEntryOptionName(int option);
// "D" for degrees, "R" for radians.
QChar TrigUnitsCode(bool degrees);
bool IsNotRadiansCode(QChar code);

// Tape colour-scheme elements: names compared exactly; unknown names give 0,
// unknown codes the empty name.
int TapeColorElementCode(const QString &name);
QString TapeColorElementName(int code);

// --- Default line colours by screen colour depth (bits per pixel) -----------

QColor DefaultEmbeddedSeriesColor(int colorDepth);
QColor DefaultGrandTotalColor(int colorDepth);
QColor DefaultGroupTotalColor(int colorDepth);
QColor DefaultLineGroupColor(int colorDepth);

} // namespace qvGloPrc
