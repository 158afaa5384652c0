// Tape settings the document changes: rounding, digit grouping, item counts,
// the display mode of total blocks, the optional columns and the sorting of
// a tape segment. Each setter is checked for the lines it leaves, the hooks
// it fires and the modified mark; refusals leave the tape as it was.
#include "KeyedTapeFixture.h"

#include "qvCalObj_series.h"

#include <functional>
#include <map>

namespace {

// Counts every hook a setter may fire.
class TapeSettingsTest : public TKeyedTapeTest {
protected:
    // The hooks are set once, before a test calls Start(), and they have to stay in place through
    // it. Each one adds to a counter under its own name; the arguments are ignored.
    TapeSettingsTest()
    {
        Tape->SetTapeLetter(u't');
        Tape->Hooks().OnSeriesResult = [this](TCalculator &, const QString &) { ++Fired["result"]; };
        Tape->Hooks().OnThousandSeparatorsChanged = [this](TCalculator &) { ++Fired["thousands"]; };
        Tape->Hooks().OnThousandthSeparatorsChanged = [this](TCalculator &) { ++Fired["thousandths"]; };
        Tape->Hooks().OnTotalsChanged = [this](TCalculator &) { ++Fired["totals"]; };
        Tape->Hooks().OnLinkAnnotationsChanged = [this](TCalculator &) { ++Fired["link texts"]; };
        Tape->Hooks().OnLineNumbersColumnShown = [this](TCalculator &) { ++Fired["line column"]; };
        Tape->Hooks().OnLinksColumnShown = [this](TCalculator &) { ++Fired["links column"]; };
        Tape->Hooks().OnRunningTotalColumnShown = [this](TCalculator &) { ++Fired["running total column"]; };
        Tape->Hooks().OnTableColumnsColumnShown = [this](TCalculator &) { ++Fired["table column"]; };
        Tape->Hooks().OnAnnotationsColumnShown = [this](TCalculator &) { ++Fired["annotations column"]; };
    }
    // Forgets the hooks fired and the modified mark so far.
    void Reset()
    {
        // Call this after preparing the tape and directly before the setter under test. Typing and
        // building also fire hooks and mark the tape, and those would otherwise be counted too.
        Fired.clear();
        Tape->SetModified(false);
        Driver.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
    }
    // Looking up a hook that has not fired adds it to the map with count 0, so a check that Fired
    // is empty has to come before the first Count() after a Reset(). A name not used in the
    // constructor also reads as 0.
    int Count(const char *hook) { return Fired[hook]; }

    std::map<std::string, int> Fired;
};

} // namespace

// --- Rounding and digit grouping --------------------------------------------------------

TEST_F(TapeSettingsTest, RoundingMethodRecalculatesEverySeries)
{
    // 1/8 is 0.125, exactly halfway between two results at two decimals, so the rounding method
    // shows: method 0 gives 0.13 and method 1 gives 0.12. The total is the fourth line, index 3.
    Start();
    Keys("1/8\r");
    const TLines up = Lines();
    ASSERT_EQ(up.at(3), "T|0.13");
    Reset();
    // Setting the value already in force does nothing at all: no line is rewritten, no hook fires
    // and the tape is not marked.
    Tape->SettingChanges().SetRoundingMethod(0); // unchanged
    EXPECT_EQ(Lines(), up);
    EXPECT_FALSE(Tape->IsModified());
    EXPECT_TRUE(Fired.empty());

    Tape->SettingChanges().SetRoundingMethod(1);
    EXPECT_EQ(Tape->TapeSettings().GetRoundingMethod(), 1);
    EXPECT_EQ(Lines().at(3), "T|0.12");
    EXPECT_TRUE(Tape->IsModified());
    // The tape holds one series, so one result is reported.
    EXPECT_EQ(Count("result"), 1);
    EXPECT_GE(Count("totals"), 1);
    ExpectRecalculationAgrees();
}

TEST_F(TapeSettingsTest, DigitGroupingRewritesEveryEntry)
{
    // The setters are passed as member pointers so that one loop can drive both. Unlike the
    // rounding method, setting the thousands separators to the value they already have still
    // rewrites the entries, fires the hook and marks the tape, as the second case shows.
    struct TCase {
        const char *name;
        void (TTapeSettingChanges::*setter)(bool);
        bool on;
        const char *hook;
        TLines lines;
    };
    const std::vector<TCase> cases = {
        {"thousands off", &TTapeSettingChanges::SetThousandSeparators, false, "thousands",
         {" |+1234.50000", " |+0.12345", RuleLine, "T|1234.62345", " |"}},
        {"thousands on (unchanged)", &TTapeSettingChanges::SetThousandSeparators, true, "thousands",
         {" |+1,234.50000", " |+0.12345", RuleLine, "T|1,234.62345", " |"}},
        {"thousandths on", &TTapeSettingChanges::SetThousandthsSeparators, true, "thousandths",
         {" |+1,234.500 00", " |+0.123 45", RuleLine, "T|1,234.623 45", " |"}},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.name);
        // The cases share one tape, so both groupings go back to a known state first; otherwise
        // the first case would leave the thousands separators off for the others.
        Tape->SettingChanges().SetThousandSeparators(true);
        Tape->SettingChanges().SetThousandthsSeparators(false);
        Start();
        // Five decimals are needed to see the grouping behind the point: 0.12345 becomes "0.123
        // 45". The total is 1234.5 + 0.12345 = 1234.62345.
        ASSERT_TRUE(Tape->SetDecimalPlaces(5));
        Keys("1234.5+0.12345\r");
        // The focus goes on a row that the setter rewrites. The rewrite has to renew the text
        // remembered for the focus too, or the entry would look edited afterwards.
        FocusOn(1);
        Reset();
        (Tape->SettingChanges().*t.setter)(t.on);
        EXPECT_EQ(Lines(), t.lines);
        EXPECT_EQ(Count(t.hook), 1);
        EXPECT_EQ(Count("result"), 1);
        EXPECT_TRUE(Tape->IsModified());
        EXPECT_FALSE(Standard().IsFocusedEntryChanged()) << "the rewritten focus entry is no edit";
        ExpectRecalculationAgrees();
    }
}

// A zero total line's zero is a number like the tape's others: its
// decimals are grouped as the tape groups them wherever it is written (the
// zero total command after an entry typed on the last line, on the blank
// line after a total, on a blank line inside the tape), and a grouping
// change rewrites it with every entry.
TEST_F(TapeSettingsTest, AZeroTotalIsGroupedAsEveryEntry)
{
    // The ways to write the line are functions without a result, which the ASSERT macros inside
    // them require. The numbers are 1.2345 + 2 = 3.2345, and four decimals leave one digit behind
    // the group of three.
    const struct {
        const char *Name;
        std::function<void()> Write;
        TLines Grouped;
    } roads[] = {
        {"after an entry on the last line",
         [this] {
             // No Enter is typed here, so the command itself has to complete the entry, write the
             // rule and the total and then add the zero total. The lines come out the same as when
             // Enter was pressed first.
             Keys("1.2345+2");
             ASSERT_TRUE(Tape->InsertZeroTotalLine());
         },
         {" |+1.234 5", " |+2.000 0", RuleLine, "T|3.234 5", "Z|0.000 0", " |"}},
        {"after a total",
         [this] {
             Keys("1.2345+2\r");
             ASSERT_TRUE(Tape->InsertZeroTotalLine());
         },
         {" |+1.234 5", " |+2.000 0", RuleLine, "T|3.234 5", "Z|0.000 0", " |"}},
        {"on a line inside the tape",
         [this] {
             Keys("1.2345+2\r");
             // The new blank line separates the two entries, and the zero total written there
             // splits the series: 1.2345 gets a rule and total above the zero total, and 2 becomes
             // a series of its own with total 2.
             FocusOn(2);
             ASSERT_TRUE(Tape->InsertLine());
             ASSERT_TRUE(Tape->InsertZeroTotalLine());
         },
         {" |+1.234 5", RuleLine, "T|1.234 5", "Z|0.000 0", " |+2.000 0", RuleLine, "T|2.000 0", " |"}},
    };
    for (const auto &road : roads) {
        // With true the zero total is written while grouping is on; with false it is written plain
        // and then regrouped by the setter. Both have to give the same lines.
        for (const bool groupedFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message() << road.Name << (groupedFirst ? "" : ", grouped afterwards"));
            Tape->SettingChanges().SetThousandthsSeparators(groupedFirst);
            Start();
            ASSERT_TRUE(Tape->SetDecimalPlaces(4));
            road.Write();
            if (!groupedFirst)
                Tape->SettingChanges().SetThousandthsSeparators(true);
            EXPECT_EQ(Lines(), road.Grouped);
            ExpectRecalculationAgrees();
            Tape->SettingChanges().SetThousandthsSeparators(false);
            // The expected plain lines are made from the grouped ones. Erasing the spaces turns "
            // |+1.234 5" into "|+1.2345", which also loses the blank line code, so the loop below
            // puts a space back in front of lines that now begin with the bar. "T|3.234 5" becomes
            // "T|3.2345" and needs no repair.
            TLines plain = road.Grouped;
            for (std::string &line : plain)
                std::erase(line, ' ');
            // The blank line codes stay.
            for (std::string &line : plain)
                if (line.front() == '|')
                    line.insert(0, " ");
            EXPECT_EQ(Lines(), plain);
        }
    }
}

// --- Item counts --------------------------------------------------------------------------

TEST_F(TapeSettingsTest, SeriesTotalItemCountsAreRecountedOrDropped)
{
    Start();
    Keys("5+3\r");
    Reset();
    Tape->SettingChanges().SetShowSeriesTotalItemCount(false); // unchanged
    EXPECT_FALSE(Tape->IsModified());

    // Turning the count on recalculates the series: two entries give "T(2)", and the totals hook
    // fires.
    Tape->SettingChanges().SetShowSeriesTotalItemCount(true);
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |+3.00", RuleLine, "T(2)|8.00", " |"}));
    EXPECT_TRUE(Tape->IsModified());
    EXPECT_GE(Count("totals"), 1);

    // Turning off rewrites the codes and recalculates nothing.
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 4, QStringLiteral("99.00"));
    // Reset after the wrong total was planted, so that the marks and counts checked below come
    // from the setter alone.
    Reset();
    Tape->SettingChanges().SetShowSeriesTotalItemCount(false);
    // The planted 99.00 is the proof: a recalculation would have put 8.00 back.
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |+3.00", RuleLine, "T|99.00", " |"}));
    EXPECT_TRUE(Tape->IsModified());
    EXPECT_EQ(Count("totals"), 0);
}

TEST_F(TapeSettingsTest, BlockTotalItemCountsOffDropTheCountOnly)
{
    struct TCase {
        const char *name;
        void (TTapeSettingChanges::*setter)(bool);
        int row;
        const char *before;
        const char *after;
    };
    // Rows 10 and 20 are the group total line and the grand total line of the tape that
    // BuildTotalsTape makes.
    for (const TCase &t : {TCase{"group", &TTapeSettingChanges::SetShowGroupTotalItemCount, 10, "g(2)", "g"},
                           TCase{"grand", &TTapeSettingChanges::SetShowGrandTotalItemCount, 20, "G(3)", "G"}}) {
        SCOPED_TRACE(t.name);
        // Both options are set directly and not through the setters, so nothing is recounted. They
        // are set for each case because the setter under test turns one of them off.
        Tape.Calc->Settings().ShowGroupTotalItemCount = true;
        Tape.Calc->Settings().ShowGrandTotalItemCount = true;
        BuildTotalsTape(Tape);
        // The code with its count is written by hand, so the test needs no real recount and checks
        // just that "g(2)" shrinks to "g" and "G(3)" to "G".
        Tape.Grid.SetCells(Tape->Layout().SymbolsColumn(), t.row, QString::fromLatin1(t.before));
        const QString entry = Tape->Rows().GetEntryText(t.row);
        Reset();
        (Tape->SettingChanges().*t.setter)(true); // unchanged
        EXPECT_FALSE(Tape->IsModified());
        (Tape->SettingChanges().*t.setter)(false);
        EXPECT_EQ(Tape->Rows().GetLineCode(t.row), QString::fromLatin1(t.after));
        EXPECT_EQ(Tape->Rows().GetEntryText(t.row), entry);
        EXPECT_TRUE(Tape->IsModified());
        EXPECT_EQ(Count("totals"), 0) << "nothing recalculated";
    }
}

// --- Sorting a tape segment ---------------------------------------------------------------

TEST_F(TapeSettingsTest, SortingOrdersByValueWithTheOperatorAsSign)
{
    struct TCase {
        const char *name;
        QString keys;
        bool ascending;
        TLines sorted;
    };
    // The operator moves with its number and counts as its sign, so 5, -2 and 10 sort as -2, 5, 10
    // and the total stays 13. Fractions compare by value, 3/4 before 1 before 1 1/2, and times by
    // duration, 45 minutes before 90 before 120. The fraction case also shows that "+1" is
    // rewritten as "+1.00". A case without keys is built from rows instead of typed.
    const std::vector<TCase> cases = {
        {"numbers ascending", QStringLiteral("5-2+10\r"), true,
         {" |-2.00", " |+5.00", " |+10.00", RuleLine, "T|13.00", " |"}},
        {"numbers descending", QStringLiteral("5-2+10\r"), false,
         {" |+10.00", " |+5.00", " |-2.00", RuleLine, "T|13.00", " |"}},
        {"fractions", QString(), true,
         {" |+0 3/4", " |+1.00", " |+1 1/2", RuleLine, "T|3.25", " |"}},
        {"times", QStringLiteral("1:30+2:00+0:45\r"), true,
         {" |+00:45", " |+01:30", " |+02:00", RuleLine, "T|04:15", " |"}},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.name);
        Start();
        if (t.keys.isEmpty())
            Tape.Build({{" ", "+1 1/2"}, {" ", "+1"}, {" ", "+0 3/4"}, {"=", TapeRule}, {"T", "3.25"}, {" ", ""}});
        else
            Keys(t.keys);
        // The focused line selects the segment to sort. The focus stays on row 2 while the entry
        // there changes, from -2.00 to +5.00 in the first case, so the editor has to be reloaded.
        FocusOn(2);
        Reset();
        EXPECT_TRUE(Tape->SettingChanges().SortTapeSegment(t.ascending));
        EXPECT_EQ(Lines(), t.sorted);
        EXPECT_EQ(Driver.Beeps, 0);
        EXPECT_EQ(Message(), "");
        EXPECT_TRUE(Tape->IsModified());
        EXPECT_GE(Count("totals"), 1) << "totals and links refreshed";
        EXPECT_GE(Count("link texts"), 1);
        EXPECT_EQ(Driver.EditorText(), Tape->Rows().GetEntryText(2)) << "the editor shows the row's new entry";
        EXPECT_FALSE(Standard().IsFocusedEntryChanged());
        ExpectRecalculationAgrees();
    }
}

TEST_F(TapeSettingsTest, SortingRefusalsLeaveTheTapeAsItWas)
{
    // Typed out, this gives entries in rows 1 to 3, the rule in row 4, the total in row 5 and the
    // blank typing line in row 6. The cases without rows of their own use these numbers for their
    // focus.
    const QString plain = QStringLiteral("5-2+10\r");
    struct TCase {
        const char *name;
        std::vector<TTapeLine> built; // typed from plain when empty
        int focus;
        const char *message;
    };
    const std::vector<TCase> cases = {
        {"one line", {{" ", "5"}}, 1, "A single line Tape Segment is not sortable."},
        {"total line", {}, 5, "The Tape Line containing the focus highlight is not within a Tape Segment."},
        {"rule line", {}, 4, "The Tape Line containing the focus highlight is not within a Tape Segment."},
        {"typing line after a total", {}, 6, "The specified Tape Segment is empty and not sortable."},
        {"a function in the segment",
         {{" ", "+5.00"}, {" ", "+sqrt 4"}, {"=", TapeRule}, {"T", "7.00"}, {" ", ""}},
         1,
         "The specified Tape Segment contains arithmetic operators other than + or - and is not sortable."},
        {"the line that feeds a line group",
         {{" ", "+5.00"},
          {" ", "+1.50"},
          {"<", "", "STYP=lgaf"},
          {" ", "1 1/2", "STYP=lgaf"},
          {">", "", "STYP=lgaf"},
          {" ", "+2.00"},
          {"=", TapeRule},
          {"T", "8.50"},
          {" ", ""}},
         2,
         "The Tape Line containing the focus highlight is not within a Tape Segment."},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.name);
        Start();
        if (t.built.empty()) {
            Keys(plain);
        } else {
            Tape.Build(t.built);
        }
        FocusOn(t.focus);
        // Taken after the focus is placed, so the comparison covers the sort call alone.
        const TLines before = Lines();
        Reset();
        EXPECT_FALSE(Tape->SettingChanges().SortTapeSegment(true));
        EXPECT_EQ(Message(), t.message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), before);
        EXPECT_FALSE(Tape->IsModified());
    }
}

TEST_F(TapeSettingsTest, ALineThatFeedsALineGroupEndsTheSegment)
{
    // The line group in rows 4 to 6 is computed from row 3. Sorting row 3 elsewhere would put
    // another number above the group, so the first segment ends at row 2. The next one begins
    // below the group, with rows 7 and 8.
    Tape.Build({{" ", "+5.00"},
                {" ", "+9.00"},
                {" ", "+1.50"},
                {"<", "", "STYP=lgaf"},
                {" ", "1 1/2", "STYP=lgaf"},
                {">", "", "STYP=lgaf"},
                {" ", "+4.00"},
                {" ", "+2.00"},
                {"=", TapeRule},
                {"T", "21.50"},
                {" ", ""}});
    int first = 0;
    int last = 0;
    EXPECT_TRUE(TakeRange(Tape->Structure().FindSortableSegment(1), first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2) << "the source of the group stays out";
    // Row 3 belongs to neither segment, so asking from there finds no range.
    EXPECT_FALSE(TakeRange(Tape->Structure().FindSortableSegment(3), first, last));
    EXPECT_TRUE(TakeRange(Tape->Structure().FindSortableSegment(8), first, last));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 8);

    FocusOn(1);
    // Descending order swaps 5 and 9 in rows 1 and 2; everything from row 3 down is outside the
    // range.
    EXPECT_TRUE(Tape->SettingChanges().SortTapeSegment(false));
    EXPECT_EQ(Tape->Rows().GetEntryText(1), QStringLiteral("+9.00"));
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QStringLiteral("+5.00"));
    EXPECT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("+1.50")) << "still above its group";
}

TEST_F(TapeSettingsTest, SortingWaitsForAChangedEntryToBeCompleted)
{
    Start();
    Keys("5-2+10\r");
    FocusOn(1);
    // The text is changed in the editor without Enter, which leaves the entry unfinished. A sort
    // at this point would move lines under an open edit.
    Driver.Editor()->SetText(QStringLiteral("+70"));
    const TLines changed = Lines();
    Reset();
    EXPECT_FALSE(Tape->SettingChanges().SortTapeSegment(true));
    EXPECT_EQ(Message(), "Complete the entry number change by pressing the Enter key before sorting a tape segment.");
    EXPECT_EQ(Driver.Beeps, 1);
    EXPECT_EQ(Lines(), changed);
    // The refusal must not throw away what was typed.
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+70"));

    // Completed, the change sorts with the others.
    Keys("\r");
    // Enter finished the edit, so the focus is placed in the segment again before sorting. The
    // values are now 70, -2 and 10, with total 78.
    FocusOn(1);
    EXPECT_TRUE(Tape->SettingChanges().SortTapeSegment(true));
    EXPECT_EQ(Lines(), (TLines{" |-2.00", " |+10.00", " |+70.00", RuleLine, "T|78.00", " |"}));
    ExpectRecalculationAgrees();
}

// --- Optional columns ---------------------------------------------------------------------

TEST_F(TapeSettingsTest, ShowingAndHidingColumnsKeepsTheFocusAndFiresTheirHook)
{
    Start();
    Keys("5+3\r");
    // The number is set while the table column is still hidden; it has to appear in row 2 once
    // that column is shown.
    Tape->Rows().SetTableColumnNumber(2, QStringLiteral("4"));
    FocusOn(2);
    struct TCase {
        const char *name;
        void (TTapeSettingChanges::*show)(bool);
        TTapeColumn kind;
        const char *hook;
        // The running total column shows 5.00, then 5 + 3 = 8.00, nothing on the rule line and
        // 8.00 again on the total line.
        QStringList cells; // the column's cells of lines 1 to 5 once shown
    };
    const std::vector<TCase> cases = {
        {"line numbers", &TTapeSettingChanges::ShowLineNumbersColumn, TTapeColumn::LineNumbers, "line column",
         {"1", "2", "3", "4", "5"}},
        {"running total", &TTapeSettingChanges::ShowRunningTotalColumn, TTapeColumn::RunningTotal, "running total column",
         {"5.00", "8.00", "", "8.00", ""}},
        {"table columns", &TTapeSettingChanges::ShowTableColumnsColumn, TTapeColumn::TableColumns, "table column",
         {"", "4", "", "", ""}},
        {"links", &TTapeSettingChanges::ShowLinksColumn, TTapeColumn::Links, "links column", {"", "", "", "", ""}},
        {"annotations", &TTapeSettingChanges::ShowAnnotationsColumn, TTapeColumn::Annotations, "annotations column",
         {"", "", "", "", ""}},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.name);
        const int columns = Tape.Grid.ColCount();
        Reset();
        (Tape->SettingChanges().*t.show)(true);
        int column = -1;
        // The column's position depends on which others are shown, so it is looked up by kind
        // after showing it.
        ASSERT_TRUE(Tape->Layout().GetColumnOfKind(t.kind, column));
        QStringList cells;
        for (int row = 1; row <= 5; ++row)
            cells << Tape.Grid.Cells(column, row);
        EXPECT_EQ(cells, t.cells);
        EXPECT_EQ(Count(t.hook), 1);
        EXPECT_TRUE(Tape->IsModified());
        // Adding a column can shift the others, so the focus is compared with the present position
        // of the Entries column and not with a stored number.
        EXPECT_EQ(Tape.Grid.Col(), Tape->Layout().EntriesColumn());
        EXPECT_EQ(Focus(), 2);
        EXPECT_FALSE(Standard().IsFocusedEntryChanged());

        // Shown again: only the hook.
        Reset();
        (Tape->SettingChanges().*t.show)(true);
        EXPECT_EQ(Count(t.hook), 1);
        EXPECT_FALSE(Tape->IsModified());

        // Hidden: the column goes, the lines stay.
        const TLines lines = Lines();
        (Tape->SettingChanges().*t.show)(false);
        (Tape->SettingChanges().*t.show)(true);
        (Tape->SettingChanges().*t.show)(false);
        EXPECT_FALSE(Tape->Layout().IsColumnKindShown(t.kind));
        // Hiding the column a second time has to end at the count from before the case, which also
        // gives the next case the same start.
        EXPECT_EQ(Tape.Grid.ColCount(), columns);
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(Tape.Grid.Col(), Tape->Layout().EntriesColumn());
    }
}

TEST_F(TapeSettingsTest, TheFocusStaysInTheAnnotationsColumnWhileAnotherColumnComes)
{
    Start();
    Keys("5+3\r");
    Tape->SettingChanges().ShowAnnotationsColumn(true);
    // The focus is put outside the Entries column, to show that a new column does not pull it back
    // there. The expected position is read from the layout again after each change.
    Driver.Focus(Tape->Layout().AnnotationsColumn(), 2, -1, true);
    Tape->SettingChanges().ShowLineNumbersColumn(true);
    EXPECT_EQ(Tape.Grid.Col(), Tape->Layout().AnnotationsColumn());
    Tape->SettingChanges().ShowRunningTotalColumn(true);
    EXPECT_EQ(Tape.Grid.Col(), Tape->Layout().AnnotationsColumn());
    EXPECT_EQ(Focus(), 2);
}

// --- Display mode of total blocks ---------------------------------------------------------

TEST_F(TapeSettingsTest, DisplayModesAskForTheBlockContent)
{
    // The handler stands in for the total manager. It notes the kind and the display state of each
    // request, joined by a colon, and leaves the answer empty.
    QStringList asked;
    Tape.Mediator.AddTyped<TMedTotalMgr_DetermineTotalSeriesContent_In, TMedParam>(
        QStringLiteral("TotalMgr_DetermineTotalSeriesContent"),
        [&asked](const TMedTotalMgr_DetermineTotalSeriesContent_In *in, TMedParam *) {
            asked << in->Kind + u':' + in->CreationDisplayState;
        });
    struct TCase {
        const char *name;
        void (TTapeEditCommands::*command)();
        int focus;
        // The kind of block is read from this row, one below the focused total line in the cases
        // that ask for content.
        int closing;     // the block's closing line, -1 when nothing changes
        const char *mode;
    };
    const std::vector<TCase> cases = {
        {"group itemised", &TTapeEditCommands::ShowGroupTotalItemizedBySeries, 10, 11, "ST"},
        {"group single line again", &TTapeEditCommands::ShowGroupTotalAsSingleLine, 27, 28, "SL"},
        {"grand by group", &TTapeEditCommands::ShowGrandTotalItemizedByGroup, 20, 21, "GT"},
        {"grand single line", &TTapeEditCommands::ShowGrandTotalAsSingleLine, 20, 21, "SL"},
        {"grand command on a group", &TTapeEditCommands::ShowGrandTotalItemizedBySeries, 10, -1, ""},
        {"group command on a series", &TTapeEditCommands::ShowGroupTotalItemizedBySeries, 1, -1, ""},
        {"unchanged mode", &TTapeEditCommands::ShowGroupTotalAsSingleLine, 10, -1, ""},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.name);
        BuildTotalsTape(Tape);
        FocusOn(t.focus);
        const TLines before = Lines();
        // Cleared after the tape is built and the focus placed, so that requests made by those
        // steps are not taken for the command's.
        asked.clear();
        Reset();
        (Tape->EditCommands().*t.command)();
        if (t.closing < 0) {
            // A command for the other kind of total, a focus outside any total block and a mode
            // already in force all end before the total manager is asked.
            EXPECT_FALSE(Tape->IsModified());
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_EQ(Lines(), before);
            continue;
        }
        // The block asks the total manager for its content; this manager
        // answers none, so the block stays as it was (the total series
        // tests rebuild blocks from real content).
        EXPECT_TRUE(asked.contains(Tape->Rows().StypAt(t.closing) + u':' + QString::fromLatin1(t.mode)))
            << asked.join(u' ').toStdString();
        EXPECT_EQ(Lines(), before);
        // Without an answer the block is not rebuilt, and so the tape is not marked either.
        EXPECT_FALSE(Tape->IsModified());
    }
}

namespace {
// A group total rule object that records the rows it is asked to
// recalculate.
class TRecordingGroupSeries : public TGroupTotalSeries {
public:
    using TGroupTotalSeries::TGroupTotalSeries;
    // Notes the row in place of calculating, so the test sees which rows were asked for and in
    // which order.
    void Recalculate(int row) override { Recalculated.push_back(row); }
    std::vector<int> Recalculated;
};
} // namespace

TEST_F(TapeSettingsTest, BlockTotalItemCountsOnRecountEveryBlockOfTheirKind)
{
    auto recording = std::make_unique<TRecordingGroupSeries>(Tape.Calc.get(), nullptr);
    // The pointer is taken before the object is moved into the calculator, which owns it from then
    // on; the test reads its record through this pointer.
    TRecordingGroupSeries *group = recording.get();
    // Replaced before the tape is built, so the recording object is in place for the whole test.
    // Index 1 is the slot of the group totals.
    Tape.Calc->ReplaceSeriesObject(1, std::move(recording));
    BuildTotalsTape(Tape);
    // This does not empty the recorded rows. The check of the first two below therefore also
    // requires that building the tape asked this object for nothing.
    Reset();
    Tape->SettingChanges().SetShowGroupTotalItemCount(true);
    EXPECT_TRUE(Tape->TapeSettings().IsShowGroupTotalItemCount());
    EXPECT_TRUE(Tape->IsModified());
    // Each group total line, the grand one not; the refresh of linked
    // totals that follows rebuilds the itemised block again.
    ASSERT_GE(group->Recalculated.size(), 2u);
    // Rows 10 and 27 are the two group total lines, visited from the top down. Just the first two
    // records are compared because more may follow, and the size check above keeps the range
    // within the vector.
    EXPECT_EQ(std::vector<int>(group->Recalculated.begin(), group->Recalculated.begin() + 2),
              (std::vector<int>{10, 27}));
    EXPECT_GE(Count("totals"), 1);
}
