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
    if (F(name).ValidateArgumentText(QString::fromUtf8(argumentText), &params, msg, pos))
        return msg.toStdString();
    return msg.toStdString() + " @" + std::to_string(pos);
}

std::string ShownText(long double value)
{
    return qvGloPrc::FormatNumber(99, false, false, value).toStdString();
}
