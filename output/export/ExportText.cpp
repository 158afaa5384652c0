/*
 * Turns texts into the lines of an HTML page or into clipboard fields, and writes finished lines
 * to a file. A page is built in one list: AppendHtmlHead opens the document and the table, rows
 * made of CellLine or AppendSeparatorRow follow, and AppendHtmlFoot closes what the head opened.
 * Plain text is escaped where it enters a line, before tags or "&nbsp;" are added around it.
 * AsciiHtml belongs after that, on a whole line, because EscapeHtml would break the references it
 * writes. Heading cells, separator cells and the footer go in as given, so their callers must
 * escape them.
 */
#include "ExportText.h"

#include "StMediator.h"
#include "qxGloTyp_params.h"
#include "tTxtFile.h"

#include <QFileInfo>

namespace {

const QString Q = QStringLiteral("\"");
const QString LineBreak = QStringLiteral("\r\n");

// Counts every control character as blank, tab and line breaks included, but not the hard blank
// U+00A0.
bool IsBlankChar(QChar c)
{
    return c.unicode() <= u' ';
}

// A character HTML does not allow in a document.
bool IsDisallowedControl(char32_t c)
{
    if (c == u'\t' || c == u'\r' || c == u'\n')
        return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Writes the code in decimal: U+20AC becomes "&#8364;".
void AppendReference(QString &out, char32_t codePoint)
{
    out += QStringLiteral("&#");
    out += QString::number(static_cast<quint32>(codePoint));
    out += u';';
}

} // namespace

namespace ExportText {

// An empty text is blank too.
bool IsBlank(const QString &text)
{
    for (QChar c : text)
        if (!IsBlankChar(c))
            return false;
    return true;
}

QString Trimmed(const QString &text)
{
    // In a text of blanks alone the first loop runs up to last, the second does not start, and the
    // result is empty. For " a " the bounds end at 1 and 2, which keeps "a".
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlankChar(text.at(first)))
        ++first;
    while (last > first && IsBlankChar(text.at(last - 1)))
        --last;
    return (first == 0 && last == text.size()) ? text : text.mid(first, last - first);
}

QString ClipboardField(const QString &text)
{
    bool clean = true;
    for (QChar c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            clean = false;
            break;
        }
    if (clean)
        return text;
    QString out = text;
    // The pair goes first so that a CR LF becomes one blank; the loop below would make two of it.
    out.replace(LineBreak, QStringLiteral(" "));
    for (QChar &c : out)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return out;
}

QString EscapeHtml(const QString &text)
{
    // Looks for the first character that needs escaping; a text without one is returned as it is.
    // Otherwise the part before it is copied and the rest goes through the switch once, so the "&"
    // of an added entity is not escaped again.
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'&' || c == u'"' || c == u'>' || c == u'<')
            break;
        ++i;
    }
    if (i == text.size())
        return text;
    QString out = text.left(i);
    out.reserve(text.size() + 16);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        default: out += c; break;
        }
    }
    return out;
}

// Leaves markup and entities as they are and replaces just what is not plain ASCII or is not
// allowed.
QString AsciiHtml(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size()) {
        const char16_t c = line.at(i).unicode();
        if (c >= 0x7F || (c < 0x20 && IsDisallowedControl(c)))
            break;
        ++i;
    }
    if (i == line.size())
        return line;
    QString out = line.left(i);
    out.reserve(line.size() + 16);
    while (i < line.size()) {
        const QChar c = line.at(i);
        // A surrogate pair is one character and gets one reference: U+1F600 becomes "&#128512;",
        // not two references to its halves.
        if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
            AppendReference(out, QChar::surrogateToUcs4(c, line.at(i + 1)));
            i += 2;
            continue;
        }
        ++i;
        const char32_t u = c.unicode();
        // Must come before the ASCII test, since 0x7F is below 0x80 but not allowed. A surrogate
        // without its partner names no character and becomes a blank as well.
        if (IsDisallowedControl(u) || c.isSurrogate())
            out += u' ';
        else if (u < 0x80)
            out += c;
        else
            AppendReference(out, u);
    }
    return out;
}

// Replaces one character by one blank, so the length and all positions stay the same.
QString ForbiddenAsBlanks(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || IsDisallowedControl(c.unicode()))
            out[i] = u' ';
    }
    return out;
}

// A text that starts with a semicolon gives an empty first part.
QString FirstPart(const QString &text)
{
    const qsizetype semicolon = text.indexOf(u';');
    return semicolon < 0 ? text : text.left(semicolon);
}

QString JoinedParts(const QString &text)
{
    QStringList parts;
    // Split before escaping, because entities end in a semicolon themselves: "a&b;c" has to give
    // "a&amp;b<br>c".
    for (const QString &part : text.split(u';', Qt::SkipEmptyParts))
        parts << EscapeHtml(part);
    return parts.join(QStringLiteral("<br>"));
}

// A single CR LF becomes "<br>" and an empty segment ends the paragraph: "a", "b", "", "c" give
// one paragraph "a<br>b" and one "c". An empty note gives no lines.
QStringList NoteParagraphs(const QString &note, const QString &firstOpening)
{
    QStringList lines;
    const QStringList segments = EscapeHtml(note).split(LineBreak);
    QStringList paragraph;
    const auto close = [&] {
        // Several breaks in a row, or breaks at either end of the note, must not produce empty
        // paragraphs.
        if (paragraph.isEmpty())
            return;
        // The list is still empty for the first paragraph alone, so firstOpening is used once.
        lines << (lines.isEmpty() ? firstOpening : QStringLiteral("<p>")) + paragraph.join(QStringLiteral("<br>")) +
                     QStringLiteral("</p>");
        paragraph.clear();
    };
    for (const QString &segment : segments) {
        if (segment.isEmpty())
            close(); // a break after a break: the paragraph ends
        else
            paragraph << segment;
    }
    // The last paragraph has no empty segment after it to end it.
    close();
    return lines;
}

QString TableTag(bool border, bool horizontalRules, bool verticalRules)
{
    // Any line at all needs a border of 1; the frame then decides about the outer box. Horizontal
    // rules alone give border "1", frame "void" and rules "rows".
    const QString b = (border || horizontalRules || verticalRules) ? QStringLiteral("1") : QStringLiteral("0");
    const QString f = border ? QStringLiteral("box") : QStringLiteral("void");
    const QString r = horizontalRules && verticalRules ? QStringLiteral("all")
                      : horizontalRules                ? QStringLiteral("rows")
                      : verticalRules                  ? QStringLiteral("cols")
                                                       : QStringLiteral("none");
    return QStringLiteral("<table border=") + Q + b + Q + QStringLiteral(" frame=") + Q + f + Q +
           QStringLiteral(" rules=") + Q + r + Q + QStringLiteral(" cellspacing=") + Q + QStringLiteral("0") + Q +
           QStringLiteral(" cellpadding=") + Q + QStringLiteral("3") + Q + QStringLiteral(">");
}

// Every value other than 1 and 2, 0 included, means left.
QString AlignmentName(int alignment)
{
    switch (alignment) {
    case 1: return QStringLiteral("right");
    case 2: return QStringLiteral("center");
    default: return QStringLiteral("left");
    }
}

// Leaves body, table and tbody open for the rows, so AppendHtmlFoot has to follow. The checks in
// fuzz_text_exports.cpp rely on the order and position of these lines.
void AppendHtmlHead(QStringList &lines, const THtmlHead &head)
{
    lines << QStringLiteral("<!DOCTYPE HTML PUBLIC ") + Q + QStringLiteral("-//W3C//DTD HTML 4.0 Transitional//EN") + Q +
                 QStringLiteral(">");
    lines << QStringLiteral("<html>") << QStringLiteral("<head>");
    const QString title = head.Title.isEmpty()
                              ? QStringLiteral("Tallivorne ") + head.KindWord + u' ' + QFileInfo(head.FileName).fileName()
                              : FirstPart(head.Title);
    lines << QStringLiteral("<title>") + EscapeHtml(title) + QStringLiteral("</title>");
    lines << QStringLiteral("</head>") << QStringLiteral("<body>");
    if (!head.PageHeading.isEmpty())
        lines << QStringLiteral("<p><font size=") + Q + QStringLiteral("-1") + Q + QStringLiteral(">") +
                     JoinedParts(head.PageHeading) + QStringLiteral("</font></p>");
    lines << NoteParagraphs(head.Note, head.FirstNoteOpening);
    lines << TableTag(head.Border, head.HorizontalRules, head.VerticalRules);
    if (!head.Title.isEmpty())
        lines << QStringLiteral("<caption><font size=") + Q + QStringLiteral("+1") + Q + QStringLiteral(">") +
                     JoinedParts(head.Title) + QStringLiteral("</font></caption>");
    // The cells must be complete th lines such as HeadingCell returns.
    if (head.ShowHeadings && !head.HeadingCells.isEmpty()) {
        lines << QStringLiteral("<thead>") << QStringLiteral("<tr>");
        lines << head.HeadingCells;
        lines << QStringLiteral("</tr>") << QStringLiteral("</thead>");
    }
    lines << QStringLiteral("<tbody>");
}

// The footer is inserted without escaping; an empty one leaves out the paragraph.
void AppendHtmlFoot(QStringList &lines, const QString &footer)
{
    lines << QStringLiteral("</tbody>") << QStringLiteral("</table>");
    if (!footer.isEmpty())
        lines << QStringLiteral("<p><font size=") + Q + QStringLiteral("-1") + Q + QStringLiteral(">") + footer +
                     QStringLiteral("</font></p>");
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
}

QString HeadingCell(const QString &alignment, const QString &heading)
{
    QString text = IsBlank(heading) ? QStringLiteral("&nbsp;") : EscapeHtml(heading);
    // Done after escaping, which would otherwise turn the "<br>" into visible text.
    text.replace(LineBreak, QStringLiteral("<br>"));
    return QStringLiteral("    <th align=") + Q + alignment + Q + QStringLiteral(">") + text + QStringLiteral("</th>");
}

QString CellLine(const THtmlCell &cell, const QString &text)
{
    QString shown;
    if (IsBlank(text)) {
        shown = QStringLiteral("&nbsp;");
    } else {
        // Blanks the file could not hold are blanks before they turn hard.
        shown = EscapeHtml(ForbiddenAsBlanks(text));
        // Blanks turn hard after escaping, or the "&" of "&nbsp;" would become "&amp;". No tag has
        // been added yet, so no blank inside a tag is touched.
        if (!cell.KeepBlanks)
            shown.replace(u' ', QStringLiteral("&nbsp;"));
    }
    QString line = QStringLiteral("    <td align=") + Q + AlignmentName(cell.Alignment) + Q;
    if (cell.Background)
        line += QStringLiteral(" bgcolor=") + Q + u'#' + ColorLib::ColorToHTMLHex(*cell.Background) + Q;
    line += u'>';
    if (cell.Font)
        line += QStringLiteral("<font color=") + Q + u'#' + ColorLib::ColorToHTMLHex(*cell.Font) + Q + u'>';
    // Bold sits inside the font tag and underline inside bold; the closing tags below run in
    // reverse to keep the nesting valid.
    if (cell.Bold)
        line += QStringLiteral("<b>");
    if (cell.Underline)
        line += QStringLiteral("<u>");
    line += shown;
    if (cell.Underline)
        line += QStringLiteral("</u>");
    if (cell.Bold)
        line += QStringLiteral("</b>");
    if (cell.Font)
        line += QStringLiteral("</font>");
    line += QStringLiteral("</td>");
    return line;
}

// Opens with a bare "<tr>", without the valign that marks data rows.
void AppendSeparatorRow(QStringList &lines, int columns, const QString &cell)
{
    lines << QStringLiteral("<tr>");
    for (int i = 0; i < columns; ++i)
        lines << cell;
    lines << QStringLiteral("</tr>");
}

// Without a mediator, or when the request is not handled, the name is empty.
QString VisibleFileName(TStMediator *applicationMediator)
{
    if (!applicationMediator)
        return QString();
    TMedString name;
    if (!applicationMediator->Handle(QStringLiteral("FileMgr_GetVisibleFileName"), nullptr, &name))
        return QString();
    return name.Value;
}

QString WriteFailedText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The file ") + fileName + QStringLiteral(" could not be written.") + LineBreak + LineBreak +
           reason;
}

bool WriteHtmlFile(const QString &fileName, const QStringList &lines, const TShowMessageBox &showMessage)
{
    // Every failure handled here ends in this helper, so an empty reason still gives a readable
    // message and showMessage may be empty.
    const auto fail = [&](QString reason) {
        if (reason.isEmpty())
            reason = QStringLiteral("Unknown error");
        if (showMessage)
            showMessage(WriteFailedText(fileName, reason), Caption);
        return false;
    };
    if (fileName.isEmpty())
        return fail(QStringLiteral("No file name."));
    try {
        TZor_TextFile file;
        if (!file.Open(fileName, TZor_TextFile::ModeRewrite))
            return fail(file.ErrorMessage());
        // A refused line leaves through the exception: nothing is saved.
        for (const QString &line : lines)
            if (!file.WriteLine(line))
                throw EInOutError(file.ErrorMessage());
        // Closing can fail too, so success is reported only after it.
        if (!file.TryClose())
            return fail(file.ErrorMessage());
    } catch (const ETallivorneError &e) {
        return fail(e.Message());
    }
    return true;
}

} // namespace ExportText
