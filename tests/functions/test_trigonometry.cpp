// The trigonometric and hyperbolic functions and their inverses called
// directly: results as the tape shows them, exact degrees at any size, the
// poles and every message.
#include "FunctionTestSupport.h"
#include "ReferenceDigits.h"

#include "Exceptions.h"
#include "qvGloPrc_entry.h"

#include <cmath>
#include <map>

namespace {

using TTrigonometryTest = TFunctionFamilyTest;

// One direct call with a single argument and the exact text expected back. The text is compared as
// a string, so the choice between plain and exponent notation is tested along with the digits.
struct TCase {
    const char *name;
    long double x;
    const char *shown;
};

// Runs every row through the member function passed in. A call through a member pointer can't use
// default arguments, so the caller has to supply params, and that choice sets the angle unit for
// the whole table.
void ExpectShown(TFunctionFamilyTest &test, const std::vector<TCase> &cases, const TFunctionParams &params,
                 std::string (TFunctionFamilyTest::*outcome)(const char *, const TExtendedArray &,
                                                            const TFunctionParams &))
{
    // EXPECT_EQ doesn't stop the loop, so one run reports each failing row. The trace adds the
    // function name and argument, which the shared assertion line can't tell apart.
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + ShownText(c.x));
        // The braces turn the single value into a one-element argument array.
        EXPECT_EQ((test.*outcome)(c.name, {c.x}, params), c.shown);
    }
}

// Reference values: python3 mpmath at 60 digits, rounded to 18 significant
// digits and written as the tape writes them; cases whose value lies within
// 3E-19 (relative) of an 18-digit rounding tie were left out.
TEST_F(TTrigonometryTest, ResultsInDegrees)
{
    // Many rows rest on reduction by whole or half turns: 390 is 360 + 30, so its sine is 0.5, and
    // -135 is 45 - 180, so its tangent is 1. The arccot rows fix its range: 0 gives 90 but -1
    // gives -45, not 135. At 1E20, arctan is less than 1E-18 degrees short of 90, too little for a
    // long double to hold, so 90 itself is expected.
    const std::vector<TCase> cases = {
        {"sin", 30.0L, "0.5"},
        {"sin", 180.0L, "0"},
        {"sin", -30.0L, "-0.5"},
        {"sin", 390.0L, "0.5"},
        {"sin", 45.0L, "0.707106781186547524"},
        {"cos", 90.0L, "0"},
        {"cos", 60.0L, "0.5"},
        {"cos", 180.0L, "-1"},
        {"tan", 45.0L, "1"},
        {"tan", -135.0L, "1"},
        {"tan", 180.0L, "0"},
        {"cot", 90.0L, "0"},
        {"cot", 45.0L, "1"},
        {"cot", 30.0L, "1.73205080756887729"},
        {"sec", 45.0L, "1.41421356237309505"},
        {"sec", 60.0L, "2"},
        {"csc", 30.0L, "2"},
        {"csc", 60.0L, "1.15470053837925153"},
        {"sin", 1.0L, "1.74524064372835128E-2"},
        {"tan", 80.0L, "5.67128181961770953"},
        {"sin", 0.000001L, "1.74532925199432949E-8"},
        {"sin", 1e-10L, "1.74532925199432958E-12"},
        // These two from the long double nearest the typed number.
        {"sin", 12345678.9L, "-0.323917418198143407"},
        {"sin", 5.7e19L, "0.866025403784438647"}, // 5.7E19 is 120 degrees past a whole turn
        {"arcsin", 1.0L, "90"},
        {"arcsin", -1.0L, "-90"},
        {"arcsin", 0.3L, "17.4576031237220923"},
        {"arccos", 0.5L, "60"},
        {"arctan", 1.0L, "45"},
        {"arctan", 1e20L, "90"},
        {"arctan", -1e20L, "-90"},
        {"arccot", 0.0L, "90"},
        {"arccot", -1.0L, "-45"},
        {"arccsc", 2.0L, "30"},
        {"arcsec", 2.0L, "60"},
    };
    // Params(1) selects degrees, both for the angles going in and for the results of the inverse
    // functions.
    ExpectShown(*this, cases, Params(1), &TFunctionFamilyTest::Outcome);
}

// The same families with Params(0), where angles are radians. Here pi can't be hit exactly, so
// apart from sin 0 the rows expect rounded digits rather than whole or half values.
TEST_F(TTrigonometryTest, ResultsInRadians)
{
    // The cosine of 1E18 sits exactly on the largest radian argument that is accepted, so its
    // digits depend on a reduction by a very precise pi. As in degrees, arccot of a negative
    // number is negative: -2 gives the arctangent of -0.5.
    const std::vector<TCase> cases = {
        {"sin", 0.0L, "0"},
        {"sin", 3e-19L, "3.0E-19"}, // sin x is x in the number type this close to 0
        {"tan", 1.0L, "1.55740772465490223"},
        {"csc", 1.0L, "1.18839510577812122"},
        {"sec", 1.0L, "1.85081571768092562"},
        {"cot", 1.0L, "0.642092615934330703"},
        {"tan", 1.5L, "14.1014199471717194"},
        {"cos", 1e18L, "0.118371990218710733"},
        {"arcsin", 1.0L, "1.57079632679489662"},
        {"arcsin", 0.5L, "0.523598775598298873"},
        {"arccos", 0.5L, "1.04719755119659775"},
        {"arctan", 2.0L, "1.1071487177940905"},
        {"arctan", 1e20L, "1.57079632679489662"},
        {"arccsc", 2.0L, "0.523598775598298873"},
        {"arcsec", 2.0L, "1.04719755119659775"},
        {"arccot", 2.0L, "0.463647609000806116"},
        {"arccot", -2.0L, "-0.463647609000806116"},
    };
    ExpectShown(*this, cases, Params(0), &TFunctionFamilyTest::Outcome);
}

TEST_F(TTrigonometryTest, HyperbolicResultsInEitherUnit)
{
    // The rows near 0 catch formulas built from exponentials: e^1E-20 rounds to 1, so (e^x - e^-x)
    // / 2 would give 0 instead of 1.0E-20. At 20000 the exponential exceeds the long double range,
    // yet sech and csch must still give 0. At 11000 cosh still fits, and its reciprocal, about
    // 1.15E-4777, must keep all its digits.
    const std::vector<TCase> cases = {
        {"sinh", 1.0L, "1.17520119364380146"},
        {"cosh", 1.0L, "1.54308063481524378"},
        {"coth", 1.0L, "1.3130352854993313"},
        {"sinh", 1e-18L, "0.000000000000000001"},
        {"sinh", 1e-20L, "1.0E-20"},
        {"tanh", 1e-20L, "1.0E-20"},
        {"arcsinh", 1e-20L, "1.0E-20"},
        {"arctanh", 1e-20L, "1.0E-20"},
        {"csch", 1e-20L, "1.0E20"},
        {"coth", 1e-20L, "1.0E20"},
        {"arcsinh", 2.0L, "1.44363547517881034"},
        {"arccosh", 2.0L, "1.31695789692481671"},
        {"arcsech", 0.5L, "1.31695789692481671"},
        {"arcsech", 1.0L, "0"},
        {"tanh", 10000.0L, "1"},
        {"sech", 20000.0L, "0"},
        {"csch", 20000.0L, "0"},
        {"csch", -20000.0L, "0"},
        {"sech", 11000.0L, "1.15273388583363674E-4777"},
    };
    // A hyperbolic argument is not an angle, so the same table has to hold unchanged under both
    // unit settings.
    ExpectShown(*this, cases, Params(1), &TFunctionFamilyTest::Outcome);
    ExpectShown(*this, cases, Params(0), &TFunctionFamilyTest::Outcome);
}

// The inverse functions by their textbook formulas failed far from 0:
// arcsinh of -1E10 took the log of 0, of 1E3000 overflowed.
TEST_F(TTrigonometryTest, InverseHyperbolicFarFromZero)
{
    // These calls pass no parameters at all, so the functions must work with a null pointer there.
    // The result comes back through the last argument.
    long double result = 0.0L;
    F("arcsinh").Evaluate({-1e10L}, nullptr, result);
    // EXPECT_NEAR works in double. Doubles near 23.7 lie about 3.6E-15 apart, so a tolerance of
    // 1E-15 leaves room for the nearest double only.
    EXPECT_NEAR(static_cast<double>(result), -23.7189981105004021, 1e-15); // mpmath
    // The square of 1E3000 is 1E6000, beyond the long double maximum of about 1.19E4932. For so
    // large an x the result is ln(2x), which is 3000 * ln 10 + ln 2, about 6908.448.
    F("arcsinh").Evaluate({1e3000L}, nullptr, result);
    EXPECT_NEAR(static_cast<double>(result), 6908.448426162697, 1e-11); // mpmath: ln(2E3000)
    // By the formula 0.5 * ln((x + 1) / (x - 1)) this is 0.5 * ln(1/3), so a negative argument
    // beyond -1 must give a negative result.
    F("arccoth").Evaluate({-2.0L}, nullptr, result);
    EXPECT_NEAR(static_cast<double>(result), -0.549306144334054846, 1e-17);
}

// Every multiple of 30 and 45 degrees gives its exact value, or the pole,
// however many turns lie before it.
TEST_F(TTrigonometryTest, MultiplesOf30And45DegreesAtAnySize)
{
    // Sine by angle within one turn, for all 16 multiples of 30 or 45. The cosine is read from the
    // same table, so a key left out would make at() throw for either function.
    const std::map<int, std::string> sine = {
        {0, "0"},     {30, "0.5"},  {45, "0.707106781186547524"}, {60, "0.866025403784438647"},
        {90, "1"},    {120, "0.866025403784438647"}, {135, "0.707106781186547524"}, {150, "0.5"},
        {180, "0"},   {210, "-0.5"}, {225, "-0.707106781186547524"}, {240, "-0.866025403784438647"},
        {270, "-1"},  {300, "-0.866025403784438647"}, {315, "-0.707106781186547524"}, {330, "-0.5"},
    };
    // Outcome returns a refusal as text just as it returns a result, so a pole can stand in the
    // tables beside ordinary values.
    const std::string tanPole = "Function \"tan\" calculated a result of infinity.";
    const std::string cotPole = "Function \"cot\" calculated a result of infinity.";
    // Both tables hold multiples of 45 only. The angles 30, 60 and their kin are missing, which
    // the condition in the loop has to respect.
    const std::map<int, std::string> tangent = {{0, "0"},     {45, "1"},   {90, tanPole},  {135, "-1"},
                                                {180, "0"},   {225, "1"},  {270, tanPole}, {315, "-1"}};
    const std::map<int, std::string> cotangent = {{0, cotPole}, {45, "1"},  {90, "0"},   {135, "-1"},
                                                  {180, cotPole}, {225, "1"}, {270, "0"}, {315, "-1"}};
    const TFunctionParams degrees = Params(1);
    // Whole turns, each exactly representable with the steps added.
    const long long turns[] = {0LL, 1000000LL, -1000000LL, 10000000000000000LL, -10000000000000000LL,
                               50000000000000000LL};
    // The largest entry makes 1.8E19 degrees, and with up to 2160 degrees added it stays below
    // 2^64, about 1.845E19. A long double with a 64-bit mantissa therefore holds every angle
    // exactly; larger turn counts could round the angle and spoil the comparison.
    for (const long long t : turns) {
        // With unit 45 the steps reach 2160 degrees, six turns, to either side, and with unit 30
        // they reach 1440, so each residue is met several times and with both signs.
        for (int step = -48; step <= 48; ++step) {
            for (const int unit : {30, 45}) {
                const long long degreesPastTurns = static_cast<long long>(step) * unit;
                // The product is formed in long double because 360 * 5E16 = 1.8E19 would overflow
                // a long long, whose maximum is about 9.22E18.
                const long double angle = 360.0L * static_cast<long double>(t) + static_cast<long double>(degreesPastTurns);
                // The remainder of a negative number is negative in C++, so 360 is added before
                // the second remainder: -30 becomes 330, while -720 gives 0, then 360, then 0
                // again. The turns in t are multiples of 360 and can be left out.
                const int residue = static_cast<int>(((degreesPastTurns % 360) + 360) % 360);
                SCOPED_TRACE(std::to_string(t) + " turns and " + std::to_string(degreesPastTurns) + " degrees");
                EXPECT_EQ(Outcome("sin", {angle}, degrees), sine.at(residue));
                // Uses cos a = sin(a + 90). For residue 300 the key is 390 % 360 = 30, giving 0.5.
                // Adding 90 keeps a multiple of 30 or 45 among the table's keys.
                EXPECT_EQ(Outcome("cos", {angle}, degrees), sine.at((residue + 90) % 360));
                // Steps of 30 reach keys of the tangent tables only at multiples of 90. Without
                // this test, residue 30 would make at() throw.
                if (unit == 45 || residue % 90 == 0) {
                    EXPECT_EQ(Outcome("tan", {angle}, degrees), tangent.at(residue));
                    EXPECT_EQ(Outcome("cot", {angle}, degrees), cotangent.at(residue));
                }
            }
        }
    }
}

// Outcome without parameters works in degrees here. 9000 is 25 turns, 2700 is 15 half turns and
// 5.4E19 is 1.5E17 turns, so the sines must be exactly 0 and cot and csc must report a pole.
TEST_F(TTrigonometryTest, DegreeMultiplicationDriftIsGone)
{
    // One multiplication by pi/180 gave -3E-18 and -612459457168111665.
    EXPECT_EQ(Outcome("sin", {9000.0L}), "0");
    EXPECT_EQ(Outcome("cot", {2700.0L}), "Function \"cot\" calculated a result of infinity.");
    EXPECT_EQ(Outcome("sin", {5.4e19L}), "0");
    EXPECT_EQ(Outcome("csc", {5.4e19L}), "Function \"csc\" calculated a result of infinity.");
}

// A value x = numerator / denominator, exact both as a long double and
// inside an expression (whole numbers and a power-of-two divisor).
struct TRatioCase {
    // The references stay text because they carry more digits than a long double can hold; storing
    // them as numbers would round them before the comparison.
    const char *name;
    long long numerator;
    long long denominator;
    const char *degrees; // references: python3 mpmath at 50 digits
    const char *radians;
};

// Converting before dividing avoids integer division, which would turn 7/4 into 1. The largest
// numerator, 2^62 + 1, needs 63 bits, so it survives in a 64-bit mantissa but would not in a
// double.
long double RatioValue(long long numerator, long long denominator)
{
    return static_cast<long double>(numerator) / static_cast<long double>(denominator);
}

// Writes the quotient as text, for example arcsec(7/4), so that the expression code does the
// division itself.
std::string RatioCall(const char *name, long long numerator, long long denominator)
{
    return std::string(name) + "(" + std::to_string(numerator) + "/" + std::to_string(denominator) + ")";
}

// arccos(1 / x) and arcsin(1 / x) lost up to eleven digits near |x| = 1.
TEST_F(TTrigonometryTest, ArcSecantAndArcCosecantNearOne)
{
    // The first six arguments exceed 1 in size by 2^-32, 2^-40 or 2^-62. There arcsec x is about
    // sqrt(2(x - 1)): for 1 + 2^-32 this is 2^-15.5, about 2.158E-5 radians. Rounding 1/x first
    // leaves few correct bits of that tiny difference. Negative arguments give 180 degrees minus
    // the positive arcsec, but simply the negated arccsc.
    const TRatioCase cases[] = {
        {"arcsec", 4294967297, 4294967296, "0.001236396308079204562901", "0.00002157918643548428766366"},
        {"arccsc", 4294967297, 4294967296, "89.99876360369192079544", "1.570774747608461134944"},
        {"arcsec", -1099511627777, 1099511627776, "179.9999227252307375824", "3.141591304890640890365"},
        {"arccsc", -1099511627777, 1099511627776, "-89.99992272523073758236", "-1.570794978095744271133"},
        {"arcsec", -4611686018427387905, 4611686018427387904, "179.9999999622681790711", "3.14159265293124873048"},
        {"arccsc", 4611686018427387905, 4611686018427387904, "89.99999996226817907107", "1.570796326136352111249"},
        {"arcsec", 7, 4, "55.15009542095351558852", "0.9625507478846870011515"},
        {"arccsc", -7, 4, "-34.84990457904648441148", "-0.6082455789102096180799"},
        {"arcsec", 3, 1, "70.52877936550930863075", "1.230959417340774682135"},
        {"arccsc", -1000000, 1, "-0.00005729577951309187017338", "-0.000001000000000000166666667"},
    };
    for (const TRatioCase &c : cases) {
        // Every ratio is tried in degrees and radians, and in each unit both by direct call and
        // inside an expression. Both routes are held to the same reference.
        for (const int units : {1, 0}) {
            const char *reference = units == 1 ? c.degrees : c.radians;
            const std::string call = RatioCall(c.name, c.numerator, c.denominator);
            SCOPED_TRACE(call + (units == 1 ? " degrees" : " radians"));
            long double entry = 0.0L;
            const TFunctionParams params = Params(units);
            F(c.name).Evaluate({RatioValue(c.numerator, c.denominator)}, &params, entry);
            EXPECT_TRUE(ReferenceDigits::WithinOneUnit(entry, reference));
            const long double inExpression =
                qvGloPrc::EvaluateExpression(QString::fromStdString(call), units, QStringLiteral("up"));
            EXPECT_TRUE(ReferenceDigits::WithinOneUnit(inExpression, reference));
        }
    }
    // The example of the report: the long double nearest the typed text.
    long double value = 0.0L;
    const TFunctionParams degrees = Params(1);
    // This argument is no short binary fraction, so the reference belongs to its rounded long
    // double, not to the decimal digits typed. The excess over 1 is about 1.31677E-10, and sqrt(2
    // * 1.31677E-10) is about 1.6228E-5 radians, or 9.298E-4 degrees.
    F("arcsec").Evaluate({1.00000000013167700003L}, &degrees, value);
    EXPECT_TRUE(ReferenceDigits::WithinOneUnit(value, "9.298065302103806990333694E-4"));
}

// Inside an expression the angle in degrees is reduced exactly, as in the
// entry functions; one multiplication by pi/180 was hundreds of units off
// from 1E4 degrees on.
TEST_F(TTrigonometryTest, ExpressionsReduceDegreesExactly)
{
    // Hides the outer TCase within this test: the angle is stored twice, as a number for the
    // direct call and as text for the expression, and the two must stay equal when a row is
    // changed.
    struct TCase {
        const char *name;
        long double angle;
        const char *argument; // the same angle, exact inside the expression
        const char *reference; // python3 mpmath at 50 digits
    };
    // The remainders show what is expected: 9900 is 27 turns + 180, so its sine is 0; 123456789
    // leaves 189 degrees; 12345678901 leaves 181, close to a pole of csc; 1E19 leaves 280 and 4E19
    // leaves 40. Fractional angles are written over 4 or 8 so that the division is exact.
    const TCase cases[] = {
        {"sin", 9000.0L, "9000", "0"},
        {"sin", 9900.0L, "9900", "0"},
        {"tan", -8640.0L, "-8640", "0"},
        {"cos", 123456789.0L, "123456789", "-0.98768834059513772619"},
        {"sin", -987654321.0L, "-987654321", "-0.98768834059513772619"},
        {"tan", 98765.25L, "395061/4", "-1.414967272115695061233"},
        {"sec", -12345679015.375L, "-98765432123/8", "2.333499348243323233486"},
        {"csc", 12345678901.0L, "12345678901", "-57.29868849855018347661"},
        {"tan", 4e19L, "4E19", "0.8390996311772800117631"},
        {"sin", 1e19L, "1E19", "-0.9848077530122080593667"},
        {"tan", 1e19L, "1E19", "-5.671281819617709530994"},
    };
    const TFunctionParams degrees = Params(1);
    for (const TCase &c : cases) {
        const std::string call = std::string(c.name) + "(" + c.argument + ")";
        SCOPED_TRACE(call);
        const long double inExpression =
            qvGloPrc::EvaluateExpression(QString::fromStdString(call), 1, QStringLiteral("up"));
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(inExpression, c.reference));
        long double entry = 0.0L;
        F(c.name).Evaluate({c.angle}, &degrees, entry);
        EXPECT_TRUE(ReferenceDigits::WithinOneUnit(entry, c.reference));
    }
}

// The poles beyond the first turn are refused inside an expression as by
// the entry functions.
TEST_F(TTrigonometryTest, ExpressionsRefuseThePolesOfEveryTurn)
{
    // Poles of tan and sec are odd multiples of 90, those of cot and csc multiples of 180: 450 is
    // 360 + 90, -270 is 90 - 360, and 2222100 is 12345 * 180.
    const struct {
        const char *name;
        long long angle;
    } poles[] = {
        {"tan", 450},      {"tan", -270},      {"tan", 36000090}, {"tan", 90 + 360LL * 123456789012},
        {"cot", 360000},   {"cot", -180 * 7}, {"sec", 999999810}, {"sec", -270},
        {"csc", 2222100},  {"csc", 360LL * 98765432101},
    };
    for (const auto &p : poles) {
        const std::string call = std::string(p.name) + "(" + std::to_string(p.angle) + ")";
        SCOPED_TRACE(call);
        // The failure is recorded only if no exception came. It doesn't end the test, so the
        // direct call below is still checked for the same angle. An exception of another type
        // isn't caught here and fails the test as a whole.
        try {
            qvGloPrc::EvaluateExpression(QString::fromStdString(call), 1, QStringLiteral("up"));
            ADD_FAILURE() << "accepted";
        } catch (const EExpressionError &e) {
            EXPECT_EQ(e.ErrorCode(), 154);
        }
        // The direct route reports the same pole as a message, where the expression throws with an
        // error code.
        EXPECT_EQ(Outcome(p.name, {static_cast<long double>(p.angle)}),
                  "Function \"" + std::string(p.name) + "\" calculated a result of infinity.");
    }
}

TEST_F(TTrigonometryTest, RefusedValues)
{
    // The arguments are an array so that a row can also pass none, and each row brings its own
    // unit and total type. A null message stands for the long text about the size limit, which is
    // put together in the loop.
    struct TRefusal {
        const char *name;
        TExtendedArray args;
        TFunctionParams params;
        const char *message;
    };
    const TFunctionParams deg = Params(1);
    const TFunctionParams rad = Params(0);
    // Differs from deg only in the total type. The rows using it expect a refusal even though
    // their arguments are valid.
    const TFunctionParams time = Params(1, "T2");
    // The two limits are one angle in two units: 1E18 * 180 / pi is about 5.7296E19. The rows with
    // 1.1E18 radians and 5.8E19 degrees lie just above it.
    const char *bound = " exceeds the maximum allowable absolute value of 1E18 radians or 5.72957795130823208E19 "
                        "degrees.";
    // The rows mark which ends of each range are shut: arctanh refuses 1 and -1, arccoth refuses
    // 1, and arcsech refuses 0, though it accepts 1 in the hyperbolic table. In radians the long
    // double nearest pi misses it by about 5E-20, so a plain reciprocal of the sine would give
    // about -2E19; the refusal is expected instead. cosh of 20000 is refused, though sech of it is
    // 0.
    const std::vector<TRefusal> cases = {
        {"sin", {}, deg, "The argument for the \"sin\" function is missing."},
        {"sin", {30.0L}, time,
         "Function \"sin\" can only operate when the series' total type is set to decimal or scientific format."},
        {"sin", {1.1e18L}, rad, nullptr},
        {"cos", {5.8e19L}, deg, nullptr},
        {"tan", {90.0L}, deg, "Function \"tan\" calculated a result of infinity."},
        {"cot", {0.0L}, deg, "Function \"cot\" calculated a result of infinity."},
        {"cot", {0.0L}, rad, "Function \"cot\" calculated a result of infinity."},
        {"csc", {180.0L}, deg, "Function \"csc\" calculated a result of infinity."},
        {"sec", {90.0L}, deg, "Function \"sec\" calculated a result of infinity."},
        {"csc", {3.14159265358979323851L}, rad, "Function \"csc\" calculated a result of infinity."},
        {"tan", {1.5707963267948966193L}, rad, "Function \"tan\" calculated a result of infinity."},
        {"arcsin", {1.5L}, deg, "The argument for the \"arcsin\" function cannot be greater than 1 or less than -1."},
        {"arccos", {-1.5L}, rad, "The argument for the \"arccos\" function cannot be greater than 1 or less than -1."},
        {"arccsc", {0.5L}, deg, "The absolute value of the argument for the \"arccsc\" function cannot be less than 1."},
        {"arcsec", {-0.5L}, deg, "The absolute value of the argument for the \"arcsec\" function cannot be less than 1."},
        {"arctan", {1.0L}, time,
         "Function \"arctan\" can only operate when the series' total type is set to decimal or scientific format."},
        {"cosh", {20000.0L}, deg,
         "The argument for the \"cosh\" function would produce a calculated result that exceeds the calculator's "
         "capacity."},
        {"sinh", {-20000.0L}, deg,
         "The argument for the \"sinh\" function would produce a calculated result that exceeds the calculator's "
         "capacity."},
        {"csch", {0.0L}, deg,
         "The value of the argument for function \"csch\" cannot be zero.  The function's calculated result would be "
         "infinity."},
        {"coth", {0.0L}, deg,
         "The value of the argument for function \"coth\" cannot be zero.  The function's calculated result would be "
         "infinity."},
        {"arccsch", {0.0L}, deg,
         "The value of the argument for function \"arccsch\" cannot be zero.  The function's calculated result would "
         "be infinity."},
        {"arccosh", {0.5L}, deg, "The argument for function \"arccosh\" must be equal to or greater than 1."},
        {"arctanh", {1.0L}, deg, "The absolute value of the argument for function \"arctanh\" must be less than 1."},
        {"arctanh", {-1.0L}, deg, "The absolute value of the argument for function \"arctanh\" must be less than 1."},
        {"arcsech", {0.0L}, deg,
         "The argument for function \"arcsech\" must be greater than zero and less than or equal to 1."},
        {"arcsech", {1.5L}, deg,
         "The argument for function \"arcsech\" must be greater than zero and less than or equal to 1."},
        {"arccoth", {1.0L}, deg, "The absolute value of the argument for function \"arccoth\" must be greater than 1."},
        {"arccoth", {-0.5L}, deg, "The absolute value of the argument for function \"arccoth\" must be greater than 1."},
        {"sinh", {1.0L}, time,
         "Function \"sinh\" can only operate when the series' total type is set to decimal or scientific format."},
        {"sech", {}, deg, "The argument for the \"sech\" function is missing."},
    };
    for (const TRefusal &c : cases) {
        // The whole concatenation belongs to the branch for a null message: the function's name is
        // quoted and the shared ending appended.
        const std::string message =
            c.message ? c.message : "The argument for function \"" + std::string(c.name) + "\"" + bound;
        SCOPED_TRACE(std::string(c.name) + " " + message);
        EXPECT_EQ(Outcome(c.name, c.args, c.params), message);
    }
    // The radian bound itself is allowed.
    EXPECT_NE(Outcome("sin", {1e18L}, rad).find('.'), std::string::npos);
}

// Checks the typed form of an argument and the properties that describe each function, without
// calculating a value.
TEST_F(TTrigonometryTest, TypedArgumentsAndOperandUse)
{
    // Typed gives an empty text when it has no objection. An empty argument passes here, although
    // a direct call with no argument is refused as missing.
    EXPECT_EQ(Typed("sin", "30"), "");
    EXPECT_EQ(Typed("sin", ""), "");
    EXPECT_EQ(Typed("sinh", "(1+2)"), "");
    EXPECT_EQ(Typed("cos", "1 2"), "Too many arguments for function \"cos\".  Or an argument cannot contain "
                                   "thousandth separators. Or a fraction cannot be a function argument. @3");
    EXPECT_EQ(Typed("tanh", "abc"), "The argument for the \"tanh\" function is not valid. @1");
    // One name from each group: trigonometric, inverse trigonometric, hyperbolic and inverse
    // hyperbolic. Positions count from 0, so allowing 0 but not 1 means exactly one argument.
    for (const char *name : {"sin", "arccos", "coth", "arcsech"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(F(name).ArgumentAllowed(0));
        EXPECT_FALSE(F(name).ArgumentAllowed(1));
        EXPECT_TRUE(F(name).LastArgMayBeLink);
        EXPECT_TRUE(F(name).LastArgMayBeCopy);
        QString text;
        // The text is written into the second parameter. A single argument follows the name after
        // a space, without the parentheses that a call inside an expression has.
        F(name).BuildCallText({"2"}, text);
        EXPECT_EQ(text.toStdString(), std::string(name) + " 2");
    }
    // An inverse function shares the category of its direct one: 11 for the trigonometric pair, 5
    // for the hyperbolic pair.
    EXPECT_EQ(F("tan").Category, 11);
    EXPECT_EQ(F("arccot").Category, 11);
    EXPECT_EQ(F("cosh").Category, 5);
    EXPECT_EQ(F("arccoth").Category, 5);
}

} // namespace
