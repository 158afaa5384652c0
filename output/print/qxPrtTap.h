// qxPrtTap: the tape page renderer. Turns one tape of a document into
// printed pages, the same on paper and in the preview; any page can be
// drawn in any order.
#pragma once

#include "PageLayoutDefaultsStore.h"
#include "PageRenderer.h"
#include "PrintColumns.h"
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
class TTapePageRenderer : public IPageRenderer {
public:
    explicit TTapePageRenderer(TTapePrintJob job);
    ~TTapePageRenderer() override;

    void RenderPage(int page, TQv_PrinterPage &canvas, bool &morePages) override;
    TPageCheck CheckPage(int page, TQv_PrinterPage &canvas) override;
    QString NoSuchPagesText() const override;

    // The first grid row of every page laid out so far.
    const std::map<int, int> &PageStarts() const { return m_pageStarts; }
    const TPrintColPropList &Columns() const { return m_columns; }
    const TColumnGroups &Groups() const { return m_groups; }
    const TPrintMetrics &Metrics() const { return m_metrics; }

private:
    struct TPlacedText {
        QString Text;
        TPageRect Rect;
        int Size = 0;
        bool Shown = false;
    };
    // The head and foot of a page: page 1 with its notes, the others alike.
    struct THeader {
        TPlacedText Heading, PageNumber, Notes, Title, Footer;
        qint64 BoxTop = 0;
        qint64 HeadingTextTop = 0;
        qint64 HeadingBottom = 0;
        qint64 RowsTop = 0;
        qint64 UsableBottom = 0;
        bool HasNotes = false;
        bool HeadingsDropped = false;
        bool NotesCut = false;
        bool NotesOnlyPage = false;
    };
    // Where the rows of a page ended.
    struct TRowsEnd {
        int NextRow = 0;     // the first row not on the page
        bool Aborted = false; // a row fits no page
    };

    void Prepare(TQv_PrinterPage &canvas);
    // Metrics, columns and groups of a page; false when the page is too
    // narrow (the user has been told).
    bool PreparePage(TQv_PrinterPage &canvas);
    void MeasureColumns(TQv_PrinterPage &canvas);
    THeader ComputeHeader(TQv_PrinterPage &canvas, int page) const;
    const THeader &HeaderOf(int page) const { return page == 1 ? m_firstHeader : m_otherHeader; }
    // Lays out pages until page n's start is known; false when page n does
    // not exist.
    bool FindPageStart(TQv_PrinterPage &canvas, int page);
    // Lays out the rows of one page from its start, drawing them when ink
    // is wanted, and records the next page's start.
    TRowsEnd LayOutRows(TQv_PrinterPage &canvas, int page, bool draw);
    void RecordPageStart(int page, int row);

    int RowHeight(TQv_PrinterPage &canvas, int row) const;
    qint64 RowBottom(int row, qint64 rowTop, int height) const;
    void DrawRowRules(TQv_PrinterPage &canvas, int row, qint64 bottom, qint64 groupX) const;
    void DrawTapeLine(TQv_PrinterPage &canvas, int row, qint64 groupX, qint64 rowTop) const;
    void DrawGroupHeadings(TQv_PrinterPage &canvas, const THeader &header, qint64 groupX) const;
    void DrawVerticalRules(TQv_PrinterPage &canvas, const THeader &header, qint64 groupX, int groupIndex) const;
    void DrawGroupSeparator(TQv_PrinterPage &canvas, const THeader &header, qint64 groupX) const;
    void DrawWillNotFit(TQv_PrinterPage &canvas, int row, qint64 rowTop) const;
    void DrawHeaderTexts(TQv_PrinterPage &canvas, const THeader &header) const;
    void HLine(TQv_PrinterPage &canvas, qint64 x1, qint64 x2, qint64 y) const;
    void VLine(TQv_PrinterPage &canvas, qint64 x, qint64 y1, qint64 y2) const;
    QString VisibleFileName() const;
    int LastRow() const;

    TTapePrintJob m_job;
    bool m_prepared = false;
    qint64 m_left = 0, m_top = 0, m_right = 0, m_bottom = 0, m_printWidth = 0;
    int m_size = 10;
    unsigned m_baseStyle = 0;
    unsigned m_emphasis = 0;
    int m_symbolsColumn = -1;
    bool m_symbolsPrinted = false;
    int m_entriesColumn = -1;
    int m_runningTotalColumn = -1;
    TPrintColPropList m_columns;
    std::vector<int> m_measuredWidths; // once per job
    int m_headingLines = 1;
    TPrintMetrics m_metrics;
    TColumnGroups m_groups;
    THeader m_firstHeader;
    THeader m_otherHeader;
    std::map<int, int> m_pageStarts;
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
