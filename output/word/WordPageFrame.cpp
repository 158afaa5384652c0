/*
 * Dresses a document and its table with the texts and settings the exporter has put into the
 * public fields. SetUpWordPage has to run first, because the header's tab stop and the header and
 * footer distances are derived from the margins and orientation it sets. The header is then
 * written in two steps, heading before page number, and the title rows go in after the table is
 * filled. An empty text skips its part, so callers need not test for it.
 */
#include "WordPageFrame.h"

#include "qvGloPrc_probes.h"
#include "tRptProp.h"

namespace {

QString SemicolonsToLines(QString text) { return text.replace(u';', QStringLiteral("\r\n")); }

double Inches(qint32 pixels, qint32 pixelsPerInch)
{
    // A resolution of 0 or less gives no margin instead of a division by zero.
    return pixelsPerInch > 0 ? double(pixels) / pixelsPerInch : 0.0;
}

} // namespace

TWordPageFrame::TWordPageFrame(TZor_ReportProperties &report) : m_report(report) {}

QString TWordPageFrame::MakeFooterText(const QString &caption, const QString &fileName)
{
    const QString shortened = qvGloPrc::ShortenPathForDisplay(fileName);
    if (shortened.isEmpty())
        return {};
    return caption + QStringLiteral(" in ") + shortened;
}

double TWordPageFrame::FontSize() const
{
    // Qt reports -1 here for a font sized in pixels; 10 points then stand in.
    const double size = m_report.Font().pointSizeF();
    return size > 0 ? size : 10.0;
}

double TWordPageFrame::HeaderFooterSize() const
{
    const double s = FontSize();
    // 10 gives 8, but 9 stays 9 because 7 would fall below the limit.
    return s - 2 >= 8 ? s - 2 : s;
}

double TWordPageFrame::TitleSize() const
{
    const double s = FontSize();
    // 12 gives 14, but 13 stays 13.
    return s + 2 <= 14 ? s + 2 : s;
}

TWordFont TWordPageFrame::ReportFont() const { return {m_report.Font().family(), FontSize()}; }

void TWordPageFrame::SetUpWordPage(TWordDocument &document) const
{
    // Inches from the pixels and the resolution: the report's margin units
    // are never switched.
    const double left = Inches(m_report.LeftMarginPixels(), m_report.PixelsPerInchX());
    const double right = Inches(m_report.RightMarginPixels(), m_report.PixelsPerInchX());
    const double top = Inches(m_report.TopMarginPixels(), m_report.PixelsPerInchY());
    const double bottom = Inches(m_report.BottomMarginPixels(), m_report.PixelsPerInchY());

    TWordPageSetup &page = document.PageSetup();
    // Any other orientation text leaves the document's orientation as it is.
    if (m_report.Orientation() == QStringLiteral("Portrait"))
        page.Orientation = TWdOrientation::Portrait;
    else if (m_report.Orientation() == QStringLiteral("Landscape"))
        page.Orientation = TWdOrientation::Landscape;
    page.LeftMargin = TWordPageSetup::InchesToPoints(left);
    page.RightMargin = TWordPageSetup::InchesToPoints(right);
    page.TopMargin = TWordPageSetup::InchesToPoints(top);
    page.BottomMargin = TWordPageSetup::InchesToPoints(bottom);
    document.NormalFont() = ReportFont();
}

void TWordPageFrame::PrepareWordHeader(TWordDocument &document) const
{
    TWordPageSetup &page = document.PageSetup();
    // The header starts where the top margin ends.
    page.HeaderDistance = page.TopMargin;
    document.Header().RightTabStop = page.TextWidth();
    document.Header().FontSize = HeaderFooterSize();
}

void TWordPageFrame::WriteWordPageHeader(TWordDocument &document) const
{
    if (PageHeading.isEmpty())
        return;
    PrepareWordHeader(document);
    // The two closing breaks leave two empty paragraphs between heading and body: "A;B" becomes A,
    // B and two empty ones.
    document.Header().SetText(SemicolonsToLines(PageHeading) + QStringLiteral("\r\n\r\n"));
}

void TWordPageFrame::AddWordPageNumbers(TWordDocument &document) const
{
    if (!ShowPageNumbers)
        return;
    // Repeated here because WriteWordPageHeader returns before preparing the header when there is
    // no heading; a second run sets the same values.
    PrepareWordHeader(document);
    TWordStory &header = document.Header();
    // The tab carries the number to the right tab stop, on the same line as the first line of the
    // heading.
    header.Paragraph(1).AppendText(QStringLiteral("\tPage "));
    header.Paragraph(1).AppendPageField();
    // A single paragraph means no heading was written, so the two empty paragraphs it would have
    // brought are added here.
    if (header.ParagraphCount() == 1) {
        header.InsertParagraphAfter();
        header.InsertParagraphAfter();
    }
}

void TWordPageFrame::InsertNoteText(TWordDocument &document, const TWordFont &font) const
{
    document.InsertBefore(NoteText, font);
}

void TWordPageFrame::AddTitleRows(TWordTable &table) const
{
    if (Title.isEmpty())
        return;
    // Both rows go in at the top, so the former first row becomes row 3.
    table.InsertRowBefore(1);
    table.InsertRowBefore(1);
    table.Row(1).HeadingFormat = true;
    table.Row(2).HeadingFormat = true;
    table.MergeRow(1);
    table.MergeRow(2);
    // Row 1 holds the title and row 2 stays empty as spacing, so the line is drawn below row 2 and
    // not between the two.
    table.Row(1).SetBorder(TWdBorder::Bottom, TWdLineStyle::None);
    table.Row(2).SetBorder(TWdBorder::Bottom, TWdLineStyle::Single);
    // None has to be set explicitly: a side without a value would take the table's border.
    if (!ShowBorderLines) {
        table.Row(1).SetBorder(TWdBorder::Top, TWdLineStyle::None);
        table.Row(1).SetBorder(TWdBorder::Left, TWdLineStyle::None);
        table.Row(1).SetBorder(TWdBorder::Right, TWdLineStyle::None);
        table.Row(2).SetBorder(TWdBorder::Left, TWdLineStyle::None);
        table.Row(2).SetBorder(TWdBorder::Right, TWdLineStyle::None);
    }
    TWordCell &cell = table.Cell(1, 1);
    cell.Alignment = TWdAlign::Center;
    cell.FontSize = TitleSize();
    cell.Text = SemicolonsToLines(Title);
}

void TWordPageFrame::WriteWordFooter(TWordDocument &document) const
{
    if (FooterText.isEmpty())
        return;
    document.Footer().FontSize = HeaderFooterSize();
    document.PageSetup().FooterDistance = document.PageSetup().BottomMargin;
    // The leading breaks put two empty paragraphs between body and footer text.
    document.Footer().SetText(QStringLiteral("\r\n\r\n") + FooterText);
}

void TWordPageFrame::WriteFooterLine(TWordDocument &document) const
{
    if (FooterText.isEmpty())
        return;
    document.AppendParagraph(FooterText, {m_report.Font().family(), HeaderFooterSize()});
}
