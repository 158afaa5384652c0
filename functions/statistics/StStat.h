// Numerical routines behind the statistical and combinatorial functions.
#pragma once

#include "Exceptions.h"

#include <QString>

// Bad input to a statistics routine; carries the code and its message.
class EStStatError : public ETallivorneError {
public:
    explicit EStStatError(int code);
    int ErrorCode() const noexcept { return m_code; }

private:
    int m_code;
};

namespace StStat {

constexpr int ErrBadCount = 170;       // "Unequal or bad counts of array elements"
constexpr int ErrInvalidParameter = 171;
constexpr int ErrNoConvergence = 173;

// The largest n whose factorial fits a long double.
constexpr int MaxFactorialArgument = 1754;

QString StatErrorMessage(int code);
[[noreturn]] void RaiseStatError(int code);

// n! correctly rounded to the long double nearest the exact product.
// Raises code 171 for n < 0 and EOverflow above MaxFactorialArgument.
long double Factorial(int n);

// ln Gamma(x) by the Lanczos approximation, in single precision.
// Raises code 171 unless x > 0.
float LogGamma(float x);

} // namespace StStat
