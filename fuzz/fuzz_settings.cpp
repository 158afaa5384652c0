// The settings file. Any bytes as the settings file are loaded, and every
// property lies in its range afterwards; what a save writes, loaded again,
// gives the same properties, written to the same lines; and a second round
// of loading and saving the file gives the same bytes as the first. (The
// tests save through the disk; here the saves stay in memory, for speed.)
#include "FuzzSupport.h"

#include "SettingsRanges.h"

#include "IniFile.h"
#include "qvAplCtl.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Fuzz;

namespace {

TShellFolderPaths Folders()
{
    TShellFolderPaths folders;
    folders.UserConfig = Folder().filePath(QStringLiteral("config"));
    folders.UserDocuments = Folder().filePath(QStringLiteral("documents"));
    folders.SharedData = Folder().filePath(QStringLiteral("share"));
    return folders;
}

// Every stored property, as a save writes them.
QByteArray Written(TApplControlData &settings)
{
    TZor_IniFile ini;
    ini.Clear();
    settings.WriteTo(ini);
    return ini.ToBytes();
}

// The file's bytes after a save of the settings, which writes them over the
// file as it reads it afresh.
QByteArray SavedOver(TApplControlData &settings, const QByteArray &file)
{
    TZor_IniFile ini;
    ini.LoadFromBytes(file);
    settings.WriteTo(ini);
    return ini.ToBytes();
}

void WriteSettingsFile(const TApplControlData &settings, const QByteArray &bytes)
{
    QFile file(settings.GetIniFileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("the settings file can be written", file.errorString());
    file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartGuiApplication((*argv)[0]);
    QStandardPaths::setTestModeEnabled(true);
    if (!Folder().isValid())
        Fail("a folder for the files", Folder().errorString());
    QDir().mkpath(Folders().UserConfig + QStringLiteral("/Wendlecroft/Tallivorne"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TShellFolderPaths folders = Folders();
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TApplControlData first(nullptr, folders);
    WriteSettingsFile(first, input);
    first.LoadSettings();
    const QString fault = SettingsRangeFault(first);
    Check(fault.isEmpty(), "every property lies in its range after loading", fault);

    // Saved (as a save writes the file, without the disk) and loaded again.
    TZor_IniFile saved;
    saved.Clear();
    first.WriteTo(saved);
    TZor_IniFile reread;
    reread.LoadFromBytes(saved.ToBytes());
    TApplControlData second(nullptr, folders);
    second.ReadFrom(reread);
    const QString secondFault = SettingsRangeFault(second);
    Check(secondFault.isEmpty(), "every property lies in its range after loading a save", secondFault);
    const QByteArray before = Written(first);
    const QByteArray after = Written(second);
    Check(before == after, "saving and loading again gives the same properties",
          QString::fromUtf8(before) + QStringLiteral("\n--- read back as ---\n") + QString::fromUtf8(after));

    // The file as the first save leaves it, loaded and saved once more.
    const QByteArray firstSave = SavedOver(first, input);
    TApplControlData third(nullptr, folders);
    WriteSettingsFile(third, firstSave);
    third.LoadSettings();
    const QByteArray secondSave = SavedOver(third, firstSave);
    Check(firstSave == secondSave, "a second load and save of the file gives the same bytes",
          QString::fromUtf8(firstSave) + QStringLiteral("\n--- saved again as ---\n") +
              QString::fromUtf8(secondSave));
    return 0;
}
