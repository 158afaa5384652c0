/*
 * Collects the paths of files whose names match a wildcard, over several roots or below one
 * folder. FindFilesOnDrives settles which roots to search, joins each with the folder and hands
 * the result to FindFilesInFolder, whose work is done by the recursive SearchFolder. Results
 * gather in the caller's list, which FindFilesOnDrives clears and FindFilesInFolder does not.
 */
#include "FileLib.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace {

// Returns true when the search is to stop.
bool SearchFolder(const QString &path, const QString &pattern, bool recursive, QStringList &list, bool stopAtFirst)
{
    // The path must end in "/", because file and folder names are appended to it directly.
    const QDir dir(path);
    const QStringList files = dir.entryList(QStringList{pattern},
                                            QDir::Files | QDir::Hidden | QDir::System,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        list.append(path + name);
        if (stopAtFirst)
            return true;
    }
    if (!recursive)
        return false;
    // Folder names are not held against the pattern. Leaving out links keeps a link to a parent
    // folder from sending the search round in circles.
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QString &name : folders) {
        if (SearchFolder(path + name + QLatin1Char('/'), pattern, recursive, list, stopAtFirst))
            return true;
    }
    return stopAtFirst && !list.isEmpty();
}

// Gives one "/" at the joint and one at the end, as SearchFolder needs: "/" with "ini" becomes
// "/ini/", and "/mnt/" with an empty folder becomes "/mnt/".
QString JoinRootAndFolder(const QString &root, const QString &folder)
{
    QString base = root;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString rest = folder;
    if (!rest.startsWith(QLatin1Char('/')))
        rest.prepend(QLatin1Char('/'));
    if (!rest.endsWith(QLatin1Char('/')))
        rest.append(QLatin1Char('/'));
    return base + rest;
}

} // namespace

namespace FileLib {

QStringList FixedDriveRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly())
            roots.append(volume.rootPath());
    std::sort(roots.begin(), roots.end());
    // A root listed by two mounts would otherwise be searched twice and its files reported twice.
    roots.removeDuplicates();
    return roots;
}

void FindFilesOnDrives(const QStringList &roots, const QString &folder, const QString &pattern, QStringList &list,
                       bool stopAtFirst, bool recursive)
{
    list.clear();
    if (pattern.isEmpty())
        return;
    // The word "all" has this meaning only when it stands alone; beside other roots it is searched
    // as a path.
    const bool all = roots.isEmpty() || (roots.size() == 1 && roots.front().compare(QLatin1String("all"),
                                                                                    Qt::CaseInsensitive) == 0);
    const QStringList searched = all ? FixedDriveRoots() : roots;
    for (const QString &root : searched) {
        FindFilesInFolder(JoinRootAndFolder(root, folder), pattern, recursive, list, stopAtFirst);
        // The list was cleared above, so an entry here is a find of this call and the remaining
        // roots can be skipped.
        if (stopAtFirst && !list.isEmpty())
            return;
    }
}

void FindFilesInFolder(const QString &path, const QString &pattern, bool recursive, QStringList &list,
                       bool stopAtFirst)
{
    if (!pattern.isEmpty())
        SearchFolder(path, pattern, recursive, list, stopAtFirst);
}

} // namespace FileLib
