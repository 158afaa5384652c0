// qvPtWd00: a tape as a table of a word-processor document, saved as a
// .docx file or put on the clipboard as rich text to be pasted into an
// open document. One table row per tape line and one column per printed
// column, with the page layout's colours, rules and total markers, column
// headings, title rows, page header, page number, note and footer.
#pragma once

#include "ExportProgress.h"
#include "PageLayoutDefaultsStore.h"
#include "WordExportSteps.h"
#include "qxGloTyp_lists.h"
#include "qxPLObj.h"

#include <QString>

#include <optional>

class TCalculator;
class TStMediator;
class TTapePageLayout;
class TZor_ReportProperties;

// What one export of a tape needs.
struct TTapeWordJob {
    TCalculator *Tape = nullptr;
    TTapePageLayout *Layout = nullptr;
    TZor_ReportProperties *Report = nullptr;
    // The main tape's entries column; -1: the tape's own.
    int EntriesColumn = -1;
    // The text that sizes the links column: the link annotation prefix
    // "Used at line " and " M999-".
    QString LinksSampleText;
    // Answers "FileMgr_GetVisibleFileName" for the footer; none: no footer.
    TStMediator *ApplicationMediator = nullptr;
    // The message box for the notices (text, caption).
    TShowMessageBox ShowMessage;
    // The progress dialog; none: no progress is shown.
    IExportProgress *Progress = nullptr;
};

// The colours and emphasis of one exported cell.
struct TWordCellLook {
    std::optional<TColor> Shading;
    std::optional<TColor> FontColor;
    bool Bold = false;
    bool Underline = false;

    friend bool operator==(const TWordCellLook &, const TWordCellLook &) = default;
};

// What follows a tape line in the table.
enum class TTapeRowMarker : quint8 { None, EmptyRow, Single, Double, Triple, DashDot };

namespace qvPtWd00 {

inline const QString FileLabel = QStringLiteral("Printing tape to Word Document file: \r\n");
inline const QString ClipboardLabel = QStringLiteral("Printing tape to Clipboard: \r\n");
inline const QString NothingToExportText = QStringLiteral("The tape has no lines to export.");

// Builds the document and saves it under the file name. Cancel ends the
// export silently with nothing written; a file that cannot be written is
// reported with its name and the reason, and an older file of that name
// stays as it was. The document is not changed.
TWordExportResult PrintTapeToWordFile(const QString &fileName, const TTapeWordJob &job);
// The note, the table and the footer line in the report font onto the
// clipboard as rich text, with the clipboard export's tab-separated text
// beside it.
TWordExportResult PrintTapeToActiveWordDocument(const TTapeWordJob &job);

// The print columns of the tape in print order; true when the symbols
// column is among them.
bool FillPrintColumns(const TCalculator &tape, TTapePageLayout &layout, TPrintColPropList &columns);
// The colours and emphasis of the entries cell of a line; emphasis holds
// the final totals' fsBold and fsUnderline bits.
TWordCellLook EntriesLook(const TCalculator &tape, const TTapePrintColoring &coloring, int row,
                          TFontStyles emphasis);
// The running-total cell: the negative-number colours on a negative total.
TWordCellLook RunningTotalLook(const TTapePrintColoring &coloring, const QString &text);
// The rule or empty row after a line; the caller leaves out an empty row
// after the table's last row.
TTapeRowMarker MarkerAfter(const TCalculator &tape, const TTapePageLayout &layout, int row);

} // namespace qvPtWd00
