// Rounding helpers.
#pragma once

#include <QString>

namespace qvGloPrc {

// --- Rounding ---------------------------------------------------------------

// Under a fixed decimals setting (not 99) a value with decimals is kept to
// 15 significant digits.
long double RoundTo15Digits(int decimals, const QString &method, long double value);
// sqrt(a^2 + b^2) by the exact operators, floating decimals, method "even".
long double Hypotenuse(long double a, long double b);

} // namespace qvGloPrc
