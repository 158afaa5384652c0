// The notice after a file was read whose tapes hold entries that could not
// be read as entries: which lines of which tape, so that the totals are not
// trusted blindly.
#pragma once

#include <QString>

#include <vector>

struct TUnreadEntries {
    QString Tape;           // the tape's name as its page tab shows it
    std::vector<int> Lines; // line numbers, from the top
};

namespace UnreadEntriesNotice {

// The most line numbers named for one tape; the rest are counted.
constexpr int MaxNamedLines = 10;

// The notice for the file (its name without the folder); empty when no tape
// has such a line.
QString Text(const QString &fileName, const std::vector<TUnreadEntries> &tapes);

} // namespace UnreadEntriesNotice
