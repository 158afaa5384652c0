// What the tape's grid paints (colours and font style by number state,
// line kind and column), the tape's scheme and font, the column width reset
// and the refresh after a tape was loaded.
#include "TapeFixture.h"

#include "ColorLib.h"
#include "qvMsgSto.h"

namespace {

// The scheme is written with TColor values but the tape's paint calls answer in QColor, so the
// expected colours are kept as QColor and split into red, green and blue when the scheme is built.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Olive(128, 128, 0);

// A scheme with negative numbers in red, totals in blue and a heading line
// in olive.
TTapeColorScheme MarkedScheme()
{
    TTapeColorScheme scheme;
    // Reads the element first and writes it back whole, so whatever is not set here keeps its
    // default. A default-constructed QColor is invalid and means that this side of the element
    // stays as it is.
    const auto set = [&scheme](int id, const QColor &text, const QColor &background) {
        TTapeColorElementParams params;
        scheme.GetElement(id, params);
        if (text.isValid()) {
            params.TextColor = TColor::FromRGB(text.red(), text.green(), text.blue());
            params.TextMode = QLatin1Char('s');
        }
        if (background.isValid()) {
            params.BackgroundColor = TColor::FromRGB(background.red(), background.green(), background.blue());
            params.BackgroundMode = QLatin1Char('s');
        }
        scheme.SetElement(params);
    };
    set(TapeColorElement::NegativeNumbers, Red, QColor());
    set(TapeColorElement::TotalNumbers, Blue, QColor());
    set(TapeColorElement::HeadingLine, QColor(), Olive);
    return scheme;
}

// The window messages the tape posts, in order.
void RecordPosted(TTestTape &tape, std::vector<int> &posted)
{
    // The handler holds the caller's vector by reference, so a test can clear it halfway and then
    // see only the messages that follow.
    tape.Mediator.AddTyped<TOsMsgVariables, TMedParam>(
        QStringLiteral("FileObj_PostMainFormWindowsMsg"),
        [&posted](const TOsMsgVariables *in, TMedParam *) { posted.push_back(in->Message); });
}

void BuildTotals(TTestTape &tape)
{
    // Row 0 of the grid is the heading, so the first line here is row 1. The first series gives 5
    // - 8 = -3, a negative total, and the second gives 4, a positive one.
    tape.Build({
        {" ", "+5.00"},       // 1
        {" ", "-8.00"},       // 2
        {"=", TapeRule},      // 3
        {"T", "-3.00"},       // 4
        {"Z", "0.00"},        // 5
        {" ", "+4.00"},       // 6
        {"=", TapeRule},      // 7
        {"T", "4.00"},        // 8
        {" ", ""},            // 9
    });
}

} // namespace

TEST(TapeAppearance, CellsTakeTheColourOfTheirNumberAndLine)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    BuildTotals(tape);
    calc.SetColorScheme(MarkedScheme());
    const int entries = calc.Layout().EntriesColumn();
    const int symbols = calc.Layout().SymbolsColumn();
    // The colour goes in invalid, so a cell for which the tape sets no colour cannot match an
    // expected one by chance.
    const auto text = [&](int col, int row) {
        QColor color;
        calc.GetCellFontColor(tape.Grid, col, row, tape.Grid.CellDrawState(col, row), color);
        return color;
    };
    const auto background = [&](int col, int row) {
        QColor color;
        calc.GetCellColor(tape.Grid, col, row, tape.Grid.CellDrawState(col, row), color);
        return color;
    };
    const QColor black = ColorLib::ToQColor(clWindowText);
    struct TCase {
        int row;
        QColor entries;
    };
    // Row 1 is a positive entry and keeps the window text colour. Row 4 is a total and negative at
    // once, and there the red of negative numbers wins over the blue of totals. Row 8 is a
    // positive total and turns blue.
    for (const TCase t : {TCase{1, black}, TCase{2, Red}, TCase{4, Red}, TCase{8, Blue}})
        EXPECT_EQ(text(entries, t.row), t.entries) << t.row;
    EXPECT_EQ(text(symbols, 4), black) << "only the number is coloured";
    // Heading cells take the heading line's colours in every column.
    EXPECT_EQ(background(entries, 0), Olive);
    EXPECT_EQ(background(symbols, 0), Olive);
    EXPECT_EQ(background(entries, 5), ColorLib::ToQColor(clSilver)) << "a zero total line";
    // The grid and its editor take the plain and the focus colours.
    EXPECT_EQ(tape.Grid.Color(), ColorLib::ToQColor(clWindow));
    EXPECT_EQ(tape.Grid.EditorColor(), ColorLib::ToQColor(clAqua));
}

TEST(TapeAppearance, OnlyTheEntriesOfFinalTotalLinesAreBold)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    BuildTotals(tape);
    const auto style = [&](int col, int row) {
        // Starts from italic rather than from no style, so a call that leaves the style alone can
        // be told from one that clears it.
        TFontStyles s = fsItalic;
        calc.GetCellFontStyle(tape.Grid, col, row, tape.Grid.CellDrawState(col, row), s);
        return s;
    };
    const int entries = calc.Layout().EntriesColumn();
    calc.SetBoldEntries(0);
    // With bold switched off even the total rows 4 and 8 must hand back the style they were given.
    // Row 0, the heading, is part of the loop.
    for (int row = 0; row <= 9; ++row)
        EXPECT_EQ(style(entries, row), fsItalic) << row;
    calc.SetBoldEntries(fsBold);
    EXPECT_EQ(calc.TapeSettings().GetTotalLineFontStyle(), fsBold);
    for (int row = 0; row <= 9; ++row) {
        // Only the "T" lines count as final totals. The zero total in row 5 closes a series too,
        // but stays plain.
        const bool finalTotal = row == 4 || row == 8;
        EXPECT_EQ((style(entries, row) & fsBold) != 0, finalTotal) << row;
    }
    EXPECT_EQ(style(calc.Layout().SymbolsColumn(), 4), fsItalic);
}

TEST(TapeAppearance, BoldTotalsWidenTheEntriesColumn)
{
    TTestTape tape(std::make_shared<TFixedTextMetrics>(10, 13, 12));
    TCalculator &calc = *tape;
    tape.Build({{" ", "+1234567890.00"}, {"=", TapeRule}, {"T", "1234567890.00"}, {" ", ""}});
    // 150 is enough for plain text but not for bold: the 14 characters of the entry need 14 * 10 +
    // 5 = 145, while the 13 characters of the bold total need 13 * 12 + 5 = 161. The column
    // therefore has to grow when bold is switched on.
    tape.Grid.SetColWidths(calc.Layout().EntriesColumn(), 150);
    calc.SetBoldEntries(fsBold);
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().EntriesColumn()), 13 * 12 + 5);
}

TEST(TapeAppearance, WidthResetFitsEntriesToTheirWidestText)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    std::vector<int> posted;
    RecordPosted(tape, posted);
    tape.Build({{" ", "+5.00"}, {" ", "+12.00"}, {" ", ""}});
    calc.Layout().PlaceColumnKind(TTapeColumn::Links, true);
    // One column starts too wide and the other at an arbitrary 20, so the reset has to change a
    // width that is too large instead of only widening columns.
    tape.Grid.SetColWidths(calc.Layout().EntriesColumn(), 300);
    tape.Grid.SetColWidths(calc.Layout().LinksColumn(), 20);
    calc.Layout().FitColumnWidths();
    // The heading has 7 characters, 7 * 10 + 5 = 75, and beats "+12.00" with 6 characters and 65.
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().EntriesColumn()), 75) << "\"Entries\" is the widest text";
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().LinksColumn()), calc.Layout().LinksColumnWidth());
    EXPECT_EQ(posted.back(), qvCalObj::UM_FitWidth);

    // Dropped so that the checks below see only what setting a single width posts: nothing for
    // column 99, and exactly one message for a column that exists.
    posted.clear();
    calc.Layout().SetColumnWidthKeepingSelection(99, 40);
    EXPECT_TRUE(posted.empty()) << "a column outside the grid";
    calc.Layout().SetColumnWidthKeepingSelection(calc.Layout().SymbolsColumn(), 40);
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().SymbolsColumn()), 40);
    EXPECT_EQ(posted, std::vector<int>{qvCalObj::UM_FitWidth});
}

TEST(TapeAppearance, MissingAngleUnitsAreFilledUpToTheFirstClosingLineThatHasThem)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    tape.Build({
        {" ", "+5.00"},          // 1
        {"=", TapeRule},         // 2
        {"T", "5.00"},           // 3
        {"Z", "0.00"},           // 4: gets D
        {"(", "+", "STYP=e"},    // 5
        {" ", "+1", "STYP=e"},   // 6
        {")", "", "STYP=e"},     // 7: gets D
        {" ", "+1.00"},          // 8
        {"Z", "0.00", "TU=R"},   // 9: has R, the walk stops
        {" ", "+2.00"},          // 10
        {"Z", "0.00"},           // 11: left alone
        {" ", ""},               // 12
    });
    // Works from the top down over the closing lines, here "Z" and ")". Rows 4 and 7 have no units
    // and get the default D, row 9 ends the walk with its own R untouched, and row 11 below it is
    // never reached.
    calc.FillMissingTrigUnits();
    for (const auto &[row, units] : std::vector<std::pair<int, QString>>{{4, "D"}, {7, "D"}, {9, "R"}, {11, ""}})
        EXPECT_EQ(calc.Rows().GetRowParam(RowParam::TrigUnits, row), units) << row;
    // The "T" line belongs to a closed series as well, but the units are kept on its end line, so
    // row 3 gets none.
    EXPECT_EQ(calc.Rows().GetRowParam(RowParam::TrigUnits, 3), QString());
}

TEST(TapeAppearance, TheRefreshAfterLoadingRebuildsWhatTheGridShows)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    std::vector<int> posted;
    RecordPosted(tape, posted);
    int lineCounts = 0;
    QStringList results;
    calc.Hooks().OnLineCountChanged = [&lineCounts](TCalculator &) { ++lineCounts; };
    calc.Hooks().OnSeriesResult = [&results](TCalculator &, const QString &text) { results << text; };
    calc.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true);
    // The total 1.00 is wrong on purpose, since 5 + 3 = 8. Reading 8.00 afterwards proves that the
    // refresh recalculates instead of trusting the loaded text.
    tape.Build({{" ", "+5.00"}, {" ", "+3.00"}, {"=", TapeRule}, {"T", "1.00"}, {"Z", "0.00"}, {" ", ""}});
    // Any row but the last would do. The refresh marks an entry as pending when the focus is not
    // on the last line, which is row 6 here.
    tape.Grid.SetRow(1);
    calc.RefreshTape();
    EXPECT_EQ(calc.Rows().GetEntryText(4), QStringLiteral("8.00")) << "recalculated";
    int line = -1;
    // Fills in the column index and has to succeed, because the next check reads a cell with it.
    ASSERT_TRUE(calc.Layout().GetColumnOfKind(TTapeColumn::LineNumbers, line));
    EXPECT_EQ(tape.Grid.Cells(line, 6), QStringLiteral("6"));
    EXPECT_EQ(calc.Rows().GetRowParam(RowParam::TrigUnits, 5), QStringLiteral("D"));
    EXPECT_TRUE(calc.Typing().IsPendingEntry()) << "the focus is not on the last line";
    // The counter was not reset after the tape was built, so building and refreshing together may
    // give one notice only.
    EXPECT_EQ(lineCounts, 1);
    EXPECT_EQ(results.back(), QStringLiteral("8.00"));
    EXPECT_EQ(posted.back(), qvCalObj::UM_FitWidth);
    EXPECT_NE(calc.CurrentSeries(), nullptr);
}
