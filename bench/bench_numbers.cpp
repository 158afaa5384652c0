/*
 * Times the number formatting, number checking and property list helpers, one call in each pass.
 * Results go to DoNotOptimize so that the compiler can't drop the calls. Where the input is a
 * number it changes after each call, which keeps one value's digits from deciding the result, and
 * that small step is timed too; text inputs stay constant.
 */
#include "DigitRecord.h"
#include "MathLib.h"
#include "StringLb.h"
#include "qvGloPrc.h"

#include <benchmark/benchmark.h>

#include <QString>

static void BM_DigitRecordMake(benchmark::State &state)
{
    long double v = 1234.5678L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DigitRecord::Make(v));
        v += 0.01L;
    }
}
BENCHMARK(BM_DigitRecordMake);

// One tape line written under a fixed decimals setting with grouping.
static void BM_FormatNumberFixedGrouped(benchmark::State &state)
{
    // Seven integer digits give the grouping two separators to place.
    long double v = 1234567.891L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qvGloPrc::FormatNumber(2, true, false, v));
        v += 0.37L;
    }
}
BENCHMARK(BM_FormatNumberFixedGrouped);

// Floating decimals with thousandth grouping: the longest path.
static void BM_FormatNumberFloatingBothGroupings(benchmark::State &state)
{
    // A third has no finite decimal form, and adding 1 keeps such a fraction while the integer
    // part grows, so both groupings have digits to work on.
    long double v = 1.0L / 3.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qvGloPrc::FormatNumber(99, true, true, v));
        v += 1.0L;
    }
}
BENCHMARK(BM_FormatNumberFloatingBothGroupings);

static void BM_FloatToSciText(benchmark::State &state)
{
    long double v = 1.23456789e-25L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathLib::FloatToSciText(v));
        // Scaled, not added to: a step like 0.01 would swamp 1e-25 at once. This factor raises the
        // exponent by one only about every 23,000 passes.
        v *= 1.0001L;
    }
}
BENCHMARK(BM_FloatToSciText);

static void BM_IsNumberText(benchmark::State &state)
{
    const QString text = QStringLiteral("-12345.678901");
    for (auto _ : state)
        benchmark::DoNotOptimize(MathLib::IsNumberText(text));
}
BENCHMARK(BM_IsNumberText);

static void BM_SignificantDigitsOfText(benchmark::State &state)
{
    const QString text = QStringLiteral("1.2345678E-3");
    for (auto _ : state)
        benchmark::DoNotOptimize(MathLib::SignificantDigitsOfText(text));
}
BENCHMARK(BM_SignificantDigitsOfText);

static void BM_TruncateToDecimals(benchmark::State &state)
{
    // Steps of 0.001 bring the value to a two-decimal boundary every tenth pass, first at 3.000,
    // where binary rounding error matters most to truncation.
    long double v = 2.999L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qvGloPrc::TruncateToDecimals(2, v));
        v += 0.001L;
    }
}
BENCHMARK(BM_TruncateToDecimals);

// Reading and rewriting a tape line's property list.
static void BM_SetCommaListValue(benchmark::State &state)
{
    // SDP stands second, so the items after it must survive the change, among them one quoted
    // whole because of its space. The list is const, so every pass replaces the same 2 with 4.
    const QString list = QStringLiteral("STYP=e,SDP=2,TT=DE,TU=D,\"LID=a b\",TCID=7");
    for (auto _ : state)
        benchmark::DoNotOptimize(StringLb::SetCommaListValue(QStringLiteral("SDP"), QStringLiteral("4"), list));
}
BENCHMARK(BM_SetCommaListValue);
