// qvTblBrw: the results table as an HTML 4.0 file: page heading, note,
// title as the table's caption, column headings, the printed columns with
// negative numbers in their print colours, blank rows between groups of
// rows, and the file-name footer. The file is plain ASCII.
#pragma once

#include "ExportText.h"
#include "PageLayoutDefaultsStore.h"

#include <QString>
#include <QStringList>

class TResultsTable;
class TStMediator;
class TTapePageLayout;

namespace qvTblBrw {

using ExportText::EscapeHtml;

// The lines of the file (no line ends) for a file of that name; the footer
// names visibleFileName when it is not empty. Without a table: the frame
// with an empty table.
QStringList TableHtmlLines(const QString &fileName, const TResultsTable *table, const TTapePageLayout &layout,
                           const QString &visibleFileName);

// Writes the file; as qvPrtBrw::PrintTapeToHtmlFile.
bool PrintTableToHtmlFile(const QString &fileName, const TResultsTable *table, const TTapePageLayout &layout,
                          TStMediator *applicationMediator, const TShowMessageBox &showMessage);

} // namespace qvTblBrw
