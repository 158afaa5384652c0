// The settings file. Any bytes as the settings file are loaded, and every
// property lies in its range afterwards; what a save writes, loaded again,
// gives the same properties, written to the same lines. (The tests save
// through the disk; here the round trip stays in memory, for speed.)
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
    TApplControlData first(nullptr, folders);
    {
        QFile file(first.GetIniFileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Fail("the settings file can be written", file.errorString());
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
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
    return 0;
}
