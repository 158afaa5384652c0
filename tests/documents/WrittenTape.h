// A tape's lines written straight into its grid: line codes, entries, row
// properties and annotations, with nothing typed or recalculated.
#pragma once

#include "qvCalObj.h"

#include <QString>

#include <vector>

struct TLine {
    const char *Code;
    QString Entry;
    const char *Params = "";
    QString Annotation = QString();
};

inline void BuildTape(TCalculator &tape, const std::vector<TLine> &lines)
{
    TZor_ExtStringGrid &grid = tape.Grid();
    tape.Rows().FreeAllRowParams();
    grid.SetRowCount(grid.FixedRows() + static_cast<int>(lines.size()));
    int row = grid.FixedRows();
    for (const TLine &line : lines) {
        grid.SetCells(tape.Layout().EntriesColumn(), row, line.Entry);
        grid.SetCells(tape.Layout().SymbolsColumn(), row, QString::fromUtf8(line.Code));
        tape.Rows().SetRowParams(QString::fromUtf8(line.Params), row);
        if (tape.Layout().IsAnnotationsShown())
            grid.SetCells(tape.Layout().AnnotationsColumn(), row, line.Annotation);
        ++row;
    }
}
