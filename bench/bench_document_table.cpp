// A document of ten tapes of 1,000 lines, twenty of whose lines feed the
// columns of a 1,000-row by 20-column results table with a total on every
// column. Goals: opening and saving it each within 50 ms more than the same
// document without the table; exporting the table to a text file within
// 50 ms; Copy to Table adding a row, and bringing the table in line with
// the tapes after a line was deleted, each within 2 ms.
#include "BenchLongTape.h"
#include "BenchPages.h"
#include "TableExport.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Columns = 20;
constexpr int Rows = 1000;

struct TBenchTableDocument {
    explicit TBenchTableDocument(bool withTable)
    {
        qvCalObj::SetProcessMessagesHandler([] {});
        Doc = std::make_unique<TQvFile>(Host, nullptr, 1, QStringLiteral("Untitled(1)"),
                                        std::make_shared<TFixedTextMetrics>());
        Doc->PageSet().EnableSideTape(true);
        std::vector<TCalculator *> tapes{&Doc->MainTape(), Doc->SideTape()};
        for (int i = 0; i < 8; ++i)
            tapes.push_back(Doc->PageSet().FindTapeByName(Doc->PageSet().AddAuxTapePage(QString())));
        for (TCalculator *tape : tapes)
            BuildLongTape(*tape, 1000);
        if (withTable)
            BuildTable(tapes);
        Path = Dir.filePath(QStringLiteral("table.tlv"));
        if (!Doc->FileIO().SaveAs(Path))
            std::abort();
    }

    void BuildTable(const std::vector<TCalculator *> &tapes)
    {
        if (Doc->Table().EnableNewTable().isEmpty())
            std::abort();
        TResultsTable &table = *Doc->TableManager().CurrentTable();
        for (int c = 1; c <= Columns; ++c) {
            const QString id = QString::number(c).rightJustified(16, u'0');
            if (!table.Editing().AddColumn(id, c, QStringLiteral("Column %1").arg(c)))
                std::abort();
            // Two lines of each tape feed a column.
            TCalculator &tape = *tapes[static_cast<size_t>((c - 1) / 2)];
            const int row = tape.Rows().RowOfLineNumber(c % 2 ? 1 : 2);
            tape.Rows().SetTableColumnId(row, id);
            tape.Rows().SetTableColumnNumber(row, QString::number(c));
        }
        TZor_ExtStringGrid &grid = table.Grid();
        grid.SetRowCount(Rows + 1);
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Columns; ++c)
                grid.SetCells(c, r, QString::number(r * 10 + c) + QStringLiteral(".25"));
        for (int c = 1; c <= Columns; ++c) {
            grid.SetCol(c);
            table.Totals().SetCurrentColumnTotal(true);
        }
        Doc->TableManager().RelabelAndRefresh();
    }

    TBenchHost Host;
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TQvFile> Doc;
};

void Save(benchmark::State &state, bool withTable)
{
    TBenchTableDocument bench(withTable);
    for (auto _ : state)
        if (!bench.Doc->FileIO().Save())
            state.SkipWithError("save failed");
}

void Open(benchmark::State &state, bool withTable)
{
    TBenchTableDocument bench(withTable);
    for (auto _ : state)
        if (!bench.Doc->FileIO().LoadFromFile(bench.Path))
            state.SkipWithError("open failed");
}

} // namespace

static void BM_SaveTenTapesWithoutTable(benchmark::State &state) { Save(state, false); }
static void BM_SaveTenTapesWithTable(benchmark::State &state) { Save(state, true); }
static void BM_OpenTenTapesWithoutTable(benchmark::State &state) { Open(state, false); }
static void BM_OpenTenTapesWithTable(benchmark::State &state) { Open(state, true); }
BENCHMARK(BM_SaveTenTapesWithoutTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTenTapesWithTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTenTapesWithoutTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTenTapesWithTable)->Unit(benchmark::kMillisecond);

static void BM_ExportTableToTextFile(benchmark::State &state)
{
    TBenchTableDocument bench(true);
    const QString path = bench.Dir.filePath(QStringLiteral("table.txt"));
    for (auto _ : state)
        if (!TableExport::ExportToTextFile(*bench.Doc->TableManager().CurrentTable(), path))
            state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportTableToTextFile)->Unit(benchmark::kMillisecond);

static void BM_CopyToTableAddsARow(benchmark::State &state)
{
    TBenchTableDocument bench(true);
    TResultsTable &table = *bench.Doc->TableManager().CurrentTable();
    for (auto _ : state)
        bench.Doc->Table().CopyToTable();
    state.counters["rows"] = table.GetLastDataRow();
}
// Each run adds a row: the table stays near its 1,000 rows.
BENCHMARK(BM_CopyToTableAddsARow)->Unit(benchmark::kMillisecond)->Iterations(200);

static void BM_SyncWithTapesAfterALineDeletion(benchmark::State &state)
{
    TBenchTableDocument bench(true);
    TCalculator &main = bench.Doc->MainTape();
    for (auto _ : state) {
        state.PauseTiming();
        // A line far from the linked ones at the top.
        main.Focus().MoveToRow(main.Rows().RowOfLineNumber(500));
        main.DeleteLine();
        state.ResumeTiming();
        bench.Doc->TableManager().SyncWithTapes();
    }
}
BENCHMARK(BM_SyncWithTapesAfterALineDeletion)->Unit(benchmark::kMillisecond)->Iterations(200);
