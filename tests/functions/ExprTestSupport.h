// Shared helpers of the function tests: long double literals from decimal
// texts and comparisons that print 18 digits.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace ExprTest {

// The long double nearest a plain decimal text ("0.3", "-1.5e-10").
long double L(const char *text);

std::string Show(long double v);

// got equals want to within `relative` of want (absolute when want is 0).
testing::AssertionResult Near(long double got, long double want, long double relative = 4e-19L);
testing::AssertionResult Same(long double got, long double want);

} // namespace ExprTest
