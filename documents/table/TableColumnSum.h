// TableColumnSum: what the results table reads from a cell text (its kind,
// value and decimals), the total types of a column with their two spellings,
// and one step of a column's sum. A total is summed exactly in decimal (or
// in seconds for the time types) by qvExArOp, never as a binary sum.
#pragma once

#include <QString>

namespace qvTblTyp {

// The text a total shows, and keeps as its accumulated total, once its sum
// left the number or time range.
inline const QString SumTooBigText = QStringLiteral("sum is too big");

// --- Cell values ------------------------------------------------------------

enum class TCellValueKind { Empty, Number, Fraction, Time, Other };

struct TCellValue {
    TCellValueKind Kind = TCellValueKind::Empty;
    // A number's value, a fraction's value, a time's value in hours; 0 for
    // any other text.
    long double Value = 0.0L;
    // A number's decimal places (99 from 18 on), 6 for a fraction or a time,
    // else 0.
    int Decimals = 0;
    // 2 or 3 for a time, else 0.
    int TimeParts = 0;
    // A number written in exponent form.
    bool Exponent = false;
};

// The cell text read without its thousand and thousandth separators.
TCellValue ReadCellValue(const QString &text);

// --- Total types --------------------------------------------------------------

enum class TColumnTotalType { None, Decimal, Scientific, HoursMinutes, HoursMinutesSeconds };

// The column property's spelling: "D", "S", "2T", "3T"; any other text is
// None, and None is the empty text.
TColumnTotalType TotalTypeFromProperty(const QString &code);
QString TotalTypePropertyCode(TColumnTotalType type);
// The tape's and the menus' spelling: "DE", "SC", "T2", "T3".
TColumnTotalType TotalTypeFromTapeCode(const QString &code);
QString TotalTypeTapeCode(TColumnTotalType type);

// --- One step of a sum ----------------------------------------------------------

// A column's total as the table keeps it: the accumulated total ("AT": the
// display text for the decimal types, seconds as plain text for the time
// types) and the text the total line shows.
struct TColumnSum {
    QString Accumulated;
    QString Displayed;
    bool operator==(const TColumnSum &) const = default;
};

// What shapes every total of a table.
struct TColumnSumSettings {
    QString RoundingMethod = QStringLiteral("up"); // "up" or "even"
    bool Thousands = true;
    bool Thousandths = false;
};

// Adds one cell text to a column's total. ownDecimals says the decimals were
// fixed by the user; otherwise they are the most the column's cells need,
// and a cell needing more takes its own. An empty cell changes nothing; a sum
// out of range gives SumTooBigText in both texts, and so does every step
// after it; a column without a total type gives empty texts.
TColumnSum AddToColumnTotal(const QString &cellText, const TColumnSum &sum, bool ownDecimals, int decimals,
                            TColumnTotalType type, const TColumnSumSettings &settings);

} // namespace qvTblTyp
