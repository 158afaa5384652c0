// qvTbWd00: the results table as a table of a word-processor document,
// saved as a .docx file or put on the clipboard as rich text. One table
// row per results-table row, with blank rows between groups of rows where
// the page layout asks for them, one column per printed column, centred
// column headings, the negative numbers' colours, title rows, page header,
// page number, note and footer.
#pragma once

#include "ExportProgress.h"
#include "PageLayoutDefaultsStore.h"
#include "WordExportSteps.h"
#include "qxGloTyp_lists.h"

#include <QString>
#include <QStringList>

class TResultsTable;
class TStMediator;
class TTapePageLayout;
class TZor_ReportProperties;

// What one export of a results table needs.
struct TTableWordJob {
    TResultsTable *Table = nullptr;
    TTapePageLayout *Layout = nullptr;
    // The document's report properties for all tables.
    TZor_ReportProperties *Report = nullptr;
    // Answers "FileMgr_GetVisibleFileName" for the footer; none: no footer.
    TStMediator *ApplicationMediator = nullptr;
    TShowMessageBox ShowMessage;
    IExportProgress *Progress = nullptr;
};

namespace qvTbWd00 {

inline const QString FileLabel = QStringLiteral("Printing table to Word Document file: \r\n");
inline const QString FileTableLabel = QStringLiteral("Printing table to Word Document file ");
inline const QString ClipboardLabel = QStringLiteral("Printing table to Clipboard: \r\n");
inline const QString NothingToExportText = QStringLiteral("The table has no rows to export.");

// Builds the document and saves it under the file name; as the tape's.
TWordExportResult PrintTableToWordFile(const QString &fileName, const TTableWordJob &job);
// The note, the table and the footer line onto the clipboard as rich text
// with the clipboard export's text beside it.
TWordExportResult PrintTableToActiveWordDocument(const TTableWordJob &job);

// Rows of the word-processor table for the data rows: a blank row between
// groups of perGroup rows when blank lines are on, and the heading row.
int WordRowCount(int dataRows, bool headings, bool blankLines, int perGroup);
// A blank row goes before the data row at this index (0 for the first).
bool BlankRowBefore(int index, bool blankLines, int perGroup);
// The pieces a heading is measured by: its lines when it holds a line
// break, else its words; leading blanks and line breaks dropped.
QStringList HeadingPieces(const QString &heading);
// Trailing blanks and line breaks off every heading; the empty lines that
// all headings begin with removed.
void TrimHeadings(TPrintColPropList &columns);

} // namespace qvTbWd00
