// qvPrtBrw: a tape as an HTML 4.0 file: page heading, note, title as the
// table's caption, column headings, the printed columns with the print
// colours and emphasis of the page layout, rules after totals, and the
// file-name footer. The file is plain ASCII.
#pragma once

#include "ExportText.h"
#include "PageLayoutDefaultsStore.h"

#include <QString>
#include <QStringList>

class TCalculator;
class TStMediator;
class TTapePageLayout;

namespace qvPrtBrw {

using ExportText::EscapeHtml;

// The lines of the file (no line ends) for a file of that name; the footer
// names visibleFileName when it is not empty.
QStringList TapeHtmlLines(const QString &fileName, const TCalculator &tape, TTapePageLayout &layout,
                          int entriesColumn, const QString &visibleFileName);

// Writes the file; the footer's file name comes from the application
// ("FileMgr_GetVisibleFileName"). Every failure is shown through
// showMessage with the file's name and the reason, and leaves an older file
// of that name as it was. True when the file was written.
bool PrintTapeToHtmlFile(const QString &fileName, const TCalculator &tape, TTapePageLayout &layout,
                         int entriesColumn, TStMediator *applicationMediator, const TShowMessageBox &showMessage);

} // namespace qvPrtBrw
