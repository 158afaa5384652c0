// The circular-link probe a tape asks before a line gets a link command.
// Goals: in a document of 10 tapes of 1,000 lines whose source feeds 1,000
// destinations (100 on each tape), within 5 ms; in a chain of 30 series,
// each holding two destinations of the total above it (2^29 roads from the
// first total to the last), within 1 ms.
#include "BenchLongTape.h"
#include "BenchPages.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "qvLnkMgr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QString Id(int number)
{
    return QStringLiteral("%1").arg(number, 16, 10, QLatin1Char('0'));
}

struct TBenchDocument {
    TBenchDocument()
    {
        qvCalObj::SetProcessMessagesHandler([] {});
        Doc = std::make_unique<TQvFile>(Host, nullptr, 1, QStringLiteral("Untitled(1)"),
                                        std::make_shared<TFixedTextMetrics>());
    }
    TBenchHost Host;
    std::unique_ptr<TQvFile> Doc;
};

// The main tape and nine auxiliary tapes of 1,000 lines (series of ten
// entries, "=" and the total); the main tape's first total feeds two
// entries of each of 50 series on every tape.
struct TWideDocument : TBenchDocument {
    TWideDocument()
    {
        std::vector<TCalculator *> tapes{&Doc->MainTape()};
        for (int i = 0; i < 9; ++i)
            tapes.push_back(Doc->PageSet().FindTapeByName(Doc->PageSet().AddAuxTapePage(QString())));
        for (TCalculator *tape : tapes) {
            if (!tape)
                std::abort();
            BuildLongTape(*tape, 1000);
            // Series k holds rows 12k + 1 to 12k + 12; the main tape's
            // first series is the source's own.
            const int first = tape == tapes.front() ? 1 : 0;
            for (int k = first; k < first + 50; ++k)
                for (int row : {12 * k + 1, 12 * k + 2})
                    tape->Rows().SetLinkId(row, QStringLiteral("AD+") + Id(1));
        }
        Doc->MainTape().Rows().SetLinkId(12, QStringLiteral("AS+") + Id(1));
    }
};

// The main tape: series 0 of one entry and a total that is a source, then
// 29 series of two destinations of the total above and a total that is a
// source.
struct TChainDocument : TBenchDocument {
    static constexpr int Series = 30;
    TChainDocument()
    {
        TCalculator &tape = Doc->MainTape();
        TZor_ExtStringGrid &grid = tape.Grid();
        const int e = tape.Layout().EntriesColumn(), s = tape.Layout().SymbolsColumn();
        grid.SetRowCount(3 + 4 * (Series - 1) + 2);
        int row = 1;
        const auto line = [&](const char *code, const QString &entry, const QString &link) {
            grid.SetCells(e, row, entry);
            grid.SetCells(s, row, QString::fromLatin1(code));
            tape.Rows().SetRowParams(link.isEmpty() ? QString() : QStringLiteral("LID=") + link, row);
            ++row;
        };
        line(" ", QStringLiteral("+1.00"), QString());
        line("=", QStringLiteral("=========="), QString());
        line("T", QStringLiteral("1.00"), QStringLiteral("AS+") + Id(1));
        for (int k = 2; k <= Series; ++k) {
            line(" ", QStringLiteral("+1.00"), QStringLiteral("AD+") + Id(k - 1));
            line(" ", QStringLiteral("+1.00"), QStringLiteral("AD+") + Id(k - 1));
            line("=", QStringLiteral("=========="), QString());
            line("T", QStringLiteral("2.00"), QStringLiteral("AS+") + Id(k));
        }
        line(" ", QString(), QString());
        LastRow = row - 1;
    }
    int LastRow = 0;
};

} // namespace

// A new destination of the source in a later series of the main tape: no
// circle, so every line is explored.
static void BM_CircleProbeIn10TapesOf1000Lines(benchmark::State &state)
{
    TWideDocument bench;
    TLinkManager &links = bench.Doc->LinkManager();
    TCalculator &main = bench.Doc->MainTape();
    const QString command = QStringLiteral("AD+") + Id(1);
    for (auto _ : state)
        if (links.CheckPotentialLink(main, 12 * 60 + 1, command))
            state.SkipWithError("a circle where there is none");
}
BENCHMARK(BM_CircleProbeIn10TapesOf1000Lines)->Unit(benchmark::kMillisecond);

// The last total taken by the tape's last line: no circle.
static void BM_CircleProbeInAChainOf30Series(benchmark::State &state)
{
    TChainDocument bench;
    TLinkManager &links = bench.Doc->LinkManager();
    const QString command = QStringLiteral("AD+") + Id(TChainDocument::Series);
    for (auto _ : state)
        if (links.CheckPotentialLink(bench.Doc->MainTape(), bench.LastRow, command))
            state.SkipWithError("a circle where there is none");
}
BENCHMARK(BM_CircleProbeInAChainOf30Series)->Unit(benchmark::kMicrosecond);

// The same chain with its first line taking the last total: a circle
// through every series.
static void BM_CircleFoundInAChainOf30Series(benchmark::State &state)
{
    TChainDocument bench;
    TLinkManager &links = bench.Doc->LinkManager();
    const QString command = QStringLiteral("AD+") + Id(TChainDocument::Series);
    for (auto _ : state)
        if (!links.CheckPotentialLink(bench.Doc->MainTape(), 1, command))
            state.SkipWithError("no circle found");
}
BENCHMARK(BM_CircleFoundInAChainOf30Series)->Unit(benchmark::kMicrosecond);
