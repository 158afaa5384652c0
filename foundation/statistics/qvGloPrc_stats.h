// Combinatorics, and the modes and ranks of a series' values.
#pragma once

#include "qxGloTyp_functions.h"

#include <QString>

namespace qvGloPrc {

// The product of the ||a| - |b|| largest whole numbers up to max(|a|, |b|);
// 1 when the magnitudes are equal. The long double nearest the exact
// product; raises EOverflow when it exceeds the number range.
long double FallingFactorial(int a, int b);

// n! / (k! (n - k)!) with n the larger and k the smaller magnitude: the
// long double nearest the exact value, formed as an exact running product
// that stops as soon as it passes the number range. Raises EOverflow.
long double Combinations(int a, int b);

// n! / (n - k)! with n the larger and k the smaller magnitude, rounded
// once from the exact product. Raises EOverflow.
long double Permutations(int a, int b);

// The values occurring most often (at least twice), at most three of them
// listed: value is the smallest rounded to params' decimals, text the modes
// in ascending order joined by "  |  " (with "more" when further values
// share the longest run), or 0 and "none". Sets StatisticsDecimalPlaces to
// the decimals when a mode exists. The data are not changed.
void ModesOfValues(const TDoubleArray &data, TFunctionParams &params, long double &value, QString &text);

// The 1-based rank of x among the values sorted ascending, counted from the
// smallest (fromLowest) or from the largest value; equal values share the
// best rank; 0 when x is not among them. The data are not changed.
int RankOfValue(const TDoubleArray &data, bool fromLowest, long double x);

} // namespace qvGloPrc
