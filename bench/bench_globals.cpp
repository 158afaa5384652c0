// Creating and freeing the global objects, as the main window does when it is
// created and destroyed. Goal: within 40 ms together (building the function
// registry is most of it).
#include "LocaleInfo.h"
#include "ShellLib.h"
#include "StMediator.h"
#include "qxGloObj.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_CreateAndFreeGlobalObjects(benchmark::State &state)
{
    QTemporaryDir dir;
    ShellLib::TScopedSpecialFolders folders([&dir](ShellLib::TSpecialFolder folder) {
        return folder == ShellLib::TSpecialFolder::AppData    ? dir.filePath(QStringLiteral("config"))
               : folder == ShellLib::TSpecialFolder::Personal ? dir.filePath(QStringLiteral("documents"))
                                                              : QString();
    });
    TStMediator mediator;
    for (auto _ : state) {
        qxGloObj::CreateGlobalObjects(&mediator);
        qxGloObj::FreeGlobalObjects();
    }
}
BENCHMARK(BM_CreateAndFreeGlobalObjects)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    LocaleInfo::SetLocale(TLocaleSnapshot::FromQLocale(QLocale::system()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
