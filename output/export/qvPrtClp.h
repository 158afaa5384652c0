// qvPrtClp: a tape on the clipboard as tab-separated text, one line per
// tape line, the columns the printer would print, with the marker lines a
// paper tape shows where series, line groups and total ranges begin and end.
#pragma once

#include "qxGloTyp_lists.h"

#include <QString>
#include <QStringList>

class TCalculator;
class TTapePageLayout;

// The printed columns of a tape, as printing and the exports fill them.
struct TTapeExportColumns {
    TPrintColPropList Columns;
    int SymbolsColumn = -1;
    bool SymbolsPrinted = false;
    int RunningTotalColumn = -1; // -1 when the tape does not show it
};

namespace qvPrtClp {

// Fills the columns from the page layout's print fields.
void FillTapeColumns(const TCalculator &tape, TTapePageLayout &layout, TTapeExportColumns &columns);

// The lines the tape puts on the clipboard (no line ends); empty when it
// puts nothing. entriesColumn is the grid column of the entries.
QStringList TapeClipboardLines(const TCalculator &tape, TTapePageLayout &layout, int entriesColumn);

// Puts those lines on the clipboard, each ended by CR LF; without lines the
// clipboard stays as it was.
void CopyTapeToClipboard(const TCalculator &tape, TTapePageLayout &layout, int entriesColumn);

} // namespace qvPrtClp
