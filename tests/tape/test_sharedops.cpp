// Operations all kinds of series share: collecting the numbers and lines of
// the current series, deleting an embedded series, stepping through a
// series, the operator lines the statistics read, the external total line
// and putting texts into entry cells.
#include "KeyedTapeFixture.h"

#include "qvCalObj_series.h"

namespace {

// A series with an embedded series and a line group after its external
// total line, then an open series.
void BuildEmbeddedSeries(TTestTape &tape)
{
    // Rows count from 1, as the numbers at the right show, and the tests below address them
    // directly. The embedded series takes rows 2 to 7, its result enters the outer series at row
    // 8, and the line group in rows 9 to 11 follows that result. The outer total is 5 + 3 - 1 = 7,
    // so the embedded entries 1 and 2 count through row 8 alone. Adding or removing a row here
    // shifts the row numbers used in the tests that build this tape.
    tape.Build({
        {" ", "+5.00"},                 // 1
        {"(", "+", "STYP=e"},           // 2
        {" ", "+1.00", "STYP=e"},       // 3
        {" ", "+2.00", "STYP=e"},       // 4
        {"=", TapeRule, "STYP=e"},      // 5
        {"T", "3.00", "STYP=e"},        // 6
        {")", "", "STYP=e"},            // 7
        {" ", "+3.00"},                 // 8
        {"<", "", "STYP=lgaf"},         // 9
        {" ", "3", "STYP=lgaf"},        // 10
        {">", "", "STYP=lgaf"},         // 11
        {" ", "-1.00"},                 // 12
        {"=", TapeRule},                // 13
        {"T", "7.00"},                  // 14
        {"Z", "0.00"},                  // 15
        {" ", ""},                      // 16
    });
}

class SharedOpsTest : public TKeyedTapeTest {
protected:
    SharedOpsTest() { Tape->SetTapeLetter(u't'); }
};

} // namespace

TEST_F(SharedOpsTest, NumericEntriesSkipFunctionsAndKeepParenthesisedSigns)
{
    // Row 2 is left out because it calls a function. The other entries lose one leading plus and
    // keep a minus, so "+5.00" gives "5.00", "++(2+1)" gives "+(2+1)" with its second sign, and
    // "-1 1/2" stays whole. The rule, total and blank rows add nothing.
    Tape.Build({{" ", "+5.00"},
                {" ", "+sqrt 4"},
                {" ", "++(2+1)"},
                {" ", "-1 1/2"},
                {" ", "+1,234.00"},
                {"=", TapeRule},
                {"T", "1,240.50"},
                {" ", ""}});
    FocusOn(3);
    QStringList list;
    EXPECT_TRUE(Standard().CollectNumericEntries(list));
    EXPECT_EQ(list, QStringList({"5.00", "+(2+1)", "-1 1/2", "1,234.00"}));
    // Another kind is not current: nothing.
    EXPECT_FALSE(Group().CollectNumericEntries(list));
    // The list still held the four texts of the successful call, so this shows that a refused call
    // empties it.
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(SharedOpsTest, BlockLinesFrameAnEmbeddedSeries)
{
    BuildEmbeddedSeries(Tape);
    FocusOn(1);
    QStringList list;
    EXPECT_TRUE(Standard().CollectBlockLines(list));
    // The opening and closing rows of a block turn into frame lines with a blank line outside
    // them, so the "+" in row 2 does not appear. The list ends at the total 7.00: the zero total
    // in row 15 and the blank row 16 are left out.
    EXPECT_EQ(list, QStringList({"+5.00", "", "(----------", "+1.00", "+2.00", "==========", "3.00", "----------)", "",
                                 "+3.00", "", "(----------", "3", "----------)", "", "-1.00", "==========", "7.00"}));
    FocusOn(3);
    EXPECT_TRUE(Standard().CollectBlockLines(list));
    EXPECT_EQ(list, QStringList({"+1.00", "+2.00", "==========", "3.00"})) << "inside: the embedded lines alone";
}

TEST_F(SharedOpsTest, DeletingAnEmbeddedSeriesTakesItsExternalTotalAndLineGroups)
{
    BuildEmbeddedSeries(Tape);
    FocusOn(3);
    // Row 3 lies inside the embedded series and so picks the block. Rows 2 to 7 go, and with them
    // row 8 and the group in rows 9 to 11. The total still reads 7.00 although 5 - 1 is 4, because
    // the call removes lines and recalculates nothing.
    EXPECT_TRUE(Standard().DeleteEmbeddedSeries(3));
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |-1.00", RuleLine, "T|7.00", "Z|0.00", " |"}));
    EXPECT_FALSE(Standard().DeleteEmbeddedSeries(1)) << "not in an embedded series";

    // One that ends just before the last line keeps its external total line.
    Tape.Build({{" ", "+5.00"},
                {"(", "+", "STYP=e"},
                {" ", "+1.00", "STYP=e"},
                {")", "", "STYP=e"},
                {" ", "+"}});
    FocusOn(3);
    // Rows 2 to 4 go, and the "+" of row 5 moves up to row 2 as the last line of the tape.
    EXPECT_TRUE(Standard().DeleteEmbeddedSeries(3));
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |+"}));
}

TEST_F(SharedOpsTest, SteppingThroughASeries)
{
    BuildEmbeddedSeries(Tape);
    FocusOn(1);
    // A step passes over whole blocks: back from 12 it lands on 8, past the line group in rows 9
    // to 11, and back from 8 it lands on 1, past the embedded series. With insideOnly a step may
    // not leave the embedded series, so there is none back from 3 or forward from 6.
    struct TCase {
        bool forward;
        bool insideOnly;
        int from;
        // The farthest row a step may reach. Forward from 1 the next line is 8, so limit 15 allows
        // the step and limit 5 does not.
        int limit;
        int to; // -1: no step
    };
    for (const TCase t : {TCase{false, false, 12, 1, 8},  TCase{false, false, 8, 1, 1},  TCase{false, true, 3, 1, -1},
                          TCase{false, true, 4, 1, 3},    TCase{false, false, 1, 1, -1}, TCase{true, false, 1, 15, 8},
                          TCase{true, false, 8, 15, 12},  TCase{true, true, 6, 15, -1},  TCase{true, true, 3, 15, 4},
                          TCase{true, false, 1, 5, -1}}) {
        int row = t.from;
        const bool stepped = t.forward ? Standard().StepToNextLine(t.limit, t.insideOnly, row)
                                       : Standard().StepToPreviousLine(t.limit, t.insideOnly, row);
        EXPECT_EQ(stepped, t.to != -1) << t.from << (t.forward ? " forward" : " back");
        // The row argument is both the start and the result, and a refused step has to leave it
        // untouched.
        EXPECT_EQ(row, stepped ? t.to : t.from) << t.from;
    }
}

TEST_F(SharedOpsTest, OperatorLinesOfASeriesForTheStatistics)
{
    BuildEmbeddedSeries(Tape);
    FocusOn(12);
    TOperatorLineEntriesList list;
    // The row asked about is 1 while the focus is on 12; both belong to the outer series. Its
    // operator lines are rows 1, 8 and 12, so the embedded series counts through its result in row
    // 8 and the "3" of the line group not at all.
    EXPECT_TRUE(Standard().BuildOperatorLineEntriesForRow(1, list));
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i)
        texts << list.Strings(i);
    EXPECT_EQ(texts, QStringList({"+5.00", "+3.00", "-1.00"}));
    EXPECT_FALSE(Group().BuildOperatorLineEntriesForRow(1, list)) << "not a series of its kind";
    // A refused call leaves no entries of the earlier call behind.
    EXPECT_EQ(list.Count(), 0);
    // The rows are passed larger first. Starting at row 3 gives +1.00 and +2.00; if the outer rows
    // 8 and 12 were added, the count would be 4.
    EXPECT_TRUE(Standard().BuildOperatorLineEntries(14, 3, list));
    EXPECT_EQ(list.Count(), 2) << "from the smaller row: the embedded series' entries";
}

TEST_F(SharedOpsTest, TextsGoIntoEntryCellsOnlyWhenTheyFit)
{
    BuildEmbeddedSeries(Tape);
    FocusOn(12);
    EXPECT_FALSE(Standard().PutValidEntryText(12, QStringLiteral("+qq")));
    EXPECT_EQ(Tape->Rows().GetEntryText(12), QStringLiteral("-1.00"));
    // The text is stored as given, "+4" and not "+4.00". Row 12 also holds the focus, so the open
    // editor has to change together with the cell.
    EXPECT_TRUE(Standard().PutValidEntryText(12, QStringLiteral("+4")));
    EXPECT_EQ(Tape->Rows().GetEntryText(12), QStringLiteral("+4"));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("+4")) << "the editor on the cell follows";
    EXPECT_FALSE(Standard().PutValidEntryText(14, QStringLiteral("+4"))) << "a total line";
    EXPECT_FALSE(Standard().PutCommandText(1, QStringLiteral("+4"))) << "no command";
    // An empty text is refused even on an ordinary entry line such as row 1.
    EXPECT_FALSE(Standard().PutValidEntryText(1, QString()));
}

TEST_F(SharedOpsTest, ClearingTheEmbeddedResultLineKeepsItsOperator)
{
    BuildEmbeddedSeries(Tape);
    // The minus is put in to tell two operators apart: row 2, which opens the embedded series,
    // holds "+", so the "-" expected below can come from row 8 alone.
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 8, QStringLiteral("-3.00"));
    FocusOn(3);
    // The row passed is the embedded total, but the line that is cleared is row 8, the one after
    // the closing row 7.
    Standard().ClearEmbeddedResultLine(6);
    EXPECT_EQ(Tape->Rows().GetEntryText(8), QStringLiteral("-"));
    EXPECT_EQ(Tape->Rows().GetEntryText(6), QStringLiteral("3.00")) << "the embedded total stays";
    FocusOn(1);
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 8, QStringLiteral("+3.00"));
    // This time row 8 itself is passed, with the focus on row 1 in the outer series, and its text
    // has to survive.
    Standard().ClearEmbeddedResultLine(8);
    EXPECT_EQ(Tape->Rows().GetEntryText(8), QStringLiteral("+3.00")) << "outside the embedded series: nothing";
}

TEST_F(SharedOpsTest, DecimalPlacesAtARowFollowAnEmbeddedSeriesAbove)
{
    BuildEmbeddedSeries(Tape);
    // Row 7 closes the embedded series and row 15 is the zero total line that ends the outer one.
    // Row 1 therefore answers 1 from row 15, row 12 answers 4 from the embedded series above it,
    // and row 16, below row 15, falls back to the default.
    Tape->Rows().SetRowParam(RowParam::DecimalPlaces, QStringLiteral("4"), 7);
    Tape->Rows().SetRowParam(RowParam::DecimalPlaces, QStringLiteral("1"), 15);
    FocusOn(1);
    TSeriesBase &series = Standard();
    EXPECT_EQ(series.SeriesSettings().DecimalPlacesForRow(1), 1);
    EXPECT_EQ(series.SeriesSettings().DecimalPlacesForRow(12), 4) << "after the embedded series";
    EXPECT_EQ(series.SeriesSettings().DecimalPlacesForRow(16), series.SeriesSettings().DefaultDecimalPlaces())
        << "outside the series";
    // With this option on, the same row 12 no longer takes the 4 from the embedded series but the
    // 1 of its own series.
    Tape.Calc->Settings().AutoIncreaseDecimalPlaces = true;
    EXPECT_EQ(series.SeriesSettings().DecimalPlacesForRow(12), 1);
    QString totalType;
    series.SeriesSettings().TotalTypeForRow(1, totalType);
    EXPECT_EQ(totalType, QStringLiteral("DE"));
}

TEST_F(SharedOpsTest, ThePickListOpensAtTheFocusEntryWithTheTypedName)
{
    struct TCase {
        QString entry;
        // The name without operator and argument: "+sqrt 4" gives "sqrt". A number or a blank
        // entry gives an empty search text and can still receive a function.
        const char *search;
    };
    for (const TCase &t : {TCase{QStringLiteral("+sq"), "sq"}, TCase{QStringLiteral("+sqrt 4"), "sqrt"},
                           TCase{QStringLiteral("+5"), ""}, TCase{QString(), ""}}) {
        Tape.Build({{" ", "+5.00"}, {" ", t.entry}});
        FocusOn(2);
        TEntryFunctionPickListInfo info;
        Tape->FillPickListPosition(info);
        ASSERT_TRUE(info.CanReceiveFunction) << t.entry.toStdString();
        // Compared by address, so the info has to point to the fixture's own list and not to a
        // copy.
        EXPECT_EQ(info.FunctionList, &Typed);
        EXPECT_EQ(info.EntryText, t.entry);
        EXPECT_EQ(info.SearchText.toStdString(), t.search);
        EXPECT_EQ(info.PickListWidth, Tape.Grid.ColWidths(Tape->Layout().SymbolsColumn()) + 8);
        const QRect cell = Tape.Grid.CellRect(Tape->Layout().EntriesColumn(), 2);
        EXPECT_EQ(info.CellRect.Top, cell.top());
    }
    Tape->SettingChanges().ShowAnnotationsColumn(true);
    // The row is the same as in the loop, so the column alone decides the refusal.
    Driver.Focus(Tape->Layout().AnnotationsColumn(), 2);
    TEntryFunctionPickListInfo info;
    Tape->FillPickListPosition(info);
    EXPECT_FALSE(info.CanReceiveFunction) << "outside the Entries column";
}

// --- A function chosen in the pick list -----------------------------------------------------

TEST_F(SharedOpsTest, AChosenFunctionIsTypedIntoTheFocusEntry)
{
    struct TCase {
        const char *name;
        QString typed;    // keys typed before the choice
        QString function;
        TLines lines;     // after the keys the choice queues were delivered
        int keys;         // keys queued
        int beeps = 0;
    };
    const std::vector<TCase> cases = {
        {"with arguments on a blank line: the name, then Right", QStringLiteral("5\r"), QStringLiteral("sqrt"),
         {" |+5.00", RuleLine, "T|5.00", " |sqrt"}, 1},
        // Enter follows at once (the test list's pi has no value: the
        // completion it asks for is refused).
        {"without arguments: Enter at once", QStringLiteral("5+"), QStringLiteral("pi"), {" |+5.00", " |+ pi"}, 1, 1},
        {"after a number typed at the end", QStringLiteral("5+4"), QStringLiteral("sqrt"),
         {" |+5.00", " |+4.00", " |sqrt"}, 5},
        {"a name typed in full after an operator gives way", QStringLiteral("5+sqrt"), QStringLiteral("sqrt"),
         {" |+5.00", " |+ sqrt"}, 1},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.name);
        Start();
        Keys(t.typed);
        // The choice is handed the editor's text and the caret position, here the end of the text,
        // so both are read after the typing and before the call.
        const QString text = Driver.EditorText();
        Driver.Beeps = 0;
        Tape->InsertFunctionName(t.function, text, static_cast<int>(text.size()), 0);
        // The call finishes its work through queued keys, so the lines are compared after those
        // keys and the pending work have run.
        EXPECT_EQ(Driver.DeliverQueuedKeys(), t.keys);
        Driver.RunPending();
        EXPECT_EQ(Lines(), t.lines);
        EXPECT_EQ(Driver.Beeps, t.beeps) << Message();
    }
}

TEST_F(SharedOpsTest, TheArgumentTypedAfterAChosenFunctionFollowsItsName)
{
    // The name stands selected; the Right arrow that finishes it puts the
    // caret after it.
    for (const QString &typed : {QStringLiteral("5+"), QStringLiteral("5+sq"), QStringLiteral("5+4+s")}) {
        SCOPED_TRACE(typed.toStdString());
        Start();
        Keys(typed);
        const QString text = Driver.EditorText();
        Tape->InsertFunctionName(QStringLiteral("sqrt"), text, static_cast<int>(text.size()), 0);
        // Until this key is delivered the name is still selected, and the "(4)" typed next would
        // replace it.
        EXPECT_EQ(Driver.DeliverQueuedKeys(), 1);
        Keys(QStringLiteral("(4)"));
        EXPECT_EQ(Driver.EditorText(), QStringLiteral("+ sqrt(4)"));
    }
}

TEST_F(SharedOpsTest, AChosenFunctionIsRefusedWhereItCannotGo)
{
    struct TCase {
        const char *name;
        std::vector<TTapeLine> lines;
        int focus;
        QString function;
        bool addingMachine;
        const char *message;
    };
    const std::vector<TCase> cases = {
        {"a line group for the only entry", {{" ", "+"}, {"=", TapeRule}, {"T", "0.00"}, {" ", ""}}, 1,
         QStringLiteral("asfrac"), false,
         "Cannot insert a function whose results are enclosed by the characters \"<\" and \">\" into (1) the only "
         "entry between total lines or (2) the only entry in a calculation series."},
        {"adding machine", {{" ", "+5.00"}, {" ", ""}}, 2, QStringLiteral("sqrt"), true,
         "Cannot enter a function name when the \"Simulate Adding Machine\" data entry option is in effect."},
        {"an external total line with text after the caret",
         {{" ", "+5.00"}, {"(", "+", "STYP=e"}, {" ", "+1.00", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+1.00"},
          {" ", ""}},
         5, QStringLiteral("sqrt"), false,
         "Cannot insert a function name into an embedded series' external total line."},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.name);
        // Set anew for each case, before the tape is built, so that the adding machine option does
        // not carry over to the case after it.
        Tape.Calc->Settings().DataEntryOption =
            t.addingMachine ? TDataEntryOption::AddingMachine : TDataEntryOption::ManualStart;
        Tape.Build(t.lines);
        FocusOn(t.focus);
        const TLines before = Lines();
        Driver.Beeps = 0;
        // The caret is at 0, in front of the whole entry. In the external total line case that
        // puts "+1.00" after the caret, which is what the refusal depends on.
        Tape->InsertFunctionName(t.function, Tape->Rows().GetEntryText(t.focus), 0, 0);
        EXPECT_EQ(Message(), t.message);
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Driver.DeliverQueuedKeys(), 0);
        EXPECT_EQ(Lines(), before);
    }
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::ManualStart;

    // The same line group in a longer series: the blank entry takes its name.
    Tape.Build({{" ", "+5.00"}, {" ", ""}});
    // Row 1 already holds an entry, so row 2 is not the only one in its series and the function
    // refused above is accepted.
    FocusOn(2);
    Tape->InsertFunctionName(QStringLiteral("asfrac"), QString(), 0, 0);
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QStringLiteral("asfrac"));
}

TEST_F(SharedOpsTest, ALineGroupFunctionForAValueGoesOnALineOfItsOwn)
{
    Tape.Build({{" ", "+5.00"}, {" ", "+3.00"}, {"=", TapeRule}, {"T", "8.00"}, {" ", ""}});
    FocusOn(1);
    // Caret 5 is the end of "+5.00". The value keeps its row, a blank line is inserted at row 2
    // and the focus moves there.
    Tape->InsertFunctionName(QStringLiteral("asfrac"), QStringLiteral("+5.00"), 5, 0);
    EXPECT_EQ(Lines(), (TLines{" |+5.00", " |", " |+3.00", RuleLine, "T|8.00", " |"}));
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Standard().RememberedEntryText, Standard().GetEmptyEntryTemplate());
    // The name and Enter wait in the key queue.
    QString queued;
    // The queue was not delivered in this test, which is why row 2 was still blank when the lines
    // were compared.
    SimKeys::CollectTypedChars(queued);
    EXPECT_EQ(queued, QStringLiteral("asfrac\r"));
}
