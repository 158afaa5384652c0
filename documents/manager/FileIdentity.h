// Whether two names lead to one file: names are made absolute and clean
// when a document takes them, and compared by the file they name.
#pragma once

#include <QString>

namespace FileIdentity {

// The name absolute (against the working folder) with "." and ".."
// resolved; links are kept as spelled. An empty name stays empty.
QString AbsoluteName(const QString &fileName);

// Both name one file: the file system says so for files that exist
// (hard and symbolic links included); otherwise the canonical folder and
// the name part must be equal. Letter case counts unless the file system
// says the two are one file.
bool SameFile(const QString &a, const QString &b);

} // namespace FileIdentity
