// TableCellValues: what the results table reads from a cell text for its
// totals, decimals and sorting: the kind of text, its value and the
// decimals it counts.
#pragma once

#include <QString>

namespace qvTblTyp {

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

} // namespace qvTblTyp
