// Values as a tape shows them under en_US, read back for sums.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <cmath>

// A value shown on a tape, in hundredths ("+1,234.50" is 123450).
inline long long Hundredths(QString text)
{
    text.remove(u',');
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return std::llround(value * 100.0);
}
