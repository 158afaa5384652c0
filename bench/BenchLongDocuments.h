// Document files whose main tapes hold many lines, saved into a folder for
// the benchmarks that open them.
#pragma once

#include "BenchLongTape.h"
#include "BenchPages.h"
#include "qvFilObj.h"

#include <QDir>
#include <QStringList>

#include <cstdlib>
#include <memory>

// One file of `lines` main-tape lines for each name; their paths.
inline QStringList SaveLongDocuments(const QDir &folder, const QStringList &names, int lines)
{
    QStringList paths;
    for (const QString &name : names) {
        TBenchHost host;
        TQvFile doc(host, nullptr, 1, QStringLiteral("Untitled(1)"), std::make_shared<TFixedTextMetrics>());
        BuildLongTape(doc.MainTape(), lines);
        paths << folder.filePath(name);
        if (!doc.FileIO().SaveAs(paths.back()))
            std::abort();
    }
    return paths;
}

// One open series of `lines` entries of 1.125 with `places` decimal places,
// saved as "series.tlv" in the folder; its path.
inline QString SaveLongSeries(const QDir &folder, int lines, int places)
{
    TBenchHost host;
    TQvFile doc(host, nullptr, 1, QStringLiteral("Untitled(1)"), std::make_shared<TFixedTextMetrics>());
    TCalculator &tape = doc.MainTape();
    TZor_ExtStringGrid &grid = tape.Grid();
    grid.SetRowCount(lines + 1);
    const int e = tape.Layout().EntriesColumn(), s = tape.Layout().SymbolsColumn();
    for (int row = 1; row <= lines; ++row) {
        grid.SetCells(e, row, QStringLiteral("+1.125"));
        grid.SetCells(s, row, QStringLiteral(" "));
    }
    tape.Rows().SetRowParams(QStringLiteral("SDP=%1,TT=DE,TU=D").arg(places), lines);
    const QString path = folder.filePath(QStringLiteral("series.tlv"));
    if (!doc.FileIO().SaveAs(path))
        std::abort();
    return path;
}
