/*
 * Keeps one handler for each lower-cased event name and runs it on request; the shared pointers
 * let a running handler outlive its own entry in the hash.
 */
#include "StMediator.h"

void TStMediator::Add(const QString &eventName, THandler handler)
{
    m_handlers.insert(eventName.toLower(), std::make_shared<THandler>(std::move(handler)));
}

void TStMediator::Remove(const QString &eventName)
{
    m_handlers.remove(eventName.toLower());
}

bool TStMediator::IsHandled(const QString &eventName) const
{
    return m_handlers.contains(eventName.toLower());
}

bool TStMediator::Handle(const QString &eventName, const TMedParam *in, TMedParam *out) const
{
    auto it = m_handlers.constFind(eventName.toLower());
    // out is left untouched here, so the caller can still fill it.
    if (it == m_handlers.constEnd())
        return false;
    std::shared_ptr<THandler> keep = it.value(); // survives a self-removal
    (*keep)(in, out);
    return true;
}
