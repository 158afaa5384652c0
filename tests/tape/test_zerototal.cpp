// Zero totals on the tape's last line, driven through the keys and the
// Zero Total command: the lines they leave, their refusals, and that the
// next series starts from a fresh total.
#include "TapeDriver.h"

#include "qvCalObj_series.h"
#include "tExtGrid_keys.h"

#include <string>
#include <vector>

namespace {

// A rule line as Lines() renders it: the code, the bar and ten "=" characters.
const std::string Rule = "=|==========";

// A function whose result is spread over a line group; it evaluates to its
// argument.
class TSpreadFunction : public TFunctionBase {
public:
    TSpreadFunction() : TFunctionBase(QStringLiteral("spread"))
    {
        ArgumentCount = 1;
        ArgumentForm = 2;
        // The same id that TLineGroupBuildingSeries passes to AppendLine for the lines of its
        // group.
        LineGroupId = QStringLiteral("lgsp");
    }
    // True for a count of 0 only, in step with the single argument set in the constructor.
    bool ArgumentAllowed(int count) const override { return count < 1; }
    bool ValidateArgumentText(const QString &, const TFunctionParams *, QString &msg, int &errorPos) const override
    {
        // Every argument text passes and both outputs are reset, so a refusal seen in these tests
        // does not come from this check.
        msg.clear();
        errorPos = 0;
        return true;
    }
    void Evaluate(const TExtendedArray &args, const TFunctionParams *, long double &result) const override
    {
        // The test for an empty array must stay, because back() on an empty container is
        // undefined. With the argument 4 the result is 4.
        result = args.empty() ? 0.0L : args.back();
    }
    void BuildCallText(const QStringList &arguments, QString &text) const override
    {
        text = FunctionName;
        if (!arguments.isEmpty())
            text += u' ' + arguments.join(u' ');
    }
};

class ZeroTotalTest : public TTapeDriverTest {
protected:
    ZeroTotalTest()
    {
        // Posted messages have no real main window to go to in a test, so this handler passes them
        // to the driver, which acts in its place.
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
        // The error mark is global and outlives a fixture. It is cleared here and again in the
        // destructor, so that no test starts with the error of another.
        GlobalEntryCellErrorInfo().SetHasError(false);
        auto spread = std::make_unique<TSpreadFunction>();
        // The plain pointer is taken before the move, since spread is null afterwards. Master
        // receives the ownership and Typed only the pointer, so the function must stay in Master
        // as long as Typed may use it.
        TFunctionBase *raw = spread.get();
        Master.AddFunction(raw->FunctionName, std::move(spread));
        Typed.AddFunction(raw->FunctionName, raw);
    }
    ~ZeroTotalTest() override { GlobalEntryCellErrorInfo().SetHasError(false); }

    // This cast is not checked at run time. It holds as long as the standard series is a
    // TStandardSeries or derived from it, as TLineGroupBuildingSeries is.
    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    // A tape of lines with the focus on the last line's entry, the caret
    // at its end.
    void TypingTape(std::initializer_list<TTapeLine> lines)
    {
        Tape.Build(lines);
        // The running total is cleared on every new tape, whatever entries the tape holds. A test
        // that needs another total must set it after this call, or it is lost.
        Tape->Typing().ResetRunningTotal();
        Tape->SelectCurrentSeries(Tape->Rows().LastRow());
        Driver.FocusEntry(Tape->Rows().LastRow(),
                          static_cast<int>(Tape->Rows().GetEntryText(Tape->Rows().LastRow()).size()));
    }
    void NewTape(bool itemCounts = true)
    {
        // The option decides whether the total line reads T(3) or plain T, so the expected lines
        // of a test depend on this argument.
        Tape.Calc->Settings().ShowSeriesTotalItemCount = itemCounts;
        TypingTape({{" "}});
    }

    // The tape as "code|entry" lines.
    std::vector<std::string> Lines()
    {
        // Rows count from 1 but the vector from 0: Lines()[6] is row 7.
        std::vector<std::string> lines;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }
    std::string Param(QStringView name, int row) { return Tape->Rows().GetRowParam(name, row).toStdString(); }

    // The focus is on the new empty last line and the running total is 0.
    void ExpectFreshLastLine()
    {
        EXPECT_EQ(Tape.Grid.Row(), Tape->Rows().LastRow());
        EXPECT_EQ(Tape->Rows().GetEntryText(Tape->Rows().LastRow()), QString());
        EXPECT_EQ(Tape->Rows().GetLineCode(Tape->Rows().LastRow()), QStringLiteral(" "));
        EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 0.0L);
        // The running total keeps a value and a time text side by side, and both must be back at
        // zero or a time series would carry its old sum on.
        EXPECT_EQ(Tape->Typing().GetRunningTimeText(), QStringLiteral("00:00:00"));
    }

    // The command refused with a message: nothing on the tape changed.
    void ExpectRefused(const std::string &message, const std::vector<std::string> &before, long double total)
    {
        EXPECT_EQ(Driver.LastMessage().toStdString(), message);
        // The driver's count adds up over calls, so a test that loops over cases sets it to 0
        // before each one.
        EXPECT_EQ(Driver.Beeps, 1);
        EXPECT_EQ(Lines(), before);
        // The caller passes the total that was in force before the command, because a refusal must
        // leave the sum as well as the lines untouched.
        EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), total);
    }
};

TEST_F(ZeroTotalTest, TypedEntryIsTotalledAndClosed)
{
    NewTape();
    Driver.Type(QStringLiteral("3+4+5"));
    // The entry is still as typed, without its decimals. The command has to finish it first, which
    // is why the list below shows +5.00.
    ASSERT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("+5"));
    EXPECT_TRUE(Tape->InsertZeroTotalLine());
    // The entry line stays, and below it come the rule, the total 3 + 4 + 5 = 12 with its three
    // items, the zero total and an empty line for the next series.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+3.00", " |+4.00", " |+5.00", Rule, "T(3)|12.00", "Z|0.00",
                                                 " |"}));
    ExpectFreshLastLine();
    EXPECT_EQ(Driver.Beeps, 0);
    // The zero total line carries the settings of the series it closes.
    EXPECT_EQ(Param(RowParam::TotalType, 6), "DE");
    // Row 6 is the Z line: three entries, the rule, the total, then the zero total.
    EXPECT_EQ(Param(RowParam::DecimalPlaces, 6), "2");
    EXPECT_EQ(Param(RowParam::TrigUnits, 6), "D");

    // The next series starts from zero.
    Driver.Type(QStringLiteral("7"));
    Driver.Enter();
    // Six lines remain from the closed series. The entry, its rule, its total and a new empty line
    // make ten.
    ASSERT_EQ(Lines().size(), 10u);
    EXPECT_EQ(Lines()[6], " |+7.00");
    EXPECT_EQ(Lines()[7], Rule);
    // The count restarts as well as the sum: T(1) and 7.00, not T(4) and 19.00.
    EXPECT_EQ(Lines()[8], "T(1)|7.00");
    // An ordinary total leaves its value in the running total, so that the series can go on from
    // it. Only the zero total clears it.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 7.0L);
}

TEST_F(ZeroTotalTest, EmptyOrOperatorLineAfterEntriesGetsATotalFirst)
{
    // Both halves must end in the same lines. The last line, empty or with only an operator, holds
    // no number and is used for the rule, so no third entry appears.
    const std::vector<std::string> expected = {" |+3.00", " |+4.00", Rule, "T|7.00", "Z|0.00", " |"};
    // Typed: the last "+" opened the line and stays in it.
    NewTape(false);
    Driver.Type(QStringLiteral("3+4+"));
    ASSERT_EQ(Tape->Rows().GetEntryText(3), QStringLiteral("+"));
    EXPECT_TRUE(Tape->InsertZeroTotalLine());
    EXPECT_EQ(Lines(), expected);
    ExpectFreshLastLine();
    // An empty last line.
    Tape.Calc->Settings().ShowSeriesTotalItemCount = false;
    TypingTape({{" ", "+3.00"}, {" ", "+4.00"}, {" ", ""}});
    // These entries were placed and not typed, so the sum 3 + 4 = 7 is supplied by hand, after
    // TypingTape has cleared it.
    Tape->Typing().SetRunningTotal(7.0L, QStringLiteral("00:00:00"));
    EXPECT_TRUE(Tape->InsertZeroTotalLine());
    EXPECT_EQ(Lines(), expected);
    ExpectFreshLastLine();
    EXPECT_EQ(Driver.Beeps, 0);
}

TEST_F(ZeroTotalTest, TotalAboveBecomesTheSeriesTotal)
{
    struct TCase {
        const char *Name;
        QString Code;     // of the total above the last line
        QString Typed;    // in the last line
    };
    // Code and leftover text vary, yet the outcome is one and the same: a T or an S becomes the
    // final total, and an operator without a number is dropped.
    const TCase cases[] = {
        {"total, empty line", "T", ""},
        {"subtotal, empty line", "S", ""},
        {"total, operator only", "T", "+"},
        {"subtotal, operator and sign", "S", "X-"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Driver.Beeps = 0;
        Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
        TypingTape({{" ", "+5.00"}, {" ", "+3.00"}, {"=", TapeRule}, {c.Code, "8.00"}, {" ", c.Typed}});
        Tape->Typing().SetRunningTotal(8.0L, QStringLiteral("00:00:00"));
        EXPECT_TRUE(Tape->InsertZeroTotalLine());
        // The total above is used again, with no second rule or total. It gets the code T and the
        // count of its two entries, 5 + 3 = 8, and the last line itself becomes the Z line.
        EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+3.00", Rule, "T(2)|8.00", "Z|0.00", " |"}));
        ExpectFreshLastLine();
        EXPECT_EQ(Driver.Beeps, 0);
    }
}

TEST_F(ZeroTotalTest, EnterOnTheEmptyLineAfterATotalEndsTheSeries)
{
    NewTape();
    Driver.Type(QStringLiteral("5"));
    Driver.Enter();
    ASSERT_EQ(Lines(), (std::vector<std::string>{" |+5.00", Rule, "T(1)|5.00", " |"}));
    // The first Enter's messages are dropped, so that the count of 1 below belongs to the second
    // Enter alone.
    Driver.Posted.clear();
    Driver.Enter();
    // The zero total waits for the main window.
    ASSERT_EQ(Driver.Posted.size(), 1u);
    EXPECT_EQ(Driver.Posted[0].Message, qvCalObj::UM_ZeroTotal);
    // Enter has only posted the request so far. The tape keeps its four lines until RunPending
    // handles the message.
    EXPECT_EQ(Lines().size(), 4u);
    Driver.RunPending();
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", Rule, "T(1)|5.00", "Z|0.00", " |"}));
    ExpectFreshLastLine();
}

TEST_F(ZeroTotalTest, EnterKeyStartClosesEverySeries)
{
    // With this option one Enter after an entry ends the series with both the total and the zero
    // total, where the test above needs two.
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::EnterKeyStart;
    NewTape(false);
    Driver.Type(QStringLiteral("2+3"));
    Driver.Enter();
    // The posted work has to run before the next key, so that the 4 is typed on the fresh line of
    // a new series.
    Driver.RunPending();
    Driver.Type(QStringLiteral("4"));
    Driver.Enter();
    Driver.RunPending();
    // 2 + 3 = 5 and then 4 by itself: the second total would be 9.00 if the first series had not
    // been closed.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+2.00", " |+3.00", Rule, "T|5.00", "Z|0.00", " |+4.00", Rule,
                                                 "T|4.00", "Z|0.00", " |"}));
    ExpectFreshLastLine();
}

TEST_F(ZeroTotalTest, FirstLineOfASeriesIsRefused)
{
    const std::string message = "The first line in a calculation series cannot be a zero total line.";
    struct TCase {
        const char *Name;
        std::initializer_list<TTapeLine> Lines;
    };
    // In each case the last line has no entry of its own series above it: it is the first of the
    // tape, follows a Z line, or follows the "]" that ends a group total block. An operator alone
    // does not change that.
    const TCase cases[] = {
        {"new tape", {{" ", ""}}},
        {"operator only", {{" ", "+"}}},
        {"after a zero total", {{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"}, {" ", ""}}},
        {"after a group total", {{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"},
                                 {"[", "", "STYP=gro"}, {"g", "5.00", "STYP=gro"},
                                 {"]", "", "STYP=gro,TSD=SL,TSDS=V"}, {" ", "X"}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Driver.Beeps = 0;
        TypingTape(c.Lines);
        // The lines are copied before the command runs, since the check afterwards compares the
        // tape with this state.
        const std::vector<std::string> before = Lines();
        EXPECT_FALSE(Tape->InsertZeroTotalLine());
        ExpectRefused(message, before, 0.0L);
    }
}

TEST_F(ZeroTotalTest, InvalidEntryIsRefusedAtItsErrorPosition)
{
    struct TCase {
        QString Typed;
        std::string Message;
        int ErrorStart;
    };
    // The error start counts from 1 and the caret from 0. For "+1E-5000" the start 2 puts the
    // caret at 1, between the plus and the number.
    const TCase cases[] = {
        {"+zork 2", "\"zork\" is not a valid function name or abbreviation.", 1},
        {"-+5", "Extra sign character in entry.", 1},
        {"+1E-5000", "The entered number is smaller than the calculator's minimum absolute value of 3.4E-4932", 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Driver.Beeps = 0;
        // The valid entry above keeps the last line from being the first of its series, which
        // would be refused with a different message.
        TypingTape({{" ", "+10.00"}, {" ", c.Typed}});
        Tape->Typing().SetRunningTotal(10.0L, QStringLiteral("00:00:00"));
        // The key is queued before the command. A refusal must empty the queue, or the 9 would
        // land in the entry that the user is asked to correct.
        SimKeys::TypeText(QStringLiteral("9")); // typed ahead, thrown away
        const std::vector<std::string> before = Lines();
        EXPECT_FALSE(Tape->InsertZeroTotalLine());
        ExpectRefused(c.Message, before, 10.0L);
        const TEntryCellErrorInfo &error = GlobalEntryCellErrorInfo();
        EXPECT_TRUE(error.HasError());
        EXPECT_EQ(error.GetErrorStart(), c.ErrorStart);
        // The assertion ends the test here when no editor is open, before the next line uses the
        // pointer.
        ASSERT_NE(Driver.Editor(), nullptr);
        EXPECT_EQ(Driver.Editor()->SelStart(), error.GetErrorStart() - 1);
        EXPECT_FALSE(SimKeys::HasQueuedKeys());
    }
}

TEST_F(ZeroTotalTest, OperationThatCannotBeDoneIsRefused)
{
    NewTape(false);
    // The text is well formed, so it can be typed. It is the calculation that fails, and the
    // running total stays at the 10 of the first entry.
    Driver.Type(QStringLiteral("10") + Divide + QStringLiteral("0"));
    ASSERT_EQ(Tape->Rows().GetEntryText(2), Divide + "0");
    const std::vector<std::string> before = Lines();
    EXPECT_FALSE(Tape->InsertZeroTotalLine());
    ExpectRefused("Cannot divide by zero.", before, 10.0L);
    // A valid entry afterwards clears the error mark.
    Driver.Key(VK_BACK, 0, QStringLiteral("\b"));
    Driver.Type(QStringLiteral("4"));
    EXPECT_TRUE(Tape->InsertZeroTotalLine());
    EXPECT_FALSE(GlobalEntryCellErrorInfo().HasError());
    // 10 divided by 4 is 2.50. The division follows the first entry of the series directly and
    // therefore gets no subtotal before it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+10.00", " |" + (Divide + "4.00").toStdString(), Rule, "T|2.50",
                                                 "Z|0.00", " |"}));
}

TEST_F(ZeroTotalTest, MultiplicativeEntryGetsItsSubtotal)
{
    struct TCase {
        const char *Name;
        QString Typed;
        std::vector<std::string> Expected;
    };
    // A multiplication applies to the whole sum so far, so the sum is shown as a subtotal first: 5
    // + 3 = 8, then 8 x 2 = 16, not 5 + 6 = 11. The item count takes in the entries but not the
    // subtotals: T(3) stands for 5, 3 and X2. In the last case 16 x 3 = 48 with four entries.
    const TCase cases[] = {
        // After an ordinary entry a subtotal goes before it.
        {"after an entry", "5+3X2",
         {" |+5.00", " |+3.00", Rule, "S|8.00", " |X2.00", Rule, "T(3)|16.00", "Z|0.00", " |"}},
        // Right after the first entry of a series it needs none.
        {"after the first entry", "5X2", {" |+5.00", " |X2.00", Rule, "T(2)|10.00", "Z|0.00", " |"}},
        // After a multiplication's own total: that total becomes the subtotal.
        {"after a total", "5+3X2X3",
         {" |+5.00", " |+3.00", Rule, "S|8.00", " |X2.00", Rule, "S|16.00", " |X3.00", Rule, "T(4)|48.00", "Z|0.00",
          " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new tape for each case also clears the running total, so no product carries over into
        // the next one.
        NewTape();
        Driver.Type(c.Typed);
        EXPECT_TRUE(Tape->InsertZeroTotalLine());
        EXPECT_EQ(Lines(), c.Expected);
        ExpectFreshLastLine();
    }
}

TEST_F(ZeroTotalTest, EntryAfterATotalTurnsItIntoASubtotal)
{
    NewTape(false);
    Driver.Type(QStringLiteral("5"));
    // Enter writes the 5.00 as a total with the code T.
    Driver.Enter();
    Driver.Type(QStringLiteral("+3"));
    EXPECT_TRUE(Tape->InsertZeroTotalLine());
    // Only the last total of a series keeps the code T. As +3 continues the series, the T above it
    // changes to S, and the new total is 5 + 3 = 8.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", Rule, "S|5.00", " |+3.00", Rule, "T|8.00", "Z|0.00",
                                                 " |"}));
}

TEST_F(ZeroTotalTest, TimeSeriesStartsTheNextSeriesFromZero)
{
    for (const QString &type : {QStringLiteral("T2"), QStringLiteral("T3")}) {
        SCOPED_TRACE(type.toStdString());
        Tape.Calc->Settings().DefaultTotalType = type;
        // The type has to come from the default set above. Taken from the first entry, 1:30 would
        // give T2 and the T3 round would not test what it names.
        Tape.Calc->Settings().AutoSetTotalType = false;
        NewTape(false);
        Driver.Type(QStringLiteral("1:30+0:45"));
        EXPECT_TRUE(Tape->InsertZeroTotalLine());
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 6u);
        // 1:30 and 0:45 are hours and minutes and add up to 2:15. T3 shows the same sum with
        // seconds.
        EXPECT_EQ(lines[3], type == u"T2" ? "T|02:15" : "T|02:15:00");
        // The zero total reads 0.00 in a time series too. The time type is kept only in the row
        // parameter checked next.
        EXPECT_EQ(lines[4], "Z|0.00");
        EXPECT_EQ(Param(RowParam::TotalType, 5), type.toStdString());
        ExpectFreshLastLine();
        // 0:10 alone, not added to the 2:15 of the series before.
        Driver.Type(QStringLiteral("0:10"));
        Driver.Enter();
        // Five lines up to the zero total, then the entry, the rule, the total and an empty line.
        // Index 7 is therefore the new total in row 8.
        ASSERT_EQ(Lines().size(), 9u);
        EXPECT_EQ(Lines()[7], type == u"T2" ? "T|00:10" : "T|00:10:00");
        // The running total of a time series is in seconds: 0:10 is ten minutes, or 600. The 2:15
        // of the closed series would add 8100.
        EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 600.0L);
    }
}

TEST_F(ZeroTotalTest, LineGroupFunctionClosesTheSeriesWithoutTypedEnters)
{
    // Not on the first line of a series.
    NewTape(false);
    // The text is put straight into the cell, past the checks made while typing. The caret
    // position 8 is the length of "spread 4".
    Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), 1, QStringLiteral("spread 4"));
    Driver.FocusEntry(1, 8);
    EXPECT_FALSE(Tape->InsertZeroTotalLine());
    EXPECT_EQ(Driver.LastMessage().toStdString(),
              "Function \"spread\" is not permitted in the first line of a calculation series.");
    EXPECT_EQ(Driver.Beeps, 1);

    // Elsewhere the line group is built at the line and the series closed
    // directly, with no Enter typed for it; this tape's line-group manager
    // knows no kind of line group, so the function's refusal leaves the tape
    // as it was.
    struct TCase {
        const char *Name;
        std::initializer_list<TTapeLine> Lines;
    };
    const TCase cases[] = {
        {"after an entry", {{" ", "+5.00"}, {" ", "+spread 4"}}},
        {"after a total", {{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {" ", "+spread 4"}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The queue is emptied before each case, so a key found in it at the end can only have
        // been queued during that case.
        SimKeys::FlushKeyboardMessages();
        TypingTape(c.Lines);
        const std::vector<std::string> before = Lines();
        EXPECT_FALSE(Tape->InsertZeroTotalLine());
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Driver.LastMessage().toStdString(), "\"spread\" cannot be used in this entry.");
        EXPECT_FALSE(SimKeys::HasQueuedKeys());
    }
}

// A standard series whose line-group functions build a small line group:
// the entry's value, then "<" and ">" lines, then the next line.
class TLineGroupBuildingSeries : public TStandardSeries {
public:
    using TStandardSeries::TStandardSeries;
    // Takes the place of the real line-group building, and returns true to report that the group
    // is on the tape and the series can be closed.
    bool ApplyLineGroupFunction(TFunctionBase *, int row, bool) override
    {
        TCalculator &calc = *Calculator;
        // The 4 is the function's result for the entry "+spread 4". It is added here so that the
        // closing total includes it; the time text is passed on unchanged.
        calc.Typing().SetRunningTotal(calc.Typing().GetRunningTotalValue() + 4.0L, calc.Typing().GetRunningTimeText());
        Rows->SetCellText(Layout->EntriesColumn(), row, QStringLiteral("+spread 4"));
        // The lines are appended at the end of the tape and not inserted after row, which is right
        // only while row is the last line.
        calc.AppendLine(QStringLiteral("lgsp"), u'<');
        calc.AppendLine(QStringLiteral("lgsp"), u'>');
        // The ordinary empty line ends the group and leaves the closing step a line to use: the
        // rule goes there, directly below ">".
        AppendSeriesLine(u' ');
        return true;
    }
};

TEST_F(ZeroTotalTest, ABuiltLineGroupIsClosedByTheZeroTotal)
{
    // Both ways of data entry must give the same lines, and neither may leave a simulated Enter in
    // the queue.
    for (const TDataEntryOption option : {TDataEntryOption::AutoStart, TDataEntryOption::EnterKeyStart}) {
        Tape.Calc->Settings().DataEntryOption = option;
        // The series object is replaced before the tape is built, so that selecting the series and
        // focusing the entry already work with the new object.
        Tape.Calc->ReplaceSeriesObject(0, std::make_unique<TLineGroupBuildingSeries>(Tape.Calc.get(), &Typed));
        SimKeys::FlushKeyboardMessages();
        TypingTape({{" ", "+5.00"}, {" ", "+spread 4"}});
        Tape->Typing().SetRunningTotal(5.0L, QStringLiteral("00:00:00"));
        EXPECT_TRUE(Tape->InsertZeroTotalLine());
        // The total is the 5 set by hand plus the 4 from the function: 9.00.
        EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+spread 4", "<|", ">|", Rule, "T|9.00", "Z|0.00",
                                                     " |"}));
        EXPECT_FALSE(SimKeys::HasQueuedKeys());
        ExpectFreshLastLine();
    }
}

// A subtotal with an embedded series below it stays a subtotal when a zero
// total closes the series after the embedded series, as a recalculation
// leaves it: on the last line and inside the tape.
TEST_F(ZeroTotalTest, ASubtotalAboveAnEmbeddedSeriesStaysASubtotal)
{
    // Row 3 is the subtotal, rows 4 to 8 are the embedded series and row 9 holds only the operator
    // that follows it.
    const std::vector<TTapeLine> embedded = {{" ", "+8.00"},          {"=", TapeRule},
                                             {"S", "8.00"},           {"(", "+", "STYP=e"},
                                             {" ", "+2.00", "STYP=e"}, {"=", TapeRule, "STYP=e"},
                                             {"T", "2.00", "STYP=e"}, {")", "", "STYP=e,SDP=2,TT=DE,TU=D"},
                                             {" ", "+"}};
    std::vector<TTapeLine> inside = embedded;
    // The same nine lines with more of the tape below, so row 9 is the line under test in both
    // cases.
    inside.insert(inside.end(), {{" ", "+1.00"}, {"=", TapeRule}, {"T", "9.00"}, {" ", ""}});
    struct TCase {
        const char *Name;
        std::vector<TTapeLine> Lines;
    };
    const TCase cases[] = {{"the last line", embedded}, {"a line inside the tape", inside}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Tape.Build(c.Lines);
        Tape->Typing().ResetRunningTotal();
        Tape->SelectCurrentSeries(9);
        Driver.FocusEntry(9, 1);
        ASSERT_TRUE(Tape->InsertZeroTotalLine()) << Driver.LastMessage().toStdString();
        // Index 8 is row 9: the zero total goes straight onto the operator's line, with no rule or
        // total written between it and the embedded series.
        ASSERT_EQ(Lines().at(8), "Z|0.00");
        EXPECT_EQ(Lines().at(2), "S|8.00");
        // The lines left by the command are the reference. A recalculation that turned the S into
        // a T, or the reverse, would show as a difference.
        const std::vector<std::string> typed = Lines();
        // Every series is recalculated from its first row, which is row 1 or the row after a Z
        // line. Row 1 is tested first, so the line before it, row 0, is never asked for.
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            if (r == 1 || Tape->Rows().GetLineCodeChar(r - 1) == u'Z')
                Series().RecalculateRange(r);
        EXPECT_EQ(Lines(), typed);
    }
}

TEST_F(ZeroTotalTest, NotInEmbeddedSeriesOrTotalBlocks)
{
    struct TCase {
        const char *Name;
        std::initializer_list<TTapeLine> Lines;
        // The row that gets the focus: the empty entry inside the embedded series, or the "g" line
        // inside the block.
        int Focus;
    };
    const TCase cases[] = {
        {"an incomplete embedded series",
         {{" ", "+5.00"}, {"(", "", "STYP=e"}, {" ", "+2.00", "STYP=e"}, {" ", "", "STYP=e"}, {")", "", "STYP=e"},
          {" ", "+"}},
         4},
        {"a group total block", {{" ", "+5.00"}, {"=", TapeRule}, {"T", "5.00"}, {"Z", "0.00"},
                                 {"[", "", "STYP=gro"}, {"g", "5.00", "STYP=gro"},
                                 {"]", "", "STYP=gro,TSD=SL,TSDS=V"}, {" ", ""}},
         6},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Tape.Build(c.Lines);
        Tape->SelectCurrentSeries(c.Focus);
        Driver.FocusEntry(c.Focus);
        const std::vector<std::string> before = Lines();
        EXPECT_FALSE(Tape->InsertZeroTotalLine());
        EXPECT_EQ(Lines(), before);
        // Here the command declines in silence. The refusals in the tests above come with a beep
        // and a message, and neither may appear here.
        EXPECT_EQ(Driver.Beeps, 0);
        EXPECT_TRUE(Driver.LastMessage().isEmpty());
    }
}

TEST_F(ZeroTotalTest, EntryLinesOfASeriesAreCounted)
{
    Tape.Build({
        {" ", "+5.00"},                  // 1
        {" ", "+3.00"},                  // 2
        {"(", "", "STYP=e"},             // 3
        {" ", "+1.00", "STYP=e"},        // 4
        {" ", "+1.00", "STYP=e"},        // 5
        {"=", TapeRule, "STYP=e"},       // 6
        {"T", "2.00", "STYP=e"},         // 7
        {")", "", "STYP=e"},             // 8
        {" ", "+2.00"},                  // 9: the embedded series' result
        {"=", TapeRule},                 // 10
        {"S", "10.00"},                  // 11
        {" ", "X2.00"},                  // 12
        {"=", TapeRule},                 // 13
        {"T", "20.00"},                  // 14
        {"Z", "0.00"},                   // 15
        {" ", "+7.00"},                  // 16
        {" ", ""},                       // 17
    });
    Tape->SelectCurrentSeries(1);
    struct TCase {
        int Row;
        int Count;
    };
    const TCase cases[] = {{1, 4}, {14, 4}, {15, 4}, {4, 2}, {7, 2}, {16, 2}, {17, 2}, {0, 0}, {18, 0}};
    for (const TCase &c : cases)
        EXPECT_EQ(Series().CountEntryLines(c.Row), c.Count) << "row " << c.Row;
}

} // namespace

