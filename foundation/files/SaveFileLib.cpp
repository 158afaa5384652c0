#include "SaveFileLib.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

SaveFileLib::TWritableProbe &Probe()
{
    static SaveFileLib::TWritableProbe probe;
    return probe;
}

bool Writable(const QString &path)
{
    const SaveFileLib::TWritableProbe &probe = Probe();
    return probe ? probe(path) : SaveFileLib::IsWritable(path);
}

// The file a save replaces: the end of a chain of links, where the save
// file puts its new file.
QFileInfo FinalFile(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info;
}

// Why the file may not be saved when the file or its folder is closed to
// this process; empty when neither is.
QString Refusal(const QString &fileName)
{
    const QFileInfo file = FinalFile(fileName);
    if (file.isDir())
        return QStringLiteral("It is a folder.");
    if (file.exists() && !Writable(file.absoluteFilePath()))
        return QStringLiteral("It is read-only.");
    // The new file is made beside the old one and then takes its place: a
    // folder that takes no new files refuses the save of a file that may
    // itself be changed.
    const QFileInfo folder(file.absolutePath());
    if (folder.isDir() && !Writable(folder.absoluteFilePath()))
        return QStringLiteral("Its folder does not allow files to be saved in it.");
    return {};
}

// The system's reason as a sentence.
QString SystemReason(const QSaveFile &file)
{
    QString reason = file.errorString().trimmed();
    if (reason.isEmpty())
        reason = QStringLiteral("Unknown error");
    reason[0] = reason[0].toUpper();
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return reason;
}

// A save file that could not be made or put in place: a file or folder
// closed to this process, else the system's reason.
QString Failure(const QSaveFile &file)
{
    const QString refused = Refusal(file.fileName());
    return refused.isEmpty() ? SystemReason(file) : refused;
}

} // namespace

QString SaveFileLib::Open(QSaveFile &file)
{
    // Asked before opening: the save file itself asks only about the old
    // file, and in its own words.
    if (const QString refused = Refusal(file.fileName()); !refused.isEmpty())
        return refused;
    // Through the device's buffer a cut write is seen only by the flush,
    // which loses the system's reason.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ? QString() : Failure(file);
}

QString SaveFileLib::Commit(QSaveFile &file, const QByteArray &bytes)
{
    // A short write is no error to the device: write on until the system
    // refuses, so that its message is the one reported.
    bool failed = false;
    qsizetype done = 0;
    while (!failed && done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        failed = n <= 0;
        done += failed ? 0 : n;
    }
    // A buffered device is flushed here: the commit does not always see a
    // failed flush of the last buffered bytes, and would put a cut or empty
    // file in place of the old one.
    failed = failed || !file.flush() || file.error() != QFileDevice::NoError;
    if (failed) {
        const QString reason = SystemReason(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return Failure(file);
    return {};
}

QString SaveFileLib::Save(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    const QString fault = Open(file);
    return fault.isEmpty() ? Commit(file, bytes) : fault;
}

bool SaveFileLib::IsWritable(const QString &path)
{
    return QFileInfo(path).isWritable();
}

SaveFileLib::TWritableProbe SaveFileLib::SetWritableProbe(TWritableProbe probe)
{
    std::swap(probe, Probe());
    return probe;
}
