// DocxWriter: a word-processor document as an Office Open XML package
// (.docx) and as HTML for the clipboard.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TWordDocument;

namespace tvDocx {

// The text with every character XML does not allow (controls other than
// tab, CR and LF; unpaired surrogates; U+FFFE and U+FFFF) as a blank.
QString CleanText(const QString &text);

// The zipped package; empty with the reason when it cannot be made.
QByteArray WritePackage(const TWordDocument &document, QString *error = nullptr);
// Writes the package through a save file: an older file stays as it was
// when any step fails. The reason of a failure, empty on success.
QString SaveFile(const TWordDocument &document, const QString &fileName);
// The body as an HTML document.
QString WriteHtml(const TWordDocument &document);

// The names of the package's parts, in the order they are written.
QStringList PartNames();

} // namespace tvDocx
