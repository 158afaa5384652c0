// The steps the tape and the table exports to word-processor documents
// share around their tables, in file form and in clipboard form, and how
// an export that is cancelled or cannot be written ends.
#pragma once

#include "PageLayoutDefaultsStore.h"
#include "WordDocument.h"
#include "WordExportSteps.h"

#include <QString>

#include <functional>

class TWordPageFrame;

namespace WordExport {

// Runs the steps of an export; Cancel at any check ends it as Cancelled.
TWordExportResult UnlessCancelled(const std::function<TWordExportResult()> &steps);

// The user told, when there is a message box.
void Tell(const TShowMessageBox &show, const QString &text, const QString &caption);

// File form, before the table (progress 10 and 15): the page set up, the
// page header with its number, the note.
void BeginFileDocument(TWordDocument &document, const TWordPageFrame &frame, TWordExportSteps &steps,
                       const QString &label);
// File form, after the table: the title rows and the footer, then the file
// saved at the given progress position. Failed when it could not be
// written; the user has been told why.
TWordExportResult FinishFileDocument(TWordDocument &document, TWordTable &table, const TWordPageFrame &frame,
                                     TWordExportSteps &steps, int position, const QString &label,
                                     const QString &fileName, const TShowMessageBox &show);

// Clipboard form, before the table: the page only gives the text width the
// table is fitted to (the clipboard form carries no page settings), and the
// note in the report font. The report font.
TWordFont BeginClipboardDocument(TWordDocument &document, const TWordPageFrame &frame, TWordExportSteps &steps);
// Clipboard form, after the table: the title rows and the footer line,
// progress 100 with "Completed.". The document as rich text.
QString FinishClipboardDocument(TWordDocument &document, TWordTable &table, const TWordPageFrame &frame,
                                TWordExportSteps &steps, const QString &label);

} // namespace WordExport
