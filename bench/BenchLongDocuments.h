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
        if (!doc.SaveAs(paths.back()))
            std::abort();
    }
    return paths;
}
