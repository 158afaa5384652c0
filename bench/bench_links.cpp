// A changed link source carried to its destinations: a source on the main
// tape feeding 1,000 destinations spread over 10 tapes of 1,000 lines (100
// on each tape, two in each of 50 series of ten entries). Goals: the values written, every
// destination series recalculated and every Links cell rewritten within
// 50 ms; the link manager's own work beyond the bare recalculation of those
// series (BM_BareRecalcOfDestinationSeries) at most 10 ms; the cleanup
// after a deletion within 5 ms.
#include "BenchLongTape.h"
#include "BenchPages.h"
#include "qvCalObj.h"
#include "qvFilObj.h"
#include "qvLnkMgr.h"
#include "tMultMsg.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

QString Id(int number)
{
    return QStringLiteral("%1").arg(number, 16, 10, QLatin1Char('0'));
}

// The main tape and nine auxiliary tapes of 1,000 lines (series of ten
// entries, "=" and the total), Links columns shown; the main tape's first
// entry feeds the first two entries of 50 series on every tape.
struct TWideDocument {
    TWideDocument()
    {
        qvCalObj::SetProcessMessagesHandler([] {});
        Doc = std::make_unique<TQvFile>(Host, nullptr, 1, QStringLiteral("Untitled(1)"),
                                        std::make_shared<TFixedTextMetrics>());
        Tapes.push_back(&Doc->MainTape());
        for (int i = 0; i < 9; ++i)
            Tapes.push_back(Doc->PageSet().FindTapeByName(Doc->PageSet().AddAuxTapePage(QString())));
        Doc->PageSet().ShowLinks(true);
        for (TCalculator *tape : Tapes) {
            if (!tape)
                std::abort();
            BuildLongTape(*tape, 1000);
            // Series k holds rows 12k + 1 to 12k + 12; the main tape's
            // first series holds the source.
            const int first = tape == Tapes.front() ? 1 : 0;
            for (int k = first; k < first + 50; ++k)
                for (int row : {12 * k + 1, 12 * k + 2})
                    tape->Rows().SetLinkId(row, QStringLiteral("AD+") + Id(1));
            tape->Recalc().RecalculateAllSeries();
        }
        Doc->MainTape().Rows().SetLinkId(1, QStringLiteral("AS+") + Id(1));
        // The series the manager recalculates: each destination's series
        // key as the tapes list it, once.
        TLinkManager &links = Doc->LinkManager();
        links.RebuildMergedLinkList();
        for (int i = 0; i < links.MergedLinks().Count(); ++i) {
            const TMergedLinkInfoListItem &item = *links.MergedLinks().Items(i);
            const std::pair<TCalculator *, int> key(Doc->FindTapeById(item.TapeLetter), item.SeriesKey);
            if (item.Kind == u'D' && std::find(SeriesKeys.begin(), SeriesKeys.end(), key) == SeriesKeys.end())
                SeriesKeys.push_back(key);
        }
        Doc->LinkManager().RefreshAllLinkDestinations();
        Doc->LinkManager().RefreshLinkAnnotations();
        tMultMsg::MultMsgList().Clear();
    }
    ~TWideDocument() { qvCalObj::SetProcessMessagesHandler(nullptr); }

    // The source's entry written anew, as a typed change leaves it.
    void ChangeSource(int round)
    {
        TCalculator &main = Doc->MainTape();
        main.Grid().SetCells(main.Layout().EntriesColumn(), 1,
                             round % 2 ? QStringLiteral("+2.50") : QStringLiteral("-1.50"));
    }

    TBenchHost Host;
    std::unique_ptr<TQvFile> Doc;
    std::vector<TCalculator *> Tapes;
    std::vector<std::pair<TCalculator *, int>> SeriesKeys;
};

} // namespace

// The change worked off: 1,000 values, their series, 1,001 Links cells.
static void BM_SourceFeeding1000Destinations(benchmark::State &state)
{
    TWideDocument bench;
    TLinkManager &links = bench.Doc->LinkManager();
    const QString command = QStringLiteral("AS+") + Id(1);
    int round = 0;
    for (auto _ : state) {
        bench.ChangeSource(++round);
        links.QueueLinkSource(command);
        links.ProcessPendingLinkSources();
        links.RefreshLinkAnnotations();
    }
    tMultMsg::MultMsgList().Clear();
}
BENCHMARK(BM_SourceFeeding1000Destinations)->Unit(benchmark::kMillisecond);

// The same series recalculated, nothing else.
static void BM_BareRecalcOfDestinationSeries(benchmark::State &state)
{
    TWideDocument bench;
    for (auto _ : state)
        for (const auto &[tape, row] : bench.SeriesKeys)
            tape->Recalc().RecalculateSeriesAt(row);
    tMultMsg::MultMsgList().Clear();
}
BENCHMARK(BM_BareRecalcOfDestinationSeries)->Unit(benchmark::kMillisecond);

// Only the Links cells of the document rewritten.
static void BM_LinksTextsOf1000Destinations(benchmark::State &state)
{
    TWideDocument bench;
    for (auto _ : state)
        bench.Doc->LinkManager().RefreshLinkAnnotations();
}
BENCHMARK(BM_LinksTextsOf1000Destinations)->Unit(benchmark::kMillisecond);

// The cleanup that runs after every cut, deletion and paste: a destination
// line's link gone, every link end of the document checked. Goal: 5 ms.
static void BM_ClearBrokenLinksAfterADeletion(benchmark::State &state)
{
    TWideDocument bench;
    TLinkManager &links = bench.Doc->LinkManager();
    TCalculator &aux = *bench.Tapes[1];
    const QString command = QStringLiteral("AD+") + Id(1);
    int series = 0;
    for (auto _ : state) {
        state.PauseTiming();
        aux.Rows().SetLinkId(12 * (series % 50) + 1, command);
        series = (series + 1) % 50;
        aux.Rows().SetLinkId(12 * series + 1, QString());
        state.ResumeTiming();
        links.ClearBrokenLinks();
    }
    tMultMsg::MultMsgList().Clear();
}
BENCHMARK(BM_ClearBrokenLinksAfterADeletion)->Unit(benchmark::kMillisecond);
