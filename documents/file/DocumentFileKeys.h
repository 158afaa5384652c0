// The parameter keys of the document file's sections, in written order,
// each with the form of its value. The reader checks and converts a value
// by its form; the writer writes the keys a section holds in this order.
#pragma once

#include "TableLimits.h"
#include "TapeLimits.h"

#include <QString>

#include <span>

namespace DocumentFile {

enum class TKeyForm {
    Bool,   // "Yes" / "No"
    Int,    // a decimal integer within the key's bounds
    Margin, // a number with the file's decimal separator
    Text,   // any text; line breaks escaped
};

struct TKeyInfo {
    const char *Key; // with its "="
    TKeyForm Form;
    qint64 Min = 0;
    qint64 Max = 0;
};

// "[TapeParameters]" and the other tapes' parameter sections, without
// "TapeColNumWidth=" (one line per column, read apart).
std::span<const TKeyInfo> TapeParameterKeys();
// "[ReportParameters]"; the other tapes' and the tables' report sections
// write only its first two keys.
std::span<const TKeyInfo> ReportParameterKeys();
std::span<const TKeyInfo> AllTablesReportKeys();
std::span<const TKeyInfo> TableParameterKeys();

// The key's entry in a table; nullptr when the section does not know it.
const TKeyInfo *FindKey(std::span<const TKeyInfo> keys, QStringView key);

// Bounds on what a file may ask for. A tape's lines and a table's rows and
// columns are those a tape and a table may have, so that every tape and
// table the program builds reads back.
constexpr qint64 MaxTapeLines = TapeLimits::MaxLines;
constexpr qint64 MaxTableRows = TableLimits::MaxRows;
constexpr qint64 MaxTableColumns = TableLimits::MaxColumns;
constexpr qint64 MaxTableRecords = 2000000;
static_assert(MaxTableRecords >= TableLimits::MaxStoredRecords, "a full table must fit the file's records");
// Note lines of a tape or a table; the Page Layout window's note boxes take
// no more.
constexpr int MaxNoteLines = 10000;
// The longest line of a file.
constexpr int MaxValueLength = 100000;
// The longest note line: its line is "NoteLine=" and the text.
constexpr int MaxNoteLineLength = MaxValueLength - 9;
// A text a user gives a cell of a tape fits its line whatever line breaks
// it holds: the widest escape, "<LF>" for one
// character, after the longest front, the row and column of a tape line.
static_assert(qint64(sizeof("250000 E ") - 1) + 4 * qint64(TapeLimits::MaxTextLength) <= MaxValueLength,
              "a tape's text must fit the file's line");
// Pixels of a column width.
constexpr int MaxColumnWidth = 1000000;
// Auxiliary tapes a document may have.
constexpr int MaxAuxTapes = 17;
// The lines of the largest document the bounds above allow: per tape its
// four section lines, parameters, widths, report keys, notes and four
// records a line; the table's sections, parameters, notes and records; the
// header and the document's own sections.
constexpr qint64 MaxFileLines = (3 + MaxAuxTapes) * (4 + 18 + 8 + 45 + MaxNoteLines + 4 * MaxTapeLines) +
                                (4 + 4 + 2 + MaxNoteLines + MaxTableRecords) + (1 + 7 + 19 + 1 + 64 + 100);
// The most bytes of a file.
constexpr qint64 MaxFileBytes = qint64(1) << 29;

} // namespace DocumentFile
