/*
 * Keeps one maker per name and runs it on demand to create a function object.
 */
#include "FunctionFactory.h"

#include "qvEntFun.h"
#include "qxGloTyp_functions.h"

QString TFunctionFactory::Key(const QString &name)
{
    // Taking the US spelling first gives both metric spellings of a name one key, whatever the
    // locale.
    return qvEntFun::LocaleSpelling(name, true).toLower();
}

void TFunctionFactory::Add(const QString &name, TMaker maker)
{
    const QString key = Key(name);
    if (m_makers.contains(key))
        throw ERegistryError(QStringLiteral("The function \"") + name
                             + QStringLiteral("\" is made by two function families; the program cannot start."));
    m_makers.insert(key, std::move(maker));
}

bool TFunctionFactory::Serves(const QString &name) const
{
    return m_makers.contains(Key(name));
}

std::unique_ptr<TFunctionBase> TFunctionFactory::Make(const QString &name) const
{
    const auto it = m_makers.constFind(Key(name));
    // An empty std::function counts as no maker, since calling it would throw.
    if (it == m_makers.constEnd() || !*it)
        return nullptr;
    return (*it)(name);
}
