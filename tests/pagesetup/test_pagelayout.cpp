// The page layout of a document: its switches and colours, the selection
// of printed tape columns and the walk over the fields to print.
#include "TapeHarness.h"
#include "qxPLObj.h"

#include <gtest/gtest.h>

namespace {

// Column kinds by the numbers the page layout keeps them under.
namespace TapeColumn {
// These are ints because the print field items and AddPrintField use plain numbers, which lets
// expected rows compare directly. Show casts them back to TTapeColumn for the tape.
constexpr int Entries = TapeColumnNumber(TTapeColumn::Entries);
constexpr int Symbols = TapeColumnNumber(TTapeColumn::Symbols);
constexpr int RunningTotal = TapeColumnNumber(TTapeColumn::RunningTotal);
constexpr int Annotations = TapeColumnNumber(TTapeColumn::Annotations);
constexpr int LineNumbers = TapeColumnNumber(TTapeColumn::LineNumbers);
constexpr int Links = TapeColumnNumber(TTapeColumn::Links);
constexpr int NarrowAnnotation = TapeColumnNumber(TTapeColumn::NarrowAnnotation);
constexpr int TableColumns = TapeColumnNumber(TTapeColumn::TableColumns);
} // namespace TapeColumn

using TFields = std::vector<std::tuple<int, int, int>>; // kind, grid position, print order

// A document whose main tape shows Entries and Symbols until a test shows
// more; the layout asks the document for it.
class PageLayout : public testing::Test {
protected:
    PageLayout()
    {
        // The answer captures the fixture, not the tape, so MainTape is read anew on each request.
        // A test can therefore change what the document answers by changing that pointer.
        Document.AddTyped<TMedParam, TMedObjectReference>(
            QStringLiteral("FileObj_GetMainTapeCalcObject"),
            [this](const TMedParam *, TMedObjectReference *out) { out->Set<TCalculator>(MainTape); });
    }

    // Changes the tape's own layout only; the page layout learns of it at its next refresh or the
    // start of its next walk. A failed assertion leaves this helper, not the calling test, so the
    // remaining kinds are then skipped while the test goes on.
    void Show(std::initializer_list<int> kinds, bool shown = true)
    {
        for (int kind : kinds)
            ASSERT_TRUE(Tape->Layout().PlaceColumnKind(static_cast<TTapeColumn>(kind), shown)) << kind;
    }

    // Walks from the first field to the end. Starting the walk also takes over the tape's present
    // columns and drops hidden ones from the selection, so a call can change what the layout
    // holds.
    TFields PrintFields()
    {
        TFields fields;
        TPrintFieldsListItem item;
        // One item is reused for the whole walk, so its values are copied out before the next call
        // overwrites them.
        for (bool more = Layout.GetFirstPrintField(item); more; more = Layout.GetNextPrintField(item))
            fields.emplace_back(item.ColumnKind, item.GridPosition, item.PrintOrder);
        return fields;
    }

    // Declaration order matters here: MainTape is taken from Tape, and Layout is given the address
    // of Document, so each must follow what it uses. Destruction runs the other way, with Layout
    // going before Document.
    TTestTape Tape;
    TCalculator *MainTape = Tape.Calc.get();
    TStMediator Document;
    TTapePageLayout Layout{&Document};
};

TEST_F(PageLayout, Defaults)
{
    const TTapePageLayout &l = Layout;
    EXPECT_TRUE(l.AutoCalcColGroups());
    EXPECT_TRUE(l.ShowColumnHeadings());
    EXPECT_TRUE(l.ShowFilenameFooter());
    EXPECT_FALSE(l.ShowHorzLines());
    EXPECT_TRUE(l.ShowPageNumbers());
    EXPECT_TRUE(l.ShowTapeBorderLines());
    EXPECT_TRUE(l.ShowVertLines());
    EXPECT_EQ(l.NumberOfColGroups(), 1);
    EXPECT_EQ(l.GetTapePrintFontTLAdj(), 0u);
    EXPECT_TRUE(l.AutoCalcTableColGroups());
    EXPECT_FALSE(l.ShowTableBlankLines());
    EXPECT_TRUE(l.ShowTableColumnHeadings());
    EXPECT_TRUE(l.ShowTableFilenameFooter());
    EXPECT_FALSE(l.ShowTableHorzLines());
    EXPECT_TRUE(l.ShowTablePageNumbers());
    EXPECT_TRUE(l.ShowTableBorderLines());
    EXPECT_TRUE(l.ShowTableVertLines());
    EXPECT_EQ(l.TableNumberOfColGroups(), 1);
    EXPECT_EQ(l.TableLinesPerGroup(), 5);
    EXPECT_FALSE(l.PrintEmbedDashedLine);

    struct TColoring {
        const char *name;
        bool font, hilite;
        TColor fontColor, hiliteColor;
    };
    // Switch and colour are separate values: a group total has its highlight switched off and
    // still holds the grey 0xC0C0C0, ready for when the switch is turned on.
    const TColoring expected[] = {
        {"embedded series", false, true, clBlack, TColor(0xC0C0C0)},
        {"group total", false, false, clBlack, TColor(0xC0C0C0)},
        {"grand total", false, false, clBlack, TColor(0xC0C0C0)},
        {"line group", false, true, clBlack, TColor(0xC0C0C0)},
        {"negative number", false, false, clBlack, TColor(0xFFFFFF)},
        {"total number", false, false, clBlack, TColor(0xFFFFFF)},
    };
    const TColoring actual[] = {
        {"", l.PrintEmbedFontColor, l.PrintEmbedHiliteColor, l.EmbedPrintFontColor, l.EmbedPrintHiliteColor},
        {"", l.PrintGroupTotalFontColor, l.PrintGroupTotalHiliteColor, l.GroupTotalPrintFontColor,
         l.GroupTotalPrintHiliteColor},
        {"", l.PrintGrandTotalFontColor, l.PrintGrandTotalHiliteColor, l.GrandTotalPrintFontColor,
         l.GrandTotalPrintHiliteColor},
        {"", l.PrintLineGroupFontColor, l.PrintLineGroupHiliteColor, l.LineGroupPrintFontColor,
         l.LineGroupPrintHiliteColor},
        {"", l.PrintNegNumFontColor, l.PrintNegNumHiliteColor, l.NegNumPrintFontColor, l.NegNumPrintHiliteColor},
        {"", l.PrintTotalNumFontColor, l.PrintTotalNumHiliteColor, l.TotalNumPrintFontColor,
         l.TotalNumPrintHiliteColor},
    };
    // Rows are paired by index alone, so both tables need the same order and length. The trace
    // takes its name from the expected row, which is why the actual rows leave theirs empty.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(actual[i].font, expected[i].font);
        EXPECT_EQ(actual[i].hilite, expected[i].hilite);
        EXPECT_EQ(actual[i].fontColor, expected[i].fontColor);
        EXPECT_EQ(actual[i].hiliteColor, expected[i].hiliteColor);
    }
    EXPECT_TRUE(l.IsPrintFieldSelectionEmpty());
    // The document could already answer at this point, but constructing the layout does not ask it
    // for columns.
    EXPECT_TRUE(l.TapeFields().IsEmpty()) << "no column until refreshed";
}

TEST_F(PageLayout, SetDefaultsResetsAllButTheMainTapesColumns)
{
    // Each value is first moved off its default, as a reset of an untouched value would show
    // nothing.
    Layout.SetAutoCalcColGroups(false);
    Layout.SetShowColumnHeadings(false);
    Layout.SetShowHorzLines(true);
    Layout.SetNumberOfColGroups(4);
    Layout.SetTapePrintFontTLAdj(fsBold | fsUnderline);
    Layout.SetShowTableBlankLines(true);
    Layout.SetShowTableVertLines(false);
    Layout.SetTableNumberOfColGroups(3);
    Layout.SetTableLinesPerGroup(9);
    Layout.PrintEmbedDashedLine = true;
    Layout.PrintNegNumFontColor = true;
    Layout.TotalNumPrintHiliteColor = TColor(0x123456);
    // AddPrintField accepts only kinds among the layout's tape fields, so without this refresh the
    // selection would stay empty and the assertion below would fail.
    Layout.RefreshTapeFields();
    Layout.AddPrintField(TapeColumn::Entries, 0);
    ASSERT_FALSE(Layout.IsPrintFieldSelectionEmpty());

    Layout.SetDefaults();
    EXPECT_TRUE(Layout.AutoCalcColGroups());
    EXPECT_TRUE(Layout.ShowColumnHeadings());
    EXPECT_FALSE(Layout.ShowHorzLines());
    EXPECT_EQ(Layout.NumberOfColGroups(), 1);
    EXPECT_EQ(Layout.GetTapePrintFontTLAdj(), 0u);
    EXPECT_FALSE(Layout.ShowTableBlankLines());
    EXPECT_TRUE(Layout.ShowTableVertLines());
    EXPECT_EQ(Layout.TableNumberOfColGroups(), 1);
    EXPECT_EQ(Layout.TableLinesPerGroup(), 5);
    EXPECT_FALSE(Layout.PrintEmbedDashedLine);
    EXPECT_FALSE(Layout.PrintNegNumFontColor);
    EXPECT_EQ(Layout.TotalNumPrintHiliteColor, clWhite);
    // The selection is cleared while the column list survives: Entries and Symbols are still
    // there, so a new selection can be made without another refresh.
    EXPECT_TRUE(Layout.IsPrintFieldSelectionEmpty());
    EXPECT_EQ(Layout.TapeFields().Count(), 2) << "the main tape's columns are kept";
}

TEST_F(PageLayout, CountsOfGroupsAndLines)
{
    // The two kinds of count treat a number below 1 differently. A group count is raised to 1, so
    // 0 turns the stored 3 into 1, while lines per group ignores it and stays at 6.
    struct TCase {
        qint32 given, groups, linesPerGroup;
    };
    // Stored 3 groups and 6 lines before each case.
    const TCase cases[] = {{0, 1, 6}, {-4, 1, 6}, {1, 1, 1}, {7, 7, 7}, {3, 3, 3}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.given);
        // Storing 3 and 6 anew keeps the cases independent. It also tells the outcomes apart: a
        // group count that ignored a bad number would show 3, and one that raised it shows 1.
        Layout.SetNumberOfColGroups(3);
        Layout.SetTableNumberOfColGroups(3);
        Layout.SetTableLinesPerGroup(6);
        Layout.SetNumberOfColGroups(c.given);
        Layout.SetTableNumberOfColGroups(c.given);
        Layout.SetTableLinesPerGroup(c.given);
        EXPECT_EQ(Layout.NumberOfColGroups(), c.groups);
        EXPECT_EQ(Layout.TableNumberOfColGroups(), c.groups);
        EXPECT_EQ(Layout.TableLinesPerGroup(), c.linesPerGroup);
    }
    Layout.SetTapePrintFontTLAdj(fsUnderline);
    EXPECT_EQ(Layout.GetTapePrintFontTLAdj(), TFontStyles(fsUnderline));
}

TEST_F(PageLayout, WithoutSelectionEveryShownColumnPrints)
{
    // The order of this list has no effect on the result, since positions come from the tape. The
    // narrow column takes position 0 but is not printed, so grid positions start at 1 while print
    // orders start at 0.
    Show({TapeColumn::LineNumbers, TapeColumn::RunningTotal, TapeColumn::Annotations});
    // Narrow column 0, Line 1, Entries 2, Symbols 3, Running Total 4, Annotations 5.
    EXPECT_EQ(PrintFields(), (TFields{{TapeColumn::LineNumbers, 1, 0},
                                      {TapeColumn::Entries, 2, 1},
                                      {TapeColumn::Symbols, 3, 2},
                                      {TapeColumn::RunningTotal, 4, 3},
                                      {TapeColumn::Annotations, 5, 4}}));

    TPrintFieldsListItem item;
    ASSERT_TRUE(Layout.GetFirstPrintField(item));
    EXPECT_EQ(item.Heading, QStringLiteral("Line"));
    EXPECT_EQ(item.Alignment, 1);
    // Four steps lead from print order 0 to 4, the last of the five fields, leaving the item on
    // Annotations.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Layout.GetNextPrintField(item));
    EXPECT_EQ(item.Heading, QStringLiteral("Annotations"));
    EXPECT_EQ(item.Alignment, 0);
    EXPECT_EQ(item.WrapFlag, 1);
    EXPECT_FALSE(Layout.GetNextPrintField(item));
    EXPECT_FALSE(Layout.GetNextPrintField(item)) << "stays at its end";
    EXPECT_FALSE(Layout.GetNextPrintField(item));
    EXPECT_TRUE(Layout.GetFirstPrintField(item)) << "starts again";
    EXPECT_EQ(item.ColumnKind, TapeColumn::LineNumbers);
}

TEST_F(PageLayout, SelectionFollowsTheMainTape)
{
    Show({TapeColumn::Links, TapeColumn::Annotations});
    Layout.RefreshTapeFields();
    // The third column of the expected rows is the order given here, not the place on the tape:
    // Annotations stands last in the grid at 4 but prints first.
    Layout.AddPrintField(TapeColumn::Annotations, 0);
    Layout.AddPrintField(TapeColumn::Entries, 1);
    Layout.AddPrintField(TapeColumn::Links, 2);
    Layout.AddPrintField(TapeColumn::RunningTotal, 3); // not shown: nothing added
    ASSERT_EQ(Layout.PrintFields().Count(), 3);
    // Narrow 0, Entries 1, Symbols 2, Links 3, Annotations 4.
    EXPECT_EQ(PrintFields(), (TFields{{TapeColumn::Annotations, 4, 0},
                                      {TapeColumn::Entries, 1, 1},
                                      {TapeColumn::Links, 3, 2}}));
    TPrintFieldsListItem item;
    ASSERT_TRUE(Layout.GetFirstPrintField(item));
    ASSERT_TRUE(Layout.GetNextPrintField(item));
    ASSERT_TRUE(Layout.GetNextPrintField(item));
    EXPECT_EQ(item.Heading, QStringLiteral("Links"));
    EXPECT_EQ(item.LinksFlag, 1);
    EXPECT_EQ(item.Alignment, 0);

    // Shown columns move the selected ones; the print order stays.
    Show({TapeColumn::LineNumbers});
    // Line Numbers goes in ahead of Entries, so each selected column moves one place right: 4 to
    // 5, 1 to 2 and 3 to 4. Line Numbers itself is not printed, because a selection exists and it
    // is not part of it.
    EXPECT_EQ(PrintFields(), (TFields{{TapeColumn::Annotations, 5, 0},
                                      {TapeColumn::Entries, 2, 1},
                                      {TapeColumn::Links, 4, 2}}));

    // A hidden column leaves the selection, the rest are numbered again.
    Show({TapeColumn::Annotations}, false);
    // Line 0, Entries 1, Symbols 2, Links 3.
    EXPECT_EQ(PrintFields(), (TFields{{TapeColumn::Entries, 1, 0}, {TapeColumn::Links, 3, 1}}));
    // Read after the walk on purpose, since hiding a column changes the tape alone and the walk is
    // what brings the selection up to date.
    EXPECT_EQ(Layout.PrintFields().Count(), 2);
    EXPECT_FALSE(Layout.IsPrintFieldSelectionEmpty());
    Show({TapeColumn::Annotations});
    EXPECT_EQ(PrintFields().size(), 2u) << "a column shown again is not selected again";
}

TEST_F(PageLayout, SelectionOfEntriesAndAnnotations)
{
    Show({TapeColumn::Annotations});
    Layout.RefreshTapeFields();
    Layout.AddPrintField(TapeColumn::Entries, 0);
    Layout.AddPrintField(TapeColumn::Annotations, 1);
    Show({TapeColumn::Annotations}, false);
    // Here the last selected column is the one hidden, so print order 0 needs no renumbering. Only
    // the grid position changes, from 1 to 0, as the narrow column disappears too.
    EXPECT_EQ(PrintFields(), (TFields{{TapeColumn::Entries, 0, 0}}));
}

TEST_F(PageLayout, PrintOrdersAreYieldedAsStored)
{
    Show({TapeColumn::RunningTotal});
    Layout.RefreshTapeFields();
    // Orders 4 and 9 leave gaps and do not start at 0. They are handed out unchanged because no
    // selected column was hidden; closing up happens only when one is.
    Layout.AddPrintField(TapeColumn::RunningTotal, 4);
    Layout.AddPrintField(TapeColumn::Entries, 9);
    EXPECT_EQ(PrintFields(), (TFields{{TapeColumn::RunningTotal, 2, 4}, {TapeColumn::Entries, 0, 9}}));
    Layout.AddPrintField(TapeColumn::Symbols, 1); // a smaller order goes first
    EXPECT_EQ(std::get<0>(PrintFields().front()), TapeColumn::Symbols);
    Layout.ClearPrintFields();
    EXPECT_TRUE(Layout.IsPrintFieldSelectionEmpty());
    // With the selection cleared, the walk falls back to the shown columns: Entries, Symbols and
    // Running Total.
    EXPECT_EQ(PrintFields().size(), 3u);
}

TEST_F(PageLayout, DocumentWithoutAnswer)
{
    // Gives the layout two columns to hold, so that keeping them later can be told from never
    // having had any.
    Layout.RefreshTapeFields();
    ASSERT_EQ(Layout.TapeFields().Count(), 2);
    Document.Remove(QStringLiteral("FileObj_GetMainTapeCalcObject"));
    // The tape now shows three columns. A count of 3 below would mean that the layout still
    // reached the tape without the document's answer.
    Show({TapeColumn::RunningTotal});
    Layout.RefreshTapeFields();
    EXPECT_EQ(Layout.TapeFields().Count(), 2) << "the columns are left as they were";
    EXPECT_EQ(PrintFields().size(), 2u);

    // An answer that holds no tape is not the same as no answer: it empties the column list, where
    // a missing answer leaves the list alone.
    MainTape = nullptr;
    Document.AddTyped<TMedParam, TMedObjectReference>(
        QStringLiteral("FileObj_GetMainTapeCalcObject"),
        [this](const TMedParam *, TMedObjectReference *out) { out->Set<TCalculator>(MainTape); });
    TPrintFieldsListItem item;
    EXPECT_FALSE(Layout.GetFirstPrintField(item)) << "no main tape, no column";
    EXPECT_FALSE(Layout.GetNextPrintField(item));
    EXPECT_TRUE(Layout.TapeFields().IsEmpty());

    // A layout without a document has no columns to match against, so its walk ends at once and
    // adding a field has no effect.
    TTapePageLayout alone(nullptr);
    EXPECT_FALSE(alone.GetFirstPrintField(item));
    alone.AddPrintField(TapeColumn::Entries, 0);
    EXPECT_TRUE(alone.IsPrintFieldSelectionEmpty());
}

TEST_F(PageLayout, TapeFieldsWalkCaptionsAndKinds)
{
    Show({TapeColumn::TableColumns, TapeColumn::LineNumbers});
    QList<int> kinds;
    // 99 is none of the kinds shown here, so it reveals whether a failed lookup has written to its
    // output.
    quint8 kind = 99;
    for (bool more = Layout.GetFirstTapeField(kind); more; more = Layout.GetNextTapeField(kind))
        kinds.append(kind);
    EXPECT_EQ(kinds, (QList<int>{TapeColumn::LineNumbers, TapeColumn::Entries, TapeColumn::Symbols,
                                 TapeColumn::TableColumns}));
    EXPECT_FALSE(Layout.GetNextTapeField(kind));

    EXPECT_EQ(Layout.GetTapeFieldCaption(TapeColumn::TableColumns), QStringLiteral("Table\r\nColumns"));
    EXPECT_EQ(Layout.GetTapeFieldCaption(TapeColumn::Links), QString());
    // The index counts from 0 over the four fields, so 3 is the last and 4 is past the end, where
    // the call returns false and leaves the kind as it was.
    ASSERT_TRUE(Layout.GetTapeFieldType(3, kind));
    EXPECT_EQ(kind, TapeColumn::TableColumns);
    kind = 99;
    EXPECT_FALSE(Layout.GetTapeFieldType(4, kind));
    EXPECT_EQ(kind, 99);

    Show({TapeColumn::TableColumns, TapeColumn::LineNumbers}, false);
    EXPECT_EQ(Layout.TapeFields().Count(), 4) << "changes only on a refresh";
    // Starting a walk refreshes the list, which is why the count falls from 4 to 2 without a call
    // of RefreshTapeFields.
    ASSERT_TRUE(Layout.GetFirstTapeField(kind));
    EXPECT_EQ(kind, TapeColumn::Entries);
    EXPECT_EQ(Layout.TapeFields().Count(), 2);
}

} // namespace
