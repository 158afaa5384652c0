/*
 * Holds a document in memory as a row of blocks, each a paragraph or a table, and hands itself to
 * the tvDocx functions for output. Callers count rows, columns, paragraphs and blocks from 1,
 * while the containers beneath count from 0. Widths are in points. A table keeps a pointer to its
 * document and asks it for the normal font at each measurement, so the document must outlive the
 * table and stay where it is. Column widths are first shared out from the page's text width, so
 * page settings belong before AddTable, and texts and fonts before AutoFit.
 */
#include "WordDocument.h"

#include "DocxWriter.h"
#include "PlatformPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// A text cut at every CR LF, lone CR or lone LF.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            // CR LF is one break; without the skip its LF would add an empty line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current.append(c);
        }
    }
    // The last piece is kept even when empty: "a\r\n" gives "a" and "", and an empty text gives
    // one empty line. Callers rely on getting at least one line.
    lines.append(current);
    return lines;
}

// The sides count down from -1, so -1 gives index 0 and -4 gives index 3.
int BorderIndex(TWdBorder side) { return -int(side) - 1; }

// Texts are measured at a hundred times 72 dots per inch: at 72 the font is
// hinted to whole pixels of a point and comes out narrower than a word
// processor sets it, which then breaks a word the column was fitted to.
constexpr double PointScale = 100;
// Room for a cell's left and right borders (half a point each), which a
// word processor takes from the text's width.
constexpr double BorderRoom = 1;

// A paint device of 7,200 dots per inch: font metrics come out in
// hundredths of a point.
const QImage &PointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        // 7,200 dots per inch divided by 0.0254 metres is about 283,465 dots per metre.
        image.setDotsPerMeterX(283465);
        image.setDotsPerMeterY(283465);
        return image;
    }();
    return device;
}

// The metrics of a font on that device, kept for the next cell in the
// same font (the GUI thread only).
const QFontMetricsF &PointMetrics(const TWordFont &f, bool bold)
{
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const double size = f.Size > 0 ? f.Size : 10;
    const QString key = f.Family + u'|' + QString::number(size) + (bold ? u'b' : u'n');
    auto it = cache.constFind(key);
    if (it != cache.cend())
        return *it.value();
    // Emptying the cache frees the metrics handed out before, so a caller must be done with its
    // reference before asking for another font.
    if (cache.size() > 64)
        cache.clear();
    QFont font(f.Family);
    font.setPointSizeF(size);
    font.setBold(bold);
    return *cache.insert(key, std::make_shared<QFontMetricsF>(font, &PointDevice())).value();
}

} // namespace

// ---- paragraphs and stories ----

TWordParagraph::TWordParagraph(const QString &text) { AppendText(text); }

void TWordParagraph::AppendText(const QString &text)
{
    // An empty text adds no run, because a paragraph without runs is what IsEmpty and AddTable
    // take as empty.
    if (text.isEmpty())
        return;
    // Text joins the last run unless that is a page field, which has to stay a run of its own.
    if (!Runs.isEmpty() && !Runs.last().PageField)
        Runs.last().Text += text;
    else
        Runs.append(TWordRun{text, false});
}

void TWordParagraph::AppendPageField() { Runs.append(TWordRun{QString(), true}); }

QString TWordParagraph::Text() const
{
    QString text;
    for (const TWordRun &run : Runs)
        text += run.Text;
    return text;
}

bool TWordParagraph::HasPageField() const
{
    return std::any_of(Runs.cbegin(), Runs.cend(), [](const TWordRun &run) { return run.PageField; });
}

TWordStory::TWordStory() { m_paragraphs.append(TWordParagraph()); }

TWordParagraph &TWordStory::Paragraph(int index) { return m_paragraphs[index - 1]; }
const TWordParagraph &TWordStory::Paragraph(int index) const { return m_paragraphs.at(index - 1); }

// Replaces all paragraphs, so formatting set on the old ones is lost. At least one paragraph
// remains, as IsEmpty expects.
void TWordStory::SetText(const QString &text)
{
    m_paragraphs.clear();
    for (const QString &line : SplitLines(text))
        m_paragraphs.append(TWordParagraph(line));
}

void TWordStory::InsertParagraphAfter() { m_paragraphs.append(TWordParagraph()); }

bool TWordStory::IsEmpty() const
{
    // A lone page field counts as content, and so does a second paragraph, even an empty one.
    return m_paragraphs.size() == 1 && m_paragraphs.first().Runs.isEmpty();
}

// ---- rows and tables ----

std::optional<TWdLineStyle> TWordRow::Border(TWdBorder side) const { return m_borders[BorderIndex(side)]; }
void TWordRow::SetBorder(TWdBorder side, TWdLineStyle style) { m_borders[BorderIndex(side)] = style; }

void TWordRow::EnableBorders(bool on)
{
    // None is a set value here, unlike the unset border that TWordTable::EnableBorders leaves in
    // its rows.
    const TWdLineStyle style = on ? TWdLineStyle::Single : TWdLineStyle::None;
    for (auto &border : m_borders)
        border = style;
}

TWordTable::TWordTable(const TWordDocument &document, int rows, int columns) : m_document(&document)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 1);
    // At least one column keeps the division valid, and at least 72 points are shared out. A text
    // width of 468 points and 4 columns give 117 points each.
    const double width = std::max(document.PageSetup().TextWidth(), 72.0) / columns;
    for (int c = 0; c < columns; ++c) {
        m_widths.append(width);
        m_alignments.append(TWdAlign::Left);
    }
    TWordRow row;
    row.Cells.resize(columns);
    for (int r = 0; r < rows; ++r)
        m_rows.append(row);
}

TWordRow &TWordTable::Row(int row) { return m_rows[row - 1]; }
const TWordRow &TWordTable::Row(int row) const { return m_rows.at(row - 1); }

// Finds the cell that covers a column by adding up spans. With spans 2 and 1, columns 1 and 2 give
// index 0 and column 3 gives index 1. A column past the end gives the last cell, and a row without
// cells gives -1.
static int CellIndexAt(const TWordRow &row, int column)
{
    int first = 1;
    for (int i = 0; i < row.Cells.size(); ++i) {
        const int span = std::max(row.Cells.at(i).Span, 1);
        if (column < first + span)
            return i;
        first += span;
    }
    return int(row.Cells.size()) - 1;
}

TWordCell &TWordTable::Cell(int row, int column)
{
    TWordRow &r = Row(row);
    return r.Cells[CellIndexAt(r, column)];
}

const TWordCell &TWordTable::Cell(int row, int column) const
{
    const TWordRow &r = Row(row);
    return r.Cells.at(CellIndexAt(r, column));
}

void TWordTable::InsertRowBefore(int row)
{
    // RowCount() + 1 is allowed and appends the row.
    row = std::clamp(row, 1, RowCount() + 1);
    TWordRow added;
    added.Cells.resize(ColumnCount());
    if (RowCount() > 0) {
        // The row now at that place, or the last one when appending, passes on its page-break
        // setting only; borders and cell formats are not copied.
        const TWordRow &model = Row(std::min(row, RowCount()));
        added.AllowBreakAcrossPages = model.AllowBreakAcrossPages;
    }
    // The insertion can move the rows, so references obtained earlier from Row or Cell must be
    // fetched again.
    m_rows.insert(row - 1, added);
}

void TWordTable::MergeRow(int row)
{
    TWordRow &r = Row(row);
    if (r.Cells.isEmpty())
        return;
    QStringList texts;
    for (const TWordCell &cell : std::as_const(r.Cells))
        if (!cell.Text.isEmpty())
            texts.append(cell.Text);
    // The merged cell keeps the first cell's format. Texts "A", "" and "B" become "A" and "B" on
    // two lines, in one cell spanning every column.
    TWordCell merged = r.Cells.first();
    merged.Text = texts.join(QStringLiteral("\r\n"));
    merged.Span = ColumnCount();
    r.Cells = {merged};
}

std::optional<TWdLineStyle> TWordTable::Border(TWdBorder side) const { return m_borders[BorderIndex(side)]; }
void TWordTable::SetBorder(TWdBorder side, TWdLineStyle style) { m_borders[BorderIndex(side)] = style; }

void TWordTable::EnableBorders(bool on)
{
    const TWdLineStyle style = on ? TWdLineStyle::Single : TWdLineStyle::None;
    for (auto &border : m_borders)
        border = style;
    // The rows' own borders are dropped, so a row that is to differ must be set after this call.
    for (TWordRow &row : m_rows)
        for (auto &border : row.m_borders)
            border.reset();
}

void TWordTable::SetAllowBreakAcrossPages(bool allow)
{
    for (TWordRow &row : m_rows)
        row.AllowBreakAcrossPages = allow;
}

void TWordTable::SetColumnAlignment(int column, TWdAlign alignment)
{
    m_alignments[column - 1] = alignment;
    // In a merged row, cell positions no longer match columns, so its cells keep their alignment.
    // Elsewhere the cell's own alignment is dropped; one meant to differ must be set afterwards.
    for (TWordRow &row : m_rows)
        if (row.Cells.size() == m_widths.size())
            row.Cells[column - 1].Alignment.reset();
}

TWdAlign TWordTable::ColumnAlignment(int column) const { return m_alignments.at(column - 1); }

double TWordTable::ColumnWidth(int column) const { return m_widths.at(column - 1); }

void TWordTable::SetColumnWidth(int column, double points) { m_widths[column - 1] = std::max(points, 0.0); }

int TWordTable::RowCellCount(int row) const { return int(Row(row).Cells.size()); }

// The index counts cells, not columns. With widths 50, 60 and 70 and spans 2 and 1, cell 1 is 110
// points wide and cell 2 is 70. A span reaching past the last column adds nothing more.
double TWordTable::RowCellWidth(int row, int index) const
{
    const TWordRow &r = Row(row);
    int first = 0;
    for (int i = 0; i < index - 1; ++i)
        first += std::max(r.Cells.at(i).Span, 1);
    double width = 0;
    const int span = std::max(r.Cells.at(index - 1).Span, 1);
    for (int c = first; c < first + span && c < m_widths.size(); ++c)
        width += m_widths.at(c);
    return width;
}

// The first row stands for the whole table; without rows the column widths are added up.
double TWordTable::Width() const
{
    if (m_rows.isEmpty()) {
        double width = 0;
        for (double w : m_widths)
            width += w;
        return width;
    }
    double width = 0;
    for (int i = 1; i <= RowCellCount(1); ++i)
        width += RowCellWidth(1, i);
    return width;
}

// A size on the cell goes before the table's, and that before the document's normal font. The
// family comes from the table or the document only. An empty family or a size of 0 means not set.
TWordFont TWordTable::EffectiveFont(const TWordCell &cell) const
{
    TWordFont font = m_document->NormalFont();
    if (!Font.Family.isEmpty())
        font.Family = Font.Family;
    if (Font.Size > 0)
        font.Size = Font.Size;
    if (cell.FontSize > 0)
        font.Size = cell.FontSize;
    return font;
}

double TWordTable::MeasureText(const TWordCell &cell) const
{
    if (cell.Text.isEmpty())
        return 0;
    const TWordFont f = EffectiveFont(cell);
    const QFontMetricsF &metrics = PointMetrics(f, cell.Bold);
    double widest = 0;
    for (const QString &line : SplitLines(cell.Text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The advance is in hundredths of a point: 4,500 gives 45 points, plus 1 for the borders.
    return widest / PointScale + BorderRoom;
}

void TWordTable::AutoFitColumn(int column)
{
    double widest = 0;
    for (const TWordRow &row : std::as_const(m_rows)) {
        // A merged text belongs to no single column and would stretch the one it starts in.
        if (row.Cells.size() != m_widths.size())
            continue;
        widest = std::max(widest, MeasureText(row.Cells.at(column - 1)));
    }
    // The old width is replaced, so a column can shrink; one without text keeps only the space
    // between columns.
    m_widths[column - 1] = widest + SpaceBetweenColumns();
}

void TWordTable::AutoFit()
{
    for (int c = 1; c <= ColumnCount(); ++c)
        AutoFitColumn(c);
}

// ---- page set-up ----

TWordPageSetup::TWordPageSetup()
{
    const TPrinterMetrics m = PlatformPrinter::Current().Metrics();
    // Without usable printer metrics the paper size keeps its initial value. Otherwise pixels
    // become points: 5,100 pixels at 600 per inch are 612 points.
    if (m.PixelsPerInchX > 0 && m.PixelsPerInchY > 0 && m.PhysicalWidth > 0 && m.PhysicalHeight > 0)
        SetPaperSize(72.0 * m.PhysicalWidth / m.PixelsPerInchX, 72.0 * m.PhysicalHeight / m.PixelsPerInchY);
}

void TWordPageSetup::SetPaperSize(double width, double height)
{
    // The shorter side is stored as the width whichever way the paper was given; PageWidth and
    // PageHeight swap the two for landscape.
    m_paperWidth = std::min(width, height);
    m_paperHeight = std::max(width, height);
}

double TWordPageSetup::PageWidth() const
{
    return Orientation == TWdOrientation::Landscape ? m_paperHeight : m_paperWidth;
}

double TWordPageSetup::PageHeight() const
{
    return Orientation == TWdOrientation::Landscape ? m_paperWidth : m_paperHeight;
}

// ---- the document ----

TWordDocument::TWordDocument() { m_blocks.emplace_back(); }

void TWordDocument::InsertBefore(const QString &text, const TWordFont &font)
{
    if (text.isEmpty())
        return;
    // A document that starts with a table first gets an empty paragraph to take the text.
    if (m_blocks.empty() || m_blocks.front().Table)
        m_blocks.insert(m_blocks.begin(), TWordBlock());
    const QStringList lines = SplitLines(text);
    TWordParagraph &first = m_blocks.front().Paragraph;
    // The last line joins the existing first paragraph, and the lines before it become paragraphs
    // of their own. "Title\r\n" before "Body" thus gives "Title" and "Body".
    first.Runs.prepend(TWordRun{lines.last(), false});
    if (lines.last().isEmpty())
        first.Runs.removeFirst();
    if (!font.Family.isEmpty() || font.Size > 0)
        first.Font = font;
    std::vector<TWordBlock> added(size_t(lines.size() - 1));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        added[size_t(i)].Paragraph = TWordParagraph(lines.at(i));
        added[size_t(i)].Paragraph.Font = font;
    }
    // Blocks are moved, so tables keep their address and references from AddTable stay valid.
    m_blocks.insert(m_blocks.begin(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

void TWordDocument::InsertParagraphAfter() { m_blocks.emplace_back(); }

TWordTable &TWordDocument::AddTable(int rows, int columns)
{
    // The table takes the place of an empty last paragraph, such as the one a new document starts
    // with.
    if (!m_blocks.empty() && !m_blocks.back().Table && m_blocks.back().Paragraph.Runs.isEmpty())
        m_blocks.pop_back();
    TWordBlock block;
    block.Table = std::make_unique<TWordTable>(*this, rows, columns);
    m_blocks.push_back(std::move(block));
    return *m_blocks.back().Table;
}

// Adds one paragraph per line and returns the last, so formatting set through the result reaches
// that line only. Use the reference before adding more blocks, which can move it.
TWordParagraph &TWordDocument::AppendParagraph(const QString &text, const TWordFont &font)
{
    for (const QString &line : SplitLines(text)) {
        TWordBlock block;
        block.Paragraph = TWordParagraph(line);
        block.Paragraph.Font = font;
        m_blocks.push_back(std::move(block));
    }
    return m_blocks.back().Paragraph;
}

const TWordBlock &TWordDocument::Block(int index) const { return m_blocks.at(size_t(index - 1)); }
TWordBlock &TWordDocument::Block(int index) { return m_blocks.at(size_t(index - 1)); }

TWordTable *TWordDocument::FirstTable()
{
    for (TWordBlock &block : m_blocks)
        if (block.Table)
            return block.Table.get();
    return nullptr;
}

QByteArray TWordDocument::ToDocx(QString *error) const { return tvDocx::WritePackage(*this, error); }

QString TWordDocument::SaveAs(const QString &fileName) const { return tvDocx::SaveFile(*this, fileName); }

QString TWordDocument::ToHtml() const { return tvDocx::WriteHtml(*this); }
