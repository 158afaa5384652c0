// A key typed on the last line below a statistics group: an entry that
// cannot join the group's series starts a new series (a zero total closes
// the old one and the text is typed again on the new line); a function
// name on its way, or a function that builds a line group, stays.
#include "TapeDriver.h"

#include "SimKeys.h"
#include "qvCalObj_series.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <string>
#include <vector>

namespace {

using Lines_t = std::vector<std::string>;
const std::string Rule = "=|==========";

class StatisticsStartTest : public TTapeDriverTest {
protected:
    StatisticsStartTest()
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
        // avg takes no argument and begins the longer avgdev; lgsum takes
        // one and builds a line group.
        Add(QStringLiteral("avg"), {0, false, 1, 8, {}});
        Add(QStringLiteral("avgdev"), {1, false, 2, 8, {}});
        Add(QStringLiteral("lgsum"), {1, false, 2, 0, QStringLiteral("lgsm")});
    }
    ~StatisticsStartTest() override
    {
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
    }

    // The tape, the focus on a row's entry holding text with the caret at
    // its end.
    void At(const std::vector<TTapeLine> &lines, int row, const QString &text)
    {
        Tape.Build(lines);
        Tape->SelectCurrentSeries(1);
        Standard().Recalculate(1);
        Tape->SelectCurrentSeries(row);
        Driver.FocusEntry(row, 0);
        Driver.Editor()->SetText(text);
        Driver.Editor()->SetSelStart(static_cast<int>(text.size()));
        Driver.Editor()->SetSelLength(0);
    }
    // What the main window does with the keys the tape typed: Ctrl+O runs
    // Edit > Zero Total, every other key goes to the grid.
    void RunQueuedKeys()
    {
        SimKeys::TKeyMessage m;
        while (SimKeys::TakeNextMessage(m)) {
            if (m.Up || m.VirtualKey == VK_CONTROL)
                continue;
            if (m.VirtualKey == 'O' && m.Text == QString(QChar(15)))
                ++ZeroTotals, Tape->InsertZeroTotalLine();
            else
                Driver.Key(m.VirtualKey, m.Shift, m.Text);
        }
    }
    Lines_t Lines()
    {
        Lines_t lines;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }

    int ZeroTotals = 0;
};

// A series, its total and a statistics group above the last line.
const std::vector<TTapeLine> AfterStatistics = {
    {" ", "+5.00"},
    {"=", "=========="},
    {"T", "5.00"},
    {"<", "", "STYP=lgst"},
    {"mean", "5", "STYP=lgst"},
    {">", "", "STYP=lgst"},
    {" ", ""},
};
const Lines_t Above = {" |+5.00", Rule, "T|5.00", "<|", "mean|5", ">|"};

Lines_t With(Lines_t lines, std::initializer_list<std::string> more)
{
    lines.insert(lines.end(), more);
    return lines;
}

TEST_F(StatisticsStartTest, AnEntryThatCannotJoinTheGroupStartsASeries)
{
    struct TCase {
        const char *before;  // the entry before the key, the caret at its end
        char key;
        bool starts;
        const char *why;
        const char *retyped = nullptr;  // on the new line, when the typing changes it
    };
    const TCase cases[] = {
        {"", '7', true, "one character that begins no function name"},
        {"", '+', true, "an operator alone"},
        {"", 's', false, "one character that begins a function name"},
        {"sqr", 't', true, "a function with an argument"},
        // Typed first on a line, "p" is the operator "P" until a name follows.
        {"p", 'i', true, "a function without arguments that begins no longer name", "Pi"},
        {"av", 'g', false, "a function without arguments that begins a longer name"},
        {"asfra", 'c', false, "a function without arguments that builds a line group"},
        {"lgsu", 'm', false, "a function with an argument that builds a line group"},
        {"5", '3', true, "a number"},
        {"+", '5', true, "a number after an operator"},
        {"+", 's', false, "an operator and the beginning of a function name"},
        {"+s", 'q', false, "no number yet, only the beginning of a function name"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.why);
        ZeroTotals = 0;
        At(AfterStatistics, 7, QString::fromLatin1(c.before));
        const std::string typed = std::string(c.before) + c.key;
        Driver.Type(QString(QChar::fromLatin1(c.key)));
        if (!c.starts) {
            EXPECT_FALSE(SimKeys::HasQueuedKeys());
            EXPECT_EQ(Lines(), With(Above, {" |" + typed}));
            EXPECT_EQ(Driver.EditorText().toStdString(), typed);
            continue;
        }
        // The key went nowhere yet: the entry is cleared and the keys wait.
        EXPECT_EQ(Lines(), With(Above, {" |"}));
        EXPECT_EQ(Driver.EditorText(), QString());
        RunQueuedKeys();
        EXPECT_EQ(ZeroTotals, 1);
        const std::string retyped = c.retyped ? c.retyped : typed;
        EXPECT_EQ(Lines(), With(Above, {"Z|0.00", " |" + retyped}));
        EXPECT_EQ(Tape.Grid.Row(), 8);
        EXPECT_EQ(Driver.EditorText().toStdString(), retyped);
        EXPECT_EQ(Driver.Beeps, 0) << Driver.LastMessage().toStdString();
    }
}

TEST_F(StatisticsStartTest, KeysQueuedBehindTheFirstFollowItIntoTheNewSeries)
{
    At(AfterStatistics, 7, QString());
    // Keys typed faster than the tape takes them wait in the queue.
    SimKeys::TypeText(QStringLiteral("25"));
    Driver.Type(QStringLiteral("1"));
    RunQueuedKeys();
    EXPECT_EQ(Lines(), With(Above, {"Z|0.00", " |125"}));
    Driver.Enter();
    // The new series totals its own entries.
    EXPECT_EQ(Lines(), With(Above, {"Z|0.00", " |+125.00", Rule, "T|125.00", " |"}));
}

TEST_F(StatisticsStartTest, NothingStartsAwayFromTheLastLineBelowAStatisticsGroup)
{
    struct TCase {
        std::vector<TTapeLine> lines;
        int row;
        const char *why;
    };
    const TCase cases[] = {
        {{{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {" ", ""}}, 4, "no line group above"},
        {{{" ", "+5.00"},
          {"=", "=========="},
          {"T", "5.00"},
          {"<", "", "STYP=lgaf"},
          {"asfrac", "5", "STYP=lgaf"},
          {">", "", "STYP=lgaf"},
          {" ", ""}},
         7,
         "another line group above"},
        {{{" ", "+5.00"},
          {"<", "", "STYP=lgst"},
          {"mean", "5", "STYP=lgst"},
          {">", "", "STYP=lgst"},
          {" ", "+2.00"},
          {" ", ""}},
         5,
         "not the last line"},
        {{{"<", "", "STYP=lgst"}, {"mean", "5", "STYP=lgst"}, {">", "", "STYP=lgst"}, {" ", ""}},
         4,
         "the first line of the tape's series, which no zero total can close"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.why);
        At(c.lines, c.row, QString());
        const Lines_t before = Lines();
        Driver.Type(QStringLiteral("7"));
        EXPECT_FALSE(SimKeys::HasQueuedKeys());
        Lines_t expected = before;
        expected[static_cast<size_t>(c.row - 1)] = " |7";
        EXPECT_EQ(Lines(), expected);
        SimKeys::FlushKeyboardMessages();
    }
}

} // namespace
