// The document's work at every Enter and at every menu opening.
// - With the copy-to-side lock on, the entry completed at the 200th line
//   of a series copies the series to the side tape, which holds the 199
//   copies before it (about 21,000 lines). Goal: 16 ms per Enter.
// - The Edit menu record and the file state record of a document whose
//   main tape is one series of 10,000 lines. Goal: 5 ms each.
#include "BenchPages.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "qvMsgSto.h"
#include "qxGloTyp_params.h"
#include "qxGloTyp_records.h"


#include <benchmark/benchmark.h>

namespace {

// A series of count "+1.00" entries closed by its total, from the row on;
// the row after it.
int WriteSeries(TCalculator &tape, int row, int count)
{
    TZor_ExtStringGrid &grid = tape.Grid();
    const int e = tape.Layout().EntriesColumn();
    const int s = tape.Layout().SymbolsColumn();
    for (int i = 0; i < count; ++i, ++row) {
        grid.SetCells(e, row, QStringLiteral("+1.00"));
        grid.SetCells(s, row, QStringLiteral(" "));
    }
    grid.SetCells(e, row, QStringLiteral("=========="));
    grid.SetCells(s, row++, QStringLiteral("="));
    grid.SetCells(e, row, QString::number(count) + QStringLiteral(".00"));
    grid.SetCells(s, row, QStringLiteral("T"));
    tape.Rows().SetRowParams(QStringLiteral("SDP=2,TT=DE,TU=D"), row++);
    return row;
}

// Series of 1, 2, ... counts entries each, then the blank last line.
void WriteGrowingSeries(TCalculator &tape, int counts)
{
    int rows = 1;
    for (int count = 1; count <= counts; ++count)
        rows += count + 2;
    tape.Grid().SetRowCount(rows + 1);
    int row = 1;
    for (int count = 1; count <= counts; ++count)
        row = WriteSeries(tape, row, count);
    tape.Recalc().RecalculateAllSeries();
}

void WriteOneSeries(TCalculator &tape, int count)
{
    tape.Grid().SetRowCount(count + 4);
    WriteSeries(tape, 1, count);
    tape.Recalc().RecalculateAllSeries();
}

struct TBenchDocument {
    TBenchDocument()
    {
        qvCalObj::SetProcessMessagesHandler([] {});
        qvCalObj::SetBeepHandler([] {});
        Doc = std::make_unique<TQvFile>(Host, nullptr, 1, QStringLiteral("Untitled(1)"),
                                        std::make_shared<TFixedTextMetrics>());
    }
    TBenchHost Host;
    std::unique_ptr<TQvFile> Doc;
};

} // namespace

static void BM_CopyToSideLockAtTheTwoHundredthEntry(benchmark::State &state)
{
    TBenchDocument bench;
    TQvFile &doc = *bench.Doc;
    doc.PageSet().EnableSideTape(true);
    TCalculator &side = *doc.SideTape();
    TCalculator &main = doc.MainTape();
    WriteGrowingSeries(side, 199);
    side.Focus().MoveFocusQuietly(side.Rows().LastRow());
    side.Recalc().ReselectCurrentSeries();
    WriteOneSeries(main, 200);
    main.Focus().MoveFocusQuietly(200);
    main.Recalc().ReselectCurrentSeries();
    QString refusal;
    if (!main.Menus().CanCopyToSideTape(refusal)) {
        state.SkipWithError(("cannot copy: " + refusal + qvMsgSto::LastBeepMessage()).toStdString().c_str());
        return;
    }
    doc.Side().CopyToSideLock();
    const int rows = side.Grid().RowCount();
    state.counters["side lines"] = rows - 1;
    for (auto _ : state) {
        doc.Side().OnEntryCompleted(main);
        state.PauseTiming();
        const int added = side.Grid().RowCount() - rows;
        if (added <= 0) {
            state.SkipWithError(("nothing copied: " + qvMsgSto::LastBeepMessage()).toStdString().c_str());
            break;
        }
        // Back to the 199 series with the focus on the blank last line, as
        // before the Enter.
        side.DeleteRows(added, rows - 1);
        side.Grid().SetCells(side.Layout().EntriesColumn(), side.Rows().LastRow(), QString());
        side.Focus().MoveFocusQuietly(side.Rows().LastRow());
        side.Recalc().ReselectCurrentSeries();
        main.Focus().MoveFocusQuietly(200);
        main.Recalc().ReselectCurrentSeries();
        if (side.Grid().RowCount() != rows) {
            state.SkipWithError("the side tape was not set back");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyToSideLockAtTheTwoHundredthEntry)->Unit(benchmark::kMillisecond);

static void BM_EditMenuRecordOf10000Lines(benchmark::State &state)
{
    TBenchDocument bench;
    WriteOneSeries(bench.Doc->MainTape(), 10000);
    bench.Doc->MainTape().Focus().MoveToLineNumber(5000);
    for (auto _ : state) {
        TMedFileMgr_EditTapeMenuDecisionInfo info;
        bench.Doc->States().GetEditTapeMenuDecisionInfo(info);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_EditMenuRecordOf10000Lines)->Unit(benchmark::kMillisecond);

static void BM_FileStateRecordOf10000Lines(benchmark::State &state)
{
    TBenchDocument bench;
    WriteOneSeries(bench.Doc->MainTape(), 10000);
    bench.Doc->MainTape().Focus().MoveToLineNumber(5000);
    for (auto _ : state) {
        TFileStateVariables info;
        bench.Doc->States().GetCurrentFileState(info);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_FileStateRecordOf10000Lines)->Unit(benchmark::kMillisecond);
