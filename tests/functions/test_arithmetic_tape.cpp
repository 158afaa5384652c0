// Entry functions typed into a tape: with an argument a function gives an
// operand, without one it works on the running total; refusals keep the
// entry open.
#include "FunctionTapeFixture.h"

#include <string>
#include <vector>

namespace {

using ArithmeticTapeTest = TFunctionTapeTest;

TEST_F(ArithmeticTapeTest, WithAndWithoutAnArgument)
{
    struct TCase {
        std::vector<QString> entries;
        std::vector<std::string> lines;
    };
    const std::string rule = "=|==========";
    const std::vector<TCase> cases = {
        // An argument gives an operand for the entry's operator.
        {{"2", "Square 5"}, {" |+2", rule, "S|2", " |+ Square 5", rule, "T|27", " |"}},
        {{"1", "log 1000"}, {" |+1", rule, "S|1", " |+ log 1,000", rule, "T|4", " |"}},
        {{"1", "sin 30"}, {" |+1", rule, "S|1", " |+ sin 30", rule, "T|1.5", " |"}},
        // Alone, the function takes the running total.
        {{"9", "sqrt"}, {" |+9", rule, "S|9", " |SquareRoot", rule, "T|3", " |"}},
        {{"1000", "log"}, {" |+1,000", rule, "S|1,000", " |log", rule, "T|3", " |"}},
        {{"30", "sin"}, {" |+30", rule, "S|30", " |sin", rule, "T|0.5", " |"}},
        // Two values: one typed, the running total as the second.
        {{"4", "hyp 3"}, {" |+4", rule, "S|4", " |Hypotenuse 3", rule, "T|5", " |"}},
        // div, mod and the limits always work on the running total.
        {{"100", "div 7"}, {" |+100", rule, "S|100", " |div 7", rule, "T|14", " |"}},
        {{"10", "mod 3"}, {" |+10", rule, "S|10", " |mod 3", rule, "T|1", " |"}},
        {{"120", "aa 100"}, {" |+120", rule, "S|120", " |AmountAbove 100", rule, "T|20", " |"}},
        {{"10.3", "AmountAbove 10.1"}, {" |+10.3", rule, "S|10.3", " |AmountAbove 10.1", rule, "T|0.2", " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.entries.back().toStdString());
        NewTape();
        TypeEntries(c.entries);
        EXPECT_EQ(Driver->LastMessage().toStdString(), "");
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(ArithmeticTapeTest, RefusedEntriesStayOpenWithTheMessage)
{
    struct TCase {
        QString first;
        QString typed; // as the editor keeps it
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"2", "Reciprocal 0", "Function \"Reciprocal\" cannot operate on a zero value."},
        {"-4", "SquareRoot", "Function \"SquareRoot\" cannot operate on a negative number."},
        {"2", "Ln 0", "The log of zero is undefined."},
        {"-5", "Log", "The log of a negative number is undefined."},
        {"2", "Tan 90", "Function \"tan\" calculated a result of infinity."},
        {"2700", "Cot", "Function \"cot\" calculated a result of infinity."},
        {"100", "Div 0", "A zero divisor is not valid for the \"div\" operator."},
        {"100", "Div", "An integer is required after the \"div\" operator."},
        {"0", "Mod 3", "A zero operand is not valid for the \"mod\" operator."},
        {"5", "LowerLimit", "Function \"LowerLimit\" requires one argument."},
    };
    for (const TCase &c : cases)
        ExpectRefused(c.first, c.typed, c.message);
}

// Data pasted from another program: a function's argument is written as a
// recalculation writes it, so that the recalculation leaves the tape alone.
TEST_F(ArithmeticTapeTest, PastedDataIsWrittenAsARecalculationWritesIt)
{
    struct TCase {
        QString clip;
        std::vector<std::string> lines;
    };
    const std::string rule = "=|==========";
    const std::vector<TCase> cases = {
        {"1\r\nsqrt-.00", {" |+1", " |+ SquareRoot -0", rule, "T|1", "Z|0", " |"}},
        {"1\r\nsqrt .50", {" |+1", " |+ SquareRoot 0.5", rule, "T|1.70710678118654752", "Z|0", " |"}},
        {"4\tsqrt 6.250", {" |+4", " |+ SquareRoot 6.25", rule, "T|6.5", "Z|0", " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.clip.toStdString());
        NewTape(99, "up");
        Driver->Clipboard.SetText(c.clip);
        ASSERT_TRUE((*Tape)->PasteData()) << Driver->LastMessage().toStdString();
        EXPECT_EQ(Lines(), c.lines);
        (*Tape)->FindSeriesObject(QString())->Recalculate(1);
        EXPECT_EQ(Lines(), c.lines) << "recalculated";
    }
}

} // namespace
