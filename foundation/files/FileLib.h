// FileLib: a search for files matching a name pattern in a folder below
// one or more roots, optionally in its subfolders.
#pragma once

#include <QString>
#include <QStringList>

namespace FileLib {

// The root folders of the local, writable volumes, in path order: what the
// fixed drives are on other systems.
QStringList FixedDriveRoots();

// Clears list, then searches folder below each root in turn (an empty
// roots list, or the single word "all" in any case, means every fixed
// drive root). Folder gets a leading "/" when it lacks one; empty means the
// root itself. Pattern is a wildcard pattern ("*.ini", "quorvnel.ini")
// compared without regard to case; an empty pattern finds nothing. With
// stopAtFirst the search ends at the first file found.
void FindFilesOnDrives(const QStringList &roots, const QString &folder, const QString &pattern, QStringList &list,
                       bool stopAtFirst, bool recursive);

// Adds to list every file of path (a folder ending in "/") that matches
// pattern, then, when recursive, searches each subfolder the same way.
// Symbolic links to folders are not followed.
void FindFilesInFolder(const QString &path, const QString &pattern, bool recursive, QStringList &list,
                       bool stopAtFirst);

} // namespace FileLib
