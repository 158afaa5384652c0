// The function pick list with every name of the any-type list: opening it
// (filled, width fitted, shown and painted), refilling the open list, and
// the re-match each typed key asks for.
#include "PICKLIST.h"
#include "qvEntFun.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace {

const QStringList &AnyTypeNames()
{
    static const QStringList names = [] {
        TFunctionRegistry registry(true);
        QStringList list;
        registry.TypedNames().ListNamesByCategory(0, list);
        return list;
    }();
    return names;
}

// The texts typed, one key at a time, to reach every 25th name, each name
// begun afresh after an empty entry.
QStringList TypedTexts()
{
    QStringList texts;
    const QStringList &names = AnyTypeNames();
    for (qsizetype i = 0; i < names.size(); i += 25) {
        texts.append(QString());
        for (qsizetype length = 1; length <= names.at(i).size(); ++length)
            texts.append(names.at(i).left(length));
    }
    return texts;
}

// The any-type list open and painted beside its owner window.
struct TOpenList {
    TOpenList()
    {
        owner.show();
        list = new TfrmPickList(&owner, AnyTypeNames());
        list->ShowNoActivate();
        list->SetPosition(owner.x() + owner.width(), owner.y(), 400);
        QApplication::processEvents();
    }

    QWidget owner;
    TfrmPickList *list = nullptr; // a child of the owner
};

void BM_OpenAnyTypeList(benchmark::State &state)
{
    QWidget owner;
    owner.show();
    const QStringList &names = AnyTypeNames();
    for (auto _ : state) {
        auto *list = new TfrmPickList(&owner, names);
        list->SetCaption(QStringLiteral("Choose Function"));
        list->ShowNoActivate();
        list->SetPosition(owner.x() + owner.width(), owner.y(), 400);
        list->SelectMatching(QString());
        QApplication::processEvents();
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_OpenAnyTypeList)->Unit(benchmark::kMillisecond);

void BM_RefillOpenList(benchmark::State &state)
{
    TOpenList open;
    for (auto _ : state) {
        open.list->Fill(AnyTypeNames(), QStringLiteral("sq"));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RefillOpenList)->Unit(benchmark::kMillisecond);

void BM_RematchPerKey(benchmark::State &state)
{
    TOpenList open;
    const QStringList texts = TypedTexts();
    qsizetype i = 0;
    for (auto _ : state) {
        open.list->SelectMatching(texts.at(i));
        if (++i == texts.size())
            i = 0;
    }
    state.counters["keys"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_RematchPerKey)->Unit(benchmark::kMicrosecond);

// An emptied entry, then a text past every name: the search walks the whole
// list from the top.
void BM_RematchPastEveryName(benchmark::State &state)
{
    TOpenList open;
    for (auto _ : state) {
        open.list->SelectMatching(QString());
        open.list->SelectMatching(QStringLiteral("zzzz"));
    }
}
BENCHMARK(BM_RematchPastEveryName)->Unit(benchmark::kMicrosecond);

} // namespace
