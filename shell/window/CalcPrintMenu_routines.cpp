// The routines the print and export commands call in the program.
#include "CalcMessages.h"
#include "CalcPrintMenu.h"
#include "Calculat.h"
#include "ShowMessageBox.h"
#include "qxGloTyp_params.h"
#include "qvPrtBrw.h"
#include "qvPrtClp.h"
#include "qvTblBrw.h"
#include "qvTblClp.h"
#include "qvTblPrt.h"
#include "qxPrtPrv.h"
#include "qxPrtTap.h"

#include <variant>

TPrintRoutines TCalcPrintMenu::ProgramRoutines(TfrmCalc &window)
{
    TPrintRoutines routines;
    // The tape or table of the page in view.
    const auto tapeOf = [](const TMedVisibleDocPrintParams &params) {
        TCalculator *const *tape = std::get_if<TCalculator *>(&params.PrintObject);
        return tape && params.PageLayout ? *tape : nullptr;
    };
    const auto tableOf = [](const TMedVisibleDocPrintParams &params) {
        TResultsTable *const *table = std::get_if<TResultsTable *>(&params.PrintObject);
        return table && params.PageLayout ? *table : nullptr;
    };
    const auto showInformation = [](const QString &text, const QString &caption) {
        ShowMessageBox(text, caption, TMsgButtons::Ok, TMsgIcon::Information);
    };
    // The print job of the tape or table in view, for printing and preview.
    const auto tapeJob = [&window, showInformation](const TMedVisibleDocPrintParams &params) {
        TTapePrintJob job;
        job.Tape = std::get<TCalculator *>(params.PrintObject);
        job.Layout = params.PageLayout;
        job.Report = params.ReportProperties;
        job.PrefixA = params.UsedAtPrefix;
        job.PrefixB = params.FromLinePrefix;
        job.ApplicationMediator = &window.Mediator();
        job.ShowMessage = showInformation;
        return job;
    };
    const auto tableJob = [&window, showInformation](const TMedVisibleDocPrintParams &params) {
        TTablePrintJob job;
        TResultsTable *const *table = std::get_if<TResultsTable *>(&params.PrintObject);
        job.Table = table ? *table : nullptr;
        job.Layout = params.PageLayout;
        job.Report = params.ReportProperties;
        job.ApplicationMediator = &window.Mediator();
        job.ShowMessage = showInformation;
        return job;
    };
    routines.PrintTape = [tapeJob](const TMedVisibleDocPrintParams &params) { qxPrtTap::PrintTape(tapeJob(params)); };
    routines.PrintTable = [tableJob](const TMedVisibleDocPrintParams &params) { qvTblPrt::PrintTable(tableJob(params)); };
    routines.PreviewTape = [&window, tapeJob](const TMedVisibleDocPrintParams &params) {
        qxPrtPrv::ShowTapePreview(&window, tapeJob(params));
    };
    routines.PreviewTable = [&window, tableJob](const TMedVisibleDocPrintParams &params) {
        qxPrtPrv::ShowTablePreview(&window, tableJob(params));
    };
    routines.TapeToClipboard = [tapeOf](const TMedVisibleDocPrintParams &params) {
        if (TCalculator *tape = tapeOf(params))
            qvPrtClp::CopyTapeToClipboard(*tape, *params.PageLayout, params.EntriesColumn);
    };
    routines.TableToClipboard = [tableOf](const TMedVisibleDocPrintParams &params) {
        if (TResultsTable *table = tableOf(params))
            qvTblClp::CopyTableToClipboard(table, *params.PageLayout);
    };
    routines.TapeToHtmlFile = [&window, tapeOf, showInformation](const QString &fileName,
                                                                 const TMedVisibleDocPrintParams &params) {
        if (TCalculator *tape = tapeOf(params))
            qvPrtBrw::PrintTapeToHtmlFile(fileName, *tape, *params.PageLayout, params.EntriesColumn,
                                          &window.Mediator(), showInformation);
    };
    routines.TableToHtmlFile = [&window, tableOf, showInformation](const QString &fileName,
                                                                   const TMedVisibleDocPrintParams &params) {
        if (TResultsTable *table = tableOf(params))
            qvTblBrw::PrintTableToHtmlFile(fileName, table, *params.PageLayout, &window.Mediator(), showInformation);
    };
    // The current document writes its table.
    routines.TableToTextFile = [&window](const QString &fileName) {
        const TMedString name(fileName);
        window.Messages().Send(QStringLiteral("FileMgr_ExportCurrentTableAsTextFile"), &name);
    };
    return routines;
}
