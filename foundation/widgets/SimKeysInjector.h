// The key injector: delivers the keys queued by SimKeys one at a time, each
// after the events already waiting, to the widget that has the focus at that
// moment. A key that matches the shortcut of an action of that widget's
// window triggers the action instead, as a typed shortcut would.
#pragma once

#include "SimKeys.h"

#include <QKeySequence>
#include <QObject>

#include <functional>

class QWidget;

class TKeyInjector : public QObject, public SimKeys::IKeyDelivery {
    Q_OBJECT
public:
    // Installs itself as the delivery of SimKeys for its lifetime.
    explicit TKeyInjector(QObject *parent = nullptr);
    ~TKeyInjector() override;

    void KeysQueued() override;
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
    void DeliverOne();
    bool TriggerShortcut(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers);

    TShortcutGate m_shortcutGate;
    bool m_posted = false;
    int m_holds = 0;
};
