// The routines the print and export commands call in the program.
#include "CalcMessages.h"
#include "CalcPrintMenu.h"
#include "Calculat.h"
#include "ShowMessageBox.h"
#include "qxGloTyp_params.h"
#include "qxPrtTap.h"

#include <variant>

TPrintRoutines TCalcPrintMenu::ProgramRoutines(TfrmCalc &window)
{
    TPrintRoutines routines;
    routines.PrintTape = [&window](const TMedVisibleDocPrintParams &params) {
        TTapePrintJob job;
        job.Tape = std::get<TCalculator *>(params.PrintObject);
        job.Layout = params.PageLayout;
        job.Report = params.ReportProperties;
        job.PrefixA = params.UsedAtPrefix;
        job.PrefixB = params.FromLinePrefix;
        job.ApplicationMediator = &window.Mediator();
        job.ShowMessage = [](const QString &text, const QString &caption) {
            ShowMessageBox(text, caption, TMsgButtons::Ok, TMsgIcon::Information);
        };
        qxPrtTap::PrintTape(job);
    };
    // The current document writes its table.
    routines.TableToTextFile = [&window](const QString &fileName) {
        const TMedString name(fileName);
        window.Messages().Send(QStringLiteral("FileMgr_ExportCurrentTableAsTextFile"), &name);
    };
    return routines;
}
