// The main window's memory and side commands on long tapes:
// - Copy Series To Side ("C S") of a series of 10,000 lines. Goal: 100 ms.
// - mem + entry onto a memory tape of 10,000 lines. Goal: 30 ms.
// - One digit typed into the memory line-number box of a memory tape of
//   10,000 lines, the memory tape's focus moving to that line. Goal: 5 ms.
#include "BenchLongTape.h"
#include "BenchPages.h"
#include "BenchWindow.h"
#include "CalcForm.h"
#include "CalcMemoryRecall.h"
#include "Calculat.h"
#include "qvCalObj.h"
#include "qvFilMgr.h"
#include "qvFilObj.h"
#include "qvMsgSto.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Lines = 10000;

// A document with one open series of 10,000 entries on its main tape and
// the side tape, or with a memory tape of 10,000 lines.
enum class TLongPart { Series, Memory, MemoryOnly };

QString SaveDocument(const QDir &folder, TLongPart part)
{
    TBenchHost host;
    TQvFile doc(host, nullptr, 1, QStringLiteral("Untitled(1)"), std::make_shared<TFixedTextMetrics>());
    if (part == TLongPart::Series) {
        doc.PageSet().EnableSideTape(true);
        TCalculator &tape = doc.MainTape();
        TZor_ExtStringGrid &grid = tape.Grid();
        grid.SetRowCount(Lines + 1);
        const int e = tape.Layout().EntriesColumn(), s = tape.Layout().SymbolsColumn();
        // 9,998 entries, "=" and the total: a series may go to the side
        // tape once it has its total.
        for (int row = 1; row <= Lines - 2; ++row) {
            grid.SetCells(e, row, row % 2 ? QStringLiteral("+3.25") : QStringLiteral("-1.50"));
            grid.SetCells(s, row, QStringLiteral(" "));
        }
        grid.SetCells(e, Lines - 1, QStringLiteral("=========="));
        grid.SetCells(s, Lines - 1, QStringLiteral("="));
        grid.SetCells(e, Lines, QStringLiteral("8748.25"));
        grid.SetCells(s, Lines, QStringLiteral("T"));
        tape.Rows().SetRowParams(QStringLiteral("SDP=2,TT=DE,TU=D"), Lines);
    } else {
        doc.PageSet().EnableMemory(true);
        BuildLongTape(*doc.MemoryTape(), Lines);
        // A recall needs an empty entry: the main tape stays empty.
        if (part == TLongPart::Memory)
            BuildLongTape(doc.MainTape(), 20);
    }
    const QString path = folder.filePath(QStringLiteral("long.tlv"));
    if (!doc.FileIO().SaveAs(path))
        std::abort();
    return path;
}

struct TOpenWindow {
    explicit TOpenWindow(TLongPart part) : Path(SaveDocument(QDir(Dir.path()), part))
    {
        Opened = ShowWithDocument(Window, Path);
    }
    TQvFile &Document() { return *Window.Files()->CurrentDocument(); }
    QTemporaryDir Dir;
    QString Path;
    TfrmCalc Window;
    bool Opened = false;
};

} // namespace

static void BM_Window_CopySeriesToSideOf10000Entries(benchmark::State &state)
{
    TOpenWindow open(TLongPart::Series);
    if (!open.Opened) {
        state.SkipWithError("the document did not open");
        return;
    }
    TQvFile &document = open.Document();
    document.MainTape().Focus().MoveToLineNumber(Lines);
    TCalculator &side = *document.SideTape();
    QAction &button = *open.Window.Form().tbtnCopySeriesToSide;
    for (auto _ : state) {
        state.PauseTiming();
        side.ClearTape();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        button.trigger();
    }
    if (side.Rows().LineCount() <= 1)
        state.SkipWithError(("the series was not copied: " + qvMsgSto::LastBeepMessage().toStdString()).c_str());
}
BENCHMARK(BM_Window_CopySeriesToSideOf10000Entries)->Unit(benchmark::kMillisecond);

static void BM_Window_MemPlusEntryOnto10000LineMemory(benchmark::State &state)
{
    TOpenWindow open(TLongPart::Memory);
    if (!open.Opened) {
        state.SkipWithError("the document did not open");
        return;
    }
    TQvFile &document = open.Document();
    document.MainTape().Focus().MoveToLineNumber(5);
    TCalculator &memory = *document.MemoryTape();
    const int before = memory.Rows().LineCount();
    QAction &item = *open.Window.Form().mniMemoryMemPlusEntry;
    for (auto _ : state) {
        item.trigger();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    if (memory.Rows().LineCount() <= before)
        state.SkipWithError("nothing was stored");
}
BENCHMARK(BM_Window_MemPlusEntryOnto10000LineMemory)->Unit(benchmark::kMillisecond);

static void BM_Window_DigitInMemoryLineBoxOf10000Lines(benchmark::State &state)
{
    TOpenWindow open(TLongPart::MemoryOnly);
    if (!open.Opened) {
        state.SkipWithError("the document did not open");
        return;
    }
    TQvFile &document = open.Document();
    open.Window.MemoryRecall().StartMemEntryToEntry();
    QCoreApplication::sendPostedEvents();
    QLineEdit &box = *open.Window.Form().edtMemLineNum;
    TCalculator &memory = *document.MemoryTape();
    if (!box.isVisible() || !document.IsMemoryRecallActive()) {
        state.SkipWithError("the recall did not start");
        return;
    }
    // Far moves: to line 9876, then to line 123.
    bool far = true;
    for (auto _ : state) {
        state.PauseTiming();
        WithoutEvents(box, [&] { box.setText(far ? QStringLiteral("987") : QStringLiteral("12")); });
        box.end(false);
        const int key = far ? Qt::Key_6 : Qt::Key_3;
        const QString text = far ? QStringLiteral("6") : QStringLiteral("3");
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&box, &press);
        state.PauseTiming();
        if (memory.CurrentLineNumber() != (far ? 9876 : 123))
            state.SkipWithError("the memory tape's focus did not move");
        far = !far;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Window_DigitInMemoryLineBoxOf10000Lines)->Unit(benchmark::kMillisecond);
