// What typing shows is what a recalculation of the same lines gives: typed
// key sequences, then every series recalculated, leave every line's text
// and code and the running total as they were.
#include "TapeDriver.h"

#include "qvCalObj_series.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The series settings a sequence is typed under.
struct TTypingSettings {
    int Decimals = 2;
    const char *TotalType = "DE";
    bool AutoIncrease = false;
    bool AutoTotalType = false;
    bool Thousands = true;
    bool Thousandths = false;
    bool ItemCounts = false;
    int DataEntryOption = 1;
    bool RoundEven = false;
};

class TypingPropertyTest : public TTapeDriverTest {
protected:
    TypingPropertyTest()
    {
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
        tMultMsg::MultMsgList().Clear();
    }
    ~TypingPropertyTest() override { tMultMsg::MultMsgList().Clear(); }

    TStandardSeries &Series() { return static_cast<TStandardSeries &>(Standard()); }

    // A new tape under the settings, the focus on its first line.
    void NewTape(const TTypingSettings &s)
    {
        auto &settings = Tape.Calc->Settings();
        settings.DefaultDecimalPlaces = s.Decimals;
        settings.DefaultTotalType = QString::fromLatin1(s.TotalType);
        settings.AutoIncreaseDecimalPlaces = s.AutoIncrease;
        settings.AutoSetTotalType = s.AutoTotalType;
        settings.ThousandSeparators = s.Thousands;
        settings.ThousandthSeparators = s.Thousandths;
        settings.ShowSeriesTotalItemCount = s.ItemCounts;
        settings.DataEntryOption = s.DataEntryOption;
        settings.RoundingMethod = s.RoundEven ? 1 : 0;
        Tape.Build({{" "}});
        Tape->ResetRunningTotal();
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
        Driver.Beeps = 0;
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
    }

    // One key of the typing alphabet: a character typed, or a named key.
    void Press(const QString &key)
    {
        if (key == u"Enter")
            Driver.Enter();
        else if (key == u"Back")
            Driver.Key(VK_BACK, 0, QStringLiteral("\b"));
        else if (key == u"Del")
            Driver.Key(VK_DELETE);
        else if (key == u"Esc")
            Driver.Key(VK_ESCAPE, 0, QStringLiteral("\x1b"));
        else if (key == u"Left")
            Driver.Key(VK_LEFT);
        else if (key == u"Right")
            Driver.Key(VK_RIGHT);
        else if (key == u"Home")
            Driver.Key(VK_HOME);
        else if (key == u"End")
            Driver.Key(VK_END);
        else if (key == u"Zero")
            Tape->InsertZeroTotalLine();
        else
            Driver.Type(key);
        Driver.RunPending();
    }
    void PressAll(const std::vector<QString> &keys)
    {
        for (const QString &key : keys)
            Press(key);
    }

    // The tape as "code|entry" lines.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int r = 1; r <= Tape->LastRow(); ++r)
            lines.push_back((Tape->GetLineCode(r) + u'|' + Tape->GetEntryText(r)).toStdString());
        return lines;
    }

    // The focus is on an empty last line that starts no series yet or
    // continues one.
    bool OnFreshLine()
    {
        const int last = Tape->LastRow();
        return Tape.Grid.Row() == last && Tape->GetEntryText(last).isEmpty() && Tape->GetLineCode(last) == u" ";
    }

    // Every series of the tape recalculated from the top.
    void RecalculateAll()
    {
        int start = 1;
        for (int r = 1; r <= Tape->LastRow(); ++r) {
            if (Tape->GetLineCodeChar(r) == u'Z' || r == Tape->LastRow()) {
                Series().RecalculateRange(start);
                start = r + 1;
            }
        }
    }

    // Recalculation keeps the tape as typed; the text describes what differs.
    std::string RecalculationDisagreement()
    {
        const std::vector<std::string> before = Lines();
        const long double total = Tape->GetRunningTotalValue();
        const QString time = Tape->GetRunningTimeText();
        RecalculateAll();
        std::ostringstream out;
        const std::vector<std::string> after = Lines();
        for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
            const std::string a = i < before.size() ? before[i] : "(none)";
            const std::string b = i < after.size() ? after[i] : "(none)";
            if (a != b)
                out << "  line " << i + 1 << ": typed \"" << a << "\", recalculated \"" << b << "\"\n";
        }
        if (Tape->GetRunningTotalValue() != total || Tape->GetRunningTimeText() != time)
            out << "  running total: typed " << static_cast<double>(total) << " " << time.toStdString()
                << ", recalculated " << static_cast<double>(Tape->GetRunningTotalValue()) << " "
                << Tape->GetRunningTimeText().toStdString() << "\n";
        if (!tMultMsg::MultMsgList().Messages().isEmpty())
            out << "  recalculation reports: " << tMultMsg::MultMsgList().Messages().join(u'|').toStdString() << "\n";
        return out.str();
    }
};

const QString Div = QString(QChar(0x00F7));

// Sequences where typing and recalculation once disagreed: the lines typing
// leaves, its refusal where it refuses, and the recalculation agreeing.
TEST_F(TypingPropertyTest, TypedSequencesAgreeWithRecalculation)
{
    struct TCase {
        const char *Name;
        TTypingSettings Settings;
        std::vector<QString> Keys;
        std::vector<std::string> Lines;
        std::string Message;
    };
    const std::string rule = "=|==========";
    const std::string div = Div.toStdString();
    const std::vector<TCase> cases = {
        {"a time with seconds in an hours:minutes series is applied as shown", {.TotalType = "T2"},
         {"0", ":", "4", "1", ":", "3", "0", "X", "2", "Enter"},
         {" |+00:42", " |X2.00", rule, "T|01:24", " |"}, ""},
        {"a zero total keeps the decimals its entry raised", {.AutoIncrease = true},
         {"1", ".", "1", "2", "3", "Zero"},
         {" |+1.123", rule, "T|1.123", "Z|0.000", " |"}, ""},
        {"a division by zero is refused", {},
         {"9", "/", "0", "Enter"},
         {" |+9.00", " |" + div + "0"}, "Cannot divide by zero."},
        {"a division by zero after a blank is refused", {},
         {"9", "/", "0", "Home", " ", "Enter"},
         {" |+9.00", " | " + div + "0"}, "Cannot divide by zero."},
        {"a zero total line has one form", {.Decimals = 4, .Thousandths = true},
         {"5", "Zero"},
         {" |+5.000 0", rule, "T|5.000 0", "Z|0.0000", " |"}, ""},
        {"a whole number of 16 digits", {.Decimals = 6},
         {"8", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "Enter"},
         {" |+8.0E15", rule, "T|8E15", " |"}, ""},
        {"a time divisor that the raised decimals do not reach", {.Decimals = 1, .AutoIncrease = true},
         {"3", "/", "0", ":", "0", "2", "Enter"},
         {" |+3.0", " |" + div + "0:02"}, "Entry value rounded to zero.  Cannot divide by zero."},
        {"a power the raised decimals make fractional after a negative total", {.Decimals = 0, .AutoIncrease = true},
         {"2", "-", "2", "9", "p", "9", ".", "6", "2", "Enter"},
         {" |+2", " |-29", " |P9.62"},
         "Cannot raise a negative total to a non-integer power.  The calculation series total is negative at the "
         "point of the power operation."},
        {"a root of a total the raised decimals make negative", {.Decimals = 0, .AutoIncrease = true},
         {"3", "7", "/", "-", "3", "9", "4", "9", "r", "0", ".", "3", "5", "5", "Enter"},
         {" |+37", " |" + div + "-3,949", rule, "T|0", " |R0.355"}, "Cannot calculate the root of a negative number."},
        {"a time divisor that an hours:minutes series rounds to zero", {.TotalType = "T2"},
         {"4", "9", "/", "0", ":", "0", "0", ":", "2", "0", "Enter"},
         {" |+49.00", " |" + div + "0:00:20"}, "Entry value rounded to zero.  Cannot divide by zero."},
        {"a zero total's subtotal holds the total of the raised decimals", {.Decimals = 0, .AutoIncrease = true},
         {"5", "/", "2", "+", "1", "X", "1", ".", "5", "Zero"},
         {" |+5.0", " |" + div + "2.0", rule, "S|2.5", " |+1.0", rule, "S|3.5", " |X1.5", rule, "T|5.3", "Z|0.0",
          " |"},
         ""},
        {"a number of more digits than a line shows is applied as shown", {.Decimals = 99},
         {":", "076465999640895357", "Home", "133", "Del", "X", "7", "Enter"},
         {" |+1.33076465999640895E20", " |X7", rule, "T|9.31535261997486265E20", " |"}, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        NewTape(c.Settings);
        PressAll(c.Keys);
        EXPECT_EQ(Lines(), c.Lines);
        EXPECT_EQ(Driver.LastMessage().toStdString(), c.Message);
        if (c.Message.empty()) {
            EXPECT_EQ(RecalculationDisagreement(), "");
        }
    }
}

} // namespace
