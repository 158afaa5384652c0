// A fixture for the arithmetic tests: the standard locale, the entry
// characters of that locale and a clean floating-point environment.
#pragma once

#include "DigitRecord.h"
#include "LocaleInfo.h"
#include "MathLib.h"
#include "number_locales.h"
#include "qvGloCon.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <string>

class ArithTest : public ::testing::Test {
protected:
    ArithTest() : m_locale(TLocaleSnapshot::Standard())
    {
        qvGloCon::SetEntryCharacters();
        MathLib::RestoreFPUControlWord();
    }
    ~ArithTest() override { MathLib::RestoreFPUControlWord(); }

    static QString Up() { return QStringLiteral("up"); }
    static QString Even() { return QStringLiteral("even"); }

private:
    LocaleInfo::TScopedLocale m_locale;
    qvGloCon::TScopedEntryCharacters m_chars;
};

inline std::string Show(long double v)
{
    return DigitRecord::ToAsciiScientific(DigitRecord::Make(v));
}

// Relative closeness within a few units in the last place of a long double.
inline ::testing::AssertionResult NearUlps(long double actual, long double expected, int ulps = 4)
{
    const long double tolerance = std::fabs(expected) * ulps * 0x1p-64L;
    if (std::fabs(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << Show(actual) << ", expected " << Show(expected);
}
