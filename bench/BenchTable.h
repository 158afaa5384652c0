// A results table of 1,000 data rows and 20 data columns of decimal numbers
// on a grid with fixed text metrics, with the standard separators and the
// program's function lists, for the table's benchmarks.
#pragma once

#include "LocaleInfo.h"
#include "qvEntFun.h"
#include "qvGloCon.h"
#include "qvTblTyp.h"

#include <memory>

struct TBenchTable {
    static constexpr int Rows = 1000;
    static constexpr int Columns = 20;

    TBenchTable() : Grid(std::make_shared<TFixedTextMetrics>()), Table(Grid)
    {
        qvGloCon::SetEntryCharacters();
        for (int c = 1; c <= Columns; ++c)
            Table.Editing().AddColumn(QString::number(c).rightJustified(16, u'0'), c,
                                      QStringLiteral("Column %1").arg(c));
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Columns; ++c)
                Table.Editing().SetCellFromEntry(c, r, Value(r, c));
    }
    // Values of up to six integer digits and two decimals, some negative.
    static QString Value(int r, int c)
    {
        const int whole = (r * 7919 + c * 104729) % 1000000;
        return QStringLiteral("%1%2.%3").arg(r % 5 == 0 ? "-" : "").arg(whole).arg((r + c) % 100, 2, 10, QChar(u'0'));
    }

    static TFunctionRegistry &Functions()
    {
        static TFunctionRegistry registry(false);
        return registry;
    }

    LocaleInfo::TScopedLocale Locale{TLocaleSnapshot::Standard()};
    qvGloCon::TScopedEntryCharacters Chars;
    TScopedFunctionLists Lists{Functions()};
    TZor_ExtStringGrid Grid;
    TResultsTable Table;
};
