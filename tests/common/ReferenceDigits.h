// Results against reference values worked to 50 digits (python3 mpmath):
// how far a result lies from its reference in units of the 18th
// significant digit, the last digit the tape shows.
#pragma once

#include "DigitRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace ReferenceDigits {

// |got - reference| in units of the reference's 18th significant digit.
inline long double UnitsOff(long double got, const char *reference)
{
    const long double want = std::strtold(reference, nullptr);
    if (want == 0.0L)
        return got == 0.0L ? 0.0L : HUGE_VALL;
    const DigitRecord::TDigitRecord rec = DigitRecord::Make(want);
    const long double unit = std::pow(10.0L, static_cast<long double>(rec.Exponent - DigitRecord::MaxDigits));
    return std::fabs(got - want) / unit;
}

// Within one unit of the 18th significant digit of the reference.
inline testing::AssertionResult WithinOneUnit(long double got, const char *reference)
{
    const long double off = UnitsOff(got, reference);
    if (off <= 1.0L)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << DigitRecord::ToAsciiScientific(DigitRecord::Make(got))
                                       << ", reference " << reference << ", "
                                       << static_cast<double>(off) << " units of the 18th digit off";
}

} // namespace ReferenceDigits
