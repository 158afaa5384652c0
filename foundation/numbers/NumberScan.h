// The one text-to-number conversion of the program.
//
// Accepted, in order: leading blanks; an optional "+" or "-"; digits; an
// optional decimal separator and digits; an optional "E" or "e" with an
// optional sign and digits; trailing blanks. At least one digit or the
// decimal separator must stand before the exponent letter. Exponent digits
// are taken while the exponent is below 500, so a digit left over fails.
// The result is correctly rounded; overflow fails, underflow gives zero or a
// subnormal value without failing.
#pragma once

#include <QChar>
#include <QString>

namespace NumberScan {

// Uses the decimal separator of the locale in force.
bool TextToFloat(const QString &text, long double &value);
bool TextToFloat(const QString &text, long double &value, QChar decimalSeparator);

// Parses a plain ASCII number ("-12.5e3") in the "C" locale; false on any
// other text or on overflow.
bool AsciiToFloat(const char *text, long double &value);

} // namespace NumberScan
