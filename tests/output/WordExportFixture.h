// What the tests of the word-processor exports share: a printer, a report
// of 1-inch margins, a folder for the files, the progress, a clipboard
// that records the rich text and the check of writes the disk refuses.
#pragma once

#include "ClpBdLib.h"
#include "DocxLookName.h"
#include "DocxReader.h"
#include "FakeExportProgress.h"
#include "FakePrinter.h"
#include "FileSizeLimit.h"
#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "WordExportSteps.h"
#include "tRptProp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// The clipboard's last contents.
class TRichTextClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override { return Plain; }
    void SetText(const QString &text) override
    {
        Plain = text;
        Html.reset();
        ++Puts;
    }
    void SetRichText(const QString &html, const QString &text) override
    {
        Plain = text;
        Html = html;
        ++Puts;
    }
    std::optional<QString> Plain;
    std::optional<QString> Html;
    int Puts = 0;
};

// A fraction leader of "_": a locale whose thousands separator is a blank.
class TBlankThousandsSeparator {
public:
    TBlankThousandsSeparator() { qvGloCon::SetEntryCharacters(); }

private:
    static TLocaleSnapshot Snapshot()
    {
        TLocaleSnapshot s = TLocaleSnapshot::Standard();
        s.ThousandSeparator = u' ';
        return s;
    }
    qvGloCon::TScopedEntryCharacters m_chars;
    LocaleInfo::TScopedLocale m_locale{Snapshot()};
};

class TWordExportFiles {
public:
    TWordExportFiles()
    {
        Report.SetUnits(TPrintUnits::Inches);
        Report.SetLeftMargin(1.0L);
        Report.SetRightMargin(1.0L);
        Report.SetTopMargin(1.0L);
        Report.SetBottomMargin(1.0L);
    }

    QString Path(const QString &name) const { return Dir.path() + u'/' + name; }
    static QByteArray Contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The package of a written file, checked as a word processor needs it.
    static TDocxPackage Read(const QString &path)
    {
        TDocxPackage package = TDocxPackage::FromFile(path);
        EXPECT_EQ(package.Error, QString());
        if (QFile file(path); file.open(QIODevice::ReadOnly))
            TDocxPackage::KeepForLook(file.readAll(), DocxLookName());
        EXPECT_EQ(package.CheckStructure(), QString());
        return package;
    }

    // Exports of a few rows and of many (over the save file's buffer) over
    // an older file, to a disk that takes nothing and to one that takes
    // part of the file: each is refused with one message naming the file
    // and the reason, and the older file stays byte for byte; with room on
    // the disk the same export writes the whole file.
    void ExpectRefusedWritesKeepTheOlderFile(const std::function<void(int)> &fill, int many,
                                             const std::function<TWordExportResult(const QString &)> &exportTo,
                                             QStringList &messages)
    {
        const struct TCase {
            const char *name;
            int count;
            rlim_t limit;
        } cases[] = {
            {"a small file, nothing may be written", 1, 0},
            {"a small file, part may be written", 1, 4096},
            {"a large file, nothing may be written", many, 0},
            {"a large file, part may be written", many, 4096},
        };
        const QString path = Path(QStringLiteral("older.docx"));
        for (const TCase &c : cases) {
            SCOPED_TRACE(c.name);
            fill(c.count);
            Write(path, "older file");
            messages.clear();
            TWordExportResult result = TWordExportResult::Done;
            {
                TFileSizeLimit limit(c.limit);
                result = exportTo(path);
            }
            EXPECT_EQ(result, TWordExportResult::Failed);
            EXPECT_EQ(messages, QStringList{QStringLiteral("Tallivorne - Information|The file ") + path +
                                            QStringLiteral(" could not be written.\r\n\r\nFile too large.")});
            EXPECT_EQ(Contents(path), QByteArray("older file"));
            EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"older.docx"});

            messages.clear();
            ASSERT_EQ(exportTo(path), TWordExportResult::Done);
            const qsizetype size = Contents(path).size();
            EXPECT_EQ(size > 16384, c.count == many) << size << " bytes";
            EXPECT_GT(size, qsizetype(c.limit));
        }
    }

    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11)};
    PlatformPrinter::TScopedPrinter ScopedPrinter{Printer};
    TZor_ReportProperties Report;
    QTemporaryDir Dir;
    TFakeExportProgress Progress;
    TRichTextClipboard Clipboard;
    ClpBdLib::TScopedClipboard ScopedClipboard{Clipboard};
};
