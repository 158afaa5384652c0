/*
 * Builds tab-separated text from the results table and puts it on the clipboard.
 * TableClipboardLines takes the printed columns from the table, writes an optional heading line,
 * then the grid rows from row 1 on, with a blank row after each full group if the layout wants it.
 * CopyTableToClipboard leaves the clipboard alone when no lines result.
 */
#include "qvTblClp.h"

#include "ClpBdLib.h"
#include "ExportText.h"
#include "qvCalObj.h"
#include "qvTblTyp.h"
#include "qxGloTyp_lists.h"
#include "qxPLObj.h"

namespace {

const QString Blank = QStringLiteral(" ");
const QString Tab = QStringLiteral("\t");

} // namespace

namespace qvTblClp {

QStringList TableClipboardLines(const TResultsTable *table, const TTapePageLayout &layout)
{
    QStringList lines;
    if (!table)
        return lines;
    TPrintColPropList columns;
    table->Cells().FillPrintColPropList(columns);
    const int count = columns.Count();
    if (count == 0)
        return lines;

    if (layout.ShowTableColumnHeadings()) {
        QString line;
        for (int i = 0; i < count; ++i) {
            TPrintColPropListItem &column = *columns.Items(i);
            column.Heading = ExportText::Trimmed(column.Heading);
            QString heading = column.Heading;
            // The ends are already trimmed, so the pairs replaced here stand between the lines of
            // a heading, and each leaves one blank between two words.
            heading.replace(QStringLiteral("\r\n"), Blank);
            if (i > 0)
                line += Tab;
            line += ExportText::IsBlank(heading) ? Blank : ExportText::ClipboardField(heading);
        }
        lines << line;
    }

    // The separator has as many fields as a data row: three columns give three blanks with two
    // tabs between them.
    QStringList blanks;
    for (int i = 0; i < count; ++i)
        blanks << Blank;
    const QString blankRow = blanks.join(Tab);

    const TZor_ExtStringGrid &grid = table->Grid();
    const bool fractionUnderscore = TCalculator::FractionSeparator() == u'_';
    // The size must be positive, since it is the divisor in the remainder below.
    const bool groups = layout.ShowTableBlankLines() && layout.TableLinesPerGroup() > 0;
    const int perGroup = layout.TableLinesPerGroup();
    const int last = grid.RowCount() - 1;
    for (int row = 1; row <= last; ++row) {
        QString text;
        for (int i = 0; i < count; ++i) {
            const int col = columns.Items(i)->GridColumn;
            QString cell = grid.Cells(col, row);
            // Annotations are free text, so an underscore in them is kept; in other columns it is
            // taken as the fraction separator.
            if (fractionUnderscore && !table->IsAnnotationColumn(col))
                cell.replace(u'_', u' ');
            if (i > 0)
                text += Tab;
            // A cell with nothing visible becomes exactly one blank, whatever number of blanks or
            // line breaks it held.
            text += ExportText::IsBlank(cell) ? Blank : ExportText::ClipboardField(cell);
        }
        lines << text;
        // With groups of 3, a table of 7 rows gets blank rows after rows 3 and 6, one of 6 rows
        // only after row 3.
        if (groups && row % perGroup == 0 && row < last)
            lines << blankRow;
    }
    return lines;
}

void CopyTableToClipboard(const TResultsTable *table, const TTapePageLayout &layout)
{
    const QStringList lines = TableClipboardLines(table, layout);
    if (!lines.isEmpty())
        ClpBdLib::StringsToClipboard(lines);
}

} // namespace qvTblClp
