// ExportText: the text rules the clipboard and HTML exports share: blank
// tests, cells made safe for a tab-separated line, HTML escaping, and HTML
// lines turned into plain ASCII.
#pragma once

#include "ColorLib.h"
#include "PageLayoutDefaultsStore.h"

#include <QString>
#include <QStringList>
#include <optional>

class TStMediator;

namespace ExportText {

// True when the text holds nothing but blanks and control characters.
bool IsBlank(const QString &text);
// The text without the blanks and control characters at either end.
QString Trimmed(const QString &text);

// A field of a tab-separated line: every CR LF pair, tab, CR and LF becomes
// one blank, so that a field never splits its line or shifts the next one.
QString ClipboardField(const QString &text);

// "&", double quote, ">" and "<" as their HTML entities.
QString EscapeHtml(const QString &text);

// An HTML line in plain ASCII: every character beyond ASCII becomes one
// numeric character reference per code point; control characters other
// than tab, CR and LF (which HTML does not allow), and halves of surrogate
// pairs without their partner, become blanks.
QString AsciiHtml(const QString &line);
// The characters AsciiHtml writes as blanks, as blanks already.
QString ForbiddenAsBlanks(const QString &text);

// The text of a title or heading up to its first ";"; all of it without one.
QString FirstPart(const QString &text);
// The non-empty parts between ";" characters, each escaped, joined by
// "<br>".
QString JoinedParts(const QString &text);
// The note as paragraph lines: a single line break continues a paragraph
// with "<br>", two or more start a new one; breaks at either end are
// dropped. The first paragraph opens with firstOpening.
QStringList NoteParagraphs(const QString &note, const QString &firstOpening);

// The table tag for the border, horizontal-rule and vertical-rule switches.
QString TableTag(bool border, bool horizontalRules, bool verticalRules);
// "left", "right" or "center" for alignment 0, 1, 2; left otherwise.
QString AlignmentName(int alignment);

// The head of an HTML file, up to the opening of the table's body.
struct THtmlHead {
    QString FileName;     // the file being written
    QString KindWord;     // "Tape" or "Table", for a file without a title
    QString Title;        // parts between ";"
    QString PageHeading;  // parts between ";"
    QString Note;         // lines joined by CR LF
    QString FirstNoteOpening = QStringLiteral("<p>");
    bool Border = false;
    bool HorizontalRules = false;
    bool VerticalRules = false;
    bool ShowHeadings = false;
    QStringList HeadingCells; // the "<th>" lines
};
void AppendHtmlHead(QStringList &lines, const THtmlHead &head);
// Closes the table and the file; a footer line when footer is not empty
// (already escaped).
void AppendHtmlFoot(QStringList &lines, const QString &footer);
// The heading cell of a column: escaped, line breaks as "<br>", "&nbsp;"
// when blank.
QString HeadingCell(const QString &alignment, const QString &heading);

// One cell of a row.
struct THtmlCell {
    int Alignment = 0;
    std::optional<TColor> Background;
    std::optional<TColor> Font;
    bool Bold = false;
    bool Underline = false;
    bool KeepBlanks = false; // annotation and line-number columns
};
QString CellLine(const THtmlCell &cell, const QString &text);
// The row of blank cells or rules that separates rows.
void AppendSeparatorRow(QStringList &lines, int columns, const QString &cell);

// The application's visible file name ("FileMgr_GetVisibleFileName");
// empty when there is no mediator or no answer.
QString VisibleFileName(TStMediator *applicationMediator);

// Writes the lines (already ASCII) to the file through a temporary file
// that takes the name only when all is written. On any failure the user is
// told which file and why, an older file of that name stays as it was, and
// the result is false.
bool WriteHtmlFile(const QString &fileName, const QStringList &lines, const TShowMessageBox &showMessage);

// The notice of a file that could not be written.
QString WriteFailedText(const QString &fileName, const QString &reason);
inline const QString Caption = QStringLiteral("Tallivorne - Information");

} // namespace ExportText
