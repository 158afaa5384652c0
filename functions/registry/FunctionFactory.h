// The makers of function objects, by canonical name: each built function
// family adds one maker for every function it serves.
#pragma once

#include "Exceptions.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TFunctionBase;

// The function lists cannot be built from the tables; the program does not
// start. The message says which names or functions are at fault.
class ERegistryError : public ETallivorneError {
public:
    using ETallivorneError::ETallivorneError;
};

class TFunctionFactory {
public:
    // Makes the object of the function with that canonical name.
    using TMaker = std::function<std::unique_ptr<TFunctionBase>(const QString &name)>;

    // Raises ERegistryError for a name that already has a maker. Names
    // match ignoring case and metric spelling (meters or metres).
    void Add(const QString &name, TMaker maker);
    bool Serves(const QString &name) const;
    // nullptr when no maker serves the name.
    std::unique_ptr<TFunctionBase> Make(const QString &name) const;
    // The keys of the names served, in no particular order.
    QStringList Names() const { return m_makers.keys(); }
    // A name as the factory keeps it: lower case, meters and liters.
    static QString Key(const QString &name);

private:
    QHash<QString, TMaker> m_makers; // by key
};
