/*
 * Turns the results table into the lines of an HTML page and passes them to the shared file
 * writer. TableHtmlLines asks the table for its printed columns, fills the head, adds the grid
 * rows with blank rows between groups, then the foot, and converts the finished lines to ASCII
 * last. A null table is allowed and leaves title, note and rows empty. PrintTableToHtmlFile looks
 * up the visible file name and writes the result to disk.
 */
#include "qvTblBrw.h"

#include "qvCalObj.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_probes.h"
#include "qvTblTyp.h"
#include "qxGloTyp_lists.h"
#include "qxPLObj.h"

#include <vector>

namespace qvTblBrw {

QStringList TableHtmlLines(const QString &fileName, const TResultsTable *table, const TTapePageLayout &layout,
                           const QString &visibleFileName)
{
    // Stays empty without a table, so count is 0 and both the heading loop and the row loop do
    // nothing.
    TPrintColPropList columns;
    if (table)
        table->Cells().FillPrintColPropList(columns);
    const int count = columns.Count();

    ExportText::THtmlHead head;
    head.FileName = fileName;
    head.KindWord = QStringLiteral("Table");
    if (table) {
        head.Title = table->Title;
        head.PageHeading = table->PageHeader;
        head.Note = table->GetNoteText();
    }
    head.Border = layout.ShowTableBorderLines();
    head.HorizontalRules = layout.ShowTableHorzLines();
    head.VerticalRules = layout.ShowTableVertLines();
    head.ShowHeadings = layout.ShowTableColumnHeadings();
    if (head.ShowHeadings) {
        for (int i = 0; i < count; ++i) {
            TPrintColPropListItem &column = *columns.Items(i);
            column.Heading = ExportText::Trimmed(column.Heading);
            head.HeadingCells << ExportText::HeadingCell(QStringLiteral("center"), column.Heading);
        }
    }

    QStringList lines;
    ExportText::AppendHtmlHead(lines, head);
    if (table && count > 0) {
        const TZor_ExtStringGrid &grid = table->Grid();
        // Counts the cells and the two tags of each row. Separator rows are not included, so the
        // list may still grow beyond this.
        lines.reserve(lines.size() + grid.RowCount() * (count + 2) + 8);
        const bool fractionUnderscore = TCalculator::FractionSeparator() == u'_';
        // The check for a positive group size also protects the remainder in the row loop from a
        // division by zero, because that loop tests groups first.
        const bool groups = layout.ShowTableBlankLines() && layout.TableLinesPerGroup() > 0;
        const int perGroup = layout.TableLinesPerGroup();
        std::vector<ExportText::THtmlCell> plain(static_cast<size_t>(count));
        // Kept apart from KeepBlanks, which is also set for line-number columns: those still have
        // their underscores replaced, annotations do not.
        std::vector<bool> annotation(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const TPrintColPropListItem &column = *columns.Items(i);
            annotation[size_t(i)] = table->IsAnnotationColumn(column.GridColumn);
            plain[size_t(i)].Alignment = column.Alignment;
            plain[size_t(i)].KeepBlanks = annotation[size_t(i)] || table->IsLineNumberColumn(column.GridColumn);
        }
        // Rows run from 1 through the last grid row. Unlike the tape export, no row at the end is
        // held back.
        const int last = grid.RowCount() - 1;
        for (int row = 1; row <= last; ++row) {
            lines << QStringLiteral("<tr valign=\"top\">");
            for (int i = 0; i < count; ++i) {
                ExportText::THtmlCell cell = plain[size_t(i)];
                QString text = grid.Cells(columns.Items(i)->GridColumn, row);
                if (fractionUnderscore && !annotation[size_t(i)])
                    text.replace(u'_', u' ');
                // KeepBlanks also serves as the exception here: a note that happens to start with
                // a dash, or a line number, is not coloured as a negative number.
                if (!cell.KeepBlanks && qvGloPrc::StartsWithMinusOrCodeDash(text)) {
                    if (layout.PrintNegNumHiliteColor)
                        cell.Background = layout.NegNumPrintHiliteColor;
                    if (layout.PrintNegNumFontColor)
                        cell.Font = layout.NegNumPrintFontColor;
                }
                lines << ExportText::CellLine(cell, text);
            }
            lines << QStringLiteral("</tr>");
            // The last row gets no separator. With groups of 5 and 10 rows, there is one after row
            // 5 and none after row 10.
            if (groups && row % perGroup == 0 && row < last)
                ExportText::AppendSeparatorRow(lines, count, QStringLiteral("    <td>&nbsp;</td>"));
        }
    }

    QString footer;
    // Only the path needs escaping; the fixed words before it contain no special characters.
    if (layout.ShowTableFilenameFooter() && !visibleFileName.isEmpty())
        footer = QStringLiteral("Table in ") + ExportText::EscapeHtml(qvGloPrc::ShortenPathForDisplay(visibleFileName));
    ExportText::AppendHtmlFoot(lines, footer);
    // Runs over the finished lines, because the "&" of the references it writes would be damaged
    // by a later escape.
    for (QString &line : lines)
        line = ExportText::AsciiHtml(line);
    return lines;
}

bool PrintTableToHtmlFile(const QString &fileName, const TResultsTable *table, const TTapePageLayout &layout,
                          TStMediator *applicationMediator, const TShowMessageBox &showMessage)
{
    const QStringList lines =
        TableHtmlLines(fileName, table, layout, ExportText::VisibleFileName(applicationMediator));
    return ExportText::WriteHtmlFile(fileName, lines, showMessage);
}

} // namespace qvTblBrw
