// qvTblClp: the results table on the clipboard as tab-separated text, one
// line per row, the columns the printer would print, with a blank row
// between groups of rows when the page layout asks for them.
#pragma once

#include <QStringList>

class TResultsTable;
class TTapePageLayout;

namespace qvTblClp {

// The lines the table puts on the clipboard (no line ends); empty without a
// table or columns.
QStringList TableClipboardLines(const TResultsTable *table, const TTapePageLayout &layout);

// Puts those lines on the clipboard, each ended by CR LF; without lines the
// clipboard stays as it was.
void CopyTableToClipboard(const TResultsTable *table, const TTapePageLayout &layout);

} // namespace qvTblClp
