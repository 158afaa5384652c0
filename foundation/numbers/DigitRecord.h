// The decimal digit record through which every number is measured,
// rounded and written: at most 18 significant digits of a long double.
#pragma once

#include <limits>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Tallivorne needs the 80-bit extended long double");

namespace DigitRecord {

constexpr int MaxDigits = 18;

// value = (Negative ? -1 : 1) * 0.d1d2d3... * 10^Exponent.
// Digits holds no leading or trailing zeros; it is empty for zero.
struct TDigitRecord {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
    bool Finite = true; // false for an infinity or NaN: Digits is then empty

    bool IsZero() const { return Finite && Digits.empty(); }
    bool operator==(const TDigitRecord &) const = default;
};

// The record of a value rounded to `significant` digits (1..18), from its
// exact binary value, ties to even (as the hardware conversion does).
//
// At the top of the range every rounding below cuts instead where rounding
// up would pass the largest finite value (LDBL_MAX is 1.18973149535723176E4932
// at 18 digits, not ...177), so that every record converts back.
TDigitRecord Make(long double value, int significant = MaxDigits);

// Rounds a record's digit string to `significant` digits, half away from
// zero on the decimal digits ("2.675" to 3 digits is "2.68").
TDigitRecord RoundSignificant(const TDigitRecord &rec, int significant);

// Rounds a record to `decimals` places after the decimal point, half away
// from zero on the decimal digits. decimals may be negative (tens, hundreds).
TDigitRecord RoundDecimals(const TDigitRecord &rec, int decimals);

// Rounds half to even on the decimal digits instead.
TDigitRecord RoundDecimalsEven(const TDigitRecord &rec, int decimals);

// The value of a record, correctly rounded; never goes through a locale.
long double ToValue(const TDigitRecord &rec);
// The same value read from the record's scientific text.
long double ToValueByText(const TDigitRecord &rec);

// Plain ASCII forms, independent of any locale: "-123.45", "1.5e20".
std::string ToPlainFixed(const TDigitRecord &rec); // every digit, no exponent
std::string ToAsciiScientific(const TDigitRecord &rec);

} // namespace DigitRecord
