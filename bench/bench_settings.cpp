// Loading and saving the settings file with every key and the largest
// lists: 35 recently used files, 100 recently selected functions and 835
// often used functions. Goal: each within 5 ms. The save goes through a save
// file that is synced to the disk and renamed; most of its time is the
// disk's.
#include "IniFile.h"
#include "ShowMessageBox.h"
#include "qvAplCtl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TBenchSettings {
    TBenchSettings()
    {
        Folders.UserConfig = Dir.filePath(QStringLiteral("config"));
        Folders.UserDocuments = Dir.filePath(QStringLiteral("documents"));
        m_previousBox = SetMessageBoxHandler([this](const TMessageBoxRequest &) {
            Failed = true;
            return TMsgResult::Ok;
        });
        Settings = std::make_unique<TApplControlData>(nullptr, Folders);
        Settings->LoadSettings();
        Settings->SetMaxMruFiles(35);
        Settings->SetMaxRecentlySelectedFunctions(100);
        for (int i = 1; i <= 35; ++i) {
            const QString name = Folders.UserDocuments + QStringLiteral("/TallivorneFiles/tape%1.tlv").arg(i);
            QFile file(name);
            file.open(QIODevice::WriteOnly);
            Settings->AddMruFile(name);
        }
        QStringList often;
        for (int i = 1; i <= 835; ++i) {
            often.append(QStringLiteral("function%1").arg(i));
            if (i <= 100)
                Settings->AddRecentlySelectedFunction(often.last());
        }
        Settings->SetOftenUsedFunctions(often);
        Settings->SaveSettings();
    }
    ~TBenchSettings() { SetMessageBoxHandler(std::move(m_previousBox)); }
    QTemporaryDir Dir;
    TShellFolderPaths Folders;
    std::unique_ptr<TApplControlData> Settings;
    bool Failed = false;

private:
    TMessageBoxHandler m_previousBox;
};

} // namespace

static void BM_SaveSettings(benchmark::State &state)
{
    TBenchSettings bench;
    for (auto _ : state)
        bench.Settings->SaveSettings();
    if (bench.Failed)
        state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

// The save without the disk: the file read afresh, every key written into
// it, its bytes built.
static void BM_BuildSettingsFile(benchmark::State &state)
{
    TBenchSettings bench;
    for (auto _ : state) {
        TZor_IniFile ini;
        ini.LoadFromFile(bench.Settings->GetIniFileName(), TApplControlData::MaxFileBytes);
        bench.Settings->WriteTo(ini);
        benchmark::DoNotOptimize(ini.ToBytes());
    }
}
BENCHMARK(BM_BuildSettingsFile)->Unit(benchmark::kMillisecond);

static void BM_LoadSettings(benchmark::State &state)
{
    TBenchSettings bench;
    for (auto _ : state) {
        bench.Settings->LoadSettings();
        if (bench.Settings->MruFiles().size() != 35 || bench.Settings->OftenUsedFunctions().size() != 835)
            state.SkipWithError("lists not read");
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMillisecond);
