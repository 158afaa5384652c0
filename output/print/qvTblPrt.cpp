/*
 * Fills in what TColumnPageRenderer leaves to its subclasses: the columns and rows to print, the
 * texts around them, and how a row is spaced, ruled and coloured. PrepareColumns fills m_columns
 * before MeasureColumns sizes them and sets the number of heading lines. RowBottom reserves the
 * space below a row and DrawRowRules draws into it, so their formulas must change together.
 * PrintTable and PreviewTable apply the report's orientation before they build the renderer, which
 * copies the job but only borrows the objects it points to.
 */
#include "qvTblPrt.h"

#include "qvCalObj.h"
#include "qvGloPrc_entry.h"
#include "qvPrtCtl.h"
#include "qvTblTyp.h"
#include "qxPLObj.h"
#include "tExtGrid.h"
#include "tRptProp.h"

// The base is built before m_job, so it reads the mediator and the message box while job still
// holds them; only then is job moved.
TTablePageRenderer::TTablePageRenderer(TTablePrintJob job)
    : TColumnPageRenderer(job.ApplicationMediator, job.ShowMessage), m_job(std::move(job))
{
}

TTablePageRenderer::~TTablePageRenderer() = default;

QString TTablePageRenderer::NoSuchPagesText() const
{
    return qvTblPrt::NoSuchPagesText;
}

// Without a Layout the report counts as missing too, because Switches and the row methods
// dereference Layout unchecked. A missing table alone does not hide it.
TZor_ReportProperties *TTablePageRenderer::Report() const
{
    return m_job.Layout ? m_job.Report : nullptr;
}

const TZor_ExtStringGrid *TTablePageRenderer::Grid() const
{
    return m_job.Table ? &m_job.Table->Grid() : nullptr;
}

TPageSwitches TTablePageRenderer::Switches() const
{
    const TTapePageLayout &layout = *m_job.Layout;
    TPageSwitches s;
    s.ColumnHeadings = layout.ShowTableColumnHeadings();
    s.FilenameFooter = layout.ShowTableFilenameFooter();
    s.HorzLines = layout.ShowTableHorzLines();
    s.PageNumbers = layout.ShowTablePageNumbers();
    s.BorderLines = layout.ShowTableBorderLines();
    s.VertLines = layout.ShowTableVertLines();
    s.AutoGroups = layout.AutoCalcTableColGroups();
    s.WantedGroups = layout.TableNumberOfColGroups();
    return s;
}

void TTablePageRenderer::PrepareColumns()
{
    if (!m_job.Table)
        return;
    m_job.Table->Cells().FillPrintColPropList(m_columns);
    // The grid aligns short headings at the bottom with line breaks in
    // front; on paper they go with the leading blanks, and the headings are
    // aligned again for the printed widths.
    for (int i = 0; i < m_columns.Count(); ++i) {
        QString &heading = m_columns.Items(i)->Heading;
        qsizetype lead = 0;
        while (lead < heading.size() && (heading.at(lead) == u' ' || heading.at(lead) == u'\r' || heading.at(lead) == u'\n'))
            ++lead;
        // A heading of "\r\n Amount" has a lead of 3 and becomes "Amount"; one made only of blanks
        // and breaks becomes empty.
        heading.remove(0, lead);
    }
}

void TTablePageRenderer::MeasureColumns(TQv_PrinterPage &canvas)
{
    MeasureCells(canvas, true, -1, {}, -1, 0);
    m_headingLines = PrintColumns::EqualizeWrappedHeadings(canvas, m_columns, m_measuredWidths);
}

QString TTablePageRenderer::PageHeadingText() const
{
    return m_job.Table->PageHeader;
}

QString TTablePageRenderer::TitleText() const
{
    return m_job.Table->Title;
}

QString TTablePageRenderer::NoteText() const
{
    return m_job.Table->GetNoteText();
}

QString TTablePageRenderer::FooterName() const
{
    return QStringLiteral("Table");
}

QString TTablePageRenderer::TooNarrowText() const
{
    return qvTblPrt::TooNarrowText;
}

QString TTablePageRenderer::WillNotFitText(int row) const
{
    // The qualifier is needed: a bare WillNotFitText(row) would call this override again without
    // end.
    return qvTblPrt::WillNotFitText(row);
}

int TTablePageRenderer::FirstRow() const
{
    return m_job.Table->Grid().FixedRows();
}

int TTablePageRenderer::EndRow() const
{
    return m_job.Table->Grid().RowCount();
}

// Counts grid rows, fixed ones included: with one fixed row and 5 lines per group, bands follow
// rows 5, 10 and 15. Testing for a positive group size first keeps the modulo from dividing by
// zero.
bool TTablePageRenderer::EndsRowGroup(int row) const
{
    const TTapePageLayout &layout = *m_job.Layout;
    const int every = layout.TableLinesPerGroup();
    return layout.ShowTableBlankLines() && every > 0 && row % every == 0;
}

// Returns the last pixel line the row occupies, hence the -1. With rowTop 100, height 40, VPad 4,
// PenWidth 2, RuleGap 3 and LineHeight 40 that is 143 without rules, 151 with them, and 207 when a
// ruled band follows.
qint64 TTablePageRenderer::RowBottom(int row, qint64 rowTop, int height) const
{
    const TPrintMetrics &m = m_metrics;
    const bool rules = m_job.Layout->ShowTableHorzLines();
    qint64 b = rowTop + height + m.VPad - 1;
    if (rules)
        b += m.PenWidth + 2 * m.RuleGap;
    if (EndsRowGroup(row)) {
        b += m.LineHeight + 2 * m.VPad;
        if (rules)
            b += m.PenWidth + 2 * m.RuleGap;
    }
    return b;
}

// Works upwards from the row's bottom d. For the 207 in RowBottom's example the rules go to 203
// and 147; a row without a band ends at 151 and has its one rule at 147 as well.
void TTablePageRenderer::DrawRowRules(TQv_PrinterPage &canvas, int row, qint64 d, qint64 groupX) const
{
    if (!m_job.Layout->ShowTableHorzLines())
        return;
    const TPrintMetrics &m = m_metrics;
    const qint64 x2 = groupX + m_groups.GroupWidth - 1;
    HLine(canvas, groupX, x2, d - m.RuleGap - m.PenWidth + 1);
    // The band's upper rule closes it.
    if (EndsRowGroup(row))
        HLine(canvas, groupX, x2, d - 3 * m.RuleGap - 2 * m.VPad - m.LineHeight - 2 * m.PenWidth + 1);
}

void TTablePageRenderer::DrawLine(TQv_PrinterPage &canvas, int row, qint64 groupX, qint64 rowTop) const
{
    const TResultsTable &table = *m_job.Table;
    const TTapePageLayout &layout = *m_job.Layout;
    const TZor_ExtStringGrid &grid = table.Grid();
    const bool fractionUnderscore = TCalculator::FractionSeparator() == u'_';
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TPrintColPropListItem &column = *m_columns.Items(i);
        const int col = column.GridColumn;
        const bool annotations = table.IsAnnotationColumn(col);
        QString text = grid.Cells(col, row);
        TColor color = clBlack;
        TColor background = clWhite;
        // Tests the grid's own text, before Printable and the underscore replacement alter it.
        // Annotations and line numbers stay black on white even when they begin with a dash.
        if (!annotations && !table.IsLineNumberColumn(col) && qvGloPrc::StartsWithMinusOrCodeDash(text)) {
            if (layout.PrintNegNumHiliteColor)
                background = layout.NegNumPrintHiliteColor;
            if (layout.PrintNegNumFontColor)
                color = layout.NegNumPrintFontColor;
        }
        text = Printable(text);
        // "5_3/8" prints as "5 3/8"; underscores in annotations are kept.
        if (fractionUnderscore && !annotations)
            text.replace(u'_', u' ');
        DrawCell(canvas, column, text, groupX, rowTop, m_baseStyle, color, background);
    }
}

namespace qvTblPrt {

QString WillNotFitText(int row)
{
    const QString stars(22, u'*');
    return stars + QStringLiteral("\r\nTable line ") + QString::number(row) +
           QStringLiteral(" will not fit in the printable area of any page.  "
                          "Either (1) decrease the page margin sizes, "
                          "(2) set the number of printed column groups to 1, "
                          "(3) decrease the length of the table line's annotation, "
                          "(4) select a smaller font to print the table, "
                          "or (5) select a subset of the table's columns to print.  "
                          "Printing of table aborted.\r\n") +
           stars;
}

bool PrintTable(const TTablePrintJob &job)
{
    if (!job.Layout || !job.Report)
        return false;
    job.Report->ApplyOrientation();
    TTablePageRenderer renderer(job);
    return qvPrtCtl::PrintPages(renderer, *job.Report, job.ShowMessage);
}

// Accepts a job without Layout or Report; the renderer's Report() then returns nullptr. The table,
// layout and report must outlive the renderer, which holds plain pointers to them.
std::unique_ptr<TTablePageRenderer> PreviewTable(const TTablePrintJob &job)
{
    if (job.Report)
        job.Report->ApplyOrientation();
    return std::make_unique<TTablePageRenderer>(job);
}

} // namespace qvTblPrt
