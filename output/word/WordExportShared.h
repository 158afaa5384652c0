// What the tape and the table exports to word-processor documents share:
// column alignment, the narrowing of the annotation column to the page and
// the plain text beside the clipboard's rich text.
#pragma once

#include "WordDocument.h"
#include "qxGloTyp_lists.h"

#include <QString>

#include <vector>

struct TTapeWordJob;
struct TTableWordJob;

namespace WordExport {

// The items of the list in order, for a range loop.
std::vector<TPrintColPropListItem *> ItemsOf(const TPrintColPropList &columns);

// 0 left, 1 right, 2 centred; anything else left.
TWdAlign AlignmentOf(int alignment);

// The least width of a word-wrapped column: "Sample Multiline Text" in the
// table's font, with the cell margins.
double LeastWrapWidth(const TWordTable &table);

// The width of the annotation column when the table is wider than the
// text width: narrowed by the excess, but no further than the least width
// (a column already narrower keeps its width). Unchanged when the table
// fits.
double NarrowedWidth(double width, double tableWidth, double textWidth, double leastWidth);
// Narrows the column of a table wider than the text width.
void NarrowToTextWidth(TWordTable &table, int column, double textWidth);

// The clipboard export's tab-separated text of the tape or the table.
QString TapeClipboardText(const TTapeWordJob &job);
QString TableClipboardText(const TTableWordJob &job);

} // namespace WordExport
