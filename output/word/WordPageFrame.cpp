#include "WordPageFrame.h"

#include "tRptProp.h"

TWordPageFrame::TWordPageFrame(TZor_ReportProperties &report) : m_report(report) {}

QString TWordPageFrame::MakeFooterText(const QString &, const QString &) { return {}; }
double TWordPageFrame::FontSize() const { return 10; }
double TWordPageFrame::HeaderFooterSize() const { return 8; }
double TWordPageFrame::TitleSize() const { return 12; }
TWordFont TWordPageFrame::ReportFont() const { return {}; }
void TWordPageFrame::SetUpWordPage(TWordDocument &) const {}
void TWordPageFrame::PrepareWordHeader(TWordDocument &) const {}
void TWordPageFrame::WriteWordPageHeader(TWordDocument &) const {}
void TWordPageFrame::AddWordPageNumbers(TWordDocument &) const {}
void TWordPageFrame::InsertNoteText(TWordDocument &, const TWordFont &) const {}
void TWordPageFrame::AddTitleRows(TWordTable &) const {}
void TWordPageFrame::WriteWordFooter(TWordDocument &) const {}
void TWordPageFrame::WriteFooterLine(TWordDocument &) const {}
