// What the menus may offer at each kind of focus line, the table-column ids
// the document reads before deleting, and the edit commands the calculator
// carries out itself with their refusal messages.
#include "FakeLinkManagers.h"
#include "KeyedTapeFixture.h"

#include "qvCalObj_series.h"
#include "qvGloCon.h"

namespace {

// A series with an embedded series and a statistics group, a second series,
// a group and a grand total block, and an open series at the end.
void BuildMenuTape(TTestTape &tape)
{
    tape.Build({
        {" ", "+5.00"},                         // 1
        {"(", "+", "STYP=e"},                   // 2
        {" ", "+1.00", "STYP=e"},               // 3
        {" ", "+2.00", "STYP=e"},               // 4
        {"=", TapeRule, "STYP=e"},              // 5
        {"T", "3.00", "STYP=e"},                // 6
        {")", "", "STYP=e"},                    // 7
        {" ", "+3.00"},                         // 8
        {"=", TapeRule},                        // 9
        {"T", "8.00"},                          // 10
        {"<", "", "STYP=lgst"},                 // 11
        {" ", "2.67", "STYP=lgst"},             // 12
        {">", "", "STYP=lgst"},                 // 13
        {"Z", "0.00"},                          // 14
        {" ", "+4.00"},                         // 15
        {"=", TapeRule},                        // 16
        {"T", "4.00"},                          // 17
        {"Z", "0.00"},                          // 18
        {"[", "", "STYP=gro"},                  // 19
        {"g", "12.00", "STYP=gro"},             // 20
        {"]", "", "STYP=gro,TSD=SL"},           // 21
        {"{", "", "STYP=gra"},                  // 22
        {"G", "12.00", "STYP=gra"},             // 23
        {"}", "", "STYP=gra,TSD=ST"},           // 24
        {" ", "+7.00"},                         // 25
        {" ", ""},                              // 26
    });
}

class MenuTest : public TKeyedTapeTest {
protected:
    // The deletion test expects this same letter back in the message about a changed series total.
    MenuTest() { Tape->SetTapeLetter(u't'); }
};

} // namespace

// --- Menu queries ----------------------------------------------------------------------------

TEST_F(MenuTest, WhatTheMenusOfferAtEachKindOfLine)
{
    using TQuery = std::function<bool(TCalculator &)>;
    // One query with sample rows for both answers. A row in neither list is not checked, and an
    // empty list means that answer is not tested for the query.
    struct TCase {
        const char *query;
        TQuery run;
        std::vector<int> enabled;  // focus rows where it is true
        std::vector<int> disabled; // focus rows where it is false
    };
    // std::function accepts both forms used here. A member pointer is enough for a query on the
    // calculator itself, while one reached through Menus() or Focus() needs a lambda to fetch that
    // object first.
    const std::vector<TCase> cases = {
        {"copy series", [](TCalculator &c) { return c.Menus().CanCopySeries(); }, {1, 3, 8, 15}, {2, 7, 20, 23, 25, 26}},
        {"copy embedded series", &TCalculator::CanCopyEmbeddedSeries, {2, 3, 6}, {1, 8, 15, 26}},
        {"empty embedded series", &TCalculator::CanEmptyEmbeddedSeries, {3, 7}, {1, 8, 26}},
        {"delete embedded series", &TCalculator::CanDeleteEmbeddedSeries, {2, 3}, {1, 8}},
        {"insert group total", &TCalculator::CanInsertGroupTotal, {15, 17}, {1, 10, 20, 23, 25, 26}},
        {"insert grand total", &TCalculator::CanInsertGrandTotal, {15}, {1, 20, 23, 25}},
        {"delete group total", &TCalculator::CanDeleteGroupTotal, {19, 20, 21}, {18, 22, 23}},
        {"show grand total as", &TCalculator::CanShowGrandTotalAs, {22, 23, 24}, {20, 25}},
        {"insert new series", &TCalculator::CanInsertNewSeries, {1, 15, 26}, {}},
        {"copy line", [](TCalculator &c) { return c.Menus().CanCopyLine(); }, {1, 3, 10, 12, 25}, {5, 9, 11, 13, 26}},
        {"copy tape", [](TCalculator &c) { return c.Menus().CanCopyTape(); }, {1, 26}, {}},
        {"copy tape entries as text", [](TCalculator &c) { return c.Menus().CanCopyTapeEntriesAsText(); }, {1}, {}},
        {"total precedes statistics", [](TCalculator &c) { return c.Focus().FocusTotalPrecedesStatistics(); }, {9, 10}, {8, 17, 14}},
        {"on statistics boundary", [](TCalculator &c) { return c.Focus().IsFocusOnStatisticsGroupBoundary(); }, {11, 13}, {10, 12}},
        {"zero total after statistics", [](TCalculator &c) { return c.Focus().FocusZeroTotalFollowsStatistics(); }, {14}, {18, 13}},
        {"inner zero total after statistics", [](TCalculator &c) { return c.Focus().InnerZeroTotalFollowsStatistics(); }, {14}, {18}},
        {"on external total line", [](TCalculator &c) { return c.Focus().IsFocusOnExternalTotalLine(); }, {8}, {7, 10}},
        {"in line group", [](TCalculator &c) { return c.Focus().IsFocusInLineGroup(); }, {11, 12, 13}, {10, 14}},
        {"on last line", [](TCalculator &c) { return c.Focus().IsFocusOnLastLine(); }, {26}, {25}},
    };
    // The tape is built once for all the cases, so a query that changed it would disturb the rows
    // of the cases after it.
    BuildMenuTape(Tape);
    for (const TCase &t : cases) {
        for (const bool expected : {true, false}) {
            // The outer loop's value serves twice: it picks the list to walk and is the answer
            // expected for each row in it.
            for (const int row : expected ? t.enabled : t.disabled) {
                FocusOn(row);
                EXPECT_EQ(t.run(*Tape), expected) << t.query << " at line " << row;
            }
        }
    }
}

TEST_F(MenuTest, PasteQueriesReadTheClipboardRecord)
{
    // The tape stays the same for all cases; only the clipboard text and the focus row vary.
    BuildMenuTape(Tape);
    // The three flags are the expected answers of the line, embedded series and series paste
    // queries, in that order.
    struct TCase {
        const char *name;
        QString clipboard;
        int row;
        bool line;
        bool embedded;
        bool series;
    };
    // A record is a bracketed heading followed by key=value lines ending in CR LF. The heading
    // tells the three kinds apart. This line record and the next differ only in SeriesType, so the
    // pair shows whether the type of the source block matters.
    const QString line = QStringLiteral("[Tape Line]\r\nSeriesType=\r\nEntry=+5.00\r\n");
    const QString grandLine = QStringLiteral("[Tape Line]\r\nSeriesType=gra\r\nEntry=+5.00\r\n");
    const QString embedded = QStringLiteral("[Embedded Series]\r\nSeriesType=\r\n");
    const QString series = QStringLiteral("[Calc Series]\r\nSeriesType=\r\n");
    for (const TCase &t : {
             // Each element names its type because a braced list in a range-based for must let the
             // compiler deduce what it holds.
             TCase{"a line on the blank last line", line, 26, true, false, false},
             TCase{"a line in a group block", line, 20, false, false, false},
             TCase{"a line of a grand block on a series (compatible)", grandLine, 26, true, false, false},
             TCase{"a line onto a statistics row", line, 12, false, false, false},
             TCase{"an embedded series on the last line", embedded, 26, false, true, false},
             TCase{"an embedded series inside one", embedded, 3, false, false, false},
             TCase{"a series on a valid series", series, 15, false, false, true},
             TCase{"a series inside a full embedded series", series, 3, false, false, false},
             TCase{"plain text", QStringLiteral("hello"), 26, false, false, false},
         }) {
        SCOPED_TRACE(t.name);
        Driver.Clipboard.SetText(t.clipboard);
        FocusOn(t.row);
        // All three queries are asked for every record, so a record that allows one kind of paste
        // is also shown not to allow the other two. At most one flag is true in a case.
        EXPECT_EQ(Tape->CanPasteLine(), t.line);
        EXPECT_EQ(Tape->CanPasteEmbeddedSeries(), t.embedded);
        EXPECT_EQ(Tape->CanPasteSeries(), t.series);
    }
    Driver.Clipboard.SetText(QStringLiteral("12.5"));
    EXPECT_TRUE(Tape->CanPasteDataAsNewSeries());
    Driver.Clipboard.Clear();
    EXPECT_FALSE(Tape->CanPasteDataAsNewSeries());
}

TEST_F(MenuTest, CopyToSideTapeSaysWhyNot)
{
    BuildMenuTape(Tape);
    struct TCase {
        int row;
        const char *message;
    };
    for (const TCase &t : {
             TCase{20, "Group totals cannot be copied to the side tape."},
             TCase{19, "Group totals cannot be copied to the side tape."},
             TCase{23, "Grand totals cannot be copied to the side tape."},
             TCase{2, "Move the focus highlight off of an embedded series' boundary line before copying its "
                      "container series to the side tape."},
             TCase{7, "Move the focus highlight off of an embedded series' boundary line before copying its "
                      "container series to the side tape."},
             TCase{25, "A calculation series must end with either a total line or a zero total line before the "
                       "series can be copied to the side tape."},
             TCase{1, ""},
             TCase{3, ""},
         }) {
        FocusOn(t.row);
        // The text starts as something other than empty, so the accepted rows 1 and 3 pass only if
        // the query clears it.
        QString msg = QStringLiteral("x");
        // An empty expected message stands for permission: the comparison is true when the first
        // character is the terminator.
        EXPECT_EQ(Tape->Menus().CanCopyToSideTape(msg), *t.message == 0) << t.row;
        EXPECT_EQ(msg.toStdString(), t.message) << t.row;
    }
    // An invalid entry, and an embedded series whose container is open.
    Tape.Build({{" ", "+5.00"}, {" ", "+qq"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"}, {" ", ""}});
    FocusOn(1);
    QString msg;
    EXPECT_FALSE(Tape->Menus().CanCopyToSideTape(msg));
    EXPECT_EQ(msg, QStringLiteral("A calculation series must have all valid entry values before the series can be "
                                  "copied to the side tape."));
    Tape.Build({{" ", "+5.00"},
                {"(", "+", "STYP=e"},
                {" ", "+1.00", "STYP=e"},
                {"=", TapeRule, "STYP=e"},
                {"T", "1.00", "STYP=e"},
                {")", "", "STYP=e"},
                {" ", "+1.00"},
                {" ", ""}});
    FocusOn(3);
    EXPECT_FALSE(Tape->Menus().CanCopyToSideTape(msg));
    EXPECT_EQ(msg, QStringLiteral("An embedded series' container series must end with either a total line or a zero "
                                  "total line before the container series can be copied to the side tape."));
}

// --- Table-column ids ----------------------------------------------------------------------

TEST_F(MenuTest, EveryTableColumnIdOfASeriesIsCollected)
{
    Tape.Build({{" ", "+5.00", "TCID=A1"},
                {" ", "+3.00"},
                {" ", "+2.00", "TCID=B7"},
                {"=", TapeRule},
                {"T", "10.00", "TCID=C2"},
                {"Z", "0.00"},
                {" ", "+1.00", "TCID=D4"},
                {" ", ""}});
    QStringList ids;
    EXPECT_TRUE(Tape->Menus().GetSeriesTableColumnIds(2, ids));
    EXPECT_EQ(ids, QStringList({"A1", "B7", "C2"})) << "a second column with data is not missed";
    FocusOn(7);
    // The list still holds three ids from the call above. Getting D4 alone shows that the call
    // replaces the contents and does not append to them.
    EXPECT_TRUE(Tape->Menus().GetSeriesTableColumnIdsOfFocus(ids));
    EXPECT_EQ(ids, QStringList({"D4"}));
    EXPECT_TRUE(Tape->Menus().GetTableColumnIds(ids));
    EXPECT_EQ(ids, QStringList({"A1", "B7", "C2", "D4"}));
    // The tape has eight lines, so row 99 is out of range: the call fails and also empties the
    // list, which leaves no stale ids for the caller.
    EXPECT_FALSE(Tape->Menus().GetSeriesTableColumnIds(99, ids));
    EXPECT_TRUE(ids.isEmpty());

    QString id;
    QString position;
    FocusOn(4);
    EXPECT_TRUE(Tape->Menus().GetFocusLineTableColumnId(id));
    EXPECT_EQ(id, QStringLiteral("C2")) << "a rule line reads the total below it";
    FocusOn(2);
    EXPECT_FALSE(Tape->Menus().GetFocusLineTableColumnId(id));
    // The total whose pair goes with a line that stands before a rule line.
    Tape.Build({{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00", "TCID=C2"}, {" ", ""}});
    FocusOn(1);
    EXPECT_TRUE(Tape->Menus().GetFocusTotalTableColumnId(id, position));
    EXPECT_EQ(id, QStringLiteral("C2"));
    EXPECT_EQ(position, QStringLiteral("trailing"));
    FocusOn(4);
    EXPECT_FALSE(Tape->Menus().GetFocusTotalTableColumnId(id, position));
}

TEST_F(MenuTest, EmbeddedSeriesIdsNameTheClosingTotalAndItsLine)
{
    Tape.Build({{" ", "+5.00"},                         // 1
                {"=", TapeRule},                        // 2
                {"S", "5.00", "TCID=T7"},               // 3
                {"(", "X", "STYP=e"},                   // 4
                {" ", "+2.00", "STYP=e,TCID=E1"},       // 5
                {"=", TapeRule, "STYP=e"},              // 6
                {"T", "2.00", "STYP=e,TCID=E2"},        // 7
                {")", "", "STYP=e"},                    // 8
                {" ", "X2.00", "TCID=X9"},              // 9
                {"=", TapeRule},                        // 10
                {"T", "10.00", "LID=" + LinkCmd(u'S', QStringLiteral("1111111111111111"))}, // 11
                {" ", ""}});                            // 12
    FocusOn(5);
    QString external;
    QString position;
    QString total;
    EXPECT_TRUE(Tape->Menus().GetEmbeddedSeriesTableColumnIds(external, position, total));
    EXPECT_EQ(external, QStringLiteral("X9"));
    EXPECT_EQ(total, QStringLiteral("T7"));
    EXPECT_EQ(position, QStringLiteral("leading (at line 3)"));
    // From the external total line the lookup goes the other way, to the ids within the embedded
    // series. E1 and its total's E2 are returned, and the line's own X9 is not among them.
    FocusOn(9);
    QStringList ids;
    EXPECT_TRUE(Tape->Menus().GetExternalTotalTableColumnIds(ids));
    EXPECT_EQ(ids, QStringList({"E1", "E2"}));
    FocusOn(1);
    EXPECT_FALSE(Tape->Menus().GetEmbeddedSeriesTableColumnIds(external, position, total));
    EXPECT_FALSE(Tape->Menus().GetExternalTotalTableColumnIds(ids));
}

// --- Edit commands ---------------------------------------------------------------------------

TEST_F(MenuTest, ClearEntryRefusesWhatItCannotClear)
{
    const std::string eightLines = "Cannot clear the entry of:\r\n(1) a total line\r\n(2) a zero total line\r\n"
                                   "(3) an embedded series' boundary line\r\n(4) a group total line\r\n"
                                   "(5) a grand total line\r\n(6) an enclosed-function line\r\n"
                                   "(7) a statistical-function-group line";
    struct TCase {
        int row;
        std::string message; // empty: the entry is cleared
    };
    for (const TCase &t : {TCase{3, ""}, TCase{25, ""}, TCase{12, ""}, TCase{11, ""}, TCase{10, eightLines},
                           TCase{14, eightLines}, TCase{2, eightLines}, TCase{20, eightLines}, TCase{23, eightLines},
                           TCase{8, "Cannot clear the entry cell in an embedded series external total line."}}) {
        // The tape is rebuilt for each case because a successful clear changes it, and later cases
        // rely on the original rows.
        BuildMenuTape(Tape);
        FocusOn(t.row);
        // The snapshot lets a refused command be compared against the whole tape, not just the
        // focus line.
        const TLines before = Lines();
        // The beep count and last message outlast a command. Without the reset, a case that clears
        // silently would see the refusal of the case before it.
        Driver.Beeps = 0;
        qvMsgSto::SetLastBeepMessage(QString());
        Tape->ClearEntry();
        EXPECT_EQ(Message(), t.message) << t.row;
        if (t.message.empty()) {
            // The text is held both in the tape's row and in the open editor, so both must be
            // empty; a leftover in the editor could otherwise pass unnoticed.
            EXPECT_EQ(Tape->Rows().GetEntryText(t.row), QString()) << t.row;
            EXPECT_EQ(Driver.EditorText(), QString()) << t.row;
            EXPECT_EQ(Driver.Beeps, 0);
        } else {
            EXPECT_EQ(Lines(), before) << t.row;
            EXPECT_EQ(Driver.Beeps, 1);
        }
    }
    // Outside the Entries column.
    BuildMenuTape(Tape);
    Tape->SettingChanges().ShowAnnotationsColumn(true);
    Driver.Focus(Tape->Layout().AnnotationsColumn(), 3, -1, true);
    Tape->ClearEntry();
    EXPECT_EQ(Message(), "Cannot clear an entry unless it has the focus highlight.");
    EXPECT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("+1.00"));
}

TEST_F(MenuTest, DeleteSeriesTakesAnEmptiedBlockAlongAndKeepsTheLastLine)
{
    QString toldTapes;
    // The handler appends each message's value to one string, so the later comparison with a
    // single "t" also proves that the message came exactly once.
    Tape.Mediator.AddTyped<TMedChar, TMedParam>(QStringLiteral("TotalMgr_RecordSeriesTotalStatusChange"),
                                                [&toldTapes](const TMedChar *in, TMedParam *) {
                                                    if (in)
                                                        toldTapes += in->Value;
                                                });
    // The second series before a group block: the block stays and hears
    // that a series total went.
    Tape.Build({{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"},
                {" ", "+3.00"}, {"=", TapeRule}, {"T", "3.00"}, {"Z", "0.00"},
                {"[", "", "STYP=gro"}, {"g", "8.00", "STYP=gro"}, {"]", "", "STYP=gro,TSD=SL"}, {" ", ""}});
    FocusOn(5);
    Tape->DeleteSeries();
    EXPECT_EQ(Lines(), (TLines{" |+5.00", RuleLine, "T|5.00", "Z|0.00", "[|", "g|8.00", "]|", " |"}));
    EXPECT_EQ(Tape->Rows().GetTotalLineStatus(6), QStringLiteral("TD"));
    EXPECT_EQ(toldTapes, QStringLiteral("t"));
    EXPECT_TRUE(Tape->IsModified());

    // The only series before it: the block goes too.
    Tape.Build({{" ", "+3.00"}, {"=", TapeRule}, {"T", "3.00"}, {"Z", "0.00"},
                {"[", "", "STYP=gro"}, {"g", "3.00", "STYP=gro"}, {"]", "", "STYP=gro,TSD=SL"}, {" ", ""}});
    // The focus may be on any line of the series, here the rule line. With no series left above
    // the block, only the blank last line remains and the focus moves to it.
    FocusOn(2);
    Tape->DeleteSeries();
    EXPECT_EQ(Lines(), (TLines{" |"}));
    EXPECT_EQ(Focus(), 1);

    // The open last series of the last line only: emptied, kept.
    Tape.Build({{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"}, {" ", ""}});
    FocusOn(5);
    // The 7 is typed but not entered, so it is in the editor when the series is deleted. The
    // deletion has to empty the editor as well as the row.
    Keys("7");
    Tape->DeleteSeries();
    EXPECT_EQ(Lines(), (TLines{" |+5.00", RuleLine, "T|5.00", "Z|0.00", " |"}));
    EXPECT_EQ(Driver.EditorText(), QString());

    // An open series of several lines (a total does not end it): all goes
    // but its last line, emptied.
    Start();
    // Enter puts a total after 5+3 without closing the series, so the 7 still belongs to it and
    // one deletion takes every line.
    Keys("5+3\r7");
    Tape->DeleteSeries();
    EXPECT_EQ(Lines(), (TLines{" |"}));
    EXPECT_EQ(Focus(), 1);
    EXPECT_EQ(Driver.EditorText(), QString());
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 0.0L);
    // Typing again shows that nothing was carried over: 2 + 1 gives 3.00, whereas a running total
    // left at 8 would have given 11.00.
    Keys("2+1\r");
    EXPECT_EQ(Lines(), (TLines{" |+2.00", " |+1.00", RuleLine, "T|3.00", " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(MenuTest, ClearTapeLeavesOneLineWithTheSeriesSettings)
{
    int cleared = 0;
    // Counting the calls, not just noting one, shows that clearing the tape fires the hook exactly
    // once.
    Tape->Hooks().OnTapeCleared = [&cleared](TCalculator &) { ++cleared; };
    Start();
    // Three places differ from the two seen in the other tests, so a clear that fell back to the
    // usual setting would show. The test stops here if the setting is refused, as all later
    // amounts depend on it.
    ASSERT_TRUE(Tape->SetDecimalPlaces(3));
    Keys("5+3\r7");
    Tape->ClearTape();
    EXPECT_EQ(Lines(), (TLines{" |"}));
    EXPECT_EQ(cleared, 1);
    // The setting is kept in two places, the tape's default and the current series, and clearing
    // must preserve both. The typed lines below then show it in use, as +1.000.
    EXPECT_EQ(Tape->TapeSettings().GetDefaultDecimalPlaces(), 3);
    EXPECT_EQ(Tape->CurrentSeriesDecimalPlaces(), 3);
    EXPECT_TRUE(Tape->IsModified());
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 0.0L);
    Keys("1+2\r");
    EXPECT_EQ(Lines(), (TLines{" |+1.000", " |+2.000", RuleLine, "T|3.000", " |"}));
}

TEST_F(MenuTest, TheEditorSelectionSurvivesAWindowChange)
{
    Start();
    Keys("1234");
    // Start 1 and length 2 select the "23" of 1234, a range that touches neither end and so cannot
    // be mistaken for a caret at the end or a full selection.
    Driver.Editor()->SetSelStart(1);
    Driver.Editor()->SetSelLength(2);
    Tape->Editor().RestoreInplaceEditor(); // nothing saved: nothing happens
    // Saving also closes the editor, which the next check confirms; restoring must then reopen it
    // before the selection can be set.
    Tape->Editor().SaveInplaceEditor();
    EXPECT_FALSE(Tape.Grid.EditorMode());
    Tape->Editor().RestoreInplaceEditor();
    // This one is fatal because the checks after it read the selection from the editor, which must
    // be open.
    ASSERT_TRUE(Tape.Grid.EditorMode());
    EXPECT_EQ(Driver.Editor()->SelStart(), 1);
    EXPECT_EQ(Driver.Editor()->SelLength(), 2);
}

TEST_F(MenuTest, ClearingTheLastLineDropsItsLinkAndTableColumn)
{
    Tape.Build({{" ", "+5.00"},
                {" ", "+3.00", "LID=" + LinkCmd(u'D', QStringLiteral("1111111111111111")) + ",TCID=A1,TCN=2"}});
    Tape->SettingChanges().ShowAnnotationsColumn(true);
    Tape->Rows().SetAnnotationText(QStringLiteral("rent"), 2);
    FocusOn(2);
    Tape->EditCommands().ClearLastLine();
    EXPECT_EQ(Tape->Rows().GetEntryText(2), QString());
    EXPECT_EQ(Driver.EditorText(), QString());
    EXPECT_EQ(Tape->Rows().GetAnnotationText(2), QString());
    EXPECT_EQ(Tape->Rows().GetLinkId(2), QString());
    EXPECT_EQ(Tape->Rows().GetTableColumnId(2), QString());
    EXPECT_EQ(Tape->Rows().GetTableColumnNumber(2), QString());
    // Only the last line is cleared; the line above keeps its entry.
    EXPECT_EQ(Tape->Rows().GetEntryText(1), QStringLiteral("+5.00"));
}

namespace {

// A series typed after a first one closed by a zero total; the main
// window's inserts of embedded series and the link manager's feed of an
// external total line are run as the window would.
class TypedSeriesMenuTest : public MenuTest {
protected:
    TypedSeriesMenuTest() : Managers(Tape)
    {
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) {
            if (!Driver.RunAsMainWindow(posted))
                Driver.RunEmbeddedSeriesInsert(posted);
        };
    }
    TFakeManagers Managers;
};

} // namespace

TEST_F(TypedSeriesMenuTest, EverySeriesTypedTakesTheCommandsThatAskForAValidSeries)
{
    // The operator character is taken from the program's own function, so the expected lines
    // follow it if it changes.
    const std::string quotient = (qvGloCon::DivideOperChar() + QStringLiteral("3.50")).toStdString();
    struct TCase {
        const char *name;
        TDataEntryOption option;
        QString keys;   // typed after "5+3", Enter, Enter
        TLines lines;   // the typed series, from line 6 on
        int row;        // a top-level line of it
        int innerRow;   // a line of its embedded series, or 0
    };
    // These five lines come before every typed series, which is why the rows in the table start at
    // 6.
    const TLines first{" |+5.00", " |+3.00", RuleLine, "T|8.00", "Z|0.00"};
    const TCase cases[] = {
        {"a quotient", TDataEntryOption::ManualStart, "12/3.5\r",
         {" |+12.00", " |" + quotient, RuleLine, "T|3.43", " |"}, 6, 0},
        {"a product", TDataEntryOption::ManualStart, "4X2.5\r", {" |+4.00", " |X2.50", RuleLine, "T|10.00", " |"}, 6, 0},
        {"a power", TDataEntryOption::ManualStart, "2P3\r", {" |+2.00", " |P3.00", RuleLine, "T|8.00", " |"}, 6, 0},
        {"a root", TDataEntryOption::ManualStart, "8R3\r", {" |+8.00", " |R3.00", RuleLine, "T|2.00", " |"}, 6, 0},
        {"a product later, after its subtotal", TDataEntryOption::ManualStart, "5+3X2\r",
         {" |+5.00", " |+3.00", RuleLine, "S|8.00", " |X2.00", RuleLine, "T|16.00", " |"}, 10, 0},
        {"an embedded series whose second entry is a product", TDataEntryOption::ManualStart, "5++4X2.5\r\r",
         {" |+5.00", "(|", " |+4.00", " |X2.50", RuleLine, "T|10.00", ")|", " |+10.00", RuleLine, "T|15.00", " |"},
         6, 9},
        {"adding machine: a quotient in its embedded series", TDataEntryOption::AddingMachine, "4+12/3.5\r\r",
         {" |+4.00", "(|", " |+12.00", " |" + quotient, RuleLine, "T|3.43", ")|", " |+3.43", RuleLine, "T|7.43", " |"},
         6, 9},
        {"adding machine: a series that starts with a quotient", TDataEntryOption::AddingMachine, "12/3.5\r\r",
         {"(|", " |+12.00", " |" + quotient, RuleLine, "T|3.43", ")|", " |+3.43", RuleLine, "T|3.43", " |"},
         12, 8},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Driver.Beeps = 0;
        Tape.Calc->Settings().DataEntryOption = c.option;
        // On an adding machine the operator follows its number, so the 3 needs a plus of its own.
        // Both key sequences must give the same first five lines, which is checked below.
        Keys(c.option == TDataEntryOption::AddingMachine ? "5+3+\r\r" : "5+3\r\r");
        Keys(c.keys);
        // A beep means a key was refused, and the comparisons after it would then fail for a
        // reason that is hard to see, so the case stops here with the message.
        ASSERT_EQ(Driver.Beeps, 0) << Message();
        const TLines lines = Lines();
        ASSERT_EQ(TLines(lines.begin(), lines.begin() + 5), first);
        EXPECT_EQ(TLines(lines.begin() + 5, lines.end()), c.lines);
        ExpectRecalculationAgrees();
        // A series record on the clipboard, from the first series.
        FocusOn(1);
        // CanPasteSeries below depends on this record being on the clipboard, and the queries in
        // between must leave it there.
        ASSERT_TRUE(Tape->CopySeries(QStringLiteral("copy"), QStringLiteral("1111222233334444")));
        // The bound leaves out the blank last line. Rule, total and boundary lines are skipped
        // inside the loop, so validity is asked at each ordinary entry, those of the embedded
        // series included.
        for (int row = 6; row < Tape->Rows().LastRow(); ++row) {
            if (!Tape->Structure().IsOrdinaryEntryLine(row))
                continue;
            FocusOn(row);
            EXPECT_TRUE(Tape->Recalc().AreSeriesEntriesValidAt(row)) << "line " << row;
        }
        std::vector<int> rows{c.row};
        if (c.innerRow)
            rows.push_back(c.innerRow);
        // These commands must be offered both on the outer series and inside its embedded series,
        // where there is one.
        for (const int row : rows) {
            FocusOn(row);
            EXPECT_TRUE(Tape->CanInsertNewSeries()) << "line " << row;
            EXPECT_TRUE(Tape->Menus().CanCopySeries()) << "line " << row;
            EXPECT_TRUE(Tape->Menus().CanCutSeries()) << "line " << row;
            EXPECT_TRUE(Tape->Menus().CanCopySeriesEntriesAsData()) << "line " << row;
            EXPECT_TRUE(Tape->Menus().CanCopySeriesEntriesAsText()) << "line " << row;
        }
        // Pasting a series and inserting totals are asked only on the top-level row; the clipboard
        // test above expects a series paste to be refused inside an embedded series.
        FocusOn(c.row);
        EXPECT_TRUE(Tape->CanPasteSeries());
        EXPECT_TRUE(Tape->CanInsertGroupTotal());
        EXPECT_TRUE(Tape->CanInsertGrandTotal());
        if (c.innerRow) {
            FocusOn(c.innerRow);
            EXPECT_TRUE(Tape->CanCopyEmbeddedSeries());
        }
        // The embedded check may have left the focus on the inner row, so it is brought back
        // before the commands run on the outer series.
        FocusOn(c.row);
        EXPECT_TRUE(Tape->CopySeriesEntriesAsText());
        EXPECT_TRUE(Tape->CopySeriesEntriesAsData());
        // This copy comes after the text and data copies, so the check that follows sees the
        // clipboard as the series copy left it.
        EXPECT_TRUE(Tape->CopySeries(QStringLiteral("copy"), QStringLiteral("1111222233334444")));
        EXPECT_TRUE(Tape->Clipboard().ClipboardHoldsCalcSeries());
        // The count has run since the start of the case, so this covers the typing, every query
        // and all the copies together.
        EXPECT_EQ(Driver.Beeps, 0) << Message();
    }
}
