// A long main tape written straight into its grid for the document
// benchmarks: series of ten entries, each closed by "=" and its total.
#pragma once

#include "qvCalObj.h"

// 10,000 lines: 769 series of ten entries, "=" and total, then a blank line.
inline void BuildLongTape(TCalculator &tape, int lines)
{
    TZor_ExtStringGrid &grid = tape.Grid();
    grid.SetRowCount(lines + 1);
    const int e = tape.Layout().EntriesColumn(), s = tape.Layout().SymbolsColumn();
    int row = 1;
    while (row + 12 <= lines) {
        for (int i = 0; i < 10; ++i, ++row) {
            grid.SetCells(e, row, i % 2 ? QStringLiteral("+3.25") : QStringLiteral("-1.50"));
            grid.SetCells(s, row, QStringLiteral(" "));
        }
        grid.SetCells(e, row, QStringLiteral("=========="));
        grid.SetCells(s, row++, QStringLiteral("="));
        grid.SetCells(e, row, QStringLiteral("8.75"));
        grid.SetCells(s, row, QStringLiteral("T"));
        tape.Rows().SetRowParams(QStringLiteral("SDP=2,TT=DE,TU=D"), row++);
    }
    for (; row <= lines; ++row) {
        grid.SetCells(e, row, QStringLiteral("+1.00"));
        grid.SetCells(s, row, QStringLiteral(" "));
    }
}
