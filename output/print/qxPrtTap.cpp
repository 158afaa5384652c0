/*
 * Decides what a printed tape shows and how its rows are spaced, ruled and coloured, as overrides
 * that TColumnPageRenderer builds its pages from. PrepareColumns takes the columns from the
 * layout's print fields and records which grid columns hold symbols, entries and running totals;
 * MeasureColumns and DrawLine depend on those members, so it has to run first. RowBottom and
 * DrawRowRules ask TTapeStructure the same questions about a row and must agree, or rules would
 * land outside the space kept for them. PrintTape and PreviewTape apply the orientation, then
 * build the renderer on a copy of the job.
 */
#include "qxPrtTap.h"

#include "qvCalObj.h"
#include "qvGloPrc_entry.h"
#include "qvGloPrc_probes.h"
#include "qvPrtCtl.h"
#include "qxPLObj.h"
#include "tRptProp.h"

namespace {

// Appended to both link prefixes in MeasureColumns to form the sample texts for the links column.
const QString LinkSampleTail = QStringLiteral(" M999-,");

} // namespace

TTapePageRenderer::TTapePageRenderer(TTapePrintJob job)
    : TColumnPageRenderer(job.ApplicationMediator, job.ShowMessage), m_job(std::move(job))
{
}

TTapePageRenderer::~TTapePageRenderer() = default;

QString TTapePageRenderer::NoSuchPagesText() const
{
    return qxPrtTap::NoSuchPagesText;
}

// Unlike the table renderer, this one also needs the tape itself: Switches, PrepareColumns and the
// text methods dereference Tape or Layout without a check, so a job lacking either yields no
// report.
TZor_ReportProperties *TTapePageRenderer::Report() const
{
    return m_job.Tape && m_job.Layout ? m_job.Report : nullptr;
}

const TZor_ExtStringGrid *TTapePageRenderer::Grid() const
{
    return m_job.Tape ? &m_job.Tape->Grid() : nullptr;
}

TPageSwitches TTapePageRenderer::Switches() const
{
    const TTapePageLayout &layout = *m_job.Layout;
    TPageSwitches s;
    s.ColumnHeadings = layout.ShowColumnHeadings();
    s.FilenameFooter = layout.ShowFilenameFooter();
    s.HorzLines = layout.ShowHorzLines();
    s.PageNumbers = layout.ShowPageNumbers();
    s.BorderLines = layout.ShowTapeBorderLines();
    s.VertLines = layout.ShowVertLines();
    s.AutoGroups = layout.AutoCalcColGroups();
    s.WantedGroups = layout.NumberOfColGroups();
    return s;
}

void TTapePageRenderer::PrepareColumns()
{
    // Keeps only bold and underline of the total line adjustment, and drops bold when the base
    // style already has it. A bold base with a bold adjustment leaves 0, which DrawLine takes as
    // no emphasis; with bold and underline, underline remains and DrawLine adds the base style
    // back. m_baseStyle must therefore be set before this runs.
    m_emphasis = m_job.Layout->GetTapePrintFontTLAdj() & (fsBold | fsUnderline);
    if (m_baseStyle & fsBold)
        m_emphasis &= ~unsigned(fsBold);

    const TCalculator &tape = *m_job.Tape;
    m_symbolsColumn = tape.Layout().SymbolsColumn();
    m_symbolsPrinted = false;
    TPrintFieldsListItem field;
    for (bool more = m_job.Layout->GetFirstPrintField(field); more; more = m_job.Layout->GetNextPrintField(field)) {
        TPrintColPropListItem column;
        column.PrintOrder = field.PrintOrder;
        column.GridColumn = field.GridPosition;
        column.Heading = field.Heading;
        column.Alignment = field.Alignment;
        column.WrapFlag = field.WrapFlag;
        column.LinksFlag = field.LinksFlag;
        if (column.GridColumn == m_symbolsColumn)
            m_symbolsPrinted = true;
        m_columns.Add(std::move(column));
    }
    m_entriesColumn = tape.Layout().EntriesColumn();
    // A hidden running total gets -1, which matches no grid column, so DrawLine's tests for it
    // fail without a separate flag.
    m_runningTotalColumn = tape.Layout().IsRunningTotalShown() ? tape.Layout().RunningTotalColumn() : -1;
}

void TTapePageRenderer::MeasureColumns(TQv_PrinterPage &canvas)
{
    const TCalculator &tape = *m_job.Tape;
    const int linksColumn = tape.Layout().IsLinksShown() ? tape.Layout().LinksColumn() : -1;
    // The entries column goes in together with m_emphasis because DrawLine may draw its final
    // totals in that heavier style. A hidden links column is passed as -1.
    MeasureCells(canvas, false, linksColumn, {m_job.PrefixA + LinkSampleTail, m_job.PrefixB + LinkSampleTail},
                 m_entriesColumn, m_emphasis);
    m_headingLines = qvGloPrc::EqualizeHeadingLines(m_columns);
}

QString TTapePageRenderer::PageHeadingText() const
{
    return m_job.Tape->DefaultPageHeader();
}

QString TTapePageRenderer::TitleText() const
{
    return m_job.Tape->DefaultTitle();
}

QString TTapePageRenderer::NoteText() const
{
    return m_job.Tape->GetNoteText();
}

QString TTapePageRenderer::FooterName() const
{
    return m_job.Tape->TapeName();
}

QString TTapePageRenderer::TooNarrowText() const
{
    return qxPrtTap::TooNarrowText;
}

QString TTapePageRenderer::WillNotFitText(int row) const
{
    return qxPrtTap::WillNotFitText(row);
}

int TTapePageRenderer::FirstRow() const
{
    return m_job.Tape->Rows().FirstDataRow();
}

int TTapePageRenderer::EndRow() const
{
    // The blank line that ends every tape is never printed.
    return m_job.Tape->Grid().RowCount() - 1;
}

// Up to the return, b is one past the row's text and padding, so each return takes off 1. With
// rowTop 100, height 40, VPad 4, PenWidth 2 and RuleGap 3, b starts at 144: a row without rules
// ends at 143, one with a single rule at 151, a group total with two at 156 and a grand total with
// three at 161.
qint64 TTapePageRenderer::RowBottom(int row, qint64 rowTop, int height) const
{
    const TPrintMetrics &m = m_metrics;
    const TTapeStructure &s = m_job.Tape->Structure();
    qint64 b = rowTop + height + m.VPad;
    // With horizontal lines on, each row has its own rule, and the special rules for totals
    // further down do not apply.
    if (m_job.Layout->ShowHorzLines()) {
        if (s.IsSeriesEndLine(row))
            b += m.PenWidth + 2 * m.RuleGap + m.LineHeight + 2 * m.VPad;
        return b + m.PenWidth + 2 * m.RuleGap - 1;
    }
    if (s.IsZeroTotalLine(row))
        return b + m.PenWidth + 2 * m.RuleGap - 1;
    // Answers for the row even when the dashed line is switched off, so such a row gets no group
    // or grand total space either. DrawRowRules has the same precedence.
    if (s.IsEmbeddedSeriesExternalTotalRow(row))
        return m_job.Layout->PrintEmbedDashedLine ? b + m.PenWidth + 2 * m.RuleGap - 1 : b - 1;
    if (s.IsGroupTotalRangeEnd(row))
        return b + 2 * m.PenWidth + 3 * m.RuleGap - 1;
    if (s.IsGrandTotalRangeEnd(row))
        return b + 3 * m.PenWidth + 4 * m.RuleGap - 1;
    return b - 1;
}

void TTapePageRenderer::DrawRowRules(TQv_PrinterPage &canvas, int row, qint64 d, qint64 groupX) const
{
    const TPrintMetrics &m = m_metrics;
    const TTapeStructure &s = m_job.Tape->Structure();
    const qint64 x2 = groupX + m_groups.GroupWidth - 1;
    // Draws count rules downwards from first, one pen width plus one gap apart.
    const auto rules = [&](qint64 first, int count) {
        for (int i = 0; i < count; ++i)
            HLine(canvas, groupX, x2, first + i * qint64(m.PenWidth + m.RuleGap));
    };
    if (m_job.Layout->ShowHorzLines()) {
        HLine(canvas, groupX, x2, d - m.RuleGap - m.PenWidth + 1);
        if (s.IsSeriesEndLine(row))
            HLine(canvas, groupX, x2, d - 3 * m.RuleGap - m.LineHeight - 2 * m.VPad - m.PenWidth + 1);
        return;
    }
    // The tests must stay in RowBottom's order, since a row that fits two kinds gets the space of
    // the first. In the example there, a group total ending at 156 has rules at 147 and 152, and a
    // grand total ending at 161 has them at 147, 152 and 157.
    if (s.IsZeroTotalLine(row)) {
        rules(d - m.RuleGap - m.PenWidth + 1, 1);
    } else if (s.IsEmbeddedSeriesExternalTotalRow(row)) {
        if (m_job.Layout->PrintEmbedDashedLine) {
            canvas.Pen().Style = TPenStyle::DashDot;
            rules(d - m.RuleGap - m.PenWidth + 1, 1);
            // The pen belongs to the canvas and outlasts this call; left at DashDot, it would
            // carry over to lines drawn later.
            canvas.Pen().Style = TPenStyle::Solid;
        }
    } else if (s.IsGroupTotalRangeEnd(row)) {
        rules(d - 2 * m.RuleGap - 2 * m.PenWidth + 1, 2);
    } else if (s.IsGrandTotalRangeEnd(row)) {
        rules(d - 3 * m.RuleGap - 3 * m.PenWidth + 1, 3);
    }
}

void TTapePageRenderer::DrawLine(TQv_PrinterPage &canvas, int row, qint64 groupX, qint64 rowTop) const
{
    const TCalculator &tape = *m_job.Tape;
    const TTapeStructure &s = tape.Structure();
    const TTapePageLayout &layout = *m_job.Layout;
    const TZor_ExtStringGrid &grid = tape.Grid();
    const bool fractionUnderscore = TCalculator::FractionSeparator() == u'_';
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TPrintColPropListItem &column = *m_columns.Items(i);
        const int col = column.GridColumn;
        QString text = grid.Cells(col, row);
        unsigned style = m_baseStyle;
        TColor color = clBlack;
        TColor background = clWhite;
        // Overrides only the colours that are switched on, so the calls below form a ranking in
        // which the later one wins, each colour on its own. A negative entry in an embedded
        // series, with only the highlight on for embedded rows and only the font colour on for
        // negatives, keeps the embedded background and takes the negative font colour.
        const auto apply = [&](bool hilite, TColor hiliteColor, bool font, TColor fontColor) {
            if (hilite)
                background = hiliteColor;
            if (font)
                color = fontColor;
        };
        if (col == m_entriesColumn) {
            if (m_emphasis && s.IsFinalTotalLine(row))
                style = m_emphasis | m_baseStyle;
            if (s.IsEmbeddedSeriesRow(row))
                apply(layout.PrintEmbedHiliteColor, layout.EmbedPrintHiliteColor, layout.PrintEmbedFontColor,
                      layout.EmbedPrintFontColor);
            if (s.IsGroupTotalSeriesRow(row))
                apply(layout.PrintGroupTotalHiliteColor, layout.GroupTotalPrintHiliteColor,
                      layout.PrintGroupTotalFontColor, layout.GroupTotalPrintFontColor);
            if (s.IsGrandTotalSeriesRow(row))
                apply(layout.PrintGrandTotalHiliteColor, layout.GrandTotalPrintHiliteColor,
                      layout.PrintGrandTotalFontColor, layout.GrandTotalPrintFontColor);
            if (s.IsLineGroupRow(row))
                apply(layout.PrintLineGroupHiliteColor, layout.LineGroupPrintHiliteColor,
                      layout.PrintLineGroupFontColor, layout.LineGroupPrintFontColor);
            if (s.IsFinalTotalLine(row))
                apply(layout.PrintTotalNumHiliteColor, layout.TotalNumPrintHiliteColor, layout.PrintTotalNumFontColor,
                      layout.TotalNumPrintFontColor);
            if (tape.Rows().IsNegativeEntryAt(row))
                apply(layout.PrintNegNumHiliteColor, layout.NegNumPrintHiliteColor, layout.PrintNegNumFontColor,
                      layout.NegNumPrintFontColor);
        }
        // When the symbols column is not printed, a zero total line shows a blank in place of its
        // entry and running total. This comes before the minus test below, which then sees the
        // blank and not the number.
        if ((col == m_entriesColumn || col == m_runningTotalColumn) && s.IsZeroTotalLine(row) && !m_symbolsPrinted)
            text = QStringLiteral(" ");
        if (col == m_runningTotalColumn && qvGloPrc::StartsWithMinusOrCodeDash(text))
            apply(layout.PrintNegNumHiliteColor, layout.NegNumPrintHiliteColor, layout.PrintNegNumFontColor,
                  layout.NegNumPrintFontColor);
        // Follows the minus test so that the test reads the text as the grid holds it.
        text = Printable(text);
        if (col == m_entriesColumn && fractionUnderscore)
            text.replace(u'_', u' ');

        DrawCell(canvas, column, text, groupX, rowTop, style, color, background);
    }
}

namespace qxPrtTap {

QString WillNotFitText(int lineNumber)
{
    const QString stars(22, u'*');
    return stars + QStringLiteral("\r\nTape line ") + QString::number(lineNumber) +
           QStringLiteral(" will not fit in the printable area of any page.  "
                          "Either (1) decrease the page margin sizes, "
                          "(2) set the number of printed column groups to 1, "
                          "or (3) decrease the length of the tape line's annotation.  "
                          "Printing of tape aborted.\r\n") +
           stars;
}

bool PrintTape(const TTapePrintJob &job)
{
    // Refuses an incomplete job before the printer is touched; past this point Report can be
    // dereferenced.
    if (!job.Tape || !job.Layout || !job.Report)
        return false;
    job.Report->ApplyOrientation();
    TTapePageRenderer renderer(job);
    return qvPrtCtl::PrintPages(renderer, *job.Report, job.ShowMessage);
}

// Builds a renderer even when the tape, layout or report is missing, and Report() then returns
// nullptr. The renderer keeps plain pointers, so those objects must live as long as the preview
// uses it.
std::unique_ptr<TTapePageRenderer> PreviewTape(const TTapePrintJob &job)
{
    if (job.Report)
        job.Report->ApplyOrientation();
    return std::make_unique<TTapePageRenderer>(job);
}

} // namespace qxPrtTap
