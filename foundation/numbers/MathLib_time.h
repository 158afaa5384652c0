// Time texts: an optional sign, then hours, minutes and optionally seconds
// separated by the time separator (":"). Parts are digit runs of any length
// and may be empty (an empty part counts as 0). A time is held as a number of
// seconds; it is in range when its magnitude, rounded half up to whole
// seconds, is at most 2147483647 (596523:14:07). The normal form writes
// minutes and seconds with two digits below 60 and hours with at least two
// digits. No routine here throws: unusable input gives "", 0 or false.
#pragma once

#include <QString>

namespace MathLib {

inline constexpr long double MaxTimeSeconds = 2147483647.0L;

bool IsUnsignedTimeText(const QString &text);
// "+" or "-" followed by an unsigned time text.
bool IsSignedTimeText(const QString &text);
bool IsTimeText(const QString &text);
// 2 or 3, 0 for a text that is not a time text.
int TimePartCount(const QString &text);
// The parts of a time text (an hours part may carry the sign; empty parts
// become "0"); three empty texts for any other text.
void SplitTimeText(const QString &text, QString &hours, QString &minutes, QString &seconds);

// The value of a time text; 0 for any other text. A part too long to convert
// makes the value infinite, so that it counts as out of range.
long double TimeTextToSeconds(const QString &text);
long double TimeTextToHours(const QString &text);
// The unsigned parts of a time text in range; all 0 otherwise.
void TimeTextToParts(const QString &text, int &hours, int &minutes, int &seconds);
// The magnitudes joined by the time separator and padded.
QString PartsToTimeText(int hours, int minutes, int seconds);

// Out of the time range (a non-zero magnitude below 1E-18 never is).
bool SecondsOverflow(long double seconds);
bool HoursOverflow(long double hours);
// False for a text that is not a time text.
bool TimeTextOverflows(const QString &text);

// Whole hours, whole minutes and seconds rounded half up of the magnitude;
// the seconds may come out as 60.
void SplitSeconds(long double seconds, long double &hours, long double &minutes,
                  long double &wholeSeconds);
// Normal "hh:mm:ss" and "hh:mm" (half up on the minute) texts of a number of
// seconds, "-" in front for a negative one; "" when out of range.
QString SecondsToHMSText(long double seconds);
QString SecondsToHMText(long double seconds);
QString HoursToHMSText(long double hours);
long double HoursToSeconds(long double hours);
long double SecondsToHours(long double seconds);

bool IsNormalTimeText(const QString &text);
// The same time in normal form ("1:75" becomes "02:15"); "" for a text that
// is not a time text or is out of range.
QString NormalizeTimeText(const QString &text);
// Parts padded to two digits without changing values ("1:75" becomes
// "01:75"); "" for a text that is not a time text.
QString PadTimeText(const QString &text);

// Hours and minutes, the seconds rounding the minute half to even.
QString TimeTextToHM(const QString &text);
// Hours and minutes, the seconds rounding the minute half up.
QString TimeTextToHMRoundUp(const QString &text);
// Hours, minutes and seconds (":00" added to a two-part text), padded.
QString TimeTextToHMS(const QString &text);

} // namespace MathLib
