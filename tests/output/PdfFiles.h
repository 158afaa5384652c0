// Printing into PDF files and reading them back with poppler's pdfinfo and
// pdftotext.
#pragma once

#include "PlatformPrinter.h"
#include "RecordingCanvas.h"
#include "TapePrintFixture.h"
#include "tRptProp.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

inline QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages; -1 when the file cannot be read.
inline int PdfPages(const QString &path)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(RunTool(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

inline QString PdfPageText(const QString &path, int page)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), path, QStringLiteral("-")});
}

// The page drawn at the resolution in dots per inch; a null image when the
// file cannot be drawn.
inline QImage PdfPageImage(const QString &path, int page, int dpi = 50)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QString page1 = QString::number(page);
    if (RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), page1,
                                             QStringLiteral("-l"), page1, QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), path, prefix})
            .startsWith(u'<'))
        return QImage();
    return QImage(prefix + QStringLiteral(".png"));
}

// Prints every page, then each range (odd, even, 2 to 3, 4 to 5), and
// expects a range to give exactly the sheets of its pages that exist, each
// the same as that page of the every-page print. print(name, range, from,
// to) prints into pathOf(name). The pages of the every-page print.
inline QStringList ExpectRangesGiveTheirPages(const std::function<bool(const QString &, TPrintRange, int, int)> &print,
                                              const std::function<QString(const QString &)> &pathOf, int pages)
{
    struct TRangeCase {
        const char *name;
        TPrintRange range;
        int from, to;
    };
    const TRangeCase ranges[] = {
        {"odd", TPrintRange::OddPages, 1, 1},
        {"even", TPrintRange::EvenPages, 1, 1},
        {"2 to 3", TPrintRange::FromToPages, 2, 3},
        {"4 to 5", TPrintRange::FromToPages, 4, 5},
    };
    QStringList all;
    EXPECT_TRUE(print(QStringLiteral("all"), TPrintRange::AllPages, 1, 1));
    EXPECT_EQ(PdfPages(pathOf(QStringLiteral("all"))), pages);
    for (int p = 1; p <= pages; ++p)
        all << PdfPageText(pathOf(QStringLiteral("all")), p);
    for (const TRangeCase &r : ranges) {
        std::vector<int> expected;
        const int first = r.range == TPrintRange::FromToPages ? r.from : r.range == TPrintRange::EvenPages ? 2 : 1;
        const int step = r.range == TPrintRange::FromToPages ? 1 : 2;
        const int last = r.range == TPrintRange::FromToPages ? std::min(r.to, pages) : pages;
        for (int p = first; p <= last; p += step)
            expected.push_back(p);
        const QString name = QString::fromLatin1(r.name).replace(u' ', u'_');
        EXPECT_TRUE(print(name, r.range, r.from, r.to)) << r.name;
        EXPECT_EQ(PdfPages(pathOf(name)), static_cast<int>(expected.size())) << r.name;
        for (size_t i = 0; i < expected.size() && static_cast<int>(all.size()) >= expected[i]; ++i)
            EXPECT_EQ(PdfPageText(pathOf(name), static_cast<int>(i) + 1), all[expected[i] - 1])
                << r.name << " sheet " << i + 1;
    }
    return all;
}

// Printing into PDF files of a temporary folder through the virtual PDF
// printer, with the report of a new document in DejaVu Sans 10.
class TPdfPrinting {
public:
    TPdfPrinting()
    {
        NewDocumentReport(Report);
        Report.Font().setFamily(QStringLiteral("DejaVu Sans"));
        Report.Font().setPointSize(10);
    }

    QString PathOf(const QString &name) const { return Dir.filePath(name + QStringLiteral(".pdf")); }

    // Prints the range into the file of the name with the print function.
    bool PrintRange(const QString &name, TPrintRange range, int from, int to, const std::function<bool()> &print)
    {
        Report.PrintRange = range;
        Report.FromPage = from;
        Report.ToPage = to;
        Virtual->QtPrinter()->setOutputFileName(PathOf(name));
        return print();
    }

    // The rows page 1 holds, laid out as the loop lays them out.
    template <class TRenderer, class TJob> int RowsOfPageOne(const TJob &job)
    {
        TRecordingCanvas canvas;
        TQv_PrinterPage page(canvas);
        TRenderer renderer(job);
        bool more = false;
        renderer.RenderPage(0, page, more);
        EXPECT_EQ(renderer.CheckPage(2, page), TPageCheck::Exists);
        return renderer.PageStarts().at(2) - renderer.PageStarts().at(1);
    }

    std::unique_ptr<TQtPlatformPrinter> Virtual = TQtPlatformPrinter::Virtual();
    PlatformPrinter::TScopedPrinter Scoped{*Virtual};
    TZor_ReportProperties Report;
    QTemporaryDir Dir;
};
