// Entry cells parsed as a tape does for every line while it recalculates.
#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "qvGloPrc_entry.h"
#include "qxGloTyp_functions.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace {

// A typed-name list of the size the program builds: 2000 names.
struct TNames {
    // Sets the locale and the entry characters as well as filling the lists, so Names() has to run
    // before anything that depends on them. The benchmarks below therefore call it before
    // OperatorChars().
    TNames()
    {
        LocaleInfo::SetLocale(TLocaleSnapshot::Standard());
        qvGloCon::SetEntryCharacters();
        for (const char *name : {"sqrt", "Round", "sin", "sinh", "AsFraction"}) {
            const QString canonical = QString::fromLatin1(name);
            auto function = std::make_unique<TFunctionBase>(canonical);
            function->ArgumentCount = 1;
            // List takes the plain pointer first, because the move into Master on the next line
            // leaves function null.
            List.AddFunction(canonical, function.get());
            Master.AddFunction(canonical, std::move(function));
        }
        // With the five names above this makes 2000; i = 3 gives "Unit3To21".
        for (int i = 0; i < 1995; ++i) {
            const QString name = QStringLiteral("Unit%1To%2").arg(i).arg(i * 7);
            auto function = std::make_unique<TFunctionBase>(name);
            List.AddFunction(name, function.get());
            Master.AddFunction(name, std::move(function));
        }
    }
    // Master receives the owning pointers and is declared first, so it is destroyed last and
    // List's plain pointers do not outlive it.
    TEntryFunctionMasterList Master;
    TEntryFunctionList List;
};

TNames &Names()
{
    // Built at the first call and then kept, so the cost of filling 2000 names stays outside the
    // timed loops.
    static TNames names;
    return names;
}

const QStringList &TapeEntries()
{
    static const QStringList entries = {
        QStringLiteral("1234.56"), QStringLiteral("-12.5"),   QStringLiteral("X2"),
        QStringLiteral("\u00F73"),   QStringLiteral("1,234,567.89"), QStringLiteral("3 1/2"),
        QStringLiteral("P2"),      QStringLiteral("0.07"),    QStringLiteral("-1:30"),
        QStringLiteral("sqrt 16"),
    };
    return entries;
}

} // namespace

// A tape of mostly plain numbers, one function entry in ten.
static void BM_EntryContentsTapeLine(benchmark::State &state)
{
    const TEntryFunctionList &list = Names().List;
    const QString ops = qvGloCon::OperatorChars();
    const QStringList &entries = TapeEntries();
    qsizetype i = 0;
    for (auto _ : state) {
        // A new entry object in each pass keeps its construction in the measured time and lets
        // nothing carry over from the previous text.
        TEntryContents entry(entries.at(i), &list, ops);
        QString number;
        entry.GetNumberText(number);
        benchmark::DoNotOptimize(number);
        // Walks the ten entries in turn and wraps from 9 to 0, so the reported time is an average
        // over the mix.
        i = (i + 1) % entries.size();
    }
}
BENCHMARK(BM_EntryContentsTapeLine);

static void BM_EntryContentsFunction(benchmark::State &state)
{
    const TEntryFunctionList &list = Names().List;
    const QString ops = qvGloCon::OperatorChars();
    // The name stands between two other parts, and "Round" is one of the five names registered
    // with an argument count.
    const QString text = QStringLiteral("X Round 2");
    for (auto _ : state) {
        TEntryContents entry(text, &list, ops);
        benchmark::DoNotOptimize(entry.Function());
    }
}
BENCHMARK(BM_EntryContentsFunction);

// A linked value arriving at a plain entry.
static void BM_EntryContentsReplaceOperand(benchmark::State &state)
{
    const TEntryFunctionList &list = Names().List;
    const QString ops = qvGloCon::OperatorChars();
    const QString text = QStringLiteral("X-5");
    const QString operand = QStringLiteral("1234.5");
    for (auto _ : state) {
        // Every replacement starts again from "X-5", never from the result of an earlier pass.
        TEntryContents entry(text, &list, ops);
        QString result;
        entry.ReplaceOperand(operand, result);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_EntryContentsReplaceOperand);

static void BM_EntryHasFunctionName(benchmark::State &state)
{
    // Called only for its effect: the list is not passed on here, but the locale and entry
    // characters must be set.
    Names();
    const QString text = QStringLiteral("$1,234.56-");
    for (auto _ : state)
        benchmark::DoNotOptimize(qvGloPrc::EntryHasFunctionName(text));
}
BENCHMARK(BM_EntryHasFunctionName);
