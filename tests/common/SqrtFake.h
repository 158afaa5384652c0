// A stand-in for the square root in the entry tests: one argument whose
// last may be a link, and a formula that gives the argument back.
#pragma once

#include "qxGloTyp_functions.h"

class TSqrt : public TOneArgFunctionBase {
public:
    TSqrt() : TOneArgFunctionBase(QStringLiteral("sqrt"))
    {
        ArgumentCount = 1;
        LastArgMayBeLink = true;
    }
    long double Compute(long double x) const override { return x; }
};
