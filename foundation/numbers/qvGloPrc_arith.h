// Rounding, fraction and time helpers.
#pragma once

#include <QString>

namespace qvGloPrc {

// --- Rounding ---------------------------------------------------------------

// Under a fixed decimals setting (not 99) a value with decimals is kept to
// 15 significant digits.
long double RoundTo15Digits(int decimals, const QString &method, long double value);
// sqrt(a^2 + b^2) by the exact operators, floating decimals, method "even".
long double Hypotenuse(long double a, long double b);

// --- Fractions --------------------------------------------------------------

// A fraction text with the leader in force that holds the leader, a digit
// standing before "/" ("1/2" alone is a division, not a fraction entry).
bool IsFractionEntryText(const QString &text);
// A fraction entry complete or still being typed: "12 ", "12 3", "12 3/",
// "12 3/4".
bool IsPartialFractionText(const QString &text);
// The same after the thousands separators are removed; false for "".
bool IsPartialFractionAfterSeparators(const QString &text);
// 5 in the decimal place after the last decimal of a number text (0.05 for
// "2.5"); with a text that is no plain number text, `decimals` counts
// instead. 18 or more decimals, and the empty text, give 5E-18.
long double FractionTolerance(const QString &text, int decimals);
// The whole part of a fraction text grouped (thousands) or plain.
QString FormatMixedFraction(const QString &text, bool thousands);
// A fraction with a blank or "_" as leader rewritten with its sign and the
// leader in force ("3_1/2" becomes "+3 1/2"); other texts unchanged.
QString NormalizeFractionText(const QString &text);

// --- Times ------------------------------------------------------------------

// Holds the time separator and is a time text.
bool IsTimeText(const QString &text);
// A time text fitted to a total type: "T2" rounds a three-part text to
// hours and minutes (half up), "T3" gives a two-part text seconds; any other
// combination pads.
QString FitTimeTextToTotalType(const QString &text, const QString &totalType);

} // namespace qvGloPrc
