/*
 * Turns clicks on the File menu's printing and export items into calls of the tape or table
 * routine that fits the visible page. A triggered item first has waiting decimal places applied,
 * then runs its handler inside a guard that shows exceptions as message boxes. Most handlers ask
 * the mediator for the print parameters of the page in view and let RoutineFor pick the routine,
 * which comes back null when there is nothing to do. Printing and the HTML and Word file exports
 * fetch those parameters twice: once to decide whether a dialog is worth opening, and again after
 * it closes.
 */
#include "CalcPrintMenu.h"

#include "CalcDecimals.h"
#include "CalcFiles.h"
#include "CalcForm.h"
#include "CalcGeometry.h"
#include "CalcMessages.h"
#include "Calculat.h"
#include "Exceptions.h"
#include "PlatformPrinter.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "qxGloTyp_params.h"

#include <QAbstractPrintDialog>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

#include <variant>

namespace {

const QString PrintParamsEvent = QStringLiteral("FileMgr_GetVisibleDocPrintParams");
const QString TextFileEvent = QStringLiteral("FileMgr_ExportCurrentTableAsTextFile");

// The hourglass while the work runs; the normal cursor again however it
// ends.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copy would
    // restore a second time and take away a cursor set by someone else.
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// The folder is not chosen here: AskFileName sets it on its own copy just before the dialog runs.
TFileDialogRequest SaveRequest(const QString &title, const QString &filter, const QString &suffix)
{
    // A fresh request each time: no title, filter or name carries over.
    return {title, QString(), QString(), {filter, QStringLiteral("All files (*)")}, suffix, true};
}

// Qt's print dialog on the printer's device: the installed printers, or
// the PDF file of the virtual one, and the pages.
bool RunPlatformPrintDialog(QWidget &owner, TPlatformPrinter &printer, TPrintDialogChoice &choice)
{
    QPrinter *device = printer.PrintDevice();
    // Without a device there is nothing to show, and the caller treats this like Cancel.
    if (!device)
        return false;
    QPrintDialog dialog(device, &owner);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 9999);
    // The choice goes both ways: a page range passed in is preselected, and the accepted one is
    // written back. PrintToPrinter passes a fresh choice, so its dialog starts without a preset
    // range.
    if (choice.Range == TPrintRange::FromToPages) {
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        dialog.setFromTo(choice.FromPage, choice.ToPage);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A range counts only with a first page above 0. Pages 2 to 5 come back as FromToPages, 2 and
    // 5; a range whose first page is 0 is taken as all pages.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange && dialog.fromPage() > 0) {
        choice.Range = TPrintRange::FromToPages;
        choice.FromPage = dialog.fromPage();
        choice.ToPage = dialog.toPage();
    } else {
        // Resetting the whole choice also drops a page range that was passed in, so old page
        // numbers can't survive next to AllPages.
        choice = TPrintDialogChoice();
    }
    return true;
}

} // namespace

// QObject gets no parent here, so the creator owns this object. The window must outlive it,
// because both m_window and the routines refer to the window.
TCalcPrintMenu::TCalcPrintMenu(TfrmCalc &window) : m_window(window), m_routines(ProgramRoutines(window))
{
    Connect();
}

TCalcPrintMenu::~TCalcPrintMenu() = default;

void TCalcPrintMenu::Connect()
{
    TCalcForm &form = m_window.Form();
    // Each prints, previews or exports what the boxes show.
    const auto on = [this](QAction *item, void (TCalcPrintMenu::*handler)()) {
        // Naming this object as the context ends the connection when it is destroyed, so a later
        // click can't call a handler on a dead object.
        connect(item, &QAction::triggered, this, [this, handler] {
            // This has to come before the handler, which fetches the print parameters; the other
            // way round the command would run with the places still waiting.
            m_window.Decimals().ApplyWaitingPlaces();
            Guarded([this, handler] { (this->*handler)(); });
        });
    };
    on(form.mniFilePageLayout, &TCalcPrintMenu::PageLayout);
    on(form.mniFilePrintSetup, &TCalcPrintMenu::PrintSetup);
    on(form.mniFilePrintPreview, &TCalcPrintMenu::PrintPreview);
    on(form.mniPrintToPrinter, &TCalcPrintMenu::PrintToPrinter);
    on(form.mniPrintToClipboard, &TCalcPrintMenu::PrintToClipboard);
    on(form.mniPrintToInternetDocFile, &TCalcPrintMenu::PrintToInternetDocFile);
    on(form.mniPrintToWordDocFile, &TCalcPrintMenu::PrintToWordDocFile);
    on(form.mniPrintToWordActiveDoc, &TCalcPrintMenu::PrintToWordActiveDoc);
    on(form.mniExportTableToTextFile, &TCalcPrintMenu::ExportTableToTextFile);
    // An item without a submenu returns null and is skipped. Qt emits aboutToShow just before the
    // menu appears, so the enabled states are worked out again at each opening.
    if (QMenu *printTape = form.mniFilePrintTape->menu())
        connect(printTape, &QMenu::aboutToShow, this, [this] { ApplyPrintTapeOpeningRules(); });
}

void TCalcPrintMenu::Guarded(const std::function<void()> &command) const
{
    // Qt does not support exceptions leaving a slot, so they are caught here. The program's own
    // error supplies its text through Message(); a standard exception supplies what(), read as
    // UTF-8.
    try {
        command();
    } catch (const ETallivorneError &e) {
        ShowMessageBox(e.Message(), QStringLiteral("Tallivorne - Notify"), TMsgButtons::Ok, TMsgIcon::Warning);
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8(e.what()), QStringLiteral("Tallivorne - Notify"), TMsgButtons::Ok,
                       TMsgIcon::Warning);
    }
}

// --- Enabling ---------------------------------------------------------------------------------------------

void TCalcPrintMenu::ApplyPrintTapeOpeningRules()
{
    TCalcForm &form = m_window.Form();
    // Word documents are written here, not driven: both are always there.
    form.mniPrintToWordDocFile->setEnabled(true);
    form.mniPrintToWordActiveDoc->setEnabled(true);
    // ExecutePrintDialog repeats this test, so printing that is not started from the submenu also
    // stops without a printer.
    form.mniPrintToPrinter->setEnabled(TCalcGeometry::HasPrinter(PlatformPrinter::Current()));
}

// --- Print parameters -------------------------------------------------------------------------------------

bool TCalcPrintMenu::GetPrintParams(TMedVisibleDocPrintParams &params) const
{
    // The handler fills params through the last argument. The commands ignore the result because
    // they have already tested IsHandled for the same event.
    return m_window.Messages().Send(PrintParamsEvent, nullptr, &params);
}

// The page kind and the type held in PrintObject must agree, and the pointer in it must not be
// null. Kind 2 with a tape gives the tape routine, kind 4 with a table gives the table routine,
// and kind 4 with a tape or any kind above 4 gives null. The result points at the argument itself,
// so pass members that stay alive, not temporaries.
template <typename TRoutine>
const TRoutine *TCalcPrintMenu::RoutineFor(const TMedVisibleDocPrintParams &params, const TRoutine &tape,
                                           const TRoutine &table)
{
    const TRoutine *routine = nullptr;
    if (params.VisiblePageKind <= LastTapePage) {
        const auto *calculator = std::get_if<TCalculator *>(&params.PrintObject);
        if (calculator && *calculator)
            routine = &tape;
    } else if (params.VisiblePageKind == ResultsTablePage) {
        const auto *resultsTable = std::get_if<TResultsTable *>(&params.PrintObject);
        if (resultsTable && *resultsTable)
            routine = &table;
    }
    // An empty std::function is reported as null too, so callers may call whatever they get back
    // without a further test.
    return routine && *routine ? routine : nullptr;
}

// --- Commands ---------------------------------------------------------------------------------------------

void TCalcPrintMenu::PageLayout()
{
    // The routine is tested along with the event because calling an empty std::function throws
    // std::bad_function_call.
    if (!m_window.Mediator().IsHandled(QStringLiteral("FileMgr_GetPageLayoutFormParams")) ||
        !m_routines.PageLayoutForm)
        return;
    m_routines.PageLayoutForm(m_window);
}

void TCalcPrintMenu::PrintSetup()
{
    m_window.Geometry().ExecutePrinterSetup();
}

void TCalcPrintMenu::PrintPreview()
{
    if (!m_window.Mediator().IsHandled(PrintParamsEvent))
        return;
    TMedVisibleDocPrintParams params;
    GetPrintParams(params);
    if (const auto *routine = RoutineFor(params, m_routines.PreviewTape, m_routines.PreviewTable))
        (*routine)(params);
}

bool TCalcPrintMenu::ExecutePrintDialog(TPrintDialogChoice &choice)
{
    TPlatformPrinter &printer = PlatformPrinter::Current();
    if (!TCalcGeometry::HasPrinter(printer))
        return false;
    // Read before the dialog opens, since the dialog works on the printer itself and may turn the
    // page.
    const TPageOrientation before = printer.Orientation();
    // Both branches yield a temporary copy, which the const reference keeps alive until the
    // function ends.
    const TPrintDialog &dialog = m_printDialog ? m_printDialog : TPrintDialog(RunPlatformPrintDialog);
    if (!dialog(m_window, printer, choice))
        return false;
    const TPageOrientation after = printer.Orientation();
    // Turning from portrait to landscape sends 1 and turning back sends 0; an unchanged
    // orientation sends nothing. Cancel has already returned, so it never reaches the report.
    if (after != before) {
        // The report turns the printer before printing: it follows.
        const TMedInteger orientation(after == TPageOrientation::Landscape ? 1 : 0);
        m_window.Messages().Send(QStringLiteral("gstrFileMgr_SetCurrDocPageOrient"), &orientation);
    }
    return true;
}

void TCalcPrintMenu::PrintToPrinter()
{
    if (!m_window.Mediator().IsHandled(PrintParamsEvent))
        return;
    {
        // No dialog when the page has nothing to print.
        TMedVisibleDocPrintParams visible;
        GetPrintParams(visible);
        if (!RoutineFor(visible, m_routines.PrintTape, m_routines.PrintTable))
            return;
    }
    TPrintDialogChoice choice;
    if (!ExecutePrintDialog(choice))
        return;
    // Created only after the dialog has closed, so the user never works in the dialog under an
    // hourglass. Its destructor also covers the early return below and an exception from the
    // routine.
    const TWaitCursor wait;
    TMedVisibleDocPrintParams params;
    // Asked afresh because the dialog ran its own event loop and a changed orientation may have
    // been sent to the report, so the first answer may be out of date.
    GetPrintParams(params);
    const auto *routine = RoutineFor(params, m_routines.PrintTape, m_routines.PrintTable);
    if (!routine)
        return;
    // The range travels through the report properties, so it must be written before the routine
    // runs. Without report properties the routine is still called, but the chosen pages are not
    // handed on.
    if (params.ReportProperties) {
        params.ReportProperties->PrintRange = choice.Range;
        params.ReportProperties->FromPage = choice.FromPage;
        params.ReportProperties->ToPage = choice.ToPage;
    }
    (*routine)(params);
}

void TCalcPrintMenu::PrintToClipboard()
{
    if (!m_window.Mediator().IsHandled(PrintParamsEvent))
        return;
    TMedVisibleDocPrintParams params;
    GetPrintParams(params);
    if (const auto *routine = RoutineFor(params, m_routines.TapeToClipboard, m_routines.TableToClipboard))
        (*routine)(params);
}

void TCalcPrintMenu::PrintToWordActiveDoc()
{
    if (!m_window.Mediator().IsHandled(PrintParamsEvent))
        return;
    TMedVisibleDocPrintParams params;
    GetPrintParams(params);
    if (const auto *routine = RoutineFor(params, m_routines.TapeToWordActiveDoc, m_routines.TableToWordActiveDoc))
        (*routine)(params);
}

// The request is taken by value, so filling in the folder leaves the caller's request as it was.
QString TCalcPrintMenu::AskFileName(TFileDialogRequest request) const
{
    // The last-used folder is read, never changed by an export.
    request.Folder = m_window.State().LastFolder;
    return m_window.CalcFiles().RunFileDialog(request);
}

void TCalcPrintMenu::ExportToFile(const TPrintRoutines::TRunToFile &tape, const TPrintRoutines::TRunToFile &table,
                                  const TFileDialogRequest &request, bool letMessagesRun)
{
    if (!m_window.Mediator().IsHandled(PrintParamsEvent))
        return;
    {
        // No file is asked for when the page has nothing to export.
        TMedVisibleDocPrintParams visible;
        GetPrintParams(visible);
        if (!RoutineFor(visible, tape, table))
            return;
    }
    const QString fileName = AskFileName(request);
    if (fileName.isEmpty())
        return;
    // Pending messages run before the parameters are fetched, because they may change what is in
    // view. This path shows no hourglass.
    if (letMessagesRun) {
        // The dialog's area is painted again before the long export.
        m_window.Messages().LetPendingMessagesRun();
        TMedVisibleDocPrintParams params;
        GetPrintParams(params);
        if (const auto *routine = RoutineFor(params, tape, table))
            (*routine)(fileName, params);
        return;
    }
    const TWaitCursor wait;
    TMedVisibleDocPrintParams params;
    GetPrintParams(params);
    if (const auto *routine = RoutineFor(params, tape, table))
        (*routine)(fileName, params);
}

void TCalcPrintMenu::PrintToInternetDocFile()
{
    ExportToFile(m_routines.TapeToHtmlFile, m_routines.TableToHtmlFile, HtmlFileRequest(), false);
}

void TCalcPrintMenu::PrintToWordDocFile()
{
    // Passes true because the Word routines bring their own progress dialog, while the HTML export
    // runs under the hourglass.
    ExportToFile(m_routines.TapeToWordFile, m_routines.TableToWordFile, WordFileRequest(), true);
}

void TCalcPrintMenu::ExportTableToTextFile()
{
    // The visible page is not looked at: the document finds its own results table, so no print
    // parameters are needed.
    if (!m_window.Mediator().IsHandled(TextFileEvent) || !m_routines.TableToTextFile)
        return;
    const QString fileName = AskFileName(TextFileRequest());
    if (fileName.isEmpty())
        return;
    const TWaitCursor wait;
    m_routines.TableToTextFile(fileName);
}

// --- Save dialogs -----------------------------------------------------------------------------------------

TFileDialogRequest TCalcPrintMenu::HtmlFileRequest()
{
    return SaveRequest(QStringLiteral("Tallivorne - Specify Internet Document Filename"),
                       QStringLiteral("Internet Document files (*.htm)"), QStringLiteral("htm"));
}

TFileDialogRequest TCalcPrintMenu::WordFileRequest()
{
    return SaveRequest(QStringLiteral("Tallivorne - Specify Word Document Filename"),
                       QStringLiteral("Word Document files (*.docx)"), QStringLiteral("docx"));
}

TFileDialogRequest TCalcPrintMenu::TextFileRequest()
{
    return SaveRequest(QStringLiteral("Tallivorne - Specify Table's Textfile Name"),
                       QStringLiteral("Text files (*.txt)"), QStringLiteral("txt"));
}
