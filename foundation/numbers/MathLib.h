// MathLib: number texts, formatting and exact-arithmetic helpers.
#pragma once

#include "MathLib_numbers.h"
#include "MathLib_arith.h"
#include "MathLib_fractions.h"
#include "MathLib_time.h"
