/*
 * Exports a calculator tape as a table, either to a .docx file or to the clipboard. Both entry
 * points first let Refusal turn away unusable or empty jobs, then drive one TTapeExport through
 * the same order: choose columns, create the table, write headings, measure the links column, load
 * rows, set widths. Later steps rely on what earlier ones left in the object, such as the column
 * list, the symbols flag and the links width. The look and marker functions decide colours and
 * lines for a single tape row and change nothing themselves.
 */
#include "qvPtWd00.h"

#include "ClpBdLib.h"
#include "ExportText.h"
#include "StMediator.h"
#include "WordDocument.h"
#include "WordPageFrame.h"
#include "WordExportRun.h"
#include "WordExportShared.h"
#include "qvCalObj.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_probes.h"
#include "qvPrtClp.h"
#include "qxGloTyp_params.h"
#include "tRptProp.h"

namespace {

// One export of a tape from the first step to the last.
class TTapeExport {
public:
    // Dereferences the job's tape, layout and report, so Refusal must have accepted the job
    // before. The job and the steps are held by reference and have to outlive this object.
    TTapeExport(const TTapeWordJob &job, TWordExportSteps &steps)
        : m_job(job), m_tape(*job.Tape), m_layout(*job.Layout), m_frame(*job.Report), m_steps(steps)
    {
        const TTapeLayout &columns = m_tape.Layout();
        // A negative column in the job means the tape's own entries column.
        m_entriesColumn = job.EntriesColumn >= 0 ? job.EntriesColumn : columns.EntriesColumn();
        m_runningTotalColumn = columns.IsRunningTotalShown() ? columns.RunningTotalColumn() : -1;
        // Of the style bits only bold and underline are kept; EntriesLook applies them to final
        // totals. Bold is dropped when the report font is already bold.
        m_emphasis = m_layout.GetTapePrintFontTLAdj() & (fsBold | fsUnderline);
        if (job.Report->Font().bold())
            m_emphasis &= ~unsigned(fsBold);
        m_headingRow = m_layout.ShowColumnHeadings() ? 1 : 0;

        m_frame.PageHeading = m_tape.DefaultPageHeader();
        m_frame.ShowPageNumbers = m_layout.ShowPageNumbers();
        m_frame.NoteText = m_tape.GetNoteText();
        m_frame.Title = m_tape.DefaultTitle();
        m_frame.ShowBorderLines = m_layout.ShowTapeBorderLines();
        if (m_layout.ShowFilenameFooter())
            m_frame.FooterText = TWordPageFrame::MakeFooterText(m_tape.TapeName(), VisibleFileName());
    }

    // Has to run before CreateWordTable, which takes its column count from the list, and before
    // LoadTapeRows, which reads the symbols flag.
    void FillPrintColumns() { m_symbolsExported = qvPtWd00::FillPrintColumns(m_tape, m_layout, m_columns); }
    const TPrintColPropList &Columns() const { return m_columns; }
    const TWordPageFrame &Frame() const { return m_frame; }

    TWordTable &CreateWordTable(TWordDocument &document)
    {
        // With a first data row of 1, a grid of 10 rows has tape lines in rows 1 to 8, so the
        // table gets 8 rows, or 9 with headings.
        const int rows = m_tape.Grid().RowCount() - 2 + m_headingRow;
        TWordTable &table = document.AddTable(rows, m_columns.Count());
        table.SetAllowBreakAcrossPages(false);
        // Clears the borders of the table and its rows, so it must come before the heading row and
        // the layout's lines are switched on.
        table.EnableBorders(false);
        if (m_layout.ShowColumnHeadings())
            table.Row(1).EnableBorders(true);
        if (m_layout.ShowTapeBorderLines())
            for (TWdBorder side : {TWdBorder::Left, TWdBorder::Right, TWdBorder::Top, TWdBorder::Bottom})
                table.SetBorder(side, TWdLineStyle::Single);
        if (m_layout.ShowVertLines())
            table.SetBorder(TWdBorder::Vertical, TWdLineStyle::Single);
        if (m_layout.ShowHorzLines())
            table.SetBorder(TWdBorder::Horizontal, TWdLineStyle::Single);
        // PrintOrder counts from 0, table columns from 1.
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns))
            table.SetColumnAlignment(column->PrintOrder + 1, WordExport::AlignmentOf(column->Alignment));
        // Half of both margins together is one cell margin, 5.4 points.
        table.SetLeftIndent(table.SpaceBetweenColumns() / 2);
        return table;
    }

    void WriteColumnHeadings(TWordTable &table)
    {
        if (!m_layout.ShowColumnHeadings())
            return;
        table.Row(1).HeadingFormat = true;
        qvGloPrc::EqualizeHeadingLines(m_columns);
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns))
            table.Cell(1, column->PrintOrder + 1).Text = column->Heading;
    }

    // The width the links column needs for a link annotation; 0 when the
    // links column is not exported.
    double MeasureLinksColumn(TWordTable &table)
    {
        m_linksWidth = 0;
        const int c = LinksWordColumn();
        if (c < 1)
            return 0;
        // The last row's cell is borrowed to measure the sample text and emptied again afterwards.
        // That is why this runs before LoadTapeRows: later it would wipe the links text of the
        // last line.
        TWordCell &cell = table.Cell(table.RowCount(), c);
        cell.Text = m_job.LinksSampleText;
        table.SetColumnWidth(c, 500);
        table.AutoFit();
        m_linksWidth = table.ColumnWidth(c);
        cell.Text.clear();
        return m_linksWidth;
    }

    void LoadTapeRows(TWordTable &table, int first, int last)
    {
        if (m_columns.IsEmpty())
            return;
        const TZor_ExtStringGrid &grid = m_tape.Grid();
        const TTapeStructure &structure = m_tape.Structure();
        // With this separator an entry such as 1_1/2 is shown as 1 1/2.
        const bool underscore = TCalculator::FractionSeparator() == u'_';
        // Counted apart from the grid row, because empty rows inserted after a series push the
        // following lines further down.
        int wordRow = m_headingRow + 1;
        const int rowCount = grid.RowCount();
        // Stops before the last grid row, the entry line, which is not exported.
        for (int row = m_tape.Rows().FirstDataRow(); row < rowCount - 1; ++row) {
            const bool zeroTotal = structure.IsZeroTotalLine(row);
            for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns)) {
                const int gridColumn = column->GridColumn;
                const bool entries = gridColumn == m_entriesColumn;
                const bool runningTotal = gridColumn == m_runningTotalColumn;
                QString text = grid.Cells(gridColumn, row);
                // Without exported symbols, a zero total line shows a blank in these two columns
                // instead of its text.
                if ((entries || runningTotal) && zeroTotal && !m_symbolsExported)
                    text = QStringLiteral(" ");
                if (underscore && entries)
                    text.replace(u'_', u' ');
                TWordCell &cell = table.Cell(wordRow, column->PrintOrder + 1);
                if (entries)
                    Apply(cell, qvPtWd00::EntriesLook(m_tape, m_layout, row, m_emphasis));
                else if (runningTotal)
                    Apply(cell, qvPtWd00::RunningTotalLook(m_layout, text));
                // Moved last, since RunningTotalLook above still reads the text.
                cell.Text = std::move(text);
            }
            switch (qvPtWd00::MarkerAfter(m_tape, m_layout, row)) {
            case TTapeRowMarker::EmptyRow:
                // The empty row goes below the current one and is stepped over: after a series
                // ending in table row 4, row 5 stays empty and the next line goes to row 6.
                // Nothing is added after the last row, so the table does not end in an empty one.
                if (!table.IsLast(wordRow)) {
                    table.InsertRowBefore(wordRow + 1);
                    ++wordRow;
                }
                break;
            case TTapeRowMarker::Single:
                table.Row(wordRow).SetBorder(TWdBorder::Bottom, TWdLineStyle::Single);
                break;
            case TTapeRowMarker::Double:
                table.Row(wordRow).SetBorder(TWdBorder::Bottom, TWdLineStyle::Double);
                break;
            case TTapeRowMarker::Triple:
                table.Row(wordRow).SetBorder(TWdBorder::Bottom, TWdLineStyle::Triple);
                break;
            case TTapeRowMarker::DashDot:
                table.Row(wordRow).SetBorder(TWdBorder::Bottom, TWdLineStyle::DashDot);
                break;
            case TTapeRowMarker::None:
                break;
            }
            m_steps.CheckCancel();
            // The grid's row count includes the entry line, so the bar can end short of the last
            // position: with 11 grid rows, row 9 in a range of 30 to 90 gives 84. The caller's
            // next Step closes the gap.
            m_steps.TapeRow(row, rowCount, first, last);
            ++wordRow;
        }
    }

    void SetColumnWidths(const TWordDocument &document, TWordTable &table)
    {
        const TTapeLayout &layout = m_tape.Layout();
        // The annotation column is only remembered in the loop, because narrowing it needs the
        // table's total width with the other columns already set.
        int annotation = 0;
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns)) {
            const int c = column->PrintOrder + 1;
            // Plain columns are fitted to their texts, while the links column takes the width
            // measured from the sample. A wrapped column other than the annotations gets no width
            // here.
            if (!column->WrapFlag && !column->LinksFlag)
                table.AutoFitColumn(c);
            else if (!column->WrapFlag && layout.IsLinksShown() && column->GridColumn == layout.LinksColumn())
                table.SetColumnWidth(c, m_linksWidth);
            else if (column->WrapFlag && layout.IsAnnotationsShown() &&
                     column->GridColumn == layout.AnnotationsColumn())
                annotation = c;
        }
        if (annotation < 1)
            return;
        // Fitted to its widest text first, then cut back only by what exceeds the page's text
        // width.
        table.AutoFitColumn(annotation);
        WordExport::NarrowToTextWidth(table, annotation, document.PageSetup().TextWidth());
    }

private:
    static void Apply(TWordCell &cell, const TWordCellLook &look)
    {
        cell.Shading = look.Shading;
        cell.FontColor = look.FontColor;
        cell.Bold = look.Bold;
        cell.Underline = look.Underline;
    }

    int LinksWordColumn() const
    {
        // Table columns start at 1, so 0 can mean that links are hidden or not among the exported
        // columns.
        const TTapeLayout &layout = m_tape.Layout();
        if (!layout.IsLinksShown())
            return 0;
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns))
            if (column->GridColumn == layout.LinksColumn())
                return column->PrintOrder + 1;
        return 0;
    }

    QString VisibleFileName() const
    {
        // Without a mediator, or when it does not handle the request, the name is empty and the
        // footer is left out.
        if (!m_job.ApplicationMediator)
            return QString();
        TMedString name;
        if (!m_job.ApplicationMediator->Handle(QStringLiteral("FileMgr_GetVisibleFileName"), nullptr, &name))
            return QString();
        return name.Value;
    }

    const TTapeWordJob &m_job;
    const TCalculator &m_tape;
    TTapePageLayout &m_layout;
    TWordPageFrame m_frame;
    TWordExportSteps &m_steps;
    TPrintColPropList m_columns;
    // False until FillPrintColumns has run.
    bool m_symbolsExported = false;
    int m_entriesColumn = -1;
    int m_runningTotalColumn = -1;
    TFontStyles m_emphasis = 0;
    int m_headingRow = 1;
    // Written by MeasureLinksColumn and read by SetColumnWidths.
    double m_linksWidth = 0;
};

bool Usable(const TTapeWordJob &job)
{
    return job.Tape && job.Layout && job.Report;
}

// Only the entry line: no table row to fill.
bool HasNothingToExport(const TTapeWordJob &job)
{
    // The same bounds as the loop in LoadTapeRows: with a first data row of 1, a grid of 2 rows
    // has nothing to export and one of 3 rows has a single line.
    if (job.Tape->Grid().RowCount() - 1 <= job.Tape->Rows().FirstDataRow())
        return true;
    // A throwaway list, filled just to see whether any column is printed; TTapeExport fills its
    // own later.
    TPrintColPropList columns;
    qvPtWd00::FillPrintColumns(*job.Tape, *job.Layout, columns);
    return columns.IsEmpty();
}

// Failed when the job lacks its inputs; NothingToExport, the user told,
// when it has nothing to export.
std::optional<TWordExportResult> Refusal(const TTapeWordJob &job)
{
    // Must come first, because the next test dereferences the pointers. No message is shown in
    // this case.
    if (!Usable(job))
        return TWordExportResult::Failed;
    if (HasNothingToExport(job)) {
        WordExport::Tell(job.ShowMessage, qvPtWd00::NothingToExportText, WordExport::InformationCaption);
        return TWordExportResult::NothingToExport;
    }
    return std::nullopt;
}

} // namespace

namespace qvPtWd00 {

// Replaces whatever the list held; the result tells whether symbols are printed.
bool FillPrintColumns(const TCalculator &tape, TTapePageLayout &layout, TPrintColPropList &columns)
{
    TTapeExportColumns filled;
    qvPrtClp::FillTapeColumns(tape, layout, filled);
    columns = std::move(filled.Columns);
    return filled.SymbolsPrinted;
}

TWordCellLook EntriesLook(const TCalculator &tape, const TTapePrintColoring &coloring, int row,
                          TFontStyles emphasis)
{
    TWordCellLook look;
    // A colour whose switch is off leaves the earlier choice in place, so shading and font colour
    // are layered independently by the calls below.
    const auto paint = [&look](bool hilite, TColor hiliteColor, bool font, TColor fontColor) {
        if (hilite)
            look.Shading = hiliteColor;
        if (font)
            look.FontColor = fontColor;
    };
    const TTapeStructure &s = tape.Structure();
    const TTapePrintColoring &c = coloring;
    // The first matching kind of series decides the base colours, so an embedded series takes
    // precedence over the totals and line groups.
    if (s.IsEmbeddedSeriesRow(row))
        paint(c.PrintEmbedHiliteColor, c.EmbedPrintHiliteColor, c.PrintEmbedFontColor, c.EmbedPrintFontColor);
    else if (s.IsGroupTotalSeriesRow(row))
        paint(c.PrintGroupTotalHiliteColor, c.GroupTotalPrintHiliteColor, c.PrintGroupTotalFontColor,
              c.GroupTotalPrintFontColor);
    else if (s.IsGrandTotalSeriesRow(row))
        paint(c.PrintGrandTotalHiliteColor, c.GrandTotalPrintHiliteColor, c.PrintGrandTotalFontColor,
              c.GrandTotalPrintFontColor);
    else if (s.IsLineGroupRow(row))
        paint(c.PrintLineGroupHiliteColor, c.LineGroupPrintHiliteColor, c.PrintLineGroupFontColor,
              c.LineGroupPrintFontColor);
    const bool finalTotal = s.IsFinalTotalLine(row);
    if (finalTotal)
        paint(c.PrintTotalNumHiliteColor, c.TotalNumPrintHiliteColor, c.PrintTotalNumFontColor,
              c.TotalNumPrintFontColor);
    // Painted last, so it wins over series and final total colours. A negative final total with
    // only the negative font colour switched on gets that font colour and keeps the total's
    // shading.
    if (tape.Rows().IsNegativeEntryAt(row))
        paint(c.PrintNegNumHiliteColor, c.NegNumPrintHiliteColor, c.PrintNegNumFontColor, c.NegNumPrintFontColor);
    if (finalTotal) {
        look.Bold = (emphasis & fsBold) != 0;
        look.Underline = (emphasis & fsUnderline) != 0;
    }
    return look;
}

TWordCellLook RunningTotalLook(const TTapePrintColoring &coloring, const QString &text)
{
    TWordCellLook look;
    // Judged by the text about to be shown, so a total blanked by LoadTapeRows is tested as the
    // blank and not as its former value.
    if (!qvGloPrc::StartsWithMinusOrCodeDash(text))
        return look;
    if (coloring.PrintNegNumHiliteColor)
        look.Shading = coloring.NegNumPrintHiliteColor;
    if (coloring.PrintNegNumFontColor)
        look.FontColor = coloring.NegNumPrintFontColor;
    return look;
}

TTapeRowMarker MarkerAfter(const TCalculator &tape, const TTapePageLayout &layout, int row)
{
    const TTapeStructure &s = tape.Structure();
    // When rows are already separated by lines, the end of a series is marked by an empty row, and
    // the special line styles below are not used.
    if (layout.ShowHorzLines())
        return s.IsSeriesEndLine(row) ? TTapeRowMarker::EmptyRow : TTapeRowMarker::None;
    // The first match wins: a zero total line that also ends a group total range gets the single
    // line, not the double one.
    if (s.IsZeroTotalLine(row))
        return TTapeRowMarker::Single;
    if (s.IsGroupTotalRangeEnd(row))
        return TTapeRowMarker::Double;
    if (s.IsGrandTotalRangeEnd(row))
        return TTapeRowMarker::Triple;
    if (layout.PrintEmbedDashedLine && s.IsEmbeddedSeriesExternalTotalRow(row))
        return TTapeRowMarker::DashDot;
    return TTapeRowMarker::None;
}

TWordExportResult PrintTapeToWordFile(const QString &fileName, const TTapeWordJob &job)
{
    // Refused before any progress is created, so no progress display appears for such a job.
    if (const auto refused = Refusal(job))
        return *refused;
    const QString label = FileLabel + fileName + QStringLiteral("\r\n");
    // Lives outside the lambda, so the progress is finished only after UnlessCancelled has turned
    // a Cancel into a result.
    TWordExportSteps steps(job.Progress);
    return WordExport::UnlessCancelled([&] {
        steps.Start(label + QStringLiteral("Creating new Word document."));
        TTapeExport work(job, steps);
        work.FillPrintColumns();
        steps.CheckCancel();
        TWordDocument document;
        const TWordPageFrame &frame = work.Frame();
        WordExport::BeginFileDocument(document, frame, steps, label);
        steps.Step(20, label + QStringLiteral("Creating Word table."));
        // AddTable replaces the last empty paragraph, so of the two added here one remains as a
        // gap between note and table.
        document.InsertParagraphAfter();
        document.InsertParagraphAfter();
        TWordTable &table = work.CreateWordTable(document);
        work.WriteColumnHeadings(table);
        work.MeasureLinksColumn(table);
        steps.CheckCancel();
        steps.Step(30, label + QStringLiteral("Loading tape into Word table."));
        // The range matches the positions of the steps before and after, so the bar does not jump
        // back.
        work.LoadTapeRows(table, 30, 90);
        steps.Step(90, label + QStringLiteral("Completing Word table formatting."));
        // Fitting measures the cells' texts, so it has to follow the loading.
        work.SetColumnWidths(document, table);
        return WordExport::FinishFileDocument(document, table, frame, steps, 100, label, fileName, job.ShowMessage);
    });
}

TWordExportResult PrintTapeToActiveWordDocument(const TTapeWordJob &job)
{
    if (const auto refused = Refusal(job))
        return *refused;
    TWordExportSteps steps(job.Progress);
    return WordExport::UnlessCancelled([&] {
        steps.Start(ClipboardLabel + QStringLiteral("\r\nInitialization."));
        TTapeExport work(job, steps);
        work.FillPrintColumns();
        TWordDocument document;
        const TWordPageFrame &frame = work.Frame();
        const TWordFont font = WordExport::BeginClipboardDocument(document, frame, steps);
        steps.Step(5, ClipboardLabel + QStringLiteral("Creating Word table."));
        document.InsertParagraphAfter();
        document.InsertParagraphAfter();
        TWordTable &table = work.CreateWordTable(document);
        // Set before anything is measured, because column widths depend on the table's font.
        table.Font = font;
        work.WriteColumnHeadings(table);
        work.MeasureLinksColumn(table);
        steps.CheckCancel();
        steps.Step(5, ClipboardLabel + QStringLiteral("Loading tape into Word table."));
        work.LoadTapeRows(table, 5, 95);
        steps.Step(95, ClipboardLabel + QStringLiteral("Completing Word table formatting."));
        work.SetColumnWidths(document, table);
        const QString html = WordExport::FinishClipboardDocument(document, table, frame, steps, ClipboardLabel);
        // The clipboard is first touched here, so a Cancel at an earlier check leaves its content
        // as it was. The plain text is made from the job, not from the finished document.
        ClpBdLib::RichTextToClipboard(html, WordExport::TapeClipboardText(job));
        return TWordExportResult::Done;
    });
}

} // namespace qvPtWd00
