// The routines the print and export commands call in the program.
#include "CalcMessages.h"
#include "CalcPrintMenu.h"
#include "Calculat.h"
#include "CommonDialogs.h"
#include "CompletedEntries.h"
#include "ExportProgressDialog.h"
#include "Pglayout.h"
#include "ShowMessageBox.h"
#include "qvAplCtl.h"
#include "qxGloObj.h"
#include "qxGloTyp_params.h"
#include "qvPrtBrw.h"
#include "qvPrtClp.h"
#include "qvPtWd00.h"
#include "qvTblBrw.h"
#include "qvTblClp.h"
#include "qvTbWd00.h"
#include "qvTblPrt.h"
#include "qxPrtPrv.h"
#include "qxPrtTap.h"

#include <memory>
#include <tuple>
#include <variant>

// Builds each routine as a closure over the window, which therefore must outlive the returned set.
// The small helpers below are captured by copy, because they are locals that are gone once this
// function returns. The tape routines are wrapped once more near the end, after all of them have
// been assigned.
TPrintRoutines TCalcPrintMenu::ProgramRoutines(TfrmCalc &window)
{
    TPrintRoutines routines;
    // The tape or table of the page in view.
    const auto tapeOf = [](const TMedVisibleDocPrintParams &params) {
        // The layout is tested together with the object because the callers dereference it. A
        // non-null result thus promises that both the tape and the layout are there.
        TCalculator *const *tape = std::get_if<TCalculator *>(&params.PrintObject);
        return tape && params.PageLayout ? *tape : nullptr;
    };
    const auto tableOf = [](const TMedVisibleDocPrintParams &params) {
        TResultsTable *const *table = std::get_if<TResultsTable *>(&params.PrintObject);
        // The same promise as for the tape: a table is returned only when a layout comes with it.
        return table && params.PageLayout ? *table : nullptr;
    };
    const auto showInformation = [](const QString &text, const QString &caption) {
        ShowMessageBox(text, caption, TMsgButtons::Ok, TMsgIcon::Information);
    };
    // The print job of the tape or table in view, for printing and preview.
    const auto tapeJob = [&window, showInformation](const TMedVisibleDocPrintParams &params) {
        TTapePrintJob job;
        // std::get throws std::bad_variant_access when the object is not a tape. The menu commands
        // keep to this because RoutineFor hands out a tape routine only for a tape; a direct
        // caller has to do the same.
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
        // Unlike the tape job, a wrong kind of object does not throw here but leaves the job with
        // a null table.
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
        // A null tape or layout ends the routine quietly, with the clipboard left alone.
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
    // The word-processor exports, with their progress dialog modal over the
    // window: its Cancel gets through while posted messages and typed keys
    // wait.
    const auto progressOf = [&window] {
        // Each export gets a dialog of its own, owned by the calling routine and destroyed when
        // that routine ends, also by an exception.
        return std::make_unique<TExportProgressDialog>(&window, [&window] { window.Messages().LetModalInputRun(); });
    };
    const auto tapeWordJob = [&window, tapeOf, showInformation](const TMedVisibleDocPrintParams &params,
                                                                 IExportProgress &progress) {
        TTapeWordJob job;
        job.Tape = tapeOf(params);
        job.Layout = params.PageLayout;
        job.Report = params.ReportProperties;
        job.EntriesColumn = params.EntriesColumn;
        job.LinksSampleText = params.LinkSampleText;
        job.ApplicationMediator = &window.Mediator();
        job.ShowMessage = showInformation;
        // The job holds only the address of the progress object, so the caller must keep that
        // object alive for as long as the job is in use.
        job.Progress = &progress;
        return job;
    };
    const auto tableWordJob = [&window, tableOf, showInformation](const TMedVisibleDocPrintParams &params,
                                                                   IExportProgress &progress) {
        TTableWordJob job;
        job.Table = tableOf(params);
        job.Layout = params.PageLayout;
        job.Report = params.ReportProperties;
        job.ApplicationMediator = &window.Mediator();
        job.ShowMessage = showInformation;
        job.Progress = &progress;
        return job;
    };
    routines.TapeToWordFile = [tapeOf, tapeWordJob, progressOf](const QString &fileName,
                                                               const TMedVisibleDocPrintParams &params) {
        // Tested before the progress dialog is created, so no dialog is built for an export that
        // has nothing to write.
        if (!tapeOf(params))
            return;
        const auto progress = progressOf();
        // The job is a temporary of this statement and progress is a local declared before it, so
        // the job is gone before the dialog it points to is destroyed.
        qvPtWd00::PrintTapeToWordFile(fileName, tapeWordJob(params, *progress));
    };
    routines.TapeToWordActiveDoc = [tapeOf, tapeWordJob, progressOf](const TMedVisibleDocPrintParams &params) {
        if (!tapeOf(params))
            return;
        const auto progress = progressOf();
        qvPtWd00::PrintTapeToActiveWordDocument(tapeWordJob(params, *progress));
    };
    routines.TableToWordFile = [tableOf, tableWordJob, progressOf](const QString &fileName,
                                                                  const TMedVisibleDocPrintParams &params) {
        if (!tableOf(params))
            return;
        const auto progress = progressOf();
        qvTbWd00::PrintTableToWordFile(fileName, tableWordJob(params, *progress));
    };
    routines.TableToWordActiveDoc = [tableOf, tableWordJob, progressOf](const TMedVisibleDocPrintParams &params) {
        // The same order as in the other Word routines: first make sure of the table and its
        // layout, then create the dialog.
        if (!tableOf(params))
            return;
        const auto progress = progressOf();
        qvTbWd00::PrintTableToActiveWordDocument(tableWordJob(params, *progress));
    };
    // A tape is printed and exported with a line being changed as last
    // completed, as its totals count it.
    const auto asCompleted = [tapeOf](auto routine) {
        // One wrapper serves both routine shapes, because the parameters are always the last
        // argument. With params alone the index is 1 - 1 = 0; with a file name and params it is 2
        // - 1 = 1. The tuple holds only references, so params still refers to the caller's object
        // after the tuple is gone.
        return [tapeOf, routine](auto &&...args) {
            const auto &params = std::get<sizeof...(args) - 1>(std::forward_as_tuple(args...));
            // The scope lasts until the routine has returned or thrown, so the whole output is
            // made in one state of the entries.
            const TCompletedEntriesScope completed({tapeOf(params)});
            routine(args...);
        };
    };
    // asCompleted copies the routine it is given, so these lines must follow the assignments
    // above; earlier they would wrap an empty function. A new tape routine needs its own line
    // here. The table routines stay unwrapped.
    routines.PrintTape = asCompleted(routines.PrintTape);
    routines.PreviewTape = asCompleted(routines.PreviewTape);
    routines.TapeToClipboard = asCompleted(routines.TapeToClipboard);
    routines.TapeToHtmlFile = asCompleted(routines.TapeToHtmlFile);
    routines.TapeToWordFile = asCompleted(routines.TapeToWordFile);
    routines.TapeToWordActiveDoc = asCompleted(routines.TapeToWordActiveDoc);
    // The Page Layout window of the current document; the colour dialog's
    // custom colours are the settings'.
    routines.PageLayoutForm = [&window](QWidget &owner) {
        TPageLayoutFormSeams seams;
        // The settings are looked up when the form asks, not when the routine is built. Without
        // settings the colour dialog gets an empty string, and colours to be stored are dropped.
        seams.GetCustomColors = [] {
            const TApplControlData *settings = qxGloObj::ApplControlData();
            return settings ? settings->CustomColors() : QString();
        };
        seams.SetCustomColors = [](const QString &colors) {
            if (TApplControlData *settings = qxGloObj::ApplControlData())
                settings->SetCustomColors(colors);
        };
        seams.HintWindow = [] { return qxGloObj::HintWindow(); };
        // No form, no modal run: a null result simply ends the command.
        if (TfrmPageLayout *form = GetPageLayoutForm(&owner, &window.Mediator(), seams))
            CommonDialogs::ExecuteModal(*form);
    };
    // The current document writes its table.
    routines.TableToTextFile = [&window](const QString &fileName) {
        // The name is a local passed by address, so it has to stay alive until Send returns.
        // ExportTableToTextFile has tested beforehand that this event is handled.
        const TMedString name(fileName);
        window.Messages().Send(QStringLiteral("FileMgr_ExportCurrentTableAsTextFile"), &name);
    };
    return routines;
}
