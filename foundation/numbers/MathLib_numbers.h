// Recognition, measurement and formatting of number texts.
//
// Number texts use the decimal and thousands separators of the locale
// snapshot in force. Every measurement reads a value through its decimal
// digit record at 18 significant digits; every writer rounds those decimal
// digits, never the binary value. Recognisers never throw; writers give
// "INF", "-INF" or "NAN" for a value that is not finite.
#pragma once

#include <QChar>
#include <QString>

namespace MathLib {

// A non-zero value below this magnitude counts as zero in every digit count.
inline constexpr long double BelowRangeLimit = 3.4e-4932L;
// Significant digits kept by every measuring routine.
inline constexpr int MaxSignificantDigits = 18;

// --- Recognition ------------------------------------------------------------

bool IsDigitChar(QChar c);
// Non-empty and only "0".."9".
bool IsDigitString(const QString &text);
// No "0".."9" (true for the empty text).
bool HasNoDigits(const QString &text);
// A number text: no blank, at least one digit (or the decimal separator
// alone), and the text converts. A grouped text is not a number text.
bool IsNumberText(const QString &text);
// IsNumberText, reading the value on the way: the converted value, or 0
// when the text does not convert.
bool NumberTextValue(const QString &text, long double &value);
// A number text holding "e" or "E".
bool IsSciNumberText(const QString &text);

// The 32-bit integer conversion: leading blanks, an optional sign, then
// decimal digits or, after "$", "x", "X", "0x" or "0X", hexadecimal digits;
// nothing may follow and the value must fit a signed 32-bit integer.
bool TextToInteger(const QString &text, int &value);
bool IsIntegerText(const QString &text);
// Converts as a number, has no fractional part and fits a signed 64-bit
// integer.
bool IsWholeNumberText(const QString &text);

// --- Numbers ----------------------------------------------------------------

// Truncates toward zero; raises EIntOverflow when the result does not fit a
// signed 32-bit integer (or is not a finite number).
int FloatToIntChecked(long double value);
// 10 to the n, as exact as the conversion of "1E<n>"; an infinity when it
// overflows, 0 when it underflows.
long double PowerOfTen(int n);
// The same power read from its text "1e<n>"; HUGE_VALL on overflow.
long double PowerOfTenByText(int n);
bool IsWholeNumber(long double value);
bool IsEven(long long n);
int Sign(long double value);

// --- Measurement ------------------------------------------------------------

struct TDigitCounts {
    int Total = 0;
    int Integer = 0;
    int Fraction = 0;
    bool operator==(const TDigitCounts &) const = default;
};

// Total, integer and fraction digits of the 18-digit record; all 0 for zero
// and for magnitudes below BelowRangeLimit.
TDigitCounts DigitCounts(long double value);
int IntegerDigitsOfText(const QString &text);
// Characters after the first decimal separator (trailing zeros count); the
// exponent-form rule for texts in exponent form.
int DecimalPlacesOfText(const QString &text);
int SciTextDecimalPlaces(const QString &text);
int SignificantDigitsOfText(const QString &text);
// True when the value needs 18 or more significant digits written in fixed
// notation.
bool ExceedsSignificantDigits(long double value);

// --- Formatting -------------------------------------------------------------

enum class TFloatFormat {
    Fixed,   // no digit grouping
    Grouped, // the locale thousands separator between groups of three
};

// Fixed-point text with `decimals` places (0..18) and at most `precision`
// (2..18) significant digits, rounded half away from zero on the decimal
// digits. Zero is "0", the separator and `decimals` zeros (at least one); a
// small value that would need more than 18 decimals is written in exponent
// form; a value with more integer digits than `precision` in general form
// ("1.23456789012346E15").
QString FormatFloatSafe(TFloatFormat format, int precision, int decimals, long double value);
// Up to 18 significant digits and no trailing zeros; exponent form for 1E18
// and more and for small values that need more than 18 decimals.
QString FloatToFullText(bool thousands, long double value);
// The program's exponent form: "1.5E20", "-2.0E-7", "0.0E0".
QString FloatToSciText(long double value);

} // namespace MathLib
