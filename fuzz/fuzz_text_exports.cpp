// Any texts in the cells, table headings, title, page heading, note, tape
// name and file names of a small tape and results table, through the HTML
// and clipboard exports: the HTML is plain ASCII without control characters
// HTML forbids, holds each line of its frame once, and every text read back
// with its references resolved is the text given, forbidden characters as
// blanks; every clipboard row is one line with one tab fewer than there
// are columns.
#include "FuzzSupport.h"

#include "TapeHarness.h"

#include "ClpBdLib.h"
#include "ExportText.h"
#include "StMediator.h"
#include "qvGloPrc_probes.h"
#include "qvPrtBrw.h"
#include "qvPrtClp.h"
#include "qvTblBrw.h"
#include "qvTblClp.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"

#include <QFileInfo>

using namespace Fuzz;

namespace {

// Body rows that carry data open with this exact line. AppendSeparatorRow writes a bare "<tr>", so
// BodyRows can pass over separator rows by comparing against this text.
const QString RowOpen = QStringLiteral("<tr valign=\"top\">");
const QString Nbsp = QString(QChar(0x00A0));

// Holds the same set as IsDisallowedControl in ExportText.cpp: everything below 0x20 but tab, CR
// and LF, and 0x7F to 0x9F. The two are written out separately, so a change to one has to be made
// in the other or the texts no longer compare equal.
bool Forbidden(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

// The text as the file must show it: forbidden characters and unpaired
// surrogates as blanks.
QString Allowed(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The pair is tested first because each of its halves is a surrogate too and would
        // otherwise turn into a blank. A high surrogate at the very end of the text has no partner
        // and becomes one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate() || Forbidden(c.unicode())) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The text with its entities and character references resolved.
QString Resolved(const QString &html)
{
    QString out;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        // A raw markup character here means that a text was written without escaping or that a
        // caller left a tag in place.
        Check(c != u'<' && c != u'>' && c != u'"', "no markup character outside markup", html);
        if (c != u'&') {
            out += c;
            continue;
        }
        // A missing semicolon gives -1, which the next check catches along with every other end
        // that is not after the ampersand.
        const qsizetype end = html.indexOf(u';', i);
        Check(end > i, "every reference ends", html);
        const QString name = html.mid(i + 1, end - i - 1);
        if (name == QLatin1String("amp"))
            out += u'&';
        else if (name == QLatin1String("quot"))
            out += u'"';
        else if (name == QLatin1String("lt"))
            out += u'<';
        else if (name == QLatin1String("gt"))
            out += u'>';
        else if (name == QLatin1String("nbsp"))
            out += Nbsp;
        else {
            Check(name.startsWith(u'#'), "only known entities", html);
            bool ok = false;
            const uint code = name.mid(1).toUInt(&ok);
            // Codes up to 0x9F are refused because plain ASCII is expected as itself and the
            // control characters as blanks. U+00A0 passes: a hard blank typed into a text may
            // arrive as "&#160;" and resolves to the same character as "&nbsp;".
            Check(ok && code > 0x9F && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF),
                  "a reference names a character beyond ASCII and the control characters", html);
            // One code point; fromUcs4 would take a leading U+FEFF for a byte-order mark.
            if (QChar::requiresSurrogates(code)) {
                out += QChar(QChar::highSurrogate(code));
                out += QChar(QChar::lowSurrogate(code));
            } else {
                out += QChar(static_cast<char16_t>(code));
            }
        }
        // Moves to the semicolon; the loop's own step then goes past it.
        i = end;
    }
    return out;
}

// Takes off a known opening and closing text and keeps what lies between, still escaped. An empty
// open or close matches any line, which the note check uses after cutting off the paragraph tag
// itself.
QString Between(const QString &line, const QString &open, const QString &close)
{
    Check(line.startsWith(open) && line.endsWith(close), "a line has its tags", line);
    return line.mid(open.size(), line.size() - open.size() - close.size());
}

// The text of a cell line, its tags taken off.
QString CellText(const QString &line)
{
    Check(line.startsWith(QLatin1String("    <td align=\"")) && line.endsWith(QLatin1String("</td>")),
          "a cell line", line);
    // The first ">" ends the td tag, since its attributes hold none and a ">" in the cell's text
    // is written "&gt;". The 5 characters chopped next are "</td>".
    QString inner = line.mid(line.indexOf(u'>') + 1);
    inner.chop(5);
    if (inner.startsWith(QLatin1String("<font color=\"#"))) {
        inner = inner.mid(inner.indexOf(u'>') + 1);
        Check(inner.endsWith(QLatin1String("</font>")), "a font closes", line);
        inner.chop(7);
    }
    // The tags are peeled from the outside in, in the order CellLine nests them: font, then b,
    // then u. With the tags in another order, one would stay in the text and Resolved would find
    // its "<".
    for (const char *tag : {"b", "u"}) {
        const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
        const QString close = QStringLiteral("</%1>").arg(QLatin1String(tag));
        if (inner.startsWith(open)) {
            Check(inner.endsWith(close), "emphasis closes", line);
            inner = inner.mid(open.size());
            inner.chop(close.size());
        }
    }
    return inner;
}

// What a cell must read back as.
QString ExpectedCell(const QString &text, bool keepBlanks)
{
    // A text of nothing but blanks and control characters, or an empty one, is shown as a single
    // hard blank whatever its length and whether or not blanks are kept.
    if (ExportText::IsBlank(text))
        return Nbsp;
    QString out = Allowed(text);
    // Forbidden characters are already blanks at this point, so they turn hard along with the
    // typed ones: "a", U+0001, "b" is expected as "a", U+00A0, "b". CellLine works in the same
    // order.
    if (!keepBlanks)
        out.replace(u' ', Nbsp);
    return out;
}

// The expected form of JoinedParts, with "\n" standing for each "<br>". Empty parts are dropped,
// so "a;;b" gives "a\nb".
QString Parts(const QString &text)
{
    return Allowed(text.split(u';', Qt::SkipEmptyParts).join(QStringLiteral("\n")));
}

// Walks the page from the top in the order AppendHtmlHead writes it, with "at" as the next line to
// read, and then looks at the end. An optional piece moves "at" on only when its text was given,
// so a missing or extra line shows up in the check after it.
void CheckFrame(const QStringList &lines, const QString &title, const QString &kindWord, const QString &fileName,
                const QString &pageHeading, const QString &note, const QString &footer)
{
    const QString file = lines.join(QStringLiteral("\r\n"));
    for (const QChar c : file)
        Check(c.unicode() < 0x80 && !Forbidden(c.unicode()), "the file is ASCII without forbidden characters",
              file);
    // Joined and split again because one entry of the list can hold a CR LF from its text. The
    // frame lines are thus counted among the lines of the file, not among the list entries.
    const QStringList fileLines = file.split(QStringLiteral("\r\n"));
    for (const char *frame : {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">", "<html>", "<head>",
                              "</head>", "<body>", "<tbody>", "</tbody>", "</table>", "</body>", "</html>"})
        Check(fileLines.count(QLatin1String(frame)) == 1, "each frame line once", QLatin1String(frame));

    // Entries 0 to 2 are the doctype, "<html>" and "<head>", which puts the title element at index
    // 3.
    const QString shownTitle = Resolved(Between(lines.value(3), QStringLiteral("<title>"), QStringLiteral("</title>")));
    // The title element shows just the part before the first semicolon, while the caption shows
    // all parts: "A;B" gives "A" here and "A<br>B" there. A title of ";B" is not empty, so the
    // element is then empty and no default name steps in.
    const QString expectedTitle = title.isEmpty()
                                      ? QStringLiteral("Tallivorne ") + kindWord + u' ' + QFileInfo(fileName).fileName()
                                      : ExportText::FirstPart(title);
    Check(shownTitle == Allowed(expectedTitle), "the title element reads back", shownTitle);

    // Index 4 is "</head>" and 5 is "<body>", so the optional page heading or the note starts at
    // 6.
    int at = 6;
    if (!pageHeading.isEmpty()) {
        const QString inner = Between(lines.value(at++), QStringLiteral("<p><font size=\"-1\">"),
                                      QStringLiteral("</font></p>"));
        Check(Resolved(inner.split(QStringLiteral("<br>")).join(u'\n')) == Parts(pageHeading),
              "the page heading reads back", inner);
    }
    QStringList noteSegments;
    // The note has no fixed number of paragraphs; it runs up to the table tag. Past the end of the
    // list, value() gives an empty string, which the paragraph check refuses.
    while (!lines.value(at).startsWith(QLatin1String("<table "))) {
        const QString line = lines.value(at++);
        // Both spellings are accepted because the opening of the first paragraph is handed in by
        // the exporter (FirstNoteOpening). Either is 3 characters long, hence mid(3) below.
        Check(line.startsWith(QLatin1String("<p>")) || line.startsWith(QLatin1String("<P>")), "a note paragraph",
              line);
        for (const QString &segment : Between(line.mid(3), QString(), QStringLiteral("</p>")).split(QStringLiteral("<br>")))
            noteSegments << Resolved(segment);
    }
    // Compares the segments in order but not where paragraphs end: "a", CR LF, "b" and "a", CR LF,
    // CR LF, "b" both give the two segments "a" and "b". Empty segments are skipped because
    // NoteParagraphs writes nothing for them.
    QStringList givenSegments;
    for (const QString &segment : note.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        givenSegments << Allowed(segment);
    Check(noteSegments == givenSegments, "the note reads back", note);
    // Steps over the table tag to the caption, if there is one.
    ++at;
    if (!title.isEmpty()) {
        const QString inner = Between(lines.value(at++), QStringLiteral("<caption><font size=\"+1\">"),
                                      QStringLiteral("</font></caption>"));
        Check(Resolved(inner.split(QStringLiteral("<br>")).join(u'\n')) == Parts(title), "the caption reads back",
              inner);
    }
    // "</body>" and "</html>" are the last two lines, so the third from the end is the footer
    // paragraph or, without a footer, the end of the table.
    const QString last = lines.value(lines.size() - 3);
    if (!footer.isEmpty())
        Check(Resolved(Between(last, QStringLiteral("<p><font size=\"-1\">"), QStringLiteral("</font></p>"))) ==
                  Allowed(footer),
              "the footer reads back", last);
    else
        Check(last == QLatin1String("</table>"), "no footer", last);
}

// The heading cells of the file, resolved, line breaks as CR LF.
QStringList Headings(const QStringList &lines)
{
    QStringList headings;
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("    <th align=\""))) {
            // Cuts the th tag at its first ">" and "</th>" from the end, then turns "<br>" back
            // into CR LF, undoing what HeadingCell did. The split must come before Resolved, which
            // accepts no "<".
            QString inner = line.mid(line.indexOf(u'>') + 1);
            inner.chop(5);
            headings << Resolved(inner.split(QStringLiteral("<br>")).join(QStringLiteral("\r\n")));
        }
    return headings;
}

// The rows of the body: the cell texts of every data row, resolved.
std::vector<QStringList> BodyRows(const QStringList &lines, int columns)
{
    // Reads each data row as its opening line, exactly "columns" cell lines and "</tr>". A cell
    // too many or too few makes CellText or the closing check fail.
    std::vector<QStringList> rows;
    const qsizetype body = lines.indexOf(QStringLiteral("<tbody>"));
    for (qsizetype i = body + 1; i < lines.size() && lines.at(i) != QLatin1String("</tbody>"); ++i) {
        if (lines.at(i) != RowOpen)
            continue;
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << Resolved(CellText(lines.value(i + 1 + c)));
        Check(lines.value(i + 1 + columns) == QLatin1String("</tr>"), "a row closes", lines.value(i + 1 + columns));
        rows.push_back(cells);
    }
    return rows;
}

// Tabs divide the cells of a row, so a tab or line break left inside a cell's text would shift or
// split the row. With 4 columns a row must hold exactly 3 tabs.
void CheckClipboardRows(const QStringList &rows, int columns)
{
    for (const QString &row : rows) {
        Check(!row.contains(u'\r') && !row.contains(u'\n'), "a clipboard row is one line", row);
        Check(row.count(u'\t') == columns - 1, "one tab fewer than columns", row);
    }
}

const char *const Codes[] = {" ", "Z", "(", ")", "[", "]", "{", "}", "<", ">", "T", "=", "S"};

} // namespace

// libFuzzer calls this once before the first input, so the application object, locale and entry
// characters set here hold for all runs of the process.
extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartGuiApplication((*argv)[0]);
    LocaleInfo::SetLocale(TLocaleSnapshot::Standard());
    qvGloCon::SetEntryCharacters();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Each value is drawn from the input in the order of the statements below. Adding, removing or
    // moving a draw changes what every saved input means.
    FuzzedDataProvider in(data, size);
    const auto switches = in.ConsumeIntegral<std::uint16_t>();
    // Bits 0 to 8 are used, one per option: a value of 0x0120 turns on 5 and 8, the table's column
    // headings and its line number column.
    const auto on = [switches](int bit) { return (switches >> bit & 1) != 0; };
    const int tapeRows = in.ConsumeIntegralInRange(0, 5);
    const int tableRows = in.ConsumeIntegralInRange(1, 7);
    const int perGroup = in.ConsumeIntegralInRange(1, 4);
    // Every call takes the next piece of the input, so two calls give different texts and the
    // results must be stored if they are compared later.
    const auto text = [&in] { return ConsumeText(in, 40); };

    // CopyTapeToClipboard takes no clipboard argument; the scoped object makes this one receive
    // the text that is read back below. It is declared second, so it goes before the clipboard it
    // refers to.
    ClpBdLib::THandOverClipboard clipboard;
    ClpBdLib::TScopedClipboard scopedClipboard(clipboard);

    // The tape: entries, symbols, running total and annotations printed.
    TTestTape tape;
    tape->Layout().PlaceColumnKind(TTapeColumn::RunningTotal, true);
    tape->Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    std::vector<TTapeLine> lines;
    for (int r = 0; r < tapeRows; ++r)
        lines.emplace_back(QLatin1String(Codes[in.ConsumeIntegralInRange<size_t>(0, std::size(Codes) - 1)]), text());
    lines.emplace_back(QStringLiteral(" "), text()); // the entry line
    tape.Build(lines);
    const TTapeLayout &tl = tape->Layout();
    // Grid rows count from 1 here, and the last one, tapeRows + 1, is the entry line. It gets
    // texts as well, yet must not appear in the HTML body.
    for (int r = 1; r <= tapeRows + 1; ++r) {
        tape.Grid.SetCells(tl.RunningTotalColumn(), r, text());
        tape.Grid.SetCells(tl.AnnotationsColumn(), r, text());
    }
    tape->SetDefaultTitle(text());
    tape->SetDefaultPageHeader(text());
    // Every "|" in the drawn text starts another note line. Two in a row give an empty line, which
    // is what ends a paragraph.
    tape->AssignNoteLines(text().split(u'|'));
    tape->SetTapeName(text());
    const QString fileName = text();
    const QString visibleName = text();

    TStMediator document;
    // The handler keeps a reference to the tape, which is declared earlier and so outlives the
    // mediator.
    document.AddTyped<TMedParam, TMedObjectReference>(
        QStringLiteral("FileObj_GetMainTapeCalcObject"),
        [&tape](const TMedParam *, TMedObjectReference *out) { out->Set<TCalculator>(tape.Calc.get()); });
    TTapePageLayout layout(&document);
    layout.SetShowColumnHeadings(on(0));
    layout.SetShowTapeBorderLines(on(1));
    layout.SetShowHorzLines(on(2));
    layout.SetShowVertLines(on(3));
    layout.SetShowFilenameFooter(on(4));
    layout.SetShowTableColumnHeadings(on(5));
    layout.SetShowTableBlankLines(on(6));
    layout.SetShowTableFilenameFooter(on(7));
    // The group size is 1 to 4, never 0. Separator rows this brings into the body are passed over
    // by BodyRows and do not count as rows.
    layout.SetTableLinesPerGroup(perGroup);

    TTapeExportColumns columns;
    qvPrtClp::FillTapeColumns(*tape, layout, columns);
    const int tapeColumns = columns.Columns.Count();
    // Entries, symbols, running total and annotations. The column count found here also sets how
    // many cells BodyRows reads per row.
    Check(tapeColumns == 4, "four tape columns print");

    const QStringList tapeHtml =
        qvPrtBrw::TapeHtmlLines(fileName, *tape, layout, tl.EntriesColumn(), visibleName);
    // Without a visible name no footer is expected even when the option is on, and CheckFrame then
    // wants "</table>" in its place.
    const QString tapeFooter = on(4) && !visibleName.isEmpty()
                                   ? tape->TapeName() + QStringLiteral(" in ") + qvGloPrc::ShortenPathForDisplay(visibleName)
                                   : QString();
    CheckFrame(tapeHtml, tape->DefaultTitle(), QStringLiteral("Tape"), fileName, tape->DefaultPageHeader(),
               tape->GetNoteText(), tapeFooter);
    const std::vector<QStringList> tapeBody = BodyRows(tapeHtml, tapeColumns);
    Check(static_cast<int>(tapeBody.size()) == tapeRows, "one row per tape line but the entry line");
    for (int r = 0; r < tapeRows; ++r)
        for (int c = 0; c < tapeColumns; ++c) {
            // A printed column's position need not be its grid column, so the list translates one
            // into the other. Body row r is grid row r + 1.
            const int col = columns.Columns.Items(c)->GridColumn;
            const QString expected = ExpectedCell(tape.Grid.Cells(col, r + 1), col == tl.AnnotationsColumn());
            Check(tapeBody[size_t(r)][c] == expected, "a tape cell reads back",
                  tapeBody[size_t(r)][c] + QStringLiteral(" | expected | ") + expected +
                      QStringLiteral(" | column %1 line numbers %2 annotations %3")
                          .arg(col)
                          .arg(tl.IsLineNumbersColumn(col))
                          .arg(tl.IsAnnotationsColumn(col)));
        }

    const QStringList tapeClip = qvPrtClp::TapeClipboardLines(*tape, layout, tl.EntriesColumn());
    CheckClipboardRows(tapeClip, tapeColumns);
    qvPrtClp::CopyTapeToClipboard(*tape, layout, tl.EntriesColumn());
    // The clipboard text ends with a line break after the last row too. With no rows nothing is
    // compared.
    if (!tapeClip.isEmpty())
        Check(clipboard.Text() == tapeClip.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
              "the clipboard holds the lines");

    // The table: two data columns, an annotation column, maybe line numbers.
    TZor_ExtStringGrid grid(std::make_shared<TFixedTextMetrics>());
    TResultsTable table(grid);
    Check(table.Editing().AddColumn(QStringLiteral("0000000000000001"), 1, text()), "a data column");
    Check(table.Editing().AddColumn(QStringLiteral("0000000000000002"), 2, text()), "a data column");
    table.Editing().ShowAnnotationColumn(true);
    if (on(8))
        table.Editing().ShowLineNumberColumn(true);
    // Row 0 holds the headings, so 3 table rows need a RowCount of 4. The later checks count from
    // RowCount() rather than tableRows, so they also hold if the grid starts out larger.
    while (grid.RowCount() <= tableRows)
        table.Editing().AppendRow();
    // Overwrites every body cell, those of the annotation and line number columns included, but
    // leaves row 0 and column 0 as the table made them.
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, text());
    table.Title = text();
    table.PageHeader = text();
    table.NoteLines = text().split(u'|');

    TPrintColPropList tableColumns;
    table.Cells().FillPrintColPropList(tableColumns);
    const int count = tableColumns.Count();
    // Two data columns and the annotations make 3; the line numbers may add another.
    Check(count >= 3, "the table's columns print");
    const QStringList tableHtml = qvTblBrw::TableHtmlLines(fileName, &table, layout, visibleName);
    const QString tableFooter = on(7) && !visibleName.isEmpty()
                                    ? QStringLiteral("Table in ") + qvGloPrc::ShortenPathForDisplay(visibleName)
                                    : QString();
    CheckFrame(tableHtml, table.Title, QStringLiteral("Table"), fileName, table.PageHeader, table.GetNoteText(),
               tableFooter);
    if (on(5)) {
        const QStringList headings = Headings(tableHtml);
        Check(headings.size() == count, "a heading per column");
        for (int c = 0; c < count; ++c) {
            // The heading is trimmed before it is compared. Blanks inside a heading stay ordinary
            // blanks, unlike those in a data cell.
            const QString heading = ExportText::Trimmed(tableColumns.Items(c)->Heading);
            Check(headings[c] == (ExportText::IsBlank(heading) ? Nbsp : Allowed(heading)), "a heading reads back",
                  headings[c]);
        }
    }
    const std::vector<QStringList> tableBody = BodyRows(tableHtml, count);
    Check(static_cast<int>(tableBody.size()) == grid.RowCount() - 1, "one row per table row");
    for (int r = 0; r < grid.RowCount() - 1; ++r)
        for (int c = 0; c < count; ++c) {
            const int col = tableColumns.Items(c)->GridColumn;
            // Annotations and line numbers keep their ordinary blanks; in the other columns each
            // blank is expected hard.
            const bool keep = table.IsAnnotationColumn(col) || table.IsLineNumberColumn(col);
            Check(tableBody[size_t(r)][c] == ExpectedCell(grid.Cells(col, r + 1), keep), "a table cell reads back",
                  tableBody[size_t(r)][c]);
        }
    const QStringList tableClip = qvTblClp::TableClipboardLines(&table, layout);
    CheckClipboardRows(tableClip, count);

    // Written to a file: the same lines, byte for byte.
    const QString path = Folder().filePath(QStringLiteral("export.htm"));
    // With no message function a failure comes back as false and shows no box.
    Check(ExportText::WriteHtmlFile(path, tableHtml, nullptr), "the file is written");
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "the file reads");
    // CheckFrame has already established that the lines are ASCII, so toLatin1 loses nothing.
    // Every line, the last one included, ends in CR LF.
    Check(file.readAll() == (tableHtml.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(),
          "the file holds the lines");
    return 0;
}
