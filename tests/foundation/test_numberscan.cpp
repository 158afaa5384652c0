#include "NumberScan.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NumberScan, AcceptedAndRefusedForms)
{
    struct Case { const char *text; bool ok; long double value; };
    const Case cases[] = {
        {"12.5", true, 12.5L},
        {"  -3  ", true, -3.0L},
        {"+.5", true, 0.5L},
        {"5.", true, 5.0L},
        {".", true, 0.0L},
        {"-.", true, -0.0L},
        {"1E", true, 1.0L},
        {"1e+", true, 1.0L},
        {".E5", true, 0.0L},
        {"1.5e3", true, 1500.0L},
        {"1E500", true, 1e500L},
        {"1E-500", true, 1e-500L},
        {"1E5000", false, 0},
        {"1E4999", false, 0},
        {"0E5000", false, 0},
        {"E5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"--5", false, 0},
        {"1 000", false, 0},
        {"1,000", false, 0},
        {"12a", false, 0},
        {"1.2.3", false, 0},
    };
    for (const Case &c : cases) {
        long double v = -99;
        bool ok = NumberScan::TextToFloat(QString::fromLatin1(c.text), v, u'.');
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok && c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(NumberScan, NegativeZeroAndTinyValues)
{
    long double v = 1;
    ASSERT_TRUE(NumberScan::TextToFloat("-.", v, u'.'));
    EXPECT_TRUE(std::signbit(v));
    ASSERT_TRUE(NumberScan::TextToFloat("1E-4950", v, u'.'));
    EXPECT_GT(v, 0.0L);
    EXPECT_LT(v, 3.4e-4932L);
    ASSERT_TRUE(NumberScan::TextToFloat("1E-4999", v, u'.'));
    EXPECT_EQ(v, 0.0L);
}

TEST(NumberScan, CommaDecimalSeparator)
{
    long double v = 0;
    ASSERT_TRUE(NumberScan::TextToFloat("-1,25", v, u','));
    EXPECT_EQ(v, -1.25L);
    EXPECT_FALSE(NumberScan::TextToFloat("1.25", v, u','));
}
