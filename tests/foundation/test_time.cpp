// Time texts and the operator of time series. Expected values by hand
// (seconds = hours * 3600 + minutes * 60 + seconds).
#include "Exceptions.h"
#include "arith_fixture.h"
#include "qvExArOp.h"
#include "qvGloPrc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TimeTexts : public ArithTest {};

QString T(const char *text)
{
    return QString::fromUtf8(text);
}

// Records what the time operator hands to the expression evaluator.
struct TFakeEvaluator {
    int Calls = 0;
    QString Text;
    // No test passes -1 as the angle unit, so a check for 1 can succeed only after the evaluator
    // has been called.
    int AngleUnit = -1;
    QString Method;
    long double Result = 0;
    bool Fail = false;
};

class TimeOperator : public ArithTest {
protected:
    TimeOperator()
    {
        // The lambda writes to m_fake through this, so it must not stay installed once the fixture
        // is gone; the evaluator it replaces is kept for the destructor.
        m_previous = qvExArOp::SetExpressionEvaluator(
            [this](const QString &text, int angleUnit, const QString &method) -> long double {
                ++m_fake.Calls;
                m_fake.Text = text;
                m_fake.AngleUnit = angleUnit;
                m_fake.Method = method;
                if (m_fake.Fail)
                    throw EInvalidOp(QStringLiteral("Bad expression"));
                return m_fake.Result;
            });
    }
    // Puts the earlier evaluator back whatever the test left installed, even the nullptr of
    // MissingEvaluatorIsAnError.
    ~TimeOperator() override { qvExArOp::SetExpressionEvaluator(m_previous); }

    // The tape's call: precision and seconds decimals 15, angle unit 1
    // (degrees), operand decimals 2.
    long double Apply(long double acc, QChar op, const char *operand, const char *type = "T2",
                      const char *method = "up", int operandDecimals = 2)
    {
        // acc is this helper's own copy, changed by reference and returned. Tests that check the
        // accumulator after an exception therefore call ApplyTimeOperator directly.
        qvExArOp::ApplyTimeOperator(acc, op, T(operand), T(type), 15, 15, 1, T(method), operandDecimals);
        return acc;
    }

    TFakeEvaluator m_fake;

private:
    qvExArOp::TExpressionEvaluator m_previous;
};

} // namespace

TEST_F(TimeTexts, Grammar)
{
    struct Case { const char *text; bool time; int parts; };
    // A time has one or two colons, digits or nothing in a part, and a sign only at the front. So
    // "::" has three empty parts, while a decimal, an exponent, a space or an inner sign spoils
    // the whole text and gives a part count of 0.
    const Case cases[] = {
        {"1:30", true, 2}, {"0:05:07", true, 3}, {"-2:15", true, 2}, {"+1:30", true, 2},
        {":30", true, 2}, {"1:", true, 2}, {":", true, 2}, {"+:", true, 2}, {"::", true, 3},
        {"123456789012:00", true, 2},
        {"1:2:3:4", false, 0}, {"1.5:30", false, 0}, {"1:-30", false, 0}, {"--1:30", false, 0},
        {"0:0:0.4", false, 0}, {"1:3.5E2", false, 0}, {"1:30E", false, 0}, {"1:3e5", false, 0},
        {"1 :30", false, 0}, {"a:30", false, 0}, {"130", false, 0}, {"", false, 0}, {"-", false, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::IsTimeText(T(c.text)), c.time) << c.text;
        EXPECT_EQ(qvGloPrc::IsTimeText(T(c.text)), c.time) << c.text;
        EXPECT_EQ(MathLib::TimePartCount(T(c.text)), c.parts) << c.text;
    }
    EXPECT_TRUE(MathLib::IsUnsignedTimeText(T("1:30")));
    EXPECT_FALSE(MathLib::IsUnsignedTimeText(T("-1:30")));
    EXPECT_TRUE(MathLib::IsSignedTimeText(T("-1:30")));
    EXPECT_FALSE(MathLib::IsSignedTimeText(T("1:30")));
}

TEST_F(TimeTexts, SplitAndValue)
{
    struct Case { const char *text; const char *h; const char *m; const char *s; long double seconds; };
    // The parts come back as text: an empty part turns into "0", while leading zeros and the sign
    // stay. The sign must stay on the text because a zero hour as a number would lose it:
    // "-0:90:00" is minus (0 * 3600 + 90 * 60) = -5400.
    const Case cases[] = {
        {"1:30", "1", "30", "0", 5400},
        {"-2:15", "-2", "15", "0", -8100},
        {"+1:00:01", "+1", "00", "01", 3601},
        {"-0:90:00", "-0", "90", "00", -5400},
        {":30", "0", "30", "0", 1800},
        {"+:", "+0", "0", "0", 0},
        {"-:5:", "-0", "5", "0", -300},
        {"1:75", "1", "75", "0", 8100},
        {"596523:14:07", "596523", "14", "07", 2147483647},
        {"abc", "", "", "", 0},
    };
    for (const Case &c : cases) {
        // Filled with a marker so that the "abc" row proves the outputs are cleared, not just left
        // alone.
        QString h = T("x"), m = T("x"), s = T("x");
        MathLib::SplitTimeText(T(c.text), h, m, s);
        EXPECT_EQ(h, T(c.h)) << c.text;
        EXPECT_EQ(m, T(c.m)) << c.text;
        EXPECT_EQ(s, T(c.s)) << c.text;
        EXPECT_EQ(MathLib::TimeTextToSeconds(T(c.text)), c.seconds) << c.text;
    }
    EXPECT_EQ(MathLib::TimeTextToHours(T("1:30")), 1.5L);
    EXPECT_EQ(MathLib::TimeTextToHours(T("-0:15")), -0.25L);
    EXPECT_EQ(MathLib::HoursToSeconds(1.5L), 5400.0L);
    EXPECT_EQ(MathLib::SecondsToHours(900.0L), 0.25L);
}

TEST_F(TimeTexts, Range)
{
    // The limit applies to the value rounded to a whole second: 2147483647.4 falls back to the
    // limit, 2147483647.5 goes past it.
    EXPECT_FALSE(MathLib::SecondsOverflow(2147483647.0L));
    EXPECT_FALSE(MathLib::SecondsOverflow(2147483647.4L));
    EXPECT_TRUE(MathLib::SecondsOverflow(2147483647.5L));
    EXPECT_FALSE(MathLib::SecondsOverflow(-2147483647.0L));
    // The range is the same on both sides, so -2147483648 is refused although a 32-bit signed
    // integer could hold it.
    EXPECT_TRUE(MathLib::SecondsOverflow(-2147483648.0L));
    EXPECT_FALSE(MathLib::SecondsOverflow(0.0L));
    EXPECT_FALSE(MathLib::SecondsOverflow(1E-19L));
    EXPECT_FALSE(MathLib::SecondsOverflow(1.2345678901234E-10L));
    EXPECT_TRUE(MathLib::SecondsOverflow(1E18L));
    EXPECT_TRUE(MathLib::SecondsOverflow(HUGE_VALL));
    // Comparisons such as "greater than the limit" are false for NaN, so a bare range test would
    // let it pass.
    EXPECT_TRUE(MathLib::SecondsOverflow(std::nanl("")));
    EXPECT_FALSE(MathLib::HoursOverflow(596523.2L));
    EXPECT_TRUE(MathLib::HoursOverflow(596524.0L));
    EXPECT_FALSE(MathLib::TimeTextOverflows(T("596523:14:07")));
    EXPECT_TRUE(MathLib::TimeTextOverflows(T("596523:14:08")));
    EXPECT_TRUE(MathLib::TimeTextOverflows(T("-596523:14:08")));
    EXPECT_FALSE(MathLib::TimeTextOverflows(T("abc")));
    // An hours part too long to convert counts as out of range, not as 0.
    const QString huge = QString(5000, u'9') + T(":00");
    // Form and range are separate questions: the text is still a time by its grammar, yet it
    // overflows, and normalising answers an empty string.
    EXPECT_TRUE(MathLib::IsTimeText(huge));
    EXPECT_TRUE(MathLib::TimeTextOverflows(huge));
    EXPECT_EQ(MathLib::NormalizeTimeText(huge), QString());
}

TEST_F(TimeTexts, SplitSeconds)
{
    struct Case { long double seconds; long double h; long double m; long double s; };
    // The sign is dropped, and a rounded 60 is not carried: 3599.6 leaves 59 minutes and 59.6
    // seconds, which become 60. SecondsToHMSText does carry and gives "01:00:00" for the same
    // value.
    const Case cases[] = {
        {5400, 1, 30, 0}, {3599.6L, 0, 59, 60}, {-3725, 1, 2, 5}, {2147483647, 596523, 14, 7}, {0.4L, 0, 0, 0},
    };
    for (const Case &c : cases) {
        long double h = -1, m = -1, s = -1;
        MathLib::SplitSeconds(c.seconds, h, m, s);
        EXPECT_EQ(h, c.h) << Show(c.seconds);
        EXPECT_EQ(m, c.m) << Show(c.seconds);
        EXPECT_EQ(s, c.s) << Show(c.seconds);
    }
}

TEST_F(TimeTexts, WritingSeconds)
{
    struct Case { long double seconds; const char *hms; const char *hm; };
    // Halves round away from zero: -90 seconds are -1.5 minutes and give "-00:02". Hours grow past
    // two digits instead of wrapping into days, and a value beyond the range gives an empty text
    // in both forms.
    const Case cases[] = {
        {5400, "01:30:00", "01:30"},
        {-5400, "-01:30:00", "-01:30"},
        {5429, "01:30:29", "01:30"},
        {5430, "01:30:30", "01:31"},   // half up on the minute
        {3599.6L, "01:00:00", "01:00"},
        {-90, "-00:01:30", "-00:02"},
        {0, "00:00:00", "00:00"},
        {360000, "100:00:00", "100:00"},
        {2147483647, "596523:14:07", "596523:14"},
        {2147483648.0L, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::SecondsToHMSText(c.seconds), T(c.hms)) << Show(c.seconds);
        EXPECT_EQ(MathLib::SecondsToHMText(c.seconds), T(c.hm)) << Show(c.seconds);
    }
    EXPECT_EQ(MathLib::HoursToHMSText(1.5L), T("01:30:00"));
    EXPECT_EQ(MathLib::HoursToHMSText(-0.25L), T("-00:15:00"));
    EXPECT_EQ(MathLib::HoursToHMSText(596524.0L), QString());
    EXPECT_EQ(MathLib::HoursToHMSText(-596524.0L), QString());
}

TEST_F(TimeTexts, PaddingAndNormalForm)
{
    struct Case { const char *text; const char *padded; bool normal; const char *normalised; };
    // Padding only adjusts the width of the parts, normalising also carries: "0005:0075" pads to
    // "05:75" and normalises to "06:15", since 75 minutes are 1 hour 15. A text of two parts stays
    // at two, and a written plus sign is kept.
    const Case cases[] = {
        {"1:75", "01:75", false, "02:15"},
        {"007:5:3", "07:05:03", false, "07:05:03"},
        {"100:5", "100:05", false, "100:05"},
        {"0005:0075", "05:75", false, "06:15"},
        {":", "00:00", false, "00:00"},
        {"-5:3", "-05:03", false, "-05:03"},
        {"-007:5", "-007:05", false, "-07:05"},  // a signed hours part keeps its zeros
        {"-0:90:00", "-00:90:00", false, "-01:30:00"},
        {"+1:5", "+01:05", false, "+01:05"},
        {"0:0:3600", "00:00:3600", false, "01:00:00"},
        {"01:30", "01:30", true, "01:30"},
        {"-01:30", "-01:30", true, "-01:30"},
        {"100:05", "100:05", true, "100:05"},
        {"001:30", "01:30", false, "01:30"},
        {"01:60", "01:60", false, "02:00"},
        {"01:30:00", "01:30:00", true, "01:30:00"},
        {"01:30:60", "01:30:60", false, "01:31:00"},
        {"596523:14:08", "596523:14:08", true, ""},  // normal in form, out of range
        {"abc", "", false, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::PadTimeText(T(c.text)), T(c.padded)) << c.text;
        EXPECT_EQ(MathLib::IsNormalTimeText(T(c.text)), c.normal) << c.text;
        EXPECT_EQ(MathLib::NormalizeTimeText(T(c.text)), T(c.normalised)) << c.text;
    }
}

TEST_F(TimeTexts, Parts)
{
    struct Case { const char *text; int h; int m; int s; };
    // The parts are magnitudes and are not carried: "-2:15" loses its sign and 75 minutes stay 75.
    // A text out of range gives the same three zeros as one that is no time.
    const Case cases[] = {
        {"1:75:20", 1, 75, 20}, {"-2:15", 2, 15, 0}, {"596523:14:07", 596523, 14, 7},
        {"596523:14:08", 0, 0, 0}, {"abc", 0, 0, 0},
    };
    for (const Case &c : cases) {
        int h = -1, m = -1, s = -1;
        MathLib::TimeTextToParts(T(c.text), h, m, s);
        EXPECT_EQ(h, c.h) << c.text;
        EXPECT_EQ(m, c.m) << c.text;
        EXPECT_EQ(s, c.s) << c.text;
    }
    EXPECT_EQ(MathLib::PartsToTimeText(1, 5, 3), T("01:05:03"));
    EXPECT_EQ(MathLib::PartsToTimeText(-2, 30, 0), T("02:30:00"));
    EXPECT_EQ(MathLib::PartsToTimeText(100, 75, 5), T("100:75:05"));
}

TEST_F(TimeTexts, RoundingToHoursAndMinutes)
{
    struct Case { const char *text; const char *even; const char *up; };
    // The columns differ only for an exact half minute after an even minute. Rounding works on the
    // magnitude, so "-1:30:30" goes up to "-01:31", and a carry runs into the hours: "1:59:30"
    // becomes "02:00" in both columns.
    const Case cases[] = {
        {"1:29:30", "01:30", "01:30"}, // odd minute 29 goes up either way
        {"1:30:30", "01:30", "01:31"}, // even minute stays under half to even
        {"1:30:29", "01:30", "01:30"},
        {"1:30:31", "01:31", "01:31"},
        {"1:59:45", "02:00", "02:00"},
        {"1:59:30", "02:00", "02:00"},
        {"01:29:30", "01:30", "01:30"},
        {"-1:29:30", "-01:30", "-01:30"},
        {"-1:30:30", "-01:30", "-01:31"},
        {"1:75:30", "02:16", "02:16"},  // normalised first: 02:15:30
        {"2:05", "02:05", "02:05"},
        {"1:5", "01:05", "01:05"},
        {"596523:14:07", "596523:14", "596523:14"},
        {"596523:14:08", "", ""},
        {"abc", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MathLib::TimeTextToHM(T(c.text)), T(c.even)) << c.text;
        EXPECT_EQ(MathLib::TimeTextToHMRoundUp(T(c.text)), T(c.up)) << c.text;
    }
    EXPECT_EQ(MathLib::TimeTextToHMS(T("2:05")), T("02:05:00"));
    EXPECT_EQ(MathLib::TimeTextToHMS(T("1:2:3")), T("01:02:03"));
    EXPECT_EQ(MathLib::TimeTextToHMS(T("-1:30")), T("-01:30:00"));
    EXPECT_EQ(MathLib::TimeTextToHMS(T("abc")), QString());
}

TEST_F(TimeTexts, FittingToTotalTypes)
{
    struct Case { const char *text; const char *type; const char *fitted; };
    // T2 rounds the seconds away and T3 adds missing ones, while DE and SC keep the number of
    // parts. "1:75" already has two parts for T2, so it is only padded to "01:75", not carried to
    // "02:15".
    const Case cases[] = {
        {"2:05", "T3", "02:05:00"},
        {"2:05:40", "T2", "02:06"},
        {"2:05:29", "T2", "02:05"},
        {"2:05", "T2", "02:05"},
        {"2:05:40", "T3", "02:05:40"},
        {"1:75", "T2", "01:75"},
        {"2:5", "DE", "02:05"},
        {"1:2:3", "SC", "01:02:03"},
        {"abc", "T2", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvGloPrc::FitTimeTextToTotalType(T(c.text), T(c.type)), T(c.fitted)) << c.text << ' ' << c.type;
}

// --- The time operator ------------------------------------------------------

TEST_F(TimeOperator, OperandsAndOperators)
{
    const QChar divide = qvGloCon::DivideOperChar();
    struct Case { long double acc; QChar op; const char *operand; const char *method; long double expected; };
    // The accumulator is in seconds, but power and root work in hours: 5400 is 1.5, squared 2.25,
    // times 3600 is 8100. Rounding the operand first matters: 1.245 becomes 1.25 or 1.24 hours, 36
    // seconds apart. An unreadable operand counts as 0, which leaves a sum alone but wipes out a
    // product.
    const Case cases[] = {
        {5400, u'X', "2", "up", 10800},            // 1:30 times 2 is 3:00
        {5400, u'P', "2", "up", 8100},             // 1.5 hours squared: 2.25 hours
        {8100, u'R', "2", "up", 5400},
        {5400, divide, "4", "up", 1350},
        {0, u'+', "1:00:00", "up", 3600},
        {3600, u'-', "0:30", "up", 1800},
        {0, u'-', "1:00", "up", -3600},
        {5400, u'+', "1.5", "up", 10800},          // a number counts in hours
        {0, u'+', "1.245", "up", 4500},            // rounded to 2 decimals first: 1.25 h
        {0, u'+', "1.245", "even", 4464},          // 1.24 h
        {0, u'+', "1,000", "up", 3600000},         // grouped number
        {0, u'+', " 1/2", "up", 1800},             // fraction entries
        {0, u'+', "1 1/2", "up", 5400},
        {5400, u'+', "abc", "up", 5400},           // no operand: 0
        {5400, u'X', "abc", "up", 0},
        {5400, u'Q', "2", "up", 5400},             // no operator
        {0, u'+', "596523:14:07", "up", 2147483647},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Apply(c.acc, c.op, c.operand, "T2", c.method), c.expected)
            << Show(c.acc) << ' ' << QString(c.op).toStdString() << ' ' << c.operand << ' ' << c.method;
    // Numbers, fractions and times without parentheses must be read without the evaluator.
    EXPECT_EQ(m_fake.Calls, 0);
}

TEST_F(TimeOperator, OnlyTimeSeries)
{
    // T3 is worked out like T2: 5400 + 3600 = 9000. Another type returns the accumulator
    // unchanged, and the comparison is case-sensitive, so "t2" counts as another type.
    EXPECT_EQ(Apply(5400, u'+', "1:00", "T3"), 9000);
    EXPECT_EQ(Apply(5400, u'+', "1:00", "DE"), 5400);
    EXPECT_EQ(Apply(5400, u'X', "2", "SC"), 5400);
    EXPECT_EQ(Apply(5400, u'+', "1:00", "t2"), 5400);
}

// The accumulator may hold fractions of a second; rounding it to whole seconds at this point would
// shift the later steps of a series.
TEST_F(TimeOperator, RootInHoursKeepsTheSecondsDecimals)
{
    // sqrt(1.5) hours to 15 decimals is 1.224744871391589, times 3600.
    EXPECT_TRUE(NearUlps(Apply(5400, u'R', "2"), 4409.0815370097204L));
    // 1 second divided by 3: 15 significant digits.
    EXPECT_EQ(Apply(1, qvGloCon::DivideOperChar(), "3", "T3"), 0.333333333333333L);
}

TEST_F(TimeOperator, ParenthesisedOperandsGoToTheEvaluator)
{
    m_fake.Result = 2;
    // The evaluator's 2 is taken as hours: 3600 + 2 * 3600 = 10800.
    EXPECT_EQ(Apply(3600, u'+', "(1+1)", "T2", "even"), 10800);
    EXPECT_EQ(m_fake.Calls, 1);
    EXPECT_EQ(m_fake.Text, T("(1+1)"));
    EXPECT_EQ(m_fake.AngleUnit, 1);
    EXPECT_EQ(m_fake.Method, T("even"));

    m_fake.Result = 0.5L;
    // The fake returns 0.5 although the text stands for -0.5. The expected 1800 shows that the
    // sign belongs to the evaluated text and the operator does not negate again.
    EXPECT_EQ(Apply(3600, u'X', "-(0.25*2)", "T3"), 1800);
    EXPECT_EQ(m_fake.Calls, 2);
}

TEST_F(TimeOperator, EvaluatorErrorsPassThrough)
{
    m_fake.Fail = true;
    long double acc = 3600;
    EXPECT_THROW(qvExArOp::ApplyTimeOperator(acc, u'+', T("(1/0)"), T("T2"), 15, 15, 1, T("up"), 2),
                 EInvalidOp);
    // The accumulator may be assigned only after the operand was evaluated, so a failed step
    // leaves the series at its previous value.
    EXPECT_EQ(acc, 3600);
}

TEST_F(TimeOperator, MissingEvaluatorIsAnError)
{
    qvExArOp::SetExpressionEvaluator(nullptr);
    long double acc = 3600;
    EXPECT_THROW(qvExArOp::ApplyTimeOperator(acc, u'+', T("(2)"), T("T2"), 15, 15, 1, T("up"), 2),
                 ETallivorneError);
    EXPECT_EQ(acc, 3600);
}

TEST_F(TimeOperator, OverflowLeavesTheAccumulator)
{
    struct Case { long double acc; QChar op; const char *operand; };
    // Operand and result are both held to the range. 1.5 hours times 400000 are 600000 hours, more
    // than the 596523 that fit; 2147483647 is passed by a single second; the 20-digit hours part
    // is too large before anything is added.
    const Case cases[] = {
        {3600, u'+', "596523:00"},            // 596524 hours
        {-3600, u'-', "596523:00"},
        {5400, u'X', "1E20"},
        {5400, u'X', "400000"},
        {2147483647, u'+', "0:00:01"},
        {3600, u'+', "99999999999999999999:00"},
    };
    for (const Case &c : cases) {
        long double acc = c.acc;
        // Written out instead of using EXPECT_THROW so that the message can be checked as well.
        try {
            qvExArOp::ApplyTimeOperator(acc, c.op, T(c.operand), T("T2"), 15, 15, 1, T("up"), 2);
            ADD_FAILURE() << "no overflow for " << c.operand;
        } catch (const ETimeValueOverflow &e) {
            EXPECT_EQ(e.Message(), T("Time Value Overflow"));
        }
        EXPECT_EQ(acc, c.acc) << c.operand;
    }
}

TEST_F(TimeOperator, FloatingPointFaultsPassThrough)
{
    // 1.5 to the power 1E10 has more than a billion digits, far beyond long double, so the fault
    // is EOverflow from the power and not ETimeValueOverflow.
    long double acc = 5400;
    EXPECT_THROW(qvExArOp::ApplyTimeOperator(acc, u'P', T("1E10"), T("T2"), 15, 15, 1, T("up"), 2),
                 EOverflow);
    EXPECT_EQ(acc, 5400);
}

TEST_F(TimeOperator, CommaDecimalLocale)
{
    LocaleInfo::TScopedLocale comma(TLocaleSnapshot::CommaDecimal());
    // The entry characters are set again after the locale has changed, so that comma and point
    // swap roles: "1,5" is 1.5 hours and "1.000" is a grouped 1000.
    qvGloCon::SetEntryCharacters();
    EXPECT_EQ(Apply(0, u'+', "1,5"), 5400);       // 1.5 hours
    EXPECT_EQ(Apply(0, u'+', "1.000"), 3600000);  // grouped: 1000 hours
    EXPECT_FALSE(MathLib::IsTimeText(T("0:0:0,4")));
    EXPECT_EQ(MathLib::TimeTextToSeconds(T("1:30")), 5400);
}
