// The main window's function pick list with every function name: opening
// it on the focused tape cell (the document asked, the names gathered, the
// list made, shown, placed and handed to the tape) and closing it again,
// and asking again while it is open (the names replaced). Goal: 30 ms for
// the opening.
#include "CalcFunctionPickList.h"
#include "Calculat.h"
#include "PICKLIST.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr quint32 AnyType = 0;
constexpr quint32 RoundTruncate = 16;

struct TBenchWindow {
    TBenchWindow()
    {
        window.show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    TCalcFunctionPickList &Picker() { return window.FunctionPickList(); }
    // The closed lists go, untimed.
    void FreeClosedLists(benchmark::State &state)
    {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }

    TfrmCalc window;
};

} // namespace

static void BM_Window_OpenAndCloseTheAnyTypeFunctionPickList(benchmark::State &state)
{
    TBenchWindow bench;
    for (auto _ : state) {
        bench.Picker().ShowFunctionPickList(AnyType, 1);
        if (!bench.Picker().PickList()) {
            state.SkipWithError("the list did not open");
            break;
        }
        bench.Picker().CloseFunctionPickList();
        bench.FreeClosedLists(state);
    }
}
BENCHMARK(BM_Window_OpenAndCloseTheAnyTypeFunctionPickList)->Unit(benchmark::kMillisecond);

static void BM_Window_AskAgainWhileTheFunctionPickListIsOpen(benchmark::State &state)
{
    TBenchWindow bench;
    bench.Picker().ShowFunctionPickList(RoundTruncate, 0);
    TfrmPickList *list = bench.Picker().PickList();
    bool any = false;
    for (auto _ : state) {
        any = !any;
        bench.Picker().ShowFunctionPickList(any ? AnyType : RoundTruncate, any ? 1 : 0);
    }
    if (!list || bench.Picker().PickList() != list)
        state.SkipWithError("the open list expected");
    bench.Picker().CloseFunctionPickList();
}
BENCHMARK(BM_Window_AskAgainWhileTheFunctionPickListIsOpen)->Unit(benchmark::kMillisecond);
