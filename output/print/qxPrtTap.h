// qxPrtTap: the tape page renderer. Turns one tape of a document into
// printed pages, the same on paper and in the preview; any page can be
// drawn in any order.
#pragma once

#include "ColumnPageRenderer.h"
#include "PageLayoutDefaultsStore.h"
#include "qvPrtrPg.h"
#include "qxGloTyp_lists.h"
#include "tPrPgPrp.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class TCalculator;
class TQv_PrinterPage;
class TStMediator;
class TTapePageLayout;
class TZor_ReportProperties;

// What one print job of a tape needs.
struct TTapePrintJob {
    TCalculator *Tape = nullptr;
    TTapePageLayout *Layout = nullptr;
    TZor_ReportProperties *Report = nullptr;
    // The link annotation prefixes ("Used at line ", "From line "), which
    // size the links column.
    QString PrefixA;
    QString PrefixB;
    // Answers "FileMgr_GetVisibleFileName" for the footer; none: no footer.
    TStMediator *ApplicationMediator = nullptr;
    // The message box for the notices (text, caption).
    TShowMessageBox ShowMessage;
};

// The state of one job: its inputs, the printed columns and where each
// page starts.
class TTapePageRenderer : public TColumnPageRenderer {
public:
    explicit TTapePageRenderer(TTapePrintJob job);
    ~TTapePageRenderer() override;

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
    bool HeadingsWrap() const override { return false; }

private:
    TTapePrintJob m_job;
    unsigned m_emphasis = 0;
    int m_symbolsColumn = -1;
    bool m_symbolsPrinted = false;
    int m_entriesColumn = -1;
    int m_runningTotalColumn = -1;
};

namespace qxPrtTap {

inline const QString Caption = QStringLiteral("Tallivorne - Information");
inline const QString TooNarrowText = QStringLiteral("The page width is too small to print this Tape.");
inline const QString NoSuchPagesText = QStringLiteral("The chosen pages do not exist in this tape.");

// Turns the printer to the report's orientation and prints the tape with
// the report's print range; false when nothing was printed.
bool PrintTape(const TTapePrintJob &job);
// Turns the printer to the report's orientation; the renderer a preview
// drives.
std::unique_ptr<TTapePageRenderer> PreviewTape(const TTapePrintJob &job);
// The text that stands in for a row that fits no page (line number).
QString WillNotFitText(int lineNumber);

} // namespace qxPrtTap
