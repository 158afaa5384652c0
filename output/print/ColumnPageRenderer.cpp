/*
 * Lays out a grid on printed pages in one or more column groups side by side, and draws them.
 * RenderPage with a page of 0 or less runs Prepare, which reads margins, font and columns and
 * empties the caches; pages can be checked or drawn only after that. CheckPage and RenderPage both
 * measure through PreparePage and find the first row through FindPageStart. LayOutRows does the
 * page breaking with and without drawing, so counted and drawn pages break alike. Page starts,
 * column widths and row heights are kept between calls.
 */
#include "ColumnPageRenderer.h"

#include "StMediator.h"
#include "qvGloPrc_probes.h"
#include "qxGloTyp_params.h"
#include "tExtGrid.h"
#include "tRptProp.h"

#include <algorithm>
#include <cmath>

namespace {

// Shifted right by 22 or 24 bits it gives 2^30 or 2^28, the caps used below where a measure is
// stored in an int.
constexpr qint64 Limit = qint64(1) << 52;

// To the nearest whole number, halves to even; kept well inside 64 bits.
qint64 Round(long double value)
{
    // Must come before the clamp, which lets NaN through; converting NaN to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    // rint rounds as nearbyint does in the default rounding mode, without
    // saving the floating-point environment.
    return static_cast<qint64>(std::clamp(std::rint(value), static_cast<long double>(-Limit),
                                          static_cast<long double>(Limit)));
}

long double L(qint64 value)
{
    return static_cast<long double>(value);
}

// Gives the style as bits, so that extra emphasis can be added to the job's own style with a
// bitwise or.
unsigned StyleOf(const QFont &font)
{
    return (font.bold() ? fsBold : 0u) | (font.italic() ? fsItalic : 0u) | (font.underline() ? fsUnderline : 0u) |
           (font.strikeOut() ? fsStrikeOut : 0u);
}

// A semicolon in a heading or title marks a line break: "Sales;North" prints on two lines.
QString LinesOf(QString text)
{
    text.replace(u';', QStringLiteral("\r\n"));
    return text;
}

// The report in pixels for as long as the guard lives, its own units
// afterwards in every case.
class TPixelsGuard {
public:
    // The units are saved in the initializer list, before the body changes them.
    explicit TPixelsGuard(TZor_ReportProperties &report) : m_report(report), m_units(report.Units())
    {
        m_report.SetUnits(TPrintUnits::Pixels);
    }
    ~TPixelsGuard() { m_report.SetUnits(m_units); }
    // A copy would restore the units a second time, possibly while the first guard is still in
    // use.
    TPixelsGuard(const TPixelsGuard &) = delete;
    TPixelsGuard &operator=(const TPixelsGuard &) = delete;

private:
    TZor_ReportProperties &m_report;
    TPrintUnits m_units;
};

// The page number's box is measured with this text, so it has the same size on each page, and the
// real number is drawn into it later.
const QString PageNumberSample = QStringLiteral("Page 999");

} // namespace

TColumnPageRenderer::TColumnPageRenderer(TStMediator *applicationMediator, TShowMessageBox showMessage)
    : m_applicationMediator(applicationMediator), m_showMessage(std::move(showMessage))
{
}

TColumnPageRenderer::~TColumnPageRenderer() = default;

// True without a grid or without columns; code that dereferences Grid() relies on this having been
// checked.
bool TColumnPageRenderer::NothingToPrint() const
{
    return !Grid() || m_columns.Count() == 0;
}

// Turns no-break spaces into ordinary ones. Column widths and row heights are both measured on
// text that went through here.
QString TColumnPageRenderer::Printable(QString text)
{
    text.replace(QChar(0x00A0), u' ');
    return text;
}

void TColumnPageRenderer::Prepare(TQv_PrinterPage &canvas)
{
    // Cleared first, so that without a report the early return leaves the job unprepared and later
    // calls do nothing.
    m_prepared = false;
    m_pageStarts.clear();
    m_columns.Clear();
    m_measuredWidths.clear();
    m_rowHeights.clear();
    TZor_ReportProperties *report = Report();
    if (!report)
        return;
    report->Refresh();
    canvas.SetFont(report->Font());
    report->PrintRange = TPrintRange::AllPages;
    {
        // The block limits the pixel units to these reads; at its end the report has its own units
        // back.
        TPixelsGuard pixels(*report);
        m_left = report->LeftMarginPixels();
        m_top = qint64(report->TopMarginPixels()) + 1;
        m_right = qint64(report->PhysicalWidth()) - report->RightMarginPixels();
        m_bottom = qint64(report->PhysicalHeight()) - report->BottomMarginPixels();
        // Both edges belong to the print area: from 100 to 2300 makes a width of 2201. Margins
        // wider than the paper can make it negative.
        m_printWidth = m_right - m_left + 1;
    }
    canvas.SetUnits(TPrintUnits::Pixels);
    const QFont &font = canvas.Font();
    // Qt reports -1 for a font whose size was set in pixels; such a job prints at 10 points.
    m_size = font.pointSize() > 0 ? font.pointSize() : 10;
    m_baseStyle = StyleOf(font);
    m_switches = Switches();
    PrepareColumns();
    m_prepared = true;
}

// Stores for each column the larger of its heading width and its widest cell. A links column is
// not measured by its cells: the one given as linksColumn uses the sample texts, another one its
// heading alone. Emphasis widens just the emphasis column, and since headings print in the base
// style, that style is set again at the start of each column.
void TColumnPageRenderer::MeasureCells(TQv_PrinterPage &canvas, bool splitAtBlanks, int linksColumn,
                                       const QStringList &linksSamples, int emphasisColumn, unsigned emphasisStyle)
{
    const TZor_ExtStringGrid &grid = *Grid();
    const int first = FirstRow();
    m_measuredWidths.assign(static_cast<size_t>(m_columns.Count()), 0);
    std::vector<QString> texts;
    // Without the lower bound of 0, a grid shorter than its first row would give a negative
    // number, which becomes a huge size when converted.
    texts.reserve(static_cast<size_t>(std::max(grid.RowCount() - first, 0)));
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TPrintColPropListItem &column = *m_columns.Items(i);
        canvas.SetFontStyle(m_baseStyle);
        qint64 width = PrintColumns::HeadingWidth(canvas, column.Heading, splitAtBlanks);
        if (!column.LinksFlag) {
            if (column.GridColumn == emphasisColumn && emphasisStyle)
                canvas.SetFontStyle(m_baseStyle | emphasisStyle);
            texts.clear();
            for (int row = first; row < grid.RowCount(); ++row)
                texts.push_back(Printable(grid.Cells(column.GridColumn, row)));
            // The whole column is measured in one call rather than cell by cell.
            if (!texts.empty())
                width = std::max(width, Round(canvas.WidestText(texts)));
        } else if (column.GridColumn == linksColumn) {
            for (const QString &sample : linksSamples)
                width = std::max(width, Round(canvas.TextWidth(sample)));
        }
        m_measuredWidths[static_cast<size_t>(i)] = static_cast<int>(std::min<qint64>(width, Limit >> 24));
    }
    canvas.SetFontStyle(m_baseStyle);
}

// Brings fonts, metrics, column groups and headers up to date for the canvas in use, and must
// succeed before rows are laid out. The order matters: widths need the metrics, groups need the
// widths, and row heights depend on the column widths that result. Returns false when the columns
// do not fit the page width.
bool TColumnPageRenderer::PreparePage(TQv_PrinterPage &canvas)
{
    canvas.ReadPrinterMetrics();
    canvas.SetFontSize(m_size);
    canvas.SetFontStyle(m_baseStyle);
    canvas.SetFontColor(clBlack);
    canvas.SetBrushColor(clWhite);
    m_metrics = TPrintMetrics::Measure(canvas, canvas.Pen().Width);
    // The widths depend only on the grid and the job's font.
    if (m_measuredWidths.size() != static_cast<size_t>(m_columns.Count()))
        MeasureColumns(canvas);
    // Each page starts again from the measured widths, so that a width left over from an earlier
    // fitting does not enter the new one.
    for (int i = 0; i < m_columns.Count(); ++i)
        m_columns.Items(i)->Width = m_measuredWidths[static_cast<size_t>(i)];
    const int groupWidth = PrintColumns::ComputeGroupWidth(m_columns, m_metrics, m_switches.VertLines);
    // Limited to 2^30 either way before the conversion to int; the lower bound is there because
    // the print width can be negative.
    const int printWidth = static_cast<int>(std::clamp<qint64>(m_printWidth, -(Limit >> 22), Limit >> 22));
    try {
        m_groups = PrintColumns::FitColumnGroups(m_columns, m_metrics, printWidth, groupWidth, m_switches.AutoGroups,
                                                 m_switches.WantedGroups);
    } catch (const EPageWidthTooSmall &) {
        if (m_showMessage)
            m_showMessage(TooNarrowText(), QStringLiteral("Tallivorne - Information"));
        return false;
    }
    m_firstHeader = ComputeHeader(canvas, 1);
    // The 2 stands for all later pages: ComputeHeader only distinguishes page 1, which carries the
    // notes, from the rest.
    m_otherHeader = ComputeHeader(canvas, 2);
    TRowHeightKey key = RowHeightKey(canvas);
    // Heights measured for earlier pages stay valid as long as the font, scale, resolution and
    // wrapping widths are the same; otherwise they are dropped and measured again on demand.
    if (!(key == m_rowHeightKey)) {
        m_rowHeights.clear();
        m_rowHeightKey = std::move(key);
    }
    return true;
}

QString TColumnPageRenderer::VisibleFileName() const
{
    if (!m_applicationMediator)
        return QString();
    TMedString name;
    if (!m_applicationMediator->Handle(QStringLiteral("FileMgr_GetVisibleFileName"), nullptr, &name))
        return QString();
    return name.Value;
}

// Places the texts from top to bottom and derives where the rows may start and end, without
// drawing. The variable y holds the bottom of what has been placed so far, so each step depends on
// those before it.
TColumnPageRenderer::THeader TColumnPageRenderer::ComputeHeader(TQv_PrinterPage &canvas, int page) const
{
    // Two points smaller than the job's font but at least 8: a size of 12 gives 10, and 9 gives 8.
    const int small = std::max(m_size - 2, 8);
    THeader h;
    h.UsableBottom = m_bottom;
    // One above the top margin means that nothing is placed yet. In that case below() returns the
    // margin itself, otherwise y plus the given gap: with y at 140 and a line of 20, the next text
    // starts at 160.
    qint64 y = m_top - 1;
    const auto below = [this, &y](qint64 line) { return y < m_top ? m_top : y + line; };

    const QString heading = LinesOf(PageHeadingText());
    if (!heading.isEmpty()) {
        canvas.SetFontSize(small);
        // As wide as the text in one piece, unless that runs past the margin.
        const long double right = std::min(L(m_left) + canvas.TextWidth(heading), L(m_right));
        TPageRect r{L(m_left), L(m_top), right, 0};
        r.Bottom = r.Top + canvas.WrappedTextHeight(heading, r);
        h.Heading = {heading, r, small, true};
        y = Round(r.Bottom);
    }
    if (m_switches.PageNumbers) {
        canvas.SetFontSize(small);
        const long double w = canvas.TextWidth(PageNumberSample);
        TPageRect r{L(m_right) - w, L(m_top), L(m_right), L(m_top) + canvas.TextHeight(PageNumberSample)};
        h.PageNumber = {PageNumberSample, r, small, true};
        // Heading and page number start at the same height on opposite sides, so the taller of the
        // two decides where the next text may begin.
        y = std::max(y, Round(r.Bottom));
    }
    if (page == 1) {
        const QString notes = NoteText();
        if (!notes.isEmpty()) {
            h.HasNotes = true;
            canvas.SetFontSize(m_size);
            const qint64 top = below(Round(canvas.TextHeight(notes)));
            TPageRect r{L(m_left), L(top), L(m_right), 0};
            r.Bottom = r.Top + canvas.WrappedTextHeight(notes, r);
            // Notes that are too long end at the bottom margin. With y at m_bottom, the title and
            // footer below are then skipped, and LayOutRows leaves out the border.
            if (Round(r.Bottom) > m_bottom) {
                r.Bottom = L(m_bottom);
                h.NotesCut = true;
            }
            h.Notes = {notes, r, m_size, true};
            y = Round(r.Bottom);
        }
    }
    const QString title = LinesOf(TitleText());
    if (y < m_bottom && !title.isEmpty()) {
        // Two points larger than the job's font, with a ceiling of 14: 10 gives 12, and 13 gives
        // 14.
        const int size = std::min(m_size + 2, 14);
        canvas.SetFontSize(size);
        const qint64 top = below(Round(canvas.TextHeight(title)));
        TPageRect r{L(m_left), L(top), L(m_right), 0};
        r.Bottom = r.Top + canvas.WrappedTextHeight(title, r);
        // A title that does not fit is left out as a whole, and y stays where it was.
        if (Round(r.Bottom) <= m_bottom) {
            h.Title = {title, r, size, true};
            y = Round(r.Bottom);
        }
    }
    if (m_switches.FilenameFooter && y < m_bottom) {
        const QString name = VisibleFileName();
        if (!name.isEmpty()) {
            canvas.SetFontSize(small);
            const QString footer = FooterName() + QStringLiteral(" in ") + qvGloPrc::ShortenPathForDisplay(name);
            const qint64 hf = Round(canvas.TextHeight(footer));
            h.Footer = {footer, TPageRect{L(m_left), L(m_bottom - hf), L(m_right), L(m_bottom)}, small, true};
            // Leaves a free line above the footer. With the margin at 3000 and a footer line of
            // 40, the footer starts at 2960 and the rows end at 2920.
            h.UsableBottom = m_bottom - 2 * hf;
        }
    }
    // One line of the last text placed above the column headings.
    qint64 lastLine = 0;
    // Looks from the lowest text upwards. The gap before the column headings is measured in the
    // size of the text it follows, which can differ from the job's size.
    const TPlacedText *last = h.Title.Shown        ? &h.Title
                              : h.Notes.Shown      ? &h.Notes
                              : h.Heading.Shown    ? &h.Heading
                              : h.PageNumber.Shown ? &h.PageNumber
                                                   : nullptr;
    if (last) {
        canvas.SetFontSize(last->Size);
        lastLine = Round(canvas.TextHeight(last->Text));
    }
    canvas.SetFontSize(m_size);
    const TPrintMetrics &m = m_metrics;
    if (m_switches.ColumnHeadings) {
        h.BoxTop = below(2 * lastLine);
        h.HeadingTextTop = h.BoxTop + m.PenWidth + m.RuleGap;
        // With the box at 400, a pen of 2, a gap of 5 and two heading lines of 40, the text starts
        // at 407 and the heading ends at 492.
        h.HeadingBottom = h.HeadingTextTop + qint64(m.LineHeight) * m_headingLines + m.RuleGap;
        y = h.HeadingBottom;
        // When the headings alone reach beyond the usable area, DrawGroupHeadings and the title
        // drawing skip their output.
        h.HeadingsDropped = h.UsableBottom < h.HeadingBottom;
    } else {
        y = below(2 * qint64(m.LineHeight));
        h.BoxTop = y;
    }
    // If the notes leave less than about four lines for rows, page 1 holds no rows and the table
    // begins on page 2.
    h.NotesOnlyPage = h.HasNotes && h.UsableBottom < y + 4 * qint64(m.RuleGap) + 4 * qint64(m.LineHeight);
    h.RowsTop = y + m.RuleGap;
    return h;
}

void TColumnPageRenderer::RecordPageStart(int page, int row)
{
    // A page is recorded once; a second record of it replaces the first.
    m_pageStarts[page] = row;
}

// Makes sure the first row of the page is known. Pages can be asked for in any order, but a page's
// start follows from the page before it, so the missing ones are laid out without drawing.
bool TColumnPageRenderer::FindPageStart(TQv_PrinterPage &canvas, int page)
{
    if (m_pageStarts.empty())
        RecordPageStart(1, FirstRow());
    while (m_pageStarts.find(page) == m_pageStarts.end()) {
        const int highest = m_pageStarts.rbegin()->first;
        if (highest >= page)
            return false;
        // Each pass records the start of the next page. If pages 1 to 3 are known and 5 is wanted,
        // pages 3 and 4 are laid out. When a pass records nothing, the rows have ended or one did
        // not fit, and the page does not exist.
        LayOutRows(canvas, highest, false);
        if (m_pageStarts.find(highest + 1) == m_pageStarts.end())
            return false;
    }
    return true;
}

TPageCheck TColumnPageRenderer::CheckPage(int page, TQv_PrinterPage &canvas)
{
    if (!m_prepared || page < 1)
        return TPageCheck::Missing;
    // An empty job still has one page, which RenderPage leaves blank.
    if (NothingToPrint())
        return page == 1 ? TPageCheck::Exists : TPageCheck::Missing;
    const bool ink = canvas.Ink();
    // Keeps the measuring from leaving marks on the page; the previous state is put back below
    // whatever the result.
    canvas.SetInk(false);
    // Remains the answer when PreparePage fails, which happens when the columns are too wide.
    TPageCheck check = TPageCheck::TooNarrow;
    if (PreparePage(canvas))
        check = FindPageStart(canvas, page) ? TPageCheck::Exists : TPageCheck::Missing;
    canvas.SetInk(ink);
    return check;
}

void TColumnPageRenderer::RenderPage(int page, TQv_PrinterPage &canvas, bool &morePages)
{
    morePages = false;
    // A page of 0 or less is the signal to start a job, not a page to draw.
    if (page <= 0) {
        Prepare(canvas);
        return;
    }
    if (!m_prepared)
        return;
    // Comes before the checks, so a job with nothing to print or with columns that are too wide
    // still leaves a cleared page.
    canvas.ClearPage();
    if (NothingToPrint())
        return;
    if (!PreparePage(canvas))
        return;
    if (!FindPageStart(canvas, page))
        return;
    DrawHeaderTexts(canvas, HeaderOf(page));
    const TRowsEnd end = LayOutRows(canvas, page, true);
    // After a row that cannot fit, no further page is announced, since the same row would fail
    // again.
    morePages = !end.Aborted && end.NextRow < EndRow();
}

// Walks the rows of one page through its column groups. The positions are computed the same way
// whether draw is set or not; draw only adds the output. When rows are left over, the start of the
// next page is recorded, which is what FindPageStart waits for.
TColumnPageRenderer::TRowsEnd TColumnPageRenderer::LayOutRows(TQv_PrinterPage &canvas, int page, bool draw)
{
    const THeader &h = HeaderOf(page);
    const TPrintMetrics &m = m_metrics;
    const int end = EndRow();
    // The start must already be recorded, because at() throws for an unknown page.
    int row = m_pageStarts.at(page);
    qint64 groupX = m_left;
    int groupIndex = 1;
    if (draw) {
        DrawGroupHeadings(canvas, h, groupX);
        DrawVerticalRules(canvas, h, groupX, groupIndex);
    }
    qint64 rowTop = h.RowsTop;
    TRowsEnd result;
    while (row < end) {
        // The row is handed to the next page unchanged.
        if (h.NotesOnlyPage) {
            RecordPageStart(page + 1, row);
            break;
        }
        const qint64 bottom = RowBottom(row, rowTop, RowHeight(canvas, row));
        // A row taller than an empty column can never be placed, and moving it on would repeat
        // forever. With rows from 500 to 2900, that is a row of more than 2400. Page 1 with notes
        // is exempt, because the next page offers more room.
        if (!(page == 1 && h.HasNotes) && bottom - rowTop > h.UsableBottom - h.RowsTop) {
            if (draw)
                DrawWillNotFit(canvas, row, rowTop);
            result.NextRow = row;
            result.Aborted = true;
            return result;
        }
        if (bottom > h.UsableBottom) {
            // In the last group the row moves to the next page, otherwise to the next group on
            // this one.
            if (groupIndex >= m_groups.Groups) {
                RecordPageStart(page + 1, row);
                break;
            }
            if (draw && !m_switches.VertLines)
                DrawGroupSeparator(canvas, h, groupX);
            ++groupIndex;
            // With groups 900 wide and a gap of 60, a group at 100 is followed by one at 1060.
            groupX += qint64(m_groups.GroupWidth) + m.GroupGap;
            if (draw) {
                DrawGroupHeadings(canvas, h, groupX);
                DrawVerticalRules(canvas, h, groupX, groupIndex);
            }
            rowTop = h.RowsTop;
            continue; // the row again, at the top of the new group
        }
        if (draw) {
            DrawLine(canvas, row, groupX, rowTop);
            DrawRowRules(canvas, row, bottom, groupX);
        }
        rowTop = bottom + m.VPad;
        ++row;
    }
    result.NextRow = row;
    if (draw) {
        // The frame reaches to the last group in use, not to the right margin, so groups left
        // empty on a last page are not enclosed.
        if (m_switches.BorderLines && !h.NotesCut && !h.NotesOnlyPage)
            canvas.FrameRect(TPageRect{L(m_left), L(h.BoxTop), L(groupX + m_groups.GroupWidth - 1), L(h.UsableBottom)});
        if (m_switches.PageNumbers) {
            canvas.SetFontSize(h.PageNumber.Size);
            canvas.DrawTextInRect(QStringLiteral("Page ") + QString::number(page), h.PageNumber.Rect,
                                  TDrawFormat::Right);
            canvas.SetFontSize(m_size);
        }
    }
    return result;
}

// Collects what row heights depend on. Only widths of columns that wrap or hold links are
// included, since the others always count as one line and may change width without effect.
TColumnPageRenderer::TRowHeightKey TColumnPageRenderer::RowHeightKey(const TQv_PrinterPage &canvas) const
{
    TRowHeightKey key;
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TPrintColPropListItem &column = *m_columns.Items(i);
        if (column.WrapFlag || column.LinksFlag)
            key.Widths.push_back(column.Width);
    }
    key.LineHeight = m_metrics.LineHeight;
    key.Font = canvas.CurrentFont().key();
    key.ScaleX = canvas.MeasureScaleX();
    key.DpiX = canvas.PrinterPixelsPerInchX();
    key.DpiY = canvas.PrinterPixelsPerInchY();
    return key;
}

int TColumnPageRenderer::RowHeight(TQv_PrinterPage &canvas, int row)
{
    // A block as long as the rows measured before it: the first page
    // measures few, a long job soon measures thousands at once.
    constexpr int FewestRows = 256;
    constexpr int MostRows = 8192;
    const int first = FirstRow();
    // Such a row has no place in the cache, whose index would be negative, and is measured on its
    // own.
    if (row < first)
        return MeasureRowHeights(canvas, row, row + 1).front();
    const size_t at = static_cast<size_t>(row - first);
    // An entry of -1 marks a row that was skipped over and not yet measured.
    if (at >= m_rowHeights.size() || m_rowHeights[at] < 0) {
        // The first block is 256 rows and the next also 256; then 512, 1024 and so on, up to 8192,
        // as the cache grows.
        const int block = std::clamp(static_cast<int>(m_rowHeights.size()), FewestRows, MostRows);
        // The block stops at the end of the rows but covers at least the requested one, so that
        // its height is there to return.
        const int end = std::max(std::min({EndRow(), Grid()->RowCount(), row + block}), row + 1);
        const std::vector<int> heights = MeasureRowHeights(canvas, row, end);
        if (m_rowHeights.size() < at + heights.size())
            m_rowHeights.resize(at + heights.size(), -1);
        std::copy(heights.begin(), heights.end(), m_rowHeights.begin() + static_cast<qsizetype>(at));
    }
    return m_rowHeights[at];
}

// Each row starts at one line height and grows to its tallest wrapped cell. Texts are measured a
// column at a time, so the result at index k belongs to grid row "row + k".
std::vector<int> TColumnPageRenderer::MeasureRowHeights(TQv_PrinterPage &canvas, int row, int end) const
{
    const TZor_ExtStringGrid &grid = *Grid();
    std::vector<qint64> heights(static_cast<size_t>(end - row), m_metrics.LineHeight);
    std::vector<QString> texts;
    texts.reserve(heights.size());
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TPrintColPropListItem &column = *m_columns.Items(i);
        if (!column.WrapFlag && !column.LinksFlag)
            continue;
        texts.clear();
        for (int r = row; r < end; ++r)
            texts.push_back(Printable(grid.Cells(column.GridColumn, r)));
        const std::vector<long double> wrapped = canvas.WrappedTextHeights(texts, TPageRect{0, 0, L(column.Width), 0});
        for (size_t k = 0; k < wrapped.size(); ++k)
            heights[k] = std::max(heights[k], Round(wrapped[k]));
    }
    std::vector<int> result;
    result.reserve(heights.size());
    for (const qint64 height : heights)
        result.push_back(static_cast<int>(std::min<qint64>(height, Limit >> 22)));
    return result;
}

void TColumnPageRenderer::HLine(TQv_PrinterPage &canvas, qint64 x1, qint64 x2, qint64 y) const
{
    canvas.MoveTo(L(x1), L(y));
    canvas.LineTo(L(x2), L(y));
}

void TColumnPageRenderer::VLine(TQv_PrinterPage &canvas, qint64 x, qint64 y1, qint64 y2) const
{
    canvas.MoveTo(L(x), L(y1));
    canvas.LineTo(L(x), L(y2));
}

void TColumnPageRenderer::DrawCell(TQv_PrinterPage &canvas, const TPrintColPropListItem &column, const QString &text,
                                   qint64 groupX, qint64 rowTop, unsigned style, TColor color,
                                   TColor background) const
{
    const qint64 left = groupX + column.Offset;
    TPageRect r{L(left), L(rowTop), L(left + column.Width), L(rowTop + m_metrics.LineHeight)};
    TDrawFormat format = TDrawFormat::NoPrefix;
    // Set before the height is measured, because bold text is wider and may wrap into more lines.
    canvas.SetFontStyle(style);
    // Wrapped and links cells grow downwards and ignore the column's alignment; other cells keep
    // to one line.
    if (column.WrapFlag || column.LinksFlag) {
        r.Bottom = r.Top + canvas.WrappedTextHeight(text, r);
        format = format | TDrawFormat::WordBreak;
    } else if (column.Alignment == 1) {
        format = format | TDrawFormat::Right;
    } else if (column.Alignment == 2) {
        format = format | TDrawFormat::Center;
    }
    canvas.SetFontColor(color);
    canvas.SetBrushColor(background);
    canvas.DrawTextInRect(text, r, format);
    // Restores the defaults, so the colours and emphasis of one cell do not reach the next text
    // drawn.
    canvas.SetBrushColor(clWhite);
    canvas.SetFontColor(clBlack);
    canvas.SetFontStyle(m_baseStyle);
}

void TColumnPageRenderer::DrawGroupHeadings(TQv_PrinterPage &canvas, const THeader &h, qint64 groupX) const
{
    if (!m_switches.ColumnHeadings || h.HeadingsDropped || h.NotesOnlyPage || m_columns.Count() == 0)
        return;
    // Starts at the left margin for each group, so from the second group on it also crosses the
    // gaps between groups.
    HLine(canvas, m_left, groupX + m_groups.GroupWidth - 1, h.HeadingBottom);
    canvas.SetFontSize(m_size);
    const bool wrap = HeadingsWrap();
    const TPrintColPropListItem &first = *m_columns.Items(0);
    // Without wrapping, all headings use the height of the first one. The minimum width of 1
    // avoids measuring in a rectangle without width.
    const long double firstHeight =
        canvas.WrappedTextHeight(first.Heading, TPageRect{0, 0, L(std::max(first.Width, 1)), 0});
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TPrintColPropListItem &column = *m_columns.Items(i);
        const qint64 left = groupX + column.Offset;
        TPageRect r{L(left), L(h.HeadingTextTop), L(left + column.Width), 0};
        r.Bottom = r.Top + (wrap ? canvas.WrappedTextHeight(column.Heading, r) : firstHeight);
        canvas.DrawTextInRect(column.Heading, r,
                              wrap ? TDrawFormat::NoPrefix | TDrawFormat::WordBreak | TDrawFormat::Center
                                   : TDrawFormat::Center);
    }
}

void TColumnPageRenderer::DrawVerticalRules(TQv_PrinterPage &canvas, const THeader &h, qint64 groupX,
                                            int groupIndex) const
{
    if (!m_switches.VertLines || h.NotesOnlyPage || m_columns.Count() == 0)
        return;
    const TPrintMetrics &m = m_metrics;
    for (int i = 0; i < m_columns.Count(); ++i) {
        // The left edge of the first group gets no rule here; that is where the border runs.
        if (groupIndex == 1 && i == 0)
            continue;
        VLine(canvas, groupX + m_columns.Items(i)->Offset - m.HPad - m.PenWidth, h.BoxTop, h.UsableBottom);
    }
    // A group that has another to its right is closed by a rule of its own.
    if (groupIndex < m_groups.Groups) {
        const TPrintColPropListItem &last = *m_columns.Items(m_columns.Count() - 1);
        VLine(canvas, groupX + (qint64(last.Offset) + last.Width + m.HPad) - 1, h.BoxTop, h.UsableBottom);
    }
}

void TColumnPageRenderer::DrawGroupSeparator(TQv_PrinterPage &canvas, const THeader &h, qint64 groupX) const
{
    if (h.NotesOnlyPage)
        return;
    VLine(canvas, groupX + m_groups.GroupWidth - 1, h.BoxTop, h.UsableBottom);
    // The second line stands on the far side of the gap, so the groups are parted by a pair of
    // lines.
    VLine(canvas, groupX + m_groups.GroupWidth + m_metrics.GroupGap, h.BoxTop, h.UsableBottom);
}

void TColumnPageRenderer::DrawWillNotFit(TQv_PrinterPage &canvas, int row, qint64 rowTop) const
{
    const QString text = WillNotFitText(row);
    canvas.SetFontSize(m_size);
    TPageRect r{L(m_left), 0, L(m_right), 0};
    const long double height = canvas.WrappedTextHeight(text, r);
    // The message goes to the foot of the page if there is room below the row's position, else it
    // starts there. With the margin at 3000 and a height of 80, a row at 500 gives 2920, while a
    // row at 2950 keeps 2950.
    r.Top = L(m_bottom) - L(rowTop) > height ? L(m_bottom) - height : L(rowTop);
    r.Bottom = r.Top + height;
    canvas.DrawTextInRect(text, r, TDrawFormat::NoPrefix | TDrawFormat::WordBreak);
}

void TColumnPageRenderer::DrawHeaderTexts(TQv_PrinterPage &canvas, const THeader &h) const
{
    const auto draw = [&canvas](const TPlacedText &t, TDrawFormat format) {
        if (!t.Shown)
            return;
        canvas.SetFontSize(t.Size);
        canvas.DrawTextInRect(t.Text, t.Rect, format);
    };
    draw(h.Heading, TDrawFormat::NoPrefix | TDrawFormat::WordBreak);
    draw(h.Notes, TDrawFormat::NoPrefix | TDrawFormat::WordBreak);
    // The title belongs to the table, so it is left out when the page shows no headings for lack
    // of room or holds only notes. The page number is not drawn here but at the end of LayOutRows.
    if (!h.HeadingsDropped && !h.NotesOnlyPage)
        draw(h.Title, TDrawFormat::NoPrefix | TDrawFormat::WordBreak | TDrawFormat::Center);
    draw(h.Footer, TDrawFormat::NoPrefix);
    canvas.SetFontSize(m_size);
}
