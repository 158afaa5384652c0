// One tape printed as a user would look at it, read back from the PDF file
// word by word with their boxes (pdftotext -bbox).
#include "PlatformPrinter.h"
#include "TapePrintFixture.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A word with its box in points, 72 to the inch, measured from the top left corner, so a larger Y
// is further down the page.
struct TWord {
    double XMin, YMin, XMax, YMax;
    QString Text;
};

// Runs pdftotext, which writes to standard output because of the "-", and picks the words out with
// a regular expression in the order they come. If the program cannot be started the output is
// empty and so is the list, which the caller has to check. Characters that the program writes as
// entities are left as they are.
std::vector<TWord> Words(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<TWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

class PrintedTape : public testing::Test, public TTapePrintSetup {
protected:
    PrintedTape()
    {
        // The report is filled in first, and the font is then fixed so that the widths do not hang
        // on a default.
        NewDocumentReport(Report);
        Report.Font().setFamily(QStringLiteral("DejaVu Sans"));
        Report.Font().setPointSize(10);
    }

    std::unique_ptr<TQtPlatformPrinter> Virtual = TQtPlatformPrinter::Virtual();
    // Refers to the printer that Virtual owns, so it must stay declared after it.
    PlatformPrinter::TScopedPrinter Scoped{*Virtual};
    TZor_ReportProperties Report;
    QTemporaryDir Dir;
};

TEST_F(PrintedTape, ReadsAsTheUserWroteIt)
{
    const QString rule = QStringLiteral("=");
    // The amounts add up: 125 - 30 = 95, the bracket gives 12.50 + 7.50 = 20.00, and 95 + 20 =
    // 115.00. Then 40 makes 155.00 and 5 makes 160.00. All ten amounts differ, so each can be
    // searched for by its text.
    Build({
        {QStringLiteral(" "), QStringLiteral("+125.00")},
        {QStringLiteral(" "), QStringLiteral("-30.00")},
        {QStringLiteral("("), QStringLiteral("(")},
        {QStringLiteral(" "), QStringLiteral("+12.50"), QStringLiteral("STYP=e")},
        {QStringLiteral(" "), QStringLiteral("+7.50"), QStringLiteral("STYP=e")},
        {QStringLiteral(")"), QStringLiteral(")"), QStringLiteral("STYP=e")},
        {QStringLiteral("T"), QStringLiteral("20.00")},
        {rule, QStringLiteral("")},
        {QStringLiteral("T"), QStringLiteral("115.00")},
        {QStringLiteral("["), QStringLiteral("[")},
        {QStringLiteral(" "), QStringLiteral("+40.00"), QStringLiteral("STYP=gro")},
        {QStringLiteral("]"), QStringLiteral("155.00"), QStringLiteral("STYP=gro")},
        {QStringLiteral("{"), QStringLiteral("{")},
        {QStringLiteral(" "), QStringLiteral("+5.00"), QStringLiteral("STYP=gra")},
        {QStringLiteral("}"), QStringLiteral("160.00"), QStringLiteral("STYP=gra")},
    });
    // The column has to be placed before its number is asked for and its cells are filled.
    ASSERT_TRUE(Tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true));
    const int annotations = Tape->Layout().AnnotationsColumn();
    Tape.Grid.SetCells(annotations, 1,
                       QStringLiteral("Groceries for the whole family bought at the market on Saturday morning, "
                                      "with the receipt kept in the blue folder"));
    Tape.Grid.SetCells(annotations, 2, QStringLiteral("Refund"));
    Tape->AssignNoteLines({QStringLiteral("Household accounts of December")});
    Tape->SetDefaultTitle(QStringLiteral("Budget"));
    FileName = QStringLiteral("/srv/accounts/budget.tlv");
    Layout.SetShowHorzLines(true);

    const QString pdf = Dir.filePath(QStringLiteral("budget.pdf"));
    Virtual->QtPrinter()->setOutputFileName(pdf);
    ASSERT_TRUE(qxPrtTap::PrintTape(Job(Report)));
    const std::vector<TWord> words = Words(pdf);
    // Stops here when nothing could be read, since the checks below use found[0] and would say
    // little about the cause.
    ASSERT_FALSE(words.empty());

    // Every entry once, in the tape's order, their right edges aligned.
    const QStringList entries{QStringLiteral("+125.00"), QStringLiteral("-30.00"), QStringLiteral("+12.50"),
                              QStringLiteral("+7.50"),   QStringLiteral("20.00"),  QStringLiteral("115.00"),
                              QStringLiteral("+40.00"),  QStringLiteral("155.00"), QStringLiteral("+5.00"),
                              QStringLiteral("160.00")};
    // These point into words, which is const and so does not move its elements.
    std::vector<const TWord *> found;
    for (const QString &entry : entries) {
        int count = 0;
        for (const TWord &w : words)
            if (w.Text == entry) {
                ++count;
                found.push_back(&w);
            }
        // Finds an entry that is missing as well as one printed twice, for example on a second
        // page.
        EXPECT_EQ(count, 1) << entry.toStdString();
    }
    ASSERT_EQ(found.size(), static_cast<size_t>(entries.size()));
    for (size_t i = 1; i < found.size(); ++i) {
        // Entries stand on rows of their own, so each must start lower than the one before; the
        // right edges may differ by one point.
        EXPECT_GT(found[i]->YMin, found[i - 1]->YMin) << found[i]->Text.toStdString();
        EXPECT_NEAR(found[i]->XMax, found[0]->XMax, 1.0) << found[i]->Text.toStdString();
    }

    // The annotation wraps inside its column, to the right of the entries.
    double annotationLeft = 1e9, annotationRight = 0;
    int annotationLines = 0;
    double lastY = -1;
    for (const TWord &w : words) {
        if (w.Text == u"Groceries" || w.Text == u"folder" || w.Text == u"Saturday" || w.Text == u"receipt") {
            annotationLeft = std::min(annotationLeft, w.XMin);
            annotationRight = std::max(annotationRight, w.XMax);
            // Words of one line may differ slightly in height, so a new line is counted when a
            // word starts more than a point lower.
            if (w.YMin > lastY + 1) {
                ++annotationLines;
                lastY = w.YMin;
            }
        }
    }
    EXPECT_GT(annotationLeft, found[0]->XMax);
    // The sheet is 8.5 * 72 = 612 points wide; less a margin of 72 the text has to end by 540,
    // with one point allowed.
    EXPECT_LT(annotationRight, 8.5 * 72 - 72 + 1);
    EXPECT_GE(annotationLines, 1);

    // "Page 1" at the top right, the title and the notes above the rows,
    // "Tape in" and the file name at the bottom.
    const auto first = [&words](const QString &text) -> const TWord * {
        for (const TWord &w : words)
            if (w.Text == text)
                return &w;
        return nullptr;
    };
    const TWord *page = first(QStringLiteral("Page"));
    ASSERT_TRUE(page);
    // Within 20 points of a top margin of one inch, and below in the right half, beyond 306
    // points.
    EXPECT_LT(page->YMin, 72 + 20);
    EXPECT_GT(page->XMin, 8.5 * 72 / 2);
    const TWord *title = first(QStringLiteral("Budget"));
    const TWord *notes = first(QStringLiteral("Household"));
    ASSERT_TRUE(title && notes);
    // The notes stand above the title, and both stand above the first entry.
    EXPECT_LT(notes->YMin, title->YMin);
    EXPECT_LT(title->YMin, found[0]->YMin);
    const TWord *tapeIn = first(QStringLiteral("Tape"));
    const TWord *file = first(QStringLiteral("/srv/accounts/budget.tlv"));
    ASSERT_TRUE(tapeIn && file);
    EXPECT_GT(tapeIn->YMin, found.back()->YMin);
    EXPECT_NEAR(tapeIn->YMin, file->YMin, 1.0);
    // Measured from the height of the printer's own sheet: the file name must reach the last 20
    // points above a bottom margin of 72. On a sheet 792 points high that is below 700.
    EXPECT_GT(file->YMax, Virtual->QtPrinter()->pageLayout().fullRect(QPageLayout::Point).height() - 72 - 20);

    // Kept beside the build for a look.
    const QString keep = qEnvironmentVariable("TV_KEEP_PRINTED_TAPE");
    if (!keep.isEmpty()) {
        // QFile::copy does not write over an existing file, so the copy of an earlier run has to
        // go first. The PDF itself disappears with the temporary folder.
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
}

} // namespace
