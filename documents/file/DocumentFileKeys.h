// The parameter keys of the document file's sections, in written order,
// each with the form of its value. The reader checks and converts a value
// by its form; the writer writes the keys a section holds in this order.
#pragma once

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

// Bounds on what a file may ask for.
constexpr qint64 MaxTapeLines = 250000;
constexpr qint64 MaxTableRows = 100000;
constexpr qint64 MaxTableColumns = 1000;
constexpr qint64 MaxTableRecords = 2000000;
constexpr int MaxNoteLines = 10000;
constexpr int MaxValueLength = 100000;

} // namespace DocumentFile
