/*
 * Turns decimal text into long double test values and compares results, writing both numbers out
 * as digits when a comparison fails.
 */
#include "ExprTestSupport.h"

#include "DigitRecord.h"
#include "NumberScan.h"

#include <cmath>

namespace ExprTest {

long double L(const char *text)
{
    long double v = 0.0L;
    if (!NumberScan::AsciiToFloat(text, v))
        ADD_FAILURE() << "bad test literal " << text;
    return v;
}

std::string Show(long double v)
{
    return DigitRecord::ToAsciiScientific(DigitRecord::Make(v));
}

testing::AssertionResult Near(long double got, long double want, long double relative)
{
    // A zero want gives no scale, so relative itself becomes the absolute bound; with want 200 and
    // relative 0.01 the tolerance is 2.
    const long double tolerance = want == 0.0L ? relative : std::fabs(want) * relative;
    if (std::fabs(got - want) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << Show(got) << ", want " << Show(want);
}

testing::AssertionResult Same(long double got, long double want)
{
    if (got == want)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << Show(got) << ", want " << Show(want);
}

} // namespace ExprTest
