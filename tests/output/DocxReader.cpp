/*
 * Opens a .docx package as a zip archive in memory, keeps its parts by name and turns the
 * document, header, footer and styles parts into plain structs. FromFile leads into FromBytes,
 * which fills Parts and calls Parse only when no entry failed. The Read functions share one
 * forward-only XML reader: each starts on the start tag of its element and leaves the reader on
 * the matching end tag, so that the caller's loop goes on with the next sibling. CheckStructure
 * goes through the raw Parts again and does not use what Parse gathered. VisibleTexts flattens the
 * parsed structs, and KeepForLook parses the bytes it is given anew for that list.
 */
#include "DocxReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

// Elements and attributes are matched by namespace URI, so the prefix a part binds to it makes no
// difference.
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Looks the attribute up in the W namespace only. A missing one gives an empty string, which the
// number conversions below turn into 0.
QString Attr(const QXmlStreamReader &xml, const QString &name)
{
    return xml.attributes().value(W, name).toString();
}

// A twip is a twentieth of a point, so "1440" gives 72 points. Empty or non-numeric text gives 0.
double TwipsToPoints(const QString &text) { return text.toDouble() / 20.0; }

bool IsW(const QXmlStreamReader &xml, const char *name)
{
    return xml.namespaceUri() == W && xml.name() == QLatin1String(name);
}

// Reads the borders inside the current element into the map.
void ReadBorders(QXmlStreamReader &xml, QMap<QString, QString> &borders)
{
    // readNextStartElement returns false at the end tag of the enclosing element, which ends the
    // loop and leaves the reader where the caller expects it.
    while (xml.readNextStartElement()) {
        borders.insert(xml.name().toString(), Attr(xml, QStringLiteral("val")));
        // Moves on to the end tag of this border. Without it the next read would meet that end
        // tag, return false and end the loop after the first border.
        xml.skipCurrentElement();
    }
}

// Later runs come through here too, with first false: their properties are not kept, but the
// element must still be consumed. Sizes are in half-points, so an sz of 20 gives 10 points.
void ReadRunProperties(QXmlStreamReader &xml, TDocxParagraph &p, bool first)
{
    while (xml.readNextStartElement()) {
        if (first) {
            if (IsW(xml, "rFonts"))
                p.FontFamily = Attr(xml, QStringLiteral("ascii"));
            else if (IsW(xml, "sz"))
                p.FontSize = Attr(xml, QStringLiteral("val")).toDouble() / 2.0;
            else if (IsW(xml, "b"))
                p.Bold = true;
            else if (IsW(xml, "u"))
                p.Underline = Attr(xml, QStringLiteral("val")) == QStringLiteral("single");
            else if (IsW(xml, "color"))
                p.Color = Attr(xml, QStringLiteral("val"));
        }
        xml.skipCurrentElement();
    }
}

// Gathers the text of all runs that are direct children of the paragraph, but the character format
// of the first run only. What the paragraph does not state keeps the defaults of TDocxParagraph.
TDocxParagraph ReadParagraph(QXmlStreamReader &xml)
{
    TDocxParagraph p;
    bool firstRun = true;
    while (xml.readNextStartElement()) {
        if (IsW(xml, "pPr")) {
            while (xml.readNextStartElement()) {
                if (IsW(xml, "jc")) {
                    p.Align = Attr(xml, QStringLiteral("val"));
                    xml.skipCurrentElement();
                } else if (IsW(xml, "tabs")) {
                    while (xml.readNextStartElement()) {
                        // With several right tabs the last one wins. A pos of 9360 gives 468
                        // points.
                        if (Attr(xml, QStringLiteral("val")) == QStringLiteral("right"))
                            p.RightTab = TwipsToPoints(Attr(xml, QStringLiteral("pos")));
                        xml.skipCurrentElement();
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else if (IsW(xml, "r")) {
            while (xml.readNextStartElement()) {
                if (IsW(xml, "rPr")) {
                    ReadRunProperties(xml, p, firstRun);
                } else if (IsW(xml, "t")) {
                    // readElementText itself reads up to the end tag of the element, so this
                    // branch needs no skip, unlike the tab and break below.
                    p.Text += xml.readElementText();
                } else if (IsW(xml, "tab")) {
                    p.Text += u'\t';
                    xml.skipCurrentElement();
                } else if (IsW(xml, "br")) {
                    // The break adds two characters to Text, and PageFieldAt counts both.
                    p.Text += QStringLiteral("\r\n");
                    xml.skipCurrentElement();
                } else {
                    xml.skipCurrentElement();
                }
            }
            // Cleared after the first run even if that run had no properties. The paragraph then
            // keeps the default format instead of taking that of a later run.
            firstRun = false;
        } else if (IsW(xml, "fldSimple")) {
            // The offset is the length of the text gathered so far: after a run "Page " it is 5.
            // The instruction is trimmed because it may be written with blanks around it.
            if (Attr(xml, QStringLiteral("instr")).trimmed() == QStringLiteral("PAGE"))
                p.PageFieldAt = p.Text.size();
            // Passes over the runs inside the field, so the page number stored there does not get
            // into Text.
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    return p;
}

// Reads the properties, grid and rows in whatever order they come. The loops are nested as the
// elements are, and each branch must consume its element completely before the loop around it
// reads on.
TDocxTable ReadTable(QXmlStreamReader &xml)
{
    TDocxTable t;
    while (xml.readNextStartElement()) {
        if (IsW(xml, "tblPr")) {
            while (xml.readNextStartElement()) {
                if (IsW(xml, "tblInd")) {
                    t.Indent = TwipsToPoints(Attr(xml, QStringLiteral("w")));
                    xml.skipCurrentElement();
                } else if (IsW(xml, "tblBorders")) {
                    // ReadBorders already stops at the end tag of tblBorders. A skip after it
                    // would run on to the end of tblPr and lose the properties that follow.
                    ReadBorders(xml, t.Borders);
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else if (IsW(xml, "tblGrid")) {
            while (xml.readNextStartElement()) {
                // One width for each child of the grid, in order: 2880 gives 144 points.
                t.GridWidths.append(TwipsToPoints(Attr(xml, QStringLiteral("w"))));
                xml.skipCurrentElement();
            }
        } else if (IsW(xml, "tr")) {
            TDocxRow row;
            while (xml.readNextStartElement()) {
                if (IsW(xml, "trPr")) {
                    while (xml.readNextStartElement()) {
                        // Both flags are set by the mere presence of their element.
                        if (IsW(xml, "cantSplit"))
                            row.CantSplit = true;
                        else if (IsW(xml, "tblHeader"))
                            row.Header = true;
                        xml.skipCurrentElement();
                    }
                } else if (IsW(xml, "tc")) {
                    TDocxCell cell;
                    QStringList texts;
                    bool first = true;
                    while (xml.readNextStartElement()) {
                        if (IsW(xml, "tcPr")) {
                            while (xml.readNextStartElement()) {
                                if (IsW(xml, "tcW")) {
                                    cell.Width = TwipsToPoints(Attr(xml, QStringLiteral("w")));
                                    xml.skipCurrentElement();
                                } else if (IsW(xml, "gridSpan")) {
                                    // A cell without gridSpan keeps the default span of 1.
                                    cell.Span = Attr(xml, QStringLiteral("val")).toInt();
                                    xml.skipCurrentElement();
                                } else if (IsW(xml, "tcBorders")) {
                                    ReadBorders(xml, cell.Borders);
                                } else if (IsW(xml, "shd")) {
                                    cell.Fill = Attr(xml, QStringLiteral("fill"));
                                    xml.skipCurrentElement();
                                } else {
                                    xml.skipCurrentElement();
                                }
                            }
                        } else if (IsW(xml, "p")) {
                            // ReadParagraph gives more than a cell keeps: the font family, the
                            // right tab and the place of a page field are dropped here.
                            const TDocxParagraph p = ReadParagraph(xml);
                            texts.append(p.Text);
                            // The first paragraph settles the format of the whole cell, even when
                            // it is empty. Later paragraphs add only their text.
                            if (first) {
                                cell.Bold = p.Bold;
                                cell.Underline = p.Underline;
                                cell.Color = p.Color;
                                cell.Align = p.Align;
                                cell.FontSize = p.FontSize;
                                first = false;
                            }
                        } else {
                            // Anything else in the cell is passed over, a nested table included,
                            // so its text does not show up in the cell.
                            xml.skipCurrentElement();
                        }
                    }
                    // Paragraphs "a" and "b" give "a", CR LF, "b". A single empty paragraph gives
                    // an empty text.
                    cell.Text = texts.join(QStringLiteral("\r\n"));
                    row.Cells.append(cell);
                } else {
                    xml.skipCurrentElement();
                }
            }
            t.Rows.append(row);
        } else {
            xml.skipCurrentElement();
        }
    }
    return t;
}

// Reads the paragraphs directly below the root element, whatever the root is called. An empty part
// gives an empty list, and tables are passed over.
QList<TDocxParagraph> ReadStory(const QByteArray &part)
{
    QList<TDocxParagraph> paragraphs;
    QXmlStreamReader xml(part);
    if (!xml.readNextStartElement())
        return paragraphs;
    while (xml.readNextStartElement()) {
        if (IsW(xml, "p"))
            paragraphs.append(ReadParagraph(xml));
        else
            xml.skipCurrentElement();
    }
    return paragraphs;
}

// Relationship id to type and target.
struct TRelationship {
    // Type is a full URI, of which CheckStructure compares only the ending. Target is kept as
    // written, relative to the folder the relationships belong to.
    QString Type;
    QString Target;
};

// Matches Relationship by local name, at any depth. A part that is missing, and so comes as empty
// bytes, gives an empty map; of two entries with the same Id the later one stays.
QMap<QString, TRelationship> ReadRelationships(const QByteArray &part)
{
    QMap<QString, TRelationship> map;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship")) {
            const auto a = xml.attributes();
            map.insert(a.value(QStringLiteral("Id")).toString(),
                       {a.value(QStringLiteral("Type")).toString(), a.value(QStringLiteral("Target")).toString()});
        }
    }
    return map;
}

} // namespace

// One text for each cell, not for each grid column: a cell that spans three columns gives a single
// entry.
QStringList TDocxRow::Texts() const
{
    QStringList texts;
    for (const TDocxCell &cell : Cells)
        texts.append(cell.Text);
    return texts;
}

TDocxPackage TDocxPackage::FromFile(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives a package with nothing but Error set, so callers check
    // Error the same way as for a bad archive.
    if (!file.open(QIODevice::ReadOnly)) {
        TDocxPackage package;
        package.Error = file.errorString();
        return package;
    }
    return FromBytes(file.readAll());
}

TDocxPackage TDocxPackage::FromBytes(const QByteArray &zipped)
{
    TDocxPackage package;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. The source reads straight from zipped, which must
    // therefore stay alive until the archive is closed below.
    zip_source_t *source = zip_source_buffer_create(zipped.constData(), zip_uint64_t(zipped.size()), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        package.Error = QString::fromLocal8Bit(zip_error_strerror(&error));
        // The message was copied into Error first, because the string belongs to the zip error and
        // goes away with it.
        zip_error_fini(&error);
        // Only a successful open hands the source over to the archive. After a failed one it is
        // still ours to free.
        if (source)
            zip_source_free(source);
        return package;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) < 0) {
            package.Error = QStringLiteral("entry %1 unreadable").arg(i);
            // Leaves the loop rather than the function, so that zip_close below still runs. The
            // parts read before stay in Parts.
            break;
        }
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file) {
            package.Error = QStringLiteral("entry %1 unreadable").arg(i);
            break;
        }
        // Needs no initial value, as the data is kept only when the read filled all of it.
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        // Catches a failed read as well, which returns -1.
        if (read != zip_int64_t(stat.size)) {
            package.Error = QStringLiteral("entry %1 short").arg(i);
            break;
        }
        package.Parts.insert(QString::fromUtf8(stat.name), data);
    }
    // Frees the source along with the archive.
    zip_close(archive);
    // After a failed entry the parsed fields keep their defaults, so a half-read package does not
    // look like a short document.
    if (package.Error.isEmpty())
        package.Parse();
    return package;
}

// Returns the first problem found. Well-formedness comes first because the later steps read the
// same parts without looking at reader errors.
QString TDocxPackage::CheckStructure() const
{
    if (!Error.isEmpty())
        return Error;
    for (auto it = Parts.cbegin(); it != Parts.cend(); ++it) {
        QXmlStreamReader xml(it.value());
        // The reader has to run to the end, as an error late in the part shows only once it is
        // reached.
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            return it.key() + QStringLiteral(": ") + xml.errorString();
    }
    if (!Parts.contains(QStringLiteral("[Content_Types].xml")))
        return QStringLiteral("no content types");
    // Extensions are stored in lower case and looked up in lower case, so "XML" and "xml" are the
    // same.
    QMap<QString, QString> defaults;
    QSet<QString> overrides;
    {
        QXmlStreamReader xml(Parts.value(QStringLiteral("[Content_Types].xml")));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("Default"))
                defaults.insert(a.value(QStringLiteral("Extension")).toString().toLower(),
                                a.value(QStringLiteral("ContentType")).toString());
            else if (xml.name() == QLatin1String("Override"))
                overrides.insert(a.value(QStringLiteral("PartName")).toString());
        }
    }
    for (auto it = Parts.cbegin(); it != Parts.cend(); ++it) {
        if (it.key() == QStringLiteral("[Content_Types].xml"))
            continue;
        // Takes what follows the last dot: "word/document.xml" gives "xml" and "_rels/.rels" gives
        // "rels".
        const QString extension = it.key().section(u'.', -1).toLower();
        // Overrides name a part with a leading slash, while the keys of Parts have none. The slash
        // is added here and cut off again with mid(1) in the loop below.
        if (!overrides.contains(u'/' + it.key()) && !defaults.contains(extension))
            return it.key() + QStringLiteral(" has no content type");
    }
    for (const QString &name : overrides)
        if (!Parts.contains(name.mid(1)))
            return QStringLiteral("content type of a missing part ") + name;

    const auto root = ReadRelationships(Parts.value(QStringLiteral("_rels/.rels")));
    QString mainPart;
    for (const TRelationship &rel : root) {
        // Targets of the root relationships count from the top of the package, so they are
        // compared with the part names as they stand.
        if (!Parts.contains(rel.Target))
            return QStringLiteral("relationship to a missing part ") + rel.Target;
        if (rel.Type.endsWith(QStringLiteral("/officeDocument")))
            mainPart = rel.Target;
    }
    if (mainPart != QStringLiteral("word/document.xml"))
        return QStringLiteral("no main document");
    const auto rels = ReadRelationships(Parts.value(QStringLiteral("word/_rels/document.xml.rels")));
    // These targets count from the folder of the document part: "header1.xml" stands for
    // "word/header1.xml".
    for (const TRelationship &rel : rels)
        if (!Parts.contains(QStringLiteral("word/") + rel.Target))
            return QStringLiteral("relationship to a missing part ") + rel.Target;

    // The section's header and footer references.
    QStringList found;
    QXmlStreamReader xml(Parts.value(QStringLiteral("word/document.xml")));
    // Stays true once the first sectPr has begun, so references are looked at from there to the
    // end of the document.
    bool inSection = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && IsW(xml, "sectPr"))
            inSection = true;
        if (token != QXmlStreamReader::StartElement || !inSection)
            continue;
        if (IsW(xml, "headerReference") || IsW(xml, "footerReference")) {
            // The id is in the relationships namespace, so Attr, which looks in W, would not find
            // it.
            const QString id = xml.attributes().value(R, QStringLiteral("id")).toString();
            if (!rels.contains(id))
                return QStringLiteral("section reference without relationship ") + id;
            const TRelationship rel = rels.value(id);
            const bool header = IsW(xml, "headerReference");
            // The element and the relationship must agree: a headerReference that leads to a
            // footer relationship is an error.
            if (!rel.Type.endsWith(header ? QStringLiteral("/header") : QStringLiteral("/footer")))
                return QStringLiteral("section reference of a wrong type ") + id;
            found.append(header ? QStringLiteral("header") : QStringLiteral("footer"));
        }
    }
    // One reference of each kind is enough; further ones are checked above but not required.
    if (!found.contains(QStringLiteral("header")) || !found.contains(QStringLiteral("footer")))
        return QStringLiteral("header or footer not referenced from the section");
    return {};
}

void TDocxPackage::Parse()
{
    QXmlStreamReader xml(Parts.value(QStringLiteral("word/document.xml")));
    // The first call enters the root and the second its first child, which must be the body.
    // Otherwise Body and Page keep their defaults.
    if (xml.readNextStartElement() && xml.readNextStartElement() && IsW(xml, "body")) {
        while (xml.readNextStartElement()) {
            if (IsW(xml, "p")) {
                // Blocks are appended in document order, paragraphs and tables mixed, which Table
                // and VisibleTexts build on.
                TDocxBlock block;
                block.Paragraph = ReadParagraph(xml);
                Body.append(block);
            } else if (IsW(xml, "tbl")) {
                TDocxBlock block;
                block.IsTable = true;
                block.Table = ReadTable(xml);
                Body.append(block);
            } else if (IsW(xml, "sectPr")) {
                while (xml.readNextStartElement()) {
                    if (IsW(xml, "pgSz")) {
                        // Page sizes and margins are kept both as whole twips and as points: a
                        // width of 12240 twips gives 612 points.
                        Page.WidthTwips = Attr(xml, QStringLiteral("w")).toLongLong();
                        Page.HeightTwips = Attr(xml, QStringLiteral("h")).toLongLong();
                        Page.Width = Page.WidthTwips / 20.0;
                        Page.Height = Page.HeightTwips / 20.0;
                        Page.Orient = Attr(xml, QStringLiteral("orient"));
                    } else if (IsW(xml, "pgMar")) {
                        Page.LeftTwips = Attr(xml, QStringLiteral("left")).toLongLong();
                        Page.RightTwips = Attr(xml, QStringLiteral("right")).toLongLong();
                        Page.TopTwips = Attr(xml, QStringLiteral("top")).toLongLong();
                        Page.BottomTwips = Attr(xml, QStringLiteral("bottom")).toLongLong();
                        Page.Left = Page.LeftTwips / 20.0;
                        Page.Right = Page.RightTwips / 20.0;
                        Page.Top = Page.TopTwips / 20.0;
                        Page.Bottom = Page.BottomTwips / 20.0;
                        Page.HeaderDistance = TwipsToPoints(Attr(xml, QStringLiteral("header")));
                        Page.FooterDistance = TwipsToPoints(Attr(xml, QStringLiteral("footer")));
                    }
                    // Also moves past pgSz and pgMar, of which only the attributes have been read
                    // by now.
                    xml.skipCurrentElement();
                }
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // The two parts are found by fixed name, not through the relationships. A missing one gives an
    // empty list.
    Header = ReadStory(Parts.value(QStringLiteral("word/header1.xml")));
    Footer = ReadStory(Parts.value(QStringLiteral("word/footer1.xml")));

    QXmlStreamReader styles(Parts.value(QStringLiteral("word/styles.xml")));
    // The font elements lie deeper inside the style, so this part is walked token by token. The
    // flag tells whether the reader is between the start and end tags of the style with the id
    // Normal; the fonts of other styles are ignored.
    bool inNormal = false;
    while (!styles.atEnd()) {
        const auto token = styles.readNext();
        if (token == QXmlStreamReader::StartElement && IsW(styles, "style"))
            inNormal = Attr(styles, QStringLiteral("styleId")) == QStringLiteral("Normal");
        else if (token == QXmlStreamReader::EndElement && IsW(styles, "style"))
            inNormal = false;
        else if (token == QXmlStreamReader::StartElement && inNormal && IsW(styles, "rFonts"))
            NormalFamily = Attr(styles, QStringLiteral("ascii"));
        else if (token == QXmlStreamReader::StartElement && inNormal && IsW(styles, "sz"))
            NormalSize = Attr(styles, QStringLiteral("val")).toDouble() / 2.0;
    }
}

// Counts tables only. The index goes down just at tables, because the test of IsTable stands
// before it: with paragraph, table, paragraph, table, Table(1) passes the first table as 1 and
// stops at the second as 0. Past the last table or for a negative index the result is null. The
// pointer leads into Body, so it holds only as long as the package lives and Body is unchanged.
const TDocxTable *TDocxPackage::Table(int index) const
{
    for (const TDocxBlock &block : Body)
        if (block.IsTable && index-- == 0)
            return &block.Table;
    return nullptr;
}

// Empty paragraphs give empty strings, so positions in the list match the paragraphs of the body
// with the tables left out.
QStringList TDocxPackage::BodyParagraphTexts() const
{
    QStringList texts;
    for (const TDocxBlock &block : Body)
        if (!block.IsTable)
            texts.append(block.Paragraph.Text);
    return texts;
}

namespace {

// Cuts the text into the pieces that stand apart on the page. "Total", tab, " 1.00", CR LF gives
// "Total" and "1.00"; the empty pieces around the CR and LF are dropped.
void AddPieces(QStringList &pieces, const QString &text)
{
    static const QRegularExpression cut(QStringLiteral("[\\t\\r\\n]"));
    for (const QString &piece : text.split(cut)) {
        // Besides trimming the ends, simplified makes a single blank of each run of blanks inside
        // the piece.
        const QString trimmed = piece.simplified();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
}

// The number of a page field is not in Text, so it is added here, always as page 1. For "File",
// tab, "Page " with the field at 10 the pieces are "File", "Page" and then "Page 1". A field
// without "Page " right before it adds nothing.
void AddParagraph(QStringList &pieces, const TDocxParagraph &p)
{
    AddPieces(pieces, p.Text);
    if (p.PageFieldAt >= 0 && p.Text.left(p.PageFieldAt).endsWith(QStringLiteral("Page ")))
        pieces.append(QStringLiteral("Page 1"));
}

} // namespace

// Goes through header, body and footer in that order, and through tables row by row. Cells go
// straight to AddPieces, as they keep no place of a page field.
QStringList TDocxPackage::VisibleTexts() const
{
    QStringList pieces;
    for (const TDocxParagraph &p : Header)
        AddParagraph(pieces, p);
    for (const TDocxBlock &block : Body) {
        if (!block.IsTable) {
            AddParagraph(pieces, block.Paragraph);
            continue;
        }
        for (const TDocxRow &row : block.Table.Rows)
            for (const TDocxCell &cell : row.Cells)
                AddPieces(pieces, cell.Text);
    }
    for (const TDocxParagraph &p : Footer)
        AddParagraph(pieces, p);
    return pieces;
}

void TDocxPackage::KeepForLook(const QByteArray &zipped, const QString &name)
{
    const QString folder = qEnvironmentVariable("TV_DOCX_LOOK_DIR");
    // Without the variable nothing is written, so tests can call this unconditionally.
    if (folder.isEmpty() || zipped.isEmpty())
        return;
    QDir().mkpath(folder);
    // Opening for writing empties an existing file, so a name used twice keeps only the last
    // package.
    QFile docx(QDir(folder).filePath(name + QStringLiteral(".docx")));
    if (docx.open(QIODevice::WriteOnly))
        docx.write(zipped);
    QFile expect(QDir(folder).filePath(name + QStringLiteral(".expect")));
    // Parses the bytes again to get the texts, one to a line. A package that cannot be read has
    // none, which leaves a single line feed in the file.
    if (expect.open(QIODevice::WriteOnly))
        expect.write(FromBytes(zipped).VisibleTexts().join(u'\n').toUtf8() + '\n');
}
