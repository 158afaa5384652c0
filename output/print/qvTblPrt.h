// qvTblPrt: the table page renderer. Prints the document's results table
// the way the tape renderer prints a tape, with the table's switches, its
// headings wrapped in their columns and blank bands between groups of rows.
#pragma once

#include "ColumnPageRenderer.h"
#include "PageLayoutDefaultsStore.h"

#include <QString>

#include <memory>

class TResultsTable;
class TStMediator;
class TTapePageLayout;
class TZor_ReportProperties;

// What one print job of a table needs.
struct TTablePrintJob {
    // The document's results table; nullptr when it has none (an empty
    // page 1).
    const TResultsTable *Table = nullptr;
    TTapePageLayout *Layout = nullptr;
    // The document's report properties of all its tables.
    TZor_ReportProperties *Report = nullptr;
    // Answers "FileMgr_GetVisibleFileName" for the footer; none: no footer.
    TStMediator *ApplicationMediator = nullptr;
    // The message box for the notices (text, caption).
    TShowMessageBox ShowMessage;
};

class TTablePageRenderer : public TColumnPageRenderer {
public:
    explicit TTablePageRenderer(TTablePrintJob job);
    ~TTablePageRenderer() override;

    QString NoSuchPagesText() const override;

protected:
    TZor_ReportProperties *Report() const override;
    const TZor_ExtStringGrid *Grid() const override;
    TPageSwitches Switches() const override;
    void PrepareColumns() override;
    void MeasureColumns(TQv_PrinterPage &canvas) override;
    QString PageHeadingText() const override;
    QString TitleText() const override;
    QString NoteText() const override;
    QString FooterName() const override;
    QString TooNarrowText() const override;
    QString WillNotFitText(int row) const override;
    int FirstRow() const override;
    int EndRow() const override;
    qint64 RowBottom(int row, qint64 rowTop, int height) const override;
    void DrawRowRules(TQv_PrinterPage &canvas, int row, qint64 bottom, qint64 groupX) const override;
    void DrawLine(TQv_PrinterPage &canvas, int row, qint64 groupX, qint64 rowTop) const override;
    bool HeadingsWrap() const override { return true; }

private:
    // A blank band follows the row.
    bool EndsRowGroup(int row) const;

    TTablePrintJob m_job;
};

namespace qvTblPrt {

inline const QString Caption = QStringLiteral("Tallivorne - Information");
inline const QString TooNarrowText = QStringLiteral("The page width is too small to print this table.");
inline const QString NoSuchPagesText = QStringLiteral("The chosen pages do not exist in this table.");

// Turns the printer to the report's orientation and prints the table with
// the report's print range; false when nothing was printed.
bool PrintTable(const TTablePrintJob &job);
// Turns the printer to the report's orientation; the renderer a preview
// drives.
std::unique_ptr<TTablePageRenderer> PreviewTable(const TTablePrintJob &job);
// The text that stands in for a row that fits no page (grid row).
QString WillNotFitText(int row);

} // namespace qvTblPrt
