// The evaluator as the program installs it behind the entry routines and the
// time operator.
#include "ExprServices.h"

#include "Exceptions.h"
#include "LocaleInfo.h"
#include "qvGloPrc_entry.h"

#include <gtest/gtest.h>

TEST(ExpressionServices, InstalledForTheirLifeOnly)
{
    LocaleInfo::TScopedLocale locale(TLocaleSnapshot::Standard());
    ASSERT_EQ(qvGloPrc::ExpressionEvaluator(), nullptr);
    {
        TExpressionServices services;
        ASSERT_NE(qvGloPrc::ExpressionEvaluator(), nullptr);
        EXPECT_EQ(qvGloPrc::EvaluateExpression("0.1+0.2", 1, "up"), 0.3L);
        EXPECT_EQ(qvGloPrc::EvaluateExpression("(2+3)*4^2", 1, "up"), 80.0L);

        // A bracketed operand of a time series goes through the same evaluator:
        // 1:00:00 plus (0.25+0.25) hours.
        long double seconds = 3600.0L;
        qvExArOp::ApplyTimeOperator(seconds, u'+', QStringLiteral("(0.25+0.25)"), QStringLiteral("T3"),
                                    15, 0, 1, QStringLiteral("up"), 2);
        EXPECT_EQ(seconds, 5400.0L);
    }
    EXPECT_EQ(qvGloPrc::ExpressionEvaluator(), nullptr);
    EXPECT_THROW(qvGloPrc::EvaluateExpression("1+1", 1, "up"), EExpressionError);
}
