// The lookups that typing makes on every keystroke, on the program's own
// typed-name list.
#include "qvEntFun.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

TFunctionRegistry &Registry()
{
    static TFunctionRegistry registry(true);
    return registry;
}

// Every name of the typed-name list, as stored (lower case) or with its
// first letter in capitals, as users often type it.
QStringList TypedNames(bool capitalised)
{
    const TEntryFunctionList &list = Registry().TypedNames();
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        QString name = list.Name(i);
        if (capitalised)
            name[0] = name.at(0).toUpper();
        names.append(name);
    }
    return names;
}

void LookUpEveryName(benchmark::State &state, bool capitalised)
{
    const TEntryFunctionList &list = Registry().TypedNames();
    const QStringList names = TypedNames(capitalised);
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.FindFunction(names.at(i)));
        if (++i == names.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// FindFunction over every name of the typed-name list in turn.
static void BM_FindFunction(benchmark::State &state)
{
    LookUpEveryName(state, false);
}
BENCHMARK(BM_FindFunction);

static void BM_FindFunctionCapitalised(benchmark::State &state)
{
    LookUpEveryName(state, true);
}
BENCHMARK(BM_FindFunctionCapitalised);

// A name that is not listed, and the prefix test of a name being typed.
static void BM_FindFunctionUnknown(benchmark::State &state)
{
    const TEntryFunctionList &list = Registry().TypedNames();
    const QString name = QStringLiteral("roundtox");
    for (auto _ : state)
        benchmark::DoNotOptimize(list.FindFunction(name));
}
BENCHMARK(BM_FindFunctionUnknown);

static void BM_IsNameOrPrefix(benchmark::State &state)
{
    const TEntryFunctionList &list = Registry().TypedNames();
    const QStringList prefixes = {QStringLiteral("r"), QStringLiteral("rou"), QStringLiteral("RoundT"),
                                  QStringLiteral("secadm"), QStringLiteral("xyz")};
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.IsNameOrPrefix(prefixes.at(i)));
        i = (i + 1) % prefixes.size();
    }
}
BENCHMARK(BM_IsNameOrPrefix);

// Building the lists at start-up.
static void BM_BuildRegistry(benchmark::State &state)
{
    for (auto _ : state) {
        TFunctionRegistry registry(true);
        benchmark::DoNotOptimize(registry.TypedNames().Count());
    }
}
BENCHMARK(BM_BuildRegistry)->Unit(benchmark::kMillisecond);
