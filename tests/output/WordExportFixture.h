// What the tests of the word-processor exports share: a printer, a report
// of 1-inch margins, a folder for the files, the progress and a clipboard
// that records the rich text.
#pragma once

#include "ClpBdLib.h"
#include "DocxLookName.h"
#include "DocxReader.h"
#include "FakeExportProgress.h"
#include "FakePrinter.h"
#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "tRptProp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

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

// Writes of more than a few bytes fail while it lives.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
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

    TFakePrinter Printer{TFakePrinter::Sheet(600, 8.5, 11)};
    PlatformPrinter::TScopedPrinter ScopedPrinter{Printer};
    TZor_ReportProperties Report;
    QTemporaryDir Dir;
    TFakeExportProgress Progress;
    TRichTextClipboard Clipboard;
    ClpBdLib::TScopedClipboard ScopedClipboard{Clipboard};
};
