// The key injector: delivers the keys queued by SimKeys one at a time, each
// after the events already waiting, to the widget that has the keyboard at
// that moment. A key that matches the shortcut of an action of that widget's
// window triggers the action instead, as a typed shortcut would. A command
// queued behind keys runs once they have been delivered, so that a click on
// a command key acts after the keys clicked before it.
//
// The keys the user types join the same stream: one that arrives while
// anything is still ahead of it (the program's keys, a waiting command,
// work the program posted, deliveries held) waits behind it and is
// delivered in its turn, so that every key acts in the order typed, on what
// the keys and work before it left. The program's keys go before the user's
// waiting keys: they follow from what was delivered already.
#pragma once

#include "SimKeys.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

class TKeyInjector : public QObject, public SimKeys::IKeyDelivery {
    Q_OBJECT
public:
    // Installs itself as the delivery of SimKeys and watches the
    // application's key events, for its lifetime.
    explicit TKeyInjector(QObject *parent = nullptr);
    ~TKeyInjector() override;

    void KeysQueued() override;
    int UserKeysWaiting() const override;
    void CollectUserKeys(QString &text) override;
    void FlushUserKeys() override;

    // Runs the command once every key queued so far has left the queue
    // (delivered, or taken out by the program, which types again later what
    // it wants typed), after the commands queued before it and the keys they
    // typed; at once when nothing waits.
    void QueueCommand(std::function<void()> command);
    bool HasQueuedCommands() const;
    // While held no key is delivered (the program lets pending messages run
    // in the middle of an operation); the last release delivers again.
    void Hold();
    void Release();
    // Asked before a key is matched against the shortcuts: may bring the
    // actions' enabling up to date, and false keeps the key from acting at
    // all. None by default.
    using TShortcutGate = std::function<bool(const QKeySequence &key)>;
    void SetShortcutGate(TShortcutGate gate) { m_shortcutGate = std::move(gate); }
    // Asked whether work the program posted waits to run before the user's
    // next key. None by default.
    using TWorkWaiting = std::function<bool()>;
    void SetWorkWaiting(TWorkWaiting waiting) { m_workWaiting = std::move(waiting); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key of the user's, or a command; in their order.
    struct TWaiting {
        std::unique_ptr<QKeyEvent> Key;
        // The program's keys that must have left the queue first.
        quint64 AfterKeys = 0;
        std::function<void()> Run;
    };
    // The widget a key goes to now: the keyboard grabber, an open popup, the
    // focused control of the modal window or of the active window. Between
    // a window closing and the platform activating the next, the window
    // that had the keyboard last and still shows takes it, as a window
    // manager gives it back.
    QWidget *KeyboardReceiver() const;
    void NoteActivated(QWidget &window);
    void Post();
    bool AnythingWaits() const;
    // Whether a key the user types now must wait.
    bool KeyMustWait(const QObject &receiver) const;
    void DeliverProgramKey();
    // Runs the oldest waiting command when its keys have gone.
    bool RunDueCommand();
    void DeliverUserKey();
    void Send(QWidget &target, QKeyEvent &key);
    bool TriggerShortcut(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers);

    TShortcutGate m_shortcutGate;
    TWorkWaiting m_workWaiting;
    std::deque<TWaiting> m_waiting;
    // The windows that had the keyboard, the latest first.
    std::vector<QPointer<QWidget>> m_activated;
    bool m_posted = false;
    int m_holds = 0;
    // Inside the delivery of a key.
    int m_delivering = 0;
};
