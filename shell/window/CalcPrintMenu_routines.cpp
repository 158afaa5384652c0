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
    routines.PrintTape = [&window, showInformation](const TMedVisibleDocPrintParams &params) {
        TTapePrintJob job;
        job.Tape = std::get<TCalculator *>(params.PrintObject);
        job.Layout = params.PageLayout;
        job.Report = params.ReportProperties;
        job.PrefixA = params.UsedAtPrefix;
        job.PrefixB = params.FromLinePrefix;
        job.ApplicationMediator = &window.Mediator();
        job.ShowMessage = showInformation;
        qxPrtTap::PrintTape(job);
    };
    routines.PrintTable = [&window, showInformation](const TMedVisibleDocPrintParams &params) {
        TTablePrintJob job;
        TResultsTable *const *table = std::get_if<TResultsTable *>(&params.PrintObject);
        job.Table = table ? *table : nullptr;
        job.Layout = params.PageLayout;
        job.Report = params.ReportProperties;
        job.ApplicationMediator = &window.Mediator();
        job.ShowMessage = showInformation;
        qvTblPrt::PrintTable(job);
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
