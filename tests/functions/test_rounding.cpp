// The rounding and truncation functions called directly: their results by
// both rounding methods, their argument rules and every message.
#include "RoundingFunctions.h"
#include "qvEntFun.h"

#include "LocaleInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// Stands for "no decimals typed", which differs from typing 0: Args passes one value for None and
// two for 0.0L. Ceiling is tested with both.
const std::optional<long double> None;

// Looks functions up by name in a full registry and calls them directly with hand-made arguments
// and series settings, so no entry text has to be parsed. The helpers below build those two inputs
// and turn a refusal into a string.
class RoundingTest : public ::testing::Test {
protected:
    RoundingTest() : m_locale(TLocaleSnapshot::Standard()) {}

    const TFunctionBase &F(const char *name)
    {
        const TFunctionBase *function = m_registry.TypedNames().FindFunction(QString::fromLatin1(name));
        EXPECT_NE(function, nullptr) << name;
        // The reference leads to an object held by m_registry, so it stays valid for the length of
        // the test and is not to be freed.
        return *function;
    }
    // The defaults describe a decimal series with floating decimals: 99 places means floating
    // here, while a count such as 2 fixes them. "DE" and "SC" are the total types these functions
    // accept; "T2" and "T3" are the time formats they refuse.
    static TFunctionParams Params(const char *method, const char *totalType = "DE", int decimals = 99)
    {
        TFunctionParams params;
        params.RoundingMethod = QString::fromLatin1(method);
        params.TotalType = QString::fromLatin1(totalType);
        params.DecimalPlaces = decimals;
        return params;
    }
    // The decimals typed (if any), then the running value, as the series
    // passes them.
    static TExtendedArray Args(std::optional<long double> decimals, long double value)
    {
        // The order is part of the contract: the running value is last and whatever was typed
        // stands before it. RoundTo 2 on 1.005 becomes {2, 1.005}, and Round on 2.5 becomes {2.5}.
        TExtendedArray args;
        if (decimals)
            args.push_back(*decimals);
        args.push_back(value);
        return args;
    }
    // The result, or the message of the refusal.
    std::string Outcome(const char *name, const TExtendedArray &args, const TFunctionParams &params)
    {
        // The number itself is discarded, since callers want to know only whether the call was
        // refused and with which words. Exceptions of other types are not caught and fail the
        // test.
        long double result = 0.0L;
        try {
            F(name).Evaluate(args, &params, result);
        } catch (const EEntryFunctionError &e) {
            return e.Message().toStdString();
        }
        return "value";
    }

    // Members are constructed in the order they are declared, so the standard locale is in place
    // before the registry is built, and it is restored after the registry is gone. Swapping the
    // two lines would change that.
    LocaleInfo::TScopedLocale m_locale;
    TFunctionRegistry m_registry{true};
};

// 18 significant digits: what the tape shows of a value.
std::string Shown(long double value)
{
    // One digit before the point and 17 after it make the 18. With a sign and a four-digit
    // exponent the text is at most 26 characters long, well within the buffer. Comparing this text
    // lets results differ in bits beyond those digits, but it does keep the sign of a zero.
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", value);
    return text;
}

TEST_F(RoundingTest, ResultsByBothMethods)
{
    struct TCase {
        const char *name;
        std::optional<long double> decimals;
        long double value;
        long double up;   // with the series' method "up"
        long double even; // with "even"
    };
    // The last of its 18 digits stands for 10 to the 13th, so rounding to two places or to a whole
    // number must return it unchanged.
    constexpr long double Huge = 1.23456789012345678e30L;
    // Round and RoundTo follow the series' method, so 1.005 to two places gives 1.01 or 1.00, and
    // 2.675 gives 2.68 both ways because 8 is the even neighbour. RoundUp and RoundEven ignore the
    // method. "Up" means away from zero for ties: -2.5 becomes -3. Negative places work left of
    // the point, so Ceiling -1 takes 121 to 130. Ceiling moves towards plus infinity and Floor
    // towards minus infinity, whatever the sign.
    const TCase cases[] = {
        // Ties: on the decimal digits, not the binary value.
        {"Round", None, 2.5L, 3.0L, 2.0L},
        {"Round", None, 3.5L, 4.0L, 4.0L},
        {"Round", None, -2.5L, -3.0L, -2.0L},
        {"Round", None, 0.5L, 1.0L, 0.0L},
        {"Round", None, 2.4999L, 2.0L, 2.0L},
        {"RoundUp", None, 2.5L, 3.0L, 3.0L},
        {"RoundUp", None, -2.5L, -3.0L, -3.0L},
        {"RoundEven", None, 2.5L, 2.0L, 2.0L},
        {"RoundEven", None, -3.5L, -4.0L, -4.0L},
        {"RoundTo", 2.0L, 1.005L, 1.01L, 1.0L},
        {"RoundTo", 2.0L, -1.005L, -1.01L, -1.0L},
        {"RoundTo", 2.0L, 2.675L, 2.68L, 2.68L},
        {"RoundTo", 2.0L, 0.125L, 0.13L, 0.12L},
        {"RoundTo", -2.0L, 1250.0L, 1300.0L, 1200.0L},
        {"RoundTo", -2.0L, -1250.0L, -1300.0L, -1200.0L},
        {"RoundTo", 2.0L, 0.004L, 0.0L, 0.0L},
        {"RoundUpTo", 2.0L, 1.005L, 1.01L, 1.01L},
        {"RoundEvenTo", 2.0L, 1.005L, 1.0L, 1.0L},
        {"RoundEvenTo", 1.0L, 0.35L, 0.4L, 0.4L},
        {"Truncate", None, -2.7L, -2.0L, -2.0L},
        {"Truncate", None, 2.9999L, 2.0L, 2.0L},
        {"TruncateTo", 1.0L, -2.76L, -2.7L, -2.7L},
        {"TruncateTo", -1.0L, 127.0L, 120.0L, 120.0L},
        {"TruncateTo", 2.0L, 1.009L, 1.0L, 1.0L},
        {"FractionalPart", None, -2.75L, -0.75L, -0.75L},
        {"FractionalPart", None, 3.0L, 0.0L, 0.0L},
        {"FractionalPart", None, 12.34L, 0.34L, 0.34L},
        {"Ceiling", None, 2.1L, 3.0L, 3.0L},
        {"Ceiling", None, -2.1L, -2.0L, -2.0L},
        {"Ceiling", None, 4.0L, 4.0L, 4.0L},
        {"Ceiling", 0.0L, 2.1L, 3.0L, 3.0L},
        {"Ceiling", 1.0L, 2.01L, 2.1L, 2.1L},
        {"Ceiling", -1.0L, 121.0L, 130.0L, 130.0L},
        {"Ceiling", 2.0L, 2.5L, 2.5L, 2.5L},
        {"Ceiling", 1.0L, -2.01L, -2.0L, -2.0L},
        {"Floor", None, -2.1L, -3.0L, -3.0L},
        {"Floor", None, 2.9L, 2.0L, 2.0L},
        {"Floor", None, -4.0L, -4.0L, -4.0L},
        {"Floor", 1.0L, -2.01L, -2.1L, -2.1L},
        {"Floor", 1.0L, 2.09L, 2.0L, 2.0L},
        {"Floor", -2.0L, -1.0L, -100.0L, -100.0L},
        // Huge values have no decimals to lose.
        {"RoundTo", 2.0L, Huge, Huge, Huge},
        {"Round", None, -Huge, -Huge, -Huge},
        {"Truncate", None, 1e4000L, 1e4000L, 1e4000L},
        {"Ceiling", None, 1e4000L, 1e4000L, 1e4000L},
        {"Floor", 3.0L, -1e4000L, -1e4000L, -1e4000L},
        {"FractionalPart", None, Huge, 0.0L, 0.0L},
        {"RoundTo", -4932.0L, 1e4931L, 0.0L, 0.0L},
        // Tiny values.
        {"Round", None, 1e-4000L, 0.0L, 0.0L},
        {"RoundTo", 4932.0L, 1.5L, 1.5L, 1.5L},
        {"Ceiling", None, 1e-30L, 1.0L, 1.0L},
        {"Floor", None, -1e-30L, -1.0L, -1.0L},
        {"Ceiling", 4932.0L, 1.5L, 1.5L, 1.5L},
        {"FractionalPart", None, 1.5e-30L, 1.5e-30L, 1.5e-30L},
    };
    for (const TCase &c : cases) {
        for (const bool up : {true, false}) {
            const TFunctionParams params = Params(up ? "up" : "even");
            // No case expects -7, so a function that returns without setting its result cannot
            // pass by accident.
            long double result = -7.0L;
            // The trace names the function, places, value and method of the failing case, which
            // the compared texts alone would not tell.
            SCOPED_TRACE(std::string(c.name) + (c.decimals ? " " + std::to_string(static_cast<int>(*c.decimals)) : "")
                         + " on " + Shown(c.value) + (up ? " up" : " even"));
            ASSERT_NO_THROW(F(c.name).Evaluate(Args(c.decimals, c.value), &params, result));
            EXPECT_EQ(Shown(result), Shown(up ? c.up : c.even));
        }
    }
}

// Ceiling and Floor judge the value the tape shows: a quotient stored a
// little above or below a whole number is that whole number.
TEST_F(RoundingTest, CeilingAndFloorIgnoreNoiseBeyondTheShownDigits)
{
    // Neither 2.7, 0.9 nor 0.3 is exact in binary, so the quotients miss 3 by a last bit or so,
    // one on each side. A plain ceiling of the first would give 4 and a plain floor of the second
    // 2.
    const long double above = 2.7L / 0.9L;
    const long double below = 0.9L / 0.3L;
    // These four checks guard the premise. If the platform's long double rounded the quotients
    // differently, the cases below would prove nothing, so the test stops here instead.
    ASSERT_GT(above, 3.0L);
    ASSERT_LT(below, 3.0L);
    ASSERT_EQ(Shown(above), Shown(3.0L));
    ASSERT_EQ(Shown(below), Shown(3.0L));
    struct TCase {
        const char *name;
        std::optional<long double> decimals;
        long double value;
    };
    // Each value is a whole number hidden by noise, and the places vary to exercise the scaling
    // too. Judged on the raw bits, Ceiling 2 on the first quotient would step up to 3.01, and
    // Ceiling -1 on ten times that quotient would reach 40 instead of 30.
    const TCase cases[] = {
        {"Ceiling", None, above}, {"Ceiling", 2.0L, above}, {"Ceiling", -1.0L, above * 10.0L},
        {"Floor", None, below},   {"Floor", 2.0L, below},   {"Ceiling", None, below},
        {"Floor", None, above},   {"Floor", 2.0L, -above},  {"Ceiling", 2.0L, -below},
        {"Round", None, below},   {"Truncate", None, below}, {"TruncateTo", 1.0L, below},
    };
    for (const TCase &c : cases) {
        const TFunctionParams params = Params("up");
        long double result = 0.0L;
        F(c.name).Evaluate(Args(c.decimals, c.value), &params, result);
        // The expected number is read off the value: negative inputs stand for -3, the one
        // multiplied by ten for 30, and the others for 3.
        EXPECT_EQ(Shown(result), Shown(c.value < 0 ? -3.0L : c.value > 10 ? 30.0L : 3.0L))
            << c.name << " " << Shown(c.value);
    }
    // Nothing is left after the whole part either.
    for (const long double value : {above, below, -above, -below}) {
        const TFunctionParams params = Params("up");
        // Starts at 1 so that a result left untouched fails the check for zero.
        long double result = 1.0L;
        F("FractionalPart").Evaluate({value}, &params, result);
        // Compares numbers, not text, so a negative zero from the negative inputs is accepted as
        // well. The noise itself must not come back as a tiny fraction.
        EXPECT_EQ(result, 0.0L) << Shown(value);
    }
}

// The exact step of Ceiling and Floor and the difference of FractionalPart
// keep 15 significant digits under fixed decimals, 18 when they float.
TEST_F(RoundingTest, ExactSumsFollowTheSeriesPrecision)
{
    const TFunctionParams floating = Params("up");
    // Only the decimal places differ between the two settings, 99 against 2, so any difference in
    // the results below comes from the precision chosen for the series.
    const TFunctionParams fixed = Params("up", "DE", 2);
    long double result = 0.0L;
    // The same tiny value is lost entirely under fixed decimals and comes back unchanged when they
    // float. Both checks are exact, without the 18-digit text.
    F("FractionalPart").Evaluate({1.5e-30L}, &fixed, result);
    EXPECT_EQ(result, 0.0L);
    F("FractionalPart").Evaluate({1.5e-30L}, &floating, result);
    EXPECT_EQ(result, 1.5e-30L);
    // The value lies far below one unit in the 17th place, so Ceiling must step up to exactly that
    // unit, 1e-17, and not return zero.
    F("Ceiling").Evaluate({17.0L, 1.25e-20L}, &floating, result);
    EXPECT_EQ(Shown(result), Shown(1e-17L));
}

TEST_F(RoundingTest, ShapeOfEachFunction)
{
    struct TCase {
        const char *name;
        int argumentCount;
        const char *callText; // with "2" typed after the name
    };
    // Ceiling and Floor have an argument count of 1 like the "To" functions, although the tests
    // below show that their number may be left out.
    const TCase cases[] = {
        {"Round", 0, "Round"},          {"RoundUp", 0, "RoundUp"},         {"RoundEven", 0, "RoundEven"},
        {"Truncate", 0, "Truncate"},    {"FractionalPart", 0, "FractionalPart"},
        {"RoundTo", 1, "RoundTo 2"},    {"RoundUpTo", 1, "RoundUpTo 2"},   {"RoundEvenTo", 1, "RoundEvenTo 2"},
        {"TruncateTo", 1, "TruncateTo 2"}, {"Ceiling", 1, "Ceiling 2"},    {"Floor", 1, "Floor 2"},
    };
    for (const TCase &c : cases) {
        const TFunctionBase &f = F(c.name);
        EXPECT_EQ(f.FunctionName.toStdString(), c.name);
        EXPECT_EQ(f.Category, 4) << c.name;
        EXPECT_EQ(f.ArgumentForm, 0) << c.name;
        EXPECT_EQ(f.ArgumentCount, c.argumentCount) << c.name;
        EXPECT_FALSE(f.LastArgMayBeLink) << c.name;
        EXPECT_FALSE(f.LastArgMayBeCopy) << c.name;
        EXPECT_FALSE(f.HasLineGroupId()) << c.name;
        // These functions let any of these counts through at this stage, even 5 for Round. The
        // limits are enforced later, by ValidateArgumentText on the typed text and by
        // CheckArguments on the values.
        for (int count : {0, 1, 2, 5})
            EXPECT_TRUE(f.ArgumentAllowed(count)) << c.name << " " << count;
        QString text;
        // The same argument text goes to every function. Those that take no number must leave it
        // out, so Round yields "Round" and not "Round 2".
        f.BuildCallText({QStringLiteral("2")}, text);
        EXPECT_EQ(text.toStdString(), c.callText);
    }
}

// The check of the text typed after the name: message and caret position.
TEST_F(RoundingTest, TypedArgumentMessages)
{
    // Begins with a space and is appended to a sentence that already ends in one, so the full
    // message has two spaces between its sentences. The comparison is exact, so both must stay.
    const std::string tooMany = " Or an argument cannot contain thousandth separators. Or a fraction cannot be a "
                                "function argument.";
    struct TCase {
        const char *name;
        const char *typed;
        std::string message; // empty: accepted
        int position;
    };
    // Positions count from 1. With too many arguments the caret goes to the second one: 3 in "1 2"
    // and 4 in "1  7", where two spaces come between. What counts is the value and not the
    // spelling, so "2.00" passes as an integer while "2.5" does not. Missing or blank text is an
    // error for RoundTo but fine for Ceiling and Floor.
    const TCase cases[] = {
        {"Round", "5", "No number is permitted after the function name \"Round\".", 1},
        {"Truncate", "x", "No number is permitted after the function name \"Truncate\".", 1},
        {"FractionalPart", "", "", 0},
        {"RoundTo", "", "An integer is required after the function name \"RoundTo\".", 1},
        {"RoundTo", "2.5",
         "Only integers within the range of -4932 to +4932 are permitted after the function name \"RoundTo\".", 1},
        {"RoundTo", "abc",
         "Only integers within the range of -4932 to +4932 are permitted after the function name \"RoundTo\".", 1},
        {"RoundTo", "4933", "The number after the function name \"RoundTo\" is out of the acceptable range of -4932 "
                            "to +4932.",
         1},
        {"RoundUpTo", "99999999999", "The number after the function name \"RoundUpTo\" is out of the acceptable "
                                     "range of -4932 to +4932.",
         1},
        {"RoundTo", "1 2", "Too many arguments for function \"RoundTo\". " + tooMany, 3},
        {"RoundTo", "2.00", "", 0},
        {"RoundTo", "-4932", "", 0},
        {"RoundEvenTo", "4932", "", 0},
        {"TruncateTo", "-3", "", 0},
        {"Ceiling", "", "", 0},
        {"Floor", "  ", "", 0},
        {"Ceiling", "2", "", 0},
        {"Floor", "2.5",
         "Only integers within the range of -4932 to +4932 are permitted after the function name \"Floor\".", 1},
        {"Ceiling", "1  7", "Too many arguments for function \"Ceiling\". " + tooMany, 4},
    };
    for (const TCase &c : cases) {
        const TFunctionParams params = Params("up");
        // The old text must be replaced when the argument is refused. For accepted text the
        // message and position are not compared, so callers should go by the returned bool.
        QString msg = QStringLiteral("old");
        int position = 0;
        const bool ok = F(c.name).ValidateArgumentText(QString::fromLatin1(c.typed), &params, msg, position);
        EXPECT_EQ(ok, c.message.empty()) << c.name << " " << c.typed;
        if (!c.message.empty()) {
            EXPECT_EQ(msg.toStdString(), c.message) << c.name << " " << c.typed;
            EXPECT_EQ(position, c.position) << c.name << " " << c.typed;
        }
    }
}

// The check of the values when the entry is evaluated; Evaluate raises its
// message.
TEST_F(RoundingTest, ValueMessages)
{
    const char *totalTypeMessage =
        "Function \"%1\" can only operate when the series' total type is set to decimal or scientific format.";
    struct TCase {
        const char *name;
        TExtendedArray args;
        const char *totalType;
        std::string message; // empty: accepted
    };
    // The running value is the last element, so {2.5} for RoundTo means the number of places is
    // missing. TruncateTo has its own wording and a wider range: 99999 passes there but 4933 is
    // refused by RoundTo. Its "T2" row expects the message about the missing number, which shows
    // that the argument count is judged before the total type.
    const TCase cases[] = {
        {"Round", {5.0L, 2.5L}, "DE", "No number is permitted after the function name \"Round\"."},
        {"RoundEven", {}, "SC", "No number is permitted after the function name \"RoundEven\"."},
        {"Truncate", {1.0L, 2.0L}, "DE", "No number is permitted after the function name \"Truncate\"."},
        {"FractionalPart", {2.5L}, "SC", ""},
        {"RoundTo", {2.5L}, "DE", "A single integer is required after the function name \"RoundTo\"."},
        {"RoundUpTo", {1.0L, 2.0L, 3.0L}, "DE", "A single integer is required after the function name \"RoundUpTo\"."},
        {"RoundTo", {4933.0L, 2.5L}, "DE",
         "The number after the function name \"RoundTo\" is out of the acceptable range of -4932 to +4932."},
        {"RoundEvenTo", {-1e300L, 2.5L}, "DE",
         "The number after the function name \"RoundEvenTo\" is out of the acceptable range of -4932 to +4932."},
        {"RoundTo", {-4932.0L, 2.5L}, "DE", ""},
        {"TruncateTo", {2.5L}, "T2",
         "The number of decimal places to truncate to is required after the function name \"TruncateTo\"."},
        {"TruncateTo", {1e12L, 2.5L}, "DE",
         "The number after the function name \"TruncateTo\" is out of the acceptable range."},
        {"TruncateTo", {99999.0L, 2.5L}, "DE", ""},
        {"Ceiling", {}, "DE", "Function \"Ceiling\" requires a number to operate on."},
        {"Floor", {}, "SC", "Function \"Floor\" requires a number to operate on."},
        {"Floor", {2.5L}, "DE", ""},
        {"Ceiling", {5000.0L, 2.5L}, "DE",
         "The number after the function name \"Ceiling\" is out of the acceptable range of -4932 to +4932."},
        {"Floor", {1e12L, 2.5L}, "DE",
         "The number after the function name \"Floor\" is out of the acceptable range of -4932 to +4932."},
        {"Ceiling", {1.0L, 2.0L, 2.5L}, "DE", "Only one integer is permitted after the function name \"Ceiling\"."},
    };
    for (const TCase &c : cases) {
        const TFunctionParams params = Params("up", c.totalType);
        QString msg;
        EXPECT_EQ(F(c.name).CheckArguments(c.args, &params, msg), c.message.empty()) << c.name;
        // For accepted arguments this compares with empty text, so a check that passes must not
        // leave a message behind.
        EXPECT_EQ(msg.toStdString(), c.message) << c.name;
        // Evaluate must apply the same check by itself and raise the same words, so a caller that
        // skips CheckArguments is still refused.
        const std::string outcome = Outcome(c.name, c.args, params);
        EXPECT_EQ(outcome, c.message.empty() ? "value" : c.message) << c.name;
    }
    // In an hours:minutes or hours:minutes:seconds series none of them works.
    for (const TRoundingFunctionRow &row : RoundingFunctions::Rows()) {
        for (const char *totalType : {"T2", "T3"}) {
            const std::string message = QString::fromLatin1(totalTypeMessage).arg(row.Name).toStdString();
            // The arguments are valid for the row's shape, one value for the whole and fractional
            // shapes and two for the others. That leaves the total type as the sole reason to
            // refuse; a wrong count would bring up its own message first.
            const TExtendedArray args = row.Shape == TRoundingShape::Whole || row.Shape == TRoundingShape::FractionalPart
                                            ? TExtendedArray{2.5L}
                                            : TExtendedArray{1.0L, 2.5L};
            EXPECT_EQ(Outcome(row.Name, args, Params("up", totalType)), message) << row.Name << " " << totalType;
        }
    }
}

// A result beyond the number range is refused, never handed on.
TEST_F(RoundingTest, ResultsOutOfRangeAreRefused)
{
    const TFunctionParams params = Params("up");
    const long double largest = std::numeric_limits<long double>::max();
    const std::string range = "The argument for the \"Ceiling\" function is invalid or out of the function's range.";
    // With an 80-bit long double the largest value is about 1.19e4932. Rounding it up to a
    // multiple of 1e4932 gives 2e4932, which the type cannot hold. Floor on the negative value
    // meets the same limit on the other side.
    EXPECT_EQ(Outcome("Ceiling", {-4932.0L, largest}, params), range);
    EXPECT_EQ(Outcome("Floor", {-4932.0L, -largest},  params),
              "The argument for the \"Floor\" function is invalid or out of the function's range.");
    for (const char *name : {"Round", "RoundTo", "Truncate", "TruncateTo", "FractionalPart"}) {
        // Among the names in this loop, those ending in "To" need the number of places before the
        // value; the others would refuse a second argument.
        const bool places = std::string(name).ends_with("To");
        const TExtendedArray args = places ? TExtendedArray{-4932.0L, largest} : TExtendedArray{largest};
        long double result = 0.0L;
        try {
            F(name).Evaluate(args, &params, result);
            // Either outcome is allowed here, a finite number or a refusal that speaks of the
            // range. What may not happen is an infinity or a NaN passed on as a result.
            EXPECT_TRUE(std::isfinite(result)) << name;
        } catch (const EEntryFunctionError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("out of the function's range"))) << name;
        }
    }
}

// Without a series context the functions round "up" with floating decimals.
TEST_F(RoundingTest, NoSeriesContext)
{
    long double result = 0.0L;
    // A null params pointer is valid input. The value is a tie, so the result tells the methods
    // apart: "even" would give 2.
    F("Round").Evaluate({2.5L}, nullptr, result);
    EXPECT_EQ(result, 3.0L);
    F("Ceiling").Evaluate({1.0L, 2.01L}, nullptr, result);
    EXPECT_EQ(Shown(result), Shown(2.1L));
}

} // namespace
