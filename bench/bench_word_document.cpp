// Word-processor documents of long tables: a 10,000-row table of six
// columns and a 1,000-row table of 20 columns filled, fitted to their texts
// and saved as .docx, and the clipboard form of the long one.
#include "WordDocument.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds one synthetic table that both benchmarks share, with a heading row, number-like cells and
// a decorated row at every tenth, and fits it last, once every text is in place. The file
// benchmark repeats the whole build inside its timed loop, while the HTML one builds a single
// document beforehand and times only the conversion.
void Fill(TWordDocument &document, int rows, int columns)
{
    TWordTable &table = document.AddTable(rows, columns);
    table.SetAllowBreakAcrossPages(false);
    table.EnableBorders(false);
    table.Row(1).EnableBorders(true);
    table.Row(1).HeadingFormat = true;
    for (int c = 1; c <= columns; ++c) {
        table.SetColumnAlignment(c, c == columns ? TWdAlign::Left : TWdAlign::Right);
        table.Cell(1, c).Text = QStringLiteral("Column\r\n%1").arg(c);
    }
    for (int r = 2; r <= rows; ++r) {
        // Row 2, column 1 gives 74 and 7, written as 74.07; row 10000 gives 370000 % 100003 =
        // 69991, so the text widths vary down a column.
        for (int c = 1; c <= columns; ++c)
            table.Cell(r, c).Text = QStringLiteral("%1.%2").arg(r * 37 % 100003).arg(c * 7 % 100, 2, 10, QLatin1Char('0'));
        if (r % 10 == 0) {
            table.Cell(r, 1).Shading = TColor::FromRGB(255, 255, 0);
            table.Cell(r, 1).FontColor = TColor::FromRGB(255, 0, 0);
            table.Row(r).SetBorder(TWdBorder::Bottom, TWdLineStyle::Double);
        }
    }
    table.AutoFit();
}

void BM_DocxLongTable(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int columns = int(state.range(1));
    QTemporaryDir dir;
    for (auto _ : state) {
        // A new document for each pass, because Fill adds a table on every call and they would
        // otherwise pile up in one document.
        TWordDocument document;
        Fill(document, rows, columns);
        const QString error = document.SaveAs(dir.filePath(QStringLiteral("long.docx")));
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(BM_DocxLongTable)->Args({10000, 6})->Args({1000, 20})->Unit(benchmark::kMillisecond);

void BM_HtmlLongTable(benchmark::State &state)
{
    TWordDocument document;
    Fill(document, 10000, 6);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ToHtml());
}
BENCHMARK(BM_HtmlLongTable)->Unit(benchmark::kMillisecond);

} // namespace
