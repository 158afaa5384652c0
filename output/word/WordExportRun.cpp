/*
 * Brackets the building of an export's table: one function prepares the document before the caller
 * adds the table, and its counterpart adds title rows and footer once the table is filled, then
 * saves the file or returns HTML. Cancel travels as EExportCancelled from
 * TWordExportSteps::CheckCancel up to UnlessCancelled, which turns it into a result, so the steps
 * between need no return code for it.
 */
#include "WordExportRun.h"

#include "ExportText.h"
#include "WordPageFrame.h"

namespace WordExport {

TWordExportResult UnlessCancelled(const std::function<TWordExportResult()> &steps)
{
    try {
        return steps();
    } catch (const EExportCancelled &) {
        return TWordExportResult::Cancelled;
    }
}

void Tell(const TShowMessageBox &show, const QString &text, const QString &caption)
{
    if (show)
        show(text, caption);
}

void BeginFileDocument(TWordDocument &document, const TWordPageFrame &frame, TWordExportSteps &steps,
                       const QString &label)
{
    steps.Step(10, label + QStringLiteral("Creating new Word document."));
    steps.CheckCancel();
    frame.SetUpWordPage(document);
    steps.CheckCancel();
    steps.Step(15, label + QStringLiteral("Setting up page layout."));
    // The heading goes first: it replaces the header's whole text, while the page number is
    // appended to paragraph 1 and would be lost in the other order.
    frame.WriteWordPageHeader(document);
    frame.AddWordPageNumbers(document);
    frame.InsertNoteText(document);
    steps.CheckCancel();
}

TWordExportResult FinishFileDocument(TWordDocument &document, TWordTable &table, const TWordPageFrame &frame,
                                     TWordExportSteps &steps, int position, const QString &label,
                                     const QString &fileName, const TShowMessageBox &show)
{
    // Done after the filling, because two rows inserted at the top shift the row numbers the
    // filling counts on.
    frame.AddTitleRows(table);
    frame.WriteWordFooter(document);
    // The last check: a Cancel pressed after it no longer stops the save.
    steps.CheckCancel();
    steps.Step(position, label + QStringLiteral("Saving file."));
    const QString error = document.SaveAs(fileName);
    if (!error.isEmpty()) {
        Tell(show, ExportText::WriteFailedText(fileName, error), InformationCaption);
        return TWordExportResult::Failed;
    }
    return TWordExportResult::Done;
}

TWordFont BeginClipboardDocument(TWordDocument &document, const TWordPageFrame &frame, TWordExportSteps &steps)
{
    frame.SetUpWordPage(document);
    const TWordFont font = frame.ReportFont();
    frame.InsertNoteText(document, font);
    steps.CheckCancel();
    return font;
}

QString FinishClipboardDocument(TWordDocument &document, TWordTable &table, const TWordPageFrame &frame,
                                TWordExportSteps &steps, const QString &label)
{
    frame.AddTitleRows(table);
    frame.WriteFooterLine(document);
    QString html = document.ToHtml();
    steps.Step(100, label + QStringLiteral("Completed."));
    return html;
}

} // namespace WordExport
