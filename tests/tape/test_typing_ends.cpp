// Completing entries where a calculation grows, through the grid's key
// events: the steps shared by every completion (quick commands, line-group
// functions, linked lines), the settings the first entry decides, and the
// end of an embedded series being typed.
#include "FakeLinkManagers.h"
#include "TapeDriver.h"

#include "SimKeys.h"
#include "qvCalObj_series.h"
#include "tMultMsg.h"

namespace {

// Sends keys through the driver to the grid's editor, so the whole road from key event to
// completed line is under test. The managers stand in for the real link handling: they record what
// the tape asks for, and unless FeedDestinations is off they write a linked total into its
// destination line.
class TypingEndsTest : public TTapeDriverTest {
protected:
    // The message list is shared by all tests, so it is emptied both before and after each one.
    TypingEndsTest() : Managers(Tape) { tMultMsg::MultMsgList().Clear(); }
    ~TypingEndsTest() override { tMultMsg::MultMsgList().Clear(); }

    // The tape, the focus on a row's entry (the line selected as the tape
    // does when the focus arrives) with the editor emptied or holding text.
    void TypingAt(std::initializer_list<TTapeLine> lines, int row = -1)
    {
        Tape.Build(lines);
        // The kept running totals are those a recalculation leaves.
        Tape->SelectCurrentSeries(1);
        Series().Recalculate(1);
        // A negative row stands for the last line, where most of these tests type.
        Focus(row < 0 ? Tape->Rows().LastRow() : row);
        // Inside an embedded series a second recalculation is needed, from the row with the focus.
        // The first one ran for the containing series; this one leaves the total of the embedded
        // series in TotalValue, which the tests read.
        if (Tape->Structure().IsEmbeddedSeriesRow(Tape.Grid.Row())) {
            Series().Recalculate(Tape.Grid.Row());
            // As an embedded series started at the tape end leaves it: the
            // tape's defaults are those of the containing series.
            Tape->Typing().SetPendingEntry(true);
        }
    }
    void Focus(int row)
    {
        Tape->SelectCurrentSeries(row);
        Driver.FocusEntry(row, 0);
        // Selecting the whole text makes the first typed key replace what the line holds, so a
        // test may start on a filled line.
        if (Driver.Editor())
            Driver.Editor()->SetSelLength(Driver.EditorText().size());
    }

    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    std::vector<int> PostedMessages()
    {
        // Draining empties the driver's list, so a second call reports only what was posted since
        // the first.
        std::vector<int> out;
        for (const TTapeDriver::TPosted &p : Driver.DrainPosted())
            out.push_back(p.Message);
        return out;
    }
    std::vector<std::string> Requests()
    {
        std::vector<std::string> out;
        for (const TFakeManagers::TRequest &r : Managers.Requests)
            out.push_back((r.Event + u' ' + QString::number(r.Row) + u' ' + r.Text).toStdString());
        // Reading the requests also clears them. A test that looks at Managers.Requests itself has
        // to do so before it calls this.
        Managers.Requests.clear();
        return out;
    }

    TFakeManagers Managers;
};

const std::string Rule = "=|==========";

// --- Steps shared by every completion -----------------------------------------------------

TEST_F(TypingEndsTest, QuickCommandsAreStoredWithTheKeysThatEndedThem)
{
    struct TCase {
        QString typed;
        int key;
        QString chars;
        int message;
        std::string request;
    };
    // The two commands are ended by different keys, Enter and the + of the number pad, because the
    // key that ended the command has to be stored with it.
    const std::vector<TCase> cases = {
        {QStringLiteral("c1"), VK_RETURN, QStringLiteral("\r"), qvCalObj::UM_DoCopyPasteWithStoredEntry,
         "copy command 2 c1"},
        {QStringLiteral("l1"), VK_ADD, QStringLiteral("+"), qvCalObj::UM_DoLinkWithStoredEntry,
         "link command 2 l1"},
    };
    for (const TCase &c : cases) {
        TypingAt({{" ", "+5.00"}, {" ", ""}});
        Driver.Type(c.typed);
        // Keys typed ahead go with the command, out of the queue.
        SimKeys::TypeText(QStringLiteral("7"));
        Driver.Key(c.key, 0, c.chars);
        EXPECT_EQ(PostedMessages(), std::vector<int>{c.message}) << c.typed.toStdString();
        ASSERT_EQ(Managers.Requests.size(), 1u);
        // The ending key and the 7 typed ahead arrive joined, as "\r7" in the first case. Checked
        // here because Requests() below clears the list.
        EXPECT_EQ(Managers.Requests[0].Terminator, c.chars + u'7');
        EXPECT_EQ(Requests(), std::vector<std::string>{c.request});
        // Were the 7 still in the queue, it would be typed twice: once from there and once from
        // the stored command.
        EXPECT_FALSE(SimKeys::HasQueuedKeys());
        // The line waits for the command.
        EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |" + c.typed.toStdString()}));
    }
}

TEST_F(TypingEndsTest, LineGroupFunctionsWithoutALineGroupAreRefused)
{
    // No line group is registered under this id.
    Add(QStringLiteral("qrgroup"), {0, false, 1, 13, QStringLiteral("lgqr")});
    TypingAt({{" ", "+5.00"}, {" ", ""}});
    Driver.Type(QStringLiteral("+qrgroup"));
    Driver.Enter();
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("\"qrgroup\" cannot be used in this entry."));
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+qrgroup"}));
    // An operator key is refused just as Enter was, and the line keeps its text, so it can still
    // be corrected.
    Driver.Key(VK_ADD, 0, QStringLiteral("+"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+qrgroup"}));
}

TEST_F(TypingEndsTest, OnlyLineGroupFunctionsMayFollowAStatisticsGroup)
{
    // The mean group is marked by its series type and enclosed by "<" and ">". The typing line in
    // row 7 comes right after it, which is what makes an ordinary function there an error.
    TypingAt({
        {" ", "+5.00"},
        {"=", "=========="},
        {"T", "5.00"},
        {"<", "mean", "STYP=lgst"},
        {"mean", "5", "STYP=lgst"},
        {">", "", "STYP=lgst"},
        {" ", ""},
    });
    // Typed key by key, the first key would start a new series; the text
    // arrives whole, as a paste or a recalled entry brings it.
    Driver.Editor()->SetText(QStringLiteral("+sqrt 4"));
    // The caret goes behind the seven characters of "+sqrt 4", where it would be after typing
    // them.
    Driver.Editor()->SetSelStart(7);
    Driver.Enter();
    EXPECT_EQ(Driver.LastMessage(),
              QStringLiteral("Only functions whose results are enclosed by the characters \"<\" and \">\" can "
                             "precede or follow statistical functions."));
    EXPECT_TRUE(GlobalEntryCellErrorInfo().HasError());
    // Position 2, counted from 1, is the "s" of sqrt, right after the operator.
    EXPECT_EQ(GlobalEntryCellErrorInfo().GetErrorStart(), 2);
    // The refusal adds no rule, total or new line; the seven rows of the start are still there.
    EXPECT_EQ(Tape->Rows().LastRow(), 7);
}

TEST_F(TypingEndsTest, ALinkedLastLineFollowsWhatWasTypedOverIt)
{
    TypingAt({{" ", "+5.00"}, {" ", "+2.00", "LID=AD+1234567890123456"}});
    // This is the text the line held before anything was typed. The entry that replaces it, "+3",
    // differs from it, so the link may not go on feeding the line.
    Tape->Typing().SetPendingEntryText(QStringLiteral("+2.00"));
    Driver.Type(QStringLiteral("+3"));
    Driver.Enter();
    // A destination whose value was typed over is no longer fed.
    ASSERT_FALSE(Managers.Requests.empty());
    // Only the first request is checked: the unlinking has to come before whatever else the
    // completion asks of the link manager.
    EXPECT_EQ(Requests().front(), "unlink 2 u");
    // The typed 3 counts, not the linked 2: 5 + 3 gives 8.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+3.00", Rule, "T|8.00", " |"}));
}

TEST_F(TypingEndsTest, ARefusedEntryKeepsItsTextWithTheCaretAtTheFault)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("X5"));
    // The caret starts behind both characters, so the checks below prove that the refusal moved
    // it.
    ASSERT_EQ(Driver.Editor()->CaretPos(), 2);
    Driver.Enter();
    EXPECT_EQ(Driver.LastMessage(),
              QStringLiteral("Operator \"X\" is not valid in the first entry of a calculation series."));
    EXPECT_EQ(Driver.EditorText(), QStringLiteral("X5"));
    // Error positions count from 1 and caret positions from 0, hence the 1 taken off.
    EXPECT_EQ(Driver.Editor()->CaretPos(), GlobalEntryCellErrorInfo().GetErrorStart() - 1);
    EXPECT_LT(Driver.Editor()->CaretPos(), 2);
}

TEST_F(TypingEndsTest, AZeroTotalOnALinkedLastLineLetsTheLinkFollowFirst)
{
    TypingAt({{" ", "+5.00"}, {" ", "+2.00", "LID=AD+1234567890123456"}});
    Tape->Typing().SetPendingEntryText(QStringLiteral("+2.00"));
    // The cell is filled without completing the entry. The zero total therefore meets a line that
    // is still open and has to complete it first.
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 2, QStringLiteral("+4"));
    ASSERT_TRUE(Tape->InsertZeroTotalLine());
    ASSERT_FALSE(Managers.Requests.empty());
    EXPECT_EQ(Requests().front(), "unlink 2 u");
    // The open entry is taken as +4.00 and the series is closed with 5 + 4 = 9 before the zero
    // total and a new empty line follow.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+4.00", Rule, "T|9.00", "Z|0.00", " |"}));
}

TEST_F(TypingEndsTest, AnEntryCompletedInPlaceLetsItsLinkFollow)
{
    struct TCase {
        QString link;
        QString typed;
        std::string request;
    };
    // A source whose value changed tells its destinations; a destination
    // typed over is no longer fed.
    const std::vector<TCase> cases = {
        {QStringLiteral("AS+1234567890123456"), QStringLiteral("+4"), ""},
        {QStringLiteral("AD+1234567890123456"), QStringLiteral("+4"), "unlink 2 u"},
    };
    for (const TCase &c : cases) {
        // Row 2 is neither the first nor the last line, so the entry is completed in place and the
        // tape does not grow.
        TypingAt({{" ", "+5.00"}, {" ", "+2.00", QStringLiteral("LID=") + c.link}, {" ", "+1.00"}, {" ", ""}}, 2);
        // The remembered text tells the completion what the line held before "+4" was put into its
        // cell.
        Series().SetRememberedEntryText(QStringLiteral("+2.00"));
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 2, c.typed);
        int continueRow = -1;
        ASSERT_TRUE(Series().CompleteEntryAtRow(2, continueRow));
        // The variable starts at -1, so the 2 shows that the handler set it: the work goes on at
        // the completed row.
        EXPECT_EQ(continueRow, 2);
        const std::vector<std::string> requests = Requests();
        if (c.request.empty())
            EXPECT_TRUE(requests.empty()) << c.link.toStdString();
        else
            EXPECT_EQ(requests, std::vector<std::string>{c.request}) << c.link.toStdString();
    }
}

// --- Settings decided by the first entry ---------------------------------------------------

TEST_F(TypingEndsTest, TheFirstEntrySetsTheTotalTypeOfTheSeries)
{
    struct TCase {
        QString entry;
        bool option;
        QString totalType;
    };
    // One colon gives T2, two give T3, an exponent gives SC and a plain or grouped number gives
    // DE. The last case turns the option off, and then "12" leaves the default SC in place. Since
    // the default is SC throughout, the four DE and time cases cannot pass by doing nothing.
    const std::vector<TCase> cases = {
        {QStringLiteral("1:30"), true, QStringLiteral("T2")},
        {QStringLiteral("1:30:15"), true, QStringLiteral("T3")},
        {QStringLiteral("1.5E3"), true, QStringLiteral("SC")},
        {QStringLiteral("1,500"), true, QStringLiteral("DE")},
        {QStringLiteral("12"), true, QStringLiteral("DE")},
        {QStringLiteral("12"), false, QStringLiteral("SC")},
    };
    for (const TCase &c : cases) {
        // The option and the default are set anew for each case, so that a type chosen by one
        // entry does not carry over to the next.
        Tape.Calc->Settings().AutoSetTotalType = c.option;
        Tape.Calc->Settings().DefaultTotalType = QStringLiteral("SC");
        TypingAt({{" ", ""}});
        Driver.Type(c.entry);
        Driver.Enter();
        EXPECT_EQ(Tape->TapeSettings().GetDefaultTotalType(), c.totalType) << c.entry.toStdString();
        // Four rows mean the entry was accepted: the entry, the rule, the total and the new empty
        // line. On a failure the last message is printed, since a refused entry would leave a
        // single row.
        EXPECT_EQ(Tape->Rows().LastRow(), 4) << c.entry.toStdString() << " " << Driver.LastMessage().toStdString();
    }
}

TEST_F(TypingEndsTest, ATimeSeriesKeepsItsTotalAsATime)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("1:30"));
    Driver.Key(VK_ADD, 0, QStringLiteral("+"));
    Driver.Type(QStringLiteral("0:45"));
    Driver.Enter();
    EXPECT_EQ(Tape->TapeSettings().GetDefaultTotalType(), QStringLiteral("T2"));
    // Row 4 is the total line, below two entries and the rule. 1:30 + 0:45 carries 75 minutes over
    // into 02:15, where a decimal sum would not.
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("02:15"));
    const std::vector<std::string> typed = Lines();
    // The recalculation has to give the same time text again, not a decimal number.
    Series().Recalculate(1);
    EXPECT_EQ(Lines(), typed);
}

TEST_F(TypingEndsTest, MoreDecimalsRaiseTheSettingAndRewriteTheSeries)
{
    Tape.Calc->Settings().AutoIncreaseDecimalPlaces = true;
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("1.5"));
    Driver.Key(VK_ADD, 0, QStringLiteral("+"));
    Driver.Type(QStringLiteral("2.125"));
    Driver.Enter();
    // The three decimals of 2.125 raise the setting from 2 to 3.
    EXPECT_EQ(Tape->TapeSettings().GetDefaultDecimalPlaces(), 3);
    // The first line was completed as +1.50 and is rewritten as +1.500, so that the whole series
    // shows the same decimals. The sum 1.5 + 2.125 = 3.625 then fits without rounding.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+1.500", " |+2.125", Rule, "T|3.625", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 3.625L);
    const std::vector<std::string> typed = Lines();
    Series().Recalculate(1);
    EXPECT_EQ(Lines(), typed);
}

TEST_F(TypingEndsTest, WithoutTheOptionExtraDecimalsAreRounded)
{
    TypingAt({{" ", ""}});
    Driver.Type(QStringLiteral("2.125"));
    Driver.Enter();
    EXPECT_EQ(Tape->TapeSettings().GetDefaultDecimalPlaces(), 2);
    // 2.125 lies exactly halfway between two values of two decimals, also in binary, so this shows
    // the direction of the rounding: up, to 2.13. Entry and total agree because the entry is
    // rounded before it is added.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+2.13", Rule, "T|2.13", " |"}));
}

TEST_F(TypingEndsTest, AddingMachineCentsApplyToEnter)
{
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    Tape.Calc->Settings().AddingMachineCents = true;
    TypingAt({{" ", "+1.00"}, {" ", "1234"}});
    QChar key = u'\r';
    bool consumed = false;
    // The handler is called directly with the text that already stands in the cell.
    ASSERT_TRUE(Series().EnterAtTapeEnd(key, QStringLiteral("1234"), consumed));
    // Without a decimal separator, 1234 is read as cents and becomes 12.34; added to 1.00 it gives
    // 13.34.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+1.00", " |+12.34", Rule, "T|13.34", " |"}));
}

// --- The end of an embedded series being typed ----------------------------------------

class EmbeddedEndTest : public TypingEndsTest {
protected:
    // Rows: 1 "+5.00", 2 "(", 3 "+2.00", 4 the typing line, 5 ")", 6 the
    // external total line (the last line).
    void OpenSeries(const QString &external = QStringLiteral("+"))
    {
        // The rows marked STYP=e belong to the embedded series. The settings of that series, such
        // as its decimals and its total type, stand on the closing ")" row and not in the tape's
        // defaults. The operator of the "(" row is the one the external total line carries.
        TypingAt(
            {
                {" ", "+5.00"},
                {"(", "+", "STYP=e"},
                {" ", "+2.00", "STYP=e"},
                {" ", "", "STYP=e"},
                {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},
                {" ", external},
            },
            4);
    }
    // Rows: 1 "+5.00", 2 "(", 3 the typing line, 4 ")", 5 the external
    // total line.
    void OpenEmptySeries()
    {
        // With no entry yet, the typing line is the first line of the embedded series, where a
        // total is not allowed and where the first entry still decides the total type.
        TypingAt(
            {
                {" ", "+5.00"},
                {"(", "+", "STYP=e"},
                {" ", "", "STYP=e"},
                {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},
                {" ", "+"},
            },
            3);
    }
};

TEST_F(EmbeddedEndTest, EnterOnTheEmptyLastLineClosesItWithItsTotal)
{
    // With feeding off, the total is not written into the external total line. The tape stops
    // where the embedded series closes, and the test sees that step alone.
    Managers.FeedDestinations = false;
    OpenSeries();
    Driver.Enter();
    // The empty typing line is gone; the rule and the total took its place.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", "(|+", " |+2.00", Rule, "T|2.00", ")|", " |+"}));
    // The embedded total feeds the external total line for good.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"source 5 P", "destination 7 P"}));
    // Row 7 is the external total line, now that the embedded series is one row longer.
    EXPECT_EQ(Tape.Grid.Row(), 7);
}

TEST_F(EmbeddedEndTest, TheFedExternalTotalLineCompletesTheContainingEntry)
{
    OpenSeries();
    Driver.Type(QStringLiteral("4"));
    Driver.Enter();
    // 2 + 4 closes the embedded series; its total 6 goes on with the 5 above.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", "(|+", " |+2.00", " |+4.00", Rule, "T|6.00", ")|",
                                                 " |+6.00", " |"}));
    // The containing series runs on as 5 + 6 = 11. The embedded 6 enters it through the external
    // total line only, not once more through its own rows.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 11.0L);
    // The external total line in row 8 was completed as soon as it was fed, which opened row 9
    // below it without another key.
    EXPECT_EQ(Tape.Grid.Row(), 9);
}

TEST_F(EmbeddedEndTest, EnterOnTheEmptyFirstLineIsRefused)
{
    OpenEmptySeries();
    Driver.Enter();
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("The first line of a calculation series cannot be a total line."));
    // The refusal leaves the five rows as they were, and as there is no total, no link is asked
    // for either.
    EXPECT_EQ(Tape->Rows().LastRow(), 5);
    EXPECT_TRUE(Managers.Requests.empty());
}

TEST_F(EmbeddedEndTest, EnterAfterATotalKeepsThatTotalAsTheResult)
{
    Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    Managers.FeedDestinations = false;
    TypingAt(
        {
            {" ", "+5.00"},
            {"(", "+", "STYP=e"},
            {" ", "+2.00", "STYP=e"},
            {"=", "==========", "STYP=e"},
            {"S", "2.00", "STYP=e"},
            {" ", "", "STYP=e"},
            {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},
            {" ", "+"},
        },
        6);
    // The line above is already a subtotal, so Enter on the empty line below it has nothing to
    // add.
    Driver.Enter();
    // The subtotal becomes the total and gets its item count, 1 for the single entry 2.00. The
    // empty typing line is removed, which makes the tape one row shorter than it was.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{" |+5.00", "(|+", " |+2.00", Rule, "T(1)|2.00", ")|", " |+"}));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"source 5 P", "destination 7 P"}));
}

TEST_F(EmbeddedEndTest, OperatorKeysGrowTheEmbeddedSeries)
{
    OpenSeries();
    Driver.Type(QStringLiteral("3"));
    Driver.Key(VK_ADD, 0, QStringLiteral("+"));
    // The + completes 3.00 and is then typed into the new line above the ")", so that line already
    // holds its operator. The external total line stays as it was.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", "(|+", " |+2.00", " |+3.00", " |+", ")|", " |+"}));
    EXPECT_EQ(Tape.Grid.Row(), 5);
    // Only the embedded entries count here: 2 + 3 = 5, without the 5.00 of the containing series.
    EXPECT_EQ(Series().TotalValue, 5.0L);
    // A multiplication closes what is above it with a subtotal and makes its
    // own total.
    Driver.Type(QStringLiteral("4"));
    Driver.Key(VK_MULTIPLY, 0, QStringLiteral("*"));
    Driver.Type(QStringLiteral("2"));
    Driver.Key(VK_ADD, 0, QStringLiteral("+"));
    // The * key is shown as X. It makes 2 + 3 + 4 = 9 a subtotal, and 9 X 2 gives the total 18,
    // with a new typing line already holding the next operator.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", "(|+", " |+2.00", " |+3.00", " |+4.00", Rule, "S|9.00",
                                                 " |X2.00", Rule, "T|18.00", " |+", ")|", " |+"}));
    EXPECT_EQ(Series().TotalValue, 18.0L);
    // The kept total is what the series gives when it is recalculated.
    Series().Recalculate(3);
    EXPECT_EQ(Series().TotalValue, 18.0L);
}

TEST_F(EmbeddedEndTest, TheFirstEntrySetsTheEmbeddedSeriesTotalTypeOnItsClosingLine)
{
    OpenEmptySeries();
    Driver.Type(QStringLiteral("1:30"));
    Driver.Key(VK_ADD, 0, QStringLiteral("+"));
    // Completing the entry added a line, which moved the closing row from 4 to 5. The type goes
    // there because that row holds the settings of the embedded series.
    EXPECT_EQ(Tape->Rows().GetRowParam(RowParam::TotalType, 5), QStringLiteral("T2"));
    // The tape's own default stays with the containing series.
    EXPECT_EQ(Tape->TapeSettings().GetDefaultTotalType(), QStringLiteral("DE"));
    Driver.Type(QStringLiteral("0:45"));
    Driver.Enter();
    // The total comes out as a time, 1:30 + 0:45 = 02:15, which shows that the type on the closing
    // line was used and not the DE of the tape.
    EXPECT_EQ(Tape->Rows().GetEntryText(6), QStringLiteral("02:15"));
}

// The total a multiplicative entry brings stays the total while the next
// line is typed, in a recalculation as on the typing road.
TEST_F(EmbeddedEndTest, TheTotalBeforeTheTypingLineIsTheTotal)
{
    struct TCase {
        const char *name;
        bool itemCount;
        const char *keys;
        std::vector<std::string> lines;
    };
    // In the first case 2 X 3 gives 6. In the second, R2 takes the square root of 2, shown as
    // 1.41, and the P typed after it stays on the open line. In the third the 6 turns into a
    // subtotal as soon as an addition follows: 6 + 1 = 7, and 7 X 2 = 14 is the total.
    const std::vector<TCase> cases = {
        {"X", false, "X3+",
         {" |+5.00", "(|+", " |+2.00", " |X3.00", Rule, "T|6.00", " |+", ")|", " |+"}},
        {"R with item counts", true, "R2P",
         {" |+5.00", "(|+", " |+2.00", " |R2.00", Rule, "T(2)|1.41", " |P", ")|", " |+"}},
        {"after a subtotal", false, "X3+1X2+",
         {" |+5.00", "(|+", " |+2.00", " |X3.00", Rule, "S|6.00", " |+1.00", Rule, "S|7.00", " |X2.00", Rule,
          "T|14.00", " |+", ")|", " |+"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every case, as the item counts of the second must not show up in the third.
        Tape.Calc->Settings().ShowSeriesTotalItemCount = c.itemCount;
        OpenSeries();
        Driver.Type(QString::fromLatin1(c.keys));
        ASSERT_EQ(Lines(), c.lines);
        // Starts at row 1, so the containing series is recalculated with the embedded one inside
        // it. The typing line has no number yet and must not turn the total above it into a
        // subtotal.
        Series().RecalculateRange(1);
        EXPECT_EQ(Lines(), c.lines);
    }
}

// An entry that raises the decimals recalculates the series above it; the
// total it follows stays a subtotal, as a recalculation of the whole has it.
TEST_F(EmbeddedEndTest, AnEntryRaisingTheDecimalsLeavesTheTotalAboveItASubtotal)
{
    struct TCase {
        const char *name;
        const char *keys;
        std::vector<std::string> lines;
    };
    // The three decimals of the last entry rewrite the embedded rows above it, such as +2.00 to
    // +2.000, while the containing +5.00 keeps two. The totals are then 6 X 1.125 = 6.750 and 5 X
    // 2.125 = 10.625. The total above the new entry has to be an S in each case, although it was a
    // T before the entry came.
    const std::vector<TCase> cases = {
        {"an addition after a total", "X3+1.125+",
         {" |+5.00", "(|+", " |+2.000", " |X3.000", Rule, "S|6.000", " |+1.125", " |+", ")|", " |+"}},
        {"a multiplication after a total", "X3X1.125+",
         {" |+5.00", "(|+", " |+2.000", " |X3.000", Rule, "S|6.000", " |X1.125", Rule, "T|6.750", " |+", ")|",
          " |+"}},
        {"a multiplication with its subtotal", "3X2.125+",
         {" |+5.00", "(|+", " |+2.000", " |+3.000", Rule, "S|5.000", " |X2.125", Rule, "T|10.625", " |+", ")|",
          " |+"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Tape.Calc->Settings().AutoIncreaseDecimalPlaces = true;
        OpenSeries();
        Driver.Type(QString::fromLatin1(c.keys));
        ASSERT_EQ(Lines(), c.lines);
        Series().RecalculateRange(1);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(EmbeddedEndTest, RefusalsLeaveTheEmbeddedSeriesAsTyped)
{
    OpenSeries();
    Driver.Type(Divide + u'0');
    Driver.Key(VK_ADD, 0, QStringLiteral("+"));
    EXPECT_EQ(Driver.LastMessage(), QStringLiteral("Cannot divide by zero."));
    // A refused entry adds no line, and the total is still that of the one completed entry, 2.00.
    EXPECT_EQ(Tape->Rows().LastRow(), 6);
    EXPECT_EQ(Series().TotalValue, 2.0L);
}

TEST_F(EmbeddedEndTest, AddingMachineDuplicatesThePreviousNumber)
{
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::AddingMachine;
    OpenSeries();
    QChar key = u'\r';
    bool consumed = false;
    // An operator without a number, which the adding machine completes with the number of the line
    // above, 2.00.
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 4, QStringLiteral("X"));
    // The handler fills in the number and uses up the key, but it does not close the series yet.
    ASSERT_TRUE(Series().EnterAtEmbeddedEnd(key, QStringLiteral("X"), consumed));
    EXPECT_EQ(key, QChar(0));
    EXPECT_EQ(Tape->Rows().GetEntryText(4), QStringLiteral("X2.00"));
    // Enter comes again to complete it.
    SimKeys::TKeyMessage message;
    // The handler has put a new Enter into the key queue. Taking it out shows that it is there and
    // keeps it from reaching a later test.
    ASSERT_TRUE(SimKeys::TakeNextMessage(message));
    EXPECT_EQ(message.Text, QStringLiteral("\r"));
}

} // namespace

namespace {

TEST_F(TypingEndsTest, AMultiplyingExternalTotalGetsItsSubtotalBeforeTheEmbeddedSeries)
{
    // Completed by an operator key and by Enter alike.
    for (const QChar completion : {QChar(u'+'), QChar(u'\r')}) {
        // The tape is built anew for each key, as the first completion changes it.
        TypingAt({
            {" ", "+5.00"},
            {" ", "+1.00"},
            {"(", "X", "STYP=e"},
            {" ", "+2.00", "STYP=e"},
            {" ", "+4.00", "STYP=e"},
            {"=", "==========", "STYP=e"},
            {"T", "6.00", "STYP=e"},
            {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},
            {" ", "X6.00"},
        });
        // A copy is passed, since the handler may overwrite the key and the loop variable is still
        // needed for the checks.
        QChar key = completion;
        bool consumed = false;
        const bool handled = completion == u'+' ? Series().KeyAtTapeEnd(key, QStringLiteral("X6.00"), consumed)
                                                : Series().EnterAtTapeEnd(key, QStringLiteral("X6.00"), consumed);
        ASSERT_TRUE(handled);
        // As for an ordinary entry, an operator is handed back for the next line and Enter is used
        // up.
        EXPECT_EQ(key, completion == u'+' ? QChar(u'+') : QChar(0));
        // The containing series is closed above the "(" with the subtotal 5 + 1 = 6, and the
        // external X6.00 multiplies that: 6 X 6 = 36. The subtotal cannot stand between ")" and
        // the external line, which belong together.
        EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+1.00", Rule, "S|6.00", "(|X", " |+2.00",
                                                     " |+4.00", Rule, "T|6.00", ")|", " |X6.00", Rule, "T|36.00",
                                                     " |"}));
        // The subtotal pair belongs to the containing series.
        EXPECT_FALSE(Tape->Structure().IsEmbeddedSeriesRow(3));
        EXPECT_FALSE(Tape->Structure().IsEmbeddedSeriesRow(4));
        EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 36.0L);
    }
}

} // namespace
