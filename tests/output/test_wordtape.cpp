// The tape's export to word-processor documents, line by line: the colours
// and emphasis of the entries, the negative running totals, the rules and
// empty rows after the lines, and the progress of an export.
#include "FakeExportProgress.h"
#include "TapePrintFixture.h"
#include "WordExportSteps.h"
#include "qvPtWd00.h"

namespace {

// Builds short tapes from sign, entry and series type, then asks qvPtWd00 line by line which
// colours, emphasis and closing marker a line gets, without writing a document. The layout in the
// fixture holds the colours and their switches, and rows are numbered from 1 in the order they are
// built. The twelve colours differ only in their red part, 1 to 12, so a colour taken from the
// wrong kind of line, or a font colour used as shading, can't pass for the right one. The last two
// tests drive the progress steps against a fake.
const TColor Embed = TColor::FromRGB(1, 0, 0), EmbedFont = TColor::FromRGB(2, 0, 0);
const TColor Group = TColor::FromRGB(3, 0, 0), GroupFont = TColor::FromRGB(4, 0, 0);
const TColor Grand = TColor::FromRGB(5, 0, 0), GrandFont = TColor::FromRGB(6, 0, 0);
const TColor LineGroup = TColor::FromRGB(7, 0, 0), LineGroupFont = TColor::FromRGB(8, 0, 0);
const TColor Total = TColor::FromRGB(9, 0, 0), TotalFont = TColor::FromRGB(10, 0, 0);
const TColor Negative = TColor::FromRGB(11, 0, 0), NegativeFont = TColor::FromRGB(12, 0, 0);

// Gives each kind of line its own pair of shading and font colour and starts with all switches on,
// so a test turns off what it doesn't want.
class WordTapeLines : public testing::Test, public TTapePrintSetup {
protected:
    WordTapeLines()
    {
        TTapePrintColoring &c = Layout;
        c.EmbedPrintHiliteColor = Embed;
        c.EmbedPrintFontColor = EmbedFont;
        c.GroupTotalPrintHiliteColor = Group;
        c.GroupTotalPrintFontColor = GroupFont;
        c.GrandTotalPrintHiliteColor = Grand;
        c.GrandTotalPrintFontColor = GrandFont;
        c.LineGroupPrintHiliteColor = LineGroup;
        c.LineGroupPrintFontColor = LineGroupFont;
        c.TotalNumPrintHiliteColor = Total;
        c.TotalNumPrintFontColor = TotalFont;
        c.NegNumPrintHiliteColor = Negative;
        c.NegNumPrintFontColor = NegativeFont;
        SwitchColors(true);
    }
    // Sets all twelve switches alike. The loop goes over pointers, so it writes to the layout's
    // own fields and not to copies.
    void SwitchColors(bool on)
    {
        TTapePrintColoring &c = Layout;
        for (bool *s : {&c.PrintEmbedHiliteColor, &c.PrintEmbedFontColor, &c.PrintGroupTotalHiliteColor,
                        &c.PrintGroupTotalFontColor, &c.PrintGrandTotalHiliteColor, &c.PrintGrandTotalFontColor,
                        &c.PrintLineGroupHiliteColor, &c.PrintLineGroupFontColor, &c.PrintTotalNumHiliteColor,
                        &c.PrintTotalNumFontColor, &c.PrintNegNumHiliteColor, &c.PrintNegNumFontColor})
            *s = on;
    }
};

TEST_F(WordTapeLines, EntriesTakeTheColoursOfTheirKindOfLine)
{
    const QString e = QStringLiteral("STYP=e"), gro = QStringLiteral("STYP=gro"), gra = QStringLiteral("STYP=gra"),
                  lg = QStringLiteral("STYP=lgsu");
    // The numbers beside the lines are the row numbers used in the cases below.
    Build({
        {QStringLiteral(" "), QStringLiteral("+1.00")},             // 1 plain
        {QStringLiteral(" "), QStringLiteral("+2.00"), e},          // 2 embedded
        {QStringLiteral(" "), QStringLiteral("-2.00"), e},          // 3 embedded, negative
        {QStringLiteral(" "), QStringLiteral("+3.00"), gro},        // 4 group total series
        {QStringLiteral(" "), QStringLiteral("+4.00"), gra},        // 5 grand total series
        {QStringLiteral(" "), QStringLiteral("+5.00"), lg},         // 6 line group
        {QStringLiteral("="), QStringLiteral("=")},                 // 7
        {QStringLiteral("T"), QStringLiteral("13.00")},             // 8 final total
        {QStringLiteral(" "), QStringLiteral("X-2")},               // 9 negative factor
    });
    struct TCase {
        int row;
        std::optional<TColor> shading, font;
    };
    // A negative entry takes the negative colours before those of its series, as rows 2 and 3
    // show: both are embedded, but only the second is negative. "X-2" counts as negative although
    // the minus isn't its first character. The plain line and the "=" line get no colour at all.
    const TCase cases[] = {
        {1, {}, {}},
        {2, Embed, EmbedFont},
        {3, Negative, NegativeFont},
        {4, Group, GroupFont},
        {5, Grand, GrandFont},
        {6, LineGroup, LineGroupFont},
        {7, {}, {}},
        {8, Total, TotalFont},
        {9, Negative, NegativeFont},
    };
    for (const TCase &c : cases) {
        // The last argument holds the font style flags for totals; with 0 no line may be bold or
        // underlined, not even the final total in row 8.
        const TWordCellLook look = qvPtWd00::EntriesLook(*Tape, Layout, c.row, 0);
        EXPECT_EQ(look.Shading, c.shading) << "row " << c.row;
        EXPECT_EQ(look.FontColor, c.font) << "row " << c.row;
        EXPECT_FALSE(look.Bold || look.Underline) << "row " << c.row;
    }
    // Each colour only with its switch.
    SwitchColors(false);
    // With this one switch on, the negative row takes a font colour and no shading, so the two
    // halves of a pair work independently.
    Layout.PrintNegNumFontColor = true;
    const TWordCellLook look = qvPtWd00::EntriesLook(*Tape, Layout, 3, 0);
    EXPECT_EQ(look.Shading, std::nullopt);
    EXPECT_EQ(look.FontColor, NegativeFont);
    // Row 2 is embedded and its switches are off, so its look equals a default one.
    EXPECT_EQ(qvPtWd00::EntriesLook(*Tape, Layout, 2, 0), TWordCellLook());
}

TEST_F(WordTapeLines, OnlyFinalTotalsTakeTheEmphasis)
{
    Build({{QStringLiteral(" "), QStringLiteral("+5.00")},
           {QStringLiteral("="), QStringLiteral("=")},
           {QStringLiteral("T"), QStringLiteral("5.00")}});
    // Colours off, which shows that the emphasis doesn't depend on them.
    SwitchColors(false);
    for (int row = 1; row <= 3; ++row) {
        // Both flags are passed for all three rows, yet they take effect on row 3, the "T" line.
        // The "=" line before it stays plain.
        const TWordCellLook look = qvPtWd00::EntriesLook(*Tape, Layout, row, fsBold | fsUnderline);
        EXPECT_EQ(look.Bold, row == 3) << row;
        EXPECT_EQ(look.Underline, row == 3) << row;
    }
    // One flag alone must not bring the other with it.
    const TWordCellLook underline = qvPtWd00::EntriesLook(*Tape, Layout, 3, fsUnderline);
    EXPECT_FALSE(underline.Bold);
    EXPECT_TRUE(underline.Underline);
}

TEST_F(WordTapeLines, NegativeRunningTotalsTakeTheNegativeColours)
{
    struct TCase {
        const char *text;
        bool coloured;
    };
    // Here the decision rests on the text alone, with no tape or row given. A letter before the
    // minus is accepted, but a minus without a number after it is not negative, and neither is an
    // empty text.
    const TCase cases[] = {{"-5.00", true}, {"X-2", true}, {"P-1", true}, {"5.00", false}, {"-", false}, {"", false}};
    for (const TCase &c : cases) {
        const TWordCellLook look = qvPtWd00::RunningTotalLook(Layout, QString::fromUtf8(c.text));
        EXPECT_EQ(look.Shading.has_value(), c.coloured) << c.text;
        if (c.coloured) {
            EXPECT_EQ(look.Shading, Negative);
            EXPECT_EQ(look.FontColor, NegativeFont);
        }
    }
}

TEST_F(WordTapeLines, LinesEndWithTheirRuleOrAnEmptyRow)
{
    const QString e = QStringLiteral("STYP=e");
    Build({
        {QStringLiteral(" "), QStringLiteral("+1.00")},    // 1
        {QStringLiteral("Z"), QStringLiteral("1.00")},     // 2 zero total
        {QStringLiteral("["), QStringLiteral("[")},        // 3
        {QStringLiteral("]"), QStringLiteral("1.00")},     // 4 group-total range end
        {QStringLiteral("{"), QStringLiteral("{")},        // 5
        {QStringLiteral("}"), QStringLiteral("1.00")},     // 6 grand-total range end
        {QStringLiteral("("), QStringLiteral("("), e},     // 7
        {QStringLiteral(")"), QStringLiteral(")"), e},     // 8 embedded series end
        {QStringLiteral(" "), QStringLiteral("+0.00")},    // 9 the line after it
    });
    using M = TTapeRowMarker;
    struct TCase {
        bool horizontal;
        bool dashed;
        M markers[9];
    };
    // A zero total is closed by a single rule, a group-total range by a double and a grand-total
    // range by a triple one. The dash-dot line follows row 9, the line after the embedded series,
    // not row 8 where the series ends, and needs its own switch. With horizontal lines on, the
    // three rules turn into empty rows and the dash-dot line is dropped.
    const TCase cases[] = {
        {false, true, {M::None, M::Single, M::None, M::Double, M::None, M::Triple, M::None, M::None, M::DashDot}},
        {false, false, {M::None, M::Single, M::None, M::Double, M::None, M::Triple, M::None, M::None, M::None}},
        {true, true, {M::None, M::EmptyRow, M::None, M::EmptyRow, M::None, M::EmptyRow, M::None, M::None, M::None}},
    };
    for (const TCase &c : cases) {
        Layout.SetShowHorzLines(c.horizontal);
        Layout.PrintEmbedDashedLine = c.dashed;
        for (int row = 1; row <= 9; ++row)
            EXPECT_EQ(qvPtWd00::MarkerAfter(*Tape, Layout, row), c.markers[row - 1])
                << "row " << row << (c.horizontal ? " horizontal" : "") << (c.dashed ? " dashed" : "");
    }
}

TEST_F(WordTapeLines, ThePrintColumnsFollowThePrintSelection)
{
    Lines(2);
    TPrintColPropList columns;
    // True is returned while no fields are selected, and both columns are then listed.
    EXPECT_TRUE(qvPtWd00::FillPrintColumns(*Tape, Layout, columns));
    EXPECT_EQ(columns.Count(), 2);
    Layout.AddPrintField(TapeColumnNumber(TTapeColumn::Entries), 0);
    // With a selection the result is false. The same list is passed again and ends with one
    // column, so the call replaces its contents and doesn't append to them.
    EXPECT_FALSE(qvPtWd00::FillPrintColumns(*Tape, Layout, columns));
    ASSERT_EQ(columns.Count(), 1);
    EXPECT_EQ(columns.Items(0)->GridColumn, Tape->Layout().EntriesColumn());
}

TEST(WordExportSteps, RowsMoveTheBarFromFirstToLast)
{
    struct TCase {
        int row, rowCount, first, last, position;
    };
    // The way from first to last is divided by rowCount - 1: row 1 of 11 gives 30 + 60 * 1 / 10 =
    // 36. A table of one row goes straight to the last position, which avoids dividing by zero.
    // Fractions are cut off: 68 * 1 / 200 adds nothing to 30.
    const TCase cases[] = {
        {1, 11, 30, 90, 36}, {10, 11, 30, 90, 90}, {5, 11, 5, 95, 50}, {0, 1, 30, 90, 90}, {1, 201, 30, 98, 30},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TWordExportSteps::RowPosition(c.row, c.rowCount, c.first, c.last), c.position)
            << c.row << "/" << c.rowCount;
}

TEST(WordExportSteps, TheProgressEndsWhateverEndsTheExport)
{
    // Declared outside the block so that it can be examined after the steps object is gone.
    TFakeExportProgress progress;
    {
        TWordExportSteps steps(&progress);
        steps.Start(QStringLiteral("first"));
        steps.Step(10, QStringLiteral("second"));
        progress.Cancelled = true;
        EXPECT_THROW(steps.CheckCancel(), EExportCancelled);
    }
    EXPECT_EQ(progress.Caption, QStringLiteral("Tallivorne"));
    EXPECT_EQ(progress.Labels, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    // Start puts the bar at 0 by itself; the 10 comes from the step.
    EXPECT_EQ(progress.Positions, (std::vector<int>{0, 10}));
    // No call in the block ends the progress, so the single finish comes from the steps object
    // leaving its scope after the cancellation.
    EXPECT_EQ(progress.Finishes, 1);
    EXPECT_FALSE(progress.Open);

    // A null progress is allowed: starting has no one to report to, and the check for cancelling
    // doesn't throw.
    TWordExportSteps silent(nullptr);
    silent.Start(QStringLiteral("nobody sees it"));
    EXPECT_NO_THROW(silent.CheckCancel());
}

} // namespace
