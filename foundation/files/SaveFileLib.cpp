#include "SaveFileLib.h"

#include <QSaveFile>

namespace {

QString Reason(const QSaveFile &file)
{
    const QString reason = file.errorString();
    return reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

} // namespace

QString SaveFileLib::Open(QSaveFile &file)
{
    // Through the device's buffer a cut write is seen only by the flush,
    // which loses the system's reason.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ? QString() : Reason(file);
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
        const QString reason = Reason(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return Reason(file);
    return {};
}

QString SaveFileLib::Save(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    const QString fault = Open(file);
    return fault.isEmpty() ? Commit(file, bytes) : fault;
}
