/*
 * Turns a TWordDocument into a .docx package or into one HTML page. WritePackage builds the XML
 * parts in memory, pairs them by position with PartNames and zips them into a byte array, which
 * SaveFile passes on to be saved. TPartWriter does the WordprocessingML: WriteTable, WriteStory
 * and DocumentPart open and close elements through it and must keep the order of child elements
 * that the schema fixes. WriteHtml walks the same blocks but leaves out header, footer and page
 * setup. Both outputs follow the same rules for cell spans and alignment, so a change to one
 * usually needs the other.
 */
#include "DocxWriter.h"

#include "ColorLib.h"
#include "SaveFileLib.h"
#include "WordDocument.h"

#include <QList>
#include <QStringList>
#include <QXmlStreamWriter>

#include <zip.h>

#include <cmath>
#include <memory>

namespace tvDocx {

namespace {

// These strings identify the format, they are not fetched; readers compare them character by
// character, so they must stay exactly as they are.
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString RelTypes = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
const QString WordTypes = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");

// Points in twentieths of a point, never negative.
QString Twips(double points)
{
    // One inch, 72 points, gives "1440". Infinite or undefined input becomes "0", and the cap at a
    // million points keeps the rounding far inside the integer range.
    if (!std::isfinite(points) || points <= 0)
        return QStringLiteral("0");
    return QString::number(std::llround(std::min(points, 1.0e6) * 20.0));
}

// Points in half points, at least 1 point.
QString HalfPoints(double points)
{
    // 10.5 points give "21". Anything below 1 point or not finite becomes "2", and the cap makes
    // "3276" the largest result.
    if (!std::isfinite(points) || points < 1)
        points = 1;
    return QString::number(std::llround(std::min(points, 1638.0) * 2.0));
}

QString LineStyleValue(TWdLineStyle style)
{
    switch (style) {
    case TWdLineStyle::Single: return QStringLiteral("single");
    case TWdLineStyle::DashDot: return QStringLiteral("dotDash");
    case TWdLineStyle::Double: return QStringLiteral("double");
    case TWdLineStyle::Triple: return QStringLiteral("triple");
    case TWdLineStyle::None: break;
    }
    // An explicit "nil" removes a line. In a cell's borders that differs from leaving the side
    // out, which lets the table's own border show.
    return QStringLiteral("nil");
}

// The words go into the jc element as well as into the CSS text-align of the HTML output, so each
// must be valid in both.
QString AlignValue(TWdAlign alignment)
{
    switch (alignment) {
    case TWdAlign::Center: return QStringLiteral("center");
    case TWdAlign::Right: return QStringLiteral("right");
    case TWdAlign::Left: break;
    }
    return QStringLiteral("left");
}

// Lines of a text, cut at CR LF, lone CR or lone LF.
QStringList Lines(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return {text};
    QString joined = text;
    // The pair is replaced first; otherwise its CR and LF would count as two breaks. "a", CR LF,
    // "b", CR, "c" gives three lines, a trailing break gives a last empty one, and an empty text
    // gives one empty line.
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    joined.replace(u'\r', u'\n');
    return joined.split(u'\n');
}

// An empty family, a size of 0 and an absent colour mean "not set": RunProperties leaves them out
// and the run takes them from the styles.
struct TRunFormat {
    TWordFont Font;
    bool Bold = false;
    bool Underline = false;
    std::optional<TColor> Color;
};

// A thin layer over the stream writer for one XML part. Callers pair each W with an End, and call
// Attr directly after W or Empty, while that element's tag is still open for attributes. Finish is
// the last call, since it ends the document.
class TPartWriter {
public:
    // Written into a string and encoded once: far quicker than many small
    // writes into a byte array. Elements and attributes carry the "w:"
    // prefix that the root element declares.
    explicit TPartWriter(qsizetype expected = 4096) : m_xml(&m_text)
    {
        m_text.reserve(expected);
        m_xml.setAutoFormatting(false);
        m_xml.writeStartDocument(QStringLiteral("1.0"), true);
    }

    QXmlStreamWriter &Xml() { return m_xml; }
    QByteArray Finish()
    {
        m_xml.writeEndDocument();
        return m_text.toUtf8();
    }

    // The root element with the namespaces of the parts.
    void Root(const QString &name)
    {
        W(name);
        // The qualifier is needed: inside the class, plain W is the method below, not the
        // namespace constant.
        m_xml.writeAttribute(QStringLiteral("xmlns:w"), tvDocx::W);
        m_xml.writeAttribute(QStringLiteral("xmlns:r"), tvDocx::R);
    }
    void W(const QString &name) { m_xml.writeStartElement(QStringLiteral("w:") + name); }
    void End() { m_xml.writeEndElement(); }
    // The stream writer keeps an empty element open until the next write, which is why Attr can
    // still add to it.
    void Empty(const QString &name) { m_xml.writeEmptyElement(QStringLiteral("w:") + name); }
    void Attr(const QString &name, const QString &value) { m_xml.writeAttribute(QStringLiteral("w:") + name, value); }
    void Val(const QString &name, const QString &value)
    {
        Empty(name);
        Attr(QStringLiteral("val"), value);
    }

    void RunProperties(const TRunFormat &format)
    {
        // With nothing set, no rPr is written at all. When there is one, its children follow the
        // schema's order: rFonts, b, color, sz, szCs, u. A new property has to go into its place
        // in that sequence, not simply at the end.
        const bool any = !format.Font.Family.isEmpty() || format.Font.Size > 0 || format.Bold || format.Underline
                         || format.Color;
        if (!any)
            return;
        W(QStringLiteral("rPr"));
        if (!format.Font.Family.isEmpty()) {
            const QString family = CleanText(format.Font.Family);
            Empty(QStringLiteral("rFonts"));
            Attr(QStringLiteral("ascii"), family);
            Attr(QStringLiteral("hAnsi"), family);
            Attr(QStringLiteral("cs"), family);
        }
        if (format.Bold)
            Empty(QStringLiteral("b"));
        if (format.Color)
            Val(QStringLiteral("color"), ColorLib::ColorToHTMLHex(*format.Color));
        if (format.Font.Size > 0) {
            Val(QStringLiteral("sz"), HalfPoints(format.Font.Size));
            Val(QStringLiteral("szCs"), HalfPoints(format.Font.Size));
        }
        if (format.Underline)
            Val(QStringLiteral("u"), QStringLiteral("single"));
        End();
    }

    // One run of text: tabs as tab elements, line breaks as breaks.
    void Run(const QString &text, const TRunFormat &format)
    {
        W(QStringLiteral("r"));
        RunProperties(format);
        const QString clean = CleanText(text);
        QString piece;
        // Writes the characters gathered so far as one text element. Nothing gathered writes
        // nothing, so two tabs in a row give two tab elements and no empty text between them. The
        // preserve attribute keeps blanks at the ends of a piece, which a reader may otherwise
        // drop.
        auto flush = [&] {
            if (piece.isEmpty())
                return;
            W(QStringLiteral("t"));
            m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            m_xml.writeCharacters(piece);
            End();
            piece.clear();
        };
        // The text "a", tab, "b", CR LF, "c" becomes text a, a tab element, text b, one break and
        // text c; the LF after a CR is skipped, so that the pair makes a single break.
        for (qsizetype i = 0; i < clean.size(); ++i) {
            const QChar c = clean.at(i);
            if (c == u'\t') {
                flush();
                Empty(QStringLiteral("tab"));
            } else if (c == u'\r' || c == u'\n') {
                flush();
                if (c == u'\r' && i + 1 < clean.size() && clean.at(i + 1) == u'\n')
                    ++i;
                Empty(QStringLiteral("br"));
            } else {
                piece.append(c);
            }
        }
        // Writes what follows the last tab or break, or the whole text when it has neither.
        flush();
        End();
    }

    // A paragraph of one text, as table cells hold them.
    void TextParagraph(const QString &text, TWdAlign alignment, const TRunFormat &format)
    {
        W(QStringLiteral("p"));
        // Left is what a paragraph gets without a jc element, so it is not written; in a long
        // table this spares three elements' worth of tags in most plain cells' paragraphs.
        if (alignment != TWdAlign::Left) {
            W(QStringLiteral("pPr"));
            Val(QStringLiteral("jc"), AlignValue(alignment));
            End();
        }
        if (!text.isEmpty())
            Run(text, format);
        End();
    }

    void Paragraph(const TWordParagraph &paragraph, std::optional<TWdAlign> alignment,
                   std::optional<double> rightTab, const TRunFormat &format)
    {
        W(QStringLiteral("p"));
        // The paragraph's own alignment wins over the one passed in.
        if (paragraph.Alignment)
            alignment = paragraph.Alignment;
        if (alignment || rightTab) {
            W(QStringLiteral("pPr"));
            // The schema wants tabs before jc. A tab stop at 468 points is written as position
            // 9360.
            if (rightTab) {
                W(QStringLiteral("tabs"));
                Empty(QStringLiteral("tab"));
                Attr(QStringLiteral("val"), QStringLiteral("right"));
                Attr(QStringLiteral("pos"), Twips(*rightTab));
                End();
            }
            if (alignment)
                Val(QStringLiteral("jc"), AlignValue(*alignment));
            End();
        }
        // Family and size are replaced separately, so a paragraph that names only a size keeps the
        // caller's family. All runs of the paragraph then share this format.
        TRunFormat runFormat = format;
        if (!paragraph.Font.Family.isEmpty())
            runFormat.Font.Family = paragraph.Font.Family;
        if (paragraph.Font.Size > 0)
            runFormat.Font.Size = paragraph.Font.Size;
        for (const TWordRun &run : paragraph.Runs) {
            if (run.PageField) {
                W(QStringLiteral("fldSimple"));
                Attr(QStringLiteral("instr"), QStringLiteral(" PAGE "));
                // The text inside the field is its stored result; a word processor puts the real
                // page number in its place when it lays out the page.
                Run(QStringLiteral("1"), runFormat);
                End();
            } else if (!run.Text.isEmpty()) {
                Run(run.Text, runFormat);
            }
        }
        End();
    }

    void Border(const QString &side, TWdLineStyle style)
    {
        Empty(side);
        Attr(QStringLiteral("val"), LineStyleValue(style));
        // The size counts eighths of a point, so 4 is half a point, the width CssBorder gives a
        // single line. A removed line needs no size or colour.
        if (style != TWdLineStyle::None) {
            Attr(QStringLiteral("sz"), QStringLiteral("4"));
            Attr(QStringLiteral("space"), QStringLiteral("0"));
            Attr(QStringLiteral("color"), QStringLiteral("auto"));
        }
    }

private:
    QString m_text;
    QXmlStreamWriter m_xml;
};

// The borders a row sets on one of its cells: its own sides and, between
// cells, its vertical lines.
struct TCellBorders {
    // An empty value means that the row says nothing and the table's border applies; a value of
    // None means that the row removes the line.
    std::optional<TWdLineStyle> Top, Left, Bottom, Right;
    bool Any() const { return Top || Left || Bottom || Right; }
};

// The index counts from 0. In a row of three cells the first gets the row's left border and its
// vertical line on the right, the middle one the vertical line on both sides, the last the
// vertical line and the right border. A lone cell gets both outer borders.
TCellBorders RowCellBorders(const TWordRow &row, int index, int count)
{
    TCellBorders b;
    b.Top = row.Border(TWdBorder::Top);
    b.Bottom = row.Border(TWdBorder::Bottom);
    b.Left = index == 0 ? row.Border(TWdBorder::Left) : row.Border(TWdBorder::Vertical);
    b.Right = index == count - 1 ? row.Border(TWdBorder::Right) : row.Border(TWdBorder::Vertical);
    return b;
}

// Writes properties, column grid and rows, in the order the schema asks for. Rows and columns of
// the table count from 1 while a row's cell list counts from 0, hence the i + 1 for RowCellWidth.
// The caller leaves out tables without rows.
void WriteTable(TPartWriter &w, const TWordTable &table)
{
    w.W(QStringLiteral("tbl"));
    w.W(QStringLiteral("tblPr"));
    w.Empty(QStringLiteral("tblW"));
    w.Attr(QStringLiteral("w"), QStringLiteral("0"));
    w.Attr(QStringLiteral("type"), QStringLiteral("auto"));
    w.Empty(QStringLiteral("tblInd"));
    w.Attr(QStringLiteral("w"), Twips(table.LeftIndent()));
    w.Attr(QStringLiteral("type"), QStringLiteral("dxa"));
    w.W(QStringLiteral("tblBorders"));
    // In the order that the schema gives the children of tblBorders. A side the table does not set
    // is written as "nil" and so does not come from a style.
    const std::pair<TWdBorder, QString> sides[] = {
        {TWdBorder::Top, QStringLiteral("top")},         {TWdBorder::Left, QStringLiteral("left")},
        {TWdBorder::Bottom, QStringLiteral("bottom")},   {TWdBorder::Right, QStringLiteral("right")},
        {TWdBorder::Horizontal, QStringLiteral("insideH")}, {TWdBorder::Vertical, QStringLiteral("insideV")}};
    for (const auto &[side, name] : sides)
        w.Border(name, table.Border(side).value_or(TWdLineStyle::None));
    w.End();
    // With a fixed layout the word processor keeps the widths written below instead of fitting
    // columns to their contents.
    w.Empty(QStringLiteral("tblLayout"));
    w.Attr(QStringLiteral("type"), QStringLiteral("fixed"));
    w.W(QStringLiteral("tblCellMar"));
    for (const QString &side : {QStringLiteral("left"), QStringLiteral("right")}) {
        w.Empty(side);
        w.Attr(QStringLiteral("w"), Twips(TWordTable::CellMargin));
        w.Attr(QStringLiteral("type"), QStringLiteral("dxa"));
    }
    w.End();
    w.End(); // tblPr

    w.W(QStringLiteral("tblGrid"));
    for (int c = 1; c <= table.ColumnCount(); ++c) {
        w.Empty(QStringLiteral("gridCol"));
        w.Attr(QStringLiteral("w"), Twips(table.ColumnWidth(c)));
    }
    w.End();

    TRunFormat tableFormat;
    tableFormat.Font = table.Font;
    for (int r = 1; r <= table.RowCount(); ++r) {
        const TWordRow &row = table.Row(r);
        w.W(QStringLiteral("tr"));
        // The trPr element is written only when it will have a child, and cantSplit stands for the
        // negated flag: it is present when the row may not break across pages.
        if (!row.AllowBreakAcrossPages || row.HeadingFormat) {
            w.W(QStringLiteral("trPr"));
            if (!row.AllowBreakAcrossPages)
                w.Empty(QStringLiteral("cantSplit"));
            if (row.HeadingFormat)
                w.Empty(QStringLiteral("tblHeader"));
            w.End();
        }
        const int count = int(row.Cells.size());
        int column = 1;
        for (int i = 0; i < count; ++i) {
            const TWordCell &cell = row.Cells.at(i);
            // Keeps a cell inside the grid. With five columns, a span of 3 starting at column 4 is
            // cut to 2. The inner max holds the upper limit at 1 or more even when the row has run
            // past the last column, because std::clamp needs its limits in order.
            const int span = std::clamp(cell.Span, 1, std::max(table.ColumnCount() - column + 1, 1));
            w.W(QStringLiteral("tc"));
            // The cell's properties also have a fixed order: tcW, gridSpan, tcBorders, shd.
            w.W(QStringLiteral("tcPr"));
            w.Empty(QStringLiteral("tcW"));
            w.Attr(QStringLiteral("w"), Twips(table.RowCellWidth(r, i + 1)));
            w.Attr(QStringLiteral("type"), QStringLiteral("dxa"));
            if (span > 1)
                w.Val(QStringLiteral("gridSpan"), QString::number(span));
            const TCellBorders borders = RowCellBorders(row, i, count);
            if (borders.Any()) {
                w.W(QStringLiteral("tcBorders"));
                if (borders.Top)
                    w.Border(QStringLiteral("top"), *borders.Top);
                if (borders.Left)
                    w.Border(QStringLiteral("left"), *borders.Left);
                if (borders.Bottom)
                    w.Border(QStringLiteral("bottom"), *borders.Bottom);
                if (borders.Right)
                    w.Border(QStringLiteral("right"), *borders.Right);
                w.End();
            }
            if (cell.Shading) {
                w.Empty(QStringLiteral("shd"));
                w.Attr(QStringLiteral("val"), QStringLiteral("clear"));
                w.Attr(QStringLiteral("color"), QStringLiteral("auto"));
                w.Attr(QStringLiteral("fill"), ColorLib::ColorToHTMLHex(*cell.Shading));
            }
            w.End(); // tcPr
            // Family and size start from the table, and the cell may replace the size. Bold,
            // underline and colour come from the cell alone.
            TRunFormat format = tableFormat;
            if (cell.FontSize > 0)
                format.Font.Size = cell.FontSize;
            format.Bold = cell.Bold;
            format.Underline = cell.Underline;
            format.Color = cell.FontColor;
            // A cell without its own alignment takes that of its column. One that spans several
            // belongs to no single column and goes left. The min keeps the lookup in range when a
            // row has more cells than the table has columns. HtmlTable repeats this rule.
            const TWdAlign alignment = cell.Alignment.value_or(
                span == 1 ? table.ColumnAlignment(std::min(column, table.ColumnCount())) : TWdAlign::Left);
            // Lines returns at least one entry, so an empty cell still gets a paragraph; Word does
            // not accept a table cell without one.
            for (const QString &line : Lines(cell.Text))
                w.TextParagraph(line, alignment, format);
            w.End(); // tc
            column += span;
        }
        w.End(); // tr
    }
    w.End(); // tbl
}

void WriteStory(TPartWriter &w, const TWordStory &story)
{
    TRunFormat format;
    // The story's size serves as the default: Paragraph replaces it where a paragraph sets its
    // own, and a size of 0 is not written.
    format.Font.Size = story.FontSize;
    for (int i = 1; i <= story.ParagraphCount(); ++i)
        w.Paragraph(story.Paragraph(i), std::nullopt, story.RightTabStop, format);
}

// The root name decides the kind of part: WritePackage passes "hdr" for the header and "ftr" for
// the footer, and the contents are written alike.
QByteArray StoryPart(const TWordStory &story, const QString &root)
{
    TPartWriter w;
    w.Root(root);
    WriteStory(w, story);
    w.End();
    return w.Finish();
}

QByteArray DocumentPart(const TWordDocument &document)
{
    // Counts the cells only to reserve the string in one go. A table of 1000 rows and 8 columns
    // reserves 4096 + 8000 * 180 = 1,444,096 characters; the cap of 100,000 cells limits the
    // reservation, not the document.
    qsizetype cells = 0;
    for (int b = 1; b <= document.BlockCount(); ++b)
        if (const TWordTable *table = document.Block(b).Table.get())
            cells += qsizetype(table->RowCount()) * table->ColumnCount();
    TPartWriter w(4096 + std::min<qsizetype>(cells, 100000) * 180);
    w.Root(QStringLiteral("document"));
    w.W(QStringLiteral("body"));
    // The body ends in a paragraph, as word processors expect.
    bool lastIsTable = true;
    for (int b = 1; b <= document.BlockCount(); ++b) {
        const TWordBlock &block = document.Block(b);
        if (block.Table) {
            // A table of no rows is not a table a word processor opens.
            if (block.Table->RowCount() == 0)
                continue;
            WriteTable(w, *block.Table);
            lastIsTable = true;
        } else {
            w.Paragraph(block.Paragraph, std::nullopt, std::nullopt, TRunFormat());
            lastIsTable = false;
        }
    }
    // The flag starts as true and a skipped table does not change it, so a document without
    // blocks, or with nothing but empty tables, gets this paragraph too.
    if (lastIsTable)
        w.Paragraph(TWordParagraph(), std::nullopt, std::nullopt, TRunFormat());

    const TWordPageSetup &page = document.PageSetup();
    // The section properties have to be the last child of the body, so further content belongs
    // before them.
    w.W(QStringLiteral("sectPr"));
    w.Empty(QStringLiteral("headerReference"));
    w.Attr(QStringLiteral("type"), QStringLiteral("default"));
    // The ids are positions in the relationship list that WritePackage passes for the document:
    // styles 1, settings 2, header 3, footer 4. Reordering that list without changing these two
    // would link the wrong parts.
    w.Xml().writeAttribute(QStringLiteral("r:id"), QStringLiteral("rId3"));
    w.Empty(QStringLiteral("footerReference"));
    w.Attr(QStringLiteral("type"), QStringLiteral("default"));
    w.Xml().writeAttribute(QStringLiteral("r:id"), QStringLiteral("rId4"));
    w.Empty(QStringLiteral("pgSz"));
    w.Attr(QStringLiteral("w"), Twips(page.PageWidth()));
    w.Attr(QStringLiteral("h"), Twips(page.PageHeight()));
    if (page.Orientation == TWdOrientation::Landscape)
        w.Attr(QStringLiteral("orient"), QStringLiteral("landscape"));
    w.Empty(QStringLiteral("pgMar"));
    w.Attr(QStringLiteral("top"), Twips(page.TopMargin));
    w.Attr(QStringLiteral("right"), Twips(page.RightMargin));
    w.Attr(QStringLiteral("bottom"), Twips(page.BottomMargin));
    w.Attr(QStringLiteral("left"), Twips(page.LeftMargin));
    w.Attr(QStringLiteral("header"), Twips(page.HeaderDistance));
    w.Attr(QStringLiteral("footer"), Twips(page.FooterDistance));
    w.Attr(QStringLiteral("gutter"), QStringLiteral("0"));
    w.End(); // sectPr
    w.End(); // body
    w.End(); // document
    return w.Finish();
}

QByteArray StylesPart(const TWordDocument &document)
{
    TPartWriter w;
    w.Root(QStringLiteral("styles"));
    TRunFormat normal;
    normal.Font = document.NormalFont();

    // The defaults apply to text with no other setting. They carry the document's normal font, no
    // space after a paragraph, and a line value of 240, which with the "auto" rule means single
    // spacing.
    w.W(QStringLiteral("docDefaults"));
    w.W(QStringLiteral("rPrDefault"));
    w.RunProperties(normal);
    w.End();
    w.W(QStringLiteral("pPrDefault"));
    w.W(QStringLiteral("pPr"));
    w.Empty(QStringLiteral("spacing"));
    w.Attr(QStringLiteral("after"), QStringLiteral("0"));
    w.Attr(QStringLiteral("line"), QStringLiteral("240"));
    w.Attr(QStringLiteral("lineRule"), QStringLiteral("auto"));
    w.End();
    w.End();
    w.End(); // docDefaults

    // The default paragraph style, which holds for the paragraphs DocumentPart and WriteStory
    // write, since these name no style. It repeats the normal font of the defaults.
    w.W(QStringLiteral("style"));
    w.Attr(QStringLiteral("type"), QStringLiteral("paragraph"));
    w.Attr(QStringLiteral("default"), QStringLiteral("1"));
    w.Attr(QStringLiteral("styleId"), QStringLiteral("Normal"));
    w.Val(QStringLiteral("name"), QStringLiteral("Normal"));
    w.Empty(QStringLiteral("qFormat"));
    w.RunProperties(normal);
    w.End();

    w.W(QStringLiteral("style"));
    w.Attr(QStringLiteral("type"), QStringLiteral("table"));
    w.Attr(QStringLiteral("default"), QStringLiteral("1"));
    w.Attr(QStringLiteral("styleId"), QStringLiteral("TableNormal"));
    w.Val(QStringLiteral("name"), QStringLiteral("Normal Table"));
    w.W(QStringLiteral("tblPr"));
    w.Empty(QStringLiteral("tblInd"));
    w.Attr(QStringLiteral("w"), QStringLiteral("0"));
    w.Attr(QStringLiteral("type"), QStringLiteral("dxa"));
    w.W(QStringLiteral("tblCellMar"));
    for (const QString &side : {QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("bottom"),
                               QStringLiteral("right")}) {
        // Only left and right get a margin, the same CellMargin that WriteTable writes for its own
        // tables; rows get no extra space above or below.
        const bool across = side == QStringLiteral("left") || side == QStringLiteral("right");
        w.Empty(side);
        w.Attr(QStringLiteral("w"), across ? Twips(TWordTable::CellMargin) : QStringLiteral("0"));
        w.Attr(QStringLiteral("type"), QStringLiteral("dxa"));
    }
    w.End();
    w.End(); // tblPr
    w.End(); // style

    w.End(); // styles
    return w.Finish();
}

QByteArray SettingsPart()
{
    TPartWriter w;
    w.Root(QStringLiteral("settings"));
    // 720 twentieths of a point are 36 points, half an inch. The three settings stand in schema
    // order.
    w.Val(QStringLiteral("defaultTabStop"), QStringLiteral("720"));
    w.Val(QStringLiteral("characterSpacingControl"), QStringLiteral("doNotCompress"));
    w.W(QStringLiteral("compat"));
    w.Empty(QStringLiteral("compatSetting"));
    w.Attr(QStringLiteral("name"), QStringLiteral("compatibilityMode"));
    w.Attr(QStringLiteral("uri"), QStringLiteral("http://schemas.microsoft.com/office/word"));
    // Without this value Word opens the file in its compatibility mode.
    w.Attr(QStringLiteral("val"), QStringLiteral("15"));
    w.End();
    w.End();
    return w.Finish();
}

// Tells a reader the type of each part. The two defaults go by file extension; parts with a more
// exact type need an override. Override names begin with a slash, unlike the entry names in
// PartNames, so a new part has to be added in both places.
QByteArray ContentTypesPart()
{
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before the root is started, which puts the declaration on the root element itself.
    xml.writeDefaultNamespace(ns);
    xml.writeStartElement(ns, QStringLiteral("Types"));
    auto add = [&](const QString &element, const QString &key, const QString &name, const QString &type) {
        xml.writeEmptyElement(ns, element);
        xml.writeAttribute(key, name);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    add(QStringLiteral("Default"), QStringLiteral("Extension"), QStringLiteral("rels"),
        QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    add(QStringLiteral("Default"), QStringLiteral("Extension"), QStringLiteral("xml"), QStringLiteral("application/xml"));
    add(QStringLiteral("Override"), QStringLiteral("PartName"), QStringLiteral("/word/document.xml"),
        WordTypes + QStringLiteral("document.main+xml"));
    // For these two the file name is also the word in the content type. Header and footer files
    // carry a number in their names and are added separately.
    for (const char *part : {"styles", "settings"})
        add(QStringLiteral("Override"), QStringLiteral("PartName"), QStringLiteral("/word/%1.xml").arg(QLatin1String(part)),
            WordTypes + QLatin1String(part) + QStringLiteral("+xml"));
    add(QStringLiteral("Override"), QStringLiteral("PartName"), QStringLiteral("/word/header1.xml"),
        WordTypes + QStringLiteral("header+xml"));
    add(QStringLiteral("Override"), QStringLiteral("PartName"), QStringLiteral("/word/footer1.xml"),
        WordTypes + QStringLiteral("footer+xml"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray RelationshipsPart(const QList<std::pair<QString, QString>> &relationships)
{
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(ns);
    xml.writeStartElement(ns, QStringLiteral("Relationships"));
    int id = 1;
    for (const auto &[type, target] : relationships) {
        xml.writeEmptyElement(ns, QStringLiteral("Relationship"));
        // Ids follow the position in the list, from rId1 on, so the order of the pairs is part of
        // what the caller promises. Targets are relative to the folder of the part they belong to:
        // "styles.xml" given for word/document.xml means word/styles.xml.
        xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(id++));
        xml.writeAttribute(QStringLiteral("Type"), RelTypes + type);
        xml.writeAttribute(QStringLiteral("Target"), target);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Closes an archive without writing it, for the ways out of WritePackage that come before a
// successful zip_close.
struct TZipDeleter {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct TSourceDeleter {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};

QString ZipErrorText(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

} // namespace

// Replaces what XML 1.0 cannot hold by a blank: control characters other than tab, CR and LF, half
// surrogate pairs, and the code units FFFE and FFFF. One unit is put for one unit, so the length
// stays the same. A whole pair, such as an emoji, is stepped over and kept. Tabs and breaks remain
// because Run and HtmlText turn them into elements or blanks later.
QString CleanText(const QString &text)
{
    QString clean = text;
    const qsizetype n = clean.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = clean.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(clean.at(i + 1).unicode()))
                ++i;
            else
                clean[i] = u' ';
        } else if (QChar::isLowSurrogate(c) || (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
                   || c == 0xFFFE || c == 0xFFFF) {
            clean[i] = u' ';
        }
    }
    return clean;
}

// The order is a contract with the list in WritePackage, which takes the name at the same position
// for each part.
QStringList PartNames()
{
    return {QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
            QStringLiteral("word/document.xml"),   QStringLiteral("word/styles.xml"),
            QStringLiteral("word/settings.xml"),   QStringLiteral("word/header1.xml"),
            QStringLiteral("word/footer1.xml"),    QStringLiteral("word/_rels/document.xml.rels")};
}

QByteArray WritePackage(const TWordDocument &document, QString *error)
{
    // This list has to outlive zip_close: the sources made below only point at its bytes, and
    // libzip reads them when the archive is closed.
    const QList<QByteArray> parts = {
        ContentTypesPart(),
        RelationshipsPart({{QStringLiteral("officeDocument"), QStringLiteral("word/document.xml")}}),
        DocumentPart(document),
        StylesPart(document),
        SettingsPart(),
        StoryPart(document.Header(), QStringLiteral("hdr")),
        StoryPart(document.Footer(), QStringLiteral("ftr")),
        RelationshipsPart({{QStringLiteral("styles"), QStringLiteral("styles.xml")},
                           {QStringLiteral("settings"), QStringLiteral("settings.xml")},
                           {QStringLiteral("header"), QStringLiteral("header1.xml")},
                           {QStringLiteral("footer"), QStringLiteral("footer1.xml")}}),
    };
    const QStringList names = PartNames();

    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QByteArray();
    };

    zip_error_t zipError;
    zip_error_init(&zipError);
    // An empty buffer in memory that grows as the archive is written, so no temporary file is
    // needed. The unique_ptr holds one reference to it.
    std::unique_ptr<zip_source_t, TSourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!buffer) {
        // The text is copied out before zip_error_fini, which may free the string that libzip
        // returned.
        const QString reason = ZipErrorText(&zipError);
        zip_error_fini(&zipError);
        return fail(reason);
    }
    zip_t *opened = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zipError);
    if (!opened) {
        const QString reason = ZipErrorText(&zipError);
        zip_error_fini(&zipError);
        return fail(reason);
    }
    zip_error_fini(&zipError);
    // The archive takes a reference; the buffer is read after closing it.
    zip_source_keep(buffer.get());
    // Declared after buffer and so destroyed first: on a failure the archive is discarded while
    // the source it writes to still exists.
    std::unique_ptr<zip_t, TZipDeleter> archive(opened);

    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray &data = parts.at(i);
        zip_source_t *source = zip_source_buffer(archive.get(), data.constData(), zip_uint64_t(data.size()), 0);
        if (!source)
            return fail(QString::fromLocal8Bit(zip_strerror(archive.get())));
        // On success the archive takes over the source. On failure it stays with the caller, which
        // is why only the branch below frees it.
        const zip_int64_t index = zip_file_add(archive.get(), names.at(i).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail(QString::fromLocal8Bit(zip_strerror(archive.get())));
        }
        // Small parts are stored; large ones get the quickest deflate (long
        // tables make large, very regular parts).
        if (data.size() < 4096)
            zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    // The parts are compressed and written here, so errors in them can show up this late. A failed
    // close leaves the archive open for the deleter to discard; a successful one has already freed
    // it, so the pointer is released without a second call.
    if (zip_close(archive.get()) < 0)
        return fail(QString::fromLocal8Bit(zip_strerror(archive.get())));
    (void)archive.release();

    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size counts only when its flag is set in valid; it decides how much is allocated and how
    // much must be read.
    if (zip_source_stat(buffer.get(), &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer.get()) < 0)
        return fail(ZipErrorText(zip_source_error(buffer.get())));
    QByteArray zipped(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer.get(), zipped.data(), stat.size);
    zip_source_close(buffer.get());
    // A short read is treated like an error, since the array was not initialized and its rest
    // would be arbitrary bytes.
    if (read < 0 || zip_uint64_t(read) != stat.size)
        return fail(QStringLiteral("The document could not be packed."));
    return zipped;
}

QString SaveFile(const TWordDocument &document, const QString &fileName)
{
    QString error;
    const QByteArray bytes = WritePackage(document, &error);
    // A finished package is not empty, so an empty array can stand for failure. The reason is then
    // returned and nothing is saved; otherwise the result of the save is returned.
    if (bytes.isEmpty())
        return error.isEmpty() ? QStringLiteral("The document could not be packed.") : error;
    return SaveFileLib::Save(fileName, bytes);
}

namespace {

QString CssLength(double points)
{
    // Negative or non-finite lengths become 0, and two decimals are always written: 12.5 gives
    // "12.50pt".
    if (!std::isfinite(points) || points < 0)
        points = 0;
    return QString::number(std::min(points, 1.0e6), 'f', 2) + QStringLiteral("pt");
}

QString CssBorder(std::optional<TWdLineStyle> style)
{
    switch (style.value_or(TWdLineStyle::None)) {
    case TWdLineStyle::Single: return QStringLiteral("0.5pt solid #000000");
    // CSS has neither a dash-dot nor a triple border, so these two get the nearest it offers:
    // dashed, and a wider double line.
    case TWdLineStyle::DashDot: return QStringLiteral("0.5pt dashed #000000");
    case TWdLineStyle::Double: return QStringLiteral("2.25pt double #000000");
    case TWdLineStyle::Triple: return QStringLiteral("3pt double #000000");
    case TWdLineStyle::None: break;
    }
    return QStringLiteral("none");
}

QString CssFont(const TWordFont &font)
{
    QString css;
    if (!font.Family.isEmpty()) {
        QString family = CleanText(font.Family);
        // The name stands in single quotes inside a style attribute in double quotes and is not
        // escaped afterwards. A quote or semicolon left in it would end the value early and spoil
        // the rest of the style.
        family.remove(u'\'').remove(u'"').remove(u';').remove(u'<').remove(u'>').remove(u'&');
        css += QStringLiteral("font-family:'%1';").arg(family);
    }
    if (font.Size > 0)
        css += QStringLiteral("font-size:%1;").arg(CssLength(font.Size));
    return css;
}

// A text as HTML: tabs as blanks, line breaks as breaks; an empty text
// keeps its line.
QString HtmlText(const QString &text)
{
    QStringList lines = Lines(CleanText(text));
    // Escaped line by line before joining, so that the break tags added below are not escaped
    // themselves.
    for (QString &line : lines)
        line = line.replace(u'\t', u' ').toHtmlEscaped();
    QString html = lines.join(QStringLiteral("<br>"));
    return html.isEmpty() ? QStringLiteral("&nbsp;") : html;
}

void HtmlParagraph(QString &html, const TWordParagraph &paragraph)
{
    html += QStringLiteral("<p style=\"margin:0;");
    html += CssFont(paragraph.Font);
    if (paragraph.Alignment)
        html += QStringLiteral("text-align:%1;").arg(AlignValue(*paragraph.Alignment));
    html += QStringLiteral("\">");
    QString text;
    // The runs become one text in the paragraph's font. HTML has no pages here, so a page field
    // shows as 1.
    for (const TWordRun &run : paragraph.Runs)
        text += run.PageField ? QStringLiteral("1") : run.Text;
    html += HtmlText(text);
    html += QStringLiteral("</p>\n");
}

void HtmlTable(QString &html, const TWordTable &table, const TWordFont &normal)
{
    if (table.RowCount() == 0)
        return;
    // The font is written on the table itself, filled up from the normal font. The page has no
    // doctype, and browsers then do not pass the body's font size on to tables.
    TWordFont font = normal;
    if (!table.Font.Family.isEmpty())
        font.Family = table.Font.Family;
    if (table.Font.Size > 0)
        font.Size = table.Font.Size;
    // Both values go in with a single arg call, so a percent sign in a font name is not taken for
    // a place to fill.
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" style=\"border-collapse:collapse;margin-left:%1;%2\">\n")
                .arg(CssLength(table.LeftIndent()), CssFont(font));
    const int rows = table.RowCount();
    for (int r = 1; r <= rows; ++r) {
        const TWordRow &row = table.Row(r);
        html += QStringLiteral("<tr>");
        const int count = int(row.Cells.size());
        int column = 1;
        for (int i = 0; i < count; ++i) {
            const TWordCell &cell = row.Cells.at(i);
            const int span = std::clamp(cell.Span, 1, std::max(table.ColumnCount() - column + 1, 1));
            // Works out the line of one side in full, since HTML has no inside borders for a
            // table. The row's own setting comes first, then the table's outer border at the edge
            // or its inner one elsewhere. In row 2 of 3 an unset top takes the table's horizontal
            // line; in row 1 it takes the table's top.
            auto side = [&](TWdBorder own, TWdBorder outer, TWdBorder inner, bool edge) {
                if (const auto style = row.Border(own))
                    return *style;
                return table.Border(edge ? outer : inner).value_or(TWdLineStyle::None);
            };
            const TWdLineStyle top = side(TWdBorder::Top, TWdBorder::Top, TWdBorder::Horizontal, r == 1);
            const TWdLineStyle bottom = side(TWdBorder::Bottom, TWdBorder::Bottom, TWdBorder::Horizontal, r == rows);
            // Between cells all three arguments name the vertical line, so the edge flag makes no
            // difference there.
            const TWdLineStyle left = i == 0 ? side(TWdBorder::Left, TWdBorder::Left, TWdBorder::Vertical, true)
                                             : side(TWdBorder::Vertical, TWdBorder::Vertical, TWdBorder::Vertical, false);
            const TWdLineStyle right = i == count - 1
                                           ? side(TWdBorder::Right, TWdBorder::Right, TWdBorder::Vertical, true)
                                           : side(TWdBorder::Vertical, TWdBorder::Vertical, TWdBorder::Vertical, false);
            html += QStringLiteral("<td");
            if (span > 1)
                html += QStringLiteral(" colspan=\"%1\"").arg(span);
            const TWdAlign alignment = cell.Alignment.value_or(
                span == 1 ? table.ColumnAlignment(std::min(column, table.ColumnCount())) : TWdAlign::Left);
            html += QStringLiteral(" style=\"width:%1;padding:0 %2;vertical-align:top;text-align:%3;"
                                   "border-top:%4;border-left:%5;border-bottom:%6;border-right:%7;")
                        .arg(CssLength(table.RowCellWidth(r, i + 1)), CssLength(TWordTable::CellMargin),
                             AlignValue(alignment), CssBorder(top), CssBorder(left), CssBorder(bottom),
                             CssBorder(right));
            if (cell.Shading)
                html += QStringLiteral("background:#%1;").arg(ColorLib::ColorToHTMLHex(*cell.Shading));
            if (cell.FontColor)
                html += QStringLiteral("color:#%1;").arg(ColorLib::ColorToHTMLHex(*cell.FontColor));
            if (cell.FontSize > 0)
                html += QStringLiteral("font-size:%1;").arg(CssLength(cell.FontSize));
            html += QStringLiteral("\">");
            // An empty cell comes back as a non-breaking blank, which keeps the row's height. The
            // underline is put on first, so the bold tags enclose it.
            QString text = HtmlText(cell.Text);
            if (cell.Underline)
                text = QStringLiteral("<u>") + text + QStringLiteral("</u>");
            if (cell.Bold)
                text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
            html += text;
            html += QStringLiteral("</td>");
            // Advances by the clamped span, so that the next cell looks up the alignment of the
            // column it really starts in.
            column += span;
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
}

} // namespace

// The page declares UTF-8 but is returned as a QString, so the caller has to encode it as UTF-8
// for the declaration to hold.
QString WriteHtml(const TWordDocument &document)
{
    QString html = QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body style=\"%1\">\n")
                       .arg(CssFont(document.NormalFont()));
    for (int b = 1; b <= document.BlockCount(); ++b) {
        const TWordBlock &block = document.Block(b);
        if (block.Table)
            HtmlTable(html, *block.Table, document.NormalFont());
        else
            HtmlParagraph(html, block.Paragraph);
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

} // namespace tvDocx
