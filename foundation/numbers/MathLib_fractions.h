// Fraction texts: an optional sign, an optional whole part, the fraction
// leader, the numerator, "/" and the denominator ("-3 1/4", "12_3/8").
// Numerator and denominator are digits; the whole part may carry thousands
// separators; the denominator is a non-zero 32-bit integer. The leader is the
// one in force (qvGloCon::FractionLeaderChar). No routine throws for a text:
// a text that is not a fraction gives false, 0 or itself.
#pragma once

#include <QChar>
#include <QString>

namespace MathLib {

// A fraction text with the given leader. "1/2" (no leader) passes too.
bool IsFractionText(const QString &text, QChar leader);
// The text split at blanks, "_" and "/": two runs give numerator and
// denominator, three the whole part (thousands separators removed) as well;
// any other count gives three empty texts. sign is "-" for a text starting
// with "-", else "+".
void SplitFractionText(const QString &text, QString &whole, QString &numerator,
                       QString &denominator, QChar &sign);
// whole, the leader, numerator, "/", denominator (the leader also when the
// whole part is empty).
QString BuildFractionText(const QString &whole, const QString &numerator,
                          const QString &denominator);
// The value of a fraction text with the leader in force; 0 for any other
// text.
long double FractionTextToFloat(const QString &text);

// A value written as a fraction of the given denominator (0 counts as 1, a
// negative one by its magnitude), the numerator rounded half to even or half
// away from zero: "0", "-1/4", "2 1/4", "3". A numerator that rounds up to
// the denominator is not carried ("2 4/4"). Raises EIntOverflow when the
// denominator is -2^31 (no 32-bit magnitude) or the whole part does not fit a
// signed 32-bit integer.
QString FractionTextEven(int denominator, long double value);
QString FractionTextUp(int denominator, long double value);

// Continued-fraction approximation of x within the tolerance. Magnitudes
// below 1E-19 give 1/9999999999999999999, above 1E19
// 9999999999999999999/1; the sign goes with the numerator.
void FloatToFraction(long double x, long double tolerance, long double &numerator,
                     long double &denominator);

// The parts of a fraction text as IsFractionText reads them: the whole part
// without its thousands separators (empty when absent), numerator,
// denominator, and "-" or "+". False, with the outputs untouched, for a text
// that is not a fraction text.
bool ReadFractionText(const QString &text, QChar leader, QString &whole, QString &numerator,
                      QString &denominator, QChar &sign);

// A fraction text whose leader stands after a digit, rewritten with its
// whole part grouped by the locale thousands separator (grouped) or plain;
// leading zeros of the whole part go, its digits are kept. Any other text
// comes back unchanged.
QString FormatFractionWholePart(const QString &text, bool grouped);
QString GroupFractionWholePart(const QString &text);

} // namespace MathLib
