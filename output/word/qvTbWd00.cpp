/*
 * Exports a results table as a word-processor table, either into a document file or onto the
 * clipboard as rich text with plain text beside it. Both entry points refuse an unusable or empty
 * job, then drive one export object through the same order: collect the print columns, create the
 * table, measure the headings in its empty cells, load the rows, set the widths, write the
 * headings. The column list carries the measured heading widths from one step to the next. The
 * row-count and blank-row rules are separate functions that must agree, because one sizes the
 * table and the other places rows in it.
 */
#include "qvTbWd00.h"

#include "ClpBdLib.h"
#include "ExportText.h"
#include "StMediator.h"
#include "StringLb.h"
#include "WordDocument.h"
#include "WordExportRun.h"
#include "WordExportShared.h"
#include "WordPageFrame.h"
#include "qvCalObj.h"
#include "qvGloPrc_entry.h"
#include "qvTblTyp.h"
#include "qxGloTyp_params.h"
#include "qxPLObj.h"
#include "tRptProp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Rounds a column width to a whole number so that measured widths can be compared as integers.
int RoundedWidth(double width)
{
    // Written as a negated test so that NaN gives 0 too, along with zero and negative widths.
    if (!(width > 0))
        return 0;
    // The cap keeps the value inside the range of int, where the cast is well defined.
    return static_cast<int>(std::min(std::nearbyint(width), 1.0e9));
}

// One export of a results table from the first step to the last.
class TTableExport {
public:
    // Dereferences Table, Layout and Report, so the job must have passed Usable first. The job and
    // the steps are kept by reference and must outlive this object.
    TTableExport(const TTableWordJob &job, TWordExportSteps &steps)
        : m_job(job), m_table(*job.Table), m_layout(*job.Layout), m_frame(*job.Report), m_steps(steps)
    {
        m_headings = m_layout.ShowTableColumnHeadings();
        m_headingRow = m_headings ? 1 : 0;
        m_frame.PageHeading = m_table.PageHeader;
        m_frame.ShowPageNumbers = m_layout.ShowTablePageNumbers();
        m_frame.NoteText = m_table.GetNoteText();
        m_frame.Title = m_table.Title;
        m_frame.ShowBorderLines = m_layout.ShowTableBorderLines();
        if (m_layout.ShowTableFilenameFooter())
            m_frame.FooterText = TWordPageFrame::MakeFooterText(QStringLiteral("Table"), VisibleFileName());
    }

    // Must run before CreateWordTable, which takes the number of table columns from this list.
    void FillPrintColumns() { m_table.Cells().FillPrintColPropList(m_columns); }
    const TWordPageFrame &Frame() const { return m_frame; }

    TWordTable &CreateWordTable(TWordDocument &document)
    {
        // Grid row 0 is not a data row, hence the minus one. Blank rows are counted in here
        // because LoadTableRows only steps over them and never adds any.
        const int rows = qvTbWd00::WordRowCount(m_table.Grid().RowCount() - 1, m_headings,
                                                m_layout.ShowTableBlankLines(), m_layout.TableLinesPerGroup());
        TWordTable &table = document.AddTable(rows, m_columns.Count());
        table.SetAllowBreakAcrossPages(false);
        table.EnableBorders(false);
        if (m_headings) {
            table.Row(1).EnableBorders(true);
            table.Row(1).HeadingFormat = true;
        }
        if (m_layout.ShowTableBorderLines())
            for (TWdBorder side : {TWdBorder::Left, TWdBorder::Right, TWdBorder::Top, TWdBorder::Bottom})
                table.SetBorder(side, TWdLineStyle::Single);
        if (m_layout.ShowTableVertLines())
            table.SetBorder(TWdBorder::Vertical, TWdLineStyle::Single);
        if (m_layout.ShowTableHorzLines())
            table.SetBorder(TWdBorder::Horizontal, TWdLineStyle::Single);
        // PrintOrder counts from 0 and the table's columns from 1, so 1 is added wherever a cell
        // or column is addressed.
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns))
            table.SetColumnAlignment(column->PrintOrder + 1, WordExport::AlignmentOf(column->Alignment));
        table.SetLeftIndent(table.SpaceBetweenColumns() / 2);
        return table;
    }

    // Stores each heading's needed width in column->Width, where SetColumnWidths later uses it as
    // a minimum. It has to run before LoadTableRows: the autofit must find nothing in the column
    // but the heading piece being measured.
    void MeasureHeadingWidths(TWordTable &table)
    {
        if (!m_headings)
            return;
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns))
            column->Width = MeasureHeadingWidth(column->Heading, table, m_headingRow, column->PrintOrder + 1);
    }

    // Fills the cells from grid row 1 on; first and last are the progress range for this step.
    // With headings and blank lines after groups of 5, grid rows 1 to 5 go to table rows 2 to 6,
    // row 7 stays empty and grid row 6 goes to table row 8.
    void LoadTableRows(TWordTable &table, int first, int last)
    {
        if (m_columns.IsEmpty())
            return;
        const TZor_ExtStringGrid &grid = m_table.Grid();
        const bool underscore = TCalculator::FractionSeparator() == u'_';
        const bool blankLines = m_layout.ShowTableBlankLines();
        const int perGroup = m_layout.TableLinesPerGroup();
        // What each printed column is, asked once.
        struct TKind {
            bool Annotation = false;
            bool Plain = false; // neither annotation nor line numbers
        };
        // Filled in the order of ItemsOf(m_columns); the row loop walks the same list and relies
        // on that order when it indexes with k.
        std::vector<TKind> kinds;
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns)) {
            const bool annotation = m_table.IsAnnotationColumn(column->GridColumn);
            kinds.push_back({annotation, !annotation && !m_table.IsLineNumberColumn(column->GridColumn)});
        }
        const int rowCount = grid.RowCount();
        int wordRow = m_headingRow + 1;
        for (int row = 1; row < rowCount; ++row) {
            if (qvTbWd00::BlankRowBefore(row - 1, blankLines, perGroup))
                ++wordRow;
            size_t k = 0;
            for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns)) {
                const TKind kind = kinds[k++];
                QString text = grid.Cells(column->GridColumn, row);
                // With the underscore as fraction separator, a value such as 2_1/2 is exported as
                // 2 1/2. Annotations keep their underscores, since there they are the user's own
                // text.
                if (underscore && !kind.Annotation)
                    text.replace(u'_', u' ');
                TWordCell &cell = table.Cell(wordRow, column->PrintOrder + 1);
                // Only plain value columns get the negative-number colours, so an annotation that
                // begins with a dash is not coloured.
                if (kind.Plain && qvGloPrc::StartsWithMinusOrCodeDash(text)) {
                    if (m_layout.PrintNegNumHiliteColor)
                        cell.Shading = m_layout.NegNumPrintHiliteColor;
                    if (m_layout.PrintNegNumFontColor)
                        cell.FontColor = m_layout.NegNumPrintFontColor;
                }
                // The text is moved away here, so this must stay after the test for a negative
                // number.
                cell.Text = std::move(text);
            }
            m_steps.CheckCancel();
            m_steps.TableRow(row, rowCount, first, last);
            ++wordRow;
        }
    }

    // Runs after the rows are loaded, so the autofit sees the data, and before the headings are
    // written, so a long heading meant to wrap does not widen its column. Wrapping columns other
    // than the annotation column, and links columns, are not resized here.
    void SetColumnWidths(const TWordDocument &document, TWordTable &table)
    {
        int annotation = 0;
        int annotationHeading = 0;
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns)) {
            const int c = column->PrintOrder + 1;
            if (column->WrapFlag && m_table.HasAnnotationColumn() &&
                column->GridColumn == m_table.GetAnnotationColumn()) {
                annotation = c;
                annotationHeading = column->Width;
            } else if (!column->WrapFlag && !column->LinksFlag) {
                table.AutoFitColumn(c);
                // Keeps the column at least as wide as the widest heading piece: a column of short
                // numbers under "Unit Price" still has room for "Price".
                if (m_headings && RoundedWidth(table.ColumnWidth(c)) < column->Width)
                    table.SetColumnWidth(c, column->Width);
            }
        }
        // Table columns count from 1, so 0 means that no wrapping annotation column is printed.
        if (annotation < 1)
            return;
        // The annotation column comes last because it is the one narrowed to the page's text
        // width, which depends on the final widths of the others.
        table.AutoFitColumn(annotation);
        if (m_headings && RoundedWidth(table.ColumnWidth(annotation)) < annotationHeading)
            table.SetColumnWidth(annotation, annotationHeading);
        WordExport::NarrowToTextWidth(table, annotation, document.PageSetup().TextWidth());
    }

    void WriteColumnHeadings(TWordTable &table)
    {
        if (!m_headings)
            return;
        // Trimming waits until now; the measuring step worked on the untrimmed headings and skips
        // leading blanks and breaks itself.
        qvTbWd00::TrimHeadings(m_columns);
        for (TPrintColPropListItem *column : WordExport::ItemsOf(m_columns)) {
            TWordCell &cell = table.Cell(m_headingRow, column->PrintOrder + 1);
            cell.Text = column->Heading;
            cell.Alignment = TWdAlign::Center;
        }
    }

private:
    // Puts the pieces into the heading cell one at a time and returns the largest autofitted
    // width, or 0 when there are no pieces. The cell is left empty again.
    static int MeasureHeadingWidth(const QString &heading, TWordTable &table, int row, int column)
    {
        int widest = 0;
        TWordCell &cell = table.Cell(row, column);
        for (const QString &piece : qvTbWd00::HeadingPieces(heading)) {
            cell.Text = piece;
            // Each piece starts from the same wide column, so the narrow fit of the piece before
            // it does not carry over.
            table.SetColumnWidth(column, 500);
            table.AutoFitColumn(column);
            widest = std::max(widest, RoundedWidth(table.ColumnWidth(column)));
            cell.Text.clear();
        }
        return widest;
    }

    // Gives an empty string when there is no mediator or the request is not answered.
    QString VisibleFileName() const
    {
        if (!m_job.ApplicationMediator)
            return QString();
        TMedString name;
        if (!m_job.ApplicationMediator->Handle(QStringLiteral("FileMgr_GetVisibleFileName"), nullptr, &name))
            return QString();
        return name.Value;
    }

    const TTableWordJob &m_job;
    const TResultsTable &m_table;
    const TTapePageLayout &m_layout;
    TWordPageFrame m_frame;
    TWordExportSteps &m_steps;
    // Width in these items holds the measured heading width once MeasureHeadingWidths has run with
    // headings on.
    TPrintColPropList m_columns;
    bool m_headings = true;
    // 0 when headings are off, so m_headingRow + 1 is the first data row in both cases.
    int m_headingRow = 1;
};

bool Usable(const TTableWordJob &job)
{
    return job.Table && job.Layout && job.Report;
}

// No row below the headings, or only empty rows.
bool HasNothingToExport(const TTableWordJob &job)
{
    if (job.Table->Grid().RowCount() < 2 || job.Table->IsEmpty())
        return true;
    // A table with data but no column to print also counts as empty, so no table with zero columns
    // is created.
    TPrintColPropList columns;
    job.Table->Cells().FillPrintColPropList(columns);
    return columns.IsEmpty();
}

// Failed when the job lacks its inputs; NothingToExport, the user told,
// when it has nothing to export.
std::optional<TWordExportResult> Refusal(const TTableWordJob &job)
{
    // Must come first, because the test for an empty table dereferences Table.
    if (!Usable(job))
        return TWordExportResult::Failed;
    if (HasNothingToExport(job)) {
        WordExport::Tell(job.ShowMessage, qvTbWd00::NothingToExportText, WordExport::InformationCaption);
        return TWordExportResult::NothingToExport;
    }
    return std::nullopt;
}

} // namespace

namespace qvTbWd00 {

// Blank rows fall between groups and never after the last one: 10 data rows in groups of 5 give
// (10 - 1) / 5 = 1 blank row, 11 give 2. A perGroup of 0 or less means no grouping and also guards
// the division. Change this only together with BlankRowBefore.
int WordRowCount(int dataRows, bool headings, bool blankLines, int perGroup)
{
    int rows = std::max(dataRows, 0);
    if (blankLines && perGroup > 0 && dataRows > 1)
        rows += (dataRows - 1) / perGroup;
    return rows + (headings ? 1 : 0);
}

// The index counts data rows from 0. In groups of 5 a blank row precedes indexes 5, 10 and so on,
// but not index 0.
bool BlankRowBefore(int index, bool blankLines, int perGroup)
{
    return blankLines && perGroup > 0 && index > 0 && index % perGroup == 0;
}

// Splits a heading into the parts that should each fit on one line. A heading with line breaks is
// split at those, so "Unit price" stays whole in "Unit price\r\nUSD"; without breaks it is split
// at spaces into "Unit" and "price".
QStringList HeadingPieces(const QString &heading)
{
    qsizetype start = 0;
    while (start < heading.size() &&
           (heading.at(start) == u' ' || heading.at(start) == u'\r' || heading.at(start) == u'\n'))
        ++start;
    const QString text = heading.mid(start);
    QStringList pieces;
    if (text.contains(CrLf))
        StringLb::SplitByDelimiters(text, QStringLiteral("\r\n"), pieces);
    else
        StringLb::SplitByDelimiters(text, QStringLiteral(" "), pieces);
    return pieces;
}

// Strips trailing blanks and breaks, then removes the leading line breaks that all headings share,
// which keeps their lines level with each other. "\r\n\r\nAmount" and "\r\nUnit\r\nPrice" have 2
// and 1, so one is removed from each.
void TrimHeadings(TPrintColPropList &columns)
{
    int least = std::numeric_limits<int>::max();
    for (TPrintColPropListItem *column : WordExport::ItemsOf(columns)) {
        QString &heading = column->Heading;
        qsizetype end = heading.size();
        while (end > 0 && (heading.at(end - 1) == u' ' || heading.at(end - 1) == u'\r' || heading.at(end - 1) == u'\n'))
            --end;
        heading.truncate(end);
        int pairs = 0;
        // An empty heading counts 0 pairs, which keeps the leading breaks of all the others. Past
        // the end, mid yields an empty string and the loop stops.
        for (qsizetype i = 0; heading.mid(i, 2) == CrLf; i += 2)
            ++pairs;
        least = std::min(least, pairs);
    }
    // The maximum is still in place when the list has no columns.
    if (least <= 0 || least == std::numeric_limits<int>::max())
        return;
    for (TPrintColPropListItem *column : WordExport::ItemsOf(columns))
        column->Heading.remove(0, 2 * least);
}

TWordExportResult PrintTableToWordFile(const QString &fileName, const TTableWordJob &job)
{
    if (const auto refused = Refusal(job))
        return *refused;
    const QString label = FileLabel + fileName + CrLf;
    TWordExportSteps steps(job.Progress);
    return WordExport::UnlessCancelled([&] {
        TTableExport work(job, steps);
        steps.Start(label + QStringLiteral("Creating new Word document."));
        work.FillPrintColumns();
        steps.CheckCancel();
        TWordDocument document;
        // Refers to a member of work, so it is valid only as long as work lives.
        const TWordPageFrame &frame = work.Frame();
        WordExport::BeginFileDocument(document, frame, steps, label);
        steps.Step(20, FileTableLabel + fileName + CrLf + QStringLiteral("Creating Word table."));
        document.InsertParagraphAfter();
        TWordTable &table = work.CreateWordTable(document);
        work.MeasureHeadingWidths(table);
        steps.CheckCancel();
        steps.Step(30, label + QStringLiteral("Loading table into Word table."));
        work.LoadTableRows(table, 30, 98);
        steps.Step(98, label + QStringLiteral("Completing Word table formatting."));
        work.SetColumnWidths(document, table);
        work.WriteColumnHeadings(table);
        return WordExport::FinishFileDocument(document, table, frame, steps, 98, label, fileName, job.ShowMessage);
    });
}

TWordExportResult PrintTableToActiveWordDocument(const TTableWordJob &job)
{
    if (const auto refused = Refusal(job))
        return *refused;
    TWordExportSteps steps(job.Progress);
    return WordExport::UnlessCancelled([&] {
        TTableExport work(job, steps);
        steps.Start(ClipboardLabel + QStringLiteral("Initialization."));
        work.FillPrintColumns();
        TWordDocument document;
        const TWordPageFrame &frame = work.Frame();
        const TWordFont font = WordExport::BeginClipboardDocument(document, frame, steps);
        steps.Step(5, ClipboardLabel + QStringLiteral("Creating Word table."));
        document.InsertParagraphAfter();
        TWordTable &table = work.CreateWordTable(document);
        // Set before the headings are measured, so that the autofitted widths belong to the font
        // the table is shown in.
        table.Font = font;
        work.MeasureHeadingWidths(table);
        steps.CheckCancel();
        steps.Step(5, ClipboardLabel + QStringLiteral("Loading Results Table into Word table."));
        work.LoadTableRows(table, 5, 95);
        steps.Step(95, ClipboardLabel + QStringLiteral("Completing Word table formatting."));
        work.SetColumnWidths(document, table);
        work.WriteColumnHeadings(table);
        const QString html = WordExport::FinishClipboardDocument(document, table, frame, steps, ClipboardLabel);
        // Reached only after the whole document is built, so a cancel caught in an earlier step
        // never gets to this call.
        ClpBdLib::RichTextToClipboard(html, WordExport::TableClipboardText(job));
        return TWordExportResult::Done;
    });
}

} // namespace qvTbWd00
