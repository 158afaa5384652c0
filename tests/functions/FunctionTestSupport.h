// A fixture for the function families called directly: the program's
// function lists and expression evaluator in place, series contexts, and
// each call's outcome as the tape shows it with floating decimals, or the
// message of its refusal.
#pragma once

#include "ExprServices.h"
#include "LocaleInfo.h"
#include "qvEntFun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TFunctionFamilyTest : public ::testing::Test {
protected:
    TFunctionFamilyTest();

    const TFunctionBase &F(const char *name);
    // A series context: angle units 1 (degrees) or 0 (radians).
    static TFunctionParams Params(int trigUnits = 1, const char *totalType = "DE", int decimals = 99,
                                  const char *method = "up");
    // The result as the tape writes it with floating decimals, or the
    // message of the refusal.
    std::string Outcome(const char *name, const TExtendedArray &args, const TFunctionParams &params);
    std::string Outcome(const char *name, const TExtendedArray &args) { return Outcome(name, args, Params()); }
    // The typing check of the text after the name: "" when it passes, else
    // the message and "@" with the error position.
    std::string Typed(const char *name, const char *argumentText, const TFunctionParams &params = Params());
    // A call and its outcome as Outcome gives it.
    struct TOutcomeCase {
        const char *name;
        TExtendedArray args; // typed values, then the running value where the series adds it
        TFunctionParams params;
        std::string outcome;
    };
    void ExpectOutcomes(const std::vector<TOutcomeCase> &cases);
    // A text after the name and its check as Typed gives it.
    struct TTypedCase {
        const char *name;
        const char *text;
        std::string outcome;
    };
    void ExpectTyped(const std::vector<TTypedCase> &cases);
    // The typing check without a series context: "" when it passes, else
    // the error position, a blank and the message.
    std::string TypedNoSeries(const char *name, const char *argumentText);

    LocaleInfo::TScopedLocale m_locale;
    TExpressionServices m_expressions;
    TFunctionRegistry m_registry{true};
};

// The text of a value as the tape writes it with floating decimals.
std::string ShownText(long double value);
