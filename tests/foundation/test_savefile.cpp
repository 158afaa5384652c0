// Every writer of the foundation under a disk that refuses the write: the
// failure is reported and the old file stays byte for byte.
#include "IniFile.h"
#include "SaveFileLib.h"
#include "tTxtFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Lines of about the given total size: 38 characters and a line end each.
QStringList Lines(int bytes)
{
    QStringList lines;
    for (int done = 0; done < bytes; done += 40)
        lines << QStringLiteral("line %1 ").arg(lines.size(), 6, 10, QLatin1Char('0')) + QString(26, u'7');
    return lines;
}

// A writer saves the lines to the file and gives the failure it reported,
// or the empty text for a success.
using TWriter = std::function<QString(const QString &path, const QStringList &lines)>;

QString ThroughTextFile(const QString &path, const QStringList &lines, quint8 mode, bool raise)
{
    TZor_TextFile f;
    if (!f.Open(path, mode))
        return QStringLiteral("open: ") + f.ErrorMessage();
    for (const QString &line : lines)
        if (!f.WriteLine(line))
            return QStringLiteral("write: ") + f.ErrorMessage();
    if (!raise)
        return f.TryClose() ? QString() : f.ErrorMessage();
    try {
        f.Close();
    } catch (const EInOutError &e) {
        return e.Message();
    }
    return QString();
}

QByteArray Joined(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

const struct TWriterCase {
    const char *name;
    TWriter write;
    bool givesReason; // the system's reason, else only that it failed
} Writers[] = {
    {"save routine", [](const QString &path, const QStringList &lines) {
         return SaveFileLib::Save(path, Joined(lines));
     }, true},
    // A save file opened with the device's buffer: only the flush sees the
    // refused write.
    {"save routine on a buffered save file", [](const QString &path, const QStringList &lines) {
         QSaveFile file(path);
         if (!file.open(QIODevice::WriteOnly))
             return QStringLiteral("open: ") + file.errorString();
         return SaveFileLib::Commit(file, Joined(lines));
     }, false},
    {"text file, Close", [](const QString &path, const QStringList &lines) {
         return ThroughTextFile(path, lines, TZor_TextFile::ModeRewrite, true);
     }, true},
    {"text file, TryClose", [](const QString &path, const QStringList &lines) {
         return ThroughTextFile(path, lines, TZor_TextFile::ModeRewrite, false);
     }, true},
    {"text file, appending", [](const QString &path, const QStringList &lines) {
         return ThroughTextFile(path, lines, TZor_TextFile::ModeAppend, true);
     }, true},
    {"settings file", [](const QString &path, const QStringList &lines) {
         TZor_IniFile ini;
         ini.Clear();
         for (qsizetype i = 0; i < lines.size(); ++i)
             ini.WriteString(QStringLiteral("Section"), QStringLiteral("Key%1").arg(i), lines.at(i));
         return ini.SaveToFile(path) ? QString() : QStringLiteral("not saved");
     }, false},
};

TEST(SaveFile, AWriteTheDiskRefusesIsReportedAndLeavesTheOldFile)
{
    // Under the save file's buffer, over it, and a limit that lets part of
    // the file through.
    const struct TSize {
        const char *name;
        int bytes;
        rlim_t limit;
    } sizes[] = {
        {"a small file, nothing may be written", 100, 0},
        {"a small file, part may be written", 10'000, 4096},
        {"a large file, nothing may be written", 300'000, 0},
        {"a large file, part may be written", 300'000, 4096},
    };
    const QByteArray old = "[Old]\r\nkept=byte for byte\r\n";
    for (const TWriterCase &writer : Writers) {
        for (const TSize &size : sizes) {
            SCOPED_TRACE(std::string(writer.name) + ": " + size.name);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("file.txt"));
            Put(path, old);
            const QStringList lines = Lines(size.bytes);
            QString fault;
            {
                TFileSizeLimit limit(size.limit);
                fault = writer.write(path, lines);
            }
            EXPECT_FALSE(fault.isEmpty()) << "the failure was reported as a success";
            if (writer.givesReason) {
                EXPECT_TRUE(fault.endsWith(QStringLiteral("File too large"))) << fault.toStdString();
            }
            const QByteArray after = Contents(path);
            EXPECT_TRUE(after == old) << "the old file became " << after.size() << " bytes";
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"});

            // Without the limit the same writer saves the whole file.
            EXPECT_EQ(writer.write(path, lines), QString());
            EXPECT_GE(Contents(path).size(), size.bytes);
        }
    }
}

} // namespace
