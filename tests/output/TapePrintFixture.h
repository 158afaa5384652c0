// A tape or a results table of a document with its page layout and report
// properties, a printer and the application's answer for the footer's file
// name; the notices are recorded.
#pragma once

#include "FakePrinter.h"
#include "LocaleInfo.h"
#include "MessageBoxRecorder.h"
#include "RecordingCanvas.h"
#include "ShowMessageBox.h"
#include "StMediator.h"
#include "TapeHarness.h"
#include "qvEntFun.h"
#include "qvGloCon.h"
#include "qvPrtrPg.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "qvTblPrt.h"
#include "qvTblTyp.h"
#include "qxPrtTap.h"
#include "tRptProp.h"

#include <gtest/gtest.h>

#include <memory>

// The report of a new document: inches and 1-inch margins.
inline void NewDocumentReport(TZor_ReportProperties &report)
{
    report.SetUnits(TPrintUnits::Inches);
    report.SetLeftMargin(1.0L);
    report.SetRightMargin(1.0L);
    report.SetTopMargin(1.0L);
    report.SetBottomMargin(1.0L);
}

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

    void NewDocumentReport(TZor_ReportProperties &report) { ::NewDocumentReport(report); }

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

// A document's results table with its page layout and report properties
// and the application's answer for the footer's file name; the notices are
// recorded. Data columns "Amount" and "Tax" (column 1 and 2 of the data),
// the line numbers in front and the annotations at the end when asked.
class TTablePrintSetup {
public:
    TTablePrintSetup()
    {
        qvGloCon::SetEntryCharacters();
        Application.AddTyped<TMedParam, TMedString>(QStringLiteral("FileMgr_GetVisibleFileName"),
                                                    [this](const TMedParam *, TMedString *out) { out->Value = FileName; });
    }

    static TFunctionRegistry &Functions()
    {
        static TFunctionRegistry registry(false);
        return registry;
    }

    TTablePrintJob Job(TZor_ReportProperties &report, bool withTable = true)
    {
        TTablePrintJob job;
        job.Table = withTable ? &Table : nullptr;
        job.Layout = &Layout;
        job.Report = &report;
        job.ApplicationMediator = &Application;
        job.ShowMessage = [](const QString &text, const QString &caption) {
            ShowMessageBox(text, caption, TMsgButtons::Ok, TMsgIcon::Information);
        };
        return job;
    }

    // Rows 1 to count, and no more: "r.00" and "-r.50" in the data columns,
    // the row number, and the annotation "note r" when the column is shown.
    void Rows(int count, bool lineNumbers = false, bool annotations = false)
    {
        if (Table.GetDataColumnCount() == 0) {
            EXPECT_TRUE(Table.Editing().AddColumn(QStringLiteral("0000000000000001"), 1, QStringLiteral("Amount")));
            EXPECT_TRUE(Table.Editing().AddColumn(QStringLiteral("0000000000000002"), 2, QStringLiteral("Tax")));
        }
        Table.Editing().ShowLineNumberColumn(lineNumbers);
        Table.Editing().ShowAnnotationColumn(annotations);
        while (Grid.RowCount() < count + 1)
            Table.Editing().AppendRow();
        if (Grid.RowCount() > count + 1)
            Grid.SetRowCount(count + 1);
        for (int r = 1; r <= count; ++r)
            SetRow(r, QStringLiteral("%1.00").arg(r), QStringLiteral("-%1.50").arg(r), QStringLiteral("note %1").arg(r));
    }
    void SetRow(int r, const QString &amount, const QString &tax, const QString &annotation = QString())
    {
        int data = 0;
        for (int c = 1; c < Grid.ColCount(); ++c) {
            if (Table.IsDataColumn(c))
                Grid.SetCells(c, r, data++ == 0 ? amount : tax);
            else if (Table.IsLineNumberColumn(c))
                Grid.SetCells(c, r, QString::number(r));
            else if (Table.IsAnnotationColumn(c))
                Grid.SetCells(c, r, annotation);
        }
    }

    LocaleInfo::TScopedLocale Locale{TLocaleSnapshot::Standard()};
    qvGloCon::TScopedEntryCharacters Chars;
    TScopedFunctionLists Lists{Functions()};
    TZor_ExtStringGrid Grid{std::make_shared<TFixedTextMetrics>(10, 20)};
    TResultsTable Table{Grid};
    TStMediator Document;
    TTapePageLayout Layout{&Document};
    TStMediator Application;
    QString FileName;
    TMessageBoxRecorder Boxes;
};

// A renderer drawing on a recording page of a 600-dpi Letter sheet, text
// 10 pixels a character and 100 a line.
template <class TRenderer> class TRecordedRenderer {
public:
    template <class TJob> void Start(const TJob &job)
    {
        Renderer = std::make_unique<TRenderer>(job);
        bool more = true;
        Renderer->RenderPage(0, Page, more);
        EXPECT_FALSE(more);
    }
    bool Render(int page)
    {
        Canvas.Reset();
        bool more = false;
        Renderer->RenderPage(page, Page, more);
        return more;
    }
    const TCanvasText &Text(const QString &text)
    {
        const TCanvasText *t = Canvas.Find(text);
        EXPECT_NE(t, nullptr) << text.toStdString();
        static const TCanvasText none;
        return t ? *t : none;
    }
    // The horizontal lines drawn, by their y.
    std::vector<int> Rules() const
    {
        std::vector<int> ys;
        for (const auto &line : Canvas.Lines)
            if (line.From.y() == line.To.y())
                ys.push_back(line.From.y());
        return ys;
    }

    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11)};
    PlatformPrinter::TScopedPrinter Scoped{Printer};
    TRecordingCanvas Canvas;
    TQv_PrinterPage Page{Canvas, std::make_shared<TFixedTextMetrics>(10, 100)};
    std::unique_ptr<TRenderer> Renderer;
};
