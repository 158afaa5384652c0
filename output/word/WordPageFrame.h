// WordPageFrame: what the tape and table exports put around their table in
// a word-processor document: page orientation and margins, the "Normal"
// font, the page header with a page number, the note above the table, two
// title rows and the file-name footer.
#pragma once

#include "WordDocument.h"

#include <QString>

class TZor_ReportProperties;

class TWordPageFrame {
public:
    // The report properties are read, never changed for good: their margin
    // units are as they were after every call.
    explicit TWordPageFrame(TZor_ReportProperties &report);

    // ";" separates lines of the page heading and the title.
    QString PageHeading;
    bool ShowPageNumbers = false;
    QString NoteText;
    QString Title;
    bool ShowBorderLines = false;
    // Empty: no footer.
    QString FooterText;

    // The caption, " in " and the shortened file name; empty when the name
    // is empty.
    static QString MakeFooterText(const QString &caption, const QString &fileName);

    // The report font size S, and the sizes derived from it.
    double FontSize() const;
    double HeaderFooterSize() const; // S - 2 when that is at least 8, else S
    double TitleSize() const;        // S + 2 when that is at most 14, else S
    TWordFont ReportFont() const;

    // Orientation, margins and the "Normal" font.
    void SetUpWordPage(TWordDocument &document) const;
    // Header distance, the right tab at the text width, the header size.
    void PrepareWordHeader(TWordDocument &document) const;
    void WriteWordPageHeader(TWordDocument &document) const;
    void AddWordPageNumbers(TWordDocument &document) const;
    // The note at the start of the body; with a font given (clipboard
    // form), the note's paragraphs get it.
    void InsertNoteText(TWordDocument &document, const TWordFont &font = {}) const;
    void AddTitleRows(TWordTable &table) const;
    void WriteWordFooter(TWordDocument &document) const;
    // The footer text as a paragraph after the table, in the report font
    // at the footer size (clipboard form).
    void WriteFooterLine(TWordDocument &document) const;

private:
    TZor_ReportProperties &m_report;
};
