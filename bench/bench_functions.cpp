// The lookups that typing makes on every keystroke, on the program's own
// typed-name list; the statistics over a series, combinations and the
// trigonometric functions in degrees.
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

namespace {

// n values of 16 significant digits close together, as a long series of
// amounts would hold them.
TDoubleArray CloseValues(int n)
{
    TDoubleArray data;
    for (int i = 0; i < n; ++i)
        data.push_back(941875722777705.0L + static_cast<long double>((i * 7919) % 1000) / 10.0L);
    return data;
}

// n amounts of cents spread from 0.01 to about 100000: deviations whose
// squares and fourth powers pass 64 and 128 bits.
TDoubleArray SpreadAmounts(int n)
{
    TDoubleArray data;
    for (int i = 0; i < n; ++i)
        data.push_back(static_cast<long double>((static_cast<long long>(i) * 7919 * 104729) % 10000000 + 1) / 100.0L);
    return data;
}

// One statistical function over the values, as a statistics group calls
// it with floating decimals.
void EvaluateStatistic(benchmark::State &state, const char *name, const char *argument,
                       TDoubleArray (*values)(int) = CloseValues)
{
    const TFunctionBase *function = Registry().TypedNames().FindFunction(QString::fromLatin1(name));
    const TDoubleArray data = values(static_cast<int>(state.range(0)));
    QStringList arguments;
    if (argument)
        arguments << QString::fromLatin1(argument);
    for (auto _ : state) {
        TFunctionParams params;
        params.DecimalPlaces = 99;
        params.StatisticsDecimalPlaces = 99;
        long double value = 0.0L;
        QString text;
        function->EvaluateWithResultText(data, arguments, &params, value, text);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The statistics over a series of 10 and of 1000 values: the mean and the
// moments about it, the standard score, a percentile and a trimmed mean.
static void BM_StatisticAverage(benchmark::State &state)
{
    EvaluateStatistic(state, "Average", nullptr);
}
BENCHMARK(BM_StatisticAverage)->Arg(10)->Arg(1000);

static void BM_StatisticKurtosis(benchmark::State &state)
{
    EvaluateStatistic(state, "Kurtosis", nullptr);
}
BENCHMARK(BM_StatisticKurtosis)->Arg(10)->Arg(1000);

static void BM_StatisticKurtosisSpread(benchmark::State &state)
{
    EvaluateStatistic(state, "Kurtosis", nullptr, SpreadAmounts);
}
BENCHMARK(BM_StatisticKurtosisSpread)->Arg(10)->Arg(1000);

static void BM_StatisticVariance(benchmark::State &state)
{
    EvaluateStatistic(state, "Variance", nullptr);
}
BENCHMARK(BM_StatisticVariance)->Arg(10)->Arg(1000);

static void BM_StatisticVarianceSpread(benchmark::State &state)
{
    EvaluateStatistic(state, "Variance", nullptr, SpreadAmounts);
}
BENCHMARK(BM_StatisticVarianceSpread)->Arg(10)->Arg(1000);

static void BM_StatisticStdDeviationSpread(benchmark::State &state)
{
    EvaluateStatistic(state, "StdDeviation", nullptr, SpreadAmounts);
}
BENCHMARK(BM_StatisticStdDeviationSpread)->Arg(10)->Arg(1000);

static void BM_StatisticZscoreFor(benchmark::State &state)
{
    EvaluateStatistic(state, "ZscoreFor", "941875722777705.3");
}
BENCHMARK(BM_StatisticZscoreFor)->Arg(10)->Arg(1000);

static void BM_StatisticValueAtPercentile(benchmark::State &state)
{
    EvaluateStatistic(state, "ValueAtPercentile", "33.3");
}
BENCHMARK(BM_StatisticValueAtPercentile)->Arg(10)->Arg(1000);

static void BM_StatisticTrimMean(benchmark::State &state)
{
    EvaluateStatistic(state, "TrimMean", "20%");
}
BENCHMARK(BM_StatisticTrimMean)->Arg(10)->Arg(1000);

// Combinations with a result of a few digits and of 3861 digits.
static void BM_Combinations(benchmark::State &state)
{
    const TFunctionBase *function = Registry().TypedNames().FindFunction(QStringLiteral("combinations"));
    const TExtendedArray args = {static_cast<long double>(state.range(0)), static_cast<long double>(state.range(1))};
    TFunctionParams params;
    for (auto _ : state) {
        long double value = 0.0L;
        function->Evaluate(args, &params, value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_Combinations)->Args({52, 5})->Args({13418, 5068})->Unit(benchmark::kMicrosecond);

// An angle in degrees reduced and its ratio formed, and an arc function
// near 1.
static void BM_TrigDegrees(benchmark::State &state)
{
    const TFunctionBase *tangent = Registry().TypedNames().FindFunction(QStringLiteral("tan"));
    const TFunctionBase *arcsec = Registry().TypedNames().FindFunction(QStringLiteral("arcsec"));
    TFunctionParams params;
    params.TrigUnits = 1;
    long double angle = 12345.6789L;
    for (auto _ : state) {
        long double value = 0.0L;
        tangent->Evaluate({angle}, &params, value);
        benchmark::DoNotOptimize(value);
        arcsec->Evaluate({1.0000000001L}, &params, value);
        benchmark::DoNotOptimize(value);
        angle += 1.0L;
    }
}
BENCHMARK(BM_TrigDegrees);
