// Any texts as cells, headings, title, page heading, note and file name
// through the word-processor document: every part of the package parses,
// and every text reads back as given, with the characters XML does not
// allow as blanks and each line break as one paragraph break.
#include "FuzzSupport.h"

#include "DocxReader.h"
#include "DocxWriter.h"
#include "WordPageFrame.h"
#include "tRptProp.h"

using namespace Fuzz;

namespace {

// Raw UTF-16 units (lone surrogates and controls included) or UTF-8 text.
QString ConsumeAnyText(FuzzedDataProvider &in, std::size_t maxBytes)
{
    if (in.ConsumeBool())
        return ConsumeText(in, maxBytes);
    // Two bytes make one unit, low byte first: 0x41 0x00 is the letter A. An odd last byte has no
    // partner and is dropped, and fewer than two bytes give an empty text. The casts to uint8_t
    // keep a byte above 0x7F from spreading its sign bit into the high half.
    const std::string bytes = in.ConsumeRandomLengthString(maxBytes);
    QString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8)));
    return text;
}

// What a text reads back as: cleaned, every line break as CR LF.
QString Expected(const QString &text)
{
    QString clean = tvDocx::CleanText(text);
    // CR LF is folded first; a lone CR replaced before it would turn one break into two.
    // "a\r\nb\rc" becomes "a\nb\nc", and then every LF is widened to CR LF.
    clean.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clean.replace(u'\r', u'\n');
    clean.replace(u'\n', QStringLiteral("\r\n"));
    return clean;
}

// No paragraphs and a single empty paragraph both join to an empty text, so the header and footer
// checks treat them alike.
QString Joined(const QList<TDocxParagraph> &paragraphs)
{
    QStringList texts;
    for (const TDocxParagraph &p : paragraphs)
        texts.append(p.Text);
    return texts.join(QStringLiteral("\r\n"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartGuiApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The order of the Consume calls fixes what each byte of a saved input means; a call added,
    // removed or moved gives old inputs another meaning.
    FuzzedDataProvider in(data, size);
    static TZor_ReportProperties report;
    const int rows = in.ConsumeIntegralInRange(1, 4);
    const int columns = in.ConsumeIntegralInRange(1, 4);
    TWordPageFrame frame(report);
    frame.ShowPageNumbers = in.ConsumeBool();
    frame.ShowBorderLines = in.ConsumeBool();
    frame.PageHeading = ConsumeAnyText(in, 200);
    frame.NoteText = ConsumeAnyText(in, 200);
    frame.Title = ConsumeAnyText(in, 200);
    frame.FooterText = TWordPageFrame::MakeFooterText(QStringLiteral("Tape"), ConsumeAnyText(in, 200));

    TWordDocument document;
    frame.SetUpWordPage(document);
    frame.WriteWordPageHeader(document);
    frame.AddWordPageNumbers(document);
    // The note goes in ahead of the other body text, because the check below looks for it in the
    // first body paragraphs.
    frame.InsertNoteText(document);
    document.InsertParagraphAfter();
    document.InsertParagraphAfter();
    TWordTable &table = document.AddTable(rows, columns);
    // Keeps the given cell texts row by row. Cell counts from 1 and the read-back from 0, so with
    // 3 columns Cell(2, 1) is texts[3], that is 1 * 3 + 0.
    QStringList texts;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            texts.append(ConsumeAnyText(in, 120));
            table.Cell(r, c).Text = texts.last();
        }
    table.AutoFit();
    // The title rows join the table after the cells are filled and are read back above them, hence
    // the offset titleRows in the cell check.
    frame.AddTitleRows(table);
    frame.WriteWordFooter(document);

    const QByteArray zipped = document.ToDocx();
    Check(!zipped.isEmpty(), "the package is made");
    const TDocxPackage package = TDocxPackage::FromBytes(zipped);
    const QString problem = package.CheckStructure();
    Check(problem.isEmpty(), "every part parses and resolves", problem);

    const TDocxTable *read = package.Table();
    Check(read != nullptr, "the table is there");
    const int titleRows = frame.Title.isEmpty() ? 0 : 2;
    Check(read->Rows.size() == rows + titleRows, "one row per row and two title rows");
    if (titleRows) {
        // A copy, because replace works in place. A semicolon in the title stands for a line
        // break: "A;B" reads back as two paragraphs.
        QString title = frame.Title;
        Check(read->Rows[0].Cells[0].Text == Expected(title.replace(u';', QStringLiteral("\r\n"))), "title reads back",
              read->Rows[0].Cells[0].Text);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            Check(read->Rows[r + titleRows].Cells[c].Text == Expected(texts.at(r * columns + c)), "cell reads back",
                  read->Rows[r + titleRows].Cells[c].Text);

    // The expected header is the heading with its semicolons as breaks and two more breaks after
    // it: "A;B" gives the paragraphs A, B and two empty ones.
    QString heading = frame.PageHeading;
    QString header;
    if (!heading.isEmpty())
        header = Expected(heading.replace(u';', QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n"));
    if (frame.ShowPageNumbers) {
        // The page number text is added to the end of the first line. An empty header splits into
        // one empty line, so two empty lines are added to reach the three paragraphs that even a
        // one-line heading has.
        QStringList lines = header.split(QStringLiteral("\r\n"));
        lines[0] += QStringLiteral("\tPage ");
        if (lines.size() == 1)
            lines << QString() << QString();
        header = lines.join(QStringLiteral("\r\n"));
    }
    Check(Joined(package.Header) == header, "header reads back", Joined(package.Header));

    const QString footer = frame.FooterText.isEmpty() ? QString() : Expected(QStringLiteral("\r\n\r\n") + frame.FooterText);
    Check(Joined(package.Footer) == footer, "footer reads back", Joined(package.Footer));

    if (!frame.NoteText.isEmpty()) {
        const QStringList note = Expected(frame.NoteText).split(QStringLiteral("\r\n"));
        const QStringList body = package.BodyParagraphTexts();
        Check(body.mid(0, note.size()) == note, "note reads back");
    }
    const QString html = document.ToHtml();
    Check(!html.isEmpty(), "the clipboard form is made");
    return 0;
}
