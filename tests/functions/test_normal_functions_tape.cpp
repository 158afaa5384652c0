// The normal-distribution functions and Chebyshev typed into a tape: on the
// running total when typed alone, as an operand with their number.
#include "FunctionTapeFixture.h"

#include <string>
#include <vector>

namespace {

using NormalFunctionsTapeTest = TFunctionTapeTest;

TEST_F(NormalFunctionsTapeTest, RunningTotalAndOperand)
{
    struct TCase {
        std::vector<QString> entries;
        std::vector<std::string> lines;
    };
    const std::string rule = "=|==========";
    // The short names "afz", "che" and "zfa" appear on the tape as the full names. A function
    // typed alone first closes the running total as an "S" row and then works on it. With an
    // operator and a number it is an operand instead: the area 0.000001 has the score -4.753424,
    // and 1 - 4.753424 = -3.753424.
    const std::vector<TCase> cases = {
        {{"1.96", "afz"}, {" |+1.96", rule, "S|1.96", " |AreaForZscore", rule, "T|0.975002", " |"}},
        {{"0.975", "ZscoreForArea"}, {" |+0.975", rule, "S|0.975", " |ZscoreForArea", rule, "T|1.959964", " |"}},
        {{"3", "che"}, {" |+3", rule, "S|3", " |Chebyshev", rule, "T|0.8889", " |"}},
        {{"1", "+zfa 0.000001"}, {" |+1", rule, "S|1", " |+ ZscoreForArea 0.000001", rule, "T|-3.753424", " |"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.entries.back().toStdString());
        NewTape(99, "up");
        TypeEntries(c.entries);
        EXPECT_EQ(Driver->LastMessage().toStdString(), "");
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(NormalFunctionsTapeTest, RefusalsKeepTheEntryOpen)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        {"ZscoreForArea 1", "The argument for function \"ZscoreForArea\" must be greater than zero and less than one."},
        {"Chebyshev 1", "The argument for function \"Chebyshev\" must be greater than 1."},
        {"AreaForZscore 0.1234567",
         "The zscore following function \"AreaForZscore\" cannot have more than 6 decimal places."},
    };
    for (const auto &[typed, message] : cases) {
        SCOPED_TRACE(typed.toStdString());
        NewTape(99, "up");
        TypeEntries({"2"});
        // The entry is typed and entered in two steps after a first number, so that the refusal
        // falls on this entry alone.
        Driver->Type(typed);
        Driver->Enter();
        EXPECT_EQ(Driver->LastMessage().toStdString(), message);
        // The refused text must still be in the editor, exactly as typed, so that it can be
        // corrected.
        EXPECT_EQ(Driver->EditorText(), typed);
    }
}

} // namespace
