// WordDocument: a word-processor document built in memory (page set-up,
// the "Normal" style's font, page header and footer, body paragraphs and
// tables) and written as an Office Open XML file (.docx) or as rich text
// (HTML) for the clipboard. Nothing outside the program is driven.
//
// Rows, columns, cells and paragraphs count from 1, as the exports count
// them. Lengths are in points. A text holding CR LF (or a lone CR or LF)
// starts a new paragraph at each break.
#pragma once

#include "ColorLib.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

enum class TWdOrientation : quint8 { Portrait = 0, Landscape = 1 };
enum class TWdAlign : quint8 { Left = 0, Center = 1, Right = 2 };
enum class TWdLineStyle : quint8 { None = 0, Single = 1, DashDot = 5, Double = 7, Triple = 8 };
// The sides of a table, a row or a cell; Horizontal and Vertical are the
// lines between rows and between columns.
enum class TWdBorder : qint8 { Top = -1, Left = -2, Bottom = -3, Right = -4, Horizontal = -5, Vertical = -6 };

// A font given to a paragraph, a table or a story: an empty family or a
// size of 0 keeps the one around it.
struct TWordFont {
    QString Family;
    double Size = 0;
};

// One piece of a paragraph: a text (a tab is a tab stop) or a PAGE field.
struct TWordRun {
    QString Text;
    bool PageField = false;
};

class TWordParagraph {
public:
    TWordParagraph() = default;
    explicit TWordParagraph(const QString &text);

    QList<TWordRun> Runs;
    std::optional<TWdAlign> Alignment;
    TWordFont Font;

    void AppendText(const QString &text);
    void AppendPageField();
    // The texts of the runs; a PAGE field reads as an empty text.
    QString Text() const;
    bool HasPageField() const;
};

// A header or a footer: paragraphs, one right tab stop and a font size.
// It always holds at least one paragraph.
class TWordStory {
public:
    TWordStory();

    int ParagraphCount() const { return int(m_paragraphs.size()); }
    TWordParagraph &Paragraph(int index);
    const TWordParagraph &Paragraph(int index) const;

    // Replaces the whole text; each line break starts a paragraph.
    void SetText(const QString &text);
    void InsertParagraphAfter();
    bool IsEmpty() const;

    // A right-aligned tab stop at this distance from the left margin.
    std::optional<double> RightTabStop;
    // The font size of the story's text; 0 keeps the "Normal" size.
    double FontSize = 0;

private:
    QList<TWordParagraph> m_paragraphs;
};

class TWordCell {
public:
    // Line breaks start new paragraphs of the cell.
    QString Text;
    // No value: the column's alignment.
    std::optional<TWdAlign> Alignment;
    bool Bold = false;
    bool Underline = false;
    std::optional<TColor> FontColor;
    std::optional<TColor> Shading;
    // 0: the table's size.
    double FontSize = 0;
    // Grid columns covered; more than 1 after a merge.
    int Span = 1;
};

class TWordRow {
public:
    QList<TWordCell> Cells;
    // Repeated at the top of every page.
    bool HeadingFormat = false;
    bool AllowBreakAcrossPages = true;
    // The row's own borders (Top, Left, Bottom, Right, Vertical between its
    // cells); no value keeps the table's.
    std::optional<TWdLineStyle> Border(TWdBorder side) const;
    void SetBorder(TWdBorder side, TWdLineStyle style);
    // Every border of the row's cells on or off.
    void EnableBorders(bool on);

private:
    friend class TWordTable;
    std::optional<TWdLineStyle> m_borders[6];
};

class TWordDocument;

class TWordTable {
public:
    // Columns share the text width of the page equally.
    TWordTable(const TWordDocument &document, int rows, int columns);

    int RowCount() const { return int(m_rows.size()); }
    int ColumnCount() const { return int(m_widths.size()); }
    TWordRow &Row(int row);
    const TWordRow &Row(int row) const;
    // The cell at a row and a grid column; in a merged row, columns beyond
    // the merged cell give that cell.
    TWordCell &Cell(int row, int column);
    const TWordCell &Cell(int row, int column) const;
    bool IsLast(int row) const { return row == RowCount(); }

    // A new empty row before the row (RowCount() + 1 appends), with the
    // row's break setting, one cell per column and the table's borders.
    void InsertRowBefore(int row);
    // The row's cells become one cell across the table; texts that are not
    // empty are kept as paragraphs.
    void MergeRow(int row);

    // The table's borders: outside sides and the lines between rows and
    // between columns.
    std::optional<TWdLineStyle> Border(TWdBorder side) const;
    void SetBorder(TWdBorder side, TWdLineStyle style);
    // Every border of the table and its rows on (single) or off.
    void EnableBorders(bool on);
    void SetAllowBreakAcrossPages(bool allow);

    // The paragraph alignment of every cell of the column.
    void SetColumnAlignment(int column, TWdAlign alignment);
    TWdAlign ColumnAlignment(int column) const;

    double ColumnWidth(int column) const;
    void SetColumnWidth(int column, double points);
    // The width of the cell at an index of the row's cells.
    double RowCellWidth(int row, int index) const;
    int RowCellCount(int row) const;
    // The sum of the cells of the first row.
    double Width() const;
    // The widest text of the column's single cells, measured in their fonts
    // at 72 dots per inch, plus the cell margins.
    void AutoFitColumn(int column);
    void AutoFit();

    // Left and right cell margins together.
    double SpaceBetweenColumns() const { return 2 * CellMargin; }
    double LeftIndent() const { return m_leftIndent; }
    void SetLeftIndent(double points) { m_leftIndent = points; }

    // The font of every cell; none set: the "Normal" style's.
    TWordFont Font;

    static constexpr double CellMargin = 5.4;

    // The text width of a cell's text in its font, widest paragraph.
    double MeasureText(const TWordCell &cell) const;
    // The family and size the cell is shown in.
    TWordFont EffectiveFont(const TWordCell &cell) const;

private:
    const TWordDocument *m_document;
    QList<TWordRow> m_rows;
    QList<double> m_widths;
    QList<TWdAlign> m_alignments;
    std::optional<TWdLineStyle> m_borders[6];
    double m_leftIndent = 0;
};

class TWordPageSetup {
public:
    // The current printer's sheet, upright.
    TWordPageSetup();

    TWdOrientation Orientation = TWdOrientation::Portrait;
    double LeftMargin = 90;
    double RightMargin = 90;
    double TopMargin = 72;
    double BottomMargin = 72;
    double HeaderDistance = 36;
    double FooterDistance = 36;

    // The sheet turned by the orientation.
    double PageWidth() const;
    double PageHeight() const;
    double TextWidth() const { return PageWidth() - LeftMargin - RightMargin; }

    // The upright sheet (width not above height).
    void SetPaperSize(double width, double height);
    double PaperWidth() const { return m_paperWidth; }
    double PaperHeight() const { return m_paperHeight; }

    static double InchesToPoints(double inches) { return inches * 72.0; }

private:
    double m_paperWidth = 612;
    double m_paperHeight = 792;
};

// A body block: a paragraph, or a table when Table is set.
struct TWordBlock {
    TWordParagraph Paragraph;
    std::unique_ptr<TWordTable> Table;
};

class TWordDocument {
public:
    // One empty paragraph on the current printer's sheet, in the "Normal"
    // style of 10-point "Times New Roman".
    TWordDocument();
    TWordDocument(const TWordDocument &) = delete;
    TWordDocument &operator=(const TWordDocument &) = delete;

    TWordPageSetup &PageSetup() { return m_pageSetup; }
    const TWordPageSetup &PageSetup() const { return m_pageSetup; }
    // The "Normal" style's font.
    TWordFont &NormalFont() { return m_normalFont; }
    const TWordFont &NormalFont() const { return m_normalFont; }
    TWordStory &Header() { return m_header; }
    const TWordStory &Header() const { return m_header; }
    TWordStory &Footer() { return m_footer; }
    const TWordStory &Footer() const { return m_footer; }

    // The text at the start of the body; line breaks start paragraphs, the
    // last line joins the first paragraph. A font given sets the font of
    // the paragraphs it touches.
    void InsertBefore(const QString &text, const TWordFont &font = {});
    // One empty paragraph at the end of the body.
    void InsertParagraphAfter();
    // A table at the end of the body, taking the place of a last paragraph
    // that is empty. The reference stays valid with the document.
    TWordTable &AddTable(int rows, int columns);
    // Paragraphs with the text at the end of the body.
    TWordParagraph &AppendParagraph(const QString &text, const TWordFont &font = {});

    int BlockCount() const { return int(m_blocks.size()); }
    const TWordBlock &Block(int index) const;
    TWordBlock &Block(int index);
    // The first table of the body; nullptr when there is none.
    TWordTable *FirstTable();

    // The Office Open XML package; an empty array and the reason when it
    // cannot be made.
    QByteArray ToDocx(QString *error = nullptr) const;
    // Writes the package; an older file of the name stays as it was when
    // writing fails. The reason of a failure, empty on success.
    QString SaveAs(const QString &fileName) const;
    // The body as an HTML fragment document for the clipboard: no page
    // set-up, header or footer.
    QString ToHtml() const;

private:
    TWordPageSetup m_pageSetup;
    TWordFont m_normalFont{QStringLiteral("Times New Roman"), 10};
    TWordStory m_header;
    TWordStory m_footer;
    std::vector<TWordBlock> m_blocks;
};
