/*
 * Builds tab-separated text from a tape and puts it on the clipboard. FillTapeColumns reads the
 * print fields of the layout into a column list, which the HTML export uses too.
 * TapeClipboardLines writes an optional heading line, then the tape rows, adding marker lines
 * before or after a row according to its line code. Rows and markers have the same number of
 * fields, so they stay aligned when pasted into a spreadsheet.
 */
#include "qvPrtClp.h"

#include "ClpBdLib.h"
#include "ExportText.h"
#include "qvCalObj.h"
#include "qvGloPrc_probes.h"
#include "qxPLObj.h"

namespace {

const QString Blank = QStringLiteral(" ");
const QString Tab = QStringLiteral("\t");

// A heading of several lines becomes one, as "Net" CR LF "Amount" becomes "Net Amount". One that
// holds nothing visible shrinks to a single blank, however long it was.
QString HeadingField(const QString &heading)
{
    QString text = heading;
    text.replace(QStringLiteral("\r\n"), Blank);
    if (ExportText::IsBlank(text))
        return Blank;
    return ExportText::ClipboardField(text);
}

} // namespace

namespace qvPrtClp {

void FillTapeColumns(const TCalculator &tape, TTapePageLayout &layout, TTapeExportColumns &columns)
{
    // The list is emptied and the other members are set anew, so a caller may pass the same
    // structure again.
    columns.Columns.Clear();
    columns.SymbolsColumn = tape.Layout().SymbolsColumn();
    columns.SymbolsPrinted = false;
    // The value -1 matches no grid column, so the tests for the running total in the exports
    // simply fail when it is hidden.
    columns.RunningTotalColumn = tape.Layout().IsRunningTotalShown() ? tape.Layout().RunningTotalColumn() : -1;
    TPrintFieldsListItem field;
    // The same field object goes into each call and is filled with the next field; the walk ends
    // at the first call that returns false. The columns keep the order in which the layout
    // delivers them.
    for (bool more = layout.GetFirstPrintField(field); more; more = layout.GetNextPrintField(field)) {
        TPrintColPropListItem column;
        column.PrintOrder = field.PrintOrder;
        column.GridColumn = field.GridPosition;
        column.Heading = field.Heading;
        column.Alignment = field.Alignment;
        column.WrapFlag = field.WrapFlag;
        column.LinksFlag = field.LinksFlag;
        if (column.GridColumn == columns.SymbolsColumn)
            columns.SymbolsPrinted = true;
        columns.Columns.Add(std::move(column));
    }
}

QStringList TapeClipboardLines(const TCalculator &tape, TTapePageLayout &layout, int entriesColumn)
{
    TTapeExportColumns c;
    FillTapeColumns(tape, layout, c);
    TPrintColPropList &columns = c.Columns;
    const int count = columns.Count();
    QStringList lines;

    if (layout.ShowColumnHeadings() && count > 0) {
        qvGloPrc::EqualizeHeadingLines(columns);
        QString line;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                line += Tab;
            line += HeadingField(columns.Items(i)->Heading);
        }
        lines << line;
    }

    // The marker goes in the entries column's field, else the first.
    int markerField = 0;
    // The first match wins. When the entries column is not printed, markerField keeps its 0 and
    // the markers go to the first column.
    for (int i = 0; i < count; ++i)
        if (columns.Items(i)->GridColumn == entriesColumn) {
            markerField = i;
            break;
        }
    // Builds a line with the text in the marker field and a blank in the others. With three
    // columns and the entries in the second, the asterisk marker is blank, tab, ten asterisks,
    // tab, blank.
    const auto marker = [&](const QString &text) {
        QStringList fields;
        for (int i = 0; i < count; ++i)
            fields << (i == markerField ? text : Blank);
        return fields.join(Tab);
    };
    const QString blankMarker = marker(Blank);
    const QString asteriskMarker = marker(QString(10, u'*'));
    const QString openingMarker = marker(u'(' + QString(10, u'-'));
    const QString closingMarker = marker(QString(10, u'-') + u')');

    const TZor_ExtStringGrid &grid = tape.Grid();
    const bool fractionUnderscore = TCalculator::FractionSeparator() == u'_';
    const int first = tape.Rows().FirstDataRow();
    const int last = grid.RowCount() - 2; // the entry line is never exported
    // Without columns the loop is skipped altogether; otherwise each row would add an empty line.
    for (int row = first; row <= last && count > 0; ++row) {
        const QChar code = tape.Rows().GetLineCodeChar(row);
        const bool zeroTotal = code == u'Z';
        QString text;
        for (int i = 0; i < count; ++i) {
            const int col = columns.Items(i)->GridColumn;
            QString cell = grid.Cells(col, row);
            if (col == entriesColumn) {
                if (zeroTotal && !c.SymbolsPrinted)
                    cell = Blank;
                else if (fractionUnderscore)
                    cell.replace(u'_', u' ');
            } else if (col == c.RunningTotalColumn && zeroTotal && !c.SymbolsPrinted) {
                cell = Blank;
            }
            if (i > 0)
                text += Tab;
            text += ExportText::ClipboardField(cell);
        }
        // Opening codes put their marker before the row, closing codes after it, so the brackets
        // enclose the rows between them. A "Z" row is followed by one line of asterisks, "]" by
        // two and "}" by three, while ")" and ">" close with a blank line alone. Rows with other
        // codes are copied without markers.
        switch (code.unicode()) {
        case u'Z': lines << text << blankMarker << asteriskMarker << blankMarker; break;
        case u'(':
        case u'[':
        case u'{':
        case u'<': lines << blankMarker << openingMarker << text; break;
        case u']': lines << text << closingMarker << blankMarker << asteriskMarker << asteriskMarker << blankMarker; break;
        case u'}':
            lines << text << closingMarker << blankMarker << asteriskMarker << asteriskMarker << asteriskMarker
                  << blankMarker;
            break;
        case u')':
        case u'>': lines << text << closingMarker << blankMarker; break;
        default: lines << text; break;
        }
    }
    return lines;
}

void CopyTapeToClipboard(const TCalculator &tape, TTapePageLayout &layout, int entriesColumn)
{
    const QStringList lines = TapeClipboardLines(tape, layout, entriesColumn);
    if (!lines.isEmpty())
        ClpBdLib::StringsToClipboard(lines);
}

} // namespace qvPrtClp
