// The tape's row model: construction, row properties, cells, deleting rows
// and the column kinds.
#include "TapeFixture.h"

#include "SGridLib.h"
#include "qvGloCon.h"

namespace {

// Hands back the character it is given as a one-character string, whatever it is. Both sides of
// the sign comparison in OperatorOnlyNegativeAndSign go through it, so they are compared as
// QString values.
QString MinusOrPlus(QChar c)
{
    return QString(c);
}

} // namespace

// --- Construction -----------------------------------------------------------------

TEST(TapeConstruction, NewTapeHasOneBlankLineAndTwoColumns)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    // Row 0 of the grid is the heading and data starts at row 1, so one tape line means two grid
    // rows. The same offset makes a line's number equal its grid row throughout these tests.
    EXPECT_EQ(tape.Grid.RowCount(), 2);
    EXPECT_EQ(tape.Grid.ColCount(), 2);
    EXPECT_EQ(tape.Grid.FixedRows(), 1);
    EXPECT_EQ(tape.Grid.FixedCols(), 0);
    EXPECT_EQ(calc.Rows().LineCount(), 1);
    EXPECT_EQ(calc.Rows().FirstDataRow(), 1);
    EXPECT_EQ(calc.Rows().GetLineCode(1), QStringLiteral(" "));
    EXPECT_EQ(calc.Rows().GetEntryText(1), QString());
    EXPECT_EQ(calc.Rows().GetRowParams(1), QString());
    EXPECT_TRUE(calc.Rows().IsTapeEmpty());
    EXPECT_EQ(calc.Layout().EntriesColumn(), 0);
    EXPECT_EQ(calc.Layout().SymbolsColumn(), 1);
    // Only the end of the heading is compared, so text placed in front of the word in that cell
    // does not matter here.
    EXPECT_TRUE(tape.Grid.Cells(0, 0).endsWith(QStringLiteral("Entries")));
    // Walks the enum by number: kinds 0 and 1 are shown on a new tape, and kinds 2 to 8 must all
    // report hidden.
    for (int kind = 0; kind < 9; ++kind)
        EXPECT_EQ(calc.Layout().IsColumnKindShown(static_cast<TTapeColumn>(kind)), kind <= 1) << kind;
    EXPECT_EQ(calc.TapeLetter(), QChar(u' '));
    EXPECT_FALSE(calc.IsModified());
    EXPECT_EQ(calc.FunctionList(), nullptr);
}

// Each stored width is a character count times 10 plus 5. The Entries sample has 14 characters, so
// 14 * 10 + 5 = 145. Where heading and sample differ, the wider one decides: "Running Total" would
// give 135, so the 145 of the number sample stands.
TEST(TapeConstruction, StoredWidthsComeFromTheFont)
{
    // 10 pixels a character: the larger of heading and sample, plus 5.
    TTestTape tape;
    TCalculator &calc = *tape;
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::Entries), 145); // "+12,345,678.00"
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::Symbols), 25); // "ZZ"
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::LineNumbers), 45); // "Line"
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::RunningTotal), 145); // "Running Total" is 13
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::TableColumns), 75); // "Columns"
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::Annotations), 155); // 15 digits
    // The sample text has 19 characters, hence 19 * 10 + 5 = 195. LinksTextGrowsItsRow relies on
    // this width for its line breaks.
    EXPECT_EQ(calc.Layout().LinksColumnWidth(), 195); // "Used at line M999-,"
    // The narrow column is measured by no text: it is as wide as a default row is high, which
    // makes its cells square.
    EXPECT_EQ(calc.Layout().StoredColumnWidth(TTapeColumn::NarrowAnnotation), tape.Grid.DefaultRowHeight());
    EXPECT_EQ(tape.Grid.ColWidths(0), 145);
    EXPECT_EQ(tape.Grid.ColWidths(1), 25);
    // The blanks at both ends are dropped and the widest line counts, here "Columns" with 7 * 10 =
    // 70. The 5 extra pixels of a stored width are not part of this result.
    EXPECT_EQ(calc.Layout().MeasureHeadingWidth(QStringLiteral("  Table\r\nColumns  ")), 70);
}

// The calculator asks the mediator for its startup values. With no handler that supplies them it
// falls back to 2 decimals and degrees code "D"; with handlers, the answers are checked before
// they become the tape's defaults.
TEST(TapeConstruction, StartupSettingsFromTheDocumentWithFallbacks)
{
    {
        TTestTape tape;
        EXPECT_EQ(tape->StartupDecimalPlaces(), 2);
        EXPECT_EQ(tape->StartupTrigUnits(), QChar(u'D'));
        EXPECT_EQ(tape->TapeSettings().GetDefaultDecimalPlaces(), 2);
        EXPECT_EQ(tape->TapeSettings().GetDefaultTrigUnits(), QChar(u'D'));
        EXPECT_EQ(tape->TapeSettings().GetDefaultTotalType(), QStringLiteral("DE"));
    }
    struct TCase {
        int startup;
        int expected;
    };
    // Decimals are held to 0 through 15, so -3 becomes 0 and 16 becomes 15. The value 99 is a
    // special case that passes through unchanged; a plain clamp would turn it into 15.
    for (const TCase c : {TCase{5, 5}, TCase{-3, 0}, TCase{16, 15}, TCase{99, 99}}) {
        auto metrics = std::make_shared<TFixedTextMetrics>();
        TZor_ExtStringGrid grid(metrics);
        TStMediator mediator;
        // The handler captures c by reference. That holds because the mediator and the calculator
        // both end with the loop pass that owns c.
        mediator.AddTyped<TMedParam, TMedInteger>(QStringLiteral("FileObj_GetStartupDecimalPlaces"),
                                                  [&](const TMedParam *, TMedInteger *out) { out->Value = c.startup; });
        mediator.AddTyped<TMedParam, TMedChar>(QStringLiteral("FileObj_GetDefaultTrigUnits"),
                                               [](const TMedParam *, TMedChar *out) { out->Value = u'R'; });
        // Declared after the grid and the mediator, so it is destroyed before them. It works on
        // both by reference or pointer, and its destructor still clears objects in the grid.
        TCalculator calc(grid, &mediator);
        EXPECT_EQ(calc.TapeSettings().GetDefaultDecimalPlaces(), c.expected) << c.startup;
        // The startup value is reported as the mediator gave it; the limits apply to the tape
        // setting alone. For -3 the two therefore differ: -3 here, 0 in TapeSettings().
        EXPECT_EQ(calc.StartupDecimalPlaces(), c.startup);
        EXPECT_EQ(calc.TapeSettings().GetDefaultTrigUnits(), QChar(u'R'));
    }
    {
        // Units other than "D" and "R" are not taken.
        TZor_ExtStringGrid grid(std::make_shared<TFixedTextMetrics>());
        TStMediator mediator;
        mediator.AddTyped<TMedParam, TMedChar>(QStringLiteral("FileObj_GetDefaultTrigUnits"),
                                               [](const TMedParam *, TMedChar *out) { out->Value = u'X'; });
        TCalculator calc(grid, &mediator);
        EXPECT_EQ(calc.TapeSettings().GetDefaultTrigUnits(), QChar(u'D'));
    }
}

// A null mediator is a supported state: the startup decimals use the fallback of 2, a new link
// number comes back empty, and posting a message simply does nothing.
TEST(TapeConstruction, WorksWithoutAMediator)
{
    TZor_ExtStringGrid grid(std::make_shared<TFixedTextMetrics>());
    TCalculator calc(grid, nullptr);
    EXPECT_EQ(calc.StartupDecimalPlaces(), 2);
    EXPECT_EQ(calc.InfoLists().GetNewLinkNumber(), QString());
    calc.PostFitWidthMessage(); // nothing to post to
    EXPECT_TRUE(calc.Rows().IsTapeEmpty());
}

// The grid is owned by the caller and outlives the calculator, while the row property objects
// hanging on its cells belong to the tape. The inner scope ends the calculator first, so the grid
// can be examined afterwards.
TEST(TapeConstruction, DestroyingTheTapeFreesRowPropertiesButKeepsTheGrid)
{
    TZor_ExtStringGrid grid(std::make_shared<TFixedTextMetrics>());
    {
        TCalculator calc(grid, nullptr);
        calc.Rows().SetRowParams(QStringLiteral("STYP=e"), 1);
        calc.Rows().SetCellText(calc.Layout().EntriesColumn(), 1, QStringLiteral("5"));
        // Properties are stored as an object on the cell in the Entries column, which is column 0
        // here. This check makes sure there is something to free before the scope closes.
        ASSERT_NE(grid.Objects(0, 1), nullptr);
    }
    EXPECT_EQ(grid.Objects(0, 1), nullptr);
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("5"));
}

// --- Rows ----------------------------------------------------------------------------

TEST(TapeRows, LineNumbersAndValidRows)
{
    TTestTape tape;
    // Each entry gives a line code, the entry text and, where present, the property text. The
    // first one lands in grid row 1.
    tape.Build({{" ", "5"}, {" ", "3"}, {" ", ""}});
    TCalculator &calc = *tape;
    EXPECT_EQ(calc.Rows().LineCount(), 3);
    EXPECT_EQ(calc.Rows().LastRow(), 3);
    EXPECT_EQ(calc.Rows().LineNumberOfRow(2), 2);
    EXPECT_EQ(calc.Rows().RowOfLineNumber(3), 3);
    // The heading counts as a valid row, so IsValidRow alone does not tell that a row holds a tape
    // line.
    EXPECT_TRUE(calc.Rows().IsValidRow(0));
    EXPECT_TRUE(calc.Rows().IsValidRow(3));
    EXPECT_FALSE(calc.Rows().IsValidRow(4));
    EXPECT_FALSE(calc.Rows().IsValidRow(-1));
    EXPECT_TRUE(calc.Rows().IsValidColumn(1));
    EXPECT_FALSE(calc.Rows().IsValidColumn(2));
    EXPECT_FALSE(calc.Rows().IsTapeEmpty());
    // A second Build replaces the earlier lines. An entry made of blanks alone still leaves the
    // tape empty.
    tape.Build({{" ", "   "}});
    EXPECT_TRUE(calc.Rows().IsTapeEmpty());
}

// The SDP values 1 to 4 label the rows, so a property that ended up on the wrong row would show at
// once. Rows 1 and 4 also get their own heights, one before the deleted range and one behind it.
TEST(TapeRows, DeleteRowsKeepsHeightsAndPropertiesOfTheOtherRows)
{
    TTestTape tape;
    tape.Build({{" ", "1", "SDP=1"}, {" ", "2", "SDP=2"}, {" ", "3", "SDP=3"}, {" ", "4", "SDP=4"}, {" ", ""}});
    TCalculator &calc = *tape;
    tape.Grid.SetRowHeights(4, 40);
    tape.Grid.SetRowHeights(1, 30);
    int lineCountEvents = 0;
    // Counts the notifications and checks that the hook receives the calculator that changed.
    calc.Hooks().OnLineCountChanged = [&](TCalculator &sender) {
        EXPECT_EQ(&sender, &calc);
        ++lineCountEvents;
    };
    // The first argument is the count and the second the starting row: two rows from row 2 on.
    // Rows 2 and 3 go, so the old row 4, with its text, property and height of 40, becomes row 2.
    calc.DeleteRows(2, 2);
    EXPECT_EQ(calc.Rows().LineCount(), 3);
    EXPECT_EQ(calc.Rows().GetEntryText(2), QStringLiteral("4"));
    EXPECT_EQ(calc.Rows().GetRowParam(u"SDP", 2), QStringLiteral("4"));
    EXPECT_EQ(calc.Rows().GetRowParam(u"SDP", 1), QStringLiteral("1"));
    EXPECT_EQ(tape.Grid.RowHeights(2), 40);
    EXPECT_EQ(tape.Grid.RowHeights(1), 30);
    // One call gives one notification, although two lines were removed.
    EXPECT_EQ(lineCountEvents, 1);
    EXPECT_TRUE(calc.IsModified());

    // Nothing for the heading row, a range past the end or the last line.
    calc.SetModified(false);
    // Read as count, then row: one row at the heading, no rows at all, all three lines, and one
    // row behind the end. Removing all three is refused because a tape keeps at least one line.
    // Each refusal must leave the event count and the modified mark alone.
    calc.DeleteRows(1, 0);
    calc.DeleteRows(0, 1);
    calc.DeleteRows(3, 1);
    calc.DeleteRows(1, 4);
    EXPECT_EQ(calc.Rows().LineCount(), 3);
    EXPECT_EQ(lineCountEvents, 1);
    EXPECT_FALSE(calc.IsModified());

    // A count reaching past the last row is cut there.
    calc.DeleteRows(10, 3);
    EXPECT_EQ(calc.Rows().LineCount(), 2);
    EXPECT_EQ(calc.Rows().GetEntryText(2), QStringLiteral("4"));
}

// --- Row properties -------------------------------------------------------------

TEST(TapeProperties, SetGetAndFree)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {" ", "6"}});
    TCalculator &calc = *tape;

    // A question mark stands for a row outside the tape, while an empty string means a valid row
    // without the property. Callers can tell the two apart; row 3 is the first row past the end
    // here.
    EXPECT_EQ(calc.Rows().GetSeriesTypeCode(-1), QStringLiteral("?"));
    EXPECT_EQ(calc.Rows().GetSeriesTypeCode(3), QStringLiteral("?"));
    EXPECT_EQ(calc.Rows().GetSeriesTypeCode(1), QString());

    calc.Rows().SetSeriesTypeCode(QStringLiteral("e"), 1);
    EXPECT_EQ(calc.Rows().GetRowParams(1), QStringLiteral("STYP=e"));
    calc.Rows().SetRowParam(u"SDP", QStringLiteral("3"), 1);
    // Setting a name that is already present replaces its value in place. STYP therefore stays in
    // front of SDP, although SDP was added in between.
    calc.Rows().SetRowParam(u"STYP", QStringLiteral("gro"), 1);
    EXPECT_EQ(calc.Rows().GetRowParams(1), QStringLiteral("STYP=gro,SDP=3"));
    EXPECT_EQ(calc.Rows().GetRowParam(u"sdp", 1), QStringLiteral("3")) << "names compare without case";
    EXPECT_EQ(calc.Rows().GetRowParam(u"TT", 1), QString());

    // Removing the only pair frees the row's property object.
    calc.Rows().SetRowParams(QStringLiteral("STYP=e"), 2);
    ASSERT_NE(tape.Grid.Objects(calc.Layout().EntriesColumn(), 2), nullptr);
    // An empty value removes the pair instead of storing "STYP=". With no pair left, the object
    // itself must go too, which the null check below proves.
    calc.Rows().SetSeriesTypeCode(QString(), 2);
    EXPECT_EQ(calc.Rows().GetRowParams(2), QString());
    EXPECT_EQ(tape.Grid.Objects(calc.Layout().EntriesColumn(), 2), nullptr);
    calc.Rows().SetRowParam(u"TT", QString(), 2); // removing from nothing keeps nothing
    EXPECT_EQ(tape.Grid.Objects(calc.Layout().EntriesColumn(), 2), nullptr);

    // Lower-case names written by others are read; the STYP accessor too.
    calc.Rows().SetRowParams(QStringLiteral("styp=lgst,Tu=R"), 2);
    EXPECT_EQ(calc.Rows().GetSeriesTypeCode(2), QStringLiteral("lgst"));
    EXPECT_TRUE(calc.Structure().IsLineGroupRow(2));
    EXPECT_EQ(calc.Rows().GetRowParam(u"TU", 2), QStringLiteral("R"));

    // Quoted values survive.
    calc.Rows().SetRowParam(u"TSD", QStringLiteral("S L"), 2);
    EXPECT_EQ(calc.Rows().GetRowParams(2), QStringLiteral("styp=lgst,Tu=R,\"TSD=S L\""));
    EXPECT_EQ(calc.Rows().GetRowParam(u"TSD", 2), QStringLiteral("S L"));

    // The arguments are the first and the last row. A range that does not fit is refused as a
    // whole and not cut to the tape: (1, 5) leaves even row 1 untouched, unlike DeleteRows, which
    // trims its count.
    calc.Rows().FreeRowParams(2, 1); // reversed: ignored
    calc.Rows().FreeRowParams(1, 5); // past the end: ignored
    EXPECT_NE(calc.Rows().GetRowParams(1), QString());
    calc.Rows().FreeRowParams(1, 2);
    EXPECT_EQ(calc.Rows().GetRowParams(1), QString());
    EXPECT_EQ(calc.Rows().GetRowParams(2), QString());

    // Invalid rows: nothing is written, nothing read.
    calc.Rows().SetRowParams(QStringLiteral("STYP=e"), 7);
    calc.Rows().SetRowParam(u"STYP", QStringLiteral("e"), -1);
    EXPECT_EQ(calc.Rows().GetRowParams(7), QString());
}

// Storing link and table column properties counts as a change to the tape, while the two status
// properties are stored without setting the modified mark. A setter moved from one group to the
// other would alter when a tape reports itself as changed.
TEST(TapeProperties, NamedAccessorsAndModifiedMark)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {" ", ""}});
    TCalculator &calc = *tape;
    const QString command = LinkCmd(u'S', QStringLiteral("1234567890123456"), QStringLiteral("P"));

    struct TCase {
        const char *name;
        std::function<void()> set;
        bool marksModified;
    };
    // Wrapping each setter in a function hides the differing argument order: the first three take
    // the row first, the status setters take it last.
    const std::vector<TCase> cases = {
        {"LID", [&] { calc.Rows().SetLinkId(1, command); }, true},
        {"TCID", [&] { calc.Rows().SetTableColumnId(1, QStringLiteral("9999888877776666")); }, true},
        {"TCN", [&] { calc.Rows().SetTableColumnNumber(1, QStringLiteral("3")); }, true},
        {"TLSF", [&] { calc.Rows().SetTotalLineStatus(QStringLiteral("I"), 1); }, false},
        {"LGSF", [&] { calc.Rows().SetLineGroupStatus(QStringLiteral("R"), 1); }, false},
    };
    for (const TCase &c : cases) {
        // The mark is cleared before each setter, since one left over from the previous case would
        // hide a setter that fails to set it.
        calc.SetModified(false);
        c.set();
        EXPECT_EQ(calc.IsModified(), c.marksModified) << c.name;
    }
    EXPECT_EQ(calc.Rows().GetLinkId(1), command);
    EXPECT_EQ(calc.Rows().GetTableColumnId(1), QStringLiteral("9999888877776666"));
    EXPECT_EQ(calc.Rows().GetTableColumnNumber(1), QStringLiteral("3"));
    EXPECT_EQ(calc.Rows().GetTotalLineStatus(1), QStringLiteral("I"));
    EXPECT_EQ(calc.Rows().GetLineGroupStatus(1), QStringLiteral("R"));
    EXPECT_TRUE(calc.Structure().IsLinkSource(1));
    EXPECT_TRUE(calc.Structure().IsPermanentLinkAt(1));
    EXPECT_TRUE(calc.Structure().HasTableColumnAt(1));

    // The suffix carries the permanent flag. Clearing it keeps the first 19 characters of the
    // command, so the link still has its identifier but no longer counts as permanent.
    calc.Rows().ClearLinkSuffix(1);
    EXPECT_EQ(calc.Rows().GetLinkId(1), command.left(19));
    EXPECT_FALSE(calc.Structure().IsPermanentLinkAt(1));

    calc.SetModified(false);
    // The tape has two lines, so row 5 and row -1 are both refused, and a refused write must not
    // mark the tape as modified.
    calc.Rows().SetLinkId(5, command); // outside the tape
    calc.Rows().SetTableColumnId(-1, QStringLiteral("1"));
    EXPECT_FALSE(calc.IsModified());
}

// The settings of a total block are kept once, on its closing row, and the accessors find that row
// from any line of the block. Reading or writing through an inner line must reach the same place,
// or the lines of one block could disagree.
TEST(TapeProperties, TotalBlockSettingsLiveOnTheClosingLine)
{
    TTestTape tape;
    tape.Build({
        {" ", "5"},                                       // 1
        {"=", "=========="},                              // 2
        {"T", "5"},                                       // 3
        {"Z", "0"},                                       // 4
        {"[", "", "STYP=gro"},                            // 5
        {"g", "5", "STYP=gro"},                           // 6
        {"]", "", "STYP=gro,TSD=SL,TSDS=V,TT=DE,SDP=0"}, // 7
        {"{", "", "STYP=gra"},                            // 8
        {"T", "5", "STYP=gra"},                           // 9
        {"=", "==========", "STYP=gra"},                  // 10
        {"G", "5", "STYP=gra"},                           // 11
        {"}", "", "STYP=gra,TSD=ST"},                     // 12
        {" ", ""},                                        // 13
    });
    TCalculator &calc = *tape;
    // Row 6 holds no TSD of its own; the value SL comes from row 7. In the second block, rows 9
    // and 11 both lead to row 12 in the same way and give ST.
    EXPECT_EQ(calc.Rows().GetTotalDisplayMode(6), QStringLiteral("SL")); // total line: the row below
    EXPECT_EQ(calc.Rows().GetTotalDisplayMode(5), QStringLiteral("SL")); // other rows: the settings row
    EXPECT_EQ(calc.Rows().GetTotalDisplayMode(7), QStringLiteral("SL"));
    EXPECT_EQ(calc.Rows().GetTotalDecimalsSource(6), QStringLiteral("V"));
    EXPECT_EQ(calc.Rows().GetTotalDisplayMode(9), QStringLiteral("ST"));
    EXPECT_EQ(calc.Rows().GetTotalDisplayMode(11), QStringLiteral("ST"));
    // Row 3 is a total line too, but it stands outside both blocks, so there is no closing row to
    // ask and the result is empty.
    EXPECT_EQ(calc.Rows().GetTotalDisplayMode(3), QString()); // not in a block
    EXPECT_EQ(calc.Rows().GetTotalDisplayMode(0), QString());

    // The write goes in through the total line and lands on row 7; row 6 must not receive a copy.
    calc.Rows().SetTotalDisplayMode(QStringLiteral("ST"), 6);
    EXPECT_EQ(calc.Rows().GetRowParam(u"TSD", 7), QStringLiteral("ST"));
    EXPECT_EQ(calc.Rows().GetRowParam(u"TSD", 6), QString());
    // Row 8 opens the second block, yet the value is written to its closing row 12.
    calc.Rows().SetTotalDecimalsSource(QStringLiteral("F"), 8);
    EXPECT_EQ(calc.Rows().GetRowParam(u"TSDS", 12), QStringLiteral("F"));
    // Row 4 is checked as well, because a setter that blindly used the row below a total line
    // would write there.
    calc.Rows().SetTotalDisplayMode(QStringLiteral("GT"), 3); // not in a block: nothing
    EXPECT_EQ(calc.Rows().GetRowParams(3), QString());
    EXPECT_EQ(calc.Rows().GetRowParams(4), QString());
}

// The LID values a, b and c tag the rows. Since properties are objects on grid cells, each
// operation that moves rows or columns has to carry those objects along with the text.
TEST(TapeProperties, PropertiesMoveWithTheirRows)
{
    TTestTape tape;
    tape.Build({{" ", "5", "LID=a"}, {" ", "-2", "LID=b"}, {" ", "10", "LID=c"}, {" ", ""}});
    TCalculator &calc = *tape;

    // Two empty rows go in at row 2, so b moves from 2 to 4 and c from 3 to 5. The new row 2 must
    // start without properties.
    SGridLib::InsertRows(2, 2, tape.Grid);
    EXPECT_EQ(calc.Rows().GetLinkId(1), QStringLiteral("a"));
    EXPECT_EQ(calc.Rows().GetLinkId(2), QString());
    EXPECT_EQ(calc.Rows().GetLinkId(4), QStringLiteral("b"));
    EXPECT_EQ(calc.Rows().GetLinkId(5), QStringLiteral("c"));

    calc.DeleteRows(2, 2);
    EXPECT_EQ(calc.Rows().GetLinkId(2), QStringLiteral("b"));
    EXPECT_EQ(calc.Rows().GetLinkId(3), QStringLiteral("c"));

    // Sorts rows 1 to 3 in ascending order and leaves the blank row 4 out of the range. The
    // comparison is numeric because as text "10" would come before "5". The entries 5, -2, 10
    // become -2, 5, 10, and the tags follow as b, a, c.
    SGridLib::SortRows(
        calc.Layout().EntriesColumn(), 1, 3, true,
        [](const QString &a, const QString &b) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        },
        tape.Grid);
    EXPECT_EQ(calc.Rows().GetEntryText(1), QStringLiteral("-2"));
    EXPECT_EQ(calc.Rows().GetLinkId(1), QStringLiteral("b"));
    EXPECT_EQ(calc.Rows().GetLinkId(2), QStringLiteral("a"));
    EXPECT_EQ(calc.Rows().GetLinkId(3), QStringLiteral("c"));

    // Columns placed before the Entries column take the properties along.
    calc.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true);
    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    // Two more columns now stand in front: the line numbers, and the narrow column that comes with
    // Annotations. The properties are looked up through the Entries column, so they have to move
    // from column 0 to column 2 with it.
    EXPECT_EQ(calc.Layout().EntriesColumn(), 2);
    EXPECT_EQ(calc.Rows().GetLinkId(1), QStringLiteral("b"));
    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, false);
    calc.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, false);
    EXPECT_EQ(calc.Layout().EntriesColumn(), 0);
    EXPECT_EQ(calc.Rows().GetLinkId(3), QStringLiteral("c"));
}

// --- Cells ----------------------------------------------------------------------------

TEST(TapeCells, WritingWidensTheColumnAndAsksToFitTheWindow)
{
    // Fixed metrics of 10 pixels a character, 13 pixels a line and 12 pixels a bold character make
    // every width below predictable.
    TTestTape tape(std::make_shared<TFixedTextMetrics>(10, 13, 12));
    TCalculator &calc = *tape;
    QList<int> posted;
    tape.Mediator.AddTyped<TOsMsgVariables, TMedParam>(
        QStringLiteral("FileObj_PostMainFormWindowsMsg"),
        [&](const TOsMsgVariables *in, TMedParam *) {
            EXPECT_EQ(in->WParam, 0);
            EXPECT_EQ(in->LParam, 0);
            posted.append(in->Message);
        });
    tape.Build({{" ", "5"}, {"=", "=========="}, {"T", "5"}, {" ", ""}});

    calc.Rows().SetCellText(calc.Layout().EntriesColumn(), 1, QStringLiteral("12345678901234")); // 140 fits in 145
    EXPECT_EQ(tape.Grid.ColWidths(0), 145);
    EXPECT_TRUE(posted.isEmpty());
    // 21 characters need 210 pixels, and the 5 extra ones make 215. The column grows from 145, and
    // exactly one message asks the window to fit; the earlier write that fitted posted none.
    calc.Rows().SetCellText(calc.Layout().EntriesColumn(), 1, QStringLiteral("123456789012345678901")); // 210
    EXPECT_EQ(tape.Grid.ColWidths(0), 215);
    EXPECT_EQ(posted, QList<int>{qvCalObj::UM_FitWidth});
    EXPECT_EQ(calc.Rows().GetEntryText(1), QStringLiteral("123456789012345678901"));

    // Final total lines measure bold while the total-line style holds bold.
    const QString total = QStringLiteral("1234567890123456789"); // 190, bold 228
    // In the plain font this text needs 195, less than the 215 already there, so the column keeps
    // its width.
    calc.Rows().SetCellText(calc.Layout().EntriesColumn(), 3, total);
    EXPECT_EQ(tape.Grid.ColWidths(0), 215);
    tape.Calc->Settings().TotalLineFontStyle = fsBold;
    EXPECT_EQ(calc.Layout().MeasureCellText(total, calc.Layout().EntriesColumn(), 3), 228);
    // Row 1 is an ordinary entry line, so the same text measures 190 there even while total lines
    // are bold.
    EXPECT_EQ(calc.Layout().MeasureCellText(total, calc.Layout().EntriesColumn(), 1), 190);
    // Written again now that the style is bold: 19 * 12 = 228, plus 5 is 233, which exceeds 215
    // and widens the column.
    calc.Rows().SetCellText(calc.Layout().EntriesColumn(), 3, total);
    EXPECT_EQ(tape.Grid.ColWidths(0), 233);

    // Outside the grid nothing is written.
    calc.Rows().SetCellText(calc.Layout().EntriesColumn(), 9, QStringLiteral("x"));
    calc.Rows().SetCellText(5, 1, QStringLiteral("x"));
    // Four lines and the heading: a write to row 9 must not make the grid grow.
    EXPECT_EQ(tape.Grid.RowCount(), 5);
}

// The editor stands on row 1 while a long text is written to row 2 of the same column. The wider
// column affects the open editor as well, and a selection made by the user has to survive that.
TEST(TapeCells, WideningKeepsTheEditorSelection)
{
    TTestTape tape;
    tape.Build({{" ", "12345"}, {" ", ""}});
    TCalculator &calc = *tape;
    tape.Grid.SetOptions(tape.Grid.Options() | goEditing | goAlwaysShowEditor);
    tape.Grid.SetCurrent(calc.Layout().EntriesColumn(), 2);
    tape.Grid.SetCurrent(calc.Layout().EntriesColumn(), 1);
    tape.Grid.ShowEditor();
    TExtInplaceEdit *editor = tape.Grid.InplaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Visible());
    editor->SetSelStart(1);
    editor->SetSelLength(3);
    // 30 digits need 30 * 10 + 5 = 305 pixels, so this write is certain to widen the column.
    calc.Rows().SetCellText(calc.Layout().EntriesColumn(), 2, QString(30, u'9'));
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().EntriesColumn()), 305);
    EXPECT_EQ(editor->SelStart(), 1);
    EXPECT_EQ(editor->SelLength(), 3);
}

// The number passed with a total symbol is the count of its items. It becomes part of the code
// text only while the matching setting is on, and the rest of the tape must still recognise the
// line by its first character.
TEST(TapeCells, LineCodesAndItemCounts)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {" ", "5"}, {" ", "5"}});
    TCalculator &calc = *tape;
    calc.Rows().SetTotalSymbolText(1, QStringLiteral("T"), 12);
    calc.Rows().SetGroupTotalSymbolText(2, QStringLiteral("g"), 3);
    calc.Rows().SetGrandTotalSymbolText(3, QStringLiteral("G"), 2);
    EXPECT_EQ(calc.Rows().GetLineCode(1), QStringLiteral("T"));
    EXPECT_EQ(calc.Rows().GetLineCode(2), QStringLiteral("g"));
    EXPECT_EQ(calc.Rows().GetLineCode(3), QStringLiteral("G"));

    tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    tape.Calc->Settings().ShowGroupTotalItemCount = true;
    tape.Calc->Settings().ShowGrandTotalItemCount = true;
    // The same calls as before, now with the settings on, so 12 items give "T(12)" where the first
    // round gave "T".
    calc.Rows().SetTotalSymbolText(1, QStringLiteral("T"), 12);
    calc.Rows().SetGroupTotalSymbolText(2, QStringLiteral("g"), 3);
    calc.Rows().SetGrandTotalSymbolText(3, QStringLiteral("G"), 2);
    EXPECT_EQ(calc.Rows().GetLineCode(1), QStringLiteral("T(12)"));
    EXPECT_EQ(calc.Rows().GetLineCode(2), QStringLiteral("g(3)"));
    EXPECT_EQ(calc.Rows().GetLineCode(3), QStringLiteral("G(2)"));
    // Recognition must not compare the whole code: "T(12)" still counts as a total, just as "T"
    // does.
    EXPECT_TRUE(calc.Structure().IsTotalKindLine(1));
    EXPECT_TRUE(calc.Structure().IsTotalCodeLine(1));
    EXPECT_EQ(calc.Rows().GetLineCodeChar(1), QChar(u'T'));

    // Turns a line that held "g(3)" into an indicator line by replacing both its entry and its
    // code.
    calc.Rows().MakeTotalIndicatorLine(2);
    EXPECT_EQ(calc.Rows().GetEntryText(2), QStringLiteral("=========="));
    EXPECT_EQ(calc.Rows().GetLineCode(2), QStringLiteral("="));
    EXPECT_TRUE(calc.Structure().IsTotalIndicatorLine(2));

    calc.Rows().SetLineCode(QString(), 3);
    // An empty code and a row outside the tape both yield a null character, so callers need no
    // separate row check before comparing it.
    EXPECT_EQ(calc.Rows().GetLineCodeChar(3), QChar());
    EXPECT_EQ(calc.Rows().GetLineCodeChar(-1), QChar());
    EXPECT_FALSE(calc.Structure().IsOrdinaryEntryLine(3)) << "an empty code matches no kind";
}

// A hidden kind reports column index 0, which is where Entries stands here. Each accessor
// therefore has to ask whether its column is shown; otherwise a running total of "5.00" would
// overwrite the entry "5", and reading the annotation would return it.
TEST(TapeCells, OptionalColumnsAreWrittenOnlyWhileShown)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {" ", ""}});
    TCalculator &calc = *tape;
    const int columns = tape.Grid.ColCount();
    calc.Rows().SetRunningTotalCellText(QStringLiteral("5.00"), 1);
    calc.Rows().SetLinksCellText(1, QStringLiteral("Used at line T2"));
    calc.Rows().SetAnnotationText(QStringLiteral("note"), 1);
    calc.Rows().ClearTableColumnCell(1);
    EXPECT_EQ(tape.Grid.ColCount(), columns);
    EXPECT_EQ(tape.Grid.Cells(0, 1), QStringLiteral("5"));
    EXPECT_EQ(tape.Grid.Cells(1, 1), QStringLiteral(" "));
    EXPECT_EQ(calc.Rows().GetAnnotationText(1), QString());

    for (TTapeColumn kind :
         {TTapeColumn::RunningTotal, TTapeColumn::Links, TTapeColumn::TableColumns, TTapeColumn::Annotations})
        ASSERT_TRUE(calc.Layout().PlaceColumnKind(kind, true));
    calc.Rows().SetRunningTotalCellText(QStringLiteral("5.00"), 1);
    EXPECT_EQ(tape.Grid.Cells(calc.Layout().RunningTotalColumn(), 1), QStringLiteral("5.00"));
    calc.Rows().ClearRunningTotalCell(1);
    EXPECT_EQ(tape.Grid.Cells(calc.Layout().RunningTotalColumn(), 1), QString());

    calc.Rows().SetAnnotationText(QStringLiteral("note"), 1);
    calc.Rows().SetAnnotationText(QStringLiteral("heading"), 0); // data rows only
    EXPECT_EQ(calc.Rows().GetAnnotationText(1), QStringLiteral("note"));
    EXPECT_TRUE(tape.Grid.Cells(calc.Layout().AnnotationsColumn(), 0).endsWith(QStringLiteral("Annotations")));
    // The heading cell does hold text, but the reader serves data rows only and returns an empty
    // string for row 0.
    EXPECT_EQ(calc.Rows().GetAnnotationText(0), QString());

    tape.Grid.SetCells(calc.Layout().TableColumnsColumn(), 1, QStringLiteral("3"));
    calc.Rows().ClearTableColumnCell(1);
    EXPECT_EQ(tape.Grid.Cells(calc.Layout().TableColumnsColumn(), 1), QString());

    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, false);
    // With the column hidden again the note is no longer reachable, and the reader must not fall
    // back to whatever stands in column 0.
    EXPECT_EQ(calc.Rows().GetAnnotationText(1), QString());
}

// Writing the links text sets the row height to fit its wrapped lines, while the column keeps its
// width. Most other text cells work the other way round, widening the column as in
// WritingWidensTheColumnAndAsksToFitTheWindow.
TEST(TapeCells, LinksTextGrowsItsRow)
{
    TTestTape tape; // 10 px a character, 13 px a line
    tape.Build({{" ", "5"}, {" ", "6"}, {" ", ""}});
    TCalculator &calc = *tape;
    calc.Layout().PlaceColumnKind(TTapeColumn::Links, true);
    ASSERT_EQ(tape.Grid.ColWidths(calc.Layout().LinksColumn()), 195); // 191 px for text
    tape.Grid.SetRowHeights(1, 60);
    // 19 characters a line: three lines.
    const QString text = QStringLiteral("Used at line T12 and line T13, Used at line T14");
    calc.Rows().SetLinksCellText(1, text);
    // Three lines of 13 pixels plus 4 make 43, so the row shrinks from the 60 set above.
    EXPECT_EQ(tape.Grid.RowHeights(1), 3 * 13 + 4) << "even when the row was taller";
    EXPECT_EQ(tape.Grid.ColWidths(calc.Layout().LinksColumn()), 195) << "the Links column is not widened";
    EXPECT_EQ(tape.Grid.Cells(calc.Layout().LinksColumn(), 1), text);

    // A taller annotation keeps a taller row.
    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    tape.Grid.SetColWidths(calc.Layout().AnnotationsColumn(), 54); // 5 characters a line
    // Five words of four characters at five characters a line take five lines, 5 * 13 + 4 = 69
    // pixels. The one-line links text needs only 17, so it must not pull the row down from 80, and
    // neither must clearing it.
    calc.Rows().SetAnnotationText(QStringLiteral("aaaa bbbb cccc dddd eeee"), 2);
    tape.Grid.SetRowHeights(2, 80);
    calc.Rows().SetLinksCellText(2, QStringLiteral("From line T1"));
    EXPECT_EQ(tape.Grid.RowHeights(2), 80);
    calc.Rows().SetLinksCellText(2, QString());
    EXPECT_EQ(tape.Grid.RowHeights(2), 80);
}

// Readers accept any row number and answer with an empty string when there is no such tape line,
// the heading included.
TEST(TapeCells, ReadersOnHeadingAndInvalidRows)
{
    TTestTape tape;
    tape.Build({{" ", "5", "STYP=e"}});
    TCalculator &calc = *tape;
    EXPECT_EQ(calc.Rows().GetEntryText(0), QString());
    EXPECT_EQ(calc.Rows().GetEntryText(2), QString());
    EXPECT_EQ(calc.Rows().GetEntryText(-1), QString());
    EXPECT_EQ(calc.Rows().GetLineCode(-1), QString());
    EXPECT_EQ(calc.Rows().GetRowParams(-1), QString());
    // A row that does not exist is not blank: the result is false, so a true answer always refers
    // to a real row.
    EXPECT_FALSE(calc.Rows().IsEntryBlank(-1));
    EXPECT_FALSE(calc.Rows().IsEntryBlank(5));
}

// Shows which part of an entry is its value. A leading X, R, P or divide character is an operator
// and is dropped; plus and minus belong to the number and stay, so "P-3" gives "-3".
TEST(TapeEntryTexts, ValueTextWithoutMultiplicativeOperator)
{
    qvGloCon::TScopedEntryCharacters keep;
    // The divide character is set through a namespace function and not on a tape, so it is fixed
    // before the cases are built. They use the same character through the string below.
    qvGloCon::SetDivideOperChar(qvGloCon::StandardDivideChar);
    const QString divide(qvGloCon::StandardDivideChar);
    struct TCase {
        QString code;
        QString entry;
        QString expected;
    };
    // "Xsqrt 4" keeps its X because no number follows it. The codes Z, = and ( give an empty value
    // whatever the entry holds, so the "0" of the Z line is not returned.
    const std::vector<TCase> cases = {
        {" ", "X5", "5"},
        {" ", divide + "2.5", "2.5"},
        {" ", "R3", "3"},
        {" ", "P-3", "-3"},
        {" ", "Xsqrt 4", "Xsqrt 4"},
        {" ", "-5", "-5"},
        {" ", "+5", "+5"},
        {" ", "5", "5"},
        {" ", "X", ""},
        {" ", "", ""},
        {"T", "X12.50", "12.50"},
        {"S", "-7", "-7"},
        {"g", "8", "8"},
        {"Z", "0", ""},
        {"=", "==========", ""},
        {"(", "+", ""},
        {"b", "X4", "4"},
    };
    for (const TCase &c : cases) {
        TTestTape tape;
        tape.Build({{c.code, c.entry}});
        EXPECT_EQ(tape->Rows().GetEntryValueText(1), c.expected) << c.code.toStdString() << c.entry.toStdString();
    }
    TTestTape lineGroup;
    // With a blank code alone "X5" gives "5", as in the table above; the line-group type in STYP
    // is what makes the value empty here.
    lineGroup.Build({{" ", "X5", "STYP=lgft"}});
    EXPECT_EQ(lineGroup->Rows().GetEntryValueText(1), QString()) << "line-group rows are no entry lines";
}

// Three related checks that differ in detail: whether a text is nothing but operators, whether an
// entry is negative, and which sign a text shows. Entries such as "5-3" get different answers from
// the last two.
TEST(TapeEntryTexts, OperatorOnlyNegativeAndSign)
{
    qvGloCon::TScopedEntryCharacters keep;
    qvGloCon::SetDivideOperChar(qvGloCon::StandardDivideChar);
    const QString divide(qvGloCon::StandardDivideChar);
    struct TOpCase {
        QString text;
        bool operatorOnly;
    };
    // Blanks around the operator are ignored, and one or two operator characters qualify, so "X-"
    // does and "+-+" does not. The letters must be upper case, and a plain "/" is not accepted as
    // the divide operator.
    for (const TOpCase &c : std::vector<TOpCase>{{"+", true},
                                                  {" X ", true},
                                                  {"X-", true},
                                                  {divide + "+", true},
                                                  {"RP", true},
                                                  {"+5", false},
                                                  {"", false},
                                                  {"+-+", false},
                                                  {"x", false},
                                                  {"/", false}})
        EXPECT_EQ(TTapeRows::IsOperatorOnlyText(c.text), c.operatorOnly) << c.text.toStdString();

    struct TNegCase {
        QString entry;
        bool negative;
    };
    // The minus must come first with something after it, or directly follow X, P or the divide
    // character. "P-" is therefore negative even without digits, while a lone "-" is an operator
    // and "+-5" does not count.
    for (const TNegCase &c : std::vector<TNegCase>{{"-5", true},
                                                    {"X-5", true},
                                                    {divide + "-5", true},
                                                    {"P-", true},
                                                    {"-", false},
                                                    {"5", false},
                                                    {"+-5", false},
                                                    {"5-3", false},
                                                    {"", false}}) {
        TTestTape tape;
        tape.Build({{" ", c.entry}});
        EXPECT_EQ(tape->Rows().IsNegativeEntryAt(1), c.negative) << c.entry.toStdString();
        // The row-based check has to agree with the static one for the same text.
        EXPECT_EQ(tape->Rows().IsOperatorOnlyAt(1), TTapeRows::IsOperatorOnlyText(c.entry));
    }

    struct TSignCase {
        QString text;
        QChar sign;
    };
    // Looks for a minus within the first two characters. So "5-3" gives a minus here although it
    // is no negative entry, while in "53-1" the minus is third and the result is a plus. Empty
    // text counts as plus.
    for (const TSignCase &c : std::vector<TSignCase>{{"-5", u'-'}, {"X-5", u'-'}, {"5-3", u'-'}, {"53-1", u'+'}, {"+5", u'+'}, {"", u'+'}})
        EXPECT_EQ(MinusOrPlus(TTapeRows::SignOfText(c.text)), MinusOrPlus(c.sign)) << c.text.toStdString();

    TTestTape blank;
    blank.Build({{" ", "  "}, {" ", ""}, {" ", " 5"}});
    EXPECT_TRUE(blank->Rows().IsEntryBlank(1));
    EXPECT_TRUE(blank->Rows().IsEntryBlank(2));
    EXPECT_FALSE(blank->Rows().IsEntryBlank(3));
}

// --- Columns --------------------------------------------------------------------------

TEST(TapeColumns, PlacingEveryOptionalColumn)
{
    TTestTape tape;
    tape.Build({{" ", "5"}, {" ", ""}});
    TCalculator &calc = *tape;
    // An unusual width marks the Entries column, so the checks below can follow it as other
    // columns push it from 0 to 1 and then to 2.
    tape.Grid.SetColWidths(0, 300);

    EXPECT_TRUE(calc.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true));
    EXPECT_FALSE(calc.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true)) << "already shown";
    EXPECT_FALSE(calc.Layout().PlaceColumnKind(TTapeColumn::Entries, false)) << "always shown";
    // The narrow column cannot be placed by itself; it comes and goes with the Annotations column.
    EXPECT_FALSE(calc.Layout().PlaceColumnKind(TTapeColumn::NarrowAnnotation, true));
    EXPECT_EQ(calc.Layout().EntriesColumn(), 1);
    EXPECT_EQ(calc.Layout().SymbolsColumn(), 2);
    EXPECT_EQ(tape.Grid.ColWidths(1), 300) << "widths move with their columns";
    EXPECT_EQ(tape.Grid.ColWidths(0), 45);
    EXPECT_TRUE(tape.Grid.Cells(0, 0).endsWith(QStringLiteral("Line")));
    EXPECT_EQ(calc.Rows().GetEntryText(1), QStringLiteral("5"));

    calc.Layout().PlaceColumnKind(TTapeColumn::TableColumns, true); // after Symbols
    EXPECT_EQ(calc.Layout().TableColumnsColumn(), 3);
    calc.Layout().PlaceColumnKind(TTapeColumn::RunningTotal, true); // after Symbols, before Table Columns
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 3);
    EXPECT_EQ(calc.Layout().TableColumnsColumn(), 4);
    calc.Layout().PlaceColumnKind(TTapeColumn::Links, true); // right after Symbols
    EXPECT_EQ(calc.Layout().LinksColumn(), 3);
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 4);
    EXPECT_EQ(calc.Layout().TableColumnsColumn(), 5);
    // This single call adds two columns, the narrow one in front and Annotations at the end. Two
    // basic columns, four optional ones and these two make the 8 checked below.
    calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);

    // Narrow column, Line, Entries, Symbols, Links, Running Total, Table
    // Columns, Annotations.
    const std::vector<TTapeColumn> order
        = {TTapeColumn::NarrowAnnotation, TTapeColumn::LineNumbers, TTapeColumn::Entries,
           TTapeColumn::Symbols,          TTapeColumn::Links,       TTapeColumn::RunningTotal,
           TTapeColumn::TableColumns,     TTapeColumn::Annotations};
    ASSERT_EQ(tape.Grid.ColCount(), 8);
    // The narrow column in front is a fixed column, so the count rises from 0 to 1 with it.
    EXPECT_EQ(tape.Grid.FixedCols(), 1);
    // Maps each column to its kind and back again. Both directions must agree, or code that looks
    // up a column by kind would work on the wrong cells.
    for (int column = 0; column < 8; ++column) {
        const std::optional<TTapeColumn> kind = calc.Layout().ColumnKindOf(column);
        ASSERT_TRUE(kind.has_value()) << column;
        EXPECT_EQ(*kind, order[static_cast<size_t>(column)]) << column;
        int back = -1;
        ASSERT_TRUE(calc.Layout().GetColumnOfKind(*kind, back));
        EXPECT_EQ(back, column);
    }
    EXPECT_EQ(tape.Grid.ColWidths(0), tape.Grid.DefaultRowHeight());
    EXPECT_EQ(tape.Grid.ColWidths(2), 300);
    EXPECT_EQ(tape.Grid.Cells(6, 0), QStringLiteral("Table\r\nColumns"));
    // The narrow column is in the grid and has an index, yet it is not reported as shown. Use
    // GetColumnOfKind to find out whether it is there.
    EXPECT_FALSE(calc.Layout().IsColumnKindShown(TTapeColumn::NarrowAnnotation));
    int none = 0;
    // A kind without a column returns false and sets the index to -1, so an index used without
    // checking the result does not point at column 0.
    EXPECT_FALSE(calc.Layout().GetColumnOfKind(static_cast<TTapeColumn>(8), none));
    EXPECT_EQ(none, -1);
    EXPECT_FALSE(calc.Layout().ColumnKindOf(8).has_value());

    // Hiding moves the later columns back; the hidden kind's index becomes 0.
    EXPECT_TRUE(calc.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, false));
    // Line numbers stood at 1, between the narrow column and Entries, so Entries moves from 2 to 1
    // and Annotations from 7 to 6.
    EXPECT_EQ(calc.Layout().EntriesColumn(), 1);
    EXPECT_EQ(calc.Layout().AnnotationsColumn(), 6);
    EXPECT_FALSE(calc.Layout().IsLineNumbersShown());
    EXPECT_FALSE(calc.Layout().GetColumnOfKind(TTapeColumn::LineNumbers, none));
    EXPECT_TRUE(calc.Layout().PlaceColumnKind(TTapeColumn::Annotations, false));
    // Hiding Annotations removes the narrow column too. The fixed column is gone, and Entries
    // returns to 0 with its width of 300.
    EXPECT_EQ(tape.Grid.FixedCols(), 0);
    EXPECT_EQ(calc.Layout().EntriesColumn(), 0);
    EXPECT_EQ(tape.Grid.ColWidths(0), 300);
    EXPECT_FALSE(calc.Layout().GetColumnOfKind(TTapeColumn::NarrowAnnotation, none));
    EXPECT_TRUE(calc.Layout().PlaceColumnKind(TTapeColumn::Links, false));
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 2);
    EXPECT_EQ(calc.Layout().TableColumnsColumn(), 3);
    EXPECT_EQ(tape.Grid.ColCount(), 4);
    EXPECT_EQ(calc.Rows().GetEntryText(1), QStringLiteral("5"));
    EXPECT_EQ(calc.Rows().GetLineCode(1), QStringLiteral(" "));
}

// Calls the two index shifts directly, without placing a column, to pin down which kinds move.
TEST(TapeColumns, IndexBookkeeping)
{
    TTestTape tape;
    TCalculator &calc = *tape;
    calc.Layout().PlaceColumnKind(TTapeColumn::Links, true); // Entries 0, Symbols 1, Links 2
    // An insertion at 0 raises each shown kind by one: 0, 1, 2 become 1, 2, 3. A hidden kind must
    // keep its 0, since it has no column to move.
    calc.Layout().ShiftColumnIndexesAfterInsertion(TTapeColumn::LineNumbers, 0);
    EXPECT_EQ(calc.Layout().EntriesColumn(), 1);
    EXPECT_EQ(calc.Layout().SymbolsColumn(), 2);
    EXPECT_EQ(calc.Layout().LinksColumn(), 3);
    EXPECT_EQ(calc.Layout().RunningTotalColumn(), 0) << "hidden kinds stay";
    // Removing Symbols at 2 resets its own index to 0 and lowers the kinds behind it, so Links
    // goes from 3 to 2. Entries at 1 lies in front and stays.
    calc.Layout().ShiftColumnIndexesAfterRemoval(TTapeColumn::Symbols, 2);
    EXPECT_EQ(calc.Layout().SymbolsColumn(), 0);
    EXPECT_EQ(calc.Layout().LinksColumn(), 2);
    EXPECT_EQ(calc.Layout().EntriesColumn(), 1);
}
