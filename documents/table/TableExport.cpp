// The results table's clipboard copies and its text-file export.
#include "TableExport.h"

#include "ClpBdLib.h"
#include "Exceptions.h"
#include "MathLib.h"
#include "qvCalObj.h"
#include "qvGloPrc.h"
#include "qvMsgSto.h"
#include "qvTblTyp.h"
#include "tTxtFile.h"

namespace TableExport {

namespace {

constexpr QChar Tab = u'\t';

// Line breaks and tabs inside a cell would split its row or its cell in
// tab-separated text.
QString OnOneLine(QString text)
{
    // The pair goes first so that it becomes one blank; the loop below would turn it into two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n' || c == Tab)
            c = u' ';
    return text;
}

// Only the CR LF pair is replaced here. TableAsTextLines passes the result through OnOneLine for
// lone breaks and tabs; TextFileLines keeps them inside the quotes.
QString HeadingText(const QString &heading)
{
    QString text = heading.trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return text;
}

// A number, a time, a parenthesised expression or a fraction once its digit
// separators are gone.
bool IsValueText(const QString &text)
{
    const QString plain = qvGloPrc::RemoveDigitSeparators(text);
    return MathLib::IsNumberText(plain) || MathLib::IsTimeText(plain) || qvGloPrc::IsParenthesised(plain)
           || MathLib::IsFractionText(plain, qvGloPrc::FractionLeader());
}

// Under the "_" fraction leader a copied "_" becomes a blank.
QString WithLeaderBlank(QString text)
{
    // The leader is read at each call, so the same cell can copy differently after it changes.
    // Under any other leader an underscore stays as it is.
    if (qvGloPrc::FractionLeader() == u'_')
        text.replace(u'_', u' ');
    return text;
}

// A text that opens with a parenthesis gets a plus in front, so "(2+3)" is copied as "+(2+3)".
// Under the "_" leader "1_1/2" becomes "1 1/2".
QString ValueText(const QString &text)
{
    return WithLeaderBlank(text.startsWith(u'(') ? u'+' + text : text);
}

QString Quoted(const QString &text)
{
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, so the enclosing quotes stay
    // single: 5" pipe becomes "5"" pipe".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Both helpers give an index, not a count, so loops run up to and including it. Row 0 holds the
// headings; a grid with no other row gives 0, and loops starting at 1 do nothing.
int LastRow(const TResultsTable &table) { return table.Grid().RowCount() - 1; }
int LastColumn(const TResultsTable &table) { return table.Grid().ColCount() - 1; }

void ToClipboard(const QStringList &lines)
{
    // With nothing to copy, the clipboard keeps what it held.
    if (!lines.isEmpty())
        ClpBdLib::StringsToClipboard(lines);
}

void Report(const QString &message)
{
    qvMsgSto::SetLastBeepMessage(message);
    qvCalObj::Beep();
    qvMsgSto::ShowLastBeepMessage();
}

} // namespace

// Takes the grid's current column and drops rows that are not data rows, empty cells and texts
// that are no value. Cells 5, "abc" and 7 give two lines, so a line's position does not tell its
// row.
QStringList ColumnAsDataLines(const TResultsTable &table)
{
    QStringList lines;
    const int c = table.Grid().Col();
    if (!table.IsDataColumn(c) || table.IsColumnEmpty(c))
        return lines;
    for (int r = 1; r <= LastRow(table); ++r) {
        const QString text = table.Grid().Cells(c, r);
        if (table.IsDataRow(r) && !text.isEmpty() && IsValueText(text))
            lines.append(ValueText(text));
    }
    return lines;
}

// Unlike the data copy, this gives one line for every row below the heading, blank cells and
// non-data rows included, so lines stay in step with rows.
QStringList ColumnAsTextLines(const TResultsTable &table)
{
    QStringList lines;
    const int c = table.Grid().Col();
    const bool annotations = table.IsAnnotationColumn(c);
    // The annotation column has its own emptiness test because it is not handled as a data column;
    // any other column must be a data column with something in it.
    if (annotations ? table.AnnotationsEmpty() : (!table.IsDataColumn(c) || table.IsColumnEmpty(c)))
        return lines;
    for (int r = 1; r <= LastRow(table); ++r) {
        const QString text = OnOneLine(table.Grid().Cells(c, r));
        lines.append(annotations ? text : WithLeaderBlank(text));
    }
    return lines;
}

QStringList TableAsDataLines(const TResultsTable &table)
{
    QStringList lines;
    if (table.IsEmpty())
        return lines;
    for (int r = 1; r <= LastRow(table); ++r) {
        if (!table.IsDataRow(r))
            continue;
        QStringList cells;
        for (int c = 1; c <= LastColumn(table); ++c) {
            if (!table.IsDataColumn(c))
                continue;
            const QString text = table.Grid().Cells(c, r);
            // A cell without a value becomes "0" instead of being dropped, so every line has the
            // same number of cells and the columns stay aligned: 5, empty and "abc" give 5, 0 and
            // 0.
            cells.append(!text.isEmpty() && IsValueText(text) ? ValueText(text) : QStringLiteral("0"));
        }
        lines.append(cells.join(Tab));
    }
    return lines;
}

QStringList TableAsTextLines(const TResultsTable &table)
{
    QStringList lines;
    if (table.IsEmpty())
        return lines;
    // Starts at row 0 to bring the headings along, and takes every column from 1 on, annotations
    // included.
    for (int r = 0; r <= LastRow(table); ++r) {
        QStringList cells;
        for (int c = 1; c <= LastColumn(table); ++c) {
            const QString text = table.Grid().Cells(c, r);
            if (r == 0)
                cells.append(OnOneLine(HeadingText(text)));
            else if (table.IsAnnotationColumn(c))
                cells.append(OnOneLine(text));
            else
                cells.append(WithLeaderBlank(OnOneLine(text)));
        }
        lines.append(cells.join(Tab));
    }
    return lines;
}

void CopyColumnAsData(const TResultsTable &table) { ToClipboard(ColumnAsDataLines(table)); }
void CopyColumnAsText(const TResultsTable &table) { ToClipboard(ColumnAsTextLines(table)); }
void CopyTableAsData(const TResultsTable &table) { ToClipboard(TableAsDataLines(table)); }
void CopyTableAsText(const TResultsTable &table) { ToClipboard(TableAsTextLines(table)); }

// Covers headings and all rows without asking whether the table is empty; ExportToTextFile checks
// that before calling.
QStringList TextFileLines(const TResultsTable &table)
{
    QStringList lines;
    for (int r = 0; r <= LastRow(table); ++r) {
        QStringList cells;
        for (int c = 1; c <= LastColumn(table); ++c) {
            const QString text = table.Grid().Cells(c, r);
            if (r == 0)
                cells.append(Quoted(HeadingText(text)));
            else
                cells.append(MathLib::IsNumberText(text) ? text : Quoted(text));
        }
        lines.append(cells.join(Tab));
    }
    return lines;
}

QString EmptyTableMessage()
{
    return QStringLiteral("The table is empty: no file was written.");
}

QString ExportFailedMessage(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Could not export table to file \"%1\" due to unrecognized error: %2").arg(fileName, reason);
}

bool ExportToTextFile(const TResultsTable &table, const QString &fileName)
{
    // This return comes before the file is opened, so an existing file of that name is left alone.
    if (table.IsEmpty()) {
        Report(EmptyTableMessage());
        return false;
    }
    // All lines are built before the file is opened for rewriting, so writing starts with the
    // complete content at hand.
    const QStringList lines = TextFileLines(table);
    try {
        TZor_TextFile file;
        if (!file.Open(fileName, TZor_TextFile::ModeRewrite)) {
            Report(ExportFailedMessage(fileName, file.ErrorMessage()));
            return false;
        }
        // A failed line leaves the file through the exception, unsaved.
        for (const QString &line : lines)
            if (!file.WriteLine(line))
                throw EInOutError(file.ErrorMessage());
        // Closing can fail as well, so success is returned only after it went through.
        if (!file.TryClose()) {
            Report(ExportFailedMessage(fileName, file.ErrorMessage()));
            return false;
        }
    } catch (const ETallivorneError &e) {
        // An exception ends like a failed open or close: the reason is reported and the caller
        // gets false. Exceptions of unrelated types pass through to the caller.
        Report(ExportFailedMessage(fileName, e.Message()));
        return false;
    }
    return true;
}

} // namespace TableExport
