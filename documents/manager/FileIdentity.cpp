/*
 * Decides whether two names mean one file, asking the file system first and comparing resolved
 * names when it gives no answer.
 */
#include "FileIdentity.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace {

std::filesystem::path PathOf(const QString &name)
{
    return std::filesystem::path(name.toStdU16String());
}

// The folder resolved through its links, and the name part.
std::filesystem::path CanonicalPlace(const QString &name)
{
    const std::filesystem::path path = PathOf(FileIdentity::AbsoluteName(name));
    std::error_code error;
    // Works for folders that do not exist too: the part that exists is resolved, the rest only
    // tidied. On an error the folder is compared as spelled.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(path.parent_path(), error);
    return (error ? path.parent_path() : folder) / path.filename();
}

} // namespace

namespace FileIdentity {

QString AbsoluteName(const QString &fileName)
{
    if (fileName.isEmpty())
        return fileName;
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

bool SameFile(const QString &a, const QString &b)
{
    // An empty name matches nothing, not even another empty one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    std::error_code error;
    const bool bothExist = std::filesystem::exists(PathOf(a), error) && std::filesystem::exists(PathOf(b), error);
    if (bothExist) {
        const bool same = std::filesystem::equivalent(PathOf(a), PathOf(b), error);
        // A failed query is no answer, so the names decide below.
        if (!error)
            return same;
    }
    return CanonicalPlace(a) == CanonicalPlace(b);
}

} // namespace FileIdentity
