// SaveFileLib: the one way every file of the program is written. The bytes
// go to a save file that takes the old file's place only when all of them
// were written and flushed: a write the system refuses (a full disk, a
// quota, a file-size limit) leaves the old file byte for byte and gives the
// reason in plain words, a sentence of its own that names no file.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QSaveFile;

namespace SaveFileLib {

// Opens the save file for writing, unbuffered, so that a write the system
// refuses fails at once with the system's reason. Empty on success, else
// the reason.
QString Open(QSaveFile &file);
// Writes the bytes to a save file opened for writing (by Open or not),
// flushes and commits it. Empty on success; else the reason, never empty,
// and the writing is cancelled.
QString Commit(QSaveFile &file, const QByteArray &bytes);
// Opens a save file of the name and commits the bytes to it; empty on
// success, else the reason.
QString Save(const QString &fileName, const QByteArray &bytes);

// Whether this process may write to an absolute path: change the file, or
// make new files in the folder. Asked before a save file is opened and
// again when a save fails, to name the cause.
using TWritableProbe = std::function<bool(const QString &path)>;
// The system's answer: QFileInfo::isWritable.
bool IsWritable(const QString &path);
// Puts the probe every save asks; an empty one puts back the system's.
// Gives the probe it replaced.
TWritableProbe SetWritableProbe(TWritableProbe probe);

} // namespace SaveFileLib
