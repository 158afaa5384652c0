// A stand-in for the exact decimal routines that the program wires from the
// foundation: the sum rule, rounding, truncation, power and root worked on
// the 18-digit decimal record.
#pragma once

#include "qvExprFS.h"

namespace ExprTest {

TExprDecimalRoutines DigitRecordRoutines();

} // namespace ExprTest
