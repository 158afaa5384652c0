// Exact operators and rounding. Expected values come from decimal
// arithmetic (Python's decimal module with ROUND_HALF_EVEN / ROUND_HALF_UP),
// written as the nearest long double literals.
#include "Exceptions.h"
#include "ReferenceDigits.h"
#include "arith_fixture.h"
#include "qvExArOp.h"
#include "qvGloPrc.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <fenv.h>
#include <limits>

namespace {

// Checks decimal rounding, the accumulator operators, exact division, the floating-point mode,
// roots and hyperbolic functions against reference values. The suites add nothing to ArithTest, so
// a test starts with the standard locale pinned, the entry characters set under it and the FPU
// control word restored, and the destructor restores that word again for the next test. Most tests
// walk a table of cases. ApplyOperator works in place on its first argument, so the tables that
// use it copy the accumulator first. Results that must land on the nearest long double are
// compared with EXPECT_EQ, hyperbolic values with NearUlps, and roots across the range with
// ReferenceDigits.
class Rounding : public ArithTest {};
class ExactOperators : public ArithTest {};
class ExactDivision : public ArithTest {};
class FloatingPointMode : public ArithTest {};
class Hyperbolic : public ArithTest {};
class Roots : public ArithTest {};

} // namespace

// --- Rounding methods -------------------------------------------------------

TEST_F(Rounding, HalfEvenAndHalfUp)
{
    // The two expected columns differ only where the value is a decimal tie and the digit kept is
    // even. 8.345 at 2 decimals keeps the 4 under half even and gives 8.34, while half up gives
    // 8.35; 1.35 at 1 decimal has an odd 3, so both give 1.4. Half up moves ties away from zero,
    // so -2.5 becomes -3. With -1 decimals the tens digit decides: 1245 gives 1240 or 1250.
    struct Case { int decimals; long double value; long double even; long double up; };
    const Case cases[] = {
        {0, 2.5L, 2L, 3L},
        {0, -2.5L, -2L, -3L},
        {2, 2.675L, 2.68L, 2.68L}, // 267.49999... in binary, a tie in decimal
        {2, -2.675L, -2.68L, -2.68L},
        {2, 1.005L, 1.00L, 1.01L},
        {2, -1.005L, -1.00L, -1.01L},
        {2, 0.125L, 0.12L, 0.13L},
        {2, -0.125L, -0.12L, -0.13L},
        {0, 0.5L, 0L, 1L},
        {0, -0.5L, -0L, -1L},
        {0, 1.5L, 2L, 2L},
        {0, 3.5L, 4L, 4L},
        {1, 1.15L, 1.2L, 1.2L},
        {1, 1.25L, 1.2L, 1.3L},
        {1, 1.35L, 1.4L, 1.4L},
        {2, 0.045L, 0.04L, 0.05L},
        {2, 8.345L, 8.34L, 8.35L},
        {2, 999.995L, 1000L, 1000L},
        {2, -999.995L, -1000L, -1000L},
        {3, 1234.5678L, 1234.568L, 1234.568L},
        {4, 12345678.123456789L, 12345678.1235L, 12345678.1235L},
        {10, 2.5E-10L, 2E-10L, 3E-10L},
        {18, 5E-19L, 0L, 1E-18L},
        {0, 0.4999999999L, 0L, 0L},
        {0, 123456789012345.5L, 123456789012346L, 123456789012346L},
        {15, 0.333333333333333333L, 0.333333333333333L, 0.333333333333333L},
        // Negative counts round to tens.
        {-1, 1245L, 1240L, 1250L},
        {-1, 1235L, 1240L, 1240L},
        {-1, -1245L, -1240L, -1250L},
        {-1, 5L, 0L, 10L},
        {-1, 25L, 20L, 30L},
        {-1, 9.5L, 10L, 10L},
    };
    for (const Case &c : cases) {
        // A zero result of either sign passes here, because -0.0 compares equal to 0.
        EXPECT_EQ(MathLib::RoundHalfEven(c.decimals, c.value), c.even)
            << Show(c.value) << " at " << c.decimals;
        EXPECT_EQ(MathLib::RoundHalfUp(c.decimals, c.value), c.up)
            << Show(c.value) << " at " << c.decimals;
    }
}

TEST_F(Rounding, ValuesThatCannotBeScaledComeBackUnchanged)
{
    // 1E20 times 100 is written in exponent form: only converted back.
    EXPECT_EQ(MathLib::RoundHalfEven(2, 1E20L), 1E20L);
    EXPECT_EQ(MathLib::RoundHalfUp(2, 1E20L), 1E20L);
    // Scaling overflows: no error, the value unchanged.
    EXPECT_EQ(MathLib::RoundHalfEven(10, 1E4930L), 1E4930L);
    EXPECT_EQ(MathLib::RoundHalfUp(10, -1E4930L), -1E4930L);
    // The value is small, but 10 to the 6000 is itself beyond the largest long double, about
    // 1.19E4932, so a large count alone is enough to make scaling impossible.
    EXPECT_EQ(MathLib::RoundHalfEven(6000, 1.5L), 1.5L);
    EXPECT_EQ(MathLib::RoundHalfEven(0, 0.0L), 0.0L);
}

// What decides is how many digits the scaled value needs. Times 100, the first value already has
// 18 integer digits, so nothing after the point can be read at 18 digits. Times 10, the second is
// 1234567890123456.5 with 16 integer digits, so the tie is visible and .65 goes up to .7.
TEST_F(Rounding, HalfUpKeepsEighteenDigitResultsUnrounded)
{
    // 1234567890123456.7849 to 2 decimals: the half added in binary reads
    // as ...679 at 18 digits, a result of 18 digits with decimals. The value
    // comes back at its own 18 digits instead.
    EXPECT_EQ(MathLib::RoundHalfUp(2, 1234567890123456.7849L), 1234567890123456.78L);
    // Within 18 digits the rounding happens.
    EXPECT_EQ(MathLib::RoundHalfUp(1, 123456789012345.65L), 123456789012345.7L);
}

TEST_F(Rounding, RoundToDecimalsChoosesTheMethod)
{
    // 2.5 at 0 decimals is a tie with an even digit in front, so the result alone tells which
    // method ran.
    EXPECT_EQ(qvExArOp::RoundToDecimals(0, Even(), 2.5L), 2L);
    EXPECT_EQ(qvExArOp::RoundToDecimals(0, Up(), 2.5L), 3L);
    // Any other method text rounds half up; the comparison is exact.
    EXPECT_EQ(qvExArOp::RoundToDecimals(0, QStringLiteral("Even"), 2.5L), 3L);
    // An empty method text also means half up, and the tie goes away from zero to -3, not up to
    // -2.
    EXPECT_EQ(qvExArOp::RoundToDecimals(0, QString(), -2.5L), -3L);
    // Floating decimals: unchanged.
    EXPECT_EQ(qvExArOp::RoundToDecimals(99, Even(), 2.675L), 2.675L);
    // 98 is treated like 99: the value comes back as it was.
    EXPECT_EQ(qvExArOp::RoundToDecimals(98, Even(), 2.675L), 2.675L);
}

TEST_F(Rounding, RoundTo15Digits)
{
    // The integer digits use up part of the 15. 12345678901.123456789 has 11 of them, which leaves
    // 4 decimals and gives .1235. A value with 16 integer digits is returned whole, with its .5,
    // instead of being rounded to tens. The count does not round by itself either: 123.456 keeps
    // three decimals under a count of 2.
    struct Case { int decimals; long double value; long double expected; };
    const Case cases[] = {
        {99, 1.0L / 3.0L, 1.0L / 3.0L},            // floating decimals: untouched
        {15, 1.0L / 3.0L, 0.333333333333333L},
        {15, 12345678901.123456789L, 12345678901.1235L},
        {2, 123.456L, 123.456L},                   // within 15 digits
        {15, 1234567890123456.5L, 1234567890123456.5L}, // 16 integer digits
        {15, 42.0L, 42.0L},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvGloPrc::RoundTo15Digits(c.decimals, Up(), c.value), c.expected) << Show(c.value);
}

// --- Operators --------------------------------------------------------------

TEST_F(ExactOperators, SumsAndDifferencesAreDecimal)
{
    // precision is the number of significant digits a sum may keep, integer digits included.
    // 1234567890123456 + 1 has 16 digits, so at 15 it is rounded to tens and ends in 460, while at
    // 18 it stays ...457. 123456789012344.5 at 15 digits has no room for decimals and is a tie, so
    // "even" keeps 344 and "up" gives 345.
    struct Case { long double acc; char op; long double operand; int precision; const char *method; long double expected; };
    const Case cases[] = {
        {0.1L, '+', 0.2L, 18, "even", 0.3L},
        {0.1L, '+', 0.2L, 15, "up", 0.3L},
        {-0.1L, '-', 0.2L, 18, "up", -0.3L},
        {1.005L, '-', 1.0L, 18, "even", 0.005L},
        {10.3L, '-', 10.1L, 15, "up", 0.2L},
        {0.3L, '-', 0.1L, 18, "even", 0.2L},
        {1.1L, '+', 2.2L, 18, "even", 3.3L},
        {4.35L, '+', 4.35L, 15, "up", 8.7L},
        {100.01L, '-', 99.99L, 15, "up", 0.02L},
        {-0.07L, '+', 0.07L, 15, "even", 0.0L},
        // Precision 15: the integer digits leave fewer decimals.
        {123456789012345.6L, '+', 0.01L, 15, "up", 123456789012346L},
        {123456789012345.6L, '+', 0.01L, 18, "up", 123456789012345.61L},
        {1234567890123456L, '+', 1L, 15, "up", 1234567890123460L},
        {1234567890123456L, '+', 1L, 18, "up", 1234567890123457L},
        {123456789012344L, '+', 0.5L, 15, "even", 123456789012344L},
        {123456789012344L, '+', 0.5L, 15, "up", 123456789012345L},
    };
    for (const Case &c : cases) {
        long double acc = c.acc;
        // The decimals argument is 2 for the whole table and must have no effect on sums and
        // differences: 1.005 - 1.0 keeps its three decimals and gives 0.005.
        qvExArOp::ApplyOperator(acc, QChar(c.op), 2, c.operand, QString::fromLatin1(c.method), c.precision);
        EXPECT_EQ(acc, c.expected) << Show(c.acc) << ' ' << c.op << ' ' << Show(c.operand)
                                   << " p" << c.precision << ' ' << c.method;
    }
}

TEST_F(ExactOperators, SumKeepsTheDecimalsOfItsOperands)
{
    // No decimals setting takes part in "+": 1.25 + 1.5 stays 2.75 under 0.
    long double acc = 1.25L;
    qvExArOp::ApplyOperator(acc, u'+', 0, 1.5L, Up(), 15);
    EXPECT_EQ(acc, 2.75L);
    // The direct functions return the result instead of changing an accumulator, and take the
    // method before the precision.
    EXPECT_EQ(qvExArOp::ExactAdd(0.1L, 0.2L, Even(), 18), 0.3L);
    EXPECT_EQ(qvExArOp::ExactSubtract(0.3L, 0.1L, Up(), 15), 0.2L);
}

// 0.1 has no exact binary form, so plain binary sums would drift a little at a time. The total
// stays exact only if every single step is brought back to the nearest decimal value. The way down
// is the stricter half: an error too small to notice beside 100 would show clearly in the final
// 0.1.
TEST_F(ExactOperators, LongSumsStayExact)
{
    long double acc = 0;
    for (int i = 0; i < 1000; ++i)
        qvExArOp::ApplyOperator(acc, u'+', 99, 0.1L, Even(), 18);
    EXPECT_EQ(acc, 100.0L);
    for (int i = 0; i < 999; ++i)
        qvExArOp::ApplyOperator(acc, u'-', 99, 0.1L, Even(), 18);
    EXPECT_EQ(acc, 0.1L);
}

TEST_F(ExactOperators, SumsFromTheTooLargeLimitAreNotRounded)
{
    // The last argument is the sum already computed, and it must come back as it is. Near 1E18 a
    // long double moves in steps of 1/16, so the .5 is held exactly and losing it would fail the
    // comparison.
    EXPECT_EQ(qvExArOp::RoundSumToOperands(Up(), 15, 1E18L, 0.5L, 1000000000000000000.5L),
              1000000000000000000.5L);
    // Eighteen digits at precision 18: a sum showing no more decimals than
    // its operands is kept.
    EXPECT_EQ(qvExArOp::RoundSumToOperands(Up(), 18, 99999999999999999.0L, 0.1L, 99999999999999999.1L),
              99999999999999999.1L);
}

TEST_F(ExactOperators, ProductsPowersRootsAndQuotients)
{
    // Read from the settings instead of written as a literal, because the divide character can be
    // changed, as TheDivideCharacterInForce does.
    const QChar divide = qvGloCon::DivideOperChar();
    // Here the decimals setting does take part: 2.5 X 1 at 0 decimals gives 2 or 3 by method, and
    // 10 P -3 at 2 decimals gives 0. Operations without a usable result leave the accumulator as
    // it was: a root or fractional power of -8, 0 to the 0, a root of degree 0 and a division by
    // 0. Quotients are also held to 15 significant digits, so 12345 / 7 with four integer digits
    // keeps 11 decimals although 15 are asked for. Operator characters are case-sensitive: u'x'
    // does nothing, not even rounding.
    struct Case { long double acc; QChar op; int decimals; long double operand; const char *method; long double expected; };
    const Case cases[] = {
        {1.1L, u'X', 2, 1.1L, "up", 1.21L},
        {2.5L, u'X', 0, 1.0L, "even", 2L},
        {2.5L, u'X', 0, 1.0L, "up", 3L},
        {-1.5L, u'X', 15, 4.0L, "up", -6L},
        {1.5L, u'P', 99, 2.0L, "even", 2.25L},
        {2.0L, u'P', 99, 10.0L, "even", 1024L},
        {2.0L, u'P', 99, -2.0L, "even", 0.25L},
        {-2.0L, u'P', 99, 3.0L, "even", -8L},
        {-8.0L, u'P', 99, 1.0L / 3.0L, "even", -8L}, // fractional power of a negative base
        {0.0L, u'P', 99, 0.0L, "even", 0L},          // 0 to the 0
        {5.0L, u'P', 99, 0.0L, "even", 1L},
        {0.0L, u'P', 99, 2.0L, "even", 0L},
        {2.0L, u'P', 4, 0.5L, "up", 1.4142L},
        {10.0L, u'P', 2, -3.0L, "up", 0.0L},
        {9.0L, u'R', 99, 2.0L, "even", 3L},
        {16.0L, u'R', 99, 4.0L, "even", 2L},
        {8.0L, u'R', 15, 3.0L, "even", 2L},
        {2.0L, u'R', 5, 2.0L, "up", 1.41421L},
        {0.0L, u'R', 99, 2.0L, "even", 0L},
        {-8.0L, u'R', 99, 3.0L, "even", -8L},
        {16.0L, u'R', 99, 0.0L, "even", 16L},
        {10.0L, divide, 15, 3.0L, "up", 3.33333333333333L}, // 15 significant digits
        {10.0L, divide, 2, 3.0L, "up", 3.33L},
        {2.0L, divide, 15, 3.0L, "up", 0.666666666666667L},
        {12345.0L, divide, 15, 7.0L, "up", 1763.57142857143L},
        {1.0L, divide, 2, 8.0L, "even", 0.12L},
        {1.0L, divide, 2, 8.0L, "up", 0.13L},
        {5.0L, divide, 2, 0.0L, "up", 5L},              // no division by zero
        {1.25L, u'Q', 0, 7.0L, "up", 1.25L},            // no operator: no rounding
        {1.25L, u'*', 0, 7.0L, "up", 1.25L},
        {1.25L, u'x', 0, 7.0L, "up", 1.25L},
    };
    for (const Case &c : cases) {
        long double acc = c.acc;
        qvExArOp::ApplyOperator(acc, c.op, c.decimals, c.operand, QString::fromLatin1(c.method), 15);
        EXPECT_EQ(acc, c.expected) << Show(c.acc) << ' ' << QString(c.op).toStdString() << ' '
                                   << Show(c.operand) << " d" << c.decimals << ' ' << c.method;
    }
}

TEST_F(ExactOperators, QuotientUnderFloatingDecimalsKeepsEighteenDigits)
{
    long double acc = 10.0L;
    qvExArOp::ApplyOperator(acc, qvGloCon::DivideOperChar(), 99, 3.0L, Even(), 18);
    // Compared as text, so the check is on the digits a user would read: one before the point and
    // seventeen after it.
    EXPECT_EQ(MathLib::FloatToFullText(false, acc), QStringLiteral("3.33333333333333333"));
}

TEST_F(ExactOperators, TheDivideCharacterInForce)
{
    // From here on u'/' divides and the standard character is no operator, because only one divide
    // character is in force at a time.
    qvGloCon::SetEntryCharacters(qvGloCon::AlternativeDivideChar);
    long double acc = 1.0L;
    qvExArOp::ApplyOperator(acc, u'/', 2, 4.0L, Up(), 15);
    EXPECT_EQ(acc, 0.25L);
    // If this character still divided, 0.25 / 4 would give 0.06 at 2 decimals, so an unchanged
    // 0.25 proves that it was ignored.
    qvExArOp::ApplyOperator(acc, qvGloCon::StandardDivideChar, 2, 4.0L, Up(), 15);
    EXPECT_EQ(acc, 0.25L); // not the divide character now
}

TEST_F(ExactOperators, FaultsRaiseAndLeaveTheAccumulator)
{
    // Overflow can come from a step inside the operation as well as from the result: 2 R 1E-4940
    // needs the exponent 1E4940, which no long double holds. A zero base with a negative exponent
    // would divide by zero and raises EZeroDivide, whereas the divide operator with a zero operand
    // raises nothing and is therefore not in this table.
    struct Case { long double acc; QChar op; long double operand; int fault; };
    enum { Overflow, ZeroDivide };
    const Case cases[] = {
        {1E4000L, u'X', 1E4000L, Overflow},
        {1E4932L, u'+', 1E4932L, Overflow},
        {-1E4932L, u'-', 1E4932L, Overflow},
        {10.0L, u'P', 5000.0L, Overflow},
        {10.0L, u'P', 5000.5L, Overflow},
        {1E-10L, u'P', -1000.0L, Overflow},
        {1E4000L, qvGloCon::DivideOperChar(), 1E-4000L, Overflow},
        {2.0L, u'R', 1E-4940L, Overflow},
        {0.0L, u'P', -1.0L, ZeroDivide},
        {0.0L, u'P', -0.5L, ZeroDivide},
    };
    for (const Case &c : cases) {
        long double acc = c.acc;
        // EXPECT_THROW needs the exception type at compile time, so the table holds a marker and
        // the branch picks the type.
        if (c.fault == Overflow)
            EXPECT_THROW(qvExArOp::ApplyOperator(acc, c.op, 99, c.operand, Even(), 18), EOverflow);
        else
            EXPECT_THROW(qvExArOp::ApplyOperator(acc, c.op, 99, c.operand, Even(), 18), EZeroDivide);
        // The accumulator is passed by reference, so the operator may store a result only after it
        // is known to be valid. A caller that catches the fault still has the old value.
        EXPECT_EQ(acc, c.acc) << Show(c.acc) << ' ' << Show(c.operand);
    }
}

TEST_F(ExactOperators, UnderflowIsNoFault)
{
    // The product 1E-8000 lies far below the smallest denormal, about 3.6E-4951, so it becomes
    // zero without an exception.
    long double acc = 1E-4000L;
    qvExArOp::ApplyOperator(acc, u'X', 99, 1E-4000L, Even(), 18);
    EXPECT_EQ(acc, 0.0L);
}

TEST_F(ExactOperators, Hypotenuse)
{
    EXPECT_EQ(qvGloPrc::Hypotenuse(3, 4), 5.0L);
    EXPECT_EQ(qvGloPrc::Hypotenuse(-5, 12), 13.0L);
    EXPECT_EQ(qvGloPrc::Hypotenuse(0, 0), 0.0L);
    EXPECT_EQ(qvGloPrc::Hypotenuse(0.3L, 0.4L), 0.5L);
    EXPECT_TRUE(NearUlps(qvGloPrc::Hypotenuse(1, 1), 1.41421356237309504880L));
    // The squares have to fit as well as the result: 1E3000 squared is 1E6000, beyond the range,
    // so this raises although the hypotenuse itself is only about 1E3000.
    EXPECT_THROW(qvGloPrc::Hypotenuse(1E3000L, 1), EOverflow);
}

// --- Exact division ---------------------------------------------------------

TEST_F(ExactDivision, QuotientAndRemainder)
{
    // The quotient is cut toward zero and the remainder takes the sign of the dividend: 100 by -7
    // is -14 remainder 2, and -100 by 7 is -14 remainder -2. Decimal operands divide as decimals:
    // 12.34 by 0.07 is 176, since 176 times 0.07 is 12.32, with 0.02 left.
    struct Case { long double divisor; long double dividend; long double quotient; long double remainder; };
    const Case cases[] = {
        {0.3L, 1.0L, 3, 0.1L},
        {7, 100, 14, 2},
        {-7, 100, -14, 2},
        {7, -100, -14, -2},
        {0.25L, 1.3L, 5, 0.05L},
        {0.07L, 12.34L, 176, 0.02L},
        {3, 2, 0, 2},
        {1.5L, 4.5L, 3, 0},
        {123456789, 987654321012.5L, 8000, 9012.5L},
    };
    for (const Case &c : cases) {
        // No case expects -99, so an output that was never written cannot pass for a result.
        long double q = -99, r = -99;
        ASSERT_TRUE(MathLib::ExactDivMod(c.divisor, c.dividend, q, r)) << Show(c.dividend);
        EXPECT_EQ(q, c.quotient) << Show(c.dividend) << " / " << Show(c.divisor);
        EXPECT_EQ(r, c.remainder) << Show(c.dividend) << " / " << Show(c.divisor);
        // ExactMod takes the dividend first, ExactDivMod the divisor first. Mixing up the order
        // compiles without complaint.
        EXPECT_EQ(MathLib::ExactMod(c.dividend, c.divisor), c.remainder);
    }
}

TEST_F(ExactDivision, ValuesNeedingMoreThanEighteenDigitsAreRefused)
{
    // The limit counts both values together: the integer digits of the longer one plus the
    // decimals of the finer one may come to 18 at most. 123456789.123456789 needs 9 + 9 and is
    // accepted. 1234567890.1234567 with 0.123456789 needs 10 + 9 and is refused, though either
    // value alone would fit. 1E18 has 19 integer digits.
    EXPECT_TRUE(MathLib::CanDivideExactly(123456789.123456789L, 1));
    EXPECT_TRUE(MathLib::CanDivideExactly(1234567890.12345678L, 1));
    EXPECT_FALSE(MathLib::CanDivideExactly(1234567890.1234567L, 0.123456789L));
    EXPECT_FALSE(MathLib::CanDivideExactly(0.123456789L, 123456789012.0L));
    EXPECT_FALSE(MathLib::CanDivideExactly(1E18L, 1));
    long double q = 7, r = 8;
    // A refusal is reported by the return value only; the outputs keep what the caller had in
    // them.
    EXPECT_FALSE(MathLib::ExactDivMod(0.123456789L, 123456789012.0L, q, r));
    EXPECT_EQ(q, 7);
    EXPECT_EQ(r, 8);
    // ExactMod has no flag to return, so it answers -1 for a refusal. A dividend of zero or more
    // never leaves a negative remainder, so there the two cannot be confused.
    EXPECT_EQ(MathLib::ExactMod(123456789012.0L, 0.123456789L), -1.0L);
}

TEST_F(ExactDivision, ZeroDivisorRaises)
{
    long double q = 0, r = 0;
    // A zero divisor is a fault, not a refusal: it raises instead of returning false.
    EXPECT_THROW(MathLib::ExactDivMod(0, 5, q, r), EZeroDivide);
    EXPECT_THROW(MathLib::ExactMod(5, 0), EZeroDivide);
}

// --- Floating-point mode ----------------------------------------------------

TEST_F(FloatingPointMode, RestoreBringsBackRoundToNearest)
{
    EXPECT_TRUE(MathLib::FPUControlWordIsDefault());
    // An assertion, because the checks below mean nothing if the rounding direction was not really
    // changed.
    ASSERT_EQ(fesetround(FE_UPWARD), 0);
    EXPECT_FALSE(MathLib::FPUControlWordIsDefault());
    MathLib::RestoreFPUControlWord();
    EXPECT_TRUE(MathLib::FPUControlWordIsDefault());
    EXPECT_EQ(fegetround(), FE_TONEAREST);
}

TEST_F(FloatingPointMode, RestoreMasksTrapsAndClearsFlags)
{
    // This unmasks a trap, and a division by zero would now stop the process with a signal, so
    // nothing may divide by zero before the restore.
    feenableexcept(FE_DIVBYZERO);
    EXPECT_FALSE(MathLib::FPUControlWordIsDefault());
    MathLib::RestoreFPUControlWord();
    EXPECT_TRUE(MathLib::FPUControlWordIsDefault());
    EXPECT_EQ(fegetexcept(), 0);

    // The traps are masked again by now, so this only sets the status flags. Those are sticky:
    // they stay set until something clears them, which the restore has to do.
    feraiseexcept(FE_OVERFLOW | FE_INEXACT);
    MathLib::RestoreFPUControlWord();
    EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST_F(FloatingPointMode, ControlWordKeepsExtendedPrecision)
{
    // Both precision bits must be set. With a shorter mantissa, long double arithmetic would be
    // rounded to fewer bits and the 18-digit results checked in this program would no longer come
    // out.
    const unsigned word = MathLib::GetFPUControlWord();
    EXPECT_EQ(word & 0x0300u, 0x0300u); // 64-bit mantissa
    EXPECT_EQ(word & 0x0C00u, 0u);      // round to nearest
    EXPECT_EQ(word & 0x003Fu, 0x003Fu); // every exception masked
}

// --- Roots --------------------------------------------------------------------

// The root itself, the root operator and the power of the reciprocal agree
// with references from bc -l to the last digit the tape shows, at the ends
// of the range and on denormals too, where the power 1 / 3 was up to a
// hundred units of the 18th digit off.
TEST_F(Roots, WithinOneUnitAcrossTheRange)
{
    // The reference is text because its 25 digits are more than a long double literal can keep.
    struct Case { long double x; int n; const char *reference; };
    const Case cases[] = {
        {2E4000L, 3, "2.714417616594906571518089E1333"},
        {2E4000L, 2, "1.414213562373095048801688E2000"},
        {1.1E4932L, 3, "1.032280115456367159213585E1644"},
        {1.1E4932L, 2, "1.048808848170151546991453E2466"},
        {1.18973149535723176E4932L, 3, "1.059618794738083271002464E1644"},
        {1.18973149535723176E4932L, 2, "1.090748135619415927131667E2466"},
        {std::numeric_limits<long double>::max(), 3, "1.059618794738083272493172E1644"},
        {std::numeric_limits<long double>::max(), 2, "1.090748135619415929433419E2466"},
        {7.7E-4931L, 3, "4.254320865115005776073368E-1644"},
        {7.7E-4931L, 2, "8.774964387392122060406388E-2466"},
        {3.4E-4932L, 3, "1.503694596204974774127461E-1644"},
        {3.4E-4932L, 2, "1.843908891458577462000454E-2466"},
        {0x1p-16382L, 3, "1.498086915644577158703046E-1644"}, // the smallest normal value
        {0x1p-16382L, 2, "1.833603867554847165621412E-2466"},
        {0x5p-16443L, 3, "1.939026601322158806456089E-1650"}, // denormals
        {0x7p-16444L, 2, "2.259043900555158410872751E-2475"},
        {0x1p-16445L, 3, "7.143435075972448152079802E-1651"},
        {0x1p-16445L, 2, "6.037548783970589667808735E-2476"},
        {2E-30L, 3, "1.259921049894873164767210E-10"},
        {2E-30L, 2, "1.414213562373095048801688E-15"},
        {5E-7L, 3, "7.937005259840997373758528E-3"},
        {5E-7L, 2, "7.071067811865475244008443E-4"},
        {3E19L, 3, "3.107232505953858866877662E6"},
        {3E19L, 2, "5.477225575051661134569697E9"},
        {1E100L, 3, "2.154434690031883721759293E33"},
        {1.23456789E-1992L, 3, "1.072765979641087350747348E-664"},
        {1.23456789E-1992L, 2, "1.111111106055555544054166E-996"},
        {9.87654321E3000L, 3, "2.145531965799228067323939E1000"},
        {9.87654321E3000L, 2, "3.142696805293186407925539E1500"},
        {8E-4000L, 3, "9.283177667225557784820152E-1334"},
        {4.5E1234L, 3, "3.556893304490062806006154E411"},
        {2E4000L, 5, "1.148698354997035006798626E800"},
        {1.1E4932L, 7, "3.778694766954627060656716E704"},
        {3.4E-4932L, 5, "5.085056507988339535125408E-987"},
        {0x3p-16445L, 5, "1.018048602567486442059571E-990"},
    };
    const QString even = Even();
    for (const Case &c : cases) {
        SCOPED_TRACE(Show(c.x) + " root " + std::to_string(c.n));
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(MathLib::Root(c.x, c.n), c.reference));
        long double rooted = c.x;
        // Floating decimals are essential here: with an ordinary decimals count, a root such as
        // 1.5E-1644 would be rounded to zero.
        qvExArOp::ApplyOperator(rooted, u'R', 99, c.n, even, 18);
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(rooted, c.reference)) << "root operator";
        long double powered = c.x;
        // The reciprocal has to be computed in long double. RootDegreeOf recognizes 1.0L / 3 as a
        // third, but not the same value typed with 18 digits.
        qvExArOp::ApplyOperator(powered, u'P', 99, 1.0L / c.n, even, 18);
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(powered, c.reference)) << "power 1 / n";
    }
}

// The n-th power of a value of few bits is exact (its mantissa times n fits
// the 64 bits), so its root must give the value back exactly, from denormal
// powers to the largest.
TEST_F(Roots, ExactPowersGiveBackTheirRoots)
{
    // bits is the length of the mantissa, and n times bits must not exceed 64 for the power to be
    // exact: 2 * 32 = 64, 3 * 21 = 63, 5 * 12 = 60 and 7 * 9 = 63. A new row has to keep to this.
    struct Degree { int n; long double mantissa; int bits; };
    const Degree degrees[] = {{2, 4294967291.0L, 32}, {3, 2097143.0L, 21}, {5, 4093.0L, 12}, {7, 509.0L, 9}};
    for (const Degree &d : degrees) {
        // x = mantissa^n * 2^(n * k) from the smallest denormal step to the largest value.
        const int lowest = -16445 / d.n;
        // Keeps n * k + n * bits at 16383 or less, so the power stays below 2^16383 and cannot
        // overflow. At the low end, division cuts toward zero, so n * k never falls below -16445,
        // the exponent of the smallest denormal: for n = 3, k starts at -5481 and n * k at -16443.
        const int highest = (16383 - d.n * d.bits) / d.n;
        for (int k = lowest; k <= highest; k += 37) {
            const long double y = std::ldexp(d.mantissa, k);
            long double x = 1.0L;
            // No multiplication here rounds, even when x ends up denormal: x is a whole multiple
            // of 2^(n * k), which is never finer than the smallest denormal step. That is why the
            // root can be compared for equality.
            for (int i = 0; i < d.n; ++i)
                x *= y;
            ASSERT_GT(x, 0.0L);
            EXPECT_EQ(MathLib::Root(x, d.n), y) << Show(y) << " to " << d.n;
            long double rooted = x;
            qvExArOp::ApplyOperator(rooted, u'R', 99, d.n, Even(), 18);
            EXPECT_EQ(rooted, y) << Show(y) << " to " << d.n << ", root operator";
        }
    }
}

TEST_F(Roots, EdgesAndTheDegreeOfAnExponent)
{
    EXPECT_EQ(MathLib::Root(0.0L, 3), 0.0L);
    EXPECT_EQ(MathLib::Root(7.5L, 1), 7.5L);
    EXPECT_EQ(MathLib::Root(64.0L, 6), 2.0L);
    long double acc = 16.0L;
    // A negative degree gives the reciprocal of the root: 16 to the -1/2 is 1/4.
    qvExArOp::ApplyOperator(acc, u'R', 99, -2.0L, Even(), 18);
    EXPECT_EQ(acc, 0.25L);
    acc = 27.0L;
    // A negative exponent must give exactly 1.0L / 3, although RootDegreeOf itself answers 0 for
    // negative exponents.
    qvExArOp::ApplyOperator(acc, u'P', 99, -1.0L / 3, Even(), 18);
    EXPECT_EQ(acc, 1.0L / 3);

    // A degree is reported only for the long double nearest to 1 / n, with n from 2 to
    // MaxRootDegree; anything else gives 0, including 1.0, which would be degree 1. The typed
    // 0.333333333333333333 is about 3.3E-19 below a third, some twelve steps of a long double
    // there, so it does not count. 0.4 would need a degree of 2.5.
    struct Case { long double exponent; int degree; };
    const Case cases[] = {
        {0.5L, 2}, {1.0L / 3, 3}, {0.25L, 4}, {1.0L / 7, 7}, {1.0L / MathLib::MaxRootDegree, MathLib::MaxRootDegree},
        {1.0L / (MathLib::MaxRootDegree + 1), 0}, {0.333333333333333333L, 0}, // as typed: not a third
        {0.3L, 0}, {1.0L, 0}, {2.0L, 0}, {0.0L, 0}, {-0.5L, 0}, {0.4L, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MathLib::RootDegreeOf(c.exponent), c.degree) << Show(c.exponent);
}

// --- Hyperbolic routines ----------------------------------------------------
// Reference values from the defining formulas in 60-digit decimal arithmetic.

TEST_F(Hyperbolic, AccurateAcrossTheRange)
{
    // The name is carried along because a function pointer says nothing in a failure message. The
    // inputs sit where simple formulas lose digits or range: Sinh of 1E-10 would cancel in a
    // difference of exponentials, and Cosh of 11356 is just under the overflow limit near 11356.5.
    // The long arguments close to 1 are 1 + 2^-30 and 1 - 2^-40 written out in full, so no
    // conversion error blurs the result.
    struct Case { long double (*f)(long double); const char *name; long double x; long double expected; };
    const Case cases[] = {
        {MathLib::Sinh, "Sinh", 1E-10L, 1.0000000000000000000016667E-10L},
        {MathLib::Sinh, "Sinh", 1.0L, 1.1752011936438014568823819L},
        {MathLib::Sinh, "Sinh", -20.0L, -2.4258259770489513795397660E8L},
        {MathLib::Sinh, "Sinh", -11000.0L, -8.6750290963886925481921254E4776L},
        {MathLib::Cosh, "Cosh", 1.0L, 1.5430806348152437784779056L},
        {MathLib::Cosh, "Cosh", -20.0L, 2.4258259770489514001513023E8L},
        {MathLib::Cosh, "Cosh", 11356.0L, 3.5245728999928312192309837E4931L},
        {MathLib::ArcCoth, "ArcCoth", 2.0L, 5.4930614433405484569762262E-1L},
        {MathLib::ArcCoth, "ArcCoth", 1.000000000931322574615478515625L, 1.0743781298911982939566757E1L},
        {MathLib::ArcCoth, "ArcCoth", 1E10L, 1.0000000000000000000033333E-10L},
        {MathLib::ArcCoth, "ArcCoth", -1E10L, -1.0000000000000000000033333E-10L},
        {MathLib::ArcCsch, "ArcCsch", 2.0L, 4.8121182505960344749775891E-1L},
        {MathLib::ArcCsch, "ArcCsch", -2.0L, -4.8121182505960344749775891E-1L},
        {MathLib::ArcCsch, "ArcCsch", 1E-3L, 7.6009027095419886115232898L},
        {MathLib::ArcCsch, "ArcCsch", 1E10L, 9.9999999999999999999833333E-11L},
        {MathLib::ArcSech, "ArcSech", 0.5L, 1.3169578969248167086250463L},
        {MathLib::ArcSech, "ArcSech", 0.9999999999990905052982270717620849609375L, 1.3486991523491201149885684E-6L},
        {MathLib::ArcSech, "ArcSech", 1E-100L, 2.3095165647996451371121638E2L},
        {MathLib::ArcSech, "ArcSech", 1.0L, 0.0L},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(NearUlps(c.f(c.x), c.expected)) << c.name << '(' << Show(c.x) << ')';
}

// The odd inverse functions keep their digits on the negative side too,
// closest to -1 most of all. Arguments are exact binary values; references
// from bc -l at 70 digits (acoth x = l((x+1)/(x-1))/2).
TEST_F(Hyperbolic, OddInversesAccurateOnTheNegativeSide)
{
    // -(1 + 2^-63) is the long double next to -1. There the formula is close to half the logarithm
    // of 2^64, or 32 times ln 2 = 22.18, and the negative argument must give the same digits with
    // the sign turned.
    struct Case { long double (*f)(long double); const char *name; long double x; long double expected; };
    const Case cases[] = {
        // the long double nearest 1.0000001
        {MathLib::ArcCoth, "ArcCoth", 1.000000099999999999948220585910263480400317348539829254150390625L,
         8.4056214407593908208291108822074151080562334007866884857986949782703534L},
        {MathLib::ArcCoth, "ArcCoth", -1.000000099999999999948220585910263480400317348539829254150390625L,
         -8.4056214407593908208291108822074151080562334007866884857986949782703534L},
        {MathLib::ArcCoth, "ArcCoth", -(1.0L + 0x1p-63L),
         -22.1807097779182499013785329409737877892654559355806530311852166047904740L},
        {MathLib::ArcCoth, "ArcCoth", 1.0L + 0x1p-63L,
         22.1807097779182499013785329409737877892654559355806530311852166047904740L},
        {MathLib::ArcCoth, "ArcCoth", -(1.0L + 0x1p-40L),
         -14.2095172014791062167287016702533101207648213329331479430114509090138277L},
        {MathLib::ArcCoth, "ArcCoth", -(1.0L + 0x1p-30L),
         -10.7437812989119829395667574029005406161087168893039876540017647842701029L},
        {MathLib::ArcCoth, "ArcCoth", -1.5L, -0.8047189562170501873003796666130938197628006771342588609563239457370894L},
        {MathLib::ArcCoth, "ArcCoth", -2.0L, -0.5493061443340548456976226184612628523237452789113747258673471668187471L},
        {MathLib::ArcCoth, "ArcCoth", -3.0L, -0.3465735902799726547086160607290882840377500671801276270603400047466968L},
        {MathLib::ArcCsch, "ArcCsch", -1E-3L, -7.6009027095419886115232898L},
        {MathLib::ArcCsch, "ArcCsch", -1E10L, -9.9999999999999999999833333E-11L},
        {MathLib::ArcCsch, "ArcCsch", -1E-100L, -2.3095165647996451371121638E2L},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(NearUlps(c.f(c.x), c.expected)) << c.name << '(' << Show(c.x) << ')';
}

TEST_F(Hyperbolic, FaultsRaise)
{
    // The result, about 1E5211, does not fit. Sinh must raise on both sides instead of returning
    // an infinity.
    EXPECT_THROW(MathLib::Sinh(12000.0L), EOverflow);
    EXPECT_THROW(MathLib::Sinh(-12000.0L), EOverflow);
    EXPECT_THROW(MathLib::Cosh(-12000.0L), EOverflow);
    // The poles at 1 and -1 raise EZeroDivide, while arguments strictly between them have no real
    // result and raise EInvalidOp. ArcSech draws the same line: 0 is its pole, and values below 0
    // or above 1 are invalid.
    EXPECT_THROW(MathLib::ArcCoth(1.0L), EZeroDivide);
    EXPECT_THROW(MathLib::ArcCoth(-1.0L), EZeroDivide);
    EXPECT_THROW(MathLib::ArcCoth(0.5L), EInvalidOp);
    EXPECT_THROW(MathLib::ArcCoth(0.0L), EInvalidOp);
    EXPECT_THROW(MathLib::ArcCsch(0.0L), EZeroDivide);
    // Not zero, yet its reciprocal of about 3.3E4939 is beyond the range, so the fault is an
    // overflow and not a division by zero.
    EXPECT_THROW(MathLib::ArcCsch(3E-4940L), EOverflow);
    EXPECT_THROW(MathLib::ArcSech(0.0L), EZeroDivide);
    EXPECT_THROW(MathLib::ArcSech(-0.5L), EInvalidOp);
    EXPECT_THROW(MathLib::ArcSech(1.5L), EInvalidOp);
    // A NaN argument must raise, not pass through quietly as a NaN result.
    EXPECT_THROW(MathLib::Sinh(std::nanl("")), EInvalidOp);
}
