/*
 * Finds the platform's special folders. GetSpecialFolderPath asks the installed lookup if there is
 * one, else Qt's locations, and trims what either gives.
 */
#include "ShellLib.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace ShellLib {

namespace {

QString PlatformFolder(TSpecialFolder folder)
{
    switch (folder) {
    case TSpecialFolder::AppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case TSpecialFolder::CommonAppData:
        return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
    case TSpecialFolder::Personal:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case TSpecialFolder::CommonDocuments:
        break;
    }
    return QString();
}

TSpecialFolderLookup &Lookup()
{
    static TSpecialFolderLookup lookup;
    return lookup;
}

} // namespace

QString GetSpecialFolderPath(TSpecialFolder folder)
{
    QString path = Lookup() ? Lookup()(folder) : PlatformFolder(folder);
    // The size test keeps the root "/" whole; without it the root would shrink to the empty text,
    // which stands for no folder.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

TSpecialFolderLookup SetSpecialFolderLookup(TSpecialFolderLookup lookup)
{
    TSpecialFolderLookup previous = std::move(Lookup());
    Lookup() = std::move(lookup);
    // Handing the old lookup back lets TScopedSpecialFolders restore it when its life ends.
    return previous;
}

} // namespace ShellLib
