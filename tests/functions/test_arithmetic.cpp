// The arithmetic functions called directly: results as the tape shows them,
// argument rules and every message.
#include "FunctionTestSupport.h"
#include "ReferenceDigits.h"

#include "NumberScan.h"
#include "qvGloPrc_entry.h"

#include <cmath>

namespace {

using TArithmeticTest = TFunctionFamilyTest;

// One call made through Outcome with the default context: angle units 1, total type "DE", 99
// decimals and method "up". The text in shown has to match character for character, so the
// exponent form and the dropped trailing zeros are checked along with the digits.
struct TResultCase {
    const char *name;
    TExtendedArray args; // typed values, then the running value where the series adds it
    const char *shown;
};

// Reference values: python3 mpmath at 60 digits, rounded to 18 significant
// digits and written as the tape writes them; cases whose value lies within
// 3E-19 (relative) of an 18-digit rounding tie were left out.
TEST_F(TArithmeticTest, Results)
{
    // Several rows pin argument handling rather than digits. Combinations takes its two numbers in
    // either order, cuts 2.7 to 2 and ignores the sign of -2, so all of these give 5! / (2! * 3!)
    // = 10. The Hypotenuse rows at 1e-2500 and 1e2466 would leave the range if the sides were
    // simply squared: 1e-5000 vanishes to zero, and 1e4932 + 1e4932 exceeds the largest long
    // double of about 1.19E4932, although both results fit.
    const std::vector<TResultCase> cases = {
        {"AbsoluteValue", {-7.5L}, "7.5"},
        {"AbsoluteValue", {0.0L}, "0"},
        {"Square", {5.0L}, "25"},
        {"Square", {-3.0L}, "9"},
        {"Square", {1.5L}, "2.25"},
        {"Cube", {-2.0L}, "-8"},
        {"Cube", {1e1000L}, "1.0E3000"},
        {"SquareRoot", {0.0L}, "0"},
        {"SquareRoot", {2.0L}, "1.41421356237309505"},
        {"SquareRoot", {3.0L}, "1.73205080756887729"},
        {"SquareRoot", {1e1000L}, "1.0E500"},
        {"SquareRoot", {1e-4000L}, "1.0E-2000"},
        {"CubeRoot", {27.0L}, "3"},
        {"CubeRoot", {3.0L}, "1.44224957030740838"},
        {"CubeRoot", {10.0L}, "2.15443469003188372"},
        {"CubeRoot", {1e999L}, "1.0E333"},
        {"Reciprocal", {3.0L}, "0.333333333333333333"},
        {"Reciprocal", {7.0L}, "0.142857142857142857"},
        {"Reciprocal", {-8.0L}, "-0.125"},
        {"Factorial", {0.0L}, "1"},
        {"Factorial", {1.0L}, "1"},
        {"Factorial", {5.0L}, "120"},
        {"Factorial", {std::nextafter(5.0L, 6.0L)}, "120"}, // 5 at 18 decimals
        {"Factorial", {20.0L}, "2.43290200817664E18"},
        {"Factorial", {25.0L}, "1.5511210043330986E25"},
        {"Factorial", {1500.0L}, "4.81199779677977486E4114"},
        {"Hypotenuse", {3.0L, 4.0L}, "5"},
        {"Hypotenuse", {1.0L, 1.0L}, "1.41421356237309505"},
        {"Hypotenuse", {1e-2500L, 1e-2500L}, "1.41421356237309505E-2500"},
        {"Hypotenuse", {1e2466L, 1e2466L}, "1.41421356237309505E2466"},
        {"Combinations", {5.0L, 2.0L}, "10"},
        {"Combinations", {2.0L, 5.0L}, "10"},
        {"Combinations", {5.0L, 5.0L}, "1"},
        {"Combinations", {5.0L, 2.7L}, "10"},
        {"Combinations", {5.0L, -2.0L}, "10"},
        {"Combinations", {100.0L, 3.0L}, "161700"},
        {"Combinations", {60.0L, 30.0L}, "118264581564861424"},
        {"Combinations", {50.0L, 25.0L}, "126410606437752"},
        {"Combinations", {67.0L, 33.0L}, "1.42265207376202884E19"},
        {"Combinations", {3000.0L, 1500.0L}, "1.79196793754756005E901"},
        {"Combinations", {2000000000.0L, 2.0L}, "1.999999999E18"},
        {"Permutations", {5.0L, 2.0L}, "20"},
        {"Permutations", {5.0L, 5.0L}, "120"},
        {"Permutations", {20.0L, 20.0L}, "2.43290200817664E18"},
        {"Permutations", {1000.0L, 5.0L}, "990034950024000"},
        {"Permutations", {2000000000.0L, 2.0L}, "3.999999998E18"},
        {"pi", {}, "3.14159265358979324"},
    };
    for (const TResultCase &c : cases) {
        // pi has no argument, and front() on an empty list is undefined, so its trace shows 0.
        // Only the first argument is traced; rows that differ in the second are told apart by
        // their expected text.
        SCOPED_TRACE(std::string(c.name) + " " + ShownText(c.args.empty() ? 0.0L : c.args.front()));
        EXPECT_EQ(Outcome(c.name, c.args), c.shown);
    }
}

// 1754 is the last argument before the refusal of 1755, which RefusedValues checks.
TEST_F(TArithmeticTest, FactorialAtTheTopOfTheRange)
{
    long double result = 0.0L;
    // The null context shows that Factorial can be evaluated without any series settings.
    F("Factorial").Evaluate({1754.0L}, nullptr, result);
    // 1754! = 1.979261890105010057...E4930 (mpmath).
    EXPECT_NEAR(static_cast<double>(result / 1.97926189010501006e4930L), 1.0, 1e-15);
}

// These refusals come from Evaluate, on finished values. Their wording can differ from that of the
// typing check in TypedArguments: a negative side "must be a positive number" here and "must be
// greater than zero" there.
TEST_F(TArithmeticTest, RefusedValues)
{
    // The other two contexts each change one setting of the first. At 99 decimals the next long
    // double after 5 counts as 5, as a row in Results shows, while at 2 decimals Factorial refuses
    // the same value. "T2" brings up the messages that ask for a decimal or scientific total type.
    const TFunctionParams series = Params();
    const TFunctionParams fixed = Params(1, "DE", 2);
    const TFunctionParams time = Params(1, "T2");
    // The range rows fail by the size of their results: 1e3000 squared is 1e6000, the reciprocal
    // of 1e-4940 is 1e4940, and two sides of 1e4932 give about 1.41E4932, above the largest long
    // double. C(100000, 50000) has some 30,100 digits, and P(1755, 1755) is 1755!, which Factorial
    // refuses too. Combinations words a value below one differently by place, because its second
    // value may be a calculated total.
    const std::vector<TOutcomeCase> cases = {
        {"Square", {}, series, "The argument for the \"Square\" function is missing."},
        {"Square", {5.0L}, time,
         "Function \"Square\" can only operate when the series' total type is set to decimal or scientific format."},
        {"Square", {1e3000L}, series, "The argument for the \"Square\" function is invalid or out of the function's range."},
        {"Cube", {-1e2000L}, series, "The argument for the \"Cube\" function is invalid or out of the function's range."},
        {"SquareRoot", {-4.0L}, series, "Function \"SquareRoot\" cannot operate on a negative number."},
        {"CubeRoot", {-8.0L}, series, "Function \"CubeRoot\" cannot operate on a negative number."},
        {"Reciprocal", {0.0L}, series, "Function \"Reciprocal\" cannot operate on a zero value."},
        {"Reciprocal", {1e-4940L}, series,
         "The argument for the \"Reciprocal\" function is invalid or out of the function's range."},
        {"AbsoluteValue", {}, series, "No number is permitted after the function name \"AbsoluteValue\"."},
        {"AbsoluteValue", {1.0L, 2.0L}, series, "No number is permitted after the function name \"AbsoluteValue\"."},
        {"AbsoluteValue", {-1.0L}, time,
         "Function \"AbsoluteValue\" can only operate when the series' total type is set to decimal or scientific "
         "format."},
        {"Factorial", {2.5L}, series, "The argument for the \"Factorial\" function must be, or evaluate to, an integer."},
        {"Factorial", {std::nextafter(5.0L, 6.0L)}, fixed,
         "The argument for the \"Factorial\" function must be, or evaluate to, an integer."},
        {"Factorial", {-3.0L}, series, "The argument for the \"Factorial\" function must be greater than or equal to zero."},
        {"Factorial", {3e9L}, series, "The argument for the \"Factorial\" function exceeds the maximum integer value."},
        {"Factorial", {1755.0L}, series, "The calculated result of the \"Factorial\" function exceeds the calculator's capacity."},
        {"Hypotenuse", {3.0L}, series, "The argument for the \"Hypotenuse\" function is missing."},
        {"Hypotenuse", {3.0L, -4.0L}, series, "The value of an argument for function \"Hypotenuse\" must be a positive number."},
        {"Hypotenuse", {0.0L, 4.0L}, series, "The value of an argument for function \"Hypotenuse\" must be a positive number."},
        {"Hypotenuse", {1e4932L, 1e4932L}, series,
         "An argument for the \"Hypotenuse\" function is invalid or out of the function's range.  Either the "
         "function's result or an intermediate calculated value exceeds the calculator's capacity."},
        {"Hypotenuse", {3.0L, 4.0L}, time,
         "Function \"Hypotenuse\" can only operate when the series' total type is set to decimal or scientific "
         "format."},
        {"Combinations", {5.0L}, series, "An argument for the \"Combinations\" function is missing."},
        {"Combinations", {0.5L, 5.0L}, series, "An argument for the \"Combinations\" function cannot be less than one."},
        {"Combinations", {2.5L, 5.0L}, series, "An argument for the \"Combinations\" function must be a positive integer."},
        {"Combinations", {5.0L, 0.5L}, series,
         "An argument or calculated total used by the \"Combinations\" function cannot be less than one."},
        {"Combinations", {3e9L, 5.0L}, series,
         "One or both of the arguments for function \"Combinations\" function is invalid or out of the function's "
         "range."},
        {"Combinations", {100000.0L, 50000.0L}, series,
         "One or both of the arguments for function \"Combinations\" function is invalid or out of the function's "
         "range."},
        {"Permutations", {1755.0L, 1755.0L}, series,
         "One or both of the arguments for function \"Permutations\" is invalid or out of the function's range."},
        {"Permutations", {5.0L}, series, "An argument for the \"Permutations\" function is missing."},
    };
    ExpectOutcomes(cases);
}

// Expressions are treated differently by function: SquareRoot lets (1-5) pass, whereas Hypotenuse
// works out (1-2) and refuses it at once. Combinations judges the value and not its spelling, so
// 5.00 passes as an integer and 2.5 does not.
TEST_F(TArithmeticTest, TypedArguments)
{
    const std::string tooManyHyp = "Too many arguments for function \"Hypotenuse\".  Or an argument cannot contain "
                                   "thousandth separators. Or a fraction cannot be a function argument.";
    // The number after @ counts characters from 1: in "1 2 3" the surplus 3 is character 5, and in
    // "(1+)" the closing parenthesis is character 4. The pi row reports 0 instead. Square passes
    // with nothing typed, but Hypotenuse needs at least one value. A single value passes here even
    // though Evaluate refuses it as incomplete, since the running total is added as the second one
    // later.
    const std::vector<TTypedCase> cases = {
        {"Square", "5", ""},
        {"Square", "", ""},
        {"Square", "1 2", "Too many arguments for function \"Square\".  Or an argument cannot contain thousandth "
                          "separators. Or a fraction cannot be a function argument. @3"},
        {"Square", "abc", "The argument for the \"Square\" function is not valid. @1"},
        {"Square", "1234567890123456789",
         "The argument for function \"Square\" exceeds the number of allowable significant digits of 18 for the "
         "current decimal place setting. @1"},
        {"Cube", "1E-4940",
         "The argument for function \"Cube\" is smaller than the calculator's minimum absolute value of 3.4E-4932 @1"},
        {"Square", "(1+)",
         "The argument for the \"Square\" function has an expression error - Expected function, number, sign, or ( @4"},
        {"SquareRoot", "-4", "Function \"SquareRoot\" cannot operate on a negative number. @1"},
        {"SquareRoot", "(1-5)", ""}, // an expression is judged on evaluation
        {"CubeRoot", "-8", "Function \"CubeRoot\" cannot operate on a negative number. @1"},
        {"Reciprocal", "0", "Function \"Reciprocal\" cannot operate on a zero value. @1"},
        {"Reciprocal", "0.5", ""},
        {"AbsoluteValue", "5", "No number is permitted after the function name \"AbsoluteValue\". @1"},
        {"AbsoluteValue", "", ""},
        {"pi", "5", "No number is permitted after the function name \"pi\". @0"},
        {"pi", "", ""},
        {"Hypotenuse", "", "Function \"Hypotenuse\" requires at least one argument following it in its entry cell. @1"},
        {"Hypotenuse", "3 4", ""},
        {"Hypotenuse", "3", ""},
        {"Hypotenuse", "pi 2:30", ""},
        {"Hypotenuse", "3 0", "All arguments for function \"Hypotenuse\" must be greater than zero. @3"},
        {"Hypotenuse", "-3", "All arguments for function \"Hypotenuse\" must be greater than zero. @1"},
        {"Hypotenuse", "3 (1-2)",
         "The value of an expression argument for function \"Hypotenuse\" must be greater than zero. @3"},
        {"Hypotenuse", "1 2 3", tooManyHyp + " @5"},
        {"Hypotenuse", "3 x", "The argument for the \"Hypotenuse\" function is not valid. @3"},
        {"Combinations", "", "Function \"Combinations\" requires at least one argument following it in its entry cell. @1"},
        {"Combinations", "5 2", ""},
        {"Combinations", "5.00", ""},
        {"Combinations", "2.5", "All arguments for function \"Combinations\" must be unsigned integers. @1"},
        {"Combinations", "-5", "All arguments for function \"Combinations\" must be unsigned integers. @1"},
        {"Combinations", "5 0", "An argument for function \"Combinations\" cannot be less than one. @3"},
        {"Permutations", "5 x", "All arguments for function \"Permutations\" must be unsigned integers. @3"},
    };
    ExpectTyped(cases);
}

TEST_F(TArithmeticTest, OperandUseCallTextAndArgumentFlags)
{
    // The three allowed flags are the answers of ArgumentAllowed for 0, 1 and 2, so Hypotenuse
    // with true, true, false takes up to two arguments and pi takes none. AbsoluteValue answers
    // true throughout although it accepts no number; that refusal comes from the argument checks,
    // as the last expectation of this test shows.
    struct TCase {
        const char *name;
        bool allowedWithNone, allowedWithOne, allowedWithTwo;
        QStringList arguments;
        const char *callText;
        bool link, copy;
        int category;
    };
    // A call text has one blank before the first argument and two between arguments, as in
    // "Hypotenuse 3  4", and a name without arguments gets no trailing blank. Link and copy are
    // separate permissions: Combinations and Permutations allow a copy as the last argument but
    // not a link.
    const std::vector<TCase> cases = {
        {"AbsoluteValue", true, true, true, {}, "AbsoluteValue", false, false, 12},
        {"Square", true, false, false, {"5"}, "Square 5", true, true, 12},
        {"Factorial", true, false, false, {"5"}, "Factorial 5", true, true, 12},
        {"Hypotenuse", true, true, false, {"3", "4"}, "Hypotenuse 3  4", true, true, 12},
        {"Combinations", true, true, false, {"5"}, "Combinations 5", false, true, 12},
        {"Permutations", true, true, false, {"5", "2"}, "Permutations 5  2", false, true, 12},
        {"pi", false, false, false, {}, "pi", false, false, 10},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TFunctionBase &f = F(c.name);
        EXPECT_EQ(f.ArgumentAllowed(0), c.allowedWithNone);
        EXPECT_EQ(f.ArgumentAllowed(1), c.allowedWithOne);
        EXPECT_EQ(f.ArgumentAllowed(2), c.allowedWithTwo);
        QString text;
        f.BuildCallText(c.arguments, text);
        EXPECT_EQ(text.toStdString(), c.callText);
        EXPECT_EQ(f.LastArgMayBeLink, c.link);
        EXPECT_EQ(f.LastArgMayBeCopy, c.copy);
        EXPECT_EQ(f.Category, c.category);
    }
    // The refusal is not limited to numbers: "+" and "R" fail for pi just as "5" does for
    // AbsoluteValue.
    EXPECT_FALSE(F("pi").ValidateArgumentList(QStringLiteral("+")));
    EXPECT_FALSE(F("pi").ValidateArgumentList(QStringLiteral("R")));
    EXPECT_TRUE(F("pi").ValidateArgumentList(QString()));
    EXPECT_FALSE(F("AbsoluteValue").ValidateArgumentList(QStringLiteral("5")));
}

// The values are cut as the tape shows them: 0.9 / 0.3 reads 3, though its
// binary value lies just below.
TEST_F(TArithmeticTest, SelectionsCutTheValueTheTapeShows)
{
    const long double three = 0.9L / 0.3L;
    // Guards the premise: if the quotient came out as exactly 3, the checks below would pass even
    // with a plain cut of the binary value.
    ASSERT_LT(three, 3.0L);
    // A plain cut would turn the quotient into 2 and give P(5, 2) = 20 instead of 5 * 4 * 3 = 60,
    // and C(6, 2) = 15 instead of 20. The last call puts the quotient first, so the cut is checked
    // in both places.
    EXPECT_EQ(Outcome("Permutations", {5.0L, three}), "60");
    EXPECT_EQ(Outcome("Combinations", {6.0L, three}), "20");
    EXPECT_EQ(Outcome("Permutations", {three, 5.0L}), "60");
}

// Large results come without an overflow on the way: C(3000, 1500) needs
// 3000!, far beyond the number range.
TEST_F(TArithmeticTest, SelectionsWithoutOverflowInTheMiddle)
{
    EXPECT_EQ(Outcome("Combinations", {3000.0L, 1500.0L}), "1.79196793754756005E901");
    // By symmetry this equals C(2000000000, 2) = 2000000000 * 1999999999 / 2, a product of two
    // factors where the direct form has almost two billion.
    EXPECT_EQ(Outcome("Combinations", {2000000000.0L, 1999999998.0L}), "1.999999999E18");
}

// Square and cube roots as entry functions, as the expression's sqrt and
// curt and as the powers 1/2 and 1/3 keep every digit at the ends of the
// range, where the power 1/3 lost up to a hundred units of the 18th digit.
// References from bc -l.
TEST_F(TArithmeticTest, RootsKeepEveryDigitAtTheEndsOfTheRange)
{
    // The argument stays text because it is used twice: parsed into a number for the entry
    // function and pasted into the expressions. The references carry 25 digits, seven more than
    // the 18 being checked, so their own rounding does not matter.
    struct TCase {
        const char *argument;
        int n;
        const char *reference;
    };
    // Exponents that the root does not divide evenly are included on purpose of coverage: 8E-4000
    // equals 800E-4002, whose cube root is 9.283...E-1334.
    const TCase cases[] = {
        {"2E4000", 3, "2.714417616594906571518089E1333"},
        {"2E4000", 2, "1.414213562373095048801688E2000"},
        {"1.1E4932", 3, "1.032280115456367159213585E1644"},
        {"1.1E4932", 2, "1.048808848170151546991453E2466"},
        {"1.18973149535723176E4932", 3, "1.059618794738083271002464E1644"},
        {"7.7E-4931", 3, "4.254320865115005776073368E-1644"},
        {"7.7E-4931", 2, "8.774964387392122060406388E-2466"},
        {"3.4E-4932", 3, "1.503694596204974774127461E-1644"},
        {"3.4E-4932", 2, "1.843908891458577462000454E-2466"},
        {"9.87654321E3000", 3, "2.145531965799228067323939E1000"},
        {"1.23456789E-1992", 3, "1.072765979641087350747348E-664"},
        {"8E-4000", 3, "9.283177667225557784820152E-1334"},
        {"4.5E1234", 3, "3.556893304490062806006154E411"},
        {"2E-30", 3, "1.259921049894873164767210E-10"},
        {"5E-7", 3, "7.937005259840997373758528E-3"},
        {"3E19", 3, "3.107232505953858866877662E6"},
        {"3E19", 2, "5.477225575051661134569697E9"},
    };
    const TFunctionParams params = Params();
    for (const TCase &c : cases) {
        const QString argument = QString::fromLatin1(c.argument);
        SCOPED_TRACE(std::string(c.argument) + " root " + std::to_string(c.n));
        long double x = 0.0L;
        // A text that does not parse ends the whole test here, so the rows after it are not run;
        // the expectations below let the loop go on.
        ASSERT_TRUE(NumberScan::TextToFloat(argument, x));
        long double entry = 0.0L;
        // Any n other than 2 selects the cube root here and in the named form, while the power
        // uses n itself. The table can therefore hold only 2 and 3 unless these choices are
        // extended.
        F(c.n == 2 ? "SquareRoot" : "CubeRoot").Evaluate({x}, &params, entry);
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(entry, c.reference)) << "entry function";
        const QString named = QLatin1String(c.n == 2 ? "sqrt(" : "curt(") + argument + u')';
        const QString power = argument + QStringLiteral("^(1/") + QString::number(c.n) + u')';
        // For 2E4000 with n = 3 the two texts are curt(2E4000) and 2E4000^(1/3). Both are held to
        // the same reference as the entry function, so a loss of digits in one path shows up even
        // when the others are exact.
        for (const QString &expression : {named, power}) {
            const long double value = qvGloPrc::EvaluateExpression(expression, 1, QStringLiteral("up"));
            EXPECT_TRUE(ReferenceDigits::WithinOneUnit(value, c.reference)) << expression.toStdString();
        }
    }
}

} // namespace
