// What typing shows is what a recalculation of the same lines gives: typed
// key sequences, then every series recalculated, leave every line's text
// and code and the running total as they were.
#include "FakeLinkManagers.h"
#include "TapeDriver.h"

#include "NumberScan.h"
#include "qvCalObj_series.h"
#include "qvExArOp.h"
#include "qvGloPrc_entry.h"
#include "tExtGrid_keys.h"
#include "tMultMsg.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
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
    // A number that NewTape turns into the data entry option: 3 is Enter key start and 5 the
    // adding machine.
    int DataEntryOption = 1;
    bool RoundEven = false;
    bool Cents = false;
};

// Puts the settings into the message of a failed random sequence, so that it can be repeated as a
// fixed case. Switches that are off are left out, and so is the usual data entry option.
std::string Describe(const TTypingSettings &s)
{
    std::ostringstream out;
    out << "decimals " << s.Decimals << ", " << s.TotalType << (s.AutoIncrease ? ", auto decimals" : "")
        << (s.AutoTotalType ? ", auto total type" : "") << (s.Thousands ? ", thousands" : "")
        << (s.Thousandths ? ", thousandths" : "") << (s.ItemCounts ? ", item counts" : "")
        << (s.DataEntryOption == 3 ? ", Enter key start" : "")
        << (s.DataEntryOption == 5 ? ", adding machine" : "") << (s.Cents ? ", cents" : "")
        << (s.RoundEven ? ", round half even" : "");
    return out.str();
}

// An expression evaluator for the four operations on numbers, with
// parentheses; enough for the tape to take expression entries.
class TArithmeticEvaluator : public TEntryExpressionEvaluator {
public:
    // Reads the text by recursive descent: Sum calls Product, Product calls Factor, and Factor
    // calls Sum again for a parenthesis. This gives * and / their precedence over + and -. The
    // angle unit and the method are ignored.
    TOutcome Evaluate(const QString &text, int, const QString &) override
    {
        m_text = text;
        m_pos = 0;
        TOutcome outcome;
        long double value = 0.0L;
        // Reading must also have reached the end of the text. In "2+3)" the sum 5 is read, but
        // reading stops at index 3 of 4, so the text is refused with error position 4. An infinite
        // result is refused in the same way.
        if (Sum(value) && m_pos == m_text.size() && std::isfinite(value)) {
            outcome.Ok = true;
            outcome.Value = value;
        } else {
            outcome.ErrorCode = 150;
            outcome.ErrorPosition = static_cast<int>(m_pos) + 1;
            outcome.Message = QStringLiteral("Invalid expression");
        }
        return outcome;
    }

private:
    // Moves on only when the character matches, so a failed test costs nothing and the caller can
    // try another one.
    bool At(char16_t c)
    {
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Adds up products from left to right, so 9-4-3 is (9-4)-3 = 2. It ends successfully at the
    // first character that is neither + nor -, which leaves a ")" to Factor and any other leftover
    // to Evaluate.
    bool Sum(long double &value)
    {
        if (!Product(value))
            return false;
        for (;;) {
            const bool plus = At(u'+');
            // The minus is tried only when no plus was found, so at most one operator is read per
            // round.
            if (!plus && !At(u'-'))
                return true;
            long double next = 0.0L;
            if (!Product(next))
                return false;
            value = plus ? value + next : value - next;
        }
    }
    // Works like Sum, one level down: factors are joined from left to right, so 8/4*2 is 4.
    bool Product(long double &value)
    {
        if (!Factor(value))
            return false;
        for (;;) {
            const bool times = At(u'*');
            if (!times && !At(u'/'))
                return true;
            long double next = 0.0L;
            // A zero divisor fails the whole expression here, before the division below can
            // produce an infinity.
            if (!Factor(next) || (!times && next == 0.0L))
                return false;
            value = times ? value * next : value / next;
        }
    }
    // Reads a signed factor, a parenthesised sum or a number. A minus may be repeated, as in
    // "--3", but a leading + is not accepted: no digit or point follows at that position, so the
    // number is empty and the text is refused.
    bool Factor(long double &value)
    {
        if (At(u'-')) {
            if (!Factor(value))
                return false;
            value = -value;
            return true;
        }
        if (At(u'('))
            return Sum(value) && At(u')');
        const qsizetype start = m_pos;
        // Takes digits and points in any order; whether the run is a number is for TextToFloat to
        // decide.
        while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == u'.'))
            ++m_pos;
        return m_pos > start && NumberScan::TextToFloat(m_text.mid(start, m_pos - start), value);
    }

    QString m_text;
    qsizetype m_pos = 0;
};

class TypingPropertyTest : public TTapeDriverTest {
protected:
    // Typed entries need an expression evaluator, and one is put in place for as long as the
    // fixture lives. Posted messages are run here rather than only recorded, so a key sequence
    // goes on as it would in the program.
    TypingPropertyTest() : m_evaluatorInPlace(&m_evaluator), m_managers(Tape)
    {
        // Setting the evaluator gives back the one that was there before, which the destructor
        // puts in again.
        m_timeEvaluator = qvExArOp::SetExpressionEvaluator(
            [](const QString &text, int angleUnit, const QString &method) {
                return qvGloPrc::EvaluateExpression(text, angleUnit, method);
            });
        Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) { Driver.RunAsMainWindow(posted); };
        tMultMsg::MultMsgList().Clear();
    }
    ~TypingPropertyTest() override
    {
        tMultMsg::MultMsgList().Clear();
        qvExArOp::SetExpressionEvaluator(m_timeEvaluator);
    }

    // The order of these members matters: the scoped object below holds a pointer to this
    // evaluator, and since members are destroyed in reverse order, it is gone before the evaluator
    // is.
    TArithmeticEvaluator m_evaluator;
    qvGloPrc::TScopedExpressionEvaluator m_evaluatorInPlace;
    qvExArOp::TExpressionEvaluator m_timeEvaluator;
    // Embedded totals reach their external total lines as the link manager
    // would write them.
    TFakeManagers m_managers;

    // The data entry of random sequences: as drawn (manual start or Enter
    // key start), or an adding machine, with or without its cents mode.
    enum class TMode { AsDrawn, AddingMachine, AddingMachineCents };
    // The body of the three random tests below; the seed and the mode are all that differs between
    // them.
    void CheckRandomSequences(std::uint32_t seed, TMode mode);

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
        // A number that stands for no option falls back to the manual start.
        settings.DataEntryOption = DataEntryOptionOfNumber(s.DataEntryOption).value_or(TDataEntryOption::ManualStart);
        settings.RoundingMethod = s.RoundEven ? 1 : 0;
        settings.AddingMachineCents = s.Cents;
        // One test runs many sequences on the same fixture, so whatever the last one left has to
        // be reset here: the lines, the running total, the beeps, the collected messages and the
        // error mark.
        Tape.Build({{" "}});
        Tape->Typing().ResetRunningTotal();
        // The series is selected before its line gets the focus, so that the first key already
        // finds it current.
        Tape->SelectCurrentSeries(1);
        Driver.FocusEntry(1, 0);
        Driver.Beeps = 0;
        tMultMsg::MultMsgList().Clear();
        GlobalEntryCellErrorInfo().SetHasError(false);
    }

    // One key of the typing alphabet: a character typed, or a named key.
    void Press(const QString &key)
    {
        // Named keys are told apart by their text, and anything else is typed as it stands. A
        // "key" may therefore be a whole run of characters, such as "133" or an expression. "Zero"
        // is no key event at all but a direct call for a zero total line.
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
        else if (key == u"Up")
            Driver.Key(VK_UP);
        else if (key == u"Down")
            Driver.Key(VK_DOWN);
        else if (key == u"Home")
            Driver.Key(VK_HOME);
        else if (key == u"End")
            Driver.Key(VK_END);
        else if (key == u"Zero")
            Tape->InsertZeroTotalLine();
        else
            Driver.Type(key);
        // Commands posted by the key are run before the next key comes. Otherwise that key would
        // meet a tape on which, for example, a requested zero total is still missing.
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
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r)
            lines.push_back((Tape->Rows().GetLineCode(r) + u'|' + Tape->Rows().GetEntryText(r)).toStdString());
        return lines;
    }

    // The focus is on an empty last line that starts no series yet or
    // continues one.
    bool OnFreshLine()
    {
        // All three conditions are needed. With the focus elsewhere, or with text in the last
        // line, an entry may still be open, and a recalculation could then rightly differ from
        // what was typed.
        const int last = Tape->Rows().LastRow();
        return Tape.Grid.Row() == last && Tape->Rows().GetEntryText(last).isEmpty() && Tape->Rows().GetLineCode(last) == u" ";
    }

    // Every series of the tape recalculated from the top.
    void RecalculateAll()
    {
        // A series ends at its zero total line or at the end of the tape. With an entry, a rule, a
        // T line, a Z line and an empty line, the calls start at rows 1 and 5. The last row is
        // asked for again on each pass, so the loop follows the tape should its length change.
        int start = 1;
        for (int r = 1; r <= Tape->Rows().LastRow(); ++r) {
            if (Tape->Rows().GetLineCodeChar(r) == u'Z' || r == Tape->Rows().LastRow()) {
                Series().RecalculateRange(start);
                start = r + 1;
            }
        }
    }

    // Recalculation keeps the tape as typed; the text describes what differs.
    std::string RecalculationDisagreement()
    {
        // Lines, running total and running time are all read first, because RecalculateAll works
        // on the tape itself and leaves nothing to compare with.
        const std::vector<std::string> before = Lines();
        const long double total = Tape->Typing().GetRunningTotalValue();
        const QString time = Tape->Typing().GetRunningTimeText();
        RecalculateAll();
        std::ostringstream out;
        const std::vector<std::string> after = Lines();
        // Runs to the end of the longer list, so that lines added or lost by the recalculation are
        // reported as well, with "(none)" on the other side.
        for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
            const std::string a = i < before.size() ? before[i] : "(none)";
            const std::string b = i < after.size() ? after[i] : "(none)";
            if (a != b)
                out << "  line " << i + 1 << ": typed \"" << a << "\", recalculated \"" << b << "\"\n";
        }
        // The comparison is exact, in long double; the casts to double serve the printing only.
        // Two totals may therefore be printed alike and still be reported as different.
        if (Tape->Typing().GetRunningTotalValue() != total || Tape->Typing().GetRunningTimeText() != time)
            out << "  running total: typed " << static_cast<double>(total) << " " << time.toStdString()
                << ", recalculated " << static_cast<double>(Tape->Typing().GetRunningTotalValue()) << " "
                << Tape->Typing().GetRunningTimeText().toStdString() << "\n";
        // A recalculation that keeps every line but reports an error counts as a disagreement too.
        if (!tMultMsg::MultMsgList().Messages().isEmpty())
            out << "  recalculation reports: " << tMultMsg::MultMsgList().Messages().join(u'|').toStdString() << "\n";
        return out.str();
    }
};

// The division sign the tape shows, also where the typed key was "/".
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
        // The refusal expected at the end, or empty where all is accepted; an empty one also asks
        // for the recalculation check.
        std::string Message;
    };
    const std::string rule = "=|==========";
    const std::string div = Div.toStdString();
    // Many of these cases turn on rounding. In the first, 0:41:30 is shown as 00:42, and the total
    // has to double what is shown: 01:24, where the unrounded time would give 01:23. In the case
    // of the zero total's subtotal, 1.5 raises the decimals from 0 to 1, so the earlier results
    // are worked out again: 5 / 2 = 2.5, plus 1 is 3.5, times 1.5 is 5.25, shown as 5.3.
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
         {" |+5.000 0", rule, "T|5.000 0", "Z|0.000 0", " |"}, ""},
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
        {"Esc takes away the line a key opened on a total line",
         {.Decimals = 6, .TotalType = "T2", .AutoIncrease = true, .ItemCounts = true, .RoundEven = true},
         {"3", "/", "8", "r", "Up", "e", "Esc", "Down", "Enter"},
         {" |+3.000000", " |" + div + "8.000000", rule, "T(2)|00:23", "Z|0.000000", " |"}, ""},
        {"Esc takes away the line an operator opened after an unchanged entry",
         {.Decimals = 0, .TotalType = "SC", .AutoTotalType = true},
         {"0", "p", "Up", "^", "Esc", "Down", "Enter"},
         {" |+0", rule, "T|0", " |"}, ""},
        {"Esc takes away the line an operator opened after a total",
         {.Decimals = 0, .TotalType = "T2", .AutoIncrease = true, .Thousandths = true, .ItemCounts = true},
         {"5", "Enter", "Up", "+", "Esc", "Down"},
         {" |+5", rule, "T(1)|05:00", " |"}, ""},
        {"adding machine: a product on a total line leaves the line below current",
         {.Decimals = 3, .AutoIncrease = true, .AutoTotalType = true, .Thousands = false, .Thousandths = true,
          .ItemCounts = true, .DataEntryOption = 5},
         {"Enter", "9", "4", "0", "=", "Up", "-", "4", "-", "0", "1", "Left", "3", "-", "*", "e", " ", "+", "1",
          "Down", "Left", "0", "3", "+", ".", "+", "2", "=", "/", "Enter", "=", "(", "Esc", "End", "Zero"},
         {" |+940.000", rule, "S|940.000", " |+940.000", " |+31.000", " |+0.000", " |+2.000", rule, "S|1913.000",
          "(|", " |+1913.000", " |" + div + "1913.000", rule, "T(2)|1.000", ")|", " |+1.000", rule,
          "T(6)|1914.000", "Z|0.000", " |"},
         ""},
        {"adding machine: a line Enter opened is completed when left, even holding the template's text",
         {.Decimals = 99, .TotalType = "SC", .AutoIncrease = true, .Thousands = false, .Thousandths = true,
          .DataEntryOption = 5},
         {")", "(", "8", "3", " ", "+", "1", "9", "Left", "Up", "3", "6", "Back", ".", "*", "4", ":", "/", "/",
          "Down", "5", "6", "Up", "6", "Back", "Enter", "0", "Down", "Enter"},
         {" |+3", rule, "S|3.0E0", " |+0", " |+194:00", rule, "T|1.97E2", " |"}, ""},
        {"adding machine: Esc on an external total line puts back the total its link wrote",
         {.Decimals = 99, .TotalType = "SC", .AutoIncrease = true, .AutoTotalType = true, .Thousands = false,
          .Thousandths = true, .ItemCounts = true, .DataEntryOption = 5},
         {"*", "0", "Back", "/", "Up", "3", "(", "2", "70615554624179", "0", "4", "9", "1", "3", "=", "Up", "Up",
          "Back", "2", "/", "6", "1", "0", "e", "Enter", "0", "/", "Zero", "9", "6", "0", "3", "=", "Esc", "8",
          "Home", " ", "-", "/", "Zero"},
         {" |+327061555462417904", rule, "S|327061555462417904", "(|", " |+0", " |" + div + "9603", rule, "T(2)|0",
          ")|", " |+0", " |-8", rule, "T(3)|327061555462417896", "Z|0", " |"},
         ""},
        {"adding machine: an embedded series closed inside the tape passes its total on",
         {.Decimals = 1, .TotalType = "T2", .Thousands = false, .ItemCounts = true, .DataEntryOption = 5},
         {"2", "9", "(", "2", "-", "3", "Up", "+", "6", "Up", "7", "Enter", "5", "0", "8", "r", "+", "Down",
          "7156981890728849", ")", ")", "=", "p", ":", "p", "9", "Down", "End", "e", ":", "3", "Enter"},
         {" |+67.0", "(|", " |+508.0", " |R508.0", rule, "T(2)|01:00", ")|", " |+01:00", " |+03:00", rule,
          "T(3)|71:00", " |"},
         ""},
        {"a 0 typed on the line a key opened below a zero total is completed when left",
         {.Decimals = 3, .TotalType = "T2", .AutoIncrease = true, .AutoTotalType = true, .Thousandths = true},
         {".", "7508647947403682649", "Zero", "Up", "0", "Down"},
         {" |+0.750 864 794 740 368 264", rule, "T|00:45", "Z|0", " |+0", " |"}, ""},
        {"adding machine: Esc takes away the line Enter opened below a zero total",
         {.Decimals = 99, .TotalType = "T2", .AutoIncrease = true, .Thousands = false, .Thousandths = true,
          .DataEntryOption = 5},
         {"3", "Zero", "Up", "Enter", "Esc", "Down"},
         {" |+3", rule, "T|03:00", "Z|0", " |"}, ""},
        {"adding machine: a total inside an embedded series followed by an entry that raises the decimals",
         {.Decimals = 1, .AutoIncrease = true, .AutoTotalType = true, .DataEntryOption = 5},
         {"3", "/", "*", "6244745940361851", "+", "Enter", "Enter"},
         {"(|", " |+3", " |" + div + "3", rule, "S|1", " |X6,244,745,940,361,851", rule, "T|6,244,745,940,361,851",
          ")|", " |+6,244,745,940,361,851", rule, "T|6,244,745,940,361,851", " |"},
         ""},
        {"adding machine: a time total inside an embedded series followed by an entry that raises the decimals",
         {.Decimals = 1, .TotalType = "T3", .AutoIncrease = true, .DataEntryOption = 5, .RoundEven = true},
         {"2", "/", "9", "+", ".", "0", "7", "+", "Enter", "="},
         {"(|", " |+2.00", " |" + div + "9.00", rule, "S|00:13:20", " |+0.07", rule, "T|00:17:32", ")|",
          " |+00:17:32", rule, "T|00:17:32", " |"},
         ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        NewTape(c.Settings);
        PressAll(c.Keys);
        EXPECT_EQ(Lines(), c.Lines);
        EXPECT_EQ(Driver.LastMessage().toStdString(), c.Message);
        // After a refusal the last line still holds an entry that was not accepted, so there is no
        // finished series to recalculate.
        if (c.Message.empty()) {
            EXPECT_EQ(RecalculationDisagreement(), "");
        }
    }
}

// An embedded series opened right after a series total: that total is a
// subtotal now, on the typing road as in a recalculation.
TEST_F(TypingPropertyTest, AnEmbeddedSeriesAfterATotalMakesItASubtotal)
{
    struct TCase {
        const char *Name;
        TTypingSettings Settings;
        std::vector<QString> Keys;
        bool LinksFed = true; // the link manager feeds linked totals
    };
    // Each case closes a series with Enter and then opens an embedded series. On the adding
    // machine the operator comes after a number and opens it; with the manual start the operator
    // is typed twice. Some cases stop inside the embedded series and others complete it, as the
    // total above it has to be a subtotal in both states.
    const std::vector<TCase> cases = {
        {"adding machine, X", {.DataEntryOption = 5}, {"1", "Enter", "0", "X", "Enter", "="}},
        {"adding machine, the divide key", {.DataEntryOption = 5}, {"1", "Enter", "0", Div, "Enter", "="}},
        {"adding machine, P", {.DataEntryOption = 5}, {"1", "Enter", "0", "p", "Enter", "="}},
        {"manual start, the operator typed twice", {}, {"2", "Enter", "X", "X"}},
        {"manual start, the embedded series completed", {}, {"2", "Enter", "X", "X", "2", "Enter", "Enter"}},
        // With no total fed to the external total line, Enter there closes
        // the series with a zero total below the embedded series.
        {"adding machine, the divide key, a zero total after the embedded series",
         {.DataEntryOption = 5},
         {"8", "Enter", Div, "0", "0", "Enter", "Enter"},
         false},
    };
    // The window inserts the embedded series the repeated operator asks for.
    Driver.OnPosted = [this](const TTapeDriver::TPosted &posted) {
        // Replaces the fixture's handler. The insert is tried first, and only messages it does not
        // take go on to the main window's road.
        if (!Driver.RunEmbeddedSeriesInsert(posted))
            Driver.RunAsMainWindow(posted);
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        NewTape(c.Settings);
        // Set for every case, as the managers keep the value from one case to the next.
        m_managers.FeedDestinations = c.LinksFed;
        PressAll(c.Keys);
        const std::vector<std::string> lines = Lines();
        // Looks for the opening row by its line code, since its row number differs from case to
        // case.
        const auto open = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string &line) { return line.starts_with("(|"); });
        ASSERT_NE(open, lines.end());
        // The line above is read next, so the opening row may not be the first one.
        ASSERT_NE(open, lines.begin());
        // Only the line code is compared: the total has to be an S here, whatever its value is.
        EXPECT_EQ((open - 1)->substr(0, 2), "S|");
        EXPECT_EQ(RecalculationDisagreement(), "");
    }
}

// A fixed-seed source of sequences: the settings and the keys. The generator
// is specified to the bit, so every run types the same sequences.
class TSequenceSource {
public:
    // The generator takes its whole state from the seed, so the same seed and the same order of
    // draws give the same sequences again.
    explicit TSequenceSource(std::uint32_t seed) : m_rng(seed) {}

    // Draws one value for each choice. Every draw moves the generator on, so adding, removing or
    // reordering draws here changes all the keys and settings that come after, and a sequence
    // number from an earlier failure then no longer names the same sequence.
    TTypingSettings Settings()
    {
        static const int decimals[] = {0, 1, 2, 3, 4, 6, 99};
        static const char *const types[] = {"DE", "T2", "T3", "SC"};
        TTypingSettings s;
        s.Decimals = decimals[Below(std::size(decimals))];
        s.TotalType = types[Below(std::size(types))];
        s.AutoIncrease = Below(2);
        s.AutoTotalType = Below(2);
        s.Thousands = Below(2);
        s.Thousandths = Below(2);
        s.ItemCounts = Below(2);
        // One sequence in four gets Enter key start, the others the manual start. The adding
        // machine is not drawn; CheckRandomSequences sets it afterwards.
        s.DataEntryOption = Below(4) == 0 ? 3 : 1;
        s.RoundEven = Below(4) == 0;
        return s;
    }

    // Draws keys by weight, so that digits, operators and Enter come often enough to form whole
    // entries, while editing and arrow keys disturb them now and then.
    std::vector<QString> Keys()
    {
        struct TWeighted {
            const char *Key;
            int Weight;
        };
        static const TWeighted alphabet[] = {
            {"0", 4}, {"1", 4}, {"2", 3}, {"3", 3}, {"4", 2}, {"5", 3}, {"6", 2}, {"7", 2}, {"8", 2}, {"9", 3},
            {".", 3}, {":", 2}, {" ", 2}, {"(", 1}, {")", 1},
            {"e", 1}, {"Digits", 1}, {"Expression", 1},
            {"+", 4}, {"-", 3}, {"*", 3}, {"X", 1}, {"/", 3}, {"\u00F7", 1}, {"p", 1}, {"^", 1}, {"r", 1},
            {"Enter", 4}, {"=", 2}, {"Back", 2}, {"Del", 1}, {"Esc", 1},
            {"Left", 1}, {"Right", 1}, {"Up", 2}, {"Down", 2}, {"Home", 1}, {"End", 1}, {"Zero", 2},
        };
        int total = 0;
        for (const TWeighted &w : alphabet)
            total += w.Weight;
        std::vector<QString> keys;
        // Gives 2 to 41 drawn keys, to which one closing key is added.
        const int length = 2 + static_cast<int>(Below(40));
        for (int i = 0; i < length; ++i) {
            // The pick is below the sum of the weights, so the loop finds a key each time. The
            // weights are taken off in turn: a pick of 9 passes "0" (9 - 4 = 5) and "1" (5 - 4 =
            // 1) and stops at "2", whose weight 3 is more than 1.
            int pick = static_cast<int>(Below(static_cast<std::uint32_t>(total)));
            for (const TWeighted &w : alphabet) {
                if (pick < w.Weight) {
                    const std::string_view key(w.Key);
                    // "Digits" and "Expression" are placeholders. Each is replaced by a text of
                    // its own, which Press then types as one key.
                    keys.push_back(key == "Digits" ? DigitRun()
                                   : key == "Expression" ? Expression()
                                                         : QString::fromUtf8(w.Key));
                    break;
                }
                pick -= w.Weight;
            }
        }
        // Most sequences end with a key that completes the line.
        static const char *const closers[] = {"Enter", "Enter", "=", "Zero"};
        // Enter stands twice in the list, so it closes half of the sequences, and "=" and the zero
        // total a quarter each.
        keys.push_back(QString::fromUtf8(closers[Below(std::size(closers))]));
        return keys;
    }

private:
    // A run of 14 to 19 digits, near the digit limits.
    QString DigitRun()
    {
        QString run;
        const int length = 14 + static_cast<int>(Below(6));
        for (int i = 0; i < length; ++i)
            run += QChar(u'0' + static_cast<char16_t>(Below(10)));
        return run;
    }
    // A parenthesised operation on two small numbers.
    QString Expression()
    {
        static const char16_t operators[] = {u'+', u'-', u'*', u'/'};
        const auto number = [this] {
            // Whole numbers from 0 to 99, one in three with a fraction. The fraction is a number
            // without leading zeros, so ".5" can come up but ".05" cannot.
            QString n = QString::number(Below(100));
            if (Below(3) == 0)
                n += u'.' + QString::number(Below(1000));
            return n;
        };
        // The second number may be 0 after a "/", which the evaluator refuses, so refused
        // expressions are among the sequences too.
        return u'(' + number() + QChar(operators[Below(4)]) + number() + u')';
    }
    // Gives 0 to n - 1, for an n above 0. The plain remainder is used because the result of a
    // standard distribution may differ from one library to another, while that of the generator
    // may not. The slight preference for small values does not matter with such small ranges.
    std::uint32_t Below(std::size_t n) { return static_cast<std::uint32_t>(m_rng() % n); }
    std::mt19937 m_rng;
};

// Writes the keys in the form a fixed case needs, separated by blanks. A typed blank is spelled
// out, as it would be lost between the separators.
std::string Joined(const std::vector<QString> &keys)
{
    std::string out;
    for (const QString &key : keys) {
        if (!out.empty())
            out += ' ';
        out += key == u" " ? std::string("Blank") : key.toStdString();
    }
    return out;
}

// The number of random sequences: 1000, or TV_TYPING_SEQUENCES for a longer
// search.
int SequenceCount()
{
    const char *text = std::getenv("TV_TYPING_SEQUENCES");
    if (!text)
        return 1000;
    // A text that is no number gives 0 here and so falls back to 1000, as does any count outside 1
    // to 10 million. The upper limit also keeps the value well within an int.
    const long count = std::strtol(text, nullptr, 10);
    return count > 0 && count <= 10'000'000 ? static_cast<int>(count) : 1000;
}

// Random sequences under random settings, from a fixed seed; those that end
// on a fresh line are recalculated.
void TypingPropertyTest::CheckRandomSequences(std::uint32_t seed, TMode mode)
{
    TSequenceSource source(seed);
    int checked = 0;
    int failures = 0;
    const int count = SequenceCount();
    for (int n = 0; n < count; ++n) {
        // The settings are drawn in full in every mode and changed afterwards, so the mode itself
        // does not shift the draws that follow.
        TTypingSettings settings = source.Settings();
        if (mode != TMode::AsDrawn)
            settings.DataEntryOption = 5;
        settings.Cents = mode == TMode::AddingMachineCents;
        const std::vector<QString> keys = source.Keys();
        NewTape(settings);
        PressAll(keys);
        // A sequence may end in a refused entry, in the middle of a line or on another row. Such a
        // tape is not finished, so it is left out and not counted as checked.
        if (!OnFreshLine())
            continue;
        ++checked;
        // The lines are written down before the comparison, which recalculates the tape; a failure
        // could otherwise no longer show what typing had left.
        std::ostringstream typed;
        for (const std::string &line : Lines())
            typed << " [" << line << "]";
        const std::string disagreement = RecalculationDisagreement();
        // Every failure is counted, but only the first ten are printed, so that a general fault
        // does not flood the output. The check below still gives the full number.
        if (!disagreement.empty() && ++failures <= 10)
            ADD_FAILURE() << "sequence " << n << " (" << Describe(settings) << "): " << Joined(keys)
                          << "\n  typed:" << typed.str() << "\n" << disagreement;
    }
    EXPECT_EQ(failures, 0);
    // Enough of them end on a fresh line to say something.
    EXPECT_GE(checked, count / 4);
    // Puts the number of checked sequences into the test report, where a drop can be seen before
    // it reaches the limit.
    RecordProperty("checked", checked);
}

TEST_F(TypingPropertyTest, RandomSequencesAgreeWithRecalculation)
{
    // The data entry stays as drawn here, so both the manual start and Enter key start are
    // covered.
    CheckRandomSequences(20240515u, TMode::AsDrawn);
}

// The operator after the number, repeated numbers and embedded series
// opened by X, divide, P and R.
TEST_F(TypingPropertyTest, RandomAddingMachineSequencesAgreeWithRecalculation)
{
    // Has a seed of its own, so its keys are not simply those of the test above typed under
    // another option.
    CheckRandomSequences(20261214u, TMode::AddingMachine);
}

// The same with the cents mode: numbers typed without a decimal separator
// are read as cents.
TEST_F(TypingPropertyTest, RandomAddingMachineCentsSequencesAgreeWithRecalculation)
{
    CheckRandomSequences(20270307u, TMode::AddingMachineCents);
}

} // namespace
