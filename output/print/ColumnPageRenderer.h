// The page machinery the tape and the table renderers share: the frame of
// the printable area, the head and foot of a page, the column groups, where
// each page starts and the rows laid out down the groups and across the
// pages. A renderer adds what it prints: its columns, texts, switches,
// row rules and cells.
#pragma once

#include "PageLayoutDefaultsStore.h"
#include "PageRenderer.h"
#include "PrintColumns.h"
#include "qvPrtrPg.h"
#include "qxGloTyp_lists.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class TStMediator;
class TZor_ReportProperties;
class TZor_ExtStringGrid;

// The page layout's switches that a renderer reads: the tape's or the
// table's.
struct TPageSwitches {
    bool ColumnHeadings = true;
    bool FilenameFooter = true;
    bool HorzLines = false;
    bool PageNumbers = true;
    bool BorderLines = true;
    bool VertLines = true;
    bool AutoGroups = true;
    int WantedGroups = 1;
};

class TColumnPageRenderer : public IPageRenderer {
public:
    ~TColumnPageRenderer() override;

    void RenderPage(int page, TQv_PrinterPage &canvas, bool &morePages) override;
    TPageCheck CheckPage(int page, TQv_PrinterPage &canvas) override;

    // The first grid row of every page laid out so far.
    const std::map<int, int> &PageStarts() const { return m_pageStarts; }
    const TPrintColPropList &Columns() const { return m_columns; }
    const TColumnGroups &Groups() const { return m_groups; }
    const TPrintMetrics &Metrics() const { return m_metrics; }

protected:
    TColumnPageRenderer(TStMediator *applicationMediator, TShowMessageBox showMessage);

    // --- What a renderer prints.
    // The report of the job; nullptr when the job lacks its inputs.
    virtual TZor_ReportProperties *Report() const = 0;
    // The grid printed; nullptr when there is nothing to print (an empty
    // page 1).
    virtual const TZor_ExtStringGrid *Grid() const = 0;
    virtual TPageSwitches Switches() const = 0;
    // Page 0, after the frame and the font: fills the print columns.
    virtual void PrepareColumns() = 0;
    // Sets the measured width of every column and equalizes the headings;
    // once per job.
    virtual void MeasureColumns(TQv_PrinterPage &canvas) = 0;
    virtual QString PageHeadingText() const = 0;
    virtual QString TitleText() const = 0;
    virtual QString NoteText() const = 0;
    // The footer before " in " and the file name.
    virtual QString FooterName() const = 0;
    virtual QString TooNarrowText() const = 0;
    virtual QString WillNotFitText(int row) const = 0;
    // The first row printed and the first row not printed.
    virtual int FirstRow() const = 0;
    virtual int EndRow() const = 0;
    // The bottom of a row of the given height, its rules included.
    virtual qint64 RowBottom(int row, qint64 rowTop, int height) const = 0;
    virtual void DrawRowRules(TQv_PrinterPage &canvas, int row, qint64 bottom, qint64 groupX) const = 0;
    virtual void DrawLine(TQv_PrinterPage &canvas, int row, qint64 groupX, qint64 rowTop) const = 0;
    // Table headings wrap in their columns, each as high as its own text;
    // tape headings are drawn centred in the height of the first.
    virtual bool HeadingsWrap() const = 0;

    // --- Shared helpers.
    void HLine(TQv_PrinterPage &canvas, qint64 x1, qint64 x2, qint64 y) const;
    // Measures every column: headings (by their widest word when
    // splitAtBlanks) and the cells of their grid columns; links-flag
    // columns only by their heading unless linksWidth gives more.
    void MeasureCells(TQv_PrinterPage &canvas, bool splitAtBlanks, int linksColumn,
                      const QStringList &linksSamples, int emphasisColumn, unsigned emphasisStyle);
    // Draws one cell in its rectangle as the renderers share it.
    void DrawCell(TQv_PrinterPage &canvas, const TPrintColPropListItem &column, const QString &text, qint64 groupX,
                  qint64 rowTop, unsigned style, TColor color, TColor background) const;
    static QString Printable(QString text);

    qint64 m_left = 0, m_top = 0, m_right = 0, m_bottom = 0, m_printWidth = 0;
    int m_size = 10;
    unsigned m_baseStyle = 0;
    TPrintColPropList m_columns;
    std::vector<int> m_measuredWidths; // once per job
    int m_headingLines = 1;
    TPrintMetrics m_metrics;
    TColumnGroups m_groups;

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
        int NextRow = 0;      // the first row not on the page
        bool Aborted = false; // a row fits no page
    };

    void Prepare(TQv_PrinterPage &canvas);
    // No grid, or no column of it to print: one empty page.
    bool NothingToPrint() const;
    // Metrics, columns and groups of a page; false when the page is too
    // narrow (the user has been told).
    bool PreparePage(TQv_PrinterPage &canvas);
    THeader ComputeHeader(TQv_PrinterPage &canvas, int page) const;
    const THeader &HeaderOf(int page) const { return page == 1 ? m_firstHeader : m_otherHeader; }
    // Lays out pages until page n's start is known; false when page n does
    // not exist.
    bool FindPageStart(TQv_PrinterPage &canvas, int page);
    // Lays out the rows of one page from its start, drawing them when ink
    // is wanted, and records the next page's start.
    TRowsEnd LayOutRows(TQv_PrinterPage &canvas, int page, bool draw);
    void RecordPageStart(int page, int row);
    // The height of a row's text, its wrapped cells included; rows are
    // measured in blocks, many on several threads.
    int RowHeight(TQv_PrinterPage &canvas, int row);
    // The heights of rows [row, end).
    std::vector<int> MeasureRowHeights(TQv_PrinterPage &canvas, int row, int end) const;
    // What the row heights were measured for.
    struct TRowHeightKey {
        std::vector<int> Widths; // of the wrapped and links columns
        int LineHeight = 0;
        QString Font;
        long double ScaleX = 0;
        qint32 DpiX = 0;
        qint32 DpiY = 0;
        bool operator==(const TRowHeightKey &) const = default;
    };
    TRowHeightKey RowHeightKey(const TQv_PrinterPage &canvas) const;

    void DrawGroupHeadings(TQv_PrinterPage &canvas, const THeader &header, qint64 groupX) const;
    void DrawVerticalRules(TQv_PrinterPage &canvas, const THeader &header, qint64 groupX, int groupIndex) const;
    void DrawGroupSeparator(TQv_PrinterPage &canvas, const THeader &header, qint64 groupX) const;
    void DrawWillNotFit(TQv_PrinterPage &canvas, int row, qint64 rowTop) const;
    void DrawHeaderTexts(TQv_PrinterPage &canvas, const THeader &header) const;
    void VLine(TQv_PrinterPage &canvas, qint64 x, qint64 y1, qint64 y2) const;
    QString VisibleFileName() const;

    TStMediator *m_applicationMediator = nullptr;
    TShowMessageBox m_showMessage;
    bool m_prepared = false;
    TPageSwitches m_switches;
    THeader m_firstHeader;
    THeader m_otherHeader;
    std::map<int, int> m_pageStarts;
    std::vector<int> m_rowHeights; // from the first row; -1 when not measured
    TRowHeightKey m_rowHeightKey;
};
