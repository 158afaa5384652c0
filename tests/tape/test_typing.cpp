// Typing scenarios at the tape end, driven through the series handlers: the
// lines, codes and totals they leave, and that the kept running total is
// what a full recalculation gives.
#include "SeriesFixture.h"

#include "qvCalObj_series.h"
#include "qvMsgSto.h"
#include "tMultMsg.h"

#include <QList>

namespace {

// Calls the tape-end handlers of the series directly, with no grid key events in between, so that
// a test sees what a single completion leaves: the lines, the key handed back, the beeps and the
// posted messages. Posted commands are recorded here but not run.
class TypingTest : public TSeriesTapeTest {
protected:
    TypingTest()
    {
        qvCalObj::SetBeepHandler([this] { ++Beeps; });
        // The last beep message outlives a single test. It is emptied here so that the text of an
        // earlier refusal cannot satisfy a later check.
        qvMsgSto::SetLastBeepMessage(QString());
        Tape.Mediator.AddTyped<TOsMsgVariables, TMedParam>(
            QStringLiteral("FileObj_PostMainFormWindowsMsg"),
            [this](const TOsMsgVariables *in, TMedParam *) { Posted.append(in->Message); });
        tMultMsg::MultMsgList().Clear();
    }
    ~TypingTest() override
    {
        // The handler set in the constructor captured this object, so it has to go before the
        // object does; a later beep would otherwise call into a destroyed fixture.
        qvCalObj::SetBeepHandler(nullptr);
        tMultMsg::MultMsgList().Clear();
    }

    // The downcast is unchecked: it holds only while the object behind Standard() is a
    // TStandardSeries.
    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    // Types a text into the last line (as the grid would) and completes it
    // with a key: Enter, or an operator key. Gives the handler's answer.
    bool Complete(const QString &text, QChar key, QChar *keyOut = nullptr)
    {
        const int row = Tape->Rows().LastRow();
        // The handler gets the text as an argument, but the cell is filled as well, so that grid
        // and argument agree as they would after real typing.
        Tape.Grid.SetCells(Tape->Layout().EntriesColumn(), row, text);
        FocusEntry(row);
        bool consumed = false;
        // The '=' key takes the same road as Enter; every other key goes to the handler for
        // operator keys.
        const bool enter = key == u'\r' || key == u'=';
        const bool handled = enter ? Series().EnterAtTapeEnd(key, text, consumed)
                                   : Series().KeyAtTapeEnd(key, text, consumed);
        // The handlers take the key by reference and may change it. In these tests 0 means that
        // the key was used up, while an operator that comes back unchanged is still to be typed
        // into the new line.
        if (keyOut)
            *keyOut = key;
        return handled;
    }

    // The tape as "code|entry" lines.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }

    // A full recalculation leaves the tape and its running total as typing
    // left them.
    void ExpectRecalculationAgrees()
    {
        // Lines and total are read before the recalculation, which works on these same rows and
        // this same running total.
        const std::vector<std::string> before = Lines();
        const long double total = Tape->Typing().GetRunningTotalValue();
        Series().Recalculate(1);
        EXPECT_EQ(Lines(), before);
        // Compared as long double with no tolerance: typing must arrive at the very value a
        // recalculation gives, not merely at one that looks the same with two decimals.
        EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), total);
    }

    int Beeps = 0;
    QList<int> Posted;
};

const std::string Rule = "=|==========";
constexpr int UM_ZeroTotal = qvMsgSto::WM_USER + 117;

TEST_F(TypingTest, PlainSeriesClosedByEnter)
{
    Tape.Build({{" ", ""}});
    QChar key;
    ASSERT_TRUE(Complete("5", u'+', &key));
    EXPECT_EQ(key, QChar(u'+'));
    ASSERT_TRUE(Complete("+3", u'\r', &key));
    EXPECT_EQ(key, QChar(0));
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+3.00", Rule, "T|8.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 8.0L);
    // Rows count from 1. The series takes five of them: two entries, the rule, the total and the
    // new empty line, which has the focus.
    EXPECT_EQ(Tape.Grid.Row(), 5);
    ExpectRecalculationAgrees();
}

TEST_F(TypingTest, SubtotalBeforeAMultiplication)
{
    Tape.Calc->Settings().ShowSeriesTotalItemCount = true;
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(Complete("5", u'+'));
    ASSERT_TRUE(Complete("+3", u'X'));
    ASSERT_TRUE(Complete("X2", u'\r'));
    // The X first closes the additions: 5 + 3 gives the subtotal 8, which X2 then doubles to 16.
    // The item count 3 stands for the entries 5, 3 and 2; rules and subtotals are not counted.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+3.00", Rule, "S|8.00", " |X2.00", Rule,
                                                 "T(3)|16.00", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 16.0L);
    ExpectRecalculationAgrees();
}

TEST_F(TypingTest, MultiplicationByOperatorKeyMakesItsTotal)
{
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(Complete("5", u'+'));
    ASSERT_TRUE(Complete("+3", u'X'));
    QChar key;
    ASSERT_TRUE(Complete("X2", u'+', &key));
    EXPECT_EQ(key, QChar(u'+'));
    // A multiplication gets its total at once, even when an operator key completes it instead of
    // Enter. The + is handed back for the line below.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+3.00", Rule, "S|8.00", " |X2.00", Rule, "T|16.00",
                                                 " |"}));
    ASSERT_TRUE(Complete("+1", u'\r'));
    // The earlier total becomes a subtotal.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |+3.00", Rule, "S|8.00", " |X2.00", Rule, "S|16.00",
                                                 " |+1.00", Rule, "T|17.00", " |"}));
    ExpectRecalculationAgrees();
}

TEST_F(TypingTest, TotalFollowedByZeroTotal)
{
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(Complete("5", u'\r'));
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", Rule, "T|5.00", " |"}));
    // The first Enter only closes the series. The second one, on the empty line below the total,
    // asks for the zero total.
    EXPECT_TRUE(Posted.isEmpty());
    QChar key;
    ASSERT_TRUE(Complete("", u'\r', &key));
    EXPECT_EQ(key, QChar(0));
    EXPECT_EQ(Posted, QList<int>{UM_ZeroTotal});
    EXPECT_EQ(Lines().size(), 4u); // the zero total itself is the posted command's work
}

TEST_F(TypingTest, EnterKeyStartAsksForAZeroTotal)
{
    Tape.Calc->Settings().DataEntryOption = TDataEntryOption::EnterKeyStart;
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(Complete("5", u'\r'));
    // Under this option the one Enter that completes the entry also posts the request, where the
    // test above needed a second Enter.
    EXPECT_EQ(Posted, QList<int>{UM_ZeroTotal});
}

TEST_F(TypingTest, EnterOnEmptyFirstLineIsLeftToTheCalculator)
{
    Tape.Build({{" ", ""}});
    EXPECT_FALSE(Complete("", u'\r'));
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(TypingTest, DivisionByZeroIsRefused)
{
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(Complete("10", u'+'));
    const std::vector<std::string> before = Lines();
    QChar key;
    ASSERT_TRUE(Complete(Divide + "0", u'\r', &key));
    EXPECT_EQ(key, QChar(0));
    EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "Cannot divide by zero.");
    EXPECT_EQ(Beeps, 1);
    // Nothing changed: the entry stays as typed for correction.
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 10.0L);
    // Only the number of lines is compared, because the text of the last line did change: it now
    // holds the refused entry.
    EXPECT_EQ(Lines().size(), before.size());
    EXPECT_EQ(Tape->Rows().GetEntryText(2), Divide + "0");
}

TEST_F(TypingTest, FirstEntryOperatorRule)
{
    Tape.Build({{" ", ""}});
    QChar key;
    ASSERT_TRUE(Complete("X5", u'\r', &key));
    EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(),
              "Operator \"X\" is not valid in the first entry of a calculation series.");
    EXPECT_TRUE(GlobalEntryCellErrorInfo().HasError());
    EXPECT_EQ(Lines().size(), 1u);
    // "5" then "X": 5 is the first entry and X goes into the new line.
    ASSERT_TRUE(Complete("5", u'X', &key));
    EXPECT_EQ(key, QChar(u'X'));
    // X is not on the tape yet. It comes back in key, to be typed into the empty second line,
    // where an operator has a total to work on.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+5.00", " |"}));
}

TEST_F(TypingTest, RoundingWhenMoreDecimalsAreTyped)
{
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(Complete("1.006", u'+'));
    ASSERT_TRUE(Complete("+2.114", u'\r'));
    // 1.006 and 2.114 are taken as 1.01 and 2.11.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" |+1.01", " |+2.11", Rule, "T|3.12", " |"}));
    EXPECT_EQ(Tape->Typing().GetRunningTotalValue(), 3.12L);
    ExpectRecalculationAgrees();
}

TEST_F(TypingTest, UnknownFunctionNameIsRefused)
{
    Tape.Build({{" ", ""}});
    ASSERT_TRUE(Complete("5", u'+'));
    ASSERT_TRUE(Complete("+zork 2", u'\r'));
    EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "\"zork\" is not a valid function name or abbreviation.");
    // Error positions count from 1: in "+zork 2" the name starts at the second character, behind
    // the operator.
    EXPECT_EQ(GlobalEntryCellErrorInfo().GetErrorStart(), 2);
}

TEST_F(TypingTest, InsertedAndAppendedRowsAreLinesOfTheSeries)
{
    Tape.Build({{" ", "1"}, {" ", "2"}});
    Tape->InsertRows(2, 2, QStringLiteral("e"));
    // The two new rows went in before row 2, so the old second entry is now found in row 4.
    ASSERT_EQ(Tape->Rows().LastRow(), 4);
    EXPECT_EQ(Tape->Rows().GetLineCode(2).toStdString(), " ");
    EXPECT_EQ(Tape->Rows().GetSeriesTypeCode(3).toStdString(), "e");
    EXPECT_EQ(Tape->Rows().GetEntryText(4).toStdString(), "2");
    Tape->AppendLine(QString(), u'Z');
    EXPECT_EQ(Tape->Rows().LastRow(), 5);
    EXPECT_EQ(Tape->Rows().GetLineCode(5).toStdString(), "Z");
    EXPECT_EQ(Tape.Grid.Row(), 5);
}

} // namespace
