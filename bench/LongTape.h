// The long tape the print and export benchmarks share: 10,000 grid rows
// with entries, running totals, line numbers, a zero total every tenth line
// and an annotation every third, answering the document's main-tape query.
#pragma once

#include "PlatformPrinter.h"
#include "StMediator.h"
#include "qvCalObj.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "tExtGrid.h"
#include "tRptProp.h"

#include <QString>

#include <memory>

class TBenchLongTape {
public:
    static constexpr int Lines = 10000;

    // Rows 1 to filledRows are filled; the annotation holds "%1" for the
    // row number.
    TBenchLongTape(int filledRows, const QString &annotation)
    {
        Calc = std::make_unique<TCalculator>(Grid, &Mediator);
        TTapeLayout &layout = Calc->Layout();
        layout.PlaceColumnKind(TTapeColumn::RunningTotal, true);
        layout.PlaceColumnKind(TTapeColumn::Annotations, true);
        layout.PlaceColumnKind(TTapeColumn::LineNumbers, true);
        Grid.SetRowCount(Lines + 1);
        int lineColumn = -1;
        layout.GetColumnOfKind(TTapeColumn::LineNumbers, lineColumn);
        for (int row = 1; row <= filledRows; ++row) {
            const bool total = row % 10 == 0;
            Grid.SetCells(layout.SymbolsColumn(), row, total ? QStringLiteral("Z") : QStringLiteral(" "));
            Grid.SetCells(layout.EntriesColumn(), row, QStringLiteral("+%1.25").arg(row % 977));
            Grid.SetCells(layout.RunningTotalColumn(), row, QStringLiteral("%1.50").arg(row * 3));
            if (lineColumn >= 0)
                Grid.SetCells(lineColumn, row, QString::number(row));
            if (row % 3 == 0)
                Grid.SetCells(layout.AnnotationsColumn(), row, annotation.arg(row));
        }
        Document.AddTyped<TMedParam, TMedObjectReference>(
            QStringLiteral("FileObj_GetMainTapeCalcObject"),
            [this](const TMedParam *, TMedObjectReference *out) { out->Set<TCalculator>(Calc.get()); });
    }

    TZor_ExtStringGrid Grid;
    TStMediator Mediator;
    std::unique_ptr<TCalculator> Calc;
    TStMediator Document;
    TTapePageLayout Layout{&Document};
};

// The virtual PDF printer as the current printer, for as long as it lives.
struct TBenchVirtualPrinter {
    std::unique_ptr<TQtPlatformPrinter> Virtual = TQtPlatformPrinter::Virtual();
    PlatformPrinter::TScopedPrinter Scoped{*Virtual};
};

// The printed look of the print benchmarks: horizontal rules, 1-inch
// margins, DejaVu Sans.
inline void SetUpPrintedLook(TTapePageLayout &layout, TZor_ReportProperties &report)
{
    layout.SetShowHorzLines(true);
    report.SetUnits(TPrintUnits::Inches);
    for (auto set : {&TZor_ReportProperties::SetLeftMargin, &TZor_ReportProperties::SetRightMargin,
                     &TZor_ReportProperties::SetTopMargin, &TZor_ReportProperties::SetBottomMargin})
        (report.*set)(1.0L);
    report.Font().setFamily(QStringLiteral("DejaVu Sans"));
}
