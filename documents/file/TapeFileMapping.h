// A tape and its sections of the document file: what the file keeps of a
// tape, taken from it for writing and given to it after reading.
#pragma once

#include "DocumentFileModel.h"

#include <optional>

class TCalculator;

namespace TapeFileMapping {

// The tape's parameters, title and page heading, notes and lines.
void CaptureTape(const TCalculator &tape, TTapeFileSection &section);

// The column kind at a grid column index of a tape that shows the columns
// the section's parameters name; nullopt outside them.
std::optional<int> ColumnKindOfIndex(const TTapeFileSection &section, int index);

// The tape takes a checked section: its columns and widths, its settings
// for new series, label, title, page heading, notes and lines, the focus
// on its last line. Nothing is recalculated here.
void ApplyTape(const TTapeFileSection &section, TCalculator &tape);

} // namespace TapeFileMapping
