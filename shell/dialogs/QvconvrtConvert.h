// The converter's arithmetic, free of the form: one original text and one
// denominator text to the decimal-or-fraction equivalent and the time
// equivalent, under the separators and fraction leader in force.
#pragma once

#include <QString>
#include <QStringList>

namespace Qvconvrt {

// How the current document rounds a fraction's numerator; Unknown when no
// document answers, which leaves a fraction equivalent empty.
enum class TConvertRounding { Unknown, HalfUp, HalfEven };

struct TConversion {
    QString Equivalent; // a decimal number or a fraction
    QString Time;       // hours:minutes:seconds
    bool operator==(const TConversion &) const = default;
};

// What the original text is, read without its digit separators.
enum class TOriginalKind { None, Decimal, Fraction, Time };
TOriginalKind ClassifyOriginal(const QString &original);
// The same with the value read: the number, the fraction's value or the
// time in hours; 0 for None.
TOriginalKind ClassifyOriginal(const QString &original, long double &value);

// The denominator box's value: digits only, 1 to 2147483647, a zero taken
// as 1; 0 for an empty box, -1 for anything else (a sign, "$", "0x",
// blanks, too large).
int ReadDenominator(const QString &text);

// Both results; both empty for an original that is no number, fraction or
// time, or a denominator that is no integer of digits. A fraction whose whole
// part does not fit 32 bits leaves the equivalent empty; a value out of the
// time range leaves the time empty. Never throws.
TConversion ConvertNumber(const QString &original, const QString &denominator, TConvertRounding rounding);

// The longest texts a result box shows, in the separators in force: for the
// equivalent the fraction of the largest whole part, numerator and
// denominator and the number of the longest exponent; for the time the one
// of the most hours; all negative.
QStringList LongestEquivalents();
QString LongestTime();

} // namespace Qvconvrt
