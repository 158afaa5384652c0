// The rounding functions typed into a tape: the tape finds them by any of
// their names in the program's lists, applies them to the running total and
// shows their refusals.
#include "FunctionTapeFixture.h"

#include <string>
#include <vector>

namespace {

using RoundingTapeTest = TFunctionTapeTest;

// A case passes only if the tape's whole text matches, so the resolved name, the subtotal before
// the call and the total after it are checked together. Names are found by abbreviation and in
// either case: "rt -2" and "RT -2" both leave the line "RoundTo -2".
TEST_F(RoundingTapeTest, FunctionsWorkOnTheRunningTotal)
{
    struct TCase {
        // With 99 the tape shows only the digits a value has, so 2.5 stays "2.5". With 2 it pads
        // to two places, giving "2.50" and "3.00".
        int decimals;
        // The method decides ties for Round and RoundTo: 1.005 to two places is 1.01 under "up"
        // and 1 under "even". Functions with the method in their name ignore it: RoundEvenTo gives
        // 1 under "up", RoundUp takes -2.5 to -3 under "even".
        const char *method;
        std::vector<QString> entries;
        std::vector<std::string> lines;
    };
    const std::string rule = "=|==========";
    // Negative totals tell the functions apart: Truncate takes -2.7 to -2, Floor takes -2.1 to -3,
    // and FractionalPart keeps the sign, -0.75. The -0.4 cases must show "0" or "0.00", since a
    // result of negative zero would otherwise print a minus sign.
    const std::vector<TCase> cases = {
        {99, "up", {"1.005", "RoundTo 2"}, {" |+1.005", rule, "S|1.005", " |RoundTo 2", rule, "T|1.01", " |"}},
        {99, "even", {"1.005", "RoundTo 2"}, {" |+1.005", rule, "S|1.005", " |RoundTo 2", rule, "T|1", " |"}},
        {99, "up", {"1250", "rt -2"}, {" |+1,250", rule, "S|1,250", " |RoundTo -2", rule, "T|1,300", " |"}},
        {99, "even", {"1250", "RT -2"}, {" |+1,250", rule, "S|1,250", " |RoundTo -2", rule, "T|1,200", " |"}},
        {99, "even", {"2.5", "Round"}, {" |+2.5", rule, "S|2.5", " |Round", rule, "T|2", " |"}},
        {99, "even", {"-2.5", "roundup"}, {" |-2.5", rule, "S|-2.5", " |RoundUp", rule, "T|-3", " |"}},
        {99, "up", {"1.005", "ret 2"}, {" |+1.005", rule, "S|1.005", " |RoundEvenTo 2", rule, "T|1", " |"}},
        {99, "up", {"-2.76", "tt 1"}, {" |-2.76", rule, "S|-2.76", " |TruncateTo 1", rule, "T|-2.7", " |"}},
        {99, "up", {"-2.7", "int"}, {" |-2.7", rule, "S|-2.7", " |Truncate", rule, "T|-2", " |"}},
        {99, "up", {"-2.75", "fp"}, {" |-2.75", rule, "S|-2.75", " |FractionalPart", rule, "T|-0.75", " |"}},
        {99, "up", {"2.01", "ceil 1"}, {" |+2.01", rule, "S|2.01", " |Ceiling 1", rule, "T|2.1", " |"}},
        {99, "up", {"-2.1", "flo"}, {" |-2.1", rule, "S|-2.1", " |Floor", rule, "T|-3", " |"}},
        {2, "up", {"2.5", "Round"}, {" |+2.50", rule, "S|2.50", " |Round", rule, "T|3.00", " |"}},
        // The tape shows 3 for these quotients; Ceiling and Floor agree.
        {99, "up", {"2.7", Divide + "0.9", "Ceiling"},
         {" |+2.7", rule, "S|2.7", " |" + Divide.toStdString() + "0.9", rule, "S|3", " |Ceiling", rule, "T|3", " |"}},
        {99, "up", {"2.7", Divide + "0.9", "Ceiling 2"},
         {" |+2.7", rule, "S|2.7", " |" + Divide.toStdString() + "0.9", rule, "S|3", " |Ceiling 2", rule, "T|3", " |"}},
        {99, "up", {"0.9", Divide + "0.3", "fp"},
         {" |+0.9", rule, "S|0.9", " |" + Divide.toStdString() + "0.3", rule, "S|3", " |FractionalPart", rule, "T|0", " |"}},
        {99, "up", {"-0.4", "Round"}, {" |-0.4", rule, "S|-0.4", " |Round", rule, "T|0", " |"}},
        {2, "up", {"-0.4", "Round"}, {" |-0.40", rule, "S|-0.40", " |Round", rule, "T|0.00", " |"}},
        {99, "up", {"-0.4", "Truncate"}, {" |-0.4", rule, "S|-0.4", " |Truncate", rule, "T|0", " |"}},
        {99, "up", {"-0.4", "Ceiling"}, {" |-0.4", rule, "S|-0.4", " |Ceiling", rule, "T|0", " |"}},
        {99, "up", {"0.9", Divide + "0.3", "Floor"},
         {" |+0.9", rule, "S|0.9", " |" + Divide.toStdString() + "0.3", rule, "S|3", " |Floor", rule, "T|3", " |"}},
    };
    for (const TCase &c : cases) {
        // The function's entry, the method and the decimals together identify a case, as several
        // cases share the same function.
        SCOPED_TRACE(c.entries.back().toStdString() + " " + c.method + " " + std::to_string(c.decimals));
        NewTape(c.decimals, c.method);
        TypeEntries(c.entries);
        // An empty message proves that the entries were accepted, and a refusal is then reported
        // in its own words beside the differing lines.
        EXPECT_EQ(Driver->LastMessage().toStdString(), "");
        EXPECT_EQ(Lines(), c.lines);
    }
}

// Messages give the full name, not the one typed: "Rt 2.5" is refused in the name of RoundTo and
// "Sqrt -4" in that of SquareRoot.
TEST_F(RoundingTapeTest, RefusedEntriesStayOpenWithTheMessage)
{
    const std::string tooMany = "Too many arguments for function \"RoundTo\".  Or an argument cannot contain "
                                "thousandth separators. Or a fraction cannot be a function argument.";
    struct TCase {
        QString first;
        QString typed; // as the editor keeps it: a name begins with a capital
        std::string message;
    };
    // 4933 is one past the permitted range and gets the range message, while 2.5 lies within it
    // but is no integer and gets another. The number 2.5 itself is harmless as a running total;
    // only the last case needs a different first entry, because 1:30 makes the series one of
    // times.
    const std::vector<TCase> cases = {
        {"2.5", "Round 5", "No number is permitted after the function name \"Round\"."},
        {"2.5", "RoundTo", "An integer is required after the function name \"RoundTo\"."},
        {"2.5", "Rt 2.5",
         "Only integers within the range of -4932 to +4932 are permitted after the function name \"RoundTo\"."},
        {"2.5", "RoundTo 4933",
         "The number after the function name \"RoundTo\" is out of the acceptable range of -4932 to +4932."},
        {"2.5", "RoundTo 1 2", tooMany},
        {"2.5", "Floor 1.5",
         "Only integers within the range of -4932 to +4932 are permitted after the function name \"Floor\"."},
        {"2.5", "Sqrt -4", "Function \"SquareRoot\" cannot operate on a negative number."},
        // A time series.
        {"1:30", "Round",
         "Function \"Round\" can only operate when the series' total type is set to decimal or scientific format."},
    };
    for (const TCase &c : cases)
        ExpectRefused(c.first, c.typed, c.message);
}

} // namespace
