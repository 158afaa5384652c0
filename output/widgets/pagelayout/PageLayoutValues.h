// The values typed into the Page Layout window: margins and column groups,
// checked exactly as they are converted, so that a value that passes the
// check can always be applied.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace PageLayoutValues {

// A margin box counts up to its first blank ("1.50  in." reads "1.50").
QString NumberPartOf(const QString &text);

// A margin box's value: its number part holds digits and at most one
// decimal separator, with at least one digit, and the value lies within
// 0..limit. False for anything else.
bool MarginValue(const QString &text, QChar decimalSeparator, long double limit, long double &value);

// A margin in fixed notation in the locale's decimal separator: 2 decimals
// and "in." for inches (unit 0), 1 decimal and "mm" for millimetres (unit
// 1), 2 decimals and no unit otherwise; two blanks before the unit.
QString FormatMargin(long double value, int unit);

// A column-group box: a whole number of digits only that fits 32 bits;
// "0" gives 1. False for anything else (empty, blanks, letters, too large).
bool ColGroupValue(const QString &text, qint32 &value);

} // namespace PageLayoutValues
