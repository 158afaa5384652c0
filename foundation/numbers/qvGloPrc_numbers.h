// Number-text limits, separators, formatting and truncation.
#pragma once

#include <QChar>
#include <QString>

namespace qvGloPrc {

// Sums from this magnitude up are not rounded.
inline constexpr long double TooLargeLimit = 1e18L;
inline constexpr long double NearZeroLimit = 1e-18L;

bool IsExponentChar(QChar c);
// Magnitude 1E18 or more.
bool IsTooLarge(long double value);
// Magnitude below 1E-18.
bool IsNearZero(long double value);
// The text converts to a non-zero value below 3.4E-4932 in magnitude.
bool IsDenormalNumberText(const QString &text);
bool HasThousandSeparator(const QString &text);
bool HasOpenParenthesis(const QString &text);

// Digit-group separators come out before a text is tested or converted.
// A text holding "(" (an expression) is returned unchanged by each.
// Where the thousands separator is a blank or a no-break space, every blank
// and no-break space goes with it.
QString RemoveThousandSeparators(const QString &text);
QString RemoveThousandthSeparators(const QString &text);
QString RemoveDigitSeparators(const QString &text);

// The text of a tape value under a decimals setting (0 to 15, or 99 for
// floating decimals) and the two grouping switches. The value is expected to
// be rounded to the setting already.
QString FormatNumber(int decimals, bool thousands, bool thousandths, long double value);

// Groups the integer part of a number or fraction text with the locale
// thousands separator; the text is expected without thousands separators.
QString InsertThousandSeparators(const QString &text);
// Groups the decimals in threes with a blank, keeping an exponent tail.
QString InsertThousandthSeparators(const QString &text);

// Cut (never round) a value to a number of decimals through its 18-digit
// text; a negative count cuts whole digits.
long double TruncateToDecimals(int decimals, long double value);
long double TruncateFixedText(int decimals, long double value);
long double TruncateSciText(int decimals, long double value);

} // namespace qvGloPrc
