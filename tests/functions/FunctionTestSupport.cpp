/*
 * Looks functions up by name, evaluates them or checks their argument text, and reduces each
 * result or refusal to one string. The table runners compare that string with the expected one
 * under a trace that names the case. Since numbers and messages share one form, an unexpected
 * refusal shows up as an ordinary text mismatch.
 */
#include "FunctionTestSupport.h"

#include "qvGloPrc_numbers.h"

TFunctionFamilyTest::TFunctionFamilyTest() : m_locale(TLocaleSnapshot::Standard())
{
}

const TFunctionBase &TFunctionFamilyTest::F(const char *name)
{
    const TFunctionBase *function = m_registry.TypedNames().FindFunction(QString::fromLatin1(name));
    if (!function)
        throw std::runtime_error(std::string("no function ") + name);
    return *function;
}

TFunctionParams TFunctionFamilyTest::Params(int trigUnits, const char *totalType, int decimals, const char *method)
{
    TFunctionParams params;
    params.TrigUnits = static_cast<quint8>(trigUnits);
    params.TotalType = QString::fromLatin1(totalType);
    params.DecimalPlaces = decimals;
    params.RoundingMethod = QString::fromLatin1(method);
    return params;
}

std::string TFunctionFamilyTest::Outcome(const char *name, const TExtendedArray &args, const TFunctionParams &params)
{
    long double result = 0.0L;
    // Only a function's own refusal becomes text; the runtime_error that F throws for an unknown
    // name passes through and fails the test.
    try {
        F(name).Evaluate(args, &params, result);
    } catch (const EEntryFunctionError &e) {
        return e.Message().toStdString();
    }
    return ShownText(result);
}

std::string TFunctionFamilyTest::Typed(const char *name, const char *argumentText, const TFunctionParams &params)
{
    QString msg;
    int pos = 0;
    // A passing check still returns msg, so text left there breaks an expected "".
    if (F(name).ValidateArgumentText(QString::fromUtf8(argumentText), &params, msg, pos))
        return msg.toStdString();
    return msg.toStdString() + " @" + std::to_string(pos);
}

void TFunctionFamilyTest::ExpectOutcomes(const std::vector<TOutcomeCase> &cases)
{
    for (const TOutcomeCase &c : cases) {
        std::string call = c.name;
        for (const long double arg : c.args)
            call += " " + ShownText(arg);
        SCOPED_TRACE(call + ": " + c.outcome);
        EXPECT_EQ(Outcome(c.name, c.args, c.params), c.outcome);
    }
}

void TFunctionFamilyTest::ExpectTyped(const std::vector<TTypedCase> &cases)
{
    for (const TTypedCase &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " [" + c.text + "]");
        EXPECT_EQ(Typed(c.name, c.text), c.outcome);
    }
}

std::string TFunctionFamilyTest::TypedNoSeries(const char *name, const char *argumentText)
{
    QString msg;
    // Starting at -1 tells a refusal that sets no position apart from one at position 0.
    int pos = -1;
    if (F(name).ValidateArgumentText(QString::fromLatin1(argumentText), nullptr, msg, pos))
        return "";
    return std::to_string(pos) + " " + msg.toStdString();
}

std::string ShownText(long double value)
{
    return qvGloPrc::FormatNumber(99, false, false, value).toStdString();
}
