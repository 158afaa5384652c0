// The key injector: delivers the keys queued by SimKeys one at a time, each
// after the events already waiting, to the widget that has the focus at that
// moment. A key that matches the shortcut of an action of that widget's
// window triggers the action instead, as a typed shortcut would. A command
// queued behind keys runs once they have been delivered, so that a click on
// a command key acts after the keys clicked before it.
#pragma once

#include "SimKeys.h"

#include <QKeySequence>
#include <QObject>

#include <deque>
#include <functional>

class QWidget;

class TKeyInjector : public QObject, public SimKeys::IKeyDelivery {
    Q_OBJECT
public:
    // Installs itself as the delivery of SimKeys for its lifetime.
    explicit TKeyInjector(QObject *parent = nullptr);
    ~TKeyInjector() override;

    void KeysQueued() override;
    // Runs the command once every key queued so far has left the queue
    // (delivered, or taken out by the program, which types again later what
    // it wants typed), after the commands queued before it; at once when
    // nothing waits.
    void QueueCommand(std::function<void()> command);
    bool HasQueuedCommands() const { return !m_commands.empty(); }
    // While held no key is delivered (the program lets pending messages run
    // in the middle of an operation); the last release delivers again.
    void Hold();
    void Release();
    // Asked before a key is matched against the shortcuts: may bring the
    // actions' enabling up to date, and false keeps the key from acting at
    // all. None by default.
    using TShortcutGate = std::function<bool(const QKeySequence &key)>;
    void SetShortcutGate(TShortcutGate gate) { m_shortcutGate = std::move(gate); }

protected:
    bool event(QEvent *event) override;

private:
    struct TQueuedCommand {
        // The keys that must have left the queue first.
        quint64 AfterKeys;
        std::function<void()> Run;
    };
    void Post();
    void DeliverOne();
    // Runs the oldest waiting command when its keys have gone.
    bool RunDueCommand();
    bool TriggerShortcut(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers);

    TShortcutGate m_shortcutGate;
    std::deque<TQueuedCommand> m_commands;
    bool m_posted = false;
    int m_holds = 0;
};
