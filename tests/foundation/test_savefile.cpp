// Every writer of the foundation under a disk that refuses the write, and
// on a file or folder closed to writing: the failure is reported in plain
// words and the old file stays byte for byte.
#include "IniFile.h"
#include "SaveFileLib.h"
#include "tTxtFile.h"

#include "FileSizeLimit.h"
#include "UnwritablePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    bool opensThroughRoutine = true; // else the writer opens its own save file
    bool needsOldFile = false;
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
     }, false, false},
    {"text file, Close", [](const QString &path, const QStringList &lines) {
         return ThroughTextFile(path, lines, TZor_TextFile::ModeRewrite, true);
     }, true},
    {"text file, TryClose", [](const QString &path, const QStringList &lines) {
         return ThroughTextFile(path, lines, TZor_TextFile::ModeRewrite, false);
     }, true},
    {"text file, appending", [](const QString &path, const QStringList &lines) {
         return ThroughTextFile(path, lines, TZor_TextFile::ModeAppend, true);
     }, true, true, true},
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
                EXPECT_TRUE(fault.endsWith(QStringLiteral(": File too large.")) || fault == "File too large.")
                    << fault.toStdString();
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

TEST(SaveFile, AFileOrFolderClosedToWritingIsNamedAsTheCauseAndTheOldFileStays)
{
    const QString readOnly = QStringLiteral("It is read-only.");
    const QString folderRefuses = QStringLiteral("Its folder does not allow files to be saved in it.");
    const struct TCase {
        const char *name;
        bool oldFile;
        QStringList closed; // of "file" and "folder"
        QString reason;
    } cases[] = {
        {"a read-only file", true, {"file"}, readOnly},
        // Every save writes a new file beside the old one.
        {"a writable file in a folder that takes no new files", true, {"folder"}, folderRefuses},
        {"a new file in a folder that takes no new files", false, {"folder"}, folderRefuses},
        {"a read-only file in a folder that takes no new files", true, {"file", "folder"}, readOnly},
    };
    const QByteArray old = "[Old]\r\nkept=byte for byte\r\n";
    const QStringList lines = Lines(400);
    for (const TWriterCase &writer : Writers) {
        if (!writer.opensThroughRoutine)
            continue;
        for (const TCase &c : cases) {
            if (writer.needsOldFile && !c.oldFile)
                continue;
            SCOPED_TRACE(std::string(writer.name) + ": " + c.name);
            QTemporaryDir dir;
            const QString folder = dir.filePath(QStringLiteral("docs"));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString path = folder + QStringLiteral("/file.txt");
            if (c.oldFile)
                Put(path, old);
            QStringList closed;
            for (const QString &which : c.closed)
                closed << (which == QStringLiteral("file") ? path : folder);
            QString fault;
            {
                const TUnwritablePaths unwritable(closed);
                fault = writer.write(path, lines);
            }
            EXPECT_FALSE(fault.isEmpty()) << "the failure was reported as a success";
            if (writer.givesReason) {
                EXPECT_TRUE(fault == c.reason || fault.endsWith(QStringLiteral(": ") + c.reason))
                    << fault.toStdString();
                EXPECT_FALSE(fault.contains(QStringLiteral("file.txt"))) << "the reason names no file";
            }
            EXPECT_EQ(Contents(path), c.oldFile ? old : QByteArray("<missing>"));
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                      c.oldFile ? QStringList{"file.txt"} : QStringList{});

            // Open again, the same writer saves.
            EXPECT_EQ(writer.write(path, lines), QString());
        }
    }
}

TEST(SaveFile, AFolderOfTheNameIsNoFileToSave)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("docs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const TWriterCase &writer : Writers) {
        // Appending reads the old file first, and says why it cannot.
        if (!writer.opensThroughRoutine || !writer.givesReason || writer.needsOldFile)
            continue;
        SCOPED_TRACE(writer.name);
        const QString fault = writer.write(folder, Lines(100));
        EXPECT_TRUE(fault == "It is a folder." || fault.endsWith(QStringLiteral(": It is a folder.")))
            << fault.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
}

} // namespace
