// TableExport: the results table handed to other programs: a column or the
// whole table on the clipboard as data or as text, and the whole table as a
// tab-separated text file.
#pragma once

#include <QString>
#include <QStringList>

class TResultsTable;

namespace TableExport {

// The lines each copy puts on the clipboard; empty when it puts nothing.
QStringList ColumnAsDataLines(const TResultsTable &table);
QStringList ColumnAsTextLines(const TResultsTable &table);
QStringList TableAsDataLines(const TResultsTable &table);
QStringList TableAsTextLines(const TResultsTable &table);

// Put those lines on the clipboard; nothing without lines.
void CopyColumnAsData(const TResultsTable &table);
void CopyColumnAsText(const TResultsTable &table);
void CopyTableAsData(const TResultsTable &table);
void CopyTableAsText(const TResultsTable &table);

// The lines of the text file, CR LF not included.
QStringList TextFileLines(const TResultsTable &table);
// Writes the table to the file; an empty table writes nothing. Every
// failure is reported as the last beep message with a beep and the Notify
// window, and leaves an existing file as it was. True when written.
bool ExportToTextFile(const TResultsTable &table, const QString &fileName);

// The refusal of an empty table and the failure to write a file.
QString EmptyTableMessage();
QString ExportFailedMessage(const QString &fileName, const QString &reason);

} // namespace TableExport
