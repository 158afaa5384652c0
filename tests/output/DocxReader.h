// Reads a .docx package back for the tests: checks it as a word processor
// needs it and gives its page, styles, header, footer, paragraphs and tables.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct TDocxParagraph {
    // Tabs as tabs, breaks as CR LF; a PAGE field stands out of the text.
    QString Text;
    // Where the PAGE field stands in Text; -1 when there is none.
    qsizetype PageFieldAt = -1;
    QString Align = QStringLiteral("left"); // "left", "center" or "right"
    double RightTab = -1; // points; -1 when there is no right tab
    // Of the first run.
    QString FontFamily;
    double FontSize = 0;
    bool Bold = false;
    bool Underline = false;
    QString Color;
};

struct TDocxCell {
    // Paragraphs joined with CR LF.
    QString Text;
    int Span = 1;
    double Width = 0; // points
    bool Bold = false;
    bool Underline = false;
    QString Color; // "RRGGBB" or empty
    QString Fill;  // "RRGGBB" or empty
    QString Align;
    double FontSize = 0;
    // The cell's own borders by side ("top", "left", "bottom", "right"):
    // "nil", "single", "double", "triple", "dotDash".
    QMap<QString, QString> Borders;
};

struct TDocxRow {
    QList<TDocxCell> Cells;
    bool Header = false;
    bool CantSplit = false;
    QStringList Texts() const;
};

struct TDocxTable {
    QList<TDocxRow> Rows;
    QList<double> GridWidths; // points
    double Indent = 0;
    // "top", "left", "bottom", "right", "insideH", "insideV".
    QMap<QString, QString> Borders;
};

struct TDocxBlock {
    bool IsTable = false;
    TDocxParagraph Paragraph;
    TDocxTable Table;
};

struct TDocxPage {
    double Width = 0, Height = 0; // points
    QString Orient;               // "landscape" or empty
    double Left = 0, Right = 0, Top = 0, Bottom = 0, HeaderDistance = 0, FooterDistance = 0;
    qint64 WidthTwips = 0, HeightTwips = 0, LeftTwips = 0, RightTwips = 0, TopTwips = 0, BottomTwips = 0;
};

class TDocxPackage {
public:
    // Empty Error when the archive was read.
    static TDocxPackage FromBytes(const QByteArray &zipped);
    static TDocxPackage FromFile(const QString &fileName);

    QString Error;
    QMap<QString, QByteArray> Parts;

    // Empty when every part is well-formed XML, the content types name
    // every part, every relationship points at a part that exists and the
    // section references the header and footer; else what is wrong.
    QString CheckStructure() const;

    QList<TDocxBlock> Body;
    QList<TDocxParagraph> Header;
    QList<TDocxParagraph> Footer;
    TDocxPage Page;
    QString NormalFamily;
    double NormalSize = 0;

    const TDocxTable *Table(int index = 0) const;
    QStringList BodyParagraphTexts() const;
    // The pieces of text a reader of the printed page finds: every line of
    // every paragraph and cell, cut at tabs, blanks trimmed; "Page 1" for
    // a page number.
    QStringList VisibleTexts() const;

    // With TV_DOCX_LOOK_DIR set, keeps the package there under the name,
    // with its visible texts beside it (name.expect), for a look with a
    // real word processor (tools/docx-look.sh).
    static void KeepForLook(const QByteArray &zipped, const QString &name);

private:
    void Parse();
};
