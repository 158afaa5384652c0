/*
 * Turns a tape into the lines of an HTML page and passes them to the shared file writer.
 * TapeHtmlLines takes its columns from qvPrtClp::FillTapeColumns, so the page and the clipboard
 * text show the same columns in the same order. It fills the head first, then adds a table row per
 * tape line with the colours ColorEntry picks, then the foot, and converts the finished lines to
 * ASCII last. PrintTapeToHtmlFile looks up the visible file name and writes the result to disk.
 */
#include "qvPrtBrw.h"

#include "ExportText.h"
#include "FontStyles.h"
#include "qvCalObj.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_probes.h"
#include "qvPrtClp.h"
#include "qxPLObj.h"

namespace qvPrtBrw {

namespace {

using ExportText::THtmlCell;

// A colour is replaced only when its switch is on, so calls can be layered: a later rule that sets
// just the font colour leaves the background of an earlier rule in place.
void Apply(THtmlCell &cell, bool hilite, TColor hiliteColor, bool font, TColor fontColor)
{
    if (hilite)
        cell.Background = hiliteColor;
    if (font)
        cell.Font = fontColor;
}

// The colours of an entry: the first kind of series or group that applies,
// then a final total, then a negative entry; later rules replace earlier.
void ColorEntry(THtmlCell &cell, const TCalculator &tape, const TTapePageLayout &l, int row)
{
    const TTapeStructure &s = tape.Structure();
    // These four kinds exclude each other by order: a row that counts as both an embedded series
    // and a line group gets the embedded colours. The two tests after the chain are layered on
    // top, so a negative final total can end with the background of the total and the font colour
    // of negative entries.
    if (s.IsEmbeddedSeriesRow(row))
        Apply(cell, l.PrintEmbedHiliteColor, l.EmbedPrintHiliteColor, l.PrintEmbedFontColor, l.EmbedPrintFontColor);
    else if (s.IsGroupTotalSeriesRow(row))
        Apply(cell, l.PrintGroupTotalHiliteColor, l.GroupTotalPrintHiliteColor, l.PrintGroupTotalFontColor,
              l.GroupTotalPrintFontColor);
    else if (s.IsGrandTotalSeriesRow(row))
        Apply(cell, l.PrintGrandTotalHiliteColor, l.GrandTotalPrintHiliteColor, l.PrintGrandTotalFontColor,
              l.GrandTotalPrintFontColor);
    else if (s.IsLineGroupRow(row))
        Apply(cell, l.PrintLineGroupHiliteColor, l.LineGroupPrintHiliteColor, l.PrintLineGroupFontColor,
              l.LineGroupPrintFontColor);
    const bool finalTotal = s.IsFinalTotalLine(row);
    if (finalTotal)
        Apply(cell, l.PrintTotalNumHiliteColor, l.TotalNumPrintHiliteColor, l.PrintTotalNumFontColor,
              l.TotalNumPrintFontColor);
    if (tape.Rows().IsNegativeEntryAt(row))
        Apply(cell, l.PrintNegNumHiliteColor, l.NegNumPrintHiliteColor, l.PrintNegNumFontColor,
              l.NegNumPrintFontColor);
    if (finalTotal) {
        // The emphasis is a set of style bits; bold and underline are the two passed on to the
        // cell.
        const TFontStyles emphasis = l.GetTapePrintFontTLAdj();
        cell.Bold = (emphasis & fsBold) != 0;
        cell.Underline = (emphasis & fsUnderline) != 0;
    }
}

QString RuleCell(int size)
{
    return QStringLiteral("    <td><hr size=\"%1\" noshade></td>").arg(size);
}

} // namespace

QStringList TapeHtmlLines(const QString &fileName, const TCalculator &tape, TTapePageLayout &layout,
                          int entriesColumn, const QString &visibleFileName)
{
    TTapeExportColumns c;
    qvPrtClp::FillTapeColumns(tape, layout, c);
    TPrintColPropList &columns = c.Columns;
    const int count = columns.Count();

    ExportText::THtmlHead head;
    head.FileName = fileName;
    head.KindWord = QStringLiteral("Tape");
    head.Title = tape.DefaultTitle();
    head.PageHeading = tape.DefaultPageHeader();
    head.Note = tape.GetNoteText();
    head.FirstNoteOpening = QStringLiteral("<P>");
    head.Border = layout.ShowTapeBorderLines();
    head.HorizontalRules = layout.ShowHorzLines();
    head.VerticalRules = layout.ShowVertLines();
    head.ShowHeadings = layout.ShowColumnHeadings();
    if (head.ShowHeadings && count > 0) {
        // Runs before the loop because the heading cells are built from the same column list it
        // works on.
        qvGloPrc::EqualizeHeadingLines(columns);
        for (int i = 0; i < count; ++i) {
            const TPrintColPropListItem &column = *columns.Items(i);
            head.HeadingCells << ExportText::HeadingCell(ExportText::AlignmentName(column.Alignment), column.Heading);
        }
    }

    QStringList lines;
    // Allows, beside the cells of a row, for its two row tags and one more line, and 32 lines for
    // head and foot. It is just an estimate; the list still grows when rules need more.
    lines.reserve(tape.Grid().RowCount() * (count + 3) + 32);
    ExportText::AppendHtmlHead(lines, head);

    const TZor_ExtStringGrid &grid = tape.Grid();
    const TTapeStructure &s = tape.Structure();
    const bool fractionUnderscore = TCalculator::FractionSeparator() == u'_';
    // With 10 grid rows the last index is 9, and the export ends at row 8.
    const int last = grid.RowCount() - 2; // the entry line is never exported
    // What depends on the column alone is worked out once here. Each row starts from a copy, so
    // colours given to one row's cell do not carry over to the next.
    std::vector<THtmlCell> plain(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TPrintColPropListItem &column = *columns.Items(i);
        plain[size_t(i)].Alignment = column.Alignment;
        plain[size_t(i)].KeepBlanks = tape.Layout().IsAnnotationsColumn(column.GridColumn) ||
                                      tape.Layout().IsLineNumbersColumn(column.GridColumn);
    }
    // The test on count keeps a layout without print fields from producing rows that have no
    // cells.
    for (int row = tape.Rows().FirstDataRow(); row <= last && count > 0; ++row) {
        const bool zeroTotal = s.IsZeroTotalLine(row);
        lines << QStringLiteral("<tr valign=\"top\">");
        for (int i = 0; i < count; ++i) {
            const int col = columns.Items(i)->GridColumn;
            THtmlCell cell = plain[size_t(i)];
            QString text = grid.Cells(col, row);
            if (col == entriesColumn) {
                // The blank takes precedence over the underscore replacement; with the symbols
                // column printed, the zero total keeps its figure.
                if (zeroTotal && !c.SymbolsPrinted)
                    text = QStringLiteral(" ");
                else if (fractionUnderscore)
                    text.replace(u'_', u' ');
                ColorEntry(cell, tape, layout, row);
            } else if (col == c.RunningTotalColumn) {
                if (zeroTotal && !c.SymbolsPrinted)
                    text = QStringLiteral(" ");
                // Tested after the blanking above, so a zero total whose text was removed is not
                // coloured as negative.
                if (qvGloPrc::StartsWithMinusOrCodeDash(text))
                    Apply(cell, layout.PrintNegNumHiliteColor, layout.NegNumPrintHiliteColor,
                          layout.PrintNegNumFontColor, layout.NegNumPrintFontColor);
            }
            lines << ExportText::CellLine(cell, text);
        }
        lines << QStringLiteral("</tr>");
        if (s.IsSeriesEndLine(row)) {
            // With horizontal rules on, the table draws its own lines and a blank row is enough.
            // Otherwise the rule's thickness shows the kind of total: 3 for a group total, 5 for a
            // grand total, 1 for the end of another series. The group total is tested first and
            // wins if both apply.
            const QString rule = layout.ShowHorzLines()         ? QStringLiteral("    <td>&nbsp;</td>")
                                 : s.IsGroupTotalRangeEnd(row) ? RuleCell(3)
                                 : s.IsGrandTotalRangeEnd(row) ? RuleCell(5)
                                                               : RuleCell(1);
            ExportText::AppendSeparatorRow(lines, count, rule);
        }
    }

    QString footer;
    if (layout.ShowFilenameFooter() && !visibleFileName.isEmpty())
        footer = ExportText::EscapeHtml(tape.TapeName() + QStringLiteral(" in ") +
                                        qvGloPrc::ShortenPathForDisplay(visibleFileName));
    ExportText::AppendHtmlFoot(lines, footer);
    // Has to come after all escaping: the character references it writes begin with "&", and
    // escaping them afterwards would turn that into "&amp;" and show the reference as text.
    for (QString &line : lines)
        line = ExportText::AsciiHtml(line);
    return lines;
}

bool PrintTapeToHtmlFile(const QString &fileName, const TCalculator &tape, TTapePageLayout &layout,
                         int entriesColumn, TStMediator *applicationMediator, const TShowMessageBox &showMessage)
{
    const QStringList lines =
        TapeHtmlLines(fileName, tape, layout, entriesColumn, ExportText::VisibleFileName(applicationMediator));
    return ExportText::WriteHtmlFile(fileName, lines, showMessage);
}

} // namespace qvPrtBrw
