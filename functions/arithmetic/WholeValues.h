// Values as the tape reads them, and whole numbers taken from them with
// every conversion to a 64-bit integer range-checked first.
#pragma once

#include <QString>

#include <cstdint>

namespace WholeValues {

// The value at the 18 significant digits the tape shows: 0.9 / 0.3 is
// stored as 2.99999999999999999978 but reads 3.
long double Shown(long double value);
// The value cut toward zero, when it is finite and the cut value lies in
// -2^63 .. 2^63 - 1; false (whole untouched) otherwise.
bool ToInt64(long double value, std::int64_t &whole);
// The 64-bit limit as messages quote it: "9", the locale's decimal
// separator, "22337203685477581E18".
QString Int64LimitText();

} // namespace WholeValues
