// The tape and the results table as tab-separated clipboard text: the
// columns the printer would print, the marker lines of a paper tape, the
// blank rows between groups of table rows, and fields that never split
// their line.
#include "TableFixture.h"
#include "TapePrintFixture.h"

#include "ClpBdLib.h"
#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "qvPrtClp.h"
#include "qvTblClp.h"

#include <ostream>

// Texts in failures as text, with tabs and line breaks shown.
static void PrintTo(const QString &text, std::ostream *os)
{
    // The replacements below edit a string in place, so they need a copy of the const argument.
    QString shown = text;
    // Each tab, return and line feed becomes a two-character escape, so a failing "+5.00\t " shows
    // where its fields end.
    shown.replace(u'\t', QStringLiteral("\\t")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

namespace {

const QString Tab = QStringLiteral("\t");

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// A fraction leader of "_": a locale whose thousands separator is a blank.
class TUnderscoreLeader {
public:
    // Both members are built before this body runs, so the entry characters are set while the
    // locale with the blank separator is already in place.
    TUnderscoreLeader() { qvGloCon::SetEntryCharacters(); }

private:
    // Static because it is called from a member's initializer, while the object is still being
    // built.
    static TLocaleSnapshot Snapshot()
    {
        TLocaleSnapshot s = TLocaleSnapshot::Standard();
        s.ThousandSeparator = u' ';
        return s;
    }
    // Declared before the locale, so it is built first and destroyed last; the locale guard ends
    // before this one does.
    qvGloCon::TScopedEntryCharacters m_chars;
    LocaleInfo::TScopedLocale m_locale{Snapshot()};
};

class TapeClipboard : public testing::Test, public TTapePrintSetup {
protected:
    // The entries column is looked up at each call, so its number is right even after Show has
    // placed another column on the tape.
    QStringList Lines() { return qvPrtClp::TapeClipboardLines(*Tape, Layout, Tape->Layout().EntriesColumn()); }
    void Print(std::initializer_list<TTapeColumn> kinds)
    {
        // The fields are refreshed before the new ones are added. Their order numbers count from 0
        // as the kinds are listed, so Print({Symbols, Entries}) gives symbols the first field
        // whatever the column order on the tape.
        Layout.RefreshPrintFields();
        int order = 0;
        for (TTapeColumn kind : kinds)
            Layout.AddPrintField(static_cast<quint8>(TapeColumnNumber(kind)), order++);
    }
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    void Show(TTapeColumn kind) { ASSERT_TRUE(Tape->Layout().PlaceColumnKind(kind, true)); }
    // ASSERT macros return without a value, so a function that returns int has to use EXPECT: a
    // kind that is not on the tape fails the test but does not stop it here.
    int Column(TTapeColumn kind)
    {
        int column = -1;
        EXPECT_TRUE(Tape->Layout().GetColumnOfKind(kind, column));
        return column;
    }
};

// Entries and symbols print, entries first: the marker goes in the first
// field.
TEST_F(TapeClipboard, MarkerLinesFollowTheLineCodes)
{
    // In lines of markers the field without the marker holds one blank. An empty cell on a tape
    // line stays empty instead, as in "\t[" for a group start without text.
    const QString blank = S(" \t ");
    const QString stars = S("**********\t ");
    const QString open = S("(----------\t ");
    const QString close = S("----------)\t ");
    struct Case {
        const char *name;
        std::vector<TTapeLine> lines;
        QStringList expected;
    };
    // An opening symbol puts a blank line and the open marker before its own line; a closing one
    // puts the close marker after it. Then come the stars: one line for "Z", two for "]", three
    // for "}", each set between blank lines. ">" and ")" add no stars, just one blank line.
    const std::vector<Case> cases = {
        {"entries and totals",
         {{" ", "+5.00"}, {"=", "="}, {"T", "5.00"}},
         {S("+5.00\t "), S("=\t="), S("5.00\tT")}},
        {"zero total",
         {{" ", "+5.00"}, {"Z", "5.00"}},
         {S("+5.00\t "), S("5.00\tZ"), blank, stars, blank}},
        {"group-total range",
         {{"[", ""}, {" ", "+1.00"}, {"]", "1.00"}},
         {blank, open, S("\t["), S("+1.00\t "), S("1.00\t]"), close, blank, stars, stars, blank}},
        {"grand-total range",
         {{"{", ""}, {" ", "+1.00"}, {"}", "1.00"}},
         {blank, open, S("\t{"), S("+1.00\t "), S("1.00\t}"), close, blank, stars, stars, stars, blank}},
        {"line group",
         {{"<", "avg"}, {" ", "+1.00"}, {">", "1.00"}},
         {blank, open, S("avg\t<"), S("+1.00\t "), S("1.00\t>"), close, blank}},
        {"embedded series",
         {{"(", "("}, {" ", "+2.00"}, {")", "2.00"}},
         {blank, open, S("(\t("), S("+2.00\t "), S("2.00\t)"), close, blank}},
    };
    for (const Case &c : cases) {
        // The cases share one fixture. The comparison is of the whole list, so rows left from the
        // case before would fail it.
        Build(c.lines);
        // The symbols column has no heading text, so its field in the heading line is a blank.
        QStringList expected{S("Entries\t ")};
        expected << c.expected;
        EXPECT_EQ(Lines(), expected) << c.name;
    }
}

// With symbols in the first field the marker must move to the second, which shows that it follows
// the entries column and not the field number.
TEST_F(TapeClipboard, TheMarkerStandsInTheEntriesField)
{
    Show(TTapeColumn::Annotations);
    Print({TTapeColumn::Symbols, TTapeColumn::Entries, TTapeColumn::Annotations});
    Build({{" ", "+1.00"}, {"(", "("}, {" ", "+2.00"}, {")", "2.00"}, {"T", "3.00"}});
    // Row 0 holds the headings, so row 1 is the first tape line, "+1.00".
    Tape.Grid.SetCells(Column(TTapeColumn::Annotations), 1, QStringLiteral("rent"));
    EXPECT_EQ(Lines(), (QStringList{
                           S(" \tEntries\tAnnotations"),
                           S(" \t+1.00\trent"),
                           S(" \t \t "),
                           S(" \t(----------\t "),
                           S("(\t(\t"),
                           S(" \t+2.00\t"),
                           S(")\t2.00\t"),
                           S(" \t----------)\t "),
                           S(" \t \t "),
                           S("T\t3.00\t"),
                       }));
}

// Entries are not among the printed fields here, so the stars fall back to field one, the
// annotations, although the "Z" stands in field two.
TEST_F(TapeClipboard, WithoutTheEntriesColumnTheMarkerTakesTheFirstField)
{
    Show(TTapeColumn::Annotations);
    Print({TTapeColumn::Annotations, TTapeColumn::Symbols});
    Build({{" ", "+1.00"}, {"Z", "1.00"}});
    EXPECT_EQ(Lines(), (QStringList{S("Annotations\t "), S("\t "), S("\tZ"), S(" \t "), S("**********\t "),
                                    S(" \t ")}));
}

// The grid holds "5.00" twice in row 2, yet the line comes out as " \t ". The second " \t "
// expected is the blank line above the stars. With the symbol printed, the same total keeps its
// amount: "5.00\tZ".
TEST_F(TapeClipboard, AZeroTotalWithoutItsSymbolIsBlankInEntriesAndRunningTotal)
{
    Show(TTapeColumn::RunningTotal);
    Print({TTapeColumn::Entries, TTapeColumn::RunningTotal});
    Build({{" ", "+5.00"}, {"Z", "5.00"}});
    const int running = Column(TTapeColumn::RunningTotal);
    Tape.Grid.SetCells(running, 1, QStringLiteral("5.00"));
    Tape.Grid.SetCells(running, 2, QStringLiteral("5.00"));
    EXPECT_EQ(Lines(), (QStringList{S("Entries\tRunning Total"), S("+5.00\t5.00"), S(" \t "), S(" \t "),
                                    S("**********\t "), S(" \t ")}));
}

// A tape built from no lines still has row 1 for typing the next entry; "+12" typed there must not
// appear in the export.
TEST_F(TapeClipboard, TheEntryLineIsNeverExported)
{
    Build({});
    EXPECT_EQ(Lines(), QStringList{S("Entries\t ")});
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 1, QStringLiteral("+12"));
    EXPECT_EQ(Lines(), QStringList{S("Entries\t ")});

    // Without headings nothing is left to export. Copying must then leave the clipboard's earlier
    // text alone, not replace it with an empty one.
    Layout.SetShowColumnHeadings(false);
    EXPECT_TRUE(Lines().isEmpty());
    ClpBdLib::THandOverClipboard clipboard;
    ClpBdLib::TScopedClipboard scoped(clipboard);
    clipboard.SetText(QStringLiteral("kept"));
    qvPrtClp::CopyTapeToClipboard(*Tape, Layout, Tape->Layout().EntriesColumn());
    EXPECT_EQ(clipboard.Text(), QStringLiteral("kept"));
}

// The last line gets its line end too: three lines, three times "\r\n".
TEST_F(TapeClipboard, LinesGoOnTheClipboardEndedByCrLf)
{
    Build({{" ", "+5.00"}, {"T", "5.00"}});
    ClpBdLib::THandOverClipboard clipboard;
    ClpBdLib::TScopedClipboard scoped(clipboard);
    qvPrtClp::CopyTapeToClipboard(*Tape, Layout, Tape->Layout().EntriesColumn());
    EXPECT_EQ(clipboard.Text(), S("Entries\t \r\n+5.00\t \r\n5.00\tT\r\n"));
}

// "\r\n" counts as one break and gives one blank, so "May\r\nJune" becomes "May June" with no
// double blank.
TEST_F(TapeClipboard, TabsAndLineBreaksInACellBecomeBlanks)
{
    Show(TTapeColumn::Annotations);
    Print({TTapeColumn::Entries, TTapeColumn::Annotations});
    Build({{" ", "+5.00"}});
    Tape.Grid.SetCells(Column(TTapeColumn::Annotations), 1, S("rent\tMay\r\nJune\nJuly\rend"));
    EXPECT_EQ(Lines(), (QStringList{S("Entries\tAnnotations"), S("+5.00\trent May June July end")}));
}

// The leader must be set before Build, since the entry "+1_1/2" is written with it, and must last
// until the lines are made.
TEST_F(TapeClipboard, AnUnderscoreFractionLeaderIsWrittenAsABlank)
{
    TUnderscoreLeader leader;
    // Checks that the locale took effect; with another leader the conversion would not be tested.
    ASSERT_EQ(TCalculator::FractionSeparator(), u'_');
    Show(TTapeColumn::Annotations);
    Print({TTapeColumn::Entries, TTapeColumn::Annotations});
    Build({{" ", "+1_1/2"}});
    Tape.Grid.SetCells(Column(TTapeColumn::Annotations), 1, S("a_b"));
    // The annotation keeps its "_" because it is free text, not a number. value(1) gives an empty
    // string if the line is missing, so the test fails and does not crash.
    EXPECT_EQ(Lines().value(1), S("+1 1/2\ta_b"));
}

// The "Z" makes the export add marker lines; these must go into the text alone and not into the
// grid.
TEST_F(TapeClipboard, ExportingChangesNothingInTheDocument)
{
    Show(TTapeColumn::RunningTotal);
    Build({{" ", "+5.00"}, {"Z", "5.00"}});
    // Building the tape may mark it as changed, so the flag is cleared first and then speaks for
    // the export alone.
    Tape->SetModified(false);
    // Reads the whole grid, printed columns or not, to catch a change anywhere.
    const auto cells = [this] {
        QStringList all;
        for (int r = 0; r < Tape.Grid.RowCount(); ++r)
            for (int c = 0; c < Tape.Grid.ColCount(); ++c)
                all << Tape.Grid.Cells(c, r);
        return all;
    };
    const QStringList before = cells();
    ClpBdLib::THandOverClipboard clipboard;
    ClpBdLib::TScopedClipboard scoped(clipboard);
    qvPrtClp::CopyTapeToClipboard(*Tape, Layout, Tape->Layout().EntriesColumn());
    EXPECT_EQ(cells(), before);
    EXPECT_FALSE(Tape->IsModified());
    // No field was chosen with Print, so the export has to work out its own columns without
    // storing them in the layout.
    EXPECT_TRUE(Layout.IsPrintFieldSelectionEmpty());
}

// ---------------------------------------------------------------------------
// The results table

class TableClipboard : public TableFixture {
protected:
    // Blank lines between groups are off by default here, so the expected lines hold just headings
    // and data; the test of the groups turns them on.
    TableClipboard() { Layout.SetShowTableBlankLines(false); }
    QStringList Lines() { return qvTblClp::TableClipboardLines(&table, Layout); }
    // One data column "Amount" with the rows 1 to n holding "1" to "n".
    void Amounts(int rows)
    {
        ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
        while (grid.RowCount() <= rows)
            table.Editing().AppendRow();
        // Row 0 is the heading row, so the loop above goes on until there is one row more than
        // amounts: 4 grid rows for 3 amounts.
        for (int r = 1; r <= rows; ++r)
            grid.SetCells(1, r, QString::number(r));
    }

    // Declared before the layout, which is given its address.
    TStMediator Document;
    TTapePageLayout Layout{&Document};
};

TEST_F(TableClipboard, BlankRowsSeparateTheGroupsButNeverEndTheTable)
{
    struct Case {
        int rows;
        int perGroup;
        std::vector<int> blankAfter;
    };
    // A blank row follows each full group that has a row after it. 12 rows by 5 break after 5 and
    // 10; 10 rows by 5 break after 5 alone, as a break after 10 would end the table; 11 rows break
    // after 10 again because row 11 follows.
    for (const Case &c : std::vector<Case>{{12, 5, {5, 10}}, {10, 5, {5}}, {11, 5, {5, 10}}, {4, 5, {}}, {3, 1, {1, 2}}}) {
        // A new table for each case, since the loop below can add rows but not take them away.
        TTableHarness h;
        ASSERT_TRUE(h.table.Editing().AddColumn(TTableHarness::IdOf(1), 1, QStringLiteral("Amount")));
        while (h.grid.RowCount() <= c.rows)
            h.table.Editing().AppendRow();
        for (int r = 1; r <= c.rows; ++r)
            h.grid.SetCells(1, r, QString::number(r));
        Layout.SetShowTableBlankLines(true);
        Layout.SetTableLinesPerGroup(c.perGroup);
        QStringList expected{QStringLiteral("Amount")};
        for (int r = 1; r <= c.rows; ++r) {
            expected << QString::number(r);
            if (std::find(c.blankAfter.begin(), c.blankAfter.end(), r) != c.blankAfter.end())
                expected << QStringLiteral(" ");
        }
        EXPECT_EQ(qvTblClp::TableClipboardLines(&h.table, Layout), expected) << c.rows << " rows";
    }
}

// An empty table cell is exported as one blank, unlike an empty annotation on a tape line, which
// stays empty.
TEST_F(TableClipboard, EmptyCellsAreOneBlankAndHeadingsAreTrimmed)
{
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("  Amount  ")));
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(2), 2, QStringLiteral("Tax")));
    table.Editing().ShowAnnotationColumn(true);
    while (grid.RowCount() <= 2)
        table.Editing().AppendRow();
    // The annotation column's place is chosen by the table, so the test asks for it.
    const int note = table.GetAnnotationColumn();
    ASSERT_GT(note, 0);
    grid.SetCells(1, 1, QStringLiteral("12.50"));
    grid.SetCells(2, 2, QStringLiteral(" 3 "));
    grid.SetCells(note, 1, S("rent\tMay\r\nJune\nend"));
    const QStringList lines = Lines();
    // These sizes must hold before the lines and fields are indexed below.
    ASSERT_EQ(lines.size(), 3);
    const QStringList heading = lines[0].split(Tab);
    const QStringList row1 = lines[1].split(Tab);
    const QStringList row2 = lines[2].split(Tab);
    ASSERT_EQ(heading.size(), 3);
    ASSERT_EQ(row1.size(), 3);
    ASSERT_EQ(row2.size(), 3);
    // indexOf wants the whole string, so "Amount" is found only if the blanks around the heading
    // are gone.
    const int a = heading.indexOf(QStringLiteral("Amount"));
    const int t = heading.indexOf(QStringLiteral("Tax"));
    ASSERT_GE(a, 0);
    ASSERT_GE(t, 0);
    // The three indexes 0, 1 and 2 add up to 3, so the column left over is 3 - a - t: with Amount
    // at 0 and Tax at 1 the annotations are at 2.
    const int n = 3 - a - t;
    EXPECT_EQ(row1[a], QStringLiteral("12.50"));
    EXPECT_EQ(row1[t], QStringLiteral(" "));
    EXPECT_EQ(row1[n], QStringLiteral("rent May June end"));
    EXPECT_EQ(row2[a], QStringLiteral(" "));
    EXPECT_EQ(row2[t], QStringLiteral(" 3 ")); // cells are not otherwise trimmed
    EXPECT_EQ(row2[n], QStringLiteral(" "));
}

TEST_F(TableClipboard, WithoutHeadingsOrTableNothingButRows)
{
    Amounts(2);
    Layout.SetShowTableColumnHeadings(false);
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // A null table is allowed and gives no lines; copying it, below, leaves the clipboard's text
    // as it was.
    EXPECT_TRUE(qvTblClp::TableClipboardLines(nullptr, Layout).isEmpty());

    ClpBdLib::THandOverClipboard clipboard;
    ClpBdLib::TScopedClipboard scoped(clipboard);
    clipboard.SetText(QStringLiteral("kept"));
    qvTblClp::CopyTableToClipboard(nullptr, Layout);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("kept"));
    qvTblClp::CopyTableToClipboard(&table, Layout);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1\r\n2\r\n"));
}

TEST_F(TableClipboard, AnUnderscoreLeaderIsABlankOutsideTheAnnotations)
{
    TUnderscoreLeader leader;
    ASSERT_TRUE(table.Editing().AddColumn(IdOf(1), 1, QStringLiteral("Amount")));
    table.Editing().ShowAnnotationColumn(true);
    while (grid.RowCount() <= 1)
        table.Editing().AppendRow();
    grid.SetCells(1, 1, QStringLiteral("1_1/2"));
    grid.SetCells(table.GetAnnotationColumn(), 1, QStringLiteral("a_b"));
    // The test looks for the fields anywhere in the row, so it does not depend on where the
    // annotation column stands.
    const QStringList row = Lines().value(1).split(Tab);
    EXPECT_TRUE(row.contains(QStringLiteral("1 1/2")));
    EXPECT_TRUE(row.contains(QStringLiteral("a_b")));
}

TEST_F(TableClipboard, ExportingChangesNothingInTheTable)
{
    Amounts(3);
    table.SetModified(false);
    // The heading row and the three amounts, taken before the copy to compare afterwards.
    const QStringList before = Row(0) + Row(1) + Row(2) + Row(3);
    ClpBdLib::THandOverClipboard clipboard;
    ClpBdLib::TScopedClipboard scoped(clipboard);
    qvTblClp::CopyTableToClipboard(&table, Layout);
    EXPECT_EQ(Row(0) + Row(1) + Row(2) + Row(3), before);
    EXPECT_FALSE(table.Modified());
}

} // namespace
