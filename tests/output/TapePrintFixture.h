// A tape of a document with its page layout and report properties, a
// printer and the application's answer for the footer's file name; the
// notices are recorded.
#pragma once

#include "FakePrinter.h"
#include "MessageBoxRecorder.h"
#include "RecordingCanvas.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "TapeHarness.h"
#include "qvPrtrPg.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "qxPrtTap.h"
#include "tRptProp.h"

#include <gtest/gtest.h>

#include <memory>

class TTapePrintSetup {
public:
    TTapePrintSetup()
    {
        Document.AddTyped<TMedParam, TMedObjectReference>(
            QStringLiteral("FileObj_GetMainTapeCalcObject"),
            [this](const TMedParam *, TMedObjectReference *out) { out->Set<TCalculator>(Tape.Calc.get()); });
        Application.AddTyped<TMedParam, TMedString>(QStringLiteral("FileMgr_GetVisibleFileName"),
                                                    [this](const TMedParam *, TMedString *out) { out->Value = FileName; });
        Tape->SetTapeName(QStringLiteral("Tape"));
    }

    // The report of a new document: inches and 1-inch margins.
    void NewDocumentReport(TZor_ReportProperties &report)
    {
        report.SetUnits(TPrintUnits::Inches);
        report.SetLeftMargin(1.0L);
        report.SetRightMargin(1.0L);
        report.SetTopMargin(1.0L);
        report.SetBottomMargin(1.0L);
    }

    TTapePrintJob Job(TZor_ReportProperties &report)
    {
        TTapePrintJob job;
        job.Tape = Tape.Calc.get();
        job.Layout = &Layout;
        job.Report = &report;
        job.PrefixA = QStringLiteral("Used at line ");
        job.PrefixB = QStringLiteral("From line ");
        job.ApplicationMediator = &Application;
        job.ShowMessage = [](const QString &text, const QString &caption) {
            ShowMessageBox(text, caption, TMsgButtons::Ok, TMsgIcon::Information);
        };
        return job;
    }

    // The lines and the blank line that ends every tape.
    void Build(std::vector<TTapeLine> lines)
    {
        lines.emplace_back(QString(), QString());
        Tape.Build(lines);
    }
    // Lines "1.00" to "n.00" of one series.
    void Lines(int count)
    {
        std::vector<TTapeLine> lines;
        for (int i = 1; i <= count; ++i)
            lines.emplace_back(QStringLiteral(" "), QStringLiteral("+%1.00").arg(i));
        Build(std::move(lines));
    }

    TTestTape Tape{std::make_shared<TFixedTextMetrics>(10, 20)};
    TStMediator Document;
    TTapePageLayout Layout{&Document};
    TStMediator Application;
    QString FileName;
    TMessageBoxRecorder Boxes;
};
