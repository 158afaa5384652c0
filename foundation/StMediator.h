// Named-event mediator and observer list.
//
// A handler is registered for an event name (names compare without regard
// to case; registering again replaces). A caller asks whether a name is
// handled, then dispatches it with an input and an output parameter object
// that it owns; a name nobody handles leaves the caller to its own fallback.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Base of every parameter object passed through the mediator.
class TMedParam {
public:
    virtual ~TMedParam() = default;
};

class TStMediator {
public:
    using THandler = std::function<void(const TMedParam *in, TMedParam *out)>;

    void Add(const QString &eventName, THandler handler);

    // Registers a handler that takes its parameter objects by their types; a
    // dispatch whose objects are of other types reaches the handler with
    // nullptr in their place.
    template <class In, class Out>
    void AddTyped(const QString &eventName, std::function<void(const In *, Out *)> handler)
    {
        Add(eventName, [h = std::move(handler)](const TMedParam *in, TMedParam *out) {
            h(dynamic_cast<const In *>(in), dynamic_cast<Out *>(out));
        });
    }

    void Remove(const QString &eventName);
    bool IsHandled(const QString &eventName) const;

    // Runs the handler of eventName; false when nobody handles it. A handler
    // may remove itself (or register another) while it runs.
    bool Handle(const QString &eventName, const TMedParam *in, TMedParam *out) const;

    int Count() const { return static_cast<int>(m_handlers.size()); }

private:
    QHash<QString, std::shared_ptr<THandler>> m_handlers;
};

// A list of callbacks notified together.
template <class... Args>
class TStObserver {
public:
    using TCallback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(TCallback cb)
    {
        m_items.push_back({++m_lastId, std::move(cb)});
        return m_lastId;
    }
    void Remove(int id)
    {
        std::erase_if(m_items, [id](const auto &item) { return item.first == id; });
    }
    void Notify(Args... args) const
    {
        auto copy = m_items; // a callback may add or remove observers
        for (auto &item : copy)
            item.second(args...);
    }
    int Count() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<std::pair<int, TCallback>> m_items;
    int m_lastId = 0;
};
