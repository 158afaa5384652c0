// TableLimits: the most columns and rows a results table may have. The
// table, the table manager and the document file reader all take them from
// here, so that any table the program can build is one a saved document can
// read back.
#pragma once

#include <QString>

namespace TableLimits {

// The General Options allow at most this many data columns.
constexpr int MaxDataColumns = 100;
// Grid columns: the fixed column, the data columns, the line-number and
// the annotation column.
constexpr int MaxColumns = MaxDataColumns + 3;
// Grid rows: the heading row, the data rows, the rule and the total line.
// Every cell of a full table, with a property record for each heading and
// each row, stays within the file reader's count of table records.
constexpr int MaxRows = 19000;
// Data rows, leaving room for the rule and the total line.
constexpr int MaxDataRows = MaxRows - 3;

// The most records the stored-cell walk yields for a table within the
// limits: a text for every cell and a property string for every cell of
// row 0 and column 0.
constexpr long long MaxStoredRecords =
    static_cast<long long>(MaxRows) * MaxColumns + MaxRows + MaxColumns;

// The decimal places a column total takes.
constexpr int MaxColumnTotalDecimals = 18;

// The refusal of a column beyond the maximum of data columns.
QString TooManyColumnsMessage(int maxDataColumns);

} // namespace TableLimits
