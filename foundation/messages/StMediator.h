// Named-event mediator and observer list.
//
// A handler is registered for an event name (names compare without regard
// to case; registering again replaces). A caller asks whether a name is
// handled, then dispatches it with an input and an output parameter object
// that it owns; a name nobody handles leaves the caller to its own fallback.
//
// Parameter objects are plain values owned by the caller. Give every
// dispatch fresh objects (Ask does so for the output): a reused output
// object would carry an earlier answer into a handler that fills only part
// of it.
#pragma once

#include "Exceptions.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Base of every parameter object passed through the mediator.
class TMedParam {
public:
    virtual ~TMedParam() = default;

protected:
    TMedParam() = default;
    TMedParam(const TMedParam &) = default;
    TMedParam &operator=(const TMedParam &) = default;
};

class TStMediator {
public:
    using THandler = std::function<void(const TMedParam *in, TMedParam *out)>;

    void Add(const QString &eventName, THandler handler);

    // Registers a handler that takes its parameter objects by their types.
    // A side the sender leaves out (nullptr) reaches the handler as nullptr;
    // an object of another type raises EMediatorError.
    template <class In, class Out>
    void AddTyped(const QString &eventName, std::function<void(const In *, Out *)> handler)
    {
        Add(eventName, [name = eventName, h = std::move(handler)](const TMedParam *in, TMedParam *out) {
            const In *typedIn = nullptr;
            Out *typedOut = nullptr;
            if (in && !(typedIn = dynamic_cast<const In *>(in)))
                throw EMediatorError(QStringLiteral("Wrong input object for event ") + name);
            if (out && !(typedOut = dynamic_cast<Out *>(out)))
                throw EMediatorError(QStringLiteral("Wrong output object for event ") + name);
            h(typedIn, typedOut);
        });
    }

    void Remove(const QString &eventName);
    bool IsHandled(const QString &eventName) const;

    // Runs the handler of eventName; false when nobody handles it. A handler
    // may remove itself (or register another) while it runs.
    bool Handle(const QString &eventName, const TMedParam *in, TMedParam *out) const;

    // Dispatches eventName with `in` and a freshly made output object and
    // returns that object; nullopt when nobody handles the name, so that the
    // caller can write Ask<TMedBoolean>(...).value_or(fallback).
    template <class Out>
    std::optional<Out> Ask(const QString &eventName, const TMedParam *in = nullptr) const
    {
        if (!IsHandled(eventName))
            return std::nullopt;
        std::optional<Out> out(std::in_place);
        Handle(eventName, in, &*out);
        return out;
    }

    int Count() const { return static_cast<int>(m_handlers.size()); }

private:
    QHash<QString, std::shared_ptr<THandler>> m_handlers;
};

// A list of callbacks notified together. A callback may add or remove
// callbacks while it runs: one removed during a notification is not called
// any more, one added is called from the next notification on.
template <class... Args>
class TStObserver {
public:
    using TCallback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(TCallback cb)
    {
        m_items.push_back({++m_lastId, std::make_shared<TCallback>(std::move(cb))});
        return m_lastId;
    }
    void Remove(int id)
    {
        std::erase_if(m_items, [id](const auto &item) { return item.first == id; });
    }
    void Notify(Args... args) const
    {
        const auto snapshot = m_items;
        for (const auto &item : snapshot) {
            if (!Contains(item.first))
                continue;
            std::shared_ptr<TCallback> keep = item.second; // survives a self-removal
            (*keep)(args...);
        }
    }
    int Count() const { return static_cast<int>(m_items.size()); }

private:
    bool Contains(int id) const
    {
        for (const auto &item : m_items)
            if (item.first == id)
                return true;
        return false;
    }

    std::vector<std::pair<int, std::shared_ptr<TCallback>>> m_items;
    int m_lastId = 0;
};
