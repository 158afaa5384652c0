// The tape and the results table as HTML files: every line of the frame,
// the cells with their colours and escapes, rules and blank rows, plain
// ASCII throughout, and failures that tell the user and keep an older file.
#include "TableFixture.h"
#include "TapePrintFixture.h"

#include "ExportText.h"
#include "FileSizeLimit.h"
#include "UnwritablePaths.h"
#include "qvGloPrc_probes.h"
#include "qvPrtBrw.h"
#include "qvTblBrw.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

// Tests that build a small tape or results table, run the HTML export on it and compare the output
// with exact expected lines. Most cases read the list of lines returned by TapeHtmlLines or
// TableHtmlLines, often cut down to the table body, while others write a real file and read its
// bytes back. The two fixtures hold the document and the print layout, so a test sets cells and
// switches first and exports afterwards. Write failures are provoked with missing folders,
// read-only files and a file size limit, and a recorder catches the message boxes. One helper runs
// the same refused writes for tape and table.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Decodes UTF-8, so literals with umlauts or signs reach the export as single characters. The text
// ends at the first NUL, which is why a test that needs a NUL appends QChar(0) instead.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// A file that cannot be opened gives the same empty result as an empty file, so callers must also
// check for some content they expect.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsAscii(const QByteArray &bytes)
{
    // Plain char may be signed, in which case bytes from 0x80 up are negative and would slip past
    // the comparison without the cast. Empty input counts as ASCII.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The lines between two lines (exclusive), from the first of them.
QStringList Between(const QStringList &lines, const QString &from, const QString &to)
{
    const qsizetype a = lines.indexOf(from);
    const qsizetype b = lines.indexOf(to, a + 1);
    if (a < 0 || b < 0)
        return {};
    return lines.mid(a + 1, b - a - 1);
}

// Opens the rows that carry data. Rule rows and blank separator rows open with a bare tr tag, so
// the two kinds can be told apart in the expected lists.
const QString RowOpen = QStringLiteral("<tr valign=\"top\">");

// An export to a file the disk refuses: how many lines or rows, how many
// bytes the disk takes, and whether the file is over the save file's buffer.
struct TRefusedWrite {
    const char *name;
    int count;
    rlim_t limit;
    bool large;
};
// The counts must not decrease from case to case: the table test fills one table for the whole
// list and only appends rows, so a smaller count after a larger one would leave the file too big
// for its case.
const TRefusedWrite RefusedWrites[] = {
    {"a small file, nothing may be written", 1, 0, false},
    {"a small file, part may be written", 80, 4096, false},
    {"a large file, nothing may be written", 400, 0, true},
    {"a large file, part may be written", 400, 4096, true},
};

// Each case exported over an older file under the disk's limit: the one
// message names the file and the reason, and the older file stays byte for
// byte; with room on the disk the same export writes the whole file.
void ExpectRefusedWritesKeepTheOldFile(const std::function<void(int)> &fill,
                                       const std::function<bool(const QString &)> &write,
                                       std::vector<TMessageBoxRequest> &shown)
{
    for (const TRefusedWrite &c : RefusedWrites) {
        SCOPED_TRACE(c.name);
        fill(c.count);
        QTemporaryDir dir;
        // The inner block closes the file, so its bytes are on disk before the export starts.
        const QString old = dir.filePath(QStringLiteral("old.htm"));
        {
            QFile f(old);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<html>old</html>\r\n");
        }
        shown.clear();
        bool written = true;
        {
            // The limit lives only for this block. It has to be gone before the second export
            // below, which is expected to succeed on the same path.
            TFileSizeLimit limit(c.limit);
            written = write(old);
        }
        EXPECT_FALSE(written) << "the failure was reported as a success";
        ASSERT_EQ(shown.size(), 1u);
        // The whole text is compared, so the path, the blank line made of two CR LF pairs and the
        // closing full stop are all fixed.
        EXPECT_EQ(shown[0].Text, QStringLiteral("The file ") + old + QStringLiteral(" could not be written.\r\n\r\n") +
                                     QStringLiteral("File too large."));
        EXPECT_EQ(Contents(old), QByteArray("<html>old</html>\r\n"));
        // Hidden files are listed too, so a temporary file left behind by the failed export would
        // show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.htm"});

        shown.clear();
        // Repeating the export without the limit proves that the limit alone caused the failure,
        // and yields a complete file whose size can be checked.
        ASSERT_TRUE(write(old));
        EXPECT_TRUE(shown.empty());
        // Confirms that the counts in the list still produce the sizes the case names claim. If
        // the markup grows or shrinks so that a file crosses 16384 bytes, the counts need
        // adjusting.
        EXPECT_EQ(Contents(old).size() > 16384, c.large) << Contents(old).size() << " bytes";
        if (c.limit > 0) {
            // The full file must be longer than the limit, otherwise the refused write would have
            // fitted and the case would test nothing. With a limit of 0 this needs no check.
            EXPECT_GT(Contents(old).size(), qsizetype(c.limit));
        }
    }
}

// Tape, Layout, FileName and the recorded Boxes come from the shared print setup. The file name
// footer starts switched off, so tests that expect it have to turn it on.
class TapeHtml : public testing::Test, public TTapePrintSetup {
protected:
    TapeHtml() { Layout.SetShowFilenameFooter(false); }
    QStringList Html(const QString &name = QStringLiteral("budget.htm"))
    {
        return qvPrtBrw::TapeHtmlLines(name, *Tape, Layout, Tape->Layout().EntriesColumn(), FileName);
    }
    QStringList Body() { return Between(Html(), QStringLiteral("<tbody>"), QStringLiteral("</tbody>")); }
    // Selects the printed columns in the order of the list: the first kind gets position 0, the
    // next 1, and the cells of each row follow that order.
    void Print(std::initializer_list<TTapeColumn> kinds)
    {
        Layout.RefreshPrintFields();
        int order = 0;
        for (TTapeColumn kind : kinds)
            Layout.AddPrintField(static_cast<quint8>(TapeColumnNumber(kind)), order++);
    }
    // ASSERT_TRUE returns from this helper only, so a test goes on after a failed placement, with
    // the failure recorded.
    void Show(TTapeColumn kind) { ASSERT_TRUE(Tape->Layout().PlaceColumnKind(kind, true)); }
    int Column(TTapeColumn kind)
    {
        int column = -1;
        // EXPECT is used because the ASSERT macros need a function returning void. A column that
        // is not found leaves -1 as the result.
        EXPECT_TRUE(Tape->Layout().GetColumnOfKind(kind, column));
        return column;
    }
    // Exports to a real file. The callback passes a failure on to ShowMessageBox, where the
    // recorder picks it up for the tests to inspect.
    bool Write(const QString &path)
    {
        return qvPrtBrw::PrintTapeToHtmlFile(path, *Tape, Layout, Tape->Layout().EntriesColumn(), &Application,
                                             [](const QString &text, const QString &caption) {
                                                 ShowMessageBox(text, caption, TMsgButtons::Ok,
                                                                TMsgIcon::Information);
                                             });
    }
};

TEST_F(TapeHtml, TheWholeFileOfASmallTape)
{
    Build({{" ", "+5.00"}, {"T", "5.00"}});
    // A semicolon separates title lines: the title tag takes just the first part, while the
    // caption joins the parts with br.
    Tape->SetDefaultTitle(QStringLiteral("Budget;2024"));
    // The empty part between the two semicolons is dropped, so the header has one br and not two.
    Tape->SetDefaultPageHeader(QStringLiteral("Home;;Office"));
    Layout.SetShowFilenameFooter(true);
    FileName = QStringLiteral("/data/budget.tlv");
    EXPECT_EQ(Html(), (QStringList{
                           S("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"),
                           S("<html>"),
                           S("<head>"),
                           S("<title>Budget</title>"),
                           S("</head>"),
                           S("<body>"),
                           S("<p><font size=\"-1\">Home<br>Office</font></p>"),
                           S("<table border=\"1\" frame=\"box\" rules=\"cols\" cellspacing=\"0\" cellpadding=\"3\">"),
                           S("<caption><font size=\"+1\">Budget<br>2024</font></caption>"),
                           S("<thead>"),
                           S("<tr>"),
                           S("    <th align=\"right\">Entries</th>"),
                           S("    <th align=\"center\">&nbsp;</th>"),
                           S("</tr>"),
                           S("</thead>"),
                           S("<tbody>"),
                           RowOpen,
                           S("    <td align=\"right\">+5.00</td>"),
                           S("    <td align=\"center\">&nbsp;</td>"),
                           S("</tr>"),
                           RowOpen,
                           S("    <td align=\"right\">5.00</td>"),
                           S("    <td align=\"center\">T</td>"),
                           S("</tr>"),
                           S("</tbody>"),
                           S("</table>"),
                           S("<p><font size=\"-1\">Tape in /data/budget.tlv</font></p>"),
                           S("</body>"),
                           S("</html>"),
                       }));
}

TEST_F(TapeHtml, TheTableTagFollowsTheThreeSwitches)
{
    struct Case {
        bool border, horizontal, vertical;
        const char *tag;
    };
    // All eight combinations. The border attribute is 1 as soon as one switch is on, the frame
    // follows the border switch alone, and rules combines the other two. Vertical lines alone thus
    // give border 1, frame void and rules cols.
    const Case cases[] = {
        {false, false, false, R"(border="0" frame="void" rules="none")"},
        {false, false, true, R"(border="1" frame="void" rules="cols")"},
        {false, true, false, R"(border="1" frame="void" rules="rows")"},
        {false, true, true, R"(border="1" frame="void" rules="all")"},
        {true, false, false, R"(border="1" frame="box" rules="none")"},
        {true, false, true, R"(border="1" frame="box" rules="cols")"},
        {true, true, false, R"(border="1" frame="box" rules="rows")"},
        {true, true, true, R"(border="1" frame="box" rules="all")"},
    };
    Build({{" ", "+5.00"}});
    for (const Case &c : cases) {
        Layout.SetShowTapeBorderLines(c.border);
        Layout.SetShowHorzLines(c.horizontal);
        Layout.SetShowVertLines(c.vertical);
        EXPECT_TRUE(Html().contains(S("<table ") + S(c.tag) + S(" cellspacing=\"0\" cellpadding=\"3\">")))
            << c.tag;
    }
}

TEST_F(TapeHtml, FileNamesAndTitlesAreEscaped)
{
    Build({{" ", "+5.00"}});
    Layout.SetShowFilenameFooter(true);
    Tape->SetTapeName(QStringLiteral("Tape \"A\""));
    FileName = QStringLiteral("/data/R&D <2024>.tlv");
    // Without a title the title tag falls back to fixed words and the file name without its
    // folder, and there is no caption at all.
    const QStringList lines = Html(QStringLiteral("/out/R&D <1>.htm"));
    EXPECT_TRUE(lines.contains(S("<title>Tallivorne Tape R&amp;D &lt;1&gt;.htm</title>")));
    EXPECT_TRUE(lines.contains(S("<p><font size=\"-1\">Tape &quot;A&quot; in /data/R&amp;D &lt;2024&gt;.tlv</font></p>")));
    EXPECT_FALSE(lines.join(u'\n').contains(S("<caption>")));

    // The trailing semicolon leaves an empty second part, which adds no br to the caption.
    Tape->SetDefaultTitle(QStringLiteral("Q&A <draft>;"));
    EXPECT_TRUE(Html().contains(S("<title>Q&amp;A &lt;draft&gt;</title>")));
    EXPECT_TRUE(Html().contains(S("<caption><font size=\"+1\">Q&amp;A &lt;draft&gt;</font></caption>")));
}

TEST_F(TapeHtml, BlanksAreHardOutsideTheAnnotations)
{
    Show(TTapeColumn::Annotations);
    Print({TTapeColumn::Entries, TTapeColumn::Annotations});
    Build({{" ", "a < b & c"}});
    // The same text goes into both columns, so the two expected cells differ only in alignment and
    // blanks: a number cell must not wrap, an annotation may.
    Tape.Grid.SetCells(Column(TTapeColumn::Annotations), 1, QStringLiteral("a < b & c"));
    EXPECT_EQ(Body(), (QStringList{RowOpen, S("    <td align=\"right\">a&nbsp;&lt;&nbsp;b&nbsp;&amp;&nbsp;c</td>"),
                                   S("    <td align=\"left\">a &lt; b &amp; c</td>"), S("</tr>")}));
}

TEST_F(TapeHtml, ControlCharactersAreBlanksThatStayHardInNumberColumns)
{
    Show(TTapeColumn::Annotations);
    Print({TTapeColumn::Entries, TTapeColumn::Annotations});
    // The literals are split because a hex escape swallows every hex digit that follows. Unsplit,
    // the digit 2 would become part of the first escape; the letter b in the annotation below has
    // the same problem.
    Build({{" ", "1\x01" "2\x7F" "3"}});
    Tape.Grid.SetCells(Column(TTapeColumn::Annotations), 1, S("a\x1B" "b"));
    EXPECT_EQ(Body(), (QStringList{RowOpen, S("    <td align=\"right\">1&nbsp;2&nbsp;3</td>"),
                                   S("    <td align=\"left\">a b</td>"), S("</tr>")}));
}

TEST_F(TapeHtml, RulesFollowZeroTotalsAndRangeEnds)
{
    struct Case {
        const char *code;
        bool horizontal;
        const char *cell; // empty: no rule row
    };
    // The code in the second row decides the rule's thickness: 1 for Z, 3 for a closing bracket
    // and 5 for a closing brace. With horizontal lines on, the extra row stays but holds a hard
    // blank in place of the rule. T and the closing parenthesis add no row.
    const Case cases[] = {
        {"Z", false, R"(    <td><hr size="1" noshade></td>)"},
        {"]", false, R"(    <td><hr size="3" noshade></td>)"},
        {"}", false, R"(    <td><hr size="5" noshade></td>)"},
        {"Z", true, "    <td>&nbsp;</td>"},
        {"}", true, "    <td>&nbsp;</td>"},
        {"T", false, ""},
        {")", false, ""},
    };
    for (const Case &c : cases) {
        Build({{" ", "+5.00"}, {S(c.code), "5.00"}});
        Layout.SetShowHorzLines(c.horizontal);
        const QStringList body = Body();
        const QStringList after = body.mid(8);
        if (*c.cell == 0)
            EXPECT_TRUE(after.isEmpty()) << c.code;
        else
            EXPECT_EQ(after, (QStringList{S("<tr>"), S(c.cell), S(c.cell), S("</tr>")})) << c.code;
    }
}

TEST_F(TapeHtml, TheNoteBecomesParagraphs)
{
    Build({{" ", "+5.00"}});
    struct Case {
        QStringList note;
        QStringList paragraphs;
    };
    // Blank lines split the note into paragraphs. Runs of them count once, and those at the start
    // or end vanish. The first paragraph opens with a capital P tag and later ones with a small
    // one, which the comparison keeps.
    const std::vector<Case> cases = {
        {{"first", "second", "", "third"}, {S("<P>first<br>second</p>"), S("<p>third</p>")}},
        {{"", "", "only", "", "", "", "last", "", ""}, {S("<P>only</p>"), S("<p>last</p>")}},
        {{"a & b"}, {S("<P>a &amp; b</p>")}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        Tape->AssignNoteLines(c.note);
        const QStringList lines = Html();
        // Six lines, from the doctype to the body tag, come before the note. The pattern needs its
        // trailing wildcard because the list search matches whole lines. An empty note puts the
        // table at index 6, which gives an empty slice.
        EXPECT_EQ(lines.mid(6, lines.indexOf(QRegularExpression(QStringLiteral("<table .*"))) - 6), c.paragraphs)
            << c.note.join(u'|').toStdString();
    }
}

TEST_F(TapeHtml, ShorterHeadingsStartWithALineBreak)
{
    Build({{" ", "+5.00"}});
    TPrintColPropList columns;
    columns.Add(TPrintColPropListItem{0, 1, QStringLiteral("Net\r\nAmount"), 1, 0, 0, 1, 1});
    columns.Add(TPrintColPropListItem{1, 2, QStringLiteral("Tax"), 1, 0, 0, 1, 1});
    // Pads the one-line heading to the two lines of its neighbour. The break goes in front, so Tax
    // lands level with Amount at the bottom of the heading row.
    qvGloPrc::EqualizeHeadingLines(columns);
    EXPECT_EQ(ExportText::HeadingCell(QStringLiteral("right"), columns.Items(0)->Heading),
              S("    <th align=\"right\">Net<br>Amount</th>"));
    EXPECT_EQ(ExportText::HeadingCell(QStringLiteral("right"), columns.Items(1)->Heading),
              S("    <th align=\"right\"><br>Tax</th>"));
    // A heading of nothing but breaks and blanks counts as empty and gets a hard blank.
    EXPECT_EQ(ExportText::HeadingCell(QStringLiteral("left"), QStringLiteral("\r\n ")),
              S("    <th align=\"left\">&nbsp;</th>"));
}

TEST_F(TapeHtml, PrintColoursAndEmphasisOfTheEntries)
{
    Show(TTapeColumn::RunningTotal);
    Print({TTapeColumn::Entries, TTapeColumn::RunningTotal});
    Build({{" ", "-5.00"}, {"=", "="}, {"T", "-5.00"}});
    Tape.Grid.SetCells(Column(TTapeColumn::RunningTotal), 1, QStringLiteral("-5.00"));
    Layout.PrintNegNumHiliteColor = true;
    Layout.NegNumPrintHiliteColor = TColor::FromRGB(255, 128, 0);
    Layout.PrintTotalNumFontColor = true;
    Layout.TotalNumPrintFontColor = TColor::FromRGB(0, 0, 255);
    Layout.SetTapePrintFontTLAdj(fsBold | fsUnderline);
    const QStringList body = Body();
    // Three rows of four lines each. The cells therefore sit at 1 and 2, 5 and 6, and 9 and 10,
    // which the indexes below rely on.
    ASSERT_EQ(body.size(), 12);
    EXPECT_EQ(body[1], S("    <td align=\"right\" bgcolor=\"#FF8000\">-5.00</td>"));
    EXPECT_EQ(body[2], S("    <td align=\"right\" bgcolor=\"#FF8000\">-5.00</td>"));
    // The row with the equals sign is neither negative nor a total, so it takes no colour.
    EXPECT_EQ(body[5], S("    <td align=\"right\">=</td>"));
    // A negative total takes both pairs: the negative hilite and the total's font.
    EXPECT_EQ(body[9],
              S("    <td align=\"right\" bgcolor=\"#FF8000\"><font color=\"#0000FF\"><b><u>-5.00</u></b></font></td>"));
}

TEST_F(TapeHtml, AZeroTotalWithoutItsSymbolIsBlank)
{
    Show(TTapeColumn::RunningTotal);
    Print({TTapeColumn::Entries, TTapeColumn::RunningTotal});
    Build({{" ", "+5.00"}, {"Z", "5.00"}});
    Tape.Grid.SetCells(Column(TTapeColumn::RunningTotal), 2, QStringLiteral("5.00"));
    const QStringList body = Body();
    // At least 8, not exactly, because a zero total can add a rule row after its own four lines.
    ASSERT_GE(body.size(), 8);
    EXPECT_EQ(body.mid(5, 2), (QStringList{S("    <td align=\"right\">&nbsp;</td>"),
                                           S("    <td align=\"right\">&nbsp;</td>")}));
}

TEST_F(TapeHtml, EveryCharacterIsWrittenInAscii)
{
    Show(TTapeColumn::Annotations);
    Print({TTapeColumn::Entries, TTapeColumn::Annotations});
    Build({{" ", "3÷4"}});
    // The last bytes are three control characters, the final pair being U+0085 in UTF-8. Each
    // becomes one blank, so with the blank already there four precede the exclamation mark. The
    // emoji must give a single reference, 128512, and not one for each surrogate.
    Tape.Grid.SetCells(Column(TTapeColumn::Annotations), 1, S("5 µm, 20 °C, 3 € \xF0\x9F\x98\x80 \x01\x7F\xC2\x85!"));
    // A tab in the title is kept, unlike the other control characters.
    Tape->SetDefaultTitle(S("Früh\tjahr"));
    const QStringList body = Body();
    ASSERT_EQ(body.size(), 4);
    EXPECT_EQ(body[1], S("    <td align=\"right\">3&#247;4</td>"));
    EXPECT_EQ(body[2], S("    <td align=\"left\">5 &#181;m, 20 &#176;C, 3 &#8364; &#128512;    !</td>"));
    EXPECT_TRUE(Html().contains(S("<title>Fr&#252;h\tjahr</title>")));

    QTemporaryDir dir;
    const QString path = dir.filePath(S("Bücher.htm"));
    ASSERT_TRUE(Write(path));
    const QByteArray bytes = Contents(path);
    // An unreadable file would pass this check as empty; the two checks after it rule that out.
    // They also fix CR LF as the line end, including after the last line.
    EXPECT_TRUE(IsAscii(bytes));
    EXPECT_TRUE(bytes.contains("<title>Fr&#252;h\tjahr</title>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</html>\r\n"));
}

TEST_F(TapeHtml, ExportingChangesNothingInTheDocument)
{
    Show(TTapeColumn::RunningTotal);
    Build({{" ", "+5.00"}, {"Z", "5.00"}});
    // Building the tape may set the flag, so it is cleared to make the check after the export
    // meaningful.
    Tape->SetModified(false);
    // Copies every cell, the heading row and all columns included, so that a change anywhere in
    // the grid is noticed.
    const auto cells = [this] {
        QStringList all;
        for (int r = 0; r < Tape.Grid.RowCount(); ++r)
            for (int c = 0; c < Tape.Grid.ColCount(); ++c)
                all << Tape.Grid.Cells(c, r);
        return all;
    };
    const QStringList before = cells();
    QTemporaryDir dir;
    ASSERT_TRUE(Write(dir.filePath(QStringLiteral("t.htm"))));
    EXPECT_EQ(cells(), before);
    EXPECT_FALSE(Tape->IsModified());
    // No print columns were chosen here, so the export works with its default choice and must not
    // leave that choice behind in the layout.
    EXPECT_TRUE(Layout.IsPrintFieldSelectionEmpty());
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST(HtmlText, EscapesAndAsciiReferences)
{
    struct Case {
        QString given;
        QString written;
    };
    // Escaping is not idempotent: text that already reads as an entity has its ampersand escaped
    // again. Characters above U+FFFF become one decimal reference, so U+10000 gives 65536. Six
    // control characters give six blanks, a surrogate without its partner gives one, and tab, CR
    // and LF pass through.
    const std::vector<Case> cases = {
        {S("a < b & \"c\" > d"), S("a &lt; b &amp; &quot;c&quot; &gt; d")},
        {S("&amp;"), S("&amp;amp;")},
        {S("3\u00F74 \u00A0\u20AC"), S("3&#247;4 &#160;&#8364;")},
        {S("\U0001F600|\U00010000"), S("&#128512;|&#65536;")},
        {S("tab\tCR\rLF\n"), S("tab\tCR\rLF\n")},
        {S("nul") + QChar(0) + S("\x01\x1F\x7F\u0080\u009F!"), S("nul      !")},
        {QString(QChar(0xD800)) + S("x") + QString(QChar(0xDC00)), S(" x ")},
        {S("plain"), S("plain")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExportText::AsciiHtml(ExportText::EscapeHtml(c.given)), c.written) << c.written.toStdString();
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(TapeHtml, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    // Enough lines to take the file past the 4096 bytes allowed in the full disk case.
    TTapePrintSetup::Lines(400);
    QTemporaryDir dir;
    const QString plainFile = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes\n");
    }
    const QString old = dir.filePath(QStringLiteral("old.htm"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html>old</html>\r\n");
    }
    struct Case {
        const char *name;
        QString path;
        bool limit;
        bool readOnly;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"missing folder", dir.filePath(QStringLiteral("no such folder/t.htm")), false, false,
         QStringLiteral("No such file or directory.")},
        {"folder is a plain file", plainFile + QStringLiteral("/t.htm"), false, false, QStringLiteral("Not a directory.")},
        {"a folder of that name", dir.path(), false, false, QStringLiteral("It is a folder.")},
        {"a read-only file", old, false, true, QStringLiteral("It is read-only.")},
        {"full disk", old, true, false, QStringLiteral("File too large.")},
    };
    for (const Case &c : cases) {
        Boxes.Shown.clear();
        bool written = true;
        {
            // Created only for the full disk case. It and the read-only guard end with the block,
            // before the results are checked.
            std::optional<TFileSizeLimit> limit;
            if (c.limit)
                limit.emplace(4096);
            const TUnwritablePaths closed(c.readOnly ? QStringList{c.path} : QStringList{});
            written = Write(c.path);
        }
        EXPECT_FALSE(written) << c.name;
        ASSERT_EQ(Boxes.Shown.size(), 1u) << c.name;
        const TMessageBoxRequest &box = Boxes.Shown[0];
        EXPECT_TRUE(box.Text.startsWith(QStringLiteral("The file ") + c.path + QStringLiteral(" could not be written.")))
            << box.Text.toStdString();
        // The reason is what follows the first blank line of the message, so the sentence naming
        // the path is checked separately above.
        EXPECT_EQ(box.Text.section(QStringLiteral("\r\n\r\n"), 1), c.reason) << c.name;
        EXPECT_EQ(box.Caption, QStringLiteral("Tallivorne - Information"));
        EXPECT_EQ(box.Icon, TMsgIcon::Information);
    }
    EXPECT_EQ(Contents(old), QByteArray("<html>old</html>\r\n"));
    EXPECT_EQ(Contents(plainFile), QByteArray("notes\n"));
    // The plain file and the older export, and nothing else: no case may leave a temporary file
    // behind, hidden or not.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(TapeHtml, AWriteTheDiskRefusesKeepsTheOldFileForAnyLength)
{
    ExpectRefusedWritesKeepTheOldFile([this](int lines) { TTapePrintSetup::Lines(lines); },
                                      [this](const QString &path) { return Write(path); }, Boxes.Shown);
}

// ---------------------------------------------------------------------------
// The results table

class TableHtml : public TableFixture {
protected:
    TableHtml() { Layout.SetShowTableFilenameFooter(false); }
    QStringList Html() { return qvTblBrw::TableHtmlLines(QStringLiteral("table.htm"), &table, Layout, FileName); }
    QStringList Body() { return Between(Html(), QStringLiteral("<tbody>"), QStringLiteral("</tbody>")); }
    // Adds one number column and fills it with 1 up to the given row. Row 0 holds the heading, so
    // the grid needs one row more than the count; a new grid with two rows gets nothing appended
    // for a count of 1.
    void Amounts(int rows)
    {
        ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
        while (grid.RowCount() <= rows)
            table.Editing().AppendRow();
        for (int r = 1; r <= rows; ++r)
            grid.SetCells(1, r, QString::number(r));
    }

    // Must stay declared before Layout, which is built with its address and is destroyed first.
    TStMediator Document;
    TTapePageLayout Layout{&Document};
    QString FileName;
};

TEST_F(TableHtml, TheWholeFileOfASmallTable)
{
    // The outer blanks of the heading are trimmed while the double blank inside stays as it is.
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral(" Net  amount ")));
    ASSERT_EQ(grid.RowCount(), 2);
    // The blank used as a thousands separator becomes a hard one, and the value still counts as
    // negative and takes the font colour.
    grid.SetCells(1, 1, QStringLiteral("-1 234.5"));
    table.Title = QStringLiteral("Costs");
    table.NoteLines = QStringList{QStringLiteral("first"), QStringLiteral("second")};
    Layout.SetShowTableFilenameFooter(true);
    // With the vertical lines off, the table keeps its outer frame but has rules none.
    Layout.SetShowTableVertLines(false);
    Layout.PrintNegNumFontColor = true;
    Layout.NegNumPrintFontColor = TColor::FromRGB(255, 0, 0);
    FileName = QStringLiteral("/data/a&b.tlv");
    EXPECT_EQ(Html(), (QStringList{
                           S("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"),
                           S("<html>"),
                           S("<head>"),
                           S("<title>Costs</title>"),
                           S("</head>"),
                           S("<body>"),
                           S("<p>first<br>second</p>"),
                           S("<table border=\"1\" frame=\"box\" rules=\"none\" cellspacing=\"0\" cellpadding=\"3\">"),
                           S("<caption><font size=\"+1\">Costs</font></caption>"),
                           S("<thead>"),
                           S("<tr>"),
                           S("    <th align=\"center\">Net  amount</th>"),
                           S("</tr>"),
                           S("</thead>"),
                           S("<tbody>"),
                           RowOpen,
                           S("    <td align=\"right\"><font color=\"#FF0000\">-1&nbsp;234.5</font></td>"),
                           S("</tr>"),
                           S("</tbody>"),
                           S("</table>"),
                           S("<p><font size=\"-1\">Table in /data/a&amp;b.tlv</font></p>"),
                           S("</body>"),
                           S("</html>"),
                       }));
}

TEST_F(TableHtml, AnEmptyTitleNamesTheFile)
{
    Amounts(1);
    EXPECT_TRUE(qvTblBrw::TableHtmlLines(QStringLiteral("/x/R&D <1>.htm"), &table, Layout, QString())
                    .contains(S("<title>Tallivorne Table R&amp;D &lt;1&gt;.htm</title>")));
}

TEST_F(TableHtml, BlankRowsSeparateTheGroups)
{
    Amounts(11);
    Layout.SetShowTableBlankLines(true);
    Layout.SetTableLinesPerGroup(5);
    const QStringList body = Body();
    QStringList expected;
    // With 11 rows in groups of 5, separators follow rows 5 and 10. The last group has just one
    // row and gets none after it.
    for (int r = 1; r <= 11; ++r) {
        expected << RowOpen << S("    <td align=\"right\">%1</td>").arg(r) << S("</tr>");
        if (r == 5 || r == 10)
            expected << S("<tr>") << S("    <td>&nbsp;</td>") << S("</tr>");
    }
    EXPECT_EQ(body, expected);
}

TEST_F(TableHtml, NegativeColoursStayOutOfTheAnnotationsAndLineNumbers)
{
    Amounts(1);
    table.Editing().ShowAnnotationColumn(true);
    const int note = table.GetAnnotationColumn();
    grid.SetCells(1, 1, QStringLiteral("-5"));
    // Starts with a minus sign on purpose: the text looks negative, yet the cell must come out
    // without a background colour and with plain blanks.
    grid.SetCells(note, 1, QStringLiteral("-owed & due"));
    Layout.PrintNegNumHiliteColor = true;
    Layout.NegNumPrintHiliteColor = TColor::FromRGB(0x12, 0x34, 0x56);
    const QStringList body = Body();
    EXPECT_TRUE(body.contains(S("    <td align=\"right\" bgcolor=\"#123456\">-5</td>")));
    EXPECT_TRUE(body.contains(S("    <td align=\"left\">-owed &amp; due</td>")));
}

TEST_F(TableHtml, AFailedWriteIsReportedAndChangesNothing)
{
    Amounts(3);
    table.SetModified(false);
    TMessageBoxRecorder boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/t.htm"));
    EXPECT_FALSE(qvTblBrw::PrintTableToHtmlFile(path, &table, Layout, nullptr,
                                                [](const QString &text, const QString &caption) {
                                                    ShowMessageBox(text, caption);
                                                }));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith(QStringLiteral("The file ") + path));
    EXPECT_FALSE(table.Modified());
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("3"));

    const QString good = dir.filePath(QStringLiteral("t.htm"));
    // A null callback is enough here because this write succeeds; the count below shows that no
    // further box appeared.
    EXPECT_TRUE(qvTblBrw::PrintTableToHtmlFile(good, &table, Layout, nullptr, nullptr));
    EXPECT_TRUE(Contents(good).startsWith("<!DOCTYPE HTML"));
    EXPECT_EQ(boxes.Shown.size(), 1u);
}

TEST_F(TableHtml, AWriteTheDiskRefusesKeepsTheOldFileForAnyLength)
{
    // Added once, outside the fill function, because that function runs for each case on the same
    // table and would otherwise insert another column every time.
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
    TMessageBoxRecorder boxes;
    ExpectRefusedWritesKeepTheOldFile(
        [this](int rows) {
            // Rows are appended and not removed, so the last case, again with 400 rows, adds none
            // and just sets the same numbers once more.
            while (grid.RowCount() <= rows)
                table.Editing().AppendRow();
            for (int r = 1; r <= rows; ++r)
                grid.SetCells(1, r, QString::number(r));
        },
        [this](const QString &path) {
            return qvTblBrw::PrintTableToHtmlFile(path, &table, Layout, nullptr,
                                                  [](const QString &text, const QString &caption) {
                                                      ShowMessageBox(text, caption);
                                                  });
        },
        boxes.Shown);
}

} // namespace
